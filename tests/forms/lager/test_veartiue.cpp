// The material overview veartiue on both engines over a few articles of two
// suppliers: the rows of both pages with colours, check boxes and the second
// supplier line, the filters and the free-text search, deactivated articles,
// the shortcut menu with the article master (a stand-in that answers as the
// real one) and the article journal, the stock recomputation (asked, refused
// while another workstation holds the articles, read-only rights), print and
// the spreadsheet file read back, and the row cap.

#include "forms/lager/veartiue.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/cp1252.h"
#include "platform/office/zip.h"
#include "platform/report/document.h"
#include "platform/report/paint.h"
#include "platform/ui/desktop.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/formdatentest.h"
#include "tests/support/kurzmenuetest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>
#include <QXmlStreamReader>

using namespace vz::test;
using namespace Qt::StringLiterals;

inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << QString(s).replace(u'\r', u"<CR>"_s).toStdString() << '"';
}

namespace {

vz::db::RowValues artikel(const char *nr, const char *bez, vz::db::RowValues mehr)
{
    mehr.insert(u"arti_nr"_s, QString::fromLatin1(nr));
    mehr.insert(u"bez"_s, QString::fromUtf8(bez));
    return mehr;
}

vz::db::RowValues platz(const char *lort, const char *arti, double bestand, const char *lage)
{
    return {{u"lort_nr"_s, QString::fromLatin1(lort)},
            {u"arti_nr"_s, QString::fromLatin1(arti)},
            {u"bestand"_s, bestand},
            {u"lage_nr"_s, QString::fromLatin1(lage)}};
}

// The rows of the first sheet of an XLSX file, each a list of cell texts.
QList<QStringList> tabelleLesen(const QString &datei, const QString &ordner)
{
    EXPECT_TRUE(vz::office::ZipArchive(datei).extract(ordner, {}).ok());
    const auto lesen = [&](const char *teil) {
        QFile f(ordner + QString::fromLatin1(teil));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList geteilt;
    {
        QXmlStreamReader x(lesen("/xl/sharedStrings.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
                geteilt << x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QList<QStringList> zeilen;
    QXmlStreamReader x(lesen("/xl/worksheets/sheet1.xml"));
    QString typ;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row"))
            zeilen.append(QStringList());
        else if (x.name() == QLatin1String("c"))
            typ = x.attributes().value(QLatin1String("t")).toString();
        else if (x.name() == QLatin1String("v") && !zeilen.isEmpty()) {
            const QString v = x.readElementText();
            zeilen.last() << (typ == QLatin1String("s") ? geteilt.value(v.toInt()) : v);
        } else if (x.name() == QLatin1String("is") && !zeilen.isEmpty())
            zeilen.last() << x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return zeilen;
}

class Veartiue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables({"glprog", "glrepo", "glregr", "arti", "artibest", "artieinh",
                                                        "artigrup", "lief", "lage", "lort", "info"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"name2"_s, u"Krämer"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben Schulze und Söhne"_s}}}});
        out.append({u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stück"_s}}, {{u"artieinh_nr"_s, 2}, {u"bez"_s, u"Sack"_s}}}});
        out.append({u"artigrup"_s, {{{u"artigrup_nr"_s, u"G1"_s}, {u"bez"_s, u"Schüttgut"_s}}}});
        out.append({u"lage"_s, {{{u"lage_nr"_s, u"HAUPT"_s}, {u"bez"_s, u"Hauptlager"_s}},
                                {{u"lage_nr"_s, u"NEBEN"_s}, {u"bez"_s, u"Nebenlager"_s}}}});
        out.append({u"arti"_s,
                    {artikel("A1", "Zement", {{u"lager"_s, true}, {u"bestand"_s, 3.0}, {u"minbest"_s, 5.0},
                                              {u"meldbest"_s, 10.0}, {u"einheit"_s, 2}, {u"evkpreis"_s, 1234.5},
                                              {u"lief_nr1"_s, u"L1"_s}, {u"eekpreis1"_s, 4.5}, {u"lief_nr2"_s, u"L2"_s},
                                              {u"eekpreis2"_s, 4.25}, {u"mgzujahr"_s, 40.0}, {u"mgabjahr"_s, 37.0},
                                              {u"ebgzujahr"_s, 1800.0}, {u"ebgabjahr"_s, 1665.5},
                                              {u"eekdsjahr"_s, 4.5}, {u"evkdsjahr"_s, 45.01}}),
                     artikel("A2", "Sand", {{u"lager"_s, true}, {u"bestand"_s, 8.0}, {u"minbest"_s, 5.0},
                                            {u"meldbest"_s, 10.0}, {u"artigrup_nr"_s, u"G1"_s}, {u"lief_nr1"_s, u"L2"_s}}),
                     artikel("A3", "Kies", {{u"lager"_s, true}, {u"bestand"_s, 1500.25}, {u"einheit"_s, 1},
                                            {u"lief_nr1"_s, u"L1"_s}, {u"lief_nr2"_s, u"FEHLT"_s}}),
                     artikel("A4", "Anfahrt", {{u"lager"_s, false}, {u"bestand"_s, -5.0}, {u"minbest"_s, 1.0}}),
                     artikel("A5", "Altbestand", {{u"lager"_s, true}, {u"deaktiv"_s, true}}),
                     artikel("A6", "Leergut", {{u"lager"_s, true}, {u"bestand"_s, 0.0}})}});
        out.append({u"artibest"_s, {platz("P1", "A1", 2, "HAUPT"), platz("P2", "A1", 1.5, "NEBEN"), platz("P1", "A2", 8, "HAUPT"),
                                    platz("P3", "A6", 0, "NEBEN"), platz("P1", "A5", 4, "HAUPT")}});
        out.append({u"lort"_s, {{{u"lort_nr"_s, u"P1"_s}, {u"lage_nr"_s, u"HAUPT"_s}, {u"bez"_s, u"Regal 1"_s}},
                                {{u"lort_nr"_s, u"P3"_s}, {u"lage_nr"_s, u"NEBEN"_s}, {u"bez"_s, u"Hof"_s}}}});
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"BenutzerStandardLager"_s, QString());
        vz::kl::formAnmelden(u"starti"_s, [this](const QVariantList &) {
            aufrufe << env.text(u"stammdatenmodus"_s) + u'|' + env.text(u"toawkey"_s);
            if (karte)
                karte();
        });
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"starti"_s, {});
        FormDatenTest::TearDown();
    }

    // Clicks on the row's description (column 1 is a check box, which keeps the click).
    static void klickZeile(olelistbox *l, int z, Qt::MouseButton knopf = Qt::LeftButton, bool doppelt = false)
    {
        QTreeView *a = l->ansicht();
        const QPoint p = a->visualRect(a->model()->index(z, veartiue::SBez - 1)).center();
        QTest::mouseClick(a->viewport(), knopf, Qt::NoModifier, p);
        if (doppelt)
            QTest::mouseDClick(a->viewport(), knopf, Qt::NoModifier, p);
        QApplication::processEvents();
    }
    static QStringList nummern(const olelistbox *l)
    {
        return spalte(l, veartiue::SNummer);
    }
    static QString zeile(const olelistbox *l, int z)
    {
        QStringList out;
        for (int s = 1; s <= 9; ++s)
            out << l->CellText(z, s);
        return out.join(u'|');
    }
    void waehlen(veartiue &f, const QString &wahl, const QString &wert = {})
    {
        f.getOrgform->setWahl(wahl);
        vz::kl::tastenpufferLeeren();
        if (!wert.isEmpty()) {
            auto *s = qobject_cast<vz::kl::suchenfeld *>(f.getOrgform->vonFeld());
            ASSERT_NE(s, nullptr) << wahl.toStdString();
            s->setSchluessel(wert);
        }
        ASSERT_TRUE(f.getOrgform->cursorfuellen());
    }
    double bestand(const char *arti)
    {
        auto r = programm->query(vz::db::Query(u"SELECT \"bestand\" FROM {arti} WHERE \"arti_nr\" = ?"_s,
                                               {QString::fromLatin1(arti)}));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toDouble() : -999;
    }

    QStringList aufrufe;
    std::function<void()> karte;
};

// ---- the lists

TEST_P(Veartiue, RowsColoursAndBothPages)
{
    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Materialübersicht"_s);
    EXPECT_EQ(f.getOrgform->wahl(), u"Standard"_s);
    // without a default store every active article, by number
    EXPECT_EQ(nummern(f.oleListbox), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A6"_s}));
    EXPECT_EQ(nummern(f.oleListbox2), nummern(f.oleListbox));
    const olelistbox *l = f.oleListbox;
    EXPECT_EQ(zeile(l, 0).toStdString(), u"|A1        |Zement||       3,00 |Sack| 1.234,50 |Baustoffe Krämer \rSchrauben Schulze un EK:      4,25 |     4,50 "_s.toStdString());
    EXPECT_EQ(zeile(l, 2).toStdString(), u"|A3        |Kies||    1500,25 |Stück|     0,00 |Baustoffe Krämer |     0,00 "_s.toStdString())
        << "a second supplier not found: no second line";
    EXPECT_EQ(zeile(f.oleListbox2, 0).toStdString(), u"|A1        |Zement|      40,00 |      37,00 |     1.800,00 |     1.665,50 |      4,50 |     45,01 "_s.toStdString());
    EXPECT_EQ(l->TipsText(0).simplified(), u"A1 Zement"_s);

    // colours: red at the minimum, blue at the reorder level, never for a non-stock article; levels of 0 count
    struct Farbe {
        int zeile;
        QColor schrift;
        int aktiv, lager;
    };
    const Farbe farben[] = {{0, QColor(255, 0, 0), 1, 1}, {1, QColor(0, 0, 255), 1, 1}, {2, QColor(), 1, 1},
                            {3, QColor(), 1, 0},          {4, QColor(255, 0, 0), 1, 1}};
    for (const Farbe &c : farben) {
        EXPECT_EQ(l->ListForeColor(c.zeile), c.schrift) << c.zeile;
        EXPECT_FALSE(l->ListBackColor(c.zeile).isValid()) << c.zeile;
        EXPECT_EQ(l->CellCheck(c.zeile, veartiue::SAktiv), c.aktiv) << c.zeile;
        EXPECT_EQ(l->CellCheck(c.zeile, veartiue::SLager), c.lager) << c.zeile;
        EXPECT_EQ(f.oleListbox2->CellCheck(c.zeile, veartiue::SAktiv), 1);
    }
    // a click on a check box changes nothing
    emit f.oleListbox->CheckClick(0, veartiue::SLager, 0);
    EXPECT_EQ(l->CellCheck(0, veartiue::SLager), 1);

    // a click on a row of the first page selects the same row on the second
    klickZeile(f.oleListbox, 2);
    EXPECT_EQ(f.oleListbox2->ListIndex(), 2);

    // deactivated articles on request, light red on both pages, from the current cursor
    klicken(f.getctrlDeaktivierte);
    EXPECT_EQ(nummern(l), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s}));
    EXPECT_EQ(l->ListBackColor(4), QColor(255, 200, 200));
    EXPECT_EQ(f.oleListbox2->ListBackColor(4), QColor(255, 200, 200));
    EXPECT_EQ(l->CellCheck(4, veartiue::SAktiv), 0);
    EXPECT_EQ(f.oleListbox2->CellCheck(4, veartiue::SAktiv), 1) << "always ticked on the second page";
    klicken(f.getctrlDeaktivierte);
    EXPECT_EQ(l->ListCount(), 5);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

TEST_P(Veartiue, FiltersAndTheFreeTextSearch)
{
    struct Fall {
        QString lager, wahl, wert;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {u"*"_s, u"Standard"_s, {}, {u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A6"_s}},
        {u"HAUPT"_s, u"Standard"_s, {}, {u"A1"_s, u"A2"_s}}, // A3's large stock has no row there
        {u"HAUPT"_s, u"Alle"_s, {}, {u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A6"_s}},
        {{}, u"Alle NICHT Lagerartikel"_s, {}, {u"A4"_s}},
        // A6 at 0 but minimum 0: not listed, though red; the non-stock A4 below its minimum is
        {{}, u"Mindestbestand erreicht"_s, {}, {u"A1"_s, u"A4"_s}},
        {{}, u"Meldebestand erreicht"_s, {}, {u"A1"_s, u"A2"_s}},
        {{}, u"Lieferant"_s, u"L2"_s, {u"A1"_s, u"A2"_s}}, // as first or second supplier
        {{}, u"Lager"_s, u"NEBEN"_s, {u"A1"_s, u"A6"_s}},  // a stock row of 0 counts
        {{}, u"Artikelgruppe"_s, u"G1"_s, {u"A2"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wahl.toStdString() + " " + fall.wert.toStdString() + " " + fall.lager.toStdString());
        env.set(u"BenutzerStandardLager"_s, fall.lager);
        veartiue f;
        ASSERT_TRUE(oeffnen(f));
        if (fall.wahl != u"Standard"_s)
            waehlen(f, fall.wahl, fall.wert);
        EXPECT_EQ(nummern(f.oleListbox), fall.erwartet);
        EXPECT_EQ(nummern(f.oleListbox2), fall.erwartet);
        f.Verlassen();
    }

    // the search matches suppliers by their names; the panel's refill keeps it
    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    f.getRecherche->getRecherche->setText(u"Schulze"_s);
    f.getRecherche->returncursor();
    EXPECT_EQ(nummern(f.oleListbox), (QStringList{u"A1"_s, u"A2"_s}));
    ASSERT_TRUE(f.getOrgform->cursorfuellen());
    EXPECT_EQ(nummern(f.oleListbox), (QStringList{u"A1"_s, u"A2"_s}));
    f.getRecherche->getRecherche->setText(u"50%"_s);
    f.getRecherche->returncursor();
    EXPECT_TRUE(nummern(f.oleListbox).isEmpty()) << "\"%\" is no wildcard";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

// ---- the shortcut menu

TEST_P(Veartiue, TheMenuOpensTheArticleMasterAndTheJournal)
{
    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    QStringList balken;
    kurzmenueBedienen(Qt::Key_Escape, &balken);
    klickZeile(f.oleListbox, 1, Qt::RightButton);
    EXPECT_EQ(balken, (QStringList{u"Artikel &bearbeiten"_s, u"Artikel &kopieren"_s, u"Artikel &neu"_s, QString(),
                                   u"Artikel&journal"_s, QString(), u"Bestände &aktualisieren"_s}));
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(boxen().isEmpty()) << "dismissed on a row: nothing happens";

    // edit by double click, on the second page's row; the list is read again afterwards
    karte = [&] {
        auto c = programm->use(u"arti"_s, u"neu"_s);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE((*c)->append(artikel("A0", "Neu", {})).ok());
        programm->close(u"neu"_s);
    };
    f.Pageframe1->setCurrentIndex(1);
    klickZeile(f.oleListbox2, 1, Qt::LeftButton, true);
    EXPECT_EQ(aufrufe, QStringList{u"B|A2        "_s});
    EXPECT_EQ(nummern(f.oleListbox).first(), u"A0"_s);
    EXPECT_EQ(f.oleListbox2->ListIndex(), 1) << "the row position is selected again";
    karte = {};

    // copy through the menu, new without a row
    aufrufe.clear();
    env.set(u"toawkey"_s, QString());
    imKurzmenue(Qt::Key_K);
    klickZeile(f.oleListbox2, 3, Qt::RightButton);
    f.Pageframe1->setCurrentIndex(0);
    f.oleListbox->setListIndex(-1);
    env.set(u"toawkey"_s, QString());
    f.aktion(veartiue::ANeu);
    EXPECT_EQ(aufrufe, (QStringList{u"K|A3        "_s, u"N|"_s}));

    // edit and copy need a row
    aufrufe.clear();
    f.oleListbox->setListIndex(-1);
    for (int a : {int(veartiue::ABearbeiten), int(veartiue::AKopieren)})
        f.aktion(a);
    EXPECT_EQ(boxen(), (QStringList{u"Sie haben keinen Artikel ausgewählt"_s, u"Sie haben keinen Artikel ausgewählt"_s}));
    EXPECT_TRUE(aufrufe.isEmpty());

    // the journal: report 101 of group QLAGER on the first page's article
    QStringList berichte;
    env.set(u"vr_report"_s, u"0"_s);
    glSetReportKatalog([&] { berichte << env.text(u"torepokey"_s) + u'|' + env.text(u"toreposeek"_s); });
    f.oleListbox->setListIndex(2);
    imKurzmenue(Qt::Key_J);
    f.aktion();
    glSetReportKatalog({});
    EXPECT_EQ(berichte.join(u'/').toStdString(), "QLAGER    101|A2        ") << boxen().join(u'/').toStdString();
    EXPECT_TRUE(env.text(u"toreposeek"_s).isEmpty());
    f.Verlassen();
}

// ---- the stock recomputation

TEST_P(Veartiue, RecomputedStockFollowsTheStockRows)
{
    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    const QString frage = u"Sollen die Lagerbestände anhand der gebuchten Zu- und Abgänge neu ermittelt werden?"_s;

    // read-only rights: nothing asked, nothing written
    f.nStatus = 1;
    f.aktion(veartiue::ABestaende);
    EXPECT_TRUE(boxen().isEmpty());
    f.nStatus = 2;

    interaction().answer(vz::ui::Answer::No);
    f.aktion(veartiue::ABestaende);
    EXPECT_EQ(boxen(), QStringList{frage});
    EXPECT_DOUBLE_EQ(bestand("A3"), 1500.25) << "Nein: nothing written";

    // another workstation holds the tables: the failure is shown and no figure changes
    interaction().clear();
    gesperrt(f.datensitzung(), u"arti"_s, [&] {
        interaction().answer(vz::ui::Answer::Yes);
        f.aktion(veartiue::ABestaende);
    });
    ASSERT_EQ(boxen().size(), 2);
    EXPECT_EQ(boxen().first(), frage);
    EXPECT_DOUBLE_EQ(bestand("A1"), 3.0);
    EXPECT_DOUBLE_EQ(bestand("A3"), 1500.25);

    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    f.aktion(veartiue::ABestaende);
    EXPECT_EQ(boxen(), QStringList{frage});
    for (const auto &[arti, erwartet] : {std::pair{"A1", 3.5}, std::pair{"A2", 8.0}, std::pair{"A3", 0.0},
                                         std::pair{"A4", 0.0}, std::pair{"A5", 4.0}, std::pair{"A6", 0.0}})
        EXPECT_DOUBLE_EQ(bestand(arti), erwartet) << arti;
    EXPECT_EQ(f.oleListbox->CellText(0, veartiue::SBestand), u"       3,50 "_s) << "the lists are read again";
    EXPECT_EQ(f.oleListbox->CellText(2, veartiue::SBestand), u"       0,00 "_s);
    // the log book names each recomputation asked for with Ja, the refused one too
    QFile log(folder().folder() + u"/LOGBUCH.BIN"_s);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(vz::fromCp1252(log.readAll()).count(u"Bestände ermitteln aus Materialübersicht"_s), 2);
    f.Verlassen();
}

// ---- print and spreadsheet

TEST_P(Veartiue, TheSpreadsheetHoldsTheFirstListInItsOrder)
{
    TempDir ablage;
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    env.set(u"tkdatpfad"_s, ablage.path() + u'/');
    env.set(u"tkendung"_s, u"xls"_s);
    env.set(u"tkname"_s, u"EXCEL97"_s);
    QString datei;
    glSetSpeicherDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return datei; });

    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.bericht.isEmpty());
    EXPECT_FALSE(f.uebersichtdrucken(u"P"_s));
    EXPECT_EQ(boxen(), QStringList{u"Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"_s});

    // sorted by stock, highest first
    emit f.oleListbox->ansicht()->header()->sectionClicked(veartiue::SBestand - 1);
    emit f.oleListbox->ansicht()->header()->sectionClicked(veartiue::SBestand - 1);
    ASSERT_EQ(nummern(f.oleListbox), (QStringList{u"A3"_s, u"A2"_s, u"A1"_s, u"A6"_s, u"A4"_s}));
    klicken(f.Cmdexcel1); // the dialog cancelled: nothing written
    EXPECT_TRUE(desktop.urls().isEmpty());
    datei = ablage.file(u"material.xlsx"_s);
    klicken(f.Cmdexcel1);
    ASSERT_TRUE(QFileInfo(datei).isFile());
    EXPECT_EQ(desktop.urls().size(), 1);
    const QList<QStringList> tabelle = tabelleLesen(datei, ablage.file(u"inhalt"_s));
    ASSERT_EQ(tabelle.size(), 6);
    EXPECT_EQ(tabelle.at(0), (QStringList{u"arti_nr"_s, u"bez"_s, u"lager"_s, u"bestand"_s, u"einheit"_s, u"vk_preis"_s,
                                          u"lieferant"_s, u"ek_preis"_s}));
    EXPECT_EQ(tabelle.at(1).at(0), u"A3"_s);
    EXPECT_EQ(tabelle.at(1).at(3).toDouble(), 1500.25) << "stock of 1,000 and more kept whole";
    EXPECT_EQ(tabelle.at(3).at(0), u"A1"_s);
    EXPECT_EQ(tabelle.at(3).at(5).toDouble(), 1234.5);
    EXPECT_EQ(tabelle.at(3).at(6), u"Baustoffe Krämer\nSchrauben Schulze un EK:      4,25"_s)
        << "the second line after a line break of the cell";
    EXPECT_EQ(tabelle.at(3).at(7).toDouble(), 4.5);
    EXPECT_EQ(tabelle.at(5).at(0), u"A4"_s);
    EXPECT_EQ(tabelle.at(5).at(3).toDouble(), -5.0);
    EXPECT_EQ(boxen().size(), 1) << boxen().join(u" | "_s).toStdString();

    // an empty list puts nothing out
    interaction().clear();
    f.getRecherche->getRecherche->setText(u"QQQQ"_s);
    f.getRecherche->returncursor();
    EXPECT_FALSE(f.uebersichtdrucken(u"E"_s));
    EXPECT_EQ(boxen(), QStringList{u"Es wurden keine entsprechenden Datensätze gefunden !"_s});
    glSetSpeicherDateiwahl({});
    f.Verlassen();
}

TEST_P(Veartiue, ThePrintTakesTheCatalogueLayoutAlsoWithoutLogin)
{
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(u"INSERT INTO {glprog} (\"typ\", \"name\", \"bericht\") VALUES (?, ?, ?)"_s,
                                            {u"PROG"_s, u"VEARTIUE"_s, u"std_ueartiue"_s}))
                    .ok());
    env.set(u"keinpasswort"_s, u"1"_s);
    env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
    TempDir ablage;
    QString pdfText;
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        const QString pdf = ablage.file(u"material.pdf"_s);
        ASSERT_EQ(vz::report::writePdf(d, pdf).state, vz::report::Outcome::State::Done);
        pdfText = QString::fromUtf8(runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, ablage.path()).output);
    });
    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.bericht, u"std_ueartiue"_s);
    klicken(f.Cmddrucken1);
    frmbasisform::setBerichtsvorschau({});
    qsizetype ab = 0;
    for (const QString &t : {u"Materialübersicht"_s, u"A1"_s, u"Zement"_s, u"3,00"_s, u"1.234,50"_s, u"Baustoffe Krämer"_s,
                             u"Schrauben Schulze un EK:"_s, u"A3"_s, u"1.500,25"_s, u"5 Artikel"_s}) {
        const qsizetype i = pdfText.indexOf(t, ab);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << pdfText.toStdString();
        ab = std::max(ab, i);
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

// ---- the row cap

TEST_P(Veartiue, ThirtyTwoThousandRowsAtMost)
{
    // 32,000 active articles in all, and the deactivated A5
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(u"INSERT INTO {arti} (\"arti_nr\", \"bez\") WITH RECURSIVE n(i) AS "
                                            "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 31995) "
                                            "SELECT 'X' || CAST(i AS TEXT), 'Massenartikel' FROM n"_s))
                    .ok());
    veartiue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.oleListbox->ListCount(), 32000);
    EXPECT_TRUE(boxen().isEmpty()) << "exactly 32,000: all listed, no message";
    klicken(f.getctrlDeaktivierte);
    EXPECT_EQ(f.oleListbox->ListCount(), 32000);
    EXPECT_EQ(f.oleListbox2->ListCount(), 32000);
    EXPECT_EQ(boxen(), QStringList{u"Ihre Suchabfrage ergab zuviele Treffer!\n"
                                   "Es können nur die ersten 32000 Artikel angezeigt werden."_s});
    EXPECT_EQ(nummern(f.oleListbox).last(), u"X9998"_s) << "the first 32,000 in number order: X9999 is left out";
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartiue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
