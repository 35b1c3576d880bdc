/*
 * Builds the local data of up to three export steps as working cursors, writes each one into a
 * script file and, when there is a connection, replaces the web table of the same name.
 * webDumpAusfuehren drives it all: it opens the connection, and its two inner functions handle the
 * script file of a step and the path of one cursor through dbf2sql and webTabelleErsetzen. The
 * builders read their source tables first and fill the cursor in a single transaction afterwards,
 * so a read error leaves no half-filled cursor. Failures are collected as German lines in the
 * result, and the remaining steps still run.
 */
#include "programs/austausch/webdump.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/glutil/dbf2sql.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QHash>

#include <functional>

using vz::db::FieldDef;
using vz::db::FieldType;

namespace vz::austausch {

namespace {

// Width and decimals stay 0 for the types that need none, such as Date or Memo. The name has to be
// plain Latin-1.
FieldDef feld(const char *name, FieldType typ, int breite = 0, int stellen = 0)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}

// The column layout of the booking view, built once on first use. The row maps in
// buchungsansichtBauen are keyed by these names, so a column renamed here has to be renamed there
// too.
const QList<FieldDef> &ansichtFelder()
{
    static const QList<FieldDef> felder{
        feld("auft_nr", FieldType::Character, 20),   feld("disp_nr", FieldType::Integer),
        feld("dispdat", FieldType::Date),            feld("anzstd", FieldType::Numeric, 6, 2),
        feld("disptext", FieldType::Memo),           feld("einsatzort", FieldType::Memo),
        feld("dispstatus", FieldType::Integer),      feld("aart_nr", FieldType::Character, 10),
        feld("aart_bez", FieldType::Character, 100), feld("menge", FieldType::Numeric, 10, 2),
        feld("einheit_bez", FieldType::Character, 20), feld("orts_nr", FieldType::Integer),
        feld("orts_bez", FieldType::Character, 100), feld("stra_nr", FieldType::Character, 10),
        feld("stra_bez", FieldType::Character, 100), feld("obje_nr", FieldType::Character, 20),
        feld("obje_bez", FieldType::Character, 100), feld("kost_nr", FieldType::Character, 20),
        feld("kost_bez", FieldType::Character, 100), feld("firm_nr", FieldType::Character, 10),
        feld("firm_bez", FieldType::Character, 100), feld("karb_nr", FieldType::Character, 10),
        feld("karb_bez", FieldType::Character, 100), feld("eperskostbg", FieldType::Numeric, 10, 2),
        feld("efuhrkostbg", FieldType::Numeric, 10, 2), feld("emaskostbg", FieldType::Numeric, 10, 2),
        feld("ematkostbg", FieldType::Numeric, 10, 2), feld("efrekostbg", FieldType::Numeric, 10, 2),
        feld("efeskostbg", FieldType::Numeric, 10, 2), feld("ezuskostbg", FieldType::Numeric, 10, 2),
        feld("rgnr", FieldType::Character, 20),      feld("rgdat", FieldType::Date),
        feld("intdat", FieldType::Date),             feld("anfrage_nr", FieldType::Integer),
        feld("satzart", FieldType::Character, 1),    feld("fuma_nr", FieldType::Character, 20),
        feld("fuma_bez", FieldType::Character, 100),
    };
    return felder;
}

// Finds a cursor name that is not open in the session: with curName open the result is curName2,
// with both open curName3. The name is not reserved, so the caller has to open its cursor before
// it asks for the same stem again.
QString freierName(const db::Session &session, const QString &stamm)
{
    QString alias = stamm;
    for (int n = 2; session.cursor(alias); ++n)
        alias = stamm + QString::number(n);
    return alias;
}

// Reads every row of a table into a map, key -> name; the German reason when
// the table cannot be read.
std::optional<QString> namenLesen(db::Session &session, const QString &tabelle,
                                  const std::function<QString(const db::Cursor &)> &schluessel,
                                  const std::function<QString(const db::Cursor &)> &name, QHash<QString, QString> &ziel)
{
    // The table is opened under a name of its own, so a cursor the caller already has on it keeps
    // its row position.
    const QString alias = freierName(session, QStringLiteral("curName"));
    auto c = session.use(tabelle, alias);
    if (!c.ok())
        return QStringLiteral("Die Tabelle %1 kann nicht gelesen werden: %2").arg(tabelle, c.error().text);
    db::Status st = (*c)->first();
    // An error and the end of the table both stop the loop; the status tested after the close
    // tells them apart.
    while (st.ok() && !(*c)->eof()) {
        const QString k = schluessel(**c);
        // With duplicate keys the first row read wins and later ones are ignored.
        if (!ziel.contains(k))
            ziel.insert(k, name(**c));
        st = (*c)->skip();
    }
    // Closed before the status is tested, so a failed read leaves no cursor open either.
    session.close(alias);
    if (!st.ok())
        return QStringLiteral("Die Tabelle %1 kann nicht gelesen werden: %2").arg(tabelle, st.error().text);
    return std::nullopt;
}

// Brings a number to its whole part as text, so that keys stored as text and keys stored as
// numbers compare equal: the text "1234.00" and the number 1234 both give "1234". Null, blank text
// and ".5" give "0"; an empty result does not occur.
QString zahlText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("0");
    // Text is cut at the point and not converted, so a number with more digits than a double can
    // hold keeps all of them.
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        if (const qsizetype p = t.indexOf(QLatin1Char('.')); p >= 0)
            t.truncate(p);
        return t.isEmpty() ? QStringLiteral("0") : t;
    }
    // The conversion cuts towards zero and does not round: 12.9 gives "12".
    return QString::number(qlonglong(v.toDouble()));
}

// The protocol callback is optional; without one the text is dropped.
void melden(const ExportAnzeige &anzeige, const QString &text)
{
    if (anzeige.protokoll)
        anzeige.protokoll(text);
}

struct Schritt {
    QString wort;
    QString skript;
};

// The invoice register with one row per attachment, and the attachments.
std::optional<QString> rechnungenBauen(db::Session &session, const QString &alias,
                                       QList<std::tuple<QString, QDate, QByteArray>> &anlagen)
{
    const QString aAlias = freierName(session, QStringLiteral("curRechAnla"));
    auto a = session.use(QStringLiteral("rechanla"), aAlias);
    if (!a.ok())
        return QStringLiteral("Die Tabelle rechanla kann nicht gelesen werden: ") + a.error().text;
    // Attachments per invoice number, which later decides how often the register row is repeated.
    QHash<QString, int> jeRechnung;
    db::Status st = (*a)->first();
    while (st.ok() && !(*a)->eof()) {
        // zahlText is applied to the number here and to rgnr of the register below; both sides
        // need the same form or the counts are not found.
        const QString nr = zahlText((*a)->value(QStringLiteral("rg_nr")));
        ++jeRechnung[nr];
        // Every attachment is collected with its content in memory, whether or not the register
        // holds an invoice for it. The list goes to anlagenErsetzen after the register has been
        // sent.
        anlagen.append({nr, (*a)->date("datum"), (*a)->value(QStringLiteral("anlage")).toByteArray()});
        st = (*a)->skip();
    }
    // Attachments are read to the end before the register is opened, since the row counts have to
    // be complete by then.
    session.close(aAlias);
    if (!st.ok())
        return QStringLiteral("Die Tabelle rechanla kann nicht gelesen werden: ") + st.error().text;

    const QString rAlias = freierName(session, QStringLiteral("curRechkonrQuelle"));
    auto r = session.use(QStringLiteral("rechkonr"), rAlias);
    if (!r.ok())
        return QStringLiteral("Die Tabelle rechkonr kann nicht gelesen werden: ") + r.error().text;
    // A cursor left under this name is replaced, but not before both source tables could be
    // opened.
    session.close(alias);
    // The cursor takes over the field list of rechkonr, which lets whole rows be appended
    // unchanged below.
    auto c = session.createCursor(alias, (*r)->table().fields);
    if (!c.ok()) {
        session.close(rAlias);
        return c.error().text;
    }
    {
        // The inner block ends the transaction object before the cursors are closed.
        db::Transaction t(session);
        st = t.ok() ? (*r)->first() : t.status();
        while (st.ok() && !(*r)->eof()) {
            // An invoice with belegt = 1 and three attachments is appended three times. value()
            // gives 0 for a number that is not in the map, so an invoice without attachments adds
            // no row.
            if (qlonglong((*r)->number("belegt")) == 1)
                for (int i = jeRechnung.value(zahlText((*r)->value(QStringLiteral("rgnr")))); st.ok() && i > 0; --i)
                    st = (*c)->append((*r)->row());
            // Moves on only after a good append; otherwise the status of skip would overwrite the
            // error and the loop would carry on.
            if (st.ok())
                st = (*r)->skip();
        }
        // The status of the commit replaces the one of the loop, so a failed commit is reported
        // like a failed read.
        if (st.ok())
            st = t.commit();
        else
            t.abandon();
    }
    session.close(rAlias);
    if (!st.ok()) {
        // Removes the cursor on failure, so that the caller never finds a partly filled register
        // under this name.
        session.close(alias);
        return QStringLiteral("Das Rechnungsregister kann nicht gelesen werden: ") + st.error().text;
    }
    return std::nullopt;
}

// Creates the web table rechanla when missing and refills it in one
// transaction; the reason when it kept what it had.
std::optional<QString> anlagenErsetzen(int h, const QList<std::tuple<QString, QDate, QByteArray>> &anlagen,
                                       const ExportAnzeige &anzeige)
{
    // Stands before the transaction because MySQL commits implicitly at a CREATE TABLE; inside, it
    // would end the transaction early.
    if (!glSQLExec(h, QStringLiteral("CREATE TABLE IF NOT EXISTS `rechanla` (rg_nr decimal(20,0), datum date, "
                                     "anlage longblob) CHARACTER SET utf8mb4")))
        return QStringLiteral("Die Webtabelle rechanla konnte nicht angelegt werden (siehe Logbuch).");
    if (!glSQLTransaktion(h))
        return QStringLiteral("Die Webtabelle rechanla konnte nicht geändert werden (siehe Logbuch).");
    melden(anzeige, QStringLiteral("Rechnungen werden exportiert... "));
    // From here on ganz carries the state: the first failed statement sets it to false, and no
    // further row is sent. An empty list leaves just the DELETE, so the web table ends up empty.
    bool ganz = glSQLExec(h, QStringLiteral("DELETE FROM `rechanla`"));
    int zeile = 0;
    for (const auto &[nr, datum, inhalt] : anlagen) {
        if (!ganz)
            break;
        melden(anzeige, QStringLiteral("Rechnungen [") + nr + QStringLiteral("] wird  exportiert"));
        // The content is bound and not written into the statement text, so binary data needs no
        // escaping.
        ganz = glSQLExec(h, QStringLiteral("INSERT INTO `rechanla` (rg_nr, datum, anlage) VALUES (?, ?, ?)"), {},
                         {nr, datum, inhalt});
        if (anzeige.fortschritt)
            anzeige.fortschritt(++zeile, int(anlagen.size()));
    }
    // Success needs both: every statement went through and the commit worked.
    if (ganz && glSQLCommit(h))
        return std::nullopt;
    // Reached after a refused statement as well as after a failed commit.
    glSQLRollback(h);
    return QStringLiteral("Die Anlagen wurden nicht ersetzt (siehe Logbuch).");
}

} // namespace

// The names serve as local table and as web table alike, and webDumpAusfuehren sends them in this
// order. Each entry has to be a table of the local database, or datensatzLesen refuses it.
QStringList webstammTabellen(bool anfragen)
{
    QStringList t{QStringLiteral("aart"),    QStringLiteral("abam"),    QStringLiteral("auftkopf"),
                  QStringLiteral("firm"),    QStringLiteral("grup"),    QStringLiteral("hhst"),
                  QStringLiteral("kost"),    QStringLiteral("kund"),    QStringLiteral("lief"),
                  QStringLiteral("obje"),    QStringLiteral("ortsteil"), QStringLiteral("strasse"),
                  QStringLiteral("stat"),    QStringLiteral("karb"),    QStringLiteral("fuma"),
                  QStringLiteral("pers"),    QStringLiteral("zkto"),    QStringLiteral("karbgrup")};
    if (anfragen)
        t << QStringLiteral("auft");
    return t;
}

// An end of 30 June gives the period from 1 January to 30 June of that year. If the table cannot
// be opened, has no row or holds no valid date, von stays invalid, which buchungsansichtBauen
// takes as a period without rows.
Zeitraum buchungszeitraum(db::Session &session)
{
    Zeitraum z;
    const QString alias = freierName(session, QStringLiteral("curInfoZeitraum"));
    auto c = session.use(QStringLiteral("info"), alias);
    // The order of the tests matters: the cursor may be touched only once the table is open, and
    // the date read only when it stands on a row.
    if (c.ok() && (*c)->first().ok() && (*c)->onRow()) {
        z.bis = (*c)->date("jaabdatum");
        if (z.bis.isValid())
            z.von = QDate(z.bis.year(), 1, 1);
    }
    session.close(alias);
    return z;
}

std::optional<QString> buchungsansichtBauen(db::Session &session, const Zeitraum &zeitraum, const QString &alias)
{
    // Held for the whole function, since bhDispPersstd is called further down without a session
    // argument.
    const db::CurrentSessionScope aktuell(session);
    // One map per key table, key to name. They are filled before the first disposition is read, so
    // each row needs only lookups and no search in a table.
    QHash<QString, QString> orts, stra, obje, kost, aart, firm, karb, fuma;
    // These small makers return the reader for one field. They keep only the pointer to the name,
    // which is fine for the string literals passed here.
    const auto nr = [](const char *f) { return [f](const db::Cursor &c) { return c.trimmedText(f); }; };
    const auto zahl = [](const char *f) { return [f](const db::Cursor &c) { return zahlText(c.value(QString::fromLatin1(f))); }; };
    const auto bez = [](const db::Cursor &c) { return c.trimmedText("bez"); };
    // Each entry names a table, how its key and its name are read, and the map they go to. The key
    // form has to match the lookup further down: orts_nr runs through zahlText on both sides, and
    // fuma uses satzart and number joined by a bar, so number 12 under A and under B stay two
    // entries, "A|12" and "B|12".
    const std::tuple<const char *, std::function<QString(const db::Cursor &)>, std::function<QString(const db::Cursor &)>,
                     QHash<QString, QString> *>
        listen[] = {
            {"ortsteil", zahl("orts_nr"), bez, &orts},
            {"strasse", nr("stra_nr"), bez, &stra},
            {"obje", nr("obje_nr"), bez, &obje},
            {"kost", nr("kost_nr"), bez, &kost},
            {"aart", nr("aart_nr"), bez, &aart},
            {"firm", nr("firm_nr"), bez, &firm},
            {"karb", nr("karb_nr"), bez, &karb},
            {"fuma", [](const db::Cursor &c) { return c.trimmedText("satzart") + QLatin1Char('|') + c.trimmedText("fuma_nr"); },
             [](const db::Cursor &c) { return c.trimmedText("bez1") + QStringLiteral(", ") + c.trimmedText("bez2"); }, &fuma},
        };
    // The first unreadable table ends the build; no other cursor is open at this point.
    for (const auto &[tabelle, schluessel, name, ziel] : listen)
        if (const std::optional<QString> fehler = namenLesen(session, QString::fromLatin1(tabelle), schluessel, name, *ziel))
            return fehler;

    // the staff hours are read from the open table auftpers
    const bool auftpersEigen = !session.cursor(QStringLiteral("auftpers"));
    // An auftpers that the caller already has open is used as it is and left open. Only one opened
    // here is closed again, on the error path and after the loop.
    if (auftpersEigen)
        if (auto p = session.use(QStringLiteral("auftpers")); !p.ok())
            return QStringLiteral("Die Tabelle auftpers kann nicht gelesen werden: ") + p.error().text;
    const QString dAlias = freierName(session, QStringLiteral("curAuftdispAnsicht"));
    // The index decides the row order of the view, as the rows are collected and appended in the
    // order they are read.
    auto d = session.use(QStringLiteral("auftdisp"), dAlias, db::CursorOptions::ordered(QStringLiteral("auftdisp_3")));
    if (!d.ok()) {
        if (auftpersEigen)
            session.close(QStringLiteral("auftpers"));
        return QStringLiteral("Die Tabelle auftdisp kann nicht gelesen werden: ") + d.error().text;
    }
    db::Status st = (*d)->setFilter(db::Condition::between(QStringLiteral("dispdat"), zeitraum.von, zeitraum.bis));
    // The rows are held in memory, so the source can be closed and any error known before the view
    // is created.
    QList<db::RowValues> zeilen;
    // With an invalid von the cursor is never placed on a row and the list stays empty.
    if (st.ok() && zeitraum.von.isValid())
        st = (*d)->first();
    while (st.ok() && zeitraum.von.isValid() && !(*d)->eof()) {
        const db::Cursor &c = **d;
        // An empty key gives an empty name even when the key table holds a row with a blank
        // number, which would otherwise supply its name here.
        const auto nachschlagen = [](const QHash<QString, QString> &m, const QString &k) {
            return k.isEmpty() ? QString() : m.value(k);
        };
        db::RowValues z;
        const QString auft = c.trimmedText("auft_nr");
        const double disp = c.number("disp_nr");
        z.insert(QStringLiteral("auft_nr"), auft);
        z.insert(QStringLiteral("disp_nr"), qlonglong(disp));
        z.insert(QStringLiteral("dispdat"), c.date("dispdat"));
        z.insert(QStringLiteral("anzstd"), bhDispPersstd(auft, disp));
        // The source field text becomes disptext here, and auftstatus becomes dispstatus two lines
        // on; the other source fields keep their names.
        z.insert(QStringLiteral("disptext"), glMemofilter(c.text("text")).trimmed());
        z.insert(QStringLiteral("einsatzort"), glMemofilter(c.text("einsatzort")).trimmed());
        z.insert(QStringLiteral("dispstatus"), qlonglong(c.number("auftstatus")));
        z.insert(QStringLiteral("aart_nr"), c.trimmedText("aart_nr"));
        z.insert(QStringLiteral("aart_bez"), nachschlagen(aart, c.trimmedText("aart_nr")));
        z.insert(QStringLiteral("menge"), c.number("menge"));
        // A number of 0 counts as no district and leads to an empty key. Without this test
        // zahlText would give "0", and a district stored under 0 would lend its name.
        const QString ortsNr = c.number("orts_nr") != 0 ? zahlText(c.value(QStringLiteral("orts_nr"))) : QString();
        z.insert(QStringLiteral("orts_nr"), qlonglong(c.number("orts_nr")));
        z.insert(QStringLiteral("orts_bez"), nachschlagen(orts, ortsNr));
        // These five pairs follow one pattern: the trimmed key is stored and its name is looked up
        // in the map that was filled from the table of that key.
        for (const auto &[feldNr, feldBez, karte] :
             {std::tuple{"stra_nr", "stra_bez", &stra}, std::tuple{"obje_nr", "obje_bez", &obje},
              std::tuple{"kost_nr", "kost_bez", &kost}, std::tuple{"firm_nr", "firm_bez", &firm},
              std::tuple{"karb_nr", "karb_bez", &karb}}) {
            const QString k = c.trimmedText(feldNr);
            z.insert(QString::fromLatin1(feldNr), k);
            z.insert(QString::fromLatin1(feldBez), nachschlagen(*karte, k));
        }
        for (const char *kosten : {"eperskostbg", "efuhrkostbg", "emaskostbg", "ematkostbg", "efrekostbg", "efeskostbg",
                                   "ezuskostbg"})
            z.insert(QString::fromLatin1(kosten), c.number(kosten));
        // Stored as text without decimals; a row without an invoice number gets "0" and not an
        // empty text.
        z.insert(QStringLiteral("rgnr"), zahlText(c.value(QStringLiteral("rgnr"))));
        z.insert(QStringLiteral("rgdat"), c.date("rgdat"));
        z.insert(QStringLiteral("intdat"), c.date("intdat"));
        z.insert(QStringLiteral("anfrage_nr"), qlonglong(c.number("anfrage_nr")));
        const QString satzart = c.trimmedText("satzart");
        const QString fumaNr = c.trimmedText("fuma_nr");
        z.insert(QStringLiteral("satzart"), satzart);
        z.insert(QStringLiteral("fuma_nr"), fumaNr);
        // The key is put together exactly as in the list above. The number is tested alone,
        // because the joined key is never empty on account of the bar.
        z.insert(QStringLiteral("fuma_bez"), fumaNr.isEmpty() ? QString() : fuma.value(satzart + QLatin1Char('|') + fumaNr));
        zeilen << z;
        st = (*d)->skip();
    }
    // Both closes come before the status test, so they happen after a broken-off loop too.
    session.close(dAlias);
    if (auftpersEigen)
        session.close(QStringLiteral("auftpers"));
    if (!st.ok())
        return QStringLiteral("Die Tabelle auftdisp kann nicht gelesen werden: ") + st.error().text;

    // An earlier view under this name is given up only now that all dispositions could be read.
    session.close(alias);
    auto c = session.createCursor(alias, ansichtFelder());
    if (!c.ok())
        return c.error().text;
    {
        db::Transaction t(session);
        st = t.status();
        for (const db::RowValues &z : zeilen) {
            if (!st.ok())
                break;
            st = (*c)->append(z);
        }
        // A failed append gives up the whole transaction; the view is either complete or closed
        // again below.
        if (st.ok())
            st = t.commit();
        else
            t.abandon();
    }
    if (!st.ok()) {
        session.close(alias);
        return QStringLiteral("Die Buchungsansicht kann nicht angelegt werden: ") + st.error().text;
    }
    return std::nullopt;
}

Exportergebnis webDumpAusfuehren(db::Session &session, const DumpAuswahl &auswahl, const Zeitraum &zeitraum,
                                 const ExportAnzeige &anzeige)
{
    const db::CurrentSessionScope aktuell(session);
    glLogbuch(QStringLiteral("Export in WEBDatenbank"));
    Exportergebnis e;
    // A negative handle means that no connection came about. The run goes on, because the scripts
    // are still written.
    const int h = glSQLVerbinden(ProjektUmgebung().text("odbcweb"));
    e.verbunden = h >= 0;
    if (!e.verbunden)
        glMeldung(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."));
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text("fxppfad"));

    // one step: a script and the tables written into it, each sent and swapped in
    const auto schritt = [&](const QString &wort, const QString &datei,
                             const std::function<void(QFile &, const std::function<void(const QString &, const QString &)> &)>
                                 &inhalt) {
        QFile skript(ordner + datei);
        // An empty folder is refused, since the bare file name would otherwise land in the current
        // directory. The failure ends this step only; the later ones open their own scripts.
        if (ordner.isEmpty() || !skript.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QString fehler = QStringLiteral("Das Skript %1 konnte nicht angelegt werden.").arg(ordner + datei);
            e.unveraendert << fehler;
            melden(anzeige, fehler);
            glLogbuch(QStringLiteral("Export zur Webdatenbank: ") + fehler);
            return;
        }
        e.skripte << skript.fileName();
        // writes the working cursor `alias` under web table `tabelle`, sends it and closes it
        const auto tabelleAusgeben = [&](const QString &alias, const QString &tabelle) {
            // Without an open cursor of this name there is nothing to write, and the table appears
            // in neither result list.
            db::Cursor *c = session.cursor(alias);
            if (!c)
                return;
            melden(anzeige, QStringLiteral("SQL-Dump für die Tabelle [") + tabelle.toUpper()
                                + QStringLiteral("] wird verarbeitet"));
            // The script comes first: if it cannot be written, the web table is not touched. The
            // script fills the table under its work name with the prefix vz_neu_.
            if (!dbf2sql(skript, *c, QStringLiteral("vz_neu_") + tabelle)) {
                e.unveraendert << QStringLiteral("%1: Das Skript %2 konnte nicht geschrieben werden.").arg(tabelle, datei);
                glLogbuch(QStringLiteral("Export zur Webdatenbank: das Skript ") + datei
                          + QStringLiteral(" konnte nicht geschrieben werden (") + tabelle + QLatin1Char(')'));
            } else if (e.verbunden) {
                if (const std::optional<QString> grund = webTabelleErsetzen(h, session, *c, tabelle, anzeige))
                    e.unveraendert << tabelle + QStringLiteral(": ") + *grund;
                else
                    e.getauscht << tabelle;
            }
            // Closing on every outcome frees the name, so the next master table can use the same
            // alias again.
            session.close(alias);
        };
        // The body runs while the script is open; the tables it puts out follow one another in the
        // same file.
        inhalt(skript, tabelleAusgeben);
        skript.close();
        melden(anzeige, wort + QStringLiteral(" - Export abgeschlossen"));
    };

    // For errors that occur before a table reaches the script; they go to the result, the display
    // and the log book alike.
    const auto fehlerMelden = [&](const QString &fehler) {
        e.unveraendert << fehler;
        melden(anzeige, fehler);
        glLogbuch(QStringLiteral("Export zur Webdatenbank: ") + fehler);
    };

    if (auswahl.stammdaten)
        schritt(QStringLiteral("WEBSTAMM"), QStringLiteral("webstamm.sql"), [&](QFile &, const auto &ausgeben) {
            for (const QString &t : webstammTabellen(auswahl.anfragen)) {
                Datensatz s;
                s.tabelle = t;
                s.filename = t;
                // The only master table with a condition here. It is a text in the expression
                // grammar that satzLesen checks, not SQL.
                if (t == QLatin1String("hhst"))
                    s.cwhere = QStringLiteral("typ <> \"B\"");
                const QString alias = freierName(session, QStringLiteral("curTemp"));
                // The null pointer says that the row count is not wanted. A table without rows is
                // therefore put out as well and empties its web table, unlike in
                // webExportAusfuehren. After an error the loop goes on with the next table.
                if (const std::optional<QString> fehler = datensatzLesen(session, s, alias, nullptr)) {
                    fehlerMelden(*fehler);
                    continue;
                }
                ausgeben(alias, t);
            }
        });
    if (auswahl.buchungen)
        schritt(QStringLiteral("WEBDISP"), QStringLiteral("webdisp.sql"), [&](QFile &, const auto &ausgeben) {
            const QString alias = freierName(session, QStringLiteral("curWEBDISP"));
            if (const std::optional<QString> fehler = buchungsansichtBauen(session, zeitraum, alias))
                fehlerMelden(QStringLiteral("auftdisp: ") + *fehler);
            else
                ausgeben(alias, QStringLiteral("auftdisp"));
        });
    if (auswahl.rechnungen)
        schritt(QStringLiteral("WEBRECH"), QStringLiteral("webrech.sql"), [&](QFile &, const auto &ausgeben) {
            const QString alias = freierName(session, QStringLiteral("curRechKoNr"));
            QList<std::tuple<QString, QDate, QByteArray>> anlagen;
            // Fills the cursor and the list of attachments together. If either source cannot be
            // read, neither rechkonr nor rechanla is sent.
            if (const std::optional<QString> fehler = rechnungenBauen(session, alias, anlagen)) {
                fehlerMelden(QStringLiteral("rechkonr: ") + *fehler);
                return;
            }
            ausgeben(alias, QStringLiteral("rechkonr"));
            // The attachments travel over the connection alone and are not written into the
            // script, so without one the step ends here.
            if (!e.verbunden)
                return;
            if (const std::optional<QString> grund = anlagenErsetzen(h, anlagen, anzeige))
                e.unveraendert << QStringLiteral("rechanla: ") + *grund;
            else
                e.getauscht << QStringLiteral("rechanla");
        });
    glSQLDisconnect(h);
    // Shown once at the end, for all steps together.
    glMeldung(exportMeldung(e));
    return e;
}

} // namespace vz::austausch
