// The selection forms of the small master tables, opened by name through the
// table of forms as the lookups open them, on both engines: the protocol as
// one table of cases over every member (modes, the pattern by the number of
// parameters, the leading "*", wildcards, sort, no hit, one hit, the list,
// the selected row), Weiter, Abbrechen and Escape, refused and read-only
// rights, and the two older lists that answer the form's value.
#include "forms/stamm/stammauswahl.h"
#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/auswahltest.h"

#include <QApplication>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// A member of the family and how it differs.
struct Mitglied {
    // The name the form is opened by. Its first 10 characters in upper case are also the name its
    // right is entered under in glprog, so totourawneu becomes TOTOURAWNE.
    QString name;
    QString tabelle;
    // The column the seeds write the number to; it differs from table to table, while the name is
    // called bez in all of them.
    QString nrFeld;
    // The chosen key comes back padded to this width, and a stored key has to be passed at this
    // width to be found again.
    int breite = 10;
    QString titel;
    // Expected when no row matches; a single hit and a shown list must leave the messages empty.
    QString meldung;
    bool recht = true;        // checks the right of its own name
    bool sternVorn = true;    // mode 2 matches anywhere in the name
    bool immerNachNr = false; // lists by number in every mode
};

// Built once on the first call and then shared, so the returned reference stays valid for every
// test. The entries are filled by position: the three flags at the end are right, match anywhere
// and always by number, and a new field placed before them would shift their meaning.
const QList<Mitglied> &mitglieder()
{
    static const QList<Mitglied> m{
        {u"tolbedaw"_s, u"lbed"_s, u"lbed_nr"_s, 10, u"Auswahl Lieferbedingungen"_s,
         u"Es wurden keine Lieferbedingungen gefunden !"_s},
        {u"tozbedaw"_s, u"zbed"_s, u"zbed_nr"_s, 10, u"Auswahl Zahlungsbedingungen"_s,
         u"Es wurden keine Zahlungsbedingungen gefunden !"_s},
        {u"totebagrupaw"_s, u"tebagrup"_s, u"tebagrup_nr"_s, 10, u"Auswahl Textbausteine-Gruppen"_s,
         u"Es wurden keine Textbaustein-Gruppen gefunden !"_s},
        {u"tosakoaw"_s, u"sako"_s, u"sako_nr"_s, 20, u"Auswahl Sachkonten"_s, u"Es wurden keine Sachkonten gefunden !"_s,
         false},
        {u"tofirmaw"_s, u"firm"_s, u"firm_nr"_s, 10, u"Auswahl Betriebe"_s, u"Es wurden keine Betriebe gefunden !"_s,
         false, false},
        {u"totourawneu"_s, u"tourkopf"_s, u"tour_nr"_s, 10, u"Auswahl Touren"_s, u"Es wurden keine Touren gefunden !"_s,
         true, true, true},
        {u"totextauftaw"_s, u"textauft"_s, u"text_nr"_s, 10, u"Auswahl Textbausteine"_s,
         u"Es wurden keine Textbausteine gefunden !"_s, false, false},
    };
    return m;
}

// A call of a list and what it shows: its rows, or the single hit, or the
// member's message.
struct Listenfall {
    const char *was;
    QVariantList argumente;
    QStringList zeilen; // empty: not shown
    // The padded key of a single hit, which is taken without showing the list. It stays empty when
    // the list shows, because the run then ends with Escape.
    QString ergebnis;
    // Set when the message is expected. It is separate from an empty zeilen, since a single hit
    // shows no list either.
    bool keine = false;
};

// All tests of the small master tables share this fixture. It seeds every table for each test, so
// a test may delete rows or enter rights without disturbing the next one, and registers the forms
// last so that laufen can open them by name.
class StammAuswahl : public vz::test::AuswahlTest {
protected:
    // Runs each case (Escape once the list shows) and checks rows, result and
    // message; the list's current row when it shows goes to `aktuellPruefen`.
    void listenfaelle(const QString &name, const QList<Listenfall> &faelle, const QString &keine,
                      const std::function<void(const Listenfall &, int)> &aktuellPruefen = {})
    {
        for (const Listenfall &f : faelle) {
            QStringList z;
            // Starts at a value no row can have, so a handler that never ran is not mistaken for
            // one that found row 0 current.
            int aktuell = -2;
            const Lauf lauf = laufen(name, f.argumente, [&](Auswahlform &a) {
                // Rows and current row are copied inside the handler, since the form is only open
                // while it runs; Escape then closes it without a choice.
                z = zeilen(a);
                aktuell = a.auswahlListe()->ListIndex();
                a.escape();
            });
            EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
            EXPECT_EQ(z, f.zeilen) << f.was;
            // An empty function means that the caller does not care about the current row. Without
            // a shown list there is no row to check.
            if (lauf.gezeigt && aktuellPruefen)
                aktuellPruefen(f, aktuell);
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
            EXPECT_EQ(lauf.meldungen, f.keine ? QStringList{keine} : QStringList{}) << f.was;
        }
    }

    // Besides the listed tables this names those the lists only look names up in: ortsteil for the
    // streets and artieinh for the units of the activities.
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"lbed"_s,     u"zbed"_s,    u"tebagrup"_s, u"sako"_s,
                u"firm"_s,   u"tourkopf"_s, u"textauft"_s, u"strasse"_s, u"ortsteil"_s, u"bank"_s,
                u"grup"_s,   u"ustc"_s,     u"teba"_s, u"kost"_s, u"aart"_s, u"artieinh"_s};
    }
    QList<SeedRows> seeds() const override
    {
        QList<SeedRows> out;
        // Every member's table gets the same five rows, which lets one table of cases serve them
        // all. As text the numbers sort 12, 120, 12A, 7, AB; by name the order is Asphalt (7),
        // Beton Sand (12A), Kies (120), Sand grob (12), Zement (AB). Two names contain Sand but
        // only one begins with it.
        for (const Mitglied &m : mitglieder()) {
            auto z = [&](const char *nr, const char *bez) {
                return RowValues{{m.nrFeld, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
            };
            out.append({m.tabelle,
                        {z("12", "Sand grob"), z("120", "Kies"), z("12A", "Beton Sand"), z("7", "Asphalt"),
                         z("AB", "Zement")}});
        }
        // District 0 has no row in ortsteil, so S3 is the street that has to be shown as being
        // without a district.
        auto strasse = [](const char *nr, const char *bez, int ort) {
            return RowValues{{u"stra_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"orts_nr"_s, ort}};
        };
        out.append({u"strasse"_s,
                    {strasse("S1", "Hauptstraße", 7), strasse("S2", "Bahnweg", 8), strasse("S3", "Feldweg", 0),
                     strasse("S4", "Am Markt", 7)}});
        // One code stands for two entries that differ in blzid, seeded with the higher id first so
        // that the sort by id is visible. The code 1234 is shorter than 8 digits and tests the
        // right-aligned comparison.
        auto bank = [](int blz, int id, const char *bez, const char *bic) {
            return RowValues{{u"blz"_s, blz}, {u"blzid"_s, id}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"bic"_s, QString::fromLatin1(bic)}, {u"ort"_s, u"Hamm "_s}};
        };
        out.append({u"bank"_s,
                    {bank(12345678, 2, "Sparkasse Filiale", "SPKADE2"), bank(12345678, 1, "Sparkasse", "SPKADE1"),
                     bank(87654321, 3, "Volksbank", "VOLKDE33"), bank(1234, 4, "Kleine Bank", "KLEIDE")}});
        // typ is the kind letter. There are groups of the kinds O, T and K but none of H, which
        // leaves H free for the case of a kind without rows. G2 is seeded before G1, so seed order
        // cannot pass for number order.
        auto gruppe = [](const char *typ, const char *nr, const char *bez) {
            return RowValues{{u"typ"_s, QString::fromLatin1(typ)}, {u"grup_nr"_s, QString::fromLatin1(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)}};
        };
        out.append({u"grup"_s,
                    {gruppe("O", "G2", "Gruppe Süd"), gruppe("O", "G1", "Gruppe Nord"), gruppe("T", "T1", "Pflaster"),
                     gruppe("K", "K1", "Kosten")}});
        // U2 is named frei 2 and U3 has no name; the list must leave out both. Only U1 has a
        // second rate with a starting date, so U0 shows how an unset date is listed.
        auto steuer = [](const char *nr, const char *bez, double satz, QDate ab, double neu) {
            return RowValues{{u"ustc_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"prozent"_s, satz}, {u"abdatum"_s, ab}, {u"abprozent"_s, neu}};
        };
        out.append({u"ustc"_s,
                    {steuer("U1", "Voll", 19, QDate(2027, 1, 1), 20), steuer("U2", "frei 2", 0, {}, 0),
                     steuer("U3", "", 16, {}, 0), steuer("U0", "Ermäßigt", 7, {}, 0)}});
        // The groups 7 and AB exist in tebagrup through the common five rows. B1 belongs to no
        // group, and group 12A exists without any module.
        auto baustein = [](const char *nr, const char *gruppe, const char *bez) {
            return RowValues{{u"teba_nr"_s, QString::fromLatin1(nr)}, {u"tebagrup_nr"_s, QString::fromLatin1(gruppe)},
                             {u"bez"_s, QString::fromUtf8(bez)}, {u"langtext"_s, u"Text"_s}};
        };
        out.append({u"teba"_s,
                    {baustein("T2", "7", "Gruß"), baustein("T1", "7", "Anrede"), baustein("T3", "AB", "Angebot"),
                     baustein("B1", "", "Ohne Gruppe")}});
        // uhst and abam are combined so that each filter gives a different answer: U1 alone finds
        // K1 and K2, A1 alone finds K2 and K3, and both together find only K2.
        auto kost = [](const char *nr, const char *bez, const char *uhst, const char *abam) {
            return RowValues{{u"kost_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"uhst_nr"_s, QString::fromLatin1(uhst)}, {u"abam_nr"_s, QString::fromLatin1(abam)}};
        };
        out.append({u"kost"_s,
                    {kost("K2", "Straßenbau", "U1", "A1"), kost("K1", "Grünpflege", "U1", "A2"),
                     kost("K3", "Winterdienst", "U2", "A1")}});
        // A2 has unit 9, which artieinh does not hold, and the rate 0; both have to come out
        // blank. A3 is the only deactivated activity.
        auto aart = [](const char *nr, const char *bez, int einheit, double satz, bool deaktiv) {
            return RowValues{{u"aart_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"einheit"_s, einheit}, {u"fumabuch"_s, u"J"_s}, {u"zkto_nr"_s, u"Z1"_s},
                             {u"eperssatz2"_s, satz}, {u"deaktiv"_s, deaktiv}};
        };
        out.append({u"aart"_s,
                    {aart("A1", "Mähen", 1, 1234.5, false), aart("A2", "Kehren", 9, 0, false),
                     aart("A3", "Alt", 1, 10, true)}});
        out.append({u"artieinh"_s, {RowValues{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stunde"_s}}}});
        out.append({u"ortsteil"_s,
                    {RowValues{{u"orts_nr"_s, 7}, {u"bez"_s, u"Nord"_s}},
                     RowValues{{u"orts_nr"_s, 8}, {u"bez"_s, u"Süd"_s}}}});
        return out;
    }

    void SetUp() override
    {
        AuswahlTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed start has to
        // be caught before the forms are registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        stammAuswahlAnmelden();
    }
};

// Opens every member with every case. No handler is passed, so a shown list is left by Escape and
// the slot must stay empty; a key in the result therefore proves that a single hit was taken
// without the list.
TEST_P(StammAuswahl, TheProtocolOverEveryMember)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste; // empty with gezeigt false: the result decides
        // Read only when the list shows; the cases without a list carry -1 as a filler.
        int aktuell;
        QString ergebnis;  // the key (padded to the member's width) of a single hit
        bool keine = false; // no hit: the member's message
    };
    const QStringList nachNr{"12", "120", "12A", "7", "AB"};
    // The numbers in the order of their names, from Asphalt to Zement. AB is last in both orders,
    // so it cannot tell them apart; 7 and 120 do.
    const QStringList nachName{"7", "12A", "120", "12", "AB"};
    for (const Mitglied &m : mitglieder()) {
        // The tour list keeps number order in every mode, so the cases that are sorted by name
        // elsewhere expect number order for it.
        const QStringList sortiert = m.immerNachNr ? nachNr : nachName;
        // With two parameters mode 1 trims the text and adds a * at the end: 12 finds 12, 120 and
        // 12A, and 1?a finds 12A because ? takes the 2. A third parameter switches this off, so
        // sand would have to be a whole name and finds nothing. In modes 3 to 5 the text is a
        // stored key that selects the current row: 7 padded to the width is row 3 by number, but a
        // bare 7 matches no stored key and leaves row 0.
        const QList<Fall> faelle{
            {"mode 1: keys beginning with the text, by number", {1, u"12"_s}, true, {"12", "120", "12A"}, 0, {}},
            {"mode 1: a trailing * is not doubled", {1, u"12*"_s}, true, {"12", "120", "12A"}, 0, {}},
            {"mode 1: one key: taken without the list", {1, u" 7 "_s}, false, {}, -1, u"7"_s},
            {"mode 1: ? stands for one character, lower case matches", {1, u"1?a"_s}, false, {}, -1, u"12A"_s},
            {"mode 1: no key: the message", {1, u"zz"_s}, false, {}, -1, {}, true},
            {"mode 1: an empty text lists every row", {1, QString()}, true, nachNr, 0, {}},
            {"mode 1: wildcards only list every row", {1, u"*?*"_s}, true, nachNr, 0, {}},
            {"mode 1: a text longer than the key", {1, QString(40, u'1')}, false, {}, -1, {}, true},
            {"mode 1: umlauts and quotes", {1, u"Ä'\"%_"_s}, false, {}, -1, {}, true},
            {"mode 2 with *: every row by name", {2, u"*"_s}, true, sortiert, 0, {}},
            {"mode 3: every row by number, the stored key current", {3, breit(u"7"_s, m.breite)}, true, nachNr, 3, {}},
            {"mode 3: a key no row holds: the first row", {3, breit(u"99"_s, m.breite)}, true, nachNr, 0, {}},
            {"mode 3: the key trimmed is not the stored key", {3, u"7"_s}, true, nachNr, 0, {}},
            {"mode 4: every row by name, the stored key current", {4, breit(u"AB"_s, m.breite)}, true, sortiert, 4, {}},
            {"mode 5 as mode 4", {5, breit(u"120"_s, m.breite)}, true, sortiert, m.immerNachNr ? 1 : 2, {}},
            {"more parameters: the text is a finished pattern", {2, u"sand"_s, u"x"_s}, false, {}, -1, {}, true},
            {"more parameters: * lists every row", {2, u"*"_s, u"x"_s}, true, sortiert, 0, {}},
        };
        for (const Fall &f : faelle) {
            // The member's name goes in front because the same case runs for all members and the
            // case text alone would not tell which one failed.
            const std::string was = m.name.toStdString() + ": " + f.was;
            const Lauf lauf = laufen(m.name, f.argumente);
            EXPECT_EQ(lauf.gezeigt, f.gezeigt) << was;
            if (f.gezeigt) {
                EXPECT_EQ(lauf.titel, m.titel) << was;
                EXPECT_EQ(lauf.schluessel, f.liste) << was;
                EXPECT_EQ(lauf.aktuell, f.aktuell) << was;
                EXPECT_EQ(lauf.ergebnis, QString()) << was; // Escape leaves the empty slot
                EXPECT_TRUE(lauf.meldungen.isEmpty()) << was;
            } else {
                // An expected result without a key is compared as an empty string and not passed
                // through breit, because a run without a hit leaves the slot empty rather than
                // holding a padded key.
                EXPECT_EQ(lauf.ergebnis, f.ergebnis.isEmpty() ? QString() : breit(f.ergebnis, m.breite)) << was;
                EXPECT_EQ(lauf.meldungen, f.keine ? QStringList{m.meldung} : QStringList{}) << was;
            }
        }
        // mode 2: the text anywhere in the name, or only at its start
        const Lauf sand = laufen(m.name, {2, u"sand"_s});
        // The same text shows the difference: anywhere in the name it finds Sand grob and Beton
        // Sand and so shows the list, at the start it finds only Sand grob, a single hit that is
        // taken at once.
        if (m.sternVorn) {
            EXPECT_TRUE(sand.gezeigt) << m.name.toStdString();
            // By name Beton Sand (12A) comes before Sand grob (12); a list that keeps number order
            // turns the two round.
            EXPECT_EQ(sand.schluessel, m.immerNachNr ? QStringList({"12", "12A"}) : QStringList({"12A", "12"}))
                << m.name.toStdString();
        } else {
            EXPECT_FALSE(sand.gezeigt) << m.name.toStdString();
            EXPECT_EQ(sand.ergebnis, breit(u"12"_s, m.breite)) << m.name.toStdString();
        }
    }
}

// Each way of leaving the list is tried on every member. All runs use mode 1 with an empty text,
// which lists the five rows by number for each member, so the same row index means the same key
// everywhere.
TEST_P(StammAuswahl, WeiterAbbrechenAndEscape)
{
    struct Fall {
        const char *was;
        // Runs while the list is open and has to close it, by a choice or by leaving it.
        std::function<void(Auswahlform &)> handlung;
        QString ergebnis;
    };
    const QString vorher = u"VORHER"_s;
    for (const Mitglied &m : mitglieder()) {
        const QList<Fall> faelle{
            {"Weiter takes the current row at full width",
             [&](Auswahlform &f) {
                 // Row 2 of 12, 120, 12A, 7, AB is 12A.
                 f.auswahlListe()->setListIndex(2);
                 klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
             },
             breit(u"12A"_s, m.breite)},
            {"a double click takes its row",
             [&](Auswahlform &f) {
                 doppelklick(f.auswahlListe()->ansicht()->viewport(), zeilenMitte(f.auswahlListe(), 1));
             },
             breit(u"120"_s, m.breite)},
            {"typing moves to the row, Enter takes it",
             [&](Auswahlform &f) {
                 // A lower-case a has to find AB, the only number that begins with that letter;
                 // Enter then takes the row the typing moved to.
                 tippen(f.auswahlListe()->ansicht(), u"a"_s);
                 taste(f.auswahlListe()->ansicht(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
             },
             breit(u"AB"_s, m.breite)},
            {"Abbrechen leaves the slot as the caller left it",
             [&](Auswahlform &f) {
                 // The slot is filled while the list is already open. What is tested is that
                 // Abbrechen itself writes nothing, apart from whatever the opening does to the
                 // slot.
                 ProjektUmgebung().set(u"toawkey"_s, vorher);
                 klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command2);
             },
             vorher},
            {"Escape leaves it too",
             [&](Auswahlform &f) {
                 ProjektUmgebung().set(u"toawkey"_s, vorher);
                 taste(f.auswahlListe()->ansicht(), Qt::Key_Escape);
             },
             vorher},
        };
        for (const Fall &f : faelle) {
            const Lauf lauf = laufen(m.name, {1, QString()}, f.handlung);
            EXPECT_TRUE(lauf.gezeigt) << m.name.toStdString() << ": " << f.was;
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << m.name.toStdString() << ": " << f.was;
        }
    }
}

// Each member gets its own entry in glprog, then all are opened once with the right 0 and once
// with the right 1. Members that do not check a right must behave the same in both rounds.
TEST_P(StammAuswahl, RefusedAndReadOnlyRights)
{
    Session &s = current();
    Cursor &prog = use(s, u"glprog"_s);
    // Counts the positions in the string of rights from 1: tolbedaw gets byte 1, tozbedaw byte 2,
    // and so on.
    int byte = 0;
    for (const Mitglied &m : mitglieder())
        VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, m.name.toUpper().left(10)}, {u"byte"_s, ++byte}}));
    s.close(u"glprog"_s);
    // 0 refuses the form; 1 opens it for reading only, with Weiter switched off.
    for (const char *rechte : {"0", "1"}) {
        // One character for each member, all the same, so every byte entered above falls inside
        // the string.
        env.set(u"rechteprog"_s, QString(mitglieder().size(), QLatin1Char(rechte[0])));
        for (const Mitglied &m : mitglieder()) {
            const std::string was = m.name.toStdString() + " with right " + rechte;
            // Filled before the form opens, so that a refused form can be seen to leave the slot
            // alone.
            env.set(u"toawkey"_s, u"VORHER"_s);
            // Row 1 by number is 120. For a refused form the handler has no list to act on, and
            // the slot keeps its old value.
            Lauf lauf = laufen(m.name, {1, QString()}, [](Auswahlform &f) {
                doppelklick(f.auswahlListe()->ansicht()->viewport(), zeilenMitte(f.auswahlListe(), 1));
            });
            // The entry in glprog exists for these members too, so this also shows that they do
            // not look at it.
            if (!m.recht) {
                // not restricted
                EXPECT_TRUE(lauf.gezeigt) << was;
                EXPECT_TRUE(lauf.weiterAn) << was;
            } else if (rechte[0] == '0') {
                EXPECT_FALSE(lauf.gezeigt) << was;
                EXPECT_EQ(lauf.meldungen, QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s})
                    << was;
                EXPECT_EQ(lauf.ergebnis, u"VORHER"_s) << was;
            } else {
                EXPECT_TRUE(lauf.gezeigt) << was;
                // Reading only affects the button: Weiter is off, but the list stays usable.
                EXPECT_FALSE(lauf.weiterAn) << was;
                EXPECT_EQ(lauf.ergebnis, breit(u"120"_s, m.breite)) << was; // the double click still chooses
            }
        }
    }
}

// This list hands its choice back as the value of the form, which laufen stores through the last
// argument, and not through the slot the newer lists use. It reads the same table as totourawneu.
TEST_P(StammAuswahl, TheOlderTourListAnswersTheFormsValue)
{
    // An empty optional would mean that no value came back at all, which is different from the
    // empty string after Escape; that is why has_value is asserted before each read.
    std::optional<QVariant> wert;
    Lauf lauf = laufen(u"totouraw"_s, {u"unbenutzt"_s}, [](Auswahlform &f) {
        auto &t = static_cast<frmauswahl &>(f);
        // Row 1 by name is Beton Sand, number 12A. By number it would be 120, so the result also
        // proves the sort.
        t.Getlistbox1->setListIndex(1);
        klick(t.Butweiterabbrechen1->Command1);
    }, &wert);
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_EQ(lauf.titel, u"Auswahl-Tour"_s);
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), breit(u"12A"_s)); // by name: Asphalt, Beton Sand, ...
    EXPECT_EQ(lauf.ergebnis, QString());          // ToAwKey untouched
    EXPECT_TRUE(lauf.meldungen.isEmpty());

    lauf = laufen(u"totouraw"_s, {}, {}, &wert); // Escape
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), QString());

    // an empty table: the list shows, empty, without a message; Weiter gives ""
    ASSERT_TRUE(current().execute(Query(u"DELETE FROM {tourkopf}"_s)).ok());
    QStringList zeilen{u"x"_s};
    lauf = laufen(u"totouraw"_s, {}, [&](Auswahlform &f) {
        zeilen.clear();
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
    }, &wert);
    // Unlike the newer list of the same table, which gives its message when nothing is found, this
    // one opens without rows.
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_TRUE(lauf.schluessel.isEmpty());
    EXPECT_TRUE(lauf.meldungen.isEmpty());
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), QString());
}

TEST_P(StammAuswahl, TheOlderStreetListAnswersStreetDistrictAndKeys)
{
    // The separator of the answer. It follows every field, the last one included, so two chosen
    // rows can be joined without anything further between them.
    const QChar t(0x00FF);
    // Hides the helper of the same name in the fixture for this test. Only the street is trimmed;
    // the district is kept as listed, so the padding of Ohne Ortsteil to 30 characters is part of
    // the check.
    auto zeilen = [](Auswahlform &f) {
        QStringList z;
        olelistbox *l = static_cast<frmauswahl &>(f).Getlistbox1;
        for (int i = 0; i < l->ListCount(); ++i)
            z << l->CellText(i, 1).trimmed() + u'|' + l->CellText(i, 2);
        return z;
    };
    QStringList liste;
    std::optional<QVariant> wert;
    // district 0: every street by name; one without a district says so
    Lauf lauf = laufen(u"tostraaw"_s, {0, u"S9"_s, u"O9"_s}, [&](Auswahlform &f) {
        liste = zeilen(f);
        auto &s = static_cast<frmauswahl &>(f);
        EXPECT_FALSE(s.Getlistbox1->MultiSelect());
        // Row 3 by name is Hauptstraße, after Am Markt, Bahnweg and Feldweg.
        s.Getlistbox1->setListIndex(3);
        klick(s.Butweiterabbrechen1->Command1);
    }, &wert);
    EXPECT_EQ(lauf.titel, u"Auswahl-Straße"_s);
    EXPECT_EQ(liste, (QStringList{u"Am Markt|Nord"_s, u"Bahnweg|Süd"_s,
                                  u"Feldweg|"_s + u"Ohne Ortsteil"_s.leftJustified(30, u' '), u"Hauptstraße|Nord"_s}));
    ASSERT_TRUE(wert.has_value());
    // Street, district, street number padded to 10 and district number. When one row is chosen the
    // district number comes right-aligned to 4 characters, here three blanks and 7; the answer for
    // several rows below has the bare 7.
    EXPECT_EQ(wert->toString(), u"Hauptstraße"_s + t + u"Nord"_s + t + breit(u"S1"_s) + t + u"   7"_s + t);

    // one district, several rows chosen: every chosen row, the number as listed
    lauf = laufen(u"tostraaw"_s, {7, QString(), QString(), true}, [&](Auswahlform &f) {
        liste = zeilen(f);
        auto &s = static_cast<frmauswahl &>(f);
        EXPECT_TRUE(s.Getlistbox1->MultiSelect());
        // Selected from the bottom up, while the answer names Am Markt first: the rows come in
        // list order and not in the order they were chosen.
        s.Getlistbox1->setListSelect(1, true);
        s.Getlistbox1->setListSelect(0, true);
        klick(s.Butweiterabbrechen1->Command1);
    }, &wert);
    EXPECT_EQ(liste, (QStringList{u"Am Markt|Nord"_s, u"Hauptstraße|Nord"_s}));
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), u"Am Markt"_s + t + u"Nord"_s + t + breit(u"S4"_s) + t + u"7"_s + t + u"Hauptstraße"_s
                                    + t + u"Nord"_s + t + breit(u"S1"_s) + t + u"7"_s + t);
    EXPECT_EQ(t.unicode(), 0xFF);

    // Abbrechen: ""
    lauf = laufen(u"tostraaw"_s, {0}, [](Auswahlform &f) {
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command2);
    }, &wert);
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), QString());
}

TEST_P(StammAuswahl, TheBankListByCodeBicOrName)
{
    const QString keine = u"Es wurden keine Banken gefunden !"_s;
    // The key of a bank has 14 characters: the code right-aligned to 8 and the id right-aligned to
    // 6. The code 1234 thus begins with four blanks.
    auto schluessel = [](int blz, int id) {
        return QString::number(blz).rightJustified(8, u' ') + QString::number(id).rightJustified(6, u' ');
    };
    // Mode 1 compares with the code at 8 characters, so 1234 finds the two entries of 12345678 but
    // not the bank whose code is 1234. Mode 2 searches the BIC, and a single hit is taken at once.
    // In mode 3 kasse finds nothing, since Sparkasse only contains it.
    const QList<Listenfall> faelle{
        {"mode 1: a code with two entries lists both, by code and id", {1, u"12345678"_s},
         {u"12345678|SPKADE1|Sparkasse||Hamm|1"_s, u"12345678|SPKADE2|Sparkasse Filiale||Hamm|2"_s}, {}},
        {"mode 1: the code as 8 characters right-aligned: the short code 1234 does not begin with 1234",
         {1, u"1234"_s},
         {u"12345678|SPKADE1|Sparkasse||Hamm|1"_s, u"12345678|SPKADE2|Sparkasse Filiale||Hamm|2"_s}, {}},
        {"mode 1: no code", {1, u"5"_s}, {}, {}, true},
        {"mode 2: the BIC", {2, u"volk"_s}, {}, schluessel(87654321, 3)},
        {"mode 3: names beginning with the text", {3, u"spar"_s},
         {u"12345678|SPKADE1|Sparkasse||Hamm|1"_s, u"12345678|SPKADE2|Sparkasse Filiale||Hamm|2"_s}, {}},
        {"mode 3: not within the name", {3, u"kasse"_s}, {}, {}, true},
        {"mode 4: every bank by code", {4, schluessel(87654321, 3)},
         {u"1234|KLEIDE|Kleine Bank||Hamm|4"_s, u"12345678|SPKADE1|Sparkasse||Hamm|1"_s,
          u"12345678|SPKADE2|Sparkasse Filiale||Hamm|2"_s, u"87654321|VOLKDE33|Volksbank||Hamm|3"_s},
         {}},
    };
    // Mode 4 passes the key of the last bank and lists all four, yet row 0 is expected as current:
    // this list does not look for the passed key as the members above do.
    listenfaelle(u"tobankaw"_s, faelle, keine, [](const Listenfall &f, int aktuell) {
        EXPECT_EQ(aktuell, 0) << f.was; // the first row in every mode
    });

    // both chosen: the first only; the framework's bank fields open this list
    const Lauf beide = beobachten([] { vz::kl::tobankaw(1, u"12345678"_s); }, [](Auswahlform &a) {
        // The list is switched to several rows by the test itself, so that two can be selected at
        // all; Weiter must still answer with one key.
        a.auswahlListe()->setMultiSelect(true);
        a.auswahlListe()->setListSelect(0, true);
        a.auswahlListe()->setListSelect(1, true);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    EXPECT_TRUE(beide.gezeigt);
    EXPECT_EQ(beide.titel, u"Auswahl Banken"_s);
    EXPECT_EQ(beide.ergebnis, schluessel(12345678, 1));
}

TEST_P(StammAuswahl, TheGroupListByKind)
{
    struct Fall {
        const char *was;
        // In order: mode, text, kind letter and a fourth value. Whether the fourth is passed at
        // all decides how the text is read.
        QVariantList argumente;
        QStringList zeilen; // the list shown; empty: not shown
        QString meldung;
    };
    // With four parameters the text gets its * and G would find both groups; with three it is a
    // finished pattern, so G finds nothing while G1 matches the whole number. The kind is accepted
    // in lower case too, and Z, a kind the form does not know, ends without list and message.
    const QList<Fall> faelle{
        {"every group of the kind, by number", {1, u"*"_s, u"O"_s, u"AMT"_s},
         {u"G1|Gruppe Nord"_s, u"G2|Gruppe Süd"_s}, {}},
        {"mode 2 by name, anywhere in it", {2, u"süd"_s, u"o"_s, QString()}, {u"G2|Gruppe Süd"_s}, {}},
        {"one group: the list shows with it", {1, u"g1"_s, u"O"_s, QString()}, {u"G1|Gruppe Nord"_s}, {}},
        {"three parameters: the text is a finished pattern", {1, u"G"_s, u"O"_s}, {},
         u"Es wurden keine Objektgruppen gefunden !"_s},
        {"three parameters: the whole key matches", {1, u"G1"_s, u"O"_s}, {u"G1|Gruppe Nord"_s}, {}},
        {"another kind", {1, u"*"_s, u"T"_s, QString()}, {u"T1|Pflaster"_s}, {}},
        {"no activity group", {1, u"X"_s, u"T"_s, QString()}, {}, u"Es wurden keine Tätigkeitsgruppen gefunden !"_s},
        {"no budget-post group", {1, u"*"_s, u"H"_s, QString()}, {},
         u"Es wurden keine Haushaltsstellengruppen gefunden !"_s},
        {"no object group", {2, u"Kosten"_s, u"O"_s, QString()}, {}, u"Es wurden keine Objektgruppen gefunden !"_s},
        {"no cost-centre group", {1, u"G1"_s, u"K"_s, QString()}, {},
         u"Es wurden keine Kostenstellengruppen gefunden !"_s},
        {"an unknown kind: nothing, no message", {1, u"*"_s, u"Z"_s, QString()}, {}, {}},
    };
    for (const Fall &f : faelle) {
        QStringList z;
        const Lauf lauf = laufen(u"togrupaw"_s, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            // No row is selected first, so Weiter takes the one that is current on opening, which
            // is the first.
            klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        if (lauf.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Gruppen"_s) << f.was;
            // the first row: its number at 20 characters and the kind letter
            EXPECT_EQ(lauf.ergebnis, breit(z.first().section(u'|', 0, 0), 20) + f.argumente.at(2).toString().toUpper())
                << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
        }
        // A run without rows is not enough to expect a message: for the unknown kind the case
        // leaves meldung empty, and then none may appear.
        EXPECT_EQ(lauf.meldungen, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung}) << f.was;
    }
}

TEST_P(StammAuswahl, TheTaxCodeListLeavesOutUnnamedAndFreeCodes)
{
    // the search text does not filter; code order in every mode
    const QStringList liste{u"U0|Ermäßigt|7,00||0,00"_s, u"U1|Voll|19,00|01.01.2027|20,00"_s};
    // A text that matches nothing, a plain * and a stored key all have to give the same two rows,
    // which shows that neither mode nor text reaches the query's result.
    for (const QVariantList &argumente : {QVariantList{1, u"zz"_s}, QVariantList{2, u"*"_s}, QVariantList{4, u"U1"_s}}) {
        QStringList z;
        const Lauf lauf = laufen(u"toustcaw"_s, argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            // Row 1 is U1, chosen explicitly because row 0 would also come from a Weiter without
            // any selection.
            a.auswahlListe()->setListIndex(1);
            // This list is built on frmauswahlneu, whose buttons sit in a member of another name,
            // so the cast differs from the other tests.
            klick(static_cast<frmauswahlneu &>(a).butWeiterAbbrechen->Command1);
        });
        EXPECT_TRUE(lauf.gezeigt);
        EXPECT_EQ(lauf.titel, u"Auswahl Steuersätze"_s);
        EXPECT_EQ(z, liste);
        EXPECT_EQ(lauf.ergebnis, breit(u"U1"_s));
        EXPECT_TRUE(lauf.meldungen.isEmpty());
    }

    // Abbrechen empties the slot
    const Lauf ab = laufen(u"toustcaw"_s, {1, u"*"_s}, [](Auswahlform &a) {
        // Filled while the list is open, so an empty result can only come from leaving it. The
        // members of the protocol keep the value in the same situation.
        ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
        klick(static_cast<frmauswahlneu &>(a).butWeiterAbbrechen->Command2);
    });
    EXPECT_EQ(ab.ergebnis, QString());

    // only free and unnamed codes left: the message
    ASSERT_TRUE(current().execute(Query(u"DELETE FROM {ustc} WHERE \"ustc_nr\" IN ('U0', 'U1')"_s)).ok());
    // U2 and U3 are still in the table, so the message has to depend on the listed rows and not on
    // an empty table.
    const Lauf keine = laufen(u"toustcaw"_s, {1, u"*"_s});
    EXPECT_FALSE(keine.gezeigt);
    EXPECT_EQ(keine.meldungen, QStringList{u"Es wurden keine Steuercodes gefunden !"_s});
}

TEST_P(StammAuswahl, TheTextModuleListWithItsGroupField)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList zeilen; // the list shown; empty: not shown
        // Expected when the caller passes a group: the field is then closed and the person cannot
        // change to another group.
        bool gruppeGesperrt = false;
        QString gruppe{};     // typed into the group field once the list shows
        // Compared only when gruppe is set, so an empty list here means a group without modules
        // and not a missing expectation.
        QStringList danach{}; // the list after the group was chosen
    };
    const QStringList alle{u"B1|Ohne Gruppe"_s, u"T1|Anrede"_s, u"T2|Gruß"_s, u"T3|Angebot"_s};
    // By name the order is Angebot, Anrede, Gruß, Ohne Gruppe. The text is used as passed even
    // with two parameters: T finds nothing, while t? finds T1, T2 and T3. Choosing AB leaves only
    // T3; 12A is a valid group that no module belongs to, so the list becomes empty but stays
    // open.
    const QList<Fall> faelle{
        {"every module, the group field open", {2, u"*"_s}, {u"T3|Angebot"_s, u"T1|Anrede"_s, u"T2|Gruß"_s,
                                                              u"B1|Ohne Gruppe"_s}},
        {"the group passed: only its modules, the field closed", {2, u"*"_s, u"7"_s}, {u"T1|Anrede"_s, u"T2|Gruß"_s},
         true},
        {"the pattern as passed: no * is added", {1, u"T"_s}, {}},
        {"the pattern as passed", {1, u"t?"_s}, {u"T1|Anrede"_s, u"T2|Gruß"_s, u"T3|Angebot"_s}},
        {"mode 3: every module", {3, u"T3"_s}, alle},
        {"choosing a group refills without sorting again", {1, u"*"_s}, alle, false, u"AB"_s, {u"T3|Angebot"_s}},
        {"a group without modules leaves the list empty and open", {1, u"*"_s}, alle, false, u"12A"_s, {}},
    };
    for (const Fall &f : faelle) {
        QStringList z, danach;
        bool gesperrt = false;
        int aktuell = -2;
        const Lauf lauf = laufen(u"totebaaw"_s, f.argumente, [&](Auswahlform &a) {
            auto &t = static_cast<totebaaw &>(a);
            z = zeilen(a);
            aktuell = a.auswahlListe()->ListIndex();
            // Read before a group is typed, so it describes the field as the form opened it.
            gesperrt = !t.getTebagrup->isEnabled();
            if (!f.gruppe.isEmpty()) {
                // typed and taken with Enter, as a person chooses a group
                QWidget *box = t.getTebagrup->textfeld();
                // The events are processed after setting the focus so that the field is ready for
                // the keys, and again after Enter so that the list has been refilled before its
                // rows are read. Without the second call danach could still hold the old rows.
                box->setFocus();
                QApplication::processEvents();
                tippen(box, f.gruppe);
                taste(box, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
                QApplication::processEvents();
                // The typed text must have become the padded key of a group; otherwise the rows
                // below would be compared for the wrong reason.
                EXPECT_EQ(t.getTebagrup->schluesselText(), breit(f.gruppe)) << f.was;
                danach = zeilen(a);
            }
            // Selects all rows present now, after a possible refill. With an empty list the loop
            // does nothing and Weiter has to answer with an empty string.
            for (int i = 0; i < a.auswahlListe()->ListCount(); ++i)
                a.auswahlListe()->setListSelect(i, true);
            klick(t.Butweiterabbrechen1->Command1);
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        if (!lauf.gezeigt) {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Textbausteine gefunden !"_s}) << f.was;
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
            // Without a list the handler never ran, so caption, current row and field state hold
            // only their starting values.
            continue;
        }
        EXPECT_EQ(lauf.titel, u"Auswahl Textbausteine"_s) << f.was;
        EXPECT_EQ(aktuell, 0) << f.was; // the first row in every mode
        EXPECT_EQ(gesperrt, f.gruppeGesperrt) << f.was;
        // The keys have to match the rows that stood in the list when Weiter was clicked: the
        // refilled ones if a group was chosen, otherwise the first ones.
        const QStringList gewaehlt = f.gruppe.isEmpty() ? z : danach;
        if (!f.gruppe.isEmpty()) {
            EXPECT_EQ(danach, f.danach) << f.was;
        }
        // every row chosen: the 10-character keys in list order
        QString erwartet;
        for (const QString &zeile : gewaehlt)
            erwartet += breit(zeile.section(u'|', 0, 0));
        EXPECT_EQ(lauf.ergebnis, erwartet) << f.was;
        // Splitting by 10 characters has to give one key for each row: the four modules make 40
        // characters and four keys, the empty answer makes none.
        EXPECT_EQ(vz::kl::schluesselTeilen(lauf.ergebnis, 10).size(), gewaehlt.size()) << f.was;
    }
}

TEST_P(StammAuswahl, TheCostCentreListByPostAndOffice)
{
    struct Fall {
        const char *was;
        // In order: mode, text, whether several rows may be chosen, post and office. An empty post
        // or office does not filter.
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis;   // a single hit
    };
    const QString leer;
    // The text gets its * here even when all five parameters are passed: K with post U1 still
    // finds K1 and K2. Adding office A1 leaves K2 alone, which comes back without the list at 20
    // characters.
    const QList<Fall> faelle{
        {"every cost centre by number", {1, u"K"_s}, {u"K1|Grünpflege|U1|A2"_s, u"K2|Straßenbau|U1|A1"_s,
                                                      u"K3|Winterdienst|U2|A1"_s}, {}},
        {"only the post passed, any number of parameters builds the pattern", {1, u"K"_s, false, u"U1"_s, leer},
         {u"K1|Grünpflege|U1|A2"_s, u"K2|Straßenbau|U1|A1"_s}, {}},
        {"post and office: one hit at 20 characters", {1, u"K"_s, false, u"U1"_s, u"A1"_s}, {}, breit(u"K2"_s, 20)},
        {"only the office, by name anywhere in it", {2, u"dienst"_s, true, leer, u"A1"_s}, {},
         breit(u"K3"_s, 20)},
        {"a post without cost centres", {1, u"*"_s, false, u"U9"_s, leer}, {}, {}},
    };
    for (const Fall &f : faelle) {
        QStringList z, kopf;
        bool mehrfach = false;
        const Lauf lauf = laufen(u"tokostawneu"_s, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            mehrfach = a.auswahlListe()->MultiSelect();
            // Columns count from 1 and the entries of kopf from 0, so kopf[2] and kopf[3] below
            // are the headers of columns 3 and 4.
            for (int s = 1; s <= 4; ++s)
                kopf << a.auswahlListe()->ColumnText(s);
            a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        if (lauf.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Kostenstelle"_s) << f.was;
            EXPECT_EQ(kopf[2] + u'|' + kopf[3], u"Ausgabe-Hhst.|Amt/Abteilung"_s) << f.was;
            // value(2) also works for the case with only two arguments: it gives an empty
            // QVariant, which reads as false, the expected default.
            EXPECT_EQ(mehrfach, f.argumente.value(2).toBool()) << f.was;
        } else if (f.ergebnis.isEmpty()) {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurde kein(e) Kostenstelle gefunden !"_s}) << f.was;
        }
    }

    // the labels of the settings name caption, message and headers
    env.set(u"labKost"_s, u"Kostenträger"_s);
    // Set after the loop, because the cases there expect the default words in caption, message and
    // headers.
    env.set(u"labAbam"_s, u"Amt"_s);
    QString kopf;
    const Lauf lauf = laufen(u"tokostawneu"_s, {1, u"*"_s, true}, [&](Auswahlform &a) {
        kopf = a.auswahlListe()->ColumnText(4);
        EXPECT_TRUE(a.auswahlListe()->MultiSelect());
        a.escape();
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Kostenträger"_s);
    EXPECT_EQ(kopf, u"Amt"_s);
    // X begins no cost centre number, so the run ends in the message, which has to use the label
    // as well.
    EXPECT_EQ(laufen(u"tokostawneu"_s, {1, u"X"_s}).meldungen,
              QStringList{u"Es wurde kein(e) Kostenträger gefunden !"_s});
}

TEST_P(StammAuswahl, TheActivityListHidesDeactivatedOnRequest)
{
    const QString keine = u"Diese Tätigkeit ist nicht vorhanden oder deaktiv !"_s;
    // The third parameter hides deactivated activities: A3 gives the message when it is true and a
    // single hit when it is false. A fourth parameter makes the text a finished pattern, so A
    // matches no whole number. The rate 1234.5 is listed as 1.234,50.
    const QList<Listenfall> faelle{
        {"every activity with unit name and rate (blank when 0, none for an unknown unit)", {1, u"A"_s},
         {u"A1|Mähen|Stunde|J|Z1|1.234,50"_s, u"A2|Kehren||J|Z1|"_s, u"A3|Alt|Stunde|J|Z1|10,00"_s}, {}},
        {"hidden: the deactivated one is not listed", {1, u"A"_s, true},
         {u"A1|Mähen|Stunde|J|Z1|1.234,50"_s, u"A2|Kehren||J|Z1|"_s}, {}},
        {"hidden: the only match deactivated gives the message", {1, u"A3"_s, true}, {}, {}, true},
        {"shown: the deactivated one is a hit", {1, u"A3"_s, false}, {}, breit(u"A3"_s)},
        {"four parameters: the text is a finished pattern", {1, u"A"_s, true, true}, {}, {}, true},
    };
    // No check of the current row is passed, so only rows, result and message are compared.
    listenfaelle(u"toaartaw"_s, faelle, keine);
    // the fourth parameter allows several rows
    bool mehrfach = false;
    // The * lists the two active rows, so the list shows and its selection mode can be read; a
    // single hit would never run the handler.
    laufen(u"toaartaw"_s, {1, u"*"_s, true, true}, [&](Auswahlform &a) {
        mehrfach = a.auswahlListe()->MultiSelect();
        a.escape();
    });
    EXPECT_TRUE(mehrfach);
}

// Runs every test of the fixture once on each engine and puts the engine's name into the test
// name, so expected orders such as 12, 120, 12A have to hold for both.
INSTANTIATE_TEST_SUITE_P(Engines, StammAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
