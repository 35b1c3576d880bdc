// Rights, team lists, text helpers, error hooks, the sole-use test, vehicle
// readings and the move of a vehicle to the other kind - on both engines.

#include "tests/programs/bhtest.h"

#include "programs/bhutil46/bhfumaaktiv.h"
#include "programs/bhutil46/bhhelfer.h"

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Calls the shared helpers on seeded tables and judges them by return value, stored rows, the
// message boxes shown and the toawkey setting. The table list here is the backbone of the vehicle
// tests: alleTabellenMit writes one row into each table, bhFumaSatzartUpd moves them to the other
// kind, and arten reads the kinds back for comparison. Message boxes pile up within a test, so
// tests with several steps clear them in between or count on from the earlier ones. Rights and
// works lists come from the environment, which has to be set before the call.
const char *const kFumaTabellen[] = {"tefm",     "fumavesa", "fumateda", "fumawart", "fumaanla",
                                     "fumakalk", "fumaklar", "fumakost", "auftkopf", "auftdisp",
                                     "auftfuma", "auftplan", "fuma"};

RowValues fz(const char *art, const char *nr, RowValues mehr = {})
{
    mehr.insert(QStringLiteral("satzart"), QString::fromLatin1(art));
    mehr.insert(QStringLiteral("fuma_nr"), QString::fromLatin1(nr));
    return mehr;
}

class BhHelfer : public BhTest {
protected:
    // The vehicle tables plus three that only the works and team tests need.
    QStringList tabellen() const override
    {
        QStringList t = {QStringLiteral("firm"), QStringLiteral("tepe"), QStringLiteral("pers")};
        for (const char *n : kFumaTabellen)
            t.append(QString::fromLatin1(n));
        return t;
    }

    // The kinds stored for vehicle number nr, table by table.
    QStringList arten(const char *nr)
    {
        QStringList out;
        for (const char *t : kFumaTabellen) {
            QStringList a;
            // One entry per table: a single row gives \"tefm=F\", two kinds under one number give
            // \"fumakost=F,M\", no row gives \"fuma=\".
            for (const QVariant &v : gespeichert(QString::fromLatin1(t), QStringLiteral("satzart"),
                                                 gleich("fuma_nr", QString::fromLatin1(nr))))
                a.append(v.toString());
            out.append(QString::fromLatin1(t) + u'=' + a.join(u','));
        }
        return out;
    }
    void alleTabellenMit(const char *art, const char *nr)
    {
        for (const char *t : kFumaTabellen) {
            RowValues z = fz(art, nr);
            // These three get an order number built from kind and vehicle: F and K1 make A-FK1, F
            // and K2 make A-FK2. Two vehicles seeded in one test therefore never share an order.
            if (QLatin1String(t) == QLatin1String("auftkopf") || QLatin1String(t) == QLatin1String("auftdisp")
                || QLatin1String(t) == QLatin1String("auftplan"))
                z.insert(QStringLiteral("auft_nr"), QStringLiteral("A-") + QString::fromLatin1(art) + QString::fromLatin1(nr));
            speichern(QString::fromLatin1(t), {z});
        }
    }
};

// A vehicle field held in memory. leeren() empties all three members, and bez starts filled so
// that its clearing can be seen.
struct Feld : bhFahrzeugfeld {
    QString art, nr, bez = QStringLiteral("Unimog");
    QString satzart() const override { return art; }
    QString fumaNr() const override { return nr; }
    void leeren() override { art.clear(), nr.clear(), bez.clear(); }
};

} // namespace

TEST_P(BhHelfer, AmtsrechteVergleichenGanzeZeilen)
{
    // The star grants everything only as the whole text; \"* \\r\" does not. List entries end with
    // a carriage return and are compared whole, so A11 does not open A1. The office asked for is
    // trimmed first, and an empty office is granted when a list is set.
    struct Fall {
        const char *rechte, *amt;
        bool ok;
    } faelle[] = {{"*", "A9", true},         {"A1\rA2\r", "", true},      {"A1\rA2\r", "A2", true},
                  {"A1\rA2\r", " A2 ", true}, {"A11\r", "A1", false},      {"", "A1", false},
                  {"* \r", "A1", false}};
    for (const Fall &f : faelle) {
        env.set(QStringLiteral("rechteaemt"), QString::fromLatin1(f.rechte));
        EXPECT_EQ(bhAmtsRechte(QString::fromLatin1(f.amt), false), f.ok) << f.rechte << " / " << f.amt;
    }
    EXPECT_TRUE(boxes().isEmpty());
    // The setting still holds the last case, \"* \\r\", so A1 is refused again. The second
    // argument decides whether the refusal is shown; with false, the loop above left no box.
    EXPECT_FALSE(bhAmtsRechte(QStringLiteral("A1"), true));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Sie haben keine Berechtigung für dieses Amt !")});
}

TEST_P(BhHelfer, DieBetriebslisteBehaeltDieBetriebeDesBenutzers)
{
    // Seeded out of order to show the sorting, and with F1 and F11 to show that a number is not
    // matched by its beginning.
    speichern(QStringLiteral("firm"), {{{QStringLiteral("firm_nr"), QStringLiteral("F3")}, {QStringLiteral("bez"), QStringLiteral("Drei")}},
                                       {{QStringLiteral("firm_nr"), QStringLiteral("F1")}, {QStringLiteral("bez"), QStringLiteral("Eins")}},
                                       {{QStringLiteral("firm_nr"), QStringLiteral("F11")}, {QStringLiteral("bez"), QStringLiteral("Elf")}}});
    // Reads curTempFirm from its first row to its last as \"number:lok\". Without the cursor the
    // list is empty, which fails the comparison instead of crashing the test.
    const auto liste = [&] {
        QStringList out;
        Cursor *c = form().cursor(QStringLiteral("curTempFirm"));
        if (!c)
            return out;
        for (Status st = c->first(); st && c->onRow(); st = c->skip())
            out.append(c->value(QStringLiteral("firm_nr")).toString().trimmed() + u':'
                       + QString::number(c->value(QStringLiteral("lok")).toInt()));
        return out;
    };
    env.set(QStringLiteral("user_firm_nr"), QStringLiteral("F1\rF3\r"));
    bhFirmCheck();
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("F1:1"), QStringLiteral("F3:1")})) << "ordered by works number";
    // Closing it makes the next call build the list anew; the last call below takes the other
    // path, with the cursor still open.
    form().close(QStringLiteral("curTempFirm"));
    env.set(QStringLiteral("user_firm_nr"), QStringLiteral("*"));
    bhFirmCheck();
    EXPECT_EQ(liste().size(), 3) << "all works";
    env.set(QStringLiteral("user_firm_nr"), QStringLiteral("F11"));
    bhFirmCheck(); // the cursor open: its rows are tested again
    // All three works were in the open cursor and only F11 remains. A single entry needs no
    // carriage return at its end.
    EXPECT_EQ(liste(), QStringList{QStringLiteral("F11:1")});
}

TEST_P(BhHelfer, TeamsTexteUndMailarten)
{
    // P9 is in the team but has no row in pers. The members are stored in the order P2, P9, P1.
    speichern(QStringLiteral("tepe"), {{{QStringLiteral("team_nr"), QStringLiteral("T1")}, {QStringLiteral("pers_nr"), QStringLiteral("P2")}},
                                       {{QStringLiteral("team_nr"), QStringLiteral("T1")}, {QStringLiteral("pers_nr"), QStringLiteral("P9")}},
                                       {{QStringLiteral("team_nr"), QStringLiteral("T1")}, {QStringLiteral("pers_nr"), QStringLiteral("P1")}},
                                       {{QStringLiteral("team_nr"), QStringLiteral("T2")}, {QStringLiteral("pers_nr"), QStringLiteral("P1")}}});
    speichern(QStringLiteral("pers"), {{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("name1"), QStringLiteral(" Müller ")}, {QStringLiteral("name2"), QStringLiteral("Hans")}},
                                       {{QStringLiteral("pers_nr"), QStringLiteral("P2")}, {QStringLiteral("name1"), QStringLiteral("Kunz")}, {QStringLiteral("name2"), QStringLiteral("Eva")}}});
    speichern(QStringLiteral("tefm"), {fz("F", "K1", {{QStringLiteral("team_nr"), QStringLiteral("T1")}}),
                                       fz("M", "K7", {{QStringLiteral("team_nr"), QStringLiteral("T1")}})}); // K7 deleted
    speichern(QStringLiteral("fuma"), {fz("F", "K1", {{QStringLiteral("bez1"), QStringLiteral("Unimog")}, {QStringLiteral("bez2"), QStringLiteral("U 400")}})});
    // Lines follow the stored order, not the number: P2 before P1. P9 drops out for want of a
    // name. The number is padded to 10 characters, the name parts are trimmed, and each line ends
    // with a carriage return.
    EXPECT_EQ(bhTeamErmitteln(QStringLiteral("PERS"), QStringLiteral("T1")),
              QStringLiteral("P2        Kunz, Eva\rP1        Müller, Hans\r"));
    // Vehicle numbers are padded to 20 instead of 10. K7 is in the team but not in fuma, so it
    // gets no line.
    EXPECT_EQ(bhTeamErmitteln(QStringLiteral("FUMA"), QStringLiteral("T1")),
              QStringLiteral("K1                  Unimog, U 400\r"));
    EXPECT_EQ(bhTeamErmitteln(QStringLiteral("PERS"), QStringLiteral("T7")), QString());
    EXPECT_EQ(bhTeamErmitteln(QStringLiteral("XYZ"), QStringLiteral("T1")), QString());

    // Columns count from 1. A leading separator makes column 1 empty, so the date in the last case
    // is column 2. Blanks and quotes around a field are removed, a column past the end is empty,
    // and a text without a separator is its own column 1.
    struct Teil {
        const char *text;
        int spalte;
        const char *feld;
    } teile[] = {{"A#B#C", 1, "A"}, {"A#B#C", 3, "C"}, {"A# \"B x\" #C", 2, "B x"}, {"ohne", 1, "ohne"},
                 {"A#B", 3, ""}, {"#12.03.2026#O1#T1", 2, "12.03.2026"}};
    for (const Teil &t : teile)
        EXPECT_EQ(bhHohleDaten(QStringLiteral("#"), t.spalte, QString::fromUtf8(t.text)), QString::fromUtf8(t.feld))
            << t.text << " " << t.spalte;

    // \"11\" gives the same name as \"1\"; codes without a name give an empty text.
    const char *arten[][2] = {{"1", "Interner SMTP Server"}, {"11", "Interner SMTP Server"}, {"2", "MAPI Schnittstelle"},
                              {"3", "Mailto"}, {"4", "Outlook"}, {"5", "Outlook 365"}, {"0", ""}, {"", ""}};
    for (const auto &a : arten)
        EXPECT_EQ(bhMailArt(QString::fromLatin1(a[0])), QString::fromLatin1(a[1])) << a[0];
}

TEST_P(BhHelfer, FehlerhakenSetzenToAwKeyUndMelden)
{
    // Passed by reference: the hook reports through this variable as well as through its return
    // value.
    bool fehler = false;
    EXPECT_TRUE(bhUseerror(1705, fehler));
    EXPECT_TRUE(fehler);
    // Codes 1 and 2 each show a box with the detail text at its end; code 1 is seen to set toawkey
    // to ERROR.
    bhError(1, QStringLiteral("Operator fehlt"));
    EXPECT_EQ(env.text(QStringLiteral("toawkey")), QStringLiteral("ERROR"));
    bhError(2, QStringLiteral("zu groß"));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Es ist ein Fehler bei der Zusammenstellung der Formel aufgetreten.\r"
                                                   "Bitte prüfen Sie ihre Eingaben. Erlaubt sind:\r"
                                                   "Zifffern 0-9,+ - * / ( )\r\rBeispiel: 12,25 *10 + 10,5\r\rOperator fehlt"),
                                    QStringLiteral("Es können keine weiteren Anlagen hinzgefügt werden.\r"
                                                   "Die maximale Größe ist erreicht!\r\r\r\rzu groß")}));
    // Code 3 clears toawkey and shows nothing, so the box count stays at 2.
    bhError(3);
    EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString());
    EXPECT_EQ(boxes().size(), 2);
}

TEST_P(BhHelfer, AlleinigeNutzungEinerTabelle)
{
    // Keeps the wait short, as the call against the locked table below has to run into this limit.
    form().settings().lockWaitMs = 300;
    // The second argument tells whether the table is closed after the test or stays open for the
    // caller.
    EXPECT_TRUE(bhExclErr(QStringLiteral("fumakost"), true));
    EXPECT_EQ(form().cursor(QStringLiteral("fumakost")), nullptr) << "closed again";
    EXPECT_TRUE(bhExclErr(QStringLiteral("fumakost"), false));
    EXPECT_NE(form().cursor(QStringLiteral("fumakost")), nullptr);
    EXPECT_TRUE(boxes().isEmpty());

    // another workstation writing the table
    QSqlDatabase c = otherConnection(QStringLiteral("schreiber"));
    {
        QSqlQuery q(c);
        // SQLite takes its write lock at once with BEGIN IMMEDIATE. On Postgres a plain BEGIN is
        // enough, because the INSERT that follows locks the table against exclusive use until the
        // rollback.
        ASSERT_TRUE(q.exec(engine() == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO \"tefm\" (\"team_nr\") VALUES ('T1')")));
        EXPECT_FALSE(bhExclErr(QStringLiteral("tefm"), true));
        EXPECT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
    }
    c.close();
    // Qt wants no handle or query left on a connection when it is removed. The query ended with
    // the block above, and this assignment drops the last handle.
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("schreiber"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Datei TEFM\r\rDatei wird zur Zeit noch von anderen Bentuzern verwendet.")});
    EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString());
    EXPECT_FALSE(bhExclErr(QStringLiteral("gibtsnicht"), true));
}

TEST_P(BhHelfer, JahresstaendeEinesFahrzeugs)
{
    const auto stand = [](const char *nr, const QDate &d, double km, double std, const char *kz) {
        return fz("F", nr, {{QStringLiteral("datum"), d}, {QStringLiteral("kmstand"), km},
                            {QStringLiteral("bstdstand"), std}, {QStringLiteral("kz"), QString::fromUtf8(kz)}});
    };
    // Only rows with kind Ü on 1 January or 31 December count, so the June row and the 9999
    // without a kind are passed over.
    speichern(QStringLiteral("fumakost"), {stand("K1", QDate(2025, 1, 1), 1000, 50.4, "Ü"),
                                           stand("K1", QDate(2025, 12, 31), 5000, 0, "Ü"),
                                           stand("K1", QDate(2025, 12, 31), 6000, 90, "Ü"), // the later row wins
                                           stand("K1", QDate(2025, 6, 30), 7777, 77, "Ü"),
                                           stand("K1", QDate(2025, 1, 1), 9999, 99, ""),     // no carry-over row
                                           stand("K2", QDate(2025, 12, 31), 300, 0, "Ü")});
    // Four fields of 8 characters: kilometres and hours at the start of the year, then at its end.
    // 50.4 hours are written as 50.
    EXPECT_EQ(bhFumaKmStdStand(QStringLiteral("F"), QStringLiteral("K1"), 2025),
              QStringLiteral("    1000      50    6000      90"));
    // K2 has no opening row, so the first 16 characters are blank; its 0 hours at the end are
    // written as blanks too, not as a zero.
    EXPECT_EQ(bhFumaKmStdStand(QStringLiteral("F"), QStringLiteral("K2"), 2025), QString(16, u' ') + QStringLiteral("     300        "));
    EXPECT_EQ(bhFumaKmStdStand(QStringLiteral("F"), QStringLiteral("K1"), 2024), QString(32, u' '));
    // Reading the same four fields back gives 6000 - 1000 = 5000 kilometres for the year.
    const bhFumaStaende s = bhFumaStaende::lesen(QStringLiteral("    1000      50    6000      90"));
    EXPECT_DOUBLE_EQ(s.kmEnde - s.kmAnfang, 5000);
}

TEST_P(BhHelfer, EinFahrzeugWirdInAllenTabellenZurMaschine)
{
    alleTabellenMit("F", "K1");
    alleTabellenMit("F", "K2");
    EXPECT_TRUE(bhFumaSatzartUpd(QStringLiteral("F"), QStringLiteral("K1"), QStringLiteral("M")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Der Eintrag wurde in die Maschinenübersicht verschoben")});
    // This also proves a single row per table: a leftover would read \"=F,M\", which does not end
    // in \"=M\".
    for (const QString &t : arten("K1"))
        EXPECT_TRUE(t.endsWith(QStringLiteral("=M"))) << t.toStdString();
    for (const QString &t : arten("K2"))
        EXPECT_TRUE(t.endsWith(QStringLiteral("=F"))) << t.toStdString();
    // Drops the first message, so the next comparison sees that of the way back alone.
    interaction().clear();
    EXPECT_TRUE(bhFumaSatzartUpd(QStringLiteral("M"), QStringLiteral("K1"), QStringLiteral("F")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Der Eintrag wurde in die Fahrzeugübersicht verschoben")});
}

TEST_P(BhHelfer, ZeilenEinesGeloeschtenFahrzeugsDerNeuenArtVerhindernDenWechsel)
{
    alleTabellenMit("F", "K1");
    // Only fumakost holds the number under both kinds now; fuma has no machine K1. The conflict
    // must still be found, and the message names that table.
    speichern(QStringLiteral("fumakost"), {fz("M", "K1")}); // left by a machine K1 deleted before
    const QStringList vorher = arten("K1");
    EXPECT_FALSE(bhFumaSatzartUpd(QStringLiteral("F"), QStringLiteral("K1"), QStringLiteral("M")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(" Unter dieser Nummer ist bereits ein Eintrag in der Tabelle fumakost "
                                                  "vorhanden. \rDer Vorgang kann nicht durchgeführt werden")});
    EXPECT_EQ(arten("K1"), vorher);

    interaction().clear();
    alleTabellenMit("F", "K3");
    // Here fuma itself holds the number as a machine, which gives the message without a table
    // name.
    speichern(QStringLiteral("fuma"), {fz("M", "K3")});
    EXPECT_FALSE(bhFumaSatzartUpd(QStringLiteral("F"), QStringLiteral("K3"), QStringLiteral("M")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral(" Unter dieser Nummer ist bereits ein Eintrag vorhanden. \rDer "
                                                  "Vorgang kann nicht durchgeführt werden")});
}

TEST_P(BhHelfer, EinMisslungenesSpeichernLaesstJedeTabelleWieSieWar)
{
    alleTabellenMit("F", "K1");
    const QStringList vorher = arten("K1");
    // Makes the database refuse updates of auftplan, which stands near the end of the table list,
    // so the failure comes after other tables have been changed.
    ablehnen(QStringLiteral("auftplan"), QStringLiteral("UPDATE"));
    EXPECT_FALSE(bhFumaSatzartUpd(QStringLiteral("F"), QStringLiteral("K1"), QStringLiteral("M")));
    // The move is one unit: a refusal late in the list takes the earlier changes back as well.
    EXPECT_EQ(arten("K1"), vorher) << "tefm to auftfuma were moved before auftplan refused";
    // ASSERT rather than EXPECT, since front() on the next line needs an element.
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(interaction().shown().front().box.title, QStringLiteral("Fehler"));
}

TEST_P(BhHelfer, AbgegangeneFahrzeugeWerdenAbgewiesen)
{
    // K1 has a sale date, K2 has none and so counts as in use.
    speichern(QStringLiteral("fuma"), {fz("F", "K1", {{QStringLiteral("vkdat"), QDate(2026, 3, 10)}}), fz("F", "K2")});
    oeffnen(QStringLiteral("fuma"), QStringLiteral("fuma_1"));
    Feld f;
    f.art = QStringLiteral("F");
    f.nr = QStringLiteral("K1");
    // The answer is true in each case here, even for a refused vehicle; a refusal shows in the
    // emptied field, not in the return value.
    EXPECT_TRUE(bhFumaAktiv(f, QDate(2026, 3, 10)));
    EXPECT_EQ(f.nr, QStringLiteral("K1")) << "sold on the day itself";
    EXPECT_TRUE(bhFumaAktiv(f, QDate(2026, 3, 11)));
    EXPECT_TRUE(f.nr.isEmpty() && f.art.isEmpty() && f.bez.isEmpty());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / "
                                                  "verschrottet) gebucht werden!")});
    // The refusal emptied the field, so it is filled again before the next call.
    f.art = QStringLiteral("F");
    f.nr = QStringLiteral("K1");
    EXPECT_TRUE(bhFumaAktiv(f)); // today, 16.03.2026
    EXPECT_TRUE(f.nr.isEmpty());
    f.art = QStringLiteral("F");
    f.nr = QStringLiteral("K2");
    EXPECT_TRUE(bhFumaAktiv(f));
    EXPECT_EQ(f.nr, QStringLiteral("K2")) << "in use";
}

INSTANTIATE_TEST_SUITE_P(Engines, BhHelfer, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
