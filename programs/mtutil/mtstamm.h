#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QString>

namespace vz::db {
class Session;
} // namespace vz::db

// The readers of the time master tables: they load one master row into a
// record of the engine context (day model `mxZtag`, pause rules `mxZpau`, time
// grid `mxZras`, special day `mxZson`), and answer the holiday of a date, the
// pause inside a span and whether an account applies on a date.
//
// Codes are compared as 10-character texts padded with blanks (a shorter code
// is padded first). A master table is read through the caller's cursor under
// the table's name when the caller has one open (on the table's first tag,
// `ztag_1`, `zkal_1`, ...; the cursor gets its order back and stands on the row
// read), otherwise through the context's own reading session. The readers
// report nothing; they answer false.

// Fills the day-model record with the day model `pcZtag_nr` and applies the
// half-holiday rule of the date: on a holiday whose special-day kind has
// `proz` below 100, `sollzeit1` becomes sollzeit1 / 100 × (100 − proz) (not
// rounded), the end of span 1 its start (00:00 of the booking day when blank)
// plus that many minutes, and the first pause rule blank. False, the record
// untouched, when the day model does not exist.
bool mtZtagLesen(vz::mt::Kontext &kontext, const QString &pcZtag_nr, const QDate &pdDatum);
// The same into a day-model record of the caller's own (the record of the
// context stays as it was).
bool mtZtagLesen(vz::mt::Kontext &kontext, vz::mt::Tagesmodell &satz, const QString &pcZtag_nr,
                 const QDate &pdDatum);
// Fills the pause-rule record with up to two rules (an empty code leaves its
// row empty); true when at least one was found.
bool mtZpauLesen(vz::mt::Kontext &kontext, const QString &pcZpau_nr1, const QString &pcZpau_nr2);
bool mtZpauLesen(vz::mt::Kontext &kontext, vz::mt::Pausenregeln &satz, const QString &pcZpau_nr1,
                 const QString &pcZpau_nr2);
// Fills the grid record; false, and the record with its two columns only, when
// the grid does not exist.
bool mtZrasLesen(vz::mt::Kontext &kontext, const QString &pcZras_nr);
bool mtZrasLesen(vz::mt::Kontext &kontext, vz::mt::Zeitraster &satz, const QString &pcZras_nr);
// Fills the special-day record; false, the record untouched, when the kind
// does not exist.
bool mtZsonLesen(vz::mt::Kontext &kontext, const QString &pcZson_nr);
bool mtZsonLesen(vz::mt::Kontext &kontext, vz::mt::Sondertag &satz, const QString &pcZson_nr);
// Pause minutes inside the span by up to two pause rules: for each rule found,
// the overlap of the span with its window, at most its `pausenzeit`; summed.
double mtPause(vz::mt::Kontext &kontext, const QString &pcZpau_nr1, const QString &pcZpau_nr2, const QString &pcVon,
               const QString &pcBis);
// The sum of the pause lengths of up to two rules (a missing rule counts 0).
double mtPauseDauer(vz::mt::Kontext &kontext, const QString &pcZpau_nr1, const QString &pcZpau_nr2);
// `bez` (30 characters), `zbez` (1) and `color` of the special-day kind; ""
// when it does not exist.
QString mtZsonbez(vz::mt::Kontext &kontext, const QString &pcZson_nr);
// The special-day code of the date's row in the holiday calendar (three
// blanks and the date as yyyymmdd on `zkal_1`), trailing blanks removed; ""
// when the date is no holiday, the date is empty or the database has no
// holiday calendar.
QString mtFeiertag(vz::mt::Kontext &kontext, const QDate &pdDatum);
// The same for a caller without an engine context (the date control): through
// the session's cursor `zkal` when it has one, else by reading the table.
QString mtFeiertag(vz::db::Session &sitzung, const QDate &pdDatum);
// Reads the holiday calendar rows (blank region) from `pdVon` to `pdBis` with
// one scan of `zkal_1` into the context's store (Kontext::feiertagsvorrat), so
// that the holiday lookups of those dates ask no query. The store holds what
// the scan saw: the caller keeps it for one call and resets it afterwards.
// Without a holiday calendar, or after a failed scan, no store is set.
void mtFeiertageVorlesen(vz::mt::Kontext &kontext, const QDate &pdVon, const QDate &pdBis);
// The fields of an account the account list takes (`bez`, `kbez`, `typ`);
// nothing without the account. A run keeps them with its master rows.
struct MtKontotexte {
    QString bez, kbez;
    int typ = 0;
};
std::optional<MtKontotexte> mtKontotexte(vz::mt::Kontext &kontext, const QString &pcZkto);
// True when the account applies on the date: it exists, on a holiday it has
// `giltamfe`, the flag of the weekday is set, and when both `giltvon` and
// `giltbis` are filled the date lies between their days and months in the
// date's year (both included; 29 February counts as 28 February in other
// years). A missing account gives, with plMeldung, the error "Das Zeitkonto
// <code> ist nicht angelegt!".
bool mtGiltamZkto(vz::mt::Kontext &kontext, const QString &pcZkto, const QDate &pdDatum, bool plMeldung = true);

namespace vz::mt {
// The row of the holiday calendar of the date (blank region), if any.
std::optional<vz::db::RowValues> feiertagszeile(Kontext &kontext, const QDate &datum);
// The special-day kind of a holiday calendar row, if it exists.
std::optional<vz::db::RowValues> sondertagszeile(Kontext &kontext, const QString &zson_nr);
// The weekday flag (`giltammo` … `giltamso`) of a row for a date.
bool giltAmWochentag(const vz::db::RowValues &zeile, const QDate &datum);
// False when the date is a holiday and the row (an account, a special-day
// kind) lacks `giltamfe`.
bool giltAmFeiertag(Kontext &kontext, const vz::db::RowValues &zeile, const QDate &datum);
} // namespace vz::mt
