#pragma once

#include "klassen/glforms/frmstammdatenkartei.h"

class getcombobox;
class getnummer;
class geteingabefeld;
namespace zeitstamm {
class getminuten;
} // namespace zeitstamm
namespace projekt {
class getzeit;
} // namespace projekt

// Form stztag, "Tagesmodelle": the paged card of the day models (`ztag`).
// Page "Sollzeiten": code, name, short name, the two target spans with their
// target hours, the core time and the band with their hours. Page "Regeln":
// the two pause rules, the time grid, the on-call grid, the stamp rules, the
// marks "wie gebucht", "Mehrarbeit auf Soll" and "Soll an Feiertagen", the
// colour.
//
// Saving refuses what the day evaluation would misread: a span, core time or
// band whose end does not lie after its start on the three-day axis (or with
// one end only), target, core or band hours outside 0 to 24, a pause rule,
// grid or stamp rule that does not exist. A new code must be free. A day model
// that a time model, a day plan or a clock day names is not deleted.
class stztag : public frmstammdatenkartei {
    Q_OBJECT

public:
    explicit stztag(QWidget *parent = nullptr);
    ~stztag() override;

    getnummer *getZtag_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    geteingabefeld *getKbez = nullptr;
    projekt::getzeit *getVonsoll1 = nullptr;
    projekt::getzeit *getBissoll1 = nullptr;
    zeitstamm::getminuten *getSollzeit1 = nullptr;
    projekt::getzeit *getVonsoll2 = nullptr;
    projekt::getzeit *getBissoll2 = nullptr;
    zeitstamm::getminuten *getSollzeit2 = nullptr;
    projekt::getzeit *getVonkern = nullptr;
    projekt::getzeit *getBiskern = nullptr;
    zeitstamm::getminuten *getKernzeit = nullptr;
    projekt::getzeit *getVonband = nullptr;
    projekt::getzeit *getBisband = nullptr;
    zeitstamm::getminuten *getBandzeit = nullptr;
    getcombobox *getZpau1 = nullptr;
    getcombobox *getZpau2 = nullptr;
    getcombobox *getZras = nullptr;
    getcombobox *getRbzras = nullptr;
    getcombobox *getZkar = nullptr;

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;

private:
    void listenFuellen();
};
