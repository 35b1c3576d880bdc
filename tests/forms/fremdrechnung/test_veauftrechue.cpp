// The incoming-invoice list veauftrechue on both engines over single and
// split invoices of two suppliers: the rows, marks and sums, split invoices
// as one row, and the booking forms opened (the single form and the import as
// stand-ins that answer as they do, the split form itself in the list's
// tables) with the list's refresh, removal and additions after each; the checks of
// edit and cancel in their order; the spreadsheet read back.

#include "forms/berichte/berichtsformen.h"
#include "klassen/glbericht/oreport.h"
#include "forms/fremdrechnung/awauftrech.h"
#include "forms/fremdrechnung/veauftrechsp.h"
#include "forms/fremdrechnung/veauftrechue.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/office/zip.h"
#include "platform/ui/desktop.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/formdatentest.h"
#include "tests/support/pdftext.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Built from the same supplier, number and date that splitposition() writes into its rows. Change
// them in both places, or the stored split key no longer belongs to the invoice it stands in.
const QString kSplit = vz::buch::splitschluessel(u"L2"_s, u"SP-1"_s, QDate(2026, 4, 1));

// Builds an auftrech row of supplier L1 with 19 percent VAT and 2 percent discount. Net and gross
// are passed separately, so a caller may give a gross that is not net plus 19 percent, as A4 does
// with 100 and 128.28.
vz::db::RowValues position(const char *auft, int disp, double netto, double gesamt, vz::db::RowValues mehr = {})
{
    vz::db::RowValues z{{u"auft_nr"_s, QString::fromLatin1(auft)},
                        {u"disp_nr"_s, disp},
                        {u"lief_nr"_s, u"L1"_s},
                        {u"rgnr"_s, u"R-"_s + QString::fromLatin1(auft)},
                        {u"rgdat"_s, QDate(2026, 3, 9)},
                        {u"dispdat"_s, QDate(2026, 3, 10)},
                        {u"ergbetrag"_s, netto},
                        {u"ustproz"_s, 19},
                        {u"skontoproz"_s, 2},
                        {u"ebrgbetrag"_s, gesamt}};
    // insert() replaces the value of a key that is already there, so what the caller passes in
    // mehr wins over the defaults above, for example lief_nr L2 over L1.
    for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
        z.insert(it.key(), it.value());
    return z;
}

// One position of the split invoice SP-1: the overrides move the row to supplier L2, and pos, 1 to
// 3 in the seeds, gives each position its own key under the shared kSplit.
vz::db::RowValues splitposition(const char *auft, int disp, int pos, double netto, double gesamt)
{
    return position(auft, disp, netto, gesamt,
                    {{u"lief_nr"_s, u"L2"_s}, {u"rgnr"_s, u"SP-1"_s}, {u"rgdat"_s, QDate(2026, 4, 1)},
                     {u"splittkey"_s, vz::buch::splitpositionsschluessel(kSplit, pos)}});
}

class Veauftrechue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the array; a local one would be gone
        // on return.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "imex", "info", "auftrech", "lief", "auftdisp", "ustc", "auftkopf", "hhst",
             "aart", "fuma", "kost", "obje", "ortsteil", "strasse", "fumakost", "pers", "sako", "auft",
             // what the split form's save writes through
             "auftpers", "auftfuma", "auftarti", "auftplan", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal",
             "zmod", "zmodtage", "rtag", "zpla", "zeitwert", "zeitperi", "zeit", "zeitstem", "zkar", "purl", "arti",
             "artibest", "karb"});
        return text.constData();
    }
    // Seven positions on six orders. Several tests count on exactly these rows and amounts, so a
    // new row or changed amount shifts the expected lists, sums and printed totals below.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTRECH"_s}, {u"byte"_s, 23}}}});
        // L1 has both name parts because the list joins them into "Baustoffe Krämer".
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"name2"_s, u"Krämer"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}}}});
        // The line break in the text of A1 must show as a single space in the list. A2 carries a
        // rgnr, which together with its stap_nr in auftrech sets it apart from A1 in the mark
        // columns and in the cancel checks.
        out.append({u"auftdisp"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"uhst_nr"_s, u"H-1"_s},
                                     {u"text"_s, u"Kies\r\ngeliefert"_s}},
                                    {{u"auft_nr"_s, u"A2"_s}, {u"disp_nr"_s, 1}, {u"rgnr"_s, 4711}},
                                    {{u"auft_nr"_s, u"A3"_s}, {u"disp_nr"_s, 1}},
                                    {{u"auft_nr"_s, u"A3"_s}, {u"disp_nr"_s, 2}},
                                    {{u"auft_nr"_s, u"A4"_s}, {u"disp_nr"_s, 1}},
                                    {{u"auft_nr"_s, u"A5"_s}, {u"disp_nr"_s, 1}},
                                    {{u"auft_nr"_s, u"A6"_s}, {u"disp_nr"_s, 1}}}});
        // the orders a split invoice is booked on
        out.append({u"auftkopf"_s, {{{u"auft_nr"_s, u"A4"_s}, {u"status"_s, 4}},
                                    {{u"auft_nr"_s, u"A5"_s}, {u"status"_s, 4}},
                                    {{u"auft_nr"_s, u"A6"_s}, {u"status"_s, 4}}}});
        out.append({u"aart"_s, {{{u"aart_nr"_s, u"0200"_s}, {u"bez"_s, u"Material"_s}}}});
        // The two A3 rows are a cancelled position and its copy: stornomit 2 and stornovon 1 point
        // at each other's disp_nr, the amounts are opposite, and the copy's invoice number is
        // padded to 19 characters so that the asterisk lands on the 20th.
        out.append({u"auftrech"_s,
                    {position("A1", 1, 100, 119),
                     position("A2", 1, 50, 59.5, {{u"stap_nr"_s, u"3"_s}}),
                     position("A3", 1, 10, 11.9, {{u"stornodat"_s, QDate(2026, 3, 12)}, {u"stornomit"_s, 2}}),
                     position("A3", 2, -10, -11.9,
                              {{u"stornodat"_s, QDate(2026, 3, 12)}, {u"stornovon"_s, 1},
                               {u"rgnr"_s, u"R-A3"_s.leftJustified(19) + u'*'}}),
                     splitposition("A4", 1, 1, 100, 128.28), splitposition("A5", 1, 2, 33.3333, 43.63),
                     splitposition("A6", 1, 3, 20, 23.8)}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *name : {"veauftfr", "veauftrechsp", "veimporech"}) {
            const QString n = QString::fromLatin1(name);
            vz::kl::formAnmelden(n, [this, n](const QVariantList &args) {
                QStringList a;
                for (const QVariant &v : args)
                    a << v.toString();
                // Logged as name:mode/key/arguments, so "veauftfr:L//A1,1" is a call in mode L
                // with an empty key and the arguments A1 and 1. It has to be logged before antwort
                // runs, because antwort overwrites toawkey with the result.
                aufrufe << n + u':' + env.text(u"stammdatenmodus"_s) + u'/' + env.text(u"toawkey"_s).trimmed() + u'/'
                               + a.join(u',');
                if (antwort)
                    antwort();
            });
        }
    }
    void TearDown() override
    {
        // The registered lambdas hold a pointer to this test object, so they are replaced by empty
        // ones before it is destroyed.
        for (const char *name : {"veauftfr", "veauftrechsp", "veimporech"})
            vz::kl::formAnmelden(QString::fromLatin1(name), {});
        FormDatenTest::TearDown();
    }

    // The row of an order (the first, in list order).
    static int zeileVon(const veauftrechue &f, const QString &auftrag)
    {
        // The order cell is padded to 20 characters, hence the trimming. For A3, which has two
        // rows, this finds only the first; a caller who needs a certain one must compare dispNr as
        // well. Without a match the result is -1.
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.oleListbox->CellText(i, veauftrechue::SAuftrag).trimmed() == auftrag)
                return i;
        return -1;
    }
    static QStringList auftraege(const veauftrechue &f) { return spalte(f.oleListbox, veauftrechue::SAuftrag); }

    void splitAlsEine(veauftrechue &f, bool an)
    {
        // setWert() comes first so that whatever reacts to bestaetigt already finds the new state
        // of the box.
        f.getctrlSplittAlsEine->setWert(an);
        emit f.getctrlSplittAlsEine->bestaetigt();
    }

    // Tests take entries out with takeFirst(), so an empty list later proves that no further form
    // was opened.
    QStringList aufrufe;
    std::function<void()> antwort;
};

// Checks the plain list first, then the same data with split invoices as one row, then that view
// filtered to a single order. The gross total must be the same in the first two views.
TEST_P(Veauftrechue, ZeilenMarkenUndSummen)
{
    veauftrechue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Rechnungseingang"_s);
    EXPECT_EQ(auftraege(f), (QStringList{u"A6"_s, u"A5"_s, u"A4"_s, u"A3"_s, u"A3"_s, u"A2"_s, u"A1"_s}))
        << "highest order number first";
    const int a1 = zeileVon(f, u"A1"_s);
    QStringList z;
    // Walks the columns in enum order, so a column added between SRgnr and SDispNr also needs a
    // place in the expected text. The empty places there include picture columns, whose marks are
    // checked separately below.
    for (int s = veauftrechue::SRgnr; s <= veauftrechue::SDispNr; ++s)
        z << f.oleListbox->CellText(a1, s);
    EXPECT_EQ(z.join(u'|').toStdString(), (u"R-A1|09.03.2026||L1|Baustoffe Krämer |       119,00 ||||H-1|"_s
                                           + u"A1"_s.leftJustified(20) + u"|Kies geliefert|10.03.2026|     1"_s)
                                              .toStdString());
    EXPECT_EQ(f.oleListbox->CellPicture(zeileVon(f, u"A2"_s), veauftrechue::SFakturiert), 1);
    EXPECT_EQ(f.oleListbox->CellPicture(zeileVon(f, u"A2"_s), veauftrechue::SIntegriert), 2);
    EXPECT_EQ(f.oleListbox->CellPicture(a1, veauftrechue::SFakturiert), 0);
    EXPECT_EQ(f.oleListbox->CellPicture(zeileVon(f, u"A4"_s), veauftrechue::SSplitt), 1);
    EXPECT_EQ(f.oleListbox->CellPicture(a1, veauftrechue::SSplitt), 0);

    // the sums over the rows' values: a cancelled position and its copy cancel out
    const double brutto = 119 + 59.5 + 128.28 + 43.63 + 23.8;
    // 374.21 in all. The two A3 rows add 11.90 and take it away again, so they are left out of the
    // expected sum.
    EXPECT_NEAR(f.summen.brutto, brutto, 1e-9);
    // The tax is rounded to cents for each position: 19 percent of 33.3333 is 6.333327 and counts
    // as 6.33. Rounding only the total would miss this value.
    EXPECT_DOUBLE_EQ(f.summen.mwst, 19 + 9.5 + 19 + 6.33 + 3.8);
    EXPECT_NEAR(f.sayBrutto->wert().toDouble(), brutto, 1e-9);
    // The total shown is gross less cash discount.
    EXPECT_NEAR(f.sayGesamt->wert().toDouble(), f.summen.brutto - f.summen.skonto, 1e-9);

    // the split invoice as one row: where it is met first, over all positions
    splitAlsEine(f, true);
    // Seven rows become five. The summed row takes the place of A6, the first of its positions in
    // descending order, and shows an asterisk because it covers three orders.
    EXPECT_EQ(auftraege(f), (QStringList{u"*"_s, u"A3"_s, u"A3"_s, u"A2"_s, u"A1"_s}));
    const vz::buch::Rechnungszeile *sp = f.zeileAn(0);
    ASSERT_NE(sp, nullptr);
    EXPECT_TRUE(sp->summiert);
    // 195.71, the gross of all three positions.
    EXPECT_NEAR(sp->betrag.brutto, 128.28 + 43.63 + 23.8, 1e-9);
    EXPECT_TRUE(f.oleListbox->CellText(0, veauftrechue::SDispNr).isEmpty());
    EXPECT_NEAR(f.summen.brutto, brutto, 1e-9) << "the same sums";
    // filtered to one order, the summed row still sums the whole invoice
    f.getOrgForm->setWahl(u"Auftrags Nr."_s);
    // The search field belongs to the choice made just before, so it is fetched only after
    // setWahl().
    auto *feld = qobject_cast<vz::kl::suchenfeld *>(f.getOrgForm->vonFeld());
    ASSERT_NE(feld, nullptr);
    feld->setSchluessel(u"A5"_s);
    ASSERT_TRUE(f.getOrgForm->cursorfuellen());
    ASSERT_EQ(f.oleListbox->ListCount(), 1);
    // A5 alone has 43.63 gross, but the row must still give 195.71: the filter decides which
    // invoices appear, not which positions are summed.
    EXPECT_NEAR(f.zeileAn(0)->betrag.brutto, 128.28 + 43.63 + 23.8, 1e-9);
    EXPECT_TRUE(f.Verlassen());
}

// The steps build on each other in one open list: A1 is edited and then dropped, A9 is appended,
// and the split booking comes last. Moving a step changes the row counts and the call log that
// follow.
TEST_P(Veauftrechue, BearbeitenStornierenUndNeueBuchungen)
{
    veauftrechue f;
    ASSERT_TRUE(oeffnen(f));
    const int anzahl = f.oleListbox->ListCount();

    // edit: the form gets the row's key and its order and disposition; the row is read again
    antwort = [&] { env.set(u"toawkey"_s, vz::buch::dispositionsschluessel(u"A1"_s, 1)); };
    f.oleListbox->setListIndex(zeileVon(f, u"A1"_s));
    ASSERT_TRUE(f.bearbeiten());
    // The key is the order number padded to 20 characters followed by the disposition
    // right-aligned in six. The same pair also arrives as plain arguments.
    EXPECT_EQ(aufrufe.takeFirst(), u"veauftfr:B/"_s + u"A1"_s.leftJustified(20) + u"     1/A1,1"_s);
    // The list must empty toawkey once it has read the answer, since the next form opened would
    // otherwise find an old key there.
    EXPECT_EQ(env.text(u"toawkey"_s), QString());

    // cancel: "!!!DELETED!!!" drops the row and its amounts
    const double vorher = f.summen.brutto;
    antwort = [&] { env.set(u"toawkey"_s, u"!!!DELETED!!!"_s); };
    f.oleListbox->setListIndex(zeileVon(f, u"A1"_s));
    f.stornieren();
    // When cancelling, the key is empty on the way in and the position is named by the arguments
    // alone; toawkey only carries the answer back.
    EXPECT_EQ(aufrufe.takeFirst(), u"veauftfr:L//A1,1"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), anzahl - 1);
    EXPECT_EQ(zeileVon(f, u"A1"_s), -1);
    // 119 is the gross of A1, so the sum has to follow the removed row.
    EXPECT_NEAR(f.summen.brutto, vorher - 119, 1e-9);

    // the cancel checks in their order; none opens the form
    struct Fall {
        int disp;
        const char *auftrag;
        QString meldung;
    };
    const QString weiter = u"Die Rechnung wurde bereits weiterberechnet und kann nicht mehr storniert werden!"_s;
    const QString bereits = u"Diese Fremdrechnung wurde bereits storniert!"_s;
    // A2 has been invoiced onward; of A3 both the cancelled position and its copy are tried, and
    // both must be refused with the same message.
    for (const Fall &fall : {Fall{1, "A2", weiter}, Fall{1, "A3", bereits}, Fall{2, "A3", bereits}}) {
        int zeile = -1;
        // Order and disposition are compared together because zeileVon() could not tell the two A3
        // rows apart.
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.zeileAn(i)->auftNr == QLatin1String(fall.auftrag) && f.zeileAn(i)->dispNr == fall.disp)
                zeile = i;
        ASSERT_GE(zeile, 0);
        f.oleListbox->setListIndex(zeile);
        // Drops the message of the previous case, so that boxen() holds only what this call shows.
        interaction().clear();
        f.stornieren();
        EXPECT_EQ(boxen(), QStringList{fall.meldung}) << fall.auftrag << fall.disp;
    }
    EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(u" | "_s).toStdString();

    // a new single booking is appended; a multiple booking hands back nothing
    antwort = [&] {
        // the booking form stores its position, as a save would
        vz::db::Session &s = session();
        auto c = s.use(u"auftrech"_s, u"neu"_s);
        // A failed ASSERT here leaves only the lambda, not the test; the checks after neu() would
        // then report the missing row too.
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE((*c)->append(position("A9", 4, 10, 11.9)).ok());
        s.close(u"neu"_s);
        // The key is handed back only after the row is stored, because the list reads the new
        // position by it.
        env.set(u"toawkey"_s, vz::buch::dispositionsschluessel(u"A9"_s, 4));
    };
    // The menu choice is prepared beforehand, since neu() opens the menu and does not return until
    // the choice has been dealt with.
    imKurzmenue(Qt::Key_E);
    f.neu();
    EXPECT_EQ(aufrufe.takeFirst(), u"veauftfr:N//"_s);
    // A9 has the highest order number and would head a freshly sorted list; here it stands last
    // because the list is extended and not sorted again.
    EXPECT_EQ(auftraege(f).constLast(), u"A9"_s) << "appended at the end";
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    // The previous answer would store A9 a second time and hand back its key.
    antwort = {};
    const int jetzt = f.oleListbox->ListCount();
    imKurzmenue(Qt::Key_M);
    f.neu();
    EXPECT_EQ(aufrufe.takeFirst(), u"veauftfr:N/MEHRFACH/"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), jetzt);
    // a split booking adds its positions, also while split invoices show as one row
    splitAlsEine(f, true);
    // Counted only after the box is set, since showing split invoices as one row changes the
    // number of rows.
    const int summiert = f.oleListbox->ListCount();
    antwort = [&] {
        // the split form itself, in the list's tables: a second invoice of the supplier on three orders
        veauftrechsp sp;
        // The real form runs here inside the list's call to neu(), on the same tables, so it hands
        // its result back to the waiting list by itself.
        ASSERT_TRUE(oeffnen(sp));
        sp.getLief->setSchluessel(u"L2"_s);
        // Setting the key in code does not stand for the user's choice, so the selection step is
        // called explicitly.
        sp.lieferantGewaehlt();
        sp.getRgNr->setWert(u"SP-2"_s);
        sp.getRgDatum->getDatum->setDatum(QDate(2026, 4, 2));
        sp.getFaelligDatum->getDatum->setDatum(QDate(2026, 4, 30));
        for (const char *auftrag : {"A4", "A5", "A6"}) {
            // Order, type and amount are entered again for each round, and hinzufuegen() turns
            // them into one position; three rounds give the three rows expected below. The orders
            // and the type 0200 come from the seeds.
            sp.getAuft_Nr->setSchluessel(QString::fromLatin1(auftrag).leftJustified(20));
            sp.getAart_Nr->setSchluessel(u"0200"_s);
            sp.getEBetrag->setWert(10.0);
            ASSERT_TRUE(sp.hinzufuegen()) << auftrag;
        }
        ASSERT_TRUE(sp.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_TRUE(sp.isClosed());
    };
    imKurzmenue(Qt::Key_S);
    f.neu();
    EXPECT_EQ(aufrufe.takeFirst(), u"veauftrechsp:N//"_s);
    // Three more rows, not one: new positions are added singly even while the box asks for split
    // invoices as one row.
    EXPECT_EQ(f.oleListbox->ListCount(), summiert + 3);
    // Everything from the old row count onward is new, in the order of booking and not in the
    // list's descending order.
    EXPECT_EQ(auftraege(f).mid(summiert), (QStringList{u"A4"_s, u"A5"_s, u"A6"_s}));
    // those rows carry the split mark: editing them is refused while the box is set
    f.oleListbox->setListIndex(summiert);
    interaction().clear();
    EXPECT_FALSE(f.bearbeiten());
    EXPECT_EQ(boxen(), QStringList{u"Sie können keine Splittbuchung als Summe bearbeiten"_s});
    // a dismissed menu opens nothing
    imKurzmenue(Qt::Key(0));
    f.neu();
    EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(u" | "_s).toStdString();
    EXPECT_TRUE(f.Verlassen());
}

// Two lists one after the other: the first with full rights for the context menu and the import,
// the second opened with read-only rights.
TEST_P(Veauftrechue, KurzmenueBrauchtEineZeileUndDerImportFuelltNeu)
{
    veauftrechue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_FALSE(f.butImport->isEnabled()) << "no import definitions";
    QStringList balken;
    // Chooses the import and also collects the menu's entries in balken; the empty string among
    // them is the separator.
    kurzmenueBedienen(Qt::Key_I, &balken);
    f.aktion();
    EXPECT_EQ(balken, (QStringList{u"&Neue Buchung"_s, u"Buchung &bearbeiten"_s, u"Buchung &stornieren"_s, QString(),
                                   u"&Import Rechnungen"_s}));
    EXPECT_EQ(aufrufe, QStringList{u"veimporech://"_s}) << "the menu still opens the import";
    aufrufe.clear();
    f.oleListbox->ClearList(); // no row to choose
    interaction().clear();
    // Even the entry for a new booking, which works on no existing row, must end in the message
    // when the list is empty.
    imKurzmenue(Qt::Key_N);
    f.aktion();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Rechnung ausgewählt!"_s});
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(f.Verlassen());

    // read-only rights: no new booking and no cancel; edit still opens the booking form
    env.set(u"rechteprog"_s, QString(254, u'1'));
    // A second list is needed because the changed rights are taken up when a form opens; the
    // setting above has to come before that.
    veauftrechue lesen;
    ASSERT_TRUE(oeffnen(lesen));
    EXPECT_EQ(lesen.nStatus, 1);
    EXPECT_FALSE(lesen.butNeu->isEnabled());
    EXPECT_FALSE(lesen.butStornieren->isEnabled());
    // Called directly, past the disabled button, to show that the method itself refuses as well.
    // The same goes for stornieren() below.
    lesen.neu();
    lesen.oleListbox->setListIndex(zeileVon(lesen, u"A1"_s));
    lesen.stornieren();
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(lesen.bearbeiten());
    EXPECT_EQ(aufrufe.size(), 1);
    EXPECT_TRUE(lesen.Verlassen());
}

// Writes the list to a spreadsheet, unpacks the file and looks for the values in its XML, then
// repeats the call with a dismissed file dialog.
TEST_P(Veauftrechue, DieTabelleTraegtDieWerteDerZeilen)
{
    // Records the addresses to be opened, so the finished file is not handed to a real program
    // during the test.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    TempDir arbeit;
    env.set(u"tkdatpfad"_s, arbeit.path() + u'/');
    const QString datei = arbeit.file(u"rechnungen.xls"_s);
    // Stands in for the save dialog and captures a local by reference, so it is taken out again
    // right after use.
    glSetSpeicherDateiwahl([&](QWidget *, const QString &, const QString &, const QString &) { return datei; });
    veauftrechue f;
    ASSERT_TRUE(oeffnen(f));
    splitAlsEine(f, true);
    EXPECT_TRUE(f.uebersichtdrucken(u"EXCEL"_s));
    glSetSpeicherDateiwahl({});
    ASSERT_TRUE(QFileInfo(datei).isFile());
    const QString inhalt = arbeit.file(u"inhalt"_s);
    // Despite its .xls name the file is a ZIP package of XML parts, which is why it can be
    // unpacked here.
    ASSERT_TRUE(vz::office::ZipArchive(datei).extract(inhalt, {}).ok());
    QString texte;
    // A text may be stored in the shared strings or in the sheet itself, so both parts are
    // searched as one. A part that cannot be opened adds nothing, and the search below then fails.
    for (const QString &teil : {u"/xl/sharedStrings.xml"_s, u"/xl/worksheets/sheet1.xml"_s}) {
        QFile d(inhalt + teil);
        if (d.open(QIODevice::ReadOnly))
            texte += QString::fromUtf8(d.readAll());
    }
    for (const QString &s : {u"regr_nr"_s, u"rg_netto"_s, u"Baustoffe Krämer"_s, u"Kies geliefert"_s, u"SP-1"_s})
        EXPECT_TRUE(texte.contains(s)) << s.toStdString();
    // The finished file is opened exactly once.
    EXPECT_EQ(desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(datei)});
    // the cancelled dialog writes nothing
    const QString zweite = arbeit.file(u"nichts.xls"_s);
    // An empty name is what the dialog returns when it is dismissed.
    glSetSpeicherDateiwahl([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    EXPECT_FALSE(f.uebersichtdrucken(u"EXCEL"_s));
    glSetSpeicherDateiwahl({});
    EXPECT_FALSE(QFileInfo::exists(zweite));
    EXPECT_TRUE(f.Verlassen());
}

// Follows a print from the list through the report catalogue to the real report form, which gets
// at the list's rows through the session number in toawkey.
TEST_P(Veauftrechue, DerDruckGehtUeberDenKatalogAnDieListeDesAufrufers)
{
    // Hides the fixture's member of the same name; here the calls of the catalogue are logged, not
    // those of the booking forms.
    QStringList aufrufe;
    QString druckErgebnis;
    awauftrechAnmelden();
    env.set(u"vr_report"_s, u"0"_s); // the catalogue in this program
    QStringList gedruckt;
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    // Catches each document in place of the preview window and keeps its text, so one entry in
    // gedruckt is one printed report.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { gedruckt.append(pdfText(d)); });
    // the catalogue opens the entry's report form, as the launcher does
    glSetReportKatalog([&] {
        // The keys are noted before the report form opens, while they are still as the list passed
        // them.
        aufrufe.append(env.text(u"torepokey"_s) + u'|' + env.text(u"toawkey"_s));
        oreport eintrag;
        eintrag.report = u"std_auftrechue"_s;
        glBerichtsformOeffnen(u"awauftrech"_s, Berichtsformaufruf{eintrag, {}, {}});
    });
    veauftrechue f;
    ASSERT_TRUE(oeffnen(f));
    env.set(u"DruckAuftRechUe"_s, u"ARECH     110"_s);
    splitAlsEine(f, true);
    EXPECT_TRUE(f.drucken());
    ASSERT_EQ(aufrufe.size(), 1);
    // The setting reaches the catalogue unchanged as the report key, and toawkey carries the id of
    // the list's data session.
    EXPECT_EQ(aufrufe[0], u"ARECH     110|"_s + QString::number(f.datensitzung()->id()));
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    ASSERT_EQ(gedruckt.size(), 1);
    // With split invoices as one row, five rows count as five invoices: SP-1, both A3 rows, A2 and
    // A1. 195,71 is the sum 128.28 + 43.63 + 23.80 of SP-1.
    for (const QString &s : {u"Fremdrechnungen Übersicht"_s, u"R-A1"_s, u"Baustoffe Krämer"_s, u"SP-1 (S)"_s,
                             u"5 Rechnungen"_s, u"195,71"_s})
        EXPECT_TRUE(gedruckt[0].contains(s)) << s.toStdString() << "\n" << gedruckt[0].toStdString();
    // without the setting nothing prints
    env.set(u"DruckAuftRechUe"_s, QString());
    EXPECT_FALSE(f.drucken());
    // Still the one call from before, so the catalogue was not even opened.
    EXPECT_EQ(aufrufe.size(), 1);
    EXPECT_TRUE(f.Verlassen());
    // the report form opened elsewhere prints nothing
    interaction().clear();
    // A key that no list has set: the form must answer with the message and not look for rows
    // under it.
    env.set(u"toawkey"_s, u"12345"_s);
    oreport eintrag;
    glBerichtsformOeffnen(u"awauftrech"_s, Berichtsformaufruf{eintrag, {}, {}});
    EXPECT_EQ(gedruckt.size(), 1);
    EXPECT_EQ(boxen(), QStringList{u"Die Fremdrechnungen Übersicht wird aus dem Rechnungseingang gedruckt!"_s});
    env.set(u"toawkey"_s, QString());
    // The catalogue and preview functions are global and refer to locals of this test, so they
    // must be removed before it ends, or the next report opened would use dead variables.
    glSetReportKatalog({});
    frmbasisform::setBerichtsvorschau({});
    glBerichtsformRegistrieren(u"awauftrech"_s, {});
}

// Every test above runs once on SQLite and once on PostgreSQL, with engineName supplying the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftrechue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
