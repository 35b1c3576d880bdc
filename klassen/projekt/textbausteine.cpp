#include "klassen/projekt/textbausteine.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

std::optional<QString> textbausteineAnhaengen(vz::db::Session &sitzung, const QString &text, const QString &gruppe)
{
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    QVariantList argumente{2, QStringLiteral("*")};
    if (!gruppe.isEmpty())
        argumente.append(gruppe);
    oeffneForm(QStringLiteral("totebaaw"), argumente);
    const QString schluessel = auswahlErgebnis(); // empties ToAwKey
    QString ergebnis = text;
    for (const QString &key : schluesselTeilen(schluessel, 10)) {
        const auto r = sitzung.query(vz::db::Query(
            QStringLiteral("SELECT \"langtext\" FROM {teba} WHERE \"teba_nr\" = ?"), {vz::db::trimRight(key)}));
        if (!r) {
            glDatenfehler(r.error());
            return std::nullopt;
        }
        if (!r->rows.isEmpty())
            ergebnis += r->rows.front().value(0).toString();
    }
    return ergebnis;
}

} // namespace vz::kl
