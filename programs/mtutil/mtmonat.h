#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// The figures of the month overview: one row per person over a period and
// one row per day of a person, in hours rounded to two decimals, read from
// the time values as the engine sums them (mtzeitwert.h). The accounts are
// settings (padded to 10 characters): target time `zkto_soll`, attendance
// `zkto_anwesend`, missing time `zkto_fehl` (plain sums), overtime and
// absence the sum accounts `zkto_summehr` and `zkto_sumabwesend`; a person's
// balance is the running balance up to the period's last day (mtSaldobis), a
// day's balance the plain sum of `zkto_glsaldo` (flexitime) or `zkto_saldo`.

// A person row (`mxPers`).
struct MtMonatPerson {
    QString name;    // trimmed name1, a blank, trimmed name2
    QString status;  // "OK", or "abweichend" and the missing hours (mtMonatStatus)
    double soll = 0; // hours, rounded to two decimals
    double ist = 0;
    double saldo = 0;
    double mehr = 0;
    double abwesend = 0;
    double fehl = 0; // the missing time that decides the status
    QString pers_nr;
    bool gleit = false; // flexitime on the period's first day
    // With a definition of `SUM_ABF` in `zktosumm`: the sum accounts
    // SUM_ABF, SUM_URLAUB, SUM_KRANK and SUM_SONST over the period, shown
    // nowhere.
    bool mitFehlzeiten = false;
    std::array<double, 4> fehlzeiten{};
};

// A day row (`mxEinzel`).
struct MtMonatTag {
    QDate datum;
    QString tag;     // Mo, Di, Mi, Do, Fr, Sa, So
    QString status;  // "OK" or "Abweichend" and the missing hours, then a blank and the stamping status
    double soll = 0; // hours, rounded to two decimals
    double ist = 0;
    double saldo = 0;
    double mehr = 0;
    double abwesend = 0;
    double fehl = 0;
    QString sondertag; // the day plan's half-day special days, "Urlaub/Krank"
};

// Minutes as hours rounded to two decimals.
double mtMonatStunden(double minuten);
// The status of missing hours: "OK" when they are 0 or less, else `wort`
// immediately followed by them right-aligned in eight characters with two
// decimals (the separators of `setpoint` and `setseparator`).
QString mtMonatStatus(double fehlStunden, const QString &wort = QStringLiteral("abweichend"));
// Whether `zktosumm` defines SUM_ABF (the absence sums are then computed).
bool mtMonatFehlzeitinfo(vz::mt::Kontext &kontext);

// The row of one person over `von` to `bis`.
MtMonatPerson mtMonatPerson(vz::mt::Kontext &kontext, const QString &pers_nr, const QString &name1,
                            const QString &name2, const QDate &von, const QDate &bis, bool fehlzeitinfo = false);
// The row of one day of a person; `gleit` chooses the day balance's account.
MtMonatTag mtMonatTag(vz::mt::Kontext &kontext, const QString &pers_nr, bool gleit, const QDate &datum);
// The rows of every day from `von` to `bis` (none when `bis` is before
// `von`).
QList<MtMonatTag> mtMonatTage(vz::mt::Kontext &kontext, const QString &pers_nr, bool gleit, const QDate &von,
                              const QDate &bis);
