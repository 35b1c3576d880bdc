#pragma once

#include "klassen/glauswahl/frmauswahl.h"
#include "programs/stapelutil/stapelscanauswahl.h"

#include <QList>

class QComboBox;
class cmdbutton;
class getdatumkalender;
class getkontroll;

// "Auswahl Buchungsstapel" over every mobile and scanner batch head
// (tostapkoscan): the batch number, description and user, person, works,
// import day, device, status text (and the hidden sort key of the import
// day), by number. The status boxes "geprüft", "verbucht", "korrektur" and the
// works combo (its value kept in ToRepoKey) filter the list; the count under
// the works decides whether the form opens (none: its message, the empty form;
// one: its number, or 0 when a box hides it, without the form). Weiter leaves
// the last marked row's number in ToAwKey (0 without a marked row), Abbrechen
// "". The form decides nothing itself: the list, the deletes, the date change
// and the template copy are those of programs/stapelutil/stapelscanauswahl.h.
class tostapkoscan : public frmauswahl {
    Q_OBJECT
public:
    tostapkoscan();

    getkontroll *chkGeprueft = nullptr, *chkVerbucht = nullptr, *chkKorrektur = nullptr;
    QComboBox *cboBetrieb = nullptr;
    getdatumkalender *getDatum = nullptr;
    cmdbutton *butLoeschen = nullptr, *butVorjahre = nullptr, *butVonBis = nullptr, *butDatum = nullptr,
              *butVorlage = nullptr, *butHilfe = nullptr;

    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;
    void Abbrechen() override;

    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void VorjahreLoeschen();
    Q_INVOKABLE void VonBisLoeschen();
    Q_INVOKABLE void DatumAendern();
    Q_INVOKABLE void VorlageKopieren();

protected:
    // Leaving the works combo while it is empty: "Es muß ein Betrieb ausgewählt werden!".
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    vz::stap::Scanfilter filter() const;
    void lesen();           // every head again
    void neu();             // the list refilled after a filter or a command
    void betriebGewaehlt();
    std::optional<qint64> markiert() const;
    void loeschen(const QList<qint64> &stapel);
    QList<vz::stap::Scankopf> m_koepfe;
    vz::stap::Scanliste m_liste;
    std::optional<QStringList> m_rechteFirmen;
    bool m_offen = false;
};
