#pragma once

#include "forms/stamm/zeitstamm.h"
#include "klassen/glforms/frmstammdaten.h"

class getgrid;
class getnummer;
class gettext50;
class QPushButton;

// Form stzktosumm, "Zeitkontensummen": the card of the sum accounts
// (`zktosumm`) with their members as a grid: sign ("+" adds, "-" subtracts),
// the member (a time account or another sum account) and its factor, typed
// with a decimal comma ("1,5"; empty is 1). The members are written one per
// line as the sum evaluation reads them: the sign, the code padded to 10, the
// factor with a decimal comma, left out for 1. A member that is no account or
// sum account, or a factor that is no number above 0 (a dot would be read as
// a thousands separator) is refused. A sum account that another sum account,
// a time value or a setting `zkto_sum…` names is not deleted.
class stzktosumm : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzktosumm(QWidget *parent = nullptr);
    ~stzktosumm() override;

    getnummer *getZkto_nr = nullptr;
    gettext50 *getBez = nullptr;
    getgrid *grdGlieder = nullptr;
    QPushButton *cmdNeueZeile = nullptr;
    QPushButton *cmdZeileLoeschen = nullptr;

    // A member line appended (sign, code, factor as typed).
    void gliedHinzufuegen(const QString &vorzeichen, const QString &konto, const QString &faktor);
    void gliedEntfernen(int zeile);

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool Neu() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
    bool CursorFuellen() override;

private:
    void listenFuellen();
    QList<QList<QVariant>> m_konten;
};
