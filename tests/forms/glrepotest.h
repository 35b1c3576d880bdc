/*
 * Builds a small report catalogue and replaces the outside effects of the report launcher with
 * recorders, so that a test can read what a run did from plain lists. SetUp fills the environment
 * values and registers callbacks for the parameter form, the print preview and the layout editor;
 * these callbacks append to lists of the fixture. A test writes the layouts it needs, runs the
 * launcher with a function that operates it while it is open, and then checks the lists. The
 * callbacks hold a pointer to the fixture and sit in process-wide registrations, so TearDown has
 * to take them out before the fixture goes away.
 */
#pragma once

// What the tests of the report launcher and the report selections share: a
// data folder on either engine with the report catalogue (groups and
// entries), the program catalogue and the installation record, a lists
// folder with layouts, a logged-in user, the scripted services and a report
// parameter form "awtest" that records how it was opened.

#include "forms/berichte/berichtsformen.h"
#include "forms/berichte/glrepo.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/report/paint.h"
#include "platform/ui/formrunner.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>

namespace vz::test {

// The catalogue tables as the dictionary declares them, and what the rights
// check and a direct run read of glprog and info.
inline const char *katalogTabellen()
{
    // The seed rows below name these columns as text, so a renamed field has to be renamed there
    // too. The unique tag repo_1 allows a repo_nr to recur in another group but not within one.
    return R"(
table glrepo
kind shared
field repo_nr    C 6
field regr_nr    C 10
field bez        C 50
field doform     C 10
field bericht    C 50
field berichte   M
field parameter  C 20
field anzeigen   L
field pdfprint   L
field pdfopen    L
field pdfpräfix  C 20
field pos        I
field sorts      M
field info       M
field pdf        C 50
tag repo_1       regr_nr+repo_nr unique
tag repo_2       regr_nr+STR(pos,3)
end
table glregr
kind shared
field regr_nr    C 10
field bez        C 50
field byte       N 3 0
field anzeigen   L
field pos        I
tag regr_1       regr_nr
tag regr_2       pos
end
table glprog
kind shared
field typ        C 4
field name       C 10
field bez        C 50
field byte       N 3 0
field bericht    C 100
field regrkey    C 10
field orderbybez L
field lbfontsize I
field lbzeilen   I
tag glprog_1     typ+name
end
table info
kind shared
field name1      C 50
field ort        C 50
field plz        N 8 0
end
)";
}

// A report parameter form as the catalogue names it: records the call it was
// made with and what it had when it opened, and closes at once.
class AwTestForm : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString infotext MEMBER infotext)
    Q_PROPERTY(QString pdf MEMBER pdf)
public:
    explicit AwTestForm(const QString &name) : frmbasisform(name) {}
    // Both members are also Qt properties, so they can be set by name on a finished form. Their
    // values are therefore read when the form opens, not when it is created.
    QString infotext;
    QString pdf;
};

// One creation of the form "awtest". The call and the three pdf settings are taken at creation;
// infotext and pdf follow when the form opens and stay empty if it never does.
struct Parameterformlauf {
    QString name;
    Berichtsformaufruf aufruf;
    QString infotext;
    QString pdf;
    bool pdfprint = false;
    bool pdfopen = false;
    QString pdfpraefix;
};

class GlrepoTest : public GlDatenTest {
protected:
    const char *dictionary() const override { return katalogTabellen(); }

    static db::RowValues gruppe(const char *nr, const char *bez, int byte, bool anzeigen, int pos)
    {
        return {{QStringLiteral("regr_nr"), QString::fromUtf8(nr)},
                {QStringLiteral("bez"), QString::fromUtf8(bez)},
                {QStringLiteral("byte"), byte},
                {QStringLiteral("anzeigen"), anzeigen},
                {QStringLiteral("pos"), pos}};
    }
    // Filled by position: the first six members are all strings, so two swapped values still
    // compile and only show up as a wrong catalogue row.
    struct E {
        const char *regr, *repo, *bez, *doform, *bericht, *berichte;
        bool anzeigen;
        int pos;
    };
    // Sets just the columns that every entry needs; seeds() inserts the rest, such as sorts, info
    // and the pdf columns, into the finished row.
    static db::RowValues eintrag(const E &e)
    {
        return {{QStringLiteral("regr_nr"), QString::fromUtf8(e.regr)},
                {QStringLiteral("repo_nr"), QString::fromUtf8(e.repo)},
                {QStringLiteral("bez"), QString::fromUtf8(e.bez)},
                {QStringLiteral("doform"), QString::fromUtf8(e.doform)},
                {QStringLiteral("bericht"), QString::fromUtf8(e.bericht)},
                {QStringLiteral("berichte"), QString::fromUtf8(e.berichte)},
                {QStringLiteral("anzeigen"), e.anzeigen},
                {QStringLiteral("pos"), e.pos}};
    }

    QList<db::SeedRows> seeds() const override
    {
        // The layouts are parted by a carriage return and their parts by semicolons. The second
        // one, "std_stempelj; Stempelkarte Jahr ;J", has blanks around its title and a third part,
        // while its heading in sorts is "[Stempelkarte Jahr]", so the two agree only once the
        // title is trimmed.
        db::RowValues stempel = eintrag({"PERSONAL", "04", "Stempelkarte", "awtest", "",
                                         "std_stempel;Stempelkarte Monat\rstd_stempelj; Stempelkarte Jahr ;J", true, 1});
        stempel.insert(QStringLiteral("sorts"),
                       QStringLiteral("[Stempelkarte Monat]\rNummer\rName\r[Stempelkarte Jahr]\rDatum"));
        stempel.insert(QStringLiteral("info"), QStringLiteral("Stempelkarte je Person"));
        stempel.insert(QStringLiteral("pdf"), QStringLiteral("stempelhilfe"));
        // The two flags differ on purpose of the check: a mix-up of pdfprint and pdfopen becomes
        // visible in the recorded run.
        stempel.insert(QStringLiteral("pdfprint"), true);
        stempel.insert(QStringLiteral("pdfopen"), false);
        stempel.insert(QStringLiteral("pdfpräfix"), QStringLiteral("Stempel"));
        db::RowValues dispueb = eintrag({"PERSONAL", "091", "Buchungsübersicht", "", "STD_DISPUEB", "", true, 2});
        dispueb.insert(QStringLiteral("info"), QStringLiteral("Alle Buchungen"));
        // The rows are cases rather than bulk data: hidden groups and entries, an entry with
        // neither form nor layout (50), a path that leaves the lists folder (52), a layout name
        // with extension (01), an unregistered form (105), two names in one field (101) and
        // several layouts without a form (110). ARPO is stored before PERSONAL but has pos 2
        // against 1, so stored order and display position differ. Tests rely on these values.
        return {
            {QStringLiteral("glregr"),
             {gruppe("ARPO", "Aufträge", 1, true, 2),
              gruppe("PERSONAL", "Personalwesen und Zeitwirtschaft", 3, true, 1),
              gruppe("QLAGER", "Lager", 5, true, 3), gruppe("ZSYSTEM", "System", 254, true, 4),
              gruppe("VERSTECKT", "Verborgen", 2, false, 5)}},
            {QStringLiteral("glrepo"),
             {stempel, dispueb,
              eintrag({"PERSONAL", "99", "Versteckte Liste", "awtest", "std_versteckt", "", false, 3}),
              eintrag({"PERSONAL", "50", "Ohne Liste", "", "", "", true, 4}),
              eintrag({"PERSONAL", "51", "Fehlende Liste", "", "std_fehlt", "", true, 5}),
              eintrag({"PERSONAL", "52", "Liste ausserhalb", "", "../geheim", "", true, 6}),
              eintrag({"ARPO", "01", "Auftragskarte", "awtest", "std_auftkarte.FRX", "", true, 1}),
              eintrag({"ARPO", "105", "Anfragen", "gibtsnicht", "std_anfragen", "", true, 2}),
              eintrag({"QLAGER", "101", "Artikeljournal", "awtest", "std_a, std_b", "", true, 1}),
              eintrag({"QLAGER", "110", "Inventur", "", "", "std_inv1;Inventur A\rstd_inv2;Inventur B", true, 2}),
              eintrag({"VERSTECKT", "1", "Geheim", "awtest", "", "std_g1;G eins\rstd_g2;G zwei", false, 1})}},
            {QStringLiteral("info"),
             {{{QStringLiteral("name1"), QStringLiteral("Bauhof Musterstadt")},
               {QStringLiteral("ort"), QStringLiteral("Musterstadt")},
               {QStringLiteral("plz"), 12345}}}},
        };
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("user_nr"), QStringLiteral("7"));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        env.set(QStringLiteral("keinpasswort"), QString());
        // 254 characters, as many as the highest byte value among the seeded groups (ZSYSTEM).
        env.set(QStringLiteral("rechteausw"), QString(254, QLatin1Char('2')));
        env.set(QStringLiteral("user_admin"), true);
        env.set(QStringLiteral("torepokey"), QString());
        env.set(QStringLiteral("toawkey"), QString());
        env.set(QStringLiteral("listenpfad"), listen.path() + QLatin1Char('/'));
        runner.install();
        // The pause is static and outlives the test, so the old value is read before it is set to
        // 0.
        m_pause = frmbasisform::maskenPause();
        frmbasisform::setMaskenPause(0);
        current(); // the session the rights check reads the catalogue in

        glBerichtsformRegistrieren(QStringLiteral("awtest"), [this](const Berichtsformaufruf &aufruf) {
            auto form = std::make_unique<AwTestForm>(QStringLiteral("awtest"));
            Parameterformlauf lauf;
            lauf.name = QStringLiteral("awtest");
            lauf.aufruf = aufruf;
            lauf.pdfprint = env.flag(QStringLiteral("pdfprint"));
            lauf.pdfopen = env.flag(QStringLiteral("pdfopen"));
            lauf.pdfpraefix = env.text(QStringLiteral("pdfpräfix"));
            // The run is appended before the step is queued, because the step writes to the last
            // entry of the list.
            parameterformen.append(lauf);
            // Ownership passes to the caller on return, but the form object itself stays where it
            // is, so this pointer holds as long as the caller keeps the form.
            AwTestForm *f = form.get();
            runner.onForm(QStringLiteral("awtest"), [this, f](ui::Form &) {
                parameterformen.last().infotext = f->infotext;
                parameterformen.last().pdf = f->pdf;
            });
            return form;
        });
        vz::kl::setBerichtsvorschau([this](const report::Document &d, QWidget *) {
            vorschauen.append(d);
            return report::Outcome::done();
        });
        // Returning true reports a started editor although no process runs; the program and its
        // arguments are only recorded.
        glrepo::setEditorstart([this](const QString &programm, const QStringList &argumente) {
            editoren.append({programm, argumente});
            return true;
        });
    }
    // Empty functions replace the callbacks that captured this fixture, and this happens before
    // the base class tears down its data.
    void TearDown() override
    {
        glBerichtsformRegistrieren(QStringLiteral("awtest"), {});
        vz::kl::setBerichtsvorschau({});
        glrepo::setEditorstart({});
        vz::kl::setAktiveForm(nullptr);
        frmbasisform::setMaskenPause(m_pause);
        GlDatenTest::TearDown();
    }

    // A layout file of the lists folder.
    void layout(const QString &datei, const QByteArray &text = {})
    {
        // An empty text selects the default layout, one detail band printing name1, so this helper
        // cannot write an empty file.
        listen.write(datei, text.isEmpty() ? QByteArrayLiteral("layout 1\n[detail height=6]\nfield 0 0 80 5 : name1\n")
                                           : text);
    }

    // Runs the launcher (parameter `aendern`) with the scripted runner; `tun`
    // runs while it is open. False when it did not open.
    bool launcher(const std::function<void(glrepo &)> &tun, const QString &aendern = {})
    {
        // one step serves every run: a launcher that does not open leaves it queued
        m_launcherTun = tun;
        // The step calls whatever m_launcherTun holds when it runs. If a first launcher call does
        // not open, its step stays queued; the second call adds none, and the waiting step then
        // runs the second function.
        if (runner.pendingSteps() == 0)
            runner.onForm(QStringLiteral("glrepo"), [this](ui::Form &f) {
                if (m_launcherTun)
                    m_launcherTun(static_cast<glrepo &>(f));
            });
        glrepo form(aendern);
        const bool geoeffnet = ui::formRunner().runModal(form);
        // Drops the function along with the references it captured from the test, which may end
        // before the fixture does.
        m_launcherTun = {};
        return geoeffnet;
    }

    // The index of a group, an entry or a layout in the launcher's lists.
    static int zeileVon(const QStringList &liste, const char *wert)
    {
        // Gives -1 when the text is missing and the first position when it occurs twice; the
        // comparison is exact, including case.
        return static_cast<int>(liste.indexOf(QString::fromUtf8(wert)));
    }

    // The texts of the boxes shown, and of those with the title "Fehler".
    QStringList fehler()
    {
        QStringList out;
        for (const auto &s : interaction().shown())
            if (s.box.title == QLatin1String("Fehler"))
                out.append(s.box.text);
        return out;
    }

    TempDir listen;
    ui::ScriptedFormRunner runner;
    // The three lists keep the order of the calls and start empty in each test, since GoogleTest
    // builds a new fixture object for every one.
    QList<Parameterformlauf> parameterformen;
    QList<report::Document> vorschauen;
    QList<QPair<QString, QStringList>> editoren;

private:
    std::function<void(glrepo &)> m_launcherTun;
    double m_pause = 0;
};

} // namespace vz::test
