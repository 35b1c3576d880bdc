#pragma once

#include "klassen/glforms/frmbasisform.h"

// The report form `awbestell` of the purchase-order print (catalogue entry
// QLAGER 120, setting `bestellscheinformular`; layout std_bestellschein of
// the lists folder). It reads the order from setting `toRepoSeek` (and empties
// it), else from `ToAwKey` (the purchase-order list's print panel), as
// vz::lager::bestelldruckSchluessel writes it: the purchase order to its
// supplier, or a price request to the supplier named there. It fills
// curDrucken (vz::lager::bestelldruckFuellen) and shows the layout in the
// print preview without showing itself. An order that is not stored prints
// nothing ("Der Bestellschein <nr> ist nicht vorhanden!").
class awbestell : public frmbasisform {
    Q_OBJECT

public:
    explicit awbestell(const QString &layout = QStringLiteral("std_bestellschein"), QWidget *parent = nullptr);

    bool Init() override;

    // Whether the last run showed the preview.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_layout;
    bool m_gedruckt = false;
};

// Registers `awbestell` with the report forms.
void bestelldruckAnmelden();
