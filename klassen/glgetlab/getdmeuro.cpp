/*
 * Keeps two amount fields side by side and converts from the one that takes input into the other.
 * The setting read in the constructor fixes the input field for the life of the widget. Confirming
 * a changed amount triggers the conversion, and anzeigeaktualisieren derives the state of both
 * fields whenever the container or the hidden mark changes.
 */
#include "klassen/glgetlab/getdmeuro.h"

#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QHBoxLayout>

getdmeuro::getdmeuro(QWidget *parent) : QWidget(parent)
{
    // Whatever is not "DM" after trimming and upper-casing counts as "EURO", an empty setting
    // included; " dm " gives "DM".
    m_eingabe = ProjektUmgebung().text(QStringLiteral("EingabeWährung")).trimmed().toUpper() == u"DM"
                    ? QStringLiteral("DM")
                    : QStringLiteral("EURO");
    getDmEuroDM = new getdm(this);
    getDmEuroDM->setObjectName(QStringLiteral("getDmEuroDM"));
    getDmEuroEuro = new geteuro(this);
    getDmEuroEuro->setObjectName(QStringLiteral("getDmEuroEuro"));
    getDmEuroEuro->setEnabled(false);
    // Their own creation code: the platform's disabled colours.
    vz::kl::plattformFarben(getDmEuroDM);
    vz::kl::plattformFarben(getDmEuroEuro);
    getDmEuroDM->setEnabled(dmEingabe());
    getDmEuroEuro->setEnabled(!dmEingabe());

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(getDmEuroDM);
    h->addWidget(getDmEuroEuro);

    // A changed amount goes converted into the other field.
    connect(getDmEuroDM, &geteingabefeld::bestaetigt, this, [this] {
        // An amount confirmed unchanged is not converted, so passing through the field leaves the
        // other amount as it was. wertSchreiben does not emit bestaetigt, so the two handlers
        // cannot call each other in a circle.
        if (getDmEuroDM->text() != getDmEuroDM->textBeimEintritt())
            getDmEuroEuro->wertSchreiben(glEuro(getDmEuroDM->wert().toDouble(), 1));
    });
    connect(getDmEuroEuro, &geteingabefeld::bestaetigt, this, [this] {
        if (getDmEuroEuro->text() != getDmEuroEuro->textBeimEintritt())
            getDmEuroDM->wertSchreiben(glEuro(getDmEuroEuro->wert().toDouble(), 2));
    });
    // Also runs anzeigeaktualisieren, which sets the first enabled and visible state.
    setUnsichtbar(false);
}

void getdmeuro::setUnsichtbar(bool unsichtbar)
{
    m_unsichtbar = unsichtbar;
    getDmEuroDM->setProperty("unsichtbar", unsichtbar);
    getDmEuroEuro->setProperty("unsichtbar", unsichtbar);
    anzeigeaktualisieren();
}

void getdmeuro::anzeigeaktualisieren()
{
    geteingabefeld *eingabe = dmEingabe() ? static_cast<geteingabefeld *>(getDmEuroDM) : getDmEuroEuro;
    geteingabefeld *andere = dmEingabe() ? static_cast<geteingabefeld *>(getDmEuroEuro) : getDmEuroDM;
    if (isEnabled()) {
        eingabe->setEnabled(true);
        eingabe->setVisible(true);
        andere->setEnabled(false);
        andere->setVisible(!m_unsichtbar);
    } else {
        eingabe->setEnabled(false);
        andere->setEnabled(false);
        eingabe->setVisible(true);
        andere->setVisible(!m_unsichtbar);
    }
}

void getdmeuro::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Disabling the container disables both fields explicitly, so enabling it again has to pass
    // through here to open the input field.
    if (e->type() == QEvent::EnabledChange)
        anzeigeaktualisieren();
}
