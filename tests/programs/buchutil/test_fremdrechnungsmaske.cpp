// What the single outside-invoice form decides without a widget: its opening
// mode, the fields its mask enables, the surcharge rate behind an amount, the
// supplier's VAT code and the booking date checks.

#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungsmaske.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vz::buch;
using namespace Qt::StringLiterals;

// Checks the decisions of the single form as plain function calls, so no database, session or
// dialog is needed. Each test feeds a table of inputs to one or two functions and compares the
// whole answer, with the row's values or name in the failure text. The surcharge test chains two
// functions, because the rate computed from an amount is rounded for storage and then used to show
// the amount again. The tests share no state and can run in any order.
TEST(Fremdrechnungsmaske, DieOeffnungsartNachDenArgumenten)
{
    struct Fall {
        int argumente;
        bool gefunden, eigenerPosten;
        const char *modus;
        int was;
    };
    // The argument count decides first: 0 gives 0 and 9 gives 3. With 2 arguments the flags split
    // the result: found gives 1, found with its own item gives 4, not found with its own item
    // gives 2. Mode "B" overrides both and gives 0, while "N" and "L" leave the result alone.
    const Fall faelle[] = {
        {0, false, false, "", 0},  {0, false, false, "N", 0}, {2, true, false, "", 1},
        {2, true, true, "", 4},    {2, false, true, "", 2},   {9, false, false, "", 3},
        {9, false, false, "N", 3}, {9, false, false, "B", 0}, {2, true, false, "B", 0},
        {2, true, true, "L", 4},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(fremdrechnungOeffnungsart(f.argumente, f.gefunden, f.eigenerPosten, QString::fromLatin1(f.modus)),
                  f.was)
            << f.argumente << ' ' << f.gefunden << ' ' << f.eigenerPosten << ' ' << f.modus;
}

TEST(Fremdrechnungsmaske, DieFreigabeNachEinstellungKostUndInstallation)
{
    struct Fall {
        const char *name;
        Fremdrechnungslage lage;
        // einnahme, ausgabe, kunde, amt, kostenstelle, konto
        bool soll[6];
    };
    const auto lage = [](bool keine, const char *kost, qint64 plz, int was, const char *modus, bool neu,
                         bool extern_) {
        return Fremdrechnungslage{keine, QString::fromLatin1(kost), plz, was, QString::fromLatin1(modus), neu,
                                  extern_};
    };
    // An external order swaps the office field for the customer field and locks the expense item.
    // Kost "2", "4" and "9" open the cost centre, "0" does not, and missing extra fields close it
    // whatever Kost says.
    const Fall faelle[] = {
        {"interner Auftrag", lage(false, "0", 0, 0, "", false, false), {true, true, false, true, false, false}},
        {"externer Auftrag", lage(false, "2", 0, 0, "", false, true), {true, false, true, false, true, false}},
        {"ohne Zusatzfelder", lage(true, "1", 0, 0, "", false, false), {false, true, false, false, false, false}},
        {"benannte Disposition sperrt den Posten", lage(false, "4", 0, 1, "", false, false),
         {true, false, false, true, true, false}},
        {"bei 121 bleibt er offen", lage(false, "4", 121, 1, "", false, false),
         {true, true, false, true, true, false}},
        {"Neu ohne Zusatzfelder", lage(true, "3", 0, 0, "N", true, false), {false, true, false, false, false, false}},
        {"Neu extern", lage(false, "9", 0, 0, "N", true, true), {true, false, true, false, true, false}},
        {"Bearbeiten öffnet den Posten", lage(false, "0", 0, 1, "B", false, true),
         {true, true, true, false, false, false}},
        {"Bearbeiten, Neubuchung ohne Zusatzfelder", lage(true, "0", 0, 0, "B", true, false),
         {false, false, false, false, false, false}},
        {"Konto statt Posten bei 123", lage(false, "0", 123, 0, "N", true, false),
         {true, false, false, true, false, true}},
    };
    for (const Fall &f : faelle) {
        const Fremdrechnungsfreigabe ist = fremdrechnungFreigabe(f.lage);
        const bool werte[6] = {ist.einnahmeposten, ist.ausgabeposten, ist.kunde, ist.amt, ist.kostenstelle, ist.konto};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(werte[i], f.soll[i]) << f.name << " field " << i;
        // The highlight must follow the account field in every row, including those where it stays
        // disabled.
        EXPECT_EQ(ist.kontoHervorgehoben, ist.konto) << f.name;
    }
}

TEST(Fremdrechnungsmaske, DerAufschlagAlsBetrag)
{
    // 10.00 on a gross of 119.00 less 2.38 discount: the rate that gives it, stored with two decimals
    const double satz = aufschlagProzentAusBetrag(10.0, 119.0, 2.38);
    // The base is gross less discount, 119.00 - 2.38 = 116.62, so the rate is 1000 / 116.62 =
    // 8.5749 percent. Stored as 8.57 it yields 116.62 * 0.0857 = 9.994, which is why the cent is
    // lost below.
    EXPECT_NEAR(satz, 1000.0 / 116.62, 1e-12);
    const double gespeichert = std::round(satz * 100) / 100;
    EXPECT_DOUBLE_EQ(gespeichert, 8.57);
    // shown again from the stored rate, the surcharge is 9.99
    EXPECT_DOUBLE_EQ(rechnungsbetrag(100, 19, 2, gespeichert).aufschlag, 9.99);
    // nothing left after the discount: rate 0, amount 0
    EXPECT_EQ(aufschlagProzentAusBetrag(10.0, 0, 0), 0);
    // A discount as large as the gross leaves a base of 0, which must not become a divisor.
    EXPECT_EQ(aufschlagProzentAusBetrag(5.0, 50, 50), 0);
    // a credit keeps its sign
    EXPECT_NEAR(aufschlagProzentAusBetrag(-10.0, -119.0, -2.38), satz, 1e-12);
}

TEST(Fremdrechnungsmaske, DerSteuercodeDesLieferanten)
{
    struct Fall {
        const char *tabelle;
        const char *soll;
    };
    // Blanks around the table value are ignored, and an empty value counts like "0".
    for (const Fall &f : {Fall{"", "L"}, Fall{"0", "L"}, Fall{"1", "P"}, Fall{"2", "B"}, Fall{" 1 ", "P"}})
        EXPECT_EQ(ustcNachLieferant(QString::fromLatin1(f.tabelle), u"L"_s, u"P"_s, u"B"_s),
                  QString::fromLatin1(f.soll))
            << f.tabelle;
}

TEST(Fremdrechnungsmaske, DieDatumspruefungen)
{
    const QDate heute(2026, 6, 15), beginn(2026, 1, 1), inventur(2026, 3, 31);
    struct Fall {
        QDate datum;
        bool angenommen;
        QDate danach;
        const char *meldung;
    };
    // A date before the open period is refused and replaced by its first day, while an invalid
    // date is refused silently and without replacement. The first day itself passes, and tomorrow
    // passes with a hint only.
    const Fall faelle[] = {
        {QDate(), false, QDate(), ""},
        {QDate(2025, 12, 31), false, beginn, "Sie können nicht in abgeschlossene Perioden buchen !"},
        {beginn, true, beginn, ""},
        {heute, true, heute, ""},
        {heute.addDays(1), true, heute.addDays(1), "Hinweis: Das ausgewählte Datum liegt in der Zukunft!"},
    };
    for (const Fall &f : faelle) {
        const Datumsentscheid d = buchungsdatumVerlassen(f.datum, beginn, heute);
        EXPECT_EQ(d.angenommen, f.angenommen) << qPrintable(f.datum.toString());
        EXPECT_EQ(d.datum, f.danach) << qPrintable(f.datum.toString());
        EXPECT_EQ(d.meldung, QString::fromUtf8(f.meldung)) << qPrintable(f.datum.toString());
    }

    struct Uebergabe {
        QDate datum;
        const char *anfang;
    };
    // The handover is stricter than leaving the field: tomorrow is refused here. The stocktaking
    // day still counts as too early, so April 1 is the first date accepted after March 31.
    const Uebergabe uebergaben[] = {
        {QDate(2025, 12, 31), "Sie können nicht in abgeschlossene"},
        {heute.addDays(1), "Sie können nicht in die Zukunft"},
        {inventur, "Das Buchungsdatum liegt vor dem Datum der Abschluß-Inventur!\n"},
        {inventur.addDays(1), ""},
    };
    for (const Uebergabe &u : uebergaben) {
        const QString m = uebergabedatumPruefen(u.datum, beginn, heute, inventur);
        if (!*u.anfang)
            EXPECT_TRUE(m.isEmpty()) << qPrintable(u.datum.toString());
        else
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(u.anfang))) << qPrintable(u.datum.toString()) << ": " << m.toStdString();
    }
}
