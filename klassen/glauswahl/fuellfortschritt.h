#pragma once

#include "klassen/glauswahl/escapewache.h"

#include <QObject>
#include <QString>

#include <memory>

// The progress of a long list fill: the transient text "### %" followed by a
// word (" gefunden", " durchsucht") with the share of the rows examined, shown
// before the first row and again each time another hundredth of them has been
// examined, and removed at the end; with `mitEscape` the Escape key ends the
// fill (the rows listed so far stay). While it runs the fill lets the events
// through at every new hundredth so that the key arrives; other keys and
// clicks are swallowed, so nothing else runs in between.
class Fuellfortschritt : public QObject {
public:
    Fuellfortschritt(qsizetype gesamt, const QString &wort, bool mitEscape);
    ~Fuellfortschritt() override;
    Fuellfortschritt(const Fuellfortschritt &) = delete;
    Fuellfortschritt &operator=(const Fuellfortschritt &) = delete;

    // Before each row: counts it; false once Escape has ended the fill.
    bool weiter();
    bool abgebrochen() const { return m_abgebrochen; }

    // The text at `prozent` ("  5 % gefunden").
    static QString text(int prozent, const QString &wort);

private:
    qsizetype m_gesamt;
    qsizetype m_gelesen = 0;
    int m_prozent = -1;
    QString m_wort;
    std::unique_ptr<Escapewache> m_escape;
    bool m_abgebrochen = false;
};
