/*
 * Runs an export whose parts are chosen by check boxes, and shows its progress and log. Init tests
 * the web connection and reads the booking period once; starten later passes that same period on
 * with the state of the boxes. The export reports back through two callbacks, one for log lines
 * and one for row counts, the latter drawn by ExportFortschritt. The export button follows the
 * first three boxes and is disabled while an export runs.
 */
#include "forms/berichte/veexposql.h"

#include "forms/berichte/veexposql1.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/database.h"
#include "programs/glutil/glmeldung.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

veexposql::veexposql(QWidget *parent) : frmbasisform(QStringLiteral("veexposql"), parent)
{
    setObjectName(QStringLiteral("veexposql"));
    cProgrammname = QStringLiteral("VEEXPO");
    // the installation record, read only: the form's own open tables
    vz::db::CursorObject info;
    info.name = QStringLiteral("info");
    info.cursorSource = QStringLiteral("info");
    info.database = vz::db::kDatabaseFile;
    info.readOnly = true;
    DataEnvironment().cursors().append(info);
    setWindowTitle(QStringLiteral("Exportieren"));
    resize(620, 420);

    Labrahmentext1 = new labrahmentext(QStringLiteral(" Konfiguration "), this);
    Labrahmentext1->setObjectName(QStringLiteral("Labrahmentext1"));
    Labrahmentext1->setGeometry(10, 8, 300, 20);
    LabDatVonBis = new QLabel(this);
    LabDatVonBis->setObjectName(QStringLiteral("LabDatVonBis"));
    LabDatVonBis->setGeometry(320, 8, 290, 20);

    // Builds a box that starts ticked. The signal clicked comes from the user and not from
    // setChecked, so setting a box in code does not run testen, which would need butExpo before it
    // exists.
    const auto box = [this](const char *name, const QString &text, const QString &tipp, int y, int w = 160) {
        auto *b = new getkontroll(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(text);
        b->setToolTip(tipp);
        b->setGeometry(10, y, w, 22);
        b->setChecked(true);
        connect(b, &QCheckBox::clicked, this, [this] { testen(); });
        return b;
    };
    getWebStamm = box("getWebStamm", QStringLiteral("Stammdaten"), QStringLiteral("Export von Stammdaten und Aufträgen"), 34);
    getWebDisp = box("getWebDisp", QStringLiteral("Buchungen"), QStringLiteral("Export von Buchungsdaten "), 58);
    GetWebRech = box("GetWebRech", QStringLiteral("Rechnungen"), QStringLiteral("Export von Rechnungsdaten und Rechnungslagen"), 82);
    getctrlAuft = box("getctrlAuft", QStringLiteral("Anfragen aus einer vorherigen KORVA Auftrag Version exportieren"), {}, 106, 600);
    // The only box that starts unticked, since its step deletes requests already entered on the
    // web; the two red warnings below appear only while it is ticked.
    getctrlAuft->setChecked(false);
    labHinweis = new QLabel(QStringLiteral("Achtung: Alle bisherigen, im Web erfassten, Anfragen werden -unwiderruflich- gelöscht. "), this);
    labHinweis->setObjectName(QStringLiteral("labHinweis"));
    labHinweis->setGeometry(10, 130, 600, 18);
    labHinweis->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    labHinweis2 = new QLabel(
        QStringLiteral("Dieser Schritt ist ausschließlich für die Umstellung von KORVA Auftrag auf KORVA Webauftrag gedacht."), this);
    labHinweis2->setObjectName(QStringLiteral("labHinweis2"));
    labHinweis2->setGeometry(10, 148, 600, 18);
    labHinweis2->setStyleSheet(labHinweis->styleSheet());
    labHinweis->hide();
    labHinweis2->hide();
    connect(getctrlAuft, &QCheckBox::clicked, this, [this] {
        labHinweis->setVisible(getctrlAuft->isChecked());
        labHinweis2->setVisible(getctrlAuft->isChecked());
    });

    butExpo = new cmdbutton(this);
    butExpo->setObjectName(QStringLiteral("butExpo"));
    butExpo->setCaption(QStringLiteral("Exportieren"));
    butExpo->setGeometry(460, 172, 150, 26);
    butExpo->setClick([this](bool) { starten(); });

    // anlegen fills the four widget pointers by reference. It must run before the
    // ExportFortschritt is created, because that one copies the pointers and writes to the widgets
    // in its constructor.
    ExportFortschritt::anlegen(this, 10, 206, 600, 160, labShape, labProz, labNDauer, txtSqlInfo);
    m_fortschritt = std::make_unique<ExportFortschritt>(labShape, labProz, labNDauer);
}

veexposql::~veexposql() = default;

bool veexposql::Init()
{
    if (!frmbasisform::Init())
        return false;
    // A failed connection is only reported; the form opens all the same.
    if (!vz::austausch::webVerbindungTesten())
        glMeldung(QStringLiteral("Achung: Es kann keine ODBC-Verbindung zur Datenbank hergestellt werden."));
    m_fortschritt->zuruecksetzen();
    // Kept in the member so that the export uses exactly the period shown in the label.
    m_zeitraum = vz::austausch::buchungszeitraum(*datensitzung());
    LabDatVonBis->setText(QStringLiteral("Zeitraum: ") + m_zeitraum.von.toString(QStringLiteral("dd.MM.yyyy"))
                          + QStringLiteral(" - ") + m_zeitraum.bis.toString(QStringLiteral("dd.MM.yyyy")));
    testen();
    return true;
}

void veexposql::testen()
{
    // getctrlAuft does not count here: ticked alone, it leaves the button disabled.
    butExpo->setEnabled(getWebStamm->isChecked() || getWebDisp->isChecked() || GetWebRech->isChecked());
}

void veexposql::starten()
{
    // Prevents a second start during the export; testen at the end sets the button by the boxes
    // again.
    butExpo->setEnabled(false);
    txtSqlInfo->clear();
    m_fortschritt->zuruecksetzen();
    vz::austausch::ExportAnzeige anzeige;
    // Puts the newest line on top: after "A" and then "B" the field reads "B", "A".
    anzeige.protokoll = [this](const QString &t) { txtSqlInfo->setPlainText(t + QLatin1Char('\n') + txtSqlInfo->toPlainText()); };
    anzeige.fortschritt = [this](int i, int n) { m_fortschritt->zeile(i, n); };
    // The four flags are passed by position: master data, bookings, invoices, requests. Swapping
    // two of them would compile and export the wrong part.
    m_ergebnis = vz::austausch::webDumpAusfuehren(
        *datensitzung(),
        {getWebStamm->isChecked(), getWebDisp->isChecked(), GetWebRech->isChecked(), getctrlAuft->isChecked()}, m_zeitraum,
        anzeige);
    // Replaces the remaining time that the progress display wrote into the same label.
    labNDauer->setText(m_ergebnis.vollstaendig() ? QStringLiteral("Export abgeschlossen") : QStringLiteral("Export unvollständig"));
    testen();
}
