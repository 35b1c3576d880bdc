// Descriptions of keys, one procedure per entity and the lookup by a table's
// short name - on both engines.

#include "tests/programs/bhtest.h"

#include "programs/bhutil46/bhbezeichnungen.h"

#include <functional>

using namespace vz::db;
using vz::test::BhTest;

namespace {

// Looks up descriptions through the bh procedures and compares them, character for character, with
// the rows that SetUp stored. SetUp fills the tables through separate sessions, then opens them in
// the calling form, where the lookups find them. The tests then share three conditions: the
// selected table, the boxes shown, and the tables left open. One test runs through the procedures
// per entity, one checks what they do to the caller's tables, one goes through the lookup by short
// name. Expected texts carry their trailing blanks, because the field width belongs to the result.
QString b(const char *text, int breite)
{
    return QString::fromUtf8(text).leftJustified(breite);
}

// Builds a text value from UTF-8, so umlauts in the literals reach the rows intact. An empty
// literal gives an empty text, not a null one, which the lort row with the empty key relies on.
QVariant t(const char *text)
{
    return QString::fromUtf8(text);
}

class BhBezeichnungen : public BhTest {
protected:
    // This list serves twice: the base class loads the dictionary of each name, and SetUp opens
    // each except artieinh. budg is left out on purpose of the short-name test, which needs a
    // table that is not open.
    QStringList tabellen() const override
    {
        return {QStringLiteral("arti"),     QStringLiteral("lort"),     QStringLiteral("ortsteil"), QStringLiteral("strasse"),
                QStringLiteral("obje"),     QStringLiteral("aart"),     QStringLiteral("firm"),     QStringLiteral("gluser"),
                QStringLiteral("sako"),     QStringLiteral("hhst"),     QStringLiteral("abam"),     QStringLiteral("lief"),
                QStringLiteral("logp"),     QStringLiteral("kost"),     QStringLiteral("fuma"),     QStringLiteral("fmgp"),
                QStringLiteral("kund"),     QStringLiteral("tepekopf"), QStringLiteral("tefmkopf"), QStringLiteral("pers"),
                QStringLiteral("artieinh"), QStringLiteral("auftkopf"), QStringLiteral("liefkopf")};
    }
    // The rows are stored first and the form's tables opened last. After a skip or a fatal failure
    // in the base there is no form session to work with, so nothing further may run.
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Turns pairs of field and value into a row. Fields not named are simply absent from it,
        // as with the postal code of customer K3.
        const auto zeile = [](std::initializer_list<std::pair<const char *, QVariant>> felder) {
            RowValues r;
            for (const auto &[f, v] : felder)
                r.insert(QString::fromLatin1(f), v);
            return r;
        };
        // each table also holds a key that begins with the key sought
        speichern(QStringLiteral("arti"), {zeile({{"arti_nr", t("A1")}, {"bez", t("Sand")}}),
                                           zeile({{"arti_nr", t("A10")}, {"bez", t("Kies")}})});
        // The row with an empty key shows that an empty key is looked up like any other:
        // bhLortbez("") finds "Ohne Lagerort", while the key "L" still finds nothing.
        speichern(QStringLiteral("lort"), {zeile({{"lort_nr", t("L1")}, {"bez", t("Halle")}}),
                                           zeile({{"lort_nr", t("")}, {"bez", t("Ohne Lagerort")}})});
        speichern(QStringLiteral("ortsteil"), {zeile({{"orts_nr", 12}, {"bez", t("Altstadt")}})});
        speichern(QStringLiteral("strasse"), {zeile({{"stra_nr", t("S1")}, {"bez", t("Hauptstraße")}})});
        // The blanks around the name tell two forms apart: the plain description keeps the leading
        // one, the form with a second argument trims both and adds objekey, giving "Rathaus RH".
        speichern(QStringLiteral("obje"), {zeile({{"obje_nr", t("O1")}, {"bez", t(" Rathaus ")}, {"objekey", t("RH")}})});
        speichern(QStringLiteral("aart"), {zeile({{"aart_nr", t("T1")}, {"bez", t("Mähen")}})});
        speichern(QStringLiteral("firm"), {zeile({{"firm_nr", t("F1")}, {"bez", t("Bauhof")}})});
        speichern(QStringLiteral("gluser"), {zeile({{"user_nr", t("U1")}, {"anrede", t("Herr ")}, {"name1", t("Maier")}})});
        speichern(QStringLiteral("sako"), {zeile({{"sako_nr", t("S1")}, {"bez", t("Konto")}})});
        // The key has two parts, and only type U is stored. The same number under E must therefore
        // find nothing.
        speichern(QStringLiteral("hhst"), {zeile({{"typ", t("U")}, {"hhst_nr", t("123")}, {"bez", t("Straßen")}})});
        speichern(QStringLiteral("abam"), {zeile({{"abam_nr", t("A1")}, {"bez", t("Tiefbau")}})});
        speichern(QStringLiteral("lief"), {zeile({{"lief_nr", t("L1")}, {"name1", t("Kies GmbH")}, {"name2", t("Werk")}})});
        speichern(QStringLiteral("logp"), {zeile({{"logp_nr", t("G1")}, {"bez", t("Gruppe 1")}})});
        speichern(QStringLiteral("kost"), {zeile({{"kost_nr", t("K1")}, {"bez", t("Grün")}})});
        // Blanks at the end of bez1 and the start of bez2 must shrink to one in the joined text:
        // "Unimog U 400".
        speichern(QStringLiteral("fuma"), {zeile({{"satzart", t("F")}, {"fuma_nr", t("F1")}, {"bez1", t("Unimog ")}, {"bez2", t(" U 400")}})});
        // bhFmgpbez takes record type and number as one text, so "FG1" finds this row and "G1"
        // alone does not.
        speichern(QStringLiteral("fmgp"), {zeile({{"satzart", t("F")}, {"fmgp_nr", t("G1")}, {"bez", t("LKW")}})});
        // Three customers for the parts of the address that may be missing: K1 has all of them, K2
        // lacks name2 and street and has a short postal code, K3 has a town but no postal code.
        speichern(QStringLiteral("kund"),
                  {zeile({{"kund_nr", t("K1")}, {"name1", t(" Stadt")}, {"name2", t("Kasse ")}, {"strasse", t("Weg 1")},
                          {"plz", 12345}, {"ort", t("Ort")}}),
                   zeile({{"kund_nr", t("K2")}, {"name1", t("Müller")}, {"plz", 123}, {"ort", t(" Dorf ")}}),
                   zeile({{"kund_nr", t("K3")}, {"name1", t("Ohne Plz")}, {"ort", t("Dorf")}})});
        // Both team tables use the number T1 with different descriptions, so reading the wrong
        // table would show.
        speichern(QStringLiteral("tepekopf"), {zeile({{"team_nr", t("T1")}, {"bez", t("Kolonne")}})});
        speichern(QStringLiteral("tefmkopf"), {zeile({{"team_nr", t("T1")}, {"bez", t("Zug")}})});
        speichern(QStringLiteral("pers"), {zeile({{"pers_nr", t("P1")}, {"name1", t("Maier ")}, {"name2", t("Hans")}})});
        // Two rows share the number 1; the description must come from the first one stored.
        speichern(QStringLiteral("artieinh"), {zeile({{"artieinh_nr", 1}, {"bez", t("Stück")}}),
                                               zeile({{"artieinh_nr", 1}, {"bez", t("Stück, zweite")}})});
        speichern(QStringLiteral("auftkopf"), {zeile({{"auft_nr", t("26/1")}, {"text", t("Winterdienst")}})});
        speichern(QStringLiteral("liefkopf"), {zeile({{"liefkopf_nr", 7}, {"art", 1}, {"lief_nr", t("L1")}})});
        // artieinh stays closed, yet bheinheit must still answer without a box, so it cannot
        // depend on the caller having it open. kund is selected afterwards as the alias that the
        // lookups have to leave selected.
        for (const QString &name : tabellen())
            if (name != QLatin1String("artieinh"))
                oeffnen(name);
        (void)form().select(QStringLiteral("kund"));
        // a shorter key must not find a longer one, whatever setexact says
        form().settings().apply(QStringLiteral("setexact"), QStringLiteral("OFF"));
    }
};

// One case holds a key that is found and one that is not. Both calls are kept as functions so that
// they run inside the loop, under the trace with the case's name.
struct Fall {
    const char *name;
    std::function<QString()> gefunden;
    QString erwartet;
    // A call whose key has no row; its result must be empty.
    std::function<QString()> fehlt;
};

} // namespace

// A found key gives the description, a missing one an empty text, and neither shows a box nor
// changes the selected table.
TEST_P(BhBezeichnungen, JedeProzedurBeschreibtIhrenSchluessel)
{
    // Plain descriptions are padded to the field width, joined ones are trimmed and unpadded. For
    // a second argument it counts that it is given, not its value: false still yields "K1 Grün".
    // In bhKundbez the postal code is right-aligned to five places, so 123 becomes two blanks and
    // 123 after the comma and blank; without a postal code the town is dropped too.
    const Fall faelle[] = {
        {"bhArtibez", [] { return bhArtibez("A1"); }, b("Sand", 100), [] { return bhArtibez("A"); }},
        {"bhLortbez", [] { return bhLortbez("L1"); }, b("Halle", 50), [] { return bhLortbez("L2"); }},
        {"bhLortbez, a row with an empty key", [] { return bhLortbez(""); }, b("Ohne Lagerort", 50),
         [] { return bhLortbez("L"); }},
        {"bhOrtsbez", [] { return bhOrtsbez(12); }, b("Altstadt", 100), [] { return bhOrtsbez(1); }},
        {"bhStrabez", [] { return bhStrabez("S1"); }, b("Hauptstraße", 100), [] { return bhStrabez(""); }},
        {"bhObjebez", [] { return bhObjebez("O1"); }, b(" Rathaus", 100), [] { return bhObjebez(""); }},
        {"bhObjebez with a second argument", [] { return bhObjebez("O1", true); }, QStringLiteral("Rathaus RH"),
         [] { return bhObjebez("O2", true); }},
        {"bhObjebez with a second argument of false", [] { return bhObjebez("O1", false); },
         QStringLiteral("Rathaus RH"), [] { return bhObjebez("", false); }},
        {"bhObjekey", [] { return bhObjekey("O1"); }, b("RH", 20), [] { return bhObjekey("O2"); }},
        {"bhAartbez", [] { return bhAartbez("T1"); }, b("Mähen", 100), [] { return bhAartbez(""); }},
        {"bhFirmbez", [] { return bhFirmbez("F1"); }, b("Bauhof", 30), [] { return bhFirmbez("F"); }},
        {"bhUserbez", [] { return bhUserbez("U1"); }, QStringLiteral("Herr Maier"), [] { return bhUserbez(""); }},
        {"bhSakobez", [] { return bhSakobez("S1"); }, b("Konto", 100), [] { return bhSakobez("S2"); }},
        {"bhhhstbez", [] { return bhhhstbez("U", "123"); }, b("Straßen", 100), [] { return bhhhstbez("E", "123"); }},
        {"bhAbambez", [] { return bhAbambez("A1"); }, b("Tiefbau", 50), [] { return bhAbambez(""); }},
        {"bhLiefbez", [] { return bhLiefbez("L1"); }, b("Kies GmbH", 50), [] { return bhLiefbez(""); }},
        {"bhLogpbez", [] { return bhLogpbez("G1"); }, b("Gruppe 1", 50), [] { return bhLogpbez("G"); }},
        {"bhKostbez", [] { return bhKostbez("K1"); }, b("Grün", 100), [] { return bhKostbez(""); }},
        {"bhKostbez with a second argument of false", [] { return bhKostbez("K1", false); },
         QStringLiteral("K1 Grün"), [] { return bhKostbez("K2", 1); }},
        {"bhFumabez", [] { return bhFumabez("F", "F1"); }, QStringLiteral("Unimog U 400"),
         [] { return bhFumabez("M", "F1"); }},
        {"bhFmgpbez", [] { return bhFmgpbez("FG1"); }, b("LKW", 50), [] { return bhFmgpbez("G1"); }},
        {"bhkundname", [] { return bhkundname("K1"); }, QStringLiteral("Stadt Kasse"), [] { return bhkundname(""); }},
        {"bhKundbez", [] { return bhKundbez("K1"); }, QStringLiteral("Stadt, Kasse, Weg 1, 12345 Ort"),
         [] { return bhKundbez("K"); }},
        {"bhKundbez, only name1 and a three-digit postal code", [] { return bhKundbez("K2"); },
         QStringLiteral("Müller,   123 Dorf"), [] { return bhKundbez(""); }},
        {"bhKundbez, a town without postal code", [] { return bhKundbez("K3"); }, QStringLiteral("Ohne Plz"),
         [] { return bhKundbez("K4"); }},
        {"bhTepebez", [] { return bhTepebez("T1"); }, b("Kolonne", 100), [] { return bhTepebez(""); }},
        {"bhTefmbez", [] { return bhTefmbez("T1"); }, b("Zug", 100), [] { return bhTefmbez("T"); }},
        {"bhpersname", [] { return bhpersname("P1"); }, QStringLiteral("Maier Hans"), [] { return bhpersname("P"); }},
        {"bheinheit: the first row of the number", [] { return bheinheit(1); }, b("Stück", 50),
         [] { return bheinheit(2); }},
        {"bhMeinheitenbez", [] { return bhMeinheitenbez(1); }, QString(), [] { return bhMeinheitenbez(); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.gefunden(), f.erwartet);
        // Empty means no characters at all: a field's width of blanks would fail here.
        EXPECT_EQ(f.fehlt(), QString());
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    // Checked once after all calls, so a single procedure that leaves another table selected is
    // enough to fail.
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("kund"));
}

// The looked-up table stands on the row found or past its end and keeps its
// order; the selected table keeps its order; a table not open is reported.
TEST_P(BhBezeichnungen, TabellenDesAufrufers)
{
    // The order is taken away first: the lookup must find K1 without relying on the caller's order
    // and must leave it empty afterwards.
    Cursor *k = form().cursor(QStringLiteral("kost"));
    VZ_ASSERT_OK(k->setOrder(QString()));
    bhKostbez(QStringLiteral("K1"));
    EXPECT_EQ(k->order(), QString());
    // A fatal check, because the next line reads a field of the current row.
    ASSERT_TRUE(k->onRow());
    EXPECT_EQ(k->value(QStringLiteral("kost_nr")).toString().trimmed(), QStringLiteral("K1"));
    bhKostbez(QStringLiteral("K9"));
    EXPECT_TRUE(k->eof());

    // The pointer goes to the last row, the second one numbered 1. bheinheit must return the first
    // row's "Stück" and leave the pointer where it was.
    Cursor *a = &oeffnen(QStringLiteral("artieinh"), QStringLiteral("artieinh_1"));
    ASSERT_TRUE(a->last().ok());
    const qint64 satz = a->recno();
    EXPECT_EQ(bheinheit(1), b("Stück", 50));
    EXPECT_EQ(a->recno(), satz) << "read by a statement";

    // With lort closed, the key L1 that was stored gives an empty text and exactly one box, and
    // the lookup does not open the table itself.
    form().close(QStringLiteral("lort"));
    EXPECT_EQ(bhLortbez(QStringLiteral("L1")), QString());
    EXPECT_EQ(boxes().size(), 1) << "the table that is not open";
    EXPECT_FALSE(form().cursor(QStringLiteral("lort"))) << "nothing opened";
}

// The short name picks table, key and fields; upper and lower case make no difference. Every miss
// stays silent.
TEST_P(BhBezeichnungen, BeschreibungNachKurznamen)
{
    // The key is a variant because ORTS accepts a number or a text that reads as one, such as "
    // 12". With beide the number follows the description after a blank: for AUFT 50 + 1 + 20
    // characters. UHST and EHST both lead to hhst and differ in the type, AUGE leads to abam. For
    // a delivery, which has no description, only the blank and the 7 remain.
    struct Kurz {
        const char *name;
        QVariant schluessel;
        const char *tabelle;
        bool beide;
        QString erwartet;
    } faelle[] = {
        {"an order: its text and number", t("26/1"), "AUFT", true, b("Winterdienst", 50) + u' ' + b("26/1", 20)},
        {"an order without pnbeide: no bez", t("26/1"), "auft", false, QString()},
        {"a district by its number", 12, "ORTS", true, b("Altstadt", 100) + QStringLiteral(" 12")},
        {"a district by a text key", t(" 12"), "Orts", false, b("Altstadt", 100)},
        {"a text that is no number", t("zwölf"), "ORTS", false, QString()},
        {"a street", t("S1"), "STRA", false, b("Hauptstraße", 100)},
        {"an expense post after U", t("123"), "UHST", false, b("Straßen", 100)},
        {"a revenue post after E", t("123"), "EHST", false, QString()},
        {"an office: its bez and number", t("A1"), "AUGE", true, b("Tiefbau", 50) + u' ' + b("A1", 10)},
        {"a supplier: two names and the number", t("L1"), "LIEF", true,
         b("Kies GmbH", 50) + u' ' + b("Werk", 50) + u' ' + b("L1", 10)},
        {"a supplier without pnbeide: no bez", t("L1"), "LIEF", false, QString()},
        {"a delivery by its number", 7, "LIEFKOPF", true, QStringLiteral(" 7")},
        {"any other name: the alias, X_nr and X_1", t("K1"), "kost", true, b("Grün", 100) + u' ' + b("K1", 20)},
        {"a key not found", t("K9"), "KOST", true, QString()},
        {"a key that begins a stored one", t("A"), "ARTI", false, QString()},
        {"a table without the tag X_1", t("U1"), "gluser", false, QString()},
        {"a table that is not open", t("x"), "budg", false, QString()},
        {"a name that is no table", t("x"), "x; drop table kost", false, QString()},
    };
    for (const Kurz &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(bhBezErmitteln(f.schluessel, QString::fromUtf8(f.tabelle), f.beide), f.erwartet);
    }
    // Unlike bhLortbez on a closed table, this lookup reports nothing, even for budg or for a name
    // that is no table.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_FALSE(form().cursor(QStringLiteral("budg"))) << "nothing opened";
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("kund"));
}

// Each test runs once per engine, with SetUp storing the rows anew, so changes made by one test do
// not reach the next.
INSTANTIATE_TEST_SUITE_P(Engines, BhBezeichnungen, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
