#pragma once

#include <QList>
#include <QString>

namespace vz::ui {

// The transient text window: a small window over the main window that shows
// one text. It goes at the next key press or mouse click, after its time-out,
// or when the program clears it or shows another text. (The notices of the
// interaction service go away by themselves and never wait; this window can
// stay and can wait for the user.) The desktop programs install
// WidgetTransientText (platform/uiwidgets); tests install a
// RecordingTransientText, which records and never waits.
class TransientText {
public:
    virtual ~TransientText() = default;

    // Shows `text` in place of any text shown; it stays until cleared,
    // replaced, or a key is pressed or the mouse clicked. Does not wait.
    virtual void show(const QString &text) = 0;
    // Shows `text` (nothing when it is empty) and waits `milliseconds`, or
    // less when a key is pressed or the mouse clicked; the text then goes.
    virtual void pause(const QString &text, int milliseconds) = 0;
    // Shows `text` and waits for a key press or a mouse click; the text then goes.
    virtual void showAndWait(const QString &text) = 0;
    // Removes the text shown, if any.
    virtual void clear() = 0;
};

// The service in force. Without one installed, a console service writes the
// texts to standard error and waits the pauses out (it cannot wait for a key).
TransientText &transientText();
// Installs `service` (not owned; nullptr restores the console service).
void setTransientText(TransientText *service);

// The recording service of tests.
class RecordingTransientText : public TransientText {
public:
    enum class Kind { Show, Pause, ShowAndWait, Clear };
    struct Entry {
        Kind kind;
        QString text;
        int milliseconds = 0;
    };

    RecordingTransientText() = default;
    ~RecordingTransientText() override;
    RecordingTransientText(const RecordingTransientText &) = delete;
    RecordingTransientText &operator=(const RecordingTransientText &) = delete;

    // Installs itself for its lifetime and restores the previous service after.
    void install();

    void show(const QString &text) override;
    void pause(const QString &text, int milliseconds) override;
    void showAndWait(const QString &text) override;
    void clear() override;

    const QList<Entry> &entries() const { return m_entries; }
    // The text that stands now ("" when none).
    const QString &current() const { return m_current; }

private:
    QList<Entry> m_entries;
    QString m_current;
    TransientText *m_previous = nullptr;
    bool m_installed = false;
};

} // namespace vz::ui
