#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/gluebersicht/kurzmenue.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

class cmdbutton;
class cmddrucken;
class cmdexcel;
class cmdhelp;
class cmdtoolbarbutton;
class druckenregr;
class getcombobox;
class getkontroll;
class lbsizer;
class olelistbox;
class olescheduler;
class QLabel;
class QTabWidget;
namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db
namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// Form veauftue, "Auftragsübersicht": the office's hub of the work orders.
//
// The order panel getOrgForm (suchenorgformauft: "Standard" at the start, the
// user's works) fills curAuftkopf; the free-text search narrows it and stays
// applied once confirmed. The list on the page "Aufträge" has one row per
// order and thirteen cells (tick, attachment picture, kind letter, number,
// text, status, print date, works, expense post, client, request number, the
// print date's sort key, the attachment sort key). Client texts, requesters
// and attachment marks come for the whole cursor from a few statements keyed
// by the cursor's numbers, never per row. A row may carry the order text
// (by "Textzeilen", or whole on demand) or the amounts line of the business
// year under it. Closed orders are light red, orders with the work done light
// green. The page "Leistungen" shows the orders on a scheduler, filled only
// when shown after the selection changed.
class veauftue : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(int nAnz MEMBER nAnz)
    Q_PROPERTY(bool AuswahlGeaendert MEMBER AuswahlGeaendert)
    Q_PROPERTY(QString EMail MEMBER EMail)

public:
    // The list's cells.
    enum Zelle {
        ZMarke = 1,
        ZAnlage,
        ZArt,
        ZNummer,
        ZText,
        ZStatus,
        ZGedruckt,
        ZBetrieb,
        ZUhst,
        ZAuftraggeber,
        ZAnfrage,
        ZGedrucktSort,
        ZAnlageSort
    };
    // The heights of the extra line under a row.
    enum Unterzeile { UKeine = 0, UZwei = 33, UDrei = 50, UVier = 75, UBetraege = 30, UText = 70 };

    explicit veauftue(QWidget *parent = nullptr);
    ~veauftue() override;

    // Rows put into the list by its last filling.
    int nAnz = 0;
    // The selection changed since the scheduler page was last filled.
    bool AuswahlGeaendert = false;
    // The mail kind for reply mails; empty: mail off.
    QString EMail;

    vz::kl::filterpanel *getOrgForm = nullptr;
    vz::kl::gettxtrecherche *getRecherche = nullptr;
    druckenregr *Druckenregr = nullptr;
    QLabel *imgMailon = nullptr;
    cmdhelp *Cmdhelp = nullptr;
    cmdtoolbarbutton *Cmdinfovj = nullptr;
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr;
    QWidget *Page2 = nullptr;
    olelistbox *oleListbox = nullptr;
    getkontroll *getctrlMarkieren = nullptr;
    getcombobox *GetcboSubText = nullptr;
    lbsizer *Lbsizer1 = nullptr;
    cmddrucken *butprint = nullptr;
    cmdexcel *butExcel = nullptr;
    olescheduler *oleSched = nullptr;
    cmdtoolbarbutton *Cmdinfoauft1 = nullptr;
    cmdtoolbarbutton *Cmdinfoleist1 = nullptr;
    cmdtoolbarbutton *Cmdinfoplan1 = nullptr;
    cmdtoolbarbutton *Cmdneu1 = nullptr;
    cmdtoolbarbutton *Cmdkopieren1 = nullptr;
    cmdtoolbarbutton *Cmdauka1 = nullptr;
    cmdtoolbarbutton *cmdAnlage = nullptr;
    cmdtoolbarbutton *Cmdaufterl = nullptr;
    cmdtoolbarbutton *Cmdarberl = nullptr;
    cmdtoolbarbutton *Cmdauftfrei = nullptr;

    bool Init() override;
    void firstShown() override;

    // Fills the list from curAuftkopf.
    Q_INVOKABLE bool listboxfuellen();
    // The list after the free-text search narrowed the cursor.
    Q_INVOKABLE void rechercheFuellen();
    // The actions of the shortcut menu and the buttons by number; 0 shows
    // the menu first.
    Q_INVOKABLE void aktion(int nummer = 0);
    // Edits the current order (also the double click).
    Q_INVOKABLE void bearbeitenauftrag();
    // The bars of the shortcut menu veauftue and of its "Auftrag neu" menu.
    static QList<vz::kl::KurzmenueBalken> menuebalken();
    static QList<vz::kl::KurzmenueBalken> neuBalken();
    // Fills the scheduler from the list: a row per list row, the bars of its
    // dispositions and the holidays of the business year and the next.
    Q_INVOKABLE void planungfuellen();
    // "R" the print preview of the list, "E" the spreadsheet file.
    Q_INVOKABLE bool uebersichtdrucken(const QString &art);
    bool uebersichtdrucken() override;
    // Toggles the amounts line (height 30) of a row.
    Q_INVOKABLE void betraegeeinausblenden(int zeile);
    // Toggles the whole order text (height 70) under a row.
    Q_INVOKABLE void auftragstexteinausblenden(int zeile);

    // The kind letter of an order: "B" standing yard order, "D" standing
    // order, "E" internal, "X" external.
    static QString artBuchstabe(bool kz, bool typ, const QString &rgart);
    // The status cell: the order status's text, a single blank for others.
    static QString statusText(int status);
    // The amounts line of an order from its five sums.
    static QString betragsZeile(double pers, double fuma, double mat, double fre, double zus);
    // The list title: "Aufträge ", the rows and " von " the total, both
    // right-aligned in six positions.
    static QString titel(qint64 zeilen, qint64 gesamt);
    // The mail picture's tool tip for the settings (empty: no picture).
    static QString mailTip(const QString &art);

private:
    struct Kopf {
        QString nr;
        int status = 0;
        bool kz = false, typ = false;
        QString rgart;
    };
    std::optional<Kopf> kopfLesen(const QString &nr) const;
    // The card of the order's kind with the mode (StammdatenModus, Auft_Nr).
    void karteOeffnen(const Kopf &k, const QString &modus, const QString &art = {});
    // The numbers of the marked rows (ticked or selected; only ticked).
    QStringList markierte(bool nurHaken) const;
    int zeileVon(const QString &nr) const;
    void statusZelleNeu(int zeile);
    void statusAktion(int nummer);
    void artAendern();
    void fakturieren();
    void inAktuellesJahr();
    void auftragszettel();
    bool schreibrecht() const;
    bool druckcursorBauen();
    bool auftraegeFuellen();
    void zeileHinzufuegen(const vz::db::Cursor &c);
    void zusatzLesen(vz::db::Session &s, vz::db::Cursor &c);
    void alleMarkieren(bool an);

    qint64 m_gesamt = 0;     // the rows the choice took
    qint64 m_nachPanel = 0;  // the rows the panel left (before a search)
    bool m_ausRecherche = false;
    // read for the whole cursor by the fill
    QHash<QString, QString> m_kunden, m_aemter, m_anfrager;
    QSet<QString> m_anlagenAuftrag, m_anlagenAnfrage;
};

// Enters the order overview, its dialogs and the one-order overview in the
// table of forms.
void veauftueAnmelden();
