// The four linked grids of the correction form of a mobile batch (mobstapbe
// and vemokomob as one table of profiles), offscreen on both engines: the
// columns of each profile and setting, the detail grids following the
// current line, every key cell's lookup (hit, miss, Ctrl+Enter without a
// choice, unchanged cell) with its marker, colour and the line's "F", the
// durations after a time edit, and bad input refused with its message and
// nothing lost.

#include "forms/stapel/korrekturmobilgrids.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "tests/support/formdatentest.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::db::Cursor;
using vz::db::RowValues;
using vz::stap::Generation;
using vz::stap::Nachschlagmodus;
using vz::stap::Stammschluessel;
using Raster = KorrekturMobilGrids::Raster;
using Taste = KorrekturMobilGrids::Taste;

namespace {

// The expected colours are written out as RGB values and compared exactly with what zellfarbe()
// returns, so another shade in the grids fails these tests even if the marking logic is unchanged.
// White stands for an unmarked cell, light red for the usual marker, strong red for the start time
// of a line that runs past midnight.
const QColor kWeiss(255, 255, 255);
const QColor kHellrot(255, 230, 230);
const QColor kGrau(210, 210, 210);
const QColor kRot(255, 0, 0);

// The table name serves only as a label in SCOPED_TRACE, so that a failure inside the profile
// loops tells which of the two generations it belongs to.
QString profil(Generation g)
{
    return g == Generation::Aelter ? u"vemokomob"_s : u"mobstapbe"_s;
}

// Both timestamps lie on the same day and differ in their time, because `disp_ts` is one of the
// two ties between a detail row and its line. With equal values the rows of both lines would fall
// together for a profile that links by timestamp.
const QDateTime kTs1(QDate(2026, 3, 16), QTime(7, 0, 0));
const QDateTime kTs2(QDate(2026, 3, 16), QTime(10, 0, 0));

class Korrekturgrids : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The text is static because the function hands out a bare pointer into it. A local
        // QByteArray would be destroyed on return and leave the pointer dangling.
        static const QByteArray text =
            dictionaryTables({"glprog", "auftkopf", "aart", "kost", "obje", "strasse", "ortsteil", "pers", "fuma",
                              "arti", "artieinh", "artibest", "lort"});
        return text.constData();
    }
    // The master data decides which lookups hit. The misses in the tests use keys left out here:
    // Z9, T9, O9, K9, S9, district 99, P9, X, M9 and unit 77. Order A3 exists with status 3 and
    // gives the "erledigt" marker instead of "fehlt". Street S1 carries district 8, so that its
    // hit can bring "Mitte" along. Adding one of the missing keys turns a miss case into a hit.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {
            {u"auftkopf"_s,
             {{{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 1}, {u"auft_text"_s, u"Hecke schneiden"_s}},
              {{u"auft_nr"_s, u"A3"_s}, {u"status"_s, 3}, {u"auft_text"_s, u"erledigt"_s}}}},
            {u"aart"_s, {{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Mähen"_s}}}},
            {u"kost"_s, {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Grünpflege"_s}}}},
            {u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}},
            {u"strasse"_s, {{{u"stra_nr"_s, u"S1"_s}, {u"bez"_s, u"Hauptstr."_s}, {u"orts_nr"_s, 8}}}},
            {u"ortsteil"_s, {{{u"orts_nr"_s, 8}, {u"bez"_s, u"Mitte"_s}}}},
            {u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Albers"_s}, {u"name2"_s, u"Eva"_s}},
                         {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Brandt"_s}, {u"name2"_s, u"Udo"_s}}}},
            {u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"KFZ1"_s}, {u"bez1"_s, u"Pritsche"_s}}}},
            {u"artieinh"_s, {{{u"artieinh_nr"_s, 2}, {u"bez"_s, u"t"_s}}, {{u"artieinh_nr"_s, 5}, {u"bez"_s, u"Stk"_s}}}},
            {u"arti"_s, {{{u"arti_nr"_s, u"M1"_s}, {u"bez"_s, u"Kies"_s}, {u"einheit"_s, 2}, {u"lager"_s, true},
                          {u"evkpreis"_s, 4.5}}}},
        };
    }

    // The base set-up comes first because it provides the session. A skip or fatal failure in it
    // ends only the base function, so it has to be asked for here before session() is used. The
    // batch cursors must exist before stapelFuellen() appends to them.
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &session();
        VZ_ASSERT_OK(vz::stap::stapelcursorAnlegen(*sitzung));
    }

    // Looks the cursor up in the session at each call and returns a reference to it, so a test
    // reads the same cursor, at the same record position, that the grids work on.
    Cursor &cursor(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }

    // Two lines (A1 07:00–09:30, A1 10:00–12:00), P1 and P2 on the first,
    // P1 on the second; a vehicle and a machine and a stock article on the
    // first, a free article on the second. Rows are tied to their line by
    // `id_disp` and `disp_ts` alike, so both profiles find them.
    void stapelFuellen()
    {
        // The minutes are derived from the hours, 2.5 becoming 150, so the two figures of a line
        // cannot disagree at the start. The booking date comes from the timestamp.
        const auto linie = [](int id, const QDateTime &ts, const char *von, const char *bis, double std) {
            return RowValues{{u"id"_s, id},           {u"disp_ts"_s, ts},
                             {u"auft_nr"_s, u"A1"_s}, {u"auft_text"_s, u"Hecke schneiden"_s},
                             {u"dispvonuhr"_s, QString::fromLatin1(von)},
                             {u"dispbisuhr"_s, QString::fromLatin1(bis)},
                             {u"dispanzstd"_s, std},  {u"dispanzmin"_s, qRound(std * 60)},
                             {u"aart_nr"_s, u"T1"_s}, {u"aart_bez"_s, u"Mähen"_s},
                             {u"status"_s, u""_s},    {u"dispdat"_s, ts.date()}};
        };
        // Each staff row gets the same times and 2.5 hours, also the one on the second line, whose
        // own span is 10:00–12:00. `ist` is the total of both lines, 2.5 + 2.0 = 4.5 hours, and
        // `istanz` is the same figure as h,mm: 4 hours 30 minutes, written 4.3.
        const auto person = [](int id, int zeile, const QDateTime &ts, const char *nr, const char *name) {
            return RowValues{{u"id"_s, id},
                             {u"id_disp"_s, zeile},
                             {u"disp_ts"_s, ts},
                             {u"pers_nr"_s, QString::fromLatin1(nr)},
                             {u"name"_s, QString::fromUtf8(name)},
                             {u"datum"_s, ts.date()},
                             {u"vonuhr"_s, u"07:00"_s},
                             {u"bisuhr"_s, u"09:30"_s},
                             {u"anzstd"_s, 2.5},
                             {u"anzmin"_s, 150},
                             {u"ist"_s, 4.5},
                             {u"istanz"_s, 4.3}};
        };
        Cursor &z = cursor(vz::stap::kCurStapel);
        VZ_ASSERT_OK(z.append(linie(1, kTs1, "07:00", "09:30", 2.5)));
        VZ_ASSERT_OK(z.append(linie(2, kTs2, "10:00", "12:00", 2.0)));
        Cursor &p = cursor(vz::stap::kCurPers);
        VZ_ASSERT_OK(p.append(person(1, 1, kTs1, "P1", "Albers,Eva")));
        VZ_ASSERT_OK(p.append(person(2, 1, kTs1, "P2", "Brandt,Udo")));
        VZ_ASSERT_OK(p.append(person(3, 2, kTs2, "P1", "Albers,Eva")));
        Cursor &f = cursor(vz::stap::kCurFuma);
        // The vehicle has exactly the span of its line, 07:00–09:30.
        VZ_ASSERT_OK(f.append(RowValues{{u"id"_s, 1}, {u"id_disp"_s, 1}, {u"disp_ts"_s, kTs1}, {u"satzart"_s, u"F"_s},
                                        {u"fuma_nr"_s, u"KFZ1"_s}, {u"fuma_bez"_s, u"Pritsche"_s},
                                        {u"vonuhr"_s, u"07:00"_s}, {u"bisuhr"_s, u"09:30"_s}, {u"anzstd"_s, 2.5},
                                        {u"anzmin"_s, 150}}));
        // The machine ends at 08:00 and not with its line. An unchanged "08:00" after a time edit
        // therefore shows that it did not follow. It has no record in the seeded `fuma` table,
        // which holds only KFZ1.
        VZ_ASSERT_OK(f.append(RowValues{{u"id"_s, 2}, {u"id_disp"_s, 1}, {u"disp_ts"_s, kTs1}, {u"satzart"_s, u"M"_s},
                                        {u"fuma_nr"_s, u"RAS"_s}, {u"fuma_bez"_s, u"Rasenmäher"_s},
                                        {u"vonuhr"_s, u"07:00"_s}, {u"bisuhr"_s, u"08:00"_s}, {u"anzstd"_s, 1.0},
                                        {u"anzmin"_s, 60}}));
        Cursor &a = cursor(vz::stap::kCurArti);
        // The stock article has a number and `artiart` 3. Its number can be typed, while its text
        // and unit cannot.
        VZ_ASSERT_OK(a.append(RowValues{{u"id"_s, 1}, {u"id_disp"_s, 1}, {u"disp_ts"_s, kTs1}, {u"arti_nr"_s, u"M1"_s},
                                        {u"arti_text"_s, u"Kies"_s}, {u"menge"_s, 2.0}, {u"einheit"_s, 2},
                                        {u"artiart"_s, 3}}));
        // The free article has no number and `artiart` 1. Here it is the other way round: text and
        // unit are entered by hand, and the number cell is locked.
        VZ_ASSERT_OK(a.append(RowValues{{u"id"_s, 2}, {u"id_disp"_s, 2}, {u"disp_ts"_s, kTs2},
                                        {u"arti_text"_s, u"Dübel"_s}, {u"menge"_s, 10.0}, {u"einheit"_s, 5},
                                        {u"einheitbez"_s, u"Stk"_s}, {u"artiart"_s, 1}}));
        // The batch starts on its first line. Tests read aktuelleZeile() as 0 right after loading
        // and then edit row 0 without setting a line first.
        VZ_ASSERT_OK(z.first());
    }

    std::unique_ptr<KorrekturMobilGrids> grids(Generation g, const vz::stap::Stapeleinstellungen &e)
    {
        auto w = std::make_unique<KorrekturMobilGrids>(*sitzung, g, e);
        // Counts each call and answers with `auswahlAntwort`; an empty answer means that the user
        // left the selection without a choice. The function holds `this`, so the widget must not
        // outlive the fixture. The tests keep it in a local variable.
        w->setStammauswahl([this](Stammschluessel, Nachschlagmodus, const QString &) {
            ++auswahlAufrufe;
            return auswahlAntwort;
        });
        // a pause of 30 minutes in every span, whatever the rules
        w->setDauerquellen({[](const QString &, const QDate &, const QString &) {
                                return std::optional<vz::stap::Pausenregeln>(vz::stap::Pausenregeln{u"P30"_s, {}});
                            },
                            [](const vz::stap::Pausenregeln &, const QString &, const QString &) { return 30.0; },
                            {}});
        return w;
    }

    static QString zelle(const KorrekturMobilGrids &w, Raster r, int zeile, const char *feld)
    {
        // A missing column or row gives no item and is reported as "<keine>", which keeps it apart
        // from a cell that exists and is empty. Several tests expect an empty text and would
        // otherwise pass on a cell that is not there.
        const QTableWidgetItem *it = w.grid(r)->item(zeile, w.spalte(r, QString::fromLatin1(feld)));
        return it ? it->text() : u"<keine>"_s;
    }
    static QStringList spaltenwerte(const KorrekturMobilGrids &w, Raster r, const char *feld)
    {
        // Collects the column from top to bottom. Comparing the list with an expected one checks
        // the values, their order and the number of rows in one step.
        QStringList out;
        for (int i = 0; i < w.grid(r)->rowCount(); ++i)
            out << zelle(w, r, i, feld);
        return out;
    }
    static bool bearbeitbar(const KorrekturMobilGrids &w, Raster r, int zeile, const char *feld)
    {
        // A missing item counts as not editable, so a false result alone does not prove that the
        // cell exists. The table of settings checks the presence of the column separately.
        const QTableWidgetItem *it = w.grid(r)->item(zeile, w.spalte(r, QString::fromLatin1(feld)));
        return it && (it->flags() & Qt::ItemIsEditable);
    }

    vz::db::Session *sitzung = nullptr;
    // Answer and call counter belong to the fixture and outlive a single case. Tests that run
    // several cases have to reset them, or a choice meant for one cell is handed to the lookup of
    // the next.
    QString auswahlAntwort;
    int auswahlAufrufe = 0;
};

std::string s(const QString &t)
{
    // Converts to UTF-8 in a std::string, which GoogleTest prints as readable text when a
    // comparison fails.
    return t.toStdString();
}

} // namespace

// The columns of each grid by profile and settings: fields in screen order,
// the h,mm view's fields and read-only hours, the read-only staff grid, the
// vehicle grid without times and the installation's hidden columns.
TEST_P(Korrekturgrids, ColumnsFollowTheProfileAndTheSettings)
{
    // The line grid has the same columns in both profiles. The profiles differ only in the staff
    // and material grids, where the newer one appends its own fields at the end.
    const QStringList stapel{"status",   "auft_nr",  "auft_text", "dispvonuhr", "dispbisuhr", "dispanzstd",
                             "aart_nr",  "aart_bez", "obje_nr",   "obje_bez",   "kost_nr",    "kost_bez",
                             "stra_nr",  "stra_bez", "orts_nrch", "orts_bez"};
    const QStringList persAlt{"pers_nr", "name", "vonuhr", "bisuhr", "anzstd", "soll", "ist", "pause", "zuschlag"};
    const QStringList persNeu = persAlt + QStringList{"abf", "mea", "uk"};
    const QStringList fuma{"satzart", "fuma_nr", "fuma_bez", "vonuhr", "bisuhr", "anzstd", "km", "pauschal"};
    const QStringList artiAlt{"arti_nr", "arti_text", "menge", "einheit", "einheitbez", "vk_preis", "lort_nr",
                              "artiartbez"};
    const QStringList artiNeu = artiAlt + QStringList{"zusatztext"};
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        auto w = grids(g, vz::stap::stapelgrundeinstellungen(g));
        // Reads the field name of each column by its index, including hidden ones. That is why
        // `pauschal` stands in the expected list although the column is checked as hidden further
        // down.
        const auto felder = [&](Raster r) {
            QStringList out;
            for (int i = 0; i < w->grid(r)->columnCount(); ++i)
                out << w->feld(r, i);
            return out;
        };
        EXPECT_EQ(felder(Raster::Stapel), stapel);
        EXPECT_EQ(felder(Raster::Pers), g == Generation::Neuer ? persNeu : persAlt);
        EXPECT_EQ(felder(Raster::Fuma), fuma);
        EXPECT_EQ(felder(Raster::Arti), g == Generation::Neuer ? artiNeu : artiAlt);
        // The newer profile's first heading starts with a blank, and the comparison is exact, so
        // trimming the headings would fail here.
        const QString kopf = w->grid(Raster::Stapel)->horizontalHeaderItem(0)->text();
        EXPECT_EQ(s(kopf), g == Generation::Neuer ? " Status" : "Status");
        EXPECT_TRUE(w->grid(Raster::Fuma)->isColumnHidden(w->spalte(Raster::Fuma, u"pauschal"_s)));
    }

    // The part above needs no rows, because the columns are there before anything is loaded. The
    // table below reads the cells of row 0, so from here on the batch has to be filled.
    stapelFuellen();
    // Each case changes the basic settings through `setzen` and looks at one field. A hidden
    // column still exists, as `kost_nr` does with its columns switched off, whereas `anzstd` is
    // absent from the staff grid in the h,mm view. `vorhanden` and `versteckt` keep these two
    // apart, and a cell in a hidden column must not take an edit either.
    const struct Fall {
        const char *was;
        std::function<void(vz::stap::Stapeleinstellungen &)> setzen;
        Raster raster;
        const char *feld;     // a field of the grid
        bool vorhanden;       // the grid shows it
        bool versteckt;       // hidden
        bool bearbeitbar;     // the cell of the first row takes an edit
    } faelle[] = {
        {"decimal view: the line's hours are typed", {}, Raster::Stapel, "dispanzstd", true, false, true},
        {"h,mm view: the line's h,mm figure, read only", [](auto &e) { e.zeitansicht = 1; }, Raster::Stapel,
         "dispanzstdanz", true, false, false},
        {"h,mm view: the staff grid's figures", [](auto &e) { e.zeitansicht = 1; }, Raster::Pers, "istanz", true,
         false, false},
        {"h,mm view: no decimal hours in the staff grid", [](auto &e) { e.zeitansicht = 1; }, Raster::Pers, "anzstd",
         false, false, false},
        {"staff number typed", {}, Raster::Pers, "pers_nr", true, false, true},
        {"read-only staff grid", [](auto &e) { e.gridpersreadonly = true; }, Raster::Pers, "pers_nr", true, false,
         false},
        {"read-only staff grid: times too", [](auto &e) { e.gridpersreadonly = true; }, Raster::Pers, "vonuhr", true,
         false, false},
        {"vehicle grid without times", [](auto &e) { e.fumagridnurdauer = true; }, Raster::Fuma, "bisuhr", true, true,
         false},
        {"cost centre hidden", [](auto &e) { e.kostSpaltenAus = true; }, Raster::Stapel, "kost_nr", true, true, false},
        {"object hidden", [](auto &e) { e.objektSpaltenAus = true; }, Raster::Stapel, "obje_bez", true, true, false},
        {"order text never entered", {}, Raster::Stapel, "auft_text", true, false, false},
        {"stock article: number typed", {}, Raster::Arti, "arti_nr", true, false, true},
        {"stock article: text not", {}, Raster::Arti, "arti_text", true, false, false},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + u": "_s + QString::fromUtf8(f.was)));
            // Every case starts from fresh basic settings, so a switch set by one case cannot
            // reach the next.
            vz::stap::Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(g);
            // Cases on the basic settings leave `setzen` empty, and calling an empty std::function
            // would throw.
            if (f.setzen)
                f.setzen(e);
            auto w = grids(g, e);
            VZ_ASSERT_OK(w->neuLaden());
            const int sp = w->spalte(f.raster, QString::fromLatin1(f.feld));
            // spalte() answers with a negative number for a field the grid does not have.
            // Visibility and editing can only be checked with a real column, so an expected
            // absence ends the case here.
            EXPECT_EQ(sp >= 0, f.vorhanden);
            if (sp < 0)
                continue;
            EXPECT_EQ(w->grid(f.raster)->isColumnHidden(sp), f.versteckt);
            EXPECT_EQ(bearbeitbar(*w, f.raster, 0, f.feld), f.bearbeitbar);
        }
}

// A staff row's hours, typed as decimal hours or as h,mm, are its booked
// hours, h,mm figure and minutes alike; a row of 0 minutes is marked. The
// order text's tool tip names order and booking text, cut to 254 characters.
TEST_P(Korrekturgrids, StaffHoursAndTheOrderTextsTip)
{
    // The batch is filled once for all four passes. They edit the same staff row, the one of P2,
    // one after the other.
    stapelFuellen();
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const int ansicht : {0, 1}) {
            SCOPED_TRACE(s(profil(g)) + (ansicht ? " h,mm" : " decimal"));
            vz::stap::Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(g);
            e.zeitansicht = ansicht;
            auto w = grids(g, e);
            VZ_ASSERT_OK(w->neuLaden());
            const QString feld = ansicht ? u"anzstdanz"_s : u"anzstd"_s;
            // Typing 0 first shows the marker, and it also makes the next entry a real change in
            // the later passes, where the row still holds 2.75 from the pass before.
            EXPECT_TRUE(w->zelleVerlassen(Raster::Pers, 1, feld, u"0"_s, Taste::Tab));
            EXPECT_EQ(w->zellfarbe(Raster::Pers, 1, feld), kHellrot);
            // In the h,mm view the digits after the comma are minutes: "2,45" is 2 hours 45
            // minutes, which is 2.75 decimal hours and 165 minutes. Both spellings have to end in
            // the same three stored figures.
            EXPECT_TRUE(w->zelleVerlassen(Raster::Pers, 1, feld, ansicht ? u"2,45"_s : u"2,75"_s, Taste::Tab));
            Cursor &p = cursor(vz::stap::kCurPers);
            // The cursor is read without being positioned, so the checks also rely on the edit
            // leaving it on the edited row.
            EXPECT_DOUBLE_EQ(p.number("anzstd"), 2.75);
            EXPECT_DOUBLE_EQ(p.number("anzstdanz"), 2.45);
            EXPECT_EQ(p.number("anzmin"), 165);
            EXPECT_EQ(w->zellfarbe(Raster::Pers, 1, feld), kWeiss);
        }

    Cursor &z = cursor(vz::stap::kCurStapel);
    // The replace below works on the current record, and row 0 of the grid is examined afterwards,
    // so the cursor has to stand on the first line.
    VZ_ASSERT_OK(z.first());
    // The two texts alone have 340 characters, so the tip cannot fit into 254 and has to be cut.
    // The order text and the heading of the booking text still lie before the limit: 11 + 2 + 100
    // + 2 + 13 + 1 = 129 characters, with the first "b" right after them.
    VZ_ASSERT_OK(z.replace(RowValues{{u"auft_text"_s, QString(100, u'a')}, {u"text"_s, QString(240, u'b')}}));
    auto w = grids(Generation::Neuer, vz::stap::stapelgrundeinstellungen(Generation::Neuer));
    VZ_ASSERT_OK(w->neuLaden());
    const QString tip =
        w->grid(Raster::Stapel)->item(0, w->spalte(Raster::Stapel, u"auft_text"_s))->toolTip();
    EXPECT_EQ(tip.size(), 254);
    EXPECT_TRUE(tip.startsWith(u"Auftrag: A1\r\raaa"_s));
    EXPECT_TRUE(tip.contains(u"\r\rBuchungstext:\rbbb"_s));
}

// Tab goes to the next cell that takes an edit and has a tab stop: past
// cells never entered, the vehicle's end time, a stock row's unit; a free
// article's unit is reached.
TEST_P(Korrekturgrids, TabSkipsTheCellsWithoutTabStop)
{
    stapelFuellen();
    const struct {
        Raster raster;
        int linie;
        const char *von;
        const char *nach; // "" none
    } faelle[] = {
        {Raster::Stapel, 0, "auft_nr", "dispvonuhr"}, {Raster::Stapel, 0, "aart_nr", "obje_nr"},
        {Raster::Fuma, 0, "vonuhr", "anzstd"},        {Raster::Arti, 0, "menge", "vk_preis"},
        {Raster::Arti, 0, "vk_preis", ""},            {Raster::Arti, 1, "menge", "einheit"},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        auto w = grids(g, vz::stap::stapelgrundeinstellungen(g));
        VZ_ASSERT_OK(w->neuLaden());
        for (const auto &f : faelle) {
            SCOPED_TRACE(s(profil(g)) + ": " + f.von);
            VZ_ASSERT_OK(w->zeileSetzen(f.linie));
            // The returned column is turned back into its field name. Where no further tab stop
            // exists, feld() has to answer with an empty text for whatever naechsteTabspalte()
            // returned, which matches the "" of the table.
            const int nach = w->naechsteTabspalte(f.raster, 0, w->spalte(f.raster, QString::fromLatin1(f.von)));
            EXPECT_EQ(s(w->feld(f.raster, nach)), f.nach);
        }
    }
}

// Moving to another line shows only its staff, vehicles and material; every
// staff row of the line shows the batch total as IST; moving changes no row.
TEST_P(Korrekturgrids, DetailGridsFollowTheCurrentLine)
{
    stapelFuellen();
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        auto w = grids(g, vz::stap::stapelgrundeinstellungen(g));
        // The spy is attached before loading, so the signal sent by neuLaden() counts as well: one
        // for the load and one for the move make the 2 expected below.
        QSignalSpy gewechselt(w.get(), &KorrekturMobilGrids::zeileGewechselt);
        VZ_ASSERT_OK(w->neuLaden());
        // The change counter is taken after loading, so that only the move between the lines lies
        // between the two readings.
        const quint64 stand = vz::stap::stapelcursorStand(*sitzung);
        EXPECT_EQ(w->aktuelleZeile(), 0);
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "pers_nr"), (QStringList{"P1", "P2"}));
        EXPECT_EQ(spaltenwerte(*w, Raster::Fuma, "fuma_nr"), (QStringList{"KFZ1", "RAS"}));
        EXPECT_EQ(spaltenwerte(*w, Raster::Arti, "arti_text"), QStringList{"Kies"});
        // P2 works only on the first line, with 2.5 hours, and still shows 4,50. The column
        // carries the total of the batch, 2.5 + 2.0, and not the hours of the person.
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "ist"), (QStringList{"4,50", "4,50"}));

        // the user clicks the second line
        w->grid(Raster::Stapel)->setCurrentCell(1, 1);
        EXPECT_EQ(w->aktuelleZeile(), 1);
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "pers_nr"), QStringList{"P1"});
        EXPECT_EQ(w->grid(Raster::Fuma)->rowCount(), 0);
        EXPECT_EQ(spaltenwerte(*w, Raster::Arti, "arti_text"), QStringList{"Dübel"});
        EXPECT_TRUE(bearbeitbar(*w, Raster::Arti, 0, "arti_text")) << "a free article takes its text";
        EXPECT_FALSE(bearbeitbar(*w, Raster::Arti, 0, "arti_nr"));
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "ist"), QStringList{"4,50"});
        EXPECT_EQ(vz::stap::stapelcursorStand(*sitzung), stand) << "moving between lines is no correction";
        EXPECT_EQ(gewechselt.count(), 2);
        EXPECT_EQ(gewechselt.last().first().toInt(), 1);
        // Goes back to the first line, because the second profile works on the same batch and
        // expects aktuelleZeile() to be 0 after loading. It comes after the signal count, which
        // would otherwise be 3.
        VZ_ASSERT_OK(w->zeileSetzen(0));
    }
}

// Every key cell: hit, miss, Ctrl+Enter left without a choice, Enter on an
// unchanged cell. Whether the key goes on (rule A: the cell is not empty;
// rule B: the lookup handed a key back), what the name cell shows, the number
// cell's colour and the line's status.
TEST_P(Korrekturgrids, KeyCellsLookUpWithMarkersAndStatus)
{
    stapelFuellen();
    // `weiter` is the result of zelleVerlassen(). Under rule A an unknown activity goes on, since
    // the cell still holds "T9"; an unknown street stays, since its cell is emptied. Under rule B
    // typing "kfz1" goes on, but the unchanged "KFZ1" stays, as no lookup hands a key back.
    // "article hit" types the number already in the row and therefore stays too. A miss opens the
    // selection once, a closed order does not, and Ctrl+Enter opens it even for a valid key.
    const struct Fall {
        const char *was;
        Raster raster;
        int zeile;
        const char *feld;
        const char *eingabe;
        Taste taste;
        bool weiter;
        const char *namensfeld;
        const char *name;
        bool rot;    // the number cell is marked
        bool linieF; // the line's status "F"
        int auswahl; // calls of the selection form
    } faelle[] = {
        {"order hit", Raster::Stapel, 0, "auft_nr", "a1", Taste::Enter, true, "auft_text", "Hecke schneiden", false,
         false, 0},
        {"order miss", Raster::Stapel, 0, "auft_nr", "Z9", Taste::Enter, true, "auft_text", ">>>>> Auftrag fehlt <<<<<",
         false, true, 1},
        {"order closed", Raster::Stapel, 0, "auft_nr", "A3", Taste::Tab, true, "auft_text",
         ">>>>> Auftrag erledigt <<<<<", false, true, 0},
        {"order Ctrl+Enter without choice", Raster::Stapel, 0, "auft_nr", "A1", Taste::StrgEnter, true, "auft_text",
         ">>>>> Auftrag fehlt <<<<<", false, true, 1},
        {"order unchanged", Raster::Stapel, 0, "auft_nr", "A1", Taste::Enter, true, "auft_text", "Hecke schneiden", false,
         false, 0},
        {"activity hit", Raster::Stapel, 0, "aart_nr", "t1", Taste::Enter, true, "aart_bez", "Mähen", false, false, 0},
        {"activity miss", Raster::Stapel, 0, "aart_nr", "T9", Taste::Tab, true, "aart_bez",
         ">>>>> Tätigkeit fehlt <<<<<", true, true, 1},
        {"activity miss with Down", Raster::Stapel, 0, "aart_nr", "T9", Taste::Runter, true, "aart_bez",
         ">>>>> Tätigkeit fehlt <<<<<", true, true, 1},
        {"activity Ctrl+Enter without choice", Raster::Stapel, 0, "aart_nr", "T1", Taste::StrgEnter, true, "aart_bez",
         ">>>>> Tätigkeit fehlt <<<<<", true, true, 1},
        {"activity unchanged", Raster::Stapel, 0, "aart_nr", "T1", Taste::Enter, true, "aart_bez", "Mähen", false,
         false, 0},
        {"object hit", Raster::Stapel, 0, "obje_nr", "o1", Taste::Enter, true, "obje_bez", "Rathaus", false, false, 0},
        {"object miss", Raster::Stapel, 0, "obje_nr", "O9", Taste::Enter, true, "obje_bez", ">>>>> Objekt fehlt <<<<<",
         true, true, 1},
        {"cost centre hit", Raster::Stapel, 0, "kost_nr", "k1", Taste::Enter, true, "kost_bez", "Grünpflege", false,
         false, 0},
        {"cost centre miss", Raster::Stapel, 0, "kost_nr", "K9", Taste::Hoch, true, "kost_bez",
         ">>>>> Kostenstelle fehlt <<<<<", true, true, 1},
        {"street hit brings its district", Raster::Stapel, 0, "stra_nr", "S1", Taste::Enter, true, "orts_bez", "Mitte",
         false, false, 0},
        {"street miss empties the cell and keeps the focus", Raster::Stapel, 0, "stra_nr", "S9", Taste::Enter, false,
         "stra_bez", ">>>>> Strasse fehlt <<<<<", false, true, 1},
        {"district hit", Raster::Stapel, 0, "orts_nrch", "8", Taste::Enter, true, "orts_bez", "Mitte", false, false, 0},
        {"district miss", Raster::Stapel, 0, "orts_nrch", "99", Taste::Enter, false, "orts_bez", ">>>>> Ort fehlt <<<<<",
         false, true, 1},
        {"person hit", Raster::Pers, 0, "pers_nr", "p2", Taste::Enter, true, "name", "Brandt,Udo", false, false, 0},
        {"person miss keeps the focus", Raster::Pers, 0, "pers_nr", "P9", Taste::Enter, false, "name",
         ">>>>> Personal Nr. fehlt <<<<<", true, true, 1},
        {"person Ctrl+Enter without choice", Raster::Pers, 0, "pers_nr", "P1", Taste::StrgEnter, false, "name",
         ">>>>> Personal Nr. fehlt <<<<<", true, true, 1},
        {"person unchanged keeps the focus", Raster::Pers, 0, "pers_nr", "P1", Taste::Enter, false, "name",
         "Albers,Eva", false, false, 0},
        {"vehicle hit", Raster::Fuma, 0, "fuma_nr", "kfz1", Taste::Enter, true, "fuma_bez", "Pritsche", false, false, 0},
        {"vehicle miss", Raster::Fuma, 0, "fuma_nr", "X", Taste::Enter, false, "fuma_bez",
         ">>>>> Fahrzeug/Maschine fehlt <<<<<", true, true, 1},
        {"vehicle unchanged keeps the focus", Raster::Fuma, 0, "fuma_nr", "KFZ1", Taste::Tab, false, "fuma_bez",
         "Pritsche", false, false, 0},
        {"article hit", Raster::Arti, 0, "arti_nr", "M1", Taste::Enter, false, "arti_text", "Kies", false, false, 0},
        {"article miss", Raster::Arti, 0, "arti_nr", "M9", Taste::Enter, false, "arti_text",
         ">>>>> Artikel Nr. fehlt <<<<<", true, true, 1},
        {"article Ctrl+Enter without choice", Raster::Arti, 0, "arti_nr", "M1", Taste::StrgEnter, false, "arti_text",
         ">>>>> Artikel Nr. fehlt <<<<<", true, true, 1},
    };
    for (const Generation g : {Generation::Aelter, Generation::Neuer})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s(profil(g) + u": "_s + QString::fromUtf8(f.was)));
            // a fresh batch for every case
            VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
            stapelFuellen();
            auto w = grids(g, vz::stap::stapelgrundeinstellungen(g));
            VZ_ASSERT_OK(w->neuLaden());
            // The reset comes after loading, so the counter holds only the calls made by this one
            // key press. The empty answer makes every opened selection end without a choice.
            auswahlAntwort.clear();
            auswahlAufrufe = 0;
            const bool weiter = w->zelleVerlassen(f.raster, f.zeile, QString::fromLatin1(f.feld),
                                                  QString::fromUtf8(f.eingabe), f.taste);
            EXPECT_EQ(weiter, f.weiter);
            EXPECT_EQ(s(zelle(*w, f.raster, f.zeile, f.namensfeld)), f.name);
            // Only light red counts as marked; any other colour passes for an unmarked cell. For
            // orders, streets and districts a miss leaves the number cell unmarked although the
            // line gets its "F".
            EXPECT_EQ(w->zellfarbe(f.raster, f.zeile, QString::fromLatin1(f.feld)) == kHellrot, f.rot);
            // The status is read on the line grid's row 0 even when the edited cell is in a detail
            // grid, because a failed lookup of a person, vehicle or article marks the line it
            // belongs to.
            EXPECT_EQ(zelle(*w, Raster::Stapel, 0, "status") == u"F"_s, f.linieF);
            EXPECT_EQ(w->zellfarbe(Raster::Stapel, 0, u"status"_s) == kHellrot, f.linieF);
            EXPECT_EQ(auswahlAufrufe, f.auswahl);
        }
}

// The selection's choice: a vehicle's key is its kind and the number; the
// cell takes the number, the kind goes to its column; the key then goes on.
// The activity pads with zeros by `vornullenaart` before its lookup.
TEST_P(Korrekturgrids, ChosenKeysAndZeroPadding)
{
    stapelFuellen();
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
        stapelFuellen();
        auto w = grids(g, vz::stap::stapelgrundeinstellungen(g));
        VZ_ASSERT_OK(w->neuLaden());
        // The key is one character for the kind followed by the number padded to 20 places, 21
        // characters in all. It is chosen on row 1, the machine, so that the kind visibly changes
        // from "M" to "F".
        auswahlAntwort = u"F"_s + u"KFZ1"_s.leftJustified(20, u' ');
        EXPECT_TRUE(w->zelleVerlassen(Raster::Fuma, 1, u"fuma_nr"_s, u"RAS"_s, Taste::StrgEnter));
        EXPECT_EQ(zelle(*w, Raster::Fuma, 1, "fuma_nr"), u"KFZ1"_s);
        EXPECT_EQ(zelle(*w, Raster::Fuma, 1, "satzart"), u"F"_s);

        // With a width of 4, "12" is filled up to "0012" and "123456" is cut to its last four
        // digits, "3456". Neither activity exists, but the cell is not empty, so the key goes on
        // both times.
        env.set(u"vornullenaart"_s, u"4"_s);
        // Without this the vehicle key from above would be handed to the activity when its miss
        // opens the selection.
        auswahlAntwort.clear();
        EXPECT_TRUE(w->zelleVerlassen(Raster::Stapel, 0, u"aart_nr"_s, u"12"_s, Taste::Enter));
        EXPECT_EQ(zelle(*w, Raster::Stapel, 0, "aart_nr"), u"0012"_s);
        EXPECT_TRUE(w->zelleVerlassen(Raster::Stapel, 0, u"aart_nr"_s, u"123456"_s, Taste::Enter));
        EXPECT_EQ(zelle(*w, Raster::Stapel, 0, "aart_nr"), u"3456"_s);
        // Turns the padding off again before the remaining cells and the next profile.
        env.set(u"vornullenaart"_s, u"0"_s);

        // the unit of a free article (second line) is looked up; a stock row's unit is no key cell
        EXPECT_TRUE(w->zelleVerlassen(Raster::Arti, 0, u"einheit"_s, u"9"_s, Taste::Enter));
        EXPECT_EQ(zelle(*w, Raster::Arti, 0, "einheit"), u"2"_s) << "the stock row keeps its unit";
        // Taken before the second line is touched, so that the last check can show that a miss on
        // that line's material leaves the first line's status as it was.
        const QString ersteLinie = zelle(*w, Raster::Stapel, 0, "status");
        VZ_ASSERT_OK(w->zeileSetzen(1));
        // The hit has to come before the miss. Only while no lookup on this line has failed can
        // its status be checked as empty; the unknown unit 77 then sets it to "F".
        EXPECT_TRUE(w->zelleVerlassen(Raster::Arti, 0, u"einheit"_s, u"2"_s, Taste::Enter));
        EXPECT_EQ(zelle(*w, Raster::Arti, 0, "einheitbez"), u"t"_s);
        EXPECT_EQ(zelle(*w, Raster::Stapel, 1, "status"), QString());
        EXPECT_TRUE(w->zelleVerlassen(Raster::Arti, 0, u"einheit"_s, u"77"_s, Taste::Tab));
        // Only the start of the marker is compared, because the unit's name field is too short for
        // the full text.
        EXPECT_TRUE(zelle(*w, Raster::Arti, 0, "einheitbez").startsWith(u">>>>> "_s)) << "the marker, cut to the field";
        EXPECT_EQ(zelle(*w, Raster::Stapel, 1, "status"), u"F"_s);
        EXPECT_EQ(zelle(*w, Raster::Stapel, 0, "status"), ersteLinie) << "only the material's own line is marked";
    }
}

// A line's end time in mode "ZEITRAUM": the span less the pause, minutes and
// h,mm figure; its staff follow with the line's hours; with vehicles in
// "AUFTRAGSZEIT" the vehicle follows, the machine not; the batch total on
// every staff row of the line. In mode "DAUER" the staff keep their times.
TEST_P(Korrekturgrids, ATimeEditRecomputesTheLine)
{
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
        stapelFuellen();
        vz::stap::Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(g);
        // The two modes are independent: `buchmodus` makes the staff follow the line,
        // `buchmodusfuhr` the vehicles. The mode of the machines, `buchmodusmas`, stays at its
        // basic setting, under which the machine keeps its times.
        e.buchmodus = u"ZEITRAUM"_s;
        e.buchmodusfuhr = u"AUFTRAGSZEIT"_s;
        auto w = grids(g, e);
        QSignalSpy geaendert(w.get(), &KorrekturMobilGrids::geaendert);
        VZ_ASSERT_OK(w->neuLaden());
        EXPECT_TRUE(w->zelleVerlassen(Raster::Stapel, 0, u"dispbisuhr"_s, u"12:00"_s, Taste::Tab));
        // The edit changes the line, two staff rows and a vehicle, but is reported once. As the
        // spy was attached before neuLaden(), this also shows that loading is not reported as a
        // change.
        EXPECT_EQ(geaendert.count(), 1);
        Cursor &z = cursor(vz::stap::kCurStapel);
        // 07:00 to 12:00 is 5 hours; less the pause of 30 minutes that the fixture supplies this
        // leaves 4.5 hours, 270 minutes, or 4.3 as h,mm.
        EXPECT_DOUBLE_EQ(z.number("dispanzstd"), 4.5);
        EXPECT_EQ(z.number("dispanzmin"), 270);
        EXPECT_DOUBLE_EQ(z.number("dispanzstdanz"), 4.3);
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "bisuhr"), (QStringList{"12:00", "12:00"}));
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "anzstd"), (QStringList{"4,50", "4,50"}));
        // The second line still has its 2.0 hours, so the total rises from 4.5 to 6.5 on both
        // staff rows of the edited line.
        EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "ist"), (QStringList{"6,50", "6,50"})) << "4.5 + 2.0";
        EXPECT_EQ(spaltenwerte(*w, Raster::Fuma, "bisuhr"), (QStringList{"12:00", "08:00"}));
        EXPECT_EQ(spaltenwerte(*w, Raster::Fuma, "anzstd"), (QStringList{"4,50", "1,00"}));
    }

    // only vehicle rows with minutes follow their line (installation 172)
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)) + " with vehicles with minutes only");
        VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
        stapelFuellen();
        vz::stap::Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(g);
        // Here vehicles and machines are both set to follow their line, so that only the switch
        // for rows without minutes can hold the machine back.
        e.buchmodusfuhr = e.buchmodusmas = u"AUFTRAGSZEIT"_s;
        e.nurFahrzeugeMitMinutenFolgen = true;
        auto w = grids(g, e);
        VZ_ASSERT_OK(w->neuLaden());
        // The entry in the mileage cell is made on the machine's row and leaves the vehicle cursor
        // there. The replace on the next line writes to the current record and depends on that;
        // without it another row could lose its minutes.
        EXPECT_TRUE(w->zelleVerlassen(Raster::Fuma, 1, u"km"_s, u"0"_s, Taste::Tab));
        VZ_ASSERT_OK(cursor(vz::stap::kCurFuma).replace(u"anzmin"_s, 0)); // the machine has no minutes
        EXPECT_TRUE(w->zelleVerlassen(Raster::Stapel, 0, u"dispbisuhr"_s, u"11:00"_s, Taste::Tab));
        // The vehicle has minutes and takes the new end time, while the machine with 0 minutes
        // keeps 08:00.
        EXPECT_EQ(spaltenwerte(*w, Raster::Fuma, "bisuhr"), (QStringList{"11:00", "08:00"}));
    }

    // "DAUER": across midnight, the start cell strong red, the end light red
    VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
    stapelFuellen();
    // The basic settings are used unchanged here, so the line is booked in mode "DAUER", in
    // contrast to the first part of the test.
    auto w = grids(Generation::Neuer, vz::stap::stapelgrundeinstellungen(Generation::Neuer));
    VZ_ASSERT_OK(w->neuLaden());
    EXPECT_TRUE(w->zelleVerlassen(Raster::Stapel, 0, u"dispvonuhr"_s, u"22:00"_s, Taste::Tab));
    // the lines stand in start-time order: the edited line is now the second and stays current
    EXPECT_EQ(spaltenwerte(*w, Raster::Stapel, "dispvonuhr"), (QStringList{"10:00", "22:00"}));
    // The new start time moves the line from row 0 to row 1. Code that kept the old row number
    // after the edit would go on with the wrong line, so the widget's own line, the table's
    // current row and, below, the record's `id` are all checked.
    EXPECT_EQ(w->aktuelleZeile(), 1);
    EXPECT_EQ(w->grid(Raster::Stapel)->currentRow(), 1);
    EXPECT_TRUE(w->zelleVerlassen(Raster::Stapel, 1, u"dispbisuhr"_s, u"06:00"_s, Taste::Tab));
    // An end before the start counts as the next day: 22:00 to 06:00 is 8 hours. The pause of 30
    // minutes is not taken off in this mode.
    EXPECT_DOUBLE_EQ(cursor(vz::stap::kCurStapel).number("dispanzstd"), 8.0);
    EXPECT_EQ(cursor(vz::stap::kCurStapel).number("id"), 1);
    // The two cells get different colours on purpose of the display, and the other line stays
    // white, so the marking is tied to the line that crosses midnight.
    EXPECT_EQ(w->zellfarbe(Raster::Stapel, 1, u"dispvonuhr"_s), kRot);
    EXPECT_EQ(w->zellfarbe(Raster::Stapel, 1, u"dispbisuhr"_s), kHellrot);
    EXPECT_EQ(w->zellfarbe(Raster::Stapel, 0, u"dispvonuhr"_s), kWeiss);
    EXPECT_EQ(spaltenwerte(*w, Raster::Pers, "bisuhr"), (QStringList{"09:30", "09:30"}))
        << "in mode DAUER the staff keep their own times";
}

// Bad input: a clock time outside the day or with minutes past 59 is refused
// with the message, the cell keeps the focus and the row its time; a blank in
// the hours becomes 0; a vehicle's h,mm figure over 16 hours gives the time
// engine's message and 0 hours; quantity 0 is marked; no row is lost.
TEST_P(Korrekturgrids, BadInputIsRefusedWithItsMessageAndNothingLost)
{
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(s(profil(g)));
        VZ_ASSERT_OK(vz::stap::stapelcursorLeeren(*sitzung));
        stapelFuellen();
        vz::stap::Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(g);
        // The h,mm view is needed for the entry in `anzstdanz` further down, a field shown instead
        // of the decimal hours.
        e.zeitansicht = 1;
        auto w = grids(g, e);
        VZ_ASSERT_OK(w->neuLaden());
        // `gespeichert` is the cell's text afterwards, and a null `meldung` means that no message
        // may appear. A leading blank is accepted, " 7:05" becoming "07:05", but a blank inside
        // the hour, as in "7 :05", is refused. The accepted entry comes last for its cell, because
        // the refused ones before it expect the original 07:00 to be kept.
        const struct Zeit {
            Raster raster;
            const char *feld;
            const char *eingabe;
            bool weiter;
            const char *gespeichert;
            const char *meldung;
        } zeiten[] = {
            {Raster::Stapel, "dispvonuhr", "25:00", false, "07:00", "Ungültige Stundenangabe in Uhrzeit."},
            {Raster::Stapel, "dispvonuhr", "07:75", false, "07:00", "Ungültige Minutenangabe in Uhrzeit."},
            {Raster::Stapel, "dispvonuhr", "7 :05", false, "07:00", "Ungültige Stundenangabe in Uhrzeit."},
            {Raster::Stapel, "dispvonuhr", " 7:05", true, "07:05", nullptr},
            {Raster::Fuma, "vonuhr", "24:10", false, "07:00", "Ungültige Stundenangabe in Uhrzeit."},
            {Raster::Pers, "bisuhr", "09:60", false, "09:30", "Ungültige Minutenangabe in Uhrzeit."},
        };
        for (const Zeit &z : zeiten) {
            SCOPED_TRACE(z.eingabe);
            // The list of messages keeps growing through the test, so its length is noted first
            // and only the entries added by this one edit are compared.
            const qsizetype vorher = boxen().size();
            EXPECT_EQ(w->zelleVerlassen(z.raster, 0, QString::fromLatin1(z.feld), QString::fromLatin1(z.eingabe),
                                        Taste::Tab),
                      z.weiter);
            EXPECT_EQ(s(zelle(*w, z.raster, 0, z.feld)), z.gespeichert);
            const QStringList neu = boxen().mid(vorher);
            // Several new messages would be joined with "|" and fail the comparison, so a refusal
            // has to show exactly one message and an accepted time none.
            EXPECT_EQ(neu.isEmpty() ? std::string() : s(neu.join(u'|')), z.meldung ? z.meldung : "");
        }

        const qsizetype vorher = boxen().size();
        // Unlike a bad clock time, a figure over 16 hours does not hold the focus: the message
        // appears, the key goes on and the hours are stored as 0.
        EXPECT_TRUE(w->zelleVerlassen(Raster::Fuma, 0, u"anzstdanz"_s, u"17,00"_s, Taste::Tab));
        // This has to be a fatal check, since the next line reads the last entry and must not do
        // so on an empty list or on a message of an earlier case.
        ASSERT_EQ(boxen().size(), vorher + 1);
        EXPECT_TRUE(boxen().last().contains(u"Ungültiger Stunderwert > 16"_s));
        EXPECT_DOUBLE_EQ(cursor(vz::stap::kCurFuma).number("anzstd"), 0.0);

        // A quantity of 0 is accepted without keeping the focus. As the cell then shows nothing,
        // the colour is what points the user to it.
        EXPECT_TRUE(w->zelleVerlassen(Raster::Arti, 0, u"menge"_s, u"0"_s, Taste::Tab));
        EXPECT_EQ(w->zellfarbe(Raster::Arti, 0, u"menge"_s), kHellrot);
        EXPECT_EQ(zelle(*w, Raster::Arti, 0, "menge"), QString()) << "blank when zero";

        // The detail counts are those of the current first line: two of the three staff rows and
        // one of the two articles in the batch.
        EXPECT_EQ(w->grid(Raster::Stapel)->rowCount(), 2);
        EXPECT_EQ(w->grid(Raster::Pers)->rowCount(), 2);
        EXPECT_EQ(w->grid(Raster::Fuma)->rowCount(), 2);
        EXPECT_EQ(w->grid(Raster::Arti)->rowCount(), 1);
    }
}

// Typed through the cell editor: Enter on a changed order moves on with the
// order's text; Enter on an unknown person keeps the editor open.
TEST_P(Korrekturgrids, TheCellEditorKeepsTheFocusOnARefusedKey)
{
    stapelFuellen();
    auto w = grids(Generation::Neuer, vz::stap::stapelgrundeinstellungen(Generation::Neuer));
    VZ_ASSERT_OK(w->neuLaden());
    // The remaining checks go through real key events and focus changes, for which the widget has
    // to be shown and active, and the pending events handled, before an editor is opened.
    w->resize(900, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();

    // Opens the editor on row 0, replaces its text and presses Return. The returned pointer only
    // tells that an editor was found: Return may have closed and destroyed it by then, so the
    // callers test it for null and do not use it further.
    const auto eingeben = [&](Raster r, const char *feld, const char *text) -> QLineEdit * {
        getgrid *g = w->grid(r);
        g->setFocus();
        g->setCurrentCell(0, w->spalte(r, QString::fromLatin1(feld)));
        g->editItem(g->currentItem());
        QApplication::processEvents();
        auto *ed = g->findChild<QLineEdit *>();
        if (!ed)
            return nullptr;
        ed->setText(QString::fromLatin1(text));
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
        return ed;
    };
    // A3 is a closed order and gets a marker, but the cell is not empty, so by rule A the editor
    // closes and the focus goes on.
    ASSERT_TRUE(eingeben(Raster::Stapel, "auft_nr", "A3"));
    EXPECT_EQ(zelle(*w, Raster::Stapel, 0, "auft_text"), u">>>>> Auftrag erledigt <<<<<"_s);
    // indexWidget() also returns the editor that is open on an index. The question is put to the
    // current cell, which after Return or Tab need not be the one that was edited.
    const auto offen = [&](Raster r) { return w->grid(r)->indexWidget(w->grid(r)->currentIndex()) != nullptr; };
    EXPECT_FALSE(offen(Raster::Stapel));

    ASSERT_TRUE(eingeben(Raster::Pers, "pers_nr", "P9"));
    // By rule B the lookup handed no key back, so the editor has to be open on the cell still,
    // although the marker already stands in the name column.
    EXPECT_TRUE(offen(Raster::Pers)) << "the focus stays in the cell";
    EXPECT_EQ(zelle(*w, Raster::Pers, 0, "name"), u">>>>> Personal Nr. fehlt <<<<<"_s);

    // Tab from the vehicle's start time passes its end time to the hours
    getgrid *fuma = w->grid(Raster::Fuma);
    fuma->setFocus();
    fuma->setCurrentCell(0, w->spalte(Raster::Fuma, u"vonuhr"_s));
    fuma->editItem(fuma->currentItem());
    QApplication::processEvents();
    auto *ed = fuma->findChild<QLineEdit *>();
    ASSERT_TRUE(ed);
    ed->setText(u"06:30"_s);
    // This follows the same steps as the helper but with Tab, which goes by naechsteTabspalte()
    // and opens the editor of the cell it reaches.
    QTest::keyClick(ed, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(zelle(*w, Raster::Fuma, 0, "vonuhr"), u"06:30"_s);
    // The column is looked up as `anzstd` because the basic settings show decimal hours. The end
    // time stands between the two cells and can be edited, but has no tab stop.
    EXPECT_EQ(fuma->currentColumn(), w->spalte(Raster::Fuma, u"anzstd"_s));
    EXPECT_TRUE(offen(Raster::Fuma));
}

// Every test of the fixture runs once for each database engine, with the engine's name as part of
// the test name, so a failure shows at once which of the two is concerned.
INSTANTIATE_TEST_SUITE_P(Engines, Korrekturgrids,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
