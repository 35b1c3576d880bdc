/*
 * Checks the lines of a scanner batch before they are booked and completes single cells as the
 * user edits them. The cell functions change a row handed in by the caller and leave storing it to
 * the caller, while the batch check walks the cursor and writes its changes itself. Both report a
 * fault in the same way: a marker text in the field's description and "F" in `status`. The batch
 * check looks for those markers again, so a failed lookup keeps blocking the batch until the cell
 * is put right. Hours are compared in whole minutes throughout, whether they were typed as
 * decimals or as h.mm.
 */
#include "programs/stapelutil/scanpruefung.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/buchutil/stapelbuchung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelpruefung.h"

#include <QMap>

#include <cmath>
#include <optional>

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

using Satz = std::optional<RowValues>;

QString txt(const RowValues &v, const char *feld)
{
    return v.value(QString::fromLatin1(feld)).toString().trimmed();
}

void setzen(RowValues &v, const char *feld, const QVariant &wert)
{
    v.insert(QString::fromLatin1(feld), wert);
}

// Builds the numbered column names of the four vehicle slots: "fmstd" and 2 give "fmstd2".
QString slotFeld(const char *name, int n)
{
    return QString::fromLatin1(name) + QString::number(n);
}

// Answers three ways: an error when the query failed, an empty `Satz` when nothing matched, else
// the first row. Callers have to test the result first and the optional second.
Result<Satz> ersteZeile(Session &s, const QString &sql, const QVariantList &werte)
{
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return Satz{};
    RowValues v;
    // Column names are lower-cased because `txt` and the other readers ask for them in lower case.
    for (int i = 0; i < r->fields.size(); ++i)
        v.insert(r->fields[i].name.toLower(), r->rows.first().value(i));
    return Satz{v};
}

bool istTourauftrag(const RowValues &z)
{
    // Goes by the "T-" that the tour lookup puts in front of the order number, not by `tour_nr`.
    return txt(z, "auft_nr").startsWith(u"T-");
}

bool kostetAufFahrzeug(const RowValues &aart)
{
    const QString f = txt(aart, "fumabuch").toUpper();
    return f == u"A" || f == u"F" || f == u"M";
}

} // namespace

// ---- hours of a span

Zeitenergebnis zeitenrechnen(const Zeitenrechnung &r, const Dauerquellen &quellen)
{
    Zeitenergebnis e;
    // Qt counts Monday as 1 and Sunday as 7. An invalid date becomes 0, which the weekend test
    // further down does not match.
    const int wochentag = r.datum.isValid() ? r.datum.dayOfWeek() : 0;
    std::optional<Pausenregeln> regeln;
    switch (r.pausenregel) {
    case Pausenregel::Pausenmodelle:
        e.pause1 = r.pause1;
        e.pause2 = r.pause2;
        if (wochentag < 5)
            regeln = Pausenregeln{r.pause1, r.pause2};
        break;
    case Pausenregel::Tagesmodell:
    case Pausenregel::TagesmodellWerktags:
        // Without this source `regeln` stays empty and no pause is deducted.
        if (quellen.tagesmodellpausen)
            regeln = quellen.tagesmodellpausen(r.pers_nr, r.datum, r.von);
        if (regeln) {
            e.pause1 = regeln->first;
            e.pause2 = regeln->second;
        }
        // An unknown person takes back the pauses just looked up, but the hours are still worked
        // out, then without a pause.
        if (r.pausenregel == Pausenregel::TagesmodellWerktags && r.personBekannt && !r.personBekannt(r.pers_nr)) {
            e.meldung = r.pers_nr.trimmed() + QStringLiteral(" kann nicht gelesen werden!");
            regeln.reset();
            e.pause1.clear();
            e.pause2.clear();
        }
        // On Saturday and Sunday this rule drops the pauses, both from the sum and from the fields
        // shown.
        if (r.pausenregel == Pausenregel::TagesmodellWerktags && wochentag >= 6) {
            regeln.reset();
            e.pause1.clear();
            e.pause2.clear();
        }
        break;
    }
    // With one of the two times missing the hours stay unset, but the pauses and the message found
    // so far are still returned.
    if (uhrzeitLeer(r.von) || uhrzeitLeer(r.bis))
        return e;
    const int minuten = mtDauerInMinuten(r.von, r.bis);
    // The pause source is asked only when at least one of the two rules has text. From 07:00 to
    // 16:00 is 540 minutes; a pause of 30 leaves 510 to be converted to hours.
    if (regeln && quellen.pause && !(regeln->first.trimmed().isEmpty() && regeln->second.trimmed().isEmpty()))
        e.pauseMinuten = quellen.pause(*regeln, r.von, r.bis);
    e.stunden = mtMinutenInStunden(minuten - e.pauseMinuten);
    return e;
}

void zeitenUebernehmen(RowValues &zeile, double stunden)
{
    // A result of 0, as after a missing time, leaves hours typed by hand in place.
    if (stunden == 0)
        return;
    setzen(zeile, "dispanzstd", stunden);
    // Only slots with a vehicle number take over the line's hours; empty slots keep what they
    // have.
    for (int n = 1; n <= 4; ++n)
        if (!zeile.value(slotFeld("fm", n)).toString().trimmed().isEmpty())
            zeile.insert(slotFeld("fmstd", n), stunden);
}

// ---- checks

bool perstesten(const QStringList &personen)
{
    QSet<QString> gesehen;
    for (const QString &p : personen) {
        // Only the first ten characters are compared, trimmed and upper-cased, so "a1" and " A1"
        // are the same person. Empty entries are passed over, as several unused lookups are no
        // duplicates.
        const QString nr = p.left(10).trimmed().toUpper();
        if (nr.isEmpty())
            continue;
        if (gesehen.contains(nr))
            return false;
        gesehen.insert(nr);
    }
    return true;
}

QString personDoppeltMeldung()
{
    return QStringLiteral("Bei den Mitarbeitern ist mindestens eine Person doppelt eingetragen!");
}

bool stundenMinutenGueltig(double stunden)
{
    // Looks at the two digits after the point: 7.45 gives 745 and 45, which is valid; 7.60 gives
    // 760 and 60, which is not. Rounding comes before the remainder because the product may lie
    // just below the whole number.
    const qint64 hundertstel = qRound64(std::fabs(stunden) * 100.0);
    return hundertstel % 100 <= 59;
}

int stundenInMinuten(double stunden, bool stundenMinuten)
{
    if (stundenMinuten)
        return mtStdMinInMin(stunden);
    // Decimal hours: 7.75 becomes 465 minutes.
    return int(std::lround(stunden * 60.0));
}

// Tests the vehicle hours of one line and also changes the row: it sets "F" on a fault and clears
// the kind of unused slots. It never takes an "F" away, so the caller has to reset `status`
// beforehand, as `stapeltesten` does.
bool fumatesten(RowValues &zeile, double maxStunden, bool stundenMinuten)
{
    bool ok = true;
    const double linie = zeile.value(QStringLiteral("dispanzstd")).toDouble();
    const int linieMin = stundenInMinuten(linie, stundenMinuten);
    // The maximum is always in decimal hours, even when the line's hours are typed as h.mm.
    const int maxMin = int(std::lround(maxStunden * 60.0));
    for (int n = 1; n <= 4; ++n) {
        if (zeile.value(slotFeld("fm", n)).toString().trimmed().isEmpty())
            continue;
        const double h = zeile.value(slotFeld("fmstd", n)).toDouble();
        const int min = stundenInMinuten(h, stundenMinuten);
        // A vehicle may not run longer than the line itself: with 8.0 decimal hours on the line
        // (480 minutes), 8.5 on a vehicle (510) fails. A vehicle without hours fails too.
        if (h == 0 || min > maxMin || (stundenMinuten && !stundenMinutenGueltig(h)) || min > linieMin)
            ok = false;
    }
    // A second pass over the slots, made whether or not the hours passed, so that no kind stays
    // behind without a vehicle number.
    for (int n = 1; n <= 4; ++n)
        if (zeile.value(slotFeld("fm", n)).toString().trimmed().isEmpty())
            zeile.insert(slotFeld("fmart", n), QString());
    if (!ok)
        setzen(zeile, "status", QStringLiteral("F"));
    return ok;
}

QString stapelFehlerhaftMeldung()
{
    return QStringLiteral("Der Buchungstapel enthält noch fehlernhafte Datensätze.\n"
                          "Überprüfen Sie alle Zeilen mit dem Status F (ehler) und\n"
                          "die markierten Felder!\n\n"
                          "Das Verbuchen dieses Stapels ist daher nicht möglich!");
}

// Runs over all lines first and then judges what needs the whole batch: the hours per day and the
// months. Line faults are stored in the cursor, while faults of the whole batch only appear in the
// result. A database error ends the run; lines written before it keep their new status.
Result<Scanpruefung> stapeltesten(Session &sitzung, const Scanregeln &regeln, const Scanpruefangaben &angaben)
{
    Scanpruefung p;
    // Ends the check before the cursor is touched, so neither filter nor position has to be
    // restored.
    if (!perstesten(angaben.personen)) {
        p.personenDoppelt = true;
        p.fehler = personDoppeltMeldung();
        return p;
    }
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    const qint64 position = c.recno();
    const vz::db::Condition filter = c.filter();
    // Lines hidden by the form's filter are part of the batch and have to be checked as well.
    if (Status st = c.setFilter({}); !st)
        return st.error();

    const int maxMin = int(std::lround(angaben.maxStunden * 60.0));
    bool ok = true;
    QMap<QDate, int> tagesminuten; // per date over all lines, whatever their order
    std::optional<std::pair<int, int>> stapelmonat;
    QDate abweichend;
    Status st = c.first();
    // An error is put into `st` and left by `break`, which skips the loop's `c.skip()`; otherwise
    // the next move would overwrite it.
    for (; st && !c.eof(); st = c.skip()) {
        RowValues z = c.row();
        // Kept as read, to find out below which fields the checks have changed.
        const RowValues vorher = z;
        bool zeileOk = true;
        // Tour lines skip the field, hour and period checks and do not count towards the day sums;
        // only the surcharge check further down applies to them.
        if (!istTourauftrag(z)) {
            // Starts each line without a status, so an "F" from an earlier check disappears once
            // the fault is gone.
            setzen(z, "status", QString());
            for (const char *feld : {"auft_text", "aart_bez", "kost_bez", "obje_bez", "fmbez1", "fmbez2", "fmbez3", "fmbez4"})
                if (istMarker(z.value(QString::fromLatin1(feld)).toString()))
                    zeileOk = false;
            // A description that already carries a marker is not looked up again: the line has
            // failed anyway, and the more exact text would be overwritten.
            if (regeln.objektPflicht && !istMarker(txt(z, "obje_bez"))) {
                auto o = ersteZeile(sitzung, QStringLiteral("SELECT \"obje_nr\" FROM {obje} WHERE \"obje_nr\" = ?"),
                                    {txt(z, "obje_nr")});
                if (!o) {
                    st = o.error();
                    break;
                }
                if (!*o) {
                    setzen(z, "obje_bez", kScanObjektPflicht.toString());
                    zeileOk = false;
                }
            }
            if (regeln.kostPflicht && !istMarker(txt(z, "kost_bez"))) {
                auto k = ersteZeile(sitzung, QStringLiteral("SELECT \"kost_nr\" FROM {kost} WHERE \"kost_nr\" = ?"),
                                    {txt(z, "kost_nr")});
                if (!k) {
                    st = k.error();
                    break;
                }
                if (!*k) {
                    setzen(z, "kost_bez", kScanKstPflicht.toString());
                    zeileOk = false;
                }
            }
            const double h = z.value(QStringLiteral("dispanzstd")).toDouble();
            const int minuten = stundenInMinuten(h, angaben.stundenMinuten);
            if (angaben.stundenMinuten && !stundenMinutenGueltig(h))
                zeileOk = false;
            if (h == 0 || minuten > maxMin)
                zeileOk = false;
            // Called even when the line has already failed, because it also tidies the vehicle
            // kinds in `z`.
            if (!fumatesten(z, angaben.maxStunden, angaben.stundenMinuten))
                zeileOk = false;
            const QDate datum = z.value(QStringLiteral("dispdat")).toDate();
            auto periode = vz::buch::buch_PruefPeriode(sitzung, datum);
            if (!periode) {
                st = periode.error();
                break;
            }
            // The date must be valid and its period open for booking, whatever else is right with
            // the line.
            if (!periode->ok || !datum.isValid())
                zeileOk = false;
            if (datum.isValid()) {
                // Faulty lines count too, so the day sum shows what was entered and not just what
                // passed.
                tagesminuten[datum] += minuten;
                const std::pair<int, int> monat{datum.year(), datum.month()};
                // The first line with a valid date sets the month of the batch. Of the dates in
                // other months the last one met is kept for the question.
                if (!stapelmonat)
                    stapelmonat = monat;
                else if (monat != *stapelmonat)
                    abweichend = datum;
            }
        }
        if (angaben.zuschlagPruefung) {
            auto zk = angaben.zuschlagPruefung(z);
            if (!zk) {
                st = zk.error();
                break;
            }
            if (!*zk)
                zeileOk = false;
        }
        if (!zeileOk) {
            setzen(z, "status", QStringLiteral("F"));
            // The record numbers let the form find the faulty lines again.
            p.fehlerhaft.append(c.recno());
            ok = false;
        }
        // Only fields that differ are written. A line whose "F" was cleared and set again compares
        // equal and causes no write.
        RowValues geaendert;
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            if (vorher.value(it.key()) != it.value())
                geaendert.insert(it.key(), it.value());
        if (!geaendert.isEmpty())
            if (st = c.replace(geaendert); !st)
                break;
    }
    // The filter goes back after an error too, and the first error is the one reported. The
    // position follows only on success; without a remembered record the cursor goes to the first
    // line.
    if (Status b = c.setFilter(filter); !b && st)
        st = b;
    if (st)
        st = position > 0 ? c.go(position) : c.first();
    if (!st)
        return st.error();

    // Lines that are fine by themselves can exceed the maximum together: 300 and 330 minutes on
    // one date make 630, over a maximum of 10 hours (600). The map is sorted by date, so the days
    // are listed in order.
    for (auto it = tagesminuten.cbegin(); it != tagesminuten.cend(); ++it)
        if (it.value() != 0 && it.value() > maxMin) {
            // The hours shown are rounded to whole ones, so 630 minutes appear as "(11 Std.)" and
            // 620 as "(10 Std.)".
            p.zuvieleTage.append(it.key().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (")
                                 + QString::number(std::lround(it.value() / 60.0)) + QStringLiteral(" Std.)"));
            ok = false;
        }
    const QString liste = p.zuvieleTage.isEmpty() ? QString() : p.zuvieleTage.join(u'\n') + u'\n';

    QString notiz;
    bool schonGebucht = false;
    // Asks for time already booked on the day, for the first person only. This gives a notice and
    // does not make the check fail.
    if (regeln.tageszettel && angaben.gebuchteMinuten && !angaben.personen.isEmpty()) {
        auto m = angaben.gebuchteMinuten(angaben.personen.first().left(10).trimmed(), angaben.tag);
        if (!m)
            return m.error();
        const double stunden = std::round(mtMinutenInStunden(*m) * 100.0) / 100.0;
        if (stunden != 0) {
            notiz = QStringLiteral("Am ") + angaben.tag.toString(QStringLiteral("dd.MM.yyyy"))
                    + QStringLiteral(" wurden bereits Zeiten gebucht:\n\n") + mtZahlbild(stunden, u"###.##")
                    + QStringLiteral(" Stunden");
            schonGebucht = true;
        }
    }
    // Opticon shows the days as a message of their own; the document reader joins them to the
    // notice on booked time, with a dashed line between when both are there.
    if (regeln.variante == Scanvariante::Opticon) {
        if (angaben.meldung && !liste.isEmpty())
            p.meldungen.append(QStringLiteral("An folgenden Tagen wurden zuviele Stunden gebucht:\n\n") + liste);
    } else if (angaben.meldung && !liste.isEmpty()) {
        if (!notiz.isEmpty())
            notiz += u'\n' + QString(42, u'-') + u'\n';
        notiz += QStringLiteral("An folgenden Tagen wurden zuviele Stunden festgestellt:\n\n") + liste;
    }
    // Time already booked is reported even when messages are switched off. The day list then stays
    // out of the text but is still in `zuvieleTage`.
    if (!notiz.isEmpty() && (angaben.meldung || schonGebucht))
        p.meldungen.append(notiz);

    // Different months are no fault in themselves: only a "no" makes the check fail. Without
    // `frageJN` the result stands and the question is merely handed back in `monatsfrage`.
    if (angaben.meldung && abweichend.isValid()) {
        p.monatsfrage = QStringLiteral("Es befinden sich abweichende Monate in den Buchungen. (")
                        + abweichend.toString(QStringLiteral("dd.MM.yyyy"))
                        + QStringLiteral(")\nMöchten Sie trotzdem fortfahren?");
        if (angaben.frageJN && !angaben.frageJN(p.monatsfrage))
            ok = false;
    }
    if (!ok && angaben.meldung)
        p.meldungen.append(stapelFehlerhaftMeldung());
    p.ok = ok;
    return p;
}

Result<Auftragsanzeige> auftragsanzeige(Session &sitzung, const RowValues &zeile)
{
    Auftragsanzeige a;
    const QString text = txt(zeile, "auft_text");
    // The default text, replaced only when a tour is found for a line whose order text is a
    // marker.
    a.text = txt(zeile, "auft_nr") + u'\n' + text;
    if (!istMarker(text)) {
        a.infoAn = true;
        return a;
    }
    if (!istTourzeile(zeile)) {
        a.infoAn = false;
        return a;
    }
    // On a tour line a marker in the order text is no fault to show, so the tour's number and name
    // take its place. When the tour is not stored, the default text stays.
    auto t = ersteZeile(sitzung, QStringLiteral("SELECT \"tour_nr\", \"bez\" FROM {tourkopf} WHERE \"tour_nr\" = ?"),
                        {txt(zeile, "tour_nr")});
    if (!t)
        return t.error();
    if (*t)
        a.text = txt(**t, "tour_nr") + txt(**t, "bez");
    return a;
}

// ---- lookups

QString fahrzeugSlotFehlt(int slot)
{
    return QStringLiteral(">>>>> Fahrzeug %1 fehlt <<<<<").arg(slot);
}

QString scanFahrzeugkostenTaetigkeitMeldung()
{
    return QStringLiteral("Die Kosten dieser Tätigkeit werden immer auf das 1. Fahrzeug gebucht.\n"
                          "Weitere Fahrzeugeinträge werden nicht berücksichtigt.\n\nBitte prüfen Sie den Datensatz!");
}

namespace {

Stammschluessel auswahlSchluessel(Scanschluessel s)
{
    switch (s) {
    case Scanschluessel::Auftrag: return Stammschluessel::Auftrag;
    case Scanschluessel::Tour: return Stammschluessel::Tour;
    case Scanschluessel::Taetigkeit: return Stammschluessel::Taetigkeit;
    case Scanschluessel::Objekt: return Stammschluessel::Objekt;
    case Scanschluessel::Auftragsobjekt: return Stammschluessel::Leistungsposition;
    case Scanschluessel::Kostenstelle: return Stammschluessel::Kostenstelle;
    case Scanschluessel::Fahrzeug: return Stammschluessel::Fahrzeug;
    }
    // Reached only by a value outside the enumeration, as each listed key returns above.
    return Stammschluessel::Auftrag;
}

// The master row of a key as the direct check and the chosen key seek it.
Result<Satz> scanStamm(Session &s, Scanschluessel k, const QString &wert, const RowValues &zeile, int slot, bool gewaehlt)
{
    const QString w = wert.trimmed();
    switch (k) {
    case Scanschluessel::Auftrag:
        return ersteZeile(s, QStringLiteral("SELECT * FROM {auftkopf} WHERE \"auft_nr\" = ?"), {w});
    case Scanschluessel::Tour:
        return ersteZeile(s, QStringLiteral("SELECT * FROM {tourkopf} WHERE \"tour_nr\" = ?"), {w});
    case Scanschluessel::Taetigkeit:
        return ersteZeile(s, QStringLiteral("SELECT * FROM {aart} WHERE \"aart_nr\" = ?"), {w});
    case Scanschluessel::Objekt:
        return ersteZeile(s, QStringLiteral("SELECT * FROM {obje} WHERE \"obje_nr\" = ?"), {w});
    case Scanschluessel::Kostenstelle:
        return ersteZeile(s, QStringLiteral("SELECT * FROM {kost} WHERE \"kost_nr\" = ?"), {w});
    case Scanschluessel::Auftragsobjekt:
        if (gewaehlt) // the selection leaves the directory key: order "-" position
            return ersteZeile(s, QStringLiteral("SELECT * FROM {karb} WHERE \"key_nr\" = ?"), {w});
        // Typed by hand, a position means something only within the order of the line, so
        // `auft_nr` has to be filled before.
        return ersteZeile(s, QStringLiteral("SELECT * FROM {karb} WHERE \"auft_nr\" = ? AND \"pos\" = ?"),
                          {txt(zeile, "auft_nr"), w});
    case Scanschluessel::Fahrzeug:
        // Cut from the untrimmed value because the first character is the kind, even when it is a
        // blank: "F123" is kind "F", number "123".
        if (gewaehlt) // kind (1 character) + number
            return ersteZeile(s, QStringLiteral("SELECT * FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
                              {wert.left(1).trimmed(), wert.mid(1).trimmed()});
        // A typed number is sought only within the kind that the slot's `fmart` field already
        // holds.
        return ersteZeile(s, QStringLiteral("SELECT * FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
                          {txt(zeile, slotFeld("fmart", slot).toLatin1().constData()), w});
    }
    return Satz{};
}

} // namespace

// Looks a key up in two stages, first the typed value directly and then the selection dialog if
// that found nothing, and writes the outcome into `zeile`. A missing record is no error: it leaves
// a marker or a status in the row and `gefunden` false. Errors are the database's, and the row may
// by then be partly filled.
Result<Scannachschlag> scanNachschlagen(Session &sitzung, const Scanregeln &regeln, Scanschluessel schluessel,
                                        Nachschlagmodus modus, const QString &wert, const QString &eingangswert,
                                        RowValues &zeile, int slot, const Stammauswahl &auswahl)
{
    Scannachschlag e;
    e.eingangswert = eingangswert;
    QString key = wert.trimmed();
    // A tour may be typed with its prefix: "T-815" is sought as "815". Such a value is looked up
    // again even when it has not changed.
    if (schluessel == Scanschluessel::Tour && key.startsWith(u"T-"))
        key = key.mid(2).trimmed();
    else if (modus == Nachschlagmodus::Eingabe && !key.isEmpty() && wert == eingangswert)
        return e;
    // A tour line takes only order, tour and vehicle lookups; for the other keys it returns with
    // the row untouched and `nachgeschlagen` not set.
    const bool tour = istTourzeile(zeile);
    if (tour && (schluessel == Scanschluessel::Taetigkeit || schluessel == Scanschluessel::Objekt
                 || schluessel == Scanschluessel::Auftragsobjekt || schluessel == Scanschluessel::Kostenstelle))
        return e;
    if (schluessel == Scanschluessel::Fahrzeug && (slot < 1 || slot > 4))
        return e;
    e.nachgeschlagen = true;

    Satz satz;
    // Remembered so that the marker can say the order is closed and not that it is missing.
    bool direktGeschlossen = false;
    if (modus == Nachschlagmodus::Eingabe && !key.isEmpty() && schluessel != Scanschluessel::Auftragsobjekt) {
        auto d = scanStamm(sitzung, schluessel, key, zeile, slot, false);
        if (!d)
            return d.error();
        satz = *d;
        if (satz && schluessel == Scanschluessel::Auftrag && satz->value(QStringLiteral("status")).toInt() == 3) {
            direktGeschlossen = true; // a closed order is no hit
            satz.reset();
        }
    } else if (modus == Nachschlagmodus::Eingabe && !key.isEmpty()) {
        auto d = scanStamm(sitzung, schluessel, key, zeile, slot, false);
        if (!d)
            return d.error();
        satz = *d;
    }
    // Also reached with an empty key, or in a mode other than typing, where no direct check was
    // made.
    if (!satz && auswahl) {
        // the directory selection lists every position of the line's order
        const QString suchtext = schluessel == Scanschluessel::Auftragsobjekt ? txt(zeile, "auft_nr") : key;
        const QString gewaehlt = auswahl(auswahlSchluessel(schluessel), modus, suchtext);
        if (!gewaehlt.trimmed().isEmpty()) {
            auto g = scanStamm(sitzung, schluessel, gewaehlt, zeile, slot, true);
            if (!g)
                return g.error();
            satz = *g;
            // The dialog may offer closed orders too, so the choice is tested again and dropped.
            if (satz && schluessel == Scanschluessel::Auftrag && satz->value(QStringLiteral("status")).toInt() == 3)
                satz.reset();
            // The chosen key is kept as it came, with kind and number; a vehicle found directly
            // gets its key built further down.
            if (satz && schluessel == Scanschluessel::Fahrzeug)
                e.awKey = gewaehlt;
        }
    }
    e.gefunden = satz.has_value();
    const auto fehler = [&](const char *feld, const QString &marker) {
        setzen(zeile, feld, marker);
        setzen(zeile, "status", QStringLiteral("F"));
    };
    const bool opticon = regeln.variante == Scanvariante::Opticon;

    switch (schluessel) {
    case Scanschluessel::Auftrag:
        if (satz) {
            const RowValues &a = *satz;
            setzen(zeile, "auft_nr", txt(a, "auft_nr"));
            // Filtered and trimmed before it is cut, so the 100 characters are spent on readable
            // text.
            setzen(zeile, "auft_text", glMemofilter(a.value(QStringLiteral("auft_text")).toString()).trimmed().left(100));
            // The order only supplies what the line lacks. An activity already entered stays.
            if (txt(zeile, "aart_nr").isEmpty())
                setzen(zeile, "aart_nr", txt(a, "aart_nr"));
            // Opticon can be set to let the order's cost centre replace one already in the line;
            // otherwise only an empty field is filled.
            if (txt(zeile, "kost_nr").isEmpty() || (opticon && regeln.kostAusAuft)) {
                setzen(zeile, "kost_nr", txt(a, "kost_nr"));
                if (opticon) {
                    auto k = scanStamm(sitzung, Scanschluessel::Kostenstelle, txt(a, "kost_nr"), zeile, 0, false);
                    if (!k)
                        return k.error();
                    setzen(zeile, "kost_bez", *k ? txt(**k, "bez") : QString());
                }
            }
            // The line's position has to exist in the newly chosen order as well. If it does not,
            // position and object are emptied, and the step below then takes the object from the
            // order; this is why it has to come first.
            if (!opticon && !txt(zeile, "auftobje").isEmpty()) {
                auto k = ersteZeile(sitzung, QStringLiteral("SELECT * FROM {karb} WHERE \"auft_nr\" = ? AND \"pos\" = ?"),
                                    {txt(a, "auft_nr"), txt(zeile, "auftobje")});
                if (!k)
                    return k.error();
                if (*k) {
                    setzen(zeile, "obje_nr", txt(**k, "obje_nr"));
                    setzen(zeile, "obje_bez", txt(**k, "bez"));
                } else {
                    setzen(zeile, "obje_nr", QString());
                    setzen(zeile, "auftobje", QString());
                }
            }
            if (txt(zeile, "obje_nr").isEmpty() || (opticon && regeln.objeAusAuft)) {
                setzen(zeile, "obje_nr", txt(a, "obje_nr"));
                auto o = scanStamm(sitzung, Scanschluessel::Objekt, txt(a, "obje_nr"), zeile, 0, false);
                if (!o)
                    return o.error();
                // When the order's object is not stored, Opticon empties the name while the
                // document reader keeps the one in the line.
                if (*o || opticon)
                    setzen(zeile, "obje_bez", *o ? txt(**o, "bez") : QString());
            }
            e.eingangswert = txt(a, "auft_nr");
        } else
            fehler("auft_text", direktGeschlossen ? kAuftragErledigt : kAuftragFehlt);
        break;
    case Scanschluessel::Tour:
        if (satz) {
            const QString nr = txt(*satz, "tour_nr");
            // The prefixed number is what `istTourauftrag` recognises later: tour 815 is stored as
            // order "T-815" with `tour_nr` "815".
            setzen(zeile, "auft_nr", QStringLiteral("T-") + nr);
            setzen(zeile, "tour_nr", nr);
            e.tourmodus = true;
            e.eingangswert = QStringLiteral("T-") + nr;
        } else
            setzen(zeile, "status", QStringLiteral("F"));
        break;
    case Scanschluessel::Taetigkeit:
        if (satz) {
            setzen(zeile, "aart_nr", txt(*satz, "aart_nr"));
            setzen(zeile, "aart_bez", txt(*satz, "bez"));
            const bool f = kostetAufFahrzeug(*satz);
            // The line holds a yes or no here, whereas the activity's own field holds a letter.
            setzen(zeile, "fumabuch", f);
            if (f)
                e.meldung = scanFahrzeugkostenTaetigkeitMeldung();
            e.eingangswert = txt(*satz, "aart_nr");
        } else
            fehler("aart_bez", kScanLookupTaetigkeitFehlt.toString());
        break;
    case Scanschluessel::Objekt:
        if (satz) {
            setzen(zeile, "obje_nr", txt(*satz, "obje_nr"));
            setzen(zeile, "obje_bez", txt(*satz, "bez"));
            // With no record found, the row is marked only where an object is compulsory;
            // elsewhere it stays as it was.
            e.eingangswert = txt(*satz, "obje_nr");
        } else if (regeln.objektPflicht)
            fehler("obje_bez", kScanObjektFehlt.toString());
        break;
    case Scanschluessel::Auftragsobjekt:
        if (satz) {
            setzen(zeile, "auftobje", txt(*satz, "pos"));
            setzen(zeile, "obje_nr", txt(*satz, "obje_nr"));
            setzen(zeile, "obje_bez", txt(*satz, "bez"));
            e.eingangswert = txt(*satz, "pos");
        } else
            fehler("obje_bez", kScanKombiFehlt.toString());
        break;
    case Scanschluessel::Kostenstelle:
        if (satz) {
            setzen(zeile, "kost_nr", txt(*satz, "kost_nr"));
            setzen(zeile, "kost_bez", txt(*satz, "bez"));
            e.eingangswert = txt(*satz, "kost_nr");
        } else
            fehler("kost_bez", kScanKostenstelleFehlt.toString());
        break;
    case Scanschluessel::Fahrzeug: {
        const QString art = slotFeld("fmart", slot), nr = slotFeld("fm", slot), bez = slotFeld("fmbez", slot);
        if (satz) {
            // a vehicle typed by hand is tested for its sale date as the filling does
            const QDate vk = satz->value(QStringLiteral("vkdat")).toDate();
            const QDate datum = zeile.value(QStringLiteral("dispdat")).toDate();
            zeile.insert(nr, txt(*satz, "fuma_nr"));
            e.eingangswert = txt(*satz, "fuma_nr");
            // The day of sale itself is still bookable, only later dates are refused. The number
            // stays visible in the cell, but without its kind and with a marker as its name.
            if (vk.isValid() && datum.isValid() && datum > vk) {
                zeile.insert(art, QString());
                zeile.insert(bez, kScanFmNichtBuchbar.toString());
                setzen(zeile, "status", QStringLiteral("F"));
                e.gefunden = false;
            } else {
                zeile.insert(art, txt(*satz, "satzart"));
                zeile.insert(bez, txt(*satz, "bez1"));
                if (opticon)
                    zeile.insert(slotFeld("fmstd", slot), zeile.value(QStringLiteral("dispanzstd")).toDouble());
                // Same shape as a chosen key: one kind character, then the number filled up to 20
                // characters, so "F" and "123" give "F123" and 17 blanks.
                if (e.awKey.isEmpty())
                    e.awKey = txt(*satz, "satzart") + txt(*satz, "fuma_nr").leftJustified(20, u' ');
            }
        } else if (!key.isEmpty()) {
            // A number that leads to no vehicle is marked with its slot; an emptied cell just
            // loses its description.
            zeile.insert(bez, fahrzeugSlotFehlt(slot));
            setzen(zeile, "status", QStringLiteral("F"));
        } else {
            zeile.insert(bez, QString());
            setzen(zeile, "status", QString());
        }
        break;
    }
    }
    if (!e.gefunden)
        e.eingangswert = wert; // the cell keeps what was typed
    return e;
}

// ---- cells of the grid

Result<Zeitenergebnis> scanzeitSetzen(Session &sitzung, const Scanregeln &regeln, bool stundenMinuten,
                                      const Dauerquellen &quellen, const QString &hauptperson, bool bis,
                                      const QString &zeit, RowValues &zeile)
{
    // Written before the calculation, which reads both times back from the row and so sees the new
    // one together with the other.
    setzen(zeile, bis ? "dispbisuhr" : "dispvonuhr", zeit);
    Zeitenrechnung r;
    r.pers_nr = hauptperson;
    r.von = zeile.value(QStringLiteral("dispvonuhr")).toString();
    r.bis = zeile.value(QStringLiteral("dispbisuhr")).toString();
    r.datum = zeile.value(QStringLiteral("dispdat")).toDate();
    r.pausenregel = regeln.pausenregel;
    r.pause1 = regeln.pause1;
    r.pause2 = regeln.pause2;
    // The callback can only answer yes or no, so a database error is carried out through this
    // variable. It answers yes in that case, which keeps `zeitenrechnen` from reporting the person
    // as unreadable, and the error is returned before any hours are written.
    std::optional<vz::db::Error> fehler;
    if (regeln.pausenregel == Pausenregel::TagesmodellWerktags)
        r.personBekannt = [&](const QString &persNr) {
            auto p = ersteZeile(sitzung, QStringLiteral("SELECT \"pers_nr\" FROM {pers} WHERE \"pers_nr\" = ?"),
                                {persNr.trimmed()});
            if (!p) {
                fehler = p.error();
                return true;
            }
            return p->has_value();
        };
    Zeitenergebnis e = zeitenrechnen(r, quellen);
    if (fehler)
        return *fehler;
    // The calculation works in decimal hours; they are turned into h.mm only here, for forms that
    // type hours that way.
    zeitenUebernehmen(zeile, stundenMinuten ? mtDezInStdMin(e.stunden) : e.stunden);
    return e;
}

Result<Scandatum> scandatumSetzen(Session &sitzung, const QDate &datum, RowValues &zeile)
{
    // An empty date is stored as a null value of the date type, so the field keeps its type. It is
    // accepted without asking for the period.
    setzen(zeile, "dispdat", datum.isValid() ? QVariant(datum) : QVariant(QMetaType(QMetaType::QDate)));
    if (!datum.isValid())
        return Scandatum{};
    auto p = vz::buch::buch_PruefPeriode(sitzung, datum);
    if (!p)
        return p.error();
    if (p->ok)
        return Scandatum{};
    // A date in a period that cannot be booked is taken out of the row again, and the reason goes
    // back to the form.
    setzen(zeile, "dispdat", QVariant(QMetaType(QMetaType::QDate)));
    return Scandatum{false, p->meldung};
}

} // namespace vz::stap
