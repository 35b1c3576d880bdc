#pragma once

#include "forms/personal/frmjahresplanung.h"

class fehlzeit;
class geteingabefeld;

// Form befzpers, "Planung Urlaub" (class Planungurlaub): the vacation and
// special-day member of the person year calendar. Up to two half-day special
// days per day (the lists "1. Halbtag" and "2. Halbtag" of `fehlzeit`) are
// planned over the range with programs/personaltag/urlaubsplanung.h, which
// writes the whole run in one transaction; the grid shows each planned half in
// the colour of its special day (the first half left), "Fe" over "Sa"/"So"
// on a holiday at a weekend. Beside it the leave of the shown year
// ("Anspruch", "Rest") and the balances before and after the range ("Saldo",
// with a second balance "Saldo 2"), blue from 0 up and red below. In the
// person-information program it only shows.
class Planungurlaub : public frmjahresplanung {
    Q_OBJECT
public:
    explicit Planungurlaub(const JahresplanungAufruf &aufruf, QWidget *parent = nullptr);
    ~Planungurlaub() override;

    static Jahresplanungsart planungsart();

    fehlzeit *fehlzeit1 = nullptr;
    geteingabefeld *txtSonder1 = nullptr;
    geteingabefeld *txtRest = nullptr;
    geteingabefeld *txtSaldoAlt = nullptr;
    geteingabefeld *txtSaldoNeu = nullptr;
    geteingabefeld *txtSaldoAlt2 = nullptr;
    geteingabefeld *txtSaldoNeu2 = nullptr;

    // The leave and "new" balance figures of the year and the person's
    // special days of it painted, half by half.
    Q_INVOKABLE void UrlaubZeigen(const QString &pcPers_nr, int pnJahr);

    void firstShown() override;

protected:
    bool personLaden() override;
    void planZeigen(const QString &pcPers_nr, int pnJahr) override;
    bool planSchreiben(const QDate &von, const QDate &bis, bool loeschen) override;
    QString logText(const QDate &von, const QDate &bis, bool loeschen) const override;
    bool datumsfelderFreigeben() const override;

private:
    bool nurAnzeigen() const;
    void figurSetzen(geteingabefeld *feld, double wert);
    QString zson(int haelfte) const;
};

// Enters befzpers in the table of forms (opened by name, answering cReturn).
void befzpersAnmelden();
