// The quick entry's save without its form, on both engines: a person's day
// with its disposition, staff line, vehicle line and time values; a change of
// the saved day; the refusals before anything is written; an order closed
// after its pick; all of a team or nothing when a write fails; the duplicate
// question of mask code 1 and the order-limit warning after the commit.

#include "tests/programs/buchregeltest.h"

#include "platform/db/session.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/schnellerfassungliste.h"
#include "programs/buchutil/schnellerfassungspeichern.h"

using namespace vz::db;
using vz::buch::Eintragsfeld;
using vz::buch::Schnellerfassungsspeicher;
using vz::buch::Speichereingabe;
using vz::buch::Speicherergebnis;
using vz::test::R;

namespace schnellerfassungspeichern {

// Stored rows as the statement reads them, shown as text in a failure.
struct Zeilen : QStringList {
    Zeilen(const QStringList &z) : QStringList(z) {}
};
inline void PrintTo(const Zeilen &z, std::ostream *os)
{
    *os << '{' << z.join(QStringLiteral(" / ")).toStdString() << '}';
}

} // namespace schnellerfassungspeichern

namespace {

using schnellerfassungspeichern::Zeilen;

const QDate kTag(2026, 3, 16); // the test clock's day, a Monday

class SchnellerfassungSpeichern : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "fuma",
             "fumavesa", "obje", "kost", "karb", "strasse", "ortsteil"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 3, 1));
        env.set(QStringLiteral("zkto_anwesend"), QStringLiteral("0100"));
        env.set(QStringLiteral("zkto_pause"), QStringLiteral("PAUSE"));
        env.set(QStringLiteral("zkto_mehr"), QStringLiteral("0200"));
        env.set(QStringLiteral("zkto_fehl"), QStringLiteral("FEHL"));
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}, {"plz", "99"}})});
        zeilen("zkto", {R({{"zkto_nr", "Z1"}, {"typ", 4}, {"format1", 1}}), R({{"zkto_nr", "Z4"}, {"typ", 4}, {"format1", 4}}),
                        R({{"zkto_nr", "PAUSE"}, {"typ", 1}, {"format1", 1}}),
                        R({{"zkto_nr", "0100"}, {"typ", 1}, {"format1", 1}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Abel"}, {"name2", "Anna"}, {"saldo", 0}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bea"}, {"saldo", 0}})});
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}, {"wiesatz", 1}, {"uhst_nr", "U1"}, {"auftlimit", 100.0}}),
                            R({{"auft_nr", "A2"}, {"status", 1}})});
        zeilen("aart", {R({{"aart_nr", "T1"}, {"bez", "Mähen"}}), R({{"aart_nr", "T2"}, {"bez", "Fahren"}, {"fumabuch", "a"}})});
        zeilen("kost", {R({{"kost_nr", "K1"}, {"uhst_nr", "U1"}}), R({{"kost_nr", "K2"}, {"uhst_nr", "U2"}})});
        // the persons' internal rate 40 (external 50) since 2020
        QList<RowValues> saetze;
        for (const char *p : {"P1", "P2"})
            saetze.append(R({{"typ", 1}, {"pers_nr", p}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0}, {"ewert_ex", 50.0}}));
        zeilen("lobe", saetze);
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}, {"verart1_in", 2}})});
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1))});
        // P1's and P2's target of eight hours on the day
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 480}}),
                            R({{"pers_nr", "P2"}, {"datum", kTag}, {"zkto_nr", "1200"}, {"wert", 480}})});
        regeltabellenOeffnen();
        // the form's time values, which the removal of a day's overtime works on
        use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::buffered(Buffering::Table, QStringLiteral("zeitwert_1")));
        // the vehicles and their rates, which the vehicle lines read under their names
        use(*sitzung, QStringLiteral("fuma"), CursorOptions::ordered(QStringLiteral("fuma_1")));
        use(*sitzung, QStringLiteral("fumavesa"), CursorOptions::ordered(QStringLiteral("fumavesa_1")));
        speicher = std::make_unique<Schnellerfassungsspeicher>(sitzung->shared_from_this(), kontext());
        VZ_ASSERT_OK(speicher->bereithalten());
    }
    void TearDown() override
    {
        setTestHook({});
        speicher.reset();
        BuchRegelTest::TearDown();
    }

    // P1's day on A1 as the mask holds it: 7.75 hours from 07:00 to 15:30
    // with a pause of 0.75, two surcharges, the rate 40 and the vehicle LKW1.
    static Speichereingabe tag()
    {
        Speichereingabe ein;
        vz::buch::Schnellerfassungseintrag &e = ein.eintrag;
        e.datum = kTag;
        e.pers_nr = QStringLiteral("P1");
        e.auft_nr = QStringLiteral("A1");
        e.aart_nr = QStringLiteral("T1");
        e.text = QStringLiteral("Rasen");
        e.vonuhr = QStringLiteral("07:00");
        e.bisuhr = QStringLiteral("15:30");
        e.pause = 0.75;
        e.anzstd = 7.75;
        e.stdsatz = 35; // the rate field as shown; the save takes the person's rate of the day
        e.zuschlaege[0] = {QStringLiteral("Z1"), 2, 3.5};  // two hours at 3.50
        e.zuschlaege[1] = {QStringLiteral("Z4"), 12.5, 1}; // an amount of 12.50: stored in hundredths
        e.fahrzeuge[0] = {QStringLiteral("F"), QStringLiteral("LKW1"), 2, 30};
        ein.personen = {QStringLiteral("P1")};
        return ein;
    }
    // The loaded booking of P1's first disposition on A1 (change mode), its
    // list row read into `curBuchen`.
    Speichereingabe geladen(Speichereingabe ein)
    {
        auto c = vz::buch::buchenCursorAnlegen(*sitzung, QStringLiteral("curBuchen"));
        EXPECT_TRUE(c.ok());
        if (!c)
            return ein;
        vz::buch::Listenabfrage a;
        a.pers_nr = QStringLiteral("P1");
        a.von = a.bis = kTag;
        a.mehrKonto = QStringLiteral("0200");
        auto gelesen = vz::buch::buchungenLesen(*sitzung, a);
        EXPECT_TRUE(gelesen.ok() && gelesen->size() == 1);
        if (!gelesen || gelesen->isEmpty())
            return ein;
        (*gelesen)[0].b.satzid = 1;
        EXPECT_TRUE(vz::buch::buchungAnhaengen(**c, gelesen->first(), QStringLiteral("P1")).ok());
        ein.liste = *c;
        ein.aendern = true;
        ein.geladenAuftrag = QStringLiteral("A1");
        ein.geladenDisp = 1;
        ein.geladenesDatum = kTag;
        ein.geladeneSatzid = 1;
        ein.personen.clear();
        return ein;
    }
    // Saves with the answers given in order (a question beyond them: "Nein").
    Speicherergebnis speichern(const Speichereingabe &ein, QList<bool> antworten = {})
    {
        fragen.clear();
        return speicher->speichern(ein, [this, antworten](const QString &frage) mutable {
            fragen << frage;
            return !antworten.isEmpty() && antworten.takeFirst();
        });
    }
    Zeilen zeilenText(const char *sql) { return BuchRegelTest::zeilenText(sql); }
    Zeilen zeitwerte()
    {
        return zeilenText("SELECT pers_nr, zkto_nr, wert, betrag FROM {zeitwert} WHERE zkto_nr <> '1200' "
                          "ORDER BY pers_nr, datum, zkto_nr");
    }
    // Every table the save writes, as rows (each table's sorted).
    Zeilen stand()
    {
        QStringList out;
        for (const char *t : {"auftkopf", "auftdisp", "auftpers", "auftfuma", "fumakost", "zeitwert", "pers", "auftplan"}) {
            QStringList z = zeilenText(QStringLiteral("SELECT * FROM {%1}").arg(QLatin1String(t)).toUtf8().constData());
            z.sort();
            out << QString::fromLatin1(t) << z;
        }
        return Zeilen(out);
    }

    std::unique_ptr<Schnellerfassungsspeicher> speicher;
    QStringList fragen;
};

TEST_P(SchnellerfassungSpeichern, EinTagEinerPersonMitFahrzeugUndZeitwerten)
{
    const Speicherergebnis r = speichern(tag());
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(r.neueDisp, 1);
    EXPECT_EQ(r.dispJePerson.value(QStringLiteral("P1")), 1);
    EXPECT_EQ(r.gebuchteDisps, QList<int>{1});
    EXPECT_EQ(r.stundensatz, 40) << "the person's internal rate on the day, for the rate field";
    EXPECT_FALSE(r.zuschlaege.has_value()) << "the amounts of the entry stand";
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, dispdat, aart_nr, text, dispanzstd, dispvonuhr, dispbisuhr, auftstatus, "
                         "eperskostbg, ezuskostbg, efuhrkostbg FROM {auftdisp}"),
              QStringList{QStringLiteral("A1|1|2026-03-16|T1|Rasen|7.75|07:00|15:30|5|310|19.5|25")})
        << "staff 7.75 × 40, surcharges 2 × 3.50 + 12.50 × 1, the vehicle's line";
    EXPECT_EQ(zeilenText("SELECT pers_nr, lfd_nr, anzstd, estdsatz, vonuhr, bisuhr FROM {auftpers}"),
              QStringList{QStringLiteral("P1|1|7.75|40|07:00|15:30")});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE ts IS NOT NULL"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(zeilenText("SELECT satzart, fuma_nr, anzstd, km, pauschal, estdsatz, ekmsatz, egesamtbg FROM {auftfuma}"),
              QStringList{QStringLiteral("F|LKW1|2|30|2|12|13|25")})
        << "billing kind 2 with the internal rates: 2 hours × 12 and the standby 1";
    EXPECT_EQ(zeitwerte(), (QStringList{QStringLiteral("P1|0100|465|0"), QStringLiteral("P1|PAUSE|45|0"),
                                        QStringLiteral("P1|SALDO|0|0"), QStringLiteral("P1|Z1|120|3.5"),
                                        QStringLiteral("P1|Z4|1250|1")}))
        << "attendance 465 minutes, the pause, surcharges by their unit kind";
    EXPECT_EQ(zeilenText("SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"),
              (QStringList{QStringLiteral("A1|4"), QStringLiteral("A2|1")}))
        << "an order below 4 is in work";
}

TEST_P(SchnellerfassungSpeichern, EineAenderungSchreibtDenTagNeu)
{
    for (const char *loeschen : {"0", "1"}) {
        SCOPED_TRACE(loeschen);
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "fumakost"})
            VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))));
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitwert} WHERE zkto_nr <> '1200'"))));
        env.set(QStringLiteral("VeauftffZktoDel"), QString::fromLatin1(loeschen));
        ASSERT_TRUE(speichern(tag()).ok);

        Speichereingabe ein = geladen(tag());
        ein.eintrag.anzstd = 5;
        ein.eintrag.pause = 0;
        ein.eintrag.zuschlaege[1] = {};         // Z4 taken out of its slot
        ein.eintrag.fahrzeuge[0] = {};          // the vehicle taken out
        const Speicherergebnis r = speichern(ein);
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(r.neueDisp, 1) << "the same disposition";
        EXPECT_EQ(zeilenText("SELECT disp_nr, dispanzstd, eperskostbg FROM {auftdisp}"),
                  QStringList{QStringLiteral("1|5|200")});
        EXPECT_EQ(zeilenText("SELECT disp_nr, anzstd FROM {auftpers}"), QStringList{QStringLiteral("1|5")});
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftfuma}"), QStringList{QStringLiteral("0")})
            << "the loaded booking's vehicle no slot holds now goes";
        QStringList erwartet{QStringLiteral("P1|0100|300|0"), QStringLiteral("P1|SALDO|0|0"),
                             QStringLiteral("P1|Z1|120|3.5")};
        if (QByteArray(loeschen) == "0")
            erwartet << QStringLiteral("P1|Z4|1250|1"); // a cleared slot keeps its row
        EXPECT_EQ(zeitwerte(), erwartet) << "the pause of 0 deleted";
        sitzung->close(QStringLiteral("curBuchen"));
    }
}

// A change of the date moves the booking: the old disposition with its lines
// and time values goes in the same level as the new one is written.
TEST_P(SchnellerfassungSpeichern, EinVerschobenerTagGehtMitSeinenZeilen)
{
    ASSERT_TRUE(speichern(tag()).ok);
    Speichereingabe ein = geladen(tag());
    ein.eintrag.datum = kTag.addDays(-3); // the Friday before
    const Speicherergebnis r = speichern(ein);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.neueDisp, 1) << "the number the old one gave up";
    EXPECT_EQ(zeilenText("SELECT disp_nr, dispdat, dispanzstd FROM {auftdisp}"),
              QStringList{QStringLiteral("1|2026-03-13|7.75")});
    EXPECT_EQ(zeilenText("SELECT disp_nr, dispdat, anzstd FROM {auftpers}"),
              QStringList{QStringLiteral("1|2026-03-13|7.75")});
    EXPECT_EQ(zeilenText("SELECT disp_nr, dispdat FROM {auftfuma}"), QStringList{QStringLiteral("1|2026-03-13")});
    EXPECT_EQ(zeilenText("SELECT datum, zkto_nr, wert FROM {zeitwert} WHERE zkto_nr IN ('0100', 'Z1') ORDER BY datum, zkto_nr"),
              (QStringList{QStringLiteral("2026-03-13|0100|465"), QStringLiteral("2026-03-13|Z1|120")}))
        << "the 16th keeps none of the moved booking's values";
    sitzung->close(QStringLiteral("curBuchen"));
}

// Each check stops the save before anything is drafted, with its message,
// its kind of box and the field for the focus.
TEST_P(SchnellerfassungSpeichern, AbweisungenVorDemSchreibenLassenAllesStehen)
{
    struct Fall {
        const char *name;
        std::function<void(Speichereingabe &)> eingabe;
        const char *kost; // setting `kost`
        QString meldung;
        bool fehler;
        Eintragsfeld feld;
        bool fokusImmer;
        int fragen;
    };
    const QList<Fall> faelle{
        {"keine Dauer, Nein", [](Speichereingabe &e) { e.eintrag.anzstd = 0; }, "", QString(), false,
         Eintragsfeld::Dauer, false, 1},
        {"Auftrag erledigt (die ältere Maske)",
         [this](Speichereingabe &e) {
             e.regeln.erledigtStoppt = true;
             VZ_EXPECT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {auftkopf} SET status = 3 WHERE auft_nr = 'A1'"))));
         },
         "", QStringLiteral("Der Auftrag ist bereits erledigt!"), false, Eintragsfeld::Keins, false, 0},
        {"Kostenstelle fehlt", [](Speichereingabe &) {}, "3", QStringLiteral("Sie müssen eine Kostenstelle erfassen"),
         true, Eintragsfeld::Kostenstelle, true, 0},
        {"Kostenstelle fehlt auch mit 4", [](Speichereingabe &) {}, "4",
         QStringLiteral("Sie müssen eine Kostenstelle erfassen"), true, Eintragsfeld::Kostenstelle, true, 0},
        {"Kostenstelle einer anderen Haushaltsstelle",
         [](Speichereingabe &e) { e.eintrag.kost_nr = QStringLiteral("K2"); }, "4",
         QStringLiteral("Diese Kostenstelle ist der Haushaltsstelle \n\nU2\n\n zugeordnet!"), false,
         Eintragsfeld::Kostenstelle, true, 0},
        {"Tätigkeit verlangt das Fahrzeug", [](Speichereingabe &e) { e.eintrag.aart_nr = QStringLiteral("T2"); }, "",
         QStringLiteral("Sie müssen das Fahrzeug unter der Tätigkeit erfassen"), true, Eintragsfeld::Kostenfahrzeug,
         true, 0},
    };
    const Zeilen vorher = stand();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        env.set(QStringLiteral("kost"), QString::fromLatin1(f.kost));
        Speichereingabe ein = tag();
        f.eingabe(ein);
        const Zeilen davor = stand();
        const Speicherergebnis r = speichern(ein);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.schreibfehler);
        EXPECT_EQ(r.meldung, f.meldung);
        EXPECT_EQ(r.fehler, f.fehler);
        EXPECT_EQ(r.feld, f.feld);
        EXPECT_EQ(r.fokusImmer, f.fokusImmer);
        EXPECT_EQ(fragen.size(), f.fragen);
        EXPECT_FALSE(r.neueDisp.has_value());
        EXPECT_EQ(stand(), davor) << "nothing written";
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {auftkopf} SET status = 1 WHERE auft_nr = 'A1'"))));
    }
    EXPECT_EQ(stand(), vorher);

    // what passes: a duration answered "Ja", the cost centre of the order's post, the activity's vehicle
    env.set(QStringLiteral("kost"), QStringLiteral("4"));
    Speichereingabe ein = tag();
    ein.eintrag.anzstd = 0;
    ein.eintrag.kost_nr = QStringLiteral("K1");
    ein.eintrag.aart_nr = QStringLiteral("T2");
    ein.kostenSatzart = QStringLiteral("F");
    ein.kostenFumaNr = QStringLiteral("LKW1");
    const Speicherergebnis r = speichern(ein, {true});
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Sie haben keine Dauer erfasst,\nwollen Sie die Buchung trotzdem speichern?")});
    EXPECT_EQ(zeilenText("SELECT kost_nr, satzart, fuma_nr FROM {auftdisp}"), QStringList{QStringLiteral("K1|F|LKW1")});
}

// Another workstation closed the order after the entry picked it: a new
// booking is refused by the writer in the save's level, nothing written; a
// change of a booking on it goes on.
TEST_P(SchnellerfassungSpeichern, EinInzwischenErledigterAuftragWirdAbgewiesen)
{
    const Zeilen vorher = stand();
    andere({QStringLiteral("UPDATE auftkopf SET status = 3 WHERE auft_nr = 'A1'")});
    const Zeilen erledigt = stand();
    ASSERT_NE(erledigt, vorher);
    const Speicherergebnis r = speichern(tag());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.schreibfehler);
    EXPECT_EQ(r.meldung, QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
    EXPECT_EQ(r.neueDisp, 0);
    EXPECT_EQ(stand(), erledigt);

    // the order opened again: the retry writes the booking once
    andere({QStringLiteral("UPDATE auftkopf SET status = 1 WHERE auft_nr = 'A1'")});
    ASSERT_TRUE(speichern(tag()).ok);
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("1")});

    andere({QStringLiteral("UPDATE auftkopf SET status = 3 WHERE auft_nr = 'A1'")});
    Speichereingabe ein = geladen(tag());
    ein.eintrag.anzstd = 6;
    const Speicherergebnis geaendert = speichern(ein);
    EXPECT_TRUE(geaendert.ok) << geaendert.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT dispanzstd FROM {auftdisp}"), QStringList{QStringLiteral("6")});
}

// A team of two: a write refused at the second person's time values rolls
// back the first person's disposition too; the retry books each once.
TEST_P(SchnellerfassungSpeichern, EinScheiternderSchreibvorgangRolltAllesZurueck)
{
    Speichereingabe ein = tag();
    ein.personen = {QStringLiteral("P1"), QStringLiteral("P2")};
    const Zeilen vorher = stand();
    // the time values refused once the first disposition is stored (a
    // trigger made inside the level: its rollback takes the trigger away too)
    QStringList sql;
    if (engine() == Engine::Postgres)
        sql << QStringLiteral("CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                              "'abgewiesen'; END $$")
            << QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON {zeitwert} FOR EACH ROW EXECUTE FUNCTION nein()");
    else
        sql << QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON {zeitwert} BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END");
    setTestHook([s = sitzung, sql, einmal = std::make_shared<bool>(true)](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") != 0 || !*einmal)
            return;
        auto d = s->query(Query(QStringLiteral("SELECT COUNT(*) FROM {auftdisp}")));
        if (!d || d->rows[0][0].toInt() == 0)
            return;
        *einmal = false;
        for (const QString &q : sql)
            EXPECT_TRUE(s->execute(Query(q)).ok()) << q.toStdString();
    });
    const Speicherergebnis r = speichern(ein);
    setTestHook({});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.schreibfehler);
    EXPECT_FALSE(r.meldung.isEmpty());
    EXPECT_EQ(r.neueDisp, 0);
    EXPECT_EQ(stand(), vorher) << "all or nothing";

    const Speicherergebnis nochmal = speichern(ein);
    ASSERT_TRUE(nochmal.ok) << nochmal.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr FROM {auftdisp} ORDER BY disp_nr"),
              (QStringList{QStringLiteral("A1|1"), QStringLiteral("A1|2")}));
    EXPECT_EQ(zeilenText("SELECT pers_nr, disp_nr FROM {auftpers} ORDER BY pers_nr"),
              (QStringList{QStringLiteral("P1|1"), QStringLiteral("P2|2")}));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftfuma}"), QStringList{QStringLiteral("1")})
        << "the vehicles once, with the mask person";
    EXPECT_EQ(nochmal.dispJePerson.value(QStringLiteral("P2")), 2);
    EXPECT_EQ(nochmal.gebuchteDisps, QList<int>{1});
}

// A team over a range books of each person the days with missing time; the
// done box closes the order on the last day booked, also when another
// person's days follow it.
TEST_P(SchnellerfassungSpeichern, EinTeamUeberEinenZeitraumUndDerAbschlussAmLetztenTag)
{
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 12)}, {"zkto_nr", "FEHL"}, {"wert", 60}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 13)}, {"zkto_nr", "FEHL"}, {"wert", 0}}),
                        R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 12)}, {"zkto_nr", "FEHL"}, {"wert", 30}}),
                        R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 13)}, {"zkto_nr", "FEHL"}, {"wert", 30}})});
    Speichereingabe ein = tag();
    ein.eintrag.datum = QDate(2026, 3, 12);
    ein.eintrag.bisDatum = kTag;
    ein.eintrag.menge = 4;
    ein.personen = {QStringLiteral("P1"), QStringLiteral("P2")};
    ein.erledigen = true;
    // P1's missing time on the 16th as well: the last day booked is P1's
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {zeitwert} SET zkto_nr = 'FEHL', wert = 15 WHERE "
                                                       "pers_nr = 'P1' AND zkto_nr = '1200'"))));
    const Speicherergebnis r = speichern(ein);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(zeilenText("SELECT p.pers_nr, d.dispdat, d.menge, d.auftstatus FROM {auftdisp} d, {auftpers} p WHERE "
                         "p.auft_nr = d.auft_nr AND p.disp_nr = d.disp_nr ORDER BY p.pers_nr, d.dispdat"),
              (QStringList{QStringLiteral("P1|2026-03-12|4|5"), QStringLiteral("P1|2026-03-16|4|5"),
                           QStringLiteral("P2|2026-03-12|0|5"), QStringLiteral("P2|2026-03-13|0|5")}))
        << "the quantity on the first person's days; no day without missing time";
    EXPECT_EQ(zeilenText("SELECT status, erldat FROM {auftkopf} WHERE auft_nr = 'A1'"),
              QStringList{QStringLiteral("3|2026-03-16")});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftfuma}"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(r.gebuchteDisps.size(), 2);
}

// Mask code 1 asks before a day on which the list holds a booking of the
// same order and activity: "Nein" skips the day (the focus on the order),
// "Ja" books it. After the commit the order's limit of 100 is passed.
TEST_P(SchnellerfassungSpeichern, DoppelteTageFragenUndDieLimitwarnung)
{
    ASSERT_TRUE(speichern(tag()).ok);
    Speichereingabe ein = geladen(tag());
    ein.aendern = false;
    ein.personen = {QStringLiteral("P1")};
    ein.doppeltFragen = true;
    const Speicherergebnis nein = speichern(ein, {false});
    EXPECT_TRUE(nein.ok);
    EXPECT_EQ(nein.feld, Eintragsfeld::Auftrag);
    EXPECT_FALSE(nein.fokusImmer);
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen.first(), QStringLiteral("Es wurde bereits am 16.03.2026 auf diesen Auftrag diese Tätigkeit gebucht!\n"
                                             "Wollen Sie mit dem Speichern fortfahren ?"));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("1")});

    const Speicherergebnis ja = speichern(ein, {true});
    ASSERT_TRUE(ja.ok) << ja.meldung.toStdString();
    EXPECT_EQ(ja.feld, Eintragsfeld::Keins);
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QStringLiteral("2")});

    EXPECT_EQ(speicher->nachDemSpeichern(ein.eintrag, ein.regeln).toStdString(),
              "Achtung: \n\nDas Auftragslimit ist zu 75%  gebucht!\n\nLIMIT:       100,00 €\n");
    ein.regeln.limitwarnung = false;
    EXPECT_TRUE(speicher->nachDemSpeichern(ein.eintrag, ein.regeln).isEmpty());
    ein.eintrag.auft_nr = QStringLiteral("A2");
    ein.regeln.limitwarnung = true;
    EXPECT_TRUE(speicher->nachDemSpeichern(ein.eintrag, ein.regeln).isEmpty()) << "an order without limit";
    sitzung->close(QStringLiteral("curBuchen"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchnellerfassungSpeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
