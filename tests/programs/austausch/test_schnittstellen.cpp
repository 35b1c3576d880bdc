// The record layout text of interface definitions: line kinds, record lines,
// start positions, the key lines, bad input; the checks before a save on both
// engines.

#include "programs/austausch/schnittstellen.h"
#include "tests/support/dbsession.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vz::austausch;

namespace {

// The terminator follows the last line as well, so a text built here is fully closed; {";#001 a"}
// becomes ";#001 a\r".
QString zeilen(std::initializer_list<const char *> z, const char *ende = "\r")
{
    QString t;
    for (const char *s : z)
        t += QString::fromUtf8(s) + QString::fromLatin1(ende);
    return t;
}

// One entry as a line: kind, length, expression.
std::string eintrag(const Schnittstelleneintrag &e)
{
    // The five strings go into one arg() call, so they are filled in together and a "%3" inside an
    // expression would not be replaced again. A null satzart shows as "-", which keeps an entry
    // without a record line distinct. The last field is the length declared in the header.
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(e.posnr)
        .arg(e.satzart.isNull() ? u"-"_s : QString(e.satzart), e.bez, e.laenge, e.befehl, e.kopfLaenge)
        .toStdString();
}

// Plain strings make a failed comparison print readable entries instead of raw bytes.
std::vector<std::string> eintraege(const Satzbeschreibung &s)
{
    std::vector<std::string> v;
    for (const auto &e : s.eintraege)
        v.push_back(eintrag(e));
    return v;
}

TEST(Schnittstellentext, EveryLineKindInItsOrder)
{
    // Two readings of the length key meet here: lower-case "possatzlaenge=120" reaches the entries
    // that follow it, but is passed over for the record length of the whole text.
    const QString text = zeilen({
        "POSSATZ(99,vor dem ersten)", // before the first entry: nothing
        ";K\t\tKommentar",
        ";k kleiner Kommentar",
        ";N Notiz",
        ";n POSSATZ(1,x)",
        "possatzlaenge=120",
        ";#001 Kontonummer ",
        "POSSATZ(10,a(b,c))",
        "",
        ";#002 Betrag",
        "VLSATZ(5,STR(betrag,5))",
        "POSSATZ2(8,zweite)", // a second record line replaces the first
        ";#003 Ende",
        "NLSATZ( 3 ,\"X\")",
        ";#004 Drittes",
        "POSSATZ3(2,y)",
        "pOSSATZ(7,klein)", // lower-case first letter: not a record line
        " POSSATZ(7,eingerueckt)",
        ";#005 ohne Satzzeile",
        "Irgendwas",
        "POSSATZLAENGE=80",
        ";#006 nach neuer Laenge",
        "P",
    });
    const Satzbeschreibung s = memoLesen(text);
    // Each entry keeps the declared length in force at its ";#" line. "POSSATZLAENGE=80" stands
    // below ";#005", so entry 5 still has 120 and entry 6 has 80. That key line starts with P and
    // yet is no record line, which is why entry 5 shows "-", whereas a bare "P" does set the kind
    // of entry 6, with empty length and expression.
    EXPECT_EQ(eintraege(s), (std::vector<std::string>{
                                "1|P|Kontonummer|10|a(b,c)|120",
                                "2|P|Betrag|8|zweite|120",
                                "3|N|Ende|3|\"X\"|120",
                                "4|P|Drittes|2|y|120",
                                "5|-|ohne Satzzeile|||120",
                                "6|P|nach neuer Laenge|||80",
                            }));
    // the key line is found anywhere, upper case only: the first is the one of "POSSATZLAENGE=80"
    ASSERT_TRUE(s.satzlaenge.has_value());
    EXPECT_EQ(*s.satzlaenge, u"80"_s);
    // No value differs from an empty one: the text has no separator line at all.
    EXPECT_FALSE(s.trennzeichen.has_value());
}

TEST(Schnittstellentext, RecordLinesWithoutParenthesisOrCommaAndOddLengths)
{
    // laenge is the text as typed, wert the number it counts for; both are checked because
    // unusable text is kept but calculates as 0.
    struct Fall {
        const char *zeile;
        const char *laenge;
        const char *befehl;
        qint64 wert;
    };
    // The length lies between "(" and the first ",", the expression runs from that comma to the
    // closing ")". In the IIF case the inner commas and parentheses therefore stay in the
    // expression. The twenty nines exceed the range of qint64 and give 0, not a wrapped or capped
    // number.
    const Fall faelle[] = {
        {"POSSATZ(10,x)", "10", "x", 10},
        {"POSSATZ(10,x", "10", "x", 10},           // no ")": the rest of the line
        {"POSSATZ 10,x)", "", "x", 0},             // no "("
        {"POSSATZ(10 x)", "", "", 0},              // no ","
        {"POSSATZ,(10)", "", "(10", 0},            // "(" after ","
        {"POSSATZ(abc,x)", "abc", "x", 0},         // not a number: 0, shown
        {"POSSATZ(-5,x)", "-5", "x", 0},           // no negative lengths
        {"POSSATZ(1e3,x)", "1e3", "x", 0},
        {"POSSATZ(99999999999999999999,x)", "99999999999999999999", "x", 0},
        {"POSSATZ(,x)", "", "x", 0},
        {"VLSATZ(4,IIF(a,\"(\",\"\"))", "4", "IIF(a,\"(\",\"\")", 4},
    };
    for (const Fall &f : faelle) {
        const Satzbeschreibung s = memoLesen(zeilen({";#001 x", f.zeile}));
        // The entry is indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(s.eintraege.size(), 1) << f.zeile;
        EXPECT_EQ(s.eintraege[0].laenge, QString::fromUtf8(f.laenge)) << f.zeile;
        EXPECT_EQ(s.eintraege[0].befehl, QString::fromUtf8(f.befehl)) << f.zeile;
        EXPECT_EQ(laengeWert(s.eintraege[0].laenge), f.wert) << f.zeile;
    }
}

TEST(Schnittstellentext, LineEndsAndWidthsOver300)
{
    const char *teile[] = {";#001 a", "POSSATZ(4,a)", ";#002 b", "VLSATZ(6,b)"};
    QString cr, crlf, lf, gemischt;
    for (int i = 0; i < 4; ++i) {
        cr += QString::fromUtf8(teile[i]) + u'\r';
        crlf += QString::fromUtf8(teile[i]) + u"\r\n"_s;
        lf += QString::fromUtf8(teile[i]) + u'\n';
        // Even indexes end in CR, odd ones in CRLF, so both kinds occur within one text.
        gemischt += QString::fromUtf8(teile[i]) + (i % 2 ? u"\r\n"_s : u"\r"_s);
    }
    // The trailing "|" is the empty header length, as no line declares one.
    const auto erwartet = std::vector<std::string>{"1|P|a|4|a|", "2|V|b|6|b|"};
    // The chopped text lacks its final CR; the last line must still be read.
    for (const QString &t : {cr, crlf, lf, gemischt, cr.chopped(1)})
        EXPECT_EQ(eintraege(memoLesen(t)), erwartet);
    // The first CR ends "a", the following CRLF counts as one end and closes an empty line, and
    // the CR after "b" opens no further line.
    EXPECT_EQ(layoutZeilen(u"a\r\r\nb\r"_s), (QStringList{u"a"_s, QString(), u"b"_s}));

    // a line of 700 characters is read as lines of 300, 300 and 100: the
    // continuation is a line of its own kind
    const QString lang = u";#001 "_s + QString(294, u'x') + u"POSSATZ(12,fortgesetzt)"_s + QString(277, u'y');
    // 6 + 294 characters fill the first piece and 23 + 277 the second, so the record line starts
    // exactly at the break. Changing a count would move it away from the start of a piece.
    ASSERT_EQ(lang.size(), 600);
    const QStringList z = layoutZeilen(lang + u'\r' + QString(700, u'z'));
    // 600 characters give two pieces without an empty third, 700 give three.
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z[0].size(), 300);
    EXPECT_EQ(z[1], u"POSSATZ(12,fortgesetzt)"_s + QString(277, u'y'));
    EXPECT_EQ(z[4].size(), 100);
    // The second piece serves as the record line of entry 1, and the y characters behind its ")"
    // are dropped.
    const Satzbeschreibung s = memoLesen(lang);
    ASSERT_EQ(s.eintraege.size(), 1);
    EXPECT_EQ(s.eintraege[0].laenge, u"12"_s);
    EXPECT_EQ(s.eintraege[0].befehl, u"fortgesetzt"_s);
}

TEST(Schnittstellentext, StartPositionsAndRecordLength)
{
    Satzbeschreibung s = memoLesen(zeilen({";#001 a", "POSSATZ(10,a)", ";#002 b", "VLSATZ(5,b)", ";#003 c",
                                           "NLSATZ(8,c)", ";#004 d", "POSSATZ(x,d)"}));
    // Positions count from 1 and each adds the length before it: 1, 1+10=11, 11+5=16, 16+8=24. The
    // length "x" counts as 0, so the sum stays 10+5+8=23.
    Startpositionen p = startpositionen(s.eintraege);
    EXPECT_EQ(p.start, (QList<qint64>{1, 11, 16, 24}));
    EXPECT_EQ(p.summe, 23);
    Satzlaenge l = satzlaengeAnzeigen(s, p);
    EXPECT_EQ(l.text, u"23"_s) << "no declared length: the computed one";
    EXPECT_FALSE(l.abweichend);

    // the declared length wins; it differs from the computed one
    s = memoLesen(u"POSSATZLAENGE=120\r"_s + zeilen({";#001 a", "POSSATZ(10,a)"}));
    p = startpositionen(s.eintraege);
    l = satzlaengeAnzeigen(s, p);
    EXPECT_EQ(l.text, u"120"_s);
    EXPECT_TRUE(l.abweichend);
    // Blanks around "=" are ignored, and the declared 10 equals the computed 10, so no deviation
    // is reported.
    s = memoLesen(u";K POSSATZLAENGE = 10\r"_s + zeilen({";#001 a", "POSSATZ(10,a)"}));
    l = satzlaengeAnzeigen(s, startpositionen(s.eintraege));
    EXPECT_EQ(l.text, u"10"_s) << "found in a comment line too";
    EXPECT_FALSE(l.abweichend);
    EXPECT_EQ(s.eintraege[0].kopfLaenge, QString()) << "a comment declares nothing for the entries";
}

TEST(Schnittstellentext, SeparatorLine)
{
    // std::nullopt means that no line holds the key; an empty string means the key is there
    // without a value.
    struct Fall {
        const char *text;
        std::optional<QString> wert;
    };
    const Fall faelle[] = {
        {"TRENNZEICHEN= ;\r", u";"_s},
        {";K TRENNZEICHEN=|\rTRENNZEICHEN=;\r", u"|"_s}, // the first line that holds it
        {"trennzeichen=;\r", std::nullopt},              // upper case only
        {"TRENNZEICHEN\r", QString()},                    // without "=": empty
        {";K nichts\r", std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(memoLesen(QString::fromUtf8(f.text)).trennzeichen, f.wert) << f.text;
}

TEST(Schnittstellentext, ParenthesesCheck)
{
    // One "(" and one ")" balance; "STR(a,(5)" has two against one and fails.
    EXPECT_TRUE(klammercheck(u"a(b,c)"_s));
    EXPECT_TRUE(klammercheck(QString()));
    EXPECT_TRUE(klammercheck(u")("_s)) << "counts only";
    EXPECT_FALSE(klammercheck(u"STR(a,(5)"_s));
    EXPECT_FALSE(klammercheck(u"a)"_s));
}

TEST(Schnittstellentext, BadInputIsReadByTheRules)
{
    EXPECT_TRUE(memoLesen(QString()).eintraege.isEmpty());
    EXPECT_TRUE(memoLesen(neuerLayoutkopf(u"Neu"_s)).eintraege.isEmpty()) << "the header holds no entries";
    EXPECT_TRUE(memoLesen(u"\r\r\n\n"_s).eintraege.isEmpty());
    // bytes that are no text, NULs and lone surrogates
    QString roh;
    // The products stay below 33 million, well within int. The remainders run through 4096
    // different code units, starting with NUL and including surrogates.
    for (int i = 0; i < 4096; ++i)
        roh += QChar(char16_t((i * 7919) % 0xFFFF));
    // The leading CR closes the noise, so ";#001 x" begins a line of its own and at least one
    // entry is certain.
    roh += u"\r;#001 x\rPOSSATZ("_s + QChar(0) + u",\xD800)"_s;
    const Satzbeschreibung s = memoLesen(roh);
    ASSERT_FALSE(s.eintraege.isEmpty());
    // last() picks the entry appended after the noise, whatever the noise itself yields. Its
    // length is a NUL character and counts as 0.
    EXPECT_EQ(laengeWert(s.eintraege.last().laenge), 0);
    // a huge line
    const QString riesig = u";#001 a\rPOSSATZ(5,"_s + QString(200000, u'(') + u")"_s;
    // The limit of 300 applies here too: the first piece holds "POSSATZ(5," and 290 opening
    // parentheses. The pieces after it start with "(" and are no record lines, so the expression
    // never gets its ")" and fails the check.
    const Satzbeschreibung r = memoLesen(riesig);
    ASSERT_EQ(r.eintraege.size(), 1);
    EXPECT_EQ(r.eintraege[0].laenge, u"5"_s);
    EXPECT_FALSE(klammercheck(r.eintraege[0].befehl));
}

TEST(Schnittstellentext, NewHeaderAndPresets)
{
    // The name lands in the first comment line; the doubled CR at the end leaves an empty line
    // below the header.
    EXPECT_EQ(neuerLayoutkopf(u"Lohn"_s),
              u";K\t\tLohn\r;K\r;K\r;K\t\tangelegt am: NAME/KÜRZEL\r;K\t\tgeändert am: NAME/KÜRZEL\r;K\r;K\r\r"_s);
    EXPECT_EQ(startortVorgabe(u"L"_s), u"L"_s);
    EXPECT_EQ(startortVorgabe(u"K"_s), u"B"_s);
    EXPECT_EQ(startortVorgabe(u"M"_s), u"B"_s);
    // Every other type, the empty one included, falls back to "J".
    for (const char *t : {"P", "X", "R", "E", ""})
        EXPECT_EQ(startortVorgabe(QString::fromLatin1(t)), u"J"_s) << t;
    // The first letter of each word is the kind itself, which is how a written line is recognised
    // when read back.
    EXPECT_EQ(satzartWort(u'P'), u"POSSATZ"_s);
    EXPECT_EQ(satzartWort(u'V'), u"VLSATZ"_s);
    EXPECT_EQ(satzartWort(u'N'), u"NLSATZ"_s);
}

TEST(Schnittstellentext, ProgramOnlyBelowTheBaseFolder)
{
    struct Fall {
        const char *datei;
        const char *programm; // nullptr: refused
    };
    // The result is relative to the base folder, uses backslashes and loses just the last suffix:
    // "lohn.tar.gz" becomes "lohn.tar", while the leading dot of ".profil" starts no suffix.
    // "vazidoX" shows that a shared prefix is not enough, and ".." is resolved before comparing.
    // The long path would still be 53 characters without its suffix.
    const Fall faelle[] = {
        {"/srv/vazido/kunden/lohn.exe", "kunden\\lohn"},
        {"/srv/vazido/lohn", "lohn"},
        {"/srv/vazido/a.b/lohn.tar.gz", "a.b\\lohn.tar"},
        {"/srv/vazido/kunden/.profil", "kunden\\.profil"},
        {"/srv/anders/lohn.exe", nullptr},
        {"/srv/vazidoX/lohn.exe", nullptr},
        {"/srv/vazido/../etc/lohn.exe", nullptr},
        {"/srv/vazido/", nullptr},
        {"/srv/vazido/sehr/langer/pfad/der/nicht/in/das/feld/passt/programm.exe", nullptr},
    };
    for (const Fall &f : faelle) {
        // The base carries a trailing slash here and none further down; both forms must work.
        const Programmwahl w = programmImDatenpfad(QString::fromUtf8(f.datei), u"/srv/vazido/"_s);
        if (f.programm) {
            EXPECT_EQ(w.programm, QString::fromUtf8(f.programm)) << f.datei;
            EXPECT_TRUE(w.fehler.isEmpty()) << f.datei;
        } else {
            EXPECT_TRUE(w.programm.isEmpty()) << f.datei;
            EXPECT_FALSE(w.fehler.isEmpty()) << f.datei;
        }
    }
    EXPECT_EQ(programmImDatenpfad(u"/srv/x.exe"_s, u"/srv/vazido"_s).fehler,
              u"Das Programm muss im Datenpfad „/srv/vazido“ liegen."_s);
    // An empty base folder refuses the program instead of admitting any path.
    EXPECT_FALSE(programmImDatenpfad(u"/srv/x.exe"_s, QString()).fehler.isEmpty());
}

// ---- the checks before a save, on both engines

class Schnittstellenpruefung : public vz::test::DbSessionTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer refers to this array's data and must stay valid
        // after the call.
        static const QByteArray d = vz::test::dictionaryTables({"imex"});
        return d.constData();
    }
    // The order of the rows matters: the tests address them as records 1 to 4, with LOHN as 1,
    // FIBU as 2 and the DOPPELT pair as 3 and 4.
    QList<vz::db::SeedRows> seeds() const override
    {
        using R = vz::db::RowValues;
        return {{u"imex"_s,
                 {R{{u"imex_nr"_s, u"LOHN"_s}, {u"typ"_s, u"L"_s}, {u"bez"_s, u"Lohn"_s}},
                  R{{u"imex_nr"_s, u"FIBU"_s}, {u"typ"_s, u"P"_s}, {u"bez"_s, u"Fibu"_s}},
                  R{{u"imex_nr"_s, u"DOPPELT"_s}, {u"typ"_s, u"P"_s}, {u"bez"_s, u"a"_s}},
                  R{{u"imex_nr"_s, u"DOPPELT"_s}, {u"typ"_s, u"P"_s}, {u"bez"_s, u"b"_s}}}}};
    }
    // eigene is the record being changed, 0 for a new definition. An empty result means the save
    // may go ahead.
    QString pruefen(const char *nr, const char *typ, qint64 eigene, const char *bez = "x")
    {
        Schnittstelle s;
        s.imexNr = QString::fromUtf8(nr);
        s.typ = QString::fromUtf8(typ);
        s.bez = QString::fromUtf8(bez);
        auto r = schnittstellePruefen(session(), s, eigene);
        EXPECT_TRUE(r.ok());
        // EXPECT_TRUE does not leave the function, so a failed query returns "?", which matches
        // none of the expected texts.
        return r.ok() ? *r : u"?"_s;
    }
};

TEST_P(Schnittstellenpruefung, MissingFieldsAndDuplicatesAlsoOnChanges)
{
    const QString fehlt = u"Bitte geben Sie eine Schnittstellen-Nummer, eine Bezeichnung und einen Typ ein!"_s;
    const QString doppelt = u"Es existiert bereits eine Schnittstelle mit dieser Bezeichnung!"_s;
    EXPECT_EQ(pruefen("", "L", 0), fehlt);
    EXPECT_EQ(pruefen("NEU", "", 0), fehlt);
    // A name of blanks counts as missing.
    EXPECT_EQ(pruefen("NEU", "L", 0, "  "), fehlt);
    EXPECT_EQ(pruefen("NEU", "L", 0), QString());
    // Number and type together form the key, so LOHN is free under type P.
    EXPECT_EQ(pruefen("LOHN", "P", 0), QString()) << "another kind";
    EXPECT_EQ(pruefen("LOHN", "L", 0), doppelt) << "a new definition";
    EXPECT_EQ(pruefen(" LOHN ", "L", 0), doppelt) << "stored trimmed";
    // Record 1 is left out of the search; otherwise saving it unchanged would clash with itself.
    EXPECT_EQ(pruefen("LOHN", "L", 1), QString()) << "the definition itself, unchanged key";
    EXPECT_EQ(pruefen("LOHN", "L", 2), doppelt) << "a change onto the key of another";
    // Leaving out record 3 still finds record 4 under the same key.
    EXPECT_EQ(pruefen("DOPPELT", "P", 3), doppelt) << "stored twice: the other one still clashes";
    // "LOHN" and six blanks fill the 10 characters, so "Y" falls away and the trimmed rest is LOHN
    // again. Comparing the uncut text would miss the clash.
    EXPECT_EQ(pruefen("LOHN      Y", "L", 0), doppelt) << "cut to the stored width of 10";
}

// Each test of the fixture runs once per engine, so both must give the same answers on trimming
// and width.
INSTANTIATE_TEST_SUITE_P(Engines, Schnittstellenpruefung,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
