// The one-order overview veauftueau on both engines: opening on its pages,
// the header and client with missing partners, budget and offer without
// offer tables, the cost of each booking per rate kind, the filters (the
// month filters in January), the figures and the order limit, closing and
// releasing with rights 10 and 11, the delete refusals, moving bookings,
// the plan list, installations 144 and 147, the booking-only and planning
// programs.

#include "forms/auftrag/veauftueau.h"
#include "forms/auftrag/veauftuedi.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/auftragutil/auftragsleistungen.h"
#include "programs/dictionary/angebotdictionary.h"
#include "platform/db/schema.h"
#include "tests/support/pgserver.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::auftrag::Leistungsfilter;

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand outside the
// unnamed namespace below, in the namespace of the Qt type. Failed comparisons of string lists
// then show one line with the entries parted by bars.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// Builds one auftkopf row. Status 2 and wiesatz 1 fill in only where the caller gave none, so
// kopf("C4", {wiesatz 4}) keeps its 4 and still gets status 2. Order number, firm and user are set
// here for each order, and the tests that read the firm or user name rely on W1 and U1.
vz::db::RowValues kopf(const char *nr, vz::db::RowValues mehr = {})
{
    mehr.insert(u"auft_nr"_s, QString::fromLatin1(nr));
    if (!mehr.contains(u"status"_s))
        mehr.insert(u"status"_s, 2);
    if (!mehr.contains(u"wiesatz"_s))
        mehr.insert(u"wiesatz"_s, 1);
    mehr.insert(u"firm_nr"_s, u"W1"_s);
    mehr.insert(u"user_nr"_s, u"U1"_s);
    return mehr;
}

// Builds one auftdisp row. A booking without its own auftstatus gets 2, the state that closing an
// order turns into 6; booking 1 of A1 passes 1 and therefore stays as it is when A1 is closed.
vz::db::RowValues disp(const char *auft, int nr, const QDate &tag, vz::db::RowValues mehr = {})
{
    mehr.insert(u"auft_nr"_s, QString::fromLatin1(auft));
    mehr.insert(u"disp_nr"_s, nr);
    mehr.insert(u"dispdat"_s, tag);
    if (!mehr.contains(u"auftstatus"_s))
        mehr.insert(u"auftstatus"_s, 2);
    return mehr;
}

// Builds one staff line. The date is fixed at 2 March 2026 because the staff rate is chosen by the
// line's date: it lies after the rate row of 1 January and before the one of 1 June.
vz::db::RowValues person(const char *auft, int disp, const char *pers, double stunden, int lfd = 1)
{
    return {{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, disp},  {u"pers_nr"_s, QString::fromLatin1(pers)},
            {u"dispdat"_s, QDate(2026, 3, 2)},        {u"anzstd"_s, stunden}, {u"lfd_nr"_s, lfd}};
}

// Builds one vehicle line, fixed to booking 1 and line number 1. An order can therefore take a
// single vehicle line from this helper; a second one would repeat the same numbers.
vz::db::RowValues fahrzeug(const char *auft, const char *fuma, double stunden, double km)
{
    return {{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, 1},        {u"satzart"_s, u"F"_s},
            {u"fuma_nr"_s, QString::fromLatin1(fuma)}, {u"dispdat"_s, QDate(2026, 3, 2)}, {u"anzstd"_s, stunden},
            {u"km"_s, km},                            {u"lfd_nr"_s, 1}};
}

// Fixture for the order overview. The base class builds the database from dictionary() and
// seeds(), SetUp() fixes the business year, the rights and the clock, and a test then opens the
// form, reads its widgets and checks the stored rows with wert(). Forms that the overview would
// open are replaced by recorders that write their arguments to geoeffnet.
class Veauftueau : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The text is static because the caller gets a bare pointer into it; a local array would
        // be gone on return. The offer tables angekopf and angedisp are not in the list, which is
        // what the tests without an offer database depend on.
        static const QByteArray text = dictionaryTables(
            {"glprog",   "gluser",  "auftkopf", "auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost",
             "zeitwert", "pers",    "zktosumm", "zpla",     "ztag",     "zmod",     "zmodtage", "zkal",     "artibest",
             "arti",     "karb",    "aart",     "fuma",     "lobe",     "fumavesa", "artieinh", "kund",     "abam",
             "hhst",     "kost",    "obje",     "ortsteil", "strasse",  "firm",     "budg",     "auftplan", "auft",
             "info",     "archdisp", "zkto",    "zson",     "zeit",     "zpau",     "zeitstem", "zeitperi", "lort",
             "rechkonr"});
        return text.constData();
    }
    // The rows serve several tests at once, so a changed amount here moves expected figures
    // elsewhere. A1 carries the filter, closing, deletion and plan cases, C1 to C10 one cost rule
    // each, F1 the fixed price, and A2, B1, D1, X1 and X2 the header and client variants.
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"gluser"_s, {{{u"user_nr"_s, u"U1"_s}, {u"name1"_s, u" Max "_s}, {u"name2"_s, u"Muster"_s}}}});
        out.append({u"firm"_s, {{{u"firm_nr"_s, u"W1"_s}, {u"bez"_s, u"Bauhof"_s}}}});
        // A1 refers to partners that exist (AM1, U1, E1, K1, district 3, request 7) and to one
        // that does not: object O9 has no row, which yields the missing marker on page 1. Offer 12
        // has no row in these tables either. X1 and B1 point at K9 and AM9, which are also absent.
        out.append(
            {u"auftkopf"_s,
             {kopf("A1", {{u"text"_s, u"Hecke"_s}, {u"auft_text"_s, u"Hecke schneiden"_s}, {u"abam_nr"_s, u"AM1"_s},
                          {u"uhst_nr"_s, u"U1"_s}, {u"uhst_nrmat"_s, u"U1"_s}, {u"ehst_nr"_s, u"E1"_s},
                          {u"kost_nr"_s, u"K1"_s}, {u"obje_nr"_s, u"O9"_s}, {u"orts_nr"_s, 3}, {u"anfrage_nr"_s, 7},
                          {u"auftlimit"_s, 1000}, {u"rgart"_s, u"E"_s}, {u"datum"_s, QDate(2026, 1, 5)},
                          {u"buchjahr"_s, 2026}, {u"angekopf_nr"_s, 12}}),
              kopf("A2", {{u"status"_s, 3}, {u"abam_nr"_s, u"AM1"_s}, {u"erldat"_s, QDate(2026, 2, 1)}}),
              kopf("X1", {{u"typ"_s, true}, {u"kund_nr"_s, u"K9"_s}, {u"wiesatz"_s, 2}}),
              kopf("X2", {{u"typ"_s, true}, {u"kund_nr"_s, u"K1"_s}, {u"uhst_nr"_s, u"U1"_s}}),
              kopf("B1", {{u"rgart"_s, u"B"_s}, {u"abam_nr"_s, u"AM9"_s}, {u"uhst_nr"_s, u"U1"_s},
                          {u"uhst_nrmat"_s, u"M1"_s}}),
              kopf("D1", {{u"kz"_s, true}, {u"abam_nr"_s, u"AM1"_s}}),
              // the cost cases: one order each
              kopf("C1"), kopf("C2"), kopf("C3"), kopf("C4", {{u"wiesatz"_s, 4}}), kopf("C5", {{u"wiesatz"_s, 2}}),
              kopf("C6", {{u"wiesatz"_s, 3}}), kopf("C7", {{u"wiesatz"_s, 3}}), kopf("C8", {{u"wiesatz"_s, 3}}),
              kopf("C9", {{u"wiesatz"_s, 2}}), kopf("C10"),
              kopf("F1", {{u"wiesatz"_s, 3}, {u"auftlimit"_s, 800}})}});
        out.append({u"abam"_s,
                    {{{u"abam_nr"_s, u"AM1"_s}, {u"bez"_s, u"Bauamt"_s}, {u"bez2"_s, u"Nord"_s},
                      {u"strasse"_s, u"Hauptstr. 1"_s}, {u"plz"_s, 1234}, {u"ort"_s, u"Musterstadt"_s},
                      {u"ansprech"_s, u"Frau Amt"_s}}}});
        out.append({u"kund"_s,
                    {{{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Kunde"_s}, {u"name2"_s, u"GmbH"_s},
                      {u"strasse"_s, u"Weg 2"_s}, {u"plz"_s, 54321}, {u"ort"_s, u"Dorf"_s},
                      {u"ansprech1"_s, u"Herr K"_s}, {u"ansprech2"_s, u"Frau K"_s}}}});
        out.append({u"hhst"_s,
                    {{{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U1"_s}, {u"bez"_s, u"Unterhaltung"_s}},
                     {{u"typ"_s, u"E"_s}, {u"hhst_nr"_s, u"E1"_s}, {u"bez"_s, u"Gebühren"_s}}}});
        out.append({u"kost"_s, {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Grün"_s}}}});
        out.append({u"ortsteil"_s, {{{u"orts_nr"_s, 3}, {u"bez"_s, u"Mitte"_s}}}});
        out.append({u"auft"_s, {{{u"anfrage_nr"_s, 7}, {u"status"_s, 4}}}});
        // T1 carries its own hourly rates, 45.5 internal and 60 external, and these win over the
        // person's rate. T0 has none, so an order booked on T0 falls through to the rates in lobe.
        out.append({u"aart"_s,
                    {{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Heckenschnitt"_s}, {u"einheit"_s, 1},
                      {u"eperssatz2"_s, 45.5}, {u"eperssatz2ex"_s, 60}},
                     {{u"aart_nr"_s, u"T0"_s}, {u"bez"_s, u"Ohne Satz"_s}}}});
        out.append({u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"m²"_s}}}});
        // P1 has two dated rows. For a line of 2 March 2026 the row from January applies, so an
        // expected amount built on 99 would mean that the date was ignored. The third row, with
        // 20, is the general one that P2 gets, who has no row of his own.
        out.append({u"lobe"_s,
                    {{{u"typ"_s, 1}, {u"pers_nr"_s, u"P1"_s}, {u"giltab"_s, QDate(2026, 1, 1)}, {u"ewert"_s, 38},
                      {u"ewert_ex"_s, 55}, {u"ewert2"_s, 33}},
                     {{u"typ"_s, 1}, {u"pers_nr"_s, u"P1"_s}, {u"giltab"_s, QDate(2026, 6, 1)}, {u"ewert"_s, 99}},
                     {{u"typ"_s, 1}, {u"pers_nr"_s, u""_s}, {u"ewert"_s, 20}}}});
        // Only V4 and V1 are known as vehicles. V9 has rates in fumavesa but no row here, which is
        // the "vehicle not found" case of order C8.
        out.append({u"fuma"_s,
                    {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V4"_s}, {u"verart1_in"_s, 4}},
                     {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V1"_s}, {u"verart1_in"_s, 1}}}});
        // The unused rates are set to telling values. V1 is charged its flat 35, and its hourly 99
        // must not show up; V9 is charged 2.5 hours at 10, and its 3 per kilometre must not be
        // added for the 40 kilometres driven.
        out.append({u"fumavesa"_s,
                    {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V4"_s}, {u"giltab"_s, QDate(2026, 1, 1)},
                      {u"estd1_in"_s, 20}, {u"ekm1_in"_s, 0.5}},
                     {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V1"_s}, {u"giltab"_s, QDate(2026, 1, 1)},
                      {u"epausch1_in"_s, 35}, {u"estd1_in"_s, 99}},
                     {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V9"_s}, {u"giltab"_s, QDate(2026, 1, 1)},
                      {u"estd1_in"_s, 10}, {u"ekm1_in"_s, 3}}}});
        const QDate m(2026, 3, 2);
        // A1's four bookings cost 10, 25, 100 and 230, together 365. Booking 3 also stores 50 for
        // staff but has no staff lines: the overview's total leaves that 50 out, while the
        // invoiced figure, taken from the stored amounts, includes it. Bookings 3 and 4 carry
        // invoice numbers 17 and -1, and both count as invoiced.
        out.append(
            {u"auftdisp"_s,
             {disp("A1", 1, QDate(2025, 12, 5), {{u"ematkostbg"_s, 10}, {u"auftstatus"_s, 1}, {u"aart_nr"_s, u"T1"_s},
                                                 {u"menge"_s, 12.5}, {u"text"_s, u"Vorjahr"_s}}),
              disp("A1", 2, QDate(2026, 1, 8), {{u"efrekostbg"_s, 20}, {u"ezuskostbg"_s, 5}, {u"aart_nr"_s, u"ZZ"_s}}),
              disp("A1", 3, QDate(2026, 3, 2),
                   {{u"ematkostbg"_s, 100}, {u"eperskostbg"_s, 50}, {u"auftstatus"_s, 6}, {u"rgnr"_s, 17},
                    {u"rgdat"_s, QDate(2026, 3, 31)}, {u"plan_nr"_s, 1}}),
              disp("A1", 4, QDate(2026, 3, 20), {{u"efeskostbg"_s, 200}, {u"efuhrkostbg"_s, 30}, {u"rgnr"_s, -1}}),
              disp("C1", 1, m, {{u"aart_nr"_s, u"T1"_s}}), disp("C2", 1, m, {{u"aart_nr"_s, u"T0"_s}}),
              disp("C3", 1, m, {{u"aart_nr"_s, u"T0"_s}}), disp("C4", 1, m, {{u"aart_nr"_s, u"T0"_s}}),
              disp("C5", 1, m, {{u"aart_nr"_s, u"T1"_s}, {u"efuhrkostbg"_s, 12}}),
              disp("C6", 1, m, {{u"aart_nr"_s, u"T0"_s}}), disp("C7", 1, m, {{u"aart_nr"_s, u"T0"_s}}),
              disp("C8", 1, m, {{u"aart_nr"_s, u"T0"_s}, {u"emaskostbg"_s, 1}}),
              disp("C9", 1, m, {{u"aart_nr"_s, u"T0"_s}}), disp("C10", 1, m, {{u"aart_nr"_s, u"T0"_s}}),
              disp("F1", 1, m, {{u"aart_nr"_s, u"T0"_s}, {u"ematkostbg"_s, 100}, {u"efeskostbg"_s, 500}}),
              disp("F1", 2, m, {{u"aart_nr"_s, u"T0"_s}, {u"ezuskostbg"_s, 7}})}});
        // The hours are picked for the rounding and the rate kinds. C3's 7.125 becomes 7.13 before
        // it is multiplied by 38, giving 270.94; multiplying first would give 270.75. C7 and C8
        // have no staff line and must show zero hours.
        out.append({u"auftpers"_s,
                    {person("C1", 1, "P1", 7.5), person("C2", 1, "P1", 7.25), person("C3", 1, "P1", 7.125),
                     person("C4", 1, "P1", 2), person("C5", 1, "P1", 1), person("C6", 1, "P1", 1),
                     person("C9", 1, "P1", 1), person("C10", 1, "P2", 1), person("F1", 1, "P1", 2)}});
        out.append({u"auftfuma"_s,
                    {fahrzeug("C5", "V4", 2.5, 40), fahrzeug("C6", "V4", 2.5, 40), fahrzeug("C7", "V1", 8, 10),
                     fahrzeug("C8", "V9", 2.5, 40), fahrzeug("F1", "V4", 1, 0)}});
        // Three plans with different states and importance. Plan 1 has line breaks in its place
        // and text, which the list must show as blanks, and plan 3 names an activity that does not
        // exist. Plan 2 is already in state 9, the state closing sets for the others.
        out.append({u"auftplan"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 1}, {u"planstatus"_s, 1}, {u"wichtig"_s, 2},
                      {u"anfrage_nr"_s, 7}, {u"vonplandat"_s, QDate(2026, 3, 1)}, {u"bisplandat"_s, QDate(2026, 3, 4)},
                      {u"plananzstd"_s, 12.5}, {u"einsatzort"_s, u"Park\r\nNord"_s}, {u"aart_nr"_s, u"T1"_s},
                      {u"text"_s, u"Hecke\r\nschneiden"_s}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 2}, {u"planstatus"_s, 9}, {u"wichtig"_s, 0}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 3}, {u"planstatus"_s, 7}, {u"wichtig"_s, 1},
                      {u"aart_nr"_s, u"XX"_s}}}});
        // Two archived bookings that differ in business year. Number 8 belongs to 2025 and appears
        // among the previous years; number 9 belongs to 2026 and must be left out of that list.
        out.append({u"archdisp"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 8}, {u"dispdat"_s, QDate(2025, 6, 1)}, {u"buchjahr"_s, 2025},
                      {u"aart_nr"_s, u"T1"_s}, {u"epersbg"_s, 11}, {u"efuhrbg"_s, 2}, {u"emasbg"_s, 3}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 9}, {u"dispdat"_s, QDate(2026, 2, 1)}, {u"buchjahr"_s, 2026},
                      {u"aart_nr"_s, u"T1"_s}}}});
        return out;
    }

    // Runs after the base class has built the database and the environment, since it writes into
    // that environment. The settings hold for every test of the fixture unless the test overrides
    // them.
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends only that function, not this one, so
        // it has to be asked for here before the environment is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The business year is given by its last day. With lfdjahr set, the form works in the
        // current year and starts with all bookings; the test of the earlier year changes these
        // three values together.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"vorjahr"_s, QDate(2025, 12, 31));
        env.set(u"lfdjahr"_s, true);
        // One character per right, right n standing at index n - 1. A string of 2 grants the
        // functions used here; a test withdraws a single right by writing 0 at its index.
        env.set(u"rechtefunk"_s, QString(254, QLatin1Char('2')));
        // The month filters and the year in use depend on today's date, so the clock stands still
        // at 25 March 2026. With the real clock the expected booking numbers would change from
        // month to month.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 25), QTime(10, 0)));
    }
    // Undoes what is process-wide before the base class takes its own parts down. The recorders
    // hold a pointer to this fixture, so they are replaced by empty functions while the fixture
    // still exists.
    void TearDown() override
    {
        vz::test::restoreTestClock();
        for (const QString &n : m_angemeldet)
            vz::kl::formAnmelden(n, {});
        FormDatenTest::TearDown();
    }
    void aufzeichnen(const QString &name, std::function<void()> zusatz = {})
    {
        m_angemeldet << name;
        vz::kl::formAnmelden(name, [this, name, zusatz](const QVariantList &args) {
            QStringList a;
            // A list argument is written in square brackets with commas, so that it stays
            // distinguishable from separate arguments, which are parted by bars.
            for (const QVariant &v : args)
                a << (v.typeId() == QMetaType::QVariantList ? u"["_s + v.toStringList().join(u',') + u']'
                                                            : v.toString().trimmed());
            geoeffnet << name + u':' + a.join(u'|');
            if (zusatz)
                zusatz();
        });
    }
    // Cells are padded for alignment, so the comparison is made on trimmed text. Where the blanks
    // themselves matter, the tests read CellText directly.
    static QString zelle(const olelistbox *l, int zeile, int spalte) { return l->CellText(zeile, spalte).trimmed(); }
    static QStringList dispNummern(const veauftueau &f) { return getrimmt(spalte(f.oleListbox, veauftueau::ZDisp)); }
    static QStringList getrimmt(QStringList l)
    {
        for (QString &s : l)
            s = s.trimmed();
        return l;
    }
    // Runs a statement and joins the first row's fields with bars, for example "3|9|2026-12-31".
    // Further rows are ignored, so a statement should name one row or count.
    QString wert(const char *sql)
    {
        const auto r = programm->query(vz::db::Query(QString::fromLatin1(sql)));
        // A failed statement and an empty result both give "?", which matches none of the expected
        // values. A wrong table name therefore fails the comparison instead of passing as an empty
        // field.
        if (!r || r->rows.isEmpty())
            return u"?"_s;
        QStringList z;
        // Dates are written in ISO form and text is trimmed, so that the same expected string
        // serves both engines. A null field becomes an empty part: a released order gives "4|1|".
        for (const QVariant &v : r->rows.front())
            z << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
        return z.join(u'|');
    }
    // The offer database beside the shared one (SQLite in the data folder,
    // PostgreSQL in a schema of its own) made from `woerterbuch` with `zeilen`,
    // and the opener that finds it.
    std::shared_ptr<vz::db::Database> angebotsdatenbank(const vz::db::Dictionary &woerterbuch,
                                                        const QList<vz::db::SeedRows> &zeilen)
    {
        vz::db::DatabaseConfig c = config();
        c.name = angebotDatenbank();
        // On PostgreSQL the offer tables get a schema of their own. The fixture keeps the schema
        // object, because it must outlive this function as long as the form reads from it.
        if (engine() == vz::db::Engine::Postgres) {
            m_angebotSchema = std::make_unique<PgSchema>(u"angebot"_s);
            c.schema = m_angebotSchema->name();
        }
        auto angebot = vz::db::Database::open(c, vz::db::OpenMode::Create);
        // The function returns a value, so the fatal ASSERT macros cannot be used in it. It
        // records the failure without stopping and returns null, and the calling test has to
        // assert the result.
        EXPECT_TRUE(angebot.ok()) << vz::test::text(angebot.error());
        if (!angebot)
            return nullptr;
        const vz::db::Status st = vz::db::createDatabase(**angebot, woerterbuch, zeilen);
        EXPECT_TRUE(st.ok()) << (st.ok() ? std::string() : vz::test::text(st.error()));
        const std::shared_ptr<vz::db::Database> offerDb = *angebot;
        // The opener decides by name: the shared database, the offer database, or an error for
        // anything else, so an unexpected access shows up as a failed opening. It holds its own
        // share of the offer database, which stays open after the caller has dropped the returned
        // pointer.
        vz::db::setDatabaseOpener(
            [this, offerDb](const QString &, const QString &name) -> vz::db::Result<std::shared_ptr<vz::db::Database>> {
                if (name == vz::db::databaseName())
                    return databasePtr();
                if (name == angebotDatenbank())
                    return offerDb;
                return vz::db::makeError(vz::db::errc::Engine, u"keine weitere Datenbank"_s);
            });
        // The opener is installed even when creating the tables failed; null tells the test to
        // stop before it opens a form on them.
        return st.ok() ? offerDb : nullptr;
    }
    // Openings recorded by aufzeichnen() in the order they happened. Tests clear the list between
    // steps when they compare it as a whole.
    QStringList geoeffnet;
    // Names registered by this test, kept so that TearDown() can take exactly these out again.
    QStringList m_angemeldet;
    std::unique_ptr<PgSchema> m_angebotSchema;
};

// Opens the form repeatedly with different orders and page numbers. Each form is left with
// Verlassen() before the next one opens, and the later blocks work on orders with fewer and fewer
// known partners.
TEST_P(Veauftueau, OpensOnItsPageWithHeaderClientAndPlaces)
{
    // The page argument counts from 1, the tab index from 0. Page 4 falls back to the first page
    // because its tab is disabled outside installation 144, and page 9 does so because it does not
    // exist.
    const struct {
        const char *nr;
        int seite, index;
    } seiten[] = {{"A1", 1, 0}, {"A1", 2, 1}, {"A1", 3, 2}, {"A1", 4, 0}, {"A1", 9, 0}};
    for (const auto &s : seiten) {
        veauftueau f(QString::fromLatin1(s.nr), s.seite);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.Pageframe1->currentIndex(), s.index) << s.seite;
        EXPECT_EQ(f.butDelete->isEnabled(), s.index == 1) << "the six buttons act on page 2 only";
        f.Verlassen();
    }
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Auftrag / Leistungsübersicht"_s);
    const QStringList kopfzeile{f.labAuftArt->text(),      f.sayAuft_Nr->text(),    f.sayDatum->text(),
                                f.txtcboUser_nr->text(),   f.getcboKopfStatus->text(), f.getcboRgArt->text(),
                                f.getcboWieSatz->text(),   f.txtcboFirm_nr->text(), f.sayEHhst->text(),
                                f.sayspnBuchJahr->text()};
    // The values come from several tables: the user's name from gluser, where " Max " is trimmed,
    // the firm from firm and the post from hhst. The words for status, invoice kind and rate kind
    // are translated from 2, E and 1.
    EXPECT_EQ(kopfzeile.join(u'|'),
              u"Einzel|A1|05.01.2026|Max Muster|disponiert|Einzelrechnung|Intern|Bauhof|E1 Gebühren|2026"_s);
    EXPECT_EQ(f.Pageframe1->tabText(3), u" -----"_s);
    EXPECT_FALSE(f.Pageframe1->isTabEnabled(3));
    EXPECT_EQ(f.oleListbox->TitleText(), u"A1 Hecke"_s);
    EXPECT_EQ(f.butAbschliessen->Caption(), u"Auftrag \\<abschliessen"_s);
    EXPECT_TRUE(f.butAbschliessen->isEnabled());
    // leaving page 2 disables the six buttons, entering enables them
    f.Pageframe1->setCurrentIndex(0);
    EXPECT_FALSE(f.butRechnung->isEnabled());
    f.Pageframe1->setCurrentIndex(1);
    EXPECT_TRUE(f.butRechnung->isEnabled());
    f.Verlassen();

    // the client and places of each kind of order, with what is missing
    const struct {
        const char *nr;
        const char *erwartet;
        bool uhstLabel;
    } kunden[] = {
        {"A1", "AM1|Bauamt Nord|Hauptstr. 1|01234 Musterstadt|Frau Amt||U1 - Unterhaltung|K1 - Grün|<<<<< FEHLT!!! >>>>>||3 - Mitte",
         true},
        {"B1", "AM9|<<<<< FEHLT!!! >>>>> |||||U1 - Unterhaltung||||", true},
        {"D1", "AM1|Bauamt Nord|Hauptstr. 1|01234 Musterstadt|Frau Amt||<<<<< FEHLT!!! >>>>>||||", true},
        {"X1", "K9|<<<<< FEHLT!!! >>>>>|||||||||", false},
        {"X2", "K1|Kunde, GmbH|Weg 2|54321 Dorf|Herr K|Frau K|U1 - Unterhaltung||||", false},
    };
    // The eleven labels are joined in a fixed order, so a text in the wrong label fails too. An
    // order for an office without a post shows the missing marker (D1), while a customer order
    // leaves it blank (X1) and hides the caption. Postcode 1234 is shown with five digits as
    // 01234, and a missing office keeps the blank that would part its two names.
    for (const auto &k : kunden) {
        veauftueau g(QString::fromLatin1(k.nr), 1);
        ASSERT_TRUE(oeffnen(g));
        QStringList z;
        for (QLabel *l : {g.sayKund_Nr, g.sayName, g.sayStrasse, g.sayOrt, g.sayAnsprech1, g.sayAnsprech2, g.sayUhst,
                          g.sayKost, g.sayObje, g.sayStra, g.sayOrts})
            z << l->text();
        EXPECT_EQ(z.join(u'|'), QString::fromUtf8(k.erwartet)) << k.nr;
        EXPECT_EQ(g.labUhst->isVisibleTo(&g), k.uhstLabel) << k.nr;
        g.Verlassen();
    }
    {
        veauftueau g(u"B1"_s, 1);
        ASSERT_TRUE(oeffnen(g));
        EXPECT_EQ(g.labEhst->text(), u"Ausgabe-Hhst"_s) << "a yard order";
        // No budget rows are seeded, so the budget is 0 and the rest must come out as 0 too. B1's
        // material post M1 differs from its main post U1, hence the second budget line is looked
        // up separately.
        EXPECT_EQ(g.sayAnsatz1->text().trimmed(), u"0,00 €"_s);
        EXPECT_EQ(g.sayRest1->text().trimmed(), u"0,00 €"_s) << "budget 0: rest 0";
        EXPECT_EQ(g.sayAnsatz2->text().trimmed(), u"0,00 €"_s) << "its own material post";
        g.Verlassen();
    }
    // a standing order: "Dauer", the close button disabled
    {
        veauftueau g(u"D1"_s, 1);
        ASSERT_TRUE(oeffnen(g));
        EXPECT_EQ(g.labAuftArt->text(), u"Dauer"_s);
        EXPECT_FALSE(g.butAbschliessen->isEnabled());
        g.Verlassen();
    }
    // a number not found: everything empty; none: the first order in record order
    {
        veauftueau g(u"NIX"_s, 2);
        ASSERT_TRUE(oeffnen(g));
        EXPECT_EQ(g.sayAuft_Nr->text(), QString());
        EXPECT_EQ(g.oleListbox->ListCount(), 0);
        EXPECT_EQ(g.sayGesamt->text().trimmed(), u"0,00 €"_s);
        EXPECT_FALSE(g.butAbschliessen->isEnabled());
        EXPECT_EQ(g.butAbschliessen->Caption(), u"Auftrag \\<freigeben"_s);
        g.Verlassen();
    }
    {
        veauftueau g;
        ASSERT_TRUE(oeffnen(g));
        EXPECT_EQ(g.sayAuft_Nr->text(), u"A1"_s);
        EXPECT_FALSE(g.butAbschliessen->isEnabled());
        EXPECT_EQ(g.butAbschliessen->Caption(), u"Auftrag \\<freigeben"_s);
        g.Verlassen();
    }
    // the number found as a seek under auftkopf_1 finds it: exactly, or with
    // setexact off the first order in number order that begins with it
    const struct {
        const char *nr;
        bool genau;
        const char *gefunden;
    } suchen[] = {{"C1", true, "C1"},  {"C", true, ""},    {"C", false, "C1"}, {"C10", false, "C10"},
                  {"C1 ", true, "C1"}, {"Z", false, ""},   {"B", false, "B1"}, {"A3", false, ""}};
    const QString exact = env.text(u"setexact"_s);
    // With setexact on, "C" finds nothing, but trailing blanks do not count, so "C1 " finds C1.
    // With it off, "C" takes C1, the first in number order among C1 to C10, while "C10" still goes
    // straight to C10. "A3" begins no order number and finds nothing in either case.
    for (const auto &c : suchen) {
        env.set(u"setexact"_s, c.genau ? u"on"_s : u"off"_s);
        veauftueau g(QString::fromLatin1(c.nr), 2);
        ASSERT_TRUE(oeffnen(g));
        EXPECT_EQ(g.sayAuft_Nr->text(), QString::fromLatin1(c.gefunden)) << c.nr << (c.genau ? " exact" : " prefix");
        g.Verlassen();
    }
    // The later part of the test opens A1 again and expects the setting it started with.
    env.set(u"setexact"_s, exact);
    // without offer tables: the offer's number, no date, amounts 0
    veauftueau g(u"A1"_s, 1);
    ASSERT_TRUE(oeffnen(g));
    // The offer number is stored in the order's header and can be shown without offer tables; date
    // and amounts would have to come from the offer itself. The missing tables must not raise a
    // message either, which the empty box list confirms.
    EXPECT_EQ(g.sayAngeNr->text(), u"12"_s);
    EXPECT_EQ(g.sayAngeDatum->text(), QString());
    EXPECT_EQ(g.sayAngeBetrag->text().trimmed(), u"0,00 €"_s);
    EXPECT_EQ(g.say2Angebot->text().trimmed(), u"0,00 €"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    g.Verlassen();
}

// Each order has one booking, so row 0 holds the whole result. The rate kind in the header picks
// the rule: 1 and 4 internal, 2 external, 3 fixed price.
TEST_P(Veauftueau, EachBookingIsCostedByTheOrdersRateKind)
{
    // Worked through for the vehicles: C6 costs 2.5 hours at 20 plus 40 kilometres at 0.5, that is
    // 70. C7 costs the flat 35 in spite of its 8 hours. C8 costs 2.5 hours at 10 plus the stored 1
    // for machines, that is 26. C5 is not recomputed and shows the stored 12.
    const struct {
        const char *nr, *was;
        const char *stunden, *pers, *fuma;
    } faelle[] = {
        {"C1", "internal: the activity's rate", "7,50", "341,25 €", "0,00 €"},
        {"C2", "internal: the person's rate at the line's date", "7,25", "275,50 €", "0,00 €"},
        {"C3", "hours rounded before they are multiplied", "7,13", "270,94 €", "0,00 €"},
        {"C4", "internal II: the person's second rate", "2,00", "66,00 €", "0,00 €"},
        {"C5", "external: the activity's external rate; vehicles as stored", "1,00", "60,00 €", "12,00 €"},
        {"C6", "fixed price: hours and kilometres of method 4", "1,00", "38,00 €", "70,00 €"},
        {"C7", "fixed price: the flat rate of method 1", "0,00", "0,00 €", "35,00 €"},
        {"C8", "fixed price: a vehicle not found is costed by the hour, plus the stored machines", "0,00", "0,00 €",
         "26,00 €"},
        {"C9", "external: the person's external rate", "1,00", "55,00 €", "0,00 €"},
        {"C10", "a person without rates: the general row", "1,00", "20,00 €", "0,00 €"},
    };
    for (const auto &c : faelle) {
        veauftueau f(QString::fromLatin1(c.nr), 2);
        ASSERT_TRUE(oeffnen(f));
        // A fatal check, because the cell reads below need row 0 to exist.
        ASSERT_EQ(f.oleListbox->ListCount(), 1) << c.nr;
        const QStringList ist{zelle(f.oleListbox, 0, veauftueau::ZStunden), zelle(f.oleListbox, 0, veauftueau::ZPers),
                              zelle(f.oleListbox, 0, veauftueau::ZFuma)};
        EXPECT_EQ(ist, (QStringList{QString::fromLatin1(c.stunden), QString::fromUtf8(c.pers), QString::fromUtf8(c.fuma)}))
            << c.nr << ": " << c.was;
        f.Verlassen();
    }
    // the activity's text, quantity and status; a missing activity
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(dispNummern(f), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(zelle(f.oleListbox, 0, veauftueau::ZTaetigkeit), u"T1 Heckenschnitt"_s);
    // The unit is reached in two steps: booking 1 names activity T1, T1 names unit 1, and artieinh
    // translates that to m². Booking 2's activity ZZ has no row, so neither text nor unit is
    // known.
    EXPECT_EQ(zelle(f.oleListbox, 0, veauftueau::ZMenge), u"12,50 m²"_s);
    EXPECT_EQ(zelle(f.oleListbox, 0, veauftueau::ZStatus), u"angelegt"_s);
    EXPECT_EQ(zelle(f.oleListbox, 1, veauftueau::ZTaetigkeit), u"ZZ FEHLT!!!"_s);
    // Read untrimmed, since the blanks around the dashes belong to the expected text.
    EXPECT_EQ(f.oleListbox->CellText(1, veauftueau::ZMenge), u" --- "_s);
    EXPECT_EQ(zelle(f.oleListbox, 3, veauftueau::ZRgnr), u"-1"_s) << "closed with its order";
    EXPECT_EQ(zelle(f.oleListbox, 2, veauftueau::ZRgdat), u"31.03.2026"_s);
    // The hidden sort column holds the date as year, month and day, so that sorting it as text
    // gives the order of the dates.
    EXPECT_EQ(zelle(f.oleListbox, 2, veauftueau::ZDatumSort), u"20260302"_s);
    f.Verlassen();
}

// One form is kept open and refilled with ListDispFuellen() for each filter. This also checks that
// a fill starts from zero and does not add to the sums of the one before.
TEST_P(Veauftueau, TheFiltersChooseTheBookingsAndTheFiguresFollowThem)
{
    // The total sums the recomputed costs and the invoiced figure the stored ones, so under
    // "Fakturierte" the same bookings 3 and 4 give 330 and 380: booking 3's stored 50 for staff
    // makes the difference. Both figures cover just the rows the filter lets through.
    const struct {
        QDate heute;
        Leistungsfilter filter;
        const char *nummern, *gesamt, *fakturiert;
    } faelle[] = {
        {QDate(2026, 3, 25), Leistungsfilter::Alle, "1,2,3,4", "365,00 €", "380,00 €"},
        {QDate(2026, 3, 25), Leistungsfilter::Fakturierte, "3,4", "330,00 €", "380,00 €"},
        {QDate(2026, 3, 25), Leistungsfilter::NichtFakturierte, "1,2", "35,00 €", "0,00 €"},
        {QDate(2026, 3, 25), Leistungsfilter::AktJahr, "2,3,4", "355,00 €", "380,00 €"},
        {QDate(2026, 3, 25), Leistungsfilter::AktMonat, "3,4", "330,00 €", "380,00 €"},
        {QDate(2026, 3, 25), Leistungsfilter::Vormonat, "", "0,00 €", "0,00 €"},
        // in January the month before is December of the year before
        {QDate(2026, 1, 10), Leistungsfilter::AktMonat, "2", "25,00 €", "0,00 €"},
        {QDate(2026, 1, 10), Leistungsfilter::Vormonat, "1", "10,00 €", "0,00 €"},
    };
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    for (const auto &c : faelle) {
        // The clock is moved before the fill because the month filters read today's date when the
        // list is built. For 10 January 2026 the month before is December 2025, which holds
        // booking 1; taking month 0 of 2026 would find nothing.
        vz::Clock::setFixed(QDateTime(c.heute, QTime(9, 0)));
        f.setFilter(c.filter);
        f.ListDispFuellen();
        EXPECT_EQ(dispNummern(f).join(u','), QString::fromLatin1(c.nummern)) << vz::auftrag::filterName(c.filter).toStdString();
        EXPECT_EQ(f.sayGesamt->text().trimmed(), QString::fromUtf8(c.gesamt)) << vz::auftrag::filterName(c.filter).toStdString();
        EXPECT_EQ(f.say2Gesamt->text(), f.sayGesamt->text());
        EXPECT_EQ(f.sayFakturiert->text().trimmed(), QString::fromUtf8(c.fakturiert));
        EXPECT_EQ(f.butDelete->isEnabled(), QByteArray(c.nummern).size() > 0) << "the buttons follow the rows";
    }
    // the figures of all bookings, the limit's share of "Gesamt"
    f.setFilter(Leistungsfilter::Alle);
    f.ListDispFuellen();
    QStringList figuren;
    for (QLabel *l : {f.sayPers, f.sayFuma, f.sayMat, f.sayFre, f.sayFes, f.sayZus, f.say2Stunden, f.sayLimit, f.sayProzent})
        figuren << l->text().trimmed();
    // Vehicles show 30, booking 4's stored cost, and material 110, the sum of bookings 1 and 3.
    // Staff stays at 0 because A1 has no staff lines. The share is 365 of 1,000, that is 36.50.
    EXPECT_EQ(figuren.join(u'|'), u"0,00 €|30,00 €|110,00 €|20,00 €|200,00 €|5,00 €|0,00|1.000,00 €|36,50"_s);
    EXPECT_EQ(f.labStunden->text(), u"(      0,00 Std.) "_s);
    EXPECT_TRUE(f.labNachkalkuliert->isHidden());
    f.Verlassen();

    // a program working in an earlier business year starts with "VORJAHR"
    env.set(u"lfdjahr"_s, false);
    env.set(u"aktujahr"_s, QDate(2025, 12, 31));
    env.set(u"vorjahr"_s, QDate(2024, 12, 31));
    veauftueau v(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(v));
    EXPECT_EQ(v.filterBedingung(), u"VORJAHR"_s);
    EXPECT_EQ(dispNummern(v), QStringList{u"1"_s});
    v.Verlassen();
}

// For a fixed price the customer's total is made of material outside services and fixed prices,
// and the real effort appears beside it as a recalculation. F1 has both sides: 100 + 500 = 600,
// and 2 hours at 38 plus 1 hour at 20 plus 7 = 103.
TEST_P(Veauftueau, AFixedPriceOrderTotalsMaterialOutsideServicesAndFixedPrices)
{
    veauftueau f(u"F1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.sayGesamt->text().trimmed(), u"600,00 €"_s) << "staff, vehicles and surcharges are left out";
    EXPECT_FALSE(f.labNachkalkuliert->isHidden());
    EXPECT_EQ(f.labNachkalkuliert->text(), u"(nachkalkuliert:     103,00 €  )"_s) << "76 staff + 20 vehicle + 7 surcharge";
    EXPECT_TRUE(f.sayFes->font().bold());
    // the captions "Festpreis" of pages 1 and 2 bold and red
    for (const char *name : {"labFes", "lab2Fes"}) {
        const QLabel *l = f.findChild<QLabel *>(QLatin1String(name));
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->text(), u"Festpreis"_s);
        EXPECT_TRUE(l->font().bold()) << name;
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << name;
    }
    // 600 of the limit of 800 is exactly 75 percent, the highest share that is still unmarked.
    EXPECT_EQ(f.sayProzent->text(), u"75,00"_s);
    EXPECT_FALSE(f.sayProzent->font().bold()) << "75 % is not marked";
    f.Verlassen();

    // the limit's boundaries
    const struct {
        double limit, gesamt;
        bool berechnet;
        int marke;
    } grenzen[] = {{1000, 750, true, 0}, {1000, 750.01, true, 1}, {1000, 1000, true, 1},
                   {1000, 1000.01, true, 2}, {0, 5000, false, 0},
                   // exactly 75 % and 100 % of limits whose share alone comes out a hair above
                   {1468, 1101, true, 0},    {151, 151, true, 1}};
    // The mark is 0 up to and including 75 percent, 1 above that up to and including 100, and 2
    // beyond. A limit of 0 gives no share at all, which also avoids a division by zero. The pairs
    // 1101 of 1468 and 151 of 151 guard the boundaries against floating-point noise.
    for (const auto &g : grenzen) {
        const vz::auftrag::Limitanteil l = vz::auftrag::limitAnteil(g.limit, g.gesamt);
        EXPECT_EQ(l.berechnet, g.berechnet) << g.gesamt;
        EXPECT_EQ(l.marke, g.marke) << g.gesamt;
    }
}

// Follows A1 through one close and one release and checks the stored rows after each step. The
// steps build on each other: the release expects what closing wrote, and the refused attempts in
// between must leave the status at 3.
TEST_P(Veauftueau, ClosingAsksTheDateAndThePlansAndReleasingNeedsRightEleven)
{
    QVariant datum = QDate(2026, 12, 31);
    // The date form is replaced by a recorder that puts the chosen date into ToAwKey, where the
    // overview picks it up. The variable is captured by reference, so assigning datum before a
    // call changes what the next opening returns.
    aufzeichnen(u"veauftueab"_s, [&] { env.set(u"ToAwKey"_s, datum); });
    {
        QString rechte(254, QLatin1Char('2'));
        // Index 9 is right 10, the right to close. It is read when the form opens, so a form of
        // its own is needed here, and the full rights are put back before the next one.
        rechte[9] = u'0';
        env.set(u"rechtefunk"_s, rechte);
        veauftueau f(u"A1"_s, 1);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.butAbschliessen->isEnabled()) << "without right 10";
        f.Verlassen();
        env.set(u"rechtefunk"_s, QString(254, QLatin1Char('2')));
    }
    veauftueau f(u"A1"_s, 1);
    ASSERT_TRUE(oeffnen(f));
    // Checked before the first action on purpose: a cursor at this point would mean that merely
    // looking at an order opens the tables for changes.
    EXPECT_EQ(f.datensitzung()->cursor(u"auftkopf"_s), nullptr) << "the opening reads the header by statement";
    // cancelled date: nothing changes
    datum = QString();
    f.abschliessenFreigeben();
    EXPECT_EQ(wert("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), u"2"_s);
    datum = QDate(2026, 12, 31);
    // The answer is set before the call, because the question about the plans is asked inside it.
    // The count of boxes taken next limits the comparison to messages from this call.
    interaction().answer(vz::ui::Answer::Yes);
    const auto n = boxen().size();
    f.abschliessenFreigeben();
    EXPECT_EQ(boxen().mid(n), QStringList{u"Sollen die Planungen und Planbudgets auf den Status ABGESCHLOSSEN gesetzt werden?"_s});
    // Closing writes through four tables: the header goes to 3 with the date, bookings in status 2
    // go to 6 with invoice number -1, the plans go to 9, and request 7 goes to 7. Booking 1 in
    // status 1 is not touched.
    EXPECT_EQ(wert("SELECT status, anzeige, erldat FROM {auftkopf} WHERE auft_nr = 'A1'"), u"3|9|2026-12-31"_s);
    EXPECT_EQ(wert("SELECT auftstatus, rgnr, rgdat FROM {auftdisp} WHERE auft_nr = 'A1' AND disp_nr = 2"),
              u"6|-1|2026-12-31"_s)
        << "the booking in status 2";
    EXPECT_EQ(wert("SELECT auftstatus, rgnr FROM {auftdisp} WHERE auft_nr = 'A1' AND disp_nr = 1"), u"1|0"_s);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM {auftplan} WHERE auft_nr = 'A1' AND planstatus <> 9"), u"0"_s);
    EXPECT_EQ(wert("SELECT status FROM {auft} WHERE anfrage_nr = 7"), u"7"_s);
    EXPECT_EQ(f.butAbschliessen->Caption(), u"Auftrag \\<freigeben"_s);
    EXPECT_EQ(f.getcboKopfStatus->text(), u"erledigt"_s);
    // the status tables opened with the first action: the header's cursor on the order, selected
    ASSERT_NE(f.datensitzung()->cursor(u"auftkopf"_s), nullptr);
    EXPECT_EQ(f.datensitzung()->cursor(u"auftkopf"_s)->value(u"auft_nr"_s).toString().trimmed(), u"A1"_s);
    EXPECT_EQ(f.datensitzung()->selectedAlias(), u"auftkopf"_s);
    // the next fill counts the closed booking as invoiced
    f.ListDispFuellen();
    // Booking 2, now carrying -1, joins the invoiced ones: 380 plus its 20 and 5 gives 405.
    EXPECT_EQ(f.sayFakturiert->text().trimmed(), u"405,00 €"_s);

    // releasing: right 11 and the question
    QString rechte(254, QLatin1Char('2'));
    // Index 10 is right 11, the right to release. Unlike right 10 it is asked when the button is
    // used, so the open form can be tested with changed rights. The refusal comes before the
    // question and leaves the status alone.
    rechte[10] = u'0';
    env.set(u"rechtefunk"_s, rechte);
    f.abschliessenFreigeben();
    EXPECT_EQ(boxen().last(), u"Sie haben keine Berechtigung für diese Funktion !"_s);
    EXPECT_EQ(wert("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), u"3"_s);
    env.set(u"rechtefunk"_s, QString(254, QLatin1Char('2')));
    interaction().answer(vz::ui::Answer::No);
    f.abschliessenFreigeben();
    EXPECT_EQ(boxen().last(), u"Wollen Sie diesen Auftrag freigeben ?"_s);
    EXPECT_EQ(wert("SELECT status FROM {auftkopf} WHERE auft_nr = 'A1'"), u"3"_s);
    interaction().answer(vz::ui::Answer::Yes);
    f.abschliessenFreigeben();
    // Status 4 instead of 2 because A1 has request 7, whose own status goes back to 6. The
    // completion date is emptied, but bookings closed earlier keep status 6 and are not reopened
    // with the order.
    EXPECT_EQ(wert("SELECT status, anzeige, erldat FROM {auftkopf} WHERE auft_nr = 'A1'"), u"4|1|"_s)
        << "from a request: in work";
    EXPECT_EQ(wert("SELECT status FROM {auft} WHERE anfrage_nr = 7"), u"6"_s);
    EXPECT_EQ(wert("SELECT auftstatus FROM {auftdisp} WHERE auft_nr = 'A1' AND disp_nr = 2"), u"6"_s)
        << "the closed bookings stay";
    EXPECT_EQ(f.butAbschliessen->Caption(), u"Auftrag \\<abschliessen"_s);
    f.Verlassen();

    // an order without request is released to 2
    veauftueau g(u"A2"_s, 1);
    ASSERT_TRUE(oeffnen(g));
    EXPECT_EQ(g.butAbschliessen->Caption(), u"Auftrag \\<freigeben"_s);
    interaction().answer(vz::ui::Answer::Yes);
    g.abschliessenFreigeben();
    EXPECT_EQ(wert("SELECT status FROM {auftkopf} WHERE auft_nr = 'A2'"), u"2"_s);
    g.Verlassen();
}

// The refusals come first, while all four bookings are still there, and the real deletion last.
// Extra lines are inserted for bookings 1 and 2 so that a deletion by order number alone, without
// the booking number, would be noticed.
TEST_P(Veauftueau, DeletingRefusesInvoicedBookingsAndMovingHandsOverTheMarkedOnes)
{
    aufzeichnen(u"veauftumbu"_s);
    // lines of the first booking (a vehicle line, an outside invoice, its ledger row) and of the second
    for (const char *sql :
         {"INSERT INTO {auftfuma} (auft_nr, disp_nr, satzart, fuma_nr, lfd_nr, dispdat, anzstd) VALUES "
          "('A1', 1, 'F', 'V4', 1, '2025-12-05', 2)",
          "INSERT INTO {auftfuma} (auft_nr, disp_nr, satzart, fuma_nr, lfd_nr, dispdat, anzstd) VALUES "
          "('A1', 2, 'F', 'V4', 1, '2026-01-08', 1)",
          "INSERT INTO {auftrech} (auft_nr, disp_nr, lief_nr, dispdat) VALUES ('A1', 1, 'L1', '2025-12-05')",
          "INSERT INTO {fumakost} (auft_nr, disp_nr, satzart, fuma_nr, datum) VALUES ('A1', 1, 'F', 'V4', '2025-12-05')",
          "INSERT INTO {fumakost} (auft_nr, disp_nr, satzart, fuma_nr, datum) VALUES ('A1', 2, 'F', 'V4', '2026-01-08')"})
    {
        const auto st = programm->execute(vz::db::Query(QString::fromLatin1(sql)));
        ASSERT_TRUE(st.ok()) << vz::test::text(st.error()) << sql;
    }
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    const struct {
        int zeile;
        const char *meldung;
    } verweigert[] = {
        {-1, "Diese Buchungs kann nicht eingelesen werden!"},
        {2, "Diese Buchungs ist bereits berechnet und kann nicht mehr bearbeitet werden!"},
        {3, "Diese Buchungs ist bereits berechnet und kann nicht mehr bearbeitet werden!"},
    };
    // Index -1 means that no row is chosen. Rows 2 and 3 are bookings 3 and 4 with invoice numbers
    // 17 and -1; the negative number protects a booking just as a real one does. The count after
    // each try proves that nothing was removed.
    for (const auto &v : verweigert) {
        f.oleListbox->setListIndex(v.zeile);
        klicken(f.butDelete);
        EXPECT_EQ(boxen().last(), QString::fromUtf8(v.meldung)) << v.zeile;
        EXPECT_EQ(wert("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'A1'"), u"4"_s);
    }
    klicken(f.butDeleteAlle);
    EXPECT_EQ(boxen().last(), u"Funktion wurde noch nicht freigegeben!"_s);
    // "Umbuchen" without a marked row, then with two
    for (int i = 0; i < f.oleListbox->ListCount(); ++i)
        f.oleListbox->setListSelect(i, false);
    klicken(f.butumbuListe);
    EXPECT_EQ(boxen().last(), u"Markieren Sie bitte eine oder mehrere Buchungen (STRG-Taste festhalten), die umgebucht "
                              u"werden sollen."_s);
    EXPECT_TRUE(geoeffnet.isEmpty());
    f.oleListbox->setListSelect(0, true);
    f.oleListbox->setListSelect(2, true);
    klicken(f.butumbuListe);
    klicken(f.butUmbuAlles);
    // Rows 0 and 2 are handed over as booking numbers 1 and 3, not as row numbers. Moving
    // everything passes 1 as second argument and no list, since the marks play no part there.
    EXPECT_EQ(geoeffnet, (QStringList{u"veauftumbu:A1|0|true|[1,3]"_s, u"veauftumbu:A1|1|true"_s}));
    // the deletion's tables open only when a deletion runs
    EXPECT_EQ(f.datensitzung()->cursor(u"auftfuma"_s), nullptr);
    // The set of tables to be saved grows with use: before a deletion it holds the six status
    // tables, and afterwards it includes auftfuma as well. A cursor or table name missing there
    // would leave its changes out of the save.
    EXPECT_EQ(f.updateTables().value_or(QStringList()),
              (QStringList{u"auftkopf"_s, u"auftdisp"_s, u"budg"_s, u"budgauftkopf"_s, u"auftplan"_s, u"auft"_s}));
    // a booking not yet invoiced goes with its lines after "Ja", the other bookings' lines stay
    f.oleListbox->setListIndex(0);
    interaction().answer(vz::ui::Answer::Yes);
    // Booking 1 goes together with its vehicle line, its outside invoice and its ledger row. One
    // vehicle line and one ledger row remain, and the vehicle line is checked to be booking 2's;
    // booking numbers of the other rows do not move up.
    klicken(f.butDelete);
    EXPECT_EQ(boxen().last(), u"Wollen Sie diese Disposition tatsächlich löschen ?"_s) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(wert("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'A1'"), u"3"_s);
    EXPECT_EQ(dispNummern(f), (QStringList{u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(wert("SELECT COUNT(*) FROM {auftfuma} WHERE auft_nr = 'A1'"), u"1"_s);
    EXPECT_EQ(wert("SELECT disp_nr FROM {auftfuma} WHERE auft_nr = 'A1'"), u"2"_s);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM {auftrech} WHERE auft_nr = 'A1'"), u"0"_s);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM {fumakost} WHERE auft_nr = 'A1'"), u"1"_s) << "the other booking's ledger row";
    EXPECT_TRUE(f.updateTables().value_or(QStringList()).contains(u"auftfuma"_s)) << "the save names them now";
    f.Verlassen();
}

// The dates and statuses of the bookings, of the previous years and the plans'
// periods stand whole in their columns in the form's list font: the values
// shown, the widest date and every status text of the installation.
TEST_P(Veauftueau, DateAndStatusColumnsAreWideEnoughForTheirValues)
{
    // Installation 144 is set because the previous-years list exists only with its fourth page
    // open. The status texts are replaced by a set with one very long entry, so the column width
    // has to follow the configured texts and not a fixed number.
    env.set(u"plz"_s, u"144"_s);
    env.set(u"dispstati"_s, u"angelegt,1,disponiert,2,in Arbeit,3,erledigt,4,nachkalkuliert,5,"
                            u"fakturiert und an die Kasse gemeldet,6"_s);
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    // Selecting a page builds its list, so both pages are shown once before their lists are
    // measured. Until then the pointers are null.
    f.Pageframe1->setCurrentIndex(2);
    f.Pageframe1->setCurrentIndex(3);
    ASSERT_NE(f.oleListboxPlan, nullptr);
    ASSERT_NE(f.oleListboxVJ, nullptr);
    const QStringList daten{u"28.12.2026"_s, u"08.08.2088"_s, u"00.00.2000"_s};
    const QStringList stati{u"Kein Status"_s, u"nachkalkuliert"_s, u"fakturiert und an die Kasse gemeldet"_s};
    const struct {
        const char *fall;
        olelistbox *liste;
        int spalte;
        QStringList laengste;
    } faelle[] = {
        {"bookings' date", f.oleListbox, veauftueau::ZDatum, daten},
        {"bookings' status", f.oleListbox, veauftueau::ZStatus, stati},
        {"bookings' invoice date", f.oleListbox, veauftueau::ZRgdat, daten},
        {"previous years' date", f.oleListboxVJ, 2, daten},
        {"previous years' status", f.oleListboxVJ, 5, stati + QStringList{u"Vorjahr"_s}},
        {"previous years' invoice date", f.oleListboxVJ, 13, daten},
        {"plans' period", f.oleListboxPlan, 5, {u"28.12.2026 - 08.08.2088"_s}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        QStringList werte = fall.laengste;
        for (int r = 0; r < fall.liste->ListCount(); ++r)
            werte << fall.liste->CellText(r, fall.spalte);
        // An empty list would still pass the widths of the sample texts, so rows are required to
        // have the real values measured as well.
        ASSERT_GT(fall.liste->ListCount(), 0);
        const QFontMetricsF fm(fall.liste->ListFont());
        // Item views draw text with a margin of the focus frame plus one pixel on each side, hence
        // the width is compared with twice this value added. A text that fits without the margin
        // would still be cut off with dots.
        const int rand = fall.liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        for (const QString &w : werte)
            EXPECT_LE(fm.horizontalAdvance(w) + 2 * rand, fall.liste->ColumnWidth(fall.spalte)) << w.toStdString();
    }
    f.Verlassen();
}

TEST_P(Veauftueau, ThePlansAndThePreviousYearsOfInstallation144)
{
    env.set(u"plz"_s, u"144"_s);
    // Page 4 is accepted here because installation 144 enables the tab; the same number falls back
    // to page 1 elsewhere.
    veauftueau f(u"A1"_s, 4);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.Pageframe1->currentIndex(), 3);
    EXPECT_EQ(f.Pageframe1->tabText(3), u"Leistungen Vorjahre"_s);
    // every current booking newest first, then the archived ones before the business year
    EXPECT_EQ(getrimmt(spalte(f.oleListboxVJ, 1)), (QStringList{u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"8"_s}));
    // Row 4 is archived booking 8, after the four current ones. Its vehicle column shows 5, the
    // sum of 2 for vehicles and 3 for machines, and it has no status of its own but the word for a
    // previous year.
    const int a = 4;
    EXPECT_EQ(zelle(f.oleListboxVJ, a, 5), u"Vorjahr"_s);
    EXPECT_EQ(zelle(f.oleListboxVJ, a, 6), u"11,00 €"_s);
    EXPECT_EQ(zelle(f.oleListboxVJ, a, 7), u"5,00 €"_s);
    EXPECT_EQ(zelle(f.oleListboxVJ, a, 12), u"----------"_s);
    EXPECT_EQ(zelle(f.oleListboxVJ, a, 3), u"T1 Heckenschnitt"_s);
    // the plans, read when their page first shows: row, status picture, colour of importance, sub-text
    EXPECT_EQ(f.oleListboxPlan, nullptr);
    f.Pageframe1->setCurrentIndex(2);
    ASSERT_NE(f.oleListboxPlan, nullptr);
    EXPECT_TRUE(f.oleListboxPlan->isVisibleTo(f.Page3));
    EXPECT_EQ(f.oleListboxPlan->ListFont(), f.oleListbox->ListFont()) << "the form's list fonts";
    ASSERT_EQ(f.oleListboxPlan->ListCount(), 3);
    EXPECT_EQ(zelle(f.oleListboxPlan, 0, 5), u"01.03.2026 - 04.03.2026"_s);
    EXPECT_EQ(zelle(f.oleListboxPlan, 0, 6), u"12,50 Std."_s);
    EXPECT_EQ(zelle(f.oleListboxPlan, 0, 7), u"Park Nord"_s);
    EXPECT_EQ(zelle(f.oleListboxPlan, 0, 8), u"Heckenschnitt"_s);
    EXPECT_EQ(f.oleListboxPlan->ListSubText(0), u"Hecke schneiden"_s);
    EXPECT_EQ(f.oleListboxPlan->ListForeColor(0), QColor(255, 0, 0));
    EXPECT_EQ(f.oleListboxPlan->ListForeColor(1), QColor(131, 139, 139));
    // The picture follows the plan's state: state 1 gives picture 1, state 9 picture 3 and state 7
    // picture 2.
    EXPECT_EQ((QList<int>{f.oleListboxPlan->CellPicture(0, 4), f.oleListboxPlan->CellPicture(1, 4),
                          f.oleListboxPlan->CellPicture(2, 4)}),
              (QList<int>{1, 3, 2}));
    EXPECT_EQ(zelle(f.oleListboxPlan, 2, 8), QString()) << "activity not found";
    // Escape during the fill leaves a shortened list
    veauftueau::setEscapeTest([](int i) { return i == 2; });
    EXPECT_EQ(f.ListPlanFuellen(), 0);
    EXPECT_EQ(f.oleListboxPlan->ListCount(), 2);
    veauftueau::setEscapeTest({});
    // a filter chosen on the previous-years list changes the bookings list only
    kurzmenueBedienen(Qt::Key_Up); // the last bar: "Vormonat"
    QTimer::singleShot(50, [] {
        if (auto *m = QApplication::activePopupWidget())
            QTest::keyClick(m, Qt::Key_Return);
    });
    f.rechtsklick(f.oleListboxVJ, 0);
    EXPECT_EQ(f.filterBedingung(), u"VORMONAT"_s);
    EXPECT_EQ(f.oleListbox->ListCount(), 0);
    EXPECT_EQ(f.oleListboxVJ->ListCount(), 5);
    f.Verlassen();
}

TEST_P(Veauftueau, TheOfferWithItsDateAndGrossValueFromTheOfferDatabase)
{
    // the offer database beside the shared one: SQLite in the data folder, PostgreSQL in a schema of its own
    ASSERT_TRUE(angebotDictionary().ok());
    // Each item has 10 for one amount and 1.9 VAT on it fixed, so only the staff part varies.
    // Offer 12 gives 100 + 10 + 19 + 1.9 = 130.90 and 50 + 10 + 9.5 + 1.9 = 71.40, together
    // 202.30. The item of offer 13 with 999 must not be counted.
    const auto position = [](int kopf, int nr, double pers, double mwst) {
        return vz::db::RowValues{{u"angekopf_nr"_s, kopf}, {u"angedisp_nr"_s, nr},   {u"ebgpers"_s, pers},
                                 {u"ebgkarb"_s, 10},       {u"mwstpers"_s, mwst},    {u"mwstkarb"_s, 1.9}};
    };
    ASSERT_TRUE(angebotsdatenbank(
        *angebotDictionary(),
        {{u"angekopf"_s, {{{u"angekopf_nr"_s, 12}, {u"datum"_s, QDate(2026, 1, 20)}, {u"kopftext"_s, u"Hecke"_s}}}},
         {u"angedisp"_s, {position(12, 1, 100, 19), position(12, 2, 50, 9.5), position(13, 1, 999, 0)}}}));
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.sayAngeNr->text(), u"12"_s);
    EXPECT_EQ(f.sayAngeDatum->text(), u"20.01.2026"_s);
    EXPECT_EQ(f.sayAngeBetrag->text().trimmed(), u"202,30 €"_s) << "the items' amounts with their VAT";
    EXPECT_EQ(f.say2Angebot->text(), f.sayAngeBetrag->text());
    f.Verlassen();
    // an order whose offer is not found: number, no date, 0
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftkopf} SET \"angekopf_nr\" = 77 WHERE \"auft_nr\" = 'A1'"_s))
                    .ok());
    veauftueau g(u"A1"_s, 1);
    ASSERT_TRUE(oeffnen(g));
    EXPECT_EQ(g.sayAngeNr->text(), u"77"_s);
    EXPECT_EQ(g.sayAngeDatum->text(), QString());
    EXPECT_EQ(g.sayAngeBetrag->text().trimmed(), u"0,00 €"_s);
    g.Verlassen();
}

TEST_P(Veauftueau, AnOfferDatabaseMadeBeforeTheItemsVatFieldsIsCompletedOnOpening)
{
    // the layout of the first offer databases: heads and items with their amounts only, no VAT
    // columns, no item fields, no line tables
    const vz::db::Dictionary alt = vz::test::parsedDictionary(
        "table angekopf\nkind shared\nfield angekopf_nr N 6 0\nfield art N 2 0\nfield status N 2 0\nfield datum D\n"
        "field kopftext M\nfield name1 C 40\nfield name2 C 40\nfield name3 C 40\nfield auft_nr C 20\n"
        "tag angekopf_1 STR(angekopf_nr,6) unique\nend\n"
        "table angedisp\nkind shared\nfield angekopf_nr N 6 0\nfield angedisp_nr N 6 0\nfield ebgpers N 12 2\n"
        "field ebgfuma N 12 2\nfield ebgarti N 12 2\nfield ebgrech N 12 2\nfield ebgkarb N 12 2\n"
        "tag angedisp_1 STR(angekopf_nr,6)+STR(angedisp_nr,6) unique\nend\n");
    const std::shared_ptr<vz::db::Database> offerDb = angebotsdatenbank(
        alt, {{u"angekopf"_s, {{{u"angekopf_nr"_s, 12}, {u"datum"_s, QDate(2026, 1, 20)}}}},
              {u"angedisp"_s,
               {{{u"angekopf_nr"_s, 12}, {u"angedisp_nr"_s, 1}, {u"ebgpers"_s, 100}, {u"ebgkarb"_s, 10}},
                {{u"angekopf_nr"_s, 12}, {u"angedisp_nr"_s, 2}, {u"ebgfuma"_s, 50}}}}});
    ASSERT_TRUE(offerDb);
    // Opening the overview is what completes the old tables; the test makes no other call for it.
    // The amount is 100 + 10 + 50 = 160, with the added VAT columns contributing nothing.
    veauftueau f(u"A1"_s, 1);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.sayAngeDatum->text(), u"20.01.2026"_s);
    EXPECT_EQ(f.sayAngeBetrag->text().trimmed(), u"160,00 €"_s) << "the stored amounts, no VAT stored";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
    // the items got the fields the dictionary declares, the line tables were created; the rows stayed
    const auto stand = vz::db::readCatalogue(*offerDb);
    ASSERT_TRUE(stand.ok());
    const vz::db::TableDef *posten = stand->table(u"angedisp"_s);
    ASSERT_TRUE(posten);
    for (const char *feld : {"mwstpers", "mwstkarb", "pos", "posi", "disp_text", "menge", "einheit"})
        EXPECT_TRUE(posten->field(QString::fromLatin1(feld))) << feld;
    for (const char *t : {"angepers", "angefuma", "angearti", "angerech"})
        EXPECT_TRUE(stand->table(QString::fromLatin1(t))) << t;
    // A fresh session on the same database reads the rows after the form has gone. In SQL a null
    // in either column would drop its row from the sum, so 150 shows that both items kept their
    // amounts and that unset amounts count as 0.
    auto s = vz::db::Session::create(offerDb);
    ASSERT_TRUE(s.ok());
    const auto r = (*s)->query(vz::db::Query(u"SELECT COUNT(*), SUM(\"ebgpers\" + \"ebgfuma\") FROM {angedisp}"_s));
    ASSERT_TRUE(r.ok() && !r->rows.isEmpty());
    EXPECT_EQ(r->rows.front().value(0).toInt(), 2);
    EXPECT_EQ(r->rows.front().value(1).toDouble(), 150.0);
}

// The check runs in Verlassen(), so the logbook is read after leaving. Booking 4 with -1 and
// status 2 does not count as a deviation in the first block; only booking 3 with invoice number 17
// and status 5 sets it off.
TEST_P(Veauftueau, Installation147ChecksInvoiceNumbersAgainstStatesOnLeaving)
{
    env.set(u"plz"_s, u"147"_s);
    {
        veauftueau f(u"A1"_s, 1);
        ASSERT_TRUE(oeffnen(f));
        f.Verlassen();
        EXPECT_FALSE(logbook().join(u'|').contains(u"Abweichung Auftstatus und RGNR!"_s)) << "states agree";
    }
    // an invoiced booking still in status 5
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftdisp} SET \"auftstatus\" = 5 WHERE \"auft_nr\" = 'A1' "
                                                u"AND \"disp_nr\" = 3"_s))
                    .ok());
    veauftueau f(u"A1"_s, 1);
    ASSERT_TRUE(oeffnen(f));
    f.Verlassen();
    EXPECT_TRUE(logbook().join(u'|').contains(u"Abweichung Auftstatus und RGNR!"_s)) << logbook().join(u'|').toStdString();
    EXPECT_TRUE(boxen().join(u'|').contains(u"VEAUFTUEAU-Leistungen anzeigen aus Übersicht - RgNr und Auftragsstatus "
                                            u"stimmen nicht!"_s))
        << boxen().join(u" | "_s).toStdString();
    // other installations do not check
    env.set(u"plz"_s, u"100"_s);
    // The wrong status is still stored at this point, so an unchanged logbook shows that the
    // installation number switches the check off and not the data.
    const auto n = logbook().size();
    veauftueau g(u"A1"_s, 1);
    ASSERT_TRUE(oeffnen(g));
    g.Verlassen();
    EXPECT_EQ(logbook().size(), n);
}

TEST_P(Veauftueau, TheShortcutMenuTheDetailAndTheProgramsThatLimitThem)
{
    aufzeichnen(u"veauftuedi"_s);
    aufzeichnen(u"syreruke"_s);
    veauftueau f(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(f));
    QStringList balken;
    // The key for the menu is prepared before the right click, which shows the menu and waits. The
    // bars are collected on the way; the double bars in the expected text are the separator lines.
    kurzmenueBedienen(Qt::Key_D, &balken);
    f.rechtsklick(f.oleListbox, 1);
    EXPECT_EQ(balken.join(u'|'), u"&Details anzeigen|Disposition&stexte anzeigen/verstecken||Alle anzeigen|Fakturierte "
                                 u"anzeigen|Nicht Fakturierte anzeigen||Akt. Jahr anzeigen|Akt.Monat|Vormonat"_s);
    EXPECT_EQ(geoeffnet, QStringList{u"veauftuedi:A1|2|true"_s});
    // the texts under the rows
    kurzmenueBedienen(Qt::Key_S);
    f.rechtsklick(f.oleListbox, 0);
    EXPECT_TRUE(f.DispTextAnzeigen);
    EXPECT_EQ(f.oleListbox->ListSubText(0), u"Vorjahr"_s);
    klicken(f.butKennzahl);
    EXPECT_EQ(geoeffnet.last(), u"syreruke:true|A1|0"_s);
    // the double click opens the detail; not in the booking-only program of a user with a staff number
    geoeffnet.clear();
    env.set(u"LE"_s, true);
    env.set(u"user_pers_nr"_s, u"P1"_s);
    f.details(f.oleListbox, 0);
    EXPECT_TRUE(geoeffnet.isEmpty());
    env.set(u"user_pers_nr"_s, QString());
    f.details(f.oleListbox, 0);
    EXPECT_EQ(geoeffnet, QStringList{u"veauftuedi:A1|1|true"_s});
    // Enter on a row opens it once, as the double click does
    geoeffnet.clear();
    f.oleListbox->setListIndex(2);
    QTest::keyClick(f.oleListbox->ansicht(), Qt::Key_Return);
    // The opening may be queued by the key press, so pending events are handled before counting.
    // Exactly one entry is expected; a key handled both by the list and by the form would leave
    // two.
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet, QStringList{u"veauftuedi:A1|3|true"_s});
    f.Verlassen();
    {
        veauftueau g(u"A1"_s, 1);
        ASSERT_TRUE(oeffnen(g));
        EXPECT_FALSE(g.butAbschliessen->isVisibleTo(&g)) << "the booking-only program has no close button";
        g.Verlassen();
    }
    env.set(u"LE"_s, false);
    // the planning program: a right click does nothing
    env.set(u"cExe"_s, u"VR_PLANUNG"_s);
    veauftueau g(u"A1"_s, 2);
    ASSERT_TRUE(oeffnen(g));
    // A filter other than the starting one is set first, so that an unwanted reset by the right
    // click would be visible as well.
    g.setFilter(Leistungsfilter::Fakturierte);
    g.rechtsklick(g.oleListbox, 0);
    EXPECT_EQ(g.filterBedingung(), u"FAKTURIERTE"_s);
    g.Verlassen();
}

// The service detail of one disposition over the same tables.
class Veauftuedi : public Veauftueau {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        // The base rows stay and further entries are appended, some for tables that already have
        // one. The new rows belong to S1, apart from the object, the person and the program entry,
        // and so leave the other orders' figures unchanged.
        QList<vz::db::SeedRows> out = Veauftueau::seeds();
        // Sets the order number on every line and booking 1 unless the row names another. Rows
        // with booking 9 have no auftdisp row to go with them, which is the case of the missing
        // disposition.
        const auto zeile = [](vz::db::RowValues w) {
            w.insert(u"auft_nr"_s, u"S1"_s);
            if (!w.contains(u"disp_nr"_s))
                w.insert(u"disp_nr"_s, 1);
            return w;
        };
        // The stored staff amount of 9999 is far from the lines' real sum of 376, so that using it
        // by mistake would be obvious in the total.
        out.append({u"auftdisp"_s,
                    {disp("S1", 1, QDate(2026, 3, 5),
                          {{u"aart_nr"_s, u"T1"_s}, {u"obje_nr"_s, u"O1"_s}, {u"orts_nr"_s, 3}, {u"kost_nr"_s, u"K1"_s},
                           {u"text"_s, u"Pflaster legen"_s}, {u"eperskostbg"_s, 9999}})}});
        out.append({u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}});
        out.append({u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Müller"_s}, {u"name2"_s, u"Anna"_s}}}});
        // P1 has two lines at the same rate, which stay apart when persons are named and merge to
        // 7.5 hours when they are not. P2 has no row in pers, so the name consists of the
        // separating comma alone.
        out.append({u"auftpers"_s,
                    {zeile({{u"pers_nr"_s, u"P1"_s}, {u"anzstd"_s, 4}, {u"estdsatz"_s, 40}, {u"lfd_nr"_s, 1}}),
                     zeile({{u"pers_nr"_s, u"P1"_s}, {u"anzstd"_s, 3.5}, {u"estdsatz"_s, 40}, {u"lfd_nr"_s, 2}}),
                     zeile({{u"pers_nr"_s, u"P2"_s}, {u"anzstd"_s, 2}, {u"estdsatz"_s, 38}, {u"lfd_nr"_s, 3}}),
                     zeile({{u"disp_nr"_s, 9}, {u"pers_nr"_s, u"P2"_s}, {u"anzstd"_s, 1}, {u"estdsatz"_s, 10}})}});
        out.append({u"auftfuma"_s,
                    {zeile({{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V4"_s}, {u"anzstd"_s, 2.5}, {u"km"_s, 40},
                            {u"estdsatz"_s, 20}, {u"ekmsatz"_s, 0.5}, {u"egesamtbg"_s, 99}}),
                     zeile({{u"disp_nr"_s, 9}, {u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V7"_s}, {u"anzstd"_s, 1},
                            {u"egesamtbg"_s, 5}})}});
        // The unit price 1.006 tests the order of rounding: 3 × 1.006 = 3.018 is shown as 3.02,
        // whereas multiplying the shown price 1.01 would give 3.03.
        out.append({u"auftarti"_s,
                    {zeile({{u"arti_nr"_s, u"M1"_s}, {u"bez"_s, u"Kies"_s}, {u"liefermenge"_s, 3},
                            {u"eeinzelpreis"_s, 1.006}, {u"artiart"_s, 1}}),
                     zeile({{u"arti_nr"_s, u"K7"_s}, {u"bez"_s, u"Pflaster"_s}, {u"liefermenge"_s, 1},
                            {u"eeinzelpreis"_s, 500}, {u"artiart"_s, 4}})}});
        out.append({u"auftrech"_s,
                    {zeile({{u"rgnr"_s, u"R-1"_s}, {u"rgdat"_s, QDate(2026, 3, 5)}, {u"ebrgbetrag"_s, 119}})}});
        // The time entries keep order and booking in one field: the number filled up to 20
        // characters, then the booking right-aligned in 6. The widths must match exactly or the
        // surcharge is not found.
        const QString buchung = u"S1"_s.leftJustified(20) + u"     1"_s;
        // The first row yields the surcharge of 3.75, which is 90 / 60 × 2.5. The second has an
        // amount of 0 and adds nothing, though it matches the same person, day and booking.
        out.append({u"zeitwert"_s,
                    {{{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, QDate(2026, 3, 5)}, {u"auft_nr"_s, buchung},
                      {u"wert"_s, 90}, {u"betrag"_s, 2.5}},
                     {{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, QDate(2026, 3, 5)}, {u"auft_nr"_s, buchung},
                      {u"wert"_s, 60}, {u"betrag"_s, 0}}}});
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUFTUEDI"_s}, {u"byte"_s, 5}}}});
        return out;
    }
    // Takes columns 1 to 5 of each row as one string. simplified() also reduces inner runs of
    // blanks to one, so the comparison covers the texts and their order but not the padding.
    static QStringList zeilen(const veauftuedi &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i) {
            QStringList z;
            for (int s = 1; s <= 5; ++s)
                z << f.oleListbox->CellText(i, s).simplified();
            out << z.join(u'|');
        }
        return out;
    }
    static QStringList summen(const veauftuedi &f)
    {
        QStringList out;
        for (QLabel *l : {f.sayPersonal, f.sayFuma, f.sayMaterial, f.sayFremd, f.sayZuschlag, f.sayGesamt})
            out << l->text().trimmed();
        return out;
    }
};

// The same booking is opened with and without names, then a missing booking, then with read
// rights. The vehicle, material, outside and surcharge rows are shared by the first two cases,
// since the flag affects the staff rows alone.
TEST_P(Veauftuedi, OneLinePerPersonOrPerRateWithTheAmountsComputedAfresh)
{
    const QString rechnung = u"R-1"_s + QString(97, u' ') + u" vom 05.03.2026"_s;
    // The vehicle row shows the stored 99 and not 2.5 × 20 + 40 × 0.5 = 70, so unlike staff it is
    // not computed from its rates.
    const QStringList ohnePersonal{u"FZG./MASCH|V4|2,50 Std 40,0 Km|20,00 € 0,50 €|99,00 €"_s,
                                   u"MATERIAL|K7 Pflaster|1,00|500,00 €|500,00 €"_s,
                                   u"MATERIAL|M1 Kies|3,00|1,01 €|3,02 €"_s,
                                   u"FREMDRECH|"_s + rechnung.simplified() + u"|||119,00 €"_s,
                                   u"ZUSCHLAG|Auftragsbezogener Zuschlag|||3,75 €"_s};
    {
        veauftuedi f(u"S1"_s, 1, true);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Leistungsübersicht für Auftrag S1 / 1"_s);
        EXPECT_EQ(f.sayTaetigkeit->text(), u"T1         Heckenschnitt"_s);
        EXPECT_EQ(f.sayStatus->text(), u"disponiert"_s);
        EXPECT_EQ(f.sayDatum->text(), u"05.03.2026"_s);
        EXPECT_EQ(f.sayObje->text(), u"O1 Rathaus"_s);
        EXPECT_EQ(f.sayStraOrt->text(), u", Mitte"_s) << "a district without a street";
        EXPECT_EQ(f.sayKost->text(), u"K1 Grün"_s);
        EXPECT_EQ(f.edtText->toPlainText(), u"Pflaster legen"_s);
        QStringList erwartet{u"PERSONAL|,|2,00 Std|38,00 €|76,00 €"_s, u"PERSONAL|Müller, Anna|4,00 Std|40,00 €|160,00 €"_s,
                             u"PERSONAL|Müller, Anna|3,50 Std|40,00 €|140,00 €"_s};
        erwartet += ohnePersonal;
        EXPECT_EQ(zeilen(f).join(u'\n'), erwartet.join(u'\n'));
        // The total is the sum of the five parts shown: 376 + 99 + 503.02 + 119 + 3.75 = 1,100.77.
        EXPECT_EQ(summen(f), (QStringList{u"376,00"_s, u"99,00"_s, u"503,02"_s, u"119,00"_s, u"3,75"_s, u"1.100,77"_s}))
            << "the stored staff total is not used";
        EXPECT_TRUE(f.butZurueck->isEnabled());
        f.Verlassen();
    }
    {
        veauftuedi f(u"S1"_s, 1, false);
        ASSERT_TRUE(oeffnen(f));
        // Without names the staff rows are grouped by rate, the 40 before the 38: 4 and 3.5 hours
        // become 7.5 hours at 40, that is 300. The staff sum of 376 is the same as with names.
        QStringList erwartet{u"PERSONAL|Vazidomitarbeiter|7,50 Std|40,00 €|300,00 €"_s,
                             u"PERSONAL|Vazidomitarbeiter|2,00 Std|38,00 €|76,00 €"_s};
        erwartet += ohnePersonal;
        EXPECT_EQ(zeilen(f).join(u'\n'), erwartet.join(u'\n'));
        f.Verlassen();
    }
    {
        // a disposition number that does not exist: the markers, and the rows that carry it
        veauftuedi f(u"S1"_s, 9, true);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Leistungsübersicht"_s);
        EXPECT_EQ((QStringList{f.edtText->toPlainText(), f.sayTaetigkeit->text(), f.sayStatus->text(), f.sayDatum->text()}),
                  (QStringList{u"FEHLT !!!"_s, u"FEHLT !!!"_s, u"FEHLT !!!"_s, QString()}));
        EXPECT_EQ(zeilen(f).join(u'\n'), (QStringList{u"PERSONAL|,|1,00 Std|10,00 €|10,00 €"_s,
                                                     u"FZG./MASCH|FEHLT !!!|1,00 Std 0,0 Km|0,00 € 0,00 €|5,00 €"_s})
                                           .join(u'\n'))
            << "a vehicle not found";
        f.Verlassen();
    }
    // read rights only: the form shows everything, "Zurück" is disabled
    QString rechte(254, QLatin1Char('2'));
    // Index 4 belongs to the byte 5 that the glprog row gives this form; the position in the
    // rights string comes from that row. If the seeded byte changes, this index has to change with
    // it.
    rechte[4] = u'1';
    env.set(u"rechteprog"_s, rechte);
    veauftuedi f(u"S1"_s, 1, true);
    ASSERT_TRUE(oeffnen(f));
    // Three staff rows and the five others: limited rights take away no row.
    EXPECT_EQ(f.oleListbox->ListCount(), 8);
    EXPECT_FALSE(f.butZurueck->isEnabled());
    f.Verlassen();
}

// Runs each detail test once per engine, with the engine's name as part of the test name. Expected
// values are therefore shared, and a rule that holds on one engine only fails under the other's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftuedi, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

INSTANTIATE_TEST_SUITE_P(Engines, Veauftueau, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
