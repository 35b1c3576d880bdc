#pragma once

#include <QDate>
#include <QString>

// Cost bases of dispositions and orders, the surcharge amount of a person's
// time values, VAT codes and percentages, the roll-up of the dispositions
// into the order headers and the value of an offer.

// The cost bases of an order (20 characters), from the position tables of the
// caller: staff hours × hour rate (`auftpers`), vehicle and machine totals
// (`auftfuma`), material quantity × unit price (`auftarti`), each row rounded
// to 2 decimals, outside invoice amounts (`auftrech`), surcharge cost bases
// (`auftdisp`). With a disposition number the rows of that disposition;
// without (0) all rows of the order dated in the calendar year of the
// business year (`aktujahr`). The caller's alias is selected again with its
// tag (when it ends in "_1" to "_5"); the position table stays on the tag
// used, `auftdisp` after bhZusKostBg with a number on that disposition.
double bhPersKostBg(const QString &pcAuft_nr, int pnDisp_nr = 0);
double bhFumaKostBg(const QString &pcAuft_nr, int pnDisp_nr = 0);
double bhMatKostBg(const QString &pcAuft_nr, int pnDisp_nr = 0);
double bhFreKostBg(const QString &pcAuft_nr, int pnDisp_nr = 0);
double bhZusKostBg(const QString &pcAuft_nr, int pnDisp_nr = 0);

// A material or fixed-price line's share of its disposition's totals: its
// quantity × unit price rounded to 2 decimals, counted in the fixed-price
// total (`efeskostbg`) for kinds 4 and above (catalogue and offer positions)
// and in the material total (`ematkostbg`) below. The one rule of the
// disposition's totals, for the writer's cost sums and the tick-off of a pass.
struct Artibetrag {
    bool festpreis = false;
    double betrag = 0;
};
Artibetrag bhArtiBetrag(int artiart, double liefermenge, double eeinzelpreis);

// The surcharge amount of the person's time values (`zeitwert`) of that day
// and booking: for every value with an amount per hour, minutes / 60 × the
// rate rounded to 2 decimals (the rate rounded to 2 decimals, or with `plDm`
// converted by glEuro, second mode).
double bhPersonZusKostBg(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, int pnDisp_nr,
                         bool plDm);

// The VAT code of a booking (10 characters): setting `mwst`; when the
// installation works with VAT, the order header's own code (current row of
// the caller's `auftkopf`) unless it is "0", else the customer's and then the
// office's flag (subject: the default code, not: "0"); then, for an order
// kind letter and setting `mwsttabelle` "1" or "2", the table rules that make
// staff costs of single, standing and (by office "GR...") yard orders tax
// free. `pcFirm_nr` is not used.
QString bhUSTCheck(const QString &pcFirm_nr, const QString &pcKund_nr, const QString &pcAbam_nr,
                   const QString &pcAuftArt = {}, const QString &pcKostArt = {});
// The percentage of a VAT code at a date (`abprozent` from its `abdatum` on);
// 0 for a code that is not found.
double bhUstProzent(const QString &pcUstc_nr, const QDate &pdDatum);
// Whether the installation works with VAT (setting `mwst` not "0").
bool bhMitSteuer();

// Rolls the seven cost bases of the dispositions (all years) up into the order
// header of `pcAuft_nr`, or, without one, into every order header found, in
// the caller's `auftkopf`, and saves it (glTableUpdate, joining the caller's
// level). True when the save went through; false after its report.
bool bhAuftkopfWerteFuellen(const QString &pcAuft_nr = {});

// The gross value of an offer: the ten amounts of its items in `angedisp`
// where the caller has that table open; 0 otherwise and for an offer without
// items.
double bhAngeWert(double pnAngekopf_nr);

// An empty text for every amount.
QString bhWortbetrag(double pnBetrag);
