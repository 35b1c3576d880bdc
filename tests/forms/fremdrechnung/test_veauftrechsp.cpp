// The split invoice form veauftrechsp on both engines, in the open tables of
// the incoming-invoice list that hosts it: the head with the supplier's
// discount and VAT code, positions added from the mask (the order's values
// taken, the activity's vehicle rule), changed by double click and in place,
// the totals, the save writing one disposition per position with
// consecutive numbers per order, the orders raised and the request told once;
// the refusals that write nothing and keep every staged row; the leaving
// question; read-only rights; the form opened from the list.

#include "forms/fremdrechnung/veauftrechsp.h"
#include "forms/fremdrechnung/veauftrechue.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/fremdrechnung.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"

#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// An invoice number longer than the split key's 20 characters, with a quote and an umlaut.
const QString kRgNr = u"RG-2026-0004711-LÄNGER-'X'"_s;

class Veauftrechsp : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "imex", "info", "auftrech", "lief", "auftdisp", "ustc", "auftkopf", "hhst",
             "aart", "fuma", "kost", "obje", "ortsteil", "strasse", "fumakost", "pers", "sako", "auft", "auftpers",
             "auftfuma", "auftarti", "auftplan", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod",
             "zmodtage", "rtag", "zpla", "zeitwert", "zeitperi", "zeit", "zeitstem", "zkar", "purl", "arti",
             "artibest", "karb"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTRECH"_s}, {u"byte"_s, 23}}}});
        out.append({u"ustc"_s, {{{u"ustc_nr"_s, u"0"_s}, {u"bez"_s, u"ohne"_s}, {u"prozent"_s, 0}},
                                {{u"ustc_nr"_s, u"1"_s}, {u"bez"_s, u"voll"_s}, {u"prozent"_s, 19}},
                                {{u"ustc_nr"_s, u"2"_s}, {u"bez"_s, u"ermäßigt"_s}, {u"prozent"_s, 7}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"skonto"_s, 2},
                                 {u"ustc_nr"_s, u"1"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}, {u"skonto"_s, 3}}}});
        out.append({u"auftkopf"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 1}, {u"anfrage_nr"_s, 77}, {u"user_nr"_s, u"U1"_s},
                      {u"text"_s, u"Kanal"_s}, {u"auft_text"_s, u"Kanal Hauptstraße"_s}, {u"uhst_nr"_s, u"U1"_s},
                      {u"kost_nr"_s, u"KO1"_s}, {u"aart_nr"_s, u"0200"_s}, {u"firm_nr"_s, u"W1"_s}},
                     {{u"auft_nr"_s, u"A2"_s}, {u"status"_s, 2}, {u"text"_s, u"Schule"_s}, {u"uhst_nr"_s, u"U2"_s}},
                     {{u"auft_nr"_s, u"A3"_s}, {u"status"_s, 3}, {u"text"_s, u"Erledigt"_s}},
                     {{u"auft_nr"_s, u"A4"_s}, {u"status"_s, 4}, {u"text"_s, u"Laufend"_s}}}});
        out.append({u"auft"_s, {{{u"anfrage_nr"_s, 77}, {u"status"_s, 5}}}});
        // A2 has two dispositions already
        out.append({u"auftdisp"_s, {{{u"auft_nr"_s, u"A2"_s}, {u"disp_nr"_s, 1}, {u"auftstatus"_s, 5}},
                                    {{u"auft_nr"_s, u"A2"_s}, {u"disp_nr"_s, 2}, {u"auftstatus"_s, 5}}}});
        out.append({u"aart"_s, {{{u"aart_nr"_s, u"0100"_s}, {u"bez"_s, u"Fahrzeug"_s}, {u"fumabuch"_s, u"F"_s}},
                                {{u"aart_nr"_s, u"0200"_s}, {u"bez"_s, u"Material"_s}},
                                {{u"aart_nr"_s, u"0300"_s}, {u"bez"_s, u"Personal"_s}, {u"fumabuch"_s, u"P"_s}}}});
        out.append({u"hhst"_s, {{{u"hhst_nr"_s, u"U1"_s}, {u"bez"_s, u"Kanäle"_s}, {u"typ"_s, u"U"_s}},
                                {{u"hhst_nr"_s, u"U2"_s}, {u"bez"_s, u"Schulen"_s}, {u"typ"_s, u"U"_s}}}});
        out.append({u"kost"_s, {{{u"kost_nr"_s, u"KO1"_s}, {u"bez"_s, u"Tiefbau"_s}}}});
        out.append({u"fuma"_s, {{{u"fuma_nr"_s, u"LKW1"_s}, {u"satzart"_s, u"F"_s}, {u"bez1"_s, u"Kipper"_s}},
                                {{u"fuma_nr"_s, u"LKW9"_s}, {u"satzart"_s, u"F"_s}, {u"bez1"_s, u"Alt"_s},
                                 {u"vkdat"_s, QDate(2020, 1, 1)}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        liste = std::make_unique<veauftrechue>();
        ASSERT_TRUE(oeffnen(*liste));
        heute = vz::Clock::today();
        // the business year around today
        env.set(u"vorjahr"_s, QDate(heute.year() - 1, 12, 31).toString(u"dd.MM.yyyy"_s));
        env.set(u"aktujahr"_s, QDate(heute.year(), 12, 31).toString(u"dd.MM.yyyy"_s));
    }
    void TearDown() override
    {
        if (liste)
            liste->Verlassen();
        liste.reset();
        FormDatenTest::TearDown();
    }

    // The form as the list opens it.
    std::unique_ptr<veauftrechsp> form()
    {
        env.set(u"stammdatenmodus"_s, u"N"_s);
        auto f = std::make_unique<veauftrechsp>();
        EXPECT_TRUE(oeffnen(*f));
        return f;
    }
    static void waehlen(vz::kl::suchenfeld *feld, const QString &text) { eintippen(feld->textfeld(), text); }
    // The head of an invoice of supplier `lief`.
    void kopfEintragen(veauftrechsp &f, const QString &lief = u"L1"_s)
    {
        if (!lief.isEmpty())
            waehlen(f.getLief, lief);
        eintippen(f.getRgNr, kRgNr);
        f.getRgDatum->getDatum->setDatum(heute.addDays(-2));
        f.getFaelligDatum->getDatum->setDatum(heute.addDays(12));
    }
    // One position typed into the mask and added.
    bool position(veauftrechsp &f, const QString &auftrag, const QString &aart, double netto, bool skonto = true,
                  const QString &fuma = {})
    {
        waehlen(f.getAuft_Nr, auftrag);
        if (!aart.isEmpty())
            waehlen(f.getAart_Nr, aart);
        if (!fuma.isEmpty())
            waehlen(f.getFuma, fuma);
        f.getEBetrag->setWert(netto);
        f.getctrlSkontoAbzug->setWert(skonto);
        return f.hinzufuegen();
    }
    // The rows of a statement, each as its values joined by "|" (texts trimmed).
    QStringList zeilen(const char *sql)
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(QString::fromUtf8(sql)));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                for (const QVariant &v : z)
                    teile.append(v.toString().trimmed());
                out.append(teile.join(u'|'));
            }
        return out;
    }
    // A double click on row `zeile` of the position list.
    static void doppelklicken(veauftrechsp &f, int zeile)
    {
        QTableWidget *g = f.gridSplitt;
        g->scrollToItem(g->item(zeile, veauftrechsp::SPos));
        const QPoint p = g->visualItemRect(g->item(zeile, veauftrechsp::SPos)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QApplication::processEvents();
    }
    static std::string t(const QStringList &zeilen) { return zeilen.join(u'\n').toStdString(); }
    QStringList stand()
    {
        QStringList out;
        for (const char *sql : {"SELECT auft_nr, disp_nr, efrekostbg FROM {auftdisp} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, splittkey FROM {auftrech} ORDER BY 1, 2",
                                "SELECT auft_nr, disp_nr, ebrutto FROM {fumakost} ORDER BY 1, 2",
                                "SELECT auft_nr, status FROM {auftkopf} ORDER BY 1", "SELECT status FROM {auft}"})
            out += zeilen(sql);
        return out;
    }
    static QStringList gridSpalte(const veauftrechsp &f, int spalte)
    {
        QStringList out;
        for (int i = 0; i < f.gridSplitt->rowCount(); ++i)
            out << f.gridSplitt->item(i, spalte)->text();
        return out;
    }

    std::unique_ptr<veauftrechue> liste;
    QDate heute;
};

TEST_P(Veauftrechsp, PositionenErfassenAendernUndAlsEineRechnungSpeichern)
{
    auto f = form();
    EXPECT_EQ(f->windowTitle(), u"Fremdrechnungen splitten"_s);
    EXPECT_EQ(f->getDispDat->getDatum->datum(), heute);
    EXPECT_FALSE(f->lDruckenButton) << "a split invoice has no print";
    EXPECT_FALSE(f->getPers_Nr->isVisibleTo(f.get()));
    EXPECT_FALSE(f->getsSako_Nr->isEnabled());
    EXPECT_FALSE(f->butHinzufuegenLoeschen->Command2->isEnabled()) << "a staged position cannot be removed";
    // help without the document in the docs folder says so
    interaction().clear();
    klicken(f->Cmdhelp1);
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen().front().startsWith(u"Das Dokument '03_LE_Fremdrechnung"_s)) << boxen().front().toStdString();
    EXPECT_TRUE(boxen().front().endsWith(u"' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s));

    // the supplier brings its discount and its VAT code with the code's rate
    kopfEintragen(*f);
    EXPECT_EQ(f->getSkontoProz->wert().toDouble(), 2);
    EXPECT_EQ(f->getcboUstc_nr->wert().toString().trimmed(), u"1"_s);
    EXPECT_EQ(f->UstProz, 19);
    f->getAufProz->setWert(10);

    // the order brings budget post, text, cost centre and activity; its activity leaves the vehicle field off
    waehlen(f->getAuft_Nr, u"A1"_s);
    EXPECT_EQ(f->getUhhst->schluesselText().trimmed(), u"U1"_s);
    EXPECT_EQ(f->getDisp_Text->wert().toString(), u"Kanal Hauptstraße"_s);
    EXPECT_EQ(f->getObje->eingebettet(u"getKost"_s)->schluesselText().trimmed(), u"KO1"_s);
    EXPECT_EQ(f->getAart_Nr->schluesselText().trimmed(), u"0200"_s);
    EXPECT_FALSE(f->getFuma->isEnabled());
    // an activity picked with a vehicle rule opens the vehicle field for that kind
    waehlen(f->getAart_Nr, u"0100"_s);
    EXPECT_TRUE(f->getFuma->isEnabled());
    EXPECT_EQ(f->getFuma->eigenschaftText(u"satzart"_s), u"F"_s);
    // a vehicle sold before the booking date is refused and emptied
    interaction().clear();
    waehlen(f->getFuma, u"LKW9"_s);
    EXPECT_EQ(boxen(), QStringList{u"Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) "
                                   u"gebucht werden!"_s});
    EXPECT_TRUE(f->getFuma->schluesselText().trimmed().isEmpty());
    waehlen(f->getFuma, u"LKW1"_s);
    f->getEBetrag->setWert(100.0);
    ASSERT_TRUE(f->hinzufuegen());
    // the mask is cleared for the next position, the focus on the order
    EXPECT_TRUE(f->getAuft_Nr->schluesselText().trimmed().isEmpty());
    EXPECT_TRUE(f->getctrlSkontoAbzug->wert().toBool());
    EXPECT_FALSE(f->getFuma->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->getAuft_Nr->textfeld());
    // an activity of persons shows the person field instead
    waehlen(f->getAart_Nr, u"0300"_s);
    EXPECT_TRUE(f->getPers_Nr->isVisibleTo(f.get()));
    EXPECT_FALSE(f->getFuma->isVisibleTo(f.get()));
    EXPECT_EQ(f->labFuma->caption(), u"Person"_s);
    ASSERT_TRUE(position(*f, u"A1"_s, u"0200"_s, 33.3333, false));

    // the head's totals: each net rounded, VAT on the sum, the discount only over the flagged positions
    EXPECT_EQ(f->getGesamtPos->wert().toDouble(), 133.33);
    EXPECT_EQ(f->getGesamtBg->wert().toDouble(), 158.66);
    EXPECT_EQ(f->getMwstBg->wert().toDouble(), 25.33);
    EXPECT_EQ(f->getSkontoBg->wert().toDouble(), 2.38);
    EXPECT_EQ(f->sayAufschlagBG->wert().toDouble(), 15.63);
    EXPECT_EQ(f->getTotalBg->wert().toDouble(), 171.91);

    ASSERT_TRUE(position(*f, u"A2"_s, u"0200"_s, 40));
    ASSERT_TRUE(position(*f, u"A4"_s, u"0200"_s, 10));
    EXPECT_EQ(gridSpalte(*f, veauftrechsp::SPos), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(gridSpalte(*f, veauftrechsp::SAuftrag), (QStringList{u"A1"_s, u"A1"_s, u"A2"_s, u"A4"_s}));
    EXPECT_EQ(gridSpalte(*f, veauftrechsp::SBetrag).at(1), u"33,3333"_s);

    // a double click opens a row for change; "Ändern" writes into the list's current row
    doppelklicken(*f, 2);
    EXPECT_TRUE(f->imAendern());
    EXPECT_EQ(f->butHinzufuegenLoeschen->Command1->Caption(), u"\\<Ändern"_s);
    EXPECT_EQ(f->getAuft_Nr->schluesselText().trimmed(), u"A2"_s);
    EXPECT_EQ(f->getEBetrag->wert().toDouble(), 40);
    EXPECT_EQ(f->focusWidget(), f->getEBetrag);
    f->getEBetrag->setWert(50.0);
    ASSERT_TRUE(f->hinzufuegen());
    EXPECT_FALSE(f->imAendern());
    EXPECT_EQ(f->butHinzufuegenLoeschen->Command1->Caption(), u"\\<Hinzufügen"_s);
    EXPECT_EQ(f->positionen().size(), 4) << "changed, not appended";
    EXPECT_EQ(f->positionen().at(2).ebetrag, 50);
    EXPECT_EQ(f->positionen().at(2).posNr, 3);
    // text and amount edited in place go into the staged row
    f->gridSplitt->item(3, veauftrechsp::SText)->setText(u"Nachtrag"_s);
    f->gridSplitt->item(3, veauftrechsp::SBetrag)->setText(u"12,5"_s);
    EXPECT_EQ(f->positionen().at(3).disp_text, u"Nachtrag"_s);
    EXPECT_EQ(f->positionen().at(3).ebetrag, 12.5);
    // the position's number and order are not edited in place
    EXPECT_FALSE(f->gridSplitt->item(0, veauftrechsp::SAuftrag)->flags() & Qt::ItemIsEditable);

    interaction().clear();
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(f->isClosed());
    const QString s = vz::buch::splitschluessel(u"L1"_s, kRgNr, heute.addDays(-2));
    EXPECT_EQ(env.text(u"toawkey"_s), s) << "the split key after the commit";
    // consecutive numbers per order, a number drawn earlier in the save counting as taken
    EXPECT_EQ(t(zeilen("SELECT auft_nr, disp_nr, auftstatus, efrekostbg, text, kost_nr, uhst_nr, aart_nr, fuma_nr "
                       "FROM {auftdisp} WHERE disp_nr > 2 OR auft_nr <> 'A2' ORDER BY auft_nr, disp_nr")),
              t({u"A1|1|5|128.28|Kanal Hauptstraße|KO1|U1|0100|LKW1"_s,
                 u"A1|2|5|43.63|Kanal Hauptstraße|KO1|U1|0200|"_s, u"A2|3|5|64.14|||U2|0200|"_s,
                 u"A4|1|5|16.04|Nachtrag|||0200|"_s}));
    EXPECT_EQ(t(zeilen("SELECT auft_nr, disp_nr, lief_nr, ergbetrag, skontoproz, ebrgbetrag, splittkey FROM {auftrech} "
                       "ORDER BY splittkey")),
              t({u"A1|1|L1|100|2|128.28|"_s + s + u"001"_s, u"A1|2|L1|33.3333|0|43.63|"_s + s + u"002"_s,
                 u"A2|3|L1|50|2|64.14|"_s + s + u"003"_s, u"A4|1|L1|12.5|2|16.04|"_s + s + u"004"_s}));
    EXPECT_EQ(t(zeilen("SELECT auft_nr, disp_nr, fuma_nr, ebrutto, enetto FROM {fumakost} ORDER BY 1, 2")),
              t({u"A1|1|LKW1|119|100"_s}))
        << "a ledger row for the vehicle position only";
    EXPECT_EQ(zeilen("SELECT auft_nr, status FROM {auftkopf} ORDER BY 1"),
              (QStringList{u"A1|4"_s, u"A2|4"_s, u"A3|3"_s, u"A4|4"_s}));
    EXPECT_EQ(zeilen("SELECT status FROM {auft}"), QStringList{u"6"_s});
}

TEST_P(Veauftrechsp, AblehnungenSchreibenNichtsUndBehaltenDiePositionen)
{
    auto f = form();
    // the position's checks in their order, each with its field
    interaction().clear();
    EXPECT_FALSE(f->hinzufuegen());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen einen Auftrag erfassen"_s});
    EXPECT_EQ(f->focusWidget(), f->getAuft_Nr->textfeld());
    interaction().clear();
    waehlen(f->getAuft_Nr, u"A2"_s);
    EXPECT_FALSE(f->hinzufuegen());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen eine Tätigkeit erfassen"_s});
    EXPECT_EQ(f->focusWidget(), f->getAart_Nr->textfeld());
    // an order marked done cannot be chosen
    interaction().clear();
    waehlen(f->getAuft_Nr, u"A3"_s);
    EXPECT_EQ(boxen(), QStringList{u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s});
    EXPECT_TRUE(f->getAuft_Nr->schluesselText().trimmed().isEmpty());
    EXPECT_TRUE(f->positionen().isEmpty());

    // the save's refusals: nothing written, no key, the form open
    const QStringList vorher = stand();
    const struct {
        const char *name;
        std::function<void(veauftrechsp &)> vorher;
        const char *meldung;
        std::function<QWidget *(veauftrechsp &)> fokus;
    } faelle[] = {
        {"ohne Position", [&](veauftrechsp &g) { kopfEintragen(g); },
         "Die Splittrechnung hat keine Position: es wurde nichts gespeichert.",
         [](veauftrechsp &g) -> QWidget * { return g.getAuft_Nr->textfeld(); }},
        {"ohne Rechnungsnummer", [&](veauftrechsp &g) { eintippen(g.getRgNr, QString()); },
         "Sie müssen eine Rechnungsnummer erfassen !", [](veauftrechsp &g) -> QWidget * { return g.getRgNr; }},
        {"ohne Lieferanten",
         [&](veauftrechsp &g) {
             ASSERT_TRUE(position(g, u"A1"_s, u"0200"_s, 10));
             kopfEintragen(g, {});
             g.getLief->schluesselLeeren();
             g.getLief->setText(QString());
         },
         "Sie müssen einen Lieferanten angeben",
         [](veauftrechsp &g) -> QWidget * { return g.getLief->textfeld(); }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.vorher(*f);
        interaction().clear();
        env.set(u"toawkey"_s, QString());
        EXPECT_FALSE(f->Speichern());
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_EQ(f->focusWidget(), fall.fokus(*f));
        EXPECT_FALSE(f->isClosed());
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
        EXPECT_EQ(stand(), vorher);
    }
    EXPECT_EQ(f->positionen().size(), 1);

    // a later position's order closed meanwhile by another workstation: nothing of the invoice is written
    waehlen(f->getLief, u"L1"_s);
    ASSERT_TRUE(position(*f, u"A1"_s, u"0200"_s, 20, true));
    ASSERT_TRUE(position(*f, u"A2"_s, u"0200"_s, 30));
    otherWorkstationExec(u"UPDATE auftkopf SET status = 3 WHERE auft_nr = 'A2'"_s);
    interaction().clear();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s});
    EXPECT_FALSE(f->isClosed());
    EXPECT_EQ(f->positionen().size(), 3) << "every staged row kept";
    QStringList erwartet = vorher;
    erwartet.replace(erwartet.indexOf(u"A2|2"_s), u"A2|3"_s);
    EXPECT_EQ(stand(), erwartet) << "only the other workstation's change";
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    // reopened, the retry writes the invoice whole
    otherWorkstationExec(u"UPDATE auftkopf SET status = 2 WHERE auft_nr = 'A2'"_s);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilen("SELECT auft_nr, disp_nr, ergbetrag FROM {auftrech} ORDER BY splittkey"),
              (QStringList{u"A1|1|10"_s, u"A1|2|20"_s, u"A2|3|30"_s}));
    EXPECT_EQ(zeilen("SELECT status FROM {auft}"), QStringList{u"6"_s});
}

// The split key holds three digits: "Hinzufügen" refuses a thousandth position; changing one is still possible.
TEST_P(Veauftrechsp, EineTausendstePositionWirdAbgelehnt)
{
    auto f = form();
    waehlen(f->getAuft_Nr, u"A2"_s);
    waehlen(f->getAart_Nr, u"0200"_s);
    const vz::buch::Splitposition vorlage = f->maskenposition();
    for (int i = 1; i <= 999; ++i) {
        // the mask as typed, without a look-up each time
        f->getAuft_Nr->setSchluessel(vorlage.auft_nr.leftJustified(20, u' '));
        f->getAart_Nr->setSchluessel(vorlage.aart_nr);
        f->getEBetrag->setWert(double(i));
        ASSERT_TRUE(f->hinzufuegen()) << i;
    }
    f->getAuft_Nr->setSchluessel(vorlage.auft_nr.leftJustified(20, u' '));
    f->getAart_Nr->setSchluessel(vorlage.aart_nr);
    interaction().clear();
    EXPECT_FALSE(f->hinzufuegen());
    EXPECT_EQ(boxen(), QStringList{u"Eine Splittrechnung kann höchstens 999 Positionen haben."_s});
    EXPECT_EQ(f->positionen().size(), 999);
    EXPECT_EQ(f->positionen().constLast().posNr, 999);
    doppelklicken(*f, 998);
    ASSERT_TRUE(f->imAendern());
    f->getEBetrag->setWert(1.0);
    EXPECT_TRUE(f->hinzufuegen());
    EXPECT_EQ(f->positionen().constLast().ebetrag, 1);
    f->lGeaendert = false;
}

TEST_P(Veauftrechsp, VerlassenFragtNachDenGeaendertenDaten)
{
    // nothing staged: the form closes at once
    {
        auto f = form();
        interaction().clear();
        EXPECT_TRUE(f->Verwerfen());
        EXPECT_TRUE(f->isClosed());
        EXPECT_TRUE(boxen().isEmpty());
    }
    const QStringList vorher = stand();
    auto f = form();
    kopfEintragen(*f);
    ASSERT_TRUE(position(*f, u"A1"_s, u"0200"_s, 10));
    // "Abbrechen" stays
    interaction().clear();
    interaction().answer(Answer::Cancel);
    EXPECT_FALSE(f->Verlassen());
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    EXPECT_FALSE(f->isClosed());
    // "Ja" with a refused check keeps the form and the position
    f->getFaelligDatum->getDatum->setDatum({});
    interaction().clear();
    interaction().answer(Answer::Yes);
    EXPECT_FALSE(f->Verwerfen());
    EXPECT_EQ(boxen(), (QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s,
                                    u"Sie müssen ein Fälligkeitsdatum erfassen !"_s}));
    EXPECT_FALSE(f->isClosed());
    EXPECT_EQ(f->positionen().size(), 1);
    // "Nein" drops: nothing written, no key
    interaction().clear();
    interaction().answer(Answer::No);
    env.set(u"toawkey"_s, QString());
    EXPECT_TRUE(f->Verlassen());
    EXPECT_TRUE(f->isClosed());
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());

    // "Ja" saves and closes
    auto g = form();
    kopfEintragen(*g);
    ASSERT_TRUE(position(*g, u"A4"_s, u"0200"_s, 10));
    interaction().clear();
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(g->Verlassen());
    EXPECT_TRUE(g->isClosed());
    EXPECT_EQ(zeilen("SELECT auft_nr, disp_nr, ergbetrag FROM {auftrech}"), QStringList{u"A4|1|10"_s});
    EXPECT_FALSE(env.text(u"toawkey"_s).trimmed().isEmpty());
}

TEST_P(Veauftrechsp, KopfpruefungenUndGeschaeftsjahr)
{
    auto f = form();
    // a booking date before the open period is put on its first day; one ahead of today only noted
    env.set(u"BuchungsPeriode"_s, heute.addDays(-10).toString(u"dd.MM.yyyy"_s));
    const struct {
        const char *name;
        QDate datum;
        QStringList meldungen;
        QDate danach;
    } faelle[] = {
        {"vor der Periode", heute.addDays(-20), {u"Sie können nicht in abgeschlossene Perioden buchen !"_s},
         heute.addDays(-10)},
        {"in der Zukunft", heute.addDays(3), {u"Hinweis: Das ausgewählte Datum liegt in der Zukunft!"_s},
         heute.addDays(3)},
        {"heute", heute, {}, heute},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        interaction().clear();
        eintippen(f->getDispDat->getDatum, fall.datum.toString(u"dd.MM.yyyy"_s));
        EXPECT_EQ(boxen(), fall.meldungen);
        EXPECT_EQ(f->getDispDat->getDatum->datum(), fall.danach);
    }
    // a supplier without VAT code: the first code, rate 0; a code chosen: its rate
    waehlen(f->getLief, u"L2"_s);
    EXPECT_EQ(f->getSkontoProz->wert().toDouble(), 3);
    EXPECT_EQ(f->getcboUstc_nr->wert().toString().trimmed(), u"0"_s);
    EXPECT_EQ(f->UstProz, 0);
    kopfEintragen(*f, {});
    f->getcboUstc_nr->setWert(u"2"_s);
    f->ustcGewaehlt();
    EXPECT_EQ(f->UstProz, 7);
    // an invoice date outside the business year only warns
    env.set(u"vorjahr"_s, heute.addDays(-1).toString(u"dd.MM.yyyy"_s));
    env.set(u"aktujahr"_s, heute.addDays(300).toString(u"dd.MM.yyyy"_s));
    ASSERT_TRUE(position(*f, u"A4"_s, u"0200"_s, 100));
    EXPECT_EQ(f->getGesamtBg->wert().toDouble(), 107);
    interaction().clear();
    ASSERT_TRUE(f->Speichern());
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen().front().startsWith(u"Achtung: Das Rechnungsdatum ist außerhalb des Geschäftsjahres!"_s));
    EXPECT_EQ(zeilen("SELECT lief_nr, ustc_nr, ustproz, skontoproz, ebrgbetrag FROM {auftrech}"),
              QStringList{u"L2|2|7|3|103.79"_s});
}

TEST_P(Veauftrechsp, NurLeserechte)
{
    env.set(u"rechteprog"_s, QString(254, u'1'));
    auto f = form();
    EXPECT_FALSE(f->lSpeichernButton);
    EXPECT_FALSE(f->lVerwerfenButton);
    EXPECT_FALSE(f->lDruckenButton);
    EXPECT_FALSE(f->butHinzufuegenLoeschen->Command1->isEnabled());
    waehlen(f->getAuft_Nr, u"A1"_s);
    waehlen(f->getAart_Nr, u"0200"_s);
    EXPECT_FALSE(f->hinzufuegen());
    EXPECT_TRUE(f->positionen().isEmpty());
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(zeilen("SELECT count(*) FROM {auftrech}"), QStringList{u"0"_s});
}

// The list opens the form by name in its own open tables; the saved positions are appended to it.
TEST_P(Veauftrechsp, AusDerListeGeoeffnet)
{
    bool offen = false;
    vz::kl::formAnmelden(u"veauftrechsp"_s, [&](const QVariantList &) {
        veauftrechsp f;
        offen = oeffnen(f);
        ASSERT_TRUE(offen);
        kopfEintragen(f);
        ASSERT_TRUE(position(f, u"A2"_s, u"0200"_s, 20));
        ASSERT_TRUE(position(f, u"A1"_s, u"0200"_s, 10));
        ASSERT_TRUE(f.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_TRUE(f.isClosed());
    });
    const int vorher = liste->oleListbox->ListCount();
    imKurzmenue(Qt::Key_S);
    liste->neu();
    EXPECT_TRUE(offen);
    EXPECT_TRUE(liste->SplittBuchung);
    EXPECT_EQ(liste->oleListbox->ListCount(), vorher + 2);
    EXPECT_EQ(spalte(liste->oleListbox, veauftrechue::SAuftrag).mid(vorher), (QStringList{u"A2"_s, u"A1"_s}))
        << "the new positions appended in position order";
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty()) << "the list cleared the slot";
    vz::kl::formAnmelden(u"veauftrechsp"_s, {});
}

// The request behind an order hears state 6 once per save, after the commit, however many positions the order
// has; a refused save sends nothing.
TEST_P(Veauftrechsp, DieAnfrageHoertEinmal)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto web = mariaDbAnfragetabelle({{77, u"A1"_s, 5}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, mariaDbServer()->dsn);
    const auto webStand = [] {
        return mariaDbColumn(u"SELECT n FROM zaehler"_s).value(0) + u'|'
               + mariaDbColumn(u"SELECT status FROM auft WHERE anfrage_nr = 77"_s).value(0);
    };
    auto f = form();
    kopfEintragen(*f);
    ASSERT_TRUE(position(*f, u"A1"_s, u"0200"_s, 10));
    ASSERT_TRUE(position(*f, u"A2"_s, u"0200"_s, 20));
    ASSERT_TRUE(position(*f, u"A1"_s, u"0200"_s, 30));
    // refused at the later position: nothing sent
    otherWorkstationExec(u"UPDATE auftkopf SET status = 3 WHERE auft_nr = 'A2'"_s);
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(webStand(), u"0|5"_s);
    EXPECT_EQ(zeilen("SELECT status FROM {auft}"), QStringList{u"5"_s});
    otherWorkstationExec(u"UPDATE auftkopf SET status = 2 WHERE auft_nr = 'A2'"_s);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(webStand(), u"1|6"_s) << "two positions on the order: sent once";
    EXPECT_EQ(zeilen("SELECT status FROM {auft}"), QStringList{u"6"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftrechsp, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
