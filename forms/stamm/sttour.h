#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QList>
#include <QString>

class getcombobox;
class getgrid;
class getnummer;
class getproz;
class gettext100;
class QPushButton;

namespace projekt {
class getzeit;
}
namespace vz::kl {
class suchenfeld;
}
namespace zeitstamm {
class getminuten;
}

// The tours card sttour ("Touren"): the tour header `tourkopf` (number, name,
// kind "P" shares in percent of the working time or "Z" durations in minutes,
// start and end, two breaks, each time with its day flag, the duration, the
// staff team and the vehicle team) with its work lines `tourplan` in a grid.
// A line is entered in the line fields below the grid (text, order, activity,
// object, cost centre, street and district by their lookups, start and end
// with their flags, duration, share) and added with "Hinzufügen"; a line
// picked in the grid comes back into the line fields and "Übernehmen" puts
// the changes back. The lines are written with the header in the card's one
// save, in the grid's order, and deleted with it. A tour that a booking names
// (`auftdisp.tour_nr`) is not deleted.
class sttour : public frmstammdaten {
    Q_OBJECT

public:
    // One work line as the grid holds it.
    struct Zeile {
        QString bez;
        QString auft_nr;
        QString aart_nr;
        QString obje_nr;
        QString kost_nr;
        QString stra_nr;
        int orts_nr = 0;
        QString von; // "HH:MM" and the day flag, "" when not given
        QString bis;
        int dauer = 0; // minutes
        double proz = 0;
    };

    explicit sttour(QWidget *parent = nullptr);
    ~sttour() override;

    getnummer *getTour_nr = nullptr;
    gettext100 *getBez = nullptr;
    getcombobox *getArt = nullptr;
    projekt::getzeit *getVon = nullptr;
    projekt::getzeit *getBis = nullptr;
    zeitstamm::getminuten *getDauer = nullptr;
    projekt::getzeit *getPau1von = nullptr;
    projekt::getzeit *getPau1bis = nullptr;
    projekt::getzeit *getPau2von = nullptr;
    projekt::getzeit *getPau2bis = nullptr;
    vz::kl::suchenfeld *getTepe = nullptr;
    vz::kl::suchenfeld *getTefm = nullptr;

    getgrid *grdZeilen = nullptr;
    gettext100 *getZeileBez = nullptr;
    vz::kl::suchenfeld *getAuft = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    vz::kl::suchenfeld *getKost = nullptr;
    vz::kl::suchenfeld *getStra = nullptr;
    vz::kl::suchenfeld *getOrts = nullptr;
    projekt::getzeit *getZeileVon = nullptr;
    projekt::getzeit *getZeileBis = nullptr;
    zeitstamm::getminuten *getZeileDauer = nullptr;
    getproz *getZeileProz = nullptr;
    QPushButton *cmdHinzufuegen = nullptr;
    QPushButton *cmdUebernehmen = nullptr;
    QPushButton *cmdEntfernen = nullptr;

    // The lines of the grid, in its order.
    QList<Zeile> zeilen() const;
    // The line fields' content as a line; false after the message of a field
    // that does not read.
    bool zeileAusFeldern(Zeile &z) const;
    void zeileHinzufuegen();
    void zeileUebernehmen();
    void zeileEntfernen(int zeile);
    // Shows grid row `zeile` in the line fields.
    void zeileWaehlen(int zeile);

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool Neu() override;
    bool Verwerfen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
    bool CursorFuellen() override;

private:
    void zeileZeigen(int zeile, const Zeile &z);
    void zeilenfelderLeeren();
    bool zeileGueltig(const Zeile &z, int nummer);
    bool zeilenEntfernen(const QString &code);
    bool zeilenSchreiben();
    void bearbeitbar();

    QList<Zeile> m_zeilen;
};

void sttourAnmelden();
