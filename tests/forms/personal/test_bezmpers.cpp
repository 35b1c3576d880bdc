// The time-model calendar bezmpers on both engines: opened on a person it
// preselects the record's time model and paints the engine's day models over
// whole cells; "Buchen" writes the chosen model's day models and nothing
// else, logs after the commit and redraws; a missing or unknown time model;
// a refused save writes nothing and keeps person, range and choice; a change
// of person leaves nothing of the previous one; without a person only the
// marks show; opened by name it answers its result.

#include "forms/personal/bezmpers.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/zsontag.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

const QColor kWeiss(Qt::white);

vz::db::RowValues person(const char *nr, const char *n1, const char *n2, const char *zmod)
{
    vz::db::RowValues p{{u"pers_nr"_s, QString::fromLatin1(nr)},
                        {u"name1"_s, QString::fromUtf8(n1)},
                        {u"name2"_s, QString::fromUtf8(n2)}};
    if (*zmod) {
        p.insert(u"pzmod_nr1"_s, QString::fromLatin1(zmod));
        p.insert(u"pzmod_nr1d"_s, QDate(2000, 1, 1));
    }
    return p;
}

vz::db::RowValues modell(const char *nr, const char *bez, int soll, const char *farbe)
{
    return {{u"ztag_nr"_s, QString::fromLatin1(nr)},
            {u"bez"_s, QString::fromUtf8(bez)},
            {u"sollzeit1"_s, soll},
            {u"color"_s, QString::fromLatin1(farbe)}};
}

class Bezmpers : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            dictionaryTables({"glprog", "glrepo", "glregr", "pers", "zpla", "zeitwert", "purl", "info", "zson",
                              "zktosumm", "zmod", "zmodtage", "ztag", "zkal", "pegp", "firm"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::RowValues> tage;
        for (int t = 1; t <= 7; ++t) {
            tage.append({{u"zmod_nr"_s, u"WOCHE"_s}, {u"lfd_nr"_s, t}, {u"ztag_nr"_s, t <= 5 ? u"NORMAL"_s : u"FREI"_s}});
            tage.append({{u"zmod_nr"_s, u"SCHICHT"_s}, {u"lfd_nr"_s, t}, {u"ztag_nr"_s, u"SPAET"_s}});
        }
        return {{u"pers"_s,
                 {person("P1", "Zett", "Eva", "WOCHE"), person("P2", "Alpha", "Udo", ""),
                  person("P3", "Mitte", "Ina", "NIXDA")}},
                {u"zmod"_s,
                 {{{u"zmod_nr"_s, u"WOCHE"_s}, {u"bez"_s, u"Woche"_s}, {u"tage"_s, 7}},
                  {{u"zmod_nr"_s, u"SCHICHT"_s}, {u"bez"_s, u"Spätschicht"_s}, {u"tage"_s, 7}}}},
                {u"zmodtage"_s, tage},
                {u"ztag"_s,
                 {modell("NORMAL", "Normaler Tag", 480, "1,2,3"), modell("SPAET", "Später Tag", 450, "200,100,50"),
                  modell("FREI", "Frei", 0, "")}},
                {u"zson"_s, {{{u"zson_nr"_s, u"FEIER"_s}, {u"bez"_s, u"Feiertag"_s}, {u"proz"_s, 100}}}},
                {u"zkal"_s, {{{u"datum"_s, QDate(2026, 4, 3)}, {u"zson_nr"_s, u"FEIER"_s}, {u"bez"_s, u"Karfreitag"_s}}}},
                {u"zpla"_s,
                 {{{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, QDate(2026, 3, 19)}, {u"zson_nr1"_s, u"URLAUB"_s},
                   {u"zson_nr3"_s, u"RB"_s}}}},
                {u"info"_s, {{}}}};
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
        vz::kl::formMitWertAnmelden(u"bezmpers"_s, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    static JahresplanungAufruf aufruf(const QVariantList &a) { return JahresplanungAufruf::aus(a); }

    // The day plans of a person: date|ztag_nr|zson_nr1|zson_nr3
    QStringList plaene(const char *pers = "P1")
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(u"SELECT \"datum\", \"ztag_nr\", \"zson_nr1\", \"zson_nr3\" FROM {zpla} "
                                               u"WHERE \"pers_nr\" = ? ORDER BY \"datum\""_s,
                                               {QString::fromLatin1(pers)}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toDate().toString(Qt::ISODate) + u'|' + z.value(1).toString().trimmed() + u'|'
                           + z.value(2).toString().trimmed() + u'|' + z.value(3).toString().trimmed();
        return out;
    }

    // A cell as it shows: the colour of its morning half, whole or halved,
    // and its text (tooltip and status-bar text of both halves and the marks
    // alike, or "?" where they differ).
    static QString zelle(const Planungzeitmodelle &f, const QDate &d)
    {
        const zsontag *z = f.raster->zelle(d.month(), d.day());
        const QString text = z->Zsonhalbtag1->toolTip();
        const bool gleich = z->Zsonhalbtag2->toolTip() == text && z->labSaSo->toolTip() == text
                            && z->labFe->toolTip() == text && z->Zsonhalbtag1->cWerBinIch == text
                            && z->Zsonhalbtag2->cWerBinIch == text;
        const bool ganz = z->Zsonhalbtag1->width() == z->width() && z->Zsonhalbtag2->isHidden()
                          && !z->Zsonhalbtag2->isEnabled();
        const bool halb = z->Zsonhalbtag1->width() < z->width() && !z->Zsonhalbtag2->isHidden()
                          && z->Zsonhalbtag2->BackColor() == kWeiss;
        return z->Zsonhalbtag1->BackColor().name() + u'|' + (ganz ? u"ganz"_s : halb ? u"halb"_s : u"?"_s) + u'|'
               + (gleich ? text : u"?"_s);
    }
    static QString weiss() { return kWeiss.name() + u"|halb|"_s; }

    static void zeitmodellWaehlen(Planungzeitmodelle &f, const QString &nr)
    {
        eintippen(f.getZmod_Nr->textfeld(), nr);
    }
    static void bereich(Planungzeitmodelle &f, const QDate &von, const QDate &bis)
    {
        f.getVonDatum->getDatum->setDatum(von);
        f.getBisDatum->getDatum->setDatum(bis);
    }

    vz::ui::WidgetFormRunner runner;
};

// Opened on a person the caller fixes: the record's model is preselected,
// the engine's day models are painted over whole cells, days off and the
// full holiday stay white with the marks over them.
TEST_P(Bezmpers, OeffnenMitVorwahlUndDenTagesmodellenDesJahres)
{
    Planungzeitmodelle f(aufruf({u"P1"_s, true, QDate(2026, 3, 18)}));
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Planung Zeitmodelle"_s);
    EXPECT_EQ(f.objectName(), u"bezmpers"_s);
    EXPECT_EQ(f.labZmod->text(), u"Zeitmodell"_s);
    EXPECT_TRUE(f.Command2->isHidden());
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(f.getZmod_Nr->schluesselText(), u"WOCHE     "_s);
    EXPECT_TRUE(f.getZmod_Nr->text().contains(u"Woche"_s)) << f.getZmod_Nr->text().toStdString();
    EXPECT_EQ(f.jahr(), 2026);

    EXPECT_EQ(zelle(f, QDate(2026, 3, 16)), QColor(1, 2, 3).name() + u"|ganz|Montag 16.03.2026  NORMAL Normaler Tag 8,00"_s);
    EXPECT_EQ(zelle(f, QDate(2026, 3, 19)), QColor(1, 2, 3).name() + u"|ganz|Donnerstag 19.03.2026  NORMAL Normaler Tag 8,00"_s)
        << "a day with special days shows its day model";
    EXPECT_EQ(zelle(f, QDate(2026, 3, 21)), weiss()) << "FREI has no target";
    EXPECT_FALSE(f.raster->zelle(3, 21)->labSaSo->isHidden());
    EXPECT_EQ(zelle(f, QDate(2026, 4, 3)), weiss()) << "a full holiday";
    EXPECT_FALSE(f.raster->zelle(4, 3)->labFe->isHidden());
    EXPECT_TRUE(f.raster->zelle(2, 30)->isHidden());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
    f.Verlassen();
}

// "Buchen" writes the chosen model's day models into the day plans (the
// special days of a planned day stay), logs after the commit, sets the
// result, redraws from the new plans and keeps the choice; the focus goes
// back to the person.
TEST_P(Bezmpers, BuchenSchreibtDieTagesmodelleUndZeichnetNeu)
{
    Planungzeitmodelle f(aufruf({u"P1"_s, false, QDate(2026, 3, 18)}));
    ASSERT_TRUE(oeffnen(f));
    zeitmodellWaehlen(f, u"SCHICHT"_s);
    ASSERT_EQ(f.getZmod_Nr->schluesselText(), u"SCHICHT   "_s);
    bereich(f, QDate(2026, 3, 18), QDate(2026, 3, 22));
    klicken(f.Command1);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(plaene(), (QStringList{u"2026-03-18|SPAET||"_s, u"2026-03-19|SPAET|URLAUB|RB"_s, u"2026-03-20|SPAET||"_s,
                                     u"2026-03-21|SPAET||"_s, u"2026-03-22|SPAET||"_s}));
    EXPECT_EQ(personenprotokoll(), QStringList{u"Zeitmodell eingetragen: 18.03.2026 - 22.03.2026#!#P1#!#Zett,Eva"_s});
    EXPECT_TRUE(f.cReturn);
    EXPECT_FALSE(f.geaendert()) << "nothing pending";
    EXPECT_EQ(zelle(f, QDate(2026, 3, 21)),
              QColor(200, 100, 50).name() + u"|ganz|Samstag 21.03.2026  SPAET Später Tag 7,50"_s);
    EXPECT_EQ(zelle(f, QDate(2026, 3, 23)).section(u'|', 2), u"Montag 23.03.2026  NORMAL Normaler Tag 8,00"_s);
    EXPECT_EQ(f.getZmod_Nr->schluesselText(), u"SCHICHT   "_s) << "the choice stays";
    EXPECT_EQ(QApplication::focusWidget(), f.getPers_Nr->textfeld());
    f.Verlassen();
}

// Without a model "Buchen" says so and puts the focus on the model's text;
// a model key `zmod` lacks ("Fehlt !!!" from the record) logs the run and
// changes no day.
TEST_P(Bezmpers, OhneZeitmodellUndMitEinemDasEsNichtGibt)
{
    {
        Planungzeitmodelle f(aufruf({u"P2"_s, false, QDate(2026, 3, 18)}));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_TRUE(f.getZmod_Nr->schluesselLeer()) << "P2 has no time model";
        EXPECT_TRUE(f.getZmod_Nr->text().isEmpty());
        EXPECT_FALSE(f.Buchen());
        EXPECT_EQ(boxen(), QStringList{u"Sie müssen ein Zeitmodell auswählen !"_s});
        EXPECT_EQ(QApplication::focusWidget(), f.getZmod_Nr->textfeld());
        EXPECT_TRUE(plaene("P2").isEmpty());
        EXPECT_TRUE(personenprotokoll().isEmpty());
        EXPECT_FALSE(f.cReturn);
        f.Verlassen();
    }
    interaction().clear();
    Planungzeitmodelle f(aufruf({u"P3"_s, true, QDate(2026, 3, 18)}));
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.getZmod_Nr->schluesselText(), u"NIXDA     "_s);
    EXPECT_TRUE(f.getZmod_Nr->text().contains(u"Fehlt !!!"_s)) << f.getZmod_Nr->text().toStdString();
    EXPECT_TRUE(f.Buchen());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
    EXPECT_TRUE(plaene("P3").isEmpty());
    EXPECT_EQ(personenprotokoll(), QStringList{u"Zeitmodell eingetragen: 18.03.2026 - 18.03.2026#!#P3#!#Mitte,Ina"_s});
    EXPECT_TRUE(f.cReturn);
    f.Verlassen();
}

// Another workstation holds the day plans: the save is refused, nothing is
// written or logged, nothing stays pending, the grid shows what is stored,
// and person, range and model stay for the retry, which writes once.
TEST_P(Bezmpers, EinAbgewiesenesSpeichernSchreibtNichtsUndBehaeltDieWahl)
{
    Planungzeitmodelle f(aufruf({u"P1"_s, true, QDate(2026, 3, 16)}));
    ASSERT_TRUE(oeffnen(f));
    zeitmodellWaehlen(f, u"SCHICHT"_s);
    bereich(f, QDate(2026, 3, 16), QDate(2026, 3, 20));
    const QStringList vorher = plaene();
    gesperrt(f.datensitzung(), u"zpla"_s, [&] { klicken(f.Command1); });
    EXPECT_EQ(boxen().size(), 1);
    EXPECT_EQ(plaene(), vorher);
    EXPECT_TRUE(personenprotokoll().isEmpty());
    EXPECT_FALSE(f.cReturn);
    EXPECT_FALSE(f.geaendert()) << "the staged rows are dropped: leaving saves nothing";
    EXPECT_EQ(zelle(f, QDate(2026, 3, 16)).section(u'|', 2), u"Montag 16.03.2026  NORMAL Normaler Tag 8,00"_s)
        << "drawn from the stored rows";
    EXPECT_EQ(f.cPers_nr.trimmed(), u"P1"_s);
    EXPECT_EQ(f.vonDatum(), QDate(2026, 3, 16));
    EXPECT_EQ(f.bisDatum(), QDate(2026, 3, 20));
    EXPECT_EQ(f.getZmod_Nr->schluesselText(), u"SCHICHT   "_s);
    EXPECT_TRUE(f.Command1->isEnabled());

    interaction().clear();
    EXPECT_TRUE(f.Buchen());
    EXPECT_EQ(plaene().size(), 5);
    EXPECT_EQ(personenprotokoll().size(), 1);
    EXPECT_TRUE(f.cReturn);
    f.Verlassen();
}

// After a change of person no cell keeps the colour or text of the one
// before; without a person a change of year shows the marks only.
TEST_P(Bezmpers, EinPersonenwechselUndEinJahrOhnePerson)
{
    {
        Planungzeitmodelle f(aufruf({u"P1"_s, false, QDate(2026, 3, 18)}));
        ASSERT_TRUE(oeffnen(f));
        ASSERT_EQ(zelle(f, QDate(2026, 3, 16)).section(u'|', 1, 1), u"ganz"_s);
        eintippen(f.getPers_Nr->textfeld(), u"P2"_s);
        ASSERT_EQ(f.cPers_nr.trimmed(), u"P2"_s);
        EXPECT_EQ(zelle(f, QDate(2026, 3, 16)), weiss());
        EXPECT_TRUE(f.getZmod_Nr->schluesselLeer()) << "the preselection replaces the earlier model";
        f.Verlassen();
    }
    Planungzeitmodelle f(aufruf({}));
    ASSERT_TRUE(oeffnen(f));
    f.getSpnJahr->stepBy(-1);
    QApplication::processEvents();
    EXPECT_EQ(f.raster->jahr(), f.jahr());
    int bemalt = 0, marken = 0;
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t) {
            const zsontag *z = f.raster->zelle(m, t);
            bemalt += z->ganz() || z->Zsonhalbtag1->BackColor() != kWeiss ? 1 : 0;
            marken += !z->labSaSo->isHidden() ? 1 : 0;
        }
    EXPECT_EQ(bemalt, 0);
    EXPECT_GT(marken, 100);
    f.Verlassen();
}

// Entered by name, the form answers its result: true after a run or
// "Verlassen", false when closed by the close box without a run.
TEST_P(Bezmpers, ImFormularverzeichnisMitSeinemErgebnis)
{
    bezmpersAnmelden();
    for (const bool buchen : {false, true}) {
        SCOPED_TRACE(buchen ? "a run, then the close box" : "the close box");
        beimDialog<Planungzeitmodelle>([&](Planungzeitmodelle &f) {
            EXPECT_EQ(f.cPers_nr.trimmed(), u"P1"_s);
            if (buchen) {
                EXPECT_TRUE(f.Buchen());
            }
            f.close();
        });
        const auto wert = vz::kl::oeffneFormWert(u"bezmpers"_s, {u"P1"_s, true, QDate(2026, 3, 2)});
        ASSERT_TRUE(wert.has_value());
        EXPECT_EQ(wert->toBool(), buchen);
    }
    EXPECT_EQ(plaene().size(), 2) << "the Monday 02.03. and the day with special days";
}

INSTANTIATE_TEST_SUITE_P(Engines, Bezmpers, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
