#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A person's day in the staff day book, without widgets: the day read into one
// value, the units of the time accounts, the stamp rule of the stamp dialog,
// the day's recalculation and its save.
//
// Everything works on the day book's session under the usual aliases:
// `zeitwert` (zeitwert_1), `zeit`, `zeitstem`, `zpla`, `pers`, `mtPers`, all
// table-buffered but `mtPers`; the changes of the commands are held there
// until ptTagSpeichern writes them.

// Opens the day book's tables in the session (a table already open stays
// as it is): the buffered ones above and, read only, `mtPers` on `pers_1`,
// `zkto` on `zkto_1`. False after a refusal of the data layer (reported).
bool ptTabellenOeffnen(vz::db::Session &sitzung);

// ---- units -------------------------------------------------------------------

// The units of a time account by `zkto.format1`: 4 "€" and 5 "pEh" are
// amounts, shown, typed and stored in hundredths; 7 "KM" kilometres in
// sixtieths; every other format is hours stored in whole minutes ("Std", or
// "HH,MM" when hours and minutes are typed), 6 "Tag" too.
QString ptEinheit(int pnFormat, bool plStdMin);
// Hours (every format but 4, 5 and 7): the list shows them with H:MM.
bool ptZeitformat(int pnFormat);
// The stored value of a typed value: h,mm (time formats with plStdMin) as
// minutes, refusing minutes above 59 with " Ungültiger Minutenwert > 59"
// (empty result, the message in `fehler`); every other unit through the
// surcharge rule (mtZuschlagInWert: hundredths for € and pEh, else × 60
// rounded to whole numbers).
std::optional<double> ptEingabeInWert(double pnEingabe, int pnFormat, bool plStdMin, QString *fehler = nullptr);
// The value as the value field shows it: h,mm for a time format with
// plStdMin (8:30 as 8.30), else the quantity of mtWertInZuschlag.
double ptWertInEingabe(double pnWert, int pnFormat, bool plStdMin);
// Column 4 of the entries list: hours with two decimals rounded to whole
// minutes, kilometres as a whole number, € and pEh with two decimals; no
// padding (the list aligns the column to the right).
QString ptListenwert(double pnWert, int pnFormat);
// Column 5: the minutes as H:MM, unpadded.
QString ptListenStdMin(double pnMinuten);

// ---- the day -----------------------------------------------------------------

struct PtStempel {
    qint64 satz = 0; // record of `zeitstem` (negative: staged, not stored)
    int taste = 0, lfd_nr = 0, status = 0;
    QString uhrorg, uhrfvorg, uhrist, uhrfvist, terminal;
    // "HH:MM" and the day flag (blank, "V", "F"): the stamped and corrected time
    QString buch() const;
    QString ist() const;
};

struct PtZeile {
    qint64 satz = 0; // record of `zeitwert`: the line's row, for edit, delete and sums
    QString auft_nr, zkto_nr, bez, text;
    double wert = 0;
    int format = 0, typ = 0, in_rb = 0;
    QString spalte3, spalte4, spalte5; // name (with " <in RB>"), value, H:MM (time formats)
};

struct PtSumme {
    QString zkto_nr, bez;
    int format = 0;
    double wert = 0;        // stored units of the account's lines
    QString spalte3, spalte4; // value, H:MM (time formats)
};

struct PtTag {
    QString pers_nr;
    QDate datum;
    // the stamp slots: 6 Kommen, 6 Gehen, 24 Dienstgang, 18 Pause, each in the
    // order key, corrected time text (the day flag plays no part)
    QList<PtStempel> kommen, gehen, dienstgang, pause;
    // without the in-program clock: first start and last end of the bookings
    QString vonUhr, bisUhr;
    QString tagesmodell; // 10 characters
    QString sollBeginn, sollEnde;
    double sollArbeit = 0, sollPause = 0, sollGesamt = 0;
    double istArbeit = 0, istPause = 0, istGesamt = 0;
    double saldo = 0, saldo2 = 0, saldoGesamt = 0, saldo2Gesamt = 0;
    QString zson1, zson2, rtag;
    QStringList delZkto; // the accounts of the on-call day's grid (fixed intervals)
    QString feiertag; // name of the holiday's kind, "Fehlt !!!" for a missing one, empty on other days
    QList<PtZeile> zeilen;
    QList<PtSumme> summen;
    bool mitKopf = false;
    int status = 0;
    QString statusText; // empty without a day header
};

// The slots a kind has (0 for keys 4 and 6, which are not shown).
int ptStempelPlaetze(int pnTaste);

// Reads the shown day of the person from the day book's cursors (their
// staged changes count): stamps (with setting `zess` "99", else the first
// start and last end of the bookings), the day model with its target figures,
// the day figures and balances, the day plan's special and on-call days, the
// entries (not the target, balance, second-balance and flexitime-balance
// accounts, not a value 0) and their sums per account.
PtTag ptTagLesen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);

// The row of `zeitwert` of an entry (person + day + booking + account on
// zeitwert_1), the cursor standing on it; nothing when there is none.
std::optional<qint64> ptEintragSuchen(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum,
                                      const QString &pcAuft_nr, const QString &pcZkto_nr);
// Sets the entry's value and text (and `in_rb` when given), inserting it when
// missing (status 0, cost centre blank); staged in `zeitwert`.
bool ptEintragSetzen(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                     const QString &pcZkto_nr, double pnWert, const QString &pcText, std::optional<int> pnIn_rb = {});

// Deletes the on-call day: for each account of `delZkto` the first value of
// person, account and day (zeitwert_3), and the day plan's `zson_nr3`
// blanked; staged. False after a refusal of the data layer (reported).
bool ptBereitschaftLoeschen(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum,
                            const QStringList &delZkto);

// ---- moves -------------------------------------------------------------------

// The answer of the move dialog: the target account padded to 10 and the
// value to move in the picture "###.##" with the installation's decimal
// separator; "" without a target or for 0.
QString ptUmbuchungText(const QString &pcZkto_nr, double pnWert);
struct PtUmbuchung {
    QString zkto_nr;
    double wert = 0;
};
std::optional<PtUmbuchung> ptUmbuchungLesen(const QString &pcText);
// Moves `pnWert` (in the source's shown unit) of the entry (booking + source
// account) to the target account's entry of the same booking: the source
// keeps the rest, the target takes the moved value (an existing value is
// replaced); both with the entry text; staged. Refused with "Sie können nicht
// mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht" above
// the available value, and for an h,mm value whose minutes exceed 59.
bool ptUmbuchen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                const QString &pcZktoVon, double pnVerfuegbar, const QString &pcZktoNach, double pnWert,
                const QString &pcText, bool plStdMin);

// ---- stamps ------------------------------------------------------------------

enum class PtStempelModus { Einfuegen = 1, Loeschen = 2 };
// The stamp rule of the stamp dialog, staged in the day book's `zeitstem`:
// deleting switches the first stamp of person, day and key whose stamped time
// and flag equal `pcUhrzeit` off (status 0 with a terminal) or removes it
// (status 1); inserting switches the first such stamp of status 2 on again
// (0 with a terminal, else 1) or stages a new stamp (status 1, number 0: its
// number is drawn when the day is saved). False after a refusal of the data
// layer (reported).
bool ptStempelAendern(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum, int pnTaste,
                      PtStempelModus modus, const QString &pcUhrzeit);

// ---- recalculation and save ---------------------------------------------------

// Which recalculation the save runs: the day book's (clock accounts and the
// day header with the in-program clock, missing time, sums by setting
// `zkto_sumintagesübersicht`, the hook of `case_vepersta_vorsaldo`), or the
// person day overview's (missing time written also as 0, every sum account,
// the balances; no day header; a changed day plan moves `info.exzpladat` back
// to the day).
enum class PtRechnung { Tagesbuch, Tagesuebersicht };

struct PtSpeichern {
    PtRechnung rechnung = PtRechnung::Tagesbuch;
    QString pers_nr;
    QDate datum;
    int ltaste = 0;            // the stamp kind last changed (0: none)
    QStringList weiterePersonen; // other persons whose rows the form holds changed
    bool nurLesen = false;     // read-only right: nothing is written, the answer is true
};

// Saves the day book: one transaction level holding the lock of (`zeitwert`,
// person) for each person, the lock of (`zeit`, person, day); the day header
// sought again under it (updated, or inserted once); the numbers of the new
// stamps drawn (`zeit.stemlfd_nr`, written back); the day recalculated (with
// the in-program clock its clock accounts "ZEPLUS"/"ZEMINUS", "SALDOZE", the
// attendance account, "PAUZE", "BUCHZE" and the status; then missing time,
// sums and balances through bhTagessummenBerechnen); one tableUpdate of
// `pers`, `zeitwert`, `zeit`, `zeitstem`, `zpla`; the commit. The engine's
// messages are collected in the level and shown after it. A failure rolls the
// level back, shows the data layer's error and leaves every change pending.
bool ptTagSpeichern(vz::db::Session &sitzung, const PtSpeichern &auftrag);
