#include "klassen/glbutton/befehlsgruppen.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/verbaufruf.h"

#include <QHBoxLayout>

namespace {

// A member button of a group: a plain captioned button whose Click the
// group's class or the form supplies.
class gruppenknopf : public cmdbutton {
public:
    using cmdbutton::cmdbutton;
    using cmdbutton::setKlassenClick;
};

} // namespace

glbefehlsgruppe::glbefehlsgruppe(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

cmdbutton *glbefehlsgruppe::knopf(const QString &name, const QString &caption)
{
    auto *k = new gruppenknopf(this);
    k->setObjectName(name);
    k->setCaption(caption);
    const int nummer = int(m_buttons.size()) + 1;
    // the group's value names the button clicked before its Click runs
    connect(k, &QAbstractButton::pressed, this, [this, nummer] { m_value = nummer; });
    m_buttons.append(k);
    layout()->addWidget(k);
    return k;
}

bool glbefehlsgruppe::volleRechte() const
{
    const QWidget *form = vz::kl::eigeneForm(this);
    const QVariant status = form ? form->property("nStatus") : QVariant();
    return !status.isValid() || status.toInt() == 2;
}

void glbefehlsgruppe::showEvent(QShowEvent *event)
{
    if (!m_rechteAngewandt) {
        m_rechteAngewandt = true;
        rechteAnwenden();
    }
    QWidget::showEvent(event);
}

// ---- butweiterabbrechen

butweiterabbrechen::butweiterabbrechen(QWidget *parent) : glbefehlsgruppe(parent)
{
    Command1 = knopf(QStringLiteral("Command1"), QStringLiteral("\\<Weiter"));
    Command2 = knopf(QStringLiteral("Command2"), QStringLiteral("A\\<bbrechen"));
    static_cast<gruppenknopf *>(Command2)->setKlassenClick(
        [this](bool) { vz::kl::rufeVerb(vz::kl::eigeneForm(this), "verlassen"); });
}

void butweiterabbrechen::rechteAnwenden()
{
    if (!volleRechte())
        Command1->setEnabled(false);
}

// ---- buthinzufuegenloeschen, buthinloeaen

buthinzufuegenloeschen::buthinzufuegenloeschen(QWidget *parent) : glbefehlsgruppe(parent)
{
    Command1 = knopf(QStringLiteral("Command1"), QStringLiteral("\\<Hinzufügen"));
    Command2 = knopf(QStringLiteral("Command2"), QStringLiteral("\\<Löschen"));
}

namespace {

void gruppeSperren(glbefehlsgruppe *gruppe)
{
    gruppe->setEnabled(false);
    for (cmdbutton *k : gruppe->Buttons())
        k->setEnabled(false);
}

} // namespace

void buthinzufuegenloeschen::rechteAnwenden()
{
    if (!volleRechte())
        gruppeSperren(this);
}

buthinloeaen::buthinloeaen(QWidget *parent) : glbefehlsgruppe(parent)
{
    Command1 = knopf(QStringLiteral("Command1"), QStringLiteral("\\<Hinzufügen"));
    Command2 = knopf(QStringLiteral("Command2"), QStringLiteral("\\<Ändern"));
    Command3 = knopf(QStringLiteral("Command3"), QStringLiteral("\\<Löschen"));
}

void buthinloeaen::rechteAnwenden()
{
    if (!volleRechte())
        gruppeSperren(this);
}

// ---- butuebverloe

butuebverloe::butuebverloe(QWidget *parent) : glbefehlsgruppe(parent)
{
    cmdUebernehmen = knopf(QStringLiteral("cmdUebernehmen"), QString());
    cmdVerwerfen = knopf(QStringLiteral("cmdVerwerfen"), QString());
    cmdLoeschen = knopf(QStringLiteral("cmdLoeschen"), QStringLiteral("\\<Löschen"));
    neumodus();
}

void butuebverloe::neumodus()
{
    cmdUebernehmen->setCaption(QStringLiteral("\\<Übernehmen"));
    cmdVerwerfen->setCaption(QStringLiteral("\\<Verwerfen"));
    cmdLoeschen->setEnabled(false);
}

void butuebverloe::aendernmodus()
{
    cmdUebernehmen->setCaption(QStringLiteral("Änd. \\<Übernehmen"));
    cmdVerwerfen->setCaption(QStringLiteral("Änd. \\<Verwerfen"));
    cmdLoeschen->setEnabled(true);
}

bool butuebverloe::istNeumodus() const
{
    return cmdUebernehmen->Caption() == QStringLiteral("\\<Übernehmen");
}

void butuebverloe::rechteAnwenden()
{
    if (!volleRechte())
        gruppeSperren(this);
}

// ---- butdokumentneu

butdokumentneu::butdokumentneu(QWidget *parent) : glbefehlsgruppe(parent)
{
    Command1 = knopf(QStringLiteral("Command1"), QStringLiteral("\\<Dokument"));
    Command2 = knopf(QStringLiteral("Command2"), QStringLiteral("Dokum\\<ent neu"));
    static_cast<gruppenknopf *>(Command1)->setKlassenClick(
        [](bool) { vz::kl::rufeVerb(vz::kl::aktiveForm(), "Dokument"); });
    static_cast<gruppenknopf *>(Command2)->setKlassenClick(
        [](bool) { vz::kl::rufeVerb(vz::kl::aktiveForm(), "DokumentNeu"); });
}
