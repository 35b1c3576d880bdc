// The service catalogue stkarbue and its detail stkarbuebe on both engines:
// the kinds with their captions, columns and layouts, new, edit and delete
// through the detail, the proposal and a taken number, the print to PDF
// (checked as text) and the spreadsheet file with whole 20-character order
// numbers, the read-only and report-program states, the shortcut menu and
// its Escape, and picking.

#include "forms/stamm/stammformen.h"
#include "forms/stamm/stkarbue.h"
#include "forms/stamm/stkarbuebe.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/office/zip.h"
#include "platform/report/paint.h"
#include "platform/ui/desktop.h"
#include "tests/forms/katalogtest.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"

#include <QProcess>

using namespace vz::test;
using namespace vz::test::katalog;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// The fixture for every test here. The derived fixtures add seed rows or a web table and keep
// these helpers, so a change here reaches all of them.
class Katalog : public KatalogTest {
protected:
    // The catalogue as the start mask opens it: the kind in ToAwKey.
    void oeffnenMitArt(stkarbue &k, const QString &art)
    {
        // The kind has to be in toawkey before the form opens, because the form reads it while
        // opening and clears it. A later set would leave the form on the kind it has already read.
        env.set(u"toawkey"_s, art);
        ASSERT_TRUE(oeffnen(k));
    }
    static QStringList zeile(const stkarbue &k, int z)
    {
        // Column 0 is left out, so entry n of the result is column n + 1: zeile(f, 2)[1] is column
        // 2, the description. Texts come as the cell holds them, with their padding.
        QStringList out;
        for (int s = 1; s <= stkarbue::SpAuftrag; ++s)
            out << k.oleListbox->CellText(z, s);
        return out;
    }
    // The text of the last preview as pdftotext reads it.
    QString vorschauText()
    {
        // Without a preview there is no last element to print. The empty text then makes the
        // contains checks of the caller fail instead of reading past an empty list.
        if (vorschau.isEmpty())
            return {};
        // The same file name is used on each call, so a second call in a test replaces the first
        // PDF. The text is read before that happens.
        const QString pdf = arbeit.file(u"vorschau.pdf"_s);
        EXPECT_TRUE(vz::report::writePdf(vorschau.back(), pdf).ok());
        QProcess p;
        // The "-" as output name sends the text to standard output, and -layout keeps the columns
        // side by side. The tool has to be installed: if it cannot start, waitForFinished returns
        // false and the expectation fails.
        p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The texts of the bars of the next shortcut menu; it is closed with Escape.
    static void kurzmenueLesen(QStringList *balken) { kurzmenueBedienen(Qt::Key_Escape, balken); }

    // Takes the PDF and the spreadsheet files, and also serves as a lists folder that holds no
    // layout.
    TempDir arbeit;
};

TEST_P(Katalog, EachKindListsItsEntriesWithItsCaptionColumnsAndLayout)
{
    struct Fall {
        const char *art;
        const char *titel;
        QStringList nummern;
        const char *layout;
    };
    // An empty kind behaves like F. L has no entries, which covers the empty list: edit and print
    // are off. Numbers sort as text, so "10" stands before "2" and both before "K7".
    const Fall faelle[] = {
        {"", "Festpreise / LV", {u"10"_s, u"2"_s, u"K7"_s}, "std_uekarb"},
        {"F", "Festpreise / LV", {u"10"_s, u"2"_s, u"K7"_s}, "std_uekarb"},
        {"V", "Auftrag /Objekt - LV", {u"20"_s}, "std_uekarb_lv"},
        {"A", "Auftrag /Objekt - LV", {u"21"_s}, "std_uekarb_lv"},
        {"L", "Festpreise / LV", {}, "std_uekarb"},
    };
    for (const Fall &f : faelle) {
        // Names the kind in a failure message, since all rounds share the same lines.
        SCOPED_TRACE(f.art);
        stkarbue k;
        oeffnenMitArt(k, QString::fromLatin1(f.art));
        EXPECT_EQ(k.windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(env.text(u"toawkey"_s), u""_s) << "the kind is taken and cleared";
        EXPECT_EQ(spalte(k.oleListbox, 1), f.nummern);
        EXPECT_EQ(k.layoutName(), QString::fromLatin1(f.layout));
        EXPECT_EQ(k.butBearbeiten->isEnabled(), !f.nummern.isEmpty());
        EXPECT_EQ(k.butDrucken->isEnabled(), !f.nummern.isEmpty());
        EXPECT_TRUE(k.Verlassen());
    }

    stkarbue f;
    oeffnenMitArt(f, u"F"_s);
    // The cell holds the number padded to ten characters, while spalte above compares it without
    // padding. A price is shown with a dot for thousands, a comma and four decimals, so 1234.5
    // reads 1.234,5000.
    EXPECT_EQ(zeile(f, 0), (QStringList{u"10        "_s, u"Streugut liefern"_s, u"Stück"_s, u"1.234,5000"_s,
                                        u"Winterdienst"_s, u""_s, u""_s}));
    EXPECT_EQ(zeile(f, 1), (QStringList{u"2         "_s, u"RASENMÄHEN großflächig"_s, u"Quadratmeter"_s, u""_s, u""_s,
                                        u""_s, u""_s}))
        << "price 0 and no group: empty cells";
    EXPECT_EQ(zeile(f, 2)[1], u"Hecke schneiden mit Abfuhr"_s) << "the description on one line";
    EXPECT_EQ(f.oleListbox->TipsText(0), u"10 Streugut liefern"_s);
    // Nothing was clicked yet, so this shows that opening makes the first row current and puts its
    // number into Key.
    EXPECT_EQ(f.Key.toString().trimmed(), u"10"_s);
    EXPECT_TRUE(f.Verlassen());

    stkarbue v;
    oeffnenMitArt(v, u"V"_s);
    EXPECT_EQ(zeile(v, 0), (QStringList{u"20        "_s, u"Kanal spülen"_s, u""_s, u"99,0000"_s, u""_s,
                                        u"0000012/000003"_s, kAuftrag}));
    EXPECT_TRUE(v.Verlassen());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Katalog, TheDescriptionFilterFindsLowerCaseTextAnywhereInTheKind)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    // "rasen" has to find RASENMÄHEN, so case does not count. "n" occurs in all three
    // descriptions. "kanal" matches only entry 20, which is of kind V, so an empty result proves
    // that the filter does not leave the kind.
    for (const auto &[text, nummern] : {std::pair{u"rasen"_s, QStringList{u"2"_s}},
                                        std::pair{u"liefern"_s, QStringList{u"10"_s}},
                                        std::pair{u"n"_s, QStringList{u"10"_s, u"2"_s, u"K7"_s}},
                                        std::pair{u"kanal"_s, QStringList{}},
                                        // quotes and wildcards are text like any other
                                        std::pair{u"'"_s, QStringList{}}, std::pair{u"%"_s, QStringList{}},
                                        std::pair{u"_"_s, QStringList{}}}) {
        SCOPED_TRACE(text.toStdString());
        k.Suchenkarbue1->setWahl(u"Bezeichnung"_s);
        // Fetched again after each setWahl, so no pointer to the value field is held across a
        // change of the choice. The cast also proves that the description is filtered through a
        // text field.
        auto *feld = qobject_cast<geteingabefeld *>(k.Suchenkarbue1->getVonWasDenn.data());
        ASSERT_NE(feld, nullptr);
        feld->setWert(text);
        // Runs the query again with the value just set. The list is compared only after this call.
        k.Suchenkarbue1->cursorfuellen();
        EXPECT_EQ(spalte(k.oleListbox, 1), nummern);
    }
    // the free-text search narrows the filter's result; emptied, it shows it again
    k.Suchenkarbue1->setWahl(u"Alle"_s);
    // The last, empty text has to bring back all three rows, which shows that a search does not
    // lose the rows it hid.
    for (const auto &[text, nummern] : {std::pair{u"abfuhr"_s, QStringList{u"K7"_s}},
                                        std::pair{u"streugut"_s, QStringList{u"10"_s}},
                                        std::pair{u""_s, QStringList{u"10"_s, u"2"_s, u"K7"_s}}}) {
        SCOPED_TRACE(text.toStdString());
        k.Gettxtrecherche1->getRecherche->setWert(text);
        k.Gettxtrecherche1->returncursor();
        EXPECT_EQ(spalte(k.oleListbox, 1), nummern);
    }
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Katalog, ANewEntryGetsTheProposalOverTheWholeCatalogueAndIsAppended)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    QString vorschlag;
    // The handler has to be set up before the click on butNeu: the dialog runs inside that click,
    // which returns only when the dialog is closed. This is why vorschlag can be read right after
    // it.
    beimDialog<stkarbuebe>([&](stkarbuebe &d) {
        vorschlag = d.getNr->text();
        EXPECT_TRUE(d.getNr->isEnabled());
        EXPECT_FALSE(d.getAuft_Nr->isVisible()) << "fixed prices have no order";
        // Typed in lower case on purpose: the list and the table have to hold K30.
        eintippen(d.getNr, u"k30"_s);
        eintippen(d.getBez, u"Laub kehren"_s);
        d.getcboEinheit->setWert(5);
        eintippen(d.getEpreis, u"12,5"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(k.butNeu);
    // The catalogue holds 10, 2, K7, 20 and 21. K7 has no leading digits and does not count, so
    // the highest is 21, an entry of kind A although F is open, and 21 + 1 gives 22.
    EXPECT_EQ(vorschlag, u"22"_s) << "the highest leading digits of every kind plus 1";
    EXPECT_EQ(spalte(k.oleListbox, 1), (QStringList{u"10"_s, u"2"_s, u"K7"_s, u"K30"_s}));
    EXPECT_EQ(k.oleListbox->ListIndex(), 3) << "the new entry is current";
    EXPECT_EQ(zeile(k, 3), (QStringList{u"K30       "_s, u"Laub kehren"_s, u"Quadratmeter"_s, u"12,5000"_s, u""_s, u""_s,
                                        u""_s}));
    // The kind is not entered in the dialog. It has to come from the list that opened it,
    // otherwise the entry would be missing from the list after the next refill.
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, u"K30"_s, u"lv"_s).toString(), u"F"_s);
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, u"K30"_s, u"epreis"_s).toDouble(), 12.5);

    // left without saving: nothing handed back, the list unchanged
    beimDialog<stkarbuebe>([&](stkarbuebe &d) { klicken(d.butSpeichernAbbrechen->Command2); });
    klicken(k.butNeu);
    EXPECT_EQ(k.oleListbox->ListCount(), 4);
    EXPECT_EQ(env.text(u"toawkey"_s), u""_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Katalog, BadInputIsRefusedAndTheMaskKept)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    QStringList gesehen;
    beimDialog<stkarbuebe>([&](stkarbuebe &d) {
        // Each case fails exactly one check: no number, a number taken by an entry of kind V
        // although F is open, and a free number without description. The second shows that numbers
        // are unique over all kinds.
        const struct {
            const char *nummer;
            const char *bez;
        } faelle[] = {{"", "Laub kehren"}, {"20", "Laub kehren"}, {"22", ""}};
        for (const auto &f : faelle) {
            eintippen(d.getNr, QString::fromLatin1(f.nummer));
            eintippen(d.getBez, QString::fromLatin1(f.bez));
            klicken(d.butSpeichernAbbrechen->Command1);
            // Read after the refused save, so the record shows what the mask still holds and not
            // merely what was typed.
            gesehen << d.getNr->text() + u'/' + d.getBez->text();
        }
        // The answer has to be waiting before the click, because leaving with changed fields asks
        // at once. No discards them and lets the dialog close, which ends the click on butNeu.
        interaction().answer(Answer::No);
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    klicken(k.butNeu);
    EXPECT_EQ(gesehen, (QStringList{u"/Laub kehren"_s, u"20/Laub kehren"_s, u"22/"_s})) << "the mask is kept";
    // One message for each refused save in the order of the cases, then the question on leaving. A
    // case that ran into a second check would add a box and fail here.
    EXPECT_EQ(boxen(), (QStringList{u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s,
                                    u"Diese Nummer ist bereits vergeben an:\rKanal spülen"_s,
                                    u"Bitte Füllen Sie das Feld Bezeichnung aus!"_s,
                                    u"Wollen Sie die geänderten Daten speichern ?"_s}));
    EXPECT_EQ(storedCount(u"karb"_s), 5) << "nothing stored";
    EXPECT_EQ(k.oleListbox->ListCount(), 3);
    EXPECT_TRUE(k.Verlassen());
}

// The detail whose check before the save is followed by another
// workstation's store of the same number.
class DetailDazwischen : public stkarbuebe {
public:
    // The foreign store runs only after the base check has passed. So that check still finds the
    // number free, and only the save itself can notice that it is taken.
    bool testen() override
    {
        const bool ok = stkarbuebe::testen();
        // std::exchange empties the hook before calling it, so it runs once for each detail. The
        // second save of the same mask then passes without another insert.
        if (ok && dazwischen)
            std::exchange(dazwischen, {})();
        return ok;
    }
    // Called once, between a passed check and the save. Empty means that the detail behaves like
    // its base class.
    std::function<void()> dazwischen;
};

// The catalogue that opens the detail with the hook instead of the normal one. Set dazwischen
// before the detail is opened, since it is copied when the detail is created.
class KatalogDazwischen : public stkarbue {
public:
    std::function<void()> dazwischen;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &) override
    {
        auto d = std::make_unique<DetailDazwischen>();
        // This override does not call the base version, so the kind has to be handed over here.
        // Without it the detail would not know which kind it belongs to.
        d->lvArt = lvArt;
        d->dazwischen = dazwischen;
        return d;
    }
};

TEST_P(Katalog, ANumberStoredMeanwhileIsRefusedInsideTheSaveAndTheMaskKept)
{
    KatalogDazwischen k;
    // 22 is the number the detail will propose. The insert uses kind V, so the conflict comes from
    // an entry that the open list of kind F would not show.
    k.dazwischen = [this] {
        andererArbeitsplatz(u"INSERT INTO karb (karb_nr, lv, bez) VALUES ('22', 'V', 'Schacht reinigen')"_s);
    };
    oeffnenMitArt(k, u"F"_s);
    QString nachAblehnung;
    bool offen = false;
    beimDialog<DetailDazwischen>([&](DetailDazwischen &d) {
        // Only the description is typed. The number stays the proposed 22, the one the hook takes.
        eintippen(d.getBez, u"Laub kehren"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
        offen = !d.isClosed();
        nachAblehnung = d.getNr->text() + u'/' + d.getBez->text();
        eintippen(d.getNr, u"23"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(k.butNeu);
    EXPECT_TRUE(offen);
    EXPECT_EQ(nachAblehnung, u"22/Laub kehren"_s);
    // The box names the description of the other entry, so it was looked up after the failed save.
    // The check before it could not have known that text.
    EXPECT_EQ(boxen(), QStringList{u"Diese Nummer ist bereits vergeben an:\rSchacht reinigen"_s});
    EXPECT_EQ(storedCount(u"karb"_s, u"karb_nr = '22'"_s), 1) << "only the other workstation's";
    // Called without a fourth argument, gespeichert returns the description.
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, u"23"_s).toString(), u"Laub kehren"_s);
    EXPECT_EQ(spalte(k.oleListbox, 1), (QStringList{u"10"_s, u"2"_s, u"K7"_s, u"23"_s}));
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Katalog, AnEditedEntryKeepsItsPlaceAndShowsItsNewValues)
{
    stkarbue k;
    oeffnenMitArt(k, u"V"_s);
    QString modus;
    bool verzeichnis = false;
    beimDialog<stkarbuebe>([&](stkarbuebe &d) {
        modus = d.StammdatenModus;
        // For this kind the order and the offer are shown, but the offer cannot be changed. The
        // values are collected inside the handler because the dialog is gone after the double
        // click.
        verzeichnis = d.getAuft_Nr->isVisible() && d.getAngebot->isVisible() && !d.getAngebot->isEnabled();
        EXPECT_EQ(d.getAngebot->text(), u"0000012/000003"_s);
        EXPECT_EQ(d.getAuft_Nr->text(), kAuftrag);
        EXPECT_EQ(d.getAart->schluesselText().trimmed(), u"SP"_s) << "the activity of the entry";
        // The number identifies the entry, so it is fixed while editing, unlike in the dialog for
        // a new entry.
        EXPECT_FALSE(d.getNr->isEnabled());
        eintippen(d.getBez, u"Kanal spülen und prüfen"_s);
        d.getcboGruppe->setWert(u"G1"_s);
        eintippen(d.getEpreis, u"1000"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    zeileDoppelklicken(k.oleListbox, 0);
    EXPECT_EQ(modus, u"B"_s);
    EXPECT_TRUE(verzeichnis);
    EXPECT_EQ(zeile(k, 0), (QStringList{u"20        "_s, u"Kanal spülen und prüfen"_s, u""_s, u"1.000,0000"_s,
                                        u"Winterdienst"_s, u"0000012/000003"_s, kAuftrag}));
    // The object and the activity were not touched in the mask. They are checked because a save
    // that wrote only the visible or changed fields as a whole new row would lose them.
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, u"20"_s, u"obje_nr"_s).toString(), kObjekt);
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, u"20"_s, u"aart_nr"_s).toString(), u"SP"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Katalog, DeletingAsksAndTheRowBeforeBecomesCurrentTheLastLeavesAnEmptyList)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    // The rows are 10, 2 and K7, so this picks the last one. After its deletion index 1, entry 2,
    // has to be current.
    zeileKlicken(k.oleListbox, 2);
    interaction().answer(Answer::No);
    klicken(k.butLoeschen);
    EXPECT_TRUE(gespeichert(u"karb"_s, u"karb_nr"_s, u"K7"_s).isValid());
    interaction().answer(Answer::Yes);
    klicken(k.butLoeschen);
    EXPECT_FALSE(gespeichert(u"karb"_s, u"karb_nr"_s, u"K7"_s).isValid());
    EXPECT_EQ(k.oleListbox->ListIndex(), 1) << "the row before the deleted one";
    EXPECT_EQ(k.Key.toString().trimmed(), u"2"_s);
    // Deletes 2 and then 10 without clicking a row in between, so each round relies on the row
    // that the last deletion made current.
    for (int i = 0; i < 2; ++i) {
        interaction().answer(Answer::Yes);
        klicken(k.butLoeschen);
    }
    EXPECT_EQ(k.oleListbox->ListCount(), 0);
    EXPECT_FALSE(k.butBearbeiten->isEnabled());
    EXPECT_FALSE(k.butLoeschen->isEnabled());
    EXPECT_FALSE(k.butDrucken->isEnabled());
    // Drops the recorded delete questions, so that the next check sees only the message of the
    // print.
    interaction().clear();
    // butDrucken is off by now, but the print can still be started with this button. It has to
    // answer with a message and no preview.
    klicken(k.cmdDrucken);
    EXPECT_EQ(boxen(), QStringList{u"Es wurden keine entsprechenden Datensätze gefunden !"_s});
    EXPECT_TRUE(vorschau.isEmpty());
    EXPECT_EQ(storedCount(u"karb"_s), 2) << "only the other kinds are left";
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Katalog, ThePrintShowsTheLayoutOfTheKindWithWholeOrderAndObjectNumbers)
{
    stkarbue v;
    oeffnenMitArt(v, u"V"_s);
    // This kind is printed with butDrucken and the next one with cmdDrucken, so both ways to the
    // print are covered.
    klicken(v.butDrucken);
    // Has to be an ASSERT: the checks below read the last preview. The previews add up over both
    // forms, which is why the next print expects two.
    ASSERT_EQ(vorschau.size(), 1);
    const QString text = vorschauText();
    for (const QString &s : {u"Auftrag / Objekt - Leistungsverzeichnis"_s, u"Kanal spülen"_s, u"99,0000"_s,
                             u"0000012/000003"_s, kAuftrag, kObjekt})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(v.Verlassen());

    stkarbue f;
    oeffnenMitArt(f, u"F"_s);
    klicken(f.cmdDrucken);
    ASSERT_EQ(vorschau.size(), 2);
    const QString fest = vorschauText();
    for (const QString &s : {u"Festpreise / Leistungsverzeichnis"_s, u"Streugut liefern"_s, u"1.234,5000"_s,
                             u"RASENMÄHEN großflächig"_s, u"Quadratmeter"_s, u"3 Einträge"_s})
        EXPECT_TRUE(fest.contains(s)) << s.toStdString() << "\n" << fest.toStdString();

    // without the layout in the lists folder: its message, nothing shown
    env.set(u"listenpfad"_s, arbeit.path() + u'/');
    klicken(f.cmdDrucken);
    EXPECT_EQ(vorschau.size(), 2);
    EXPECT_EQ(boxen(), QStringList{u"Die Liste '"_s + arbeit.path() + u"/std_uekarb.frx' ist nicht vorhanden!"_s});
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Katalog, TheSpreadsheetFileHoldsTheListWithWholeOrderNumbers)
{
    // Records the addresses the program wants to open instead of opening them, so no spreadsheet
    // program starts. It has to be installed before the export.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    env.set(u"tkdatpfad"_s, arbeit.path() + u'/');
    env.set(u"tkendung"_s, u"xls"_s);
    env.set(u"tkname"_s, u"EXCEL97"_s);
    const QString datei = arbeit.file(u"katalog.xls"_s);
    QString ordner;
    // Stands in for the save dialog: it keeps the proposed name and returns the path to write. It
    // refers to local variables, so it is taken out again right after the export.
    glSetSpeicherDateiwahl([&](QWidget *, const QString &vorschlag, const QString &, const QString &) {
        ordner = vorschlag;
        return datei;
    });
    stkarbue v;
    oeffnenMitArt(v, u"V"_s);
    klicken(v.cmdExcel);
    glSetSpeicherDateiwahl({});
    EXPECT_TRUE(ordner.startsWith(arbeit.path())) << ordner.toStdString();
    ASSERT_TRUE(QFileInfo(datei).isFile());
    const QString inhalt = arbeit.file(u"inhalt"_s);
    // The file is a ZIP package with XML parts in spite of its xls ending, so its texts can be
    // read by unpacking it.
    ASSERT_TRUE(vz::office::ZipArchive(datei).extract(inhalt, {}).ok());
    QString texte;
    // Cell texts may stand in the shared strings or directly in the sheet. Both parts are joined,
    // and one that does not exist is skipped.
    for (const QString &teil : {u"/xl/sharedStrings.xml"_s, u"/xl/worksheets/sheet1.xml"_s}) {
        QFile f(inhalt + teil);
        if (f.open(QIODevice::ReadOnly))
            texte += QString::fromUtf8(f.readAll());
    }
    // The first two are field names, which head the columns of the file. The rest are the values
    // of entry 20, with the order and object numbers uncut.
    for (const QString &s : {u"karb_nr"_s, u"angedisp"_s, u"Kanal spülen"_s, u"0000012/000003"_s, kAuftrag, kObjekt})
        EXPECT_TRUE(texte.contains(s)) << s.toStdString() << "\n" << texte.toStdString();
    EXPECT_EQ(desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(datei)});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(v.Verlassen());
}

TEST_P(Katalog, TheShortcutMenuActsOnTheRowClickedAndEscapeDoesNothing)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    QStringList balken;
    // Prepared before the right click, because the menu runs inside that click. The list is filled
    // only then, so it has to live until the click returns.
    kurzmenueLesen(&balken);
    zeileKlicken(k.oleListbox, 1, Qt::RightButton);
    EXPECT_EQ(balken, (QStringList{u"&Neu"_s, u"B&earbeiten"_s, u"&Löschen"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << "Escape: nothing happens";

    QString nummer;
    beimDialog<stkarbuebe>([&](stkarbuebe &d) {
        nummer = d.getNr->text();
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    // E is the underlined letter of B&earbeiten. Row 1 was clicked last, so getting K7 from row 2
    // proves that the right click moves to its row before the choice acts.
    imKurzmenue(Qt::Key_E);
    zeileKlicken(k.oleListbox, 2, Qt::RightButton);
    EXPECT_EQ(nummer, u"K7"_s);

    // With No the entry stays, so the list still has three rows at the end. The recorded box is
    // enough to prove that the choice reached the deletion.
    interaction().answer(Answer::No);
    imKurzmenue(Qt::Key_L);
    zeileKlicken(k.oleListbox, 0, Qt::RightButton);
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen?"_s});

    // the English variant: the same choices
    env.set(u"sprache"_s, u"E"_s);
    balken.clear();
    kurzmenueLesen(&balken);
    zeileKlicken(k.oleListbox, 0, Qt::RightButton);
    EXPECT_EQ(balken, (QStringList{u"&New"_s, u"&Edit"_s, u"&Delete"_s}));
    env.set(u"sprache"_s, QString());
    EXPECT_EQ(k.oleListbox->ListCount(), 3);
    EXPECT_TRUE(k.Verlassen());
}

TEST_P(Katalog, AsAPickerTheSelectedNumbersComeBackAtFullWidth)
{
    stkarbue k;
    // Has to come before opening, so that the form already knows it is a picker when it sets up
    // its buttons.
    k.setParameter(true, 2, u"egal"_s);
    oeffnenMitArt(k, u"F"_s);
    EXPECT_EQ(k.SuchenModus, 2);
    EXPECT_TRUE(k.butAuswaehlen->isVisible());
    EXPECT_FALSE(k.butDrucken->isVisible());
    EXPECT_EQ(k.oleListbox->ListCount(), 3) << "mode and text change nothing of what is listed";
    k.oleListbox->setListSelect(0, true);
    k.oleListbox->setListSelect(2, true);
    klicken(k.butAuswaehlen);
    // The numbers follow each other without a separator, each ten characters wide: 2 + 8 blanks,
    // twice, makes 20. The reader can only split them by width, so trimming would merge them. The
    // unselected 2 is missing.
    EXPECT_EQ(env.text(u"toawkey"_s), u"10        K7        "_s);
    // Picking closes the form itself, so Verlassen is not called here as in the other tests.
    EXPECT_TRUE(k.isClosed());
}

TEST_P(Katalog, TheStartMaskEntryOpensTheCatalogueByName)
{
    stammformenAnmelden();
    QString titel;
    // Escape has to close the form from inside the handler, since oeffneForm returns only after
    // that. Caption and row count are taken first, while the form still exists.
    beimDialog<stkarbue>([&](stkarbue &k) {
        titel = k.windowTitle() + u':' + QString::number(k.oleListbox->ListCount());
        drueckeTaste(&k, Qt::Key_Escape);
    });
    env.set(u"toawkey"_s, u"V"_s);
    EXPECT_TRUE(vz::kl::oeffneForm(u"stkarbue"_s));
    EXPECT_EQ(titel, u"Auftrag /Objekt - LV:1"_s);
    // Puts empty registrations in place of those made above, because they are kept by name outside
    // the form and would otherwise outlast this test.
    vz::kl::formAnmelden(u"stkarbue"_s, {});
    vz::kl::formAnmelden(u"ststat"_s, {});
}

// ---- a number that older data hold twice

class DoppelterKatalog : public Katalog {
protected:
    // Adds a second K7 of the same kind to the rows of the base fixture. The two differ only in
    // what they describe, so the list shows the number twice.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Katalog::seeds();
        out.append({u"karb"_s, {werte({{"karb_nr", u"K7"_s}, {"lv", u"F"_s}, {"bez", u"Hecke, zweiter Eintrag"_s}})}});
        return out;
    }
};

TEST_P(DoppelterKatalog, DeletingANumberDeletesEveryEntryOfItAndAFailedStoreTakesAllBack)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    ASSERT_EQ(spalte(k.oleListbox, 1), (QStringList{u"10"_s, u"2"_s, u"K7"_s, u"K7"_s}));
    // Shortens the wait for a lock to 300 milliseconds, so the deletion that gesperrt blocks fails
    // soon instead of holding up the test.
    k.datensitzung()->settings().lockWaitMs = 300;
    zeileKlicken(k.oleListbox, 3);
    gesperrt(u"K7"_s, [&] {
        interaction().answer(Answer::Yes);
        klicken(k.butLoeschen);
    });
    EXPECT_EQ(spalte(k.oleListbox, 1), (QStringList{u"10"_s, u"2"_s, u"K7"_s, u"K7"_s})) << "the rows stay";
    // the next save of the table writes no deletion left behind
    beimDialog<stkarbuebe>([&](stkarbuebe &d) {
        eintippen(d.getBez, u"Streugut liefern und streuen"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    zeileDoppelklicken(k.oleListbox, 0);
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, u"10"_s).toString(), u"Streugut liefern und streuen"_s);
    // Both entries must still be stored after an unrelated save. A count of 1 would mean that half
    // of the failed deletion was written.
    EXPECT_EQ(storedCount(u"karb"_s, u"karb_nr = 'K7'"_s), 2);

    zeileKlicken(k.oleListbox, 3);
    interaction().answer(Answer::Yes);
    klicken(k.butLoeschen);
    EXPECT_EQ(storedCount(u"karb"_s, u"karb_nr = 'K7'"_s), 0) << "every entry of the number";
    EXPECT_EQ(spalte(k.oleListbox, 1), (QStringList{u"10"_s, u"2"_s}));
    // Rows 2 and 3 are both gone, so the current row is the one before the first of them, not
    // before the row clicked.
    EXPECT_EQ(k.oleListbox->ListIndex(), 1);
    EXPECT_TRUE(k.Verlassen());
}

// ---- the web mirror

class KatalogWeb : public Katalog {
protected:
    void SetUp() override
    {
        Katalog::SetUp();
        // A skip or a fatal failure in the base SetUp only ends that function. Without this check
        // the code below would go on without a prepared fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_MARIADB();
        // The mirror is switched on and pointed to the web database here, before a test opens the
        // form.
        env.set(u"webauftrag"_s, u"1"_s);
        env.set(u"odbcweb"_s, mariaDbServer()->dsn);
        // The web rows carry the description "web", which no local entry has, so a row that was
        // copied over could be told from one that was there before.
        const ToolRun r = mariaDbSql(u"CREATE TABLE karb (karb_nr varchar(10), bez varchar(100)) ENGINE=InnoDB; "
                                     "INSERT INTO karb (karb_nr, bez) VALUES ('10', 'web'), ('K7', 'web');"_s);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }
    static QStringList web() { return mariaDbColumn(u"SELECT CONCAT(karb_nr, '=', bez) FROM karb ORDER BY 1"_s); }
};

TEST_P(KatalogWeb, ADeletionReachesTheWebTableOnlyAfterItWasStoredAndNewEntriesStayLocal)
{
    stkarbue k;
    oeffnenMitArt(k, u"F"_s);
    k.datensitzung()->settings().lockWaitMs = 300;

    // a new entry is not mirrored
    beimDialog<stkarbuebe>([&](stkarbuebe &d) {
        eintippen(d.getBez, u"Laub kehren"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    klicken(k.butNeu);
    ASSERT_TRUE(gespeichert(u"karb"_s, u"karb_nr"_s, u"22"_s).isValid());
    EXPECT_EQ(web(), (QStringList{u"10=web"_s, u"K7=web"_s}));

    // another workstation holds the catalogue: the deletion fails and nothing is sent
    zeileKlicken(k.oleListbox, 2); // K7
    gesperrt(u"K7"_s, [&] {
        interaction().answer(Answer::Yes);
        klicken(k.butLoeschen);
    });
    EXPECT_EQ(web(), (QStringList{u"10=web"_s, u"K7=web"_s})) << "nothing sent for a deletion that failed";
    EXPECT_EQ(spalte(k.oleListbox, 1), (QStringList{u"10"_s, u"2"_s, u"K7"_s, u"22"_s})) << "the row stays";
    EXPECT_TRUE(gespeichert(u"karb"_s, u"karb_nr"_s, u"K7"_s).isValid());

    // The same deletion as before, now without the lock. Only K7 may leave the web table; 10 has
    // to stay.
    zeileKlicken(k.oleListbox, 2);
    interaction().answer(Answer::Yes);
    klicken(k.butLoeschen);
    EXPECT_FALSE(gespeichert(u"karb"_s, u"karb_nr"_s, u"K7"_s).isValid());
    EXPECT_EQ(web(), QStringList{u"10=web"_s});
    EXPECT_FALSE(QFile::exists(folder().folder() + u"/LOGBUCH.BIN"_s)) << "no refused statement";
    EXPECT_TRUE(k.Verlassen());
}

// ---- rights and the report program

class LesenderKatalog : public Katalog {
protected:
    // Ties the program name STKARBUE to byte 40 of the rights, the place the test below writes its
    // digit to.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Katalog::seeds();
        out.append({u"glprog"_s, {werte({{"typ", u"PROG"_s}, {"name", u"STKARBUE"_s}, {"byte", 40}})}});
        return out;
    }
};

TEST_P(LesenderKatalog, ReadOnlyAndInsideTheReportProgramTheChangingButtonsStayOffAfterEveryRefill)
{
    struct Fall {
        const char *rechtsziffer;
        const char *exe;
        bool drucken;
    };
    // The first case takes the right away outside the report program. The second gives the digit 2
    // but runs inside it, so there the program alone keeps the buttons off, and printing too.
    for (const Fall &f : {Fall{"1", "", true}, Fall{"2", "VR_REPORT", false}}) {
        SCOPED_TRACE(f.exe);
        QString rechte(254, u'2');
        // Byte 40 counts from 1, so it is index 39 of the string. All other places stay at 2, so
        // only this digit can make a difference.
        rechte[39] = QLatin1Char(f.rechtsziffer[0]);
        env.set(u"rechteprog"_s, rechte);
        cExeReport = QString::fromLatin1(f.exe);
        stkarbue k;
        oeffnenMitArt(k, u"F"_s);
        // Two rounds, because a refill sets the buttons again: the first checks the state after
        // opening, the second the state after setWahl.
        for (int fuellung = 0; fuellung < 2; ++fuellung) {
            for (cmdbutton *b : {static_cast<cmdbutton *>(k.butNeu), static_cast<cmdbutton *>(k.butBearbeiten),
                                 static_cast<cmdbutton *>(k.butLoeschen)})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(k.butDrucken->isEnabled(), f.drucken);
            k.Suchenkarbue1->setWahl(u"Alle"_s); // a refill
        }
        if (!cExeReport.isEmpty()) {
            // no shortcut menu inside the report program
            zeileKlicken(k.oleListbox, 0, Qt::RightButton);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        EXPECT_TRUE(k.Verlassen());
    }
}

// Tests belong to the fixture they are written for, so a derived fixture does not run those of
// Katalog again. Each fixture therefore needs its own line here, or its tests would not run on
// either engine.
INSTANTIATE_TEST_SUITE_P(Engines, Katalog, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, DoppelterKatalog,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, KatalogWeb, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LesenderKatalog, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
