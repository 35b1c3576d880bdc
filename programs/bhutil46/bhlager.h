#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Stock movements. Material is held as articles (`arti`: the total stock and
// the price figures) and as stock per storage place (`artibest`, one row per
// storage place and article, whose `bestand` only these procedures change;
// the material forms create a missing row with stock 0 first). The
// procedures work on the caller's buffered tables `arti` and `artibest` (and
// `liefkopf`, `liefbewe`, `auftarti` for the list figures) and save nothing:
// the caller saves `arti` and `artibest` with glTableUpdate afterwards.
//
// A movement shows in the caller's buffer at once, as computed from the
// caller's copy. What the save writes is the movement itself, as work bound to
// the rows' pending changes (vz::db::PendingWork): the stock of the storage
// place, the article's total and its yearly quantities and amounts move
// relative to the values the table holds when the save runs (so two
// workstations moving one article at once end with the sum of both), and the
// prices derived from them are computed from the article row as read inside
// that save; after the save the caller's rows show what is stored. A save that
// fails leaves the movements pending; a revert drops them. The reorder-level
// mail goes after the commit, decided on the stock as committed.

// Moves `pnMenge` of article `pcArti_nr` on storage place `pcLort_nr` by
// movement kind `pnZuab`: 1 and 3 receipts (with an amount also the purchase
// prices and, by the article's price rule, the sales prices), 2 issues (with
// the issue amount), 4 inventory differences, 5 rental issues, 6 a correction
// without figures. `pnEuro` is the unit price, `pnEendpreis` the total amount
// (default quantity × unit price). Kinds 1, 3, 4 and 6 add the quantity to the
// storage place, 2 and 5 subtract it; a place without a stock row keeps its
// stock and the article's total stays (it stays the sum of the stock rows),
// the yearly figures still move. A movement is taken back by the same call
// with the quantity (and amount) negated. True for kinds 1 to 5 on an article
// that exists; false for kind 6 and for an article that does not exist (whose
// stock row, if any, has still been moved). Leaves `arti` on the article it
// stood on and `artibest` on the moved row (past its end without one), and
// selects the caller's alias again. Setting `emailmeldbest` "1": after the
// commit that stored a movement changing the article's stock, the
// reorder-level mail (bhMeldeBestand), once per article and commit.
bool bhArtiAbZu(const QString &pcLort_nr, const QString &pcArti_nr, int pnZuab, double pnMenge, double pnEuro,
                const QDate &pdDatum, std::optional<double> pnEendpreis = std::nullopt);

// The same movement without any amount or price: the storage place and the
// article's total as bhArtiAbZu; kinds 1, 3 and 4 set `zudatum` and add to
// `mgzujahr`, kinds 2 and 5 set `abdatum` and add to `mgabjahr`; no mail.
bool bhArtiAbZuMenge(const QString &pcLort_nr, const QString &pcArti_nr, int pnZuab, double pnMenge,
                     const QDate &pdDatum);

// The stock of the article over all its storage places in the caller's
// `artibest` (its unsaved changes included); 0 without rows. The order and
// record of `artibest` stay.
double bhArtibest(const QString &pcArti_nr);
// The lowest storage place of the article's stock rows; "" without one.
QString bhLortermitteln(const QString &pcArti_nr);
// Whether the article has a stock row on exactly this storage place.
bool bhLortPruef(const QString &pcArti_nr, const QString &pcLort_nr);

// False, after "Der Restbestand beträgt nur noch " and the stock (ten
// characters, two decimals), when the stock less the quantity would be below
// zero; true otherwise (zero left is allowed).
bool bhMinusbestandPruefen(const QString &pcArti_nr, double pnMengeAbgang);
// The same message when the stock less the quantity would be below zero,
// otherwise "Der Mindestbestand wird unterschritten !" when it would be at or
// below the minimum given (callers pass `arti.minbest`).
void bhMindestbestandPruefen(const QString &pcArti_nr, double pnMengeAbgang, double pnMindestbestand);

// The reorder-level mail of an article as stored: when its `meldbest` is not
// 0 and at least its `bestand`, a mail to setting `emailmeldbestadrs` by the
// mail method of setting `email`, subject "Meldebestand unterschritten (<bez>)",
// the reorder level and the stock as whole numbers. Always true.
bool bhMeldeBestand(const QString &pcArti_nr);

// Quantity and amount of a stock list, each ten characters with two
// decimals (20 characters), and their parser.
struct bhBestandszahlen {
    double menge = 0;
    double betrag = 0;

    QString text() const;
    static bhBestandszahlen lesen(const QString &text);
};

// The opening stock of the article: quantity and amount of its lines on
// documents of kind 3; "" when it has none.
QString bhAnfangsBestand(const QString &pcArti_nr);
// Receipts of the article dated (document date) in the range, both ends
// included: documents of kind 1 and 4, with `plAnfBest` also 3.
QString bhArtiZugang(const QString &pcArti_nr, const QDate &pdVon, const QDate &pdBis, bool plAnfBest);
// Issues of the article booked (disposition date) in the range: the quantities
// and the sum of each line's quantity × unit price rounded to 2 decimals.
QString bhArtiAbgang(const QString &pcArti_nr, const QDate &pdVon, const QDate &pdBis);
