#pragma once

#include "klassen/glbericht/frmvonbisnurorder.h"

#include <QString>

// "Drucken Ausgabebeleg" (`awartilv`): the issue slip of an order's fixed-price
// dispositions of one booking date. The fixed-price booking form sets setting
// `Auft_Nr` (order in 20 characters, the disposition number right-aligned in 6,
// the booking date as yyyymmdd) and opens it by name with the layout's name
// ("STD_ARTILV", at installation 119 "UMRO_ARTILV"). The slip reads and clears
// the setting, fills curDrucken with one record per line of every disposition
// of that order and date whose fixed-price amount is not 0 (the number handed
// over does not narrow it), with the order's header, the ordering party's
// address and the measurement formulas' results, and goes straight to the
// preview; it never shows and writes nothing. Its program right is that of
// `awartiau`.
class awartilv : public frmvonbisnurorder {
    Q_OBJECT

public:
    explicit awartilv(const QString &bericht, QWidget *parent = nullptr);
    ~awartilv() override;

    bool Init() override;
    bool cursor_create() override;
    bool Verarbeitung() override;

    QString auftkopf_nr;
    QString auftdisp_nr;
    QString dispdatum;

    // Whether the last Init put the slip into the preview.
    bool gedruckt() const { return m_gedruckt; }

private:
    bool m_gedruckt = false;
};

// Enters `awartilv` in the table of forms.
void awartilvAnmelden();
