// The restore entries of the import form, on both engines: the data backup's
// questions (No changes nothing), the restore with the program's database
// closed before the switch and the data folder opened again after it (the
// installation memo, the schema update, the caption of the restored data),
// a key that is no restore entry, and a program that could not open its
// data folder again refusing the restore.

#include "forms/berichte/ruecksicherungen.h"
#include "klassen/glbericht/dateiwahl.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/syreorg/datenbankupdate.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbengine.h"
#include "tests/support/environment.h"
#include "tests/support/jahresdienst.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// The year switch's service that really opens and closes the program's database.
class Dienst : public test::Jahresdienst {
public:
    // Only keeps the connection settings. Nothing is opened until oeffnen() is called.
    Dienst(db::DatabaseConfig c) : Jahresdienst(true, true), config(std::move(c)) {}
    // The folder goes to the base class alone. What gets opened is the database of config,
    // whichever folder is named.
    bool jahresDatenbankOeffnen(const QString &ordner) override
    {
        Jahresdienst::jahresDatenbankOeffnen(ordner);
        return oeffnen();
    }
    // The current session is withdrawn before its objects are released, so nobody can fetch a
    // session that is about to close. The session then goes before the database it was created on.
    // The step is noted here because the base method is not called.
    void jahresDatenbankSchliessen() override
    {
        schritte << u"schliessen"_s;
        db::setCurrentSession(nullptr);
        sitzung.reset();
        datenbank.reset();
    }
    // Serves both the first opening by a test and the reopening through jahresDatenbankOeffnen().
    // It writes nothing to schritte, so the list is still empty after the first opening.
    bool oeffnen()
    {
        auto d = db::Database::open(config);
        if (!d.ok())
            return false;
        datenbank = *d;
        sitzung = *db::Session::create(datenbank);
        db::setCurrentSession(sitzung);
        return true;
    }
    db::DatabaseConfig config;
    // Declared before sitzung, because members are destroyed in reverse order and the session must
    // go first.
    std::shared_ptr<db::Database> datenbank;
    std::shared_ptr<db::Session> sitzung;
};

// The live database is named "Bauhof Neu" and the data in the archive "Bauhof Alt", so name1 read
// back tells whether a restore took place.
class Ruecksicherungen : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        ui.install();
        warten.install();
        setProjektUmgebung(&env);
        // Must agree with the password the archive is packed with further down, otherwise the
        // restore cannot unpack it.
        env.set(u"zip_passwort"_s, u"geheim"_s);
        env.set(u"tvtemppfad"_s, temp.path() + u'/');
        env.set(u"screencaption"_s, u"KORVA Vazido"_s);
        live = std::make_unique<test::EngineFolder>(GetParam(), u"rs_form"_s);
        env.set(u"setpath"_s, live->folder() + u'/');
        auto d = db::Database::open(live->config(), db::OpenMode::Create);
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(vazidoCreateDatabase(**d).ok());
        auto s = db::Session::create(*d);
        // The live data carries the version of the running program, whereas the archive holds
        // 5.9.100, so the restored data is older than the program.
        ASSERT_TRUE((*s)->execute(db::Query(u"UPDATE {info} SET name1 = ?, version = ?"_s,
                                            {u"Bauhof Neu"_s, DatenbankUpdateVersion()}))
                        .ok());
        // an old installation's backup
        db::XbaseOptions o;
        o.readOnly = false;
        db::FieldDef name1{u"name1"_s, db::FieldType::Character, 50, 0, false};
        db::FieldDef version{u"version"_s, db::FieldType::Character, 10, 0, false};
        auto t = db::XbaseTable::create(quelle.file(u"info.dbf"_s), {name1, version}, db::XbaseFamily::VisualFoxPro,
                                        1252, o);
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE((*t)->append({{u"name1"_s, u"Bauhof Alt"_s}, {u"version"_s, u"5.9.100"_s}}).ok());
        // Lets go of the table before its folder is packed, so the archive receives the finished
        // info.dbf and not a file still open for writing.
        t->reset();
        // The temporary QFile closes at the end of the statement and leaves an empty vazido.dbc,
        // which the pattern * below packs along with info.dbf.
        QFile(quelle.file(u"vazido.dbc"_s)).open(QIODevice::WriteOnly);
        office::ZipAddOptions z;
        z.protection.password = u"geheim"_s;
        archiv = ablage.file(u"sicherung.zip"_s);
        ASSERT_TRUE(office::ZipArchive(archiv).addFiles(quelle.file(u"*"_s), z).ok());
        // Answers the file choice without a window: it notes "filter|caption" and hands back the
        // archive. The lambda holds this, so TearDown() has to remove it.
        glSetOeffnenDateiwahl([this](QWidget *, const QString &, const QString &filter, const QString &beschriftung) {
            gefragt << filter + u'|' + beschriftung;
            return archiv;
        });
    }
    // The file choice and the environment point into this fixture and are global, so they are
    // reset before the fixture is destroyed.
    void TearDown() override
    {
        glSetOeffnenDateiwahl({});
        db::setCurrentSession(nullptr);
        setProjektUmgebung(nullptr);
    }
    // Reads through a connection of its own, independent of the program's session, which may have
    // been closed and replaced meanwhile. A failed query gives an empty string, which matches
    // neither expected name.
    QString liveName()
    {
        auto d = db::Database::open(live->config());
        auto s = db::Session::create(*d);
        auto r = (*s)->query(db::Query(u"SELECT name1 FROM {info}"_s));
        return r.ok() ? r->rows.value(0).value(0).toString().trimmed() : QString();
    }

    ui::ScriptedInteraction ui;
    ui::RecordingTransientText warten;
    projektumgebung env;
    // The archive lies in ablage and not in quelle, otherwise the pattern * would cover the
    // archive itself.
    test::TempDir temp, quelle, ablage;
    std::unique_ptr<test::EngineFolder> live;
    QString archiv;
    QStringList gefragt;
};

TEST_P(Ruecksicherungen, DieDatensicherungFragtErstUndOeffnetDenDatenordnerNachDemWechselNeu)
{
    Dienst dienst(live->config());
    ASSERT_TRUE(dienst.oeffnen());
    QStringList tabellen;
    berichte::Ruecksicherungsaufruf aufruf;
    // The list is not emptied between the two runs. Exactly "zu", "auf" after the second run
    // therefore also proves that the answer No touched no tables.
    aufruf.tabellenSchliessen = [&] { tabellen << u"zu"_s; };
    aufruf.tabellenOeffnen = [&] { tabellen << u"auf"_s; };

    ui.answer(ui::Answer::No);
    // True means that the key was a restore entry, not that data was restored: it also comes back
    // after No, while "STAMM" below gives false.
    EXPECT_TRUE(berichte::ruecksicherungAusfuehren(u"VR_Sicherung"_s, aufruf));
    ASSERT_EQ(ui.shown().size(), 1);
    const QString frage = ui.shown()[0].box.text;
    EXPECT_TRUE(frage.startsWith(u"Um die Gesamstsicherung einlesen zu können,\rmüssen alle anderen Benutzer das "
                                 u"Programm\rbeenden.\r\rSicherungsdatei: sicherung.zip\r\rvom: "_s))
        << frage.toStdString();
    EXPECT_TRUE(frage.endsWith(u"\r\rSoll die Rücksicherung jetzt gestartet werden?"_s));
    // Cuts the filter off the noted "filter|caption".
    EXPECT_EQ(gefragt.value(0).section(u'|', 1), u"Sicherung"_s);
    EXPECT_EQ(liveName(), u"Bauhof Neu"_s);
    EXPECT_TRUE(dienst.schritte.isEmpty());

    ui.clear();
    ui.answer(ui::Answer::Yes);
    // The key is in small letters this time, so upper and lower case must not matter.
    EXPECT_TRUE(berichte::ruecksicherungAusfuehren(u"vr_sicherung"_s, aufruf));
    EXPECT_EQ(liveName(), u"Bauhof Alt"_s);
    EXPECT_EQ(tabellen, (QStringList{u"zu"_s, u"auf"_s}));
    ASSERT_GE(dienst.schritte.size(), 4);
    // The database has to be closed before the folder is opened again. The service is given the
    // bare folder name, without its path.
    EXPECT_EQ(dienst.schritte.mid(0, 2), (QStringList{u"schliessen"_s, u"oeffnen "_s + QDir(live->folder()).dirName()}));
    EXPECT_TRUE(dienst.schritte.contains(u"mini"_s));
    EXPECT_TRUE(dienst.schritte.contains(u"update"_s));
    EXPECT_FALSE(dienst.schritte.contains(u"login"_s));
    EXPECT_TRUE(dienst.caption.contains(u"Bauhof Alt"_s)) << dienst.caption.toStdString();
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_TRUE(ui.shown()[1].box.text.contains(u"wurde eingelesen"_s)) << ui.shown()[1].box.text.toStdString();
    EXPECT_TRUE(ui.shown()[1].box.text.contains(u"vor"_s));

    EXPECT_FALSE(berichte::ruecksicherungAusfuehren(u"STAMM"_s, aufruf));
}

TEST_P(Ruecksicherungen, EinProgrammOhneDenWechselDesDatenordnersLiestKeineSicherungEin)
{
    // the program's session, but nobody who could open the data folder again
    auto d = db::Database::open(live->config());
    ASSERT_TRUE(d.ok());
    auto s = db::Session::create(*d);
    db::setCurrentSession(*s);
    ui.answer(ui::Answer::Yes);
    // Still true, since the entry was recognised. The refusal shows in the second message and in
    // the unchanged name.
    EXPECT_TRUE(berichte::ruecksicherungAusfuehren(u"VR_Sicherung"_s, {}));
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_TRUE(ui.shown()[1].box.text.contains(u"Es wurde nichts verändert."_s));
    EXPECT_EQ(liveName(), u"Bauhof Neu"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Ruecksicherungen, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

} // namespace
