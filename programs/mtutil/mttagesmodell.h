#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

// Which day model applies to a person on a day: resolved from the holiday
// calendar, the entry and leaving dates, the day plan `zpla` and the person's
// dated time models with their cycles of day models; and what follows from it
// (special days of the day plan, flexitime, the person's target minutes,
// whether a special day may be set).
//
// `pcPersAlias` names the caller's open cursor on the staff table whose
// current row is the person (`pers`, `mtPers`, `curPersonen`); it is read, not
// moved. The procedures that are given a person number find the person in
// the caller's second handle `mtPers` (tag `pers_1`; without one, through the
// context's reading session). The day plan is read through the caller's
// cursor `zpla` (or the context's reading session) on `zpla_1`; it gets its
// order back.
//
// The time models' start dates count by day and month only and repeat every
// year; a start on 29 February counts as 28 February in other years.

// The text of a full holiday's day model, "FEIERTAG" and two blanks.
inline const QString kFeiertag = QStringLiteral("FEIERTAG  ");

// The day-model resolution: 20 characters, the planned day model followed by
// the day plan's day model when the day plan sets one (else blanks; every
// caller uses characters 1 to 10), and the on-call day kind of the day plan
// (`zpla.zson_nr3`) that the resolution met - also written to setting
// `zvrtag_nr`, as every resolution does.
struct MtTagesmodell {
    QString text;
    QString zvrtag_nr;
    QString geplant() const { return text.left(10); }
};

// Resolves the day model. With the holiday test (`plFeiertag`) a full holiday
// (a holiday whose kind has `proz` 100) gives kFeiertag and blanks; a person
// not employed on the date 20 blanks; a day model in the day plan is given
// twice; otherwise the model of the time model's cycle day, the cycle counted
// from the Monday of the week the time model started in. Without the holiday
// test a day plan holding kFeiertag is passed over. The start dates always
// count by day and month (`plJahregal` and `pcKommenbuchung` have no effect).
MtTagesmodell mtTagesmodell(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum,
                            const QString &pcKommenbuchung = {}, bool plJahregal = true, bool plFeiertag = true);
// The day-model resolution of every day from `pdVon` to `pdBis` (as
// mtTagesmodell with the flags true and `plFeiertag`), one entry per day: the
// person is read once, its day plans and (with `plFeiertag`) the holidays of
// the period with one scan each, so a day costs no query of its own; the
// person's schedule of each year and its time models' cycles (`zmod`,
// `zmodtage`) are looked up once per period, not by their key text per day.
// Setting `zvrtag_nr` is left as the last day's resolution leaves it. The
// context's day-plan and holiday stores are as before afterwards.
QList<MtTagesmodell> mtTagesmodelle(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdVon,
                                    const QDate &pdBis, bool plFeiertag = true);
// Reads the person's day plan rows from `pdVon` to `pdBis` with one scan of
// `zpla_1` into the context's store (Kontext::tagesplanvorrat), so that the
// resolutions of those days ask no query for their day plan. The store holds
// what the scan saw: the caller resets it (or reads ahead again) when the day
// plans change.
void mtTagesplaeneVorlesen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis);
// Keeps the person on the current row of the staff cursor `pers` for a run
// over its days (Kontext::laufperson, Kontext::laufaufloesung): its row, and
// what the resolution reads of it as a typed record with the cycles of its
// time models, taken for that row (any cursor on `pers` standing on its
// record, and `mtPers` asked for its number) until mtLaufpersonVergessen.
// The caller writes none of the fields the resolution reads while it holds.
void mtLaufpersonMerken(vz::mt::Kontext &kontext, const vz::db::Cursor &pers);
void mtLaufpersonVergessen(vz::mt::Kontext &kontext);
// The entry and leaving dates of the run's person as its record holds them,
// when the cursor stands on its row; nothing otherwise (read the row then).
std::optional<std::pair<QDate, QDate>> mtLaufpersonBeschaeftigung(const vz::mt::Kontext &kontext,
                                                                  const vz::db::Cursor &pers);
// A run over several persons of one period (a tour booking books the same
// persons line by line): makes the person of number `pcPers_nr` the run's
// person with its day plans from `pdVon` to `pdBis`, as mtLaufpersonMerken and
// mtTagesplaeneVorlesen do for one person, from the context's window on
// persons (Kontext::personenfenster) when it holds the person for that period:
// no statement. Otherwise the person is sought in the caller's staff cursor
// `pcPersAlias` (left on its row), its day plans are read, and both are kept
// in the window. The window is read again when the caller's staff cursor or
// the day-plan cursor the resolution reads changed since (a write, a
// rolled-back level: Cursor::changeSerial); the caller writes none of the
// fields the resolution reads through other cursors while it holds. False,
// and no person of the run, when the person has no row.
bool mtFensterpersonWaehlen(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QString &pcPers_nr,
                            const QDate &pdVon, const QDate &pdBis);
// Drops the window on persons and the run's person with its day plans.
void mtPersonenfensterVergessen(vz::mt::Kontext &kontext);
// The day-model resolution of mtTagesmodell for the person of a number,
// found in `mtPers` (the run's person without a seek).
MtTagesmodell mtTagesmodellDerPerson(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                                     bool plFeiertag = true);
// `zson_nr1` and `zson_nr2` of the person's day plan row of the date, or 20
// blanks.
QString mtSondertag(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum);
// True when the person works flexitime on the date: the planned day model
// (holiday test off) has no fixed start (blank hours in `vonsoll1`) and core
// time minutes. False when the person is not found in `mtPers`.
bool mtGleit(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);

// The person's target minutes of a day, and the full pause length of the day
// before's day model when it has a pause rule (the preprocessing's expected
// pause of the previous day; nothing when it has none).
struct MtPerssoll {
    double minuten = 0;
    std::optional<double> gnpause;
    QString zvrtag_nr; // of the last resolution made
    // the gnpause the day after takes, as the day's resolution gives it
    // (`folgepauseBekannt` false on a full holiday, whose model under the
    // holiday is not the one the day after reads)
    bool folgepauseBekannt = false;
    std::optional<double> folgepause;
};
// Resolves the day before and the day; on a full holiday the model under the
// holiday counts. Within carrying (Kontext::laufsoll of the person's day
// before, with its `folgepause`) the day before is not resolved again. Afterwards the context's day-model record holds the day's
// model, read with the half-holiday rule, and the grid record is empty; on a
// day without (readable) day model the whole day-model record is cleared, so
// no grid applies that day.
MtPerssoll mtPerssoll(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum);
// True when the special-day kind may be set for the person on the date: it
// exists ("Der Sondertag <code> ist nicht angelegt!" with plFehler), on a
// holiday it has `giltamfe`, and with `giltamsoll` the person's day model
// (holiday test off) has a target time (a person not found passes), otherwise
// the weekday's flag is set.
bool mtGiltamZson(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QString &pcZson, const QDate &pdDatum,
                  bool plFehler = true);
// The time models of a date, 20 characters: the planned time model of the
// year's schedule and the attendance time model (`azmod_nr3`, else
// `azmod_nr2` when filled and its date is reached, else `azmod_nr1`); on a full
// holiday kFeiertag and blanks.
QString mtWochenmodell(vz::mt::Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum);
