// The lookup fields with the real selection forms, per family, on the screen
// and on both engines: a text typed into the lookup that is no key opens the
// family's list, a row chosen there lands in the field, which shows its
// caption and holds the key at its full width.
#include "forms/auftrag/auftragauswahl.h"
#include "forms/fuhrpark/fuhrparkauswahl.h"
#include "forms/personal/personalauswahl.h"
#include "forms/stamm/stammauswahl.h"
#include "forms/zeit/zeitauswahl.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/dataenvironment.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// The counter in Gastform runs over glprog and these twelve tables, so they get the cursors
// Cursor1 to Cursor13. A lookup added to the test needs its table here, otherwise the host form
// has no cursor for it.
const QStringList kTabellen{u"lbed"_s, u"pers"_s,     u"firm"_s, u"zkto"_s, u"fuma"_s,
                            u"fumavesa"_s, u"ortsteil"_s, u"hhst"_s, u"obje"_s, u"strasse"_s, u"karb"_s,
                            u"auftkopf"_s};
// The tables the lookups seek under an alias of their own.
const QList<std::pair<QString, QString>> kAliase{{u"ortsteil"_s, u"orts"_s}, {u"strasse"_s, u"stra"_s}};
// Tables only the lists read.
const QStringList kListentabellen{u"grup"_s, u"artieinh"_s, u"kost"_s, u"auftdisp"_s};

// The form that carries the lookups, with the tables they seek in.
class Gastform : public frmbasisform {
public:
    // Builds the cursors by hand, unbuffered. Both loops share one counter, so the names stay
    // unique: the aliased cursors become Cursor14 and Cursor15.
    Gastform() : frmbasisform(u"gastform"_s)
    {
        int nr = 0;
        for (const QString &t : QStringList{u"glprog"_s} + kTabellen) {
            CursorObject c;
            c.name = u"Cursor%1"_s.arg(++nr);
            c.cursorSource = t;
            c.database = vz::db::kDatabaseFile;
            c.buffering = Buffering::None;
            DataEnvironment().cursors().append(c);
        }
        // ortsteil and strasse end up open twice, once under their own name and once as orts and
        // stra, because the cursor source and the alias are separate settings.
        for (const auto &[tabelle, alias] : kAliase) {
            CursorObject c;
            c.name = u"Cursor%1"_s.arg(++nr);
            c.cursorSource = tabelle;
            c.alias = alias;
            c.database = vz::db::kDatabaseFile;
            c.buffering = Buffering::None;
            DataEnvironment().cursors().append(c);
        }
        InitialSelectedAlias = u"glprog"_s;
        resize(600, 300);
    }
};

class AuswahlNachschlagen : public vz::test::AuswahlTest {
protected:
    // The aliases need no entry of their own, as they are second cursors on tables already listed.
    QStringList tabellen() const override { return QStringList{u"glprog"_s} + kTabellen + kListentabellen; }
    QList<SeedRows> seeds() const override
    {
        // Field names are plain ASCII and go through fromLatin1. The values need fromUtf8, because
        // captions such as "Überstunden" would otherwise arrive garbled.
        auto z = [](const char *nrFeld, const char *nr, const char *bez) {
            return RowValues{{QString::fromLatin1(nrFeld), QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        // The record kind "F" matters to the expected list: it shows kind and number together,
        // "F10", while the field later holds the number alone, "11".
        auto fuma = [](const char *nr, const char *bez) {
            return RowValues{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, QString::fromUtf8(nr)},
                             {u"bez1"_s, QString::fromUtf8(bez)}, {u"firm_nr"_s, u"F1"_s}};
        };
        auto auft = [](const char *nr, const char *text) {
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(nr)}, {u"text"_s, QString::fromUtf8(text)},
                             {u"auft_text"_s, QString::fromUtf8(text)}, {u"firm_nr"_s, u"F1"_s}};
        };
        auto pers = [](const char *nr, const char *name) {
            return RowValues{{u"pers_nr"_s, QString::fromUtf8(nr)}, {u"name1"_s, QString::fromUtf8(name)},
                             {u"ogr3"_s, u"F1"_s}};
        };
        // Several tables hold a row that the typed text must leave out: lbed 7, pers 12, auftkopf
        // B-1, fuma 20 and ortsteil 20. No key may equal a typed text such as "1", because then
        // the text would be a key and the case would no longer test the list.
        return {{u"lbed"_s, {z("lbed_nr", "12", "Frei Haus"), z("lbed_nr", "120", "Abholung"), z("lbed_nr", "7", "Bahn")}},
                {u"zkto"_s, {z("zkto_nr", "12", "Überstunden"), z("zkto_nr", "120", "Urlaub")}},
                {u"pers"_s, {pers("P1", "Becker"), pers("P4", "Heute"), pers("12", "Zwölf")}},
                {u"firm"_s, {z("firm_nr", "F1", "Bauhof")}},
                {u"auftkopf"_s, {auft("A-10", "Kanal"), auft("A-2", "Baum"), auft("B-1", "Bauhof")}},
                {u"fuma"_s, {fuma("10", "Lkw"), fuma("11", "Pritsche"), fuma("20", "Kipper")}},
                {u"ortsteil"_s,
                 {RowValues{{u"orts_nr"_s, 10}, {u"bez"_s, u"Nord"_s}}, RowValues{{u"orts_nr"_s, 11}, {u"bez"_s, u"Süd"_s}},
                  RowValues{{u"orts_nr"_s, 20}, {u"bez"_s, u"West"_s}}}},
                {u"hhst"_s,
                 {RowValues{{u"typ"_s, u"E"_s}, {u"hhst_nr"_s, u"E1"_s}, {u"bez"_s, u"Gebühren"_s}},
                  RowValues{{u"typ"_s, u"E"_s}, {u"hhst_nr"_s, u"E2"_s}, {u"bez"_s, u"Mieten"_s}}}},
                {u"obje"_s, {z("obje_nr", "O1", "Rathaus"), z("obje_nr", "O2", "Schule")}},
                {u"strasse"_s, {z("stra_nr", "S1", "Hauptstraße"), z("stra_nr", "S2", "Bahnweg")}},
                {u"karb"_s, {z("karb_nr", "K1", "Pflaster"), z("karb_nr", "K2", "Hecke")}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before anything else is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"F1"_s);
        stammAuswahlAnmelden();
        personalAuswahlAnmelden();
        zeitAuswahlAnmelden();
        fuhrparkAuswahlAnmelden();
        auftragAuswahlAnmelden();
    }
};

TEST_P(AuswahlNachschlagen, ATypedTextOpensTheListAndTheChosenRowLandsInTheField)
{
    // liste holds the expected keys in display order and zeile counts from 0, so row 1 of {"12",
    // "120"} is "120". schluessel is padded by breit where the key is text; the numeric district
    // key stays "11".
    struct Fall {
        const char *klasse;
        const char *getippt;
        QStringList liste;
        int zeile; // the row double-clicked
        QString schluessel;
        QString name;
    };
    // Typed letters are lower case although the keys are upper case: "p" must find P1 and P4. The
    // two order lookups read the same rows but differ in their caption, the number "A-2" for one
    // and the text "Kanal" for the other.
    const QList<Fall> faelle{
        {"suchenlbed", "1", {"12", "120"}, 1, breit(u"120"_s), u"Abholung"_s},
        {"suchenpers", "p", {"P1", "P4"}, 1, breit(u"P4"_s), u"Heute"_s},
        {"suchenzkto", "1", {"12", "120"}, 0, breit(u"12"_s), u"Überstunden"_s},
        {"suchenfuma", "1", {"F10", "F11"}, 1, breit(u"11"_s, 20), u"Pritsche"_s},
        {"suchenauftragneu", "a", {"A-10", "A-2"}, 1, breit(u"A-2"_s, 20), u"A-2"_s},
        {"suchenauftragtext", "a", {"A-10", "A-2"}, 0, breit(u"A-10"_s, 20), u"Kanal"_s},
        {"suchenorts", "1", {"10", "11"}, 1, u"11"_s, u"Süd"_s},
        {"suchenhhst", "e", {"E1", "E2"}, 1, breit(u"E2"_s, 20), u"Mieten"_s},
        {"suchenobjeeinzeln", "o", {"O1", "O2"}, 1, breit(u"O2"_s, 20), u"Schule"_s},
        {"suchenstra", "s", {"S1", "S2"}, 0, breit(u"S1"_s), u"Hauptstraße"_s},
        {"suchenkarb", "k", {"K1", "K2"}, 1, breit(u"K2"_s), u"Hecke"_s},
    };
    for (const Fall &f : faelle) {
        // A fresh host form for each case keeps the cursor positions and the field of one lookup
        // out of the next.
        Gastform gast;
        ASSERT_TRUE(gast.prepare());
        gast.show();
        // The box can take the keyboard focus only in an active window, so the form is shown,
        // activated and its events processed before the field is created and typed into.
        QApplication::setActiveWindow(&gast);
        gast.firstShown();
        QApplication::processEvents();
        vz::kl::suchenfeld *feld = vz::kl::suchenErzeugen(QString::fromLatin1(f.klasse), &gast);
        ASSERT_NE(feld, nullptr) << f.klasse;
        feld->move(10, 10);
        feld->show();
        QWidget *box = feld->textfeld();
        box->setFocus();
        QApplication::processEvents();
        tippen(box, QString::fromLatin1(f.getippt));
        // The first function triggers the list with Return, the second acts on the form that
        // opens. The double-click goes to the viewport because a Qt item view receives its mouse
        // events there and not on the view itself.
        const Lauf lauf = beobachten(
            [&] { taste(box, Qt::Key_Return, Qt::NoModifier, u"\r"_s); },
            [&](Auswahlform &a) { doppelklick(a.auswahlListe()->ansicht()->viewport(), zeilenMitte(a.auswahlListe(), f.zeile)); });
        EXPECT_TRUE(lauf.gezeigt) << f.klasse;
        EXPECT_EQ(lauf.schluessel, f.liste) << f.klasse;
        EXPECT_EQ(feld->schluesselText(), f.schluessel) << f.klasse;
        EXPECT_TRUE(feld->text().contains(f.name)) << f.klasse << ": " << feld->text().toStdString();
        EXPECT_EQ(lauf.ergebnis, QString()) << f.klasse; // the lookup read and emptied the slot
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << f.klasse << ": " << lauf.meldungen.join(u'/').toStdString();
        gast.done(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AuswahlNachschlagen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
