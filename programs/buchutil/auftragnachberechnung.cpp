#include "programs/buchutil/auftragnachberechnung.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <array>

namespace vz::buchen {

namespace {

const char *const kSummen[] = {"epersbg", "efuhrbg", "emasbg", "ematbg", "efesbg", "efrebg", "ezusbg"};

// The totals of the order's header as the cursor shows them; nothing without one.
std::optional<std::array<double, 7>> summen(vz::db::Cursor &kopf, const QString &auftNr)
{
    auto gefunden = kopf.seek(vz::db::padText(auftNr, 20), vz::db::SeekMode::Exact, false);
    if (!gefunden || !*gefunden)
        return std::nullopt;
    std::array<double, 7> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = kopf.value(QLatin1String(kSummen[i])).toDouble();
    return out;
}

} // namespace

std::optional<QString> nachberechnungDirekt(const QString &toAwKey)
{
    if (!toAwKey.startsWith(QLatin1String("DIREKT")))
        return std::nullopt;
    return vz::db::padText(toAwKey.mid(6), 20);
}

QStringList auftraegeImBereich(vz::db::Session &sitzung, const QString &von, const QString &bis)
{
    vz::db::Query q(QStringLiteral("SELECT \"auft_nr\" FROM {auftkopf} WHERE 1 = 1"));
    if (!von.trimmed().isEmpty())
        q.append(QStringLiteral(" AND \"auft_nr\" >= ?"), {vz::db::trimRight(vz::db::padText(von, 20))});
    if (!bis.trimmed().isEmpty())
        q.append(QStringLiteral(" AND \"auft_nr\" <= ?"), {vz::db::trimRight(vz::db::padText(bis, 20))});
    q.append(QStringLiteral(" ORDER BY \"auft_nr\""));
    QStringList out;
    const auto r = sitzung.query(q);
    if (!r) {
        glDatenfehler(r.error());
        return out;
    }
    for (const auto &z : r->rows)
        out.append(vz::db::padText(z.front().toString(), 20));
    return out;
}

Nachberechnung auftraegeNachberechnen(const QStringList &auftNrn,
                                      const std::function<void(int position, int anzahl)> &fortschritt)
{
    Nachberechnung e;
    const auto sitzung = vz::db::currentSession();
    vz::db::Cursor *kopf = sitzung ? sitzung->cursor(QStringLiteral("auftkopf")) : nullptr;
    if (!kopf) {
        glFehler(QStringLiteral("Die Tabelle auftkopf ist nicht geöffnet!"));
        return e;
    }
    if (const vz::db::Status st = kopf->setOrder(QStringLiteral("auftkopf_1")); !st) {
        glDatenfehler(st.error());
        return e;
    }
    const int anzahl = int(auftNrn.size());
    for (int i = 0; i < anzahl; ++i) {
        const QString &nr = auftNrn.at(i);
        const auto vorher = summen(*kopf, nr);
        ++e.auftraege;
        // bhAuftkopfWerteFuellen saves in a level of its own: one transaction per order
        if (bhAuftkopfWerteFuellen(nr)) {
            if (vorher && summen(*kopf, nr) != vorher)
                ++e.geaendert;
        } else {
            ++e.fehlgeschlagen;
            glTableRevert(kopf->alias());
        }
        if (fortschritt)
            fortschritt(i + 1, anzahl);
    }
    return e;
}

QString nachberechnungMeldung(const Nachberechnung &e)
{
    QString text = e.geaendert == 1 ? QStringLiteral("Es wurde 1 Auftrag geändert.")
                                    : QStringLiteral("Es wurden %1 Aufträge geändert.").arg(e.geaendert);
    if (e.fehlgeschlagen > 0)
        text += QStringLiteral("\n%1 von %2 Aufträgen konnten nicht gespeichert werden.")
                    .arg(e.fehlgeschlagen)
                    .arg(e.auftraege);
    return text;
}

} // namespace vz::buchen
