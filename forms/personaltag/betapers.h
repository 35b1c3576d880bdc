#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/personaltag/tagesplan.h"

#include <QDate>
#include <QVariantList>

class cmdbutton;
class fehlzeit;
class getcombobox;
class labfuehrungstext;
class QLineEdit;
class olelistbox;

// The person day overview (`betapers`, "Personen Tagesübersicht   dd.mm.yyyy"):
// one person's bookings, account values, target and actual time, day model,
// special days, vacation rest and balances, with the planned day model and
// the special days of both halves changed, recalculated and saved at once
// (programs/personaltag/tagesplan.h), and the split dialog `betaspli` for
// rebooking and adding values.
//
// The caller contract: it runs in the caller's session (the current one when
// it opens), which holds `pers` (alias `Pers`), `mtPers`, `zeitwert`, `zpla`
// and `info` table-buffered, `auftpers`, `zkto` and the time master tables,
// and the booking working cursor `curtempauftpers` (pers_nr, ztag_nr). In the
// person-list mode (plNeu true) the person is row `pnArray` (from 1) of the
// caller's person list `mxPers` (column 1 the name, column 8 the pers_nr);
// in the person-row mode the current row of the caller's `curTempTePers`
// (pers_nr, bez, ztag_nr, von, vonfv, bis, bisfv, anzstd, iststd, Zpau_nr1,
// Zpau_nr2, Zson_nr1, Zson_nr2, Zson1Z, Zson2Z, zson, buchen), which takes
// what the form changes. The form makes `curtempAuftTagPers` and
// `curtempZeitwertTagPers` there. Every change it saves goes with the day's
// recalculation and the person's balances in one level; with a read-only
// right of its program name the form shows the day and writes nothing. Entered by name
// (`betapersAnmelden`, a form that answers a value) with (day, plNeu,
// pnArray, mxPers); it answers true.
class betapers : public frmbasisform {
    Q_OBJECT
public:
    betapers(const QDate &pdDatum, bool plNeu, int pnArray, const QList<QVariantList> &mxPers, QWidget *parent = nullptr);
    ~betapers() override;

    bool Init() override;

    // The planned day model chosen (empty: emptied with Del): after "Soll das
    // Tagesmodell wirklich geändert werden?" (default No) the target, the plan
    // row and the day are written and saved; No puts the previous value back.
    bool setPlanTagesmodell(const QString &pcZtag_nr);
    // A half-day field chosen (1 or 2): a choice in the first half is copied
    // into the second; the credits, the plan row and the day are written and
    // saved. Not while the person has a booking on the day.
    bool setSondertag(int halbtag, const QString &pcZson_nr);

    // The three account buttons (period check first) and "OK".
    Q_INVOKABLE bool Umbuchen();
    Q_INVOKABLE bool Hinzufuegen();
    Q_INVOKABLE bool AuftragHinzufuegen();
    Q_INVOKABLE void OK();

    // The result of the last save (false after a failed one).
    bool gespeichert() const { return m_gespeichert; }

    QLineEdit *txtPersname = nullptr;
    getcombobox *getcboZtag_nr = nullptr;
    getcombobox *getcboZplaZtag_nr = nullptr;
    labfuehrungstext *labelSoll = nullptr;
    QLineEdit *getzeit1 = nullptr, *getzeit2 = nullptr, *getzeit3 = nullptr, *getzeit4 = nullptr;
    QLineEdit *txtSoll1 = nullptr, *txtSoll2 = nullptr, *txtPauseSoll = nullptr;
    QLineEdit *txtIst1 = nullptr, *txtIst2 = nullptr, *txtPauseIst = nullptr;
    fehlzeit *fehlzeit1 = nullptr;
    QLineEdit *txtRest = nullptr;
    QLineEdit *txtSaldoAlt = nullptr, *txtSaldoNeu = nullptr, *txtSaldoAlt2 = nullptr, *txtSaldoNeu2 = nullptr;
    // each line keeps its row of curtempAuftTagPers / curtempZeitwertTagPers (hidden last column); the commands
    // take the row of the current line
    olelistbox *GridAuftTagPers = nullptr;
    olelistbox *GridZeitwertTagPers = nullptr;
    cmdbutton *CmdUmbuchen = nullptr, *CmdHinzu = nullptr, *Cmdbutton2 = nullptr, *Cmdbutton1 = nullptr;

private:
    bool periodeOffen();
    bool aufteilen(const QVariantList &argumente);
    void fuellen();
    void zeileLesen();
    void aufttagpers();
    void zeitwerteinlesen();
    void persurlaub();
    void saldenZeigen(bool alt);
    void sollZeigen(const PtSoll &soll);
    void ztagAendern(int art);
    bool speichern();
    QString zson(int halbtag) const;
    QString planModell() const;

    QDate m_datum;
    bool m_liste;
    int m_zeile;
    QList<QVariantList> m_mxPers;
    QString m_pers_nr;
    double m_soll = 0; // target hours of the form
    bool m_auftpersGefuellt = false;
    bool m_gespeichert = true;
    QString m_planVorher, m_zson1Vorher, m_zson2Vorher;
};

void betapersAnmelden();
