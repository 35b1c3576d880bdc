// The attachment archives of orders, planned jobs, requests and vehicles:
// names, numbering of members, storing and removal, the plan flag, the
// unpacking guard, the wrong password, the size report.

#include "tests/programs/bhtest.h"

#include "platform/core/clock.h"
#include "platform/office/zip.h"
#include "programs/anfrageutil/anlagenarchiv.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glzip.h"
#include "tests/support/environment.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <zip.h>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::anfr::Anlageneigner;
using vz::test::gleich;

namespace {

// Saves and unpacks real archives with a fixed clock, a known password and two separate folders.
// Tests write their source files with datei(), save them through vz::anfr, and check the result
// with gespeicherteArchive(), which opens the stored bytes on its own. The unqualified speichern()
// only places rows in a table, while vz::anfr::speichern() is the code under test.
class Anlagenarchiv : public vz::test::BhTest {
protected:
    // auftanla serves orders and planned jobs together, anlage the requests, fumaanla the
    // vehicles. auftplan is needed for the flag of a planned job, rechanla only for the size
    // report.
    QStringList tabellen() const override
    {
        return {u"anlage"_s, u"auftanla"_s, u"auftplan"_s, u"fumaanla"_s, u"rechanla"_s};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // The base class may have skipped or failed the test, for example without a server. A
        // return from its SetUp does not end this one, so it has to be asked.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The folder is given with a closing slash. It is also the one unterordner() looks into,
        // so whatever the program leaves behind shows up there.
        env.set(u"tvtemppfad"_s, temp.path() + u'/');
        env.set(u"zip_passwort"_s, u"ABCDEFGHIJ1234567"_s);
        // The archive names contain the time of the save. This one gives the ending
        // _20260316_14_05_07.zip that the cases below expect.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(14, 5, 7)));
    }
    // The clock is shared by the whole process. Without the reset, later tests would go on at the
    // fixed time.
    void TearDown() override
    {
        vz::test::restoreTestClock();
        BhTest::TearDown();
    }

    // Writes a source file outside the program's temporary folder and returns its path. The same
    // name twice means the same path, so tests that need two files of one name put the second in
    // another folder.
    QString datei(const QString &name, const QByteArray &inhalt) { return quellen.write(name, inhalt); }

    // The stored rows of a store matching `wo`: archive name and members with their bytes.
    struct Zeile {
        QString bez;
        QMap<QString, QByteArray> mitglieder;
    };
    // Reads names and archives in two queries and pairs them by position. With more than one
    // matching row this relies on both queries giving the same order; the tests compare the
    // contents only where the condition leaves one row.
    QList<Zeile> gespeicherteArchive(const QString &tabelle, const QString &feld, const Condition &wo)
    {
        QList<Zeile> out;
        const QList<QVariant> namen = gespeichert(tabelle, u"bez"_s, wo);
        const QList<QVariant> archive = gespeichert(tabelle, feld, wo);
        for (qsizetype i = 0; i < archive.size(); ++i) {
            QByteArray bytes = archive.at(i).toByteArray();
            const vz::office::ZipArchive z(&bytes);
            vz::office::ZipExtractOptions o;
            // Opens the archive with the password from the environment. A save that used another
            // one would fail here.
            o.protection = glZipSchutz();
            vz::test::TempDir aus;
            // EXPECT and not ASSERT, as a function that returns a value cannot use the latter.
            EXPECT_TRUE(z.extract(aus.path(), o).ok());
            Zeile zeile{namen.value(i).toString().trimmed(), {}};
            // The members are read before the folder goes at the end of this pass. They land in a
            // map by name, so a comparison does not depend on their order in the archive.
            for (const QFileInfo &f : QDir(aus.path()).entryInfoList(QDir::Files)) {
                QFile d(f.absoluteFilePath());
                EXPECT_TRUE(d.open(QIODevice::ReadOnly));
                zeile.mitglieder.insert(f.fileName(), d.readAll());
            }
            out.append(zeile);
        }
        return out;
    }

    // Only folders are listed. The check for leftovers thus concerns unpack folders and not single
    // files.
    QStringList unterordner() const { return QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    vz::test::TempDir temp;
    vz::test::TempDir quellen;
};

using Mitglieder = QMap<QString, QByteArray>;

TEST_P(Anlagenarchiv, ArchiveNamesCarryTheOwnerAndTheTimeOfTheSave)
{
    // Differs from the fixed clock, which shows that the name takes the time handed in and not the
    // current one.
    const QDateTime zeit(QDate(2026, 1, 2), QTime(23, 4, 5));
    // Characters that are not allowed in file names are dropped, and so are outer blanks: " A/1:7
    // " becomes A17, while the hyphen in A-1 stays. The number of the planned job is not part of
    // the name. Vehicles have their own prefix and put the kind before the number, as in ANL_FK1.
    const struct {
        Anlageneigner eigner;
        const char *name;
    } faelle[] = {
        {Anlageneigner::auftrag(u" A/1:7 "_s), "anlagen_A17_20260102_23_04_05.zip"},
        {Anlageneigner::plan(u"A-1"_s, 12), "anlagen_A-1_20260102_23_04_05.zip"},
        {Anlageneigner::anfrage(4711), "anlagen_4711_20260102_23_04_05.zip"},
        {Anlageneigner::fahrzeug(u"F"_s, u"K/1 "_s), "ANL_FK1_20260102_23_04_05.zip"},
        {Anlageneigner::fahrzeug(u"M"_s, u"B*7?"_s), "ANL_MB7_20260102_23_04_05.zip"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(vz::anfr::archivName(f.eigner, zeit), QString::fromLatin1(f.name));
}

TEST_P(Anlagenarchiv, UnpackFoldersHaveTheStemAndAFreshSuffixAndGoWhenClosed)
{
    const QString stamm = vz::anfr::ordnerStamm(u"VRAU-"_s, u" A/1 "_s);
    EXPECT_EQ(stamm, u"VRAU-A1"_s);
    // Two folders from the same stem must differ, otherwise two open forms on the same order would
    // unpack into each other's files.
    const QString a = vz::anfr::neuerOrdner(stamm);
    const QString b = vz::anfr::neuerOrdner(stamm);
    const QRegularExpression muster(u"^VRAU-A1-[A-Z0-9]{8}$"_s);
    EXPECT_TRUE(muster.match(QFileInfo(a).fileName()).hasMatch()) << a.toStdString();
    EXPECT_TRUE(muster.match(QFileInfo(b).fileName()).hasMatch()) << b.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).absolutePath(), QDir(temp.path()).absolutePath()) << "under the temporary folder";
    // A file in one of the folders makes sure that the removal also takes folders that are not
    // empty.
    QFile f(a + u"/x.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(vz::anfr::ordnerEntfernen({a, b}).isEmpty());
    EXPECT_TRUE(unterordner().isEmpty());
}

// Every owner: the first save appends the row with its key, the next replaces
// the archive (members keep their numbers, an added file follows the last),
// an empty list deletes the row.
TEST_P(Anlagenarchiv, EachOwnerStoresOneRowReplacedAtEachSaveAndDeletedWhenEmpty)
{
    // The planned job needs its row in auftplan beforehand, because the save of an archive sets
    // the flag there. It starts as false, so the later true must come from the save.
    speichern(u"auftplan"_s, {{{u"auft_nr"_s, u"A/1"_s}, {u"plan_nr"_s, 3}, {u"anlagen"_s, false}}});
    struct Fall {
        Anlageneigner eigner;
        QString tabelle, feld;
        Condition wo;
        QString name;
    };
    // The order and its planned job use the same table and the same order number. Only plan_nr
    // keeps them apart: 0 for the order itself, 3 for the job.
    const QList<Fall> faelle = {
        {Anlageneigner::auftrag(u"A/1"_s), u"auftanla"_s, u"anlagen"_s,
         gleich("auft_nr", u"A/1"_s) && gleich("plan_nr", 0), u"anlagen_A1_20260316_14_05_07.zip"_s},
        {Anlageneigner::plan(u"A/1"_s, 3), u"auftanla"_s, u"anlagen"_s,
         gleich("auft_nr", u"A/1"_s) && gleich("plan_nr", 3), u"anlagen_A1_20260316_14_05_07.zip"_s},
        {Anlageneigner::anfrage(70), u"anlage"_s, u"anhang"_s, gleich("anfrage_nr", 70),
         u"anlagen_70_20260316_14_05_07.zip"_s},
        {Anlageneigner::fahrzeug(u"F"_s, u"K/1"_s), u"fumaanla"_s, u"anlage"_s,
         gleich("satzart", u"F"_s) && gleich("fuma_nr", u"K/1"_s), u"ANL_FK1_20260316_14_05_07.zip"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eigner.text().toStdString());
        // The third name has no extension, to show that the numbering does not need one.
        const QStringList drei{datei(u"Lageplan.pdf"_s, "L"), datei(u"foto.jpg"_s, "F"), datei(u"brief"_s, "B")};
        ASSERT_TRUE(vz::anfr::speichern(form(), f.eigner, drei));
        QList<Zeile> z = gespeicherteArchive(f.tabelle, f.feld, f.wo);
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z[0].bez, f.name);
        // Every member gets its position in front of its name, counted from 0.
        EXPECT_EQ(z[0].mitglieder, (Mitglieder{{u"0_Lageplan.pdf"_s, "L"}, {u"1_foto.jpg"_s, "F"}, {u"2_brief"_s, "B"}}));

        // reopened: the unpacked files keep their numbers, added ones follow the last
        auto zeilen = vz::anfr::anlagenLesen(form(), f.eigner);
        ASSERT_TRUE(zeilen && zeilen->size() == 1);
        const QString ordner = vz::anfr::neuerOrdner(u"VRAN-test"_s);
        auto eintraege = vz::anfr::entpacken(f.eigner, zeilen->front(), ordner);
        ASSERT_TRUE(eintraege);
        QStringList liste;
        for (const auto &e : *eintraege)
            liste.append(e.pfad);
        EXPECT_EQ(liste.size(), 3);
        // Removes 1_foto.jpg. Its number stays free afterwards: 2_brief keeps the 2 and does not
        // move up.
        liste.removeAt(1);
        // A file without a number gets one more than the file before it, so neu.txt follows
        // 2_brief as 3. 12_Foto.jpg already begins with a number and keeps it, and danach.png then
        // continues from there with 13.
        liste.append(datei(u"neu.txt"_s, "N"));
        liste.append(datei(u"12_Foto.jpg"_s, "12"));
        liste.append(datei(u"danach.png"_s, "D"));
        // The second save is moved to the next day, so that the new archive name and the unchanged
        // first date of a vehicle can be told apart.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 17), QTime(8, 0, 0)));
        ASSERT_TRUE(vz::anfr::speichern(form(), f.eigner, liste));
        z = gespeicherteArchive(f.tabelle, f.feld, f.wo);
        ASSERT_EQ(z.size(), 1) << "replaced, not a second row";
        EXPECT_TRUE(z[0].bez.contains(u"_20260317_08_00_00.zip"_s)) << z[0].bez.toStdString();
        EXPECT_EQ(z[0].mitglieder, (Mitglieder{{u"0_Lageplan.pdf"_s, "L"},
                                               {u"2_brief"_s, "B"},
                                               {u"3_neu.txt"_s, "N"},
                                               {u"12_Foto.jpg"_s, "12"},
                                               {u"13_danach.png"_s, "D"}}));
        // Saving the archive of a planned job also sets its flag in auftplan; the other owners
        // have no such flag.
        if (f.eigner.art == vz::anfr::Anlagenart::Plan) {
            EXPECT_EQ(gespeichert(u"auftplan"_s, u"anlagen"_s).value(0).toBool(), true);
        }
        if (f.eigner.art == vz::anfr::Anlagenart::Fahrzeug) {
            EXPECT_EQ(gespeichert(u"fumaanla"_s, u"datum"_s, f.wo).value(0).toDate(), QDate(2026, 3, 16))
                << "the date of the first save stays";
            EXPECT_EQ(gespeichert(u"fumaanla"_s, u"syskey"_s, f.wo).value(0).toString().trimmed().size(), 10);
        }
        // Back to the first time, because the next owner's first save is again expected at
        // 14:05:07.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(14, 5, 7)));

        // An empty list is the way to delete. The row has to go entirely, not remain with an empty
        // archive.
        ASSERT_TRUE(vz::anfr::speichern(form(), f.eigner, {}));
        EXPECT_TRUE(gespeicherteArchive(f.tabelle, f.feld, f.wo).isEmpty());
        if (f.eigner.art == vz::anfr::Anlagenart::Plan) {
            EXPECT_EQ(gespeichert(u"auftplan"_s, u"anlagen"_s).value(0).toBool(), false);
        }
        EXPECT_TRUE(vz::anfr::ordnerEntfernen({ordner}).isEmpty());
    }
    EXPECT_TRUE(gespeichert(u"auftanla"_s, u"bez"_s).isEmpty()) << "the order's row and the plan's are apart";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    EXPECT_TRUE(unterordner().isEmpty()) << "no archive or copy is left in the temporary folder";
}

TEST_P(Anlagenarchiv, AnOrderAndItsPlanKeepSeparateRowsAndTheOrderOfAnotherKeyIsUntouched)
{
    // A10 begins with A1. A comparison by the start of the key would hit both orders, and the
    // deletion of A1 below would take the row of A10 with it.
    speichern(u"auftplan"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 1}}});
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::auftrag(u"A1"_s), {datei(u"a.txt"_s, "A")}));
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::auftrag(u"A10"_s), {datei(u"b.txt"_s, "B")}));
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::plan(u"A1"_s, 1), {datei(u"c.txt"_s, "C")}));
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::auftrag(u"A1"_s), {}));
    // Three rows were stored and one was deleted. The rows of A10 and of planned job 1 are left,
    // and the planned job shares its order number with the deleted row.
    EXPECT_EQ(gespeichert(u"auftanla"_s, u"auft_nr"_s).size(), 2);
    EXPECT_EQ(gespeicherteArchive(u"auftanla"_s, u"anlagen"_s, gleich("auft_nr", u"A10"_s)).value(0).mitglieder,
              (Mitglieder{{u"0_b.txt"_s, "B"}}));
    EXPECT_EQ(gespeicherteArchive(u"auftanla"_s, u"anlagen"_s, gleich("plan_nr", 1)).value(0).mitglieder,
              (Mitglieder{{u"0_c.txt"_s, "C"}}));
}

TEST_P(Anlagenarchiv, ANewRequestRowTakesTheNextNumberAndASaveReplacesOnlyTheFirstRow)
{
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::anfrage(5), {datei(u"a.txt"_s, "A")}));
    EXPECT_EQ(gespeichert(u"anlage"_s, u"anlage_nr"_s), QList<QVariant>{1}) << "the first row of an empty table";

    // a request that came with two rows from the web database
    QByteArray zweites;
    // Packed with the program's own password, so the row looks like one that can be opened.
    ASSERT_TRUE(vz::office::ZipArchive(&zweites).addData(u"0_web.pdf"_s, "W", glZipSchutz()).ok());
    // The higher number is stored first on purpose. If the rows came back in the order of storing,
    // web2.zip would be at the front and the check below would fail.
    speichern(u"anlage"_s, {{{u"anlage_nr"_s, 9}, {u"anfrage_nr"_s, 8}, {u"bez"_s, u"web2.zip"_s}, {u"anhang"_s, zweites}},
                            {{u"anlage_nr"_s, 7}, {u"anfrage_nr"_s, 8}, {u"bez"_s, u"web1.zip"_s}, {u"anhang"_s, zweites}}});
    auto zeilen = vz::anfr::anlagenLesen(form(), Anlageneigner::anfrage(8));
    ASSERT_TRUE(zeilen);
    ASSERT_EQ(zeilen->size(), 2);
    EXPECT_EQ(zeilen->at(0).bez, u"web1.zip"_s) << "by anlage_nr";

    // The save replaces the row with the lowest number, here 7. Row 9 keeps its archive, although
    // it belongs to the same request.
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::anfrage(8), {datei(u"b.txt"_s, "B")}));
    EXPECT_EQ(gespeicherteArchive(u"anlage"_s, u"anhang"_s, gleich("anlage_nr", 7)).value(0).mitglieder,
              (Mitglieder{{u"0_b.txt"_s, "B"}}));
    EXPECT_EQ(gespeichert(u"anlage"_s, u"bez"_s, gleich("anlage_nr", 9)).value(0).toString().trimmed(), u"web2.zip"_s);

    // The next number follows the highest in the table, 9 plus 1, and not the number of rows.
    ASSERT_TRUE(vz::anfr::speichern(form(), Anlageneigner::anfrage(6), {datei(u"c.txt"_s, "C")}));
    EXPECT_EQ(gespeichert(u"anlage"_s, u"anlage_nr"_s, gleich("anfrage_nr", 6)), QList<QVariant>{10});
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
}

TEST_P(Anlagenarchiv, AFileThatCannotBeReadKeepsItsStoredMemberOrStopsTheSave)
{
    const Anlageneigner eigner = Anlageneigner::auftrag(u"A1"_s);
    // The archive has to be stored first, since the rescue of a missing file below draws on it.
    ASSERT_TRUE(vz::anfr::speichern(form(), eigner, {datei(u"a.txt"_s, "A"), datei(u"b.txt"_s, "B")}));
    auto zeilen = vz::anfr::anlagenLesen(form(), eigner);
    ASSERT_TRUE(zeilen);
    const QString ordner = vz::anfr::neuerOrdner(u"VRAU-A1"_s);
    auto eintraege = vz::anfr::entpacken(eigner, zeilen->front(), ordner);
    ASSERT_TRUE(eintraege && eintraege->size() == 2);
    ASSERT_TRUE(QFile::remove(eintraege->at(1).pfad)); // the unpacked copy is gone meanwhile

    // The second path no longer exists, but its name 1_b.txt is still a member of the stored
    // archive. The save takes the bytes from there and goes through without a message.
    ASSERT_TRUE(vz::anfr::speichern(form(), eigner, {eintraege->at(0).pfad, eintraege->at(1).pfad, datei(u"c.txt"_s, "C")}));
    EXPECT_EQ(gespeicherteArchive(u"auftanla"_s, u"anlagen"_s, {}).value(0).mitglieder,
              (Mitglieder{{u"0_a.txt"_s, "A"}, {u"1_b.txt"_s, "B"}, {u"2_c.txt"_s, "C"}}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();

    // a file from disk that is gone and not stored: nothing changes
    const QString weg = quellen.file(u"weg.pdf"_s);
    EXPECT_FALSE(vz::anfr::speichern(form(), eigner, {eintraege->at(0).pfad, weg}));
    ASSERT_EQ(boxes().size(), 1);
    // The message must name both the file and the owner, so that the user knows what to look for
    // and where.
    EXPECT_TRUE(boxes()[0].contains(weg) && boxes()[0].contains(u"Auftrag A1"_s)) << boxes()[0].toStdString();
    // The refused save would have left one or two members. Three mean that the former archive is
    // intact.
    EXPECT_EQ(gespeicherteArchive(u"auftanla"_s, u"anlagen"_s, {}).value(0).mitglieder.size(), 3);
    vz::anfr::ordnerEntfernen({ordner});
}

TEST_P(Anlagenarchiv, TwoFilesThatWouldShareAMemberNameStopTheSave)
{
    const Anlageneigner eigner = Anlageneigner::auftrag(u"A1"_s);
    // A stored archive before the refusals makes it possible to see that none of them touches it.
    ASSERT_TRUE(vz::anfr::speichern(form(), eigner, {datei(u"a.txt"_s, "A")}));
    vz::test::TempDir anderswo;
    // Names can collide in three ways: two files of the same name from different folders, a number
    // given out that already exists, and names that differ only in case. In the second, x.pdf
    // follows 2_y.pdf and would get 3, the number of the first file. Numbering goes on from the
    // file before, not from the highest.
    const QStringList faelle[] = {
        {datei(u"0_plan.pdf"_s, "1"), anderswo.write(u"0_plan.pdf"_s, "2")},
        {datei(u"3_x.pdf"_s, "1"), datei(u"2_y.pdf"_s, "2"), datei(u"x.pdf"_s, "3")}, // 2_y, then 3_x.pdf again
        {datei(u"0_Foto.JPG"_s, "1"), anderswo.write(u"0_foto.jpg"_s, "2")},
    };
    for (const QStringList &liste : faelle) {
        SCOPED_TRACE(liste.join(u',').toStdString());
        // Drops the messages of the case before; otherwise the check for exactly one would fail
        // from the second case on.
        interaction().clear();
        EXPECT_FALSE(vz::anfr::speichern(form(), eigner, liste));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith(u"Zwei Anlagen zu Auftrag A1 erhielten den Namen "_s)) << boxes()[0].toStdString();
        EXPECT_EQ(gespeicherteArchive(u"auftanla"_s, u"anlagen"_s, {}).value(0).mitglieder, (Mitglieder{{u"0_a.txt"_s, "A"}}));
    }
}

TEST_P(Anlagenarchiv, ARefusedSaveStoresNothingOfItAndNamesTheFailure)
{
    speichern(u"auftplan"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 2}}});
    const Anlageneigner plan = Anlageneigner::plan(u"A1"_s, 2);
    // This save updates the flag in auftplan as well, so it must come before the refusal is set
    // up.
    ASSERT_TRUE(vz::anfr::speichern(form(), plan, {datei(u"a.txt"_s, "A")}));
    // From here on the table refuses each UPDATE. Deleting the archive must also clear the flag,
    // and that second step now fails.
    ablehnen(u"auftplan"_s, u"UPDATE"_s);
    EXPECT_FALSE(vz::anfr::speichern(form(), plan, {}));
    EXPECT_FALSE(boxes().isEmpty());
    // The deletion of the row and the change of the flag belong together. If the flag cannot be
    // written, the row must still be there, or the two would contradict each other.
    EXPECT_EQ(gespeicherteArchive(u"auftanla"_s, u"anlagen"_s, {}).value(0).mitglieder, (Mitglieder{{u"0_a.txt"_s, "A"}}))
        << "the row stays with the flag";
    EXPECT_EQ(gespeichert(u"auftplan"_s, u"anlagen"_s).value(0).toBool(), true);
}

TEST_P(Anlagenarchiv, UnsafeMembersAndTheWrongPasswordAreRefusedWholeNamingTheOwner)
{
    // The first four have the right password and a member name that leads out of the folder:
    // through a parent folder, directly or further inside the path, through a drive, or from the
    // root. The last has a harmless name and the wrong password.
    const struct {
        const char *mitglied;
        const char *passwort;
    } faelle[] = {
        {"../boese.txt", "ABCDEFGHIJ1234567"},
        {"unter/../../boese.txt", "ABCDEFGHIJ1234567"},
        {"C:/boese.txt", "ABCDEFGHIJ1234567"},
        {"/etc/boese.txt", "ABCDEFGHIJ1234567"},
        {"0_gut.txt", "ANDERESPASSWORT99"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.mitglied);
        vz::office::ZipProtection schutz;
        schutz.password = QString::fromLatin1(f.passwort);
        QByteArray bytes;
        // Decides how the archive is built: the right password means a case about the name, any
        // other a case about the password.
        if (schutz.password == env.text(u"zip_passwort"_s)) {
            // an archive from outside: written directly, as the zip layer never names a member so
            const QString pfad = quellen.file(u"fremd.zip"_s);
            int err = 0;
            // The same file serves several cases. ZIP_TRUNCATE discards what the case before wrote
            // into it.
            zip_t *za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
            ASSERT_NE(za, nullptr);
            // libzip reads the buffer only when the archive is closed, so the data must live that
            // long. The 0 as last argument of zip_source_buffer leaves the memory with the caller.
            static const char daten[] = "x";
            // A usable member stands before the refused one. If the names were checked only while
            // unpacking, this one would already be on disk when the refusal comes.
            zip_file_add(za, "0_erst.txt", zip_source_buffer(za, daten, 1, 0), ZIP_FL_ENC_RAW);
            zip_file_add(za, f.mitglied, zip_source_buffer(za, daten, 1, 0), ZIP_FL_ENC_RAW);
            // Only closing writes the file, so it has to happen before the bytes are read back.
            ASSERT_EQ(zip_close(za), 0);
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::ReadOnly));
            bytes = d.readAll();
        } else {
            // Here the archive is built in memory with the other password, so its members are
            // encrypted and its names are in order.
            const vz::office::ZipArchive z(&bytes);
            ASSERT_TRUE(z.addData(u"0_erst.txt"_s, "E", schutz).ok());
            ASSERT_TRUE(z.addData(QString::fromLatin1(f.mitglied), "X", schutz).ok());
        }
        const QString ordner = vz::anfr::neuerOrdner(u"VRAN-A1"_s);
        const auto eintraege =
            vz::anfr::entpacken(Anlageneigner::anfrage(12), {u"anlagen_12.zip"_s, bytes, 12}, ordner);
        EXPECT_FALSE(eintraege.has_value());
        // Hidden entries are listed too, so a leftover whose name starts with a dot would be
        // noticed.
        EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << "nothing of it was written";
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith(u"Die Anlagen zu Anfrage 12 können nicht entpackt werden"_s))
            << boxes()[0].toStdString();
        // The message may name the owner but must not show the password.
        EXPECT_FALSE(boxes()[0].contains(schutz.password));
        // The unpack folder lies directly under the temporary folder, so "../boese.txt" would have
        // landed exactly here.
        EXPECT_FALSE(QFileInfo::exists(QDir(temp.path()).filePath(u"boese.txt"_s)));
        interaction().clear();
        vz::anfr::ordnerEntfernen({ordner});
    }
    // an empty archive gives no entry and no message
    const QString ordner = vz::anfr::neuerOrdner(u"VRAN-A1"_s);
    const auto leer = vz::anfr::entpacken(Anlageneigner::anfrage(12), {u"leer.zip"_s, {}, 12}, ordner);
    ASSERT_TRUE(leer.has_value());
    EXPECT_TRUE(leer->isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
    vz::anfr::ordnerEntfernen({ordner});
}

TEST_P(Anlagenarchiv, TheSizeReportSumsEachStoreAndMarksFromTheLimitOn)
{
    // The limit in KB from which on a store is marked.
    env.set(u"filesize"_s, u"1000"_s);
    // 600 KB and 400 KB plus 511 bytes. The rest is one byte short of half a KB and is rounded
    // down, so the sum is exactly 1000, and the limit itself already counts as reached.
    speichern(u"anlage"_s, {{{u"anlage_nr"_s, 1}, {u"anhang"_s, QByteArray(600 * 1024, 'x')}},
                            {{u"anlage_nr"_s, 2}, {u"anhang"_s, QByteArray(400 * 1024 + 511, 'x')}}});
    speichern(u"auftanla"_s, {{{u"auft_nr"_s, u"A"_s}, {u"anlagen"_s, QByteArray(1535, 'x')}}});
    // The row without a file must add nothing and must not spoil the sum. 1536 bytes are 1.5 KB
    // and are rounded up to 2, whereas the 1535 bytes above give 1.
    speichern(u"rechanla"_s, {{{u"rg_nr"_s, 1}}, {{u"rg_nr"_s, 2}, {u"anlage"_s, QByteArray(1536, 'x')}}}); // one without a file
    const QString marke = QString(10, u' ') + u"<<!reorg!>> ;"_s;
    const QString anlage = u"ANLAGE.FPT          :      1.000 KB"_s + marke + u"\r"_s;
    const QString auftanla = u"AUFTANLA.FPT        :          1 KB\r"_s;
    const QString rechanla = u"RECHANLA.FPT        :          2 KB\r"_s;
    // The three calls write the name in lower case, in capitals and with blanks around it; all
    // must find their store. An unknown name gives an empty text, and ALL joins the lines in a
    // fixed order.
    EXPECT_EQ(glFileSize(u"anlage"_s), anlage) << "exactly the limit, halves below rounded down";
    EXPECT_EQ(glFileSize(u"AUFTANLA"_s), auftanla) << "1535 bytes are 1 KB";
    EXPECT_EQ(glFileSize(u" rechanla "_s), rechanla) << "1536 bytes are 2 KB";
    EXPECT_EQ(glFileSize(u"ALL"_s), anlage + auftanla + rechanla);
    EXPECT_EQ(glFileSize(u"ANDERE"_s), QString());

    // Below the limit the check answers false and stays silent. From the limit on it answers true,
    // shows one message with the report line in it, and also writes to the log.
    EXPECT_FALSE(vz::anfr::anlagenGroessePruefen(u"AUFTANLA"_s));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(vz::anfr::anlagenGroessePruefen(u"ANLAGE"_s));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], vz::anfr::anlagenGroesseMeldung(anlage));
    EXPECT_TRUE(boxes()[0].startsWith(u"INFO:\r\r"_s + anlage + u"\r\rDie Anlagendatei hat eine kritische Größe"_s));
    EXPECT_FALSE(logbuch().filter(u"kritische Größe"_s).isEmpty());
}

// ---- two workstations store the first archive of the same owners at once

const QString kPraefix = QStringLiteral("VAZIDO_ANLAGEN");
// Each process saves this many vehicles and as many requests, so 16 saves per process. The more
// owners, the likelier it is that both meet at the same one.
constexpr int kEigner = 8;

// The work of one workstation, run in its own process. It prepares everything, waits for the
// start, and writes "ok" or "fehler" per save, which the test in the parent process compares. A
// return value of 2 means that the database or the session could not be opened.
int kindSpeichert(QTextStream &out)
{
    projektumgebung env;
    // The environment is a local variable, registered here for the program code. It must be
    // unregistered before the function ends, or a pointer to a dead object would remain.
    setProjektUmgebung(&env);
    vz::test::TempDir temp;
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("tvtemppfad"), temp.path() + u'/');
    env.set(QStringLiteral("zip_passwort"), QStringLiteral("ABCDEFGHIJ1234567"));
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    // Five minutes. Both processes want the same owners, so one often has to wait for the other; a
    // short limit would turn this waiting into a failed save.
    c.lockWaitMs = 5 * 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    const QString prozess = qEnvironmentVariable("VAZIDO_ANLAGEN_PROZESS");
    // Each process stores a file with its own name and content, so the two archives for one owner
    // differ.
    const QString datei = temp.write(QStringLiteral("von") + prozess + QStringLiteral(".txt"), prozess.toUtf8());
    // Stands after all preparation and directly before the saves. If it came earlier, the time for
    // opening the database would pull the two processes apart.
    vz::test::kindBereitUndWarten(kPraefix);
    // Both processes go through the owners in the same order, which makes them meet at the same
    // new owner again and again.
    for (int i = 0; i < kEigner; ++i)
        for (const Anlageneigner &e : {Anlageneigner::fahrzeug(QStringLiteral("F"), QStringLiteral("K%1").arg(i)),
                                       Anlageneigner::anfrage(100 + i)})
            out << (vz::anfr::speichern(**s, e, {datei}) ? "ok" : "fehler") << '\n';
    setProjektUmgebung(nullptr);
    return 0;
}

// Registered while the program starts, before any test runs. It uses kPraefix, which must
// therefore stay defined above it, since objects of one source file are initialised in order.
// GoogleTest takes over the object and deletes it.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindSpeichert));

TEST_P(Anlagenarchiv, TwoWorkstationsSavingOneNewOwnerLeaveOneRowOfTheLaterSave)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    // The database of this test is described to the children through their process environment, so
    // they write to the same tables that are checked below.
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    // The filter has to match the name built from "Engines" in the instantiation and the class
    // name. Renaming either one means changing it here as well.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Anlagenarchiv.*"), e);
    ASSERT_EQ(aus.size(), 2);
    // Every save of both processes must succeed. The loser of a race has to replace the row of the
    // other and may not report an error.
    for (const QString &a : aus)
        EXPECT_EQ(a.split(u'\n', Qt::SkipEmptyParts), QStringList(2 * kEigner, u"ok"_s));
    EXPECT_EQ(gespeichert(u"fumaanla"_s, u"fuma_nr"_s).size(), kEigner) << "one row per vehicle";
    // New requests take the next free number, and two processes could read the same highest one.
    // Eight rows with eight different numbers show that no number was given out twice and no
    // request was stored twice.
    const QList<QVariant> nummern = gespeichert(u"anlage"_s, u"anlage_nr"_s);
    EXPECT_EQ(nummern.size(), kEigner) << "one row per request";
    QSet<qint64> verschieden;
    for (const QVariant &n : nummern)
        verschieden.insert(n.toLongLong());
    EXPECT_EQ(verschieden.size(), kEigner);
}

// Also supplies the prefix "Engines" that the filter for the child processes uses.
INSTANTIATE_TEST_SUITE_P(Engines, Anlagenarchiv, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
