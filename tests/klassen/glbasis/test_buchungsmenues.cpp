// The shortcut menus of the booking forms beside `loeumsto`, offscreen: the
// bars of each menu, every choice by its access key, closing without a
// choice, and the option menu's check marks and the verbs it calls on the
// active form.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/kurzmenuetest.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Menue = std::function<int(QWidget *)>;

// Chooses the n-th bar (separators not counted) of the next shortcut menu
// with the arrow keys and Enter; 0 closes it with Escape.
void waehlen(int n)
{
    // Must be called before the menu function, which returns only when the menu has closed. The
    // timer fires inside the menu's own event loop and sends the keys from there.
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, n] {
        // Until a visible menu is the active popup, the tick does nothing and the next one looks
        // again.
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menue || !menue->isVisible())
            return;
        // Stopped before any key is sent, so that one call operates one menu. The timer is running
        // its own slot here, hence deleteLater and not delete.
        warten->stop();
        warten->deleteLater();
        if (n == 0) {
            QTest::keyClick(menue, Qt::Key_Escape);
            return;
        }
        // No bar is highlighted when the menu opens, so the first Down reaches bar 1 and n presses
        // reach bar n.
        for (int i = 0; i < n; ++i)
            QTest::keyClick(menue, Qt::Key_Down);
        QTest::keyClick(menue, Qt::Key_Return);
    });
    warten->start();
}

struct Fall {
    const char *name;
    Menue menue;
    Qt::Key taste;
    int erwartet;
};

// The answers are numbers of their own, not positions: "Zuschläge" is the eighth bar and answers
// 13. "Touren" and "Tagesübersicht" share the access key T, so a single key press cannot tell them
// apart.
TEST(Buchungsmenues, EachBarAnswersItsChoiceAndEscapeAnswersZero)
{
    QWidget fenster;
    fenster.show();
    const Fall faelle[] = {
        {"veauftffbu Personen", &vz::kl::veauftffbu, Qt::Key_P, 1},
        {"veauftffbu Fahrzeuge", &vz::kl::veauftffbu, Qt::Key_F, 2},
        {"veauftffbu Maschinen", &vz::kl::veauftffbu, Qt::Key_M, 3},
        {"veauftffbu Material", &vz::kl::veauftffbu, Qt::Key_A, 4},
        {"veauftffbu Festpreise", &vz::kl::veauftffbu, Qt::Key_E, 5},
        {"veauftffbu Fremdrechnung", &vz::kl::veauftffbu, Qt::Key_R, 6},
        {"veauftffbu Sondertage", &vz::kl::veauftffbu, Qt::Key_S, 7},
        {"veauftffbu Monatsübersicht", &vz::kl::veauftffbu, Qt::Key_O, 9},
        {"veauftffbu Rufbereitschaft", &vz::kl::veauftffbu, Qt::Key_U, 11},
        {"veauftffbu Zuschläge", &vz::kl::veauftffbu, Qt::Key_Z, 13},
        {"veauftffbu Druck Stempelkarte", &vz::kl::veauftffbu, Qt::Key_D, 14},
        {"veauftffbu closed", &vz::kl::veauftffbu, Qt::Key_Escape, 0},
        {"teampers Personen", &vz::kl::teampers, Qt::Key_P, 1},
        {"teampers Teams", &vz::kl::teampers, Qt::Key_T, 2},
        {"teampers closed", &vz::kl::teampers, Qt::Key_Escape, 0},
        {"teamfuma Fahrzeuge", &vz::kl::teamfuma, Qt::Key_F, 1},
        {"teamfuma Teams", &vz::kl::teamfuma, Qt::Key_T, 2},
        {"teamfuma closed", &vz::kl::teamfuma, Qt::Key_Escape, 0},
        {"artiart closed", &vz::kl::artiart, Qt::Key_Escape, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Set up first, because the menu call in the next line blocks until a key closes the menu.
        vz::test::kurzmenueBedienen(f.taste);
        EXPECT_EQ(f.menue(&fenster), f.erwartet);
    }
}

TEST(Buchungsmenues, BarsAsShown)
{
    QWidget fenster;
    fenster.show();
    QStringList balken;
    // Escape closes the menu again; the call is made for the bar texts it collects. Empty strings
    // in the list are the separators.
    vz::test::kurzmenueBedienen(Qt::Key_Escape, &balken);
    vz::kl::veauftffbu(&fenster);
    EXPECT_EQ(balken, (QStringList{u"&Personen"_s, u"&Touren"_s, u"&Fahrzeuge"_s, u"&Maschinen"_s,
                                   u"M&aterial"_s, u"F&estpreise"_s, u"F&remdrechnung"_s, u"&Zuschläge"_s,
                                   QString(), u"&Sondertage"_s, u"R&ufbereitschaft"_s, QString(),
                                   u"&Tagesübersicht"_s, u"M&onatsübersicht"_s, QString(),
                                   u"&Druck Stempelkarte"_s}));
    // Emptied so that no bars of the first menu can mix with those of the second.
    balken.clear();
    vz::test::kurzmenueBedienen(Qt::Key_Escape, &balken);
    vz::kl::artiart(&fenster);
    EXPECT_EQ(balken, (QStringList{u"Lagerartikel"_s, u"Freie Artikel"_s}));
    // the article menu has no access keys: the second bar by the arrow keys and Enter
    waehlen(2);
    EXPECT_EQ(vz::kl::artiart(&fenster), 2);
}

// Stands in for a booking form and writes down each verb with its argument. Q_INVOKABLE makes the
// verbs callable by name through the meta-object, and Q_OBJECT in a .cpp file needs the moc
// include at the end.
class Optionsform : public QWidget {
    Q_OBJECT
public:
    QStringList aufrufe;
    Q_INVOKABLE void Optionen(int n) { aufrufe << QStringLiteral("Optionen(%1)").arg(n); }
    Q_INVOKABLE void artibuch(int n) { aufrufe << QStringLiteral("artibuch(%1)").arg(n); }
};

// The environment and the active form are registered as pointers to local objects, so both are set
// back to null before the test ends.
TEST(Buchungsmenues, OptionMenuMarksItsSettingsAndCallsTheActiveFormsVerbs)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("opt_sammelbuchung"), QStringLiteral("1"));
    env.set(QStringLiteral("opt_perseingabe"), QStringLiteral("0"));
    Optionsform form;
    form.show();
    vz::kl::setAktiveForm(&form);
    QList<bool> haken;
    for (const vz::kl::KurzmenueBalken &b : vz::kl::scOptiBalken())
        haken << b.haken;
    // The first mark follows opt_sammelbuchung, which is "1"; opt_perseingabe is "0" and leaves
    // its bar unmarked. Comparing whole lists also fixes the number of bars at eight.
    EXPECT_EQ(haken, (QList<bool>{true, false, false, false, false, false, false}));
    // The argument is not always the bar's number: bar 3 calls artibuch(1) and bar 4 artibuch(3).
    // Bar 0 closes the menu with Escape, and then no verb may be called.
    const std::pair<int, const char *> faelle[] = {{1, "Optionen(1)"}, {2, "Optionen(2)"}, {3, "artibuch(1)"},
                                                   {4, "artibuch(3)"}, {5, "Optionen(5)"},  {0, nullptr}};
    for (const auto &[bar, aufruf] : faelle) {
        // Cleared for each bar, so the list holds the calls of this choice alone.
        form.aufrufe.clear();
        waehlen(bar);
        vz::kl::sc_opti(&form);
        EXPECT_EQ(form.aufrufe, aufruf ? QStringList{QString::fromLatin1(aufruf)} : QStringList()) << bar;
    }
    vz::kl::setAktiveForm(nullptr);
    setProjektUmgebung(nullptr);
}

} // namespace

#include "test_buchungsmenues.moc"
