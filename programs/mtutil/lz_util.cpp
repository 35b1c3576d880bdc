#include "programs/mtutil/lz_util.h"

#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"

#include <QDir>

#include <optional>

using vz::db::XbaseRecord;
using vz::db::XbaseTable;

namespace {

const QString kZepers = QStringLiteral("zepers");
const QString kZebpla = QStringLiteral("zebpla");
const QString kZezkto = QStringLiteral("zezkto");
const QString kZezgru = QStringLiteral("zezgru");
const QString kZebkal = QStringLiteral("zebkal");
const QString kZeglcpar = QStringLiteral("zeglcpar");
const QString kPlanTag = QStringLiteral("STR(nr,7)+DTOS(tagdat)");
const QString kKalenderTag = QStringLiteral("STR(nr,7)+DTOS(tagdat)");

// A record of an outside table with its values by field name.
class Satz {
public:
    Satz(const XbaseTable *t, XbaseRecord r) : m_t(t), m_r(std::move(r)) {}
    QVariant wert(const char *feld) const
    {
        const int i = m_t->fieldIndex(QLatin1String(feld));
        return i < 0 ? QVariant() : m_r.values.value(i);
    }
    double zahl(const char *feld) const { return wert(feld).toDouble(); }
    bool logisch(const char *feld) const { return wert(feld).toBool(); }
    QDate datum(const char *feld) const { return wert(feld).toDate(); }
    qint64 recno() const { return m_r.recno; }
    bool geloescht() const { return m_r.deleted; }

private:
    const XbaseTable *m_t;
    XbaseRecord m_r;
};

// Reads and caches what a check or reconciliation needs; every failure is
// reported once and remembered.
class Aussen {
public:
    explicit Aussen(mtAussenZeiterfassung &t) : m_t(t) {}

    bool fehler() const { return m_fehler; }

    // The first record of `alias` whose key in order `ausdruck` equals `schluessel`.
    std::optional<Satz> suchen(const QString &alias, const QString &ausdruck, const QVariant &schluessel)
    {
        auto t = tabelle(alias);
        auto o = t ? m_t.ordnung(alias, ausdruck) : vz::db::Result<const vz::db::XbaseOrder *>(nullptr);
        if (!t || !o || !*o) {
            if (t && !o)
                melden(o.error().text);
            return std::nullopt;
        }
        const qsizetype pos = (*o)->find(schluessel, vz::db::SeekMode::Exact);
        if (pos < 0)
            return std::nullopt;
        return lesen(t, (*o)->recno(pos));
    }

    std::optional<Satz> lesen(XbaseTable *t, qint64 recno)
    {
        auto r = t->read(recno);
        if (!r) {
            melden(r.error().text);
            return std::nullopt;
        }
        return Satz(t, std::move(*r));
    }

    XbaseTable *tabelle(const QString &alias)
    {
        auto t = m_t.tabelle(alias);
        if (!t) {
            melden(t.error().text);
            return nullptr;
        }
        return *t;
    }

    // The one row of the control parameters (the first not deleted).
    std::optional<Satz> parameter()
    {
        if (m_parameterGelesen)
            return m_parameter;
        m_parameterGelesen = true;
        if (XbaseTable *t = tabelle(kZeglcpar))
            for (qint64 i = 1; i <= t->recordCount() && !m_fehler; ++i)
                if (auto s = lesen(t, i); s && !s->geloescht()) {
                    m_parameter = s;
                    break;
                }
        return m_parameter;
    }

    void melden(const QString &text)
    {
        if (!m_fehler)
            glFehler(text);
        m_fehler = true;
    }

    mtAussenZeiterfassung &tabellen() { return m_t; }

private:
    mtAussenZeiterfassung &m_t;
    bool m_fehler = false;
    bool m_parameterGelesen = false;
    std::optional<Satz> m_parameter;
};

// The outside account number of an absence field: 0 when empty.
qint64 kontoNr(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return qint64(qRound64(v.toDouble()));
}

bool buchbar(Aussen &a, qint64 konto, const QDate &tag, double ztagpl)
{
    if (konto == 0)
        return false;
    const std::optional<Satz> k = a.suchen(kZezkto, QStringLiteral("zkto_1"), double(konto));
    if (!k)
        return false;
    if (const qint64 gruppe = qRound64(k->zahl("fehzgru")); gruppe != 0) {
        const std::optional<Satz> g = a.suchen(kZezgru, QStringLiteral("nr"), double(gruppe));
        const std::optional<Satz> par = g ? a.parameter() : std::nullopt;
        if (g && par) {
            const QString schluessel = vz::db::xStr(par->zahl("int1"), 7) + vz::db::xDtos(tag);
            if (const std::optional<Satz> kal = a.suchen(kZebkal, kKalenderTag, schluessel)) {
                const qint64 feiertag = qRound64(kal->zahl("zkfei"));
                for (int i = 1; i <= 30; ++i) {
                    const qint64 code = qRound64(g->zahl(QStringLiteral("zk%1").arg(i).toLatin1().constData()));
                    if (code == 0)
                        break;
                    if (code == feiertag)
                        return false;
                }
            }
        }
    }
    if (!k->logisch("fehsol")) {
        static const char *const tage[] = {"fehmon", "fehdie", "fehmit", "fehdon", "fehfre", "fehsam", "fehson"};
        return k->logisch(tage[tag.dayOfWeek() - 1]);
    }
    return ztagpl >= 1 && ztagpl <= 8999;
}

} // namespace

int lzBPLAZktoPruefen(mtAussenZeiterfassung &tabellen, qint64 pnZkto_nr1, qint64 pnZkto_nr2, qint64 pnPers_nr,
                      const QDate &pdDatum)
{
    Aussen a(tabellen);
    const std::optional<Satz> plan =
        a.suchen(kZebpla, kPlanTag, vz::db::xStr(double(pnPers_nr), 7) + vz::db::xDtos(pdDatum));
    if (a.fehler())
        return 2;
    if (!plan) {
        glFehler(QStringLiteral("Ein Tag wurde nicht in der Planungsdatei gefunden!"));
        return 2;
    }
    const double ztagpl = plan->zahl("ztagpl");
    const bool eins = buchbar(a, pnZkto_nr1, pdDatum, ztagpl);
    const bool zwei = !a.fehler() && buchbar(a, pnZkto_nr2, pdDatum, ztagpl);
    if (a.fehler())
        return 2;
    return eins || zwei ? 0 : 1;
}

bool syurlb(mtAussenZeiterfassung &tabellen, qint64 pnVonNr, qint64 pnBisNr, const QDate &pdVonDatum,
            const QDate &pdBisDatum, bool plMessage, const QDate &heute, const std::function<bool()> &abbrechen)
{
    Aussen a(tabellen);
    const std::optional<Satz> par = a.parameter();
    XbaseTable *plan = a.tabelle(kZebpla);
    auto planOrdnung = plan ? tabellen.ordnung(kZebpla, kPlanTag) : vz::db::Result<const vz::db::XbaseOrder *>(nullptr);
    if (plan && !planOrdnung)
        a.melden(planOrdnung.error().text);
    auto personen = a.fehler() ? vz::db::Result<std::unique_ptr<XbaseTable>>(nullptr)
                               : mtAussentabelleOeffnen(kZepers, true, tabellen.ordner());
    if (!a.fehler() && !personen)
        a.melden(personen.error().text);
    if (a.fehler())
        return false;
    XbaseTable &pers = **personen;
    auto persOrdnung = mtAussentabelleOrdnung(pers, kZepers, QStringLiteral("pers_1"));
    if (!persOrdnung) {
        a.melden(persOrdnung.error().text);
        return false;
    }
    const bool log26 = par && par->logisch("log26");
    const bool log25 = par && par->logisch("log25");
    static const char *const fehlfelder[] = {"zkfeh11", "zkfeh21", "zkfeh12", "zkfeh22", "zkfeh13", "zkfeh23"};
    static const char *const arten[] = {"kz6", "kz7", "kz8"};

    for (qsizetype p = persOrdnung->lowerBound(double(pnVonNr)); p < persOrdnung->size(); ++p) {
        const std::optional<Satz> person = a.lesen(&pers, persOrdnung->recno(p));
        if (!person)
            return false;
        const qint64 nr = qRound64(person->zahl("nr"));
        if (nr > pnBisNr)
            break;
        if (abbrechen && abbrechen()) {
            glFehler(QStringLiteral("Urlaubsabgleich manuell unterbrochen"));
            return false;
        }
        QDate stichtag = heute;
        if (log26) {
            const QDate grenze = par->datum(person->logisch("abwper") ? "dat8" : "dat2");
            if (grenze.isValid() && grenze < stichtag)
                stichtag = grenze;
        }
        double geplant[3] = {0, 0, 0};
        double genommen[3] = {0, 0, 0};
        const QString praefix = vz::db::xStr(double(nr), 7);
        for (qsizetype i = (*planOrdnung)->lowerBound(praefix + vz::db::xDtos(pdVonDatum)); i < (*planOrdnung)->size();
             ++i) {
            const std::optional<Satz> tag = a.lesen(plan, (*planOrdnung)->recno(i));
            if (!tag)
                return false;
            const QDate datum = tag->datum("tagdat");
            if (qRound64(tag->zahl("nr")) != nr || (datum.isValid() && datum > pdBisDatum))
                break;
            glKommentar(praefix + vz::db::xDtos(datum));
            for (const char *feld : fehlfelder) {
                const qint64 konto = kontoNr(tag->wert(feld));
                if (konto == 0)
                    continue;
                const std::optional<Satz> k = a.suchen(kZezkto, QStringLiteral("zkto_1"), double(konto));
                if (a.fehler())
                    return false;
                if (!k)
                    continue;
                for (int art = 0; art < 3; ++art)
                    if (k->logisch(arten[art])) {
                        geplant[art] += 0.5;
                        if (datum.isValid() && datum < stichtag)
                            genommen[art] += 0.5;
                    }
            }
        }
        const double anspruch = person->zahl("taantg") + person->zahl("so1antg") + person->zahl("so2antg")
                                + person->zahl("tavjtg") + person->zahl("so1vjtg") + person->zahl("so2vjtg");
        const double restGenommen = anspruch - genommen[0] - genommen[1] - genommen[2];
        const double restGeplant = anspruch - geplant[0] - geplant[1] - geplant[2];
        if (plMessage && restGeplant < 0 && !log25)
            glFehler(QStringLiteral("'Der Resturlaub wurde unterschritten ! Personalnummer: ") + QString::number(nr)
                     + QStringLiteral(" - Bitte überprüfen Sie den Urlaubsanspruch"));
        const vz::db::RowValues zaehler{
            {QStringLiteral("tavptg"), geplant[0]},   {QStringLiteral("so1vptg"), geplant[1]},
            {QStringLiteral("so2vptg"), geplant[2]},  {QStringLiteral("revptg"), restGeplant},
            {QStringLiteral("tagntg"), genommen[0]},  {QStringLiteral("so1gntg"), genommen[1]},
            {QStringLiteral("so2gntg"), genommen[2]}, {QStringLiteral("regntg"), restGenommen}};
        if (auto s = pers.write(person->recno(), zaehler); !s) {
            a.melden(s.error().text);
            return false;
        }
    }
    glKommentar(QString());
    return true;
}

bool lzUrlaubAbgleichen(mtAussenZeiterfassung &tabellen, qint64 pnPers_nr, const QDate &heute,
                        const std::function<bool()> &abbrechen)
{
    Aussen a(tabellen);
    const std::optional<Satz> par = a.parameter();
    const std::optional<Satz> person = a.fehler() ? std::nullopt : a.suchen(kZepers, QStringLiteral("pers_1"), double(pnPers_nr));
    if (a.fehler())
        return false;
    if (!person)
        return true;
    const bool abw = person->logisch("abwper");
    const QDate von = par ? par->datum(abw ? "dat11" : "dat9") : QDate();
    const QDate bis = par ? par->datum(abw ? "dat12" : "dat10") : QDate();
    return syurlb(tabellen, pnPers_nr, pnPers_nr, von, bis, true, heute, abbrechen);
}
