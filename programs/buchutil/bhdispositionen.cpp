/*
 * Deletes, closes, ticks off and checks the dispositions of orders, and rebuilds a person's day
 * totals after a booking changes. The work runs on shared buffered cursors fetched by alias, so a
 * change stays pending until a table update writes it or a revert drops it. Rows are first
 * gathered as record numbers along an index tag and only then changed, because changing them
 * during the walk could disturb it. A full deletion goes from the detail rows through stock, day
 * totals, pass counter and overtime to the disposition itself, and ends in one save. The reading
 * functions at the end derive hours, dates and overlaps from the same tables.
 */
#include "programs/buchutil/bhdispositionen.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/bhutil46/bhkundenhooks.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/bhutil46/bhtabellen_p.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;

namespace {

// The setting is brought to 10 characters, the width at which account numbers are compared and put
// into index keys here.
QString konto(const char *einstellung)
{
    return bh::breit(ProjektUmgebung().text(einstellung), 10);
}

// The order number is compared at its full 20 characters. The disposition number comes as a
// floating-point value, so both sides are rounded to whole numbers before the comparison.
bool gehoertZu(const Cursor &c, const QString &auft, double disp)
{
    return c.text("auft_nr") == bh::breit(auft, 20) && std::llround(c.number("disp_nr")) == std::llround(disp);
}

// The record numbers of the rows from the first at or after `ab` on the tag
// while `gehoert` holds (rows marked deleted passed over).
QList<qint64> zeilen(Cursor &c, const QString &tag, const QString &ab, const std::function<bool(const Cursor &)> &gehoert)
{
    // Only record numbers are returned, so the caller may move the cursor and delete rows without
    // upsetting the walk. If nothing lies at or after the start key, the list is empty.
    QList<qint64> out;
    if (bh::positionieren(c, tag, ab))
        do {
            // Rows that belong together are neighbours on the tag, so the first foreign row ends
            // the walk. `ab` therefore has to be a leading part of that tag's key, and `gehoert`
            // has to test the same fields.
            if (!gehoert(c))
                break;
            if (!c.isDeleted())
                out.append(c.recno());
        } while (bh::weiter(c));
    return out;
}

// An empty list counts as success. On a failure the rows before it stay marked in the buffer, so
// the caller has to revert; the error itself has already been reported here.
bool loeschen(Cursor &c, const QList<qint64> &saetze)
{
    for (const qint64 satz : saetze) {
        if (const vz::db::Status st = c.go(satz); !st) {
            bh::datenfehler(st.error());
            return false;
        }
        if (const vz::db::Status st = c.remove(); !st) {
            bh::datenfehler(st.error());
            return false;
        }
    }
    return true;
}

// The disposition's rows of a detail table whose tag begins with order +
// disposition, deleted.
bool detailsLoeschen(const char *alias, const char *tag, const QString &auft, double disp)
{
    Cursor *c = bh::tabelle(QString::fromLatin1(alias));
    if (!c)
        return false;
    return loeschen(*c, zeilen(*c, QString::fromLatin1(tag), bh::dispSchluessel(auft, disp),
                               [&](const Cursor &z) { return gehoertZu(z, auft, disp); }));
}

// This tag begins with the day, so the key is day, order, disposition. The day must be the
// disposition's own, since rows under another day are not found.
bool fumakostLoeschen(const QDate &tag, const QString &auft, double disp)
{
    Cursor *c = bh::tabelle(QStringLiteral("fumakost"));
    if (!c)
        return false;
    return loeschen(*c, zeilen(*c, QStringLiteral("fumakost_2"), vz::db::xDtos(tag) + bh::dispSchluessel(auft, disp),
                               [&](const Cursor &z) { return z.date("datum") == tag && gehoertZu(z, auft, disp); }));
}

// The person's overtime of the day marked deleted in the caller's `zeitwert`
// when the target is no longer exceeded; the number of rows marked (nothing
// after a refusal).
std::optional<int> mehrarbeitEntfernen(const QString &pers, const QString &zkto, const QDate &tag)
{
    // Both times are divided by 60 and rounded to two decimals before they are compared: 480
    // present against a target of 480 gives 8.00 against 8.00, which is not exceeded, so the
    // removal goes on. A balance other than zero in either account keeps the overtime, and the
    // answer is then 0 rows, not a refusal.
    const bhTageswerte w = bhTageswerteBerechnen(pers, tag, QString(20, u' '), 0);
    if (glTimeRound(w.anwesend / 60, 2) > glTimeRound(w.soll / 60, 2) || w.saldo != 0 || w.saldo2 != 0)
        return 0;
    Cursor *zw = bh::tabelle(QStringLiteral("zeitwert"));
    if (!zw)
        return std::nullopt;
    const QString person = bh::breit(pers, 10), code = bh::breit(zkto, 10);
    // The key holds person, account and day but no order, so the overtime rows of all bookings of
    // that day are taken, not just those of one disposition.
    const QList<qint64> saetze = zeilen(*zw, QStringLiteral("zeitwert_3"), person + code + vz::db::xDtos(tag), [&](const Cursor &z) {
        return z.text("pers_nr") == person && z.text("zkto_nr") == code && z.date("datum") == tag;
    });
    if (!loeschen(*zw, saetze))
        return std::nullopt;
    return int(saetze.size());
}

const QString kMehrarbeitEntfernt = QStringLiteral("Nach dem Löschen wurde die Sollzeit erreicht bzw. unterschritten!\r\r"
                                                   "Die Mehrarbeit wurde auf allen Buchungen des Tages entfernt.");

// The disposition sought on auftdisp_1; nullptr (after the message the caller
// gives) when it is missing.
Cursor *dispositionSuchen(const QString &auft, double disp)
{
    Cursor *c = bh::tabelle(QStringLiteral("auftdisp"));
    if (!c)
        return nullptr;
    // On success the cursor stands on the disposition found, and callers read its fields straight
    // away.
    return bh::suchen(*c, QStringLiteral("auftdisp_1"), bh::dispSchluessel(auft, disp)) ? c : nullptr;
}

// Final step of both deletions: a refused save drops the pending changes, so no half-deleted
// booking waits in the buffers for a later save.
bool speichernOderVerwerfen()
{
    if (glTableUpdate())
        return true;
    glTableRevert();
    glFehler(QStringLiteral("Die Disposition konnte nicht gelöscht werden !"));
    return false;
}

const QString kFakturiert =
    QStringLiteral("Diese Disposition ist bereits fakturiert. Es kann nur noch eine Gutschrift erstellt werden !");

} // namespace

// ---- a person's day recomputed ------------------------------------------------

bool bhTagessummenBerechnen(const QString &pcPers_nr, const QDate &pdDatum, const bhTagessummenArt &art)
{
    // Rebuilds one person's day in a fixed order: absence, sum accounts, balance, then the
    // balances on the person's record. Each step writes into the buffered `zeitwert` and later
    // steps sum up from there, so the order must be kept. Nothing is saved here; after false the
    // caller has to revert.
    const auto s = bh::sitzung();
    Cursor *zw = bh::tabelle(QStringLiteral("zeitwert"));
    Cursor *pers = bh::tabelle(QStringLiteral("pers"));
    if (!s || !zw || !pers)
        return false;
    const QString person = bh::breit(pcPers_nr, 10);
    const QString tag = vz::db::xDtos(pdDatum);
    std::optional<vz::mt::Kontext> eigener;
    // A caller's context is used when there is one; otherwise a context of our own is built in
    // `eigener` and lives until the function returns.
    vz::mt::Kontext &k = art.kontext ? *art.kontext : eigener.emplace(*s);
    // inside a level, where the cursor holds the person's values as stored: the day's values read with one
    // statement, which the sums and writers below take instead of seeking each member (a change by anything else,
    // a hook's exchange, ends it; without a level or with pending rows they seek as before)
    (void)mtTageswerteLesen(k, person, pdDatum, pdDatum);
    // A negative absence is written as 0, so a sum of -1.5 becomes 0. The flag `fehlzeitAuchNull`
    // changes only the mode handed to the writer, not the value.
    if (art.fehlzeit) {
        const QString fehl = konto("zkto_fehl");
        if (!mtZeitwertSetzen(k, person, pdDatum, fehl, std::max(0.0, mtZeitSummen(k, person, pdDatum, fehl)),
                              art.fehlzeitAuchNull ? MtNeu::Immer : MtNeu::NurPositiv))
            return false;
    }
    // The hook runs after the absence is written and before the sum accounts are read, so changes
    // it makes to the day can still enter the sums.
    bhCase_vorSummen(person, pdDatum, bh::breit(art.auft_nr, 20), art.disp_nr, QStringLiteral("zeitwert"));
    // Without `summenNachEinstellung` the sums are built whatever the setting says; with it the
    // setting decides.
    const bool summen = !art.summenNachEinstellung || ProjektUmgebung().trimmedFlag("zkto_sumintagesübersicht");
    // Reads the settings zkto_sum1 to zkto_sum10, each with an optional condition such as
    // zkto_sum3wenn. An empty entry is passed over and does not end the loop, so gaps in the
    // numbering are allowed.
    for (int n = 1; summen && n <= 10; ++n) {
        const QByteArray name = "zkto_sum" + QByteArray::number(n);
        const QString code = ProjektUmgebung().text(name.constData()).trimmed();
        if (code.isEmpty())
            continue;
        const QString bedingung = ProjektUmgebung().text((name + "wenn").constData()).trimmed();
        if (!bedingung.isEmpty()) {
            // The condition program gets the person without trailing blanks and the day as text.
            // Its answer is also left in the setting `zkto_sum`, and a no skips this account
            // without touching its row.
            const bool antwort =
                glBedingungsprogramm(glHookOrdnerStandard(), bedingung, {vz::db::trimRight(person), tag});
            ProjektUmgebung().set(QStringLiteral("zkto_sum"), antwort);
            if (!antwort)
                continue;
        }
        if (!mtGiltamZkto(k, code, pdDatum, false))
            continue;
        // The sum is taken afresh for each account, after the accounts with lower numbers were
        // written, so the numbering of the settings is also the order of calculation.
        double wert = mtZeitSummen(k, person, pdDatum, bh::breit(code, 10));
        if (art.summenAbNull && wert < 0)
            wert = 0;
        if (!mtZeitwertSetzen(k, person, pdDatum, bh::breit(code, 10), wert, MtNeu::NurUngleichNull))
            return false;
    }
    if (art.vorSaldoHook)
        bhCase_Vepersta_vorSaldo(person, pdDatum);
    // Without a valid end date the balances on the person's record run up to today, not just up to
    // the day being recomputed.
    const QDate saldoBis = art.saldoBis.isValid() ? art.saldoBis : vz::Clock::today();
    const QString saldo = konto(mtGleit(k, person, pdDatum) ? "zkto_glsaldo" : "zkto_saldo");
    if (!mtZeitwertSetzen(k, person, pdDatum, saldo, mtZeitSummen(k, person, pdDatum, saldo)))
        return false;
    // When `personSalden` is off the person is not even sought, and the log entries below stay out
    // too, as they need both flags.
    const bool personDa = art.personSalden && bh::suchen(*pers, QStringLiteral("pers_1"), person);
    if (personDa) {
        if (const vz::db::Status st = pers->replace(
                QStringLiteral("saldo"), mtSaldobis(k, QStringLiteral("zeitwert"), konto("zkto_saldo"), person, saldoBis));
            !st) {
            bh::datenfehler(st.error());
            return false;
        }
    } else if (art.ohnePersonMelden && art.personSalden) {
        glLogbuch(QStringLiteral("Fehler bei Saldo1 - Prozedur: zeitkontensummmenberechnen"));
    }
    // The second balance is optional: with an empty setting neither its day row nor the person's
    // field is touched.
    if (!ProjektUmgebung().text("zkto_saldo2").trimmed().isEmpty()) {
        const QString saldo2 = konto("zkto_saldo2");
        const double wert = mtZeitSummen(k, person, pdDatum, saldo2);
        // The mode `NurUngleichNull` needs both the caller's wish and the setting
        // `allesaldengleich`; if either is missing, the writer gets `Nie`.
        if (!mtZeitwertSetzen(k, person, pdDatum, saldo2, wert,
                              art.saldo2ZeileNeu && ProjektUmgebung().trimmedFlag("allesaldengleich")
                                  ? MtNeu::NurUngleichNull
                                  : MtNeu::Nie))
            return false;
        if (personDa) {
            // The person is sought again because the calculations since the first replace may have
            // moved the cursor, and the replace below writes to whatever row is current.
            if (!bh::suchen(*pers, QStringLiteral("pers_1"), person))
                return false;
            if (const vz::db::Status st = pers->replace(
                    QStringLiteral("saldo2"), mtSaldo2bis(k, QStringLiteral("zeitwert"), saldo2, person, saldoBis));
                !st) {
                bh::datenfehler(st.error());
                return false;
            }
        } else if (art.ohnePersonMelden && art.personSalden) {
            glLogbuch(QStringLiteral("Fehler bei Saldo2 - Prozedur: zeitkontensummmenberechnen"));
        }
    }
    // The sum functions return plain numbers and cannot report a failed read, so the context is
    // asked at the end. A day calculated after a data error is thus not passed off as good.
    return !k.hatteDatenfehler();
}

// ---- deleting -------------------------------------------------------------------

bool bhDispositionLoeschen(const QString &pcAuft_nr, double pnDisp_nr)
{
    // True means that the deletion was saved. False covers a declined question and an invoiced
    // disposition as well as a failure, so a caller cannot tell these apart.
    if (!glFrageJN(QStringLiteral("Wollen Sie diese Disposition tatsächlich löschen ?")))
        return false;
    Cursor *disp = dispositionSuchen(pcAuft_nr, pnDisp_nr);
    if (!disp) {
        glSchwererDateiFehler(QStringLiteral("Auftragsdispositionen"));
        return false;
    }
    // Status 6 and above is locked. bhDispositionenErledigen writes 6, so dispositions closed
    // there can no longer be deleted here either.
    if (disp->number("auftstatus") > 5) {
        glMeldung(kFakturiert);
        return false;
    }
    // Day, catalogue item and record number are noted now, because the steps below may move this
    // cursor and the row is needed again at the very end.
    const QDate tag = disp->date("dispdat");
    const QString karb = disp->text("karb_nr");
    const qint64 dispSatz = disp->recno();

    // everything goes into the form's buffers; the one save below writes it
    const auto abbrechen = [] {
        glTableRevert();
        glFehler(QStringLiteral("Die Disposition konnte nicht gelöscht werden !"));
        return false;
    };
    // The persons are read before their rows are deleted; afterwards zeilen would pass over those
    // rows and nobody's day would be recomputed.
    QStringList personen;
    Cursor *ap = bh::tabelle(QStringLiteral("auftpers"));
    if (!ap)
        return abbrechen();
    const QList<qint64> apZeilen = zeilen(*ap, QStringLiteral("auftpers_3"), bh::dispSchluessel(pcAuft_nr, pnDisp_nr),
                                          [&](const Cursor &z) { return gehoertZu(z, pcAuft_nr, pnDisp_nr); });
    for (const qint64 satz : apZeilen)
        if (ap->go(satz).ok())
            personen.append(ap->text("pers_nr"));
    if (!loeschen(*ap, apZeilen) || !detailsLoeschen("auftfuma", "auftfuma_2", pcAuft_nr, pnDisp_nr))
        return abbrechen();

    Cursor *aa = bh::tabelle(QStringLiteral("auftarti"));
    if (!aa)
        return abbrechen();
    for (const qint64 satz : zeilen(*aa, QStringLiteral("auftarti_1"), bh::dispSchluessel(pcAuft_nr, pnDisp_nr),
                                    [&](const Cursor &z) { return gehoertZu(z, pcAuft_nr, pnDisp_nr); })) {
        if (!aa->go(satz).ok())
            return abbrechen();
        // Article kinds below 4 are booked back into stock with the quantity negated, so a
        // delivery of 5 is passed as -5. Kind 4, which bhDurchgangAbhaken writes for a fixed
        // price, moves no stock. The booking comes before the row's deletion since it needs the
        // row's values.
        if (aa->number("artiart") < 4
            && !bhArtiAbZu(aa->text("lort_nr"), aa->text("arti_nr"), 2, -aa->number("liefermenge"),
                           aa->number("eeinzelpreis"), aa->date("dispdat")))
            return abbrechen();
        if (!loeschen(*aa, {satz}))
            return abbrechen();
    }
    if (!detailsLoeschen("auftrech", "auftrech_1", pcAuft_nr, pnDisp_nr) || !fumakostLoeschen(tag, pcAuft_nr, pnDisp_nr))
        return abbrechen();

    // the persons' days
    Cursor *zw = bh::tabelle(QStringLiteral("zeitwert"));
    if (!zw)
        return abbrechen();
    const QString buchung = bh::dispSchluessel(pcAuft_nr, pnDisp_nr);
    QStringList verschieden;
    for (const QString &p : personen) {
        if (p.trimmed().isEmpty())
            continue;
        // `personen` may name someone twice when the disposition has several rows for that person;
        // `verschieden` keeps each number once for the overtime step further down.
        if (!verschieden.contains(p))
            verschieden.append(p);
        const QString person = bh::breit(p, 10);
        // The order field of `zeitwert` starts with the booking key of 26 characters, 20 for the
        // order and 6 for the disposition, hence the cut to 26 before comparing.
        if (!loeschen(*zw, zeilen(*zw, QStringLiteral("zeitwert_1"), person + vz::db::xDtos(tag) + buchung, [&](const Cursor &z) {
                return z.text("pers_nr") == person && z.date("datum") == tag
                       && z.text("auft_nr").left(26) == buchung;
            })))
            return abbrechen();
        // The booking's time rows are already marked deleted at this point, so the absence and the
        // sums are rebuilt without them.
        bhTagessummenArt art;
        art.fehlzeit = true;
        if (!bhTagessummenBerechnen(person, tag, art))
            return abbrechen();
    }

    // the catalogue item's pass counter of the booking's business year
    if (!bhDurchgangZuruecknehmen(karb, tag))
        return abbrechen();

    // the overtime of every person of the booking, once the target is met
    int entfernt = 0;
    // Runs after the day loop, so the target is checked once the booking's times are gone. The
    // rows removed are added up over the persons just to decide whether the notice is shown.
    for (const QString &p : verschieden) {
        const auto n = mehrarbeitEntfernen(p, konto("zkto_mehr"), tag);
        if (!n)
            return abbrechen();
        entfernt += *n;
    }

    // The disposition goes last and is addressed by the record number noted at the start, whatever
    // row the cursor has reached since.
    if (!disp->go(dispSatz).ok() || !loeschen(*disp, {dispSatz}))
        return abbrechen();
    if (!speichernOderVerwerfen())
        return false;
    // The notice waits for the save, because a refused save would have put the overtime back.
    if (entfernt > 0)
        glMeldung(kMehrarbeitEntfernt);
    return true;
}

bool bhDurchgangZuruecknehmen(const QString &pcKarb_nr, const QDate &pdDatum)
{
    // A booking without a catalogue item, or with an item that no longer exists, has nothing to
    // take back and counts as success. Only a missing table or a refused change gives false.
    if (pcKarb_nr.trimmed().isEmpty())
        return true;
    Cursor *kb = bh::tabelle(QStringLiteral("karb"));
    if (!kb)
        return false;
    if (!bh::suchen(*kb, QStringLiteral("karb_1"), pcKarb_nr))
        return true;
    const QDate grenze = bh::infoDatum("jaabdatum");
    // Bookings after the limit day count in `dgerlneu`. The limit day itself, earlier days and any
    // day without a valid limit count in `dgerledigt`.
    const char *feld = grenze.isValid() && pdDatum > grenze ? "dgerlneu" : "dgerledigt";
    // The counter is changed by -1 relative to its stored value instead of being written as a
    // total worked out here.
    return bh::relativAendern(*kb, feld, -1, Condition::eq(QStringLiteral("karb_nr"), pcKarb_nr));
}

bool bhDispositionLoeschenRech(const QString &pcAuft_nr, double pnDisp_nr)
{
    // The shorter deletion: it removes the `auftrech` and `fumakost` rows and the disposition, but
    // leaves persons, articles, stock and day totals alone. bhDispositionLoeschen handles those as
    // well.
    if (!glFrageJN(QStringLiteral("Wollen Sie diese Disposition tatsächlich löschen ?")))
        return false;
    Cursor *disp = dispositionSuchen(pcAuft_nr, pnDisp_nr);
    if (!disp) {
        glFehler(QStringLiteral("Buchung kann nicht gelesen werden -->") + bh::dispSchluessel(pcAuft_nr, pnDisp_nr));
        return false;
    }
    if (disp->number("auftstatus") > 5) {
        glMeldung(kFakturiert);
        return false;
    }
    const QDate tag = disp->date("dispdat");
    const qint64 dispSatz = disp->recno();
    // The conditions run from left to right and stop at the first failure. The disposition itself
    // is therefore marked only after its detail rows, and one revert undoes whatever was marked.
    if (!detailsLoeschen("auftrech", "auftrech_1", pcAuft_nr, pnDisp_nr) || !fumakostLoeschen(tag, pcAuft_nr, pnDisp_nr)
        || !disp->go(dispSatz).ok() || !loeschen(*disp, {dispSatz})) {
        glTableRevert();
        glFehler(QStringLiteral("Die Disposition konnte nicht gelöscht werden !"));
        return false;
    }
    return speichernOderVerwerfen();
}

vz::db::Result<bool> bhMehrarbeitLoeschen(const QString &pcPers_nr, const QString &pcZkto_nr, const QDate &pdDatum)
{
    // There are three outcomes: an error, false when there was nothing to remove, and true when
    // rows were removed and saved. A caller must test for the error before reading the bool.
    const QString alias = QStringLiteral("zeitwert");
    const auto n = mehrarbeitEntfernen(pcPers_nr, pcZkto_nr, pdDatum);
    if (!n) {
        if (vz::db::Cursor *zw = bh::tabelle(alias, false))
            zw->revert();
        // The helper reports a refusal only as an empty result, so a general error is put together
        // here for the caller.
        vz::db::Error fehler;
        fehler.number = vz::db::errc::Engine;
        fehler.text = QStringLiteral("Die Mehrarbeit konnte nicht entfernt werden !");
        return fehler;
    }
    if (*n == 0)
        return false;
    // saved without a box: the caller's level decides, the caller reports
    if (const vz::db::Status st = bh::sitzung()->tableUpdate({alias}); !st) {
        // The marks are dropped after a refusal; otherwise the next save of this cursor would try
        // the same deletions again.
        if (vz::db::Cursor *zw = bh::tabelle(alias, false))
            zw->revert();
        vz::db::Error fehler = st.error();
        if (fehler.number == vz::db::errc::DuplicateKey)
            fehler.text = vz::db::duplicateKeyText();
        return fehler;
    }
    return true;
}

// ---- closing and naming -----------------------------------------------------------

vz::db::Status bhDispositionenErledigen(const QString &pcAuft_nr, const QDate &pdDatum)
{
    Cursor *c = bh::tabelle(QStringLiteral("auftdisp"));
    if (!c)
        return {};
    bh::Stand stand(*c);
    // A filter on the form would hide rows from the walk and leave them open, so it is lifted.
    // `stand` is created beforehand, while the cursor is still as the caller left it.
    if (!c->filter().isTrue()) {
        if (vz::db::Status st = c->setFilter({}); !st)
            return st;
    }
    const QString auftrag = bh::breit(pcAuft_nr, 20);
    const QList<qint64> saetze = zeilen(*c, QStringLiteral("auftdisp_1"), auftrag,
                                        [&](const Cursor &z) { return z.text("auft_nr") == auftrag; });
    vz::db::Status ergebnis;
    for (const qint64 satz : saetze) {
        if (vz::db::Status st = c->go(satz); !st) {
            ergebnis = st;
            break;
        }
        // Only status 2 is closed; rows with any other status stay as they are.
        if (c->number("auftstatus") != 2)
            continue;
        // The invoice number -1 marks the row as settled without an invoice. As it is not 0,
        // bhDispDat no longer counts the row among the open days.
        if (vz::db::Status st = c->replace({{QStringLiteral("auftstatus"), 6},
                                             {QStringLiteral("rgnr"), -1},
                                             {QStringLiteral("rgdat"), pdDatum}});
            !st) {
            // Leaves the loop rather than the function, so that the cursor is still put back
            // below. Rows changed earlier stay pending, and saving or reverting them is up to the
            // caller.
            ergebnis = st;
            break;
        }
    }
    stand.zurueck(true, true);
    return ergebnis;
}

QString bhDispStatus(int pnStatus)
{
    const QString kein = QStringLiteral("Kein Status");
    if (pnStatus <= 0)
        return kein;
    const QStringList teile = ProjektUmgebung().text("dispstati").split(u',');
    // pair n: the text at 2n - 2, its number after it
    const qsizetype i = 2 * qsizetype(pnStatus) - 2;
    // With the setting "offen,1,fertig,2" status 2 gives index 2, "fertig", while status 3 gives
    // index 4, past the end, and so "Kein Status". The text must be followed by its number to
    // count, but that number is not compared with the status. An empty setting splits into one
    // empty part and also ends here.
    if (i + 1 >= teile.size())
        return kein;
    return teile.at(i);
}

bool bhDurchgangAbhaken()
{
    // Works on the rows on which the cursors `auftdisp` and `auftkopf` stand at the time of the
    // call; the caller has to place them first.
    Cursor *disp = bh::tabelle(QStringLiteral("auftdisp"));
    Cursor *kopf = bh::tabelle(QStringLiteral("auftkopf"));
    Cursor *kb = bh::tabelle(QStringLiteral("karb"));
    Cursor *aa = bh::tabelle(QStringLiteral("auftarti"));
    if (!disp || !kopf || !kb || !aa)
        return false;
    // The catalogue is kept per order when the setting is "A", otherwise per object. The search
    // key is "L", then that number, then the disposition's `aart_nr`.
    const bool jeAuftrag = ProjektUmgebung().text("lv").trimmed() == QLatin1String("A");
    const QString schluessel = QStringLiteral("L") + disp->text(jeAuftrag ? "auft_nr" : "obje_nr")
                               + disp->text("aart_nr");
    if (!bh::suchen(*kb, QStringLiteral("karb_6"), schluessel)) {
        glMeldung(QStringLiteral("Es existiert kein entsprechender Eintrag im Leistungsverzeichnis zu diesem ")
                  + (jeAuftrag ? QStringLiteral("Auftrag") : QStringLiteral("Objekt")));
        return false;
    }
    // A filled item number means a pass was already ticked off for this booking, so the counter is
    // not raised a second time.
    if (!disp->trimmedText("karb_nr").isEmpty()) {
        glMeldung(QStringLiteral("Für diese Buchung wurde bereits ein Durchgang als erledigt gekennzeichnet!"));
        return false;
    }
    // A no returns true: nothing was changed and nothing went wrong.
    if (!glFrageJN(QStringLiteral("Wollen Sie jetzt einen fertigen Durchgang abhaken?")))
        return true;
    const QString karbNr = kb->text("karb_nr");
    const QDate tag = disp->date("dispdat");
    const char *feld = tag > ProjektUmgebung().date("aktujahr") ? "dgerlneu" : "dgerledigt";
    const auto zuruecknehmen = [&] {
        // Only the three tables changed here are reverted, which leaves pending changes in the
        // form's other tables alone.
        for (const char *a : {"karb", "auftarti", "auftdisp"})
            glTableRevert(QString::fromLatin1(a));
    };
    if (!bh::relativAendern(*kb, feld, 1, Condition::eq(QStringLiteral("karb_nr"), karbNr))) {
        zuruecknehmen();
        return false;
    }
    QString hinweis = QStringLiteral("Der Durchgang wurde abgehakt");
    // With `wiesatz` 3 the pass is also booked as a fixed-price line: quantity 1 at the catalogue
    // price, with kind 4 so that a later deletion leaves the stock alone.
    if (std::llround(kopf->number("wiesatz")) == 3) {
        const QString auft = disp->text("auft_nr");
        const double dispNr = disp->number("disp_nr");
        const qint64 dispSatz = disp->recno();
        const vz::db::RowValues zeile = {
            {QStringLiteral("auft_nr"), auft},          {QStringLiteral("disp_nr"), dispNr},
            {QStringLiteral("dispdat"), tag},           {QStringLiteral("lfd_nr"), 1},
            {QStringLiteral("arti_nr"), karbNr},        {QStringLiteral("liefermenge"), 1},
            {QStringLiteral("lieferdat"), tag},         {QStringLiteral("eeinzelpreis"), kb->number("epreis")},
            {QStringLiteral("bez"), kb->text("bez")}, {QStringLiteral("einheit"), kb->text("einheit")},
            {QStringLiteral("ustc_nr"), kb->text("ustc_nr")}, {QStringLiteral("artiart"), 4}};
        if (const vz::db::Status st = aa->append(zeile); !st) {
            bh::datenfehler(st.error());
            zuruecknehmen();
            return false;
        }
        // the fixed-price total by the writer's rule: the fixed-price lines alone (material has its own total)
        double summe = 0;
        // The lines are walked after the append so that the new one can be counted. Fixed-price
        // amounts of 120.00 and 45.50 give 165.50; a line without `festpreis` adds nothing.
        for (const qint64 satz : zeilen(*aa, QStringLiteral("auftarti_1"), bh::dispSchluessel(auft, dispNr),
                                        [&](const Cursor &z) { return gehoertZu(z, auft, dispNr); }))
            if (aa->go(satz).ok())
                if (const Artibetrag b = bhArtiBetrag(int(std::lround(aa->number("artiart"))),
                                                      aa->number("liefermenge"), aa->number("eeinzelpreis"));
                    b.festpreis)
                    summe += b.betrag;
        // The record number leads back to the disposition before its total and item number are
        // written, both in one replace.
        if (!disp->go(dispSatz).ok()
            || !disp->replace({{QStringLiteral("efeskostbg"), glRound(summe, 2)}, {QStringLiteral("karb_nr"), karbNr}})
                    .ok()) {
            zuruecknehmen();
            return false;
        }
        hinweis = QStringLiteral("Der Durchgang wurde abgehakt und eine Festpreis-Buchung durchgeführt");
    }
    // the three tables in one transaction; the notice after the commit
    const auto s = bh::sitzung();
    const vz::db::Status st = s->tableUpdate({QStringLiteral("karb"), QStringLiteral("auftarti"), QStringLiteral("auftdisp")});
    if (!st) {
        zuruecknehmen();
        bh::datenfehler(st.error());
        return false;
    }
    glMeldung(hinweis);
    return true;
}

// ---- figures and checks ---------------------------------------------------------

bool bhueberschneidung(const QString &pcAuft_nr, double pnDisp_nr, const QString &pcPers_nr, const QString &pcVon,
                       const QString &pcBis, const QDate &pdDatum)
{
    bh::Auswahl auswahl;
    Cursor *ap = bh::tabelle(QStringLiteral("auftpers"));
    if (!ap)
        return false;
    // The position is noted because the form may be showing this cursor; record number and
    // end-of-table flag are both needed to restore it.
    const qint64 satz = ap->recno();
    const bool ende = ap->eof();
    const QString person = bh::breit(pcPers_nr, 10);
    bool ueber = false;
    if (bh::positionieren(*ap, QStringLiteral("auftpers_2"), vz::db::xDtos(pdDatum) + person))
        do {
            if (ap->date("dispdat") != pdDatum || ap->text("pers_nr") != person)
                break;
            // The booking being checked must not collide with itself. `continue` in this loop
            // jumps to the condition, so the cursor still moves on.
            if (ap->isDeleted() || gehoertZu(*ap, pcAuft_nr, pnDisp_nr))
                continue;
            // Each end of the span is a time joined with its suffix field, so `pcVon` and `pcBis`
            // must arrive in the same joined form. Any result other than 0 counts as an overlap,
            // and the first one ends the search.
            if (mtZeitpaarSchnitt(pcVon, pcBis, ap->text("vonuhr") + ap->text("vonfv"),
                                  ap->text("bisuhr") + ap->text("bisfv"))
                != 0) {
                ueber = true;
                break;
            }
        } while (bh::weiter(*ap));
    // A cursor that stood past the end has no row to return to, so it is taken to the last row and
    // one step further.
    if (satz != 0)
        (void)ap->go(satz);
    else if (ende && ap->last().ok() && ap->onRow())
        (void)ap->skip(1);
    return ueber;
}

namespace {

// Adds up `anzstd` over the disposition's rows that `zaehlt` accepts and puts the cursor back
// afterwards. A missing table gives 0, the same as a disposition without rows.
double stunden(const char *alias, const char *tag, const QString &auft, double disp,
               const std::function<bool(const Cursor &)> &zaehlt)
{
    bh::AuswahlMitTag auswahl;
    Cursor *c = bh::tabelle(QString::fromLatin1(alias));
    if (!c)
        return 0;
    bh::Stand stand(*c);
    double summe = 0;
    for (const qint64 satz : zeilen(*c, QString::fromLatin1(tag), bh::dispSchluessel(auft, disp),
                                    [&](const Cursor &z) { return gehoertZu(z, auft, disp); }))
        if (c->go(satz).ok() && zaehlt(*c))
            summe += c->number("anzstd");
    stand.zurueck();
    return summe;
}

} // namespace

double bhDispPersstd(const QString &pcAuft_nr, double pnDisp_nr)
{
    return stunden("auftpers", "auftpers_3", pcAuft_nr, pnDisp_nr, [](const Cursor &) { return true; });
}

double bhDispFumastd(const QString &pcAuft_nr, double pnDisp_nr, const QString &pcSatzart)
{
    // An empty `pcSatzart` counts all rows of the disposition; otherwise both sides are compared
    // without surrounding blanks.
    const QString art = pcSatzart.trimmed();
    return stunden("auftfuma", "auftfuma_2", pcAuft_nr, pnDisp_nr,
                   [&](const Cursor &c) { return art.isEmpty() || c.trimmedText("satzart") == art; });
}

QString bhaartdisp(const QString &pcAuft_nr, double pnDisp_nr)
{
    bh::Auswahl auswahl;
    Cursor *c = bh::tabelle(QStringLiteral("auftdisp"));
    if (!c)
        return QString();
    bh::Stand stand(*c);
    // The value is copied out before the cursor is put back, since it would otherwise come from
    // the caller's row. A disposition that is not found gives an empty text.
    const QString aart = bh::suchen(*c, QStringLiteral("auftdisp_1"), bh::dispSchluessel(pcAuft_nr, pnDisp_nr))
                             ? c->text("aart_nr")
                             : QString();
    stand.zurueck();
    return aart;
}

QDate bhDispTage::element(int n) const
{
    // Numbers the four dates from 1, not 0; any other number gives an invalid date.
    switch (n) {
    case 1: return erster;
    case 2: return letzter;
    case 3: return ersterOffen;
    case 4: return letzterOffen;
    default: return {};
    }
}

bhDispTage bhDispDat(const QString &pcAuft_nr, const QString &pcAlias, const QDate &pdVon, const QDate &pdBis)
{
    bh::Auswahl auswahl;
    bhDispTage t;
    Cursor *c = bh::tabelle(pcAlias);
    if (!c)
        return t;
    const QString auftrag = bh::breit(pcAuft_nr, 20);
    // The first matching row sets the first date and each later one overwrites the last, so the
    // results are the earliest and latest day only as far as the tag runs by date within the
    // order.
    if (bh::positionieren(*c, QStringLiteral("auftdisp_2"), auftrag))
        do {
            if (c->text("auft_nr") != auftrag)
                break;
            if (c->isDeleted())
                continue;
            const QDate d = c->date("dispdat");
            // Without a valid `pdVon` there is no range at all, and `pdBis` is then ignored too.
            // With days 3, 10 and 17 and a range from 5 to 12, both first and last become 10.
            if (!pdVon.isValid() || (d >= pdVon && (!pdBis.isValid() || d <= pdBis))) {
                if (!t.erster.isValid())
                    t.erster = d;
                t.letzter = d;
            }
            // The open days ignore the range: if days 3 and 17 have invoice number 0, they become
            // first and last open day even for a range from 5 to 12.
            if (c->number("rgnr") == 0) {
                if (!t.ersterOffen.isValid())
                    t.ersterOffen = d;
                t.letzterOffen = d;
            }
        } while (bh::weiter(*c));
    return t;
}

bool bhDispCheck()
{
    bhWartenFenster(QStringLiteral("Buchungen werden geprüft...."), 1);
    const auto s = bh::sitzung();
    // Each way out goes through here, so the waiting window does not stay open. The result is true
    // in every case and says nothing about whether duplicates were found.
    const auto ende = [] {
        bhWartenFenster(QString(), 0);
        return true;
    };
    if (!s)
        return ende();
    const auto r = s->query(Query(QStringLiteral("SELECT count(*), (SELECT count(*) FROM (SELECT DISTINCT \"auft_nr\", "
                                                 "\"disp_nr\" FROM {auftdisp}) d) FROM {auftdisp}")));
    if (!r || r->rows.isEmpty()) {
        if (!r)
            bh::datenfehler(r.error());
        return ende();
    }
    const qint64 zeilenZahl = r->rows.front().at(0).toLongLong(), paare = r->rows.front().at(1).toLongLong();
    // Each booking key should occur once. 1000 rows with 998 different keys mean two surplus rows;
    // equal counts end the check without walking the table.
    if (zeilenZahl == paare) {
        glLogbuch(QStringLiteral("bh_disp_check - Auftdisp OK"));
        return ende();
    }
    const QString text = QStringLiteral(" Es wurden Fehler in den Buchungstabellen festgestellt:\r Anzahl Buchungen   : ")
                         + QString::number(zeilenZahl).rightJustified(6) + QStringLiteral("\r Anzahl Buchungs Nr.: ")
                         + QString::number(paare).rightJustified(6) + u'\r';
    glMeldung(text);
    glLogbuch(text);
    if (!glFrageJN(QStringLiteral(" Es wurden Fehler festgestellt-Sollen die Buchungen genauer geprüft werden?")))
        return ende();
    Cursor *c = bh::tabelle(QStringLiteral("auftdisp"));
    if (!c)
        return ende();
    // The record numbers are gathered in a pass of their own, so that changing rows afterwards
    // cannot affect the walk.
    QList<qint64> alle;
    if (c->first().ok())
        while (c->onRow()) {
            alle.append(c->recno());
            if (!bh::weiter(*c))
                break;
        }
    // a mark refused: reported, and none of the check's marks stays pending
    QList<qint64> markiert;
    // `markiert` collects the rows of both passes, the clearing and the marking, so a refusal in
    // the second also takes back what the first had emptied.
    const auto markieren = [&](qint64 satz, const QString &wert) {
        if (const vz::db::Status st = c->replace(QStringLiteral("kgst_nr"), wert); !st) {
            for (const qint64 r : std::as_const(markiert))
                c->revertRow(r);
            c->revertRow(satz);
            bh::datenfehler(st.error());
            return false;
        }
        markiert.append(satz);
        return true;
    };
    // Whatever `kgst_nr` held is emptied first, so that after the check the mark stands only on
    // rows found to be duplicates in this run.
    for (const qint64 satz : alle)
        if (c->go(satz).ok() && !c->trimmedText("kgst_nr").isEmpty() && !markieren(satz, QString()))
            return ende();
    QString vorher;
    QList<qint64> doppelt;
    if (bh::positionieren(*c, QStringLiteral("auftdisp_1"), QString()))
        do {
            bhWartenFenster(QStringLiteral("Buchungen werden geprüft....") + c->text("auft_nr"), 1);
            const QString schluessel = bh::dispSchluessel(c->text("auft_nr"), c->number("disp_nr"));
            // On this tag equal keys follow one another, so comparing with the row before is
            // enough. The first row of a group is not listed: three rows with the same key give
            // two entries.
            if (schluessel == vorher)
                doppelt.append(c->recno());
            vorher = schluessel;
        } while (bh::weiter(*c));
    for (const qint64 satz : doppelt)
        if (c->go(satz).ok() && !markieren(satz, QStringLiteral("DOPPELT")))
            return ende();
    // Clearing and marks are saved together, before the list is built; if the save fails, no list
    // appears.
    if (!glTableUpdate(QStringLiteral("auftdisp")))
        return ende();
    // the marked rows in a working cursor for the list window
    const QString liste = QStringLiteral("curdispdoppelt");
    // A working cursor of the same name left from an earlier run is closed before the new one is
    // created.
    s->close(liste);
    auto w = s->createCursor(liste, QStringLiteral("AUFT_NR C (20),DISP_NR N (6,0),DISPDAT D"));
    vz::db::Status st = w.status();
    // `st` starts as the result of the creation and then takes that of each append, so the first
    // failure stops the filling and leads to the message instead of the list.
    if (w)
        for (const qint64 satz : doppelt)
            if (st && c->go(satz).ok())
                st = (*w)->append({{QStringLiteral("auft_nr"), c->text("auft_nr")},
                                   {QStringLiteral("disp_nr"), c->number("disp_nr")},
                                   {QStringLiteral("dispdat"), c->date("dispdat")}});
    if (st) {
        (void)(*w)->first();
        bhWartenFenster(QString(), 0);
        glListeZeigen(liste, QStringLiteral("Doppelte Buchungen"), QStringLiteral("ESC = Fenster schließen!"));
    } else {
        bh::datenfehler(st.error());
    }
    s->close(liste);
    return ende();
}
