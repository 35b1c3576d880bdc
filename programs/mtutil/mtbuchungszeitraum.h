#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>

// The booking period and the weekly close of working time.
//
// Booking period: `info.bvondatum` (and setting `buchungsperiode`) moves to
// the first day of a chosen month, after the questions for a month of a
// closed business year or in the future. At installation 103 the closed
// period's overtime figures (accounts "0210" and "0201") are appended to the
// outside transfer table `zezetrans` (ZETRANS in the folder of `zedatpfad`,
// mtaussentabellen.h), never twice for the same kind, person, account and
// day.
//
// Weekly close: the attendance ("ANWZE") of a period of up to six weeks is
// summed per person and week; the hours above 45 a week are booked on the
// period's last day by the person's settlement flag (`pers.ogr5`). The flags
// and the bookings are one transaction; the protocol follows it.

// The first day of the month after that of `bvondatum` (the dialog's
// proposal); empty for an empty date.
QDate mtBuchungszeitraumVorschlag(const QDate &bvondatum);

enum class MtUmstellung {
    Abgelehnt,  // a question declined: nothing changed
    Umgestellt, // `info.bvondatum` is the new month's first day
    Fehler      // reported; `info.bvondatum` unchanged
};

// The switch to `neu` (the first day of a month), `heute` the day the
// questions compare with: before the business year (12 months before the
// day after `info.jaabdatum`) the closed-year question, log line and
// "Achtung!" message; after today's month the future question and log line.
// Then, at installation 103, the transfer of the closed period
// (`info.bvondatum` to the day before `neu`): the table is opened and the
// figures read first, so a missing or malformed table is a German message
// naming the file and leaves `info.bvondatum` unchanged; the rows are
// appended (a repeat adds none twice), then the new period is written.
MtUmstellung mtBuchungszeitraumUmstellen(vz::mt::Kontext &kontext, const QDate &neu, const QDate &heute);

// The transfer of the period `von` to `bis` (primioninsert) into `zezetrans`
// of `ordner`: the sums of "0210" and "0201" per person, account and day
// other than 0 as rows of kind "120" (positive) or "220" (negative, its
// duration the absolute value), a row skipped when one of the same kind,
// person, account and from-day exists. Answers the rows appended, -1 after a
// reported failure.
int mtPrimionUebertragen(vz::mt::Kontext &kontext, const QDate &von, const QDate &bis, const QString &ordner);

// One person's row of the weekly close (`curWoPeAb`).
struct MtWochenzeile {
    QString buchenAls; // settlement flag: "A", "B", "K" or "X"
    QString pers_nr;
    QString name;      // trimmed name1, ", ", trimmed name2
    double buch_STD = 0;
    std::array<double, 6> woche{};  // hours of the six weeks (rounded to 2 decimals)
    std::array<double, 6> saldo{};  // excess over 45 hours of each week (0 when none)
};

// The grid in which the user sets the flags (only `buchenAls` changes);
// called again while a flag is not A, B, K or X.
using MtKennzeichenWahl = std::function<void(QList<MtWochenzeile> &zeilen)>;
// The protocol over the rows: given the layout file and the period; false
// when it was not printed (the caller's message shown).
using MtProtokollDruck =
    std::function<bool(const QString &layout, const QList<MtWochenzeile> &zeilen, const QDate &von, const QDate &bis)>;

// The hint under which the flags are set, and the one a wrong flag waits at.
QString mtWochenabschlussHinweis();
QString mtWochenabschlussFalschesKennzeichen();

// The close (upd_wocheze) over `von` to `bis`: 1 booked, 0 no attendance rows
// ("Für diesen Zeitraum konnten keine Datensätze gefunden werden."), -1
// failed (a day in none of the six week windows: "Fehler bei Ermittlung der
// Bucchungswoche!", nothing written; a failed save: reported, rolled back,
// nothing written). `zeilen` gets the person rows. Without `wahl` the stored
// flags stand; one not A, B, K or X then refuses the close (-1, said). The
// protocol: the rows as the working cursor `curWoPeAb` of the session, the
// layout `std_wopeab` of the lists folder through `druck`; without
// it the rows as a spreadsheet file "WOPEAB-" + yyyymmdd of `bis` in the
// export folder and the message that says so.
int mtWochenabschluss(vz::mt::Kontext &kontext, const QDate &von, const QDate &bis, QList<MtWochenzeile> &zeilen,
                      const MtKennzeichenWahl &wahl = {}, const MtProtokollDruck &druck = {});

// "Weiter" of the weekly close: the close over `info.wbisdat` + 1 to `bis`,
// then for result 0 or 1 the question "Soll die neue Periode eingetragen
// werden?" (yes: `info.wvondat` and `info.wbisdat` become the new period),
// for -1 "Fehler beim Periodenende Wochen" in the log book and a message,
// the dates unchanged. Answers the close's result.
int mtWochenabschlussWeiter(vz::mt::Kontext &kontext, const QDate &bis, const MtKennzeichenWahl &wahl = {},
                            const MtProtokollDruck &druck = {});
