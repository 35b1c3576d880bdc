#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <atomic>

class Fortschrittsbalken;
class QShortcut;

// The progress object of a report output: it shows how far the output is and
// carries the user's stop request.
class glFortschrittObjekt {
public:
    virtual ~glFortschrittObjekt() = default;
    virtual void updateprogress(double pnSeite, double pnReport, double pnProzent) = 0;
    // Set when the user asked to stop; checked before every row and page and
    // between the lines of a long text.
    virtual const std::atomic<bool> *stopFlag() const = 0;
    // Called now and then while one row takes long, so that the stop key
    // gets through.
    virtual void zwischendurch() {}
};

// The progress window of report output (window "Fortschritt"): while a report
// is written to a file, the output calls updateprogress with the page, the
// report number and the percentage done, and the window shows the percentage
// and a growing bar between "0%" and "100%". Its creator replaces the caption
// (the report's name, "PDF wird erstellt --> " and the layout), shows it and
// releases it when the report is done.
//
// The window is modeless and stays on top; it has no close, maximise or
// minimise button, and the user cannot close it. It runs no rights check and
// needs no logged-in user, shows no toolbar and binds none of the forms' hot
// keys. Placed over the window that is modal at the moment it is made (the
// export dialog), in the middle of the screen.
//
// Ctrl+C while it shows asks the output to stop (the output checks stopFlag()
// before every row and page and lets the key through also within a long
// row); the key is bound only as long as the window
// lives, so that what Ctrl+C did before is back afterwards.
class frmfortschritt : public QWidget, public glFortschrittObjekt {
    Q_OBJECT

public:
    explicit frmfortschritt(const QString &caption = QStringLiteral("Fortschritt"), QWidget *parent = nullptr);
    ~frmfortschritt() override;

    // Only when pnProzent is above 0: the label shows the percentage rounded
    // to a whole number and "%", and the bar is 4.5 pixels wide per percent
    // (450 at 100 %, never wider than its frame) and visible. The page and
    // report numbers are not shown. A call with 0 or less changes nothing.
    // Lets the screen redraw and the stop key through, at most every 50 ms.
    void updateprogress(double pnSeite, double pnReport, double pnProzent) override;
    // Lets the screen redraw and the stop key through, at most every 50 ms.
    void zwischendurch() override;

    QString prozentText() const;
    double balkenBreite() const;
    bool balkenSichtbar() const;

    // Set by Ctrl+C (or stopAnfordern) while the window lives.
    const std::atomic<bool> *stopFlag() const override { return &m_stop; }
    void stopAnfordern() { m_stop = true; }
    QShortcut *stopTaste() const { return m_stopTaste; }

private:
    Fortschrittsbalken *m_anzeige = nullptr;
    QShortcut *m_stopTaste = nullptr;
    std::atomic<bool> m_stop = false;
    QElapsedTimer m_zuletzt;
};
