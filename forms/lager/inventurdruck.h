#pragma once

#include "klassen/glforms/frmbasisform.h"

// The report form `awartiinve` of the inventory lists (catalogue entry
// QLAGER 110, setting `DruckInventur`; layout std_inventur of the lists
// folder). The count form `veartiinve` opens it through the catalogue with
// the inventory number in `toRepoSeek` and the number of its own data
// session in `ToAwKey`: the report form works in that session and prints its
// working cursor `curLiBe`, the counts as typed, saved or not, with the
// inventory's header. It never shows itself. Called from any other session
// (or without the count's rows) it prints nothing and says why.
class awartiinve : public frmbasisform {
    Q_OBJECT

public:
    explicit awartiinve(const QString &layout = QStringLiteral("std_inventur"), QWidget *parent = nullptr);

    bool Init() override;

    // Whether the last run showed the preview.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_layout;
    bool m_gedruckt = false;
};

// Registers `awartiinve` with the report forms.
void inventurdruckAnmelden();
