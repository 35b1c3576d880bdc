#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "programs/auftragutil/auftragsleistungen.h"

#include <QString>

class cmdbutton;
class cmdhelp;
class olelistbox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QGroupBox;

// Form veauftueau, "Auftrag / Leistungsübersicht": one work order on four
// pages. Page 1 "Auftrag": client, budget posts and places, the cost figures,
// budget, offer and order limit, and the button that closes or releases the
// order; page 2 "Leistungen": the order's bookings with their costs under a
// filter (vz::auftrag::buchungenLesen, the figures summed from the same
// rows); page 3 "Planung": the order's plans; page 4 "Leistungen Vorjahre"
// (installation 144 only): the bookings of every year and the archived ones of
// earlier business years. Nothing of the header or page 1 can be edited.
// Closing and releasing run the order overview's status actions
// (vz::auftrag::statusAendern: header, plans, dispositions and request in one
// level), closing with function right 10, releasing with 11. Deleting a
// booking goes through bhDispositionLoeschen (one save of the form's tables);
// "Umbuchen" hands veauftumbu the marked numbers as its fourth argument.
// Arguments: the order number and the page shown first (2, 3, 4; else 1).
class veauftueau : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString FilterBedingung READ filterBedingung)
    Q_PROPERTY(bool DispTextAnzeigen MEMBER DispTextAnzeigen)

public:
    // The bookings list's cells.
    enum Zelle {
        ZDisp = 1,
        ZDatum,
        ZTaetigkeit,
        ZMenge,
        ZStunden,
        ZStatus,
        ZPers,
        ZFuma,
        ZMat,
        ZFre,
        ZFes,
        ZZus,
        ZRgnr,
        ZRgdat,
        ZPlan,
        ZDatumSort
    };

    explicit veauftueau(const QString &auftNr = {}, int seite = 1, QWidget *parent = nullptr);
    ~veauftueau() override;

    bool Init() override;
    // The list fonts, then the bookings' date and status columns as wide as their values in that font.
    bool unmodal() override;
    bool Verlassen() override;
    // Every open cursor of the set that is not read-only: the save without
    // an alias (the booking deletion) writes them together.
    std::optional<QStringList> updateTables() const override;

    QString filterBedingung() const { return vz::auftrag::filterName(m_filter); }
    void setFilter(vz::auftrag::Leistungsfilter f) { m_filter = f; }
    bool DispTextAnzeigen = false;

    // Fills the bookings list and the figures of pages 1 and 2.
    Q_INVOKABLE void ListDispFuellen();
    // Fills the plan list; the rows, 0 when stopped with Escape.
    Q_INVOKABLE int ListPlanFuellen();
    // Fills the previous-years list.
    Q_INVOKABLE void ListVJFuellen();
    // The actions on the order's bookings: 2 key figures, 3 delete, 30 delete
    // all, 31 move all, 32 move the marked, 6 invoice.
    Q_INVOKABLE void aktion(int pnWas);
    // Closes or releases the order (the button's caption says which).
    Q_INVOKABLE void abschliessenFreigeben();
    // The shortcut menu of a list (the bookings or the previous years) at
    // its row; the choice is carried out.
    Q_INVOKABLE void rechtsklick(olelistbox *liste, int zeile);
    // The detail of the booking of a row of that list.
    Q_INVOKABLE void details(olelistbox *liste, int zeile);

    // The bars of the shortcut menu veauftueau.
    static QList<vz::kl::KurzmenueBalken> menuebalken();

    QLabel *labAuftArt = nullptr;
    QLabel *sayAuft_Nr = nullptr;
    QLabel *sayDatum = nullptr;
    QLabel *txtcboUser_nr = nullptr;
    QLabel *sayArbErledigt = nullptr;
    QLabel *sayErledigtAm = nullptr;
    QLabel *getcboKopfStatus = nullptr;
    QLabel *getcboRgArt = nullptr;
    QLabel *getcboWieSatz = nullptr;
    QLabel *txtcboFirm_nr = nullptr;
    QLabel *labEhst = nullptr;
    QLabel *sayEHhst = nullptr;
    QLabel *sayspnBuchJahr = nullptr;
    QPlainTextEdit *edtAuft_text = nullptr;

    cmdbutton *butRechnung = nullptr;
    cmdbutton *butKennzahl = nullptr;
    cmdbutton *butUmbuAlles = nullptr;
    cmdbutton *butumbuListe = nullptr;
    cmdbutton *butDelete = nullptr;
    cmdbutton *butDeleteAlle = nullptr;
    cmdhelp *Cmdhelp = nullptr;
    cmdbutton *butZurueck = nullptr;

    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr, *Page2 = nullptr, *Page3 = nullptr, *Page4 = nullptr;

    // page 1
    QLabel *sayKund_Nr = nullptr, *sayName = nullptr, *sayStrasse = nullptr, *sayOrt = nullptr;
    QLabel *sayAnsprech1 = nullptr, *sayAnsprech2 = nullptr;
    QLabel *labUhst = nullptr, *sayUhst = nullptr, *sayKost = nullptr, *sayObje = nullptr, *sayStra = nullptr,
           *sayOrts = nullptr;
    QLabel *labStunden = nullptr, *labNachkalkuliert = nullptr;
    QLabel *sayPers = nullptr, *sayFuma = nullptr, *sayMat = nullptr, *sayFre = nullptr, *sayFes = nullptr,
           *sayZus = nullptr, *sayGesamt = nullptr, *sayFakturiert = nullptr;
    QLabel *sayAnsatz1 = nullptr, *sayRest1 = nullptr, *sayAnsatz2 = nullptr, *sayRest2 = nullptr;
    QLabel *sayAngeNr = nullptr, *sayAngeDatum = nullptr, *sayAngeBetrag = nullptr;
    QGroupBox *fraLimit = nullptr;
    QLabel *sayLimit = nullptr, *labProzent = nullptr, *sayProzent = nullptr;
    cmdbutton *butAbschliessen = nullptr;

    // page 2
    olelistbox *oleListbox = nullptr;
    QLabel *say2Pers = nullptr, *say2Fuma = nullptr, *say2Mat = nullptr, *say2Fre = nullptr, *say2Fes = nullptr,
           *say2Zus = nullptr, *say2Stunden = nullptr, *say2Angebot = nullptr, *say2Gesamt = nullptr,
           *say2Fakturiert = nullptr;
    // page 3 and 4: null until the page first shows (or its fill runs)
    olelistbox *oleListboxPlan = nullptr;
    olelistbox *oleListboxVJ = nullptr;

    // Test seam: the Escape key pressed before the plan with that index
    // (the plan fill tests the key before each plan).
    static void setEscapeTest(std::function<bool(int)> test);

private:
    struct Kopf {
        bool gefunden = false;
        QString nr, text, auftText, userNr, firmNr, rgart, anzeige, ehst, uhst, uhstMat, abam, kund, kost, obje, stra;
        qint64 orts = 0, anfrage = 0, angebot = 0;
        QDate datum, erldat, arbErl;
        bool kz = false, typ = false;
        int wiesatz = 0, status = 0, buchjahr = 0;
        double limit = 0;
    };
    void kopfLesen(const QString &nr);
    void kopfZeigen();
    void AuftraggeberErmitteln();
    void BudgetErmitteln();
    void AngebotErmitteln();
    void abschlussknopf();
    void knoepfeSetzen(bool an);
    void zahlenZeigen(const vz::auftrag::Leistungssummen &s);
    vz::auftrag::Filterstichtage stichtage() const;
    vz::auftrag::Auftragsart auftragsart() const;
    bool AuftplanAbschliessen();
    QString bild(double v) const;
    // The tables of the status actions (header, bookings, plans, request),
    // opened when the first action runs, the header's cursor on the order;
    // with `loeschen` also those of the booking deletion (the save without an
    // alias names them from then on). False with the data layer's message.
    bool tabellenOeffnen(bool loeschen = false);
    // Pages 3 and 4 are built and filled when first shown.
    void seiteAufbauen(int seite);
    void planlisteAnlegen();
    void vjlisteAnlegen();

    QString m_auftNr;
    int m_seite = 1;
    Kopf m_kopf;
    vz::auftrag::Leistungsfilter m_filter = vz::auftrag::Leistungsfilter::Alle;
    double m_angebotBetrag = 0;
};

// Enters veauftueau in the table of forms.
void veauftueauAnmelden();
