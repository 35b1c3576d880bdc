// The plan form "Planung Aufträge" on both engines: opening in planning
// and order mode, the list through the panel (the vanished order named once),
// the actions over marked rows with a done plan among them and the request
// feedback at installation 150, the delete, the prints; the mask's load, new,
// copy, order fill and lookups, days and times, the check order, the store of
// a new plan and of a change that keeps budgets and check link, a refused
// store, the dialog and new-order buttons with recording fakes, and the
// screen settings.

#include "tests/forms/auftragdialogtest.h"
#include "tests/support/environment.h"

#include "forms/planung/beplankost.h"
#include "forms/planung/veplan.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/planutil/planutil.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using vz::test::zeile;
using vz::ui::Answer;

namespace {

// The seeded plans run from this day to 18 March, so at the start none of them lies in the past.
const QDate kHeute(2026, 3, 16); // a Monday

// A case opens the form through laufen, which hands the open form to a step and keeps it in m_form
// meanwhile. The dialogs that the form calls are replaced by fakes: they note their name and
// arguments in geoeffnet, may change the form's cursors as a user would, and leave `antwort` in
// the slot as their result. The step drives the form by calling its handlers directly; afterwards
// the helpers read the stored rows back from the database, so that a case compares the mask as
// well as what was really written.
class Veplan : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"mast"_s,  u"auftkopf"_s, u"auftdisp"_s, u"auft"_s,    u"auftplan"_s, u"aart"_s,
                u"tepekopf"_s, u"tefmkopf"_s, u"tefm"_s, u"tepe"_s, u"grup"_s, u"auftanla"_s, u"zkal"_s,
                u"pers"_s,   u"arti"_s,  u"artieinh"_s, u"auftplar"_s, u"gluser"_s,  u"abam"_s,     u"firm"_s,
                u"kund"_s,   u"hhst"_s,  u"lief"_s,     u"ortsteil"_s, u"obje"_s,    u"strasse"_s,  u"kost"_s,
                u"info"_s,   u"mob_unit"_s};
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Gives a plan its usual values and then puts the entries of `mehr` on top. A field named
        // in both takes the later value: A-1/3 gets user 8 instead of 7.
        auto plan = [](const char *auft, int nr, int status,
                       std::initializer_list<std::pair<const char *, QVariant>> mehr) {
            vz::db::RowValues r = zeile({{"auft_nr", QString::fromLatin1(auft)}, {"plan_nr", nr}, {"planstatus", status},
                                         {"wichtig", 1}, {"user_nr", u"7"_s}, {"vonplandat", QDate(2026, 3, 16)},
                                         {"bisplandat", QDate(2026, 3, 18)}});
            for (const auto &[n, w] : mehr)
                r.insert(QString::fromLatin1(n), w);
            return r;
        };
        // The rows are chosen so that each rule has one right outcome. Order A-1 names group G1,
        // but its team T1 belongs to G2, so the mask shows which one wins. T1 has two leaders, P8
        // without a staff row and P2 with one, and P3 who is no leader. Z-3 is a done order, X-0/1
        // is a plan whose order does not exist, and A-1/2 and A-1/3 share request 500. A-1/1
        // carries a budget, a check link, material and an attachment, which the store, copy and
        // delete cases follow.
        QList<vz::db::SeedRows> out{
            {u"auftkopf"_s,
             {zeile({{"auft_nr", u"A-1"_s}, {"auft_text", u"Hecke am Park"_s}, {"aart_nr", u"HECKE"_s},
                     {"teamp_nr", u"T1"_s}, {"tgrup_nr", u"G1"_s}, {"obje_nr", u"O1"_s}, {"stra_nr", u"S1"_s},
                     {"orts_nr", 7}, {"kost_nr", u"K1"_s}, {"firm_nr", u"F1"_s}, {"einsatzort", u"Park Nord"_s},
                     {"vonplandat", QDate(2026, 3, 20)}, {"bisplandat", QDate(2026, 3, 21)}, {"fuma_nr", u"MZ1"_s},
                     {"satzart", u"F"_s}, {"status", 4}}),
              zeile({{"auft_nr", u"B-2"_s}, {"auft_text", u"Weg"_s}, {"aart_nr", u"WEG"_s}, {"status", 4}}),
              zeile({{"auft_nr", u"Z-3"_s}, {"auft_text", u"Fertig"_s}, {"status", 3}})}},
            {u"aart"_s, {zeile({{"aart_nr", u"HECKE"_s}, {"bez", u"Hecke schneiden"_s}, {"einheit", 3}}),
                         zeile({{"aart_nr", u"WEG"_s}, {"bez", u"Weg kehren"_s}})}},
            {u"tepekopf"_s, {zeile({{"team_nr", u"T1"_s}, {"grup_nr", u"G2"_s}, {"tefm_nr", u"TF1"_s}})}},
            {u"tepe"_s, {zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P8"_s}, {"teamleiter", true}}),
                         zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P3"_s}, {"teamleiter", false}}),
                         zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P2"_s}, {"teamleiter", true}})}},
            {u"grup"_s, {zeile({{"typ", u"T"_s}, {"grup_nr", u"G1"_s}, {"beweg", u"HECKE\r\nWEG"_s}}),
                         zeile({{"typ", u"T"_s}, {"grup_nr", u"G2"_s}, {"beweg", u"WEG"_s}})}},
            {u"pers"_s, {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Meier"_s}, {"name2", u"Anna"_s}}),
                         zeile({{"pers_nr", u"P2"_s}, {"name1", u"Kurz"_s}, {"name2", u"Bea"_s}}),
                         zeile({{"pers_nr", u"P3"_s}, {"name1", u"Lang"_s}, {"name2", u"Cem"_s}})}},
            {u"obje"_s, {zeile({{"obje_nr", u"O2"_s}, {"bez", u"Halle"_s}, {"stra_nr", u"S2"_s}, {"kost_nr", u"K2"_s}})}},
            {u"strasse"_s, {zeile({{"stra_nr", u"S2"_s}, {"bez", u"Hauptstraße "_s}, {"orts_nr", 9}})}},
            {u"ortsteil"_s, {zeile({{"orts_nr", 9}, {"bez", u" Nord "_s}})}},
            {u"auft"_s, {zeile({{"anfrage_nr", 500}, {"status", 2}, {"ruecktext", u"bisher"_s}})}},
            {u"auftplan"_s,
             {plan("A-1", 1, 1, {{"text", u"Erster"_s}, {"aart_nr", u"HECKE"_s}, {"epersplanbg", 100.0},
                                 {"kont_id", 42}, {"kont_art", u"SK"_s}, {"anpers_nr", u"P1"_s},
                                 {"planvonuhr", u"07:00"_s}, {"planbisuhr", u"09:30"_s}, {"plananzstd", 2.5},
                                 {"aartmemo", u"HECKE\r"_s}, {"tgrup", true}, {"obje_nr", u"O2"_s}}),
              plan("A-1", 2, 9, {{"text", u"Erledigt"_s}, {"anfrage_nr", 500}}),
              plan("A-1", 3, 7, {{"text", u"Zurück"_s}, {"anfrage_nr", 500}, {"user_nr", u"8"_s}}),
              plan("B-2", 1, 2, {{"text", u"Angefragt"_s}}),
              plan("X-0", 1, 1, {{"text", u"Waise"_s}})}},
            {u"auftplar"_s, {zeile({{"auft_nr", u"A-1"_s}, {"plan_nr", 1}, {"posnr", 1}, {"bez", u"Kies"_s}})}},
            {u"auftanla"_s, {zeile({{"auft_nr", u"A-1"_s}, {"plan_nr", 1}, {"bez", u"foto.zip"_s}})}},
        };
        return out;
    }
    void SetUp() override
    {
        vz::test::AuftragDialogTest::SetUp();
        // The base SetUp returns normally to this point even after a skip or a fatal failure, so
        // the rest must be held back here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the form opens, because overdue plans, the question about past days and the
        // print day depend on today.
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
        env.set(u"user_name1"_s, u"Zorn"_s);
        env.set(u"user_name2"_s, u"Udo"_s);
        env.set(u"planung_zeitraum"_s, u"Alle"_s);
        // Emptied so that a value found later was left by the actions of the case.
        env.set(u"mobil_ExportEinzeln"_s, QString());
        veplanAnmelden();
        // Each fake records its call as "name(arg,arg)" with the blanks around the arguments
        // removed, so a padded order number reads as plain A-1.
        for (const char *f : kFakes)
            vz::kl::formAnmelden(QString::fromUtf8(f), [this, f](const QVariantList &a) {
                QStringList t;
                for (const QVariant &v : a)
                    t << v.toString().trimmed();
                geoeffnet << QString::fromUtf8(f) + u'(' + t.join(u',') + u')';
                // m_form is null outside a step, and the cursors may be missing, so both are asked
                // for before a fake writes.
                if (auto s = m_form ? m_form->datensitzung() : nullptr) {
                    auto *t = s->cursor(u"curTätigkeiten"_s);
                    auto *a = s->cursor(u"curArtikel"_s);
                    // Stands for a user who changes the activity list; the case on the dialogs
                    // later finds "WEG\r" in the stored plan.
                    if (qstrcmp(f, "veplanaart") == 0 && t) {
                        EXPECT_TRUE(t->replace({{u"aartmemo"_s, u"WEG\r"_s}}));
                    }
                    // Adds a second material row beside the seeded Kies, so that two rows must be
                    // stored afterwards.
                    if (qstrcmp(f, "veplanarti") == 0 && a) {
                        EXPECT_TRUE(a->append({{u"posnr"_s, 2}, {u"bez"_s, u"Sand"_s}, {u"menge"_s, 3.0}}));
                    }
                }
                // The result is left last, as the form reads it once the dialog has returned.
                env.set(u"toawkey"_s, antwort);
            });
    }
    // The hook and the fakes hold a pointer to this fixture, so they are replaced by empty ones
    // before it goes away. The clock is process-wide and is put back here as well.
    void TearDown() override
    {
        vz::db::setTestHook({});
        vz::kl::formAnmelden(u"veplan"_s, {});
        for (const char *f : kFakes)
            vz::kl::formAnmelden(QString::fromUtf8(f), {});
        vz::test::restoreTestClock();
        vz::test::AuftragDialogTest::TearDown();
    }

    // Names of the replaced forms, used by SetUp and TearDown alike so that both handle the same
    // set. They hold umlauts, hence fromUtf8 wherever they become a QString.
    static constexpr const char *kFakes[] = {"veauftplte", "veauftplpe", "veauftplab", "veanlagen", "veplanaart",
                                             "veplanarti", "veplanue",   "veauftueau", "veanüb",    "auftragplan"};

    // Opens the form as an entry does; `schritt` acts on it.
    void laufen(std::function<void(veplan &)> schritt, const QVariantList &argumente = {})
    {
        // Without this flag a form that failed to open would skip the step, and the checks inside
        // it would pass unseen.
        bool gelaufen = false;
        runner.onForm(u"veplan"_s, [&](vz::ui::Form &f) {
            gelaufen = true;
            // The cast to a reference throws when another form comes up under this name. The
            // pointer is valid while the step runs and is cleared right after it.
            m_form = &dynamic_cast<veplan &>(f);
            schritt(*m_form);
            m_form = nullptr;
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"veplan"_s, argumente));
        EXPECT_TRUE(gelaufen) << "the form did not open";
    }

    // The listed keys as "order/plan".
    static QStringList liste(veplan &f)
    {
        QStringList out;
        for (int z = 0; z < f.Olelistbox->ListCount(); ++z) {
            // Column 20 holds the plan's key. A key that cannot be read becomes "?", so that such
            // a row shows up in the comparison instead of vanishing.
            const auto p = vz::plan::planAusSchluessel(f.Olelistbox->CellText(z, 20));
            out << (p ? p->auft_nr + u'/' + QString::number(p->plan_nr) : u"?"_s);
        }
        return out;
    }
    // Sets the mark of every row, on or off, so marks from an earlier call do not remain. A plan
    // that is not listed is passed over without a failure; check the list first where that
    // matters.
    static void markieren(veplan &f, std::initializer_list<const char *> plaene)
    {
        for (int z = 0; z < f.Olelistbox->ListCount(); ++z) {
            const auto p = vz::plan::planAusSchluessel(f.Olelistbox->CellText(z, 20));
            bool an = false;
            for (const char *k : plaene)
                an = an || (p && p->auft_nr + u'/' + QString::number(p->plan_nr) == QString::fromLatin1(k));
            f.Olelistbox->setListSelect(z, an);
        }
    }
    static void laden(veplan &f, const char *plan)
    {
        for (int z = 0; z < f.Olelistbox->ListCount(); ++z) {
            const auto p = vz::plan::planAusSchluessel(f.Olelistbox->CellText(z, 20));
            if (p && p->auft_nr + u'/' + QString::number(p->plan_nr) == QString::fromLatin1(plan)) {
                // Selecting the row comes first, since maskefuellen gets no plan as an argument
                // and has to go by the selection.
                f.Olelistbox->setListIndex(z);
                ASSERT_TRUE(f.maskefuellen());
                return;
            }
        }
        // Marks the case as failed but lets it go on, with the mask still showing the former plan.
        ADD_FAILURE() << "not listed: " << plan;
    }

    // The stored plans as "order/plan|status|from|to|persons|text".
    QStringList plaene()
    {
        QStringList out;
        // Numbers are trimmed, so that padded columns read alike on both engines. Plan A-1/1 with
        // P2 and no deputy becomes "A-1/1|7|01.04.|03.04.|P2,|Erster". The order by number keeps
        // the lists comparable.
        for (const auto &z : gespeichert(u"SELECT auft_nr, plan_nr, planstatus, vonplandat, bisplandat, anpers_nr, "
                                         u"anpers_nr2, text FROM {auftplan} ORDER BY 1, 2"_s))
            out << QStringList{z.value(0).toString().trimmed() + u'/' + z.value(1).toString(), z.value(2).toString(),
                               z.value(3).toDate().toString(u"dd.MM."_s), z.value(4).toDate().toString(u"dd.MM."_s),
                               z.value(5).toString().trimmed() + u',' + z.value(6).toString().trimmed(),
                               z.value(7).toString()}
                       .join(u'|');
        return out;
    }
    QVariant planFeld(const char *auft, int nr, const char *feld)
    {
        // The field name goes into the statement as text and must be a real column; order and
        // number are bound as values. A missing plan gives an invalid value, which the delete case
        // uses as proof that the row is gone.
        const auto r = gespeichert(u"SELECT %1 FROM {auftplan} WHERE auft_nr = ? AND plan_nr = ?"_s.arg(
                                       QString::fromLatin1(feld)),
                                   {QString::fromLatin1(auft), nr});
        return r.isEmpty() ? QVariant() : r.first().value(0);
    }
    static QString memo(veplan &f)
    {
        auto *c = f.datensitzung()->cursor(u"curTätigkeiten"_s);
        // Returns "?" for a missing cursor or row, which keeps it apart from an existing row with
        // an empty list.
        return c && c->first() && c->onRow() ? c->text(u"aartmemo"_s) : u"?"_s;
    }

    // What was shown, without the closing message of a fill.
    QStringList meldungen()
    {
        QStringList out;
        // Plan X-0/1 has no order, so filling the list can add this message to any case. The list
        // case checks it on its own; the others would stumble over it.
        for (const QString &b : boxes())
            if (!b.startsWith(u"Auftrag nicht angelegt: "_s))
                out << b;
        return out;
    }

    // The screen settings "VEPLAN" 1.
    void maske(const QString &mini)
    {
        // Has to run before laufen, as the form is opened in there. The last value holds the
        // settings themselves: lines end with a carriage return, their fields are split by
        // semicolons.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {mast} (mast_nr, mask_nr, aktiv, mini) VALUES (?, ?, "
                                                    u"?, ?)"_s,
                                                    {u"VEPLAN"_s, 1, true, mini})));
    }

    // The calls of the fakes in the order they came, over the whole case.
    QStringList geoeffnet;
    // What the next fakes leave as their result. It stays in force until a step changes it.
    QString antwort;
    veplan *m_form = nullptr;
};

// Runs the list through four filter settings, collects the keys inside the step and compares them
// after the form has closed. X-0/1 must be missing from all four, because its order does not
// exist.
TEST_P(Veplan, DieListeZeigtWasDerFilterDurchlaesstUndNenntDenVerschwundenenAuftragEinmal)
{
    QStringList start, alle, ohneStatus, ueberfaellig;
    laufen([&](veplan &f) {
        EXPECT_EQ(f.windowTitle(), u"Planung Aufträge"_s);
        EXPECT_FALSE(f.lAuftrag);
        // "nur Eigene" at the start; done plans unticked
        start = liste(f);
        EXPECT_EQ(f.cModus, u"B"_s) << "the first row is loaded";
        // Plan number and user number of the loaded row, here plan 1 of user 7.
        EXPECT_EQ(f.labPlanNr->text(), u"P-Nr.: 1 - 7"_s);
        EXPECT_EQ(f.Olelistbox->CellText(0, 4), u"16.03.2026 - 18.03.2026"_s);
        EXPECT_EQ(f.Olelistbox->CellPicture(0, 1), 4) << "the attachment row";
        // Setting the option is followed by its handler, which refills the list. A-1/3 of user 8
        // comes in by this change.
        f.getoptNurEigeneAlle->setWert(2);
        f.eigeneAlleGeaendert();
        EXPECT_EQ(f.getBisDatum->getDatum->datum(), QDate(2099, 12, 31));
        // Ticking the box for done plans adds A-1/2, which has status 9. cursorFuellen must
        // follow, as the box alone is not relied on to refill.
        f.getctrlErledigt->setChecked(true);
        f.cursorFuellen();
        alle = liste(f);
        // status 2 stays when every status box is unticked
        for (auto *k : {f.getctrlGeplant, f.getctrlzurueck, f.getctrlErledigt})
            k->setChecked(false);
        f.cursorFuellen();
        ohneStatus = liste(f);
        // the week after next: nothing overdue yet in the list's period
        f.getctrlGeplant->setChecked(true);
        f.getctrlzurueck->setChecked(true);
        // The seeded plans end on 18 March, so on 30 March they are twelve days over. A-1/2 stays
        // out because the box for done plans is unticked again.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 30), QTime(9, 0)));
        f.getctrlTerminueberschreitung->setChecked(true);
        f.getctrlErledigt->setChecked(false);
        f.cursorFuellen();
        ueberfaellig = liste(f);
    });
    EXPECT_EQ(start, (QStringList{u"A-1/1"_s, u"B-2/1"_s}));
    EXPECT_EQ(alle, (QStringList{u"A-1/1"_s, u"A-1/2"_s, u"A-1/3"_s, u"B-2/1"_s}));
    EXPECT_EQ(ohneStatus, QStringList{u"B-2/1"_s});
    EXPECT_EQ(ueberfaellig, (QStringList{u"A-1/1"_s, u"A-1/3"_s, u"B-2/1"_s}));
    QStringList ohneAuftrag;
    for (const QString &b : boxes())
        if (b.startsWith(u"Auftrag nicht angelegt: "_s))
            ohneAuftrag << b;
    ASSERT_FALSE(ohneAuftrag.isEmpty());
    // The plan number stands right-justified in ten places behind the order.
    EXPECT_TRUE(ohneAuftrag.first().contains(u"X-0 - "_s + u"1"_s.rightJustified(10)));
}

TEST_P(Veplan, DieAktionenWirkenAufDieMarkiertenPlaeneUndSchonenDieErledigten)
{
    // Both values must be set before the form opens, because the checks right below read what the
    // opening made of them: every user's plans, and the panel on the responsible person.
    env.set(u"plz"_s, u"150"_s);
    env.set(u"user_nr"_s, u"7"_s);
    laufen([&](veplan &f) {
        EXPECT_TRUE(f.AnfrageErledigen);
        EXPECT_EQ(f.getoptNurEigeneAlle->wert().toInt(), 2);
        EXPECT_EQ(f.suchenVeplan->wahl(), u"Verantwortlicher Mitarbeiter"_s);
        // the panel on every plan, done ones too
        f.suchenVeplan->setWahl(u"Alle"_s);
        f.getctrlErledigt->setChecked(true);
        f.suchenVeplan->cursorfuellen();
        ASSERT_EQ(liste(f), (QStringList{u"A-1/1"_s, u"A-1/2"_s, u"A-1/3"_s, u"B-2/1"_s}));
        // Pairs an action with the answer its dialog will leave, so that one loop can run them in
        // order. The empty answer stands for a cancelled dialog and must change nothing.
        struct Fall {
            void (veplan::*aktion)();
            const char *antwort;
        };
        for (const Fall &fall : {Fall{&veplan::termineAendern, "01.04.2026-03.04.2026"},
                                 Fall{&veplan::personenAendern, "P2        -----------"},
                                 Fall{&veplan::termineAendern, ""}, Fall{&veplan::statusAendern, "7"}}) {
            // The rows are marked anew in each round, so that no round depends on marks outliving
            // the action before it. A-1/2 is done and is marked on purpose.
            markieren(f, {"A-1/1", "A-1/2"});
            antwort = QString::fromLatin1(fall.antwort);
            (f.*fall.aktion)();
        }
        // deferring reports nothing; done reports to the request
        EXPECT_EQ(gespeichert(u"SELECT ruecktext FROM {auft}"_s).value(0).value(0).toString(), u"bisher"_s);
        // A-1/3 belongs to the same request; setting it to 9 is the change that has to reach it.
        markieren(f, {"A-1/3"});
        antwort = u"9"_s;
        f.statusAendern();
    });
    // A cancelled dialog was opened all the same, which is why veauftplte stands here twice.
    EXPECT_EQ(geoeffnet, (QStringList{u"veauftplte()"_s, u"veauftplpe()"_s, u"veauftplte()"_s, u"veauftplab()"_s,
                                      u"veauftplab()"_s}));
    // A-1/1 took the new days, person and status. The done A-1/2 kept its days and stayed without
    // a person, but took status 7: the protection covers days and persons, not the status.
    EXPECT_EQ(plaene(), (QStringList{u"A-1/1|7|01.04.|03.04.|P2,|Erster"_s, u"A-1/2|7|16.03.|18.03.|,|Erledigt"_s,
                                     u"A-1/3|9|16.03.|18.03.|,|Zurück"_s, u"B-2/1|2|16.03.|18.03.|,|Angefragt"_s,
                                     u"X-0/1|1|16.03.|18.03.|,|Waise"_s}));
    const QString rueck = gespeichert(u"SELECT ruecktext FROM {auft}"_s).value(0).value(0).toString();
    EXPECT_TRUE(rueck.startsWith(u"----------16.03.2026 - "_s)) << rueck.toStdString();
    // The new note is put in front of the old text, which must survive at the end. The part
    // between the day and this line is not compared.
    EXPECT_TRUE(rueck.endsWith(u"\rErledigt durch Planung 3\rbisher"_s)) << rueck.toStdString();
    EXPECT_EQ(gespeichert(u"SELECT status FROM {auft}"_s).value(0).value(0).toInt(), 7);
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf Auftplan"_s);
}

// Runs the delete three times: declined, broken off halfway, and carried out. After each one the
// list or the dependent tables show whether plans, material and attachments went together or
// stayed together.
TEST_P(Veplan, LoeschenEntferntDieMarkiertenPlaeneMitAnlagenUndMaterialUndEinNeuerNimmtDieHoechsteNummer)
{
    laufen([&](veplan &f) {
        markieren(f, {"A-1/1"});
        // Answers are laid ready before the call, because the question appears while loeschen is
        // running.
        interaction().answer(Answer::No);
        f.loeschen();
        EXPECT_EQ(liste(f).size(), 2);
        // a refusal inside the delete leaves every table
        vz::db::setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                *einmal = false;
                // Takes the plan table away in the middle of the delete, so that a later statement
                // on it fails. The steps below use the table again, so the rename must be undone
                // together with the rest.
                EXPECT_TRUE(programm->execute(vz::db::Query(u"ALTER TABLE {auftplan} RENAME TO weg"_s)).ok());
            }
        });
        // The marks are set again, so that this attempt does not rest on what the declined one
        // left.
        markieren(f, {"A-1/1"});
        interaction().answer(Answer::Yes);
        f.loeschen();
        // The hook is taken out before the delete that is meant to succeed.
        vz::db::setTestHook({});
        EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftplar}"_s).value(0).value(0).toInt(), 1);
        EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftanla}"_s).value(0).value(0).toInt(), 1);
        // A-1/3 belongs to user 8 and can be marked only after the list shows all users' plans.
        f.getoptNurEigeneAlle->setWert(2);
        f.eigeneAlleGeaendert();
        markieren(f, {"A-1/1", "A-1/3"});
        interaction().answer(Answer::Yes);
        f.loeschen();
        // A-1/2 is still stored, but as a done plan it is not listed.
        EXPECT_EQ(liste(f), QStringList{u"B-2/1"_s});
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.labModus->text(), u"Neu"_s);
        // the highest number of the order is free again, without material or attachments
        f.getAuft_Nr->setSchluessel(u"A-1"_s);
        f.auftragGewaehlt();
        EXPECT_TRUE(f.planungspeichern());
        // A-1 has just plan 2 left, so the next number is 2 + 1 = 3, held right-justified in six
        // places.
        EXPECT_EQ(f.cplanungs_nr, u"     3"_s) << "the highest number was deleted";
    });
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftplar}"_s).value(0).value(0).toInt(), 0);
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftanla}"_s).value(0).value(0).toInt(), 0);
    // The number of A-1/1 was not given out again, so its row must be missing; number 3 exists
    // once more as the new plan, with neither flag set.
    EXPECT_TRUE(planFeld("A-1", 1, "text").isNull());
    EXPECT_FALSE(planFeld("A-1", 3, "material").toBool());
    EXPECT_FALSE(planFeld("A-1", 3, "anlagen").toBool());
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf Auftplan"_s);
}

// One long walk through the mask in which the steps build on each other: the district 7 and the
// end day 21 March used further down come from the order chosen earlier. The messages are compared
// in one piece at the end, so each question must also come in its place.
TEST_P(Veplan, DieMaskeLaedtFuelltAusDemAuftragUndDenNachschlagenUndRechnetDieZeiten)
{
    laufen([&](veplan &f) {
        laden(f, "A-1/1");
        EXPECT_EQ(f.labModus->text(), u"Bearbeiten"_s);
        EXPECT_FALSE(f.getAuft_Nr->isEnabled());
        EXPECT_EQ(f.getAuft_Text->toPlainText(), u"Erster"_s);
        EXPECT_EQ(f.getVonPlanZeit->wert().toString(), u"07:00"_s);
        EXPECT_EQ(memo(f), u"HECKE\r"_s);
        EXPECT_EQ(f.datensitzung()->cursor(u"curArtikel"_s)->count().value(), 1);
        // The button is open for a stored plan and locked for a new one, as the check after
        // planungneu shows.
        EXPECT_TRUE(f.Cmdbutton12->isEnabled());

        // a new plan: a done order is refused
        ASSERT_TRUE(f.planungneu());
        EXPECT_FALSE(f.Cmdbutton12->isEnabled());
        EXPECT_TRUE(f.getAuft_Nr->isEnabled());
        EXPECT_EQ(memo(f), QString());
        // Z-3 has status 3. The order is refused with a message and the field is emptied again.
        f.getAuft_Nr->setSchluessel(u"Z-3"_s);
        f.auftragGewaehlt();
        EXPECT_TRUE(f.getAuft_Nr->schluesselLeer());

        // an order with a group: the group of its team, then its team's vehicle team
        f.getAuft_Nr->setSchluessel(u"A-1"_s);
        f.auftragGewaehlt();
        EXPECT_EQ(f.getAart_Nr->schluesselText().trimmed(), u"HECKE"_s);
        // The order says G1, but team T1 says G2, and the team decides.
        EXPECT_EQ(f.getTGrup_Nr->schluesselText().trimmed(), u"G2"_s) << "the team's group goes first";
        EXPECT_EQ(f.getTeamFM_Nr->schluesselText().trimmed(), u"TF1"_s);
        EXPECT_EQ(f.getVonPlanDat->getDatum->datum(), QDate(2026, 3, 20));
        EXPECT_EQ(f.getEort->toPlainText(), u"Park Nord"_s);
        // G2 lists just WEG. The list was empty before, so it was filled without a question.
        EXPECT_EQ(memo(f), u"WEG\r"_s) << "the members of the group shown";
        // the order chosen again, the list filled: "no" keeps it
        f.getTGrup_Nr->setSchluessel(u"G1"_s);
        interaction().answer(Answer::No);
        f.gruppeGewaehlt();
        EXPECT_EQ(memo(f), u"WEG\r"_s);
        interaction().answer(Answer::Yes);
        f.gruppeGewaehlt();
        EXPECT_EQ(memo(f), u"HECKE\rWEG\r"_s);

        // the team's leader who exists; object, street, place of work
        f.getTeamp_Nr->setSchluessel(u"T1"_s);
        f.teamGewaehlt();
        // P8 is a leader too but has no staff row, and P3 is not a leader, so P2 is left.
        EXPECT_EQ(f.getPers->schluesselText().trimmed(), u"P2"_s);
        f.getObje_Nr->setSchluessel(u"O2"_s);
        f.objektGewaehlt();
        EXPECT_EQ(f.getStra_Nr->schluesselText().trimmed(), u"S2"_s);
        EXPECT_EQ(f.getKost_Nr->schluesselText().trimmed(), u"K2"_s);
        EXPECT_EQ(f.getOrts_Nr->schluessel().toInt(), 7) << "an object without district keeps the mask's";
        // Street S2 came with the object, and its own handler then brings district 9 in place of
        // the order's 7.
        f.strasseGewaehlt();
        EXPECT_EQ(f.getOrts_Nr->schluessel().toInt(), 9);
        f.einsatzortGenerieren();
        // District and street are stored with blanks around them, which must not end up in the
        // joined text.
        EXPECT_EQ(f.getEort->toPlainText(), u"Nord, Hauptstraße"_s);

        // days: a past start asked for, an end before the start set to it
        f.getVonPlanDat->getDatum->setDatum(QDate(2026, 3, 2));
        interaction().answer(Answer::No);
        f.vonDatumVerlassen();
        EXPECT_FALSE(f.getVonPlanDat->getDatum->datum().isValid());
        // The end still stands at 21 March from the order and is moved to 25 March without a
        // message.
        f.getVonPlanDat->getDatum->setDatum(QDate(2026, 3, 25));
        f.vonDatumVerlassen();
        EXPECT_EQ(f.getBisPlanDat->getDatum->datum(), QDate(2026, 3, 25)) << "the end was before the start";
        // An end entered too early is handled differently: it brings a message, the handler
        // returns false, and the end goes back to the start day.
        f.getBisPlanDat->getDatum->setDatum(QDate(2026, 3, 24));
        EXPECT_FALSE(f.bisDatumVerlassen());
        EXPECT_EQ(f.getBisPlanDat->getDatum->datum(), QDate(2026, 3, 25));
        // times over midnight
        f.getVonPlanZeit->setWert(u"22:00"_s);
        f.getBisPlanZeit->setWert(u"06:00"_s);
        f.zeitenrechnen();
        EXPECT_DOUBLE_EQ(Plankosten::zahlLesen(f.getPlanAnzStd), 8.0);
    });
    EXPECT_EQ(meldungen(), (QStringList{u"Dieser Auftrag ist bereits als <erledigt> gekennzeichnet!"_s,
                                    u"Sollen die gespeicherten Tätigkeiten mit dieser Gruppe überschrieben werden?"_s,
                                    u"Sollen die gespeicherten Tätigkeiten mit dieser Gruppe überschrieben werden?"_s,
                                    u"Das Datum liegt in der Vergangenheit. Möchten Sie es trotzdem übernehmen?"_s,
                                    u"Das Datum liegt vor dem Beginndatum!"_s}));
}

// Follows one plan from the refused entry to the second store, then changes and copies a seeded
// plan. The mode and the plan number show after each step whether the next store will insert or
// update.
TEST_P(Veplan, SpeichernPrueftInDerReihenfolgeUndBehaeltBeiEinerAenderungBudgetsUndPruefverweis)
{
    // Stored before the form opens. The third check below, on the object, is run with the
    // getObje_Nr line in place.
    maske(u"MASKE;getObje_Nr;1;1;1;1;0;0\rMASKE;getKost\rMASKE;gibtsnicht;1;1\r"_s);
    env.set(u"labObje"_s, QString());
    laufen([&](veplan &f) {
        ASSERT_TRUE(f.planungneu());
        struct Schritt {
            const char *auft, *aart;
            QString meldung;
        };
        // Each row fills one entry more than the row before, and exactly one message is expected.
        // The check therefore stops at the first gap: order, then activity, then object.
        for (const Schritt &s : {Schritt{"", "", u"Sie müssen eine Auftragsnummer erfassen!"_s},
                                 Schritt{"B-2", "", u"Sie müssen eine Tätigkeit erfassen!"_s},
                                 Schritt{"B-2", "WEG", u"Sie müssen eine Objekt erfassen !"_s}}) {
            interaction().clear();
            // The handler of the order is left out on purpose: it would fill the activity from B-2
            // and the second row would find no gap.
            f.getAuft_Nr->setSchluessel(QString::fromLatin1(s.auft));
            f.getAart_Nr->setSchluessel(QString::fromLatin1(s.aart));
            EXPECT_FALSE(f.planungspeichern());
            EXPECT_EQ(meldungen(), QStringList{s.meldung});
        }
        // a refused store keeps every entry and says so once
        f.getObje_Nr->setSchluessel(u"O2"_s);
        f.getAuft_Text->setPlainText(u"Neu an B"_s);
        // The start is left empty to see it taken from the end day when the plan is stored.
        f.getVonPlanDat->getDatum->setDatum(QDate());
        f.getBisPlanDat->getDatum->setDatum(QDate(2026, 4, 2));
        interaction().clear();
        // Inserts into the plan table are refused from here until ablehnenBeenden. The mask must
        // stay in mode N with its entries, so that the same store can simply be tried again.
        ablehnen(u"auftplan"_s, u"INSERT"_s);
        f.speichern();
        EXPECT_EQ(meldungen().size(), 1);
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.getAuft_Text->toPlainText(), u"Neu an B"_s);
        EXPECT_TRUE(f.getAuft_Nr->isEnabled());
        ablehnenBeenden();
        f.speichern();
        EXPECT_EQ(f.cModus, QString());
        // B-2 had one plan, so the new one is number 2. The empty mode just before marks a plan
        // that has been stored.
        EXPECT_EQ(f.cplanungs_nr, u"     2"_s);
        EXPECT_FALSE(f.getAuft_Nr->isEnabled()) << "the stored plan's order is locked";
        EXPECT_EQ(f.getAuft_Text->toPlainText(), u"Neu an B"_s) << "the mask keeps its content";
        EXPECT_EQ(toAwKey(), QString());
        // a further store changes the plan just stored
        f.getAuft_Text->setPlainText(u"Neu an B, geändert"_s);
        // Has to update the plan just stored. An insert would give B-2 a third plan, and the count
        // below expects two.
        f.speichern();

        // a change of a plan with budgets and a check link
        laden(f, "A-1/1");
        // The case changes just the text; the budget of 100, the link 42 and its kind SK must come
        // through the store unchanged.
        f.getAuft_Text->setPlainText(u"Erster, geändert"_s);
        f.speichern();

        // a copy: a new plan with the activity list, without material
        laden(f, "A-1/1");
        // The copy gets the number 4, as 3 is the highest of A-1. It takes the activity list
        // along, but starts without budget, check link and material.
        f.kopieren();
        EXPECT_EQ(f.labModus->text(), u"Kopieren"_s);
        EXPECT_TRUE(f.getAuft_Nr->isEnabled());
        f.speichern();
        EXPECT_EQ(f.cplanungs_nr, u"     4"_s);
    });
    EXPECT_EQ(planFeld("B-2", 2, "text").toString(), u"Neu an B, geändert"_s);
    EXPECT_EQ(planFeld("B-2", 2, "vonplandat").toDate(), QDate(2026, 4, 2)) << "an end day alone is the start too";
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftplan} WHERE auft_nr = ?"_s, {u"B-2"_s}).value(0).value(0), 2);
    EXPECT_EQ(planFeld("A-1", 1, "text").toString(), u"Erster, geändert"_s);
    EXPECT_DOUBLE_EQ(planFeld("A-1", 1, "epersplanbg").toDouble(), 100.0);
    EXPECT_EQ(planFeld("A-1", 1, "kont_id").toInt(), 42);
    EXPECT_EQ(planFeld("A-1", 1, "kont_art").toString().trimmed(), u"SK"_s);
    EXPECT_EQ(planFeld("A-1", 4, "aartmemo").toString(), u"HECKE\r"_s);
    EXPECT_DOUBLE_EQ(planFeld("A-1", 4, "epersplanbg").toDouble(), 0.0);
    EXPECT_EQ(planFeld("A-1", 4, "kont_id").toInt(), 0);
    EXPECT_EQ(planFeld("A-1", 4, "fuma_nr").toString().trimmed(), u"MZ1"_s) << "the vehicle from the order";
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {auftplar} WHERE plan_nr = 4"_s).value(0).value(0).toInt(), 0);
}

// The fakes change the form's cursors while they are open, so the stored rows at the end show
// whether the form wrote back what a dialog had changed. The recorded calls show the plan each
// dialog was given.
TEST_P(Veplan, DieDialogeUndDerNeueAuftragSpeichernErstUndOeffnenDannMitDemPlan)
{
    laufen([&](veplan &f) {
        laden(f, "A-1/1");
        // `antwort` is still empty here. The change comes from the fake itself, which replaces the
        // activity list, and the form is back in mode B afterwards.
        f.taetigkeiten();
        EXPECT_EQ(f.cModus, u"B"_s);
        f.material();
        f.anlagen();
        f.infoAuftrag();
        f.jahresuebersicht();
        // a new order from the menu: the mask takes it
        antwort = u"B-2"_s;
        f.neuerAuftrag();
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.getAuft_Nr->schluesselText().trimmed(), u"B-2"_s);
        EXPECT_EQ(f.getAart_Nr->schluesselText().trimmed(), u"WEG"_s);
        EXPECT_EQ(toAwKey(), QString());
        // the menu left nothing
        antwort.clear();
        interaction().answer(Answer::Yes);
        // The mask is emptied first, so an order found in it afterwards could come only from the
        // menu, which this time leaves nothing.
        f.planungneu();
        f.neuerAuftrag();
        EXPECT_TRUE(f.getAuft_Nr->schluesselLeer());
    });
    EXPECT_EQ(geoeffnet, (QStringList{u"veplanaart()"_s, u"veplanarti(A-1,1)"_s, u"veanlagen(AUFTANFRPLAN,true,A-1,1)"_s,
                                      u"veauftueau(A-1,2)"_s, u"veplanue()"_s, u"auftragplan()"_s,
                                      u"auftragplan()"_s}));
    EXPECT_EQ(planFeld("A-1", 1, "aartmemo").toString(), u"WEG\r"_s);
    // The seeded Kies and the Sand that the fake added; the plan's material flag must agree with
    // them.
    EXPECT_EQ(gespeichert(u"SELECT bez FROM {auftplar} WHERE auft_nr = ? ORDER BY posnr"_s, {u"A-1"_s}).size(), 2);
    EXPECT_TRUE(planFeld("A-1", 1, "material").toBool());
}

TEST_P(Veplan, DieDruckeStartenIhrenBerichtUndDerAuftragsmodusZeigtNurDenAuftrag)
{
    env.set(u"vr_report"_s, u"0"_s);
    QStringList berichte;
    // Takes the place of the report output and notes the keys at the moment of the call, because
    // the form clears toRepoSeek afterwards. It refers to the local list and is therefore removed
    // again before the case ends.
    glSetReportKatalog([&] { berichte << env.text(u"toRepoKey"_s) + u'|' + env.text(u"toRepoSeek"_s); });
    laufen(
        [&](veplan &f) {
            EXPECT_EQ(f.windowTitle(), u"Planung Auftrag A-1"_s);
            EXPECT_FALSE(f.suchenVeplan->isVisibleTo(&f));
            EXPECT_FALSE(f.getAuft_Nr->isEnabled());
            EXPECT_EQ(f.getoptNurEigeneAlle->wert().toInt(), 2);
            // A-1/3 of user 8 is listed from the start, since order mode opens on all users'
            // plans. The done A-1/2 stays hidden.
            EXPECT_EQ(liste(f), (QStringList{u"A-1/1"_s, u"A-1/3"_s}));
            f.drucken(true);
            f.drucken(false);
            EXPECT_EQ(f.cModus, u"B"_s);
        },
        {u"A-1"_s.leftJustified(20), 1});
    glSetReportKatalog({});
    // Printing one plan passes its key behind "PLAN"; printing the list uses the other report
    // without a key.
    EXPECT_EQ(berichte, (QStringList{u"PLANUNG   101|PLAN"_s + vz::plan::planSchluessel(u"A-1"_s, 1),
                                     u"PLANUNG   102|"_s}));
    // The print also leaves its mark on the stored plan, with the fixed day.
    EXPECT_EQ(planFeld("A-1", 1, "druckdat").toDate(), kHeute);
    EXPECT_TRUE(env.text(u"toRepoSeek"_s).isEmpty());
}

TEST_P(Veplan, DieBildschirmeinstellungenZeigenDenAnfragenKnopfUndUeberspringenUnbekanntes)
{
    // Three kinds of line: a short but valid one, a faulty one, and one for a control that the
    // form does not have. The last is skipped without a complaint; the faulty one must not stop
    // the others from being applied.
    maske(u"MASKE;butAnfragen;1;1\rMASKE;getPers;0\rMASKE;gibtsnicht;1;1;1;1;5;5\r"_s);
    laufen([&](veplan &f) {
        EXPECT_TRUE(f.butAnfragen->isVisibleTo(&f)) << "a short line: the rest counts as empty";
        EXPECT_TRUE(f.butAnfragen->isEnabled());
        EXPECT_TRUE(f.getPers->isEnabled()) << "the faulty line is not applied";
        f.anfragen();
    });
    EXPECT_EQ(geoeffnet, QStringList{u"veanüb()"_s});
    const QStringList m = meldungen();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.first().startsWith(u"Die Maskensteuerung „VEPLAN“ Nummer 1 enthält fehlerhafte Zeilen:"_s))
        << m.first().toStdString();
    // Lines are counted from one, so the getPers line is number 2.
    EXPECT_TRUE(m.first().contains(u"Zeile 2"_s));
}

TEST_P(Veplan, LeserechteLassenDieListeUndSperrenWasAendertOderDruckt)
{
    // Gives the form a rights byte of its own. The rights string below has 1 at every place, so
    // byte 85 reads as read-only wherever the count starts.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {glprog} (typ, name, byte) VALUES (?, ?, ?)"_s,
                                                {u"PROG"_s, u"VEPLAN"_s, 85})));
    env.set(u"rechteprog"_s, QString(254, u'1'));
    laufen([&](veplan &f) {
        EXPECT_EQ(liste(f), (QStringList{u"A-1/1"_s, u"B-2/1"_s}));
        EXPECT_EQ(f.cModus, u"B"_s) << "the first plan is shown";
        // Everything that stores, deletes, prints or opens a changing dialog has to be locked; the
        // loop names the button in a failure.
        for (cmdbutton *b : {f.Cmdbutton7, f.Cmdbutton8, f.Cmdbutton9, f.Cmdbutton5, f.Cmdbutton2, f.Cmdbutton6,
                             f.butSpeichern, f.Cmdbutton3, f.Cmdbutton10, f.butNeuerAuftrag, f.Cmdbutton13,
                             f.Cmdbutton12, f.Cmdbutton4})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // These remain open under read-only rights, among them the overview and the order
        // information.
        for (cmdbutton *b : {f.Cmdbutton1, f.butJahresUebersicht, f.butInfoAuftrag, f.Cmdbutton11})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    });
}

// Each case runs once per engine, with the engine in its name, so a failure shows where it
// happened.
INSTANTIATE_TEST_SUITE_P(Engines, Veplan, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
