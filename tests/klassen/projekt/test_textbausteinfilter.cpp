// The text-block offer on a plain-text edit: which presses and keys open the
// text blocks (and go no further), which reach the edit as usual.
#include "klassen/projekt/textbausteine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(Textbausteinfilter, ARightClickOnTheViewportAndCtrlEnterOpenTheTextBlocks)
{
    QPlainTextEdit feld;
    int geoeffnet = 0;
    vz::kl::textbausteineAnbieten(&feld, [&] { ++geoeffnet; });
    EXPECT_EQ(feld.contextMenuPolicy(), Qt::NoContextMenu);

    const auto druck = [](QWidget *w, Qt::MouseButton taste) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), taste, taste, Qt::NoModifier);
        return QApplication::sendEvent(w, &e);
    };
    const auto taste = [&](int key, Qt::KeyboardModifiers mod) {
        QKeyEvent e(QEvent::KeyPress, key, mod, key == Qt::Key_A ? QStringLiteral("a") : QStringLiteral("\r"));
        QApplication::sendEvent(&feld, &e);
    };

    const struct {
        const char *was;
        std::function<void()> tun;
        int oeffnet;
    } faelle[] = {
        {"right click on the viewport", [&] { druck(feld.viewport(), Qt::RightButton); }, 1},
        {"left click on the viewport", [&] { druck(feld.viewport(), Qt::LeftButton); }, 0},
        {"Ctrl+Return", [&] { taste(Qt::Key_Return, Qt::ControlModifier); }, 1},
        {"Ctrl+Enter on the keypad", [&] { taste(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier); }, 1},
        {"Return alone", [&] { taste(Qt::Key_Return, Qt::NoModifier); }, 0},
        {"Ctrl+A", [&] { taste(Qt::Key_A, Qt::ControlModifier); }, 0},
    };
    for (const auto &f : faelle) {
        geoeffnet = 0;
        f.tun();
        EXPECT_EQ(geoeffnet, f.oeffnet) << f.was;
    }

    // what opens the text blocks does not reach the edit; Return still breaks the line
    feld.setPlainText(QStringLiteral("ab"));
    feld.moveCursor(QTextCursor::End);
    taste(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(feld.toPlainText(), QStringLiteral("ab"));
    taste(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(feld.toPlainText(), QStringLiteral("ab\n"));
}

} // namespace
