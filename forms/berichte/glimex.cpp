#include "forms/berichte/glimex.h"

#include "forms/shell/glmemo.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/emptycursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

using namespace vz::austausch;

namespace {

glimex::Dateiwahl &programmwahl()
{
    static glimex::Dateiwahl w;
    return w;
}

glimex::Dateiwahl &ordnerwahl()
{
    static glimex::Dateiwahl w;
    return w;
}

QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

const QLatin1String kImex{"imex"};
const QLatin1String kCurMemo{"curMemo"};

} // namespace

void glimex::setProgrammwahl(Dateiwahl wahl)
{
    programmwahl() = std::move(wahl);
}

void glimex::setOrdnerwahl(Dateiwahl wahl)
{
    ordnerwahl() = std::move(wahl);
}

glimex::glimex(QWidget *parent) : frmbasisform(QStringLiteral("glimex"), parent)
{
    setObjectName(QStringLiteral("glimex"));
    setWindowTitle(QStringLiteral("Schnittstellen"));
    cProgrammname = QStringLiteral("glimex");
    vz::db::CursorObject imex;
    imex.name = QStringLiteral("Cursor1");
    imex.database = vz::db::kDatabaseFile;
    imex.cursorSource = kImex;
    DataEnvironment().cursors() << imex;

    auto benannt = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto beschriftung = [this](const char *text, QWidget *feld, int x, int y, int breite) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 3, 90, 18);
        feld->setGeometry(x + 90, y, breite, 22);
    };
    auto knopf = [this, &benannt](const char *name, const char *caption, const char *tipp, int x, int y, int breite,
                                  std::function<void()> tun) {
        auto *b = benannt(new cmdbutton(this), name);
        b->setCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, y, breite, 26);
        b->setClick([tun](bool) { tun(); });
        return b;
    };

    lstImex = benannt(new olelistbox(this), "lstImex");
    lstImex->setColumnCount(4);
    lstImex->setColumnWidths(QStringLiteral("75,35,140,0"));
    lstImex->setColumnText(1, QStringLiteral("Nr"));
    lstImex->setColumnText(2, QStringLiteral("Typ"));
    lstImex->setColumnText(3, QStringLiteral("Bezeichnung"));
    lstImex->setDoppelclickmethode(QString());
    lstImex->setGeometry(10, 10, 270, 440);
    connect(lstImex, &olelistbox::Click, this, [this] { anzeigen(lstImex->ListIndex()); });
    connect(lstImex, &olelistbox::Change, this, [this] { anzeigen(lstImex->ListIndex()); });

    int y = 10;
    getImexNr = benannt(new gettext10(this), "getImexNr");
    beschriftung("Imex Nr.", getImexNr, 290, y, 100);
    connect(getImexNr, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = getImexNr->cursorPosition();
        getImexNr->setText(t.toUpper());
        getImexNr->setCursorPosition(pos);
    });
    y += 26;
    getBez = benannt(new gettext50(this), "getBez");
    beschriftung("Bezeichnung", getBez, 290, y, 300);
    y += 26;
    cboTyp = benannt(new QComboBox(this), "cboTyp");
    for (const Auswahlwert &a : schnittstellenarten())
        cboTyp->addItem(a.text, a.code);
    cboTyp->setCurrentIndex(-1);
    beschriftung("Typ", cboTyp, 290, y, 160);
    connect(cboTyp, &QComboBox::activated, this, [this](int i) {
        const int ort = cboStartWo->findData(startortVorgabe(cboTyp->itemData(i).toString()));
        cboStartWo->setCurrentIndex(ort);
    });
    y += 26;
    cboStartWo = benannt(new QComboBox(this), "cboStartWo");
    for (const Auswahlwert &a : startorte())
        cboStartWo->addItem(a.text, a.code);
    cboStartWo->setCurrentIndex(-1);
    beschriftung("Start Wo", cboStartWo, 290, y, 160);
    y += 26;
    getProgramm = benannt(new gettext50(this), "getProgramm");
    beschriftung("Programm", getProgramm, 290, y, 270);
    cmdProgramm = benannt(new cmddreipunkt(this), "cmdProgramm");
    cmdProgramm->setToolTip(QStringLiteral("Dateinamen auswählen"));
    cmdProgramm->setGeometry(655, y, 30, 22);
    cmdProgramm->setClick([this](bool) { programmWaehlen(); });
    y += 26;
    getPfad = benannt(new gettext100(this), "getPfad");
    beschriftung("Exportpfad", getPfad, 290, y, 270);
    cmdPfad = benannt(new cmddreipunkt(this), "cmdPfad");
    cmdPfad->setToolTip(QStringLiteral("Exportpfad auswählen"));
    cmdPfad->setGeometry(655, y, 30, 22);
    cmdPfad->setClick([this](bool) { pfadWaehlen(); });
    y += 26;
    getDatei = benannt(new gettext100(this), "getDatei");
    getDatei->setToolTip(QStringLiteral("J = Jahr, M = Monat, T = Tag, # = Nummer"));
    beschriftung("Dateiname", getDatei, 290, y, 270);
    y += 26;
    chkGeprueft = benannt(new QCheckBox(QStringLiteral("nur Gepüfte"), this), "chkGeprueft");
    chkGeprueft->setToolTip(
        QStringLiteral("nur geprüfte Rechnungen in Schnittstelle übernehmen (Nur für Kunden mit KORVA Auftrag)"));
    chkGeprueft->setGeometry(380, y, 120, 22);
    spnTage = benannt(new QSpinBox(this), "spnTage");
    spnTage->setRange(0, 999);
    spnTage->setToolTip(QStringLiteral("Autmatische Freigabe für Schnittstelle nach Anzahl Tagen"));
    auto *tage = new labfuehrungstext(QStringLiteral("Tage"), this);
    tage->setGeometry(510, y + 3, 40, 18);
    spnTage->setGeometry(550, y, 60, 22);
    y += 26;
    sayNeudatum = benannt(new QLineEdit(this), "sayNeudatum");
    sayNeudatum->setReadOnly(true);
    beschriftung("Angelegt", sayNeudatum, 290, y, 90);
    sayUpddatum = benannt(new QLineEdit(this), "sayUpddatum");
    sayUpddatum->setReadOnly(true);
    beschriftung("Geändert", sayUpddatum, 480, y, 90);
    y += 34;

    lstEintraege = benannt(new olelistbox(this), "lstEintraege");
    lstEintraege->setColumnCount(6);
    lstEintraege->setColumnWidths(QStringLiteral("35,35,145,200,50,50"));
    const char *kopf[] = {"Nr", "Art", "Bezeichnung", "Befehl", "Länge", "Start"};
    for (int i = 0; i < 6; ++i)
        lstEintraege->setColumnText(i + 1, QString::fromUtf8(kopf[i]));
    lstEintraege->setDoppelclickmethode(QString());
    lstEintraege->setGeometry(290, y, 560, 200);
    connect(lstEintraege, &olelistbox::Click, this, [this] { detailZeigen(lstEintraege->ListIndex()); });
    y += 206;
    labSatzlaenge = benannt(new labfuehrungstext(QStringLiteral("Satzlänge:"), this), "labSatzlaenge");
    labSatzlaenge->setGeometry(290, y, 200, 18);
    labTrennzeichen = benannt(new labfuehrungstext(QStringLiteral("Trennzeichen:"), this), "labTrennzeichen");
    labTrennzeichen->setGeometry(500, y, 200, 18);
    y += 24;
    auto *details = new labrahmentext(QStringLiteral(" Schnittstellendetails "), this);
    details->setGeometry(290, y, 560, 18);
    y += 22;
    saySatzart = benannt(new QLineEdit(this), "saySatzart");
    sayPosnr = benannt(new QLineEdit(this), "sayPosnr");
    sayDetailBez = benannt(new QLineEdit(this), "sayDetailBez");
    sayBefehl = benannt(new QLineEdit(this), "sayBefehl");
    for (QLineEdit *e : {saySatzart, sayPosnr, sayDetailBez, sayBefehl})
        e->setReadOnly(true);
    beschriftung("Satzart", saySatzart, 290, y, 100);
    sayPosnr->setGeometry(490, y, 40, 22);
    y += 26;
    beschriftung("Bezeichnung", sayDetailBez, 290, y, 470);
    y += 26;
    beschriftung("Befehl", sayBefehl, 290, y, 470);
    y += 34;

    int x = 10;
    cmdNeu = knopf("cmdNeu", "Neu", "Neue Schnittstelle anlegen", x, y, 90, [this] { neu(); });
    cmdKopieren = knopf("cmdKopieren", "Kopieren", "Schnittstelle kopieren", x += 95, y, 90, [this] { kopieren(); });
    cmdSpeichern = knopf("cmdSpeichern", "Speichern", "Änderungen Speichern", x += 95, y, 90, [this] { speichern(); });
    cmdLoeschen = knopf("cmdLoeschen", "Löschen", "Schnittstelle löschen", x += 95, y, 90, [this] { loeschen(); });
    cmdBearbeiten = knopf("cmdBearbeiten", "Bearbeiten", "Neuen Schnittstelleeintrag erstellen", x += 95, y, 90,
                          [this] { bearbeiten(); });
    cmdDrucken = knopf("cmdDrucken", "Drucken", "Schnittstelle ausdrucken", x += 95, y, 90, [this] { drucken(); });
    resize(860, y + 36);
}

bool glimex::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    auto c = sitzung->createCursor(kCurMemo, curMemoFelder());
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    const bool schreiben = nStatus == 2;
    for (cmdbutton *b : {cmdNeu, cmdKopieren, cmdSpeichern, cmdLoeschen, cmdBearbeiten})
        b->setEnabled(schreiben);
    listboxfuellen();
    if (lstImex->ListCount() > 0) {
        lstImex->setListIndex(0);
        anzeigen(0);
    }
    return true;
}

void glimex::listboxfuellen()
{
    lstImex->ClearList();
    vz::db::Cursor *c = cursor(kImex);
    if (!c)
        return;
    vz::db::Status s = c->setOrder(QString());
    if (s.ok())
        s = c->first();
    while (s.ok() && !c->eof()) {
        lstImex->AddRow({c->trimmedText("imex_nr"), c->trimmedText("typ"), c->trimmedText("bez"),
                         QString::number(c->recno())});
        s = c->skip();
    }
    if (!s.ok())
        glDatenfehler(s.error());
}

qint64 glimex::gewaehlterSatz() const
{
    const int zeile = lstImex->ListIndex();
    return zeile < 0 ? 0 : lstImex->CellText(zeile, 4).toLongLong();
}

void glimex::anzeigen(int zeile)
{
    if (zeile < 0)
        return;
    vz::db::Cursor *c = cursor(kImex);
    const qint64 satz = lstImex->CellText(zeile, 4).toLongLong();
    if (!c || satz <= 0 || !c->go(satz).ok() || c->recno() != satz) {
        glMeldung(QStringLiteral("Die Schnittstelle ") + lstImex->CellText(zeile, 3).trimmed()
                  + QStringLiteral(" kann nicht gefunden werden!"));
        return;
    }
    imexmodus = QStringLiteral("Bearbeiten");
    m_satz = satz;
    m_entwurf.clear();
    getImexNr->setText(c->trimmedText("imex_nr"));
    getBez->setText(c->trimmedText("bez"));
    cboTyp->setCurrentIndex(cboTyp->findData(c->trimmedText("typ")));
    cboStartWo->setCurrentIndex(cboStartWo->findData(c->trimmedText("startwo")));
    getProgramm->setText(c->trimmedText("programm"));
    getPfad->setText(c->trimmedText("pfad"));
    getDatei->setText(c->trimmedText("namedatei"));
    chkGeprueft->setChecked(c->flag("geprueft"));
    spnTage->setValue(int(c->number("anztage")));
    sayNeudatum->setText(datumText(c->date("neudatum")));
    sayUpddatum->setText(datumText(c->date("upddatum")));
    memo_lesen();
}

void glimex::memo_lesen()
{
    vz::db::Cursor *c = cursor(kImex);
    vz::db::Cursor *memo = cursor(kCurMemo);
    if (!c || !memo)
        return;
    m_satzbeschreibung = vz::austausch::memoLesen(c->text("text"));
    labTrennzeichen->setCaption(QStringLiteral("Trennzeichen: ") + m_satzbeschreibung.trennzeichen.value_or(QString()));
    if (const vz::db::Status s = curMemoFuellen(*memo, *c, m_satzbeschreibung); !s.ok())
        glDatenfehler(s.error());
    listimexfuellen();
}

void glimex::listimexfuellen()
{
    lstEintraege->ClearList();
    const Startpositionen pos = startpositionen(m_satzbeschreibung.eintraege);
    for (int i = 0; i < m_satzbeschreibung.eintraege.size(); ++i) {
        const Schnittstelleneintrag &e = m_satzbeschreibung.eintraege[i];
        const int z = lstEintraege->AddRow({QString::number(e.posnr), e.satzart.isNull() ? QString() : QString(e.satzart),
                                            e.bez, e.befehl, e.laenge, QString::number(pos.start[i])});
        if (!klammercheck(e.befehl))
            lstEintraege->setListBackColor(z, QColor(255, 0, 0));
    }
    const Satzlaenge l = satzlaengeAnzeigen(m_satzbeschreibung, pos);
    labSatzlaenge->setCaption(QStringLiteral("Satzlänge: ") + l.text);
    labSatzlaenge->setForeColor(l.abweichend ? QColor(255, 0, 0) : QColor(0, 0, 0));
    detailZeigen(-1);
}

void glimex::detailZeigen(int zeile)
{
    const bool da = zeile >= 0 && zeile < m_satzbeschreibung.eintraege.size();
    const Schnittstelleneintrag e = da ? m_satzbeschreibung.eintraege[zeile] : Schnittstelleneintrag{};
    saySatzart->setText(satzartWort(e.satzart));
    sayDetailBez->setText(e.bez);
    sayBefehl->setText(e.befehl);
    sayPosnr->setText(da ? QString::number(e.posnr) : QString());
}

Schnittstelle glimex::maske() const
{
    Schnittstelle s;
    s.imexNr = getImexNr->text().toUpper();
    s.typ = cboTyp->currentData().toString();
    s.bez = getBez->text();
    s.programm = getProgramm->text();
    s.startwo = cboStartWo->currentData().toString();
    s.pfad = getPfad->text();
    s.namedatei = getDatei->text();
    s.geprueft = chkGeprueft->isChecked();
    s.anztage = spnTage->value();
    return s;
}

void glimex::maskeLeeren()
{
    for (QLineEdit *e : {static_cast<QLineEdit *>(getImexNr), static_cast<QLineEdit *>(getBez),
                         static_cast<QLineEdit *>(getProgramm), static_cast<QLineEdit *>(getPfad),
                         static_cast<QLineEdit *>(getDatei), sayNeudatum, sayUpddatum})
        e->clear();
    cboTyp->setCurrentIndex(-1);
    cboStartWo->setCurrentIndex(-1);
    chkGeprueft->setChecked(false);
    spnTage->setValue(0);
}

void glimex::neu()
{
    imexmodus = QStringLiteral("Neu");
    m_entwurf.clear();
    maskeLeeren();
    getImexNr->setFocus();
}

void glimex::kopieren()
{
    imexmodus = QStringLiteral("Neu");
    m_entwurf.clear();
    getImexNr->setFocus();
}

void glimex::speichern()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const Schnittstelle s = maske();
    const bool istNeu = imexmodus == u"Neu";
    if (!istNeu && m_satz <= 0) {
        glMeldung(QStringLiteral("Bitte wählen Sie zuerst eine Schnittstelle aus."));
        return;
    }
    auto geprueft = schnittstellePruefen(*sitzung, s, istNeu ? 0 : m_satz);
    if (!geprueft) {
        glDatenfehler(geprueft.error());
        return;
    }
    if (!geprueft->isEmpty()) {
        glFehler(*geprueft);
        return;
    }
    QString layout;
    if (istNeu) {
        // the new definition's layout, edited before it is stored
        layout = m_entwurf.isEmpty() ? neuerLayoutkopf(s.bez.trimmed()) : m_entwurf;
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        if (glmemoBearbeiten(layout, QStringLiteral("Schnittstelle ") + s.bez.trimmed())) {
            const QString bearbeitet = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
            ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
            if (!bearbeitet.isEmpty())
                layout = bearbeitet;
        }
    }
    const Speicherung erg = schnittstelleSpeichern(*sitzung, s, istNeu ? 0 : m_satz, layout);
    if (!erg.meldung.isEmpty()) {
        glFehler(erg.meldung);
        return;
    }
    if (!erg.gespeichert) {
        // reported; the mask keeps what was typed, a new definition its layout text
        if (istNeu)
            m_entwurf = layout;
        return;
    }
    m_entwurf.clear();
    const int vorher = lstImex->ListIndex();
    listboxfuellen();
    const int zeile = istNeu ? lstImex->ListCount() - 1 : vorher;
    if (zeile >= 0 && zeile < lstImex->ListCount()) {
        lstImex->setListIndex(zeile);
        if (vz::db::Cursor *c = cursor(kImex); c && c->go(lstImex->CellText(zeile, 4).toLongLong()).ok()) {
            if (!istNeu)
                sayUpddatum->setText(datumText(c->date("upddatum")));
            else {
                sayNeudatum->setText(datumText(c->date("neudatum")));
                sayUpddatum->setText(datumText(c->date("upddatum")));
            }
            memo_lesen();
        }
    }
}

void glimex::loeschen()
{
    const qint64 satz = gewaehlterSatz();
    if (satz <= 0)
        return;
    if (!glFrageJN(QStringLiteral("Soll die ausgewählte Schnittstelle wirklich gelöscht werden?")))
        return;
    const auto sitzung = datensitzung();
    if (!sitzung || !schnittstelleLoeschen(*sitzung, satz))
        return;
    listboxfuellen();
    imexmodus.clear();
    m_satz = 0;
    maskeLeeren();
    m_satzbeschreibung = {};
    if (vz::db::Cursor *memo = cursor(kCurMemo))
        if (const vz::db::Status s = vz::db::emptyCursor(*memo); !s.ok())
            glDatenfehler(s.error());
    listimexfuellen();
    if (lstImex->ListCount() > 0) {
        lstImex->setListIndex(0);
        anzeigen(0);
    }
}

void glimex::bearbeiten()
{
    const qint64 satz = gewaehlterSatz();
    vz::db::Cursor *c = cursor(kImex);
    const auto sitzung = datensitzung();
    if (satz <= 0 || !c || !sitzung)
        return;
    if (!c->go(satz).ok() || c->recno() != satz) {
        glMeldung(QStringLiteral("Die Schnittstelle ") + lstImex->CellText(lstImex->ListIndex(), 3).trimmed()
                  + QStringLiteral(" kann nicht gefunden werden!"));
        return;
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (glmemoBearbeiten(c->text("text"), QStringLiteral("Schnittstelle ") + c->trimmedText("bez"))) {
        const QString bearbeitet = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        if (!bearbeitet.isEmpty() && !layoutSpeichern(*sitzung, satz, bearbeitet))
            return;
    }
    if (c->go(satz).ok())
        memo_lesen();
}

void glimex::drucken()
{
    vz::db::Cursor *memo = cursor(kCurMemo);
    if (!memo || m_satzbeschreibung.eintraege.isEmpty()) {
        glFehler(QStringLiteral("Keine Datensätze gefunden!"));
        return;
    }
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("listenpfad")).trimmed());
    const QString datei = ordner.isEmpty() ? QString() : vz::report::Layout::find(ordner, QStringLiteral("glimex"));
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        glFehler(QStringLiteral("Datei 'glimex.frx' wurde nicht gefunden!"));
        return;
    }
    listeZeigen(datei, *memo);
}

void glimex::programmWaehlen()
{
    const QString basis = glPfad();
    const QString start = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("fxppfad")).trimmed());
    const QString datei = programmwahl() ? programmwahl()(this, start)
                                         : glOeffnenDateiWaehlen(this, start, QString(), QStringLiteral("Programm"));
    if (datei.isEmpty())
        return;
    const Programmwahl w = programmImDatenpfad(datei, basis);
    if (!w.fehler.isEmpty()) {
        glFehler(w.fehler);
        return;
    }
    getProgramm->setText(w.programm);
}

void glimex::pfadWaehlen()
{
    const QString start = getPfad->text().trimmed();
    const QString ordner = ordnerwahl() ? ordnerwahl()(this, start)
                                        : QFileDialog::getExistingDirectory(this, QStringLiteral("Exportpfad"), start);
    if (!ordner.isEmpty())
        getPfad->setText(ordner);
}

void glimexAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("glimex"), [](const QVariantList &) {
        glimex form;
        vz::ui::formRunner().runModal(form);
    });
}
