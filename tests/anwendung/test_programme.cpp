// The programs of the shell on a local installation: each starts with its
// caption, start mask, main menu, toolbar and first form; the booking and
// planning programs switch business years without a new login or a version
// check; the mail service program logs in automatically by the account name
// as user id.
#include "forms/shell/hauptmenue.h"
#include "forms/shell/startmaskebuchen.h"
#include "forms/shell/startmaskeplanung.h"
#include "anwendung/projektapplikationauftrag.h"
#include "anwendung/projektapplikationbuchen.h"
#include "anwendung/projektapplikationmail.h"
#include "anwendung/projektapplikationplanungstart.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/db/alter.h"
#include "programs/glutil/gllogin.h"
#include "tests/anwendung/programmetest.h"
#include "tests/support/dbengine.h"

#include <QMenuBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records the forms opened through the table of forms (name and arguments)
// while it lives.
class Formen {
public:
    explicit Formen(const QStringList &namen)
    {
        for (const QString &name : namen) {
            m_namen.append(name);
            vz::kl::formAnmelden(name, [this, name](const QVariantList &argumente) {
                geoeffnet.append(name);
                this->argumente.append(argumente);
            });
        }
    }
    ~Formen()
    {
        for (const QString &name : std::as_const(m_namen))
            vz::kl::formAnmelden(name, {});
    }
    QStringList geoeffnet;
    QList<QVariantList> argumente;

private:
    QStringList m_namen;
};

QStringList padTitel(QMainWindow &fenster)
{
    QStringList out;
    for (QAction *a : fenster.menuBar()->actions())
        out.append(a->text());
    return out;
}

class Programme : public ::testing::Test, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        inst.anlegen({u"screencaption=KORVA Vazido"_s});
        einrichten(inst);
        shellMenuesAnmelden();
        inst.sql(u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"plz\" = ?, \"jaabdatum\" = ?"_s,
                 {u"Bauhof"_s, u"Musterstadt"_s, 135, QDate(2026, 12, 31)});
        // a user with a name, his lists and his staff number
        inst.sql(u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"anrede\", \"name2\", \"name1\", \"rechteprog\", "
                 "\"rechtefirm\", \"rechteabam\", \"pers_nr\", \"netlogin\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {u"MUSTER"_s, glPasswortHash(u"pw"_s), u"Frau"_s, u"Erika"_s, u"Muster"_s, QString(254, u'2'),
                  u"1\r"_s, u"7\r"_s, u"4711"_s, u""_s});
    }
    void TearDown() override
    {
        cExe.clear();
        aufraeumen();
    }

    vz::test::Installation inst;
};

// What a program shows after its start.
struct Erwartet {
    QString caption;    // the caption up to the version
    QString heading;
    QStringList eintraege; // the main entries' member names
    QString menue;
    QString ersteForm;
    QString sethelp;
    bool le = false;
};

template <class App>
void startPruefen(const Erwartet &e, App &app, hauptfenster &fenster, Formen &formen)
{
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.Starten());
    EXPECT_TRUE(fenster.Ueberschrift().startsWith(e.caption + u"     (Version "_s)) << fenster.Ueberschrift().toStdString();
    startmaskebasis *maske = app.StartMaske();
    ASSERT_NE(maske, nullptr);
    EXPECT_EQ(fenster.centralWidget(), maske);
    EXPECT_EQ(maske->objectName(), u"Startmaske"_s);
    EXPECT_EQ(maske->Labfuehrungstext1->caption(), e.heading);
    EXPECT_EQ(maske->labKopf->caption(), u"Bauhof Musterstadt"_s);
    EXPECT_EQ(maske->labUser->caption(), u"Frau Erika Muster"_s);
    QStringList eintraege;
    for (labstartmaske *l : maske->findChildren<labstartmaske *>(QString(), Qt::FindDirectChildrenOnly))
        eintraege.append(l->objectName());
    EXPECT_EQ(eintraege, e.eintraege);
    EXPECT_EQ(app.menu, e.menue);
    EXPECT_EQ(hauptmenueName(&fenster), e.menue);
    EXPECT_EQ(padTitel(fenster), (QStringList{u"&Datei"_s, u"B&earbeiten"_s, u"Pr&ogramme"_s, u"&Fenster"_s, u"&?"_s}));
    EXPECT_EQ(app.nInstanz(u"tbStandard"_s), 1);
    EXPECT_EQ(formen.geoeffnet, QStringList{e.ersteForm});
    EXPECT_EQ(ProjektUmgebung().text(u"sethelp"_s), e.sethelp);
    EXPECT_EQ(app.le, e.le);

    // leaving puts back the window's own menu bar
    app.Destroy();
    EXPECT_TRUE(hauptmenueName(&fenster).isEmpty());
    EXPECT_EQ(padTitel(fenster), QStringList{u"&Datei"_s});
    EXPECT_EQ(app.nInstanz(u"tbStandard"_s), 0);
}

TEST_F(Programme, EachSmallProgramStartsWithItsCaptionMaskMenuToolbarAndFirstForm)
{
    Formen formen({u"veauftff"_s, u"vestartmail"_s, u"veanüb"_s});
    {
        SCOPED_TRACE("booking program");
        cExe = u"VR_BUCHEN"_s;
        hauptfenster fenster;
        projektapplikationbuchen app(&fenster);
        anmelden(u"MUSTER"_s, u"pw"_s);
        startPruefen({u"KORVA Vazido Buchen - Bauhof Musterstadt"_s, u"Leistungserfassung"_s,
                      {u"labLeistungserfassung"_s, u"labBeenden"_s}, u"START_BUCHEN"_s, u"veauftff"_s,
                      u"vr_buchen.chm"_s, true},
                     app, fenster, formen);
        EXPECT_EQ(ProjektUmgebung().text(u"user_firm_nr"_s), u"1\r"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"rechteaemt"_s), u"7\r"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"user_pers_nr"_s), u"4711"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"plz"_s), u"135"_s);
        EXPECT_NE(qobject_cast<startmaskebuchen *>(fenster.centralWidget()), nullptr);
    }
    formen.geoeffnet.clear();
    {
        SCOPED_TRACE("mail service program");
        cExe = u"VR_STARTMAIL"_s;
        hauptfenster fenster;
        projektapplikationmail app(&fenster);
        anmelden(u"MUSTER"_s, u"pw"_s);
        startPruefen({u"KORVA Vazido E-Mail Dienst - Bauhof Musterstadt"_s, u"E-Mail Dienst Vazido"_s,
                      {u"labMailStarten"_s, u"labEinstellungen"_s, u"labBeenden"_s}, u"STARTMAIL"_s,
                      u"vestartmail"_s, u"vr_startmail.chm"_s, false},
                     app, fenster, formen);
        EXPECT_EQ(ProjektUmgebung().text(u"user_firm_nr"_s), u"1\r"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"rechteaemt"_s), QString()) << "only the works list is copied";
        EXPECT_EQ(ProjektUmgebung().text(u"user_pers_nr"_s), QString());
        EXPECT_EQ(ProjektUmgebung().text(u"plz"_s), u"0"_s) << "the postal code stays as the ini file says";
    }
    formen.geoeffnet.clear();
    {
        SCOPED_TRACE("request client");
        cExe = u"VR_AUFT"_s;
        hauptfenster fenster;
        projektapplikationauftrag app(&fenster);
        anmelden(u"MUSTER"_s, u"pw"_s);
        startPruefen({u"KORVA Vazido Auftrag - Bauhof Musterstadt"_s, u"Anfragen"_s,
                      {u"labAnfragen"_s, u"labProgrammVerlassen"_s}, u"START_AUFTRAG"_s, u"veanüb"_s,
                      u"vr_auft.chm"_s, false},
                     app, fenster, formen);
        EXPECT_TRUE(ProjektUmgebung().text(u"sethelp"_s).left(7).toUpper() == u"VR_AUFT"_s)
            << "the forms tell the request client by its help file";
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_F(Programme, ThePlanningProgramShowsItsStartMaskAndRunsItsMenuOnceSomebodyIsLoggedIn)
{
    Formen formen({u"veplan"_s});
    cExe = u"VR_PLANUNG"_s;
    hauptfenster fenster;
    projektapplikationplanungstart app(&fenster);
    ASSERT_TRUE(app.Init());
    bool maskeVorDerAnmeldung = false;
    runner.onForm(u"glpswd"_s, [&](vz::ui::Form &f) {
        // the mask stands behind the login form, the menu does not run yet
        maskeVorDerAnmeldung = app.StartMaske() && fenster.centralWidget() == app.StartMaske()
            && app.StartMaske()->labKopf->caption() == u"Bauhof Musterstadt"_s
            && app.StartMaske()->labUser->caption().isEmpty() && hauptmenueName(&fenster).isEmpty();
        auto &form = static_cast<glpswd &>(f);
        form.getKennwort->setText(u"MUSTER"_s);
        form.getPasswort->setText(u"pw"_s);
        form.Weiter();
    });
    ASSERT_TRUE(app.Starten());
    EXPECT_TRUE(maskeVorDerAnmeldung);
    EXPECT_EQ(app.StartMaske()->labUser->caption(), u"Frau Erika Muster"_s);
    EXPECT_EQ(app.StartMaske()->Labfuehrungstext1->caption(), u"Auftragsplanung"_s);
    EXPECT_EQ(hauptmenueName(&fenster), u"START_PLANUNG"_s);
    EXPECT_EQ(padTitel(fenster), (QStringList{u"&Datei"_s, u"B&earbeiten"_s, u"Pr&ogramme"_s, u"&Fenster"_s, u"&?"_s}));
    EXPECT_EQ(app.nInstanz(u"tbStandard"_s), 1);
    EXPECT_EQ(formen.geoeffnet, QStringList{u"veplan"_s}) << "requests and web orders off, startveplan 1";
    EXPECT_FALSE(app.le);
    app.Destroy();
    EXPECT_EQ(padTitel(fenster), QStringList{u"&Datei"_s});
}

TEST_F(Programme, UnderTheUpdateCodeNoMainMenuIsInstalled)
{
    cExe = u"UPDATE"_s;
    hauptfenster fenster;
    projektapplikationbuchen app(&fenster);
    ASSERT_TRUE(app.Init());
    anmelden(u"ADMIN"_s, u"GEHEIM"_s);
    ASSERT_TRUE(app.Starten());
    EXPECT_TRUE(app.menu.isEmpty());
    EXPECT_TRUE(hauptmenueName(&fenster).isEmpty());
    EXPECT_EQ(padTitel(fenster), QStringList{u"&Datei"_s});
}

TEST_F(Programme, TheBuiltInAdministratorOfTheMailProgramLeavesTheOfficeListAlone)
{
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nkeinpasswort=1\r\nrechteaemt=3\r\n"_s);
    cExe = u"VR_STARTMAIL"_s;
    {
        projektapplikationmail app;
        ASSERT_TRUE(app.Init());
        ASSERT_TRUE(app.Starten());
        EXPECT_EQ(ProjektUmgebung().text(u"user_nr"_s), u"*"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"user_firm_nr"_s), u"*"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"rechteaemt"_s), u"3"_s);
        EXPECT_EQ(ProjektUmgebung().text(u"rechteprog"_s), QString(254, u'9'));
    }
    cExe = u"VR_BUCHEN"_s;
    {
        projektapplikationbuchen app;
        ASSERT_TRUE(app.Init());
        ASSERT_TRUE(app.Starten());
        EXPECT_EQ(ProjektUmgebung().text(u"rechteaemt"_s), u"*"_s) << "the booking program gives him all offices";
    }
    EXPECT_TRUE(runner.runs().isEmpty()) << "no login form";
}

// ---- the automatic login ----------------------------------------------------------

// The mail service program's login rules, for a login step with an account
// name of the test's choice.
class MailLogin : public projektapplikationmail {
public:
    using projektapplikationmail::loginProgramm;
};
class BuchenLogin : public projektapplikationbuchen {
public:
    using projektapplikationbuchen::loginProgramm;
};

TEST_F(Programme, TheMailProgramFindsTheAccountNameAsUserIdTheBookingProgramAsNetLogin)
{
    inst.sql(u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"rechteprog\", \"rechtefirm\", \"netlogin\") "
             "VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)"_s,
             {u"MUSTERMANN"_s, glPasswortHash(u"x"_s), QString(254, u'2'), u"5\r"_s, u"Erika.M"_s, u"BAUHOF"_s,
              glPasswortHash(u"y"_s), QString(254, u'2'), u"6\r"_s, u"mustermann"_s});
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nautologin=1\r\n"_s);
    auto session = vz::db::Session::create(inst.dat());
    ASSERT_TRUE(session.ok());

    struct Fall {
        bool mail;
        const char16_t *konto;
        const char16_t *user; // logged in without the form; empty: the form is shown
    };
    const Fall faelle[] = {
        {true, u"mustermann", u"MUSTERMANN"},   // any case of the account name
        {true, u"  Mustermann  ", u"MUSTERMANN"},
        {true, u"mustermannxyz", u"MUSTERMANN"}, // cut to the ten characters of the user id
        {true, u"muster", u"MUSTER"},
        {true, u"erika.m", u""},                // the mail program never looks at netlogin
        {true, u"", u""},
        {false, u"mustermann", u"BAUHOF"},      // the booking program: netlogin, exactly
        {false, u"Mustermann", u""},
        {false, u"MUSTERMANN", u""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QString::fromUtf16(f.konto).toStdString() + (f.mail ? " (mail)" : " (booking)"));
        projektumgebung env;
        setProjektUmgebung(&env);
        ASSERT_TRUE(env.Init(u"KORVA.INI"_s));
        const LoginProgramm p = f.mail ? MailLogin().loginProgramm() : BuchenLogin().loginProgramm();
        LoginStart start;
        start.kontoName = QString::fromUtf16(f.konto);
        bool formular = false;
        start.formular = [&] {
            formular = true;
            ProjektUmgebung().set(u"kennwort"_s, QString()); // the user cancels
        };
        const bool angemeldet = glLoginSchritt(**session, p, start);
        const QString user = QString::fromUtf16(f.user);
        EXPECT_EQ(angemeldet, !user.isEmpty());
        EXPECT_EQ(formular, user.isEmpty());
        if (!user.isEmpty()) {
            EXPECT_EQ(env.text(u"user_nr"_s), user);
        }
        setProjektUmgebung(nullptr);
    }
}

TEST_F(Programme, TheMailProgramLogsInByTheAccountItRunsUnderWithoutItsForm)
{
    const QString konto = glKontoName().trimmed().toUpper().left(10);
    ASSERT_FALSE(konto.isEmpty());
    inst.sql(u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"rechteprog\", \"rechtefirm\", \"rechteabam\") "
             "VALUES (?, ?, ?, ?, ?)"_s,
             {konto, glPasswortHash(u"unbekannt"_s), QString(254, u'2'), u"9\r"_s, u"8\r"_s});
    inst.schreiben(u"KORVA.INI"_s, u"setpath=dat\\\r\nautologin=1\r\n"_s);
    Formen formen({u"vestartmail"_s});
    cExe = u"VR_STARTMAIL"_s;
    hauptfenster fenster;
    projektapplikationmail app(&fenster);
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.Starten());
    EXPECT_TRUE(runner.runs().isEmpty()) << "no login form";
    EXPECT_EQ(ProjektUmgebung().text(u"user_nr"_s), konto);
    EXPECT_EQ(ProjektUmgebung().text(u"user_firm_nr"_s), u"9\r"_s);
    EXPECT_EQ(ProjektUmgebung().text(u"rechteaemt"_s), QString());
    EXPECT_TRUE(ProjektUmgebung().text(u"passwort"_s).isEmpty()) << "nobody typed a password";
    EXPECT_EQ(formen.geoeffnet, QStringList{u"vestartmail"_s});
}

// ---- the business-year switch -------------------------------------------------------

class Jahreswechsel : public ::testing::TestWithParam<vz::db::Engine>, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        inst = std::make_unique<vz::test::Installation>(GetParam());
        inst->anlegen({u"screencaption=KORVA Vazido"_s});
        einrichten(*inst);
        shellMenuesAnmelden();
        inst->sql(u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, \"jaabdatum\" = ?, \"vvdat\" = ?"_s,
                  {u"Bauhof"_s, u"Musterstadt"_s, u"6.0"_s, QDate(2026, 12, 31), QDate(2026, 3, 1)});
        inst->sql(u"INSERT INTO {jaab} (\"jahr\", \"funktion\") VALUES (?, ?), (?, ?), (?, ?)"_s,
                  {2023, u"001"_s, 2022, u"001"_s, 2021, u"000"_s});
        // a user whose program right at position 71 is "0", known only in the current year
        QString rechte(254, u'2');
        rechte[70] = u'0';
        inst->sql(u"INSERT INTO {gluser} (\"user_nr\", \"passwort\", \"rechteprog\", \"rechtefirm\") "
                  "VALUES (?, ?, ?, ?)"_s,
                  {u"MUSTER"_s, glPasswortHash(u"pw"_s), rechte, u"1\r"_s});
        // 2023 preprocessed up to its year's end, 2022 not; both older than the program
        struct Jahr {
            int jahr;
            QDate vvdat;
        };
        for (const Jahr &j : {Jahr{2023, QDate(2023, 12, 31)}, Jahr{2022, QDate(2022, 11, 30)}}) {
            const auto db = inst->datenordner(u"dat"_s + QString::number(j.jahr));
            vz::test::Installation::sql(db, u"UPDATE {info} SET \"name1\" = ?, \"name2\" = ?, \"version\" = ?, "
                                            "\"jaabdatum\" = ?, \"vvdat\" = ?"_s,
                                        {u"Bauhof"_s, QString::number(j.jahr), u"5.2"_s, QDate(j.jahr, 12, 31), j.vvdat});
            auto s = vz::db::Session::create(db);
            ASSERT_TRUE(s.ok());
            using vz::db::ColumnChange;
            ASSERT_TRUE(vz::db::alterTable(**s, u"karb"_s, {ColumnChange::rename(u"karbgrup_nr"_s, u"karbgrup_a"_s)}).ok());
        }
        setDatenbankUpdateFunktion([this](const std::shared_ptr<vz::db::Database> &) {
            ++updates;
            return true;
        });
    }
    void TearDown() override
    {
        cExe.clear();
        aufraeumen();
    }

    // The name of the installation in the open data.
    static QString offenerName()
    {
        auto r = vz::db::currentSession()->query(vz::db::Query(u"SELECT \"name2\" FROM {info}"_s));
        return r.ok() && !r->rows.isEmpty() ? r->rows.first().value(0).toString().trimmed() : QString();
    }

    // Runs the switches of a program's year list and checks what the planning
    // and the booking program share.
    void wechselPruefen(cbobuchungsjahr *liste, hauptfenster &fenster)
    {
        ASSERT_NE(liste, nullptr);
        EXPECT_TRUE(liste->isEnabled()) << "for every user, also without the right at position 71";
        ASSERT_EQ(liste->count(), 3);
        EXPECT_EQ(liste->itemText(0), u"2026"_s);
        EXPECT_EQ(liste->itemText(1), u"2023"_s);
        EXPECT_EQ(liste->itemText(2), u"2022"_s);
        const QString version = u"     (Version "_s + projektapplikationbasis::programmVersion(u"5.2"_s) + u')';
        Formen formen({u"vepevove"_s});
        ui.clear();
        const int vorher = updates;

        EXPECT_EQ(liste->waehlen(1), vz::kl::JahreswechselErgebnis::Gewechselt);
        EXPECT_EQ(offenerName(), u"2023"_s);
        EXPECT_EQ(fenster.Ueberschrift(), u"KORVA Vazido 5.2 Bauhof 2023"_s + QString(17, u' ') + u"2023"_s + version);
        EXPECT_FALSE(ProjektUmgebung().flag(u"lfdjahr"_s));
        EXPECT_EQ(ProjektUmgebung().date(u"aktujahr"_s), QDate(2023, 12, 31));
        EXPECT_TRUE(formen.geoeffnet.isEmpty()) << "preprocessed up to the year's end: no preprocessing form";
        EXPECT_EQ(ProjektUmgebung().text(u"user_nr"_s), u"MUSTER"_s) << "no new login in the chosen year";
        EXPECT_EQ(ProjektUmgebung().text(u"user_firm_nr"_s), u"1\r"_s);

        EXPECT_EQ(liste->waehlen(2), vz::kl::JahreswechselErgebnis::Gewechselt);
        EXPECT_EQ(offenerName(), u"2022"_s);
        EXPECT_EQ(formen.geoeffnet, QStringList{u"vepevove"_s}) << "a year not preprocessed to its end";
        EXPECT_EQ(fenster.Ueberschrift(), u"KORVA Vazido 5.2 Bauhof 2022"_s + QString(17, u' ') + u"2022"_s + version);

        EXPECT_EQ(liste->waehlen(0), vz::kl::JahreswechselErgebnis::Gewechselt);
        EXPECT_EQ(offenerName(), u"Musterstadt"_s);
        EXPECT_TRUE(ProjektUmgebung().flag(u"lfdjahr"_s));
        EXPECT_EQ(formen.geoeffnet.size(), 1) << "not for the current year";
        EXPECT_EQ(fenster.Ueberschrift(),
                  u"KORVA Vazido 6.0 Bauhof Musterstadt"_s + QString(17, u' ')
                      + u"     (Version "_s + projektapplikationbasis::programmVersion(u"6.0"_s) + u')');
        EXPECT_FALSE(fenster.Ueberschrift().contains(u"Buchen"_s)) << "the caption is rebuilt from screencaption";
        EXPECT_EQ(updates - vorher, 3) << "the schema update after each switch";
        EXPECT_TRUE(boxen().isEmpty()) << "neither the unknown user nor the old data are reported: "
                                       << boxen().join(u" | "_s).toStdString();
    }

    std::unique_ptr<vz::test::Installation> inst;
    int updates = 0;
};

TEST_P(Jahreswechsel, ThePlanningProgramSwitchesWithoutNewLoginOrVersionCheck)
{
    cExe = u"VR_PLANUNG"_s;
    hauptfenster fenster;
    projektapplikationplanungstart app(&fenster);
    ASSERT_TRUE(app.Init());
    anmelden(u"MUSTER"_s, u"pw"_s);
    ASSERT_TRUE(app.Starten());
    ASSERT_NE(app.StartMaske(), nullptr);
    wechselPruefen(app.StartMaske()->cboBuchungsJahr, fenster);
}

TEST_P(Jahreswechsel, TheBookingProgramSwitchesAsThePlanningProgramDoes)
{
    cExe = u"VR_BUCHEN"_s;
    hauptfenster fenster;
    projektapplikationbuchen app(&fenster);
    ASSERT_TRUE(app.Init());
    anmelden(u"MUSTER"_s, u"pw"_s);
    ASSERT_TRUE(app.Starten());
    auto *maske = qobject_cast<startmaskebuchen *>(app.StartMaske());
    ASSERT_NE(maske, nullptr);
    wechselPruefen(maske->cboBuchungsJahr, fenster);
}

INSTANTIATE_TEST_SUITE_P(Engines, Jahreswechsel, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
