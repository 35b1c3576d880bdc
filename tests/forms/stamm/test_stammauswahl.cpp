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
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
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
    // laufen opens the list by this name. RefusedAndReadOnlyRights also upper-cases it and cuts it
    // to ten characters for the row in glprog, so totebagrupaw is entered there as TOTEBAGRUP. Two
    // members must therefore differ within their first ten characters.
    QString name;
    QString tabelle;
    // The key column differs from table to table while the name column is bez in all of them.
    // seeds() builds its rows from this field, so a wrong column name here already shows when the
    // rows are written.
    QString nrFeld;
    // The width to which a chosen key is padded in the result, and to which a key passed in modes
    // 3 to 5 has to be padded to be found. Only tosakoaw differs from the default with 20
    // characters.
    int breite = 10;
    QString titel;
    // The full text expected when no row matches. It is compared exactly, including the blank
    // before the exclamation mark.
    QString meldung;
    bool recht = true;        // checks the right of its own name
    bool sternVorn = true;    // mode 2 matches anywhere in the name
    bool immerNachNr = false; // lists by number in every mode
};

const QList<Mitglied> &mitglieder()
{
    // The flags at the end of an entry are positional: recht, sternVorn, immerNachNr. To set a
    // later one the earlier ones must be written out as well, as totourawneu does with true, true,
    // true. Entries that stop before the flags keep the defaults of the struct. A new member also
    // needs its table in tabellen(); its rows come from seeds() by themselves.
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
        {u"toabamaw"_s, u"abam"_s, u"abam_nr"_s, 10, u"Auswahl Amt/Abteilung"_s,
         u"Es wurde kein(e) Amt/Abteilung gefunden !"_s, false},
    };
    return m;
}

// A call of a list and what it shows: its rows, or the single hit, or the
// member's message.
struct Listenfall {
    // Printed with each failed expectation. The cases run in a loop, so this text is what tells
    // them apart in the output.
    const char *was;
    QVariantList argumente;
    QStringList zeilen; // empty: not shown
    QString ergebnis;
    // Set when the call must end with the message handed to listenfaelle. Left false, the case
    // demands that no message appears at all, so an unexpected one fails too.
    bool keine = false;
};

// The fixture behind all the lists. It names the tables, fills them with rows chosen so that order
// by number, order by name and the filters give visibly different results, and registers the
// forms. The tests open a list with laufen or beobachten, act on it in a callback while it is
// open, and compare the returned Lauf afterwards.
class StammAuswahl : public vz::test::AuswahlTest {
protected:
    // Runs each case (Escape once the list shows) and checks rows, result and
    // message; the list's current row when it shows goes to `aktuellPruefen`.
    void listenfaelle(const QString &name, const QList<Listenfall> &faelle, const QString &keine,
                      const std::function<void(const Listenfall &, int)> &aktuellPruefen = {})
    {
        for (const Listenfall &f : faelle) {
            QStringList z;
            // Starts at -2, a value that is neither a row nor the -1 used for no row, so a
            // callback that did not run cannot pass for a list standing on its first row.
            int aktuell = -2;
            // Rows and current row are copied while the list is open, because the form is only at
            // hand inside the callback. It ends with Escape, so a case whose list shows expects an
            // empty result; only a single hit, taken without the list, gives a key.
            const Lauf lauf = laufen(name, f.argumente, [&](Auswahlform &a) {
                z = zeilen(a);
                aktuell = a.auswahlListe()->ListIndex();
                a.escape();
            });
            EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
            EXPECT_EQ(z, f.zeilen) << f.was;
            // An empty std::function tests as false, so callers that leave out the last parameter
            // skip the check of the current row. It is also skipped when no list was shown, as
            // there is no row to speak of.
            if (lauf.gezeigt && aktuellPruefen)
                aktuellPruefen(f, aktuell);
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
            EXPECT_EQ(lauf.meldungen, f.keine ? QStringList{keine} : QStringList{}) << f.was;
        }
    }

    // Every table here is filled by seeds() except glprog. That one stays without rows until a
    // test on rights adds the members it wants to restrict.
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"lbed"_s,     u"zbed"_s,    u"tebagrup"_s, u"sako"_s,
                u"firm"_s,   u"tourkopf"_s, u"textauft"_s, u"strasse"_s, u"ortsteil"_s, u"bank"_s,
                u"grup"_s,   u"ustc"_s,     u"teba"_s, u"kost"_s, u"aart"_s, u"artieinh"_s,
                u"abam"_s,   u"hhst"_s,     u"obje"_s, u"karb"_s, u"auftkopf"_s, u"kund"_s};
    }
    // The rows are written out of order on purpose in several tables, so that a list which merely
    // returned them as stored would not match the expected order. Changing or adding a row affects
    // the complete lists that the tests compare, not just the test the row is meant for.
    QList<SeedRows> seeds() const override
    {
        QList<SeedRows> out;
        // The eight members of the common protocol get the same five rows, which lets one table of
        // cases serve them all. Only the table and the name of the key column change.
        for (const Mitglied &m : mitglieder()) {
            auto z = [&](const char *nr, const char *bez) {
                return RowValues{{m.nrFeld, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
            };
            // Three keys begin with 12, so a search for it gives a list, while 7 and AB are single
            // hits. The word Sand starts the name of 12 and ends the name of 12A, which separates
            // a match at the start from a match anywhere. By name the order is Asphalt, Beton
            // Sand, Kies, Sand grob, Zement, thus 7, 12A, 120, 12, AB.
            out.append({m.tabelle,
                        {z("12", "Sand grob"), z("120", "Kies"), z("12A", "Beton Sand"), z("7", "Asphalt"),
                         z("AB", "Zement")}});
        }
        auto strasse = [](const char *nr, const char *bez, int ort) {
            return RowValues{{u"stra_nr"_s, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"orts_nr"_s, ort}};
        };
        // S3 has the district number 0, for which ortsteil holds no row. The older street list
        // writes "Ohne Ortsteil" for it, the newer one leaves the column blank.
        out.append({u"strasse"_s,
                    {strasse("S1", "Hauptstraße", 7), strasse("S2", "Bahnweg", 8), strasse("S3", "Feldweg", 0),
                     strasse("S4", "Am Markt", 7)}});
        auto bank = [](int blz, int id, const char *bez, const char *bic) {
            return RowValues{{u"blz"_s, blz}, {u"blzid"_s, id}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"bic"_s, QString::fromLatin1(bic)}, {u"ort"_s, u"Hamm "_s}};
        };
        // Two entries share the code 12345678 and are stored with id 2 before id 1, so the order
        // by id can be seen. The code 1234 is shorter than eight digits to show the effect of
        // right alignment, and the blank after the town does not appear in the expected rows.
        out.append({u"bank"_s,
                    {bank(12345678, 2, "Sparkasse Filiale", "SPKADE2"), bank(12345678, 1, "Sparkasse", "SPKADE1"),
                     bank(87654321, 3, "Volksbank", "VOLKDE33"), bank(1234, 4, "Kleine Bank", "KLEIDE")}});
        auto gruppe = [](const char *typ, const char *nr, const char *bez, const char *mitglieder = "") {
            return RowValues{{u"typ"_s, QString::fromLatin1(typ)}, {u"grup_nr"_s, QString::fromLatin1(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)}, {u"beweg"_s, QString::fromLatin1(mitglieder)}};
        };
        // the object groups' member lists: one key a line, blanks around them
        out.append({u"grup"_s,
                    {gruppe("O", "G2", "Gruppe Süd", "O2\r\n"), gruppe("O", "G1", "Gruppe Nord", "  O1 \r\nO10\r\nO3X"),
                     gruppe("T", "T1", "Pflaster", "O2"), gruppe("K", "K1", "Kosten")}});
        auto steuer = [](const char *nr, const char *bez, double satz, QDate ab, double neu) {
            return RowValues{{u"ustc_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"prozent"_s, satz}, {u"abdatum"_s, ab}, {u"abprozent"_s, neu}};
        };
        // U2 has a name but the rate 0, U3 has a rate but no name; neither may appear in the list.
        // U1 is the one code with a date and a second rate, so the last two columns are seen both
        // filled and unfilled.
        out.append({u"ustc"_s,
                    {steuer("U1", "Voll", 19, QDate(2027, 1, 1), 20), steuer("U2", "frei 2", 0, {}, 0),
                     steuer("U3", "", 16, {}, 0), steuer("U0", "Ermäßigt", 7, {}, 0)}});
        auto baustein = [](const char *nr, const char *gruppe, const char *bez) {
            return RowValues{{u"teba_nr"_s, QString::fromLatin1(nr)}, {u"tebagrup_nr"_s, QString::fromLatin1(gruppe)},
                             {u"bez"_s, QString::fromUtf8(bez)}, {u"langtext"_s, u"Text"_s}};
        };
        // T1 and T2 belong to group 7 and T3 to AB, both of which exist in tebagrup through the
        // common rows. B1 has no group and appears only while no group filter is set.
        out.append({u"teba"_s,
                    {baustein("T2", "7", "Gruß"), baustein("T1", "7", "Anrede"), baustein("T3", "AB", "Angebot"),
                     baustein("B1", "", "Ohne Gruppe")}});
        auto kost = [](const char *nr, const char *bez, const char *uhst, const char *abam) {
            return RowValues{{u"kost_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"uhst_nr"_s, QString::fromLatin1(uhst)}, {u"abam_nr"_s, QString::fromLatin1(abam)}};
        };
        // U1 is shared by K1 and K2, and A1 by K2 and K3. Post and office together therefore leave
        // exactly K2, while either one alone leaves two cost centres.
        out.append({u"kost"_s,
                    {kost("K2", "Straßenbau", "U1", "A1"), kost("K1", "Grünpflege", "U1", "A2"),
                     kost("K3", "Winterdienst", "U2", "A1")}});
        auto aart = [](const char *nr, const char *bez, int einheit, double satz, bool deaktiv) {
            return RowValues{{u"aart_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"einheit"_s, einheit}, {u"fumabuch"_s, u"J"_s}, {u"zkto_nr"_s, u"Z1"_s},
                             {u"eperssatz2"_s, satz}, {u"deaktiv"_s, deaktiv}};
        };
        // A2 refers to unit 9, which artieinh does not contain, and has the rate 0, so both of its
        // columns must stay blank. A3 is the only deactivated activity.
        out.append({u"aart"_s,
                    {aart("A1", "Mähen", 1, 1234.5, false), aart("A2", "Kehren", 9, 0, false),
                     aart("A3", "Alt", 1, 10, true)}});
        out.append({u"artieinh"_s, {RowValues{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stunde"_s}}}});
        auto ort = [](int nr, const char *bez) { return RowValues{{u"orts_nr"_s, nr}, {u"bez"_s, QString::fromUtf8(bez)}}; };
        // The numbers are integers, but the list orders and searches them by their digits as text:
        // 1, 10, 5, 7, 8. The number 10 is there to tell that order from the numeric one.
        out.append({u"ortsteil"_s, {ort(7, "Nord"), ort(8, "Süd"), ort(1, "Altstadt"), ort(10, "Zentrum"), ort(5, "Hafen")}});
        // The end of validity is set relative to the clock the program uses, not to a fixed date,
        // so the border between expired and still valid lies at the same place on whatever day the
        // tests run.
        const QDate heute = vz::Clock::today();
        auto hhst = [](const char *typ, const char *nr, const char *bez, const char *abam, QDate bis) {
            return RowValues{{u"typ"_s, QString::fromLatin1(typ)}, {u"hhst_nr"_s, QString::fromLatin1(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)}, {u"abam_nr"_s, QString::fromLatin1(abam)},
                             {u"gueltigdat"_s, bis}};
        };
        // U2 is valid until today and must already be missing from the list, U3 is valid until
        // tomorrow and must still be in it. The other posts have no end date and are listed
        // without limit.
        out.append({u"hhst"_s,
                    {hhst("E", "E1", "Gebühren", "A1", {}), hhst("A", "A1", "Bauhof", "A1", {}),
                     hhst("U", "U1", "Unterhalt", "A2", {}), hhst("B", "B1", "Betrieb", "A1", {}),
                     hhst("U", "U2", "Abgelaufen", "A1", heute), hhst("U", "U3", "Noch gültig", "A1", heute.addDays(1))}});
        auto obje = [](const char *nr, const char *bez, const char *stra, int ort) {
            return RowValues{{u"obje_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"stra_nr"_s, QString::fromLatin1(stra)}, {u"orts_nr"_s, ort}};
        };
        // O10 sorts between O1 and O2 because keys are compared as text. O3 has neither street nor
        // district, so the list must keep objects whose street or district finds no row.
        out.append({u"obje"_s,
                    {obje("O1", "Rathaus", "S1", 7), obje("O2", "Schule", "S2", 8), obje("O3", "Bad", "", 0),
                     obje("O10", "Halle", "S4", 7)}});
        auto karb = [](const char *nr, const char *bez, const char *lv, const char *auft, const char *pos, int einheit,
                       double preis, int angebot, int position) {
            return RowValues{{u"karb_nr"_s, QString::fromLatin1(nr)}, {u"bez"_s, QString::fromUtf8(bez)},
                             {u"lv"_s, QString::fromLatin1(lv)},       {u"auft_nr"_s, QString::fromLatin1(auft)},
                             {u"pos"_s, QString::fromLatin1(pos)},     {u"einheit"_s, einheit},
                             {u"epreis"_s, preis},                     {u"angekopf_nr"_s, angebot},
                             {u"angedisp_nr"_s, position}};
        };
        // K2 carries its kind as a small f and must still count as kind F. K3 stores its position
        // with a leading blank, which has to be gone in the joined key AU1-10. AU2 and AU9 have no
        // row in auftkopf, so their order text is blank.
        out.append({u"karb"_s,
                    {karb("K1", "Pflaster", "F", "AU1", "1", 1, 1234.5, 1200, 3), karb("K2", "Rasen mähen", "f", "AU2", "2", 9, 0, 0, 0),
                     karb("K3", "Hecke", "V", "AU1", " 10", 1, 10, 0, 0), karb("K4", "Laub", "V", "AU1", "11", 0, 0, 0, 0),
                     karb("K5", "Zaun", "V", "AU9", "1", 0, 0, 0, 0)}});
        // The order text is longer than the directory list shows. Its first 200 characters are two
        // blanks, 15 for "Sanierung Markt", two for the line end and 181 times x. Trimmed and with
        // the line end turned into one blank, that gives the text expected in
        // TheServiceCatalogueByKindAndOrder.
        out.append({u"auftkopf"_s,
                    {RowValues{{u"auft_nr"_s, u"AU1"_s}, {u"auft_text"_s, u"  Sanierung Markt\r\n"_s + QString(300, u'x')}}}});
        auto kund = [](const char *nr, const char *n1, const char *n2, const char *str, int plz, const char *ort) {
            return RowValues{{u"kund_nr"_s, QString::fromLatin1(nr)}, {u"name1"_s, QString::fromUtf8(n1)},
                             {u"name2"_s, QString::fromUtf8(n2)},      {u"strasse"_s, QString::fromUtf8(str)},
                             {u"plz"_s, plz},                          {u"ort"_s, QString::fromUtf8(ort)},
                             {u"debitor"_s, u"D"_s + QString::fromLatin1(nr)}};
        };
        // The postal code is a number, so 01067 is stored as 1067 and the list has to restore the
        // zero. K3 has no address at all and shows 00000. K1 contains Bau as its second name and
        // K3 starts with Bauer, which tells a match at the start from one inside the text.
        out.append({u"kund"_s,
                    {kund("K1", "Müller", "Bau", "Hauptstr. 1", 1067, "Dresden"),
                     kund("K2", "Schmidt", "", "Weg 2", 59065, "Hamm"), kund("K3", "Bauer", "", "", 0, "")}});
        return out;
    }

    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base's SetUp only returns from that function, not from
        // this one. Without the check the steps below would go on after a set-up that did not
        // succeed.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With "*" the office list shows every office, as the common protocol expects of toabamaw.
        // TheOfficeListWithItsChoiceOfOffices replaces the value with a list of two offices.
        env.set(u"rechteaemt"_s, u"*"_s);
        // Has to run before the test bodies, since they open the lists by name.
        stammAuswahlAnmelden();
    }
};

TEST_P(StammAuswahl, TheProtocolOverEveryMember)
{
    struct Fall {
        const char *was;
        // The parameters as a caller passes them: the mode first, then the text or key. Their
        // number matters too, because a third parameter makes the text a finished pattern.
        QVariantList argumente;
        bool gezeigt;
        QStringList liste; // empty with gezeigt false: the result decides
        // The index of the current row when the list appears, counted from 0. Cases without a list
        // carry -1, which is not compared.
        int aktuell;
        QString ergebnis;  // the key (padded to the member's width) of a single hit
        bool keine = false; // no hit: the member's message
    };
    // Keys are ordered as text, character by character: 12 comes before 120 because it is shorter,
    // 120 before 12A because digits sort before letters, and 7 comes after all that begin with 1.
    const QStringList nachNr{"12", "120", "12A", "7", "AB"};
    const QStringList nachName{"7", "12A", "120", "12", "AB"};
    for (const Mitglied &m : mitglieder()) {
        // totourawneu lists by number even in the modes that otherwise sort by name, so its
        // expected order, and with it the index of the current row, is taken from nachNr.
        const QStringList sortiert = m.immerNachNr ? nachNr : nachName;
        // The text is trimmed and gets a "*" at its end unless it has one, so " 7 " finds the key
        // 7 and "1?a" finds 12A but not 120. In mode 3 the stored key 7 is row 3 by number; 120 in
        // mode 5 is row 2 by name, or row 1 where the list stays by number. With a third parameter
        // "sand" is compared as it stands, and as no name is just that word, the message follows.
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
            const std::string was = m.name.toStdString() + ": " + f.was;
            // No callback is given, so the list is closed with Escape as soon as it has been read.
            // Lauf keeps title, keys and current row from the time it was open.
            const Lauf lauf = laufen(m.name, f.argumente);
            EXPECT_EQ(lauf.gezeigt, f.gezeigt) << was;
            if (f.gezeigt) {
                EXPECT_EQ(lauf.titel, m.titel) << was;
                EXPECT_EQ(lauf.schluessel, f.liste) << was;
                EXPECT_EQ(lauf.aktuell, f.aktuell) << was;
                EXPECT_EQ(lauf.ergebnis, QString()) << was; // Escape leaves the empty slot
                EXPECT_TRUE(lauf.meldungen.isEmpty()) << was;
            } else {
                // A single hit is returned at the full key width, not as typed: " 7 " comes back
                // as 7 followed by nine blanks, or by nineteen for tosakoaw. Without a hit the
                // slot must be empty, even though an earlier case of the loop left a key in it.
                EXPECT_EQ(lauf.ergebnis, f.ergebnis.isEmpty() ? QString() : breit(f.ergebnis, m.breite)) << was;
                EXPECT_EQ(lauf.meldungen, f.keine ? QStringList{m.meldung} : QStringList{}) << was;
            }
        }
        // mode 2: the text anywhere in the name, or only at its start
        const Lauf sand = laufen(m.name, {2, u"sand"_s});
        // The search for "sand" has to find both Sand grob (12) and Beton Sand (12A) where the
        // text may stand anywhere. Two hits open the list, by name with 12A first, or by number
        // with 12 first.
        if (m.sternVorn) {
            EXPECT_TRUE(sand.gezeigt) << m.name.toStdString();
            EXPECT_EQ(sand.schluessel, m.immerNachNr ? QStringList({"12", "12A"}) : QStringList({"12A", "12"}))
                << m.name.toStdString();
        } else {
            EXPECT_FALSE(sand.gezeigt) << m.name.toStdString();
            // Where the text must start the name, only Sand grob is left. One hit is taken without
            // showing the list, so 12 arrives directly as the result.
            EXPECT_EQ(sand.ergebnis, breit(u"12"_s, m.breite)) << m.name.toStdString();
        }
    }
}

TEST_P(StammAuswahl, WeiterAbbrechenAndEscape)
{
    struct Fall {
        const char *was;
        // Runs while the list is open and has to close it by one of the ways under test. The rows
        // are those of mode 1 with an empty text, hence by number for every member, so the same
        // indices fit them all.
        std::function<void(Auswahlform &)> handlung;
        QString ergebnis;
    };
    // A value that no list could return. Finding it in the slot at the end proves that closing the
    // list wrote nothing there.
    const QString vorher = u"VORHER"_s;
    for (const Mitglied &m : mitglieder()) {
        const QList<Fall> faelle{
            {"Weiter takes the current row at full width",
             [&](Auswahlform &f) {
                 f.auswahlListe()->setListIndex(2);
                 // The cast is unchecked, so it holds only as long as each member in mitglieder()
                 // is derived from frmauswahl. A list built on frmauswahlneu has its buttons under
                 // another name and cannot be entered there. Command1 is Weiter and Command2 is
                 // Abbrechen.
                 klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
             },
             breit(u"12A"_s, m.breite)},
            {"a double click takes its row",
             [&](Auswahlform &f) {
                 // Mouse events of a Qt scroll area arrive at its viewport, not at the view
                 // itself, so the double click is sent there with a point in the middle of row 1,
                 // which is 120.
                 doppelklick(f.auswahlListe()->ansicht()->viewport(), zeilenMitte(f.auswahlListe(), 1));
             },
             breit(u"120"_s, m.breite)},
            {"typing moves to the row, Enter takes it",
             [&](Auswahlform &f) {
                 // The small "a" must move the current row to AB, the only key that begins with
                 // that letter. Enter then takes the row the typing reached, so the result shows
                 // that both steps worked.
                 tippen(f.auswahlListe()->ansicht(), u"a"_s);
                 taste(f.auswahlListe()->ansicht(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
             },
             breit(u"AB"_s, m.breite)},
            {"Abbrechen leaves the slot as the caller left it",
             [&](Auswahlform &f) {
                 // Written from inside the open list, because opening it leaves the slot empty and
                 // a value set earlier would be gone. The same holds for the Escape case.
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

TEST_P(StammAuswahl, RefusedAndReadOnlyRights)
{
    Session &s = current();
    Cursor &prog = use(s, u"glprog"_s);
    // The number of the member's character in the rights string, counted from 1. It is raised
    // before use, so the first member gets byte 1 and reads the first character of rechteprog.
    int byte = 0;
    for (const Mitglied &m : mitglieder())
        VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, m.name.toUpper().left(10)}, {u"byte"_s, ++byte}}));
    s.close(u"glprog"_s);
    // The character 0 refuses the list altogether, the character 1 lets it open without an active
    // Weiter button.
    for (const char *rechte : {"0", "1"}) {
        // One character for each member, all alike, so it does not matter here which member reads
        // which position. The string has to be as long as the list of members, or the last ones
        // would have no character of their own.
        env.set(u"rechteprog"_s, QString(mitglieder().size(), QLatin1Char(rechte[0])));
        for (const Mitglied &m : mitglieder()) {
            const std::string was = m.name.toStdString() + " with right " + rechte;
            // The marker tells when the right is checked. A refused call must leave it standing,
            // so the check has to come before the slot is emptied for the new choice.
            env.set(u"toawkey"_s, u"VORHER"_s);
            Lauf lauf = laufen(m.name, {1, QString()}, [](Auswahlform &f) {
                doppelklick(f.auswahlListe()->ansicht()->viewport(), zeilenMitte(f.auswahlListe(), 1));
            });
            // These members do not ask for a right of their own name. They must open with an
            // active Weiter button even when their character is 0, although they are entered in
            // glprog like the others.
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
                // Read-only turns off only the button. The rows stay usable, which the next
                // expectation shows with the key 120 chosen by double click on row 1.
                EXPECT_FALSE(lauf.weiterAn) << was;
                EXPECT_EQ(lauf.ergebnis, breit(u"120"_s, m.breite)) << was; // the double click still chooses
            }
        }
    }
}

TEST_P(StammAuswahl, TheOlderTourListAnswersTheFormsValue)
{
    // Receives the value the form itself answers. It is optional so that a form which answered an
    // empty value can be told from one that answered nothing.
    std::optional<QVariant> wert;
    Lauf lauf = laufen(u"totouraw"_s, {u"unbenutzt"_s}, [](Auswahlform &f) {
        auto &t = static_cast<frmauswahl &>(f);
        // Row 1 is Beton Sand with the key 12A, because this list sorts by name, unlike
        // totourawneu on the same table.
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
    // Escape still gives a value, an empty one. A caller can rely on getting a string back however
    // the list is closed.
    EXPECT_EQ(wert->toString(), QString());

    // an empty table: the list shows, empty, without a message; Weiter gives ""
    ASSERT_TRUE(current().execute(Query(u"DELETE FROM {tourkopf}"_s)).ok());
    QStringList zeilen{u"x"_s};
    lauf = laufen(u"totouraw"_s, {}, [&](Auswahlform &f) {
        zeilen.clear();
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
    }, &wert);
    EXPECT_TRUE(lauf.gezeigt);
    // The list counts as shown although it holds no row. In the newer lists an empty result is a
    // message without a list; here it is a list without a message.
    EXPECT_TRUE(lauf.schluessel.isEmpty());
    EXPECT_TRUE(lauf.meldungen.isEmpty());
    ASSERT_TRUE(wert.has_value());
    EXPECT_EQ(wert->toString(), QString());
}

TEST_P(StammAuswahl, TheOlderStreetListAnswersStreetDistrictAndKeys)
{
    // The character that ends each field of the answer. It follows the last field as well, so a
    // caller that splits at it gets an empty part at the end.
    const QChar t(0x00FF);
    // Hides the fixture's function of the same name and reads only columns 1 and 2, street and
    // district. Only the street is trimmed; the district stays as the cell holds it, which is why
    // the expected "Ohne Ortsteil" is filled up to 30 characters.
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
        // Three parameters leave the list at one row. Several rows need the fourth parameter, as
        // in the next call.
        EXPECT_FALSE(s.Getlistbox1->MultiSelect());
        // By name the rows are Am Markt, Bahnweg, Feldweg, Hauptstraße, so index 3 is Hauptstraße
        // with the key S1.
        s.Getlistbox1->setListIndex(3);
        klick(s.Butweiterabbrechen1->Command1);
    }, &wert);
    EXPECT_EQ(lauf.titel, u"Auswahl-Straße"_s);
    EXPECT_EQ(liste, (QStringList{u"Am Markt|Nord"_s, u"Bahnweg|Süd"_s,
                                  u"Feldweg|"_s + u"Ohne Ortsteil"_s.leftJustified(30, u' '), u"Hauptstraße|Nord"_s}));
    ASSERT_TRUE(wert.has_value());
    // One row gives four fields: street, district, the key at ten characters and the district
    // number right-aligned to four, so 7 becomes three blanks and the digit. With several rows
    // allowed the number comes without those blanks.
    EXPECT_EQ(wert->toString(), u"Hauptstraße"_s + t + u"Nord"_s + t + breit(u"S1"_s) + t + u"   7"_s + t);

    // one district, several rows chosen: every chosen row, the number as listed
    lauf = laufen(u"tostraaw"_s, {7, QString(), QString(), true}, [&](Auswahlform &f) {
        liste = zeilen(f);
        auto &s = static_cast<frmauswahl &>(f);
        EXPECT_TRUE(s.Getlistbox1->MultiSelect());
        // The rows are selected in reverse, 1 before 0. The answer must still begin with Am Markt,
        // so the order of the list decides and not the order of the choice.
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
    // Builds the 14 characters this list returns: the code right-aligned to eight, then the id
    // right-aligned to six. Code 12345678 with id 1 becomes the eight digits, five blanks and 1.
    // The id is needed because the code alone does not name one entry.
    auto schluessel = [](int blz, int id) {
        return QString::number(blz).rightJustified(8, u' ') + QString::number(id).rightJustified(6, u' ');
    };
    // A row reads code, BIC, name, an empty column, town and id. The search compares the code in
    // its right-aligned form: 1234 is stored as four blanks and the digits, so a search for 1234
    // passes it by and finds the two entries of 12345678. In mode 4 the same blanks put that bank
    // first.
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
    listenfaelle(u"tobankaw"_s, faelle, keine, [](const Listenfall &f, int aktuell) {
        // Mode 4 passes the key of the Volksbank, which is row 3, yet the list opens on row 0.
        // Unlike the common protocol, the bank list does not look for the key passed.
        EXPECT_EQ(aktuell, 0) << f.was; // the first row in every mode
    });

    // both chosen: the first only; the framework's bank fields open this list
    const Lauf beide = beobachten([] { vz::kl::tobankaw(1, u"12345678"_s); }, [](Auswahlform &a) {
        // The list opens for one row only, so several are allowed here from outside. Weiter must
        // still return a single key of 14 characters and not two joined ones.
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
        QVariantList argumente;
        QStringList zeilen; // the list shown; empty: not shown
        QString meldung;
    };
    // The parameters are mode, text, kind and one more whose mere presence decides about the
    // pattern: with four the text gets its "*", with three it is used as passed, so "G" finds
    // nothing and "G1" its group. The kind limits every search: Kosten exists as a group of kind K
    // but is not found under O. Small kind letters work like capital ones.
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
            klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
        });
        // A list is expected even for a single group. Unlike the members of the common protocol,
        // this one does not take a lone hit by itself.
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
        // The unknown kind Z is the one case with neither a list nor a message; the wording of the
        // others depends on the kind.
        EXPECT_EQ(lauf.meldungen, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung}) << f.was;
    }
}

TEST_P(StammAuswahl, TheTaxCodeListLeavesOutUnnamedAndFreeCodes)
{
    // the search text does not filter; code order in every mode
    const QStringList liste{u"U0|Ermäßigt|7,00||0,00"_s, u"U1|Voll|19,00|01.01.2027|20,00"_s};
    // Three different modes with a text that matches nothing, a wildcard and an existing key must
    // all give the same two rows, as neither the mode nor the text has any effect on this list.
    for (const QVariantList &argumente : {QVariantList{1, u"zz"_s}, QVariantList{2, u"*"_s}, QVariantList{4, u"U1"_s}}) {
        QStringList z;
        const Lauf lauf = laufen(u"toustcaw"_s, argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            a.auswahlListe()->setListIndex(1);
            // This list is built on frmauswahlneu, where the pair of buttons is
            // butWeiterAbbrechen. Casting it to frmauswahl as in the tests above would be
            // undefined behaviour.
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
        // The marker is written while the list is open and must be gone after Abbrechen. That is
        // the opposite of the lists on frmauswahl, which leave the slot alone.
        ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
        klick(static_cast<frmauswahlneu &>(a).butWeiterAbbrechen->Command2);
    });
    EXPECT_EQ(ab.ergebnis, QString());

    // only free and unnamed codes left: the message
    ASSERT_TRUE(current().execute(Query(u"DELETE FROM {ustc} WHERE \"ustc_nr\" IN ('U0', 'U1')"_s)).ok());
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
        // True when the caller passed the group as third parameter. The field then shows that
        // group and must not be open to a change.
        bool gruppeGesperrt = false;
        QString gruppe{};     // typed into the group field once the list shows
        QStringList danach{}; // the list after the group was chosen
    };
    const QStringList alle{u"B1|Ohne Gruppe"_s, u"T1|Anrede"_s, u"T2|Gruß"_s, u"T3|Angebot"_s};
    // Here the text is used exactly as passed with any number of parameters: "T" matches no key,
    // "t?" matches T1, T2 and T3. By name the order is Angebot, Anrede, Gruß, Ohne Gruppe, thus
    // T3, T1, T2, B1. Group 12A exists among the common rows but has no module, which checks that
    // the open list may become empty without closing.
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
            gesperrt = !t.getTebagrup->isEnabled();
            if (!f.gruppe.isEmpty()) {
                // typed and taken with Enter, as a person chooses a group
                QWidget *box = t.getTebagrup->textfeld();
                box->setFocus();
                // Lets the change of focus take effect before the first key is sent. The second
                // call after Enter lets the refill finish before the rows are read again.
                QApplication::processEvents();
                tippen(box, f.gruppe);
                taste(box, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
                QApplication::processEvents();
                EXPECT_EQ(t.getTebagrup->schluesselText(), breit(f.gruppe)) << f.was;
                danach = zeilen(a);
            }
            // Selects whatever is in the list at this moment, so after a choice of group only the
            // refilled rows are taken. With an empty list the loop does nothing and Weiter gives
            // an empty result.
            for (int i = 0; i < a.auswahlListe()->ListCount(); ++i)
                a.auswahlListe()->setListSelect(i, true);
            klick(t.Butweiterabbrechen1->Command1);
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        if (!lauf.gezeigt) {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Textbausteine gefunden !"_s}) << f.was;
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
            // Without a list there is no title, no group field and no selection to compare, so the
            // rest of the loop body does not apply.
            continue;
        }
        EXPECT_EQ(lauf.titel, u"Auswahl Textbausteine"_s) << f.was;
        EXPECT_EQ(aktuell, 0) << f.was; // the first row in every mode
        EXPECT_EQ(gesperrt, f.gruppeGesperrt) << f.was;
        const QStringList gewaehlt = f.gruppe.isEmpty() ? z : danach;
        if (!f.gruppe.isEmpty()) {
            EXPECT_EQ(danach, f.danach) << f.was;
        }
        // every row chosen: the 10-character keys in list order
        QString erwartet;
        for (const QString &zeile : gewaehlt)
            erwartet += breit(zeile.section(u'|', 0, 0));
        EXPECT_EQ(lauf.ergebnis, erwartet) << f.was;
        // Cuts the result back into keys of ten characters and counts them. Four chosen modules
        // give 40 characters and four keys; an empty result must give no key at all, not one empty
        // key.
        EXPECT_EQ(vz::kl::schluesselTeilen(lauf.ergebnis, 10).size(), gewaehlt.size()) << f.was;
    }
}

TEST_P(StammAuswahl, TheCostCentreListByPostAndOffice)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis;   // a single hit
    };
    const QString leer;
    // After mode and text come the flag for several rows, the post and the office; an empty string
    // means no filter. In this list further parameters do not turn the text into a finished
    // pattern, so "K" with five parameters still finds K1 and K2. The search for "dienst" with
    // office A1 leaves Winterdienst alone, which returns K3 at 20 characters.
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
            // Columns count from 1 while kopf counts from 0, so kopf[2] and kopf[3] below are the
            // headers of columns 3 and 4.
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
            // value(2) gives an invalid QVariant when the call had only two parameters, and that
            // converts to false. The same line so covers calls with and without the flag.
            EXPECT_EQ(mehrfach, f.argumente.value(2).toBool()) << f.was;
        } else if (f.ergebnis.isEmpty()) {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurde kein(e) Kostenstelle gefunden !"_s}) << f.was;
        }
    }

    // the labels of the settings name caption, message and headers
    env.set(u"labKost"_s, u"Kostenträger"_s);
    env.set(u"labAbam"_s, u"Amt"_s);
    QString kopf;
    const Lauf lauf = laufen(u"tokostawneu"_s, {1, u"*"_s, true}, [&](Auswahlform &a) {
        kopf = a.auswahlListe()->ColumnText(4);
        EXPECT_TRUE(a.auswahlListe()->MultiSelect());
        a.escape();
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Kostenträger"_s);
    EXPECT_EQ(kopf, u"Amt"_s);
    EXPECT_EQ(laufen(u"tokostawneu"_s, {1, u"X"_s}).meldungen,
              QStringList{u"Es wurde kein(e) Kostenträger gefunden !"_s});
}

TEST_P(StammAuswahl, TheActivityListHidesDeactivatedOnRequest)
{
    const QString keine = u"Diese Tätigkeit ist nicht vorhanden oder deaktiv !"_s;
    // The third parameter hides deactivated activities, the fourth allows several rows and makes
    // the text a finished pattern. Hiding A3 when it is the only match has to end in the message,
    // while with the flag false the same search returns its key. The rate 1234.5 is shown as
    // 1.234,50.
    const QList<Listenfall> faelle{
        {"every activity with unit name and rate (blank when 0, none for an unknown unit)", {1, u"A"_s},
         {u"A1|Mähen|Stunde|J|Z1|1.234,50"_s, u"A2|Kehren||J|Z1|"_s, u"A3|Alt|Stunde|J|Z1|10,00"_s}, {}},
        {"hidden: the deactivated one is not listed", {1, u"A"_s, true},
         {u"A1|Mähen|Stunde|J|Z1|1.234,50"_s, u"A2|Kehren||J|Z1|"_s}, {}},
        {"hidden: the only match deactivated gives the message", {1, u"A3"_s, true}, {}, {}, true},
        {"shown: the deactivated one is a hit", {1, u"A3"_s, false}, {}, breit(u"A3"_s)},
        {"four parameters: the text is a finished pattern", {1, u"A"_s, true, true}, {}, {}, true},
    };
    listenfaelle(u"toaartaw"_s, faelle, keine);
    // the fourth parameter allows several rows
    bool mehrfach = false;
    // Uses "*" because with four parameters a plain "A" finds nothing, and without a list there
    // would be no setting to read.
    laufen(u"toaartaw"_s, {1, u"*"_s, true, true}, [&](Auswahlform &a) {
        mehrfach = a.auswahlListe()->MultiSelect();
        a.escape();
    });
    EXPECT_TRUE(mehrfach);
}

TEST_P(StammAuswahl, TheBudgetPostListByKindOfficeAndValidity)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis;   // a single hit, or the current row taken with Weiter
        QString meldung{};
        QString titel{};
        // The expected row when the list appears. As Weiter is pressed without moving, it also
        // decides which key is the result.
        int aktuell = 0;
        QStringList einstellungen{}; // setting, value, ...
    };
    const QString leer;
    // The result of this list: the number padded to 20 characters and then the letter of its kind.
    // The letter is part of the key, because the same number may exist under several kinds.
    auto k = [](const char *nr, char art) { return breit(QString::fromLatin1(nr), 20) + QLatin1Char(art); };
    // Must be the same day as the end date of U3 in seeds(), which is also the clock's today plus
    // one.
    const QString bis = vz::Clock::today().addDays(1).toString(u"dd.MM.yyyy"_s);
    const QString u3 = u"U|U3|Noch gültig|A1|"_s + bis;
    // The parameters are mode, text, kind and office. Under the old posts kind A also brings E,
    // and B also brings U; with AlteHHST at 0 only A1 is left and is taken directly. In mode 3 the
    // number alone is not enough: U3 with kind U is found in row 1, with kind UB no row matches
    // and the first one stays current. U1 belongs to office A2, so finding it with A1 passed shows
    // that AlleUnterabschnitte lifts the office filter.
    const QList<Fall> faelle{
        {"kind A lists A and E under the old posts, by number", {1, u"*"_s, u"A"_s, leer},
         {u"A|A1|Bauhof|A1|"_s, u"E|E1|Gebühren|A1|"_s}, k("A1", 'A'), {}, u"Auswahl Ausgabe-Hhst."_s},
        {"kind A without the old posts: one hit", {1, u"*"_s, u"A"_s, leer}, {}, k("A1", 'A'), {}, {}, 0,
         {u"AlteHHST"_s, u"0"_s}},
        {"kind U: a post valid until today is not listed, one until tomorrow is", {1, u"u"_s, u"U"_s, leer},
         {u"U|U1|Unterhalt|A2|"_s, u3}, k("U1", 'U'), {}, u"Auswahl Ausgabe-Hhst."_s},
        {"kind B with U under the old posts, by name", {2, u"*"_s, u"B"_s, leer},
         {u"B|B1|Betrieb|A1|"_s, u3, u"U|U1|Unterhalt|A2|"_s}, k("B1", 'B'), {}, u"Auswahl Haushaltsstellen"_s},
        {"kind UB", {1, u"*"_s, u"UB"_s, leer}, {u"B|B1|Betrieb|A1|"_s, u"U|U1|Unterhalt|A2|"_s, u3}, k("B1", 'B')},
        {"kind X: every kind of the office", {1, u"*"_s, u"X"_s, u"A1"_s},
         {u"A|A1|Bauhof|A1|"_s, u"B|B1|Betrieb|A1|"_s, u"E|E1|Gebühren|A1|"_s, u3}, k("A1", 'A')},
        {"the office is ignored when every subsection may be chosen", {1, u"U1"_s, u"X"_s, u"A1"_s}, {}, k("U1", 'U'),
         {}, {}, 0, {u"AlleUnterabschnitte"_s, u"1"_s}},
        {"the office passed", {1, u"*"_s, u"U"_s, u"A2"_s}, {}, k("U1", 'U')},
        {"mode 3: the row of kind and number passed is current", {3, breit(u"U3"_s, 20), u"U"_s, leer},
         {u"U|U1|Unterhalt|A2|"_s, u3}, k("U3", 'U'), {}, {}, 1},
        {"mode 3: the number of another kind stays on the first row", {3, breit(u"U3"_s, 20), u"UB"_s, leer},
         {u"B|B1|Betrieb|A1|"_s, u"U|U1|Unterhalt|A2|"_s, u3}, k("B1", 'B')},
        {"three parameters: a finished pattern", {1, u"E"_s, u"E"_s}, {}, {},
         u"Es wurde kein(e) Einnahme-Hhst. gefunden !"_s},
        {"kind E without a post: its message", {2, u"zz"_s, u"E"_s, leer}, {}, {},
         u"Es wurde kein(e) Einnahme-Hhst. gefunden !"_s},
        {"kind B without a post: no message", {1, u"zz"_s, u"B"_s, leer}, {}, {}},
        {"an unknown kind lists nothing", {1, u"*"_s, u"Q"_s, leer}, {}, {}},
    };
    for (const Fall &f : faelle) {
        // The settings are stored as pairs, so the loop goes by two and an odd entry at the end is
        // left out. The same loop after the run sets them back to empty, or they would reach into
        // the next case.
        for (int i = 0; i + 1 < f.einstellungen.size(); i += 2)
            env.set(f.einstellungen[i], f.einstellungen[i + 1]);
        QStringList z;
        int aktuell = -2;
        QString kopf;
        // Starts as true, the opposite of what is expected, so the check below can pass only if
        // the callback has read the list.
        bool mehrfach = true;
        const Lauf lauf = laufen(u"tohhstaw"_s, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            aktuell = a.auswahlListe()->ListIndex();
            kopf = a.auswahlListe()->ColumnText(2);
            mehrfach = a.auswahlListe()->MultiSelect();
            klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
        });
        for (int i = 0; i + 1 < f.einstellungen.size(); i += 2)
            env.set(f.einstellungen[i], QString());
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung}) << f.was;
        if (lauf.gezeigt) {
            EXPECT_EQ(aktuell, f.aktuell) << f.was;
            EXPECT_FALSE(mehrfach) << f.was;
            if (!f.titel.isEmpty()) {
                EXPECT_EQ(lauf.titel, f.titel) << f.was;
                // Header and caption share their wording: mid(8) cuts off "Auswahl " with its
                // eight characters, which turns "Auswahl Ausgabe-Hhst." into the header
                // "Ausgabe-Hhst.". Only the caption for Haushaltsstellen goes with the plain
                // header Nummer.
                EXPECT_EQ(kopf, f.titel == u"Auswahl Haushaltsstellen"_s ? u"Nummer"_s : f.titel.mid(8)) << f.was;
            }
        }
    }
    // the fifth parameter allows several rows: each gives number and kind
    const Lauf zwei = laufen(u"tohhstaw"_s, {1, u"*"_s, u"A"_s, leer, true}, [](Auswahlform &a) {
        a.auswahlListe()->setListSelect(0, true);
        a.auswahlListe()->setListSelect(1, true);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    // Two chosen rows are joined without a separator, 21 characters each, so a caller has to cut
    // the 42 characters by that width.
    EXPECT_EQ(zwei.ergebnis, k("A1", 'A') + k("E1", 'E'));
}

TEST_P(StammAuswahl, TheOfficeListWithItsChoiceOfOffices)
{
    // Only office 7 gets a second name, as the common rows fill just key and bez. It makes Asphalt
    // and Hochbau join to AsphaltHochbau, in which "althoch" runs across the border of the two
    // names.
    ASSERT_TRUE(current().execute(Query(u"UPDATE {abam} SET \"bez2\" = 'Hochbau' WHERE \"abam_nr\" = '7'"_s)).ok());
    // The user's offices, separated by a carriage return. Keys 12 and 7 are allowed, 12A and 120
    // are not, so comparing only the beginning of a key would let too much through.
    env.set(u"rechteaemt"_s, u"12\r7"_s);
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList zeilen; // under "Standard"; empty: not shown
        QString ergebnis{};
        QStringList alle{}; // after the choice "Alle"
    };
    // The search for "kies" matches office 120, which the user may not see. It must end like a
    // search without any hit, with the message and an empty result. The first list is in order of
    // names, so office 7 with Asphalt stands before 12 with Sand grob.
    const QList<Fall> faelle{
        {"Standard: only the offices of the user, then Alle: every office, not sorted again", {4, u"*"_s},
         {u"7|Asphalt|Hochbau"_s, u"12|Sand grob|"_s},
         {},
         {u"7|Asphalt|Hochbau"_s, u"12A|Beton Sand|"_s, u"120|Kies|"_s, u"12|Sand grob|"_s, u"AB|Zement|"_s}},
        {"mode 2: name and second name joined without a blank", {2, u"althoch"_s}, {}, breit(u"7"_s)},
        {"mode 2: an office the user may not see is no hit", {2, u"kies"_s}, {}, {}},
    };
    for (const Fall &f : faelle) {
        QStringList z, alle;
        const Lauf lauf = laufen(u"toabamaw"_s, f.argumente, [&](Auswahlform &a) {
            auto &o = static_cast<toabamaw &>(a);
            z = zeilen(a);
            EXPECT_EQ(o.getcboAbam->liste(o.getcboAbam->listIndex()), u"Standard"_s);
            // Entry 0 is Standard and is chosen when the list opens, entry 1 is Alle. Changing it
            // refills the open list, so the rows can be read again on the next line.
            o.getcboAbam->setListIndex(1);
            alle = zeilen(a);
            a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(alle, f.alle) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        // The message belongs only to a call that gave neither a list nor a key. The hit on office
        // 7 also comes without a list but must stay silent.
        EXPECT_EQ(lauf.meldungen, !lauf.gezeigt && f.ergebnis.isEmpty()
                                      ? QStringList{u"Es wurde kein(e) Amt/Abteilung gefunden !"_s}
                                      : QStringList{})
            << f.was;
    }
}

TEST_P(StammAuswahl, TheDistrictListByItsDigits)
{
    const QString keine = u"Es wurden keine Orte gefunden !"_s;
    const QList<Listenfall> faelle{
        {"mode 1: the digits begin with the text", {1, u"1"_s}, {u"1|Altstadt"_s, u"10|Zentrum"_s}, {}},
        {"mode 1: one district: its digits without blanks", {1, u"5"_s}, {}, u"5"_s},
        {"mode 2: by name", {2, u"d"_s}, {u"1|Altstadt"_s, u"7|Nord"_s, u"8|Süd"_s}, {}},
        {"mode 3: every district, the one passed current", {3, u"5"_s.rightJustified(10, u' ')},
         {u"1|Altstadt"_s, u"10|Zentrum"_s, u"5|Hafen"_s, u"7|Nord"_s, u"8|Süd"_s}, {}},
        {"no district", {1, u"9"_s}, {}, {}, true},
        {"wildcards only", {1, u"??"_s}, {}, u"10"_s},
        {"quotes and a LIKE character are plain text", {2, u"'%_"_s}, {}, {}, true},
    };
    listenfaelle(u"toortsaw"_s, faelle, keine, [](const Listenfall &f, int aktuell) {
        // Mode 3 passes the number 5, which is row 2 in the order 1, 10, 5, 7, 8. The other modes
        // start on row 0.
        EXPECT_EQ(aktuell, f.argumente.at(0).toInt() == 3 ? 2 : 0) << f.was;
    });
    // Weiter: the chosen number as 10 characters right-aligned
    const Lauf lauf = laufen(u"toortsaw"_s, {1, u"1"_s}, [](Auswahlform &a) {
        a.auswahlListe()->setListIndex(1);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    // Weiter returns the number right-aligned to ten characters, whereas the single hit in the
    // cases above comes back as bare digits. A caller has to cope with both forms.
    EXPECT_EQ(lauf.ergebnis, u"10"_s.rightJustified(10, u' '));
    EXPECT_EQ(lauf.titel, u"Auswahl Ortsteile"_s);
}

TEST_P(StammAuswahl, TheStreetAndObjectListsWithTheirFilters)
{
    // a district (or a group) chosen in a filter field of the open list as a
    // person does: typed and taken with Enter
    auto filterWaehlen = [](vz::kl::suchenfeld *feld, const QString &text) {
        QWidget *box = feld->textfeld();
        box->setFocus();
        QApplication::processEvents();
        tippen(box, text);
        taste(box, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        QApplication::processEvents();
    };
    struct Fall {
        const char *name;
        const char *was;
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis{};
        QString ort{};       // chosen in the district field once the list shows
        QString gruppe{};    // chosen in the group field
        QStringList danach{};
        bool loeschen = false; // then the district's "Filter löschen"
        QStringList geloescht{};
    };
    // District 7 leaves S1 and S4. Group G1 lists O1, O10 and O3X on separate lines: O1 must match
    // in spite of its blanks, and O3 must not match O3X. District 8 together with G1 leaves
    // nothing, as O2 is not in that group. In mode 2 the object list also searches street and
    // district, so "nord" gives Halle before Rathaus, while the street list answers the same text
    // with its message.
    const QList<Fall> faelle{
        {"tostraawneu", "every street with its district, by number", {1, u"s"_s},
         {u"S1|Hauptstraße|Nord"_s, u"S2|Bahnweg|Süd"_s, u"S3|Feldweg|"_s, u"S4|Am Markt|Nord"_s}, {}, u"7"_s, {},
         {u"S1|Hauptstraße|Nord"_s, u"S4|Am Markt|Nord"_s}, true,
         {u"S1|Hauptstraße|Nord"_s, u"S2|Bahnweg|Süd"_s, u"S3|Feldweg|"_s, u"S4|Am Markt|Nord"_s}},
        {"tostraawneu", "mode 2 on the street's name only", {2, u"nord"_s}, {}, {}},
        {"tostraawneu", "one street", {2, u"markt"_s}, {}, breit(u"S4"_s)},
        {"toobjeaw", "every object with street and district", {1, u"O"_s},
         {u"O1|Rathaus|Hauptstraße|Nord"_s, u"O10|Halle|Am Markt|Nord"_s, u"O2|Schule|Bahnweg|Süd"_s, u"O3|Bad||"_s},
         {}, u"8"_s, {}, {u"O2|Schule|Bahnweg|Süd"_s}, true,
         {u"O1|Rathaus|Hauptstraße|Nord"_s, u"O10|Halle|Am Markt|Nord"_s, u"O2|Schule|Bahnweg|Süd"_s, u"O3|Bad||"_s}},
        {"toobjeaw", "the group's member list, its lines with blanks", {1, u"*"_s},
         {u"O1|Rathaus|Hauptstraße|Nord"_s, u"O10|Halle|Am Markt|Nord"_s, u"O2|Schule|Bahnweg|Süd"_s, u"O3|Bad||"_s},
         {}, {}, u"G1"_s, {u"O1|Rathaus|Hauptstraße|Nord"_s, u"O10|Halle|Am Markt|Nord"_s}},
        {"toobjeaw", "district and group together", {1, u"*"_s},
         {u"O1|Rathaus|Hauptstraße|Nord"_s, u"O10|Halle|Am Markt|Nord"_s, u"O2|Schule|Bahnweg|Süd"_s, u"O3|Bad||"_s},
         {}, u"8"_s, u"G1"_s, {}},
        {"toobjeaw", "mode 2: the street's name matches", {2, u"bahn"_s}, {}, breit(u"O2"_s, 20)},
        {"toobjeaw", "mode 2: the district's name matches, by name", {2, u"nord"_s},
         {u"O10|Halle|Am Markt|Nord"_s, u"O1|Rathaus|Hauptstraße|Nord"_s}},
        {"toobjeaw", "mode 1 on the key only", {1, u"schule"_s}, {}, {}},
    };
    for (const Fall &f : faelle) {
        const QString name = QString::fromLatin1(f.name);
        const std::string was = std::string(f.name) + ": " + f.was;
        QStringList z, danach, geloescht;
        const Lauf lauf = laufen(name, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            auto *orts = a.findChild<vz::kl::suchenfeld *>(u"getOrts"_s);
            auto *grup = a.findChild<vz::kl::suchenfeld *>(u"getGrup"_s);
            ASSERT_NE(orts, nullptr);
            // Looking the fields up by object name serves both forms with one callback. The group
            // field must exist in the object list and must not exist in the street list.
            EXPECT_EQ(grup != nullptr, name == u"toobjeaw"_s);
            EXPECT_TRUE(orts->schluessel().toDouble() == 0);
            if (!f.ort.isEmpty())
                filterWaehlen(orts, f.ort);
            if (!f.gruppe.isEmpty())
                filterWaehlen(grup, f.gruppe);
            danach = zeilen(a);
            if (f.loeschen) {
                auto *knopf = a.findChild<QAbstractButton *>(u"cmdgetOrtsLoeschen"_s);
                ASSERT_NE(knopf, nullptr);
                EXPECT_EQ(knopf->toolTip(), u"Filter löschen"_s);
                // Only the district filter is removed this way. In the cases that use it no group
                // is set, so the complete list has to come back.
                klick(knopf);
                geloescht = zeilen(a);
            }
            a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << was;
        EXPECT_EQ(z, f.zeilen) << was;
        if (lauf.gezeigt) {
            // Without a chosen filter the second reading must equal the first. The cases that use
            // a filter carry their own list, which may be empty as for district and group
            // together.
            EXPECT_EQ(danach, f.ort.isEmpty() && f.gruppe.isEmpty() ? f.zeilen : f.danach) << was;
            EXPECT_EQ(geloescht, f.geloescht) << was;
            EXPECT_TRUE(lauf.meldungen.isEmpty()) << was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << was;
            EXPECT_EQ(lauf.meldungen, f.ergebnis.isEmpty() ? QStringList{name == u"toobjeaw"_s
                                                                              ? u"Es wurde kein(e) Objekt gefunden !"_s
                                                                              : u"Es wurden keine Strassen gefunden !"_s}
                                                           : QStringList{})
                << was;
        }
    }
    // the object label of the settings names caption, header and message; the
    // third parameter allows several rows (and makes the text a finished
    // pattern)
    env.set(u"labObje"_s, u"Anlage"_s);
    QString kopf;
    bool mehrfach = false;
    // With a third parameter the plain "O" is no longer extended and matches no key, so the
    // message with the new label appears. The next call has to write "O*" itself to get a list.
    EXPECT_EQ(laufen(u"toobjeaw"_s, {1, u"O"_s, true}).meldungen, QStringList{u"Es wurde kein(e) Anlage gefunden !"_s});
    const Lauf lauf = laufen(u"toobjeaw"_s, {1, u"O*"_s, true}, [&](Auswahlform &a) {
        kopf = a.auswahlListe()->ColumnText(1);
        mehrfach = a.auswahlListe()->MultiSelect();
        a.escape();
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Anlage"_s);
    EXPECT_EQ(kopf, u"Anlage"_s);
    EXPECT_TRUE(mehrfach);
    EXPECT_EQ(laufen(u"toobjeaw"_s, {1, u"X"_s}).meldungen, QStringList{u"Es wurde kein(e) Anlage gefunden !"_s});
}

TEST_P(StammAuswahl, TheServiceCatalogueByKindAndOrder)
{
    struct Fall {
        const char *name;
        const char *was;
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis{}; // a single hit, or every row chosen
        // The setting overrides what the caller asks for: kind F of order AU1 alone would be the
        // single hit K1, with the setting at 1 all five items are listed.
        bool alleAn = false;        // setting LVanzeigen "1"
        bool ankreuzen = false;     // tick getctrlAlle once the list shows
        QStringList danach{};
    };
    // the first 200 characters of the order text, trimmed, as one line
    const QString text = u"Sanierung Markt "_s + QString(181, u'x');
    // The parameters are mode, text, kind, order and the flag for several rows; ALLE stands for
    // every kind. K2 has unit 9, a price of 0 and no offer, so those columns stay blank. The
    // directory list joins order number and position to a key such as AU1-10, which is returned at
    // 20 characters; two chosen rows give 40.
    const QList<Fall> faelle{
        {"tokarbaw", "every kind: the columns, numbers blank when 0", {1, u"k"_s, u"ALLE"_s, QString()},
         {u"K1|Pflaster|Stunde|1.234,50|1.200|3|F"_s, u"K2|Rasen mähen|||||f"_s, u"K3|Hecke|Stunde|10,00|||V"_s,
          u"K4|Laub|||||V"_s, u"K5|Zaun|||||V"_s}},
        {"tokarbaw", "kind F of one order: one hit", {1, u"*"_s, u"f"_s, u"AU1"_s}, {}, breit(u"K1"_s)},
        {"tokarbaw", "kind F in any case of its letter", {2, u"*"_s, u"F"_s, QString()},
         {u"K1|Pflaster|Stunde|1.234,50|1.200|3|F"_s, u"K2|Rasen mähen|||||f"_s}},
        {"tokarbaw", "setting LVanzeigen 1: every kind of every order", {1, u"*"_s, u"F"_s, u"AU1"_s},
         {u"K1|Pflaster|Stunde|1.234,50|1.200|3|F"_s, u"K2|Rasen mähen|||||f"_s, u"K3|Hecke|Stunde|10,00|||V"_s,
          u"K4|Laub|||||V"_s, u"K5|Zaun|||||V"_s},
         {}, true},
        {"tokarbaw", "no item", {2, u"beton"_s, u"ALLE"_s, QString()}, {}, {}},
        {"toleveaw", "the directory of one order: key, name, order text", {1, u"*"_s, u"V"_s, u"AU1"_s, true},
         {u"AU1-10|Hecke|"_s + text + u"|AU1"_s, u"AU1-11|Laub|"_s + text + u"|AU1"_s},
         breit(u"AU1-10"_s, 20) + breit(u"AU1-11"_s, 20)},
        {"toleveaw", "one item: its key at 20 characters", {2, u"laub"_s, u"V"_s, u"AU1"_s, false}, {},
         breit(u"AU1-11"_s, 20)},
        {"toleveaw", "ticking the box lists every item of every order", {1, u"*"_s, u"V"_s, u"AU1"_s, true},
         {u"AU1-10|Hecke|"_s + text + u"|AU1"_s, u"AU1-11|Laub|"_s + text + u"|AU1"_s}, {}, false, true,
         // a refill keeps the order read: by catalogue number
         {u"AU1-1|Pflaster|"_s + text + u"|AU1"_s, u"AU2-2|Rasen mähen||AU2"_s, u"AU1-10|Hecke|"_s + text + u"|AU1"_s,
          u"AU1-11|Laub|"_s + text + u"|AU1"_s, u"AU9-1|Zaun||AU9"_s}},
    };
    for (const Fall &f : faelle) {
        const QString name = QString::fromLatin1(f.name);
        const std::string was = std::string(f.name) + ": " + f.was;
        // Set anew for each case, also to empty, so that a 1 from an earlier case does not go on.
        env.set(u"LVanzeigen"_s, f.alleAn ? u"1"_s : QString());
        // The buffer of keys must be empty at the start, because its state after the call is what
        // shows whether a single hit sent a key. Keys left from an earlier case would look like
        // such a hit.
        vz::kl::tastenpufferLeeren();
        QStringList z, danach;
        bool mehrfach = false, boxSichtbar = false, boxAn = false;
        const Lauf lauf = laufen(name, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            // Both lists are derived from Festpreisauswahl and share the box. It is visible in the
            // directory list only, yet its tick follows the setting in the catalogue too.
            auto &fp = static_cast<Festpreisauswahl &>(a);
            boxSichtbar = fp.getctrlAlle->isVisible();
            boxAn = fp.getctrlAlle->isChecked();
            mehrfach = a.auswahlListe()->MultiSelect();
            if (f.ankreuzen) {
                // Ticking the box refills the open list without any limit by kind or order, so K1,
                // K2 and K5 join the two items listed before.
                klick(fp.getctrlAlle);
                danach = zeilen(a);
            }
            for (int i = 0; i < a.auswahlListe()->ListCount(); ++i)
                a.auswahlListe()->setListSelect(i, true);
            // Weiter is pressed only where a result is expected. The other cases end with Escape,
            // so the rows selected just before leave no key in the slot.
            if (!f.ergebnis.isEmpty())
                klick(fp.Butweiterabbrechen1->Command1);
            else
                a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << was;
        // the columns: hidden ones (toleveaw's fourth: order and position as stored) cut to the order number
        QStringList gezeigt;
        // The directory list has a further column behind the order text. Everything from the
        // fourth part on is cut to three characters, which leaves the order number such as AU1;
        // the catalogue's rows are compared in full.
        for (const QString &zeile : z)
            gezeigt << (name == u"toleveaw"_s ? zeile.section(u'|', 0, 2) + u'|' + zeile.section(u'|', 3).left(3) : zeile);
        QStringList nachher;
        for (const QString &zeile : danach)
            nachher << (name == u"toleveaw"_s ? zeile.section(u'|', 0, 2) + u'|' + zeile.section(u'|', 3).left(3) : zeile);
        EXPECT_EQ(gezeigt, f.zeilen) << was;
        EXPECT_EQ(nachher, f.danach) << was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << was;
        if (lauf.gezeigt) {
            EXPECT_EQ(lauf.titel, name == u"toleveaw"_s ? u"Auswahl Verzeichnis"_s : u"Auswahl Festpreise"_s) << was;
            EXPECT_EQ(boxSichtbar, name == u"toleveaw"_s) << was;
            EXPECT_EQ(boxAn, f.alleAn) << was;
            EXPECT_EQ(mehrfach, f.argumente.value(4).toBool()) << was;
        } else {
            // a single hit moves the caller's focus one field back
            EXPECT_EQ(vz::kl::tastenpufferLeer(), f.ergebnis.isEmpty()) << was;
            EXPECT_EQ(lauf.meldungen, f.ergebnis.isEmpty() ? QStringList{u"Es wurden keine Festpreise gefunden !"_s}
                                                           : QStringList{})
                << was;
        }
        vz::kl::tastenpufferLeeren();
    }
    env.set(u"LVanzeigen"_s, QString());
}

TEST_P(StammAuswahl, TheCustomerListByTheJoinedAddress)
{
    const QString keine = u"Es wurde kein(e) Kunde gefunden !"_s;
    // Mode 2 compares with names, street, postal code and town written without a separator. For K1
    // this reads MüllerBauHauptstr. 101067Dresden, where the 1 of the house number stands directly
    // before 01067. The text must begin there: "bau" finds Bauer but not the second name of K1,
    // and "hamm" finds nothing although K2 lives there.
    const QList<Listenfall> faelle{
        {"mode 1: the columns, the postal code with five digits", {1, u"K"_s},
         {u"K1|Müller Bau|Hauptstr. 1|01067|Dresden|DK1"_s, u"K2|Schmidt|Weg 2|59065|Hamm|DK2"_s,
          u"K3|Bauer||00000||DK3"_s},
         {}},
        {"mode 2: the joined text begins with the text", {2, u"müllerbauhaupt"_s}, {}, breit(u"K1"_s)},
        {"mode 2: the postal code with its leading zero", {2, u"müllerbauhauptstr. 101067dres"_s}, {}, breit(u"K1"_s)},
        {"mode 2: not within the text", {2, u"bau"_s}, {}, breit(u"K3"_s)},
        {"mode 2: nothing begins with it", {2, u"hamm"_s}, {}, {}, true},
        {"umlauts in any case", {2, u"MÜLLER"_s}, {}, breit(u"K1"_s)},
        {"a quote is plain text", {2, u"müller'"_s}, {}, {}, true},
        {"longer than the key", {1, u"K"_s + QString(20, u'1')}, {}, {}, true},
    };
    listenfaelle(u"tokundaw"_s, faelle, keine);
    // Abbrechen empties the slot; the customer label names the caption
    env.set(u"labKund"_s, u"Auftraggeber"_s);
    const Lauf ab = laufen(u"tokundaw"_s, {1, u"*"_s}, [](Auswahlform &a) {
        // Like the tax code list and unlike the lists on frmauswahl, this one empties the slot on
        // Abbrechen, so the marker must not survive.
        ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
        klick(static_cast<frmauswahlneu &>(a).butWeiterAbbrechen->Command2);
    });
    EXPECT_EQ(ab.titel, u"Auswahl Auftraggeber"_s);
    EXPECT_EQ(ab.ergebnis, QString());
    EXPECT_EQ(laufen(u"tokundaw"_s, {2, u"x"_s}).meldungen, QStringList{u"Es wurde kein(e) Auftraggeber gefunden !"_s});
}

TEST_P(StammAuswahl, TheCallersTextModulesOfTheGroupInTheSlot)
{
    auto baustein = [&](const char *nr, const char *gruppe, const char *bez) {
        // The values are bound to the placeholders in the order number, group, name. A failed
        // ASSERT leaves only this lambda, since it returns from the function it stands in.
        ASSERT_TRUE(current()
                        .execute(Query(u"INSERT INTO {teba} (\"teba_nr\", \"tebagrup_nr\", \"bez\") VALUES (?, ?, ?)"_s,
                                       {QString::fromLatin1(nr), QString::fromLatin1(gruppe), QString::fromUtf8(bez)}))
                        .ok());
    };
    // Added here and not in seeds(), because TheTextModuleListWithItsGroupField compares the
    // complete list of modules and would then find two more. A2 goes in before A1 so that the
    // order by number can be seen.
    baustein("A2", "ANGEBOT", "Schluss");
    baustein("A1", "ANGEBOT", "Anschreiben");
    struct Fall {
        const char *was;
        QString gruppe; // left in ToAwKey by the caller
        QVariantList argumente;
        QStringList zeilen; // empty: not shown
        QString ergebnis;
        int aktuell = 0;
    };
    // The group comes through the slot and not as a parameter; an empty slot means ANGEBOT. "sch"
    // finds only Schluss, because Anschreiben has it inside the name and not at the start. T1 and
    // T2 are listed only when the slot names group 7.
    const QList<Fall> faelle{
        {"an empty slot: the group ANGEBOT", {}, {1, u"*"_s}, {u"A1|Anschreiben"_s, u"A2|Schluss"_s}, breit(u"A1"_s)},
        {"the group in the slot", breit(u"7"_s), {2, u"*"_s}, {u"T1|Anrede"_s, u"T2|Gruß"_s}, breit(u"T1"_s)},
        {"mode 2 from the start of the name", {}, {2, u"sch"_s}, {}, breit(u"A2"_s)},
        {"mode 3: the key passed is current", {}, {3, breit(u"A2"_s)}, {u"A1|Anschreiben"_s, u"A2|Schluss"_s},
         breit(u"A2"_s), 1},
        {"no module of the group", breit(u"LEER"_s), {1, u"*"_s}, {}, {}},
    };
    for (const Fall &f : faelle) {
        QStringList z;
        int aktuell = -2;
        // Starts as a question mark so that the expected empty text can come only from reading the
        // slot while the list was open.
        QString slot = u"?"_s;
        const Lauf lauf = beobachten(
            [&] {
                env.set(u"toawkey"_s, f.gruppe);
                // Must answer true in all these cases, also for a single hit and for no hit. It
                // tells that the form was found by name, not that a list was shown.
                EXPECT_TRUE(vz::kl::oeffneForm(u"totextaw"_s, f.argumente));
            },
            [&](Auswahlform &a) {
                z = zeilen(a);
                aktuell = a.auswahlListe()->ListIndex();
                slot = toAwKey(); // the group was taken from the slot
                // Takes the current row as it stands, so in mode 3 the result A2 confirms that the
                // key passed was made current.
                klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
            });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        if (lauf.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Textbausteine"_s) << f.was;
            EXPECT_EQ(aktuell, f.aktuell) << f.was;
            EXPECT_EQ(slot, QString()) << f.was;
        } else if (f.ergebnis.isEmpty()) {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Textbausteine gefunden !"_s}) << f.was;
        }
    }
}

TEST_P(StammAuswahl, TheListsWithFiltersCheckTheirRights)
{
    Session &s = current();
    Cursor &prog = use(s, u"glprog"_s);
    // Only these two names are entered. TOORTSAW reads the first character of rechteprog and
    // TOKARBAW the second, so each string of two characters below refuses one of them and allows
    // the other.
    VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"TOORTSAW"_s}, {u"byte"_s, 1}}));
    VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"TOKARBAW"_s}, {u"byte"_s, 2}}));
    s.close(u"glprog"_s);
    // the rights of TOORTSAW and TOKARBAW that refuse the member, and those
    // that let it open; the directory list checks the right of the catalogue
    struct Fall {
        const char *name;
        QVariantList argumente;
        QString verweigert;
        QString erlaubt;
    };
    // toleveaw carries the same pair of strings as tokarbaw, since it has no entry of its own in
    // glprog. With "01" it must open although the first character is 0, which shows that it does
    // not read the right of the district list.
    const QList<Fall> faelle{
        {"toortsaw", {1, u"*"_s}, u"01"_s, u"10"_s},
        {"tokarbaw", {1, u"*"_s, u"ALLE"_s, QString()}, u"10"_s, u"01"_s},
        {"toleveaw", {1, u"*"_s, u"ALLE"_s, QString()}, u"10"_s, u"01"_s},
    };
    for (const Fall &f : faelle) {
        env.set(u"rechteprog"_s, f.verweigert);
        const Lauf lauf = laufen(QString::fromLatin1(f.name), f.argumente);
        EXPECT_FALSE(lauf.gezeigt) << f.name;
        EXPECT_EQ(lauf.meldungen, QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s}) << f.name;
        env.set(u"rechteprog"_s, f.erlaubt);
        // The allowing character is 1, which means read-only. That is enough for the list to open;
        // only the state of the Weiter button would differ.
        EXPECT_TRUE(laufen(QString::fromLatin1(f.name), f.argumente).gezeigt) << f.name;
    }
}

// Runs each test of this fixture once for SQLite and once for PostgreSQL. Expected rows and their
// order have to be the same on both, so a case must not depend on how one engine sorts or compares
// text.
INSTANTIATE_TEST_SUITE_P(Engines, StammAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
