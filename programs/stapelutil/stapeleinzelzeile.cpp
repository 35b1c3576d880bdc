/*
 * Adds one booking entered by hand to the batch held in the working cursors.
 * `mobilEinzelzeileOeffnen` takes the batch, day and template person from the cursors,
 * `mobilEinzelzeileDauer` and `mobilDauerUebernehmen` turn clock times into hours, and
 * `mobilEinzelzeilePruefen` checks the line before `mobilEinzelzeileSpeichern` appends it. The
 * start record read at opening is handed in again at saving, so batch number and person are those
 * of the opening. Saving numbers the new rows above the existing ones and ties staff and vehicle
 * rows to the booking line by its `id`.
 */
#include "programs/stapelutil/stapeleinzelzeile.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/stapelutil/stapelkorrektur.h"

#include <QTime>

#include <cmath>
#include <limits>

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

// All other installations get the default-constructed rules, so a changed default in
// `Einzelzeilenregeln` takes effect here as well.
Einzelzeilenregeln mobilEinzelzeilenregeln(vz::Installation installation)
{
    Einzelzeilenregeln r;
    if (installation == vz::Installation::ZuschlagStundenmaske) { // 146
        r.stundenMinuten = true;
        r.objektPflicht = false;
        r.objektSichtbar = false;
        r.uhrzeitenSichtbar = true;
        r.uhrzeitenOffen = true;
        r.dauerBerechnet = true;
    }
    return r;
}

Result<Mobileinzelstart> mobilEinzelzeileOeffnen(Session &sitzung)
{
    Mobileinzelstart s;
    auto zeilen = sitzung.cursorOrError(QString(kCurStapel));
    if (!zeilen)
        return zeilen.error();
    auto personen = sitzung.cursorOrError(QString(kCurPers));
    if (!personen)
        return personen.error();
    // `jedeZeile` visits all rows and cannot be stopped from the callback, so a flag limits the
    // copying to the first one. With no rows the batch stays 0 and the date invalid.
    bool erste = true;
    if (Status st = jedeZeile(**zeilen, [&](const Cursor &c) {
            if (!erste)
                return;
            erste = false;
            s.stapel = qint64(c.number("stapel"));
            s.dispdat = c.date("dispdat");
            s.unit_nr = c.trimmedText("unit_nr");
        });
        !st)
        return st.error();
    bool vorlage = true;
    if (Status st = jedeZeile(**personen, [&](const Cursor &c) {
            if (!vorlage)
                return;
            vorlage = false;
            // The whole row is kept because saving later picks the person and day figures from it
            // by field name.
            s.vorlage = c.row();
        });
        !st)
        return st.error();
    return s;
}

std::optional<Mobildauer> mobilEinzelzeileDauer(const Dauerquellen &quellen, const QString &persNr, const QDate &datum,
                                                const QString &von, const QString &bis)
{
    if (uhrzeitLeer(von) || uhrzeitLeer(bis))
        return std::nullopt;
    Zeitenrechnung r;
    r.pers_nr = persNr.trimmed();
    r.von = von;
    r.bis = bis;
    r.datum = datum;
    r.pausenregel = Pausenregel::Tagesmodell;
    const Zeitenergebnis e = zeitenrechnen(r, quellen);
    Mobildauer d;
    // Going through whole minutes keeps the three figures in step: 7.333333 h times 60 is
    // 439.99998 and rounds to 440 minutes, from which both hour figures are then derived.
    d.minuten = int(std::lround(e.stunden * 60.0));
    d.dezimal = mtMinutenInStunden(d.minuten);
    d.stdmin = mtStdMinDezFormat(d.minuten);
    return d;
}

void mobilDauerUebernehmen(Mobileinzelzeile &zeile, const Mobildauer &dauer, bool stundenMinuten)
{
    // The line's own figures are replaced on each call, the slots' only while they are 0. After a
    // first duration of 8 h and a second of 7.5 h the line holds 7.5, but a numbered slot filled
    // the first time still holds 8.
    zeile.dispanzstd = dauer.dezimal;
    zeile.dispanzstdanz = dauer.stdmin;
    for (Mobileinzelzeile::Fahrzeug &f : zeile.fahrzeuge) {
        if (f.fuma_nr.trimmed().isEmpty())
            f.stunden = 0;
        else if (f.stunden == 0)
            f.stunden = stundenMinuten ? dauer.stdmin : dauer.dezimal;
    }
}

Einzelpruefung mobilEinzelzeilePruefen(const Einzelzeilenregeln &regeln, const Mobileinzelzeile &zeile)
{
    // The scanner check runs on a copy of the rules with AOK and h.mm entry switched off, so it
    // judges just the decimal duration. The largest double as maximum means that no duration can
    // exceed it.
    Einzelzeilenregeln ohne = regeln;
    ohne.aok = false;
    ohne.stundenMinuten = false;
    Einzelzeile z;
    z.auft_nr = zeile.auft_nr;
    z.aart_nr = zeile.aart_nr;
    z.obje_nr = zeile.obje_nr;
    z.dispdat = zeile.dispdat;
    z.dispanzstd = zeile.dispanzstd;
    Einzelpruefung p = einzelzeilePruefen(ohne, z, std::numeric_limits<double>::max());
    // The h.mm figure is tested apart from the scanner check, and its message is added to the
    // finished result without changing the rest of it.
    if (regeln.stundenMinuten && !stundenMinutenGueltig(zeile.dispanzstdanz))
        p.fehler << kEinzelUngueltigeUhrzeit.toString();
    return p;
}

namespace {

// The next free `id` of a working cursor.
Result<int> naechsteId(Cursor &c)
{
    // Rows hidden by a filter count too, since `jedeZeile` lifts it. An empty cursor gives 1; a
    // highest id of 103 gives 104.
    int hoechste = 0;
    if (Status st = jedeZeile(c, [&](const Cursor &z) { hoechste = std::max(hoechste, int(z.number("id"))); }); !st)
        return st.error();
    return hoechste + 1;
}

} // namespace

// All three cursors are fetched and all ids determined before the first append, so a missing
// cursor ends the saving with nothing changed.
Status mobilEinzelzeileSpeichern(Session &sitzung, const Einzelzeilenregeln &regeln, const Mobileinzelstart &start,
                                 const Mobileinzelzeile &z, const QDateTime &jetzt, const QString &userNr)
{
    auto zeilen = sitzung.cursorOrError(QString(kCurStapel));
    if (!zeilen)
        return zeilen.error();
    auto personen = sitzung.cursorOrError(QString(kCurPers));
    if (!personen)
        return personen.error();
    auto fahrzeuge = sitzung.cursorOrError(QString(kCurFuma));
    if (!fahrzeuge)
        return fahrzeuge.error();

    const QTime beginn = QTime::fromString(z.dispvonuhr.trimmed(), QStringLiteral("HH:mm"));
    // The start time counts only if it is filled, parses as HH:mm and the date is valid; if one of
    // these fails, the whole stamp is `jetzt`. Line, staff and vehicle rows share this one value.
    const QDateTime ts = !uhrzeitLeer(z.dispvonuhr) && beginn.isValid() && z.dispdat.isValid()
                             ? QDateTime(z.dispdat, beginn)
                             : jetzt;
    const QVariant datum = z.dispdat.isValid() ? QVariant(z.dispdat) : QVariant(QMetaType(QMetaType::QDate));
    // Both hour figures of the line and the staff row come from these minutes, so 1.333333 h is
    // stored as 80 minutes throughout.
    const int minuten = int(std::lround(z.dispanzstd * 60.0));

    auto id = naechsteId(**zeilen);
    if (!id)
        return id.error();
    auto persId = naechsteId(**personen);
    if (!persId)
        return persId.error();
    auto fumaId = naechsteId(**fahrzeuge);
    if (!fumaId)
        return fumaId.error();

    const QString person = start.vorlage.value(QStringLiteral("pers_nr")).toString().trimmed();
    RowValues zeile{{QStringLiteral("id"), *id},
                    {QStringLiteral("unit_nr"), start.unit_nr},
                    {QStringLiteral("pers_nr"), person},
                    {QStringLiteral("disp_ts"), ts},
                    {QStringLiteral("dispdat"), datum},
                    {QStringLiteral("text"), z.auft_text},
                    {QStringLiteral("dispvonuhr"), z.dispvonuhr},
                    {QStringLiteral("dispbisuhr"), z.dispbisuhr},
                    {QStringLiteral("dispanzstd"), mtMinutenInStunden(minuten)},
                    {QStringLiteral("dispanzstdanz"), mtStdMinDezFormat(minuten)},
                    {QStringLiteral("dispanzmin"), minuten},
                    {QStringLiteral("pause"), 0},
                    {QStringLiteral("auft_nr"), z.auft_nr.trimmed()},
                    {QStringLiteral("auft_text"), z.auft_text},
                    {QStringLiteral("aart_nr"), z.aart_nr.trimmed()},
                    {QStringLiteral("aart_bez"), z.aart_bez},
                    {QStringLiteral("obje_nr"), z.obje_nr.trimmed()},
                    {QStringLiteral("obje_bez"), z.obje_bez},
                    {QStringLiteral("orts_nr"), 0},
                    {QStringLiteral("orts_bez"), QString()},
                    {QStringLiteral("stra_nr"), QString()},
                    {QStringLiteral("stra_bez"), QString()},
                    {QStringLiteral("kost_nr"), QString()},
                    {QStringLiteral("kost_bez"), QString()},
                    {QStringLiteral("status"), QString()},
                    {QStringLiteral("hinweis"), QStringLiteral("Nacherfasst ") + userNr.trimmed()},
                    {QStringLiteral("stapel"), start.stapel},
                    {QStringLiteral("plan_nr"), 0},
                    {QStringLiteral("plan_stat"), 0}};
    // the three kinds of line go in together: a refused row takes the rows
    // appended before it out again
    QList<std::pair<Cursor *, qint64>> angehaengt;
    // Appends a row and remembers its cursor and record number. If a later append is refused, the
    // remembered rows are removed in reverse order, so details go before the line they point to.
    // The refusal is returned, unless a removal fails, in which case that status is returned
    // instead.
    const auto anhaengen = [&](Cursor &c, const RowValues &werte) -> Status {
        Status st = c.append(werte);
        if (st) {
            angehaengt.append({&c, c.recno()});
            return st;
        }
        for (auto it = angehaengt.crbegin(); it != angehaengt.crend(); ++it)
            if (Status weg = it->first->removeRecords({it->second}); !weg)
                return weg;
        return st;
    };
    if (Status st = anhaengen(**zeilen, zeile); !st)
        return st;

    RowValues pers{{QStringLiteral("id"), *persId},
                   {QStringLiteral("id_disp"), *id},
                   {QStringLiteral("auft_nr"), z.auft_nr.trimmed()},
                   {QStringLiteral("datum"), datum},
                   {QStringLiteral("vonuhr"), z.dispvonuhr},
                   {QStringLiteral("bisuhr"), z.dispbisuhr},
                   {QStringLiteral("anzstd"), mtMinutenInStunden(minuten)},
                   {QStringLiteral("anzstdanz"), mtStdMinDezFormat(minuten)},
                   {QStringLiteral("anzmin"), minuten},
                   {QStringLiteral("stapel"), start.stapel},
                   {QStringLiteral("zuschlag"), false},
                   {QStringLiteral("disp_ts"), ts}};
    // Only fields present in the template are copied. With an empty template the staff row is
    // still appended, just without a person and day figures.
    for (const char *feld : {"pers_nr", "name", "uk", "soll", "sollanz", "ist", "istanz", "fehl", "saldo", "pause",
                             "pauseanz"}) {
        const QString f = QString::fromLatin1(feld);
        if (start.vorlage.contains(f))
            pers.insert(f, start.vorlage.value(f));
    }
    if (Status st = anhaengen(**personen, pers); !st)
        return st;

    int naechste = *fumaId;
    for (const Mobileinzelzeile::Fahrzeug &f : z.fahrzeuge) {
        if (f.fuma_nr.trimmed().isEmpty())
            continue;
        // A slot's minutes come from its own hours and may differ from the line's: 1.30 is 90
        // minutes as h.mm but 78 as decimal hours. Slots without a number were skipped above and
        // use up no `id`.
        const int slotMinuten = stundenInMinuten(f.stunden, regeln.stundenMinuten);
        RowValues fuma{{QStringLiteral("id"), naechste++},
                       {QStringLiteral("id_disp"), *id},
                       {QStringLiteral("auft_nr"), z.auft_nr.trimmed()},
                       {QStringLiteral("satzart"), f.satzart.trimmed()},
                       {QStringLiteral("fuma_nr"), f.fuma_nr.trimmed()},
                       {QStringLiteral("fuma_bez"), f.fuma_bez},
                       {QStringLiteral("vonuhr"), z.dispvonuhr},
                       {QStringLiteral("bisuhr"), z.dispbisuhr},
                       {QStringLiteral("anzstd"), mtMinutenInStunden(slotMinuten)},
                       {QStringLiteral("anzstdanz"), mtStdMinDezFormat(slotMinuten)},
                       {QStringLiteral("anzmin"), slotMinuten},
                       {QStringLiteral("pause"), 0},
                       {QStringLiteral("km"), 0},
                       {QStringLiteral("pauschal"), 0},
                       {QStringLiteral("stapel"), start.stapel},
                       {QStringLiteral("disp_ts"), ts}};
        if (Status st = anhaengen(**fahrzeuge, fuma); !st)
            return st;
    }
    return {};
}

} // namespace vz::stap
