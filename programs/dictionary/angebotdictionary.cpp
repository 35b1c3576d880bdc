#include "programs/dictionary/angebotdictionary.h"

#include "platform/db/errors.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "programs/dictionary/vazidodictionary.h"

QString angebotDatenbank()
{
    return QStringLiteral("angebot");
}

const vz::db::Result<vz::db::Dictionary> &angebotDictionary()
{
    static const vz::db::Result<vz::db::Dictionary> dictionary =
        vazidoDictionaryFrom(QStringLiteral(":/vazido/angebot"));
    return dictionary;
}

vz::db::Status angebotCreateDatabase(vz::db::Database &db)
{
    const auto &dictionary = angebotDictionary();
    if (!dictionary)
        return dictionary.error();
    return vz::db::createDatabase(db, *dictionary);
}

vz::db::Status angebotAufbauPruefen(const vz::db::Session &session)
{
    const auto &dictionary = angebotDictionary();
    if (!dictionary)
        return dictionary.error();
    const QString wo = session.database().location();
    auto abweichend = [&](const QString &was) {
        return vz::db::makeError(vz::db::errc::Setup,
                                 QStringLiteral("Die Angebotsdatenbank %1 hat einen anderen Aufbau: %2").arg(wo, was));
    };
    for (const vz::db::TableDef &erwartet : dictionary->tables()) {
        const auto tabelle = session.tableDef(erwartet.name);
        if (!tabelle)
            return abweichend(QStringLiteral("die Tabelle %1 fehlt.").arg(erwartet.name));
        for (const vz::db::FieldDef &feld : erwartet.fields) {
            const vz::db::FieldDef *da = tabelle->field(feld.name);
            if (!da)
                return abweichend(QStringLiteral("das Feld %1.%2 fehlt.").arg(erwartet.name, feld.name));
            if (da->type != feld.type)
                return abweichend(QStringLiteral("das Feld %1.%2 hat einen anderen Typ.").arg(erwartet.name, feld.name));
        }
    }
    return vz::db::Status();
}
