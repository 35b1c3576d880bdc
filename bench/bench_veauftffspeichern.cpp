// The quick entry's take-over (veauftff, `uebernehmen`): one person and day
// with two vehicles, two surcharges and a pause, typed into the open form as
// a person types it and taken over, for
// - "jahr": a person with a year of bookings (a disposition every working
//   day with its staff line, a vehicle line on every third, the day's time
//   values: attendance, target, pause, balance, a surcharge on every fifth);
// - "woche": a person with a week of such bookings;
// - "team5": the person of a year with four more of a year as a team.
// The take-over of "jahr" is recorded (platform/db/statementrecorder.h) and
// run again as the engine's own prepared statements in one transaction
// (bench/rohanweisung.h), reading every row and column they answer: "roh".
// The raw side runs the statements on the database's tables; those on the
// working cursors (the form's list and the drafts' staging, temporary tables
// a hand-written save keeps in its memory) and the one-off texts (levels,
// CREATE/DROP of working cursors) are counted, not run.
// The form is opened and the entry typed before each take-over, and what the
// take-over wrote is deleted after it (neither is timed), so every take-over
// books on the same day with the same history; the repetitions of the cases
// alternate. Prints the median of each case, its statements (the
// connection's statement counter) and the ratios the save aims at
// (docs/performance.md), on SQLite and, with VAZIDO_TEST_PG set, on
// PostgreSQL. Run by hand from a release build:
//   build/bench/bench_veauftffspeichern [rounds]   (default 15)
// BENCH_SQL=1 prints the recorded statements of the take-over, each with the
// milliseconds since the take-over began (where the save spends); BENCH_ROH=1
// the slowest statements of each raw run.

#include "bench/benchdatenbank.h"
#include "bench/formbench.h"
#include "bench/rohanweisung.h"
#include "forms/schnellerfassung/veauftff.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/statementrecorder.h"
#include "platform/ui/interaction.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_veauftffspeichern";
const QDate kJahr(2026, 1, 1);
const QDate kTag(2026, 12, 15);     // the day booked (a Tuesday), after every day of the history
const QDate kWoche(2026, 12, 7);    // the first day of the short history (Monday to Friday)
const QStringList kTeam{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4"),
                        QStringLiteral("P5")};
const QString kKurz = QStringLiteral("W1");

[[noreturn]] void fail(const QString &text)
{
    Benchdatenbank::fail(kProgramm, text);
}

void zeilen(Session &s, const char *tabelle, const QList<RowValues> &rows)
{
    benchZeilen(s, kProgramm, tabelle, rows);
}

void ausfuehren(Session &s, const QString &sql, const QVariantList &werte = {})
{
    if (const auto r = s.execute(Query(sql, werte)); !r)
        fail(r.error().text);
}

// The bookings of `persNr` on every working day from `von` to the day before kTag.
void historie(const QString &persNr, const QDate &von, int &disp, QList<RowValues> &p, QList<RowValues> &d,
              QList<RowValues> &f, QList<RowValues> &zw)
{
    constexpr auto r = benchZeile;
    for (QDate tag = von; tag < kTag; tag = tag.addDays(1)) {
        if (tag.dayOfWeek() > 5)
            continue;
        ++disp;
        const QString auft = disp % 2 ? QStringLiteral("A1") : QStringLiteral("A2");
        p << r({{"auft_nr", auft}, {"disp_nr", disp}, {"pers_nr", persNr}, {"lfd_nr", 1}, {"dispdat", tag},
                {"anzstd", 8.0}, {"estdsatz", 40.0}, {"vonuhr", "07:00"}, {"bisuhr", "15:30"},
                {"ts", QDateTime(tag, QTime(16, 0))}});
        d << r({{"auft_nr", auft}, {"disp_nr", disp}, {"dispdat", tag}, {"pers_nr", persNr}, {"aart_nr", "T1"},
                {"text", "Hecke schneiden"}, {"auftstatus", 5}, {"dispanzstd", 8.0}, {"dispvonuhr", "07:00"},
                {"dispbisuhr", "15:30"}, {"eperskostbg", 320.0}});
        if (disp % 3 == 0)
            f << r({{"auft_nr", auft}, {"disp_nr", disp}, {"satzart", "F"}, {"fuma_nr", "LKW1"}, {"lfd_nr", 1},
                    {"dispdat", tag}, {"anzstd", 2.0}, {"km", 14.0}});
        const QString schluessel = vz::buch::buchungsschluessel(auft, disp);
        for (const auto &[konto, wert] : {std::pair{"0100", 480}, std::pair{"1200", 480}, std::pair{"PAUSE", 30},
                                          std::pair{"SALDO", 0}})
            zw << r({{"pers_nr", persNr}, {"datum", tag}, {"zkto_nr", konto}, {"wert", wert}, {"status", 1},
                     {"auft_nr", QByteArray(konto) == "1200" ? QString() : schluessel}});
        if (disp % 5 == 0)
            zw << r({{"pers_nr", persNr}, {"datum", tag}, {"zkto_nr", "Z1"}, {"wert", 60}, {"betrag", 3.5},
                     {"status", 1}, {"auft_nr", schluessel}});
    }
}

void fuellen(Session &s)
{
    constexpr auto r = benchZeile;
    zeilen(s, "info", {r({{"pvondat", QDate(2026, 12, 1)}, {"plz", "99"}})});
    QList<RowValues> pers;
    for (const QString &nr : kTeam + QStringList{kKurz})
        pers << r({{"pers_nr", nr}, {"name1", QStringLiteral("Name ") + nr}, {"name2", "Vorname"}, {"saldo", 0}});
    zeilen(s, "pers", pers);
    // orders in work (a first booking's status change is not part of the measured take-over)
    zeilen(s, "auftkopf", {r({{"auft_nr", "A1"}, {"status", 4}}), r({{"auft_nr", "A2"}, {"status", 4}})});
    zeilen(s, "aart", {r({{"aart_nr", "T1"}, {"bez", "Mähen"}})});
    zeilen(s, "fuma", {r({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}}),
                       r({{"satzart", "F"}, {"fuma_nr", "LKW2"}, {"bez1", "Pritsche"}})});
    zeilen(s, "zkto", {r({{"zkto_nr", "Z1"}, {"typ", 4}, {"format1", 1}}), r({{"zkto_nr", "Z4"}, {"typ", 4}, {"format1", 4}}),
                       r({{"zkto_nr", "PAUSE"}, {"typ", 1}, {"format1", 1}}),
                       r({{"zkto_nr", "0100"}, {"typ", 1}, {"format1", 1}}),
                       r({{"zkto_nr", "1200"}, {"typ", 1}, {"format1", 1}}),
                       r({{"zkto_nr", "SALDO"}, {"typ", 1}, {"format1", 1}})});
    int disp = 0;
    QList<RowValues> p, d, f, zw;
    for (const QString &nr : kTeam)
        historie(nr, kJahr, disp, p, d, f, zw);
    historie(kKurz, kWoche, disp, p, d, f, zw);
    // the target of the day booked
    for (const QString &nr : kTeam + QStringList{kKurz})
        zw << r({{"pers_nr", nr}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 480}, {"status", 1}, {"auft_nr", ""}});
    std::fprintf(stderr, "filling %lld dispositions ...\n", static_cast<long long>(d.size()));
    zeilen(s, "auftpers", p);
    zeilen(s, "auftdisp", d);
    zeilen(s, "auftfuma", f);
    zeilen(s, "zeitwert", zw);
}

// What a take-over wrote on kTag, deleted (the day's target stays).
void aufraeumen(Session &s)
{
    for (const char *t : {"auftpers", "auftfuma", "auftdisp"})
        ausfuehren(s, QStringLiteral("DELETE FROM {%1} WHERE \"dispdat\" = ?").arg(QLatin1String(t)), {kTag});
    ausfuehren(s, QStringLiteral("DELETE FROM {fumakost} WHERE \"datum\" = ?"), {kTag});
    ausfuehren(s, QStringLiteral("DELETE FROM {zeitwert} WHERE \"datum\" = ? AND \"zkto_nr\" <> '1200'"), {kTag});
}

// ---- the entry typed as a person types it (the fixture of the form tests does the same)

void tippen(QWidget *feld, const QString &text)
{
    feld->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Delete);
    for (const QChar c : text) {
        const int taste = c.toUpper().unicode();
        const Qt::KeyboardModifiers mod = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent druck(QEvent::KeyPress, taste, mod, QString(c));
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, taste, mod, QString(c));
        QApplication::sendEvent(feld, &los);
    }
    QTest::keyClick(feld, Qt::Key_Tab);
    QApplication::processEvents();
}

struct Fall {
    const char *name;
    QString person;
    bool team;
};

struct Wert {
    double ms = 0;
    quint64 anweisungen = 0;
};

// One take-over of the case on a freshly opened form, its statements
// recorded into `aufnahme` when given; what it wrote is deleted afterwards.
Wert uebernahme(Benchdatenbank &b, vz::ui::ScriptedInteraction &boxen, const Fall &fall,
                std::vector<RecordedStatement> *aufnahme = nullptr)
{
    schnellerfassung f;
    if (!f.prepare())
        fail(QStringLiteral("the form did not open"));
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    f.firstShown();
    QApplication::processEvents();
    tippen(f.getPerson, fall.person);
    if (fall.team) {
        f.getctrlTeamBuch->setChecked(true);
        Cursor *c = f.datensitzung()->cursor(QStringLiteral("curPersonen"));
        for (const QString &p : kTeam.mid(1))
            if (const Status st = c->append({{QStringLiteral("aktiv"), true}, {QStringLiteral("pers_nr"), p},
                                             {QStringLiteral("name"), f.personName(p)}});
                !st)
                fail(st.error().text);
    }
    tippen(f.getVonDatum, kTag.toString(QStringLiteral("dd.MM.yyyy")));
    tippen(f.getAuftrag, QStringLiteral("A1"));
    tippen(f.getAart, QStringLiteral("T1"));
    tippen(f.getAnzStd, QStringLiteral("7.5"));
    f.getZeitVon->setText(QStringLiteral("07:00"));
    f.getZeitBis->setText(QStringLiteral("15:30"));
    f.getPause->setWert(0.5);
    f.getStdSatz->setWert(40);
    f.getZkto[0]->setText(QStringLiteral("Z1"));
    f.getZktoWert[0]->setWert(2);
    f.getZktoBetrag[0]->setWert(3.5);
    f.getZkto[1]->setText(QStringLiteral("Z4"));
    f.getZktoWert[1]->setWert(12.5);
    f.getZktoBetrag[1]->setWert(1);
    tippen(f.getFM[0]->textfeld(), QStringLiteral("LKW1"));
    tippen(f.getFM[1]->textfeld(), QStringLiteral("LKW2"));
    for (int i : {0, 1}) {
        f.getFumaStd[std::size_t(i)]->setWert(2);
        f.getFumaKm[std::size_t(i)]->setWert(14);
    }
    // the text last: F10 pressed in a vehicle's hours field warns about them
    // once the cleared mask moves the focus (the duration is then empty)
    tippen(f.getText, QStringLiteral("Rasen"));
    const qsizetype gezeigt = boxen.shown().size();
    Session &s = *b.session;
    const quint64 vorher = s.connection().statementCount();
    QElapsedTimer uhr;
    if (aufnahme)
        setStatementRecorder([aufnahme, &uhr](const RecordedStatement &a) {
            aufnahme->push_back(a);
            if (qEnvironmentVariableIsSet("BENCH_SQL"))
                std::fprintf(stderr, "%8.2f ms  %s\n", double(uhr.nsecsElapsed()) / 1e6, qPrintable(a.sql.left(90)));
        });
    uhr.start();
    const bool ok = f.uebernehmen(true);
    const Wert w{double(uhr.nsecsElapsed()) / 1e6, s.connection().statementCount() - vorher};
    if (aufnahme)
        setStatementRecorder({});
    if (!ok || boxen.shown().size() != gezeigt) {
        QStringList texte;
        for (qsizetype i = gezeigt; i < boxen.shown().size(); ++i)
            texte << boxen.shown().at(i).box.text;
        fail(QStringLiteral("take-over of %1 refused: %2").arg(QLatin1String(fall.name), texte.join(QStringLiteral(" / "))));
    }
    auto n = s.query(Query(QStringLiteral("SELECT COUNT(*) FROM {auftpers} WHERE \"dispdat\" = ?"), {kTag}));
    auto v = s.query(Query(QStringLiteral("SELECT COUNT(*) FROM {auftfuma} WHERE \"dispdat\" = ?"), {kTag}));
    const int erwartet = fall.team ? int(kTeam.size()) : 1;
    if (!n || !v || n->rows.value(0).value(0).toInt() != erwartet || v->rows.value(0).value(0).toInt() != 2)
        fail(QStringLiteral("take-over of %1 wrote other rows than one staff line a person and two vehicle lines")
                 .arg(QLatin1String(fall.name)));
    f.done(0);
    QApplication::processEvents();
    aufraeumen(s);
    return w;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void messen(Engine engine, int runden, vz::ui::ScriptedInteraction &boxen)
{
    Benchdatenbank b;
    benchdatenbankOeffnen(b, kProgramm, engine, QStringLiteral("bench_veauftff"),
                          {"glprog", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage",
                           "rtag", "zpla", "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl",
                           "auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf",
                           "auftplan", "auft", "arti", "artibest", "aart", "obje", "fuma", "fumavesa", "lobe", "tepe",
                           "tepekopf", "logp", "karb", "grup", "strasse", "mast", "kost"});
    fuellen(*b.session);
    const QString ordner = b.db->config().dataFolder;
    ProjektUmgebung().set(QStringLiteral("setpath"), ordner + u'/');
    setDataSearchPath({ordner});
    setDatabaseOpener([&b](const QString &, const QString &name) -> Result<std::shared_ptr<Database>> {
        if (name == databaseName())
            return b.db;
        return makeError(errc::Engine, QStringLiteral("keine zweite Datenbank"));
    });
    glSetAktuelleDatenbankPfad(&currentDataFolder);
    setCurrentSession(b.session);
    const Fall jahr{"jahr", QStringLiteral("P1"), false}, woche{"woche", kKurz, false}, team{"team5", QStringLiteral("P1"), true};
    // warm up: every case once (the forms' first openings, the engines' caches)
    for (const Fall *f : {&jahr, &woche, &team})
        (void)uebernahme(b, boxen, *f);
    // the take-over's statements on the database's tables run raw (those on
    // working cursors are the form's and the drafts' memory)
    RohVerbindung verbindung;
    verbindung.oeffnen(b, kProgramm);
    std::vector<RecordedStatement> liste;
    (void)uebernahme(b, boxen, jahr, &liste);
    RoherLauf roh(verbindung, QStringLiteral("ff"), liste, [](const QString &sql) {
        return sql.contains(QLatin1String("temp."), Qt::CaseInsensitive);
    });
    std::vector<double> j, w, t, r, jr;
    quint64 nJahr = 0, nWoche = 0, nTeam = 0;
    for (int i = 0; i < runden; ++i) {
        const Wert a = uebernahme(b, boxen, jahr);
        const double rm = roh.laufen();
        aufraeumen(*b.session);
        j.push_back(a.ms);
        r.push_back(rm);
        jr.push_back(a.ms / rm);
        nJahr = a.anweisungen;
        const Wert c = uebernahme(b, boxen, woche);
        w.push_back(c.ms);
        nWoche = c.anweisungen;
        const Wert d = uebernahme(b, boxen, team);
        t.push_back(d.ms);
        nTeam = d.anweisungen;
    }
    const char *name = engine == Engine::Postgres ? "postgres" : "sqlite";
    const double mj = median(j), mw = median(w), mt = median(t), mr = median(r);
    std::printf("%-8s take-over, a year of history: %.2f ms (%llu statements); the same statements raw %.2f ms "
                "(%zu prepared, %zu distinct: %s; %d texts left to the one transaction); take-over / raw %.2f "
                "(median of the pairs)\n",
                name, mj, static_cast<unsigned long long>(nJahr), mr, roh.anweisungen(), roh.verschiedene(),
                qPrintable(roh.arten()), roh.texte(), median(jr));
    std::printf("%-8s   (%d statements on working cursors not run raw)\n", name, roh.weggelassen());
    std::printf("%-8s a week of history: %.2f ms (%llu statements); year / week %.2f\n", name, mw,
                static_cast<unsigned long long>(nWoche), mj / mw);
    std::printf("%-8s a team of five: %.2f ms (%llu statements); team / one person %.2f\n", name, mt,
                static_cast<unsigned long long>(nTeam), mt / mj);
    std::fflush(stdout);
    setCurrentSession(nullptr);
    glSetAktuelleDatenbankPfad({});
    setDatabaseOpener({});
    setDataSearchPath({});
    b.session.reset();
    b.schemaLoeschen();
}

} // namespace

int main(int argc, char **argv)
{
    // the settings of the form tests: a user with every program right, the full layout
    const auto t = [](const char *wert) { return QVariant(QString::fromUtf8(wert)); };
    Formbench bench(argc, argv,
                    {{"ohnemeldungen", t("0")}, {"user_nr", t("U1")}, {"kennwort", t("MUELLER")}, {"keinpasswort", t("0")},
                     {"resize", t("0")}, {"modusändernneu", t("1")}, {"stammdatenmodus", t("")}, {"toawkey", t("")},
                     {"webauftrag", t("0")}, {"VEAUFTFFStundenProTag", t("16")}, {"zkto_mehr", t("0200")},
                     {"VEAUFTFFMaske", t("8")}, {"zkto_anwesend", t("0100")}, {"zkto_pause", t("PAUSE")},
                     {"zkto_soll", t("1200")}, {"zkto_saldo", t("SALDO")}, {"rechteprog", QString(254, u'2')},
                     {"BuchungsPeriode", QDate(2026, 12, 1)}});
    vz::Clock::setFixed(QDateTime(kTag, QTime(16, 0)));
    vz::ui::ScriptedInteraction boxen;
    boxen.install();
    // the team dialog closed as it opened: the team is entered into the form's list directly
    vz::kl::formAnmelden(QStringLiteral("toveauftffteam"), [](const QVariantList &) {});
    const int runden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    messen(Engine::Sqlite, runden, boxen);
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG"))
        messen(Engine::Postgres, runden, boxen);
    vz::kl::formAnmelden(QStringLiteral("toveauftffteam"), {});
    vz::Clock::reset();
    return 0;
}

