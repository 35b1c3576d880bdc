#pragma once

#include "anwendung/projektapplikation.h"
#include "klassen/projekt/startdienste.h" // cExeReport
#include "klassen/projekt_report/tbstandardreport.h"
#include "programs/glutil/globerflaeche.h"

#include <optional>

// The report program (program code VR_REPORT): lists and evaluations only.
// After the login it opens the report catalogue `glrepo`; behind it the main
// window shows the empty start mask `startmaske_report` and the report
// toolbar `tbStandardReport` with the business-year choice, which switches
// the year through the program's Datenwechsel service (the start program
// installs it; see klassen/projekt_report/tbstandardreport.h).
//
// Its settings object is a projektumgebung_report read from the default ini
// file (setting `inidatei`) of the working folder: there is no tenant choice,
// no error handler, no schema update or version check at start, no login by
// start arguments and none by the account name.
class projektapplikation_report : public projektapplikationbasis {
    Q_OBJECT

public:
    explicit projektapplikation_report(hauptfenster *fenster = nullptr, QObject *parent = nullptr);
    ~projektapplikation_report() override;

    // `pcProgramm`: the program part ("HAUPT" without one).
    bool Init(const QString &pcProgramm = QString()) override;
    // The start and, once a user is logged in, the event loop.
    bool Do() override;
    // The start without the event loop: true when a user is logged in.
    bool Starten();

    // The first-install rewrite of the ini file (marker file "setini" in the
    // working folder): the lines of the keys DATENPFAD, IMPORTPFAD,
    // EXPORTPFAD, SETPATH, TVDATPFAD and TKDATPFAD (compared trimmed, in upper
    // case, over the key's length) are replaced by the working folder and its
    // subfolders "Import", "Export", "dat", "text" and "export", the settings
    // take the same values, every other line stays. The new file is written
    // beside the old one and put in its place in one step: when it cannot be
    // written, the old file stays as it was, "Fehler beim Schreiben der
    // INI-Datei !" is shown and the answer is false. A file that cannot be
    // read gives "Fehler beim Öffnen der INI-Datei !" and false. In both cases
    // the marker stays, so that the next start tries again. Once written, the
    // marker is deleted and the installation record gets today as `instdat`
    // and an empty `upddat`.
    bool setini();

    void StartMaskeAnzeigen() override;
    // The main menu START_REPORT on the main window (not with cExe "UPDATE").
    void DoMenu() override;
    // After the base's end of the run: the menu bar as it was before.
    void Destroy() override;

    // What the report toolbar's business-year switch asks of the program:
    // its data session, closing and opening the data, the installation memo,
    // the schema update, the caption and the program's version. The start
    // program installs it (vz::kl::setDatenwechsel) for the program's run and
    // removes it before the object goes.
    vz::kl::Datenwechsel &datenwechsel();

    // The report a caller chose (the program's arguments, glReportVorwahl):
    // after the login it becomes the settings `torepokey` and `toreposeek`
    // before the catalogue opens, which then opens that entry instead of
    // listing the groups.
    void setReportVorwahl(std::optional<glReportVorwahlwerte> vorwahl) { m_vorwahl = std::move(vorwahl); }

protected:
    QString standardToolbar() const override { return QStringLiteral("tbStandardReport"); }
    LoginProgramm loginProgramm() const override;
    // Opens the report catalogue glrepo (through the table of forms).
    virtual void glrepoOeffnen();

private:
    class Jahreswechsel;
    std::unique_ptr<Jahreswechsel> m_datenwechsel;
    std::optional<glReportVorwahlwerte> m_vorwahl;
};

