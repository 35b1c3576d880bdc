#pragma once

#include "klassen/buchen/vebucheinzel.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class QVBoxLayout;
class cmdbutton;
class getdatumkalender;

namespace vz::kl {
class buchungssuche;
class suchenfeld;
class vebuchpers;
} // namespace vz::kl

// What the older staff booking form ("veauftpe_nb") does differently; each
// default is the staff booking form's rule.
struct Personenbuchungsregeln {
    // Each opening asks "Soll jetzt eine Nachberechnung aller Buchungen
    // erfolgen?"; yes computes and saves every staff line in the view's
    // order (a refused line stays as it was, the run goes on; the run never
    // closes the form).
    bool nachberechnung = false;
    // The pick button (shown with setting `AufträgeDisponieren` "1") picks a
    // disposition of the order not booked yet (`toauftdispaw`) instead of a
    // planned job; the save then books that disposition. One with staff
    // lines already is refused as a team booking.
    bool dispositionWaehlen = false;
    // The save raises the order's status and reports its request; a new
    // disposition takes plan and request number (the request number with
    // the order).
    bool auftragMelden = true;
    // The done box, "Plan. erl.", "Stempelkarte" and the order information.
    bool abschlussUndPlan = true;
    // The buttons' tool tips and the captions "Tag Üb." and "Monat Üb."
    // (without: "Tagesübers." and "Monatsübersicht").
    bool knopfhilfen = true;
    // The month overview opens on the booking date (without: an empty date,
    // so that it shows the open booking period).
    bool monatAmBuchungstag = true;
    // A shown disposition of a tour says so.
    bool tourHinweis = true;
    // The stamped attendance ("anw. Ze") shown and, after a save, compared
    // with the hours booked (setting `zess` "99", not at installations 114
    // and 115); the attendance compared with the target after a save
    // (setting `veauftpeSollzeitTest` "1"); a special day of the person on a
    // new date said; a vehicle gone before the date refused.
    bool hinweise = true;
    // The staff line's tax code by order kind and the staff cost kind
    // (without: by customer and office only).
    bool steuerNachAuftragsart = true;
    // A surcharge in hours above 24 is warned and kept (without: refused).
    bool zuschlagUeber24Warnen = true;
    // Every rate kind takes the activity's internal rate, kinds 1 and 4 the
    // person's internal rate (`Personenregeln`' `nurInterneSaetze`).
    bool nurInterneSaetze = false;
    // Hours, quantity and unit from the object's planned activities
    // (`objeaart`) whatever setting `LV` says, instead of the service
    // catalogue.
    bool objektleistungen = false;
    // The header's budget posts, office and customer captioned by the
    // settings (`labEhst`, `labUhst`, `labAbam`, `labKund`), the cost-centre
    // field by setting `Kost` (enabled for "2", "4" and others; "3" and "4"
    // restrict it to the expense post) and its message by `labKost`.
    // Without: the captions "Einnahme", "Ausgabe", "Amt", "Kunde", the cost
    // centre always enabled and never restricted, the message "Sie müssen
    // eine Kostenstelle erfassen !", and a chosen expense post compared with
    // the object's cost centre's (setting `vergleichuhstobje` ".T.").
    bool kopfNachEinstellungen = true;

    // The older form's rules.
    static Personenbuchungsregeln aelteresFormular();
};

// The staff booking form "Personen buchen": one person's staff line on one
// disposition, with the disposition's header, the person's times, pause,
// surcharge slots, rate and day figures (the person part of the booking
// masks). Its current record is a staff line; the navigation walks through all
// staff lines by booking date, then person (`auftpers_2`). Opened with order,
// disposition, person and line number it shows that line (`Was` 1) or starts
// a new booking on the order when there is none (`Was` 2); either way it
// closes after the first successful save. Without them it opens on the newest
// staff line of a disposition of status 5 (`Was` 0); with none, only "Neu"
// and invoicing are available. A shown disposition booked by the team entry
// (more than one staff line) is not changed here.
class veauftpe : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int Was MEMBER Was)
public:
    // Order number, disposition number, person number, line number; fewer
    // than four are ignored.
    explicit veauftpe(const QVariantList &argumente = {}, Personenbuchungsregeln regeln = {});
    const Personenbuchungsregeln &regeln() const { return m_regeln; }
    ~veauftpe() override;

    // 0 browsing, 1 opened on a given staff line, 2 opened to add one to a
    // given order.
    int Was = 0;

    vz::kl::vebuchpers &personen() const;

    bool Init() override;
    // New-booking mode; the person part's entries of the booking before forgotten.
    void neu() override;
    // The older form's recalculation, then the frame's first-show step.
    bool unmodal() override;
    // The older form's recalculation of every staff line; from the second
    // line on, Escape pressed meanwhile ends it after the line in hand.
    void nachberechnen();
    // The older form's pick of a disposition of the shown order.
    void dispositionWaehlen();

    // Shows the staff line under the main table's pointer.
    void cursorfuellen() override;
    // The team-booking test: false (with its message, `Team` set) when the
    // shown disposition has more than one staff line.
    bool teamtesten();
    // The buttons to the vehicle, machine and material booking forms, by
    // name, with the shown booking's order and disposition.
    void fahrzeugebuchen();
    void maschinenbuchen();
    void materialbuchen();
    // The fixed-price form (orders charged at fixed price only) and the
    // outside-invoice form, by name, as the three above.
    void festpreisebuchen();
    void rechnungbuchen();

    // The buttons to the person's forms. Each first saves a new booking or
    // asks before dropping a shown booking's changes (`vorAndererForm`); the
    // form then shows the booking from the tables again. The special-day
    // calendar (person, false, date), the day overview (person, date), the
    // day's surcharges (person, date, order, disposition, false, the rate
    // shown; the booking counts as changed afterwards), the month overview
    // (false, date, "Einzeln", person).
    void sondertage();
    void taguebersicht();
    void zuschlaege();
    void monatuebersicht();
    // "Plan. erl.": in new-booking mode the booking is saved, which closes
    // the picked planned job; a shown booking is neither saved nor marked.
    void planerledigt();
    // The person's time card: the report of setting `DruckStempelkarte` with
    // the person number, or "Es ist kein Formular in den Einstellungen
    // hinterlegt!".
    void stempelkarte();

    // The buttons of the form (the person part's and the mask's own buttons
    // are the booking form's and stay hidden here).
    cmdbutton *butFestpreise = nullptr, *butRechnung = nullptr, *butUrlaub = nullptr, *butZuschlaege = nullptr,
              *Cmdbutton1 = nullptr, *Cmdbutton2 = nullptr, *Cmdbutton3 = nullptr, *Cmdbutton4 = nullptr;
    // The search area: the staff bookings of the search date (mode 5), or
    // those of the date by order or from the date on by person (modes 1 to 4
    // of the search fields), through `toauftpersaw`; the booking chosen is
    // shown after the save question (the frame's `suchbereich`).
    getdatumkalender *getSuchenVonDatum = nullptr;
    cmdbutton *butSuchenVonDatum = nullptr;
    vz::kl::suchenfeld *getSuchenAuftrag = nullptr, *getSuchenAuftPers = nullptr;

    // "Plan. erl." enabled by a planned job picked for a new booking.
    void Refresh() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    // The team-booking test of a shown booking and the person required.
    bool vorSpeichern() override;
    // The disposition's `dispanzstd`: the hours of its staff line.
    bool kopfErgaenzen() override;
    // The staff booking's writer options: only the staff and surcharge totals
    // (surcharges from the slot values), the ledger row moved by the staff
    // share, `dispanzstd`, its planned job closed on every save and the done
    // box closing on the booking day with the order's plans.
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    // The person's day (overtime, missing time, sums, balances) staged again
    // in the save's level under the person's lock.
    bool mitTageslevel() const override { return true; }
    bool tageImLevelStagen() override;
    void gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr) override;
    void nachSpeichern() override;
    void nachUmbuchen(const QString &neuerSchluessel) override;
    // A disposition picked in the header bar: its first staff line.
    void dispositionZeigen(const QString &schluessel) override;

private:
    // The header parts as this form uses them: the date's refresh of the
    // person (with the special-day notice), the vehicle gone before the date
    // refused, the order information on a right click too, the request
    // number and tax code of the order, the catalogue's hours.
    void kopfteileEinrichten();
    void datumGewaehlt();
    // After a save: attendance above the target, more booked than stamped.
    void hinweiseNachSpeichern();
    // Steps back from the newest staff line to one whose disposition has
    // status 5; false when there is none (the pointer then on the first line).
    bool letzteGebuchteZeile();
    // The main table on a staff line by its key (order 20, number 6, person
    // 10, line 6) in tag auftpers_1, then back in its order; `praefix`: the
    // first line whose key begins with it.
    bool zeileSuchen(const QString &schluessel, bool praefix = false);
    void personZeigen(const QString &persNr);
    // A shown line whose order, object or activity is missing says so ("Der
    // Auftrag konnte nicht gelesen werden !" ends there); it is shown anyway.
    void stammdatenPruefen();
    QString zeilenschluessel() const;
    // The person and date of the shown booking (the mask's).
    QString personNr() const;
    QDate buchungsdatum() const;
    void knoepfeAnlegen(QVBoxLayout *v);
    void suchbereichAnlegen(QVBoxLayout *v);

    Personenbuchungsregeln m_regeln;
    bool m_nachberechnung = false;
    QVariantList m_argumente;
    QString m_persNr;
    int m_lfdNr = 0;
};

// Enters the staff booking form in the table of forms ("veauftpe") with the
// person part of its mask, and the older staff booking form ("veauftpe_nb",
// which nothing opens).
void veauftpeAnmelden();
