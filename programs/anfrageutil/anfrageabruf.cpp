/*
 * Pulls released requests from two outside databases into the local tables, reports statuses back
 * to the web, and repeats one of the pulls on a timer. A pull reads everything over one
 * connection, replaces the local rows in one transaction, and only after the commit marks the
 * requests exported at the source over a second connection. A failure before the commit thus
 * leaves both sides as they were, and one after it only makes the next pull fetch the same
 * requests again. webEingangLesen() picks the pulls by the project's settings; Amexusbeobachtung
 * repeats the second one and has its callbacks refresh the list.
 */
#include "programs/anfrageutil/anfrageabruf.h"

#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/values.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace vz::anfr {

using vz::db::Cursor;
using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

// The installations whose desk does more than the pull.
constexpr Webabgleichsregel kWebabgleich[] = {
    {Installation::AnfragenNeuExport, true, false},
    {Installation::AnfragenStatusabgleich, false, true},
};

const QString kKeineVerbindungWeb = QStringLiteral("Es kann zur Zeit keine Verbindung zum KORVA_Webauftrag hergestellt werden: ");
const QString kKeinErgebnisWeb = QStringLiteral("Die MySQL-Datenbank liefert zur Zeit kein Ergebnis");

QString webQuelle()
{
    return ProjektUmgebung().text("odbcweb").trimmed();
}

// The source name can be left out of the project settings; then "AmexusDB" is used. webQuelle()
// has no such fallback.
QString amexusQuelle()
{
    const QString q = ProjektUmgebung().text("odbcamexus").trimmed();
    return q.isEmpty() ? QStringLiteral("AmexusDB") : q;
}

// A connection for one task: closed when it goes.
class Verbindung {
public:
    explicit Verbindung(const QString &quelle) : m_handle(glSQLVerbinden(quelle)) {}
    ~Verbindung() { glSQLDisconnect(m_handle); }
    // A copy would disconnect the same handle a second time.
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;
    // A handle of -1 stands for a refused connection; callers ask this before they run a
    // statement.
    bool offen() const { return m_handle != -1; }
    int handle() const { return m_handle; }

private:
    int m_handle;
};

// Runs a statement into the working cursor `cursor` of the session and
// answers its rows (field names in lower case); the cursor is closed again.
// False when the statement or its rows were refused.
bool holen(Session &sitzung, const Verbindung &v, const QString &sql, const QList<QVariant> &werte,
           const QString &cursor, QList<RowValues> &zeilen)
{
    // Cleared first, so a refused statement leaves no rows of an earlier call behind.
    zeilen.clear();
    // glSQLExec() is given no session, so this one is made the current one; the result cursor is
    // looked up in it afterwards.
    vz::db::CurrentSessionScope aktuell(sitzung);
    // the statement selects its cursor: the caller's selection comes back
    const QString gewaehlt = sitzung.selectedAlias();
    // Every way out from here on calls this. If nothing was selected before, or the old alias can
    // no longer be selected, the session is left with no selection.
    const auto zurueck = [&] {
        if (gewaehlt.isEmpty() || !sitzung.select(gewaehlt))
            sitzung.selectNone();
    };
    if (!glSQLExec(v.handle(), sql, cursor, werte)) {
        zurueck();
        return false;
    }
    Cursor *c = sitzung.cursor(cursor);
    if (!c) {
        zurueck();
        return false;
    }
    // Stays true only while each move of the cursor succeeds. If a skip fails after row 3 of 10,
    // the three rows are in `zeilen`, but the answer is false and the callers drop them.
    bool ganz = c->first().ok();
    while (ganz && !c->eof()) {
        RowValues z;
        const QList<QVariant> werteDerZeile = c->values();
        const auto &felder = c->table().fields;
        // Lower-case keys let lokaleZeile() and nummerAus() find a field however the source spells
        // it.
        for (qsizetype i = 0; i < felder.size() && i < werteDerZeile.size(); ++i)
            z.insert(felder.at(i).name.toLower(), werteDerZeile.at(i));
        zeilen.append(z);
        ganz = c->skip(1).ok();
    }
    sitzung.close(cursor);
    zurueck();
    return ganz;
}

// A row without the field, or with a value that is no number, gives 0.
qint64 nummerAus(const RowValues &zeile)
{
    return zeile.value(QStringLiteral("anfrage_nr")).toLongLong();
}

// A fetched request with what belongs to it.
struct Abgerufen {
    // The rows stay as the source gave them, keyed by lower-case names; they are converted only
    // when appended. In a pull without details `anlagen` and `positionen` stay empty, and
    // kennzeichnen() then marks the request's own row alone.
    qint64 nr = 0;
    RowValues auft;
    QList<RowValues> anlagen;
    QList<RowValues> positionen;
};

// The local row of a fetched one: every field of the table the source gives,
// converted; the others empty.
RowValues lokaleZeile(const vz::db::TableDef &tabelle, const RowValues &quelle)
{
    RowValues out;
    // The local table decides: source fields it does not know are dropped, and fields the source
    // lacks are left out of the row. A field the source has as null goes in with the table's empty
    // value.
    for (const FieldDef &f : tabelle.fields) {
        const auto it = quelle.constFind(f.name.toLower());
        if (it != quelle.constEnd())
            out.insert(f.name, alsFeldwert(f, it.value()));
    }
    return out;
}

// Appends rows to a local table through a cursor of its own and stops at the first refused one.
// Rows appended before that stay until the caller's transaction is given up, so it has to run
// inside one, as in ersetzen().
Status anhaengen(Session &sitzung, const QString &tabelle, const QList<RowValues> &zeilen)
{
    // An empty list succeeds without the table being opened.
    if (zeilen.isEmpty())
        return Status();
    const auto def = sitzung.tableDef(tabelle);
    if (!def)
        return vz::db::makeError(vz::db::errc::Setup, QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(tabelle));
    // The prefix keeps this cursor apart from one the caller may have open under the table's own
    // name; a leftover of the same alias is closed first.
    const QString alias = QStringLiteral("abruf_") + tabelle;
    sitzung.close(alias);
    auto c = sitzung.use(tabelle, alias);
    if (!c)
        return c.status();
    Status st;
    for (const RowValues &z : zeilen) {
        st = (*c)->append(lokaleZeile(*def, z));
        if (!st)
            break;
    }
    sitzung.close(alias);
    return st;
}

// The fetched attachments appended, after the local rows of their requests
// were deleted in this level: each keeps the web's number unless another
// local attachment (of a request not fetched now, or one drawn here) holds
// it; such a one gets the next free number of the local pool, named in
// `umnummeriert` for the log book after the commit.
Status anlagenAnhaengen(Session &sitzung, QList<RowValues> anlagen, QStringList &umnummeriert)
{
    const QString nrFeld = QStringLiteral("anlage_nr");
    QSet<qint64> belegt;
    // The numbers are looked up in blocks of 200 to keep the list of placeholders short: 450
    // attachments make three queries of 200, 200 and 50. No attachments make no query.
    for (qsizetype von = 0; von < anlagen.size(); von += 200) {
        QStringList platz;
        QList<QVariant> nummern;
        for (qsizetype i = von; i < std::min(anlagen.size(), von + 200); ++i) {
            platz.append(QStringLiteral("?"));
            nummern.append(anlagen.at(i).value(nrFeld).toLongLong());
        }
        auto r = sitzung.query(Query(QStringLiteral("SELECT \"anlage_nr\" FROM {anlage} WHERE \"anlage_nr\" IN (%1)")
                                         .arg(platz.join(QStringLiteral(", "))),
                                     nummern));
        if (!r)
            return r.status();
        for (const auto &z : r->rows)
            belegt.insert(z.value(0).toLongLong());
    }
    QList<RowValues> eigene, neue;
    for (RowValues &a : anlagen) {
        const qint64 nr = a.value(nrFeld).toLongLong();
        // `belegt` holds the numbers found locally and grows with each one kept here. If 7 is free
        // and two fetched attachments carry it, the first keeps 7 and the second is renumbered; if
        // 7 is taken locally, both are.
        if (belegt.contains(nr)) {
            neue.append(a);
            continue;
        }
        belegt.insert(nr); // a second fetched one with this number is numbered anew
        eigene.append(a);
    }
    Status st = anhaengen(sitzung, QStringLiteral("anlage"), eigene);
    for (RowValues &a : neue) {
        if (!st)
            break;
        // Drawn one at a time and only after the rows that keep their number have been appended.
        auto n = vz::db::nextNumber(sitzung, QStringLiteral("anlage"), nrFeld);
        if (!n)
            return n.status();
        // Built before the number is overwritten in the next step, while the row still holds the
        // web's number.
        umnummeriert.append(QStringLiteral("Die Anlage %1 der Anfrage %2 aus dem Web hat die lokale Nummer %3 erhalten, "
                                           "da die Nummer %1 hier schon vergeben ist.")
                                .arg(a.value(nrFeld).toLongLong())
                                .arg(a.value(QStringLiteral("anfrage_nr")).toLongLong())
                                .arg(*n));
        a.insert(nrFeld, *n);
        st = anhaengen(sitzung, QStringLiteral("anlage"), {a});
    }
    return st;
}

// Replaces the local rows of the fetched requests in one level: each
// request's row and, with `mitDetails`, its attachments and catalogue lines.
Status ersetzen(Session &sitzung, const QList<Abgerufen> &abgerufen, bool mitDetails)
{
    // The steps share `st`: once one has failed, the later ones are skipped and the transaction is
    // abandoned at the end.
    vz::db::Transaction t(sitzung);
    Status st = t.status();
    if (st) {
        // The numbers of all fetched requests are locked before the first row is deleted.
        QList<RowValues> schluessel;
        for (const Abgerufen &a : abgerufen)
            schluessel.append({{QStringLiteral("anfrage_nr"), a.nr}});
        st = vz::db::lockNumbersEach(sitzung, QStringLiteral("auft"), schluessel);
    }
    // Without details the local attachments and catalogue lines are not touched, since the source
    // gave none to put in their place.
    QStringList tabellen{QStringLiteral("auft")};
    if (mitDetails)
        tabellen << QStringLiteral("anlage") << QStringLiteral("auftkarb");
    for (const Abgerufen &a : abgerufen) {
        for (const QString &tabelle : tabellen) {
            if (!st)
                break;
            // Deleting first makes a repeated pull harmless: a request fetched twice replaces its
            // own rows. It also frees its attachment numbers, so anlagenAnhaengen() finds only
            // those held by other requests.
            auto r = sitzung.execute(Query(QStringLiteral("DELETE FROM {%1} WHERE \"anfrage_nr\" = ?").arg(tabelle),
                                           {a.nr}));
            if (!r)
                st = r.status();
        }
    }
    QList<RowValues> auft, anlagen, positionen;
    for (const Abgerufen &a : abgerufen) {
        auft.append(a.auft);
        anlagen.append(a.anlagen);
        positionen.append(a.positionen);
    }
    if (st)
        st = anhaengen(sitzung, QStringLiteral("auft"), auft);
    QStringList umnummeriert;
    if (st && mitDetails)
        st = anlagenAnhaengen(sitzung, anlagen, umnummeriert);
    if (st && mitDetails)
        st = anhaengen(sitzung, QStringLiteral("auftkarb"), positionen);
    if (st)
        st = t.commit();
    if (!st) {
        t.abandon();
        return st;
    }
    // Only now are the new numbers final; written earlier, the log book could name some that were
    // rolled back. If the log book refuses a line, the user sees it as a message.
    for (const QString &zeile : std::as_const(umnummeriert))
        if (!glLogbuch(zeile))
            glMeldung(zeile);
    return st;
}

// Marks the committed requests (and catalogue lines) exported at the source;
// those whose mark was refused are named.
void kennzeichnen(const QString &quelle, const QString &tabelle, const QList<Abgerufen> &abgerufen)
{
    QStringList offen;
    Verbindung v(quelle);
    for (const Abgerufen &a : abgerufen) {
        // Without a connection `ok` is false for every request, so all of them are named in the
        // message below.
        bool ok = v.offen()
                  && glSQLExec(v.handle(), QStringLiteral("UPDATE %1 SET exportiert = ? WHERE anfrage_nr = ?").arg(tabelle),
                               {}, {1, a.nr});
        // The first refused update skips the request's remaining lines, and the request counts as
        // not marked, even if its own row was.
        for (const RowValues &p : a.positionen)
            ok = ok
                 && glSQLExec(v.handle(),
                              QStringLiteral("UPDATE auftkarb SET exportiert = ? WHERE anfrage_nr = ? AND lfd_nr = ?"),
                              {}, {1, a.nr, p.value(QStringLiteral("lfd_nr"))});
        // A request named here keeps at least one row without the mark. The local data is
        // committed already, so the pull still counts as successful.
        if (!ok)
            offen.append(QString::number(a.nr));
    }
    if (!offen.isEmpty())
        glMeldung(QStringLiteral("Die Anfragen %1 wurden übernommen, an der Quelle %2 aber nicht als exportiert "
                                 "gekennzeichnet; der nächste Abruf übernimmt sie noch einmal.")
                      .arg(offen.join(QStringLiteral(", ")), quelle),
                  true);
}

void lokalerFehler(const vz::db::Error &fehler)
{
    glFehler(QStringLiteral("Die abgerufenen Anfragen konnten nicht gespeichert werden: %1").arg(fehler.text), true);
}

// The pull of one source: the requests, with `mitDetails` their attachments
// and catalogue lines.
bool abrufen(Session &sitzung, const QString &quelle, const QString &tabelle, bool mitDetails,
             const QString &keineVerbindung, const QString &keinErgebnis)
{
    QList<Abgerufen> abgerufen;
    {
        // This connection closes at the end of the block, before the local transaction begins;
        // kennzeichnen() opens its own. All rows are in memory by then.
        Verbindung v(quelle);
        if (!v.offen()) {
            glMeldung(keineVerbindung);
            return false;
        }
        QList<RowValues> zeilen;
        // Takes every status from 3 up, so also done or cancelled requests, as long as the source
        // has not marked them exported.
        if (!holen(sitzung, v,
                   QStringLiteral("SELECT * FROM %1 WHERE status >= ? AND exportiert = ? ORDER BY anfrage_nr").arg(tabelle),
                   {status::Freigegeben, 0}, QStringLiteral("curAnfragenWeb"), zeilen)) {
            glMeldung(keinErgebnis);
            return false;
        }
        for (const RowValues &z : zeilen) {
            Abgerufen a;
            a.nr = nummerAus(z);
            a.auft = z;
            // One failed read of details gives up the whole pull, including the requests already
            // read; nothing has been stored or marked at this point.
            if (mitDetails
                && (!holen(sitzung, v, QStringLiteral("SELECT * FROM anlage WHERE anfrage_nr = ?"), {a.nr},
                           QStringLiteral("curAnfragenAnlage"), a.anlagen)
                    || !holen(sitzung, v, QStringLiteral("SELECT * FROM auftkarb WHERE anfrage_nr = ? ORDER BY lfd_nr"),
                              {a.nr}, QStringLiteral("curAuftkarbWeb"), a.positionen))) {
                glMeldung(keinErgebnis);
                return false;
            }
            abgerufen.append(std::move(a));
        }
    }
    // Nothing new answers false, just as a failure does; true means that at least one request was
    // stored.
    if (abgerufen.isEmpty())
        return false;
    if (const Status st = ersetzen(sitzung, abgerufen, mitDetails); !st) {
        lokalerFehler(st.error());
        return false;
    }
    // Must follow the commit: marked earlier, a request whose local save failed would not be
    // selected again.
    kennzeichnen(quelle, tabelle, abgerufen);
    return true;
}

} // namespace

// An installation missing from the table gets a default-made rule.
Webabgleichsregel webabgleichsregel()
{
    const Installation hier = installation();
    for (const Webabgleichsregel &r : kWebabgleich)
        if (r.installation == hier)
            return r;
    return {};
}

// Converts a value from an outside database to the type of the local field. Null, and text that
// cannot be read as a number or date, becomes the field's empty value, so a bad value does not
// stop the pull.
QVariant alsFeldwert(const FieldDef &feld, const QVariant &wert)
{
    const QVariant leer = vz::db::emptyValue(feld);
    if (!wert.isValid() || wert.isNull())
        return leer;
    bool ok = false;
    switch (feld.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return wert.toString();
    case FieldType::MemoBinary:
        // Bytes are kept as they are; any other value is stored as its text in UTF-8.
        return wert.typeId() == QMetaType::QByteArray ? wert : QVariant(wert.toString().toUtf8());
    case FieldType::Logical:
        if (wert.typeId() == QMetaType::Bool)
            return wert.toBool();
        // Only the number 1 counts as true: 1, "1" and " 1.0 " do, while "true" is no number and
        // gives false.
        return wert.toString().trimmed().toDouble(&ok) == 1 && ok;
    case FieldType::Integer: {
        const double d = wert.toString().trimmed().toDouble(&ok);
        // The fraction is cut off, not rounded: "12.7" gives 12.
        return ok ? QVariant(int(d)) : leer;
    }
    case FieldType::Numeric:
    case FieldType::Double: {
        // A double is taken directly, without the way through text. Text needs a decimal point:
        // "3.5" is read, "3,5" gives the empty value.
        const double d = wert.typeId() == QMetaType::Double ? wert.toDouble() : wert.toString().trimmed().toDouble(&ok);
        return ok || wert.typeId() == QMetaType::Double ? QVariant(d) : leer;
    }
    case FieldType::Date: {
        if (wert.typeId() == QMetaType::QDate)
            return wert;
        if (wert.typeId() == QMetaType::QDateTime)
            return wert.toDateTime().date();
        const QString t = wert.toString().trimmed();
        for (const char *format : {"yyyy-MM-dd", "yyyyMMdd", "dd.MM.yyyy"}) {
            // Only as many characters as the format has are read, so a time behind the date does
            // no harm: "2024-03-05 00:00:00" is cut to "2024-03-05".
            const QDate d = QDate::fromString(t.left(QByteArray(format).size()), QLatin1String(format));
            if (d.isValid())
                return d;
        }
        return leer;
    }
    case FieldType::DateTime: {
        if (wert.typeId() == QMetaType::QDateTime)
            return wert;
        // A plain date becomes midnight of that day.
        if (wert.typeId() == QMetaType::QDate)
            return QDateTime(wert.toDate(), QTime(0, 0));
        const QDateTime d = QDateTime::fromString(wert.toString().trimmed(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : leer;
    }
    }
    return leer;
}

// The web source keeps its requests in `auft` and gives attachments and catalogue lines with them.
bool pruefeweb(Session &sitzung)
{
    const QString quelle = webQuelle();
    return abrufen(sitzung, quelle, QStringLiteral("auft"), true, kKeineVerbindungWeb + quelle, kKeinErgebnisWeb);
}

// This source keeps its requests in `anfragen` and is read without details, so local attachments
// and catalogue lines stay.
bool pruefeamexus(Session &sitzung)
{
    return abrufen(sitzung, amexusQuelle(), QStringLiteral("anfragen"), false,
                   QStringLiteral("Es kann zur Zeit keine Verbindung zur AmexusDB hergestellt werden!"),
                   QStringLiteral("Die MSSQL-Datenbank liefert zur Zeit kein Ergebnis!"));
}

// Looks for requests the web has as released and exported but the local table lacks, and reports
// each through bhmeldStatusWeb(). The pull would not fetch them, as it reads only rows with
// exportiert = 0. Answers how many reports succeeded, or -1 when a connection or query failed;
// reports made before a failed local query stay made.
int anfragenNeuExportieren(Session &sitzung)
{
    const QString quelle = webQuelle();
    bhWartenFenster(QStringLiteral("Anfragen werden geprüft..."));
    QList<RowValues> zeilen;
    {
        Verbindung v(quelle);
        if (!v.offen()) {
            // Each way out ends the waiting window first, so it does not stand beside the message.
            bhWartenFenster({}, 0);
            glMeldung(kKeineVerbindungWeb + QStringLiteral("ODBC ") + quelle);
            return -1;
        }
        if (!holen(sitzung, v, QStringLiteral("SELECT anfrage_nr FROM auft WHERE status = ? AND exportiert = ? ORDER BY anfrage_nr"),
                   {status::Freigegeben, 1}, QStringLiteral("curAnfragenPruef"), zeilen)) {
            bhWartenFenster({}, 0);
            glMeldung(kKeinErgebnisWeb);
            return -1;
        }
    }
    QString liste;
    int neu = 0;
    for (const RowValues &z : zeilen) {
        const qint64 nr = nummerAus(z);
        auto r = sitzung.query(Query(QStringLiteral("SELECT 1 FROM {auft} WHERE \"anfrage_nr\" = ?"), {nr}));
        if (!r) {
            bhWartenFenster({}, 0);
            glDatenfehler(r.error());
            return -1;
        }
        // The request is here already, so the export did arrive.
        if (!r->rows.isEmpty())
            continue;
        if (bhmeldStatusWeb(double(nr), {}, 0, 20)) {
            // Only successful reports are listed and counted; for 17 and 23 the text is "17 - 23 -
            // ".
            liste += QString::number(nr) + QStringLiteral(" - ");
            ++neu;
        }
    }
    bhWartenFenster({}, 0);
    if (!liste.isEmpty())
        glMeldung(QStringLiteral("Anfragen Export Neu: \n\n") + liste, true);
    return neu;
}

// Writes the local status of requests to the web, one update each. The connection stays open for
// the whole run and closes on return.
bool anfragenStatusAbgleichen(Session &sitzung)
{
    const QString quelle = webQuelle();
    bhWartenFenster(QStringLiteral("Anfragen werden geprüft..."));
    Verbindung v(quelle);
    if (!v.offen()) {
        bhWartenFenster({}, 0);
        glMeldung(kKeineVerbindungWeb + QStringLiteral("ODBC ") + quelle);
        return false;
    }
    const int jahr = ProjektUmgebung().date("aktujahr").year();
    // Two groups are sent: requests with an order number in status 4 to 6, whatever their date,
    // and those in status 7 to 10 dated from 1 January of the year before. With 2024 as the
    // current year that is from 2023-01-01.
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"anfrage_nr\", \"status\", \"auft_nr\" FROM {auft} "
                                                "WHERE (\"auft_nr\" <> '' AND \"status\" IN (?, ?, ?)) "
                                                "OR (\"status\" > ? AND \"datum\" >= ?) ORDER BY \"anfrage_nr\""),
                                 {status::Exportiert, status::Uebernommen, status::InArbeit, status::InArbeit,
                                  QDate(jahr - 1, 1, 1)}));
    if (!r) {
        bhWartenFenster({}, 0);
        glDatenfehler(r.error());
        return false;
    }
    QStringList fehler;
    for (const QList<QVariant> &z : r->rows) {
        const qint64 nr = z.at(0).toLongLong();
        const int stand = z.at(1).toInt();
        bhWartenFenster(z.at(2).toString().trimmed() + QString(10, u' ') + QString::number(stand));
        // A refused update does not stop the run; its request is named at the end.
        if (!glSQLExec(v.handle(), QStringLiteral("UPDATE auft SET status = ? WHERE anfrage_nr = ?"), {}, {stand, nr}))
            fehler.append(QString::number(nr));
    }
    bhWartenFenster({}, 0);
    if (!fehler.isEmpty())
        glMeldung(QStringLiteral("Fehler bei Anfrage: ") + fehler.join(QStringLiteral(", ")), true);
    // True means the run reached its end, even if single requests were refused.
    return true;
}

// False can mean that this installation has no such step, that the user declined, or that the run
// failed; the caller cannot tell which.
bool anfragenAktualisieren(Session &sitzung)
{
    if (!webabgleichsregel().statusBeimAktualisieren)
        return false;
    if (!glFrageJN(QStringLiteral("Sollen die Webanfragen geprüft werden?")))
        return false;
    return anfragenStatusAbgleichen(sitzung);
}

// Both sources are read only while the project's "lfdjahr" flag is set, and each has a switch of
// its own. The two results are independent: a failed web pull does not keep the second source from
// being read.
Webeingang webEingangLesen(Session &sitzung)
{
    Webeingang e;
    const projektumgebung &env = ProjektUmgebung();
    const bool jahrOffen = env.flag("lfdjahr");
    if (jahrOffen && env.trimmedFlag("webauftrag")) {
        // Runs ahead of the pull; its result is not looked at, so the pull follows even after a
        // -1.
        if (webabgleichsregel().neuExportVorAbruf)
            anfragenNeuExportieren(sitzung);
        e.web = pruefeweb(sitzung);
    }
    if (jahrOffen && env.trimmedFlag("schnittstelleauftrag")) {
        e.amexus = pruefeamexus(sitzung);
        // Follows from the switch alone, also when the pull brought nothing or failed.
        e.beobachten = true;
    }
    return e;
}

// ---- the watch ----------------------------------------------------------------

namespace {

class QtTakt final : public Takt {
public:
    QtTakt()
    {
        // The callback is looked up at each timeout, so it can be set after construction, as
        // Amexusbeobachtung does, and a cleared one is skipped.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (ablauf)
                ablauf();
        });
    }
    void starten(int ms) override { m_timer.start(ms); }
    void anhalten() override { m_timer.stop(); }
    bool laeuft() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Takt> qtTakt()
{
    return std::make_unique<QtTakt>();
}

// Takes over the timer, which must not be null, and hooks tick() into it. Nothing runs until
// starten() is called.
Amexusbeobachtung::Amexusbeobachtung(Session &sitzung, std::unique_ptr<Takt> takt)
    : m_sitzung(sitzung), m_takt(std::move(takt))
{
    m_takt->ablauf = [this] { tick(); };
}

Amexusbeobachtung::~Amexusbeobachtung()
{
    m_takt->anhalten();
    // The callback holds `this`, so it must not stay behind in the timer.
    m_takt->ablauf = nullptr;
}

void Amexusbeobachtung::starten()
{
    m_takt->starten(kIntervall);
}

void Amexusbeobachtung::anhalten()
{
    m_takt->anhalten();
}

bool Amexusbeobachtung::laeuft() const
{
    return m_takt->laeuft();
}

// One round of the watch: pull, ask, refresh the list, and start the timer again. It stays stopped
// only when the user agreed and the list is still empty afterwards; then it takes a new starten().
void Amexusbeobachtung::tick()
{
    // Messages and the question can let events through, so a further tick may arrive while this
    // one is still at work; it is dropped.
    if (m_imTick)
        return;
    m_imTick = true;
    // Stopped for the length of the round, so the next interval counts from its end, however long
    // the question stays open.
    m_takt->anhalten();
    bool weiter = true;
    // The requests are already stored when the question appears. A no leaves only the list as it
    // is, and the watch goes on.
    if (pruefeamexus(m_sitzung)
        && glFrageJN(QStringLiteral("Es sind neue / geänderte Anfragen vorhanden. Sollen diese jetzt eingelesen werden?"))) {
        int zeilen = listeNeu ? listeNeu() : 0;
        // An empty list may be due to its status filter, so it is read once more after
        // alleStatus(). If that gives 5 rows, the first is shown and the watch goes on; if it
        // gives 0 again, the watch ends.
        if (zeilen == 0 && alleStatus) {
            alleStatus();
            zeilen = listeNeu ? listeNeu() : 0;
        }
        if (zeilen == 0)
            weiter = false;
        else if (ersteZeigen)
            ersteZeigen();
    }
    if (weiter)
        m_takt->starten(kIntervall);
    m_imTick = false;
}

} // namespace vz::anfr
