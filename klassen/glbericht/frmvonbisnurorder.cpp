#include "klassen/glbericht/frmvonbisnurorder.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbericht/berichtsausgabe_p.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbericht/druckexport.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/localpath.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/dictionary.h"
#include "platform/db/session.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QUrl>

namespace {

constexpr int kLeiste = 35; // the strip's height

bool hatFeld(const vz::db::Cursor &c, const QString &name)
{
    for (const vz::db::FieldDef &f : c.table().fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const vz::db::FieldDef *feld(const vz::db::Cursor &c, const QString &name)
{
    for (const vz::db::FieldDef &f : c.table().fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString quote(const QString &name)
{
    return u'"' + name + u'"';
}

// The fields of a cursor as the select list of a copy.
QString feldliste(const vz::db::Cursor &c)
{
    QStringList namen;
    for (const vz::db::FieldDef &f : c.table().fields)
        namen.append(quote(f.name));
    return namen.join(QStringLiteral(", "));
}

// The rows a cursor sees (0 when they cannot be counted).
qint64 zeilen(vz::db::Cursor &c)
{
    const vz::db::Result<qint64> n = c.count();
    return n ? *n : 0;
}

void platzieren(QWidget *w, int x, int y, int breite, int hoehe)
{
    w->setGeometry(x, y, breite, hoehe);
}

} // namespace

frmvonbisnurorder::frmvonbisnurorder(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    setWindowTitle(QStringLiteral("Drucken"));
    cToolBar = QStringLiteral("tbListenAuswertungenExcel");
    cTopic = QStringLiteral("Auswertungen");
    lDruckenButton = true;

    sharpToolbar = new QFrame(this);
    sharpToolbar->setObjectName(QStringLiteral("sharpToolbar"));
    sharpToolbar->setFrameShape(QFrame::NoFrame);
    sharpToolbar->setAutoFillBackground(true);
    {
        QPalette p = sharpToolbar->palette();
        p.setColor(QPalette::Window, QColor(212, 208, 200));
        sharpToolbar->setPalette(p);
    }

    cmdAwInfo = new cmdvorschau(this);
    cmdAwInfo->setObjectName(QStringLiteral("cmdAwInfo"));
    cmdAwInfo->setPicture(QStringLiteral("info_button.jpg"));
    cmdAwInfo->setToolTip(QStringLiteral("Info"));
    cmdAwInfo->setFocusPolicy(Qt::NoFocus);
    cmdAwInfo->setClick([this](bool) { infoZeigen(); });

    Labfuehrungstext1 = new labfuehrungstext(QStringLiteral("Sortiert nach"), this);
    Labfuehrungstext1->setObjectName(QStringLiteral("Labfuehrungstext1"));
    getOrderBy = new getcombobox(this);
    getOrderBy->setObjectName(QStringLiteral("getOrderBy"));
    getOrderBy->setSpaltenbreiten(QStringLiteral("200"));
    Labfuehrungstext2 = new labfuehrungstext(QStringLiteral("Von"), this);
    Labfuehrungstext2->setObjectName(QStringLiteral("Labfuehrungstext2"));
    Labfuehrungstext3 = new labfuehrungstext(QStringLiteral("Bis"), this);
    Labfuehrungstext3->setObjectName(QStringLiteral("Labfuehrungstext3"));
    Lin3d1 = new lin3d(this);
    Lin3d1->setObjectName(QStringLiteral("Lin3d1"));

    butGrafik = new butseitenvorschau(this);
    butGrafik->setObjectName(QStringLiteral("butGrafik"));
    butGrafik->setCaption(QStringLiteral("\\<Grafik"));
    butGrafik->setClick([this](bool) { grafikerstellen(false); });

    getAbSort = new getkontroll(this);
    getAbSort->setObjectName(QStringLiteral("getAbSort"));
    getAbSort->setCaption(QStringLiteral("Absteigend"));
    getAbSort->setToolTip(QStringLiteral("Sortierung absteigend nach Wert/Prozent"));
    getctrlGrafikDrucken = new getkontroll(this);
    getctrlGrafikDrucken->setObjectName(QStringLiteral("getctrlGrafikDrucken"));
    getctrlGrafikDrucken->setCaption(QStringLiteral(" Grafik drucken"));
    getctrlGrafikLoeschen = new getkontroll(this);
    getctrlGrafikLoeschen->setObjectName(QStringLiteral("getctrlGrafikLoeschen"));
    getctrlGrafikLoeschen->setCaption(QStringLiteral(" Grafik nach Druck löschen"));

    tbDrucken = new QWidget(this);
    tbDrucken->setObjectName(QStringLiteral("tbDrucken"));
    {
        auto *reihe = new QHBoxLayout(tbDrucken);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(1);
        Cmddrucken1 = new cmddrucken(tbDrucken);
        Cmddrucken1->setObjectName(QStringLiteral("Cmddrucken1"));
        Cmdvorschau1 = new cmdvorschau(tbDrucken);
        Cmdvorschau1->setObjectName(QStringLiteral("Cmdvorschau1"));
        Cmdexcel1 = new cmdexcel(tbDrucken);
        Cmdexcel1->setObjectName(QStringLiteral("Cmdexcel1"));
        Cmdexport1 = new cmdexport(tbDrucken);
        Cmdexport1->setObjectName(QStringLiteral("Cmdexport1"));
        Cmdexport1->setToolTip(QStringLiteral("Export nach PDF etc."));
        Cmdpdf1 = new cmdpdf(tbDrucken);
        Cmdpdf1->setObjectName(QStringLiteral("Cmdpdf1"));
        for (QWidget *k : {static_cast<QWidget *>(Cmddrucken1), static_cast<QWidget *>(Cmdvorschau1),
                           static_cast<QWidget *>(Cmdexcel1), static_cast<QWidget *>(Cmdexport1),
                           static_cast<QWidget *>(Cmdpdf1)}) {
            k->setFixedSize(24, 24);
            reihe->addWidget(k);
        }
    }
    tbDrucken->resize(125, 26);

    getPdfprint = new getkontroll(this);
    getPdfprint->setObjectName(QStringLiteral("getPdfprint"));
    getPdfprint->setCaption(QStringLiteral("PDF drucken"));
    GetPdfOpen = new getkontroll(this);
    GetPdfOpen->setObjectName(QStringLiteral("GetPdfOpen"));
    GetPdfOpen->setCaption(QStringLiteral("PDF Ausgabe"));
    GetPdfOpen->setToolTip(QStringLiteral("PDF vor Ausdruck öffnen"));
    Getcsv = new getkontroll(this);
    Getcsv->setObjectName(QStringLiteral("Getcsv"));
    Getcsv->setCaption(QStringLiteral("XLS-Ausgabe"));
    Getcsv->setToolTip(QStringLiteral("Übergabe Daten im XLS-Format (altes Verfahren)"));

    labAwInfo = new QLabel(QStringLiteral("Hinweis"), this);
    labAwInfo->setObjectName(QStringLiteral("labAwInfo"));
    labAwInfo->setFixedHeight(17);
    labAwInfo->setMinimumWidth(300);

    getcboSortAufAb = new getcombobox(this);
    getcboSortAufAb->setObjectName(QStringLiteral("getcboSortAufAb"));
    getcboSortAufAb->setSpaltenbreiten(QStringLiteral("150,0"));
    getcboSortAufAb->setGebundeneSpalte(2);

    // the designed places; derived forms move what they use
    platzieren(Labfuehrungstext1, 10, 12, 90, 17);
    platzieren(getOrderBy, 105, 10, 200, 22);
    platzieren(Labfuehrungstext2, 10, 42, 90, 17);
    platzieren(Labfuehrungstext3, 10, 70, 90, 17);
    platzieren(Lin3d1, 10, 100, 330, 2);
    platzieren(butGrafik, 10, 110, 80, 24);
    platzieren(getAbSort, 100, 112, 95, 20);
    platzieren(getcboSortAufAb, 200, 110, 150, 22);
    platzieren(getctrlGrafikDrucken, 10, 140, 150, 20);
    platzieren(getctrlGrafikLoeschen, 165, 140, 190, 20);
    platzieren(getPdfprint, 10, 165, 100, 20);
    platzieren(GetPdfOpen, 115, 165, 100, 20);
    platzieren(Getcsv, 220, 165, 110, 20);

    // hidden and disabled until Init finds the form offers them
    for (QWidget *w : {static_cast<QWidget *>(butGrafik), static_cast<QWidget *>(getAbSort),
                       static_cast<QWidget *>(getctrlGrafikDrucken), static_cast<QWidget *>(getctrlGrafikLoeschen),
                       static_cast<QWidget *>(getPdfprint), static_cast<QWidget *>(GetPdfOpen),
                       static_cast<QWidget *>(Getcsv), static_cast<QWidget *>(getcboSortAufAb)}) {
        w->hide();
        w->setEnabled(false);
    }

    // getAbSort.Valid: unticked, no sort and the combo disabled; ticked, the
    // combo on its second row and enabled
    connect(getAbSort, &QCheckBox::clicked, this, [this](bool an) {
        if (an) {
            getcboSortAufAb->setListIndex(2);
            getcboSortAufAb->setEnabled(true);
        } else {
            getcboSortAufAb->setWert(QStringLiteral("nosort"));
            getcboSortAufAb->setEnabled(false);
        }
    });
    // Getcsv.Valid and Click: ticked, the spreadsheet is written here
    connect(Getcsv, &QCheckBox::clicked, this, [this](bool an) { lexcelcsv = !an; });

    settoolbarposition();
    setposition();
}

frmvonbisnurorder::~frmvonbisnurorder() = default;

// ------------------------------------------------------------ the form's steps

std::shared_ptr<vz::db::Session> frmvonbisnurorder::datensitzung() const
{
    if (auto s = frmbasisform::datensitzung())
        return s;
    return m_eigeneSitzung;
}

void frmvonbisnurorder::Unload()
{
    frmbasisform::Unload();
    m_eigeneSitzung.reset();
}

bool frmvonbisnurorder::datenumgebungOeffnen()
{
    if (!frmbasisform::datenumgebungOeffnen())
        return false;
    if (!frmbasisform::datensitzung() && !m_eigeneSitzung)
        m_eigeneSitzung = vz::kl::ausgabe::eigeneSitzung(DataEnvironment().settings());
    // The strip is added before the resizer takes the form's measures, so
    // that it scales the rest of the form from the size it opens with.
    if (showtoolbar && !m_leiste) {
        m_leiste = true;
        resize(width(), height() + kLeiste);
    }
    return true;
}

void frmvonbisnurorder::optionenEinrichten()
{
    const bool englisch = vz::kl::englischeBeschriftung();
    if (MitAufAb) {
        getAbSort->show();
        getAbSort->setEnabled(true);
        getAbSort->setChecked(false);
        getcboSortAufAb->show();
        getcboSortAufAb->setEnabled(false);
        getcboSortAufAb->setListIndex(1);
    }
    if (mitgrafik) {
        butGrafik->setCaption(englisch ? QStringLiteral("\\<Graphics") : QStringLiteral("\\<Grafik"));
        butGrafik->setEnabled(true);
        butGrafik->show();
        butGrafik->zustandMerken();
        getctrlGrafikDrucken->setCaption(englisch ? QStringLiteral("print graphics")
                                                  : QStringLiteral("\\<Grafik drucken"));
        getctrlGrafikLoeschen->setCaption(englisch ? QStringLiteral("delete graphics")
                                                   : QStringLiteral("\\<Grafik nach Druck löschen"));
        for (getkontroll *k : {getctrlGrafikDrucken, getctrlGrafikLoeschen, getPdfprint, GetPdfOpen}) {
            k->setEnabled(true);
            k->show();
            k->setChecked(false);
        }
    }
}

bool frmvonbisnurorder::Init()
{
    if (!frmbasisform::Init())
        return false;
    optionenEinrichten();
    // the catalogue entry the form was opened from
    if (const auto s = datensitzung()) {
        if (vz::db::Cursor *repo = s->cursor(QStringLiteral("glrepo")); repo && repo->onRow()) {
            if (hatFeld(*repo, QStringLiteral("pdf")))
                pdf = repo->value(QStringLiteral("pdf")).toString().trimmed();
            if (hatFeld(*repo, QStringLiteral("info")))
                infotext = repo->value(QStringLiteral("info")).toString().trimmed();
        }
    }
    if (!showtoolbar) {
        // without the strip its members stay out of sight
        for (QWidget *w : {static_cast<QWidget *>(sharpToolbar), static_cast<QWidget *>(cmdAwInfo),
                           static_cast<QWidget *>(labAwInfo), tbDrucken})
            w->hide();
        return true;
    }
    settoolbarposition();
    labAwInfo->setText(infotext.trimmed().isEmpty() ? QStringLiteral("Hinweis") : infotext.trimmed());
    getPdfprint->setChecked(ProjektUmgebung().flag(QStringLiteral("pdfprint")));
    GetPdfOpen->setChecked(ProjektUmgebung().flag(QStringLiteral("pdfopen")));
    pdfpraefix = ProjektUmgebung().text("pdfpräfix").trimmed();
    ProjektUmgebung().set(QStringLiteral("pdfprint"), false);
    ProjektUmgebung().set(QStringLiteral("pdfopen"), false);
    setposition();
    return true;
}

bool frmvonbisnurorder::unmodal()
{
    glLogbuch(QStringLiteral("Drucken: ") + windowTitle());
    frmbasisform::unmodal();
    sharpToolbar->resize(width() + 1, sharpToolbar->height());
    setposition();
    return true;
}

void frmvonbisnurorder::Activate()
{
    frmbasisform::Activate();
    Refresh();
}

void frmvonbisnurorder::Refresh()
{
    frmbasisform::Refresh();
    Cmddrucken1->setEnabled(lDruckenButton);
    Cmdvorschau1->setEnabled(lVorschauButton);
    Cmdexcel1->setEnabled(lExcelButton);
    Cmdexport1->setEnabled(lExportButton);
    Cmdpdf1->setEnabled(lPdfButton);
}

void frmvonbisnurorder::resizeEvent(QResizeEvent *event)
{
    frmbasisform::resizeEvent(event);
    settoolbarposition();
    setposition();
}

void frmvonbisnurorder::settoolbarposition()
{
    sharpToolbar->setGeometry(0, height() - (kLeiste - 1), 1900, kLeiste - 1);
    labAwInfo->move(30, height() - 23);
    labAwInfo->resize(qMax(300, width() - 160), labAwInfo->height());
    cmdAwInfo->setGeometry(3, height() - 28, 24, 24);
    cmdAwInfo->setFocusPolicy(Qt::NoFocus);
}

void frmvonbisnurorder::setposition()
{
    setposition(width() - 125, height() - 32);
}

void frmvonbisnurorder::setposition(int pnLeft, int pnTop)
{
    tbDrucken->move(pnLeft, pnTop);
    tbDrucken->raise();
}

// ------------------------------------------------------------ the output verbs

bool frmvonbisnurorder::grafikDrucken() const
{
    return getctrlGrafikDrucken->isChecked();
}

bool frmvonbisnurorder::vorbereiten()
{
    Sortierung();
    if (!Verarbeitung()) {
        vz::kl::ausgabe::keineDatensaetze();
        return false;
    }
    if (grafikDrucken())
        grafikerstellen(true);
    return true;
}

bool frmvonbisnurorder::Drucken(bool plDrucken, bool plExport)
{
    if (!vorbereiten())
        return false;
    if (!vz::kl::ausgabe::berichteAusgeben(this, datensitzung(), cbericht, plDrucken, plExport, lOhneDetail, oReport))
        return false;
    if (grafikDrucken() && getctrlGrafikLoeschen->isChecked())
        grafikloeschen();
    return true;
}

bool frmvonbisnurorder::Export()
{
    return Drucken(false, true);
}

void frmvonbisnurorder::Excel()
{
    Sortierung();
    if (!Verarbeitung()) {
        vz::kl::ausgabe::keineDatensaetze();
        return;
    }
    vz::kl::ausgabe::excelAusgeben(
        this, datensitzung(), lexcelcsv, lexcelfelder, [this] { return excelfelderfuellen(); },
        [this](const QString &ordner) { return csvfelderfuellen(ordner); });
}

bool frmvonbisnurorder::csvfelderfuellen(const QString &)
{
    return true;
}

bool frmvonbisnurorder::druckenPDF()
{
    m_pdfDateien.clear();
    // the progress window took the activation: the form's keys work again
    // once the files are written
    const auto zurueck = qScopeGuard([this] {
        if (isVisible())
            activateWindow();
    });
    if (!vorbereiten())
        return false;
    const std::optional<QStringList> namen = vz::kl::ausgabe::berichteWaehlen(cbericht);
    if (!namen)
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung) {
        glFehler(QStringLiteral("Für den Bericht ist keine Datenbank geöffnet."));
        return false;
    }
    int nummer = 0;
    for (const QString &name : *namen) {
        ++nummer;
        const QString datei = vz::kl::ausgabe::layoutDatei(name);
        if (!vz::kl::ausgabe::layoutVorhanden(datei))
            return false;
        oReport.bezeichnung = datei;
        oReport.report = datei;
        const QString dateiname = pdfpraefix.trimmed().isEmpty() ? name : pdfpraefix.trimmed();
        const QString pdfDatei =
            glDruckenPdf(*sitzung, datei, dateiname, nummer, GetPdfOpen->isChecked(), fortschritt);
        if (pdfDatei.isEmpty())
            return false; // reported (or stopped by the user); the layouts after it are not run
        m_pdfDateien.append(pdfDatei);
    }
    if (grafikDrucken() && getctrlGrafikLoeschen->isChecked())
        grafikloeschen();
    return true;
}

// ------------------------------------------------------------ chart

QString frmvonbisnurorder::grafikTempDatei()
{
    return glTempPfad() + QStringLiteral("KORVA_TEMP.GIF");
}

bool frmvonbisnurorder::grafikCursorAnlegen()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    if (!s->cursor(QStringLiteral("curGrafikIni"))) {
        auto ini = s->createCursor(QStringLiteral("curGrafikIni"),
                                   QStringLiteral("Grafik_Kopf C (100),Grafik_Datei C (250),Anzahl_Spalten I"));
        if (!ini) {
            glDatenfehler(ini.error());
            return false;
        }
    }
    if (!s->cursor(QStringLiteral("curGrafik"))) {
        QStringList felder{QStringLiteral("bez C (150)")};
        for (int n = 1; n <= 20; ++n)
            felder << QStringLiteral("Feld%1_Bez C (100)").arg(n) << QStringLiteral("Feld%1_Wert B (2)").arg(n);
        auto daten = s->createCursor(QStringLiteral("curGrafik"), felder.join(u','));
        if (!daten) {
            glDatenfehler(daten.error());
            return false;
        }
    }
    return true;
}

bool frmvonbisnurorder::cursor_create()
{
    const auto s = datensitzung();
    if (!s) {
        glFehler(QStringLiteral("Für den Bericht ist keine Datenbank geöffnet."));
        return false;
    }
    const QString vorher = s->selectedAlias();
    if (mitgrafik) {
        s->close(QStringLiteral("curGrafikIni"));
        s->close(QStringLiteral("curGrafik"));
        if (!grafikCursorAnlegen())
            return false;
    }
    s->close(QStringLiteral("curInfo"));
    const auto info = s->tableDef(QStringLiteral("info"));
    if (!info) {
        glFehler(QStringLiteral("Die Tabelle info ist in der Datenbank nicht vorhanden."));
        return false;
    }
    QStringList namen;
    for (const vz::db::FieldDef &f : info->fields)
        namen.append(quote(f.name));
    auto kopie = s->createCursorFromQuery(
        QStringLiteral("curInfo"),
        vz::db::Query(QStringLiteral("SELECT %1 FROM {info}").arg(namen.join(QStringLiteral(", ")))), info->fields);
    if (!vorher.isEmpty() && s->cursor(vorher))
        (void)s->select(vorher);
    if (!kopie) {
        glDatenfehler(kopie.error());
        return false;
    }
    (void)(*kopie)->first();
    return true;
}

void frmvonbisnurorder::grafikinifuellen(const QString &pcGrafik_Kopf, int pnAnzahl_Spalten)
{
    const auto s = datensitzung();
    if (!s || !grafikCursorAnlegen())
        return;
    const QString vorher = s->selectedAlias();
    vz::db::Cursor *ini = s->cursor(QStringLiteral("curGrafikIni"));
    vz::db::Status st;
    if (zeilen(*ini) == 0) {
        st = ini->append({{QStringLiteral("Grafik_Kopf"), pcGrafik_Kopf},
                          {QStringLiteral("Anzahl_Spalten"), pnAnzahl_Spalten}});
    } else {
        st = ini->first();
        if (st)
            st = ini->replace({{QStringLiteral("Grafik_Kopf"), pcGrafik_Kopf},
                               {QStringLiteral("Anzahl_Spalten"), pnAnzahl_Spalten}});
    }
    if (!st)
        glDatenfehler(st.error());
    if (!vorher.isEmpty() && s->cursor(vorher))
        (void)s->select(vorher);
}

void frmvonbisnurorder::grafikloeschen()
{
    const auto s = datensitzung();
    vz::db::Cursor *ini = s ? s->cursor(QStringLiteral("curGrafikIni")) : nullptr;
    if (!ini || !ini->first() || !ini->onRow())
        return;
    const QString datei = ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed();
    if (datei.isEmpty())
        return;
    const QString pfad = glLokalerPfad(datei);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return; // a missing file keeps its name
    if (!QFile::remove(pfad)) {
        glFehler(QStringLiteral("Die Grafik '%1' kann nicht gelöscht werden.").arg(QDir::toNativeSeparators(pfad)));
        return;
    }
    if (const vz::db::Status st = ini->replace(QStringLiteral("Grafik_Datei"), QString()); !st)
        glDatenfehler(st.error());
}

void frmvonbisnurorder::grafikerstellen(bool plDirektDrucken)
{
    const auto s = datensitzung();
    if (!s)
        return;
    bool machen = false;
    if (plDirektDrucken) {
        if (grafikDrucken() && grafikCursorAnlegen()) {
            vz::db::Cursor *ini = s->cursor(QStringLiteral("curGrafikIni"));
            if (zeilen(*ini) == 0) {
                if (const vz::db::Status st = ini->append(); !st) {
                    glDatenfehler(st.error());
                    return;
                }
            }
            (void)ini->first();
            if (ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed().isEmpty()) {
                if (const vz::db::Status st = ini->replace(QStringLiteral("Grafik_Datei"), grafikTempDatei()); !st) {
                    glDatenfehler(st.error());
                    return;
                }
                GrafikCursorFuellen();
                machen = true;
            }
        }
    } else {
        Sortierung();
        if (!Verarbeitung()) {
            vz::kl::ausgabe::keineDatensaetze();
        } else if (grafikCursorAnlegen()) {
            GrafikCursorFuellen();
            machen = true;
        }
    }
    vz::db::Cursor *drucken = s->cursor(QStringLiteral("curDrucken"));
    if (machen && drucken && zeilen(*drucken) > 0)
        vz::kl::grafikfensterAufrufen(s, grafiktyp, plDirektDrucken);
    if (drucken) {
        (void)s->select(QStringLiteral("curDrucken"));
        (void)drucken->first();
    }
}

// ------------------------------------------------------------ sort

void frmvonbisnurorder::sortaufab(const QString &pcSort)
{
    if (getcboSortAufAb->wert().toString().trimmed().compare(QLatin1String("nosort"), Qt::CaseInsensitive) == 0)
        return;
    const QString schluessel = pcSort.trimmed().isEmpty() ? getcboSortAufAb->wert().toString().trimmed() : pcSort.trimmed();
    const auto s = datensitzung();
    vz::db::Cursor *drucken = s ? s->cursor(QStringLiteral("curDrucken")) : nullptr;
    if (!drucken || schluessel.isEmpty())
        return;
    const bool absteigend = getAbSort->isChecked();
    QStringList ordnung;
    for (const QString &teil : schluessel.split(u',')) {
        const vz::db::FieldDef *f = feld(*drucken, teil.trimmed());
        if (!f) {
            glFehler(QStringLiteral("Die Liste kann nicht nach '%1' sortiert werden: curDrucken hat keine Spalte "
                                    "dieses Namens.")
                         .arg(teil.trimmed()));
            return;
        }
        ordnung.append(quote(f->name) + (absteigend ? QStringLiteral(" DESC") : QString()));
    }
    const QString vorher = s->selectedAlias();
    const QList<vz::db::FieldDef> felder = drucken->table().fields;
    const QString liste = feldliste(*drucken);
    s->close(QStringLiteral("curTempSort"));
    auto sortiert = s->createCursorFromQuery(
        QStringLiteral("curTempSort"),
        vz::db::Query(QStringLiteral("SELECT %1 FROM {curDrucken} ORDER BY %2").arg(liste, ordnung.join(QStringLiteral(", ")))),
        felder);
    if (!sortiert) {
        glDatenfehler(sortiert.error());
        return;
    }
    s->close(QStringLiteral("curDrucken"));
    auto neu = s->createCursorFromQuery(
        QStringLiteral("curDrucken"),
        vz::db::Query(QStringLiteral("SELECT %1 FROM {curTempSort} ORDER BY %2").arg(liste, quote(vz::db::recnoColumn()))),
        felder);
    s->close(QStringLiteral("curTempSort"));
    if (!neu) {
        glDatenfehler(neu.error());
        return;
    }
    (void)(*neu)->first();
    if (!vorher.isEmpty() && s->cursor(vorher))
        (void)s->select(vorher);
}

// ------------------------------------------------------------ info button

void frmvonbisnurorder::infoZeigen()
{
    const QString name = glDateiNameOhneSonderzeichen(pdf.trimmed());
    if (name.isEmpty()) {
        glMeldung(QStringLiteral("Für diese Auswertung wurde kein Dokument hinterlegt!"));
        return;
    }
    const QString pfad = glPRGPfad() + QStringLiteral("DOCS/") + name + QStringLiteral(".PDF");
    const QString gefunden = vz::findExisting(pfad);
    if (!QFileInfo(gefunden).isFile()) {
        glMeldung(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(pfad).toUpper()
                  + QStringLiteral(" wurde nicht gefunden!"));
        return;
    }
    const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(gefunden));
    if (!u.ok)
        glFehler(u.fehler);
}
