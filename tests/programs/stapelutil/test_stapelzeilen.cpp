// The correction form of a mobile batch (mobstapbe, vemokomob) on both
// engines and both generations: the key lookups (hit, miss, Ctrl+Enter
// without a choice, unchanged cell), the line rules of a line being read
// (fallbacks order -> object, setting `kost`), the clock time check and the
// line, staff, vehicle and material checks over all rows of the batch.

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelpruefung.h"
#include "programs/stapelutil/stapelzeilen.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using vz::stap::Generation;
using vz::stap::Nachschlagmodus;
using vz::stap::Stammschluessel;

namespace {

// Names the generation in failure traces, because the tests loop over both generations inside one
// body and the parameter of the test is only the engine.
QString profil(Generation g)
{
    return g == Generation::Aelter ? QStringLiteral("vemokomob") : QStringLiteral("mobstapbe");
}

// Fixture with a small set of master rows, seeded anew before each test and tuned so that an
// expected value tells which table it came from. Lookups and line rules work on plain RowValues;
// the batch cursors exist only in tests that call anlegen().
class Stapelzeilen : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the array: a local would be gone on
        // return. A table has to be in this list before zeilen() can find its definition.
        static const QByteArray text = vz::test::dictionaryTables({"auftkopf", "aart", "kost", "obje", "strasse",
                                                                   "ortsteil", "pers", "fuma", "arti", "artieinh",
                                                                   "artibest", "lort"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // The base set-up may skip the test or fail for an engine; returning here keeps the
        // seeding from running without a session.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // A1 is open and carries keys but no cost centre, so one can only come through its object.
        // Its district is 7 while its object and street say 8, which shows whose district won. A3
        // is closed. A4 is open, but its object O9 has no master row. Price cases rely on the
        // wiesatz values 2 and 4.
        zeilen("auftkopf", {{{"auft_nr", "A1"}, {"status", 1}, {"wiesatz", 2}, {"ustc_nr", "U19"},
                             {"auft_text", "Hecke;\r\nschneiden"}, {"aart_nr", "T1"}, {"obje_nr", "O1"},
                             {"stra_nr", "S1"}, {"orts_nr", 7}},
                            {{"auft_nr", "A3"}, {"status", 3}, {"auft_text", "erledigt"}, {"aart_nr", "T1"}},
                            {{"auft_nr", "A4"}, {"status", 1}, {"wiesatz", 4}, {"auft_text", "ohne"}, {"obje_nr", "O9"}}});
        // T1's name is padded to prove that it is trimmed. T2 has fumabuch "J", which makes the
        // activity lookup answer with the vehicle message.
        zeilen("aart", {{{"aart_nr", "T1"}, {"bez", " Mähen "}},
                        {{"aart_nr", "T2"}, {"bez", "Schlepper"}, {"fumabuch", "J"}}});
        // K2 is named by object O1 and by no order, so finding it proves the step from order to
        // object to cost centre.
        zeilen("kost", {{{"kost_nr", "K1"}, {"bez", "Grünpflege"}}, {{"kost_nr", "K2"}, {"bez", "Objekt-KST"}}});
        zeilen("obje", {{{"obje_nr", "O1"}, {"bez", "Rathaus"}, {"kost_nr", "K2"}, {"orts_nr", 8}}});
        zeilen("strasse", {{{"stra_nr", "S1"}, {"bez", "Hauptstr."}, {"orts_nr", 8}}});
        zeilen("ortsteil", {{{"orts_nr", 7}, {"bez", "Nord"}}, {{"orts_nr", 8}, {"bez", "Mitte"}}});
        // The blanks around the two name parts must vanish: the person lookup expects
        // "Albers,Eva".
        zeilen("pers", {{{"pers_nr", "P1"}, {"name1", "Albers "}, {"name2", " Eva"}}});
        zeilen("fuma", {{{"satzart", "F"}, {"fuma_nr", "KFZ1"}, {"bez1", "Pritsche "}, {"bez2", "MAN"}}});
        zeilen("artieinh", {{{"artieinh_nr", 2}, {"bez", "t"}}, {{"artieinh_nr", 5}, {"bez", "Stk"}}});
        // M1 has an external price of 0 and a second price of 3.0, so the expected 4.5 can only be
        // evkpreis. The key m2 is stored in lower case because article keys are looked up as
        // typed. M3 is not a stock article.
        zeilen("arti", {{{"arti_nr", "M1"}, {"bez", "Kies"}, {"einheit", 2}, {"lager", true}, {"evkpreis", 4.5},
                         {"evkpreisex", 0}, {"evkpreis2", 3.0}},
                        {{"arti_nr", "m2"}, {"bez", "Sand"}, {"einheit", 2}, {"lager", true}, {"evkpreis", 2.0}},
                        {{"arti_nr", "M3"}, {"bez", "Katalog"}, {"einheit", 5}, {"lager", false}, {"evkpreis", 1.0}}});
        // Inserted with L2 first, so that the expected default place L1 comes from the key order
        // and not from the order of insertion.
        zeilen("lort", {{{"lort_nr", "L2"}, {"bez", "Halle"}}, {{"lort_nr", "L1"}, {"bez", "Hof"}}});
        // M1 lies at two places. L4 is expected although L5 was inserted first and holds more
        // stock (3 against 1): the lowest key decides, not the quantity.
        zeilen("artibest", {{{"lort_nr", "L5"}, {"arti_nr", "M1"}, {"bestand", 3}},
                            {{"lort_nr", "L4"}, {"arti_nr", "M1"}, {"bestand", 1}}});
    }

    // Writes rows straight to the database, past the session's cursors. It returns void because
    // the fatal assertions need that; such a failure leaves this helper, not the caller, so later
    // calls in SetUp() still run.
    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }

    // The alias must belong to a cursor that is already open, so a test calls anlegen() before it
    // uses this.
    Cursor &cursor(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }

    void anlegen() { VZ_ASSERT_OK(vz::stap::stapelcursorAnlegen(*sitzung)); }

    // Returns the given fields of all rows of a cursor as "a|b" strings, with the filter lifted
    // while reading. The filter is put back afterwards but the row position is not, so position
    // checks have to come before a call.
    QStringList reihen(QLatin1StringView alias, const QStringList &felder)
    {
        Cursor &c = cursor(alias);
        // Taken as a copy, since the next line replaces the cursor's filter.
        const Condition filter = c.filter();
        EXPECT_TRUE(c.setFilter({}).ok());
        QStringList out;
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            QStringList teile;
            for (const QString &f : felder) {
                const QVariant v = c.value(f);
                // Doubles go through QString::number, so 4.5 reads "4.5" and a zero reads "0" on
                // both engines; everything else is compared as trimmed text.
                teile.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
            }
            out.append(teile.join(u'|'));
            // A failing skip ends the loop, as eof() might then never be reached; the rows read so
            // far are returned.
            if (!c.skip().ok())
                break;
        }
        EXPECT_TRUE(c.setFilter(filter).ok());
        return out;
    }

    Session *sitzung = nullptr;
};

// Gives std::string in UTF-8, which gtest prints readably and compares by content with the
// literals of the case tables, umlauts included.
std::string s(const QString &t)
{
    return t.toStdString();
}

// ---- lookups

struct Auswahlstub {
    // Stands in for the selection form: returns a fixed key, or an empty one for "nothing chosen",
    // and counts how often it was opened.
    QString antwort;
    int aufrufe = 0;
    vz::stap::Stammauswahl funktion()
    {
        // The lambda holds a pointer to the stub, so the stub must outlive the function made from
        // it. The tests keep it as a local next to the call.
        return [this](Stammschluessel, Nachschlagmodus, const QString &) {
            ++aufrufe;
            return antwort;
        };
    }
};

TEST_P(Stapelzeilen, LookupsWriteKeyAndNameOrMarkerAndStatus)
{
    // one table per key: typed value, the selection's answer, what the row
    // then shows, whether the work line is "F", the cell's value at entry
    const struct Fall {
        // Goes into the trace together with the generation, so a failing case can be found without
        // counting rows of the table.
        const char *was;
        Stammschluessel schluessel;
        Nachschlagmodus modus;
        // Typed values are normalised before the search: "a1" finds A1, and " 7" is read as
        // district 7. "Nord" is no number and therefore goes to the selection.
        const char *wert;
        const char *auswahl; // what the selection form returns ("" = nothing chosen)
        // 0 when the typed key was found, which includes the closed order A3: it is an error but
        // not a miss. 1 after a miss and on Ctrl+Enter, whether or not something is then chosen.
        int auswahlAufrufe;
        QStringList felder;
        // Misses treat the typed key differently: activity T9 and cost centre K9 stay in the row,
        // street S9 is emptied and district 99 becomes 0. In the order text, the three characters
        // semicolon, CR and LF come out as two blanks. A3 keeps its number but does not hand over
        // its activity T1.
        const char *bild;
        bool fehler;
        // After a hit this is the key as found, so "a1" gives "A1" and " 7" gives "7". After a
        // miss it is the typed value, even for the emptied street. Ctrl+Enter left without a
        // choice keeps the previous "alt".
        const char *eingang;
    } faelle[] = {
        {"order typed in lower case", Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, "a1", "", 0,
         {"auft_nr", "auft_text", "aart_nr", "obje_nr", "stra_nr", "orts_nr", "orts_nrch", "aart_bez"},
         "A1|Hecke  schneiden|T1|O1|S1|7|7|>>>>> Tätigkeit fehlt <<<<<", false, "A1"},
        {"order not found, selection picks A1", Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, "Z9", "A1", 1,
         {"auft_nr", "auft_text"}, "A1|Hecke  schneiden", false, "A1"},
        {"order Ctrl+Enter left without choice", Stammschluessel::Auftrag, Nachschlagmodus::Auswahl, "A1", "", 1,
         {"auft_text"}, ">>>>> Auftrag fehlt <<<<<", true, "alt"},
        {"closed order typed", Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, "A3", "", 0,
         {"auft_nr", "auft_text", "aart_nr"}, "A3|>>>>> Auftrag erledigt <<<<<|", true, "A3"},
        {"activity", Stammschluessel::Taetigkeit, Nachschlagmodus::Eingabe, "t1", "", 0, {"aart_nr", "aart_bez"},
         "T1|Mähen", false, "T1"},
        {"activity missing", Stammschluessel::Taetigkeit, Nachschlagmodus::Eingabe, "T9", "", 1, {"aart_nr", "aart_bez"},
         "T9|>>>>> Tätigkeit fehlt <<<<<", true, "T9"},
        {"cost centre missing keeps the typed key", Stammschluessel::Kostenstelle, Nachschlagmodus::Eingabe, "K9", "", 1,
         {"kost_nr", "kost_bez"}, "K9|>>>>> Kostenstelle fehlt <<<<<", true, "K9"},
        {"object", Stammschluessel::Objekt, Nachschlagmodus::Eingabe, "o1", "", 0, {"obje_nr", "obje_bez"},
         "O1|Rathaus", false, "O1"},
        {"street brings its district", Stammschluessel::Strasse, Nachschlagmodus::Eingabe, "s1", "", 0,
         {"stra_nr", "stra_bez", "orts_nr", "orts_nrch", "orts_bez"}, "S1|Hauptstr.|8|8|Mitte", false, "S1"},
        {"street missing is emptied", Stammschluessel::Strasse, Nachschlagmodus::Eingabe, "S9", "", 1,
         {"stra_nr", "stra_bez", "orts_nr"}, "|>>>>> Strasse fehlt <<<<<|0", true, "S9"},
        {"district typed as 7", Stammschluessel::Ort, Nachschlagmodus::Eingabe, " 7", "", 0,
         {"orts_nr", "orts_nrch", "orts_bez"}, "7|7|Nord", false, "7"},
        {"district as text not a number opens the selection", Stammschluessel::Ort, Nachschlagmodus::Eingabe, "Nord",
         "8", 1, {"orts_nr", "orts_nrch", "orts_bez"}, "8|8|Mitte", false, "8"},
        {"district missing", Stammschluessel::Ort, Nachschlagmodus::Eingabe, "99", "", 1,
         {"orts_nr", "orts_nrch", "orts_bez"}, "0||>>>>> Ort fehlt <<<<<", true, "99"},
    };
    // The expected pictures are the same for both generations; the one difference in these
    // lookups, the length of the order text, has its own test.
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + QStringLiteral(": ") + QString::fromUtf8(f.was)));
            // The row starts with an activity marker and no status. The order lookup writes
            // aart_nr T1 but leaves aart_bez alone, so the first case still shows the marker
            // without an "F": the status reports this lookup's own result, not markers already in
            // the row.
            RowValues zeile{{"auft_nr", ""}, {"aart_bez", ">>>>> Tätigkeit fehlt <<<<<"}, {"orts_nr", 0},
                            {"status", ""}};
            Auswahlstub auswahl{QString::fromLatin1(f.auswahl)};
            // "alt" differs from every typed value, so no case is passed over as an unchanged
            // cell. The null pointer means there is no separate work line: the row is the work
            // line and takes the status itself.
            auto e = vz::stap::nachschlagen(*sitzung, g, f.schluessel, f.modus, QString::fromLatin1(f.wert),
                                            QStringLiteral("alt"), zeile, nullptr, auswahl.funktion());
            ASSERT_TRUE(e.ok()) << s(e.error().text);
            EXPECT_TRUE(e->nachgeschlagen);
            EXPECT_EQ(auswahl.aufrufe, f.auswahlAufrufe);
            QStringList bild;
            for (const QString &feld : f.felder)
                bild.append(zeile.value(feld).toString().trimmed());
            EXPECT_EQ(s(bild.join(u'|')), f.bild);
            EXPECT_EQ(zeile.value("status").toString() == QLatin1String("F"), f.fehler);
            EXPECT_EQ(s(e->eingangswert), f.eingang);
            EXPECT_TRUE(e->awKey.isEmpty()) << "work-line lookups clear the key slot";
        }
}

TEST_P(Stapelzeilen, OrderTextIsCutByGenerationAndActivityToVehicleWarns)
{
    // 300 characters are longer than either limit, so the cut to 100 and the cut to 250 both show.
    zeilen("auftkopf", {{{"auft_nr", "L1"}, {"status", 1}, {"auft_text", QString(300, u'x')}}});
    for (const auto &[g, laenge] : {std::pair{Generation::Aelter, 100}, std::pair{Generation::Neuer, 250}}) {
        SCOPED_TRACE(s(profil(g)));
        RowValues zeile;
        // No selection function is passed; the key exists, so the lookup never has to open one.
        auto e = vz::stap::nachschlagen(*sitzung, g, Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, "L1", "",
                                        zeile, nullptr, {});
        ASSERT_TRUE(e.ok());
        EXPECT_EQ(zeile.value("auft_text").toString().size(), laenge);

        RowValues linie;
        auto t = vz::stap::nachschlagen(*sitzung, g, Stammschluessel::Taetigkeit, Nachschlagmodus::Eingabe, "T2", "",
                                        linie, nullptr, {});
        ASSERT_TRUE(t.ok());
        EXPECT_EQ(linie.value("aart_nr").toString(), QStringLiteral("T2")) << "the activity is taken all the same";
        // The message comes from T2's fumabuch "J" and is a hint beside a successful lookup, not
        // an error result.
        EXPECT_EQ(t->meldung, vz::stap::taetigkeitAufFahrzeugMeldung());
    }
}

TEST_P(Stapelzeilen, UnchangedCellDoesNothingAndCtrlEnterAlwaysSelects)
{
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        // Marker and "F" are set beforehand to show that an unchanged cell neither repairs nor
        // repeats the earlier error.
        RowValues zeile{{"auft_text", ">>>>> Auftrag fehlt <<<<<"}, {"status", "F"}};
        const RowValues vorher = zeile;
        // The stub would answer A1, so a selection opened by mistake would show in the row as well
        // as in the counter.
        Auswahlstub auswahl{"A1"};
        auto e = vz::stap::nachschlagen(*sitzung, g, Stammschluessel::Auftrag, Nachschlagmodus::Eingabe, "Z9", "Z9",
                                        zeile, nullptr, auswahl.funktion());
        ASSERT_TRUE(e.ok());
        EXPECT_FALSE(e->nachgeschlagen);
        EXPECT_EQ(zeile, vorher) << "Enter on an unchanged cell keeps even a marker";
        EXPECT_EQ(auswahl.aufrufe, 0);

        // Typed value and entry value are again both "Z9"; only the mode differs, and that alone
        // forces the selection.
        auto z = vz::stap::nachschlagen(*sitzung, g, Stammschluessel::Auftrag, Nachschlagmodus::Auswahl, "Z9", "Z9",
                                        zeile, nullptr, auswahl.funktion());
        ASSERT_TRUE(z.ok());
        EXPECT_EQ(auswahl.aufrufe, 1);
        EXPECT_EQ(zeile.value("auft_nr").toString(), QStringLiteral("A1"));
    }
}

TEST_P(Stapelzeilen, DetailLookupsHandTheKeyToTheCellAndMarkTheWorkLine)
{
    const struct Fall {
        const char *was;
        Stammschluessel schluessel;
        // The detail row before the lookup. Its kind fields steer the search: satzart is part of
        // the vehicle key, and artiart 1 marks a free article, whose own text "Dübel" survives a
        // miss that would put a marker into a stock article's text.
        RowValues zeile;
        const char *wert;
        // For a vehicle the selection returns kind and number in one string: the first character
        // is satzart, the padded rest is fuma_nr. "FKFZ1" plus blanks thus becomes F and KFZ1.
        const char *auswahl;
        QStringList felder;
        // Vehicle rows take their times from the work line where they have none, even when the
        // vehicle is missing; an own start of 08:00 stays. 07:00 to 09:30 is 2.5 hours in anzstd
        // and 2.30, hours and minutes, in anzstdanz. The two vehicle names are trimmed and joined
        // without a blank: "PritscheMAN".
        const char *bild;
        bool linieF;
        // The key the cell has to show, empty after a miss. Person and vehicle keys come back in
        // upper case, the article as typed. A unit leaves it empty even on a hit, because the
        // lookup writes einheit into the row directly.
        const char *awKey;
    } faelle[] = {
        {"person", Stammschluessel::Person, {}, "p1", "", {"pers_nr", "name"}, "P1|Albers,Eva", false, "P1"},
        {"person missing", Stammschluessel::Person, {}, "P9", "", {"name"}, ">>>>> Personal Nr. fehlt <<<<<", true, ""},
        {"vehicle by kind and number", Stammschluessel::Fahrzeug, {{"satzart", "F"}}, "kfz1", "",
         {"satzart", "fuma_nr", "fuma_bez", "vonuhr", "bisuhr", "anzstd"}, "F|KFZ1|PritscheMAN|07:00|09:30|2.5", false,
         "KFZ1"},
        {"vehicle without kind found by the selection", Stammschluessel::Fahrzeug, {{"vonuhr", "08:00"}}, "KFZ1",
         "FKFZ1                ", {"satzart", "fuma_nr", "vonuhr"}, "F|KFZ1|08:00", false, "KFZ1"},
        {"vehicle missing still takes the line's times", Stammschluessel::Fahrzeug, {{"satzart", "F"}}, "X", "",
         {"fuma_bez", "vonuhr", "bisuhr", "anzstdanz"}, ">>>>> Fahrzeug/Maschine fehlt <<<<<|07:00|09:30|2.3", true, ""},
        {"article as typed", Stammschluessel::Artikel, {{"artiart", 3}}, "m2", "", {"arti_nr", "arti_text"}, "m2|Sand",
         false, "m2"},
        {"article missing", Stammschluessel::Artikel, {{"artiart", 3}}, "M9", "", {"arti_text"},
         ">>>>> Artikel Nr. fehlt <<<<<", true, ""},
        {"free article missing keeps its text", Stammschluessel::Artikel, {{"artiart", 1}, {"arti_text", "Dübel"}},
         "M9", "", {"arti_text"}, "Dübel", true, ""},
        {"unit", Stammschluessel::Einheit, {{"artiart", 1}}, "5", "", {"einheit", "einheitbez"}, "5|Stk", false, ""},
        {"unit missing", Stammschluessel::Einheit, {{"artiart", 1}}, "77", "", {"einheitbez"},
         ">>>>> Artikeleinheit fehlt <<<<< ", true, ""},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + QStringLiteral(": ") + QString::fromUtf8(f.was)));
            // A fresh copy for each pass, as the lookup writes into the row and the same case runs
            // again for the other generation.
            RowValues zeile = f.zeile;
            // The work line the detail row belongs to. It supplies the times for vehicles and
            // receives the "F", so it is rebuilt for each case with an empty status.
            RowValues linie{{"status", ""}, {"dispvonuhr", "07:00"}, {"dispbisuhr", "09:30"}, {"dispanzstd", 2.5},
                            {"dispanzstdanz", 2.3}};
            Auswahlstub auswahl{QString::fromLatin1(f.auswahl)};
            auto e = vz::stap::nachschlagen(*sitzung, g, f.schluessel, Nachschlagmodus::Eingabe,
                                            QString::fromUtf8(f.wert), QString(), zeile, &linie, auswahl.funktion());
            ASSERT_TRUE(e.ok()) << s(e.error().text);
            QStringList bild;
            for (const QString &feld : f.felder) {
                const QVariant v = zeile.value(feld);
                // Not trimmed here, unlike in the work-line test: the marker of a missing unit
                // ends in a blank, and that blank is part of the expected text.
                bild.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            EXPECT_EQ(bild.join(u'|').toStdString(), f.bild);
            EXPECT_EQ(linie.value("status").toString() == QLatin1String("F"), f.linieF);
            EXPECT_FALSE(zeile.value("status").toString() == QLatin1String("F")) << "the status is the work line's";
            EXPECT_EQ(s(e->awKey), f.awKey);
        }
}

// ---- line rules of a line being read

TEST_P(Stapelzeilen, LineRulesFallBackFromOrderToObject)
{
    // With A1 alone the keys come from the order, the cost centre K2 from its object O1, and the
    // district from street S1: 8, not the order's 7. An own key without a master row, such as T9
    // or O9, is replaced by the order's key.
    const struct Fall {
        const char *was;
        RowValues zeile;
        // Matters when neither line, order nor object gives a cost centre: "4" and "10" then
        // demand one and set "F", while "0" and "90" leave the name empty without an error.
        const char *kost; // setting `kost`
        QStringList felder;
        // Some of these markers are spelled "Fehlt" where the cell lookups write "fehlt", so the
        // two sets of texts cannot be swapped.
        const char *bild;
        // A marker does not imply an error: a missing order and an order's unknown object both
        // write one and leave the status free.
        bool fehler;
    } faelle[] = {
        {"order's keys, object's cost centre, street's district", {{"auft_nr", "A1"}}, "0",
         {"aart_bez", "obje_bez", "kost_nr", "kost_bez", "stra_bez", "orts_nr", "orts_bez"},
         "Mähen|Rathaus|K2|Objekt-KST|Hauptstr.|8|Mitte", false},
        {"unknown own activity falls back to the order's", {{"auft_nr", "A1"}, {"aart_nr", "T9"}}, "0",
         {"aart_nr", "aart_bez"}, "T1|Mähen", false},
        {"unknown own object falls back to the order's", {{"auft_nr", "A1"}, {"obje_nr", "O9"}}, "0",
         {"obje_nr", "obje_bez"}, "O1|Rathaus", false},
        {"closed order takes nothing", {{"auft_nr", "A3"}}, "0", {"auft_text", "aart_nr", "aart_bez"},
         ">>>>> Auftrag erledigt <<<<<||>>>>> Tätigkeit Fehlt <<<<<", true},
        {"order's object unknown: marker without F", {{"auft_nr", "A4"}, {"aart_nr", "T1"}}, "0",
         {"obje_bez", "kost_bez"}, ">>>>> Objekt aus Auftrag falsch <<<<<|", false},
        {"no cost centre anywhere, setting 4 requires one", {{"auft_nr", "A4"}, {"aart_nr", "T1"}}, "4", {"kost_bez"},
         ">>>>> KST muß vorhanden sein <<<<<", true},
        {"setting 90 is no requirement (text order)", {{"auft_nr", "A4"}, {"aart_nr", "T1"}}, "90", {"kost_bez"}, "",
         false},
        {"setting 10 requires one (text order)", {{"auft_nr", "A4"}, {"aart_nr", "T1"}}, "10", {"kost_bez"},
         ">>>>> KST muß vorhanden sein <<<<<", true},
        {"unknown street and district", {{"auft_nr", "A4"}, {"aart_nr", "T1"}, {"stra_nr", "S9"}, {"orts_nr", 99}}, "0",
         {"stra_bez", "orts_bez"}, ">>>>> Strasse Fehlt <<<<<|>>>>> Ortsteil Fehlt <<<<<", true},
        {"no order", {{"aart_nr", "T1"}}, "0", {"auft_text", "aart_bez"}, ">>>>> Auftrag fehlt <<<<<|Mähen", false},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + QStringLiteral(": ") + QString::fromUtf8(f.was)));
            // The setting lives outside the fixture and has to be in place before the rules run,
            // since they read it while working on the line.
            ProjektUmgebung().set(QStringLiteral("kost"), QString::fromLatin1(f.kost));
            RowValues zeile = f.zeile;
            VZ_ASSERT_OK(vz::stap::zeilenregelnAnwenden(*sitzung, g, zeile));
            QStringList bild;
            for (const QString &feld : f.felder)
                bild.append(zeile.value(feld).toString().trimmed());
            EXPECT_EQ(bild.join(u'|').toStdString(), f.bild);
            EXPECT_EQ(zeile.value("status").toString() == QLatin1String("F"), f.fehler);
        }
    // SetUp() does not touch this setting, so it is put back for the tests that follow.
    ProjektUmgebung().set(QStringLiteral("kost"), QStringLiteral("0"));
}

// ---- checks

TEST(Stapelpruefung, ClockTimeAndMarkers)
{
    // Hours end at 23 and minutes at 59. An empty input mask passes, and so does "7a:3x", whose
    // parts are not numbers. With both parts wrong, as in "25:61", the two messages follow each
    // other without a separator.
    const struct {
        const char *zeit;
        const char *meldung;
    } zeiten[] = {
        {"23:59", ""},
        {"00:00", ""},
        {"  :  ", ""},
        {":", ""},
        {"24:00", "Ungültige Stundenangabe in Uhrzeit."},
        {"07:75", "Ungültige Minutenangabe in Uhrzeit."},
        {"25:61", "Ungültige Stundenangabe in Uhrzeit.Ungültige Minutenangabe in Uhrzeit."},
        {"7a:3x", ""},
    };
    for (const auto &z : zeiten) {
        const auto e = vz::stap::checkuhrzeit(QString::fromLatin1(z.zeit));
        EXPECT_EQ(s(e.meldung), z.meldung) << z.zeit;
        // A first character of 0 means an empty literal: the check is ok exactly when no message
        // is expected.
        EXPECT_EQ(e.ok, *z.meldung == 0) << z.zeit;
    }
    EXPECT_TRUE(vz::stap::istMarker(QStringLiteral(">>>>> Objekt fehlt <<<<<")));
    EXPECT_TRUE(vz::stap::istMarker(QStringLiteral(" >>>>> Artikel nicht vorhanden <<<<<"))) << "leading blank";
    // Four arrows are not enough for a marker; the texts written by the lookups start with five.
    EXPECT_FALSE(vz::stap::istMarker(QStringLiteral(">>>> kurz")));
    EXPECT_FALSE(vz::stap::istMarker(QString()));
    // The older generation goes by the beginning, so XX99A counts as a time order. The newer one
    // wants XX99 itself and ignores just the trailing blank.
    EXPECT_TRUE(vz::stap::istZeitauftrag(Generation::Aelter, QStringLiteral("XX99A")));
    EXPECT_FALSE(vz::stap::istZeitauftrag(Generation::Neuer, QStringLiteral("XX99A")));
    EXPECT_TRUE(vz::stap::istZeitauftrag(Generation::Neuer, QStringLiteral("XX99 ")));
}

TEST_P(Stapelzeilen, LineCheckClearsUpToTheFirstFaultyLine)
{
    anlegen();
    const struct Fall {
        const char *was;
        // Activity, object and order are judged by the marker in their text. Cost centre, street
        // and district are judged by their key: S9 fails without any marker, while an empty key
        // passes even with one.
        RowValues linie; // line 4
        bool faul;
        const char *status = nullptr; // the statuses after the check, when not those of `faul`
    } faelle[] = {
        {"activity marker", {{"aart_bez", ">>>>> Tätigkeit fehlt <<<<<"}}, true},
        {"object marker", {{"obje_bez", ">>>>> Objekt fehlt <<<<<"}}, true},
        {"order marker with leading blank", {{"auft_text", " >>>>> Auftrag fehlt <<<<<"}}, true},
        {"typed cost centre naming no master row", {{"kost_nr", "K9"}, {"kost_bez", ">>>>> Kostenstelle fehlt <<<<<"}}, true},
        {"typed street naming no master row", {{"stra_nr", "S9"}}, true},
        {"district naming no master row", {{"orts_nr", 99}}, true},
        {"known keys", {{"kost_nr", "K1"}, {"stra_nr", "S1"}, {"orts_nr", 7}}, false},
        {"empty keys with their markers are allowed", {{"stra_bez", ">>>>> Strasse fehlt <<<<<"}, {"orts_bez", ">>>>> Ort fehlt <<<<<"}}, false},
        {"time line of XX99 whatever its markers", {{"auft_nr", "XX99"}, {"aart_bez", ">>>>> Tätigkeit fehlt <<<<<"}, {"kost_nr", "K9"}}, false, ",,,F,"},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + QStringLiteral(": ") + QString::fromUtf8(f.was)));
            VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
            Cursor &c = cursor(vz::stap::kCurStapel);
            for (int id = 1; id <= 5; ++id) {
                RowValues z{{"id", id}, {"auft_nr", "A1"}, {"auft_text", "Hecke"}, {"aart_bez", "Mähen"},
                            {"status", "F"}, {"dispvonuhr", QStringLiteral("0%1:00").arg(id)}};
                if (id == 4)
                    for (auto it = f.linie.cbegin(); it != f.linie.cend(); ++it)
                        z.insert(it.key(), it.value());
                // The case's fields have replaced the defaults of the same name by now, for
                // example "Hecke" by the order marker.
                VZ_ASSERT_OK(c.append(z));
            }
            auto e = vz::stap::stapeltesten(*sitzung, g);
            ASSERT_TRUE(e.ok()) << s(e.error().text);
            EXPECT_EQ(e->ok, !f.faul);
            EXPECT_EQ(reihen(vz::stap::kCurStapel, {"status"}).join(u',').toStdString(), f.status ? f.status : f.faul ? ",,,F,F" : ",,,,");
            if (f.faul) {
                // Compared letter for letter, with a bare \r between the lines; a change of
                // wording has to be made here too.
                EXPECT_EQ(s(e->meldung), "Der Stapel enthält noch fehlernhafte Datensätze zu den Aufträgen.\r"
                                         "Überprüfen Sie alle Zeilen mit dem Status F (ehler) und\r"
                                         "die markierten Felder!\r");
            }
        }
}

TEST_P(Stapelzeilen, DetailChecksSeeEveryRowOfTheBatch)
{
    anlegen();
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
        Cursor &pers = cursor(vz::stap::kCurPers);
        VZ_ASSERT_OK(pers.append({{"id", 1}, {"id_disp", 1}, {"name", "Albers,Eva"}}));
        VZ_ASSERT_OK(pers.append({{"id", 2}, {"id_disp", 2}, {"name", ">>>>> Personal Nr. fehlt <<<<<"}}));
        Cursor &fuma = cursor(vz::stap::kCurFuma);
        // 1.30 means one hour and thirty minutes; anzstd and anzmin are left out because the check
        // has to fill them.
        VZ_ASSERT_OK(fuma.append({{"id", 1}, {"id_disp", 1}, {"fuma_bez", "Pritsche"}, {"anzstdanz", 1.30}}));
        VZ_ASSERT_OK(fuma.append({{"id", 2}, {"id_disp", 2}, {"fuma_bez", ">>>>> Fahrzeug/Maschine fehlt <<<<<"}}));
        Cursor &arti = cursor(vz::stap::kCurArti);
        VZ_ASSERT_OK(arti.append({{"id", 1}, {"id_disp", 1}, {"auft_nr", "A1"}, {"arti_nr", "M1"}, {"artiart", 3}, {"menge", 1}}));
        // M9 has no row in arti. Unlike the faulty person and vehicle, this row carries no marker
        // yet: the material check has to look the article up and write one.
        VZ_ASSERT_OK(arti.append({{"id", 2}, {"id_disp", 2}, {"auft_nr", "A1"}, {"arti_nr", "M9"}, {"artiart", 3}, {"menge", 1}}));
        // the grids show line 1 only: the faulty rows belong to line 2
        for (Cursor *c : {&pers, &fuma, &arti}) {
            VZ_ASSERT_OK(c->setFilter(Condition::eq(QStringLiteral("id_disp"), 1)));
            VZ_ASSERT_OK(c->first());
        }
        auto p = vz::stap::personentesten(*sitzung, true);
        auto fz = vz::stap::fumatesten(*sitzung, true, true);
        auto a = vz::stap::artitesten(*sitzung, g, true);
        ASSERT_TRUE(p.ok() && fz.ok() && a.ok());
        EXPECT_FALSE(p->ok);
        EXPECT_FALSE(fz->ok);
        EXPECT_FALSE(a->ok);
        EXPECT_EQ(s(p->meldung), "Die Angaben zu den Persnoen enthalten noch fehlernhafte Datensätze.\r"
                                 "Überprüfen Sie alle Zeilen mit dem Status F (ehler) und\rdie markierten Felder!\r");
        EXPECT_TRUE(s(fz->meldung).starts_with("Die Angaben zu den Fahrzeugen / Geräten enthalten noch fehlernhafte Datensätze.\r"));
        EXPECT_TRUE(s(a->meldung).starts_with("Die Angaben zum Material enthalten noch fehlernhafte Datensätze.\r"));
        for (Cursor *c : {&pers, &fuma, &arti}) {
            EXPECT_EQ(c->value(QStringLiteral("id_disp")).toInt(), 1) << "filter and position stay";
            EXPECT_EQ(*c->count(), 1);
        }
        // 1.30 becomes 1 + 30/60 = 1.5 hours and 90 minutes. The second row has no duration and
        // gets 0 for both.
        EXPECT_EQ(reihen(vz::stap::kCurFuma, {"anzstd", "anzmin"}).join(u',').toStdString(), "1.5|90,0|0")
            << "h,mm 1,30 read as 1.5 hours";
        EXPECT_EQ(reihen(vz::stap::kCurArti, {"arti_text"}).last().toStdString(), ">>>>> Artikel nicht vorhanden <<<<<");
        auto ohne = vz::stap::personentesten(*sitzung, false);
        ASSERT_TRUE(ohne.ok());
        EXPECT_TRUE(ohne->meldung.isEmpty()) << "no message unless asked";
    }
}

TEST_P(Stapelzeilen, MaterialCheckFillsStockKindPriceAndPlace)
{
    anlegen();
    const struct Fall {
        const char *was;
        // The row names its own order, which supplies ustc_nr and the price rate, so no work line
        // has to exist in the batch. A missing menge counts as quantity 0 and makes a free article
        // faulty.
        RowValues zeile;
        // A1 with M1 gives 4.5 and customer key U19. A4 with m2 gives 0, although evkpreis is 2.0,
        // and no customer key. A free article without a unit shows just the start of the marker,
        // ">>>>> Artikel". The row with artiart 0 is neither filled nor faulted.
        const char *aelter; // artiart|artiartbez|einheitbez|vk_preis|lort_nr|ustc_nr
        // The newer generation sets the kind from the article's lager flag: m2 goes from 2 to 3,
        // "LAGER mit Bestand", and M3 from 3 to 2, "Lager nur PREISLISTE". The older one keeps the
        // kind as entered and calls both LAGER.
        const char *neuer;
        bool faul;
    } faelle[] = {
        {"stock article, rate kind 2 without external price, lowest stock place",
         {{"auft_nr", "A1"}, {"arti_nr", "M1"}, {"artiart", 3}, {"menge", 2}}, "3|LAGER|t|4.5|L4|U19",
         "3|LAGER mit Bestand|t|4.5|L4|U19", false},
        {"stock article without stock rows gets the first place", {{"auft_nr", "A4"}, {"arti_nr", "m2"}, {"artiart", 2}, {"menge", 1}},
         "2|LAGER|t|0|L1|", "3|LAGER mit Bestand|t|0|L1|", false},
        {"price-list article keeps an empty place", {{"auft_nr", "A1"}, {"arti_nr", "M3"}, {"artiart", 3}, {"menge", 1}},
         "3|LAGER|Stk|1||U19", "2|Lager nur PREISLISTE|Stk|1||U19", false},
        {"free article without unit", {{"auft_nr", "A1"}, {"arti_text", "Dübel"}, {"artiart", 1}, {"menge", 1}},
         "1|FREI|>>>>> Artikel|0||U19", "1|FREI|>>>>> Artikel|0||U19", true},
        {"free article with quantity 0", {{"arti_text", "Dübel"}, {"artiart", 1}, {"einheit", 5}},
         "1|FREI|Stk|0||", "1|FREI|Stk|0||", true},
        {"free article whose text is a marker with a leading blank",
         {{"arti_text", " >>>>> Artikel Nr. fehlt <<<<<"}, {"artiart", 1}, {"einheit", 5}, {"menge", 1}}, "1|FREI|Stk|0||",
         "1|FREI|Stk|0||", true},
        {"an empty row is left alone", {{"artiart", 0}}, "0|||0||", "0|||0||", false},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + QStringLiteral(": ") + QString::fromUtf8(f.was)));
            // Emptied for each case, so that the first row read back below is the one just
            // appended.
            VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
            RowValues z = f.zeile;
            z.insert("id", 1);
            z.insert("id_disp", 1);
            VZ_ASSERT_OK(cursor(vz::stap::kCurArti).append(z));
            auto e = vz::stap::artitesten(*sitzung, g, false);
            ASSERT_TRUE(e.ok()) << s(e.error().text);
            const char *bild = g == Generation::Aelter ? f.aelter : f.neuer;
            if (*bild) {
                EXPECT_EQ(reihen(vz::stap::kCurArti, {"artiart", "artiartbez", "einheitbez", "vk_preis", "lort_nr", "ustc_nr"})
                              .first()
                              .toStdString(),
                          bild);
            }
            EXPECT_EQ(e->ok, !f.faul);
        }
}

// Runs each TEST_P once per engine, with the engine's name in the test name. The clock time test
// is a plain TEST and runs once, as it needs no database.
INSTANTIATE_TEST_SUITE_P(Engines, Stapelzeilen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
