#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

#include <QStringList>

class cmdbutton;
class labfuehrungstext;
class getcombobox;
class QLineEdit;
class QToolButton;

// The six values of `auftkopf.frei1` (receiver cost centre, sender cost
// centre, receiver tax code, asset number, document header text, sender
// order): joined by ";", each trimmed, none after the last; and read back,
// value n between the (n-1)-th and the n-th ";" (the sixth from the fifth to
// the end). With fewer than five separators the values whose closing ";" is
// missing are empty and the sixth is the whole text.
QString auftragZusatzfelderText(const QStringList &werte);
QStringList auftragZusatzfelderLesen(const QString &frei1);

// The receiver cost centre of an order's cost centre (by its first five
// characters, trimmed); "" when it has none.
QString auftragEmpfaengerKostenstelle(const QString &kost_nr);

// `stdauftzusf`, "Zusatzfelder Auftrag (SAP Schnittstelle SABU)": the extra
// fields of the outside posting interface of installation 110 for one order.
// It works in the opener's session and writes into the opener's buffered
// order row (`auftkopf`, tag `auftkopf_1`), which the opener stores with its
// own save: "Speichern" writes the receiver and sender accounts and `frei1`;
// nothing else is written. It can be left only while the check
// (check_brakenfeld) passes. The split form ("Splitten") is the installation
// hook named by setting `fxp_zusatzfelderimauftrag` in the folder of setting
// `FxpPfad` (the hook runner: a bare file name, arguments order number and
// "auftkopf"), which exchanges the opener's order row and so returns
// `freimemo` into its buffer.
class stdauftzusf : public frmstammdatendetail {
    Q_OBJECT
public:
    explicit stdauftzusf(const QString &pcAuft_Nr, QWidget *parent = nullptr);
    ~stdauftzusf() override;

    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;
    bool Speichern() override;
    Q_INVOKABLE bool check_brakenfeld();
    Q_INVOKABLE void Splitten();
    Q_INVOKABLE void SplittAufheben();
    // The six values as they stand on the dialog.
    QStringList werte() const;
    bool zuletztGeprueft() const { return m_ok; }

    QLineEdit *txtAuft_nr = nullptr;
    QLineEdit *txtText = nullptr;
    QLineEdit *txtKost = nullptr;
    getcombobox *getcboSsako = nullptr;
    QLineEdit *txtKostEmpf = nullptr;
    getcombobox *getcboUstc = nullptr;
    getcombobox *getcboHsako = nullptr;
    QLineEdit *txtKostSender = nullptr;
    cmdbutton *butSplitten = nullptr;
    cmdbutton *butSplittAufheben = nullptr;
    QLineEdit *txtAnlage = nullptr;
    QLineEdit *txtAuftrag = nullptr;
    QLineEdit *txtBelegkopf = nullptr;
    QLineEdit *txtPsp = nullptr;
    labfuehrungstext *labAktEL = nullptr;
    labfuehrungstext *labAuftrag = nullptr;
    labfuehrungstext *labAnlage = nullptr;
    QToolButton *butErgebnis = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool aktiveigen() const { return m_aktiveigen != 0; }
    void pspZeigen();
    bool senderPruefen();
    void ergebnisZeigen(bool ok);

    QString m_auft;
    int m_aktiveigen = 0;
    bool m_ok = false;
};
