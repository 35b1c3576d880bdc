// The person card stpers on both engines over a small staff table: its
// opening modes, the copy, the browsing order, the checks in their order, the
// save with the password and what follows it, the deletion and its failures,
// and the installation variants.

#include "forms/personal/stpers.h"
#include "forms/stamm/stvspe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/cp1252.h"
#include "programs/glutil/gltext.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

// Stands outside the unnamed namespace because googletest looks it up through the namespace of the
// type, and Qt's string list lives in the global one. It joins the entries so that a failed
// comparison stays on one line.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// Builds a person that passes the checks of a save, so a test can empty a single field and get the
// message for just that one. The password is stored as given, so a caller has to pass it already
// scrambled.
vz::db::RowValues person(const char *nr, const char *name1, const char *name2, const QString &passwort = {})
{
    // The number is plain Latin-1, the names are read as UTF-8. The note is stored with CR LF; the
    // copy test expects the edit field to show it with LF alone.
    return {{u"pers_nr"_s, QString::fromLatin1(nr)},
            {u"name1"_s, QString::fromUtf8(name1)},
            {u"name2"_s, QString::fromUtf8(name2)},
            {u"anrede"_s, u"Herr"_s},
            {u"ogr1"_s, u"ARB"_s},
            {u"ogr3"_s, u"01"_s},
            {u"ogr4"_s, u"L1"_s},
            {u"eindat"_s, QDate(2020, 1, 1)},
            {u"pzmod_nr1"_s, u"VZ"_s},
            {u"pzmod_nr1d"_s, QDate(2020, 1, 1)},
            {u"strasse"_s, u"Hauptstraße 1"_s},
            {u"text"_s, u"erste Zeile\r\nzweite Zeile"_s},
            {u"persinfpw"_s, passwort}};
}

// Completes a row of a dependent table with the number of its person. The values are taken by
// copy, so the caller's are left alone.
vz::db::RowValues anPerson(const char *nr, vz::db::RowValues werte = {})
{
    werte.insert(u"pers_nr"_s, QString::fromLatin1(nr));
    return werte;
}

// The six kinds of rows a deletion removes and the five it keeps.
const QStringList kGeloescht{u"zeitwert"_s, u"zeitperi"_s, u"zpla"_s, u"purl"_s, u"lobe"_s, u"tepe"_s};
// Both lists drive the seeding as well as the deletion tests, so moving a table from one to the
// other changes what a deletion is expected to do. A table added here must also be named in
// dictionary().
const QStringList kBehalten{u"zeit"_s, u"zeitstem"_s, u"perswart"_s, u"auftdisp"_s, u"mob_unit"_s};

class Stpers : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller receives a pointer into the buffer. A table that is seeded or
        // queried below has to be in this list.
        static const QByteArray text = dictionaryTables(
            {"glprog", "pers", "firm", "pegp", "logp", "zmod", "zmodtage", "ztag", "zkto", "zktosumm", "zpau", "zras",
             "zson", "zkal", "rtag", "zkar", "info", "auftpers", "zeitwert", "zeitperi", "zpla", "purl", "lobe", "tepe",
             "zeit", "zeitstem", "perswart", "auftdisp", "mob_unit", "kost", "hhst", "auftkopf"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // numbers and names in different orders: 200 Adler, 300 Meier, 100 Zorn
        out.append({u"pers"_s,
                    {person("100", "Zorn", "Zacharias"), person("200", "Adler", "Anna", glCrypt(u"GEHEIM"_s)),
                     person("300", "Meier", "Max")}});
        out.append({u"firm"_s, {{{u"firm_nr"_s, u"01"_s}, {u"bez"_s, u"Bauhof"_s}}}});
        out.append({u"kost"_s, {{{u"kost_nr"_s, u"K100"_s}, {u"bez"_s, u"Grünpflege"_s}}}});
        out.append({u"hhst"_s, {{{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"1.2300"_s}, {u"bez"_s, u"Unterhalt"_s}}}});
        out.append({u"auftkopf"_s, {{{u"auft_nr"_s, u"2026-0001"_s}, {u"text"_s, u"Winterdienst"_s}}}});
        out.append({u"pegp"_s, {{{u"pegp_nr"_s, u"ARB"_s}, {u"bez"_s, u"Arbeiter"_s}}}});
        out.append({u"logp"_s, {{{u"logp_nr"_s, u"L1"_s}, {u"bez"_s, u"Lohn eins"_s}}}});
        out.append({u"zmod"_s, {{{u"zmod_nr"_s, u"VZ"_s}, {u"bez"_s, u"Vollzeit"_s}, {u"tage"_s, 7}},
                                {{u"zmod_nr"_s, u"TZ"_s}, {u"bez"_s, u"Teilzeit"_s}}}});
        // The open period starts on 10 March 2026. The target time test relies on it: a person who
        // entered on 1 March gets days from the 10th on.
        out.append({u"info"_s, {{{u"plz"_s, 99}, {u"pvondat"_s, QDate(2026, 3, 10)}}}});
        QList<vz::db::RowValues> tage;
        for (int t = 1; t <= 7; ++t)
            tage.append({{u"zmod_nr"_s, u"VZ"_s}, {u"lfd_nr"_s, t}, {u"ztag_nr"_s, t <= 5 ? u"NORMAL"_s : u"FREI"_s}});
        out.append({u"zmodtage"_s, tage});
        // FREI has a row here, without a target time. Weekend days therefore count as target time
        // days: 14 March 2026 is a Saturday, and an entry on it gives rows for the 14th, 15th and
        // 16th.
        out.append({u"ztag"_s, {{{u"ztag_nr"_s, u"NORMAL"_s}, {u"bez"_s, u"Normal"_s}, {u"sollzeit1"_s, 480}},
                                {{u"ztag_nr"_s, u"FREI"_s}, {u"bez"_s, u"Frei"_s}}}});
        // rows hanging on person 300 (no staff hours) and on 100 (staff hours)
        for (const QString &t : kGeloescht + kBehalten) {
            // the tables with unique keys of their own get distinct keys
            auto schluessel = [&t](int n) {
                // n is 1 for person 300 and 2 for person 200, which makes the units G1 and G2. The
                // device test builds on these two names.
                if (t == u"auftdisp"_s)
                    return vz::db::RowValues{{u"disp_nr"_s, n}};
                if (t == u"mob_unit"_s)
                    return vz::db::RowValues{{u"unit_nr"_s, u"G"_s + QString::number(n)}};
                return vz::db::RowValues{};
            };
            // Person 200 gets a row in the same tables, so that a deletion of 300 which reaches
            // too far is noticed.
            out.append({t, {anPerson("300", schluessel(1)), anPerson("200", schluessel(2))}});
        }
        // Only person 100 has booked hours. A booking blocks a deletion, so 300 can be deleted
        // unless a test adds one.
        out.append({u"auftpers"_s, {anPerson("100", {{u"auft_nr"_s, u"A1"_s}})}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // The base class may have skipped the test or failed, which does not end this function by
        // itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With "99" the badge and password fields are open for input; the test of the installation
        // variants also covers "0", where they are closed.
        env.set(u"zess"_s, u"99"_s);
        env.set(u"mobil"_s, u"0"_s);
        // Emptied so that a test can tell whether a save or a deletion has set the word.
        env.set(u"mobil_exporteinzeln"_s, QString());
        // Stands in for the rate form. The mode is read at the moment of the call, so an entry
        // such as "N:600" shows both what the card had set for the form and which person it
        // passed.
        vz::kl::formAnmelden(u"stvspebe"_s, [this](const QVariantList &args) {
            ratenform << env.text(u"stammdatenmodus"_s) + u':' + args.value(0).toString();
        });
    }
    void TearDown() override
    {
        // The checkpoint function is shared by all cards and often captures the fixture, so it
        // must not stay in place for the next test.
        stpers::setPruefpunkt({});
        vz::kl::formAnmelden(u"stvspebe"_s, {});
        FormDatenTest::TearDown();
    }

    // Opens the card with a mode and a key.
    bool oeffnenMit(stpers &k, const QString &modus, const QString &schluessel = {})
    {
        // The card takes its mode and key from the environment when it opens, so both are set
        // before oeffnen. The key is written even when empty, to wipe one left from an earlier
        // case.
        env.set(u"stammdatenmodus"_s, modus);
        env.set(u"toawkey"_s, schluessel);
        return oeffnen(k);
    }
    // Number and name in one text: "200/Adler" for a shown person, "/Zorn" for a copy without a
    // number, "/" for an empty record.
    static QString gezeigt(const stpers &k) { return k.txtPers_nr->text().trimmed() + u'/' + k.txtName1->text().trimmed(); }

    // What another connection reads of the table.
    int anzahl(const QString &tabelle, const QString &nr)
    {
        // The table name goes into the statement text, the number is bound as a value.
        auto r = programm->query(vz::db::Query(
            u"SELECT count(*) FROM {%1} WHERE \"pers_nr\" = ?"_s.arg(tabelle), {nr}));
        EXPECT_TRUE(r.ok());
        // -1 equals no count that a test expects, so a failed query cannot pass for an empty
        // table.
        return r.ok() ? r->rows.front().front().toInt() : -1;
    }
    QVariant gespeichert(const QString &nr, const QString &feld)
    {
        auto r = programm->query(vz::db::Query(u"SELECT \"%1\" FROM {pers} WHERE \"pers_nr\" = ?"_s.arg(feld),
                                               {nr}));
        // A failed query and a person that does not exist both give an invalid value, which reads
        // as empty text. A test that expects an empty field should therefore also show that the
        // row exists.
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front();
    }
    // The personal-data log, each record unscrambled and without its padding.
    QStringList logbuch() const
    {
        QFile f(folder().folder() + u"/ZEITPERS.FPT"_s);
        QStringList out;
        // Without a file there is no record; the tests take the empty list as "nothing was
        // logged".
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray alles = f.readAll();
        // A record takes 252 bytes, of which the first 250 are content and the last two are left
        // out. An incomplete record at the end is ignored.
        for (qsizetype i = 0; i + 252 <= alles.size(); i += 252)
        {
            QByteArray satz = alles.mid(i, 250);
            // The padding is plain blanks and has to go before the decoding, which would turn each
            // blank, 32, into 224.
            while (satz.endsWith(' '))
                satz.chop(1);
            for (char &b : satz) {
                const auto c = static_cast<unsigned char>(b);
                // Each byte c is stored as 256 - c, and the same step takes it back: "M" is 77,
                // stored as 179, and 256 - 179 is 77. 0 and 128 are their own counterparts and
                // stay as they are.
                if (c != 0 && c != 128)
                    b = static_cast<char>(256 - c);
            }
            // The bytes are Windows-1252 text, so the conversion to Unicode comes after the
            // decoding.
            out << vz::fromCp1252(satz);
        }
        return out;
    }
    // Every text the card's controls show.
    static QString alleTexte(const stpers &k)
    {
        QString out;
        // Takes text() as well as displayText(): a password field shows dots but would still hand
        // out its real content through text().
        for (const QLineEdit *e : k.findChildren<QLineEdit *>())
            out += e->text() + e->displayText() + u'|';
        for (const QPlainTextEdit *e : k.findChildren<QPlainTextEdit *>())
            out += e->toPlainText() + u'|';
        for (const QLabel *l : k.findChildren<QLabel *>())
            out += l->text() + u'|';
        return out;
    }
    // The fields every save needs, filled in the new record.
    static bool pflichtfelder(stpers &k, const QDate &eintritt = QDate(2026, 1, 1))
    {
        // Writes straight into the record, past the controls. The group for wage types is not set,
        // since a new record already starts with "ARB". The week model's date is fixed; the entry
        // date is the caller's, because it decides whether target times are laid down.
        const bool ok = k.hauptTabelle()
                            ->replace({{u"ogr3"_s, u"01"_s}, {u"ogr4"_s, u"L1"_s}, {u"pzmod_nr1"_s, u"VZ"_s},
                                       {u"pzmod_nr1d"_s, QDate(2026, 1, 1)}, {u"eindat"_s, eintritt}})
                            .ok();
        // The controls do not follow a direct write to the record, so they are read again.
        k.Refresh();
        return ok;
    }
    // The transient texts shown so far.
    QStringList hinweise() const
    {
        QStringList out;
        for (const auto &e : text.entries())
            out << e.text;
        return out;
    }
    static void schliessen(stpers &k)
    {
        // Discards what is pending, so that the card has no unsaved changes when it is left. This
        // also allows the call after a test that ended in a refused save.
        if (k.neuePerson() || k.geaendert())
            k.Verwerfen();
        k.Verlassen();
        // Lets events that were posted on leaving run while the card still exists.
        QApplication::processEvents();
    }

    // One entry "mode:number" per opening of the rate form, in the order of the calls.
    QStringList ratenform;
};

// ---- opening

TEST_P(Stpers, TheModesOpenTheCardOnTheirRecord)
{
    const struct {
        const char *modus;
        const char *schluessel;
        const char *zuerst;  // number/name shown
        bool neu;
        const char *weiter;  // after "next", for a shown person
    } faelle[] = {
        {"B", "200", "200/Adler", false, "300/Meier"}, // browsing by number after B
        {"", "", "200/Adler", false, "300/Meier"},      // by name: Adler, Meier, Zorn
        {"0", "", "200/Adler", false, "300/Meier"},
        {"K", "100", "/Zorn", true, nullptr},           // a copy: every field but the number
        {"K", "999", "/", true, nullptr},              // the source vanished: a plain new record
        {"N", "", "/", true, nullptr},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.modus + u" "_s.toStdString() + f.schluessel);
        // A new card for each case, because mode and key are read at opening.
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, QString::fromLatin1(f.modus), QString::fromLatin1(f.schluessel)));
        EXPECT_EQ(gezeigt(k), QString::fromLatin1(f.zuerst));
        EXPECT_EQ(k.neuePerson(), f.neu);
        if (f.neu) {
            EXPECT_TRUE(k.txtPers_nr->isEnabled());
            // An unsaved new record has no neighbours, so browsing is off while the number field
            // is open.
            EXPECT_FALSE(k.lNavButton);
            EXPECT_TRUE(k.getPasswort->text().isEmpty());
            // "ARB" comes from the source for a copy, but the plain new record starts with it too.
            EXPECT_EQ(k.getcboOgr1->wert().toString().trimmed(), u"ARB"_s);
            EXPECT_EQ(k.labIntern1->text(), u"0,00 €"_s);
        }
        if (f.weiter) {
            EXPECT_TRUE(k.NaechsterSatz());
            EXPECT_EQ(gezeigt(k), QString::fromLatin1(f.weiter));
            // The table's "next" looks the same for both orders, since 300/Meier follows 200/Adler
            // by number and by name. The second step tells them apart: by name Zorn, number 100,
            // comes after Meier.
            if (QString::fromLatin1(f.modus) != u"B"_s) {
                EXPECT_TRUE(k.NaechsterSatz());
                EXPECT_EQ(gezeigt(k), u"100/Zorn"_s) << "name order";
            }
        }
        // Mode B must use up the key it was opened with. For the other modes the condition holds
        // without a check.
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty() || QString::fromLatin1(f.modus) != u"B"_s);
        schliessen(k);
        // Leaving the card puts the mode back to "0", so the next opening does not inherit it.
        EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"0"_s);
    }
}

TEST_P(Stpers, ACopyCarriesEveryFieldButNumberAndPasswordAndIsSavedAsANewPerson)
{
    stpers k;
    // Person 200 is the one with a password, which makes it the source that can show whether a
    // copy takes it along.
    ASSERT_TRUE(oeffnenMit(k, u"K"_s, u"200"_s));
    EXPECT_EQ(k.edtText->toPlainText(), u"erste Zeile\nzweite Zeile"_s);
    eintippen(k.txtPers_nr, u"k400"_s); // keys become upper case
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(u"K400"_s, u"name1"_s).toString().trimmed(), u"Adler"_s);
    EXPECT_EQ(gespeichert(u"K400"_s, u"strasse"_s).toString().trimmed(), u"Hauptstraße 1"_s);
    EXPECT_TRUE(gespeichert(u"K400"_s, u"persinfpw"_s).toString().trimmed().isEmpty()) << "a copy gets no password";
    // Only a new person opens the rate form; the number is passed in its upper-case form.
    EXPECT_EQ(ratenform, QStringList{u"N:K400"_s});
    // a second copy of the same source
    ASSERT_TRUE(k.Neu());
    EXPECT_EQ(gezeigt(k), u"/Adler"_s);
    eintippen(k.txtPers_nr, u"401"_s);
    // The source stays remembered after the first copy was saved, so Neu starts from Adler again
    // and not from an empty record.
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(gespeichert(u"401"_s, u"name1"_s).toString().trimmed(), u"Adler"_s);
    schliessen(k);
}

// ---- the password

TEST_P(Stpers, ThePasswordIsNeverShownDecodedAndIsStoredScrambled)
{
    // nullptr and "" are different cases. An untouched field keeps the stored password, an emptied
    // one deletes it. "neu7" is stored as the scrambled "NEU7", so the input is turned into upper
    // case first.
    const struct {
        const char *getippt; // nullptr: the field untouched
        QString gespeichert;
    } faelle[] = {
        {nullptr, glCrypt(u"GEHEIM"_s)},
        {"neu7", glCrypt(u"NEU7"_s)},
        {"", QString()},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt ? f.getippt : "(untouched)");
        // The case before may have changed or removed the password, so it is put back before the
        // card opens and reads it.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {pers} SET \"persinfpw\" = ? WHERE \"pers_nr\" = ?"_s,
                                                    {glCrypt(u"GEHEIM"_s), u"200"_s}))
                        .ok());
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"200"_s));
        const QString texte = alleTexte(k);
        // Neither the plain nor the scrambled form may appear in a control, also not behind the
        // dots.
        EXPECT_FALSE(texte.contains(u"GEHEIM"_s));
        EXPECT_FALSE(texte.contains(glCrypt(u"GEHEIM"_s)));
        EXPECT_EQ(k.getPasswort->text(), stpers::passwortMaske()) << "a fixed mask, not the length";
        // Changes another field, so that there is something to save even when the password is left
        // alone.
        eintippen(k.txtName2, u"Anne"_s);
        if (f.getippt) {
            k.getPasswort->setFocus();
            k.getPasswort->selectAll();
            // Removes the selected mask. In the "" case nothing is typed after this, and the field
            // stays empty.
            QTest::keyClick(k.getPasswort, Qt::Key_Backspace);
            tippen(k.getPasswort, QString::fromLatin1(f.getippt));
        }
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(gespeichert(u"200"_s, u"persinfpw"_s).toString().trimmed(), f.gespeichert);
        // After the save the typed password must have left the field again.
        EXPECT_FALSE(alleTexte(k).contains(u"NEU7"_s));
        schliessen(k);
    }
    // The log notes the changes of persons and must not carry the password in either spelling.
    for (const QString &satz : logbuch())
        EXPECT_FALSE(satz.contains(u"GEHEIM"_s) || satz.contains(u"NEU7"_s)) << satz.toStdString();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// ---- checks and saving

TEST_P(Stpers, TheChecksComeInTheirOrder)
{
    // In the order in which the checks run. The loop below relies on it, so a new check has to be
    // entered at its place.
    const struct {
        const char *feld;
        QVariant wert;
        const char *meldung;
    } faelle[] = {
        {"pzmod_nr1", u""_s, "Sie müssen ein Wochenmodell hinterlegen!"},
        {"pzmod_nr1d", QDate(), "Sie müssen ein Datum zum Wochenmodell hinterlegen!"},
        {"ogr3", u""_s, "Sie müssen einen Betrieb angeben!"},
        {"ogr4", u""_s, "Sie müssen eine Verrechnungssatzgruppe zuordnen!"},
        {"ogr1", u""_s, "Sie müssen eine Gruppe für Lohnarten zuordnen!"},
        {"eindat", QDate(), "Sie müssen einEintrittsdatum eintragen!"},
    };
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"300"_s));
    vz::db::Cursor *c = k.hauptTabelle();
    // each case empties one more field: the message is that of the earliest check
    for (int i = static_cast<int>(std::size(faelle)) - 1; i >= 0; --i) {
        // The loop starts with the last entry and never refills a field. In the first round only
        // the entry date is empty, in the last one all six are, and the message about the week
        // model has to win.
        ASSERT_TRUE(c->replace(QString::fromLatin1(faelle[i].feld), faelle[i].wert).ok());
        // Clears the boxes of the round before, so the comparison sees those of this save only.
        interaction().clear();
        EXPECT_FALSE(k.Speichern());
        EXPECT_EQ(boxen().join(u" | "_s).toStdString(), QString(QString::fromUtf8(faelle[i].meldung)).toStdString());
    }
    // Six refused saves must leave the stored row as it was, although the record in the card had
    // been emptied.
    EXPECT_EQ(gespeichert(u"300"_s, u"ogr3"_s).toString().trimmed(), u"01"_s) << "nothing written";
    EXPECT_TRUE(logbuch().isEmpty());
    k.Verwerfen();
    // a new person: the key field first, then the taken number
    ASSERT_TRUE(k.Neu());
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(), QString(u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s).toStdString());
    // Number 100 is Zorn's, so this has to be refused by the check, before the database is asked
    // to write.
    eintippen(k.txtPers_nr, u"100"_s);
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(), QString(u"Eine Person mit dieser Nummer ist bereits angelegt !"_s).toStdString());
    k.Verwerfen();
    schliessen(k);
}

TEST_P(Stpers, ANumberTakenFromAnotherSessionIsRefusedByTheKeyAndNothingFollows)
{
    stpers k;
    // Switches the mobile export on. The word for the queue must still stay empty below, because
    // the save fails.
    env.set(u"mobil"_s, u"1"_s);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    eintippen(k.txtPers_nr, u"500"_s);
    eintippen(k.txtName1, u"Neumann"_s);
    k.getPasswort->setFocus();
    tippen(k.getPasswort, u"abc"_s);
    ASSERT_TRUE(pflichtfelder(k));
    // "speichern.geprueft" is reached when the checks have passed and nothing is written yet. The
    // insert at this point plays another session that takes number 500 in between, so only the key
    // of the table can notice it.
    stpers::setPruefpunkt([this](const char *punkt) {
        if (qstrcmp(punkt, "speichern.geprueft") == 0) {
            EXPECT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {pers} (\"pers_nr\", \"name1\") VALUES (?, ?)"_s,
                                                        {u"500"_s, u"Andere"_s}))
                            .ok());
        }
        // True lets the save go on; false would make it fail at this point.
        return true;
    });
    EXPECT_FALSE(k.Speichern());
    // Not the message of the check but the one for a key conflict, which shows that the check had
    // let the number through.
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(), QString(u"1884 Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s).toStdString());
    EXPECT_EQ(gespeichert(u"500"_s, u"name1"_s).toString().trimmed(), u"Andere"_s);
    // The row with number 500 now belongs to the other person and must not receive the password
    // typed here.
    EXPECT_TRUE(gespeichert(u"500"_s, u"persinfpw"_s).toString().trimmed().isEmpty());
    // Log, rate form and queue word follow a successful save only, so none of them may have a
    // trace of this one.
    EXPECT_TRUE(logbuch().isEmpty());
    EXPECT_TRUE(ratenform.isEmpty());
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
    EXPECT_TRUE(k.neuePerson()) << "the changes stay pending";
    EXPECT_TRUE(k.geaendert());
    // Taken out again because it would insert the foreign person once more at a further save.
    stpers::setPruefpunkt({});
    k.Verwerfen();
    schliessen(k);
}

TEST_P(Stpers, ASaveLogsItsRecordAndSetsTheQueueWord)
{
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"300"_s));
    eintippen(k.txtName2, u"Moritz"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    // The card was opened on an existing person, so Neu gives an empty record and not a copy.
    ASSERT_TRUE(k.Neu()) << boxen().join(u" | "_s).toStdString();
    eintippen(k.txtPers_nr, u"600"_s);
    eintippen(k.txtName1, u"Neu"_s);
    eintippen(k.txtName2, u"Nina"_s);
    ASSERT_TRUE(pflichtfelder(k));
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    // the same new person saved again is a change
    eintippen(k.txtName2, u"Nora"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    const QStringList log = logbuch();
    ASSERT_EQ(log.size(), 3) << log.join(u" | "_s).toStdString();
    // Compares the end of the record alone: kind of change, number and name, separated by "#!#".
    EXPECT_TRUE(log[0].endsWith(u"Datensatz geändert:#!#300#!#Meier,Moritz"_s)) << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith(u"Datensatz neu:#!#600#!#Neu,Nina"_s)) << log[1].toStdString();
    EXPECT_TRUE(log[2].endsWith(u"Datensatz geändert:#!#600#!#Neu,Nora"_s)) << log[2].toStdString();
    // Three saves, one entry: neither the change to 300 nor the second save of 600 opens the form.
    EXPECT_EQ(ratenform, QStringList{u"N:600"_s}) << "the rate form only for the new person";
    // The word is set although SetUp has switched the mobile export off with "0".
    EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Pers"_s);
    schliessen(k);
}

// The rate form that a new person's save opens runs in the card's session,
// whose rate table the card's rate displays read: the rate typed there is
// stored and the card shows it.
TEST_P(Stpers, TheRateFormOfANewPersonStoresItsRateInTheCardsSession)
{
    // Puts the real rate form in the place of the recorder from SetUp, so ratenform stays empty in
    // this test.
    stvspeAnmelden();
    vz::ui::WidgetFormRunner runner;
    vz::ui::setFormRunner(&runner);
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    eintippen(k.txtPers_nr, u"600"_s);
    eintippen(k.txtName1, u"Neu"_s);
    // 1 April lies after the day the tests run on, 16 March 2026, and the save goes on to the rate
    // form without a target time run.
    ASSERT_TRUE(pflichtfelder(k, QDate(2026, 4, 1))); // no target times to lay down
    bool gezeigt = false;
    // Has to be set up before Speichern. The save opens the form and waits for it, so the dialog
    // can be filled in only from within that call.
    beimDialog<stvspebe>([&](stvspebe &d) {
        gezeigt = true;
        eintippen(d.getGiltab, u"01.03.2026"_s);
        eintippen(d.getEwert, u"45,00"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Counted over another connection, so the rate has really been stored and is not just held in
    // the card.
    EXPECT_EQ(anzahl(u"lobe"_s, u"600"_s), 1);
    // The card has refreshed its rate display by itself after the form closed; the test does not
    // call Refresh.
    EXPECT_EQ(k.labIntern1->text().trimmed(), u"45,00 €"_s);
    schliessen(k);
    // The runner is a local object and has to be unregistered before the function ends.
    vz::ui::setFormRunner(nullptr);
}

TEST_P(Stpers, ANewPersonGetsTargetTimesFromItsFirstDayToToday)
{
    // The run ends on the tests' current day, 16 March 2026, and counts that day: 10 to 16 March
    // are 7 days, 14 to 16 March are 3, weekend included.
    const struct {
        QDate eintritt;
        int tage;
        QDate erster;
    } faelle[] = {
        {QDate(2026, 3, 1), 7, QDate(2026, 3, 10)}, // before the open period: from its start
        {QDate(2026, 3, 14), 3, QDate(2026, 3, 14)},
        {QDate(2026, 4, 1), 0, QDate()},            // a later entry date: none
    };
    int n = 0;
    // Counts the runs over all cases, because the hints are collected over the whole test and not
    // per card.
    qsizetype laeufe = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.eintritt.toString().toStdString());
        // 700, 701 and 702, so the persons of the cases do not meet.
        const QString nr = QString::number(700 + n++);
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        eintippen(k.txtPers_nr, nr);
        eintippen(k.txtName1, u"Neu"_s);
        ASSERT_TRUE(pflichtfelder(k, f.eintritt));
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(anzahl(u"zeit"_s, nr), f.tage);
        auto r = programm->query(vz::db::Query(u"SELECT min(\"datum\") FROM {zeit} WHERE \"pers_nr\" = ?"_s, {nr}));
        ASSERT_TRUE(r.ok());
        // Without rows min() gives NULL, which becomes an invalid date and so equals the QDate()
        // of the third case.
        EXPECT_EQ(r->rows.front().front().toDate(), f.erster);
        // A case without target times must not show the hint either, so it does not raise the
        // expected count.
        laeufe += f.tage > 0 ? 1 : 0;
        EXPECT_EQ(hinweise().count(u"Sollzeiten werden angelegt..."_s), laeufe);
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        schliessen(k);
    }
}

TEST_P(Stpers, AFailedTargetTimeRunIsReportedAndThePersonStaysSaved)
{
    // Makes the run fail after it has written its rows. The rows it wrote must therefore be taken
    // back, not merely never be written.
    stpers::setPruefpunkt([](const char *punkt) { return std::string(punkt) != "vorverarbeitung.geschrieben"; });
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    eintippen(k.txtPers_nr, u"710"_s);
    eintippen(k.txtName1, u"Neu"_s);
    ASSERT_TRUE(pflichtfelder(k, QDate(2026, 3, 14)));
    // Still true: the person is stored before the target times are laid down, and the failure of
    // the run does not undo that.
    EXPECT_TRUE(k.Speichern());
    EXPECT_EQ(anzahl(u"pers"_s, u"710"_s), 1) << "the person stays saved";
    EXPECT_EQ(anzahl(u"zeit"_s, u"710"_s), 0) << "no target time of the failed run";
    EXPECT_EQ(anzahl(u"zeitwert"_s, u"710"_s), 0);
    EXPECT_EQ(boxen().size(), 1) << "the failure is reported";
    // The record counts as saved. Were it still pending, the next save would try to create person
    // 710 a second time.
    EXPECT_FALSE(k.geaendert());
    EXPECT_EQ(gezeigt(k), u"710/Neu"_s);
    const QStringList log = logbuch();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(u"Datensatz neu:#!#710"_s)) << log[0].toStdString();
    // Log entry, rate form and queue word belong to the stored person and come in spite of the
    // failed run.
    EXPECT_EQ(ratenform, QStringList{u"N:710"_s});
    EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Pers"_s);
    // nothing of the failed run is left for the next save
    eintippen(k.txtName2, u"Nils"_s);
    // Person 710 exists by now, so this save is a plain change. It does not start the run again,
    // and the checkpoint that is still set is not met.
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(u"710"_s, u"name2"_s).toString().trimmed(), u"Nils"_s);
    EXPECT_EQ(anzahl(u"zeit"_s, u"710"_s), 0);
    EXPECT_EQ(anzahl(u"zeitwert"_s, u"710"_s), 0);
    schliessen(k);
}

TEST_P(Stpers, ASaveRewritesThePersonsLineOnTheDevicesThatExportPersons)
{
    VAZIDO_REQUIRE_MARIADB();
    // The text sent to each device holds one line per person, ended by a carriage return. The
    // doubled backslash leaves "\r" to the server, which turns it into that character.
    ASSERT_EQ(mariaDbSql(u"CREATE TABLE mob_expo (Nr int(10) NOT NULL auto_increment, Bez char(100), Inhalt mediumtext, "
                         "UNIT_ID varchar(10) NOT NULL, PRIMARY KEY (Nr)); "
                         "INSERT INTO mob_expo (Bez, Inhalt, UNIT_ID) VALUES "
                         "('pers', '300;Meier;Max;\\r200;Adler;Anna;\\r', 'G1'), "
                         "('pers', '300;Meier;Max;\\r', 'G2'), "
                         "('pers', '200;Adler;Anna;\\r', 'G3'), "
                         "('pers', '300;Meier;Max;\\r', 'G4');"_s)
                  .exitCode,
              0);
    // G1 and G2 come from the seeds and are only given their export lists. G1 has persons as one
    // of two entries, G2 as the only one, so the list has to be searched and not compared as a
    // whole.
    for (const auto &[unit, export_] : {std::pair{"G1", "Personen,Fahrzeuge"}, std::pair{"G2", "Personen"}}) {
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {mob_unit} SET \"unitexport\" = ? WHERE \"unit_nr\" = ?"_s,
                                                    {QString::fromLatin1(export_), QString::fromLatin1(unit)}))
                        .ok());
    }
    // G3 exports persons but lacks the line; G4 exports no persons
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {mob_unit} (\"unit_nr\", \"unitexport\") VALUES (?, ?), (?, ?)"_s,
                                                {u"G3"_s, u"Personen"_s, u"G4"_s, u"Fahrzeuge"_s}))
                    .ok());
    // Both settings are needed for the transfer: the switch for the mobile export and the data
    // source of the web database.
    env.set(u"mobil"_s, u"1"_s);
    env.set(u"odbcweb"_s, mariaDbServer()->dsn);
    // Shows each carriage return as "|" and keeps the order of the inserts, which makes the four
    // contents comparable as one text.
    const QString inhalt = u"SELECT CONCAT(UNIT_ID, '=', REPLACE(Inhalt, '\\r', '|')) FROM mob_expo ORDER BY Nr"_s;
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"300"_s));
    eintippen(k.txtName2, u"Moritz"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    // The line of 300 is replaced in place and Adler's beside it is untouched. G3 gets no new
    // line, and G4 keeps the old name.
    EXPECT_EQ(mariaDbColumn(inhalt).join(u' ').toStdString(),
              "G1=300;Meier;Moritz;|200;Adler;Anna;| G2=300;Meier;Moritz;| G3=200;Adler;Anna;| G4=300;Meier;Max;|");
    // a person with an exit date is sent to no device
    ASSERT_TRUE(k.hauptTabelle()->replace(u"ausdat"_s, QDate(2026, 3, 31)).ok());
    eintippen(k.txtName2, u"Mats"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(inhalt).join(u' ').toStdString(),
              "G1=300;Meier;Moritz;|200;Adler;Anna;| G2=300;Meier;Moritz;| G3=200;Adler;Anna;| G4=300;Meier;Max;|");
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    schliessen(k);
}

TEST_P(Stpers, APictureThatIsMissingOrNoImageLeavesTheFrameEmptyAndThePathKept)
{
    const QString bild = folder().folder() + u"/bild.png"_s;
    QImage(4, 4, QImage::Format_RGB32).save(bild);
    const QString keinBild = folder().folder() + u"/text.jpg"_s;
    QFile f(keinBild);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file that exists and has an image's extension but no image content, unlike the paths below
    // that lead nowhere.
    f.write("kein Bild");
    f.close();
    const struct {
        QString pfad;
        bool gezeigt;
    } faelle[] = {{bild, true}, {keinBild, false}, {folder().folder() + u"/fehlt.jpg"_s, false}, {u"Q:/bilder/x.jpg"_s, false}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {pers} SET \"bildpfad\" = ? WHERE \"pers_nr\" = ?"_s,
                                                    {fall.pfad, u"200"_s}))
                        .ok());
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"200"_s));
        // The frame holds a picture only where the file could be read as an image; the other three
        // cases leave it empty without a message.
        EXPECT_EQ(!k.imgBild->pixmap().isNull(), fall.gezeigt);
        // Changes an unrelated field, so that a real save takes place and could overwrite the
        // path.
        eintippen(k.txtName2, u"Anne"_s);
        ASSERT_TRUE(k.Speichern());
        // The path is data of its own and must survive a save even if its file cannot be shown on
        // this machine.
        EXPECT_EQ(gespeichert(u"200"_s, u"bildpfad"_s).toString().trimmed(), fall.pfad);
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        schliessen(k);
    }
}

TEST_P(Stpers, ThePictureButtonChoosesTheFileAndACancelledChoiceRemovesThePicture)
{
    const QString ordner = folder().folder() + u"/bilder"_s;
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString bild = ordner + u"/anna.jpg"_s;
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(bild, "JPG"));
    env.set(u"bilderpfad"_s, ordner);
    QString antwort = bild;
    QStringList dialoge;
    // Replaces the file dialog: it notes start folder, filter and title and returns the current
    // answer. The answer is captured by reference, so the test can change it between two clicks.
    glSetOeffnenDateiwahl([&](QWidget *, const QString &start, const QString &filter, const QString &titel) {
        dialoge << start + u'|' + filter + u'|' + titel;
        return antwort;
    });
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"200"_s));
    klicken(k.butBild);
    // The dialog starts in the folder set as "bilderpfad".
    EXPECT_EQ(dialoge, QStringList{ordner + u"|Bilder (*.jpg *.JPG *.jpeg)|Bilder"_s});
    EXPECT_FALSE(k.imgBild->pixmap().isNull());
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(u"200"_s, u"bildpfad"_s).toString().trimmed(), bild);
    // An empty answer is what a cancelled dialog returns. On the card this means "no picture" and
    // not "leave it as it is", so the stored path is emptied by the save that follows.
    antwort.clear();
    klicken(k.butBild);
    EXPECT_TRUE(k.imgBild->pixmap().isNull());
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(u"200"_s, u"bildpfad"_s).toString().trimmed(), QString());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // The function refers to local variables and must not outlive them.
    glSetOeffnenDateiwahl({});
    schliessen(k);
}

TEST_P(Stpers, CostCentreBudgetPostAndStandardOrderAreLookedUpAndSaved)
{
    // With 105 the budget post takes the cost centre's place, so the second case types its number
    // into the other field and expects it in another column.
    const struct {
        const char *plz;
        bool hhst; // the budget post in the cost centre's place
        const char *getippt;
        const char *feld;
        const char *gespeichert;
    } faelle[] = {
        {"99", false, "K100", "kost_nr", "K100"},
        {"105", true, "1.2300", "ahst_nr", "1.2300"},
        {"99", false, "2026-0001", "auft_nr", "2026-0001"},
    };
    env.set(u"kost"_s, u"0"_s); // would keep the cost centre closed elsewhere
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.feld);
        // The number of the installation is changed before the card opens, since it decides there
        // which of the two fields is usable.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = ?"_s,
                                                    {QString::fromLatin1(f.plz).toInt()}))
                        .ok());
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"300"_s));
        // Picks the search field that belongs to the column: the standard order by its name,
        // otherwise cost centre or budget post by the flag.
        vz::kl::suchenfeld *feld = QString::fromLatin1(f.feld) == u"auft_nr"_s ? k.Suchenauftragneu1
                                   : f.hhst                                  ? k.gethhst_nr
                                                                             : k.getKost_Nr;
        // The standard order lies on the second page, and a field on a hidden page could not take
        // the focus for the typing below.
        if (feld == k.Suchenauftragneu1)
            k.pageframe()->setCurrentIndex(1);
        EXPECT_TRUE(feld->textfeld()->isEnabled());
        feld->textfeld()->setFocus();
        tippen(feld->textfeld(), QString::fromLatin1(f.getippt));
        // Return makes the field look up what was typed; the key checked below is the result of
        // that lookup.
        QTest::keyClick(feld->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(feld->schluesselText().trimmed(), QString::fromLatin1(f.gespeichert));
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(gespeichert(u"300"_s, QString::fromLatin1(f.feld)).toString().trimmed(),
                  QString::fromLatin1(f.gespeichert));
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        schliessen(k);
    }
}

// ---- deletion

TEST_P(Stpers, DeletingRemovesSixKindsOfRowsAndKeepsFive)
{
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"300"_s));
    // The answer is queued in advance, because Loeschen asks its question and goes on within the
    // same call.
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k.Loeschen()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(anzahl(u"pers"_s, u"300"_s), 0);
    for (const QString &t : kGeloescht)
        EXPECT_EQ(anzahl(t, u"300"_s), 0) << t.toStdString();
    for (const QString &t : kBehalten)
        EXPECT_EQ(anzahl(t, u"300"_s), 1) << t.toStdString();
    // The six tables hold a row of person 200 as well, so a delete without the restriction to the
    // number would show here.
    for (const QString &t : kGeloescht)
        EXPECT_EQ(anzahl(t, u"200"_s), 1) << "another person's rows stay: " << t.toStdString();
    // Opened by number, so the one before 300 is 200.
    EXPECT_EQ(gezeigt(k), u"200/Adler"_s) << "the previous person";
    const QStringList log = logbuch();
    ASSERT_EQ(log.size(), 1) << log.join(u" | "_s).toStdString();
    // The name has to come from the record before its deletion, as it can no longer be read
    // afterwards.
    EXPECT_TRUE(log[0].endsWith(u"Datensatz geloescht:#!#300#!#Meier,Max"_s)) << log[0].toStdString();
    EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Pers"_s);
    EXPECT_TRUE(hinweise().contains(u"Daten wurden gelöscht"_s));
    schliessen(k);
}

TEST_P(Stpers, AFailedDeletionLeavesEveryRowAndTheCardOnThePerson)
{
    // Three moments of failure: a booking that exists before the deletion starts, one that arrives
    // before the statements run, and an error after they have run.
    const struct {
        const char *fall;
        const char *punkt;
        const char *meldung;
    } faelle[] = {
        {"booked before", nullptr, "Für diesen Mitarbeiter wurden bereits Buchungen erfaßt."},
        {"booked meanwhile", "loeschen.vorher", "Für diesen Mitarbeiter wurden bereits Buchungen erfaßt."},
        {"failure after the statements", "loeschen.geloescht", "Die Person konnte nicht gelöscht werden."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        const bool vorher = f.punkt == nullptr;
        if (vorher) {
            ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftpers} (\"pers_nr\", \"auft_nr\") VALUES (?, ?)"_s,
                                                        {u"300"_s, u"A9"_s}))
                            .ok());
        }
        // Empty for the first case. No checkpoint has an empty name, so the function below lets
        // everything pass.
        const QString punkt = f.punkt ? QString::fromLatin1(f.punkt) : QString();
        stpers::setPruefpunkt([this, punkt](const char *p) {
            if (QString::fromLatin1(p) != punkt)
                return true;
            // Another session books hours for 300 at this point, so the bookings have to be
            // checked again as part of the deletion itself.
            if (punkt == u"loeschen.vorher"_s) {
                EXPECT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftpers} (\"pers_nr\", \"auft_nr\") VALUES (?, ?)"_s,
                                                            {u"300"_s, u"A9"_s}))
                                .ok());
            }
            // False only for "loeschen.geloescht". By then the rows are deleted, and the count of
            // 1 in each table below proves that the deletion was rolled back.
            return punkt != u"loeschen.geloescht"_s;
        });
        interaction().clear();
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"300"_s));
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k.Loeschen());
        ASSERT_FALSE(boxen().isEmpty());
        // Looks at the last box, since the question comes before it, and at its beginning only,
        // because further text may follow.
        EXPECT_TRUE(boxen().back().startsWith(QString::fromUtf8(f.meldung))) << boxen().back().toStdString();
        EXPECT_EQ(anzahl(u"pers"_s, u"300"_s), 1);
        for (const QString &t : kGeloescht + kBehalten)
            EXPECT_EQ(anzahl(t, u"300"_s), 1) << t.toStdString();
        EXPECT_EQ(gezeigt(k), u"300/Meier"_s);
        EXPECT_TRUE(logbuch().isEmpty());
        EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
        // The hints of the cases add up in one list, so this would also catch a success shown in
        // an earlier case.
        EXPECT_FALSE(hinweise().contains(u"Daten wurden gelöscht"_s));
        stpers::setPruefpunkt({});
        schliessen(k);
        // Removes the booking added by the first two cases; otherwise the next one would be
        // refused before it reaches its own point of failure.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {auftpers} WHERE \"pers_nr\" = ?"_s, {u"300"_s}))
                        .ok());
    }
}

TEST_P(Stpers, DeletingTheLastPersonLeavesOnlyNew)
{
    // Leaves 300 as the one person in the table, so the deletion has no neighbour to move to.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {pers} WHERE \"pers_nr\" <> ?"_s, {u"300"_s})).ok());
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u""_s));
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k.Loeschen());
    // With no record left, the button for a new person must be the only one of the five that is
    // on.
    EXPECT_TRUE(k.lNeuButton);
    EXPECT_FALSE(k.lNavButton);
    EXPECT_FALSE(k.lSpeichernButton);
    EXPECT_FALSE(k.lVerwerfenButton);
    EXPECT_FALSE(k.lLoeschenButton);
    schliessen(k);
}

// ---- installation variants

TEST_P(Stpers, TheInstallationDecidesPagesAndFields)
{
    // plz swaps cost centre and budget post at 105. zess decides whether the badge fields are
    // open, and sonstiges adds a fourth page.
    const struct {
        int plz;
        const char *zess;
        const char *sonstiges;
        int seiten;
        bool kostSichtbar, hhstSichtbar, badgeOffen;
    } faelle[] = {
        {99, "99", "0", 3, true, false, true},
        {99, "0", "1", 4, true, false, false},
        {105, "99", "0", 3, false, true, true},
        {104, "99", "0", 3, true, false, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.plz);
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {info} SET \"plz\" = ?"_s, {f.plz})).ok());
        // Both settings have to be in place before the card opens, since it builds its pages then.
        env.set(u"zess"_s, QString::fromLatin1(f.zess));
        env.set(u"stpersSonstigesAnzeigen"_s, QString::fromLatin1(f.sonstiges));
        stpers k;
        ASSERT_TRUE(oeffnenMit(k, u""_s));
        EXPECT_EQ(k.Pageframe1->count(), f.seiten);
        // The page at index 2 is the same with three and with four pages, so the additional one
        // comes after it.
        EXPECT_EQ(k.Pageframe1->tabText(2), u"Zeitmodelle"_s);
        // isVisibleTo asks whether the field would be seen if the card were shown, and so does not
        // depend on the window's own state.
        EXPECT_EQ(k.getKost_Nr->isVisibleTo(&k), f.kostSichtbar);
        EXPECT_EQ(k.getKost_Nr->isEnabled(), f.kostSichtbar);
        EXPECT_EQ(k.gethhst_nr->isVisibleTo(&k), f.hhstSichtbar);
        EXPECT_EQ(k.gethhst_nr->isEnabled(), f.hhstSichtbar);
        for (QWidget *w : {static_cast<QWidget *>(k.getPzekey), static_cast<QWidget *>(k.getPasswort),
                           static_cast<QWidget *>(k.getID)})
            EXPECT_EQ(w->isEnabled(), f.badgeOffen) << w->objectName().toStdString();
        if (f.plz == 104) {
            EXPECT_TRUE(k.getZEKey->isEnabled() && k.getZEKey->isVisibleTo(&k));
        }
        // slot 2 on page 1 and row 2 of page 3 are one field
        k.cboModellAllgemein[1]->wertSchreiben(u"TZ"_s);
        k.Refresh();
        EXPECT_EQ(k.cboModell[1]->wert().toString().trimmed(), u"TZ"_s);
        // The model change was meant for the display only and is dropped before leaving.
        k.Verwerfen();
        schliessen(k);
    }
}

TEST_P(Stpers, TheSearchIsRefusedWithPendingChangesAndJumpsByNumber)
{
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u""_s));
    eintippen(k.txtName2, u"Anja"_s, false);
    // Entering the search field is enough to bring up the message; nothing has to be typed. A jump
    // to another person would lose the pending change.
    k.getSuchenPers->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxen().join(u" | "_s).toStdString(), QString(u"Sie müssen erst die geänderten Daten speichern !"_s).toStdString());
    k.Verwerfen();
    drueckeTaste(&k, Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), k.getSuchenPers) << "F3 puts the focus into the search field";
    k.getSuchenPers->setFocus();
    tippen(k.getSuchenPers, u"100"_s);
    QTest::keyClick(k.getSuchenPers, Qt::Key_Return);
    EXPECT_EQ(gezeigt(k), u"100/Zorn"_s);
    EXPECT_TRUE(k.getSuchenPers->text().isEmpty());
    // The card was opened in name order, in which Zorn is the last. That 200/Adler follows shows
    // that the search has switched to the order by number.
    EXPECT_TRUE(k.NaechsterSatz());
    EXPECT_EQ(gezeigt(k), u"200/Adler"_s) << "number order after a search";
    schliessen(k);
}

TEST_P(Stpers, TheSearchButtonListsAllPersonsByNumberOrByNameAndWaitsForPendingChanges)
{
    QStringList aufrufe;
    // Stands in for the selection form. It notes its arguments and leaves the chosen number in
    // "toawkey", from where the card fetches it: 300 if the second argument is 3, otherwise 100.
    vz::kl::formAnmelden(u"topersawneu"_s, [&](const QVariantList &args) {
        QStringList a;
        for (const QVariant &v : args)
            a << v.toString().trimmed();
        aufrufe << a.join(u'|');
        env.set(u"toawkey"_s, args.value(1).toInt() == 3 ? u"300"_s : u"100"_s);
    });
    stpers k;
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"200"_s));
    klicken(k.butSuchenPers);
    EXPECT_EQ(gezeigt(k), u"300/Meier"_s);
    // The right button asks for the list by name, the left one by number.
    QTest::mouseClick(k.butSuchenPers, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(gezeigt(k), u"100/Zorn"_s);
    // The second argument is 3 for the left and 4 for the right click, the third the number of the
    // person shown at that moment, which is 300 after the first choice.
    EXPECT_EQ(aufrufe, (QStringList{u"false|3|200"_s, u"false|4|300"_s}));
    // The card empties the key after the jump, so that it is not used again at a later opening.
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    eintippen(k.txtName2, u"Zeno"_s);
    klicken(k.butSuchenPers);
    EXPECT_EQ(aufrufe.size(), 2) << "no picker while changes are pending";
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen erst die geänderten Daten speichern !"_s});
    EXPECT_EQ(gezeigt(k), u"100/Zorn"_s);
    vz::kl::formAnmelden(u"topersawneu"_s, {});
    schliessen(k);
}

// Runs the suite once on SQLite and once on PostgreSQL, with the engine's name in the name of each
// test.
INSTANTIATE_TEST_SUITE_P(Engines, Stpers, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
