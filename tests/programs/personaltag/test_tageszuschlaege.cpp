// The daily surcharges of a person's day: units and masks, loading from the
// time values and from both batch layouts, the checks of an account, the
// amounts, and the booking with the day's recomputation and the booking's
// totals in one level - on both engines.

#include "tests/programs/mttest.h"

#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/personaltag/tageszuschlaege.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/hooktest.h"
#include "tests/programs/mobzeittest.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/tempdir.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::pt::Tageszuschlag;
using vz::pt::Tageszuschlagsaufruf;
using vz::pt::Zuschlagseingabe;
using vz::pt::Zuschlagstabelle;
using vz::test::MtTest;
using vz::test::R;

namespace {

// The one day all rows, dispositions and calls share. The hook test expects it again as the text
// 20260316, so a new date has to be changed there too.
const QDate kTag(2026, 3, 16);

// Builds the 30-character booking key held in auft_nr: order padded to 20, disposition
// right-aligned in 6, then 4 blanks. Right alignment makes text order follow the numbers, so
// disposition 2 sorts before 10; the loading test relies on that.
QString schluessel(const char *auftrag, int disp)
{
    return QString::fromLatin1(auftrag).leftJustified(20) + QString::number(disp).rightJustified(6) + QString(4, u' ');
}

// wert is in stored units, not as typed: 90 on an hour account means 1.5 hours. The default key of
// 30 blanks marks a row of the day itself, without a booking, and sorts before every order key.
RowValues zw(const char *konto, double wert, const QString &auft = QString(30, u' '), double betrag = 0)
{
    RowValues r = R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", konto}, {"wert", wert}, {"betrag", betrag}});
    r.insert(QStringLiteral("auft_nr"), auft);
    return r;
}

// The tables as the form opens them in its own session.
Status tabellenOeffnen(Session &s)
{
    // These two are table-buffered, so edits stay pending in the cursor until they are written.
    // The tests ask zeitwert for pending changes after a successful and after a failed booking;
    // neither may leave some behind.
    for (const char *t : {"zeitwert", "pers"})
        if (auto c = s.use(QString::fromLatin1(t), {}, CursorOptions::buffered(Buffering::Table)); !c)
            return c.error();
    // A second cursor on pers under its own alias and index order, beside the buffered one opened
    // above.
    if (auto c = s.use(u"pers"_s, u"mtPers"_s, CursorOptions::ordered(u"pers_1"_s)); !c)
        return c.error();
    for (const char *t : {"zkto", "lobe", "auftkopf", "auftdisp"})
        if (auto c = s.use(QString::fromLatin1(t)); !c)
            return c.error();
    return {};
}

// Builds a row as if newly typed: eingabe is in the unit shown on screen, not the stored one.
// Order, disposition and betrag are left for the caller to set; without them the row belongs to
// the day.
Tageszuschlag neueZeile(const char *konto, double wert, int format = 0)
{
    Tageszuschlag t;
    t.zkto_nr = QString::fromLatin1(konto).leftJustified(10);
    t.format1 = format;
    t.eingabe = wert;
    return t;
}

// ---- the child: one workstation booking 2 hours of Z1 for a person on a
// disposition of order A1 (process 1: P1 on 12, 2: P2 on 12, 3: P3 on 13)

int kindBucht(QTextStream &out)
{
    // The prefix ties the child to its parent: the registered role, the configuration, the start
    // signal and the calls in the three-workstation test all have to use the same one.
    const QString praefix = u"VAZIDO_ZUSCHLAG"_s;
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(u"ohnemeldungen"_s, u"1"_s);
    env.set(u"zkto_saldo"_s, u"SALDO"_s);
    auto db = vz::db::Database::open(vz::test::kindKonfiguration(praefix));
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s || !tabellenOeffnen(**s))
        return 2;
    // The process number picks both person and disposition, so processes 1 and 2 compete for the
    // total of disposition 12, while process 3 meets them only at the total of order A1.
    const int nr = qEnvironmentVariable("VAZIDO_ZUSCHLAG_PROZESS").toInt();
    Tageszuschlagsaufruf a;
    a.pers_nr = u"P"_s + QString::number(nr);
    a.datum = kTag;
    a.auft_nr = u"A1"_s;
    a.disp_nr = nr == 3 ? 13 : 12;
    a.stdsatz = 40;
    Tageszuschlag z = neueZeile("Z1", 2);
    z.auft_nr = a.auft_nr;
    z.disp_nr = a.disp_nr;
    z.betrag = 10;
    vz::db::setCurrentSession(*s);
    // Everything slow, such as opening the database and the tables, is done before this wait, so
    // that the bookings themselves overlap as closely as possible.
    vz::test::kindBereitUndWarten(praefix);
    QString fehler;
    // The parent compares this output with ok, so a failed booking shows up there with its error
    // text instead of a bare exit code.
    out << (vz::pt::tageszuschlaegeBuchen(**s, a, {z}, &fehler) ? u"ok"_s : fehler);
    vz::db::setCurrentSession({});
    setProjektUmgebung(nullptr);
    return 0;
}

// Registered during static initialisation, before main runs the tests. GoogleTest takes ownership
// of the environment, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(u"VAZIDO_ZUSCHLAG"_s, kindBucht));

} // namespace

// ---- units: the one rule of the stored value, masks, the 24-hour warning

TEST(TageszuschlaegeEinheiten, TypedShownAndStoredByTheAccountsUnit)
{
    // One typed value with its expected stored value, mask and warning. An empty gespeichert means
    // the input is refused: in h,mm mode 2.75 has 75 minutes, and 17.00 is beyond the last
    // accepted value tested, 16.59 = 16 × 60 + 59 = 1019.
    struct Fall {
        int format;
        bool hmm;
        double eingabe;
        std::optional<double> gespeichert;
        const char *maske;
        bool warnung;
    };
    const Fall faelle[] = {
        {4, false, 12.34, 1234, "###.## €", false},   // euros in hundredths, never ÷ 60
        {5, false, 30.5, 3050, "###.## pEh", false},
        {4, true, 12.34, 1234, "###.## €", false},    // h,mm does not apply to amounts
        {7, false, 25, 1500, "#### KM", false},       // kilometres × 60, no warning
        {7, true, 25, 1500, "#### KM", false},        // also in h,mm mode
        {0, false, 2.5, 150, "###.## Std", false},
        {1, false, 25, 1500, "###.## Std", true},
        {0, true, 2.30, 150, "###.## Std", false},
        {0, true, 16.59, 1019, "###.## Std", false},
        {0, true, 17.00, std::nullopt, "###.## Std", false},
        {0, true, 2.75, std::nullopt, "###.## Std", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.format << (f.hmm ? " h,mm " : " dez ") << f.eingabe);
        const Zuschlagseingabe e{f.format, f.hmm};
        EXPECT_EQ(e.maske(), QString::fromUtf8(f.maske));
        // The warning goes by the typed number and only for hour formats: 25 warns with format 1,
        // but not as 25 kilometres, although both are stored as 1500.
        EXPECT_EQ(e.warnungUeber24(f.eingabe), f.warnung);
        // Compared exactly on purpose. 2.30 has no exact binary form and its fraction comes out
        // just below 30 minutes, so a conversion that cut off instead of rounding would store 149
        // instead of 150.
        EXPECT_EQ(e.inWert(f.eingabe), f.gespeichert);
        if (f.gespeichert) {
            EXPECT_NEAR(e.ausWert(*f.gespeichert), f.eingabe, 1e-9) << "shown as typed";
        }
    }
    // the installations' h,mm mask for hours only
    EXPECT_EQ((Zuschlagseingabe{0, true, true}.maske()), u"##.##"_s);
    // The third flag replaces the mask only together with h,mm mode and an hour format; the euro
    // account here and the decimal hours below keep their usual masks.
    EXPECT_EQ((Zuschlagseingabe{4, true, true}.maske()), u"###.## €"_s);
    EXPECT_EQ((Zuschlagseingabe{0, false, true}.maske()), u"###.## Std"_s);
    // decimal hours are rounded to whole minutes on leaving the field, the rest not
    EXPECT_NEAR((Zuschlagseingabe{0, false}.gerundet(1.009)), 1.0166666, 1e-6);
    // For comparison, the hour case above: 1.009 × 60 = 60.54, rounded to 61 minutes, gives 61 /
    // 60 = 1.01667. Kilometres and euros come back unchanged.
    EXPECT_EQ((Zuschlagseingabe{7, false}.gerundet(1.009)), 1.009);
    EXPECT_EQ((Zuschlagseingabe{4, false}.gerundet(1.009)), 1.009);
}

TEST(TageszuschlaegeEinheiten, InstallationRules)
{
    // The two rules are separate: 146 and 137 get the mask without the text column, 145 gets both
    // and 128 neither.
    struct Fall {
        const char *plz;
        bool text, maske;
    } faelle[] = {{"145", true, true}, {"146", false, true}, {"137", false, true}, {"128", false, false}, {"", false, false}};
    for (const Fall &f : faelle) {
        const auto r = vz::pt::tageszuschlagsregeln(QString::fromLatin1(f.plz));
        EXPECT_EQ(r.textSpalte, f.text) << f.plz;
        EXPECT_EQ(r.stundenMinutenMaske, f.maske) << f.plz;
    }
}

// ---- on the data

class Tageszuschlaege : public MtTest {
protected:
    const char *dictionary() const override
    {
        // Static because the function hands out a bare pointer into this array; a local one would
        // be gone by the time the caller reads it.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "auftdisp", "auftkopf",
             "aart"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before any rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        // The balance of 999 is wrong on purpose: a later 0 proves that the booking recomputed it.
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"name2", "Max"}, {"saldo", 999}})});
        RowValues euro = konto("EUR", "Erschwernis", 4);
        euro.insert(QStringLiteral("format1"), 4);
        RowValues km = konto("KM", "Kilometer", 4);
        km.insert(QStringLiteral("format1"), 7);
        // The third argument is the account type: 4 is loaded as a surcharge, 1 is refused as a
        // standard account and 2 is the sum account. KM has no row in lobe, which is why it can be
        // booked without an order.
        zeilen("zkto", {konto("Z1", "Schmutz", 4), konto("Z2", "Höhe", 4), euro, km, konto("STD", "Standard", 1),
                        konto("SUMZ", "Zuschläge", 2), konto("SALDO", "Saldo", 1)});
        // the sum account of the surcharges: recomputed with the booking
        zeilen("zktosumm", {R({{"zkto_nr", "SUMZ"}, {"beweg", "+Z1\r\n+Z2"}})});
        env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMZ"));
        env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
        // Z1: 25 % of the hour rate; Z2: 3 € per hour for internal orders, 4 € external
        zeilen("lobe", {R({{"typ", 5}, {"zkto_nr", "Z1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 25.0}, {"ewert_ex", 50.0}}),
                        R({{"typ", 6}, {"zkto_nr", "Z2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 3.0}, {"ewert_ex", 4.0}}),
                        R({{"typ", 6}, {"zkto_nr", "EUR"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 2.0}})});
        // The 100 on A1 equals its two dispositions below, 40 + 60. Bookings move the order's
        // total by the difference, so the expected totals in the tests start from these numbers.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"wiesatz", 1}, {"ezusbg", 100.0}}),
                            R({{"auft_nr", "FEST"}, {"wiesatz", 3}})});
        zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 12}, {"dispdat", kTag}, {"ezuskostbg", 40.0}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 13}, {"dispdat", kTag}, {"ezuskostbg", 60.0}}),
                            R({{"auft_nr", "FEST"}, {"disp_nr", 1}, {"dispdat", kTag}})});
    }

    // The form's tables in its own session.
    void tabellen() { VZ_ASSERT_OK(tabellenOeffnen(*sitzung)); }

    // By default a call for the day itself, without order and disposition, at an hour rate of 40,
    // from which Z1 gets its 25 % = 10.
    Tageszuschlagsaufruf aufruf(const char *auft = "", int disp = 0, double satz = 40)
    {
        Tageszuschlagsaufruf a;
        a.pers_nr = QStringLiteral("P1");
        a.datum = kTag;
        a.auft_nr = QString::fromLatin1(auft);
        a.disp_nr = disp;
        a.stdsatz = satz;
        return a;
    }

    QList<Tageszuschlag> laden(const Tageszuschlagsaufruf &a)
    {
        QList<Tageszuschlag> z;
        EXPECT_TRUE(vz::pt::tageszuschlaegeLaden(*sitzung, a, z));
        return z;
    }

    static Tageszuschlag neu(const char *konto, double wert, int format = 0) { return neueZeile(konto, wert, format); }

    // The stored time values and totals.
    QStringList stand()
    {
        QStringList out = zeilenText("SELECT zkto_nr, auft_nr, wert, betrag, status, text FROM {zeitwert} "
                                     "ORDER BY zkto_nr, auft_nr, wert");
        out += zeilenText("SELECT auft_nr, disp_nr, ezuskostbg FROM {auftdisp} ORDER BY auft_nr, disp_nr");
        out += zeilenText("SELECT auft_nr, ezusbg FROM {auftkopf} ORDER BY auft_nr");
        out += zeilenText("SELECT pers_nr, saldo FROM {pers}");
        return out;
    }
};

TEST_P(Tageszuschlaege, LoadingShowsTheFirstTwentySurchargesInKeyOrderWithAmounts)
{
    QList<RowValues> rows;
    // With the two rows added below this makes 23 surcharges, so three fall beyond the limit of
    // twenty. STD does not use up a place.
    for (int d = 1; d <= 21; ++d)
        rows.append(zw("Z1", d * 60, schluessel("A1", d)));
    rows.append(zw("Z2", 90));                     // the day's own row comes first
    rows.append(zw("STD", 480));                    // not a surcharge account
    rows.append(zw("EUR", 1234, schluessel("A1", 12)));
    zeilen("zeitwert", rows);
    tabellen();

    const QList<Tageszuschlag> z = laden(aufruf("A1", 12));
    ASSERT_EQ(z.size(), 20);
    EXPECT_EQ(z[0].zkto_nr.trimmed(), u"Z2");
    EXPECT_TRUE(z[0].fremd) << "the day's row while open for a booking";
    EXPECT_EQ(z[0].eingabe, 1.5);
    EXPECT_EQ(z[0].betrag, 3) << "an amount per unit for an internal order";
    EXPECT_EQ(z[1].disp_nr, 1);
    EXPECT_EQ(z[1].betrag, 10) << "25 % of 40";
    // booking 12: its Z1 and its € row, in account order
    EXPECT_EQ(z[12].disp_nr, 12);
    EXPECT_EQ(z[12].zkto_nr.trimmed(), u"EUR");
    EXPECT_FALSE(z[12].fremd);
    EXPECT_EQ(z[12].eingabe, 12.34) << "a euro value shows as itself";
    EXPECT_EQ(z[13].zkto_nr.trimmed(), u"Z1");
    EXPECT_EQ(z[13].eingabe, 12);
    EXPECT_TRUE(z[11].fremd);
    // Counted through: index 0 is the day's row, 1 to 11 are dispositions 1 to 11, 12 and 13 both
    // belong to disposition 12, and 14 to 19 are dispositions 13 to 18.
    EXPECT_EQ(z.last().disp_nr, 18) << "the rows after the twentieth are not shown";

    // for the day only the day's row is editable; a fixed-price order gives no amounts; no rate no percentage
    const QList<Tageszuschlag> tag = laden(aufruf());
    EXPECT_FALSE(tag[0].fremd);
    EXPECT_TRUE(tag[1].fremd);
    EXPECT_EQ(tag[1].betrag, 0) << "no order";
    // The amount follows the order of the call, not that of the row: the row at index 1 belongs to
    // A1, yet shows 0 while FEST is open.
    EXPECT_EQ(laden(aufruf("FEST", 1))[1].betrag, 0);
    EXPECT_EQ(laden(aufruf("A1", 12, 0))[1].betrag, 0);

    // h,mm mode shows hours and minutes
    Tageszuschlagsaufruf hmm = aufruf();
    hmm.stundenMinuten = true;
    // The day's row again, 90 minutes: 1.5 in decimal hours, 1.30 as hours and minutes.
    EXPECT_NEAR(laden(hmm)[0].eingabe, 1.30, 1e-9);
}

TEST_P(Tageszuschlaege, AccountChecks)
{
    tabellen();
    using L = QStringList;
    const QString ohneBuchung = QStringLiteral(
        "Dieses Zeitkonto kann ohne Auftragsbuchung nicht bebucht werden. \r\r --> Automatikkonto für Auftragszuschlag");
    const QString standard = QStringLiteral("Zeikonten vom Typ Standard dürfen hier nicht gebucht werden!");
    // The check returns every objection as text, and an empty list means the account may be
    // booked. Z1 is refused here because it has a row in lobe and the call names no order.
    EXPECT_EQ(vz::pt::zuschlagskontoPruefen(*sitzung, aufruf(), u"Z1"_s), L{ohneBuchung});
    EXPECT_EQ(vz::pt::zuschlagskontoPruefen(*sitzung, aufruf("A1", 12), u"Z1"_s), L{});
    EXPECT_EQ(vz::pt::zuschlagskontoPruefen(*sitzung, aufruf(), u"KM"_s), L{});
    EXPECT_EQ(vz::pt::zuschlagskontoPruefen(*sitzung, aufruf(), u"STD"_s), L{standard});
    // With a row in lobe the standard account breaks both rules, which shows that the check goes
    // on after the first objection and in which order it reports them.
    zeilen("lobe", {R({{"typ", 6}, {"zkto_nr", "STD"}})});
    EXPECT_EQ(vz::pt::zuschlagskontoPruefen(*sitzung, aufruf(), u"STD"_s), (L{ohneBuchung, standard}));
}

TEST_P(Tageszuschlaege, BookingWritesRowsDaySumsAndTotalsInOneLevel)
{
    zeilen("zeitwert", {zw("Z2", 60, schluessel("A1", 12), 3), zw("Z1", 30), zw("Z1", 120, schluessel("A1", 13), 10)});
    tabellen();
    QList<Tageszuschlag> z = laden(aufruf("A1", 12));
    ASSERT_EQ(z.size(), 3);
    // the day's row: only its text; booking 12's Z2 cleared: deleted; booking 13: only its text
    z[0].text = QStringLiteral("Tag");
    // This row is foreign while booking 12 is open, so the 9 must be ignored: the stored value
    // stays 30 and only the text changes.
    z[0].eingabe = 9;
    z[1].eingabe = 0;
    z[2].text = QStringLiteral("fremd");
    Tageszuschlag z1 = neu("Z1", 2.5);
    z1.auft_nr = QStringLiteral("A1");
    z1.disp_nr = 12;
    z1.betrag = 10;
    Tageszuschlag eur = neu("EUR", 12.34, 4);
    eur.auft_nr = QStringLiteral("A1");
    eur.disp_nr = 12;
    eur.betrag = 2;
    z << z1 << eur << neu("Z2", 0); // a new row without value on a booking is not written
    QString fehler;
    ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, aufruf("A1", 12), z, &fehler)) << fehler.toStdString();

    const QStringList s = stand();
    const QString b12 = schluessel("A1", 12).trimmed(), b13 = schluessel("A1", 13).trimmed();
    EXPECT_TRUE(s.contains(u"EUR|"_s + b12 + u"|1234|2|1|"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"Z1||30|0|0|Tag"));
    EXPECT_TRUE(s.contains(u"Z1|"_s + b12 + u"|150|10|1|"_s));
    EXPECT_TRUE(s.contains(u"Z1|"_s + b13 + u"|120|10|0|fremd"_s));
    EXPECT_FALSE(s.join(u'\n').contains(u"Z2|")) << "cleared row deleted, empty new row not written";
    // the day recomputed: the sum account over Z1 and Z2 (30 + 150 + 120), the balance, pers
    EXPECT_TRUE(s.contains(u"SUMZ||300|0|1|"));
    EXPECT_TRUE(s.contains(u"SALDO||0|0|1|"));
    EXPECT_TRUE(s.contains(u"P1|0")) << "the person's balance recomputed";
    // the total: 2.5 h × 10 + 12.34 € × 2 = 49.68; the order's total moved by 49.68 - 40
    EXPECT_TRUE(s.contains(u"A1|12|49.68"));
    // Disposition 13 keeps its 60, although its one row would give 2 h × 10 = 20. Only the
    // disposition of the call is totalled anew.
    EXPECT_TRUE(s.contains(u"A1|13|60"));
    EXPECT_TRUE(s.contains(u"A1|109.68"));
    EXPECT_FALSE(sitzung->cursor(u"zeitwert"_s)->hasChanges());

    // booked again unchanged: the same rows and totals
    ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, aufruf("A1", 12), laden(aufruf("A1", 12))));
    EXPECT_EQ(stand().join(u'\n').toStdString(), s.join(u'\n').toStdString());
}

TEST_P(Tageszuschlaege, TheHookBeforeTheSumsGetsTheBooking)
{
    vz::test::TempDir hooks;
    // The folder is set with its closing slash, and both settings have to be in place before the
    // booking that runs the hook.
    env.set(u"fxppfad"_s, hooks.path() + u'/');
    env.set(u"case_vorsummen"_s, u"vorsummen"_s);
    vz::test::argumentSkript(hooks.path(), u"vorsummen"_s, hooks.file(u"args.txt"_s));
    tabellen();
    Tageszuschlag z = neu("Z1", 1);
    z.auft_nr = u"A1"_s;
    z.disp_nr = 12;
    ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, aufruf("A1", 12), {z}));
    // The script writes its file in its own time, so the arguments are read only once the file is
    // there.
    ASSERT_TRUE(vz::test::aufDateiWarten(hooks.file(u"args.txt"_s)));
    EXPECT_EQ(vz::test::hookAusgabe(hooks.file(u"args.txt"_s)).mid(0, 5),
              (QStringList{u"P1"_s, u"20260316"_s, u"A1"_s, u"12"_s, u"zeitwert"_s}));
}

TEST_P(Tageszuschlaege, BookingForTheDayOnlyAndRefusedHoursMinutes)
{
    tabellen();
    QString fehler;
    // Z1 is accepted here without an order, although the account check refuses it: booking does
    // not repeat that check, so the caller has to run it first.
    ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, aufruf(), {neu("Z1", 0), neu("KM", 25, 7)}, &fehler));
    QStringList s = stand();
    EXPECT_TRUE(s.contains(u"Z1||0|0|1|")) << "a new day row is stored also with 0";
    EXPECT_TRUE(s.contains(u"KM||1500|0|1|"));
    EXPECT_TRUE(s.contains(u"A1|12|40")) << "no booking, no total";

    Tageszuschlagsaufruf hmm = aufruf();
    hmm.stundenMinuten = true;
    // The valid 1.30 stands before the refused 17.00 on purpose: one bad value turns down the
    // whole call, including rows that come earlier.
    EXPECT_FALSE(vz::pt::tageszuschlaegeBuchen(*sitzung, hmm, {neu("Z2", 1.30), neu("Z1", 17.00)}));
    EXPECT_EQ(boxes().last().trimmed(), u"Ungültiger Stunderwert > 16");
    EXPECT_EQ(stand(), s) << "nothing written";
    ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, hmm, {neu("Z1", 16.59)}));
    EXPECT_TRUE(stand().contains(u"Z1||1019|0|1|"));
}

TEST_P(Tageszuschlaege, AFailureAfterTheFirstTablesLeavesEveryTableAsItWas)
{
    zeilen("zeitwert", {zw("Z1", 30, schluessel("A1", 12), 10)});
    tabellen();
    const QStringList vorher = stand();
    QList<Tageszuschlag> z = laden(aufruf("A1", 12));
    z[0].eingabe = 3;
    ablehnen(QStringLiteral("auftkopf"), QStringLiteral("UPDATE")); // after zeitwert, pers and auftdisp
    QString fehler;
    EXPECT_FALSE(vz::pt::tageszuschlaegeBuchen(*sitzung, aufruf("A1", 12), z, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // The refused UPDATE comes late, so this holds only if the tables written before it are rolled
    // back together with the order.
    EXPECT_EQ(stand(), vorher);
    EXPECT_FALSE(sitzung->cursor(u"zeitwert"_s)->hasChanges());
    // PostgreSQL wants the table named when a trigger is dropped, SQLite takes the trigger's name
    // alone.
    andere({QStringLiteral("DROP TRIGGER nein") + (engine() == Engine::Postgres ? u" ON \"auftkopf\""_s : QString())});
    // The same rows are booked again in the same session, so the failed attempt must leave them
    // usable. The total becomes 3 h × 10 = 30 and the order 100 + (30 - 40) = 90.
    ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, aufruf("A1", 12), z, &fehler)) << fehler.toStdString();
    const QStringList s = stand();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert} WHERE zkto_nr = 'Z1'"), QStringList{u"1"_s}) << "written once";
    EXPECT_TRUE(s.contains(u"A1|12|30"));
    EXPECT_TRUE(s.contains(u"A1|90"));
}

TEST_P(Tageszuschlaege, BatchCursorInBothLayouts)
{
    tabellen();
    // Both rounds expect the same behaviour on screen and differ in field names, stored unit and
    // key width: 1.5 hours are held as 1.5 in the older layout and as 90 in the newer one.
    for (const bool aelter : {true, false}) {
        SCOPED_TRACE(aelter ? "older layout" : "newer layout");
        auto c = vz::test::mobZeitAnlegen(*sitzung, aelter);
        ASSERT_TRUE(c.ok());
        const QString wertfeld = vz::test::mobZeitWertfeld(aelter);
        const QString gebucht = vz::test::mobZeitGebuchtfeld(aelter);
        auto zeile = [&](const char *konto, double wert, bool istGebucht) {
            RowValues r{{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, kTag}, {u"zkto_nr"_s, QString::fromLatin1(konto)},
                        {wertfeld, wert}, {gebucht, istGebucht}, {u"auft_nr"_s, QString()}};
            VZ_ASSERT_OK((*c)->append(r));
        };
        zeile("Z1", aelter ? 1.5 : 90, false); // the older layout holds hours
        zeile("Z2", aelter ? 2 : 120, true);   // booked: not shown
        Tageszuschlagsaufruf a = aufruf();
        // The layout is read from the cursor itself and passed on in the call; loading and booking
        // then work on the batch instead of zeitwert.
        a.tabelle = vz::pt::stapellayout(**c);
        EXPECT_EQ(a.tabelle, aelter ? Zuschlagstabelle::StapelAlt : Zuschlagstabelle::StapelNeu);
        QList<Tageszuschlag> z = laden(a);
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z[0].eingabe, 1.5);
        z[0].eingabe = 2;
        z[0].text = QStringLiteral("geändert");
        z << neu("EUR", 5, 4);
        ASSERT_TRUE(vz::pt::tageszuschlaegeBuchen(*sitzung, a, z));
        QStringList inhalt;
        // Reads the batch from the top in its own order: Z1 changed, the booked Z2 untouched, EUR
        // appended. The length of auft_nr shows the width of the key field, 30 or 20.
        VZ_ASSERT_OK((*c)->first());
        for (; !(*c)->eof(); (void)(*c)->skip())
            inhalt.append((*c)->value(u"zkto_nr"_s).toString().trimmed() + u'=' + (*c)->value(wertfeld).toString()
                          + u'|' + (*c)->value(u"text"_s).toString().trimmed() + u'|'
                          + QString::number((*c)->value(u"auft_nr"_s).toString().size()));
        const int breite = aelter ? 30 : 20;
        EXPECT_EQ(inhalt, (QStringList{u"Z1="_s + (aelter ? u"2"_s : u"120"_s) + u"|geändert|"_s + QString::number(breite),
                                       u"Z2="_s + (aelter ? u"2"_s : u"120"_s) + u"||"_s + QString::number(breite),
                                       u"EUR="_s + (aelter ? u"5"_s : u"500"_s) + u"||"_s + QString::number(breite)}));
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert}"), QStringList{u"0"_s}) << "no table written";
    }
}

TEST_P(Tageszuschlaege, ThreeWorkstationsBookingOneOrdersDispositionsAtOnce)
{
    zeilen("pers", {R({{"pers_nr", "P2"}}), R({{"pers_nr", "P3"}})});
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(u"VAZIDO_ZUSCHLAG"_s, engine(), folder().folder());
    // The filter contains the instantiation name Engines and the fixture's name, so renaming
    // either one has to be followed here.
    const QStringList aus = vz::test::gleichzeitigLaufen(u"VAZIDO_ZUSCHLAG"_s, 3, u"Engines/Tageszuschlaege.*"_s, e);
    EXPECT_EQ(aus, (QStringList{u"ok"_s, u"ok"_s, u"ok"_s}));
    // each disposition counts every person's rows; the order moved by both differences
    const QStringList s = stand();
    // Each person adds 2 h × 10 = 20: disposition 12 ends at 40 from two people, 13 at 20 from
    // one. The order ends at 100 + (40 - 40) + (20 - 60) = 60, whichever process comes first; a
    // lost update would show in one of these totals.
    EXPECT_TRUE(s.contains(u"A1|12|40"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"A1|13|20"_s));
    EXPECT_TRUE(s.contains(u"A1|60"_s));
}

// Runs each TEST_P above once per engine; the unit tests at the top need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Tageszuschlaege, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
