/*
 * Builds the vehicle lookup and ties it to a form by a callback: a click first runs the field's
 * own click handling, and the form is called only if that reports a hit and the key is not empty.
 */
#include "forms/fuhrpark/fahrzeugsuche.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchenfeld.h"

vz::kl::suchenfeld *fahrzeugSuche(QWidget *form, const QString &satzart,
                                  std::function<void(const QString &satzart, const QString &nr)> gewaehlt)
{
    vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), form);
    f->setObjectName(QStringLiteral("getSuchenFuma"));
    f->setEigenschaft(QStringLiteral("satzart"), satzart.isEmpty() ? QStringLiteral("A") : satzart);
    f->eigenesKlicken = [f, gewaehlt = std::move(gewaehlt)](int modus) {
        const bool treffer = f->klassenKlicken(modus);
        if (treffer && !f->schluesselLeer()) {
            // The kind comes from the lookup's kind field; where that field is missing or blank,
            // the property `satzart` is used instead.
            const QString art = f->artfeld() ? f->artfeld()->text().trimmed() : QString();
            gewaehlt(art.isEmpty() ? f->eigenschaftText(QStringLiteral("satzart")) : art, f->schluesselText());
        }
        return treffer;
    };
    return f;
}

void fahrzeugZeigen(vz::kl::suchenfeld &suche, const QString &satzart, const QString &nr)
{
    if (suche.artfeld())
        suche.artfeld()->setWert(satzart);
    suche.setSchluessel(nr);
    suche.Refresh();
}
