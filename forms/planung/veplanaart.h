#pragma once

#include "klassen/glforms/frmbasisform.h"

class butweiterabbrechen;
class buthinzufuegenloeschen;
class cmdbutton;
class olelistbox;

// The activity dialog `veplanaart`, "Planung - Tätigkeiten": the activity list
// of one plan, kept in the memo `aartmemo` of the working cursor
// `curTätigkeiten` (plan_TempPlanCreate). It runs in its opener's session and
// changes only that memo: "Weiter" writes the listed numbers back
// (vz::plan::aartmemoText), "Abbrechen" and Escape leave it as it was; the
// opener stores it (plan_TgrupSpeichern). Activities of the memo that `aart`
// no longer holds are not listed, and so are dropped by "Weiter". No
// arguments. Program right `veplanaart`; read-only rights disable
// "Hinzufügen", "Löschen" and "Weiter".
class veplanaart : public frmbasisform {
    Q_OBJECT
public:
    explicit veplanaart(QWidget *parent = nullptr);
    ~veplanaart() override;

    bool Init() override;

    // Opens `toaartaw` (several rows, deactivated ones shown) and adds each
    // chosen activity that exists and is not yet listed, in the order given.
    Q_INVOKABLE void Hinzufuegen();
    // Removes the current row after the question; the row now at its place
    // (or the new last one) becomes current.
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    olelistbox *oleListbox = nullptr;
    buthinzufuegenloeschen *butHinzuLoe = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

private:
    // The name of an activity, none when `aart` does not hold it.
    std::optional<QString> taetigkeit(const QString &nr) const;
    bool zeileDa(const QString &nr) const;
    void zeileAnhaengen(const QString &nr, const QString &bez);
};

// Enters veplanaart in the table of forms.
void veplanaartAnmelden();
