#pragma once

#include "klassen/glforms/frmbasisform.h"

class butweiterabbrechen;
class getzeitraum;
class labfuehrungstext;
class saytext;

// Clearing the capture tables of mobile devices and scanners (`vedelpack`,
// opened by name with the mode; "SCAN" is the only one): the scanner import
// file is copied and emptied, the correction copy and the capture tables lose
// their rows up to the end of the chosen period. The form asks and shows;
// DeleteScan (programs/syreorg/erfassungloeschen.h) decides and writes.
void vedelpackAnmelden();

class LoeschenTabellen : public frmbasisform {
    Q_OBJECT
public:
    explicit LoeschenTabellen(const QString &cWas, QWidget *parent = nullptr);
    ~LoeschenTabellen() override;

    bool Init() override;
    // "Löschen": asks for the limit day, logs the answer, runs the deletion
    // and closes the form whatever it did.
    Q_INVOKABLE void Loeschen();

    QString cWas;
    QString ScanKorrFile;

    saytext *SayScanFile = nullptr;
    getzeitraum *getVonBis = nullptr;
    labfuehrungstext *sayAchtung = nullptr;
    butweiterabbrechen *Butweiterabbrechen1 = nullptr;
};
