#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/umgebung/installation.h"

#include <QStringList>

class cmdbutton;
class getcombobox;
class labfuehrungstext;
class QLineEdit;

namespace vz::kl {
class suchenfeld;
}

// The catalogue choice of a new order number (`synake`, "Auftragsnummernkatalog"):
// the years and catalogues that hold free numbers of the wanted kind; "Weiter"
// leaves the chosen year (4 digits) followed by the catalogue key (a works
// number as stored, or "STANDARD") in `ToAwKey`, "Abbrechen" leaves "". It
// draws nothing: the order-number procedure draws from what was chosen. Its own
// session reads the works `firm`. Installed as the procedure's catalogue choice
// by auftragDialogeAnmelden().
class synake : public frmbasisform {
    Q_OBJECT
public:
    synake(const QStringList &pmcJahr, const QStringList &pmcKatalog, QWidget *parent = nullptr);
    ~synake() override;

    bool Init() override;
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    getcombobox *getcboJahr = nullptr;
    getcombobox *getcboKatalog = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    QStringList m_jahre;
    QStringList m_kataloge;
};

// The order numbers per budget post of installations 108 and 109
// (`synakeMolvaren`, "Auftragsnummern Molvaren" / "Auftragsnummern Wexlingen"):
// from kind, year and expense budget post it builds the key (108: kind letter,
// the year's last two digits, the five-character budget post; 109: the budget
// post's first four characters) and takes the first free pool number that
// begins with it (claimPoolRow: one statement that changes the row only while
// it is free, so two workstations never take the same number). "Weiter" leaves
// the number in `ToAwKey` and closes; no free number: "Es sind keine
// Auftragsnummer für dieses Produkt mehr frei!" and the dialog stays.
// "Abbrechen" leaves "". A taken number is given back only by the opener
// (NeueAuftragsnummerVerwerfen). Works in the opener's session, which has
// `hhst` open for the budget post lookup.
class synakeMolvaren : public frmbasisform {
    Q_OBJECT
public:
    // `pcArt` "E" or "D" (else the dialog does not open); `pcUhst_nr` the
    // budget post to start with, or "".
    synakeMolvaren(const QString &pcArt, const QString &pcUhst_nr, QWidget *parent = nullptr);
    ~synakeMolvaren() override;

    bool Init() override;
    // The check before "Weiter": the missing entries as one message (false),
    // or the key shown as a preview (true).
    bool pruefen();
    // The texts of the missing kind, year and budget post, in this order.
    QString fehlendeAngaben() const;
    // The key of the chosen entries.
    QString schluessel() const;
    // "Weiter": true when a number was drawn (the dialog has closed).
    Q_INVOKABLE bool Weiter();
    Q_INVOKABLE void Abbrechen();

    getcombobox *getcboArt = nullptr;
    getcombobox *getcboJahr = nullptr;
    vz::kl::suchenfeld *getUhst = nullptr;
    labfuehrungstext *labUhst = nullptr;
    QLineEdit *txtAuft_nr = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_art;
    QString m_uhst;
    vz::Installation m_installation = vz::Installation::Keine;
};
