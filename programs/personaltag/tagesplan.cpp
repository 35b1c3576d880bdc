/*
 * Turns a day's planning into staged changes of the plan row in `zpla` and of the person's time
 * values, and reads the target and balances that go with it. ptGutschriften works out the credits
 * of special days as accounts with minutes, once for the codes in the row and once for the new
 * ones; the old credits are taken back before the new are set, and the customer rows follow the
 * same two steps. Codes and accounts are padded to ten characters before they are sought or
 * compared. A refusal ends a change with false, and steps staged before it are not undone here.
 */
#include "programs/personaltag/tagesplan.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>
#include <optional>
#include <utility>

using vz::db::Cursor;
using vz::db::RowValues;

namespace {

// Pads to exactly `breite` characters and cuts what is longer: "0305" becomes "0305" and six
// blanks. Keys and account comparisons below rely on this fixed width.
QString code(const QString &text, int breite = 10)
{
    return vz::db::trimRight(text).leftJustified(breite, u' ', true);
}

// An empty setting comes back as ten blanks, not as an empty string, so a test for a missing
// setting has to trim first.
QString konto(const char *einstellung)
{
    return code(ProjektUmgebung().text(QString::fromUtf8(einstellung)));
}

// Reports a refused status through the context and passes the result on, so a caller can return it
// directly.
bool melden(vz::mt::Kontext &k, const vz::db::Status &st)
{
    if (!st)
        k.datenfehler(st.error());
    return st.ok();
}

// The day plan row of person and day (zpla_1), the cursor standing on it.
bool planZeile(Cursor &zpla, const QString &person, const QDate &datum)
{
    if (zpla.order().compare(QStringLiteral("zpla_1"), Qt::CaseInsensitive) != 0
        && !zpla.setOrder(QStringLiteral("zpla_1")).ok())
        return false;
    // The key is plain concatenation, so `person` must already be padded to ten characters or the
    // date would start at the wrong place.
    const auto r = zpla.seek(person + vz::db::xDtos(datum), vz::db::SeekMode::Exact, false);
    return r.ok() && *r && !zpla.isDeleted();
}

// Empty for a blank code, for a kind that cannot be read and for a kind without an account;
// ptGutschriften takes all three as no credit.
QString sondertagKonto(vz::mt::Kontext &k, const QString &zson)
{
    if (zson.trimmed().isEmpty())
        return {};
    vz::mt::Sondertag art;
    if (!mtZsonLesen(k, art, code(zson)) || art.zkto_nr.trimmed().isEmpty())
        return {};
    return code(art.zkto_nr);
}

// The customer rows that follow the special-day credits of a day, one rule
// per installation.
struct Kundenregel {
    vz::Installation installation;
    bool nurFreitag;
    QString gutschriftKonto; // only beside a credit of this account; empty: any special day
    QList<std::pair<QString, double>> setzen; // account and factor of W
    // A list of its own rather than the accounts of `setzen`, because an account may be set and
    // still stay when the special days go.
    QStringList zuruecknehmen;
};

const QList<Kundenregel> &kundenregeln()
{
    // Built once at the first call. The accounts pass through code() because kundenwert compares
    // them with the padded accounts of the credits.
    static const QList<Kundenregel> regeln{
        {vz::Installation::PauseNachLuecken, false, code(QStringLiteral("0305")),
         {{code(QStringLiteral("ZEMINUS")), -1}, {code(QStringLiteral("SALDOZE")), -1}},
         {code(QStringLiteral("ZEMINUS")), code(QStringLiteral("SALDOZE"))}},
        {vz::Installation::Morlinghof, true, QString(),
         {{code(QStringLiteral("ZEMINUS")), 1}, {code(QStringLiteral("SALDOZE")), -1}, {code(QStringLiteral("5183")), 1}},
         {code(QStringLiteral("ZEMINUS")), code(QStringLiteral("SALDOZE"))}},
    };
    return regeln;
}

// The first rule that fits the installation and weekday wins. The pointer leads into the static
// list and so stays valid after the call.
const Kundenregel *kundenregel(const QDate &tag)
{
    for (const Kundenregel &r : kundenregeln())
        if (vz::istInstallation(r.installation) && (!r.nurFreitag || tag.dayOfWeek() == Qt::Friday))
            return &r;
    return nullptr;
}

// W of the rule: the credit of its account, or the last credit of the day;
// none where the rule does not apply to these codes.
std::optional<double> kundenwert(const Kundenregel &r, const QList<PtGutschrift> &gutschriften, bool sondertag)
{
    // With T 480 and two kinds on different accounts, W is the 240 of the second half; one kind in
    // both halves gives a single credit and W 480. A special day without a credit gives W 0, which
    // still counts as a value, so the rows are set.
    if (r.gutschriftKonto.isEmpty())
        return sondertag ? std::optional<double>(gutschriften.isEmpty() ? 0 : gutschriften.back().minuten)
                         : std::nullopt;
    for (const PtGutschrift &g : gutschriften)
        if (g.zkto_nr == r.gutschriftKonto)
            return g.minuten;
    return std::nullopt;
}

bool kundenzeilenZuruecknehmen(vz::mt::Kontext &k, const QString &person, const QDate &tag,
                               const QList<PtGutschrift> &alt, bool sondertag)
{
    const Kundenregel *r = kundenregel(tag);
    // No rule, or a rule that did not apply to the old codes, is a success with nothing to do.
    if (!r || !kundenwert(*r, alt, sondertag))
        return true;
    for (const QString &zkto : r->zuruecknehmen)
        if (!mtZeitwertLoeschen(k, person, tag, zkto))
            return false;
    return true;
}

bool kundenzeilenSetzen(vz::mt::Kontext &k, const QString &person, const QDate &tag, const QList<PtGutschrift> &neu,
                        bool sondertag)
{
    const Kundenregel *r = kundenregel(tag);
    const std::optional<double> w = r ? kundenwert(*r, neu, sondertag) : std::nullopt;
    if (!w)
        return true;
    // For the rule on account "0305", a credit of 480 there gives "ZEMINUS" -480 and "SALDOZE"
    // -480.
    for (const auto &[zkto, faktor] : r->setzen)
        if (!mtZeitwertSetzen(k, person, tag, zkto, faktor * *w))
            return false;
    return true;
}

} // namespace

double PtSoll::minuten() const
{
    return mtStundenInMinuten(stunden);
}

PtSoll ptSollFuellen(vz::mt::Kontext &kontext, const QString &pcZtag_nr, const QDate &pdDatum)
{
    PtSoll soll;
    vz::mt::Tagesmodell modell;
    // A blank or unreadable model returns the defaults of PtSoll with `gefunden` false.
    if (pcZtag_nr.trimmed().isEmpty() || !mtZtagLesen(kontext, modell, code(pcZtag_nr), pdDatum))
        return soll;
    soll.gefunden = true;
    // Builds exactly six characters, five of time and one of flag; a missing flag becomes a blank,
    // so "08:00" without a flag is "08:00 ".
    const auto zeit = [](const QString &uhr, const QString &flag) {
        return uhr.leftJustified(5, u' ', true) + (flag.isEmpty() ? QStringLiteral(" ") : flag.left(1));
    };
    // An unfilled time such as "  :  " trims to ":", so that text counts as no fixed target too.
    // The begin alone decides between target and band.
    if (!modell.vonsoll1.trimmed().isEmpty() && modell.vonsoll1.trimmed() != u":") {
        soll.beginn = zeit(modell.vonsoll1, modell.vonsollfv1);
        soll.ende = zeit(modell.bissoll1, modell.bissollfv1);
    } else {
        soll.label = QStringLiteral("Band");
        soll.beginn = zeit(modell.vonband, modell.vonbandfv);
        soll.ende = zeit(modell.bisband, modell.bisbandfv);
    }
    soll.stunden = mtMinutenInStunden(modell.sollzeit1);
    soll.zpau_nr1 = modell.zpau_nr1;
    soll.zpau_nr2 = modell.zpau_nr2;
    soll.pause = mtMinutenInStunden(mtPauseDauer(kontext, modell.zpau_nr1, modell.zpau_nr2));
    return soll;
}

QList<PtGutschrift> ptGutschriften(vz::mt::Kontext &kontext, double pnSoll, const QString &pcZson1,
                                   const QString &pcZson2)
{
    // Only the first half is rounded and the second is the remainder, so nothing is lost on an odd
    // target: 455 splits into 228 and 227.
    const double erste = glRound(pnSoll / 2, 0);
    const double zweite = pnSoll - erste;
    const bool eins = !pcZson1.trimmed().isEmpty(), zwei = !pcZson2.trimmed().isEmpty();
    QList<PtGutschrift> out;
    const auto dazu = [&](const QString &zson, double minuten) {
        const QString k = sondertagKonto(kontext, zson);
        // The half of a kind without an account is dropped, not moved to the other half.
        if (k.isEmpty())
            return;
        // One entry per account is needed because setting a credit replaces the row's value: two
        // entries of 240 for one account would leave 240 instead of 480.
        for (PtGutschrift &g : out)
            if (g.zkto_nr == k) {
                g.minuten += minuten;
                return;
            }
        out.append({k, minuten});
    };
    if (eins)
        dazu(pcZson1, erste);
    if (zwei)
        dazu(pcZson2, zweite);
    return out;
}

bool ptSondertageAendern(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnSoll,
                         const QString &pcZson1, const QString &pcZson2, const PtSondertagArt &art)
{
    vz::db::Session &s = kontext.sitzung();
    Cursor *zpla = s.cursor(QStringLiteral("zpla"));
    if (!zpla)
        return melden(kontext, s.cursorOrError(QStringLiteral("zpla")).status());
    const QString person = code(pcPers_nr);
    const QString neu1 = code(pcZson1), neu2 = code(pcZson2);
    const bool leer = pcZson1.trimmed().isEmpty() && pcZson2.trimmed().isEmpty();
    if (planZeile(*zpla, person, pdDatum)) {
        // The record is remembered because the calls below work in the same session and may move
        // the cursor, while remove and replace act on the current row.
        const qint64 satz = zpla->recno();
        const QString alt1 = zpla->value(QStringLiteral("zson_nr1")).toString();
        const QString alt2 = zpla->value(QStringLiteral("zson_nr2")).toString();
        const bool nurSondertage = zpla->value(QStringLiteral("ztag_nr")).toString().trimmed().isEmpty()
                                   && zpla->value(QStringLiteral("zson_nr3")).toString().trimmed().isEmpty();
        // The old credits are recomputed from the row's codes and the T passed in, not read from
        // the bookings. The caller must therefore pass the T they were given for, or a different
        // amount is taken back.
        const QList<PtGutschrift> alt = ptGutschriften(kontext, pnSoll, alt1, alt2);
        // Taking back has to come before setting, or it would reduce the new credits. With T 480
        // and one kind in both halves changed to the first half only, 480 is taken back and then
        // 240 set.
        for (const PtGutschrift &g : alt)
            if (!mtZeitwertMindern(kontext, person, pdDatum, g.zkto_nr, g.minuten))
                return false;
        if (art.kundenzeilen
            && !kundenzeilenZuruecknehmen(kontext, person, pdDatum, alt,
                                          !alt1.trimmed().isEmpty() || !alt2.trimmed().isEmpty()))
            return false;
        if (!leer) {
            const QList<PtGutschrift> neu = ptGutschriften(kontext, pnSoll, neu1, neu2);
            for (const PtGutschrift &g : neu)
                if (!mtZeitwertSetzen(kontext, person, pdDatum, g.zkto_nr, g.minuten))
                    return false;
            if (art.kundenzeilen && !kundenzeilenSetzen(kontext, person, pdDatum, neu, true))
                return false;
        }
        if (!melden(kontext, zpla->go(satz)))
            return false;
        // `nurSondertage` was read from the old row: without a model and an on-call day nothing
        // would be left in it. Otherwise the row stays and the two codes are overwritten with
        // blanks.
        if (leer && nurSondertage)
            return melden(kontext, zpla->remove());
        RowValues felder{{QStringLiteral("zson_nr1"), neu1}, {QStringLiteral("zson_nr2"), neu2}};
        // The begin alone decides whether the range is written; the end goes along with it.
        if (art.vondatum.isValid()) {
            felder.insert(QStringLiteral("vondatum"), art.vondatum);
            felder.insert(QStringLiteral("bisdatum"), art.bisdatum);
        }
        return melden(kontext, zpla->replace(felder));
    }
    // No row and no new codes: an empty plan row is not created.
    if (leer)
        return true;
    RowValues zeile{{QStringLiteral("pers_nr"), person},
                    {QStringLiteral("datum"), pdDatum},
                    {QStringLiteral("ztag_nr"), QString(10, u' ')},
                    {QStringLiteral("zson_nr1"), neu1},
                    {QStringLiteral("zson_nr2"), neu2}};
    if (art.vondatum.isValid()) {
        zeile.insert(QStringLiteral("vondatum"), art.vondatum);
        zeile.insert(QStringLiteral("bisdatum"), art.bisdatum);
    }
    if (!melden(kontext, zpla->append(zeile)))
        return false;
    const QList<PtGutschrift> neu = ptGutschriften(kontext, pnSoll, neu1, neu2);
    for (const PtGutschrift &g : neu)
        if (!mtZeitwertSetzen(kontext, person, pdDatum, g.zkto_nr, g.minuten))
            return false;
    return !art.kundenzeilen || kundenzeilenSetzen(kontext, person, pdDatum, neu, true);
}

bool ptTagesmodellPlanen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                         const QString &pcZtag_nr, double pnSoll)
{
    vz::db::Session &s = kontext.sitzung();
    Cursor *zpla = s.cursor(QStringLiteral("zpla"));
    if (!zpla)
        return melden(kontext, s.cursorOrError(QStringLiteral("zpla")).status());
    const QString person = code(pcPers_nr);
    if (!mtZeitwertSetzen(kontext, person, pdDatum, konto("zkto_soll"), pnSoll))
        return false;
    // Only the model is replaced in an existing row, so its special days and on-call day keep
    // their codes.
    if (planZeile(*zpla, person, pdDatum))
        return melden(kontext, zpla->replace(QStringLiteral("ztag_nr"), code(pcZtag_nr)));
    return melden(kontext, zpla->append({{QStringLiteral("pers_nr"), person},
                                         {QStringLiteral("datum"), pdDatum},
                                         {QStringLiteral("ztag_nr"), code(pcZtag_nr)}}));
}

QString ptSaldoKonto(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    return mtGleit(kontext, code(pcPers_nr), pdDatum) ? konto("zkto_glsaldo") : konto("zkto_saldo");
}

PtSaldi ptSaldiBis(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdBis)
{
    // The account is chosen by the last day and then used for the whole running balance, even if
    // earlier days fell under the other rule.
    const QString person = code(pcPers_nr);
    PtSaldi s;
    s.saldo = mtMinutenInStunden(
        mtSaldobis(kontext, QStringLiteral("zeitwert"), ptSaldoKonto(kontext, person, pdBis), person, pdBis));
    // Without the setting the second balance stays 0 and is not asked for.
    if (!ProjektUmgebung().text(QStringLiteral("zkto_saldo2")).trimmed().isEmpty())
        s.saldo2 = mtMinutenInStunden(
            mtSaldo2bis(kontext, QStringLiteral("zeitwert"), konto("zkto_saldo2"), person, pdBis));
    return s;
}
