/*
 * Starts the report program on its own settings environment and lets its toolbar change the
 * business year while it runs. Init must succeed before Starten, which opens the data, reads the
 * installation record, builds mask and toolbar, asks for the login and then opens the report form.
 * The nested Jahreswechsel hands each step of a year switch back to the application, so both paths
 * work on the same session, settings and record. Starten itself runs no schema update; here that
 * happens only through the year switch.
 */
#include "anwendung/projektapplikation_report.h"

#include "forms/shell/startmaske_report.h"
#include "klassen/glforms/frmbasisform.h"
#include "anwendung/projektumgebung_report.h"
#include "klassen/projekt/fensterueberschrift.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPixmap>

namespace {

// A bare file name, so the marker is looked for, and later removed, in the current working folder.
const QString kMarker = QStringLiteral("setini");

// The folder keys the report program sets in the ini file.
const IniSchluessel kIniSchluessel[] = {
    {"DATENPFAD", "DATENPFAD=", ""},          {"IMPORTPFAD", "IMPORTPFAD=", "Import/"},
    {"EXPORTPFAD", "EXPORTPFAD=", "Export/"}, {"SETPATH", "SetPath=", "dat"},
    {"TVDATPFAD", "TVDATPFAD=", "text/"},     {"TKDATPFAD", "TKDATPFAD=", "export/"},
};

// The report program runs its catalogue itself: a `vr_report` "1" of the ini
// file it shares with the main program would make every report call start
// another report program.
void katalogImProgramm()
{
    ::ProjektUmgebung().set(QStringLiteral("vr_report"), QStringLiteral("0"));
}

} // namespace

// The report toolbar's year switch on this program's data.
class projektapplikation_report::Jahreswechsel : public vz::kl::Datenwechsel {
public:
    explicit Jahreswechsel(projektapplikation_report *app) : m_app(app) {}
    std::shared_ptr<vz::db::Session> programmSitzung() const override { return m_app->m_session; }
    void datenSchliessen() override { m_app->datenbankOeffnen(QString(), false); }
    bool datenOeffnen(const QString &ordner) override
    {
        // The data environment is set up only for a database that did open; after a failure the
        // caller just gets false.
        if (!m_app->datenbankOeffnen(ordner))
            return false;
        glSetDataEnv();
        return true;
    }
    void minilesen() override
    {
        // Reading the memo again can bring back another `vr_report`, so the value is forced to "0"
        // after each reading.
        m_app->minilesen();
        katalogImProgramm();
    }
    void datenbankUpdate() override { m_app->DatenbankUpdate(); }
    void setCaption(const QString &caption) override { m_app->setCaption(caption); }
    QString programmVersion() const override
    {
        // The record may not have been read yet; the version is then an empty text unless the
        // executable carries one.
        return projektapplikationbasis::programmVersion(m_app->m_info ? m_app->m_info->version : QString());
    }

private:
    // Not owned: the application holds this object in m_datenwechsel and so outlives it. The
    // constructor may receive an application still under construction because it only stores the
    // pointer.
    projektapplikation_report *m_app;
};

projektapplikation_report::projektapplikation_report(hauptfenster *fenster, QObject *parent)
    : projektapplikationbasis(fenster, parent), m_datenwechsel(std::make_unique<Jahreswechsel>(this))
{
    cmainwindcaption = QStringLiteral("KORVA Vazido Auswertungen 4.0");
    cdatabase = QStringLiteral("vazido");
    cprogramm = QStringLiteral("SYS");
    cmainmenu = QStringLiteral("START_REPORT");
}

projektapplikation_report::~projektapplikation_report() = default;

vz::kl::Datenwechsel &projektapplikation_report::datenwechsel()
{
    return *m_datenwechsel;
}

// Starts from the planning program's login and then narrows it, so settings not named here stay as
// the planning login has them.
LoginProgramm projektapplikation_report::loginProgramm() const
{
    LoginProgramm p = LoginProgramm::planung(cExe.isEmpty() ? QStringLiteral("VR_REPORT") : cExe);
    // the works list only; the report settings hold no offices and no staff number
    p.listen = true;
    p.aemter = false;
    p.persNr = false;
    p.adminAemter = false;
    // neither a login by start arguments (the start program hands none over)
    // nor one by the account name
    p.konto = LoginProgramm::Konto::Keine;
    return p;
}

bool projektapplikation_report::Init(const QString &pcProgramm)
{
    cprogramm = pcProgramm.isEmpty() ? QStringLiteral("HAUPT") : pcProgramm;
    datenbankOeffnen(QString(), false); // closes what is open

    // The new environment is built beside the old one and made the current one before its own
    // Init, so code called from there that asks for the global environment already gets the new
    // one.
    auto neu = std::make_unique<projektumgebung_report>();
    setProjektUmgebung(neu.get());
    if (!neu->Init(QString())) {
        // The name of the ini file is copied out now because the new environment is destroyed on
        // return. The global pointer has to go back to the old environment first, or it would
        // point to a deleted object.
        m_fehlendeIni = neu->text(QStringLiteral("inidatei"));
        setProjektUmgebung(m_umgebung.get());
        return false;
    }
    // Moving the pointer does not move the object, so the global pointer set above stays valid,
    // while the previous environment is deleted here.
    m_umgebung = std::move(neu);
    m_fehlendeIni.clear();
    setCaption(m_umgebung->text(cExe == QLatin1String("TAVIK") ? QStringLiteral("screencaption")
                                                                : QStringLiteral("screencaptionsystem")));
    return true;
}

// Does nothing without a main window. A missing or unreadable picture is no error; the mask then
// appears on a plain surface.
void projektapplikation_report::StartMaskeAnzeigen()
{
    if (!m_fenster)
        return;
    // the main window's background picture (setting `hintergrund`) behind
    // the empty mask
    auto *flaeche = new QWidget;
    flaeche->setObjectName(QStringLiteral("Hintergrund"));
    const QString bild = ::ProjektUmgebung().text(QStringLiteral("hintergrund")).trimmed();
    const QString datei = bild.isEmpty() ? QString() : glLokalerPfad(bild);
    QPixmap pixmap;
    if (!datei.isEmpty() && pixmap.load(datei)) {
        QPalette palette = flaeche->palette();
        palette.setBrush(QPalette::Window, QBrush(pixmap));
        flaeche->setPalette(palette);
        // A child widget does not paint its palette's window brush by default, so the picture
        // would not show without this.
        flaeche->setAutoFillBackground(true);
    }
    // The window takes ownership of the surface and deletes its earlier central widget. The mask
    // is a child of the surface and is deleted along with it.
    m_fenster->setCentralWidget(flaeche);
    auto *maske = new startmaske_report(flaeche);
    maske->show();
}

void projektapplikation_report::DoMenu()
{
    hauptmenueInstallieren();
}

// The base class comes first because the reset of the menu depends on whether the run has ended.
void projektapplikation_report::Destroy()
{
    application::Destroy();
    hauptmenueNachEndeZuruecksetzen();
}

void projektapplikation_report::glrepoOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("glrepo"));
}

bool projektapplikation_report::Starten()
{
    if (!m_umgebung)
        return false;
    projektumgebung &env = *m_umgebung;
    // A missing marker skips setini altogether; with a marker, a failed rewrite ends the start
    // before the database is opened.
    if (QFileInfo::exists(kMarker) && !setini())
        return false;
    if (!datenbankOeffnen(glDBCPfad1()))
        return false;
    glSetDataEnv();

    const auto info = infoLesen();
    if (!info)
        return false;
    setCaption(vz::kl::ueberschriftText(
        {.titel = env.text(QStringLiteral("screencaption")) + QLatin1Char(' ') + info->version.trimmed(),
         .trenner = QStringLiteral(" "),
         .name = infoName(*info)}));
    env.set(QStringLiteral("vvdat"), info->vvdat);
    env.set(QStringLiteral("euro"), info->euro);
    env.set(QStringLiteral("plz"), info->plz);
    minilesen();
    katalogImProgramm();

    // the toolbar made once before the business year is known, and again
    // after: its year list is filled from `aktujahr` when it is made
    ShowToolbar(standardToolbar());
    StartMaskeAnzeigen();
    ReleaseToolbar(standardToolbar());
    // Counts the # characters, so a template "A-###" gives 3.
    env.set(QStringLiteral("nrauten"),
            double(env.text(QStringLiteral("autovorlage")).trimmed().count(QLatin1Char('#'))));
    jahreSetzen(info->jaabdatum);
    ShowToolbar(standardToolbar());
    nMaskeSleep = env.number(QStringLiteral("maskesleep")) / 10.0;
    frmbasisform::setMaskenPause(nMaskeSleep);

    // No login data is ever handed over to this program, so the user has to log in here.
    if (!loginSchritt(loginProgramm(), std::nullopt))
        return false;
    katalogImProgramm(); // the user's memo may have set it
    DoMenu();
    // The preselection has to be in the settings before the report form opens, so that the form
    // can find it there.
    if (m_vorwahl) {
        env.set(QStringLiteral("torepokey"), m_vorwahl->toRepoKey);
        env.set(QStringLiteral("toreposeek"), m_vorwahl->toRepoSeek);
    }
    glrepoOeffnen();
    return true;
}

bool projektapplikation_report::Do()
{
    return startenUndLaufen([this] { return Starten(); });
}

bool projektapplikation_report::setini()
{
    projektumgebung &env = ::ProjektUmgebung();
    const QString basis = QDir::currentPath() + QLatin1Char('/');
    const QString datei = glLokalerPfad(env.text(QStringLiteral("inidatei")));
    const IniDateiErgebnis neu = iniDateiUmschreiben(datei, kIniSchluessel, basis);
    if (!neu.fehler.isEmpty()) {
        glFehler(neu.fehler);
        return false;
    }
    for (const auto &[name, wert] : neu.einstellungen)
        env.set(name, wert);
    // Reached only after a successful rewrite, so a failed first start keeps its marker and is
    // repeated.
    QFile::remove(kMarker);

    glSetDataEnv();
    if (datenbankOeffnen(glDBCPfad1(), false)) {
        // Enters today as the installation date and clears the update date with a null QDate. An
        // error is shown, but setini still returns true because the ini file is already rewritten.
        auto r = m_session->execute(vz::db::Query(
            QStringLiteral("UPDATE {info} SET \"instdat\" = ?, \"upddat\" = ?"), {vz::Clock::today(), QDate()}));
        if (!r)
            glFehler(QStringLiteral("Das Installationsdatum konnte nicht eingetragen werden.\r") + r.error().text);
    }
    return true;
}
