/*
 * Builds the export form and passes what the user chose to glDruckExportieren as one
 * glExportAuftrag. The constructor creates the widgets and fills the format list; Init sets
 * captions and defaults and connects the format signal last. The file field ties the methods
 * together: formatGeaendert and dateiWaehlen rewrite it using the code from formatCode, and weiter
 * reads it when the export starts. glrepoexpoOeffnen keeps the form as a local object, so it lives
 * for just the one modal run.
 */
#include "forms/berichte/glrepoexpo.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glpfad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The report object is copied into m_bericht, while the session is shared with the caller and
// fetched again through datensitzung() in weiter.
glrepoexpo::glrepoexpo(const oreport &bericht, std::shared_ptr<vz::db::Session> aufrufer, QWidget *parent)
    : frmbasisform(QStringLiteral("glrepoexpo"), parent), m_bericht(bericht)
{
    setObjectName(QStringLiteral("DruckExport"));
    datenumgebungImAufrufer(std::move(aufrufer));

    labFormat = new QLabel(this);
    getcboAusgabeFormat = new getcombobox(this);
    getcboAusgabeFormat->setObjectName(QStringLiteral("getcboAusgabeFormat"));
    getcboAusgabeFormat->setSpaltenbreiten(QStringLiteral("250,50"));
    // Column 1 holds the text shown and column 2 the code. formatCode and formatWaehlen read
    // column 2, so the order of the pairs appended below has to match.
    getcboAusgabeFormat->setGebundeneSpalte(2);
    QList<QList<QVariant>> zeilen;
    for (const glExportFormat &f : glExportFormate())
        zeilen.append({f.anzeige, f.code});
    getcboAusgabeFormat->setZeilen(zeilen);
    labFormat->setBuddy(getcboAusgabeFormat);
    labDatei = new QLabel(this);
    getAusgabeDatei = new QLineEdit(this);
    getAusgabeDatei->setObjectName(QStringLiteral("getAusgabeDatei"));
    getAusgabeDatei->setReadOnly(true);
    getAusgabeDatei->setMinimumWidth(380);
    Cmdspeichern1 = new QPushButton(QStringLiteral("..."), this);
    Cmdspeichern1->setObjectName(QStringLiteral("Cmdspeichern1"));
    getctrlAutoStarten = new QCheckBox(this);
    getctrlAutoStarten->setObjectName(QStringLiteral("getctrlAutoStarten"));
    getctrlEMail = new QCheckBox(this);
    getctrlEMail->setObjectName(QStringLiteral("getctrlEMail"));
    butweiterabbrechen1 = new butweiterabbrechen(this);
    butweiterabbrechen1->setObjectName(QStringLiteral("butweiterabbrechen1"));
    // The result of weiter is dropped here, which leaves the dialog open after a failed export as
    // well as after a successful one.
    butweiterabbrechen1->Command1->setClick([this](bool) { weiter(); });

    auto *raster = new QGridLayout(this);
    raster->addWidget(labFormat, 0, 0);
    raster->addWidget(getcboAusgabeFormat, 0, 1);
    raster->addWidget(labDatei, 1, 0);
    auto *datei = new QHBoxLayout;
    datei->addWidget(getAusgabeDatei, 1);
    datei->addWidget(Cmdspeichern1);
    raster->addLayout(datei, 1, 1);
    raster->addWidget(getctrlAutoStarten, 2, 1);
    raster->addWidget(getctrlEMail, 3, 1);
    raster->addWidget(butweiterabbrechen1, 4, 0, 1, 2, Qt::AlignRight);

    connect(Cmdspeichern1, &QPushButton::clicked, this, [this] { dateiWaehlen(); });
}

bool glrepoexpo::Init()
{
    if (!frmbasisform::Init())
        return false;
    const bool e = vz::kl::englischeBeschriftung();
    setWindowTitle(e ? QStringLiteral("Print Export") : QStringLiteral("Drucken Export"));
    labFormat->setText(e ? QStringLiteral("Format") : QStringLiteral("Ausgabeformat"));
    labDatei->setText(e ? QStringLiteral("Save as") : QStringLiteral("Speichern unter"));
    getctrlAutoStarten->setText(e ? QStringLiteral("Start with linked Application")
                                  : QStringLiteral(" Mit verknüpfter Anwendung starten"));
    getctrlEMail->setText(e ? QStringLiteral("Send as E-Mail") : QStringLiteral(" Per E-Mail verschicken"));
    getctrlAutoStarten->setChecked(true);
    getctrlEMail->setChecked(false);
    formatWaehlen(QStringLiteral("PDF"));
    getAusgabeDatei->setText(glExportVorschlag(m_bericht.report));
    // Connected after the defaults are set; otherwise choosing PDF above could run formatGeaendert
    // while the file field is still empty.
    connect(getcboAusgabeFormat, &QComboBox::currentIndexChanged, this, [this] { formatGeaendert(); });
    return true;
}

QString glrepoexpo::formatCode() const
{
    // List rows count from 1, so 0 means that nothing is chosen and the code is empty.
    const int zeile = getcboAusgabeFormat->listIndex();
    return zeile == 0 ? QString() : getcboAusgabeFormat->liste(zeile, 2);
}

// Blanks around the code and its case do not matter: " pdf " finds the row "PDF". An unknown code
// answers false and leaves the selection as it was.
bool glrepoexpo::formatWaehlen(const QString &code)
{
    for (int zeile = 1; zeile <= getcboAusgabeFormat->zeilenzahl(); ++zeile)
        if (getcboAusgabeFormat->liste(zeile, 2).compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
            getcboAusgabeFormat->setListIndex(zeile);
            return true;
        }
    return false;
}

void glrepoexpo::formatGeaendert()
{
    getAusgabeDatei->setText(glExportDateiFuerFormat(getAusgabeDatei->text(), formatCode()));
}

void glrepoexpo::dateiWaehlen()
{
    // The dialog opens in the folder of the file named now, when it exists.
    QString ordner;
    const QString jetzt = getAusgabeDatei->text().trimmed();
    if (!jetzt.isEmpty()) {
        // Only the folder must exist, not the file. The whole path is then handed to the dialog,
        // not just its folder; with an empty local path or a missing folder `ordner` stays empty.
        const QString lokal = glLokalerPfad(jetzt);
        if (!lokal.isEmpty() && QFileInfo(lokal).absoluteDir().exists())
            ordner = QFileInfo(lokal).absoluteFilePath();
    }
    getAusgabeDatei->setText(glExportDateiGewaehlt(glSpeicherDateiWaehlen(this, ordner), formatCode()));
}

bool glrepoexpo::weiter()
{
    // Holding the shared pointer keeps the session alive for the whole export, even if events are
    // handled meanwhile.
    const std::shared_ptr<vz::db::Session> sitzung = datensitzung();
    if (!sitzung || nStatus != 2)
        return false;
    glExportAuftrag auftrag;
    auftrag.datei = getAusgabeDatei->text();
    auftrag.code = formatCode();
    auftrag.autoStarten = getctrlAutoStarten->isChecked();
    auftrag.perEMail = getctrlEMail->isChecked();
    // No second export and no change while one runs (the progress window
    // lets the screen redraw and the stop key through).
    const QList<QWidget *> bedienung{getcboAusgabeFormat, Cmdspeichern1, getctrlAutoStarten, getctrlEMail,
                                     butweiterabbrechen1};
    for (QWidget *w : bedienung)
        w->setEnabled(false);
    const bool ok = glDruckExportieren(*sitzung, m_bericht, auftrag);
    // Enabled again whatever the result, so that a failed export can be repeated with other
    // choices.
    for (QWidget *w : bedienung)
        w->setEnabled(true);
    return ok;
}

void glrepoexpoOeffnen(const oreport &bericht, const std::shared_ptr<vz::db::Session> &aufrufer)
{
    glrepoexpo form(bericht, aufrufer);
    vz::ui::formRunner().runModal(form);
}
