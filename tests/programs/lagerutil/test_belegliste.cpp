// The overview's rows and the invoice entered into one delivery note, on both
// engines: the columns and colours of a row, the dialog's answer read, and
// the documents the entry leaves unchanged.

#include "tests/programs/bhtest.h"

#include "programs/lagerutil/belegliste.h"

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;

namespace {

// Passes fixed rows through belegzeile, rechnungsangabe and rechnungsantwort, then lets
// rechnungEintragen write to stored headers; both tests run once per engine through the fixture's
// parameter. The first test works on values alone and stores nothing. The second stores six
// headers, sends seven numbers one after another and reads the table back afterwards, so a refused
// entry that had still written an invoice number would show up there.
class Belegliste : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("liefkopf"), QStringLiteral("lief")}; }
};

TEST_P(Belegliste, ZeileUndFarbe)
{
    // The row has neither storno nor stornonr, and a missing field has to count as not cancelled:
    // the colour stays Keine. The blanks after LS-1 must be gone in the column.
    const RowValues kopf{{QStringLiteral("liefkopf_nr"), 2026000012LL},
                         {QStringLiteral("buchdatum"), QDate(2026, 3, 2)},
                         {QStringLiteral("lsnr"), QStringLiteral("LS-1   ")},
                         {QStringLiteral("lsdatum"), QDate(2026, 3, 1)},
                         {QStringLiteral("rgnr"), QStringLiteral("RE-9")},
                         {QStringLiteral("egesamtbg"), 1234567.5},
                         {QStringLiteral("vorg_nr"), 77}};
    // The parts are trimmed and joined with a blank; the empty middle part still brings its blank,
    // hence the two blanks in "Bau  Nord".
    const Belegzeile z = belegzeile(kopf, lieferantenText(QStringLiteral(" Bau "), QString(), QStringLiteral("Nord")));
    // The position in the list is the column; position 5, the invoice number, is read again below.
    // Positions 9 and 10 repeat the two dates as year, month, day, which gives date order when
    // sorted as text. The blanks around the amount and the 77 belong to the value.
    EXPECT_EQ(z.spalten, QStringList({QStringLiteral("2026000012"), QStringLiteral("02.03.2026"),
                                      QStringLiteral("Bau  Nord"), QStringLiteral("LS-1"), QStringLiteral("01.03.2026"),
                                      QStringLiteral("RE-9"), QString(), QStringLiteral(" 1.234.567,50 "),
                                      QStringLiteral("     77 "), QStringLiteral("20260302"), QStringLiteral("20260301"),
                                      QString()}));
    EXPECT_EQ(z.farbe, Belegfarbe::Keine);
    EXPECT_DOUBLE_EQ(z.brutto, 1234567.5);

    struct Fall {
        bool storno;
        qint64 stornonr;
        Belegfarbe farbe;
        QString rgnr;
    };
    // A number in stornonr decides the colour first: Storniert with or without the flag. Storno is
    // left for a flagged row whose stornonr is 0. The " S" after the invoice number follows the
    // flag alone, so the first case shows plain RE-9.
    for (const Fall &f : {Fall{false, 2026000013, Belegfarbe::Storniert, QStringLiteral("RE-9")},
                          Fall{true, 2026000012, Belegfarbe::Storniert, QStringLiteral("RE-9 S")},
                          Fall{true, 0, Belegfarbe::Storno, QStringLiteral("RE-9 S")}}) {
        RowValues k = kopf;
        k.insert(QStringLiteral("storno"), f.storno);
        k.insert(QStringLiteral("stornonr"), f.stornonr);
        const Belegzeile s = belegzeile(k, {});
        EXPECT_EQ(s.farbe, f.farbe) << f.storno << " " << f.stornonr;
        EXPECT_EQ(s.spalten.at(5), f.rgnr);
    }

    // The date takes ten characters and the semicolon one, so the number begins at character 12.
    // It has 23 characters here and is cut to 20, which drops the final 890.
    const auto r = rechnungsangabe(QStringLiteral("05.03.2026;RE-12345678901234567890"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->datum, QDate(2026, 3, 5));
    EXPECT_EQ(r->nummer, QStringLiteral("RE-12345678901234567")) << "characters 12 to 31";
    EXPECT_FALSE(rechnungsangabe(QString()).has_value());

    // the dialog's answer: both given or nothing; read back as written
    struct Antwort {
        QDate datum;
        QString nummer, erwartet;
    };
    // The blank before RE-77 stays in the written answer and goes only on reading. A number of 24
    // digits is cut to 20 when written. A number of blanks or an invalid date makes the whole
    // answer empty.
    for (const Antwort &a : {Antwort{QDate(2026, 3, 5), QStringLiteral(" RE-77"), QStringLiteral("05.03.2026; RE-77")},
                             Antwort{QDate(2026, 3, 5), QStringLiteral("123456789012345678901234"),
                                     QStringLiteral("05.03.2026;12345678901234567890")},
                             Antwort{QDate(2026, 3, 5), QStringLiteral("   "), QString()},
                             Antwort{QDate(), QStringLiteral("RE-77"), QString()}}) {
        const QString antwort = rechnungsantwort(a.datum, a.nummer);
        EXPECT_EQ(antwort, a.erwartet) << a.nummer.toStdString();
        const auto zurueck = rechnungsangabe(antwort);
        // An empty answer has to read back as no value, not as a pair with one half missing.
        ASSERT_EQ(zurueck.has_value(), !a.erwartet.isEmpty());
        if (zurueck) {
            EXPECT_EQ(zurueck->datum, a.datum);
            EXPECT_EQ(zurueck->nummer, a.nummer.trimmed().left(20));
        }
    }
}

TEST_P(Belegliste, RechnungNurInBearbeitbareLieferscheine)
{
    // The three basic fields are inserted last and would replace the same keys in mehr.
    auto k = [](qint64 nr, RowValues mehr = {}) {
        mehr.insert(QStringLiteral("liefkopf_nr"), nr);
        mehr.insert(QStringLiteral("art"), 1);
        mehr.insert(QStringLiteral("vorg_nr"), 5);
        return mehr;
    };
    // 2026000002 is the closing inventory: it and everything before it are frozen
    speichern(QStringLiteral("liefkopf"),
              {k(2026000002, {{QStringLiteral("abinve"), true}}),
               k(2026000003, {{QStringLiteral("stornonr"), 2026000004}}),
               k(2026000004, {{QStringLiteral("storno"), true}, {QStringLiteral("stornonr"), 2026000003}}),
               k(2026000005, {{QStringLiteral("stap_nr"), QStringLiteral("ST1")}}), k(2026000009),
               k(2026000010, {{QStringLiteral("rgnr"), QStringLiteral("RE-1")}})});
    using E = Rechnungseintrag::Ergebnis;
    struct Fall {
        qint64 nr;
        E ergebnis;
        QString grund;
    };
    // Number 2026000008 is not stored and has to give NichtGefunden. Both sides of a cancellation,
    // the cancelled document and the cancelling one, are refused with the same reason.
    const Fall faelle[] = {
        {2026000002, E::Unveraendert, QStringLiteral("vor der Abschlussinventur")},
        {2026000003, E::Unveraendert, QStringLiteral("storniert")},
        {2026000004, E::Unveraendert, QStringLiteral("storniert")},
        {2026000005, E::Unveraendert, QStringLiteral("bereits integriert")},
        {2026000008, E::NichtGefunden, {}},
        {2026000009, E::Eingetragen, {}},
        // invoiced at another workstation after the list was read
        {2026000010, E::Unveraendert, QStringLiteral("hat bereits die Rechnung RE-1")},
    };
    const Rechnungsangabe rg{QDate(2026, 3, 5), QStringLiteral("RE-77")};
    for (const Fall &f : faelle) {
        // A refusal is a successful call with its reason in grund, so the loop runs on through
        // refusals and stops only at a real error.
        const auto e = rechnungEintragen(form(), f.nr, rg);
        ASSERT_TRUE(e.ok()) << text(e.error());
        EXPECT_EQ(e->ergebnis, f.ergebnis) << f.nr;
        EXPECT_EQ(e->grund, f.grund) << f.nr;
    }
    QStringList rgnr;
    for (const QVariant &v : gespeichert(QStringLiteral("liefkopf"), QStringLiteral("rgnr")))
        rgnr.append(v.toString().trimmed());
    // Six entries for six headers: four refused ones still without an invoice, the one entered,
    // and RE-1, which RE-77 did not overwrite.
    EXPECT_EQ(rgnr, QStringList({QString(), QString(), QString(), QString(), QStringLiteral("RE-77"),
                                 QStringLiteral("RE-1")}));
    EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("rgdatum"), gleich("liefkopf_nr", 2026000009)),
              QList<QVariant>({QDate(2026, 3, 5)}));
}

// A TEST_P body runs only through an instantiation; this one gives each test a SQLite and a
// PostgreSQL run.
INSTANTIATE_TEST_SUITE_P(Engines, Belegliste, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
