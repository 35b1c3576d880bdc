#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/planutil/plandialoge.h"

class butuebverloe;
class butweiterabbrechen;
class getbetrag;
class getcboeinheit;
class geteuro;
class getmemo;
class getoption;
class labfuehrungstext;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// The material dialog `veplanarti`, "Planung - Material": the planned
// material lines of one plan, kept in the working cursor `curArtikel`
// (plan_TempPlanCreate). It runs in its opener's session and changes only
// that cursor: "Weiter" takes the list back (vz::plan::artikelUebernehmen:
// lines whose row has gone are marked `loeschen`, new rows appended),
// "Abbrechen" and Escape leave it as it was; the opener stores it
// (plan_ArtiSpeichern). Every line not marked `loeschen` is listed, in
// position order; a new row gets the highest position of all lines (marked
// ones included) plus 1. Stock articles come through the lookup `suchenarti`
// (unit and selling price from the article; `arti` is opened for the dialog when
// the opener does not hold it), free articles are a typed name
// with a blank number. Arguments: the order number (20 characters) and the
// plan number. Program right `veplanarti`; read-only rights disable
// "Übernehmen", "Verwerfen", "Löschen" and "Weiter".
class veplanarti : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString cAuft_nr MEMBER cAuft_nr)
    Q_PROPERTY(int nPlan_nr MEMBER nPlan_nr)
    Q_PROPERTY(int PosNr MEMBER PosNr)
public:
    // The list's columns.
    enum Spalte { SArtikel = 1, SBez, SEinheit, SMenge, SPreis, SBetrag, SVermerk, SEinheitNr, SPosNr };

    veplanarti(const QString &auft_nr, int plan_nr, QWidget *parent = nullptr);
    ~veplanarti() override;

    QString cAuft_nr;
    int nPlan_nr = 0;
    int PosNr = 0;

    bool Init() override;
    void Unload() override;

    // The option group chose stock (1) or free (2) articles.
    Q_INVOKABLE void artArtikel();
    // Leaving the quantity or the price: the line amount.
    Q_INVOKABLE void betragNeu();
    // The current row into the mask, change mode.
    Q_INVOKABLE void MaskeFuellen();
    Q_INVOKABLE void Uebernehmen();
    Q_INVOKABLE void Verwerfen();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    // The rows of the list as they go back into the cursor.
    QList<vz::plan::Materialzeile> listenzeilen() const;

    olelistbox *oleListbox = nullptr;
    getoption *getoptArtikelart = nullptr;
    vz::kl::suchenfeld *getArti_Nr = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    getbetrag *getMenge = nullptr;
    getbetrag *getPreis = nullptr;
    getbetrag *getBetrag = nullptr;
    getmemo *getVermerk = nullptr;
    geteuro *getGesamt = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

private:
    bool m_artiGeoeffnet = false;
    bool freierArtikel() const;
    void freiSetzen(bool frei);
    // A stock article picked through the lookup: unit and selling price.
    bool artikelGewaehlt();
    QString artikelName() const;
    void MaskeLoeschen();
    void gesamtNeu();
    QStringList zellen(const QString &arti_nr, const QString &bez, int einheit, double menge, double preis,
                       const QString &vermerk, int posnr) const;
};

// Enters veplanarti in the table of forms (arguments: order number, plan
// number).
void veplanartiAnmelden();
