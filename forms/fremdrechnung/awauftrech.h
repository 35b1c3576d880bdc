#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

// The report form of the incoming-invoice list (catalogue entry ARECH 110,
// doform "awauftrech"): it prints curDrucken of the list that called the
// catalogue, whose set of open tables `ToAwKey` names, with the entry's layout
// (std_auftrechue by default), and is never shown itself. Called from
// elsewhere it says so and prints nothing.
class awauftrech : public frmbasisform {
    Q_OBJECT
public:
    explicit awauftrech(const QString &layout, QWidget *parent = nullptr);
    bool Init() override;

    // Whether the layout was shown.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_layout;
    bool m_gedruckt = false;
};

// Registers the report form in the table of parameter forms.
void awauftrechAnmelden();
