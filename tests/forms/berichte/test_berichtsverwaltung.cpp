// The catalogue editor's rules without its widgets, on both engines: the kind
// of an entry and its layout rows, the stored form of the layouts, the checks
// of a save in their order, saves in mode "N" and "B" (a group moved, onto a
// free and onto a taken key), the delete of several entries, a save that the
// database refuses, and what another workstation stored.

#include "forms/berichte/berichtsverwaltung.h"
#include "platform/db/cursor.h"
#include "tests/forms/glrepotest.h"

using namespace vz;
using namespace Qt::StringLiterals;
using vz::berichte::Berichtsart;
using vz::berichte::Eintragsmaske;
using vz::berichte::Layoutzeile;
using vz::berichte::Pruefung;

namespace {

TEST(Berichtsarten, TheKindAndTheRowsComeFromTheLayoutText)
{
    // `bericht` and `berichte` are the two stored layout fields, `bez` the description of the
    // entry. The expected rows are pairs of caption and layout name, in that order, although a
    // stored line has the name first.
    struct Fall {
        const char *bericht, *berichte, *bez;
        Berichtsart art;
        QList<Layoutzeile> zeilen;
    };
    // A single name is Einfach, a comma list Sonderformat, and both take `bez` as the caption.
    // Lines make an entry Mehrfach: they end in \r or \r\n, blank lines are skipped, and only the
    // first semicolon separates, so "std_m2; Jahr ;J" gives the name std_m2 and the caption "Jahr
    // ;J". A comma inside a line does not split it.
    const Fall faelle[] = {
        {"std_auft", "", "Auftrag", Berichtsart::Einfach, {{u"Auftrag"_s, u"std_auft"_s}}},
        {"std_a, std_b", "", "Journal", Berichtsart::Sonderformat,
         {{u"Journal"_s, u"std_a"_s}, {u"Journal"_s, u"std_b"_s}}},
        // `berichte` counts only when `bericht` is blank
        {"", "std_m1;Monat\r\rstd_m2; Jahr ;J\r", "Stempel", Berichtsart::Mehrfach,
         {{u"Monat"_s, u"std_m1"_s}, {u"Jahr ;J"_s, u"std_m2"_s}}},
        {"", "std_m1;Monat\r\nstd_m2,x;Jahr", "", Berichtsart::Mehrfach,
         {{u"Monat"_s, u"std_m1"_s}, {u"Jahr"_s, u"std_m2,x"_s}}},
        {"std_einzeln", "std_m1;Monat", "Einzeln", Berichtsart::Einfach, {{u"Einzeln"_s, u"std_einzeln"_s}}},
        // a blank first line of `berichte`: the (blank) `bericht` is the text
        {"", "\rstd_m1;Monat", "Leer", Berichtsart::Einfach, {{u"Leer"_s, u""_s}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.bericht + std::string(" / ") + f.berichte);
        const QString bericht = QString::fromUtf8(f.bericht), berichte = QString::fromUtf8(f.berichte);
        // typerkennung() judges one text, so layouttext() first has to choose between the two
        // fields. layoutzeilen() takes both fields and must come to the same choice.
        EXPECT_EQ(berichte::typerkennung(berichte::layouttext(bericht, berichte)), f.art);
        EXPECT_EQ(berichte::layoutzeilen(bericht, berichte, QString::fromUtf8(f.bez)), f.zeilen);
    }
    EXPECT_EQ(berichte::artText(Berichtsart::Sonderformat), u"Sonderformat"_s);
}

TEST(Berichtsarten, TheLayoutsAreStoredInOneOfThreeForms)
{
    const QList<Layoutzeile> zwei{{u"Monat"_s, u"std_m1"_s}, {u"Jahr"_s, u"std_m2"_s}};
    // One character over the limit of 50, and built from two names of 25. The case below splits it
    // again with section() so that joining the rows gives back exactly this text.
    const QString lang = u"std_sehr_lange_liste_eins,std_sehr_lange_liste_zwei"_s; // 51 characters
    // `neu` and `geladen` decide about the form together with the rows: a comma list is kept only
    // for an entry that was loaded as one and is being changed, not copied.
    struct Fall {
        const char *was;
        bool neu;
        Berichtsart geladen;
        QList<Layoutzeile> zeilen;
        berichte::Ablageform erwartet;
    };
    // A single row goes into `bericht` without its caption. Several rows go into `berichte` as
    // "name;caption" lines, each closed by \r. The last case leaves one named row of two and still
    // stores a line, so the choice of form counts the rows before the nameless ones are dropped.
    const Fall faelle[] = {
        {"a several-row entry reduced to one row", false, Berichtsart::Mehrfach, {{u"egal"_s, u"std_m1"_s}},
         {u"std_m1"_s, {}, false}},
        {"a new entry with two rows", true, Berichtsart::Einfach, zwei, {{}, u"std_m1;Monat\rstd_m2;Jahr\r"_s, false}},
        {"a changed comma list stays one", false, Berichtsart::Sonderformat, zwei, {u"std_m1,std_m2"_s, {}, false}},
        {"a copied comma list becomes lines", true, Berichtsart::Sonderformat, zwei,
         {{}, u"std_m1;Monat\rstd_m2;Jahr\r"_s, false}},
        {"a comma list over 50 characters keeps the stored one", false, Berichtsart::Sonderformat,
         {{u"a"_s, lang.section(u',', 0, 0)}, {u"b"_s, lang.section(u',', 1, 1)}}, {u"alt,liste"_s, {}, true}},
        {"rows without a name are not stored", true, Berichtsart::Einfach,
         {{u"ohne"_s, u""_s}, {u"Jahr"_s, u"std_m2"_s}}, {{}, u"std_m2;Jahr\r"_s, false}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Eintragsmaske m;
        m.neu = f.neu;
        m.geladeneArt = f.geladen;
        m.zeilen = f.zeilen;
        // The second argument is the list stored so far. It comes back in `bericht` when the new
        // one is too long, with zuLang set so that the caller can report it.
        const berichte::Ablageform a = berichte::ablageform(m, u"alt,liste"_s);
        EXPECT_EQ(a.bericht, f.erwartet.bericht);
        EXPECT_EQ(a.berichte, f.erwartet.berichte);
        EXPECT_EQ(a.zuLang, f.erwartet.zuLang);
    }
}

// Tests saving and deleting on the table glrepo, which the session keeps open under the same alias
// with table buffering. The helpers look at both sides: gespeichert(), eintrag() and geladen()
// query the database, while nichtsGepuffert() asks the cursor for changes still waiting. A test
// that changes something mostly checks both, since a failed save could leave either of them
// altered.
class Berichtsverwaltung : public vz::test::GlrepoTest {
protected:
    void SetUp() override
    {
        GlrepoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        oeffnen();
    }
    void oeffnen()
    {
        // With table buffering, changes stay in the cursor until they are written as a whole. The
        // alias has to be glrepo because nichtsGepuffert() looks the cursor up by it.
        m_sitzung = sessionPtr(current());
        ASSERT_TRUE(m_sitzung->use(u"glrepo"_s, u"glrepo"_s, db::CursorOptions::ordered(u"repo_1"_s, db::Buffering::Table)));
    }
    std::shared_ptr<db::Session> sitzung() { return m_sitzung; }
    db::Session &s() { return *m_sitzung; }
    std::shared_ptr<db::Session> m_sitzung;

    // A complete mask of a new entry.
    static Eintragsmaske neuerEintrag(const char *gruppe, const char *nummer)
    {
        // The mask passes the checks as it stands, provided the key is free, so a test spoils just
        // what it is about. Description and parameter carry blanks that must be gone after the
        // save.
        Eintragsmaske m;
        m.neu = true;
        m.repo_nr = QString::fromUtf8(nummer);
        m.bez = u" Neue Liste "_s;
        m.regr_nr = QString::fromUtf8(gruppe);
        m.doform = u"awtest"_s;
        m.parameter = u" P1 "_s;
        m.pdfpraefix = u"Neu"_s;
        m.zeilen = {{u"Neu"_s, u"std_neu"_s}};
        return m;
    }
    // The mask of a stored entry as the editor loads it.
    Eintragsmaske geladen(const char *gruppe, const char *nummer)
    {
        // Brings the stored row into the form that the save expects, including the key it was
        // loaded under. If the row is missing, the test is marked as failed and a mask with empty
        // fields comes back.
        Eintragsmaske m;
        m.neu = false;
        const auto r = s().query(db::Query(
            u"SELECT \"repo_nr\", \"regr_nr\", \"bez\", \"doform\", \"bericht\", \"berichte\", \"parameter\", "
            "\"anzeigen\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
            {QString::fromUtf8(gruppe), QString::fromUtf8(nummer)}));
        // An EXPECT, as the function returns a value and ASSERT would not compile here. The test
        // below it therefore guards front() against an empty result.
        EXPECT_TRUE(r && r->rows.size() == 1);
        if (!r || r->rows.isEmpty())
            return m;
        const auto &z = r->rows.front();
        // The key is kept twice. A test may change repo_nr or regr_nr afterwards, while the
        // geladen fields still tell which stored row the mask came from.
        m.repo_nr = m.geladenRepo_nr = z.value(0).toString().trimmed();
        m.regr_nr = m.geladenRegr_nr = z.value(1).toString().trimmed();
        m.bez = z.value(2).toString().trimmed();
        m.doform = z.value(3).toString().trimmed();
        m.parameter = z.value(6).toString().trimmed();
        m.anzeigen = z.value(7).toBool();
        m.geladeneArt = berichte::typerkennung(berichte::layouttext(z.value(4).toString(), z.value(5).toString()));
        // Uses m.bez as the caption for entries without captions of their own, so the description
        // has to be filled in before this line.
        m.zeilen = berichte::layoutzeilen(z.value(4).toString(), z.value(5).toString(), m.bez);
        return m;
    }
    // The stored entries: "group/number bez|bericht|berichte|doform", by key.
    QStringList gespeichert()
    {
        // Ordered by key, so that two lists taken before and after a refused save can be compared
        // directly. `berichte` is not trimmed, which keeps the closing \r of its last line visible
        // in the expected texts.
        QStringList out;
        const auto r = s().query(db::Query(u"SELECT \"regr_nr\", \"repo_nr\", \"bez\", \"bericht\", \"berichte\", "
                                                 "\"doform\" FROM {glrepo} ORDER BY \"regr_nr\", \"repo_nr\""_s));
        EXPECT_TRUE(r);
        if (r)
            for (const auto &z : r->rows)
                out.append(u"%1/%2 %3|%4|%5|%6"_s.arg(z.value(0).toString().trimmed(), z.value(1).toString().trimmed(),
                                                     z.value(2).toString().trimmed(), z.value(3).toString().trimmed(),
                                                     z.value(4).toString(), z.value(5).toString().trimmed()));
        return out;
    }
    QString eintrag(const char *gruppe, const char *nummer)
    {
        // The blank at the end belongs to the prefix: without it "ARPO/7" would also find
        // "ARPO/77". If there is no such entry the result is a null string, which the tests
        // compare with QString() to show that a row is gone.
        const QString praefix = QString::fromUtf8(gruppe) + u'/' + QString::fromUtf8(nummer) + u' ';
        for (const QString &e : gespeichert())
            if (e.startsWith(praefix))
                return e;
        return {};
    }
    // Asks the cursor, not the table. Changes left waiting here would be written along with the
    // next save.
    bool nichtsGepuffert() { return !s().cursor(u"glrepo"_s)->hasChanges(); }
};

TEST_P(Berichtsverwaltung, TheChecksRunInTheirOrderAndTheFirstFailureStopsTheSave)
{
    // `aendern` spoils a complete mask, and the other members are the result and the message box
    // that the first failing check must produce.
    struct Fall {
        const char *was;
        std::function<void(Eintragsmaske &)> aendern;
        Pruefung ergebnis;
        const char *text, *titel;
    };
    // Most cases break two things at once, and only the earlier check may speak. In "no layout
    // row" the number 04 is also taken, yet the missing rows are reported first. In the last case
    // "0 4" counts as 04, because blanks inside the number are removed before the key is compared.
    const Fall faelle[] = {
        {"everything missing: the number first", [](Eintragsmaske &m) { m = Eintragsmaske(); },
         Pruefung::OhneNummer, "Sie müssen eine Nummer angeben!", "Meldung"},
        {"blanks are no number", [](Eintragsmaske &m) { m.repo_nr = u"   "_s; m.bez.clear(); }, Pruefung::OhneNummer,
         "Sie müssen eine Nummer angeben!", "Meldung"},
        {"no description", [](Eintragsmaske &m) { m.bez = u"  "_s; m.regr_nr.clear(); }, Pruefung::OhneBezeichnung,
         "Sie müssen eine Bezeichnung angeben!", "Meldung"},
        {"no group", [](Eintragsmaske &m) { m.regr_nr.clear(); m.doform.clear(); }, Pruefung::OhneGruppe,
         "Sie müssen eine Gruppe auswählen!", "Meldung"},
        {"no program", [](Eintragsmaske &m) { m.doform = u" "_s; m.zeilen.clear(); }, Pruefung::OhneProgramm,
         "Sie müssen ein Programm angeben!", "Meldung"},
        {"no layout row", [](Eintragsmaske &m) { m.zeilen.clear(); m.repo_nr = u"04"_s; }, Pruefung::OhneBerichte,
         "Sie müssen Berichte zu der Liste hinzufügen!", "Meldung"},
        {"a key that exists", [](Eintragsmaske &m) { m.repo_nr = u"0 4"_s; }, Pruefung::Doppelt,
         "Es existiert bereits ein Bericht mit dieser Bezeichnung!", "Fehler"},
    };
    const QStringList vorher = gespeichert();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        interaction().clear();
        Eintragsmaske m = neuerEintrag("PERSONAL", "77");
        f.aendern(m);
        // The check is called alone for its result, then the save, which has to run the same check
        // and stop. Each shows the message once, so two boxes are expected.
        EXPECT_EQ(berichte::eintragPruefen(m, s()), f.ergebnis);
        EXPECT_FALSE(berichte::eintragSpeichern(m, sitzung()));
        ASSERT_EQ(interaction().shown().size(), 2u) << "once for the check, once for the save";
        EXPECT_EQ(interaction().shown().front().box.text, QString::fromUtf8(f.text));
        EXPECT_EQ(interaction().shown().front().box.title, QString::fromUtf8(f.titel));
    }
    // Compared once after the loop: none of the refused saves has changed the table or left
    // anything in the buffer.
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_TRUE(nichtsGepuffert());
}

TEST_P(Berichtsverwaltung, ANewEntryIsAppendedWithItsValuesTrimmedAndItsNumberWithoutBlanks)
{
    // The number " 7 7" has a blank inside as well as in front, and 77 is what must be stored.
    // Trimming alone would give "7 7".
    Eintragsmaske m = neuerEintrag("ARPO", " 7 7");
    m.zeilen = {{u"Erste"_s, u"std_e1"_s}, {u"Zweite"_s, u"std_e2"_s}};
    ASSERT_TRUE(berichte::eintragSpeichern(m, sitzung()));
    // Nothing stands between the first two bars because several rows leave `bericht` empty and go
    // into `berichte`.
    EXPECT_EQ(eintrag("ARPO", "77"), u"ARPO/77 Neue Liste||std_e1;Erste\rstd_e2;Zweite\r|awtest"_s);
    EXPECT_TRUE(nichtsGepuffert());
    EXPECT_TRUE(boxes().isEmpty());
    // stored as lines, the entry is now of several layouts
    EXPECT_EQ(geladen("ARPO", "77").geladeneArt, Berichtsart::Mehrfach);
}

TEST_P(Berichtsverwaltung, ACommaListCopiedBecomesLinesAndChangedStaysAList)
{
    // the copy: mode "N" on the loaded comma list
    Eintragsmaske kopie = geladen("QLAGER", "101");
    ASSERT_EQ(kopie.geladeneArt, Berichtsart::Sonderformat);
    // Only the mode and the number change. The mask still says it was loaded as a comma list, but
    // as a new entry it is stored as lines, with the description as caption for both layouts.
    kopie.neu = true;
    kopie.repo_nr = u"102"_s;
    ASSERT_TRUE(berichte::eintragSpeichern(kopie, sitzung()));
    EXPECT_EQ(eintrag("QLAGER", "102"), u"QLAGER/102 Artikeljournal||std_a;Artikeljournal\rstd_b;Artikeljournal\r|awtest"_s);

    // the change: mode "B", a row added
    Eintragsmaske aenderung = geladen("QLAGER", "101");
    // A changed entry stays a comma list, and the captions of the rows are not stored in it. The
    // names are joined without blanks: std_a,std_b,std_c.
    aenderung.zeilen.append({u"Artikeljournal"_s, u"std_c"_s});
    ASSERT_TRUE(berichte::eintragSpeichern(aenderung, sitzung()));
    EXPECT_EQ(eintrag("QLAGER", "101"), u"QLAGER/101 Artikeljournal|std_a,std_b,std_c||awtest"_s);

    // past 50 characters: the message, the list as stored, the rest saved
    interaction().clear();
    // Loaded again so that the list starts from the three names just saved. They take 17
    // characters, and with a comma and the 41 of the new name the list would have 59.
    aenderung = geladen("QLAGER", "101");
    aenderung.bez = u"Journal neu"_s;
    aenderung.zeilen.append({u"x"_s, u"std_eine_sehr_lange_liste_die_nicht_passt"_s});
    // The save succeeds in spite of the message: the new description is written and only the
    // layouts stay as stored.
    ASSERT_TRUE(berichte::eintragSpeichern(aenderung, sitzung()));
    EXPECT_EQ(boxes(), QStringList{u"Die zulässige Länge des Berichtfeldes wurde überschritten."_s});
    EXPECT_EQ(eintrag("QLAGER", "101"), u"QLAGER/101 Journal neu|std_a,std_b,std_c||awtest"_s);
}

TEST_P(Berichtsverwaltung, AChangedGroupMovesTheLoadedEntryUnlessAnotherHasThatKey)
{
    // onto a free key: the entry moves, no other entry changes
    const QStringList vorher = gespeichert();
    // The mask remembers PERSONAL as the loaded group, so the changed regr_nr is recognised as a
    // move of this row and not as a new entry.
    Eintragsmaske m = geladen("PERSONAL", "091");
    m.regr_nr = u"ARPO"_s;
    m.bez = u"Buchungen verschoben"_s;
    m.doform = u"awdisp"_s;
    ASSERT_TRUE(berichte::eintragSpeichern(m, sitzung()));
    EXPECT_EQ(eintrag("PERSONAL", "091"), QString());
    EXPECT_EQ(eintrag("ARPO", "091"), u"ARPO/091 Buchungen verschoben|STD_DISPUEB||awdisp"_s);
    // The number of entries is unchanged, so the row was moved and no copy was left under the old
    // key.
    EXPECT_EQ(gespeichert().size(), vorher.size());

    // onto a taken key: refused, both entries as they were
    interaction().clear();
    Eintragsmaske zurueck = geladen("ARPO", "091");
    // Assigns the group the entry already has. Its own row must not count as a duplicate of the
    // key.
    zurueck.regr_nr = u"ARPO"_s;
    EXPECT_TRUE(berichte::eintragSpeichern(zurueck, sitzung())) << "the same group is no move";
    interaction().clear();
    // Puts a row with number 01 into the other group, past the session's cursor, so that the move
    // below meets a taken key.
    andere({u"INSERT INTO \"glrepo\" (\"regr_nr\", \"repo_nr\", \"bez\") VALUES ('QLAGER', '01', 'Schon da')"_s});
    Eintragsmaske ziel = geladen("ARPO", "01");
    ziel.regr_nr = u"QLAGER"_s;
    EXPECT_FALSE(berichte::eintragSpeichern(ziel, sitzung()));
    EXPECT_EQ(boxes(), QStringList{u"Es existiert bereits ein Bericht mit dieser Bezeichnung!"_s});
    EXPECT_EQ(eintrag("ARPO", "01"), u"ARPO/01 Auftragskarte|std_auftkarte.FRX||awtest"_s);
    EXPECT_EQ(eintrag("QLAGER", "01"), u"QLAGER/01 Schon da|||"_s);
    EXPECT_TRUE(nichtsGepuffert());
}

TEST_P(Berichtsverwaltung, MarkedEntriesAreDeletedInOneLevelAndOnesGoneMeanwhileArePassedOver)
{
    const qsizetype vorher = gespeichert().size();
    // The third key does not exist in the table and stands for an entry deleted meanwhile. It must
    // not make the whole call fail, and the count drops by two, not three.
    ASSERT_TRUE(berichte::eintraegeLoeschen({{u"PERSONAL"_s, u"50"_s}, {u"QLAGER"_s, u"110"_s}, {u"ARPO"_s, u"999"_s}},
                                            sitzung()));
    EXPECT_EQ(gespeichert().size(), vorher - 2);
    EXPECT_EQ(eintrag("PERSONAL", "50"), QString());
    EXPECT_EQ(eintrag("QLAGER", "110"), QString());
    EXPECT_TRUE(nichtsGepuffert());
}

TEST_P(Berichtsverwaltung, ARefusedWriteLeavesTheTableAndTheBufferAsBefore)
{
    const QStringList vorher = gespeichert();
    // From here until ablehnenBeenden() the database refuses inserts into glrepo. The entry itself
    // is valid, so it passes the checks and fails only when it is written.
    ablehnen(u"glrepo"_s, u"INSERT"_s);
    EXPECT_FALSE(berichte::eintragSpeichern(neuerEintrag("ARPO", "88"), sitzung()));
    EXPECT_FALSE(boxes().isEmpty()) << "glTableUpdate reports the refusal";
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_TRUE(nichtsGepuffert()) << "no half save waits in the buffer for the next one";
    ablehnenBeenden();

    ablehnen(u"glrepo"_s, u"DELETE"_s);
    interaction().clear();
    // Two entries are given, and after the refusal both must still be there: a partly done
    // deletion would show in the comparison with `vorher`.
    EXPECT_FALSE(berichte::eintraegeLoeschen({{u"PERSONAL"_s, u"50"_s}, {u"QLAGER"_s, u"110"_s}}, sitzung()));
    EXPECT_FALSE(boxes().isEmpty());
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_TRUE(nichtsGepuffert());
    ablehnenBeenden();

    // the next save goes through whole
    ASSERT_TRUE(berichte::eintragSpeichern(neuerEintrag("ARPO", "88"), sitzung()));
    // The same key as in the refused save goes in now. A row left in the buffer would have given a
    // duplicate or more than one additional entry.
    EXPECT_EQ(gespeichert().size(), vorher.size() + 1);
}

TEST_P(Berichtsverwaltung, AnotherWorkstationsSaveIsSeenAtTheNextRead)
{
    andere({u"INSERT INTO \"glrepo\" (\"regr_nr\", \"repo_nr\", \"bez\", \"bericht\") VALUES ('ARPO', '66', 'Fremd', 'std_f')"_s});
    // a new entry of that key is refused, the changed stored one is written
    EXPECT_EQ(berichte::eintragPruefen(neuerEintrag("ARPO", "66"), s()), Pruefung::Doppelt);
    andere({u"UPDATE \"glrepo\" SET \"bez\" = 'Fremd geändert' WHERE \"repo_nr\" = '66'"_s});
    // Reads the row after the foreign update. The mask holds the other workstation's description,
    // so saving a changed program does not put the old description back.
    Eintragsmaske m = geladen("ARPO", "66");
    EXPECT_EQ(m.bez, u"Fremd geändert"_s);
    m.doform = u"awtest"_s;
    ASSERT_TRUE(berichte::eintragSpeichern(m, sitzung()));
    EXPECT_EQ(eintrag("ARPO", "66"), u"ARPO/66 Fremd geändert|std_f||awtest"_s);
    // an entry another workstation deleted is not written again
    andere({u"DELETE FROM \"glrepo\" WHERE \"repo_nr\" = '66'"_s});
    interaction().clear();
    // The mask still carries the key of a stored entry that no longer exists. The save has to fail
    // with one message and must not append the row as if it were new.
    EXPECT_FALSE(berichte::eintragSpeichern(m, sitzung()));
    EXPECT_EQ(eintrag("ARPO", "66"), QString());
    EXPECT_EQ(boxes().size(), 1);
}

TEST_P(Berichtsverwaltung, AGroupNeedsAFreeNumberAndAFreeRightsPosition)
{
    // `satz` is the record number of the group being edited, or -1 for a new one. `byte` is its
    // position in the rights string, and an empty `meldung` means the check must pass.
    struct Fall {
        const char *was;
        qint64 satz;
        const char *nummer;
        int byte;
        const char *meldung; // "" passes
    };
    // Fetches the record number by query because it is not known in advance. A group that is not
    // found gives 0.
    const auto satzVon = [this](const char *nr) {
        const auto r = s().query(
            db::Query(u"SELECT \"vz_recno\" FROM {glregr} WHERE \"regr_nr\" = ?"_s, {QString::fromUtf8(nr)}));
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toLongLong() : 0;
    };
    // Position 5 belongs to QLAGER: a new group may not take it, but QLAGER itself may keep it, as
    // the row with its own record number is left out of the comparison. 0 and 255 fall just
    // outside the range. 254 is still inside it and is refused only because another group has it.
    const Fall faelle[] = {
        {"a new group on a free position", -1, "NEU", 100, ""},
        {"a new group on the number of another", -1, "ARPO", 100, "Diese Nummer ist bereits angelegt !"},
        {"a new group on the position of another", -1, "NEU", 5, "Diese Position im Rechtestring ist bereits vergeben!"},
        {"position 0", -1, "NEU", 0, "Die Position im Rechtestring muss zwischen 1 und 254 liegen!"},
        {"position 255", -1, "NEU", 255, "Die Position im Rechtestring muss zwischen 1 und 254 liegen!"},
        {"position 254 of another", -1, "NEU", 254, "Diese Position im Rechtestring ist bereits vergeben!"},
        {"a group keeps its own position", satzVon("QLAGER"), "QLAGER", 5, ""},
        {"a group moving onto another's position", satzVon("QLAGER"), "QLAGER", 1,
         "Diese Position im Rechtestring ist bereits vergeben!"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        interaction().clear();
        // One flag serves both expectations: the return value, and whether the list of messages is
        // empty or holds exactly the given text.
        const bool gut = *f.meldung == '\0';
        EXPECT_EQ(berichte::gruppePruefen(s(), f.satz, QString::fromUtf8(f.nummer), f.byte), gut);
        EXPECT_EQ(boxes(), gut ? QStringList() : QStringList{QString::fromUtf8(f.meldung)});
    }
}

// Every TEST_P above runs once on SQLite and once on PostgreSQL. The two plain tests of the layout
// text need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Berichtsverwaltung, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
