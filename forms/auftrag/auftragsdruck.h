#pragma once

#include "klassen/glforms/frmbasisform.h"

// The parameter form `awauftkart` of the order card's print (report
// ARPO 01, layout std_auftragskarte of the lists folder): it reads the record
// selection of setting `toRepoSeek` ("AUFT" + the 20-character order number)
// and empties it; without one it prints the order in `ToAwKey` (the order a
// print panel hands over, as the order overview's does with ABF 01). It fills
// curDrucken with the order and the names its keys
// stand for, and shows the layout in the print preview without showing
// itself. An order that is not found prints nothing ("Der Auftrag <nr> ist
// nicht vorhanden!").
class awauftkart : public frmbasisform {
    Q_OBJECT

public:
    explicit awauftkart(const QString &layout = QStringLiteral("std_auftragskarte"), QWidget *parent = nullptr);

    bool Init() override;

    // Whether the last run showed the preview.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_layout;
    bool m_gedruckt = false;
};

// Registers `awauftkart` with the report forms.
void auftragsdruckAnmelden();
