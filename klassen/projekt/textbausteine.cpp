#include "klassen/projekt/textbausteine.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

QString textbausteineWaehlen(vz::db::Session &sitzung)
{
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    oeffneForm(QStringLiteral("totebaaw"), {2, QStringLiteral("*")});
    const QString schluessel = auswahlErgebnis(); // empties ToAwKey
    QString text;
    for (const QString &key : schluesselTeilen(schluessel, 10)) {
        const auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"langtext\" FROM {teba} WHERE \"teba_nr\" = ?"),
                                                   {vz::db::trimRight(key)}));
        if (!r) {
            glDatenfehler(r.error());
            return {};
        }
        if (!r->rows.isEmpty())
            text += r->rows.front().value(0).toString();
    }
    return text;
}

} // namespace vz::kl
