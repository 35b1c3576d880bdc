#include "anwendung/projektapplikationplanungstart.h"

#include "forms/shell/startmaskeplanung.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"

projektapplikationplanungstart::projektapplikationplanungstart(hauptfenster *fenster, QObject *parent)
    : mitJahreswechsel<projektapplikationplanung>(fenster, parent)
{
}

projektapplikationplanungstart::~projektapplikationplanungstart()
{
    // the start program takes the start mask off the main window
    delete m_startmaske.data();
}

startmaskeplanung *projektapplikationplanungstart::StartMaske() const
{
    return m_startmaske;
}

void projektapplikationplanungstart::StartMaskeAnzeigen()
{
    if (m_startmaske)
        return;
    auto *maske = new startmaskeplanung(m_fenster);
    m_startmaske = maske;
    if (m_fenster)
        m_fenster->setCentralWidget(maske);
    if (m_info)
        maske->labKopf->setCaption(infoName(*m_info));
    maske->labUser->setCaption(QString());
    maske->show();
}

bool projektapplikationplanungstart::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    const bool angemeldet = projektapplikationplanung::Starten(uebergabe);
    if (m_startmaske) {
        m_startmaske->labKopf->setCaption(labKopf);
        m_startmaske->labUser->setCaption(labUser);
    }
    return angemeldet;
}

bool projektapplikationplanungstart::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    return startenUndLaufen([&] { return Starten(uebergabe); });
}

void projektapplikationplanungstart::DoMenu()
{
    hauptmenueInstallieren();
}

void projektapplikationplanungstart::Destroy()
{
    projektapplikationplanung::Destroy();
    hauptmenueNachEndeZuruecksetzen();
}

void projektapplikationplanungstart::veplanOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("veplan"));
}
