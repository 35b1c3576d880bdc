#pragma once

#include "platform/ui/formrunner.h"
#include "programs/glutil/globerflaeche.h"

#include <QWidget>

class Fortschrittsbalken;

// Form glbalken, the progress window of long runs (window name
// "FORTSCHRITT1"): "0%" at the left end of a frame, "100%" at its right end,
// the bar, and a label with the current percentage. It opens modeless, stays
// on top, takes no focus (the window that had it keeps it), is centred on the
// screen and has no close button; Escape does nothing. glFortschritt opens it,
// changes count and caption, and glFortschrittAus closes it.
class glbalken : public QWidget, public vz::ui::Form, public glFortschrittFenster {
    Q_OBJECT

public:
    glbalken(double gesamt, double aktuell, const QString &titel, QWidget *parent = nullptr);
    ~glbalken() override;

    // The figures the caller set; the total stays as the window opened.
    double nGesamt = 0;
    double nAktuell = 0;

    // Redraws label and bar from nGesamt and nAktuell: the whole part of
    // nAktuell × 100 / nGesamt (0 to 100); above 0 the label shows it with
    // "%" and the bar is 4.5 pixels wide per percent; at 0 the bar is hidden
    // and the label reads "0%".
    void balkenzeichnen();

    // What the window shows now.
    QString prozentText() const;
    double balkenBreite() const;
    bool balkenSichtbar() const;

    // glFortschrittFenster
    void aktualisieren(double aktuell, const QString &titel) override;

    // vz::ui::Form
    QString formName() const override { return QStringLiteral("glbalken"); }
    QString caption() const override { return windowTitle(); }
    void escape() override {}
    bool isClosed() const override { return false; }
    QObject *object() override { return this; }

private:
    Fortschrittsbalken *m_anzeige = nullptr;
};

// Installs glbalken as the window of glFortschritt.
void glbalkenAnmelden();
