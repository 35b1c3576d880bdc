#include "anwendung/projektapplikationstart.h"

#include "forms/shell/startmaske.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gltoolba/tbstandard.h"
#include "klassen/projekt/startdienste.h"

projektapplikationstart::projektapplikationstart(hauptfenster *fenster, QObject *parent)
    : mitJahreswechsel<projektapplikation>(fenster, parent)
{
    // the standard toolbar's buttons open their forms through the table of forms
    tbstandardvazido::Formen formen;
    formen.torech = [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("torech")); };
    formen.vekennzahl = [](const QString &art) { vz::kl::oeffneFormAusEintrag(QStringLiteral("vekennzahl"), {art}); };
    formen.vetodo = [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("vetodo")); };
    formen.stdmsvorgbe = [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("stdmsvorgbe")); };
    tbstandardvazido::setFormen(std::move(formen));
}

projektapplikationstart::~projektapplikationstart()
{
    tbstandardvazido::setFormen({});
    // the start program takes the start mask off the main window
    delete m_startmaske.data();
}

void projektapplikationstart::StartMaskeAnzeigen()
{
    if (m_startmaske || cprogramm == QLatin1String("SYS"))
        return; // the system program shows the system start mask
    auto *maske = new startmaske(m_fenster);
    m_startmaske = maske;
    if (m_fenster)
        m_fenster->setCentralWidget(maske);
    maske->IniPfad = inipfad;
    if (m_info)
        maske->labKopf->setCaption(infoName(*m_info));
    maske->labUser->setCaption(QString());
    maske->Init();
    maske->show();
}

bool projektapplikationstart::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    const bool angemeldet = projektapplikation::Starten(uebergabe);
    if (m_startmaske) {
        m_startmaske->labKopf->setCaption(labKopf);
        m_startmaske->labUser->setCaption(labUser);
    }
    return angemeldet;
}

bool projektapplikationstart::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    if (!startenUndLaufen([&] { return Starten(uebergabe); }))
        return false;
    // data of a year too old for the program end it as a refused start does
    return !m_jahresEnde;
}

void projektapplikationstart::vetodoOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("vetodo"));
}

// ---- the business-year switch -------------------------------------------------------

bool projektapplikationstart::jahresVersionPruefen()
{
    return VersionPruefen();
}

void projektapplikationstart::jahresProgrammBeenden()
{
    m_jahresEnde = true;
    mitJahreswechsel<projektapplikation>::jahresProgrammBeenden();
}
