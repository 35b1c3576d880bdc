// The daily preprocessing on both engines, over one small fixture of a few
// persons and weeks of March 2026: employment, the soll and the holiday
// credit, fixed grid accounts of the day model and the on-call day, the clock
// evaluation of the day before, the sum accounts in their order with a
// condition program, the overtime total, the balances; hooks that change a
// value through the exchange (seen by the sums), a missing hook, installation
// branches; a day processed twice leaves the same rows.

#include "tests/programs/hooktest.h"
#include "tests/programs/mttest.h"

#include "programs/mtutil/mtvorverarbeitung.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"
#include "tests/support/tempdir.h"

#include <QDir>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QDate MO(2026, 3, 16);
const QDate DI(2026, 3, 17);
const QDate MI(2026, 3, 18);
const QDate DO(2026, 3, 19);
const QDate SA(2026, 3, 21);
const QDate SO(2026, 3, 22);
const QDate KARFREITAG(2026, 4, 3);

RowValues wert(const char *pers, const QDate &datum, const char *konto, double minuten)
{
    return R({{"pers_nr", pers}, {"datum", datum}, {"zkto_nr", konto}, {"wert", minuten}, {"status", 1}});
}

RowValues stempel(const QDate &tag, int lfd, int taste, const char *zeit)
{
    return R({{"pers_nr", "P1"}, {"datum", tag}, {"lfd_nr", lfd}, {"taste", taste},
              {"uhrorg", QString::fromLatin1(zeit).left(5).toUtf8().constData()},
              {"uhrist", QString::fromLatin1(zeit).left(5).toUtf8().constData()}, {"status", 0}});
}

class MtVorverarbeitungTest : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the installation folder: the hooks lie in its fxp/
        m_vorher = QDir::currentPath();
        QDir().mkpath(installation.file(QStringLiteral("fxp")));
        QDir::setCurrent(installation.path());
        fxp = installation.file(QStringLiteral("fxp"));

        zeilen("zktosumm", {R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                            R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "GLSALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "SUMA"}, {"beweg", "+0100\r\n+0301"}}),
                            R({{"zkto_nr", "SUMB"}, {"beweg", "+SUMA"}}),
                            R({{"zkto_nr", "SUMC"}, {"beweg", "+0100"}}),
                            R({{"zkto_nr", "SUMWT"}, {"beweg", "+0100"}}),
                            R({{"zkto_nr", "MEHRSUM"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "SW-SALDO"}, {"beweg", "+0100\r\n-1200"}})});
        zeilen("zkto", {konto("SUMA", "Summe A"), konto("SUMB", "Summe B"), konto("SUMC", "Summe C"),
                        wochentage(konto("SUMWT", "Nur werktags"), false), konto("MEHRSUM", "Mehrarbeit")});
        zeilen("zmod", {R({{"zmod_nr", "WOCHE"}, {"bez", "Arbeitswoche"}, {"tage", 7}})});
        QList<RowValues> tage;
        for (int t = 1; t <= 7; ++t)
            tage.append(R({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "NORMAL" : "FREI"}}));
        zeilen("zmodtage", tage);
        zeilen("zras", {R({{"zras_nr", "RB2"}, {"bez", "Rufdienst"}, {"vonuhr1", "18:00"}, {"bisuhr1", "20:00"},
                           {"zkto_nr1", "RBK"}, {"fest1", true}})});
        zeilen("rtag", {R({{"rtag_nr", "RT1"}, {"bez", "Rufbereitschaft"}, {"zras_nr", "RB2"}})});
        auto person = [](const char *nr, const QDate &ein) {
            return R({{"pers_nr", nr}, {"name1", nr}, {"eindat", ein}, {"pzmod_nr1", "WOCHE"},
                      {"pzmod_nr1d", QDate(2020, 1, 1)}});
        };
        zeilen("pers", {person("P1", QDate(2020, 1, 1)), person("P2", QDate(2026, 4, 1)), person("P3", QDate(2020, 1, 1)),
                        person("P4", QDate(2020, 1, 1)), R({{"pers_nr", "P5"}, {"name1", "ohne Modell"}})});
        zeilen("zpla", {R({{"pers_nr", "P3"}, {"datum", DI}, {"ztag_nr", "GLEIT"}}),
                        R({{"pers_nr", "P4"}, {"datum", KARFREITAG}, {"ztag_nr", "SOLLFEIER"}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 5, 13)}, {"ztag_nr", "FREI"}}),
                        R({{"pers_nr", "P1"}, {"datum", DO}, {"zson_nr3", "RT1"}})});
        zeilen("info", {R({{"name1", "Bauhof"}, {"pvondat", QDate(2026, 1, 1)}})});

        use(*sitzung, QStringLiteral("pers"), CursorOptions::buffered(Buffering::Table));
        CursorOptions lesen;
        lesen.readOnly = true;
        use(*sitzung, QStringLiteral("pers"), lesen, QStringLiteral("mtPers"));
        use(*sitzung, QStringLiteral("zeit"), CursorOptions::buffered(Buffering::Table));
        zeitwert = &use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::buffered(Buffering::Table));
    }

    void TearDown() override
    {
        if (!m_vorher.isEmpty())
            QDir::setCurrent(m_vorher);
        MtTest::TearDown();
    }

    // Processes the day as a caller does: in one transaction, saved and
    // committed, the collected messages shown afterwards.
    MtVorverarbeitung verarbeiten(const char *pers, const QDate &tag)
    {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        MtVorverarbeitung r;
        {
            Transaction t(*sitzung);
            EXPECT_TRUE(t.ok());
            r = mtVorverarbeitung(k, QStringLiteral("pers"), QString::fromLatin1(pers), tag);
            EXPECT_FALSE(k.hatteDatenfehler()) << (k.gesammelt().isEmpty() ? std::string()
                                                                            : k.gesammelt().front().text.toStdString());
            VZ_EXPECT_OK(sitzung->tableUpdate({QStringLiteral("zeit"), QStringLiteral("zeitwert"), QStringLiteral("pers")}));
            VZ_EXPECT_OK(t.commit());
        }
        k.gesammelteZeigen();
        return r;
    }

    // The stored values of the person's day, "account=value" in account order.
    QStringList tag(const char *pers, const QDate &d)
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"zkto_nr\", \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = ? "
                                                     "AND \"datum\" = ? ORDER BY \"zkto_nr\", \"wert\""),
                                      {QString::fromLatin1(pers), d}));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out.append(z[0].toString().trimmed() + u'=' + QString::number(z[1].toDouble()));
        return out;
    }

    // Every stored row of zeitwert, zeit and the balances of pers.
    QStringList alles()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT \"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"status\", \"auft_nr\" FROM {zeitwert} ORDER BY "
              "\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\"",
              "SELECT \"pers_nr\", \"datum\", \"status\", \"stemlfd_nr\" FROM {zeit} ORDER BY \"pers_nr\", \"datum\"",
              "SELECT \"pers_nr\", \"saldo\", \"saldo2\" FROM {pers} ORDER BY \"pers_nr\""}) {
            auto r = sitzung->query(Query(QString::fromLatin1(sql)));
            EXPECT_TRUE(r.ok());
            if (r)
                for (const auto &z : r->rows) {
                    QStringList teile;
                    for (const QVariant &v : z)
                        teile.append(v.toString().trimmed());
                    out.append(teile.join(u'|'));
                }
        }
        return out;
    }

    double saldo(const char *pers, const char *feld = "saldo")
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"%1\" FROM {pers} WHERE \"pers_nr\" = ?").arg(QLatin1String(feld)),
                                      {QString::fromLatin1(pers)}));
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDouble() : -99999;
    }

    qlonglong koepfe(const char *pers, const QDate &d)
    {
        return storedCount(QStringLiteral("zeit"), QStringLiteral("pers_nr = '%1' AND datum = '%2'")
                                                       .arg(QLatin1String(pers), d.toString(Qt::ISODate)));
    }

    // A script hook in fxp/ that appends its arguments (one line) to `ausgabe`.
    void protokollHook(const char *name, const QString &ausgabe, const QByteArray &ende = "exit 0")
    {
        vz::test::hookSkript(fxp, QString::fromLatin1(name),
                             "echo \"$*\" >> \"" + QFile::encodeName(ausgabe) + "\"\n" + ende);
    }

    vz::test::TempDir installation;
    QString fxp;
    Cursor *zeitwert = nullptr;

private:
    QString m_vorher;
};

} // namespace

TEST_P(MtVorverarbeitungTest, SollHolidaysAndGridsOfOrdinaryDays)
{
    zeilen("zeitwert", {wert("P1", DI, "0100", 500)});
    // not yet employed, and unknown: nothing at all
    EXPECT_FALSE(verarbeiten("P2", DI).verarbeitet);
    EXPECT_FALSE(verarbeiten("P9", DI).verarbeitet);
    EXPECT_TRUE(tag("P2", DI).isEmpty());
    EXPECT_EQ(koepfe("P2", DI), 0);

    // a working day: soll, missing time, the fixed on-call grid of the day
    // model, the day balance; the running balance on the person; the header
    const MtVorverarbeitung r = verarbeiten("P1", DI);
    EXPECT_TRUE(r.verarbeitet);
    EXPECT_EQ(r.soll, 480);
    EXPECT_EQ(r.sollVortag, 480);
    EXPECT_EQ(r.gnpause, 45) << "the two pause rules of Monday's day model";
    EXPECT_EQ(tag("P1", DI), (QStringList{"0100=500", "0301=0", "1200=480", "RBK=240", "SALDO=20"}));
    EXPECT_EQ(saldo("P1"), 20);
    EXPECT_EQ(koepfe("P1", DI), 1);
    EXPECT_EQ(verarbeiten("P1", MO).gnpause, 0) << "Sunday's day model has no pause rule";

    struct Fall {
        const char *pers;
        QDate tag;
        QStringList werte;
    };
    const Fall faelle[] = {
        {"P1", SA, {"0301=0", "1200=0", "SALDO=0"}},                          // soll 0 still gets its row
        {"P1", KARFREITAG, {"0301=0", "1200=0", "FEIERKTO=480", "RBK=240", "SALDO=0"}}, // 100 %: credit, no soll
        {"P4", KARFREITAG, {"0301=480", "1200=480", "FEIERKTO=480", "SALDO=-480"}},    // sollfeiert keeps the soll
        {"P1", QDate(2026, 5, 13), {"0301=0", "1200=0", "SALDO=0"}},          // a holiday without soll: no credit
        {"P1", QDate(2026, 12, 24), {"0301=240", "1200=240", "FEIERKTO=240", "RBK=240", "SALDO=-240"}}, // 50 %
        {"P1", QDate(2026, 6, 10), {"0301=480", "1200=480", "RBK=240", "SALDO=-480"}}, // a kind not in zson
        {"P5", DI, {"0301=0", "1200=0", "SALDO=0"}},                          // no day model: no grid
        {"P3", DI, {"0301=480", "1200=480", "GLSALDO=-480"}},                 // flexitime: its own balance account
        // the on-call day's grid row for the same account comes later and wins
        {"P1", DO, {"0301=480", "1200=480", "RBK=120", "SALDO=-480"}},
    };
    for (const Fall &f : faelle) {
        verarbeiten(f.pers, f.tag);
        EXPECT_EQ(tag(f.pers, f.tag), f.werte) << f.pers << " " << f.tag.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(saldo("P3"), -480);
    EXPECT_EQ(verarbeiten("P1", DO).zvrtag_nr.trimmed(), QStringLiteral("RT1"));

    // a holiday removed from the calendar leaves the earlier credit in place
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zkal} WHERE \"datum\" = ?"), {KARFREITAG})));
    verarbeiten("P1", KARFREITAG);
    EXPECT_EQ(tag("P1", KARFREITAG), (QStringList{"0301=480", "1200=480", "FEIERKTO=480", "RBK=240", "SALDO=-480"}));
    EXPECT_EQ(saldo("P1"), -480 + 20 - 480 - 480) << "the balances of Monday, Tuesday, Thursday and the day";
    EXPECT_TRUE(interaction().shown().isEmpty());
    EXPECT_TRUE(logbook().isEmpty());
}

TEST_P(MtVorverarbeitungTest, TheClockEvaluationOfTheDayBefore)
{
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    zeilen("zeitstem", {stempel(MO, 1, 1, "07:00"), stempel(MO, 2, 2, "15:30"), stempel(SO, 1, 1, "08:00"),
                        stempel(SO, 2, 2, "13:00"), stempel(MI, 1, 1, "07:00"), stempel(MI, 2, 2, "12:00"),
                        stempel(MI, 3, 2, "15:00")});
    zeilen("zeitwert", {wert("P1", MO, "ZEMINUS", 5)});
    zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", MI}, {"status", 0}, {"stemlfd_nr", 3}})});

    // 510 against a soll of 480: ZEPLUS, the earlier ZEMINUS goes
    MtVorverarbeitung r = verarbeiten("P1", DI);
    ASSERT_TRUE(r.anwesenheitVortag.has_value());
    EXPECT_EQ(r.anwesenheitVortag->minuten, 510);
    EXPECT_EQ(tag("P1", MO), (QStringList{"ANWZE=510", "BUCHZE=510", "SALDOZE=30", "ZEPLUS=30"}));
    EXPECT_TRUE(env.text(QStringLiteral("ToAwKey")).isEmpty());
    // the stamps change to 450: ZEMINUS, the ZEPLUS goes
    VZ_ASSERT_OK(sitzung->execute(
        Query(QStringLiteral("UPDATE {zeitstem} SET \"uhrist\" = '14:30' WHERE \"datum\" = ? AND \"taste\" = 2"), {MO})));
    verarbeiten("P1", DI);
    EXPECT_EQ(tag("P1", MO), (QStringList{"ANWZE=450", "BUCHZE=450", "SALDOZE=-30", "ZEMINUS=30"}));

    // a Sunday without soll: attendance, no difference
    verarbeiten("P1", QDate(2026, 3, 23));
    EXPECT_EQ(tag("P1", SO), (QStringList{"ANWZE=300", "BUCHZE=300"}));
    // one Kommen and two Gehen: nothing for that day, its header says so
    verarbeiten("P1", DO);
    EXPECT_TRUE(tag("P1", MI).isEmpty());
    auto kopf = sitzung->query(Query(QStringLiteral("SELECT \"status\" FROM {zeit} WHERE \"datum\" = ?"), {MI}));
    ASSERT_TRUE(kopf.ok());
    ASSERT_EQ(kopf->rows.size(), 1);
    EXPECT_EQ(kopf->rows[0][0].toInt(), 1);
    // no stamps: nothing written or deleted for the day before
    verarbeiten("P1", QDate(2026, 3, 24));
    EXPECT_EQ(tag("P1", DI), (QStringList{"0301=480", "1200=480", "RBK=240", "SALDO=-480"}));
    // without the attendance account no clock evaluation
    env.set(QStringLiteral("zkto_anwze"), QString());
    EXPECT_FALSE(verarbeiten("P1", DI).anwesenheitVortag.has_value());
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtVorverarbeitungTest, SumAccountsInTheirOrderWithAConditionProgram)
{
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("zkto_sum2"), QStringLiteral("SUMB"));
    env.set(QStringLiteral("zkto_sum3"), QStringLiteral("SUMC"));
    env.set(QStringLiteral("zkto_sum3wenn"), QStringLiteral("nein"));
    env.set(QStringLiteral("zkto_sum5"), QStringLiteral("SUMWT"));
    env.set(QStringLiteral("zkto_sum5wenn"), QStringLiteral("Ja"));
    env.set(QStringLiteral("zkto_sum7"), QStringLiteral("FEHLT"));
    env.set(QStringLiteral("zkto_mehrsum"), QStringLiteral("MEHRSUM"));
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SW-SALDO"));
    env.set(QStringLiteral("zkto_vortrag2"), QStringLiteral("SW-VORTRAG"));
    const QString aufrufe = installation.file(QStringLiteral("aufrufe.txt"));
    protokollHook("nein", aufrufe, "exit 1");
    protokollHook("JA", aufrufe); // found without regard to case
    zeilen("zeitwert", {wert("P1", DI, "0100", 500), wert("P1", DI, "0200", 10), wert("P1", DI, "SUMC", 77),
                        wert("P1", QDate(2026, 1, 1), "SW-VORTRAG", 100), wert("P1", SA, "0100", 600)});

    const MtVorverarbeitung r = verarbeiten("P1", DI);
    // SUMA contains the missing time set before it, SUMB the SUMA set before
    // it; the condition's false leaves SUMC as it was; MEHRSUM less the
    // overtime booked
    EXPECT_EQ(tag("P1", DI), (QStringList{"0100=500", "0200=10", "0301=0", "1200=480", "MEHRSUM=10", "RBK=240",
                                          "SALDO=20", "SUMA=500", "SUMB=500", "SUMC=77", "SUMWT=500", "SW-SALDO=20"}));
    EXPECT_EQ(r.bedingungen, (QList<std::pair<QString, bool>>{{"zkto_sum3", false}, {"zkto_sum5", true}}));
    EXPECT_TRUE(env.flag(QStringLiteral("zkto_sum")));
    EXPECT_EQ(vz::test::hookAusgabe(aufrufe), (QStringList{"P1 20260317", "P1 20260317"}));
    EXPECT_EQ(saldo("P1", "saldo2"), 120);

    // values that fall to 0 keep their rows; never positive gets none; an
    // account not valid that day (Saturday) none
    VZ_ASSERT_OK(sitzung->execute(
        Query(QStringLiteral("UPDATE {zeitwert} SET \"wert\" = 480 WHERE \"zkto_nr\" = '0100' AND \"datum\" = ?"), {DI})));
    verarbeiten("P1", DI);
    EXPECT_EQ(tag("P1", DI), (QStringList{"0100=480", "0200=10", "0301=0", "1200=480", "MEHRSUM=0", "RBK=240",
                                          "SALDO=0", "SUMA=480", "SUMB=480", "SUMC=77", "SUMWT=480", "SW-SALDO=0"}));
    verarbeiten("P1", MI);
    EXPECT_EQ(tag("P1", MI), (QStringList{"0301=480", "1200=480", "RBK=240", "SALDO=-480", "SUMA=480", "SUMB=480",
                                          "SW-SALDO=-480"}));
    verarbeiten("P1", SA);
    EXPECT_EQ(tag("P1", SA), (QStringList{"0100=600", "0301=0", "1200=0", "MEHRSUM=600", "SALDO=600", "SUMA=600",
                                          "SUMB=600", "SW-SALDO=600"}));
    EXPECT_EQ(logbook().size(), 0) << logbook().join(u'\n').toStdString();
}

TEST_P(MtVorverarbeitungTest, HooksChangeValuesThroughTheExchangeBeforeTheSums)
{
    zeilen("zeitwert", {wert("P1", DI, "0100", 500), wert("P1", MO, "0100", 1), wert("P3", DI, "0100", 2)});
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("vvnachzeitkonten"), QStringLiteral("nachkonten"));
    vz::test::hookProgramm(fxp, QStringLiteral("NachKonten"));
    const QString args = installation.file(QStringLiteral("args.txt"));
    {
        vz::test::HookRolle rolle(QStringLiteral("wert"), args);
        qputenv("VAZIDO_HOOK_KONTO", "0100");
        qputenv("VAZIDO_HOOK_WERT", "600");
        verarbeiten("P1", DI);
        qunsetenv("VAZIDO_HOOK_KONTO");
        qunsetenv("VAZIDO_HOOK_WERT");
    }
    const QStringList a = vz::test::hookAusgabe(args);
    ASSERT_EQ(a.size(), 5);
    EXPECT_EQ(a.mid(0, 4), (QStringList{"P1", "20260317", "zeitwert", "pers"}));
    EXPECT_TRUE(a[4].endsWith(QLatin1String("zeitwert.dbf")));
    // the missing time came before the hook; the sums and the balance see its value
    EXPECT_EQ(tag("P1", DI), (QStringList{"0100=600", "0301=0", "1200=480", "RBK=240", "SALDO=120", "SUMA=600"}));
    EXPECT_EQ(tag("P1", MO), (QStringList{"0100=1"})) << "only the person's rows of the day";
    EXPECT_EQ(tag("P3", DI), (QStringList{"0100=2"}));
    EXPECT_EQ(saldo("P1"), 120);
    EXPECT_TRUE(logbook().isEmpty()) << logbook().join(u'\n').toStdString();

    // a missing hook: one line in the log book per call, the day goes on
    env.set(QStringLiteral("vvnachzeitkonten"), QStringLiteral("fehlt"));
    verarbeiten("P1", DI);
    ASSERT_EQ(logbook().size(), 1);
    EXPECT_TRUE(logbook()[0].contains(QStringLiteral("fehlt ist nicht vorhanden!"))) << logbook()[0].toStdString();
    EXPECT_EQ(tag("P1", DI), (QStringList{"0100=600", "0301=0", "1200=480", "RBK=240", "SALDO=120", "SUMA=600"}));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtVorverarbeitungTest, InstallationBranches)
{
    const QString aufrufe = installation.file(QStringLiteral("aufrufe.txt"));
    protokollHook("harlgau_vvvorVorVerarb", aufrufe);
    protokollHook("bfvw_VvVorZE", aufrufe);
    protokollHook("ruvenbrok_VvVorZE", aufrufe);
    auto zeilenOhneDatei = [&] {
        QStringList out;
        for (const QString &z : vz::test::hookAusgabe(aufrufe))
            out.append(z.section(u' ', 0, -2) + (z.endsWith(QLatin1String("zeitwert.dbf")) ? " +" : " ?"));
        QFile::remove(aufrufe);
        return out;
    };
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    zeilen("zeitstem", {stempel(MO, 1, 1, "07:00"), stempel(MO, 2, 2, "15:30")});

    // 113: first, with the day, on every call
    env.set(QStringLiteral("plz"), 113);
    verarbeiten("P9", DI);
    EXPECT_EQ(zeilenOhneDatei(), (QStringList{"P9 20260317 zeitwert pers +"}));
    // 110: before the clock evaluation and at the end, with the day before
    env.set(QStringLiteral("plz"), 110);
    verarbeiten("P1", DI);
    EXPECT_EQ(zeilenOhneDatei(), (QStringList{"P1 20260316 zeitwert pers V +", "P1 20260316 zeitwert pers N +"}));
    EXPECT_EQ(tag("P1", MO), (QStringList{"ANWZE=510", "BUCHZE=510", "SALDOZE=30", "ZEPLUS=30"}));
    verarbeiten("P2", DI);
    EXPECT_EQ(zeilenOhneDatei(), (QStringList{"P2 20260316 zeitwert pers N +"})) << "the end runs for anyone";
    // 115: its clock hook, and the pause of a Monday without pause stamps is stored
    env.set(QStringLiteral("plz"), 115);
    verarbeiten("P1", DI);
    EXPECT_EQ(zeilenOhneDatei(), (QStringList{"P1 20260316 zeitwert pers +"}));
    EXPECT_EQ(tag("P1", MO), (QStringList{"ANWZE=480", "BUCHZE=510", "PAUZE=30", "SALDOZE=0", "ZEPLUS=0"}));
    // 102 without its hook file: logged, the evaluation goes on
    env.set(QStringLiteral("plz"), 102);
    verarbeiten("P1", DI);
    ASSERT_EQ(logbook().size(), 1);
    EXPECT_TRUE(logbook()[0].contains(QStringLiteral("morlinghof_VvVorZE ist nicht vorhanden!")));
    EXPECT_EQ(tag("P1", MO), (QStringList{"ANWZE=510", "BUCHZE=510", "PAUZE=30", "SALDOZE=30", "ZEPLUS=30"}));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtVorverarbeitungTest, ADayProcessedTwiceLeavesTheSameRows)
{
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("zkto_mehrsum"), QStringLiteral("MEHRSUM"));
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SW-SALDO"));
    QList<RowValues> stamps;
    QList<RowValues> werte;
    for (QDate d = MO; d <= SO; d = d.addDays(1)) {
        stamps.append(stempel(d, 1, 1, "07:00"));
        stamps.append(stempel(d, 2, 2, d.day() % 2 ? "15:00" : "16:00"));
        werte.append(wert("P1", d, "0100", 400 + d.day()));
        werte.append(wert("P3", d, "0100", 300 + d.day()));
    }
    zeilen("zeitstem", stamps);
    zeilen("zeitwert", werte);
    auto woche = [&] {
        for (const char *p : {"P1", "P3", "P5"})
            for (QDate d = MO; d <= SO.addDays(1); d = d.addDays(1))
                verarbeiten(p, d);
        return alles();
    };
    const QStringList einmal = woche();
    EXPECT_EQ(woche(), einmal);
    for (QDate d = MO; d <= SO.addDays(1); d = d.addDays(1))
        EXPECT_EQ(koepfe("P1", d), 1) << d.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(interaction().shown().isEmpty());
}

// The run reads each person's row, day plans, holidays and day headers of its
// days ahead; its rows are those of each day processed alone (seeking them
// day by day): a holiday, a day plan on the run's first day, on the day before
// it and under the holiday, a vacation day, a day plan's day model, days with
// a header already and one header per day.
TEST_P(MtVorverarbeitungTest, ARunGivesTheRowsOfItsDaysProcessedOneByOne)
{
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    env.set(QStringLiteral("zkto_glsaldo"), QStringLiteral("GLSALDO")); // flexitime days by the person's row
    const QDate von(2026, 3, 31), bis(2026, 4, 7);
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", von.addDays(-1)}, {"ztag_nr", "FREI"}}),
                    R({{"pers_nr", "P1"}, {"datum", von}, {"ztag_nr", "GLEIT"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 2)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P3"}, {"datum", KARFREITAG}, {"ztag_nr", "GLEIT"}, {"zson_nr3", "RT1"}}),
                    R({{"pers_nr", "P3"}, {"datum", QDate(2026, 4, 6)}, {"ztag_nr", "FREI"}})});
    // P6 works flexitime by its time model
    zeilen("zmod", {R({{"zmod_nr", "GLWOCHE"}, {"bez", "Gleitwoche"}, {"tage", 7}})});
    QList<RowValues> gleittage;
    for (int t = 1; t <= 7; ++t)
        gleittage.append(R({{"zmod_nr", "GLWOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "GLEIT" : "FREI"}}));
    zeilen("zmodtage", gleittage);
    zeilen("pers", {R({{"pers_nr", "P6"}, {"name1", "P6"}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", "GLWOCHE"},
                       {"pzmod_nr1d", QDate(2020, 1, 1)}})});
    // day headers of some of the run's days (a stamped one is kept as it is)
    zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 1)}, {"status", 1}, {"stemlfd_nr", 3}}),
                    R({{"pers_nr", "P4"}, {"datum", KARFREITAG}})});
    const QStringList personen{QStringLiteral("P1"), QStringLiteral("P3"), QStringLiteral("P4"), QStringLiteral("P6")};
    {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        const MtLaufErgebnis e = mtVorverarbeitungslauf(k, personen, von, bis, bis);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.tage, 4 * 8);
        EXPECT_FALSE(k.tagesplanvorrat.has_value());
        EXPECT_FALSE(k.feiertagsvorrat.has_value());
        EXPECT_FALSE(k.laufperson.has_value());
        EXPECT_FALSE(k.tageskopfvorrat.has_value());
    }
    const QStringList lauf = alles();
    for (const QString &p : personen)
        for (QDate d = von; d <= bis; d = d.addDays(1))
            EXPECT_EQ(koepfe(p.toLatin1().constData(), d), 1) << p.toStdString() << ' ' << d.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(lauf.contains(QStringLiteral("P1|2026-04-01|1|3"))) << lauf.join(u'\n').toStdString();
    for (const QString &p : personen)
        for (QDate d = von; d <= bis; d = d.addDays(1))
            verarbeiten(p.toLatin1().constData(), d);
    EXPECT_EQ(lauf, alles());
    EXPECT_TRUE(lauf.contains(QStringLiteral("P6|2026-03-31|GLSALDO|-480|1|"))) << lauf.join(u'\n').toStdString();
    EXPECT_TRUE(interaction().shown().isEmpty());
}

// A run keeps the rows of a block of days (64) in the buffers and saves them
// together: over more days than a block, with values already stored and the
// clock evaluation of the day before across the blocks' border (the last day
// of the first block stamped wrongly: its saved header gets status 1), its
// rows are those of each day processed alone, each value once.
TEST_P(MtVorverarbeitungTest, ARunOverMoreDaysThanABlockGivesTheRowsOfEachDayOnce)
{
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    const QDate von(2026, 2, 20), bis(2026, 5, 10);
    const QDate grenze = von.addDays(63); // the first block's last day
    zeilen("zeitstem", {stempel(grenze.addDays(-1), 1, 1, "07:00"), stempel(grenze.addDays(-1), 2, 2, "15:30"),
                        stempel(grenze, 1, 1, "07:00"), stempel(grenze, 2, 2, "12:00"), stempel(grenze, 3, 2, "15:00"),
                        stempel(grenze.addDays(1), 1, 1, "08:00"), stempel(grenze.addDays(1), 2, 2, "13:00")});
    QList<RowValues> werte;
    for (QDate d = von; d <= bis; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            werte.append(wert("P1", d, "0100", 400 + d.day()));
    werte.append(wert("P1", QDate(2026, 4, 20), "SUMA", 7)); // set again by the run
    zeilen("zeitwert", werte);
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 21)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}})});
    {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        const MtLaufErgebnis e = mtVorverarbeitungslauf(k, {QStringLiteral("P1"), QStringLiteral("P3")}, von, bis, bis);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.tage, 2 * von.daysTo(bis) + 2);
    }
    const QStringList lauf = alles();
    EXPECT_EQ(lauf.size(), QSet<QString>(lauf.begin(), lauf.end()).size()) << "each row once";
    EXPECT_TRUE(lauf.contains(QStringLiteral("P1|2026-04-24|1|0"))) << lauf.join(u'\n').toStdString();
    EXPECT_TRUE(lauf.contains(QStringLiteral("P1|2026-04-23|ANWZE|510|1|"))) << lauf.join(u'\n').toStdString();
    for (const char *p : {"P1", "P3"})
        for (QDate d = von; d <= bis; d = d.addDays(1))
            verarbeiten(p, d);
    EXPECT_EQ(lauf, alles());
    for (QDate d = von; d <= bis; d = d.addDays(1))
        EXPECT_EQ(koepfe("P1", d), 1) << d.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(interaction().shown().isEmpty());
}

// A run carries each day's soll to the clock evaluation of the next day: on
// its first day (the day before lies outside the run), after a change of the
// day model (a free day planned between working days) and after a full
// holiday (whose soll stays the day model's for the day after, while the day
// itself books none), the differences are those of each day processed alone.
TEST_P(MtVorverarbeitungTest, ARunCarriesTheSollOfTheDayBeforeAsEachDayAloneResolvesIt)
{
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    env.set(QStringLiteral("pausegesetz"), QString());
    const QDate von(2026, 3, 31), bis(2026, 4, 5);
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 1)}, {"ztag_nr", "FREI"}})});
    // pause stamps of 10 minutes, where the day model's pause (45 minutes on
    // NORMAL) counts as the least pause of the day: the pause comes with the
    // target time from the day before's resolution, but after a full holiday
    zeilen("zeitstem", {stempel(von.addDays(-1), 1, 1, "07:00"), stempel(von.addDays(-1), 2, 2, "16:00"),
                        stempel(QDate(2026, 4, 1), 1, 1, "08:00"), stempel(QDate(2026, 4, 1), 2, 2, "12:00"),
                        stempel(QDate(2026, 4, 2), 1, 1, "07:00"), stempel(QDate(2026, 4, 2), 2, 2, "15:00"),
                        stempel(QDate(2026, 4, 2), 3, 5, "09:00"), stempel(QDate(2026, 4, 2), 4, 5, "09:10"),
                        stempel(KARFREITAG, 1, 1, "07:00"), stempel(KARFREITAG, 2, 2, "14:00"),
                        stempel(KARFREITAG, 3, 5, "09:00"), stempel(KARFREITAG, 4, 5, "09:10"),
                        stempel(QDate(2026, 4, 4), 1, 1, "07:00"), stempel(QDate(2026, 4, 4), 2, 2, "14:00"),
                        stempel(QDate(2026, 4, 4), 3, 5, "09:00"), stempel(QDate(2026, 4, 4), 4, 5, "09:10")});
    {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        const MtLaufErgebnis e = mtVorverarbeitungslauf(k, {QStringLiteral("P3"), QStringLiteral("P1")}, von, bis, bis);
        ASSERT_TRUE(e.ok);
        EXPECT_FALSE(k.laufsoll.has_value()) << "dropped at the person's end";
    }
    const QStringList lauf = alles();
    // 2 April: NORMAL's 45 minutes; Good Friday (the model under the holiday
    // is not the day's) and the free Saturday: the stamped 10
    for (const char *zeile : {"P1|2026-03-30|ZEPLUS|60|1|", "P1|2026-04-01|ANWZE|240|1|", "P1|2026-04-02|ANWZE|435|1|",
                              "P1|2026-04-03|ANWZE|410|1|", "P1|2026-04-03|ZEMINUS|70|1|", "P1|2026-04-04|ANWZE|410|1|"})
        EXPECT_TRUE(lauf.contains(QString::fromLatin1(zeile))) << zeile << '\n' << lauf.join(u'\n').toStdString();
    EXPECT_TRUE(lauf.filter(QStringLiteral("P1|2026-04-01|ZE")).isEmpty()) << "no soll on the free day";
    for (const char *p : {"P1", "P3"})
        for (QDate d = von; d <= bis; d = d.addDays(1))
            verarbeiten(p, d);
    EXPECT_EQ(lauf, alles());
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtVorverarbeitungTest, ARunAcrossTheYearEndResolvesDatedTimeModelsAndCyclesAsEachDayAlone)
{
    // persons whose time models change by date (by day and month, each year)
    // and run in cycles of two weeks; the run keeps each person's time models
    // and cycles from its first day, so the year end, the changes and the
    // flexitime days of the cycle must come out as a day alone resolves them
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMA"));
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    env.set(QStringLiteral("zkto_glsaldo"), QStringLiteral("GLSALDO"));
    zeilen("zmod", {R({{"zmod_nr", "ZW"}, {"bez", "Zwei Wochen"}, {"tage", 14}})});
    QList<RowValues> zyklus;
    for (int t = 1; t <= 14; ++t)
        zyklus.append(R({{"zmod_nr", "ZW"}, {"lfd_nr", t},
                         {"ztag_nr", (t - 1) % 7 >= 5 ? "FREI" : t <= 7 ? "NORMAL" : "GLEIT"}}));
    zeilen("zmodtage", zyklus);
    zeilen("pers", {R({{"pers_nr", "P7"}, {"name1", "P7"}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", "WOCHE"},
                       {"pzmod_nr1d", QDate(2020, 1, 1)}, {"pzmod_nr2", "ZW"}, {"pzmod_nr2d", QDate(2020, 1, 7)},
                       {"pzmod_nr3", "WOCHE"}, {"pzmod_nr3d", QDate(2020, 12, 29)}}),
                    R({{"pers_nr", "P8"}, {"name1", "P8"}, {"eindat", QDate(2020, 1, 1)}, {"ausdat", QDate(2026, 1, 9)},
                       {"pzmod_nr1", "ZW"}, {"pzmod_nr1d", QDate(2020, 3, 1)}})});
    const QDate von(2025, 12, 15), bis(2026, 1, 20);
    QList<RowValues> werte;
    for (QDate d = von; d <= bis; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            for (const char *p : {"P7", "P8"})
                werte.append(wert(p, d, "0100", 420 + d.day()));
    zeilen("zeitwert", werte);
    const QStringList personen{QStringLiteral("P7"), QStringLiteral("P8")};
    {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        const MtLaufErgebnis e = mtVorverarbeitungslauf(k, personen, von, bis, bis);
        ASSERT_TRUE(e.ok);
        EXPECT_FALSE(k.laufaufloesung) << "the run's person is dropped at its end";
    }
    const QStringList lauf = alles();
    // the cycle's flexitime weeks of both years (each counted from the week
    // of 7 January) and the weekly model from 29 December
    for (const char *zeile : {"P7|2025-12-15|GLSALDO|-45|1|", "P7|2025-12-29|SALDO|-31|1|", "P7|2026-01-05|SALDO|-55|1|",
                              "P7|2026-01-12|GLSALDO|-48|1|"})
        EXPECT_TRUE(lauf.contains(QString::fromLatin1(zeile))) << zeile << '\n' << lauf.join(u'\n').toStdString();
    for (const QString &p : personen)
        for (QDate d = von; d <= bis; d = d.addDays(1))
            verarbeiten(p.toLatin1().constData(), d);
    EXPECT_EQ(lauf, alles());
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtVorverarbeitungTest, ASettingChangedDuringARunCountsFromTheNextDay)
{
    // the run reads its settings again after any change: a sum account
    // switched between two days (here by the progress report, before the
    // day) counts from that day on
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    QList<RowValues> werte;
    for (QDate d = MO; d <= MO.addDays(4); d = d.addDays(1))
        werte.append(wert("P1", d, "0100", 450));
    zeilen("zeitwert", werte);
    {
        vz::mt::Kontext k(*sitzung, vz::mt::Meldemodus::Sammeln);
        const MtLaufErgebnis e = mtVorverarbeitungslauf(k, {QStringLiteral("P1")}, MO, MO.addDays(4), MO.addDays(4),
                                                        [&](qint64 schritt, qint64, const QString &) {
                                                            env.set(QStringLiteral("zkto_sum1"),
                                                                    schritt < 2 ? QStringLiteral("SUMA") : QStringLiteral("SUMC"));
                                                        });
        ASSERT_TRUE(e.ok);
    }
    for (int t = 0; t < 5; ++t) {
        const QStringList werteDesTages = tag("P1", MO.addDays(t));
        EXPECT_EQ(werteDesTages.filter(QStringLiteral("SUMA=")).size(), t < 2 ? 1 : 0) << t << werteDesTages.join(u' ').toStdString();
        EXPECT_EQ(werteDesTages.filter(QStringLiteral("SUMC=")).size(), t < 2 ? 0 : 1) << t << werteDesTages.join(u' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MtVorverarbeitungTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
