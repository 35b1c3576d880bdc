/*
 * Builds and runs the list of delivery notes, from which documents are edited, added, cancelled or
 * given a supplier invoice. Data flows one way when selecting: the panel fills curLiefkopf,
 * belegeFuellen takes cancelled documents out of it, and listboxfuellen copies the remaining
 * delivery notes into the list and sums them. The actions start from the current or marked rows,
 * take the document number from there and open another form. That form gets its orders and gives
 * its answer through entries of the environment, above all toawkey, so these must be set before it
 * opens and read as soon as it returns.
 */
#include "forms/lager/veartilireue.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/lagerutil/belegliste.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lieferbelegtabellen.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

namespace {

// The stored headers, on which belegSuchen seeks. The next name is the panel's selection, from
// which the list is rebuilt; a change saved by the card is read back through the stored headers,
// without a new selection.
const QString kKopf = QStringLiteral("liefkopf");
const QString kLiefkopf = QStringLiteral("curLiefkopf");
const QString kGeloescht = QStringLiteral("!!!DELETED!!!");
const QString kKarte = QStringLiteral("veartilire");
// The panel's choice for cancellations. stornoGeaendert compares it with wahl(), so the text must
// agree with the panel's spelling.
const QString kStornos = QStringLiteral("Stornos");
// The message in listboxfuellen spells out the same 32000, so the two have to change together.
constexpr int kHoechstzeilen = 32000;

// Storno gets a stronger red than Storniert, so the two halves of a cancelled pair can be told
// apart. Keine gives a default QColor, which Qt counts as invalid, meaning no colour of its own.
QColor farbe(vz::lager::Belegfarbe f)
{
    switch (f) {
    case vz::lager::Belegfarbe::Storno:
        return QColor(255, 100, 100);
    case vz::lager::Belegfarbe::Storniert:
        return QColor(255, 164, 164);
    case vz::lager::Belegfarbe::Keine:
        break;
    }
    return QColor();
}

QString wertAus(const char *name)
{
    return ProjektUmgebung().text(name);
}

void setzen(const char *name, const QString &wert)
{
    ProjektUmgebung().set(QString::fromLatin1(name), wert);
}

} // namespace

// Creates and connects the controls but reads no data: year buttons, rights and archive label are
// settled in Init, the first selection in firstShown. Controls created with the form as parent are
// deleted by Qt together with it.
veartilireue::veartilireue(QWidget *parent) : frmbasisform(QStringLiteral("veartilireue"), parent)
{
    setObjectName(QStringLiteral("veartilireue"));
    setWindowTitle(QStringLiteral("Lieferscheine / Rechnungen"));
    // the card's entry: its right and its report group
    cProgrammname = kKarte;
    InitialSelectedAlias = kKopf;
    curue = kLiefkopf;
    DataEnvironment().cursors() = vz::lager::Lieferbelegtabellen::cursorObjekte();

    labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setObjectName(QStringLiteral("labAuswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgformliefkopf"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->setGeometry(62, 10, 470, 26);
    // Selections pass through belegeFuellen by this hook, so cancelled rows can be gone before the
    // list is built. belegeFuellen must call klassenCursorfuellen in its turn; cursorfuellen would
    // lead back here.
    getOrgForm->eigenesCursorfuellen = [this] { return belegeFuellen(); };

    getchkStorno = new getkontroll(this);
    getchkStorno->setObjectName(QStringLiteral("getchkStorno"));
    getchkStorno->setCaption(QStringLiteral("Stornierte anzeigen"));
    getchkStorno->setToolTip(QStringLiteral("Ein- und Ausblenden von stornierten Datensätzen"));
    getchkStorno->setWert(false);
    getchkStorno->setGeometry(540, 12, 200, 20);
    connect(getchkStorno, &getkontroll::bestaetigt, this, [this] { stornoGeaendert(); });

    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    // The search finds its partners by text. The cursor, the object name getOrgForm and the call
    // of listboxfuellen are not checked by the compiler, so renaming one of them means changing it
    // here too.
    getRecherche->cursorname = kLiefkopf;
    getRecherche->suchenklasse = QStringLiteral("getOrgForm");
    getRecherche->methodelistboxfuellen = QStringLiteral("listboxfuellen(\"A\")");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(750, 12, 226, 22);

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(vz::lager::kBelegspalten);
    const QStringList koepfe{QStringLiteral("Intern-Nr."), QStringLiteral("Buchungs-Datum"), QStringLiteral("Lieferant"),
                             QStringLiteral("LS-Nr."),     QStringLiteral("LS-Datum"),       QStringLiteral("RG-Nr."),
                             QStringLiteral("RG-Datum"),   QStringLiteral("Brutto"),         QStringLiteral("Vorgang"),
                             QString(),                    QString(),                        QString()};
    // List columns count from 1, the headings from 0.
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe[i]);
    // The three widths of 0 hide columns 10 to 12, which carry the sort keys SBuchKey, SLsKey and
    // SRgKey.
    oleListbox->setColumnWidths(QStringLiteral("80,95,230,120,85,140,85,95,60,0,0,0"));
    oleListbox->setMultiSelect(true);
    oleListbox->setTipstextinhalt({SBuchdatum, SLieferant});
    oleListbox->setGeometry(10, 44, 1000, 440);
    connect(oleListbox, &olelistbox::DblClick, this, [this] { bearbeiten(); });
    // The clicked row becomes the current one first, because aktion works on ListIndex(). A
    // negative row leaves the selection as it was.
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });
    // Leaves the clicked document in archivdokartid, for example "LS4711" for number 4711. Without
    // a current row the old entry stays.
    connect(oleListbox, &olelistbox::Click, this, [this] {
        const int z = oleListbox->ListIndex();
        if (z >= 0)
            setzen("archivdokartid", QStringLiteral("LS") + oleListbox->CellText(z, SNummer).trimmed());
    });
    // Keeps the label and archivvorg in step with the current row; with no current row there is no
    // cell to read and both stay unchanged.
    connect(oleListbox, &olelistbox::Change, this, [this] {
        const int z = oleListbox->ListIndex();
        if (z < 0)
            return;
        labVorgangDMS->setText(QStringLiteral("Vorgang ") + oleListbox->CellText(z, SVorgang));
        setzen("archivvorg", oleListbox->CellText(z, SVorgang));
    });
    // the date columns sort by their hidden keys
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        // Sorting is passed on from the visible date to its key, for example from column 2 to
        // column 10. Columns not named here are not redirected.
        if (spalte == SBuchdatum)
            oleListbox->SortNewColumn(SBuchKey);
        else if (spalte == SLsdatum)
            oleListbox->SortNewColumn(SLsKey);
        else if (spalte == SRgdatum)
            oleListbox->SortNewColumn(SRgKey);
    });

    labSumme = new labfuehrungstext(QStringLiteral("Summe"), this);
    labSumme->setObjectName(QStringLiteral("labSumme"));
    labSumme->setGeometry(700, 494, 50, 20);
    saybgBrutto = new getbetrag(this);
    saybgBrutto->setObjectName(QStringLiteral("saybgBrutto"));
    saybgBrutto->setMaske(QStringLiteral("##,###,###.##"));
    saybgBrutto->setWert(0.0);
    saybgBrutto->setEnabled(false);
    saybgBrutto->setGeometry(755, 492, 120, 22);

    // Captions and tooltips are decoded as UTF-8 because they hold umlauts. An empty tipp leaves
    // the tooltip unset; it must not be a null pointer, since its first character is read.
    const auto knopf = [this](const char *name, const char *caption, const char *tipp, int x, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        if (*tipp)
            b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, 524, breite, 26);
        return b;
    };
    Cmdbutton2 = knopf("Cmdbutton2", "\\<bearbeiten", "", 10, 90);
    Cmdbutton2->setClick([this](bool) { bearbeiten(); });
    Cmdbutton1 = knopf("Cmdbutton1", "\\<stornieren", "", 105, 90);
    Cmdbutton1->setClick([this](bool) { stornieren(); });
    CmdNeu = knopf("CmdNeu", "\\<Neu ", "Lieferschein für vergangenens Jahr erstellen", 200, 90);
    CmdNeu->setClick([this](bool) { neu(QString()); });
    cmdneuvj = knopf("cmdneuvj", " Neu ", "Neuer Lieferschein für akutelles Jahr", 295, 90);
    // jahr is read at the click and not captured now, because Init fills it after the constructor
    // has run.
    cmdneuvj->setClick([this](bool) { neu(jahr); });
    // Stays hidden and disabled until Init finds that the business year and the calendar year
    // differ.
    cmdneuvj->setVisible(false);
    cmdneuvj->setEnabled(false);
    butRg = knopf("butRg", "\\<Rechnung", "Rechnung erfassen für markierte Lieferscheine", 390, 90);
    butRg->setClick([this](bool) { rechnungZuordnen(); });

    druckenRegr = new druckenregr(this);
    druckenRegr->setObjectName(QStringLiteral("druckenRegr"));
    druckenRegr->setGeometry(500, 525, 420, 24);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("08_LagerLiefschein.pdf"));
    Cmdhelp1->setGeometry(978, 520, 32, 32);
    labVorgangDMS = new labfuehrungstext(QStringLiteral("Vorgang DMS"), this);
    labVorgangDMS->setObjectName(QStringLiteral("labVorgangDMS"));
    labVorgangDMS->setGeometry(10, 494, 200, 20);
    labVorgangDMS->setVisible(false);

    resize(1020, 560);
}

veartilireue::~veartilireue() = default;

// Gives up with false when the base class, the session or the line cursor fails. What the actions
// rely on later, such as jahr, abschlussNr and the state of butRg, is settled here before the
// first selection runs.
bool veartilireue::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The card works on this line cursor, so it has to exist before karteOeffnen is first called.
    // The select after it makes liefkopf the current table.
    if (const auto c = vz::lager::Lieferbelegtabellen::zeilencursorAnlegen(*sitzung); !c) {
        glDatenfehler(c.error());
        return false;
    }
    (void)sitzung->select(kKopf);
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("QLAGER");
    druckenRegr->Init();
    // read-only rights enter no invoice
    butRg->setEnabled(nStatus >= 2);
    if (vz::istInstallation(vz::Installation::DmsD3)) {
        labVorgangDMS->setVisible(true);
        setzen("archivdokartid", QStringLiteral("LS"));
    }
    if (const auto n = vz::lager::abschlussinventurNummer(*sitzung))
        abschlussNr = *n;
    else
        glDatenfehler(n.error());
    jahr.clear();
    const int geschaeftsjahr = vz::lager::geschaeftsjahr();
    const int kalenderjahr = vz::Clock::today().year();
    // A second button is needed while the two years differ. With business year 2024 and calendar
    // year 2025 the captions become " Neu 2024" and " Neu 2025" and jahr is "2025". With 2025 in
    // both, jahr stays empty and the second button stays hidden.
    if (kalenderjahr != geschaeftsjahr) {
        CmdNeu->setCaption(QStringLiteral(" Neu ") + QString::number(geschaeftsjahr));
        cmdneuvj->setCaption(QStringLiteral(" Neu ") + QString::number(kalenderjahr));
        cmdneuvj->setVisible(true);
        cmdneuvj->setEnabled(true);
        jahr = QString::number(kalenderjahr);
    }
    return true;
}

// The first selection runs here, after Init has created the cursors and set the state that the
// list and its actions need.
void veartilireue::firstShown()
{
    frmbasisform::firstShown();
    getOrgForm->cursorfuellen();
}

// ------------------------------------------------------------ the query

bool veartilireue::belegeFuellen()
{
    // lbfuellen is off while the class fills the cursor, so the list is not built from rows that
    // stornierteEntfernen is about to remove. The old value is put back before the result is
    // checked; otherwise one failed selection would leave the panel switched off.
    const bool fuellen = getOrgForm->lbfuellen;
    getOrgForm->lbfuellen = false;
    const bool ok = getOrgForm->klassenCursorfuellen();
    getOrgForm->lbfuellen = fuellen;
    if (!ok || !stornierteEntfernen())
        return false;
    // A caller that had switched lbfuellen off gets the filled cursor without a rebuilt list.
    if (fuellen)
        listboxfuellen(QStringLiteral("A"));
    return true;
}

// Takes headers whose stornonr is not 0 out of the panel's result. A checked box or a missing
// result counts as success with nothing to do; false means a cursor error that has already been
// reported.
bool veartilireue::stornierteEntfernen()
{
    if (getchkStorno->wert().toBool())
        return true;
    vz::db::Cursor *c = getOrgForm->ergebnis();
    if (!c)
        return true;
    // Record numbers are collected during the scan and removed after it, so that skip() never has
    // to step on from a row that is already gone.
    QList<qint64> weg;
    vz::db::Status s = c->first();
    while (s && c->onRow()) {
        if (qint64(c->number("stornonr")) != 0)
            weg.append(c->recno());
        s = c->skip();
    }
    if (s && !weg.isEmpty())
        s = c->removeRecords(weg);
    // The scan ends behind the last row, so the cursor is put back on the first one for whoever
    // reads it next.
    if (s)
        s = c->first();
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

// The choice "Stornos" forces the box on, because stornierteEntfernen would otherwise remove the
// very documents the selection asks for. The selection then runs again, since rows removed earlier
// can only come back from a new fill.
void veartilireue::stornoGeaendert()
{
    if (getOrgForm->wahl() == kStornos)
        getchkStorno->setWert(true);
    getchkStorno->setCaption(getchkStorno->wert().toBool() ? QStringLiteral("Stornierte Datensatze anzeigen")
                                                           : QStringLiteral("Stornierte Datensatze ausblenden"));
    getOrgForm->cursorfuellen();
}

// ------------------------------------------------------------ the list

qint64 veartilireue::zeilennummer(int zeile) const
{
    // An empty or non-numeric cell gives 0, and belegSuchen answers 0 with no document.
    return oleListbox->CellText(zeile, SNummer).trimmed().toLongLong();
}

void veartilireue::zeileSetzen(int zeile, const vz::db::RowValues &kopf, const QString &lieferant, bool alle)
{
    const vz::lager::Belegzeile b = vz::lager::belegzeile(kopf, lieferant);
    // With alle false, columns 1, 2 and 10 keep their text: the number, the booking date and its
    // sort key. Columns 3 to 9, 11 and 12 are written again. A new column that an edit can change
    // must be added to this condition, or it would go stale. The texts in spalten count from 0,
    // hence s - 1.
    for (int s = 1; s <= vz::lager::kBelegspalten; ++s)
        if (alle || (s >= SLieferant && s <= SVorgang) || s == SLsKey || s == SRgKey)
            oleListbox->setCellText(zeile, s, b.spalten.at(s - 1));
    oleListbox->setListBackColor(zeile, farbe(b.farbe));
}

// Adds the gross total to summe but does not show it; the caller writes saybgBrutto when it is
// done. A supplier number missing from lieferanten gives an empty text.
void veartilireue::zeileAnhaengen(const vz::db::RowValues &kopf, const QHash<QString, QString> &lieferanten)
{
    const vz::lager::Belegzeile b =
        vz::lager::belegzeile(kopf, lieferanten.value(kopf.value(QStringLiteral("lief_nr")).toString().trimmed()));
    const int zeile = oleListbox->AddRow(b.spalten);
    oleListbox->setListBackColor(zeile, farbe(b.farbe));
    summe += b.brutto;
}

// Number 0, a missing cursor, a reported database error and an unknown number all give nullopt,
// the last one without a message. bearbeiten and stornieren also count on the side effect that the
// cursor stays on the header found.
std::optional<vz::db::RowValues> veartilireue::belegSuchen(qint64 nr)
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kKopf) : nullptr;
    if (!c || nr == 0)
        return std::nullopt;
    // The seek by number needs this order, and the refresh comes before it so that what the card
    // has just saved is found.
    vz::db::Status s = c->setOrder(QStringLiteral("liefkopf_2"));
    if (s)
        s = c->refresh();
    if (!s) {
        glDatenfehler(s.error());
        return std::nullopt;
    }
    // The result has two levels: the outer one tells whether the seek worked, the inner one
    // whether the number exists.
    const auto gefunden = c->seek(nr);
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return std::nullopt;
    }
    if (!*gefunden)
        return std::nullopt;
    return c->row();
}

// "B" and "N" use up the answer in toawkey: they read it and blank it at once, so that it cannot
// serve a later action. Other values of was, not just "A", rebuild the list. False means no
// session or, for "B", a row outside the list; a document that is not found still returns true.
bool veartilireue::listboxfuellen(const QString &was, int zeile)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    projektumgebung &env = ProjektUmgebung();
    auto lieferanten = vz::lager::lieferantenTexte(*sitzung);
    if (!lieferanten) {
        glDatenfehler(lieferanten.error());
        // Supplier names are not essential: after the error message the list is still built, with
        // an empty supplier text for its rows.
        lieferanten = QHash<QString, QString>();
    }
    const QString w = was.trimmed().toUpper();
    if (w == QLatin1String("B")) {
        const QString antwort = env.text("toawkey");
        env.set(QStringLiteral("toawkey"), QString());
        if (zeile < 0 || zeile >= oleListbox->ListCount())
            return false;
        // The document no longer exists, so there is no header to read again and the row is
        // removed by its position.
        if (antwort == kGeloescht) {
            oleListbox->RemoveItem(zeile);
            return true;
        }
        if (const auto kopf = belegSuchen(zeilennummer(zeile)))
            zeileSetzen(zeile, *kopf, lieferanten->value(kopf->value(QStringLiteral("lief_nr")).toString().trimmed()),
                        false);
        return true;
    }
    if (w == QLatin1String("N")) {
        // An empty or non-numeric answer becomes 0, for which belegSuchen finds nothing. A card
        // closed without a document therefore adds no row.
        const qint64 nr = env.text("toawkey").trimmed().toLongLong();
        env.set(QStringLiteral("toawkey"), QString());
        if (const auto kopf = belegSuchen(nr)) {
            zeileAnhaengen(*kopf, *lieferanten);
            saybgBrutto->setWert(summe);
            oleListbox->setListIndex(oleListbox->ListCount() - 1);
        }
        return true;
    }

    // zeileAnhaengen adds to summe row by row, so a rebuild has to start from 0.
    summe = 0;
    oleListbox->ClearList();
    vz::db::Cursor *c = sitzung->cursor(kLiefkopf);
    if (c) {
        int n = 0;
        vz::db::Status s = c->first();
        while (s && c->onRow()) {
            // The selection can hold other kinds of document; they are passed over and do not
            // count towards the limit.
            if (int(c->number("art")) == int(vz::lager::Belegart::Lieferschein)) {
                // Tested before appending: row 32000 is still listed, and the message comes when a
                // 32001st delivery note turns up. Exactly 32000 hits give no message.
                if (n == kHoechstzeilen) {
                    glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\n"
                                             "Es können nur die ersten 32000 Lieferscheine angezeigt werden."));
                    break;
                }
                zeileAnhaengen(c->row(), *lieferanten);
                ++n;
            }
            s = c->skip();
        }
        if (!s)
            glDatenfehler(s.error());
        (void)c->first();
    }
    saybgBrutto->setWert(summe);
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
    return true;
}

// ------------------------------------------------------------ the actions

QList<std::pair<QString, int>> veartilireue::menuebalken()
{
    return {{QStringLiteral("Lieferschein \\<bearbeiten"), ABearbeiten},
            {QStringLiteral("Lieferschein \\<neu"), ANeu},
            {QStringLiteral("Lieferschein \\<stornieren"), AStornieren}};
}

// Number 0 is replaced by the choice from the menu. The actions read the current row themselves;
// the check here stops early when there is none.
void veartilireue::aktion(int nummer)
{
    if (nummer == 0) {
        QList<vz::kl::KurzmenueBalken> balken;
        for (const auto &[text, wahl] : menuebalken())
            balken.append({text, wahl});
        nummer = vz::kl::kurzmenue(this, balken);
    }
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie haben keinen Lieferschein/Rechnung ausgewählt"));
        return;
    }
    switch (nummer) {
    case ABearbeiten:
        bearbeiten();
        break;
    case ANeu:
        neu(QString());
        break;
    case AStornieren:
        stornieren();
        break;
    default:
        break;
    }
    // The action may have removed the row. If it was the last one, its old position is now equal
    // to ListCount() and must not be selected.
    if (zeile < oleListbox->ListCount())
        oleListbox->setListIndex(zeile);
    oleListbox->setFocus();
}

// Callers set stammdatenmodus and toawkey beforehand and read the answer when this returns. The
// card works in the same session, so liefkopf is made the current table again afterwards.
void veartilireue::karteOeffnen()
{
    vz::kl::oeffneForm(kKarte, {1});
    tabelleWaehlen(kKopf);
}

void veartilireue::bearbeiten()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    const qint64 nr = zeilennummer(zeile);
    const bool eingefroren = vz::lager::vorAbschlussinventur(nr, abschlussNr);
    if (eingefroren)
        glMeldung(vz::lager::abschlussinventurMeldung());
    // Puts the liefkopf cursor on the document the card is to show. If the document has gone in
    // the meantime, the action ends before the card opens.
    if (!belegSuchen(nr))
        return;
    setzen("toawkey", eingefroren ? QStringLiteral("STOP") : QString());
    setzen("stammdatenmodus", QStringLiteral("B"));
    karteOeffnen();
    listboxfuellen(QStringLiteral("B"), zeile);
}

// toawkey carries the year in and the number of the new document back. An empty entry after the
// card means that there is nothing to append.
void veartilireue::neu(const QString &jahrDesBands)
{
    setzen("stammdatenmodus", QStringLiteral("N"));
    setzen("toawkey", jahrDesBands);
    karteOeffnen();
    if (!wertAus("toawkey").trimmed().isEmpty())
        listboxfuellen(QStringLiteral("N"));
    setzen("toawkey", QString());
}

void veartilireue::stornieren()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    const qint64 nr = zeilennummer(zeile);
    if (vz::lager::vorAbschlussinventur(nr, abschlussNr)) {
        glMeldung(vz::lager::abschlussinventurMeldung());
        return;
    }
    const auto kopf = belegSuchen(nr);
    if (!kopf)
        return;
    // Asked of the header just read and not of the list, which may be older than the stored state.
    if (kopf->value(QStringLiteral("stornonr")).toLongLong() != 0) {
        glMeldung(QStringLiteral("Diese/r Lieferschein/Rechnung ist bereits storniert!"));
        return;
    }
    // Blanked so that an old number cannot be appended below: if the card writes none, "N" finds
    // nothing and the list stays as it is.
    setzen("toawkey", QString());
    setzen("stammdatenmodus", QStringLiteral("L"));
    karteOeffnen();
    listboxfuellen(QStringLiteral("N"));
}

// ------------------------------------------------------------ the invoice

void veartilireue::rechnungZuordnen()
{
    const auto sitzung = datensitzung();
    // The button is disabled for read-only rights, but the method is public and therefore checks
    // again.
    if (nStatus < 2 || !sitzung)
        return;
    // the supplier of every marked row, in list order
    QList<int> markiert;
    QString bezug;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        if (!oleListbox->ListSelect(i))
            continue;
        // Suppliers are compared by the text shown in the list. A differing one ends the action
        // before the dialog opens, so no document has been changed by then.
        const QString lieferant = oleListbox->CellText(i, SLieferant).trimmed();
        if (markiert.isEmpty() || bezug.isEmpty())
            bezug = lieferant;
        else if (lieferant != bezug) {
            glMeldung(QStringLiteral("Unterschiedliche Lieferanten zu einer Rechnung ist nicht zulässig!"));
            return;
        }
        markiert.append(i);
    }
    if (markiert.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keinen(e) Lieferscheine  markiert!"));
        return;
    }
    // Marked rows that already show an invoice number are passed over. With rows 1, 2 and 3 marked
    // and a number in row 2, the documents of rows 1 and 3 remain.
    QList<qint64> nummern;
    for (int i : std::as_const(markiert))
        if (oleListbox->CellText(i, SRgnr).trimmed().isEmpty())
            nummern.append(zeilennummer(i));

    // "Abbrechen" leaves toawkey untouched, so an old value would be taken for an answer if it
    // were not blanked first.
    setzen("toawkey", QString());
    vz::kl::oeffneForm(QStringLiteral("veartilirerg"));
    const auto rechnung = vz::lager::rechnungsangabe(wertAus("toawkey"));
    setzen("toawkey", QString());
    const bool archiv = vz::istInstallation(vz::Installation::DmsD3);
    if (rechnung) {
        setzen("archivdokartid", QString());
        // Grows to a text such as "VGL;0000123;0000000": process numbers padded to 7 digits, with
        // zeros for a document that was not found. A process number of 0 adds nothing.
        QString vorgaenge = QStringLiteral("VGL");
        QString erster;
        QStringList nicht;
        for (qint64 nr : std::as_const(nummern)) {
            // Documents are entered one by one. An error or a refusal is noted under the number
            // and the loop goes on, so some documents can have the invoice while others are listed
            // in the message at the end.
            const auto e = vz::lager::rechnungEintragen(*sitzung, nr, *rechnung);
            if (!e) {
                nicht.append(QString::number(nr) + QStringLiteral(": ") + e.error().text);
                continue;
            }
            using Ergebnis = vz::lager::Rechnungseintrag::Ergebnis;
            if (e->ergebnis == Ergebnis::NichtGefunden) {
                vorgaenge += QStringLiteral(";0000000");
                continue;
            }
            if (e->ergebnis == Ergebnis::Unveraendert) {
                nicht.append(QString::number(nr) + QStringLiteral(": ") + e->grund);
                continue;
            }
            if (archiv) {
                if (e->vorg_nr != 0)
                    vorgaenge += u';' + QStringLiteral("%1").arg(e->vorg_nr, 7, 10, QLatin1Char('0'));
                // The first document entered names the archive entry, for example "LR4711".
                if (erster.isEmpty())
                    erster = QString::number(nr);
            }
        }
        setzen("archivvorg", vorgaenge);
        if (!erster.isEmpty())
            setzen("archivdokartid", QStringLiteral("LR") + erster);
        if (!nicht.isEmpty())
            glMeldung(QStringLiteral("Die Rechnung wurde in diese Belege nicht eingetragen:\n") + nicht.join(u'\n'));
    }
    // Selects again so that the list shows the new invoice numbers. The positions in markiert no
    // longer hold after this.
    getOrgForm->cursorfuellen();
    if (archiv)
        vz::kl::oeffneForm(QStringLiteral("stdmsvorgbe"));
}

// ------------------------------------------------------------ the table of forms

void veartilireueAnmelden()
{
    // A new form is built for each opening and destroyed when the modal run ends, so sum, year and
    // rows never carry over. Arguments are ignored.
    vz::kl::formAnmelden(QStringLiteral("veartilireue"), [](const QVariantList &) {
        veartilireue form;
        vz::ui::formRunner().runModal(form);
    });
}
