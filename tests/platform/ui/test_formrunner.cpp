// The scripted runner of the tests as the other runners: the mark of an
// opening nobody waits on is taken by the first form it runs, and every form
// it shows passes the before-show hook (the guard against forms inside an
// open transaction level).
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace vz::ui;

namespace {

class Probeform : public Form {
public:
    Probeform(const QString &name, bool oeffnet = true) : m_name(name), m_oeffnet(oeffnet) {}
    QString formName() const override { return m_name; }
    QString caption() const override { return m_name; }
    bool prepare() override { return m_oeffnet; }
    void escape() override { m_zu = true; }
    bool isClosed() const override { return m_zu; }
    QObject *object() override { return &m_objekt; }

private:
    QString m_name;
    bool m_oeffnet;
    bool m_zu = false;
    QObject m_objekt;
};

} // namespace

TEST(ScriptedFormRunner, TheFirstFormTakesTheMarkAndEveryFormShownPassesTheHook)
{
    ScriptedFormRunner runner;
    runner.install();
    QStringList hooks;
    setBeforeShowHook([&](const MessageBox &box) { hooks << box.title + u':' + box.text; });
    Probeform nicht(QStringLiteral("nicht"), false), erste(QStringLiteral("erste")), drin(QStringLiteral("drin"));
    bool imSchritt = true;
    runner.onForm(QStringLiteral("erste"), [&](Form &) {
        imSchritt = modelessOpeningPending();
        formRunner().runModal(drin);
    });
    {
        const ModelessOpening mark;
        EXPECT_FALSE(runner.runModal(nicht));
        EXPECT_FALSE(modelessOpeningPending()) << "a form that did not open used the mark up too";
    }
    {
        const ModelessOpening mark;
        EXPECT_TRUE(runner.runModal(erste));
    }
    setBeforeShowHook({});
    EXPECT_FALSE(imSchritt) << "the forms the first one opens find no mark";
    EXPECT_EQ(hooks, (QStringList{QStringLiteral("Maske:erste"), QStringLiteral("Maske:drin")}));
}
