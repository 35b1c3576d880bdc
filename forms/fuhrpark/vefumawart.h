#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "klassen/projekt/terminerfassung.h"
#include "platform/db/condition.h"

#include <QHash>

class cmdbutton;
class cmdhelp;
class druckenregr;
class getcombobox;
class geteingabefeld;
class labfuehrungstext;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// The entry area of the maintenance dates: the shared appointment area with
// the supplier (lookup `suchenlief`) and the km and operating-hour readings.
class fumaterminerfassung : public terminerfassung {
    Q_OBJECT
public:
    fumaterminerfassung(vz::kl::Terminablage &ablage, QWidget *parent = nullptr);

    vz::kl::suchenfeld *getLief = nullptr;
    geteingabefeld *getBstdStand = nullptr;
    geteingabefeld *getKmStand = nullptr;

protected:
    void zusatzLesen(vz::kl::Termin &t) const override;
    void zusatzZeigen(const vz::kl::Termin &t) override;
};

// Form vefumawart, "Planung Wartung": the maintenance dates (`fumawart`) of one
// vehicle or machine from the year chosen in "Termine ab" on, with the entry
// area below the list. Only the maintenance kinds of `wart` (`perswart` false)
// are offered and looked up. Each listed row is found by its record number
// (hidden column 14), never by its key, which an edit may give two rows; a
// double click loads the row itself, so a remark keeps its lines and its ";". A
// row deleted meanwhile elsewhere gives one German line and nothing is
// written. A done appointment whose kind repeats proposes its follow-up
// (vz::kl::folgetermin); a follow-up on a taken day is skipped silently.
class vefumawart : public frmstammdaten, private vz::kl::Terminablage {
    Q_OBJECT
public:
    explicit vefumawart(const QString &pcart = {}, const QString &pcFuma_nr = {}, const QDate &pdDatum = {},
                        const QString &pcZeit = {}, QWidget *parent = nullptr);
    ~vefumawart() override;

    labfuehrungstext *labFahrzeug = nullptr;
    vz::kl::suchenfeld *getSuchenFuma = nullptr;
    getcombobox *getcboJahr = nullptr;
    olelistbox *oleListbox = nullptr;
    fumaterminerfassung *Eingabe = nullptr;
    cmdbutton *CmdAnlagen = nullptr;
    cmdbutton *butdruckue = nullptr;
    cmdbutton *BUTABBRECHEN1 = nullptr;
    // the reports of group "QFUMA", key the kind and number of the shown vehicle
    druckenregr *druckenRegr = nullptr;
    // "07_fumawartung.pdf"
    cmdhelp *Cmdhelp1 = nullptr;

    QString cSatzart;
    QString cFuma_nr;

    bool Init() override;
    void Activate() override;

    void listboxfuellen();
    // A double click on a list row: the row, read by its record number.
    void zeileLaden(int zeile);
    void fahrzeugGewaehlt(const QString &satzart, const QString &nr);
    void anlagen();
    // "Übersicht drucken": the list as shown, with the layout of the program
    // catalogue row, over curDrucken.
    Q_INVOKABLE bool uebersichtdrucken() override;

private:
    // vz::kl::Terminablage
    bool terminVorhanden(const QDate &datum, const QString &vonuhr) override;
    bool terminAmTag(const QDate &datum) override;
    std::optional<int> wiederholung(const QString &wart_nr) override;
    Ergebnis einfuegen(const vz::kl::Termin &termin, bool folgetermin) override;
    Ergebnis aendern(const vz::kl::Termin &termin) override;
    Ergebnis loeschen() override;
    void listeFuellen() override { listboxfuellen(); }
    void verworfen() override
    {
        m_satz = 0;
        lGeaendert = false;
    }

    vz::db::Cursor *termine() const;
    bool aufSatz(qint64 satz);
    bool zeilenwerte(const vz::kl::Termin &t);
    bool schreiben();
    vz::kl::Termin ausZeile() const;
    vz::db::Condition fahrzeug() const;

    struct Art {
        QString bez;
        int wdh = 0;
    };
    QHash<QString, Art> m_arten; // by trimmed wart_nr
    qint64 m_satz = 0;           // the record number of the row loaded for change
    bool m_fest = false;
    QDate m_datum;
    QString m_zeit;
};
