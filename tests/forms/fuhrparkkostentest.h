#pragma once

// The fixture of the vehicle cost forms (cost capture, year readings,
// maintenance kinds): a data folder on either engine with the tables of the
// system's dictionary they use, a vehicle and a machine of one number, the
// business year 2026, the widget form runner, and the stored rows of a table
// read back.

#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"


namespace vz::test {

inline db::RowValues fahrzeug(const char *art, const char *nr, const char *bez1, const char *bez2 = "")
{
    return {{QStringLiteral("satzart"), QString::fromLatin1(art)},
            {QStringLiteral("fuma_nr"), QString::fromUtf8(nr)},
            {QStringLiteral("bez1"), QString::fromUtf8(bez1)},
            {QStringLiteral("bez2"), QString::fromUtf8(bez2)}};
}

inline db::RowValues kosten(const char *art, const char *nr, const QDate &datum, const char *kz, db::RowValues mehr = {})
{
    mehr.insert(QStringLiteral("satzart"), QString::fromLatin1(art));
    mehr.insert(QStringLiteral("fuma_nr"), QString::fromUtf8(nr));
    mehr.insert(QStringLiteral("datum"), datum);
    mehr.insert(QStringLiteral("kz"), QString::fromUtf8(kz));
    return mehr;
}

class FuhrparkKostenTest : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            dictionaryTables({"glprog", "fuma", "fumakost", "info", "lief", "ustc", "fumaanla", "auftpers", "pers",
                              "wart", "glrepo", "glregr", "fumawart"});
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        return {{QStringLiteral("fuma"),
                 {fahrzeug("F", "K1", "Unimog", "U400"), fahrzeug("M", "K1", "Bagger"), fahrzeug("F", "K2", "Pritsche")}},
                {QStringLiteral("info"), {{{QStringLiteral("jaabdatum"), QDate(2026, 12, 31)}}}},
                {QStringLiteral("ustc"),
                 {{{QStringLiteral("ustc_nr"), QStringLiteral("0")}, {QStringLiteral("bez"), QStringLiteral("ohne")},
                   {QStringLiteral("prozent"), 0.0}},
                  {{QStringLiteral("ustc_nr"), QStringLiteral("1")}, {QStringLiteral("bez"), QStringLiteral("voll")},
                   {QStringLiteral("prozent"), 19.0}}}},
                {QStringLiteral("lief"),
                 {{{QStringLiteral("lief_nr"), QStringLiteral("L1")}, {QStringLiteral("name1"), QStringLiteral("Reifen")},
                   {QStringLiteral("name2"), QStringLiteral("Abel")}}}},
                {QStringLiteral("pers"),
                 {{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("name1"), QStringLiteral("Groß")},
                   {QStringLiteral("name2"), QStringLiteral("Anna")}}}},
                {QStringLiteral("auftpers"),
                 {{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("disp_nr"), 1},
                   {QStringLiteral("pers_nr"), QStringLiteral("P1")}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Stores rows as another workstation saved them before.
    void speichern(const QString &tabelle, const QList<db::RowValues> &zeilen)
    {
        auto c = session().use(tabelle, QStringLiteral("fuellen_") + tabelle);
        ASSERT_TRUE(c.ok());
        for (const db::RowValues &z : zeilen)
            ASSERT_TRUE((*c)->append(z).ok());
        session().close(QStringLiteral("fuellen_") + tabelle);
    }
    // The stored rows of a query, each as its values joined by "|" (texts
    // trimmed, numbers as written by QVariant, dates dd.mm.yyyy).
    QStringList gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        QStringList out;
        auto r = session().query(db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                for (const QVariant &v : z)
                    teile.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                                : v.toString().trimmed());
                out.append(teile.join(u'|'));
            }
        return out;
    }

    ui::WidgetFormRunner runner;
};

} // namespace vz::test
