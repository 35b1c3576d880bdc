// The vacation calendar befzpers offscreen on both engines: opening with a
// person (the lists from the start date's plan, the figures, each half
// painted in its special day's colour, "Fe" over a weekend), "Buchen" and
// "Löschen" through the form with the stored rows and the log line after the
// commit, a failed save that writes nothing and keeps person, range and
// choices, and the person-information program that only shows.

#include "forms/personal/befzpers.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/fehlzeit.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "klassen/projekt/zsontag.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kMo(2026, 3, 16);

class Befzpers : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            dictionaryTables({"glprog", "glrepo", "glregr", "pers", "zpla", "zeitwert", "purl", "info", "zson", "zkto",
                              "zktosumm", "zmod", "zmodtage", "ztag", "zpau", "zras", "zkal", "pegp", "firm"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        using R = vz::db::RowValues;
        const auto art = [](const char *nr, const char *bez, const char *zkto, int redurl, const char *farbe,
                            bool wochenende) -> R {
            R z{{u"zson_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                {u"zkto_nr"_s, QString::fromLatin1(zkto)}, {u"redurl"_s, redurl}, {u"color"_s, QString::fromLatin1(farbe)},
                {u"auk"_s, true}, {u"giltamfe"_s, true}};
            for (const char *f : {"giltammo", "giltamdi", "giltammi", "giltamdo", "giltamfr"})
                z.insert(QString::fromLatin1(f), true);
            z.insert(u"giltamsa"_s, wochenende);
            z.insert(u"giltamso"_s, wochenende);
            return z;
        };
        QList<R> tage;
        for (int t = 1; t <= 7; ++t)
            tage.append({{u"zmod_nr"_s, u"WO"_s}, {u"lfd_nr"_s, t}, {u"ztag_nr"_s, t <= 5 ? u"T465"_s : u"FREI"_s}});
        return {{u"pers"_s,
                 {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Zett"_s}, {u"name2"_s, u"Eva"_s}, {u"pzmod_nr1"_s, u"WO"_s},
                   {u"pzmod_nr1d"_s, QDate(2015, 1, 5)}}}},
                {u"ztag"_s,
                 {{{u"ztag_nr"_s, u"T465"_s}, {u"bez"_s, u"Tag"_s}, {u"sollzeit1"_s, 465}},
                  {{u"ztag_nr"_s, u"FREI"_s}, {u"bez"_s, u"Frei"_s}}}},
                {u"zmod"_s, {{{u"zmod_nr"_s, u"WO"_s}, {u"bez"_s, u"Woche"_s}, {u"tage"_s, 7}}}},
                {u"zmodtage"_s, tage},
                {u"zson"_s, {art("U", "Urlaub", "UKTO", 1, "0,128,255", false), art("K", "Krank", "KKTO", 0, "", true)}},
                {u"zktosumm"_s, {{{u"zkto_nr"_s, u"SALDO"_s}, {u"beweg"_s, u"+0100\r\n+UKTO\r\n-1200"_s}}}},
                {u"purl"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"jahr"_s, 2026}, {u"ansp_u1"_s, 30}, {u"ansp_vj1"_s, 2}}}},
                {u"zkal"_s, {{{u"datum"_s, QDate(2026, 4, 5)}, {u"bez"_s, u"Ostersonntag"_s}}}},
                {u"zpla"_s,
                 {{{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, kMo}, {u"zson_nr1"_s, u"U"_s}, {u"zson_nr2"_s, u"K"_s}}}},
                {u"info"_s, {{{u"pvondat"_s, QDate(2026, 1, 1)}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"*"_s);
        vz::ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        vz::db::setTestHook({});
        vz::kl::setProgrammcode({});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    static JahresplanungAufruf aufruf(const QVariantList &a) { return JahresplanungAufruf::aus(a); }
    // day|first half|second half of the stored plan
    QStringList plan()
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(
            u"SELECT \"datum\", \"zson_nr1\", \"zson_nr2\" FROM {zpla} ORDER BY \"datum\""_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toDate().toString(Qt::ISODate) + u'|' + z.value(1).toString().trimmed() + u'|'
                           + z.value(2).toString().trimmed();
        return out;
    }
    static zsonhalbtag *halbtag(Planungurlaub &f, const QDate &d, int h)
    {
        zsontag *z = f.raster->zelle(d.month(), d.day());
        return h == 1 ? z->Zsonhalbtag1 : z->Zsonhalbtag2;
    }
    static void setzen(Planungurlaub &f, const QDate &von, const QDate &bis)
    {
        f.getVonDatum->getDatum->setDatum(von);
        f.getBisDatum->getDatum->setDatum(bis);
    }

    vz::ui::WidgetFormRunner runner;
};

// Opened with a person and a day: the lists take that day's plan, the figures
// the year's leave and the balances, each half its colour and text; a
// holiday on a Sunday draws "Fe" over the weekend mark.
TEST_P(Befzpers, OeffnenZeigtDenPlanDieFigurenUndDieHalbtage)
{
    Planungurlaub f(aufruf({u"P1"_s, true, kMo}));
    ASSERT_TRUE(oeffnen(f)) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(f.windowTitle(), u"Planung Urlaub"_s);
    EXPECT_EQ(f.fehlzeit1->getZson_nr1->wert().toString().trimmed(), u"U"_s);
    EXPECT_EQ(f.fehlzeit1->getZson_nr2->wert().toString().trimmed(), u"K"_s);
    EXPECT_EQ(f.txtSonder1->text(), u"32,0"_s);
    EXPECT_EQ(f.txtRest->text(), u"31,5"_s) << "the morning's half day of leave";
    EXPECT_EQ(f.txtRest->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(halbtag(f, kMo, 1)->BackColor(), QColor(0, 128, 255));
    EXPECT_EQ(halbtag(f, kMo, 2)->BackColor(), QColor(0, 255, 0)) << "an empty colour paints green";
    EXPECT_EQ(halbtag(f, kMo, 1)->toolTip(), u"16.03.2026  Urlaub"_s);
    EXPECT_EQ(halbtag(f, kMo, 2)->cWerBinIch, u"16.03.2026  Krank"_s);
    EXPECT_NE(halbtag(f, kMo.addDays(1), 1)->BackColor(), QColor(0, 255, 0));
    zsontag *ostern = f.raster->zelle(4, 5);
    EXPECT_TRUE(ostern->labFe->isVisible());
    EXPECT_EQ(ostern->labFe->geometry(), ostern->labSaSo->geometry()) << "drawn in the weekend mark's place";
    EXPECT_EQ(f.txtSaldoAlt->toolTip(), u"Saldo ALT berechnet bis 16.03.2026"_s);
    f.Verlassen();
}

// "Buchen" and "Löschen" through the form: the rows of the range, the
// personal-data log's line after the commit, the result true, the grid drawn
// again from the stored plan.
TEST_P(Befzpers, BuchenUndLoeschenSchreibenUndProtokollieren)
{
    Planungurlaub f(aufruf({u"P1"_s, true, kMo}));
    ASSERT_TRUE(oeffnen(f));
    f.fehlzeit1->getZson_nr1->setWert(u"U"_s);
    f.fehlzeit1->getZson_nr2->setWert(u"U"_s);
    setzen(f, kMo.addDays(1), kMo.addDays(2));
    interaction().clear();
    ASSERT_TRUE(f.Buchen()) << boxen().join(u'\n').toStdString();
    EXPECT_TRUE(f.cReturn);
    EXPECT_EQ(plan(), (QStringList{u"2026-03-16|U|K"_s, u"2026-03-17|U|U"_s, u"2026-03-18|U|U"_s}));
    EXPECT_EQ(personenprotokoll(), QStringList{u"Sondertage eingetragen: 17.03.2026 - 18.03.2026 / UU#!#P1#!#Zett,Eva"_s});
    EXPECT_EQ(halbtag(f, kMo.addDays(2), 2)->BackColor(), QColor(0, 128, 255));
    EXPECT_EQ(f.txtRest->text(), u"29,5"_s);

    setzen(f, kMo, kMo.addDays(2));
    interaction().clear();
    ASSERT_TRUE(f.PlanLoeschen());
    EXPECT_TRUE(plan().isEmpty());
    EXPECT_EQ(boxen(), QStringList{u"Die bereits vergebenen Sondertage vom 16.03.2026 bis 18.03.2026 werden entfernt!"_s});
    EXPECT_EQ(personenprotokoll().last(), u"Sondertage geloescht: 16.03.2026 - 18.03.2026#!#P1#!#Zett,Eva"_s);
    EXPECT_NE(halbtag(f, kMo, 1)->BackColor(), QColor(0, 128, 255));
    EXPECT_EQ(f.fehlzeit1->getZson_nr1->wert().toString().trimmed(), u"U"_s) << "the choice stays";
    f.Verlassen();
}

// A save that fails writes nothing, no log line, leaves the result false and
// keeps person, range and choices; the grid shows the stored plan.
TEST_P(Befzpers, EinFehlschlagSchreibtNichtsUndBehaeltDieWahl)
{
    Planungurlaub f(aufruf({u"P1"_s, true, kMo}));
    ASSERT_TRUE(oeffnen(f));
    f.fehlzeit1->getZson_nr1->setWert(u"K"_s);
    f.fehlzeit1->getZson_nr2->setWert(u"K"_s);
    setzen(f, kMo, kMo.addDays(4));
    // the day plans are written into the run's level: the staff table goes, so its save fails
    bool einmal = true;
    const auto sitzung = f.datensitzung();
    vz::db::setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(sitzung->execute(vz::db::Query(u"ALTER TABLE {pers} RENAME TO pers_weg"_s)).ok());
        }
    });
    interaction().clear();
    EXPECT_FALSE(f.Buchen());
    vz::db::setTestHook({});
    EXPECT_FALSE(einmal);
    EXPECT_FALSE(f.cReturn);
    EXPECT_EQ(plan(), QStringList{u"2026-03-16|U|K"_s});
    EXPECT_TRUE(personenprotokoll().isEmpty());
    EXPECT_FALSE(boxen().isEmpty()) << "the failure is reported";
    EXPECT_EQ(f.getPers_Nr->schluesselText().trimmed(), u"P1"_s);
    EXPECT_EQ(f.vonDatum(), kMo);
    EXPECT_EQ(f.bisDatum(), kMo.addDays(4));
    EXPECT_EQ(f.fehlzeit1->getZson_nr1->wert().toString().trimmed(), u"K"_s);
    EXPECT_EQ(halbtag(f, kMo, 1)->BackColor(), QColor(0, 128, 255));
    EXPECT_TRUE(f.Command1->isEnabled());

    interaction().clear();
    ASSERT_TRUE(f.Buchen()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(plan().size(), 5);
    EXPECT_EQ(personenprotokoll().size(), 1);
    f.Verlassen();
}

// In the person-information program the calendar only shows.
TEST_P(Befzpers, PersonalinformationZeigtNur)
{
    vz::kl::setProgrammcode([] { return u"VR_PERSINF"_s; });
    Planungurlaub f(aufruf({u"P1"_s, true, kMo}));
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(halbtag(f, kMo, 1)->BackColor(), QColor(0, 128, 255));
    for (QWidget *w : std::initializer_list<QWidget *>{f.Command1, f.Command2, f.fehlzeit1->getZson_nr1,
                                                        f.fehlzeit1->getZson_nr2, f.getVonDatum, f.getBisDatum})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Befzpers, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
