#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/auftragutil/auftragsleistungen.h"

class cmdbutton;
class olelistbox;
class QLabel;
class QPlainTextEdit;

// Form veauftuedi, "Leistungsübersicht": everything booked on one
// disposition, one list line per service or cost with quantity, rate and
// amount computed afresh from the booking's lines
// (vz::auftrag::leistungszeilenLesen), and the totals per cost kind. It
// writes nothing. Arguments: order number, disposition number, one staff
// line per person (true) or per hourly rate (false, the default). Program
// right `veauftuedi`; with read rights only "Zurück" is disabled.
class veauftuedi : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString cAuft_Nr MEMBER cAuft_Nr)
    Q_PROPERTY(int nDisp_Nr MEMBER nDisp_Nr)
    Q_PROPERTY(bool lPersonenEinzeln MEMBER lPersonenEinzeln)

public:
    veauftuedi(const QString &auftNr, int dispNr, bool personenEinzeln = false, QWidget *parent = nullptr);
    ~veauftuedi() override;

    bool Init() override;
    // Reads header and lines and fills the list and totals (once, at opening).
    Q_INVOKABLE void cursorfuellen();

    QString cAuft_Nr;
    int nDisp_Nr = 0;
    bool lPersonenEinzeln = false;

    QLabel *sayTaetigkeit = nullptr, *sayStatus = nullptr, *sayDatum = nullptr, *sayObje = nullptr,
           *sayStraOrt = nullptr, *sayKost = nullptr;
    QPlainTextEdit *edtText = nullptr;
    olelistbox *oleListbox = nullptr;
    QLabel *sayPersonal = nullptr, *sayFuma = nullptr, *sayMaterial = nullptr, *sayFremd = nullptr,
           *sayZuschlag = nullptr, *sayGesamt = nullptr;
    cmdbutton *butZurueck = nullptr;
};

// Enters veauftuedi in the table of forms.
void veauftuediAnmelden();
