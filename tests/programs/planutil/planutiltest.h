#pragma once

// What the tests of the plan procedures share: a data folder on both engines
// with the plan tables of the system's dictionary, the caller's tables open
// as the plan forms open them (buffered), the plan working cursors, and
// readers of the stored rows.

#include "tests/programs/bhtest.h"

#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/planutil/planutil.h"

namespace vz::test {

class PlanTest : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("auftplan"), QStringLiteral("auftplar"), QStringLiteral("auftanla"),
                QStringLiteral("auft"),     QStringLiteral("auftdisp"), QStringLiteral("mob_unit"),
                QStringLiteral("info")};
    }

    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        notiz.install();
        env.set(QStringLiteral("user_nr"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("toawkey"), QString());
        env.set(QStringLiteral("mobil_ExportEinzeln"), QString());
        plan = &oeffnen(QStringLiteral("auftplan"), QStringLiteral("auftplan_1"));
        oeffnen(QStringLiteral("auftplar"), QStringLiteral("auftplar_1"));
        oeffnen(QStringLiteral("auftanla"), QStringLiteral("auftanla_1"));
        oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
        const db::Status s = plan_TempPlanCreate(form());
        ASSERT_TRUE(s.ok()) << text(s.error());
    }

    db::Cursor &cursor(const QString &alias)
    {
        db::Cursor *c = form().cursor(alias);
        if (!c)
            throw std::runtime_error("cursor not open");
        return *c;
    }
    db::Cursor &temp() { return cursor(QStringLiteral("curTempPlan")); }

    // Empties a working cursor and gives it the rows.
    void fuellen(db::Cursor &c, const QList<db::RowValues> &zeilen)
    {
        QList<qint64> alle;
        for (db::Status s = c.first(); c.onRow(); s = c.skip())
            alle.append(c.recno());
        VZ_ASSERT_OK(c.removeRecords(alle));
        for (const db::RowValues &z : zeilen)
            VZ_ASSERT_OK(c.append(z));
    }

    // A new plan of the order from the form's row.
    db::Result<int> neu(db::RowValues werte)
    {
        fuellen(temp(), {werte});
        return plan_speichern(form(), QStringLiteral("N"));
    }

    // The stored plans of an order as "plan_nr" (a new session: committed rows).
    QList<int> nummern(const QString &auft)
    {
        QList<int> out;
        auto r = session().query(db::Query(
            QStringLiteral("SELECT \"plan_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? ORDER BY 1"), {auft}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(z.front().toInt());
        return out;
    }

    // The stored row of a plan (empty when there is none).
    db::RowValues gespeicherterPlan(const QString &auft, int nr)
    {
        db::Session &s = session();
        db::Cursor &c = use(s, QStringLiteral("auftplan"), db::CursorOptions::ordered(QStringLiteral("auftplan_1")),
                            QStringLiteral("lesen"));
        auto f = c.seek(vz::plan::planSchluessel(auft, nr), db::SeekMode::Exact, false);
        db::RowValues out = f.ok() && *f ? c.row() : db::RowValues();
        s.close(QStringLiteral("lesen"));
        return out;
    }

    // A value in a form that compares across types: texts without trailing
    // blanks, numbers as numbers, dates as ISO, logicals as "ja"/"nein".
    static QString wie(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
        case QMetaType::QDate:
            return v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return QString::number(v.toDouble());
        case QMetaType::QByteArray:
            return QString::fromUtf8(v.toByteArray());
        default:
            return db::trimRight(v.toString());
        }
    }

    vz::ui::RecordingTransientText notiz;
    db::Cursor *plan = nullptr;
};

} // namespace vz::test
