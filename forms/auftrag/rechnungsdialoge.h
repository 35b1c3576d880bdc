#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class geteuro;
class olelistbox;
class QLineEdit;
namespace vz::kl {
class Rechnungslaufform;
}

// The invoice proposal `toawrevo`, "Rechnungsvorschlag", in the tables of its
// invoice-run form (vz::kl::Rechnungslaufform): one row per order of the
// run's `curDrucken` with a tick and the order's sum; "Weiter" gives every
// line of an order its row's tick, removes the orders left out from
// `curAktualisieren` and sets `curMwst.ustbasisbg` of every invoice and VAT
// code (vz::auftrag::rechnungBasen by the kind and `getcboRgnrPro`). Every
// way out selects the form's first alias; "Abbrechen" and the close box
// change nothing. Program right "Rechnungsv".
class toawrevo : public frmbasisform {
    Q_OBJECT
public:
    toawrevo(vz::kl::Rechnungslaufform *haupt, const QString &art, QWidget *parent = nullptr);
    ~toawrevo() override;

    bool Init() override;
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();
    void Unload() override;
    Q_INVOKABLE void alleMarkieren(bool an);

    olelistbox *oleListbox = nullptr;
    geteuro *getSumme = nullptr;
    cmdbutton *butAlle = nullptr, *butKeine = nullptr, *butWeiter = nullptr, *butAbbrechen = nullptr;

private:
    void summeNeu();
    vz::kl::Rechnungslaufform *m_haupt;
    QString m_art;
};

// The range of invoice numbers `tovbrgnr`, "Auswahl Rechnungsnummern": "Von
// Nr." and "Bis Nr." from and to the invoice-run form's numbers; "Weiter"
// sets them (not compared), "Abbrechen" sets both to 0, Esc and the close box
// leave them.
class tovbrgnr : public frmbasisform {
    Q_OBJECT
public:
    explicit tovbrgnr(vz::kl::Rechnungslaufform *haupt, QWidget *parent = nullptr);
    ~tovbrgnr() override;

    bool Init() override;
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    QLineEdit *getVon = nullptr, *getBis = nullptr;
    cmdbutton *butWeiter = nullptr, *butAbbrechen = nullptr;

private:
    vz::kl::Rechnungslaufform *m_haupt;
};

// Enters toawrevo (answering false) and tovbrgnr (answering true) in the
// table of forms; their first argument is the invoice-run form.
void rechnungsdialogeAnmelden();
