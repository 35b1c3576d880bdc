// The main start mask: its entries and flyouts (what each opens with which
// arguments, the queued single export after the marked ones, the enabling by
// settings and tables), the program entries with the program right and the
// hand-over to the programs they start, the request watch, the year-list
// right and the update check of the timers (called tick by tick; nothing
// waits for a timer).
#include "forms/shell/startmaske.h"
#include "forms/shell/startmaske_flyouts.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// The dictionary the test database is built from. The last three tables belong to the optional
// modules and are what the second dictionary leaves out. With them in place the module entries of
// the flyouts are enabled.
const char *const kTabellen = R"(
table glprog
kind shared
field typ        C 4
field name       C 10
field byte       N 3 0
end
table auft
kind shared
field anfrage_nr I
field status     N 2 0
end
table jaab
kind shared
field jahr       N 4 0
field funktion   C 100
end
table ktdb
kind free
field ktdb_nr    C 10
end
table stapko
kind free
field nr         C 10
end
table vrinfo
kind free
field nr         C 10
end
)";

// Without the tables of the optional modules.
const char *const kOhneModule = R"(
table glprog
kind shared
field typ        C 4
field name       C 10
field byte       N 3 0
end
table auft
kind shared
field anfrage_nr I
field status     N 2 0
end
table jaab
kind shared
field jahr       N 4 0
field funktion   C 100
end
)";

// A start mask whose web database and update server the test plays.
class Testmaske : public startmaske {
public:
    using startmaske::startmaske;
    // What the web database is said to answer. An empty value means that it cannot be reached,
    // which is not the same as 0, an answer without new requests.
    std::optional<int> web;
    int webGefragt = 0;
    // The answers to the two version checks and, with laden, to both downloads. All start as
    // false, so a test has to switch on what it wants to be offered.
    bool update = false, hauptUpdate = false, laden = false;
    // Keeps the kind of each version check with the version it was asked for, in order, so that a
    // test can see whether a check was made at all and that none was repeated.
    QStringList gefragt;

protected:
    std::optional<int> webAnfragenZaehlen() override
    {
        ++webGefragt;
        return web;
    }
    bool updateVorhanden(const QString &v) override
    {
        gefragt << u"update "_s + v;
        // The check has a second result besides its return value: the version found goes into the
        // settings, from where the mask takes it for its text and for the name of the archive. It
        // is set even when the answer is false.
        ProjektUmgebung().set(u"versionftp"_s, u"5.9.700"_s);
        return update;
    }
    bool versionsUpdateVorhanden(const QString &v) override
    {
        gefragt << u"haupt "_s + v;
        ProjektUmgebung().set(u"versionupdateftp"_s, u"6.0.100"_s);
        return hauptUpdate;
    }
    // No file is written. A test that needs the archive on the disk has to put it there itself.
    bool updateLaden(const QString &) override { return laden; }
    bool versionsUpdateLaden(const QString &) override { return laden; }
};

class StartmaskeTest : public test::DbSessionTest {
protected:
    // Returns a member instead of the constant, so that a derived fixture can exchange the tables
    // without overriding anything else.
    const char *dictionary() const override { return m_dictionary; }
    QList<db::SeedRows> seeds() const override
    {
        // The years are out of order on purpose, since the year list has to sort them. The byte of
        // a program is its position in the rights string counted from 1, so VR_SYSTEM with 5 is
        // ruled by index 4.
        return {{u"jaab"_s,
                 {{{u"jahr"_s, 2024}, {u"funktion"_s, u"001"_s}},
                  {{u"jahr"_s, 2025}, {u"funktion"_s, u"111"_s}},
                  {{u"jahr"_s, 2023}, {u"funktion"_s, u"  1"_s}}}},
                {u"glprog"_s,
                 {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VR_SYSTEM"_s}, {u"byte"_s, 5}},
                  {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VR_ANGEBOT"_s}, {u"byte"_s, 6}}}}};
    }

    void SetUp() override
    {
        test::DbSessionTest::SetUp();
        // A fatal failure or a skip in the base class only ends the base's SetUp, not this one.
        // Without the check the lines below would go on to use a session that may not have been
        // opened.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Remembered for TearDown, because the working folder belongs to the whole process and the
        // next test must not inherit this one.
        m_vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder().dir().path()));
        // the kinds a form opened by an earlier test of the process left
        cFumaSatzart.clear();
        cFmgpSatzart.clear();
        // Makes this fixture's settings the ones the whole process sees. The pointer leads to a
        // member, so TearDown has to take it back before the fixture is destroyed.
        setProjektUmgebung(&env);
        env.set(u"ohnemeldungen"_s, u"0"_s);
        // The year of this date heads the year list. A fixed date keeps the expected years
        // independent of the day the tests run.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"setpath"_s, folder().folder());
        // Full access for every program. A test about a missing right replaces single characters
        // of this string before it makes its mask.
        env.set(u"rechteprog"_s, QString(254, u'2'));
        runner.install();
        text.install();
        db::setCurrentSession(sessionPtr(session()));
        // The window is the parent of each mask and owns it. A mask that a test does not delete
        // itself goes with the window in TearDown.
        fenster = std::make_unique<QWidget>();
        fenster->resize(1100, 800);
    }
    void TearDown() override
    {
        // The recording handlers hold a pointer to this fixture, but their registration would
        // outlast it. Each name is therefore registered again with an empty function.
        for (const QString &f : angemeldet)
            kl::formAnmelden(f, {});
        // The window goes first and takes the mask with it, while the settings are still in place.
        // Taking the settings away before that would leave a living mask without them.
        fenster.reset();
        setProjektUmgebung(nullptr);
        // The text is empty when SetUp returned early. TearDown runs even then, and there is no
        // folder to go back to.
        if (!m_vorher.isEmpty())
            QDir::setCurrent(m_vorher);
        test::DbSessionTest::TearDown();
    }

    Testmaske *maskeAnlegen()
    {
        // The mask looks at settings while it is being made, for example at the folder of the
        // offer program or at the switches of the request watch. A test sets those first and makes
        // a new mask for each case.
        maske = new Testmaske(fenster.get());
        maske->Init();
        return maske;
    }
    void zeigen()
    {
        fenster->show();
        // The popup and hover tests need a window that is really on the screen. Most other tests
        // ask for isHidden or isEnabled, which answer without showing anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }

    // The flyout of `klasse` as the mask makes it when its entry is hovered.
    std::unique_ptr<startmaskeflyout> flyout(const QString &klasse)
    {
        // The caller owns the panel. It is null if the class is unknown or is no startmaskeflyout,
        // and the tests that make a mask in a loop let the panel go before they delete that mask.
        return std::unique_ptr<startmaskeflyout>(
            qobject_cast<startmaskeflyout *>(kl::flyoutErzeugen(klasse, maske ? static_cast<QWidget *>(maske) : fenster.get())));
    }

    // One recorded opening. The last member is the value cFumaSatzart had during the call; it has
    // to be copied then, because it is expected to be empty again as soon as the form is closed.
    struct Aufruf {
        QString form;
        QVariantList argumente;
        QString fuma;
    };
    // Puts a recorder in the place of a form. While the handler runs the form counts as open, so
    // waehrend is the place to look at states that exist only for that time, such as a resting
    // timer or a disabled entry.
    void aufzeichnen(const QString &name, std::function<void()> waehrend = {})
    {
        angemeldet << name;
        kl::formAnmelden(name, [this, name, waehrend](const QVariantList &a) {
            aufrufe.append({name, a, cFumaSatzart});
            if (waehrend)
                waehrend();
        });
    }

    // A statement on the data folder's database.
    void sql(const QString &statement)
    {
        // The ASSERT ends only this helper. A test that goes on after a failed statement works
        // with the old rows.
        auto r = session().execute(db::Query(statement));
        ASSERT_TRUE(r.ok()) << test::text(r.error());
    }

    // The texts of all recorded boxes in the order they came, questions included. The list grows
    // through a whole test, so a loop that expects it to be empty also checks its earlier rounds.
    QStringList gezeigt()
    {
        QStringList out;
        for (const auto &s : interaction().shown())
            out.append(s.box.text);
        return out;
    }

    // A program of the system in the programs folder that writes what it was
    // given: its arguments, its standard input and its working folder.
    QString programmAnlegen(const QString &name)
    {
        // The script goes into the folder prg, but what it writes lands next to that folder under
        // the returned path with an ending added. That way the program folder holds nothing but
        // programs.
        const QString ordner = folder().dir().file(u"prg"_s);
        QDir().mkpath(ordner);
        const QString aus = folder().dir().file(name);
        // The order in the script matters. The arguments are written first as count, first and
        // second, then the working folder, then the input until its end. Only then is the file
        // renamed to .fertig, so this name appears when all is complete. An input channel that is
        // never closed would keep the script from getting there.
        const QString skript = u"#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$2\" > '"_s + aus
            + u".args'\npwd > '"_s + aus + u".pwd'\ncat > '"_s + aus + u".stdin'\nmv '"_s + aus + u".args' '"_s
            + aus + u".fertig'\n"_s;
        QFile f(ordner + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(skript.toUtf8());
        f.close();
        // Without the execute permission the system would not start the script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The mask looks for its programs in this folder, so this helper has to run before the
        // entry is clicked.
        env.set(u"prgpfad"_s, ordner);
        return aus;
    }
    static QString lesen(const QString &datei)
    {
        QFile f(datei);
        // A missing file reads as an empty text and is not reported. Tests that expect content
        // therefore wait for the program's end first.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Waits (bounded generously) until the program has written everything.
    static bool fertig(const QString &aus)
    {
        // Returns as soon as the file is there. The events go on being handled while it waits, and
        // the 30 seconds are only spent when the program never finishes.
        return QTest::qWaitFor([&] { return QFileInfo::exists(aus + u".fertig"_s); }, 30000);
    }

    projektumgebung env;
    ui::ScriptedFormRunner runner;
    ui::RecordingTransientText text;
    std::unique_ptr<QWidget> fenster;
    // Not owned here, the window has it. A test that deletes the mask sets this to null, since
    // flyout() would otherwise go on with the deleted one.
    Testmaske *maske = nullptr;
    // The forms with a recorder, collected so that TearDown can undo each registration. A name may
    // stand here more than once.
    QStringList angemeldet;
    QList<Aufruf> aufrufe;
    // Has to have its final value before SetUp, when the base class asks for the dictionary.
    const char *m_dictionary = kTabellen;

private:
    QString m_vorher;
};

class StartmaskeOhneModule : public StartmaskeTest {
protected:
    // The constructor is early enough, as the fixture is fully built before SetUp runs. Everything
    // else stays as in the base, the seeded rows included, because their tables are in both
    // dictionaries.
    StartmaskeOhneModule() { m_dictionary = kOhneModule; }
};

// ---- the main entries ------------------------------------------------------------

TEST_P(StartmaskeTest, MainEntriesNameTheirFlyoutsAndTheOfferEntriesFollowTheirFolders)
{
    struct Eintrag {
        const char *name, *caption, *menue;
    };
    const Eintrag eintraege[] = {
        {"labMenue1_1", "Heute zu  erledigen", "startmaske_heutezutun"},
        {"Labstartmaske2", "Leistungserfassung", "startmaske_leistungserfassung"},
        {"Labstartmaske3", "Aufträge", "startmaske_auftraege"},
        {"Labstartmaske4", "Abrechnung", "startmaske_abrechnung"},
        {"Labstartmaske5", "Personal", "startmaske_personen"},
        {"Labstartmaske6", "Fuhrpark", "startmaske_fuhrpark"},
        {"Labstartmaske7", "Maschinen", "startmaske_maschinen"},
        {"Labstartmaske8", "Lager", "startmaske_lager"},
        {"Labstartmaske9", "Stammdaten", "startmaske_stammdaten"},
        {"Labstartmaske10", "Einstellungen", ""},
        {"Labstartmaske11", "Auswertungen", ""},
        {"Labstartmaske1", "Angebot", ""},
        {"Labstartmaske13", "Abschreibung", ""},
        {"Labstartmaske12", "Beenden", ""},
    };
    // Only the offer folder is set. The depreciation entry has none and must come up disabled,
    // which shows that each of the two follows its own setting.
    env.set(u"angebotpfad"_s, u"angebot"_s);
    maskeAnlegen();
    for (const Eintrag &e : eintraege) {
        labstartmaske *l = maske->eintrag(QString::fromLatin1(e.name));
        ASSERT_NE(l, nullptr) << e.name;
        EXPECT_EQ(l->caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(l->menue, QString::fromLatin1(e.menue));
        EXPECT_EQ(l->stufe, 1);
        // An empty name stands for an entry that acts on a click and has no flyout, so there is
        // nothing to look up in the registry for it.
        if (*e.menue) {
            EXPECT_TRUE(kl::flyoutBekannt(QString::fromLatin1(e.menue))) << e.menue;
        }
    }
    EXPECT_TRUE(maske->eintrag(u"Labstartmaske1"_s)->isEnabled());
    EXPECT_FALSE(maske->eintrag(u"Labstartmaske13"_s)->isEnabled()) << "no depreciation folder";
    EXPECT_EQ(maske->Labfuehrungstext1->caption(), u"Hauptprogramm"_s);
    EXPECT_EQ(maske->labJahr->caption(), u"Wirtschaftsjahr"_s);
    EXPECT_EQ(maske->objectName(), u"Startmaske"_s);
}

TEST_P(StartmaskeTest, TheYearListHoldsTheCurrentYearThenThePastYearsOpenForUse)
{
    maskeAnlegen();
    QStringList jahre;
    for (int i = 0; i < maske->cboBuchungsJahr->count(); ++i)
        jahre << maske->cboBuchungsJahr->itemText(i);
    // 2026 comes from the setting and not from the table. The three seeded years follow in falling
    // order, although their rows are stored as 2024, 2025, 2023.
    EXPECT_EQ(jahre, (QStringList{u"2026"_s, u"2025"_s, u"2024"_s, u"2023"_s}));
    EXPECT_EQ(maske->cboBuchungsJahr->currentIndex(), 0);
    EXPECT_TRUE(env.flag(u"lfdjahr"_s));
    EXPECT_FALSE(maske->cboBuchungsJahr->isEnabled()) << "no choice before the right was tested";
    EXPECT_FALSE(maske->cboBuchungsJahr->focusPolicy() & Qt::TabFocus);
}

TEST_P(StartmaskeTest, TheYearListDoesNotOpenWhileAFormIsOpen)
{
    maskeAnlegen();
    // Enabled by hand, because a new mask keeps the list disabled until the right was tested by
    // the timer.
    maske->cboBuchungsJahr->setEnabled(true);
    zeigen();
    // The smallest form that can be announced as open. It has no object and no window; the mask
    // only needs to learn that some form is open.
    struct Offen : ui::Form {
        QString formName() const override { return u"offen"_s; }
        QString caption() const override { return {}; }
        void escape() override {}
        bool isClosed() const override { return false; }
        QObject *object() override { return nullptr; }
    } offen;
    ui::formOpened(&offen);
    maske->cboBuchungsJahr->showPopup();
    EXPECT_FALSE(maske->cboBuchungsJahr->view()->isVisible());
    // The announcement holds a pointer to a local object, so it must be withdrawn before the test
    // ends. The second attempt then opens the list, which proves that the open form was the reason
    // and not something else about the list.
    ui::formClosed(&offen);
    maske->cboBuchungsJahr->showPopup();
    EXPECT_TRUE(maske->cboBuchungsJahr->view()->isVisible());
    maske->cboBuchungsJahr->hidePopup();
}

// ---- the flyouts -------------------------------------------------------------------

struct Ziel {
    const char *flyout;
    const char *eintrag;
    const char *form;
    QVariantList argumente;
    const char *fuma;
    bool exportiert;
};

TEST_P(StartmaskeTest, EveryFlyoutEntryOpensItsFormAndTheMarkedOnesRunTheQueuedExport)
{
    // Several entries lead to the same form and differ only in arguments or kind. stwart, for
    // instance, gets true from the persons, false from the vehicles and nothing from the machines,
    // while vefumaue tells vehicles from machines by the kind F or M alone.
    const QList<Ziel> ziele = {
        {"startmaske_heutezutun", "labPlanungAuftraege", "veplan", {}, "", true},
        {"startmaske_heutezutun", "labAnfragen", "veanüb", {}, "", true},
        {"startmaske_heutezutun", "labKontrollen", "vektüb", {}, "", true},
        {"startmaske_heutezutun", "labPlanungWartung", "vefumawart", {}, "A", false},
        {"startmaske_heutezutun", "labPlanungMitarbeiter", "veplan", {QString(), 2}, "", false},
        {"startmaske_leistungserfassung", "labSchnellerfassung", "veauftff", {}, "", true},
        {"startmaske_leistungserfassung", "labTeams", "veteze", {}, "", true},
        {"startmaske_leistungserfassung", "labPersonen", "veauftpe", {}, "", true},
        {"startmaske_leistungserfassung", "labFahrzeuge", "veauftfm", {u"F"_s}, "", true},
        {"startmaske_leistungserfassung", "labMaschinen", "veauftfm", {u"M"_s}, "", true},
        {"startmaske_leistungserfassung", "labMaterial", "veauftar", {}, "", true},
        {"startmaske_leistungserfassung", "labFremdrechnung", "veauftrechue", {}, "", true},
        {"startmaske_leistungserfassung", "labMieten", "veauftar", {u"MIETE"_s}, "", false},
        {"startmaske_leistungserfassung", "labStapelerfassung", "vemoko", {}, "", true},
        {"startmaske_leistungserfassung", "labFestpreise", "veauftlv", {}, "", true},
        {"startmaske_leistungserfassung", "labTagesuebersicht", "vepersta", {}, "", false},
        {"startmaske_leistungserfassung", "labAuftraege", "vebuch", {}, "", true},
        {"startmaske_leistungserfassung", "labKorrekturPda", "vemokomob", {}, "", true},
        {"startmaske_auftraege", "labAuftragsuebersicht", "veauftue", {}, "", true},
        {"startmaske_auftraege", "labEinzelauftraege", "stdaauft", {u"E"_s}, "", true},
        {"startmaske_auftraege", "labDauerauftraege", "stdaauft", {}, "", true},
        {"startmaske_auftraege", "labExternauftraege", "stexauft", {}, "", true},
        {"startmaske_auftraege", "labVazidoauftraege", "stdaauft", {u"B"_s}, "", true},
        {"startmaske_auftraege", "labAuftragsgruppen", "stgrup", {u"A"_s}, "", false},
        {"startmaske_auftraege", "labAemter", "stabamue", {}, "", false},
        {"startmaske_auftraege", "labKunden", "stkundue", {}, "", false},
        {"startmaske_personen", "labPersonenuebersicht", "vepersue", {}, "", true},
        {"startmaske_personen", "labPlanungUrlaub", "befzpers", {}, "", false},
        {"startmaske_personen", "labPlanungZeitmodelle", "bezmpers", {}, "", false},
        {"startmaske_personen", "labPlanungBereitschaft", "bermpers", {}, "", false},
        {"startmaske_personen", "labUrlaubsanspruch", "vevurl", {}, "", false},
        {"startmaske_personen", "labVorverarbeitung", "vepevove", {}, "", false},
        {"startmaske_personen", "labVerrechnungssaetze", "stvspe", {}, "", false},
        {"startmaske_personen", "labKalkVerrechnung", "vevesakalk", {}, "", false},
        {"startmaske_personen", "labTerminart", "stwart", {true}, "", false},
        {"startmaske_fuhrpark", "labUebersicht", "vefumaue", {}, "F", true},
        {"startmaske_fuhrpark", "labPlanungWartung", "vefumawart", {}, "F", false},
        {"startmaske_fuhrpark", "labWartungsarten", "stwart", {false}, "", false},
        {"startmaske_fuhrpark", "labVerrechnungssaetze", "stvsfm", {}, "F", false},
        {"startmaske_fuhrpark", "labKalkVerrechnung", "stfukalk", {}, "F", false},
        {"startmaske_fuhrpark", "labTechnischeDaten", "stfutd", {}, "F", false},
        {"startmaske_fuhrpark", "labKostenerfassung", "vefumakost", {}, "F", false},
        {"startmaske_fuhrpark", "labStandKm", "stfmKostKM", {}, "F", false},
        {"startmaske_maschinen", "labUebersicht", "vefumaue", {}, "M", true},
        {"startmaske_maschinen", "labPlanungWartung", "vefumawart", {}, "M", false},
        {"startmaske_maschinen", "labWartungsarten", "stwart", {}, "", false},
        {"startmaske_maschinen", "labStandKm", "stfmKostKM", {}, "M", false},
        {"startmaske_lager", "labMaterialuebersicht", "veartiue", {}, "", true},
        {"startmaske_lager", "labLieferscheine", "veartilireue", {}, "", false},
        {"startmaske_lager", "labBestellscheine", "stbestue", {}, "", false},
        {"startmaske_lager", "labAnfangsbestand", "veartianbe", {}, "", false},
        {"startmaske_lager", "labInventur", "veartiinveue", {}, "", false},
        {"startmaske_lager", "labAbgaenge", "veauftar", {}, "", false},
        {"startmaske_lager", "labLieferanten", "stliefue", {}, "", false},
        {"startmaske_lager", "labKunden", "stkundue", {}, "", false},
        {"startmaske_lager", "labMaterial", "starti", {}, "", true},
        {"startmaske_lager", "labEinheiten", "startieinh", {}, "", false},
    };
    // Without this the planning entries could be disabled, and the loop expects every entry to be
    // usable.
    env.set(u"planung"_s, u"1"_s);
    env.set(u"mobil_pb"_s, u"0"_s); // the mobile link is off: the export only takes the word
    maskeAnlegen();
    // Forms that occur in several rows are registered again each time. The later recorder replaces
    // the earlier one, so a click still leaves just one record.
    for (const Ziel &z : ziele)
        aufzeichnen(QString::fromUtf8(z.form));
    for (const Ziel &z : ziele) {
        SCOPED_TRACE(std::string(z.flyout) + " " + z.eintrag);
        auto panel = flyout(QString::fromLatin1(z.flyout));
        ASSERT_NE(panel, nullptr);
        labstartmaske *item = panel->eintrag(QString::fromLatin1(z.eintrag));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        // Put back before each click, as a marked entry takes the word away. Names of settings are
        // not told apart by upper and lower case: it is set here as mobil_ExportEinzeln and read
        // below in small letters.
        env.set(u"mobil_ExportEinzeln"_s, u"E Pers"_s);
        aufrufe.clear();
        item->Click();
        ASSERT_EQ(aufrufe.size(), 1);
        EXPECT_EQ(aufrufe[0].form, QString::fromUtf8(z.form));
        EXPECT_EQ(aufrufe[0].argumente, z.argumente);
        EXPECT_EQ(aufrufe[0].fuma, QString::fromLatin1(z.fuma));
        EXPECT_TRUE(cFumaSatzart.isEmpty()) << "the kind lives while the form is open";
        // An entry marked for the export leaves the word empty, and any other must leave it
        // standing. Comparing the two truth values checks both directions in one line.
        EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s).isEmpty(), z.exportiert);
    }
    EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u" | "_s).toStdString();
}

TEST_P(StartmaskeTest, AnEntryWhoseFormIsNotInThisVersionSaysSoInOneLine)
{
    maskeAnlegen();
    // No recorder is registered here, so both names are unknown to the registry. The second entry
    // disables itself while its form is open, and so it also has to show that it is usable again
    // when no form could be opened.
    for (const char *eintrag : {"labSchnellerfassung", "labAuftraege"}) {
        auto panel = flyout(u"startmaske_leistungserfassung"_s);
        panel->eintrag(QString::fromLatin1(eintrag))->Click();
        EXPECT_TRUE(panel->eintrag(QString::fromLatin1(eintrag))->isEnabled());
    }
    EXPECT_EQ(gezeigt(), (QStringList{u"Die Maske „veauftff“ ist in dieser Version noch nicht enthalten."_s,
                                      u"Die Maske „vebuch“ ist in dieser Version noch nicht enthalten."_s}));
}

TEST_P(StartmaskeTest, PlanningEntriesFollowSettingPlanungAndTheOthersStayUsable)
{
    maskeAnlegen();
    for (const char *planung : {"0", "1", ""}) {
        SCOPED_TRACE(planung);
        env.set(u"planung"_s, QString::fromLatin1(planung));
        auto panel = flyout(u"startmaske_heutezutun"_s);
        // Only a 0 switches the planning off. An empty setting counts as on. The panel is made
        // anew in each round, after the setting was changed.
        const bool an = QByteArray(planung) != "0";
        EXPECT_EQ(panel->eintrag(u"labPlanungAuftraege"_s)->isEnabled(), an);
        EXPECT_EQ(panel->eintrag(u"labPlanungMitarbeiter"_s)->isEnabled(), an);
        EXPECT_TRUE(panel->eintrag(u"labAnfragen"_s)->isEnabled());
        EXPECT_TRUE(panel->eintrag(u"labKontrollen"_s)->isEnabled());
        EXPECT_TRUE(panel->eintrag(u"labPlanungWartung"_s)->isEnabled());
    }
}

TEST_P(StartmaskeOhneModule, ModuleEntriesNeedTheirTablesInTheDataFolder)
{
    maskeAnlegen();
    auto heute = flyout(u"startmaske_heutezutun"_s);
    // This and the next two entries are the ones that need a module table. The quick entry of the
    // same flyout stays enabled, so it is not the whole panel that is locked.
    EXPECT_FALSE(heute->eintrag(u"labKontrollen"_s)->isEnabled());
    auto leistung = flyout(u"startmaske_leistungserfassung"_s);
    EXPECT_FALSE(leistung->eintrag(u"labStapelerfassung"_s)->isEnabled());
    EXPECT_FALSE(leistung->eintrag(u"labKorrekturPda"_s)->isEnabled());
    EXPECT_TRUE(leistung->eintrag(u"labSchnellerfassung"_s)->isEnabled());
}

TEST_P(StartmaskeTest, CustomerAndOfficeEntriesShowTheInstallationsWords)
{
    // These settings replace the usual captions. The customer entry exists in two flyouts, and
    // both have to follow the same setting.
    env.set(u"labKund"_s, u"Auftraggeber"_s);
    env.set(u"labAbam"_s, u"Fachdienst"_s);
    maskeAnlegen();
    auto auftraege = flyout(u"startmaske_auftraege"_s);
    EXPECT_EQ(auftraege->eintrag(u"labKunden"_s)->caption(), u"Auftraggeber"_s);
    EXPECT_EQ(auftraege->eintrag(u"labAemter"_s)->caption(), u"Fachdienst"_s);
    auto lager = flyout(u"startmaske_lager"_s);
    EXPECT_EQ(lager->eintrag(u"labKunden"_s)->caption(), u"Auftraggeber"_s);
}

TEST_P(StartmaskeTest, GroupEntriesOpenTheirSecondLevelAndHaveNoActionOfTheirOwn)
{
    const QList<QPair<const char *, const char *>> gruppen = {
        {"startmaske_personen", "startmaske_personen_gruppen"},
        {"startmaske_fuhrpark", "startmaske_fuhrpark_gruppen"},
        {"startmaske_maschinen", "startmaske_maschinen_gruppen"},
        {"startmaske_lager", "startmaske_lager_gruppen"},
    };
    maskeAnlegen();
    // The group entry has the same name in all four panels, and only its target differs. Its level
    // is 2, where the entries of the mask itself have 1, so its panel opens beside the first one
    // instead of replacing it.
    for (const auto &[panel, zweite] : gruppen) {
        auto p = flyout(QString::fromLatin1(panel));
        labstartmaske *g = p->eintrag(u"labGruppen"_s);
        ASSERT_NE(g, nullptr) << panel;
        EXPECT_EQ(g->menue, QString::fromLatin1(zweite));
        EXPECT_EQ(g->stufe, 2);
        EXPECT_TRUE(kl::flyoutBekannt(g->menue));
    }
}

TEST_P(StartmaskeTest, TheRequestEntryRestsTheWatchWhileItsFormIsOpen)
{
    struct Fall {
        const char *webauftrag, *anfragen;
        bool danach;
    };
    for (const Fall &f : {Fall{"1", "0", true}, Fall{"0", "1", true}, Fall{"0", "0", false}}) {
        SCOPED_TRACE(std::string(f.webauftrag) + f.anfragen);
        env.set(u"webauftrag"_s, QString::fromLatin1(f.webauftrag));
        env.set(u"anfragen"_s, QString::fromLatin1(f.anfragen));
        maskeAnlegen();
        // a failed web check had stopped the watch
        maske->timerWeb->stop();
        // Starts with the value that would be wrong. Only a recorder that really ran while the
        // watch was resting can turn it to false.
        bool lief = true;
        aufzeichnen(u"veanüb"_s, [&] { lief = maske->timerWeb->isActive(); });
        flyout(u"startmaske_heutezutun"_s)->eintrag(u"labAnfragen"_s)->Click();
        EXPECT_FALSE(lief);
        // Closing the form starts the watch again even though it had been stopped before the
        // click. With both settings at 0 there is nothing to watch, and it stays off.
        EXPECT_EQ(maske->timerWeb->isActive(), f.danach);
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, TheBookingEntryStaysDisabledWhileItsFormIsOpen)
{
    maskeAnlegen();
    auto panel = flyout(u"startmaske_leistungserfassung"_s);
    labstartmaske *item = panel->eintrag(u"labAuftraege"_s);
    bool waehrend = true;
    // The recorder reads the entry in the middle of the click. Without this lock a second click
    // could open the form twice; after the form has closed the entry must be free again.
    aufzeichnen(u"vebuch"_s, [&] { waehrend = item->isEnabled(); });
    item->Click();
    EXPECT_FALSE(waehrend);
    EXPECT_TRUE(item->isEnabled());
}

TEST_P(StartmaskeTest, OpeningStockShowsTheNoDropPointerWhileItsFormIsOpen)
{
    maskeAnlegen();
    auto panel = flyout(u"startmaske_lager"_s);
    Qt::CursorShape waehrend = Qt::ArrowCursor;
    // The pointer is read from the window that holds the mask, as it is set there and not on the
    // entry. The normal arrow has to be back once the form has closed.
    aufzeichnen(u"veartianbe"_s, [&] { waehrend = fenster->cursor().shape(); });
    panel->eintrag(u"labAnfangsbestand"_s)->Click();
    EXPECT_EQ(waehrend, Qt::ForbiddenCursor);
    EXPECT_EQ(fenster->cursor().shape(), Qt::ArrowCursor);
}

// ---- the timers --------------------------------------------------------------------

TEST_P(StartmaskeTest, TheYearListIsEnabledOnceByProgramRight71)
{
    struct Fall {
        QChar zeichen;
        bool an;
    };
    for (const Fall &f : {Fall{u' ', false}, Fall{u'0', false}, Fall{u'1', true}, Fall{u'2', true}, Fall{u'9', true}}) {
        SCOPED_TRACE(QString(f.zeichen).toStdString());
        QString rechte(254, u'2');
        // Index 70 is position 71. The rule is not the one of the rights form: here only a blank
        // and 0 deny, so a 9, which the rights form shows as no access, enables the list.
        rechte[70] = f.zeichen;
        env.set(u"rechteprog"_s, rechte);
        env.set(u"user_nr"_s, QString());
        maskeAnlegen();
        EXPECT_TRUE(maske->Timer1->isActive());
        EXPECT_EQ(maske->Timer1->interval(), 60000);
        // Without a user number there are no rights to judge yet. The tick must change nothing and
        // leave the timer running, or the list would stay locked after the login.
        maske->Timer1Tick(); // before the login: the test goes on
        EXPECT_TRUE(maske->Timer1->isActive());
        env.set(u"user_nr"_s, u"7"_s);
        // Whatever the outcome, this tick is the last. A denied right stops the timer just like a
        // granted one.
        maske->Timer1Tick();
        EXPECT_EQ(maske->cboBuchungsJahr->isEnabled(), f.an);
        EXPECT_FALSE(maske->Timer1->isActive()) << "the test is made once";
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, TheUpdateCheckRunsOnceAfterTheLogin)
{
    env.set(u"updatetrigger"_s, u"1"_s);
    env.set(u"rechtefunk"_s, QString(254, u'2'));
    env.set(u"version"_s, u"5.9.601"_s);
    maskeAnlegen();
    // In milliseconds, that is 20 minutes. The tests call the tick themselves and never wait for
    // it.
    EXPECT_EQ(maske->Timer2->interval(), 1200000);
    maske->update = true;
    maske->Timer2Tick(); // nobody logged in yet
    EXPECT_TRUE(maske->gefragt.isEmpty());
    EXPECT_TRUE(maske->Timer2->isActive());
    env.set(u"eingeloggt"_s, true);
    maske->Timer2Tick();
    EXPECT_FALSE(maske->Timer2->isActive());
    // Both checks get the version installed here. The second one is made although the first has
    // already found something, because no downloaded archive is in the folder.
    EXPECT_EQ(maske->gefragt, (QStringList{u"update 5.9.601"_s, u"haupt 5.9.601"_s}));
    EXPECT_FALSE(maske->labVersionText1->isHidden());
    EXPECT_EQ(maske->labVersionText1->caption(),
              u"Es ist eine aktuellere Version von KORVA Vazido verfügbar! (5.9.700)"_s);
    EXPECT_FALSE(maske->labVersionText2->isHidden());
    EXPECT_FALSE(maske->imgVersion->isHidden());
    EXPECT_TRUE(maske->contUpdate->isHidden());
    // A third and fourth record would show that the check had been made again. The mask has to
    // remember it, as stopping the timer does not prevent a direct call.
    maske->Timer2Tick();
    EXPECT_EQ(maske->gefragt.size(), 2) << "once per program run";
}

TEST_P(StartmaskeTest, AnArchiveAlreadyDownloadedOffersOnlyTheUnpacker)
{
    env.set(u"updatetrigger"_s, u"1"_s);
    env.set(u"rechtefunk"_s, QString(254, u'2'));
    env.set(u"eingeloggt"_s, true);
    env.set(u"datenpfad"_s, folder().dir().path());
    // The name is vr_exen followed by the version found without its dots, so 5.9.700 becomes
    // 59700. Two letters are enough as content, since only the presence of the file is asked for.
    folder().dir().write(u"vr_exen59700.zip"_s, "PK");
    maskeAnlegen();
    maske->update = true;
    // Would bring up the container if it were asked for. With the archive already there the mask
    // stops after the first check, so this answer is never used.
    maske->hauptUpdate = true;
    maske->Timer2Tick();
    EXPECT_EQ(maske->labVersionText1->caption(), u"Die aktuelleste Version wurde bereits heruntergeladen."_s);
    EXPECT_FALSE(maske->butUpdateStarten->isHidden());
    EXPECT_TRUE(maske->labVersionText2->isHidden());
    EXPECT_EQ(maske->gefragt.size(), 1) << "no check for a major update then";
    EXPECT_TRUE(maske->contUpdate->isHidden());
}

TEST_P(StartmaskeTest, AMajorUpdateShowsItsContainer)
{
    struct Fall {
        const char *trigger;
        QChar recht148;
        bool geprueft;
    };
    // Both conditions are needed: the setting and the right at position 148, which is index 147.
    // The second and third case each take one of them away, and then not even a question is asked.
    for (const Fall &f : {Fall{"1", u'2', true}, Fall{"0", u'2', false}, Fall{"1", u'0', false}}) {
        SCOPED_TRACE(std::string(f.trigger));
        env.set(u"updatetrigger"_s, QString::fromLatin1(f.trigger));
        QString funk(254, u'2');
        funk[147] = f.recht148;
        env.set(u"rechtefunk"_s, funk);
        env.set(u"eingeloggt"_s, true);
        maskeAnlegen();
        maske->hauptUpdate = true;
        maske->Timer2Tick();
        EXPECT_EQ(!maske->gefragt.isEmpty(), f.geprueft);
        EXPECT_EQ(maske->contUpdate->isHidden(), !f.geprueft);
        // Also stopped when nothing was checked, because the decision is made once after the login
        // and not repeated later.
        EXPECT_FALSE(maske->Timer2->isActive());
        if (f.geprueft) {
            EXPECT_EQ(maske->labUpdate->text(), u"Es ist ein neues Update für KORVA Vazido verfügbar."_s);
            EXPECT_EQ(maske->labVersionText1->caption(), u"KORVA Zorido Zizuva 6.0.100"_s);
            // the download that fails leaves the button disabled
            maske->contUpdateDownloadClick();
            EXPECT_FALSE(maske->contUpdateCmdbutton1->isEnabled());
            EXPECT_TRUE(maske->contUpdateButUpdateStarten->isHidden());
            maske->laden = true;
            // The button is still disabled from the failed attempt, so the test calls the method
            // and not the button. With the download done the button gives way to the one that
            // starts the unpacker.
            maske->contUpdateDownloadClick();
            EXPECT_TRUE(maske->contUpdateCmdbutton1->isHidden());
            EXPECT_FALSE(maske->contUpdateButUpdateStarten->isHidden());
            EXPECT_EQ(maske->labVersionText1->caption(),
                      u"Die aktuelleste Vesion wurde heruntergeladen und gespeichert."_s);
            // without the unpacker the button only disables itself
            maske->contUpdateStartenClick();
            EXPECT_FALSE(maske->contUpdateButUpdateStarten->isEnabled());
            EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u" | "_s).toStdString();
        }
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, TheDownloadLinkOffersTheUnpackerOnceItHasLoaded)
{
    maskeAnlegen();
    // Shown by hand to spare the version check, which is what normally brings up the link and the
    // picture.
    maske->labVersionText2->show();
    maske->imgVersion->show();
    maske->labVersionText2Click();
    EXPECT_FALSE(maske->labVersionText2->isHidden()) << "nothing loaded: nothing changes";
    maske->laden = true;
    maske->labVersionText2Click();
    EXPECT_TRUE(maske->labVersionText2->isHidden());
    EXPECT_TRUE(maske->imgVersion->isHidden());
    EXPECT_FALSE(maske->butUpdateStarten->isHidden());
    EXPECT_TRUE(maske->butUpdateStarten->isEnabled());
    // There is no unpacker in the test folder. The button is disabled all the same, and no message
    // appears.
    maske->butUpdateStartenClick();
    EXPECT_FALSE(maske->butUpdateStarten->isEnabled());
    EXPECT_TRUE(gezeigt().isEmpty());
}

// ---- the request watch ---------------------------------------------------------------

TEST_P(StartmaskeTest, TheWatchRunsOnlyWhereWebOrdersOrRequestsAreOn)
{
    struct Fall {
        const char *webauftrag, *anfragen;
        bool an;
    };
    for (const Fall &f : {Fall{"1", "0", true}, Fall{"0", "1", true}, Fall{"0", "0", false}}) {
        env.set(u"webauftrag"_s, QString::fromLatin1(f.webauftrag));
        env.set(u"anfragen"_s, QString::fromLatin1(f.anfragen));
        maskeAnlegen();
        EXPECT_EQ(maske->timerWeb->isActive(), f.an);
        // One minute until the first tick. Once a logged-in tick has counted, it sets the longer
        // or shorter interval that the later tests look for.
        EXPECT_EQ(maske->timerWeb->interval(), 60000);
        // Asks for isHidden and not for isVisible: the window of this test is never shown, so
        // nothing in it counts as visible, whatever the mask has decided.
        EXPECT_EQ(maske->labAnfragen->isHidden(), !f.an);
        EXPECT_EQ(maske->butAnfragen->isEnabled(), f.an);
        EXPECT_FALSE(maske->Container1->isHidden()) << "the framed title stays";
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, TheWatchCountsLocalAndWebRequestsInItsLabel)
{
    // Only status 3 counts as a new request, so two of the four rows are expected in the label.
    sql(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\") VALUES (1, 3), (2, 3), (3, 2), (4, 5)"_s);
    struct Fall {
        bool lokal;
        std::optional<int> web;
        const char *text;
        bool knopf;
    };
    // The order of the cases matters. The first one without local requests moves the rows to
    // status 4, and they stay there, so no case with local requests may follow it.
    const Fall faelle[] = {
        {true, 3, "Neue Anfragen: --> 2 /  WEB: --> 3", true},
        {true, 0, "Neue Anfragen: --> 2", true},
        {false, 3, "Neue Anfragen WEB: --> 3", true},
        {false, 0, "Keine neuen Anfragen vorhanden.", false},
    };
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"eingeloggt"_s, true);
    env.set(u"user_nr"_s, u"7"_s);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        if (!f.lokal)
            sql(u"UPDATE {auft} SET \"status\" = 4 WHERE \"status\" = 3"_s);
        maskeAnlegen();
        maske->web = f.web;
        maske->timerWebTick();
        EXPECT_EQ(maske->labAnfragen->text(), QString::fromUtf8(f.text));
        // The button is there as long as either side has a request. A part with a count of 0 is
        // left out of the text, and only when both are 0 does the label say that there is nothing.
        EXPECT_EQ(!maske->butAnfragen->isHidden(), f.knopf);
        EXPECT_TRUE(maske->timerWeb->isActive());
        EXPECT_EQ(maske->timerWeb->interval(), 900000);
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, TheWatchTicksFasterForTheAdministratorAndTheDemoUser)
{
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"eingeloggt"_s, true);
    for (const char *user : {"*", "DEMO", "7"}) {
        env.set(u"user_nr"_s, QString::fromLatin1(user));
        maskeAnlegen();
        maske->web = 0;
        maske->timerWebTick();
        // The usual interval is 900000 milliseconds, a quarter of an hour. The users * and DEMO
        // get 20 seconds.
        EXPECT_EQ(maske->timerWeb->interval(), QByteArray(user) == "7" ? 900000 : 20000) << user;
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, TheWatchWaitsForTheLoginAndStopsWhenTheWebDoesNotAnswer)
{
    env.set(u"webauftrag"_s, u"1"_s);
    maskeAnlegen();
    // Before the login the tick must not ask the web at all. It only shows that a search is under
    // way and keeps the timer going, so that a later tick can do the counting.
    maske->timerWebTick();
    EXPECT_EQ(maske->webGefragt, 0);
    EXPECT_EQ(maske->labAnfragen->text(), u"Es wird nach aktuellen Anfragen gesucht.."_s);
    EXPECT_TRUE(maske->timerWeb->isActive());
    env.set(u"eingeloggt"_s, true);
    // Puts the empty answer in place, an unreachable database. The watch then stops itself instead
    // of failing again at each tick; opening the request form starts it again.
    maske->web.reset();
    maske->timerWebTick();
    EXPECT_EQ(maske->labAnfragen->text(), u"Achtung: Keine Verbindung zu KORVA WEB-Auftrag"_s);
    EXPECT_FALSE(maske->timerWeb->isActive());
}

TEST_P(StartmaskeTest, WithoutWebOrdersTheLocalCountRunsOnceAndAgainAfterTheRequestButton)
{
    sql(u"INSERT INTO {auft} (\"anfrage_nr\", \"status\") VALUES (1, 3)"_s);
    env.set(u"webauftrag"_s, u"0"_s);
    env.set(u"anfragen"_s, u"1"_s);
    env.set(u"eingeloggt"_s, true);
    env.set(u"user_nr"_s, u"7"_s);
    env.set(u"mobil_pb"_s, u"0"_s);
    maskeAnlegen();
    maske->timerWebTick();
    EXPECT_EQ(maske->labAnfragen->text(), u"Neue Anfragen: --> 1"_s);
    // Without web orders a single count is enough, so the watch ends itself after the first tick,
    // and the web was not asked.
    EXPECT_FALSE(maske->timerWeb->isActive());
    EXPECT_EQ(maske->webGefragt, 0);
    // the request take-over claims the request
    env.set(u"mobil_ExportEinzeln"_s, u"E Auftkopf"_s);
    // The recorder plays the request form and claims the request while it is open. The count made
    // after the form has closed must therefore find nothing and hide the button.
    aufzeichnen(u"veanüb"_s, [this] { sql(u"UPDATE {auft} SET \"status\" = 4"_s); });
    maske->butAnfragenClick();
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_TRUE(maske->butAnfragen->isHidden());
    EXPECT_TRUE(maske->labAnfragen->text().isEmpty());
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
    // The renewed count after the button does not bring the watch back, unlike the flyout entry
    // for the same form, which starts it when the form closes.
    EXPECT_FALSE(maske->timerWeb->isActive());
}

TEST_P(StartmaskeTest, AnUnreachableWebDatabaseIsNamedWithItsDataSource)
{
    // the real web check, against a data source this machine does not have
    env.set(u"odbcweb"_s, u"VAZIDO_GIBT_ES_NICHT"_s);
    // The plain mask and not the test class, whose override would answer in place of the real
    // check. The window owns it, and the member maske stays null.
    auto *m = new startmaske(fenster.get());
    m->Init();
    EXPECT_FALSE(m->pruefeweb());
    ASSERT_FALSE(gezeigt().isEmpty());
    EXPECT_EQ(gezeigt().last(),
              u"Es kann zur Zeit keine Verbindung zum KORVA_Webauftrag hergestellt werden: ODBC VAZIDO_GIBT_ES_NICHT"_s);
}

// ---- the program entries -----------------------------------------------------------

TEST_P(StartmaskeTest, TheReportButtonShowsOnlyInInstallation110)
{
    for (const char *plz : {"110", "106", ""}) {
        // Read when the mask is made, hence a new mask for each value. An empty setting behaves
        // like any other installation.
        env.set(u"plz"_s, QString::fromLatin1(plz));
        maskeAnlegen();
        const bool an = QByteArray(plz) == "110";
        EXPECT_EQ(maske->butDrucker->isHidden(), !an) << plz;
        EXPECT_EQ(maske->butDrucker->isEnabled(), an) << plz;
        EXPECT_EQ(maske->butDrucker->toolTip(), u"Auswertungen als eigenes Programm starten"_s);
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, AProgramWithoutRightIsNotStarted)
{
    const QString aus = programmAnlegen(u"vr_system"_s);
    QString rechte(254, u'2');
    // VR_SYSTEM has byte 5 in the seeded catalogue, so index 4 decides. All other programs keep
    // their right.
    rechte[4] = u'0'; // VR_SYSTEM
    env.set(u"rechteprog"_s, rechte);
    maskeAnlegen();
    maske->eintrag(u"Labstartmaske10"_s)->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    // Gives a program started by mistake the time to show itself. The test looks for the .pwd file
    // because the script writes it early, before it waits for the end of its input.
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(aus + u".pwd"_s));
}

TEST_P(StartmaskeTest, TheSystemProgramGetsUserAndFolderOnItsCommandLineAndThePasswordOnItsChannel)
{
    struct Fall {
        std::optional<QString> inipfad;
        QString ordner;
    };
    const QString mandant = folder().dir().file(u"mandant1"_s);
    // Three states of the path: a given folder is passed with a backslash added, a folder that is
    // set but empty is passed as empty, and one that was never set falls back to the program
    // folder, again with the backslash.
    for (const Fall &f : {Fall{mandant, mandant + u'\\'}, Fall{QString(), QString()},
                          Fall{std::nullopt, folder().dir().file(u"prg"_s) + u'\\'}}) {
        SCOPED_TRACE(f.ordner.toStdString());
        const QString aus = programmAnlegen(u"vr_system"_s);
        // The file of the round before has the same name. If it stayed, the wait would end at once
        // and the old result would be read.
        QFile::remove(aus + u".fertig"_s);
        env.set(u"kennwort"_s, u"MUELLER"_s);
        env.set(u"passwort"_s, u"Geheim 7"_s);
        maskeAnlegen();
        maske->IniPfad = f.inipfad;
        maske->eintrag(u"Labstartmaske10"_s)->Click();
        ASSERT_TRUE(fertig(aus));
        // The count is 2 in every case, so an empty folder is still handed over as an argument of
        // its own and does not vanish from the command line.
        EXPECT_EQ(lesen(aus + u".fertig"_s), u"2|MUELLER|"_s + f.ordner);
        // The program reads two lines from its standard input, a fixed heading and then the
        // password. The command line checked above holds only the user and the folder.
        EXPECT_EQ(lesen(aus + u".stdin"_s), u"VAZIDO-ANMELDUNG\nGeheim 7\n"_s);
        EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u" | "_s).toStdString();
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, OfferAndDepreciationStartInTheirFoldersWithUserIdAndPassword)
{
    struct Fall {
        const char *eintrag, *programm, *ordner;
    };
    for (const Fall &f : {Fall{"Labstartmaske1", "vr_angebot", "angebotpfad"},
                          Fall{"Labstartmaske13", "vr_afa", "abschreibungpfad"}}) {
        SCOPED_TRACE(f.programm);
        const QString aus = programmAnlegen(QString::fromLatin1(f.programm));
        const QString arbeitsordner = folder().dir().file(QString::fromLatin1(f.ordner));
        // The working folder has to exist before the start, and its path must be in the settings
        // before the mask is made, as the entry is disabled without it.
        QDir().mkpath(arbeitsordner);
        env.set(QString::fromLatin1(f.ordner), arbeitsordner);
        env.set(u"kennwort"_s, u"MUELLER"_s);
        env.set(u"passwort"_s, u"Geheim 7"_s);
        const QString vorher = QDir::currentPath();
        maskeAnlegen();
        maske->eintrag(QString::fromLatin1(f.eintrag))->Click();
        ASSERT_TRUE(fertig(aus));
        EXPECT_EQ(lesen(aus + u".fertig"_s), u"2|MUELLER|Geheim 7"_s);
        // Both sides are resolved to their real path, because the shell may report a folder
        // reached through a link under another name. The line break of pwd is trimmed first.
        EXPECT_EQ(QDir(lesen(aus + u".pwd"_s).trimmed()).canonicalPath(), QDir(arbeitsordner).canonicalPath());
        // The folder is given to the started program only. Changing it for this process would make
        // every relative path used later point elsewhere.
        EXPECT_EQ(QDir::currentPath(), vorher) << "this program's working folder stays";
        delete maske;
        maske = nullptr;
    }
}

TEST_P(StartmaskeTest, ReportsOpenTheLauncherOrRunTheReportProgramUntilItEnds)
{
    // With 0 the entry opens a form of this program, with 1 it starts a separate one. The setting
    // is read at the click, so the same mask serves both halves of the test.
    env.set(u"vr_report"_s, u"0"_s);
    maskeAnlegen();
    aufzeichnen(u"glrepo"_s);
    maske->eintrag(u"Labstartmaske11"_s)->Click();
    ASSERT_EQ(aufrufe.size(), 1);

    env.set(u"vr_report"_s, u"1"_s);
    const QString aus = programmAnlegen(u"vr_report"_s);
    env.set(u"kennwort"_s, u"MUELLER"_s);
    env.set(u"passwort"_s, u"Geheim"_s);
    maske->Auswertungen();
    // the start mask waited for the program's end
    EXPECT_TRUE(QFileInfo::exists(aus + u".fertig"_s));
    EXPECT_EQ(lesen(aus + u".fertig"_s), u"2|MUELLER|"_s);
    EXPECT_EQ(aufrufe.size(), 1);
}

TEST_P(StartmaskeTest, AMissingProgramIsNamed)
{
    // This folder is never created, so no program can be found in it. The offer folder is set
    // nevertheless, as its entry would otherwise be disabled and could not complain.
    env.set(u"prgpfad"_s, folder().dir().file(u"leer"_s));
    env.set(u"angebotpfad"_s, folder().dir().path());
    maskeAnlegen();
    maske->eintrag(u"Labstartmaske10"_s)->Click();
    maske->eintrag(u"Labstartmaske1"_s)->Click();
    ASSERT_EQ(gezeigt().size(), 2);
    for (const QString &t : gezeigt())
        EXPECT_TRUE(t.startsWith(u"Das Programm '"_s) && t.endsWith(u"' ist nicht vorhanden."_s)) << t.toStdString();
}

TEST_P(StartmaskeTest, LeavingAsksFirst)
{
    maskeAnlegen();
    int ende = 0;
    // The function keeps a reference to the local counter. It is replaced by an empty one at the
    // end, since a later test that leaves the program would otherwise write to a variable that is
    // gone.
    glSetProgrammEnde([&] { ++ende; });
    // The answer has to be ready before the click, because the question is asked and answered
    // within it.
    interaction().answer(ui::Answer::No);
    maske->eintrag(u"Labstartmaske12"_s)->Click();
    EXPECT_EQ(ende, 0);
    interaction().answer(ui::Answer::Yes);
    maske->eintrag(u"Labstartmaske12"_s)->Click();
    EXPECT_EQ(ende, 1);
    EXPECT_EQ(gezeigt(), (QStringList{u"Wollen Sie das Programm verlassen ?"_s, u"Wollen Sie das Programm verlassen ?"_s}));
    glSetProgrammEnde({});
}

TEST_P(StartmaskeTest, HoverOverTheRealEntriesOpensTheirFlyouts)
{
    maskeAnlegen();
    zeigen();
    labstartmaske *lager = maske->eintrag(u"Labstartmaske8"_s);
    // Real mouse movement on a shown window, as the opening on hover is tested here and not the
    // making of the panel that flyout() calls directly.
    QTest::mouseMove(lager, lager->rect().center());
    QApplication::processEvents();
    auto *panel = qobject_cast<startmaske_lager *>(maske->Menue2());
    ASSERT_NE(panel, nullptr);
    labstartmaske *gruppen = panel->eintrag(u"labGruppen"_s);
    QTest::mouseMove(gruppen, gruppen->rect().center());
    QApplication::processEvents();
    ASSERT_NE(maske->Menue3(), nullptr);
    EXPECT_EQ(maske->Menue3()->property("klasse").toString(), u"startmaske_lager_gruppen"_s);
    // An entry without a flyout. Hovering over it has to close the second level together with the
    // first, not only the panel next to it.
    labstartmaske *beenden = maske->eintrag(u"Labstartmaske12"_s);
    QTest::mouseMove(beenden, beenden->rect().center());
    QApplication::processEvents();
    // Objects released with deleteLater are not destroyed by processEvents when it is called
    // outside an event loop. Sending these events here makes sure the panels are gone before they
    // are asked for.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(maske->Menue2(), nullptr);
    EXPECT_EQ(maske->Menue3(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, StartmaskeTest, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);
// A derived fixture is a suite of its own to the test framework and does not take over the
// instantiation of its base, so it needs this second one.
INSTANTIATE_TEST_SUITE_P(Engines, StartmaskeOhneModule, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

} // namespace
