// The on-call planning without widgets, on both engines: the fixed on-call
// accounts, the checks of "Buchen", both modes' cycles with "KEINE RB", a
// missing cycle day and a model without cycle, the days preprocessed and
// saved with the plan in one transaction, a re-planned day losing the old
// kind's fixed values, "Löschen" over partly planned ranges and empty dates,
// a failure at the data layer's save in "Buchen" and "Löschen" leaving every
// table as it was, and the year display.

#include "tests/programs/mttest.h"

#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "programs/personaltag/rufbereitschaftsplanung.h"

#include <functional>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QDate MO(2026, 3, 16);
const QDate DI(2026, 3, 17);
const QDate MI(2026, 3, 18);
const QDate DO(2026, 3, 19);
const QDate FR(2026, 3, 20);
const QDate KARFREITAG(2026, 4, 3);

RowValues wert(const char *pers, const QDate &datum, const char *konto, double minuten)
{
    return R({{"pers_nr", pers}, {"datum", datum}, {"zkto_nr", konto}, {"wert", minuten}, {"status", 1}});
}

RowValues plan(const char *pers, const QDate &datum, const char *rtag, const char *ztag = "")
{
    return R({{"pers_nr", pers}, {"datum", datum}, {"zson_nr3", rtag}, {"ztag_nr", ztag}});
}

PtRufbereitschaft modell(const char *rmod, const QDate &von, const QDate &bis)
{
    PtRufbereitschaft p;
    p.pers_nr = QStringLiteral("P1");
    p.von = von;
    p.bis = bis;
    p.rmod_nr = QString::fromLatin1(rmod);
    return p;
}

PtRufbereitschaft tagesart(const char *rtag, const QDate &von, const QDate &bis)
{
    PtRufbereitschaft p = modell("", von, bis);
    p.modus = PtRbModus::Tag;
    p.rtag_nr = QString::fromLatin1(rtag);
    return p;
}

class Rufbereitschaftsplanung : public MtTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            vz::test::dictionaryTables({"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage",
                                        "rtag", "rmod", "rmodtage", "zpla", "pers", "zeitwert", "zeitperi", "info",
                                        "zeit", "zeitstem", "zkar", "purl"});
        return text.constData();
    }

    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("info", {R({{"name1", "Bauhof"}, {"pvondat", QDate(2026, 1, 1)}})});
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}})});
        zeilen("zmod", {R({{"zmod_nr", "WOCHE"}, {"bez", "Arbeitswoche"}, {"tage", 7}})});
        QList<RowValues> woche;
        for (int t = 1; t <= 7; ++t)
            woche.append(R({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "NORMAL" : "FREI"}}));
        zeilen("zmodtage", woche);
        auto person = [](const char *nr, const char *name1, const char *name2) {
            return R({{"pers_nr", nr}, {"name1", name1}, {"name2", name2}, {"eindat", QDate(2020, 1, 1)},
                      {"pzmod_nr1", "WOCHE"}, {"pzmod_nr1d", QDate(2020, 1, 1)}});
        };
        zeilen("pers", {person("P1", "Zett ", " Eva"), person("P2", "Alpha", "Udo")});

        // grids: RBT (fixed 16-20), the holiday grid RBFE (fixed 00-06), RBW
        // (fixed 08-12 and a free interval); the day model NORMAL has an
        // on-call grid of its own (RB: RBK 16-20)
        zeilen("zras", {R({{"zras_nr", "RBT"}, {"bez", "Abend"}, {"vonuhr1", "16:00"}, {"bisuhr1", "20:00"},
                           {"zkto_nr1", "RBT"}, {"fest1", true}}),
                        R({{"zras_nr", "RBFE"}, {"bez", "Feiertag"}, {"vonuhr1", "00:00"}, {"bisuhr1", "06:00"},
                           {"zkto_nr1", "RBFE"}, {"fest1", true}}),
                        R({{"zras_nr", "RBW"}, {"bez", "Wochenende"}, {"vonuhr1", "12:00"}, {"bisuhr1", "13:00"},
                           {"zkto_nr1", "FREIK"}, {"vonuhr2", "08:00"}, {"bisuhr2", "12:00"}, {"zkto_nr2", "RBW"},
                           {"fest2", true}})});
        zeilen("rtag", {R({{"rtag_nr", "RB1"}, {"bez", "Bereitschaft"}, {"zras_nr", "RBT"}, {"fezras_nr", "RBFE"},
                           {"color", "255,0,0"}}),
                        R({{"rtag_nr", "RB2"}, {"bez", "Wochenende"}, {"zras_nr", "RBW"}}),
                        R({{"rtag_nr", "RB3"}, {"bez", "Ohne Raster"}, {"color", "0,0,255"}}),
                        R({{"rtag_nr", "RB4"}, {"bez", "Doppelt"}, {"zras_nr", "RBW"}, {"fezras_nr", "RBT"}})});

        zeilen("rmod", {R({{"rmod_nr", "W7"}, {"bez", "Woche"}, {"tage", 7}}),
                        R({{"rmod_nr", "V4"}, {"bez", "Vier Tage"}, {"tage", 4}}),
                        R({{"rmod_nr", "EIN"}, {"bez", "Ein Tag"}, {"tage", 1}}),
                        R({{"rmod_nr", "L3"}, {"bez", "Mit Lücke"}, {"tage", 3}}),
                        R({{"rmod_nr", "LEER"}, {"bez", "Leerer Tag"}, {"tage", 2}}),
                        R({{"rmod_nr", "NULL"}, {"bez", "Ohne Zyklus"}, {"tage", 0}})});
        QList<RowValues> zyklus;
        auto tag = [&](const char *m, int nr, const char *art) {
            zyklus.append(R({{"rmod_nr", m}, {"lfd_nr", nr}, {"rtag_nr", art}}));
        };
        tag("W7", 1, "RB1");
        for (int t = 2; t <= 6; ++t)
            tag("W7", t, "RB3");
        tag("W7", 7, "RB2");
        tag("V4", 1, "RB1");
        tag("V4", 2, "RB2");
        tag("V4", 3, "KEINE RB");
        tag("V4", 4, "RB3");
        tag("EIN", 1, "RB2");
        tag("L3", 1, "RB1");
        tag("L3", 3, "RB2");
        tag("LEER", 1, "");
        tag("LEER", 2, "RB1");
        tag("NULL", 1, "RB1");
        zeilen("rmodtage", zyklus);

        formCursorOeffnen();
    }

    // The form's set of open tables as far as the planning writes through it.
    void formCursorOeffnen()
    {
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1"), Buffering::Table));
        CursorOptions lesen;
        lesen.readOnly = true;
        use(*sitzung, QStringLiteral("pers"), lesen, QStringLiteral("mtPers"));
        for (const char *t : {"zpla", "zeitwert", "zeit"})
            use(*sitzung, QString::fromLatin1(t),
                CursorOptions::ordered(QString::fromLatin1(t) + QStringLiteral("_1"), Buffering::Table));
    }

    bool buchen(const PtRufbereitschaft &p, PtRbFokus *fokus = nullptr)
    {
        vz::mt::Kontext &k = neuerKontext();
        return ptRufbereitschaftBuchen(k, p, ptRufbereitschaftKonten(k), MO, fokus);
    }
    bool loeschen(const QDate &von, const QDate &bis, const char *pers = "P1")
    {
        vz::mt::Kontext &k = neuerKontext();
        return ptRufbereitschaftLoeschen(k, QString::fromLatin1(pers), von, bis, ptRufbereitschaftKonten(k));
    }

    // The person's stored day plans: "dd.mm.|zson_nr3|ztag_nr".
    QStringList plaene(const char *pers = "P1")
    {
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"datum\", \"zson_nr3\", \"ztag_nr\" FROM {zpla} WHERE "
                                                     "\"pers_nr\" = ? ORDER BY \"datum\""),
                                      {QString::fromLatin1(pers)}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(z[0].toDate().toString(QStringLiteral("dd.MM.")) + u'|' + z[1].toString().trimmed() + u'|'
                           + z[2].toString().trimmed());
        return out;
    }

    // The stored values of the person's day, "account=value" in account order.
    QStringList werte(const QDate &d, const char *pers = "P1")
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"zkto_nr\", \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = ? "
                                                     "AND \"datum\" = ? ORDER BY \"zkto_nr\", \"wert\""),
                                      {QString::fromLatin1(pers), d}));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out.append(z[0].toString().trimmed() + u'=' + QString::number(z[1].toDouble()));
        return out;
    }

    // Every stored row of the four tables a run writes.
    QStringList alles()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT \"pers_nr\", \"datum\", \"zson_nr3\", \"ztag_nr\", \"zson_nr1\" FROM {zpla} ORDER BY \"pers_nr\", "
              "\"datum\"",
              "SELECT \"pers_nr\", \"datum\", \"zkto_nr\", \"wert\" FROM {zeitwert} ORDER BY \"pers_nr\", \"datum\", "
              "\"zkto_nr\", \"wert\"",
              "SELECT \"pers_nr\", \"datum\" FROM {zeit} ORDER BY \"pers_nr\", \"datum\"",
              "SELECT \"pers_nr\", \"saldo\", \"saldo2\" FROM {pers} ORDER BY \"pers_nr\""})
            out += zeilenText(sql);
        return out;
    }

    qlonglong koepfe(const QDate &d)
    {
        return storedCount(QStringLiteral("zeit"),
                           QStringLiteral("pers_nr = 'P1' AND datum = '%1'").arg(d.toString(Qt::ISODate)));
    }
};

TEST_P(Rufbereitschaftsplanung, FesteKontenJeArtEinmalInTabellenfolge)
{
    // RB1: RBT, then its holiday grid (RBFE); RB2: only the fixed interval
    // of RBW; RB3 has no grid; RB4's grids add nothing new
    EXPECT_EQ(ptRufbereitschaftKonten(kontext()),
              (QStringList{"RBT       ", "RBFE      ", "RBW       "}));
}

// The checks in their order, each with its focus; a refused "Buchen" shows
// the message and writes nothing.
TEST_P(Rufbereitschaftsplanung, BuchenPrueftPersonAuswahlUndBereich)
{
    struct Fall {
        PtRufbereitschaft planung;
        const char *meldung;
        PtRbFokus fokus;
    };
    PtRufbereitschaft ohnePerson = modell("", MO, MO);
    ohnePerson.pers_nr = QStringLiteral("  ");
    PtRufbereitschaft tagMitModell = tagesart("", MO, MO);
    tagMitModell.rmod_nr = QStringLiteral("W7");
    const char *datum = "Bitte überprüfen Sie die Datumsfelder!";
    const QList<Fall> faelle{
        {ohnePerson, "Sie müssen eine Person auswählen !", PtRbFokus::Person},
        {modell(" ", MO, MO.addDays(-1)), "Sie müssen ein Rufbereitschaftsmodell auswählen !", PtRbFokus::Modell},
        {tagMitModell, "Sie müssen einen Rufbereitschaftstag auswählen !", PtRbFokus::Tag},
        {modell("W7", MO, MO.addDays(365)), "", PtRbFokus::Keiner},
        {modell("W7", MO, MO.addDays(366)), datum, PtRbFokus::VonDatum},
        {modell("W7", MO.addDays(-730), MO.addDays(-730)), "", PtRbFokus::Keiner},
        {modell("W7", MO.addDays(-731), MO.addDays(-731)), datum, PtRbFokus::VonDatum},
        {modell("W7", MI, DI), datum, PtRbFokus::VonDatum},
        {modell("W7", QDate(), DI), datum, PtRbFokus::VonDatum},
        {tagesart("RB1", MO, QDate()), datum, PtRbFokus::VonDatum},
    };
    for (const Fall &f : faelle) {
        const PtRbPruefung p = ptRufbereitschaftPruefen(f.planung, MO);
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung)) << f.meldung;
        EXPECT_EQ(p.fokus, f.fokus) << f.meldung;
    }

    const QStringList vorher = alles();
    for (const Fall &f : faelle) {
        if (!*f.meldung)
            continue;
        interaction().answer(vz::ui::Answer::Ok);
        PtRbFokus fokus = PtRbFokus::Keiner;
        EXPECT_FALSE(buchen(f.planung, &fokus)) << f.meldung;
        EXPECT_EQ(fokus, f.fokus) << f.meldung;
        EXPECT_EQ(boxes().last(), QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(alles(), vorher);
}

// Both modes' cycles laid on from the from-date, as stored day plans.
TEST_P(Rufbereitschaftsplanung, ZyklenBeiderArten)
{
    struct Fall {
        const char *name;
        PtRufbereitschaft planung;
        QList<RowValues> vorher;
        QStringList erwartet;
    };
    PtRufbereitschaft tagMitModell = tagesart("RB2", MO, MI);
    tagMitModell.rmod_nr = QStringLiteral("W7"); // the model of the other mode plays no part
    PtRufbereitschaft modellMitTag = modell("EIN", MO, DI);
    modellMitTag.rtag_nr = QStringLiteral("RB1");
    const QList<Fall> faelle{
        {"7 Tage ab Mittwoch", modell("W7", MI, MI.addDays(7)), {},
         {"18.03.|RB1|", "19.03.|RB3|", "20.03.|RB3|", "21.03.|RB3|", "22.03.|RB3|", "23.03.|RB3|", "24.03.|RB2|",
          "25.03.|RB1|"}},
        {"4 Tage über 10, KEINE RB fügt nichts an", modell("V4", MO, MO.addDays(9)), {},
         {"16.03.|RB1|", "17.03.|RB2|", "19.03.|RB3|", "20.03.|RB1|", "21.03.|RB2|", "23.03.|RB3|", "24.03.|RB1|",
          "25.03.|RB2|"}},
        {"kürzer als der Zyklus", modell("V4", MO, DI), {}, {"16.03.|RB1|", "17.03.|RB2|"}},
        {"ein Tag auf jedem Datum", modellMitTag, {}, {"16.03.|RB2|", "17.03.|RB2|"}},
        {"KEINE RB leert einen Eintrag, die Zeile bleibt", modell("V4", MO, MI),
         {plan("P1", MI, "RB2", "FREI")},
         {"16.03.|RB1|", "17.03.|RB2|", "18.03.||FREI"}},
        {"Zyklustag ohne Zeile bleibt", modell("L3", MO, DO), {plan("P1", DI, "RB3")},
         {"16.03.|RB1|", "17.03.|RB3|", "18.03.|RB2|", "19.03.|RB1|"}},
        {"leere Art eines Zyklustags", modell("LEER", MO, DI), {plan("P1", MO, "RB3", "NORMAL")},
         {"16.03.||NORMAL", "17.03.|RB1|"}},
        {"Modell ohne Zyklus", modell("NULL", MO, DI), {plan("P1", MO, "RB3")}, {"16.03.|RB3|"}},
        {"Modell fehlt", modell("WEG", MO, DI), {}, {}},
        {"eine Art über mehrere Tage", tagMitModell, {plan("P1", DI, "RB1", "FREI")},
         {"16.03.|RB2|", "17.03.|RB2|FREI", "18.03.|RB2|"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zpla}"))).status());
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitwert}"))).status());
        zeilen("zpla", f.vorher);
        ASSERT_TRUE(buchen(f.planung)) << boxes().join(u'\n').toStdString();
        EXPECT_EQ(plaene(), f.erwartet);
        // every date of the range was preprocessed, also those left alone
        for (QDate d = f.planung.von; d <= f.planung.bis; d = d.addDays(1))
            EXPECT_FALSE(werte(d).isEmpty()) << d.toString().toStdString();
    }
    EXPECT_TRUE(plaene("P2").isEmpty());
}

// The days of a run are preprocessed into the same buffers and committed
// with the plan: the on-call kind's fixed values (its holiday grid on a
// holiday), the day headers, the balance on the person.
TEST_P(Rufbereitschaftsplanung, BuchenSpeichertDieVorverarbeitungMitDemPlan)
{
    ASSERT_TRUE(buchen(tagesart("RB1", MO, DI))) << boxes().join(u'\n').toStdString();
    EXPECT_TRUE(werte(MO).contains(QStringLiteral("RBT=240"))) << werte(MO).join(u' ').toStdString();
    EXPECT_TRUE(werte(DI).contains(QStringLiteral("RBT=240")));
    EXPECT_EQ(koepfe(MO), 1);
    EXPECT_EQ(koepfe(DI), 1);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("pers_nr <> 'P1'")), 0);
    EXPECT_EQ(zeilenText("SELECT \"saldo\" FROM {pers} WHERE \"pers_nr\" = 'P1'"), QStringList{"-960"})
        << "the balance up to the last day of the range";

    ASSERT_TRUE(buchen(tagesart("RB1", KARFREITAG, KARFREITAG)));
    const QStringList feiertag = werte(KARFREITAG);
    EXPECT_TRUE(feiertag.contains(QStringLiteral("RBFE=360"))) << feiertag.join(u' ').toStdString();
    EXPECT_FALSE(feiertag.contains(QStringLiteral("RBT=240")));

    // nothing stays pending in the form's buffers
    for (const char *t : {"zpla", "zeitwert", "zeit", "pers"})
        EXPECT_FALSE(sitzung->cursor(QString::fromLatin1(t))->hasChanges()) << t;

    // the same run twice leaves the same rows
    const QStringList einmal = alles();
    ASSERT_TRUE(buchen(tagesart("RB1", MO, DI)));
    EXPECT_EQ(alles(), einmal);
}

// A day planned again with another kind, or with "KEINE RB", loses the
// earlier kind's fixed values before its preprocessing; a day whose kind
// stays keeps them, and values of other accounts stay.
TEST_P(Rufbereitschaftsplanung, NeuGeplanterTagVerliertDieFestenWerteDerAltenArt)
{
    ASSERT_TRUE(buchen(tagesart("RB1", MO, MI)));
    zeilen("zeitwert", {wert("P1", MO, "RBW", 15), wert("P1", DI, "RBFE", 20), wert("P1", MO, "B", 30),
                        wert("P1", MI, "RBW", 25)});
    PtRufbereitschaft p = modell("V4", MO, MI); // RB1, RB2, KEINE RB
    ASSERT_TRUE(buchen(p)) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(plaene(), (QStringList{"16.03.|RB1|", "17.03.|RB2|", "18.03.||"}));

    const QStringList mo = werte(MO), di = werte(DI), mi = werte(MI);
    EXPECT_TRUE(mo.contains(QStringLiteral("RBT=240")) && mo.contains(QStringLiteral("RBW=15")))
        << "the kind stayed: its values stay " << mo.join(u' ').toStdString();
    EXPECT_TRUE(mo.contains(QStringLiteral("B=30")));
    EXPECT_TRUE(di.contains(QStringLiteral("RBW=240"))) << di.join(u' ').toStdString();
    EXPECT_FALSE(di.contains(QStringLiteral("RBT=240")) || di.contains(QStringLiteral("RBFE=20")))
        << di.join(u' ').toStdString();
    for (const QString &w : mi)
        EXPECT_FALSE(w.startsWith(QStringLiteral("RBT")) || w.startsWith(QStringLiteral("RBW"))) << w.toStdString();
}

// "Löschen" blanks only the days with an on-call entry, keeps their rows,
// removes their fixed values and preprocesses only a day that lost one; an
// empty from-date starts at the person's first plan, an empty to-date
// changes nothing, and so does a run without a person.
TEST_P(Rufbereitschaftsplanung, LoeschenUeberTeilweiseGeplanteBereiche)
{
    struct Fall {
        const char *name;
        QDate von, bis;
        const char *pers;
        QStringList plaene;
        QList<QDate> verarbeitet;
    };
    const QStringList alle{"02.03.|RB2|", "16.03.|RB1|", "17.03.||NORMAL", "18.03.|RB3|", "19.03.|RB1|", "20.03.|RB1|"};
    const QList<Fall> faelle{
        {"teilweise geplant", MO, DO, "P1",
         {"02.03.|RB2|", "16.03.||", "17.03.||NORMAL", "18.03.||", "19.03.||", "20.03.|RB1|"}, {MO, DO}},
        {"ohne Von-Datum", QDate(), DI, "P1", {"02.03.||", "16.03.||", "17.03.||NORMAL", "18.03.|RB3|", "19.03.|RB1|",
                                               "20.03.|RB1|"},
         {QDate(2026, 3, 2), MO}},
        {"ohne Bis-Datum", MO, QDate(), "P1", alle, {}},
        {"ohne Person", MO, DO, "", alle, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char *t : {"zpla", "zeitwert", "zeit"})
            VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))).status());
        zeilen("zpla", {plan("P1", QDate(2026, 3, 2), "RB2"), plan("P1", MO, "RB1"), plan("P1", DI, "", "NORMAL"),
                        plan("P1", MI, "RB3"), plan("P1", DO, "RB1"), plan("P1", FR, "RB1"), plan("P2", MO, "RB1")});
        zeilen("zeitwert", {wert("P1", QDate(2026, 3, 2), "RBW", 240), wert("P1", MO, "RBT", 240),
                            wert("P1", MO, "RBT", 10), wert("P1", MO, "B", 30), wert("P1", DI, "RBT", 50),
                            wert("P1", DO, "RBFE", 60), wert("P1", FR, "RBT", 240), wert("P2", MO, "RBT", 240)});
        ASSERT_TRUE(loeschen(f.von, f.bis, f.pers)) << boxes().join(u'\n').toStdString();
        EXPECT_EQ(plaene(), f.plaene);
        EXPECT_EQ(plaene("P2"), QStringList{"16.03.|RB1|"});
        for (const QDate &d : {QDate(2026, 3, 2), MO, DI, MI, DO, FR}) {
            const bool weg = f.verarbeitet.contains(d);
            EXPECT_EQ(koepfe(d), weg ? 1 : 0) << "preprocessed " << d.toString().toStdString();
            const QStringList w = werte(d);
            for (const char *konto : {"RBT=", "RBW=", "RBFE="})
                EXPECT_FALSE(weg && w.join(u' ').contains(QString::fromLatin1(konto))) << w.join(u' ').toStdString();
        }
        EXPECT_TRUE(werte(DI).contains(QStringLiteral("RBT=50"))) << "a day without an on-call entry keeps its values";
        EXPECT_TRUE(werte(FR).contains(QStringLiteral("RBT=240")));
        EXPECT_TRUE(werte(MO, "P2").contains(QStringLiteral("RBT=240")));
    }
}

// A failure of the data layer while a run saves (after the day plans, before
// the other tables) leaves every table as it was and nothing pending, and
// reports the engine's message after the rollback; the retry writes once.
TEST_P(Rufbereitschaftsplanung, EinFehlerBeimSpeichernLaesstAllesWieEsWar)
{
    zeilen("zpla", {plan("P1", MO, "RB1", "NORMAL"), plan("P1", DI, "RB2")});
    zeilen("zeitwert", {wert("P1", MO, "RBT", 240), wert("P1", DI, "RBW", 240)});
    struct Lauf {
        const char *name;
        std::function<bool()> lauf;
    };
    const QList<Lauf> laeufe{
        {"Buchen", [&] { return buchen(modell("V4", MO, DO)); }},
        {"Löschen", [&] { return loeschen(MO, DO); }},
    };
    for (const Lauf &l : laeufe) {
        SCOPED_TRACE(l.name);
        const QStringList vorher = alles();
        bool einmal = true;
        setTestHook([&](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
                einmal = false;
                EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {zeitwert} RENAME TO zeitwert_weg"))).ok());
            }
        });
        interaction().answer(vz::ui::Answer::Ok);
        const qsizetype boxenVorher = boxes().size();
        EXPECT_FALSE(l.lauf());
        setTestHook({});
        EXPECT_FALSE(einmal);
        EXPECT_EQ(alles(), vorher);
        EXPECT_EQ(boxes().size(), boxenVorher + 1) << "the engine's message, once";
        for (const char *t : {"zpla", "zeitwert", "zeit", "pers"})
            EXPECT_FALSE(sitzung->cursor(QString::fromLatin1(t))->hasChanges()) << t;

        ASSERT_TRUE(l.lauf()) << boxes().join(u'\n').toStdString();
    }
    EXPECT_EQ(plaene(), (QStringList{"16.03.||NORMAL", "17.03.||", "19.03.||"}));
    EXPECT_EQ(zeilenText("SELECT count(*) FROM {zeit} WHERE \"pers_nr\" = 'P1' AND \"datum\" = '2026-03-16'"),
              QStringList{"1"});
    for (const QDate &d : {MO, DI, DO})
        for (const QString &w : werte(d))
            EXPECT_FALSE(w.startsWith(QStringLiteral("RBT")) || w.startsWith(QStringLiteral("RBW"))) << w.toStdString();
}

// The year display: the stored on-call days of the person and year in date
// order, in the kind's colour (green for none) with the day's text; a kind
// that does not exist, an empty entry, another year or person show nothing.
TEST_P(Rufbereitschaftsplanung, JahresanzeigeFarbenUndTexte)
{
    zeilen("zpla", {plan("P1", MI, "RB1"), plan("P1", MO, "RB2"), plan("P1", DI, "WEG"), plan("P1", DO, "", "NORMAL"),
                    plan("P1", QDate(2025, 12, 31), "RB1"), plan("P1", QDate(2026, 12, 31), "RB3"),
                    plan("P2", MO, "RB1")});
    QStringList anzeige;
    for (const PtRbAnzeige &a : ptRufbereitschaftJahr(kontext(), QStringLiteral("P1"), 2026))
        anzeige.append(a.datum.toString(Qt::ISODate) + u'|' + a.farbe + u'|' + a.text);
    EXPECT_EQ(anzeige, (QStringList{"2026-03-16|0,255,0|Montag 16.03.2026  RB2 Wochenende",
                                    "2026-03-18|255,0,0|Mittwoch 18.03.2026  RB1 Bereitschaft",
                                    "2026-12-31|0,0,255|Donnerstag 31.12.2026  RB3 Ohne Raster"}));
    EXPECT_TRUE(ptRufbereitschaftJahr(kontext(), QStringLiteral(" "), 2026).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Rufbereitschaftsplanung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
