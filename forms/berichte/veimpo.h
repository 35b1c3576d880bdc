#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <functional>

class cmdbutton;
class cmddreipunkt;
class labfuehrungstext;
class olelistbox;
class saytext;

// "Importieren" (`veimpo`) in the table of forms: the import folder "Pfad"
// with its "..." chooser, the list of import entries the installation offers
// and the button "Import", which runs the selected entries in list order
// through vz::austausch::importieren (programs/austausch/lieferungen.h).
void veimpoAnmelden();

class veimpo : public frmbasisform {
    Q_OBJECT
public:
    explicit veimpo(QWidget *parent = nullptr);
    ~veimpo() override;

    bool Init() override;
    // Builds the import list (once, when the form starts).
    Q_INVOKABLE void listefuellen();
    // The "..." button: the folder dialog "Importverzeichnis"; its answer
    // replaces the shown folder, also when it is empty.
    Q_INVOKABLE void ordnerWaehlen();
    // The button "Import".
    Q_INVOKABLE void importStarten();

    // The folder dialog; tests put their own in (empty: the platform's).
    using Ordnerwahl = std::function<QString(QWidget *eltern, const QString &start)>;
    static void setOrdnerwahl(Ordnerwahl wahl);

    labfuehrungstext *labPfad = nullptr;
    saytext *getPfad = nullptr;
    cmddreipunkt *butPfad = nullptr;
    olelistbox *lstImport = nullptr;
    cmdbutton *butImport = nullptr;

    // The installation's name lines as the form found them at its start: a
    // tenant copy keeps them.
    QString name1, name2;
};
