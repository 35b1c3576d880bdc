/*
 * Opens and closes the additional tables of a rate form, saves and checks its rates, and builds
 * their fields and texts. The caller holds the alias list that fehlendeOeffnen fills and
 * schliessen empties, and has to pass the same list to both. The checks show their own message and
 * return false, so a caller just stops.
 */
#include "forms/stamm/saetze.h"

#include "klassen/glbasis/aktiveform.h"
#include "forms/stamm/loeschpruefung.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

namespace saetze {

bool fehlendeOeffnen(frmbasisform &form, const QList<Tabelle> &tabellen, QStringList &geoeffnet)
{
    const auto sitzung = form.datensitzung();
    if (!sitzung)
        return false;
    for (const Tabelle &t : tabellen) {
        // An alias already open belongs to someone else. It is used as it stands and not noted, so
        // schliessen leaves it open.
        if (sitzung->cursor(t.alias))
            continue;
        vz::db::CursorOptions o = vz::db::CursorOptions::ordered(t.tag);
        if (t.schreiben)
            o.buffering = vz::db::Buffering::Table;
        else
            o.readOnly = true;
        if (auto c = sitzung->use(t.tabelle, t.alias, o); !c) {
            glDatenfehler(c.error());
            // Closes everything noted in the list, including aliases from an earlier call with the
            // same list.
            schliessen(form, geoeffnet);
            return false;
        }
        geoeffnet.append(t.alias);
    }
    return true;
}

void schliessen(frmbasisform &form, QStringList &geoeffnet)
{
    if (const auto sitzung = form.datensitzung())
        for (const QString &a : std::as_const(geoeffnet))
            sitzung->close(a);
    geoeffnet.clear();
}

bool speichern(frmstammdatendetail &detail, const QString &tabelle)
{
    bool gespeichert;
    {
        // The guard covers just the table update and ends with this block, before the flag is
        // touched.
        vz::kl::EigeneTabellen eigene(&detail);
        gespeichert = glTableUpdate(tabelle);
    }
    if (gespeichert)
        detail.lGeaendert = false;
    return gespeichert;
}

bool nichtNegativ(const vz::db::Cursor &c, const QStringList &felder)
{
    // Tests the current row and stops at the first negative field; zero is allowed.
    for (const QString &f : felder)
        if (c.value(f).toDouble() < 0) {
            glFehler(QStringLiteral("Ein Verrechnungssatz ist nicht negativ."));
            return false;
        }
    return true;
}

// The record's own stored row counts as well, so this suits a new or changed key, not an unchanged
// one.
bool einmalig(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder, const QList<QVariant> &werte,
              const QString &meldung)
{
    const auto belegt = vz::stamm::satzVorhanden(sitzung, tabelle, felder, werte);
    if (!belegt)
        return false;
    if (*belegt) {
        glFehler(meldung);
        return false;
    }
    return true;
}

// The result can still be null, so callers have to test it.
std::shared_ptr<vz::db::Session> aufrufersitzung()
{
    if (auto *aufrufer = qobject_cast<frmbasisform *>(vz::kl::aktiveForm()))
        if (auto s = aufrufer->datensitzung())
            return s;
    return vz::db::currentSession();
}

geteingabefeld *satzfeld(QWidget *parent, const QString &name, const QString &controlSource)
{
    // The parent owns the field and deletes it.
    auto *f = new getbetrag(parent);
    f->setObjectName(name);
    f->setControlSource(controlSource);
    return f;
}

QString satztext(double wert)
{
    // The number is formatted without thousands separators, so 1234.5 becomes "1234,50".
    return QString::number(wert, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace saetze
