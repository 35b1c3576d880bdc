// The order overview veauftue on both engines over a small order table: the
// defaults at opening, the cells (kind letters, client texts with missing
// partners, requesters, attachment marks), the title's counts, the extra
// lines under a row, the redirected sort keys, the statement count of a fill;
// the close-date dialog veauftueab and the plan-budget dialog veauftuepl.

#include "forms/auftrag/veauftue.h"
#include "forms/auftrag/veauftueab.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

#include "klassen/glbericht/dateiwahl.h"
#include "platform/report/document.h"
#include "platform/report/paint.h"
#include "platform/ui/desktop.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/auftragutil/auftragstatus.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/smtptestserver.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTabWidget>
#include <QLabel>
#include <QTreeView>

using namespace vz::test;
using namespace Qt::StringLiterals;

// googletest finds this overload through the global namespace, where QStringList lives, so it must
// stay outside the unnamed namespace below. Without it a failed comparison prints the list through
// the generic container printer instead of as readable text.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// Builds one auftkopf row. The CR LF inside the text is deliberate: the list has to show "Text A1
// zweite Zeile" on one line, while the whole-text extra line keeps the break.
vz::db::RowValues auftrag(const char *nr, const char *firma, vz::db::RowValues mehr = {})
{
    mehr.insert(u"auft_nr"_s, QString::fromLatin1(nr));
    mehr.insert(u"firm_nr"_s, QString::fromLatin1(firma));
    mehr.insert(u"auft_text"_s, QString::fromLatin1("Text ") + QString::fromLatin1(nr) + u"\r\nzweite Zeile"_s);
    // Asked before inserting, so that a row's own status wins: A2 keeps its 3, while A1, which
    // gives none, gets 2.
    if (!mehr.contains(u"status"_s))
        mehr.insert(u"status"_s, 2);
    return mehr;
}

// Fixture shared by all the tests, each of which runs once per engine on the same seven orders.
// Row numbers and sums in the tests are worked out from these seeds, so a changed or added row
// shifts expectations in several tests at once.
class Veauftue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the bytes; a local array would be
        // gone on return. It is built on the first call and reused by later ones.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "auftkopf", "abam", "kund", "auftarti", "auftrech", "auftdisp", "auft",
             "auftplan", "hhst", "firm", "obje", "ortsteil", "kost", "strasse", "pers", "auftplar", "auftanla", "aart",
             "info", "anlage", "auftpers", "auftfuma", "zkal"});
        return text.constData();
    }
    // The seeds pair each shown case with its counterpart: known and missing clients, requests
    // with and without a requester, attachments of an order and of a plan, bookings inside and
    // outside the business year.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTUE"_s}}}});
        // With the works W1 and closed orders hidden, A1, A3, A4, A6 and A7 remain: A2 is closed
        // (status 3) and A5 belongs to W2. In the opened list these five are rows 0 to 4, and the
        // tests address them by those numbers.
        out.append(
            {u"auftkopf"_s,
             {auftrag("A1", "W1",
                      {{u"abam_nr"_s, u"AM1"_s}, {u"anfrage_nr"_s, 7}, {u"datdruck"_s, QDate(2026, 2, 3)},
                       {u"uhst_nr"_s, u"1.2000"_s}}),
              auftrag("A2", "W1", {{u"status"_s, 3}, {u"abam_nr"_s, u"AM1"_s}}),
              auftrag("A3", "W1",
                      {{u"typ"_s, true}, {u"kund_nr"_s, u"K1"_s}, {u"status"_s, 5}, {u"datdruck"_s, QDate(2025, 12, 24)}}),
              auftrag("A4", "W1", {{u"kz"_s, true}, {u"rgart"_s, u"B"_s}, {u"abam_nr"_s, u"AM9"_s}, {u"status"_s, 4}}),
              auftrag("A5", "W2", {{u"kz"_s, true}, {u"abam_nr"_s, u"AM1"_s}}),
              auftrag("A6", "W1", {{u"typ"_s, true}, {u"kund_nr"_s, u"K9"_s}, {u"anfrage_nr"_s, 8}, {u"status"_s, 1}}),
              auftrag("A7", "W1",
                      {{u"abam_nr"_s, u"AM1"_s}, {u"anfrage_nr"_s, 9}, {u"status"_s, 7}, {u"datdruck"_s, QDate(2026, 1, 9)}})}});
        // AM1 and K1 are the only clients with a master row. A4 points to AM9 and A6 to K9, so
        // both must show "FEHLT !!!".
        out.append({u"abam"_s, {{{u"abam_nr"_s, u"AM1"_s}, {u"bez"_s, u"Bauamt"_s}, {u"ansprech"_s, u"Frau Amt"_s}}}});
        out.append({u"kund"_s,
                    {{{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Kunde"_s}, {u"name2"_s, u"GmbH"_s},
                      {u"ansprech1"_s, u"Herr K"_s}}}});
        // Request 9 has an empty requester, which leaves "AM1 Bauamt - " for A7. Request 8 of A6
        // has no row here, yet its number still appears in the list.
        out.append({u"auft"_s,
                    {{{u"anfrage_nr"_s, 7}, {u"auser_name"_s, u"Herr Anfrager"_s}},
                     {{u"anfrage_nr"_s, 9}, {u"auser_name"_s, u""_s}}}});
        // Hangs on request 7, not on an order: A1 gets its mark only through its anfrage_nr.
        out.append({u"anlage"_s, {{{u"anlage_nr"_s, 1}, {u"anfrage_nr"_s, 7}, {u"bez"_s, u"Foto"_s}}}});
        // plan_nr 0 makes the attachment one of the order itself, so A3 is marked; the one with
        // plan_nr 2 must leave A4 unmarked.
        out.append({u"auftanla"_s,
                    {{{u"auft_nr"_s, u"A3"_s}, {u"plan_nr"_s, 0}, {u"bez"_s, u"Plan"_s}},
                     {{u"auft_nr"_s, u"A4"_s}, {u"plan_nr"_s, 2}, {u"bez"_s, u"nur zur Planung"_s}}}});
        // the amounts of A1 in the business year 2026 (and one of 2025 left out)
        out.append({u"auftpers"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 3, 2)},
                      {u"anzstd"_s, 2}, {u"estdsatz"_s, 40}}}});
        // Materials for 2026 come to 2 × 10,50 = 21,00. The 999 of 2025 is large so that a missing
        // year filter shows at once in the sum.
        out.append({u"auftarti"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 3, 2)},
                      {u"liefermenge"_s, 2}, {u"eeinzelpreis"_s, 10.5}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 2}, {u"dispdat"_s, QDate(2025, 3, 2)},
                      {u"liefermenge"_s, 1}, {u"eeinzelpreis"_s, 999}}}});
        out.append({u"auftrech"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 3, 2)},
                      {u"ergbetrag"_s, 100}}}});
        // A1 has one disposition in each of 2025, 2026 and 2027, the last with a plan number. The
        // scheduler test expects bars for 2026 and 2027 but none for 2025. The surcharge of 5
        // feeds the amounts line.
        out.append({u"auftdisp"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 3, 2)},
                      {u"ezuskostbg"_s, 5}, {u"auftstatus"_s, 5}, {u"text"_s, u"Hecke"_s}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 2}, {u"dispdat"_s, QDate(2027, 5, 4)}, {u"plan_nr"_s, 3}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 3}, {u"dispdat"_s, QDate(2025, 5, 4)}},
                     {{u"auft_nr"_s, u"A3"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 6, 1)}, {u"auftstatus"_s, 2}}}});
        // Lies between A1's dispositions of March 2026 and May 2027, and before A3's of June 2026,
        // which fixes its place among the bars.
        out.append({u"zkal"_s, {{{u"datum"_s, QDate(2026, 4, 3)}, {u"bez"_s, u"Karfreitag"_s}}}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base set-up only leaves that function, not the test, so
        // it has to be asked for here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These settings must stand before a form is opened. The works decides which orders are
        // listed, and aktujahr, a date in 2026, which bookings are added up.
        env.set(u"user_firm_nr"_s, u"W1"_s);
        env.set(u"veauftue_erledigt"_s, u"0"_s);
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"EMail"_s, u"0"_s);
    }

    // One row of the list: cells 2 to 11 joined by "|" (the picture of
    // cell 2 as "*").
    static QString zeilentext(const veauftue &f, int zeile)
    {
        // Walks the column constants from ZAnlage to ZAnfrage and so relies on their being
        // consecutive. A column added between them adds a field to each expected row.
        QStringList z;
        for (int s = veauftue::ZAnlage; s <= veauftue::ZAnfrage; ++s)
            z << (s == veauftue::ZAnlage ? (f.oleListbox->CellPicture(zeile, s) ? u"*"_s : QString())
                                          : f.oleListbox->CellText(zeile, s));
        return z.join(u'|');
    }
    // Reads the numbers in the order shown, so comparing the result checks the sorting as well as
    // the selection.
    static QStringList nummern(const veauftue &f) { return spalte(f.oleListbox, veauftue::ZNummer); }

    void TearDown() override
    {
        // The registered lambdas hold this fixture's pointer. An entry left in place could be
        // called by a later test after the fixture is destroyed, so each is replaced by an empty
        // one before the base class tears down.
        for (const QString &n : m_angemeldet)
            vz::kl::formAnmelden(n, {});
        FormDatenTest::TearDown();
    }
    // Stand-ins that record their name, arguments and StammdatenModus/Auft_Nr.
    void aufzeichnen(const QStringList &namen, std::function<void(const QString &)> zusatz = {})
    {
        // Keeps the name first, so that TearDown can take back each registration made here.
        for (const QString &name : namen) {
            m_angemeldet << name;
            // name and zusatz are captured by value because the lambda runs later, when a form is
            // opened and this method has long returned.
            vz::kl::formAnmelden(name, [this, name, zusatz](const QVariantList &args) {
                QStringList a;
                // An object pointer differs from run to run and is written as "form"; other values
                // go in as trimmed text. A form and "A1" passed to bePlanKost give
                // "bePlanKost:form|A1".
                for (const QVariant &v : args)
                    a << (v.typeId() == QMetaType::QObjectStar ? u"form"_s : v.toString().trimmed());
                QString z = name + u':' + a.join(u'|');
                // These two forms get their mode and order through settings rather than arguments,
                // so both are added: "stdaauft:E B/A1" is argument E, mode B, order A1. They are
                // read at the moment of opening, since they may change afterwards.
                if (name == u"stdaauft"_s || name == u"stexauft"_s)
                    z += u' ' + env.text(u"StammdatenModus"_s) + u'/' + env.text(u"Auft_Nr"_s).trimmed();
                // Recorded before the extra step runs, which plays the user's answer, for instance
                // by putting a date into ToAwKey.
                geoeffnet << z;
                if (zusatz)
                    zusatz(name);
            });
        }
    }
    // Asks the database and not the list, so a test can tell a written status from one that is
    // merely displayed. A failed query or an unknown order gives -1, a value the seeds never use.
    int gespeicherterStatus(const QString &nr)
    {
        const auto r = programm->query(
            vz::db::Query(u"SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?"_s, {nr}));
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toInt() : -1;
    }
    QStringList geoeffnet;
    QStringList m_angemeldet;
};

// Fixes the state right after opening, then widens the selection in two steps: closed orders of
// the own works first, then the orders of every works.
TEST_P(Veauftue, TheListShowsTheUsersOpenOrdersWithTheirClientsAndAttachments)
{
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Auftragsübersicht"_s);
    EXPECT_EQ(f.getOrgForm->wahl(), u"Standard"_s);
    for (const char *k : {"getAuftArtDauer", "getAuftArtEinzel", "getAuftArtExtern", "getAuftArtIntern"})
        EXPECT_TRUE(f.getOrgForm->findChild<getkontroll *>(QString::fromLatin1(k))->isChecked()) << k;
    // The kind letter comes from the seeds: E for a plain order, X where typ is set, the rgart
    // letter B where kz is set. Status 7 of A7 has no text and shows as a blank.
    const QStringList erwartet{
        // picture, kind, number, text, status, printed, works, post, client, request
        u"*|E|A1|Text A1 zweite Zeile|disponiert|03.02.2026|W1|1.2000|AM1 Bauamt - Herr Anfrager|     7  "_s,
        u"*|X|A3|Text A3 zweite Zeile|Arbeit erledigt|24.12.2025|W1||Kunde, GmbH - Herr K|"_s,
        u"|B|A4|Text A4 zweite Zeile|in Arbeit||W1||FEHLT !!!|"_s,
        u"|X|A6|Text A6 zweite Zeile|angelegt||W1||FEHLT !!!|     8  "_s,
        u"|E|A7|Text A7 zweite Zeile| |09.01.2026|W1||AM1 Bauamt - |     9  "_s,
    };
    // All rows are compared as one text, so a failure shows the whole list and not just the first
    // wrong cell.
    QStringList ist;
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        ist << zeilentext(f, i);
    EXPECT_EQ(ist.join(u'\n'), erwartet.join(u'\n')) << "closed A2 and A5 of another works are not listed";
    EXPECT_EQ(f.oleListbox->CellPicture(0, veauftue::ZAnlage), 1) << "A1's request has an attachment";
    EXPECT_EQ(spalte(f.oleListbox, veauftue::ZAnlageSort), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}))
        << "a plan's attachment is no attachment of the order";
    // Year, month and day in this order make the text sort like the date, which the displayed
    // 03.02.2026 would not.
    EXPECT_EQ(f.oleListbox->CellText(0, veauftue::ZGedrucktSort), u"20260203"_s);
    // Five listed out of seven seeded orders: the second number also counts the closed A2 and the
    // A5 of the other works.
    EXPECT_EQ(f.oleListbox->TitleText(), u"Aufträge      5 von      7"_s);
    EXPECT_EQ(f.nAnz, 5);
    // Row 1 is A3 with status 5.
    EXPECT_EQ(f.oleListbox->ListBackColor(1), QColor(185, 255, 185)) << "work done";
    EXPECT_EQ(f.oleListbox->TipsText(0).trimmed(), u"A1 Text A1 zweite Zeile"_s);
    EXPECT_FALSE(f.imgMailon->isVisible()) << "mail kind 0";
    // Still set because the scheduler page has not been shown yet; filling that page clears it.
    EXPECT_TRUE(f.AuswahlGeaendert);
    // leaving the choice box keeps "Standard": a tick's refresh still selects by it
    f.getOrgForm->getcboOrgform->setFocus();
    // Lets the focus change be handled before the next step; the handlers for leaving the box
    // would otherwise not be sure to have run when the choice is checked.
    QApplication::processEvents();
    f.oleListbox->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.getOrgForm->wahl(), u"Standard"_s);
    klicken(f.getOrgForm->findChild<getkontroll *>(u"getctrlErledigt"_s));
    // Only A2 joins the list. A5 stays out because "Standard" still limits the list to the user's
    // works.
    EXPECT_EQ(nummern(f).join(u','), u"A1,A2,A3,A4,A6,A7"_s);

    // "Alle" with closed orders: all seven, closed ones light red
    f.getOrgForm->findChild<getkontroll *>(u"getctrlErledigt"_s)->setChecked(true);
    f.getOrgForm->setWahl(u"Alle"_s);
    vz::kl::tastenpufferLeeren();
    ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    EXPECT_EQ(nummern(f), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s}));
    // Row 1 is now A2, which sorts before A3, so the same row number has another colour than
    // above.
    EXPECT_EQ(f.oleListbox->ListBackColor(1), QColor(255, 200, 200));
    EXPECT_EQ(f.oleListbox->CellText(4, veauftue::ZArt), u"D"_s) << "a standing order of another kind";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

// The warning depends on the filesize setting, so both sides of the limit are tried, each with a
// new form.
TEST_P(Veauftue, OpeningWarnsOnceWhenTheAttachmentStoreReachedItsLimit)
{
    for (const bool erreicht : {false, true}) {
        SCOPED_TRACE(erreicht);
        // Drops the messages of the first pass, so that the count below belongs to this opening
        // alone.
        interaction().clear();
        // A size of 0 reaches a limit of 0 but not a limit of 1.
        env.set(u"filesize"_s, erreicht ? u"0"_s : u"1"_s); // the seeded rows hold no archive bytes: 0 KB
        veauftue f;
        ASSERT_TRUE(oeffnen(f));
        const QStringList groesse = boxen().filter(u"kritische Größe"_s);
        // Has to be an assertion that ends the test, since the first entry is read right after it.
        ASSERT_EQ(groesse.size(), erreicht ? 1 : 0) << boxen().join(u'|').toStdString();
        if (erreicht) {
            EXPECT_TRUE(groesse[0].startsWith(u"INFO:\r\rAUFTANLA.FPT        :          0 KB          <<!reorg!>> ;"_s))
                << groesse[0].toStdString();
        }
        f.Verlassen();
    }
}

// Follows the extra line of single rows through its toggles, then the sort keys behind two columns
// and the ticking of all rows. The steps build on each other: each height is the result of the
// call before it.
TEST_P(Veauftue, ExtraLinesSortKeysAndMarksFollowTheControls)
{
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    // the amounts line of the business year replaces the text line and goes on the second toggle
    f.GetcboSubText->setWert(3);
    // Setting the value in code is not a user's choice, so the signal is sent by hand. The index
    // counts from 0, hence 2 for the entry with the value 3.
    emit f.GetcboSubText->activated(2);
    ASSERT_EQ(f.oleListbox->ListCount(), 5);
    EXPECT_EQ(f.oleListbox->ListSubHeight(0), 50);
    EXPECT_EQ(f.oleListbox->ListSubText(0), u"Text A1 zweite Zeile"_s);
    f.betraegeeinausblenden(0);
    EXPECT_EQ(f.oleListbox->ListSubHeight(0), 30);
    // 2 h × 40 = 80, 2 × 10,50 = 21 and 100 for the outside bill give the total of 201: the
    // surcharges of 5 are listed but not part of it. simplified() removes the padding between the
    // amounts.
    EXPECT_EQ(f.oleListbox->ListSubText(0).simplified(),
              u"Personalkosten: 80,00 € Materialkosten: 21,00 € Zuschläge: 5,00 € "
              u"Fahrzeugkosten: 0,00 € Fremdkosten: 100,00 € Gesamt: 201,00 €"_s);
    f.betraegeeinausblenden(0);
    // The second toggle leaves no extra line at all; the text line that stood there before the
    // first does not return.
    EXPECT_EQ(f.oleListbox->ListSubHeight(0), 0);
    f.betraegeeinausblenden(1);
    EXPECT_EQ(f.oleListbox->ListSubText(1).simplified(),
              u"Personalkosten: 0,00 € Materialkosten: 0,00 € Zuschläge: 0,00 € "
              u"Fahrzeugkosten: 0,00 € Fremdkosten: 0,00 € Gesamt: 0,00 €"_s)
        << "no bookings: all zero";
    f.auftragstexteinausblenden(1);
    // 70 instead of the 50 of the one-line text, and it takes the place of the amounts line that
    // was open on this row.
    EXPECT_EQ(f.oleListbox->ListSubHeight(1), 70);
    EXPECT_EQ(f.oleListbox->ListSubText(1), u"Text A3\r\nzweite Zeile"_s) << "the whole text, unfiltered";
    f.auftragstexteinausblenden(1);
    EXPECT_EQ(f.oleListbox->ListSubHeight(1), 0);

    // an order handed over by another form shows its amounts and the setting goes
    env.set(u"Auft_Nr"_s, u"A1"_s);
    // The fill itself reads Auft_Nr and empties it, so the next fill does not open the amounts
    // again.
    f.listboxfuellen();
    EXPECT_EQ(f.oleListbox->ListSubHeight(0), 30);
    EXPECT_EQ(env.text(u"Auft_Nr"_s), QString());

    // the print date sorts by its key, the attachment picture by its mark
    emit f.oleListbox->ansicht()->header()->sectionClicked(veauftue::ZGedruckt - 1);
    // A4 and A6 were never printed and their empty keys come first, then 20251224, 20260109 and
    // 20260203. Sorted by the displayed text, A1 with 03.02.2026 would come before A3 with
    // 24.12.2025.
    EXPECT_EQ(nummern(f), (QStringList{u"A4"_s, u"A6"_s, u"A3"_s, u"A7"_s, u"A1"_s}));
    emit f.oleListbox->ansicht()->header()->sectionClicked(veauftue::ZAnlage - 1);
    // Only the three unmarked rows are compared; A1 and A3 with the mark 1 follow them.
    EXPECT_EQ(spalte(f.oleListbox, veauftue::ZAnlageSort).mid(0, 3), (QStringList{u"0"_s, u"0"_s, u"0"_s}));

    // "Alle markieren" ticks every row and changes its caption
    klicken(f.getctrlMarkieren);
    EXPECT_EQ(f.getctrlMarkieren->text(), u"Keine markieren"_s);
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        EXPECT_EQ(f.oleListbox->CellCheck(i, veauftue::ZMarke), 1) << i;
    // The same control takes the ticks away again, so its caption must change with each click.
    klicken(f.getctrlMarkieren);
    EXPECT_EQ(f.getctrlMarkieren->text(), u"Alle markieren"_s);
    EXPECT_EQ(f.oleListbox->CellCheck(0, veauftue::ZMarke), 0);
    f.Verlassen();
}

// The search works on top of the panel's selection and has to outlive a new run of it.
TEST_P(Veauftue, AConfirmedSearchStaysAppliedAndTheTitleCountsThePanelsRows)
{
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    // Typed in lower case, yet it must find A3.
    eintippen(f.getRecherche->getRecherche, u"a3"_s, false);
    QTest::keyClick(f.getRecherche->getRecherche, Qt::Key_Return);
    EXPECT_EQ(nummern(f), (QStringList{u"A3"_s}));
    // With a search the second number is the 5 rows the panel selected, no longer all 7 orders of
    // the table.
    EXPECT_EQ(f.oleListbox->TitleText(), u"Aufträge      1 von      5"_s);
    // a refresh of the selection keeps the search
    ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    EXPECT_EQ(nummern(f), (QStringList{u"A3"_s}));
    f.Verlassen();
}

// Guards against lookups per row: the same fill is counted for 5 and for 45 rows and must need
// equally many statements.
TEST_P(Veauftue, TheFillsStatementsDoNotGrowWithItsRows)
{
    // Adds the given number of orders, opens a new form and returns the rows and statements of one
    // fill. It checks with EXPECT because the fatal macros need a function without a return value.
    const auto zaehlen = [this](int mehr) {
        // Each new order has its own client and request number, so a lookup per row could not hide
        // behind a cache of values already read.
        for (int i = 0; i < mehr; ++i)
            EXPECT_TRUE(programm
                            ->execute(vz::db::Query(
                                u"INSERT INTO {auftkopf} (\"auft_nr\", \"firm_nr\", \"status\", \"abam_nr\", "
                                u"\"anfrage_nr\") VALUES (?, 'W1', 2, ?, ?)"_s,
                                {u"B%1"_s.arg(i, 3, 10, QChar(u'0')), u"AM%1"_s.arg(i), 100 + i}))
                            .ok());
        veauftue f;
        EXPECT_TRUE(oeffnen(f));
        // Taken after opening, so the statements of opening the form are left out and only the
        // explicit fill is measured.
        const quint64 vorher = f.datensitzung()->connection().statementCount();
        EXPECT_TRUE(f.listboxfuellen());
        const quint64 anzahl = f.datensitzung()->connection().statementCount() - vorher;
        const int zeilen = f.oleListbox->ListCount();
        f.Verlassen();
        return std::make_pair(zeilen, anzahl);
    };
    // The run without additions must come first, because the orders inserted by the second stay in
    // the table.
    const auto wenige = zaehlen(0);
    const auto viele = zaehlen(40);
    EXPECT_EQ(viele.first, wenige.first + 40);
    EXPECT_EQ(viele.second, wenige.second) << "client texts, requesters and attachments are read for all rows at once";
}

// The dialog has no return value of its own: the caller reads ToAwKey. "Weiter", "Abbrechen" and
// Esc each leave something different there.
TEST_P(Veauftue, TheCloseDateDialogLeavesItsDateInToAwKey)
{
    // The modes change the wording only. 1 and 3 share their texts, and the empty list stands for
    // a call without an argument.
    const struct {
        QVariantList argumente;
        const char *titel, *label;
    } modi[] = {
        {{}, "Auftrag abschließen", "Abschluss-Datum"},
        {{1}, "Auftrag abschließen", "Abschluss-Datum"},
        {{3}, "Auftrag abschließen", "Abschluss-Datum"},
        {{2}, "Auftragsanfrage erledigen", "Erledigt am"},
        {{5}, "Status auf <Arbeit erledigt> setzen", "Arbeit erledigt am"},
    };
    for (const auto &m : modi) {
        veauftueab d(m.argumente.isEmpty() ? 1 : m.argumente.front().toInt());
        ASSERT_TRUE(oeffnen(d));
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(m.titel));
        EXPECT_EQ(d.labDatum->text(), QString::fromUtf8(m.label));
        EXPECT_EQ(d.getDatum->getDatum->datum(), vz::Clock::today());
        d.Verlassen();
    }
    {
        // a date next year comes back unchanged, with the export request
        veauftueab d;
        ASSERT_TRUE(oeffnen(d));
        const QDate naechstes = vz::Clock::today().addYears(1);
        d.getDatum->getDatum->setDatum(naechstes);
        klicken(d.butWeiter);
        // Read back as a date and not as text; the date handed over must keep its type.
        EXPECT_EQ(env.value(u"ToAwKey"_s).toDate(), naechstes);
        EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf"_s);
    }
    {
        // "Abbrechen" leaves "" and no export request
        env.set(u"mobil_ExportEinzeln"_s, QString());
        veauftueab d;
        ASSERT_TRUE(oeffnen(d));
        klicken(d.butAbbrechen);
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
        EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), QString());
    }
    {
        // Esc leaves ToAwKey as it was
        env.set(u"ToAwKey"_s, u"vorher"_s);
        veauftueab d;
        ASSERT_TRUE(oeffnen(d));
        drueckeTaste(&d, Qt::Key_Escape);
        EXPECT_EQ(env.text(u"ToAwKey"_s), u"vorher"_s);
    }
}

// The costs come back as one text of six fields, each 15 characters wide, so the caller must cut
// it at fixed places.
TEST_P(Veauftue, ThePlanBudgetDialogReturnsTheSixPlannedCosts)
{
    // The last six values fill the six returned fields in this order, 100 being the personnel
    // costs and 600 the outside costs. 5000 and 700 do not come back.
    const QVariantList betraege{5000.0, 700.0, 100.0, 200.0, 300.0, 400.0, 555.55, 600.0};
    {
        veauftuepl d(betraege);
        ASSERT_TRUE(oeffnen(d));
        EXPECT_EQ(d.windowTitle(), u"Plan-Budget ändern"_s);
        EXPECT_FALSE(d.getFesBudget->isVisible()) << "the fixed prices are shown nowhere";
        EXPECT_TRUE(d.getRestBudget->isReadOnly());
        EXPECT_FALSE(d.getPersBudget->isReadOnly());
        // Only the first and the last field are changed, so the others show that untouched values
        // pass through.
        d.getPersBudget->setWert(800.0);
        d.getFreBudget->setWert(250.5);
        klicken(d.butWeiter);
        // 6 × 15 = 90 characters. The length is asserted first because the cuts below depend on
        // it.
        ASSERT_EQ(d.cReturn.size(), 90);
        // Right-aligned with two decimals and a comma: nine blanks and six characters.
        EXPECT_EQ(d.cReturn.mid(0, 15), u"         800,00"_s);
        EXPECT_EQ(d.cReturn.mid(15, 15), u"         200,00"_s);
        EXPECT_EQ(d.cReturn.mid(45, 15), u"         400,00"_s);
        EXPECT_EQ(d.cReturn.mid(60, 15), u"         555,55"_s) << "the hidden fixed prices come back unchanged";
        EXPECT_EQ(d.cReturn.mid(75, 15), u"         250,50"_s);
    }
    // Both ways out must leave the result empty, which is how a caller can tell them from a
    // confirmed entry.
    for (const bool abbrechen : {true, false}) {
        veauftuepl d(betraege);
        ASSERT_TRUE(oeffnen(d));
        if (abbrechen)
            klicken(d.butAbbrechen);
        else
            drueckeTaste(&d, Qt::Key_Escape);
        EXPECT_EQ(d.cReturn, QString()) << abbrechen;
    }
}

TEST_P(Veauftue, TheMenuAndTheButtonsOpenTheFormsWithTheirArguments)
{
    aufzeichnen({u"veauftueau"_s, u"stdaauft"_s, u"stexauft"_s, u"veplan"_s, u"bePlanKost"_s, u"veplanjahr"_s,
                 u"veanlagen"_s, u"syreruke"_s, u"stbestue"_s, u"auftrag"_s});
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    // zeile is the list row: 0 is A1, 1 is A3, 2 is A4. The row decides the form as well: action 2
    // opens stdaauft for A1 but stexauft for A3. Actions 402 and 403 start a new order, so mode N
    // comes with an empty number.
    const struct {
        int zeile, aktion;
        const char *erwartet;
    } faelle[] = {
        {0, 1, "veauftueau:A1|1"},
        {0, 101, "veauftueau:A1|2"},
        {0, 102, "veauftueau:A1|3"},
        {0, 2, "stdaauft:E B/A1"},
        {1, 2, "stexauft: B/A3"},
        {2, 2, "stdaauft:B B/A4"},
        {0, 3, "stdaauft:E K/A1"},
        {0, 32, "stdaauft:D K2/A1"},
        {2, 31, "stdaauft:B K1/A4"},
        {0, 9, "stdaauft:E L/A1"},
        {0, 10, "veplan:A1"},
        {0, 1010, "bePlanKost:form|A1"},
        {0, 99, "veplanjahr:A1"},
        {0, 20, "veanlagen:AUFTANFR|true|A1|0"},
        {0, 11, "syreruke:true|A1|0"},
        {0, 8, "stbestue:"},
        {0, 402, "stdaauft: N/"},
        {0, 403, "stexauft: N/"},
    };
    for (const auto &c : faelle) {
        geoeffnet.clear();
        // Emptied before each case, so a number in the record can only come from the action just
        // called.
        env.set(u"Auft_Nr"_s, QString());
        f.oleListbox->setListIndex(c.zeile);
        f.aktion(c.aktion);
        // Joined, so that an action opening two forms, or none, fails too.
        EXPECT_EQ(geoeffnet.join(u" + "_s), QString::fromUtf8(c.erwartet)) << c.aktion;

    }
    // a closed order opens the one-order overview instead of its card
    geoeffnet.clear();
    // A2 has status 3 and is listed only with this tick; it then becomes row 1.
    f.getOrgForm->findChild<getkontroll *>(u"getctrlErledigt"_s)->setChecked(true);
    ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    ASSERT_EQ(nummern(f).join(u','), u"A1,A2,A3,A4,A6,A7"_s);
    f.oleListbox->setListIndex(1);
    f.bearbeitenauftrag();
    EXPECT_EQ(geoeffnet, QStringList{u"veauftueau:A2|1"_s});
    EXPECT_EQ(f.oleListbox->ListIndex(), 1) << "the edited order stays current";

    // the right click shows the menu; closed without a row only the message
    geoeffnet.clear();
    // Arranged before the call, since aktion() without a number opens the menu itself and returns
    // only after the choice. The key leads to the same form as action 1.
    imKurzmenue(Qt::Key_I);
    f.aktion();
    EXPECT_EQ(geoeffnet, QStringList{u"veauftueau:A2|1"_s});
    f.oleListbox->setListIndex(-1);
    // Key 0 closes the menu without a choice. With no current row the one expected message appears
    // and no form opens.
    imKurzmenue(Qt::Key(0));
    f.aktion();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keinen Auftrag ausgewählt"_s});
    klicken(f.Cmdneu1);
    EXPECT_EQ(geoeffnet.last(), u"auftrag:"_s);
    f.Verlassen();
}

// Walks A1 from disposed (2) over closed (3) to in work (4), checking the stored status after each
// step, refused ones included.
TEST_P(Veauftue, ClosingMarkedOrdersAsksTheDateAndWritesOnlyAfterIt)
{
    QVariant datum;
    env.set(u"rechtefunk"_s, QString(254, QLatin1Char('2')));
    aufzeichnen({u"veauftueab"_s}, [&](const QString &) { env.set(u"ToAwKey"_s, datum); });
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    // Rows 0 and 3 are A1 and A6.
    f.oleListbox->setCellCheck(0, veauftue::ZMarke, 1);
    f.oleListbox->setCellCheck(3, veauftue::ZMarke, 1);
    // cancelled: nothing changes
    datum = QString();
    f.aktion(6);
    EXPECT_EQ(gespeicherterStatus(u"A1"_s), 2);
    datum = QDate(2026, 3, 9);
    f.aktion(6);
    // One opening per action although two orders are marked: the date is asked once for all of
    // them.
    EXPECT_EQ(geoeffnet, (QStringList{u"veauftueab:"_s, u"veauftueab:"_s}));
    EXPECT_EQ(gespeicherterStatus(u"A1"_s), 3);
    EXPECT_EQ(gespeicherterStatus(u"A6"_s), 3);
    EXPECT_EQ(gespeicherterStatus(u"A3"_s), 5) << "unmarked";
    // The row stays in the list with its new text, although a new fill would leave out the closed
    // order.
    EXPECT_EQ(f.oleListbox->CellText(0, veauftue::ZStatus), u"erledigt"_s);
    EXPECT_EQ(f.oleListbox->CellCheck(0, veauftue::ZMarke), 0) << "the tick goes with the commit";
    // work done asks with 5, release needs right 11 and its question
    geoeffnet.clear();
    f.oleListbox->setCellCheck(1, veauftue::ZMarke, 1);
    f.aktion(61);
    EXPECT_EQ(geoeffnet, QStringList{u"veauftueab:5"_s});
    // release: right 11 and its question
    QString rechte(254, QLatin1Char('2'));
    // Rights are counted from 1 and the text from 0, so right 11 is the character at 10; the 0
    // takes it away.
    rechte[10] = u'0';
    env.set(u"rechtefunk"_s, rechte);
    f.oleListbox->setCellCheck(0, veauftue::ZMarke, 1);
    f.aktion(7);
    EXPECT_EQ(boxen().last(), u"Sie haben keine Berechtigung für diese Funktion !"_s);
    EXPECT_EQ(gespeicherterStatus(u"A1"_s), 3);
    env.set(u"rechtefunk"_s, QString(254, QLatin1Char('2')));
    // The answer has to be ready before the action, which asks its question while it runs.
    interaction().answer(vz::ui::Answer::Yes);
    f.aktion(7);
    EXPECT_EQ(gespeicherterStatus(u"A1"_s), 4) << "released with its request: in work";
    EXPECT_EQ(f.oleListbox->CellText(0, veauftue::ZStatus), u"in Arbeit"_s);
    f.Verlassen();
}

// Closes three orders, the last of which fails just before its commit. The database, the web
// tables and the mails must then agree that only the first two were closed.
TEST_P(Veauftue, StatusActionsMailAndMirrorOnlyAfterEachOrdersCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    const auto kopfDef = programm->tableDef(u"auftkopf"_s);
    ASSERT_TRUE(kopfDef);
    ASSERT_TRUE(mariaDbWebTabelle(*kopfDef));
    // Both requests start with status 4 in the web table, so a change to one of them can be told
    // from an untouched row.
    const auto r = mariaDbSql(
        u"CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, auft_nr VARCHAR(20), status INT, stat_nr VARCHAR(10), "
        u"ruecktext TEXT, user_nr VARCHAR(10), smeldedat DATE, shoehe DECIMAL(10,2), ueberndat DATE, zurueckdat DATE, "
        u"perskostbg DECIMAL(12,2), fumakostbg DECIMAL(12,2), matkostbg DECIMAL(12,2), frekostbg DECIMAL(12,2), "
        u"zuskostbg DECIMAL(12,2), fertigdat DATE, ungelesen TINYINT, exportiert TINYINT DEFAULT 1);"
        u"INSERT INTO auft (anfrage_nr, auft_nr, status) VALUES (7, 'A1', 4), (9, 'A7', 4);"_s);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Without a condition, so request 9 of A7 gets an address as well. That no mail names A7 is
    // then due to its failure and not to a missing recipient.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auft} SET \"rueckemail\" = 'anfrager@example.org', "
                                                u"\"auft_text\" = 'Hecke am Weg'"_s))
                    .ok());
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, mariaDbServer()->dsn);
    env.set(u"Mobil"_s, u"1"_s);
    env.set(u"EMail"_s, u"11"_s);
    env.set(u"MAIL_AUFTRAG_ABGESCHLOSSEN"_s, u"1"_s);
    env.set(u"smtp_serveraddress"_s, u"127.0.0.1"_s);
    env.set(u"smtp_serverport"_s, QString::number(server.port()));
    env.set(u"smtp_sendmail"_s, u"bauhof@example.org"_s);
    env.set(u"rechtefunk"_s, QString(254, QLatin1Char('2')));
    aufzeichnen({u"veauftueab"_s}, [&](const QString &) { env.set(u"ToAwKey"_s, QDate(2026, 3, 9)); });
    // Both helpers ask the web database anew at each call, so the checkpoint sees its state at
    // that very moment.
    const auto webKoepfe = [] { return mariaDbColumn(u"SELECT auft_nr FROM auftkopf ORDER BY auft_nr"_s); };
    const auto webAnfrage = [](int nr) { return mariaDbColumn(u"SELECT status FROM auft WHERE anfrage_nr = %1"_s.arg(nr)); };
    // inside each order's level nothing has gone out yet; A7 fails there
    QStringList imLevel;
    // Called for each order inside its own transaction. Returning an error for A7 makes that order
    // fail after A1 and A4 have been committed.
    vz::auftrag::setPruefpunkt([&](const QString &nr) -> vz::db::Status {
        // Order, web orders, web status of request 7 and number of mails: "A4:A1/7/0" says that at
        // A4 the web already has A1, request 7 stands at 7 and no mail has gone out.
        imLevel << nr + u':' + webKoepfe().join(u',') + u'/' + webAnfrage(7).join(u',') + u'/'
                       + QString::number(server.empfangen().size());
        if (nr == u"A7"_s)
            return vz::db::Error{1526, u"Die Verbindung zur Datenbank ist unterbrochen."_s, {}, {}};
        return {};
    });
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(nummern(f).join(u','), u"A1,A3,A4,A6,A7"_s);
    // Rows 0, 2 and 4 are A1, A4 and A7, handled in this order.
    for (int z : {0, 2, 4})
        f.oleListbox->setCellCheck(z, veauftue::ZMarke, 1);
    f.aktion(6);
    // Taken back right after the action because it refers to local variables of this test and
    // would otherwise stay set for later ones.
    vz::auftrag::setPruefpunkt({});
    EXPECT_EQ(imLevel, (QStringList{u"A1:/4/0"_s, u"A4:A1/7/0"_s, u"A7:A1,A4/7/0"_s}))
        << "the web rows and mails of an order follow its own commit, the mails the last order";
    EXPECT_EQ(gespeicherterStatus(u"A1"_s), 3);
    EXPECT_EQ(gespeicherterStatus(u"A4"_s), 3);
    // 7 is the status A7 was seeded with; closing would have made it 3.
    EXPECT_EQ(gespeicherterStatus(u"A7"_s), 7) << "the order that failed stays whole";
    EXPECT_EQ(webKoepfe(), (QStringList{u"A1"_s, u"A4"_s}));
    EXPECT_EQ(webAnfrage(7), QStringList{u"7"_s});
    EXPECT_EQ(webAnfrage(9), QStringList{u"4"_s}) << "nothing of the failed order reaches the web";
    EXPECT_EQ(f.oleListbox->CellCheck(4, veauftue::ZMarke), 1) << "the failed order keeps its tick";
    EXPECT_TRUE(boxen().join(u'|').contains(u"A7: Die Verbindung zur Datenbank ist unterbrochen."_s))
        << boxen().join(u" | "_s).toStdString();
    // A4 has no request and so no requester to write to, which leaves the one mail for A1.
    // Asserted before the first mail is read.
    ASSERT_EQ(server.empfangen().size(), 1);
    const SmtpEmpfangen m = server.empfangen().front();
    EXPECT_EQ(m.umschlagAn, QStringList{u"anfrager@example.org"_s});
    EXPECT_TRUE(m.betreff.startsWith(u"Vazido Rückmeldung: Auftrag ERLEDIGT! - "_s)) << m.betreff.toStdString();
    EXPECT_TRUE(m.text.contains(u"Auftrag: A1"_s));
    EXPECT_FALSE(m.text.contains(u"A7"_s)) << "no line of the order that failed";
    f.Verlassen();
}

// Filling the scheduler is put off until its page is seen. AuswahlGeaendert remembers that the
// list has changed since the last filling.
TEST_P(Veauftue, TheSchedulerPageIsFilledWhenShownAfterAChange)
{
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.oleSched->ItemCount(), 0) << "not built while hidden";
    // Showing the page is what triggers the filling.
    f.Pageframe1->setCurrentIndex(1);
    ASSERT_EQ(f.oleSched->ItemCount(), 5);
    // Items and bars count from 1, unlike the rows of the list, so item 1 is list row 0.
    EXPECT_EQ(f.oleSched->CellText(1, 1), u"A1"_s);
    EXPECT_FALSE(f.AuswahlGeaendert);
    // A1: its disposition of this year (blue), the planned one of next year (green), the holiday
    ASSERT_EQ(f.oleSched->BarCount(1), 3);
    QStringList texte;
    for (int b = 1; b <= 3; ++b)
        texte << f.oleSched->BarSubText(1, b);
    // In order of date, with the disposition number in brackets. The second disposition has no
    // text and ends in a blank; the one of 2025 has no bar.
    EXPECT_EQ(texte, (QStringList{u"02.03.2026 (1) Hecke"_s, u"Karfreitag"_s, u"04.05.2027 (2) "_s}));
    EXPECT_EQ(f.oleSched->BarBackColor(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(f.oleSched->BarBackColor(1, 2), QColor(255, 255, 128));
    EXPECT_EQ(f.oleSched->BarBackColor(1, 3), QColor(0, 255, 0));
    EXPECT_TRUE(f.oleSched->BarReadOnly(1, 1));
    // Item 2 is A3. Its disposition of 1 June comes after the holiday of 3 April and is therefore
    // bar 2.
    EXPECT_EQ(f.oleSched->BarBackColor(2, 2), QColor(0, 255, 0)) << "A3's disposition in status 2";
    // shown again without a change: not refilled
    f.oleSched->DeleteTimeBar(1, 1);
    f.Pageframe1->setCurrentIndex(0);
    f.Pageframe1->setCurrentIndex(1);
    EXPECT_EQ(f.oleSched->BarCount(1), 2);
    // a refresh while the page is shown fills it at once
    ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    EXPECT_EQ(f.oleSched->BarCount(1), 3);
    f.Verlassen();
}

// Printout and spreadsheet start from the list as the user has sorted it, so the test turns the
// order round before using either.
TEST_P(Veauftue, PrintAndSpreadsheetFollowTheListAsShown)
{
    env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
    // The report to print is looked up in the program's own row, which the seeds leave without
    // one.
    ASSERT_TRUE(programm->execute(vz::db::Query(
                                      u"UPDATE {glprog} SET \"bericht\" = 'std_ueauftkopf' WHERE \"name\" = 'VEAUFTUE'"_s))
                    .ok());
    TempDir ablage;
    QString pdfText;
    // Replaces the preview window: the document is written as a PDF and turned back into text that
    // can be searched.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        const QString pdf = ablage.file(u"auftraege.pdf"_s);
        ASSERT_EQ(vz::report::writePdf(d, pdf).state, vz::report::Outcome::State::Done);
        pdfText = QString::fromUtf8(runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, ablage.path()).output);
    });
    QString xlsx;
    // Returns xlsx by reference; the path is filled in only before the export button is clicked.
    glSetSpeicherDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return xlsx; });
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    veauftue f;
    ASSERT_TRUE(oeffnen(f));
    // The first click sorts upwards, the second downwards, so A7 comes to the top.
    emit f.oleListbox->ansicht()->header()->sectionClicked(veauftue::ZNummer - 1);
    emit f.oleListbox->ansicht()->header()->sectionClicked(veauftue::ZNummer - 1);
    ASSERT_EQ(nummern(f).first(), u"A7"_s);
    klicken(f.butprint);
    // Each search starts where the last text was found, so the loop checks the order of the
    // printed rows and not just their presence.
    qsizetype ab = 0;
    for (const QString &t : {u"Auftragsübersicht"_s, u"A7"_s, u"A6"_s, u"A4"_s, u"A3"_s, u"A1"_s, u"5 Aufträge"_s}) {
        const qsizetype i = pdfText.indexOf(t, ab);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << pdfText.toStdString();
        // A miss gives -1; the maximum then keeps the old place and the following texts are still
        // searched from there.
        ab = std::max(ab, i);
    }
    EXPECT_TRUE(pdfText.contains(u"Kunde, GmbH - Herr K"_s));
    vz::db::Cursor *druck = f.cursor(u"curDrucken"_s);
    ASSERT_NE(druck, nullptr);
    // In the reversed order A1 must be the last record.
    ASSERT_TRUE(druck->last().ok());
    EXPECT_EQ(druck->value(u"auft_nr"_s).toString().trimmed(), u"A1"_s) << "the list's order";
    EXPECT_EQ(druck->value(u"aufttext"_s).toString().trimmed(), u"Text A1 zweite Zeile"_s);
    EXPECT_EQ(druck->value(u"gedruckt"_s).toDate(), QDate(2026, 2, 3));
    xlsx = ablage.file(u"auftraege.xlsx"_s);
    klicken(f.butExcel);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_EQ(desktop.urls().size(), 1);
    // Both hooks refer to local variables of this test, so they are removed before those go out of
    // scope.
    frmbasisform::setBerichtsvorschau({});
    glSetSpeicherDateiwahl({});
    f.Verlassen();
}

// Runs every test above once on SQLite and once on PostgreSQL; engineName puts the engine into the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
