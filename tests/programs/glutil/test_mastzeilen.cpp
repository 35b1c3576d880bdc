// The lines of the screen settings (table mast, memo mini): reading every
// kind of line, short lines of older installations, faulty lines, writing
// and reading back, and the rows of the table on both engines.

#include "programs/glutil/glmaskensteuerung.h"

#include "platform/db/session.h"
#include "tests/support/dbsession.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
namespace db = vz::db;

// GoogleTest finds a PrintTo overload by argument-dependent lookup, so it has to stand in the
// global namespace beside the type and not in the unnamed namespace below. The line is shown as
// glMastZeile would write it; its number is added separately because the written text does not
// carry it, yet the comparison of two lines takes it into account.
void PrintTo(const MastZeile &z, std::ostream *os)
{
    *os << glMastZeile(z).toStdString() << " (line " << z.zeile << ")";
}

// It serves the failure output of the fault lists too: testing::PrintToString walks the QList as a
// container and prints each element through this overload.
void PrintTo(const MastFehler &f, std::ostream *os)
{
    *os << f.zeile << ": " << f.text.toStdString() << " - " << f.grund.toStdString();
}

namespace {

// Builds an expected line with its arguments in the order of the memo columns. The member zeile is
// left at its default, so a test comparing the result with a line that was read must first bring
// the two line numbers together.
MastZeile zeile(const QString &name, bool e, bool v, bool t, bool p, int x = 0, int y = 0, const QString &def = {},
                const QString &cap = {}, const QString &tip = {}, int b = 0, int h = 0)
{
    MastZeile z;
    z.objektname = name;
    z.enabled = e;
    z.visible = v;
    z.tabstop = t;
    z.pflicht = p;
    z.x = x;
    z.y = y;
    z.defaultwert = def;
    z.caption = cap;
    z.tooltip = tip;
    z.breite = b;
    z.hoehe = h;
    return z;
}

// ---- reading one control line

TEST(MastZeilen, AControlLineIsReadFieldByFieldAndMissingFieldsTakeTheirDefaults)
{
    // The flags are compared, not validated: " 1", "2", "J" and "1 " all read as false without a
    // fault. The mandatory flag is the exception when it ends the line without a closing ";",
    // because then "1 alt" counts as 1.
    struct Fall {
        const char *was;
        const char *text;
        MastZeile erwartet;
    } const faelle[] = {
        {"a short line of an older installation", "MASKE;getZeitVon;1;1;1;0",
         zeile(u"getZeitVon"_s, true, true, true, false)},
        {"only enabled and visible", "MASKE;getKost;0;1", zeile(u"getKost"_s, false, true, false, false)},
        {"a full line", "MASKE;getKost;1;0;0;1;120;48;4711;Kostenstelle;Die Kostenstelle des Auftrags;200;22;",
         zeile(u"getKost"_s, true, false, false, true, 120, 48, u"4711"_s, u"Kostenstelle"_s,
               u"Die Kostenstelle des Auftrags"_s, 200, 22)},
        {"a full line without the closing ;", "MASKE;getKost;1;1;1;1;5;6;;;;7;8",
         zeile(u"getKost"_s, true, true, true, true, 5, 6, {}, {}, {}, 7, 8)},
        {"the last mandatory flag counts by its first character", "MASKE;getHhst;1;1;0;1 alt",
         zeile(u"getHhst"_s, true, true, false, true)},
        {"... but only when it ends the line without ;", "MASKE;getHhst;1;1;0;1 alt;",
         zeile(u"getHhst"_s, true, true, false, false)},
        {"flags are exactly 1", "MASKE;getHhst; 1;2;J;1 ;0;0;",
         zeile(u"getHhst"_s, false, false, false, false)},
        {"empty numbers are 0, blanks around numbers are read", "MASKE;getHhst;1;1;1;0; 30 ;;;;;; 0 ;",
         zeile(u"getHhst"_s, true, true, true, false, 30)},
        {"the object name is trimmed, its case kept, texts kept as stored", "  MASKE; getAuft_Nr ;1;1;1;0;0;0; A ; Auftrag ;;0;0;  ",
         zeile(u"getAuft_Nr"_s, true, true, true, false, 0, 0, u" A "_s, u" Auftrag "_s)},
        {"a doubled closing ;", "MASKE;getKost;1;1;1;0;0;0;;;;0;0;;",
         zeile(u"getKost"_s, true, true, true, false)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const MastMaske m = glMastLesen(QString::fromUtf8(f.text));
        EXPECT_TRUE(m.fehler.isEmpty()) << testing::PrintToString(m.fehler);
        ASSERT_EQ(m.steuerzeilen.size(), 1);
        MastZeile erwartet = f.erwartet;
        // Each text is a single line, so the reader has to number it 1; the helper zeile() did not
        // set this.
        erwartet.zeile = 1;
        EXPECT_EQ(m.steuerzeilen.front(), erwartet);
    }
}

TEST(MastZeilen, AShortLineIsWrittenBackAsAFullLineOfThirteenFields)
{
    // Six fields go in and thirteen come out: position and size are written as 0 and the three
    // texts as empty fields. In the second check the offset 20 turns y = 100 into 120 in the text.
    // Reading keeps the blanks around texts while writing trims them, so a line with such blanks
    // changes on its first way through both.
    const MastMaske m = glMastLesen(u"MASKE;getZeitVon;1;1;1;0"_s);
    ASSERT_EQ(m.steuerzeilen.size(), 1);
    EXPECT_EQ(glMastZeile(m.steuerzeilen.front()), u"MASKE;getZeitVon;1;1;1;0;0;0;;;;0;0;"_s);
    // texts and the name are written trimmed, y gets the offset
    EXPECT_EQ(glMastZeile(zeile(u" GETKOST "_s, true, false, true, true, 10, 100, u" 4711 "_s, u" Kst "_s,
                                u" Tipp "_s, 80, 20),
                          20),
              u"MASKE;GETKOST;1;0;1;1;10;120;4711;Kst;Tipp;80;20;"_s);
}

// ---- the kinds of lines in a memo

TEST(MastZeilen, CommentsOtherKindsAndEmptyLinesAreIgnoredAndFormSizesAreRead)
{
    // Only the form sizes are recognised in any case: "formhoehe" and "FormBreite" count, whereas
    // "maske;getKlein" is skipped. A bare "MASKE" without any ";" is skipped as well, while
    // "MASKE;getKost" is a fault in a later test.
    const QString mini = u";***** 1.Spalte = Typ *****\r"
                         "FORMBREITE;1008;\r"
                         "formhoehe;616;\r"
                         "\r"
                         "LISTE;lstAuftrag;1;2;3;\r"
                         "maske;getKlein;1;1;1;0;\r"
                         "MASKEN;getAnders;1;1;\r"
                         "MASKE\r"
                         "   ;MASKE;getKommentar;1;1;\r"
                         "MASKE;getKost;1;1;1;0;\r"
                         "FormBreite;1200\r"
                         "MASKE;getHhst;0;1;0;0;\r"_s;
    const MastMaske m = glMastLesen(mini);
    EXPECT_TRUE(m.fehler.isEmpty()) << testing::PrintToString(m.fehler);
    ASSERT_EQ(m.steuerzeilen.size(), 2);
    EXPECT_EQ(m.steuerzeilen[0].objektname, u"getKost"_s);
    EXPECT_EQ(m.steuerzeilen[0].zeile, 10);
    EXPECT_EQ(m.steuerzeilen[1].objektname, u"getHhst"_s);
    EXPECT_EQ(m.formbreite, 1200) << "the last width line counts, the value runs to the end without a second ;";
    EXPECT_EQ(m.formhoehe, 616);

    // A size that no line names stays without a value. That differs from a size line with an empty
    // value, which gives 0, so a caller can tell "not set" from "set to 0".
    const MastMaske ohne = glMastLesen(u"MASKE;getKost;1;1;\r"_s);
    EXPECT_FALSE(ohne.formbreite.has_value());
    EXPECT_FALSE(ohne.formhoehe.has_value());
    EXPECT_EQ(glMastLesen(u"FORMBREITE;;\rFORMHOEHE;0;"_s).formbreite, 0) << "an empty value is 0";
}

TEST(MastZeilen, LinesEndedByCrLfOrLfAreReadLikeLinesEndedByCr)
{
    for (const QString &ende : {u"\r"_s, u"\r\n"_s, u"\n"_s}) {
        SCOPED_TRACE(ende.toStdString() == "\r" ? "CR" : ende.size() == 2 ? "CR LF" : "LF");
        const MastMaske m = glMastLesen(u"FORMBREITE;900;"_s + ende + u"MASKE;a;1;1;"_s + ende + u"MASKE;b;0;0;"_s + ende);
        ASSERT_EQ(m.steuerzeilen.size(), 2);
        EXPECT_EQ(m.steuerzeilen[1].objektname, u"b"_s);
        // CR LF has to count as one line end. If CR and LF each ended a line, the third line would
        // be numbered 5, even though the empty lines between would do no other harm.
        EXPECT_EQ(m.steuerzeilen[1].zeile, 3);
        EXPECT_EQ(m.formbreite, 900);
    }
}

TEST(MastZeilen, FaultyLinesAreReportedWithTheirNumberAndNeverTaken)
{
    // The texts that are too long exceed their limit by exactly one character. The stray ";" case
    // has 14 fields: "Kosten;stelle" becomes two, which pushes tip, width and height one column
    // on. An empty fourteenth field, as a doubled closing ";" leaves behind, is accepted in the
    // first test; this one has content there.
    struct Fall {
        const char *was;
        QString text;
        const char *grund;
    } const faelle[] = {
        {"visible missing", u"MASKE;getKost;1"_s, "Enabled oder Visible fehlt"},
        {"the name alone", u"MASKE;getKost"_s, "Enabled oder Visible fehlt"},
        {"an empty name", u"MASKE; ;1;1;"_s, "der Objekt-Name fehlt"},
        {"x not a number", u"MASKE;getKost;1;1;1;0;abc;0;"_s, "x ist keine ganze Zahl von 0 bis 99999"},
        {"a negative y", u"MASKE;getKost;1;1;1;0;0;-5;"_s, "y ist keine ganze Zahl von 0 bis 99999"},
        {"a width with decimals", u"MASKE;getKost;1;1;1;0;0;0;;;;12,5;0;"_s,
         "Feldbreite ist keine ganze Zahl von 0 bis 99999"},
        {"a height too large", u"MASKE;getKost;1;1;1;0;0;0;;;;0;123456;"_s,
         "Feldhöhe ist keine ganze Zahl von 0 bis 99999"},
        {"a ; inside a text", u"MASKE;getKost;1;1;1;0;0;0;;Kosten;stelle;Tipp;80;20;"_s,
         "mehr als 13 Felder (enthält ein Text ein „;“?)"},
        {"a name longer than 30", u"MASKE;"_s + QString(31, u'n') + u";1;1;"_s,
         "der Objekt-Name ist länger als 30 Zeichen"},
        {"a label longer than 30", u"MASKE;getKost;1;1;1;0;0;0;;"_s + QString(31, u'k') + u";;0;0;"_s,
         "der Führungstext ist länger als 30 Zeichen"},
        {"a default longer than 30", u"MASKE;getKost;1;1;1;0;0;0;"_s + QString(31, u'd') + u";;;0;0;"_s,
         "der Default-Wert ist länger als 30 Zeichen"},
        {"a tool tip longer than 200", u"MASKE;getKost;1;1;1;0;0;0;;;"_s + QString(201, u't') + u";0;0;"_s,
         "der Tooltiptext ist länger als 200 Zeichen"},
        {"a width line without a number", u"FORMBREITE;breit;"_s, "FORMBREITE ist keine ganze Zahl von 0 bis 99999"},
        {"a height line with a sign", u"FORMHOEHE;-1;"_s, "FORMHOEHE ist keine ganze Zahl von 0 bis 99999"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const MastMaske m = glMastLesen(u"; Kopf\rMASKE;getGut;1;1;\r"_s + f.text + u"\rMASKE;getAuchGut;1;1;\r"_s);
        ASSERT_EQ(m.fehler.size(), 1);
        EXPECT_EQ(m.fehler.front().zeile, 3);
        EXPECT_EQ(m.fehler.front().text, f.text.trimmed());
        EXPECT_EQ(m.fehler.front().grund, QString::fromUtf8(f.grund));
        ASSERT_EQ(m.steuerzeilen.size(), 2) << "the good lines around it are read";
        EXPECT_EQ(m.steuerzeilen[1].objektname, u"getAuchGut"_s);
        // Matters for the two size cases: "FORMBREITE;breit;" must leave the width without a value
        // and not turn it into 0, which would be a valid width.
        EXPECT_FALSE(m.formbreite.has_value());
        EXPECT_FALSE(m.formhoehe.has_value());
    }
}

TEST(MastZeilen, AControlLineMustFitTheMemoLineWidthInForce)
{
    // 28 characters up to the tool tip, 100 for the tip and 5 for the end make 133. A width of 133
    // therefore just accepts the line and 132 is the first to refuse it.
    const QString lang = u"MASKE;getKost;1;1;1;0;0;0;;;"_s + QString(100, u't') + u";0;0;"_s; // 133 characters
    ASSERT_EQ(lang.size(), 133);
    EXPECT_TRUE(glMastLesen(lang, 133).fehler.isEmpty());
    const MastMaske m = glMastLesen(lang, 132);
    ASSERT_EQ(m.fehler.size(), 1);
    EXPECT_EQ(m.fehler.front().grund, u"länger als die Memobreite von 132 Zeichen"_s);
    // A line that is too long is dropped as a whole. Cutting it would lose the height or width
    // behind the tool tip and still look like a valid short line.
    EXPECT_TRUE(m.steuerzeilen.isEmpty());
    EXPECT_TRUE(glMastLesen(u";"_s + QString(400, u'x'), 255).fehler.isEmpty()) << "a long comment is no fault";
}

// ---- writing

TEST(MastZeilen, TheEditingFormWritesTheColumnCommentsTheSizesAndTheControlLines)
{
    // The last argument is the y offset given to every control line: y = 20 is written as 25.
    const QString mini = glMastSchreiben(1008, 616, {zeile(u"GETKOST"_s, true, true, false, false, 10, 20)}, 5);
    const QStringList zeilen = mini.split(u'\r');
    // 13 column comments, 2 sizes, 1 empty line and 1 control line make 17. The CR after the last
    // one adds an empty eighteenth piece when the text is split.
    ASSERT_EQ(zeilen.size(), 18) << "17 lines, each ended by CR";
    EXPECT_EQ(zeilen.last(), QString());
    EXPECT_EQ(zeilen[0],
              u";***** 1.Spalte = Typ Maske=Maskensteuerung,Liste=Listenaufbau,Andere = wie in anderen Ini´s*****"_s);
    EXPECT_EQ(zeilen[1], u";***** 2.Spalte = Objekt-Name *****"_s);
    EXPECT_EQ(zeilen[9], u";***** 10.Spalte = Führungstext *****"_s);
    EXPECT_EQ(zeilen[12], u";***** 13.Spalte = Feldhöhe *****"_s);
    EXPECT_EQ(zeilen[13], u"FORMBREITE;1008;"_s);
    EXPECT_EQ(zeilen[14], u"FORMHOEHE;616;"_s);
    EXPECT_EQ(zeilen[15], QString());
    EXPECT_EQ(zeilen[16], u"MASKE;GETKOST;1;1;0;0;10;25;;;;0;0;"_s);
    EXPECT_FALSE(mini.contains(u'\n'));
}

TEST(MastZeilen, WhatIsWrittenReadsBackAsItWas)
{
    // These values survive the trip because none of the texts begins or ends with a blank, which
    // writing would remove. The third line is 254 characters long, one below the width of 255 used
    // for reading, and its umlauts must each count as one character.
    const QList<MastZeile> zeilen{
        zeile(u"GETKOST"_s, true, true, true, true, 120, 48, u"4711"_s, u"Kostenstelle"_s, u"Die Kostenstelle"_s,
              200, 22),
        zeile(u"GETHHST"_s, false, false, false, false),
        zeile(u"LABÜBERSCHRIFT"_s, true, true, false, false, 0, 9999, {}, u"Größe & Maß"_s, QString(200, u'ä')),
    };
    // The form width 0 is written as a line of its own and must come back as 0, not as a missing
    // value.
    const MastMaske m = glMastLesen(glMastSchreiben(0, 500, zeilen), 255);
    EXPECT_TRUE(m.fehler.isEmpty()) << testing::PrintToString(m.fehler);
    EXPECT_EQ(m.formbreite, 0);
    EXPECT_EQ(m.formhoehe, 500);
    ASSERT_EQ(m.steuerzeilen.size(), zeilen.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        MastZeile gelesen = m.steuerzeilen[i];
        // The control lines follow 13 comments, 2 sizes and an empty line, so the first one has
        // number 17. The number is reset afterwards because the lines that were written carry none
        // and would otherwise compare as different.
        EXPECT_EQ(gelesen.zeile, 17 + i);
        gelesen.zeile = 0;
        EXPECT_EQ(gelesen, zeilen[i]);
    }
}

TEST(MastZeilen, ALineThatNoReaderCouldReadBackIsRefusedBeforeItIsWritten)
{
    struct Fall {
        const char *was;
        MastZeile z;
        int yPlus;
        int memobreite;
        const char *meldung; // empty: writable
    } const faelle[] = {
        {"a plain line", zeile(u"GETKOST"_s, true, true, true, false, 10, 20, u"4711"_s), 0, 255, ""},
        {"a ; in the label", zeile(u"GETKOST"_s, true, true, true, false, 0, 0, {}, u"Kosten;stelle"_s), 0, 255,
         "Der Führungstext von „GETKOST“ enthält ein „;“, das in der Maskensteuerung die Felder trennt."},
        {"a line break in the tool tip", zeile(u"GETKOST"_s, true, true, true, false, 0, 0, {}, {}, u"Zeile 1\nZeile 2"_s),
         0, 255,
         "Der Tooltiptext von „GETKOST“ enthält einen Zeilenumbruch, den die Maskensteuerung nicht speichern kann."},
        {"a default longer than 30", zeile(u"GETKOST"_s, true, true, true, false, 0, 0, QString(31, u'1')), 0, 255,
         "Der Standardwert von „GETKOST“ ist länger als 30 Zeichen."},
        {"a negative x", zeile(u"GETKOST"_s, true, true, true, false, -1), 0, 255,
         "Position und Größe von „GETKOST“ müssen zwischen 0 und 99999 liegen."},
        {"a tool tip of 200 at width 255",
         zeile(u"GETKOST"_s, true, true, true, false, 100, 200, u"4711"_s, u"Kostenstelle"_s, QString(200, u't'), 200,
               22),
         0, 255,
         "Die Zeile von „GETKOST“ wäre mit 256 Zeichen länger als die Memobreite von 255 Zeichen. Kürzen Sie "
         "Tooltiptext, Führungstext oder Standardwert."},
        {"the offset makes y one digit longer", zeile(u"GETKOST"_s, true, true, true, false, 0, 99), 1, 34,
         "Die Zeile von „GETKOST“ wäre mit 35 Zeichen länger als die Memobreite von 34 Zeichen. Kürzen Sie "
         "Tooltiptext, Führungstext oder Standardwert."},
        {"the same without it", zeile(u"GETKOST"_s, true, true, true, false, 0, 99), 0, 34, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(glMastZeilePruefen(f.z, f.yPlus, f.memobreite), QString::fromUtf8(f.meldung));
    }
}

TEST(MastZeilen, TheMessageNamesTheFormTheVariantAndEachFaultyLine)
{
    // The second line has 28 characters before the tool tip, so the 60 shown in the message end
    // after 32 of its 80 z. The form name is passed with blanks at its end and must appear without
    // them inside the quotation marks.
    const MastMaske m = glMastLesen(u"MASKE;getKost;1\rMASKE;getHhst;1;1;1;0;x;0;;;"_s + QString(80, u'z') + u";0;0;"_s);
    ASSERT_EQ(m.fehler.size(), 2);
    EXPECT_EQ(glMastFehlerText(u"VEAUFTFF  "_s, 3, m.fehler),
              u"Die Maskensteuerung „VEAUFTFF“ Nummer 3 enthält fehlerhafte Zeilen:\r"
              "Zeile 1: „MASKE;getKost;1“ – Enabled oder Visible fehlt\r"
              "Zeile 2: „MASKE;getHhst;1;1;1;0;x;0;;;"_s
                  + QString(32, u'z') + u"…“ – x ist keine ganze Zahl von 0 bis 99999"_s)
        << "a long line is shown with its first 60 characters";
}

// ---- the rows of table mast

QByteArray mastTabelle()
{
    QFile f(u":/vazido/dictionary/mast.tbl"_s);
    // A missing resource is recorded as a failure, but the function goes on and returns an empty
    // text, since ADD_FAILURE does not leave it.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "dictionary file mast.tbl missing";
    return f.readAll();
}

// One row of table mast under its column names. The form name and the description are taken as
// they are, so that the seeds can hold lower case and blanks at the end.
db::RowValues mastZeile(const char *form, int nr, bool aktiv, const char *bez, const QString &mini)
{
    return {{u"mast_nr"_s, QString::fromUtf8(form)},
            {u"mask_nr"_s, nr},
            {u"aktiv"_s, aktiv},
            {u"bez"_s, QString::fromUtf8(bez)},
            {u"mini"_s, mini}};
}

// Supplies the table definition and the rows below to the database fixture. The tests are
// parameterised by engine, so the same expectations must hold on SQLite and PostgreSQL.
class MastTabelle : public vz::test::DbSessionTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller receives a bare pointer into this array: a local one would be
        // gone on return. It also means the resource is read once for all tests.
        static const QByteArray text = mastTabelle();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        // The rows are deliberately awkward for a lookup: number 7 stands before 2, number 4 is
        // inactive, "Standard " ends in a blank, "veplan" is in small letters and STAUFTPLANEX
        // merely begins like STAUFTPLAN.
        return {{u"mast"_s,
                 {mastZeile("VEAUFTFF", 7, true, "Winterdienst", u"MASKE;getKost;1;1;\r"_s),
                  mastZeile("VEAUFTFF", 2, true, "Standard ", u"MASKE;getKost;0;1;\r"_s),
                  mastZeile("VEAUFTFF", 4, false, "Alt", u"MASKE;getKost;0;0;\r"_s),
                  mastZeile("veplan", 1, true, "Planung", u"FORMBREITE;1010;\r"_s),
                  mastZeile("STAUFTPLANEX", 3, true, "Extern", u"MASKE;getHhst;1;1;\r"_s)}}};
    }
};

TEST_P(MastTabelle, TheMemoOfAFormIsFoundByNameInCapitalsAndByNumberOrAsTheFirstRow)
{
    db::Session &s = session();
    // An empty nr asks for the first row of the form, and an empty mini means that no row is
    // expected. A row asked for by number is found even if it is inactive (4), and a number that
    // does not exist (1) does not fall back to another row. Without a number the lowest one, 2,
    // wins over 7, although 7 was listed first.
    struct Fall {
        const char *form;
        std::optional<int> nr;
        std::optional<QString> mini;
    } const faelle[] = {
        {"VEAUFTFF", 4, u"MASKE;getKost;0;0;\r"_s},
        {"VEAUFTFF", std::nullopt, u"MASKE;getKost;0;1;\r"_s},
        {"VEPLAN", 1, u"FORMBREITE;1010;\r"_s},
        {"veauftff ", 7, u"MASKE;getKost;1;1;\r"_s},
        {"VEAUFTFF", 1, std::nullopt},
        {"STAUFTPLAN", std::nullopt, std::nullopt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.form << " " << f.nr.value_or(-1));
        const auto mini = glMastMini(s, QString::fromUtf8(f.form), f.nr);
        ASSERT_TRUE(mini.ok()) << mini.error().text.toStdString();
        // Finding no row is a successful result holding an empty optional, not an error. Callers
        // therefore have to test twice: ok() for the query, then the optional for the row.
        EXPECT_EQ(*mini, f.mini);
    }
}

TEST_P(MastTabelle, TheVariantsOfAFormAreItsActiveRowsInNumberOrder)
{
    db::Session &s = session();
    const auto varianten = glMastVarianten(s, u"VEAUFTFF"_s);
    ASSERT_TRUE(varianten.ok()) << varianten.error().text.toStdString();
    // Number 4 is missing because it is inactive, and the description "Standard " comes back
    // without its blank.
    EXPECT_EQ(*varianten, (QList<MastVariante>{{2, u"Standard"_s}, {7, u"Winterdienst"_s}}));
    const auto keine = glMastVarianten(s, u"STAUFTPLAN"_s);
    ASSERT_TRUE(keine.ok());
    // STAUFTPLANEX must not be taken for STAUFTPLAN: the whole name is compared, not its
    // beginning. A form without variants gives an empty list and no error.
    EXPECT_TRUE(keine->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MastTabelle, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
