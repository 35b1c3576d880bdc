// Reading a mobile batch into the working cursors of the correction form
// (mobstapbe) on both engines: the heads K, C and B, lines marked booked, the
// order's text and markers, the hint in the text, staff names and device
// choices, vehicles by booking mode, material texts, units and prices, the
// empty rows of the first reading, surcharges per day, and a missing head.

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "tests/programs/gldatentest.h"
#include "tests/programs/hooktest.h"

#include <QFile>

using namespace vz::db;
using vz::stap::Generation;

namespace {

// The day of the standard batch, shared by the table rows and the expected hook argument
// 16.03.2026.
const QDate kTag(2026, 3, 16);

// Fixture that works from stored tables: zeilen writes rows, stapel builds the standard batch from
// them, and after a reading reihen and bild turn a working cursor into text that can be compared
// in one go.
class Stapellesen : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // The tables named here are the ones the tests can fill; zeilen looks up its definition in
        // the session and fails for a table without one. The bytes are static because only a
        // pointer to them is returned.
        static const QByteArray text = vz::test::dictionaryTables(
            {"mob_scan", "mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr", "mob_zeit_korr", "pers",
             "fuma", "arti", "artieinh", "auftkopf", "aart", "kost", "obje", "strasse", "ortsteil"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // No working cursors are created here, unlike in the fixture of the correction test. A
        // test has to run stapelLesen or init_lesenstapel before it calls reihen, which
        // dereferences the cursor unchecked.
        sitzung = &current();
    }

    // Writes straight to the database, past the cursors. A fatal assertion in here ends only this
    // helper; the calling test goes on.
    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }

    // Batch 7 of status `status`: line 1 on the open order A1 with a hint,
    // line 2 on the closed order A3, line 3 marked booked; P1 known, P9 not.
    void stapel(const char *status)
    {
        zeilen("mob_scan", {{{"stapel", 7}, {"status", QString::fromLatin1(status)}, {"unit_nr", "G1"},
                             {"username", "anna"}, {"pers_nr", "P1"}, {"dispdat", kTag}, {"bez", "16.03.2026 - G1"}}});
        // The order text holds a semicolon and a line break on purpose: the three characters
        // between the two words come out as two blanks, "Hecke  schneiden". Status 3 makes A3 the
        // closed order.
        zeilen("auftkopf", {{{"auft_nr", "A1"}, {"status", 1}, {"wiesatz", 2}, {"ustc_nr", "U19"},
                             {"auft_text", "Hecke;\r\nschneiden"}},
                            {{"auft_nr", "A3"}, {"status", 3}, {"auft_text", "erledigt"}}});
        const auto zeile = [](int id, const char *auft, const char *von, const char *bis, int min, bool gebucht,
                              const char *hinweis) {
            // Hours are derived from the minutes: 150 / 60.0 gives 2.5. Dividing by a whole 60
            // would cut that to 2.
            return RowValues{{"id", id}, {"stapel", 7}, {"unit_nr", "G1"}, {"pers_nr", "P1"}, {"dispdat", kTag},
                             {"auft_nr", auft}, {"dispvonuhr", von}, {"dispbisuhr", bis}, {"dispanzmin", min},
                             {"dispanzstd", min / 60.0}, {"gebucht", gebucht}, {"hinweis", hinweis}, {"aart_nr", "PFL"}};
        };
        zeilen("aart", {{{"aart_nr", "PFL"}, {"bez", "Pflege"}}});
        zeilen("mob_disp_korr", {zeile(1, "A1", "07:00", "09:30", 150, false, "Tor zu"),
                                 zeile(2, "A3", "10:00", "11:00", 60, false, ""),
                                 zeile(3, "A1", "12:00", "13:00", 60, true, "")});
        // The stray blanks around both name parts have to vanish: the expected name is "Albers,
        // Eva".
        zeilen("pers", {{{"pers_nr", "P1"}, {"name1", "Albers "}, {"name2", " Eva"}}});
        // The two staff rows add up to 210 minutes, the source of the 3.5 actual hours expected
        // later. P9 has no row in pers, which brings up the marker for missing staff.
        zeilen("mob_pers_korr", {{{"id", 1}, {"id_disp", 1}, {"stapel", 7}, {"pers_nr", "P1"}, {"anzmin", 150}},
                                 {{"id", 2}, {"id_disp", 2}, {"stapel", 7}, {"pers_nr", "P9"}, {"anzmin", 60},
                                  {"erf_arbeit", 11}}});
        zeilen("fuma", {{{"satzart", "F"}, {"fuma_nr", "KFZ1"}, {"bez1", "Pritsche"}, {"bez2", "MAN"}, {"verart1_in", 1}}});
        zeilen("mob_fuma_korr", {{{"id", 4}, {"id_disp", 1}, {"stapel", 7}, {"satzart", "F"}, {"fuma_nr", "KFZ1"},
                                  {"vonuhr", "08:00"}, {"bisuhr", "08:30"}, {"anzmin", 30}, {"anzstd", 0.5}},
                                 {{"id", 5}, {"id_disp", 2}, {"stapel", 7}, {"satzart", "F"}, {"fuma_nr", "XX"}}});
        // The external price is 0 while the plain price is 4.5, which brings up the fallback from
        // one to the other. The article's tax code U7 competes with U19 of order A1.
        zeilen("arti", {{{"arti_nr", "M1"}, {"text", "Kies\r\n0/16"}, {"einheit", 2}, {"ustc_nr", "U7"},
                         {"evkpreis", 4.5}, {"evkpreisex", 0}}});
        // Unit 2 is the only one stored, so unit 9 of the free-text material finds no name and
        // gets the marker.
        zeilen("artieinh", {{{"artieinh_nr", 2}, {"bez", "t"}}});
        // One material line of each sort: a stored article, free text without an article number,
        // and the number M9 that arti does not hold.
        zeilen("mob_arti_korr", {{{"id", 1}, {"id_disp", 1}, {"stapel", 7}, {"arti_nr", "M1"}, {"artiart", 3}, {"menge", 2}},
                                 {{"id", 2}, {"id_disp", 1}, {"stapel", 7}, {"bez", "Schrauben"}, {"artiart", 1},
                                  {"einheit", 9}, {"menge", 1}},
                                 {{"id", 3}, {"id_disp", 2}, {"stapel", 7}, {"arti_nr", "M9"}, {"artiart", 2}}});
    }

    // The rows of a cursor, its filter off, the values of a row joined by "|",
    // the rows by new lines.
    std::string bild(QLatin1StringView alias, const QStringList &felder) { return reihen(alias, felder).join(u'\n').toStdString(); }
    // Walks the cursor in its own order, so the sequence of rows is part of every comparison that
    // does not sort first. The shared cursor is left at its end afterwards.
    QStringList reihen(QLatin1StringView alias, const QStringList &felder)
    {
        Cursor &c = *sitzung->cursor(QString(alias));
        QStringList out;
        // An EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            QStringList teile;
            for (const QString &f : felder) {
                const QVariant v = c.value(f);
                // Doubles go through QString::number, so 2.5 reads the same whatever decimals an
                // engine delivers. Other values are trimmed, which turns a padded account such as
                // "0211      " into "0211"; padding is therefore not checked here.
                teile.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
            }
            out.append(teile.join(u'|'));
            // A failed skip may never reach the end of the cursor, so the loop has to be left here
            // or it could run on forever.
            if (!c.skip().ok())
                break;
        }
        return out;
    }

    Session *sitzung = nullptr;
};

TEST_P(Stapellesen, NewBatchReadsLinesMarkersNamesAndEmptyRows)
{
    stapel("K");
    vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
    e.hinweisgleichbuchtext = QStringLiteral("1");
    // Makes vehicles take the times of their line, so KFZ1 is expected with 150 minutes instead of
    // its captured 30.
    e.buchmodusfuhr = QStringLiteral("AUFTRAGSZEIT");
    // The overtime account for device choice 11. P9 has that choice and is expected with 0211; P1
    // has none and keeps the accounts that init_kunden sets.
    e.zkto_mehr1 = QStringLiteral("0211      ");
    auto g = vz::stap::stapelLesen(*sitzung, 7, e);
    ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
    EXPECT_TRUE(g->kopfGefunden);
    EXPECT_FALSE(g->leer);
    EXPECT_EQ(g->status, QStringLiteral("K"));

    // For the closed order A3 the marker replaces the order text in both text columns, and the
    // line's status becomes F.
    EXPECT_EQ(bild(vz::stap::kCurStapel, {"id", "auft_text", "status", "text", "dispanzstd"}), (QStringList{"1|Hecke  schneiden||Hecke  schneiden\r --> Tor zu|2.5",
                           "2|>>>>> Auftrag erledigt <<<<<|F|>>>>> Auftrag erledigt <<<<<|1"}.join(u'\n').toStdString()))
        << "mobstapbe: the booked line 3 is not shown; a closed order is marked and fails the line";
    // Both rows show 3.5 hours although different people are on them: 150 + 60 = 210 minutes,
    // divided by 60. With the 60 minutes of the booked line it would be 4.5.
    EXPECT_EQ(bild(vz::stap::kCurPers, {"id_disp", "name", "mea", "zkto_abf", "zkto_mehr", "ist", "uk"}), (QStringList{"1|Albers, Eva|false|0301|0200|3.5|--", "2|>>>>> Mitarbeiter fehlt <<<<<|true||0211|3.5|--"}.join(u'\n').toStdString()))
        << "actual hours are the batch's total; device choice 11 books overtime to its account";
    // The captured ids 4 and 5 come out as 0, and each line gets one empty row with id 101. Two
    // vehicles and three empty rows make five. The empty rows carry the times of their line but 0
    // minutes.
    EXPECT_EQ(bild(vz::stap::kCurFuma, {"id_disp", "id", "fuma_nr", "fuma_bez", "vonuhr", "bisuhr", "anzmin"}), (QStringList{"1|0|KFZ1|Pritsche MAN|07:00|09:30|150", "1|101|||07:00|09:30|0",
                           "2|0|XX|>>>>> Fahrzeug fehlt <<<<<|||0", "2|101|||10:00|11:00|0",
                           "3|101|||12:00|13:00|0"}.join(u'\n').toStdString()))
        << "a known vehicle takes its line's times; captured numbers of a new batch are not taken; the booked line gets its empty rows too";
    EXPECT_EQ(bild(vz::stap::kCurArti, {"id_disp", "id", "arti_text", "einheitbez", "vk_preis", "ustc_nr"}), (QStringList{"1|1|Kies  0/16|t|4.5|U19", "1|2|Schrauben|--- Einheit feh|0|U19",
                           "1|999001|||0|", "1|999002|||0|", "1|999003|||0|",
                           "2|3|>>>>> Artikel fehlt <<<<<|--- Einheit feh|0|", "2|999001|||0|",
                           "2|999002|||0|", "2|999003|||0|", "3|999001|||0|", "3|999002|||0|", "3|999003|||0|"}.join(u'\n').toStdString()))
        << "rate kind 2 without an external price takes the price; the order's tax code wins; the unit marker is cut to "
           "the unit column's 15 characters";
}

TEST_P(Stapellesen, HeadStatusDecidesBookedLinesAndEmptyRows)
{
    const struct {
        const char *status;
        const char *zeilen;
        int fahrzeuge;
    } faelle[] = {{"K", "1,2", 5}, {"C", "1,2", 2}, {"B", "1,2,3", 2}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("mobstapbe, head ") + f.status);
        // stapel inserts the same batch in each pass, so the head, line, order and master rows of
        // the pass before have to go first or they would stand twice.
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {mob_scan}"))).ok());
        for (const char *t : {"mob_disp_korr", "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr", "auftkopf", "pers",
                              "fuma", "arti", "artieinh"})
            ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QString::fromLatin1(t)))).ok());
        stapel(f.status);
        auto g = vz::stap::stapelLesen(*sitzung, 7, vz::stap::init_kunden(Generation::Neuer));
        ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
        // The ids are joined without sorting, so this also checks the from-time order 07:00,
        // 10:00, 12:00.
        EXPECT_EQ(reihen(vz::stap::kCurStapel, {"id"}).join(u','), QString::fromLatin1(f.zeilen));
        EXPECT_EQ(reihen(vz::stap::kCurFuma, {"id"}).size(), f.fahrzeuge);
    }
}

TEST_P(Stapellesen, SurchargesPerDayAreOneRowWithoutOrder)
{
    stapel("C");
    // Person and day are fixed, so the rows differ only in account, minutes and order, and a
    // grouping by day can only depend on these.
    const auto zuschlag = [](const char *zkto, int min, const char *auft) {
        return RowValues{{"stapel", 7}, {"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", zkto}, {"anzmin", min},
                         {"auft_nr", auft}};
    };
    // Account 0500 appears on two orders and 0510 on one. Per day that makes two rows, per order
    // three.
    zeilen("mob_zeit_korr", {zuschlag("0500", 30, "A1"), zuschlag("0500", 45, "A2"), zuschlag("0510", 15, "A1")});
    // With TAG the two rows of 0500 become one and the order column is empty, also for 0510, which
    // had nothing to merge with. With "1" each row keeps its order.
    const struct {
        const char *modus;
        QStringList erwartet;
    } faelle[] = {{"TAG", {"0500|", "0510|"}}, {"1", {"0500|A1", "0500|A2", "0510|A1"}}};
    for (const auto &f : faelle) {
        vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
        e.zuschlagtag = QString::fromLatin1(f.modus);
        auto g = vz::stap::stapelLesen(*sitzung, 7, e);
        ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
        EXPECT_TRUE(g->zuschlaege);
        // The second pass reads into the same cursors as the first. Rows left from TAG would show
        // up here as two extra entries.
        QStringList r = reihen(vz::stap::kCurZeit, {"zkto_nr", "auft_nr"});
        // Sorted because only the set of rows matters in this test, not the order the cursor gives
        // them in.
        r.sort();
        EXPECT_EQ(r, f.erwartet) << "mobstapbe, zuschlagtag " << f.modus;
        EXPECT_EQ(reihen(vz::stap::kCurPers, {"zuschlag"}).first(), QStringLiteral("true"));
    }
}

TEST_P(Stapellesen, MissingHeadOrLinesReadAsEmpty)
{
    // Nothing has been stored yet, so batch 99 has no head. That is reported by the flags of a
    // successful result, not as an error.
    auto g = vz::stap::stapelLesen(*sitzung, 99, vz::stap::init_kunden(Generation::Neuer));
    ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
    EXPECT_FALSE(g->kopfGefunden);
    EXPECT_TRUE(g->leer);

    stapel("C");
    // Fills the cursors first. Without this reading the emptiness checked at the end would hold
    // from the start and prove nothing.
    ASSERT_TRUE(vz::stap::stapelLesen(*sitzung, 7, vz::stap::init_kunden(Generation::Neuer)).ok());
    // Only the lines are deleted. Staff, vehicles and material of batch 7 are still in their
    // tables, so the empty cursors also show that such rows are not taken without a line.
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {mob_disp_korr}"))).ok());
    g = vz::stap::stapelLesen(*sitzung, 7, vz::stap::init_kunden(Generation::Neuer));
    ASSERT_TRUE(g.ok());
    EXPECT_TRUE(g->kopfGefunden);
    EXPECT_TRUE(g->leer);
    for (const QLatin1StringView alias : {vz::stap::kCurStapel, vz::stap::kCurPers, vz::stap::kCurFuma, vz::stap::kCurArti})
        EXPECT_TRUE(reihen(alias, {"id"}).isEmpty()) << alias.data() << ": nothing of the batch read before stays";
}

TEST_P(Stapellesen, TakingUpSetsModeAndCommandsByHeadAndRight)
{
    // How to read an expected text such as "2|||1101|1": scan mode 2, no caption, no status text,
    // then set on, check on, book off, line commands on, and last the original on. In these cases
    // only head C switches the original on, and a booked head leaves only the set command.
    const struct {
        const char *status;
        bool recht;
        const char *erwartet; // scan mode, caption, status text, set/check/book/lines, original on
    } faelle[] = {
        {"K", true, "2|||1101|0"},
        {"K", false, "1|Stapel korrigieren|Modus: Korrektur|1101|0"},
        {"C", true, "2|||1101|1"},
        {"B", false, "1|Stapel korrigieren|Modus: GEBUCHT|1000|0"},
        {"B", true, "2||Modus: GEBUCHT|1000|0"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("mobstapbe, head ") + f.status + (f.recht ? ", right 150" : ", no right"));
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {mob_scan}"))).ok());
        // Just a head, with no lines behind it: the mode and the commands depend on the head and
        // the right, so an empty batch will do. The day is a Saturday for the sake of the red date
        // below.
        zeilen("mob_scan", {{{"stapel", 7}, {"status", QString::fromLatin1(f.status)}, {"pers_nr", "P1"},
                             {"dispdat", QDate(2026, 3, 21)}, {"bez", "21.03.2026 - G1"}}});
        auto l = vz::stap::init_lesenstapel(*sitzung, 7, vz::stap::init_kunden(Generation::Neuer), f.recht);
        ASSERT_TRUE(l.ok()) << l.error().text.toStdString();
        // The flags are turned into 0 and 1, so one string comparison covers the whole state and a
        // mismatch shows all of it at once.
        const QString bild = QStringLiteral("%1|%2|%3|%4%5%6%7|%8")
                                 .arg(l->scanModus)
                                 .arg(l->buchenBeschriftung, l->statusText)
                                 .arg(int(l->befehleSetzen))
                                 .arg(int(l->pruefenAn))
                                 .arg(int(l->buchenAn))
                                 .arg(int(l->zeilenbefehleAn))
                                 .arg(int(l->originalAn));
        EXPECT_EQ(bild.toStdString(), f.erwartet);
        // Made up of the batch number, the staff number and the head's bez, with a leading blank
        // that belongs to the text.
        EXPECT_EQ(l->kopfText.toStdString(), " Stapel: 7 / P1 - 21.03.2026 - G1");
        EXPECT_EQ(l->datumText.toStdString(), "21.03.2026 Samstag");
        EXPECT_TRUE(l->datumRot);
    }
}

TEST_P(Stapellesen, AutoBookingHookRunsForOpenHeadsOnlyAndAMissingOneIsLogged)
{
    const vz::test::HookInstallation installation;
    // The script writes its arguments to this file. Its existence later serves as the proof that
    // the hook has run.
    const QString aus = installation.fxp() + QStringLiteral("/args.txt");
    vz::test::argumentSkript(installation.fxp(), QStringLiteral("autobuchung"), aus);
    stapel("K");
    vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
    e.fxpautobuchung = QStringLiteral("autobuchung");
    auto l = vz::stap::init_lesenstapel(*sitzung, 7, e, true);
    ASSERT_TRUE(l.ok()) << l.error().text.toStdString();
    EXPECT_FALSE(l->wernzu);
    EXPECT_TRUE(l->hookLogzeile.isEmpty());
    const QStringList argumente = vz::test::hookAusgabe(aus);
    // Fatal, because the parts taken from the list below need all six entries.
    ASSERT_EQ(argumente.size(), 6);
    // Unit, staff number, batch, day and table name, in this order; the sixth argument is the path
    // of the exchange table and is checked by its ending only.
    EXPECT_EQ(argumente.mid(0, 5).join(u' ').toStdString(), "G1 P1 7 16.03.2026 MOB_DISP_KORR");
    EXPECT_TRUE(argumente.last().endsWith(QLatin1String("/MOB_DISP_KORR.dbf"), Qt::CaseInsensitive))
        << "the batch's corrected lines as the exchange: " << argumente.last().toStdString();
    EXPECT_FALSE(l->gelesen.leer);

    // a corrected head: the hook does not run
    QFile::remove(aus);
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = 'C'"))).ok());
    ASSERT_TRUE(vz::stap::init_lesenstapel(*sitzung, 7, e, true).ok());
    // The file of the first run was removed beforehand, so one found here could only come from a
    // second run.
    EXPECT_FALSE(QFile::exists(aus));

    // a missing program: the runner's log line, and the batch loads as usual
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = 'K'"))).ok());
    // No script of this name was put into the installation. The call still has to succeed; only
    // the log line tells of it.
    e.fxpautobuchung = QStringLiteral("fehlt_autobuchung");
    l = vz::stap::init_lesenstapel(*sitzung, 7, e, true);
    ASSERT_TRUE(l.ok());
    EXPECT_TRUE(l->hookLogzeile.contains(QLatin1String("ist nicht vorhanden"))) << l->hookLogzeile.toStdString();
    EXPECT_FALSE(l->gelesen.leer);
}

// The hook's changes of the batch's corrected lines are saved before the
// batch is read: the line it marked booked is not shown.
TEST_P(Stapellesen, AutoBookingHookChangesTheBatchsLines)
{
    const vz::test::HookInstallation installation;
    const QString aus = installation.fxp() + QStringLiteral("/args.txt");
    vz::test::hookProgramm(installation.fxp(), QStringLiteral("autobuchung"));
    // Tells the hook program what to do and where to write. The role and the field name in the
    // environment have to be set before init_lesenstapel starts the program.
    const vz::test::HookRolle rolle(QStringLiteral("logisch"), aus);
    qputenv("VAZIDO_HOOK_FELD", "gebucht");
    stapel("K");
    // A line of another batch on the same order A1. It would turn up among the booked lines below
    // if the hook's changes reached beyond batch 7.
    zeilen("mob_disp_korr", {{{"id", 9}, {"stapel", 8}, {"auft_nr", "A1"}}});
    vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
    e.fxpautobuchung = QStringLiteral("autobuchung");
    auto l = vz::stap::init_lesenstapel(*sitzung, 7, e, true);
    // Cleared before the first fatal assertion; a test that ends early would otherwise leave the
    // variable set for the tests after it.
    qunsetenv("VAZIDO_HOOK_FELD");
    ASSERT_TRUE(l.ok()) << l.error().text.toStdString();
    EXPECT_TRUE(l->hookLogzeile.isEmpty()) << l->hookLogzeile.toStdString();
    auto r = sitzung->query(Query(QStringLiteral("SELECT \"id\" FROM {mob_disp_korr} WHERE \"gebucht\" = ? ORDER BY \"id\""),
                                  {true}));
    ASSERT_TRUE(r.ok());
    QStringList gebucht;
    for (const auto &z : r->rows)
        gebucht << z[0].toString();
    EXPECT_EQ(gebucht, (QStringList{"1", "3"})) << "the first line of batch 7 marked by the hook, batch 8 untouched";
    EXPECT_EQ(reihen(vz::stap::kCurStapel, {"id"}), QStringList{"2"});
    EXPECT_FALSE(sitzung->cursor(QStringLiteral("MOB_DISP_KORR"))) << "the exchange's table is closed again";
}

TEST_P(Stapellesen, ReleaseClearsTheBookedMarksOfThisBatchOnly)
{
    stapel("C");
    zeilen("mob_disp_korr", {{{"id", 9}, {"stapel", 8}, {"gebucht", true}}});
    VZ_ASSERT_OK(vz::stap::stapelFreigeben(*sitzung, 7));
    auto r = sitzung->query(Query(QStringLiteral("SELECT \"stapel\", \"id\" FROM {mob_disp_korr} WHERE \"gebucht\" = ? ORDER BY \"id\""),
                                  {true}));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows[0][0].toInt(), 8);
}

TEST_P(Stapellesen, ABatchOfManyLinesTakesFewMoreStatementsThanOneOfTwo)
{
    stapel("C");
    const vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
    // The counter runs on for the whole connection, so the cost of one reading is the difference
    // between two values of it.
    quint64 vorher = sitzung->connection().statementCount();
    VZ_ASSERT_OK(vz::stap::stapelLesen(*sitzung, 7, e));
    const quint64 wenige = sitzung->connection().statementCount() - vorher;

    // The bound below is the small batch's count plus 32. One statement more for each line would
    // add 62 for the 62 extra lines and exceed it clearly.
    constexpr int kZeilen = 64;
    zeilen("mob_scan", {{{"stapel", 8}, {"status", "C"}, {"unit_nr", "G2"}, {"pers_nr", "P1"}, {"dispdat", kTag}}});
    QList<RowValues> koepfe, disp, pers;
    for (int i = 1; i <= kZeilen; ++i) {
        const QString auft = QStringLiteral("B%1").arg(i);
        // Only the last order, B64, gets status 3, so exactly one line of the large batch is
        // expected with the marker for a closed order.
        koepfe.append({{"auft_nr", auft}, {"status", i == kZeilen ? 3 : 1}, {"auft_text", QStringLiteral("Auftrag %1").arg(i)}});
        disp.append({{"id", i}, {"stapel", 8}, {"pers_nr", "P1"}, {"dispdat", kTag}, {"auft_nr", auft},
                     {"dispvonuhr", QStringLiteral("%1:00").arg(6 + i % 12, 2, 10, QChar(u'0'))}, {"dispanzmin", 60},
                     {"aart_nr", "PFL"}});
        pers.append({{"id", i}, {"id_disp", i}, {"stapel", 8}, {"pers_nr", i % 2 ? "P1" : "P9"}, {"anzmin", 60}});
    }
    zeilen("auftkopf", koepfe);
    zeilen("mob_disp_korr", disp);
    zeilen("mob_pers_korr", pers);
    // Taken anew after the test rows are written, so that their inserts do not count towards the
    // reading.
    vorher = sitzung->connection().statementCount();
    VZ_ASSERT_OK(vz::stap::stapelLesen(*sitzung, 8, e));
    const quint64 viele = sitzung->connection().statementCount() - vorher;
    EXPECT_LT(viele, wenige + kZeilen / 2) << "the lines' orders are read once and the rows written many a statement ("
                                           << wenige << " statements for two lines, " << viele << " for " << kZeilen << ")";

    // every row is there in the cursors' order, and the cursors write at once again
    const QStringList zeilenBild = reihen(vz::stap::kCurStapel, {"id", "auft_text", "status"});
    ASSERT_EQ(zeilenBild.size(), kZeilen);
    EXPECT_TRUE(zeilenBild.contains(QStringLiteral("1|Auftrag 1|")));
    EXPECT_TRUE(zeilenBild.contains(QStringLiteral("64|>>>>> Auftrag erledigt <<<<<|F")));
    EXPECT_EQ(zeilenBild.first(), QStringLiteral("12|Auftrag 12|")) << "from-time order: line 12 starts at 06:00";
    const QStringList personen = reihen(vz::stap::kCurPers, {"id_disp", "name"});
    ASSERT_EQ(personen.size(), kZeilen);
    EXPECT_EQ(personen.first(), QStringLiteral("1|Albers, Eva"));
    EXPECT_EQ(personen.last(), QStringLiteral("64|>>>>> Mitarbeiter fehlt <<<<<"));
    for (const QLatin1StringView alias : {vz::stap::kCurStapel, vz::stap::kCurPers, vz::stap::kCurFuma,
                                          vz::stap::kCurArti, vz::stap::kCurZeit}) {
        const Cursor &c = *sitzung->cursor(QString(alias));
        // Rows written in bulk must not leave a cursor buffering, or later edits would be held
        // back instead of stored at once.
        EXPECT_EQ(c.buffering(), Buffering::None) << QString(alias).toStdString();
        EXPECT_FALSE(c.hasChanges()) << QString(alias).toStdString();
    }

    // read again, the small batch replaces the large one
    VZ_ASSERT_OK(vz::stap::stapelLesen(*sitzung, 7, e));
    // The two batches have line ids 1 and 2 in common, but a remainder of the large one would show
    // as further ids.
    EXPECT_EQ(reihen(vz::stap::kCurStapel, {"id"}), (QStringList{"1", "2"}));
    EXPECT_EQ(reihen(vz::stap::kCurPers, {"id_disp"}).size(), 2);
}

// The staff, vehicle and material rows the engine builds are those the
// program builds row by row: every field and key text, in record-number
// order, for the heads and booking modes that take the engine's path, and
// for those that leave it to the program.
TEST_P(Stapellesen, TheEngineBuildsTheRowsTheProgramBuilds)
{
    // more of what the rules look at: white space around keys and names, a
    // machine with its own times, device choices, surcharges, prices by rate
    zeilen("pers", {{{"pers_nr", "P2"}, {"name1", "\tÖzdemir"}, {"name2", "Ünal\t "}},
                    {{"pers_nr", "P3"}, {"name1", "Langenamenbesitzerin-von-und-zu"}, {"name2", "Maximiliane Theodora"}}});
    zeilen("mob_pers_korr", {{{"id", 3}, {"id_disp", 1}, {"stapel", 7}, {"pers_nr", " P2"}, {"anzmin", 20},
                              {"vonuhr", " 07:00"}, {"bisuhr", "09:30\t"}, {"erf_arbeit", 1}},
                             {{"id", 4}, {"id_disp", 2}, {"stapel", 7}, {"pers_nr", "P3"}, {"anzmin", 1},
                              {"anzstd", 0.25}, {"erf_arbeit", 12}},
                             {{"id", 5}, {"id_disp", 3}, {"stapel", 7}, {"pers_nr", "P1"}, {"anzmin", 7},
                              {"erf_arbeit", 2}},
                             {{"id", 6}, {"id_disp", 77}, {"stapel", 7}, {"pers_nr", "P1"}, {"anzmin", 5}}});
    // This key has its blank at the end while the staff row has it in front, so the surcharge is
    // found only if both are compared without white space.
    zeilen("mob_zeit_korr", {{{"stapel", 7}, {"pers_nr", "P2 "}, {"datum", kTag}, {"zkto_nr", "0500"}, {"anzmin", 30}}});
    zeilen("fuma", {{{"satzart", "M"}, {"fuma_nr", "BAG"}, {"bez1", " Bagger"}, {"bez2", ""}, {"verart1_in", 3}},
                    {{"satzart", "M"}, {"fuma_nr", "WAL"}, {"bez1", "Walze"}, {"bez2", "klein"}, {"verart1_in", 1}}});
    zeilen("mob_fuma_korr", {{{"id", 6}, {"id_disp", 1}, {"stapel", 7}, {"satzart", "M"}, {"fuma_nr", "BAG"},
                              {"vonuhr", "07:15"}, {"bisuhr", "08:00"}, {"anzmin", 45}, {"anzstd", 0.75}, {"km", 12},
                              {"pauschal", 2}},
                             {{"id", 7}, {"id_disp", 3}, {"stapel", 7}, {"satzart", "M"}, {"fuma_nr", "WAL"},
                              {"anzmin", 13}, {"anzstd", 1.1}},
                             {{"id", 8}, {"id_disp", 77}, {"stapel", 7}, {"satzart", "F"}, {"fuma_nr", "KFZ1"}}});
    zeilen("auftkopf", {{{"auft_nr", "A4"}, {"status", 1}, {"wiesatz", 4}, {"ustc_nr", " U4"}, {"auft_text", "vier"}}});
    // 70 minutes give 1.1666... hours, a fraction that shows any difference in rounding between
    // the two ways of building rows.
    zeilen("mob_disp_korr", {{{"id", 4}, {"stapel", 7}, {"unit_nr", "G1"}, {"pers_nr", "P1"}, {"dispdat", kTag},
                              {"auft_nr", "A4"}, {"dispvonuhr", "14:00"}, {"dispbisuhr", "15:10"}, {"dispanzmin", 70},
                              {"dispanzstd", 70 / 60.0}}});
    // Three different prices, one of them with four decimals, so that taking the wrong one or
    // rounding it changes the result.
    zeilen("arti", {{{"arti_nr", "M2"}, {"text", " Sand;fein\n"}, {"einheit", 3}, {"ustc_nr", "U8"}, {"evkpreis", 1.2345},
                     {"evkpreisex", 2.5}, {"evkpreis2", 3.75}}});
    // The name has 17 characters with its outer blanks and 15 without, just the width of the unit
    // column. Cutting before trimming would lose the last letter.
    zeilen("artieinh", {{{"artieinh_nr", 3}, {"bez", " Kubikmeter lose "}}});
    zeilen("mob_arti_korr", {{{"id", 4}, {"id_disp", 4}, {"stapel", 7}, {"arti_nr", "M2"}, {"artiart", 3}, {"menge", 1.25},
                              {"lort_nr", " L1"}, {"zusatztext", "mit\tTab "}},
                             {{"id", 5}, {"id_disp", 1}, {"stapel", 7}, {"arti_nr", "M2"}, {"artiart", 2}, {"menge", 3}},
                             {{"id", 6}, {"id_disp", 4}, {"stapel", 7}, {"arti_nr", "M1"}, {"artiart", 3}},
                             {{"id", 7}, {"id_disp", 2}, {"stapel", 7}, {"artiart", 1}, {"einheit", 0}, {"bez", " frei "}},
                             {{"id", 8}, {"id_disp", 77}, {"stapel", 7}, {"arti_nr", "M1"}, {"artiart", 3}}});
    const struct {
        const char *status, *buchmodus, *fuhr, *mas;
    } faelle[] = {{"K", "DAUER", "AUFTRAGSZEIT", "DAUER"},   {"K", "DAUER", "DAUER", "AUFTRAGSZEIT"},
                  {"C", "DAUER", "AUFTRAGSZEIT", "ANDERS"},  {"B", "ANDERS", "ANDERS", "DAUER"},
                  {"K", "ZEIT", "ZEITRAUM", "DAUER"},        {"C", "DAUER", "DAUER", "ZEITRAUM"}};
    bool erster = true;
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("mobstapbe, head ") + f.status + ", modes " + f.buchmodus + "/" + f.fuhr + "/" + f.mas);
        // stapel may run only once here, since a second call would store the whole batch again.
        // Later passes change just the status of the head.
        if (!erster)
            ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ? WHERE \"stapel\" = 7"),
                                               {QString::fromLatin1(f.status)}))
                            .ok());
        else
            stapel(f.status);
        erster = false;
        vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
        e.buchmodus = QString::fromLatin1(f.buchmodus);
        e.buchmodusfuhr = QString::fromLatin1(f.fuhr);
        e.buchmodusmas = QString::fromLatin1(f.mas);
        // The accounts come with a leading blank, with full padding and with none, so both ways
        // have to bring them to the same key text.
        e.zkto_fehl1 = QStringLiteral(" 0301");
        e.zkto_fehl2 = QStringLiteral("0302      ");
        e.zkto_mehr2 = QStringLiteral("0212");
        // Reads the tables behind the three cursors by query, with values neither trimmed nor
        // formatted. That makes it stricter than bild, which would hide differences in padding.
        const auto gespeichert = [&] {
            QList<QList<QList<QVariant>>> out;
            for (const QLatin1StringView alias : {vz::stap::kCurPers, vz::stap::kCurFuma, vz::stap::kCurArti}) {
                auto r = sitzung->query(
                    Query(QStringLiteral("SELECT * FROM {%1} ORDER BY \"vz_recno\"").arg(QString(alias))));
                EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
                QList<QList<QVariant>> reihe = r ? r->rows : QList<QList<QVariant>>{};
                // Taken by reference, so that removing the first value changes the list that is
                // compared.
                for (QList<QVariant> &z : reihe)
                    if (!z.isEmpty())
                        z.removeFirst(); // the record number, which goes on from the reading before
                out.append(reihe);
            }
            return out;
        };
        auto g = vz::stap::stapelLesen(*sitzung, 7, e);
        ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
        const auto motor = gespeichert();
        // What the cursors show is kept as well, because equal table contents alone do not prove
        // that the cursors see the same rows in the same order.
        const std::string gezeigt = bild(vz::stap::kCurArti, {"id_disp", "id"}) + bild(vz::stap::kCurFuma, {"id"});
        // Returns the former setting while switching to the program's way. The reading before ran
        // with the switch as it was found.
        const bool vorher = vz::stap::stapelzeilenImMotor(false);
        g = vz::stap::stapelLesen(*sitzung, 7, e);
        // Put back before the result is checked, so that a fatal failure cannot leave the switch
        // changed for the tests that follow.
        vz::stap::stapelzeilenImMotor(vorher);
        ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
        const auto programm = gespeichert();
        ASSERT_EQ(motor.size(), 3);
        // The lower bounds keep two empty results from passing as equal. For staff it is the two
        // rows of stapel plus the three added above on existing lines.
        EXPECT_GE(motor[0].size(), 5);
        EXPECT_GE(motor[2].size(), 4);
        EXPECT_EQ(motor[0], programm[0]) << "curPers";
        EXPECT_EQ(motor[1], programm[1]) << "curFuma";
        EXPECT_EQ(motor[2], programm[2]) << "curArti";
        EXPECT_EQ(bild(vz::stap::kCurArti, {"id_disp", "id"}) + bild(vz::stap::kCurFuma, {"id"}), gezeigt);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapellesen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace

// Article numbers are not unique in the article table: a material line takes
// the first article of its number (by record) and is never doubled, both when
// the engine builds the rows and when the program does.
TEST_P(Stapellesen, AMaterialLineTakesTheFirstArticleOfItsNumberOnce)
{
    stapel("K");
    // A second M1, stored after the "Kies" article of stapel and so with the later record. Text
    // and price both differ, so it can be seen which of the two was taken.
    zeilen("arti", {{{"arti_nr", "M1"}, {"text", "Sand"}, {"einheit", 2}, {"evkpreis", 9.0}}});
    const vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Neuer);
    for (const bool motor : {true, false}) {
        SCOPED_TRACE(motor ? "engine" : "program");
        // The switch is held only for the one reading and put back before any check can end the
        // test.
        const bool vorher = vz::stap::stapelzeilenImMotor(motor);
        auto g = vz::stap::stapelLesen(*sitzung, 7, e);
        vz::stap::stapelzeilenImMotor(vorher);
        ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
        const std::string artikel = bild(vz::stap::kCurArti, {"id_disp", "id", "arti_text", "vk_preis"});
        EXPECT_NE(artikel.find("1|1|Kies  0/16|4.5"), std::string::npos) << artikel;
        EXPECT_EQ(artikel.find("Sand"), std::string::npos) << artikel;
        // The first and the last place where the row's beginning occurs are the same, so it occurs
        // once. A text without it would also pass here, which is why the row itself is looked for
        // above.
        EXPECT_EQ(artikel.find("1|1|"), artikel.rfind("1|1|")) << "one row for the line: " << artikel;
    }
}
