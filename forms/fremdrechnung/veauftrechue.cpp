/*
 * Shows the incoming invoices as a list with totals and sends the user to modal forms that book,
 * change, cancel or import them. A list row holds a hidden id that leads to its record in
 * `m_zeilen`; the actions, the totals and the print rows take their data from that record, not
 * from the cell texts. Forms and list talk through the environment: `stammdatenmodus` and
 * `toawkey` are set before a form opens, and afterwards `listboxfuellen` reads the answer from
 * `toawkey` to refresh, remove or append rows. Printing and the spreadsheet export both go through
 * the cursor `curDrucken`, rebuilt from the rows in the list.
 */
#include "forms/fremdrechnung/veauftrechue.h"

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/fremdrechnungstabellen.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using vz::buch::Rechnungszeile;

namespace {

// The cursor behind the list. The constructor puts this name into `curue` and the full fill reads
// from it, so both must keep using the same constant.
const QString kPositionen = QStringLiteral("curAuftRech");
// An answer in `toawkey` that takes the place of a key: the refreshed row leaves the list. It is
// compared exactly, before the answer is parsed as a disposition key.
const QString kGeloescht = QStringLiteral("!!!DELETED!!!");
const QString kEinzelform = QStringLiteral("veauftfr");
const QString kSplittform = QStringLiteral("veauftrechsp");
constexpr int kBildSplitt = 1;     // the list's first picture: split mark and "fakturiert"
constexpr int kBildIntegriert = 2; // the second: "integriert"

projektumgebung &env()
{
    return ProjektUmgebung();
}

void setzen(const char *name, const QString &wert)
{
    env().set(QString::fromLatin1(name), wert);
}

// The marks of the list and its legend: a tick in the mark's colour.
QPixmap haken(const QColor &farbe)
{
    QPixmap bild(16, 16);
    // A new QPixmap has undefined content; without the fill the tick would stand on random pixels.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath weg;
    weg.moveTo(3, 8.5);
    weg.lineTo(6.5, 12);
    weg.lineTo(13, 4);
    p.drawPath(weg);
    return bild;
}

// List pictures and legend draw with the same two colours, so a change here keeps them in step.
const QColor kGruen(0, 140, 60);
const QColor kBlau(20, 90, 200);

QString dispositionsnummer(int dispNr)
{
    return QString::number(dispNr);
}

} // namespace

// Builds the controls at fixed positions and wires them; nothing is read from the database until
// Init(). The list columns count from 1, as do the column constants.
veauftrechue::veauftrechue(QWidget *parent) : frmbasisform(QStringLiteral("veauftrechue"), parent)
{
    setObjectName(QStringLiteral("veauftrechue"));
    setWindowTitle(QStringLiteral("Rechnungseingang"));
    cProgrammname = QStringLiteral("veauftrech");
    InitialSelectedAlias = QStringLiteral("auftrech");
    curue = kPositionen;
    // Set here so that the form's table objects are in place before Init() runs.
    DataEnvironment().cursors() = vz::buch::Fremdrechnungstabellen::cursorObjekte();

    labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setObjectName(QStringLiteral("labAuswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenauftrechue"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->setGeometry(62, 10, 560, 26);

    getctrlSplittAlsEine = new getkontroll(this);
    getctrlSplittAlsEine->setObjectName(QStringLiteral("getctrlSplittAlsEine"));
    getctrlSplittAlsEine->setCaption(QStringLiteral("Zeige Splittbuchungen als eine Buchung"));
    getctrlSplittAlsEine->setWert(false);
    getctrlSplittAlsEine->setGeometry(640, 12, 300, 20);
    // "A" is neither "B" nor "N", so the whole list is rebuilt, with split bookings summed or
    // single as the box says. The connect follows setWert(), so presetting the value cannot start
    // a fill while `oleListbox` does not exist yet.
    connect(getctrlSplittAlsEine, &getkontroll::bestaetigt, this, [this] { listboxfuellen(QStringLiteral("A")); });

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(SAnzahl);
    const QStringList koepfe{QString(),           QStringLiteral("RG-Nr."),  QStringLiteral("RG-Datum"),
                             QStringLiteral("Fällig"), QStringLiteral("Lief.-Nr."), QStringLiteral("Lieferant"),
                             QStringLiteral("Betrag"), QStringLiteral("FK"),     QStringLiteral("Int."),
                             QStringLiteral("Storniert"), QStringLiteral("Hhst."), QStringLiteral("Auftrag"),
                             QStringLiteral("Text"),   QStringLiteral("Buchdat."), QStringLiteral("Nr.")};
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe[i]);
    // The first fifteen widths belong to the fifteen headings above and add up to 1277, against a
    // list width of 1300. The nine zeros after them give the further columns no width. A new
    // visible column needs its heading and its width at the same place in both lists.
    oleListbox->setColumnWidths(
        QStringLiteral("22,120,75,75,65,185,95,25,25,75,90,110,190,75,50,0,0,0,0,0,0,0,0,0"));
    oleListbox->setPicture(kBildSplitt, QIcon(haken(kGruen)));
    oleListbox->setPicture(kBildIntegriert, QIcon(haken(kBlau)));
    oleListbox->setTipstextinhalt({SRgnr, SRgdat});
    oleListbox->setGeometry(10, 44, 1300, 440);
    // Whether a booking can be cancelled depends on the selected row, so the button follows the
    // selection.
    connect(oleListbox, &olelistbox::Click, this, [this] { stornoKnopfSetzen(); });
    connect(oleListbox, &olelistbox::DblClick, this, [this] { bearbeiten(); });
    // The row under the pointer is selected first, so that the menu acts on it. A negative row
    // means that none was hit, and the old selection stays.
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });
    // Sorting by invoice date or supplier is redirected to the helper columns that zeileSetzen()
    // fills; the other columns are not redirected. A change of those two keys changes the sort
    // order here.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == SRgdat)
            oleListbox->SortNewColumn(SSortRgdat);
        else if (spalte == SLieferant)
            oleListbox->SortNewColumn(SSortLieferant);
    });

    // Captions are read as UTF-8, so they may hold umlauts; object names are plain Latin-1.
    const auto knopf = [this](const char *name, const char *caption, int x, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setGeometry(x, 494, breite, 26);
        return b;
    };
    butNeu = knopf("butNeu", "\\<Neue Buchung", 10, 110);
    butNeu->setClick([this](bool) { neu(); });
    butBearbeiten = knopf("butBearbeiten", "Buchung \\<bearbeiten", 125, 130);
    butBearbeiten->setClick([this](bool) { bearbeiten(); });
    butStornieren = knopf("butStornieren", "Buchung \\<stornieren", 260, 130);
    butStornieren->setClick([this](bool) { stornieren(); });
    butImport = knopf("butImport", "\\<Import Rechnungen", 395, 130);
    butImport->setClick([this](bool) { import(); });

    butDrucken = new cmddrucken(this);
    butDrucken->setObjectName(QStringLiteral("butDrucken"));
    butDrucken->setToolTip(QStringLiteral("Drucken"));
    butDrucken->setGeometry(535, 490, 32, 32);
    butDrucken->setClick([this](bool) { drucken(); });
    butExcel = new cmdexcel(this);
    butExcel->setObjectName(QStringLiteral("butExcel"));
    butExcel->setToolTip(QStringLiteral("Export nach Excel"));
    butExcel->setGeometry(570, 490, 32, 32);
    butExcel->setClick([this](bool) { uebersichtdrucken(QStringLiteral("EXCEL")); });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("03_LE_Fremdrechnung.pdf"));
    Cmdhelp1->setGeometry(1278, 490, 32, 32);

    const auto legende = [this](const QColor &farbe, int y) {
        auto *bild = new QLabel(this);
        bild->setPixmap(haken(farbe));
        bild->setGeometry(612, y, 16, 16);
    };
    legende(kGruen, 490);
    legende(kBlau, 506);
    labFakturiert = new labfuehrungstext(QStringLiteral("fakturiert"), this);
    labFakturiert->setObjectName(QStringLiteral("labFakturiert"));
    labFakturiert->setGeometry(632, 490, 66, 16);
    labIntegriert = new labfuehrungstext(QStringLiteral("integriert"), this);
    labIntegriert->setObjectName(QStringLiteral("labIntegriert"));
    labIntegriert->setGeometry(632, 506, 66, 16);

    // Makes one total: a label above a disabled field that only displays. An empty `bild` leaves
    // the field its own mask, as for `sayNetto`.
    const auto summe = [this](const char *name, const char *caption, const char *bild, int x) {
        auto *l = new labfuehrungstext(QString::fromUtf8(caption), this);
        // The label's name swaps the first three letters: "sayNetto" loses "say" and becomes
        // "labNetto". Names passed in therefore need a prefix of exactly three letters.
        l->setObjectName(QStringLiteral("lab") + QString::fromLatin1(name).mid(3));
        l->setGeometry(x, 490, 110, 14);
        auto *f = new getbetrag(this);
        f->setObjectName(QString::fromLatin1(name));
        if (*bild)
            f->setMaske(QString::fromLatin1(bild));
        f->setWert(0.0);
        f->setEnabled(false);
        f->setToolTip(QStringLiteral("Summe der Beträge, die exportiert werden."));
        f->setGeometry(x, 504, 110, 20);
        return f;
    };
    sayNetto = summe("sayNetto", "Netto", "", 700);
    sayMwst = summe("sayMwst", "MWST", "###,###.##", 815);
    sayBrutto = summe("sayBrutto", "Brutto", "##,###,###.##", 930);
    saySkonto = summe("saySkonto", "abzgl. Skonto", "###,###.##", 1045);
    sayGesamt = summe("sayGesamt", "GESAMT", "##,###,###.##", 1160);

    resize(1320, 530);
}

veauftrechue::~veauftrechue() = default;

// False when the base form fails or there is no data session. A failed count of import definitions
// is reported but does not keep the form from opening.
bool veauftrechue::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Import is offered only if `imex` has at least one row with `typ` "E"; a count of 0 or an
    // error switches the button off.
    auto imex = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT COUNT(*) FROM {imex} WHERE \"typ\" = ?"), {QStringLiteral("E")}));
    if (!imex) {
        glDatenfehler(imex.error());
        m_importDefinitionen = false;
    } else {
        m_importDefinitionen = !imex->rows.isEmpty() && imex->rows.front().value(0).toLongLong() > 0;
    }
    butImport->setEnabled(m_importDefinitionen);
    // read-only rights book nothing new and cancel nothing; edit opens the booking form, which applies its own
    butNeu->setEnabled(nStatus >= 2);
    // The actions that run another form or a report make this selection again afterwards, so that
    // `auftrech` is the selected table whenever the list has control.
    tabelleWaehlen(QStringLiteral("auftrech"));
    return true;
}

void veauftrechue::firstShown()
{
    // The filter starts on "Alle" and fills its cursor when the form is first shown, not in
    // Init(). import() ends with the same pair of calls.
    frmbasisform::firstShown();
    getOrgForm->setWahl(QStringLiteral("Alle"));
    getOrgForm->cursorfuellen();
}

// ------------------------------------------------------------ the rows

const Rechnungszeile *veauftrechue::zeileAn(int zeile) const
{
    // Null for an index outside the list, which includes -1 for no selection, and for a row whose
    // id has no record. The pointer leads into `m_zeilen`: do not use it after a row was set,
    // removed or the list refilled.
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return nullptr;
    // The id in column SZeile, not the row index, is the key of the record, so the link holds
    // after sorting and after rows were removed.
    const auto it = m_zeilen.constFind(oleListbox->CellText(zeile, SZeile).toInt());
    return it == m_zeilen.constEnd() ? nullptr : &*it;
}

// Stores the record under the row's id and redraws its cells. The id must already stand in column
// SZeile, which is why zeileAnhaengen() writes it first.
void veauftrechue::zeileSetzen(int zeile, const Rechnungszeile &z)
{
    const int id = oleListbox->CellText(zeile, SZeile).toInt();
    // The earlier mark has to be read before the insert below replaces the stored record. A new
    // row has no record yet and takes the mark from `z` alone.
    const bool splitt = z.splitt || (m_zeilen.contains(id) && m_zeilen.value(id).splitt);
    Rechnungszeile wert = z;
    wert.splitt = splitt; // a refreshed row never loses its split mark
    m_zeilen.insert(id, wert);
    const QStringList spalten = wert.spalten();
    // Column s takes entry s - 1, since columns count from 1 and the string list from 0. The three
    // mark columns are left out here because they show pictures instead of text.
    for (int s = 1; s <= vz::buch::kRechnungsspalten; ++s)
        if (s != SSplitt && s != SFakturiert && s != SIntegriert)
            oleListbox->setCellText(zeile, s, spalten.at(s - 1));
    // 0 takes a picture away again, so a refreshed row loses a mark that no longer applies. The
    // split mark is the exception, as it was carried over above.
    oleListbox->setCellPicture(zeile, SSplitt, wert.splitt ? kBildSplitt : 0);
    oleListbox->setCellPicture(zeile, SFakturiert, wert.fakturiert ? kBildSplitt : 0);
    oleListbox->setCellPicture(zeile, SIntegriert, wert.integriert ? kBildIntegriert : 0);
    // The date key comes first, so rows of the same invoice date follow one another by supplier.
    oleListbox->setCellText(zeile, SSortRgdat, spalten.at(SRgdatKey - 1) + spalten.at(SLieferant - 1));
    // The separator sorts below the space and the printable characters. In a plain character
    // comparison "Nord" with invoice 9 thus comes before "Nord Bau"; joined directly, "Nord9"
    // would come after it.
    oleListbox->setCellText(zeile, SSortLieferant, spalten.at(SLieferant - 1) + u'\x1f' + spalten.at(SRgnr - 1));
}

// Adds a blank row that carries only its id, then lets zeileSetzen() fill it, so new and refreshed
// rows are drawn by the same code.
void veauftrechue::zeileAnhaengen(const Rechnungszeile &z)
{
    QStringList zellen;
    zellen.reserve(SAnzahl);
    for (int s = 1; s <= SAnzahl; ++s)
        zellen.append(QString());
    // The counter only goes up; the full fill empties `m_zeilen` but does not reset it. An id of a
    // removed row is therefore not given out again.
    const int id = ++m_naechste;
    zellen[SZeile - 1] = QString::number(id);
    const int zeile = oleListbox->AddRow(zellen);
    zeileSetzen(zeile, z);
}

// Brings the list up to date after an action. "B" refreshes row `zeile` from the answer in
// `toawkey`, "N" appends what was newly booked, anything else rebuilds the list; case and outer
// spaces do not matter. False means no session or a failed read, and the read error has then
// already been shown.
bool veauftrechue::listboxfuellen(const QString &was, int zeile)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const QString w = was.trimmed().toUpper();
    bool ok = true;
    if (w == QLatin1String("B")) {
        // The answer is taken and cleared at once, so that a later refresh cannot act on it again.
        // A blank answer leaves the row as it is.
        const QString antwort = env().text("toawkey");
        env().set(QStringLiteral("toawkey"), QString());
        if (zeile >= 0 && zeile < oleListbox->ListCount()) {
            if (antwort == kGeloescht) {
                // The record goes first: after RemoveItem() the same index belongs to the next
                // row, and its id would be the one removed.
                m_zeilen.remove(oleListbox->CellText(zeile, SZeile).toInt());
                oleListbox->RemoveItem(zeile);
            } else if (!antwort.trimmed().isEmpty()) {
                const auto key = vz::buch::dispositionsschluesselLesen(antwort);
                auto r = vz::buch::rechnungsposition(*sitzung, key.auftNr, key.dispNr);
                if (!r) {
                    glDatenfehler(r.error());
                    ok = false;
                } else if (!r->isEmpty()) {
                    // If the position is no longer found, the result is empty and the old row
                    // stays; only the marker above removes a row.
                    zeileSetzen(zeile, r->front());
                }
            }
        }
    } else if (w == QLatin1String("N")) {
        const QString antwort = env().text("toawkey");
        env().set(QStringLiteral("toawkey"), QString());
        // neu() has set `SplittBuchung` to say what kind of key the answer is. A split key brings
        // all positions booked under it, a disposition key the one position, and in both cases the
        // rows go to the end of the list.
        auto r = SplittBuchung ? vz::buch::splitpositionen(*sitzung, antwort)
                               : [&] {
                                     const auto key = vz::buch::dispositionsschluesselLesen(antwort);
                                     return vz::buch::rechnungsposition(*sitzung, key.auftNr, key.dispNr);
                                 }();
        if (!r) {
            glDatenfehler(r.error());
            ok = false;
        } else {
            for (const Rechnungszeile &z : *r)
                zeileAnhaengen(z);
        }
    } else {
        // List and records must be emptied together, as a row finds its record only by the id. If
        // the read then fails, the list stays empty.
        oleListbox->ClearList();
        m_zeilen.clear();
        auto r = vz::buch::rechnungszeilen(*sitzung, kPositionen, getctrlSplittAlsEine->wert().toBool());
        if (!r) {
            glDatenfehler(r.error());
            ok = false;
        } else {
            for (const Rechnungszeile &z : *r)
                zeileAnhaengen(z);
        }
        if (oleListbox->ListCount() > 0)
            oleListbox->setListIndex(0);
    }
    // Runs after a failed read too, so that totals and cancel button fit whatever is in the list
    // now.
    berechnesummen();
    stornoKnopfSetzen();
    return ok;
}

// Adds up the rows standing in the list, so the totals follow the filter and not the whole table.
// The amounts come from the records; the formatted cell texts are not parsed back.
void veauftrechue::berechnesummen()
{
    QList<vz::buch::Listenbetrag> betraege;
    betraege.reserve(oleListbox->ListCount());
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (const Rechnungszeile *z = zeileAn(i))
            betraege.append(z->betrag);
    summen = vz::buch::listensummen(betraege);
    sayNetto->setWert(summen.netto);
    sayMwst->setWert(summen.mwst);
    sayBrutto->setWert(summen.brutto);
    saySkonto->setWert(summen.skonto);
    sayGesamt->setWert(summen.gesamt);
}

void veauftrechue::stornoKnopfSetzen()
{
    // Off for read-only rights and for a row that already has a cancellation date. Without a
    // selection it stays on, and stornieren() then tells the user to choose a row.
    const Rechnungszeile *z = zeileAn(oleListbox->ListIndex());
    butStornieren->setEnabled(nStatus >= 2 && (!z || !z->stornodat.isValid()));
}

// ------------------------------------------------------------ the actions

QList<std::pair<QString, int>> veauftrechue::menuebalken()
{
    return {{QStringLiteral("\\<Neue Buchung"), ANeu},
            {QStringLiteral("Buchung \\<bearbeiten"), ABearbeiten},
            {QStringLiteral("Buchung \\<stornieren"), AStornieren},
            {vz::kl::kurzmenueTrenner(), 0},
            {QStringLiteral("\\<Import Rechnungen"), AImport}};
}

QList<std::pair<QString, int>> veauftrechue::neubalken()
{
    return {{QStringLiteral("\\<Einzelbuchung"), BEinzel},
            {QStringLiteral("\\<Mehrfachbuchung"), BMehrfach},
            {QStringLiteral("\\<Splitt-Buchung"), BSplitt}};
}

// Runs one menu action; 0 shows the short menu first and takes its choice. The numbers are those
// handed out by menuebalken().
void veauftrechue::aktion(int nummer)
{
    const int vorher = oleListbox->ListIndex();
    if (nummer == 0) {
        QList<vz::kl::KurzmenueBalken> balken;
        for (const auto &[text, wahl] : menuebalken()) {
            vz::kl::KurzmenueBalken b{text, wahl};
            // Only new and cancel are greyed for read-only rights. Editing stays open, since the
            // booking form applies its own rights.
            b.aus = nStatus < 2 && (wahl == ANeu || wahl == AStornieren);
            balken.append(b);
        }
        nummer = vz::kl::kurzmenue(this, balken);
    }
    if (oleListbox->ListIndex() < 0) {
        glMeldung(QStringLiteral("Sie haben keine Rechnung ausgewählt!"));
        return;
    }
    switch (nummer) {
    case ANeu:
        neu();
        break;
    case ABearbeiten:
        bearbeiten();
        break;
    case AStornieren:
        stornieren();
        break;
    case AImport:
        import();
        break;
    default:
        break;
    }
    // Puts the selection back if the index still exists. With five rows and the last one (index 4)
    // removed, 4 < 4 fails and nothing is selected here; after a removal further up, the index
    // holds the row that moved up.
    if (vorher >= 0 && vorher < oleListbox->ListCount())
        oleListbox->setListIndex(vorher);
    oleListbox->setFocus();
}

// Opens the selected position in the booking form and refreshes its row afterwards. True says that
// the form was opened, not that something was changed.
bool veauftrechue::bearbeiten()
{
    const int zeile = oleListbox->ListIndex();
    const Rechnungszeile *z = zeileAn(zeile);
    if (!z) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return false;
    }
    // With the box ticked, a split row stands for several positions, so there is no single one to
    // open.
    if (getctrlSplittAlsEine->wert().toBool() && z->splitt) {
        glMeldung(QStringLiteral("Sie können keine Splittbuchung als Summe bearbeiten"));
        return false;
    }
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Read again from the database, as the position may have gone since the list was filled. In
    // that case, or without a disposition behind it, nothing opens.
    auto r = vz::buch::rechnungsposition(*sitzung, z->auftNr, z->dispNr);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->isEmpty() || !r->front().disposition)
        return false;
    const QString auftNr = z->auftNr;
    const int dispNr = z->dispNr;
    setzen("stammdatenmodus", QStringLiteral("B"));
    // The row's own key is the preset answer: if the form leaves it alone, the refresh below still
    // reads the position again. stornieren() presets an empty answer instead, so there the row is
    // touched only when the form replies.
    setzen("toawkey", z->schluessel());
    vz::kl::oeffneForm(kEinzelform, {auftNr, dispositionsnummer(dispNr)});
    listboxfuellen(QStringLiteral("B"), zeile);
    // listboxfuellen() clears the answer as well, but not when it returns early for want of a
    // session.
    setzen("toawkey", QString());
    tabelleWaehlen(QStringLiteral("auftrech"));
    return true;
}

// Asks for the kind of booking, opens its form and appends the result. `toawkey` carries the start
// value into the form and the key of the new booking back.
void veauftrechue::neu()
{
    if (nStatus < 2)
        return;
    QList<vz::kl::KurzmenueBalken> balken;
    for (const auto &[text, wahl] : neubalken())
        balken.append({text, wahl});
    const int wahl = vz::kl::kurzmenue(this, balken);
    if (wahl == 0)
        return;
    setzen("stammdatenmodus", QStringLiteral("N"));
    switch (wahl) {
    case BEinzel:
        // Must be set in all three cases: the flag keeps its value between calls and decides how
        // the returned key is read.
        SplittBuchung = false;
        setzen("toawkey", QString());
        vz::kl::oeffneForm(kEinzelform);
        break;
    case BMehrfach:
        SplittBuchung = false;
        // Here `toawkey` is a mode for the form. If it comes back unchanged, nothing was booked,
        // which is why the check below takes this word for no answer.
        setzen("toawkey", QStringLiteral("MEHRFACH"));
        vz::kl::oeffneForm(kEinzelform);
        break;
    case BSplitt:
        SplittBuchung = true;
        setzen("toawkey", QString());
        vz::kl::oeffneForm(kSplittform);
        break;
    default:
        return;
    }
    tabelleWaehlen(QStringLiteral("auftrech"));
    // Only looked at here. listboxfuellen() reads the key from the environment itself, so it must
    // not be cleared before that call.
    const QString antwort = env().text("toawkey");
    if (!antwort.trimmed().isEmpty() && antwort != QLatin1String("MEHRFACH"))
        listboxfuellen(QStringLiteral("N"));
    setzen("toawkey", QString());
}

// Checks the selected position and opens the booking form in mode "L"; this method changes no data
// itself.
void veauftrechue::stornieren()
{
    if (nStatus < 2)
        return;
    const int zeile = oleListbox->ListIndex();
    const Rechnungszeile *z = zeileAn(zeile);
    if (!z) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    // A summed row covers several positions, so there is no single one to cancel.
    if (z->summiert)
        return;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    auto r = vz::buch::rechnungsposition(*sitzung, z->auftNr, z->dispNr);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->isEmpty())
        return;
    // The check uses the position just read, not the list's record, which may be out of date. The
    // reference stays valid while the form runs, because `r` lives until the end of the method.
    const Rechnungszeile &p = r->front();
    const vz::buch::Stornopruefung pruefung = vz::buch::stornoPruefen(p.stornodat, p.rgnr, p.fakturiert);
    if (!pruefung.stornieren) {
        glMeldung(pruefung.meldung);
        return;
    }
    setzen("stammdatenmodus", QStringLiteral("L"));
    // An empty preset means that leaving the form without an answer leaves the row unchanged.
    setzen("toawkey", QString());
    vz::kl::oeffneForm(kEinzelform, {p.auftNr, dispositionsnummer(p.dispNr)});
    listboxfuellen(QStringLiteral("B"), zeile);
    setzen("toawkey", QString());
    tabelleWaehlen(QStringLiteral("auftrech"));
}

// Imported invoices are not appended one by one as after neu(); the filter goes back to "Alle" and
// fills its cursor anew.
void veauftrechue::import()
{
    vz::kl::oeffneForm(QStringLiteral("veimporech"));
    tabelleWaehlen(QStringLiteral("auftrech"));
    getOrgForm->setWahl(QStringLiteral("Alle"));
    getOrgForm->cursorfuellen();
}

// ------------------------------------------------------------ print and spreadsheet

bool veauftrechue::druckcursorBauen(bool tabelle)
{
    // Builds `curDrucken` from the list in its present order, with one of two layouts: `tabelle`
    // for the spreadsheet, otherwise for the report. Field names in the layout and in the rows
    // below must match, so a new field needs both places.
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Removes the cursor of an earlier run, which may have had the other layout.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(
        QStringLiteral("curDrucken"),
        tabelle ? QStringLiteral("regr_nr C (100),rg_dat D,rg_fällig D,lief_nr C (20),lieferant C (200),"
                                 "rg_netto B (2),rg_brutto B (2),ustproz B (2),auft_nr C (20),Auft_text C (200),"
                                 "ahhst C (50),Buchdat D,BuchNr C (20),splitt L,storniert D,fk L,int L")
                : QStringLiteral("splitt L,rgnr C (20),rgdat D,faelligdat D,lief_nr C (20),lief_name C (50),"
                                 "rgbg N (15,2),fk L,integriert L,stornodat D,uhst_nr C (20),auft_nr C (20),"
                                 "auft_text C (100),dispdat D,brutto N (15,2),mwst N (15,2),skonto N (15,2)"));
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    QList<vz::db::RowValues> zeilen;
    zeilen.reserve(oleListbox->ListCount());
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        const Rechnungszeile *z = zeileAn(i);
        if (!z)
            continue;
        // A summed row has no single disposition number, so the field stays empty. Only the
        // spreadsheet layout uses it.
        const QString dispNr = z->summiert ? QString() : QString::number(z->dispNr);
        if (tabelle)
            zeilen.append({{QStringLiteral("regr_nr"), z->rgnr},
                           {QStringLiteral("rg_dat"), z->rgdat},
                           {QStringLiteral("rg_fällig"), z->faelligdat},
                           {QStringLiteral("lief_nr"), z->liefNr},
                           {QStringLiteral("lieferant"), z->liefName.trimmed()},
                           {QStringLiteral("rg_netto"), z->ergbetrag},
                           {QStringLiteral("rg_brutto"), z->ebrgbetrag},
                           {QStringLiteral("ustproz"), z->ustproz},
                           {QStringLiteral("auft_nr"), z->auftNr},
                           {QStringLiteral("Auft_text"), z->text},
                           {QStringLiteral("ahhst"), z->uhstNr},
                           {QStringLiteral("Buchdat"), z->dispdat},
                           {QStringLiteral("BuchNr"), dispNr},
                           {QStringLiteral("splitt"), z->splitt},
                           {QStringLiteral("storniert"), z->stornodat},
                           {QStringLiteral("fk"), z->fakturiert},
                           {QStringLiteral("int"), z->integriert}});
        else
            zeilen.append({{QStringLiteral("splitt"), z->splitt},
                           {QStringLiteral("rgnr"), z->rgnr},
                           {QStringLiteral("rgdat"), z->rgdat},
                           {QStringLiteral("faelligdat"), z->faelligdat},
                           {QStringLiteral("lief_nr"), z->liefNr},
                           {QStringLiteral("lief_name"), z->liefName},
                           {QStringLiteral("rgbg"), z->betrag.brutto},
                           {QStringLiteral("fk"), z->fakturiert},
                           {QStringLiteral("integriert"), z->integriert},
                           {QStringLiteral("stornodat"), z->stornodat},
                           {QStringLiteral("uhst_nr"), z->uhstNr},
                           {QStringLiteral("auft_nr"), z->auftNr},
                           {QStringLiteral("auft_text"), z->text},
                           {QStringLiteral("dispdat"), z->dispdat},
                           {QStringLiteral("brutto"), z->betrag.brutto},
                           {QStringLiteral("mwst"), z->betrag.mwst},
                           {QStringLiteral("skonto"), z->betrag.skonto}});
    }
    // The first row that cannot be appended ends the loop. The error is shown and false returned,
    // so neither caller prints or exports a partly filled cursor.
    vz::db::Status st;
    for (const vz::db::RowValues &z : zeilen) {
        st = (*drucken)->append(z);
        if (!st)
            break;
    }
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

bool veauftrechue::drucken()
{
    // The report's name comes from the environment; if it is blank, the method ends without a
    // message. True says only that bhReport() was called.
    const QString bericht = env().text(QStringLiteral("DruckAuftRechUe"));
    if (bericht.trimmed().isEmpty())
        return false;
    if (!druckcursorBauen(false))
        return false;
    // the catalogue's report form prints curDrucken of this set of open tables
    const auto sitzung = datensitzung();
    // Holds until the method returns and so covers the whole report run; the session's number also
    // goes along as text in `ToAwKey`.
    const vz::db::CurrentSessionScope eigene(sitzung);
    env().set(QStringLiteral("ToRepoKey"), bericht);
    env().set(QStringLiteral("ToAwKey"), QString::number(sitzung->id()));
    bhReport();
    env().set(QStringLiteral("ToRepoKey"), QString());
    env().set(QStringLiteral("ToAwKey"), QString());
    tabelleWaehlen(QStringLiteral("auftrech"));
    return true;
}

// Accepts only "EXCEL", in any case and with outer spaces; any other target returns false before a
// cursor is built.
bool veauftrechue::uebersichtdrucken(const QString &wohin)
{
    if (wohin.trimmed().toUpper() != QLatin1String("EXCEL"))
        return false;
    if (!druckcursorBauen(true))
        return false;
    // The result is kept so that the table selection is made after a failed export as well.
    const bool ok = vz::kl::curDruckenAlsTabelle(this, datensitzung());
    tabelleWaehlen(QStringLiteral("auftrech"));
    return ok;
}

// ------------------------------------------------------------ the table of forms

void veauftrechueAnmelden()
{
    // Makes the list available under its name. The form lives on the stack for the length of the
    // modal run, so a new one is built at each opening; arguments are ignored.
    vz::kl::formAnmelden(QStringLiteral("veauftrechue"), [](const QVariantList &) {
        veauftrechue form;
        vz::ui::formRunner().runModal(form);
    });
}
