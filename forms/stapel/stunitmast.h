#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/stapelutil/mastxml.h"

#include <QList>

class cmdbutton;
class getkontroll;
class gettext100;

// The device input mask's settings (`stunitmast`, "Führungstexte"): per field of
// the devices' booking mask mandatory or hint, shown, guide text and message,
// written as `mast.xml` in the working folder by "Speichern" (full right of
// the program entry stvsfm) and shown through the desktop. Every opening
// starts from the defaults.
class stunitmast : public frmbasisform {
    Q_OBJECT
public:
    explicit stunitmast(QWidget *parent = nullptr);
    ~stunitmast() override;

    bool Init() override;
    void maskeinit();
    // Writes the file; false when it could not be written.
    bool speichern();
    // The rows as the form holds them now.
    QList<vz::stap::Maskenfeld> felder() const;

    QList<getkontroll *> GetChkPflicht, GetChkHinweis, GetChkAnzeigen, GetChkMeldung;
    QList<gettext100 *> GettextFuehrung, GettextMeldung, GettextObjekt, GettextLabel;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    // Where the file goes; the working folder's mast.xml unless a test sets it.
    static QString &dateipfad();
};

void stunitmastAnmelden();
