// The purchase-order list stbestue on both engines over three orders of two
// suppliers: the filters (newest number first), the row texts, the card
// opened on the chosen order in each mode (a stand-in that answers as the
// card does) with the list read again after it, and the take-over into a
// delivery note with the order as the card's second argument; the price
// requests printed after the dialog's "DRUCK" (one per supplier) and the
// purchase order printed from the print panel, through the catalogue entry.

#include "forms/berichte/berichteanmelden.h"
#include "forms/berichte/berichtsformen.h"
#include "forms/lager/stbestue.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/formdatentest.h"
#include "tests/support/pdftext.h"
#include "tests/support/tools.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

class Stbestue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the returned pointer refers to this buffer, which has to outlive the
        // call.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe", "teba", "artieinh"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"name2"_s, u"Krämer"_s},
                                 {u"ort"_s, u"Oststadt"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}, {u"ort"_s, u"Weststadt"_s}}}});
        out.append({u"glregr"_s, {{{u"regr_nr"_s, u"QLAGER"_s}, {u"bez"_s, u"Lager"_s}, {u"byte"_s, 1},
                                   {u"anzeigen"_s, false}, {u"pos"_s, 1}}}});
        // Entry 120 links the print panel to the form awbestell; the print test picks it by this
        // number.
        out.append({u"glrepo"_s, {{{u"regr_nr"_s, u"QLAGER"_s}, {u"repo_nr"_s, u"120"_s}, {u"bez"_s, u"Bestellschein"_s},
                                   {u"doform"_s, u"awbestell"_s}, {u"bericht"_s, u"std_bestellschein"_s},
                                   {u"anzeigen"_s, true}, {u"pos"_s, 1}}}});
        // The only position row belongs to order 1, so the print test has to choose that order to
        // find Streusalz and its price.
        out.append({u"bestbewe"_s, {{{u"best_nr"_s, 1}, {u"posnr"_s, 1}, {u"bez"_s, u"Streusalz"_s}, {u"menge"_s, 4},
                                     {u"preis"_s, 12.5}}}});
        // Order 3 names L9, which has no row in lief, ahead of L2, which has one, so a single
        // order covers both the skipped and the printed supplier. The % in order 2's bsnr is there
        // for the wildcard cases of the filter test.
        out.append({u"bestkopf"_s,
                    {{{u"best_nr"_s, 1}, {u"lief_nr"_s, u"L1"_s}, {u"bsnr"_s, u"BS-1"_s}, {u"datum"_s, QDate(2026, 3, 2)},
                      {u"egesamtbg"_s, 1234.5}},
                     {{u"best_nr"_s, 2}, {u"lief_nr"_s, u"L2"_s}, {u"bsnr"_s, u"A%B"_s}, {u"datum"_s, QDate(2026, 3, 3)}},
                     {{u"best_nr"_s, 3}, {u"lief_nr"_s, u"L1"_s}, {u"bsnr"_s, u"BS-3"_s}, {u"datum"_s, QDate(2026, 3, 4)},
                      {u"egesamtbg"_s, 10.0}, {u"versand"_s, u"L9\rL2\r"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *name : {"veartibest", "veartilire", "veaddlief"}) {
            const QString n = QString::fromLatin1(name);
            // The name is captured by value because the function is called long after the loop has
            // ended; the captured fixture is why TearDown has to replace these entries.
            vz::kl::formAnmelden(n, [this, n](const QVariantList &args) {
                QStringList a;
                for (const QVariant &v : args)
                    a << v.toString();
                QString auf;
                // Without a form the order part stays empty; with a form whose bestkopf cursor
                // stands on no row it becomes "-".
                if (m_form) {
                    vz::db::Cursor *k = m_form->datensitzung()->cursor(u"bestkopf"_s);
                    auf = k && k->onRow() ? QString::number(qint64(k->number("best_nr"))) : u"-"_s;
                }
                // The line reads name:mode/key/arguments auf order, plus a suffix if the session
                // has curBestBe. For example "veartilire:N//1,1 auf 1 mit curBestBe" means mode N,
                // an empty key, the arguments 1 and 1, and the cursor on order 1.
                aufrufe << n + u':' + env.text(u"stammdatenmodus"_s) + u'/' + env.text(u"toawkey"_s) + u'/'
                               + a.join(u',') + u" auf "_s + auf
                               + (m_form && m_form->datensitzung()->cursor(u"curBestBe"_s) ? u" mit curBestBe"_s
                                                                                          : QString());
                // Runs after the line is logged, so the log shows the state the card was opened
                // with and not what the callback changes.
                if (karte)
                    karte();
            });
        }
    }
    void TearDown() override
    {
        for (const char *name : {"veartibest", "veartilire", "veaddlief"})
            vz::kl::formAnmelden(QString::fromLatin1(name), {});
        FormDatenTest::TearDown();
    }
    static QStringList nummern(const stbestue &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out << f.oleListbox->CellText(i, stbestue::SNummer).trimmed();
        return out;
    }
    // The choice is set first because the value control is fetched for it afterwards. A lookup
    // takes the value as its key, an input field as plain text, and any other control fails the
    // test. An empty wert leaves the control untouched.
    void waehlen(stbestue &f, const QString &wahl, const QString &wert = {})
    {
        f.getOrgForm->setWahl(wahl);
        vz::kl::tastenpufferLeeren();
        if (!wert.isEmpty()) {
            QWidget *feld = f.getOrgForm->vonFeld();
            if (auto *s = qobject_cast<vz::kl::suchenfeld *>(feld))
                s->setSchluessel(wert);
            else if (auto *e = qobject_cast<geteingabefeld *>(feld))
                e->setWert(wert);
            else
                ADD_FAILURE() << "no value control";
        }
        ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    }

    stbestue *m_form = nullptr;
    QStringList aufrufe;
    // What the card does while open; empty means it just returns.
    std::function<void()> karte;
};

TEST_P(Stbestue, FilterUndZeilen)
{
    stbestue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Bestellscheine"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"3"_s, u"2"_s, u"1"_s})) << "newest number first";
    QStringList z;
    // Row 2 is the last of the three, order 1, the one with both supplier names and an amount.
    for (int s = 1; s <= 6; ++s)
        z << f.oleListbox->CellText(2, s);
    // The sixth column repeats the date as year, month and day without separators: 02.03.2026
    // becomes 20260302. The amount 1234.5 is padded on the left to 14 characters.
    EXPECT_EQ(z.join(u'|'), u"1|BS-1|02.03.2026|Baustoffe Krämer |      1.234,50|20260302"_s);

    struct Fall {
        const char *wahl;
        QString wert;
        QStringList soll;
    };
    // As a LIKE pattern A_B would match the stored A%B, since _ stands for any one character; the
    // empty result shows that the text is compared literally. "Alle" comes last to show that the
    // full list returns after an empty one.
    for (const Fall &fall : {Fall{"Lieferant", u"L1"_s, {u"3"_s, u"1"_s}},
                             Fall{"BS-Nummer", u"A%B"_s, {u"2"_s}},
                             Fall{"BS-Nummer", u"A_B"_s, {}},
                             Fall{"Alle", {}, {u"3"_s, u"2"_s, u"1"_s}}}) {
        waehlen(f, QString::fromUtf8(fall.wahl), fall.wert);
        EXPECT_EQ(nummern(f), fall.soll) << fall.wahl << " " << fall.wert.toStdString();
    }
    f.Verlassen();
}

// The card opens on the chosen order in the mode of the action, in the
// list's table set; the list is read again after it (a new order appears,
// a deleted one is gone). The take-over passes the order as the delivery-note
// card's second argument with an empty ToAwKey.
TEST_P(Stbestue, KarteUndLieferscheinAufDemGewaehltenBestellschein)
{
    stbestue f;
    m_form = &f;
    ASSERT_TRUE(oeffnen(f));
    // Index 1 in the list 3, 2, 1 is order 2. karte is still empty for this first action, so the
    // card changes nothing.
    f.oleListbox->setListIndex(1);
    EXPECT_EQ(f.gewaehlt(), 2);
    f.aktion(stbestue::ABearbeiten);
    // The insert happens while the card is open, so order 4 can only show up if the list is read
    // after the card returns.
    karte = [this] {
        auto s = session().execute(vz::db::Query(u"INSERT INTO {bestkopf} (\"best_nr\", \"lief_nr\") VALUES (4, 'L2')"_s));
        EXPECT_TRUE(s.ok());
    };
    klicken(f.cmdNeu);
    EXPECT_EQ(nummern(f), (QStringList{u"4"_s, u"3"_s, u"2"_s, u"1"_s})) << "read again after the card";
    karte = [this] {
        auto s = session().execute(vz::db::Query(u"DELETE FROM {bestkopf} WHERE \"best_nr\" = 3"_s));
        EXPECT_TRUE(s.ok());
    };
    // The list is now 4, 3, 2, 1, so index 1 is order 3, the one the callback deletes.
    f.oleListbox->setListIndex(1);
    f.aktion(stbestue::ALoeschen);
    EXPECT_EQ(nummern(f), (QStringList{u"4"_s, u"2"_s, u"1"_s}));
    karte = {};
    // With order 3 gone the list is 4, 2, 1 and index 2 is order 1.
    f.oleListbox->setListIndex(2);
    // A leftover value that must not reach the card: the fourth log line has nothing between its
    // slashes.
    env.set(u"toawkey"_s, u"STOP"_s);
    f.lieferschein();
    ASSERT_EQ(aufrufe.size(), 4);
    // The argument is 1 for order 2 here and for order 3 below, so these cards learn the order
    // from the cursor position, not from the argument.
    EXPECT_EQ(aufrufe.at(0), u"veartibest:B//1 auf 2 mit curBestBe"_s);
    // Only the name and the mode are compared, which are the first 13 characters; key, arguments
    // and cursor row are left open for a new order.
    EXPECT_EQ(aufrufe.at(1).left(13), u"veartibest:N/"_s);
    EXPECT_EQ(aufrufe.at(2), u"veartibest:L//1 auf 3 mit curBestBe"_s);
    EXPECT_EQ(aufrufe.at(3), u"veartilire:N//1,1 auf 1 mit curBestBe"_s);

    // nothing chosen: a message, no card
    aufrufe.clear();
    f.oleListbox->ClearList();
    klicken(f.cmdBearbeiten);
    EXPECT_TRUE(aufrufe.isEmpty());
    // With no box shown the index is -1 and value() yields an empty string, so the check fails
    // instead of reading out of range.
    EXPECT_EQ(boxen().value(boxen().size() - 1), u"Sie müssen einen Datensatz auswählen!"_s);
    f.Verlassen();
    m_form = nullptr;
}

// After the dialog's "DRUCK": one request per supplier, the order's own
// first, then versand's (an unknown one named and skipped), each addressed
// to its supplier under "Preisanfrage"; then anfragedat is today. Without
// "DRUCK" nothing prints. The print panel prints the chosen order itself.
TEST_P(Stbestue, PreisanfragenJeLieferantUndBestellscheinDrucken)
{
    env.set(u"rechteausw"_s, QString(254, u'2'));
    env.set(u"vr_report"_s, u"0"_s);
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    berichteAnmelden();
    QStringList gedruckt;
    // Each document arrives here as extracted text instead of in a preview window. The handler
    // refers to the local gedruckt, so it must be removed before that list is destroyed.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { gedruckt << pdfText(d); });
    // Declared after gedruckt and before the form, so it is destroyed after the form but before
    // the list, also when an ASSERT leaves the test early.
    struct Aufraeumen {
        ~Aufraeumen()
        {
            frmbasisform::setBerichtsvorschau({});
            berichteAbmelden();
        }
    } aufraeumen;
    stbestueAnmelden(); // enters the print form

    stbestue f;
    m_form = &f;
    ASSERT_TRUE(oeffnen(f));
    // Reads the stored date rather than the form's copy. A failed query or a missing row gives an
    // invalid date, which never equals today.
    const auto anfragedat = [this] {
        auto r = programm->query(vz::db::Query(u"SELECT \"anfragedat\" FROM {bestkopf} WHERE \"best_nr\" = 3"_s));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toDate() : QDate();
    };
    // The first pass answers empty, the second "DRUCK". Prints are counted over both passes, so
    // exactly two documents, for L1 and L2, leave none for the first; the boxes are cleared per
    // pass and show the second only.
    for (const QString &antwort : {QString(), u"DRUCK"_s}) {
        karte = [this, antwort] { env.set(u"toawkey"_s, antwort); };
        f.oleListbox->setListIndex(0);
        interaction().clear();
        klicken(f.cmdPreisanfrage);
    }
    EXPECT_EQ(aufrufe.value(0), u"veaddlief://3 auf 3 mit curBestBe"_s);
    ASSERT_EQ(gedruckt.size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(boxen(), QStringList{u"Diese Lieferanten sind nicht vorhanden; an sie wird keine Preisanfrage "
                                   "gedruckt:\nL9"_s});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(gedruckt[i].contains(u"Preisanfrage"_s)) << i;
        EXPECT_TRUE(gedruckt[i].contains(i == 0 ? u"Oststadt"_s : u"Weststadt"_s)) << "addressed to its supplier";
        EXPECT_TRUE(gedruckt[i].contains(u"BS-3"_s));
    }
    EXPECT_EQ(anfragedat(), vz::Clock::today());
    EXPECT_TRUE(env.text(u"torepokey"_s).isEmpty());
    EXPECT_TRUE(env.text(u"toreposeek"_s).isEmpty());

    // the purchase order of the chosen row from the print panel
    gedruckt.clear();
    // Row 2 is order 1. gedruckt was emptied before, so the count of one below covers this print
    // alone.
    f.oleListbox->setListIndex(2);
    f.druckenRegr->getctrlEinzel->setWert(true);
    f.druckenRegr->getcboglRegr->setWert(u"120"_s);
    klicken(f.druckenRegr->butDrucken);
    ASSERT_EQ(gedruckt.size(), 1) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(gedruckt[0].contains(u"Bestellschein"_s));
    EXPECT_TRUE(gedruckt[0].contains(u"Streusalz"_s));
    // The seeded price 12.5 is printed with a decimal comma and four places.
    EXPECT_TRUE(gedruckt[0].contains(u"12,5000"_s)) << "a purchase order shows its prices";
    EXPECT_FALSE(gedruckt[0].contains(u"Preisanfrage"_s));
    f.Verlassen();
    m_form = nullptr;
    // Replaces the print form entered by stbestueAnmelden with an empty one, so the registration
    // does not carry over into later tests.
    glBerichtsformRegistrieren(u"awbestell"_s, {});
}

INSTANTIATE_TEST_SUITE_P(Engines, Stbestue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
