#include "anwendung/projektapplikationklein.h"

#include "forms/shell/symand.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/fensterueberschrift.h"
#include "klassen/projekt/startmaskebasis.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/glutil/glpfad.h"

#include <QFileInfo>

projektapplikationklein::~projektapplikationklein()
{
    // the start program takes the start mask off the main window
    delete m_startmaske.data();
}

startmaskebasis *projektapplikationklein::StartMaske() const
{
    return m_startmaske;
}

bool projektapplikationklein::Init(const QString &pcProgramm)
{
    return Init(pcProgramm, std::nullopt);
}

bool projektapplikationklein::Init(const QString &pcProgramm, const std::optional<QString> &pcPfad)
{
    cprogramm = pcProgramm.isEmpty() ? QStringLiteral("HAUPT") : pcProgramm;
    datenbankOeffnen(QString(), false); // closes what is open

    // the tenant form only where a tenant list exists: without one it would
    // only say that the list cannot be opened
    std::optional<QString> ordner = pcPfad;
    if (!ordner && QFileInfo::exists(mandantenDatei()))
        ordner = symandWaehlen();
    inipfad = ordner;
    QString ini;
    if (ordner && !ordner->trimmed().isEmpty()) {
        ini = ordner->trimmed();
        if (!ini.endsWith(QLatin1Char('\\')) && !ini.endsWith(QLatin1Char('/')))
            ini += QLatin1Char('\\');
        ini += QStringLiteral("Korva.ini");
    }
    if (!umgebungAnlegen(ini))
        return false;
    if (merkmale().fehlerbehandlungImmer) {
        // the handler installs itself only under setting `errorhandling` "1"
        projektumgebung &env = *m_umgebung;
        const QVariant vorher = env.value(QStringLiteral("errorhandling"));
        env.set(QStringLiteral("errorhandling"), QStringLiteral("1"));
        glErrorHandlingInstallieren();
        env.set(QStringLiteral("errorhandling"), vorher);
    }
    setCaption(cmainwindcaption);
    return true;
}

void projektapplikationklein::StartMaskeAnzeigen()
{
    if (m_startmaske)
        return;
    startmaskebasis *maske = startmaskeErzeugen(m_fenster);
    m_startmaske = maske;
    if (m_fenster)
        m_fenster->setCentralWidget(maske);
    if (m_info)
        maske->labKopf->setCaption(infoName(*m_info));
    maske->labUser->setCaption(QString());
    maske->show();
}

void projektapplikationklein::DoMenu()
{
    hauptmenueInstallieren();
}

void projektapplikationklein::Destroy()
{
    application::Destroy();
    hauptmenueNachEndeZuruecksetzen();
}

bool projektapplikationklein::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    if (!m_umgebung)
        return false;
    projektumgebung &env = *m_umgebung;
    const Merkmale m = merkmale();
    if (!datenbankOeffnen(glDBCPfad1()))
        return false;
    glSetDataEnv();

    const auto info = infoLesen();
    if (!info)
        return false;
    vz::kl::Fensterueberschrift ueberschrift{.titel = cmainwindcaption, .name = infoName(*info)};
    setCaption(vz::kl::ueberschriftText(ueberschrift));
    env.set(QStringLiteral("vvdat"), info->vvdat);
    env.set(QStringLiteral("euro"), info->euro);
    env.set(QStringLiteral("buchungsperiode"), info->bvondatum);
    if (m.plz)
        env.set(QStringLiteral("plz"), info->plz);
    minilesen();
    jahreSetzen(info->jaabdatum);

    StartMaskeAnzeigen();
    labKopf = infoName(*info);
    labUser.clear();

    const QString version = programmVersion(info->version);
    env.set(QStringLiteral("sethelp"), m.programm + QStringLiteral(".chm"));
    ueberschrift.version = version;
    setCaption(vz::kl::ueberschriftText(ueberschrift));
    ShowToolbar(QStringLiteral("tbStandard"));
    if (m.maskenPause) {
        nMaskeSleep = env.number(QStringLiteral("maskesleep")) / 10.0;
        frmbasisform::setMaskenPause(nMaskeSleep);
    }

    const bool angemeldet = loginSchritt(loginProgramm(), uebergabe);
    if (!angemeldet)
        return false;
    labUser = benutzerText();
    if (m_startmaske)
        m_startmaske->labUser->setCaption(labUser);
    DoMenu();
    ersteFormOeffnen();
    return true;
}

bool projektapplikationklein::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    return startenUndLaufen([&] { return Starten(uebergabe); });
}
