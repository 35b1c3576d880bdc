// The invoice dialog veartilirerg on both engines: when "Zuordnen" is
// enabled while number and date are entered and left in any order, the answer
// it leaves in `ToAwKey` and the ways out that leave it untouched; and the
// dialog opened by "Rechnung" of the stock-document overview, whose answer is
// entered into the marked delivery notes without an invoice, while one
// invoiced at another workstation meanwhile keeps its invoice and is named,
// and one that cannot be saved is named while the others go on.

#include "forms/lager/veartilirerg.h"
#include "forms/lager/veartilireue.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 J = 2026000000;

class Veartilirerg : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        const auto kopf = [](qint64 nr, const char *lief, vz::db::RowValues mehr = {}) {
            mehr.insert(u"liefkopf_nr"_s, nr);
            mehr.insert(u"art"_s, 1);
            mehr.insert(u"lief_nr"_s, QString::fromLatin1(lief));
            mehr.insert(u"buchdatum"_s, QDate(2026, 3, 2));
            return mehr;
        };
        QList<vz::db::SeedRows> out;
        // the right of the overview and the card
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTILIRE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}}}});
        out.append({u"liefkopf"_s,
                    {kopf(J + 2, "L1", {{u"lsnr"_s, u"LS1"_s}}),
                     kopf(J + 3, "L1", {{u"lsnr"_s, u"LS2"_s}, {u"rgnr"_s, u"RE1"_s}, {u"rgdatum"_s, QDate(2026, 3, 4)}}),
                     kopf(J + 4, "L1", {{u"lsnr"_s, u"LS3"_s}}), kopf(J + 5, "L2", {{u"lsnr"_s, u"LS4"_s}})}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"archivvorg"_s, QString());
        env.set(u"archivdokartid"_s, QString());
        veartilirergAnmelden();
        // the dialog opens as a real modal dialog, played by beimDialog
        vz::ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        vz::ui::setFormRunner(nullptr);
        vz::kl::formAnmelden(u"veartilirerg"_s, {});
        FormDatenTest::TearDown();
    }

    QString gespeichert(qint64 nr)
    {
        auto r = programm->query(
            vz::db::Query(u"SELECT \"rgnr\", \"rgdatum\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}));
        EXPECT_TRUE(r.ok());
        if (!r || r->rows.isEmpty())
            return u"<keiner>"_s;
        return r->rows.front().value(0).toString().trimmed() + u'/'
               + r->rows.front().value(1).toDate().toString(u"dd.MM.yyyy"_s);
    }
    static int zeileVon(const veartilireue &f, qint64 nr)
    {
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr)
                return i;
        return -1;
    }
    static getdatum *datum(veartilirerg &d) { return d.getrgdatum->getDatum; }

    vz::ui::WidgetFormRunner runner;
};

TEST_P(Veartilirerg, ZuordnenErstWennNummerUndDatumVerlassenSind)
{
    {
        veartilirerg d;
        ASSERT_TRUE(oeffnen(d));
        EXPECT_EQ(d.windowTitle(), u"Rechnung Lieferscheinen zuordnen"_s);
        EXPECT_EQ(d.getRgNr->toolTip(), u"externe Rechnungsnummer"_s);
        EXPECT_EQ(d.getRgNr->maxLength(), 20);
        EXPECT_EQ(d.butZuordnen->Caption(), u"\\<Zuordnen"_s);
        EXPECT_EQ(d.butAbbrechen->Caption(), u"A\\<bbrechen"_s);
        EXPECT_FALSE(d.butZuordnen->isEnabled()) << "disabled when the dialog opens";
        d.Verlassen();
    }

    // each run in a fresh dialog: the field left, its text, then the button and the date
    struct Schritt {
        char feld; // 'N' the number, 'D' the date
        QString text;
        bool zuordnen;
        QString datumDanach;
    };
    struct Lauf {
        const char *name;
        QList<Schritt> schritte;
    };
    const Lauf laeufe[] = {
        {"date first, then the number",
         {{'D', u"05.03.2026"_s, false, u"05.03.2026"_s}, {'N', u"RE-77"_s, true, u"05.03.2026"_s}}},
        {"number first, then the date",
         {{'N', u"RE-77"_s, false, QString()}, {'D', u"05.03.2026"_s, true, u"05.03.2026"_s}}},
        {"emptying the number empties the date until both are entered again",
         {{'N', u"RE-77"_s, false, QString()},
          {'D', u"05.03.2026"_s, true, u"05.03.2026"_s},
          {'N', QString(), false, QString()},
          {'D', u"06.03.2026"_s, false, u"06.03.2026"_s},
          {'N', u"RE-78"_s, true, u"06.03.2026"_s}}},
        {"blanks are no number",
         {{'N', u"   "_s, false, QString()}, {'D', u"05.03.2026"_s, false, u"05.03.2026"_s}}},
        {"emptying the date",
         {{'N', u"RE-77"_s, false, QString()}, {'D', u"05.03.2026"_s, true, u"05.03.2026"_s},
          {'D', QString(), false, QString()}}},
    };
    for (const Lauf &lauf : laeufe) {
        SCOPED_TRACE(lauf.name);
        veartilirerg d;
        ASSERT_TRUE(oeffnen(d));
        for (const Schritt &s : lauf.schritte) {
            eintippen(s.feld == 'N' ? static_cast<QWidget *>(d.getRgNr) : datum(d), s.text);
            QApplication::processEvents();
            EXPECT_EQ(d.butZuordnen->isEnabled(), s.zuordnen) << s.feld << " " << s.text.toStdString();
            EXPECT_EQ(datum(d)->datum(), QDate::fromString(s.datumDanach, u"dd.MM.yyyy"_s))
                << s.feld << " " << s.text.toStdString();
            if (s.feld == 'D' && s.zuordnen) {
                EXPECT_EQ(d.focusWidget(), d.butZuordnen) << "the button takes the focus after the date";
            }
        }
        d.Verlassen();
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Veartilirerg, ZuordnenGibtDatumUndNummerZurueckAbbrechenNichts)
{
    const auto eingeben = [](veartilirerg &d) {
        eintippen(d.getRgNr, u"RE-2026/17"_s);
        eintippen(datum(d), u"05.03.2026"_s);
        ASSERT_TRUE(d.butZuordnen->isEnabled());
    };
    {
        env.set(u"toawkey"_s, QString());
        veartilirerg d;
        ASSERT_TRUE(oeffnen(d));
        eingeben(d);
        klicken(d.butZuordnen);
        EXPECT_TRUE(d.isClosed());
        EXPECT_EQ(env.text(u"toawkey"_s), u"05.03.2026;RE-2026/17"_s);
    }
    // every other way out leaves the slot as the caller left it
    const std::pair<const char *, std::function<void(veartilirerg &)>> auswege[] = {
        {"Abbrechen", [](veartilirerg &d) { klicken(d.butAbbrechen); }},
        {"Escape", [](veartilirerg &d) { taste(d, Qt::Key_Escape); }},
        {"close box", [](veartilirerg &d) { d.close(); }},
    };
    for (const auto &[name, weg] : auswege) {
        env.set(u"toawkey"_s, u"vorher"_s);
        veartilirerg d;
        ASSERT_TRUE(oeffnen(d));
        eingeben(d);
        weg(d);
        QApplication::processEvents();
        EXPECT_TRUE(d.isClosed()) << name;
        EXPECT_EQ(env.text(u"toawkey"_s), u"vorher"_s) << name;
    }
    // read-only rights everywhere (the overview's and card's too): the dialog has no right of its own and stays usable
    env.set(u"rechteprog"_s, QString(254, u'1'));
    env.set(u"toawkey"_s, QString());
    veartilirerg d;
    ASSERT_TRUE(oeffnen(d));
    EXPECT_EQ(d.nStatus, 2);
    eingeben(d);
    klicken(d.butZuordnen);
    EXPECT_EQ(env.text(u"toawkey"_s), u"05.03.2026;RE-2026/17"_s);
}

TEST_P(Veartilirerg, DieUebersichtTraegtDieRechnungInDieMarkiertenLieferscheineEin)
{
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    // marked as a person marks them (the list has the focus)
    const auto markieren = [&](std::initializer_list<qint64> nrn) {
        f.oleListbox->ansicht()->setFocus();
        QApplication::processEvents();
        f.oleListbox->setListIndex(-1);
        for (qint64 nr : nrn)
            f.oleListbox->setListSelect(zeileVon(f, nr), true);
    };

    // cancelled: no document changes
    markieren({J + 2});
    bool offen = false;
    beimDialog<veartilirerg>([&](veartilirerg &d) {
        offen = true;
        eintippen(d.getRgNr, u"RE-77"_s);
        taste(d, Qt::Key_Escape);
    });
    klicken(f.butRg);
    ASSERT_TRUE(offen) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(J + 2), u"/"_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());

    // three of one supplier: the invoiced one keeps its invoice; one invoiced at
    // another workstation while the dialog was open keeps that and is named
    markieren({J + 2, J + 3, J + 4});
    offen = false;
    beimDialog<veartilirerg>([&](veartilirerg &d) {
        offen = true;
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"UPDATE {liefkopf} SET \"rgnr\" = ? WHERE \"liefkopf_nr\" = ?"_s,
                                                {u"RE-X"_s, J + 4}))
                        .ok());
        eintippen(d.getRgNr, u"RE-77"_s);
        eintippen(datum(d), u"05.03.2026"_s);
        klicken(d.butZuordnen);
    });
    klicken(f.butRg);
    ASSERT_TRUE(offen);
    EXPECT_EQ(gespeichert(J + 2), u"RE-77/05.03.2026"_s);
    EXPECT_EQ(gespeichert(J + 3), u"RE1/04.03.2026"_s);
    EXPECT_EQ(gespeichert(J + 4), u"RE-X/"_s);
    EXPECT_EQ(boxen(),
              QStringList{u"Die Rechnung wurde in diese Belege nicht eingetragen:\n2026000004: hat bereits die Rechnung RE-X"_s});
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    // the list is read again: it shows what is stored
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 2), veartilireue::SRgnr), u"RE-77"_s);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 2), veartilireue::SRgdatum), u"05.03.2026"_s);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 4), veartilireue::SRgnr), u"RE-X"_s);
    f.Verlassen();
}

TEST_P(Veartilirerg, EinNichtGespeicherterBelegWirdGenanntDieAnderenGehenWeiter)
{
    if (engine() != vz::db::Engine::Postgres)
        GTEST_SKIP() << "a single row held by another workstation needs the server's row locks";
    veartilireue f;
    ASSERT_TRUE(oeffnen(f));
    f.datensitzung()->settings().lockWaitMs = 300;
    // marked as a person marks them (the list has the focus)
    f.oleListbox->ansicht()->setFocus();
    QApplication::processEvents();
    f.oleListbox->setListIndex(-1);
    f.oleListbox->setListSelect(zeileVon(f, J + 2), true);
    f.oleListbox->setListSelect(zeileVon(f, J + 4), true);
    beimDialog<veartilirerg>([&](veartilirerg &d) {
        eintippen(d.getRgNr, u"RE-77"_s);
        eintippen(datum(d), u"05.03.2026"_s);
        klicken(d.butZuordnen);
    });
    // another workstation holds the document J + 4 while the invoice is entered
    {
        QSqlDatabase andere = otherConnection(u"arbeitsplatz2"_s);
        QSqlQuery q(andere);
        ASSERT_TRUE(q.exec(u"BEGIN"_s));
        ASSERT_TRUE(q.exec(u"SELECT 1 FROM liefkopf WHERE liefkopf_nr = %1 FOR UPDATE"_s.arg(J + 4)))
            << q.lastError().text().toStdString();
        klicken(f.butRg);
        q.exec(u"ROLLBACK"_s);
        q.finish();
        andere.close();
    }
    QSqlDatabase::removeDatabase(u"arbeitsplatz2"_s);

    // named with its error at the end; the other one is entered
    ASSERT_EQ(boxen().size(), 1) << boxen().join(u" || "_s).toStdString();
    const QStringList zeilen = boxen().front().split(u'\n');
    ASSERT_EQ(zeilen.size(), 2) << boxen().front().toStdString();
    EXPECT_EQ(zeilen.at(0), u"Die Rechnung wurde in diese Belege nicht eingetragen:"_s);
    EXPECT_TRUE(zeilen.at(1).startsWith(u"2026000004: "_s) && zeilen.at(1).size() > 12) << zeilen.at(1).toStdString();
    EXPECT_EQ(gespeichert(J + 2), u"RE-77/05.03.2026"_s);
    EXPECT_EQ(gespeichert(J + 4), u"/"_s);
    // the list shows what is stored
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 2), veartilireue::SRgnr), u"RE-77"_s);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, J + 4), veartilireue::SRgnr), QString());
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartilirerg, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
