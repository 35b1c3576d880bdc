// Inventory counts on both engines: the rows read from stock and lines, which
// rows a save books, the save as one level (lines, stock, header, closing
// date), refusals that write nothing, a count changed elsewhere meanwhile,
// an injected failure and its retry, two workstations counting at once.

#include "tests/programs/bhtest.h"
#include "tests/support/gleichzeitig.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/lagerutil/inventur.h"
#include "programs/lagerutil/lagerbeleg.h"

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;

namespace {

constexpr qint64 kNr = 2026000005;

RowValues artikel(const char *nr, double bestand, bool deaktiv = false)
{
    return {{QStringLiteral("arti_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("bez"), QStringLiteral("Artikel ") + QString::fromLatin1(nr)},
            {QStringLiteral("bestand"), bestand},
            {QStringLiteral("deaktiv"), deaktiv},
            {QStringLiteral("eekdsjahr"), 1.5},
            {QStringLiteral("egdsjahr"), 2.25}};
}

RowValues platz(const char *lort, const char *arti, double bestand, const char *lage = "HAUPT")
{
    return {{QStringLiteral("lort_nr"), QString::fromLatin1(lort)},
            {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
            {QStringLiteral("bestand"), bestand},
            {QStringLiteral("lage_nr"), QString::fromLatin1(lage)}};
}

Condition zeileVon(const char *arti, const char *lort)
{
    return gleich("liefkopf_nr", kNr) && gleich("arti_nr", QString::fromLatin1(arti))
        && gleich("lort_nr", QString::fromLatin1(lort));
}

Condition bestandVon(const char *arti, const char *lort)
{
    return gleich("arti_nr", QString::fromLatin1(arti)) && gleich("lort_nr", QString::fromLatin1(lort));
}

Inventurzeile *finden(QList<Inventurzeile> &zeilen, const char *arti, const char *lort)
{
    for (Inventurzeile &z : zeilen)
        if (z.arti_nr == QLatin1String(arti) && z.lort_nr == QLatin1String(lort))
            return &z;
    return nullptr;
}

// The stock and the inventory the tests count: A on L1 (10) and L2 (5), B on L1 (3), D deactivated on L1 (4),
// E on another store; the inventory covers store HAUPT.
class Inventur : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("arti"),     QStringLiteral("artibest"), QStringLiteral("liefkopf"),
                QStringLiteral("liefbewe"), QStringLiteral("auftarti"), QStringLiteral("info"),
                QStringLiteral("lage"),     QStringLiteral("lort"),     QStringLiteral("gluser")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        speichern(QStringLiteral("info"), {{{QStringLiteral("liefkopf_nr"), 0}}});
        speichern(QStringLiteral("arti"), {artikel("A", 15), artikel("B", 3), artikel("D", 4, true), artikel("E", 9)});
        speichern(QStringLiteral("artibest"), {platz("L1", "A", 10), platz("L2", "A", 5), platz("L1", "B", 3),
                                               platz("L1", "D", 4), platz("X1", "E", 9, "NEBEN")});
        kopfSpeichern(kNr);
        inv.liefkopf_nr = kNr;
        inv.lage_nr = QStringLiteral("HAUPT");
        inv.lsdatum = QDate(2026, 12, 30);
    }
    void kopfSpeichern(qint64 nr, RowValues weitere = {})
    {
        weitere.insert(QStringLiteral("liefkopf_nr"), nr);
        weitere.insert(QStringLiteral("art"), 4);
        if (!weitere.contains(QStringLiteral("lage_nr")))
            weitere.insert(QStringLiteral("lage_nr"), QStringLiteral("HAUPT"));
        if (!weitere.contains(QStringLiteral("status")))
            weitere.insert(QStringLiteral("status"), 1);
        speichern(QStringLiteral("liefkopf"), {weitere});
    }
    void zeileSpeichern(int pos, const char *arti, const char *lort, double menge, double preis)
    {
        speichern(QStringLiteral("liefbewe"), {{{QStringLiteral("liefkopf_nr"), kNr},
                                                {QStringLiteral("posnr"), pos},
                                                {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
                                                {QStringLiteral("lort_nr"), QString::fromLatin1(lort)},
                                                {QStringLiteral("menge"), menge},
                                                {QStringLiteral("epreis"), preis},
                                                {QStringLiteral("eendpreis"), preis * menge}}});
    }
    QList<Inventurzeile> lesen()
    {
        auto z = inventurLesen(form(), inv);
        EXPECT_TRUE(z.ok()) << (z.ok() ? std::string() : text(z.error()));
        return z.ok() ? *z : QList<Inventurzeile>{};
    }
    double bestand(const char *arti, const char *lort)
    {
        return gespeichertZahl(QStringLiteral("artibest"), QStringLiteral("bestand"), bestandVon(arti, lort));
    }
    double gesamt(const char *arti)
    {
        return gespeichertZahl(QStringLiteral("arti"), QStringLiteral("bestand"),
                               gleich("arti_nr", QString::fromLatin1(arti)));
    }
    QList<QVariant> menge(const char *arti, const char *lort)
    {
        return gespeichert(QStringLiteral("liefbewe"), QStringLiteral("menge"), zeileVon(arti, lort));
    }
    int zeilenzahl() { return gespeichert(QStringLiteral("liefbewe"), QStringLiteral("posnr")).size(); }

    Inventurkopf inv;
};

TEST_P(Inventur, ZeilenAusBestandUndGespeichertenDifferenzen)
{
    zeileSpeichern(1, "A", "L1", 2, 1.75);
    zeileSpeichern(2, "B", "L1", 0, 1.0);
    struct Fall {
        const char *was;
        QString lort;
        bool deaktiv, abinve, abgeschlossen;
        QStringList zeilen; // arti/lort soll ist diff alt preis
    };
    const Fall faelle[] = {
        {"every place, without deactivated", {}, false, false, false,
         {"A/L1 8 10 2 2 1.75", "A/L2 5 5 0 0 0", "B/L1 3 3 0 0 1"}},
        {"one place", QStringLiteral("L2"), false, false, false, {"A/L2 5 5 0 0 0"}},
        {"deactivated included", {}, true, false, false,
         {"A/L1 8 10 2 2 1.75", "A/L2 5 5 0 0 0", "B/L1 3 3 0 0 1", "D/L1 4 4 0 0 0"}},
        {"a closing inventory includes deactivated", {}, false, true, false,
         {"A/L1 8 10 2 2 1.75", "A/L2 5 5 0 0 0", "B/L1 3 3 0 0 1", "D/L1 4 4 0 0 0"}},
        {"finished: lines not 0 only", {}, false, false, true, {"A/L1 8 10 2 2 1.75"}},
    };
    for (const Fall &f : faelle) {
        inv.lort_nr = f.lort;
        inv.deaktiv = f.deaktiv;
        inv.abinve = f.abinve;
        inv.abgeschlossen = f.abgeschlossen;
        QStringList ist;
        for (const Inventurzeile &z : lesen())
            ist.append(QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                           .arg(z.arti_nr, z.lort_nr)
                           .arg(z.sollmenge)
                           .arg(z.istmenge)
                           .arg(z.diffmenge)
                           .arg(z.altmenge)
                           .arg(z.epreis));
        EXPECT_EQ(ist, f.zeilen) << f.was;
    }

    inv = Inventurkopf{};
    inv.liefkopf_nr = kNr;
    inv.lage_nr = QStringLiteral("HAUPT");
    QList<Inventurzeile> zeilen = lesen();
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0].arti_bez, QStringLiteral("Artikel A"));
    VZ_ASSERT_OK(inventurPreiseFuellen(form(), zeilen, 1));
    EXPECT_DOUBLE_EQ(zeilen[0].epreis, 1.5);
    VZ_ASSERT_OK(inventurPreiseFuellen(form(), zeilen, 2));
    EXPECT_DOUBLE_EQ(zeilen[0].epreis, 2.25);
    EXPECT_TRUE(inventurGeaendert(zeilen, false)) << "prices the user asked for are booked";
    inventurNachLagerort(zeilen);
    EXPECT_EQ(zeilen[2].lort_nr, QStringLiteral("L2"));
    inventurNachArtikel(zeilen);
    EXPECT_EQ(zeilen[1].lort_nr, QStringLiteral("L2"));
}

TEST_P(Inventur, PreiseBeimOeffnenZaehlenAlsGeladen)
{
    // the fill at opening counts as loaded: untouched rows are not booked for their price
    QList<Inventurzeile> zeilen = lesen();
    VZ_ASSERT_OK(inventurPreiseFuellen(form(), zeilen, 2, true));
    EXPECT_DOUBLE_EQ(zeilen[0].epreis, 2.25);
    EXPECT_FALSE(inventurGeaendert(zeilen, false));
    zeilen[1].zaehlen(zeilen[1].sollmenge + 1);
    VZ_ASSERT_OK(inventurSpeichern(form(), inv, zeilen));
    EXPECT_EQ(zeilenzahl(), 1) << "only the counted row is written";
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefbewe"), QStringLiteral("epreis"), Condition()), 2.25);
    EXPECT_EQ(bestand("A", "L2"), 6);
}

TEST_P(Inventur, WelcheZeilenGebuchtWerden)
{
    Inventurzeile ohne;
    ohne.sollmenge = ohne.istmenge = ohne.geladenIst = 4;
    Inventurzeile mit = ohne;
    mit.zeile = Inventurstand{0, 0};
    struct Fall {
        const char *was;
        Inventurzeile z;
        double ist, preis;
        bool abschluss, erwartet;
    };
    const Fall faelle[] = {
        {"untouched", ohne, 4, 0, false, false},
        {"counted", ohne, 6, 0, false, true},
        {"counted back to the loaded figure", ohne, 4, 0, false, false},
        {"price changed", mit, 4, 1.2, false, true},
        {"closing inventory, no line yet", ohne, 4, 0, true, true},
        {"closing inventory, line stored", mit, 4, 0, true, false},
    };
    QList<Inventurzeile> alle;
    for (const Fall &f : faelle) {
        Inventurzeile z = f.z;
        z.zaehlen(f.ist);
        z.epreis = f.preis;
        EXPECT_EQ(inventurZeileZuBuchen(z, f.abschluss), f.erwartet) << f.was;
        if (!f.abschluss)
            alle.append(z);
    }
    EXPECT_TRUE(inventurGeaendert(alle, false));
    EXPECT_FALSE(inventurGeaendert({ohne, mit}, false));
    Inventurzeile z = ohne;
    z.zaehlen(10.1);
    z.sollmenge = 3.2;
    z.zaehlen(10.1);
    EXPECT_DOUBLE_EQ(z.diffmenge, 6.9) << "the difference as stored, four decimals";
}

TEST_P(Inventur, SpeichernBuchtNurDieGeaendertenDifferenzen)
{
    zeileSpeichern(5, "B", "L1", 0, 1.0);
    // a marker on the untouched line: a save that rewrote it would overwrite it
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("UPDATE {liefbewe} SET \"eendpreis\" = 99"))));
    QList<Inventurzeile> zeilen = lesen();
    finden(zeilen, "A", "L1")->zaehlen(12);
    finden(zeilen, "A", "L1")->epreis = 2.5;
    auto erst = inventurSpeichern(form(), inv, zeilen);
    ASSERT_TRUE(erst.ok()) << text(erst.error());
    EXPECT_EQ(erst->gebucht, 1);
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({2.0}));
    EXPECT_EQ(gespeichert(QStringLiteral("liefbewe"), QStringLiteral("posnr"), zeileVon("A", "L1")),
              QList<QVariant>({6})) << "highest position + 1";
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefbewe"), QStringLiteral("eendpreis"), zeileVon("A", "L1")), 5.0);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefbewe"), QStringLiteral("eendpreis"), zeileVon("B", "L1")), 99.0)
        << "untouched rows are not rewritten";
    EXPECT_EQ(bestand("A", "L1"), 12);
    EXPECT_EQ(gesamt("A"), 17);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("invepreis"), gleich("liefkopf_nr", kNr)), 2);
    EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L1")->altmenge, 2) << "the rows follow the commit";
    EXPECT_FALSE(form().cursor(QStringLiteral("artibest")) && form().cursor(QStringLiteral("artibest"))->hasChanges());

    // the same counts again: nothing booked; a second count of the place replaces the first, another place is added
    auto wieder = inventurSpeichern(form(), inv, zeilen);
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    EXPECT_EQ(wieder->gebucht, 0);
    EXPECT_EQ(bestand("A", "L1"), 12);
    finden(zeilen, "A", "L1")->zaehlen(9);
    finden(zeilen, "A", "L2")->zaehlen(4);
    auto dritt = inventurSpeichern(form(), inv, zeilen);
    ASSERT_TRUE(dritt.ok()) << text(dritt.error());
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({-1.0})) << "the line holds the latest difference";
    EXPECT_EQ(menge("A", "L2"), QList<QVariant>({-1.0}));
    EXPECT_EQ(gespeichert(QStringLiteral("liefbewe"), QStringLiteral("posnr"), zeileVon("A", "L2")),
              QList<QVariant>({7}));
    EXPECT_EQ(bestand("A", "L1"), 9);
    EXPECT_EQ(bestand("A", "L2"), 4);
    EXPECT_EQ(gesamt("A"), 13);

    // reopened: the row shows the stored difference; counting back to the book quantity takes it back
    zeilen = lesen();
    Inventurzeile *a = finden(zeilen, "A", "L1");
    EXPECT_DOUBLE_EQ(a->sollmenge, 10);
    EXPECT_DOUBLE_EQ(a->istmenge, 9);
    a->zaehlen(a->sollmenge);
    VZ_ASSERT_OK(inventurSpeichern(form(), inv, zeilen).status());
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({0.0}));
    EXPECT_EQ(bestand("A", "L1"), 10);
    EXPECT_EQ(zeilenzahl(), 3);
}

TEST_P(Inventur, AbschlussinventurSchreibtJedeZeileUndDasDatumEinmal)
{
    struct Fall {
        QDate vorher, erwartet;
    };
    const Fall faelle[] = {{{}, QDate(2026, 12, 30)}, {QDate(2025, 12, 31), QDate(2025, 12, 31)}};
    for (const Fall &f : faelle) {
        VZ_ASSERT_OK(session().execute(Query(QStringLiteral("DELETE FROM {liefbewe}"))));
        VZ_ASSERT_OK(session().execute(
            Query(QStringLiteral("UPDATE {info} SET \"abinvedat\" = ?"), {f.vorher.isValid() ? QVariant(f.vorher) : QVariant()})));
        inv.abinve = true;
        inv.invepreis = 1;
        QList<Inventurzeile> zeilen = lesen();
        auto r = inventurSpeichern(form(), inv, zeilen);
        ASSERT_TRUE(r.ok()) << text(r.error());
        EXPECT_EQ(r->gebucht, 4) << "every row, difference 0 too";
        EXPECT_EQ(zeilenzahl(), 4);
        EXPECT_EQ(gespeichert(QStringLiteral("info"), QStringLiteral("abinvedat")).value(0).toDate(), f.erwartet);
        EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("invepreis"), gleich("liefkopf_nr", kNr)), 1);
        EXPECT_EQ(inventurSpeichern(form(), inv, zeilen)->gebucht, 0) << "lines stored: nothing more to book";
    }
}

TEST_P(Inventur, VerweigerteSpeicherungSchreibtNichts)
{
    kopfSpeichern(2026000003, {{QStringLiteral("status"), 9}});
    kopfSpeichern(2026000009, {{QStringLiteral("abinve"), true}});
    struct Fall {
        qint64 nr;
        QString meldung;
    };
    const Fall faelle[] = {
        {2026000003,
         QStringLiteral("Die Inventur 2026000003 ist inzwischen abgeschlossen worden und kann nicht mehr gespeichert werden!")},
        {kNr, abschlussinventurMeldung()},
        {2026000077, QStringLiteral("Die Inventur 2026000077 ist nicht mehr vorhanden.")},
    };
    for (const Fall &f : faelle) {
        inv.liefkopf_nr = f.nr;
        QList<Inventurzeile> zeilen = lesen();
        finden(zeilen, "A", "L1")->zaehlen(12);
        auto r = inventurSpeichern(form(), inv, zeilen);
        ASSERT_FALSE(r.ok()) << f.nr;
        EXPECT_EQ(r.error().text, f.meldung);
        EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L1")->istmenge, 12) << "the count stays";
        EXPECT_EQ(zeilenzahl(), 0);
        EXPECT_EQ(bestand("A", "L1"), 10);
    }
    // the closing inventory itself is counted until it is finished
    inv.liefkopf_nr = 2026000009;
    QList<Inventurzeile> zeilen = lesen();
    finden(zeilen, "A", "L1")->zaehlen(12);
    VZ_ASSERT_OK(inventurSpeichern(form(), inv, zeilen).status());
    EXPECT_EQ(bestand("A", "L1"), 12);
}

TEST_P(Inventur, AnderswoGezaehlteZeileWirdNeuGelesenUndNichtsGeschrieben)
{
    QList<Inventurzeile> zeilen = lesen();
    finden(zeilen, "A", "L1")->zaehlen(12);
    finden(zeilen, "B", "L1")->zaehlen(4);
    // another workstation booked A on L1 meanwhile: its line and its stock
    zeileSpeichern(1, "A", "L1", 3, 0);
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("UPDATE {artibest} SET \"bestand\" = 13 WHERE \"arti_nr\" = 'A' "
                                                        "AND \"lort_nr\" = 'L1'"))));
    auto r = inventurSpeichern(form(), inv, zeilen);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text.contains(QStringLiteral("Artikel A, Lagerort L1"))) << r.error().text.toStdString();
    EXPECT_FALSE(r.error().text.contains(QStringLiteral("Artikel B")));
    EXPECT_EQ(menge("B", "L1"), QList<QVariant>()) << "nothing written";
    EXPECT_EQ(bestand("B", "L1"), 3);
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({3.0}));
    const Inventurzeile *a = finden(zeilen, "A", "L1");
    EXPECT_DOUBLE_EQ(a->istmenge, 13) << "refreshed";
    EXPECT_DOUBLE_EQ(a->altmenge, 3);
    EXPECT_DOUBLE_EQ(a->sollmenge, 10);
    EXPECT_DOUBLE_EQ(finden(zeilen, "B", "L1")->istmenge, 4) << "the other rows keep their counts";

    auto wieder = inventurSpeichern(form(), inv, zeilen);
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    EXPECT_EQ(wieder->gebucht, 1);
    EXPECT_EQ(menge("B", "L1"), QList<QVariant>({1.0}));
    EXPECT_EQ(bestand("B", "L1"), 4);
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({3.0}));
    EXPECT_EQ(bestand("A", "L1"), 13);
}

TEST_P(Inventur, FehlschlagHinterlaesstNichtsUndDieWiederholungBuchtEinmal)
{
    // the caller's stock tables, as the count form holds them
    oeffnen(QStringLiteral("arti"), QStringLiteral("arti_1"));
    oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest_2"));
    QList<Inventurzeile> zeilen = lesen();
    finden(zeilen, "A", "L1")->zaehlen(12);
    bool einmal = true;
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(form().execute(Query(QStringLiteral("ALTER TABLE {artibest} RENAME TO artibest_weg"))).ok());
        }
    });
    auto r = inventurSpeichern(form(), inv, zeilen);
    setTestHook({});
    EXPECT_FALSE(einmal);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(zeilenzahl(), 0);
    EXPECT_EQ(bestand("A", "L1"), 10);
    EXPECT_EQ(gesamt("A"), 15);
    EXPECT_FALSE(form().cursor(QStringLiteral("arti"))->hasChanges());
    EXPECT_FALSE(form().cursor(QStringLiteral("artibest"))->hasChanges());
    EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L1")->istmenge, 12) << "the grid keeps the count";

    VZ_ASSERT_OK(inventurSpeichern(form(), inv, zeilen).status());
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({2.0}));
    EXPECT_EQ(bestand("A", "L1"), 12) << "booked once";
    EXPECT_EQ(gesamt("A"), 17);
}

TEST_P(Inventur, LangeZaehlungFehlschlagNachZwischenspeichernHinterlaesstNichts)
{
    // a count longer than the stock buffers hold before they go into the level: a failure after that still
    // leaves nothing, and the retry books each row once
    QList<RowValues> artikelzeilen, plaetze;
    for (int i = 0; i < 40; ++i) {
        const QByteArray nr = QByteArray("M") + QByteArray::number(100 + i);
        artikelzeilen.append(artikel(nr.constData(), 5));
        plaetze.append(platz("L3", nr.constData(), 5));
    }
    speichern(QStringLiteral("arti"), artikelzeilen);
    speichern(QStringLiteral("artibest"), plaetze);
    inv.lort_nr = QStringLiteral("L3");
    QList<Inventurzeile> zeilen = lesen();
    ASSERT_EQ(zeilen.size(), 40);
    for (Inventurzeile &z : zeilen)
        z.zaehlen(6);
    bool einmal = true;
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            // undone with the level's rollback, so the header's write fails
            EXPECT_TRUE(form().execute(Query(QStringLiteral("ALTER TABLE {liefkopf} RENAME TO liefkopf_weg"))).ok());
        }
    });
    auto r = inventurSpeichern(form(), inv, zeilen);
    setTestHook({});
    EXPECT_FALSE(einmal) << "the stock buffers went into the level during the count";
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(zeilenzahl(), 0);
    EXPECT_EQ(bestand("M100", "L3"), 5);
    EXPECT_EQ(bestand("M139", "L3"), 5);
    EXPECT_EQ(gesamt("M139"), 5);

    auto wieder = inventurSpeichern(form(), inv, zeilen);
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    EXPECT_EQ(wieder->gebucht, 40);
    EXPECT_EQ(zeilenzahl(), 40);
    EXPECT_EQ(bestand("M100", "L3"), 6);
    EXPECT_EQ(bestand("M139", "L3"), 6) << "booked once";
    EXPECT_EQ(gesamt("M139"), 6);
}

// ---- two workstations count one inventory

const QString kPraefix = QStringLiteral("VAZIDO_INVENTUR");

int kindZaehlt(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    c.lockWaitMs = 5 * 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    (*s)->settings().lockWaitMs = c.lockWaitMs;
    const int prozess = qEnvironmentVariableIntValue("VAZIDO_INVENTUR_PROZESS");
    if (qEnvironmentVariable("VAZIDO_INVENTUR_FALL") == QLatin1String("starten")) {
        Inventurstart start;
        start.lsdatum = QDate(2026, 12, 30);
        start.lage_nr = QStringLiteral("NEBEN");
        start.lort_nr = prozess == 1 ? QStringLiteral("X1") : QString();
        vz::test::kindBereitUndWarten(kPraefix);
        auto nr = inventurStarten(**s, start);
        out << (nr ? QStringLiteral("OK %1").arg(*nr) : QStringLiteral("ABGEWIESEN ") + nr.error().text) << '\n';
        setProjektUmgebung(nullptr);
        return 0;
    }
    const bool gleich = qEnvironmentVariable("VAZIDO_INVENTUR_FALL") == QLatin1String("gleich");
    Inventurkopf k;
    k.liefkopf_nr = kNr;
    k.lage_nr = QStringLiteral("HAUPT");
    auto zeilen = inventurLesen(**s, k);
    if (!zeilen)
        return 2;
    for (Inventurzeile &z : *zeilen)
        if (gleich ? z.arti_nr == QLatin1String("A") && z.lort_nr == QLatin1String("L1")
                   : z.arti_nr == (prozess == 1 ? QLatin1String("A") : QLatin1String("B")))
            z.zaehlen(z.sollmenge + (gleich ? 2 + prozess : prozess));
    vz::test::kindBereitUndWarten(kPraefix);
    auto r = inventurSpeichern(**s, k, *zeilen);
    out << (r ? QStringLiteral("OK") : QStringLiteral("ABGEWIESEN ") + r.error().text) << '\n';
    setProjektUmgebung(nullptr);
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindZaehlt));

TEST_P(Inventur, ZweiArbeitsplaetzeZaehlenEineInventur)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());

    // other articles: both kept (1 counts A on both places +1, 2 counts B +2)
    e.insert(QStringLiteral("VAZIDO_INVENTUR_FALL"), QStringLiteral("getrennt"));
    QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Inventur.*"), e);
    ASSERT_EQ(aus, QStringList({QStringLiteral("OK\n"), QStringLiteral("OK\n")}));
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({1.0}));
    EXPECT_EQ(menge("A", "L2"), QList<QVariant>({1.0}));
    EXPECT_EQ(menge("B", "L1"), QList<QVariant>({2.0}));
    EXPECT_EQ(bestand("A", "L1"), 11);
    EXPECT_EQ(bestand("B", "L1"), 5);
    EXPECT_EQ(gespeichert(QStringLiteral("liefbewe"), QStringLiteral("posnr")).size(), 3);
    QList<int> positionen;
    for (const QVariant &p : gespeichert(QStringLiteral("liefbewe"), QStringLiteral("posnr")))
        positionen.append(p.toInt());
    std::sort(positionen.begin(), positionen.end());
    EXPECT_EQ(positionen, QList<int>({1, 2, 3})) << "no position twice";

    // the same article and place: one is refused, refreshed, writes nothing
    e.insert(QStringLiteral("VAZIDO_INVENTUR_FALL"), QStringLiteral("gleich"));
    aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Inventur.*"), e);
    ASSERT_EQ(aus.size(), 2);
    const int gewonnen = aus[0] == QLatin1String("OK\n") ? 1 : 2;
    EXPECT_EQ(aus[gewonnen - 1], QStringLiteral("OK\n"));
    EXPECT_TRUE(aus[2 - gewonnen].startsWith(QStringLiteral("ABGEWIESEN ")));
    EXPECT_TRUE(aus[2 - gewonnen].contains(QStringLiteral("Artikel A, Lagerort L1")));
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>({double(2 + gewonnen)})) << "the winner's difference";
    EXPECT_EQ(bestand("A", "L1"), 12 + gewonnen) << "the loser moved nothing";
}

// ---- starting, the status and the overview's rows

TEST_P(Inventur, StartNurOhneOffeneInventurUndVorDemAbschluss)
{
    speichern(QStringLiteral("lage"), {{{QStringLiteral("lage_nr"), QStringLiteral("HAUPT")}, {QStringLiteral("bez"), QStringLiteral("Hauptlager")}},
                                       {{QStringLiteral("lage_nr"), QStringLiteral("NEBEN")}, {QStringLiteral("bez"), QStringLiteral("Nebenlager")}},
                                       {{QStringLiteral("lage_nr"), QStringLiteral("ALT")}, {QStringLiteral("abinvedat"), QDate(2025, 12, 31)}}});
    kopfSpeichern(2026000003, {{QStringLiteral("lage_nr"), QStringLiteral("NEBEN")}, {QStringLiteral("status"), 9}});
    struct Fall {
        const char *lage;
        QString meldung;
    };
    const Fall faelle[] = {
        {"HAUPT", QStringLiteral("Für dieses Lager ist bereits eine Inventur in Arbeit!")},
        {"ALT", QStringLiteral("Für dieses Lager ist bereits eine Abschluss-Inventur durchgeführt worden!")},
        {"NEBEN", QString()},
    };
    for (const Fall &f : faelle) {
        auto p = inventurStartPruefen(form(), QString::fromLatin1(f.lage));
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(*p, f.meldung) << f.lage;
        Inventurstart start;
        start.lsdatum = QDate(2026, 12, 30);
        start.lage_nr = QString::fromLatin1(f.lage);
        start.lort_nr = QStringLiteral("X1");
        start.user_nr = QStringLiteral("U7");
        auto nr = inventurStarten(form(), start);
        if (f.meldung.isEmpty()) {
            ASSERT_TRUE(nr.ok()) << text(nr.error());
            EXPECT_EQ(*nr, 2026000006) << "after the highest number of the year";
            EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("status"), gleich("liefkopf_nr", *nr)), 1);
            EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("lort_nr"), gleich("liefkopf_nr", *nr)).value(0).toString().trimmed(),
                      QStringLiteral("X1"));
            EXPECT_EQ(gespeichertZahl(QStringLiteral("info"), QStringLiteral("liefkopf_nr"), Condition()), 2026000006);
        } else {
            ASSERT_FALSE(nr.ok());
            EXPECT_EQ(nr.error().text, f.meldung);
        }
    }
    // a second start of the store now in progress, for another place too
    Inventurstart wieder;
    wieder.lage_nr = QStringLiteral("NEBEN");
    EXPECT_FALSE(inventurStarten(form(), wieder).ok());
    EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("liefkopf_nr")).size(), 3);
}

TEST_P(Inventur, DatumVorDemGeschaeftsjahrWirdAbgewiesen)
{
    const QString meldung = QStringLiteral("Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres buchen");
    struct Fall {
        QDate aktujahr, datum;
        bool abgewiesen;
    };
    const Fall faelle[] = {
        {QDate(2026, 12, 31), QDate(2026, 1, 1), false},  // the first day
        {QDate(2026, 12, 31), QDate(2025, 12, 31), true},
        {QDate(2026, 12, 31), QDate(2027, 3, 1), false},  // later dates pass
        {QDate(2026, 6, 30), QDate(2025, 7, 1), false},   // a year ending in June
        {QDate(2026, 6, 30), QDate(2025, 6, 30), true},
        {QDate(2027, 2, 28), QDate(2026, 2, 28), true},   // the day after the end a year before
        {QDate(2027, 2, 28), QDate(2026, 3, 1), false},
        {QDate(2026, 12, 31), QDate(), false},            // no date: the forms' own message
    };
    for (const Fall &f : faelle) {
        env.set(QStringLiteral("aktujahr"), f.aktujahr);
        EXPECT_EQ(inventurDatumMeldung(f.datum), f.abgewiesen ? meldung : QString())
            << f.aktujahr.toString(Qt::ISODate).toStdString() << " " << f.datum.toString(Qt::ISODate).toStdString();
    }
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    speichern(QStringLiteral("lage"), {{{QStringLiteral("lage_nr"), QStringLiteral("NEBEN")}}});
    Inventurstart start;
    start.lage_nr = QStringLiteral("NEBEN");
    start.lsdatum = QDate(2025, 12, 31);
    auto nr = inventurStarten(form(), start);
    ASSERT_FALSE(nr.ok());
    EXPECT_EQ(nr.error().text, meldung);
    EXPECT_TRUE(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("liefkopf_nr"), gleich("lage_nr", QStringLiteral("NEBEN"))).isEmpty());

    // the store lookups' notice names a store whose closing inventory is done
    speichern(QStringLiteral("lage"), {{{QStringLiteral("lage_nr"), QStringLiteral("ALT")}, {QStringLiteral("abinvedat"), QDate(2025, 12, 31)}}});
    for (const auto &[lage, hinweis] : {std::pair{"ALT", QStringLiteral("Für diese Lager ist bereits eine Abschluss-Inventur durchgeführt worden!")},
                                        std::pair{"NEBEN", QString()}, std::pair{"FEHLT", QString()}}) {
        auto h = inventurLagerHinweis(form(), QString::fromLatin1(lage));
        ASSERT_TRUE(h.ok());
        EXPECT_EQ(*h, hinweis) << lage;
    }
}

TEST_P(Inventur, StatusNurDerLetztenUndAbschlussSetztPreiseUndLager)
{
    speichern(QStringLiteral("lage"), {{{QStringLiteral("lage_nr"), QStringLiteral("HAUPT")}, {QStringLiteral("bez"), QStringLiteral("Hauptlager")}}});
    speichern(QStringLiteral("lort"), {{{QStringLiteral("lage_nr"), QStringLiteral("HAUPT")}, {QStringLiteral("lort_nr"), QStringLiteral("L1")}, {QStringLiteral("bez"), QStringLiteral("Regal 1")}}});
    speichern(QStringLiteral("gluser"), {{{QStringLiteral("user_nr"), QStringLiteral("U1")}, {QStringLiteral("name1"), QStringLiteral("Krämer ")}, {QStringLiteral("name2"), QStringLiteral("Anna")}}});
    kopfSpeichern(2026000009, {{QStringLiteral("abinve"), true}, {QStringLiteral("lsdatum"), QDate(2026, 12, 31)},
                               {QStringLiteral("user_nr"), QStringLiteral("U1")}, {QStringLiteral("lort_nr"), QStringLiteral("L1")}});
    speichern(QStringLiteral("liefbewe"), {{{QStringLiteral("liefkopf_nr"), 2026000009}, {QStringLiteral("posnr"), 1}, {QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("lort_nr"), QStringLiteral("L1")}, {QStringLiteral("epreis"), 1.25}},
                                           {{QStringLiteral("liefkopf_nr"), 2026000009}, {QStringLiteral("posnr"), 2}, {QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("lort_nr"), QStringLiteral("L2")}, {QStringLiteral("epreis"), 1.5}},
                                           {{QStringLiteral("liefkopf_nr"), 2026000009}, {QStringLiteral("posnr"), 3}, {QStringLiteral("arti_nr"), QStringLiteral("B")}, {QStringLiteral("lort_nr"), QStringLiteral("L1")}, {QStringLiteral("epreis"), 4.0}}});

    auto alt = inventurStatusAendern(form(), kNr);
    ASSERT_FALSE(alt.ok());
    EXPECT_EQ(alt.error().text, QStringLiteral("Der Satus kann nur bei der letzten Inventur dieses Lager geändert werden!"));
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("status"), gleich("liefkopf_nr", kNr)), 1);

    auto zu = inventurStatusAendern(form(), 2026000009);
    ASSERT_TRUE(zu.ok()) << text(zu.error());
    EXPECT_EQ(*zu, 9);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("arti"), QStringLiteral("einvpreis"), gleich("arti_nr", QStringLiteral("A"))), 1.5)
        << "the last line of the article";
    EXPECT_EQ(gespeichertZahl(QStringLiteral("arti"), QStringLiteral("einvpreis"), gleich("arti_nr", QStringLiteral("B"))), 4.0);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("arti"), QStringLiteral("einvpreis"), gleich("arti_nr", QStringLiteral("E"))), 0);
    EXPECT_EQ(gespeichert(QStringLiteral("lage"), QStringLiteral("abinvedat")).value(0).toDate(), QDate(2026, 12, 31));

    auto auf = inventurStatusAendern(form(), 2026000009);
    ASSERT_TRUE(auf.ok());
    EXPECT_EQ(*auf, 1);
    EXPECT_EQ(gespeichert(QStringLiteral("lage"), QStringLiteral("abinvedat")).value(0).toDate(), QDate(2026, 12, 31))
        << "reopening keeps the store barred";
    auto p = inventurStartPruefen(form(), QStringLiteral("HAUPT"));
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(*p, QStringLiteral("Für dieses Lager ist bereits eine Abschluss-Inventur durchgeführt worden!"));

    // the overview's rows: by date, the place's name or "ALLE", the user; a store no longer stored is left out
    kopfSpeichern(2026000010, {{QStringLiteral("lage_nr"), QStringLiteral("WEG")}});
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("UPDATE {liefkopf} SET \"lsdatum\" = ? WHERE \"liefkopf_nr\" = ?"),
                                         {QDate(2026, 6, 30), kNr})));
    auto liste = inventurListe(form());
    ASSERT_TRUE(liste.ok()) << text(liste.error());
    ASSERT_EQ(liste->size(), 2);
    EXPECT_EQ(liste->at(0).spalten.join(u'|'),
              QStringLiteral("30.06.2026|Hauptlager|ALLE||IN ARBEIT||20260630|HAUPT|2026000005|"));
    EXPECT_EQ(liste->at(1).spalten.join(u'|'),
              QStringLiteral("31.12.2026|Hauptlager|Regal 1|Krämer, Anna|IN ARBEIT|JA|20261231|HAUPT|2026000009|L1"));
    EXPECT_EQ(liste->at(1).tooltip, QStringLiteral("Hauptlager Krämer, Anna"));
}

TEST_P(Inventur, ZweiStartsEinesLagersEinerGelingt)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    speichern(QStringLiteral("lage"), {{{QStringLiteral("lage_nr"), QStringLiteral("NEBEN")}}});
    QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    e.insert(QStringLiteral("VAZIDO_INVENTUR_FALL"), QStringLiteral("starten"));
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Inventur.*"), e);
    ASSERT_EQ(aus.size(), 2);
    EXPECT_EQ(aus.filter(QStringLiteral("OK ")).size(), 1) << aus.join(u' ').toStdString();
    EXPECT_EQ(aus.filter(QStringLiteral("ABGEWIESEN Für dieses Lager ist bereits eine Inventur in Arbeit!")).size(), 1);
    EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("liefkopf_nr"), gleich("lage_nr", QStringLiteral("NEBEN"))).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Inventur, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
