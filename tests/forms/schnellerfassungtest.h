#pragma once

// The tables every test of the quick entry opens its form on, and the fixture
// its tests share: the clock at 10:00 on 16.03.2026, the booking period from
// the 1st, the full layout, the form runner, fakes of other forms, stored
// rows as text and the person and day typed.

#include "tests/support/dbsession.h"
#include "tests/support/formdatentest.h"

#include "tests/programs/mttest.h"
#include "tests/support/environment.h"

#include "forms/schnellerfassung/veauftff.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"

#include <functional>

namespace vz::test {

inline const char *schnellerfassungTabellen()
{
    static const QByteArray text = dictionaryTables(
        {"glprog", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
         "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers",
         "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "aart",
         "artieinh", "obje", "fuma", "fumavesa", "lobe", "tepe", "tepekopf", "logp", "karb", "grup", "strasse", "mast",
         "teba"});
    return text.constData();
}

class SchnellerfassungTest : public FormDatenTest {
protected:
    static inline const QDate kHeute{2026, 3, 16};

    const char *dictionary() const override { return schnellerfassungTabellen(); }
    // The installation's row: the open period from the 1st, postal code 99.
    static vz::db::SeedRows infoZeile()
    {
        return {QStringLiteral("info"), {R({{"pvondat", QDate(2026, 3, 1)}, {"plz", "99"}})}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(kHeute, QTime(10, 0)));
        env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 3, 1));
        env.set(QStringLiteral("VEAUFTFFMaske"), QStringLiteral("8")); // the full layout: every field of the mask
        vz::ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        vz::db::setTestHook({});
        for (const QString &n : angemeldet)
            vz::kl::formAnmelden(n, {});
        vz::ui::setFormRunner(nullptr);
        vz::test::restoreTestClock();
        FormDatenTest::TearDown();
    }

    // Enters a fake under `name` that records its arguments (dates as
    // dd.mm.yyyy) and runs `tun`.
    void fake(const QString &name, std::function<void(const QVariantList &)> tun = {})
    {
        angemeldet << name;
        vz::kl::formAnmelden(name, [this, name, tun](const QVariantList &a) {
            QStringList teile;
            for (const QVariant &v : a)
                teile << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                          : v.toString());
            geoeffnet << name + QLatin1Char('(') + teile.join(u',') + QLatin1Char(')');
            if (tun)
                tun(a);
        });
    }

    // The rows of a query, each as its trimmed values joined by "|" (dates
    // as dd.mm.yyyy).
    QStringList gespeichert(const QString &sql)
    {
        QStringList out;
        auto r = session().query(vz::db::Query(sql));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                for (const QVariant &v : z)
                    teile << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                              : v.toString().trimmed());
                out << teile.join(u'|');
            }
        return out;
    }

    // P1 chosen by number, the entry date typed.
    static void personUndTag(schnellerfassung &f, const QString &datum = QStringLiteral("16.03.2026"))
    {
        eintippen(f.getPerson, QStringLiteral("P1"));
        eintippen(f.getVonDatum, datum);
    }

    vz::ui::WidgetFormRunner runner;
    QStringList angemeldet, geoeffnet;
};

} // namespace vz::test
