#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <optional>

class butuebverloe;
class getcombobox;
class getdatum;
class getmemo;
class getzeit;
class labaendernneu;
class labfuehrungstext;

namespace vz::kl {

// The follow-up of a repeating appointment: `monate` calendar months after the
// appointment's date, on the same day of the month or on the month's last day
// where the month is shorter; a Saturday moves on to the Monday (+2 days), a
// Sunday to the Monday (+1 day). Holidays do not count.
QDate folgetermin(const QDate &termin, int monate);

// The question that proposes the follow-up: "Sie haben den Termin als
// erledigt gekennzeichnet." + two line breaks + "Folgetermin: " + the German
// weekday + " - " + dd.mm.yyyy + two line breaks + "Soll ein Folgetermin
// angelegt werden?".
QString folgeterminFrage(const QDate &folgetermin);

// The seven years of the "Termine ab" choice: two before `jahr` to four after.
QList<int> terminJahre(int jahr);

// One dated appointment as the entry area holds it. The supplier and the two
// readings belong to the vehicles' maintenance dates only.
struct Termin {
    QDate datum;
    QString vonuhr;
    QString bisuhr;
    QString wart_nr;
    QDate okdat;
    QString bem;
    QString lief_nr;
    double kmstand = 0;
    double bstdstand = 0;
};

// What the entry area asks of the table of its form. The form writes and saves
// its table itself (with the framework's save message on a refusal) and keeps
// the log records that belong to a written row.
class Terminablage {
public:
    virtual ~Terminablage() = default;
    enum class Ergebnis {
        Geschrieben, // written and saved
        Fehlt,       // the loaded row is no longer there: nothing written
        Fehler,      // refused: the message is shown, nothing of it stays
    };
    // An appointment of the shown owner with this date and start time.
    virtual bool terminVorhanden(const QDate &datum, const QString &vonuhr) = 0;
    // Any appointment of the shown owner on this date.
    virtual bool terminAmTag(const QDate &datum) = 0;
    // The repeat interval in months of a kind of the form's kinds (0: none);
    // nothing when the kind is not among them.
    virtual std::optional<int> wiederholung(const QString &wart_nr) = 0;
    // Inserts a row (a follow-up when `folgetermin`) and saves it.
    virtual Ergebnis einfuegen(const Termin &termin, bool folgetermin) = 0;
    // Overwrites the row loaded for change and saves it.
    virtual Ergebnis aendern(const Termin &termin) = 0;
    // Deletes the row loaded for change and saves the table.
    virtual Ergebnis loeschen() = 0;
    // Refills the form's list (and clears its change mark).
    virtual void listeFuellen() = 0;
    // The entry was discarded: the row loaded for change is let go and the
    // form's change mark cleared, so closing asks nothing.
    virtual void verworfen() = 0;
};

} // namespace vz::kl

// The entry area of the appointment forms of staff and vehicles: date, start
// and end time, kind, date done and remark, with the buttons "\<Übernehmen",
// "\<Verwerfen" and "\<Löschen" and the mode label, in new mode or in change
// mode (a row loaded by the form with laden()). Take-over checks the date (the
// seven calendar years around today: "Bitte überprüfen Sie das Datum!"), asks
// when it is past, refuses a new appointment on a taken date and start time,
// warns about a date done before the appointment or in the future, writes
// through the form's Terminablage and then offers the follow-up of a kind that
// repeats. A follow-up on a day that already holds an appointment is written
// with the hint "Hinweis: An diesem Tag ist bereits ein Termin eingetragen!"
// (staff) or skipped without a word (vehicles). A row deleted meanwhile
// elsewhere is reported with one German line and the list is refilled.
//
// The vehicles' area derives from it, adds supplier and readings and overrides
// zusatzLesen and zusatzZeigen.
class terminerfassung : public QWidget {
    Q_OBJECT
public:
    enum class BelegterFolgetag { MitHinweis, Auslassen };

    terminerfassung(vz::kl::Terminablage &ablage, BelegterFolgetag belegt, const QString &artBeschriftung,
                    QWidget *parent = nullptr);

    labfuehrungstext *labDatum = nullptr;
    getdatum *getDatum = nullptr;
    labfuehrungstext *labUhrzeit = nullptr;
    getzeit *getVonUhr = nullptr;
    getzeit *getBisUhr = nullptr;
    labfuehrungstext *labArt = nullptr;
    getcombobox *getcboWart_nr = nullptr;
    labfuehrungstext *labOkDat = nullptr;
    getdatum *getOkDat = nullptr;
    labfuehrungstext *labBem = nullptr;
    getmemo *getBem = nullptr;
    labaendernneu *labAendernNeu = nullptr;
    butuebverloe *Butuebverloe1 = nullptr;

    // The kinds of the drop-down: name and number.
    void setArten(const QList<QPair<QString, QString>> &arten);

    // What the fields hold.
    vz::kl::Termin eingabe() const;
    // Loads a row for change: change mode, mode label "ändern", focus on the date.
    void laden(const vz::kl::Termin &termin);
    // Prepares a new appointment on `datum` (new mode).
    void neuAm(const QDate &datum);
    bool aenderungsmodus() const;

    // The three buttons.
    void uebernehmen();
    void verwerfen();
    void loeschen();
    // Date today, no times, kind, date done or remark; focus on the date; "neu".
    void zuruecksetzen();

protected:
    // The fields a derived area adds (supplier, readings).
    virtual void zusatzLesen(vz::kl::Termin &) const {}
    virtual void zusatzZeigen(const vz::kl::Termin &) {}

private:
    void zeigen(const vz::kl::Termin &termin);
    void neumodus();
    void folgeterminAnbieten(const vz::kl::Termin &erledigt);

    vz::kl::Terminablage &m_ablage;
    BelegterFolgetag m_belegt;
};
