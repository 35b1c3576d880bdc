#pragma once

#include "klassen/glbericht/oreport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class frmbasisform;
class frmvonbisnurorder;

// The report parameter forms that the report catalogue names in
// `glrepo.doform`, by name. A catalogue entry never runs code of its own: the
// name it holds is looked up in this table, and a form that is not in it is
// reported, never started. The subsystems register their parameter forms when
// the program starts (tests register their own).

// What a parameter form is opened with: either the launcher's report object
// (the layout chosen in the launcher, `bericht`), or, for the direct readers
// of the catalogue (the invoicing dispatch), the entry's layout text (a
// layout name, a comma list or layout lines) and its parameter text.
struct Berichtsformaufruf {
    std::optional<oreport> bericht;
    QString berichte;
    QString parameter;

    // The parameter text of the call: the chosen layout's, or the one given.
    QString parameterText() const { return bericht ? bericht->parameter : parameter; }
};

// Makes the form of a call; nullptr when it cannot be made (the factory has
// then said why).
using Berichtsformfabrik = std::function<std::unique_ptr<frmbasisform>(const Berichtsformaufruf &aufruf)>;

// Registers the parameter form `name` (case and surrounding blanks ignored);
// an empty factory removes it.
void glBerichtsformRegistrieren(const QString &name, Berichtsformfabrik fabrik);
// Whether a parameter form of that name is registered.
bool glBerichtsformVorhanden(const QString &name);
// The registered names, in lower case and sorted.
QStringList glBerichtsformen();

// What the launcher hands over with a catalogue entry besides the call: the
// entry's hint text and help document, which the parameter form shows (its
// properties `infotext` and `pdf`, where it has them).
struct Berichtsformeintrag {
    QString info;
    QString pdf;
};

// Opens the parameter form `name` modally (the form runner) with the call.
// An unknown name gives "Das Anwahlprogramm '<name>' ist in diesem Programm
// nicht vorhanden." (box "Fehler") and opens nothing. False when the form
// did not open.
bool glBerichtsformOeffnen(const QString &name, const Berichtsformaufruf &aufruf,
                           const Berichtsformeintrag &eintrag = {});

// What a parameter form of the class frmvonbisnurorder takes of a call,
// before it runs: from the launcher the report object (its `oReport`) and the
// chosen layout's name (without ".frx") as `cbericht`; from a direct reader
// the layout text as `cbericht`.
void glBerichtsformAufrufUebernehmen(frmvonbisnurorder &form, const Berichtsformaufruf &aufruf);
