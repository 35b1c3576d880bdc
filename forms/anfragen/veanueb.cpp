/*
 * Lists requests by filter, shows the marked one in a mask and carries out the answers to it:
 * take-over, refusal or release, feedback, completion, prints and mails. listboxfuellen() reads
 * the rows into oleListbox and into m_zeilen, keyed by request number; markiert() leads from the
 * current row back to that data, and maskefuellen() derives the mask and the button state from it.
 * Actions collect their input from the mask, run against the form's data session and then either
 * re-read one row or rebuild the list. Pointers into m_zeilen do not survive a rebuild, so numbers
 * or whole rows are copied beforehand. Results of other forms come back through the environment
 * texts ToAwKey and ToRepoKey.
 */
#include "forms/anfragen/veanueb.h"

#include "forms/anfragen/anfrageuebernahme.h"
#include "forms/anfragen/awauan.h"
#include "forms/shell/glhist.h"
#include "forms/shell/glmemo.h"
#include "programs/anfrageutil/anfrageabruf.h"
#include "programs/anfrageutil/mailanfrage.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/anfrageutil/rueckmeldung.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPixmap>

using vz::anfr::Anfragezeile;

namespace {

projektumgebung &env()
{
    return ProjektUmgebung();
}

// Settings are compared as texts such as "0" and "1" throughout the form, so surrounding blanks
// are removed here once.
QString einstellung(const char *name)
{
    return env().text(QString::fromLatin1(name)).trimmed();
}

// Describes one table for the form's set: alias, source and name are the same text, changes are
// buffered per table, and the tag gives the sort order that gefunden() later seeks in. An empty
// tag, as passed for info, leaves the order empty.
vz::db::CursorObject tabelle(const char *alias, const char *tag, bool nurLesen = false)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(alias);
    c.alias = QString::fromLatin1(alias);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(alias);
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// The form's set of open tables: the buffered ones first, then those read only.
QList<vz::db::CursorObject> tabellen()
{
    return {tabelle("auft", "auft_1"),          tabelle("anlage", "anlage_1"),     tabelle("auftkarb", "auftkarb_1"),
            tabelle("auftkopf", "auftkopf_1"),  tabelle("auftdisp", "auftdisp_1"), tabelle("stat", "stat_1"),
            tabelle("auftplan", "auftplan_1"),  tabelle("auftanla", "auftanla_1"), tabelle("artieinh", "artieinh_1"),
            tabelle("mob_unit", "mob_unit_1"),  tabelle("abam", "abam_1", true),   tabelle("firm", "firm_1", true),
            tabelle("kund", "kund_1", true),    tabelle("hhst", "hhst_1", true),   tabelle("lief", "lief_1", true),
            tabelle("ortsteil", "ortsteil_1", true), tabelle("obje", "obje_1", true),
            tabelle("strasse", "strasse_1", true), tabelle("kost", "kost_1", true), tabelle("aart", "aart_1", true),
            tabelle("grup", "grup_1", true),    tabelle("pers", "pers_1", true),   tabelle("info", "", true)};
}

const QStringList kAenderbar{QStringLiteral("auft"), QStringLiteral("auftkopf"), QStringLiteral("auftplan")};

// The status pictures (1 to 10) and the three marks: a small filled disc.
QPixmap scheibe(const QColor &farbe)
{
    QPixmap bild(14, 14);
    // A new QPixmap has undefined contents, so it is made transparent before the disc is drawn.
    // The disc of 10 pixels sits 2 pixels in from each side of the 14 pixel square.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(farbe);
    p.setPen(farbe.darker(140));
    p.drawEllipse(2, 2, 10, 10);
    return bild;
}

// Picture numbers continue after the ten status pictures, whose number equals the status itself.
// Keep the ranges apart when adding one, since zeileSetzen() uses the status directly as a picture
// number.
constexpr int kBildAnlage = 11, kBildUeberfaellig = 12, kBildPreis = 13, kBildKatalog = 14, kBildEil = 15;

// The position in this array fixes the status: index 0 belongs to status 3, index 7 to status 10.
// The constructor names the boxes and filter() collects them with the same offset of 3, so entries
// must not be reordered alone.
const char *const kStatusboxen[] = {" Freigabe", " exportiert", " übernommen", " in Arbeit",
                                    " erledigt", " abgelehnt",  " Arbeit erledigt", " storniert"};

// Whether the cursor stands on the key afterwards; a refused seek is shown.
bool gefunden(vz::db::Cursor *c, const QVariant &schluessel)
{
    // A table that is not open counts as not found, which lets callers pass the result of cursor()
    // on unchecked.
    if (!c)
        return false;
    const auto r = c->seek(schluessel);
    // Two negatives are kept apart: a failed seek is reported to the user, a key that does not
    // exist is an ordinary false.
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    return *r;
}

// An invalid date gives an empty text, so the mask shows a bare "Vom " or "Wunschdatum " for a
// request without that date.
QString tag(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

// Builds the controls and wires them; no list is read here. Many handlers call listboxfuellen(),
// which needs controls created further down, so initial values are set without relying on the
// handlers.
veanueb::veanueb(QWidget *parent) : frmbasisform(QStringLiteral("veanüb"), parent)
{
    setObjectName(QStringLiteral("AnfragenUebernehmen"));
    setWindowTitle(QStringLiteral("Anfragen übernehmen"));
    cProgrammname = QStringLiteral("veanüb");
    InitialSelectedAlias = QStringLiteral("auft");
    DataEnvironment().cursors() = tabellen();

    // ---- filters
    for (int i = 0; i < 8; ++i) {
        auto *c = new getkontroll(this);
        c->setObjectName(QStringLiteral("chkStatus%1").arg(i + 3));
        c->setCaption(QString::fromUtf8(kStatusboxen[i]));
        // The form starts with status 3 ticked alone. The handler is connected after this value is
        // set, so it cannot start a list build while oleListbox does not exist yet.
        c->setWert(i == 0);
        // Four boxes per row: index 5, for instance, is column 1 of row 1 and lands at x 130, y
        // 32.
        c->setGeometry(10 + (i % 4) * 120, 10 + (i / 4) * 22, 118, 20);
        connect(c, &getkontroll::bestaetigt, this, [this] { listboxfuellen(); });
        chkStatus.append(c);
    }
    butStatus = new cmdbutton(this);
    butStatus->setObjectName(QStringLiteral("butStatus"));
    butStatus->setCaption(QStringLiteral("\\<Status"));
    butStatus->setToolTip(QStringLiteral("Alle Stati auswählen"));
    butStatus->setGeometry(495, 10, 60, 42);
    butStatus->setClick([this](bool) { statusAlle(); });
    chkNeueRueckmeldungen = new getkontroll(this);
    chkNeueRueckmeldungen->setObjectName(QStringLiteral("chkNeueRueckmeldungen"));
    chkNeueRueckmeldungen->setCaption(QStringLiteral("neue Rückmeldungen"));
    chkNeueRueckmeldungen->setGeometry(565, 10, 160, 20);
    chkTermin = new getkontroll(this);
    chkTermin->setObjectName(QStringLiteral("chkTermin"));
    chkTermin->setCaption(QStringLiteral("Terminüberschreitung"));
    chkTermin->setGeometry(565, 32, 160, 20);
    // The two special filters exclude each other: ticking one clears the other before the list is
    // read, because filter() can pass on a single special filter.
    connect(chkNeueRueckmeldungen, &getkontroll::bestaetigt, this, [this] {
        if (chkNeueRueckmeldungen->wert().toBool())
            chkTermin->setWert(false);
        listboxfuellen();
    });
    connect(chkTermin, &getkontroll::bestaetigt, this, [this] {
        if (chkTermin->wert().toBool())
            chkNeueRueckmeldungen->setWert(false);
        listboxfuellen();
    });

    cboDatumsart = new getcombobox(this);
    cboDatumsart->setObjectName(QStringLiteral("cboDatumsart"));
    QList<QList<QVariant>> arten;
    for (const vz::anfr::Datumsart &a : vz::anfr::datumsarten())
        arten.append({a.text, a.feld});
    // The second column has no width but is the bound one, so the user sees the description while
    // wert() returns the field name that filter() needs.
    cboDatumsart->setSpaltenbreiten(QStringLiteral("150,0"));
    cboDatumsart->setGebundeneSpalte(2);
    cboDatumsart->setZeilen(arten);
    cboDatumsart->setListIndex(1);
    cboDatumsart->setGeometry(735, 10, 150, 22);
    connect(cboDatumsart, &getcombobox::interaktivGeaendert, this, [this] { datumsartGewaehlt(); });
    getVon = new getdatum(this);
    getVon->setObjectName(QStringLiteral("getVon"));
    getVon->setGeometry(890, 10, 85, 22);
    getBis = new getdatum(this);
    getBis->setObjectName(QStringLiteral("getBis"));
    getBis->setGeometry(980, 10, 85, 22);
    // The end of the period is preset to today and the start stays open. Desired dates can lie
    // ahead of today, which is why datumsartGewaehlt() moves this end.
    getBis->setDatum(vz::Clock::today());
    connect(getVon, &geteingabefeld::bestaetigt, this, [this] { listboxfuellen(); });
    connect(getBis, &geteingabefeld::bestaetigt, this, [this] { listboxfuellen(); });
    // The lookup fields come from a factory that may return nothing, so the field is set up only
    // if it exists, and filter() checks it again.
    getAbam = vz::kl::suchenErzeugen(QStringLiteral("suchenabam"), this);
    if (getAbam) {
        getAbam->setObjectName(QStringLiteral("getAbam"));
        getAbam->setGeometry(735, 34, 330, 22);
    }
    getSuche = new gettext100(this);
    getSuche->setObjectName(QStringLiteral("getSuche"));
    getSuche->setGeometry(1070, 10, 160, 22);
    connect(getSuche, &geteingabefeld::bestaetigt, this, [this] { listboxfuellen(); });
    // While typing, the list is searched only from the eleventh character on; shorter texts wait
    // for confirmation. This avoids a query for every early keystroke.
    connect(getSuche, &geteingabefeld::interaktivGeaendert, this, [this] {
        if (getSuche->text().trimmed().size() > 10)
            listboxfuellen();
    });
    butAktualisieren = new cmdbutton(this);
    butAktualisieren->setObjectName(QStringLiteral("butAktualisieren"));
    butAktualisieren->setCaption(QStringLiteral("Ak\\<tualisieren"));
    butAktualisieren->setToolTip(QStringLiteral("Die Ansicht wird neu zusammengestellt und angezeigt."));
    butAktualisieren->setGeometry(1235, 10, 100, 24);
    butAktualisieren->setClick([this](bool) {
        // where the installation pushes the local statuses to the web at a refresh, it asks first
        if (const auto s = datensitzung())
            vz::anfr::anfragenAktualisieren(*s);
        aktualisieren();
    });

    // ---- the list
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(SAnzahl);
    // Completion and take-over work on several rows at once, through gewaehlteZeilen(); the mask
    // still follows the one current row.
    oleListbox->setMultiSelect(true);
    const QStringList koepfe{QString(),          QString(),          QString(),           QStringLiteral("Rückmeldung"),
                             QStringLiteral("Druck"), QStringLiteral("Freigabe"), QStringLiteral("Wunsch"), QString(),
                             QStringLiteral("Text"), QStringLiteral("Art"), QStringLiteral("Auftrag"), QStringLiteral("Nr."),
                             QStringLiteral("Auftraggeber")};
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe[i]);
    // The trailing columns of width 0 belong to the row and can be read with CellText() but are
    // not visible.
    oleListbox->setColumnWidths(QStringLiteral("18,18,18,90,70,70,70,18,330,30,100,50,110,90,70,0,0,0,0,0,0"));
    const QColor farben[] = {QColor(200, 200, 200), QColor(170, 170, 170), QColor(60, 160, 60),  QColor(60, 120, 200),
                             QColor(230, 160, 30),  QColor(200, 100, 30),  QColor(40, 40, 40),   QColor(200, 30, 30),
                             QColor(20, 110, 20),   QColor(120, 0, 120)};
    // List pictures are numbered from 1, which makes the picture for a status equal to the status
    // number: farben[2] becomes the picture of status 3.
    for (int i = 0; i < 10; ++i)
        oleListbox->setPicture(i + 1, QIcon(scheibe(farben[i])));
    oleListbox->setPicture(kBildAnlage, QIcon(scheibe(QColor(90, 90, 160))));
    oleListbox->setPicture(kBildUeberfaellig, QIcon(scheibe(QColor(230, 0, 0))));
    oleListbox->setPicture(kBildPreis, QIcon(scheibe(QColor(240, 200, 0))));
    oleListbox->setPicture(kBildKatalog, QIcon(scheibe(QColor(0, 170, 170))));
    oleListbox->setPicture(kBildEil, QIcon(scheibe(QColor(255, 80, 0))));
    oleListbox->setTipstextinhalt({SFreidat});
    oleListbox->setGeometry(10, 62, 1325, 300);
    // Both signals refill the mask, so it follows the current row however the row was changed.
    // Refilling also discards an order chosen for the previous request.
    connect(oleListbox, &olelistbox::Click, this, [this] { maskefuellen(); });
    connect(oleListbox, &olelistbox::Change, this, [this] { maskefuellen(); });
    connect(oleListbox, &olelistbox::DblClick, this, [this] { anzeigen(); });
    // The visible cells of these columns do not sort usefully: one holds a picture, the others
    // dates as text. Sorting is redirected to a column that carries the status or the date's sort
    // key.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == SStatusbild)
            oleListbox->SortNewColumn(SStatus);
        else if (spalte == SDruckdat)
            oleListbox->SortNewColumn(SDruckdatKey);
        else if (spalte == SFreidat)
            oleListbox->SortNewColumn(SFreidatKey);
        else if (spalte == SWunschdat)
            oleListbox->SortNewColumn(SWunschdatKey);
    });

    // ---- the mask
    const auto label = [this](const char *name, int x, int y, int breite) {
        auto *l = new labfuehrungstext(QString(), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, breite, 18);
        return l;
    };
    labNr = label("labNr", 10, 370, 120);
    labName = label("labName", 135, 370, 250);
    labVom = label("labVom", 390, 370, 120);
    labAuftrag = label("labAuftrag", 515, 370, 200);
    labWunsch = label("labWunsch", 720, 370, 180);
    getAuftText = new getmemo(this);
    getAuftText->setObjectName(QStringLiteral("getAuftText"));
    getAuftText->setReadOnly(true);
    getAuftText->setGeometry(10, 392, 440, 110);
    labObjekt = label("labObjekt", 10, 506, 440);
    labOrt = label("labOrt", 10, 526, 440);
    labAuftraggeber = label("labAuftraggeber", 10, 546, 440);
    labLimit = label("labLimit", 10, 566, 200);
    labLimit->setToolTip(QStringLiteral("Auftragslimit aus Anfrage"));

    auto *labAart = label("labAart", 460, 392, 150);
    labAart->setText(QStringLiteral("Tätigkeit (Standard):"));
    getAart = vz::kl::suchenErzeugen(QStringLiteral("suchenaart"), this);
    if (getAart) {
        getAart->setObjectName(QStringLiteral("getAart"));
        getAart->setGeometry(615, 392, 330, 22);
    }
    auto *labDisp = label("labDisp", 460, 418, 150);
    labDisp->setText(QStringLiteral("Disposition für Auftrag:"));
    getAuftrag = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragneu"), this);
    if (getAuftrag) {
        getAuftrag->setObjectName(QStringLiteral("getAuftrag"));
        getAuftrag->setGeometry(615, 418, 330, 22);
        // Replaces the lookup's own click. The class behaviour runs first because
        // auftragGewaehlt() reads the key that it has just set; its result is handed on unchanged.
        getAuftrag->eigenesKlicken = [this](int modus) {
            const bool ok = getAuftrag->klassenKlicken(modus);
            auftragGewaehlt();
            return ok;
        };
    }
    labAusfuehrung = label("labAusfuehrung", 460, 444, 150);
    labAusfuehrung->setText(QStringLiteral("Ausführung (geplant):"));
    getAusVon = new getdatum(this);
    getAusVon->setObjectName(QStringLiteral("getAusVon"));
    getAusVon->setGeometry(615, 444, 85, 22);
    getAusBis = new getdatum(this);
    getAusBis->setObjectName(QStringLiteral("getAusBis"));
    getAusBis->setGeometry(705, 444, 85, 22);
    // Checks the planned start. If the user declines a past date, both dates are emptied and the
    // field still counts as valid, so the focus is not held. An end before the new start is pulled
    // up: with start on the 10th and end on the 8th, the end becomes the 10th.
    getAusVon->zusatzValid = [this] {
        const QDate von = getAusVon->wert().toDate();
        if (von.isValid() && von < vz::Clock::today()
            && !glFrageJN(QStringLiteral("Das Datum liegt in der Vergangenheit. Möchten Sie es trotzdem übernehmen?"))) {
            getAusVon->setDatum({});
            getAusBis->setDatum({});
            return true;
        }
        if (von.isValid() && getAusBis->wert().toDate().isValid() && getAusBis->wert().toDate() < von)
            getAusBis->setDatum(von);
        return true;
    };
    // An end before the start is refused and replaced by the start date, and returning false marks
    // the input as not accepted. A past end that the user declines also falls back to the start
    // date, but is then accepted.
    getAusBis->zusatzValid = [this] {
        const QDate von = getAusVon->wert().toDate(), bis = getAusBis->wert().toDate();
        if (bis.isValid() && von.isValid() && bis < von) {
            glMeldung(QStringLiteral("Das Datum liegt vor dem Beginndatum!"));
            getAusBis->setDatum(von);
            return false;
        }
        if (bis.isValid() && bis < vz::Clock::today()
            && !glFrageJN(QStringLiteral("Das Datum liegt in der Vergangenheit. Möchten Sie es trotzdem übernehmen?")))
            getAusBis->setDatum(von);
        return true;
    };
    labVerantwortlich = label("labVerantwortlich", 460, 470, 150);
    labVerantwortlich->setText(QStringLiteral("Verantwortlich"));
    getPers = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    if (getPers) {
        getPers->setObjectName(QStringLiteral("getPers"));
        getPers->setGeometry(615, 470, 330, 22);
    }
    auto *labStat = label("labStat", 460, 496, 150);
    labStat->setText(QStringLiteral("Rückmeldestatus"));
    cboStat = new getcombobox(this);
    cboStat->setObjectName(QStringLiteral("cboStat"));
    cboStat->setSpaltenbreiten(QStringLiteral("200,0"));
    cboStat->setGebundeneSpalte(2);
    cboStat->setGeometry(615, 496, 200, 22);
    getRueckText = new getmemo(this);
    getRueckText->setObjectName(QStringLiteral("getRueckText"));
    getRueckText->setGeometry(955, 392, 380, 110);
    // Lets eventFilter() catch a click into this field and open the history editor instead.
    getRueckText->installEventFilter(this);
    chkEmail = new getkontroll(this);
    chkEmail->setObjectName(QStringLiteral("chkEmail"));
    chkEmail->setCaption(QStringLiteral("E-Mail senden"));
    chkEmail->setGeometry(955, 506, 160, 20);
    labMail = label("labMail", 1120, 506, 215);

    // ---- buttons
    const auto knopf = [this](const char *name, const char *caption, const char *tip, int x, int y, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        // An empty tip sets no tooltip. The take-over button gets its tooltip later from
        // knoepfeSetzen(), together with its caption.
        if (*tip)
            b->setToolTip(QString::fromUtf8(tip));
        b->setGeometry(x, y, breite, 26);
        return b;
    };
    butUebernahme = knopf("butUebernahme", "Neuer Einzelauftra\\<g", "", 10, 590, 190);
    butUebernahme->setClick([this](bool) { uebernehmen(); });
    butAnzeigen = knopf("butAnzeigen", "A\\<nzeigen", "Anzeigen der gesamten Datensatzes", 205, 590, 90);
    butAnzeigen->setClick([this](bool) { anzeigen(); });
    butAnlagen = knopf("butAnlagen", "An\\<lagen", "Anzeigen der bei der Anfrage hinterlegten Anlagen", 300, 590, 90);
    butAnlagen->setClick([this](bool) { anlagen(); });
    butPreisanfrage = knopf("butPreisanfrage", "\\<Preisanfrage", "", 395, 590, 100);
    butPreisanfrage->setClick([this](bool) { preisanfrage(); });
    butDruckAnfrage = knopf("butDruckAnfrage", "Dr\\<uck Anfrage", "Ausdruck des markierten Datensatzes aus der Liste",
                            500, 590, 110);
    butDruckAnfrage->setClick([this](bool) { druckAnfrage(); });
    butDruckListe = knopf("butDruckListe", "Druck \\<Liste",
                          "Ausdruck aller Datensätze, die in der Liste angezeigt werden", 615, 590, 100);
    butDruckListe->setClick([this](bool) { druckListe(); });
    butAuftragskarte = knopf("butAuftragskarte", "Auftragszettel",
                             "Drucken Auftragszettel für markierten Anfrage mit hinterlegtem Auftrag", 720, 590, 110);
    butAuftragskarte->setClick([this](bool) { auftragskarte(); });
    butRueckmeldung = knopf("butRueckmeldung", "\\<Rückmeldung", "Abstellen einer Rückmeldung im Anfragemodul ", 835,
                            590, 100);
    butRueckmeldung->setClick([this](bool) { rueckmeldung(); });
    butHistorie = knopf("butHistorie", "\\<Eintrag Historie", "Abstellen einer Rückmeldung im Anfragemodul ", 940, 590,
                        110);
    butHistorie->setClick([this](bool) { eintragHistorie(); });
    butAblehnen = knopf("butAblehnen", "\\<Ablehnen", "Ablehnen einer Anfrage", 1055, 590, 90);
    butAblehnen->setClick([this](bool) { ablehnenFreigeben(); });
    butArbeitErledigt = knopf("butArbeitErledigt", "Arbeit \\<erledigt",
                              "Der Status \"Erledigt\" wird für diese Anfrage gesetzt.", 1150, 590, 110);
    butArbeitErledigt->setClick([this](bool) { arbeitErledigt(); });
    butMail = knopf("butMail", "Mail", "Mail an Auftraggeber verschicken", 1265, 590, 70);
    // Stays off until insertmail() has queued a take-over mail, and mailsSenden() turns it off
    // again.
    butMail->setEnabled(false);
    butMail->setClick([this](bool) { mailsSenden(); });
    butInfo = new cmdinfo(this);
    butInfo->setObjectName(QStringLiteral("butInfo"));
    butInfo->setToolTip(QStringLiteral("Buchungen für diesen Auftrag anzeigen"));
    butInfo->setGeometry(950, 418, 24, 22);
    butInfo->setClick([this](bool) { info(); });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setDokument(QStringLiteral("04_ANFRAGEN_ÜBERNEHMEN.pdf"));
    Cmdhelp1->setGeometry(1303, 560, 32, 26);

    resize(1345, 625);
}

veanueb::~veanueb() = default;

// The setting "0" and an empty setting both mean no mail, so callers need to test for an empty
// text only.
QString veanueb::mailArt() const
{
    const QString art = einstellung("email");
    return art == u"0" ? QString() : art;
}

// Takes in new requests, then prepares labels, colours and the status choice from the settings.
// The list itself is filled in firstShown(), after the intake, so newly received requests are
// already in it. A failing base class ends the method before any intake.
bool veanueb::Init()
{
    if (!frmbasisform::Init())
        return false;
    // the intake: by mail and request files (without the web module), from the
    // request databases while the year is open; one call, which takes each way
    // its settings name
    const bool mail = einstellung("webauftrag") == u"0" && !einstellung("anfragenalsemail").isEmpty()
                      && einstellung("anfragenalsemail") != u"0";
    const bool datenbanken = env().flag(QStringLiteral("lfdjahr"))
                             && (einstellung("webauftrag") == u"1" || einstellung("schnittstelleauftrag") == u"1");
    // If both conditions hold, the intake still runs once, since eingangLesen() covers the mail
    // way and the database way itself.
    if (mail || datenbanken)
        eingangLesen();
    // the attachment size guard of the request attachments
    const QString groesse = glFileSize(QStringLiteral("ANLAGE"));
    if (groesse.contains(QStringLiteral("<<!reorg!>>")))
        glMeldung(groesse.trimmed(), true);
    if (einstellung("schnittstelleauftrag") == u"1")
        chkEmail->setEnabled(false);

    // the mail sign
    const QString art = mailArt();
    if (!art.isEmpty()) {
        // Collects which events cause a mail. With the first two settings on, stati reads " ANF
        // Uebern - ARB erl."; with none on it stays empty, and neither the tooltip nor the "@"
        // sign is set.
        QString stati;
        const std::pair<const char *, const char *> zeichen[] = {{"mail_anfragen_ueber", " ANF Uebern"},
                                                                 {"mail_arb_erledigt", " - ARB erl."},
                                                                 {"mail_auftrag_abgelehnt", " -ANF abgel."},
                                                                 {"mail_auftrag_abgeschlossen", " -AUFTR abgeschl."}};
        for (const auto &[name, wort] : zeichen)
            if (einstellung(name) == u"1")
                stati += QString::fromLatin1(wort);
        if (!stati.isEmpty())
            labMail->setToolTip(QStringLiteral("Art: ") + bhMailArt(art) + QStringLiteral(" (") + art
                                + QStringLiteral(") Stati: ") + stati);
        labMail->setText(stati.isEmpty() ? QString() : QStringLiteral("@"));
    }

    // the feedback statuses
    if (const auto s = datensitzung()) {
        const auto stat = s->query(vz::db::Query(QStringLiteral("SELECT \"bez\", \"stat_nr\" FROM {stat} ORDER BY \"bez\"")));
        if (!stat)
            glDatenfehler(stat.error());
        else {
            // The leading empty row lets the user send a feedback without choosing a status;
            // rueckmeldung() then leaves the status text out of the mail.
            QList<QList<QVariant>> zeilen{{QString(), QString()}};
            for (const auto &z : stat->rows)
                zeilen.append({z.at(0).toString().trimmed(), z.at(1).toString().trimmed()});
            cboStat->setZeilen(zeilen);
        }
    }
    oleListbox->setColumnText(SAuftraggeber, QStringLiteral("Auftraggeber"));
    oleListbox->setColumnText(SUhst, env().text(QStringLiteral("labuhst")));
    oleListbox->setColumnText(SKund, env().text(QStringLiteral("labkund")));

    const QString verantwortlich = einstellung("anfrüb_verantwortlich");
    if (verantwortlich == u"1") {
        QFont f = labVerantwortlich->font();
        f.setBold(true);
        labVerantwortlich->setFont(f);
        labVerantwortlich->setForeColor(QColor(0, 0, 255));
    }
    if (getPers)
        getPers->setEnabled(verantwortlich != u"3");
    const QString ausfuehrung = einstellung("anfrüb_ausführung");
    if (ausfuehrung == u"1")
        labAusfuehrung->setForeColor(QColor(0, 0, 255));
    if (ausfuehrung == u"3") {
        getAusVon->setEnabled(false);
        getAusBis->setEnabled(false);
    }
    if (!env().flag(QStringLiteral("lfdjahr")))
        setWindowTitle(windowTitle() + QStringLiteral(" - VORJAHR -"));
    tabelleWaehlen(QStringLiteral("auft"));
    return true;
}

// A filled list starts on its first row. The mask is filled in any case, because an empty list
// also needs its mask cleared and its buttons disabled.
void veanueb::firstShown()
{
    frmbasisform::firstShown();
    if (listboxfuellen())
        oleListbox->setListIndex(0);
    maskefuellen();
}

// mailsSenden() empties the queue, so a second attempt to close does not send the same mails
// again.
bool veanueb::QueryUnload()
{
    // the take-over mails still queued go out when the form closes
    if (!m_mailsExtern.isEmpty())
        mailsSenden();
    return frmbasisform::QueryUnload();
}

// ------------------------------------------------------------ the list

vz::anfr::Listenfilter veanueb::filter() const
{
    vz::anfr::Listenfilter f;
    // Box index plus 3 is the status: with the first and fourth box ticked, the set is {3, 6}.
    // Without a tick it is empty.
    for (int i = 0; i < chkStatus.size(); ++i)
        if (chkStatus.at(i)->wert().toBool())
            f.stati.insert(i + 3);
    f.sonder = chkNeueRueckmeldungen->wert().toBool() ? vz::anfr::Sonderfilter::NeueRueckmeldungen
               : chkTermin->wert().toBool()          ? vz::anfr::Sonderfilter::Terminueberschreitung
                                                     : vz::anfr::Sonderfilter::Keiner;
    // The field name comes from the bound column; without a choice the request date is used.
    const QString feld = cboDatumsart->wert().toString().trimmed();
    f.datumsfeld = feld.isEmpty() ? QStringLiteral("datum") : feld;
    f.von = getVon->wert().toDate();
    f.bis = getBis->wert().toDate();
    if (getAbam)
        f.abamNr = getAbam->schluesselText().trimmed();
    f.suchtext = getSuche->text();
    const QString firmen = env().text(QStringLiteral("user_firm_nr"));
    // A user without a firm restriction has an empty setting, which is passed on as "*".
    f.firmen = firmen.trimmed().isEmpty() ? QStringLiteral("*") : firmen;
    f.heute = vz::Clock::today();
    f.webauftrag = einstellung("webauftrag") == u"1";
    return f;
}

// Goes from the row to the request number in column SNummer and from there to m_zeilen, so sorting
// the list does not break the link. Returns null for row -1, a row past the end or an unknown
// number. The pointer refers into m_zeilen and becomes invalid when the map is cleared or changed.
const Anfragezeile *veanueb::zeileAn(int zeile) const
{
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return nullptr;
    const auto it = m_zeilen.constFind(oleListbox->CellText(zeile, SNummer).trimmed().toLongLong());
    return it == m_zeilen.constEnd() ? nullptr : &*it;
}

// Means the current row, not the multiple selection; null when there is no current row.
const Anfragezeile *veanueb::markiert() const
{
    return zeileAn(oleListbox->ListIndex());
}

void veanueb::zeileSetzen(int zeile, const Anfragezeile &z)
{
    // spalten() supplies the texts in column order starting at SStatBez. Adding a column means
    // changing that order and the column numbers together.
    const QStringList werte = z.spalten();
    for (int i = 0; i < werte.size(); ++i)
        oleListbox->setCellText(zeile, SStatBez + i, werte.at(i));
    // Removes a text such as "abgel." that zeileNeuLesen() may have left in the mark column before
    // the picture is set.
    oleListbox->setCellText(zeile, SMarke, QString());
    oleListbox->setCellPicture(zeile, SAnlage, z.anlage ? kBildAnlage : 0);
    // A status outside 1 to 10 has no picture and is passed as 0, so it cannot pick up one of the
    // mark pictures that start at 11.
    oleListbox->setCellPicture(zeile, SStatusbild, z.status >= 1 && z.status <= 10 ? z.status : 0);
    const int marke = z.marke == vz::anfr::Marke::Ueberfaellig ? kBildUeberfaellig
                      : z.marke == vz::anfr::Marke::Preisanfrage ? kBildPreis
                      : z.marke == vz::anfr::Marke::Katalog      ? kBildKatalog
                                                                 : 0;
    oleListbox->setCellPicture(zeile, SMarke, marke);
    oleListbox->setCellPicture(zeile, SEil, z.eilauftrag ? kBildEil : 0);
    oleListbox->setListForeColor(zeile, z.rot ? QColor(Qt::red) : QColor(Qt::black));
    oleListbox->setListFontBold(zeile, z.ungelesen ? 1 : 0);
}

// The new row starts with empty cells. zeileSetzen() then writes the request number into it, and
// that number is what connects the row to the entry in m_zeilen.
void veanueb::zeileAnhaengen(const Anfragezeile &z)
{
    const int zeile = oleListbox->AddRow(SAnzahl, [](int) { return QString(); });
    m_zeilen.insert(z.anfrageNr, z);
    zeileSetzen(zeile, z);
}

// Rebuilds the list from the current filter and tries to keep the marked request. Returns true if
// there is at least one row, so false can mean an error as well as an empty result. The mask is
// not refilled by an explicit call here; many callers do that themselves.
bool veanueb::listboxfuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const Anfragezeile *vorher = markiert();
    // Only the number is kept, because clearing m_zeilen a few steps later invalidates the
    // pointer.
    const qint64 vorherNr = vorher ? vorher->anfrageNr : 0;
    // Emptied before reading, so after a failed read the user sees an empty list instead of
    // outdated rows.
    oleListbox->ClearList();
    m_zeilen.clear();
    const auto liste = vz::anfr::anfragelisteLesen(*sitzung, filter());
    if (!liste) {
        glDatenfehler(liste.error());
        return false;
    }
    for (const Anfragezeile &z : liste->zeilen)
        zeileAnhaengen(z);
    // Trouble with repairs or the web does not discard the list; the rows stay and the messages
    // follow.
    if (!liste->reparaturFehler.isEmpty())
        glMeldung(liste->reparaturFehler, true);
    if (const QString m = vz::anfr::reparaturMeldung(liste->reparaturen); !m.isEmpty())
        glMeldung(m, true);
    for (const QString &w : liste->webFehler)
        glMeldung(w, true);
    // The first row is the fallback, -1 for an empty list. If the request marked before is now in
    // row 4, index becomes 4; if the filter no longer returns it, row 0 is marked. With vorherNr 0
    // the search loop does not run.
    int index = oleListbox->ListCount() > 0 ? 0 : -1;
    for (int i = 0; vorherNr && i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellText(i, SNummer).trimmed().toLongLong() == vorherNr)
            index = i;
    oleListbox->setListIndex(index);
    tabelleWaehlen(QStringLiteral("auft"));
    return oleListbox->ListCount() > 0;
}

// Refreshes one row in place, without applying the filter: a request whose status has just changed
// stays visible at its position until the next rebuild. A number that is not in the list changes
// nothing.
void veanueb::zeileNeuLesen(qint64 anfrageNr, const QString &markentext)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const auto neu = vz::anfr::anfragezeileLesen(*sitzung, anfrageNr, vz::Clock::today());
    if (!neu) {
        glDatenfehler(neu.error());
        return;
    }
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        if (oleListbox->CellText(i, SNummer).trimmed().toLongLong() != anfrageNr)
            continue;
        // The request no longer exists in the table; its row is left as it was until the list is
        // rebuilt.
        if (!*neu)
            return;
        // Inserting under an existing key replaces the old value, so the mask reads the new data
        // from now on.
        m_zeilen.insert(anfrageNr, **neu);
        zeileSetzen(i, **neu);
        // Shows what was just done as a word in the mark column, in place of the mark picture that
        // zeileSetzen() has set.
        if (!markentext.isEmpty()) {
            oleListbox->setCellPicture(i, SMarke, 0);
            oleListbox->setCellText(i, SMarke, markentext);
        }
        return;
    }
}

// ------------------------------------------------------------ the mask

void veanueb::maskefuellen()
{
    const Anfragezeile *z = markiert();
    // An order picked in the lookup applies to the request it was picked for, so it is dropped
    // when the mask is filled anew.
    m_gewaehlterAuftrag.clear();
    m_gewaehlteArt.clear();
    // Without a marked row the mask is emptied and a default button state applied. Refreshing
    // remains possible in the open year, so that the user can get out of an empty list.
    if (!z) {
        for (labfuehrungstext *l : {labNr, labName, labVom, labAuftrag, labWunsch, labObjekt, labOrt, labAuftraggeber, labLimit})
            l->clear();
        getAuftText->setWert(QString());
        getRueckText->setWert(QString());
        m_zustand = vz::anfr::Knopfzustand{};
        m_zustand.aktualisieren = env().flag(QStringLiteral("lfdjahr"));
        knoepfeSetzen();
        // Comes after knoepfeSetzen(), which would otherwise overwrite these settings from the
        // state.
        for (QWidget *w : std::initializer_list<QWidget *>{butUebernahme, butAnzeigen, butPreisanfrage, butRueckmeldung,
                                                          butHistorie, butAblehnen, butArbeitErledigt, butDruckAnfrage,
                                                          butDruckListe, butAuftragskarte})
            w->setEnabled(false);
        return;
    }
    vz::db::Cursor *auft = cursor(QStringLiteral("auft"));
    // Most of the mask comes from the row data. Object, place, limit and feedback text are read
    // from the table row, so they stay empty if the seek fails.
    const bool da = gefunden(auft, QVariant(z->anfrageNr));
    labNr->setText(QStringLiteral("Nr.: ") + QString::number(z->anfrageNr));
    labName->setText(z->auserName);
    labVom->setText(QStringLiteral("Vom ") + tag(z->datum));
    labAuftrag->setText(QStringLiteral("Auftrag ") + z->auftNr);
    labWunsch->setText(QStringLiteral("Wunschdatum ") + tag(z->wunschdat));
    getAuftText->setWert(z->auftText);
    QString objekt, ort, limit;
    double auftlimit = 0;
    QString ruecktext;
    if (da) {
        const QString objeNr = auft->trimmedText(QStringLiteral("obje_nr"));
        if (!objeNr.isEmpty())
            objekt = bhBezErmitteln(objeNr, QStringLiteral("obje"));
        const QString orts = bhOrtsbez(auft->number(QStringLiteral("orts_nr")));
        const QString stra = bhStrabez(auft->trimmedText(QStringLiteral("stra_nr")));
        ort = stra.trimmed().isEmpty() ? orts.trimmed() : orts.trimmed() + QStringLiteral(", ") + stra.trimmed();
        if (orts.trimmed().isEmpty() && stra.trimmed().isEmpty())
            ort.clear();
        auftlimit = auft->number(QStringLiteral("auftlimit"));
        ruecktext = auft->text(QStringLiteral("ruecktext"));
        if (getAart)
            getAart->setSchluessel(auft->text(QStringLiteral("aart_nr")));
    }
    labObjekt->setText(objekt);
    labObjekt->setToolTip(objekt);
    labOrt->setText(ort.isEmpty() ? QString() : QStringLiteral("Ort / Straße: ") + ort);
    const QString amt = z->abamNr.isEmpty() ? QString() : bhAbambez(z->abamNr).trimmed();
    labAuftraggeber->setText(QStringLiteral("Auftraggeber: ") + amt);
    labAuftraggeber->setToolTip(amt);
    // A limit of 1250.5 appears as "Limit: 1.250,50 €". Zero counts as no limit, and the label is
    // then hidden.
    labLimit->setText(auftlimit != 0 ? QStringLiteral("Limit: ") + QLocale(QLocale::German).toString(auftlimit, 'f', 2)
                                           + QStringLiteral(" €")
                                     : QString());
    labLimit->setVisible(auftlimit != 0);
    if (getAuftrag)
        getAuftrag->setSchluessel(z->auftNr);
    // The planned period is preset with the desired date as both start and end; the user can
    // change it before the take-over.
    getAusVon->setDatum(z->wunschdat);
    getAusBis->setDatum(z->wunschdat);
    if (getPers) {
        QString pers;
        if (const auto s = datensitzung()) {
            // A request can have several plan rows; the person is taken from the one with the
            // lowest vz_recno. Without a plan row, or after a failed query, the lookup is emptied.
            const auto r = s->query(vz::db::Query(
                QStringLiteral("SELECT \"anpers_nr\" FROM {auftplan} WHERE \"anfrage_nr\" = ? ORDER BY \"vz_recno\""),
                {z->anfrageNr}));
            if (r && !r->rows.isEmpty())
                pers = r->rows.front().at(0).toString();
        }
        getPers->setSchluessel(pers);
    }
    // Setting a key and refreshing are separate steps, so the lookups are refreshed together once
    // their keys are in place. Lookups that were not created are skipped.
    for (vz::kl::suchenfeld *f : {getAart, getAuftrag, getPers})
        if (f)
            f->Refresh();
    cboStat->setWert(z->statNr);
    if (einstellung("anfrüb_rtextvorbesetzen") == u"1")
        getRueckText->setWert(ruecktext.trimmed().isEmpty() ? z->auftText : ruecktext);
    else
        getRueckText->setWert(ruecktext == z->auftText ? QString() : ruecktext);
    // Used for the tooltip only: the user's own address comes first, the general sender is the
    // substitute.
    const QString absender =
        einstellung("user_email").isEmpty() ? einstellung("smtp_sendmail") : einstellung("user_email");
    // Ticked in advance when the request names a reply address. Ticking it without one makes
    // rueckmeldung() ask for the address.
    chkEmail->setWert(!z->rueckemail.isEmpty());
    chkEmail->setToolTip(z->rueckemail.isEmpty() ? QStringLiteral("Eine E-Mail Benachrichtigung senden")
                                                 : QStringLiteral("E-Mail von '") + absender + QStringLiteral("' an '")
                                                       + z->rueckemail + QStringLiteral("' senden."));
    // No chosen order is passed in here; auftragGewaehlt() computes the state again with one as
    // soon as the user picks it.
    vz::anfr::Maskenlage lage;
    lage.lfdJahr = env().flag(QStringLiteral("lfdjahr"));
    m_zustand = vz::anfr::knopfzustand(*z, lage);
    knoepfeSetzen();
}

// Recomputes the buttons for the marked request after an order was picked, because the possible
// take-over depends on the kind of order. The rest of the mask keeps what the user has entered. An
// emptied lookup clears number and kind, which leads back to the state without a choice.
void veanueb::auftragGewaehlt()
{
    const Anfragezeile *z = markiert();
    if (!z || !getAuftrag)
        return;
    const QString nr = getAuftrag->schluesselText().trimmed();
    m_gewaehlterAuftrag = nr;
    m_gewaehlteArt.clear();
    if (!nr.isEmpty()) {
        // The flag kz decides first and gives "D" whatever typ says. Without kz, a cleared typ
        // gives "E" and a set one "X". If the order is not found the kind stays empty while the
        // number is still passed on.
        if (vz::db::Cursor *kopf = cursor(QStringLiteral("auftkopf")); gefunden(kopf, QVariant(nr)))
            m_gewaehlteArt = kopf->flag(QStringLiteral("kz"))    ? QStringLiteral("D")
                             : !kopf->flag(QStringLiteral("typ")) ? QStringLiteral("E")
                                                                  : QStringLiteral("X");
    }
    vz::anfr::Maskenlage lage;
    lage.lfdJahr = env().flag(QStringLiteral("lfdjahr"));
    lage.gewaehlterAuftrag = m_gewaehlterAuftrag;
    lage.gewaehlteArt = m_gewaehlteArt;
    m_zustand = vz::anfr::knopfzustand(*z, lage);
    knoepfeSetzen();
}

// Carries m_zustand over to the controls. The state says what the request permits, nStatus what
// the user may do; changing actions need both, viewing and printing only the first.
void veanueb::knoepfeSetzen()
{
    const vz::anfr::Knopfzustand &k = m_zustand;
    const bool schreiben = nStatus >= 2;
    butUebernahme->setCaption(k.uebernahmeText);
    butUebernahme->setToolTip(k.uebernahmeTip);
    butUebernahme->setEnabled(k.uebernahme && schreiben);
    butPreisanfrage->setEnabled(k.preisanfrage);
    butAnzeigen->setEnabled(k.anzeigen);
    butArbeitErledigt->setEnabled(k.arbeitErledigt && schreiben);
    // The caption is more than decoration: ablehnenFreigeben() reads it to decide between refusing
    // and releasing. Any wording for the refusal has to contain "Ablehnen" unbroken, so the hotkey
    // mark stands in front of the word.
    butAblehnen->setCaption(k.ablehnenText.isEmpty() ? QStringLiteral("\\<Ablehnen") : k.ablehnenText);
    butAblehnen->setEnabled(k.ablehnen && schreiben);
    butRueckmeldung->setEnabled(k.rueckmeldung && schreiben);
    butHistorie->setEnabled(k.rueckmeldung && schreiben);
    butDruckAnfrage->setEnabled(k.druckAnfrage);
    butDruckListe->setEnabled(k.druckListe);
    // Follows the flag of the request print. Whether the request has an order at all is checked in
    // auftragskarte().
    butAuftragskarte->setEnabled(k.druckAnfrage);
    butAktualisieren->setEnabled(k.aktualisieren);
    butInfo->setEnabled(k.info);
    butAnlagen->setEnabled(k.anlagen);
    if (getAuftrag)
        getAuftrag->setEnabled(k.auftragSuche);
    getRueckText->setReadOnly(!k.rueckmeldetext);
    cboStat->setEnabled(k.statusAuswahl);
}

// ------------------------------------------------------------ filters and buttons

void veanueb::statusAlle()
{
    bool alle = true;
    for (getkontroll *c : chkStatus)
        alle = alle && c->wert().toBool();
    for (getkontroll *c : chkStatus)
        c->setWert(!alle);
    // Read once after the loop, when the boxes are in their final state.
    listboxfuellen();
    maskefuellen();
}

// Moves the end of the period to suit the date type. Desired dates usually lie ahead, so the end
// is shifted into the future from the date entered, or from today if there is none; the other
// types go back to today. A setting that does not read as a whole number gives 365 days.
void veanueb::datumsartGewaehlt()
{
    if (cboDatumsart->wert().toString().trimmed() == u"wunschdat") {
        bool ok = false;
        int tage = einstellung("anfrüb_tagezukunft").toInt(&ok);
        if (!ok)
            tage = 365;
        const QDate bis = getBis->wert().toDate().isValid() ? getBis->wert().toDate() : vz::Clock::today();
        getBis->setDatum(bis.addDays(tage));
    } else {
        getBis->setDatum(vz::Clock::today());
    }
    aktualisieren();
}

void veanueb::aktualisieren()
{
    listboxfuellen();
    maskefuellen();
}

void veanueb::anzeigen()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return;
    // The number is copied first: the opened form receives this form, and a rebuild of the list
    // during that time would leave z pointing nowhere.
    const qint64 nr = z->anfrageNr;
    vz::kl::oeffneForm(QStringLiteral("beauan"), {QVariant::fromValue<QObject *>(this), QString::number(nr)});
    zeileNeuLesen(nr);
    tabelleWaehlen(QStringLiteral("auft"));
}

void veanueb::anlagen()
{
    const Anfragezeile *z = markiert();
    if (!z) {
        glMeldung(QStringLiteral("Sie müssen für diese Funktion eine Anfrage markieren!"));
        return;
    }
    // The arguments are mode, edit flag, key and plan number; in mode "ANFR" the key is the
    // request number and no plan applies. The row is read again afterwards because its attachment
    // picture may have changed.
    vz::kl::oeffneForm(QStringLiteral("veanlagen"), {QStringLiteral("ANFR"), true, QString::number(z->anfrageNr), 0});
    zeileNeuLesen(z->anfrageNr);
    tabelleWaehlen(QStringLiteral("auft"));
}

void veanueb::preisanfrage()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return;
    vz::kl::oeffneForm(QStringLiteral("bepreisanfrage"),
                       {QVariant::fromValue<QObject *>(this), QString::number(z->anfrageNr)});
    // Here the whole list is read again rather than the one row, so the filter applies to the
    // result.
    listboxfuellen();
    maskefuellen();
}

void veanueb::info()
{
    const QString nr = getAuftrag ? getAuftrag->schluesselText().trimmed() : QString();
    if (nr.isEmpty())
        return;
    // Override cursors form a stack in Qt, so this call needs the matching restore after the form
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vz::kl::oeffneForm(QStringLiteral("veauftueau"), {nr, 1});
    QApplication::restoreOverrideCursor();
}

void veanueb::hilfe()
{
    Cmdhelp1->click();
}

// ------------------------------------------------------------ prints

bool veanueb::druckcursorBauen(const QList<qint64> &nummern)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // An earlier print may have left a cursor of this name; it is closed so that the new one
    // starts empty.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(
        QStringLiteral("curDrucken"),
        QStringLiteral("anfrage_nr I,status N (2,0),statustext C (10),datum D,wunschdat D,freidat D,druckdat D,"
                       "auft_text M,auftraggeber C (100),auser_name C (50),auft_nr C (20),art C (1),stat_bez C (100),"
                       "ruecktext M,rueckemail C (100)"));
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    vz::db::Cursor *auft = cursor(QStringLiteral("auft"));
    for (const qint64 nr : nummern) {
        const auto it = m_zeilen.constFind(nr);
        // A number without row data is skipped and does not stop the print.
        if (it == m_zeilen.constEnd())
            continue;
        const Anfragezeile &z = *it;
        // The feedback text is not part of the row data and needs a seek in auft. It is fetched
        // for a single request only, which includes a list print whose list has just one row;
        // longer lists print it empty.
        const QString ruecktext = nummern.size() == 1 && gefunden(auft, QVariant(nr)) ? auft->text(QStringLiteral("ruecktext"))
                                                                                      : QString();
        // The name is looked up by its number when there is one; otherwise the text stored with
        // the request is printed.
        const QString auftraggeber = z.abamNr.isEmpty() ? z.auftraggeber.trimmed() : bhAbambez(z.abamNr).trimmed();
        if (const vz::db::Status st = (*drucken)->append({{QStringLiteral("anfrage_nr"), z.anfrageNr},
                                                          {QStringLiteral("status"), z.status},
                                                          {QStringLiteral("statustext"), vz::anfr::statusKurztext(z.status)},
                                                          {QStringLiteral("datum"), z.datum},
                                                          {QStringLiteral("wunschdat"), z.wunschdat},
                                                          {QStringLiteral("freidat"), z.freidat},
                                                          {QStringLiteral("druckdat"), z.druckdat},
                                                          {QStringLiteral("auft_text"), z.auftText},
                                                          {QStringLiteral("auftraggeber"), auftraggeber},
                                                          {QStringLiteral("auser_name"), z.auserName},
                                                          {QStringLiteral("auft_nr"), z.auftNr},
                                                          {QStringLiteral("art"), z.art},
                                                          {QStringLiteral("stat_bez"), z.statBez},
                                                          {QStringLiteral("ruecktext"), ruecktext},
                                                          {QStringLiteral("rueckemail"), z.rueckemail}});
            !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    return true;
}

// Prints the marked request with the report named in the settings. Returns false when nothing is
// marked, no report is set or the print cursor cannot be built.
bool veanueb::druckAnfrage()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return false;
    const QString bericht = env().text(QStringLiteral("DruckAuan"));
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("In den Einstellungen ist für diese Funktion keine Standardliste hinterlegt!"));
        return false;
    }
    const qint64 nr = z->anfrageNr;
    const auto sitzung = datensitzung();
    if (!sitzung || !druckcursorBauen({nr}))
        return false;
    // The search key is padded with blanks to six places, so request 123 becomes "   123"; longer
    // numbers stay as they are.
    druckStarten(sitzung, bericht, QString::number(nr).rightJustified(6, u' '), nr);
    return true;
}

// Prints the rows of the list, not just the selected ones, in their current order. A marked row is
// still required, since its number goes to druckStarten() for the refresh afterwards.
bool veanueb::druckListe()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return false;
    const QString bericht = env().text(QStringLiteral("DruckAuanListe"));
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("In den Einstellungen ist für diese Funktion keine Standardliste hinterlegt!"));
        return false;
    }
    const qint64 nr = z->anfrageNr;
    const auto sitzung = datensitzung();
    // curList: the requests of the list as last built
    sitzung->close(QStringLiteral("curList"));
    auto liste = sitzung->createCursor(QStringLiteral("curList"), QStringLiteral("anfrage_nr I"));
    if (!liste) {
        glDatenfehler(liste.error());
        return false;
    }
    // The numbers are collected once for two uses: as rows of curList and as input for curDrucken,
    // so both cursors describe the same requests in the same order.
    QList<qint64> nummern;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        nummern.append(oleListbox->CellText(i, SNummer).trimmed().toLongLong());
        if (const vz::db::Status st = (*liste)->append({{QStringLiteral("anfrage_nr"), nummern.last()}}); !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    if (!druckcursorBauen(nummern))
        return false;
    druckStarten(sitzung, bericht, QStringLiteral("CURLIST"), nr);
    return true;
}

// Common end of the two request prints. The report takes its name, search key and session from the
// three environment texts, so they have to be set before bhReport() runs. They are emptied
// afterwards so that a later reader does not take them for its own.
void veanueb::druckStarten(const std::shared_ptr<vz::db::Session> &sitzung, const QString &bericht,
                           const QString &seek, qint64 nr)
{
    // the report prints curDrucken of the session ToAwKey names
    const vz::db::CurrentSessionScope eigene(sitzung);
    env().set(QStringLiteral("ToRepoKey"), bericht);
    env().set(QStringLiteral("ToRepoSeek"), seek);
    env().set(QStringLiteral("ToAwKey"), QString::number(sitzung->id()));
    bhReport();
    env().set(QStringLiteral("ToRepoKey"), QString());
    env().set(QStringLiteral("ToRepoSeek"), QString());
    env().set(QStringLiteral("ToAwKey"), QString());
    // The print may have changed the request, so its row is read again.
    zeileNeuLesen(nr);
    tabelleWaehlen(QStringLiteral("auft"));
}

// Prints the slip of the order assigned to the marked request. It passes "AUFT" plus the order
// number as search key and needs no print cursor, hence no session number in ToAwKey. A request
// without an order is turned away with a message.
bool veanueb::auftragskarte()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return false;
    const QString bericht = env().text(QStringLiteral("AuftragskarteKopf"));
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"));
        return false;
    }
    if (z->auftNr.isEmpty()) {
        glMeldung(QStringLiteral("Diese Anfrage ist noch keinem Auftrag zugeordnet!"));
        return false;
    }
    env().set(QStringLiteral("ToRepoKey"), bericht);
    env().set(QStringLiteral("ToRepoSeek"), QStringLiteral("AUFT") + z->auftNr);
    bhReport();
    env().set(QStringLiteral("ToRepoKey"), QString());
    env().set(QStringLiteral("ToRepoSeek"), QString());
    tabelleWaehlen(QStringLiteral("auft"));
    return true;
}

// ------------------------------------------------------------ answers

vz::anfr::Anfrageaktion veanueb::aktionDesMarkierten() const
{
    vz::anfr::Anfrageaktion a;
    if (const Anfragezeile *z = markiert()) {
        a.anfrageNr = z->anfrageNr;
        a.statusGezeigt = z->status;
    }
    a.statNr = cboStat->wert().toString().trimmed();
    a.rueckText = getRueckText->toPlainText();
    a.bisDatum = getAusBis->wert().toDate();
    return a;
}

// Combines the multiple selection with the current row. Since each row is tested once, a row that
// is both selected and current appears a single time, and the result is in list order.
QList<int> veanueb::gewaehlteZeilen() const
{
    QList<int> out;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->ListSelect(i) || i == oleListbox->ListIndex())
            out.append(i);
    return out;
}

// Common follow-up of the single actions; the result tells the caller whether to continue with
// mails and refresh. A request changed in the meantime rebuilds list and mask and returns false.
// After that, row pointers taken earlier are invalid.
bool veanueb::nachAktion(const vz::anfr::Aktionsergebnis &e)
{
    tabelleWaehlen(QStringLiteral("auft"));
    if (!e.meldung.isEmpty())
        glMeldung(e.meldung);
    if (e.veraendert) {
        listboxfuellen();
        maskefuellen();
        return false;
    }
    return e.gespeichert;
}

// Sends at once, unlike the take-over mails, which wait in m_mailsExtern. Each entry reported as
// invalid gets its own message.
void veanueb::mailsZustellen(const QList<vz::anfr::Anfragemail> &mails, const QString &art)
{
    const vz::anfr::Mailversand v = vz::anfr::mailsSenden(mails, art);
    for (const QString &u : v.ungueltig)
        glMeldung(u);
}

// Stores the feedback first and mails afterwards, so no mail goes out for a feedback that was not
// saved.
void veanueb::rueckmeldung()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // A full copy, because nachAktion() may rebuild m_zeilen while address, text and number are
    // still needed for the mail.
    const Anfragezeile vorher = *z;
    const vz::anfr::Anfrageaktion a = aktionDesMarkierten();
    if (!nachAktion(vz::anfr::rueckmelden(*sitzung, a)))
        return;
    // the mail to the requester
    QString adresse = vorher.rueckemail;
    const QString art = mailArt();
    const bool senden = chkEmail->wert().toBool();
    if (senden && adresse.isEmpty()) {
        // the address question; an empty answer sends nothing
        env().set(QStringLiteral("ToAwKey"), QString());
        glmemoBearbeiten(QString(), QStringLiteral("E-Mail Benachrichtigung - E-Mail Adresse des Empfängers"));
        adresse = env().text(QStringLiteral("ToAwKey"));
        env().set(QStringLiteral("ToAwKey"), QString());
    }
    // Three things are needed for a mail: the tick, an address from the request or the question,
    // and a configured mail type. If one is missing, the stored feedback stands without a mail.
    if (senden && !adresse.trimmed().isEmpty() && !art.isEmpty()) {
        vz::anfr::Rueckmeldungsinhalt inhalt;
        inhalt.anfrageNr = vorher.anfrageNr;
        inhalt.anfrageText = vorher.auftText;
        inhalt.eintrag = m_eintrag;
        inhalt.rueckText = a.rueckText;
        inhalt.statusText = a.statNr.isEmpty() ? QString() : cboStat->currentText();
        inhalt.userName1 = einstellung("user_name1");
        inhalt.userName2 = einstellung("user_name2");
        mailsZustellen({vz::anfr::rueckmeldungMail(adresse, inhalt)}, art);
    }
    // The entry belongs to this one feedback; left in place, it would turn up in the next
    // request's mail.
    m_eintrag.clear();
    env().set(QStringLiteral("ToRepoKey"), QString());
    zeileNeuLesen(vorher.anfrageNr);
    maskefuellen();
}

// Lets the user edit the history of the marked request and then sends the result through
// rueckmeldung(). The editor returns two texts: ToAwKey holds the whole history, ToRepoKey the
// newly written entry.
void veanueb::eintragHistorie()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return;
    chkEmail->setWert(false);
    const QString titel = labNr->text() + QStringLiteral("  von ") + labName->text();
    // Emptied before the editor opens, so that a leftover text is not mistaken for a new entry.
    env().set(QStringLiteral("ToRepoKey"), QString());
    glhistBearbeiten(getRueckText->toPlainText(), titel);
    const QString text = env().text(QStringLiteral("ToAwKey"));
    env().set(QStringLiteral("ToAwKey"), QString());
    const QString eintrag = env().text(QStringLiteral("ToRepoKey"));
    env().set(QStringLiteral("ToRepoKey"), QString());
    // An empty result ends the action without storing anything.
    if (text.isEmpty())
        return;
    // rueckmeldung() reads the text from the mask and the entry from m_eintrag, so both have to be
    // set before the call.
    getRueckText->setWert(text);
    m_eintrag = eintrag;
    // The tick was removed at the start and returns only with a new entry; changes to the older
    // history alone do not trigger a mail.
    if (!eintrag.isEmpty())
        chkEmail->setWert(true);
    rueckmeldung();
}

bool veanueb::eventFilter(QObject *watched, QEvent *event)
{
    // a click into the feedback text opens the history editor
    if (watched == getRueckText && event->type() == QEvent::MouseButtonPress && butHistorie->isEnabled()) {
        // Queued, so that the modal editor opens after this mouse event has been dealt with
        // instead of inside it. Returning true keeps the click from the field.
        QMetaObject::invokeMethod(this, [this] { eintragHistorie(); }, Qt::QueuedConnection);
        return true;
    }
    return frmbasisform::eventFilter(watched, event);
}

// One button with two meanings: it refuses a request or releases it again, depending on the
// caption that knoepfeSetzen() last set.
void veanueb::ablehnenFreigeben()
{
    const Anfragezeile *z = markiert();
    if (!z)
        return;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // Read before the action, because refilling the mask can change the caption while the later
    // steps still need to know what was done.
    const bool ablehnen = butAblehnen->Caption().contains(QStringLiteral("Ablehnen"));
    const vz::anfr::Anfrageaktion a = aktionDesMarkierten();
    const vz::anfr::Aktionsergebnis e =
        ablehnen ? vz::anfr::ablehnen(*sitzung, a) : vz::anfr::freigeben(*sitzung, a);
    if (!nachAktion(e))
        return;
    zeileNeuLesen(a.anfrageNr, ablehnen ? QStringLiteral("abgel.") : QStringLiteral("freig."));
    maskefuellen();
    // After a release the request text goes into the feedback field. This has to follow
    // maskefuellen(), which sets the same field and would overwrite it.
    if (!ablehnen)
        getRueckText->setWert(e.anfrageText);
    const QString art = mailArt();
    // Mails are sent for a refusal only; a release changes the row and the mask without one.
    if (ablehnen && !art.isEmpty())
        mailsZustellen(vz::anfr::ablehnungMails(e, vz::Clock::today()), art);
}

// Marks the selected requests as done with one common date. The run covers all of them and
// collects its errors, so one failing request does not keep the others from being refreshed.
void veanueb::arbeitErledigt()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    QList<vz::anfr::Anfrageaktion> auswahl;
    // Status choice, feedback text and end date come from the mask once and apply to the whole
    // selection. With three selected rows, three actions differ only in request number and shown
    // status.
    const vz::anfr::Anfrageaktion maske = aktionDesMarkierten();
    for (const int i : gewaehlteZeilen()) {
        if (const Anfragezeile *z = zeileAn(i)) {
            vz::anfr::Anfrageaktion a = maske;
            a.anfrageNr = z->anfrageNr;
            a.statusGezeigt = z->status;
            auswahl.append(a);
        }
    }
    if (auswahl.isEmpty())
        return;
    // The date form answers through ToAwKey. Emptied beforehand, the text stays without a valid
    // date if the user cancels, and the method ends without changing anything.
    env().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("veauftueab"), {5});
    const QDate datum = env().value(QStringLiteral("ToAwKey")).toDate();
    env().set(QStringLiteral("ToAwKey"), QString());
    if (!datum.isValid())
        return;
    const QString art = mailArt();
    // Needs both a mail type and the setting for this event; the run is told so too.
    const bool mitMail = !art.isEmpty() && einstellung("mail_arb_erledigt") == u"1";
    const vz::anfr::Erledigtlauf lauf = vz::anfr::arbeitErledigt(*sitzung, auswahl, datum, mitMail);
    tabelleWaehlen(QStringLiteral("auft"));
    // Saved rows are refreshed one by one, while changed requests only set this flag. The list is
    // thus rebuilt at most once, after the messages and mails.
    bool neuAufbauen = false;
    for (const vz::anfr::Aktionsergebnis &e : lauf.ergebnisse) {
        neuAufbauen = neuAufbauen || e.veraendert;
        if (e.gespeichert)
            zeileNeuLesen(e.anfrageNr);
    }
    if (!lauf.fehler().isEmpty())
        glMeldung(lauf.fehler().join(u'\n'));
    if (mitMail)
        mailsZustellen(lauf.mails, art);
    if (neuAufbauen)
        listboxfuellen();
    maskefuellen();
}

// Queues one take-over mail instead of sending it, so that several take-overs can go out together
// by the mail button or on closing. Nothing is queued unless the setting for this event is on.
void veanueb::insertmail(const QString &adresse, qint64 anfrageNr, const QString &auftNr, const QString &text)
{
    if (einstellung("mail_anfragen_ueber") != u"1")
        return;
    butMail->setEnabled(true);
    vz::anfr::uebernahmeZeile(m_mailsExtern, adresse, anfrageNr, auftNr, text, vz::Clock::today());
}

// Sends the queued take-over mails and clears the queue in any case, also when no mail type is
// configured or some entries were invalid. The notice is removed before the messages appear, so it
// does not remain on screen behind them.
void veanueb::mailsSenden()
{
    const QString art = mailArt();
    if (!art.isEmpty() && !m_mailsExtern.isEmpty()) {
        vz::ui::transientText().show(QStringLiteral("E-Mail wird gesendet!"));
        const vz::anfr::Mailversand v = vz::anfr::mailsSenden(m_mailsExtern, art);
        vz::ui::transientText().clear();
        for (const QString &u : v.ungueltig)
            glMeldung(u);
    }
    m_mailsExtern.clear();
    butMail->setEnabled(false);
}

// Turns the selected requests into orders. The input comes from two places: request data from each
// row, period, person, activity and feedback text from the mask, the latter valid for the whole
// selection.
void veanueb::uebernehmen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    QList<vz::anfr::Uebernahmezeile> zeilen;
    for (const int i : gewaehlteZeilen()) {
        const Anfragezeile *z = zeileAn(i);
        if (!z)
            continue;
        vz::anfr::Uebernahmezeile u;
        u.anfrage_nr = z->anfrageNr;
        u.status = z->status;
        u.art = z->art;
        u.auft_nr = z->auftNr;
        // the marked request takes the order chosen in the mask's order lookup
        if (i == oleListbox->ListIndex() && !getAuftrag->schluesselText().trimmed().isEmpty())
            u.auft_nr = getAuftrag->schluesselText().trimmed();
        u.stornieren = z->stornieren;
        zeilen.append(u);
    }
    if (zeilen.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen für diese Funktion eine Anfrage markieren!"));
        return;
    }
    vz::anfr::Uebernahmemaske maske;
    maske.von = getAusVon->wert().toDate();
    maske.bis = getAusBis->wert().toDate();
    maske.anpers_nr = getPers->schluesselText().trimmed();
    maske.aart_nr = getAart->schluesselText().trimmed();
    maske.ruecktext = getRueckText->toPlainText();
    const vz::anfragen::Uebernahmelauf lauf = vz::anfragen::anfragenUebernehmen(*sitzung, zeilen, maske);
    tabelleWaehlen(QStringLiteral("auft"));
    // A blocked run leaves the list and the user's input as they are and moves the focus to the
    // field that needs correcting, so that the take-over can be repeated.
    if (lauf.blockiert) {
        if (lauf.fokus == u"von")
            getAusVon->setFocus();
        else if (lauf.fokus == u"person")
            getPers->setFocus();
        return;
    }
    // the take-over mail lines of the requests that became single orders
    for (const qint64 nr : lauf.einzelauftraege) {
        // Read from the table, not from m_zeilen, because the rows there date from before the
        // take-over and do not yet hold the new order number. A failed read costs this one mail
        // line, not the rest.
        auto z = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"rueckemail\", \"auft_nr\", \"auft_text\" FROM {auft} WHERE \"anfrage_nr\" = ?"),
            {nr}));
        if (!z) {
            glDatenfehler(z.error());
            continue;
        }
        if (!z->rows.isEmpty())
            insertmail(z->rows.front().value(0).toString().trimmed(), nr, z->rows.front().value(1).toString().trimmed(),
                       z->rows.front().value(2).toString());
    }
    // Comes last, since the requests have new statuses and may drop out of the filter.
    listboxfuellen();
    maskefuellen();
}

// Runs the mail intake first, passing it a way to ask the user yes or no, and shows its messages
// together in one box. The web intake follows and says whether the request databases should be
// watched from now on.
void veanueb::eingangLesen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const vz::anfr::EingangErgebnis mail =
        vz::anfr::eingangLesen(*sitzung, [](const QString &frage) { return glFrageJN(frage); });
    if (!mail.meldungen.isEmpty())
        glMeldung(mail.meldungen.join(u'\n'));
    const vz::anfr::Webeingang web = vz::anfr::webEingangLesen(*sitzung);
    tabelleWaehlen(QStringLiteral("auft"));
    // At most one watch is started per form; a repeated intake keeps the running one.
    if (web.beobachten && !m_beobachtung) {
        m_beobachtung = std::make_unique<vz::anfr::Amexusbeobachtung>(*sitzung, vz::anfr::qtTakt());
        // The watch drives the form through three callbacks: rebuild the list and report its
        // number of rows, toggle the status boxes, and show the first row. They are set before
        // starten(), so that the first cycle finds them in place.
        m_beobachtung->listeNeu = [this] {
            listboxfuellen();
            return oleListbox->ListCount();
        };
        m_beobachtung->alleStatus = [this] { statusAlle(); };
        m_beobachtung->ersteZeigen = [this] {
            if (oleListbox->ListCount() > 0)
                oleListbox->setListIndex(0);
            maskefuellen();
        };
        m_beobachtung->starten();
    }
}

// ------------------------------------------------------------ the table of forms

void veanuebAnmelden()
{
    awauanAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veanüb"), [](const QVariantList &) {
        veanueb form;
        vz::ui::formRunner().runModal(form);
    });
}
