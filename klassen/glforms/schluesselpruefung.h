#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vz::db {
class Cursor;
}

namespace vz::kl {

// The check of a new row's key that a save repeats inside its own
// transaction, for master tables whose key tag keeps duplicates (customers,
// suppliers, offices, ...): two workstations may propose the same number, and
// a number another workstation stored after the mask was checked must not be
// stored a second time.
//
// vormerken queues the check with the new (appended) current row of the
// table (work bound to the row's pending change, vz::db::PendingWork): the
// save that writes the row takes the table for sole use before any of its
// rows is written (other writers wait until the save has ended,
// vz::db::takeForSoleUse) and looks at the stored rows; when one holds the key
// the new row has, the save is refused, so that glTableUpdate rolls back,
// then shows "Diese Nummer ist bereits vergeben an:", a line break and the
// owner's names (the trimmed name fields joined by a blank). Nothing is
// written; every change stays pending, so the mask keeps what was typed.
//
// The card, the list editor and the detail dialog queue the check of their
// form (frmbasisform::neuerSchluessel) just before each save of a new row; a
// check queued by an earlier save that was refused does nothing any more.
class Schluesselpruefung {
public:
    Schluesselpruefung() = default;
    // `feld`: the key field, or the key's fields joined by "+" (each must
    // match); `namensfelder`: the fields naming the owner.
    Schluesselpruefung(QString feld, QStringList namensfelder);
    // The key is the kind fields `artfelder` and `feld` together (a table of
    // several kinds whose numbers repeat across kinds).
    Schluesselpruefung(QString feld, QStringList namensfelder, QStringList artfelder);

    // Whether a key field is set.
    bool an() const { return !m_feld.trimmed().isEmpty(); }
    const QString &feld() const { return m_feld; }

    // Queues the check with the current row of `tabelle` when the check is on
    // and that row is a new, appended one (otherwise nothing to do). False,
    // after the refusal was reported, when it could not be queued.
    bool vormerken(vz::db::Cursor &tabelle) const;

    // The message for a key that `besitzer` (the owner's names) holds.
    static QString meldung(const QString &besitzer);

private:
    QString m_feld;
    QStringList m_namensfelder;
    QStringList m_artfelder;
    // the serial of the check queued last; older ones do nothing
    std::shared_ptr<quint64> m_stand = std::make_shared<quint64>(0);
};

} // namespace vz::kl
