#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QStringList>

class butweiterabbrechen;
class buthinzufuegenloeschen;
class olelistbox;

// The activity list of an order, "Auftrag- Tätigkeiten" (`beauftaart`),
// opened by the order cards ("Tätigkeiten") with the card and the order
// number. It runs in the card's session (the card lends it; `grup` is opened
// there, buffered on `grup_1`, when the card lacks it, and closed again).
// The list shows the activities of the order's list
// (vz::plan::auftragTaetigkeitenLesen); "Hinzufügen" opens `toaartaw`
// (several rows, deactivated ones left out) and adds each chosen activity
// that exists and is not listed yet, in the order given: the card's own
// `ToAwKey` is kept aside while the selection runs and put back after it, so
// a cancelled selection adds nothing and the card's caller still reads its
// number. "Löschen" removes the current row after the question. "Weiter"
// saves `grup` alone in one level (vz::plan::auftragTaetigkeitenSpeichern)
// and closes; a refusal is reported, the buffer reverted, and the form stays
// open with its list. "Abbrechen" and Escape save nothing; a double click
// does nothing. Program right `veplanaart`; read-only disables
// "Hinzufügen", "Löschen" and "Weiter".
class beauftaart : public frmbasisform {
    Q_OBJECT
public:
    beauftaart(QObject *karte, const QString &auftNr, QWidget *parent = nullptr);
    ~beauftaart() override;

    bool Init() override;
    void Unload() override;

    Q_INVOKABLE void Hinzufuegen();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    // The activity numbers of the list (10 characters each), in list order.
    QStringList nummern() const;

    olelistbox *oleListbox = nullptr;
    buthinzufuegenloeschen *butHinzuLoe = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

private:
    bool zeileDa(const QString &nr) const;

    QString m_auftNr;
    QStringList m_eigeneTabellen;
};

// Enters beauftaart in the table of forms (arguments: the card, the order
// number).
void beauftaartAnmelden();
