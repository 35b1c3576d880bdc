#include "programs/mtutil/mttagesmodell.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <array>
#include <map>

using vz::db::Cursor;
using vz::db::RowValues;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

const QString kLeer10 = QString(10, u' ');

class Fenster;

// What the resolution reads of a person.
struct Person {
    bool gefunden = false;
    // the cycles of the time models kept for the person a run works on
    // (mtLaufpersonMerken); its copies share them
    Fenster *fenster = nullptr;
    QString pers_nr;
    QString schluessel = kLeer10; // pers_nr as the keys compare it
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
    p.schluessel = in::code(p.pers_nr);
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

} // namespace

// What a run keeps of its person for the resolution (mtLaufpersonMerken).
struct vz::mt::Kontext::Laufaufloesung {
    QString tabelle; // the staff table's name and the row's record number
    qint64 satz = 0;
    Person person;
    std::shared_ptr<Fenster> fenster;
};

namespace {

// The run's person when the cursor stands on its row, else nothing.
const Kontext::Laufaufloesung *laufperson(const Kontext &k, const Cursor &c)
{
    const auto &l = k.laufaufloesung;
    return l && c.onRow() && c.recno() == l->satz && c.table().name == l->tabelle ? l.get() : nullptr;
}

// The person on the current row of the caller's cursor `alias`: the run's
// record itself (no copy), any other person read into `platz`.
const Person &personImAlias(Kontext &k, const QString &alias, Person &platz)
{
    const Cursor *c = k.sitzung().cursor(alias);
    if (!c || !c->onRow())
        return platz = Person();
    if (const auto *l = laufperson(k, *c))
        return l->person;
    return platz = personAus(*c);
}
Person personImAlias(Kontext &k, const QString &alias)
{
    Person platz;
    return personImAlias(k, alias, platz);
}

// The person of a number, found in the second handle `mtPers` (the run's
// record itself, any other read into `platz`).
const Person &personInMtPers(Kontext &k, const QString &pers_nr, Person &platz)
{
    if (k.laufaufloesung && k.laufaufloesung->person.schluessel == in::code(pers_nr))
        return k.laufaufloesung->person;
    platz = Person();
    if (k.laufperson && in::code(in::text(*k.laufperson, "pers_nr")) == in::code(pers_nr))
        return platz = personAus(*k.laufperson);
    Cursor *c = k.tabelle(QStringLiteral("mtPers"), QStringLiteral("pers"));
    if (!c)
        return platz;
    in::OrdnungHalten halten(k, *c);
    if (!in::suchenGenau(k, *c, QStringLiteral("pers_1"), in::code(pers_nr)))
        return platz;
    return platz = personAus(*c);
}
Person personInMtPers(Kontext &k, const QString &pers_nr)
{
    Person platz;
    return personInMtPers(k, pers_nr, platz);
}

// The day plan row of the person and date.
std::optional<RowValues> tagesplan(Kontext &k, const Person &p, const QDate &datum)
{
    if (const auto &v = k.tagesplanvorrat; v && datum.isValid() && datum >= v->von && datum <= v->bis
                                            && p.schluessel == v->pers_nr) {
        const auto z = v->zeilen.constFind(datum);
        return z != v->zeilen.constEnd() ? std::optional<RowValues>(*z) : std::nullopt;
    }
    Cursor *c = k.tabelle(QStringLiteral("zpla"));
    if (!c || !datum.isValid())
        return std::nullopt;
    in::OrdnungHalten halten(k, *c);
    if (!in::suchenGenau(k, *c, QStringLiteral("zpla_1"), p.schluessel + vz::db::xDtos(datum)))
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

// The entries of the person's schedule in a year, in the order they are
// searched from the last.
QList<Planeintrag> planeintraege(const Person &p, int jahr)
{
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
    return eintraege;
}

const Planeintrag *geplantesZeitmodell(const QList<Planeintrag> &eintraege, const QDate &datum)
{
    for (qsizetype i = eintraege.size() - 1; i >= 0; --i)
        if (eintraege[i].beginn <= datum)
            return &eintraege[i];
    return nullptr;
}

std::optional<Planeintrag> geplantesZeitmodell(const Person &p, const QDate &datum)
{
    const QList<Planeintrag> eintraege = planeintraege(p, datum.year());
    const Planeintrag *e = geplantesZeitmodell(eintraege, datum);
    return e ? std::optional<Planeintrag>(*e) : std::nullopt;
}

// The resolution text of a time model's cycle day: its day model and blanks,
// or 20 blanks when the time model (or the cycle day) is not found or the
// model has at most one day.
QString zyklusText(Kontext &k, const QString &modell, qint64 tag)
{
    const auto zeile = k.stammzeile(QStringLiteral("zmodtage"), QStringLiteral("zmodtage_1"),
                                    in::code(modell) + vz::db::xStr(tag, 3));
    return (zeile ? in::code(in::text(*zeile, "ztag_nr")) : kLeer10) + kLeer10;
}

// The days of a time model's cycle; 0 when the model is blank or not found.
int zyklusTage(Kontext &k, const QString &modell)
{
    if (in::leer(modell))
        return 0;
    const auto zmod = k.stammzeile(QStringLiteral("zmod"), QStringLiteral("zmod_1"), in::code(modell));
    return zmod ? int(in::zahl(*zmod, "tage")) : 0;
}

// The cycle day of a date in an entry's time model of `tage` days: the
// cycle counted from the Monday of the week the entry starts in.
qint64 zyklusTag(const Planeintrag &eintrag, int tage, const QDate &datum)
{
    const QDate montag = eintrag.beginn.addDays(1 - eintrag.beginn.dayOfWeek());
    return montag.daysTo(datum) % tage + 1;
}

// What the resolution of a period keeps for its days: the person's schedule
// of each year and the cycles of its time models, read at the first day that
// needs them, so that a day looks up no master row by its key text. The
// period's call holds it; the master rows are read as a day alone reads them.
class Fenster {
public:
    explicit Fenster(Kontext &k) : m_k(k) {}

    // The resolution text of the time models' cycle day, as a day alone
    // finds it (zyklusText).
    QString text(const Person &p, const QDate &datum)
    {
        const int jahr = datum.year();
        if (!m_eintraege || m_jahr != jahr) {
            m_eintraege = &m_jahre.try_emplace(jahr, planeintraege(p, jahr)).first->second;
            m_jahr = jahr;
        }
        const Planeintrag *eintrag = geplantesZeitmodell(*m_eintraege, datum);
        if (!eintrag)
            return kLeer20;
        auto z = m_zyklen.find(eintrag->modell);
        if (z == m_zyklen.end())
            z = m_zyklen.insert(eintrag->modell, Zyklus{zyklusTage(m_k, eintrag->modell), {}});
        if (z->tage <= 1)
            return kLeer20;
        const qint64 tag = zyklusTag(*eintrag, z->tage, datum);
        auto t = z->texte.constFind(tag);
        if (t == z->texte.constEnd())
            t = z->texte.insert(tag, zyklusText(m_k, eintrag->modell, tag));
        return *t;
    }

    static inline const QString kLeer20 = QString(20, u' ');

private:
    struct Zyklus {
        int tage = 0;
        QHash<qint64, QString> texte; // by cycle day
    };
    Kontext &m_k;
    std::map<int, QList<Planeintrag>> m_jahre;
    const QList<Planeintrag> *m_eintraege = nullptr;
    int m_jahr = 0;
    QHash<QString, Zyklus> m_zyklen; // by the schedule's model text
};

// The resolution text of the time models' cycle day of a date.
QString zyklusText(Kontext &k, const Person &p, const QDate &datum)
{
    const auto eintrag = geplantesZeitmodell(p, datum);
    if (!eintrag)
        return Fenster::kLeer20;
    const int tage = zyklusTage(k, eintrag->modell);
    if (tage <= 1)
        return Fenster::kLeer20;
    return zyklusText(k, eintrag->modell, zyklusTag(*eintrag, tage, datum));
}

// Resolves the day. With `fenster` the cycle's day model comes from the
// period's store, and the setting `zvrtag_nr` is left to the caller; the
// run's person brings its own store (the setting is written then).
MtTagesmodell aufloesen(Kontext &k, const Person &p, const QDate &datum, bool feiertagsTest, Fenster *fenster = nullptr)
{
    MtTagesmodell r;
    const bool einstellung = !fenster;
    if (!fenster)
        fenster = p.fenster; // the run's person
    auto ergebnis = [&](const QString &text) {
        r.text = text;
        if (einstellung)
            ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), r.zvrtag_nr);
        return r;
    };
    if (feiertagsTest && vollerFeiertag(k, datum)) {
        if (p.beschaeftigt(datum))
            if (const auto plan = tagesplan(k, p, datum); plan && !in::leer(in::text(*plan, "zson_nr3")))
                r.zvrtag_nr = in::text(*plan, "zson_nr3");
        return ergebnis(kFeiertag + kLeer10);
    }
    if (!p.beschaeftigt(datum))
        return ergebnis(Fenster::kLeer20);
    if (const auto plan = tagesplan(k, p, datum)) {
        if (!in::leer(in::text(*plan, "zson_nr3")))
            r.zvrtag_nr = in::text(*plan, "zson_nr3");
        const QString ztag = in::code(in::text(*plan, "ztag_nr"));
        if (!in::leer(ztag) && (feiertagsTest || ztag != kFeiertag))
            return ergebnis(ztag + ztag);
    }
    return ergebnis(fenster ? fenster->text(p, datum) : zyklusText(k, p, datum));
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
    Fenster fenster(kontext);
    for (QDate d = pdVon; d <= pdBis; d = d.addDays(1))
        aus.append(aufloesen(kontext, p, d, plFeiertag, &fenster));
    // the setting as the last day's resolution leaves it
    ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), aus.back().zvrtag_nr);
    kontext.tagesplanvorrat = std::move(vorher);
    kontext.feiertagsvorrat = std::move(feiertageVorher);
    return aus;
}

QString mtSondertag(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum)
{
    const Person p = personImAlias(kontext, pcPersAlias);
    const auto plan = p.gefunden ? tagesplan(kontext, p, pdDatum) : std::nullopt;
    if (!plan)
        return QString(20, u' ');
    return in::code(in::text(*plan, "zson_nr1")) + in::code(in::text(*plan, "zson_nr2"));
}

bool mtGleit(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    Person platz;
    const Person &p = personInMtPers(kontext, pcPers_nr, platz);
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
    Person platz;
    const Person &p = personImAlias(kontext, pcPersAlias, platz);
    const QDate vortag = pdDatum.addDays(-1);
    // the pause of the day before as that day's resolution gave it within
    // carrying: the same kept row, day plans, holidays and master rows
    const auto &gestern = kontext.laufsoll;
    const bool pauseGetragen = kontext.saldenFortfuehren() && p.gefunden && gestern && gestern->folgepauseBekannt
                               && gestern->datum == vortag && in::code(gestern->pers_nr) == p.schluessel;
    const QString modellVortag = pauseGetragen ? QString() : aufloesen(kontext, p, vortag, true).geplant();
    MtTagesmodell tag = aufloesen(kontext, p, pdDatum, true);
    kontext.mxZtag.leeren();
    kontext.mxZras.leeren();
    MtPerssoll r;
    r.zvrtag_nr = tag.zvrtag_nr;
    // the pause of a day model just read, as the day after reads it
    auto pauseDesModells = [&]() -> std::optional<double> {
        if (in::leer(kontext.mxZtag.zpau_nr1) && in::leer(kontext.mxZtag.zpau_nr2))
            return std::nullopt;
        return mtPauseDauer(kontext, kontext.mxZtag.zpau_nr1, kontext.mxZtag.zpau_nr2);
    };
    if (in::leer(tag.geplant())) {
        r.folgepauseBekannt = true;
        return r;
    }
    if (pauseGetragen)
        r.gnpause = gestern->folgepause;
    else if (!in::leer(modellVortag) && mtZtagLesen(kontext, modellVortag, vortag))
        r.gnpause = pauseDesModells();
    QString modell = tag.geplant();
    const bool feiertag = modell == kFeiertag;
    if (feiertag) {
        tag = aufloesen(kontext, p, pdDatum, false);
        r.zvrtag_nr = tag.zvrtag_nr;
        modell = tag.geplant();
    }
    kontext.mxZtag.leeren();
    // off a full holiday the model read is the one the day after reads as its
    // day before's (the planned model, the same date)
    r.folgepauseBekannt = !feiertag;
    if (!in::leer(modell) && mtZtagLesen(kontext, modell, pdDatum)) {
        r.minuten = kontext.mxZtag.sollzeit1 + kontext.mxZtag.sollzeit2;
        if (!feiertag)
            r.folgepause = pauseDesModells();
    }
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

void mtLaufpersonMerken(Kontext &kontext, const Cursor &pers)
{
    mtLaufpersonVergessen(kontext);
    if (!pers.onRow())
        return;
    kontext.laufperson = pers.row();
    auto l = std::make_shared<Kontext::Laufaufloesung>();
    l->tabelle = pers.table().name;
    l->satz = pers.recno();
    l->person = personAus(*kontext.laufperson);
    l->fenster = std::make_shared<Fenster>(kontext);
    l->person.fenster = l->fenster.get();
    kontext.laufaufloesung = std::move(l);
}

std::optional<std::pair<QDate, QDate>> mtLaufpersonBeschaeftigung(const Kontext &kontext, const Cursor &pers)
{
    if (const auto *l = laufperson(kontext, pers))
        return std::pair<QDate, QDate>{l->person.eindat, l->person.ausdat};
    return std::nullopt;
}

void mtLaufpersonVergessen(Kontext &kontext)
{
    kontext.laufperson.reset();
    kontext.laufaufloesung.reset();
}

// The window on several persons of a run (mtFensterpersonWaehlen): per person
// what the run's person and its day-plan store hold, and the cursors it was
// read through with their change serials.
struct vz::mt::Kontext::Personenfenster {
    struct Eintrag {
        std::optional<RowValues> laufperson;
        std::shared_ptr<Kontext::Laufaufloesung> aufloesung;
        std::optional<Kontext::Tagesplanvorrat> tagesplaene;
    };
    QString alias;
    const Cursor *pers = nullptr, *zpla = nullptr;
    quint64 persStand = 0, zplaStand = 0;
    QHash<QString, Eintrag> personen; // by the person's code
};

namespace {

// Whether the window still shows the rows of the cursors it was read through.
bool fensterHaelt(Kontext &k, const Kontext::Personenfenster &f, const QString &alias)
{
    const Cursor *pers = k.sitzung().cursor(alias);
    const Cursor *zpla = k.tabelle(QStringLiteral("zpla"), {}, true);
    return f.alias.compare(alias, Qt::CaseInsensitive) == 0 && pers == f.pers && zpla == f.zpla
           && (!pers || pers->changeSerial() == f.persStand) && (!zpla || zpla->changeSerial() == f.zplaStand);
}

} // namespace

bool mtFensterpersonWaehlen(Kontext &kontext, const QString &pcPersAlias, const QString &pcPers_nr, const QDate &pdVon,
                            const QDate &pdBis)
{
    auto &fenster = kontext.personenfenster;
    if (fenster && !fensterHaelt(kontext, *fenster, pcPersAlias))
        fenster.reset();
    const QString person = in::code(pcPers_nr);
    if (fenster) {
        const auto e = fenster->personen.constFind(person);
        if (e != fenster->personen.constEnd() && e->tagesplaene && e->tagesplaene->von == pdVon
            && e->tagesplaene->bis == pdBis) {
            kontext.laufperson = e->laufperson;
            kontext.laufaufloesung = e->aufloesung;
            kontext.tagesplanvorrat = e->tagesplaene;
            return true;
        }
    }
    mtLaufpersonVergessen(kontext);
    kontext.tagesplanvorrat.reset();
    Cursor *pers = kontext.sitzung().cursor(pcPersAlias);
    if (!pers || !in::personSuchen(kontext, *pers, pcPers_nr))
        return false;
    mtLaufpersonMerken(kontext, *pers);
    mtTagesplaeneVorlesen(kontext, pcPers_nr, pdVon, pdBis);
    if (!fenster) {
        fenster = std::make_shared<Kontext::Personenfenster>();
        fenster->alias = pcPersAlias;
    }
    // the serials as the reads leave them (reading moves, it changes no row)
    const Cursor *zpla = kontext.tabelle(QStringLiteral("zpla"), {}, true);
    fenster->pers = pers;
    fenster->persStand = pers->changeSerial();
    fenster->zpla = zpla;
    fenster->zplaStand = zpla ? zpla->changeSerial() : 0;
    fenster->personen.insert(person, {kontext.laufperson, kontext.laufaufloesung, kontext.tagesplanvorrat});
    return true;
}

void mtPersonenfensterVergessen(Kontext &kontext)
{
    kontext.personenfenster.reset();
    kontext.tagesplanvorrat.reset();
    mtLaufpersonVergessen(kontext);
}

MtTagesmodell mtTagesmodellDerPerson(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, bool plFeiertag)
{
    return aufloesen(kontext, personInMtPers(kontext, pcPers_nr), pdDatum, plFeiertag);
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
