// The selection forms of work orders, opened by name through the table of
// forms, on both engines: the order list with its order kinds, invoice kinds,
// closed orders, patterns, works, groups and the not-invoiced box, its
// columns and keys; the twin pick of an order with one of its dispositions or
// planned jobs, its rows, status words, buttons and 26-character result.
#include "forms/auftrag/auftragauswahl.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getcbofirm.h"
#include "klassen/projekt/suchenfeld.h"
#include "tests/forms/auswahltest.h"

#include <QPushButton>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// Seeds eight orders that differ in one or two properties each, so that a filter shows by the
// missing numbers what it has dropped. The forms are opened by name, as the program does it.
class AuftragAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftkopf"_s, u"auftdisp"_s, u"auftplan"_s, u"ortsteil"_s, u"strasse"_s,
                u"obje"_s,   u"kost"_s,     u"firm"_s,     u"grup"_s,     u"aart"_s};
    }
    QList<SeedRows> seeds() const override
    {
        // kz standing, typ external, rgart invoice kind
        auto kopf = [](const char *nr, bool kz, bool typ, const char *rgart, const char *text, int status = 1,
                       const char *firm = "F1") {
            // Status 1 and works F1 are the defaults, because most cases need an open order of the
            // user's own works. Only W-1 belongs to F2, and only Z-9 has status 3, which means
            // closed.
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(nr)},     {u"kz"_s, kz},
                             {u"typ"_s, typ},                            {u"rgart"_s, QString::fromUtf8(rgart)},
                             {u"text"_s, QString::fromUtf8(text)},       {u"auft_text"_s, QString::fromUtf8(text)},
                             {u"status"_s, status},                      {u"firm_nr"_s, QString::fromUtf8(firm)},
                             {u"wiesatz"_s, 1},                          {u"datum"_s, QDate(2026, 1, 15)},
                             {u"uhst_nr"_s, u"U-7"_s}};
        };
        // A-10 is the order with all the names filled in. Its text contains a line break, so the
        // tests can see how the list folds it, and its place of work allows a search across both
        // fields.
        RowValues a10 = kopf("A-10", false, false, "S", "Kanal");
        a10.insert(u"auft_text"_s, u"Kanal\r\nreinigen"_s);
        a10.insert(u"einsatzort"_s, u"Halle"_s);
        a10.insert(u"stra_nr"_s, u"S1"_s);
        a10.insert(u"orts_nr"_s, 1);
        a10.insert(u"obje_nr"_s, u"O1"_s);
        a10.insert(u"kost_nr"_s, u"K1"_s);
        a10.insert(u"datum"_s, QDate(2026, 3, 2));
        // wiesatz 3 is what makes F-3 a fixed-price order for the filter F; the others have 1.
        RowValues f3 = kopf("F-3", false, false, "E", "Fest");
        f3.insert(u"wiesatz"_s, 3);
        RowValues a2 = kopf("A-2", false, true, "E", "Baumpflege");
        a2.insert(u"datum"_s, QDate(2025, 12, 1));
        auto disp = [](const char *auft, int nr, int status, QDate dat, const QVariant &rgnr = {}) {
            RowValues r{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, nr},  {u"auftstatus"_s, status},
                        {u"dispdat"_s, dat},                     {u"dispvonuhr"_s, u"07:00"_s},
                        {u"dispbisuhr"_s, u"16:30"_s},           {u"dispbisfv"_s, u"+"_s},
                        {u"aart_nr"_s, u"T1"_s},                 {u"text"_s, u"Rinne\r\nsäubern"_s},
                        {u"orts_nr"_s, 1},                       {u"stra_nr"_s, u"S1"_s},
                        {u"obje_nr"_s, u"O1"_s},                 {u"kost_nr"_s, u"K1"_s}};
            // Without an argument the column is left out of the row altogether. The seeds thus
            // hold dispositions with no invoice number, with 0 and, for A-2, with 55, which counts
            // as invoiced.
            if (rgnr.isValid())
                r.insert(u"rgnr"_s, rgnr);
            return r;
        };
        auto plan = [](const char *auft, int nr, int status) {
            // The text is 70 characters long to show that the list cuts it at 60. District, object
            // and cost centre are left out; the cost centre must then come from the order.
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"plan_nr"_s, nr},
                             {u"planstatus"_s, status},               {u"bisplandat"_s, QDate(2026, 3, 6)},
                             {u"planvonuhr"_s, u"08:00"_s},           {u"planbisuhr"_s, u"12:00"_s},
                             {u"aart_nr"_s, u"T2"_s},                 {u"text"_s, QString(70, u'x')},
                             {u"stra_nr"_s, u"S2"_s}};
        };
        auto name = [](const char *feld, const QVariant &nr, const char *bez) {
            return RowValues{{QString::fromLatin1(feld), nr}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        // The members of a group are stored as lines in one text field. G1 has blanks around F-3
        // and an empty last line, which must not disturb the match.
        auto grup = [](const char *typ, const char *nr, const char *beweg) {
            return RowValues{{u"typ"_s, QString::fromLatin1(typ)}, {u"grup_nr"_s, QString::fromLatin1(nr)},
                             {u"beweg"_s, QString::fromLatin1(beweg)}};
        };
        return {{u"auftkopf"_s,
                 {a10, a2, f3, kopf("B-1", true, false, "B", "Bauhof"), kopf("D-5", true, false, "S", "Dauer"),
                  kopf("K-7", false, false, "S", "Kehren"), kopf("W-1", false, false, "S", "Werk zwei", 1, "F2"),
                  kopf("Z-9", false, false, "S", "Zu", 3)}},
                {u"auftdisp"_s,
                 {disp("A-10", 1, 1, QDate(2026, 3, 5), 0), disp("A-10", 2, 4, QDate(2026, 3, 2)),
                  disp("A-10", 3, 2, QDate(2026, 3, 1)), disp("A-2", 1, 1, QDate(2026, 3, 1), 55),
                  disp("D-5", 1, 1, QDate(2026, 3, 1)), disp("Z-9", 1, 1, QDate(2026, 3, 1), 0)}},
                {u"auftplan"_s, {plan("A-10", 3, 7), plan("A-10", 1, 9), plan("A-10", 2, 5)}},
                // a street number held twice: the first row names it, the order is listed once
                {u"strasse"_s,
                 {name("stra_nr", u"S1"_s, "Hauptstraße"), name("stra_nr", u"S2"_s, "Ring"),
                  name("stra_nr", u"S1"_s, "Nebenstraße")}},
                {u"ortsteil"_s, {name("orts_nr", 1, "Nord")}},
                {u"obje"_s, {name("obje_nr", u"O1"_s, "Rathaus")}},
                {u"kost"_s, {name("kost_nr", u"K1"_s, "Verwaltung")}},
                {u"aart"_s, {name("aart_nr", u"T1"_s, " Pflaster "), name("aart_nr", u"T2"_s, "Mähen")}},
                {u"firm"_s, {name("firm_nr", u"F1"_s, "Bauhof"), name("firm_nr", u"F2"_s, "Gärtnerei")}},
                {u"grup"_s, {grup("A", "G1", "A-10\r\n F-3 \r\n"), grup("H", "G2", "K-7")}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Limits the user to works F1. This is why W-1 is missing from the lists until the works
        // choice or this setting is changed.
        env.set(u"user_firm_nr"_s, u"F1"_s);
        auftragAuswahlAnmelden();
    }
};

const QString kKeine = u"Es wurden keine Aufträge gefunden !"_s;

TEST_P(AuftragAuswahl, OrdersByKindInvoiceKindPatternAndMode)
{
    // A case either shows the form, and then liste holds the keys, or it does not, and then
    // ergebnis and meldungen say what came back instead.
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList liste; // shown: the keys in list order; empty: not shown
        int aktuell = 0;
        QString ergebnis{};
        QStringList meldungen{};
    };
    // The open orders of works F1 in number order: W-1 is dropped for its works and Z-9 for its
    // status.
    const QStringList offene{"A-10", "A-2", "B-1", "D-5", "F-3", "K-7"};
    // The arguments are mode, pattern, order kind, invoice kind and closed orders. A single hit is
    // returned at once without a form: "a-1" fits only A-10 and gives the number padded to 20
    // places. "genhal" spans the end of "reinigen" and the start of "Halle". Mode 4 sorts by text,
    // Bauhof before Baumpflege, which puts the passed A-2 in row 1.
    const QList<Fall> faelle{
        {"mode 1 \"*\" with closed orders: every order of the user's works", {1, u"*"_s, u""_s, u""_s, true},
         {"A-10", "A-2", "B-1", "D-5", "F-3", "K-7", "Z-9"}},
        {"only the mode: no pattern, no closed order", {1}, offene},
        {"mode 1: a prefix of the number", {1, u"a"_s, u""_s, u""_s, false}, {"A-10", "A-2"}},
        {"mode 1: one order at once", {1, u"a-1"_s, u""_s, u""_s, false}, {}, 0, breit(u"A-10"_s, 20)},
        {"mode 2: across order text and place of work", {2, u"genhal"_s, u""_s, u""_s, false}, {}, 0,
         breit(u"A-10"_s, 20)},
        {"mode 2: the cost centre's name", {2, u"waltung"_s, u""_s, u""_s, false}, {}, 0, breit(u"A-10"_s, 20)},
        {"mode 2: the street with its ß", {2, u"straße"_s, u""_s, u""_s, false}, {}, 0, breit(u"A-10"_s, 20)},
        {"D: standing, yard orders skipped", {1, u"*"_s, u"D"_s, u""_s, false}, {}, 0, breit(u"D-5"_s, 20)},
        {"DB: standing, yard orders too", {1, u"*"_s, u"DB"_s, u""_s, false}, {"B-1", "D-5"}},
        {"DE: not external", {1, u"*"_s, u"DE"_s, u""_s, false}, {"A-10", "D-5", "F-3", "K-7"}},
        {"EX: not standing", {1, u"*"_s, u"EX"_s, u""_s, false}, {"A-10", "A-2", "F-3", "K-7"}},
        {"E: neither standing nor external", {1, u"*"_s, u"E"_s, u""_s, false}, {"A-10", "F-3", "K-7"}},
        {"X: external", {1, u"*"_s, u"X"_s, u""_s, false}, {}, 0, breit(u"A-2"_s, 20)},
        {"F: fixed price", {1, u"*"_s, u"F"_s, u""_s, false}, {}, 0, breit(u"F-3"_s, 20)},
        {"S with the not-invoiced box: orders with a disposition without invoice number",
         {1, u"*"_s, u""_s, u"S"_s, false}, {"A-10", "D-5"}},
        {"B: no yard order with such a disposition", {1, u"*"_s, u""_s, u"B"_s, false}, {}, 0, {}, {kKeine}},
        {"another invoice code: no kind filter, the box still on", {1, u"*"_s, u""_s, u"Q"_s, false},
         {"A-10", "D-5"}},
        {"mode 3: by number, the passed order current", {3, u"A-2"_s, u""_s, u""_s, false}, offene, 1},
        {"mode 4: by text, the passed order current", {4, u"A-2"_s, u""_s, u""_s, false},
         {"B-1", "A-2", "D-5", "F-3", "A-10", "K-7"}, 1},
        {"mode 4: a key not listed leaves the first row", {4, u"Q-0"_s, u""_s, u""_s, false},
         {"B-1", "A-2", "D-5", "F-3", "A-10", "K-7"}, 0},
        {"mode 3: one order at once too", {3, u""_s, u"X"_s, u""_s, false}, {}, 0, breit(u"A-2"_s, 20)},
        {"no order", {1, u"Q"_s, u""_s, u""_s, false}, {}, 0, {}, {kKeine}},
        {"wildcards only", {1, u"?*?"_s, u""_s, u""_s, false}, offene},
        {"quotes and LIKE characters are text", {1, u"'%_"_s, u""_s, u""_s, false}, {}, 0, {}, {kKeine}},
        {"longer than the key", {1, QString(30, u'A'), u""_s, u""_s, false}, {}, 0, {}, {kKeine}},
    };
    for (const Fall &f : faelle) {
        bool mehrfach = false;
        const Lauf lauf = laufen(u"toauftawneu"_s, f.argumente,
                                 [&](Auswahlform &a) {
                                     // Several orders may be chosen only when no order kind is
                                     // passed. The property is read here because the form is
                                     // available inside this function.
                                     mehrfach = a.auswahlListe()->MultiSelect();
                                     a.escape();
                                 });
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldungen) << f.was;
        if (lauf.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Aufträge"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
            EXPECT_EQ(mehrfach, f.argumente.value(2).toString().isEmpty()) << f.was;
            // Escape must leave the result empty, even though a row was current.
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        }
    }
}

TEST_P(AuftragAuswahl, ColumnsAndSeveralChosenOrders)
{
    QStringList zeilen;
    vz::ui::RecordingTransientText hinweise;
    hinweise.install();
    Lauf lauf = laufen(u"toauftawneu"_s, {1, u"*"_s, u""_s, u""_s, false}, [&](Auswahlform &f) {
        zeilen = AuftragAuswahl::zeilen(f);
        olelistbox *l = f.auswahlListe();
        // Rows 0, 2 and 5 are A-10, B-1 and K-7. Their numbers come back in list order as one
        // string, each padded to 20 places, so the caller can cut it at fixed positions.
        for (int z : {0, 2, 5})
            l->setListSelect(z, true);
        f.Weiter();
    });
    ASSERT_EQ(zeilen.size(), 6);
    // The line break in the text becomes a blank and the place of work follows it. Street S1 is
    // stored twice; the first name is taken and the order still makes one row. The last column
    // repeats the date as 20260302, a form that sorts correctly as text.
    EXPECT_EQ(zeilen.at(0),
              u"A-10|Kanal reinigen Halle|F1|Hauptstraße|Nord|Rathaus|K1 Verwaltung|02.03.2026|20260302"_s);
    EXPECT_EQ(zeilen.at(1), u"A-2|Baumpflege|F1|||||01.12.2025|20251201"_s);
    EXPECT_EQ(lauf.ergebnis, breit(u"A-10"_s, 20) + breit(u"B-1"_s, 20) + breit(u"K-7"_s, 20));
    // Stops the test when nothing was recorded, because front() needs at least one entry.
    ASSERT_FALSE(hinweise.entries().isEmpty());
    EXPECT_EQ(hinweise.entries().front().text, u"Aufträge werden gesucht"_s) << "shown while the orders are read";
    // The hint must be gone again once the orders have been read.
    EXPECT_EQ(hinweise.current(), QString());

    // postal code 120: the object name second, mode 2 sorts by it
    env.set(u"plz"_s, u"120"_s);
    QStringList kopf;
    lauf = laufen(u"toauftawneu"_s, {2, u"*"_s, u""_s, u""_s, false}, [&](Auswahlform &f) {
        zeilen = AuftragAuswahl::zeilen(f);
        // Reads only the headings from column 2 on, where the object has moved in front of the
        // text.
        for (int s = 2; s <= 6; ++s)
            kopf << f.auswahlListe()->ColumnText(s);
        f.escape();
    });
    EXPECT_EQ(kopf, (QStringList{u"Objekt"_s, u"Text/Einsatzort"_s, u"Betrieb"_s, u"Strasse"_s, u"Ort"_s}));
    ASSERT_EQ(zeilen.size(), 6);
    // The orders without an object have an empty name and sort before "Rathaus".
    EXPECT_EQ(zeilen.back(),
              u"A-10|Rathaus|Kanal reinigen Halle|F1|Hauptstraße|Nord|K1 Verwaltung|02.03.2026|20260302"_s)
        << "the only order with an object sorts last";
}

TEST_P(AuftragAuswahl, WorksGroupAndNotInvoicedBoxRefillTheList)
{
    struct Schritt {
        const char *was;
        std::function<void(toauftawneu &)> tun;
        QStringList liste;
    };
    // a choice in either combo refills the list
    auto betrieb = [](const char *nr, bool nachNummer = false) {
        // Setting the value from code does not count as a user's choice, so InteractiveChange() is
        // called to start the refill. The flag selects the combo with the numbers instead of the
        // one with the names.
        return [nr, nachNummer](toauftawneu &f) {
            getcbofirm::Combo *c = nachNummer ? f.getcboFirm->getcboFirm_nr : f.getcboFirm->getcboFirmbez;
            c->setWert(breit(QString::fromLatin1(nr)));
            c->InteractiveChange();
        };
    };
    auto gruppe = [](const char *nr) {
        // The group takes effect when the field is left, so LostFocus() is called after the key
        // has been set.
        return [nr](toauftawneu &f) {
            f.getGrup->setSchluessel(breit(QString::fromLatin1(nr), 20));
            f.getGrup->LostFocus();
        };
    };
    // The steps run one after the other on the same form and each starts from the state the last
    // one left. The group step expects only orders of F1 because STANDARD was chosen just before
    // it, and the last step must remove the group.
    const QList<Schritt> schritte{
        {"ALLE: every works", betrieb("ALLE"), {"A-10", "A-2", "B-1", "D-5", "F-3", "K-7", "W-1"}},
        {"one works in the number combo", betrieb("F2", true), {"W-1"}},
        {"STANDARD: the user's works", betrieb("STANDARD"), {"A-10", "A-2", "B-1", "D-5", "F-3", "K-7"}},
        {"an order group: its member lines", gruppe("G1"), {"A-10", "F-3"}},
        {"a group of another kind is not found", gruppe("G2"), {}},
        {"Filter aufheben", [](toauftawneu &f) { f.butFilterAufheben->click(); },
         {"A-10", "A-2", "B-1", "D-5", "F-3", "K-7"}},
    };
    QStringList fehler;
    Lauf lauf = laufen(u"toauftawneu"_s, {1, u"*"_s, u""_s, u""_s, false}, [&](Auswahlform &a) {
        // The cast relies on the name the form was opened with; toauftawneu creates this class.
        auto &f = static_cast<toauftawneu &>(a);
        EXPECT_FALSE(f.chkNichtFakt->isVisible()) << "no invoice kind";
        for (const Schritt &s : schritte) {
            s.tun(f);
            QStringList liste;
            for (int z = 0; z < f.oleListbox->ListCount(); ++z)
                liste << f.schluessel(z).trimmed();
            // Only the set of orders matters here, so both sides are compared in sorted order.
            liste.sort();
            // Differences are collected and reported together, so one failing step does not hide
            // the ones after it.
            if (liste != s.liste)
                fehler << QString::fromLatin1(s.was) + u": "_s + liste.join(u',');
        }
        f.escape();
    });
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_TRUE(lauf.meldungen.isEmpty());

    // a works list beginning with "*": STANDARD is every works
    env.set(u"user_firm_nr"_s, u"*"_s);
    // The pattern fits only W-1, an order of F2. It comes back although no works was chosen, so
    // the works limit is really gone.
    lauf = laufen(u"toauftawneu"_s, {1, u"w"_s, u""_s, u""_s, false});
    EXPECT_EQ(lauf.ergebnis, breit(u"W-1"_s, 20));

    // the box: shown and checked with an invoice kind, unchecked every order of the kind
    QStringList ohneHaken;
    bool gezeigt = false;
    lauf = laufen(u"toauftawneu"_s, {1, u"*"_s, u""_s, u"S"_s, false}, [&](Auswahlform &a) {
        auto &f = static_cast<toauftawneu &>(a);
        gezeigt = f.chkNichtFakt->isVisible() && f.chkNichtFakt->isEnabled() && f.chkNichtFakt->isChecked();
        // Unchecking adds K-7 and W-1, orders of kind S without a disposition. W-1 appears because
        // the works setting is still "*"; Z-9 stays out because it is closed.
        f.chkNichtFakt->click();
        for (int z = 0; z < f.oleListbox->ListCount(); ++z)
            ohneHaken << f.schluessel(z).trimmed();
        f.escape();
    });
    EXPECT_TRUE(gezeigt);
    // These are the keys as the form opened, before the click, so they still show the filtered
    // list.
    EXPECT_EQ(lauf.schluessel, (QStringList{"A-10", "D-5"}));
    EXPECT_EQ(ohneHaken, (QStringList{"A-10", "D-5", "K-7", "W-1"}));

    // no disposition without invoice number at all: nothing opens, ToAwKey untouched
    ASSERT_TRUE(current().execute(Query(u"UPDATE {auftdisp} SET \"rgnr\" = 9"_s)).ok());
    // A marker that shows whether the variable was written. With every disposition invoiced the
    // form must not open, and the marker must still be there afterwards.
    env.set(u"toawkey"_s, u"vorher"_s);
    lauf = laufen(u"toauftawneu"_s, {1, u"*"_s, u""_s, u"S"_s, false});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, u"vorher"_s);
    EXPECT_EQ(lauf.meldungen,
              QStringList{u"Es sind keine weiteren Buchungen für diese Abrechnungsart vorhanden!"_s});
}

// ---- the twin pick of an order with a disposition

struct Bild {
    // The state of the twin form is copied into plain values, so a test can check it after the
    // form has been closed.
    QStringList auftraege;      // the order column 1, in list order
    QStringList dispositionen;  // the two columns, joined by "|"
    bool uebernehmenAn = false;
    bool neuAn = false;
};

Bild bild(Dispositionsauswahl &f)
{
    Bild b;
    for (int z = 0; z < f.lstAuftrag->ListCount(); ++z)
        b.auftraege << f.lstAuftrag->CellText(z, 1);
    // Joins the two columns of a row, so that one string holds the whole disposition for
    // comparison.
    for (int z = 0; z < f.lstDisposition->ListCount(); ++z)
        b.dispositionen << f.lstDisposition->CellText(z, 1) + u'|' + f.lstDisposition->CellText(z, 2);
    b.uebernehmenAn = f.Butweiterabbrechen1->Command1->isEnabled();
    b.neuAn = f.butNeu->isEnabled();
    return b;
}

TEST_P(AuftragAuswahl, TheOrderWithItsDispositionsAndPlannedJobs)
{
    const QString tail = u"\rNord\rHauptstraße\rRathaus\rVerwaltung"_s;
    // A disposition row starts with number and status word, then date and times, then the kind of
    // work. The "+" from dispbisfv follows the end time directly, the name " Pflaster " is
    // trimmed, and the line break in the text is reduced to a single \r.
    const QString erste = u"Nr.: 3 disponiert    \r01.03.2026 07:00  - 16:30+\rT1-Pflaster|Rinne\rsäubern"_s + tail;
    // The lines for district and object stay empty instead of being left out, so the cost centre
    // remains on the last line.
    const QString plan3 = u"Nr.: 3 GEPLANT       \r06.03.2026 08:00 - 12:00\rT2-Mähen|"_s + QString(60, u'x')
        + u"\r\rRing\r\rVerwaltung"_s;
    const QString plan2 = u"Nr.: 2               \r06.03.2026 08:00 - 12:00\rT2-Mähen|"_s + QString(60, u'x')
        + u"\r\rRing\r\rVerwaltung"_s;
    Bild b;
    std::optional<QVariant> wert;
    Lauf lauf = laufen(
        u"toeaufaw"_s, {QDate(2026, 4, 1)},
        [&](Auswahlform &a) {
            auto &f = static_cast<Dispositionsauswahl &>(a);
            b = bild(f);
            // Row 3 is planned job 3: two dispositions come first, then plans 2 and 3. Plan 1 has
            // status 9 and is not listed.
            f.lstDisposition->setListIndex(3); // plan 3
            f.Butweiterabbrechen1->Command1->click();
        },
        &wert);
    EXPECT_EQ(lauf.titel, u"Auswahl-Einzelauftrag"_s);
    // W-1 is listed although it belongs to F2, so this form does not limit the orders to the
    // user's works.
    EXPECT_EQ(b.auftraege, (QStringList{u"A-10\rU-7"_s, u"A-2\rU-7"_s, u"F-3\rU-7"_s, u"K-7\rU-7"_s,
                                        u"W-1\rU-7"_s}))
        << "closed and standing orders are not listed";
    ASSERT_EQ(b.dispositionen.size(), 4) << b.dispositionen.join(u'\n').toStdString();
    EXPECT_EQ(b.dispositionen.at(0), erste) << "date order; the done one of 02.03. is not listed";
    EXPECT_TRUE(b.dispositionen.at(1).startsWith(u"Nr.: 1 angelegt      \r05.03.2026"_s));
    EXPECT_EQ(b.dispositionen.at(2), plan2) << "then the planned jobs by number; the cost centre is the order's";
    EXPECT_EQ(b.dispositionen.at(3), plan3) << "status 7 is planned";
    EXPECT_TRUE(b.uebernehmenAn && b.neuAn);
    ASSERT_TRUE(wert.has_value());
    // The result has 26 places: the order number padded to 20 and the job right-aligned in 6. A
    // planned job carries a minus sign, which sets plan 3 apart from disposition 3.
    EXPECT_EQ(wert->toString(), breit(u"A-10"_s, 20) + u"    -3"_s);
    EXPECT_EQ(lauf.ergebnis, QString()) << "the result is the form's value, not ToAwKey";

    struct Fall {
        const char *was;
        const char *form;
        QVariantList argumente;
        std::function<void(Dispositionsauswahl &)> tun;
        QVariant wert; // invalid: did not open
        QStringList meldungen{};
    };
    // The cases cover the ways out of the form. Taking over a disposition gives its number, asking
    // for a new one gives six blanks after the order number, and cancelling gives an empty value.
    // With 02.03.2026 as reference date the finished disposition 2 stands in row 1, between those
    // of 01.03. and 05.03.
    const QList<Fall> faelle{
        {"the reference date lists the done disposition of that day", "toeaufaw", {QDate(2026, 3, 2), false},
         [](Dispositionsauswahl &f) {
             EXPECT_TRUE(f.lstDisposition->CellText(1, 1).startsWith(u"Nr.: 2 erledigt      "_s));
             f.lstDisposition->setListIndex(1);
             f.Weiter();
         },
         breit(u"A-10"_s, 20) + u"     2"_s},
        {"the new-disposition flag: Übernehmen disabled, Neue gives six blanks", "toeaufaw",
         {QDate(2026, 4, 1), true},
         [](Dispositionsauswahl &f) {
             EXPECT_FALSE(f.Butweiterabbrechen1->Command1->isEnabled());
             doppelklick(f.lstDisposition->ansicht()->viewport(), zeilenMitte(f.lstDisposition, 0));
             EXPECT_FALSE(f.isClosed()) << "the double click follows the flag";
             f.butNeu->click();
         },
         breit(u"A-10"_s, 20) + QString(6, u' ')},
        {"another order row fills its dispositions; a double click on an order is Neue", "toeaufaw", {},
         [](Dispositionsauswahl &f) {
             f.lstAuftrag->setListIndex(2);
             taste(f.lstAuftrag->ansicht(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
             EXPECT_EQ(f.lstAuftrag->ListIndex(), 3) << "Enter moves to the next order";
             EXPECT_FALSE(f.isClosed());
             EXPECT_EQ(f.getAuft_Nr->text(), u"K-7"_s);
             EXPECT_EQ(f.lstDisposition->ListCount(), 0);
             EXPECT_FALSE(f.Butweiterabbrechen1->Command1->isEnabled());
             doppelklick(f.lstAuftrag->ansicht()->viewport(), zeilenMitte(f.lstAuftrag, 1));
         },
         breit(u"A-2"_s, 20) + QString(6, u' ')},
        {"a double click on a disposition takes it over", "toeaufaw", {},
         [](Dispositionsauswahl &f) {
             doppelklick(f.lstDisposition->ansicht()->viewport(), zeilenMitte(f.lstDisposition, 1));
         },
         breit(u"A-10"_s, 20) + u"     1"_s},
        {"standing orders, Abbrechen", "todaufaw", {},
         [](Dispositionsauswahl &f) {
             EXPECT_EQ(f.windowTitle(), u"Auswahl-Dauerauftrag"_s);
             EXPECT_EQ(f.lstAuftrag->ListCount(), 2);
             f.Butweiterabbrechen1->Command2->click();
         },
         QString()},
    };
    for (const Fall &f : faelle) {
        std::optional<QVariant> w;
        // The cast in this call holds for both names, toeaufaw for single orders and todaufaw for
        // standing ones.
        const Lauf l = laufen(
            QString::fromLatin1(f.form), f.argumente, [&](Auswahlform &a) { f.tun(static_cast<Dispositionsauswahl &>(a)); },
            &w);
        ASSERT_TRUE(w.has_value()) << f.was;
        // Compared as text, so an invalid value and an empty string count as the same.
        EXPECT_EQ(w->toString(), f.wert.toString()) << f.was;
        EXPECT_EQ(l.meldungen, f.meldungen) << f.was;
    }

    // no open order of the kind: toeaufaw says so, todaufaw closes silently
    ASSERT_TRUE(current().execute(Query(u"UPDATE {auftkopf} SET \"status\" = 3"_s)).ok());
    for (const char *form : {"toeaufaw", "todaufaw"}) {
        std::optional<QVariant> w;
        const Lauf l = laufen(QString::fromLatin1(form), {}, {}, &w);
        EXPECT_FALSE(l.gezeigt) << form;
        // Accepts both no value at all and an empty one; what matters is that no order number
        // comes back.
        EXPECT_FALSE(w.has_value() && !w->toString().isEmpty()) << form;
        EXPECT_EQ(l.meldungen, qstrcmp(form, "toeaufaw") == 0 ? QStringList{u"Keine Einzelaufträge vorhanden!"_s}
                                                              : QStringList{})
            << form;
    }
}

TEST_P(AuftragAuswahl, TheOrderSearchMakesTheFoundOrderCurrent)
{
    // aktuell is -1 when no order row is left selected, and the list of dispositions is then
    // expected to be empty.
    struct Fall {
        const char *was;
        const char *getippt;
        QString feld;    // the search field afterwards
        int aktuell;     // the current order row
        int dispositionen;
        QStringList meldungen{};
    };
    // The input is typed in small letters and must come back in capitals. K-7 stands in row 3 and
    // has no dispositions; A-10 stands in row 0 with its four. D-5 is a standing order and is
    // therefore not found here, while Z-9 is found but refused as closed.
    const QList<Fall> faelle{
        {"a listed order", "k-7", u"K-7"_s, 3, 0},
        {"the current order again changes nothing", "a-10", u"A-10"_s, 0, 4},
        {"an order of the other kind: the order list finds none", "d-5", QString(), -1, 0, {kKeine}},
        {"a closed order is refused", "z-9", QString(), -1, 0,
         {u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s}},
    };
    for (const Fall &fall : faelle) {
        QString feld;
        // The start values -2 and -1 occur in no case, so a form that never opened cannot pass by
        // accident.
        int aktuell = -2, dispositionen = -1;
        bool aus = true;
        std::optional<QVariant> w;
        const Lauf l = laufen(
            u"toeaufaw"_s, {QDate(2026, 4, 1)},
            [&](Auswahlform &a) {
                auto &f = static_cast<Dispositionsauswahl &>(a);
                QWidget *box = f.getAuft_Nr->textfeld();
                box->setFocus();
                // The field already holds the number of the current order. It is emptied first so
                // that the typed text does not mix with it.
                f.getAuft_Nr->setText(QString());
                tippen(box, QString::fromLatin1(fall.getippt));
                taste(box, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
                // Lets pending events run before the state is read, the return of the focus
                // included.
                QApplication::processEvents();
                feld = f.getAuft_Nr->text();
                aktuell = f.lstAuftrag->ListIndex();
                dispositionen = f.lstDisposition->ListCount();
                aus = !f.Butweiterabbrechen1->Command1->isEnabled() && !f.butNeu->isEnabled();
                EXPECT_EQ(QApplication::focusWidget(), box) << fall.was << ": the focus returns to the search";
                f.escape();
            },
            &w);
        EXPECT_EQ(feld, fall.feld) << fall.was;
        EXPECT_EQ(aktuell, fall.aktuell) << fall.was;
        EXPECT_EQ(dispositionen, fall.dispositionen) << fall.was;
        // Without an order row there is nothing to take over and nothing to create a disposition
        // for, so both buttons must be off; with a row this must not be the case.
        EXPECT_EQ(aus, fall.aktuell < 0) << fall.was << ": both buttons off without an order row";
        ASSERT_TRUE(w.has_value()) << fall.was;
        // The search alone does not choose anything: after Escape the value is empty, even when
        // the order was found.
        EXPECT_EQ(w->toString(), QString()) << fall.was;
        EXPECT_EQ(l.meldungen, fall.meldungen) << fall.was;
    }
}

// Runs the tests on both engines, since sorting, patterns and missing values have to give the same
// lists on each.
INSTANTIATE_TEST_SUITE_P(Engines, AuftragAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
