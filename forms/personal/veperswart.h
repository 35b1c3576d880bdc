#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/glforms/frmstammdaten.h"
#include "klassen/projekt/terminerfassung.h"

#include <QHash>

class QLabel;
class cmdbutton;
class getcombobox;
class labfuehrungstext;
class olelistbox;

// Form veperswart, "Termine Mitarbeiter": the appointments of one person in
// table `perswart`, listed from the year chosen in "Termine ab" on, with the
// shared appointment entry area (terminerfassung) below the list. Only the
// appointment kinds of `wart` whose flag `perswart` is set are offered and
// looked up. Each row is found by its `sysid` (10 characters, made at insert,
// unique: random over 36^10 and checked against the table); a double click
// loads the row itself for change, so a remark keeps its lines and its ";". A
// row deleted meanwhile elsewhere is reported and writes no log record. Log
// records ("Neuer Termin: ", "Termin bearbeitet: ", "Termin angelegt: ",
// "Termin geloescht: ") follow only a successful save.
class veperswart : public frmstammdaten, private vz::kl::Terminablage {
    Q_OBJECT
public:
    explicit veperswart(const QString &persNr, QWidget *parent = nullptr);
    ~veperswart() override;

    QLabel *labName = nullptr;
    labfuehrungstext *labJahr = nullptr;
    getcombobox *getcboJahr = nullptr;
    olelistbox *oleListbox = nullptr;
    terminerfassung *Eingabe = nullptr;
    cmdbutton *BUTABBRECHEN1 = nullptr;

    bool Init() override;
    void Activate() override;

    // The list for the chosen year and later.
    void listboxfuellen();
    // A double click on a list row: the row, read by its sysid, for change.
    void zeileLaden(int zeile);
    QString personNr() const { return m_persNr; }

    // Makes a text of 10 characters (digits and capitals) that no row of
    // `perswart` carries as its sysid.
    static QString neueSysid(vz::db::Cursor &perswart);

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
        m_sysid.clear();
        lGeaendert = false;
    }

    vz::db::Cursor *termine() const;
    bool aufSysid(const QString &sysid);
    bool schreiben(const QString &logtext);
    void zeilenwerte(const vz::kl::Termin &t);

    struct Art {
        QString bez;
        int wdh = 0;
    };
    QString m_persNr;
    QString m_name;
    QString m_sysid;
    QHash<QString, Art> m_arten; // by trimmed wart_nr
};

// Enters veperswart in the table of forms (argument: the person number).
void veperswartAnmelden();
