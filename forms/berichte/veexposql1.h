#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/austausch/webexport.h"

#include <QElapsedTimer>

class cmdbutton;
class getgrid;
class getkontroll;
class labrahmentext;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The progress display of the export forms: the bar, the percent and the
// remaining time of the data set in hand (estimated at its second statement
// and at every 50th).
class ExportFortschritt {
public:
    ExportFortschritt(QProgressBar *balken, QLabel *prozent, QLabel *dauer);
    // The progress controls of an export form at (x, y) and `breite` wide:
    // the bar, percentage and time lines, and the read-only activity log of
    // `logHoehe` below them.
    static void anlegen(QWidget *form, int x, int y, int breite, int logHoehe, QProgressBar *&balken,
                        QLabel *&prozent, QLabel *&dauer, QPlainTextEdit *&log);
    void zeile(int i, int n);
    void zuruecksetzen();

private:
    QProgressBar *m_balken;
    QLabel *m_prozent;
    QLabel *m_dauer;
    QElapsedTimer m_uhr;
    int m_n = -1;
};

// Form veexposql1, "Exportieren": the export to the web request module (mode
// "AUFT") or to the mobile devices ("MOB"). Shows the export list of
// vz::austausch::exportlisteBauen in a grid; "Export Einzeln" clears every
// export flag and lets only the flags be changed, "Bearbeiten Export" lets every
// column be changed (a typed table, field list or condition that
// vz::austausch::datensatzPruefen refuses is named at once and kept as typed;
// the export refuses that data set). "Start Export" runs
// vz::austausch::webExportAusfuehren over the list as it stands. Program right
// VEEXPO; its own open tables.
class veexposql1 : public frmbasisform {
    Q_OBJECT

public:
    explicit veexposql1(vz::austausch::Exportmodus modus, QWidget *parent = nullptr);
    ~veexposql1() override;

    enum Spalte { STabelle, SCurname, SFilename, SExport, SIndiv, SAnzsatz, SAusgabe, SWhere, SFields, SAnzahl };

    labrahmentext *labExport = nullptr;
    QLabel *labOdbc = nullptr;
    getkontroll *getctrlStamm = nullptr;
    getkontroll *getctrlBuch = nullptr;
    getkontroll *getctrlRg = nullptr;
    getkontroll *getctrlAuft = nullptr;
    QLabel *labHinweis = nullptr;
    QLabel *labHinweis2 = nullptr;
    cmdbutton *butFiles = nullptr;
    cmdbutton *Command1 = nullptr;
    cmdbutton *butExpo = nullptr;
    getgrid *grdFiles = nullptr;
    QProgressBar *labShape = nullptr;
    QLabel *labProz = nullptr;
    QLabel *labNDauer = nullptr;
    QPlainTextEdit *txtSqlInfo = nullptr;

    bool Init() override;

    // files_füllen: the list from the boxes, shown read only.
    Q_INVOKABLE void files_fuellen();
    // "Export Einzeln" and "Bearbeiten Export".
    Q_INVOKABLE void exportEinzeln();
    Q_INVOKABLE void bearbeitenExport();
    // "Start Export".
    Q_INVOKABLE void starten();

    const QList<vz::austausch::Datensatz> &liste() const { return m_liste; }
    int durchgaenge() const { return m_durchgaenge; }
    const vz::austausch::Exportergebnis &letztesErgebnis() const { return m_ergebnis; }

private:
    enum class Bearbeitung { Keine, NurExport, Alles };
    void gridZeigen(Bearbeitung art);
    void zelleGeaendert(int zeile, int spalte);
    void protokoll(const QString &text);

    vz::austausch::Exportmodus m_modus;
    QList<vz::austausch::Datensatz> m_liste;
    int m_durchgaenge = 1;
    bool m_imFuellen = false;
    vz::austausch::Exportergebnis m_ergebnis;
    std::unique_ptr<ExportFortschritt> m_fortschritt;
};

// Enters veexposql1 (one parameter, the mode) and veexposql in the table of
// forms. Any mode but "AUFT" and "MOB": "Ungültiger Parameter - Export wird
// beendet." and no form.
void exportformenAnmelden();
