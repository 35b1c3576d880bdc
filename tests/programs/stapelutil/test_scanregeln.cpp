// The installations of the scanner batch correction: each row of the one
// table (variant, caption, reader, scan file, switches, branches, the
// single-line form's fields), an installation without a row of the variant,
// the scan file's name and path, the mode by function right 150.

#include "programs/stapelutil/scanregeln.h"
#include "programs/umgebung/umgebung.h"

#include <gtest/gtest.h>

using namespace vz::stap;

namespace {

// The cast does no range check, so a test can pass a code that has no table row, such as 0 or 999,
// and reach the refusal and default paths.
vz::Installation inst(int code)
{
    return static_cast<vz::Installation>(code);
}

// Turns a QString into UTF-8 bytes, so that a comparison with a literal goes by content, umlauts
// as in "für" included, and a failed check prints readable text.
std::string s(const QString &t)
{
    return t.toStdString();
}

// The document reader's rows as the form opens with them.
TEST(Scanregeln, DocumentReaderInstallations)
{
    // The rows fill this struct by position. Several flags stand side by side, so a swapped pair
    // still compiles and shows up only as a failed expectation; a new field needs its value at the
    // same place in every row.
    const struct Fall {
        int plz;
        const char *beschriftung, *leser, *datei;
        Stundeneingabe eingabe;
        bool obje, zeitrechnen, fmDauer;
        Pausenregel pause;
        const char *pause1;
        bool tageszettel, zkto;
        double max;
        bool personen, zeilenbefehle, betrieb;
        Zuschlagbefehl zuschlag;
        Leerdatum leer;
        bool tagAusErster;
        const char *dritteSpalte; // the grid's third visible column
    } faelle[] = {
        {106, " - Wochenzettel", "scan_pendroth", "scan_pendroth.dbf", Stundeneingabe::AusEinstellung, false, false,
         false, Pausenregel::Pausenmodelle, "", false, false, 12, false, false, false, Zuschlagbefehl::Nie,
         Leerdatum::BleibtLeer, false, "ColAuftText"},
        {148, " - Tageszettel", "scan_quenta", "scan_quenta.dbf", Stundeneingabe::StundenMinuten, true, false, false,
         Pausenregel::Pausenmodelle, "", false, false, 12, true, true, true, Zuschlagbefehl::Nie, Leerdatum::Erfragen,
         true, "colAuftObje"},
        {167, " - Tageszettel", "scan_keldrup", "scan_keldrup.dbf", Stundeneingabe::Dezimal, false, true, true,
         Pausenregel::Tagesmodell, "006", true, true, 12, true, true, true, Zuschlagbefehl::Immer,
         Leerdatum::JahrErfragen, true, "ColAuftText"},
        {108, " - Tageszettel", "scan_molvaren", "scan_molvaren.dbf", Stundeneingabe::Dezimal, false, true, false,
         Pausenregel::Pausenmodelle, "0001", true, true, 9, false, true, true, Zuschlagbefehl::NachZeilen,
         Leerdatum::JahrErfragen, true, "ColAuftText"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        auto r = scanregelnFuer(inst(f.plz), Scanvariante::Belegleser);
        // The assertion guards every access through r-> below, since a refused installation has no
        // rules to read. It leaves the whole test, so the rows after a refused one are not
        // checked.
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(s(r->beschriftung), f.beschriftung);
        EXPECT_EQ(s(r->leser), f.leser);
        EXPECT_EQ(s(r->scandatei), f.datei);
        // The template's name is derived from the scan file's and needs no column of its own:
        // scan_quenta.dbf gives std_scan_quenta.dbf.
        EXPECT_EQ(s(r->vorlage), std::string("std_") + f.datei);
        EXPECT_EQ(r->stundeneingabe, f.eingabe);
        EXPECT_EQ(r->objektPflicht, f.obje);
        // None of the four document readers demands a cost centre, so the expectation is fixed
        // here, unlike objektPflicht, which 148 alone sets.
        EXPECT_FALSE(r->kostPflicht);
        EXPECT_EQ(r->zeitrechnen, f.zeitrechnen);
        EXPECT_EQ(r->dauerZuFmDauer, f.fmDauer);
        EXPECT_EQ(r->pausenregel, f.pause);
        EXPECT_EQ(s(r->pause1), f.pause1);
        EXPECT_EQ(r->tageszettel, f.tageszettel);
        EXPECT_EQ(r->zuschlaege, f.zkto);
        EXPECT_DOUBLE_EQ(r->maxStunden, f.max);
        EXPECT_EQ(r->weiterePersonenOffen, f.personen);
        EXPECT_EQ(r->zeilenbefehle, f.zeilenbefehle);
        EXPECT_EQ(r->betriebOffen, f.betrieb);
        EXPECT_EQ(r->zuschlagbefehl, f.zuschlag);
        EXPECT_EQ(r->leerdatum, f.leer);
        EXPECT_EQ(r->tagAusErsterZeile, f.tagAusErster);
        EXPECT_TRUE(r->maximiert);
        // Reading index 2 and last() needs a filled list, so a short one must stop the test here
        // rather than run into an invalid access.
        ASSERT_GE(r->spalten.size(), 3);
        EXPECT_EQ(s(r->spalten.at(2)), f.dritteSpalte);
        EXPECT_EQ(s(r->spalten.last()), "Colfmstd4");
        // A column may be shown or hidden, not both. Together with the sum below this catches a
        // column that was added to one list and left in the other.
        for (const QString &v : r->verborgen)
            EXPECT_FALSE(r->spalten.contains(v)) << s(v);
        // The two lists together describe the whole grid of 28 columns. Moving a column between
        // them keeps the sum, while forgetting one or naming it twice changes it.
        EXPECT_EQ(r->spalten.size() + r->verborgen.size(), 28);
        EXPECT_TRUE(r->nurLesen.isEmpty());
    }
}

// The Opticon rows: one method for 160 and 161 with their own captions and
// readers, the four test installations alike, cost centre and object from
// the order exactly where the columns have no objects.
TEST(Scanregeln, OpticonInstallations)
{
    // The flag mitObjekten carries most of the differences: for 134 it is true, so object and cost
    // centre are not taken from the order and colObjeNr is visible; for 160 it is false and all of
    // that turns round.
    const struct Fall {
        int plz;
        const char *methode, *beschriftung, *leser;
        bool mitObjekten;
    } faelle[] = {
        {134, "init_kirrow", " - Wochenzettel Kirrow", "scan_kirrow", true},
        {160, "init_lunzwald", " - Wochenzettel Lunzwald", "scan_lunzwald", false},
        {161, "init_lunzwald", " - Wochenzettel Zirbelgrund", "scan_zirbelgrund", false},
        {162, "init_morquenau", " - Wochenzettel Morquenau", "scan_morquenau", false},
        {123, "init_vobrisow", " - Wochenzettel Vobrisow", "scan_vobrisow", false},
        {163, "init_eschquart", " - Wochenzettel Eschquart", "scan_eschquart", true},
        {164, "init_nimmerfurt", " - Wochenzettel Nimmerfurt", "scan_nimmerfurt", true},
        {165, "init_test", " - Wochenzettel TEST OPTICON", "scan_test", false},
        {156, "init_test", " - Wochenzettel TEST OPTICON", "scan_test", false},
        {169, "init_test", " - Wochenzettel TEST OPTICON", "scan_test", false},
        {137, "init_test", " - Wochenzettel TEST OPTICON", "scan_test", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        auto r = scanregelnFuer(inst(f.plz), Scanvariante::Opticon);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(s(r->methode), f.methode);
        EXPECT_EQ(s(r->beschriftung), f.beschriftung);
        EXPECT_EQ(s(r->leser), f.leser);
        EXPECT_EQ(r->mitObjekten, f.mitObjekten);
        EXPECT_EQ(r->kostAusAuft, !f.mitObjekten);
        EXPECT_EQ(r->objeAusAuft, !f.mitObjekten);
        EXPECT_EQ(r->pausenregel, Pausenregel::TagesmodellWerktags);
        // These switches belong to the document reader's rows and must be off for every Opticon
        // row. They share one expression, so a failure tells that one of them is set but not
        // which.
        EXPECT_FALSE(r->objektPflicht || r->kostPflicht || r->zeitrechnen || r->dauerZuFmDauer || r->tageszettel
                     || r->zuschlaege);
        EXPECT_FALSE(r->betriebOffen);
        EXPECT_TRUE(r->zeilenbefehle);
        EXPECT_FALSE(r->maximiert);
        EXPECT_TRUE(r->verborgen.contains(QStringLiteral("colAuftObje")));
        // Unlike a document reader's row, an Opticon row names no scan file.
        EXPECT_TRUE(r->scandatei.isEmpty());
        // the grid: objects after the order text, or hidden behind the vehicles and read-only; the date read-only
        ASSERT_GE(r->spalten.size(), 4);
        // Index 3 is the place right after the order text where the two grids part: 163 shows
        // colObjeNr there, 162 already has ColAartNr because its object column is hidden.
        EXPECT_EQ(s(r->spalten.at(3)), f.mitObjekten ? "colObjeNr" : "ColAartNr");
        EXPECT_EQ(s(r->spalten.last()), "Colfmstd4");
        EXPECT_EQ(r->spalten.size() + r->verborgen.size(), 28);
        EXPECT_EQ(r->verborgen.contains(QStringLiteral("colObjeNr")), !f.mitObjekten);
        // A hidden object column must be read-only as well, so this check has the same sign as the
        // one for verborgen above.
        EXPECT_EQ(r->nurLesen.contains(QStringLiteral("colObjeNr")), !f.mitObjekten);
        EXPECT_TRUE(r->nurLesen.contains(QStringLiteral("ColDispDat")));
    }
}

// No row of the variant: the message, before any reader runs. Orvik has a
// scan file but neither form; a document reader is no Opticon installation.
TEST(Scanregeln, InstallationWithoutRowIsRefused)
{
    // What is refused is the pair, not the installation alone: 106 has a row for the document
    // reader and 134 one for Opticon, yet each fails under the other variant, and 106 fails under
    // Keine too.
    const struct Fall {
        int plz;
        Scanvariante variante;
    } faelle[] = {{0, Scanvariante::Belegleser}, {999, Scanvariante::Opticon},   {142, Scanvariante::Belegleser},
                  {142, Scanvariante::Opticon},  {106, Scanvariante::Opticon},   {134, Scanvariante::Belegleser},
                  {106, Scanvariante::Keine}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        auto r = scanregelnFuer(inst(f.plz), f.variante);
        // The error may be read only from a failed result, hence the assertion before the text is
        // compared.
        ASSERT_FALSE(r.ok());
        // The user sees this text as it stands, so the comparison covers its blank line and its
        // last sentence too.
        EXPECT_EQ(s(r.error().text), "Es ist keine Schnittstelle für eine Beleglesererfassung eingetragen.\n\n"
                                     "Das Programm wird beendet!");
    }

    // The overload that takes the settings finds the installation through the key "plz". The
    // blanks around 148 show that the value is trimmed before the lookup.
    projektumgebung settings;
    settings.set(QStringLiteral("plz"), QStringLiteral(" 148 "));
    EXPECT_TRUE(scanregelnFuer(settings, Scanvariante::Belegleser).ok());
    // Setting the key again replaces 148, and 146 has no row for the document reader, so the same
    // settings object is now refused.
    settings.set(QStringLiteral("plz"), QStringLiteral("146"));
    EXPECT_FALSE(scanregelnFuer(settings, Scanvariante::Belegleser).ok());
}

// The scan file: the batch selection's names (Keldrup and Molvaren as there),
// Pendroth for every other installation; the path follows the folder directly.
TEST(Scanregeln, ScanFileByInstallation)
{
    // The codes are text here because they go through the settings; the empty one stands for an
    // installation that was never entered and still gets a file name.
    const struct Fall {
        const char *plz, *datei;
    } faelle[] = {{"168", "scan_pendroth.dbf"}, {"167", "scan_keldrup.dbf"}, {"148", "scan_quenta.dbf"},
                  {"106", "scan_pendroth.dbf"}, {"142", "scan_orvik.dbf"},   {"108", "scan_molvaren.dbf"},
                  {"134", "scan_pendroth.dbf"}, {"", "scan_pendroth.dbf"}};
    for (const Fall &f : faelle) {
        projektumgebung settings;
        settings.set(QStringLiteral("plz"), QString::fromLatin1(f.plz));
        // The blanks must go before the name is appended: for 167 the result is
        // /daten/mobil/scan_keldrup.dbf without a gap at either end.
        settings.set(QStringLiteral("MobilImportPfad"), QStringLiteral(" /daten/mobil/ "));
        EXPECT_EQ(s(getscanfile(settings)), std::string("/daten/mobil/") + f.datei) << f.plz;
    }
    // No "plz" is set at all here, which leads to the same file name as an empty one.
    projektumgebung ohneTrenner;
    ohneTrenner.set(QStringLiteral("MobilImportPfad"), QStringLiteral("/daten/mobil"));
    // With true the folder comes back with a closing separator, with false as it was entered. The
    // scan file's path below is built on the second form, so the setting itself has to end in the
    // separator.
    EXPECT_EQ(s(mobilImportPfad(ohneTrenner, true)), "/daten/mobil/");
    EXPECT_EQ(s(mobilImportPfad(ohneTrenner, false)), "/daten/mobil");
    EXPECT_EQ(s(getscanfile(ohneTrenner)), "/daten/mobilscan_pendroth.dbf");
}

// Hours as h.mm: fixed by the row, or the setting where the row leaves it.
TEST(Scanregeln, HoursTypedAsHoursAndMinutes)
{
    projektumgebung settings;
    // The dereference takes for granted that the row exists, which holds for the codes used in
    // this test; a code without a row must go through scanregelnFuer instead.
    const Scanregeln pendroth = *scanregeln(inst(106));
    EXPECT_FALSE(stundenMinuten(pendroth, settings));
    // Row 106 is AusEinstellung, so this one setting turns its answer from false to true. Row 167
    // is Dezimal and stays false below although the setting is now on.
    settings.set(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"), QStringLiteral("1"));
    EXPECT_TRUE(stundenMinuten(pendroth, settings));
    EXPECT_TRUE(stundenMinuten(*scanregeln(inst(148)), settings));
    EXPECT_FALSE(stundenMinuten(*scanregeln(inst(167)), settings));
    EXPECT_TRUE(stundenMinuten(*scanregeln(inst(160)), settings));
}

// Booking needs function right 150 everywhere.
TEST(Scanregeln, ModeFollowsTheBookingRight)
{
    // The caller looks up the right and passes the answer in; without it the form still opens, but
    // in correction mode.
    EXPECT_EQ(scanModus(true), kScanModusBuchen);
    EXPECT_EQ(scanModus(false), kScanModusKorrektur);
}

// The single-line form's fields by installation.
TEST(Scanregeln, SingleLineFields)
{
    // The ten flags are filled by position. In these rows uhrzeitenOffen and dauerBerechnet go
    // together, as do objeAusAuft and kostAusAuft, and the object search is on exactly where the
    // object does not come from the order.
    const struct Fall {
        int plz;
        const char *zusatz;
        bool sichtbar, offen, berechnet, pflicht, objektSichtbar, suche, objeAus, kostAus, stdMin, aok;
    } faelle[] = {
        {134, "", true, true, true, true, true, true, false, false, false, false},
        {163, "", true, true, true, true, true, true, false, false, false, false},
        {167, "", true, true, true, true, true, true, false, false, false, false},
        {161, " - Zirbelgrund", true, true, true, false, false, true, false, false, false, false},
        {160, "", true, false, false, true, true, false, true, true, false, false},
        {123, "", true, false, false, false, true, false, true, true, false, false},
        {148, "", false, false, false, true, true, true, false, false, true, true},
        {106, "", false, false, false, true, true, true, false, false, false, false},
        {999, "", false, false, false, true, true, true, false, false, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        // There is no refusal here, unlike scanregelnFuer: an unknown code such as 999 gets the
        // default rules, which are the same as those of 106.
        const Einzelzeilenregeln e = einzelzeilenregeln(inst(f.plz));
        EXPECT_EQ(s(e.beschriftungZusatz), f.zusatz);
        EXPECT_EQ(e.uhrzeitenSichtbar, f.sichtbar);
        EXPECT_EQ(e.uhrzeitenOffen, f.offen);
        EXPECT_EQ(e.dauerBerechnet, f.berechnet);
        EXPECT_EQ(e.objektPflicht, f.pflicht);
        EXPECT_EQ(e.objektSichtbar, f.objektSichtbar);
        EXPECT_EQ(e.objektSuche, f.suche);
        EXPECT_EQ(e.objeAusAuft, f.objeAus);
        EXPECT_EQ(e.kostAusAuft, f.kostAus);
        EXPECT_EQ(e.stundenMinuten, f.stdMin);
        EXPECT_EQ(e.aok, f.aok);
    }
}

} // namespace
