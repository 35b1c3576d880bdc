#include "programs/mtutil/mttagesmodell.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <array>

using vz::db::Cursor;
using vz::db::RowValues;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

const QString kLeer10 = QString(10, u' ');

// What the resolution reads of a person.
struct Person {
    bool gefunden = false;
    QString pers_nr;
    QDate eindat, ausdat;
    std::array<QString, 12> pzmod;
    std::array<QDate, 12> pzmodDatum;
    std::array<QString, 3> azmod;
    std::array<QDate, 3> azmodDatum;

    bool beschaeftigt(const QDate &d) const
    {
        return !(eindat.isValid() && d < eindat) && !(ausdat.isValid() && d > ausdat);
    }
};

template <class Zeile>
Person personAus(const Zeile &c)
{
    static const auto pzmod = in::feldnamen<12>("pzmod_nr"), pzmodDatum = in::feldnamen<12>("pzmod_nr", "d");
    static const auto azmod = in::feldnamen<3>("azmod_nr"), azmodDatum = in::feldnamen<3>("azmod_nr", "d");
    Person p;
    p.gefunden = true;
    p.pers_nr = in::text(c, "pers_nr");
    p.eindat = in::datum(c, "eindat");
    p.ausdat = in::datum(c, "ausdat");
    for (size_t n = 0; n < 12; ++n) {
        p.pzmod[n] = in::text(c, pzmod[n].constData());
        p.pzmodDatum[n] = in::datum(c, pzmodDatum[n].constData());
    }
    for (size_t n = 0; n < 3; ++n) {
        p.azmod[n] = in::text(c, azmod[n].constData());
        p.azmodDatum[n] = in::datum(c, azmodDatum[n].constData());
    }
    return p;
}

// The person on the current row of the caller's cursor `alias`.
Person personImAlias(Kontext &k, const QString &alias)
{
    const Cursor *c = k.sitzung().cursor(alias);
    return c && c->onRow() ? personAus(*c) : Person();
}

// The person of a number, found in the second handle `mtPers`.
Person personInMtPers(Kontext &k, const QString &pers_nr)
{
    if (k.laufperson && in::code(in::text(*k.laufperson, "pers_nr")) == in::code(pers_nr))
        return personAus(*k.laufperson);
    Cursor *c = k.tabelle(QStringLiteral("mtPers"), QStringLiteral("pers"));
    if (!c)
        return {};
    in::OrdnungHalten halten(k, *c);
    if (!in::suchenGenau(k, *c, QStringLiteral("pers_1"), in::code(pers_nr)))
        return {};
    return personAus(*c);
}

// The day plan row of the person and date.
std::optional<RowValues> tagesplan(Kontext &k, const QString &pers_nr, const QDate &datum)
{
    if (const auto &v = k.tagesplanvorrat; v && datum.isValid() && datum >= v->von && datum <= v->bis
                                            && in::code(pers_nr) == v->pers_nr) {
        const auto z = v->zeilen.constFind(datum);
        return z != v->zeilen.constEnd() ? std::optional<RowValues>(*z) : std::nullopt;
    }
    Cursor *c = k.tabelle(QStringLiteral("zpla"));
    if (!c || !datum.isValid())
        return std::nullopt;
    in::OrdnungHalten halten(k, *c);
    if (!in::suchenGenau(k, *c, QStringLiteral("zpla_1"), in::code(pers_nr) + vz::db::xDtos(datum)))
        return std::nullopt;
    return c->row();
}

// Whether the date is a full holiday: a holiday calendar row whose kind
// exists and has `proz` 100.
bool vollerFeiertag(Kontext &k, const QDate &datum)
{
    const auto f = vz::mt::feiertagszeile(k, datum);
    if (!f)
        return false;
    const auto art = vz::mt::sondertagszeile(k, in::text(*f, "zson_nr"));
    return art && in::zahl(*art, "proz") == 100;
}

// The planned time model of the year's schedule and the day its entry starts.
struct Planeintrag {
    QDate beginn;
    QString modell;
};

std::optional<Planeintrag> geplantesZeitmodell(const Person &p, const QDate &datum)
{
    const int jahr = datum.year();
    QList<Planeintrag> eintraege{{QDate(jahr, 1, 1), QString()}};
    bool angehaengt = false;
    for (int n = 0; n < 12; ++n) {
        const QDate d = p.pzmodDatum[size_t(n)];
        if (!d.isValid())
            continue;
        if (n == 0 && d.month() == 1 && d.day() == 1) {
            eintraege.front().modell = p.pzmod[0];
            continue;
        }
        eintraege.append({in::imJahr(d, jahr), p.pzmod[size_t(n)]});
        angehaengt = true;
    }
    if (in::leer(eintraege.front().modell) && angehaengt)
        eintraege.front().modell = eintraege.back().modell;
    for (qsizetype i = eintraege.size() - 1; i >= 0; --i)
        if (eintraege[i].beginn <= datum)
            return eintraege[i];
    return std::nullopt;
}

// The day model of the time models' cycle day.
QString zyklusTagesmodell(Kontext &k, const Person &p, const QDate &datum)
{
    const auto eintrag = geplantesZeitmodell(p, datum);
    if (!eintrag || in::leer(eintrag->modell))
        return kLeer10;
    const QDate montag = eintrag->beginn.addDays(1 - eintrag->beginn.dayOfWeek());
    const auto zmod = k.stammzeile(QStringLiteral("zmod"), QStringLiteral("zmod_1"), in::code(eintrag->modell));
    if (!zmod)
        return kLeer10;
    const int tage = int(in::zahl(*zmod, "tage"));
    if (tage <= 1)
        return kLeer10;
    const qint64 tag = montag.daysTo(datum) % tage + 1;
    const auto zeile = k.stammzeile(QStringLiteral("zmodtage"), QStringLiteral("zmodtage_1"),
                                    in::code(eintrag->modell) + vz::db::xStr(tag, 3));
    return zeile ? in::code(in::text(*zeile, "ztag_nr")) : kLeer10;
}

MtTagesmodell aufloesen(Kontext &k, const Person &p, const QDate &datum, bool feiertagsTest)
{
    MtTagesmodell r;
    auto ergebnis = [&](const QString &text) {
        r.text = text;
        ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), r.zvrtag_nr);
        return r;
    };
    if (feiertagsTest && vollerFeiertag(k, datum)) {
        if (p.beschaeftigt(datum))
            if (const auto plan = tagesplan(k, p.pers_nr, datum); plan && !in::leer(in::text(*plan, "zson_nr3")))
                r.zvrtag_nr = in::text(*plan, "zson_nr3");
        return ergebnis(kFeiertag + kLeer10);
    }
    if (!p.beschaeftigt(datum))
        return ergebnis(QString(20, u' '));
    if (const auto plan = tagesplan(k, p.pers_nr, datum)) {
        if (!in::leer(in::text(*plan, "zson_nr3")))
            r.zvrtag_nr = in::text(*plan, "zson_nr3");
        const QString ztag = in::code(in::text(*plan, "ztag_nr"));
        if (!in::leer(ztag) && (feiertagsTest || ztag != kFeiertag))
            return ergebnis(ztag + ztag);
    }
    return ergebnis(zyklusTagesmodell(k, p, datum) + kLeer10);
}

} // namespace

MtTagesmodell mtTagesmodell(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum,
                            const QString &pcKommenbuchung, bool plJahregal, bool plFeiertag)
{
    Q_UNUSED(pcKommenbuchung);
    Q_UNUSED(plJahregal);
    return aufloesen(kontext, personImAlias(kontext, pcPersAlias), pdDatum, plFeiertag);
}

QList<MtTagesmodell> mtTagesmodelle(Kontext &kontext, const QString &pcPersAlias, const QDate &pdVon, const QDate &pdBis,
                                    bool plFeiertag)
{
    QList<MtTagesmodell> aus;
    const Person p = personImAlias(kontext, pcPersAlias);
    if (!pdVon.isValid() || !pdBis.isValid() || pdBis < pdVon)
        return aus;
    std::optional<Kontext::Tagesplanvorrat> vorher = std::move(kontext.tagesplanvorrat);
    std::optional<Kontext::Feiertagsvorrat> feiertageVorher = std::move(kontext.feiertagsvorrat);
    if (p.gefunden)
        mtTagesplaeneVorlesen(kontext, p.pers_nr, pdVon, pdBis);
    if (plFeiertag)
        mtFeiertageVorlesen(kontext, pdVon, pdBis);
    aus.reserve(pdVon.daysTo(pdBis) + 1);
    for (QDate d = pdVon; d <= pdBis; d = d.addDays(1))
        aus.append(aufloesen(kontext, p, d, plFeiertag));
    kontext.tagesplanvorrat = std::move(vorher);
    kontext.feiertagsvorrat = std::move(feiertageVorher);
    return aus;
}

QString mtSondertag(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum)
{
    const Person p = personImAlias(kontext, pcPersAlias);
    const auto plan = p.gefunden ? tagesplan(kontext, p.pers_nr, pdDatum) : std::nullopt;
    if (!plan)
        return QString(20, u' ');
    return in::code(in::text(*plan, "zson_nr1")) + in::code(in::text(*plan, "zson_nr2"));
}

bool mtGleit(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    const Person p = personInMtPers(kontext, pcPers_nr);
    if (!p.gefunden)
        return false;
    const QString modell = aufloesen(kontext, p, pdDatum, false).geplant();
    if (in::leer(modell))
        return false;
    vz::mt::Tagesmodell satz;
    if (!mtZtagLesen(kontext, satz, modell, pdDatum))
        return false;
    return satz.vonsoll1.left(2).trimmed().isEmpty() && satz.kernzeit != 0;
}

MtPerssoll mtPerssoll(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum)
{
    const Person p = personImAlias(kontext, pcPersAlias);
    const QDate vortag = pdDatum.addDays(-1);
    const QString modellVortag = aufloesen(kontext, p, vortag, true).geplant();
    MtTagesmodell tag = aufloesen(kontext, p, pdDatum, true);
    kontext.mxZtag.leeren();
    kontext.mxZras.leeren();
    MtPerssoll r;
    r.zvrtag_nr = tag.zvrtag_nr;
    if (in::leer(tag.geplant()))
        return r;
    if (!in::leer(modellVortag) && mtZtagLesen(kontext, modellVortag, vortag)
        && (!in::leer(kontext.mxZtag.zpau_nr1) || !in::leer(kontext.mxZtag.zpau_nr2)))
        r.gnpause = mtPauseDauer(kontext, kontext.mxZtag.zpau_nr1, kontext.mxZtag.zpau_nr2);
    QString modell = tag.geplant();
    if (modell == kFeiertag) {
        tag = aufloesen(kontext, p, pdDatum, false);
        r.zvrtag_nr = tag.zvrtag_nr;
        modell = tag.geplant();
    }
    kontext.mxZtag.leeren();
    if (!in::leer(modell) && mtZtagLesen(kontext, modell, pdDatum))
        r.minuten = kontext.mxZtag.sollzeit1 + kontext.mxZtag.sollzeit2;
    return r;
}

bool mtGiltamZson(Kontext &kontext, const QString &pcPers_nr, const QString &pcZson, const QDate &pdDatum,
                  bool plFehler)
{
    const auto art = vz::mt::sondertagszeile(kontext, pcZson);
    if (!art) {
        if (plFehler)
            kontext.fehler(QStringLiteral("Der Sondertag %1 ist nicht angelegt!").arg(pcZson.trimmed()));
        return false;
    }
    if (!vz::mt::giltAmFeiertag(kontext, *art, pdDatum))
        return false;
    if (in::logisch(*art, "giltamsoll")) {
        const Person p = personInMtPers(kontext, pcPers_nr);
        if (!p.gefunden)
            return true;
        const QString modell = aufloesen(kontext, p, pdDatum, false).geplant();
        vz::mt::Tagesmodell satz;
        if (in::leer(modell) || !mtZtagLesen(kontext, satz, modell, pdDatum))
            return false;
        return satz.sollzeit1 != 0 || satz.sollzeit2 != 0;
    }
    return vz::mt::giltAmWochentag(*art, pdDatum);
}

QString mtWochenmodell(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum)
{
    if (vollerFeiertag(kontext, pdDatum))
        return kFeiertag + kLeer10;
    const Person p = personImAlias(kontext, pcPersAlias);
    QString text = kLeer10;
    if (const auto eintrag = geplantesZeitmodell(p, pdDatum))
        text = in::code(eintrag->modell);
    QString anwesenheit = kLeer10;
    for (int n = 2; n >= 0; --n) {
        const QString m = p.azmod[size_t(n)];
        const QDate d = p.azmodDatum[size_t(n)];
        if (in::leer(m))
            continue;
        if (n == 0 || (d.isValid() && d <= pdDatum)) {
            anwesenheit = in::code(m);
            break;
        }
    }
    return text + anwesenheit;
}

void mtTagesplaeneVorlesen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis)
{
    kontext.tagesplanvorrat.reset();
    Cursor *c = kontext.tabelle(QStringLiteral("zpla"));
    if (!c || !pdVon.isValid() || !pdBis.isValid())
        return;
    Kontext::Tagesplanvorrat vorrat{in::code(pcPers_nr), pdVon, pdBis, {}};
    in::OrdnungHalten halten(kontext, *c);
    in::lesenAb(kontext, *c, QStringLiteral("zpla_1"), vorrat.pers_nr + vz::db::xDtos(pdVon), [&](const Cursor &z) {
        const QDate d = in::datum(z, "datum");
        if (in::code(in::text(z, "pers_nr")) != vorrat.pers_nr || (d.isValid() && d > pdBis))
            return false;
        if (d.isValid() && d >= pdVon && !vorrat.zeilen.contains(d))
            vorrat.zeilen.insert(d, z.row()); // the first row of a day, as the seek finds it
        return true;
    });
    kontext.tagesplanvorrat = std::move(vorrat);
}

double mtWerktage(Kontext &kontext, const QString &pcPers_nr, const QString &pcZson_nr, const QDate &pdVonDat,
                  const QDate &pdBisDat)
{
    Cursor *c = kontext.tabelle(QStringLiteral("zpla"));
    if (!c)
        return 0;
    const QString person = in::code(pcPers_nr);
    const QString art = in::code(pcZson_nr);
    double tage = 0;
    in::OrdnungHalten halten(kontext, *c);
    in::lesenAb(kontext, *c, QStringLiteral("zpla_1"), person + vz::db::xDtos(pdVonDat), [&](const Cursor &z) {
        const QDate d = in::datum(z, "datum");
        if (in::code(in::text(z, "pers_nr")) != person || (d.isValid() && d > pdBisDat))
            return false;
        if (!d.isValid() || d < pdVonDat || d.dayOfWeek() >= 6 || vz::mt::feiertagszeile(kontext, d))
            return true;
        if (in::code(in::text(z, "zson_nr1")) == art)
            tage += 0.5;
        if (in::code(in::text(z, "zson_nr2")) == art)
            tage += 0.5;
        return true;
    });
    return tage;
}
