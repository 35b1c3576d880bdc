/*
 * Books special days for one person over a range of days and reads the stored plan and leave
 * figures for display. ptUrlaubsplanungBuchen expects the cursors that
 * ptUrlaubsplanungTabellenOeffnen opens and hands them to a Lauf, whose methods share them. The
 * run lowers the plan date, plans and recomputes day by day, carries leave over year by year and
 * writes the summary last. Changes stay staged in the buffered cursors until one tableUpdate and
 * the commit. Failures are recorded in the Kontext, so a false or a 0 from a look-up may mean "not
 * there" or "failed" until the context's failure flag is asked.
 */
#include "programs/personaltag/urlaubsplanung.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mturlaub.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/personaltag/abwesenheitsuebergabe.h"
#include "programs/personaltag/tagesplan.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

#include <optional>
#include <set>

using vz::db::Cursor;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::pt::PtAbwesenheitsuebergabe;
using vz::pt::PtHalbtage;

namespace {

// One list drives the cursor look-up, the tableUpdate and the abandoning of changes in
// ptUrlaubsplanungBuchen. Its order and length must match the pointer array `ziele` there, which
// is indexed by position. `mtpers` is left out because nothing is staged in it.
const QStringList kTabellen{QStringLiteral("zpla"), QStringLiteral("zeitwert"), QStringLiteral("pers"),
                            QStringLiteral("purl"), QStringLiteral("info")};

// Brings a key part to a fixed width, so that "4711" with or without trailing blanks gives the
// same ten characters. The index keys are built by plain concatenation (person + account + day),
// and a part of another width would shift everything behind it.
QString code(const QString &text, int breite = 10)
{
    return vz::db::padText(vz::db::trimRight(text), breite);
}

// The account number comes from a setting and is padded like the other key parts, because
// tageswert places it between person and day in the key of `zeitwert_3`.
QString konto(const char *einstellung)
{
    return code(ProjektUmgebung().text(QString::fromUtf8(einstellung)));
}

// An invalid date gives an empty text, so messages and log lines can be put together without a
// test.
QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Records a failure in the context and answers whether the step succeeded. Calls are chained with
// `&&`, so the steps after the first failure are not carried out.
bool melden(vz::mt::Kontext &k, const Status &st)
{
    if (!st)
        k.datenfehler(st.error());
    return st.ok();
}

// The procedures of the domain rules work on the current session: the
// context's for the time of a run.
class AktuelleSitzung {
public:
    // shared_from_this needs a session that is owned by a shared_ptr. The session current before
    // is held in `m_vorher`, so it stays alive until it is put back.
    explicit AktuelleSitzung(Session &s) : m_vorher(vz::db::currentSession())
    {
        vz::db::setCurrentSession(s.shared_from_this());
    }
    ~AktuelleSitzung() { vz::db::setCurrentSession(m_vorher); }
    // Not copyable: a copy's destructor would put the earlier session back while the original is
    // still in use.
    AktuelleSitzung(const AktuelleSitzung &) = delete;
    AktuelleSitzung &operator=(const AktuelleSitzung &) = delete;

private:
    std::shared_ptr<Session> m_vorher;
};

// The cursor standing on the first row of the key under the tag; false when
// there is none (or the data layer refused, reported).
bool suchen(vz::mt::Kontext &k, Cursor &c, const QString &tag, const QString &schluessel)
{
    // The tag is switched only when another one is active, so repeated searches under the same tag
    // cost no reordering. Callers need not restore a tag, since each search names its own.
    if (c.order().compare(tag, Qt::CaseInsensitive) != 0 && !melden(k, c.setOrder(tag)))
        return false;
    const auto r = c.seek(schluessel, vz::db::SeekMode::Exact, false);
    if (!r) {
        k.datenfehler(r.error());
        return false;
    }
    // A row marked as deleted counts as not there.
    return *r && !c.isDeleted();
}

// The value of the person's row of the account on the day (zeitwert_3), none
// without one.
std::optional<double> tageswert(vz::mt::Kontext &k, Cursor &zw, const QString &person, const QString &zkto,
                                const QDate &tag)
{
    // The result tells a missing row from a stored 0: a row with `wert` 0 gives an optional that
    // holds 0 and tests as true.
    if (!suchen(k, zw, QStringLiteral("zeitwert_3"), person + zkto + vz::db::xDtos(tag)))
        return std::nullopt;
    return zw.value(QStringLiteral("wert")).toDouble();
}

// The state of one run.
struct Lauf {
    // Keeps references to the context and the order, so both must outlive the run. `uebergabe` is
    // built from `person`, which therefore has to stay declared before it.
    Lauf(vz::mt::Kontext &kontext, const PtUrlaubsplanung &a)
        : k(kontext), auftrag(a), person(code(a.pers_nr)),
          uebergabe(person, a.von, a.bis, PtHalbtage{a.zson1, a.zson2}, a.loeschlauf)
    {
    }
    vz::mt::Kontext &k;
    const PtUrlaubsplanung &auftrag;
    QString person;
    // Null until ptUrlaubsplanungBuchen has filled them; the methods below dereference them
    // without a test, so none may be called before that.
    Cursor *zpla = nullptr, *zw = nullptr, *pers = nullptr, *purl = nullptr, *info = nullptr;
    // Set once after the locks are taken. Without the person's master row the days are still
    // planned, but tagRechnen and zusammenfassen do nothing and report success.
    bool personDa = false;
    bool gemeldet = false; // lMeldung: the removal or overwrite message of this run was given
    // the transfer records of the committed run's days, for the outside clock system
    PtAbwesenheitsuebergabe uebergabe;

    bool gut() const { return !k.hatteDatenfehler(); }

    // Removal and overwriting share one flag, so whichever occurs first is the one message of the
    // run. It names the whole range, not the day that caused it.
    void einmalMelden(const QString &anfang, const QString &ende)
    {
        if (gemeldet)
            return;
        gemeldet = true;
        k.hinweis(anfang + datumText(auftrag.von) + QStringLiteral(" bis ") + datumText(auftrag.bis) + ende);
    }

    // A target value already stored for the day wins, even a 0; the day model is asked only where
    // there is no row. Nothing is written here, the missing row is added by tagRechnen.
    double soll(const QDate &tag)
    {
        if (const auto t = tageswert(k, *zw, person, konto("zkto_soll"), tag))
            return *t;
        return ptUrlaubPerssoll(k, person, tag);
    }

    // A code that does not apply on the day becomes ten blanks, the same form as an empty half, so
    // the comparisons in tagPlanen treat both alike. A failed check also ends in blanks, which is
    // why the caller has to ask gut() before using the result.
    QString wirksam(const QString &zson, const QDate &tag)
    {
        if (zson.trimmed().isEmpty() || !mtGiltamZson(k, person, code(zson), tag, true))
            return QString(10, u' ');
        return code(zson);
    }

    // updatezplazeitwert: one day's plan and credits; the day's halves before
    // and after go to the hand-over.
    bool tagPlanen(const QDate &tag)
    {
        // Both halves are settled before the stored plan is looked at. The gut() test that follows
        // keeps blanks left by a failure from being read as an order to remove the day's plan.
        const PtHalbtage neu{wirksam(auftrag.zson1, tag), wirksam(auftrag.zson2, tag)};
        if (!gut())
            return false;
        PtSondertagArt art;
        art.vondatum = auftrag.von;
        art.bisdatum = auftrag.bis;
        art.kundenzeilen = true;
        if (suchen(k, *zpla, QStringLiteral("zpla_1"), person + vz::db::xDtos(tag))) {
            const PtHalbtage alt{zpla->value(QStringLiteral("zson_nr1")).toString(),
                                 zpla->value(QStringLiteral("zson_nr2")).toString()};
            // Two empty days count as equal whatever the width of their blanks. The day is still
            // handed over, with the same state before and after, and nothing is written.
            if (alt == neu || (neu.leer() && alt.leer())) {
                uebergabe.tagErfassen(tag, alt, alt);
                return true;
            }
            if (neu.leer())
                einmalMelden(QStringLiteral("Die bereits vergebenen Sondertage vom "), QStringLiteral(" werden entfernt!"));
            else if (!alt.leer())
                einmalMelden(QStringLiteral("Die bereits vergebenen Sondertage von "),
                             QStringLiteral(" werden überschrieben!"));
            if (!ptSondertageAendern(k, person, tag, soll(tag), neu.erste, neu.zweite, art))
                return false;
            uebergabe.tagErfassen(tag, alt, neu);
            return gut();
        }
        // The search above also answers false after a failure; without this test such a day would
        // be planned as one that has no row.
        if (!gut())
            return false;
        // The existence of an attendance row decides, not its value, so a stored 0 refuses the
        // plan too. The day is handed over as empty before and after, and the run goes on with the
        // next step instead of failing.
        if (!neu.leer() && tageswert(k, *zw, person, konto("zkto_anwesend"), tag)) {
            k.hinweis(QStringLiteral("Diese(r) Mitarbeiter(in) hat am ") + datumText(tag)
                      + QStringLiteral(" bereits gearbeitet!"));
            uebergabe.tagErfassen(tag, {}, {});
            return gut();
        }
        // With both halves blank there is nothing to create, so a day without a plan row stays
        // without one.
        if (!gut() || (!neu.leer() && !ptSondertageAendern(k, person, tag, soll(tag), neu.erste, neu.zweite, art)))
            return false;
        uebergabe.tagErfassen(tag, {}, neu);
        return gut();
    }

    // standardzkto: the target row when missing, then the day's recomputation.
    bool tagRechnen(const QDate &tag)
    {
        if (!personDa)
            return true;
        const QString sollKonto = konto("zkto_soll");
        // Only a missing target row is written; an existing one is kept, even if the day model
        // would now give another value.
        if (!tageswert(k, *zw, person, sollKonto, tag)) {
            if (!gut() || !mtZeitwertSetzen(k, person, tag, sollKonto, ptUrlaubPerssoll(k, person, tag)))
                return false;
        }
        bhTagessummenArt art;
        art.fehlzeit = true;
        art.fehlzeitAuchNull = true;
        art.summenAbNull = true;
        art.personSalden = tag == auftrag.bis; // up to today, whatever the day: once, with the run's last day
        art.kontext = &k;
        return gut() && bhTagessummenBerechnen(person, tag, art) && gut();
    }

    // Moves what is left of one year into the next. If either year has no `purl` row the step is
    // skipped and counts as success, unless the search itself failed.
    bool uebertragen(int jahr)
    {
        if (!suchen(k, *purl, QStringLiteral("purl_1"), person + vz::db::xStr(jahr, 4)))
            return gut();
        std::array<double, 3> e{};
        for (int n = 0; n < 3; ++n)
            e[n] = purl->value(QStringLiteral("ansp_u%1").arg(n + 1)).toDouble()
                   + purl->value(QStringLiteral("ansp_vj%1").arg(n + 1)).toDouble();
        if (!suchen(k, *purl, QStringLiteral("purl_1"), person + vz::db::xStr(jahr + 1, 4)))
            return gut();
        // The record number is kept because mtUrlaubstage runs before the write; going back to it
        // makes sure the values land in the following year's row, wherever the cursor stands by
        // then.
        const qint64 folgejahr = purl->recno();
        RowValues werte;
        for (int n = 0; n < 3; ++n) {
            const bool uebernehmen = ProjektUmgebung().text(QStringLiteral("Urlaub%1Übernehmen").arg(n + 1)).trimmed()
                                     == u'1';
            const double r = uebernehmen ? mtUrlaubstage(k, person, jahr, n + 1) : 0;
            // With `ansp_u1` 30, `ansp_vj1` 4 and 28 days planned, the next year's `ansp_vj1`
            // becomes 30 + 4 − 28 = 6. If the setting for the kind is not "1", r is 0 and 34 is
            // written.
            werte.insert(QStringLiteral("ansp_vj%1").arg(n + 1), e[n] - r);
        }
        return gut() && melden(k, purl->go(folgejahr)) && melden(k, purl->replace(werte));
    }

    bool zusammenfassen()
    {
        if (!personDa)
            return true;
        // An order without a valid `datum` falls back to the first day of the range, which then
        // also determines the year of the summary.
        const QDate stichtag = auftrag.datum.isValid() ? auftrag.datum : auftrag.von;
        const std::array<double, 6> u = mtUrlaub(k, person, stichtag.year(), stichtag);
        // The person was found at the start of the run, so not finding the row again is treated as
        // a failure and rolls the run back.
        if (!gut() || !suchen(k, *pers, QStringLiteral("pers_1"), person))
            return false;
        return melden(k, pers->replace(RowValues{{QStringLiteral("url_ans"), u[0] + u[1]},
                                                 {QStringLiteral("url_gen"), u[2]},
                                                 {QStringLiteral("url_ver"), u[3]}}));
    }

    // Moves the stored date only backwards: with the 10th stored, a run from the 3rd sets the 3rd,
    // a run from the 20th leaves it. An empty `info` table or an empty date is left as it is and
    // counts as success.
    bool planDatumMerken()
    {
        if (!melden(k, info->first()) || !info->onRow())
            return gut();
        const QDate ab = info->value(QStringLiteral("exzpladat")).toDate();
        if (ab.isValid() && auftrag.von < ab)
            return melden(k, info->replace(QStringLiteral("exzpladat"), auftrag.von));
        return true;
    }
};

} // namespace

// Uses the codes as ordered, not those that wirksam left for single days. The halves are joined
// without a separator: "U" and "K" end the line as "UK".
QString ptUrlaubsplanungLogtext(const PtUrlaubsplanung &lauf)
{
    const QString bereich = datumText(lauf.von) + QStringLiteral(" - ") + datumText(lauf.bis);
    if (lauf.zson1.trimmed().isEmpty() && lauf.zson2.trimmed().isEmpty())
        return QStringLiteral("Sondertage geloescht: ") + bereich;
    return QStringLiteral("Sondertage eingetragen: ") + bereich + QStringLiteral(" / ") + lauf.zson1.trimmed()
           + lauf.zson2.trimmed();
}

bool ptUrlaubsplanungTabellenOeffnen(Session &sitzung)
{
    struct Tabelle {
        const char *alias, *tabelle, *tag;
        vz::db::Buffering puffer;
    };
    // `pers` is opened twice. `mtpers` is a cursor of its own without buffering, so seeking the
    // person's model data there does not move the `pers` cursor that receives the summary. The
    // table-buffered cursors hold their changes until tableUpdate or abandonChanges.
    const Tabelle tabellen[] = {{"pers", "pers", "pers_1", vz::db::Buffering::Table},
                                {"zpla", "zpla", "zpla_1", vz::db::Buffering::Table},
                                {"zeitwert", "zeitwert", "zeitwert_1", vz::db::Buffering::Table},
                                {"purl", "purl", "purl_1", vz::db::Buffering::Table},
                                {"mtpers", "pers", "pers_1", vz::db::Buffering::None},
                                {"info", "info", "", vz::db::Buffering::Table}};
    for (const Tabelle &t : tabellen) {
        // Goes by the alias alone. The tag of a cursor found open does not matter, because suchen
        // sets the one it needs. After a refusal the tables opened so far stay open, and a
        // repeated call continues with the rest.
        if (sitzung.cursor(QString::fromLatin1(t.alias)))
            continue;
        auto c = sitzung.use(QString::fromLatin1(t.tabelle), QString::fromLatin1(t.alias),
                             vz::db::CursorOptions::ordered(QString::fromLatin1(t.tag), t.puffer));
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
    }
    return true;
}

double ptUrlaubPerssoll(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    Cursor *mtpers = kontext.tabelle(QStringLiteral("mtpers"));
    // The cursor must stand on the person before mtTagesmodell is called, since that call receives
    // the alias `mtpers` and the day but no person number.
    if (!mtpers || !suchen(kontext, *mtpers, QStringLiteral("pers_1"), code(pcPers_nr)))
        return 0;
    const QString modell = mtTagesmodell(kontext, QStringLiteral("mtpers"), pdDatum, QString(), true, true).geplant();
    vz::mt::Tagesmodell satz;
    // No model, no readable model row and a failure all end in 0; within a run the later gut()
    // tests separate the failure from a real 0.
    if (modell.trimmed().isEmpty() || !mtZtagLesen(kontext, satz, code(modell), pdDatum))
        return 0;
    return satz.sollzeit1;
}

bool ptUrlaubsplanungBuchen(vz::mt::Kontext &kontext, const PtUrlaubsplanung &auftrag)
{
    kontext.vergessen(); // each run is one of its own: an earlier failure does not stop it
    Session &s = kontext.sitzung();
    // Declared before the transaction, so it is destroyed after it and the session remains the
    // current one through commit or rollback.
    const AktuelleSitzung aktuell(s);
    const auto modus = kontext.meldemodus();
    // Report mode and row memory are changed for the run and put back at the end. The function
    // therefore has a single exit: an early return would leave the context in the changed state
    // and the collected messages unshown.
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    const bool merken = kontext.stammzeilenMerken();
    kontext.setStammzeilenMerken(true);
    Lauf lauf(kontext, auftrag);
    bool gut = false;
    {
        vz::db::Transaction t(s);
        gut = melden(kontext, t.status());
        Cursor **ziele[] = {&lauf.zpla, &lauf.zw, &lauf.pers, &lauf.purl, &lauf.info}; // in the order of kTabellen
        for (qsizetype i = 0; gut && i < kTabellen.size(); ++i) {
            auto c = s.cursorOrError(kTabellen[i]);
            gut = melden(kontext, c.status());
            if (gut)
                *ziele[i] = *c;
        }
        gut = gut
              && melden(kontext, vz::db::lockNumbers(s, QStringLiteral("zpla"), {{QStringLiteral("pers_nr"), lauf.person}}))
              && mtZeitwertSperren(kontext, lauf.person);
        if (gut) {
            lauf.personDa = suchen(kontext, *lauf.pers, QStringLiteral("pers_1"), lauf.person);
            gut = lauf.gut() && lauf.planDatumMerken();
        }
        // for the run: the master rows read once, the range's holidays at once, the person's time models as a record
        Cursor *mtpers = gut ? kontext.tabelle(QStringLiteral("mtpers")) : nullptr;
        if (mtpers && suchen(kontext, *mtpers, QStringLiteral("pers_1"), lauf.person))
            mtLaufpersonMerken(kontext, *mtpers);
        gut = gut && lauf.gut();
        mtFeiertageVorlesen(kontext, auftrag.von, auftrag.bis);
        // Planning comes before recomputation, so the day's sums are built on the new plan. The
        // loop stops at the first failure. An invalid start date runs no day at all.
        for (QDate tag = auftrag.von; gut && tag.isValid() && tag <= auftrag.bis; tag = tag.addDays(1))
            gut = lauf.tagPlanen(tag) && lauf.tagRechnen(tag);
        if (gut) {
            // The set drops duplicates and sorts ascending, and the order matters: the carry-over
            // of one year writes the next year's `ansp_vj`, which the next pass reads. A range
            // from December 2024 to January 2025 shown in 2024 gives 2024, then 2025. A `jahr`
            // left at 0 is skipped.
            std::set<int> jahre{auftrag.jahr};
            for (int j = auftrag.von.year(); j <= auftrag.bis.year(); ++j)
                jahre.insert(j);
            for (int j : jahre)
                if (j > 0 && !(gut = lauf.uebertragen(j)))
                    break;
        }
        gut = gut && lauf.zusammenfassen() && vz::pt::ptUebergabeVormerken(kontext, lauf.uebergabe);
        gut = gut && melden(kontext, s.tableUpdate(kTabellen, vz::db::SaveLevel::Caller));
        if (gut) {
            const QString person = vz::db::trimRight(lauf.person);
            const PtUrlaubsplanung a = auftrag;
            // The callback holds its own copies of person and order, so it does not depend on
            // `lauf` or on the caller's object when it runs.
            s.connection().atCommit([person, a] {
                if (!ProjektUmgebung().text(QStringLiteral("exportDbKvbBau")).trimmed().isEmpty())
                    bhExportDBKvbBauSZeit(QStringLiteral("STAG"), a.zson1.trimmed(), a.zson2.trimmed(),
                                          a.zson1.trimmed().isEmpty() ? QStringLiteral("DEL") : QStringLiteral("INS"),
                                          a.von, a.bis, person);
            });
            gut = melden(kontext, t.commit());
        }
        if (!gut) {
            // The transaction may already be closed if the commit itself failed, hence the test.
            if (t.isOpen())
                t.abandon();
            // A rollback concerns the database; the changes staged in the caller's cursors have to
            // be dropped as well, or the next tableUpdate would save them.
            s.abandonChanges(kTabellen);
        }
    }
    // The remembered person and holidays were read for this run's person and range; dropping them
    // makes later calls read afresh. The messages come last, when the transaction is closed and
    // the caller's report mode is back.
    mtLaufpersonVergessen(kontext);
    kontext.feiertagsvorrat.reset();
    kontext.setStammzeilenMerken(merken);
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    return gut;
}

// Failures are not visible in the result; the caller has to ask the context for them.
PtUrlaubsfiguren ptUrlaubsfiguren(vz::mt::Kontext &kontext, const QString &pcPers_nr, int pnJahr, const QDate &datum,
                                  const QDate &datumBis)
{
    const AktuelleSitzung aktuell(kontext.sitzung());
    PtUrlaubsfiguren f;
    const std::array<double, 6> u = mtUrlaub(kontext, code(pcPers_nr), pnJahr, datum);
    f.anspruch = u[0] + u[1];
    f.rest = u[5];
    const PtSaldi alt = ptSaldiBis(kontext, pcPers_nr, datum);
    const PtSaldi neu = ptSaldiBis(kontext, pcPers_nr, datumBis);
    f.saldoAlt = alt.saldo;
    f.saldoNeu = neu.saldo;
    f.zweiterSaldo = !ProjektUmgebung().text(QStringLiteral("zkto_saldo2")).trimmed().isEmpty();
    f.saldoAlt2 = alt.saldo2;
    f.saldoNeu2 = neu.saldo2;
    return f;
}

QList<PtHalbtag> ptUrlaubsplanJahr(vz::mt::Kontext &kontext, const QString &pcPers_nr, int pnJahr)
{
    QList<PtHalbtag> out;
    Session &s = kontext.sitzung();
    // The person number is bound without trailing blanks, unlike the padded keys used for seeking.
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"datum\", \"zson_nr1\", \"zson_nr2\" FROM {zpla} "
                                                  "WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ? "
                                                  "ORDER BY \"datum\""),
                                   {vz::db::trimRight(code(pcPers_nr)), QDate(pnJahr, 1, 1), QDate(pnJahr, 12, 31)}));
    if (!r) {
        kontext.datenfehler(r.error());
        return out;
    }
    struct Art {
        QString farbe, bez;
    };
    QHash<QString, Art> arten;
    // Returns a reference into the hash, valid only until the next insertion, so the caller must
    // be done with it before asking for another code. An unknown code or a failed look-up is
    // stored as an empty entry too, and is not queried again.
    const auto art = [&](const QString &zson) -> const Art & {
        const QString nr = vz::db::trimRight(zson);
        auto it = arten.find(nr);
        if (it != arten.end())
            return *it;
        Art a;
        auto z = s.query(vz::db::Query(QStringLiteral("SELECT \"bez\", \"color\" FROM {zson} WHERE \"zson_nr\" = ?"), {nr}));
        if (!z) {
            kontext.datenfehler(z.error());
        } else if (!z->rows.isEmpty()) {
            a.bez = z->rows.front().value(0).toString().trimmed();
            a.farbe = z->rows.front().value(1).toString().trimmed();
        }
        return *arten.insert(nr, a);
    };
    for (const auto &z : r->rows) {
        const QDate tag = z.value(0).toDate();
        // The half's number is also its column index, since column 0 holds the day. A day with
        // both halves set gives two entries, left before right; a blank half gives none.
        for (int h = 1; h <= 2; ++h) {
            const QString zson = z.value(h).toString();
            if (zson.trimmed().isEmpty())
                continue;
            const Art &a = art(zson);
            out.append({tag, h, vz::db::trimRight(zson), a.farbe, datumText(tag) + QStringLiteral("  ") + a.bez});
        }
    }
    return out;
}
