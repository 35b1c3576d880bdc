#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QList>

class butuebverloe;
class getcboeinheit;
class geteingabefeld;
class getspinner;
class labfuehrungstext;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// Form veobjeaart, "Objekt-Kataster": each object's yearly maintenance plan
// in table `objeaart`, one row per object and activity with quantity and
// unit, passes per year, persons and hours per person (giving the total hours,
// charged at the hourly rate as the personnel amount) and the amounts of one
// pass for vehicles, machines and material. Shown, never stored: the amount
// per pass (the four amounts), per unit (per pass / quantity, 0 without a
// quantity), per year (per pass × passes) and the object's total per year.
//
// The object lookup chooses the object (also the unchanged field confirmed
// again, and an object made through its new button) and fills the plan list
// with its rows by activity; the entry below takes a row over into the list
// ("Übernehmen": a new row, or in change mode the selected one), discards the
// entry or removes the selected row; a double click or Enter on a row loads it
// into the entry. The list is the plan as it will be saved: "Speichern"
// (toolbar, Ctrl+S, F10) writes every list row into the table under object +
// activity, adds the rows that are missing and deletes the object's rows whose
// activity is no longer listed; an empty list is refused ("Sie haben keine
// Tätigkeiten erfasst!"). "Löschen" of the toolbar deletes the whole plan after
// the question; a delete that cannot be stored is taken back and the plan
// stays shown. "Drucken" starts the catalogue report of setting
// `DruckObjeAart` through bhReport with the first stored plan row's key.
//
// List changes not yet saved bring the save question ("Ja" saves, "Nein"
// drops, "Abbrechen" stays) before another object is shown and before the
// form closes.
class veobjeaart : public frmstammdaten {
    Q_OBJECT

public:
    // One row of the plan list, at full entry precision.
    struct Planzeile {
        QString aart_nr; // 10 characters
        QString taetigkeit; // number and name, as the list shows it
        double menge = 0;
        int einheit = 0;
        int projahr = 1;
        int persanzahl = 1;
        double persstd = 0;
        double gesamtstd = 0;
        double estdsatz = 0;
        double eperskostbg = 0;
        double efuhrkostbg = 0;
        double emaskostbg = 0;
        double ematkostbg = 0;
        QString hinweis;
        double proDurchgang() const { return eperskostbg + efuhrkostbg + emaskostbg + ematkostbg; }
    };

    // The formulas of the plan.
    static double gesamtStd(int persanzahl, double persstd);
    // Total hours × rate, rounded to two decimals (halves away from zero).
    static double persKosten(double gesamtstd, double satz);
    // Per pass / quantity, rounded to two decimals; 0 without a quantity.
    static double proEinheit(double proDurchgang, double menge);
    static double proJahr(double proDurchgang, int projahr);
    // The sum over the rows of passes × amount per pass, rounded to two decimals.
    static double gesamtProJahr(const QList<Planzeile> &zeilen);

    explicit veobjeaart(QWidget *parent = nullptr);
    ~veobjeaart() override;

    vz::kl::suchenfeld *getObje_Nr = nullptr;
    vz::kl::suchenfeld *getAart_Nr = nullptr;
    geteingabefeld *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    getspinner *getspnProJahr = nullptr;
    getspinner *getspnPersAnz = nullptr;
    geteingabefeld *getPersStd = nullptr;
    geteingabefeld *getGesamtStd = nullptr;
    geteingabefeld *getStdSatz = nullptr;
    geteingabefeld *getPersKostBg = nullptr;
    geteingabefeld *getFuhrKostBg = nullptr;
    geteingabefeld *getMasKostBg = nullptr;
    geteingabefeld *getMatKostBg = nullptr;
    geteingabefeld *getPreisProEinheit = nullptr;
    geteingabefeld *getPreisProDG = nullptr;
    geteingabefeld *getPreisProJahr = nullptr;
    geteingabefeld *getText = nullptr;
    labfuehrungstext *labGesamt = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    olelistbox *oleListbox = nullptr;

    // The object whose plan the list holds (20 characters; empty: none).
    QString objekt() const { return m_objekt; }
    const QList<Planzeile> &zeilen() const { return m_zeilen; }

    bool Init() override;
    void Activate() override;
    bool Speichern() override;
    bool Verwerfen() override;
    bool Loeschen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    Q_INVOKABLE bool Drucken();

    // The object lookup has found `nr` (the save question first).
    void objektGewaehlt(const QString &nr);
    void aartinit();
    void aartaendern();
    void listboxfuellen();
    void maskeendis();
    void preiseanzeigen();
    void gesamtanzeigen();
    // "Übernehmen", "Verwerfen" and "Löschen" of the entry buttons.
    void uebernehmen();
    void eingabeVerwerfen();
    void zeileEntfernen();

private:
    bool objektKlicken(int modus);
    void neuRechnen();
    void listeZeigen();
    QString zeilenText(const Planzeile &z) const;
    QList<QWidget *> eingabe() const;
    void objektZeigen(const QString &nr);
    // The rows of the object in the table (record numbers), by activity.
    QList<qint64> tabellenZeilen(vz::db::Cursor &c, vz::db::Status &s);

    QString m_objekt;
    QList<Planzeile> m_zeilen;
};
