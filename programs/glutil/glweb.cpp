#include "programs/glutil/glweb.h"

#include "platform/core/password.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/dbf2sql.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb_p.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

using vz::db::FieldDef;
using vz::db::FieldType;

// ---- shared with the SQL text writer ----------------------------------------

namespace vz::glweb {

Satz satzVon(const db::Cursor &cursor)
{
    return {cursor.alias(), cursor.table().fields, cursor.values()};
}

db::Cursor *ausgewaehlt()
{
    const std::shared_ptr<db::Session> session = db::currentSession();
    return session ? session->selected() : nullptr;
}

bool behalten(const FieldDef &f)
{
    const QString n = f.name.trimmed().toLower();
    return n != QLatin1String("indiziert") && n != QLatin1String("exportiert");
}

QString spaltenName(const FieldDef &f)
{
    const QString n = f.name.trimmed().toLower();
    return n == QLatin1String("iuser_nr") ? QStringLiteral("loginname") : n;
}

bool istPasswortFeld(const QString &stamm, int feld, const FieldDef &f)
{
    return stamm == QLatin1String("user") && feld == 1 && f.type == FieldType::Character;
}

std::optional<QString> passwortDigest(const QVariant &wert)
{
    const QString gespeichert = vz::ohneRandBlanks(wert.toString());
    if (vz::isPasswordHash(gespeichert))
        return std::nullopt;
    QString klar = vz::ohneRandBlanks(glCrypt(gespeichert));
    klar.replace(QLatin1Char('\''), QLatin1Char('`'));
    return QString::fromLatin1(QCryptographicHash::hash(klar.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace vz::glweb

namespace {

using namespace vz::glweb;

// ---- value encoding ---------------------------------------------------------

QString webText(const QVariant &value, bool crEntfernen)
{
    QString t = vz::ohneRandBlanks(value.toString());
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    if (crEntfernen)
        t.remove(QLatin1Char('\r'));
    else
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('?'), QLatin1String("FRAGEZ"));
    t.remove(QLatin1Char('"'));
    t.replace(QLatin1String("\\r"), QLatin1String(" "));
    t.replace(QLatin1String("\\n"), QLatin1String(" "));
    return t;
}

// The encoded value of a field; nothing for a kind that has none (***).
std::optional<QVariant> webWert(const FieldDef &f, const QVariant &value, bool update)
{
    const bool leer = !value.isValid() || value.isNull();
    switch (f.type) {
    case FieldType::Character:
        return QVariant(vz::db::nonNullText(webText(value, false)));
    case FieldType::Memo:
        return QVariant(vz::db::nonNullText(webText(value, update)));
    case FieldType::Numeric:
        if (leer)
            return QVariant(0.0);
        return value.metaType() == QMetaType::fromType<QString>() ? QVariant(value.toString().trimmed()) : value;
    case FieldType::Integer:
        return leer ? QVariant(0) : QVariant(value.toInt());
    case FieldType::Double:
        return QVariant(glRound(leer ? 0.0 : value.toDouble(), 2));
    case FieldType::Date:
        return QVariant(vz::db::xDtos(value.toDate()));
    case FieldType::Logical:
        return QVariant(value.toBool() ? 1 : 0);
    case FieldType::DateTime:
    case FieldType::MemoBinary:
        break;
    }
    return std::nullopt;
}

// The columns of an insert (kept fields) or an update (every field), each
// with its marker text and value.
SqlListe liste(const Satz &t, bool update)
{
    SqlListe l;
    QStringList teile;
    const QString stamm = t.alias.trimmed().toLower();
    for (int i = 0; i < t.felder.size(); ++i) {
        const FieldDef &f = t.felder.at(i);
        if (!update && !behalten(f))
            continue;
        const QString vorne = update ? f.name.trimmed().toLower() + QLatin1Char('=') : QString();
        if (istPasswortFeld(stamm, i, f)) {
            const std::optional<QString> digest = passwortDigest(t.wert(i));
            if (digest) {
                teile << vorne + QLatin1Char('?');
                l.werte << *digest;
            }
            continue;
        }
        const std::optional<QVariant> w = webWert(f, t.wert(i), update);
        if (w) {
            teile << vorne + QLatin1Char('?');
            l.werte << *w;
        } else {
            teile << vorne + ohneWert();
        }
    }
    l.liste = teile.join(QLatin1Char(','));
    return l;
}

// Selects again, when it goes, the table that was selected when it came.
class AuswahlBleibt {
public:
    explicit AuswahlBleibt(std::shared_ptr<vz::db::Session> session)
        : m_session(std::move(session)), m_alias(m_session ? m_session->selectedAlias() : QString())
    {
    }
    ~AuswahlBleibt()
    {
        if (!m_session)
            return;
        if (m_alias.isEmpty() || !m_session->select(m_alias).ok())
            m_session->selectNone();
    }
    AuswahlBleibt(const AuswahlBleibt &) = delete;
    AuswahlBleibt &operator=(const AuswahlBleibt &) = delete;

private:
    std::shared_ptr<vz::db::Session> m_session;
    QString m_alias;
};

} // namespace

bool glSqlName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QString glInBackquotes(const QString &name)
{
    return QLatin1Char('`') + name + QLatin1Char('`');
}

QString glfld_names(const vz::db::Cursor &tabelle)
{
    return fld_names(tabelle);
}

SqlListe glfld_content(const vz::db::Cursor &tabelle)
{
    return liste(satzVon(tabelle), false);
}

SqlListe glfld_update(const vz::db::Cursor &tabelle)
{
    return liste(satzVon(tabelle), true);
}

QString glfld_names()
{
    const vz::db::Cursor *c = ausgewaehlt();
    return c ? glfld_names(*c) : QString();
}

SqlListe glfld_content()
{
    const vz::db::Cursor *c = ausgewaehlt();
    return c ? glfld_content(*c) : SqlListe();
}

SqlListe glfld_update()
{
    const vz::db::Cursor *c = ausgewaehlt();
    return c ? glfld_update(*c) : SqlListe();
}

// ---- glPruefeWebdatenbank ---------------------------------------------------

void glPruefeWebdatenbank(const QString &pcTabelle, const QString &pcFeld, const QString &pcWert)
{
    using vz::Installation;
    if (vz::istInstallation({Installation::DmsD3, Installation::OhneWebabgleich, Installation::Orvik,
                             Installation::GeraetezeileMitVerantwortlichem}))
        return;
    const QString tabelle = pcTabelle.trimmed().toLower();
    const QString feld = pcFeld.trimmed().toLower();
    const QString nichtUebernommen = QStringLiteral("Webdatenbank: der Datensatz %1 = %2 der Tabelle %3 wurde nicht übernommen")
                                         .arg(feld, pcWert.trimmed(), tabelle);
    if (!glSqlName(tabelle) || !glSqlName(feld)) {
        glLogbuch(QStringLiteral("Webdatenbank: kein gültiger Tabellen- oder Feldname, nichts wurde übernommen: ") + tabelle
                  + QStringLiteral(", ") + feld);
        return;
    }
    const std::shared_ptr<vz::db::Session> session = vz::db::currentSession();
    vz::db::Cursor *lokal = session ? session->cursor(tabelle) : nullptr;
    if (!lokal || !lokal->onRow() || !session->select(tabelle).ok()) {
        glLogbuch(QStringLiteral("Webdatenbank: die Tabelle %1 ist nicht geöffnet oder steht auf keinem Datensatz, "
                                 "nichts wurde übernommen.")
                      .arg(tabelle));
        return;
    }
    const QString dsn = ProjektUmgebung().text("odbcweb").trimmed();
    const int h = glSQLVerbinden(dsn);
    if (h < 0) {
        glLogbuch(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank ") + dsn
                  + QStringLiteral(" hergestellt werden."));
        return;
    }
    bool ok = glSQLTransaktion(h);
    ok = ok
         && glSQLExec(h, QStringLiteral("DELETE FROM ") + glInBackquotes(tabelle) + QStringLiteral(" WHERE ")
                             + glInBackquotes(feld) + QStringLiteral(" = ?"),
                      {}, {vz::db::nonNullText(pcWert)});
    if (ok) {
        const SqlListe werte = fld_werte(*lokal);
        ok = glSQLExec(h, QStringLiteral("INSERT INTO ") + glInBackquotes(tabelle) + QStringLiteral(" (") + fld_names(*lokal)
                              + QStringLiteral(") VALUES (") + werte.liste + QLatin1Char(')'),
                       {}, werte.werte);
    }
    if (ok)
        ok = glSQLCommit(h);
    else
        glSQLRollback(h);
    if (!ok)
        glLogbuch(nichtUebernommen + QStringLiteral("; die Webdatenbank ist unverändert."));
    glSQLDisconnect(h);
}

// ---- glMobUpdate ------------------------------------------------------------

namespace {

// Field n (from 1) of a line: the text between the (n-1)-th and the n-th ";";
// nothing when the line has no n-th ";".
std::optional<QString> zeilenFeld(const QString &zeile, int n)
{
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype p = zeile.indexOf(QLatin1Char(';'), start);
        if (p < 0)
            return std::nullopt;
        start = p + 1;
    }
    const qsizetype ende = zeile.indexOf(QLatin1Char(';'), start);
    if (ende < 0)
        return std::nullopt;
    return zeile.mid(start, ende - start);
}

bool gleich(const QString &a, const QString &b)
{
    return vz::db::trimRight(a) == vz::db::trimRight(b);
}

} // namespace

bool glMobUpdate(const QString &pcArt, const QString &pcSpalte, const QString &pcWert, const QString &pcZeile,
                 const QString &pnUnit)
{
    const std::shared_ptr<vz::db::Session> session = vz::db::currentSession();
    const AuswahlBleibt auswahl(session);
    const int h = glSQLConnect(ProjektUmgebung().text("odbcweb"));
    if (h < 0)
        return false;
    const QString cursor = QStringLiteral("curMobExpo");
    const bool transaktion = glSQLTransaktion(h);
    if (!glSQLExec(h, QStringLiteral("SELECT inhalt FROM mob_expo WHERE bez = ? AND unit_id = ? FOR UPDATE"), cursor,
                   {vz::db::nonNullText(pcArt), vz::db::nonNullText(pnUnit)})
        || !session || !session->cursor(cursor)) {
        glSQLRollback(h);
        glSQLDisconnect(h);
        return false;
    }
    const vz::db::Cursor *gelesen = session->cursor(cursor);
    const bool zeileDa = gelesen->onRow();
    const QString alterInhalt = zeileDa ? gelesen->value(0).toString() : QString();
    session->close(cursor);

    if (zeileDa) {
        // the key columns and values
        QList<int> spalten;
        for (const QString &s : pcSpalte.split(QLatin1Char(';'))) {
            bool zahl = false;
            const int n = s.trimmed().toInt(&zahl);
            spalten << (zahl && n >= 1 ? n : 0);
        }
        QStringList schluessel;
        if (spalten.size() >= 2) {
            const qsizetype p = pcWert.indexOf(QLatin1Char(';'));
            schluessel << (p < 0 ? pcWert : pcWert.left(p)) << (p < 0 ? QString() : pcWert.mid(p + 1));
            spalten = spalten.mid(0, 2);
        } else {
            schluessel << pcWert;
        }
        const bool spaltenGueltig = !spalten.contains(0);

        QStringList zeilen = alterInhalt.split(QLatin1Char('\r'));
        if (!zeilen.isEmpty() && zeilen.last().isEmpty())
            zeilen.removeLast(); // the text after the last CR is no line
        for (QString &zeile : zeilen) {
            bool trifft = spaltenGueltig;
            for (int i = 0; trifft && i < spalten.size(); ++i) {
                const std::optional<QString> f = zeilenFeld(zeile, spalten.at(i));
                trifft = f && gleich(*f, schluessel.at(i));
            }
            if (trifft)
                zeile = pcZeile;
        }
        QString inhalt;
        for (const QString &zeile : zeilen)
            inhalt += zeile + QLatin1Char('\r');
        glSQLExec(h, QStringLiteral("UPDATE mob_expo SET inhalt = ? WHERE unit_id = ? AND bez = ?"), {},
                  {inhalt, vz::db::nonNullText(pnUnit), vz::db::nonNullText(pcArt)});
    }
    if (transaktion && !glSQLCommit(h))
        glLogbuch(QStringLiteral("Webdatenbank: die Exportzeilen ") + pcArt + QStringLiteral(" des Geräts ") + pnUnit
                  + QStringLiteral(" konnten nicht gespeichert werden."));
    glSQLDisconnect(h);
    return true;
}

// ---- exportweb --------------------------------------------------------------

namespace {

void box(vz::ui::Icon icon, const QString &text)
{
    vz::ui::MessageBox b;
    b.icon = icon;
    b.buttons = vz::ui::Buttons::Ok;
    b.title = ProjektUmgebung().text("screencaption");
    b.text = text;
    vz::ui::interaction().show(b);
}

QString neuName(const QString &tabelle)
{
    return QStringLiteral("vz_neu_") + tabelle;
}

QString altName(const QString &tabelle)
{
    return QStringLiteral("vz_alt_") + tabelle;
}

// True when the web database holds a table of that name.
std::optional<bool> webTabelleDa(int h, vz::db::Session &session, const QString &tabelle)
{
    const QString cursor = QStringLiteral("curWebTabelle");
    if (!glSQLExec(h,
                   QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() AND table_name = ?"),
                   cursor, {tabelle})
        || !session.cursor(cursor))
        return std::nullopt;
    const bool da = session.cursor(cursor)->value(0).toString().trimmed().toInt() > 0;
    session.close(cursor);
    return da;
}

// Writes the statements of a local table into the script; a German reason
// when it cannot be opened or read.
std::optional<QString> tabelleSchreiben(vz::db::Session &session, QIODevice &skript, const QString &tabelle)
{
    const QString alias = session.cursor(tabelle) ? tabelle + QStringLiteral("_web") : tabelle;
    auto lokal = session.use(tabelle, alias);
    if (!lokal.ok())
        return lokal.error().text;
    const bool ganz = dbf2sql(skript, **lokal, neuName(tabelle));
    session.close(alias);
    if (!ganz)
        return QStringLiteral("die Zeilen konnten nicht gelesen oder in das Skript geschrieben werden.");
    return std::nullopt;
}

void arbeitstabellenLoeschen(int h, const QStringList &tabellen, QString (*name)(const QString &))
{
    for (const QString &t : tabellen)
        glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + glInBackquotes(name(t)));
}

} // namespace

const QStringList &glWebStammtabellen()
{
    static const QStringList tabellen{
        QStringLiteral("aart"), QStringLiteral("abam"),     QStringLiteral("auftkopf"), QStringLiteral("firm"),
        QStringLiteral("grup"), QStringLiteral("hhst"),     QStringLiteral("kost"),     QStringLiteral("kund"),
        QStringLiteral("lief"), QStringLiteral("obje"),     QStringLiteral("ortsteil"), QStringLiteral("strasse"),
        QStringLiteral("stat")};
    return tabellen;
}

bool exportweb(int pnNummer)
{
    const QString kFehlgeschlagen = QStringLiteral("Der Export ist fehlgeschlagen!");
    const QStringList &alle = glWebStammtabellen();
    if (pnNummer < 0 || pnNummer > alle.size()) {
        glFehler(QStringLiteral("Es gibt keine Stammtabelle mit der Nummer %1.").arg(pnNummer));
        return false;
    }
    const QStringList tabellen = pnNummer == 0 ? alle : QStringList{alle.at(pnNummer - 1)};

    const int h = glSQLVerbinden(ProjektUmgebung().text("odbcweb"));
    if (h < 0) {
        glMeldung(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."));
        return false;
    }
    const std::shared_ptr<vz::db::Session> session = vz::db::currentSession();
    const AuswahlBleibt auswahl(session);
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text("fxppfad"));
    QFile skript(ordner + QStringLiteral("webstamm.sql"));
    if (ordner.isEmpty() || !skript.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        box(vz::ui::Icon::Error, kFehlgeschlagen);
        glSQLDisconnect(h);
        return false;
    }

    // the statements of every chosen table, for its work table
    bool ganz = session != nullptr;
    if (!session)
        glLogbuch(QStringLiteral("Export zur Webdatenbank: es ist keine Datenbank geöffnet."));
    for (const QString &t : tabellen) {
        if (!ganz)
            break;
        vz::ui::transientText().show(QStringLiteral("Datenbank ") + t + QStringLiteral(" wird verarbeitet"));
        if (const std::optional<QString> grund = tabelleSchreiben(*session, skript, t)) {
            glLogbuch(QStringLiteral("Export zur Webdatenbank: die Tabelle ") + t
                      + QStringLiteral(" konnte nicht übertragen werden: ") + *grund);
            ganz = false;
            break;
        }
        // a work table left behind by a broken-off run
        ganz = glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + glInBackquotes(neuName(t))) && ganz;
    }

    skript.close();
    ganz = ganz && skript.error() == QFileDevice::NoError;
    QByteArray inhalt;
    if (ganz && skript.open(QIODevice::ReadOnly))
        inhalt = skript.readAll();
    else
        ganz = false;
    skript.close();
    if (!ganz) {
        vz::ui::transientText().clear();
        arbeitstabellenLoeschen(h, tabellen, neuName);
        glSQLDisconnect(h);
        box(vz::ui::Icon::Error, kFehlgeschlagen);
        return false;
    }

    vz::ui::transientText().show(QStringLiteral("Datenbank wird exportiert..."));
    int abgewiesen = 0;
    for (QString zeile : QString::fromUtf8(inhalt).split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (zeile.isEmpty())
            continue;
        zeile.replace(QLatin1Char('?'), QLatin1String("FRAGEZ"));
        if (!glSQLExec(h, zeile))
            ++abgewiesen;
    }

    // swap the work tables in, all in one statement
    bool getauscht = false;
    if (abgewiesen == 0) {
        QStringList paare;
        bool gelesen = true;
        for (const QString &t : tabellen) {
            const std::optional<bool> da = webTabelleDa(h, *session, t);
            gelesen = gelesen && da.has_value();
            if (da.value_or(false))
                paare << glInBackquotes(t) + QStringLiteral(" TO ") + glInBackquotes(altName(t));
            paare << glInBackquotes(neuName(t)) + QStringLiteral(" TO ") + glInBackquotes(t);
        }
        if (gelesen) {
            arbeitstabellenLoeschen(h, tabellen, altName);
            getauscht = glSQLExec(h, QStringLiteral("RENAME TABLE ") + paare.join(QStringLiteral(", ")));
        }
        if (getauscht)
            arbeitstabellenLoeschen(h, tabellen, altName);
    }
    if (!getauscht)
        arbeitstabellenLoeschen(h, tabellen, neuName);
    vz::ui::transientText().clear();
    glSQLDisconnect(h);

    if (getauscht) {
        box(vz::ui::Icon::Information, QStringLiteral("Der Export war erfolgreich!"));
        return true;
    }
    QString grund;
    if (abgewiesen == 1)
        grund = QStringLiteral("1 Anweisung wurde von der Datenbank abgewiesen (siehe Logbuch).");
    else if (abgewiesen > 1)
        grund = QStringLiteral("%1 Anweisungen wurden von der Datenbank abgewiesen (siehe Logbuch).").arg(abgewiesen);
    else
        grund = QStringLiteral("Die neuen Tabellen konnten nicht eingesetzt werden (siehe Logbuch).");
    box(vz::ui::Icon::Error,
        kFehlgeschlagen + QLatin1Char('\n') + grund + QStringLiteral(" Die Tabellen der Webdatenbank sind unverändert."));
    return false;
}
