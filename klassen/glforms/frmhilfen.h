#pragma once

// Small helpers the forms of the library share.

#include "programs/glutil/gltable.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "platform/db/query.h"

namespace vz::db {
class Cursor;
class DataEnvironment;
class Session;
struct CursorObject;
} // namespace vz::db

namespace vz::kl {

// A cursor object of a form's data environment on a table of the database
// "vazido.dbc": member name, table, tag, table buffering, read-only or not.
vz::db::CursorObject tabellenObjekt(const char *name, const char *tabelle, const char *tag, bool nurLesen);

// While a form saves or reverts, its own tables are the ones the save
// procedures work on, whichever form is active at that moment.
class EigeneTabellen {
public:
    explicit EigeneTabellen(glFormDaten *form) : m_vorher(glAktiveForm()) { glSetAktiveForm(form); }
    ~EigeneTabellen() { glSetAktiveForm(m_vorher); }
    EigeneTabellen(const EigeneTabellen &) = delete;
    EigeneTabellen &operator=(const EigeneTabellen &) = delete;

private:
    glFormDaten *m_vorher;
};

// An amount as the rate displays show it: "1.234,50 €".
QString betragEuro(double wert);

// The test seam of a form's steps: a test names the points at which a step
// fails (false); without a hook every point passes.
class Pruefpunkte {
public:
    using Haken = std::function<bool(const char *punkt)>;
    void setzen(Haken haken) { m_haken = std::move(haken); }
    bool erlaubt(const char *punkt) const { return !m_haken || m_haken(punkt); }

private:
    Haken m_haken;
};

// The controls directly below `eltern` (no windows), in creation order.
inline QList<QWidget *> direkteControls(const QWidget *eltern)
{
    QList<QWidget *> out;
    if (!eltern)
        return out;
    for (QObject *o : eltern->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out.append(w);
    return out;
}

// Whether a control has a logical property `marke` that is true.
inline bool markiert(const QWidget *w, const char *marke)
{
    const QVariant v = w ? w->property(marke) : QVariant();
    return v.isValid() && v.toBool();
}

// The change test of a form's writable tables: whether the current row of
// one of them holds changed fields. With at most one table in
// `updateTables` it looks at the selected cursor of `sitzung`, otherwise at
// the cursor of each named cursor object of `umgebung`. A row that was only
// appended and not touched counts as unchanged: `verwerfen` reverts it.
bool tabellenGeaendert(vz::db::Session *sitzung, const vz::db::DataEnvironment &umgebung,
                       const QStringList &updateTables, const std::function<void()> &verwerfen);

// The save question before a form leaves a changed row. `geaendert` is the
// form's change test, already made. In write mode (nStatus 2) an unchanged
// form may go on; with `plAusWhenValid` a changed one is only told to save
// first, otherwise the user chooses between saving (`speichern`), discarding
// (`verwerfen`) and staying. Outside write mode changes are discarded.
bool geaendertSpeichern(int nStatus, bool geaendert, bool plAusWhenValid,
                        const std::function<bool()> &speichern, const std::function<void()> &verwerfen);

// Writes the bound field that has the focus in `form` (the focused control
// or the field it sits in) into its ControlSource. True when there is none,
// or the field has no ControlSource.
bool fokusFeldSchreiben(QWidget *form);

// After a store refused a deletion: the rows `saetze` of `c` (record numbers)
// are no longer marked deleted, so that no later save of the form deletes
// them unasked; the cursor keeps its place. A refusal is reported.
void loeschungenZuruecknehmen(vz::db::Cursor &c, const QList<qint64> &saetze);

// ---- the deletion of a master record and the rows hanging on it

// One step of a deletion: the transient text shown while it runs (none when
// empty) and its bound statement.
struct Loeschschritt {
    QString meldung;
    vz::db::Query anweisung;
};

// How a deletion ended.
struct Loeschergebnis {
    bool geloescht = false;              // committed
    bool belegt = false;                 // the test inside found the record in use
    std::optional<vz::db::Error> fehler; // a statement, the test or the commit was refused
};

// Runs the steps in one transaction level of `sitzung`, each after its text;
// then `belegt` inside the level (true: the record is in use now; no value:
// it could not be read, a failure) and `freigabe` (a test seam; false fails
// the step). Commits only when all passed; otherwise everything is rolled
// back and nothing of it stays. The transient text is cleared at the end.
Loeschergebnis loeschenInEinerTransaktion(vz::db::Session &sitzung, const QList<Loeschschritt> &schritte,
                                          const std::function<std::optional<bool>(vz::db::Session &)> &belegt,
                                          const std::function<bool()> &freigabe = {});

// The device lines of a saved record: for every device of `mob_unit`, by
// number, whose export list names `exportwort` ("Personen", "Fahrzeuge"),
// glMobUpdate replaces the line of `nummer` in the device's content of kind
// `art` ("pers", "fuma") by `zeile`. A register that cannot be read is
// reported.
void geraetezeilenAktualisieren(vz::db::Session &sitzung, const QString &art, const QString &exportwort,
                                const QString &nummer, const QString &zeile);

} // namespace vz::kl
