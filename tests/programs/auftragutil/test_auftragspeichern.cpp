// The save of an order header without a card, on both engines: the checks in
// their order with their messages, a new and a changed order written with the
// request's feedback in the same level, and that a refusal inside the level
// leaves every stored row as it was and the changes pending. Also the plan
// of what follows the commit, and the values the save completes.

#include "tests/programs/bhtest.h"

#include "programs/auftragutil/auftragspeichern.h"

using namespace vz::db;
using vz::test::BhTest;
using namespace Qt::StringLiterals;
using vz::auftrag::Auftragsentwurf;
using vz::auftrag::Auftragsfeld;
using vz::auftrag::Auftragsregeln;
using vz::auftrag::Nacharbeit;

namespace {

// Has internal linkage through the unnamed namespace, so the helper of the same name in the
// research test does not collide with it. Fields that are not named are absent from the row.
RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[feld, wert] : werte)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// A single order that passes every check.
RowValues einzelauftrag(const char *nr)
{
    // The cases change single fields of this row, so every value here matters for passing. Post U1
    // belongs to office 66, which satisfies even the strict office rule, and mwst is false, so no
    // tax code is asked for. It carries neither a cost centre nor a request number; cases that
    // need one add it.
    return zeile({{"auft_nr", QString::fromLatin1(nr)},
                  {"anzeige", u"1"_s},
                  {"rgart", u"E"_s},
                  {"status", 1},
                  {"wiesatz", 1},
                  {"user_nr", u"U1"_s},
                  {"firm_nr", u"BH"_s},
                  {"ehst_nr", u"E1"_s},
                  {"abam_nr", u"66"_s},
                  {"uhst_nr", u"U1"_s},
                  {"uhst_nrmat", u"U1"_s},
                  {"mwst", false},
                  {"auft_text", u"Hecke schneiden"_s}});
}

// The order tables written by the save, together with the posts and cost centres that the checks
// look up.
const QStringList kTabellen{u"auftkopf"_s, u"auft"_s, u"auftdisp"_s, u"hhst"_s, u"kost"_s};

// Fixture that plays the card: it opens the cursors for the order header and the request, and the
// tests edit rows through them. The save works on these cursors, so a test can look both at what
// is stored and at what is still pending.
class AuftragSpeichern : public BhTest {
protected:
    QStringList tabellen() const override { return kTabellen; }
    void SetUp() override
    {
        BhTest::SetUp();
        // The base may have skipped or failed, and that ends only its own function. Going on would
        // store rows and open cursors without a usable base.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_nr"_s, u"U1"_s);
        // U1 and U2 are posts of the offices 66 and 77; cost centre K1 belongs to U9, K2 to U1
        speichern(u"hhst"_s, {zeile({{"typ", u"U"_s}, {"hhst_nr", u"U1"_s}, {"abam_nr", u"66"_s}}),
                              zeile({{"typ", u"U"_s}, {"hhst_nr", u"U2"_s}, {"abam_nr", u"77"_s}})});
        speichern(u"kost"_s, {zeile({{"kost_nr", u"K1"_s}, {"uhst_nr", u"U9"_s}}),
                              zeile({{"kost_nr", u"K2"_s}, {"uhst_nr", u"U1"_s}})});
        // E2 is the one stored order with a request. Its text "Alt" is what the save later
        // compares with, and request 41 starts at status 4, so any feedback shows as a change of
        // that number.
        RowValues ausAnfrage = einzelauftrag("E2");
        ausAnfrage.insert(u"anfrage_nr"_s, 41);
        ausAnfrage.insert(u"auft_text"_s, u"Alt"_s);
        speichern(u"auftkopf"_s, {einzelauftrag("E1"), ausAnfrage});
        speichern(u"auft"_s, {zeile({{"anfrage_nr", 41}, {"status", 4}, {"auft_text", u"Bitte"_s}})});
        // The rows are stored before the cursors are opened, so E1 and E2 can be found through
        // kopf.
        kopf = &oeffnen(u"auftkopf"_s, u"auftkopf_1"_s);
        // The feedback to the request goes through this cursor, which is why a refused save leaves
        // changes pending here as well.
        oeffnen(u"auft"_s, u"auft_1"_s);
    }

    // The checks' answer for a draft of kind `art` from the row.
    vz::auftrag::Auftragspruefung pruefen(const QString &art, const RowValues &werte, bool neu,
                                          const Auftragsregeln &regeln = {})
    {
        // No cursor row is involved: the checks get the values directly, so a case can try
        // combinations that are not stored anywhere.
        return vz::auftrag::auftragPruefen(form(), Auftragsentwurf{art, neu, werte}, regeln);
    }

    // The card's draft of the cursor's current row.
    Auftragsentwurf entwurf(bool neu, const QString &art = u"E"_s) const { return {art, neu, kopf->row()}; }

    // Every stored row of the order tables, as text.
    QString alles()
    {
        // Two dumps are equal only if both tables hold the same rows with the same values, which
        // shows that a refused save changed nothing, whichever field it might have touched.
        QString out;
        for (const QString &t : {u"auftkopf"_s, u"auft"_s}) {
            // Sorting by record number makes the dumps comparable, as a query without ORDER BY
            // promises no row order.
            auto r = session().query(Query(u"SELECT * FROM {%1} ORDER BY \"vz_recno\""_s.arg(t)));
            EXPECT_TRUE(r.ok());
            if (r)
                for (const auto &z : r->rows) {
                    out += t;
                    for (const QVariant &v : z)
                        out += u'|' + v.toString();
                    out += u'\n';
                }
        }
        return out;
    }
    QVariant gespeichertIn(const char *tabelle, const char *feld, const Condition &wo)
    {
        // Anything other than exactly one matching row gives an empty QVariant. A missing or
        // doubled row thus reads as 0 or as empty text and fails a comparison with a filled value.
        const QList<QVariant> v = gespeichert(QString::fromLatin1(tabelle), QString::fromLatin1(feld), wo);
        return v.size() == 1 ? v.front() : QVariant();
    }
    // Request 41 is the only one stored, and it belongs to E2 from the start.
    QVariant anfrage(const char *feld) { return gespeichertIn("auft", feld, vz::test::gleich("anfrage_nr", 41)); }

    // Set in SetUp and not owned here. It stays null when SetUp returns early.
    Cursor *kopf = nullptr;
};

} // namespace

// Runs drafts through the checks alone, without saving. A refusal must name the first failing
// field, since the card can lead the user to only one.
TEST_P(AuftragSpeichern, TheChecksRefuseInTheirOrderEachWithItsMessageAndField)
{
    // An installation's own words replace the standard ones in the messages. The word for the
    // expense post gets its number appended, so "Budget" turns into "Budget 1".
    Auftragsregeln eigeneWorte;
    eigeneWorte.wortEhst = u"Erlös"_s;
    eigeneWorte.wortUhst = u"Budget"_s;
    Auftragsregeln nurEigene; // the posts must be the office's
    nurEigene.alleUnterabschnitte = false;
    // Rule 1 demands a cost centre, rule 3 compares the post of the cost centre with that of the
    // order, and rule 4 accepts an order that has none.
    Auftragsregeln kost1, kost3, kost4;
    kost1.kost = u"1"_s;
    kost3.kost = u"3"_s;
    kost4.kost = u"4"_s;
    // Several cases leave out two things at once in order to pin the sequence. With the income
    // post and the works both empty, the income post is reported; with the works and the rate kind
    // both missing, the works. For kind X the customer is reported even though the office is empty
    // too.
    const struct {
        const char *name;
        const char *art;
        RowValues aenderung;
        Auftragsregeln regeln;
        bool neu;
        Auftragsfeld feld; // Keins: passes
        const char *meldung;
        // True for the one case whose message is a plain notice, naming the post that the cost
        // centre belongs to, and not a request to fill in a field.
        bool hinweis;
    } faelle[] = {
        {"complete", "E", {}, {}, false, Auftragsfeld::Keins, "", false},
        {"income post", "E", zeile({{"ehst_nr", u""_s}, {"firm_nr", u""_s}}), eigeneWorte, false,
         Auftragsfeld::Einnahmeposten, "Erlös : --> Daten eingeben oder auswählen!", false},
        {"works", "D", zeile({{"firm_nr", u"  "_s}, {"wiesatz", 0}}), {}, false, Auftragsfeld::Betrieb,
         "Betrieb : --> Daten eingeben oder auswählen!", false},
        {"rate kind", "B", zeile({{"wiesatz", 0}, {"rgart", u""_s}}), {}, false, Auftragsfeld::Verrechnungssatz,
         "Sie müssen eine Vorgabe für den Verrechnungssatz angeben!", false},
        {"invoice kind", "E", zeile({{"rgart", u""_s}, {"abam_nr", u""_s}}), {}, false, Auftragsfeld::Rechnungsart,
         "Sie müssen eine Vorgabe für den Rechnungsdruck angeben!", false},
        {"office", "E", zeile({{"abam_nr", u""_s}, {"uhst_nr", u""_s}}), {}, false, Auftragsfeld::Amt,
         "Amt/Abteilung : --> Daten eingeben oder auswählen!", false},
        {"expense post 1", "E", zeile({{"uhst_nr", u""_s}}), eigeneWorte, false, Auftragsfeld::Ausgabeposten1,
         "Budget 1 : --> Daten eingeben oder auswählen!", false},
        {"expense post 2", "E", zeile({{"uhst_nrmat", u""_s}}), {}, false, Auftragsfeld::Ausgabeposten2,
         "Ausgabe-Hhst. 2 : --> Daten eingeben oder auswählen!", false},
        {"a post of another office, any office allowed", "E", zeile({{"uhst_nr", u"U2"_s}}), {}, false,
         Auftragsfeld::Keins, "", false},
        {"post 1 of another office", "E", zeile({{"uhst_nr", u"U2"_s}, {"uhst_nrmat", u"U2"_s}}), nurEigene, false,
         Auftragsfeld::Ausgabeposten1, "Ausgabe-Hhst. 1 : --> Daten eingeben oder auswählen!", false},
        {"post 2 of another office", "E", zeile({{"uhst_nrmat", u"U2"_s}}), nurEigene, false,
         Auftragsfeld::Ausgabeposten2, "Ausgabe-Hhst. 2 : --> Daten eingeben oder auswählen!", false},
        {"a post not found passes", "E", zeile({{"uhst_nr", u"U8"_s}}), nurEigene, false, Auftragsfeld::Keins, "",
         false},
        {"liable without tax code", "E", zeile({{"mwst", true}, {"ustc_nr", u"0"_s}}), {}, false,
         Auftragsfeld::Steuercode, "Mehrwertsteuer : --> MWST-Prozentsatz auswählen!", false},
        {"liable with tax code", "E", zeile({{"mwst", true}, {"ustc_nr", u"1"_s}}), {}, false, Auftragsfeld::Keins,
         "", false},
        {"Kost 1 without cost centre", "E", {}, kost1, false, Auftragsfeld::Kostenstelle,
         "Kostenstelle : --> Daten eingeben oder auswählen!", false},
        {"Kost 3 cost centre of another post", "E", zeile({{"kost_nr", u"K1"_s}}), kost3, false,
         Auftragsfeld::Kostenstelle, "Kostenstelle ist Ausgabe-Hhst.\r\rU9\r\r zugeordnet!", true},
        {"Kost 4 cost centre of the post", "E", zeile({{"kost_nr", u"K2"_s}}), kost4, false, Auftragsfeld::Keins, "",
         false},
        {"Kost 4 without cost centre", "E", {}, kost4, false, Auftragsfeld::Keins, "", false},
        {"external without customer", "X", zeile({{"abam_nr", u""_s}}), {}, false, Auftragsfeld::Kunde,
         "Kunde : --> Daten eingeben oder auswählen!", false},
        {"external compares no cost centre", "X", zeile({{"kund_nr", u"K1"_s}, {"kost_nr", u"K1"_s}}), kost3, false,
         Auftragsfeld::Keins, "", false},
        {"a new order of a stored number", "E", zeile({{"auft_nr", u"E1"_s}}), {}, true, Auftragsfeld::Nummer,
         "Ein Auftrag mit dieser Nummer ist bereits angelegt !", false},
        {"a new order of a free number", "E", zeile({{"auft_nr", u"E9"_s}}), {}, true, Auftragsfeld::Keins, "",
         false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts from the complete order each time, so only the fields in aenderung can cause a
        // refusal. The number E1 is already stored, which does no harm as long as neu is false.
        RowValues werte = einzelauftrag("E1");
        // The changes overwrite fields of the same name. An empty string takes a value away, while
        // an empty set of changes leaves the order complete.
        for (auto it = f.aenderung.cbegin(); it != f.aenderung.cend(); ++it)
            werte.insert(it.key(), it.value());
        const auto p = pruefen(QString::fromLatin1(f.art), werte, f.neu, f.regeln);
        EXPECT_EQ(p.ok, f.feld == Auftragsfeld::Keins);
        // Compared as int so that a failure prints numbers.
        EXPECT_EQ(int(p.feld), int(f.feld));
        // The messages contain umlauts and are UTF-8 in the source, so fromLatin1 would garble
        // them.
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(p.hinweis, f.hinweis);
        // A refusal by rule carries no data error. That field is reserved for reads that failed,
        // which the next test provokes.
        EXPECT_FALSE(p.fehler.has_value());
    }
    EXPECT_TRUE(boxes().isEmpty()) << "the checks show nothing themselves";
}

// A check that cannot read its table must refuse. Taking the failed read for "not found" would let
// the order pass, since a post that is not found is accepted.
TEST_P(AuftragSpeichern, AReadOfTheChecksThatFailsRefusesWithTheDataError)
{
    // the posts and cost centres cannot be read: no check passes unread
    andere({u"DROP TABLE \"hhst\""_s, u"DROP TABLE \"kost\""_s});
    // Each rule forces one particular read: the strict office rule needs the posts, and rule 3
    // needs the post of the cost centre.
    Auftragsregeln nurEigene;
    nurEigene.alleUnterabschnitte = false;
    Auftragsregeln kost3;
    kost3.kost = u"3"_s;
    RowValues mitKostenstelle = einzelauftrag("E9");
    mitKostenstelle.insert(u"kost_nr"_s, u"K1"_s);
    const struct {
        const char *name;
        RowValues werte;
        Auftragsregeln regeln;
    } faelle[] = {{"the office of the posts", einzelauftrag("E9"), nurEigene},
                  {"the post of the cost centre", mitKostenstelle, kost3}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // E9 is a free number and auftkopf still exists, so the check for a number already in use
        // cannot be the reason for the refusal.
        const auto p = pruefen(u"E"_s, f.werte, true, f.regeln);
        EXPECT_FALSE(p.ok);
        // The error tells this case apart from a refusal by rule, where the field stays empty.
        EXPECT_TRUE(p.fehler.has_value());
    }
}

// Follows one order through two saves. The finishing values are put into the cursor first and the
// draft is taken afterwards, so the save sees the completed row.
TEST_P(AuftragSpeichern, ANewOrderIsWrittenOnceAndAChangeOverwritesItsFields)
{
    // The new row exists only in the cursor until the save writes it.
    ASSERT_TRUE(kopf->append(einzelauftrag("E3")).ok());
    ASSERT_TRUE(kopf->replace(vz::auftrag::auftragAbschluss(entwurf(true), {}, {})).ok());
    ASSERT_TRUE(vz::auftrag::auftragSpeichern(form(), entwurf(true), {}).ok());
    // After a successful save nothing may stay pending, otherwise a later save could write the
    // same row again.
    EXPECT_FALSE(kopf->hasChanges());
    const Condition e3 = vz::test::gleich("auft_nr", u"E3"_s);
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_nr"_s, e3).size(), 1);
    // The short text was not part of the appended row. It comes from auftragAbschluss, which
    // derives it from auft_text.
    EXPECT_EQ(gespeichertIn("auftkopf", "text", e3).toString().trimmed(), u"Hecke schneiden"_s);
    EXPECT_EQ(anfrage("status").toInt(), 4) << "an order without request tells no request";
    // the changed order: its fields, still one row
    ASSERT_TRUE(kopf->replace({{u"akz"_s, u"AZ 7"_s}, {u"status"_s, 3}}).ok());
    // The finishing step has to run again after the status became 3, because it is what sets
    // anzeige to 9.
    ASSERT_TRUE(kopf->replace(vz::auftrag::auftragAbschluss(entwurf(false), {}, {})).ok());
    ASSERT_TRUE(vz::auftrag::auftragSpeichern(form(), entwurf(false), {}).ok());
    // Still one row: with neu false the save updates the stored order and adds no second one.
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_nr"_s, e3).size(), 1);
    EXPECT_EQ(gespeichertIn("auftkopf", "akz", e3).toString().trimmed(), u"AZ 7"_s);
    EXPECT_EQ(gespeichertIn("auftkopf", "anzeige", e3).toString(), u"9"_s) << "a closed order leaves the lists";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u" | "_s).toStdString();
}

// Three saves of the same order E2 show what the request receives: the order number and a status
// each time, a change text only if the wording differs from the original, and nothing from an
// external order.
TEST_P(AuftragSpeichern, TheRequestHearsOfItsOrderInTheSameSave)
{
    const auto gefunden = kopf->seek(u"E2"_s);
    // ok() only says that the search ran. The value says whether E2 was found, and the edits below
    // need the cursor to stand on it.
    ASSERT_TRUE(gefunden.ok() && *gefunden);
    // orgText holds the wording from before the edit. The save compares the current text with it
    // to decide whether the request gets a change text.
    vz::auftrag::Speicheroptionen o;
    o.orgText = u"Alt"_s;
    o.user = u"U1"_s;
    // unchanged text: taken over (5), no change text
    ASSERT_TRUE(kopf->replace(u"akz"_s, u"AZ"_s).ok());
    ASSERT_TRUE(vz::auftrag::auftragSpeichern(form(), entwurf(false), o).ok());
    EXPECT_EQ(anfrage("status").toInt(), 5);
    EXPECT_EQ(anfrage("auft_nr").toString().trimmed(), u"E2"_s);
    // The order still reads "Alt", the same as orgText, so there is no change to report.
    EXPECT_TRUE(anfrage("ruecktext").toString().trimmed().isEmpty());
    // a changed text: the new and the old one, with the user; closed: 7
    ASSERT_TRUE(kopf->replace({{u"auft_text"_s, u"Neu"_s}, {u"status"_s, 3}}).ok());
    // The options are the same as before, so orgText is still "Alt" while the row now says "Neu".
    // Status 3 of the order makes the request 7 instead of 5.
    ASSERT_TRUE(vz::auftrag::auftragSpeichern(form(), entwurf(false), o).ok());
    EXPECT_EQ(anfrage("status").toInt(), 7);
    // The newest wording stands first and the old one below it. Only the beginning and the end are
    // compared; what lies between them is left open.
    const QString text = anfrage("ruecktext").toString();
    EXPECT_TRUE(text.startsWith(u"----------"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u" --- Auftrag geändert --- U1\r\nNeu\r\nAlt"_s)) << text.toStdString();
    // The change text belongs to the request alone. The order itself keeps just the new wording.
    EXPECT_EQ(gespeichertIn("auftkopf", "auft_text", vz::test::gleich("auft_nr", u"E2"_s)).toString(), u"Neu"_s);
    // the external card tells no request
    ASSERT_TRUE(session().execute(Query(u"UPDATE {auft} SET \"status\" = 4"_s)).ok());
    // The status was put back to 4 directly in the table, because after the saves above it was 7
    // and a skipped feedback could not be told from a repeated one.
    ASSERT_TRUE(kopf->replace(u"akz"_s, u"AZ 2"_s).ok());
    // Same order and same options, only the kind is X, so the kind alone decides that the request
    // is left alone.
    ASSERT_TRUE(vz::auftrag::auftragSpeichern(form(), entwurf(false, u"X"_s), o).ok());
    EXPECT_EQ(anfrage("status").toInt(), 4);
}

// Each case lets the save fail at a different point after the checks have passed: in the caller's
// work, at the order's own number, and at the request's row. The stored rows must be untouched
// each time, and the cursors must still hold the edits for a second attempt.
TEST_P(AuftragSpeichern, ARefusalInsideTheLevelLeavesEveryRowAndTheChangesPending)
{
    // An empty imLevel means that the caller adds no work of its own. With nummer 0 neither the
    // number nor the text is compared, since that error comes from the database and may read
    // differently on each engine.
    const struct {
        const char *name;
        std::function<Status()> imLevel;
        bool andereSpeichertE3; // another workstation stores E3 after the checks
        bool anfrageAbgewiesen; // the database refuses the request's row
        int nummer;             // the error number answered
        const char *text;
    } faelle[] = {
        {"the caller's work", [] { return Status(makeError(errc::CheckRefused, u"Abbruch"_s)); }, false, false,
         errc::CheckRefused, "Abbruch"},
        {"a number stored meanwhile", {}, true, false, errc::CheckRefused,
         "Ein Auftrag mit dieser Nummer ist bereits angelegt !"},
        {"the request's row", {}, false, true, 0, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // a new order E3 from request 41
        RowValues neu = einzelauftrag("E3");
        // The request number makes the feedback due, so the save has two tables to write and a
        // failure at the second must also take back the first.
        neu.insert(u"anfrage_nr"_s, 41);
        ASSERT_TRUE(kopf->append(neu).ok());
        // The checks have to pass here, as the refusal being tested is the one inside the level.
        ASSERT_TRUE(vz::auftrag::auftragPruefen(form(), entwurf(true), {}).ok);
        // Stored only after the checks, so they cannot have seen it. The save must look at the
        // number again by itself.
        if (f.andereSpeichertE3) {
            ASSERT_TRUE(session()
                            .execute(Query(u"INSERT INTO {auftkopf} (\"auft_nr\", \"anzeige\") VALUES (?, '1')"_s,
                                           {u"E3"_s}))
                            .ok());
        }
        if (f.anfrageAbgewiesen)
            ablehnen(u"auft"_s, u"UPDATE"_s);
        // Taken after the disturbance is set up, so that the foreign E3 is part of the expected
        // state and does not count as a change made by the save.
        const QString vorher = alles();
        vz::auftrag::Speicheroptionen o;
        o.imLevel = f.imLevel;
        const Status st = vz::auftrag::auftragSpeichern(form(), entwurf(true), o);
        ASSERT_FALSE(st.ok());
        if (f.nummer != 0) {
            EXPECT_EQ(st.error().number, f.nummer);
            EXPECT_EQ(st.error().text, QString::fromUtf8(f.text));
        }
        // For the refused request row this shows that the order header, too, was rolled back.
        EXPECT_EQ(alles(), vorher);
        EXPECT_TRUE(kopf->hasChanges()) << "the card keeps what was typed";
        EXPECT_TRUE(form().cursor(u"auft"_s)->hasChanges()) << "the feedback is pending too";
        // The refusal must be lifted before the last save of this test, whose feedback updates the
        // same table.
        if (f.anfrageAbgewiesen)
            ablehnenBeenden();
        // The foreign E3 is removed, or the next cases and the last save would be refused for a
        // number already in use.
        if (f.andereSpeichertE3) {
            ASSERT_TRUE(session().execute(Query(u"DELETE FROM {auftkopf} WHERE \"auft_nr\" = 'E3'"_s)).ok());
        }
        // Both cursors are reset between the cases. A row left pending would be written along with
        // the next appended one.
        kopf->revert();
        form().cursor(u"auft"_s)->revert();
    }
    // the retry of an order that was refused writes it with its feedback
    RowValues neu = einzelauftrag("E3");
    neu.insert(u"anfrage_nr"_s, 41);
    ASSERT_TRUE(kopf->append(neu).ok());
    ASSERT_TRUE(vz::auftrag::auftragSpeichern(form(), entwurf(true), {}).ok());
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_nr"_s, vz::test::gleich("auft_nr", u"E3"_s)).size(), 1);
    EXPECT_EQ(anfrage("auft_nr").toString().trimmed(), u"E3"_s);
}

// The database tests run once for each engine. The tests below are plain TESTs, as they only
// compute values from a draft and the rules.
INSTANTIATE_TEST_SUITE_P(Engines, AuftragSpeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// The plan is computed from the draft and the rules alone and nothing is carried out, so a case
// can name any installation without a database.
TEST(AuftragNacharbeit, WhatFollowsTheCommitByKindStateAndInstallation)
{
    auto regeln = [](int code, bool mobil, bool web, bool link) {
        Auftragsregeln r;
        r.anlage = vz::installationAus(code);
        r.mobil = mobil;
        r.webauftrag = web;
        r.linkprogramm = link;
        return r;
    };
    using W = Nacharbeit::Web;
    // The hook gets 1 for a new and 2 for a changed order. Web and link follow the same split, but
    // only where they are switched on. The devices hear only of changed orders: status 2 sends the
    // line, status 5 sends it empty, and the closed order with status 3 sends nothing. The extra
    // fields of 110 need a new order and are withheld for income post E1 and for "68-140", which
    // begins with 68-14.
    const struct {
        const char *name;
        const char *art;
        RowValues werte;
        Auftragsregeln regeln;
        bool neu;
        int hook;
        W web;
        bool webdatenbank, geraete, leer;
        const char *link;
        bool zusatzfelder;
    } faelle[] = {
        {"new, nothing on", "E", zeile({{"status", 1}}), regeln(100, false, false, false), true, 1, W::Keine, false,
         false, false, "", false},
        {"new with web and link", "E", zeile({{"status", 1}}), regeln(100, true, true, true), true, 1, W::Einfuegen,
         false, false, false, "INS", false},
        {"changed, devices", "D", zeile({{"status", 2}}), regeln(100, true, true, true), false, 2, W::Aendern, false,
         true, false, "UPD", false},
        {"work done empties the line", "D", zeile({{"status", 5}}), regeln(111, true, false, false), false, 2,
         W::Keine, true, true, true, "", false},
        {"closed leaves the devices", "X", zeile({{"status", 3}}), regeln(100, true, false, false), false, 2, W::Keine,
         true, false, false, "", false},
        {"106 keeps the web out", "E", zeile({{"status", 1}}), regeln(106, false, true, false), false, 2, W::Keine,
         false, false, false, "", false},
        {"110 extra fields of a new order", "E", zeile({{"status", 1}, {"ehst_nr", u"H1"_s}}),
         regeln(110, false, false, false), true, 1, W::Keine, false, false, false, "", true},
        {"110 none for own work", "E", zeile({{"status", 1}, {"ehst_nr", u"E1"_s}}), regeln(110, false, false, false),
         true, 1, W::Keine, false, false, false, "", false},
        {"110 none for cost centre 68-14", "E", zeile({{"status", 1}, {"ehst_nr", u"H1"_s}, {"kost_nr", u"68-140"_s}}),
         regeln(110, false, false, false), true, 1, W::Keine, false, false, false, "", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // The flag for a new order goes in twice, within the draft and as an argument of its own,
        // and both agree here.
        const Nacharbeit n =
            vz::auftrag::auftragNacharbeit(Auftragsentwurf{QString::fromLatin1(f.art), f.neu, f.werte}, f.regeln, f.neu,
                                           false);
        EXPECT_EQ(n.hookModus, f.hook);
        EXPECT_EQ(int(n.web), int(f.web));
        EXPECT_EQ(n.webdatenbank, f.webdatenbank);
        EXPECT_EQ(n.geraete, f.geraete);
        // The empty line is compared only when the devices are told at all; without them the flag
        // says nothing.
        if (n.geraete) {
            EXPECT_EQ(n.geraetezeileLeer, f.leer);
        }
        EXPECT_EQ(n.linkModus, QString::fromLatin1(f.link));
        EXPECT_EQ(n.zusatzfelder, f.zusatzfelder);
    }
}

// The finishing step returns only the fields it sets, so the expected rows also show what must be
// left alone.
TEST(AuftragAbschluss, TheShortTextTheListAndTheProductPost)
{
    Auftragsregeln mitProdukt;
    mitProdukt.mitProdukt = true;
    // a CR LF break gives one blank; 50 characters stay
    const QString lang = u"Hecke;\r\nschneiden "_s + QString(60, u'x');
    // "Hecke" with the blank for the semicolon makes 6 characters, the line break one more, and
    // "schneiden" with its blank 10. That is 17, which leaves room for 33 of the 60 x up to the
    // limit of 50.
    const QString kurz = u"Hecke  schneiden "_s + QString(33, u'x');
    // An open single order gets no anzeige and an external one gets 3, but the 9 of a closed order
    // takes precedence over that. The product's post is set only for kind X with the product rule
    // on; the closed standing order has the same rule and keeps its posts.
    const struct {
        const char *name;
        const char *art;
        int status;
        Auftragsregeln regeln;
        RowValues erwartet;
    } faelle[] = {
        {"open single order", "E", 1, {}, zeile({{"text", kurz}})},
        {"closed", "D", 3, mitProdukt, zeile({{"text", kurz}, {"anzeige", u"9"_s}})},
        {"external", "X", 2, {}, zeile({{"text", kurz}, {"anzeige", u"3"_s}})},
        {"external with product", "X", 3, mitProdukt,
         zeile({{"text", kurz}, {"anzeige", u"9"_s}, {"uhst_nr", u"P1"_s},
                {"uhst_nrmat", u"P1"_s}})},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // P1 is handed over in every case, so its absence from a result is a decision of the
        // function and not a missing input.
        const RowValues w = vz::auftrag::auftragAbschluss(
            Auftragsentwurf{QString::fromLatin1(f.art), false, zeile({{"status", f.status}, {"auft_text", lang}})},
            f.regeln, u"P1"_s);
        // Compares the whole row, so a field too many fails just like a wrong value.
        EXPECT_EQ(w, f.erwartet);
    }
}

TEST(AuftragNummer, ThePoolOrTheInstallationsPickerAndWhatANumberOf108Carries)
{
    using vz::auftrag::Nummernweg;
    // External orders draw from the pool under both 108 and 109, copied or not. Under 108 kind B
    // gets no number, while D as a copy goes to the picker. Under 109 a new D uses the pool, but
    // its copy uses the picker.
    const struct {
        const char *art;
        int anlage;
        bool kopie;
        Nummernweg weg;
    } faelle[] = {
        {"E", 100, false, Nummernweg::Pool},    {"X", 108, false, Nummernweg::Pool},
        {"E", 108, false, Nummernweg::Auswahl}, {"D", 108, true, Nummernweg::Auswahl},
        {"B", 108, false, Nummernweg::Keine},   {"E", 109, false, Nummernweg::Auswahl},
        {"D", 109, false, Nummernweg::Pool},    {"D", 109, true, Nummernweg::Auswahl},
        {"B", 109, true, Nummernweg::Auswahl},  {"X", 109, true, Nummernweg::Pool},
    };
    for (const auto &f : faelle) {
        // Art, installation and copy together identify the case, as these rows have no name of
        // their own.
        SCOPED_TRACE(std::string(f.art) + " " + std::to_string(f.anlage) + (f.kopie ? " copy" : ""));
        EXPECT_EQ(int(vz::auftrag::nummernweg(QString::fromLatin1(f.art), vz::installationAus(f.anlage), f.kopie)),
                  int(f.weg));
    }
    // The five characters after the slash, 04123, serve as both posts and as the street. The
    // district is the number 4, without its leading zero, and the final 45 goes into no field.
    EXPECT_EQ(vz::auftrag::felderDerNummer(u"25/0412345"_s, vz::Installation::Molvaren),
              zeile({{"uhst_nr", u"04123"_s}, {"uhst_nrmat", u"04123"_s}, {"stra_nr", u"04123"_s}, {"orts_nr", 4}}));
    // The same number carries nothing at another installation, so the fields there stay as the
    // user set them.
    EXPECT_TRUE(vz::auftrag::felderDerNummer(u"25/0412345"_s, vz::Installation::Wexlingen).isEmpty());
    // An empty number must give no fields at all, not fields with empty values that would
    // overwrite filled ones.
    EXPECT_TRUE(vz::auftrag::felderDerNummer(QString(), vz::Installation::Molvaren).isEmpty());
}
