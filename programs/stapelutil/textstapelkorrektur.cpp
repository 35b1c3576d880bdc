/*
 * Carries a text batch between its stored rows, the session's five batch cursors and the forms
 * that correct it. textstapelAnzeigen loads `stapko` and `stappo` into the cursors, the person,
 * line, time and key functions change them in place, and textstapelAusCursorn collects them again
 * for the save. The work and vehicle cursors are filtered to the person-day the person cursor
 * stands on, so a pass over the whole batch goes through jedeZeile, and personFiltern has to
 * follow a move of the person row. For the older form, textstapelAelterUmsetzen merges the vehicle
 * lines into the work lines. Database failures come back as Status or Result, input the clerk must
 * correct as a text.
 */
#include "programs/stapelutil/textstapelkorrektur.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/arbeitscursor.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/umgebung/umgebung.h"

#include <QSet>

#include <algorithm>

#include <functional>
#include <numeric>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

QString fehlt()
{
    return QString::fromUtf16(kFehlt);
}

// A key's name: "" for no key, the marker for one not found.
QString nameVon(const QString &nr, const std::function<std::optional<QString>(const QString &)> &quelle)
{
    // A blank key is a legitimate "nothing entered" and gets no marker; only a key that was given
    // and not found does.
    if (nr.trimmed().isEmpty())
        return {};
    // An unset source counts as "not found". Calling an empty std::function would throw, so each
    // lookup in this file tests it first.
    const auto n = quelle ? quelle(nr.trimmed()) : std::nullopt;
    return n ? *n : fehlt();
}

// Looks at the very first character, so the key has to be trimmed before: " F12" would pass for an
// activity. An empty key gives a null QChar and therefore false.
bool istFahrzeugschluessel(const QString &aafu)
{
    const QChar c = aafu.isEmpty() ? QChar() : aafu.at(0).toUpper();
    return c == u'F' || c == u'M';
}

QString fahrzeugname(const QString &aafu, const Terminalquellen &q)
{
    if (aafu.trimmed().isEmpty())
        return {};
    // The kind letter and the number are separate key parts of the vehicle source: "f 012" is
    // looked up as "F" and "012".
    const auto n = q.fahrzeug ? q.fahrzeug(aafu.left(1).toUpper(), aafu.mid(1).trimmed()) : std::nullopt;
    return n ? *n : fehlt();
}

// Every row of a cursor with its filter lifted, in its order; the filter and
// the row it stood on put back.
Status jedeZeile(Cursor &c, const std::function<Status(Cursor &)> &tun)
{
    // Filter and record number are taken before anything moves, because lifting the filter and
    // running through the rows both lose them. A callback must not move or delete rows of this
    // cursor, as the loop's skip goes on from the row it leaves behind.
    const Condition filter = c.filter();
    const qint64 stand = c.recno();
    Status st = c.setFilter({});
    if (st)
        st = c.first();
    // Either a failing callback or a failing skip ends the pass, and `st` keeps that first error.
    for (; st && !c.eof(); st = c.skip())
        if (st = tun(c); !st)
            break;
    // The filter goes back even after a failure, otherwise the form would suddenly show the lines
    // of all person-days. An error while restoring it is reported only if the pass itself went
    // well, so the original cause is not covered up.
    if (Status f = c.setFilter(filter); st && !f)
        st = f;
    // Record number 0 is taken as "stood on no row", so there is nothing to return to. After an
    // error the position is not restored.
    if (st && stand != 0)
        st = c.go(stand);
    return st;
}

// Hands out the named cursor. If it does not exist yet, the batch cursors are created first and
// the name is looked up again, so the functions here need no set-up call before them.
Result<Cursor *> offen(Session &s, QLatin1StringView alias)
{
    if (Cursor *c = s.cursor(QString(alias)))
        return c;
    if (Status st = textstapelcursorAnlegen(s); !st)
        return st.error();
    return s.cursorOrError(QString(alias));
}

// Reads the current row into a Textzeile. `fuma` says that the row comes from kCurTextFuma; only
// then are `aart_nr` and `aart_bez` read. The two times are taken untrimmed, because their
// characters count by position.
Textzeile zeileVon(const Cursor &c, bool fuma)
{
    Textzeile z;
    z.datum = c.date("datum");
    z.saText = c.trimmedText("sa_text");
    z.vonuhr = c.text("vonuhr");
    z.bisuhr = c.text("bisuhr");
    z.dauer = c.number("dauer");
    z.auftNr = c.trimmedText("auft_nr");
    z.auftText = c.trimmedText("auft_text");
    z.aartfumaNr = c.trimmedText("aartfuma_nr");
    z.aartfumaBez = c.trimmedText("aartfuma_bez");
    z.objeNr = c.trimmedText("obje_nr");
    z.objeBez = c.trimmedText("obje_bez");
    z.kostNr = c.trimmedText("kost_nr");
    z.kostBez = c.trimmedText("kost_bez");
    z.persNr = c.trimmedText("pers_nr");
    z.sa = c.trimmedText("sa");
    if (fuma) {
        z.aartNr = c.trimmedText("aart_nr");
        z.aartBez = c.trimmedText("aart_bez");
    }
    return z;
}

// The save receives the marker for "no time" instead of an empty text; any other text passes
// unchanged.
QString uhrzeitText(const QString &t)
{
    return t.isEmpty() ? QString::fromUtf16(kOhneUhrzeit) : t;
}

} // namespace

// ---- showing a stored batch

Result<Textstapelkopf> textstapelAnzeigen(Session &sitzung, qint64 nummer, const Terminalquellen &q, Generation form)
{
    // The older form reads the same stored kinds differently: "3" is the end of a day there and a
    // vehicle line in the later form. This flag decides label, name source and target cursor
    // below.
    const bool aelter = form == Generation::Aelter;
    Textstapelkopf kopf;
    Textstapel s;
    // With number 0 or a number not in `stapko`, `s` and `kopf` stay empty and the cursors are
    // still loaded below. An unknown batch is therefore no error; the caller recognises it by
    // `kopf.nummer` not being set.
    if (nummer > 0) {
        auto k = sitzung.query(
            Query(QStringLiteral("SELECT \"ascstapel\", \"pers\", \"status\" FROM {stapko} WHERE \"stapko_nr\" = ?"),
                  {nummer}));
        if (!k)
            return k.error();
        if (!k->rows.isEmpty()) {
            const QList<QVariant> &z = k->rows.first();
            kopf.nummer = nummer;
            kopf.ascstapel = z.value(0).toString().trimmed();
            kopf.status = z.value(2).toInt();
            // The persons are stored as one text in the head row. Parts of it that could not be
            // read do not stop the display; they travel to the form in `unverstanden` and
            // `meldung`.
            const Personenliste liste = personenlisteLesen(z.value(1).toString());
            kopf.unverstanden = liste.fehler;
            kopf.meldung = personenlistenMeldung(liste);
            for (const Personenlistentag &t : liste.tage) {
                Textperson p;
                p.persNr = t.persNr;
                const auto namen = q.person ? q.person(t.persNr) : std::nullopt;
                p.name = namen ? (namen->first.trimmed() + QStringLiteral(", ") + namen->second.trimmed()).left(50)
                               : QString::fromUtf16(kPersonFehltName);
                p.datum = t.datum;
                p.vonuhr = t.vonuhr;
                p.bisuhr = t.bisuhr;
                // The day figures need a real date and a source. Without either, or if the source
                // has none for the day, the person's hours keep their initial values.
                if (q.dauer.tageszahlen && t.datum.isValid())
                    if (const auto f = q.dauer.tageszahlen(t.persNr, t.datum)) {
                        p.soll = f->soll;
                        p.ist = f->anwesend;
                        p.fehl = f->fehl;
                        p.saldo = f->saldo;
                        p.uk = f->sondertagmarke();
                    }
                s.personen.append(p);
            }
            auto zeilen = sitzung.query(Query(
                QStringLiteral("SELECT \"sa\", \"datum\", \"vonuhr\", \"bisuhr\", \"dauer\", \"auft_nr\", \"aafu_nr\", "
                               "\"pers_nr\", \"kost_nr\", \"obje_nr\", \"karb_nr\", \"arti_nr\", \"menge\" "
                               "FROM {stappo} WHERE \"stapko_nr\" = ? ORDER BY \"stappo_nr\""),
                {nummer}));
            if (!zeilen)
                return zeilen.error();
            // Collects kind and key of every stored line, including those the chosen form gives no
            // row, so that stapelgeneration judges the batch as it is stored and not as it is
            // shown.
            QList<Stappoart> arten;
            for (const QList<QVariant> &r : zeilen->rows) {
                const QString sa = r.value(0).toString().trimmed();
                const QDate datum = r.value(1).toDate();
                const QString auftNr = r.value(5).toString().trimmed();
                const QString aafu = r.value(6).toString().trimmed();
                arten.append({sa, aafu});
                QString auftText;
                // An order that was entered but is not found shows the marker; a line without an
                // order keeps an empty text.
                if (!auftNr.isEmpty()) {
                    const auto a = q.auftrag ? q.auftrag(auftNr) : std::nullopt;
                    auftText = a ? a->text : fehlt();
                }
                // the older form: kind "3" is the day's end, a kind "9" line has no row
                if (sa == u"1" || sa == u"2" || (sa == u"9" && !aelter) || sa == u"3") {
                    Textzeile z;
                    z.sa = sa;
                    // For kind "3" the form decides: the older one shows "Ende", the later one
                    // "Fzg. Buch." and puts the line into the vehicle list. Kind "9" gets here
                    // only in the later form, so "Ende" fits it without a further test.
                    z.saText = sa == u"1"                ? QStringLiteral("Beginn")
                               : sa == u"2"              ? QStringLiteral("Buchung")
                               : sa == u"9" || aelter ? QStringLiteral("Ende")
                                                         : QStringLiteral("Fzg. Buch.");
                    z.datum = datum;
                    z.vonuhr = r.value(2).toString();
                    z.bisuhr = r.value(3).toString();
                    z.dauer = r.value(4).toDouble();
                    z.auftNr = auftNr;
                    z.auftText = auftText;
                    z.aartfumaNr = aafu;
                    // A key such as "F012" can also stand on a work line, so the key's first
                    // letter is tested besides the kind. Other keys are activities and are looked
                    // up by their first 10 characters.
                    z.aartfumaBez = (sa == u"3" && !aelter) || istFahrzeugschluessel(aafu)
                                        ? fahrzeugname(aafu, q)
                                        : nameVon(aafu.left(10), q.taetigkeit);
                    z.persNr = r.value(7).toString().trimmed();
                    z.kostNr = r.value(8).toString().trimmed();
                    z.kostBez = nameVon(z.kostNr, q.kostenstelle);
                    z.objeNr = r.value(9).toString().trimmed();
                    z.objeBez = nameVon(z.objeNr, q.objekt);
                    (sa == u"3" && !aelter ? s.fuma : s.stapel).append(z);
                } else if (sa == u"4") {
                    Textleistung l;
                    l.auftNr = auftNr;
                    l.auftText = auftText;
                    l.datum = datum;
                    l.aartNr = aafu;
                    l.karbNr = r.value(10).toString().trimmed();
                    l.karbText = nameVon(l.karbNr, q.leistung);
                    s.leistungen.append(l);
                } else if (sa == u"6") {
                    Textartikel a;
                    a.auftNr = auftNr;
                    a.auftText = auftText;
                    a.datum = datum;
                    a.aartNr = aafu;
                    a.artiNr = r.value(11).toString().trimmed();
                    a.artiText = nameVon(a.artiNr, q.artikel);
                    a.menge = r.value(12).toDouble();
                    a.kostNr = r.value(8).toString().trimmed();
                    a.objeNr = r.value(9).toString().trimmed();
                    s.artikel.append(a);
                }
            }
            kopf.generation = stapelgeneration(arten);
        }
    }
    // Runs for an empty batch as well, so that no rows of the batch shown before remain in the
    // cursors.
    if (Status st = textstapelInCursor(sitzung, s, true); !st)
        return st.error();
    // Has to come after the loading: the filter is built from the person row the cursor stands on
    // now.
    if (Status st = personFiltern(sitzung); !st)
        return st.error();
    return kopf;
}

// ---- the older form's lines

QList<Textzeile> aeltereLesezeilen(const QList<Textzeile> &stapel, const QList<Textzeile> &fuma,
                                   const Dauerquellen &quellen)
{
    // `z` and `fahrzeug` run in parallel, the flag telling which lines came from the vehicle list.
    // After the conversion a vehicle line has kind "2" like a work line and could not be told
    // apart by its kind.
    QList<Textzeile> z;
    QList<bool> fahrzeug;
    for (Textzeile t : stapel) {
        if (t.sa == u"9") {
            t.sa = QStringLiteral("3");
            t.saText = QStringLiteral("Ende");
            t.aartfumaNr.clear(); // a key would make it a vehicle line of the later form
            t.aartfumaBez.clear();
        }
        z.append(t);
        fahrzeug.append(false);
    }
    for (Textzeile t : fuma) {
        // The vehicle key stays in `aartfumaNr`; only the kind, its label and the separate
        // activity are changed, since the older form has one key per line.
        t.sa = QStringLiteral("2");
        t.saText = QStringLiteral("Buchung");
        t.aartNr.clear();
        t.aartBez.clear();
        z.append(t);
        fahrzeug.append(true);
    }
    // Sorts indices instead of the lines, so that `fahrzeug` keeps matching `z` without being
    // moved along.
    QList<qsizetype> ordnung(z.size());
    std::iota(ordnung.begin(), ordnung.end(), 0);
    const auto schluessel = [&z](qsizetype i) {
        const Textzeile &t = z[i];
        // Person padded to 10, then date, kind and start, which compare correctly as plain text.
        // Because the kind precedes the time, a day reads start "1", bookings "2" by time, end
        // "3". Person 12 on 5 March 2024 at 07:00 gives "12", eight blanks, "20240305", "2" and
        // "07:00".
        return t.persNr.leftJustified(10, u' ') + t.datum.toString(QStringLiteral("yyyyMMdd")) + t.sa + t.vonuhr;
    };
    // With equal keys the stable sort keeps the order of `z`, so a work line stands before a
    // vehicle line of the same start.
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](qsizetype a, qsizetype b) { return schluessel(a) < schluessel(b); });
    QList<Textzeile> aus;
    for (qsizetype k = 0; k < ordnung.size(); ++k) {
        Textzeile t = z[ordnung[k]];
        if (fahrzeug[ordnung[k]]) {
            // The vehicle line's own end is dropped and derived anew from the lines that follow.
            // If none of the same person-day starts at another time, the end stays empty and the
            // duration 0.
            t.bisuhr.clear();
            t.dauer = 0;
            for (qsizetype j = k + 1; j < ordnung.size(); ++j) {
                const Textzeile &n = z[ordnung[j]];
                if (n.persNr != t.persNr || n.datum != t.datum)
                    break;
                // Lines with the same start are passed over, since they run side by side and would
                // give a length of zero. With a vehicle at 07:00 and work lines at 07:00 and
                // 09:30, the vehicle line ends at 09:30; if only the day's end follows, its start
                // text is used.
                if (n.vonuhr != t.vonuhr) {
                    t.bisuhr = n.vonuhr;
                    t.dauer = textzeileDauer(t, quellen);
                    break;
                }
            }
        }
        aus.append(t);
    }
    return aus;
}

// Rewrites the cursors for the older form: both line lists are read whole, removed and put back as
// one list in the work cursor. A second call finds neither kind "9" nor vehicle lines and changes
// nothing.
Status textstapelAelterUmsetzen(Session &sitzung, const Dauerquellen &quellen)
{
    auto stapel = offen(sitzung, kCurTextStapel);
    auto fuma = offen(sitzung, kCurTextFuma);
    if (!stapel || !fuma)
        return !stapel ? stapel.error() : fuma.error();
    QList<Textzeile> zeilen, fahrzeuge;
    QList<qint64> stapelSaetze, fumaSaetze;
    bool umsetzen = false;
    Status st = jedeZeile(**stapel, [&](Cursor &c) {
        zeilen.append(zeileVon(c, false));
        stapelSaetze.append(c.recno());
        // A kind "9" line is one sign that the rows are still in the later form; vehicle lines,
        // tested below, are the other.
        umsetzen = umsetzen || zeilen.last().sa == u"9";
        return Status();
    });
    if (st)
        st = jedeZeile(**fuma, [&](Cursor &c) {
            fahrzeuge.append(zeileVon(c, true));
            fumaSaetze.append(c.recno());
            return Status();
        });
    if (!st)
        return st;
    // Leaving here keeps rows that are already converted untouched, together with their order and
    // record numbers.
    if (!umsetzen && fahrzeuge.isEmpty())
        return {};
    // The work cursor's person-day filter is lifted while its rows are exchanged, because the
    // lists cover all persons and not just the one on show.
    const Condition filter = (*stapel)->filter();
    if (st = (*stapel)->setFilter({}); !st)
        return st;
    if (!stapelSaetze.isEmpty())
        st = (*stapel)->removeRecords(stapelSaetze);
    if (st && !fumaSaetze.isEmpty())
        st = (*fuma)->removeRecords(fumaSaetze);
    Textstapel neu;
    neu.stapel = aeltereLesezeilen(zeilen, fahrzeuge, quellen);
    // The rows were removed by record number above, so this call passes false where a complete
    // load passes true: `neu` holds work lines only, and persons, services and material must
    // survive.
    if (st)
        st = textstapelInCursor(sitzung, neu, false);
    // The filter is put back after a failure too; the earlier error takes precedence over one from
    // this step.
    if (Status f = (*stapel)->setFilter(filter); st && !f)
        st = f;
    return st;
}

Status textstapelcursorLeeren(Session &sitzung)
{
    // Loading an empty batch is what empties the cursors. With no person row left, personFiltern
    // then sets the filter that matches no line.
    if (Status st = textstapelInCursor(sitzung, {}, true); !st)
        return st;
    return personFiltern(sitzung);
}

// Adds up the change serials of the five cursors, so that two readings can be compared to see
// whether something was changed in between. A cursor that does not exist yet counts 0 and is not
// created just for the question.
quint64 textstapelcursorStand(Session &sitzung)
{
    quint64 stand = 0;
    for (QLatin1StringView a : {kCurPersonen, kCurTextStapel, kCurTextFuma, kCurLV, kCurArtikel})
        if (const Cursor *c = sitzung.cursor(QString(a)))
            stand += c->changeSerial();
    return stand;
}

// Limits the work and vehicle lines to the person-day of the current person row and puts each
// cursor on its first visible line. Services and material belong to no person and stay unfiltered.
Status personFiltern(Session &sitzung)
{
    auto pers = offen(sitzung, kCurPersonen);
    if (!pers)
        return pers.error();
    Cursor &p = **pers;
    // Without a person row the condition asks for kind "#", which none of the line kinds handled
    // here equals, so both lists appear empty instead of showing everyone's lines.
    const Condition tag = p.onRow() ? Condition::eq(QStringLiteral("pers_nr"), p.value(QStringLiteral("pers_nr")))
                                          && Condition::eq(QStringLiteral("datum"), p.value(QStringLiteral("datum")))
                                    : Condition::eq(QStringLiteral("sa"), QStringLiteral("#"));
    for (QLatin1StringView a : {kCurTextStapel, kCurTextFuma}) {
        auto c = offen(sitzung, a);
        if (!c)
            return c.error();
        if (Status st = (*c)->setFilter(tag); !st)
            return st;
        if (Status st = (*c)->first(); !st)
            return st;
    }
    return {};
}

// ---- the rows for the save

Result<Textstapelsicherung> textstapelAusCursorn(Session &sitzung)
{
    Textstapelsicherung x;
    auto pers = offen(sitzung, kCurPersonen);
    auto stapel = offen(sitzung, kCurTextStapel);
    auto fuma = offen(sitzung, kCurTextFuma);
    auto lv = offen(sitzung, kCurLV);
    auto arti = offen(sitzung, kCurArtikel);
    // All five cursors have to be there before the first row is read, so a missing one is reported
    // rather than saved as an empty list.
    for (const auto *r : {&pers, &stapel, &fuma, &lv, &arti})
        if (!*r)
            return r->error();
    // Each cursor is read with its filter lifted. Reading the filtered view would hand over just
    // the person-day on show and lose the lines of all others. After the first failure the
    // remaining passes are skipped and the partial result is discarded.
    Status st = jedeZeile(**pers, [&x](Cursor &c) {
        x.personen.append({c.trimmedText("pers_nr"), c.date("datum"), uhrzeitText(c.text("vonuhr")),
                           uhrzeitText(c.text("bisuhr"))});
        return Status();
    });
    if (st)
        st = jedeZeile(**stapel, [&x](Cursor &c) {
            x.stapel.append(zeileVon(c, false));
            return Status();
        });
    if (st)
        st = jedeZeile(**fuma, [&x](Cursor &c) {
            x.fuma.append(zeileVon(c, true));
            return Status();
        });
    if (st)
        st = jedeZeile(**lv, [&x](Cursor &c) {
            x.leistungen.append({c.trimmedText("auft_nr"), c.trimmedText("auft_text"), c.date("datum"),
                                 c.trimmedText("aart_nr"), c.trimmedText("karb_nr"), c.trimmedText("karb_text")});
            return Status();
        });
    if (st)
        st = jedeZeile(**arti, [&x](Cursor &c) {
            Textartikel a;
            a.auftNr = c.trimmedText("auft_nr");
            a.auftText = c.trimmedText("auft_text");
            a.datum = c.date("datum");
            a.aartNr = c.trimmedText("aart_nr");
            a.artiNr = c.trimmedText("arti_nr");
            a.artiText = c.trimmedText("arti_text");
            a.menge = c.number("menge");
            a.kostNr = c.trimmedText("kost_nr");
            a.objeNr = c.trimmedText("obje_nr");
            x.artikel.append(a);
            return Status();
        });
    if (!st)
        return st.error();
    return x;
}

// ---- persons

Result<int> textpersonenHinzufuegen(Session &sitzung, const QStringList &nummern, const Terminalquellen &q,
                                    const QDate &ohneTag)
{
    auto pers = offen(sitzung, kCurPersonen);
    if (!pers)
        return pers.error();
    Cursor &p = **pers;
    // The new persons get the same days as those already listed: the different dates are collected
    // in list order and each new person receives a row for each of them. Two new persons with
    // three dates listed make six rows.
    QList<QDate> tage;
    QSet<QString> vorhanden;
    Status st = jedeZeile(p, [&](Cursor &c) {
        vorhanden.insert(c.trimmedText("pers_nr"));
        const QDate d = c.date("datum");
        if (!tage.contains(d))
            tage.append(d);
        return Status();
    });
    if (!st)
        return st.error();
    // An empty list offers no dates to take over, so the caller's day is used.
    if (tage.isEmpty())
        tage.append(ohneTag);
    int neu = 0;
    for (const QString &roh : nummern) {
        const QString nr = roh.trimmed();
        // A person who is listed on any day is passed over altogether. Inserting each accepted
        // number into the set also absorbs a number given twice in `nummern`.
        if (nr.isEmpty() || vorhanden.contains(nr))
            continue;
        vorhanden.insert(nr);
        const auto namen = q.person ? q.person(nr) : std::nullopt;
        const QString name =
            namen ? (namen->first.trimmed() + QStringLiteral(", ") + namen->second.trimmed()).left(50) : fehlt();
        for (const QDate &d : std::as_const(tage)) {
            Tageszahlen t;
            // The day figures start at their defaults and are replaced only for a valid date for
            // which the source has an answer.
            if (q.dauer.tageszahlen && d.isValid())
                if (const auto f = q.dauer.tageszahlen(nr, d))
                    t = *f;
            if (st = p.append({{QStringLiteral("pers_nr"), nr},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("datum"), d},
                               {QStringLiteral("uk"), t.sondertagmarke()},
                               {QStringLiteral("vonuhr"), QString::fromUtf16(kOhneUhrzeit)},
                               {QStringLiteral("bisuhr"), QString::fromUtf16(kOhneUhrzeit)},
                               {QStringLiteral("soll"), t.soll},
                               {QStringLiteral("ist"), t.anwesend},
                               {QStringLiteral("fehl"), t.fehl},
                               {QStringLiteral("saldo"), t.saldo}});
                !st)
                return st.error();
            // Counts rows, not persons, and that is what the function returns.
            ++neu;
        }
    }
    return neu;
}

// Removes the current person-day with its work and vehicle lines, and the date's material if no
// other person-day needs it. The service lines stay. Without a current row the result comes back
// with `entfernt` false and all counts as initialised.
Result<Personentfernung> textpersonEntfernen(Session &sitzung)
{
    Personentfernung erg;
    auto pers = offen(sitzung, kCurPersonen);
    if (!pers)
        return pers.error();
    Cursor &p = **pers;
    if (!p.onRow())
        return erg;
    // Person, date and record number are kept in variables because the passes below move the
    // cursor and the row itself is deleted at the end.
    const QString nr = p.trimmedText("pers_nr");
    const QDate datum = p.date("datum");
    const qint64 satz = p.recno();
    // another person-day of the date keeps the date's material lines
    bool andererTag = false;
    Status st = jedeZeile(p, [&](Cursor &c) {
        if (c.recno() != satz && c.date("datum") == datum)
            andererTag = true;
        return Status();
    });
    if (!st)
        return st.error();
    // Removes the rows of one cursor that `passt` accepts and returns their number. They are first
    // collected by record number and deleted after the pass, since a deletion inside it would pull
    // the row from under jedeZeile's skip.
    const auto entfernen = [&](QLatin1StringView alias, const std::function<bool(Cursor &)> &passt) -> Result<int> {
        auto c = offen(sitzung, alias);
        if (!c)
            return c.error();
        QList<qint64> weg;
        if (Status s = jedeZeile(**c,
                                 [&](Cursor &z) {
                                     if (passt(z))
                                         weg.append(z.recno());
                                     return Status();
                                 });
            !s)
            return s.error();
        if (!weg.isEmpty())
            if (Status s = (*c)->removeRecords(weg); !s)
                return s.error();
        return int(weg.size());
    };
    const auto tagDerPerson = [&](Cursor &z) { return z.trimmedText("pers_nr") == nr && z.date("datum") == datum; };
    auto zeilen = entfernen(kCurTextStapel, tagDerPerson);
    if (!zeilen)
        return zeilen.error();
    auto fahrzeuge = entfernen(kCurTextFuma, tagDerPerson);
    if (!fahrzeuge)
        return fahrzeuge.error();
    erg.zeilen = *zeilen;
    erg.fahrzeuge = *fahrzeuge;
    // Material lines are matched by their date alone. With two persons listed on 5 March, removing
    // the first keeps the material of that day; removing the second takes it along.
    if (!andererTag) {
        auto material = entfernen(kCurArtikel, [&](Cursor &z) { return z.date("datum") == datum; });
        if (!material)
            return material.error();
        erg.material = *material;
    }
    // The person row goes last, after its lines. The explicit go makes sure that the intended row
    // is deleted whatever the passes did to the position.
    if (st = p.go(satz); st)
        st = p.remove();
    if (st)
        st = p.first();
    if (!st)
        return st.error();
    erg.entfernt = true;
    // The person cursor stands on another row now, or on none, so the line filters still name the
    // removed person-day until this call.
    if (Status f = personFiltern(sitzung); !f)
        return f.error();
    return erg;
}

// ---- lines

Result<bool> arbeitszeileHinzufuegen(Session &sitzung, const QDate &heute)
{
    auto pers = offen(sitzung, kCurPersonen);
    auto stapel = offen(sitzung, kCurTextStapel);
    if (!pers || !stapel)
        return !pers ? pers.error() : stapel.error();
    Cursor &p = **pers;
    Cursor &z = **stapel;
    if (!p.onRow())
        return false;
    QDate datum;
    if (z.onRow()) {
        datum = z.date("datum");
    } else {
        // Lines of other persons are hidden by the filter, so a pass without it is needed to tell
        // a batch with no lines at all from a person-day that has none.
        bool jeZeile = false;
        if (Status st = jedeZeile(z, [&jeZeile](Cursor &) {
                jeZeile = true;
                return Status();
            });
            !st)
            return st.error();
        // This proposal, or the current line's date, matters only if the person row has no valid
        // date; otherwise the next step replaces it. Person row of 5 March and `heute` 6 March:
        // the new line gets 5 March.
        datum = jeZeile ? p.date("datum") : heute;
    }
    // a line of another day would be hidden by the person-day's filter
    if (datum != p.date("datum") && p.date("datum").isValid())
        datum = p.date("datum");
    if (Status st = z.append({{QStringLiteral("datum"), datum},
                              {QStringLiteral("pers_nr"), p.trimmedText("pers_nr")},
                              {QStringLiteral("sa"), QStringLiteral("2")},
                              {QStringLiteral("sa_text"), QStringLiteral("Buchung")}});
        !st)
        return st.error();
    return true;
}

// Removes the line the cursor stands on and goes to the first visible one. False means that there
// was no current line, which is not an error.
Result<bool> textzeileEntfernen(Session &sitzung, QLatin1StringView alias)
{
    auto c = offen(sitzung, alias);
    if (!c)
        return c.error();
    if (!(*c)->onRow())
        return false;
    if (Status st = (*c)->remove(); !st)
        return st.error();
    if (Status st = (*c)->first(); !st)
        return st.error();
    return true;
}

// ---- times

namespace {

// Text that is not a whole number counts as 0, so a blank hour or minute passes the range checks
// as 0.
int zahlVon(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The person-day's hours from the durations of its curStapel lines.
Status stundenDesTages(Session &sitzung, const QString &nr, const QDate &datum)
{
    auto stapel = offen(sitzung, kCurTextStapel);
    auto pers = offen(sitzung, kCurPersonen);
    if (!stapel || !pers)
        return !stapel ? stapel.error() : pers.error();
    // Only work lines are collected, compared by person and date rather than through the current
    // filter, so the result does not depend on which person-day is on show. Vehicle lines add
    // nothing to the hours.
    QList<Textzeile> zeilen;
    if (Status st = jedeZeile(**stapel,
                              [&](Cursor &c) {
                                  if (c.trimmedText("pers_nr") == nr && c.date("datum") == datum)
                                      zeilen.append(zeileVon(c, false));
                                  return Status();
                              });
        !st)
        return st;
    return jedeZeile(**pers, [&](Cursor &c) -> Status {
        if (c.trimmedText("pers_nr") != nr || c.date("datum") != datum)
            return {};
        // Target hours come from the row itself; istzeitermitteln sets the other three figures
        // from them and the lines. jedeZeile returns the person cursor to its row afterwards, so
        // the form's selection does not jump.
        Textperson p;
        p.persNr = nr;
        p.datum = datum;
        p.soll = c.number("soll");
        istzeitermitteln(p, zeilen);
        return c.replace({{QStringLiteral("ist"), p.ist},
                          {QStringLiteral("fehl"), p.fehl},
                          {QStringLiteral("saldo"), p.saldo}});
    });
}

} // namespace

// Stores a typed start or end time in the current row and brings the figures that depend on it up
// to date. A non-empty text is the message for a refused entry, in which case nothing was written;
// an empty one means accepted or nothing to do.
Result<QString> textzeitSetzen(Session &sitzung, QLatin1StringView alias, bool bis, const QString &eingabe,
                               const Dauerquellen &quellen)
{
    auto zeilen = offen(sitzung, alias);
    if (!zeilen)
        return zeilen.error();
    Cursor &z = **zeilen;
    if (!z.onRow())
        return QString();
    const QString feld = bis ? QStringLiteral("bisuhr") : QStringLiteral("vonuhr");
    const QString sa = z.trimmedText("sa");
    // The kind decides this only for the work cursor. The early branch spares start and end lines
    // the clock check as well as the recalculation.
    const bool rahmen = alias == kCurTextStapel && (sa == u"1" || sa == u"9");
    QString zeit = eingabe.left(5);
    if (rahmen) {
        // start and end lines keep any text in their start; their end takes none
        if (bis)
            return QString();
        if (Status st = z.replace(feld, zeit); !st)
            return st.error();
        return QString();
    }
    // Four characters without a colon are read as hour and minute: "0730" becomes "07:30". Four
    // blanks become a lone colon between blanks, which the next test treats as no time.
    if (zeit.size() == 4 && !zeit.contains(u':'))
        zeit.insert(2, u':');
    // An empty time may be stored, to clear a cell, and must not be filled with zeros, as it would
    // then turn into midnight.
    if (zeit.trimmed() != u":" && !zeit.trimmed().isEmpty()) {
        // Blanks count as zeros: " 7:30" becomes "07:30" and "07:3" becomes "07:30". The hour is
        // checked before the minute, so "2460" is answered with the hour's message.
        zeit = zeit.leftJustified(5, u' ').replace(u' ', u'0');
        const int stunde = zahlVon(zeit.left(2));
        if (stunde < 0 || stunde > 23)
            return QString::fromUtf16(kStundeUngueltig);
        const int minute = zahlVon(zeit.right(2));
        if (minute < 0 || minute > 59)
            return QString::fromUtf16(kMinuteUngueltig);
    }
    if (Status st = z.replace(feld, zeit); !st)
        return st.error();
    // a person-day's first and last clock time: stored as typed, nothing recomputed
    if (alias == kCurPersonen)
        return QString();
    // A duration needs both ends. While one is missing, `dauer` and the person's hours are left as
    // they are.
    const QString andere = z.text(bis ? "vonuhr" : "bisuhr");
    if (mtZeitEmpty(zeit) || mtZeitEmpty(andere))
        return QString();
    // Read after the replace above, so `t` already carries the new time together with the line's
    // other values.
    Textzeile t = zeileVon(z, alias == kCurTextFuma);
    if (Status st = z.replace(QStringLiteral("dauer"), textzeileDauer(t, quellen)); !st)
        return st.error();
    // The new duration has to be in the cursor by now, because stundenDesTages reads the lines
    // again from there.
    if (alias == kCurTextStapel)
        if (Status st = stundenDesTages(sitzung, t.persNr, t.datum); !st)
            return st.error();
    return QString();
}

// ---- key cells

namespace {

struct Nachschlagort {
    QString tabelle;
    QStringList schluessel; // key fields (a vehicle: kind and number)
    QString name;           // name expression of the found row's fields
};

// The line field that holds a key. Activity and vehicle share `aartfuma_nr`, so one cell takes
// either and taetigkeitOderFahrzeug tells them apart.
QString feldVon(Stammschluessel s, QLatin1StringView alias)
{
    switch (s) {
    case Stammschluessel::Auftrag:
        return QStringLiteral("auft_nr");
    case Stammschluessel::Taetigkeit:
    case Stammschluessel::Fahrzeug:
        return QStringLiteral("aartfuma_nr");
    case Stammschluessel::Objekt:
        return QStringLiteral("obje_nr");
    case Stammschluessel::Kostenstelle:
        return QStringLiteral("kost_nr");
    case Stammschluessel::Artikel:
        return QStringLiteral("arti_nr");
    default:
        return alias == kCurArtikel ? QStringLiteral("arti_nr") : QString();
    }
}

// Counterpart of feldVon for the name beside the key. Both are written together after a hit, so a
// new kind of key has to be added to both switches and to the two in suchen.
QString namensfeldVon(Stammschluessel s)
{
    switch (s) {
    case Stammschluessel::Auftrag:
        return QStringLiteral("auft_text");
    case Stammschluessel::Taetigkeit:
    case Stammschluessel::Fahrzeug:
        return QStringLiteral("aartfuma_bez");
    case Stammschluessel::Objekt:
        return QStringLiteral("obje_bez");
    case Stammschluessel::Kostenstelle:
        return QStringLiteral("kost_bez");
    case Stammschluessel::Artikel:
        return QStringLiteral("arti_text");
    default:
        return {};
    }
}

// What a hit puts into the line: the key in the form to store, its name and, for an order alone,
// the cost centre and object it brings along.
struct Treffer {
    QString schluessel;
    QString name;
    QString kostNr, objeNr; // an order's
};

// The master row of a key, sought whole (trailing blanks do not count).
Result<std::optional<Treffer>> suchen(Session &s, Stammschluessel art, const QString &wert)
{
    const QString w = wert.trimmed();
    if (w.isEmpty())
        return std::optional<Treffer>();
    QString sql;
    QVariantList werte{w};
    switch (art) {
    case Stammschluessel::Auftrag:
        sql = QStringLiteral("SELECT \"auft_text\", \"kost_nr\", \"obje_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?");
        break;
    case Stammschluessel::Taetigkeit:
        sql = QStringLiteral("SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ?");
        break;
    case Stammschluessel::Objekt:
        sql = QStringLiteral("SELECT \"bez\" FROM {obje} WHERE \"obje_nr\" = ?");
        break;
    case Stammschluessel::Kostenstelle:
        sql = QStringLiteral("SELECT \"bez\" FROM {kost} WHERE \"kost_nr\" = ?");
        break;
    case Stammschluessel::Artikel:
        sql = QStringLiteral("SELECT \"bez\" FROM {arti} WHERE \"arti_nr\" = ?");
        break;
    case Stammschluessel::Fahrzeug:
        sql = QStringLiteral("SELECT \"bez1\", \"bez2\" FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?");
        // The vehicle table has a key of two fields, so the single value is replaced by two in the
        // order of the question marks: "f 012" gives "F" and "012".
        werte = {w.left(1).toUpper(), w.mid(1).trimmed()};
        break;
    default:
        return std::optional<Treffer>();
    }
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Treffer>();
    const QList<QVariant> &z = r->rows.first();
    Treffer t;
    // The key returned for a vehicle is put together again from both parts, which evens out case
    // and blanks: "f 012" is stored in the line as "F012".
    t.schluessel = art == Stammschluessel::Fahrzeug ? w.left(1).toUpper() + w.mid(1).trimmed() : w;
    switch (art) {
    case Stammschluessel::Auftrag:
        // Order and article texts pass through glMemofilter and are cut to 100 characters, the
        // width that the print cursor gives the order text.
        t.name = glMemofilter(z.value(0).toString().trimmed()).left(100);
        t.kostNr = z.value(1).toString().trimmed();
        t.objeNr = z.value(2).toString().trimmed();
        break;
    case Stammschluessel::Fahrzeug:
        t.name = z.value(0).toString().trimmed() + u' ' + z.value(1).toString().trimmed();
        break;
    case Stammschluessel::Artikel:
        t.name = glMemofilter(z.value(0).toString()).left(100);
        break;
    default:
        t.name = z.value(0).toString().trimmed();
        break;
    }
    return std::optional<Treffer>(t);
}

} // namespace

Result<Textnachschlag> textzeileNachschlagen(Session &sitzung, QLatin1StringView alias, Stammschluessel art,
                                             Nachschlagmodus modus, const QString &wertRoh, const QString &eingang,
                                             const Stammauswahl &auswahl)
{
    auto zeilen = offen(sitzung, alias);
    if (!zeilen)
        return zeilen.error();
    Cursor &z = **zeilen;
    Textnachschlag erg;
    QString wert = wertRoh.trimmed();
    // Result values for the case that nothing is done: the trimmed input and the unchanged entry
    // value, with `gefunden` still unset.
    erg.wert = wert;
    erg.eingang = eingang;
    if (!z.onRow())
        return erg;
    // 1. Enter on a key that was not changed: nothing
    if (modus == Nachschlagmodus::Eingabe && !wert.isEmpty() && wert == eingang.trimmed()) {
        erg.gefunden = true;
        return erg;
    }
    // 2. order numbers with leading zeros
    if (art == Stammschluessel::Auftrag && ProjektUmgebung().text(QStringLiteral("AuftragsnummerMitVornullen")).trimmed() == u"1") {
        const int rauten = int(ProjektUmgebung().number(QStringLiteral("nRauten")));
        bool ok = false;
        // Only a positive number shorter than the set length is padded: with `nRauten` 8, "123"
        // becomes "00000123", while "A12" and "0" stay as typed. This has to precede the search,
        // which compares the key whole.
        const double n = wert.toDouble(&ok);
        if (ok && n > 0 && wert.size() < rauten)
            wert = wert.rightJustified(rauten, u'0');
    }
    // 3. the typed key, 4. the selection
    std::optional<Treffer> treffer;
    // Only a typed, non-empty key is sought directly. The other modes, and an empty cell, go
    // straight to the selection.
    if (modus == Nachschlagmodus::Eingabe && !wert.isEmpty()) {
        auto t = suchen(sitzung, art, wert);
        if (!t)
            return t.error();
        treffer = *t;
    }
    if (!treffer && auswahl) {
        // Outside typed input the selection gets a vehicle's search text without its first
        // character, the kind letter: "F012" is handed over as "012".
        const QString such = art == Stammschluessel::Fahrzeug && modus != Nachschlagmodus::Eingabe ? wert.mid(1) : wert;
        const QString gewaehlt = auswahl(art, modus, such).trimmed();
        if (!gewaehlt.isEmpty()) {
            // The chosen key is looked up like a typed one, so name, cost centre and object come
            // from the table and not from the selection. An empty choice leaves `treffer` unset
            // and ends in the branch for no hit.
            auto t = suchen(sitzung, art, gewaehlt);
            if (!t)
                return t.error();
            treffer = *t;
        }
    }
    // the order and article lookups keep their entry value on a miss, the others take the typed value
    const bool eingangImmer = art != Stammschluessel::Auftrag && art != Stammschluessel::Artikel;
    // An unknown key is still written into the line, and `gefunden` stays false. Where the entry
    // value follows the typed one, passing it back makes a second Enter count as unchanged; for
    // orders and articles the same Enter searches again.
    if (!treffer) {
        erg.wert = wert;
        if (eingangImmer)
            erg.eingang = wert;
        if (Status st = z.replace(feldVon(art, alias), wert); !st)
            return st.error();
        return erg;
    }
    // Key, name and an order's extra fields go into the row with one replace, so the line does not
    // show a new key beside an old name in between.
    RowValues neu{{feldVon(art, alias), treffer->schluessel}, {namensfeldVon(art), treffer->name}};
    if (art == Stammschluessel::Auftrag) {
        // An order without a cost centre or object must not blank what the line already has, so
        // only filled values are taken over.
        if (!treffer->kostNr.isEmpty())
            neu.insert(QStringLiteral("kost_nr"), treffer->kostNr);
        if (!treffer->objeNr.isEmpty())
            neu.insert(QStringLiteral("obje_nr"), treffer->objeNr);
    }
    if (Status st = z.replace(neu); !st)
        return st.error();
    erg.gefunden = true;
    erg.wert = treffer->schluessel;
    erg.eingang = treffer->schluessel;
    return erg;
}

// Decides by the first letter, in either case: "m12" is a vehicle, "100" an activity. An empty
// cell counts as an activity.
Stammschluessel taetigkeitOderFahrzeug(const QString &wert)
{
    return istFahrzeugschluessel(wert.trimmed()) ? Stammschluessel::Fahrzeug : Stammschluessel::Taetigkeit;
}

// ---- printing

Result<qint64> textstapelDruckcursor(Session &sitzung, const Terminalquellen &q, bool leistungen)
{
    auto stapel = offen(sitzung, kCurTextStapel);
    auto lv = offen(sitzung, kCurLV);
    if (!stapel || !lv)
        return !stapel ? stapel.error() : lv.error();
    QList<RowValues> zeilen;
    QStringList schluessel;
    if (!leistungen) {
        QList<Textzeile> z;
        if (Status st = jedeZeile(**stapel,
                                  [&](Cursor &c) {
                                      z.append(zeileVon(c, false));
                                      return Status();
                                  });
            !st)
            return st.error();
        const auto key = [](const Textzeile &t) {
            // The same order as in aeltereLesezeilen: per person and day the start line, the
            // bookings by time, then the end.
            return t.persNr.leftJustified(10, u' ') + t.datum.toString(QStringLiteral("yyyyMMdd")) + t.sa + t.vonuhr;
        };
        std::stable_sort(z.begin(), z.end(), [&](const Textzeile &a, const Textzeile &b) { return key(a) < key(b); });
        for (const Textzeile &t : std::as_const(z)) {
            // The lines hold only the person's number, so the name is fetched for the print. An
            // unknown person prints an empty name, not the marker.
            const auto namen = q.person ? q.person(t.persNr) : std::nullopt;
            zeilen.append({{QStringLiteral("name"),
                            namen ? (namen->first.trimmed() + QStringLiteral(", ") + namen->second.trimmed()).left(50)
                                  : QString()},
                           {QStringLiteral("pers_nr"), t.persNr},         {QStringLiteral("datum"), t.datum},
                           {QStringLiteral("sa"), t.sa},                  {QStringLiteral("sa_text"), t.saText},
                           {QStringLiteral("vonuhr"), t.vonuhr},          {QStringLiteral("bisuhr"), t.bisuhr},
                           {QStringLiteral("dauer"), t.dauer},            {QStringLiteral("auft_nr"), t.auftNr},
                           {QStringLiteral("auft_text"), t.auftText},     {QStringLiteral("aartfuma_nr"), t.aartfumaNr},
                           {QStringLiteral("aartfuma_bez"), t.aartfumaBez}, {QStringLiteral("obje_nr"), t.objeNr},
                           {QStringLiteral("obje_bez"), t.objeBez},       {QStringLiteral("kost_nr"), t.kostNr},
                           {QStringLiteral("kost_bez"), t.kostBez}});
        }
    } else {
        if (Status st = jedeZeile(**lv,
                                  [&](Cursor &c) {
                                      zeilen.append(c.row());
                                      return Status();
                                  });
            !st)
            return st.error();
        // The stable sort keeps services of the same date in their cursor order.
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const RowValues &a, const RowValues &b) {
            return a.value(QStringLiteral("datum")).toDate() < b.value(QStringLiteral("datum")).toDate();
        });
    }
    // The columns have to match the field names filled in above; a field added to the rows needs
    // its column here too. NAME has the 50 characters to which the name is cut.
    static const char *const felderStapel =
        "NAME C (50),PERS_NR C (10),DATUM D,SA C (1),SA_TEXT C (15),VONUHR C (5),BISUHR C (5),DAUER B (2),"
        "AUFT_NR C (20),AUFT_TEXT C (100),AARTFUMA_NR C (21),AARTFUMA_BEZ C (100),OBJE_NR C (20),OBJE_BEZ C (100),"
        "KOST_NR C (20),KOST_BEZ C (100)";
    static const char *const felderLV =
        "AUFT_NR C (20),AUFT_TEXT C (100),DATUM D,AART_NR C (10),KARB_NR C (10),KARB_TEXT C (100)";
    // One cursor name serves both lists, so it is set up with the column list of the print asked
    // for before rows are added.
    if (Status st = cursorformenAnlegen(sitzung, {{kCurDrucken, leistungen ? felderLV : felderStapel, {}, ""}}); !st)
        return st.error();
    auto druck = sitzung.cursorOrError(QString(kCurDrucken));
    if (!druck)
        return druck.error();
    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();
    // The rows are buffered and written together inside the transaction level, not one by one.
    Status st = (*druck)->setBuffering(vz::db::Buffering::Table);
    for (const RowValues &r : std::as_const(zeilen))
        if (st)
            st = (*druck)->append(r);
    // Called after a failed append as well: it receives the status so far and returns the one that
    // counts from here on.
    st = gepufferteCursorSchreiben(ebene, {*druck}, st);
    // Puts the cursor on the first row, as the appends have moved it.
    if (st)
        st = (*druck)->first();
    if (!st)
        return st.error();
    return qint64(zeilen.size());
}

} // namespace vz::stap
