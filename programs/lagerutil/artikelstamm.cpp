/*
 * Separates the computed figures of an `arti` row from its typed master data and reads a stored
 * article as the starting values of a copy. One field list serves both the test of a single field
 * and the filter of the copy, so a figure added to the list also disappears from copies.
 */
#include "programs/lagerutil/artikelstamm.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"

namespace vz::lager {

const QStringList &artikelKennzahlen()
{
    static const QStringList felder = {
        // the prices the receipts, issues and inventories compute
        QStringLiteral("eespreis"), QStringLiteral("eekdsjahr"), QStringLiteral("egdsjahr"), QStringLiteral("egdsvj"),
        QStringLiteral("einvpreis"), QStringLiteral("evkdsjahr"),
        // the stock over all storage places
        QStringLiteral("bestand"),
        // the year's receipts and issues
        QStringLiteral("zudatum"), QStringLiteral("mgzujahr"), QStringLiteral("ebgzujahr"), QStringLiteral("abdatum"),
        QStringLiteral("mgabjahr"), QStringLiteral("ebgabjahr"),
        // the suppliers' purchase prices the delivery notes keep
        QStringLiteral("eekpreis1"), QStringLiteral("eekpreis2"), QStringLiteral("eekpreis3")};
    return felder;
}

bool istArtikelKennzahl(const QString &feld)
{
    return artikelKennzahlen().contains(feld.trimmed(), Qt::CaseInsensitive);
}

// The number is trimmed at both ends and folded to upper case before the lookup, so " ab12 " looks
// for "AB12". An empty number answers no value without a query.
vz::db::Result<std::optional<vz::db::RowValues>> artikelVorlage(vz::db::Session &sitzung, const QString &arti_nr)
{
    const QString nr = vz::db::trimRight(arti_nr).trimmed();
    if (nr.isEmpty())
        return std::optional<vz::db::RowValues>();
    const auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT * FROM {arti} WHERE \"arti_nr\" = ?"),
                                               {vz::db::foldUpper(nr)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<vz::db::RowValues>();
    const QList<QVariant> &zeile = r->rows.front();
    vz::db::RowValues werte;
    // Names are lowered first because the comparisons with `arti_nr` and `vz_` respect case. The
    // second bound stops the loop at a row that is shorter than the field list.
    for (int i = 0; i < r->fields.size() && i < zeile.size(); ++i) {
        const QString feld = r->fields.at(i).name.toLower();
        if (feld == QLatin1String("arti_nr") || feld.startsWith(QLatin1String("vz_")) || istArtikelKennzahl(feld))
            continue;
        werte.insert(feld, zeile.at(i));
    }
    return std::optional<vz::db::RowValues>(std::move(werte));
}

} // namespace vz::lager
