// The selection forms of stock, opened by name through the table of forms, on
// both engines: the protocol members (groups, stores, places, suppliers,
// purchase orders) as one table of cases, the store of the places, the
// delivery documents with their modes, order and numeric result, the batch
// files of the import folder, and the article selection with its filters,
// store preset, refills and flags.
#include "forms/lager/lagerauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/auswahltest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// Columns not named in the list are absent from the row, which the seeds use for missing dates,
// suppliers and postal codes.
RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[k, v] : werte)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

// The tests call laufen() with a form's name, its arguments and, where needed, a callback that
// works on the open form and ends it with escape() or a button. The returned Lauf tells whether
// the form was shown, its title, keys, current row, result and messages.
class LagerAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"artigrup"_s, u"lage"_s,     u"lort"_s, u"lief"_s,
                u"bestkopf"_s, u"liefkopf"_s, u"arti"_s, u"artibest"_s};
    }
    QList<SeedRows> seeds() const override
    {
        auto nrBez = [](const char *nrFeld, const char *nr, const char *bez) {
            return RowValues{{QString::fromLatin1(nrFeld), QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        QList<SeedRows> out;
        // Groups and stores get the same five rows, so one table of cases can run against both.
        // The key column is the table's name plus "_nr". Sorting by number gives 12, 120, 12A, 7,
        // AB, by name 7, 12A, 120, 12, AB, so the two orders cannot be confused.
        for (const char *t : {"artigrup", "lage"}) {
            const QByteArray f = QByteArray(t) + "_nr";
            out.append({QString::fromLatin1(t),
                        {nrBez(f.constData(), "12", "Sand grob"), nrBez(f.constData(), "120", "Kies"), nrBez(f.constData(), "12A", "Beton Sand"),
                         nrBez(f.constData(), "7", "Asphalt"), nrBez(f.constData(), "AB", "Zement")}});
        }
        // No store L1 or L2 exists in the seeds. The test of the places renames store 12 to L1 and
        // leaves L2 missing, so RX shows what happens without a store row.
        out.append({u"lort"_s,
                    {zeile({{"lort_nr", u"R1"_s}, {"bez", u"Regal eins"_s}, {"lage_nr", u"L1"_s}}),
                     zeile({{"lort_nr", u"R2"_s}, {"bez", u"Regal zwei"_s}, {"lage_nr", u"L1"_s}}),
                     zeile({{"lort_nr", u"RX"_s}, {"bez", u"Regal Halle"_s}, {"lage_nr", u"L2"_s}}),
                     zeile({{"lort_nr", u"K1"_s}, {"bez", u"Keller"_s}, {"lage_nr", u"L1"_s}})}});
        // S1 has a four-digit postal code and S3 none, to exercise the filling with zeros. S1 and
        // S3 share the name Müller, so a search for it has two hits.
        out.append({u"lief"_s,
                    {zeile({{"lief_nr", u"S1"_s}, {"name1", u"Müller"_s}, {"name2", u"Bau"_s}, {"strasse", u"Weg 1"_s},
                            {"plz", 1234}, {"ort", u"Adorf"_s}, {"kreditor", u"K-1"_s}}),
                     zeile({{"lief_nr", u"S2"_s}, {"name1", u"Schmidt"_s}, {"plz", 80331}, {"ort", u"München"_s}}),
                     zeile({{"lief_nr", u"S3"_s}, {"name1", u"Müller"_s}, {"name2", u"Söhne"_s}})}});
        // The numbers have one, two and six digits, which separates numeric order from text order.
        // Order 9 names supplier S9, who does not exist, and two orders have no date.
        out.append({u"bestkopf"_s,
                    {zeile({{"best_nr", 12}, {"bsnr", u"B-12"_s}, {"az", u"AZ1"_s}, {"lief_nr", u"S1"_s},
                            {"datum", QDate(2026, 2, 1)}, {"auft_nr", u"A1"_s}}),
                     zeile({{"best_nr", 123456}, {"bsnr", u"B-9"_s}, {"az", u"BZ"_s}, {"lief_nr", u"S2"_s},
                            {"datum", QDate(2026, 1, 5)}}),
                     zeile({{"best_nr", 120001}, {"bsnr", u"B-8"_s}, {"az", u"AZ2"_s}, {"lief_nr", u"S3"_s}}),
                     zeile({{"best_nr", 9}, {"bsnr", u"B-X"_s}, {"az", u"CZ"_s}, {"lief_nr", u"S9"_s}})}});
        // Document 4 is the only one of kind 3, and document 3 has an invoice date but no delivery
        // date. Sorting by date and filtering from a date treat that last one differently.
        out.append({u"liefkopf"_s,
                    {zeile({{"liefkopf_nr", 1}, {"art", 1}, {"lief_nr", u"S1"_s}, {"lsnr", u"LS-100"_s},
                            {"lsdatum", QDate(2026, 1, 10)}, {"egesamtbg", 1234.5}}),
                     zeile({{"liefkopf_nr", 2}, {"art", 1}, {"lief_nr", u"S2"_s}, {"lsnr", u"LS-200"_s},
                            {"lsdatum", QDate(2026, 3, 1)}, {"rgnr", u"RG-7"_s}}),
                     zeile({{"liefkopf_nr", 3}, {"art", 1}, {"lief_nr", u"S3"_s}, {"lsnr", u"LS-050"_s},
                            {"rgdatum", QDate(2026, 2, 20)}}),
                     zeile({{"liefkopf_nr", 4}, {"art", 3}, {"lief_nr", u"S1"_s}, {"lsnr", u"AB-1"_s},
                            {"lsdatum", QDate(2026, 3, 10)}})}});
        // Price and stock are the same for every article, and the stock comes from the article row
        // itself, whether or not artibest has a row for it.
        auto arti = [](const char *nr, const char *bez, const char *text, bool lager, const char *grup,
                       int kosttyp = 0, bool deaktiv = false) {
            return zeile({{"arti_nr", QString::fromUtf8(nr)}, {"bez", QString::fromUtf8(bez)},
                          {"text", QString::fromUtf8(text)}, {"lager", lager}, {"artigrup_nr", QString::fromUtf8(grup)},
                          {"kosttyp", kosttyp}, {"deaktiv", deaktiv}, {"evkpreis", 1234.5}, {"bestand", 3}});
        };
        // Each article stands for one filter: A2 has a memo text with a line break, A3 the cost
        // type 9, A5 is deactivated. A1, A4 and A5 are stock articles, A2 and A3 are not.
        out.append({u"arti"_s,
                    {arti("A1", "Schraube", "", true, "12"), arti("A2", "Schaufel", "Stiel\r\nlang", false, "12"),
                     arti("A3", "Hose", "Arbeitskleidung, Schutz", false, "7", 9),
                     arti("A4", "Mutter", "", true, "7"), arti("A5", "Schelle", "", true, "12", 0, true)}});
        out.append({u"artibest"_s,
                    {zeile({{"lage_nr", u"L1"_s}, {"lort_nr", u"R1"_s}, {"arti_nr", u"A1"_s}, {"bestand", 3}})}});
        return out;
    }
    void SetUp() override
    {
        // A skip or failure in the base leaves no usable database, so the forms are registered
        // only after this check.
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        lagerAuswahlAnmelden();
    }

    // The forms have two base classes with differently named buttons. The older one is tried with
    // qobject_cast; anything else is taken for frmauswahlneu by an unchecked static_cast, so a
    // form with a third base must not be passed here.
    static void weiter(Auswahlform &f)
    {
        if (auto *alt = qobject_cast<frmauswahl *>(&f))
            klick(alt->Butweiterabbrechen1->Command1);
        else
            klick(static_cast<frmauswahlneu &>(f).butWeiterAbbrechen->Command1);
    }
};

TEST_P(LagerAuswahl, TheProtocolOverTheSimpleMembers)
{
    // sternVorn tells whether mode 2 finds the text anywhere in the description or only at its
    // start.
    struct Mitglied {
        QString name;
        QString titel;
        QString meldung;
        bool sternVorn;
    };
    const QList<Mitglied> mitglieder{
        {u"toartigrupaw"_s, u"Auswahl Materialgruppen"_s, u"Es wurden keine Artikelgruppen gefunden !"_s, true},
        {u"tolageaw"_s, u"Auswahl Läger"_s, u"Es wurden keine Lagerorte gefunden !"_s, false},
    };
    // For a case that shows the form, liste and aktuell are compared; for the others ergebnis and
    // the messages. keine means that nothing was found, so the form's own message is expected.
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
        bool keine = false;
    };
    const QStringList nachNr{"12", "120", "12A", "7", "AB"};
    const QStringList nachName{"7", "12A", "120", "12", "AB"};
    // Rows are counted from 0: key 7 is row 3 by number, and AB is row 4 by name. The text "1?a"
    // fits 12A alone, since 120 has a different third character, and " 7 " loses its blanks and
    // has one hit, so neither opens a list.
    const QList<Fall> faelle{
        {"mode 1: keys beginning with the text", {1, u"12"_s}, true, {"12", "120", "12A"}, 0, {}},
        {"mode 1: one key without the list", {1, u" 7 "_s}, false, {}, -1, u"7"_s},
        {"mode 1: ? for one character, lower case", {1, u"1?a"_s}, false, {}, -1, u"12A"_s},
        {"mode 1: no key: the message", {1, u"zz"_s}, false, {}, -1, {}, true},
        {"mode 1: wildcards only list every row", {1, u"*?*"_s}, true, nachNr, 0, {}},
        {"mode 1: longer than the key", {1, QString(40, u'1')}, false, {}, -1, {}, true},
        {"mode 1: umlauts and quotes", {1, u"Ä'\"%_"_s}, false, {}, -1, {}, true},
        {"mode 1: a further argument keeps the pattern rule", {1, u"12"_s, u"x"_s}, true, {"12", "120", "12A"}, 0, {}},
        {"mode 2 with *: by name", {2, u"*"_s}, true, nachName, 0, {}},
        {"mode 3: the stored key current", {3, breit(u"7"_s)}, true, nachNr, 3, {}},
        {"mode 4: by name, the stored key current", {4, breit(u"AB"_s)}, true, nachName, 4, {}},
    };
    for (const Mitglied &m : mitglieder) {
        for (const Fall &f : faelle) {
            const std::string was = m.name.toStdString() + ": " + f.was;
            const Lauf lauf = laufen(m.name, f.argumente);
            EXPECT_EQ(lauf.gezeigt, f.gezeigt) << was;
            if (f.gezeigt) {
                EXPECT_EQ(lauf.titel, m.titel) << was;
                EXPECT_EQ(lauf.schluessel, f.liste) << was;
                EXPECT_EQ(lauf.aktuell, f.aktuell) << was;
            } else {
                // A single hit is compared in the form breit() gives it, while no hit must leave
                // the result empty; the empty expectation is therefore kept away from breit().
                EXPECT_EQ(lauf.ergebnis, f.ergebnis.isEmpty() ? QString() : breit(f.ergebnis)) << was;
                EXPECT_EQ(lauf.meldungen, f.keine ? QStringList{m.meldung} : QStringList{}) << was;
            }
        }
        // mode 2: the groups find the text anywhere, the stores only at the start
        const Lauf ohr = laufen(m.name, {2, u"and"_s});
        if (m.sternVorn) {
            // "and" occurs in "Beton Sand" and "Sand grob", and mode 2 sorts by name, so 12A comes
            // before 12. No description begins with it, so the stores find nothing.
            EXPECT_EQ(ohr.schluessel, (QStringList{"12A", "12"})) << m.name.toStdString();
        } else {
            EXPECT_FALSE(ohr.gezeigt) << m.name.toStdString();
            EXPECT_EQ(ohr.meldungen, QStringList{m.meldung}) << m.name.toStdString();
        }
    }
}

TEST_P(LagerAuswahl, StoragePlacesOfTheStorePassed)
{
    QStringList liste;
    // The rows have to be read while the form is open. If a later run did not open it, liste would
    // keep the rows of the earlier one and the next comparison would fail.
    auto merken = [&](Auswahlform &f) {
        liste = zeilen(f);
        f.escape();
    };
    // the store in its own case; its description beside each place
    ASSERT_TRUE(current().execute(Query(u"UPDATE {lage} SET \"lage_nr\" = 'L1' WHERE \"lage_nr\" = '12'"_s)).ok());
    // With an empty store all four places are listed. Three lie in L1, which now carries the
    // description "Sand grob"; RX lies in L2, which has no row, so its last column stays empty.
    Lauf lauf = laufen(u"tolortaw"_s, {3, QString(), QString()}, merken);
    EXPECT_EQ(lauf.titel, u"Auswahl Lagerorte"_s);
    EXPECT_EQ(liste, (QStringList{u"K1|Keller|Sand grob"_s, u"R1|Regal eins|Sand grob"_s, u"R2|Regal zwei|Sand grob"_s,
                                  u"RX|Regal Halle|"_s}));
    // mode 1 with r and the store l1: only its places beginning with R
    lauf = laufen(u"tolortaw"_s, {1, u"r"_s, u"l1"_s}, merken);
    EXPECT_EQ(liste, (QStringList{u"R1|Regal eins|Sand grob"_s, u"R2|Regal zwei|Sand grob"_s}));
    // "regal h" fits only RX, and RX lies in L2, so the filter on L1 leaves nothing and the
    // message appears.
    lauf = laufen(u"tolortaw"_s, {2, u"regal h"_s, u"L1"_s});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Lagerorte gefunden !"_s});
    // K1 is the only place in L1 beginning with K, so it is returned without a list.
    lauf = laufen(u"tolortaw"_s, {1, u"K"_s, u"L1"_s});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, breit(u"K1"_s));
}

TEST_P(LagerAuswahl, SuppliersByNumberOrByNamesStreetAndTown)
{
    QStringList liste;
    // An empty search text in mode 1 lists every supplier.
    Lauf lauf = laufen(u"toliefaw"_s, {1, QString()}, [&](Auswahlform &f) {
        liste = zeilen(f);
        f.escape();
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Lieferanten"_s);
    // The two names are joined by a blank for display. The postal code is filled to five digits,
    // 1234 to 01234, and a missing one shows as 00000.
    EXPECT_EQ(liste, (QStringList{u"S1|Müller Bau|Weg 1|01234|Adorf|K-1"_s, u"S2|Schmidt||80331|München|"_s,
                                  u"S3|Müller Söhne||00000||"_s}));
    struct Fall {
        const char *was;
        QVariantList argumente;
        QString ergebnis; // a single hit
    };
    // The search works on the names, street, postal code and town run together. "müllerbau"
    // therefore fits S1 but not S3, and "*01234ad" spans the postal code and the start of Adorf.
    // Without the leading * the text must stand at the beginning.
    const QList<Fall> faelle{
        {"names joined without separator", {2, u"müllerbau"_s}, u"S1"_s},
        {"the postal code with leading zeros and the town", {2, u"*01234ad"_s}, u"S1"_s},
        {"umlauts of the town", {2, u"*MÜNCHEN"_s}, u"S2"_s},
        {"mode 2 matches at the beginning only", {2, u"schm"_s}, u"S2"_s},
    };
    for (const Fall &f : faelle) {
        lauf = laufen(u"toliefaw"_s, f.argumente);
        EXPECT_FALSE(lauf.gezeigt) << f.was;
        EXPECT_EQ(lauf.ergebnis, breit(f.ergebnis)) << f.was;
    }
    // "Bau" is only the second name of S1, so it is not at the beginning and nothing is found.
    lauf = laufen(u"toliefaw"_s, {2, u"Bau"_s});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Lieferanten gefunden !"_s});
    // Abbrechen of the newer base empties the slot
    lauf = laufen(u"toliefaw"_s, {2, u"müller"_s}, [](Auswahlform &f) {
        // The slot is filled while the form is open. If cancelling left it alone, "VORHER" would
        // come back as the result instead of an empty text.
        ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
        klick(static_cast<frmauswahlneu &>(f).butWeiterAbbrechen->Command2);
    });
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, QString());
}

TEST_P(LagerAuswahl, PurchaseOrdersRightAlignedKeysAndTheSingleHitTrimmed)
{
    QStringList liste;
    // The key is passed as the caller holds it, right-aligned in six characters, and must still
    // find order 12 in row 1, after order 9.
    Lauf lauf = laufen(u"tobestaw"_s, {3, u"    12"_s}, [&](Auswahlform &f) {
        liste = zeilen(f);
        f.auswahlListe()->setListIndex(1);
        weiter(f);
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Bestellscheine"_s);
    // The last column repeats the date as year, month and day, which sorts correctly as text.
    // Orders without a date leave both date columns empty, and the unknown supplier S9 leaves the
    // name empty.
    EXPECT_EQ(liste, (QStringList{u"9||B-X|||"_s, u"12|01.02.2026|B-12|Müller Bau|A1|20260201"_s,
                                  u"120001||B-8|Müller Söhne||"_s, u"123456|05.01.2026|B-9|Schmidt||20260105"_s}))
        << "by number";
    EXPECT_EQ(lauf.aktuell, 1) << "the passed key compared without leading blanks";
    // The two ways out differ: the same order 12 comes back as "    12" from the list but as "12"
    // when it is the single hit, as the second case below expects.
    EXPECT_EQ(lauf.ergebnis, u"    12"_s) << "chosen from the list: six characters";
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        QString ergebnis;
    };
    // Order by bsnr is text order: B-12, B-8, B-9, B-X. That puts 12 before 120001 in mode 2 and
    // order 9 last in mode 4.
    const QList<Fall> faelle{
        {"mode 1 with 12: only six-digit numbers beginning with it", {1, u"12"_s}, true, {"120001", "123456"}, {}},
        {"mode 1: the number, a blank and bsnr", {1, u"*12 B-12"_s}, false, {}, u"12"_s},
        {"the single hit without leading blanks", {1, u"*B-9"_s}, false, {}, u"123456"_s},
        {"mode 2: reference and supplier", {2, u"az2 müller"_s}, false, {}, u"120001"_s},
        {"mode 2 sorts by bsnr", {2, u"az"_s}, true, {"12", "120001"}, {}},
        {"mode 4: every order by bsnr", {4, u"123456"_s}, true, {"12", "120001", "123456", "9"}, {}},
    };
    for (const Fall &f : faelle) {
        lauf = laufen(u"tobestaw"_s, f.argumente);
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        if (f.gezeigt)
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
        else
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
    }
    lauf = laufen(u"tobestaw"_s, {4, u"123456"_s});
    // The passed 123456 has bsnr B-9, the third in that order, hence row 2.
    EXPECT_EQ(lauf.aktuell, 2);
    // The 9 is found in the number of order 9 and in the bsnr B-9 of order 123456. As left-aligned
    // text the second would come first.
    lauf = laufen(u"tobestaw"_s, {1, u"*9"_s});
    EXPECT_EQ(lauf.schluessel, (QStringList{u"9"_s, u"123456"_s})) << "by number: 9 before 123456";
    lauf = laufen(u"tobestaw"_s, {1, u"7"_s});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Bestellscheine gefunden !"_s});
}

TEST_P(LagerAuswahl, DeliveryDocumentsByModeWithANumericResult)
{
    // The second argument is the search text and the third the kind of document, where 0 lets
    // every kind through.
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste; // internal numbers in list order
        QString sortierung;
        QString ergebnis;
    };
    // Modes 5 and 4 look at different dates. In mode 5 document 3 comes last because it has no
    // delivery date, although it was invoiced on 20 February; in mode 4 that invoice date is
    // enough to pass 15.02.2026. The limit itself counts: from 01.03.2026 document 2, delivered
    // that day, is still found.
    const QList<Fall> faelle{
        {"mode 5: every delivery note, newest first", {5, u"     1"_s, 1}, true, {"2", "1", "3"}, u"Datum"_s, {}},
        {"kind 0: every kind", {5, QString(), 0}, true, {"4", "2", "1", "3"}, u"Datum"_s, {}},
        {"mode 1: supplier number and names, anywhere, by supplier", {1, u"müller"_s, 1}, true, {"1", "3"},
         u"Lieferant"_s, {}},
        {"mode 3: delivery-note number, by number", {3, u"ls-"_s, 1}, true, {"3", "1", "2"}, u"LS-Nummer"_s, {}},
        {"mode 3: the invoice number", {3, u"rg-7"_s, 1}, false, {}, {}, u"2"_s},
        {"mode 3: the internal number", {3, u"LS-050*3"_s, 1}, false, {}, {}, u"3"_s},
        {"mode 4: delivered or invoiced on or after the date", {4, u"15.02.2026"_s, 1}, true, {"2", "3"},
         u"Datum"_s, {}},
        {"mode 4 keeps the text as a date, no pattern", {4, u"01.03.2026"_s, 1}, false, {}, {}, u"2"_s},
    };
    for (const Fall &f : faelle) {
        // The label can only be read while the form is open. For a direct hit the callback does
        // not run and the text stays empty, so it is compared only for shown forms.
        QString sortierung;
        const Lauf lauf = laufen(u"toliefkopfaw"_s, f.argumente, [&](Auswahlform &form) {
            sortierung = form.findChild<QLabel *>(u"lblSortierung"_s)->text();
            form.escape();
        });
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        if (f.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Lieferscheine / Rechnungen"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(lauf.aktuell, 0) << f.was;
            EXPECT_EQ(sortierung, f.sortierung) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        }
    }
    QStringList liste;
    Lauf lauf = laufen(u"toliefkopfaw"_s, {5, QString(), 1}, [&](Auswahlform &f) {
        liste = zeilen(f);
        f.auswahlListe()->setListIndex(1);
        weiter(f);
    });
    // The last column is the date subtracted from 99999999, so that ascending order puts the
    // newest first: 10 January gives 79739889 and 1 March the smaller 79739698.
    EXPECT_EQ(liste.at(1), u"LS-100|10.01.2026|Müller Bau|1.234,50 €|1|"_s + QString::number(99999999 - 20260110));
    // The result is the internal number without padding, unlike the keys of the other members.
    EXPECT_EQ(lauf.ergebnis, u"1"_s);
    // No supplier fits the text, so the message appears and the result stays empty.
    lauf = laufen(u"toliefkopfaw"_s, {1, u"niemand"_s, 1});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Lieferscheine/Rechnungen gefunden !"_s});
    EXPECT_EQ(lauf.ergebnis, QString());
}

TEST_P(LagerAuswahl, BatchFilesOfTheImportFolder)
{
    // Deletes the folder and its files when the test ends, also after a failed assertion.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // The path is set with its closing slash, as it is for the missing folder further down.
    env.set(u"importpfad"_s, ordner.path() + u'/');
    // Creates an empty file, as only name and date matter here. ASSERT_TRUE leaves just this
    // lambda, so the test itself goes on after a failure.
    auto datei = [&](const char *name) {
        QFile f(ordner.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // none: the message and an empty slot, also when the caller left one
    env.set(u"toawkey"_s, u"VORHER"_s);
    // The slot holds "VORHER" at this point, so the empty result expected below proves that the
    // form cleared it.
    Lauf lauf = laufen(u"tolagerstapelaw"_s, {});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Lager-Stapel gefunden !"_s});
    EXPECT_EQ(lauf.ergebnis, QString());
    datei("Lager1.dat");
    datei("Inventar1.dat"); // not an inventory batch: .txt
    datei("lager0.DAT");
    datei("Inventar2.txt");
    // Of the two Inventar files only the .txt one counts, so there is a single hit and no list.
    lauf = laufen(u"toinventarstapelaw"_s, {});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, u"Inventar2.txt"_s);
    QStringList liste;
    lauf = laufen(u"tolagerstapelaw"_s, {}, [&](Auswahlform &f) {
        liste = zeilen(f);
        EXPECT_FALSE(f.auswahlListe()->MultiSelect());
        f.auswahlListe()->setListIndex(1);
        weiter(f);
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Buchungsstapel-Lager"_s);
    const QString heute = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    // Case matters neither for the name nor for the ending: lager0.DAT is accepted and stands
    // before Lager1.dat, which a comparison by character code would put first. Inventar1.dat is
    // missing because of its name, although its ending fits.
    EXPECT_EQ(liste, (QStringList{u"lager0.DAT|"_s + heute, u"Lager1.dat|"_s + heute}));
    EXPECT_EQ(lauf.ergebnis, u"Lager1.dat"_s);
    // a folder that does not exist holds no file
    env.set(u"importpfad"_s, ordner.filePath(u"fehlt/"_s));
    lauf = laufen(u"toinventarstapelaw"_s, {});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Inventar-Stapel gefunden !"_s});
}

TEST_P(LagerAuswahl, RefusedRightsOfTheRestrictedMembers)
{
    Session &s = current();
    Cursor &prog = use(s, u"glprog"_s);
    // The four programs get the numbers 1 to 4, and rechteprog is set to four zeros, one character
    // for each.
    int byte = 0;
    const QStringList rechte{u"AWARTIGRUP"_s, u"TOLIEFKOPF"_s, u"TOLAGERSTA"_s, u"TOINVENTUR"_s};
    for (const QString &name : rechte)
        VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, name}, {u"byte"_s, ++byte}}));
    s.close(u"glprog"_s);
    env.set(u"rechteprog"_s, u"0000"_s);
    // All four forms get the same arguments. The refusal has to be the only message, so a search
    // that ran and found nothing would fail the test through its own message.
    for (const char *name : {"toartigrupaw", "toliefkopfaw", "tolagerstapelaw", "toinventarstapelaw"}) {
        env.set(u"toawkey"_s, u"VORHER"_s);
        const Lauf lauf = laufen(QString::fromLatin1(name), {5, QString(), 1});
        EXPECT_FALSE(lauf.gezeigt) << name;
        EXPECT_EQ(lauf.meldungen, QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s}) << name;
    }
    // the stores are open to every user
    EXPECT_TRUE(laufen(u"tolageaw"_s, {3, QString()}).gezeigt);
}

TEST_P(LagerAuswahl, ArticlesByFilterStoreGroupAndFlags)
{
    // The controls are looked up by object name, so renaming one in the form makes these return
    // null.
    auto opt = [](Auswahlform &f) { return f.findChild<getoption *>(u"optFilter"_s); };
    auto lager = [](Auswahlform &f) { return f.findChild<QComboBox *>(u"cboLager"_s); };
    // The defaults describe the usual opening: filter 2 (Alle), the option group enabled and the
    // store list disabled. Filter 1 is nur Lager and 3 is Nicht Lager. These three are compared
    // only when the form is shown.
    struct Fall {
        const char *was;
        QVariantList argumente;
        QString standardLager;
        QString nurLager;
        bool gezeigt;
        QStringList liste;
        int filter = 2;            // at opening
        bool filterAn = true;      // the option group enabled
        bool lagerAn = false;      // the store list enabled
        QString ergebnis{};
    };
    // A5 is deactivated and appears in none of these lists: "sch" gives Schaufel and Schraube but
    // not Schelle, and nur Lager gives A1 and A4. With the standard store 12 only A1 remains,
    // because the one row in artibest belongs to it, and a single hit opens no list.
    const QList<Fall> faelle{
        {"all articles but the deactivated, by number", {3, QString()}, {}, u"0"_s, true,
         {"A1", "A2", "A3", "A4"}},
        {"the work-clothing flag: cost type 9 only", {1, u"*"_s, true}, {}, u"0"_s, false, {}, 2, true, false,
         breit(u"A3"_s)},
        {"the non-stock flag with a standard store stays on Nicht Lager", {3, QString(), false, true}, u"12"_s,
         u"0"_s, true, {"A2", "A3"}, 3, false, false},
        {"a standard store opens on nur Lager, articles stocked there", {3, QString()}, u"12"_s, u"0"_s, false, {},
         1, true, true, breit(u"A1"_s)},
        {"the setting opens on nur Lager without a search text", {3, QString()}, u"*"_s, u"1"_s, true,
         {"A1", "A4"}, 1, true, true},
        {"any search text starts on Alle", {1, u"a*"_s}, {}, u"1"_s, true, {"A1", "A2", "A3", "A4"}},
        {"mode 2: the name's beginning", {2, u"sch"_s}, {}, u"0"_s, true, {"A2", "A1"}},
        {"mode 2: the memo text with a leading *", {2, u"*schutz"_s}, {}, u"0"_s, false, {}, 2, true, false,
         breit(u"A3"_s)},
        {"mode 2: the memo made one line", {2, u"*stiel lang"_s}, {}, u"0"_s, false, {}, 2, true, false,
         breit(u"A2"_s)},
        {"quotes and LIKE characters stay text", {1, u"A'%_"_s}, {}, u"0"_s, false, {}},
        {"mode 4: by name, the passed key current", {4, breit(u"A4"_s)}, {}, u"0"_s, true,
         {"A3", "A4", "A2", "A1"}},
    };
    // lage 12 holds A1
    ASSERT_TRUE(current().execute(Query(u"UPDATE {artibest} SET \"lage_nr\" = '12'"_s)).ok());
    for (const Fall &f : faelle) {
        // Both settings are written before every run, so no case depends on the one before it.
        env.set(u"benutzerstandardlager"_s, f.standardLager);
        env.set(u"artikelauswahlnurlager"_s, f.nurLager);
        int filter = 0;
        bool filterAn = false, lagerAn = false;
        const Lauf lauf = laufen(u"toartiaw"_s, f.argumente, [&](Auswahlform &form) {
            filter = opt(form)->wert().toInt();
            filterAn = opt(form)->isEnabled();
            lagerAn = lager(form)->isEnabled();
            form.escape();
        });
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        if (f.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Material"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(filter, f.filter) << f.was;
            EXPECT_EQ(filterAn, f.filterAn) << f.was;
            EXPECT_EQ(lagerAn, f.lagerAn) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
            // The message is expected only when there was neither a list nor a single hit.
            EXPECT_EQ(lauf.meldungen,
                      f.ergebnis.isEmpty() ? QStringList{u"Es wurden keine Artikel gefunden !"_s} : QStringList{})
                << f.was;
        }
    }
    // Sorted by name the articles are Hose, Mutter, Schaufel, Schraube, so A4 stands in row 1.
    EXPECT_EQ(laufen(u"toartiaw"_s, {4, breit(u"A4"_s)}).aktuell, 1) << "mode 4: the row of the passed key";
    env.set(u"benutzerstandardlager"_s, QString());
    env.set(u"artikelauswahlnurlager"_s, u"0"_s);

    // refills: Nicht Lager, a group, the deactivated box, a store; Weiter takes the current row
    QStringList schritte;
    Lauf lauf = laufen(u"toartiaw"_s, {3, QString()}, [&](Auswahlform &f) {
        // Joins the keys now in the list, so each step below can be recorded as one text; an empty
        // list gives an empty text.
        auto keys = [&] {
            QStringList k;
            for (int z = 0; z < f.auswahlListe()->ListCount(); ++z)
                k << f.schluessel(z).trimmed();
            return k.join(u',');
        };
        // The filters add up, and each click refills the list. Nicht Lager gives A2,A3; Alle with
        // group 12 gives A1,A2; the deactivated box adds A5; nur Lager then drops A2, which is not
        // a stock article.
        klick(opt(f)->button(3));
        schritte << keys();
        klick(opt(f)->button(2));
        f.findChild<QComboBox *>(u"cboGruppe"_s)->setCurrentIndex(1); // group 12
        schritte << keys();
        klick(f.findChild<getkontroll *>(u"chkDeaktiv"_s));
        schritte << keys();
        klick(opt(f)->button(1));
        EXPECT_TRUE(lager(f)->isEnabled());
        schritte << keys();
        // findData compares the item's data, so the key has to be passed through breit() as well.
        // Store 120 holds no article and the list becomes empty, without a message.
        lager(f)->setCurrentIndex(lager(f)->findData(breit(u"120"_s)));
        schritte << keys();
        // Going back to the first entry lifts the store filter and brings back A1 and A5. Row 1 is
        // then A5, the result expected below.
        lager(f)->setCurrentIndex(0);
        f.auswahlListe()->setListIndex(1);
        weiter(f);
    });
    EXPECT_EQ(schritte, (QStringList{u"A2,A3"_s, u"A1,A2"_s, u"A1,A2,A5"_s, u"A1,A5"_s, QString()}));
    EXPECT_TRUE(lauf.meldungen.isEmpty()) << "a refill shows no message";
    EXPECT_EQ(lauf.ergebnis, breit(u"A5"_s));

    // the columns: number, name with the text, price and stock
    QStringList liste;
    lauf = laufen(u"toartiaw"_s, {1, u"A?"_s}, [&](Auswahlform &f) {
        liste = zeilen(f);
        f.escape();
    });
    ASSERT_FALSE(liste.isEmpty());
    // The line break in the memo text has become a blank. The stock 3,00 is that of the article
    // row, since A2 has no row in artibest.
    EXPECT_EQ(liste.at(1), u"A2|Schaufel Stiel lang|1.234,50|3,00"_s);
}

// Fills the table to five rows above the cap and expects exactly the cap in the list, together
// with the message.
TEST_P(LagerAuswahl, TheArticleListStopsAtItsCap)
{
    Session &s = current();
    // The rows go in by blocks of at most 1000 to limit the length of a statement. With the 32000
    // named in the message that makes 33 blocks, the last one holding only 5 rows.
    for (int block = 0; block * 1000 < vz::lager::kArtikelHoechstzahl + 5; ++block) {
        QStringList werte;
        for (int i = block * 1000; i < qMin((block + 1) * 1000, vz::lager::kArtikelHoechstzahl + 5); ++i)
            werte << u"('M%1', 'Menge')"_s.arg(i, 6, 10, QChar(u'0'));
        VZ_ASSERT_OK(s.execute(Query(u"INSERT INTO {arti} (\"arti_nr\", \"bez\") VALUES "_s + werte.join(u','))));
    }
    int zeilenzahl = 0;
    // "M*" fits just the new rows, as the seeded article numbers begin with A.
    const Lauf lauf = laufen(u"toartiaw"_s, {1, u"M*"_s}, [&](Auswahlform &f) {
        zeilenzahl = f.auswahlListe()->ListCount();
        f.escape();
    });
    EXPECT_EQ(zeilenzahl, vz::lager::kArtikelHoechstzahl);
    EXPECT_EQ(lauf.meldungen, QStringList{u"Ihre Suchabfrage ergab zuviele Treffer!\nEs können nur die ersten 32000 "
                                          u"Artikel angezeigt werden."_s});
}

// Every test above runs once on each engine, so sorting, patterns and case rules have to agree
// between the two.
INSTANTIATE_TEST_SUITE_P(Engines, LagerAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
