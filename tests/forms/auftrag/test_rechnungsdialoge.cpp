// The invoice-run dialogs over a host invoice-run form on both engines: the
// proposal's rows, ticks and sum, "Weiter" marking the run's lines, removing
// the orders left out and setting the base of every invoice and VAT code by
// the kind and getcboRgnrPro; the number range; the menu syreru.

#include "forms/auftrag/rechnungsdialoge.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/rechnungslauf.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/auftragutil/rechnungsvorschlag.h"
#include "tests/support/formdatentest.h"

#include <QLineEdit>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// An invoice-run form as the dialogs see it: its three working cursors in
// the program's session.
class Rechnungslauf : public QObject, public vz::kl::Rechnungslaufform {
public:
    // Null until laufAnlegen() hands over the fixture's session, so a dialog may be opened on this
    // form only after that call.
    std::shared_ptr<vz::db::Session> sitzung;
    // The choice decides which lines share an invoice; for kind "I" the value "3" means one
    // invoice per order. Tests change it between two dialogs.
    QString rgnrPro = u"3"_s;
    // Start values for the number range dialog, which shows the 5 with leading zeros.
    qint64 von = 5, bis = 9;
    std::shared_ptr<vz::db::Session> rechnungslaufSitzung() const override { return sitzung; }
    QString getcboRgnrPro() const override { return rgnrPro; }
    qint64 nVonrgnr() const override { return von; }
    qint64 nBisrgnr() const override { return bis; }
    // Takes the pair as it comes, without ordering it, so the test sees exactly what the dialog
    // handed over.
    void setRgnrBereich(qint64 v, qint64 b) override
    {
        von = v;
        bis = b;
    }
    QString ersterAlias() const override { return u"curDrucken"_s; }
};

// One line of the run. An order with several VAT codes has several lines with the same auft, and
// the proposal folds them into one row.
struct Linie {
    const char *auft;
    bool ok;
    // The two amounts differ on purpose: betrag goes into the proposal's rows and sum, ebetrag
    // into the VAT bases, so a mix-up of the two shows in the expected numbers.
    double betrag, ebetrag;
    const char *abam, *kund, *uhst, *ehst, *ustc;
};

class Rechnungsdialoge : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, since the returned pointer has to stay valid after the call.
        static const QByteArray text = dictionaryTables({"glprog"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"RECHNUNGSV"_s}, {u"byte"_s, 7}}}}};
    }
    // Builds the run afresh, with one row per line in the first two cursors and one row per key in
    // curMwst. It can be called several times in a test; lauf.rgnrPro is not reset and keeps its
    // last value.
    void laufAnlegen(const QList<Linie> &linien, const QStringList &mwstSchluessel)
    {
        lauf.sitzung = programm;
        // The aliases may still be in use from an earlier call in the same test, so they are
        // closed before they are created again.
        for (const char *c : {"curDrucken", "curAktualisieren", "curMwst"})
            programm->close(QString::fromLatin1(c));
        auto d = programm->createCursor(u"curDrucken"_s,
                                        u"lOk L,Auft_Nr C (20),Auft_Text M,Name C (50),abam_bez C (50),Betrag N (12,2),"
                                        u"ebetrag N (12,2),abam_nr C (10),kund_nr C (10),uhst_nr C (20),ehst_nr C (20),"
                                        u"ustc_nr C (10)"_s);
        ASSERT_TRUE(d.ok());
        // The text holds a line break, which the proposal has to show as a blank: "Text\r\nA1"
        // becomes "Text A1".
        for (const Linie &l : linien)
            VZ_ASSERT_OK((*d)->append({{u"lOk"_s, l.ok},
                                       {u"Auft_Nr"_s, QString::fromLatin1(l.auft)},
                                       {u"Auft_Text"_s, u"Text\r\n"_s + QString::fromLatin1(l.auft)},
                                       {u"Name"_s, u"Kunde "_s + QString::fromLatin1(l.auft)},
                                       {u"abam_bez"_s, u"Amt "_s + QString::fromLatin1(l.abam)},
                                       {u"Betrag"_s, l.betrag},
                                       {u"ebetrag"_s, l.ebetrag},
                                       {u"abam_nr"_s, QString::fromLatin1(l.abam)},
                                       {u"kund_nr"_s, QString::fromLatin1(l.kund)},
                                       {u"uhst_nr"_s, QString::fromLatin1(l.uhst)},
                                       {u"ehst_nr"_s, QString::fromLatin1(l.ehst)},
                                       {u"ustc_nr"_s, QString::fromLatin1(l.ustc)}}));
        // One row per line, not per order: A1 with two lines stands here twice, and both rows have
        // to stay or go together.
        auto a = programm->createCursor(u"curAktualisieren"_s, u"auft_nr C (20)"_s);
        ASSERT_TRUE(a.ok());
        for (const Linie &l : linien)
            VZ_ASSERT_OK((*a)->append({{u"auft_nr"_s, QString::fromLatin1(l.auft)}}));
        // The index runs over both fields joined, so gruppe has to fill its 60 characters for the
        // VAT code to begin at position 61.
        auto m = programm->createCursor(u"curMwst"_s, u"gruppe C (60),ustc_nr C (10),ustbasisbg N (12,2)"_s,
                                        {{u"curMWSt_1"_s, u"gruppe+ustc_nr"_s}});
        ASSERT_TRUE(m.ok());
        // Each key comes from schluessel() and is cut at the same 60 characters. The base starts
        // at 999, a sum no case yields, so an untouched row can be told from one that was set.
        for (const QString &k : mwstSchluessel)
            VZ_ASSERT_OK((*m)->append({{u"gruppe"_s, k.left(60)}, {u"ustc_nr"_s, k.mid(60)}, {u"ustbasisbg"_s, 999}}));
        (void)programm->select(u"curMwst"_s);
    }
    // Returns each row as "field=field", trimmed because character fields come back padded to
    // their width. It moves the cursor's record pointer to the end.
    QStringList werte(const char *cursor, const char *feld1, const char *feld2)
    {
        QStringList out;
        vz::db::Cursor *c = programm->cursor(QString::fromLatin1(cursor));
        for ((void)c->first(); !c->eof(); (void)c->skip())
            out << c->value(QString::fromLatin1(feld1)).toString().trimmed() + u'=' +
                       c->value(QString::fromLatin1(feld2)).toString().trimmed();
        return out;
    }
    // The dialogs keep only a pointer to it; as a member it outlives them and carries the number
    // range from one block of a test to the next.
    Rechnungslauf lauf;
};

// The part in front is padded to the full width of gruppe, so "A1" with code "1" becomes A1, 58
// blanks and the 1.
QString schluessel(const QString &teile, const char *ustc)
{
    return teile.leftJustified(60) + QString::fromLatin1(ustc);
}

// Plain functions without a database, so this runs once and not per engine. A choice without a
// grouping of its own falls back to the order, as "9" does for kind "I" and "1" for kind "X".
TEST(Rechnungsvorschlag, WhatOneInvoiceCoversByKindAndChoice)
{
    const struct {
        const char *art, *pro, *felder;
    } faelle[] = {{"I", "1", "abam_nr"},          {"I", "2", "abam_nr,uhst_nr"}, {"I", "3", "auft_nr"},
                  {"E", "4", "abam_nr,ehst_nr"},  {"I", "9", "auft_nr"},         {"X", "1", "auft_nr"},
                  {"X", "2", "kund_nr"},          {"X", "3", "kund_nr,uhst_nr"}, {"X", "4", "auft_nr"}};
    for (const auto &f : faelle)
        EXPECT_EQ(vz::auftrag::rechnungGruppenfelder(QString::fromLatin1(f.art), QString::fromLatin1(f.pro)).join(u','),
                  QString::fromLatin1(f.felder))
            << f.art << f.pro;
    vz::auftrag::Rechnungslinie l{u"A1"_s, u"AM1"_s, u"K1"_s, u"U1"_s, u"E1"_s, u"1"_s, 10, true};
    // Each part is padded to its own width before the next follows, here AM1 to 10 characters.
    // Otherwise different pairs such as AM1 with U1 and AM with 1U1 would give the same key.
    EXPECT_EQ(vz::auftrag::rechnungSchluessel(u"I"_s, u"2"_s, l), (u"AM1"_s.leftJustified(10) + u"U1"_s).leftJustified(60));
    EXPECT_EQ(vz::auftrag::rechnungSchluessel(u"X"_s, u"2"_s, l).trimmed(), u"K1"_s);
}

TEST_P(Rechnungsdialoge, TheProposalMarksTheLinesAndSetsTheBasesPerInvoiceAndVatCode)
{
    // A1 has two lines with different VAT codes and opposite ticks, A2 has no amount, and A3
    // shares office and expense post with A1, so it falls into the same invoice once the choice
    // groups by these.
    const QList<Linie> linien{{"A1", false, 100, 84, "AM1", "", "U1", "E1", "1"},
                              {"A1", true, 50, 42, "AM1", "", "U1", "E1", "2"},
                              {"A2", false, 0, 0, "AM2", "", "U2", "E1", "1"},
                              {"A3", true, 20, 17, "AM1", "", "U1", "E1", "1"}};
    laufAnlegen(linien, {schluessel(u"A1"_s, "1"), schluessel(u"A1"_s, "2"), schluessel(u"A3"_s, "1")});
    {
        toawrevo f(&lauf, u"I"_s);
        ASSERT_TRUE(oeffnen(f));
        // Four lines, but three orders. The amount of the first row is the sum of both lines of
        // A1, 100 + 50.
        ASSERT_EQ(f.oleListbox->ListCount(), 3);
        EXPECT_EQ(f.oleListbox->CellText(0, 2), u" A1"_s);
        EXPECT_EQ(f.oleListbox->CellText(0, 3), u"Text A1"_s);
        EXPECT_EQ(f.oleListbox->CellText(0, 4), u" Amt AM1"_s) << "kind I: the office";
        EXPECT_EQ(f.oleListbox->CellText(0, 5), u"    150,00   "_s);
        EXPECT_EQ(f.oleListbox->CellText(1, 5), QString()) << "no amount";
        EXPECT_EQ(f.oleListbox->CellCheck(0, 1), 1) << "the tick of the order's last line";
        EXPECT_EQ(f.oleListbox->CellCheck(1, 1), 0);
        // 150 of A1 and 20 of A3. A1 counts in full although its first line is unticked, because
        // the tick belongs to the order and not to the line.
        EXPECT_DOUBLE_EQ(f.getSumme->wert().toDouble(), 170);
        // Row 2 is A3; without its 20 the sum falls from 170 to 150.
        emit f.oleListbox->CheckClick(2, 1, 1);
        EXPECT_DOUBLE_EQ(f.getSumme->wert().toDouble(), 150);
        klicken(f.butAlle);
        EXPECT_DOUBLE_EQ(f.getSumme->wert().toDouble(), 170);
        klicken(f.butKeine);
        EXPECT_DOUBLE_EQ(f.getSumme->wert().toDouble(), 0);
        // After "Keine" only A1 is ticked again, so A3, which the run brought in ticked, has to be
        // left out by "Weiter".
        f.oleListbox->setCellCheck(0, 1, 1);
        klicken(f.butWeiter);
    }
    // The tick of the row goes to all lines of its order: the first line of A1 turns from false to
    // true, and A3 loses its mark.
    EXPECT_EQ(werte("curDrucken", "Auft_Nr", "lOk"),
              (QStringList{u"A1=true"_s, u"A1=true"_s, u"A2=false"_s, u"A3=false"_s}));
    EXPECT_EQ(werte("curAktualisieren", "auft_nr", "auft_nr"), (QStringList{u"A1=A1"_s, u"A1=A1"_s}));
    // The bases come from ebetrag: 84 for A1 with code 1 and 42 with code 2.
    EXPECT_EQ(werte("curMwst", "ustc_nr", "ustbasisbg"), (QStringList{u"1=84"_s, u"2=42"_s, u"1=999"_s}))
        << "one base per VAT code; the order left out keeps its old base";
    // laufAnlegen() left curMwst selected, so the change to the form's first alias is the work of
    // the dialog.
    EXPECT_EQ(programm->selectedAlias(), u"curDrucken"_s);

    // per office and expense post (kind not "X", choice 2): A1 and A3 make one invoice
    laufAnlegen(linien, {schluessel(u"AM1"_s.leftJustified(10) + u"U1"_s, "1")});
    lauf.rgnrPro = u"2"_s;
    {
        toawrevo f(&lauf, u"E"_s);
        ASSERT_TRUE(oeffnen(f));
        // For kinds other than "I" this column shows the customer instead of the office.
        EXPECT_EQ(f.oleListbox->CellText(0, 4), u" Kunde A1"_s);
        klicken(f.butAlle);
        klicken(f.butWeiter);
    }
    // 84 of A1 and 17 of A3, both with code 1. The 42 of A1 has code 2, for which curMwst holds no
    // row, and none is added.
    EXPECT_EQ(werte("curMwst", "ustc_nr", "ustbasisbg"), QStringList{u"1=101"_s});
    // "X" with choice 1: per order; "Abbrechen" changes nothing
    laufAnlegen(linien, {schluessel(u"A1"_s, "1")});
    lauf.rgnrPro = u"1"_s;
    {
        toawrevo f(&lauf, u"X"_s);
        ASSERT_TRUE(oeffnen(f));
        klicken(f.butAlle);
        klicken(f.butAbbrechen);
    }
    EXPECT_EQ(werte("curMwst", "ustc_nr", "ustbasisbg"), QStringList{u"1=999"_s});
    {
        // The same run is opened again without being rebuilt, which also shows that "Abbrechen"
        // left its cursors usable. With one invoice per order the base is 84, without the 17 of
        // A3.
        toawrevo f(&lauf, u"X"_s);
        ASSERT_TRUE(oeffnen(f));
        klicken(f.butAlle);
        klicken(f.butWeiter);
    }
    EXPECT_EQ(werte("curMwst", "ustc_nr", "ustbasisbg"), QStringList{u"1=84"_s});

    // an empty run: the message and an empty proposal
    laufAnlegen({}, {schluessel(u"A1"_s, "1")});
    toawrevo f(&lauf, u"I"_s);
    ASSERT_TRUE(oeffnen(f));
    // The message comes while the form opens, yet the form stays open and "Weiter" still works,
    // without touching a base.
    EXPECT_EQ(boxen().last(), u"Für diese Selektion sind keine Datensätze vorhanden!"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    klicken(f.butWeiter);
    EXPECT_EQ(werte("curMwst", "ustc_nr", "ustbasisbg"), QStringList{u"1=999"_s});
}

// The blocks build on each other through lauf: the second expects the 20 left by the first, so
// their order matters.
TEST_P(Rechnungsdialoge, TheNumberRangeAndTheInvoiceListMenu)
{
    {
        tovbrgnr f(&lauf);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Auswahl Rechnungsnummern"_s);
        // The number is filled up with zeros to 18 digits.
        EXPECT_EQ(f.getVon->text(), u"000000000000000005"_s);
        f.getVon->setText(u"20"_s);
        f.getBis->setText(u"10"_s);
        klicken(f.butWeiter);
        EXPECT_EQ(std::pair(lauf.von, lauf.bis), std::pair(qint64(20), qint64(10))) << "not compared";
    }
    {
        tovbrgnr f(&lauf);
        ASSERT_TRUE(oeffnen(f));
        drueckeTaste(&f, Qt::Key_Escape);
        EXPECT_EQ(lauf.von, 20) << "Esc keeps them";
    }
    {
        tovbrgnr f(&lauf);
        ASSERT_TRUE(oeffnen(f));
        klicken(f.butAbbrechen);
        // Unlike Esc, the button clears the range: both ends become 0.
        EXPECT_EQ(std::pair(lauf.von, lauf.bis), std::pair(qint64(0), qint64(0)));
    }
    // the menu syreru: a choice sets nWas, none leaves it
    QWidget eltern;
    // A value none of the choices tried below yields, so a menu closed without a choice can be
    // seen to leave it alone.
    int nWas = 42;
    QStringList balken;
    // The key is arranged before the menu opens, because syreru() returns only after the menu is
    // closed.
    kurzmenueBedienen(Qt::Key_Escape, &balken);
    vz::kl::syreru(&eltern, nWas);
    EXPECT_EQ(nWas, 42);
    // An empty entry stands for a separator, hence the double bars. The letter behind each
    // ampersand is the key that picks the entry.
    EXPECT_EQ(balken.join(u'|'), u"Rechnungs&details|Druck&wiederholung|PDF &Ausgabe||&Gutschrift erstellen||&Formular "
                                 u"ändern||Als &bezahlt markieren|Als &unbezahlt markieren||Übersicht &drucken"_s);
    // The results are codes and not positions: "PDF Ausgabe" is the third entry and gives 7,
    // "Gutschrift erstellen" the fourth and gives 3.
    for (const auto &[taste, wert] : {std::pair{Qt::Key_A, 7}, std::pair{Qt::Key_U, 6}, std::pair{Qt::Key_G, 3}}) {
        kurzmenueBedienen(taste);
        vz::kl::syreru(&eltern, nWas);
        EXPECT_EQ(nWas, wert);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Rechnungsdialoge, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
