// The list editors of the small master tables on both engines, each opened by
// its name through the table of forms as the start masks open it: a record
// created, changed and deleted; a key that a stored row holds refused; the
// read right; the delete guard of every place that names a record; the start
// masks' entries; the new button of the ledger-account lookup.

#include "forms/shell/systemmaske.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/stammlisten.h"
#include "forms/stamm/stbank.h"
#include "forms/stamm/stbankbe.h"
#include "forms/stamm/stteba.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"

#include <QFile>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// form, kind (vehicle groups), table, key field
struct Form {
    const char *name;
    // Value of satzart for a table that keeps several kinds of record; empty where the table has
    // no kinds, which the helpers test with *f.art.
    const char *art;
    const char *tabelle;
    // Name of the key column, used for the seed rows as well as for the conditions of the counts.
    const char *nr;
};

// The order matters. Tests pick entries by index, such as 2 for stustc, 8 for stfmgp and 13 for
// ststra, and the position also gives each form its rights byte, 100 plus the index. Append new
// forms at the end.
const Form kFormen[] = {
    {"stsako", "", "sako", "sako_nr"},          {"stfirm", "", "firm", "firm_nr"},
    {"stustc", "", "ustc", "ustc_nr"},          {"stzbed", "", "zbed", "zbed_nr"},
    {"stlbed", "", "lbed", "lbed_nr"},          {"sttebagrup", "", "tebagrup", "tebagrup_nr"},
    {"stlogp", "", "logp", "logp_nr"},          {"stpegp", "", "pegp", "pegp_nr"},
    {"stfmgp", "F", "fmgp", "fmgp_nr"},         {"startigrup", "", "artigrup", "artigrup_nr"},
    {"stlage", "", "lage", "lage_nr"},          {"stlort", "", "lort", "lort_nr"},
    {"stkarbgrup", "", "karbgrup", "karbgrup_nr"}, {"ststra", "", "strasse", "stra_nr"},
};

// Joins the table definitions of the forms and of all tables whose rows can name one of their
// records, since the delete guard looks into those too.
QByteArray tabellenText()
{
    QByteArray text;
    for (const char *name :
         {"glprog", "sako", "firm", "hhst", "ustc", "zbed", "lbed", "tebagrup", "teba", "logp", "pegp", "fmgp", "fuma",
          "auftfuma", "artigrup", "arti", "lage", "lort", "karbgrup", "karb", "strasse", "ortsteil", "obje", "auftkopf",
          "auftdisp", "auftplan", "tourplan", "auft", "teli", "pers", "kund", "lief", "auftarti", "auftpers", "auftrech",
          "liefkopf", "artibest", "liefbewe", "bestbewe", "bank"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        // The failure is not fatal: the loop goes on, so a single run reports all the missing
        // files.
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        // The line break keeps the last line of one definition from running into the first line of
        // the next.
        text += f.readAll() + '\n';
    }
    return text;
}

class Stammlisten : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into the text, which must stay valid
        // after the return. The files are read once for all tests.
        static const QByteArray text = tabellenText();
        return text.constData();
    }
    // Gives each form the records A1 and B2, so the tests can loop over kFormen with the same
    // keys, and adds the rows that lookups, banks and rights need.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        for (const Form &f : kFormen) {
            const QString nr = QString::fromLatin1(f.nr);
            QList<vz::db::RowValues> zeilen{{{nr, u"A1"_s}, {u"bez"_s, u"Alpha"_s}},
                                            {{nr, u"B2"_s}, {u"bez"_s, u"Beta"_s}}};
            // Groups carry their kind. The extra machine group A1 beside the vehicle group A1
            // shows whether a form, a count or a delete forgets to filter by kind.
            if (*f.art) {
                for (auto &z : zeilen)
                    z.insert(u"satzart"_s, QString::fromLatin1(f.art));
                // a group of the other kind, with a number the first kind has too
                zeilen.append({{nr, u"A1"_s}, {u"bez"_s, u"Maschine"_s}, {u"satzart"_s, u"M"_s}});
            }
            out.append({QString::fromLatin1(f.tabelle), zeilen});
        }
        // A bank is identified by its code and an id together. Code 12345678 holds ids 1 and 2, so
        // the next free id there is 3.
        const auto bank = [](int blz, int id, const char *bez) {
            return vz::db::RowValues{{u"blz"_s, blz}, {u"blzid"_s, id}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        out.append({u"bank"_s, {bank(12345678, 1, "Sparkasse Nord"), bank(12345678, 2, "Sparkasse Süd"),
                                bank(87654321, 1, "Volksbank")}});
        out.append({u"teba"_s, {{{u"teba_nr"_s, u"T0"_s}, {u"bez"_s, u"Gruß"_s}, {u"langtext"_s, u"Mit freundlichen Grüßen"_s}}}});
        out.append({u"ortsteil"_s, {{{u"orts_nr"_s, 10}, {u"bez"_s, u"Altstadt"_s}}}});
        // One account of each typ: the field ehhst_nr of stfirm accepts E100 but must refuse U100,
        // although that row exists.
        out.append({u"hhst"_s, {{{u"typ"_s, u"E"_s}, {u"hhst_nr"_s, u"E100"_s}, {u"bez"_s, u"Gebühren"_s}},
                                {{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U100"_s}, {u"bez"_s, u"Ausgaben"_s}}}});
        QList<vz::db::RowValues> programme;
        // Each form's program entry gets its own byte, from 100 for stsako to 113 for ststra. The
        // test of the read right sets exactly these places.
        int byte = 100;
        for (const Form &f : kFormen)
            programme.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, QString::fromLatin1(f.name).toUpper()}, {u"byte"_s, byte++}});
        out.append({u"glprog"_s, programme});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // If the base set-up was skipped or failed, there is no database to work with, so no forms
        // are registered either.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        stammformenAnmelden();
    }
    void TearDown() override
    {
        // Only the address of the member runner was registered. It has to be withdrawn before the
        // fixture is destroyed, or the global pointer would dangle.
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Opens the form by name as its entry does (the kind of a group form set
    // while it is open) and runs `handlung` on it; Escape closes it after.
    void oeffnen(const Form &f, std::function<void(stammliste &)> handlung)
    {
        // Tells whether a form appeared at all; otherwise the checks inside the handler would be
        // passed over in silence.
        bool gezeigt = false;
        beimDialog<stammliste>([&](stammliste &k) {
            gezeigt = true;
            handlung(k);
            // A handler may close the form itself, and then the key must not go to a closed
            // window.
            if (!k.isClosed())
                drueckeTaste(&k, Qt::Key_Escape);
        });
        // A local object, so the kind holds until the function returns, which is after the modal
        // form has closed.
        vz::kl::SatzartSetzen art(cFmgpSatzart, QString::fromLatin1(f.art));
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.name)));
        EXPECT_TRUE(gezeigt) << f.name;
    }

    // Counts stored rows with this key, and with this name if one is given. Kinds are kept apart:
    // for the machine form, "B2" and "Bagger" the condition becomes fmgp_nr = 'B2' AND bez =
    // 'Bagger' AND satzart = 'M'.
    qlonglong anzahl(const Form &f, const QString &nr, const QString &bez = {})
    {
        QString wo = QStringLiteral("%1 = '%2'").arg(QString::fromLatin1(f.nr), nr);
        if (!bez.isEmpty())
            wo += QStringLiteral(" AND bez = '%1'").arg(bez);
        if (*f.art)
            wo += QStringLiteral(" AND satzart = '%1'").arg(QString::fromLatin1(f.art));
        return storedCount(QString::fromLatin1(f.tabelle), wo);
    }

    // Appends a row to `tabelle` and saves it, in a session of its own.
    void speichern(const QString &tabelle, const vz::db::RowValues &werte)
    {
        vz::db::Session &s = session();
        // The table is buffered, so append alone stores nothing; tableUpdate writes the row, which
        // the open form's session then finds as another user's data.
        vz::db::Cursor &c = use(s, tabelle, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
        VZ_ASSERT_OK(c.append(werte));
        VZ_ASSERT_OK(s.tableUpdate({tabelle}));
    }

    // Lives as long as the fixture, since SetUp registers its address and each form opened by name
    // runs through it.
    vz::ui::WidgetFormRunner runner;
};

TEST_P(Stammlisten, EachFormCreatesChangesAndDeletesARecord)
{
    for (const Form &f : kFormen) {
        SCOPED_TRACE(f.name);
        QStringList liste;
        oeffnen(f, [&](stammliste &k) {
            // Read before the new record is begun, so it holds just the seeded rows of the form's
            // kind.
            liste = spalte(k.oleListbox, 1);
            ASSERT_TRUE(k.Neu());
            eintippen(k.getNr, u"n1"_s); // typed in upper case
            eintippen(k.getBez, u"Neu"_s);
            EXPECT_TRUE(k.Speichern());
            // The second save works on the record just created, so it must change that row and not
            // add another.
            eintippen(k.getBez, u"Geändert"_s);
            EXPECT_TRUE(k.Speichern());
        });
        EXPECT_EQ(liste, (QStringList{u"A1"_s, u"B2"_s})) << "the rows of the kind only";
        EXPECT_EQ(anzahl(f, u"N1"_s, u"Geändert"_s), 1);
        EXPECT_EQ(boxen(), QStringList());
        oeffnen(f, [&](stammliste &k) {
            // Opened again, the list is A1, B2, N1, and index 2 is the new record.
            k.zeileWaehlen(2);
            // The key can be filled with blanks to the width of its column, hence trimmed().
            ASSERT_EQ(k.getNr->text().trimmed(), u"N1"_s);
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(k.Loeschen());
        });
        EXPECT_EQ(anzahl(f, u"N1"_s), 0);
        EXPECT_EQ(boxen(), (QStringList{u"Wollen Sie diesen Datensatz wirklich löschen ?"_s}));
        // Boxes collect across the loop; without this the next form would be compared with the
        // messages of this one.
        interaction().clear();
    }
    EXPECT_EQ(storedCount(u"fmgp"_s, u"satzart = 'M'"_s), 1) << "the other kind's group untouched";
}

TEST_P(Stammlisten, AKeyThatAStoredRowHoldsOrAnEmptyNameIsRefusedAndNothingIsStored)
{
    for (const Form &f : kFormen) {
        SCOPED_TRACE(f.name);
        oeffnen(f, [&](stammliste &k) {
            ASSERT_TRUE(k.Neu());
            // Becomes A1 in the field, a key that each of the tables holds.
            eintippen(k.getNr, u"a1"_s);
            eintippen(k.getBez, u"Doppelt"_s);
            EXPECT_FALSE(k.Speichern());
            // Now the key is free and only the name is missing, so the second refusal can have no
            // other cause.
            eintippen(k.getNr, u"C3"_s);
            eintippen(k.getBez, QString());
            EXPECT_FALSE(k.Speichern());
            // For the question that closing raises while the refused record is still unsaved. No
            // drops it, and the count for C3 stays 0.
            interaction().answer(Answer::No);
        });
        EXPECT_EQ(anzahl(f, u"A1"_s), 1);
        EXPECT_EQ(anzahl(f, u"C3"_s), 0);
        ASSERT_GE(boxen().size(), 2);
        // Just the first two boxes are compared, because the question on closing may follow them.
        EXPECT_EQ(boxen().mid(0, 2), (QStringList{u"Diese Nummer ist bereits angelegt !"_s,
                                                  u"Bitte Füllen Sie das Feld Bezeichnung aus!"_s}));
        interaction().clear();
    }
}

TEST_P(Stammlisten, AGroupNumberOfOneKindIsFreeInTheOther)
{
    // The same form and table as the entry in kFormen, but opened for machines; the helpers take
    // the kind from here.
    const Form maschinen{"stfmgp", "M", "fmgp", "fmgp_nr"};
    QStringList liste;
    QString titel;
    oeffnen(maschinen, [&](stammliste &k) {
        titel = k.windowTitle();
        liste = spalte(k.oleListbox, 2);
        ASSERT_TRUE(k.Neu());
        eintippen(k.getNr, u"B2"_s); // a vehicle group's number
        eintippen(k.getBez, u"Bagger"_s);
        EXPECT_TRUE(k.Speichern());
    });
    EXPECT_EQ(titel, u"Maschinen Gruppen"_s);
    // Neither Alpha nor Beta is listed, as both are vehicle groups.
    EXPECT_EQ(liste, QStringList{u"Maschine"_s});
    EXPECT_EQ(boxen(), QStringList());
    EXPECT_EQ(anzahl(maschinen, u"B2"_s, u"Bagger"_s), 1);
    // The number now exists twice, once for each kind, so the check for a taken number has to
    // include the kind.
    EXPECT_EQ(storedCount(u"fmgp"_s, u"fmgp_nr = 'B2'"_s), 2);
}

TEST_P(Stammlisten, WithTheReadRightNothingIsAddedChangedOrDeleted)
{
    // One character for each program byte. Byte n is at index n - 1, so the 14 forms with bytes
    // 100 to 113 get '1' at the indexes 99 to 112, and the rest keep '2'.
    QString rechte(254, u'2');
    for (int byte = 100; byte < 100 + int(std::size(kFormen)); ++byte)
        rechte[byte - 1] = u'1';
    // Set before the first form opens, as the form's status is already checked as soon as it is
    // shown.
    env.set(u"rechteprog"_s, rechte);
    for (const Form &f : kFormen) {
        SCOPED_TRACE(f.name);
        oeffnen(f, [&](stammliste &k) {
            EXPECT_EQ(k.nStatus, 1);
            EXPECT_FALSE(k.Neu());
            EXPECT_FALSE(k.Loeschen());
        });
        EXPECT_EQ(anzahl(f, u"A1"_s, u"Alpha"_s), 1);
    }
    // The refusals are silent: Neu and Loeschen return false without a message or a question.
    EXPECT_EQ(boxen(), QStringList());
}

// Each case: a stored row of `tabelle` whose `feld` holds the record A1 of
// the form refuses its deletion with the message naming the place.
TEST_P(Stammlisten, AStoredRowNamingTheRecordRefusesItsDeletion)
{
    struct Fall {
        const char *form;
        const char *tabelle;
        const char *feld;
        const char *wort;
        const char *ort;
        // Further columns the row needs. The two cases for stfmgp set the kind, because a fuma or
        // auftfuma row counts only against a group of its own kind.
        vz::db::RowValues dazu{};
    };
    // A form appears once for each column that can name its record, so stsako has two cases for
    // auftkopf. Note the columns with other names: zbed_nr of lief holds the delivery terms, and
    // ogr1, ogr3 and ogr4 of pers hold group, firm and wage group.
    const Fall faelle[] = {
        {"stsako", "auftkopf", "hsako_nr", "Sachkonto", "Aufträge"},
        {"stsako", "auftkopf", "ssako_nr", "Sachkonto", "Aufträge"},
        {"stsako", "auftdisp", "hsako_nr", "Sachkonto", "Dispositionen"},
        {"stfirm", "auftkopf", "firm_nr", "Betrieb", "Aufträge"},
        {"stfirm", "auftdisp", "firm_nr", "Betrieb", "Dispositionen"},
        {"stfirm", "auftplan", "firm_nr", "Betrieb", "Planungen"},
        {"stfirm", "fuma", "firm_nr", "Betrieb", "Fahrzeuge / Maschinen"},
        {"stfirm", "hhst", "firm_nr", "Betrieb", "Haushaltsstellen"},
        {"stfirm", "teli", "firm_nr", "Betrieb", "Teamlisten"},
        {"stfirm", "auft", "firm_nr", "Betrieb", "Anfragen"},
        {"stfirm", "pers", "ogr3", "Betrieb", "Personal"},
        {"stustc", "arti", "ustc_nr", "Umsatzsteuercode", "Materialstamm"},
        {"stustc", "karb", "ustc_nr", "Umsatzsteuercode", "Festpreise / LV"},
        {"stustc", "lief", "ustc_nr", "Umsatzsteuercode", "Lieferanten"},
        {"stustc", "auftkopf", "ustc_nr", "Umsatzsteuercode", "Aufträge"},
        {"stustc", "auftarti", "ustc_nr", "Umsatzsteuercode", "Materialbuchungen"},
        {"stustc", "auftfuma", "ustc_nr", "Umsatzsteuercode", "Fahrzeugbuchungen"},
        {"stustc", "auftpers", "ustc_nr", "Umsatzsteuercode", "Personalbuchungen"},
        {"stustc", "auftrech", "ustc_nr", "Umsatzsteuercode", "Fremdrechnungen"},
        {"stzbed", "kund", "zbed_nr", "Zahlungsbedingung", "Kunden"},
        {"stlbed", "lief", "zbed_nr", "Lieferbedingung", "Lieferanten"},
        {"sttebagrup", "teba", "tebagrup_nr", "Textbaustein-Gruppe", "Textbausteine"},
        {"stlogp", "pers", "ogr4", "Lohngruppe", "Personal"},
        {"stpegp", "pers", "ogr1", "Personengruppe", "Personal"},
        {"stfmgp", "fuma", "fmgp_nr", "Gruppe", "Fahrzeuge / Maschinen", {{u"satzart"_s, u"F"_s}}},
        {"stfmgp", "auftfuma", "fmgp_nr", "Gruppe", "Fahrzeugbuchungen", {{u"satzart"_s, u"F"_s}}},
        {"startigrup", "arti", "artigrup_nr", "Materialgruppe", "Materialstamm"},
        {"stlage", "lort", "lage_nr", "Lager", "Lagerorte"},
        {"stlage", "liefkopf", "lage_nr", "Lager", "Lieferscheine"},
        {"stlage", "artibest", "lage_nr", "Lager", "Lagerbestände"},
        {"stlort", "artibest", "lort_nr", "Lagerort", "Lagerbestände"},
        {"stlort", "liefbewe", "lort_nr", "Lagerort", "Lieferscheinpositionen"},
        {"stlort", "liefkopf", "lort_nr", "Lagerort", "Lieferscheine"},
        {"stlort", "bestbewe", "lort_nr", "Lagerort", "Bestellungen"},
        {"stlort", "auftarti", "lort_nr", "Lagerort", "Materialbuchungen"},
        {"stkarbgrup", "karb", "karbgrup_nr", "Festpreis-Gruppe", "Festpreise / LV"},
        {"ststra", "obje", "stra_nr", "Straße", "Objekte"},
        {"ststra", "auftkopf", "stra_nr", "Straße", "Aufträge"},
        {"ststra", "auftdisp", "stra_nr", "Straße", "Dispositionen"},
        {"ststra", "auftplan", "stra_nr", "Straße", "Planungen"},
        {"ststra", "tourplan", "stra_nr", "Straße", "Touren"},
        {"ststra", "auft", "stra_nr", "Straße", "Anfragen"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.form) + " " + fall.tabelle + "." + fall.feld);
        const Form *f = nullptr;
        // Looks the form up by name, so this table does not depend on the order of kFormen.
        for (const Form &g : kFormen)
            if (qstrcmp(g.name, fall.form) == 0)
                f = &g;
        ASSERT_NE(f, nullptr);
        const QString tabelle = QString::fromLatin1(fall.tabelle);
        vz::db::RowValues werte = fall.dazu;
        werte.insert(QString::fromLatin1(fall.feld), u"A1"_s);
        speichern(tabelle, werte);
        oeffnen(*f, [&](stammliste &k) {
            // A1 is the first row and therefore current on opening; the delete below needs no
            // selection.
            ASSERT_EQ(k.getNr->text().trimmed(), u"A1"_s);
            EXPECT_FALSE(k.Loeschen());
        });
        // The expected text comes from the helper and not from a literal, so this checks the words
        // and the place. The next test spells out the full wording.
        EXPECT_EQ(boxen(), QStringList{vz::stamm::loeschsperreMeldung(QString::fromUtf8(fall.wort),
                                                                     {QString::fromUtf8(fall.ort)})});
        EXPECT_EQ(anzahl(*f, u"A1"_s), 1);
        interaction().clear();
        // Takes the naming row away again. Left in place, the auftkopf row of stfirm would make
        // the following auftdisp case list two places instead of one.
        auto r = programm->query(
            vz::db::Query(u"DELETE FROM {%1} WHERE \"%2\" = 'A1'"_s.arg(tabelle, QString::fromLatin1(fall.feld))));
        ASSERT_TRUE(r.ok());
    }
}

TEST_P(Stammlisten, TheMessageListsEveryPlaceAndAGroupOfAnotherKindOrASettingCount)
{
    const Form &ustc = kFormen[2];
    const Form &fmgp = kFormen[8];
    // Guards the indexes above: a changed order of kFormen stops the test here instead of testing
    // other forms.
    ASSERT_STREQ(ustc.name, "stustc");
    ASSERT_STREQ(fmgp.name, "stfmgp");
    speichern(u"arti"_s, {{u"ustc_nr"_s, u"A1"_s}});
    speichern(u"lief"_s, {{u"ustc_nr"_s, u"A1"_s}});
    // Not a table row but a setting that names the code; the message lists it as "Einstellungen"
    // after the tables.
    env.set(u"mwst"_s, u"A1"_s);
    oeffnen(ustc, [&](stammliste &k) { EXPECT_FALSE(k.Loeschen()); });
    EXPECT_EQ(boxen(), QStringList{u"Umsatzsteuercode bereits zugeordnet bei\r\rMaterialstamm\rLieferanten\r"
                                   u"Einstellungen\r\rDer Löschvorgang wird abgebrochen!"_s});
    interaction().clear();
    // a machine of group A1 does not hold the vehicle group A1
    speichern(u"fuma"_s, {{u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"M1"_s}, {u"fmgp_nr"_s, u"A1"_s}});
    oeffnen(fmgp, [&](stammliste &k) {
        // This time the guard finds nothing, so the question comes and needs an answer.
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(k.Loeschen());
    });
    EXPECT_EQ(anzahl(fmgp, u"A1"_s), 0);
    // Deleting by number alone would have taken the machine group A1 as well.
    EXPECT_EQ(storedCount(u"fmgp"_s, u"satzart = 'M' AND fmgp_nr = 'A1'"_s), 1);
}

TEST_P(Stammlisten, APickedRecordMustExist)
{
    struct Fall {
        // Index into kFormen: 1 is stfirm, 11 is stlort and 13 is ststra.
        int form;
        const char *feld;
        const char *gut;
        const char *schlecht;
    };
    // The bad keys fail for different reasons: U100 exists but has the wrong typ, while X9 and 77
    // do not exist at all.
    const Fall faelle[] = {{1, "ehhst_nr", "E100", "U100"}, {11, "lage_nr", "A1", "X9"}, {13, "orts_nr", "10", "77"}};
    for (const Fall &fall : faelle) {
        const Form &f = kFormen[fall.form];
        SCOPED_TRACE(f.name);
        oeffnen(f, [&](stammliste &k) {
            // The cast gives null if the form has no lookup field for this column, and the test
            // then stops before using it.
            auto *s = qobject_cast<vz::kl::suchenfeld *>(k.feldControl(QString::fromLatin1(fall.feld)));
            ASSERT_NE(s, nullptr);
            s->setSchluessel(QString::fromLatin1(fall.schlecht));
            EXPECT_FALSE(k.Speichern()) << "a record that does not exist is refused";
            // The refused save leaves the form on record A1, so correcting the one field is enough
            // for the second attempt.
            s->setSchluessel(QString::fromLatin1(fall.gut));
            EXPECT_TRUE(k.Speichern());
        });
        ASSERT_EQ(boxen().size(), 1);
        EXPECT_TRUE(boxen().front().endsWith(u"ist nicht vorhanden!"_s)) << boxen().front().toStdString();
        // orts_nr is a number and is compared without quotes, the other two are text. For ststra
        // the condition is stra_nr = 'A1' AND orts_nr = 10.
        const QString gespeichert = QStringLiteral("%1 = '%2' AND %3 = %4")
                                        .arg(QString::fromLatin1(f.nr), u"A1"_s, QString::fromLatin1(fall.feld),
                                             fall.form == 13 ? QString::fromLatin1(fall.gut)
                                                             : u"'%1'"_s.arg(QString::fromLatin1(fall.gut)));
        EXPECT_EQ(storedCount(QString::fromLatin1(f.tabelle), gespeichert), 1);
        interaction().clear();
    }
}

TEST_P(Stammlisten, EveryStartMaskEntryOpensItsForm)
{
    // Both calls are needed before the loop, since the panels of the table are created by name.
    vz::kl::projektFlyoutsAnmelden();
    systemmaskeFlyoutsAnmelden();
    struct Eintrag {
        const char *panel;
        const char *eintrag;
        const char *form;
        const char *titel;
    };
    // stfmgp is listed twice. The form name is the same, so only the title shows that the panel
    // passed on the right kind.
    const Eintrag eintraege[] = {
        {"systemmaske_haushalt", "Labstartmaske4", "stsako", "Sachkonten"},
        {"systemmaske_allgemein", "labMenue2_1", "stfirm", "Betriebe"},
        {"systemmaske_allgemein", "Labstartmaske4", "stustc", "Umsatzsteuercodes"},
        {"systemmaske_allgemein", "Labstartmaske5", "stzbed", "Zahlungsbedingungen"},
        {"systemmaske_allgemein", "Labstartmaske6", "stlbed", "Lieferbedingungen"},
        {"systemmaske_allgemein", "Labstartmaske7", "stbank", "Banken"},
        {"systemmaske_allgemein", "Labstartmaske8", "sttebagrup", "Textbausteine-Gruppen"},
        {"systemmaske_allgemein", "Labstartmaske9", "stteba", "Textbausteine"},
        {"startmaske_personen_gruppen", "labMenue2_2", "stlogp", "Lohngruppen"},
        {"startmaske_personen_gruppen", "labMenue2_3", "stpegp", "Personengruppen"},
        {"startmaske_fuhrpark_gruppen", "labMenue2_2", "stfmgp", "Fzg. Gruppen"},
        {"startmaske_maschinen_gruppen", "labMenue2_2", "stfmgp", "Maschinen Gruppen"},
        {"startmaske_lager_gruppen", "labMenue2_1", "startigrup", "Materialgruppen"},
        {"startmaske_lager_gruppen", "labMenue2_2", "stlage", "Lager"},
        {"startmaske_lager_gruppen", "labMenue2_3", "stlort", "Lagerorte"},
        {"startmaske_stammdaten", "Labstartmaske3", "stkarbgrup", "Festpreis-Gruppen"},
        {"systemmaske_allgemein_orte", "labMenue2_4", "ststra", "Strassen"},
    };
    QWidget eltern;
    for (const Eintrag &e : eintraege) {
        SCOPED_TRACE(std::string(e.panel) + " " + e.eintrag);
        // The panel has both a parent and an owning pointer. The pointer is destroyed at the end
        // of each pass, which takes the panel out of its parent, so nothing is deleted twice.
        std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(QString::fromLatin1(e.panel), &eltern));
        auto *panel = qobject_cast<startmaskeflyout *>(p.get());
        ASSERT_NE(panel, nullptr);
        labstartmaske *item = panel->eintrag(QString::fromLatin1(e.eintrag));
        ASSERT_NE(item, nullptr);
        // Declared inside the loop: if an entry opens nothing, the text stays empty and cannot
        // match the form of the pass before.
        QString gesehen;
        beimDialog<frmbasisform>([&](frmbasisform &k) {
            gesehen = k.objectName() + u':' + k.windowTitle();
            EXPECT_TRUE(k.Verlassen());
        });
        item->Click();
        // Lets waiting events run, so that an opening put off by the click still happens before
        // the comparison.
        QApplication::processEvents();
        EXPECT_EQ(gesehen, QString::fromLatin1(e.form) + u':' + QString::fromUtf8(e.titel));
    }
    EXPECT_EQ(boxen(), QStringList());
}

TEST_P(Stammlisten, TheNewButtonOfTheLedgerAccountLookupCreatesTheAccountItThenShows)
{
    // Declared before the lookup, so the lookup is destroyed first and the parent no longer has it
    // as a child.
    QWidget maske;
    std::unique_ptr<vz::kl::suchenfeld> s(vz::kl::suchenErzeugen(u"suchensako"_s, &maske));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->neuKnopf(), nullptr);
    beimDialog<stammliste>([&](stammliste &k) {
        ASSERT_TRUE(k.Neu());
        eintippen(k.getNr, u"4711"_s);
        eintippen(k.getBez, u"Bauhof Material"_s);
        EXPECT_TRUE(k.Speichern());
        // moving on saves nothing more
        k.zeileWaehlen(0);
        drueckeTaste(&k, Qt::Key_Escape);
    });
    // Opens the list editor modally and returns after it has closed; the lookup then takes over
    // the number saved there.
    s->neuAnlegen();
    EXPECT_EQ(storedCount(u"sako"_s, u"sako_nr = '4711'"_s), 1);
    EXPECT_EQ(s->schluesselText().trimmed(), u"4711"_s);
    EXPECT_EQ(boxen(), QStringList());

    // the number saved last at the key's width; closed without a save: ""
    beimDialog<stammliste>([&](stammliste &k) {
        ASSERT_TRUE(k.Neu());
        eintippen(k.getNr, u"4712"_s);
        eintippen(k.getBez, u"Bauhof Geräte"_s);
        EXPECT_TRUE(k.Speichern());
        drueckeTaste(&k, Qt::Key_Escape);
    });
    vz::kl::oeffneForm(u"stsako"_s);
    // The number comes back filled up to 20 characters: "4712" and 16 blanks.
    EXPECT_EQ(env.text(u"toawkey"_s), u"4712"_s.leftJustified(20));
    // The second opening saves nothing. The empty result shows that 4712 from the opening before
    // is not handed over again.
    beimDialog<stammliste>([&](stammliste &k) { drueckeTaste(&k, Qt::Key_Escape); });
    vz::kl::oeffneForm(u"stsako"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
}

TEST_P(Stammlisten, ANewBankGetsTheNextIdOfItsCodeAsTheSaveTakesItAndAFaultyBicIsRefused)
{
    QString vorgeschlagen;
    QStringList liste;
    beimDialog<stbank>([&](stbank &u) {
        // Registered inside the outer handler, because this detail opens only when u.Neu() is
        // called below, while the list is still open.
        beimDialog<stbankbe>([&](stbankbe &d) {
            eintippen(d.getNr, u"12345678"_s);
            // Read as soon as the code is typed: ids 1 and 2 are taken, so 3 is proposed.
            vorgeschlagen = d.getId->text();
            eintippen(d.getBez, u"Sparkasse West"_s);
            eintippen(d.getBic, u"ABCDE"_s, false);
            d.getBic->setWert(u"ABCDE"_s);
            EXPECT_FALSE(d.Speichern());
            d.getBic->setWert(u"MARKDEF1100"_s);
            // another workstation adds a bank under the same code meanwhile
            speichern(u"bank"_s, {{u"blz"_s, 12345678}, {u"blzid"_s, 3}, {u"bez"_s, u"Arbeitsplatz 2"_s}});
            // The proposed 3 has been used by the other session in the meantime, so the save must
            // choose the id afresh and takes 4.
            EXPECT_TRUE(d.Speichern());
        });
        EXPECT_TRUE(u.Neu());
        // Taken before the search below narrows the list to one row.
        liste = spalte(u.oleListbox, 4);
        eintippen(u.getSuche, u"8765"_s, false);
        // The signal is sent by hand to make the list filter at once. "8765" is the start of the
        // code 87654321, so only that bank remains.
        emit u.getSuche->interaktivGeaendert();
        EXPECT_EQ(spalte(u.oleListbox, 4), QStringList{u"Volksbank"_s}) << "bank code, BIC or name";
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stbank"_s));
    EXPECT_EQ(vorgeschlagen, u"3"_s);
    EXPECT_EQ(boxen(), QStringList{vz::kl::bicFehler(u"ABCDE"_s)});
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 12345678 AND blzid = 4 AND bic = 'MARKDEF1100'"_s), 1)
        << "the id taken inside the save";
    // The other workstation's bank keeps its id 3 and is not overwritten.
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 12345678 AND blzid = 3"_s), 1);
    EXPECT_TRUE(liste.contains(u"Sparkasse West"_s));
}

TEST_P(Stammlisten, ABankThatACustomerSupplierOrPersonNamesIsKept)
{
    struct Fall {
        const char *tabelle;
        const char *ort;
    };
    for (const Fall &f : {Fall{"kund", "Kunden"}, Fall{"lief", "Lieferanten"}, Fall{"pers", "Personal"}}) {
        SCOPED_TRACE(f.tabelle);
        // the first bank of the code is named; the second of it is not
        speichern(QString::fromLatin1(f.tabelle), {{u"blz"_s, 12345678}, {u"blzid"_s, 1}});
        beimDialog<stbank>([&](stbank &u) {
            // Row 0 is id 1 of code 12345678, the bank that the new row names.
            zeileKlicken(u.oleListbox, 0);
            EXPECT_FALSE(u.Loeschen());
            drueckeTaste(&u, Qt::Key_Escape);
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stbank"_s));
        EXPECT_EQ(boxen(), QStringList{vz::stamm::loeschsperreMeldung(u"Bank"_s, {QString::fromUtf8(f.ort)})});
        interaction().clear();
        // Empties the table again, so the next case finds a single place naming the bank.
        ASSERT_TRUE(programm->query(vz::db::Query(u"DELETE FROM {%1}"_s.arg(QString::fromLatin1(f.tabelle)))).ok());
    }
    speichern(u"kund"_s, {{u"blz"_s, 12345678}, {u"blzid"_s, 1}});
    beimDialog<stbank>([&](stbank &u) {
        // Row 1 has the same code but id 2. It may be deleted although a customer names id 1, so
        // the guard has to compare both parts of the key.
        zeileKlicken(u.oleListbox, 1);
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(u.Loeschen());
        drueckeTaste(&u, Qt::Key_Escape);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stbank"_s));
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 12345678"_s), 1);
    // Together with the count above this shows that the bank left over is the one still in use.
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 12345678 AND blzid = 1"_s), 1);
}

TEST_P(Stammlisten, ATextModuleIsCreatedWithItsGroupKindAndLongTextAndChecked)
{
    // One new record goes through three attempts to save. The two refusals keep what was typed, so
    // just the faulty field is corrected each time.
    beimDialog<stteba>([&](stteba &k) {
        EXPECT_EQ(k.getBez->text(), u"Gruß"_s);
        ASSERT_TRUE(k.Neu());
        // Becomes T0, the number of the seeded module. It stays wrong through the first attempt,
        // yet the group is reported first.
        eintippen(k.getNummer, u"t0"_s);
        eintippen(k.getBez, u"Hinweis"_s);
        k.getLangtext->setFocus();
        tippen(k.getLangtext, u"Bitte Tor schließen"_s);
        k.getTyp->setFocus();
        // Written as the value 2 that the column typ is later expected to hold, not as the text of
        // an entry.
        k.getTyp->wertSchreiben(2);
        k.getTebagrup->setSchluessel(u"X9"_s);
        EXPECT_FALSE(k.Speichern()) << "a group that does not exist";
        k.getTebagrup->setSchluessel(u"A1"_s);
        EXPECT_FALSE(k.Speichern()) << "the number of T0";
        eintippen(k.getNummer, u"t1"_s);
        EXPECT_TRUE(k.Speichern());
        EXPECT_TRUE(k.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stteba"_s));
    EXPECT_EQ(boxen(), (QStringList{u"Gruppe „X9“ ist nicht vorhanden!"_s, u"Diese Nummer ist bereits angelegt !"_s}));
    EXPECT_EQ(storedCount(u"teba"_s, u"teba_nr = 'T1' AND bez = 'Hinweis' AND tebagrup_nr = 'A1' AND typ = 2 "
                                     u"AND langtext = 'Bitte Tor schließen'"_s),
              1);
    // The refused attempt with the number T0 neither replaced nor doubled the seeded module.
    EXPECT_EQ(storedCount(u"teba"_s, u"teba_nr = 'T0'"_s), 1);
}

TEST_P(Stammlisten, WorksAndStreetsReachTheWebDatabaseAfterTheCommitOtherTablesDoNot)
{
    VAZIDO_REQUIRE_MARIADB();
    // Both settings must be in place before a form saves: one turns the transfer on, the other
    // says which database it goes to.
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    const Form &sako = kFormen[0];
    const Form &firm = kFormen[1];
    const Form &strasse = kFormen[13];
    ASSERT_STREQ(strasse.name, "ststra");
    // sako gets its table in the web database too. An empty result for it then means that nothing
    // was sent, not that the table was missing.
    for (const Form *f : {&sako, &firm, &strasse}) {
        const QString tabelle = QString::fromLatin1(f->tabelle);
        const auto def = programm->tableDef(tabelle);
        ASSERT_TRUE(def);
        ASSERT_TRUE(vz::test::mariaDbWebTabelle(*def));
    }
    // Reads the keys from the web copy in sorted order, past the forms and their sessions.
    const auto web = [](const Form &f) {
        return vz::test::mariaDbColumn(
            u"SELECT %1 FROM %2 ORDER BY 1"_s.arg(QString::fromLatin1(f.nr), QString::fromLatin1(f.tabelle)));
    };
    for (const Form *f : {&sako, &firm, &strasse}) {
        SCOPED_TRACE(f->name);
        oeffnen(*f, [&](stammliste &k) {
            ASSERT_TRUE(k.Neu());
            eintippen(k.getNr, u"N1"_s);
            eintippen(k.getBez, u"Neu"_s);
            EXPECT_TRUE(k.Speichern());
            // Moves from the new record to the first row, A1, which is then deleted.
            k.zeileWaehlen(0);
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(k.Loeschen()); // A1
        });
        // The web tables start empty, as the seeds go to the program's database only. The new N1
        // therefore is the one row expected, and deleting A1 must not disturb it.
        EXPECT_EQ(web(*f), f == &sako ? QStringList() : QStringList{u"N1"_s});
    }
    // banks are not mirrored: with a web database that does not answer, a
    // changed and a deleted bank try no connection
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->deadDsn);
    // The boxes of the forms above would otherwise count in the comparison at the end.
    interaction().clear();
    beimDialog<stbank>([&](stbank &u) {
        beimDialog<stbankbe>([&](stbankbe &d) {
            eintippen(d.getOrt, u"Hafenstadt"_s);
            EXPECT_TRUE(d.Speichern());
        });
        zeileKlicken(u.oleListbox, 0);
        EXPECT_TRUE(u.Bearbeiten());
        // Row 2 is the bank with the code 87654321; the changed one in row 0 stays.
        zeileKlicken(u.oleListbox, 2);
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(u.Loeschen());
        EXPECT_TRUE(u.Verlassen());
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"stbank"_s));
    // The question about deleting is the only box, so neither the change nor the delete reported a
    // failed transfer.
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen?"_s});
    EXPECT_EQ(storedCount(u"bank"_s, u"ort = 'Hafenstadt'"_s), 1);
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 87654321"_s), 0);
}

// Runs each test of the fixture on both engines; engineName puts the engine into the name of the
// test, so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, Stammlisten, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
