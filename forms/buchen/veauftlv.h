#pragma once

#include "klassen/buchen/vebucheinzel.h"
#include "programs/buchutil/festpreise.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class QComboBox;
class QVBoxLayout;
class butuebverloe;
class cmdbutton;
class getbetrag;
class getcboeinheit;
class getmemo;
class geteingabefeld;
class labfuehrungstext;
class olelistbox;

namespace vz::db {
class DataEnvironment;
} // namespace vz::db

namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// The fixed-price booking form "Festpreise buchen ": one disposition of an
// order billed at fixed prices (`wiesatz` 3) with its positions: catalogue
// positions ("LV"), other services typed in ("SP") and positions of the
// order's offer ("AN"), each with quantity (typed or from measurement
// formulas), unit, unit price, total, long text and formulas. The positions
// live as typed rows (festpreise.h) until the save; the list's cells and the
// formula lines under a row are formatted from them. The header is the
// booking masks' order, date and activity parts with the budget posts,
// office and customer of the disposition. The save is the one writer with
// the fixed-price rules (only the fixed-price total, the kinds 4 and 5
// replaced in list order, the ledger row moved by the difference, the done
// box closing today with the order's plans, a taken-back pass). Opened with
// an order and a disposition number it shows that disposition (`Was` 1) or
// starts a new booking on that order (`Was` 2) and closes after the save;
// without them it shows the newest disposition in date order of status 5
// with a fixed-price total (`Was` 0).
class veauftlv : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int Was MEMBER Was)
public:
    // Order number and disposition number (both or neither).
    explicit veauftlv(const QVariantList &argumente = {});
    ~veauftlv() override;

    int Was = 0;
    bool angebot = false;
    bool anfrage = true;
    bool nurPos = false;
    int plan_nr = 0;
    int anfrage_nr = 0;
    QString imMenge;
    QString imPreis;
    QString cUstc_Nr;
    QString Karb_NrLoeschen;

    // ---- header controls beside the parts (budget posts, office and
    // customer are the order part's)
    labfuehrungstext *labAngebot = nullptr;
    labfuehrungstext *labAnfrage = nullptr;

    // ---- positions
    olelistbox *lbArtikel = nullptr;
    QComboBox *getcboArt = nullptr;
    geteingabefeld *getLfd_Nr = nullptr;
    geteingabefeld *getPos = nullptr;
    vz::kl::suchenfeld *getFestpreis = nullptr;
    geteingabefeld *getBez = nullptr;
    getbetrag *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    getbetrag *getPreis = nullptr;
    getbetrag *getGesamt = nullptr;
    getmemo *getLangtext = nullptr;
    getmemo *getAufmass = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    getbetrag *getSumme = nullptr;
    cmdbutton *butDruckenAufmass = nullptr;
    cmdbutton *butHilfe = nullptr;

    bool Init() override;
    // Opened for a stored disposition (`Was` 1) the focus goes to the
    // catalogue lookup when the form first shows.
    void firstShown() override;
    void Unload() override;
    void cursorfuellen() override;
    void neu() override;
    Q_INVOKABLE bool Verwerfen() override;

    // The positions as the list shows them.
    const QList<vz::buch::Festpreisposition> &positionen() const { return m_positionen; }

    // ---- the position entry
    // The kind chosen in the combo ("LV", "SP", "AN").
    QString art() const;
    void setArt(const QString &art);
    // A catalogue position chosen in the lookup: unit, price, long text (the
    // position's description for "LV"), the VAT code by the order's rules.
    void festpreisGewaehlt();
    // Leaving the quantity: the total again; a quantity becomes the formula
    // when that is empty, which is then locked.
    void mengeVerlassen();
    void preisVerlassen();
    // Leaving the formula: the quantity as the sum of its lines; false (with
    // the message of bhError 1) when a line is no expression.
    bool aufmassVerlassen();
    // "Übernehmen" / "Änd. Übernehmen": false with the refusal's message.
    bool uebernehmen();
    void verwerfenPosition();
    void loeschenPosition();
    // A list row opened in the entry (change mode).
    void zeileOeffnen(int zeile);

    // ---- the order's offer and request
    void lesenangebot();
    void lesenanfrage();

    // "Drucken Aufmass": saved first, then the measurement sheet.
    void druckenAufmass();

    // ---- the plan pick, the search area "Buchungen", text blocks
    // `toauftplanaw` for the order in the order field; a chosen plan gives the
    // header and `plan_nr` (its request replaces `anfrage_nr`).
    void planWaehlen();
    // The booking text gets the chosen blocks of group "STD_LELV".
    void textbausteine();

    cmdbutton *butKopftext = nullptr;

protected:
    bool vorSpeichern() override;
    bool kopfErgaenzen() override;
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    void gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr) override;
    void nachSpeichern() override;
    void nachUmbuchen(const QString &neuerSchluessel) override;
    void dispositionZeigen(const QString &schluessel) override;

private:
    // The order chosen in the order field: the fixed-price checks, then the
    // part's own take-over, then the offer and request.
    bool auftragGewaehlt(int modus);
    // The catalogue filter: the order's own service directory lines ("L")
    // when it has any, else fixed prices ("F").
    void katalogfilter(const QString &auftNr);
    // The positions of the shown disposition from the table.
    void positionenLesen();
    void listeZeigen();
    void artikelinit();
    void artikelendis(bool neu);
    void summeZeigen();
    QString einheitText(int einheit) const;
    double gesamtDerEingabe() const;
    // The frame's search area: the order search (modes 1 to 4 through
    // `toauftdispaw`, kind 4), the fixed-price search `getSuchenAuftArti`
    // (through `toauftartiaw`, fixed-price lines) and the date search (mode 5);
    // a booking found is shown after the save question.
    void suchbereichAnlegen(QVBoxLayout *v);
    bool letzteFestpreisbuchung();

    QVariantList m_argumente;
    // The offer database's tables, read only, while the form is open (`angebot`).
    std::unique_ptr<vz::db::DataEnvironment> m_angebote;
    QList<vz::buch::Festpreisposition> m_positionen;
    int m_zeile = -1; // the row in the entry (change mode), -1 in new mode
    bool m_imAuftrag = false; // an order choice is being taken over
    QString m_katalog = QStringLiteral("F");
    // The booking the last save wrote (the form may be closed by then).
    struct Gespeichert {
        QString auftrag;
        int dispNr = 0;
        QDate tag;
    } m_gespeichert;
};

// Enters the fixed-price booking form in the table of forms ("veauftlv").
void veauftlvAnmelden();
