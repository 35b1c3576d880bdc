/*
 * Brings a person's time-account values and balances for one day into line after its special-day
 * kind has changed, working on the calling form's tables. The entry points fetch the current
 * session, wrap it in a Kontext and leave summing and writing of values to the mt functions. The
 * day's target minutes link giving a credit and taking it back. The order of steps matters:
 * account values are changed before the balances are computed, and the person's totals come after
 * those. The writing functions save with glTableUpdate at their end, and a failed step returns
 * false before that save.
 */
#include "programs/mtutil/bhaida.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/umgebung.h"

#include <memory>
#include <optional>

namespace in = vz::mt::intern;
using vz::db::Cursor;

namespace {

// The session of the calling form; a missing one is reported.
std::shared_ptr<vz::db::Session> sitzung()
{
    // The callers keep the returned pointer for their whole run, which holds the session alive
    // under the Kontext; when it is empty they just return, as the message has been given here.
    auto s = vz::db::currentSession();
    if (!s)
        glDatenfehler(vz::db::makeError(vz::db::errc::AliasNotFound,
                                        QStringLiteral("Es ist kein Formular mit geöffneten Tabellen aktiv.")));
    return s;
}

// Selects the caller's alias again when it goes.
class AliasZurueck {
public:
    // The alias is read here once, so the object must exist before anything selects another table.
    // Declared before the Kontext, it is also destroyed after it.
    explicit AliasZurueck(vz::db::Session &s) : m_s(s), m_alias(s.selectedAlias()) {}
    ~AliasZurueck()
    {
        // An empty alias means nothing was selected, so there is nothing to go back to. The result
        // is dropped because a destructor cannot hand it on.
        if (!m_alias.isEmpty())
            (void)m_s.select(m_alias);
    }
    // A copy would select the alias a second time when it goes.
    AliasZurueck(const AliasZurueck &) = delete;
    AliasZurueck &operator=(const AliasZurueck &) = delete;

private:
    vz::db::Session &m_s;
    QString m_alias;
};

// The caller's value of the account on the day (`zeitwert_3`), none when
// there is no row.
std::optional<double> wert(vz::mt::Kontext &k, const QString &pers, const QDate &tag, const QString &zkto)
{
    Cursor *c = k.tabelle(QStringLiteral("zeitwert"));
    // An account whose setting is empty has no value, so callers can pass a setting without
    // testing it first.
    if (!c || zkto.isEmpty())
        return std::nullopt;
    // A row holding 0 is still a value; none is returned when the row is missing. Callers use that
    // difference to decide whether a target or a second balance already exists.
    if (!in::suchenGenau(k, *c, QStringLiteral("zeitwert_3"), in::code(pers) + in::code(zkto) + vz::db::xDtos(tag)))
        return std::nullopt;
    return c->value(QStringLiteral("wert")).toDouble();
}

double sollminuten(vz::mt::Kontext &k, const QString &pers, const QDate &tag)
{
    // A stored target wins even when it is 0; the day model is consulted when there is no row.
    if (const auto soll = wert(k, pers, tag, ProjektUmgebung().text("zkto_soll").trimmed()))
        return *soll;
    Cursor *mtPers = k.tabelle(QStringLiteral("mtPers"), QStringLiteral("pers"));
    if (!mtPers)
        return 0;
    in::OrdnungHalten halten(k, *mtPers, true);
    // mtTagesmodell is given the alias, not the person, so the right staff record must be current
    // before that call. An unknown person has a target of 0.
    if (!in::suchenGenau(k, *mtPers, QStringLiteral("pers_1"), in::code(pers)))
        return 0;
    const QString ztag = mtTagesmodell(k, QStringLiteral("mtPers"), tag).geplant().trimmed();
    if (ztag.isEmpty() || ztag == kFeiertag.trimmed())
        return 0;
    vz::mt::Tagesmodell satz;
    if (!mtZtagLesen(k, satz, ztag, tag))
        return 0;
    return satz.sollzeit1;
}

// The time account a day of the special-day kind is credited to; empty for a
// kind zson does not hold or one without account.
QString sondertagKonto(vz::mt::Kontext &k, const QString &zson)
{
    vz::mt::Sondertag art;
    return mtZsonLesen(k, art, zson) ? art.zkto_nr.trimmed() : QString();
}

// The day balance account of the person and day.
QString tagessaldoKonto(vz::mt::Kontext &k, const QString &pers, const QDate &tag)
{
    // The choice is made per day, so over time one person's balances can lie in both accounts;
    // bhSaldenBis adds the two for that reason.
    return mtGleit(k, pers, tag) ? ProjektUmgebung().text("zkto_glsaldo").trimmed()
                                 : ProjektUmgebung().text("zkto_saldo").trimmed();
}

// Writes saldo (and with zkto_saldo2 saldo2, else 0 when `saldo2Null`) into
// the caller's staff record of the person; true also without one.
bool personSalden(vz::mt::Kontext &k, const QString &pers, bool saldo2Null)
{
    Cursor *c = k.sitzung().cursor(QStringLiteral("pers"));
    // A missing `pers` table is reported as a failure, whereas a person without a record, below,
    // is not: there is nothing to store the totals in.
    if (!c) {
        glDatenfehler(k.sitzung().cursorOrError(QStringLiteral("pers")).error());
        return false;
    }
    if (!in::suchenGenau(k, *c, QStringLiteral("pers_1"), in::code(pers)))
        return true;
    // Taken once, so that both totals end on the same day; they run up to today, not up to the
    // imported day.
    const QDate heute = vz::Clock::today();
    vz::db::RowValues werte{
        {QStringLiteral("saldo"),
         mtSaldobis(k, QStringLiteral("zeitwert"), ProjektUmgebung().text("zkto_saldo").trimmed(), pers, heute)}};
    // Three cases: with a second account its total is stored; without one the field becomes 0 if
    // `saldo2Null` is set (bhAidaPersUpdate) and otherwise stays untouched
    // (bhAidaZeitWertLoeschen).
    const QString saldo2 = ProjektUmgebung().text("zkto_saldo2").trimmed();
    if (!saldo2.isEmpty())
        werte.insert(QStringLiteral("saldo2"), mtSaldo2bis(k, QStringLiteral("zeitwert"), saldo2, pers, heute));
    else if (saldo2Null)
        werte.insert(QStringLiteral("saldo2"), 0);
    if (const vz::db::Status st = c->replace(werte); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

} // namespace

double bhAidaSollminuten(const QString &pcPers_nr, const QDate &pdDatum)
{
    // Without a session the answer is 0, the same as for a day without a target; the message tells
    // the two apart.
    const auto s = sitzung();
    if (!s)
        return 0;
    vz::mt::Kontext k(*s);
    return sollminuten(k, pcPers_nr, pdDatum);
}

bool bhAidaZeitWertLoeschen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZson1,
                            const QString &, double)
{
    const auto s = sitzung();
    if (!s)
        return false;
    AliasZurueck zurueck(*s);
    vz::mt::Kontext k(*s);
    const double soll = sollminuten(k, pcPers_nr, pdDatum);
    if (const QString zkto = sondertagKonto(k, pcZson1); !zkto.isEmpty()) {
        if (const auto gutschrift = wert(k, pcPers_nr, pdDatum, zkto)) {
            // With a target of 480, a credit of 480 or 300 is deleted, while one of 600 keeps 120,
            // the part above the day's target.
            const bool ok = *gutschrift <= soll ? mtZeitwertLoeschen(k, pcPers_nr, pdDatum, zkto)
                                                : mtZeitwertSetzen(k, pcPers_nr, pdDatum, zkto, *gutschrift - soll);
            if (!ok)
                return false;
        }
    }
    const QString saldo = tagessaldoKonto(k, pcPers_nr, pdDatum);
    // Must follow the change of the credit above, so that the sum is formed from the reduced
    // values.
    if (!mtZeitwertSetzen(k, pcPers_nr, pdDatum, saldo, mtZeitSummen(k, pcPers_nr, pdDatum, saldo)))
        return false;
    const QString saldo2 = ProjektUmgebung().text("zkto_saldo2").trimmed();
    if (!saldo2.isEmpty()
        && !mtZeitwertSetzen(k, pcPers_nr, pdDatum, saldo2, mtZeitSummen(k, pcPers_nr, pdDatum, saldo2)))
        return false;
    if (!personSalden(k, pcPers_nr, false))
        return false;
    // `zeitwert` is saved after `pers` has gone through; if the first save fails, the second is
    // not tried.
    return glTableUpdate(QStringLiteral("pers")) && glTableUpdate(QStringLiteral("zeitwert"));
}

bool bhAidaZeitWertAendern(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZson1, const QString &)
{
    const auto s = sitzung();
    if (!s)
        return false;
    AliasZurueck zurueck(*s);
    vz::mt::Kontext k(*s);
    const double soll = sollminuten(k, pcPers_nr, pdDatum);
    // With a target of 480 the account gets 480, the amount bhAidaZeitWertLoeschen compares
    // against when this kind is later the old one.
    if (const QString zkto = sondertagKonto(k, pcZson1); !zkto.isEmpty())
        if (!mtZeitwertSetzen(k, pcPers_nr, pdDatum, zkto, soll))
            return false;
    return glTableUpdate(QStringLiteral("zeitwert"));
}

bool bhAidaStandardZktoRechnen(const QString &pcPers_nr, const QDate &pdDatum, double pnSoll)
{
    const auto s = sitzung();
    if (!s)
        return false;
    vz::mt::Kontext k(*s);
    const QString soll = ProjektUmgebung().text("zkto_soll").trimmed();
    // A target row already there stays, even with 0, so running the day again does not replace it
    // with `pnSoll`.
    if (!soll.isEmpty() && !wert(k, pcPers_nr, pdDatum, soll)
        && !mtZeitwertSetzen(k, pcPers_nr, pdDatum, soll, pnSoll))
        return false;
    const QString fehl = ProjektUmgebung().text("zkto_fehl").trimmed();
    // A sum of -30 is stored as 0, one of 45 as 45.
    if (!fehl.isEmpty()
        && !mtZeitwertSetzen(k, pcPers_nr, pdDatum, fehl, std::max(0.0, mtZeitSummen(k, pcPers_nr, pdDatum, fehl))))
        return false;
    const QString saldo = tagessaldoKonto(k, pcPers_nr, pdDatum);
    if (!mtZeitwertSetzen(k, pcPers_nr, pdDatum, saldo, mtZeitSummen(k, pcPers_nr, pdDatum, saldo)))
        return false;
    const QString saldo2 = ProjektUmgebung().text("zkto_saldo2").trimmed();
    if (!saldo2.isEmpty()) {
        // a new row only with a value and `allesaldengleich`; an existing one is overwritten
        const bool neuErlaubt = ProjektUmgebung().trimmedFlag(QStringLiteral("allesaldengleich"));
        const double wert2 = mtZeitSummen(k, pcPers_nr, pdDatum, saldo2);
        // An existing row is overwritten even with 0. Without one, `allesaldengleich` must be set
        // and the value must differ from 0; otherwise no row appears.
        if ((neuErlaubt || wert(k, pcPers_nr, pdDatum, saldo2))
            && !mtZeitwertSetzen(k, pcPers_nr, pdDatum, saldo2, wert2,
                                 wert(k, pcPers_nr, pdDatum, saldo2) ? MtNeu::Immer : MtNeu::NurUngleichNull))
            return false;
    }
    // The answer is kept before the select, so `zeitwert` ends up selected whether or not the save
    // went through.
    const bool ok = glTableUpdate(QStringLiteral("zeitwert"));
    (void)s->select(QStringLiteral("zeitwert"));
    return ok;
}

bool bhAidaPersUpdate(const QString &pcPers_nr)
{
    const auto s = sitzung();
    if (!s)
        return false;
    vz::mt::Kontext k(*s);
    // Passing true clears `saldo2` when no second account is set, so that no old figure remains in
    // the record.
    if (!personSalden(k, pcPers_nr, true))
        return false;
    const bool ok = glTableUpdate(QStringLiteral("pers"));
    (void)s->select(QStringLiteral("pers"));
    return ok;
}
