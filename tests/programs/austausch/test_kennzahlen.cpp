// The key figures counted by the database: kinds of orders and their
// precedence, status groups, request statuses, the booking period, on both
// engines.

#include "programs/austausch/kennzahlen.h"
#include "tests/support/dbsession.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vz::austausch;
using R = vz::db::RowValues;

namespace {

// Counts orders, requests and bookings through the functions of vz::austausch and compares the
// figures with rows seeded for the purpose. The seeds give most categories a different number of
// rows, so that figures taken from the wrong status or table stand out. auftrag() and buchung()
// build single rows, seeds() multiplies them, and zahlen() puts the figures of one kind into a
// fixed order for the comparison. The last test stores one more row through a further session()
// call and counts again, to show that no earlier result is reused.
R auftrag(const char *nr, const char *rgart, bool kz, bool typ, int status)
{
    return R{{u"auft_nr"_s, QString::fromLatin1(nr)}, {u"rgart"_s, QString::fromLatin1(rgart)}, {u"kz"_s, kz},
             {u"typ"_s, typ}, {u"status"_s, status}};
}

R buchung(int nr, const QDate &tag)
{
    // An invalid day leaves dispdat out of the row altogether. These rows without a date matter in
    // the period test, where an empty start includes them.
    R r{{u"auft_nr"_s, u"A"_s}, {u"disp_nr"_s, nr}};
    if (tag.isValid())
        r.insert(u"dispdat"_s, tag);
    return r;
}

class Kennzahlen : public vz::test::DbSessionTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into this byte array, which must outlive
        // the call.
        static const QByteArray d = vz::test::dictionaryTables(
            {"auftkopf", "auft", "auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech", "info"});
        return d.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Status 0 comes once and the others 1 + 2 + ... + 10 = 55 times, which makes 56 requests.
        QList<R> anfragen;
        int nr = 0;
        // statuses 0 to 10, status n given n times (0: once)
        for (int status = 0; status <= 10; ++status)
            for (int i = 0; i < qMax(1, status); ++i)
                anfragen.append(R{{u"anfrage_nr"_s, ++nr}, {u"status"_s, status}});
        const QDate tag(2026, 3, 10);
        // Each booking table gets the same five edge rows: no date, the last day of 2025, both
        // ends of 2026 and the first day of 2027. In between come mitDatum rows of 10 March,
        // numbered from 10 so that they meet neither 1 to 3 nor 99 and 100.
        auto zeilen = [&](int mitDatum) {
            QList<R> z;
            z << buchung(1, QDate()) << buchung(2, QDate(2025, 12, 31)) << buchung(3, QDate(2026, 1, 1));
            for (int i = 0; i < mitDatum; ++i)
                z << buchung(10 + i, tag);
            z << buchung(99, QDate(2026, 12, 31)) << buchung(100, QDate(2027, 1, 1));
            return z;
        };
        return {
            {u"auftkopf"_s,
             {// yard orders whatever kz and typ
              auftrag("B1", "B", true, true, 1), auftrag("B2", "B", false, true, 3), auftrag("B3", "B", true, false, 9),
              // standing orders, external ones among them
              auftrag("D1", "", true, true, 2), auftrag("D2", "A", true, false, 4), auftrag("D3", "", true, false, 5),
              // single orders
              auftrag("E1", "", false, false, 1), auftrag("E2", "", false, false, 1), auftrag("E3", "", false, false, 0),
              auftrag("E4", "b", false, false, 3),
              // external orders
              auftrag("X1", "", false, true, 5), auftrag("X2", "", false, true, 6)}},
            {u"auft"_s, anfragen},
            {u"auftdisp"_s, zeilen(1)},
            {u"auftpers"_s, zeilen(2)},
            {u"auftfuma"_s, zeilen(3)},
            {u"auftarti"_s, zeilen(4)},
            {u"auftrech"_s, zeilen(5)},
            {u"info"_s, {R{{u"jaabdatum"_s, QDate(2026, 12, 31)}}}},
        };
    }
};

// The expected lists below follow this order. In each of them the last figure equals the sum of
// angelegt, inArbeit and arbErledigt, for standing orders 0 + 2 + 1 = 3.
std::vector<qint64> zahlen(const Auftragszahlen &a)
{
    return {a.gesamt, a.angelegt, a.inArbeit, a.arbErledigt, a.erledigt, a.naechstesJahr()};
}

// An rgart of B wins over kz and typ (B1 has all three), kz wins over typ (D1), typ alone makes an
// external order, and the rest are single ones.
TEST_P(Kennzahlen, OrdersByKindPrecedenceAndStatusGroups)
{
    auto k = auftraegeZaehlen(session());
    VZ_ASSERT_OK(k);
    //                                    total, angelegt, in Arbeit, Arb. erl., erledigt, next year
    EXPECT_EQ(zahlen((*k)[Auftragsart::Vazido]), (std::vector<qint64>{3, 1, 0, 0, 1, 1}));
    EXPECT_EQ(zahlen((*k)[Auftragsart::Dauer]), (std::vector<qint64>{3, 0, 2, 1, 0, 3}));
    EXPECT_EQ(zahlen((*k)[Auftragsart::Einzel]), (std::vector<qint64>{4, 2, 0, 0, 1, 2}))
        << "a lower-case b is no yard order; status 0 counts in the total only";
    // X1 in 5 counts as work done; X2 in 6 belongs to no group and shows in the total only.
    EXPECT_EQ(zahlen((*k)[Auftragsart::Extern]), (std::vector<qint64>{2, 0, 0, 1, 0, 1}));
    EXPECT_EQ(k->gesamt(), 12);
}

TEST_P(Kennzahlen, RequestsByStatusAndOutsideTheKnownOnes)
{
    auto k = anfragenZaehlen(session());
    VZ_ASSERT_OK(k);
    EXPECT_EQ(k->gesamt, 1 + 55);
    // Status n was stored n times, so each expected figure is also the status it has to come from.
    EXPECT_EQ((std::vector<qint64>{k->angelegt, k->freigabe1, k->freigabe2, k->uebernommen, k->inArbeit, k->erledigt,
                                   k->abgelehnt}),
              (std::vector<qint64>{1, 2, 3, 5, 6, 7, 8}))
        << "4, 0, 9 and 10 count in the total only";
}

TEST_P(Kennzahlen, BookingsInThePeriodBothEndsIncluded)
{
    struct Fall {
        QDate von, bis;
        qint64 ohneZusatz; // rows other than those of 10.03.2026 (auftdisp 1, auftpers 2, ...)
        bool mitTag;
        const char *was;
    };
    // The first case finds 1 January and 31 December, hence 2, plus the rows of 10 March: 3 orders
    // up to 7 invoices. The fourth finds the row without date, 31 December 2025 and 1 January
    // 2026, hence 3.
    const Fall faelle[] = {
        {QDate(2026, 1, 1), QDate(2026, 12, 31), 2, true, "the year, both ends"},
        {QDate(2026, 1, 2), QDate(2026, 12, 30), 0, true, "inside"},
        {QDate(2026, 3, 10), QDate(2026, 3, 10), 0, true, "one day"},
        {QDate(), QDate(2026, 1, 1), 3, false, "empty von: up to bis, rows without date too"},
        {QDate(), QDate(), 1, false, "both empty: the rows without date"},
        {QDate(2026, 1, 1), QDate(), 0, false, "empty bis: none"},
        {QDate(2026, 12, 31), QDate(2026, 1, 1), 0, false, "reversed: none"},
        {QDate(2028, 1, 1), QDate(2028, 12, 31), 0, false, "nothing there"},
    };
    for (const Fall &f : faelle) {
        auto k = buchungenZaehlen(session(), f.von, f.bis);
        VZ_ASSERT_OK(k);
        // Switches the rows of 10 March on or off; their number differs per table, from 1 to 5.
        const qint64 z = f.mitTag ? 1 : 0;
        EXPECT_EQ((std::vector<qint64>{k->auftrag, k->mitarbeiter, k->fahrzeuge, k->material, k->rechnungen}),
                  (std::vector<qint64>{f.ohneZusatz + z * 1, f.ohneZusatz + z * 2, f.ohneZusatz + z * 3,
                                       f.ohneZusatz + z * 4, f.ohneZusatz + z * 5}))
            << f.was;
    }
}

TEST_P(Kennzahlen, ARecountSeesWhatAnotherWorkstationStoredAndTheYearEnd)
{
    vz::db::Session &s = session();
    auto vorher = buchungenZaehlen(s, QDate(2026, 1, 1), QDate(2026, 12, 31));
    VZ_ASSERT_OK(vorher);
    auto ende = geschaeftsjahresende(s);
    VZ_ASSERT_OK(ende);
    EXPECT_EQ(*ende, QDate(2026, 12, 31));
    // This second call to session() plays the other workstation; the first session counts again
    // after its save.
    vz::db::Session &andere = session();
    auto c = andere.use(u"auftrech"_s);
    VZ_ASSERT_OK(c);
    // A day inside the period, in auftrech only, so the invoices rise from 7 to 8 and the orders
    // stay at 3.
    VZ_ASSERT_OK((*c)->append(R{{u"dispdat"_s, QDate(2026, 6, 1)}, {u"disp_nr"_s, 500}}));
    VZ_ASSERT_OK((*c)->save());
    auto nachher = buchungenZaehlen(s, QDate(2026, 1, 1), QDate(2026, 12, 31));
    VZ_ASSERT_OK(nachher);
    EXPECT_EQ(nachher->rechnungen, vorher->rechnungen + 1);
    EXPECT_EQ(nachher->auftrag, vorher->auftrag);
}

INSTANTIATE_TEST_SUITE_P(Engines, Kennzahlen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
