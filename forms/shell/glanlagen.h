#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

#include <functional>

class QLabel;
class butweiterabbrechen;
class buthinzufuegenloeschen;
class olelistbox;

// Form glanlagen, "Anlagen": a list of files attached to something by path.
// Each entry is a name and the full path of a file that stays where it is.
// The list comes in as text (one entry per line: the name, ";", the path,
// each line ended by CR; a line without ";" is no entry, the name is the text
// before the first ";", the path all after it) and goes back the same way
// after "Weiter"; "Abbrechen" and Escape leave it as it was. The form stores
// nothing itself.
//
// Selecting an entry shows the file in the preview (a picture scaled to fit;
// for another file its name, for a missing file that it is not there). A
// double click on the entry or on the preview opens the file with the
// program the desktop has for it (glDocumentOpen, which names a missing file).
//
// With changes allowed and full rights (program right "veauanan"):
// "Hinzufügen" chooses a file in the file dialog, which starts in the folder
// the last file was added from, or while there is none in setting
// `AnlagenPfad` when that folder exists; the entry's name is the file name
// cut before its first "." and cleaned with glMemofilter (so a name without
// "." is empty); a path that is already listed (compared trimmed) is not
// added twice. A path holding a line break cannot be kept in the list text
// and is refused with a message. "Löschen" removes the selected entry ("Sie
// müssen erst eine Anlage auswählen!" without one). The working folder of
// the program is never changed.
class glanlagen : public frmbasisform {
    Q_OBJECT

public:
    glanlagen(const QString &gcBilder, bool plAendern, QWidget *parent = nullptr);
    ~glanlagen() override;

    olelistbox *lstAnlagen = nullptr;
    QLabel *labVorschau = nullptr;
    buthinzufuegenloeschen *butHinzufuegenLoeschen = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    bool Init() override;

    // "Hinzufügen", "Löschen", "Weiter".
    Q_INVOKABLE void Hinzufuegen();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Weiter();
    // Opens the file of the current entry (double click on it or the preview).
    Q_INVOKABLE void Oeffnen();

    // The list as text, in list order (what "Weiter" hands back).
    QString listeAlsText() const;
    // Whether "Weiter" closed the form.
    bool uebernommen() const { return m_uebernommen; }
    // The folder the last file was added from ("" until one was added).
    QString letzterPfad() const { return LetzterPfad; }

    // The entries of a list text: name and path of each line with ";".
    struct Eintrag {
        QString name;
        QString pfad;
        bool operator==(const Eintrag &) const = default;
    };
    static QList<Eintrag> eintraege(const QString &gcBilder);
    // The name an added file gets.
    static QString anlagenName(const QString &datei);

    // The file dialog of "Hinzufügen": opened in `startordner` (empty: the
    // working folder), showing all files, its file-name label "Anlagen";
    // answers the chosen file or "" when it was left without one. Tests
    // install their own; an empty function restores the dialog.
    using Dateiwahl = std::function<QString(QWidget *eltern, const QString &startordner)>;
    static void setDateiwahl(Dateiwahl wahl);

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void vorschauZeigen();
    void vorschauLeeren();

    QString m_gcBilder;
    bool m_aendern = false;
    bool m_uebernommen = false;
    QString LetzterPfad;
    QString m_vorschauPfad;
};

// Runs glanlagen over `gcBilder` through the form runner; after "Weiter"
// `gcBilder` holds the edited list and the answer is true, otherwise it is
// unchanged and the answer false.
bool glanlagenBearbeiten(QString &gcBilder, bool plAendern);
