#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

// The forms and windows that procedures of the libraries open. The procedure
// libraries see no widgets; the programs install what shows them, as
// glSetReportKatalog does (the desktop programs install all four when their
// screen services start; an empty function removes one). A seam that nobody
// installed writes one line to the log book and answers false.

// ---- a form by its name ---------------------------------------------------

// The programs' table of forms (vz::kl::oeffneForm): opens a form by its name
// ("veauftff") with arguments, modally; a name nobody entered shows the one
// German line of that table. `vorhanden` says whether a name is entered.
struct glFormtabelle {
    std::function<bool(const QString &name, const QVariantList &argumente)> oeffnen;
    std::function<bool(const QString &name)> vorhanden;
};
void glSetFormtabelle(glFormtabelle tabelle);

// Opens the form `pcName` with the arguments; true when it was opened. Without
// a table: the log-book line "Die Maske „<name>“ kann in diesem Programm nicht
// geöffnet werden." and false.
bool glFormOeffnen(const QString &pcName, const QVariantList &argumente = {});
// Whether the table holds the form (false without a table).
bool glFormVorhanden(const QString &pcName);

// ---- a report parameter form by its `doform` name --------------------------

// The report parameter forms of the catalogue (glBerichtsformOeffnen of the
// report subsystem), opened with the catalogue entry's layout text and its
// parameter text; an unknown name is reported there.
using glBerichtsformStarter = std::function<bool(const QString &doform, const QString &berichte,
                                                 const QString &parameter)>;
void glSetBerichtsformStarter(glBerichtsformStarter starter);
// True when the form opened. Without a starter: a log-book line and false.
bool glBerichtsformStarten(const QString &pcDoform, const QString &pcBerichte, const QString &pcParameter = {});

// ---- a report layout to the preview ---------------------------------------

// Prints the report layout `layout` (a file of the lists folder, setting
// `listenpfad`) over the open tables of the current data session into the
// preview, maximised in the main window.
using glLayoutVorschau = std::function<bool(const QString &layout)>;
void glSetLayoutVorschau(glLayoutVorschau vorschau);
// True when the preview was shown. Without one: a log-book line and false.
bool glLayoutZeigen(const QString &pcLayout);

// ---- a read-only list window -----------------------------------------------

// Shows the rows of the cursor `alias` of the current data session, every
// field a column, read only, under the caption `titel`, with the hint line
// `hinweis` when not empty; returns when the user has closed it (Esc).
using glListenfenster = std::function<void(const QString &alias, const QString &titel, const QString &hinweis)>;
void glSetListenfenster(glListenfenster fenster);
// True when the window was shown. Without one: a log-book line and false.
bool glListeZeigen(const QString &pcAlias, const QString &pcTitel, const QString &pcHinweis = {});
