/*
 * Describes the offer database by a dictionary parsed from an embedded resource, and opens, checks
 * and completes that database against it. angebotOeffnen builds one cursor per table and hands the
 * environment to angebotTabellenOeffnen, which opens, checks, upgrades at most once and then opens
 * and checks again. The parsed dictionary is shared by creation, check and upgrade.
 */
#include "programs/dictionary/angebotdictionary.h"

#include "platform/db/dataenvironment.h"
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
    // Initialised by the first call; a parse failure is kept as well, so every later call returns
    // the same error and callers must test the result before dereferencing it.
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

vz::db::Status angebotAufbauPruefen(const vz::db::Session &session, const QStringList &tabellen)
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
        // The loop runs over the declared tables, so a requested name the dictionary does not
        // declare is not checked here.
        if (!tabellen.contains(erwartet.name, Qt::CaseInsensitive))
            continue;
        const auto tabelle = session.tableDef(erwartet.name);
        if (!tabelle)
            return abweichend(QStringLiteral("die Tabelle %1 fehlt.").arg(erwartet.name));
        for (const vz::db::FieldDef &feld : erwartet.fields) {
            const vz::db::FieldDef *da = tabelle->field(feld.name);
            // Fields the stored table has beyond the declared ones are not looked at and do not
            // count as a difference.
            if (!da)
                return abweichend(QStringLiteral("das Feld %1.%2 fehlt.").arg(erwartet.name, feld.name));
            if (da->type != feld.type)
                return abweichend(QStringLiteral("das Feld %1.%2 hat einen anderen Typ.").arg(erwartet.name, feld.name));
        }
    }
    return vz::db::Status();
}

namespace {

vz::db::CursorObject angebotTabelle(const QString &t)
{
    vz::db::CursorObject c;
    c.name = t;
    c.cursorSource = t;
    c.database = angebotDatenbank() + QStringLiteral(".dbc");
    // For "angekopf" the order is "angekopf_1".
    c.order = t + QStringLiteral("_1");
    c.buffering = vz::db::Buffering::None;
    return c;
}

} // namespace

vz::db::Status angebotTabellenOeffnen(vz::db::DataEnvironment &de, const QStringList &tabellen)
{
    const auto oeffnenUndPruefen = [&de, &tabellen]() -> vz::db::Status {
        if (const vz::db::Status st = de.openTables(); !st)
            return st;
        // The session is dereferenced after openTables succeeded, not before.
        return angebotAufbauPruefen(*de.session(), tabellen);
    };
    const vz::db::Status st = oeffnenUndPruefen();
    const auto &dictionary = angebotDictionary();
    if (st.ok() || !dictionary)
        return st;
    // the offer database itself: through the tables that opened, else through
    // its offer heads, which every offer database holds
    std::shared_ptr<vz::db::Database> db = de.session() ? de.session()->databasePtr() : nullptr;
    // Without a session from the failed opening, the heads are opened just to reach the database;
    // if that fails too, the caller gets the first error, not this one.
    if (!db) {
        vz::db::DataEnvironment koepfe;
        koepfe.cursors() = {angebotTabelle(QStringLiteral("angekopf"))};
        if (!koepfe.openTables().ok())
            return st;
        // The shared pointer keeps the database alive once `koepfe` goes at the end of this block.
        db = koepfe.session()->databasePtr();
    }
    de.closeTables();
    // another workstation completing it at the same time makes this one's
    // transaction fail; the check below then finds its tables and fields
    const auto ergaenzt = vz::db::upgradeDatabase(*db, *dictionary);
    // Done after a failed upgrade too, so that the second check does not judge by a catalogue read
    // earlier.
    vz::db::forgetCatalogue(*db);
    // Returns the first status, with the tables of `de` closed. A failed upgrade does not stop
    // here but goes on to the second check.
    if (ergaenzt && !ergaenzt->changed())
        return st; // nothing to add: a field of another type
    return oeffnenUndPruefen();
}

std::unique_ptr<vz::db::DataEnvironment> angebotOeffnen(const QStringList &tabellen)
{
    auto de = std::make_unique<vz::db::DataEnvironment>();
    for (const QString &t : tabellen)
        de->cursors().append(angebotTabelle(t));
    // The error text is dropped here; callers see a null pointer for every kind of failure.
    if (!angebotTabellenOeffnen(*de, tabellen).ok())
        return nullptr;
    return de;
}
