#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class cmdbutton;
class getgrid;
class labfuehrungstext;
class QTableWidgetItem;

// The plans of an order, `stplangrid` ("Planungen"): opened by the year
// calendar's "Tabelle" with the order number and, optionally, an activity
// number. It runs in its opener's session (the calendar's `auftplan` and
// `aart`; it opens `auftplar` and `auftanla` where the opener lacks them and
// closes only those) and edits the working cursor `curPlanTemp` of
// programs/planutil/plantabelle.h, which decides and writes: the delete mark
// and the day are editable, the text is shown read-only (the save writes no
// text). A click on " Datum " sorts by day, on " TätigkeitNr " or " Tätigkeit "
// by activity and day (delete marks cleared). "Speichern" saves in one level
// and closes; a refused save is reported, the form stays open with what was
// typed, the opener's buffers reverted. With a read-only right, its own
// (`stvsfm`) or the calendar's (its `auftplan` read-only), the table is
// read-only and "Speichern" disabled. "Bearbeiten" stays disabled.
class stplangrid : public frmstammdaten9 {
    Q_OBJECT
public:
    explicit stplangrid(const QVariantList &argumente, QWidget *parent = nullptr);
    ~stplangrid() override;

    labfuehrungstext *labAuftrag = nullptr;
    labfuehrungstext *labAuft_nr = nullptr;
    labfuehrungstext *labTaetigkeit = nullptr;
    labfuehrungstext *labAart_nr = nullptr;
    getgrid *grdPlaene = nullptr;
    cmdbutton *butSpeichern = nullptr;

    QString cAuft_nr;
    QString cAart_nr;

    bool Init() override;
    void Unload() override;
    Q_INVOKABLE bool Neu() override { return true; }
    Q_INVOKABLE bool Speichern();

    // Shows curPlanTemp in the grid again.
    void gridZeigen();
    // A click on the header of column `spalte` (from 0).
    void kopfGeklickt(int spalte);

    // The grid's columns (from 0).
    enum Spalte { Loeschen, Nr, Datum, TaetigkeitNr, Taetigkeit, Text };

private:
    void zelleGeaendert(QTableWidgetItem *item);
    bool nurLesen() const;

    QList<qint64> m_saetze; // the record of curPlanTemp behind each grid row
    QStringList m_eigene;   // the aliases this form opened in its opener's session
    bool m_imFuellen = false;
};

// Enters stplangrid in the table of forms (arguments: order number, activity number).
void stplangridAnmelden();
