// The register of mobile devices on both engines: the list texts of the export
// kinds, the checks in their order, a new device stored in upper case with an
// empty sort list, a change that keeps the sort list, the lists written at
// once, several devices deleted in one save; and the device mask file.

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/geraeteregister.h"
#include "programs/stapelutil/mastxml.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QFile>

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;

namespace {

// The list texts of the export kinds are tested as plain functions, in both directions between
// marks and text. The register tests start from one stored device, PDA1, and call the check, save,
// list and delete functions through the form, then read mob_unit back. The mask file tests compare
// the generated XML byte for byte with a stored file, then change single rows and look for the
// fragments these must produce. Position matters throughout: marks and mask rows are both
// addressed by their index.
TEST(Exportliste, NamesTheMarkedKindsInTheFixedOrderEachWithItsComma)
{
    EXPECT_EQ(exportarten().size(), 12);
    // With all twelve marked the text has 122 characters, twelve of them the commas, since the
    // last name has one too.
    EXPECT_EQ(exportlisteText(QList<bool>(12, true)).size(), 122);
    QList<bool> m(12, false);
    m[0] = m[1] = m[2] = true;
    EXPECT_EQ(exportlisteText(m), u"Fahrzeuge,Personen,Aufträge,"_s);
    // An empty list of marks is accepted and gives an empty text, while the way back yields twelve
    // marks whatever the text holds.
    EXPECT_EQ(exportlisteText({}), QString());
    EXPECT_EQ(exportlisteMarken(u"Fahrzeuge,Personen,Aufträge,"_s), m);
    EXPECT_EQ(exportlisteMarken(QString()), QList<bool>(12, false));
    // a kind is in a list wherever its name stands
    EXPECT_EQ(exportlisteMarken(u"Strassen,Objekte,"_s).indexOf(true), 6);
    // The marks land at places 6 and 11 of the fixed order, not at 0 and 1, where the names stand
    // in the text.
    EXPECT_TRUE(exportlisteMarken(u"Strassen,Objekte,"_s).at(11));
}

class Geraeteregister : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {u"mob_unit"_s, u"pers"_s}; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // PDA1 has a sort list from the start, so that a later change can be seen to keep it.
        speichern(u"mob_unit"_s, {{{u"unit_nr"_s, u"PDA1"_s}, {u"bez"_s, u"Alt"_s}, {u"typ"_s, u"PDA"_s},
                                   {u"pers_nr"_s, u"P1"_s}, {u"unitexsort"_s, u"Personen,"_s}}});
        oeffnen(u"mob_unit"_s, u"mob_unit_1"_s);
    }
    // The defaults make a device that passes the checks, so a case blanks just the fields it is
    // about. No sort list is set here.
    static Geraet geraet(const char *nr, const char *bez = "Neu", const char *typ = "Scanner", const char *pers = "P2")
    {
        Geraet g;
        g.unit_nr = QString::fromUtf8(nr);
        g.bez = QString::fromUtf8(bez);
        g.typ = QString::fromUtf8(typ);
        g.pers_nr = QString::fromUtf8(pers);
        g.unitexport = u"Fahrzeuge,"_s;
        return g;
    }
    // Gives "<fehlt>" when the device has no row, which keeps a missing device apart from an empty
    // field. The value is trimmed before it is compared.
    QString feld(const char *nr, const char *name)
    {
        const QList<QVariant> v = gespeichert(u"mob_unit"_s, QString::fromLatin1(name), vz::test::gleich("unit_nr", QString::fromLatin1(nr)));
        return v.isEmpty() ? u"<fehlt>"_s : v.front().toString().trimmed();
    }
};

TEST_P(Geraeteregister, TheChecksRunInTheirOrderAndTheFirstThatFailsIsTheMessage)
{
    // Several cases break two rules at once to pin the order: PDA1 without a description still
    // reports the duplicate, and X without description and type reports the description. The
    // lower-case pda1 counts as the stored PDA1. Under Bearbeiten the device's own number is no
    // duplicate.
    const struct {
        Geraet g;
        Geraetemodus modus;
        const char *meldung;
    } faelle[] = {
        {geraet("pda1"), Geraetemodus::Kopieren, "Es existiert bereits ein Gerät mit diesem Namen!"},
        {geraet("PDA1", ""), Geraetemodus::Neu, "Es existiert bereits ein Gerät mit diesem Namen!"},
        {geraet(""), Geraetemodus::Neu, "Es muss eine Gerätenummer angegeben werden!"},
        {geraet("X", "", ""), Geraetemodus::Neu, "Es muss eine Bezeichnung angegeben werden!"},
        {geraet("X", "b", ""), Geraetemodus::Neu, "Es muss ein Gerätetyp ausgewählt werden!"},
        {geraet("X", "b", "PDA", ""), Geraetemodus::Neu, "Es muss ein Verantwortlicher eingegeben werden!"},
        {geraet("PDA1"), Geraetemodus::Bearbeiten, ""},
        {geraet("X"), Geraetemodus::Neu, ""},
    };
    for (const auto &f : faelle) {
        auto m = geraetPruefen(form(), f.g, f.modus);
        // A refused check is still an ok result; the refusal is the text inside it, and an empty
        // text means that the device passed.
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(*m, QString::fromUtf8(f.meldung)) << f.g.unit_nr.toStdString();
    }
}

TEST_P(Geraeteregister, ANewDeviceIsStoredInUpperCaseAndAChangeKeepsTheSortList)
{
    // The number is given as pda2 and looked up below as PDA2.
    Geraetespeicherung e = geraetSpeichern(form(), geraet("pda2"), Geraetemodus::Neu);
    ASSERT_TRUE(e.gespeichert) << e.meldung.toStdString() << vz::test::text(e.fehler);
    EXPECT_EQ(feld("PDA2", "bez"), u"Neu"_s);
    EXPECT_EQ(feld("PDA2", "unitexport"), u"Fahrzeuge,"_s);
    EXPECT_EQ(feld("PDA2", "unitexsort"), QString());

    // Every field the form edits is changed here, while the sort list is not passed at all.
    Geraet g = geraet("PDA1", "Geändert", "Smartphone", "P3");
    g.deaktiv = true;
    e = geraetSpeichern(form(), g, Geraetemodus::Bearbeiten);
    ASSERT_TRUE(e.gespeichert);
    EXPECT_EQ(feld("PDA1", "bez"), u"Geändert"_s);
    EXPECT_EQ(feld("PDA1", "unitexsort"), u"Personen,"_s) << "a save leaves the sort list alone";
    EXPECT_EQ(gespeichert(u"mob_unit"_s, u"deaktiv"_s, vz::test::gleich("unit_nr", u"PDA1"_s)), QList<QVariant>{true});

    // a refused save stores nothing and leaves nothing pending
    e = geraetSpeichern(form(), geraet("PDA2"), Geraetemodus::Kopieren);
    EXPECT_FALSE(e.gespeichert);
    EXPECT_EQ(e.meldung, u"Es existiert bereits ein Gerät mit diesem Namen!"_s);
    // A row left pending in the cursor could be written by the next save, which here is the one of
    // the lists.
    EXPECT_FALSE(form().cursor(u"mob_unit"_s)->hasChanges());

    // Both lists are replaced, not extended: "Fahrzeuge," from the first save is gone afterwards.
    ASSERT_TRUE(listenSpeichern(form(), u"PDA2"_s, u"Material,"_s, u"Material,"_s).ok());
    EXPECT_EQ(feld("PDA2", "unitexport"), u"Material,"_s);
    EXPECT_EQ(feld("PDA2", "unitexsort"), u"Material,"_s);

    // A number without a row does not make the deletion fail, and the other two devices are still
    // removed.
    ASSERT_TRUE(geraeteLoeschen(form(), {u"PDA1"_s, u"PDA2"_s, u"GIBTSNICHT"_s}).ok());
    EXPECT_TRUE(gespeichert(u"mob_unit"_s, u"unit_nr"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Geraeteregister, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// ---- the device mask file

TEST(MastXml, TheDefaultsGiveTheGoldenFile)
{
    QFile golden(vz::test::sourceRoot() + u"/tests/programs/stapelutil/daten/mast.xml"_s);
    // Opened without text mode, so that the line ends reach the comparison unchanged.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray erwartet = golden.readAll();
    const QByteArray xml = mastXml(maskenfelderVorgabe());
    EXPECT_EQ(xml, erwartet);
    EXPECT_EQ(xml.count("\r\n"), 112);
    EXPECT_EQ(xml.count('\n'), 112) << "no line feed without its carriage return";
}

TEST(MastXml, RowsAsTheFormHoldsThem)
{
    // The rows are picked by their position in the defaults; a changed order there would move
    // these edits to other fields.
    QList<Maskenfeld> f = maskenfelderVorgabe();
    f[3].fuehrungstext = u" Dau & <er> "_s;             // kept as typed, escaped, trimmed in the message
    f[4].fuehrungstext = QString();                      // two blanks in the default message
    f[5].meldung = true;                                 // an own message left empty
    f[6].meldung = true;
    f[6].meldungstext = u"  Bitte Menge!  "_s;
    f[7].hinweis = false;
    f[7].pflicht = true;
    const QString xml = QString::fromUtf8(mastXml(f));
    EXPECT_TRUE(xml.contains(u"<LabelCaption> Dau &amp; &lt;er&gt; </LabelCaption>\r\n"_s));
    // The default message is followed by a tab before the line end, an own message is not.
    EXPECT_TRUE(xml.contains(u"<Meldung>Das Feld Dau &amp; &lt;er&gt; ist leer!</Meldung>\t\r\n"_s));
    EXPECT_TRUE(xml.contains(u"<Meldung>Das Feld  ist leer!</Meldung>\t\r\n"_s));
    // An own message that is left empty gives an empty element and does not fall back to the
    // default text.
    EXPECT_TRUE(xml.contains(u"<Objekt>txtBisZeit</Objekt>\r\n<Label>labBis</Label>\r\n<LabelCaption>Bis</LabelCaption>\r\n"
                             "<MastTyp>0</MastTyp>\r\n<Visible>1</Visible>\r\n<Meldung></Meldung>\r\n"_s));
    EXPECT_TRUE(xml.contains(u"<Meldung>Bitte Menge!</Meldung>\r\n"_s));
    // MastTyp carries the switches hinweis and pflicht; the row with the first off and the second
    // on is expected as 2.
    EXPECT_TRUE(xml.contains(u"<Objekt>txtTaetigkeit</Objekt>\r\n<Label>labTaetigkeit</Label>\r\n"
                             "<LabelCaption>Taetigk.</LabelCaption>\r\n<MastTyp>2</MastTyp>"_s));

    // written whole: a shorter file leaves nothing of the longer one
    vz::test::TempDir dir;
    const QString pfad = dir.file(u"mast.xml"_s);
    QList<Maskenfeld> lang = maskenfelderVorgabe();
    // The 90 characters make the first file the longer one. If the second write did not truncate
    // it, the old tail would remain and the comparison below would fail.
    lang[0].fuehrungstext = QString(90, u'x');
    ASSERT_TRUE(mastXmlSchreiben(pfad, lang).ok());
    ASSERT_TRUE(mastXmlSchreiben(pfad, maskenfelderVorgabe()).ok());
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), mastXml(maskenfelderVorgabe()));
    // The folder does not exist and the writer does not create it, so the failure comes back as a
    // status with its message.
    const vz::db::Status s = mastXmlSchreiben(dir.file(u"fehlt/mast.xml"_s), f);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, u"Datei kann nicht geöffnet oder erzeugt werden!"_s);
}

} // namespace
