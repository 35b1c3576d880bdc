#pragma once

#include "klassen/buchen/vebuchmaske.h"

#include <QWidget>

#include <functional>

class cmdbutton;
class getcboeinheit;
class getzeit;
class getdatumkalenderwtag;
class getkontroll;
class getmemo;
class getmenge;
class getnumerisch6;
class labfuehrungstext;

// The header parts of the booking masks: order, date and activity. Each moves
// values between its controls and the staged order and disposition rows and
// sets the mask's shared values it owns.
namespace vz::kl {

class suchenfeld;

// The order part (`oAuftrag`).
class vebuchauftrag : public QWidget, public Buchungskopfteil {
    Q_OBJECT
public:
    explicit vebuchauftrag(vebuchmaske &maske);

    labfuehrungstext *labAuftrag = nullptr;
    suchenfeld *getAuft_Nr = nullptr;
    getnumerisch6 *getDisp_Nr = nullptr;
    getmemo *getAuft_text = nullptr;
    suchenfeld *getObje_Nr = nullptr;
    suchenfeld *getStra_Nr = nullptr;
    suchenfeld *getOrts_Nr = nullptr;
    suchenfeld *getKost_Nr = nullptr;
    getkontroll *getctrlErledigt = nullptr;
    cmdbutton *butSuchenDisp = nullptr;
    cmdbutton *Cmdneu1 = nullptr;
    cmdbutton *butInfoAuftrag = nullptr;
    cmdbutton *butInfoDisposition = nullptr;
    // The plan variant: the place of work (not staged). Cost centre, done
    // box, plan button and disposition info are hidden and disabled there.
    getmemo *getEinsatzort = nullptr;
    // A new booking on an order whose work is done (status 5) says so
    // ("Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!")
    // and takes it.
    bool arbeitErledigtHinweis = false;

    // The staff booking forms: a new booking takes the order's request
    // number (`anfrage_nr`) with the order.
    bool anfrageAusAuftrag = false;

    // The disposition's budget posts, office and customer as lookups of the
    // header (`getEHhst` kind "E", `getUHhst` kind "U", `getAbam`,
    // `getKund`), made by postenAnlegen. Without them a booking takes the
    // order's posts, office and customer.
    suchenfeld *getEHhst = nullptr;
    suchenfeld *getUHhst = nullptr;
    suchenfeld *getAbam = nullptr;
    suchenfeld *getKund = nullptr;
    struct Postenregeln {
        // The captions of settings `labEhst`, `labUhst`, `labAbam`,
        // `labKund`; false: "Einnahme", "Ausgabe", "Amt", "Kunde".
        bool beschriftungNachEinstellung = true;
        // Setting `Kost` "3"/"4" restricts the cost-centre lookup to the
        // expense post (of the shown disposition, the order taken over, the
        // post chosen), and the cost-centre field is enabled by `Kost`
        // (off for "0", "1", "3"); false: no restriction, always enabled.
        bool kostNachPost = true;
        // After a chosen expense post, setting `vergleichuhstobje` ".T."
        // compares it with the post of the object's cost centre
        // (`bhUhstObje`, a notice only).
        bool postMitObjektVergleichen = false;
        // A yard order's kinds "A"/"B" stay while the form is open; false:
        // another order's kinds are "E"/"U" again.
        bool postenartenBleiben = false;
        // The enabling rule also when a booking is shown; false: in a new
        // booking only (new, order taken over, planned job picked).
        bool freigabeBeimZeigen = false;
        // The save requires a cost centre under `Kost` "1" to "4" and names
        // it by setting `labKost` ("Sie müssen eine Kostenstelle erfassen !"
        // by default).
        bool kostLabelImHinweis = false;
        // A new booking takes the order's material budget post
        // (`uhst_nrmat`) as its expense post (the outside invoice); false:
        // the order's `uhst_nr`. The cost-centre restriction keeps `uhst_nr`.
        bool ausgabepostenMaterial = false;
    };
    void postenAnlegen(const Postenregeln &regeln);
    const Postenregeln &postenregeln() const { return m_postenregeln; }
    // The enabling rule of setting `KeineZusatzFelderImAuftrag`: "0" enables
    // the customer of an external order (expense post and office off), the
    // expense post and office of any other (customer off); any other value
    // disables all four.
    void postenFreigeben();
    // All four disabled (a form opened on a given disposition).
    void postenSperren();
    // The four values shown (income post, expense post, office, customer).
    void postenZeigen(const QVariant &ehst, const QVariant &uhst, const QVariant &abam, const QVariant &kund);
    // The post kinds by the order's invoice kind ("B": "A"/"B").
    void postenartenSetzen(const QString &rgart);
    // Under setting `Kost` "3"/"4" the cost-centre lookup takes only cost
    // centres of this expense post.
    void kostenstelleNachPost(const QString &uhst);
    // The single booking forms: a planned job picked fills the header of the
    // new booking in hand (order, place, cost centre, text, activity number,
    // vehicle, posts, plan and request); the entries, the date, the quantity
    // and the order field stay as they were. Else (the booking form) the pick
    // asks the save question and starts a new booking from the job.
    bool planInDieBuchung = false;
    // The staff booking form: with setting `AufträgeDisponieren` "1" an order
    // accepted in a new booking opens the plan selection when it is another
    // order than the one accepted before or no planned job is picked yet.
    bool planwahlNachAuftrag = false;

    void MaskeFuellen() override;
    void MaskeLoeschen() override;
    void speichern(vz::db::RowValues &auft, vz::db::RowValues &disp) override;
    // The setting whose "1" shows the planned-job pick (and enables it in a
    // new booking); "Planung" unless a form names another.
    void setPlanEinstellung(const QString &einstellung);
    void labAuftragAnzeigen();
    // Accepting an order after the lookup's own search.
    bool auftragKlicken(int pnModus);
    // The booking from a planned job.
    void planWaehlen();
    void infoAuftrag();
    void infoDisposition();

    QString auftragsnummer() const;

signals:
    // A new booking took the order in the field over (its header staged).
    void auftragUebernommen();

private:
    QString steuercode(const QString &alias) const;
    bool planwahlAn() const;
    // The shown posts from the staged disposition (kinds by its order).
    void postenAusDisposition();
    // The plan selection of the order in the field; the key chosen (order
    // 20, plan 6), empty when none.
    QString planAuswahl();
    // A planned job (key of the selection) into the header of the booking in
    // hand; false when it is gone.
    bool planUebernehmen(const QString &schluessel);
    vebuchmaske &m_maske;
    Postenregeln m_postenregeln;
    QString m_planEinstellung = QStringLiteral("Planung");
    bool m_ohnePlanwahl = false;
};

// The date part (`oDatum`).
class vebuchdatum : public QWidget, public Buchungskopfteil {
    Q_OBJECT
public:
    explicit vebuchdatum(vebuchmaske &maske);

    getdatumkalenderwtag *getDispDat = nullptr;
    labfuehrungstext *labFeiertag = nullptr;
    // The plan variant: a to-date with its own holiday label and a time,
    // checked but not staged.
    getdatumkalenderwtag *getbisDispDat = nullptr;
    labfuehrungstext *labFeiertagBis = nullptr;
    ::getzeit *Getzeit1 = nullptr;

    void MaskeFuellen() override;
    void MaskeLoeschen() override;
    void speichern(vz::db::RowValues &auft, vz::db::RowValues &disp) override;
    // Leaving the date field: false keeps the focus there.
    bool datumPruefen();
    // Leaving the plan variant's to-date: the same checks on the to-date,
    // the staged disposition and the mask's values untouched.
    bool bisDatumPruefen();
    QDate datum() const;
    void setGesperrt(bool gesperrt);
    // A date after today is taken (rent bookings); off: refused.
    bool zukunftErlaubt = false;

private:
    // The period, future and holiday checks of a date field; its holiday
    // label shows the special day.
    bool datumFeldPruefen(getdatumkalenderwtag &feld, labfuehrungstext &feiertag, bool stagen);
    vebuchmaske &m_maske;
};

// The activity part (`oTätigkeit`).
class vebuchtaetigkeit : public QWidget, public Buchungskopfteil {
    Q_OBJECT
public:
    explicit vebuchtaetigkeit(vebuchmaske &maske);

    suchenfeld *getAart_Nr = nullptr;
    suchenfeld *getFuma_Nr = nullptr;
    getmenge *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    // The plan variant: the activity group (not staged). Vehicle, quantity
    // and unit are hidden and disabled there.
    suchenfeld *Suchengrup1 = nullptr;
    // "FZG./Maschine", or "Person" while the person field is shown.
    labfuehrungstext *labFZGPers = nullptr;
    // The person the booking is for (`pers_nr`); made by personFeldAnlegen.
    suchenfeld *getPers_Nr = nullptr;
    // A disposition vehicle sold or scrapped before the booking date (today
    // without one) is refused and the lookup emptied; off: taken.
    bool abgangAblehnen = false;

    // The material form's rule: a person lookup beside the vehicle. By the
    // activity's vehicle rule (`aart.fumabuch`): empty, no vehicle and no
    // person; a vehicle kind, a vehicle of that kind; "P", a person instead
    // of a vehicle. Choosing an activity clears what its rule does not book;
    // showing a booking clears nothing.
    void personFeldAnlegen();

    void MaskeFuellen() override;
    void MaskeLoeschen() override;
    void speichern(vz::db::RowValues &auft, vz::db::RowValues &disp) override;
    // Accepting an activity after the lookup's own search.
    bool taetigkeitKlicken(int pnModus);
    // Quantity and unit from the object's service catalogue (setting `LV`
    // "O"). The staff booking forms also give an empty "Ist" the entry's
    // staff hours (`istVorgabe`); with `objektleistungen` (the older staff
    // form) the entry is the object's planned activity (`objeaart`, tag
    // `objeaart_2`) whatever setting `LV` says.
    void objeaart();
    std::function<void(double stunden)> istVorgabe;
    bool objektleistungen = false;
    // Sets activity, vehicle kind and number (the order part, from an order).
    void uebernehmen(const QString &aartNr, const QString &satzart, const QString &fumaNr);
    // A planned job's activity number and vehicle: only set, the activity's
    // effects (vehicle enabling, surcharge, quantity, unit) do not run.
    void planUebernehmen(const QString &aartNr, const QString &satzart, const QString &fumaNr);

    QString taetigkeit() const;
    // The vehicle rule of the activity in the field ("" without one).
    QString fahrzeugregel() const;

signals:
    // An activity was chosen (typed, picked or taken from an order) with
    // this vehicle rule.
    void fahrzeugregelGewaehlt(const QString &fumabuch);

private:
    void fahrzeugOderPerson(const QString &fumabuch, bool gewaehlt);
    // The disposition vehicle in the field may be booked on the date (else
    // said and emptied).
    bool fahrzeugAktiv();
    vebuchmaske &m_maske;
};

} // namespace vz::kl
