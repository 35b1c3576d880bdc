#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/anfrageutil/anlagenarchiv.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class butweiterabbrechen;
class cmdbutton;
class olelistbox;

// Form veanlagen, "Anlagen": the files of one order ("AUFTANFR"), one planned
// job ("AUFTANFRPLAN") or one request ("ANFR"), opened with the mode, the edit
// flag, the key and the plan number; it works in the caller's set of open
// tables. Program right "veauanan" (read right: no save).
//
// Two lists: the order's or plan's own files (`auftanla`) and those of the
// request the order or plan came from (`anlage`), each archive unpacked into
// a fresh folder under the temporary folder ("VRAU-" + order number for the
// order's own archive, "VRAN-" + order number for a plan's and each request
// archive, a random suffix each). In the main program the order list is
// edited and stored and the request list only shown; in the request client
// (program code VR_AUFT) the roles are swapped. "..." adds a file to the
// edited list (not twice), "Löschen" removes its selected entry, "Speichern"
// stores the edited list as the owner's archive (programs/anfrageutil/
// anlagenarchiv.h, with the plan flag) and closes; a save that fails is
// named in German and the form stays open with its lists. An archive of the
// edited list that cannot be unpacked is named and the form does not save
// over it. Closing removes the folders (a file held open keeps its folder).
class veanlagen : public frmbasisform {
    Q_OBJECT

public:
    veanlagen(const QString &WasTun, bool bearbeiten, const QString &cKey, int nPlan, QWidget *parent = nullptr);
    ~veanlagen() override;

    QLabel *labAauftrag = nullptr;
    olelistbox *oleListbox = nullptr;
    QLabel *labAnfrage = nullptr;
    olelistbox *oleListboxAnlagen = nullptr;
    QLabel *imgAnlage = nullptr;
    QLabel *labAnlageZu = nullptr;
    cmdbutton *butBild = nullptr;
    QLineEdit *getBild = nullptr;
    QLabel *labName = nullptr;
    QLineEdit *getBezeichnung = nullptr;
    cmdbutton *butLoeschen = nullptr;
    butweiterabbrechen *butSpeichernAbbrechen = nullptr;

    bool Init() override;
    void done(int result) override;

    Q_INVOKABLE void Bild();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Speichern();
    Q_INVOKABLE void Oeffnen();

    // The list that is edited and stored (order list in the main program,
    // request list in the request client).
    olelistbox *bearbeiteteListe() const;
    // The paths of a list in list order.
    static QStringList pfade(const olelistbox *liste);
    QStringList entpackOrdner() const { return cAnlagen; }
    QString vorschauDatei() const { return m_vorschau; }
    qint64 anfrageNr() const { return m_anfrageNr; }
    QString schluessel() const { return cKey; }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool eigentuemerLesen();
    void listenFuellen();
    void auswahl(olelistbox *liste);
    void vorschauLeeren();

    QString WasTun;
    bool bearbeiten = true;
    QString cKey;
    QString m_key; // as passed
    int nPlan = 0;
    QStringList cAnlagen;
    QString LetzterPfad;
    QString bilderpfad;
    bool m_client = false;
    qint64 m_anfrageNr = 0;
    bool m_nichtGelesen = false; // an archive of the edited list could not be unpacked
    olelistbox *m_aktiv = nullptr; // the list of the chosen entry
    QString m_vorschau;
};

void veanlagenAnmelden();
