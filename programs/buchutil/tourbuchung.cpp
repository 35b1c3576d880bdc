/*
 * Books a tour: each working line of its staged list becomes one disposition with the tour's
 * persons and vehicles, and all lines go through a single transaction, so either the whole tour is
 * stored or nothing. tourTesten and tourBuchen share the same checks. tourBuchen then stages line
 * after line in the tour's draft, hands each to the writer, has the persons' balances written
 * after the last line and empties the lists after the commit. Failures inside the transaction are
 * thrown as Abbruch and end in one catch that undoes everything. tourenAutomatischBuchen drives
 * this path for a range of days, and the last functions read a tour of a mobile batch and mark it
 * as booked.
 */
#include "programs/buchutil/tourbuchung.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/lesetabellen_p.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/personregeln.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QSet>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Status;

namespace vz::buch {

namespace {

using intern::fehler;
using intern::lesetabellenOeffnen;

// The number in its ten-character key field, then without trailing blanks. It is used both for
// bound parameters and for keys of sets, so two spellings that differ only in trailing blanks meet
// as one.
QString t10(const QString &s)
{
    return vz::db::trimRight(schluesselfeld(s, 10));
}

// What a disposition takes from its order. Object, cost centre, street and place are only defaults
// that a tour line's own values override; `wiesatz` chooses the rates, and `satzart` with
// `fuma_nr` names the order's own vehicle for the ledger row.
struct Auftragskopf {
    QString text, firm_nr, ehst_nr, uhst_nr, abam_nr, kund_nr, obje_nr, kost_nr, stra_nr, fuma_nr, satzart;
    int orts_nr = 0, wiesatz = 0;
};

// Three outcomes: an error when the statement fails, an empty optional for a blank or unknown
// number, else the header. Callers have to test both levels before they dereference.
Result<std::optional<Auftragskopf>> auftragLesen(vz::db::Session &s, const QString &auftNr)
{
    if (auftNr.trimmed().isEmpty())
        return std::optional<Auftragskopf>();
    auto r = s.query(Query(QStringLiteral("SELECT \"text\", \"firm_nr\", \"ehst_nr\", \"uhst_nr\", \"abam_nr\", "
                                          "\"kund_nr\", \"obje_nr\", \"kost_nr\", \"stra_nr\", \"fuma_nr\", \"satzart\", "
                                          "\"orts_nr\", \"wiesatz\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                           {vz::db::trimRight(schluesselfeld(auftNr, 20))}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Auftragskopf>();
    // The values are taken by position, so the column list of the SELECT and the indexes below may
    // only change together.
    const QList<QVariant> &w = r->rows.front();
    Auftragskopf k;
    k.text = w[0].toString();
    k.firm_nr = w[1].toString();
    k.ehst_nr = w[2].toString();
    k.uhst_nr = w[3].toString();
    k.abam_nr = w[4].toString();
    k.kund_nr = w[5].toString();
    k.obje_nr = w[6].toString();
    k.kost_nr = w[7].toString();
    k.stra_nr = w[8].toString();
    k.fuma_nr = w[9].toString();
    k.satzart = w[10].toString();
    k.orts_nr = w[11].toInt();
    // The rate kind is compared as a whole number later on, so it is rounded and not cut off: a
    // stored 1.9999 becomes 2, not 1.
    k.wiesatz = qRound(w[12].toDouble());
    return std::optional<Auftragskopf>(k);
}

// The booked rows of `curTourplan`: no break row, no row of 0 minutes.
QList<Tourzeile> arbeitszeilen(const QList<Tourzeile> &zeilen)
{
    QList<Tourzeile> out;
    for (const Tourzeile &z : zeilen)
        if (!z.pause() && z.dauer != 0)
            out.append(z);
    return out;
}

// The hooks of a staff booking do not run in a tour booking; a sum account's
// condition program does.
class Tourhooks final : public Personenhooks {
public:
    void vorSummen(Zeitwertliste &, const Personeneingabe &) override {}
    void vorSaldo(Zeitwertliste &, const Personeneingabe &) override {}
};

// The start of a row on its own day (the flag "V" the day before, "F" the day after).
QDateTime beginn(const QDate &datum, const QString &von)
{
    // The minutes count from midnight of the day before, hence the -1: 1920 is 1440 + 480, which
    // gives day offset 0 and 08:00 on the date itself, while 480 gives 08:00 on the previous day.
    const int m = mtZeitInMinuten(von);
    return QDateTime(datum.addDays(m / 1440 - 1), QTime(0, 0).addSecs((m % 1440) * 60));
}

// The day flag is the sixth character of a time: "22:00V" gives "V". A text of only five
// characters has none and gives a blank, so the stored field is never an empty text.
QString tagesflag(const QString &zeit)
{
    const QString f = zeit.mid(5, 1);
    return f.isEmpty() ? QStringLiteral(" ") : f;
}

// Hours as the disposition, staff and vehicle rows store them, rounded by glTimeRound. The time
// values are staged from the unrounded quotient instead, see `e.ist` in tourBuchen.
double stunden(int minuten)
{
    return glTimeRound(minuten / 60.0);
}

using intern::Abbruch;

} // namespace

namespace {

// The checks of tourTesten on the staged lists as read.
Tourpruefung listenPruefen(vz::db::Session &s, const Tourkopfwerte &kopf, const Result<QList<Tourzeile>> &zeilen,
                           const Result<QList<Tourperson>> &personen, const Result<QList<Tourfahrzeug>> &fahrzeuge)
{
    // The checks run in a fixed order and the first failure ends them, so the user gets one
    // message and the form field to go to. Database errors belong to no field and carry
    // `Tourfeld::Keins`. The lists arrive as results, and a failed reading is reported only when
    // its turn comes.
    const auto nein = [](const QString &m, Tourfeld f) { return Tourpruefung{false, m, f}; };
    if (kopf.tourNr.trimmed().isEmpty())
        return nein(QStringLiteral("Sie müssen eine Tour auswählen!"), Tourfeld::Tour);
    if (!kopf.datum.isValid())
        return nein(QStringLiteral("Sie müssen ein Buchungsdatum erfassen!"), Tourfeld::Datum);
    if (kopf.spanne == 0)
        return nein(QStringLiteral("Sie müssen einen Zeitraum für diese Tour erfassen!"), Tourfeld::Von);
    if (!personen)
        return nein(personen.error().text, Tourfeld::Keins);
    // A tour needs at least one person, whereas the vehicle list may be empty. The statement below
    // relies on this too: without a person its IN list would have no placeholder.
    if (personen->isEmpty())
        return nein(QStringLiteral("Sie haben noch keine Personen zugeordnet!"), Tourfeld::Personen);
    // the persons' rows with one statement; the first missing one in the list's order is named
    QStringList platz;
    // Placeholders and bound numbers grow in step: three persons give "?, ?, ?" and three values
    // in the same order.
    QVariantList nummern;
    for (const Tourperson &p : std::as_const(*personen)) {
        platz.append(QStringLiteral("?"));
        nummern.append(t10(p.pers_nr));
    }
    auto r = s.query(Query(QStringLiteral("SELECT \"pers_nr\" FROM {pers} WHERE \"pers_nr\" IN (%1)")
                               .arg(platz.join(QStringLiteral(", "))),
                           nummern));
    if (!r)
        return nein(r.error().text, Tourfeld::Keins);
    // The numbers found, in the same key form as the list's numbers are looked up with, so padding
    // in the database does not make a person look missing.
    QSet<QString> da;
    for (const QList<QVariant> &z : r->rows)
        da.insert(t10(z.front().toString()));
    for (const Tourperson &p : std::as_const(*personen))
        if (!da.contains(t10(p.pers_nr)))
            return nein(QStringLiteral("Die Person konnte nicht gelesen werden!\nPersonal-Nr.: ") + p.pers_nr,
                        Tourfeld::Personen);
    if (!fahrzeuge)
        return nein(fahrzeuge.error().text, Tourfeld::Keins);
    // The booking takes a vehicle's minutes from the line's `fumadauer` by the vehicle's position,
    // so this limit also keeps that index between 0 and 4.
    if (fahrzeuge->size() > 5)
        return nein(QStringLiteral("Es können höchstens fünf Fahrzeuge oder Maschinen gebucht werden!"),
                    Tourfeld::Fahrzeuge);
    if (!zeilen)
        return nein(zeilen.error().text, Tourfeld::Keins);
    // Counts every row of the list, breaks included, so that the message names the row by its
    // place in the list: with a break in row 2, a missing order right after it is reported for row
    // 3.
    int zeile = 0;
    QSet<QString> gelesen; // each order once
    for (const Tourzeile &z : *zeilen) {
        ++zeile;
        // Breaks and rows of 0 minutes are passed over here just as arbeitszeilen leaves them out
        // of the booking; both conditions have to stay alike, or a row that is never booked could
        // block the tour.
        if (z.pause() || z.dauer == 0 || gelesen.contains(t10(z.auft_nr)))
            continue;
        auto k = auftragLesen(s, z.auft_nr);
        if (!k)
            return nein(k.error().text, Tourfeld::Keins);
        if (!k->has_value())
            return nein(QStringLiteral("Der Auftrag \"%1\" der Zeile %2 (%3) konnte nicht gelesen werden!")
                            .arg(z.auft_nr.trimmed())
                            .arg(zeile)
                            .arg(z.bez.trimmed()),
                        Tourfeld::Zeilen);
        gelesen.insert(t10(z.auft_nr));
    }
    // The default result stands for a passed check; tourBuchen goes on only when its `ok` is set.
    return {};
}

} // namespace

// Reads the three lists at the moment of the call and writes nothing. A passed check is no promise
// for a later booking: tourBuchen reads the lists itself and checks them again.
Tourpruefung tourTesten(const Tourcursor &tour, const Tourkopfwerte &kopf)
{
    return listenPruefen(tour.sitzung(), kopf, tour.zeilen(), tour.personen(), tour.fahrzeuge());
}

// Refusals before the transaction come back with a message, those of the list checks with the form
// field as well. From the transaction on, the order is fixed: locks, lines, open balances, the
// caller's own step, commit. Only after the commit are the tour's lists emptied.
Tourbuchungsergebnis tourBuchen(Tourcursor &tour, const Tourkopfwerte &kopf, const Tourbuchungsoptionen &optionen)
{
    Tourbuchungsergebnis erg;
    // The pointer is held for the whole call, so the session outlives the reference `s`, the
    // transaction and the other helpers built on it.
    const std::shared_ptr<vz::db::Session> sp = tour.sitzungPtr();
    vz::db::Session &s = *sp;
    // the staged lists read once, for the checks and the booking
    const auto zeilen = tour.zeilen();
    const auto personen = tour.personen();
    const auto fahrzeuge = tour.fahrzeuge();
    if (const Tourpruefung p = listenPruefen(s, kopf, zeilen, personen, fahrzeuge); !p.ok) {
        erg.meldung = p.meldung;
        erg.feld = p.feld;
        return erg;
    }
    // The rate lookups further down are given no session, so the tour's own is made the current
    // one until this scope ends.
    vz::db::CurrentSessionScope aktuell(sp);
    if (const Status st = lesetabellenOeffnen(s); !st) {
        erg.meldung = st.error().text;
        return erg;
    }
    // the draft's cursors are made before the level (by the tour's first booking) and emptied for each line
    const auto gemacht = tour.buchungsentwurf();
    if (!gemacht) {
        erg.meldung = gemacht.error().text;
        return erg;
    }
    Buchungsentwurf &entwurf = **gemacht;
    vz::mt::Kontext kontext(s, vz::mt::Meldemodus::Sammeln);
    // one run: the master rows (accounts, sum accounts, day models, activities) read once
    kontext.setStammzeilenMerken(true);
    Tourhooks hooks;
    Dispositionsschreiber &schreiber = tour.schreiber();
    // Options common to all lines. They are copied for each line before the writer gets them,
    // because the ledger settings differ from line to line.
    Schreiboptionen o;
    o.userName = optionen.userName;
    o.heute = optionen.heute;
    o.auftragswahl = optionen.auftragswahl;
    o.summen = summe::Pers | summe::Fuhr | summe::Mas;
    o.tour.auftragDisponieren = true;
    // These names come back below as staged fields: `tour_nr` and `dispanzstd` among the
    // disposition's values, `ts` in every staff row.
    o.dispFelder = {QStringLiteral("tour_nr"), QStringLiteral("dispanzstd")};
    o.persFelder = {QStringLiteral("ts")};
    o.saldenBisBuchungstag = true;
    // each person's balances once, after the last line (every line's save would compute them again)
    o.saldenDemAufrufer = true;
    // Persons whose balances the writer left to this function, gathered over all lines, and the
    // day they are to be computed to.
    QStringList saldenOffen;
    QDate saldenBis;
    // the caller's cursors the writer works on are put back once, after the booking (not after each line)
    o.aufrufercursorLassen = true;
    // Declared ahead of the transaction, so it is destroyed after it, whichever return is taken.
    const Aufrufercursor zurueck(s);
    const QString tourNr = t10(kopf.tourNr);
    const QList<Tourzeile> linien = arbeitszeilen(*zeilen);
    // The three hashes live for this one call. The rates in them were looked up for the tour's
    // date, which is not part of their keys, so they must not be kept for a booking on another
    // day.
    QHash<QString, double> saetze;
    QHash<QString, Auftragskopf> auftraege;
    QHash<QString, double> fahrzeugsaetze;

    vz::db::Transaction ebene(s);
    try {
        // Tested inside the try, so a transaction that could not be opened takes the same way out
        // as any later failure.
        if (!ebene.ok())
            throw Abbruch{ebene.status().error().text};
        if (optionen.gebuchteTageAuslassen) {
            // The lock on the tour number comes before the count. In the reverse order two runs
            // could both count 0 and then both book the same day.
            if (const Status st = vz::db::lockNumbers(s, QStringLiteral("tourkopf"), {{QStringLiteral("tour_nr"), tourNr}});
                !st)
                throw Abbruch{st.error().text};
            auto r = s.query(Query(QStringLiteral("SELECT COUNT(*) FROM {auftdisp} WHERE \"tour_nr\" = ? AND \"dispdat\" = ?"),
                                   {tourNr, kopf.datum}));
            if (!r)
                throw Abbruch{r.error().text};
            // One disposition of the tour on that date is enough to count the day as booked; its
            // lines are not compared with the staged ones.
            if (!r->rows.isEmpty() && r->rows.front().front().toLongLong() > 0) {
                // Nothing has been written yet, so the transaction is simply given up and the
                // result is a success marked as left out. The staged lists stay filled on this
                // path; the automatic run empties them before its next tour-day.
                ebene.abandon();
                erg.ok = true;
                erg.ausgelassen = true;
                return erg;
            }
        }
        // every person's time values locked before the first of their days is read for the staging
        QStringList gesperrt;
        for (const Tourperson &p : std::as_const(*personen))
            gesperrt.append(schluesselfeld(p.pers_nr, 10));
        if (const Status st = personenSperren(kontext, gesperrt); !st)
            throw Abbruch{st.error().text};
        for (const Tourzeile &z : linien) {
            // each order's header once per booking (the writer changes none of the fields read)
            auto kopfDa = auftraege.constFind(t10(z.auft_nr));
            if (kopfDa == auftraege.cend()) {
                // Read again although the checks found the order, since it may have gone in
                // between. A failed statement and an order not found are told apart for the
                // message, and either one undoes the lines booked before.
                auto gelesen = auftragLesen(s, z.auft_nr);
                if (!gelesen || !gelesen->has_value())
                    throw Abbruch{gelesen ? QStringLiteral("Der Auftrag \"%1\" konnte nicht gelesen werden!").arg(z.auft_nr)
                                          : gelesen.error().text};
                kopfDa = auftraege.insert(t10(z.auft_nr), **gelesen);
            }
            // The reference points into the hash. The next insertion can come only at the start of
            // the next line, so it holds for the whole of this one.
            const Auftragskopf &a = *kopfDa;
            const QString auftrag = schluesselfeld(z.auft_nr, 20);
            // the line's rows held in the draft's cursors from their emptying on, read as held for the writer and
            // dropped after its save: the working cursors themselves never change (the next line empties them
            // again), so nothing of the staging is written to them and read back
            if (const Status st = entwurf.sammeln(); !st)
                throw Abbruch{st.error().text};
            if (const Status st = entwurf.leeren(); !st)
                throw Abbruch{st.error().text};
            // A fresh mask per line: order, date and activity are set and nothing of the previous
            // line is left in it.
            entwurf.modusNeu = true;
            entwurf.maske = Maskenwerte();
            entwurf.maske.cAuft_Nr = auftrag;
            entwurf.maske.dDispDat = kopf.datum;
            entwurf.maske.cAart_Nr = z.aart_nr;
            const double zeilenStd = stunden(z.dauer);
            // The line's own object, cost centre, street and place win when they are filled, with
            // 0 as the unfilled place; otherwise the order's value is stored. A line with a blank
            // `kost_nr` on an order with cost centre 100 is booked on 100. The text, both `hst`
            // numbers, `abam_nr` and `kund_nr` come from the order without such a choice.
            const RowValues dispWerte{
                {QStringLiteral("auft_nr"), auftrag},
                {QStringLiteral("dispdat"), kopf.datum},
                {QStringLiteral("text"), a.text},
                {QStringLiteral("aart_nr"), z.aart_nr},
                {QStringLiteral("obje_nr"), z.obje_nr.trimmed().isEmpty() ? a.obje_nr : z.obje_nr},
                {QStringLiteral("kost_nr"), z.kost_nr.trimmed().isEmpty() ? a.kost_nr : z.kost_nr},
                {QStringLiteral("stra_nr"), z.stra_nr.trimmed().isEmpty() ? a.stra_nr : z.stra_nr},
                {QStringLiteral("orts_nr"), z.orts_nr == 0 ? a.orts_nr : z.orts_nr},
                {QStringLiteral("ehst_nr"), a.ehst_nr},
                {QStringLiteral("uhst_nr"), a.uhst_nr},
                {QStringLiteral("abam_nr"), a.abam_nr},
                {QStringLiteral("kund_nr"), a.kund_nr},
                {QStringLiteral("tour_nr"), tourNr},
                {QStringLiteral("dispanzstd"), zeilenStd}};
            if (const Status st = entwurf.kopfStagen({{QStringLiteral("auft_nr"), auftrag}, {QStringLiteral("firm_nr"), a.firm_nr}},
                                                     dispWerte);
                !st)
                throw Abbruch{st.error().text};

            QString aartZkto;
            if (const auto aart = kontext.stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"), z.aart_nr, true))
                aartZkto = aart->value(QStringLiteral("zkto_nr")).toString();
            const QString schluessel = buchungsschluessel(auftrag, 0);
            // every person's day as stored (earlier lines of this run included), read with the draft's cursor once
            QStringList personenNr;
            for (const Tourperson &p : std::as_const(*personen))
                personenNr.append(schluesselfeld(p.pers_nr, 10));
            // Has to be read anew for every line: the lines saved before have already changed the
            // stored day, and the sums for this line build on it.
            const auto tage = entwurf.personentageFuellen(personenNr, kopf.datum);
            if (!tage)
                throw Abbruch{tage.error().text};
            // The persons' days after staging, while `tage` keeps them as read.
            // personentageAnwenden receives both once all persons are through.
            QHash<QString, Zeitwertliste> gestagt;
            for (const Tourperson &p : std::as_const(*personen)) {
                const QString pers = schluesselfeld(p.pers_nr, 10);
                // the rate once per rate kind, activity and person of the run (the date is the tour's)
                const QString satzSchluessel = QString::number(a.wiesatz) + u'\x1f' + z.aart_nr + u'\x1f' + pers;
                // The separator keeps the parts of the key from running together: without it,
                // activity "1" with person "12" and activity "11" with person "2" would share one
                // entry. A person without a rate is remembered with 0 and not looked up again.
                auto gemerkt = saetze.constFind(satzSchluessel);
                if (gemerkt == saetze.cend())
                    gemerkt = saetze.insert(satzSchluessel,
                                            stundensatzermitteln(a.wiesatz, z.aart_nr, pers, kopf.datum).value_or(0));
                const double satz = *gemerkt;
                // the surcharges of the activity and of the person's time grids
                Zuschlagsslots zuschlaege{};
                // the person's row and day plan from the run's window (read at the person's first line)
                const bool modell =
                    mtFensterpersonWaehlen(kontext, QStringLiteral("pers"), pers, kopf.datum, kopf.datum)
                    && pausenregelnDerPerson(kontext, pers, kopf.datum).has_value();
                // With the person and a day model at hand, zeitenrechnen works out the slots from
                // the line's times, its hours and the activity's account. Without them only the
                // activity's account gets the line's hours, in the first slot; if the activity has
                // no account either, all slots stay empty.
                if (modell) {
                    Zeiteneingabe ze;
                    ze.von = z.von.left(5);
                    ze.bis = z.bis.left(5);
                    ze.pauseGetippt = true;
                    ze.ist = zeilenStd;
                    ze.aartZkto = aartZkto;
                    ze.zsonZras = kopf.zsonZras;
                    ze.pers_nr = pers;
                    ze.datum = kopf.datum;
                    ze.aartOhneFrage = true;
                    ze.zuschlaegeLeeren = true;
                    zuschlaege = zeitenrechnen(kontext, ze).zuschlaege;
                } else if (!aartZkto.trimmed().isEmpty()) {
                    zuschlaege[0] = Zuschlagsslot{aartZkto, zeilenStd, 0};
                }
                // Completes the slots of either branch with their amounts. It has to follow the
                // rate lookup, because the person's rate goes into it, and precede the staging,
                // which takes the finished slots.
                zuschlagsbetraegeermitteln(zuschlaege, a.wiesatz, satz, pers, kopf.datum);

                // The staged times are split into clock time and day flag: "22:00V" is stored as
                // "22:00" in `vonuhr` and "V" in `vonfv`. `ts` holds the same start as a real
                // point in time, already moved to the flagged day.
                if (auto r = entwurf.hinzufuegen(Staging::Pers,
                                                 {{QStringLiteral("pers_nr"), pers},
                                                  {QStringLiteral("anzstd"), zeilenStd},
                                                  {QStringLiteral("estdsatz"), satz},
                                                  {QStringLiteral("vonuhr"), z.von.left(5)},
                                                  {QStringLiteral("bisuhr"), z.bis.left(5)},
                                                  {QStringLiteral("vonfv"), tagesflag(z.von)},
                                                  {QStringLiteral("bisfv"), tagesflag(z.bis)},
                                                  {QStringLiteral("ts"), beginn(kopf.datum, z.von)}});
                    !r)
                    throw Abbruch{r.error().text};

                // A copy, so the day in `tage` stays as it was read. The key is the padded number
                // under which the days were requested above, not the trimmed form of t10.
                Zeitwertliste tag = tage->value(pers);
                Personeneingabe e;
                e.pers_nr = pers;
                e.datum = kopf.datum;
                e.schluessel = schluessel;
                // Not rounded, unlike the hours of the staff row: 50 minutes go in as 0.8333...,
                // so that several short lines do not add up rounding differences in the day's
                // values.
                e.ist = z.dauer / 60.0;
                e.zuschlaege = zuschlaege;
                // `personStagen` works on the list handed to the callback, and what is kept for
                // the person is `tag` after the call has returned.
                gespeicherteZeilenStagen(tag, [&](Zeitwertliste &werte) {
                    personStagen(kontext, werte, e, Personmodus::Neu, hooks);
                });
                gestagt.insert(pers, tag);
            }
            if (const Status st = entwurf.personentageAnwenden(*tage, gestagt); !st)
                throw Abbruch{st.error().text};

            // Vehicles and minutes are matched by position alone: the third vehicle takes
            // `fumadauer[2]` of the line. The counter must move on exactly once per vehicle, and
            // the vehicle list must keep the order in which the minutes were filled.
            int n = 0;
            for (const Tourfahrzeug &f : std::as_const(*fahrzeuge)) {
                const double fstd = stunden(z.fumadauer[std::size_t(n++)]);
                // Stays 0 for every rate kind outside 1, 2 and 4, such as the fixed price 3: the
                // vehicle row is still staged with its hours, but with amount 0.
                double satz = 0;
                if (a.wiesatz == 1 || a.wiesatz == 2 || a.wiesatz == 4) {
                    // the hour rate once per vehicle and rate set of the run (the date is the tour's)
                    const bool intern = a.wiesatz != 2;
                    // Kinds 1 and 4 both use the internal rate and so share the "i" entry of a
                    // vehicle; only kind 2 has the "e" entry. In this block `intern` is the local
                    // flag and hides the namespace of that name.
                    const QString satzSchluessel = f.satzart + u'\x1f' + f.fuma_nr + u'\x1f' + QChar(intern ? u'i' : u'e');
                    auto gemerkt = fahrzeugsaetze.constFind(satzSchluessel);
                    if (gemerkt == fahrzeugsaetze.cend())
                        gemerkt = fahrzeugsaetze.insert(
                            satzSchluessel, bhFumaStdSatzWerte(f.satzart, f.fuma_nr, kopf.datum, intern, false).stunde);
                    satz = *gemerkt;
                }
                // The amount is computed from the rounded hours that stand in the same row, so the
                // row can be recalculated from its own fields: 2.33 hours at 45.55 give 106.1315,
                // stored as 106.13.
                if (auto r = entwurf.hinzufuegen(Staging::Fuma, {{QStringLiteral("satzart"), f.satzart},
                                                                 {QStringLiteral("fuma_nr"), f.fuma_nr},
                                                                 {QStringLiteral("anzstd"), fstd},
                                                                 {QStringLiteral("estdsatz"), satz},
                                                                 {QStringLiteral("egesamtbg"), glRound(satz * fstd, 2)}});
                    !r)
                    throw Abbruch{r.error().text};
            }

            // the next line empties the cursors anyway: none is put back on its row
            auto werte = entwurf.werte(false);
            if (!werte)
                throw Abbruch{werte.error().text};
            // A copy per line: the ledger vehicle set below must not carry over to a following
            // order that names no vehicle.
            Schreiboptionen zeilenoptionen = o;
            if (!fahrzeuge->isEmpty() && !a.fuma_nr.trimmed().isEmpty()) {
                // the ledger row on the order's vehicle with the staff cost alone
                zeilenoptionen.kostenSatzart = a.satzart;
                zeilenoptionen.kostenFumaNr = a.fuma_nr;
                zeilenoptionen.kostenzeilenAnteil = summe::Pers;
            }
            // A refusal by the writer throws and so takes back the lines already saved in this
            // transaction as well.
            const Schreibergebnis r = schreiber.schreiben(*werte, zeilenoptionen);
            if (!r.ok)
                throw Abbruch{r.meldung};
            entwurf.gesammeltVerwerfen();
            erg.dispositionen.append({auftrag.trimmed(), r.dispNr});
            erg.hinweise += r.hinweise;
            // Each person is noted once, however many lines name them: someone on four lines has
            // the balances written one time at the end.
            for (const QString &p : r.saldenOffen)
                if (!saldenOffen.contains(p))
                    saldenOffen.append(p);
            saldenBis = r.saldenBis; // the tour's day for every line
        }
        // Runs after the last line, when the time values of all lines are stored, and still inside
        // the transaction, so a failure here undoes the lines too. `r` is visible in the else
        // branch as well and brings the notes.
        if (const Schreibergebnis r = schreiber.saldenSchreiben(saldenOffen, saldenBis); !r.ok)
            throw Abbruch{r.meldung};
        else
            erg.hinweise += r.hinweise;
        // The caller's own step, if one is given, runs after all rows and before the commit: it is
        // stored together with the booking, and its failure undoes the booking.
        if (optionen.inDerEbene)
            if (const Status st = optionen.inDerEbene(); !st)
                throw Abbruch{st.error().text};
        if (const Status st = ebene.commit(); !st)
            throw Abbruch{st.error().text};
    } catch (const Abbruch &a) {
        // The rows still gathered for the current line are dropped first. The transaction is given
        // up only if it is open, since the failure may lie in its opening or its commit. The draft
        // is discarded with it, so the next booking starts with a new one.
        entwurf.gesammeltVerwerfen();
        if (ebene.isOpen())
            ebene.abandon();
        tour.buchungsentwurfVerwerfen();
        // A new result instead of `erg`, which may already list dispositions of lines that have
        // just been undone.
        Tourbuchungsergebnis nein;
        nein.meldung = a.meldung;
        return nein;
    }
    // after the commit: the form is cleared for the next tour; lists that
    // stay must not be booked again unnoticed
    if (const Status st = tour.leeren(); !st)
        erg.hinweise.append(QStringLiteral("Die Tour wurde gebucht, ihre Listen ließen sich aber nicht leeren: ")
                            + st.error().text);
    erg.ok = true;
    return erg;
}

bool tourArbeitstag(vz::db::Session &s, const QDate &datum)
{
    // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday; these are answered without asking
    // the calendar.
    if (datum.dayOfWeek() >= 6)
        return false;
    auto r = s.query(Query(QStringLiteral("SELECT 1 FROM {zkal} WHERE \"datum\" = ?"), {datum}));
    // Any entry in `zkal` for the date rules it out. If the calendar cannot be read, the day
    // counts as one without an entry.
    return !r || r->rows.isEmpty();
}

Result<Tourkopf> tourkopfLesen(vz::db::Session &s, const QString &tourNr)
{
    // An unknown number is no error: the header comes back with `gefunden` not set, and callers
    // have to ask for it apart from a failed statement.
    Tourkopf k;
    auto r = s.query(Query(QStringLiteral("SELECT \"tour_nr\", \"bez\", \"art\", \"von\", \"vonfv\", \"bis\", \"bisfv\", "
                                          "\"pau1von\", \"pau1vonfv\", \"pau1bis\", \"pau1bisfv\", \"pau2von\", "
                                          "\"pau2vonfv\", \"pau2bis\", \"pau2bisfv\", \"dauer\", \"tepe_nr\", \"tefm_nr\" "
                                          "FROM {tourkopf} WHERE \"tour_nr\" = ?"),
                           {t10(tourNr)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return k;
    const QList<QVariant> &w = r->rows.front();
    // Joins a time column and the flag column right after it to exactly six characters: "08:00"
    // with an empty flag becomes "08:00 ". The padding keeps the flag at the sixth place even when
    // the time is blank. The indexes used are those of the time columns, 3 to 13 in steps of two.
    const auto zeit = [&](int i) {
        return w[i].toString().left(5).leftJustified(5) + w[i + 1].toString().left(1).leftJustified(1);
    };
    k.gefunden = true;
    k.tour_nr = w[0].toString().trimmed();
    k.bez = w[1].toString().trimmed();
    k.art = w[2].toString().trimmed();
    k.zeiten = {zeit(3), zeit(5), zeit(7), zeit(9), zeit(11), zeit(13)};
    k.dauer = qRound(w[15].toDouble());
    k.tepe_nr = w[16].toString().trimmed();
    k.tefm_nr = w[17].toString().trimmed();
    return k;
}

// Books every tour whose number begins with AUTOBUCH for each working day from the key's date up
// to and including today. Each tour-day is a booking with its own transaction, so a failed one is
// reported and leaves the others as they are.
Tourlaufergebnis tourenAutomatischBuchen(Tourcursor &tour, const QString &schluessel, const QDate &heuteGegeben)
{
    Tourlaufergebnis erg;
    const QDate heute = heuteGegeben.isValid() ? heuteGegeben : vz::Clock::today();
    const QString log = QStringLiteral("Automatische Tourbuchungen durchgeführt:");
    // The start date stands in the key after the first nine characters as eight digits, year
    // first. Anything else there gives an invalid date, and the run then ends with a log line and
    // no booking.
    const QDate ab = QDate::fromString(schluessel.mid(9, 8), QStringLiteral("yyyyMMdd"));
    // The line is kept in the result even when the log refuses it, together with a message saying
    // so.
    const auto logzeile = [&](const QString &z) {
        if (!glLogbuch(z))
            erg.meldungen.append(QStringLiteral("Das Logbuch ließ sich nicht schreiben: ") + z);
        erg.logzeilen.append(z);
    };
    if (!ab.isValid()) {
        const QString datum = schluessel.mid(9).trimmed();
        logzeile(log + QStringLiteral(" kein gültiges Datum") + (datum.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(datum))
                 + QStringLiteral(", es wurde nichts gebucht."));
        return erg;
    }
    // A start before the booking period is moved up to the period's first day, while a later start
    // is kept. The log lines go on naming the date of the key.
    QDate von = ab;
    const QDate periode = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    if (periode.isValid() && von < periode)
        von = periode;
    vz::db::Session &s = tour.sitzung();
    auto touren = s.query(Query(QStringLiteral("SELECT \"tour_nr\" FROM {tourkopf} WHERE \"tour_nr\" LIKE 'AUTOBUCH%' "
                                               "ORDER BY \"tour_nr\"")));
    if (!touren) {
        erg.meldungen.append(touren.error().text);
        return erg;
    }
    for (const QList<QVariant> &t : touren->rows) {
        const QString tourNr = t.front().toString().trimmed();
        for (QDate tag = von; tag <= heute; tag = tag.addDays(1)) {
            if (!tourArbeitstag(s, tag))
                continue;
            // a tour-day whose lists cannot be made is not booked
            const auto abgelehnt = [&](const Status &st) {
                if (!st)
                    erg.meldungen.append(tourNr + QStringLiteral(", ") + tag.toString(QStringLiteral("dd.MM.yyyy"))
                                         + QStringLiteral(": ") + st.error().text);
                return !st;
            };
            // the lists start empty for each tour-day
            if (abgelehnt(tour.leeren()))
                continue;
            auto kopf = tourkopfLesen(s, tourNr);
            if (kopf && kopf->gefunden) {
                // The team goes into the emptied lists before the lines are filled and calculated.
                // A header without a team skips this step.
                if (!kopf->tepe_nr.isEmpty() && abgelehnt(tour.teamlesen(kopf->tepe_nr, kopf->tefm_nr)))
                    continue;
                // a share tour's working minutes come from the header's times
                const int arbeit = tourdauern(kopf->zeiten).arbeit;
                if (auto r = tour.cursorfuellen(tourNr, kopf->art, arbeit);
                    r && abgelehnt(tour.tourrechnen(tourNr, kopf->art, kopf->zeiten, arbeit).status()))
                    continue;
                Tourbuchungsoptionen o;
                // This makes the run repeatable with the same start date: tour-days already booked
                // are only counted as left out.
                o.gebuchteTageAuslassen = true;
                o.heute = heute;
                const Tourbuchungsergebnis b =
                    tourBuchen(tour, {tourNr, tag, kopf->dauer, QString()}, o);
                if (!b.ok)
                    erg.meldungen.append(tourNr + QStringLiteral(", ") + tag.toString(QStringLiteral("dd.MM.yyyy"))
                                         + QStringLiteral(": ") + b.meldung);
                else if (b.ausgelassen)
                    ++erg.ausgelassen;
                else
                    ++erg.gebucht;
            }
            logzeile(log + u' ' + ab.toString(QStringLiteral("dd.MM.yyyy")));
        }
    }
    // The lists are emptied before each tour-day, so a last day that was left out or refused would
    // otherwise leave its lists behind in the tour.
    if (const Status st = tour.leeren(); !st)
        erg.meldungen.append(st.error().text);
    return erg;
}

// Gives the first tour of the batch not yet marked as booked, in record order; an empty optional
// means none is left. Once stapeltourGebucht has marked it, the next call finds the following one.
// NULL has its own test because in SQL a comparison of NULL with 'B' is not true and would drop
// new rows.
Result<std::optional<Stapeltour>> stapeltourLesen(vz::db::Session &s, int stapel)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"vz_recno\", \"tour_nr\", \"datum\", \"std\", \"pers_nr\", "
                                          "\"pers_nr2\", \"pers_nr3\", \"pers_nr4\", \"pers_nr5\", \"fmart1\", \"fm1\", "
                                          "\"fmart2\", \"fm2\", \"fmart3\", \"fm3\", \"fmart4\", \"fm4\" FROM {mob_tour} "
                                          "WHERE \"stapel\" = ? AND (\"status\" IS NULL OR \"status\" <> 'B') "
                                          "ORDER BY \"vz_recno\""),
                           {stapel}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Stapeltour>();
    const QList<QVariant> &w = r->rows.front();
    Stapeltour t;
    t.satz = w[0].toLongLong();
    t.tour_nr = w[1].toString().trimmed();
    t.datum = w[2].toDate();
    t.std = w[3].toDouble();
    // Columns 4 to 8 are the five person fields. Blank ones are passed over, so with only the
    // first and third filled the list holds two persons.
    for (int i = 4; i <= 8; ++i)
        if (!w[i].toString().trimmed().isEmpty())
            t.personen.append(w[i].toString().trimmed());
    // Columns 9 to 16 are four pairs of kind and number, hence the step of two. A pair counts as
    // soon as one of its halves is filled.
    for (int i = 9; i <= 15; i += 2)
        if (!(w[i].toString().trimmed() + w[i + 1].toString().trimmed()).isEmpty())
            t.fahrzeuge.append({w[i].toString().trimmed(), w[i + 1].toString().trimmed()});
    return std::optional<Stapeltour>(t);
}

// True while the batch still has a tour to book. A failed reading is passed on as an error, so it
// cannot be mistaken for a finished batch.
Result<bool> stapelOffen(vz::db::Session &s, int stapel)
{
    auto t = stapeltourLesen(s, stapel);
    if (!t)
        return t.error();
    return t->has_value();
}

// Whole minutes from the batch's hours: 1.33 hours are 79.8 minutes and give 80. With `stdMin` the
// value is first converted to decimal hours. glRound does the rounding, and qRound only turns the
// result into an integer.
int stapelminuten(double std, bool stdMin)
{
    const double stunden = stdMin ? mtStdMinInDez(std) : std;
    return qRound(glRound(stunden * 60.0, 0));
}

Status stapeltourGebucht(vz::db::Session &s, qint64 satz)
{
    // Opens no transaction of its own: called inside an open one on the same session, the mark is
    // stored or undone together with it.
    auto n = s.execute(Query(QStringLiteral("UPDATE {mob_tour} SET \"status\" = 'B' WHERE \"vz_recno\" = ?"), {satz}));
    if (!n)
        return n.error();
    // Exactly one record has to change. With 0 the record is no longer there, and reporting
    // success would hide that the tour was not marked.
    if (*n != 1)
        return fehler(QStringLiteral("Die Tour des Stapels konnte nicht als gebucht markiert werden!"));
    return {};
}

} // namespace vz::buch
