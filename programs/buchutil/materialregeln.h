#pragma once

#include <QList>
#include <QString>

// The rules of a material line of a booking: the unit price by the order's
// rate kind, the material kind, the running number, the VAT code, the
// storage place proposed for an article and the stock checks of a quantity.
// Stock is read through the caller's `artibest` (its unsaved changes count).
namespace vz::buch {

// The VAT code of an order that carries no VAT: "0" and nine blanks.
QString ohneMwst();

// The sales prices of an article (`arti`).
struct Artikelpreise {
    double evkpreis = 0, evkpreisex = 0, evkpreis2 = 0;
};
// Rate kind 2 the external price (the ordinary one when it is 0), 4 the
// second price (also when 0), any other the ordinary price.
double einzelpreis(int wiesatz, const Artikelpreise &preise);

// The material kind: 1 a free article, 2 an article without storage place, 3
// an article from a storage place. (Kind 4, fixed-price lines, never comes
// from the material part.)
int materialart(bool freierArtikel, const QString &lortNr);

// The running number of a new line: the highest of the staged lines (rows of
// every state, deleted ones included) plus 1; 1 for none.
int naechsteLfdNr(const QList<int> &lfdNrn);

// The VAT code a line is staged with: on an order without VAT ohneMwst(),
// whatever the combo holds; otherwise the combo's code (the order's
// `cUstc_Nr`, or the article's `ustc_nr` after an article choice).
QString mwstCode(bool auftragMitMwst, const QString &comboCode);

// The storage place an article choice proposes: none (10 blanks) for an
// article not held in stock; else the lowest storage place of its stock rows,
// or `ersterLagerort` (the first row of the storage-place table) without one.
QString lagerortVorschlag(const QString &artiNr, bool lager, const QString &ersterLagerort);

// Choosing a master article: its unit, its VAT code (the order's code
// `auftragUstc` when that is ohneMwst()), the unit price by the rate kind and
// the proposed storage place (none, and the field disabled, for an article not
// held in stock).
struct Artikelstamm {
    QString arti_nr;
    int einheit = 0;
    QString ustc_nr;
    Artikelpreise preise;
    bool lager = false;
};
struct Artikelwahl {
    int einheit = 0;
    QString ustc_nr;
    double einzelpreis = 0;
    QString lort_nr;
    bool lortAktiv = false;
};
Artikelwahl artikelGewaehlt(int wiesatz, const QString &auftragUstc, const Artikelstamm &arti,
                            const QString &ersterLagerort);

// Leaving the quantity field for an article held in stock: with setting
// `ArtikelMinusBestand` "0" a quantity beyond the stock is refused ("Der
// Restbestand beträgt nur noch " and the stock); otherwise, and when
// accepted, the minimum-stock warning of the quantity. Free articles and
// articles not held in stock are not checked. True when accepted.
bool mengePruefen(const QString &artiNr, bool lager, double menge, double minbest);
// The refusal of mengePruefen alone (no warnings): what a take-over checks
// again, so that a quantity the field refused is never staged.
bool mengeErlaubt(const QString &artiNr, bool lager, double menge);

// Quantity × unit price, rounded to cents.
double gesamtpreis(double menge, double einzelpreis);

} // namespace vz::buch
