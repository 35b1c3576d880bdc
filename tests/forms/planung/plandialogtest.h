#pragma once

// What the tests of the plan dialogs share: a data folder on either engine
// with the activities, articles, units and plan tables; the opener's session
// current, its plan tables open and buffered as the plan list opens them and
// its working cursors made by plan_TempPlanCreate; the dialogs entered in the
// table of forms and run by a scripted form runner; recording fakes of the
// forms the dialogs open.

#include "forms/planung/veauftplab.h"
#include "forms/planung/veplanaart.h"
#include "forms/planung/veplanarti.h"
#include "platform/db/connection.h"
#include "platform/ui/formrunner.h"
#include "programs/planutil/planutil.h"
#include "tests/forms/auswahltest.h"

namespace vz::test {

class PlanDialogTest : public AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("glprog"), QStringLiteral("aart"),     QStringLiteral("arti"),
                QStringLiteral("artieinh"), QStringLiteral("auftplan"), QStringLiteral("auftplar")};
    }

    void SetUp() override
    {
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("rechteprog"), QString(254, QLatin1Char('2')));
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        opener = &current();
        use(*opener, QStringLiteral("auftplan"),
            db::CursorOptions::ordered(QStringLiteral("auftplan_1"), db::Buffering::Table));
        use(*opener, QStringLiteral("auftplar"),
            db::CursorOptions::ordered(QStringLiteral("auftplar_1"), db::Buffering::Table));
        const db::Status s = plan_TempPlanCreate(*opener);
        ASSERT_TRUE(s.ok()) << text(s.error());
        veplanaartAnmelden();
        veplanartiAnmelden();
        veauftplabAnmelden();
        ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        db::setTestHook({});
        ui::setFormRunner(nullptr);
        for (const QString &name : std::as_const(m_fakes))
            kl::formAnmelden(name, {});
        AuswahlTest::TearDown();
    }

    // A fake of a form the dialogs open: records its arguments and leaves
    // `ergebnis` in ToAwKey.
    void fake(const QString &name, const QString &ergebnis)
    {
        m_fakes.append(name);
        kl::formAnmelden(name, [this, name, ergebnis](const QVariantList &argumente) {
            geoeffnet.append({name, argumente});
            env.set(QStringLiteral("ToAwKey"), ergebnis);
        });
    }

    // Runs the dialog by name; `schritt` runs while it is open.
    template <class F>
    bool laufen(const QString &name, const QVariantList &argumente, std::function<void(F &)> schritt)
    {
        if (schritt)
            runner.onForm(name, [schritt](ui::Form &f) { schritt(dynamic_cast<F &>(f)); });
        EXPECT_TRUE(kl::oeffneForm(name, argumente));
        EXPECT_EQ(runner.pendingSteps(), 0);
        return !runner.runs().isEmpty() && runner.runs().last().opened;
    }

    db::Cursor &arbeit(const QString &alias)
    {
        db::Cursor *c = opener->cursor(alias);
        if (!c)
            throw std::runtime_error("working cursor not open");
        return *c;
    }

    // Every row of a working cursor, fields joined, in its order.
    QStringList zeilenVon(const QString &alias)
    {
        QStringList out;
        db::Cursor &c = arbeit(alias);
        for (db::Status s = c.first(); c.onRow(); s = c.skip()) {
            QStringList felder;
            for (const QVariant &v : c.values())
                felder << v.toString();
            out << felder.join(u'|');
        }
        return out;
    }

    // Stored rows (a session of its own: what is committed).
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = session().query(db::Query(sql, werte));
        if (!r) {
            ADD_FAILURE() << text(r.error());
            return {};
        }
        return r->rows;
    }

    // Leaves a transaction level open once the first table of a save is
    // written: the save's commit then fails.
    void fehlerBeimSpeichern()
    {
        db::setTestHook([this](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !m_offen)
                m_offen.emplace(*opener);
        });
    }
    void fehlerAufheben()
    {
        db::setTestHook({});
        m_offen.reset();
    }

    db::Session *opener = nullptr;
    ui::ScriptedFormRunner runner;
    QList<std::pair<QString, QVariantList>> geoeffnet;

private:
    QStringList m_fakes;
    std::optional<db::Transaction> m_offen;
};

} // namespace vz::test
