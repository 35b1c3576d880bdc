#pragma once

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/gltoolba/tbbasis.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vz::db {
class Session;
}

namespace vz::kl {

// What the business-year switch asks of the running program. The report
// program's application object installs it; without one the year cannot be
// switched (the combo says so).
class Datenwechsel {
public:
    virtual ~Datenwechsel() = default;
    // The program's data session (its main set of open tables); null while no
    // database is open.
    virtual std::shared_ptr<vz::db::Session> programmSitzung() const = 0;
    // Closes every open database and table of the program.
    virtual void datenSchliessen() = 0;
    // Makes `ordner` (a folder of this machine) the data search path and
    // opens its database `vazido` shared in the program's main set of open
    // tables, which becomes the current session. False after a German
    // message.
    virtual bool datenOeffnen(const QString &ordner) = 0;
    // The installation memo over the settings (oApp.minilesen).
    virtual void minilesen() = 0;
    // The schema update on the database just opened (oApp.DatenbankUpdate).
    virtual void datenbankUpdate() = 0;
    // The main window's caption.
    virtual void setCaption(const QString &caption) = 0;
    // The version of the running program file.
    virtual QString programmVersion() const = 0;
};

Datenwechsel *datenwechsel();
// Installs `dienst` (not owned; nullptr removes it).
void setDatenwechsel(Datenwechsel *dienst);

// Makes the toolbar classes of the report library known by name
// (tbstandardreport). Calling it again changes nothing.
void projektReportToolbarsAnmelden();

} // namespace vz::kl

// The business-year combo of the report program's toolbar: a drop-down list
// of four-digit years. It is filled when it is made: first the year of
// setting `aktujahr`, then every `jahr` of table `jaab` (in the program's
// session) whose `funktion` has "1" in its third position, newest first; it
// stands on the first entry. It cannot be entered while a form is open, so
// the year is changed only from the bare start screen.
//
// Choosing another year switches the whole program to that year's data:
//   1. the base folder is the parent of the database folder (glDBCPfad);
//   2. the year's folder is base + "dat" + year; when it does not exist the
//      current data base + "dat" are taken and the year counts as the
//      current one (the current year normally has no folder of its own);
//   3. when that folder does not exist either: "Das gewählte
//      Datenverzeichnis ist nicht vorhanden", nothing changes and the combo
//      shows the year that is open again;
//   4. every open database and table is closed;
//   5. current data: `keindat` false, the settings file is read again and
//      `setpath` is what it says (the current data folder when the file
//      cannot be read); a past year: `keindat` true, `setpath` its folder;
//   6. the database of the first folder of `setpath` is opened; when it
//      cannot be, the data open before are opened again with their settings;
//   7. the installation memo is read over the settings and the schema update
//      runs;
//   8. from `info`: `vvdat`, `euro`, `buchungsperiode` (bvondatum) and
//      `aktujahr` (jaabdatum);
//   9. the caption: `screencaption`, version, name1 and name2 of `info`
//      (each trimmed, joined by blanks), seventeen blanks and the year (none
//      for the current data), then "     (Version " + the program's version
//      + ")".
// The list of years is not built again.
class cbobuchjahr : public getcombobox {
    Q_OBJECT
public:
    explicit cbobuchjahr(QWidget *parent = nullptr);

    // The years listed, as texts.
    QStringList jahre() const;
    // Fills the list again as at creation (the combo then stands on its
    // first entry).
    void listeLesen();

    // The switch to `jahr` (as a choice in the combo runs it). False when
    // the data did not change.
    bool jahrWaehlen(const QString &jahr);
    // The year whose data are open ("" before the first choice: the first entry).
    QString offenesJahr() const { return m_offen; }

    // False while a form of the framework is open.
    bool When() override;
    // Opens the list only while the combo may be entered.
    void showPopup() override;

private:
    void zurueck();

    QString m_offen;
};

// The standard toolbar of the report program: the leave button Cmdverlassen1
// (closes the active form; with no form open it ends the program after
// asking), two separators and the business-year combo cboBuchJahr. It has no
// menu pad; it shows itself when it is made.
class tbstandardreport : public tbbasis {
    Q_OBJECT
public:
    explicit tbstandardreport(QWidget *parent = nullptr);

    cbobuchjahr *cboBuchJahr = nullptr;

    bool Init() override;
};
