/*
 * Settles whether an article may stand on a storage place, asking the user only when
 * fehlenderLagerplatz() reports a missing stock row.
 */
#include "forms/lager/lagerplatzfrage.h"

#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/glmeldung.h"

bool lagerplatzAbfragen(vz::db::Session &sitzung, vz::kl::suchenfeld *getLort, const QString &arti_nr,
                        const QString &lort_nr, QList<vz::lager::Lagerplatz> &vorgemerkt)
{
    auto fehlt = vz::lager::fehlenderLagerplatz(sitzung, arti_nr, lort_nr, vorgemerkt);
    // Two levels: an error means the read failed, while a result holding no place means nothing is
    // missing and no question is needed.
    if (!fehlt) {
        glDatenfehler(fehlt.error());
        return false;
    }
    if (!*fehlt)
        return true;
    if (!glFrageJN(QStringLiteral("Der Artikel ist diesem Lagerort nicht zugeordnet!\n\nSoll der Artikel auf diesem "
                                  "Lagerort angelegt werden ?"))) {
        getLort->schluesselLeeren();
        getLort->setText(QString());
        return false;
    }
    // stored with the card's save
    vorgemerkt.append(**fehlt);
    return true;
}
