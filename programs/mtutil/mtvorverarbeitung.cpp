#include "programs/mtutil/mtvorverarbeitung.h"

#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhkundenhooks.h"
#include "programs/glutil/glprogramm.h"
#include "programs/mtutil/mtinstallation.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/mtutil/mttageswerte_p.h"
#include "programs/umgebung/umgebung.h"

#include <array>

using vz::db::Cursor;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

const QString kZeitwert = QStringLiteral("zeitwert");

// The settings the daily preprocessing reads: read again whenever a setting
// changed since (umgebung::stand), so each use sees what the settings hold
// at that moment, as a reading there would.
struct Einstellungen {
    quint64 stand = 0;
    QString zess, zkto_anwze;                      // trimmed
    QString anwze, soll, fehl, mehr, saldo, glsaldo; // as codes
    QString vvnachzeitkonten, mehrsum, saldo2;     // trimmed
    QString mehrsumCode, saldo2Code;               // those two as codes
    std::array<QString, 10> summe, wenn;           // zkto_sum1 ... and their conditions
    std::array<QString, 10> summeCode;             // the sum accounts as codes
};

const Einstellungen &einstellungen()
{
    thread_local Einstellungen e;
    const projektumgebung &u = ProjektUmgebung();
    if (e.stand == u.stand())
        return e;
    e.stand = u.stand();
    e.zess = ProjektUmgebung().text("zess").trimmed();
    e.zkto_anwze = ProjektUmgebung().text("zkto_anwze").trimmed();
    e.anwze = in::codeEinstellung(QStringLiteral("zkto_anwze"));
    e.soll = in::codeEinstellung(QStringLiteral("zkto_soll"));
    e.fehl = in::codeEinstellung(QStringLiteral("zkto_fehl"));
    e.mehr = in::codeEinstellung(QStringLiteral("zkto_mehr"));
    e.saldo = in::codeEinstellung(QStringLiteral("zkto_saldo"));
    e.glsaldo = in::codeEinstellung(QStringLiteral("zkto_glsaldo"));
    e.vvnachzeitkonten = ProjektUmgebung().text("vvnachzeitkonten").trimmed();
    e.mehrsum = ProjektUmgebung().text("zkto_mehrsum").trimmed();
    e.saldo2 = ProjektUmgebung().text("zkto_saldo2").trimmed();
    e.mehrsumCode = in::code(e.mehrsum);
    e.saldo2Code = in::code(e.saldo2);
    for (int n = 1; n <= 10; ++n) {
        const QByteArray name = "zkto_sum" + QByteArray::number(n);
        e.summe[size_t(n - 1)] = ProjektUmgebung().text(name.constData()).trimmed();
        e.summeCode[size_t(n - 1)] = in::code(e.summe[size_t(n - 1)]);
        e.wenn[size_t(n - 1)] = ProjektUmgebung().text((name + "wenn").constData()).trimmed();
    }
    return e;
}

// An installation hook or setting hook of the preprocessing: run with the
// person number, the day, the two aliases and the extra argument, and the
// exchange of the person's rows of that day in the time-value alias.
void hook(Kontext &k, const QString &name, const QString &pers, const QDate &tag, const QString &alias,
          const QString &persAlias, const QString &zusatz = {})
{
    if (name.trimmed().isEmpty())
        return;
    // the hook's exchange reads the cursor: the values the run keeps itself go in first
    if (!mtTageswerteEinbringen(k))
        return;
    QStringList argumente{vz::db::trimRight(pers), vz::db::xDtos(tag), alias, persAlias};
    if (!zusatz.isEmpty())
        argumente.append(zusatz);
    glHookAustausch austausch;
    austausch.cursor = k.sitzung().cursor(alias);
    austausch.auswahl =
        vz::db::Condition::eq(QStringLiteral("pers_nr"), pers) && vz::db::Condition::eq(QStringLiteral("datum"), tag);
    glHookAusfuehren(glHookOrdnerStandard(), name.trimmed(), argumente, austausch.cursor ? &austausch : nullptr);
}

// The day header of D: added when the person has none. Inside an open level
// under the lock of (zeit, person + day), which the stamps take as well, and
// sought again under it.
void tageskopf(Kontext &k, const QString &pers, const QDate &tag)
{
    auto c = k.sitzung().cursorOrError(QStringLiteral("zeit"));
    if (!c) {
        k.datenfehler(c.error());
        return;
    }
    // a run's store of the person's headers answers for the days it covers,
    // whose locks it took
    auto &vorrat = k.tageskopfvorrat;
    const bool imVorrat = vorrat && vorrat->pers_nr == in::code(pers) && tag >= vorrat->von && tag <= vorrat->bis;
    if (imVorrat && vorrat->tage.contains(tag))
        return;
    if (!imVorrat) {
        if (k.sitzung().transactionLevel() > 0)
            if (const vz::db::Status s = vz::db::lockNumbers(
                    k.sitzung(), QStringLiteral("zeit"), {{QStringLiteral("pers_nr"), pers}, {QStringLiteral("datum"), tag}});
                !s) {
                k.datenfehler(s.error());
                return;
            }
        in::OrdnungHalten halten(k, **c);
        bool fehler = false;
        if (in::suchenGenau(k, **c, QStringLiteral("zeit_1"), in::code(pers) + vz::db::xDtos(tag), &fehler) || fehler)
            return;
    }
    if (const vz::db::Status s = (*c)->append({{QStringLiteral("pers_nr"), pers}, {QStringLiteral("datum"), tag}}); !s)
        k.datenfehler(s.error());
    else if (imVorrat)
        vorrat->tage.insert(tag);
}

// Status 1 on the day header of the day, when it exists.
void falschGestempelt(Kontext &k, const QString &pers, const QDate &tag)
{
    auto c = k.sitzung().cursorOrError(QStringLiteral("zeit"));
    if (!c) {
        k.datenfehler(c.error());
        return;
    }
    in::OrdnungHalten halten(k, **c);
    if (in::suchenGenau(k, **c, QStringLiteral("zeit_1"), in::code(pers) + vz::db::xDtos(tag)))
        if (const vz::db::Status s = (*c)->replace(QStringLiteral("status"), 1); !s)
            k.datenfehler(s.error());
}

// The clock evaluation of the day before (steps of zess "99").
void zeiterfassung(Kontext &k, MtVorverarbeitung &r, const QString &pers, const QDate &vortag, const QString &alias,
                   const QString &persAlias)
{
    const MtInstallationsregel &regel = mtInstallation();
    hook(k, regel.vorZeiterfassung, pers, vortag, alias, persAlias, regel.vorZeiterfassungZusatz);

    MtAnwesenheit a = mtAnwZe(k, pers, vortag, r.gnpause);
    if (a.gestempelt == 0)
        a.pause = 0;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    r.anwesenheitVortag = a;

    auto setzen = [&](const QString &konto, double wert) {
        mtZeitwertSetzen(k, pers, vortag, konto, wert, MtNeu::Immer, alias);
    };
    if (a.minuten > 0 && r.sollVortag > 0) {
        const double differenz = a.minuten - r.sollVortag;
        const QString plus = QStringLiteral("ZEPLUS");
        const QString minus = QStringLiteral("ZEMINUS");
        mtZeitwertLoeschen(k, pers, vortag, differenz >= 0 ? minus : plus, alias);
        setzen(differenz >= 0 ? plus : minus, std::abs(differenz));
        setzen(QStringLiteral("SALDOZE"), differenz);
    }
    if (a.minuten > 0) {
        setzen(QString(einstellungen().anwze), a.minuten);
        setzen(QStringLiteral("BUCHZE"), a.gestempelt);
        if (regel.pauseSpeichern)
            setzen(QStringLiteral("PAUZE"), a.pause);
    } else if (a.minuten < 0) {
        falschGestempelt(k, pers, vortag);
    }
}

} // namespace

bool mtTageskoepfeVorlesen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis)
{
    kontext.tageskopfvorrat.reset();
    Cursor *c = kontext.sitzung().cursor(QStringLiteral("zeit"));
    if (!c || c->hasChanges() || !c->filter().isTrue() || !pdVon.isValid() || !pdBis.isValid() || pdBis < pdVon
        || kontext.sitzung().transactionLevel() == 0)
        return false;
    QList<vz::db::RowValues> tage;
    for (QDate d = pdVon; d <= pdBis; d = d.addDays(1))
        tage.append({{QStringLiteral("pers_nr"), pcPers_nr}, {QStringLiteral("datum"), d}});
    if (const vz::db::Status s = vz::db::lockNumbersEach(kontext.sitzung(), QStringLiteral("zeit"), tage); !s) {
        kontext.datenfehler(s.error());
        return false;
    }
    auto r = kontext.sitzung().query(vz::db::Query(
        QStringLiteral("SELECT DISTINCT \"datum\" FROM {zeit} WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ?"),
        {vz::db::trimRight(pcPers_nr), pdVon, pdBis}));
    if (!r) {
        kontext.datenfehler(r.error());
        return false;
    }
    Kontext::Tageskopfvorrat vorrat{in::code(pcPers_nr), pdVon, pdBis, {}};
    for (const auto &z : r->rows)
        vorrat.tage.insert(z.value(0).toDate());
    kontext.tageskopfvorrat = std::move(vorrat);
    return true;
}

MtVorverarbeitung mtVorverarbeitung(Kontext &kontext, const QString &pcPersAlias, const QString &pcPers_nr,
                                    const QDate &pdDatum, const QString &pcAlias)
{
    MtVorverarbeitung r;
    const QString alias = pcAlias.trimmed().isEmpty() ? kZeitwert : pcAlias.trimmed();
    const QDate vortag = pdDatum.addDays(-1);
    const MtInstallationsregel &regel = mtInstallation();
    auto setzen = [&](const QString &konto, double wert, MtNeu neu = MtNeu::Immer) {
        mtZeitwertSetzen(kontext, pcPers_nr, pdDatum, konto, wert, neu, alias);
    };
    auto summe = [&](const QString &konto) { return mtZeitSummen(kontext, pcPers_nr, pdDatum, konto); };
    auto ende = [&] {
        hook(kontext, regel.nachVerarbeitung, pcPers_nr, vortag, alias, pcPersAlias, regel.nachVerarbeitungZusatz);
        return r;
    };

    hook(kontext, regel.vorVerarbeitung, pcPers_nr, pdDatum, alias, pcPersAlias);

    // the person, employed on D
    Cursor *person = kontext.sitzung().cursor(pcPersAlias);
    if (!person) {
        kontext.datenfehler(kontext.sitzung().cursorOrError(pcPersAlias).error());
        return ende();
    }
    if (!in::personSuchen(kontext, *person, pcPers_nr))
        return ende();
    // a run's person: the dates of its record (the run writes neither)
    const auto beschaeftigt = mtLaufpersonBeschaeftigung(kontext, *person);
    if (!mtPersTesten(pdDatum, beschaeftigt ? beschaeftigt->first : in::datum(*person, "eindat"),
                      beschaeftigt ? beschaeftigt->second : in::datum(*person, "ausdat"), false))
        return ende();
    r.verarbeitet = true;
    const qint64 personSatz = person->recno();

    tageskopf(kontext, pcPers_nr, pdDatum);

    // the soll of D − 1 and of D; the day model of D stays in the context
    // (a run carries the soll of D − 1 from that day)
    const auto &sollGestern = kontext.laufsoll;
    r.sollVortag = kontext.saldenFortfuehren() && sollGestern && sollGestern->pers_nr == pcPers_nr
                           && sollGestern->datum == vortag
                       ? sollGestern->minuten
                       : mtPerssoll(kontext, pcPersAlias, vortag).minuten;
    const MtPerssoll heute = mtPerssoll(kontext, pcPersAlias, pdDatum);
    if (kontext.saldenFortfuehren())
        kontext.laufsoll =
            vz::mt::Kontext::Laufsoll{pcPers_nr, pdDatum, heute.minuten, heute.folgepauseBekannt, heute.folgepause};
    r.soll = heute.minuten;
    r.gnpause = heute.gnpause.value_or(0);
    r.zvrtag_nr = heute.zvrtag_nr;

    // the holiday credit
    if (const auto feiertag = vz::mt::feiertagszeile(kontext, pdDatum))
        if (const auto art = vz::mt::sondertagszeile(kontext, in::text(*feiertag, "zson_nr"))) {
            const double proz = in::zahl(*art, "proz");
            double gutschrift = 0;
            if (proz == 100) {
                gutschrift = r.soll;
                if (!kontext.mxZtag.sollfeiert)
                    r.soll = 0;
            } else if (proz == 50) {
                gutschrift = r.soll;
            }
            if (gutschrift != 0)
                setzen(in::text(*art, "zkto_nr"), gutschrift);
        }
    setzen(QString(einstellungen().soll), r.soll);

    if (einstellungen().zess == QLatin1String("99") && !in::leer(einstellungen().zkto_anwze))
        zeiterfassung(kontext, r, pcPers_nr, vortag, alias, pcPersAlias);

    // the fixed grid accounts of the day model and of the on-call day, in
    // the order of the list (a later row of an account replaces its value)
    kontext.mxZktowert.leeren();
    mtZeitRaster(kontext, QString(), QString(), QString(), pcPers_nr, pdDatum, true);
    mtZeitRasterRufbereitschaft(kontext, pcPers_nr, pdDatum, true, r.zvrtag_nr);
    const QList<vz::mt::Zeitkontozeile> raster = kontext.mxZktowert.zeilen;
    kontext.mxZktowert.leeren();
    for (const vz::mt::Zeitkontozeile &z : raster)
        if (!in::leer(z.zkto_nr) && z.minuten > 0)
            setzen(z.zkto_nr, z.minuten);

    // the missing time, the hooks before the sums, the sum accounts
    const QString fehl = einstellungen().fehl;
    setzen(fehl, qMax(summe(fehl), 0.0));
    hook(kontext, einstellungen().vvnachzeitkonten, pcPers_nr, pdDatum, alias, pcPersAlias);
    {
        vz::db::CurrentSessionScope aktuell(kontext.sitzung()); // bhCase_vorSummen works on its alias
        if (bhCase_vorSummenGesetzt() && !mtTageswerteEinbringen(kontext))
            return ende();
        bhCase_vorSummen(pcPers_nr, pdDatum, QString(), 0, kZeitwert);
    }
    for (int n = 1; n <= 10; ++n) {
        if (einstellungen().summe[size_t(n - 1)].isEmpty())
            continue;
        const QString konto = einstellungen().summeCode[size_t(n - 1)];
        const QString bedingung = einstellungen().wenn[size_t(n - 1)];
        if (!bedingung.isEmpty()) {
            const bool antwort = glBedingungsprogramm(glHookOrdnerStandard(), bedingung,
                                                      {vz::db::trimRight(pcPers_nr), vz::db::xDtos(pdDatum)});
            ProjektUmgebung().set(QStringLiteral("zkto_sum"), antwort);
            r.bedingungen.append({QStringLiteral("zkto_sum") + QString::number(n), antwort});
            if (!antwort)
                continue;
        }
        if (mtGiltamZkto(kontext, konto, pdDatum, false))
            setzen(konto, qMax(summe(konto), 0.0), MtNeu::NurUngleichNull);
    }

    // the overtime total less the overtime booked on orders
    if (!einstellungen().mehrsum.isEmpty()) {
        const QString mehrsum = einstellungen().mehrsumCode;
        const double gebucht = mtSummzktovonbis(kontext, einstellungen().mehr, pcPers_nr,
                                                pdDatum, pdDatum, kZeitwert);
        setzen(mehrsum, qMax(summe(mehrsum) - gebucht, 0.0), MtNeu::NurUngleichNull);
    }

    // the day balance and the second balance
    const QString saldo = mtGleit(kontext, pcPers_nr, pdDatum) ? einstellungen().glsaldo : einstellungen().saldo;
    setzen(saldo, summe(saldo));
    const bool mitSaldo2 = !einstellungen().saldo2.isEmpty();
    const QString saldo2 = einstellungen().saldo2Code;
    if (mitSaldo2)
        setzen(saldo2, summe(saldo2), MtNeu::NurUngleichNull);

    // the running balances on the person
    // (carried from the day before within a run, else summed from the
    // period's first day)
    const auto &gestern = kontext.laufsaldo;
    const bool fortfuehren = kontext.saldenFortfuehren() && gestern && gestern->pers_nr == pcPers_nr
                             && gestern->datum == pdDatum.addDays(-1) && gestern->datum >= mtSaldoBeginn(kontext);
    auto tageswert = [&](const QString &konto) {
        return mtSummzktovonbis(kontext, konto, pcPers_nr, pdDatum, pdDatum, kZeitwert);
    };
    const double laufend =
        fortfuehren ? gestern->saldo + tageswert(einstellungen().saldo) + tageswert(einstellungen().glsaldo)
                    : mtSaldobis(kontext, kZeitwert, saldo, pcPers_nr, pdDatum);
    const double laufend2 =
        !mitSaldo2    ? 0
        : fortfuehren ? gestern->saldo2 + tageswert(saldo2)
                      : mtSaldo2bis(kontext, kZeitwert, saldo2, pcPers_nr, pdDatum);
    if (kontext.saldenFortfuehren())
        kontext.laufsaldo = vz::mt::Kontext::Laufsaldo{pcPers_nr, pdDatum, laufend, laufend2};
    if (person->recno() != personSatz)
        if (const vz::db::Status s = person->go(personSatz); !s)
            kontext.datenfehler(s.error());
    if (person->recno() == personSatz)
        if (const vz::db::Status s = !mitSaldo2
                                         ? person->replace({{QStringLiteral("saldo"), laufend}})
                                         : person->replace({{QStringLiteral("saldo"), laufend}, {QStringLiteral("saldo2"), laufend2}});
            !s)
            kontext.datenfehler(s.error());
    return ende();
}
