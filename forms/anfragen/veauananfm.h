#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/anfrageutil/anlagenarchiv.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class butweiterabbrechen;
class buthinzufuegenloeschen;
class olelistbox;

// Form veauananfm, "Anlagen": the files of one vehicle, machine or inventory
// item, kept as one archive in `fumaanla` (programs/anfrageutil/
// anlagenarchiv.h). Opened by the vehicle forms with the calling form, the
// table name "FUMAANLA" and the key (kind letter + vehicle number); it works
// in the caller's set of open tables. Program right "veauananda".
//
// The stored archive is unpacked into a fresh folder under the temporary
// folder (its name up to the first "." and a random suffix); the list shows
// its files, the preview the chosen one, a double click opens it. With full
// right "Hinzufügen" adds a file (not twice), "Löschen" removes the selected
// entry, "Weiter" stores the list as the new archive (an empty list deletes
// the row) and closes; a save that fails is named in German and the form
// stays open with its list. An archive that cannot be unpacked (the wrong
// password, a member leading out of the folder) is named, and the form then
// only shows: its list cannot replace what it could not read. Closing removes
// the unpack folder (a file held open keeps it).
class veauananfm : public frmbasisform {
    Q_OBJECT

public:
    veauananfm(QObject *oHaupt, const QString &cAlias, const QString &satzkey, QWidget *parent = nullptr);
    ~veauananfm() override;

    olelistbox *oleListbox = nullptr;
    QLabel *imgAnlage = nullptr;
    buthinzufuegenloeschen *butHinLoe = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    bool Init() override;
    void done(int result) override;

    Q_INVOKABLE void Hinzufuegen();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Oeffnen();

    // The paths of the list in list order; the unpack folder; the file the
    // preview shows ("" for none or a text).
    QStringList pfade() const;
    QString entpackOrdner() const { return cAnlagen; }
    QString vorschauDatei() const { return m_vorschau; }

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void zeigen();

    QPointer<QObject> oHaupt;
    QString cAlias;
    QString satzkey;
    QString cAnlagen;
    QString LetzterPfad;
    QString m_vorschau;
    bool m_nurAnzeigen = false;
    vz::anfr::Anlageneigner m_eigner;
};

void veauananfmAnmelden();
