// The single-line correction of a scanner batch: the maximum handed over,
// the check by installation, the duration of the clock times, and the save
// into the caller's working cursor (edit keeps the line's read cost centre
// unless the installation takes the order's; copy and new line start without
// surcharges, status and tour; persons and batch from the marked or first row).

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/scaneinzelzeile.h"
#include "programs/stapelutil/scankorrektur.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;

namespace {

// The two dates lie on different days so that a date read back shows which row or input it came
// from.
const QDate kMaerz31(2026, 3, 31);
const QDate kApril1(2026, 4, 1);

// The cast is unchecked, so a mistyped number in a case table is not caught here. The tables hold
// plain numbers and get their rules through this one helper.
Einzelzeilenregeln einzel(int plz)
{
    return einzelzeilenregeln(static_cast<vz::Installation>(plz));
}

TEST(Scaneinzelzeile, MaximumHandedOver)
{
    // The text is the maximum times 100, padded with a blank to four characters: 9 gives " 900"
    // and 12.5 gives "1250". 100 would need the five digits 10000, so the field fills with stars,
    // and reading stars back yields 10. A result of 10 can therefore be a real value or the
    // fallback; the rows with 9, 12.5 and 99.99 prove that the text is really parsed.
    const struct Fall {
        double max;
        const char *text;
        double zurueck;
    } faelle[] = {{10, "1000", 10}, {9, " 900", 9}, {12.5, "1250", 12.5}, {99.99, "9999", 99.99}, {100, "****", 10}};
    for (const Fall &f : faelle) {
        EXPECT_EQ(einzelzeileMaximumText(f.max).toStdString(), f.text) << f.max;
        EXPECT_DOUBLE_EQ(einzelzeileMaximum(einzelzeileMaximumText(f.max)), f.zurueck) << f.max;
    }
    // An empty text falls back to the same 10 as the stars above.
    EXPECT_DOUBLE_EQ(einzelzeileMaximum(QString()), 10.0);
}

TEST(Scaneinzelzeile, CheckByInstallation)
{
    // The base line that each case copies and changes in at most one field, so a failure points to
    // that field. Its duration 7.30 can be read both ways: as hours and minutes it has 30 minutes,
    // which is below 60, and as decimal hours it stays under the maximum of 10.
    Einzelzeile gut;
    gut.auft_nr = QStringLiteral("A1");
    gut.aart_nr = QStringLiteral("T1");
    gut.obje_nr = QStringLiteral("O1");
    gut.dispdat = kMaerz31;
    gut.dispanzstd = 7.30;
    const struct Fall {
        const char *was;
        int plz;
        std::function<void(Einzelzeile &)> aendern;
        bool ok;
        // A missing field or a zero duration makes the check fail with an empty list; only a
        // duration that is too large or not a valid time brings a message. 7.75 shows the
        // difference between installations: read as h,mm it would have 75 minutes and is refused
        // at 148, while at 106 it means seven and three quarter hours and passes.
        QStringList fehler;
    } faelle[] = {
        {"a good line", 106, [](Einzelzeile &) {}, true, {}},
        {"no activity", 106, [](Einzelzeile &z) { z.aart_nr.clear(); }, false, {}},
        {"no object where it is required", 106, [](Einzelzeile &z) { z.obje_nr.clear(); }, false, {}},
        {"no object where it is not", 161, [](Einzelzeile &z) { z.obje_nr.clear(); }, true, {}},
        {"no order at an installation without the AOK", 106, [](Einzelzeile &z) { z.auft_nr.clear(); }, true, {}},
        {"no order with the AOK", 148, [](Einzelzeile &z) { z.auft_nr.clear(); }, false, {}},
        {"no date", 106, [](Einzelzeile &z) { z.dispdat = QDate(); }, false, {}},
        {"duration 0", 106, [](Einzelzeile &z) { z.dispanzstd = 0; }, false, {}},
        {"above the maximum", 106, [](Einzelzeile &z) { z.dispanzstd = 10.5; }, false, {kEinzelZeitZuGross.toString()}},
        {"7,75 as h,mm", 148, [](Einzelzeile &z) { z.dispanzstd = 7.75; }, false, {kEinzelUngueltigeUhrzeit.toString()}},
        {"7,75 as decimal hours", 106, [](Einzelzeile &z) { z.dispanzstd = 7.75; }, true, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh copy for each case, because the change is made in place and would otherwise
        // carry over into the next one.
        Einzelzeile z = gut;
        f.aendern(z);
        // The maximum is handed in as a fixed 10.0; the case with 10.5 hours depends on it.
        const Einzelpruefung p = einzelzeilePruefen(einzel(f.plz), z, 10.0);
        EXPECT_EQ(p.ok, f.ok);
        EXPECT_EQ(p.fehler, f.fehler);
    }
}

TEST(Scaneinzelzeile, DurationOfTheClockTimes)
{
    // An end before the start counts as the next day: two hours up to midnight plus six after it
    // make 8.
    EXPECT_DOUBLE_EQ(einzelzeileDauer(QStringLiteral("22:00"), QStringLiteral("06:00")), 8.0);
    // The expected value goes through the shared conversion of minutes, so this test does not
    // itself lay down how a third of an hour is represented.
    EXPECT_DOUBLE_EQ(einzelzeileDauer(QStringLiteral("07:00"), QStringLiteral("07:20")), mtMinutenInStunden(20));
    // A lone colon is a clock field without digits; the duration is then 0 and not a span up to
    // midnight.
    EXPECT_DOUBLE_EQ(einzelzeileDauer(QStringLiteral("07:00"), QStringLiteral(":")), 0.0);
}

class Scaneinzelspeichern : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the buffer; a local array would be
        // gone when the function returns. Each table filled in SetUp has to be named in this list.
        static const QByteArray text = vz::test::dictionaryTables({"auftkopf", "kost", "aart", "obje", "karb", "fuma"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or fatal failure in the base class only leaves the base SetUp, not this one, so
        // it has to be asked for before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        const auto def = [&](const char *t) { return *sitzung->tableDef(QString::fromLatin1(t)); };
        // Order A1 has a cost centre but no text, activity, object or directory entry. The save
        // test uses the cost centre; the test of the chosen order uses the gaps.
        VZ_ASSERT_OK(insertRows(database(), def("auftkopf"), {{{"auft_nr", "A1"}, {"status", 1}, {"kost_nr", "K2"}}}));
        // The name differs from the "Gelesen" stored in the marked row, so the saved name shows
        // whether the cost centre was taken from the order or kept.
        VZ_ASSERT_OK(insertRows(database(), def("kost"), {{{"kost_nr", "K2"}, {"bez", "Auftrags-KST"}}}));
        VZ_ASSERT_OK(insertRows(database(), def("auftkopf"),
                                {{{"auft_nr", "A2"}, {"status", 1}, {"auft_text", "Hecke schneiden"},
                                  {"aart_nr", "T2"}, {"obje_nr", "O2"}}}));
        VZ_ASSERT_OK(insertRows(database(), def("aart"), {{{"aart_nr", "T1"}, {"bez", "Mähen"}}}));
        VZ_ASSERT_OK(insertRows(database(), def("obje"), {{{"obje_nr", "O1"}, {"bez", "Stadtpark"}}}));
        // The entry's object O7 differs from the O2 in the head of order A2, so a lookup that
        // returned the order's object would be noticed.
        VZ_ASSERT_OK(insertRows(database(), def("karb"),
                                {{{"karb_nr", "V1"}, {"lv", "V"}, {"auft_nr", "A2"}, {"pos", "0010"},
                                  {"key_nr", "A2-0010"}, {"obje_nr", "O7"}}}));
        // Number 12 exists for record type F only. The two name parts are expected back joined by
        // a blank, as "Pritsche MAN".
        VZ_ASSERT_OK(insertRows(database(), def("fuma"),
                                {{{"satzart", "F"}, {"fuma_nr", "12"}, {"bez1", "Pritsche"}, {"bez2", "MAN"}}}));
    }

    // The caller's two lines anew.
    void zweiZeilen()
    {
        // Called again for each case: the expected row counts of 2 and 3 hold only if the rows of
        // the case before are gone.
        VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
        Cursor &c = stapel();
        // This row has a second person and no third, the next one a third and no second. The
        // persons of a saved line thus tell which row supplied them.
        VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                               {QStringLiteral("pers_nr2"), QStringLiteral("P2")}, {QStringLiteral("dispdat"), kMaerz31},
                               {QStringLiteral("auft_nr"), QStringLiteral("A9")}}));
        erste = c.recno();
        // This is the marked row. Its surcharge, status and flag are filled so that the edit can
        // be seen to keep them and the copy to drop them.
        VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                               {QStringLiteral("pers_nr3"), QStringLiteral("P3")}, {QStringLiteral("dispdat"), kApril1},
                               {QStringLiteral("kost_nr"), QStringLiteral("K1")},
                               {QStringLiteral("kost_bez"), QStringLiteral("Gelesen")},
                               {QStringLiteral("zk1"), QStringLiteral("Z1")}, {QStringLiteral("zkstd1"), 1.0},
                               {QStringLiteral("status"), QStringLiteral("F")}, {QStringLiteral("tour_nr"), QString()},
                               {QStringLiteral("fumabuch"), true}}));
        zweite = c.recno();
    }

    // Looks the cursor up by name on each call, so scancursorAnlegen must have run before.
    Cursor &stapel() { return *sitzung->cursor(QString(kCurScanStapel)); }

    Einzelzeile eingabe() const
    {
        Einzelzeile z;
        z.auft_nr = QStringLiteral("A1");
        z.aart_nr = QStringLiteral("T1");
        z.dispdat = kApril1;
        z.dispanzstd = 6.5;
        // Slot 0 has a vehicle number and slot 2 only a type and a name, which covers both
        // outcomes of the save: slot 0 receives the line's 6.5 hours, slot 2 is cleared.
        z.fahrzeuge[0] = {QStringLiteral("F"), QStringLiteral("12"), QStringLiteral("Pritsche MAN")};
        z.fahrzeuge[2] = {QStringLiteral("M"), QString(), QStringLiteral("alt")};
        return z;
    }

    // Borrowed from the base class and set in SetUp; null until then.
    Session *sitzung = nullptr;
    // Record numbers of the two rows, set by zweiZeilen; they let a test return to a row after the
    // save has moved the cursor.
    qint64 erste = 0, zweite = 0;
};

TEST_P(Scaneinzelspeichern, SaveByModeAndInstallation)
{
    const struct Fall {
        const char *was;
        int plz;
        Einzelmodus modus;
        int zeilen;
        // An empty string stands for an empty column. With input order A1, K1 means the marked
        // row's cost centre was kept and K2 that the order's was taken. P3 comes from the marked
        // row, P2 from the first one.
        const char *kost, *kostBez, *pers2, *pers3, *zk1, *status;
        bool fumabuch;
    } faelle[] = {
        {"edit keeps the read cost centre", 106, Einzelmodus::Bearbeiten, 2, "K1", "Gelesen",
         "", "P3", "Z1", "F", true},
        {"edit takes the order's where it is the rule", 160, Einzelmodus::Bearbeiten, 2, "K2",
         "Auftrags-KST", "", "P3", "Z1", "F", true},
        {"copy starts without surcharges, status and flags", 106, Einzelmodus::Kopieren, 3,
         "K1", "Gelesen", "", "P3", "", "", false},
        {"new line: batch and persons of the first row", 106, Einzelmodus::Neu, 3, "", "",
         "P2", "", "", "", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        zweiZeilen();
        // The marked row is handed over in each mode, also for a new line, whose persons
        // nevertheless come from the first row.
        VZ_ASSERT_OK(einzelzeileSpeichern(*sitzung, einzel(f.plz), f.modus, eingabe(), zweite));
        Cursor &c = stapel();
        VZ_ASSERT_OK(c.count().status());
        EXPECT_EQ(*c.count(), f.zeilen);
        // An edit changes the marked row in place, so the test goes back to its record number;
        // copy and new line add a row, which is found at the end.
        if (f.modus == Einzelmodus::Bearbeiten)
            VZ_ASSERT_OK(c.go(zweite));
        else
            VZ_ASSERT_OK(c.last());
        EXPECT_EQ(c.trimmedText(u"auft_nr"), QStringLiteral("A1"));
        EXPECT_EQ(c.date(u"dispdat"), kApril1);
        EXPECT_EQ(c.trimmedText(u"kost_nr").toStdString(), f.kost);
        EXPECT_EQ(c.trimmedText(u"kost_bez").toStdString(), f.kostBez);
        EXPECT_EQ(c.trimmedText(u"pers_nr2").toStdString(), f.pers2);
        EXPECT_EQ(c.trimmedText(u"pers_nr3").toStdString(), f.pers3);
        EXPECT_EQ(c.number(u"stapel"), 7);
        EXPECT_EQ(c.trimmedText(u"zk1").toStdString(), f.zk1);
        EXPECT_EQ(c.trimmedText(u"status").toStdString(), f.status);
        EXPECT_EQ(c.flag(u"fumabuch"), f.fumabuch);
        // vehicles: the line's duration where a number stands, the slot without one emptied
        EXPECT_DOUBLE_EQ(c.number(u"fmstd1"), 6.5);
        // Array index 2 is the column with suffix 3. Its old text "alt" must not survive, since no
        // number belongs to it.
        EXPECT_EQ(c.trimmedText(u"fmart3"), QString());
        EXPECT_EQ(c.trimmedText(u"fmbez3"), QString());
        EXPECT_DOUBLE_EQ(c.number(u"fmstd3"), 0.0);
        // the first row is never changed
        VZ_ASSERT_OK(c.go(erste));
        EXPECT_EQ(c.trimmedText(u"auft_nr"), QStringLiteral("A9"));
    }
}

// Opening on the marked line: keys still in their master tables are shown
// with their names, keys gone are shown empty (a save writes them empty); a
// new line takes only the marked line's date.
TEST_P(Scaneinzelspeichern, ReadOnOpening)
{
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    Cursor &c = stapel();
    // Both vehicle slots carry the number 12 but different types, so the lookup must use type and
    // number together: F finds the vehicle, M finds nothing.
    VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kMaerz31},
                           {QStringLiteral("auft_nr"), QStringLiteral("A2")}, {QStringLiteral("aart_nr"), QStringLiteral("T1")},
                           {QStringLiteral("obje_nr"), QStringLiteral("O1")}, {QStringLiteral("auftobje"), QStringLiteral("0010")},
                           {QStringLiteral("dispanzstd"), 3.5}, {QStringLiteral("dispvonuhr"), QStringLiteral("07:00")},
                           {QStringLiteral("fmart1"), QStringLiteral("F")}, {QStringLiteral("fm1"), QStringLiteral("12")},
                           {QStringLiteral("fmart2"), QStringLiteral("M")}, {QStringLiteral("fm2"), QStringLiteral("12")}}));
    const qint64 bekannt = c.recno();
    // None of the keys A9, T9 and O9 has a master record, while the date and the duration do not
    // depend on one.
    VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kApril1},
                           {QStringLiteral("auft_nr"), QStringLiteral("A9")}, {QStringLiteral("aart_nr"), QStringLiteral("T9")},
                           {QStringLiteral("obje_nr"), QStringLiteral("O9")}, {QStringLiteral("auftobje"), QStringLiteral("0010")},
                           {QStringLiteral("dispanzstd"), 2.0}}));
    const qint64 verwaist = c.recno();

    auto b = einzelzeileLesen(*sitzung, Einzelmodus::Bearbeiten, bekannt);
    VZ_ASSERT_OK(b.status());
    EXPECT_EQ(b->auft_nr, QStringLiteral("A2"));
    // The row appended above holds no order text, so this one can only come from the order's
    // master record.
    EXPECT_EQ(b->auft_text, QStringLiteral("Hecke schneiden"));
    EXPECT_EQ(b->aart_bez, QStringLiteral("Mähen"));
    EXPECT_EQ(b->obje_bez, QStringLiteral("Stadtpark"));
    EXPECT_EQ(b->auftobje, QStringLiteral("0010"));
    EXPECT_DOUBLE_EQ(b->dispanzstd, 3.5);
    EXPECT_EQ(b->dispvonuhr.trimmed(), QStringLiteral("07:00"));
    EXPECT_EQ(b->fahrzeuge[0].fmbez, QStringLiteral("Pritsche MAN"));
    EXPECT_EQ(b->fahrzeuge[1].fm, QString()) << "machine 12 does not exist, vehicle 12 does";

    auto k = einzelzeileLesen(*sitzung, Einzelmodus::Kopieren, verwaist);
    VZ_ASSERT_OK(k.status());
    // The position 0010 is emptied too, although the same value was kept above: there it belonged
    // to the known order A2, here its order is gone.
    for (const QString &leer : {k->auft_nr, k->auft_text, k->aart_nr, k->obje_nr, k->auftobje})
        EXPECT_EQ(leer, QString());
    EXPECT_DOUBLE_EQ(k->dispanzstd, 2.0);

    auto n = einzelzeileLesen(*sitzung, Einzelmodus::Neu, verwaist);
    VZ_ASSERT_OK(n.status());
    EXPECT_EQ(n->dispdat, kApril1);
    EXPECT_EQ(n->auft_nr, QString());
    // The marked row has 2.0 hours, so a 0 here shows that its duration was not taken over.
    EXPECT_DOUBLE_EQ(n->dispanzstd, 0.0);
}

// The order chosen: text always; activity and object for a new line only,
// the object also where the installation takes it from the order; the
// directory step for a new line when the order has entries.
TEST_P(Scaneinzelspeichern, OrderChosen)
{
    const struct Fall {
        const char *was;
        int plz;
        Einzelmodus modus;
        const char *auft;
        bool gefunden;
        // No value means the line's own entry is to be left alone; an empty string means it is
        // overwritten with nothing. A new line with order A1 gets empty strings because that order
        // names neither activity nor object.
        std::optional<QString> aart, obje;
        bool katalog;
    } faelle[] = {
        {"new line takes activity and object", 106, Einzelmodus::Neu, "A2", true, u"T2"_s, u"O2"_s, true},
        {"new line, order without entries", 106, Einzelmodus::Neu, "A1", true, u""_s, u""_s, false},
        {"edit keeps activity and object", 106, Einzelmodus::Bearbeiten, "A2", true, {}, {}, false},
        {"edit where the object comes from the order", 160, Einzelmodus::Bearbeiten, "A2", true, {}, u"O2"_s, false},
        {"unknown order", 106, Einzelmodus::Neu, "A7", false, {}, {}, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        auto a = einzelzeileAuftrag(*sitzung, einzel(f.plz), f.modus, QString::fromLatin1(f.auft));
        VZ_ASSERT_OK(a.status());
        // An unknown order is a normal result with an OK status; only this flag tells it apart.
        EXPECT_EQ(a->gefunden, f.gefunden);
        EXPECT_EQ(a->aart_nr, f.aart);
        EXPECT_EQ(a->obje_nr, f.obje);
        EXPECT_EQ(a->katalog, f.katalog);
        // Of the orders used here only A2 has a text. The QByteArray makes the comparison go by
        // content, where two char pointers would be compared by address.
        EXPECT_EQ(a->auft_text, f.gefunden && QByteArray(f.auft) == "A2" ? u"Hecke schneiden"_s : QString());
    }
    // The lookup goes by key_nr, not by the record's own number V1.
    auto eintrag = einzelzeileKatalogeintrag(*sitzung, QStringLiteral("A2-0010"));
    VZ_ASSERT_OK(eintrag.status());
    // Fatal on purpose, because the next lines dereference the entry.
    ASSERT_TRUE(eintrag->has_value());
    EXPECT_EQ((*eintrag)->obje_nr, QStringLiteral("O7"));
    EXPECT_EQ((*eintrag)->auftobje, QStringLiteral("0010"));
    auto keiner = einzelzeileKatalogeintrag(*sitzung, QStringLiteral("A2-0020"));
    VZ_ASSERT_OK(keiner.status());
    // A key without an entry is no failure either: the status is OK and the optional is empty.
    EXPECT_FALSE(keiner->has_value());
}

// Runs each test of the fixture once per engine, so both must give the same results. The plain
// tests at the top need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Scaneinzelspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
