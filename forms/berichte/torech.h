#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <functional>
#include <QVariant>

class butweiterabbrechen;
class cmdbutton;
class getcombobox;
class getcbodispstatus;
class getdatumkalender;
class getkontroll;
class QGroupBox;

namespace vz::auftrag {
struct Recherchekriterien;
}
namespace vz::kl {
class suchenfeld;
}

// Form torech, "Recherche": finds work orders by criteria on the order header
// and on its dispositions and shows them in the result form torechgr, which
// runs in this form's session. The selection itself is
// vz::auftrag::rechercheLesen (programs/auftragutil/auftragrecherche.h); the
// form reads its criteria and shows.
//
// "Weiter" runs zusammenstellen: without a listed order "Keine entsprechenden
// Aufträge gefunden !" and the form stays open with its criteria; otherwise
// the result form opens and, once it has closed, this form closes too. It
// reads only. Arguments: pnTop and pnLeft (both given: the place of the form).
class torech : public frmbasisform {
    Q_OBJECT

public:
    explicit torech(const QVariant &pnTop = {}, const QVariant &pnLeft = {}, QWidget *parent = nullptr);
    ~torech() override;

    QGroupBox *fraAuftraege = nullptr;
    vz::kl::suchenfeld *getVonAuft_Nr = nullptr;
    vz::kl::suchenfeld *getBisAuft_Nr = nullptr;
    cmdbutton *butAlleAuftkopf = nullptr;
    getcombobox *getcboKz = nullptr;
    getcombobox *getcboAuftstatus = nullptr;
    getcombobox *getcboTyp = nullptr;
    getcombobox *getcboEilauftrag = nullptr;
    vz::kl::suchenfeld *getKund_Nr = nullptr;
    vz::kl::suchenfeld *getVonAbam_Nr = nullptr;
    vz::kl::suchenfeld *getBisAbam_Nr = nullptr;
    cmdbutton *butAlleAbam = nullptr;
    vz::kl::suchenfeld *getVonHhst_Nr = nullptr;
    vz::kl::suchenfeld *getBisHhst_Nr = nullptr;
    cmdbutton *butAlleHhst = nullptr;
    getdatumkalender *getVonDatum = nullptr;
    getdatumkalender *getBisDatum = nullptr;
    getcbodispstatus *Getcbodispstatus1 = nullptr;
    vz::kl::suchenfeld *getAart_Nr = nullptr;
    getcombobox *getcboFirm_Nr = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    getcombobox *getcboTepe_nr = nullptr;
    getkontroll *chkPersEinzeln = nullptr;
    getcombobox *getcboTefm_nr = nullptr;
    getkontroll *chkFumaeinzeln = nullptr;
    butweiterabbrechen *Butweiterabbrechen = nullptr;

    bool Init() override;

    // The criteria as the controls hold them.
    vz::auftrag::Recherchekriterien kriterien() const;
    // One run: both working cursors made, the result form shown.
    Q_INVOKABLE bool zusammenstellen();
    // The "Alle" buttons.
    Q_INVOKABLE void alleAuftraege();
    Q_INVOKABLE void alleAemter();
    Q_INVOKABLE void alleUnterabschnitte();
    // The lists of the two "Einzeln" boxes, the choice cleared.
    void personenListe();
    void fumaListe();

private:
    // One of the two lists: the single rows (`einzelSql`, each made by
    // `einzelZeile`) or the teams of `teamTabelle`.
    void auswahlListe(getcombobox *c, bool einzeln, const QString &einzelSql, const QString &teamTabelle,
                      const QString &einzelBreiten, int einzelGebunden,
                      const std::function<QList<QVariant>(const QList<QVariant> &)> &einzelZeile);

    QVariant m_top, m_left;
};

// Enters torech and torechgr in the table of forms.
void torechAnmelden();
