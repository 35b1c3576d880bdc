#include "anwendung/projektapplikationsystem.h"

#include "forms/shell/stuserue.h"
#include "forms/shell/syoption.h"
#include "forms/shell/systemmaske.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/ui/formrunner.h"

projektapplikationsystem::projektapplikationsystem(hauptfenster *fenster, QObject *parent)
    : projektapplikationstart(fenster, parent)
{
    stuserueAnmelden();
    if (!vz::kl::formAngemeldet(QStringLiteral("syoption")))
        vz::kl::formAnmelden(QStringLiteral("syoption"), [](const QVariantList &) {
            syoption form;
            vz::ui::formRunner().runModal(form);
        });
}

projektapplikationsystem::~projektapplikationsystem()
{
    // the start program takes the start mask off the main window
    delete m_maske.data();
}

bool projektapplikationsystem::Init(const QString &pcProgramm)
{
    return Init(pcProgramm, std::nullopt);
}

bool projektapplikationsystem::Init(const QString &pcProgramm, const std::optional<QString> &pcPfad)
{
    return projektapplikationstart::Init(pcProgramm.isEmpty() ? QStringLiteral("SYS") : pcProgramm, pcPfad);
}

void projektapplikationsystem::StartMaskeAnzeigen()
{
    if (m_maske)
        return;
    auto *maske = new systemmaske(m_fenster);
    m_maske = maske;
    if (m_fenster)
        m_fenster->setCentralWidget(maske);
    if (m_info)
        maske->labKopf->setCaption(infoName(*m_info));
    maske->Init();
    maske->show();
}

bool projektapplikationsystem::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    const bool angemeldet = projektapplikationstart::Starten(uebergabe);
    if (m_maske) {
        m_maske->labKopf->setCaption(labKopf);
        if (angemeldet)
            m_maske->labUser->setCaption(labUser);
    }
    return angemeldet;
}

bool projektapplikationsystem::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    return startenUndLaufen([&] { return Starten(uebergabe); }) && !beendetDurchJahreswechsel();
}
