#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QList>
#include <QString>
#include <QVariantList>

class butweiterabbrechen;
class getdatum;
class getkontroll;
class getmemo;
class getnumerisch6;
class QGroupBox;

namespace vz::kl {
class suchenfeld;
}

// "Buchung umbuchen/stornieren" (`veauftumbu`): moves one stored disposition
// to another order (status 5 or below), cancels an invoiced one (above 5), or
// moves all dispositions of an order or a list of them. Arguments: the order,
// the disposition number, true for all of the order, and the list of numbers
// (list mode). The move and the cancelling are vz::buch::dispositionenUmbuchen
// and vz::buch::dispositionStornieren, one transaction each, also for all of
// a bulk run; the log-book lines follow the commit. The form answers the new
// disposition's key (order in 20 characters, number right-aligned in 6; also
// in setting ToAwKey) after a single move or cancelling, "" otherwise. It
// checks the program right of its own name: read only, nothing is moved.
class veauftumbu : public frmbasisform {
    Q_OBJECT
public:
    veauftumbu(const QString &auftNr, int dispNr, bool alle, const QList<int> &liste, QWidget *parent = nullptr);
    ~veauftumbu() override;

    bool Init() override;
    Q_INVOKABLE void Weiter();
    // Checks the new order and sets cUstc_nr; false after a message.
    bool check_auftrag();
    // After a pick of the new order: the number shows 0 and the text question.
    void auftragGewaehlt();

    enum class Modus { Umbuchen, Stornieren, Alle, Liste };
    Modus modus() const { return m_modus; }
    // The answer: the new disposition's key after a single step, else "".
    QString ergebnis() const { return m_ergebnis; }

    QString cUstc_nr;

    QGroupBox *fraAlt = nullptr;
    QGroupBox *fraNeu = nullptr;
    vz::kl::suchenfeld *getAuftAlt = nullptr;
    getnumerisch6 *getDisp_NrAlt = nullptr;
    getdatum *getDatumAlt = nullptr;
    getmemo *getTextAlt = nullptr;
    vz::kl::suchenfeld *getAuft_NrNeu = nullptr;
    getnumerisch6 *getDisp_NrNeu = nullptr;
    getmemo *getTextNeu = nullptr;
    getkontroll *getchkKopfEinstellungen = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

private:
    QString m_auftNr;
    int m_dispNr = 0;
    QList<int> m_liste;
    Modus m_modus = Modus::Umbuchen;
    QString m_ergebnis;
    QString m_altText;
    QList<int> m_dispositionen; // bulk: the numbers collected at opening
    bool m_neuMitSteuer = false;
};

void veauftumbuAnmelden();
