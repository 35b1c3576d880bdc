#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

// The business-year switch of the start masks: one procedure, run by every
// start mask that has the year list, with the differences of its program.
//
// The data of the current business year lie in the folder "dat", those of a
// past year in the sibling folder "dat" followed by the year's four digits;
// each folder holds its own database (on PostgreSQL: the schema named after
// the folder). Switching opens the chosen year's database as the program's
// data session in place of the open one, rereads the settings, logs the user
// in again, checks the data's version, runs the schema update, rebuilds the
// main window's caption and the settings taken from the installation record.
//
// Nothing changes before the chosen year's database is open: a missing
// folder, or a database that cannot be opened, leaves the open database and
// every setting as they were (the reason is shown).

namespace vz::kl {

// What the application object does for the switch; it installs itself with
// setJahreswechselDienst for its lifetime.
class JahreswechselDienst {
public:
    virtual ~JahreswechselDienst() = default;
    // Opens the database of `ordner` (a folder of this machine) as the
    // program's data session, in place of the open one. When it cannot be
    // opened the open database stays as it is and the answer is false, after
    // a German message.
    virtual bool jahresDatenbankOeffnen(const QString &ordner) = 0;
    // Reads the installation memo `info.mini` into the settings.
    virtual void jahresMinilesen() = 0;
    // The login with settings `kennwort` and `passwort` against the open
    // database's user table (it shows its own messages).
    virtual bool jahresLogin() = 0;
    // The version check of the data; false after its message.
    virtual bool jahresVersionPruefen() = 0;
    // The schema update of the opened database.
    virtual void jahresDatenbankUpdate() = 0;
    // Ends the program (the data are too old for it).
    virtual void jahresProgrammBeenden() = 0;
    // The main window's caption.
    virtual void jahresCaption(const QString &caption) = 0;
    // The version of the running program: its file's, else `infoVersion`.
    virtual QString jahresProgrammVersion(const QString &infoVersion) = 0;
    // Closes the program's data session and database (nothing of the data
    // folder stays open but its shared hold), before its database is replaced
    // by a restore; jahresDatenbankOeffnen opens it again.
    virtual void jahresDatenbankSchliessen() {}
};
void setJahreswechselDienst(JahreswechselDienst *dienst);
JahreswechselDienst *jahreswechselDienst();

// Where the programs differ.
struct JahreswechselRegeln {
    // Step 7: the user is logged in again in the chosen year; a user unknown
    // there (other than the built-in administrator) gets "Der Benutzer '<id>'
    // existiert im Jahr <year> nicht!" and " Bitte erst anlegen." and keeps
    // his rights and data.
    bool anmelden = true;
    // Step 8: the version check of the data; a failure ends the program.
    bool versionPruefen = true;
    // Step 14: the time preprocessing form `vepevove` for a past year whose
    // `vvdat` lies on or before (BisJahresende) or before (VorJahresende) its
    // business-year end; never (Nie).
    enum class Vorverarbeitung { BisJahresende, VorJahresende, Nie };
    Vorverarbeitung vorverarbeitung = Vorverarbeitung::BisJahresende;
    // Step 15: `lfdJahr` true for the current year, false for a past year
    // (Jahr); or true only for a past year whose `vvdat` lies before its
    // business-year end, false otherwise (Vorverarbeitet, the system mask).
    enum class LfdJahr { Jahr, Vorverarbeitet };
    LfdJahr lfdJahr = LfdJahr::Jahr;
};

enum class JahreswechselErgebnis {
    Gewechselt,     // the chosen year's database is open
    OrdnerFehlt,    // "Das gewählte Datenverzeichnis ist nicht vorhanden" shown, nothing changed
    NichtGeoeffnet, // the database could not be opened (shown), nothing changed
    ProgrammEnde,   // the version check failed: the program ends
};

// The years of the list: the year of setting `aktujahr` as four digits, then,
// newest first, the `jahr` of every `jaab` row whose `funktion` has "1" at
// position 3 (read through the current data session).
QStringList wirtschaftsjahre();

// The switch to `jahr` (an item of the list); `aktuell` when the first item
// (the current year) was chosen. It runs datenordnerWechseln for the year's
// folder and then sets `lfdJahr`.
JahreswechselErgebnis wirtschaftsjahrWechseln(const QString &jahr, bool aktuell, const JahreswechselRegeln &regeln);

// The one switch of the program's data folder, which the business-year list
// and the tenant choice run: what it opens and which steps it takes.
struct Datenordnerwahl {
    // The folder as settings hold it, which becomes setting `setpath`; empty:
    // the installation's own data folder (the SETPATH line of the settings
    // file), with every setting read anew from its class default and the file.
    QString ordner;
    // What the main window's caption shows after 17 blanks (the past year, the
    // tenant's folder), also named in the message of a user unknown there.
    QString zusatz;
    bool anmelden = true;
    bool versionPruefen = true;
    JahreswechselRegeln::Vorverarbeitung vorverarbeitung = JahreswechselRegeln::Vorverarbeitung::Nie;
};
// Opens the database of the folder in place of the open one (nothing changes
// when it cannot be opened), reads the installation memo, logs the user in
// again, checks the data's version (a failure ends the program), runs the
// schema update, sets the caption and the settings taken from the
// installation record, and opens the preprocessing form `vepevove` as the
// rule says.
JahreswechselErgebnis datenordnerWechseln(const Datenordnerwahl &wahl);

// The folder that a choice of `jahr` opens: the sibling "dat" + jahr of the
// database folder when it exists and `aktuell` is false, otherwise the
// sibling "dat"; empty when that does not exist either. `jahrGilt` tells
// whether the year's own folder was taken.
QString wirtschaftsjahrOrdner(const QString &jahr, bool aktuell, bool *jahrGilt = nullptr);

} // namespace vz::kl

// The year list of the start masks (`cboBuchungsJahr`): a drop-down list of
// the business years, outside the tab order, that cannot be opened while any
// form is open. A choice runs the switch with the mask's rules; the list keeps
// the chosen item.
class cbobuchungsjahr : public QComboBox {
    Q_OBJECT

public:
    explicit cbobuchungsjahr(QWidget *parent = nullptr);

    // Fills the list (the first item selected). Does not change `lfdJahr`.
    void fuellen();
    // The rules of the switch.
    vz::kl::JahreswechselRegeln regeln;

    // Runs the switch for item `index` as a choice of the user does.
    vz::kl::JahreswechselErgebnis waehlen(int index);

    void showPopup() override;

signals:
    // After every switch that opened a year's database.
    void gewechselt();

private:
    int m_gewaehlt = 0;
    bool m_laeuft = false;
};
