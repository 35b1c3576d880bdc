/*
 * Writes master data and plans for mobile devices into the table `mob_expo` of a web database, one
 * text row per device and kind of data. An export clears a device's old rows, builds the contents
 * from the session's own tables through the line builders, inserts them, adds the plans not yet
 * sent and commits. Only then are the plans marked and the export time set in the session's
 * database, because the two databases share no transaction. Within a content, fields end in a
 * semicolon and lines in a carriage return, so texts are cleared of both first. Two further
 * actions empty the table or remove single devices from it.
 */
#include "programs/stapelutil/geraeteexport.h"

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glsql.h"
#include "programs/umgebung/umgebung.h"

namespace vz::stap {

namespace {

// The connection of one action, closed whatever happens.
struct Webverbindung {
    // A handle of 0 or less means that no connection was made.
    int handle = glSQLVerbinden(ProjektUmgebung().text("odbcweb"));
    // Runs on every way out of the action. The struct must not be copied, or the same handle would
    // be disconnected twice.
    ~Webverbindung() { glSQLDisconnect(handle); }
    bool offen() const { return handle > 0; }
};

} // namespace

// Answers false both for a No, which shows no message, and for a failure, which does. The question
// comes first, so a No never opens a connection.
bool exportTabelleLeeren()
{
    if (!glFrageJN(QStringLiteral("Wollen Sie die Export-Tabelle wirklich leeren?")))
        return false;
    Webverbindung web;
    if (!web.offen()) {
        glMeldung(QStringLiteral("Es konnte keine Verbindung mit der ODBC-Datenbank hergestellt werden."));
        return false;
    }
    // Takes the rows of all devices at once, the 'planungen' rows included.
    if (!glSQLExec(web.handle, QStringLiteral("TRUNCATE TABLE mob_expo"))) {
        glMeldung(QStringLiteral("Fehler beim leeren der Tabelle"));
        return false;
    }
    glMeldung(QStringLiteral("Export-Tabelle wurde erfolgreich geleert."));
    return true;
}

// A failed number does not stop the others; one failure is enough for the answer false and the
// error message, which is shown once for the whole list.
bool geraeteAusExportLoeschen(const QStringList &nummern)
{
    Webverbindung web;
    if (!web.offen()) {
        glMeldung(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."));
        return false;
    }
    bool alle = true;
    // Trimmed like the numbers geraeteExportieren writes to `UNIT_ID`. There is no condition on
    // `Bez`, so the device's plans go too, unlike in an export.
    for (const QString &nr : nummern)
        if (!glSQLExec(web.handle, QStringLiteral("DELETE FROM mob_expo WHERE UNIT_ID = ?"), {}, {nr.trimmed()}))
            alle = false;
    glMeldung(alle ? QStringLiteral("Das Gerät wurde erfolgreich gelöscht.")
                   : QStringLiteral("Fehler beim löschen des Gerätes aus der Export-Tabelle"));
    return alle;
}

} // namespace vz::stap

// ---------------------------------------------------------------- lines

#include "platform/core/clock.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltext.h"
#include "programs/stapelutil/geraeteregister.h"

#include <QDir>

namespace vz::stap {

// Makes a text fit for one field of a line. Trimming comes first and each separator then becomes
// one blank, so "a;b\r\nc" turns into "a b  c" and ";a" into " a".
QString geraetefeld(const QString &text)
{
    QString t = text.trimmed();
    for (QChar &c : t)
        if (c == u';' || c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

// glSonderzeichen runs first, so whatever it returns is still cleared of separators.
QString geraetetext(const QString &text)
{
    return geraetefeld(glSonderzeichen(text));
}

namespace {

// Closes every field, the last one included: "a" and "b" give "a;b;" and a carriage return. The
// fields are not cleaned here, so callers must pass them already cleaned. Line builders for
// `inhalt` chop the carriage return off again, because the loop there adds its own.
QString zeile(const QStringList &felder)
{
    QString out;
    for (const QString &f : felder)
        out += f + u';';
    return out + u'\r';
}

// Null and text that is not a number become "0", so a number field is never empty.
QString zahl(const QVariant &v)
{
    return QString::number(v.toLongLong());
}

// Pads on the left: 7 becomes nine blanks and "7". A longer number is not cut.
QString zehnStellen(const QVariant &v)
{
    return zahl(v).rightJustified(10, u' ');
}

// A missing date gives an empty field instead of none, which keeps the later fields in their
// places.
QString datum(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(u"dd.MM.yyyy") : QString();
}

QString feld(const QVariant &v)
{
    return geraetefeld(v.toString());
}

} // namespace

QString personenzeile(const QString &pers_nr, const QString &name1, const QString &name2)
{
    return zeile({geraetefeld(pers_nr), geraetefeld(name1), geraetefeld(name2)}).chopped(1);
}

// The second field joins `bez1` and `bez2`, the third repeats `bez2` alone. The two `verart1`
// numbers are padded to ten places.
QString fahrzeugzeile(const QString &fuma_nr, const QString &bez1, const QString &bez2, const QString &satzart,
                      const QVariant &verart1_in, const QVariant &verart1_ex)
{
    return zeile({geraetefeld(fuma_nr), geraetetext(bez1) + u' ' + geraetetext(bez2), geraetetext(bez2),
                  geraetefeld(satzart), zehnStellen(verart1_in), zehnStellen(verart1_ex)})
        .chopped(1);
}

// The order of the tests is the precedence: "B " with the external flag gives B, another `rgart`
// with both flags gives X, and with neither flag E.
QString auftragsart(const QString &rgart, bool extern_, bool dauerauftrag)
{
    if (rgart.trimmed() == u"B")
        return QStringLiteral("B");
    if (extern_)
        return QStringLiteral("X");
    return dauerauftrag ? QStringLiteral("D") : QStringLiteral("E");
}

// Thirteen fields in fixed order. `art` goes in uncleaned, which holds as long as it is one of the
// letters of auftragsart. District number 0 means none: its name stays empty, but its field
// remains.
QString auftragszeile(const Auftragszeile &z)
{
    return zeile({geraetefeld(z.auft_nr), geraetetext(z.text), z.art, geraetefeld(z.aart_nr), geraetefeld(z.aart_bez),
                  geraetefeld(z.obje_nr), geraetefeld(z.obje_bez), geraetefeld(z.kost_nr), geraetefeld(z.kost_bez),
                  geraetefeld(z.uhst_nr), geraetefeld(z.uhst_bez), QString::number(z.orts_nr),
                  z.orts_nr == 0 ? QString() : geraetefeld(z.orts_bez)})
        .chopped(1);
}

// ---------------------------------------------------------------- contents

namespace {

using vz::db::Query;
using vz::db::Session;

// A name of another table: `(SELECT MIN(bez) ...)`.
QString name(const char *tabelle, const char *schluessel, const QString &wert, const char *feld = "bez",
             const QString &zusatz = {})
{
    // MIN makes the subquery yield exactly one value: duplicates in the other table do not
    // multiply the outer rows, and a missing row gives NULL, which ends as an empty field. `wert`
    // and `zusatz` go into the statement as SQL text, not as bound values, so they may only be
    // column expressions and conditions written in the code.
    return QStringLiteral("(SELECT MIN(x.\"%3\") FROM {%1} x WHERE x.\"%2\" = %4%5)")
        .arg(QLatin1String(tabelle), QLatin1String(schluessel), QLatin1String(feld), wert, zusatz);
}

struct Art {
    // Searched for in the device's export list and sort list.
    const char *exportart; // the name in the device's lists
    // Also chooses the branch in `inhalt`, so both places must use the same word.
    const char *wort;      // `Bez` of the web row
    const char *fehler;    // the error text of a failed insert
};

// The order here is the order in which rows are inserted. "Material" stands twice on purpose of
// the lookup: one entry in the device's list brings both the articles and their units, while
// `wort` stays unique. A new kind needs a line here and a branch in `inhalt`; without the branch
// its content would be empty.
const Art kArten[] = {
    {"Fahrzeuge", "fuma", "INSERT INTO mob_expo FUMA"},       {"Personen", "pers", "INSERT INTO mob_expo PERS"},
    {"Ausgabe Hhst.", "hhst", "INSERT INTO mob_expo HHST"},   {"Ortsteile", "ortsteil", "INSERT INTO mob_expo ORTSTEIL"},
    {"Aufträge", "auftkopf", "INSERT INTO mob_expo AUFTKOPF"}, {"Tätigkeiten", "aart", "INSERT INTO mob_expo AART"},
    {"Zuschläge", "zkto", "INSERT INTO mob_expo ZKTO"},        {"Kostenstellen", "kost", "INSERT INTO mob_expo KOST"},
    {"Material", "arti", "INSERT INTO mob_expo ARTI"},        {"Material", "artieinh", "INSERT INTO mob_expo ARTIEINH"},
    {"Objekte", "obje", "INSERT INTO mob_expo OBJE"},         {"Strassen", "strassen", "INSERT INTO mob_expo strasse"},
};

// The rows of a query; an error leaves the kind out (its insert error names it).
vz::db::Result<QList<QList<QVariant>>> zeilen(Session &s, const QString &sql, const QVariantList &werte = {})
{
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    return r->rows;
}

// Sorts by the name or the number field; the record number settles ties, so equal names come out
// in the same order each time.
QString ordnung(bool nachName, const char *name, const char *nummer)
{
    return QStringLiteral(" ORDER BY t.\"%1\", t.\"vz_recno\"").arg(QLatin1String(nachName ? name : nummer));
}

// Builds the whole content of one kind. Each branch supplies a query, a line builder and, if
// needed, a filter; the status is checked once behind the branches. A word without a branch gives
// an empty text and no error.
vz::db::Result<QString> inhalt(Session &s, const QString &wort, bool nachName, int plz)
{
    QString out;
    // Runs the query, drops the rows `nimm` refuses (without `nimm` all are taken) and appends the
    // lines to `out`, each closed with a carriage return. Builders and filters read columns by
    // position, so a change to a SELECT list has to be carried into both.
    const auto alle = [&](const QString &sql, const std::function<QString(const QList<QVariant> &)> &z,
                          const std::function<bool(const QList<QVariant> &)> &nimm = {}) -> vz::db::Status {
        auto r = zeilen(s, sql);
        if (!r)
            return r.error();
        for (const QList<QVariant> &row : *r)
            if (!nimm || nimm(row))
                out += z(row) + u'\r';
        return vz::db::Status();
    };
    vz::db::Status st;
    if (wort == u"fuma") {
        st = alle(QStringLiteral("SELECT t.\"fuma_nr\", t.\"bez1\", t.\"bez2\", t.\"satzart\", t.\"verart1_in\", "
                                 "t.\"verart1_ex\" FROM {fuma} t WHERE t.\"vkdat\" IS NULL")
                      + ordnung(nachName, "bez1", "fuma_nr"),
                  [](const auto &r) {
                      return fahrzeugzeile(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4], r[5]);
                  },
                  [](const auto &r) { return r[3].toString().trimmed() != u"I"; });
    } else if (wort == u"pers") {
        st = alle(QStringLiteral("SELECT t.\"pers_nr\", t.\"name1\", t.\"name2\" FROM {pers} t WHERE t.\"ausdat\" IS NULL")
                      + ordnung(nachName, "name1", "pers_nr"),
                  [](const auto &r) { return personenzeile(r[0].toString(), r[1].toString(), r[2].toString()); });
    } else if (wort == u"hhst") {
        st = alle(QStringLiteral("SELECT t.\"hhst_nr\", t.\"bez\", t.\"typ\" FROM {hhst} t") + ordnung(nachName, "bez", "hhst_nr"),
                  [](const auto &r) { return zeile({feld(r[0]), feld(r[1]), feld(r[2])}).chopped(1); },
                  [](const auto &r) {
                      const QString t = r[2].toString().trimmed();
                      return t == u"U" || t == u"B";
                  });
    } else if (wort == u"ortsteil") {
        st = alle(QStringLiteral("SELECT t.\"orts_nr\", t.\"bez\" FROM {ortsteil} t") + ordnung(nachName, "bez", "orts_nr"),
                  [](const auto &r) { return zeile({zahl(r[0]), feld(r[1])}).chopped(1); });
    } else if (wort == u"auftkopf") {
        // Each name subquery stands right behind its number, which gives the positions 5 to 14.
        // `typ` serves as the external flag and `kz` as the standing-order flag of auftragsart;
        // `status` is read for the filter only.
        st = alle(QStringLiteral("SELECT t.\"auft_nr\", t.\"auft_text\", t.\"rgart\", t.\"typ\", t.\"kz\", t.\"aart_nr\", %1, "
                                 "t.\"obje_nr\", %2, t.\"kost_nr\", %3, t.\"uhst_nr\", %4, t.\"orts_nr\", %5, t.\"status\" "
                                 "FROM {auftkopf} t")
                          .arg(name("aart", "aart_nr", QStringLiteral("t.\"aart_nr\"")),
                               name("obje", "obje_nr", QStringLiteral("t.\"obje_nr\"")),
                               name("kost", "kost_nr", QStringLiteral("t.\"kost_nr\"")),
                               name("hhst", "hhst_nr", QStringLiteral("t.\"uhst_nr\""), "bez",
                                    QStringLiteral(" AND TRIM(x.\"typ\") = 'U'")),
                               name("ortsteil", "orts_nr", QStringLiteral("t.\"orts_nr\"")))
                      + ordnung(nachName, "text", "auft_nr"),
                  [](const auto &r) {
                      Auftragszeile z;
                      z.auft_nr = r[0].toString();
                      z.text = r[1].toString();
                      z.art = auftragsart(r[2].toString(), r[3].toBool(), r[4].toBool());
                      z.aart_nr = r[5].toString();
                      z.aart_bez = r[6].toString();
                      z.obje_nr = r[7].toString();
                      z.obje_bez = r[8].toString();
                      z.kost_nr = r[9].toString();
                      z.kost_bez = r[10].toString();
                      z.uhst_nr = r[11].toString();
                      z.uhst_bez = r[12].toString();
                      z.orts_nr = r[13].toLongLong();
                      z.orts_bez = r[14].toString();
                      return auftragszeile(z);
                  },
                  [](const auto &r) {
                      // Orders of status 3 and 5 stay out. A null status counts as 0 and is
                      // exported.
                      const qint64 status = r[15].toLongLong();
                      return status != 3 && status != 5;
                  });
    } else if (wort == u"aart") {
        st = alle(QStringLiteral("SELECT t.\"aart_nr\", t.\"bez\", t.\"fumabuch\", t.\"einheit\" FROM {aart} t")
                      + ordnung(nachName, "bez", "aart_nr"),
                  [](const auto &r) { return zeile({feld(r[0]), geraetetext(r[1].toString()), feld(r[2]), zahl(r[3])}).chopped(1); });
    } else if (wort == u"zkto") {
        st = alle(QStringLiteral("SELECT t.\"zkto_nr\", t.\"bez\", t.\"kbez\", t.\"typ\" FROM {zkto} t")
                      + ordnung(nachName, "bez", "zkto_nr"),
                  [](const auto &r) { return zeile({feld(r[0]), geraetetext(r[1].toString()), feld(r[2])}).chopped(1); },
                  [plz](const auto &r) {
                      // Installation 145 chooses by a number beginning with a capital A, all
                      // others by `typ` 4. `typ` is selected for this test only and does not reach
                      // the line.
                      return plz == 145 ? r[0].toString().startsWith(u'A') : r[3].toLongLong() == 4;
                  });
    } else if (wort == u"kost") {
        st = alle(QStringLiteral("SELECT t.\"kost_nr\", t.\"bez\" FROM {kost} t") + ordnung(nachName, "bez", "kost_nr"),
                  [](const auto &r) { return zeile({feld(r[0]), geraetetext(r[1].toString())}).chopped(1); });
    } else if (wort == u"arti") {
        st = alle(QStringLiteral("SELECT t.\"arti_nr\", t.\"bez\", t.\"einheit\", %1, t.\"deaktiv\" FROM {arti} t")
                          .arg(name("artieinh", "artieinh_nr", QStringLiteral("t.\"einheit\"")))
                      + ordnung(nachName, "bez", "arti_nr"),
                  [](const auto &r) {
                      return zeile({feld(r[0]), geraetetext(r[1].toString()), zahl(r[2]), feld(r[3])}).chopped(1);
                  },
                  [plz](const auto &r) {
                      // Deactivated articles are out at every installation, before the rule for
                      // 158 is looked at.
                      if (r[4].toBool())
                          return false;
                      const QString nr = r[0].toString().trimmed();
                      // At installation 158 the number must begin with a digit 0 to 9: "12A" is
                      // taken, "X12" and an empty number are not. isDigit also accepts digits of
                      // other scripts, hence the limit of 128.
                      return plz != 158 || (!nr.isEmpty() && nr.front().isDigit() && nr.front().unicode() < 128);
                  });
    } else if (wort == u"artieinh") {
        // Units are sorted by name whatever the device's sort list says.
        st = alle(QStringLiteral("SELECT t.\"artieinh_nr\", t.\"bez\" FROM {artieinh} t") + ordnung(true, "bez", "bez"),
                  [](const auto &r) { return zeile({zahl(r[0]), geraetetext(r[1].toString())}).chopped(1); });
    } else if (wort == u"obje") {
        st = alle(QStringLiteral("SELECT t.\"obje_nr\", t.\"bez\", %1 FROM {obje} t")
                          .arg(name("ortsteil", "orts_nr", QStringLiteral("t.\"orts_nr\"")))
                      + ordnung(nachName, "bez", "obje_nr"),
                  [](const auto &r) {
                      // An object without a district name keeps the separator: "Halle - ".
                      return zeile({feld(r[0]), geraetetext(r[1].toString()) + QStringLiteral(" - ") + feld(r[2])}).chopped(1);
                  });
    } else if (wort == u"strassen") {
        // The word is `strassen`, the table `strasse`.
        st = alle(QStringLiteral("SELECT t.\"stra_nr\", t.\"bez\", t.\"orts_nr\", %1 FROM {strasse} t")
                          .arg(name("ortsteil", "orts_nr", QStringLiteral("t.\"orts_nr\"")))
                      + ordnung(nachName, "bez", "stra_nr"),
                  [](const auto &r) {
                      return zeile({feld(r[0]), geraetetext(r[1].toString()), zahl(r[2]), feld(r[3])}).chopped(1);
                  });
    }
    if (!st)
        return st.error();
    return out;
}

// The device's new plans: their lines and record numbers.
struct Planzeilen {
    QString inhalt;
    // The record numbers of exactly the lines in `inhalt`, so that planeMarkieren marks what was
    // sent and nothing else.
    QList<qint64> satznummern;
};

// Collects the plans of one person that are not yet marked as exported. The person number is
// trimmed on both sides of the comparison.
vz::db::Result<Planzeilen> planzeilen(Session &s, const QString &pers_nr, bool nachText)
{
    auto r = zeilen(s,
                    QStringLiteral("SELECT t.\"auft_nr\", t.\"plan_nr\", t.\"vonplandat\", t.\"anpers_nr\", t.\"aart_nr\", "
                                   "t.\"obje_nr\", t.\"fuma_nr\", t.\"text\", t.\"wichtig\", "
                                   "(SELECT MIN(TRIM(p.\"name2\") || ' ' || TRIM(p.\"name1\")) FROM {pers} p WHERE "
                                   "p.\"pers_nr\" = t.\"anpers_nr\"), %1, %2, %3, t.\"exportiert\", t.\"vz_recno\" "
                                   "FROM {auftplan} t WHERE TRIM(t.\"anpers_nr\") = ? ORDER BY t.\"auft_nr\", t.\"vz_recno\"")
                        .arg(name("aart", "aart_nr", QStringLiteral("t.\"aart_nr\"")),
                             name("obje", "obje_nr", QStringLiteral("t.\"obje_nr\"")),
                             name("fuma", "fuma_nr", QStringLiteral("t.\"fuma_nr\""), "bez1",
                                  QStringLiteral(" AND TRIM(x.\"satzart\") = 'F'"))),
                    {pers_nr.trimmed()});
    if (!r)
        return r.error();
    QList<QList<QVariant>> neu;
    // The mark is tested here and not in the statement, so a null counts as not yet exported.
    for (const auto &z : *r)
        if (!z[13].toBool())
            neu << z;
    // Stable, so plans with the same text stay in the order of order number and record number that
    // the query gave.
    if (nachText)
        std::stable_sort(neu.begin(), neu.end(),
                         [](const auto &a, const auto &b) { return a[7].toString().trimmed() < b[7].toString().trimmed(); });
    Planzeilen p;
    for (const auto &z : neu) {
        // The carriage return of `zeile` is kept here, as no outer loop adds one. Every plan is
        // thus a closed line, and a later export can append its plans directly behind it.
        p.inhalt += zeile({QStringLiteral("P"), feld(z[0]), zahl(z[1]), datum(z[2]), feld(z[3]), feld(z[4]), feld(z[5]),
                           feld(z[6]), geraetetext(z[7].toString()), zahl(z[8]), feld(z[9]), feld(z[10]), feld(z[11]),
                           feld(z[12])});
        p.satznummern << z[14].toLongLong();
    }
    return p;
}

vz::db::Status planeMarkieren(Session &s, const QList<qint64> &satznummern)
{
    // Nothing to mark is a success; an empty IN list would make the statement invalid.
    if (satznummern.isEmpty())
        return vz::db::Status();
    const auto def = s.tableDef(QStringLiteral("auftplan"));
    const vz::db::FieldDef *f = def ? def->field(u"exportiert") : nullptr;
    if (!f)
        return vz::db::makeError(0, QStringLiteral("Die Tabelle auftplan hat kein Feld exportiert."));
    // The value is bound directly in an UPDATE, so the driver first turns `true` into the form in
    // which it stores this field.
    auto wahr = s.database().driver().toStorage(*f, true);
    if (!wahr)
        return wahr.error();
    QString marken;
    // The mark comes first because SET precedes the IN list: three plans give "?, ?, ?" and four
    // values.
    QVariantList werte{*wahr};
    for (qint64 n : satznummern) {
        marken += marken.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        werte << n;
    }
    auto r = s.execute(Query(QStringLiteral("UPDATE {auftplan} SET \"exportiert\" = ? WHERE \"vz_recno\" IN (%1)").arg(marken),
                             werte));
    if (!r)
        return r.error();
    return vz::db::Status();
}

// The web connection of a run, closed at its end.
struct Lauf {
    int handle = glSQLVerbinden(ProjektUmgebung().text("odbcweb"));
    ~Lauf() { glSQLDisconnect(handle); }
};

} // namespace

// Gives the pairs of word and content in the order of `kArten`, not in that of the device's list.
QList<std::pair<QString, QString>> geraeteinhalte(Session &sitzung, const QString &unitexport, const QString &unitexsort,
                                                  int plz)
{
    QList<std::pair<QString, QString>> out;
    for (const Art &a : kArten) {
        const QString art = QString::fromUtf8(a.exportart);
        // A plain text search, so the list needs no particular separator between its entries.
        if (!unitexport.contains(art))
            continue;
        auto i = inhalt(sitzung, QString::fromLatin1(a.wort), unitexsort.contains(art), plz);
        // A kind whose query was refused still gives a pair, with an empty content.
        out.append({QString::fromLatin1(a.wort), i ? *i : QString()});
    }
    return out;
}

// Exports the devices one after the other, each in its own web transaction. Errors are gathered in
// the answer and do not keep the next device from being tried; the closing message names them
// together.
Geraeteexport geraeteExportieren(Session &sitzung, const QStringList &nummern)
{
    Geraeteexport e;
    Lauf web;
    // glSQLExec takes no session, yet its result cursor `curPlanExpo` is looked up in `sitzung`
    // further down, so this session has to be the current one for the run. shared_from_this
    // requires that the session is held by a shared pointer.
    vz::db::CurrentSessionScope eigene(sitzung.shared_from_this());
    // Stays 0 when the code cannot be read; the special rules for 145 and 158 then do not apply.
    int plz = 0;
    if (auto r = sitzung.query(Query(QStringLiteral("SELECT \"plz\" FROM {info}"))); r && !r->rows.isEmpty())
        plz = r->rows.front().value(0).toInt();
    // Shown once at the end of the run and before both early returns for a missing connection or
    // table. The return for a deactivated device shows its own message instead.
    const auto abschluss = [&] {
        if (!e.fehler.isEmpty()) {
            QString text = QStringLiteral("Es sind folgende Fehler aufgetreten: \r");
            for (const QString &f : e.fehler)
                text += f + u'\r';
            glMeldung(text);
        } else {
            glMeldung(QStringLiteral("Export erfolgreich abgeschlossen."));
        }
    };
    if (web.handle <= 0) {
        e.fehler << QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden.");
        abschluss();
        return e;
    }
    if (!glSQLExec(web.handle, QStringLiteral("CREATE TABLE IF NOT EXISTS mob_expo (Nr int(10) NOT NULL auto_increment,Bez "
                                              "char(100) default NULL,Inhalt mediumtext,UNIT_ID varchar(10) NOT NULL,PRIMARY "
                                              "KEY  (Nr))"))) {
        e.fehler << QStringLiteral("CREATE TABLE mob_expo");
        abschluss();
        return e;
    }
    // the installation's own program, when it is there
    const QString ordner = glHookOrdner();
    if (!ordner.isEmpty()) {
        const QStringList da = QDir(ordner).entryList({QStringLiteral("PDAEXP_Kratzbühl*")}, QDir::Files);
        if (!da.isEmpty())
            glHookAusfuehren(ordner, QStringLiteral("PDAEXPORT_Kratzbühl"), {QString()});
    }

    for (const QString &roh : nummern) {
        const QString nr = roh.trimmed();
        auto g = sitzung.query(Query(QStringLiteral("SELECT \"deaktiv\", \"unitexport\", \"unitexsort\", \"pers_nr\" FROM "
                                                    "{mob_unit} WHERE \"unit_nr\" = ?"),
                                     {nr}));
        // A deactivated device ends the whole run: devices before it stay exported, those after it
        // are not reached. The test stands before the transaction and the DELETE, so the device's
        // own web rows remain as they were.
        if (g && !g->rows.isEmpty() && g->rows.front().value(0).toBool()) {
            e.deaktiviert = nr;
            glMeldung(QStringLiteral("Gerät ") + nr + QStringLiteral(" ist Deaktiviert!"));
            return e;
        }
        QStringList fehler;
        // When no transaction could be started the statements still run, each on its own, and the
        // commits are skipped.
        const bool transaktion = glSQLTransaktion(web.handle);
        // The 'planungen' row is spared because it may hold plans from earlier exports. Those are
        // already marked and would not be collected again, whereas the master data is rebuilt in
        // full below.
        if (!glSQLExec(web.handle, QStringLiteral("DELETE FROM mob_expo WHERE UNIT_ID = ? AND Bez <> 'planungen'"), {},
                       {nr}))
            fehler << QStringLiteral("DELETE FROM mob_expo WHERE UNIT_ID = ") + nr;
        // For a number without a readable device row the deletion is all that happens. It has to
        // be committed here, since `continue` passes by the commit below.
        if (!g || g->rows.isEmpty()) {
            if (transaktion && !glSQLCommit(web.handle))
                fehler << QStringLiteral("COMMIT mob_expo ") + nr;
            e.fehler << fehler;
            continue;
        }
        const QString exportliste = g->rows.front().value(1).toString();
        const QString sortliste = g->rows.front().value(2).toString();
        for (const auto &[wort, text] : geraeteinhalte(sitzung, exportliste, sortliste, plz)) {
            // A failed insert is noted with the text of its kind and the next kind is still tried;
            // the commit below keeps whatever was written.
            if (!glSQLExec(web.handle, QStringLiteral("INSERT INTO mob_expo (Bez, Inhalt, UNIT_ID) VALUES (?, ?, ?)"), {},
                           {wort, text, nr}))
                for (const Art &a : kArten)
                    if (wort == QLatin1String(a.wort))
                        fehler << QString::fromLatin1(a.fehler);
        }
        // Declared outside the branch because the record numbers are needed after the commit.
        Planzeilen plaene;
        bool planeGeschrieben = false;
        // "Planung" is not in `kArten`: plans depend on the device's person and are added to, not
        // replaced.
        if (exportliste.contains(QStringLiteral("Planung"))) {
            auto p = planzeilen(sitzung, g->rows.front().value(3).toString(), sortliste.contains(QStringLiteral("Planung")));
            if (p) {
                plaene = *p;
                const QString cursor = QStringLiteral("curPlanExpo");
                // 0 stands for no row yet; the auto_increment column `Nr` gives numbers from 1 up.
                qint64 zeilenNr = 0;
                if (glSQLExec(web.handle, QStringLiteral("SELECT Nr FROM mob_expo WHERE UNIT_ID = ? AND Bez = 'planungen'"),
                              cursor, {nr})) {
                    if (vz::db::Cursor *c = sitzung.cursor(cursor); c && c->first().ok() && c->onRow())
                        zeilenNr = c->value(QStringLiteral("Nr")).toLongLong();
                    sitzung.close(cursor);
                }
                // Appends to the device's plan row if there is one, else inserts it. `Inhalt` may
                // be NULL and CONCAT with a NULL gives NULL, which would lose the new plans;
                // COALESCE prevents that. Without new plans an empty text is written and still
                // counts as success.
                planeGeschrieben =
                    zeilenNr > 0
                        ? glSQLExec(web.handle,
                                    QStringLiteral("UPDATE mob_expo SET Inhalt = CONCAT(COALESCE(Inhalt, ''), ?) WHERE Nr = ?"),
                                    {}, {plaene.inhalt, zeilenNr})
                        : glSQLExec(web.handle,
                                    QStringLiteral("INSERT INTO mob_expo (Bez, Inhalt, UNIT_ID) VALUES ('planungen', ?, ?)"),
                                    {}, {plaene.inhalt, nr});
            }
            // Reached both by a refused plan query and by a failed write, as the flag is set only
            // by the write.
            if (!planeGeschrieben)
                fehler << QStringLiteral("INSERT INTO mob_expo AUFTPLAN");
        }
        if (transaktion && !glSQLCommit(web.handle)) {
            fehler << QStringLiteral("COMMIT mob_expo ") + nr;
            // Without the commit the web database does not have the plans, so they must stay
            // unmarked to be collected again by the next export.
            planeGeschrieben = false;
        }
        // after the commit: the plans sent are marked, the device's time set
        if (planeGeschrieben)
            if (const vz::db::Status s = planeMarkieren(sitzung, plaene.satznummern); !s)
                fehler << QStringLiteral("auftplan: ") + s.error().text;
        // The export time is set only for a device without a single error. Plans may already be
        // marked at this point even when a master data insert failed, because the marking depends
        // on the plan row and the commit alone.
        if (fehler.isEmpty()) {
            if (const vz::db::Status s = exportzeitSetzen(sitzung, nr, vz::Clock::now()); !s)
                fehler << QStringLiteral("mob_unit: ") + s.error().text;
            else
                e.exportiert << nr;
        }
        e.fehler << fehler;
    }
    abschluss();
    return e;
}

} // namespace vz::stap
