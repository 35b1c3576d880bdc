// One person's period values on both engines: the month overview's rows
// (sums per account, types, status texts), the balance from the period values
// and the rest of leave; the split moves minutes without making or losing any
// (a declined overwrite lowers nothing, a source below 0 is refused), the
// addition, the refusals by account type and value, and a failed save that
// writes nothing.

#include "tests/programs/mttest.h"

#include "programs/mtutil/mtperiodenwerte.h"

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;
using vz::ui::Answer;

namespace {

// Fixture with one person's period values, all dated 1 February 2026. The stored minutes add up to
// 9645, and the tests use this total to show that a split neither creates nor loses time.
class MtPeriodenwerte : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The number after the name is the account type, which decides whether an account may be
        // split. BEZ and INFO start without values, so they can serve as new targets.
        zeilen("zkto", {konto("UEBST", "Überstunden", 2), konto("FREIZ", "Freizeitausgleich", 2),
                        konto("BEZ", "Bezahlt", 2), konto("ZUS", "Zuschlag", 3), konto("ANW", "Anwesenheit", 1),
                        konto("INFO", "Info", 5), konto("ÜBERTRAG", "Übertrag")});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Eins"}, {"eindat", QDate(2020, 1, 1)}})});
        zeilen("info", {R({{"name1", "Bauhof"}, {"pvondat", QDate(2026, 1, 1)}})});
        // ZUS has two rows, one with an order number and one with an empty order field. They make
        // the difference between summing an account and changing a single row of it visible.
        zeilen("zeitperi", {wert("UEBST", 480, 0), wert("FREIZ", 120, 0), wert("ANW", 9000, 0),
                            wert("ZUS", 30, 1, "AUFTRAG1"), wert("ZUS", 15, 2)});
    }

    static RowValues wert(const char *konto, double minuten, int status, const char *auftrag = "")
    {
        return R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 1)}, {"zkto_nr", konto}, {"wert", minuten},
                  {"status", status}, {"auft_nr", auftrag}});
    }

    // "account=minutes/status" of the person's stored period values of the date (orders summed)
    QStringList werte()
    {
        // An account with several rows shows the highest status, so ZUS reads 45/2 from its rows
        // with status 1 and 2.
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"zkto_nr\", sum(\"wert\"), max(\"status\") FROM {zeitperi} "
                                                     "GROUP BY \"zkto_nr\" ORDER BY \"zkto_nr\"")));
        EXPECT_TRUE(r.ok());
        // EXPECT_TRUE does not stop the function, so a failed query must be kept away from the
        // loop.
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1=%2/%3").arg(z[0].toString().trimmed()).arg(z[1].toDouble()).arg(z[2].toInt()));
        return out;
    }
    double summe()
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT sum(\"wert\") FROM {zeitperi}")));
        // -1 marks a failed query; no valid sum of these tests is negative.
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDouble() : -1;
    }

    // Books on a new context so that it sees the current rows. With a source account the call is a
    // split that lowers the source; with the empty default it adds values and lowers nothing.
    MtUmbuchung buchen(const QList<MtUmbuchungsziel> &ziele, const char *quelle = "")
    {
        return mtZeitperiBuchen(neuerKontext(), QStringLiteral("P1"), QDate(2026, 2, 1), ziele,
                                QString::fromUtf8(quelle));
    }
};

} // namespace

TEST_P(MtPeriodenwerte, OverviewRowsPerAccount)
{
    env.set(QStringLiteral("zkto_übertrag"), QStringLiteral("ÜBERTRAG"));
    const MtPersonenmonat m = mtPersonenmonat(kontext(), QStringLiteral("P1"), QDate(2026, 2, 1));
    EXPECT_EQ(m.uebertragBez, QStringLiteral("Übertrag"));
    EXPECT_EQ(m.saldoText, QStringLiteral("Saldo + Vortrag"));
    QStringList zeilen;
    for (const MtPeriodenkonto &k : m.konten)
        zeilen.append(QStringLiteral("%1|%2|%3|%4|%5").arg(k.zkto_nr.trimmed(), k.bez).arg(k.stunden).arg(k.typ).arg(k.cStatus));
    // Minutes become hours: ANW 9000 / 60 = 150 and ZUS (30 + 15) / 60 = 0.75. Accounts without
    // period values, such as BEZ and INFO, get no row.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("ANW|Anwesenheit|150|1|automatisch"),
                                   QStringLiteral("FREIZ|Freizeitausgleich|2|2|automatisch"),
                                   QStringLiteral("UEBST|Überstunden|8|2|automatisch"),
                                   QStringLiteral("ZUS|Zuschlag|0.75|3|manuell")}))
        << "the status of the account's last row (the empty order field sorts first)";
    for (int typ : {1, 5, 0})
        EXPECT_FALSE(mtUmbuchenErlaubt(typ)) << typ;
    for (int typ : {2, 3, 4})
        EXPECT_TRUE(mtUmbuchenErlaubt(typ)) << typ;
    // The limit of 24 hours is inclusive; an empty text means that the value is accepted.
    EXPECT_EQ(mtUmbuchungsWertPruefen(24.01), QStringLiteral("Der Wert darf 24,00 nicht übersteigen!"));
    EXPECT_TRUE(mtUmbuchungsWertPruefen(24).isEmpty());
}

TEST_P(MtPeriodenwerte, ASaturdayPeriodDateDecidesFlexitimeOnTheMondayAfter)
{
    zeilen("zmod", {R({{"zmod_nr", "GW"}, {"bez", "Gleitwoche"}, {"tage", 7}})});
    QList<RowValues> tage;
    // A week model whose first five days are flexitime and whose last two are free. It starts on a
    // Monday, 2 February 2026, so day 6 is a Saturday.
    for (int t = 1; t <= 7; ++t)
        tage.append(R({{"zmod_nr", "GW"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "GLEIT" : "FREI"}}));
    zeilen("zmodtage", tage);
    zeilen("pers", {R({{"pers_nr", "P2"}, {"name1", "Zwei"}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", "GW"},
                       {"pzmod_nr1d", QDate(2026, 2, 2)}})});
    // 28 February is a Saturday and free in the model. The flexitime label therefore has to come
    // from Monday, 2 March.
    EXPECT_EQ(mtPersonenmonat(kontext(), QStringLiteral("P2"), QDate(2026, 2, 28)).saldoText,
              QStringLiteral("GLSaldo + Vortrag"));
    EXPECT_EQ(mtPersonenmonat(neuerKontext(), QStringLiteral("P2"), QDate(2026, 2, 27)).saldoText,
              QStringLiteral("GLSaldo + Vortrag"))
        << "a Friday of the flexitime model";
    // P1 has no week model, so the same Saturday gives the plain label.
    EXPECT_EQ(mtPersonenmonat(neuerKontext(), QStringLiteral("P1"), QDate(2026, 2, 28)).saldoText,
              QStringLiteral("Saldo + Vortrag"));
}

TEST_P(MtPeriodenwerte, SplitMovesMinutesWithoutMakingOrLosingAny)
{
    const double vorher = summe();
    EXPECT_EQ(buchen({{QStringLiteral("BEZ"), 3.0}}, "UEBST"), MtUmbuchung::Gespeichert);
    // 3 hours are 180 minutes: UEBST falls from 480 to 300 and BEZ is created with 180. The new
    // target gets status 1 and the lowered source status 2.
    EXPECT_EQ(werte(), (QStringList{QStringLiteral("ANW=9000/0"), QStringLiteral("BEZ=180/1"),
                                    QStringLiteral("FREIZ=120/0"), QStringLiteral("UEBST=300/2"),
                                    QStringLiteral("ZUS=45/2")}));
    EXPECT_EQ(summe(), vorher);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();

    // a target holding 120 minutes: declined, nothing moves; accepted, only the difference moves
    interaction().answer(Answer::No);
    // Declining the overwrite is not an error: the call still reports Gespeichert, but the source
    // keeps its 300 minutes.
    EXPECT_EQ(buchen({{QStringLiteral("FREIZ"), 3.0}}, "UEBST"), MtUmbuchung::Gespeichert);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Das Zeitkonto Freizeitausgleich ist bereits mit dem Wert    120 "
                                                  "Minuten vorhanden.\rSoll der Wert überschrieben werden?")});
    EXPECT_TRUE(werte().contains(QStringLiteral("UEBST=300/2")));
    EXPECT_TRUE(werte().contains(QStringLiteral("FREIZ=120/0")));
    interaction().answer(Answer::Yes);
    // The given hours are the target's new value, not an amount to add. FREIZ goes from 120 to
    // 180, so just 60 minutes leave UEBST, which ends at 240.
    EXPECT_EQ(buchen({{QStringLiteral("FREIZ"), 3.0}, {QString(), 2.0}}, "UEBST"), MtUmbuchung::Gespeichert);
    EXPECT_TRUE(werte().contains(QStringLiteral("UEBST=240/2"))) << werte().join(u' ').toStdString();
    EXPECT_TRUE(werte().contains(QStringLiteral("FREIZ=180/1")));
    EXPECT_EQ(summe(), vorher) << "a row without an account lowers nothing";

    // a split of an account kept with an order field lowers the row of the empty one
    EXPECT_EQ(buchen({{QStringLiteral("INFO"), 0.25}}, "ZUS"), MtUmbuchung::Gespeichert);
    // 15 minutes leave the row with the empty order field, which falls to 0, while the 30 minutes
    // on AUFTRAG1 stay. INFO is accepted as a target although its type may not be split itself.
    EXPECT_TRUE(werte().contains(QStringLiteral("ZUS=30/2"))) << werte().join(u' ').toStdString();
    EXPECT_EQ(summe(), vorher);
}

TEST_P(MtPeriodenwerte, ASplitBelowZeroOrOntoItselfIsRefused)
{
    const QStringList vorher = werte();
    // Taken singly, 90 and 60 minutes would fit into the 120 of FREIZ; together they are 150. The
    // check must therefore use the total of all targets.
    EXPECT_EQ(buchen({{QStringLiteral("BEZ"), 1.5}, {QStringLiteral("INFO"), 1.0}}, "FREIZ"), MtUmbuchung::Abgewiesen);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Die Umbuchung würde den Wert des Zeitkontos Freizeitausgleich unter 0 "
                                                  "senken; sie wird nicht gespeichert.")});
    interaction().clear();
    // The first target would be valid, but the second is the source itself. The whole booking is
    // refused, so BEZ gets nothing either.
    EXPECT_EQ(buchen({{QStringLiteral("BEZ"), 1.0}, {QStringLiteral("UEBST"), 1.0}}, "UEBST"), MtUmbuchung::Abgewiesen);
    EXPECT_EQ(boxes(),
              QStringList{QStringLiteral("Das Zeitkonto Überstunden kann nicht auf sich selbst umgebucht werden.")});
    EXPECT_EQ(werte(), vorher);
}

TEST_P(MtPeriodenwerte, AddingWritesNewValuesByHand)
{
    EXPECT_EQ(buchen({{QStringLiteral("BEZ"), 1.5}, {QStringLiteral("INFO"), 0.25}}), MtUmbuchung::Gespeichert);
    EXPECT_TRUE(werte().contains(QStringLiteral("BEZ=90/1")));
    EXPECT_TRUE(werte().contains(QStringLiteral("INFO=15/1")));
    // Without a source the existing accounts keep their value and status, and the total grows by
    // the 105 minutes added.
    EXPECT_TRUE(werte().contains(QStringLiteral("UEBST=480/0")));
}

TEST_P(MtPeriodenwerte, AFailedSaveWritesNothing)
{
    const QStringList vorher = werte();
    // BEZ has no row yet and needs an insert, whereas UEBST is merely updated. Refusing inserts
    // thus makes the booking fail at the target.
    ablehnen(QStringLiteral("zeitperi"), QStringLiteral("INSERT"));
    EXPECT_EQ(buchen({{QStringLiteral("BEZ"), 3.0}}, "UEBST"), MtUmbuchung::Fehler);
    EXPECT_EQ(werte(), vorher) << "the source's update rolled back with the target's insert";
    EXPECT_EQ(boxes().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, MtPeriodenwerte, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
