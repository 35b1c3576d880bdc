/*
 * Imports the semicolon-separated file of an outside clock into stamps and day plans. The file is
 * read whole, then a session of its own becomes the current one and the tables are opened; a
 * failure up to there ends the import. After that each line is parsed, matched to a person by its
 * badge key and written in its own transaction, so a bad line is noted and the next one goes on.
 * The helpers signal data errors by throwing Abbruch, mostly through `pruefen`, and the loop turns
 * them into entries of the result. A repeated import overwrites its own stamps instead of adding
 * more.
 */
#include "programs/personaltag/aussenuhr.h"

#include "programs/personaltag/abbruch_p.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/localpath.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glfenster.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/bhaida.h"
#include "programs/mtutil/mtaussentabellen.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::Session;
using vz::pt::intern::Abbruch;
using vz::pt::intern::pruefen;

namespace vz::pt {

namespace {

// Marks the stamps this import wrote. stempeln finds them by this value on a later run, so
// changing it would leave the earlier ones looking like stamps of another origin.
const QString kAida = QStringLiteral("AIDA");

// The columns of the working cursor `zepers`, the widths a line's fields must
// keep (field number, name, width).
struct Spalte {
    int feld;
    const char *name;
    int breite;
};
// The order must match the pointer array in aussenuhrZeileLesen, which walks both with one index.
// The widths repeat those of the `zepers` columns created in tabellenOeffnen. Field 1, the date,
// is parsed separately and so is not listed.
constexpr Spalte kSpalten[] = {{2, "pzekey", 13}, {3, "sollzeit", 5}, {4, "gewertet", 5}, {5, "summe", 10},
                               {6, "datum2", 10}, {7, "kommen", 5},  {8, "gehen", 5},     {9, "abwgrund", 10}};

// An empty time is valid and means that the line brings no such stamp. Hours need two digits:
// "07:30" passes, "7:30" does not.
bool uhrzeitGueltig(const QString &t)
{
    static const QRegularExpression muster(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return t.isEmpty() || muster.match(t).hasMatch();
}

QString breit(const QString &t, int n)
{
    return t.leftJustified(n, u' ', true);
}

// The import's own tables.
void tabellenOeffnen(Session &s)
{
    using vz::db::Buffering;
    using vz::db::CursorOptions;
    // Table buffering holds changes back until a tableUpdate, which lets the import drop the rows
    // of a failed line with abandonChanges.
    for (const char *t : {"zeitstem", "zpla", "zeitwert", "pers", "info"})
        pruefen(s.use(QString::fromLatin1(t), {}, CursorOptions::buffered(Buffering::Table)));
    pruefen(s.use(QStringLiteral("pers"), QStringLiteral("mtPers"), CursorOptions::ordered(QStringLiteral("pers_1"))));
    pruefen(s.cursor(QStringLiteral("zeitstem"))->setOrder(QStringLiteral("zeitstem_1")));
    // The seek in abwesenheit needs this order, as its key is made of person and date.
    pruefen(s.cursor(QStringLiteral("zpla"))->setOrder(QStringLiteral("zpla_1")));
    pruefen(s.createCursor(QStringLiteral("zepers"),
                           QStringLiteral("PZEKEY C (13),PERS_NR C (10),NAME C (50),DATUM D,SOLLZEIT C (5),"
                                          "GEWERTET C (5),SUMME C (10),DATUM2 C (10),KOMMEN C (5),GEHEN C (5),"
                                          "ABWGRUND C (10)"),
                           {}));
}

// The person of a badge key: number and name, or nothing.
struct Person {
    QString pers_nr, name;
};
// When several persons carry the same badge key, the one with the lowest record number is taken,
// so repeated imports choose the same person.
std::optional<Person> personZu(Session &s, const QString &pzekey)
{
    Query q(QStringLiteral("SELECT \"pers_nr\", \"name1\", \"name2\" FROM {pers} WHERE "));
    q.condition(Condition::eq(QStringLiteral("pzekey"), pzekey), QStringLiteral("pers"));
    q.append(QStringLiteral(" ORDER BY \"vz_recno\" LIMIT 1"));
    const auto r = pruefen(s.query(q));
    if (r.rows.isEmpty())
        return std::nullopt;
    const auto &z = r.rows.front();
    return Person{z.at(0).toString(), z.at(1).toString().trimmed() + QStringLiteral(", ") + z.at(2).toString().trimmed()};
}

// The Kommen or Gehen time into the first AIDA stamp of the key; a stamp
// appended only when the person has none of that key that day.
void stempeln(Cursor &zs, const QString &pers, const QDate &tag, int taste, const QString &zeit)
{
    // Person, day and key without the terminal: the first search below narrows this to the
    // import's own stamp, while the count takes in stamps of whatever origin.
    const Condition derTaste = Condition::eq(QStringLiteral("pers_nr"), pers)
                               && Condition::eq(QStringLiteral("datum"), tag)
                               && Condition::eq(QStringLiteral("taste"), taste);
    if (pruefen(zs.locate(derTaste && Condition::eq(QStringLiteral("terminal"), kAida)))) {
        // Both times are overwritten. When the file holds several lines with the same key for one
        // person and day, the last one therefore wins.
        pruefen(zs.replace({{QStringLiteral("uhrorg"), zeit}, {QStringLiteral("uhrist"), zeit}}));
        return;
    }
    if (pruefen(zs.count(derTaste)) > 0)
        return; // a stamp of another origin: the hand entry stays
    pruefen(zs.append({{QStringLiteral("pers_nr"), pers},
                       {QStringLiteral("datum"), tag},
                       {QStringLiteral("lfd_nr"), 1},
                       {QStringLiteral("taste"), taste},
                       {QStringLiteral("status"), 0},
                       {QStringLiteral("terminal"), kAida},
                       {QStringLiteral("uhrorg"), zeit},
                       {QStringLiteral("uhrist"), zeit}}));
}

// The special-day kind of an absence reason; "" when there is none.
QString abwesenheitsart(Session &s, const QString &grund)
{
    // The reason from the file is compared with `ref_ze`; of several matches the one with the
    // lowest record number counts.
    Query q(QStringLiteral("SELECT \"zson_nr\" FROM {zson} WHERE "));
    q.condition(Condition::eq(QStringLiteral("ref_ze"), grund), QStringLiteral("zson"));
    q.append(QStringLiteral(" ORDER BY \"vz_recno\" LIMIT 1"));
    const auto r = pruefen(s.query(q));
    return r.rows.isEmpty() ? QString() : r.rows.front().front().toString();
}

// Enters a whole-day absence: both halves of the plan row get the same kind. It runs inside the
// line's transaction, and a failed step throws, so neither the plan row nor the stamps of that
// line remain.
void abwesenheit(Session &s, const QString &pers, const Aussenuhrzeile &z)
{
    const QString art = abwesenheitsart(s, z.abwgrund);
    if (art.trimmed().isEmpty())
        return; // a reason without a kind changes nothing
    Cursor *zpla = s.cursor(QStringLiteral("zpla"));
    // The number is padded to 10 characters so that the date begins at its fixed place in the key;
    // a shorter number would otherwise miss its row.
    const bool da = pruefen(zpla->seek(breit(pers, 10) + vz::db::xDtos(z.datum), vz::db::SeekMode::Exact, false))
                    && zpla->onRow();
    // The old kinds are read before the row is overwritten, because bhAidaZeitWertLoeschen needs
    // them. They stay empty when the day has no plan row.
    const QString alt1 = da ? zpla->value(QStringLiteral("zson_nr1")).toString() : QString();
    const QString alt2 = da ? zpla->value(QStringLiteral("zson_nr2")).toString() : QString();
    // The day procedures return only true or false, so their failures share this one text, which
    // ends up in the list of refused lines.
    const auto nein = [] { throw Abbruch{QStringLiteral("Die Zeitwerte des Tages konnten nicht gespeichert werden.")}; };
    if (!bhAidaZeitWertLoeschen(pers, z.datum, alt1, alt2, z.sollminuten))
        nein();
    const vz::db::RowValues tag{{QStringLiteral("zson_nr1"), art},
                                {QStringLiteral("zson_nr2"), art},
                                {QStringLiteral("vondatum"), z.datum},
                                {QStringLiteral("bisdatum"), z.datum}};
    if (da) {
        pruefen(zpla->replace(tag));
    } else {
        // A new row also needs its key fields, person and date, which the replace of an existing
        // row leaves alone.
        vz::db::RowValues neu = tag;
        neu.insert(QStringLiteral("pers_nr"), pers);
        neu.insert(QStringLiteral("datum"), z.datum);
        neu.insert(QStringLiteral("zson_nr3"), QString());
        pruefen(zpla->append(neu));
    }
    // the day's target first: the credit is the target the file names also on
    // a day that had no plan row (whose new row names no day model), so that
    // a second import gives what the first gave
    if (!bhAidaStandardZktoRechnen(pers, z.datum, z.sollminuten) || !bhAidaZeitWertAendern(pers, z.datum, art, art))
        nein();
    // The plan row is written here, before the target is calculated once more and the person is
    // updated.
    pruefen(s.tableUpdate({QStringLiteral("zpla")}));
    if (!bhAidaStandardZktoRechnen(pers, z.datum, z.sollminuten) || !bhAidaPersUpdate(pers))
        nein();
}

// The earliest day the import accepts: 60 days back, but not before 1 January of the year in
// `jaabdatum`. On 10 February 60 days back is 12 December; a `jaabdatum` in the current year moves
// the start to 1 January. A failed query or an invalid date leaves the 60 days.
QDate startTag(Session &s)
{
    QDate ab = vz::Clock::today().addDays(-60);
    const auto r = s.query(Query(QStringLiteral("SELECT \"jaabdatum\" FROM {info} ORDER BY \"vz_recno\" LIMIT 1")));
    if (r && !r->rows.isEmpty()) {
        const QDate jaab = r->rows.front().front().toDate();
        if (jaab.isValid() && ab < QDate(jaab.year(), 1, 1))
            ab = QDate(jaab.year(), 1, 1);
    }
    return ab;
}

} // namespace

// Counts from 1, so n = 2 gives "b" for "a;b;c". A field beyond the end comes back empty, which
// lets short lines through. Quotation marks have no special meaning: a semicolon between them
// separates too.
QString aussenuhrFeld(const QString &zeile, int n)
{
    return zeile.section(u';', n - 1, n - 1);
}

bool aussenuhrKopfzeile(const QString &zeile)
{
    return zeile.left(5).compare(QLatin1String("DATUM"), Qt::CaseInsensitive) == 0;
}

// Gives either the parsed line or the German reason for its refusal, and stops at the first fault.
// It touches no table, so a refused line has nothing to undo.
std::variant<Aussenuhrzeile, QString> aussenuhrZeileLesen(const QString &zeile)
{
    Aussenuhrzeile z;
    const QString datum = aussenuhrFeld(zeile, 1).trimmed();
    z.datum = QDate::fromString(datum, QStringLiteral("d.M.yyyy"));
    if (!z.datum.isValid())
        return QStringLiteral("Das Datum '%1' ist ungültig.").arg(datum);
    // Same order as `kSpalten`: entry i here receives the field described by entry i there.
    QString *felder[] = {&z.pzekey, &z.sollzeit, &z.gewertet, &z.summe, &z.datum2, &z.kommen, &z.gehen, &z.abwgrund};
    for (int i = 0; i < 8; ++i) {
        const Spalte &sp = kSpalten[i];
        *felder[i] = aussenuhrFeld(zeile, sp.feld).trimmed();
        // Measured after trimming, so blanks around a value do not count. A longer value is
        // refused instead of being cut.
        if (felder[i]->size() > sp.breite)
            return QStringLiteral("Das Feld %1 ist länger als %2 Zeichen.").arg(sp.feld).arg(sp.breite);
    }
    if (!uhrzeitGueltig(z.kommen))
        return QStringLiteral("Die Kommen-Zeit '%1' ist ungültig.").arg(z.kommen);
    if (!uhrzeitGueltig(z.gehen))
        return QStringLiteral("Die Gehen-Zeit '%1' ist ungültig.").arg(z.gehen);
    if (!z.sollzeit.isEmpty()) {
        // One or two digits, one character that is not a digit, then minutes from 00 to 59. "7:45"
        // and "07,45" both give 7 * 60 + 45 = 465. Unlike the clock times, the hours may exceed
        // 23.
        static const QRegularExpression soll(QStringLiteral("^([0-9]{1,2})[^0-9]([0-5][0-9])$"));
        const auto m = soll.match(z.sollzeit);
        if (!m.hasMatch())
            return QStringLiteral("Die Sollzeit '%1' ist ungültig.").arg(z.sollzeit);
        z.sollminuten = m.captured(1).toInt() * 60 + m.captured(2).toInt();
    }
    return z;
}

// Both conditions are needed: the installation and the value "99" of setting `zess`.
bool aussenuhrAktiv()
{
    return vz::istInstallation(vz::Installation::Aussenuhr)
           && ProjektUmgebung().text(QStringLiteral("zess")).trimmed() == u"99";
}

// The path as expected, without a look at the disk; the import names it in its error message even
// when aussenuhrDatei finds nothing.
QString aussenuhrPfad()
{
    return mtZeDatPfad() + QStringLiteral("Personen.csv");
}

QString aussenuhrDatei()
{
    const QString ordner = mtZeDatPfad();
    if (ordner.isEmpty())
        return {};
    const QString pfad = vz::findExisting(QDir(ordner).absoluteFilePath(QStringLiteral("Personen.csv")));
    // A folder of that name does not count as the file. The empty result leads the import to its
    // message that the file could not be opened.
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

Aussenuhrergebnis aussenuhrImportieren(const std::shared_ptr<vz::db::Database> &db, bool unbekannteZeigen)
{
    Aussenuhrergebnis erg;
    QFile datei(aussenuhrDatei());
    if (datei.fileName().isEmpty() || !datei.open(QIODevice::ReadOnly)) {
        glFehler(QStringLiteral("Die Buchungsdatei konnte nicht zum Lesen geöffnet werden!\r\r")
                 + QDir::toNativeSeparators(aussenuhrPfad()));
        return erg;
    }
    const QString text = vz::fromCp1252(datei.readAll());
    datei.close();
    // Set as soon as the content is read, so it stays true when the session or the tables fail
    // afterwards. It does not say that a line was taken over.
    erg.gelesen = true;

    auto sitzung = Session::create(db);
    if (!sitzung) {
        glFehler(sitzung.error().text);
        return erg;
    }
    Session &s = **sitzung;
    vz::db::CurrentSessionScope aktuell(*sitzung); // the day procedures work on the import's tables
    try {
        tabellenOeffnen(s);
        Cursor *info = s.cursor(QStringLiteral("info"));
        pruefen(info->first());
        if (info->onRow()) {
            // Written before the first line and outside the transactions of the lines, so the time
            // stays even when every line is refused. An empty `info` table is passed over.
            pruefen(info->replace(QStringLiteral("aidaimport"), vz::Clock::now()));
            pruefen(s.tableUpdate({QStringLiteral("info")}));
        }
    } catch (const Abbruch &f) {
        glFehler(f.text);
        return erg;
    }
    // Determined once for the whole run, so one limit applies to all lines.
    const QDate ab = startTag(s);
    Cursor *zepers = s.cursor(QStringLiteral("zepers"));
    Cursor *zs = s.cursor(QStringLiteral("zeitstem"));
    QHash<QString, QString> personen; // badge key -> person number or "FEHLT"
    // The two-character break has to come first in the pattern. Otherwise it would count as two
    // breaks, and the line numbers in the messages would no longer fit the file.
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Headings and blank lines are counted too, so `nr` is the line's number in the file.
    for (int nr = 1; nr <= zeilen.size(); ++nr) {
        const QString &zeile = zeilen.at(nr - 1);
        if (zeile.trimmed().isEmpty() || aussenuhrKopfzeile(zeile))
            continue;
        bhWartenFenster(zeile);
        const auto gelesen = aussenuhrZeileLesen(zeile);
        if (const QString *grund = std::get_if<QString>(&gelesen)) {
            erg.fehler.append(QStringLiteral("Zeile %1: %2").arg(nr).arg(*grund));
            continue;
        }
        const Aussenuhrzeile &z = std::get<Aussenuhrzeile>(gelesen);
        // Lines before the start day are passed over silently: they are neither counted as taken
        // over nor listed as errors.
        if (z.datum < ab)
            continue;
        // the person of the key, looked up once per import
        if (!personen.contains(z.pzekey)) {
            std::optional<Person> p;
            try {
                p = personZu(s, z.pzekey);
                // An unknown key is remembered as "FEHLT", so it is looked up and listed once and
                // its later lines are skipped. When the lookup itself throws, nothing is
                // remembered and the next line with that key tries again.
                personen.insert(z.pzekey, p ? p->pers_nr : QStringLiteral("FEHLT"));
                // The working cursor gets a row for known keys as well, filled with the first
                // accepted line of that key; only unknown ones also go into `erg.unbekannt`.
                pruefen(zepers->append(
                    {{QStringLiteral("pzekey"), z.pzekey},
                     {QStringLiteral("pers_nr"), p ? p->pers_nr : QStringLiteral("FEHLT")},
                     {QStringLiteral("name"),
                      p ? p->name : QStringLiteral("Keine ZE Ausweisnummer im Personalstamm zugeordnet")},
                     {QStringLiteral("datum"), z.datum},
                     {QStringLiteral("sollzeit"), z.sollzeit},
                     {QStringLiteral("gewertet"), z.gewertet},
                     {QStringLiteral("summe"), z.summe},
                     {QStringLiteral("datum2"), z.datum2},
                     {QStringLiteral("kommen"), z.kommen},
                     {QStringLiteral("gehen"), z.gehen},
                     {QStringLiteral("abwgrund"), z.abwgrund}}));
            } catch (const Abbruch &f) {
                erg.fehler.append(QStringLiteral("Zeile %1: %2").arg(nr).arg(f.text));
                continue;
            }
            if (!p)
                erg.unbekannt.append(z.pzekey);
        }
        const QString pers = personen.value(z.pzekey);
        if (pers == u"FEHLT")
            continue;
        // One transaction for each line: its stamps and its absence are saved together or not at
        // all, and the lines committed before it stay.
        vz::db::Transaction ebene(s);
        try {
            pruefen(ebene.status());
            if (!z.kommen.isEmpty())
                stempeln(*zs, pers, z.datum, 1, z.kommen);
            if (!z.gehen.isEmpty())
                stempeln(*zs, pers, z.datum, 2, z.gehen);
            pruefen(s.tableUpdate({QStringLiteral("zeitstem")}));
            if (!z.abwgrund.isEmpty())
                abwesenheit(s, pers, z);
            pruefen(ebene.commit());
            // Also counts lines of a known person that changed nothing, for instance one without
            // times whose reason has no kind.
            ++erg.uebernommen;
        } catch (const Abbruch &f) {
            ebene.abandon();
            // Rolling back the transaction is not enough: rows left in the buffers would be
            // written by the next line's tableUpdate.
            s.abandonChanges(
                {QStringLiteral("zeitstem"), QStringLiteral("zpla"), QStringLiteral("zeitwert"), QStringLiteral("pers")});
            erg.fehler.append(QStringLiteral("Zeile %1: %2").arg(nr).arg(f.text));
        }
    }
    bhWartenFenster(QString(), 0);
    // Each refused line gets its own log entry, while the user sees all of them in one box after
    // the run.
    for (const QString &f : std::as_const(erg.fehler))
        glLogbuch(QStringLiteral("AIDA-Import: ") + f);
    if (!erg.fehler.isEmpty())
        glMeldung(QStringLiteral("Diese Zeilen der AIDA-Datei wurden nicht übernommen:\r\r") + erg.fehler.join(u'\r'));
    if (unbekannteZeigen && !erg.unbekannt.isEmpty())
        glListeZeigen(QStringLiteral("zepers"), QStringLiteral("Import Aida - Fehler"));
    return erg;
}

} // namespace vz::pt
