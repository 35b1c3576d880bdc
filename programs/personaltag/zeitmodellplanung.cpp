/*
 * Lays a cycle of day models onto a person's day plans and reads a year of planned days back as
 * painted cells. ptZeitmodellBuchen checks its input, then opens a transaction, takes the number
 * lock, reads the cycle and stages rows on the `zpla` cursor; an update and a commit finish the
 * run, or a failure drops what was staged. ptZeitmodellJahr books nothing: it positions the staff
 * cursor, fetches the year's day models and joins them with their `ztag` rows. Database errors are
 * reported to the Kontext.
 */
#include "programs/personaltag/zeitmodellplanung.h"

#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/personaltag/kalender.h"

#include <QHash>
#include <QLocale>
#include <QSet>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kZpla = QStringLiteral("zpla");

QString nummer(const QString &nr)
{
    return vz::db::trimRight(nr);
}

// Reports a failure and answers whether the step succeeded, so that steps chain as `gut = gut &&
// melden(...)`: after a failure the later calls are not evaluated at all.
bool melden(vz::mt::Kontext &k, const Status &st)
{
    if (!st)
        k.datenfehler(st.error());
    return st.ok();
}

QString datumText(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Four digits with the month first, so that comparing the strings compares the place in the year:
// "0201" is below "0316". An invalid date sorts before every real day.
QString mmtt(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("MMdd")) : QStringLiteral("0000");
}

// The rows of a query; nothing after a reported failure.
std::optional<vz::db::QueryResult> lesen(vz::mt::Kontext &k, const Query &q)
{
    auto r = k.sitzung().query(q);
    if (!r) {
        k.datenfehler(r.error());
        return std::nullopt;
    }
    return std::move(*r);
}

// The cycle of the time model: its length and its rows' day models by cycle
// day (the first stored row of a day). A length of 0 when `zmod` lacks it.
struct Zyklus {
    int tage = 0;
    QHash<int, QString> modelle;
};

// No value means that a read failed and lesen has already reported it. A Zyklus with `tage` below
// 1 means that there is nothing to lay. Callers must keep the two apart: the first aborts a
// booking, the second lets it commit.
std::optional<Zyklus> zyklusLesen(vz::mt::Kontext &k, const QString &zmod_nr)
{
    Zyklus z;
    const auto kopf = lesen(k, Query(QStringLiteral("SELECT \"tage\" FROM {zmod} WHERE \"zmod_nr\" = ?"), {zmod_nr}));
    if (!kopf)
        return std::nullopt;
    if (kopf->rows.isEmpty())
        return z;
    z.tage = kopf->rows.front().value(0).toInt();
    if (z.tage < 1)
        return z;
    const auto tage = lesen(k, Query(QStringLiteral("SELECT \"lfd_nr\", \"ztag_nr\" FROM {zmodtage} WHERE \"zmod_nr\" = ?"),
                                     {zmod_nr}));
    if (!tage)
        return std::nullopt;
    for (const auto &zeile : tage->rows) {
        const int n = zeile.value(0).toInt();
        if (!z.modelle.contains(n))
            z.modelle.insert(n, nummer(zeile.value(1).toString()));
    }
    return z;
}

// The day plan row of person and day on the cursor (zpla_1), standing on it.
Status planZeileSuchen(Cursor &zpla, const QString &person, const QDate &datum, bool &gefunden)
{
    gefunden = false;
    if (zpla.order().compare(QStringLiteral("zpla_1"), Qt::CaseInsensitive) != 0)
        if (const Status st = zpla.setOrder(QStringLiteral("zpla_1")); !st)
            return st;
    // The date follows directly behind the person, so `person` must arrive padded to the key's
    // width; an unpadded number would shift the date within the key.
    const auto r = zpla.seek(person + vz::db::xDtos(datum), vz::db::SeekMode::Exact, false);
    if (!r)
        return Status(r.error());
    gefunden = *r && !zpla.isDeleted();
    return Status();
}

} // namespace

// On 16.03.2026 the limit is "0316": a `pzmod_nr2` dated 01.02.2019 gives "0201" and replaces
// `pzmod_nr1`, while a `pzmod_nr3` dated 01.10.2020 gives "1001" and is passed over. Among those
// that qualify the highest slot wins, not the latest date.
QString ptZeitmodellVorwahl(const RowValues &person, const QDate &heute)
{
    QString wahl = nummer(person.value(QStringLiteral("pzmod_nr1")).toString());
    const QString bis = mmtt(heute);
    for (int n = 2; n <= 12; ++n) {
        const QString feld = QStringLiteral("pzmod_nr%1").arg(n);
        const QString modell = nummer(person.value(feld).toString());
        if (modell.isEmpty())
            continue;
        if (mmtt(person.value(feld + u'd').toDate()) <= bis)
            wahl = modell;
    }
    return wahl;
}

int ptZeitmodellZyklustag(const QDate &von, int tage, const QDate &datum)
{
    if (tage < 1 || !von.isValid() || !datum.isValid())
        return 0;
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so this goes back 0 to 6 days. Wednesday
    // 18.03.2026 gives Monday 16.03.2026; with `tage` 7 that Wednesday lies 2 days on and is cycle
    // day 3.
    const QDate anker = von.addDays(1 - von.dayOfWeek());
    const qint64 abstand = anker.daysTo(datum);
    // In C++ the remainder of a negative distance is negative, hence the added `tage`: the day
    // before the anchor with `tage` 7 gives -1, then 6, then cycle day 7.
    return int(((abstand % tage) + tage) % tage) + 1;
}

bool ptZeitmodellGewaehlt(const QString &zmod_nr)
{
    if (!nummer(zmod_nr).isEmpty())
        return true;
    glMeldung(QStringLiteral("Sie müssen ein Zeitmodell auswählen !"));
    return false;
}

PtZeitmodellFeld ptZeitmodellPruefen(const PtZeitmodellAuftrag &auftrag, const QDate &heute)
{
    if (nummer(auftrag.pers_nr).isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Person auswählen !"));
        return PtZeitmodellFeld::Person;
    }
    if (!ptZeitmodellGewaehlt(auftrag.zmod_nr))
        return PtZeitmodellFeld::Zeitmodell;
    if (const QString m = ptKalenderBereichPruefen(auftrag.von, auftrag.bis, heute); !m.isEmpty()) {
        glMeldung(m);
        return PtZeitmodellFeld::VonDatum;
    }
    return PtZeitmodellFeld::Keins;
}

PtZeitmodellErgebnis ptZeitmodellBuchen(vz::mt::Kontext &kontext, const PtZeitmodellAuftrag &auftrag,
                                        const QDate &heute)
{
    PtZeitmodellErgebnis ergebnis;
    ergebnis.feld = ptZeitmodellPruefen(auftrag, heute);
    if (ergebnis.feld != PtZeitmodellFeld::Keins)
        return ergebnis;
    kontext.vergessen(); // each run is a run of its own: an earlier failure does not stop it
    Session &s = kontext.sitzung();
    // Messages are collected during the run and shown at the end, so that no message box waits for
    // the user while the transaction is open. The previous mode is kept for restoring.
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    const QString person = nummer(auftrag.pers_nr);
    const QString schluessel = vz::db::padText(person, 10);
    const QString zmod_nr = nummer(auftrag.zmod_nr);
    bool gut = false;
    int geschrieben = 0;
    {
        Cursor *zpla = s.cursor(kZpla);
        vz::db::Transaction t(s);
        gut = melden(kontext, t.status());
        if (gut && !zpla)
            gut = melden(kontext, s.cursorOrError(kZpla).status());
        // Rows are staged until tableUpdate and dropped by abandonChanges after a failure. Both
        // rely on table buffering, so a cursor opened otherwise is refused before any row is
        // touched.
        if (gut && zpla->buffering() != vz::db::Buffering::Table) {
            vz::db::Error e;
            e.number = 1;
            e.text = QStringLiteral("Die Tabelle %1 ist nicht gepuffert geöffnet.").arg(kZpla);
            gut = melden(kontext, Status(e));
        }
        gut = gut && melden(kontext, vz::db::lockNumbers(s, kZpla, RowValues{{QStringLiteral("pers_nr"), person}}));
        std::optional<Zyklus> zyklus;
        if (gut) {
            zyklus = zyklusLesen(kontext, zmod_nr);
            gut = zyklus.has_value();
        }
        // `gut` has to be tested before `zyklus` is dereferenced, because a failed step leaves it
        // without a value. A cycle below one day skips the loop and still reaches the commit.
        for (QDate d = auftrag.von; gut && zyklus->tage >= 1 && d <= auftrag.bis; d = d.addDays(1)) {
            // The anchor stays at `auftrag.von` for the whole range; with d as the start, the
            // count would begin anew every Monday and a 14-day cycle would never reach its second
            // week.
            const auto modell = zyklus->modelle.constFind(ptZeitmodellZyklustag(auftrag.von, zyklus->tage, d));
            if (modell == zyklus->modelle.constEnd())
                continue; // no row for the cycle day: the day stays as it is
            bool gefunden = false;
            gut = melden(kontext, planZeileSuchen(*zpla, schluessel, d, gefunden));
            if (gut && gefunden)
                gut = melden(kontext, zpla->replace(QStringLiteral("ztag_nr"), *modell));
            else if (gut)
                gut = melden(kontext, zpla->append({{QStringLiteral("pers_nr"), person},
                                                    {QStringLiteral("datum"), d},
                                                    {QStringLiteral("ztag_nr"), *modell}}));
            geschrieben += gut ? 1 : 0;
        }
        gut = gut && melden(kontext, s.tableUpdate({kZpla}));
        gut = gut && melden(kontext, t.commit());
        if (!gut) {
            // The level is abandoned where it is still open. The staged rows are dropped in either
            // case, as they would otherwise remain in the caller's cursor and go out with its next
            // update.
            if (t.isOpen())
                t.abandon();
            s.abandonChanges({kZpla});
        }
    }
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    ergebnis.gebucht = gut;
    ergebnis.tage = gut ? geschrieben : 0;
    return ergebnis;
}

QList<PtZeitmodellZelle> ptZeitmodellJahr(Session &sitzung, const QString &persAlias, const QString &pers_nr, int jahr)
{
    QList<PtZeitmodellZelle> aus;
    const QString person = nummer(pers_nr);
    if (person.isEmpty())
        return aus;
    vz::mt::Kontext kontext(sitzung); // one context per redraw: nothing kept from the last one
    kontext.setStammzeilenMerken(true);
    bool eigen = false;
    Cursor *pers = sitzung.cursor(persAlias);
    if (!pers) {
        auto c = sitzung.use(QStringLiteral("pers"), persAlias,
                             vz::db::CursorOptions::ordered(QStringLiteral("pers_1"), vz::db::Buffering::None));
        if (!c) {
            kontext.datenfehler(c.error());
            return aus;
        }
        pers = *c;
        // Marks the cursor as opened here and therefore to be closed here. One the caller already
        // had stays open, in order pers_1.
        eigen = true;
    }
    if (pers->order().compare(QStringLiteral("pers_1"), Qt::CaseInsensitive) != 0)
        if (const Status st = pers->setOrder(QStringLiteral("pers_1")); !st) {
            kontext.datenfehler(st.error());
            if (eigen)
                sitzung.close(persAlias);
            return aus;
        }
    const auto gefunden = pers->seek(vz::db::padText(person, 10), vz::db::SeekMode::Exact, false);
    if (!gefunden)
        kontext.datenfehler(gefunden.error());
    const QDate von(jahr, 1, 1), bis(jahr, 12, 31);
    // A failed seek or an unknown person gives an empty list, which the length test below turns
    // into an empty result. The call works through `persAlias`, so a cursor opened here is closed
    // after it.
    const QList<MtTagesmodell> modelle =
        gefunden && *gefunden ? mtTagesmodelle(kontext, persAlias, von, bis, true) : QList<MtTagesmodell>();
    if (eigen)
        sitzung.close(persAlias);
    // The last loop turns list positions into dates, so the list must hold one entry per day: 365
    // for 2026, 366 for 2028.
    if (modelle.size() != von.daysTo(bis) + 1)
        return aus;

    QSet<QString> schluessel;
    for (const MtTagesmodell &m : modelle)
        if (const QString k = nummer(m.geplant()); !k.isEmpty())
            schluessel.insert(k);
    if (schluessel.isEmpty())
        return aus;
    QStringList zeichen;
    QVariantList werte;
    for (const QString &k : std::as_const(schluessel)) {
        zeichen.append(QStringLiteral("?"));
        werte.append(k);
    }
    const auto r = lesen(kontext, Query(QStringLiteral("SELECT \"ztag_nr\", \"bez\", \"color\", \"sollzeit1\" FROM {ztag} "
                                                       "WHERE \"ztag_nr\" IN (%1)")
                                            .arg(zeichen.join(QStringLiteral(", "))),
                                        werte));
    if (!r)
        return aus;
    struct Modell {
        QString bez, farbe;
        double sollzeit1 = 0;
    };
    QHash<QString, Modell> ztag;
    for (const auto &z : r->rows) {
        const QString k = nummer(z.value(0).toString());
        if (!ztag.contains(k))
            ztag.insert(k, Modell{z.value(1).toString().trimmed(), z.value(2).toString().trimmed(), z.value(3).toDouble()});
    }
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (qsizetype i = 0; i < modelle.size(); ++i) {
        const QString k = nummer(modelle[i].geplant());
        const auto m = ztag.constFind(k);
        // A day without a planned model has an empty key, which was left out of the query, so it
        // drops out here together with the unknown models.
        if (m == ztag.constEnd() || m->sollzeit1 == 0)
            continue;
        const QDate d = von.addDays(i);
        PtZeitmodellZelle zelle;
        zelle.datum = d;
        zelle.farbe = m->farbe;
        // The target is divided by 60 to give hours: 480 becomes 8.00 and is shown as "8,00". The
        // fixed German locale keeps the weekday independent of the system language.
        zelle.text = deutsch.dayName(d.dayOfWeek()) + u' ' + datumText(d) + QStringLiteral("  ") + k.trimmed() + u' ' + m->bez
                     + u' ' + vz::db::xStr(m->sollzeit1 / 60.0, 4, 2).replace(u'.', u',');
        aus.append(zelle);
    }
    return aus;
}
