#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vz::db {
class DataEnvironment;
class Session;
struct Error;
} // namespace vz::db

// Saving and reverting the buffered tables of a form.
//
// Each form works on its own set of open tables (its data environment),
// whose cursors keep the user's changes in buffers until the form saves.
// glTableUpdate writes them, glTableRevert throws them away. Writing is
// forced: a save overwrites what other workstations stored in the same fields
// meanwhile (the last save wins); only a refusal of the database - above all
// a duplicate key of a unique index, 1884 - makes it fail.

// A cursor object of a form's data environment: its member name ("Cursor1")
// and the alias of its table.
struct glCursorObjekt {
    QString name;
    QString alias;
};

// What the save procedures need of the active form. The form framework
// implements it for its forms and installs the form that becomes active with
// glSetAktiveForm. Without an active form, the current data session stands for
// it: its cursors, in the order they were opened, and no UpdateTables.
class glFormDaten {
public:
    virtual ~glFormDaten() = default;
    // The session that holds the form's open tables.
    virtual std::shared_ptr<vz::db::Session> datensitzung() const = 0;
    // The cursor objects of the data environment, in the order it lists them.
    virtual QList<glCursorObjekt> cursorObjekte() const = 0;
    // The form's property UpdateTables: the names of the cursor objects (not
    // their aliases) whose tables the form may change, in the order to write
    // them; nothing when the form does not have the property.
    virtual std::optional<QStringList> updateTables() const = 0;
};

// A form whose data are those of a data environment, with or without the
// property UpdateTables. The data environment must outlive it.
class glDatenumgebungsForm : public glFormDaten {
public:
    explicit glDatenumgebungsForm(vz::db::DataEnvironment &datenumgebung,
                                  std::optional<QStringList> updateTables = std::nullopt);
    std::shared_ptr<vz::db::Session> datensitzung() const override;
    QList<glCursorObjekt> cursorObjekte() const override;
    std::optional<QStringList> updateTables() const override { return m_updateTables; }
    void setUpdateTables(std::optional<QStringList> liste) { m_updateTables = std::move(liste); }

private:
    vz::db::DataEnvironment &m_datenumgebung;
    std::optional<QStringList> m_updateTables;
};

// The active form of the calling thread (not owned; nullptr: none).
void glSetAktiveForm(glFormDaten *form);
glFormDaten *glAktiveForm();

// Writes buffered changes inside one transaction level of its own (nested in
// the caller's level when one is open: ending it hands the writes to the
// caller's level, rolling it back undoes only this call).
//   - pcAlias given: all buffered changes of that alias of the current
//     session;
//   - without (an empty text): on the active form, the aliases of the cursor
//     objects that its UpdateTables names, in that order; when the form has no
//     UpdateTables, of every cursor object whose member name begins with
//     "Cursor", in the order of the data environment. A cursor without
//     changes (a read-only one) writes nothing and counts as written.
// At the first alias that cannot be written the level is rolled back, the
// remaining aliases are not attempted, and then the number and text of the
// refusal are reported with glError (1884: "Ein Datensatz mit diesem
// Schlüssel ist bereits angelegt !"; a check that ran inside the save,
// 1539, shows its own message without the number). Nothing of the call then stays written
// and every cursor still holds the user's edits, also those of the aliases
// written before the failure. An alias that is not open, or an UpdateTables
// entry that names no cursor object, is reported the same way before anything
// is written. True when everything was written.
bool glTableUpdate(const QString &pcAlias = {});

// Throws the buffered changes away - changed records get their stored values
// back, appended ones disappear, deleted ones are no longer marked - for the
// alias given or, without one, for the aliases glTableUpdate would write. No
// transaction. An alias that is not open is reported (the others are still
// reverted) and the answer is then false; otherwise true.
bool glTableRevert(const QString &pcAlias = {});

// Reports a refusal of the data layer as glError does: the number
// right-aligned in four characters, a blank and the text, in the box
// "Fehler". The engine's own code and text, when there are any, are appended
// to the error log err_log.bin. While a transaction level is open on the
// calling thread (a caller's own), no box may wait for the user: the message
// then goes to the log book instead, and the caller reports after its
// rollback. Always true.
bool glDatenfehler(const vz::db::Error &fehler);
