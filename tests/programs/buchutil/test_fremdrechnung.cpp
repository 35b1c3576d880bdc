// The figures and keys of suppliers' invoices: the amount rule of a position,
// the head totals of a split invoice and the split key of its positions.

#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungsliste.h"

#include <gtest/gtest.h>

using namespace vz::buch;
using namespace Qt::StringLiterals;

namespace {

void erwarteBetrag(const Rechnungsbetrag &ist, const Rechnungsbetrag &soll, const char *fall)
{
    EXPECT_NEAR(ist.mwst, soll.mwst, 1e-9) << fall;
    EXPECT_NEAR(ist.brutto, soll.brutto, 1e-9) << fall;
    EXPECT_NEAR(ist.skonto, soll.skonto, 1e-9) << fall;
    EXPECT_NEAR(ist.aufschlag, soll.aufschlag, 1e-9) << fall;
    EXPECT_NEAR(ist.gesamt, soll.gesamt, 1e-9) << fall;
}

} // namespace

TEST(Fremdrechnung, DerBetragEinerPosition)
{
    struct Fall {
        const char *name;
        double netto, ust, skonto, auf;
        bool mitSkonto;
        Rechnungsbetrag soll; // netto, mwst, brutto, skonto, aufschlag, gesamt
    };
    const QList<Fall> faelle{
        {"alle Stufen", 100, 19, 2, 10, true, {100, 19, 119, 2.38, 11.66, 128.28}},
        {"ohne Sätze", 250.5, 0, 0, 0, true, {250.5, 0, 250.5, 0, 0, 250.5}},
        {"Netto 0", 0, 19, 2, 10, true, {0, 0, 0, 0, 0, 0}},
        {"Gutschrift rundet vom Nullpunkt weg", -100, 19, 2, 10, true, {-100, -19, -119, -2.38, -11.66, -128.28}},
        {"halber Cent der Steuer aufgerundet", 0.5, 19, 0, 0, true, {0.5, 0.1, 0.6, 0, 0, 0.6}},
        {"halber Cent negativ abgerundet", -0.5, 19, 0, 0, true, {-0.5, -0.1, -0.6, 0, 0, -0.6}},
        {"ohne Skonto-Abzug, Netto mit vier Stellen", 33.3333, 19, 2, 10, false,
         {33.3333, 6.33, 39.6633, 0, 3.97, 43.6333}},
        {"Skonto ohne Steuer", 80, 0, 3, 0, true, {80, 0, 80, 2.4, 0, 77.6}},
    };
    for (const Fall &f : faelle)
        erwarteBetrag(rechnungsbetrag(f.netto, f.ust, f.skonto, f.auf, f.mitSkonto), f.soll, f.name);
}

TEST(Fremdrechnung, DerKopfEinerSplitrechnungRundetAnders)
{
    // the head rounds each net to cents and applies the rate to the sum
    const Splitsummen s = splitsummen({{100, true}, {33.3333, false}}, 19, 2, 10);
    EXPECT_DOUBLE_EQ(s.netto, 133.33);
    EXPECT_DOUBLE_EQ(s.gesamt, 158.66);
    EXPECT_DOUBLE_EQ(s.mwst, 25.33);
    EXPECT_DOUBLE_EQ(s.skonto, 2.38);
    EXPECT_DOUBLE_EQ(s.aufschlag, 15.63);
    EXPECT_DOUBLE_EQ(s.total, 171.91);
    const double positionen = rechnungsbetrag(100, 19, 2, 10).gesamt + rechnungsbetrag(33.3333, 19, 2, 10, false).gesamt;
    EXPECT_NEAR(positionen, 171.9133, 1e-9);

    const Splitsummen leer = splitsummen({}, 19, 2, 10);
    EXPECT_DOUBLE_EQ(leer.total, 0);
    const Splitsummen ohneSteuer = splitsummen({{10.004, true}, {-2.5, true}}, 0, 0, 0);
    EXPECT_DOUBLE_EQ(ohneSteuer.netto, 7.5);
    EXPECT_DOUBLE_EQ(ohneSteuer.gesamt, 7.5);
    EXPECT_DOUBLE_EQ(ohneSteuer.mwst, 0);

    // a thousand positions of 0.10 sum without drift
    const Splitsummen viele = splitsummen(QList<Splitposten>(1000, Splitposten{0.1, true}), 0, 0, 0);
    EXPECT_EQ(QString::number(viele.netto, 'f', 10), QStringLiteral("100.0000000000"));
}

TEST(Fremdrechnung, SplitschluesselUndPositionen)
{
    struct Fall {
        const char *name;
        QString lief, rgnr;
        QDate datum;
        QString soll;
    };
    const QList<Fall> faelle{
        {"kurz", u"L1"_s, u"R-7"_s, QDate(2026, 3, 9), u"L1        R-7                 20260309"_s},
        {"Rechnungsnummer über 20 Zeichen", u"LIEFERANT1"_s, u"123456789012345678901234"_s, QDate(2026, 12, 31),
         u"LIEFERANT11234567890123456789020261231"_s},
        {"Lieferant zu lang, ohne Datum", u"LIEFERANT12"_s, u"R"_s, QDate(), u"LIEFERANT1R                           "_s},
    };
    for (const Fall &f : faelle) {
        const QString s = splitschluessel(f.lief, f.rgnr, f.datum);
        EXPECT_EQ(s, f.soll) << f.name;
        EXPECT_EQ(s.size(), splitschluesselBreite) << f.name;
        const QString p = splitpositionsschluessel(s, 7);
        EXPECT_EQ(p, s + u"007"_s) << f.name;
        EXPECT_EQ(splitschluesselVon(p), s) << f.name;
        EXPECT_EQ(splitpositionVon(p), 7) << f.name;
    }
    const QString s = splitschluessel(u"L1"_s, u"R"_s, QDate(2026, 1, 1));
    EXPECT_EQ(splitpositionsschluessel(s, 0).right(3), u"000"_s);
    EXPECT_EQ(splitpositionsschluessel(s, 999).right(3), u"999"_s);
    EXPECT_TRUE(splitpositionsschluessel(s, 1000).isEmpty());
    // a key read back with its trailing blanks trimmed still names its invoice
    EXPECT_EQ(splitschluesselVon(u"L1        R"_s), s.left(30) + QString(8, u' '));
    EXPECT_EQ(splitpositionVon(QString()), 0);
}

// ---- the incoming-invoice list -------------------------------------------


TEST(Fremdrechnungsliste, BetraegeEinzelnUndAlsSplitrechnung)
{
    const Listenbetrag e = einzelbetrag({100, 19, 2, 119});
    EXPECT_DOUBLE_EQ(e.brutto, 119);
    EXPECT_DOUBLE_EQ(e.mwst, 19);
    EXPECT_DOUBLE_EQ(e.skonto, 2.38);
    const Listensummen s = listensummen({e});
    EXPECT_DOUBLE_EQ(s.netto, 100);
    EXPECT_DOUBLE_EQ(s.gesamt, 116.62);

    // the single row takes its discount on the stored total, the split
    // invoice on each position's net plus VAT
    const Listenbetrag mitAufschlag = einzelbetrag({100, 19, 2, 128.28});
    EXPECT_DOUBLE_EQ(mitAufschlag.skonto, 2.57);
    const Listenbetrag split = splitbetrag({{100, 19, 2, 128.28}, {33.3333, 19, 0, 43.6333}, {-10, 7, 3, -10.39}});
    EXPECT_NEAR(split.brutto, 161.5233, 1e-9);
    EXPECT_DOUBLE_EQ(split.mwst, 19 + 6.33 - 0.7);
    EXPECT_DOUBLE_EQ(split.skonto, 2.38 + 0 - 0.32);

    const Listensummen leer = listensummen({});
    EXPECT_EQ(leer.netto + leer.mwst + leer.brutto + leer.skonto + leer.gesamt, 0);

    // a cancelled position and its copy cancel out
    const Listensummen storno = listensummen({e, einzelbetrag({-100, 19, 2, -119})});
    EXPECT_DOUBLE_EQ(storno.gesamt, 0);
    EXPECT_DOUBLE_EQ(storno.mwst, 0);
}

TEST(Fremdrechnungsliste, StornierenPruefenInDerReihenfolge)
{
    const QString weiter = u"Die Rechnung wurde bereits weiterberechnet und kann nicht mehr storniert werden!"_s;
    const QString bereits = u"Diese Fremdrechnung wurde bereits storniert!"_s;
    struct Fall {
        const char *name;
        QDate stornodat;
        QString rgnr;
        bool weiterberechnet;
        bool stornieren;
        QString meldung;
    };
    const QList<Fall> faelle{
        {"gebucht", {}, u"R-1"_s, false, true, {}},
        {"storniert", QDate(2026, 5, 1), u"R-1"_s, false, false, bereits},
        {"Stornokopie ohne Datum", {}, u"R-1                *"_s, false, false, bereits},
        {"Stornokopie, gespeichert mit Leerzeichen", {}, u"R-1                *   "_s, false, false, bereits},
        {"Stern mitten in der Nummer", {}, u"R*1"_s, false, true, {}},
        {"weiterberechnet geht vor storniert", QDate(2026, 5, 1), u"R-1"_s, true, false, weiter},
    };
    for (const Fall &f : faelle) {
        const Stornopruefung p = stornoPruefen(f.stornodat, f.rgnr, f.weiterberechnet);
        EXPECT_EQ(p.stornieren, f.stornieren) << f.name;
        EXPECT_EQ(p.meldung, f.meldung) << f.name;
    }
}
