/*
 * Checks the date and store for the start of an inventory and keeps the store and place lookups
 * consistent. The helpers attach themselves to fields of the calling form, and inventurStartFrei
 * repeats the date check, so a start is judged again whatever the fields allowed.
 */
#include "forms/lager/inventurstart.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/errors.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/lagerutil/inventur.h"

namespace vz::lager {

void inventurDatumPruefen(getdatum *datum)
{
    // The function is kept by the field it points to, so the pointer is valid whenever it is
    // called. An empty message text means the date is accepted.
    datum->zusatzValid = [datum] {
        const QString meldung = inventurDatumMeldung(datum->datum());
        if (meldung.isEmpty())
            return true;
        glMeldung(meldung);
        return false;
    };
}

void suchfeldLeeren(vz::kl::suchenfeld *feld)
{
    feld->schluesselLeeren();
    feld->setText(QString());
}

void inventurLagerSetzen(vz::kl::suchenfeld *lage, vz::kl::suchenfeld *lort, const QString &lage_nr)
{
    // Without a number the store field is emptied too; with one it is set and refreshed so that it
    // shows the store.
    if (lage_nr.trimmed().isEmpty()) {
        suchfeldLeeren(lage);
    } else {
        lage->setSchluessel(lage_nr.trimmed());
        lage->Refresh();
    }
    // The place is emptied on every change, since a place chosen earlier may belong to another
    // store.
    lort->setEigenschaft(QStringLiteral("lage_nr"), lage_nr.trimmed());
    suchfeldLeeren(lort);
}

void inventurLagerKoppeln(vz::kl::suchenfeld *lage, vz::kl::suchenfeld *lort)
{
    // The callback keeps plain pointers to both fields, so the place field must exist as long as
    // the store field can report a choice.
    vz::kl::nachWahl(lage, [lage, lort](const QString &schluessel) {
        auto sitzung = lage->sitzung();
        if (sitzung) {
            auto hinweis = inventurLagerHinweis(*sitzung, schluessel);
            if (!hinweis)
                glDatenfehler(hinweis.error());
            else if (!hinweis->isEmpty())
                glMeldung(*hinweis);
        }
        // This runs even if the notice could not be read, so the place lookup follows the chosen
        // store in every case.
        lort->setEigenschaft(QStringLiteral("lage_nr"), schluessel);
        suchfeldLeeren(lort);
    });
}

bool inventurStartFrei(vz::db::Session &sitzung, const QDate &datum, const QString &lage_nr, QWidget *datumFeld,
                       QWidget *lagerFeld)
{
    if (!datum.isValid()) {
        glMeldung(QStringLiteral("Sie müssen ein Inventur-Datum eingeben!"));
        datumFeld->setFocus();
        return false;
    }
    const QString lage = vz::db::trimRight(lage_nr);
    if (lage.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen ein Lager eingeben!"));
        lagerFeld->setFocus();
        return false;
    }
    if (const QString meldung = inventurDatumMeldung(datum); !meldung.isEmpty()) {
        glMeldung(meldung);
        datumFeld->setFocus();
        return false;
    }
    // The check against the database comes last, after those that need only the input. An error
    // means it could not be decided, a text is the reason for refusal, and an empty text clears
    // the start.
    auto p = inventurStartPruefen(sitzung, lage);
    if (!p) {
        glDatenfehler(p.error());
        return false;
    }
    if (!p->isEmpty()) {
        glMeldung(*p);
        lagerFeld->setFocus();
        return false;
    }
    return true;
}

bool abschlussinventurBeginnen()
{
    return glFrageJN(QStringLiteral("Wollen Sie jetzt eine Abschluss-Inventur beginnen?\n\nWenn Sie mit Ja antworten "
                                    "sind keine weiteren Lagerbewegungen\nin diesem Geschäftsjahr möglich!"));
}

} // namespace vz::lager
