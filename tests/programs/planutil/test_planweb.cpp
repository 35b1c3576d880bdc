// The mirror of plans in the web table `mob_plan` on the loopback MariaDB
// (the plans on both engines), and the mobile memo of the installation.

#include "tests/programs/planutil/planutiltest.h"

#include "platform/core/clock.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using vz::test::PlanTest;
using vz::test::text;

namespace {

// The row a form hands over for a new plan. Its user_name turns up as auser_name in the web table.
// uhst_nr and fuma_nr are not set here, so the web row shows what the mirror writes for columns
// without a value.
RowValues formZeile(const char *auft, const char *person, const QString &planText = QStringLiteral("Hecke"))
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)},
            {QStringLiteral("anpers_nr"), QString::fromLatin1(person)},
            {QStringLiteral("text"), planText},
            {QStringLiteral("aart_nr"), QStringLiteral("HECKE")},
            {QStringLiteral("obje_nr"), QStringLiteral("OBJ1")},
            {QStringLiteral("kost_nr"), QStringLiteral("K1")},
            {QStringLiteral("user_name"), QStringLiteral("Meier Eva")},
            {QStringLiteral("wichtig"), 3}};
}

// Each test stores, changes or deletes plans through the plan functions and then reads mob_plan
// back with plain SQL, so the mirror is judged by what really stands in the web table and not by
// what the functions report.
class PlanWeb : public PlanTest {
protected:
    // The web table with the column types this system writes into, the
    // mirror on, and the device register: G1 and G3 for P1, G2 without person.
    void webTabelle()
    {
        // There is no IF NOT EXISTS, so a table left over from an earlier test fails the setup
        // instead of mixing old rows into the result.
        const auto r = vz::test::mariaDbSql(QStringLiteral(
            "CREATE TABLE mob_plan (plan_nr INT, auft_nr VARCHAR(20), text TEXT, auser_name VARCHAR(30), "
            "datum DATETIME, aart_nr VARCHAR(10), obje_nr VARCHAR(20), kost_nr VARCHAR(20), uhst_nr VARCHAR(20), "
            "wichtig INT, erledigt INT, fuma_nr VARCHAR(20), unit_nr VARCHAR(10))"));
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        env.set(QStringLiteral("mobil"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
        // P1 owns two devices so that the choice between them can be checked. P9, used by the
        // tests below, owns none.
        speichern(QStringLiteral("mob_unit"), {{{QStringLiteral("unit_nr"), QStringLiteral("G1")}, {QStringLiteral("pers_nr"), QStringLiteral("P1")}},
                                               {{QStringLiteral("unit_nr"), QStringLiteral("G2")}},
                                               {{QStringLiteral("unit_nr"), QStringLiteral("G3")}, {QStringLiteral("pers_nr"), QStringLiteral("P1")}}});
    }

    // The web rows of the order, in plan order: each column with its blanks, in brackets.
    QStringList webZeilen(const char *spalten = "plan_nr, auft_nr, text, auser_name, datum, aart_nr, obje_nr, "
                                                "kost_nr, uhst_nr, wichtig, erledigt, fuma_nr, unit_nr")
    {
        // The list is cut at comma plus blank, so a caller must separate the columns in exactly
        // that way.
        QStringList teile = QString::fromLatin1(spalten).split(QStringLiteral(", "));
        // CONCAT yields NULL as soon as one argument is NULL, and CONCAT_WS passes over NULL
        // arguments. Without IFNULL such a column would vanish from the row; with it, it reads
        // [NULL] and stays distinct from [] for an empty text.
        for (QString &t : teile)
            t = QStringLiteral("CONCAT('[', IFNULL(%1, 'NULL'), ']')").arg(t);
        const auto r = vz::test::mariaDbSql(QStringLiteral("SELECT CONCAT_WS('', %1) FROM mob_plan ORDER BY plan_nr")
                                                .arg(teile.join(QStringLiteral(", "))));
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        QStringList zeilen = QString::fromUtf8(r.output).split(u'\n');
        // Drops the empty piece after the last line break. No row is lost, since even an empty
        // column leaves its brackets.
        zeilen.removeAll(QString());
        return zeilen;
    }

    bool exportiert(const char *auft, int nr)
    {
        return gespeicherterPlan(QString::fromLatin1(auft), nr).value(QStringLiteral("exportiert")).toBool();
    }

    QStringList notizen()
    {
        QStringList out;
        // Entries without text are passed over, so the tests see only real messages.
        for (const auto &e : notiz.entries())
            if (!e.text.isEmpty())
                out.append(e.text);
        return out;
    }
};

TEST_P(PlanWeb, EineNeuePlanungUndIhreAenderungKommenMitIhrenWertenAn)
{
    VAZIDO_REQUIRE_MARIADB();
    // An ASSERT inside a helper leaves only the helper. This wrapper ends the test as well, which
    // could not go on without the table.
    ASSERT_NO_FATAL_FAILURE(webTabelle());
    // The text holds the characters the mirror replaces. Single quotes are dropped, while CR, LF
    // and the double quotes each become a blank, so three blanks stand between geht and so, and
    // one after it.
    auto nr = neu(formZeile("A1", "P1", QStringLiteral("Das 'geht'\r\n\"so\"")));
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    // Read after the store and compared to the second, so the clock must not move on in between.
    const QString jetzt = vz::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss");
    const QString blanks20(20, u' ');
    // Character columns arrive filled to their width: the user name to 30, HECKE and G1 to 10, A1
    // to 20. The text is not filled. The unset uhst_nr and fuma_nr are 20 blanks and not NULL, and
    // a new plan starts with erledigt 0.
    EXPECT_EQ(webZeilen(), QStringList{QStringLiteral("[1][A1                  ][Das geht   so ][Meier Eva                     ]"
                                                      "[%1][HECKE     ][OBJ1                ][K1                  ]"
                                                      "[%2][3][0][%2][G1        ]")
                                           .arg(jetzt, blanks20)});
    EXPECT_TRUE(exportiert("A1", 1));
    EXPECT_TRUE(plan->flag("exportiert")) << "the caller's table shows it";
    EXPECT_TRUE(notizen().contains(QStringLiteral(" Neue Planung an WEB übergeben!")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();

    // a change writes the status; a status change alone does not reach the web
    auto kopie = plan_TempPlanKopie(form(), QStringLiteral("A1"), 1);
    // Two conditions: the call succeeded, and its value is true. The edit below works on the copy
    // in the temp table.
    ASSERT_TRUE(kopie.ok() && *kopie);
    VZ_ASSERT_OK(temp().replace({{QStringLiteral("text"), QStringLiteral("Zaun")}, {QStringLiteral("wichtig"), 0},
                                 {QStringLiteral("anpers_nr"), QStringLiteral("P9")}}));
    ASSERT_TRUE(plan_speichern(form(), QStringLiteral("B")).ok());
    // erledigt goes from 0 to 1 with this change. The device is written anew too: G1 gives way to
    // an empty text, because the plan now belongs to P9.
    EXPECT_EQ(webZeilen("text, wichtig, erledigt, unit_nr, datum"),
              QStringList{QStringLiteral("[Zaun][0][1][][%1]").arg(jetzt)})
        << "a person without a device: no device";
    EXPECT_TRUE(notizen().contains(QStringLiteral(" Änderung Planung an WEB übergeben!")));
    // Only the local plan gets status 9. The web row keeps the 1 from the last store until the
    // plan is copied and stored again, which then carries the 9 over without any edit.
    VZ_ASSERT_OK(plan_StatusSetzen(form(), {{QStringLiteral("A1"), 1}}, 9, false));
    EXPECT_EQ(webZeilen("erledigt"), QStringList{QStringLiteral("[1]")});
    kopie = plan_TempPlanKopie(form(), QStringLiteral("A1"), 1);
    ASSERT_TRUE(kopie.ok() && *kopie);
    ASSERT_TRUE(plan_speichern(form(), QStringLiteral("B")).ok());
    EXPECT_EQ(webZeilen("erledigt"), QStringList{QStringLiteral("[9]")}) << "stored again after it was closed";
}

TEST_P(PlanWeb, DasGeraetIstDasErsteDerPersonEinePlanungOhnePersonNimmtEinsOhnePerson)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_NO_FATAL_FAILURE(webTabelle());
    // The plans are numbered in loop order. Plan 1 gets G1 although G3 belongs to P1 as well, plan
    // 2 gets the device that has no person, and plan 3 gets none because P9 owns no device.
    for (const char *person : {"P1", "", "P9"})
        ASSERT_TRUE(neu(formZeile("A1", person)).ok());
    EXPECT_EQ(webZeilen("plan_nr, unit_nr"),
              (QStringList{QStringLiteral("[1][G1        ]"), QStringLiteral("[2][G2        ]"), QStringLiteral("[3][]")}));
}

TEST_P(PlanWeb, NurEineGeschriebeneWebzeileMachtDiePlanungExportiert)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_NO_FATAL_FAILURE(webTabelle());
    // The mirror is off while the plan row is put straight into the table, so plan 1 exists
    // locally without a web row. The plans created later in this test therefore get the numbers 2
    // and 3.
    env.set(QStringLiteral("mobil"), QStringLiteral("0"));
    speichern(QStringLiteral("auftplan"), {{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("plan_nr"), 1}}});
    env.set(QStringLiteral("mobil"), QStringLiteral("1"));
    // a change of a plan that was never mirrored: no row, not exported
    auto kopie = plan_TempPlanKopie(form(), QStringLiteral("A1"), 1);
    ASSERT_TRUE(kopie.ok() && *kopie);
    ASSERT_TRUE(plan_speichern(form(), QStringLiteral("B")).ok());
    EXPECT_TRUE(webZeilen().isEmpty()) << "the update inserts nothing";
    EXPECT_FALSE(exportiert("A1", 1));

    // no connection: the message, the plan stored and not exported
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->deadDsn);
    auto ohne = neu(formZeile("A1", "P1"));
    ASSERT_TRUE(ohne.ok());
    EXPECT_FALSE(exportiert("A1", 2));
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank ")));
    EXPECT_FALSE(plan_speichernWEB(form(), QStringLiteral("N"), QStringLiteral("A1"), 2));
    // The direct call above may have added a box of its own. Without clearing, the exact
    // comparison of the boxes further down would see old ones.
    interaction().clear();

    // a refused statement: the log book and the message, not exported
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // The connection works again, but its target table is gone, so this time the statement fails
    // and not the connection.
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE mob_plan")).exitCode, 0);
    auto abgewiesen = neu(formZeile("A1", "P1"));
    ASSERT_TRUE(abgewiesen.ok());
    EXPECT_FALSE(exportiert("A1", 3));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("WEB-Datenbank konnte nicht aktualisiert werden! - Fehler wurde im "
                                                  "Logbuch protokolliert.")});
    EXPECT_TRUE(logbuch().join(u'\n').contains(QStringLiteral("Fehler bei dem Export zur Datenbank:")));
}

TEST_P(PlanWeb, GeloeschtePlanungenVerlassenDieGeraete)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_NO_FATAL_FAILURE(webTabelle());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(neu(formZeile("A1", "P1")).ok());
    ASSERT_EQ(webZeilen("plan_nr").size(), 3);
    // The first and the last of three plans go in one call. The one between them must stay, so the
    // delete has to go by plan number and not by order alone.
    VZ_ASSERT_OK(plan_Loeschen(form(), {{QStringLiteral("A1"), 1}, {QStringLiteral("A1"), 3}}));
    EXPECT_EQ(webZeilen("plan_nr"), QStringList{QStringLiteral("[2]")});
    EXPECT_TRUE(notizen().contains(QStringLiteral(" Löschen Planung aus WEB!")));
    EXPECT_TRUE(boxes().isEmpty());

    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE mob_plan")).exitCode, 0);
    // The return value is true although the statement failed, so a caller learns of the failure
    // from the box and not from the result. The message also differs from the one for storing by
    // the word Der.
    EXPECT_TRUE(plan_deleteWEB(QStringLiteral("A1"), 2));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("WEB-Datenbank konnte nicht aktualisiert werden! - Der Fehler wurde "
                                                  "im Logbuch protokolliert.")});
}

// ---- the mobile memo ---------------------------------------------------------------

TEST_P(PlanWeb, DieZeilenDesMobilenSpeichers)
{
    struct Fall {
        QString memo;
        QList<std::pair<const char *, const char *>> gesetzt; // setting, text afterwards
    };
    const QList<Fall> faelle = {
        {QStringLiteral("[MOBIL]\r\n; Kommentar\r\nab\r\nmobil=1\r\n"), {{"mobil", "1"}}},
        {QStringLiteral("mobil= 1"), {{"mobil", " 1"}}}, // the blank belongs to the value
        {QStringLiteral("  Mobil_PB =1  \r\nmobil_pb=0\r\n"), {{"mobil_pb", "0"}}}, // later line wins
        {QStringLiteral("mobil_neu=7\nohne Gleichheitszeichen\n=leer"), {{"mobil_neu", "7"}}},
        {QStringLiteral("KeinPasswort=1\r\nmobil=1"), {{"keinpasswort", "0"}, {"mobil", "1"}}},
    };
    const QString kein = QStringLiteral("Der Eintrag keinpasswort der mobilen Einstellungen (info.mobmini) wird nicht "
                                        "übernommen.");
    // The UPDATE in the loop has no WHERE and inserts nothing. Without this one empty row the memo
    // would be written nowhere.
    speichern(QStringLiteral("info"), {{}});
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.memo.toStdString());
        // Each case starts from the same settings. Otherwise mobil would still be 1 from an
        // earlier case, and the last case would pass even if its line were never read.
        env.set(QStringLiteral("mobil"), QStringLiteral("0"));
        env.set(QStringLiteral("mobil_pb"), QStringLiteral("x"));
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        VZ_ASSERT_OK(form().execute(Query(QStringLiteral("UPDATE {info} SET \"mobmini\" = ?"), {f.memo})).status());
        // The log book grows over all cases, so only the lines after this count belong to the
        // current one.
        const qsizetype vorher = logbuch().size();
        plan_mobminiLesen(form());
        for (const auto &[name, wert] : f.gesetzt)
            EXPECT_EQ(env.text(QString::fromLatin1(name)), QString::fromLatin1(wert)) << name;
        // True for the last case alone. There keinpasswort keeps its 0, one line is logged, and
        // mobil=1 on the following line is still applied.
        const bool mitKein = f.memo.contains(QStringLiteral("KeinPasswort"));
        EXPECT_EQ(logbuch().mid(vorher), mitKein ? QStringList{kein} : QStringList{});
    }
    EXPECT_EQ(env.text("ab"), QString()) << "a line of three characters is skipped";
    EXPECT_TRUE(boxes().isEmpty());
}

// The engine is that of the local tables. The web table lies on MariaDB in both runs.
INSTANTIATE_TEST_SUITE_P(Engines, PlanWeb, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
