#pragma once

#include "forms/fuhrpark/wartungsscheduler.h"
#include "klassen/glforms/frmbasisform.h"

#include <QString>

class cmdbutton;
class cmddrucken;
class cmdexcel;
class cmdhelp;
class druckenregr;
class getkontroll;
class labfuehrungstext;
class lbsizer;
class olelistbox;
class olescheduler;
class QTabWidget;
struct bhFumaSatz;
namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// Form vefumaue, "Fahrzeugübersicht" (kind "F") or "Maschinenübersicht"
// (every other kind): the hub of the vehicle register, for the kind of
// `cFumaSatzart` at opening.
//
// The vehicle panel getOrgForm (suchenorgformfuma of the kind: "Standard" at
// the start, the user's works) fills curFuma; the free-text search narrows it.
// The list on page 1 has one row per vehicle of the cursor: cell 2 the kind,
// 3 the number, 4 `bez1`, 5 `bez2` and `bez3`, 6 and 7 today's internal and
// external rate text of the first rate sets (satzText), 8 the next open
// maintenance (" dd.mm.yyyy hh:mm kind"), 9 works, 10 group. Vehicles sold
// before today are listed only with the sold check box, light red. Sort column,
// direction and row position survive a refill. Page 2 is the maintenance
// scheduler (wartungsscheduler) of the listed vehicles.
//
// The shortcut menu (right click, "Menü", double click: edit) opens every
// vehicle form by name (aktion) for the current row of the active page, with
// the row's kind, and refills where the forms change what the list shows; bar
// 12 converts the row's vehicle into a machine or back (bhFumaSatzartUpd),
// for users with full right only. Print and spreadsheet of the list as shown
// (uebersichtdrucken), the reports of group "QFUMA" (druckenRegr, key kind +
// number), attachments and help. The overview writes no table itself.
class vefumaue : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(int nAnz MEMBER nAnz)

public:
    enum Zelle { ZArt = 2, ZNummer, ZBez1, ZBez2, ZSatzIntern, ZSatzExtern, ZWartung, ZBetrieb, ZGruppe };
    enum Aktion {
        ABearbeiten = 2,
        AKopieren = 3,
        ANeu = 4,
        AWartung = 5,
        AKosten = 6,
        AVerrechnungssaetze = 9,
        AKalkulation = 10,
        AVorjahre = 11,
        AUmwandeln = 12
    };

    explicit vefumaue(QWidget *parent = nullptr);
    ~vefumaue() override;

    // The overview's kind, from cFumaSatzart at opening.
    QString satzart;
    // Rows of the list after the last fill.
    int nAnz = 0;

    labfuehrungstext *labAuswahl = nullptr;
    vz::kl::filterpanel *getOrgForm = nullptr;
    vz::kl::gettxtrecherche *getRecherche = nullptr;
    getkontroll *getctrlVerkauft = nullptr;
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr;
    QWidget *Page2 = nullptr;
    olelistbox *oleListbox = nullptr;
    cmdbutton *Cmdbutton1 = nullptr;
    cmddrucken *Cmddrucken1 = nullptr;
    cmdexcel *Cmdexcel1 = nullptr;
    lbsizer *Lbsizer1 = nullptr;
    wartungsscheduler *planSeite = nullptr;
    druckenregr *druckenRegr = nullptr;
    cmdbutton *CmdAnlagen = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    bool Init() override;
    void firstShown() override;

    // Fills the list and the scheduler rows from curFuma.
    Q_INVOKABLE bool listboxfuellen();
    // The dispatcher: action `nummer`, 0 shows the shortcut menu first.
    Q_INVOKABLE void aktion(int nummer = 0);
    // "R" the print preview of the list, "E" the spreadsheet file; false when
    // nothing was put out.
    Q_INVOKABLE bool uebersichtdrucken(const QString &art);
    bool uebersichtdrucken() override;
    // "Anlagen": the attachments of the current row's vehicle.
    void anlagen();

    // The rate text of a rate set: the flat amount with " €/Pausch", else the
    // hour rate with " €/Std" (and two blanks and the km rate with " €/Km"
    // when there is one), else the km rate with " €/Km", else "      0.00".
    static QString satzText(const bhFumaSatz &satz);
    // The next open maintenance of appointments in key order: " dd.mm.yyyy
    // hh:mm kind" of the first one not done; "" when every one is done.
    static QString naechsteWartung(const QList<Wartungstermin> &termine);
    // The bars of the shortcut menu of a kind.
    static QList<std::pair<QString, int>> menuebalken(const QString &satzart);

private:
    bool fahrzeugeFuellen();
    // The scheduler while its page is shown, else none.
    olescheduler *aktiverPlan() const;
    // The current row of the active page with its vehicle's kind and number;
    // -1 none.
    int aktuelleZeile(QString *art, QString *nummer) const;
    bool druckcursorBauen();
    void umwandeln(const QString &art, const QString &nummer);

    bool m_sortiert = false;
};

// Enters the vehicle and machine overview and the two forms only it and the
// start masks open, stfukalk and stfumaklvj, in the table of forms.
void fuhrparkuebersichtAnmelden();
