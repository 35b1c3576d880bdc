#include "forms/planung/teamlistendruck.h"

#include "klassen/glforms/frmbasisform.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/planutil/teamlistendruck.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

using namespace Qt::StringLiterals;

bool teamlistenDrucken(frmbasisform &form, const QStringList &listen)
{
    if (listen.isEmpty()) {
        glMeldung(u"Sie habe keinen Datensatz ausgewählt"_s);
        return false;
    }
    const QString datei = form.listenDatei(vz::plan::teamlistenLayout(ProjektUmgebung().text(u"plz"_s)) + u".frx"_s);
    if (datei.isEmpty())
        return false;
    const auto sitzung = form.datensitzung() ? form.datensitzung() : vz::db::currentSession();
    if (!sitzung)
        return false;
    const auto zeilen = vz::plan::teamlistenDruckcursor(*sitzung, listen);
    if (!zeilen) {
        glDatenfehler(zeilen.error());
        return false;
    }
    vz::db::Cursor *drucken = sitzung->cursor(u"curDrucken"_s);
    if (*zeilen == 0 || !drucken)
        return false;
    return form.listeZeigen(datei, *drucken);
}
