/*
 * Gives tests of the time accounting a filled database, a session and an engine context. `SetUp`
 * lets the base class prepare the database, takes over its current session and writes the master
 * data; a test then adds rows with `zeilen`, works through `kontext()` and compares the result as
 * text from `zeilenText`. The context is made on first use, refers to the session and is therefore
 * dropped before the base class tears down. The master rows refer to each other by their codes, so
 * changing a code in one table means changing it in the tables that name it.
 */
#pragma once

// A data folder on both engines with the tables of the time accounting (as
// the system's dictionary declares them) and a small set of master data:
// accounts, day models, pause rules, grids, special days, holidays, time
// models and on-call kinds. The calendar of 2026: Monday 16.03.; holidays
// Friday 03.04. and Wednesday 13.05. (FEIER, 100 %), Monday 04.05. (FEIER),
// Thursday 24.12. (HALB, 50 %), 10.06. (a kind that does not exist).

#include "platform/ui/transienttext.h"
#include "programs/mtutil/mtkontext.h"
#include "tests/programs/gldatentest.h"

#include <initializer_list>
#include <memory>

namespace vz::test {

// A value of a test row: texts from UTF-8 literals.
struct Wert {
    // The constructors are implicit so that braced rows can mix texts, numbers, flags and dates.
    QVariant v;
    // Without this constructor a literal such as "07:00" would convert from pointer to bool and be
    // stored as true.
    Wert(const char *t) : v(QString::fromUtf8(t)) {}
    Wert(int i) : v(i) {}
    Wert(double d) : v(d) {}
    Wert(bool b) : v(b) {}
    Wert(const QDate &d) : v(d) {}
};

inline db::RowValues R(std::initializer_list<std::pair<const char *, Wert>> felder)
{
    db::RowValues out;
    for (const auto &[name, wert] : felder)
        out.insert(QString::fromLatin1(name), wert.v);
    return out;
}

class MtTest : public GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into it, which must stay valid after the
        // return; the text is built once and shared by all tests.
        static const QByteArray text =
            dictionaryTables({"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag",
                              "zpla", "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // When the base class has skipped or failed, there may be no session to take over, so
        // nothing below may run; `sitzung` then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        transient.install();
        stammdaten();
    }

    void TearDown() override
    {
        // The context holds a reference to the session and has to go while the base class still
        // keeps that session.
        m_kontext.reset();
        GlDatenTest::TearDown();
    }

    // Rows written at once into the table.
    void zeilen(const char *tabelle, const QList<db::RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        // A failed ASSERT leaves this helper only, and the calling code runs on. Called from
        // `SetUp`, it still keeps the test body from starting, as gtest skips the body after a
        // fatal failure there.
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(db::insertRows(database(), *def, rows));
    }

    // The rows of a statement, each as its values joined by "|" (texts
    // trimmed, dates as yyyy-mm-dd).
    QStringList zeilenText(const char *sql)
    {
        // A failed statement is reported and gives an empty list. The rows come as the engine
        // returns them, so a test that compares their order needs an ORDER BY in its statement.
        QStringList out;
        auto r = sitzung->query(db::Query(QString::fromUtf8(sql)));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                // A null becomes an empty part, so the number of bars is the same in each row:
                // "A||5" for a missing middle value.
                QStringList teile;
                for (const QVariant &v : z)
                    teile.append(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                : v.toString().trimmed());
                out.append(teile.join(u'|'));
            }
        return out;
    }

    // The engine context on the current session (made anew by neuerKontext).
    mt::Kontext &kontext()
    {
        // Made on the first call; later calls return the same object until `neuerKontext` or
        // `TearDown` drops it.
        if (!m_kontext)
            m_kontext = std::make_unique<mt::Kontext>(*sitzung);
        return *m_kontext;
    }
    mt::Kontext &neuerKontext()
    {
        // References from earlier `kontext()` calls dangle after this; use the one returned here.
        m_kontext.reset();
        return kontext();
    }

    // Sets all eight `giltam` flags and uses `bez` for `kbez` too. Callers narrow the account
    // afterwards by inserting over these values, as the season account does.
    static db::RowValues konto(const char *nr, const char *bez, int typ = 1)
    {
        return R({{"zkto_nr", nr}, {"bez", bez}, {"kbez", bez}, {"typ", typ}, {"giltammo", true}, {"giltamdi", true},
                  {"giltammi", true}, {"giltamdo", true}, {"giltamfr", true}, {"giltamsa", true}, {"giltamso", true},
                  {"giltamfe", true}});
    }

    // Sets Monday to Friday to true and both weekend days to `wochenende`; `giltamfe` and
    // `giltamsoll` stay as the row has them.
    static db::RowValues wochentage(db::RowValues zeile, bool wochenende)
    {
        for (const char *f : {"giltammo", "giltamdi", "giltammi", "giltamdo", "giltamfr"})
            zeile.insert(QString::fromLatin1(f), true);
        zeile.insert(QStringLiteral("giltamsa"), wochenende);
        zeile.insert(QStringLiteral("giltamso"), wochenende);
        return zeile;
    }

    void stammdaten()
    {
        // The three accounts with a date range all end before 2026, the year of the calendar. A is
        // also closed at weekends and on holidays.
        db::RowValues saison = konto("A", "Saisonkonto");
        saison.insert(QStringLiteral("giltamsa"), false);
        saison.insert(QStringLiteral("giltamso"), false);
        saison.insert(QStringLiteral("giltamfe"), false);
        saison.insert(QStringLiteral("giltvon"), QDate(2010, 4, 1));
        saison.insert(QStringLiteral("giltbis"), QDate(2010, 9, 30));
        db::RowValues schaltjahr = konto("S", "Ab Ende Februar");
        // Starts on a leap day, a date that 2026 does not have.
        schaltjahr.insert(QStringLiteral("giltvon"), QDate(2024, 2, 29));
        schaltjahr.insert(QStringLiteral("giltbis"), QDate(2024, 3, 31));
        db::RowValues verkehrt = konto("V", "Verkehrte Saison");
        // The start lies after the end, 1 October against 31 March of the same year.
        verkehrt.insert(QStringLiteral("giltvon"), QDate(2024, 10, 1));
        verkehrt.insert(QStringLiteral("giltbis"), QDate(2024, 3, 31));
        zeilen("zkto", {saison, schaltjahr, verkehrt, konto("B", "Nachtzuschlag", 4), konto("RBK", "Rufbereitschaft", 4),
                        konto("FEIERKTO", "Feiertag")});

        // Durations are minutes and fit the clock times: in NORMAL 07:00 to 15:30 is 510, less the
        // 30 of pause P30 gives 480; 09:00 to 14:00 is 300 and 06:00 to 20:00 is 840. GLEIT has a
        // target but no start or end, FREI has neither, and SOLLFEIER has a start without an end.
        // Pauses and grids are named here before their rows are written.
        zeilen("ztag",
               {R({{"ztag_nr", "NORMAL"}, {"bez", "Normaler Tag"}, {"kbez", "N"}, {"vonsoll1", "07:00"},
                   {"bissoll1", "15:30"}, {"sollzeit1", 480}, {"zpau_nr1", "P30"}, {"zpau_nr2", "P15"},
                   {"vonkern", "09:00"}, {"biskern", "14:00"}, {"kernzeit", 300}, {"vonband", "06:00"},
                   {"bisband", "20:00"}, {"bandzeit", 840}, {"zras_nr", "R1"}, {"zkar_nr", "K1"},
                   {"wiegebucht", false}, {"mehransoll", true}, {"rbzras_nr", "RB"}, {"color", "1,2,3"},
                   {"sollfeiert", false}}),
                R({{"ztag_nr", "GETEILT"}, {"bez", "Geteilter Tag"}, {"vonsoll1", "07:00"}, {"bissoll1", "15:30"},
                   {"sollzeit1", 480}, {"vonsoll2", "16:00"}, {"bissoll2", "18:00"}, {"sollzeit2", 120},
                   {"zpau_nr1", "P30"}, {"zpau_nr2", "P15"}}),
                R({{"ztag_nr", "GLEIT"}, {"bez", "Gleitzeit"}, {"sollzeit1", 480}, {"kernzeit", 240},
                   {"vonkern", "09:00"}, {"biskern", "13:00"}}),
                R({{"ztag_nr", "FREI"}, {"bez", "Frei"}}),
                R({{"ztag_nr", "SOLLFEIER"}, {"bez", "Soll bleibt"}, {"vonsoll1", "07:00"}, {"sollzeit1", 480},
                   {"sollfeiert", true}})});
        // P30 is 30 minutes somewhere within a window of two hours, while P15 fills its window
        // exactly.
        zeilen("zpau", {R({{"zpau_nr", "P30"}, {"bez", "Mittag"}, {"vonpause", "11:30"}, {"bispause", "13:30"},
                           {"pausenzeit", 30}, {"typ", 0}}),
                        R({{"zpau_nr", "P15"}, {"bez", "Frühstück"}, {"vonpause", "09:00"}, {"bispause", "09:15"},
                           {"pausenzeit", 15}, {"typ", 0}})});
        // FEIER and HALB hold on all seven weekdays, URLAUB on Monday to Friday. SOLLTAG bypasses
        // `wochentage` and has no weekday flag, just `giltamsoll` and `giltamfe`.
        zeilen("zson",
               {wochentage(R({{"zson_nr", "FEIER"}, {"bez", "Feiertag"}, {"zbez", "F"}, {"color", "255,0,0"},
                              {"zkto_nr", "FEIERKTO"}, {"proz", 100}, {"zras_nr", "RFEIER"}}),
                           true),
                wochentage(R({{"zson_nr", "HALB"}, {"bez", "Halber Feiertag"}, {"zbez", "H"}, {"zkto_nr", "FEIERKTO"},
                              {"proz", 50}}),
                           true),
                wochentage(R({{"zson_nr", "URLAUB"}, {"bez", "Urlaub"}, {"zbez", "U"}, {"color", "0,255,0"},
                              {"proz", 100}, {"redurl", 1}}),
                           false),
                R({{"zson_nr", "SOLLTAG"}, {"bez", "Nur an Solltagen"}, {"zbez", "S"}, {"giltamsoll", true},
                   {"giltamfe", true}})});
        zeilen("zkal", {R({{"datum", QDate(2026, 4, 3)}, {"zson_nr", "FEIER"}, {"bez", "Karfreitag"}}),
                        R({{"datum", QDate(2026, 5, 13)}, {"zson_nr", "FEIER"}, {"bez", "Wandertag"}}),
                        R({{"datum", QDate(2026, 5, 4)}, {"zson_nr", "FEIER"}, {"bez", "Brückentag"}}),
                        R({{"datum", QDate(2026, 12, 24)}, {"zson_nr", "HALB"}, {"bez", "Heiligabend"}}),
                        R({{"datum", QDate(2026, 6, 10)}, {"zson_nr", "NIXDA"}, {"bez", "Ohne Art"}})});

        // The two spans cover the day without a gap, 14 hours on A and 10 on B. The second passes
        // midnight, so its end is earlier on the clock than its start, and it is the one span with
        // a `bisuhrfv` field set.
        db::RowValues r1 = R({{"zras_nr", "R1"}, {"bez", "Tag und Nacht"}, {"vonuhr1", "06:00"}, {"bisuhr1", "20:00"},
                             {"zkto_nr1", "A"}, {"vonuhr2", "20:00"}, {"bisuhr2", "06:00"}, {"bisuhrfv2", "F"},
                             {"zkto_nr2", "B"}});
        // NORMAL names RB as its `rbzras_nr`, and FEIER names RFEIER, whose single span runs to
        // "24:00" to cover the whole day.
        zeilen("zras", {r1,
                        R({{"zras_nr", "RB"}, {"bez", "Bereitschaft"}, {"vonuhr1", "16:00"}, {"bisuhr1", "20:00"},
                           {"zkto_nr1", "RBK"}, {"fest1", true}}),
                        R({{"zras_nr", "RFEIER"}, {"bez", "Feiertagsraster"}, {"vonuhr1", "00:00"},
                           {"bisuhr1", "24:00"}, {"zkto_nr1", "FEIERKTO"}})});

        // `tage` has to agree with the number of `zmodtage` rows written below for the model.
        zeilen("zmod", {R({{"zmod_nr", "W1"}, {"bez", "Woche 1"}, {"tage", 7}}),
                        R({{"zmod_nr", "W2"}, {"bez", "Woche 2"}, {"tage", 7}}),
                        R({{"zmod_nr", "Z14"}, {"bez", "Zwei Wochen"}, {"tage", 14}}),
                        R({{"zmod_nr", "EIN"}, {"bez", "Ein Tag"}, {"tage", 1}})});
        QList<db::RowValues> tage;
        // The day model's code spells out model and day, W2 and 3 giving W2_3, so a result shows
        // which row was picked. `ztag` gets no rows under these codes.
        for (const char *m : {"W1", "W2"})
            for (int t = 1; t <= 7; ++t)
                tage.append(R({{"zmod_nr", m}, {"lfd_nr", t},
                               {"ztag_nr", QStringLiteral("%1_%2").arg(QLatin1String(m)).arg(t).toUtf8().constData()}}));
        // The pointer from `constData()` lives only until the end of this statement, which is
        // enough because `Wert` copies the text.
        for (int t = 1; t <= 14; ++t)
            tage.append(R({{"zmod_nr", "Z14"}, {"lfd_nr", t},
                           {"ztag_nr", QStringLiteral("Z14_%1").arg(t).toUtf8().constData()}}));
        // The one model whose day names a day model written above.
        tage.append(R({{"zmod_nr", "EIN"}, {"lfd_nr", 1}, {"ztag_nr", "NORMAL"}}));
        zeilen("zmodtage", tage);
    }

    // Not owned: it points to the base class's session and is null until `SetUp` has set it.
    db::Session *sitzung = nullptr;
    // the transient texts shown (bhWartenFenster)
    ui::RecordingTransientText transient;

private:
    // Private so that tests go through `kontext()` and never meet an empty pointer.
    std::unique_ptr<mt::Kontext> m_kontext;
};

} // namespace vz::test
