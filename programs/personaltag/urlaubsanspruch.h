#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

// The leave entitlements of the persons of one year (`purl`, tag `purl_1`:
// person and year) without widgets: the list the form `vevurl` shows, its
// totals, the rests recomputed from the year before, the save, the build of
// a new year's missing rows and the stored reduction of `vevurlmin`.
//
// A row holds the rest net of the shown year's reduction; the stored
// carry-over `ansp_vj`k is always gross (rest + reduction), so each reduction
// is subtracted once, by the readers of the record.

struct PtUrlaubZeile {
    QString pers_nr;
    QString name; // "name1 name2", with kReduziertVermerk after a reduction
    std::array<double, 3> rest{};
    std::array<double, 3> ansp{};
    std::array<double, 3> minus{};
    QDate eindat;
    QDate gebdat;
    bool geaendert = false;
    bool neuansp = false; // the new year's kind 1 differs from the year before
};

inline const QString kReduziertVermerk = QStringLiteral("  -- (REDUZIERT)");

// The standard entitlement of kind 1 of a new year.
inline constexpr double kAnspruchNeuesJahr = 30;

// The rows of the listed persons for year `jahr`, ordered by `pers_nr`
// (`nachNummer`) or by `name1`: the stored record's figures, or a row of
// zeros that is unchanged. A person in `neuErmittelt` (rows the year-change
// build has just made) gets `neuansp` and the reduction marker from the year
// before's record. A fixed number of statements, whatever the number of
// persons. Empty after a reported failure (hatteDatenfehler).
QList<PtUrlaubZeile> ptUrlaubslisteAufbauen(vz::mt::Kontext &kontext, const QStringList &personen, int jahr,
                                            bool nachNummer, const QSet<QString> &neuErmittelt = {});

// The persons of the list that have no record of year `jahr`.
QSet<QString> ptUrlaubOhneSatz(vz::mt::Kontext &kontext, const QStringList &personen, int jahr);

struct PtUrlaubSummen {
    double vorjahr = 0; // "Anz. Tage Vorjahr": every row's rests
    double jahr = 0;    // "Anz. Tage Jahr": every row's entitlements
    double gesamt() const { return vorjahr + jahr; }
};
PtUrlaubSummen ptUrlaubSummen(const QList<PtUrlaubZeile> &zeilen);

// The rests from the year before (`jahr` − 1): for a row whose person has a
// record of that year, rest k = its `ansp_u`k + `ansp_vj`k − the leave of
// kind k planned in that year (bhSummeUrlaub), less the row's own reduction
// k; that year's reductions are not subtracted. Such rows are marked changed;
// rows without that record stay. Writes nothing. False after a reported
// failure.
bool ptUrlaubRestVorjahr(vz::mt::Kontext &kontext, QList<PtUrlaubZeile> &zeilen, int jahr);

// The save of year `jahr`, one transaction: each changed row's record (found:
// `ansp_u`k and `ansp_vj`k = rest + reduction; missing: inserted under the
// lock of (`purl`, person), the reductions empty), then every row's person
// figures `url_ans`, `url_gen`, `url_ver` from mtUrlaub of the year of setting
// `aktujahr` and `stichtag`, both tables with one tableUpdate. After the
// commit the log book and the personal-data log get "Urlaubsanspruch für
// <jahr> gespeichert!" and the rows' changed marks are cleared. A failure
// rolls back, is reported after it and leaves the rows marked.
bool ptUrlaubSpeichern(vz::mt::Kontext &kontext, QList<PtUrlaubZeile> &zeilen, int jahr, const QDate &stichtag);

// The year-change build of year `jahr` for the persons ("Neu ermitteln"):
// one transaction with mtUrlaubJahreswechsel (only persons without a record
// of the year get one; the person figures of the business year as of its
// 31 December), the log lines "Urlaubsanspruch für <jahr> neu ermittelt!"
// after the commit. `neu` receives the persons whose record it made. False
// after a reported failure (nothing written).
bool ptUrlaubNeuErmitteln(vz::mt::Kontext &kontext, const QStringList &personen, int jahr, QSet<QString> *neu = nullptr);

// The stored reduction of the person's record of `jahr` (zeros without one).
std::array<double, 3> ptUrlaubReduktion(vz::mt::Kontext &kontext, const QString &pers_nr, int jahr, bool *gefunden = nullptr);

enum class PtReduktion { Gespeichert, KeinAnspruch, Fehler };

// Stores a reduction into the record of the year of `datum` (not the year a
// list shows): `minus_u1`..`minus_u3` (whole days, a typed fraction rounded
// half away from zero), `minus_dat` and `minuser_nr` (setting `user_nr`) in
// one transaction. Without that record: KeinAnspruch, with the message
// "Für diesen Mitarbeiter ist noch kein Urlaubsanspruch angelegt!", nothing
// written.
PtReduktion ptUrlaubReduzieren(vz::mt::Kontext &kontext, const QString &pers_nr, const QDate &datum,
                               const std::array<double, 3> &minus);

// A row after a reduction was stored for its year: rest k + the row's old
// reduction k − the stored one, the stored reductions taken, the marker
// appended where one is not zero. The row stays unchanged (the reduction is
// stored already).
void ptUrlaubReduktionUebernehmen(PtUrlaubZeile &zeile, const std::array<double, 3> &gespeichert);
