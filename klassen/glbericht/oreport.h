#pragma once

#include <QString>

// The report object: one report as the report launcher hands it to a report
// parameter form, and a report form to the export dialog. Texts are empty and
// the logicals false when it is made.
class oreport {
public:
    // Report key: the group padded to 10 characters + the entry number padded to 6.
    QString key;
    // Description of the layout; the export dialog uses it as the caption of
    // its progress window and as the subject of the mail.
    QString bezeichnung;
    // Parameter text of the layout.
    QString parameter;
    // Sort options, one per line, each followed by CR.
    QString sortierungen;
    // Full path of the layout file (as the settings hold paths: setting
    // `listenpfad` + name + ".frx").
    QString report;
    // Address (or addresses) the output is mailed to; may be empty.
    QString emailto;
    // The layout is to be opened for editing.
    bool Bearbeiten = false;
    // The report is to be put out without asking.
    bool DirektDruck = false;
};
