/*
 * Books a batch's surcharges, absences and day differences as minutes in day rows of `zeitwert`,
 * with `mt_zeitwert_Ins_Upd` doing each write. `mobZeitBuchen` and `zeitwertBuchen` change
 * buffered rows only, so their caller has to save them in its own level. `abfkrankbuchen` instead
 * opens a level, saves and commits by itself. Device hours are turned into minutes by
 * `geraetewertInMinuten` before they reach a line.
 */
#include "programs/stapelutil/stapelzeiten.h"

#include "platform/core/runden.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/stapelutil/stapel.h"

#include <cmath>

namespace vz::stap {

namespace {

const QString kZeitwert = QStringLiteral("zeitwert");

// The key of the day row of person, day and account on `zeitwert_1`
// (person 10 + day + 30 blanks + account 10).
QString tageszeilenSchluessel(const QString &pers, const QDate &datum, const QString &zkto)
{
    // The parts sit at fixed positions, so a short person number has to be padded or the day and
    // account would shift within the key.
    return vz::db::padText(pers, 10) + vz::db::xDtos(datum) + QString(30, QLatin1Char(' ')) + vz::db::padText(zkto, 10);
}

// Whether the caller's `zeitwert` holds the day row; nullopt after a report.
std::optional<bool> tageszeileDa(vz::mt::Kontext &kontext, vz::db::Cursor &c, const QString &schluessel)
{
    // The cursor is shared with the caller, so its current order is remembered and put back after
    // the seek.
    const QString vorher = c.order();
    if (const vz::db::Status s = c.setOrder(QStringLiteral("zeitwert_1")); !s) {
        kontext.datenfehler(s.error());
        return std::nullopt;
    }
    auto r = c.seek(schluessel);
    // The order is restored even when the seek failed; if both fail, the seek's error is the one
    // reported.
    if (const vz::db::Status s = c.setOrder(vorher); !s || !r) {
        kontext.datenfehler(r ? s.error() : r.error());
        return std::nullopt;
    }
    return *r;
}

// Minutes of hours, rounded half away from zero.
int minutenAusStunden(double stunden)
{
    return static_cast<int>(vz::runden(stunden * 60.0, 0));
}

} // namespace

int geraetewertInMinuten(double wert, bool stundenMinuten)
{
    if (!stundenMinuten)
        return minutenAusStunden(wert);
    // h,mm: the whole hours and the minutes after the comma (1.30 is 1 h 30 min)
    const double betrag = std::fabs(wert);
    // The small addend catches values just below a whole hour: 1.9999999999 would otherwise split
    // into 1 hour and 100 minutes, 160 instead of 120.
    const double stunden = std::floor(betrag + 1e-9);
    const double minuten = vz::runden((betrag - stunden) * 100.0, 0);
    const int ganz = static_cast<int>(stunden) * 60 + static_cast<int>(minuten);
    // The sign is applied last because `floor` on a negative value would go to the next hour down;
    // -1.30 gives -90.
    return wert < 0 ? -ganz : ganz;
}

QString zeitHinweis(const Stapelzeit &zeile)
{
    const QString von = zeile.vonuhr.trimmed();
    const QString bis = zeile.bisuhr.trimmed();
    if (von.isEmpty() && bis.isEmpty())
        return zeile.text.trimmed();
    QString text = QStringLiteral("Hinweis Zeit: ");
    if (!von.isEmpty())
        text += von;
    if (!bis.isEmpty())
        text += QStringLiteral(" - ") + bis;
    return text;
}

std::optional<QList<Personentag>> mobZeitBuchen(vz::mt::Kontext &kontext, const QList<Stapelzeit> &zeilen)
{
    QList<Personentag> tage;
    if (zeilen.isEmpty())
        return tage;
    auto cursor = kontext.sitzung().cursorOrError(kZeitwert);
    if (!cursor) {
        kontext.datenfehler(cursor.error());
        return std::nullopt;
    }
    vz::db::Cursor &c = **cursor;
    for (const Stapelzeit &z : zeilen) {
        const Personentag tag{z.pers_nr.trimmed(), z.datum};
        // Noted before the check for booked lines, so that their days are answered too.
        if (!tage.contains(tag))
            tage.append(tag);
        if (z.gebucht)
            continue;
        const QString schluessel = tageszeilenSchluessel(z.pers_nr, z.datum, z.zkto_nr);
        // Must be asked before the write: afterwards the row could no longer be told apart as new
        // or old, and only a new one gets the note.
        const auto da = tageszeileDa(kontext, c, schluessel);
        if (!da)
            return std::nullopt;
        if (!mt_zeitwert_Ins_Upd(kontext, z.pers_nr, z.datum, QString(), z.zkto_nr, z.minuten, QString(), 1,
                                 MtZeile::Tageszeile))
            return std::nullopt;
        if (*da)
            continue;
        // the row inserted gets the surcharge's note
        const QString vorher = c.order();
        vz::db::Status s = c.setOrder(QStringLiteral("zeitwert_1"));
        // A failed order change is carried into `r`, so the seek is skipped and one check below
        // covers both.
        auto r = s ? c.seek(schluessel) : vz::db::Result<bool>(s.error());
        if (r && *r)
            s = c.replace(QStringLiteral("text"), zeitHinweis(z));
        // Runs whatever happened before; its own error counts only if no earlier one is held in
        // `s`.
        if (const vz::db::Status z2 = c.setOrder(vorher); s && !z2)
            s = z2;
        if (!r || !s) {
            kontext.datenfehler(r ? s.error() : r.error());
            return std::nullopt;
        }
    }
    return tage;
}

bool zeitwertBuchen(vz::mt::Kontext &kontext, const QList<Tagesdifferenz> &personen, QStringList *ausgelassen)
{
    QList<Personentag> erledigt;
    for (const Tagesdifferenz &p : personen) {
        const Personentag tag{p.pers_nr.trimmed(), p.datum};
        if (erledigt.contains(tag))
            continue; // every row of the person carries the same difference: one value a person and day
        erledigt.append(tag);
        const double saldo = p.ist - p.soll;
        if (saldo == 0)
            continue;
        const QString konto = (saldo < 0 ? p.zkto_abf : p.zkto_mehr).trimmed();
        // The account already tells missing time from overtime, so the minutes lose their sign:
        // 7.75 actual less 8 target hours gives 15 minutes on `zkto_abf`.
        const int minuten = std::abs(minutenAusStunden(saldo));
        if (konto.isEmpty()) {
            // The list may be null; the difference is then passed over without a text, and the
            // result stays true either way.
            if (ausgelassen)
                ausgelassen->append(QStringLiteral("%1 %2: %3 Minuten %4 ohne Zeitkonto nicht gebucht")
                                        .arg(p.pers_nr.trimmed(), p.datum.toString(QStringLiteral("dd.MM.yyyy")))
                                        .arg(minuten)
                                        .arg(saldo < 0 ? QStringLiteral("Fehlzeit") : QStringLiteral("Mehrzeit")));
            continue;
        }
        if (!mt_zeitwert_Ins_Upd(kontext, p.pers_nr, p.datum, QString(), konto, minuten, QString(), 1,
                                 MtZeile::Tageszeile))
            return false;
    }
    return true;
}

std::optional<bool> abfkrankbuchen(vz::mt::Kontext &kontext, QList<Stapelzeit> &zeilen)
{
    QList<Stapelzeit> rest;
    QList<Stapelzeit> abwesend;
    // Splits by the start of the trimmed order number, keeping the lines' sequence in both lists.
    for (const Stapelzeit &z : zeilen)
        (z.auft_nr.trimmed().startsWith(kZeitauftrag) ? abwesend : rest).append(z);
    if (abwesend.isEmpty())
        return false;
    vz::db::Session &s = kontext.sitzung();
    vz::db::Transaction ebene(s);
    if (!ebene.ok()) {
        kontext.datenfehler(ebene.error());
        return std::nullopt;
    }
    bool ok = true;
    for (const Stapelzeit &z : std::as_const(abwesend))
        if (!(ok = mt_zeitwert_Ins_Upd(kontext, z.pers_nr, z.datum, QString(), z.zkto_nr, z.minuten, QString(), 1,
                                       MtZeile::Tageszeile)))
            break;
    vz::db::Status st;
    if (ok) {
        // Saves into the level opened above; the commit follows only when the save succeeded.
        st = s.tableUpdate({kZeitwert}, vz::db::SaveLevel::Caller);
        if (st)
            st = ebene.commit();
    }
    if (!ok || !st) {
        ebene.abandon();
        // Ending the level does not cover the buffered rows, so they are dropped separately;
        // otherwise a later save of `zeitwert` could still write them.
        s.abandonChanges({kZeitwert});
        // Only a failed save or commit is reported here, as a failed booking leaves `st` untouched
        // and has been reported already.
        if (!st)
            kontext.datenfehler(st.error());
        return std::nullopt;
    }
    // Done only after the commit, so a failure leaves the caller's lines complete.
    zeilen = rest;
    return true;
}

} // namespace vz::stap
