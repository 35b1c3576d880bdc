#include "programs/glutil/glfehlerbehandlung.h"

#include "platform/core/localpath.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace {

const QString kCR = QStringLiteral("\r");
const QString kLayout = QStringLiteral("std_errorreport.frx");
const QString kUpdateLogbuch = QStringLiteral("update_logbuch.txt");

glFehlerreportAusgabe &reportAusgabe()
{
    static glFehlerreportAusgabe ausgabe;
    return ausgabe;
}

glFehlerbehandlung &behandlungInKraft()
{
    static glFehlerbehandlung behandlung;
    return behandlung;
}

// Set while a handler runs: an error in the handler itself must not call it again.
bool g_imHandler = false;

class ImHandler {
public:
    ImHandler() { g_imHandler = true; }
    ~ImHandler() { g_imHandler = false; }
    ImHandler(const ImHandler &) = delete;
    ImHandler &operator=(const ImHandler &) = delete;
};

bool aufDemHauptfaden()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void aufStandardfehler(const QString &text)
{
    QTextStream err(stderr);
    QString zeilen = text;
    zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err << zeilen << Qt::endl;
}

void setToAwKey(const QString &text)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), text);
}

// Shows the report when its layout exists and a report output can show it;
// otherwise the box with the detail text.
void melden(const glFehlerreportZeile &zeile, bool hinweisBeiFehlendemLayout)
{
    if (!aufDemHauptfaden()) {
        // Boxes and previews belong to the screen's thread.
        aufStandardfehler(glFehlerDetailtext(zeile, false));
        return;
    }
    const QString layout = glFehlerreportDatei();
    if (!layout.isEmpty()) {
        if (const glFehlerreportAusgabe &ausgabe = reportAusgabe(); ausgabe && ausgabe(layout, zeile))
            return;
        glFehler(glFehlerDetailtext(zeile, false));
        return;
    }
    glFehler(glFehlerDetailtext(zeile, hinweisBeiFehlendemLayout));
}

QString quelleVon(const std::source_location &ort)
{
    const QString funktion = QString::fromUtf8(ort.function_name());
    const QString datei = QFileInfo(QString::fromUtf8(ort.file_name())).fileName();
    if (datei.isEmpty())
        return funktion;
    return funktion.isEmpty() ? datei : funktion + QStringLiteral(" (") + datei + QLatin1Char(')');
}

// The global installation.
bool g_installiert = false;
glFehlerbehandlung g_behandlungVorher;
std::terminate_handler g_terminateVorher = nullptr;
QtMessageHandler g_meldungVorher = nullptr;

[[noreturn]] void beimAbbruch()
{
    if (const std::exception_ptr ausnahme = std::current_exception()) {
        const glLaufzeitfehler fehler = glFehlerAusAusnahme(ausnahme, std::source_location());
        if (aufDemHauptfaden() && !g_imHandler)
            glErrorHandling(fehler);
        else
            aufStandardfehler(fehler.meldung);
    }
    if (g_terminateVorher)
        g_terminateVorher();
    std::abort();
}

void beiQtMeldung(QtMsgType typ, const QMessageLogContext &kontext, const QString &text)
{
    if (typ == QtFatalMsg && aufDemHauptfaden() && !g_imHandler) {
        glLaufzeitfehler fehler;
        fehler.meldung = text;
        fehler.zeile = kontext.line;
        const QString funktion = QString::fromUtf8(kontext.function);
        const QString datei = QFileInfo(QString::fromUtf8(kontext.file)).fileName();
        fehler.quelle = datei.isEmpty() ? funktion : funktion + QStringLiteral(" (") + datei + QLatin1Char(')');
        glErrorHandling(fehler);
    }
    if (g_meldungVorher) {
        g_meldungVorher(typ, kontext, text);
        return;
    }
    aufStandardfehler(qFormatLogMessage(typ, kontext, text));
}

} // namespace

QString glTextDateiInBenutzung()
{
    return QStringLiteral("Datei wird zur Zeit noch von anderen Bentuzern verwendet.");
}

QString glTextDateiVorhanden()
{
    return QStringLiteral("Datei ist bereits vorhanden!");
}

glFehlerreportZeile glFehlerreportFuellen(const glLaufzeitfehler &fehler)
{
    QString name;
    QString caption;
    const QList<vz::ui::Form *> formulare = vz::ui::openForms();
    if (!formulare.isEmpty()) {
        name = formulare.last()->formName();
        caption = formulare.last()->caption();
    }
    glFehlerreportZeile zeile;
    zeile.meldung = fehler.meldung;
    zeile.zeile = fehler.zeile;
    zeile.fehlerid = fehler.nummer;
    zeile.programm = (name + QLatin1Char('(') + caption + QLatin1Char(')')).left(200);
    zeile.source = fehler.quelle;
    return zeile;
}

QString glFehlerDetailtext(const glFehlerreportZeile &zeile, bool mitHinweis)
{
    QString text;
    if (mitHinweis)
        text += QStringLiteral("Der Fehlerreport 'std_ErrorReport' ist nicht hinterlegt.") + kCR + kCR;
    text += QStringLiteral("----- Ausgabe Fehler:") + kCR + kCR;
    text += QStringLiteral("----- Programm:") + kCR + zeile.programm + kCR + kCR;
    text += QStringLiteral("----- Meldung:") + kCR + zeile.meldung + kCR + kCR;
    text += QStringLiteral("[Zeile: ") + QString::number(zeile.zeile) + QLatin1Char('(') + zeile.source
        + QStringLiteral(")]");
    return text;
}

QString glFehlerreportDatei()
{
    // Looked up without glLokalerOrdner: the handler reports no errors of its
    // own, so a lists folder on an unmapped drive simply has no layout.
    const vz::DriveMap laufwerke(ProjektUmgebung().text(QStringLiteral("laufwerke")));
    const vz::LocalPath ordner =
        vz::toLocalPath(ProjektUmgebung().text(QStringLiteral("listenpfad")), laufwerke, QDir::currentPath());
    if (!ordner.ok() || ordner.path.isEmpty())
        return {};
    const QString datei = vz::findExisting(ordner.path + QLatin1Char('/') + kLayout);
    return QFileInfo(datei).isFile() ? datei : QString();
}

void glSetFehlerreportAusgabe(glFehlerreportAusgabe ausgabe)
{
    reportAusgabe() = std::move(ausgabe);
}

bool glErrorHandling(int pmError, const QString &pmess, const QString &pmess1, const QString &pmProg, int pmLineNo)
{
    Q_UNUSED(pmProg);
    return glErrorHandling(glLaufzeitfehler{pmError, pmess, pmess1, pmLineNo});
}

bool glErrorHandling(const glLaufzeitfehler &fehler)
{
    if (g_imHandler) {
        aufStandardfehler(fehler.meldung);
        return true;
    }
    const ImHandler imHandler;
    const glFehlerreportZeile zeile = glFehlerreportFuellen(fehler);
    setToAwKey(QString());
    switch (fehler.nummer) {
    case glFehlerDateiInBenutzung:
        setToAwKey(glTextDateiInBenutzung());
        break;
    case glFehlerDateiVorhanden:
        setToAwKey(glTextDateiVorhanden());
        glMeldung(glTextDateiVorhanden());
        break;
    default:
        melden(zeile, true);
        break;
    }
    return true;
}

bool glErrorHandlingExtern(const glLaufzeitfehler &fehler)
{
    if (g_imHandler) {
        aufStandardfehler(fehler.meldung);
        return true;
    }
    const ImHandler imHandler;
    const glFehlerreportZeile zeile = glFehlerreportFuellen(fehler);
    melden(zeile, false);
    glErrLog(glFehlerDetailtext(zeile, false), kUpdateLogbuch);
    glErrLog(QStringLiteral("Vorgang wurde abgebrochen und Programme werden geschlossen!"), kUpdateLogbuch);
    return true;
}

bool glSchwererDateiFehler(const QString &pcDatei)
{
    glFehler(QStringLiteral("Es ist ein schwerer Datenbankfehler aufgetreten.\r\n"
                            "Bitte setzen Sie sich mit Ihrem Software-Händler in Verbindung.\r\n\r\n"
                            "Betroffene Datenbanktabelle: ")
             + pcDatei);
    return true;
}

glFehlerbehandlung glAktuelleFehlerbehandlung()
{
    return behandlungInKraft();
}

glFehlerbehandlung glSetFehlerbehandlung(glFehlerbehandlung behandlung)
{
    glFehlerbehandlung vorher = std::move(behandlungInKraft());
    behandlungInKraft() = std::move(behandlung);
    return vorher;
}

glFehlerbehandlungSetzen::glFehlerbehandlungSetzen(glFehlerbehandlung behandlung)
    : m_vorher(glSetFehlerbehandlung(std::move(behandlung)))
{
}

glFehlerbehandlungSetzen::~glFehlerbehandlungSetzen()
{
    glSetFehlerbehandlung(std::move(m_vorher));
}

glLaufzeitfehler glFehlerAusAusnahme(const std::exception_ptr &ausnahme, const std::source_location &ort)
{
    glLaufzeitfehler fehler;
    fehler.zeile = static_cast<int>(ort.line());
    fehler.quelle = quelleVon(ort);
    try {
        if (ausnahme)
            std::rethrow_exception(ausnahme);
    } catch (const std::exception &e) {
        fehler.meldung = QString::fromLocal8Bit(e.what());
    } catch (...) {
        fehler.meldung = QStringLiteral("Unbekannter Fehler");
    }
    return fehler;
}

bool glFehlerbehandelt(const std::function<void()> &schritt, std::source_location ort)
{
    try {
        schritt();
        return true;
    } catch (...) {
        const glFehlerbehandlung behandlung = behandlungInKraft();
        if (!behandlung)
            throw;
        behandlung(glFehlerAusAusnahme(std::current_exception(), ort));
        return false;
    }
}

bool glErrorHandlingInstallieren()
{
    if (ProjektUmgebung().text(QStringLiteral("errorhandling")).trimmed() != QLatin1String("1"))
        return false;
    if (g_installiert)
        return true;
    g_behandlungVorher =
        glSetFehlerbehandlung([](const glLaufzeitfehler &fehler) { glErrorHandling(fehler); });
    g_terminateVorher = std::set_terminate(beimAbbruch);
    g_meldungVorher = qInstallMessageHandler(beiQtMeldung);
    g_installiert = true;
    return true;
}

void glErrorHandlingEntfernen()
{
    if (!g_installiert)
        return;
    glSetFehlerbehandlung(std::move(g_behandlungVorher));
    g_behandlungVorher = {};
    std::set_terminate(g_terminateVorher);
    qInstallMessageHandler(g_meldungVorher);
    g_terminateVorher = nullptr;
    g_meldungVorher = nullptr;
    g_installiert = false;
}
