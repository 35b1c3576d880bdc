#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/personaltag/tagesbuch.h"

#include <QDate>
#include <QList>

#include <memory>

class cmdbutton;
class cmdhelp;
class labfuehrungstext;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class olelistbox;

// The staff day book (`vepersta`, "Personen Tagesübersicht"): one person's
// day with its stamps, figures, account values and their sums, corrected by
// the commands below. A record card with a session of its own (program right
// "vepersta"); every command that changes the day ends with `speichern`: the
// day recalculated and every held change saved in one transaction
// (ptTagSpeichern), then the day read again. Entered in the table of forms as
// `vepersta` with (person, day); without them the day of a blank person.
void veperstaAnmelden();

class vepersta : public frmstammdaten {
    Q_OBJECT
public:
    explicit vepersta(const QString &pcPers_nr = {}, const QDate &pdDatum = {}, QWidget *parent = nullptr);
    ~vepersta() override;

    bool Init() override;
    // Reads the shown day (`cursorfüllen`).
    Q_INVOKABLE bool CursorFuellen() override;
    // The day recalculated and saved; true also with a read-only right
    // (nothing is written then).
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    // Navigation over the days that have values (person, day in the order of
    // zeitwert_1), each step one indexed statement; at the ends the first or
    // last day of the table.
    Q_INVOKABLE bool ErsterSatz() override;
    Q_INVOKABLE bool LetzterSatz() override;
    Q_INVOKABLE bool NaechsterSatz() override;
    Q_INVOKABLE bool VorherigerSatz() override;

    // The shown person and day; changing them asks nothing (held changes stay).
    void setTag(const QString &pcPers_nr, const QDate &pdDatum);
    const PtTag &tag() const { return m_tag; }

    // ---- commands
    // The account field: kind 1 refused ("Zeitkonten vom Typ Standard dürfen
    // hier nicht gebucht werden!"), else the unit label follows its format.
    bool setKonto(const QString &pcZkto_nr);
    // Double-click on an entry: the entry of that list row into the entry fields.
    Q_INVOKABLE void EintragBearbeiten(int pnZeile);
    Q_INVOKABLE bool EintragSpeichern();
    Q_INVOKABLE bool EintragLoeschen();
    Q_INVOKABLE bool Umbuchen();
    Q_INVOKABLE bool ArbeitInRb();
    Q_INVOKABLE bool ZeitenRechnen();
    // A stamp control: key, mode "E" (insert), "L" (delete) or "EL" (a slot's
    // double-click), slot from 1.
    Q_INVOKABLE void buchungen(int pnTaste, const QString &pcModus, int pnSlot = 0);
    // The day model and the on-call day of the day plan, held until the next save.
    bool setTagesmodell(const QString &pcZtag_nr);
    bool setBereitschaft(const QString &pcRtag_nr);
    Q_INVOKABLE bool BereitschaftLoeschen();
    // "Sondertage buchen", "Tagesmodelle buchen", "Bereitschaften buchen".
    Q_INVOKABLE bool Kalender(const QString &pcForm);

    // ---- controls
    QLineEdit *getPers_nr = nullptr;
    labfuehrungstext *labName = nullptr;
    QDateEdit *getDatum = nullptr;
    labfuehrungstext *labFeiertag = nullptr;
    QList<QLabel *> labKoBuch, labKoIst, labGeBuch, labGeIst, labDiBuch, labPaBuch;
    QLabel *labKoSoll1 = nullptr, *labGeSoll1 = nullptr, *labStatus = nullptr;
    QLabel *getIstSoll = nullptr, *getPauseSoll = nullptr, *getZeitSoll = nullptr;
    QLabel *getIstIst = nullptr, *getPauseIst = nullptr, *getZeitIst = nullptr;
    QLabel *saySaldo = nullptr, *saySaldo2 = nullptr, *saySaldoGesamt = nullptr, *saySaldo2Gesamt = nullptr;
    QLineEdit *getZtagRech = nullptr, *getZson1 = nullptr, *getZson2 = nullptr, *getRtag = nullptr;
    labfuehrungstext *LabBereitschaft = nullptr; // red while the day has an on-call day
    cmdbutton *CmdloeschenBereitschaft = nullptr;
    QLineEdit *getZkto_Nr = nullptr, *getAuft_Nr = nullptr, *getWert = nullptr, *getText = nullptr;
    QLabel *labFormat = nullptr;
    // the entries (columns 1 to 7 as the day's entries, 8 hidden: the entry's number in tag().zeilen) and the sums
    olelistbox *lbEinzel = nullptr, *lbGesamt = nullptr;
    cmdbutton *butSpeichern = nullptr, *Butloeschen = nullptr, *butUmbuchen = nullptr, *CmdArbRb = nullptr,
              *butZeitSpeichern = nullptr;
    QList<cmdbutton *> stempelKnoepfe; // Kommen, Gehen, Dienstgang, Pause: insert, then delete
    cmdbutton *butUrlaub = nullptr, *Cmdbutton1 = nullptr, *Cmdbutton2 = nullptr;
    // the help documents "06_personal_tag.pdf" and "06_personal_zeit.pdf" of the folder docs
    cmdhelp *Cmdhelp = nullptr, *cmdHelpZeit = nullptr;
    // the outside clock's file (installations that take it): the button, the last import, show unknown keys
    cmdbutton *Cmdaida = nullptr;
    labfuehrungstext *labaidaimport = nullptr;
    QCheckBox *getaidafehler = nullptr;
    Q_INVOKABLE void aidaEinlesen();

    int ltaste = 0;
    int StdMin = 0;
    int ArbeitInRbWert = 0;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    bool speichern();
    // Runs the outside clock's import and shows its date; true when the file was read.
    bool aussenuhrLesen();
    // The day plan's field set (the row inserted when missing), the day's
    // standard accounts recomputed; held until the save.
    bool tagesplanSetzen(const QString &pcFeld, const QString &pcWert);
    void zeigen();
    void eintragLeeren();
    bool tagVon(const char *sql, const QVariantList &werte);
    int kontoFormat(const QString &zkto, int *typ = nullptr) const;
    // The form's engine context on its session, for the form's life (its
    // records mxZtag, mxZktowert, mxZras); made at the first use.
    vz::mt::Kontext &kontext(vz::db::Session &sitzung);

    std::unique_ptr<vz::mt::Kontext> m_kontext;
    // below the lists, shown only with the in-program clock: Dienstgang and Pause slots, the stamp commands
    QList<QWidget *> m_mitUhr;
    QString m_pers_nr;
    QDate m_datum;
    PtTag m_tag;
    int m_zeile = -1; // the entry being edited
};
