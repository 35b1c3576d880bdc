#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QDate>
#include <QPointer>
#include <QSet>

#include <array>

class cmdbutton;
class getcbobetrieb;
class getcbocbo;
class getcbodispstatus;
class getcboeinheit;
class getcbokopfstatus;
class getcborgart;
class getcbouser;
class getcbowiesatz;
class getcombobox;
class getdatum;
class getdatumwtag;
class geteingabefeld;
class getzeit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// The working cursors a caller of bezeauft keeps, empty, in its session:
// `curTempAuft` (the booking lines, with every field the dialog reads or
// writes), `curTempTePers` (`pers_nr`, `buchen`) and `curTempZeitwert` with
// the tags `curAuze_1` (person, account) and `curAuze_2` (person, account,
// order, disposition as 6 characters right-aligned). False when one cannot be
// made.
bool bezeauftArbeitscursorAnlegen(vz::db::Session &s);

// The quick order entry (`bezeauft`, "Eingabe Auftrag"): a booking form that
// books a team takes one booking line, on an existing order or on a new single
// order created here. It works in its caller's session on the caller's working
// cursors (the caller contract is in forms/auftrag/README.md, "Quick order
// entry"): the current row of `curTempAuft`, the team `curTempTePers` and the
// time values `curTempZeitwert`; the only row it stores itself is the header
// of a new order (the new row of the caller's buffered `auftkopf`, alone).
//
// Arguments (in this order): the calling form (a QObject with the properties
// cZpau_nr1, cZpau_nr2, nPlan_nr and nPlanStatus; a glFormDaten lends its
// session, else the current session is the caller's), the identity of the
// caller's tables (not used: the session comes with the caller), a new order,
// the booking date, a new disposition (caption), change mode (surcharges
// locked). Answers true after "Weiter", false after "Abbrechen", Escape or
// the close box, which on a new order give the drawn number back and leave no
// header or working row behind. With no free order number the dialog shows
// one line and does not open (false).
class EingabeAuftrag : public frmbasisform {
    Q_OBJECT
public:
    EingabeAuftrag(QObject *poHaupt, bool plNeu, const QDate &pdDatum, bool plNeuedisp, bool plAendern,
                   int argumente = 6, QWidget *parent = nullptr);
    ~EingabeAuftrag() override;

    bool Init() override;
    void Unload() override;

    // The result: true once "Weiter" has completed.
    bool cReturn() const { return m_return; }

    // The time computation after a start or end time passed its check.
    Q_INVOKABLE void zeitenrechnen();
    // Budget and rest of the chosen expense post.
    Q_INVOKABLE void getrestshow();
    // Leaving the start or end field: the field's check, then the computation
    // (false: the check failed, its message is shown).
    bool zeitVerlassen(getzeit *feld);
    // Leaving the pause and the hours fields, and a surcharge value (false:
    // a value above 24 hours, refused with its message).
    void pauseVerlassen();
    void istVerlassen();
    bool zuschlagVerlassen(int zeile);
    // "Weiter" (true: the dialog has closed with the result true) and
    // "Abbrechen".
    Q_INVOKABLE bool Weiter();
    // The text blocks chosen in `totebaaw` appended to the booking text (a
    // right click or Ctrl+Enter in it).
    Q_INVOKABLE void textbausteine();
    // The button beside the place of work: district, ", " and street.
    Q_INVOKABLE void einsatzortAusStrasse();
    // "Auftrag-Extern" ticked or unticked (undone with an office chosen, or
    // with a customer or reference entered).
    void typGeaendert(bool extern_);
    // After an activity was entered: quantity and unit from the activity.
    void aartGefunden();
    // Defaults from the object's activity plan `objeaart` (first row of
    // object and activity): net hours and quantity when 0, and the unit.
    void objeaart();
    // The office name combo's check (only for an internal order): without an
    // office all expense posts are listed and its message shows; with one,
    // only that office's posts.
    void abamPruefen();
    // Leaving an expense-post combo (the name combo: `nameCombo`): the other
    // shows the same post; a post set is compared with the order's object
    // (setting vergleichuhstobje) and budget and rest are shown; the name
    // combo left empty on an internal order shows its message.
    void uhstVerlassen(bool nameCombo);
    // Leaving the customer combo: false (message, the focus stays) when it
    // is empty, unless the focus moves to "Abbrechen" or "Auftrag-Extern".
    bool kundVerlassen();
    // Leaving the works combo: its message when it is empty (same exception).
    void firmVerlassen();
    // A surcharge row's account chosen or emptied: the value's picture after
    // the account's format, the net hours as the value of an hours account
    // still at 0; an emptied row gets 0.
    void zuschlagskontoGewaehlt(int zeile);
    // A service-catalogue position chosen: object and activity become the
    // position's (without the two lookups' follow-up steps).
    void karbGewaehlt();
    // The surcharge-amount step after an account was chosen: the amounts
    // stay as the caller staged them.
    void ZuschlagsbetraegeErmitteln() {}
    Q_INVOKABLE void Abbrechen();

    QLabel *labdispneu = nullptr;
    QLineEdit *txtAuft_nr = nullptr;
    getdatumwtag *Getdatumwtag1 = nullptr;
    getzeit *Getzeit1 = nullptr;
    getzeit *Getzeit2 = nullptr;
    QLineEdit *txtBisfv = nullptr;
    QLineEdit *txtIst1 = nullptr;
    QLineEdit *txtPause = nullptr;
    QLineEdit *getIst = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    vz::kl::suchenfeld *getObjekt = nullptr;
    vz::kl::suchenfeld *getKost = nullptr; // the object lookup's cost centre
    vz::kl::suchenfeld *getKarb_Nr = nullptr;
    QPlainTextEdit *txtAuft_text = nullptr;
    QLineEdit *getEinsatzort = nullptr;
    cmdbutton *Cmdneu2 = nullptr;
    QLineEdit *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    std::array<vz::kl::suchenfeld *, 5> getZkto{};
    std::array<QLineEdit *, 5> getZS{};
    std::array<geteingabefeld *, 5> sayZSBetrag{};
    getcbocbo *getcbocbo1 = nullptr; // office by number and by name
    getcbocbo *getcbocbo3 = nullptr; // expense post by number and by name
    getcombobox *cboEhst_nr = nullptr;
    getcombobox *cboKund_Nr = nullptr;
    getcbobetrieb *cboFirm_nr = nullptr;
    getcbouser *cboUser_nr = nullptr;
    getcborgart *getcboRgart = nullptr;
    getcbowiesatz *getcboWiesatz = nullptr;
    getcbokopfstatus *getcbokopfstatus1 = nullptr;
    getcbodispstatus *cboDispstatus = nullptr;
    geteingabefeld *txtAkz = nullptr;
    geteingabefeld *txtAnsprech = nullptr;
    getdatum *txtAuftDatum = nullptr;
    QLabel *labUser_Name = nullptr;
    // the backgrounds of the time and the surcharge area
    QWidget *shpZeiten = nullptr;
    QWidget *shpZeitkonten = nullptr;
    QCheckBox *chkTyp = nullptr;
    QCheckBox *getctrlErledigt = nullptr;
    QCheckBox *GetPlanungErledigt = nullptr;
    geteingabefeld *txtKstbudget = nullptr;
    geteingabefeld *getRest = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    // The focus is about to move to "Abbrechen" or "Auftrag-Extern": the
    // customer and works combos do not ask for a choice.
    bool abbrechen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    vz::db::Cursor *zeile();
    QVariant feld(const char *name);
    void setze(const char *name, const QVariant &wert);
    QString stundenbild(const QLineEdit *f) const;
    double stunden(const QLineEdit *f) const;
    void zeigeStunden(QLineEdit *f, double wert);
    QString zeitText(const getzeit *f) const;
    double bruttoAusZeiten();
    void neuVerwerfen();
    bool kopfSpeichern(const QString &text);
    QString anzeigeText();
    void zeitwerteSchreiben();
    // A field of the master row whose key field holds `wert`; invalid when none.
    QVariant stammWert(const char *tabelle, const char *feld, const char *schluessel, const QVariant &wert);
    QString stammBez(const char *tabelle, const char *schluessel, const QVariant &wert);
    QString hauptText(const char *name) const;
    QString buchungstext() const;
    int aartEinheit(const QString &aart);
    void listenLesen();
    void uhstListe(const QString &abam);
    void objektUebernehmen();
    void zuschlagsbild(int zeile);
    int kontoformat(const QString &konto);
    void kopfsteuerung(bool neu);

    QPointer<QObject> m_haupt;
    bool m_neu = false;
    QDate m_datum;
    bool m_neuedisp = false;
    bool m_aendern = false;
    int m_argumente = 6;
    bool m_return = false;
    bool m_erledigt = false;
    vz::db::Cursor *m_auft = nullptr;
    vz::db::Cursor *m_kopf = nullptr;
    qint64 m_zeile = 0;
    qint64 m_kopfzeile = 0;
    qint64 m_neueZeile = 0;
    qint64 m_vorherZeile = 0;
    QString m_nummer;
    QSet<QString> m_konten;
    // the working row as the dialog opened
    QString m_auft_nr, m_stra_nr, m_obje_nr, m_von, m_bis, m_text1, m_auft_text;
    QVariant m_orts_nr;
    double m_anzstd = 0;
};
