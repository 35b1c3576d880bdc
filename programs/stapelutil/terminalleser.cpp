/*
 * Turns a person's terminal file into a correction batch and puts it into the working cursors.
 * `terminaldateiLesen` runs the whole path: it parses the lines, lets the sources read their keys
 * ahead, has `terminalstapelLesen` build a `Textstapel` in memory and hands that to
 * `textstapelInCursor`. Names and order data come through the callbacks of `Terminalquellen`, so
 * the calculation itself touches no table. Person and day together are the key that ties person
 * rows, lines and day ends to each other. Lines that could not be parsed stay in `fehler`, from
 * where `restzeilenSchreiben` can put them into a file of their own.
 */
#include "programs/stapelutil/terminalleser.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/arbeitscursor.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelzeilen.h"
#include "programs/stapelutil/terminalaufteilung.h"
#include "programs/stapelutil/textstapelregeln.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <memory>

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

// Converted once and handed out by reference, since the marker may be needed for many lines of a
// file.
const QString &fehlt()
{
    static const QString t = QString::fromUtf16(kFehlt);
    return t;
}
const QString &fehltAuftrag()
{
    static const QString t = QString::fromUtf16(kFehltAuftrag);
    return t;
}

} // namespace

// Person "12" on Julian day 2451545 gives "12|2451545". `textstapelInCursor` takes the key apart
// again at the last "|", so a change of the form has to be made there too.
QString terminaltag(const QString &persNr, const QDate &datum)
{
    return persNr + u'|' + QString::number(datum.toJulianDay());
}

namespace {

QString tagSchluessel(const QString &persNr, const QDate &datum)
{
    return terminaltag(persNr, datum);
}

// The order of `stapel_1`: person number (10), date as yyyymmdd, kind, start
// as text; compared part by part (a person number holds no character below
// the blank, so the padding does not change the order).
bool stapelVor(const Textzeile &a, const Textzeile &b)
{
    // The kind is compared before the time, so a day's end line ("9") follows its work lines ("2")
    // even when its time is earlier than theirs. The passes that look at the next line depend on
    // this. Times compare correctly as text because hours and minutes have two digits.
    if (const int c = a.persNr.compare(b.persNr); c != 0)
        return c < 0;
    if (a.datum != b.datum)
        return a.datum < b.datum;
    if (const int c = a.sa.compare(b.sa); c != 0)
        return c < 0;
    return a.vonuhr < b.vonuhr;
}

// Sorted by positions, then moved once: a line is a score of texts, moving
// it at every step of the sort cost more than the comparisons.
void ordnen(QList<Textzeile> &zeilen)
{
    if (std::is_sorted(zeilen.cbegin(), zeilen.cend(), stapelVor))
        return;
    QList<qsizetype> folge(zeilen.size());
    for (qsizetype i = 0; i < folge.size(); ++i)
        folge[i] = i;
    // Stable, so lines of the same person, day, kind and start keep the order they had in the
    // file.
    std::stable_sort(folge.begin(), folge.end(),
                     [&zeilen](qsizetype a, qsizetype b) { return stapelVor(zeilen.at(a), zeilen.at(b)); });
    QList<Textzeile> geordnet;
    geordnet.reserve(zeilen.size());
    // From here on the texts are moved out of `zeilen`, so the comparison, which reads them, must
    // not run again.
    for (const qsizetype i : std::as_const(folge))
        geordnet.append(std::move(zeilen[i]));
    zeilen = std::move(geordnet);
}

bool gleicherTag(const Textzeile &a, const Textzeile &b)
{
    return a.datum == b.datum && a.persNr == b.persNr;
}

// A key's name through its source: nothing for an empty key, else the name or
// the marker.
QString name(const QString &nr, const std::function<std::optional<QString>(const QString &)> &quelle,
             const QString &marker)
{
    if (nr.isEmpty())
        return {};
    // A source that was not supplied counts like a key that was not found and gives the marker.
    const auto n = quelle ? quelle(nr) : std::nullopt;
    return n ? *n : marker;
}

void dauerSetzen(Textzeile &z, const Dauerquellen &q)
{
    z.dauer = textzeileDauer(z, q);
}

// The end times and durations of the vehicle lines: each ends where the next
// one of its person and day begins; two lines of one record (same day and
// start) end together; the last of a day ends with the day.
void fahrzeugEnden(Textstapel &s, const Dauerquellen &q)
{
    // Needs `fuma` sorted and `tagesende` filled for the days in it. Starts 07:00, 07:00 and 09:00
    // with the day's end at 16:00: the first two are partners and end at 09:00, the last ends at
    // 16:00.
    QList<Textzeile> &f = s.fuma;
    const qsizetype n = f.size();
    if (n == 0)
        return;
    const auto tagVon = [&f](qsizetype i) { return tagSchluessel(f[i].persNr, f[i].datum); };
    const auto ende = [&s](const QString &tag) { return s.tagesende.value(tag); };
    // The duration is worked out together with the end because `textzeileDauer` reads both times
    // of the line.
    const auto setzen = [&](qsizetype i, const QString &bis) {
        f[i].bisuhr = bis;
        dauerSetzen(f[i], q);
    };
    qsizetype aktuell = 0;
    qsizetype tag = 0; // a line of the current day
    qsizetype partner = -1;
    for (;;) {
        qsizetype j = aktuell + 1;
        partner = -1;
        if (j >= n)
            break;
        // The partner has the same start, so its start cannot serve as the end; the search goes on
        // to the line behind it.
        if (gleicherTag(f[j], f[aktuell]) && f[j].vonuhr == f[aktuell].vonuhr) {
            partner = j;
            ++j;
            // Leaves with `partner` still set, which tells the code after the loop that the last
            // record consists of two lines.
            if (j >= n)
                break;
        }
        QString bis;
        // Compared with `tag`, not with the line before: `tag` stays on the first line of a day
        // and moves only when the next day begins, after that day's end has been read.
        if (gleicherTag(f[j], f[tag])) {
            bis = f[j].vonuhr;
        } else {
            bis = ende(tagVon(tag));
            tag = j;
        }
        setzen(aktuell, bis);
        if (partner >= 0)
            setzen(partner, bis);
        aktuell = j;
    }
    // The loop stops before it sets the last record, since there is no next line to end it; that
    // is done here, with the end of its day.
    const QString bis = ende(tagVon(n - 1));
    setzen(n - 1, bis);
    if (partner >= 0)
        setzen(n - 2, bis);
}

} // namespace

Terminaleinstellungen terminaleinstellungen(const umgebung &settings)
{
    Terminaleinstellungen e;
    bool ok = false;
    const int runden = settings.text(u"zeitrunden").trimmed().toInt(&ok);
    // The default applies only to text that is not a whole number. A set 0 is valid and stays 0.
    e.zeitrunden = ok ? runden : -5;
    e.karenzregel = settings.text(u"mobil_karenzregel").trimmed() == u"1";
    const QString ende = settings.text(u"ArbeitsEnde");
    // The trimmed text serves only the test for empty. The setting is kept as it stands, because
    // `standardArbeitsende` cuts it by position and a removed blank would shift the days.
    e.arbeitsende = ende.trimmed().isEmpty() ? QStringLiteral("17:00") : ende;
    e.standardTaetigkeit = settings.text(u"StandardTätigkeit").trimmed();
    e.terminaldauer = textstapelregeln(vz::installation(settings)).terminaldauer;
    return e;
}

Terminalformat terminalformat(const Terminaleinstellungen &e)
{
    return e.terminaldauer ? Terminalformat::Dauer : Terminalformat::Uhrzeiten;
}

QString standardArbeitsende(const QString &arbeitsende, const QDate &datum)
{
    // The text holds five characters for each weekday from Monday on: Friday is day 5 and starts
    // at (5 - 1) * 5 = 20. An invalid date is treated as a Monday.
    const int tag = datum.isValid() ? datum.dayOfWeek() : 1;
    const qsizetype ab = (tag - 1) * 5;
    // A text too short for the day falls back to its first time, so a single "17:00" serves the
    // whole week.
    if (arbeitsende.size() < ab + 5)
        return arbeitsende.left(5);
    return arbeitsende.mid(ab, 5);
}

QString terminalzeitRunden(const QString &uhrzeit, const Terminaleinstellungen &e)
{
    QString t = mtZeitrunden(uhrzeit, e.zeitrunden).left(5);
    // The grace rule looks at the time that is already rounded, both limits included: 06:30 is
    // rounded again to 15, 06:31 is not. The text comparison works because the hour has two
    // digits.
    if (e.karenzregel && t >= u"06:15" && t <= u"06:30")
        t = mtZeitrunden(t, 15).left(5);
    return t;
}

double textzeileDauer(const Textzeile &z, const Dauerquellen &q)
{
    double dauer = mtDauerInMinuten(z.vonuhr, z.bisuhr);
    // A break is taken off only when both sources are supplied, the day model yields a pair of
    // rules and at least one of the two is not blank. A span of 540 minutes with a break of 30
    // gives 510.
    if (q.tagesmodellpausen && q.pause)
        if (const auto regeln = q.tagesmodellpausen(z.persNr, z.datum, z.vonuhr))
            if (!regeln->first.trimmed().isEmpty() || !regeln->second.trimmed().isEmpty())
                dauer -= q.pause(*regeln, z.vonuhr, z.bisuhr);
    return dauer;
}

namespace {

void istzeitSetzen(Textperson &p, double minuten)
{
    // With 8 hours due, 465 minutes give `ist` 7.75, `fehl` 0.25 and `saldo` -0.25; 510 minutes
    // give 8.5, 0 and 0.5. Missing time stops at 0, only the balance shows both directions.
    p.ist = glTimeRound(minuten / 60.0, 2);
    const double fehl = glTimeRound(p.soll - p.ist, 2);
    p.fehl = fehl > 0 ? fehl : 0;
    p.saldo = glTimeRound(p.ist - p.soll, 2);
}

} // namespace

void istzeitermitteln(Textperson &p, const QList<Textzeile> &stapel)
{
    // Looks through the whole list for one person-day, so the lines need no order.
    // `terminalstapelLesen` has every day to do and sums them in one pass over its sorted lines
    // instead.
    double minuten = 0;
    for (const Textzeile &z : stapel)
        if (z.persNr == p.persNr && z.datum == p.datum)
            minuten += z.dauer;
    istzeitSetzen(p, minuten);
}

Textstapel terminalstapelLesen(const QList<Terminalzeile> &zeilen, const Terminalquellen &q,
                               const Terminaleinstellungen &e)
{
    // Works in steps that build on each other: the records become lines without end times, each
    // person-day gets its start and end line, the lists are sorted, then the ends and durations
    // are filled in and summed per day. The order is fixed, because an end time is read from the
    // neighbouring line.
    Textstapel s;
    QHash<QString, qsizetype> personIndex;
    QHash<QString, QString> gerundet; // a file holds few distinct times
    QString letztePerson, letzterSchluessel;
    QDate letzterTag;
    for (const Terminalzeile &zeile : zeilen) {
        if (!zeile.gelesen()) {
            // Kept with its raw bytes and not dropped, so that the line can be reported and
            // written to a remainder file.
            s.fehler.append(zeile);
            continue;
        }
        const Terminalsatz &satz = *zeile.satz;
        // Left before the person-day is made, so a record of another kind alone brings no person
        // row. The count is only for the log book.
        if (satz.art == Terminalsatzart::Andere) {
            ++s.andere;
            continue;
        }
        auto runde = gerundet.constFind(satz.uhrzeit);
        if (runde == gerundet.cend())
            runde = gerundet.insert(satz.uhrzeit, terminalzeitRunden(satz.uhrzeit, e));
        // A copy, not a reference into the hash, which a later insert may move.
        const QString zeit = *runde;

        // the person-day: made by the first record, widened by later ones (a file's records of one
        // person-day mostly follow each other: the key is made again only when it changes)
        if (satz.persNr != letztePerson || satz.datum != letzterTag) {
            letztePerson = satz.persNr;
            letzterTag = satz.datum;
            letzterSchluessel = tagSchluessel(satz.persNr, satz.datum);
        }
        const QString &tag = letzterSchluessel;
        // The index points into `s.personen`, which is only appended to during this loop, so a
        // stored position stays right.
        if (const auto it = personIndex.constFind(tag); it == personIndex.cend()) {
            Textperson p;
            p.persNr = satz.persNr;
            const auto namen = q.person ? q.person(satz.persNr) : std::nullopt;
            // An unknown person still gets a row, with a marker in place of the name. In the
            // durations' format `buchungsart` "3" has a marker of its own.
            p.name = namen ? (namen->first.trimmed() + QStringLiteral(", ") + namen->second.trimmed()).left(50)
                     : !e.terminaldauer            ? QString::fromUtf16(kPersonFehltName)
                     : satz.buchungsart == u"3"    ? QString::fromUtf16(kPersonFahrzeugbuchung)
                                                   : QString::fromUtf16(kPersonFehltDauer);
            p.datum = satz.datum;
            // The first record sets both ends of the day, whatever its kind, so a vehicle record
            // can open a day as well.
            p.vonuhr = p.bisuhr = zeit;
            if (q.dauer.tageszahlen)
                if (const auto t = q.dauer.tageszahlen(satz.persNr, satz.datum)) {
                    // `soll` and `uk` last from here; `ist`, `fehl` and `saldo` are worked out
                    // anew at the end from the durations of the lines.
                    p.soll = t->soll;
                    p.ist = t->anwesend;
                    p.fehl = t->fehl;
                    p.saldo = t->saldo;
                    p.uk = t->sondertagmarke();
                }
            personIndex.insert(tag, s.personen.size());
            s.personen.append(p);
        } else if (!mtZeitEmpty(zeit) && zeit != u"00:00") {
            // An empty time or "00:00" does not get here, as it would pull the start of the day
            // down to midnight. Records at 09:00, 07:00 and 16:00 widen the day to 07:00 until
            // 16:00.
            Textperson &p = s.personen[*it];
            if (zeit < p.vonuhr)
                p.vonuhr = zeit;
            if (zeit > p.bisuhr)
                p.bisuhr = zeit;
        }

        if (satz.art == Terminalsatzart::Ende) {
            Textzeile z;
            z.persNr = satz.persNr;
            z.datum = satz.datum;
            z.vonuhr = zeit;
            z.sa = QStringLiteral("9");
            z.saText = QStringLiteral("Ende");
            s.stapel.append(z);
            // The first end record of a day in file order fixes the day's end. A further one still
            // adds its own line to the stack.
            if (!s.tagesende.contains(tag))
                s.tagesende.insert(tag, zeit);
            continue;
        }

        // order, activity, cost centre (the order's when empty), object
        std::optional<Terminalauftrag> auftrag;
        QString auftText;
        if (!satz.auftNr.isEmpty()) {
            // Three cases: no order number leaves the text empty, an unknown one gives the marker,
            // a known one the order's text.
            auftrag = q.auftrag ? q.auftrag(satz.auftNr) : std::nullopt;
            auftText = auftrag ? auftrag->text : fehltAuftrag();
        }
        // The record's own cost centre wins; the order's is taken only when the record has none
        // and the order was found.
        const QString kostNr = satz.kostNr.isEmpty() && auftrag ? auftrag->kostNr.trimmed() : satz.kostNr;
        const QString kostBez = name(kostNr, q.kostenstelle, fehlt());
        // the durations' format leaves activity and object to the order too
        const QString aartNr =
            e.terminaldauer && satz.aartNr.isEmpty() && auftrag ? auftrag->aartNr.trimmed() : satz.aartNr;
        const QString objeNr =
            e.terminaldauer && satz.objeNr.isEmpty() && auftrag ? auftrag->objeNr.trimmed() : satz.objeNr;
        const QString objeBez = name(objeNr, q.objekt, fehlt());
        // an empty activity is missing too: the batch is not booked without one
        const auto aartBez = [&]() -> QString {
            // Runs only when called, so the kinds that show no activity name cost no lookup.
            const auto bez = aartNr.isEmpty() || !q.taetigkeit ? std::nullopt : q.taetigkeit(aartNr);
            return bez ? *bez : fehlt();
        };

        switch (satz.art) {
        case Terminalsatzart::Arbeit: {
            Textzeile z;
            z.persNr = satz.persNr;
            z.datum = satz.datum;
            // Only the start is known here. End and duration are filled in after the sort, when
            // the following line can be seen.
            z.vonuhr = zeit;
            z.auftNr = satz.auftNr;
            z.auftText = auftText;
            z.aartfumaNr = aartNr;
            z.aartfumaBez = aartBez();
            z.kostNr = kostNr;
            z.kostBez = kostBez;
            z.objeNr = objeNr;
            z.objeBez = objeBez;
            z.sa = QStringLiteral("2");
            z.saText = QStringLiteral("Buchung");
            s.stapel.append(z);
            break;
        }
        case Terminalsatzart::Fahrzeug: {
            // the durations' format: the record's activity on each line, the use's minutes, no clock times
            const QString taetigkeitBez = e.terminaldauer ? aartBez() : QString();
            // The file's figure is in hundredths, so 150 goes into the conversion as 1.5.
            const double minuten = e.terminaldauer ? mtStundenInMinuten(satz.dauer / 100.0) : 0.0;
            // A record with several vehicles gives a line for each, and in the durations' format
            // each carries the full minutes; they are not divided among the vehicles.
            for (const Terminalfahrzeug &f : satz.fahrzeuge) {
                Textzeile z;
                z.persNr = satz.persNr;
                z.datum = satz.datum;
                z.auftNr = satz.auftNr;
                z.auftText = auftText;
                z.kostNr = kostNr;
                z.kostBez = kostBez;
                z.objeNr = objeNr;
                z.objeBez = objeBez;
                if (e.terminaldauer) {
                    z.dauer = minuten;
                    z.aartNr = aartNr;
                    z.aartBez = taetigkeitBez;
                    const auto fz = q.fahrzeugNummer ? q.fahrzeugNummer(f.nummer) : std::nullopt;
                    // The kind is looked up by the number alone here. For an unknown number "F"
                    // stands in, so that the key keeps its form of kind plus number.
                    z.aartfumaNr = (fz ? fz->satzart : QStringLiteral("F")) + f.nummer;
                    z.aartfumaBez = fz ? fz->bez : fehlt();
                } else {
                    z.vonuhr = zeit;
                    z.aartfumaNr = f.schluessel();
                    const auto bez = q.fahrzeug ? q.fahrzeug(f.satzart, f.nummer) : std::nullopt;
                    z.aartfumaBez = bez ? *bez : fehlt();
                }
                z.sa = QStringLiteral("3");
                z.saText = QStringLiteral("Fzg. Buch.");
                s.fuma.append(z);
            }
            break;
        }
        case Terminalsatzart::Leistung: {
            Textleistung l;
            l.auftNr = satz.auftNr;
            l.auftText = auftText;
            l.datum = satz.datum;
            // The activity comes from the setting, not from the record or its order.
            l.aartNr = e.standardTaetigkeit;
            l.karbNr = satz.karbNr;
            l.karbText = name(satz.karbNr, q.leistung, fehltAuftrag());
            s.leistungen.append(l);
            break;
        }
        case Terminalsatzart::Material: {
            Textartikel a;
            a.auftNr = satz.auftNr;
            a.auftText = auftText;
            a.datum = satz.datum;
            a.aartNr = aartNr;
            a.artiNr = satz.artiNr;
            a.artiText = name(satz.artiNr, q.artikel, fehltAuftrag());
            a.menge = satz.menge;
            a.kostNr = kostNr;
            a.objeNr = objeNr;
            s.artikel.append(a);
            break;
        }
        default:
            break;
        }
    }

    // start and end lines of every person-day
    QSet<QString> mitEnde;
    // Collected before the loop below, which adds end lines of its own. Only a day without an end
    // record gets the default end.
    for (const Textzeile &z : std::as_const(s.stapel))
        if (z.sa == u"9")
            mitEnde.insert(tagSchluessel(z.persNr, z.datum));
    for (const Textperson &p : std::as_const(s.personen)) {
        Textzeile beginn;
        beginn.persNr = p.persNr;
        beginn.datum = p.datum;
        // By now `p.vonuhr` is the earliest usable time among the day's records, so the start line
        // does not depend on their order in the file.
        beginn.vonuhr = p.vonuhr;
        beginn.sa = QStringLiteral("1");
        beginn.saText = QStringLiteral("Beginn");
        s.stapel.append(beginn);
        const QString tag = tagSchluessel(p.persNr, p.datum);
        if (!mitEnde.contains(tag)) {
            Textzeile ende;
            ende.persNr = p.persNr;
            ende.datum = p.datum;
            ende.vonuhr = standardArbeitsende(e.arbeitsende, p.datum);
            ende.sa = QStringLiteral("9");
            ende.saText = QStringLiteral("Ende");
            s.stapel.append(ende);
            if (!s.tagesende.contains(tag))
                s.tagesende.insert(tag, ende.vonuhr);
        }
    }
    // Everything below relies on this order: the next line as the end of a work line, the vehicle
    // pass, and the day sums, which expect the lines of a day side by side.
    ordnen(s.stapel);
    ordnen(s.fuma);

    // each work line ends where the next line of its person-day begins (the
    // next work line or the day's end line)
    for (qsizetype i = 0; i < s.stapel.size(); ++i) {
        Textzeile &z = s.stapel[i];
        // Start and end lines mark a moment; they get no end time and no duration.
        if (z.sa != u"2")
            continue;
        if (i + 1 < s.stapel.size()) {
            const Textzeile &n = s.stapel[i + 1];
            // Work at 07:00 and 09:30 with the end line at 16:00 gives 07:00 to 09:30 and 09:30 to
            // 16:00. The day's end is the fallback when the next line belongs to another person or
            // day.
            z.bisuhr = n.persNr == z.persNr && n.datum == z.datum ? n.vonuhr
                                                                 : s.tagesende.value(tagSchluessel(z.persNr, z.datum));
        } else {
            z.bisuhr = s.tagesende.value(tagSchluessel(z.persNr, z.datum));
        }
        dauerSetzen(z, q.dauer);
    }
    // the durations' vehicle lines keep the minutes of the file
    if (!e.terminaldauer)
        fahrzeugEnden(s, q.dauer);
    // the day sums: the lines of a person-day stand together in their order
    QHash<QString, double> minuten;
    // Steps from day to day: `j` runs to the first line of another day, where the next round
    // starts. Vehicle lines are in `fuma` and so do not count towards a person's hours.
    for (qsizetype i = 0; i < s.stapel.size();) {
        double summe = 0;
        qsizetype j = i;
        for (; j < s.stapel.size() && gleicherTag(s.stapel.at(j), s.stapel.at(i)); ++j)
            summe += s.stapel.at(j).dauer;
        minuten[tagSchluessel(s.stapel.at(i).persNr, s.stapel.at(i).datum)] += summe;
        i = j;
    }
    // A day without work lines finds 0 minutes here, which leaves its whole `soll` as missing
    // time.
    for (Textperson &p : s.personen)
        istzeitSetzen(p, minuten.value(tagSchluessel(p.persNr, p.datum)));
    return s;
}

QString terminalfehlerMeldung(const Textstapel &stapel)
{
    // An empty text means there is nothing to show. Otherwise the introduction and one entry per
    // unread line are joined by carriage returns.
    if (stapel.fehler.isEmpty())
        return {};
    QStringList zeilen{QStringLiteral("Diese Zeilen des Buchungsstapels konnten nicht gelesen werden und wurden nicht "
                                      "übernommen; sie werden nach dem Speichern in einer eigenen Datei wieder "
                                      "angeboten:")};
    for (const Terminalzeile &z : stapel.fehler)
        zeilen.append(terminalfehlerText(z));
    return zeilen.join(u'\r');
}

// ---- the sources over the tables

namespace {

// One lookup of a key with its answer kept (also "not there").
template <typename T>
class Vorrat {
public:
    // `lesen` runs only for a key not asked before. A missing key is stored as an empty value, so
    // it too is asked for only once.
    std::optional<T> holen(const QString &key, const std::function<std::optional<T>()> &lesen)
    {
        if (const auto it = m_werte.constFind(key); it != m_werte.cend())
            return *it;
        const std::optional<T> w = lesen();
        m_werte.insert(key, w);
        return w;
    }

    bool hat(const QString &key) const { return m_werte.contains(key); }
    // A value read beforehand (the first one read stays).
    void setzen(const QString &key, const T &wert)
    {
        if (!m_werte.contains(key))
            m_werte.insert(key, wert);
    }

private:
    QHash<QString, std::optional<T>> m_werte;
};

std::optional<QList<QVariant>> ersteZeile(Session &s, const QString &sql, const QVariantList &werte)
{
    // A failed query and one without rows look the same to the caller: both give no value.
    auto r = s.query(Query(sql, werte));
    if (!r || r->rows.isEmpty())
        return std::nullopt;
    return r->rows.first();
}

} // namespace

Terminalquellen terminalquellen(Session &sitzung, const Dauerquellen &dauer)
{
    Terminalquellen q;
    // The sources keep this pointer, so the session has to outlive each copy of the returned
    // `Terminalquellen`.
    Session *s = &sitzung;
    struct Vorraete {
        Vorrat<QString> aart, kost, obje, karb, arti, fahrzeug;
        Vorrat<std::pair<QString, QString>> pers;
        Vorrat<Terminalauftrag> auft;
        Vorrat<Terminalnummernfahrzeug> nummer;
    };
    // One store shared by all the lookups and by `vorlesen`: what is read ahead is found by the
    // single lookups. It lives as long as one of the sources does.
    auto v = std::make_shared<Vorraete>();
    // The inner lambda holds only a bare pointer into the store. It has to be wrapped in
    // `mitVorrat`, or the store could be gone when the source is called.
    const auto bezeichnung = [s](Vorrat<QString> *vorrat, const QString &tabelle, const QString &feld) {
        return [s, tabelle, feld, vorrat](const QString &nr) {
            return vorrat->holen(nr, [&]() -> std::optional<QString> {
                const auto z = ersteZeile(*s,
                                          QStringLiteral("SELECT \"bez\" FROM {%1} WHERE \"%2\" = ?").arg(tabelle, feld),
                                          {nr});
                if (!z)
                    return std::nullopt;
                return z->value(0).toString().trimmed();
            });
        };
    };
    // the lambdas hold the store alive through `v`
    const auto mitVorrat = [v](auto f) { return [v, f](const auto &...a) { return f(a...); }; };
    q.taetigkeit = mitVorrat(bezeichnung(&v->aart, QStringLiteral("aart"), QStringLiteral("aart_nr")));
    q.kostenstelle = mitVorrat(bezeichnung(&v->kost, QStringLiteral("kost"), QStringLiteral("kost_nr")));
    q.objekt = mitVorrat(bezeichnung(&v->obje, QStringLiteral("obje"), QStringLiteral("obje_nr")));
    // Wraps the stored lookup from outside: the store keeps the whole text, and it is cut to 100
    // characters and filtered on each call.
    const auto text100 = [](std::function<std::optional<QString>(const QString &)> f) {
        return [f](const QString &nr) -> std::optional<QString> {
            auto t = f(nr);
            if (!t)
                return std::nullopt;
            return glMemofilter(t->left(100));
        };
    };
    q.leistung = text100(mitVorrat(bezeichnung(&v->karb, QStringLiteral("karb"), QStringLiteral("karb_nr"))));
    q.artikel = text100(mitVorrat(bezeichnung(&v->arti, QStringLiteral("arti"), QStringLiteral("arti_nr"))));

    q.person = [s, v](const QString &nr) {
        return v->pers.holen(nr, [&]() -> std::optional<std::pair<QString, QString>> {
            const auto z = ersteZeile(*s, QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"),
                                      {nr});
            if (!z)
                return std::nullopt;
            return std::pair{z->value(0).toString().trimmed(), z->value(1).toString().trimmed()};
        });
    };
    q.auftrag = [s, v](const QString &nr) {
        return v->auft.holen(nr, [&]() -> std::optional<Terminalauftrag> {
            const auto z = ersteZeile(*s,
                                      QStringLiteral("SELECT \"auft_text\", \"kost_nr\", \"aart_nr\", \"obje_nr\" "
                                                     "FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                      {nr});
            if (!z)
                return std::nullopt;
            // Cut to 100 characters before the filter; `vorlesen` does it in the same order, so
            // both ways give the same text.
            return Terminalauftrag{glMemofilter(z->value(0).toString().left(100)), z->value(1).toString().trimmed(),
                                   z->value(2).toString().trimmed(), z->value(3).toString().trimmed()};
        });
    };
    q.fahrzeug = [s, v](const QString &satzart, const QString &nr) {
        // The key joins kind and number, since the same number may exist under several kinds.
        // `vorlesen` has to build it in the same way.
        return v->fahrzeug.holen(satzart + u'|' + nr, [&]() -> std::optional<QString> {
            const auto z = ersteZeile(
                *s, QStringLiteral("SELECT \"bez1\", \"bez2\" FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
                {satzart, nr});
            if (!z)
                return std::nullopt;
            return z->value(0).toString().trimmed() + u' ' + z->value(1).toString().trimmed();
        });
    };
    q.fahrzeugNummer = [s, v](const QString &nr) {
        return v->nummer.holen(nr, [&]() -> std::optional<Terminalnummernfahrzeug> {
            // the first of the number in the order of fuma_1 (kind, then number)
            const auto z = ersteZeile(*s,
                                      QStringLiteral("SELECT \"satzart\", \"bez1\", \"bez2\" FROM {fuma} "
                                                     "WHERE \"fuma_nr\" = ? ORDER BY \"satzart\""),
                                      {nr});
            if (!z)
                return std::nullopt;
            return Terminalnummernfahrzeug{z->value(0).toString().trimmed(),
                                           z->value(1).toString().trimmed() + u' ' + z->value(2).toString().trimmed()};
        });
    };

    // The keys of a file's lines read at once, by IN lists: what is found is
    // kept as the single lookups would keep it; a key not found is left to
    // them (the engine's comparison, not ours, says what is not there).
    q.vorlesen = [s, v](const QList<Terminalzeile> &zeilen) {
        // Gathered from the whole file first, so that each table is read by list and not once per
        // line. Unread lines have no record and add no keys.
        QStringList pers, auft, aart, kost, obje, karb, arti, fuma;
        for (const Terminalzeile &z : zeilen) {
            if (!z.satz)
                continue;
            const Terminalsatz &t = *z.satz;
            pers << t.persNr;
            auft << t.auftNr;
            aart << t.aartNr;
            kost << t.kostNr;
            obje << t.objeNr;
            karb << t.karbNr;
            arti << t.artiNr;
            for (const Terminalfahrzeug &f : t.fahrzeuge)
                fuma << f.nummer;
        }
        const auto lesen = [s](const char *tabelle, const char *schluessel, const QStringList &werte, const char *felder,
                               const QString &ordnung = {}) {
            auto r = stammzeilenLesen(*s, QString::fromLatin1(tabelle), QString::fromLatin1(schluessel), werte,
                                      QString::fromLatin1(felder), ordnung);
            // A failed read counts as nothing found. The keys are then looked up one by one when
            // they are needed, so reading ahead affects speed and not the outcome.
            return r ? *r : QList<RowValues>();
        };
        const auto text = [](const RowValues &r, const char *feld) { return r.value(QLatin1String(feld)).toString().trimmed(); };
        // The orders come first, because `terminalstapelLesen` falls back on their cost centre,
        // activity and object. Those numbers join the lists below and are read in the same go.
        for (const RowValues &r : lesen("auftkopf", "auft_nr", auft, "\"auft_nr\", \"auft_text\", \"kost_nr\", \"aart_nr\", \"obje_nr\"")) {
            const QString nr = text(r, "auft_nr");
            if (v->auft.hat(nr))
                continue;
            const Terminalauftrag a{glMemofilter(r.value(QStringLiteral("auft_text")).toString().left(100)),
                                    text(r, "kost_nr"), text(r, "aart_nr"), text(r, "obje_nr")};
            v->auft.setzen(nr, a);
            kost << a.kostNr;
            aart << a.aartNr;
            obje << a.objeNr;
        }
        for (const RowValues &r : lesen("pers", "pers_nr", pers, "\"pers_nr\", \"name1\", \"name2\""))
            v->pers.setzen(text(r, "pers_nr"), std::pair{text(r, "name1"), text(r, "name2")});
        const auto bez = [&](Vorrat<QString> &vorrat, const char *tabelle, const char *schluessel, const QStringList &werte) {
            const QString felder = QStringLiteral("\"%1\", \"bez\"").arg(QLatin1String(schluessel));
            for (const RowValues &r : lesen(tabelle, schluessel, werte, felder.toLatin1().constData()))
                vorrat.setzen(text(r, schluessel), r.value(QStringLiteral("bez")).toString().trimmed());
        };
        bez(v->aart, "aart", "aart_nr", aart);
        bez(v->kost, "kost", "kost_nr", kost);
        bez(v->obje, "obje", "obje_nr", obje);
        bez(v->karb, "karb", "karb_nr", karb);
        bez(v->arti, "arti", "arti_nr", arti);
        // vehicles: by kind and number, and the first of a number in the order of fuma_1
        for (const RowValues &r : lesen("fuma", "fuma_nr", fuma, "\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\"",
                                        QStringLiteral("\"fuma_nr\", \"satzart\""))) {
            const QString art = text(r, "satzart"), nr = text(r, "fuma_nr");
            const QString name = text(r, "bez1") + u' ' + text(r, "bez2");
            // Entered under both keys, as `fahrzeug` asks by kind and number and `fahrzeugNummer`
            // by number alone. The rows come sorted by kind within a number, so the first one
            // matches what the single lookup would choose.
            v->fahrzeug.setzen(art + u'|' + nr, name);
            if (!v->nummer.hat(nr))
                v->nummer.setzen(nr, Terminalnummernfahrzeug{art, name});
        }
    };
    q.dauer = dauer;
    return q;
}

// ---- the working cursors

namespace {

using Layout = Cursorform;

// The order of the entries is a contract: `textstapelInCursor` addresses the cursors by position,
// 0 for the persons up to 5 for the day ends. A new cursor belongs at the end, or the positions
// there have to follow.
const QList<Layout> &layouts()
{
    static const char *const zeile =
        "DATUM D,SA_TEXT C (15),VONUHR C (5),BISUHR C (5),DAUER B (2),AUFT_NR C (20),AUFT_TEXT C (100),"
        "AARTFUMA_NR C (21),AARTFUMA_BEZ C (100),OBJE_NR C (20),OBJE_BEZ C (100),KOST_NR C (20),KOST_BEZ C (100),"
        "PERS_NR C (10)";
    static const QString stapelTag = QStringLiteral("pers_nr+DTOS(datum)+sa+vonuhr");
    // Static, because the layouts below are built from `constData()` and the bytes have to last as
    // long as the list.
    static const QByteArray stapel = QByteArray(zeile) + ",SA C (1)";
    static const QByteArray fuma = QByteArray(zeile) + ",AART_NR C (10),AART_BEZ C (100),SA C (1)";
    static const QList<Layout> l = {
        {kCurPersonen,
         "PERS_NR C (10),NAME C (50),DATUM D,UK C (3),VONUHR C (5),BISUHR C (5),SOLL B (2),IST B (2),FEHL B (2),"
         "SALDO B (2)",
         {{QStringLiteral("personen_1"), QStringLiteral("name")}},
         "personen_1"},
        {kCurTextStapel, stapel.constData(), {{QStringLiteral("stapel_1"), stapelTag}}, "stapel_1"},
        {kCurTextFuma, fuma.constData(), {{QStringLiteral("stapel_1"), stapelTag}}, "stapel_1"},
        // the order is stored 20 wide: the cursors keep it whole
        {kCurLV,
         "AUFT_NR C (20),AUFT_TEXT C (100),DATUM D,AART_NR C (10),KARB_NR C (10),KARB_TEXT C (100)",
         {{QStringLiteral("lv_1"), QStringLiteral("auft_nr+DTOS(datum)+karb_nr")}},
         "lv_1"},
        {kCurArtikel,
         "AUFT_NR C (20),AUFT_TEXT C (100),DATUM D,AART_NR C (10),ARTI_NR C (10),ARTI_TEXT C (100),MENGE N (10,2),"
         "KOST_NR C (20),OBJE_NR C (20)",
         {{QStringLiteral("arti_1"), QStringLiteral("auft_nr+DTOS(datum)+arti_nr")}},
         "arti_1"},
        {kCurDatum, "PERS_NR C (10),DATUM D,BISZEIT C (5)",
         {{QStringLiteral("curDatum_1"), QStringLiteral("pers_nr+DTOS(datum)")}},
         "curDatum_1"},
    };
    return l;
}

// A line's values, named as the data layer takes them without a hash.
Status zeileAnfuegen(Cursor &c, const Textzeile &z, bool fuma)
{
    if (!fuma)
        return c.append({{QStringLiteral("datum"), z.datum},           {QStringLiteral("sa_text"), z.saText},
                         {QStringLiteral("vonuhr"), z.vonuhr},         {QStringLiteral("bisuhr"), z.bisuhr},
                         {QStringLiteral("dauer"), z.dauer},           {QStringLiteral("auft_nr"), z.auftNr},
                         {QStringLiteral("auft_text"), z.auftText},    {QStringLiteral("aartfuma_nr"), z.aartfumaNr},
                         {QStringLiteral("aartfuma_bez"), z.aartfumaBez}, {QStringLiteral("obje_nr"), z.objeNr},
                         {QStringLiteral("obje_bez"), z.objeBez},      {QStringLiteral("kost_nr"), z.kostNr},
                         {QStringLiteral("kost_bez"), z.kostBez},      {QStringLiteral("pers_nr"), z.persNr},
                         {QStringLiteral("sa"), z.sa}});
    // As above with `aart_nr` and `aart_bez` added, which only the vehicle cursor has.
    // `aartfuma_nr` holds the vehicle here, so the activity needs columns of its own.
    return c.append({{QStringLiteral("datum"), z.datum},           {QStringLiteral("sa_text"), z.saText},
                     {QStringLiteral("vonuhr"), z.vonuhr},         {QStringLiteral("bisuhr"), z.bisuhr},
                     {QStringLiteral("dauer"), z.dauer},           {QStringLiteral("auft_nr"), z.auftNr},
                     {QStringLiteral("auft_text"), z.auftText},    {QStringLiteral("aartfuma_nr"), z.aartfumaNr},
                     {QStringLiteral("aartfuma_bez"), z.aartfumaBez}, {QStringLiteral("obje_nr"), z.objeNr},
                     {QStringLiteral("obje_bez"), z.objeBez},      {QStringLiteral("kost_nr"), z.kostNr},
                     {QStringLiteral("kost_bez"), z.kostBez},      {QStringLiteral("pers_nr"), z.persNr},
                     {QStringLiteral("aart_nr"), z.aartNr},        {QStringLiteral("aart_bez"), z.aartBez},
                     {QStringLiteral("sa"), z.sa}});
}

} // namespace

Status textstapelcursorAnlegen(Session &sitzung)
{
    return cursorformenAnlegen(sitzung, layouts());
}

Status textstapelInCursor(Session &sitzung, const Textstapel &s, bool leeren)
{
    // One missing cursor is enough to have the whole set made.
    for (const Layout &l : layouts())
        if (!sitzung.cursor(QString(l.alias)))
            if (Status st = textstapelcursorAnlegen(sitzung); !st)
                return st;
    // The cursors are filled inside one transaction, which is handed to
    // `gepufferteCursorSchreiben` together with the result so far.
    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();
    QList<Cursor *> cursor;
    // Carries the first error through all the steps: once it is set, the later ones do nothing,
    // yet the list of cursors is still completed for the final write.
    Status st;
    for (const Layout &l : layouts()) {
        auto c = sitzung.cursorOrError(QString(l.alias));
        if (!c)
            return c.error();
        // the reading's own day ends only: curDatum is made anew each time
        if (st && (leeren || l.alias == kCurDatum))
            st = zeilenEntfernen(sitzung, **c);
        // Buffered by table, so the rows appended below are gathered and written together at the
        // end.
        if (st)
            st = (*c)->setBuffering(vz::db::Buffering::Table);
        cursor.append(*c);
    }
    const auto anfuegen = [&st](Cursor *c, Cursor::FieldValues r) {
        if (st)
            st = c->append(r);
    };
    for (const Textperson &p : s.personen)
        anfuegen(cursor[0], {{QStringLiteral("pers_nr"), p.persNr}, {QStringLiteral("name"), p.name},
                             {QStringLiteral("datum"), p.datum},    {QStringLiteral("uk"), p.uk},
                             {QStringLiteral("vonuhr"), p.vonuhr},  {QStringLiteral("bisuhr"), p.bisuhr},
                             {QStringLiteral("soll"), p.soll},      {QStringLiteral("ist"), p.ist},
                             {QStringLiteral("fehl"), p.fehl},      {QStringLiteral("saldo"), p.saldo}});
    for (const Textzeile &z : s.stapel)
        if (st)
            st = zeileAnfuegen(*cursor[1], z, false);
    for (const Textzeile &z : s.fuma)
        if (st)
            st = zeileAnfuegen(*cursor[2], z, true);
    for (const Textleistung &l : s.leistungen)
        anfuegen(cursor[3], {{QStringLiteral("auft_nr"), l.auftNr},   {QStringLiteral("auft_text"), l.auftText},
                             {QStringLiteral("datum"), l.datum},      {QStringLiteral("aart_nr"), l.aartNr},
                             {QStringLiteral("karb_nr"), l.karbNr},   {QStringLiteral("karb_text"), l.karbText}});
    for (const Textartikel &a : s.artikel)
        anfuegen(cursor[4], {{QStringLiteral("auft_nr"), a.auftNr},   {QStringLiteral("auft_text"), a.auftText},
                             {QStringLiteral("datum"), a.datum},      {QStringLiteral("aart_nr"), a.aartNr},
                             {QStringLiteral("arti_nr"), a.artiNr},   {QStringLiteral("arti_text"), a.artiText},
                             {QStringLiteral("menge"), a.menge},      {QStringLiteral("kost_nr"), a.kostNr},
                             {QStringLiteral("obje_nr"), a.objeNr}});
    for (auto it = s.tagesende.cbegin(); it != s.tagesende.cend(); ++it) {
        // Split at the last "|", because the day behind it is a plain number while the person
        // number in front is free text.
        const qsizetype trenner = it.key().lastIndexOf(u'|');
        anfuegen(cursor[5], {{QStringLiteral("pers_nr"), it.key().left(trenner)},
                             {QStringLiteral("datum"), QDate::fromJulianDay(it.key().mid(trenner + 1).toLongLong())},
                             {QStringLiteral("biszeit"), it.value()}});
    }
    st = gepufferteCursorSchreiben(ebene, cursor, st);
    // Appending leaves the cursors on their last rows, so each is set back to its first one, but
    // only after a successful write.
    for (Cursor *c : std::as_const(cursor))
        if (st)
            st = c->first();
    return st;
}

Result<Textstapel> terminaldateiLesen(Session &sitzung, const QString &datordner, const QString &datei,
                                      const Terminalquellen &quellen, const Terminaleinstellungen &e, bool leeren)
{
    // the name is a bare file name of the folder: it may have been typed
    if (const QString grund = dateinameFehler(datei); !grund.isEmpty())
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Fehler beim Öffnen des Buchungsstapels: %1").arg(grund));
    // The name has to have passed `dateinameFehler` by now, since folder and name are simply
    // joined.
    QFile f(datordner + datei.trimmed());
    QByteArray inhalt;
    // The comma expression reads the file first and then asks for the error, so a read that breaks
    // off half way is refused like a file that cannot be opened.
    if (datei.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly) || (inhalt = f.readAll(), f.error() != QFile::NoError))
        return vz::db::makeError(vz::db::errc::DataType, QStringLiteral("Fehler beim Öffnen des Buchungsstapels"));
    f.close();
    const QList<Terminalzeile> zeilen = terminalzeilenLesen(inhalt, terminalformat(e));
    // Has to come before `terminalstapelLesen`, which asks for the keys one at a time. Without
    // this source the batch is the same, only with more queries.
    if (quellen.vorlesen)
        quellen.vorlesen(zeilen);
    Textstapel s = terminalstapelLesen(zeilen, quellen, e);
    if (Status st = textstapelInCursor(sitzung, s, leeren); !st)
        return st.error();
    // Logged only after the cursors were filled, so a batch that failed leaves no such line.
    if (s.andere > 0)
        glLogbuch(QStringLiteral("Buchungsstapel %1: %2 %3 einer anderen Satzart übergangen.")
                      .arg(datei.trimmed())
                      .arg(s.andere)
                      .arg(s.andere == 1 ? QStringLiteral("Satz") : QStringLiteral("Sätze")));
    return s;
}

Result<QString> restzeilenSchreiben(const QString &datordner, const QString &datei, const QList<Terminalzeile> &fehler)
{
    // Without unread lines no file is made, and the empty name tells the caller so.
    if (fehler.isEmpty())
        return QString();
    if (const QString grund = dateinameFehler(datei); !grund.isEmpty())
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Die nicht gelesenen Zeilen werden nicht geschrieben: %1.").arg(grund));
    QString basis = datei.trimmed();
    // The ending comes off in any case of letters, so that the addition stands before it:
    // "A_B.TXT" becomes "A_B_rest", eight digits and ".txt".
    if (basis.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        basis.chop(4);
    const QString name = eindeutigerDateiname(datordner, basis + QStringLiteral("_rest"), QStringLiteral(".txt"));
    // `QSaveFile` writes to a temporary file and gives it the final name only at `commit`, so a
    // failed write leaves no half-filled file under that name.
    QSaveFile f(datordner + name);
    QByteArray text;
    // The raw bytes go back unchanged, each line closed by CR LF, so that the file can be read
    // again like any other batch.
    for (const Terminalzeile &z : fehler)
        text += z.roh + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Die nicht gelesenen Zeilen konnten nicht in die Datei %1 geschrieben "
                                                "werden.")
                                     .arg(QDir::toNativeSeparators(datordner + name)));
    return name;
}

} // namespace vz::stap
