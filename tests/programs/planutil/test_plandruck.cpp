// The plan print's rules: group rules, sort lists, period entries, the texts
// of a print record, the attachment work folders; on both engines the
// selection condition over stored plans and the print records built from them.

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "platform/office/zip.h"
#include "programs/glutil/glzip.h"
#include "programs/planutil/plandruck.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDirIterator>

using namespace Qt::StringLiterals;
using namespace vz::db;
using vz::test::BhTest;

namespace {

RowValues satz(std::initializer_list<std::pair<QString, QVariant>> werte)
{
    RowValues r;
    for (const auto &[k, v] : werte)
        r.insert(k, v);
    return r;
}

} // namespace

// A sort label is matched exactly, including its case: "tag" gives no rule. Two labels come from
// settings, and their outer blanks are removed first, so " Gebäude " matches "Gebäude". Once the
// object label is set to something else, the default word "Objekt" no longer names a rule.
TEST(PlanOrderby, JedeSortbezeichnungHatIhreRegel)
{
    struct Fall {
        QString label;
        PlanGruppenregel regel;
    } faelle[] = {
        {u"Tag"_s, PlanGruppenregel::Tag},
        {u"Woche"_s, PlanGruppenregel::Woche},
        {u"Monat"_s, PlanGruppenregel::Monat},
        {u"Mitarbeiter"_s, PlanGruppenregel::Mitarbeiter},
        {u"Team Personen"_s, PlanGruppenregel::TeamPersonen},
        {u"Team Fuhrpark"_s, PlanGruppenregel::TeamFuhrpark},
        {u"Betrieb"_s, PlanGruppenregel::Betrieb},
        {u"Tätigkeit"_s, PlanGruppenregel::Taetigkeit},
        {u"Auftrag"_s, PlanGruppenregel::Auftrag},
        {u"Gebäude"_s, PlanGruppenregel::Objekt},      // the setting labObje, without its blanks
        {u"Straße"_s, PlanGruppenregel::Strasse},
        {u"Ort"_s, PlanGruppenregel::Ort},
        {u"Kostenträger"_s, PlanGruppenregel::Kostenstelle},
        {u"Objekt"_s, PlanGruppenregel::Keine},        // the default, but the setting says otherwise
        {u""_s, PlanGruppenregel::Keine},
        {u"tag"_s, PlanGruppenregel::Keine},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(plan_orderby(f.label, u" Gebäude "_s, u"Kostenträger "_s), f.regel) << f.label.toStdString();
    // an empty label setting never makes an empty sort value a group
    EXPECT_EQ(plan_orderby(u""_s, u""_s, u""_s), PlanGruppenregel::Keine);
}

// For each rule a group consists of a key that tells groups apart and a label to print. The date
// rules use the full day as key, 20260309, also for week and month, and the day, week or month
// number as label, padded to two characters.
TEST(PlanGruppe, SchluesselUndBezeichnungJeRegel)
{
    const RowValues montag = satz({{u"bisplandat"_s, QDate(2026, 3, 9)},
                                   {u"anpers_Nr"_s, u"P1"_s},
                                   {u"anpers_Name"_s, u"Anna Groß"_s},
                                   {u"Orts_nr"_s, 10},
                                   {u"Orts_bez"_s, u"Nord"_s},
                                   {u"Auft_nr"_s, u"A-17"_s},
                                   {u"Auft_text"_s, u"Rasen;\r\nmähen"_s}});
    // A row without a date and with most fields absent. The date key becomes eight blanks and the
    // label " 0", a missing person gives empty texts, and the place number 0 is printed as "0".
    const RowValues leer = satz({{u"bisplandat"_s, QDate()}, {u"Orts_nr"_s, 0}});
    // The row is held by reference, so the two rows above have to live as long as this table. In
    // the order text the semicolon and the line break become two blanks, which keeps the label on
    // one line.
    struct Fall {
        PlanGruppenregel regel;
        const RowValues &r;
        QString nr, bez;
    } faelle[] = {
        {PlanGruppenregel::Tag, montag, u"20260309"_s, u" 9"_s},
        {PlanGruppenregel::Woche, montag, u"20260309"_s, u"11"_s},
        {PlanGruppenregel::Monat, montag, u"20260309"_s, u" 3"_s},
        {PlanGruppenregel::Tag, leer, u"        "_s, u" 0"_s},
        {PlanGruppenregel::Woche, leer, u"        "_s, u" 0"_s},
        {PlanGruppenregel::Mitarbeiter, montag, u"P1"_s, u"Anna Groß"_s},
        {PlanGruppenregel::Mitarbeiter, leer, u""_s, u""_s},
        {PlanGruppenregel::Ort, montag, u"10"_s, u"Nord"_s},
        {PlanGruppenregel::Ort, leer, u"0"_s, u""_s},
        {PlanGruppenregel::Auftrag, montag, u"A-17"_s, u"Rasen  mähen"_s},
        {PlanGruppenregel::Keine, montag, u""_s, u""_s},
    };
    for (const Fall &f : faelle) {
        const PlanGruppe g = plan_gruppe(f.regel, f.r);
        EXPECT_EQ(g.nr, f.nr) << int(f.regel);
        EXPECT_EQ(g.bez, f.bez) << int(f.regel);
    }
    // weeks begin on Sunday; week 1 holds 1 January (a Thursday in 2026)
    struct Woche {
        // Worked for 2026, where 1 January is a Thursday: Saturday the 3rd is still week 1 and
        // Sunday the 4th begins week 2. Sunday 8 March is therefore in week 11, while
        // QDate::weekNumber(), which follows ISO weeks from Monday, would give 10. In 2023 the
        // year begins on a Sunday, so week 1 is a full one.
        QDate tag;
        int nr;
    } wochen[] = {{QDate(2026, 1, 1), 1}, {QDate(2026, 1, 3), 1},   {QDate(2026, 1, 4), 2},
                  {QDate(2026, 3, 8), 11}, {QDate(2026, 3, 10), 11}, {QDate(2026, 12, 31), 53},
                  {QDate(2023, 1, 1), 1},  {QDate(2023, 1, 7), 1},   {QDate(2023, 1, 8), 2}};
    for (const Woche &w : wochen)
        EXPECT_EQ(plan_woche(w.tag), w.nr) << w.tag.toString().toStdString();
}

// The print has three sort combos. plan_sortlistenNeu() builds their lists from the two chosen
// labels, plan_sortWahl() adjusts the lists of the later combos after a choice in one of them.
TEST(PlanSortlisten, NeuAufbauUndFolgeDerDreiListen)
{
    const QStringList zeit{u"Tag"_s, u"Woche"_s, u"Monat"_s};
    // ticking "Team Pers." (the where column keeps its default)
    PlanSortlisten l = plan_sortlistenNeu(u"Team Personen"_s, u"Auftrag"_s, u"Tag"_s, u"Mitarbeiter"_s);
    // The last two arguments are the entries held by combos 1 and 2. Combo 1 holds "Tag" here, so
    // the time entries are offered in the first list but left out of the second and third, which
    // keep one label each.
    EXPECT_EQ((l.liste[0]), (zeit + QStringList{u"Team Personen"_s, u"Auftrag"_s}));
    EXPECT_EQ((l.liste[1]), (QStringList{u"Team Personen"_s}));
    EXPECT_EQ((l.liste[2]), (QStringList{u"Auftrag"_s}));
    EXPECT_EQ(l.aktiv, 1);
    // combos 1 and 2 held labels: the time entries return in 2 and 3
    l = plan_sortlistenNeu(u"Mitarbeiter"_s, u"Auftrag"_s, u"Auftrag"_s, u"Mitarbeiter"_s);
    EXPECT_EQ((l.liste[1]), (zeit + QStringList{u"Mitarbeiter"_s}));
    EXPECT_EQ((l.liste[2]), (zeit + QStringList{u"Auftrag"_s}));
    // an empty label setting leaves no empty entry
    l = plan_sortlistenNeu(u"Mitarbeiter"_s, u""_s, u"Tag"_s, u"Tag"_s);
    EXPECT_EQ((l.liste[0]), (zeit + QStringList{u"Mitarbeiter"_s}));
    EXPECT_TRUE(l.liste[2].isEmpty());

    // Picking in combo 1 rebuilds the lists behind it, picking in combo 2 the third list, and
    // picking in combo 3 changes no list. For example "Tag" and then "M" leaves "A" for the third
    // combo, and "A" and then "M" leaves the time entries. The active combo moves on by one, from
    // 3 back to 1.
    struct Fall {
        int combo;
        QString wert1, wert2;
        QStringList liste2, liste3;
        int aktiv;
    } faelle[] = {
        {1, u"Woche"_s, u""_s, {u"M"_s, u"A"_s}, {u"alt3"_s}, 2},
        {1, u"M"_s, u""_s, zeit + QStringList{u"A"_s}, {u"A"_s}, 2},
        {1, u"A"_s, u""_s, zeit + QStringList{u"M"_s}, {u"M"_s}, 2},
        {1, u"Fremd"_s, u""_s, {u"alt2"_s}, {u"alt3"_s}, 2},
        {2, u"M"_s, u"Tag"_s, {u"alt2"_s}, {u"M"_s, u"A"_s}, 3},
        {2, u"A"_s, u"M"_s, {u"alt2"_s}, zeit, 3},
        {2, u"Tag"_s, u"M"_s, {u"alt2"_s}, {u"A"_s}, 3},
        {2, u"Fremd"_s, u"M"_s, {u"alt2"_s}, zeit + QStringList{u"A"_s}, 3},
        {2, u"M"_s, u"A"_s, {u"alt2"_s}, zeit, 3},
        {2, u"Tag"_s, u"A"_s, {u"alt2"_s}, {u"M"_s}, 3},
        {3, u"Tag"_s, u"M"_s, {u"alt2"_s}, {u"alt3"_s}, 1},
    };
    for (const Fall &f : faelle) {
        // The lists start with marker entries that no rule produces, so a list that was left alone
        // can be told from one that was rebuilt with new contents.
        PlanSortlisten vorher;
        vorher.liste[0] = {u"alt1"_s};
        vorher.liste[1] = {u"alt2"_s};
        vorher.liste[2] = {u"alt3"_s};
        vorher.aktiv = f.combo;
        // The first list must come back unchanged in all rows: a choice never takes entries away
        // from the combo where sorting begins.
        const PlanSortlisten n = plan_sortWahl(vorher, f.combo, u"M"_s, u"A"_s, f.wert1, f.wert2);
        const std::string wo = std::to_string(f.combo) + ": " + f.wert1.toStdString() + "/" + f.wert2.toStdString();
        EXPECT_EQ(n.liste[0], QStringList{u"alt1"_s}) << wo;
        EXPECT_EQ(n.liste[1], f.liste2) << wo;
        EXPECT_EQ(n.liste[2], f.liste3) << wo;
        EXPECT_EQ(n.aktiv, f.aktiv) << wo;
    }
}

// Each entry of the period list is turned into a first and a last day, counted from a given day.
// Weeks run from Monday to Sunday here, unlike the week numbers of plan_woche(), which begin on
// Sunday.
TEST(PlanDruckzeitraum, JederEintragMitSeinenTagen)
{
    const QDate mittwoch(2026, 3, 11);
    // An invalid date stands for an open side. "Alle" has no first day and ends with 31 December
    // 2099, "ohne Termin" has neither day, so callers have to test the dates before comparing
    // them.
    struct Fall {
        QString eintrag;
        QDate von, bis;
    } faelle[] = {
        {u"Alle"_s, QDate(), QDate(2099, 12, 31)},
        {u"ohne Termin"_s, QDate(), QDate()},
        {u"Heute"_s, mittwoch, mittwoch},
        {u"Morgen"_s, QDate(2026, 3, 12), QDate(2026, 3, 12)},
        {u"akt. Woche"_s, QDate(2026, 3, 9), QDate(2026, 3, 15)},
        {u" nächste Woche"_s, QDate(2026, 3, 16), QDate(2026, 3, 29)},
        {u"2 Wochen"_s, QDate(2026, 3, 9), QDate(2026, 3, 22)},
        {u"Monat"_s, QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {u"Jahr"_s, QDate(2026, 1, 1), QDate(2026, 12, 31)},
    };
    for (const Fall &f : faelle) {
        const auto z = plan_druckzeitraum(f.eintrag, mittwoch);
        // An unknown entry gives an empty optional, so the test has to stop here before the two
        // dates are read.
        ASSERT_TRUE(z) << f.eintrag.toStdString();
        EXPECT_EQ(z->von, f.von) << f.eintrag.toStdString();
        EXPECT_EQ(z->bis, f.bis) << f.eintrag.toStdString();
    }
    // a Sunday belongs to the week of the Monday before it
    EXPECT_EQ(plan_druckzeitraum(u"akt. Woche"_s, QDate(2026, 3, 15))->von, QDate(2026, 3, 9));
    EXPECT_FALSE(plan_druckzeitraum(u"nächste Woche"_s, mittwoch)) << "the entry begins with a blank";
    // The nine entries offered are the nine rows of the table above; an entry added to the list
    // fails here until it gets a row too.
    EXPECT_EQ(plan_druckzeitraeume().size(), 9);
}

// The quantity is printed in German notation and followed by as many tabs as the next column
// needs: three after the four characters of "5,00", two after the five to eight of "12,00" and
// "1.234,50", one after the ten of "123.456,00". The minus sign counts as well, so "-2,50" gets
// two. 0.005 is rounded up to "0,01".
TEST(PlanMaterialzeile, MengeTabulatorenEinheitTextUndNummer)
{
    struct Fall {
        double menge;
        QString text;
        int tabs;
    } faelle[] = {
        {5, u"5,00"_s, 3},         {12, u"12,00"_s, 2},        {1234.5, u"1.234,50"_s, 2},
        {123456, u"123.456,00"_s, 1}, {0.005, u"0,01"_s, 3},   {-2.5, u"-2,50"_s, 2},
        {1234567.25, u"1.234.567,25"_s, 1}, // wider than its picture: shown whole
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(plan_mengentext(f.menge), f.text);
        EXPECT_EQ(plan_materialzeile(f.menge, u"Stück"_s, u"x"_s, u""_s),
                  f.text + QString(f.tabs, u'\t') + u"Stück \tx \t\r"_s);
    }
    // The unit loses its padding and the text its outer blanks. With a number the line ends in the
    // bracket; the rows above, with an empty number, show that the bracket is then left out while
    // its tab stays.
    EXPECT_EQ(plan_materialzeile(3, u"kg        "_s, u"  Sand  "_s, u" 4711 "_s),
              u"3,00\t\t\tkg \tSand \t(Nr.: 4711 )\r"_s);
}

// The memos are cut into lines, and from each line come a text and a barcode, kept in two separate
// strings with one CR per entry.
TEST(PlanListen, TaetigkeitenUndTeamsMitIhrenStrichcodes)
{
    // Knows just the number padded to ten characters. "10" from the memo is therefore found only
    // if it was padded before the lookup, as the stored key is.
    const auto name = [](const QString &nr) -> std::optional<QString> {
        if (nr == u"10        "_s)
            return u"Rasen mähen   "_s;
        return std::nullopt;
    };
    // "99" has no name, so it appears neither in the text nor among the barcodes, and the two stay
    // in step line by line. The barcode takes the number without its blanks, with "*T" in front
    // and "*" behind.
    PlanListe l = plan_taetigkeiten(u"10\r99\r"_s, name);
    EXPECT_EQ(l.text, u"10 Rasen mähen\r"_s);
    EXPECT_EQ(l.barcodes, u"*T10*\r"_s);
    // a number longer than ten is cut before it is looked up
    l = plan_taetigkeiten(u"10        XYZ\r"_s, name);
    EXPECT_EQ(l.barcodes, u"*T10*\r"_s);
    EXPECT_TRUE(plan_taetigkeiten(u""_s, name).text.isEmpty());

    // The given width splits each line: the first ten characters are the number, and the name
    // behind them is dropped. The text keeps the padding, the barcode does not, so prefix "*P" and
    // number "P1" make "*PP1*". Vehicles use the same function with a width of 20.
    const QString team = u"P1        Groß, Anna\rP22       Weiß, Jörg\rP333      Ost, Uwe\r"_s;
    l = plan_teamliste(team, 10, u"*P"_s);
    EXPECT_EQ(l.text, u"P1        \rP22       \rP333      \r"_s);
    EXPECT_EQ(l.barcodes, u"*PP1*\r*PP22*\r*PP333*\r"_s);
    l = plan_teamliste(u"KEHR-01             Kehrmaschine, groß\r"_s, 20, u"*F"_s);
    EXPECT_EQ(l.text, u"KEHR-01             \r"_s);
    EXPECT_EQ(l.barcodes, u"*FKEHR-01*\r"_s);
    EXPECT_TRUE(plan_teamliste(u""_s, 10, u"*P"_s).barcodes.isEmpty());

    // The pair holds the family name first and is printed the other way round, without outer
    // blanks. No person at all gives four dashes.
    EXPECT_EQ(plan_personname(std::pair(u"Groß  "_s, u" Anna"_s)), u"Anna Groß"_s);
    EXPECT_EQ(plan_personname(std::nullopt), u"----"_s);
    // Postal codes are stored as numbers, so the leading zero has to be put back: 1067 becomes
    // "01067", and a missing value five zeros.
    EXPECT_EQ(plan_plz(QVariant()), u"00000"_s);
    EXPECT_EQ(plan_plz(1067), u"01067"_s);
}

TEST(PlanDirektdruck, DieUebergabeDerPlanliste)
{
    // The hand-over is a fixed layout: four characters in front, the order number in 20, the plan
    // number right-aligned in 6. The order number is returned with its padding, the plan number as
    // an integer.
    const QString seek = u"PLAN"_s + u"A-17"_s.leftJustified(20) + u"3"_s.rightJustified(6);
    const auto p = plan_direktdruck(seek);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->auft_nr, u"A-17"_s.leftJustified(20));
    EXPECT_EQ(p->plan_nr, 3);
    EXPECT_EQ(plan_direktdruck(u"XXXX"_s + u"B"_s.leftJustified(20) + u"    12"_s)->plan_nr, 12)
        << "the first four characters are not examined";
    // An empty or blank hand-over means that no direct print was asked for. Callers have to test
    // the optional before using it.
    EXPECT_FALSE(plan_direktdruck(u""_s));
    EXPECT_FALSE(plan_direktdruck(u"   "_s));
}

TEST(PlanAnlagen, DerArchivnameBleibtImTemporaerenOrdner)
{
    // What remains is the part after the last slash, backslash or colon, without control
    // characters, asterisks and question marks. When nothing usable is left, as with "..", "dir/"
    // or an empty name, the name "anlagen.zip" is used.
    struct Fall {
        QString bez, datei;
    } faelle[] = {
        {u"bilder.zip"_s, u"bilder.zip"_s},
        {u"..\\..\\boese.zip"_s, u"boese.zip"_s},
        {u"../../boese.zip"_s, u"boese.zip"_s},
        {u"C:\\Windows\\a.b.zip"_s, u"a.b.zip"_s},
        {u"C:x.zip"_s, u"x.zip"_s},
        {u"/etc/passwd"_s, u"passwd"_s},
        {u".."_s, u"anlagen.zip"_s},
        {u"dir/"_s, u"anlagen.zip"_s},
        {u""_s, u"anlagen.zip"_s},
        {u"a\u0001b*?.zip"_s, u"ab.zip"_s},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(plan_anlagenDateiname(f.bez), f.datei) << f.bez.toStdString();
}

// Gives each test a base folder of its own with a "temp" folder inside, an environment, and
// scripted answers in place of message boxes.
class PlanAnlagenOrdner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(basis.file(u"temp"_s)));
        // Handed on with its closing slash, so the tests can compare paths by their beginning.
        temp = basis.file(u"temp"_s) + u'/';
        setProjektUmgebung(&env);
        env.set(u"ohnemeldungen"_s, u"0"_s);
        // Takes over the messages, so a broken archive does not wait for someone to close a box,
        // and the test can ask afterwards what was shown.
        interaction.install();
    }
    // The global pointer refers to a member of this fixture and must be cleared before the fixture
    // is destroyed. GoogleTest calls TearDown also after a fatal failure in SetUp.
    void TearDown() override { setProjektUmgebung(nullptr); }
    // An archive of members named as given, each a few bytes.
    static QByteArray archiv(const QStringList &namen)
    {
        // The archive is written into this byte array in memory. Each member's content is its own
        // name, so no picture files are needed: the tests select pictures by name.
        QByteArray bytes;
        vz::office::ZipArchive a(&bytes);
        for (const QString &n : namen)
            EXPECT_TRUE(a.addData(n, n.toUtf8(), vz::office::ZipProtection{}).ok()) << n.toStdString();
        return bytes;
    }
    // Every file below the test's base folder, relative to it.
    QStringList alleDateien() const
    {
        QStringList out;
        // Searches from the base folder and not from "temp", so a file unpacked one level too high
        // would be found as well. The result is sorted, because the iterator promises no order.
        QDirIterator it(basis.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(QDir(basis.path()).relativeFilePath(it.next()));
        out.sort();
        return out;
    }
    vz::test::TempDir basis;
    QString temp;
    projektumgebung env;
    vz::ui::ScriptedInteraction interaction;
};

// Calls entpacken() four times on one object, with a good archive, one of the same name, one
// without pictures and a broken one, and then cleans up. The object remembers its folders between
// the calls, and aufraeumen() works from that.
TEST_F(PlanAnlagenOrdner, JedesArchivInEinemNeuenUnterordnerAllesWegBeimSchliessen)
{
    PlanAnlagen anlagen(temp);
    // two pictures: the last by name; the archive's hostile name stays a file name
    const QString erstes = anlagen.entpacken(u"..\\..\\Plan 3.fotos.zip"_s, archiv({u"b.JPG"_s, u"a.jpg"_s, u"c.txt"_s}));
    ASSERT_EQ(anlagen.ordner().size(), 1);
    const QString ordner1 = anlagen.ordner().front();
    EXPECT_TRUE(ordner1.startsWith(temp)) << ordner1.toStdString();
    EXPECT_NE(QDir(ordner1), QDir(temp)) << "never the temporary folder itself";
    EXPECT_TRUE(QFileInfo(ordner1).fileName().startsWith(u"Plan3-"_s)) << ordner1.toStdString();
    EXPECT_EQ(QFileInfo(erstes).fileName(), u"b.JPG"_s);
    EXPECT_TRUE(erstes.startsWith(ordner1 + u'/'));
    for (const QString &f : alleDateien())
        EXPECT_TRUE(f.startsWith(u"temp/Plan3-"_s)) << f.toStdString();

    // the same archive again: a folder of its own; an archive without pictures gives nothing
    const QString zweites = anlagen.entpacken(u"Plan 3.fotos.zip"_s, archiv({u"b.JPG"_s}));
    EXPECT_EQ(QFileInfo(zweites).fileName(), u"b.JPG"_s);
    EXPECT_EQ(anlagen.entpacken(u"x.jpg"_s, archiv({u"liste.txt"_s})), QString())
        << "the archive's own file is no picture of it";
    EXPECT_EQ(anlagen.entpacken(u"kaputt.zip"_s, QByteArray("kein Archiv")), QString());
    // A folder is counted for each call, also for the two that returned no picture, so cleaning up
    // covers them too. The set below has four members as well, which shows that no folder was used
    // twice.
    EXPECT_EQ(anlagen.ordner().size(), 4);
    const QStringList ordner = anlagen.ordner();
    EXPECT_EQ(QSet<QString>(ordner.begin(), ordner.end()).size(), 4);
    EXPECT_FALSE(interaction.shown().isEmpty()) << "the broken archive is reported";

    // Removes the folders with their contents, the archives included. Checked twice: no file is
    // left below the base folder, and no empty subfolder in "temp".
    anlagen.aufraeumen();
    EXPECT_TRUE(alleDateien().isEmpty()) << alleDateien().join(u' ').toStdString();
    EXPECT_TRUE(QDir(temp).exists()) << "the temporary folder itself stays";
    EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
