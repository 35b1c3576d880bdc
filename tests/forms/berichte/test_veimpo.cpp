// The import form veimpo on both engines: reached by its name after the
// report forms are entered, the folder it starts with and its chooser, the
// list the installation offers, and a selected entry run by "Import".

#include "forms/berichte/berichteanmelden.h"
#include "forms/berichte/veimpo.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/xbase.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/austausch/lieferungen.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture with a temporary import folder per test. The tables are created from the dictionary, and
// the test also takes the field list of its DBF file from there.
class Veimpo : public vz::test::FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray t = vz::test::dictionaryTables({"glprog", "info", "jaab", "auft"});
        return t.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"info"_s, {{{u"name1"_s, u"Testamt"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        import = tmp.path() + u"/Import"_s;
        QDir().mkpath(import);
        // The folder is given without a trailing separator; the form is expected to show it with a
        // backslash added.
        env.set(u"importpfad"_s, import);
        env.set(u"tvtemppfad"_s, tmp.path() + u"/"_s);
    }
    void TearDown() override
    {
        // The folder chooser is static state of the form class, so a replacement left in place
        // would reach later tests.
        veimpo::setOrdnerwahl({});
        FormDatenTest::TearDown();
    }
    vz::test::TempDir tmp;
    QString import;
};

TEST_P(Veimpo, ItListsTheEntriesShowsTheFolderAndRunsTheSelectedOne)
{
    // Registers and removes the report forms just to check the name; the form used below is built
    // directly and needs no registration.
    berichteAnmelden();
    EXPECT_TRUE(vz::kl::formAngemeldet(u"veimpo"_s));
    berichteAbmelden();
    EXPECT_FALSE(vz::kl::formAngemeldet(u"veimpo"_s));

    veimpo form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.windowTitle(), u"Importieren"_s);
    EXPECT_EQ(form.getPfad->wert().toString(), import + u"\\"_s);
    EXPECT_EQ(spalte(form.lstImport, 1),
              (QStringList{u"Anfragen importieren"_s, u"Bewegungsdaten von externen Betrieben"_s,
                           u"Sicherung der Listen einlesen"_s, u"Datensicherung einlesen"_s,
                           u"Mandant importieren"_s}));

    // a request file in the folder, the first entry selected
    vz::db::XbaseOptions o;
    // The options also apply to the newly created file, which has to accept the append below.
    o.readOnly = false;
    // Taking the fields from the `auft` definition gives the file the same columns as the table it
    // is imported into.
    QList<vz::db::FieldDef> felder = programm->tableDef(u"auft"_s)->fields;
    auto t = vz::db::XbaseTable::create(import + u"/EXAUFT.DBF"_s, felder, vz::db::XbaseFamily::VisualFoxPro, 1252, o);
    ASSERT_TRUE(t) << t.error().text.toStdString();
    ASSERT_TRUE((*t)->append({{u"anfrage_nr"_s, 4}, {u"auft_text"_s, u"Ampel defekt"_s}}));
    // Releases the table, and with it the file, before the import opens it.
    t->reset();
    // Index 0 is "Anfragen importieren", the first entry of the list checked above.
    form.lstImport->setListSelect(0, true);
    klicken(form.butImport);
    EXPECT_EQ(boxen(), QStringList{QString::fromUtf16(vz::austausch::kAbgeschlossen)});
    auto r = programm->query(vz::db::Query(u"SELECT \"anfrage_nr\", \"auft_text\" FROM {auft}"_s));
    // The row count is read only if the query succeeded, and a single row is required before
    // front() is used.
    ASSERT_TRUE(r && r->rows.size() == 1);
    EXPECT_EQ(r->rows.front().value(1).toString(), u"Ampel defekt"_s);

    // the chooser left without a choice empties the folder
    veimpo::setOrdnerwahl([](QWidget *, const QString &) { return QString(); });
    klicken(form.butPfad);
    EXPECT_TRUE(form.getPfad->wert().toString().isEmpty());
    // Without a folder the import stops with its message, although the first entry was selected
    // before.
    klicken(form.butImport);
    EXPECT_EQ(boxen().last(), QString::fromUtf16(vz::austausch::kKeinPfad));
    form.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, Veimpo, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
