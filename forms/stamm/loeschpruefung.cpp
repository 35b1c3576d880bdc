#include "forms/stamm/loeschpruefung.h"

#include "platform/db/driver.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

namespace vz::stamm {

QString loeschsperreMeldung(const QString &wort, const QStringList &orte)
{
    QString text = wort + QStringLiteral(" bereits zugeordnet bei\r\r");
    for (const QString &ort : orte)
        text += ort + QLatin1Char('\r');
    return text + QStringLiteral("\rDer Löschvorgang wird abgebrochen!");
}

namespace {

QVariant gebunden(const QVariant &wert)
{
    if (wert.typeId() == QMetaType::QString)
        return vz::db::trimRight(wert.toString());
    return wert;
}

} // namespace

std::optional<QStringList> fundstellenSuchen(vz::db::Session &sitzung, const QVariant &wert,
                                             const QList<Fundstelle> &stellen)
{
    QStringList orte;
    for (const Fundstelle &f : stellen) {
        if (orte.contains(f.ort))
            continue;
        QString sql = QStringLiteral("SELECT 1 FROM {%1} WHERE %2 = ?")
                          .arg(f.tabelle, vz::db::Driver::quote(f.feld));
        QList<QVariant> werte{gebunden(wert)};
        if (!f.artfeld.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(vz::db::Driver::quote(f.artfeld));
            werte.append(gebunden(f.artwert));
        }
        const auto r = sitzung.query(vz::db::Query(sql + QStringLiteral(" LIMIT 1"), werte));
        if (!r) {
            glDatenfehler(r.error());
            return std::nullopt;
        }
        if (!r->rows.isEmpty())
            orte.append(f.ort);
    }
    return orte;
}

bool loeschenErlaubt(vz::db::Session *sitzung, const QString &wort, const QVariant &wert,
                     const QList<Fundstelle> &stellen, const QStringList &weitereOrte)
{
    if (!sitzung)
        return false;
    const auto gefunden = fundstellenSuchen(*sitzung, wert, stellen);
    if (!gefunden)
        return false;
    QStringList orte = *gefunden;
    for (const QString &o : weitereOrte)
        if (!orte.contains(o))
            orte.append(o);
    if (orte.isEmpty())
        return true;
    glMeldung(loeschsperreMeldung(wort, orte));
    return false;
}

} // namespace vz::stamm
