#pragma once

#include "klassen/glbasis/gebundenesfeld.h"

#include <QString>
#include <QWidget>

class getbic;
class getiban;
class gettext20;
class gettext30;
class gettext50;
class cmdsuchen;

// The bank block of a bank account: the bank of the record (`calias`, by
// default the staff record "pers", with the bank code in `cfeldblz` and the
// running number of the bank under that code in `cfeldblzid`) shown as its
// code, a blank and its name; the account, BIC, IBAN and bank name fields,
// which the form binds itself.
//
// The block refreshes with the form (it is a bound control of the record's
// bank code). Enter in the bank field with a changed text, and a right click
// on the search button, open the bank selection with the typed text; a click
// on the search button opens it for all banks; Del that leaves the bank field
// empty sets the record's bank code and running number to 0.
class getbankkonto : public QWidget, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString calias MEMBER calias)
    Q_PROPERTY(QString cfeldblz MEMBER cfeldblz)
    Q_PROPERTY(QString cfeldblzid MEMBER cfeldblzid)
public:
    explicit getbankkonto(QWidget *parent = nullptr);

    QString calias = QStringLiteral("pers");
    QString cfeldblz = QStringLiteral("blz");
    QString cfeldblzid = QStringLiteral("blzid");

    gettext50 *getBank = nullptr;     // "Bank "
    cmdsuchen *butBank = nullptr;     // the search button, no tab stop
    gettext20 *getKto = nullptr;      // "Konto"
    getbic *Getbic = nullptr;         // "BIC"
    getiban *Getiban = nullptr;       // "IBAN"
    gettext30 *GetBankBez = nullptr;  // at most 27 characters

    // The refresh: the bank of the record's code and running number, or blank.
    void Refresh();
    // Opens the bank selection with a search text ("" for all banks) and takes
    // its choice into the record and the bank field.
    void bankAuswaehlen(const QString &such);

    // Bound to the record's bank code: the form's refresh reaches the block.
    QString controlSource() const override;
    void ausFeldLesen() override { Refresh(); }
    bool insFeldSchreiben() override { return true; }
    QVariant wert() const override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString quelle(const QString &feld) const;
    void schreiben(const QString &feld, const QVariant &wert);
    bool m_weiterreichen = false;
};
