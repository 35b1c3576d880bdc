#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/anfrageutil/anfrageliste.h"
#include "programs/anfrageutil/anfragemails.h"
#include "programs/anfrageutil/rueckmeldung.h"

#include <QHash>
#include <memory>
#include <QList>
#include <QString>

namespace vz::anfr {
class Amexusbeobachtung;
}

class cmdbutton;
class cmdhelp;
class cmdinfo;
class getcombobox;
class getdatum;
class getkontroll;
class getmemo;
class gettext100;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// Form veanüb, "Anfragen übernehmen": the yard's desk for requests. The list
// (vz::anfr::anfragelisteLesen: one statement, the status repair) with its
// status boxes, special filters, date, office and search filters; the mask of
// the marked request; the answers (feedback, history entry, rejection and
// release, work done: programs/anfrageutil/rueckmeldung.h), the prints, and the
// request view, price reply, attachments and the order overview opened by
// name. The take-over (uebernehmen) and the intake (eingangLesen) are members
// the request steps connect.
class veanueb : public frmbasisform {
    Q_OBJECT

public:
    // The list's columns (1-based): the three markers, then
    // Anfragezeile::spalten(); the last one hidden, the row's request number.
    enum Spalte {
        SAnlage = 1,
        SStatusbild,
        SMarke,
        SStatBez,
        SDruckdat,
        SFreidat,
        SWunschdat,
        SEil,
        SText,
        SArt,
        SAuftrag,
        SNummer,
        SAuftraggeber,
        SUhst,
        SKund,
        SStatNr,
        SStatus,
        SRueckemail,
        SFreidatKey,
        SWunschdatKey,
        SDruckdatKey,
        SAnzahl = SDruckdatKey
    };

    explicit veanueb(QWidget *parent = nullptr);
    ~veanueb() override;

    // ---- the filters
    QList<getkontroll *> chkStatus; // " Freigabe" (3) to " storniert" (10)
    cmdbutton *butStatus = nullptr;
    getkontroll *chkNeueRueckmeldungen = nullptr;
    getkontroll *chkTermin = nullptr;
    getcombobox *cboDatumsart = nullptr;
    getdatum *getVon = nullptr;
    getdatum *getBis = nullptr;
    vz::kl::suchenfeld *getAbam = nullptr;
    gettext100 *getSuche = nullptr;
    cmdbutton *butAktualisieren = nullptr;
    olelistbox *oleListbox = nullptr;

    // ---- the mask
    labfuehrungstext *labNr = nullptr;
    labfuehrungstext *labName = nullptr;
    labfuehrungstext *labVom = nullptr;
    labfuehrungstext *labAuftrag = nullptr;
    labfuehrungstext *labWunsch = nullptr;
    getmemo *getAuftText = nullptr;
    labfuehrungstext *labObjekt = nullptr;
    labfuehrungstext *labOrt = nullptr;
    labfuehrungstext *labAuftraggeber = nullptr;
    labfuehrungstext *labLimit = nullptr;
    labfuehrungstext *labVerantwortlich = nullptr;
    labfuehrungstext *labAusfuehrung = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    vz::kl::suchenfeld *getAuftrag = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    getdatum *getAusVon = nullptr;
    getdatum *getAusBis = nullptr;
    getcombobox *cboStat = nullptr;
    getmemo *getRueckText = nullptr;
    getkontroll *chkEmail = nullptr;
    labfuehrungstext *labMail = nullptr;

    // ---- the buttons
    cmdbutton *butUebernahme = nullptr;
    cmdbutton *butAnzeigen = nullptr;
    cmdbutton *butAnlagen = nullptr;
    cmdbutton *butPreisanfrage = nullptr;
    cmdinfo *butInfo = nullptr;
    cmdbutton *butDruckAnfrage = nullptr;
    cmdbutton *butDruckListe = nullptr;
    cmdbutton *butAuftragskarte = nullptr;
    cmdbutton *butRueckmeldung = nullptr;
    cmdbutton *butHistorie = nullptr;
    cmdbutton *butAblehnen = nullptr;
    cmdbutton *butArbeitErledigt = nullptr;
    cmdbutton *butMail = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;

    bool Init() override;
    void firstShown() override;
    bool QueryUnload() override;

    // The filters as the boxes, fields and settings stand.
    vz::anfr::Listenfilter filter() const;
    // Rebuilds the list (with the status repair and its message); true when it
    // holds a row. The marked request stays marked when it is still listed.
    Q_INVOKABLE bool listboxfuellen();
    // Shows the marked row in the mask and sets the buttons.
    Q_INVOKABLE void maskefuellen();
    // The row's value behind list row `zeile` (none past the rows).
    const vz::anfr::Anfragezeile *zeileAn(int zeile) const;
    const vz::anfr::Anfragezeile *markiert() const;
    // The button states of the marked request.
    const vz::anfr::Knopfzustand &zustand() const { return m_zustand; }

    // ---- the actions
    void statusAlle();
    void datumsartGewaehlt();
    void aktualisieren();
    void anzeigen();
    void anlagen();
    void preisanfrage();
    void info();
    void hilfe();
    bool druckAnfrage();
    bool druckListe();
    bool auftragskarte();
    void rueckmeldung();
    void eintragHistorie();
    void ablehnenFreigeben();
    void arbeitErledigt();
    void mailsSenden();

    // Queues a take-over mail line (the take-over calls it after each single
    // order it made); enables the mail button.
    void insertmail(const QString &adresse, qint64 anfrageNr, const QString &auftNr, const QString &text);
    // The take-over of the marked requests into orders and planned jobs.
    void uebernehmen();
    // The intake of new requests from mail, files and the request databases,
    // run when the form opens.
    void eingangLesen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zeileAnhaengen(const vz::anfr::Anfragezeile &z);
    // curDrucken: the requests of the print, as the list shows them.
    bool druckcursorBauen(const QList<qint64> &nummern);
    // The report `bericht` on curDrucken with `seek` as its selector; then
    // request `nr` read again.
    void druckStarten(const std::shared_ptr<vz::db::Session> &sitzung, const QString &bericht, const QString &seek,
                      qint64 nr);
    void zeileSetzen(int zeile, const vz::anfr::Anfragezeile &z);
    void zeileNeuLesen(qint64 anfrageNr, const QString &markentext = {});
    vz::anfr::Anfrageaktion aktionDesMarkierten() const;
    void auftragGewaehlt();
    void knoepfeSetzen();
    QString mailArt() const;
    // The rows an action over several requests takes: the selected ones and
    // the marked one, in list order.
    QList<int> gewaehlteZeilen() const;
    // After the action on the marked request: its message shown; a status
    // changed elsewhere rebuilds the list. True when the action was saved
    // and the form goes on with its own steps.
    bool nachAktion(const vz::anfr::Aktionsergebnis &e);
    // The mails sent with mail kind `art`, each refused address named.
    static void mailsZustellen(const QList<vz::anfr::Anfragemail> &mails, const QString &art);

    QHash<qint64, vz::anfr::Anfragezeile> m_zeilen;
    vz::anfr::Knopfzustand m_zustand;
    QList<vz::anfr::Anfragemail> m_mailsExtern; // curEMailExtern
    // the watch of the second request database, while the intake asks for it
    std::unique_ptr<vz::anfr::Amexusbeobachtung> m_beobachtung;
    QString m_gewaehlterAuftrag, m_gewaehlteArt;
    QString m_eintrag; // the history editor's newest entry for the next feedback mail
};

// Enters the request desk in the table of forms.
void veanuebAnmelden();
