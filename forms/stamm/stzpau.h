#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcombobox;
class getnummer;
class gettext50;
namespace zeitstamm {
class getminuten;
} // namespace zeitstamm
namespace projekt {
class getzeit;
} // namespace projekt

// Form stzpau, "Pausenmodelle": the card of the pause rules (`zpau`) that day
// models name. A rule has its code (10 characters, upper case), its name, its
// kind (0 "feste Pause", 1 "längere aus gebuchter und fester Pause", 2
// "gebuchte Pause", 3 "gestaffelt nach Arbeitszeit"), the pause window with
// its length, the pause band, and five grades (from and to hours of work, the
// pause in hours).
//
// Saving refuses a rule the pause readers would misread: a window or band
// whose end does not lie after its start (or with one end only), a pause
// length outside 0 to 24 hours, a grade whose to-hours lie below its
// from-hours. A new code must be free. A rule that a day model names is not
// deleted.
class stzpau : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzpau(QWidget *parent = nullptr);
    ~stzpau() override;

    getnummer *getZpau_nr = nullptr;
    gettext50 *getBez = nullptr;
    getcombobox *getTyp = nullptr;
    projekt::getzeit *getVonpause = nullptr;
    projekt::getzeit *getBispause = nullptr;
    zeitstamm::getminuten *getPausenzeit = nullptr;
    projekt::getzeit *getVonband = nullptr;
    projekt::getzeit *getBisband = nullptr;
    // The five grades: from, to, pause.
    zeitstamm::getminuten *getVonmin[5] = {};
    zeitstamm::getminuten *getBismin[5] = {};
    zeitstamm::getminuten *getVbzeit[5] = {};

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
};
