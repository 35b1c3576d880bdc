#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The on-call planning of one person over a range of days without widgets
// (the calendar `bermpers`): the kinds of on-call day (`rtag`) planned into
// the day plan's `zson_nr3` (`zpla`, tag `zpla_1`), singly or laid on from
// an on-call model (`rmod` with its cycle `rmodtage`), the time values the
// daily preprocessing derives from them, and their removal.
//
// "Buchen" and "Löschen" are each one transaction: under the locks of
// (`zpla`, person) and (`zeitwert`, person) the day plans are read and
// staged, every day concerned is preprocessed (mtVorverarbeitung) into the
// same buffers, and `zpla`, `zeitwert`, `zeit` and `pers` are saved with one
// tableUpdate and committed (the calendar's frame writes the personal-data
// log's line once they answer true). A failure rolls everything back, throws
// the staged changes away and shows the data layer's message after the
// rollback; nothing is written. They work
// through the session's cursors of those four aliases when the caller has
// them open table-buffered (the form's set of open tables), else through
// cursors of their own for the call.

// The key of a cycle day without on-call duty, padded to the key width.
inline const QString kKeineRufbereitschaft = QStringLiteral("KEINE RB  ");

// The fixed on-call accounts (`delZkto`): for every on-call kind in table
// order the accounts of the fixed intervals of its time grid (`zras_nr`),
// then of its holiday grid (`fezras_nr`), each once, in the order first met,
// padded to 10. An interval without an account adds nothing.
QStringList ptRufbereitschaftKonten(vz::mt::Kontext &kontext);

enum class PtRbModus {
    Modell, // "M": the cycle of an on-call model from the from-date on
    Tag,    // "T": one on-call kind on every day
};

// One planning run as the form's controls hold it.
struct PtRufbereitschaft {
    QString pers_nr;
    QDate von, bis;
    PtRbModus modus = PtRbModus::Modell;
    QString rmod_nr; // mode Modell
    QString rtag_nr; // mode Tag
};

// Where the form puts the focus after a refused check.
enum class PtRbFokus { Keiner, Person, Modell, Tag, VonDatum };

struct PtRbPruefung {
    QString meldung; // empty: the run may go on
    PtRbFokus fokus = PtRbFokus::Keiner;
    bool ok() const { return meldung.isEmpty(); }
};

// The on-call calendar's own check of "Buchen": a model chosen (mode Modell)
// or a kind (mode Tag).
PtRbPruefung ptRufbereitschaftAuswahlPruefen(const PtRufbereitschaft &planung);
// All checks of "Buchen", in this order: a person, the own check, then the
// range (ptKalenderBereichPruefen).
PtRbPruefung ptRufbereitschaftPruefen(const PtRufbereitschaft &planung, const QDate &heute);

// What "Buchen" does with one day of the range.
struct PtRbTag {
    enum class Was {
        Bleibt, // the cycle has no row for the day: left as it is
        Keine,  // the cycle's "KEINE RB": an on-call entry blanked, no row added
        Setzen, // `rtag_nr` (blank included) planned, a row added where none is
    };
    QDate datum;
    Was was = Was::Bleibt;
    QString rtag_nr; // Setzen: the kind, padded to 10
};

// The days of the run in date order. Mode Modell: day k of the range (from
// 0) takes cycle day (k mod `tage`) + 1, whatever its weekday, looked up in
// `rmodtage` (the first row of that number); a model that `rmod` does not
// hold, or with `tage` below 1, leaves every day as it is. Mode Tag: every
// day takes the chosen kind, "KEINE RB" being no special key there.
QList<PtRbTag> ptRufbereitschaftTage(vz::mt::Kontext &kontext, const PtRufbereitschaft &planung);

// "Buchen": the checks (a refused one shows its message, sets `fokus` and
// writes nothing), then in one transaction the days of
// ptRufbereitschaftTage staged (a day whose on-call entry changes from one
// kind to another or to none loses its values of `konten` first, as
// "Löschen" removes them), every date of the range preprocessed, saved. True
// when it was committed.
bool ptRufbereitschaftBuchen(vz::mt::Kontext &kontext, const PtRufbereitschaft &planung, const QStringList &konten,
                             const QDate &heute, PtRbFokus *fokus = nullptr);

// "Löschen" over the person's day plans from `von` (empty: the first) to
// `bis` (empty: none), without checks: a plan with an on-call entry has it
// blanked (the row stays) and loses its values of `konten`; a date that lost
// a value is preprocessed. One transaction, also without a person (which
// has no plans). True when it was committed.
bool ptRufbereitschaftLoeschen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &von, const QDate &bis,
                               const QStringList &konten);

// A planned on-call day of the year display: the kind's colour as its text
// "r,g,b" ("0,255,0" for an empty one) and the day's text (weekday, date,
// two blanks, the kind's key and name).
struct PtRbAnzeige {
    QDate datum;
    QString farbe;
    QString text;
};

// The person's planned on-call days of the year as stored, in date order, in
// one pass over the year's day plans; a kind that `rtag` does not hold is
// left out. Empty without a person.
QList<PtRbAnzeige> ptRufbereitschaftJahr(vz::mt::Kontext &kontext, const QString &pcPers_nr, int jahr);
