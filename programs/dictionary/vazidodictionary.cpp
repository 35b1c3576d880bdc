#include "programs/dictionary/vazidodictionary.h"

#include "platform/db/errors.h"

#include <QDir>
#include <QFile>

vz::db::Result<vz::db::Dictionary> vazidoDictionaryFrom(const QString &folder)
{
    const QDir dir(folder);
    QList<vz::db::DictionarySource> sources;
    const QStringList names = dir.entryList({QStringLiteral("*.tbl")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return vz::db::makeError(vz::db::errc::Dictionary,
                                     QStringLiteral("Die Datei %1 des Tabellenverzeichnisses lässt sich nicht lesen.")
                                         .arg(name));
        sources.append({name, QString::fromUtf8(f.readAll())});
    }
    return vz::db::parseDictionary(sources);
}

const vz::db::Result<vz::db::Dictionary> &vazidoDictionary()
{
    static const vz::db::Result<vz::db::Dictionary> dictionary =
        vazidoDictionaryFrom(QStringLiteral(":/vazido/dictionary"));
    return dictionary;
}

QList<vz::db::SeedRows> vazidoSeedRows()
{
    return {vz::db::SeedRows{QStringLiteral("info"), {vz::db::RowValues{}}}};
}

vz::db::Status vazidoCreateDatabase(vz::db::Database &db)
{
    const auto &dictionary = vazidoDictionary();
    if (!dictionary)
        return dictionary.error();
    return vz::db::createDatabase(db, *dictionary, vazidoSeedRows());
}
