/*
 * Checks a batch's working rows and fills in derived fields while doing so. Each table check
 * fetches its cursor and hands a lambda to jedeZeileAendern, which runs it on the rows one by one;
 * the lambda notes a faulty row in a captured flag, and the flag becomes the Pruefergebnis after
 * the walk. A faulty row is therefore a normal result, while a database failure ends the walk and
 * comes back as an error. Text beginning with ">>>>>" ties the parts together: artitesten writes
 * such markers into rows, and istMarker recognises them there and in the other checks.
 * checkuhrzeit stands apart and works on its text alone.
 */
#include "programs/stapelutil/stapelpruefung.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/stapelkorrektur.h"

#include <cmath>
#include <functional>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kPruefenHinweis = QStringLiteral("Überprüfen Sie alle Zeilen mit dem Status F (ehler) und\r"
                                               "die markierten Felder!\r");

// Walks every row of `c` in its order with its filter taken off; filter and
// position are put back afterwards (also when `tun` fails).
Status jedeZeileAendern(Cursor &c, const std::function<Status(Cursor &)> &tun)
{
    // Both are saved before anything moves, because taking the filter off and walking to the end
    // lose the caller's place.
    const Condition filter = c.filter();
    const qint64 satz = c.recno();
    if (Status st = c.setFilter({}); !st)
        return st;
    // The result of first() and of each skip() lands in the same variable the loop tests, so a
    // failed move ends the walk like a failed row does. On an empty cursor eof() holds at once and
    // the function is not called.
    Status ergebnis = c.first();
    for (; ergebnis && !c.eof(); ergebnis = c.skip())
        if (Status st = tun(c); !st) {
            ergebnis = st;
            break;
        }
    // The filter goes back before the position, so that go() and first() below work under the
    // caller's filter. An error from putting things back is reported only if the walk itself
    // succeeded; otherwise the earlier error is kept.
    if (Status st = c.setFilter(filter); !st && ergebnis)
        ergebnis = st;
    // Without a positive record number there is no row to return to, so the cursor goes to the
    // first row the restored filter shows.
    if (satz > 0) {
        if (Status st = c.go(satz); !st && ergebnis)
            ergebnis = st;
    } else if (Status st = c.first(); !st && ergebnis)
        ergebnis = st;
    return ergebnis;
}

// Tells whether the key, bound as the query's one parameter, finds at least one row. A failed
// query comes back as an error and not as false, so that a database problem is not taken for a
// missing master row.
Result<bool> gibtEs(Session &s, const QString &sql, const QVariant &schluessel)
{
    auto r = s.query(Query(sql, {schluessel}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty();
}

Result<Cursor *> cursor(Session &s, QLatin1StringView alias)
{
    return s.cursorOrError(QString(alias));
}

} // namespace

bool istMarker(const QString &text)
{
    // Only the blank character is skipped, not tabs. For " >>>>> Artikel" i becomes 1 and the rest
    // matches; for an empty or all-blank text i equals the length, the slice is empty and the
    // answer is false.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return QStringView(text).sliced(i).startsWith(QLatin1StringView(">>>>>"));
}

bool istZeitauftrag(Generation generation, const QString &auftNr)
{
    // Trimmed and in upper case, so " xx99" counts like "XX99". Under the prefix rule "XX991" is a
    // time order too; under the other rule it is an ordinary order.
    const QString nr = auftNr.trimmed().toUpper();
    return generationsregeln(generation).zeitauftragAlsPraefix ? nr.startsWith(kZeitauftrag) : nr == kZeitauftrag;
}

Pruefergebnis checkuhrzeit(const QString &uhrzeit)
{
    // a part read as a number: leading blanks, then digits; anything else reads as 0
    const auto zahl = [](QStringView teil) {
        // Reading stops at the first character that is no digit, so a one-digit hour works: "7:30"
        // gives "7:" on the left, read as 7, and "30" on the right. The callers below pass at most
        // two characters, so n cannot grow past 99.
        teil = teil.trimmed();
        int n = 0;
        for (const QChar c : teil) {
            if (!c.isDigit())
                break;
            n = n * 10 + c.digitValue();
        }
        return n;
    };
    // An empty text gives 0 for both parts and passes as midnight. "24:60" fails both tests and
    // collects both messages.
    const int stunde = zahl(QStringView(uhrzeit).left(2));
    const int minute = zahl(QStringView(uhrzeit).right(2));
    Pruefergebnis e;
    if (stunde < 0 || stunde > 23)
        e.meldung += QStringLiteral("Ungültige Stundenangabe in Uhrzeit.");
    if (minute < 0 || minute > 59)
        e.meldung += QStringLiteral("Ungültige Minutenangabe in Uhrzeit.");
    e.ok = e.meldung.isEmpty();
    return e;
}

Result<Pruefergebnis> stapeltesten(Session &sitzung, Generation generation)
{
    auto c = cursor(sitzung, kCurStapel);
    if (!c)
        return c.error();
    bool fehler = false;
    Status st = jedeZeileAendern(**c, [&](Cursor &z) -> Status {
        // After the first faulty line the walk goes on to the end, but the remaining lines are
        // neither looked up nor changed. With a good, a faulty and a good line, only the first
        // gets its status emptied. Time order lines keep their status as well, and their keys are
        // not checked.
        if (fehler || istZeitauftrag(generation, z.trimmedText("auft_nr"))) {
            return {};
        }
        // The markers are tested first because they need no query. Each lookup below runs only
        // while the line is still good, so the first fault found spares the remaining queries.
        bool faul = istMarker(z.text("auft_text")) || istMarker(z.text("aart_bez")) || istMarker(z.text("obje_bez"));
        // a key that names no master row would be booked dangling
        const QString kost = z.trimmedText("kost_nr");
        if (!faul && !kost.isEmpty()) {
            auto da = gibtEs(sitzung, QStringLiteral("SELECT 1 FROM {kost} WHERE \"kost_nr\" = ?"), kost);
            if (!da)
                return da.error();
            faul = !*da;
        }
        const QString stra = z.trimmedText("stra_nr");
        if (!faul && !stra.isEmpty()) {
            auto da = gibtEs(sitzung, QStringLiteral("SELECT 1 FROM {strasse} WHERE \"stra_nr\" = ?"), stra);
            if (!da)
                return da.error();
            faul = !*da;
        }
        // The district is a number, so 0 plays the part that the empty text has for cost centre
        // and street: no key given, nothing to look up.
        const int orts = int(z.number("orts_nr"));
        if (!faul && orts != 0) {
            auto da = gibtEs(sitzung, QStringLiteral("SELECT 1 FROM {ortsteil} WHERE \"orts_nr\" = ?"), orts);
            if (!da)
                return da.error();
            faul = !*da;
        }
        // An empty Status means success to the walker. Returning an error here would turn a faulty
        // line into a failed check without a message for the user.
        if (faul) {
            fehler = true;
            return {};
        }
        return z.replace(QStringLiteral("status"), QString());
    });
    if (!st)
        return st.error();
    Pruefergebnis e;
    e.ok = !fehler;
    if (fehler)
        e.meldung = QStringLiteral("Der Stapel enthält noch fehlernhafte Datensätze zu den Aufträgen.\r") + kPruefenHinweis;
    return e;
}

Result<Pruefergebnis> personentesten(Session &sitzung, bool mitMeldung)
{
    auto c = cursor(sitzung, kCurPers);
    if (!c)
        return c.error();
    bool fehler = false;
    if (Status st = jedeZeileAendern(**c, [&](Cursor &z) -> Status {
            // Nothing is written in this walk. Once the flag is set, the remaining names are no
            // longer read.
            fehler = fehler || istMarker(z.text("name"));
            return {};
        });
        !st)
        return st.error();
    Pruefergebnis e;
    e.ok = !fehler;
    // Without mitMeldung a failed check has ok false and an empty text, so callers must judge by
    // ok and not by the message.
    if (fehler && mitMeldung)
        e.meldung = QStringLiteral("Die Angaben zu den Persnoen enthalten noch fehlernhafte Datensätze.\r") + kPruefenHinweis;
    return e;
}

Result<Pruefergebnis> fumatesten(Session &sitzung, bool mitMeldung, bool stdMinAnsicht)
{
    auto c = cursor(sitzung, kCurFuma);
    if (!c)
        return c.error();
    bool fehler = false;
    if (Status st = jedeZeileAendern(**c, [&](Cursor &z) -> Status {
            // The marker test does not end the row's treatment: a row with a marker in its name
            // still gets its hours below.
            fehler = fehler || istMarker(z.text("fuma_bez"));
            const double anzeige = z.number("anzstdanz");
            // Hours already present win over the displayed value. Once filled with a non-zero
            // value, the row no longer meets this condition, so a repeated check does not convert
            // it again.
            if (z.number("anzstd") == 0 && anzeige != 0) {
                // A displayed 1.30 read as hours and minutes is 1.5 hours and gives 90 minutes;
                // read as decimal hours it stays 1.3 and gives 78.
                const double std = stdMinAnsicht ? mtStdMinInDez(anzeige) : anzeige;
                if (Status s = z.replace(QStringLiteral("anzstd"), std); !s)
                    return s;
                // Rounded, not cut, because a product such as hours × 60 can come out just below
                // the whole minute and would lose it.
                return z.replace(QStringLiteral("anzmin"), int(std::lround(std * 60)));
            }
            return {};
        });
        !st)
        return st.error();
    Pruefergebnis e;
    e.ok = !fehler;
    if (fehler && mitMeldung)
        e.meldung = QStringLiteral("Die Angaben zu den Fahrzeugen / Geräten enthalten noch fehlernhafte Datensätze.\r")
                    + kPruefenHinweis;
    return e;
}

Result<Pruefergebnis> artitesten(Session &sitzung, Generation generation, bool mitMeldung)
{
    auto c = cursor(sitzung, kCurArti);
    if (!c)
        return c.error();
    const Generationsregeln &regeln = generationsregeln(generation);
    bool fehler = false;
    // Fetches the first row of a query as a map from column name to value. There are three
    // outcomes to keep apart: an error, an empty optional when no row was found, and the map.
    // Because values are looked up by name, the MIN queries below must name their column with AS.
    const auto erste = [&](const QString &sql, const QVariantList &werte) -> Result<std::optional<vz::db::RowValues>> {
        auto r = sitzung.query(Query(sql, werte));
        if (!r)
            return r.error();
        if (r->rows.isEmpty())
            return std::optional<vz::db::RowValues>{};
        vz::db::RowValues v;
        for (int i = 0; i < r->fields.size(); ++i)
            v.insert(r->fields[i].name, r->rows.first().value(i));
        return std::optional<vz::db::RowValues>{v};
    };
    if (Status st = jedeZeileAendern(**c, [&](Cursor &z) -> Status {
            const QString artiNr = z.trimmedText("arti_nr");
            const double menge = z.number("menge");
            // All three must be empty. A row with just a quantity, or just an article number, is
            // examined and can fail.
            if (artiNr.isEmpty() && z.trimmedText("arti_text").isEmpty() && menge == 0)
                return {}; // an empty row nobody filled in
            const int art = int(z.number("artiart"));
            bool faul = false;
            // Collects the new values of the row, which are written together near the end. Until
            // then the cursor still shows the old values, so later steps must look here first.
            vz::db::RowValues neu;
            // The order is read for both kinds of article. A missing order does not make the row
            // faulty; it leaves tax code and price as they stand.
            auto auftrag = erste(QStringLiteral("SELECT \"ustc_nr\", \"wiesatz\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                 {z.trimmedText("auft_nr")});
            if (!auftrag)
                return auftrag.error();
            if (art != 1) {
                auto arti = erste(QStringLiteral("SELECT * FROM {arti} WHERE \"arti_nr\" = ?"), {artiNr});
                if (!arti)
                    return arti.error();
                if (!*arti) {
                    neu.insert(QStringLiteral("arti_text"), QStringLiteral(" >>>>> Artikel nicht vorhanden <<<<<"));
                    faul = true;
                } else {
                    const vz::db::RowValues &a = **arti;
                    const bool lager = a.value(QStringLiteral("lager")).toBool();
                    neu.insert(QStringLiteral("einheit"), a.value(QStringLiteral("einheit")).toInt());
                    // The kind is rewritten to 3 or 2 according to the article's stock flag, never
                    // to 1, so a repeated check takes the stock branch again. Under the other rule
                    // the kind stays and only its name is set.
                    if (regeln.lagerartAusArtikel) {
                        neu.insert(QStringLiteral("artiart"), lager ? 3 : 2);
                        neu.insert(QStringLiteral("artiartbez"),
                                   lager ? QStringLiteral("LAGER mit Bestand") : QStringLiteral("Lager nur PREISLISTE"));
                    } else
                        neu.insert(QStringLiteral("artiartbez"), QStringLiteral("LAGER"));
                    if (*auftrag) {
                        const vz::db::RowValues &k = **auftrag;
                        neu.insert(QStringLiteral("ustc_nr"), k.value(QStringLiteral("ustc_nr")).toString().trimmed());
                        const int wiesatz = k.value(QStringLiteral("wiesatz")).toInt();
                        const auto preis = [&](const char *feld) { return a.value(QString::fromLatin1(feld)).toDouble(); };
                        // Rate kind 2 takes its own price only when that is not 0, while kind 4
                        // takes evkpreis2 even when it is 0. With evkpreis 10, evkpreisex 0 and
                        // evkpreis2 8, kind 2 gives 10 and kind 4 gives 8.
                        double vk = preis("evkpreis");
                        if (wiesatz == 2 && preis("evkpreisex") != 0)
                            vk = preis("evkpreisex");
                        else if (wiesatz == 4)
                            vk = preis("evkpreis2");
                        neu.insert(QStringLiteral("vk_preis"), vk);
                    }
                    // A storage place already entered is kept. Articles without the stock flag get
                    // none.
                    if (z.trimmedText("lort_nr").isEmpty() && lager) {
                        auto platz = erste(QStringLiteral("SELECT MIN(\"lort_nr\") AS \"lort_nr\" FROM {artibest} "
                                                          "WHERE \"arti_nr\" = ?"),
                                           {artiNr});
                        if (!platz)
                            return platz.error();
                        // MIN over no rows still returns one row, holding null. The test for a
                        // missing place therefore has to look at the text, which is empty then,
                        // and not just at whether a row came back.
                        QString lort = *platz ? (**platz).value(QStringLiteral("lort_nr")).toString().trimmed() : QString();
                        if (lort.isEmpty()) {
                            // The article lies nowhere yet, so the lowest place of the whole place
                            // table is taken. If that table is empty too, lort stays empty and is
                            // written that way, without making the row faulty.
                            auto ersterPlatz = erste(QStringLiteral("SELECT MIN(\"lort_nr\") AS \"lort_nr\" FROM {lort}"), {});
                            if (!ersterPlatz)
                                return ersterPlatz.error();
                            if (*ersterPlatz)
                                lort = (**ersterPlatz).value(QStringLiteral("lort_nr")).toString().trimmed();
                        }
                        neu.insert(QStringLiteral("lort_nr"), lort);
                    }
                }
            } else {
                // A free article has no master row to read from: it takes the tax code of its
                // order, keeps its price and loses any storage place.
                if (*auftrag)
                    neu.insert(QStringLiteral("ustc_nr"), (**auftrag).value(QStringLiteral("ustc_nr")).toString().trimmed());
                neu.insert(QStringLiteral("artiartbez"), QStringLiteral("FREI"));
                neu.insert(QStringLiteral("lort_nr"), QString());
                // The marker stands because unit 0 also skips the name lookup below. Once a unit
                // is entered and found, its name replaces the marker.
                if (z.number("einheit") == 0) {
                    neu.insert(QStringLiteral("einheitbez"), QStringLiteral(" >>>>> Artikel Einheit fehlt <<<<<"));
                    faul = true;
                }
            }
            // A unit just taken from the article is not in the cursor yet, so it has to come from
            // the collected values; otherwise the name would be looked up for the old unit.
            const int einheit = neu.contains(QStringLiteral("einheit")) ? neu.value(QStringLiteral("einheit")).toInt()
                                                                        : int(z.number("einheit"));
            if (einheit != 0) {
                auto e = erste(QStringLiteral("SELECT \"bez\" FROM {artieinh} WHERE \"artieinh_nr\" = ?"), {einheit});
                if (!e)
                    return e.error();
                if (*e)
                    neu.insert(QStringLiteral("einheitbez"), (**e).value(QStringLiteral("bez")).toString().trimmed());
            }
            // The row is faulty without a quantity, yet unit, price and place found above are
            // still written.
            if (menge == 0)
                faul = true;
            // Faulty rows are written too, since this puts the markers where the user sees them.
            // It has to happen before the marker test below, which reads the cursor and not the
            // collected values.
            if (!neu.isEmpty())
                if (Status s = z.replace(neu); !s)
                    return s;
            // a marker left by a lookup (article or unit) keeps the row faulty
            if (istMarker(z.text("arti_text")) || istMarker(z.text("einheitbez")))
                faul = true;
            fehler = fehler || faul;
            return {};
        });
        !st)
        return st.error();
    Pruefergebnis e;
    e.ok = !fehler;
    if (fehler && mitMeldung)
        e.meldung = QStringLiteral("Die Angaben zum Material enthalten noch fehlernhafte Datensätze.\r") + kPruefenHinweis;
    return e;
}

} // namespace vz::stap
