#pragma once

#include "forms/stapel/korrekturtext.h"

class QTabWidget;

// The older generation of "Buchungsstapel korrigieren" (`vemokoneu`, opened by
// name only; program right `vemoko`). It is the text batch correction form
// with the older form's rules, which the batch library takes as its
// generation: no vehicle list (a vehicle use is a work line whose key begins
// with "F" or "M"), the day's end as kind "3", no installation switch, a
// booking that changes no order status and reports no request. A batch of the
// later form is shown read only, as the later form shows this one's.
//
// The lines sit on a page frame: "Personen" (work lines and vehicle uses),
// "Material", and "Leistungsverzeichnis" (shown, disabled).
class KorrekturTextAelter : public KorrekturText {
    Q_OBJECT

public:
    explicit KorrekturTextAelter(const QString &verfahren = QString(), QWidget *parent = nullptr);
    ~KorrekturTextAelter() override;

    QTabWidget *Pageframe1 = nullptr;
    KorrekturTextRaster *gridLV = nullptr; // the disabled page's grid

    bool Init() override;
    bool dateiLesen(const QString &datei) override;
    bool CursorFuellen() override;

private:
    bool taetigkeitZelle(const QString &text, QString &eingang, vz::stapel::Zellentaste taste);
};

// Enters `vemokoneu` in the table of forms.
void korrekturTextAelterAnmelden();
