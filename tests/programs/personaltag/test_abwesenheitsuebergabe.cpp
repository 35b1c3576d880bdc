// The hand-over of a vacation run's special days to the outside clock
// systems, over fixture xBase tables in the outside systems' own formats: the
// transfer records of each half-day case, of a day planned again and of a
// removal run, appended to ZETRANS record by record as that table holds them,
// only after the run's commit (nothing after a rollback, once on the retry);
// a transfer table missing, cut short or with an index of its own; the clock
// plan's accounts and leave flag, a person, account or day missing, the last
// day's rule for the reconciliation, the rows changed in place, and the
// marker file that stops the hand-over.

#include "tests/programs/mttest.h"

#include "platform/core/localpath.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/db/xbase.h"
#include "programs/personaltag/abwesenheitsuebergabe.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using namespace vz::pt;
using vz::test::MtTest;
using vz::test::R;

namespace {

FieldDef c(const char *name, int width) { return {QString::fromLatin1(name), FieldType::Character, width, 0, false}; }
FieldDef n(const char *name, int width, int decimals = 0)
{
    return {QString::fromLatin1(name), FieldType::Numeric, width, decimals, false};
}
FieldDef d(const char *name) { return {QString::fromLatin1(name), FieldType::Date, 0, 0, false}; }
FieldDef l(const char *name) { return {QString::fromLatin1(name), FieldType::Logical, 0, 0, false}; }

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PtHalbtage H(const char *erste, const char *zweite)
{
    return {QString::fromLatin1(erste), QString::fromLatin1(zweite)};
}

// "kind code from-half to-half days" of each record
QStringList text(const QList<PtUebergabesatz> &saetze)
{
    QStringList out;
    for (const PtUebergabesatz &s : saetze)
        out.append(QStringLiteral("%1 %2 %3%4 %5 %6")
                       .arg(s.satzart, vz::db::trimRight(s.zson_nr), s.vonht, s.bisht)
                       .arg(s.anztage)
                       .arg(s.tag.toString(u"dd.MM.")));
    return out;
}

} // namespace

// The records of one day by its halves before and after the change, in a
// normal run and in a removal run.
TEST(Abwesenheitsuebergabe, SaetzeJeHalbtagsfallUndLauf)
{
    const QDate tag(2026, 3, 16);
    struct Fall {
        const char *warum;
        PtHalbtage vorher, nachher;
        bool loeschlauf;
        QStringList saetze;
    };
    const Fall faelle[] = {
        {"a whole day newly planned", H("", ""), H("URLAUB", "URLAUB"), false, {"110 URLAUB MA 1 16.03."}},
        {"the morning alone", H("", ""), H("URLAUB", ""), false, {"110 URLAUB MM 0.5 16.03."}},
        {"the afternoon alone", H("", ""), H("", "URLAUB"), false, {"110 URLAUB AA 0.5 16.03."}},
        {"two kinds", H("", ""), H("URLAUB", "KRANK"), false, {"110 URLAUB MM 0.5 16.03.", "110 KRANK AA 0.5 16.03."}},
        {"a morning changed to another kind",
         H("URLAUB", ""),
         H("KRANK", ""),
         false,
         {"210 URLAUB MM 0.5 16.03.", "110 KRANK MM 0.5 16.03."}},
        {"a whole day changed in its afternoon",
         H("URLAUB", "URLAUB"),
         H("URLAUB", "KRANK"),
         false,
         {"210 URLAUB MA 1 16.03.", "110 URLAUB MM 0.5 16.03.", "110 KRANK AA 0.5 16.03."}},
        {"planned again with the same kind", H("URLAUB", "URLAUB"), H("URLAUB    ", "URLAUB"), false,
         {"110 URLAUB MA 1 16.03."}},
        {"removed in a normal run (not allowed that day)", H("URLAUB", "KRANK"), H("", ""), false,
         {"210 URLAUB MM 0.5 16.03.", "210 KRANK AA 0.5 16.03."}},
        {"the removal run", H("URLAUB", "URLAUB"), H("          ", "          "), true, {"210 URLAUB MA 1 16.03."}},
        {"the removal run over a day without special days", H("", ""), H("", ""), true, {}},
        {"a day left alone (already worked)", H("", ""), H("", ""), false, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.warum);
        PtAbwesenheitsuebergabe u(QStringLiteral("P1"), tag, tag, f.nachher, f.loeschlauf);
        u.tagErfassen(tag, f.vorher, f.nachher);
        EXPECT_EQ(text(u.saetze()), f.saetze);
        for (const PtUebergabesatz &s : u.saetze())
            EXPECT_EQ(s.pers_nr, QStringLiteral("P1"));
    }
    // a row without a person gives no record
    EXPECT_TRUE(ptUebergabesaetze(QStringLiteral("110"), QStringLiteral("   "), tag, H("URLAUB", "URLAUB")).isEmpty());

    // the days of a run follow each other
    PtAbwesenheitsuebergabe lauf(QStringLiteral("P1"), tag, tag.addDays(2), H("URLAUB", "URLAUB"), false);
    lauf.tagErfassen(tag, H("KRANK", "KRANK"), H("URLAUB", "URLAUB"));
    lauf.tagErfassen(tag.addDays(1), H("", ""), H("", ""));
    lauf.tagErfassen(tag.addDays(2), H("", ""), H("URLAUB", "URLAUB"));
    EXPECT_EQ(text(lauf.saetze()),
              (QStringList{"210 KRANK MA 1 16.03.", "110 URLAUB MA 1 16.03.", "110 URLAUB MA 1 18.03."}));
}

// Which hand-over an installation has: 103 only the transfer records,
// otherwise the clock plan with the outside clock's files and a folder.
TEST(Abwesenheitsuebergabe, WegNachInstallation)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    struct Fall {
        int plz;
        const char *zess, *pfad;
        PtUebergabeweg weg;
    };
    const Fall faelle[] = {
        {103, "1", "/ze/", PtUebergabeweg::Uebergabesaetze}, {103, "0", "", PtUebergabeweg::Uebergabesaetze},
        {0, "1", "/ze/", PtUebergabeweg::Zeiterfassungsplan}, {102, " 1 ", "/ze/", PtUebergabeweg::Zeiterfassungsplan},
        {0, "1", "  ", PtUebergabeweg::Keine},                 {0, "0", "/ze/", PtUebergabeweg::Keine},
        {0, "99", "/ze/", PtUebergabeweg::Keine},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(f.plz).arg(QLatin1String(f.zess), QLatin1String(f.pfad)).toStdString());
        env.set(QStringLiteral("plz"), f.plz);
        env.set(QStringLiteral("zess"), QString::fromLatin1(f.zess));
        env.set(QStringLiteral("zedatpfad"), QString::fromLatin1(f.pfad));
        EXPECT_EQ(ptUebergabeweg(), f.weg);
    }
    setProjektUmgebung(nullptr);
}

namespace {

class Abwesenheitsuebergabe : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ze = folder().folder() + QStringLiteral("/ze/");
        ASSERT_TRUE(QDir().mkpath(ze));
        env.set(QStringLiteral("zedatpfad"), ze);
        zeilen("zson", {R({{"zson_nr", "KRANK"}, {"bez", "Krank"}, {"zenr", 13}}),
                        R({{"zson_nr", "OHNE"}, {"bez", "Ohne Konto"}, {"zenr", 0}}),
                        R({{"zson_nr", "SONDER"}, {"bez", "Sonderurlaub"}, {"zenr", 11}})});
        // URLAUB of the fixture's master data gets the leave account 10
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {zson} SET \"zenr\" = 10 WHERE rtrim(\"zson_nr\") = "
                                                          "'URLAUB'")))
                        .ok());
    }

    void TearDown() override
    {
        if (!vorherOrdner.isEmpty())
            QDir::setCurrent(vorherOrdner);
        MtTest::TearDown();
    }

    QString datei(const char *name) const { return ze + QString::fromLatin1(name); }

    void tabelle(const char *name, const QList<FieldDef> &felder, const QList<vz::db::RowValues> &zeilen,
                 XbaseFamily familie = XbaseFamily::FoxPro)
    {
        QFile::remove(datei(name));
        auto t = XbaseTable::create(datei(name), felder, familie);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
        for (const vz::db::RowValues &z : zeilen)
            ASSERT_TRUE((*t)->append(z).ok()) << name;
    }

    // ---- the transfer table of installation 103, as the payroll system's export reads it (dBASE III)
    void transferTabelle()
    {
        env.set(QStringLiteral("plz"), 103);
        tabelle("ZETRANS.DBF",
                {c("satzart", 3), c("pers_nr", 10), c("zekey", 10), c("zkto_nr", 10), c("lohnart", 10),
                 c("zson_nr", 10), d("vondatum"), c("vonht", 1), d("bisdatum"), c("bisht", 1), n("dauer", 6),
                 n("anztage", 4, 1), d("exdat"), n("exstap", 5)},
                {R({{"satzart", "120"}, {"pers_nr", "P9"}, {"zkto_nr", "0210"}, {"vondatum", QDate(2026, 2, 27)},
                    {"dauer", 90}})},
                XbaseFamily::DBase3);
    }

    // "kind|person|code|from|half|to|half|days|duration|batch" of the transfer records
    QStringList transfer()
    {
        auto t = XbaseTable::open(datei("ZETRANS.DBF"));
        if (!t)
            return {t.error().text};
        auto alle = (*t)->readAll();
        if (!alle)
            return {alle.error().text};
        QStringList out;
        for (const XbaseRecord &r : *alle) {
            auto f = [&](const char *name) { return r.values[(*t)->fieldIndex(QLatin1String(name))]; };
            out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                           .arg(f("satzart").toString(), f("pers_nr").toString().trimmed(),
                                f("zson_nr").toString().trimmed(), f("vondatum").toDate().toString(u"dd.MM."),
                                f("vonht").toString().trimmed(), f("bisdatum").toDate().toString(u"dd.MM."),
                                f("bisht").toString().trimmed())
                           .arg(f("anztage").toDouble())
                           .arg(f("dauer").toInt())
                           .arg(f("exstap").toInt()));
        }
        return out;
    }

    // A run as the vacation calendar makes one, in a level of its own: the
    // day's plan row staged, its records collected, the hand-over queued,
    // one save of `zpla` and `pers`, the commit. False when the level failed.
    bool lauf(PtAbwesenheitsuebergabe &u, const QDate &tag, const PtHalbtage &vorher, const PtHalbtage &nachher)
    {
        Session &s = *sitzung;
        for (const char *alias : {"zpla", "pers"})
            if (!s.cursor(QString::fromLatin1(alias))) {
                EXPECT_TRUE(s.use(QString::fromLatin1(alias), QString::fromLatin1(alias),
                                  CursorOptions::buffered(Buffering::Table))
                                .ok());
            }
        vz::mt::Kontext &k = neuerKontext();
        bool gut;
        {
            Transaction t(s);
            gut = t.ok()
                  && s.cursor(QStringLiteral("zpla"))
                         ->append({{QStringLiteral("pers_nr"), u.persNr()},
                                   {QStringLiteral("datum"), tag},
                                   {QStringLiteral("zson_nr1"), nachher.erste},
                                   {QStringLiteral("zson_nr2"), nachher.zweite}})
                         .ok()
                  && s.cursor(QStringLiteral("pers"))
                         ->append({{QStringLiteral("pers_nr"), u.persNr()}, {QStringLiteral("name1"), QStringLiteral("X")}})
                         .ok();
            u.tagErfassen(tag, vorher, nachher);
            gut = gut && ptUebergabeVormerken(k, u) && s.tableUpdate({QStringLiteral("zpla"), QStringLiteral("pers")}).ok()
                  && t.commit().ok();
            if (!gut && t.isOpen())
                t.abandon();
        }
        if (!gut)
            s.abandonChanges({QStringLiteral("zpla"), QStringLiteral("pers")});
        return gut;
    }

    // ---- the clock system's tables (FoxPro 2), as its programs keep them
    void zeiterfassung()
    {
        env.set(QStringLiteral("plz"), 0);
        env.set(QStringLiteral("zess"), QStringLiteral("1"));
        tabelle("PERS.DBF",
                {n("nr", 7), c("laart", 20), c("name", 20), l("abwper"), n("taantg", 5, 1), n("so1antg", 5, 1),
                 n("so2antg", 5, 1), n("tavjtg", 5, 1), n("so1vjtg", 5, 1), n("so2vjtg", 5, 1), n("tavptg", 5, 1),
                 n("so1vptg", 5, 1), n("so2vptg", 5, 1), n("revptg", 5, 1), n("tagntg", 5, 1), n("so1gntg", 5, 1),
                 n("so2gntg", 5, 1), n("regntg", 5, 1)},
                {R({{"nr", 4711}, {"laart", "P1        Lohn 3"}, {"name", " Huber "}, {"taantg", 30}}),
                 R({{"nr", 12}, {"laart", "P2"}, {"name", "Meier"}, {"abwper", true}, {"taantg", 20}})});
        // 10 annual leave Monday to Friday; 11 special leave 1 every day; 13 illness without leave kind
        auto konto = [](int nr, const char *art, bool wochenende) {
            vz::db::RowValues r = R({{"nr", nr}, {"fehmon", true}, {"fehdie", true}, {"fehmit", true},
                                     {"fehdon", true}, {"fehfre", true}, {"fehsam", wochenende}, {"fehson", wochenende}});
            if (*art)
                r.insert(QString::fromLatin1(art), true);
            return r;
        };
        tabelle("ZKTO.DBF",
                {n("nr", 4), c("bez", 20), l("kz6"), l("kz7"), l("kz8"), l("fehson"), l("fehmon"), l("fehdie"),
                 l("fehmit"), l("fehdon"), l("fehfre"), l("fehsam"), l("fehsol"), n("fehzgru", 3)},
                {konto(10, "kz6", false), konto(11, "kz7", true), konto(13, "", true)});
        QList<FieldDef> gruppe{n("nr", 3)};
        for (int i = 1; i <= 30; ++i)
            gruppe.append(n(QStringLiteral("zk%1").arg(i).toLatin1().constData(), 3));
        tabelle("ZGRU.DBF", gruppe, {});
        tabelle("BKAL.DBF", {n("nr", 3), d("tagdat"), n("zkfei", 3)}, {});
        tabelle("CPAR.DBF",
                {n("int1", 3), l("log25"), l("log26"), d("dat2"), d("dat8"), d("dat9"), d("dat10"), d("dat11"),
                 d("dat12")},
                {R({{"int1", 1}, {"dat9", QDate(2026, 1, 1)}, {"dat10", QDate(2026, 12, 31)},
                    {"dat11", QDate(2026, 3, 1)}, {"dat12", QDate(2026, 3, 31)}})});
        // the day plan of Monday 16.03. to Sunday 22.03.2026 of both persons (the
        // second person's Wednesday missing), with an earlier absence in slot 2
        QList<vz::db::RowValues> plan;
        for (int nr : {4711, 12})
            for (int i = 0; i < 7; ++i) {
                if (nr == 12 && i == 2)
                    continue;
                plan.append(R({{"nr", nr}, {"tagdat", QDate(2026, 3, 16).addDays(i)}, {"ztagpl", i < 5 ? 1 : 0},
                               {"zkfeh11", 13}, {"zkfeh21", 13}, {"zkfeh12", 13}, {"vondatum", QDate(2026, 3, 2)},
                               {"bisdatum", QDate(2026, 3, 20)}, {"uran_nr", 77}, {"redurl", 0}}));
            }
        tabelle("BPLA.DBF",
                {n("nr", 7), d("tagdat"), n("ztagpl", 4), n("zkfeh11", 4), n("zkfeh21", 4), n("zkfeh12", 4),
                 n("zkfeh22", 4), n("zkfeh13", 4), n("zkfeh23", 4), d("vondatum"), d("bisdatum"), n("uran_nr", 6),
                 n("redurl", 1)},
                plan);
        for (const char *leer : {"CKON.DBF", "OABT.DBF", "BPKP.DBF", "BUCH.DBF", "BTAG.DBF", "ZOBJ.DBF", "BPKT.DBF",
                                 "ZTAG.DBF"})
            tabelle(leer, {n("nr", 7)}, {});
    }

    // "day|zkfeh11|zkfeh21|zkfeh12|from|to|uran_nr|redurl" of the clock plan rows of an outside person
    QStringList plan(int nr)
    {
        auto t = XbaseTable::open(datei("BPLA.DBF"));
        if (!t)
            return {t.error().text};
        auto alle = (*t)->readAll();
        if (!alle)
            return {alle.error().text};
        QStringList out;
        for (const XbaseRecord &r : *alle) {
            auto f = [&](const char *name) { return r.values[(*t)->fieldIndex(QLatin1String(name))]; };
            if (f("nr").toInt() != nr)
                continue;
            out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                           .arg(f("tagdat").toDate().toString(u"dd.MM."))
                           .arg(f("zkfeh11").toInt())
                           .arg(f("zkfeh21").toInt())
                           .arg(f("zkfeh12").toInt())
                           .arg(f("vondatum").toDate().toString(u"dd.MM."), f("bisdatum").toDate().toString(u"dd.MM."))
                           .arg(f("uran_nr").toInt())
                           .arg(f("redurl").toInt()));
        }
        return out;
    }

    // "planned rest" of an outside person's annual leave (the reconciliation's counters)
    QString zaehler(int nr)
    {
        auto t = XbaseTable::open(datei("PERS.DBF"));
        if (!t)
            return t.error().text;
        auto alle = (*t)->readAll();
        if (!alle)
            return alle.error().text;
        for (const XbaseRecord &r : *alle)
            if (r.values[0].toInt() == nr)
                return QStringLiteral("%1 %2")
                    .arg(r.values[(*t)->fieldIndex(QStringLiteral("tavptg"))].toDouble())
                    .arg(r.values[(*t)->fieldIndex(QStringLiteral("revptg"))].toDouble());
        return QStringLiteral("fehlt");
    }

    // The hand-over of a run over the range with the two codes, its accounts
    // read as the run reads them.
    bool uebergeben(const char *pers, const QDate &von, const QDate &bis, const PtHalbtage &codes, bool loeschlauf = false)
    {
        PtAbwesenheitsuebergabe u(QString::fromLatin1(pers), von, bis, codes, loeschlauf);
        EXPECT_TRUE(u.kontenLesen(neuerKontext()));
        return ptAbwesenheitenUebergeben(u);
    }

    QString ze;
    QString vorherOrdner;
};

} // namespace

// The records of a committed run are appended after its commit, each field
// as the table holds it and the record's bytes as the export program reads
// them; a rolled-back run appends nothing and its retry appends once.
TEST_P(Abwesenheitsuebergabe, SaetzeNachDemCommitUndNichtsNachEinemRollback)
{
    transferTabelle();
    ASSERT_EQ(ptUebergabeweg(), PtUebergabeweg::Uebergabesaetze);
    const QDate montag(2026, 3, 16);

    // the first save fails between its two tables
    bool einmal = true;
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {pers} RENAME TO pers_weg"))).ok());
        }
    });
    PtAbwesenheitsuebergabe u(QStringLiteral("P1"), montag, montag, H("URLAUB", "URLAUB"), false);
    EXPECT_FALSE(lauf(u, montag, H("KRANK", ""), H("URLAUB", "URLAUB")));
    setTestHook({});
    EXPECT_FALSE(einmal);
    EXPECT_EQ(transfer(), QStringList{"120|P9||27.02.||||0|90|0"}) << "nothing of the rolled-back run";
    EXPECT_EQ(zeilenText("SELECT \"pers_nr\" FROM {zpla}"), QStringList{});

    // the retry: the same run anew
    PtAbwesenheitsuebergabe wieder(QStringLiteral("P1"), montag, montag, H("URLAUB", "URLAUB"), false);
    ASSERT_TRUE(lauf(wieder, montag, H("KRANK", ""), H("URLAUB", "URLAUB"))) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(transfer(), (QStringList{"120|P9||27.02.||||0|90|0", "210|P1|KRANK|16.03.|M|16.03.|M|0.5|0|0",
                                       "110|P1|URLAUB|16.03.|M|16.03.|A|1|0|0"}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();

    // the last record byte for byte, then the end mark
    const QByteArray datei = bytesOf(this->datei("ZETRANS.DBF"));
    const QByteArray satz = QByteArray(" ") + "110" + "P1        " + QByteArray(30, ' ') + "URLAUB    " + "20260316" + "M"
                            + "20260316" + "A" + "     0" + " 1.0" + QByteArray(8, ' ') + "    0";
    ASSERT_GT(datei.size(), satz.size() + 1);
    EXPECT_EQ(datei.mid(datei.size() - 1 - satz.size(), satz.size()), satz);
    EXPECT_EQ(datei.back(), '\x1a');
    EXPECT_EQ(quint8(datei[4]), 3) << "the record count in the header";
}

// A transfer table missing, cut short or with an index of its own: the
// codec's message naming the file, no record appended, the table's bytes as
// they were.
TEST_P(Abwesenheitsuebergabe, EineUnbrauchbareTransfertabelleBekommtKeinenSatz)
{
    const QDate montag(2026, 3, 16);
    struct Fall {
        const char *warum;
        std::function<void(const QString &)> verderben;
        const char *genannt;
    };
    const Fall faelle[] = {
        {"missing", [](const QString &f) { QFile::remove(f); }, "ZETRANS.dbf"},
        {"cut short",
         [](const QString &f) {
             QFile d(f);
             ASSERT_TRUE(d.open(QIODevice::ReadWrite));
             ASSERT_TRUE(d.resize(d.size() - 40));
         },
         "ZETRANS.DBF"},
        {"an index of its own",
         [this](const QString &) {
             QFile i(datei("zetrans.cdx"));
             ASSERT_TRUE(i.open(QIODevice::WriteOnly));
         },
         "zetrans.cdx"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.warum);
        transferTabelle();
        QFile::remove(datei("zetrans.cdx"));
        f.verderben(datei("ZETRANS.DBF"));
        const QByteArray vorher = bytesOf(datei("ZETRANS.DBF"));
        interaction().clear();
        PtAbwesenheitsuebergabe u(QStringLiteral("P1"), montag, montag, H("URLAUB", "URLAUB"), false);
        u.tagErfassen(montag, H("", ""), H("URLAUB", "URLAUB"));
        EXPECT_FALSE(ptAbwesenheitenUebergeben(u, ze));
        ASSERT_EQ(boxes().size(), 1) << boxes().join(u'\n').toStdString();
        EXPECT_TRUE(boxes()[0].contains(QLatin1String(f.genannt))) << boxes()[0].toStdString();
        EXPECT_TRUE(boxes()[0].endsWith(QStringLiteral("\rDie Abwesenheiten wurden nicht an die Zeiterfassung übergeben.")))
            << boxes()[0].toStdString();
        EXPECT_EQ(bytesOf(datei("ZETRANS.DBF")), vorher);
    }
    QFile::remove(datei("zetrans.cdx"));

    // installation 103 without a folder for the outside tables: said, not dropped
    interaction().clear();
    PtAbwesenheitsuebergabe u(QStringLiteral("P1"), montag, montag, H("URLAUB", "URLAUB"), false);
    u.tagErfassen(montag, H("", ""), H("URLAUB", "URLAUB"));
    EXPECT_FALSE(ptAbwesenheitenUebergeben(u, QString()));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QLatin1String("ZEDATPFAD"))) << boxes()[0].toStdString();
}

// Annual leave gives the leave flag on every booked day, illness not; days
// on which the account is not booked keep their row, and a range whose last
// day is such a day still reconciles. Only the named fields change in place:
// the key, the day model and the further slots keep their bytes.
TEST_P(Abwesenheitsuebergabe, ZeitplanKontenUrlaubskennzeichenUndAbgleich)
{
    zeiterfassung();
    ASSERT_EQ(ptUebergabeweg(), PtUebergabeweg::Zeiterfassungsplan);
    const QByteArray vorher = bytesOf(datei("BPLA.DBF"));
    // Monday to Saturday with annual leave: Saturday is no leave day of account 10
    ASSERT_TRUE(uebergeben("P1", QDate(2026, 3, 16), QDate(2026, 3, 21), H("URLAUB", "URLAUB")))
        << boxes().join(u'\n').toStdString();
    EXPECT_EQ(plan(4711), (QStringList{"16.03.|10|10|13|16.03.|21.03.|0|1", "17.03.|10|10|13|16.03.|21.03.|0|1",
                                       "18.03.|10|10|13|16.03.|21.03.|0|1", "19.03.|10|10|13|16.03.|21.03.|0|1",
                                       "20.03.|10|10|13|16.03.|21.03.|0|1", "21.03.|13|13|13|02.03.|20.03.|77|0",
                                       "22.03.|13|13|13|02.03.|20.03.|77|0"}));
    EXPECT_EQ(zaehler(4711), QStringLiteral("5 25")) << "reconciled over dat9 to dat10";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_TRUE(transient.entries().size() >= 2);
    EXPECT_EQ(transient.entries().front().text, QStringLiteral("Daten werden verbucht"));

    const QByteArray nachher = bytesOf(datei("BPLA.DBF"));
    ASSERT_EQ(nachher.size(), vorher.size());
    auto t = XbaseTable::open(datei("BPLA.DBF"));
    ASSERT_TRUE(t.ok());
    QList<std::pair<int, int>> geschrieben; // offset and length of the fields written
    for (const XbaseField &f : (*t)->fields())
        if (QStringList{"zkfeh11", "zkfeh21", "vondatum", "bisdatum", "uran_nr", "redurl"}.contains(f.name))
            geschrieben.append({f.offset, f.length});
    const int kopf = int(vorher.size() - 1 - (*t)->recordCount() * ((*t)->fields().back().offset
                                                                    + (*t)->fields().back().length));
    const int laenge = (*t)->fields().back().offset + (*t)->fields().back().length;
    for (qsizetype i = 0; i < vorher.size(); ++i) {
        if (vorher[i] == nachher[i])
            continue;
        const int imSatz = int((i - kopf) % laenge);
        bool erlaubt = i >= kopf;
        erlaubt = erlaubt && std::any_of(geschrieben.begin(), geschrieben.end(), [&](const auto &g) {
                      return imSatz >= g.first && imSatz < g.first + g.second;
                  });
        ASSERT_TRUE(erlaubt) << "byte " << i << " outside the written fields";
    }

    // illness: no leave flag; special leave 1 in the afternoon alone
    ASSERT_TRUE(uebergeben("P1", QDate(2026, 3, 16), QDate(2026, 3, 16), H("KRANK", "KRANK")));
    EXPECT_EQ(plan(4711).front(), QStringLiteral("16.03.|13|13|13|16.03.|16.03.|0|0"));
    ASSERT_TRUE(uebergeben("P1", QDate(2026, 3, 17), QDate(2026, 3, 17), H("", "SONDER")));
    EXPECT_EQ(plan(4711)[1], QStringLiteral("17.03.|0|11|13|17.03.|17.03.|0|1"));
    // illness in the morning, leave in the afternoon: the second half's flag counts
    ASSERT_TRUE(uebergeben("P1", QDate(2026, 3, 18), QDate(2026, 3, 18), H("KRANK", "URLAUB")));
    EXPECT_EQ(plan(4711)[2], QStringLiteral("18.03.|13|10|13|18.03.|18.03.|0|1"));

    // the removal run empties the accounts and the request of every day
    ASSERT_TRUE(uebergeben("P1", QDate(2026, 3, 16), QDate(2026, 3, 22), H("          ", "          "), true));
    for (const QString &z : plan(4711))
        EXPECT_TRUE(z.endsWith(QLatin1String("|0|0|13|||0|0"))) << z.toStdString();
}

// A person, an account or a day missing: the messages, what is written
// anyway, and the last day's rule.
TEST_P(Abwesenheitsuebergabe, ZeitplanMitFehlendemTagKontoOderPerson)
{
    zeiterfassung();
    // the person is not in the clock system: nothing written
    EXPECT_FALSE(uebergeben("P7", QDate(2026, 3, 16), QDate(2026, 3, 16), H("URLAUB", "URLAUB")));
    EXPECT_EQ(boxes(), QStringList{"Diese Personalnummer ist in der Zeiterfassung nicht vorhanden!"});
    EXPECT_TRUE(transient.entries().size() >= 2 && transient.entries().back().kind
                                                        == vz::ui::RecordingTransientText::Kind::Clear)
        << "the status text cleared";

    // a kind without clock account: its half empty, the message per half; an
    // unknown code: no account, no message
    interaction().clear();
    ASSERT_TRUE(uebergeben("P2", QDate(2026, 3, 16), QDate(2026, 3, 16), H("OHNE", "OHNE")));
    EXPECT_EQ(boxes(), (QStringList{"Dem Sondertag 1.Halbtag ist kein Zeitkonto aus der Zeiterfassung zugeordnet!",
                                    "Dem Sondertag 2.Halbtag ist kein Zeitkonto aus der Zeiterfassung zugeordnet!"}));
    EXPECT_EQ(plan(12).front(), QStringLiteral("16.03.|0|0|13|||0|0"));
    interaction().clear();
    ASSERT_TRUE(uebergeben("P2", QDate(2026, 3, 16), QDate(2026, 3, 16), H("NIRGENDS", "URLAUB")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(plan(12).front(), QStringLiteral("16.03.|0|10|13|16.03.|16.03.|0|1"));

    // Wednesday missing in the middle of the range: reported, the other days
    // written, the last day reconciles
    interaction().clear();
    ASSERT_TRUE(uebergeben("P2", QDate(2026, 3, 17), QDate(2026, 3, 19), H("SONDER", "SONDER")));
    EXPECT_EQ(boxes(), (QStringList{"Ein Tag wurde nicht in der Planungsdatei gefunden!",
                                    "Der Urlaubsantrag des Mitarbeiters Meier(18.03.2026) konnte nicht automatisch "
                                    "verbucht werden!"}));
    EXPECT_EQ(plan(12)[1], QStringLiteral("17.03.|11|11|13|17.03.|19.03.|0|1"));
    EXPECT_EQ(plan(12)[2], QStringLiteral("19.03.|11|11|13|17.03.|19.03.|0|1"));
    EXPECT_EQ(zaehler(12), QStringLiteral("0.5 17.5")) << "reconciled over dat11 to dat12: half a day of leave, two of special leave";

    // the missing day last: no reconciliation
    interaction().clear();
    ASSERT_TRUE(XbaseTable::open(datei("PERS.DBF"), {.readOnly = false}).value()->write(2, {{QStringLiteral("revptg"), 99}}).ok());
    EXPECT_FALSE(uebergeben("P2", QDate(2026, 3, 17), QDate(2026, 3, 18), H("URLAUB", "URLAUB")));
    EXPECT_EQ(boxes().last(), QStringLiteral("Der Urlaubsantrag konnte nicht verbucht werden!"));
    EXPECT_EQ(zaehler(12), QStringLiteral("0.5 99"));
    EXPECT_EQ(plan(12)[1], QStringLiteral("17.03.|10|10|13|17.03.|18.03.|0|1")) << "the days before written";
}

// The marker file "keininfo" in the program's folder stops the hand-over
// with the setting's text or, without one, one line of its own; this system
// never makes the marker. A clock table missing stops it before anything is
// written.
TEST_P(Abwesenheitsuebergabe, MarkerUndFehlendeTabelleVerhindernDieUebergabe)
{
    zeiterfassung();
    const QByteArray vorher = bytesOf(datei("BPLA.DBF"));
    const QString programm = folder().folder() + QStringLiteral("/programm");
    ASSERT_TRUE(QDir().mkpath(programm));
    vorherOrdner = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(programm));

    ASSERT_TRUE(uebergeben("P1", QDate(2026, 3, 16), QDate(2026, 3, 16), H("URLAUB", "URLAUB")));
    EXPECT_FALSE(QFile::exists(programm + QStringLiteral("/keininfo"))) << "the marker is never made";
    ASSERT_TRUE(QFile::copy(folder().folder() + QStringLiteral("/ze/BPLA.DBF"), programm + QStringLiteral("/bpla.sik")));
    QFile::remove(datei("BPLA.DBF"));
    ASSERT_TRUE(QFile::copy(programm + QStringLiteral("/bpla.sik"), datei("BPLA.DBF")));
    const QByteArray gebucht = bytesOf(datei("BPLA.DBF"));
    ASSERT_NE(gebucht, vorher);

    {
        QFile marke(programm + QStringLiteral("/KEININFO"));
        ASSERT_TRUE(marke.open(QIODevice::WriteOnly));
    }
    struct Fall {
        const char *gesperrt;
        const char *zeile;
    };
    for (const Fall &f : {Fall{"", "Die Abwesenheiten wurden nicht an die Zeiterfassung übergeben (Datei keininfo)."},
                          Fall{"Die Datenbank ist gesperrt.", "Die Datenbank ist gesperrt."}}) {
        interaction().clear();
        env.set(QStringLiteral("DBGesperrt"), QString::fromUtf8(f.gesperrt));
        EXPECT_FALSE(uebergeben("P1", QDate(2026, 3, 17), QDate(2026, 3, 17), H("KRANK", "KRANK")));
        EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(f.zeile)});
        EXPECT_EQ(bytesOf(datei("BPLA.DBF")), gebucht);
    }
    QFile::remove(programm + QStringLiteral("/KEININFO"));

    interaction().clear();
    QFile::remove(datei("ZGRU.DBF"));
    EXPECT_FALSE(uebergeben("P1", QDate(2026, 3, 17), QDate(2026, 3, 17), H("KRANK", "KRANK")));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QLatin1String("zgru.dbf"))) << boxes()[0].toStdString();
    EXPECT_TRUE(boxes()[0].endsWith(QStringLiteral("nicht an die Zeiterfassung übergeben."))) << boxes()[0].toStdString();
    EXPECT_EQ(bytesOf(datei("BPLA.DBF")), gebucht);
}

INSTANTIATE_TEST_SUITE_P(Engines, Abwesenheitsuebergabe, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
