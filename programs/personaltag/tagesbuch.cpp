/*
 * Reads, edits and saves one person's day: its stamps, account entries, sums and header row.
 * ptTagLesen gathers a day from the open cursors into a PtTag. The edit functions change rows in
 * the session's cursors, and ptTagSpeichern then locks, recalculates and writes the tables in one
 * transaction. The cursors are shared through the session under fixed aliases, so
 * ptTabellenOeffnen has to run first if nobody else has opened them, and calls here leave a cursor
 * on another row or order. Keys are built by joining fixed-width pieces, person first and then
 * usually the date.
 */
#include "programs/personaltag/tagesbuch.h"

#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtstempel.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>
#include <cmath>

using vz::db::Cursor;
using vz::db::RowValues;

namespace {

// Brings a key part to exactly `breite` characters, padding short text with blanks and cutting
// long text. Key pieces are joined without separators, so a part of the wrong width would shift
// the ones behind it: "4711" has to go in as "4711" plus six blanks.
QString code(const QString &text, int breite = 10)
{
    return vz::db::trimRight(text).leftJustified(breite, u' ', true);
}

// Decides where the clock times of a day come from. With the setting at 99, ptTagLesen lists the
// stamps and ptTagSpeichern computes the clock accounts; otherwise the day shows just a first
// start and a last end, and no clock accounts are computed.
bool eigeneUhr()
{
    return ProjektUmgebung().text("zess").trimmed() == u"99";
}

// The cursor on the first row whose key on `tag` begins with `schluessel`.
bool suchen(Cursor &c, const QString &tag, const QString &schluessel, vz::db::SeekMode modus = vz::db::SeekMode::Prefix)
{
    // The order is switched only when it differs, and it stays switched afterwards. A caller that
    // needs its former row or order has to restore it.
    if (c.order().compare(tag, Qt::CaseInsensitive) != 0 && !c.setOrder(tag).ok())
        return false;
    // A failed seek and a seek without a hit both come back as false, so callers treat an error
    // here like a missing row.
    const auto r = c.seek(schluessel, modus, false);
    return r.ok() && *r;
}

// The stop condition of the scans that follow a seek. `person` must already have gone through
// code(), because it is compared with the padded field.
bool gleicherTag(const Cursor &c, const QString &person, const QDate &tag)
{
    return code(c.text("pers_nr")) == person && c.value(QStringLiteral("datum")).toDate() == tag;
}

// Hands a failure to glDatenfehler and passes the outcome on, so a write can be reported and
// returned in one expression. The save uses Stand::pruefen instead, which holds the error back.
bool melden(const vz::db::Status &st)
{
    if (!st)
        glDatenfehler(st.error());
    return st.ok();
}

// Hours of minutes with two decimals, rounded to whole minutes.
double stunden(double minuten)
{
    return glTimeRound(minuten / 60.0, 2);
}

} // namespace

// Opens the aliases that are not yet open, so it can be called again at no harm to pending
// changes. It stops at the first failure and leaves the cursors opened up to then open.
bool ptTabellenOeffnen(vz::db::Session &sitzung)
{
    struct Tabelle {
        const char *alias, *tabelle, *tag;
        vz::db::Buffering puffer;
    };
    // The table pers is opened twice: buffered as "pers" and unbuffered as "mtPers". The table
    // info is not in the list; planDatumMerken does nothing when no one has opened it.
    const Tabelle tabellen[] = {{"zeitwert", "zeitwert", "zeitwert_1", vz::db::Buffering::Table},
                                {"zeit", "zeit", "zeit_1", vz::db::Buffering::Table},
                                {"zeitstem", "zeitstem", "zeitstem_1", vz::db::Buffering::Table},
                                {"zpla", "zpla", "zpla_1", vz::db::Buffering::Table},
                                {"pers", "pers", "pers_1", vz::db::Buffering::Table},
                                {"mtPers", "pers", "pers_1", vz::db::Buffering::None},
                                {"zkto", "zkto", "zkto_1", vz::db::Buffering::None}};
    for (const Tabelle &t : tabellen) {
        // A cursor found under the alias is taken as it is; its order and buffering are not
        // compared with the list.
        if (sitzung.cursor(QString::fromLatin1(t.alias)))
            continue;
        auto c = sitzung.use(QString::fromLatin1(t.tabelle), QString::fromLatin1(t.alias),
                             vz::db::CursorOptions::ordered(QString::fromLatin1(t.tag), t.puffer));
        if (!c)
            return melden(c.status());
    }
    return true;
}

// ---- units ---------------------------------------------------------------------

QString ptEinheit(int pnFormat, bool plStdMin)
{
    // plStdMin matters only for the default case; the four formats named here keep their unit in
    // either notation.
    switch (pnFormat) {
    case 4: return QStringLiteral("€");
    case 5: return QStringLiteral("pEh");
    case 6: return QStringLiteral("Tag");
    case 7: return QStringLiteral("KM");
    default: return plStdMin ? QStringLiteral("HH,MM") : QStringLiteral("Std");
    }
}

// Format 6 (days) counts as a time format here, which is why the HH,MM conversions exclude it with
// a condition of their own.
bool ptZeitformat(int pnFormat)
{
    return pnFormat != 4 && pnFormat != 5 && pnFormat != 7;
}

// Turns a typed quantity into the stored value. In HH,MM notation the two decimals are minutes:
// 7.30 gives 7 * 60 + 30 = 450. Other formats and decimal notation go through mtZuschlagInWert. An
// empty result means refused input, and `fehler` may be null if the caller does not want the text.
std::optional<double> ptEingabeInWert(double pnEingabe, int pnFormat, bool plStdMin, QString *fehler)
{
    if (plStdMin && ptZeitformat(pnFormat) && pnFormat != 6) {
        const double betrag = std::abs(pnEingabe);
        // The small addition catches numbers that floating point leaves just under a whole hour.
        // 7.9999999999 counts as 8 hours and 0 minutes; without it the split would be 7 hours and
        // 100 minutes, and the entry would be refused.
        const double ganz = std::floor(betrag + 1e-9);
        const double minuten = std::round((betrag - ganz) * 100);
        // 7.75 is refused in this notation, since 75 is no minute value; a quarter to eight hours
        // is typed as 7.45.
        if (minuten > 59) {
            if (fehler)
                *fehler = QStringLiteral(" Ungültiger Minutenwert > 59");
            return std::nullopt;
        }
        // The sign is put back after the split because floor on a negative number would round away
        // from zero: -1.15 becomes -(60 + 15) = -75.
        return (pnEingabe < 0 ? -1 : 1) * (ganz * 60 + minuten);
    }
    return mtZuschlagInWert(pnEingabe, pnFormat);
}

// The way back from ptEingabeInWert. Both must branch on the same condition, since ptUmbuchen
// sends a value through this function and then through the other one.
double ptWertInEingabe(double pnWert, int pnFormat, bool plStdMin)
{
    if (plStdMin && ptZeitformat(pnFormat) && pnFormat != 6)
        return mtStdMinDezFormat(pnWert);
    return mtWertInZuschlag(pnWert, pnFormat);
}

// The text for the list columns: format 7 as a whole number, formats kept in hundredths as an
// amount, and the rest as decimal hours from minutes, so that 90 stands for 1.5 hours.
QString ptListenwert(double pnWert, int pnFormat)
{
    if (pnFormat == 7)
        return bhFeldGanz(mtWertInZuschlag(pnWert, pnFormat), 8).trimmed();
    if (mtZuschlagInHundertsteln(pnFormat))
        return bhFeldBetrag(mtWertInZuschlag(pnWert, pnFormat), 8).trimmed();
    return bhFeldBetrag(stunden(pnWert), 8).trimmed();
}

QString ptListenStdMin(double pnMinuten)
{
    return mtStdMinFormat(pnMinuten);
}

// ---- the day -----------------------------------------------------------------------

QString PtStempel::buch() const
{
    // Five characters of time and one of flag, six in all. ptStempelAendern compares its pcUhrzeit
    // with the same six-character form of uhrorg and uhrfvorg, so this text identifies a stamp
    // there.
    return uhrorg.leftJustified(5, u' ', true) + (uhrfvorg.isEmpty() ? QStringLiteral(" ") : uhrfvorg.left(1));
}

// Built like buch(), but from uhrist and uhrfvist, the fields whose time stempelLesen sorts by.
QString PtStempel::ist() const
{
    return uhrist.leftJustified(5, u' ', true) + (uhrfvist.isEmpty() ? QStringLiteral(" ") : uhrfvist.left(1));
}

// The most stamps a day's list takes for each key. A key not named here gets 0 places, and
// stempelLesen has no list for it either.
int ptStempelPlaetze(int pnTaste)
{
    switch (pnTaste) {
    case 1:
    case 2: return 6;
    case 3: return 24;
    case 5: return 18;
    default: return 0;
    }
}

namespace {

// Collects the day's undeleted stamps, sorts them and deals them out to the four lists of the day.
// Stamps with status 2, which ptStempelAendern sets on deleting a terminal stamp, are still
// included.
void stempelLesen(Cursor &c, PtTag &tag)
{
    QList<PtStempel> alle;
    const QString person = code(tag.pers_nr);
    if (suchen(c, QStringLiteral("zeitstem_1"), person + vz::db::xDtos(tag.datum)))
        for (; c.onRow() && gleicherTag(c, person, tag.datum); (void)c.skip(1)) {
            if (c.isDeleted())
                continue;
            PtStempel s;
            s.satz = c.recno();
            s.taste = int(c.number("taste"));
            s.lfd_nr = int(c.number("lfd_nr"));
            s.status = int(c.number("status"));
            s.uhrorg = c.text("uhrorg");
            s.uhrfvorg = c.trimmedText("uhrfvorg");
            s.uhrist = c.text("uhrist");
            s.uhrfvist = c.trimmedText("uhrfvist");
            s.terminal = c.trimmedText("terminal");
            alle.append(s);
        }
    // key, then the corrected time text without its flag
    std::stable_sort(alle.begin(), alle.end(), [](const PtStempel &a, const PtStempel &b) {
        return a.taste != b.taste ? a.taste < b.taste : a.uhrist.left(5) < b.uhrist.left(5);
    });
    // The limit is applied after sorting, so the latest times are the ones left out: with seven
    // stamps of key 1, the first six by time are listed.
    for (const PtStempel &s : alle) {
        QList<PtStempel> *liste = s.taste == 1   ? &tag.kommen
                                  : s.taste == 2 ? &tag.gehen
                                  : s.taste == 3 ? &tag.dienstgang
                                  : s.taste == 5 ? &tag.pause
                                                 : nullptr;
        if (liste && liste->size() < ptStempelPlaetze(s.taste))
            liste->append(s);
    }
}

} // namespace

// Builds the complete picture of a day without writing to the tables. It does move the shared
// cursors and empties the context's mxZktowert list when the day has an on-call entry. Where a
// cursor is not open, the matching part of the result stays as initialised.
PtTag ptTagLesen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    vz::db::Session &s = kontext.sitzung();
    PtTag tag;
    tag.pers_nr = code(pcPers_nr);
    tag.datum = pdDatum;
    const QString person = tag.pers_nr;
    const QString schluessel = person + vz::db::xDtos(pdDatum);

    // holiday
    const QString feiertag = mtFeiertag(kontext, pdDatum);
    // A holiday whose row cannot be read still gets a text, so the day does not look like an
    // ordinary one.
    if (!feiertag.isEmpty()) {
        vz::mt::Sondertag art;
        tag.feiertag = mtZsonLesen(kontext, art, feiertag) ? art.bez.trimmed() : QStringLiteral("Fehlt !!!");
    }

    // stamps, or the bookings' first start and last end
    if (eigeneUhr()) {
        if (Cursor *c = s.cursor(QStringLiteral("zeitstem")))
            stempelLesen(*c, tag);
    } else {
        // The result holds two six-character halves, start and end.
        const QString vonBis = bhVonbisUhr(person, pdDatum);
        const auto mitZiffer = [](const QString &t) { return std::any_of(t.begin(), t.end(), [](QChar z) { return z.isDigit(); }); };
        // A half without a digit becomes an empty string, so a blank placeholder is not taken for
        // a time.
        tag.vonUhr = mitZiffer(vonBis.left(6)) ? vonBis.left(6) : QString();
        tag.bisUhr = mitZiffer(vonBis.mid(6, 6)) ? vonBis.mid(6, 6) : QString();
    }

    // the day plan
    RowValues plan;
    // `plan` stays empty when there is no undeleted row for the day. The later lookups in it then
    // give empty strings, which are treated as "nothing planned".
    if (Cursor *zpla = s.cursor(QStringLiteral("zpla")))
        if (suchen(*zpla, QStringLiteral("zpla_1"), schluessel, vz::db::SeekMode::Exact) && !zpla->isDeleted())
            plan = zpla->row();

    // day model and target figures
    if (Cursor *pers = s.cursor(QStringLiteral("pers")); pers && suchen(*pers, QStringLiteral("pers_1"), person, vz::db::SeekMode::Exact))
        tag.tagesmodell = mtTagesmodell(kontext, QStringLiteral("pers"), pdDatum).geplant().left(10);
    // On a holiday, a model entered in the day plan row replaces the one found through the
    // person's record; on other days this field is not consulted here.
    if (!feiertag.isEmpty() && !plan.value(QStringLiteral("ztag_nr")).toString().trimmed().isEmpty())
        tag.tagesmodell = code(plan.value(QStringLiteral("ztag_nr")).toString());
    vz::mt::Tagesmodell modell;
    if (!tag.tagesmodell.trimmed().isEmpty() && mtZtagLesen(kontext, modell, tag.tagesmodell, pdDatum)) {
        // Brought to the same five plus one characters as the stamps, so target and actual times
        // line up.
        tag.sollBeginn = modell.vonsoll1.leftJustified(5, u' ', true) + modell.vonsollfv1.left(1);
        tag.sollEnde = modell.bissoll1.leftJustified(5, u' ', true) + modell.bissollfv1.left(1);
        tag.sollPause = stunden(mtPauseDauer(kontext, modell.zpau_nr1, modell.zpau_nr2));
        tag.sollArbeit = stunden(modell.sollzeit1);
    }

    // day figures and balances
    const bhTageswerte w = bhTageswerteBerechnen(person, pdDatum, QString(20, u' '), 0);
    tag.sollArbeit = stunden(w.soll);
    // The two parts have different sources: the work time is from the computed day figures, the
    // break from the day model.
    tag.sollGesamt = tag.sollArbeit + tag.sollPause;
    tag.istArbeit = stunden(w.anwesend);
    tag.istPause = stunden(w.pause);
    tag.istGesamt = tag.istArbeit + tag.istPause;
    tag.saldo = stunden(w.saldo);
    tag.saldo2 = stunden(w.saldo2);
    const bhSalden salden = bhSaldenBis(person, pdDatum);
    // The running balances are rounded as plain decimals, not as times like the day figures above:
    // 100 minutes give 1.67.
    tag.saldoGesamt = glRound(salden.saldo / 60.0, 2);
    tag.saldo2Gesamt = glRound(salden.saldo2 / 60.0, 2);
    tag.zson1 = plan.value(QStringLiteral("zson_nr1")).toString().trimmed();
    tag.zson2 = plan.value(QStringLiteral("zson_nr2")).toString().trimmed();
    tag.rtag = plan.value(QStringLiteral("zson_nr3")).toString().trimmed();
    // An on-call entry books its own accounts. The grid calculation is run to learn which ones,
    // and their numbers are kept in delZkto, the kind of list ptBereitschaftLoeschen takes.
    if (!tag.rtag.isEmpty()) {
        // The context's list is shared, so it is emptied before the call to keep earlier rows out
        // of delZkto, and again after it so that these rows do not reach a later reader.
        kontext.mxZktowert.leeren();
        mtZeitRasterRufbereitschaft(kontext, person, pdDatum, true, code(tag.rtag));
        for (const vz::mt::Zeitkontozeile &z : kontext.mxZktowert.zeilen)
            if (!z.zkto_nr.trimmed().isEmpty() && !tag.delZkto.contains(code(z.zkto_nr)))
                tag.delZkto.append(code(z.zkto_nr));
        kontext.mxZktowert.leeren();
    }

    // entries and their sums
    const QStringList ohne = {code(ProjektUmgebung().text("zkto_soll")), code(ProjektUmgebung().text("zkto_saldo")),
                              code(ProjektUmgebung().text("zkto_saldo2")),
                              code(ProjektUmgebung().text("zkto_glsaldo"))};
    if (Cursor *zw = s.cursor(QStringLiteral("zeitwert")); zw && suchen(*zw, QStringLiteral("zeitwert_1"), schluessel)) {
        for (; zw->onRow() && gleicherTag(*zw, person, pdDatum); (void)zw->skip(1)) {
            if (zw->isDeleted())
                continue;
            PtZeile z;
            z.satz = zw->recno();
            z.zkto_nr = code(zw->text("zkto_nr"));
            z.wert = zw->number("wert");
            // Leaves out the target and balance accounts and entries of value 0. Blank account
            // numbers are exempt from the comparison: a setting that is not filled puts ten blanks
            // into `ohne`, which would otherwise hide every entry without an account.
            if ((!z.zkto_nr.trimmed().isEmpty() && ohne.contains(z.zkto_nr)) || z.wert == 0)
                continue;
            z.auft_nr = code(zw->text("auft_nr"), 30);
            z.text = zw->trimmedText("text");
            z.in_rb = int(zw->number("in_rb"));
            // An account without a master row is still listed; it just keeps its initial name,
            // format and type.
            if (const auto konto = kontext.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), z.zkto_nr)) {
                z.bez = konto->value(QStringLiteral("bez")).toString().trimmed();
                z.format = konto->value(QStringLiteral("format1")).toInt();
                z.typ = konto->value(QStringLiteral("typ")).toInt();
            }
            z.spalte3 = z.in_rb == 1 ? z.bez + QStringLiteral(" <in RB>") : z.bez;
            z.spalte4 = ptListenwert(z.wert, z.format);
            // The hours and minutes column is filled for time formats alone; amounts and
            // kilometres leave it empty.
            z.spalte5 = ptZeitformat(z.format) ? ptListenStdMin(std::round(z.wert)) : QString();
            tag.zeilen.append(z);
        }
    }
    // One sum per account, in the order in which accounts first appear. Name and format are taken
    // from the first entry, which fits because both come from the account's master row.
    for (const PtZeile &z : tag.zeilen) {
        auto it = std::find_if(tag.summen.begin(), tag.summen.end(), [&](const PtSumme &s) { return s.zkto_nr == z.zkto_nr; });
        if (it == tag.summen.end())
            tag.summen.append({z.zkto_nr, z.bez, z.format, z.wert, {}, {}});
        else
            it->wert += z.wert;
    }
    // The texts are made after all entries are added, so they show the rounded total and not a
    // total of rounded parts.
    for (PtSumme &summe : tag.summen) {
        summe.spalte3 = ptListenwert(summe.wert, summe.format);
        summe.spalte4 = ptZeitformat(summe.format) ? ptListenStdMin(std::round(summe.wert)) : QString();
    }

    // the day header's status
    if (Cursor *z = s.cursor(QStringLiteral("zeit")))
        if (suchen(*z, QStringLiteral("zeit_1"), schluessel, vz::db::SeekMode::Exact) && !z->isDeleted()) {
            // Tells a stored header apart from none at all, which the status number alone would
            // not show.
            tag.mitKopf = true;
            tag.status = int(z->number("status"));
            tag.statusText = mtBuchungsStatus(tag.status, false);
        }
    return tag;
}

std::optional<qint64> ptEintragSuchen(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum,
                                      const QString &pcAuft_nr, const QString &pcZkto_nr)
{
    // Finds the entry by person, day, order and account, and leaves the cursor on it. The result
    // is empty both when the cursor is not open and when nothing matches.
    Cursor *zw = sitzung.cursor(QStringLiteral("zeitwert"));
    const QString person = code(pcPers_nr);
    const QString schluessel = person + vz::db::xDtos(pdDatum) + code(pcAuft_nr, 30) + code(pcZkto_nr);
    if (!zw || !suchen(*zw, QStringLiteral("zeitwert_1"), schluessel, vz::db::SeekMode::Exact))
        return std::nullopt;
    // A deleted row at the hit is passed over and the search goes on through the rest of the day,
    // so both fields are compared again on each row.
    for (; zw->onRow() && gleicherTag(*zw, person, pdDatum); (void)zw->skip(1))
        if (!zw->isDeleted() && code(zw->text("auft_nr"), 30) == code(pcAuft_nr, 30)
            && code(zw->text("zkto_nr")) == code(pcZkto_nr))
            return zw->recno();
    return std::nullopt;
}

bool ptEintragSetzen(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                     const QString &pcZkto_nr, double pnWert, const QString &pcText, std::optional<int> pnIn_rb)
{
    // Sets the one entry for this person, day, order and account, creating it if needed. The value
    // replaces the old one: 30 written over 120 leaves 30. In a table-buffered cursor the change
    // waits for ptTagSpeichern.
    Cursor *zw = sitzung.cursor(QStringLiteral("zeitwert"));
    if (!zw)
        return melden(sitzung.cursorOrError(QStringLiteral("zeitwert")).status());
    RowValues werte{{QStringLiteral("wert"), pnWert}, {QStringLiteral("text"), pcText}};
    // Without pnIn_rb the field is left out of the write, so an existing entry keeps its mark.
    if (pnIn_rb)
        werte.insert(QStringLiteral("in_rb"), *pnIn_rb);
    // An existing row gets just the new value, text and perhaps in_rb; its status and key fields
    // are untouched.
    if (const auto satz = ptEintragSuchen(sitzung, pcPers_nr, pdDatum, pcAuft_nr, pcZkto_nr))
        return melden(zw->go(*satz)) && melden(zw->replace(werte));
    werte.insert(QStringLiteral("pers_nr"), code(pcPers_nr));
    werte.insert(QStringLiteral("datum"), pdDatum);
    werte.insert(QStringLiteral("auft_nr"), code(pcAuft_nr, 30));
    werte.insert(QStringLiteral("zkto_nr"), code(pcZkto_nr));
    werte.insert(QStringLiteral("status"), 0);
    return melden(zw->append(werte));
}

bool ptBereitschaftLoeschen(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum,
                            const QStringList &delZkto)
{
    // Takes an on-call entry out of the day: first the values on the given accounts, then the mark
    // in the day plan. An account without a matching row is skipped, and a day without a plan row
    // counts as success.
    const QString person = code(pcPers_nr);
    if (Cursor *zw = sitzung.cursor(QStringLiteral("zeitwert")))
        for (const QString &konto : delZkto) {
            // This tag has the account before the date, unlike zeitwert_1, so the seek leads
            // straight to the account's rows for the day.
            const QString schluessel = person + code(konto) + vz::db::xDtos(pdDatum);
            if (!suchen(*zw, QStringLiteral("zeitwert_3"), schluessel))
                continue;
            for (; zw->onRow() && gleicherTag(*zw, person, pdDatum) && code(zw->text("zkto_nr")) == code(konto);
                 (void)zw->skip(1))
                if (!zw->isDeleted()) {
                    if (!melden(zw->remove()))
                        return false;
                    // One undeleted row per account is removed; the scan ends there and the next
                    // account begins with its own seek.
                    break;
                }
        }
    if (Cursor *zpla = sitzung.cursor(QStringLiteral("zpla")))
        if (suchen(*zpla, QStringLiteral("zpla_1"), person + vz::db::xDtos(pdDatum), vz::db::SeekMode::Exact))
            return melden(zpla->replace(QStringLiteral("zson_nr3"), QString(10, u' ')));
    return true;
}

// ---- moves -----------------------------------------------------------------------

QString ptUmbuchungText(const QString &pcZkto_nr, double pnWert)
{
    // Packs a move into one text: ten characters of account, then the amount. A blank account or a
    // zero amount gives an empty text, and ptUmbuchungLesen refuses the same cases.
    if (pcZkto_nr.trimmed().isEmpty() || pnWert == 0)
        return {};
    QString wert = bhFeldBetrag(pnWert, 6);
    const QString punkt = ProjektUmgebung().text("setpoint");
    // The comma gives way to the first character of the "setpoint" setting; with an empty setting
    // it stays.
    if (!punkt.isEmpty())
        wert.replace(u',', punkt.front());
    return code(pcZkto_nr) + wert;
}

std::optional<PtUmbuchung> ptUmbuchungLesen(const QString &pcText)
{
    // The account fills the first ten characters, so a text no longer than that carries no amount.
    if (pcText.trimmed().isEmpty() || pcText.size() <= 10)
        return std::nullopt;
    PtUmbuchung u;
    u.zkto_nr = code(pcText.left(10));
    u.wert = glListVal(pcText.mid(10));
    if (u.zkto_nr.trimmed().isEmpty() || u.wert == 0)
        return std::nullopt;
    return u;
}

bool ptUmbuchen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr,
                const QString &pcZktoVon, double pnVerfuegbar, const QString &pcZktoNach, double pnWert,
                const QString &pcText, bool plStdMin)
{
    // An account without a master row yields format 0, which the conversions treat as a time
    // account.
    const auto format = [&](const QString &konto) {
        const auto z = kontext.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), code(konto));
        return z ? z->value(QStringLiteral("format1")).toInt() : 0;
    };
    const int vonFormat = format(pcZktoVon);
    QString fehler;
    // Both numbers are read in the unit of the source account and compared as stored values. In
    // HH,MM, 8.00 available and 1.30 to move become 480 and 90, which leaves 390 on the source.
    const auto verfuegbar = ptEingabeInWert(pnVerfuegbar, vonFormat, plStdMin, &fehler);
    const auto bewegt = ptEingabeInWert(pnWert, vonFormat, plStdMin, &fehler);
    if (!verfuegbar || !bewegt) {
        kontext.fehler(fehler);
        return false;
    }
    // Moving the full quantity is allowed. The source entry is then written with 0, which
    // ptTagLesen no longer lists.
    if (*bewegt > *verfuegbar) {
        kontext.hinweis(QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht"));
        return false;
    }
    // the target takes the moved quantity in its own unit
    const auto nachWert = ptEingabeInWert(ptWertInEingabe(*bewegt, vonFormat, plStdMin), format(pcZktoNach), plStdMin, &fehler);
    if (!nachWert) {
        kontext.fehler(fehler);
        return false;
    }
    vz::db::Session &s = kontext.sitzung();
    // The source is written first; if that fails, the target is not touched.
    return ptEintragSetzen(s, pcPers_nr, pdDatum, pcAuft_nr, pcZktoVon, *verfuegbar - *bewegt, pcText)
           && ptEintragSetzen(s, pcPers_nr, pdDatum, pcAuft_nr, pcZktoNach, *nachWert, pcText);
}

// ---- stamps --------------------------------------------------------------------------

bool ptStempelAendern(vz::db::Session &sitzung, const QString &pcPers_nr, const QDate &pdDatum, int pnTaste,
                      PtStempelModus modus, const QString &pcUhrzeit)
{
    Cursor *c = sitzung.cursor(QStringLiteral("zeitstem"));
    if (!c)
        return melden(sitzung.cursorOrError(QStringLiteral("zeitstem")).status());
    const QString person = code(pcPers_nr);
    // Six characters, time and flag, so that it can be compared with a stored stamp and cut apart
    // again for a new one.
    const QString uhr = pcUhrzeit.leftJustified(6, u' ', true);
    // The key number takes two places, right-aligned: key 1 is searched as a blank and "1".
    const QString schluessel = person + vz::db::xDtos(pdDatum) + QString::number(pnTaste).rightJustified(2);
    // Compares the booked time, not the corrected one in uhrist, so a stamp is still found by its
    // original time after a correction.
    const auto passt = [&](const Cursor &z) {
        return z.text("uhrorg").leftJustified(5, u' ', true) + z.text("uhrfvorg").leftJustified(1, u' ', true) == uhr;
    };
    if (suchen(*c, QStringLiteral("zeitstem_1"), schluessel))
        for (; c->onRow() && gleicherTag(*c, person, pdDatum) && int(c->number("taste")) == pnTaste; (void)c->skip(1)) {
            if (c->isDeleted() || !passt(*c))
                continue;
            const int status = int(c->number("status"));
            const bool terminal = !c->trimmedText("terminal").isEmpty();
            // A terminal stamp with status 0 is kept and marked 2, so the original booking is not
            // lost. A stamp with status 1, the status new rows get below, is really removed. In
            // any other state there is nothing to do, and that counts as success.
            if (modus == PtStempelModus::Loeschen) {
                if (status == 0 && terminal)
                    return melden(c->replace(QStringLiteral("status"), 2));
                if (status == 1)
                    return melden(c->remove());
                return true;
            }
            // Adding a time that was marked as deleted revives its row instead of making a second
            // one: status 0 again if it came from a terminal, otherwise 1.
            if (status == 2)
                return melden(c->replace(QStringLiteral("status"), terminal ? 0 : 1));
        }
    // Deleting a stamp that is not there is no error.
    if (modus == PtStempelModus::Loeschen)
        return true;
    // The new stamp starts with equal booked and corrected times and the running number 0;
    // kopfUndNummern gives it its real number during the save.
    return melden(c->append({{QStringLiteral("pers_nr"), person},
                             {QStringLiteral("datum"), pdDatum},
                             {QStringLiteral("taste"), pnTaste},
                             {QStringLiteral("lfd_nr"), 0},
                             {QStringLiteral("uhrorg"), uhr.left(5)},
                             {QStringLiteral("uhrfvorg"), uhr.mid(5, 1)},
                             {QStringLiteral("uhrist"), uhr.left(5)},
                             {QStringLiteral("uhrfvist"), uhr.mid(5, 1)},
                             {QStringLiteral("status"), 1}}));
}

// ---- recalculation and save --------------------------------------------------------

namespace {

// What the steps of one save share: the context, the session, the order, the padded person and the
// day's key. The references belong to ptTagSpeichern, so a Stand must not outlive that call.
// `fehlt` tells whether `fehler` holds an error.
struct Stand {
    vz::mt::Kontext &k;
    vz::db::Session &s;
    const PtSpeichern &a;
    QString person;
    QString schluessel;
    vz::db::Error fehler;
    bool fehlt = false;

    // Keeps the first error, since later ones are often just its consequence, and returns whether
    // this step worked. Nothing is shown here; ptTagSpeichern reports the error once the
    // transaction block is left.
    bool pruefen(const vz::db::Status &st)
    {
        if (!st && !fehlt) {
            fehler = st.error();
            fehlt = true;
        }
        return st.ok();
    }
};

// The day header under the lock of (zeit, person, day): sought again (a header
// another workstation stored meanwhile is taken), the new stamps numbered from
// its counter, status and last key set; inserted once when there is none.
bool kopfUndNummern(Stand &st, std::optional<int> status)
{
    Cursor *zs = st.s.cursor(QStringLiteral("zeitstem"));
    Cursor *z = st.s.cursor(QStringLiteral("zeit"));
    if (!z)
        return st.pruefen(st.s.cursorOrError(QStringLiteral("zeit")).status());
    QList<qint64> neue;
    // New, not yet stored rows carry negative record numbers. They are collected before any is
    // numbered, so the writes below do not disturb the walk through the changed rows.
    if (zs)
        for (const qint64 satz : zs->changedRows())
            if (satz < 0 && zs->go(satz).ok() && !zs->isDeleted() && gleicherTag(*zs, st.person, st.a.datum))
                neue.append(satz);
    // With no new stamp and no computed status the header is left alone, and none is created; a
    // given last key is not written either.
    if (neue.isEmpty() && !status)
        return true;
    RowValues kopf;
    if (!neue.isEmpty()) {
        // Draws the first free number from the header's counter for this person and day.
        // ptTagSpeichern has locked that counter before, so two workstations cannot give out the
        // same number.
        const auto erste = vz::db::nextNumber(st.s, QStringLiteral("zeit"), QStringLiteral("stemlfd_nr"),
                                              {{QStringLiteral("pers_nr"), st.person}, {QStringLiteral("datum"), st.a.datum}});
        if (!erste)
            return st.pruefen(erste.status());
        qint64 nr = *erste;
        for (const qint64 satz : neue)
            if (!st.pruefen(zs->go(satz)) || !st.pruefen(zs->replace(QStringLiteral("lfd_nr"), nr++)))
                return false;
        // The counter must end on the last number used: three new stamps starting at 5 get 5, 6
        // and 7, and 7 is stored. Otherwise the next save would hand out numbers twice.
        kopf.insert(QStringLiteral("stemlfd_nr"), nr - 1);
    }
    if (status)
        kopf.insert(QStringLiteral("status"), *status);
    // 0 means that no last key was given, and the stored one stays.
    if (st.a.ltaste != 0)
        kopf.insert(QStringLiteral("ltaste"), st.a.ltaste);
    if (suchen(*z, QStringLiteral("zeit_1"), st.schluessel, vz::db::SeekMode::Exact) && !z->isDeleted())
        return st.pruefen(z->replace(kopf));
    kopf.insert(QStringLiteral("pers_nr"), st.person);
    kopf.insert(QStringLiteral("datum"), st.a.datum);
    // A header without a computed status begins with 1, the value uhrkonten also starts from; an
    // existing header keeps its own.
    if (!kopf.contains(QStringLiteral("status")))
        kopf.insert(QStringLiteral("status"), 1);
    if (!kopf.contains(QStringLiteral("stemlfd_nr")))
        kopf.insert(QStringLiteral("stemlfd_nr"), 0);
    return st.pruefen(z->append(kopf));
}

// The clock accounts of the day from its stamps; the day's status.
std::optional<int> uhrkonten(Stand &st, double sollMinuten, double istMinuten)
{
    // Computes presence and break from the stamps, books them with the balance on the clock
    // accounts, and returns the status for the header: 0 when booked, 1 when the presence is
    // negative, 9 when it differs from the figure before. An empty result means that a write
    // failed and the save has to stop.
    vz::mt::Kontext &k = st.k;
    const QString &p = st.person;
    const QDate &d = st.a.datum;
    int pause = mtPauZe(k, p, d);
    int gestempelt = 0;
    MtAnwesenheit an;
    // A negative break is booked as 0 and the presence computed without one. Otherwise the break
    // goes into the calculation, and if that reports stamped break time, its own break figure
    // replaces the first.
    if (pause < 0) {
        pause = 0;
        an = mtAnwZe(k, p, d, 0);
    } else {
        an = mtAnwZe(k, p, d, pause);
        if (an.gestempelt != 0) {
            gestempelt = an.gestempelt;
            pause = an.pause;
        }
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    const int anwesend = an.minuten;
    int status = 1;
    // A negative presence leaves the accounts as they are and the status at 1.
    if (anwesend >= 0) {
        const QString plusKonto = ProjektUmgebung().text("zkto_anwzeplus").trimmed();
        const double plus = plusKonto.isEmpty() ? 0 : mtZeitSummen(k, p, d, code(plusKonto));
        // With 500 minutes present, nothing on the plus account and a target of 480, the
        // difference is 20. Corrections of 10 and moves of 5 then give a balance of 20 + 10 - 5 =
        // 25. A day without presence has balance 0, not minus the target.
        const double differenz = anwesend + plus - std::round(sollMinuten);
        // These account names are written out to the full ten characters, the width code() gives
        // the others.
        const double umbuch = mtSummzktovonbis(k, QStringLiteral("UMBUCHZE  "), p, d, d);
        const double korr = mtSummzktovonbis(k, QStringLiteral("KORRZE    "), p, d, d);
        const double saldo = anwesend == 0 ? 0 : differenz + korr - umbuch;
        const QString zePlus = QStringLiteral("ZEPLUS    "), zeMinus = QStringLiteral("ZEMINUS   ");
        bool ok = true;
        // Just one of the two accounts may hold a value for the day, so the opposite one is
        // deleted when the sign changes. The amount is stored without sign: -30 becomes 30 on
        // ZEMINUS.
        if (anwesend != 0) {
            ok = mtZeitwertLoeschen(k, p, d, differenz >= 0 ? zeMinus : zePlus)
                 && mtZeitwertSetzen(k, p, d, differenz >= 0 ? zePlus : zeMinus, std::abs(differenz));
        } else if (!vz::istInstallation(vz::Installation::Morlinghof)) {
            // A day without presence loses its surplus, deficit and correction entries, except at
            // the installation named in the condition, where they stay.
            ok = mtZeitwertLoeschen(k, p, d, zePlus) && mtZeitwertLoeschen(k, p, d, zeMinus)
                 && mtZeitwertLoeschen(k, p, d, QStringLiteral("KORRZE    "));
        }
        // The balance may be negative or zero and is written without MtNeu::NurPositiv, unlike the
        // three clock figures after it.
        ok = ok && mtZeitwertSetzen(k, p, d, QStringLiteral("SALDOZE   "), saldo)
             && mtZeitwertSetzen(k, p, d, code(ProjektUmgebung().text("zkto_anwze")), anwesend, MtNeu::NurPositiv)
             && mtZeitwertSetzen(k, p, d, QStringLiteral("PAUZE     "), pause, MtNeu::NurPositiv)
             && mtZeitwertSetzen(k, p, d, QStringLiteral("BUCHZE    "), gestempelt, MtNeu::NurPositiv);
        if (!ok)
            return std::nullopt;
        status = 0;
    }
    // Marks a day whose presence from the stamps differs from the day figures taken before the
    // recalculation, for example 480 against 478.6, which rounds to 479. Status 1 is not
    // overwritten.
    if (anwesend != std::round(istMinuten) && status != 1)
        status = 9;
    return status;
}

// A changed day plan row of the day moves `info.exzpladat` (the earliest
// day whose plan changed) back to the day; an empty date stays empty.
bool planDatumMerken(Stand &st)
{
    Cursor *zpla = st.s.cursor(QStringLiteral("zpla"));
    Cursor *info = st.s.cursor(QStringLiteral("info"));
    // Without both cursors, or with info read-only, there is nothing to record, and the save goes
    // on.
    if (!zpla || !info || info->isReadOnly())
        return true;
    bool geaendert = false;
    for (const qint64 satz : zpla->changedRows())
        if (zpla->go(satz).ok() && gleicherTag(*zpla, st.person, st.a.datum))
            geaendert = true;
    if (!geaendert || !st.pruefen(info->first()) || !info->onRow())
        return true;
    const QDate ab = info->value(QStringLiteral("exzpladat")).toDate();
    // The date moves only backwards: with 10 March stored, saving 5 March sets it to 5 March,
    // while saving 12 March changes nothing.
    if (ab.isValid() && st.a.datum < ab)
        return st.pruefen(info->replace(QStringLiteral("exzpladat"), st.a.datum));
    return true;
}

} // namespace

// Saves the day's pending changes and everything computed from them as one unit: lock, compute
// into the cursors, write the tables, commit. Each step runs only if those before it succeeded,
// and a failure abandons the level. Changes made by the edit functions have to be in the cursors
// before the call.
bool ptTagSpeichern(vz::db::Session &sitzung, const PtSpeichern &auftrag)
{
    // A read-only order is reported as success without locking, computing or writing.
    if (auftrag.nurLesen)
        return true;
    // Messages raised during the save are collected and shown after the transaction block, so none
    // holds up the work while the locks are in place.
    vz::mt::Kontext k(sitzung, vz::mt::Meldemodus::Sammeln);
    Stand st{k, sitzung, auftrag, code(auftrag.pers_nr), code(auftrag.pers_nr) + vz::db::xDtos(auftrag.datum), {}, false};
    // The additional persons are locked along with the main one but not recalculated here. Padding
    // before the comparison keeps the same person from being entered twice.
    QStringList personen{st.person};
    for (const QString &p : auftrag.weiterePersonen)
        if (!p.trimmed().isEmpty() && !personen.contains(code(p)))
            personen.append(code(p));
    QStringList tabellen;
    // Tables that are not open or are read-only are left out of the update instead of making it
    // fail.
    for (const char *t : {"pers", "mtpers", "zeitwert", "zeit", "zeitstem", "zpla", "info"})
        if (Cursor *c = sitzung.cursor(QString::fromLatin1(t)); c && !c->isReadOnly())
            tabellen.append(QString::fromLatin1(t));

    bool ok = false;
    {
        // The braces end the transaction before any collected message is shown.
        vz::db::Transaction level(sitzung);
        if (!st.pruefen(level.status())) {
            glDatenfehler(st.fehler);
            return false;
        }
        const bool tagesbuch = auftrag.rechnung == PtRechnung::Tagesbuch;
        // The locks come before the values are read, so the figures rest on data that other saves
        // taking the same locks cannot change meanwhile. The counter of the day header is needed
        // only for the day book, the one case that numbers stamps.
        ok = std::all_of(personen.begin(), personen.end(), [&](const QString &p) { return mtZeitwertSperren(k, p); })
             && (!tagesbuch
                 || st.pruefen(vz::db::lockNumbers(sitzung, QStringLiteral("zeit"),
                                                   {{QStringLiteral("pers_nr"), st.person},
                                                    {QStringLiteral("datum"), auftrag.datum}})));
        // the person's values of the day read at once where the cursor holds them as stored (the clock accounts'
        // sums take them from there; the recalculation reads its own)
        if (ok)
            (void)mtTageswerteLesen(k, st.person, auftrag.datum, auftrag.datum);
        // Saves from elsewhere recompute the day's sums and note a changed day plan; stamps, clock
        // accounts and header are not worked on.
        if (ok && !tagesbuch) {
            bhTagessummenArt art;
            art.summenAbNull = true;
            art.fehlzeit = true;
            art.fehlzeitAuchNull = true;
            ok = bhTagessummenBerechnen(st.person, auftrag.datum, art) && !k.hatteDatenfehler()
                 && planDatumMerken(st);
        } else if (ok) {
            // the figures the stamps are compared with, before the recalculation
            const bhTageswerte vorher = bhTageswerteBerechnen(st.person, auftrag.datum, QString(20, u' '), 0);
            std::optional<int> status;
            // Without the clock setting the status stays empty, and kopfUndNummern then touches
            // the header only if there are new stamps to number.
            if (eigeneUhr()) {
                status = uhrkonten(st, vorher.soll, vorher.anwesend);
                ok = status.has_value();
            }
            ok = ok && kopfUndNummern(st, status);
            bhTagessummenArt art;
            art.summenAbNull = true;
            art.fehlzeit = true;
            art.summenNachEinstellung = true;
            art.vorSaldoHook = true;
            // The result alone is not enough: a data error gathered in the context also stops the
            // save.
            ok = ok && bhTagessummenBerechnen(st.person, auftrag.datum, art) && !k.hatteDatenfehler();
        }
        // The buffered rows are written within this transaction, and the commit comes last, so a
        // table that cannot be written keeps the others from being committed.
        ok = ok && st.pruefen(sitzung.tableUpdate(tabellen, vz::db::SaveLevel::Caller)) && st.pruefen(level.commit());
        if (!ok)
            level.abandon();
    }
    // Runs after success too, since the context may have gathered notes that did not stop the
    // save.
    k.gesammelteZeigen();
    // Reports an error only if pruefen recorded one; other failures have no error text here.
    if (!ok && st.fehlt)
        glDatenfehler(st.fehler);
    return ok;
}
