#pragma once

#include "platform/db/result.h"
#include "programs/umgebung/installation.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// Team lists over values: the twelve section kinds, the sections an
// installation uses (its settings), the sections of a new list and of a copy,
// and their rows appended to the caller's `teliposi`. The composing form asks
// these and writes what they answer; nothing here shows a message.
namespace vz::plan {

// One section kind: its number (`lfd_nr`), the title a new list gives it, the
// fields printing orders and groups its entries by, the order's label, whether
// it opens a new page group, and the width of its keys.
struct Teamabschnittsart {
    int lfd_nr = 0;
    QString bez;
    QString orderby1, orderby2, orderby3;
    QString orderbybez;
    QString grup1;
    bool druck = false;
    int breite = 10;
};

// The kind of section `lfd_nr` (1 to 12); nothing for any other number.
std::optional<Teamabschnittsart> teamabschnittsart(int lfd_nr);

// One row of an installation's section settings: row n describes section n;
// its name in the composing form, the section number (0: not used here) and
// the sort number.
struct Teamabschnittseinstellung {
    QString name;
    int lfd_nr = 0;
    int sort_nr = 0;
};

// The twelve settings rows of an installation (row n at index n - 1):
// installation 148 uses five sections, every other one all twelve.
QList<Teamabschnittseinstellung> teamlistenEinstellung(Installation inst);

// The used rows (section number not 0) in the order of the section list and of
// printing: by sort number, then by section number.
QList<Teamabschnittseinstellung> teamlistenAbschnitte(Installation inst);

// Whether installation `inst` disables the team, group and responsible-person
// fields of the composing form (the installation of five sections).
bool teamlistenOhneTeams(Installation inst);

// A section row as it is written into `teliposi`.
struct Teamabschnitt {
    int lfd_nr = 0;
    QString bez;
    QString inhalt; // key memo (glSchluesselmemo)
    QString orderby1, orderby2, orderby3;
    QString orderbybez;
    QString grup1, grup2, grup3;
    bool druck = false;
    int sort_nr = 0;
    QDate upd_dat; // empty while no entries were written
};

// What a new list is filled from: each may be empty.
struct Teamlistenquelle {
    QString firm_nr;
    bool betriebUebernehmen = false; // "Daten Betrieb übernehmen"
    QString teamp_nr;
    QString teamf_nr;
    QString grup_nr;
};

// The sections of a new list, one per used settings row in section-list
// order: staff team members (1), vehicle team vehicles and machines (2, 3),
// the activity group's existing activities in stored order, each once (4),
// and with the works taken over its orders, staff, vehicles and machines
// (5 to 8). `upd_dat` is `heute` on every section with entries. A refused
// query is answered.
vz::db::Result<QList<Teamabschnitt>> teamlisteNeu(vz::db::Session &s, Installation inst, const Teamlistenquelle &quelle,
                                                  const QDate &heute);

// The sections of a copy of a list whose sections are `quelle`: one per used
// settings row whose section the source has, with the catalogue's title
// (section 3 "Team Maschine"), the source's entries, first order field, label,
// first group field and page flag, the settings' sort number; section 12 has
// the fixed order and group fields. `upd_dat` is `heute` where entries exist.
QList<Teamabschnitt> teamlisteKopie(Installation inst, const QList<Teamabschnitt> &quelle, const QDate &heute);

// The sections of list `teli_nr` as stored (committed and in this session's
// open level), by section number. A refused query is answered.
vz::db::Result<QList<Teamabschnitt>> teamlistenAbschnitteLesen(vz::db::Session &s, const QString &teli_nr);

// Appends the sections to the caller's buffered `teliposi` under `teli_nr`.
// A refused append is answered; what was appended before stays pending for
// the caller to revert.
vz::db::Status teamabschnitteAnhaengen(vz::db::Cursor &teliposi, const QString &teli_nr,
                                       const QList<Teamabschnitt> &abschnitte);

// ---- writes: each one level in the caller's session on its buffered `teli`
// and `teliposi`; a refusal rolls the level back, reverts both aliases (a retry
// writes once) and is answered, never shown.

// The list row as the composing form saves it.
struct Teamlistenkopf {
    QString teli_nr;
    QString bez;
    QString firm_nr, teamp_nr, teamf_nr, grup_nr, pers_nr;
    QString user_nr;
};

// Whether a list of that number is stored (committed, or in the open level).
vz::db::Result<bool> teamlisteVorhanden(vz::db::Session &s, const QString &teli_nr);

// A new list or a copy: the list row appended and `abschnitte` (teamlisteNeu,
// teamlisteKopie) with it. A number another list has is refused by the
// unique key.
vz::db::Status teamlisteAnlegen(vz::db::Session &s, const Teamlistenkopf &kopf, const QList<Teamabschnitt> &abschnitte);

// The list row of `kopf.teli_nr` changed (name, works, teams, group, person,
// user); its sections stay. A list deleted meanwhile is answered as refused.
vz::db::Status teamlisteAendern(vz::db::Session &s, const Teamlistenkopf &kopf);

// Every list of `nummern` deleted with all its sections; a list is found by its
// whole number (trailing blanks aside), so "L1" never takes "L10"'s sections.
vz::db::Status teamlistenLoeschen(vz::db::Session &s, const QStringList &nummern);

// The entries of section `lfd_nr` of list `teli_nr` replaced by `keys` (one
// key memo at the section's width); `upd_dat` becomes `heute` when the number
// of entry lines changed. A section that is no longer stored is answered as
// refused.
vz::db::Status teamabschnittSchreiben(vz::db::Session &s, const QString &teli_nr, int lfd_nr, const QStringList &keys,
                                      const QDate &heute);

} // namespace vz::plan
