#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/planutil/planuebersicht.h"

class butabbrechen;
class getkontroll;
class olescheduler;

// The plan overview `veplanue`, "Auftragsübersicht": the plans of the orders
// the plan list shows, as bars on a scheduler over the business year and the
// year after it, one row per order, the holidays of both years on every row.
// It runs in its opener's session and reads the list's working cursor
// `curPlan` there (the orders of its rows; every plan of those orders is
// drawn, also those the list's filters hide). It reads, never writes: every
// bar is read-only, and double clicks and bars the user draws do nothing.
// The rules (range, rows, bars, colours, texts, holidays) are planutil's
// (programs/planutil/planuebersicht.h); the form hands them to the scheduler.
// The status boxes and "Zeitraum anzeigen" refill it. No arguments; program
// right `veplanue`. When no plan at all belongs to the listed orders the form
// says so and does not open.
class Planungsuebersicht : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(int nAnz MEMBER nAnz)
public:
    explicit Planungsuebersicht(QWidget *parent = nullptr);
    ~Planungsuebersicht() override;

    bool Init() override;

    // Rebuilds the scheduler from the tables after the boxes. False when the
    // listed orders have no plan at all (said in a message; the scheduler
    // stays empty) or a read failed.
    Q_INVOKABLE bool fuellen();

    // The boxes as the rules take them.
    vz::plan::UebersichtAuswahl auswahl() const;

    // The order rows drawn by the last fill.
    int nAnz = 0;

    getkontroll *chkGeplant = nullptr;
    getkontroll *chkZurueckgestellt = nullptr;
    getkontroll *chkErledigt = nullptr;
    getkontroll *chkZeitraum = nullptr;
    butabbrechen *butAbbrechen = nullptr;
    olescheduler *oleScheduler = nullptr;

private:
    vz::plan::UebersichtBereich m_bereich;
};

// Enters veplanue in the table of forms.
void veplanueAnmelden();
