#pragma once

#include <QObject>

class QWidget;

// Escape pressed while a long run goes on: the key press is noted and kept
// from its target (a form would close); the other keys, shortcuts, clicks and
// wheel turns are swallowed, so that nothing else runs in between. With a
// `bereich` only the events of that widget and of the widgets inside its
// window are watched: the boxes the run opens get theirs.
class Escapewache : public QObject {
public:
    explicit Escapewache(QWidget *bereich = nullptr);
    ~Escapewache() override;
    Escapewache(const Escapewache &) = delete;
    Escapewache &operator=(const Escapewache &) = delete;

    // Lets the queued events through; true once Escape was pressed.
    bool pruefen();
    bool gedrueckt() const { return m_gedrueckt; }

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override;

private:
    QWidget *m_bereich;
    bool m_gedrueckt = false;
};
