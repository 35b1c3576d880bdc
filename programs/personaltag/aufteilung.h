#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Splitting a person's day time over up to five time accounts (the split
// dialog of the person day overview), without widgets. It works in the
// caller's session (`zeitwert` on zeitwert_1, `zkto`, `pers`, `zpla`, `info`).
//
// Modes: rebooking a stored value of one account onto accounts of its kind
// (the source keeps what the lines did not write), adding values of the day
// (booking key blank), adding values of one booking (its order number, its
// disposition number in six places and four blanks).
enum class PtAufteilModus { Umbuchen, Tag, Buchung };

struct PtAufteilZeile {
    QString zkto_nr;
    double stunden = 0; // decimal hours
};

struct PtAufteilung {
    PtAufteilModus modus = PtAufteilModus::Tag;
    QString pers_nr;
    QDate datum;
    QString auft_nr;       // the booking key, 30 characters
    QString quelle;        // rebooking: the source account
    double quelleStunden = 0; // rebooking: the source's stored hours
    QList<PtAufteilZeile> zeilen;
};

// The booking key of a booking: order number, the disposition number in six
// places and four blanks (30 characters).
QString ptBuchungsSchluessel(const QString &pcAuft_nr, double pnDisp_nr);

// The accounts a line may take, sorted by name: in rebooking those of the
// source's kind, adding for the day kinds 2 to 5, for a booking kinds 2 and 4.
struct PtKonto {
    QString zkto_nr, bez;
    int typ = 0;
};
QList<PtKonto> ptAufteilKonten(vz::mt::Kontext &kontext, PtAufteilModus modus, const QString &pcQuelle = {});

// A line value as typed: refused above 24 hours with "Der Wert darf 24,00
// nicht übersteigen!" (the message in `fehler`), else rounded to whole
// minutes (1,33 is 80 minutes).
std::optional<double> ptAufteilWert(double pnStunden, QString *fehler = nullptr);

// The hours the source keeps while the lines stand as they are: the source
// less every line with an account.
double ptAufteilRest(const PtAufteilung &a);

// Writes the split and saves it with the day's recalculation and the
// person's balances in one level (ptTagSpeichern, PtRechnung::Tagesuebersicht):
// each line with an account and a value other than 0 in order sets its row
// (key + account): a new one is inserted, an equal value stays, a value 0 is
// replaced, another value only after "Das Zeitkonto <name> ist bereits mit
// dem Wert <minutes> Minuten vorhanden." / "Soll der Wert überschrieben
// werden?" (default No). Rebooking: the lines may not exceed the source ("Sie
// können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung
// steht", nothing written); the source loses what the lines wrote (a declined
// line nothing) and goes at 0. A failed save takes back only the split's rows
// and the recalculation's; what the caller held before stays pending.
// False when refused or not saved.
bool ptAufteilungSpeichern(vz::mt::Kontext &kontext, const PtAufteilung &a);
