#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Time values (`zeitwert`: minutes of one account for one person and day,
// optionally tied to one booking), sum accounts and running balances.
//
// Sums and balances read the rows of the caller's cursor (default `zeitwert`;
// without one, the context's reading session), so they see the rows the
// caller has set and not yet saved: a nearest-match seek on `<alias>_3`
// (person + account + date), then the rows while person, account and date
// hold - one seek per account read, never a scan. Rows marked deleted do not
// count. A sum account (`zktosumm.beweg`) has one member per line: character
// 1 the sign ("+" adds, anything else subtracts), characters 2 to 11 the
// member's account, from character 12 a factor read by glListVal (0 or no
// number: 1); a member counts its stored rows only, also when it is a sum
// account itself.
//
// Account settings are padded to 10 characters. The procedures do not move
// the caller's selected alias.

// A run's window on one person's values: mtTageswerteLesen reads the
// person's rows from `pdVon` to `pdBis` with one statement (under the
// person's lock, inside the caller's open level; the caller's cursor
// `zeitwert` must hold no pending changes and no filter). Until
// mtTageswerteVergessen the sums, balances and writers here take the values of
// those days from it instead of seeking each row, and keep it up to date as
// they write; a writer seeks only a row that exists, and asks for the
// person's lock no more while the transaction holds the one the window was
// read under (until the level it was read in rolls back or the transaction
// ends). The window holds while
// nothing else changes the cursor: any other change (a hook's exchange, a
// revert) ends it and they read the cursor again. After the caller saved the
// cursor, mtTageswerteGespeichert keeps it (the values stay what they were),
// when mtTageswerteGilt said before the save that it still held. False when
// no window was made (nothing is reported unless the data layer failed).
bool mtTageswerteLesen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis);
bool mtTageswerteGilt(vz::mt::Kontext &kontext);
void mtTageswerteGespeichert(vz::mt::Kontext &kontext);
void mtTageswerteVergessen(vz::mt::Kontext &kontext);

// Takes the lock of (`zeitwert`, person) inside the caller's open level, the
// one the writers of a person's values hold until the level ends, alone (a
// save that writes the person's values itself and reads the balances after
// them). Nothing outside a level. False after a reported refusal.
bool mtZeitwertSperren(vz::mt::Kontext &kontext, const QString &pcPers_nr);

// The value of the sum account on the day; 0 without a definition. The
// order of the caller's `zeitwert` is set again.
double mtZeitSummen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto);
// The value of the sum account over the range, from the rows of `pcAlias`.
double mtZeitSummenvonbis(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis,
                          const QString &pcZkto, const QString &pcAlias = QStringLiteral("zeitwert"));
// The sum of the stored values of one account over the range; the alias gets
// its order and its row back.
double mtSummzktovonbis(vz::mt::Kontext &kontext, const QString &pcZkto, const QString &pcPers_nr, const QDate &pdVon,
                        const QDate &pdBis, const QString &pcAlias = QStringLiteral("zeitwert"));
// The member lines of the sum account's definition (as the sums above read
// them: the account padded to 10 characters, the factor 1 for 0 or none);
// nothing without a definition.
struct MtSummenglied {
    bool plus = true;
    QString zkto_nr;
    double faktor = 1;
};
std::optional<QList<MtSummenglied>> mtSummenglieder(vz::mt::Kontext &kontext, const QString &pcZkto);
// True when the sum account has a definition; the caller's `zktosumm` stands
// on it.
bool mtZktosummlesen(vz::mt::Kontext &kontext, const QString &pcZkto);

// The running balance up to `pdBis`: from the first day of the open period
// (`info.pvondat`, or `info.erstvvdat` when later), the carried-forward value
// (`zkto_vortrag`) dated exactly that day plus every row of `zkto_saldo` and
// of `zkto_glsaldo` from that day on. `pcZkto` does not change the result.
// The alias is left on tag `<alias>_3`.
double mtSaldobis(vz::mt::Kontext &kontext, const QString &pcAlias, const QString &pcZkto, const QString &pcPers_nr,
                  const QDate &pdBis);
// The first day of the running balances: `info.pvondat`, or `info.erstvvdat`
// when later.
QDate mtSaldoBeginn(vz::mt::Kontext &kontext);
// The second running balance: `zkto_vortrag2` on the start day plus the rows
// of the account passed.
double mtSaldo2bis(vz::mt::Kontext &kontext, const QString &pcAlias, const QString &pcZkto, const QString &pcPers_nr,
                   const QDate &pdBis);
// Both running balances of a person up to `pdBis`, as mtSaldobis and (for a
// non-blank `pcZkto2`) mtSaldo2bis of `pcZkto2` give them (`saldo2` 0 for a
// blank one). Where the alias shows the person's balance rows as stored (no
// filter, none of them changed and not saved), their sums are read with one
// statement; otherwise on the alias as those two read.
struct MtSalden {
    double saldo = 0;
    double saldo2 = 0;
};
MtSalden mtSaldenbis(vz::mt::Kontext &kontext, const QString &pcAlias, const QString &pcZkto2, const QString &pcPers_nr,
                     const QDate &pdBis);
// The running clock balance: from `info.pvondat` only, "VORTRAGZE" on that day
// plus the rows of "SALDOZE".
double mtSaldoZEbis(vz::mt::Kontext &kontext, const QString &pcAlias, const QString &pcZkto,
                    const QString &pcPers_nr, const QDate &pdBis);
// The day balance: the sum account of `zkto_glsaldo` on a flexitime day, else
// of `zkto_saldo`.
double mtSaldoamTag(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);
// 20 characters: the day balance as "#######.##", then the second day
// balance (`zkto_saldo2`) the same way, or 10 blanks without one.
QString mtSaldiamTag(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);
// Builds the working cursors `curAlleSalden` (pers_nr, name, saldo, saldo2)
// and `curAlleSalden2` (pers_nr, name, saldo2) from the stored rows: per
// person the rows of "SALDO" and "GLSALDO" from `pdVon` to `pdBis` plus
// "VORTRAG" dated `pdVon`, and of "SW-SALDO" plus "SW-VORTRAG"; `saldo2` of
// the first is the second's (the first sum without one). `curAlleSalden` is
// selected afterwards. False after a reported failure.
bool mtAlleSalden(vz::mt::Kontext &kontext, const QDate &pdVon, const QDate &pdBis);
// Appends the stored values of the person and day (order of `zeitwert_1`)
// whose account exists to the context's account list; read through handles
// of its own, so unsaved changes are not seen. True when one was added.
bool mtZeitwertLesen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);

// The one rule for the value of a surcharge (an account of kind 4) by its
// unit kind `zkto.format1`: amounts in euros (4) and per unit (5) are kept in
// hundredths, every other account in whole minutes. mtZuschlagInWert gives the
// stored value of a quantity (hours, euros, units: × 60 or × 100, rounded to
// a whole number), mtWertInZuschlag the quantity of a stored value; whoever
// writes or loads a surcharge uses this pair.
constexpr bool mtZuschlagInHundertsteln(int pnFormat)
{
    return pnFormat == 4 || pnFormat == 5;
}
double mtZuschlagInWert(double pnMenge, int pnFormat);
double mtWertInZuschlag(double pnWert, int pnFormat);

// Writing a day's values into the caller's cursor `zeitwert` (buffered: the
// caller saves). Inside an open transaction level (the caller's save) each
// writer first takes the lock of (`zeitwert`, person) and seeks under it, so
// that a row another workstation stored meanwhile is changed, never doubled;
// without an open level no lock is taken.

// Which row of person + account + day a set changes: Erste the first one on
// `zeitwert_3`, whatever its booking part; Tageszeile only the day's own row,
// the one with a blank booking part (`zeitwert_1`: person + day + 30 blanks +
// account), so a value a booking wrote is never replaced or deleted.
enum class MtZeile { Erste, Tageszeile };

// Sets, inserts or deletes one value: the row of person + account + day that
// `zeile` names gets the value, or is deleted for 0; without one, a row is
// inserted with the seven values, also for 0. `zeitwert` is selected
// afterwards.
bool mt_zeitwert_Ins_Upd(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                         const QString &pcKst3_nr, const QString &pcZkto_nr, double pnWert, const QString &pcAuft_nr,
                         double pnStatus, MtZeile zeile = MtZeile::Erste);
// How a set writes: Immer inserts a missing row also for 0 (set-or-insert);
// NurUngleichNull inserts it only for a value other than 0 (the sum rule);
// NurPositiv stores a value below 0 as 0 and inserts a missing row only for a
// value above 0 (positive-only); Nie only replaces an existing row.
enum class MtNeu { Immer, NurUngleichNull, NurPositiv, Nie };
// Sets one day value: the first row of person + account + day on
// `zeitwert_3` (whatever its booking part) gets the value, its other fields
// stay; without one a row is inserted (person, day, account, value, status
// 1, booking and cost-centre part blank) as `neu` says.
bool mtZeitwertSetzen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto,
                      double pnWert, MtNeu neu = MtNeu::Immer, const QString &pcAlias = QStringLiteral("zeitwert"));

// Takes an amount back from one day value: the first row of person + account
// + day on `zeitwert_3` loses `pnWert`, and is deleted when its value is at
// most that; nothing without a row.
bool mtZeitwertMindern(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto,
                       double pnWert, const QString &pcAlias = QStringLiteral("zeitwert"));

// Deletes every row of person + account + day (on `zeitwert_3`, whatever its
// booking part) from the caller's cursor. True also when there is none.
bool mtZeitwertLoeschen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                        const QString &pcZkto, const QString &pcAlias = QStringLiteral("zeitwert"));

// The end of the next weekly close period from `info.wbisdat`: mode 1 the last
// Sunday of the month of the day after it (when that starts a month) or of
// `wbisdat` + 7; mode 2 the first Sunday on or after the last day of the month
// of `wbisdat` + 1; any other mode the empty date. `pnWert` is not used.
QDate mt_WoPeab_Bis(vz::mt::Kontext &kontext, int pnModus, double pnWert = 0);
