// The older correction form of mobile batches (vemokomob) without a screen,
// on both engines: its opening (import program present, missing, timing out;
// the standard pause "MOBIL"; batches formed; no open head) and its reading of
// a batch from the captured lines ("K") or from its copies ("C"): the time
// lines of "XX99", the line rules, the device rows tied by time stamp, the day
// label's span, the durations with the "MOBIL" pause and installation 146's
// total pause in minutes, and the auto-booking hook's six arguments.

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelimport.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "tests/programs/gldatentest.h"
#include "tests/programs/hooktest.h"

#include <QFile>

using namespace vz::db;
using vz::stap::Generation;

// Rows as one text, a row a line, for readable failures.
std::string text(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

namespace {

const QDate kTag(2026, 3, 16);

QDateTime um(int stunde)
{
    return QDateTime(kTag, QTime(stunde, 0));
}

class Stapelaelter : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"mob_scan", "mob_unit", "mob_disp", "mob_pers", "mob_fuma", "mob_arti", "mob_zeit", "mob_stapel_korr",
             "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr", "mob_zeit_korr", "mob_disp_korr", "pers", "fuma",
             "arti", "artibest", "lort", "artieinh", "auftkopf", "aart", "kost", "obje", "strasse", "ortsteil", "zpau"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
    }

    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }

    // Batch 5 of device G1 and user anna on 16 March, head `status`: line 7h on
    // the open order A1 (its activity taken from the order), 8h a time line
    // of "XX99", 10h on an unknown order with an unknown activity, 6h booked
    // (it widens the day's span but is not read). Staff P1 (known) on 7h, P9
    // (unknown) on 10h and P1 on the booked line; a vehicle, a material row and
    // a surcharge of P1.
    void erfasst(const char *status)
    {
        zeilen("mob_scan", {{{"stapel", 5}, {"status", QString::fromLatin1(status)}, {"unit_nr", "G1"},
                             {"username", "anna"}, {"pers_nr", "P1"}, {"bez", "16.03.2026 - Gerät Eins"},
                             {"import_ts", QDateTime(kTag, QTime(18, 30, 5))}}});
        zeilen("auftkopf", {{{"auft_nr", "A1"}, {"status", 1}, {"aart_nr", "PFL"}, {"auft_text", "Hecke schneiden"}}});
        zeilen("aart", {{{"aart_nr", "PFL"}, {"bez", "Pflege"}}});
        const auto zeile = [](int h, const char *auft, const char *aart, const char *von, const char *bis, double std,
                              bool gebucht, const char *text) {
            return RowValues{{"unit_nr", "G1"}, {"username", "anna"}, {"dispdat", kTag}, {"disp_ts", um(h)},
                             {"stapel", "000005"}, {"auft_nr", auft}, {"aart_nr", aart}, {"dispvonuhr", von},
                             {"dispbisuhr", bis}, {"dispanzstd", std}, {"gebucht", gebucht}, {"text", text}};
        };
        zeilen("mob_disp", {zeile(7, "A1", "", "07:00", "16:00", 9, false, ""),
                            zeile(8, "XX99", "", "", "", 8, false, "Urlaub"),
                            zeile(10, "A9", "ZZZ", "10:00", "11:00", 1, false, "Laub"),
                            zeile(6, "A1", "", "06:00", "18:00", 12, true, ""),
                            // another device's line of the same number is no line of this batch
                            {{"unit_nr", "G2"}, {"username", "bert"}, {"disp_ts", um(9)}, {"stapel", "000050"}}});
        zeilen("pers", {{{"pers_nr", "P1"}, {"name1", "Albers"}, {"name2", "Eva"}}});
        zeilen("mob_pers", {{{"unit_nr", "G1"}, {"username", "anna"}, {"disp_ts", um(7)}, {"pers_nr", "P1"},
                             {"vonuhr", "07:00"}, {"bisuhr", "16:00"}},
                            {{"unit_nr", "G1"}, {"username", "anna"}, {"disp_ts", um(10)}, {"pers_nr", "P9"},
                             {"vonuhr", "10:00"}, {"bisuhr", "10:30"}, {"anzstd", 0.5}},
                            {{"unit_nr", "G1"}, {"username", "anna"}, {"disp_ts", um(6)}, {"pers_nr", "P1"}}});
        zeilen("fuma", {{{"satzart", "F"}, {"fuma_nr", "KFZ1"}, {"bez1", "Pritsche"}, {"bez2", "MAN"}}});
        zeilen("mob_fuma", {{{"unit_nr", "G1"}, {"username", "anna"}, {"disp_ts", um(7)}, {"satzart", "F"},
                             {"fuma_nr", "KFZ1"}, {"anzstd", 2}}});
        zeilen("arti", {{{"arti_nr", "M1"}, {"text", "Kies 0/16"}, {"einheit", 2}}});
        zeilen("artieinh", {{{"artieinh_nr", 2}, {"bez", "t"}}});
        zeilen("mob_arti", {{{"unit_nr", "G1"}, {"username", "anna"}, {"disp_ts", um(7)}, {"arti_nr", "M1"},
                             {"artiart", 3}, {"menge", 2}}});
        zeilen("mob_zeit", {{{"unit_nr", "G1"}, {"username", "anna"}, {"datum", kTag}, {"pers_nr", "P1"},
                             {"auft_nr", "A1"}, {"zkto_nr", "0500"}, {"wert", 1.5}}});
    }

    // Sources of the durations: the standard pause "MOBIL" takes 30 minutes of
    // a span over noon; P1's day model has rules "T1" that take 45 minutes.
    static vz::stap::Dauerquellen quellen()
    {
        vz::stap::Dauerquellen q;
        q.tagesmodellpausen = [](const QString &pers, const QDate &, const QString &) {
            return pers.trimmed() == QLatin1String("P1") ? std::optional<vz::stap::Pausenregeln>({"T1", ""})
                                                          : std::nullopt;
        };
        q.pause = [](const vz::stap::Pausenregeln &r, const QString &von, const QString &bis) {
            if (!(von <= QLatin1String("12:00") && bis >= QLatin1String("12:30")))
                return 0.0;
            return r.first.trimmed() == QLatin1String("MOBIL") ? 30.0 : r.first.trimmed() == QLatin1String("T1") ? 45.0 : 0.0;
        };
        return q;
    }

    std::string bild(QLatin1StringView alias, const QStringList &felder) { return text(reihen(alias, felder)); }
    QStringList reihen(QLatin1StringView alias, const QStringList &felder)
    {
        Cursor &c = *sitzung->cursor(QString(alias));
        QStringList out;
        EXPECT_TRUE(c.setFilter({}).ok());
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            QStringList teile;
            for (const QString &f : felder) {
                const QVariant v = c.value(f);
                teile.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                             : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("HH"))
                                                                  : v.toString().trimmed());
            }
            out.append(teile.join(u'|'));
            if (!c.skip().ok())
                break;
        }
        return out;
    }

    Session *sitzung = nullptr;
};

} // namespace

// The opening runs the installation's import program with its mode word from
// the hook folder, forms the captured lines into batches and says what to
// tell: a missing program or one that runs too long is the runner's log line
// and the opening goes on; without the pause rule "MOBIL" its message and an
// empty first pause; without an open head the message of the batch choice.
TEST_P(Stapelaelter, OpeningRunsTheImportProgramAndFormsTheBatches)
{
    const vz::test::HookInstallation installation;
    const QString aus = installation.fxp() + QStringLiteral("/args.txt");
    vz::test::argumentSkript(installation.fxp(), QStringLiteral("std_pdaimporttest"), aus);
    vz::test::hookSkript(installation.fxp(), QStringLiteral("std_pdaimport"), "sleep 5");
    zeilen("mob_unit", {{{"unit_nr", "G1"}, {"bez", "Gerät Eins"}, {"pers_nr", "P1"}}});
    zeilen("pers", {{{"pers_nr", "P1"}, {"ogr3", "01"}}});

    struct Fall {
        const char *programm;
        const char *modus;
        bool mobilDa;
        bool zeilen;
        glHookStatus status; // the program's run
        bool mitPausenmeldung, keinestapel;
    };
    const Fall faelle[] = {
        {"std_pdaimporttest", "MOBIL_ANZTAG", true, true, glHookStatus::Beendet, false, false},
        {"std_pdaimport", "PDA", false, true, glHookStatus::Zeitueberschreitung, true, false},
        {"std_fehlt", "NET", true, false, glHookStatus::NichtVorhanden, false, true},
    };
    int tag = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.programm);
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {zpau}"))).ok());
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = 'B'"))).ok());
        if (f.mobilDa)
            zeilen("zpau", {{{"zpau_nr", "MOBIL"}}});
        if (f.zeilen)
            zeilen("mob_disp", {{{"unit_nr", "G1"}, {"username", "anna"}, {"dispdat", kTag.addDays(tag)},
                                 {"disp_ts", QDateTime(kTag.addDays(tag), QTime(7, 0))}, {"auft_nr", "A1"}}});
        ++tag;
        QFile::remove(aus);
        vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Aelter);
        e.importprogramm = QString::fromLatin1(f.programm);
        e.importmodus = QString::fromLatin1(f.modus);
        vz::stap::Importoptionen o;
        o.wartezeitMs = 500;
        auto r = vz::stap::aelterOeffnen(*sitzung, e, o);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_EQ(int(r->import.status), int(f.status));
        EXPECT_EQ(r->import.logzeile.isEmpty(), f.status == glHookStatus::Beendet) << r->import.logzeile.toStdString();
        if (f.status == glHookStatus::Beendet) {
            EXPECT_EQ(vz::test::hookAusgabe(aus), QStringList{QString::fromLatin1(f.modus)});
        }
        EXPECT_EQ(r->pausenmeldung.isEmpty(), !f.mitPausenmeldung);
        EXPECT_EQ(r->einstellungen.pause1.toStdString(), f.mobilDa ? "MOBIL" : "");
        EXPECT_EQ(r->bildung.gefunden, f.zeilen);
        EXPECT_EQ(r->keinestapel, f.keinestapel);
        EXPECT_EQ(r->stapelmeldung.toStdString(), f.keinestapel ? " Es sind keine Buchungstapel vorhanden! " : "");
    }
}

// A head "K" reads the captured lines of its number without the booked ones,
// in time-stamp order with the ids 1, 2, …; the time line of "XX99" takes no
// lookup; the others go through the line rules (the order's activity, the
// markers of an unknown order and activity with "F"); staff, vehicles and
// material come to their line by time stamp; durations take the "MOBIL" pause
// off the lines and the vehicle's shown figure, not its booked hours; every
// staff row holds the batch's actual hours.
TEST_P(Stapelaelter, OpenBatchReadsTheCapturedLinesWithRulesAndDurations)
{
    erfasst("K");
    const vz::stap::Dauerquellen q = quellen();
    vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Aelter);
    auto g = vz::stap::stapelLesen(*sitzung, Generation::Aelter, 5, e, &q);
    ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
    EXPECT_FALSE(g->leer);
    EXPECT_EQ(g->datum, kTag) << "the day is the first ten characters of the description";
    EXPECT_EQ(g->vonuhr.toStdString() + "-" + g->bisuhr.toStdString(), "06:00-18:00")
        << "the booked line widens the span";

    EXPECT_EQ(bild(vz::stap::kCurStapel, {"id", "disp_ts", "auft_text", "aart_nr", "aart_bez", "status", "text",
                                             "dispanzstd", "pause"}),
              text(QStringList{"1|07|Hecke schneiden|PFL|Pflege||Hecke schneiden|8.5|0.5",
                           "2|08|>>>>> Auftrag fehlt <<<<<||||Urlaub|8|0",
                           "3|10|>>>>> Auftrag fehlt <<<<<|ZZZ|>>>>> Tätigkeit falsch <<<<<|F|Laub|1|0"}));
    EXPECT_EQ(bild(vz::stap::kCurPers, {"id_disp", "disp_ts", "name", "vonuhr", "bisuhr", "anzstd", "ist"}),
              text(QStringList{"1|07|Albers, Eva|07:00|16:00|8.25|17.5", "3|10|>>>>> Mitarbeiter fehlt <<<<<|10:00|10:30|0.5|17.5"}))
        << "a staff row loses its day model's pause; the row of the booked line is not read";
    EXPECT_EQ(bild(vz::stap::kCurFuma, {"id_disp", "fuma_bez", "vonuhr", "bisuhr", "anzstd", "anzstdanz"}),
              text(QStringList{"1|Pritsche MAN|07:00|16:00|2|1.3"}));
    EXPECT_EQ(bild(vz::stap::kCurArti, {"id_disp", "arti_text", "einheitbez", "menge"}), text(QStringList{"1|Kies 0/16|t|2"}));
    EXPECT_EQ(bild(vz::stap::kCurZeit, {"pers_nr", "zkto_nr", "anzmin"}), text(QStringList{"P1|0500|90"}));
    EXPECT_TRUE(g->zuschlaege);
}

// Installation 145 reads a time line as "Buchung Zeit" and asks for the day
// view; installation 146 holds the staff rows' total pause in minutes (the
// others in hours), and its day-model pause also comes off the line.
TEST_P(Stapelaelter, InstallationsReadTimeLinesAndTotalPauseTheirWay)
{
    erfasst("K");
    const vz::stap::Dauerquellen q = quellen();
    struct Fall {
        vz::Installation installation;
        const char *zeitzeile;
        bool zeitbuchung;
        const char *personPause;
        const char *zeilenstunden;
    };
    const Fall faelle[] = {
        {vz::Installation::ZuschlagTextspalte, "Buchung Zeit", true, "0.75", "8.5"},
        {vz::Installation::ZuschlagStundenmaske, "Urlaub", false, "45", "8.25"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.installation));
        vz::stap::Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(Generation::Aelter);
        vz::stap::stapelregeln(f.installation, e);
        auto g = vz::stap::stapelLesen(*sitzung, Generation::Aelter, 5, e, &q);
        ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
        EXPECT_EQ(g->zeitbuchung, f.zeitbuchung);
        const QStringList linien = reihen(vz::stap::kCurStapel, {"text", "dispanzstd"});
        ASSERT_EQ(linien.size(), 3);
        EXPECT_EQ(linien[1].section(u'|', 0, 0).toStdString(), f.zeitzeile);
        EXPECT_EQ(linien[0].section(u'|', 1, 1).toStdString(), f.zeilenstunden);
        const QStringList personen = reihen(vz::stap::kCurPers, {"pause"});
        ASSERT_FALSE(personen.isEmpty());
        EXPECT_EQ(personen.first().toStdString(), f.personPause);
    }
}

// A corrected head reads its copies as they were saved (texts, markers and
// status of the line, the staff name), not the captured lines; the hook of
// the older form runs at every choice, also of a corrected batch, with its six
// arguments; the labels name device and span.
TEST_P(Stapelaelter, CorrectedBatchReadsItsCopiesAndTheHookGetsSixArguments)
{
    erfasst("C");
    zeilen("mob_stapel_korr", {{{"stapel", "5"}, {"disp_ts", um(7)}, {"auft_nr", "A1"}, {"auft_text", "Gespeichert"},
                                {"aart_nr", "PFL"}, {"status", "F"}, {"dispvonuhr", "07:00"}, {"dispbisuhr", "09:00"},
                                {"dispanzstd", 2}, {"text", "korrigiert"}},
                               {{"stapel", "50"}, {"disp_ts", um(8)}, {"auft_nr", "A1"}}});
    zeilen("mob_pers_korr", {{{"id", 4}, {"stapel", 5}, {"disp_ts", um(7)}, {"pers_nr", "P7"}, {"name", "Von Hand"},
                              {"vonuhr", "07:00"}, {"bisuhr", "09:00"}, {"anzstd", 2}}});
    const vz::test::HookInstallation installation;
    const QString aus = installation.fxp() + QStringLiteral("/args.txt");
    vz::test::argumentSkript(installation.fxp(), QStringLiteral("autobuchung"), aus);
    vz::stap::Stapeleinstellungen e = vz::stap::init_kunden(Generation::Aelter);
    e.fxpautobuchung = QStringLiteral("autobuchung");
    auto l = vz::stap::init_lesenstapel(*sitzung, Generation::Aelter, 5, e, true);
    ASSERT_TRUE(l.ok()) << l.error().text.toStdString();
    EXPECT_EQ(vz::test::hookAusgabe(aus).join(u'|').toStdString(), "G1|P1|anna|000005|16.03.2026 18:30:05|16.03.2026");
    EXPECT_EQ(bild(vz::stap::kCurStapel, {"id", "auft_text", "status", "text", "dispanzstd"}),
              text(QStringList{"1|Gespeichert|F|korrigiert|2"}))
        << "the copy's row of batch 50 is not batch 5's";
    EXPECT_EQ(bild(vz::stap::kCurPers, {"id_disp", "pers_nr", "name", "anzstd"}),
              text(QStringList{"1|P7|Von Hand|2"}))
        << "the copy's row with the name it was saved with, tied to its line by time stamp";
    EXPECT_EQ(l->geraetText.toStdString(), "Gerät: - Gerät Eins Stapel: 5");
    EXPECT_EQ(l->zeitspanneText.toStdString(), " - 07:00 bis 09:00");
    EXPECT_EQ(l->datumText.toStdString(), "16.03.2026 Montag");
    EXPECT_TRUE(l->originalAn);
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapelaelter, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
