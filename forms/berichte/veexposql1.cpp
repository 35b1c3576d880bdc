/*
 * Drives an export by an editable list of records: the mode and the boxes produce m_liste, the
 * grid shows it, edits flow back into it, and starten hands it to the export. The grid is redrawn
 * from the list after each rebuild or change of editing mode, so the list and not the grid is the
 * valid state. ExportFortschritt, also used by the form veexposql, turns row counts into a bar, a
 * percentage and an estimate of the remaining time. The two forms are registered by name at the
 * end.
 */
#include "forms/berichte/veexposql1.h"

#include "forms/berichte/veexposql.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/database.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>

#include <cmath>

using vz::austausch::Datensatz;

// ---- progress ---------------------------------------------------------------

ExportFortschritt::ExportFortschritt(QProgressBar *balken, QLabel *prozent, QLabel *dauer)
    : m_balken(balken), m_prozent(prozent), m_dauer(dauer)
{
    // Writes to all three widgets, so they must exist before this object is created.
    zuruecksetzen();
}

void ExportFortschritt::zuruecksetzen()
{
    m_balken->setValue(0);
    m_prozent->setText(QStringLiteral("0%"));
    m_dauer->setText(QStringLiteral("Verbleibend: "));
    // No real row count is -1, so the next call of zeile starts the clock.
    m_n = -1;
}

void ExportFortschritt::zeile(int i, int n)
{
    // A new count or a first row means that another table has begun, and the time is measured
    // afresh. The test for i catches two tables in succession with the same number of rows.
    if (n != m_n || i <= 1) {
        m_n = n;
        m_uhr.start();
    }
    // An empty table counts as finished, which also avoids a division by zero. Row 1 of 3 gives
    // 33.3 and is shown as 33.
    const double p = n > 0 ? 100.0 * i / n : 100.0;
    m_balken->setValue(int(std::lround(p)));
    m_prozent->setText(QStringLiteral("%1 % (%2 von %3 Zeilen)").arg(std::lround(p)).arg(i).arg(n));
    // The estimate appears at row 2 and then changes only every 50 rows, so that it does not
    // flicker; rows 3 to 49 keep the first value.
    if (i >= 2 && (i == 2 || i % 50 == 0)) {
        // Average seconds per row so far, times the rows left. With 10 seconds for 50 rows it is
        // 0.2 per row: of 200 rows 150 remain, shown as 30 Sekunden; of 1000 rows 950 remain, 190
        // seconds, shown as 3 Minuten.
        const double proZeile = m_uhr.elapsed() / 1000.0 / i;
        const double rest = proZeile * (n - i);
        m_dauer->setText(rest < 60 ? QStringLiteral("Verbleibend: %1 Sekunden").arg(std::lround(rest))
                                   : QStringLiteral("Verbleibend: %1 Minuten").arg(std::lround(rest / 60)));
    }
}

// ---- the form ---------------------------------------------------------------

veexposql1::veexposql1(vz::austausch::Exportmodus modus, QWidget *parent)
    : frmbasisform(QStringLiteral("veexposql1"), parent), m_modus(modus)
{
    setObjectName(QStringLiteral("veexposql1"));
    cProgrammname = QStringLiteral("VEEXPO");
    // the installation record, read only: the form's own open tables
    vz::db::CursorObject info;
    info.name = QStringLiteral("info");
    info.cursorSource = QStringLiteral("info");
    info.database = vz::db::kDatabaseFile;
    info.readOnly = true;
    DataEnvironment().cursors().append(info);
    QString caption = QStringLiteral("Exportieren");
    if (vz::istInstallation(vz::Installation::AndereBuchenAusserLiegenschaft))
        caption += QStringLiteral(" Selvacker");
    else if (vz::istInstallation(vz::Installation::PlanungExportMobil))
        caption += QStringLiteral(" Drommeln");
    setWindowTitle(caption);
    resize(760, 560);

    labExport = new labrahmentext(modus == vz::austausch::Exportmodus::Auft ? QStringLiteral(" Export zu KORVA WEBAUFTRAG ")
                                                                            : QStringLiteral(" Export zu KORVA MOBIL "),
                                  this);
    labExport->setObjectName(QStringLiteral("labExport"));
    labExport->setGeometry(10, 8, 400, 20);
    labOdbc = new QLabel(QStringLiteral("ODBC-Verbindung:  - OK -"), this);
    labOdbc->setObjectName(QStringLiteral("labOdbc"));
    labOdbc->setGeometry(420, 8, 330, 20);

    const auto box = [this](const char *name, const QString &text, int x, int y, int w) {
        auto *b = new getkontroll(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(text);
        b->setGeometry(x, y, w, 22);
        return b;
    };
    getctrlStamm = box("getctrlStamm", QStringLiteral("Stammdaten"), 10, 34, 120);
    getctrlStamm->setChecked(true);
    getctrlBuch = box("getctrlBuch", QStringLiteral("Buchungen"), 140, 34, 120);
    getctrlRg = box("getctrlRg", QStringLiteral("Rechnungen"), 270, 34, 120);
    getctrlAuft = box("getctrlAuft", QStringLiteral("Anfragen aus einer vorherigen KORVA Auftrag Version exportieren"), 10, 58, 600);
    // A click on one of the boxes rebuilds the list from the boxes, so changes typed into the grid
    // before are lost. The lambda uses labels that are created only further down, which works
    // because it runs on a click and not during construction.
    for (getkontroll *b : {getctrlStamm, getctrlBuch, getctrlRg, getctrlAuft})
        connect(b, &QCheckBox::clicked, this, [this] {
            labHinweis->setVisible(getctrlAuft->isChecked());
            labHinweis2->setVisible(getctrlAuft->isChecked());
            files_fuellen();
        });
    labHinweis = new QLabel(QStringLiteral("Achtung: Alle bisherigen, im Web erfassten, Anfragen werden -unwiderruflich- gelöscht. "), this);
    labHinweis->setObjectName(QStringLiteral("labHinweis"));
    labHinweis->setGeometry(10, 82, 740, 18);
    labHinweis->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    labHinweis2 = new QLabel(
        QStringLiteral("Dieser Schritt ist ausschließlich für die Umstellung von KORVA Auftrag auf KORVA Webauftrag gedacht."), this);
    labHinweis2->setObjectName(QStringLiteral("labHinweis2"));
    labHinweis2->setGeometry(10, 100, 740, 18);
    labHinweis2->setStyleSheet(labHinweis->styleSheet());
    labHinweis->hide();
    labHinweis2->hide();

    const auto knopf = [this](const char *name, const QString &text, const QString &tipp, int x) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(text);
        b->setToolTip(tipp);
        b->setGeometry(x, 124, 150, 26);
        return b;
    };
    butFiles = knopf("butFiles", QStringLiteral("Export Einzeln"), QStringLiteral("Ausgabe einzelner Tabellen"), 10);
    butFiles->setClick([this](bool) { exportEinzeln(); });
    Command1 = knopf("Command1", QStringLiteral("Bearbeiten Export"), QStringLiteral("Anzeigen Exportdateien"), 170);
    Command1->setClick([this](bool) { bearbeitenExport(); });
    butExpo = knopf("butExpo", QStringLiteral("Start Export"), QStringLiteral("Exportieren der Daten in WEB-Datenbank"), 600);
    butExpo->setClick([this](bool) { starten(); });

    grdFiles = new getgrid(this);
    grdFiles->setObjectName(QStringLiteral("grdFiles"));
    grdFiles->setGeometry(10, 158, 740, 200);
    grdFiles->setColumnCount(SAnzahl);
    // The captions must stand in the order of the column constants, the same order in which
    // gridZeigen lays out its texts.
    grdFiles->setHorizontalHeaderLabels({QStringLiteral("Tabelle"), QStringLiteral("curname"), QStringLiteral("filename"),
                                         QStringLiteral("log_export"), QStringLiteral("log_indiv"), QStringLiteral("anzsatz"),
                                         QStringLiteral("ausgabe_nr"), QStringLiteral("cwhere"), QStringLiteral("cFields")});
    // The signal also comes when the program itself fills cells; m_imFuellen tells the two cases
    // apart.
    connect(grdFiles, &QTableWidget::cellChanged, this, &veexposql1::zelleGeaendert);

    ExportFortschritt::anlegen(this, 10, 366, 740, 140, labShape, labProz, labNDauer, txtSqlInfo);
    m_fortschritt = std::make_unique<ExportFortschritt>(labShape, labProz, labNDauer);
}

veexposql1::~veexposql1() = default;

bool veexposql1::Init()
{
    if (!frmbasisform::Init())
        return false;
    const QString dsn = ProjektUmgebung().text("odbcweb").trimmed();
    // The result only changes the label; without a connection the form stays usable and the export
    // button enabled.
    if (vz::austausch::webVerbindungTesten()) {
        labOdbc->setText(dsn + QStringLiteral(" VERBUNDEN!"));
    } else {
        labOdbc->setText(dsn + QStringLiteral(" NICHT VERBUNDEN!"));
        labOdbc->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    }
    // maskeinit: the mobile list is fixed
    const bool auft = m_modus == vz::austausch::Exportmodus::Auft;
    // Only the mode Auft lets the user choose the parts.
    for (getkontroll *b : {getctrlStamm, getctrlBuch, getctrlRg, getctrlAuft})
        b->setEnabled(auft);
    files_fuellen();
    m_fortschritt->zuruecksetzen();
    return true;
}

void veexposql1::files_fuellen()
{
    // m_durchgaenge goes in with its previous value and is replaced by the one returned, so each
    // rebuild continues from the last. It belongs to the list and is passed to the export together
    // with it.
    const vz::austausch::Exportliste l = vz::austausch::exportlisteBauen(
        m_modus, {getctrlStamm->isChecked(), getctrlBuch->isChecked(), getctrlRg->isChecked(), getctrlAuft->isChecked()},
        m_durchgaenge);
    m_liste = l.saetze;
    m_durchgaenge = l.durchgaenge;
    gridZeigen(Bearbeitung::Keine);
}

void veexposql1::exportEinzeln()
{
    // Starts from nothing selected, so that the user ticks just the tables wanted. Only the
    // log_export column can be changed then.
    for (Datensatz &s : m_liste)
        s.logExport = false;
    gridZeigen(Bearbeitung::NurExport);
}

void veexposql1::bearbeitenExport()
{
    // Opens each column for editing and leaves the ticks as they are.
    gridZeigen(Bearbeitung::Alles);
}

void veexposql1::gridZeigen(Bearbeitung art)
{
    // Each setItem raises cellChanged. Without this flag zelleGeaendert would write the cells back
    // into the list and check records while the grid is still being built.
    m_imFuellen = true;
    grdFiles->setRowCount(int(m_liste.size()));
    for (int r = 0; r < m_liste.size(); ++r) {
        const Datensatz &s = m_liste.at(r);
        // The two empty texts belong to the columns shown as check boxes.
        const QString texte[SAnzahl] = {s.tabelle, s.curname, s.filename, {}, {}, QString::number(s.anzsatz),
                                        QString::number(s.ausgabeNr), s.cwhere, s.cFields};
        for (int c = 0; c < SAnzahl; ++c) {
            auto *item = new QTableWidgetItem(texte[c]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Alles frees each column, NurExport just the export tick, and Keine none.
            const bool aenderbar = art == Bearbeitung::Alles || (art == Bearbeitung::NurExport && c == SExport);
            // The tick is always drawn, but it reacts to the user only with ItemIsUserCheckable.
            // These cells never become editable as text.
            if (c == SExport || c == SIndiv) {
                item->setCheckState((c == SExport ? s.logExport : s.logIndiv) ? Qt::Checked : Qt::Unchecked);
                if (aenderbar)
                    flags |= Qt::ItemIsUserCheckable;
            } else if (aenderbar) {
                flags |= Qt::ItemIsEditable;
            }
            item->setFlags(flags);
            grdFiles->setItem(r, c, item);
        }
    }
    m_imFuellen = false;
}

void veexposql1::zelleGeaendert(int zeile, int spalte)
{
    // A grid row and its list index are the same number, so the grid must not be sorted or have
    // rows added on its own.
    if (m_imFuellen || zeile < 0 || zeile >= m_liste.size())
        return;
    Datensatz &s = m_liste[zeile];
    const QTableWidgetItem *item = grdFiles->item(zeile, spalte);
    if (!item)
        return;
    const QString text = item->text();
    // Cases that end with return are only stored; those that end with break go on to the check of
    // the whole record below.
    switch (spalte) {
    case STabelle: s.tabelle = text; return;
    case SCurname: s.curname = text; return;
    case SExport: s.logExport = item->checkState() == Qt::Checked; return;
    case SIndiv: s.logIndiv = item->checkState() == Qt::Checked; return;
    // Text that is not a number becomes 0.
    case SAnzsatz: s.anzsatz = text.trimmed().toInt(); return;
    case SFilename: s.filename = text.trimmed(); break;
    case SAusgabe: {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        // " 12 " gives 12 and "abc" gives 0; the cell goes on showing what was typed until the
        // grid is next redrawn.
        s.ausgabeNr = ok ? n : 0;
        break;
    }
    case SWhere: s.cwhere = text; break;
    case SFields: s.cFields = text; break;
    default: return;
    }
    // what the export would refuse is said at once; the text stays as typed
    if (const std::optional<QString> fehler = vz::austausch::datensatzPruefen(*datensitzung(), s))
        glMeldung(*fehler);
}

void veexposql1::protokoll(const QString &text)
{
    // The newest message goes on top, so it is visible without scrolling.
    txtSqlInfo->setPlainText(text + QLatin1Char('\n') + txtSqlInfo->toPlainText());
}

void veexposql1::starten()
{
    butExpo->setEnabled(false);
    // A click on a box would rebuild m_liste while the export is working with it. The boxes are
    // not enabled again here, so a further run uses the same list.
    for (getkontroll *b : {getctrlStamm, getctrlBuch, getctrlRg, getctrlAuft})
        b->setEnabled(false);
    txtSqlInfo->clear();
    m_fortschritt->zuruecksetzen();
    vz::austausch::ExportAnzeige anzeige;
    anzeige.protokoll = [this](const QString &t) { protokoll(t); };
    anzeige.fortschritt = [this](int i, int n) { m_fortschritt->zeile(i, n); };
    m_ergebnis = vz::austausch::webExportAusfuehren(*datensitzung(), m_modus, m_liste, m_durchgaenge, anzeige);
    // Shows the list as it stands after the run and ends any editing, also when the export was
    // broken off.
    gridZeigen(Bearbeitung::Keine);
    if (m_ergebnis.abgebrochen)
        return; // the button stays disabled, as after "Nein"
    labNDauer->setText(m_ergebnis.vollstaendig() ? QStringLiteral("Export abgeschlossen") : QStringLiteral("Export unvollständig"));
    butExpo->setEnabled(true);
}

void exportformenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veexposql1"), [](const QVariantList &argumente) {
        // An unknown or missing mode gives no value; the form is then not created at all.
        const std::optional<vz::austausch::Exportmodus> modus = vz::austausch::exportmodusAus(argumente.value(0).toString());
        if (!modus) {
            glMeldung(QStringLiteral("Ungültiger Parameter - Export wird beendet."));
            return;
        }
        veexposql1 form(*modus);
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("veexposql"), [](const QVariantList &) {
        veexposql form;
        vz::ui::formRunner().runModal(form);
    });
}

// Creates the progress widgets for both export forms and returns them through the reference
// parameters. They are children of form, so Qt deletes them together with it.
void ExportFortschritt::anlegen(QWidget *form, int x, int y, int breite, int logHoehe, QProgressBar *&balken,
                                QLabel *&prozent, QLabel *&dauer, QPlainTextEdit *&log)
{
    balken = new QProgressBar(form);
    balken->setObjectName(QStringLiteral("labShape"));
    balken->setRange(0, 100);
    balken->setTextVisible(false);
    // Positions derive from the corner and the width. With x 10, y 206 and breite 600 the bar is
    // 490 wide, the percentage starts at 10 and the remaining time at 250, both 230 wide at y 226,
    // and the log begins at y 250.
    balken->setGeometry(x, y, breite - 110, 16);
    prozent = new QLabel(form);
    prozent->setObjectName(QStringLiteral("labProz"));
    prozent->setGeometry(x, y + 20, breite / 2 - 70, 18);
    dauer = new QLabel(form);
    dauer->setObjectName(QStringLiteral("labNDauer"));
    dauer->setGeometry(x + breite / 2 - 60, y + 20, breite / 2 - 70, 18);
    log = new QPlainTextEdit(form);
    log->setObjectName(QStringLiteral("txtSqlInfo"));
    log->setReadOnly(true);
    log->setGeometry(x, y + 44, breite, logHoehe);
}
