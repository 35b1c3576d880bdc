#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

// One person's period values (`zeitperi`) of one closed period: what the
// person month overview shows, and the split of a value over other accounts
// or the addition of values.

// An account's period value of the person: the sum of its rows of the date.
struct MtPeriodenkonto {
    QString zkto_nr;  // 10 characters
    QString bez;      // the account's name
    double minuten = 0;
    double stunden = 0; // decimal hours
    int typ = 0;        // the account's type (0 when `zkto` lacks it)
    int status = 0;     // of the account's last row
    QString cStatus;    // "automatisch", "manuell", "geändert" or empty
};

struct MtPersonenmonat {
    bool gleitzeit = false;  // flexitime on the period date (a Saturday or Sunday: 2 days later)
    QString saldoKonto;      // setting zkto_glsaldo with flexitime, else zkto_saldo
    QString saldoText;       // "GLSaldo + Vortrag" or "Saldo + Vortrag"
    QString uebertragBez;    // the name of the account of setting zkto_übertrag
    double saldoStunden = 0; // the running balance up to the date from the period values
    QList<MtPeriodenkonto> konten; // in account order
    double resturlaub = 0;   // rest after planned days (element 6 of mtUrlaub) of the date's year
};

MtPersonenmonat mtPersonenmonat(vz::mt::Kontext &kontext, const QString &pers_nr, const QDate &datum);

// Hours as the overview shows them: "#,###.##" (trimmed) with the separators of
// settings `setpoint` and `setseparator`.
QString mtStundenBild(double stunden);

// The status of a period value as text.
QString mtPeriodenStatusText(int status);

// Whether the value of an account of type `typ` may be split (2, 3 or 4);
// targets and added accounts are of types 2 to 5.
bool mtUmbuchenErlaubt(int typ);
// The message for a value in hours a row may not hold (above 24), else empty.
QString mtUmbuchungsWertPruefen(double stunden);

struct MtUmbuchungsziel {
    QString zkto_nr;
    double stunden = 0;
};

enum class MtUmbuchung { Gespeichert, Abgewiesen, Fehler };

// Saves the rows with an account and a value as the person's period values
// of `datum` (order field empty): a missing row is added (status 1), a stored
// 0 overwritten, another stored value only after the question "Das Zeitkonto
// ... Soll der Wert überschrieben werden?" (declined: it stays, and it moves
// nothing). With `quelle` (splitting its value) the source account's row of
// the same key is lowered by what the targets gained (status 2), so minutes
// are moved, never made or lost; a split that would take the source below 0
// is refused with a German message, as is a target that is the source.
// Everything is written in one transaction; a failure is reported (glError
// with its number) and rolled back (Fehler). Abgewiesen: nothing written.
MtUmbuchung mtZeitperiBuchen(vz::mt::Kontext &kontext, const QString &pers_nr, const QDate &datum,
                             const QList<MtUmbuchungsziel> &ziele, const QString &quelle = {});
