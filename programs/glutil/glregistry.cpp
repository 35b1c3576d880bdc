#include "programs/glutil/glregistry.h"

#include "platform/office/commandchannel.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>

#include <optional>

namespace {

// ---- ODBC configuration ----------------------------------------------------

QString umgebungsVariable(const char *name) { return qEnvironmentVariable(name).trimmed(); }

QString benutzerOdbcIni()
{
    const QString ini = umgebungsVariable("ODBCINI");
    return ini.isEmpty() ? QDir::homePath() + QStringLiteral("/.odbc.ini") : ini;
}

QString systemOdbcIni()
{
    const QString ordner = umgebungsVariable("ODBCSYSINI");
    return ordner.isEmpty() ? QStringLiteral("/etc/odbc.ini") : ordner + QStringLiteral("/odbc.ini");
}

using Eintraege = QList<std::pair<QString, QString>>;

// The entries of section `dsn` of an ini file (section names ignore case), in
// file order; no value when the file or the section is missing.
std::optional<Eintraege> odbcSektion(const QString &datei, const QString &dsn)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(f.readAll());
    std::optional<Eintraege> gefunden;
    bool drin = false;
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        zeile = zeile.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('#')))
            continue;
        if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            if (drin)
                break; // the first section of that name counts
            drin = zeile.mid(1, zeile.size() - 2).trimmed().compare(dsn, Qt::CaseInsensitive) == 0;
            if (drin)
                gefunden = Eintraege{};
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (drin && gleich > 0)
            gefunden->append({zeile.left(gleich).trimmed(), zeile.mid(gleich + 1).trimmed()});
    }
    return gefunden;
}

// ---- Command channel -------------------------------------------------------

const QString kDienst = QStringLiteral("VUD");
const QString kThema = QStringLiteral("DO");
const QString kHinweis = QStringLiteral("Weiter mit beliebiger Taste oder Mausklick...");

vz::office::CommandChannel *g_kanal = nullptr;
QSet<quint64> g_gespraeche; // conversations opened with INITIATE DO
QEventLoop *g_warten = nullptr;

void setzeWarten(bool warten) { ProjektUmgebung().set(QStringLiteral("lddewarten"), warten); }
bool wartet() { return ProjektUmgebung().flag(QStringLiteral("lddewarten")); }

// A request text for the log book: control characters as blanks, cut short.
QString fuerLogbuch(const QString &text)
{
    QString t = text.left(120);
    for (QChar &c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return t;
}

void protokolliereAbgelehnt(const QString &aktion, const QString &daten)
{
    glLogbuch(QStringLiteral("Befehlskanal VUD: abgelehnt: ") + fuerLogbuch(aktion)
              + (daten.isEmpty() ? QString() : QStringLiteral(" '") + fuerLogbuch(daten) + QLatin1Char('\'')));
}

bool bearbeiten(const vz::office::ChannelRequest &r)
{
    if (r.action == QLatin1String("INITIATE")) {
        if (r.argument != kThema) {
            protokolliereAbgelehnt(r.action, r.argument);
            return false;
        }
        const bool ok = dotopic(r.conversation, r.action, r.argument, QString());
        if (ok)
            g_gespraeche.insert(r.conversation);
        return ok;
    }
    if (!g_gespraeche.contains(r.conversation)) {
        protokolliereAbgelehnt(r.action + QStringLiteral(" ohne INITIATE"), r.argument);
        return false;
    }
    if (r.action == QLatin1String("TERMINATE"))
        g_gespraeche.remove(r.conversation);
    return dotopic(r.conversation, r.action, kThema, r.argument);
}

bool kanalOeffnen()
{
    if (!g_kanal) {
        g_kanal = new vz::office::CommandChannel(QCoreApplication::instance());
        g_kanal->setLog([](const QString &text) { glLogbuch(text); });
    }
    if (g_kanal->isListening())
        return true;
    g_gespraeche.clear();
    if (!g_kanal->listen(kDienst, bearbeiten)) {
        glFehler(g_kanal->errorText());
        return false;
    }
    return true;
}

void kanalSchliessen()
{
    if (g_kanal)
        g_kanal->close();
    g_gespraeche.clear();
}

void wartenBeenden()
{
    setzeWarten(false);
    if (g_warten)
        g_warten->quit();
}

// Shows the note again at every key or mouse click during the wait; Escape
// (when the caller can tell it) ends the wait.
class WarteFilter : public QObject {
public:
    explicit WarteFilter(std::function<bool(const QEvent *)> istEscape) : m_istEscape(std::move(istEscape)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (m_istEscape && m_istEscape(event))
                glAufWordWartenEscape();
            else
                vz::ui::interaction().notice(kHinweis);
        } else if (event->type() == QEvent::MouseButtonPress) {
            vz::ui::interaction().notice(kHinweis);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QEvent *)> m_istEscape;
};

// ---- Outside address system ------------------------------------------------

const QString kCipNichtVerfuegbar = QStringLiteral("Das CIP-Adresssystem ist auf diesem System nicht verfügbar.");

std::function<std::unique_ptr<CipAdressen>()> &cipFabrik()
{
    static std::function<std::unique_ptr<CipAdressen>()> fabrik;
    return fabrik;
}

std::optional<QList<CipAdresse>> cipZeilen(const QString &xml)
{
    QXmlStreamReader r(xml);
    QList<CipAdresse> zeilen;
    if (!r.readNextStartElement())
        return std::nullopt;
    while (r.readNextStartElement()) {
        CipAdresse zeile;
        while (r.readNextStartElement())
            zeile.insert(r.name().toString(), r.readElementText(QXmlStreamReader::IncludeChildElements));
        zeilen.append(zeile);
    }
    if (r.hasError())
        return std::nullopt;
    return zeilen;
}

} // namespace

// ---- Configuration read ----------------------------------------------------

QString glRegistryLesen(const QString &pcSchluessel, const QString &pcWert)
{
    static const QString kOdbc = QStringLiteral("Software\\ODBC\\ODBC.INI\\");
    QString schluessel = pcSchluessel.trimmed();
    while (schluessel.endsWith(QLatin1Char('\\')))
        schluessel.chop(1);
    if (!schluessel.startsWith(kOdbc, Qt::CaseInsensitive))
        return {};
    const QString dsn = schluessel.mid(kOdbc.size()).trimmed();
    if (dsn.isEmpty() || dsn.contains(QLatin1Char('\\')))
        return {};
    std::optional<Eintraege> sektion = odbcSektion(benutzerOdbcIni(), dsn);
    if (!sektion)
        sektion = odbcSektion(systemOdbcIni(), dsn);
    if (!sektion)
        return {};
    const QString wert = pcWert.trimmed();
    for (const auto &[name, daten] : *sektion)
        if (name == wert)
            return daten;
    return {};
}

void DeclareAPIFuncs() {}

// ---- Command channel -------------------------------------------------------

const QList<DdeBefehl> &glDdeBefehle()
{
    static const QList<DdeBefehl> befehle{
        {QStringLiteral("Beenden"), [] {}},
        {QStringLiteral("Weiter"), [] { wartenBeenden(); }},
    };
    return befehle;
}

bool dotopic(quint64 nKanal, const QString &cAktion, const QString &cItem, const QString &cDaten, int nFormat,
             const QString &cAdvise)
{
    Q_UNUSED(nKanal);
    Q_UNUSED(cItem);
    Q_UNUSED(nFormat);
    Q_UNUSED(cAdvise);
    if (cAktion == QLatin1String("INITIATE"))
        return true;
    if (cAktion == QLatin1String("EXECUTE")) {
        if (cDaten == QLatin1String("Beenden"))
            return true;
        for (const DdeBefehl &b : glDdeBefehle())
            if (b.text == cDaten) {
                b.ausfuehren();
                return true;
            }
        protokolliereAbgelehnt(cAktion, cDaten);
        return false;
    }
    if (cAktion == QLatin1String("TERMINATE")) {
        kanalSchliessen();
        wartenBeenden();
        return true;
    }
    protokolliereAbgelehnt(cAktion, cDaten);
    return false;
}

bool glAufWordWarten(std::function<bool(const QEvent *)> istEscape)
{
    if (g_warten)
        return false;
    if (!kanalOeffnen())
        return false;
    setzeWarten(true);
    vz::ui::interaction().notice(kHinweis);

    QEventLoop schleife;
    g_warten = &schleife;
    WarteFilter filter(std::move(istEscape));
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(&filter);
    // The flag may also be set false by others than the channel and Escape.
    QTimer pruefen;
    pruefen.setInterval(100);
    QObject::connect(&pruefen, &QTimer::timeout, &schleife, [&schleife] {
        if (!wartet())
            schleife.quit();
    });
    pruefen.start();
    if (wartet())
        schleife.exec();
    pruefen.stop();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(&filter);
    g_warten = nullptr;
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    return true;
}

void glAufWordWartenEscape() { wartenBeenden(); }

bool glDdeKanalOffen() { return g_kanal && g_kanal->isListening(); }

// ---- Small conversions -----------------------------------------------------

QDateTime glTS(const QDate &dDatum, const QString &cZeit)
{
    static const QRegularExpression re(QStringLiteral("^(\\d\\d):(\\d\\d)(?::(\\d\\d))?$"));
    const QRegularExpressionMatch m = re.match(cZeit.trimmed());
    if (!dDatum.isValid() || !m.hasMatch())
        return {};
    const QTime zeit(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!zeit.isValid())
        return {};
    return QDateTime(dDatum, zeit);
}

// ---- Outside address system ------------------------------------------------

void glSetCipAdressen(std::function<std::unique_ptr<CipAdressen>()> fabrik) { cipFabrik() = std::move(fabrik); }

bool glCipAdressenVerfuegbar() { return bool(cipFabrik()); }

namespace {

// The component's XML for pcSuche; nothing after the message.
std::optional<QString> cipXml(const QString &pcSuche)
{
    const QString login = ProjektUmgebung().text(QStringLiteral("cip_login"));
    // a component's own text, never with the login word in it
    auto ohneLogin = [&login](QString text) {
        if (!login.trimmed().isEmpty())
            text.replace(login, QStringLiteral("***"));
        return text.trimmed();
    };
    try {
        std::unique_ptr<CipAdressen> objekt = cipFabrik() ? cipFabrik()() : nullptr;
        if (!objekt) {
            glFehler(kCipNichtVerfuegbar);
            return std::nullopt;
        }
        if (!objekt->login(login)) {
            glFehler(QStringLiteral("Das CIP-Adresssystem hat die Anmeldung abgelehnt. Bitte prüfen Sie die "
                                    "Einstellung cip_login."));
            return std::nullopt;
        }
        objekt->setXMLVersion(9);
        return objekt->getXMLData(pcSuche);
    } catch (const std::exception &e) {
        const QString grund = ohneLogin(QString::fromLocal8Bit(e.what()));
        glFehler(QStringLiteral("Das CIP-Adresssystem meldet einen Fehler")
                 + (grund.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + grund));
    } catch (...) {
        glFehler(QStringLiteral("Das CIP-Adresssystem meldet einen Fehler."));
    }
    return std::nullopt;
}

} // namespace

QString glCipImport(const QString &pcSuche)
{
    return cipXml(pcSuche).value_or(QString());
}

std::optional<CipAntwort> glCipAbfrage(const QString &pcSuche)
{
    std::optional<QString> xml = cipXml(pcSuche);
    if (!xml)
        return std::nullopt;
    CipAntwort antwort;
    antwort.xml = *xml;
    if (xml->trimmed().isEmpty())
        return antwort;
    std::optional<QList<CipAdresse>> zeilen = cipZeilen(*xml);
    if (!zeilen) {
        glFehler(QStringLiteral("Die Antwort des CIP-Adresssystems ist kein gültiges XML."));
        return std::nullopt;
    }
    antwort.adressen = std::move(*zeilen);
    return antwort;
}

bool glCipImport(const QString &pcArt, const QString &pcSuche, QList<CipAdresse> &curCIP)
{
    curCIP.clear();
    if (pcArt != QLatin1String("KUNDEN"))
        return false;
    std::optional<CipAntwort> antwort = glCipAbfrage(pcSuche);
    if (!antwort)
        return false;
    curCIP = std::move(antwort->adressen);
    return !curCIP.isEmpty();
}
