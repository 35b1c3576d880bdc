// What every form and control shares: verbs and flags by name, the active
// form, the keyboard buffer.
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Test form whose verbs log each call in gerufen, so a test can read back which verbs ran, in what
// order and with which argument. The helpers get only strings, so Q_OBJECT with Q_INVOKABLE and
// Q_PROPERTY is what makes the members reachable by name; a plain method would count as missing.
class Verbform : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool lNavButton MEMBER lNavButton)
public:
    bool lNavButton = true;
    QStringList gerufen;
    Q_INVOKABLE bool Speichern()
    {
        gerufen << "Speichern";
        // A missing verb gives false too, so only the entry in gerufen shows that this one really
        // ran.
        return false;
    }
    Q_INVOKABLE void ErsterSatz() { gerufen << "ErsterSatz"; }
    Q_INVOKABLE bool Drucken(bool drucker)
    {
        gerufen << (drucker ? "Drucker" : "Vorschau");
        return true;
    }
    Q_INVOKABLE void PageframeSeitewechseln(int richtung) { gerufen << QString::number(richtung); }
};

} // namespace

TEST(FormVerben, VerbsAndFlagsByName)
{
    Verbform form;
    EXPECT_TRUE(vz::kl::formFlag(&form, "lNavButton"));
    EXPECT_FALSE(vz::kl::formFlag(&form, "lNeuButton")); // missing counts as false
    EXPECT_FALSE(vz::kl::formFlag(nullptr, "lNavButton"));

    EXPECT_FALSE(vz::kl::rufeVerb(&form, "Speichern"));   // the verb's own answer
    EXPECT_TRUE(vz::kl::rufeVerb(&form, "ErsterSatz"));   // no answer counts as true
    EXPECT_FALSE(vz::kl::rufeVerb(&form, "Loeschen"));    // missing: false, nothing done
    EXPECT_TRUE(vz::kl::rufeVerb(&form, "Drucken", {false}));
    EXPECT_TRUE(vz::kl::rufeVerb(&form, "PageframeSeitewechseln", {2}));
    EXPECT_FALSE(vz::kl::rufeVerb(nullptr, "Speichern"));
    // Four entries from six calls: the missing verb and the null form left no trace, and the false
    // given to Drucken arrived as a bool, hence "Vorschau".
    EXPECT_EQ(form.gerufen, (QStringList{"Speichern", "ErsterSatz", "Vorschau", "2"}));
    EXPECT_TRUE(vz::kl::hatVerb(&form, "Drucken", 1));
    EXPECT_TRUE(vz::kl::hatVerb(&form, "Drucken", 0)); // the missing argument is passed as false
    EXPECT_FALSE(vz::kl::hatVerb(&form, "Drucken", 2));
    EXPECT_TRUE(vz::kl::hatVerb(&form, "pageframeseitewechseln", 1)); // the name without regard to case
    EXPECT_FALSE(vz::kl::rufeVerb(&form, "PageframeSeitewechseln", {QStringLiteral("kein Wert")}))
        << "an argument that is no number of the verb calls nothing";
}

TEST(FormVerben, ActiveFormIsForgottenWhenItCloses)
{
    // Marker that is neither null nor a form, so "no signal yet" differs from a reported null. It
    // is only compared, never dereferenced.
    QWidget *gemeldet = reinterpret_cast<QWidget *>(1);
    QObject::connect(&vz::kl::aktiveFormMelder(), &vz::kl::AktiveFormMelder::aktiveFormGeaendert,
                     [&](QWidget *f) { gemeldet = f; });
    {
        auto form = std::make_unique<QWidget>();
        vz::kl::setAktiveForm(form.get());
        EXPECT_EQ(gemeldet, form.get());
        // Leaving with a pointer other than the active form must not clear the active form.
        vz::kl::aktiveFormVerlassen(nullptr);
        EXPECT_EQ(vz::kl::aktiveForm(), form.get());
    }
    EXPECT_EQ(vz::kl::aktiveForm(), nullptr); // a destroyed form is never addressed
    vz::kl::setAktiveForm(nullptr);
    // The connection has no receiver object that would end it, and its lambda writes to the local
    // gemeldet. Left connected, a later signal would write to a variable that is gone.
    QObject::disconnect(&vz::kl::aktiveFormMelder(), nullptr, nullptr, nullptr);
}

TEST(Tastenpuffer, KeysRunLaterInOrderShortcutsFirst)
{
    QWidget fenster;
    auto *layout = new QVBoxLayout(&fenster);
    auto *eins = new QLineEdit(&fenster);
    auto *zwei = new QLineEdit(&fenster);
    layout->addWidget(eins);
    layout->addWidget(zwei);
    QStringList schritte;
    auto *sichern = new QAction(&fenster);
    sichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fenster.addAction(sichern);
    QObject::connect(sichern, &QAction::triggered, [&] {
        // Records the focus at the moment the action fires, which proves that the Tab queued
        // before it had already been handled.
        schritte << QStringLiteral("gesichert mit Fokus auf ") + (zwei->hasFocus() ? "zwei" : "eins");
    });
    fenster.show();
    fenster.activateWindow();
    eins->setFocus();
    // Focus and shortcuts need an active window, so the pending show and activation events must
    // run before keys are queued.
    QApplication::processEvents();

    vz::kl::keyboard(QKeyCombination(Qt::Key_Tab));
    vz::kl::keyboard(QKeyCombination(Qt::CTRL | Qt::Key_S));
    vz::kl::keyboard(QKeyCombination(Qt::Key_A));
    EXPECT_TRUE(schritte.isEmpty()); // nothing runs inside the step that put the keys
    EXPECT_FALSE(vz::kl::tastenpufferLeer());
    // Tab moves from eins to zwei, Ctrl+S fires the action there, and A types "a" into zwei.
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(schritte, QStringList{"gesichert mit Fokus auf zwei"});
    EXPECT_EQ(zwei->text(), "a");
    EXPECT_EQ(eins->text(), "");

    sichern->setEnabled(false); // a disabled action lets the key through to the control
    vz::kl::keyboard(QKeyCombination(Qt::Key_B));
    // Discards the queued B, so the next run has nothing to deliver and zwei keeps its "a".
    vz::kl::tastenpufferLeeren();
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(zwei->text(), "a");
}

#include "test_glbasis.moc"
