// The vehicle and machine overview vefumaue and its maintenance page on both
// engines over a small register holding a vehicle and a machine of one number:
// the list per kind (rate texts, next open maintenance, works and group, sold
// rows hidden or coloured), the choices across kinds, the dispatcher with the
// forms and arguments it opens and its refill, the conversion refused and
// converted and back, print and spreadsheet of the list as shown, and the
// scheduler page (rows, bars, past fill, subtext, holidays after a full and
// after a one-row rebuild, double click and a drawn bar opening planning).

#include "forms/fuhrpark/vefumaue.h"
#include "forms/fuhrpark/wartungsscheduler.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "platform/core/clock.h"
#include "platform/report/document.h"
#include "platform/report/paint.h"
#include "platform/ui/desktop.h"
#include "platform/uiwidgets/olescheduler.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>

using namespace vz::test;
using namespace Qt::StringLiterals;

inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// today (the tests' clock) is Monday, 16 March 2026
const QDate kHeute(2026, 3, 16);

vz::db::RowValues an(const char *art, const char *nr, vz::db::RowValues werte = {})
{
    werte.insert(u"satzart"_s, QString::fromLatin1(art));
    werte.insert(u"fuma_nr"_s, QString::fromLatin1(nr));
    return werte;
}

vz::db::RowValues termin(const char *art, const char *nr, const QDate &d, const char *von, const char *wart,
                         vz::db::RowValues mehr = {})
{
    mehr.insert(u"datum"_s, d);
    mehr.insert(u"vonuhr"_s, QString::fromLatin1(von));
    mehr.insert(u"wart_nr"_s, QString::fromLatin1(wart));
    return an(art, nr, mehr);
}

class Vefumaue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "fuma", "fumawart", "wart", "lief", "fumavesa", "fumateda", "firm", "fmgp",
             "tefmkopf", "tefm", "zkal", "fumaanla", "info", "fumakalk", "fumaklar", "fumakost", "auftkopf",
             "auftdisp", "auftfuma", "auftplan"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s,
                    {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEFUMAUE"_s}, {u"bericht"_s, u"std_uefuma"_s}}}});
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        out.append({u"fuma"_s,
                    {an("F", "K1", {{u"bez1"_s, u"Unimog"_s}, {u"bez2"_s, u"U400 "_s}, {u"bez3"_s, u"4x4"_s},
                                    {u"firm_nr"_s, u"BH"_s}, {u"fmgp_nr"_s, u"G1"_s}}),
                     an("F", "K2", {{u"bez1"_s, u"Pritsche"_s}, {u"vkdat"_s, kHeute.addDays(-1)}, {u"firm_nr"_s, u"BH"_s}}),
                     an("F", "K3", {{u"bez1"_s, u"Kehrer"_s}, {u"vkdat"_s, kHeute}, {u"firm_nr"_s, u"XX"_s}}),
                     an("F", "K4", {{u"bez1"_s, u"Lkw"_s}, {u"firm_nr"_s, u"ZZ"_s}}),
                     an("M", "K1", {{u"bez1"_s, u"Bagger"_s}, {u"firm_nr"_s, u"BH"_s}, {u"fmgp_nr"_s, u"G1"_s}})}});
        out.append({u"firm"_s, {{{u"firm_nr"_s, u"BH"_s}, {u"bez"_s, u"Bauhof"_s}},
                                {{u"firm_nr"_s, u"ZZ"_s}, {u"bez"_s, u"Zentrale"_s}}}});
        out.append({u"fmgp"_s, {{{u"satzart"_s, u"F"_s}, {u"fmgp_nr"_s, u"G1"_s}, {u"bez"_s, u"Lastwagen"_s}},
                                {{u"satzart"_s, u"M"_s}, {u"fmgp_nr"_s, u"G1"_s}, {u"bez"_s, u"Bagger groß"_s}}}});
        const QDate ab = kHeute.addDays(-10);
        out.append({u"fumavesa"_s,
                    {an("F", "K1", {{u"giltab"_s, ab}, {u"estd1_in"_s, 45}, {u"ekm1_in"_s, 0.5}, {u"epausch1_ex"_s, 100},
                                    {u"estd1_ex"_s, 60}}),
                     an("F", "K1", {{u"giltab"_s, kHeute.addDays(1)}, {u"estd1_in"_s, 99}}), // valid from tomorrow
                     an("F", "K3", {{u"giltab"_s, ab}, {u"ekm1_in"_s, 1.2}}),
                     an("M", "K1", {{u"giltab"_s, ab}, {u"estd1_in"_s, 80}})}});
        out.append({u"wart"_s,
                    {{{u"wart_nr"_s, u"OEL"_s}, {u"bez"_s, u"Ölwechsel "_s}, {u"color"_s, u"0,128,255"_s}},
                     {{u"wart_nr"_s, u"TUEV"_s}, {u"bez"_s, u"Hauptuntersuchung"_s}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Reifen"_s}, {u"name2"_s, u"Abel"_s}}}});
        out.append({u"fumawart"_s,
                    {termin("F", "K1", QDate(2026, 4, 1), "09:00", "OEL", {{u"lief_nr"_s, u"L1"_s}}),
                     termin("F", "K1", QDate(2026, 1, 10), "08:00", "TUEV", {{u"okdat"_s, QDate(2026, 1, 10)}}),
                     termin("F", "K1", QDate(2026, 2, 1), "  :  ", "OEL"), // overdue and open
                     termin("F", "K1", kHeute, "10:00", "XX"),            // a kind not found
                     termin("F", "K3", QDate(2026, 3, 1), "07:00", "OEL", {{u"okdat"_s, QDate(2026, 3, 2)}}),
                     termin("M", "K1", QDate(2026, 5, 5), "07:30", "TUEV")}});
        out.append({u"tefmkopf"_s, {{{u"team_nr"_s, u"T1"_s}, {u"bez"_s, u"Winterdienst"_s}}}});
        out.append({u"tefm"_s, {an("F", "K1", {{u"team_nr"_s, u"T1"_s}}), an("M", "K1", {{u"team_nr"_s, u"T1"_s}})}});
        out.append({u"zkal"_s,
                    {{{u"datum"_s, QDate(2026, 4, 3)}, {u"bez"_s, u"Karfreitag"_s}},
                     {{u"datum"_s, QDate(2027, 1, 1)}, {u"bez"_s, u"Neujahr"_s}},
                     {{u"datum"_s, QDate(2028, 12, 25)}, {u"bez"_s, u"Weihnachten"_s}},
                     {{u"datum"_s, QDate(2029, 1, 1)}, {u"bez"_s, u"Neujahr 2029"_s}}}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"BH\nXX"_s);
        env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        cFumaSatzart = u"F"_s;
    }
    void TearDown() override
    {
        vz::kl::setProgrammcode({});
        for (const QString &f : m_angemeldet)
            vz::kl::formAnmelden(f, {});
        cFumaSatzart.clear();
        FormDatenTest::TearDown();
    }

    // Enters stand-ins that record the form, its arguments (texts trimmed,
    // dates yyyy-mm-dd), the kind and, for the card, StammdatenModus/ToAwKey.
    void formenAufzeichnen(const QStringList &namen, std::function<void(const QString &)> zusatz = {})
    {
        for (const QString &name : namen) {
            m_angemeldet << name;
            vz::kl::formAnmelden(name, [this, name, zusatz](const QVariantList &args) {
                QStringList a;
                for (const QVariant &v : args)
                    a << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                QString z = name + u'(' + cFumaSatzart + u"):"_s + a.join(u'|');
                if (name == u"stfuma"_s)
                    z += u' ' + env.text(u"stammdatenmodus"_s) + u'/' + env.text(u"toawkey"_s).trimmed();
                geoeffnet << z;
                if (zusatz)
                    zusatz(name);
            });
        }
    }
    static QString zeilentext(const vefumaue &f, int zeile)
    {
        QStringList z;
        for (int s = vefumaue::ZArt; s <= vefumaue::ZGruppe; ++s)
            z << f.oleListbox->CellText(zeile, s);
        return z.join(u'|');
    }
    static QStringList nummern(const vefumaue &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out << f.oleListbox->CellText(i, vefumaue::ZArt) + f.oleListbox->CellText(i, vefumaue::ZNummer).trimmed();
        return out;
    }
    void waehlen(vefumaue &f, const QString &wahl, const QString &wert = {})
    {
        f.getOrgForm->setWahl(wahl);
        vz::kl::tastenpufferLeeren();
        if (!wert.isEmpty()) {
            auto *s = qobject_cast<vz::kl::suchenfeld *>(f.getOrgForm->vonFeld());
            ASSERT_NE(s, nullptr);
            s->setSchluessel(wert);
        }
        ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    }
    QStringList arten(const char *nr)
    {
        QStringList out;
        for (const char *t : {"fuma", "fumawart", "fumavesa", "tefm"}) {
            auto r = programm->query(vz::db::Query(
                u"SELECT \"satzart\" FROM {%1} WHERE \"fuma_nr\" = ? ORDER BY \"satzart\""_s.arg(QString::fromLatin1(t)),
                {QString::fromLatin1(nr)}));
            EXPECT_TRUE(r.ok());
            QStringList a;
            if (r)
                for (const auto &z : r->rows)
                    a << z.value(0).toString().trimmed();
            out << QString::fromLatin1(t) + u'=' + a.join(QString());
        }
        return out;
    }
    // The bars of a scheduler row: day as dd.mm.yyyy, colour r,g,b, fill,
    // subtext.
    static QStringList balken(const olescheduler &plan, int zeile)
    {
        QStringList out;
        for (int b = 1; b <= plan.BarCount(zeile); ++b) {
            const QColor c = plan.BarBackColor(zeile, b);
            out << olescheduler::datumAusTagnummer(plan.BarDateStart(zeile, b)).toString(u"dd.MM.yyyy"_s) + u' '
                       + u"%1,%2,%3"_s.arg(c.red()).arg(c.green()).arg(c.blue()) + u' '
                       + QString::number(plan.BarFillType(zeile, b)) + u' ' + plan.BarSubText(zeile, b);
            EXPECT_TRUE(plan.BarReadOnly(zeile, b));
            EXPECT_EQ(plan.BarTimeStart(zeile, b), 0);
            EXPECT_EQ(plan.BarTimeEnd(zeile, b), 1440);
        }
        return out;
    }
    static QStringList feiertage(const olescheduler &plan, int zeile)
    {
        QStringList out;
        for (int b = 1; b <= plan.BarCount(zeile); ++b)
            if (plan.BarBackColor(zeile, b) == wartungsscheduler::kFeiertagsfarbe)
                out << plan.BarSubText(zeile, b);
        return out;
    }

    QStringList geoeffnet;
    QStringList m_angemeldet;
};

// ---- the list

TEST_P(Vefumaue, TheListShowsRatesNextMaintenanceWorksAndGroupOfTheKind)
{
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Fahrzeugübersicht"_s);
    EXPECT_EQ(f.Pageframe1->tabText(0), u"Fahrzeuge"_s);
    EXPECT_EQ(f.Pageframe1->tabText(1), u"Übersicht Wartungstermine"_s);
    EXPECT_EQ(f.getctrlVerkauft->text(), u"verkaufte/abgegangene Fahrzeuge"_s);
    EXPECT_EQ(f.regrkey, u"QFUMA"_s);
    // "Standard": the user's works BH and XX; K2 sold yesterday is hidden, K3 leaving today is listed
    const QStringList erwartet{
        u"F|K1                  |Unimog|U400 4x4|45,00 €/Std  0,50 €/Km |100,00 €/Pausch | 01.02.2026   :   "
        "Ölwechsel|Bauhof|Lastwagen"_s,
        u"F|K3                  |Kehrer| |1,20 €/Km |      0.00 |||"_s,
    };
    QStringList ist;
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        ist << zeilentext(f, i);
    EXPECT_EQ(ist, erwartet);
    EXPECT_EQ(f.nAnz, 2);
    EXPECT_EQ(f.oleListbox->TipsText(0).simplified(), u"K1 Unimog"_s);
    EXPECT_NE(f.oleListbox->ListBackColor(1), QColor(255, 200, 200)) << "leaving today is not sold";

    // the sold box refills from the cursor: K2 comes in light red
    klicken(f.getctrlVerkauft);
    EXPECT_EQ(nummern(f), (QStringList{u"FK1"_s, u"FK2"_s, u"FK3"_s}));
    EXPECT_EQ(f.oleListbox->ListBackColor(1), QColor(255, 200, 200));
    EXPECT_EQ(f.oleListbox->CellText(1, vefumaue::ZSatzIntern), u"      0.00 "_s) << "no rate set";
    // "Alle" ignores the works
    waehlen(f, u"Alle"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"FK1"_s, u"FK2"_s, u"FK3"_s, u"FK4"_s}));
    // the free-text search narrows the panel's rows
    f.getRecherche->getRecherche->setText(u"Kehr"_s);
    f.getRecherche->returncursor();
    EXPECT_EQ(nummern(f), QStringList{u"FK3"_s});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();

    // the machine overview: its captions, its rows only
    cFumaSatzart = u"M"_s;
    vefumaue m;
    ASSERT_TRUE(oeffnen(m));
    EXPECT_EQ(m.windowTitle(), u"Maschinenübersicht"_s);
    EXPECT_EQ(m.Pageframe1->tabText(0), u"Maschinen"_s);
    EXPECT_EQ(m.getctrlVerkauft->text(), u"verkaufte/abgegangene Maschinen"_s);
    EXPECT_EQ(m.oleListbox->ansicht()->model()->headerData(vefumaue::ZNummer - 1, Qt::Horizontal).toString(),
              u"Maschine"_s);
    const auto balken = vefumaue::menuebalken(u"M"_s);
    EXPECT_EQ(balken.first().first, u"Maschine \\<bearbeiten"_s);
    EXPECT_EQ(balken.last(), (std::pair<QString, int>{u"\\<Umwandeln in Fahrzeug"_s, vefumaue::AUmwandeln}));
    EXPECT_EQ(vefumaue::menuebalken(u"F"_s).last().first, u"\\<Umwandeln in Maschine"_s);
    EXPECT_EQ(balken.size(), 12);
    ASSERT_EQ(nummern(m), QStringList{u"MK1"_s});
    EXPECT_EQ(zeilentext(m, 0), u"M|K1                  |Bagger| |80,00 €/Std |      0.00 | 05.05.2026 07:30 "
                                "Hauptuntersuchung|Bauhof|Bagger groß"_s);
    m.Verlassen();
}

TEST_P(Vefumaue, TeamAndGroupListBothKindsAndEveryActionTakesTheRowsKind)
{
    formenAufzeichnen({u"vefumawart"_s, u"stfuma"_s});
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    waehlen(f, u"Team"_s, u"T1"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"FK1"_s, u"MK1"_s}));
    EXPECT_EQ(f.oleListbox->CellText(1, vefumaue::ZGruppe), u"Bagger groß"_s) << "the group of the row's kind";
    waehlen(f, u"Gruppe"_s, u"G1"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"FK1"_s, u"MK1"_s}));
    // the machine's row opens the machine's planning and card, not the vehicle of that number
    f.oleListbox->setListIndex(1);
    f.aktion(vefumaue::AWartung);
    f.aktion(vefumaue::ABearbeiten);
    EXPECT_EQ(geoeffnet, (QStringList{u"vefumawart(M):M|K1"_s, u"stfuma(M): B/K1"_s}));
    EXPECT_EQ(cFumaSatzart, u"F"_s) << "the overview's kind again afterwards";
    EXPECT_EQ(nummern(f), (QStringList{u"FK1"_s, u"MK1"_s})) << "the refill keeps the panel's choice";
    EXPECT_EQ(f.oleListbox->ListIndex(), 1);
    // a machine's row in the vehicle overview is no vehicle to convert into a machine
    const QStringList vorher = arten("K1");
    f.aktion(vefumaue::AUmwandeln);
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen()[0].startsWith(u" Unter dieser Nummer ist bereits ein Eintrag"_s)) << boxen()[0].toStdString();
    EXPECT_EQ(arten("K1"), vorher);
    f.Verlassen();
}

// ---- the dispatcher

TEST_P(Vefumaue, TheDispatcherOpensEachFormWithItsArgumentsAndRefillsWhereItSays)
{
    formenAufzeichnen({u"stfuma"_s, u"vefumawart"_s, u"vefumakost"_s, u"stvsfm"_s, u"stfukalk"_s, u"stfumaklvj"_s,
                       u"veauananfm"_s},
                      [this](const QString &name) {
                          // a row another workstation adds meanwhile shows only after a refill
                          static int n = 0;
                          const QString nr = u"N"_s + QString::number(++n);
                          EXPECT_TRUE(programm
                                          ->execute(vz::db::Query(u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", "
                                                                  "\"bez1\", \"firm_nr\") VALUES ('F', ?, ?, 'BH')"_s,
                                                                  {nr, name}))
                                          .ok());
                      });
    vz::kl::setProgrammcode([] { return u"VR_START"_s; });
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    const struct {
        int aktion;
        const char *geoeffnet;
        bool neu; // refilled
    } faelle[] = {
        {2, "stfuma(F): B/K1", true},        {3, "stfuma(F): K/K1", true},   {4, "stfuma(F): N/", true},
        {5, "vefumawart(F):F|K1", true},     {6, "vefumakost(F):F|K1", false}, {9, "stvsfm(F):K1", true},
        {10, "stfukalk(F):", false},         {11, "stfumaklvj(F):", false},  {99, "", false},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.aktion);
        geoeffnet.clear();
        const int vorher = f.oleListbox->ListCount();
        f.oleListbox->setListIndex(0);
        if (c.aktion != vefumaue::ANeu)
            env.set(u"toawkey"_s, u"vorher"_s);
        f.aktion(c.aktion);
        EXPECT_EQ(geoeffnet.join(u" + "_s), QString::fromUtf8(c.geoeffnet));
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
        EXPECT_EQ(f.oleListbox->ListCount() > vorher, c.neu);
        EXPECT_EQ(f.oleListbox->ListIndex(), 0) << "the row is current again";
    }
    geoeffnet.clear();
    f.anlagen();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].endsWith(u"|FUMAANLA|FK1"_s)) << geoeffnet[0].toStdString();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(f.druckenRegr->ckey(), u"FK1                  "_s) << "the report key: kind and number of the row";
    klicken(f.Cmdhelp1);
    EXPECT_EQ(boxen(),
              QStringList{u"Das Dokument '07_FuhrparkUebersicht.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});

    // the double click edits; the menu closed without a choice does nothing
    geoeffnet.clear();
    zeileDoppelklicken(f.oleListbox, 1);
    imKurzmenue(Qt::Key(0));
    zeileKlicken(f.oleListbox, 1, Qt::RightButton);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].startsWith(u"stfuma(F): B/"_s));
    f.Verlassen();
}

TEST_P(Vefumaue, WithoutARowOnlyNewRunsAndThePlanningProgramKeepsThreeBars)
{
    formenAufzeichnen({u"stfuma"_s, u"stvsfm"_s, u"stfukalk"_s, u"stfumaklvj"_s, u"veauananfm"_s});
    vz::kl::setProgrammcode([] { return u"VR_PLANUNG"_s; });
    env.set(u"user_firm_nr"_s, u"77"_s);
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(f.oleListbox->ListCount(), 0);
    imKurzmenue(Qt::Key(0)); // the menu closed without a choice
    f.aktion();
    for (int a : {2, 3, 5, 6, 9, 10, 11, 12})
        f.aktion(a);
    f.anlagen();
    EXPECT_EQ(boxen(), QStringList(9, u"Sie haben keinen Eintrag ausgewählt"_s)
                           << u"Bitte markieren Sie das Fahrzeug, zu dem Anlagen erfasst werden sollen."_s);
    f.aktion(vefumaue::ANeu);
    EXPECT_EQ(geoeffnet, QStringList{u"stfuma(F): N/"_s});

    interaction().clear();
    waehlen(f, u"Alle"_s);
    for (int a : {9, 10, 11}) {
        f.oleListbox->setListIndex(0);
        f.aktion(a);
    }
    EXPECT_EQ(boxen(), QStringList(3, u"Programm in Planung nicht verfügbar!"_s));
    EXPECT_EQ(geoeffnet.size(), 1);
    f.Verlassen();
}

TEST_P(Vefumaue, TheConversionIsRefusedOnATakenNumberAndGoesAndComesBack)
{
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    // K1 exists as a machine: refused, nothing changed
    const QStringList k1 = arten("K1");
    f.oleListbox->setListIndex(0);
    f.aktion(vefumaue::AUmwandeln);
    // (the machine K1 has a team membership too)
    EXPECT_EQ(boxen(), QStringList{u" Unter dieser Nummer ist bereits ein Eintrag in der Tabelle tefm vorhanden. \rDer "
                                   "Vorgang kann nicht durchgeführt werden"_s});
    EXPECT_EQ(arten("K1"), k1);

    // K3 becomes a machine and leaves this overview
    interaction().clear();
    f.oleListbox->setListIndex(1);
    f.aktion(vefumaue::AUmwandeln);
    EXPECT_EQ(boxen(), QStringList{u"Der Eintrag wurde in die Maschinenübersicht verschoben"_s});
    EXPECT_EQ(arten("K3"), (QStringList{u"fuma=M"_s, u"fumawart=M"_s, u"fumavesa=M"_s, u"tefm="_s}));
    EXPECT_EQ(nummern(f), QStringList{u"FK1"_s});
    f.Verlassen();

    // the machine overview lists it and converts it back
    cFumaSatzart = u"M"_s;
    vefumaue m;
    ASSERT_TRUE(oeffnen(m));
    EXPECT_EQ(nummern(m), (QStringList{u"MK1"_s, u"MK3"_s}));
    interaction().clear();
    // read-only right: nothing happens
    m.nStatus = 1;
    m.oleListbox->setListIndex(1);
    m.aktion(vefumaue::AUmwandeln);
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_EQ(arten("K3").first(), u"fuma=M"_s);
    m.nStatus = 2;
    m.aktion(vefumaue::AUmwandeln);
    EXPECT_EQ(boxen(), QStringList{u"Der Eintrag wurde in die Fahrzeugübersicht verschoben"_s});
    EXPECT_EQ(arten("K3"), (QStringList{u"fuma=F"_s, u"fumawart=F"_s, u"fumavesa=F"_s, u"tefm="_s}));
    EXPECT_EQ(nummern(m), QStringList{u"MK1"_s});
    m.Verlassen();
}

// ---- print and spreadsheet

TEST_P(Vefumaue, PrintAndSpreadsheetFollowTheListAsShown)
{
    TempDir ablage;
    QString pdfText;
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        const QString pdf = ablage.file(u"fuma.pdf"_s);
        ASSERT_EQ(vz::report::writePdf(d, pdf).state, vz::report::Outcome::State::Done);
        const ToolRun r = runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, ablage.path());
        pdfText = QString::fromUtf8(r.output);
    });
    QString xlsx;
    glSetSpeicherDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return xlsx; });
    vz::ui::RecordingDesktop desktop;
    desktop.install();

    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.bericht, u"std_uefuma"_s);
    emit f.oleListbox->ansicht()->header()->sectionClicked(vefumaue::ZBez1 - 1);
    ASSERT_EQ(nummern(f), (QStringList{u"FK3"_s, u"FK1"_s})) << "sorted by name: Kehrer before Unimog";
    klicken(f.Cmddrucken1);
    qsizetype ab = 0;
    for (const QString &t : {u"Fahrzeug- und Maschinenübersicht"_s, u"Kehrer"_s, u"1,20 €/Km"_s, u"Unimog"_s,
                             u"45,00 €/Std"_s, u"100,00 €/Pausch"_s, u"Ölwechsel"_s, u"Lastwagen"_s,
                             u"2 Einträge"_s}) {
        const qsizetype i = pdfText.indexOf(t, ab);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << pdfText.toStdString();
        ab = std::max(ab, i);
    }
    vz::db::Cursor *druck = f.cursor(u"curDrucken"_s);
    ASSERT_NE(druck, nullptr);
    ASSERT_TRUE(druck->last().ok());
    EXPECT_EQ(druck->value(u"versatz"_s).toString().trimmed(), u"45,00 €/Std  0,50 €/Km"_s);
    EXPECT_EQ(druck->value(u"bez2"_s).toString().trimmed(), u"U400 4x4"_s);
    EXPECT_EQ(druck->value(u"grup"_s).toString().trimmed(), u"Lastwagen"_s);

    klicken(f.Cmdexcel1); // the save dialog cancelled: nothing
    EXPECT_TRUE(desktop.urls().isEmpty());
    xlsx = ablage.file(u"fuma.xlsx"_s);
    klicken(f.Cmdexcel1);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_EQ(desktop.urls().size(), 1);
    EXPECT_TRUE(personenprotokoll().isEmpty()) << "vehicles write nothing to the staff log";

    f.getRecherche->getRecherche->setText(u"QQQQ"_s);
    f.getRecherche->returncursor();
    EXPECT_FALSE(f.uebersichtdrucken(u"R"_s));
    EXPECT_EQ(boxen(), QStringList{u"Es wurden keine entsprechenden Datensätze gefunden !"_s});
    frmbasisform::setBerichtsvorschau({});
    glSetSpeicherDateiwahl({});
    f.Verlassen();
}

// ---- the maintenance page

TEST_P(Vefumaue, TheMaintenancePageShowsTheListedVehiclesWithBarsAndHolidays)
{
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    const olescheduler &plan = *f.planSeite->oleScheduler;
    ASSERT_EQ(plan.ItemCount(), 2);
    EXPECT_EQ(plan.CellText(1, 1), u"K1 Unimog U400 4x4"_s);
    EXPECT_EQ(plan.CellText(1, 2), u"K1                  "_s);
    EXPECT_TRUE(feiertage(plan, 1).isEmpty()) << "the list fill draws no holidays";
    EXPECT_EQ(plan.ersterSichtbarerTag(), olescheduler::tagnummer(kHeute.addDays(-14)));
    EXPECT_TRUE(f.planSeite->auswahlIstGeaendert());

    f.Pageframe1->setCurrentIndex(1);
    EXPECT_FALSE(f.planSeite->auswahlIstGeaendert());
    const QStringList k1{
        u"10.01.2026 255,0,0 5 10.01.2026 08:00 Hauptuntersuchung "_s, // no colour: red; past, done
        u"01.02.2026 0,128,255 5 01.02.2026   :   Ölwechsel "_s,
        u"16.03.2026 255,0,0 0 16.03.2026 10:00  "_s,                   // today, kind not found
        u"01.04.2026 0,128,255 0 01.04.2026 09:00 Ölwechsel Reifen Abel "_s,
    };
    QStringList ohneFeiertage;
    for (const QString &b : balken(plan, 1))
        if (!b.contains(u"255,255,128"_s))
            ohneFeiertage << b;
    EXPECT_EQ(ohneFeiertage, k1);
    EXPECT_EQ(wartungsscheduler::subtext({QDate(2026, 4, 1), u"09:00"_s, {}, u"Öl"_s, {}, {}}).mid(11, 5), u"09:00"_s);
    EXPECT_EQ(feiertage(plan, 1), (QStringList{u"Karfreitag"_s, u"Neujahr"_s, u"Weihnachten"_s}))
        << "the year of aktujahr and the two following";
    EXPECT_EQ(feiertage(plan, 2), feiertage(plan, 1));

    // the sold box while the page is shown: rows and bars at once, no holidays
    klicken(f.getctrlVerkauft);
    ASSERT_EQ(plan.ItemCount(), 3);
    EXPECT_TRUE(feiertage(plan, 1).isEmpty());
    f.Pageframe1->setCurrentIndex(0);
    f.Pageframe1->setCurrentIndex(1);
    EXPECT_EQ(feiertage(plan, 2).size(), 3) << "rebuilt on the next activation";

    // a one-row redraw: holidays of aktujahr and the next year only
    f.planSeite->terminefuellen(u"K1"_s);
    EXPECT_EQ(feiertage(plan, 1), (QStringList{u"Karfreitag"_s, u"Neujahr"_s}));
    EXPECT_EQ(feiertage(plan, 2).size(), 3);

    // the print panel: a period is needed; printed titled for both kinds, the range shown again
    const QDate anfang = plan.DateStart();
    EXPECT_FALSE(f.planSeite->Druckschedulervonbis1->drucken());
    EXPECT_EQ(boxen().last(), u"Sie müssen einen Zeitraum einstellen!"_s);
    QString titel, untertitel;
    vz::kl::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        titel = d.pages.value(0).items.value(0).text;
        untertitel = d.pages.value(0).items.value(1).text;
        return vz::report::Outcome::done();
    });
    f.planSeite->Druckschedulervonbis1->getDatumVon->getDatum->setDatum(QDate(2026, 3, 1));
    f.planSeite->Druckschedulervonbis1->getDatumBis->getDatum->setDatum(QDate(2026, 4, 30));
    EXPECT_TRUE(f.planSeite->Druckschedulervonbis1->drucken());
    vz::kl::setBerichtsvorschau({});
    EXPECT_EQ(titel, u"Fahrzeugübersicht"_s);
    EXPECT_EQ(untertitel, u"Ausdruck"_s);
    EXPECT_EQ(plan.DateStart(), anfang);

    // the page's row is the actions' row
    formenAufzeichnen({u"stfuma"_s});
    f.planSeite->oleScheduler->setListIndex(3);
    f.aktion(vefumaue::ABearbeiten);
    EXPECT_EQ(geoeffnet, QStringList{u"stfuma(F): B/K3"_s});
    f.Pageframe1->setCurrentIndex(0);
    f.Verlassen();
}

TEST_P(Vefumaue, ADoubleClickOrADrawnBarOpensPlanningAndThePageShowsTheTableAfterwards)
{
    formenAufzeichnen({u"vefumawart"_s}, [this](const QString &) {
        EXPECT_TRUE(programm
                        ->execute(vz::db::Query(u"INSERT INTO {fumawart} (\"satzart\", \"fuma_nr\", \"datum\", "
                                                "\"vonuhr\", \"wart_nr\") VALUES ('F', 'K3', ?, '06:00', 'OEL')"_s,
                                                {QDate(2026, 6, 1)}))
                        .ok());
    });
    vefumaue f;
    ASSERT_TRUE(oeffnen(f));
    f.Pageframe1->setCurrentIndex(1);
    olescheduler &plan = *f.planSeite->oleScheduler;
    // the double click on the follow-up of 01.02.2026 passes its from-time "  :  "
    int bar = 0;
    for (int b = 1; b <= plan.BarCount(1); ++b)
        if (plan.BarSubText(1, b).startsWith(u"01.02.2026"_s))
            bar = b;
    ASSERT_GT(bar, 0);
    emit plan.BarDblClick(1, bar);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], u"vefumawart(F):F|K1|2026-02-01|:"_s);
    EXPECT_EQ(plan.BarCount(2), 1 + 1 + 3) << "the full rebuild shows K3's new appointment";

    // a bar drawn with the mouse on K3's row: that day, an empty from-time; the drawn bar is gone
    geoeffnet.clear();
    const int tag = olescheduler::tagnummer(QDate(2026, 7, 7));
    const int gezogen = plan.AddTimeBar(2, 0, 1440, tag, tag);
    emit plan.BarAdded(2, gezogen, true, false);
    EXPECT_EQ(geoeffnet, QStringList{u"vefumawart(F):F|K3|2026-07-07|"_s});
    QStringList tage;
    for (int b = 1; b <= plan.BarCount(2); ++b)
        tage << olescheduler::datumAusTagnummer(plan.BarDateStart(2, b)).toString(u"dd.MM"_s);
    EXPECT_FALSE(tage.contains(u"07.07"_s)) << tage.join(u' ').toStdString();
    EXPECT_EQ(tage.count(u"01.06"_s), 2) << "both new appointments, read from the table";
    EXPECT_EQ(feiertage(plan, 2), (QStringList{u"Karfreitag"_s, u"Neujahr"_s}));
    f.Pageframe1->setCurrentIndex(0);
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Vefumaue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
