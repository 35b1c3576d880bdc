// The text batches' installation rules and the automatic machine batch on
// both engines: a new batch saved at the installation with the machine rule
// leaves the machine's lines out and writes them, in the same level, as a
// batch of their own with a drawn number; saved again, no second one; a
// failure in the level writes neither; elsewhere the lines stay.

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "programs/stapelutil/textstapelregeln.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/tempdir.h"

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;

namespace {

// The machine rule compares the whole key, so M161 matches while F161 (same digits, other letter)
// and M1610 (same start) do not. An installation whose maschinenschluessel is empty keeps its
// lines.
TEST(Textstapelregeln, JeAnlageEineZeile)
{
    const Textstapelregeln grimsau = textstapelregeln(vz::Installation::ZuschlagStundenmaske);
    EXPECT_TRUE(grimsau.maskeOhneMaterial);
    EXPECT_TRUE(grimsau.terminaldauer);
    EXPECT_EQ(grimsau.maschinenschluessel, u"M161"_s);
    EXPECT_EQ(grimsau.maschinenperson, u"161"_s);
    const Textstapelregeln demo = textstapelregeln(vz::Installation::PauseGespeichert);
    EXPECT_TRUE(demo.maskeOhneMaterial);
    EXPECT_EQ(demo.titelZusatz, u" - Grimsau "_s);
    EXPECT_TRUE(demo.maschinenschluessel.isEmpty()) << "the demonstration keeps the machine's lines";
    EXPECT_FALSE(textstapelregeln(vz::Installation::Keine).maskeOhneMaterial);
    // The number is right-aligned: 42 follows five blanks here and 8 follows six in the saved head
    // below, so both names have the same length.
    EXPECT_EQ(maschinenstapelName(42), u"Knechten (Automatik)     42"_s);

    Textzeile z;
    z.aartfumaNr = u"M161"_s;
    EXPECT_TRUE(maschinenzeile(z, grimsau));
    z.aartfumaNr = u"F161"_s; // a vehicle of the same number is not the machine
    EXPECT_FALSE(maschinenzeile(z, grimsau));
    z.aartfumaNr = u"M1610"_s;
    EXPECT_FALSE(maschinenzeile(z, grimsau));
}

// The key and aartNr get different values because a machine line is stored under its aartNr in the
// batch of its own; equal values would hide a swap that did not happen.
Textzeile fahrzeug(const char *key, const QDate &tag, int dauer)
{
    Textzeile z;
    z.persNr = u"P1"_s;
    z.datum = tag;
    z.sa = u"3"_s;
    z.dauer = dauer;
    z.auftNr = u"A1"_s;
    z.aartfumaNr = QString::fromLatin1(key);
    z.aartNr = u"0100"_s;
    z.kostNr = u"K1"_s;
    z.kostBez = u"Kostenstelle"_s;
    z.objeNr = u"O1"_s;
    return z;
}

class Maschinenstapel : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer has to stay valid after the call ends.
        static const QByteArray text = vz::test::dictionaryTables({"stapko", "stappo", "vrinfo"});
        return text.constData();
    }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for again before current() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // This value selects the installation with the machine rule. It has to be set before the
        // save; the last test replaces it with 116.
        env.set(QStringLiteral("plz"), QStringLiteral("146"));
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it is removed here too in case a fatal assertion ended
        // a test before its own reset.
        setTestHook({});
        GlDatenTest::TearDown();
    }
    Textstapelsicherung stapel(qint64 nr)
    {
        Textstapelsicherung s;
        s.nummer = nr;
        s.neu = true;
        s.ascstapel = u"Maier_Hans.txt"_s;
        s.datordner = ordner.path();
        s.personen = {{u"P1"_s, QDate(2026, 3, 2), u"06:00"_s, u"15:00"_s}};
        Textzeile w = fahrzeug("0100", QDate(2026, 3, 2), 60);
        w.sa = u"2"_s;
        s.stapel = {w};
        // Machine lines on two days with F7 between them: taking them out has to close the gap in
        // the main batch and give the machine's person list two days.
        s.fuma = {fahrzeug("M161", QDate(2026, 3, 2), 90), fahrzeug("F7", QDate(2026, 3, 2), 90),
                  fahrzeug("M161", QDate(2026, 3, 3), 15)};
        return s;
    }
    QStringList text(const char *sql)
    {
        QStringList out;
        auto r = sitzung->query(Query(QString::fromUtf8(sql)));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList f;
                // Dates become ISO text and other values lose their padding, so one expected
                // string serves both engines.
                for (const QVariant &v : z)
                    f.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                out.append(f.join(u'|'));
            }
        return out;
    }
    vz::test::TempDir ordner;
    Session *sitzung = nullptr;
};

TEST_P(Maschinenstapel, DerNeueStapelSchreibtDieMaschinenzeilenAlsEigenenStapel)
{
    ordner.write(u"Maier_Hans.txt"_s, "x\r\n");
    VZ_ASSERT_OK(sitzung->execute(Query(u"INSERT INTO {vrinfo} (\"stapko_nr\") VALUES (7)"_s)));
    auto erg = textstapelSpeichern(*sitzung, stapel(7));
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_EQ(erg->maschinenstapel, 8) << "the number after the main batch's";
    EXPECT_EQ(text("SELECT stapko_nr, ascstapel, status, pers FROM {stapko} ORDER BY stapko_nr"),
              (QStringList{u"7|Maier_Hans.txt|1|P1        02.03.202606:0015:00"_s,
                           u"8|Knechten (Automatik)      8|1|161       02.03.2026  :    :  \r161       03.03.2026  :    :"_s}))
        << "a person-list line for each day of the machine lines (the last one's blanks trimmed here)";
    EXPECT_EQ(text("SELECT stapko_nr, stappo_nr, sa, aafu_nr FROM {stappo} WHERE stapko_nr = 7 ORDER BY stappo_nr"),
              (QStringList{u"7|1|2|0100"_s, u"7|2|3|F7"_s}))
        << "the machine's lines are not in the main batch";
    // Traced for the first machine line: kind 3 becomes 2, key M161 gives way to aartNr 0100 and
    // person P1 to 161, while date, duration 90, order, cost centre and object pass through. The
    // numbers start at 1 again.
    EXPECT_EQ(text("SELECT stappo_nr, sa, datum, dauer, auft_nr, aafu_nr, pers_nr, kost_nr, kost_bez, obje_nr "
                   "FROM {stappo} WHERE stapko_nr = 8 ORDER BY stappo_nr"),
              (QStringList{u"1|2|2026-03-02|90|A1|0100|161|K1|Kostenstelle|O1"_s,
                           u"2|2|2026-03-03|15|A1|0100|161|K1|Kostenstelle|O1"_s}));
    // The counter was set to 7 above, so the drawn number 8 has also been written back.
    EXPECT_EQ(text("SELECT stapko_nr FROM {vrinfo}"), QStringList{u"8"_s});

    // saved again as the stored batch (the form still holding the machine's lines): no second machine batch
    Textstapelsicherung wieder = stapel(7);
    // This flag is the sole difference from the first save: the machine lines are still dropped
    // from the main batch, leaving two, but no batch is made of them.
    wieder.neu = false;
    erg = textstapelSpeichern(*sitzung, wieder);
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_EQ(erg->maschinenstapel, 0);
    EXPECT_EQ(text("SELECT COUNT(*) FROM {stapko}"), QStringList{u"2"_s});
    EXPECT_EQ(text("SELECT COUNT(*) FROM {stappo} WHERE stapko_nr = 7"), QStringList{u"2"_s});
}

TEST_P(Maschinenstapel, EinFehlerInDerEbeneSchreibtKeinenDerBeiden)
{
    ordner.write(u"Maier_Hans.txt"_s, "x\r\n");
    // Without the counter's table the drawing of the number fails while the main batch's save is
    // already under way, so the main batch has to be rolled back as well.
    setTestHook([this](const char *p) {
        if (qstrcmp(p, "textstapel.zeilenGeloescht") == 0) {
            EXPECT_TRUE(sitzung->execute(Query(u"ALTER TABLE {vrinfo} RENAME TO weg_vrinfo"_s)).ok());
        }
    });
    auto erg = textstapelSpeichern(*sitzung, stapel(7));
    setTestHook({});
    EXPECT_FALSE(erg.ok());
    EXPECT_EQ(text("SELECT COUNT(*) FROM {stapko}"), QStringList{u"0"_s});
    EXPECT_EQ(text("SELECT COUNT(*) FROM {stappo}"), QStringList{u"0"_s});
}

TEST_P(Maschinenstapel, AndereAnlagenBehaltenDieZeilen)
{
    // No file lies in the folder and vrinfo has no row, yet the save succeeds: without the machine
    // rule no number is needed, and the absent file does not fail it.
    env.set(QStringLiteral("plz"), QStringLiteral("116"));
    auto erg = textstapelSpeichern(*sitzung, stapel(7));
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    EXPECT_EQ(erg->maschinenstapel, 0);
    EXPECT_EQ(text("SELECT COUNT(*) FROM {stapko}"), QStringList{u"1"_s});
    EXPECT_EQ(text("SELECT aafu_nr FROM {stappo} WHERE sa = '3' ORDER BY stappo_nr"),
              (QStringList{u"M161"_s, u"F7"_s, u"M161"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Maschinenstapel, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
