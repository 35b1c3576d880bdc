/*
 * Shows articles in two lists, one with stock and prices and one with statistics, and starts the
 * article form, the journal, the stock recount and the output from them. The panel fills
 * curArtikel, and listboxfuellen turns that cursor into zeilen, the store behind both lists. A
 * list row carries a hidden index into zeilen, so it can be sorted freely; zeileVon leads back
 * from row to record, and printing uses it to keep the order shown. Changes made through starti or
 * the recount end in a new selection, which rebuilds zeilen and both lists.
 */
#include "forms/lager/veartiue.h"

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/umgebung/umgebung.h"

#include <QTabWidget>

namespace {

const QString kArtikel = QStringLiteral("curArtikel");
const QString kProgramm = QStringLiteral("veartiue");
const QColor kDeaktiviert(255, 200, 200);
const QColor kBlau(0, 0, 255);
const QColor kRot(255, 0, 0);

// Describes one table of the form, with alias and source both equal to its name. An empty tag
// leaves the order empty. Changes are buffered for the table as a whole.
vz::db::CursorObject tabelle(const char *name, const char *tag)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.alias = c.name;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = c.name;
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::Table;
    return c;
}

void setzen(const char *name, const QString &wert)
{
    ProjektUmgebung().set(QString::fromLatin1(name), wert);
}

// Both lists share this layout. The appended ",0" gives the last column, SZeile, no width: it
// holds the index into zeilen and is not meant to be seen. breiten must therefore name a width for
// each column before it.
olelistbox *liste(QWidget *seite, const QStringList &koepfe, const QString &breiten)
{
    auto *l = new olelistbox(seite);
    l->setColumnCount(veartiue::SZeile);
    for (int i = 0; i < koepfe.size(); ++i)
        l->setColumnText(i + 1, koepfe[i]);
    l->setColumnWidths(breiten + QStringLiteral(",0"));
    l->setGeometry(5, 5, 1005, 400);
    return l;
}

} // namespace

// Creates and connects the controls without reading data; the first selection comes in firstShown.
veartiue::veartiue(QWidget *parent) : frmbasisform(kProgramm, parent)
{
    setObjectName(kProgramm);
    setWindowTitle(QStringLiteral("Materialübersicht"));
    cProgrammname = kProgramm;
    regrkey = QStringLiteral("QLAGER");
    curue = kArtikel;
    InitialSelectedAlias = QStringLiteral("arti");
    DataEnvironment().cursors() = {
        tabelle("arti", "arti_1"), tabelle("artibest", "artibest_1"), tabelle("artieinh", ""),
        tabelle("artigrup", ""),   tabelle("lief", ""),               tabelle("lage", ""),
        tabelle("lort", ""),       tabelle("info", ""),               tabelle("glprog", ""),
    };

    labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setObjectName(QStringLiteral("labAuswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgform = vz::kl::panelErzeugen(QStringLiteral("suchenorgformarti"), this);
    getOrgform->setObjectName(QStringLiteral("getOrgform"));
    getOrgform->setGeometry(62, 10, 470, 26);
    // Selections run through artikelFuellen by this hook, so a newly filled cursor is followed by
    // new lists. artikelFuellen calls klassenCursorfuellen, because cursorfuellen would lead back
    // here.
    getOrgform->eigenesCursorfuellen = [this] { return artikelFuellen(); };

    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->cursorname = kArtikel;
    // The search refers to the panel and to listboxfuellen by text, so renaming either of them has
    // to be repeated here.
    getRecherche->suchenklasse = QStringLiteral("getOrgform");
    getRecherche->methodelistboxfuellen = QStringLiteral("listboxfuellen");
    getRecherche->keyspalte = QStringLiteral("arti_nr");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(540, 12, 226, 22);

    getctrlDeaktivierte = new getkontroll(this);
    getctrlDeaktivierte->setObjectName(QStringLiteral("getctrlDeaktivierte"));
    getctrlDeaktivierte->setCaption(QStringLiteral("deaktivierte anzeigen"));
    getctrlDeaktivierte->setWert(false);
    getctrlDeaktivierte->setGeometry(780, 12, 180, 20);
    // Building the lists again is enough: materialzeilenLesen is told the state of the box while
    // it reads curArtikel, so no new selection is needed.
    connect(getctrlDeaktivierte, &getkontroll::bestaetigt, this, [this] { listboxfuellen(); });

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 44, 1020, 470);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page1, QStringLiteral("Artikel"));
    Pageframe1->addTab(Page2, QStringLiteral("Übersicht Statistik"));

    oleListbox = liste(Page1,
                       {QString(), QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Lager"),
                        QStringLiteral("Bestand"), QStringLiteral("Einheit"), QStringLiteral("VK-Preis"),
                        QStringLiteral("Lieferant"), QStringLiteral("EK-Preis")},
                       QStringLiteral("20,90,250,45,95,80,85,175,85"));
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox2 = liste(Page2,
                        {QString(), QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge Zugang"),
                         QStringLiteral("Menge Abgang"), QStringLiteral("Betrag Zugang"), QStringLiteral("Betrag Abgang"),
                         QStringLiteral("Ø EK-Preis"), QStringLiteral("Ø VK-Preis")},
                        QStringLiteral("20,90,250,100,100,110,110,95,95"));
    oleListbox2->setObjectName(QStringLiteral("oleListbox2"));
    for (olelistbox *l : {oleListbox, oleListbox2}) {
        l->setTipstextinhalt({SNummer, SBez});
        connect(l, &olelistbox::DblClick, this, [this] { aktion(ABearbeiten); });
        // l is captured by value, because the loop variable is gone when the click comes. The
        // clicked row is made current first, since aktion works on the current row.
        connect(l, &olelistbox::RightClick, this, [this, l](int zeile, int) {
            if (zeile >= 0)
                l->setListIndex(zeile);
            aktion();
        });
    }
    connect(oleListbox, &olelistbox::Click, this, [this] {
        const int z = oleListbox->ListIndex();
        if (z >= 0 && z < oleListbox2->ListCount())
            oleListbox2->setListIndex(z);
    });

    Cmddrucken1 = new cmddrucken(Page1);
    Cmddrucken1->setObjectName(QStringLiteral("Cmddrucken1"));
    Cmddrucken1->setToolTip(QStringLiteral("Ausgabe auf den Drucker"));
    Cmddrucken1->setClick([this](bool) { uebersichtdrucken(QStringLiteral("P")); });
    Cmddrucken1->setGeometry(5, 410, 32, 32);
    Cmdexcel1 = new cmdexcel(Page1);
    Cmdexcel1->setObjectName(QStringLiteral("Cmdexcel1"));
    Cmdexcel1->setToolTip(QStringLiteral("Export nach Excel"));
    Cmdexcel1->setClick([this](bool) { uebersichtdrucken(QStringLiteral("E")); });
    Cmdexcel1->setGeometry(42, 410, 32, 32);
    Lbsizer1 = new lbsizer(Page1);
    Lbsizer1->setObjectName(QStringLiteral("Lbsizer1"));
    Lbsizer1->setGeometry(84, 415, 72, 22);

    druckenRegr = new druckenregr(this);
    druckenRegr->setObjectName(QStringLiteral("druckenRegr"));
    // A function and not a fixed text, so that it gives the article of the row current at the time
    // of the call, or an empty text when there is none.
    druckenRegr->ckey = [this] {
        const int z = oleListbox->ListIndex();
        return z < 0 ? QString() : oleListbox->CellText(z, SNummer);
    };
    druckenRegr->setGeometry(10, 522, 420, 32);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("08_MaterialUebersicht.pdf"));
    Cmdhelp1->setGeometry(998, 520, 32, 32);

    resize(1040, 560);
}

veartiue::~veartiue() = default;

// False when the base class fails. A failed read of the layout is reported, but the form still
// opens.
bool veartiue::Init()
{
    if (!frmbasisform::Init())
        return false;
    // the layout of the catalogue row, also when the rights check read none
    if (bericht.trimmed().isEmpty()) {
        if (const auto sitzung = datensitzung()) {
            // The order by vz_recno settles duplicates: if the catalogue holds several rows of
            // this name, the first record wins. With no row at all, bericht stays empty.
            const auto r = sitzung->query(vz::db::Query(
                QStringLiteral("SELECT \"bericht\" FROM {glprog} WHERE \"typ\" = ? AND \"name\" = ? ORDER BY \"vz_recno\""),
                {QStringLiteral("PROG"), glProgName(kProgramm).trimmed()}));
            if (!r)
                glDatenfehler(r.error());
            else if (!r->rows.isEmpty())
                bericht = r->rows.front().value(0).toString().trimmed();
        }
    }
    // The constructor sets the same key; this covers the case that it is blank after the base
    // class has run.
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("QLAGER");
    druckenRegr->Init();
    return true;
}

void veartiue::firstShown()
{
    frmbasisform::firstShown();
    // The choice has to be set before the fill, which selects by it.
    getOrgform->setWahl(QStringLiteral("Standard"));
    getOrgform->cursorfuellen();
}

bool veartiue::artikelFuellen()
{
    // Read before the class fills the cursor, so the decision rests on what the caller asked for.
    // A failed fill leaves the old lists standing.
    const bool fuellen = getOrgform->lbfuellen;
    if (!getOrgform->klassenCursorfuellen())
        return false;
    if (fuellen)
        listboxfuellen();
    return true;
}

// ------------------------------------------------------------ the lists

const vz::lager::Materialzeile *veartiue::zeileVon(const olelistbox *l, int zeile) const
{
    // Rows outside the list give a null pointer, as does a hidden cell without a valid index.
    if (!l || zeile < 0 || zeile >= l->ListCount())
        return nullptr;
    bool ok = false;
    // The row position says nothing about the record once the list is sorted: the top row may hold
    // "7" and then belongs to zeilen[7]. The pointer returned is good until listboxfuellen changes
    // zeilen again.
    const int i = l->CellText(zeile, SZeile).toInt(&ok);
    return ok && i >= 0 && i < zeilen.size() ? &zeilen.at(i) : nullptr;
}

// Rebuilds zeilen and both lists from curArtikel. The stages depend on their order: remember the
// sorting, empty lists and store, narrow by the search text, read, add rows, sort. When it returns
// false the lists are empty.
bool veartiue::listboxfuellen()
{
    struct Sortierung {
        int spalte, richtung;
    };
    // Taken before the lists are emptied, so that the user's sorting can be applied again at the
    // end.
    const Sortierung vorher[] = {{oleListbox->SortColumn(), oleListbox->SortDirection()},
                                 {oleListbox2->SortColumn(), oleListbox2->SortDirection()}};
    // The lists go before zeilen, because their cells fetch texts from zeilen by index and must
    // not outlive the records.
    oleListbox->ClearList();
    oleListbox2->ClearList();
    zeilen.clear();
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kArtikel) : nullptr;
    if (!c)
        return false;
    // the search's text narrows a cursor the panel filled again
    if (const QString t = getRecherche->suchtext(); !t.isEmpty())
        if (!vz::kl::rechercheReduzieren(*c, t, getRecherche->keyspalte))
            return false;
    // The limit is applied while reading; abgeschnitten tells afterwards whether something was
    // left out.
    auto gelesen = vz::lager::materialzeilenLesen(*sitzung, *c, getctrlDeaktivierte->wert().toBool(), kHoechstzeilen);
    if (!gelesen) {
        glDatenfehler(gelesen.error());
        return false;
    }
    // This moves just the records out of the result; abgeschnitten is still read from it below.
    zeilen = std::move(gelesen->zeilen);
    // the cells' texts are made when the list first needs them; a row with a
    // second supplier line (a carriage return) is given whole
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const vz::lager::Materialzeile &z = zeilen.at(i);
        // Runs later than this loop, whenever a cell is needed, so it captures the index by value
        // and looks the record up again instead of keeping z. For this reason zeilen must stay
        // unchanged while the rows stand.
        const auto eins = [this, i](int s) {
            return s == SZeile ? QString::number(i) : zeilen.at(i).spalte(s);
        };
        const auto zwei = [this, i](int s) {
            return s == SZeile ? QString::number(i) : zeilen.at(i).statistikspalte(s);
        };
        int zeile;
        // A lazy row is enough for plain texts. With a second supplier line all the texts are made
        // now and handed over together.
        if (!z.hatZweiteZeile()) {
            zeile = oleListbox->AddRow(SZeile, eins);
        } else {
            QStringList zellen;
            for (int s = 1; s <= SZeile; ++s)
                zellen << eins(s);
            zeile = oleListbox->AddRow(zellen);
        }
        // zeile comes from the first list but serves the second one too. That works because both
        // were emptied together, get one row each per pass and are sorted only after the loop.
        oleListbox->setCellCheck(zeile, SAktiv, z.deaktiv ? 0 : 1);
        oleListbox->setCellCheck(zeile, SLager, z.lager ? 1 : 0);
        oleListbox2->AddRow(SZeile, zwei);
        oleListbox2->setCellCheck(zeile, SAktiv, 1);
        if (z.deaktiv) {
            oleListbox->setListBackColor(zeile, kDeaktiviert);
            oleListbox2->setListBackColor(zeile, kDeaktiviert);
        }
        switch (z.schrift()) {
        case vz::lager::Materialschrift::Rot:
            oleListbox->setListForeColor(zeile, kRot);
            break;
        case vz::lager::Materialschrift::Blau:
            oleListbox->setListForeColor(zeile, kBlau);
            break;
        case vz::lager::Materialschrift::Normal:
            break;
        }
    }
    // Reported after the rows are in place, so the list already shows what could be read.
    if (gelesen->abgeschnitten)
        glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\n"
                                 "Es können nur die ersten 32000 Artikel angezeigt werden."));
    olelistbox *listen[] = {oleListbox, oleListbox2};
    for (int i = 0; i < 2; ++i) {
        // A column below 1 means that the list was not sorted, and it keeps the order of reading.
        if (vorher[i].spalte < 1)
            continue;
        listen[i]->setSortColumn(vorher[i].spalte);
        listen[i]->setSortDirection(vorher[i].richtung);
        listen[i]->SortList();
    }
    return true;
}

// ------------------------------------------------------------ the shortcut menu

QList<vz::kl::KurzmenueBalken> veartiue::menuebalken(bool lesend)
{
    const QString trenner = vz::kl::kurzmenueTrenner();
    return {{QStringLiteral("Artikel \\<bearbeiten"), ABearbeiten},
            {QStringLiteral("Artikel \\<kopieren"), AKopieren},
            {QStringLiteral("Artikel \\<neu"), ANeu},
            {trenner, 0},
            {QStringLiteral("Artikel\\<journal"), AJournal},
            {trenner, 0},
            {QStringLiteral("Bestände \\<aktualisieren"), ABestaende, false, lesend}};
}

// Page index 1 is the statistics page; other values, including -1 for no page, give the article
// list.
olelistbox *veartiue::aktiveListe() const
{
    return Pageframe1->currentIndex() == 1 ? oleListbox2 : oleListbox;
}

// The form is opened without arguments and finds its mode and article in the environment, so both
// have to be written first. Afterwards arti becomes the current table again and a new selection
// shows what was changed.
void veartiue::starti(const QString &modus, const QString &artikel)
{
    setzen("stammdatenmodus", modus);
    if (modus != QLatin1String("N"))
        setzen("toawkey", artikel);
    vz::kl::oeffneForm(QStringLiteral("starti"));
    tabelleWaehlen(QStringLiteral("arti"));
    getOrgform->cursorfuellen();
}

void veartiue::aktion(int nummer)
{
    if (nummer == AMenue)
        nummer = vz::kl::kurzmenue(this, menuebalken(nStatus < 2));
    olelistbox *l = aktiveListe();
    int zeile = -1;
    QString artikel;
    // Numbers below ANeu need a current row, so the order of the action numbers matters: a new
    // action on an article must be numbered below ANeu, one without an article from ANeu upwards.
    const bool mitZeile = nummer < ANeu;
    if (mitZeile) {
        zeile = l->ListIndex();
        if (zeile < 0) {
            glMeldung(QStringLiteral("Sie haben keinen Artikel ausgewählt"));
            return;
        }
        // Copied now, because starti rebuilds the lists and the row may then hold another article.
        artikel = l->CellText(zeile, SNummer);
    }
    switch (nummer) {
    case ABearbeiten:
        starti(QStringLiteral("B"), artikel);
        break;
    case AKopieren:
        starti(QStringLiteral("K"), artikel);
        break;
    case ANeu:
        starti(QStringLiteral("N"), QString());
        break;
    case ABestaende:
        bestandsaktualisierung();
        break;
    case AJournal: {
        const int z = oleListbox->ListIndex();
        // bhReport takes no arguments and reads its key and search value from the environment.
        // Both are blanked afterwards so that a later report does not start with this article.
        setzen("torepokey", QStringLiteral("QLAGER    101"));
        setzen("toreposeek", z < 0 ? QString() : oleListbox->CellText(z, SNummer));
        bhReport();
        setzen("toreposeek", QString());
        setzen("torepokey", QString());
        break;
    }
    default:
        break;
    }
    if (mitZeile) {
        // The list is asked for again and the row is set by its position, which is checked because
        // the new selection may be shorter. With 10 rows before and 8 after, position 9 is not
        // set.
        l = aktiveListe();
        if (zeile < l->ListCount())
            l->setListIndex(zeile);
        l->setFocus();
    }
}

void veartiue::bestandsaktualisierung()
{
    // The menu already disables this entry for read-only rights; the check holds for direct calls
    // as well.
    if (nStatus < 2)
        return;
    if (!glFrageJN(QStringLiteral("Sollen die Lagerbestände anhand der gebuchten Zu- und Abgänge neu ermittelt werden?"),
                   false))
        return;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // Written after the user has agreed and before the work starts, so a recount that fails is in
    // the log too.
    glLogbuch(QStringLiteral("Bestände ermitteln aus Materialübersicht"));
    bhWartenFenster(QStringLiteral("Bestände ermitteln"));
    const auto n = vz::lager::bestaendeNeuErmitteln(*sitzung);
    // The waiting window is taken away before the result is checked, so it does not stay up behind
    // an error message.
    bhWartenFenster(QString(), 0);
    if (!n) {
        glDatenfehler(n.error());
        return;
    }
    // The recount changes stored values, so the open arti cursor is refreshed before the lists are
    // filled from a new selection. A failed refresh is reported and does not stop the refill.
    if (vz::db::Cursor *arti = sitzung->cursor(QStringLiteral("arti")))
        if (const vz::db::Status s = arti->refresh(); !s)
            glDatenfehler(s.error());
    getOrgform->cursorfuellen();
}

// ------------------------------------------------------------ print and spreadsheet

bool veartiue::uebersichtdrucken()
{
    return uebersichtdrucken(QStringLiteral("P"));
}

// Fills curDrucken from the rows of the first list, top to bottom, so the output has the order the
// user sees, whatever the order in zeilen.
bool veartiue::druckcursorBauen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // A cursor from an earlier output may still be open under this name and is closed before the
    // new one is created.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(QStringLiteral("curDrucken"), vz::lager::materialDruckfelder());
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    vz::db::Status s;
    // Stops at the first append that fails. A row for which zeileVon finds no record is passed
    // over.
    for (int i = 0; i < oleListbox->ListCount() && s.ok(); ++i)
        if (const vz::lager::Materialzeile *z = zeileVon(oleListbox, i))
            s = (*drucken)->append(vz::lager::materialDruckzeile(*z));
    // Appending leaves the cursor at the end, so it is put on the first row for the output.
    if (s.ok())
        s = (*drucken)->first();
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

bool veartiue::uebersichtdrucken(const QString &art)
{
    // Told in advance whether the list is empty, and given the building of the cursor as a
    // function, so that curDrucken is built when uebersichtAusgeben calls for it. art is "P" from
    // the print button and "E" from the spreadsheet button.
    const bool ok = vz::kl::uebersichtAusgeben(*this, art, oleListbox->ListCount() == 0,
                                               [this] { return druckcursorBauen(); }, QString(), QString());
    // Makes arti the current table again, whether or not the output worked.
    tabelleWaehlen(QStringLiteral("arti"));
    return ok;
}

// ------------------------------------------------------------ the table of forms

void veartiueAnmelden()
{
    // Each opening builds its own form, which is destroyed when the modal run ends, so zeilen and
    // the sorting start afresh. Arguments are ignored.
    vz::kl::formAnmelden(kProgramm, [](const QVariantList &) {
        veartiue form;
        vz::ui::formRunner().runModal(form);
    });
}
