#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

#include <QDate>
#include <QList>

class cmdbutton;
class cmdhelp;
class getcombobox;
class getgrid;
class labfuehrungstext;
class QTableWidgetItem;

namespace vz::kl {
class suchenfeld;
}

// Form stfmkostkm, "KM - Betriebsstunden Stand Jahr": the odometer and
// hour-meter readings of the vehicles (or machines) of one kind at 1 January
// and at the end of the business year (`info.jaabdatum`), kept as reading rows
// "Ü" of the cost ledger. The grid over the working cursor `curFumaKost` shows
// them as whole numbers (halves away from zero) with the year's differences;
// typed readings are written for every listed vehicle by "Speichern" (a cell
// left unchanged writes the stored value back), which then reports, logs and
// closes. A refused save keeps the form open with the typed readings and
// writes nothing; the next "Speichern" tries again. Choices: "Alle", "Alle ohne
// KM / Std. Stand" (the vehicles that lack a complete pair of both readings),
// "Einzeln" (one vehicle of the lookup, listed by "Suchen").
class stfmkostkm : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stfmkostkm(const QString &pcfuma_nr = {}, QWidget *parent = nullptr);
    ~stfmkostkm() override;

    labfuehrungstext *labJahr = nullptr;
    getcombobox *getcboSatzart = nullptr;
    getcombobox *getcboAuswahl = nullptr;
    vz::kl::suchenfeld *getWasDenn = nullptr;
    cmdbutton *butaktualisieren = nullptr;
    getgrid *getgrid1 = nullptr;
    cmdbutton *butSpeichern = nullptr;
    // "07_FuhrparkKMStunden.pdf"
    cmdhelp *Cmdhelp1 = nullptr;

    QString Satzart;
    QString Fuma_nr;
    QDate dAnfJahr;
    QDate dEndJahr;

    bool Init() override;
    Q_INVOKABLE bool Neu() override { return true; }
    bool DruckenVerarbeitung() override;

    bool cursorfuellen();
    void fumakostlesen();
    void rechnen(int zeile);
    bool speichern();
    // The choice combo changed.
    void auswahlGewaehlt();

    // One listed vehicle: the readings as stored and as typed.
    struct Zeile {
        QString satzart, fuma_nr, bez1;
        double gespeichert[4] = {0, 0, 0, 0}; // km start, km end, hours start, hours end
        qint64 getippt[4] = {0, 0, 0, 0};
        bool geaendert[4] = {false, false, false, false};
    };
    const QList<Zeile> &zeilen() const { return m_zeilen; }

private:
    void gridZeigen();
    void zelleGeaendert(QTableWidgetItem *item);
    bool cursorSchreiben();
    bool standSchreiben(const Zeile &z, const QDate &datum, int km, int std, bool textBehalten);

    QList<Zeile> m_zeilen;
    bool m_imFuellen = false;
};
