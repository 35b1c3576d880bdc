// The hook runner: bare names found without regard to case, argument lists
// without a shell, the bounded wait, one log-book line per failed run,
// condition programs, and the exchange of a cursor's rows through an xBase
// table - on both engines.

#include "tests/programs/gldatentest.h"
#include "tests/programs/hooktest.h"

#include "platform/db/xbase.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>

using namespace vz::db;
using vz::test::GlDatenTest;

namespace {

// ---- the test binary as a hook

int hookRolle(const QString &rolle)
{
    const QStringList args = QCoreApplication::arguments().mid(1);
    {
        QFile aus(qEnvironmentVariable("VAZIDO_HOOK_AUSGABE"));
        if (aus.open(QIODevice::WriteOnly | QIODevice::Truncate))
            aus.write(args.join(u'\n').toUtf8() + '\n');
    }
    if (rolle == QLatin1String("argumente"))
        return 0;
    const QString datei = args.value(args.size() - 1);
    if (rolle == QLatin1String("kaputt")) {
        QFile f(datei);
        return f.resize(20) ? 0 : 9;
    }
    if (rolle == QLatin1String("weniger")) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadWrite) || !f.seek(4))
            return 9;
        const char eins[4] = {1, 0, 0, 0};
        return f.write(eins, 4) == 4 ? 0 : 9;
    }
    XbaseOptions o;
    o.readOnly = false;
    auto t = XbaseTable::open(datei, o);
    if (!t)
        return 9;
    if (rolle == QLatin1String("wert")) {
        // the record of account VAZIDO_HOOK_KONTO gets the value VAZIDO_HOOK_WERT
        const QString konto = qEnvironmentVariable("VAZIDO_HOOK_KONTO");
        const int feld = (*t)->fieldIndex(QStringLiteral("zkto_nr"));
        for (qint64 i = 1; i <= (*t)->recordCount(); ++i) {
            auto r = (*t)->read(i);
            if (!r)
                return 9;
            if (r->values[feld].toString().trimmed() == konto)
                return (*t)->write(i, {{QStringLiteral("wert"), qEnvironmentVariable("VAZIDO_HOOK_WERT").toDouble()}})
                           ? 0
                           : 9;
        }
        return 7;
    }
    if (rolle == QLatin1String("logisch")) // the logical field VAZIDO_HOOK_FELD of record 1 set
        return (*t)->write(1, {{qEnvironmentVariable("VAZIDO_HOOK_FELD"), true}}) ? 0 : 9;
    auto erster = (*t)->read(1);
    if (!erster)
        return 9;
    const QVariant pers = erster->values[(*t)->fieldIndex(QStringLiteral("pers_nr"))];
    const QVariant datum = erster->values[(*t)->fieldIndex(QStringLiteral("datum"))];
    if (rolle == QLatin1String("aendern") || rolle == QLatin1String("aendernstatus3")) {
        if (!(*t)->write(1, {{QStringLiteral("wert"), 99}, {QStringLiteral("text"), QStringLiteral("vom Hook ü")}}))
            return 9;
        if (rolle == QLatin1String("aendernstatus3"))
            return 3;
        if (!(*t)->setDeleted(2, true))
            return 9;
        auto n = (*t)->append({{QStringLiteral("pers_nr"), pers},
                               {QStringLiteral("datum"), datum},
                               {QStringLiteral("zkto_nr"), QStringLiteral("NEU")},
                               {QStringLiteral("wert"), 15},
                               {QStringLiteral("status"), 1}});
        return n ? 0 : 9;
    }
    if (rolle == QLatin1String("fremd")) {
        if (!(*t)->write(1, {{QStringLiteral("wert"), 1}}))
            return 9;
        auto n = (*t)->append({{QStringLiteral("pers_nr"), QStringLiteral("ANDERER")},
                               {QStringLiteral("datum"), datum},
                               {QStringLiteral("zkto_nr"), QStringLiteral("NEU")}});
        return n ? 0 : 9;
    }
    if (rolle == QLatin1String("anderertag")) {
        auto n = (*t)->append({{QStringLiteral("pers_nr"), pers},
                               {QStringLiteral("datum"), datum.toDate().addDays(-1)},
                               {QStringLiteral("zkto_nr"), QStringLiteral("NEU")}});
        return n ? 0 : 9;
    }
    return 8;
}

class HookKind : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString rolle = qEnvironmentVariable("VAZIDO_HOOK_ROLLE");
        if (!rolle.isEmpty())
            ::_exit(hookRolle(rolle));
    }
};

[[maybe_unused]] ::testing::Environment *const g_hookKind = ::testing::AddGlobalTestEnvironment(new HookKind);

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of the log book's records in `ordner`.
QStringList logbuch(const QString &ordner)
{
    const QByteArray all = readFile(ordner + QStringLiteral("/LOGBUCH.BIN"));
    QStringList out;
    for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
        out.append(QString::fromLatin1(all.mid(i, 250)).trimmed());
    return out;
}

class GlHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), daten.path());
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        ui.install();
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    QStringList log() const { return logbuch(daten.path()); }

    vz::test::TempDir daten;
    vz::test::TempDir hooks;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
};

} // namespace

TEST_F(GlHook, ArgumenteKommenAlsListeOhneShellAn)
{
    const QString aus = hooks.file(QStringLiteral("args.txt"));
    vz::test::hookSkript(hooks.path(), QStringLiteral("Morlinghof_VvVorZE"),
                         "printf '%s\\n' \"$@\" > \"" + QFile::encodeName(aus) + "\"\npwd >> \"" + QFile::encodeName(aus) + "\"");
    const QStringList argumente = {QStringLiteral("P001"), QStringLiteral("20260315"), QStringLiteral("zeitwert"),
                                   QStringLiteral("pers"), QStringLiteral("a b; rm -rf $HOME"), QStringLiteral("\"V\"")};
    // found without regard to case
    const glHookErgebnis e = glHookAusfuehren(hooks.path(), QStringLiteral("morlinghof_vvvorze"), argumente);
    EXPECT_EQ(e.status, glHookStatus::Beendet);
    EXPECT_EQ(e.exitCode, 0);
    EXPECT_TRUE(e.logzeile.isEmpty());
    QStringList zeilen = vz::test::hookAusgabe(aus);
    ASSERT_EQ(zeilen.size(), argumente.size() + 1);
    EXPECT_EQ(QDir(zeilen.takeLast()), QDir(glPRGPfad())); // run in the installation folder
    EXPECT_EQ(zeilen, argumente);
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GlHook, NameMitOrdnerFehlendeDateiUndFehlerstatusGebenEineLogzeile)
{
    vz::test::TempDir unter;
    const QString gelaufen = hooks.file(QStringLiteral("gelaufen"));
    vz::test::hookSkript(hooks.path(), QStringLiteral("hook"), "touch \"" + QFile::encodeName(gelaufen) + "\"");
    vz::test::hookSkript(hooks.path(), QStringLiteral("drei"), "exit 3");
    ::chmod(QFile::encodeName(vz::test::hookSkript(hooks.path(), QStringLiteral("gesperrt"), "exit 0")).constData(), 0644);
    QDir(hooks.path()).mkdir(QStringLiteral("sub"));
    vz::test::hookSkript(hooks.path() + QStringLiteral("/sub"), QStringLiteral("hook"), "touch \"" + QFile::encodeName(gelaufen) + "\"");
    struct Fall {
        QString name;
        glHookStatus status;
        QString zeile; // the start of the log line
    };
    const QList<Fall> faelle = {
        {QStringLiteral("sub/hook"), glHookStatus::NameAbgelehnt, QStringLiteral("Das Programm sub/hook wird nicht ausgeführt")},
        {QStringLiteral("sub\\hook"), glHookStatus::NameAbgelehnt, QStringLiteral("Das Programm sub\\hook wird nicht")},
        {QStringLiteral("../") + QFileInfo(hooks.path()).fileName() + QStringLiteral("/hook"), glHookStatus::NameAbgelehnt,
         QStringLiteral("Das Programm ../")},
        {QStringLiteral(".."), glHookStatus::NameAbgelehnt, QStringLiteral("Das Programm .. wird nicht")},
        {QStringLiteral("C:hook"), glHookStatus::NameAbgelehnt, QStringLiteral("Das Programm C:hook wird nicht")},
        {QStringLiteral("fehlt_VvVorZE"), glHookStatus::NichtVorhanden, QStringLiteral("fehlt_VvVorZE ist nicht vorhanden!")},
        {QStringLiteral("gesperrt"), glHookStatus::NichtGestartet, QStringLiteral("Das Programm ")},
        {QStringLiteral("drei"), glHookStatus::Fehlerstatus, QStringLiteral("Das Programm ")},
    };
    int zeilen = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        const glHookErgebnis e = glHookAusfuehren(hooks.path(), f.name, {QStringLiteral("1")});
        EXPECT_EQ(e.status, f.status);
        EXPECT_TRUE(e.logzeile.startsWith(f.zeile)) << e.logzeile.toStdString();
        EXPECT_EQ(log().size(), ++zeilen) << "one line per run";
        EXPECT_TRUE(log().last().contains(e.logzeile.left(150))) << log().last().toStdString();
    }
    EXPECT_TRUE(log().last().contains(QLatin1String("endete mit dem Status 3"))) << log().last().toStdString();
    EXPECT_FALSE(QFile::exists(gelaufen)) << "no refused name ran";
    EXPECT_TRUE(ui.shown().isEmpty()) << "the log book is the report, never a box";
    // no name: nothing at all
    EXPECT_EQ(glHookAusfuehren(hooks.path(), QStringLiteral("  "), {}).status, glHookStatus::KeinName);
    EXPECT_EQ(log().size(), zeilen);
}

TEST_F(GlHook, EinProgrammUeberDieWartezeitWirdMitSeinenKindernBeendet)
{
    const QString pidDatei = hooks.file(QStringLiteral("pid"));
    vz::test::hookSkript(hooks.path(), QStringLiteral("langsam"),
                         "sleep 30 &\necho $! > \"" + QFile::encodeName(pidDatei) + "\"\nwait");
    QElapsedTimer uhr;
    uhr.start();
    const glHookErgebnis e = glHookAusfuehren(hooks.path(), QStringLiteral("langsam"), {}, nullptr, 800);
    EXPECT_LT(uhr.elapsed(), 20000);
    EXPECT_EQ(e.status, glHookStatus::Zeitueberschreitung);
    EXPECT_TRUE(e.logzeile.contains(QLatin1String("nicht geendet und wurde abgebrochen"))) << e.logzeile.toStdString();
    ASSERT_EQ(log().size(), 1);
    // the program's own child went with it (gone, or a zombie nobody reaps)
    const pid_t kind = pid_t(readFile(pidDatei).trimmed().toLongLong());
    ASSERT_GT(kind, 0);
    bool weg = false;
    for (int i = 0; i < 200 && !weg; ++i) {
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(kind));
        weg = stat.isEmpty() || stat.contains(") Z ");
        if (!weg)
            QThread::msleep(25);
    }
    EXPECT_TRUE(weg);
}

TEST_F(GlHook, BedingungsprogrammNullWahrEinsFalschSonstFalschMitLogzeile)
{
    vz::test::hookSkript(hooks.path(), QStringLiteral("ja"), "exit 0");
    vz::test::hookSkript(hooks.path(), QStringLiteral("nein"), "exit 1");
    vz::test::hookSkript(hooks.path(), QStringLiteral("kaputt"), "exit 7");
    vz::test::hookSkript(hooks.path(), QStringLiteral("ewig"), "exec sleep 30");
    struct Fall {
        const char *name;
        bool antwort;
        int logzeilen;
    };
    const Fall faelle[] = {{"ja", true, 0}, {"JA", true, 0}, {"nein", false, 0}, {"kaputt", false, 1},
                           {"fehlt", false, 1}, {"ewig", false, 1}, {"x/ja", false, 1}};
    int zeilen = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(glBedingungsprogramm(hooks.path(), QString::fromLatin1(f.name), {QStringLiteral("P001"), QStringLiteral("20260316")}, 500),
                  f.antwort);
        zeilen += f.logzeilen;
        EXPECT_EQ(log().size(), zeilen);
    }
    EXPECT_TRUE(log().at(0).contains(QStringLiteral("Status 7; die Bedingung gilt als nicht erfüllt"))) << log().at(0).toStdString();
}

// ---- the exchange, on both engines

namespace {


const QDate kTag(2026, 3, 16);

RowValues wert(const char *pers, const QDate &tag, const char *konto, double w, const char *text = "")
{
    return {{QStringLiteral("pers_nr"), QString::fromLatin1(pers)},
            {QStringLiteral("datum"), tag},
            {QStringLiteral("zkto_nr"), QString::fromLatin1(konto)},
            {QStringLiteral("wert"), w},
            {QStringLiteral("status"), 1},
            {QStringLiteral("text"), QString::fromUtf8(text)}};
}

class GlHookAustauschTest : public GlDatenTest {
protected:
    const char *dictionary() const override { return vz::test::kHookZeitwert; }
    QList<SeedRows> seeds() const override
    {
        return {{QStringLiteral("zeitwert"),
                 {wert("P1", kTag, "A1", 10), wert("P1", kTag, "A2", 20), wert("P1", kTag, "A3", 30, "Łódź"),
                  wert("P1", kTag.addDays(-1), "A1", 5), wert("P2", kTag, "A1", 7), wert("P10", kTag, "A1", 8)}}};
    }

    Cursor &zeitwert(Session &s)
    {
        return use(s, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_1"), Buffering::Table));
    }

    // The exchange of the person's rows of the day, run by the test binary
    // in `rolle`.
    glHookErgebnis lauf(Cursor &c, const QString &rolle, const QString &person = QStringLiteral("P1"))
    {
        vz::test::hookProgramm(hooks.path(), QStringLiteral("VorSummen"));
        vz::test::HookRolle r(rolle, hooks.file(QStringLiteral("args.txt")));
        glHookAustausch a;
        a.cursor = &c;
        a.auswahl = Condition::eq(QStringLiteral("pers_nr"), person) && Condition::eq(QStringLiteral("datum"), kTag);
        return glHookAusfuehren(hooks.path(), QStringLiteral("vorsummen"), {person, QStringLiteral("20260316")}, &a);
    }

    static QMap<QString, double> tag(Cursor &c, const char *person, const QDate &d = kTag)
    {
        return vz::test::hookTag(c, QString::fromLatin1(person), d);
    }

    vz::test::TempDir hooks;
};

} // namespace

TEST_P(GlHookAustauschTest, DieAntwortAendertLoeschtUndErgaenztDieZeilenImPuffer)
{
    Session &s = current();
    Cursor &c = zeitwert(s);
    ASSERT_TRUE(c.locate(Condition::eq(QStringLiteral("pers_nr"), QStringLiteral("P2"))).value());
    const qint64 stand = c.recno();

    const glHookErgebnis e = lauf(c, QStringLiteral("aendern"));
    EXPECT_EQ(e.status, glHookStatus::Beendet);
    EXPECT_TRUE(e.uebernommen) << e.logzeile.toStdString();
    EXPECT_EQ(c.recno(), stand) << "the cursor stands where it stood";

    const QStringList args = vz::test::hookAusgabe(hooks.file(QStringLiteral("args.txt")));
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], QStringLiteral("P1"));
    EXPECT_EQ(args[1], QStringLiteral("20260316"));
    EXPECT_TRUE(args[2].endsWith(QLatin1String("/zeitwert.dbf"))) << args[2].toStdString();
    EXPECT_FALSE(QFile::exists(args[2])) << "the exchange folder is removed";

    EXPECT_EQ(tag(c, "P1"), (QMap<QString, double>{{QStringLiteral("A1"), 99}, {QStringLiteral("A3"), 30}, {QStringLiteral("NEU"), 15}}));
    EXPECT_EQ(tag(c, "P1", kTag.addDays(-1)), (QMap<QString, double>{{QStringLiteral("A1"), 5}}));
    EXPECT_EQ(tag(c, "P2"), (QMap<QString, double>{{QStringLiteral("A1"), 7}}));
    // a field the hook did not touch keeps its value, even one the file's code
    // page cannot hold; a row it did not touch is no change
    ASSERT_TRUE(c.locate(Condition::eq(QStringLiteral("zkto_nr"), QStringLiteral("A1"))
                         && Condition::eq(QStringLiteral("pers_nr"), QStringLiteral("P1"))
                         && Condition::eq(QStringLiteral("datum"), kTag))
                    .value());
    EXPECT_EQ(c.value(QStringLiteral("text")).toString().trimmed(), QStringLiteral("vom Hook ü"));
    ASSERT_TRUE(c.locate(Condition::eq(QStringLiteral("zkto_nr"), QStringLiteral("A3"))).value());
    EXPECT_EQ(c.fieldStates(), QStringLiteral("1") + QString(11, u'1'));
    EXPECT_EQ(c.value(QStringLiteral("text")).toString().trimmed(), QStringLiteral("Łódź"));
    EXPECT_EQ(c.changedRows().size(), 3);

    // saved, the rows are stored as the hook left them
    VZ_ASSERT_OK(s.tableUpdate({QStringLiteral("zeitwert")}));
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("pers_nr = 'P1' AND datum = '2026-03-16'")), 3);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("zkto_nr = 'A2'")), 0);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert")), 6);
}

TEST_P(GlHookAustauschTest, EineAntwortDieNichtLiestOderFremdeZeilenNenntWirdGanzAbgelehnt)
{
    struct Fall {
        const char *rolle;
        glHookStatus status;
        const char *grund;
    };
    const Fall faelle[] = {
        {"fremd", glHookStatus::Beendet, "gehört nicht zu den übergebenen Zeilen"},
        {"anderertag", glHookStatus::Beendet, "gehört nicht zu den übergebenen Zeilen"},
        {"kaputt", glHookStatus::Beendet, "zeitwert.dbf"},
        {"weniger", glHookStatus::Beendet, "fehlen Sätze"},
        {"aendernstatus3", glHookStatus::Fehlerstatus, "endete mit dem Status 3; seine Antwort wird nicht übernommen"},
    };
    Session &s = current();
    Cursor &c = zeitwert(s);
    int zeilen = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.rolle);
        const glHookErgebnis e = lauf(c, QString::fromLatin1(f.rolle));
        EXPECT_EQ(e.status, f.status);
        EXPECT_FALSE(e.uebernommen);
        EXPECT_TRUE(e.logzeile.contains(QString::fromUtf8(f.grund))) << e.logzeile.toStdString();
        EXPECT_FALSE(c.hasChanges()) << "nothing of a refused answer is applied";
        EXPECT_EQ(logbook().size(), ++zeilen);
    }
    EXPECT_EQ(tag(c, "P1"), (QMap<QString, double>{{QStringLiteral("A1"), 10}, {QStringLiteral("A2"), 20}, {QStringLiteral("A3"), 30}}));
}

TEST_P(GlHookAustauschTest, NurGepufferteSchreibbareCursorUndNurDieGenauenZeilen)
{
    Session &s = current();
    Cursor &ungepuffert = use(s, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_1")),
                              QStringLiteral("zw2"));
    const glHookErgebnis e = lauf(ungepuffert, QStringLiteral("aendern"));
    EXPECT_EQ(e.status, glHookStatus::NichtGestartet);
    EXPECT_TRUE(e.logzeile.contains(QLatin1String("Tabellenpufferung"))) << e.logzeile.toStdString();
    EXPECT_FALSE(QFile::exists(hooks.file(QStringLiteral("args.txt")))) << "the hook did not run";

    // with setexact off a locate of "P1" finds "P10" too; the exchange
    // holds the person's rows only
    s.settings().apply(QStringLiteral("setexact"), QStringLiteral("OFF"));
    Cursor &c = zeitwert(s);
    const glHookErgebnis f = lauf(c, QStringLiteral("aendern"));
    EXPECT_TRUE(f.uebernommen) << f.logzeile.toStdString();
    EXPECT_EQ(tag(c, "P10"), (QMap<QString, double>{{QStringLiteral("A1"), 8}}));
    EXPECT_EQ(tag(c, "P1").value(QStringLiteral("A1")), 99);
}

INSTANTIATE_TEST_SUITE_P(Engines, GlHookAustauschTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

TEST_F(GlHook, DieOrdnerDerHooks)
{
    env.set(QStringLiteral("fxppfad"), hooks.path() + QStringLiteral("/"));
    EXPECT_EQ(QDir(glHookOrdner()), QDir(hooks.path()));
    // the preprocessing's hooks: the folder of the class default, whatever the setting holds
    EXPECT_EQ(QDir(glHookOrdnerStandard()), QDir(QDir(glPRGPfad()).filePath(QStringLiteral("fxp"))));
    EXPECT_TRUE(glHookOrdnerStandard().endsWith(u'/'));
}
