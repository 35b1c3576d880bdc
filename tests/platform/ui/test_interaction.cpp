/*
 * Checks that the scripted interaction, once installed, answers and records message boxes in place
 * of the former service, runs the before-show hook for a box and gives the former service back
 * when it is destroyed.
 */
#include "platform/ui/interaction.h"

#include <gtest/gtest.h>

using namespace vz::ui;

TEST(ScriptedInteraction, RecordsBoxesAndAnswersFromTheScript)
{
    ScriptedInteraction ui;
    ui.install();
    ui.answer(Answer::No);
    MessageBox q{Icon::Question, Buttons::YesNo, QStringLiteral("Frage"), QStringLiteral("Wirklich?"),
                 Answer::Yes, false};
    EXPECT_EQ(interaction().show(q), Answer::No);
    EXPECT_EQ(interaction().show(q), Answer::Yes); // nothing queued: the default button
    ui.answer(Answer::Cancel);
    EXPECT_EQ(interaction().show(q), Answer::Yes); // a yes/no box cannot be cancelled
    ASSERT_EQ(ui.shown().size(), 3);
    EXPECT_EQ(ui.shown().at(0).box.text, QStringLiteral("Wirklich?"));
    interaction().setStatusText(QStringLiteral("läuft"));
    EXPECT_EQ(ui.statusText(), QStringLiteral("läuft"));
}

TEST(ScriptedInteraction, RestoresThePreviousServiceAndRunsTheHook)
{
    Interaction *before = &interaction();
    int hooked = 0;
    setBeforeShowHook([&](const MessageBox &) { ++hooked; });
    {
        ScriptedInteraction ui;
        ui.install();
        EXPECT_EQ(&interaction(), &ui);
        interaction().show(MessageBox{});
    }
    // The hook holds a reference to the local counter, so it has to be taken out before the test
    // ends.
    setBeforeShowHook({});
    EXPECT_EQ(&interaction(), before);
    EXPECT_EQ(hooked, 1);
}
