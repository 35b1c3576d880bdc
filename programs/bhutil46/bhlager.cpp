/*
 * Books stock movements of articles and answers questions about stock, receipts and issues. A
 * movement changes the storage place row, then the buffered article row, and leaves work for the
 * save that computes the article again from the stored figures. Both computations go through
 * Bewegung::anwenden, so averages and prices follow one set of rules, while quantities and amounts
 * are saved as differences, not as totals. The checks before an issue use the sum over the storage
 * places with buffered rows; the reorder mail and the receipt and issue totals query the database
 * instead.
 */
#include "programs/bhutil46/bhlager.h"

#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhnummern_p.h"
#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/runden.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmail.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QVariantList>

#include <cmath>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::Session;
using vz::db::Status;

namespace {

// The settings a movement computes with (taken when it is made).
struct Regeln {
    int nk = 2;
    // When set, the last purchase price is the unit price the caller passed; otherwise it is the
    // line total divided by the quantity.
    bool netto = false;
    // Matters only for price rule 2: true puts the markups on the year's average purchase price,
    // false averages each selling price with the receipt and adds no markup.
    bool durchschnitt = true;
};

Regeln regeln()
{
    Regeln r;
    bool ok = false;
    const int nk = ProjektUmgebung().text("lagermaterialnk").trimmed().toInt(&ok);
    // Text that is no number gives 2 decimals; a number is held between 0 and 8, so 12 becomes 8.
    r.nk = ok ? qBound(0, nk, 8) : 2;
    r.netto = ProjektUmgebung().trimmedFlag("lagernettopreis");
    r.durchschnitt = ProjektUmgebung().trimmedFlag("durchschnittspreisermittlung");
    return r;
}

// The figures of an article that movements change, and what they read.
struct Zahlen {
    double bestand = 0, mgzujahr = 0, ebgzujahr = 0, eekdsjahr = 0, eespreis = 0, egdsjahr = 0;
    double evkpreis = 0, evkpreis2 = 0, evkpreisex = 0, mgabjahr = 0, ebgabjahr = 0, evkdsjahr = 0;
    double aufprozent = 0, aufprozent2 = 0, aufprozentex = 0;
    int preisfind = 0;
    QDate zudatum, abdatum;
};

// The order is a contract with zahlenAus, which reads by position: fifteen numbers first, then
// `preisfind` at 15, `zudatum` at 16 and `abdatum` at 17. A new column has to be placed in both.
const char *const kGelesen[] = {"bestand",  "mgzujahr",   "ebgzujahr",  "eekdsjahr",   "eespreis",
                                "egdsjahr", "evkpreis",   "evkpreis2",  "evkpreisex",  "mgabjahr",
                                "ebgabjahr", "evkdsjahr", "aufprozent", "aufprozent2", "aufprozentex",
                                "preisfind", "zudatum",   "abdatum"};

Zahlen zahlenAus(const QList<QVariant> &v)
{
    Zahlen z;
    double *d[] = {&z.bestand,  &z.mgzujahr,  &z.ebgzujahr,  &z.eekdsjahr,  &z.eespreis,
                   &z.egdsjahr, &z.evkpreis,  &z.evkpreis2,  &z.evkpreisex, &z.mgabjahr,
                   &z.ebgabjahr, &z.evkdsjahr, &z.aufprozent, &z.aufprozent2, &z.aufprozentex};
    // QList::value gives an empty variant beyond the end, so a row that is too short yields zeros
    // instead of a crash.
    for (int i = 0; i < 15; ++i)
        *d[i] = v.value(i).toDouble();
    z.preisfind = int(v.value(15).toDouble());
    z.zudatum = v.value(16).toDate();
    z.abdatum = v.value(17).toDate();
    return z;
}

// One movement as the caller made it.
struct Bewegung {
    QString lort, arti;
    int art = 0;
    // Quantity, line total and unit price. The total need not be quantity × unit price, because
    // the caller can pass its own; for a quantity-only movement it is 0.
    double q = 0, a = 0, einzel = 0;
    QDate datum;
    bool nurMenge = false;
    double delta = 0; // what the stock row and the article's total move
    Regeln regeln;

    // Kinds 1 and 3 are receipts that can carry an amount, 2 is an issue with an amount, 4 and 5
    // move only quantities in and out, and 6 raises the stock without touching the running
    // figures.
    bool zugang() const { return art == 1 || art == 3; }
    // A receipt with amount 0 counts in the quantity but leaves averages and prices alone, so
    // goods without a price do not pull them down.
    bool mitBetrag() const { return zugang() && !nurMenge && a != 0; }
    // the running figures, each moved relative to the stored value
    double mgzu() const { return art == 1 || art == 3 || art == 4 ? q : 0; }
    double ebgzu() const { return mitBetrag() ? a : 0; }
    double mgab() const { return art == 2 || art == 5 ? q : 0; }
    double ebgab() const { return art == 2 && !nurMenge ? a : 0; }

    // The fields of the article the movement writes.
    QStringList felder() const
    {
        // This list fills the buffered row and drives the loop in artikelSchreiben. An average,
        // price or date that anwenden changes but that is missing here would be neither shown nor
        // saved.
        QStringList f = {QStringLiteral("bestand")};
        if (art == 1 || art == 3 || art == 4)
            f << QStringLiteral("zudatum") << QStringLiteral("mgzujahr");
        if (art == 2 || art == 5)
            f << QStringLiteral("abdatum") << QStringLiteral("mgabjahr");
        if (mitBetrag())
            f << QStringLiteral("ebgzujahr") << QStringLiteral("eekdsjahr") << QStringLiteral("eespreis")
              << QStringLiteral("egdsjahr") << QStringLiteral("evkpreis") << QStringLiteral("evkpreis2")
              << QStringLiteral("evkpreisex");
        if (art == 2 && !nurMenge)
            f << QStringLiteral("ebgabjahr") << QStringLiteral("evkdsjahr");
        return f;
    }

    // Applies the movement to the figures `z` hold before it, `s0` being the
    // article's stock before it.
    void anwenden(Zahlen &z, double s0) const
    {
        // A negative quantity takes a movement back: the same formulas run with the signs turned.
        const double s1 = s0 + delta;
        const auto rund = [this](double v) { return vz::runden(v, regeln.nk); };
        z.bestand = s1;
        switch (art) {
        case 1:
        case 3: {
            z.zudatum = datum;
            const double q0 = z.mgzujahr, a0 = z.ebgzujahr;
            z.mgzujahr += q;
            if (!mitBetrag())
                break;
            z.ebgzujahr += a;
            // Year's average purchase price: 10 pieces for 50 and now 5 for 40 give 90 / 15 = 6.
            // When the earlier quantity is not positive, the average starts anew from this
            // receipt; when the new quantity is exactly 0, a reversal (5 and now -5) sets it to 0.
            if (q0 + q != 0) {
                if (q0 > 0)
                    z.eekdsjahr = (a0 + a) / (q0 + q);
                else if (q > 0)
                    z.eekdsjahr = a / q;
            } else {
                z.eekdsjahr = q > 0 ? a / q : 0;
            }
            // Only a positive quantity sets the last purchase price, so a reversal keeps the one
            // before. For 10 pieces at 5 with a line total of 45 it is 5 with the net setting and
            // 4.5 without.
            if (q > 0)
                z.eespreis = regeln.netto && einzel != 0 ? einzel : a / q;
            // Average value of the stock, weighted by quantity: 10 in stock at 4 and 5 more for 35
            // give (40 + 35) / 15 = 5. At a new stock of 0 the receipt's own price is taken to
            // avoid the division, and below 0 the old average stays.
            const double altGds = z.egdsjahr;
            if (s1 == 0) {
                if (q != 0)
                    z.egdsjahr = rund(a / q);
            } else if (s1 > 0) {
                z.egdsjahr = rund((s0 * altGds + a) / s1);
            }
            double *preise[] = {&z.evkpreis, &z.evkpreis2, &z.evkpreisex};
            const double aufschlag[] = {z.aufprozent, z.aufprozent2, z.aufprozentex};
            // Sets all three selling prices from one base, each with its own percentage: base 4
            // and 25 percent give 4 + 4 × 25 / 100 = 5, rounded to the decimals of the setting.
            const auto mitAufschlag = [&](double basis) {
                for (int i = 0; i < 3; ++i)
                    *preise[i] = rund(basis + basis * aufschlag[i] / 100);
            };
            // Has to come after the purchase price and both averages, since the rules use their
            // new values: 1 the last purchase price, 2 the year's average, 4 the average value of
            // the stock.
            switch (z.preisfind) {
            case 1:
                mitAufschlag(z.eespreis);
                break;
            case 2:
                if (regeln.durchschnitt) {
                    if (z.eekdsjahr != 0)
                        mitAufschlag(z.eekdsjahr);
                } else if (s1 == 0) {
                    if (q != 0)
                        for (double *p : preise)
                            *p = rund(a / q);
                } else {
                    for (double *p : preise)
                        *p = rund((s0 * *p + a) / s1);
                }
                break;
            case 4:
                mitAufschlag(z.egdsjahr);
                break;
            default: // 3: fixed prices
                break;
            }
            break;
        }
        case 2: {
            z.abdatum = datum;
            const double q0 = z.mgabjahr, a0 = z.ebgabjahr;
            z.mgabjahr += q;
            if (nurMenge)
                break;
            z.ebgabjahr += a;
            // Average sales value of the year: 20 pieces for 200 and now 5 for 75 give 275 / 25 =
            // 11. Unlike for receipts, the old average stays when the quantities add up to 0.
            if (q0 + q != 0) {
                if (q0 > 0)
                    z.evkdsjahr = (a0 + a) / (q0 + q);
                else if (q > 0)
                    z.evkdsjahr = a / q;
            }
            break;
        }
        case 4:
            z.zudatum = datum;
            z.mgzujahr += q;
            break;
        case 5:
            z.abdatum = datum;
            z.mgabjahr += q;
            break;
        default:
            break;
        }
    }
};

// Finds a figure by its column name; a name not listed gives an empty variant. Each name that
// felder() can return therefore needs an entry here, while percentages and `preisfind` are only
// read and have none.
QVariant wert(const Zahlen &z, const QString &feld)
{
    const std::pair<const char *, double> zahlen[] = {
        {"bestand", z.bestand},     {"mgzujahr", z.mgzujahr},     {"ebgzujahr", z.ebgzujahr},
        {"eekdsjahr", z.eekdsjahr}, {"eespreis", z.eespreis},     {"egdsjahr", z.egdsjahr},
        {"evkpreis", z.evkpreis},   {"evkpreis2", z.evkpreis2},   {"evkpreisex", z.evkpreisex},
        {"mgabjahr", z.mgabjahr},   {"ebgabjahr", z.ebgabjahr},   {"evkdsjahr", z.evkdsjahr}};
    for (const auto &[name, v] : zahlen)
        if (feld == QLatin1String(name))
            return v;
    if (feld == QLatin1String("zudatum"))
        return z.zudatum;
    if (feld == QLatin1String("abdatum"))
        return z.abdatum;
    return {};
}

Condition artikel(const QString &arti)
{
    return Condition::eq(QStringLiteral("arti_nr"), arti);
}

// The movement of the article row, inside the save's level: the running
// figures relative to the stored values, then the prices from the row as
// read there.
Status artikelSchreiben(Session &s, const QString &tabelle, const Bewegung &b)
{
    const Condition wo = artikel(b.arti);
    const std::pair<const char *, double> relativ[] = {
        {"bestand", b.delta}, {"mgzujahr", b.mgzu()}, {"ebgzujahr", b.ebgzu()},
        {"mgabjahr", b.mgab()}, {"ebgabjahr", b.ebgab()}};
    QList<std::pair<QString, QVariant>> deltas;
    // Zero differences are dropped. The list can end up empty, for example for quantity 0 without
    // an amount, and the row is then only read.
    for (const auto &[feld, delta] : relativ)
        if (delta != 0)
            deltas.append({QString::fromLatin1(feld), delta});
    QStringList felder;
    for (const char *f : kGelesen)
        felder.append(QString::fromLatin1(f));
    // the figures moved and the row read as stored then, with one statement
    QList<QVariant> gelesen;
    if (!deltas.isEmpty()) {
        auto r = vz::db::addToFields(s, tabelle, deltas, wo, felder);
        if (!r)
            return r.error();
        gelesen = *r;
    } else {
        QStringList spalten;
        for (const QString &f : std::as_const(felder))
            spalten.append(QLatin1Char('"') + f + QLatin1Char('"'));
        Query lesen(QStringLiteral("SELECT %1 FROM {%2} WHERE ").arg(spalten.join(QStringLiteral(", ")), tabelle));
        lesen.condition(wo, tabelle);
        const auto r = s.query(lesen);
        if (!r)
            return r.error();
        // The average and price update further down would hit every row with this number, so
        // anything but exactly one row stops the save with an error.
        if (r->rows.size() != 1)
            return vz::db::makeError(vz::db::errc::Engine,
                                     QStringLiteral("Der Artikel „%1“ ist nicht genau einmal gespeichert; der Bestand "
                                                    "kann nicht bewegt werden.")
                                         .arg(vz::ohneRandBlanks(b.arti)));
        gelesen = r->rows.front();
    }
    Zahlen z = zahlenAus(gelesen);
    // the figures before this movement, as the table holds them now
    const double s0 = z.bestand - b.delta;
    z.mgzujahr -= b.mgzu();
    z.ebgzujahr -= b.ebgzu();
    z.mgabjahr -= b.mgab();
    z.ebgabjahr -= b.ebgab();
    b.anwenden(z, s0);

    QStringList saetze;
    QVariantList werte;
    for (const QString &feld : b.felder()) {
        if (feld == QLatin1String("bestand") || feld == QLatin1String("mgzujahr") || feld == QLatin1String("ebgzujahr")
            || feld == QLatin1String("mgabjahr") || feld == QLatin1String("ebgabjahr"))
            continue; // moved relative above
        auto v = bhnummern::gespeichert(s, tabelle, feld, wert(z, feld));
        if (!v)
            return v.error();
        saetze.append(QLatin1Char('"') + feld + QStringLiteral("\" = ?"));
        // Clause and value are appended together, which keeps the placeholders in step. Dates are
        // bound as they are, other values in the form bhnummern::gespeichert returned.
        werte.append(wert(z, feld).typeId() == QMetaType::QDate ? wert(z, feld) : *v);
    }
    // A kind 6 movement changes only the stock, which is already moved above, so no second
    // statement is needed.
    if (saetze.isEmpty())
        return Status();
    Query schreiben(QStringLiteral("UPDATE {%1} SET %2 WHERE ").arg(tabelle, saetze.join(QStringLiteral(", "))), werte);
    schreiben.condition(wo, tabelle);
    const auto n = s.execute(schreiben);
    return n ? Status() : Status(n.error());
}

// Mails a warning when the stored stock has reached the article's reorder level. A database error
// is reported, and the result is true in every case.
bool meldeBestand(Session &s, const QString &arti)
{
    const auto r = s.query(Query(QStringLiteral("SELECT \"arti_nr\", \"bez\", \"meldbest\", \"bestand\" FROM {arti} "
                                                "WHERE \"arti_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                                 {vz::db::trimRight(bh::breit(arti, 10))}));
    if (!r) {
        bh::datenfehler(r.error());
        return true;
    }
    if (r->rows.isEmpty())
        return true;
    const QList<QVariant> &z = r->rows.front();
    const double meld = z.at(2).toDouble(), bestand = z.at(3).toDouble();
    // Level 0 switches the warning off. Reaching the level already counts: with level 10 a stock
    // of 10 sends the mail and 11 does not.
    if (meld == 0 || meld < bestand)
        return true;
    // Rounding is for the text only; the comparison above uses the exact figures, so a stock of
    // 9.6 is mailed as 10.
    const auto ganz = [](double v) { return QString::number(qint64(vz::runden(v, 0))); };
    const QString bez = vz::ohneRandBlanks(z.at(1).toString());
    const QString text = QStringLiteral("Der Meldeebestand für den Artikel ") + vz::ohneRandBlanks(z.at(0).toString())
                         + QStringLiteral(" - ") + bez + QStringLiteral(" wurde unterschritten!") + QStringLiteral("\r\r")
                         + QStringLiteral("Meldebestand: ") + ganz(meld) + QStringLiteral("\r")
                         + QStringLiteral("Aktueller Bestand: ") + ganz(bestand);
    glMailTo(ProjektUmgebung().text("emailmeldbestadrs"), QStringLiteral("Meldebestand unterschritten (") + bez + u')',
             text, QString(), ProjektUmgebung().text("email"));
    return true;
}

// The article's stock over its storage places, the buffered rows included;
// the cursor is left where the walk ends.
double bestandSumme(Cursor &best, const QString &arti)
{
    double summe = 0;
    // The walk relies on `artibest_2` keeping an article's rows together and ends at the first row
    // of another one. `arti` must be padded to 10 characters, or the comparison fails at once.
    if (bh::positionieren(best, QStringLiteral("artibest_2"), arti))
        while (best.onRow() && best.text("arti_nr") == arti) {
            summe += best.number("bestand");
            if (!bh::weiter(best))
                break;
        }
    return summe;
}

// Books one movement on the cursors. The stock before it is summed first, then the storage place
// row is moved, and only then the article is computed, because anwenden needs the old stock and
// the difference really booked. The result is true only for kinds 1 to 5 whose article row was
// found and replaced; kind 6 moves the stock and still returns false.
bool bewegen(const QString &pcLort_nr, const QString &pcArti_nr, int pnZuab, double pnMenge, double pnEuro,
             const QDate &pdDatum, std::optional<double> pnEendpreis, bool nurMenge)
{
    bh::Auswahl auswahl;
    Cursor *arti = bh::tabelle(QStringLiteral("arti"));
    Cursor *best = bh::tabelle(QStringLiteral("artibest"));
    if (!arti || !best)
        return false;
    Bewegung b;
    b.lort = bh::breit(pcLort_nr, 10);
    b.arti = bh::breit(pcArti_nr, 10);
    b.art = pnZuab;
    b.q = pnMenge;
    b.einzel = pnEuro;
    // A line total from the caller wins over the product: 10 × 5 with a total of 45 counts 45,
    // while the unit price stays 5.
    b.a = nurMenge ? 0 : (pnEendpreis ? *pnEendpreis : pnMenge * pnEuro);
    b.datum = pdDatum;
    b.nurMenge = nurMenge;
    // Taken once and copied with the movement into the save, so a setting changed in between does
    // not make the save round or price differently from the buffered row.
    b.regeln = regeln();

    bh::Stand artiStand(*arti);
    const bool zu = pnZuab == 1 || pnZuab == 3 || pnZuab == 4 || pnZuab == 6;
    const bool ab = pnZuab == 2 || pnZuab == 5;
    // the seek of the moved row below sets the order and the record: the sum
    // need not put the cursor back before it (unless a descending order
    // would then stay in force)
    const bool gesucht = (zu || ab) && !best->isDescending();
    const double s0 = gesucht ? bestandSumme(*best, b.arti) : bhArtibest(b.arti);
    // The key is storage place plus article, both padded to 10 characters. Without such a row the
    // difference stays 0: the stock does not move, but the article's running figures still do.
    if ((zu || ab) && bh::suchen(*best, QStringLiteral("artibest_1"), b.lort + b.arti)) {
        b.delta = zu ? b.q : -b.q;
        if (!bh::relativAendern(*best, "bestand", b.delta,
                                Condition::eq(QStringLiteral("lort_nr"), b.lort) && artikel(b.arti)))
            return false;
    }

    bool ergebnis = false;
    if (bh::suchen(*arti, QStringLiteral("arti_1"), b.arti)) {
        Zahlen z;
        QList<QVariant> gelesen;
        for (const char *f : kGelesen)
            gelesen.append(arti->value(QString::fromLatin1(f)));
        z = zahlenAus(gelesen);
        // Here the stock before the movement is the sum over the storage places; at the save it
        // comes from the stored article row.
        b.anwenden(z, s0);
        vz::db::PendingWork w;
        w.ownFields = b.felder();
        const QString tabelle = arti->table().name;
        // Runs at the save, after this function has returned, so table name and movement are
        // captured by value and no cursor is held.
        w.run = [tabelle, b](Session &s) { return artikelSchreiben(s, tabelle, b); };
        // Quantity-only movements and those that left the stock unchanged send no reorder mail,
        // whatever the setting says.
        if (!nurMenge && b.delta != 0 && ProjektUmgebung().trimmedFlag("emailmeldbest")) {
            // A weak pointer keeps the callback from prolonging the session's life; if the session
            // is gone, no mail is sent.
            std::weak_ptr<Session> sitzung = bh::sitzung();
            const QString nr = b.arti;
            w.afterCommit = [sitzung, nr] {
                if (auto s = sitzung.lock())
                    meldeBestand(*s, nr);
            };
            w.effectKey = QStringLiteral("meldebestand ") + nr;
        }
        // Registered before the row is replaced: if this fails, the buffered article keeps its old
        // figures and the result is false.
        if (const Status st = arti->addPendingWork(std::move(w)); !st) {
            bh::datenfehler(st.error());
        } else {
            vz::db::RowValues neu;
            for (const QString &feld : b.felder())
                neu.insert(feld, wert(z, feld));
            if (const Status st = arti->replace(neu); !st)
                bh::datenfehler(st.error());
            else
                ergebnis = pnZuab >= 1 && pnZuab <= 5;
        }
    }
    artiStand.zurueck(false);
    return ergebnis;
}

} // namespace

bool bhArtiAbZu(const QString &pcLort_nr, const QString &pcArti_nr, int pnZuab, double pnMenge, double pnEuro,
                const QDate &pdDatum, std::optional<double> pnEendpreis)
{
    return bewegen(pcLort_nr, pcArti_nr, pnZuab, pnMenge, pnEuro, pdDatum, pnEendpreis, false);
}

// Amount and unit price are 0 here, so averages, purchase prices and selling prices stay as they
// are, even for kinds 1 to 3.
bool bhArtiAbZuMenge(const QString &pcLort_nr, const QString &pcArti_nr, int pnZuab, double pnMenge,
                     const QDate &pdDatum)
{
    return bewegen(pcLort_nr, pcArti_nr, pnZuab, pnMenge, 0, pdDatum, std::nullopt, true);
}

// Puts the cursor back after the walk, so it can be called in the middle of other work on
// `artibest`. A table that cannot be had gives 0, the same as an article without stock.
double bhArtibest(const QString &pcArti_nr)
{
    bh::Auswahl auswahl;
    Cursor *best = bh::tabelle(QStringLiteral("artibest"));
    if (!best)
        return 0;
    bh::Stand stand(*best);
    const double summe = bestandSumme(*best, bh::breit(pcArti_nr, 10));
    stand.zurueck();
    return summe;
}

QString bhLortermitteln(const QString &pcArti_nr)
{
    bh::Auswahl auswahl;
    Cursor *best = bh::tabelle(QStringLiteral("artibest"));
    if (!best)
        return QString();
    const QString arti = bh::breit(pcArti_nr, 10);
    // The comparison makes sure the row reached belongs to the article. With several storage
    // places the first in the order of `artibest_2` is returned, whatever its stock.
    if (bh::positionieren(*best, QStringLiteral("artibest_2"), arti) && best->text("arti_nr") == arti)
        return best->text("lort_nr");
    return QString();
}

bool bhLortPruef(const QString &pcArti_nr, const QString &pcLort_nr)
{
    bh::Auswahl auswahl;
    Cursor *best = bh::tabelle(QStringLiteral("artibest"));
    // `artibest_2` wants the article before the storage place, the reverse of the key used when a
    // movement is booked.
    return best && bh::suchen(*best, QStringLiteral("artibest_2"), bh::breit(pcArti_nr, 10) + bh::breit(pcLort_nr, 10));
}

namespace {

QString restbestandText(double bestand)
{
    return QStringLiteral("Der Restbestand beträgt nur noch ") + bhFeldBetrag(bestand);
}

} // namespace

bool bhMinusbestandPruefen(const QString &pcArti_nr, double pnMengeAbgang)
{
    const double t = bhArtibest(pcArti_nr);
    // Rounding removes the remainder of binary fractions: 0.7 + 0.1 in stock less 0.8 comes out
    // slightly below 0 and would be refused. Taking the stock down to exactly 0 is allowed.
    if (vz::runden(t - pnMengeAbgang, 4) < 0) {
        glMeldung(restbestandText(t));
        return false;
    }
    return true;
}

void bhMindestbestandPruefen(const QString &pcArti_nr, double pnMengeAbgang, double pnMindestbestand)
{
    const double t = bhArtibest(pcArti_nr);
    // Only one message appears: a shortage is reported with the stock before the issue, otherwise
    // the minimum is checked. Reaching it counts, so 12 less 4 with a minimum of 8 warns.
    const double rest = vz::runden(t - pnMengeAbgang, 4);
    if (rest < 0)
        glMeldung(restbestandText(t));
    else if (rest <= pnMindestbestand)
        glMeldung(QStringLiteral("Der Mindestbestand wird unterschritten !"));
}

// Checks at once and does not ask for setting `emailmeldbest`, unlike the mail after a saved
// movement.
bool bhMeldeBestand(const QString &pcArti_nr)
{
    const auto s = bh::sitzung();
    if (s)
        meldeBestand(*s, pcArti_nr);
    return true;
}

QString bhBestandszahlen::text() const
{
    return bhFeldBetrag(menge) + bhFeldBetrag(betrag);
}

bhBestandszahlen bhBestandszahlen::lesen(const QString &text)
{
    // The amount is read from position 11, so text() depends on the quantity filling the first ten
    // characters.
    return {bhFeldWert(text, 1), bhFeldWert(text, 11)};
}

namespace {

// Quantity and amount of the article's stock document lines that `wo`
// (over liefkopf k) selects; nothing when no line counts.
std::optional<bhBestandszahlen> belegzeilen(const QString &arti, const QString &wo, const QVariantList &werte)
{
    const auto s = bh::sitzung();
    if (!s)
        return std::nullopt;
    // The article is bound first because its placeholder stands before those in `wo`. That text
    // goes into the statement as it is, so values belong in `werte`.
    QVariantList binds = {vz::db::trimRight(bh::breit(arti, 10))};
    binds.append(werte);
    const auto r = s->query(Query(QStringLiteral("SELECT count(*), sum(b.\"menge\"), sum(b.\"eendpreis\") FROM "
                                                 "{liefbewe} b JOIN {liefkopf} k ON k.\"liefkopf_nr\" = b.\"liefkopf_nr\" "
                                                 "WHERE b.\"arti_nr\" = ? AND ")
                                      + wo,
                                  binds));
    if (!r) {
        bh::datenfehler(r.error());
        return std::nullopt;
    }
    // Without lines the sums would be null and read as 0; the count lets a caller tell no lines
    // from lines that add up to 0.
    if (r->rows.isEmpty() || r->rows.front().at(0).toLongLong() == 0)
        return std::nullopt;
    return bhBestandszahlen{r->rows.front().at(1).toDouble(), r->rows.front().at(2).toDouble()};
}

} // namespace

QString bhAnfangsBestand(const QString &pcArti_nr)
{
    const auto z = belegzeilen(pcArti_nr, QStringLiteral("k.\"art\" = 3"), {});
    // The empty text stands for no opening stock lines or a failed query, whereas bhArtiZugang
    // returns zeros in both cases.
    return z ? z->text() : QString();
}

QString bhArtiZugang(const QString &pcArti_nr, const QDate &pdVon, const QDate &pdBis, bool plAnfBest)
{
    // Both dates are included. Document kinds 1 and 4 count as receipts; with `plAnfBest` the list
    // becomes 1, 4, 3 and takes in the opening stock.
    const auto z = belegzeilen(pcArti_nr,
                               QStringLiteral("k.\"lsdatum\" >= ? AND k.\"lsdatum\" <= ? AND k.\"art\" IN (1, 4%1)")
                                   .arg(plAnfBest ? QStringLiteral(", 3") : QString()),
                               {pdVon, pdBis});
    return (z ? *z : bhBestandszahlen{}).text();
}

QString bhArtiAbgang(const QString &pcArti_nr, const QDate &pdVon, const QDate &pdBis)
{
    bhBestandszahlen summe;
    if (const auto s = bh::sitzung()) {
        const auto r = s->query(Query(QStringLiteral("SELECT \"liefermenge\", \"eeinzelpreis\" FROM {auftarti} WHERE "
                                                     "\"arti_nr\" = ? AND \"dispdat\" >= ? AND \"dispdat\" <= ?"),
                                      {vz::db::trimRight(bh::breit(pcArti_nr, 10)), pdVon, pdBis}));
        if (!r)
            bh::datenfehler(r.error());
        else
            for (const QList<QVariant> &z : r->rows) {
                summe.menge += z.at(0).toDouble();
                // Each line is rounded before adding, so three lines of 1 × 0.333 give 0.99 and
                // not 1.00. This is why the amount is not summed in the query.
                summe.betrag += vz::runden(z.at(0).toDouble() * z.at(1).toDouble(), 2);
            }
    }
    return summe.text();
}
