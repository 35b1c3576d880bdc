#pragma once

#include "klassen/glbericht/oreport.h"
#include "klassen/glforms/frmbasisform.h"

#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class butseitenvorschau;
class cmddrucken;
class cmdexcel;
class cmdexport;
class cmdpdf;
class cmdvorschau;
class getcombobox;
class getkontroll;
class glFortschrittObjekt;
class labfuehrungstext;
class lin3d;

// The report parameter form ("Drucken"): the dialog in which the user sets
// the range, order and options of a list and then prints it, previews it,
// hands it to the spreadsheet program, exports it into a file or writes it
// as PDF. A derived form supplies its selection controls and the hook
// Verarbeitung, which gathers the rows into the working cursor `curDrucken`
// of the form's open tables; the layouts lie in the lists folder (setting
// `listenpfad`, a layout is the folder + name + ".frx").
//
// `cbericht` names the report: one name, or several lines (each a name,
// optionally ";" and a description) among which the user chooses in the
// report choice (vz::kl::setBerichtswahl); names separated by commas count as
// lines. A derived form sets it before the form runs (before Init).
//
// The verbs (the strip's buttons, the toolbar tbListenAuswertungenExcel and
// its "Drucken" pad: Ctrl+P print, Ctrl+S preview, Ctrl+E Excel, Ctrl+X
// export, Ctrl+F PDF) each run Sortierung, then Verarbeitung; when that
// answers false, "Es wurden keine entsprechenden Datensätze gefunden !" and
// nothing is put out. Each chosen layout in turn: a missing layout file
// gives its name, CR and "Die hinterlegte Liste ist nicht vorhanden!" and
// the run ends there (layouts before it are out); a faulty layout, a field
// naming a column that curDrucken lacks and a file that cannot be written
// are reported with the layout and the place, and end the run too.
//
// With `mitgrafik` the form offers a chart of curGrafik (the chart window,
// vz::kl::setGrafikfenster); "Grafik drucken" makes the chart picture
// (KORVA_TEMP.GIF in the temporary folder) before each output so that the
// layouts print it, "Grafik nach Druck löschen" deletes it afterwards. With
// `MitAufAb` the form offers a descending sort of curDrucken by the column
// of getcboSortAufAb.
//
// When the form first shows it writes the log record "Drucken: " and its
// caption (glLogbuch). A derived form that prints at once from its Init and
// answers false never shows and writes none.
class frmvonbisnurorder : public frmbasisform {
    Q_OBJECT

    Q_PROPERTY(QString cbericht MEMBER cbericht)
    Q_PROPERTY(QString corderby MEMBER corderby)
    Q_PROPERTY(QString cwhere MEMBER cwhere)
    Q_PROPERTY(bool lVorschauButton MEMBER lVorschauButton)
    Q_PROPERTY(bool lExcelButton MEMBER lExcelButton)
    Q_PROPERTY(bool lExportButton MEMBER lExportButton)
    Q_PROPERTY(bool lPdfButton MEMBER lPdfButton)
    Q_PROPERTY(bool showtoolbar MEMBER showtoolbar)
    Q_PROPERTY(QString infotext MEMBER infotext)
    Q_PROPERTY(QString pdf MEMBER pdf)
    Q_PROPERTY(QString pdfpraefix MEMBER pdfpraefix)
    Q_PROPERTY(bool mitgrafik MEMBER mitgrafik)
    Q_PROPERTY(int grafiktyp MEMBER grafiktyp)
    Q_PROPERTY(bool MitAufAb MEMBER MitAufAb)
    Q_PROPERTY(bool lOhneDetail MEMBER lOhneDetail)
    Q_PROPERTY(bool lexcelcsv MEMBER lexcelcsv)
    Q_PROPERTY(bool lexcelfelder MEMBER lexcelfelder)

public:
    explicit frmvonbisnurorder(const QString &formName, QWidget *parent = nullptr);
    ~frmvonbisnurorder() override;

    // ---- properties
    // The report: one name, or lines of name [";" description].
    QString cbericht;
    // Free for the derived form; the class does not read them.
    QString corderby;
    QString cwhere;
    // The output verbs the toolbar, its pad and the strip offer (with
    // lDruckenButton of the base form), all true.
    bool lVorschauButton = true;
    bool lExcelButton = true;
    bool lExportButton = true;
    bool lPdfButton = true;
    // The strip of output buttons at the bottom: the form grows by 35 pixels
    // for it when it opens.
    bool showtoolbar = true;
    // The hint beside the info button (the catalogue entry's `info`) and the
    // name of the report's help document (`pdf`, a PDF file of the folder
    // "DOCS" below the working folder).
    QString infotext;
    QString pdf;
    // The file-name prefix of PDF output (setting `pdfpräfix`).
    QString pdfpraefix;
    // The form offers a chart; the chart kind handed to the chart window (51
    // "Säulen gruppiert").
    bool mitgrafik = false;
    int grafiktyp = 51;
    // The form offers a descending sort (getAbSort, getcboSortAufAb).
    bool MitAufAb = false;
    // Print and preview show only the group and summary bands, no detail
    // lines (export and PDF always hold the whole layout).
    bool lOhneDetail = false;
    // false: Excel writes curDrucken as a spreadsheet itself; true: the hook
    // csvfelderfuellen carries the export out.
    bool lexcelcsv = false;
    // true: the hook excelfelderfuellen prepares curDrucken before the
    // spreadsheet is written.
    bool lexcelfelder = false;
    // The report object handed to the export dialog; the class sets
    // `bezeichnung` and `report` to the layout.
    oreport oReport;
    // The progress object of PDF output; none (the default): a progress
    // window, whose Ctrl+C stops the file.
    glFortschrittObjekt *fortschritt = nullptr;

    // ---- members
    QFrame *sharpToolbar = nullptr;          // the strip's band
    cmdvorschau *cmdAwInfo = nullptr;         // info button, opens the help document
    labfuehrungstext *Labfuehrungstext1 = nullptr; // "Sortiert nach"
    getcombobox *getOrderBy = nullptr;       // the derived form sets its rows
    labfuehrungstext *Labfuehrungstext2 = nullptr; // "Von"
    labfuehrungstext *Labfuehrungstext3 = nullptr; // "Bis"
    lin3d *Lin3d1 = nullptr;
    butseitenvorschau *butGrafik = nullptr;   // "\<Grafik": the chart window
    getkontroll *getAbSort = nullptr;         // "Absteigend"
    getkontroll *getctrlGrafikDrucken = nullptr;
    getkontroll *getctrlGrafikLoeschen = nullptr;
    QWidget *tbDrucken = nullptr;             // the output buttons
    cmddrucken *Cmddrucken1 = nullptr;
    cmdvorschau *Cmdvorschau1 = nullptr;
    cmdexcel *Cmdexcel1 = nullptr;
    cmdexport *Cmdexport1 = nullptr;
    cmdpdf *Cmdpdf1 = nullptr;
    getkontroll *getPdfprint = nullptr;       // "PDF drucken" (carried, read by no verb)
    getkontroll *GetPdfOpen = nullptr;        // "PDF Ausgabe": open the PDF once written
    getkontroll *Getcsv = nullptr;            // "XLS-Ausgabe"
    QLabel *labAwInfo = nullptr;              // "Hinweis" or infotext
    getcombobox *getcboSortAufAb = nullptr;   // the sort column; "nosort" = none

    // ---- verbs
    // Print (true: the printer dialog, then the printer) or preview (false:
    // maximised, printed from there after the printer choice); with
    // `plExport` each layout goes to the export dialog instead (false when
    // the program has none). True when the run reached its end; a printer
    // dialog left without a choice is no failure.
    Q_INVOKABLE virtual bool Drucken(bool plDrucken = false, bool plExport = false);
    // Drucken(false, true).
    Q_INVOKABLE virtual bool Export();
    // The spreadsheet copy of curDrucken (see lexcelcsv, lexcelfelder): a
    // save dialog in the folder of setting `tkDatPfad` with a new name and
    // the extension of setting `tkEndung`; the file is opened in the
    // spreadsheet program.
    Q_INVOKABLE virtual void Excel();
    // Each chosen layout as a PDF file in the folder of the environment
    // variable TMP: named `pdfpraefix` or the report's name, "_", the time
    // HH_MM_SS, "_" and the layout's number in the run in two digits (n
    // counts the chosen layouts from 1), ".pdf"; a name taken already (a run
    // within the same second) gets "_2", "_3", ... so that no earlier file is
    // overwritten. Opened once written when "PDF Ausgabe" is ticked. True
    // when every layout was written.
    Q_INVOKABLE virtual bool druckenPDF();
    // The files the last druckenPDF wrote (paths of this machine).
    QStringList pdfDateien() const { return m_pdfDateien; }

    // ---- chart and sort
    // Deletes the chart picture named in curGrafikIni.Grafik_Datei when it
    // exists and empties the name; a missing file keeps its name.
    Q_INVOKABLE void grafikloeschen();
    // Title and number of value columns into the one row of curGrafikIni
    // (inserted when it has none); the selected table stays selected.
    void grafikinifuellen(const QString &pcGrafik_Kopf, int pnAnzahl_Spalten);
    // Direct (from the output verbs): only while "Grafik drucken" is ticked
    // and no picture is named yet, the picture is named and made without
    // showing the chart. Otherwise (the chart button) Sortierung and
    // Verarbeitung run and the chart window shows. Both need rows in
    // curDrucken; curDrucken stands on its first row afterwards.
    Q_INVOKABLE void grafikerstellen(bool plDirektDrucken = false);
    // With `mitgrafik` curGrafikIni and curGrafik empty; in every case curInfo
    // a copy of the installation record `info`. False after the message when
    // a cursor cannot be made.
    Q_INVOKABLE virtual bool cursor_create();
    // Replaces curDrucken by a copy of itself ordered by `pcSort` (else the
    // value of getcboSortAufAb), descending while "Absteigend" is ticked;
    // nothing while the combo says "nosort". The key is one column or several
    // joined by ","; a name that is no column of curDrucken is reported and
    // nothing is sorted.
    void sortaufab(const QString &pcSort = {});
    // The strip: band, info label and info button at the bottom edge.
    void settoolbarposition();
    // The output buttons: 125 pixels from the right edge and 32 above the
    // bottom, or at the place given.
    void setposition();
    void setposition(int pnLeft, int pnTop);
    // The info button's Click: the report's help document.
    Q_INVOKABLE void infoZeigen();

    // ---- hooks the derived form supplies (here: nothing, true)
    // Prepares the order of the rows.
    Q_INVOKABLE virtual bool Sortierung() { return true; }
    // Builds curDrucken from the form's choices; false when it holds no rows.
    Q_INVOKABLE virtual bool Verarbeitung() { return true; }
    // Fills curGrafik and calls grafikinifuellen.
    Q_INVOKABLE virtual bool GrafikCursorFuellen() { return true; }
    // Prepares curDrucken for the spreadsheet (with lexcelfelder).
    Q_INVOKABLE virtual bool excelfelderfuellen() { return true; }
    // Carries the spreadsheet export out (with lexcelcsv); `ordner` is the
    // folder of setting `tkDatPfad`.
    virtual bool csvfelderfuellen(const QString &ordner);

    // ---- the form's own steps
    bool Init() override;
    bool unmodal() override;
    void Activate() override;
    void Refresh() override;

    // The form's open tables; a form whose data environment holds no table
    // gets a session of its own when its tables open.
    std::shared_ptr<vz::db::Session> datensitzung() const override;
    bool datenumgebungOeffnen() override;
    // The tables closed; a session of its own goes with its working cursors.
    void Unload() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

    // The shared steps of the output verbs: Sortierung and Verarbeitung (with
    // the message when nothing was found), then the chart when asked.
    bool vorbereiten();
    // The chart picture's path: the temporary folder + "KORVA_TEMP.GIF".
    static QString grafikTempDatei();

private:
    void optionenEinrichten();
    bool grafikCursorAnlegen();
    bool grafikDrucken() const;

    std::shared_ptr<vz::db::Session> m_eigeneSitzung;
    QStringList m_pdfDateien;
    bool m_leiste = false; // the strip has been placed (Init with showtoolbar)
};
