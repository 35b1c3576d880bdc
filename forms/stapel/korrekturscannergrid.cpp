/*
 * Shows the scanner batch's working cursor as an editable grid and writes each corrected cell back
 * into the cursor's row. The cursor is the source: fuellen() draws the cells from it and notes
 * each shown row's record number in `saetze`, the link from a grid row back to its record. An edit
 * arrives from the cell editor in zelleVerlassen(), which moves the cursor to that record, has the
 * lookups and checks work on a copy of the row, stores the result and refills the grid. Its bool
 * result says whether the cell may be left; weiter() then moves the focus. Rows can be addressed
 * only after neuLaden() or aktualisieren() has filled `saetze`.
 */
#include "forms/stapel/korrekturscannergrid.h"

#include "forms/stapel/schluesselauswahl.h"
#include "forms/stapel/zelleneditor.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scaneinzelzeile.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelpruefung.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Status;
using vz::stap::Nachschlagmodus;
using vz::stap::Scanschluessel;
using vz::stap::Scanvariante;
using Taste = KorrekturScannerGrid::Taste;

namespace {

// In farbeVon() light red stands for a missing figure or a marked key, pale red for a filled
// status, and grey for the cells of an Opticon time-off line.
const QColor kWeiss(255, 255, 255);
const QColor kHellrot(255, 200, 200);
const QColor kBlassrot(255, 230, 230);
const QColor kGrau(230, 230, 230);
const QColor kSchwarz(0, 0, 0);
const QColor kRot(255, 0, 0);

// How a cell may be used: never entered (refuses the focus), read-only
// (takes the focus, no input), or edited.
enum class Zugang { Nie, NurLesen, Bearbeiten };
// Decides how fuellen() formats a cell and how zelleVerlassen() reads it back. Key cells are Text
// as well, but their `schluessel` sends them to the lookup before the kind is looked at.
enum class Art { Text, Datum, Zeit, Stunden };

// One column described as data. The installation can reorder and hide columns, so the code asks
// for these properties or for the name, not for a fixed index.
struct Spalte {
    QString name;  // the column's name, as the rule table names it
    QString feld;  // the field of `curStapel` (lower case)
    QString kopf;
    int breite = 60;
    Zugang zugang = Zugang::Bearbeiten;
    Art art = Art::Text;
    int laenge = 0;              // characters the cell takes (0: any)
    bool tabstopp = true;        // Tab reaches the cell
    bool doppelklickKopf = false; // the double click sits on the header, not on the cells
    // 0 marks a column outside the vehicle groups; farbeVon() and the vehicle lookup rely on it.
    int slot = 0;                // vehicle slot 1 to 4
    std::optional<Scanschluessel> schluessel; // the lookup of a key cell
    QString tooltip;
    bool versteckt = false;
};

// The 28 columns in their standard order with the captions of the variant.
QList<Spalte> standardspalten(Scanvariante variante)
{
    const bool opti = variante == Scanvariante::Opticon;
    // Picks the caption of the variant. The captions contain umlauts and are decoded as UTF-8,
    // while names and fields are plain ASCII.
    const auto k = [opti](const char *beleg, const char *opticon) { return QString::fromUtf8(opti ? opticon : beleg); };
    const auto sp = [](const char *name, const char *feld, QString kopf, int breite, Zugang z, Art a = Art::Text) {
        Spalte s;
        s.name = QString::fromLatin1(name);
        s.feld = QString::fromLatin1(feld);
        s.kopf = std::move(kopf);
        s.breite = breite;
        s.zugang = z;
        s.art = a;
        return s;
    };
    QList<Spalte> l;
    l << sp("ColStatus", "status", k("Status", "Status"), 40, Zugang::Bearbeiten);
    Spalte auft = sp("ColAuftNr", "auft_nr", k(" Auftrag", " Auftrag"), 90, Zugang::Bearbeiten);
    auft.laenge = 20;
    auft.schluessel = Scanschluessel::Auftrag;
    l << auft << sp("ColAuftText", "auft_text", k(" Text", " Text"), 200, Zugang::Nie);
    Spalte aart = sp("ColAartNr", "aart_nr", k(" Tätigk.", " Tätigk."), 60, Zugang::Bearbeiten);
    aart.laenge = 10;
    aart.schluessel = Scanschluessel::Taetigkeit;
    l << aart << sp("ColAartBez", "aart_bez", k(" Bezeichnung", " Bezeichnung"), 140, Zugang::Nie)
      << sp("ColDispDat", "dispdat", k("Datum", "Datum"), 75, Zugang::Bearbeiten, Art::Datum);
    Spalte std = sp("ColStd", "dispanzstd", k("Stunden  ", " Dauer"), 55, Zugang::Bearbeiten, Art::Stunden);
    // Tab passes over the hours although they can be edited. In the standard order it goes from
    // the date past the hours and the vehicle's kind, which is never entered, to the first vehicle
    // number.
    std.tabstopp = false;
    l << std;
    static const char *const fmBeleg[] = {" FZG / Ger. 1", " FZG /Ger. 2", "FZG / Ger. 3", "FZG / Ger. 4"};
    static const char *const fmOpti[] = {" F/ G1 Nr.", "  F/G2 Nr.", " F/G 3 Nr.", " F/G 4 - Nr "};
    static const char *const bezBeleg[] = {" F/G Bez 1.", " F/G Bez 2", "F/G Bez 3", "F/G Bez 4."};
    static const char *const bezOpti[] = {" F/G 1 Bez.", " F/G 2 Bez.", " F/G 3 Bez.", " F/G 4 Bez."};
    static const char *const stdBeleg[] = {"Stunden  ", "Stunden  ", "Stunden", "Stunden"};
    static const char *const stdOpti[] = {" Dauer", " Dauer  ", " Dauer", " Dauer"};
    // Each vehicle slot adds four columns, which makes 16 of the 28; 7 stand in front of them and
    // 5 behind. The field names end in the slot number (`fm2`, `fmbez2`, `fmstd2`), and farbeVon()
    // builds them the same way.
    for (int n = 1; n <= 4; ++n) {
        const QByteArray i = QByteArray::number(n);
        Spalte art = sp(QByteArray("ColFmArt" + i).constData(), QByteArray("fmart" + i).constData(), k("Art", "Art"), 30,
                        Zugang::Nie);
        Spalte nr = sp(QByteArray("ColFm" + i).constData(), QByteArray("fm" + i).constData(),
                       k(fmBeleg[n - 1], fmOpti[n - 1]), 80, Zugang::Bearbeiten);
        nr.laenge = 20;
        nr.schluessel = Scanschluessel::Fahrzeug;
        Spalte bez = sp(QByteArray("ColfmBez" + i).constData(), QByteArray("fmbez" + i).constData(),
                        k(bezBeleg[n - 1], bezOpti[n - 1]), 120, Zugang::NurLesen);
        // Only the first vehicle's name column takes the double click on its header; the names of
        // slots 2 to 4 take it on their cells.
        bez.doppelklickKopf = n == 1;
        Spalte stunden = sp(QByteArray("Colfmstd" + i).constData(), QByteArray("fmstd" + i).constData(),
                            k(stdBeleg[n - 1], stdOpti[n - 1]), 55, Zugang::Bearbeiten, Art::Stunden);
        for (Spalte *s : {&art, &nr, &bez, &stunden})
            s->slot = n;
        l << art << nr << bez << stunden;
    }
    l << sp("colVonZeit", "dispvonuhr", k("Von", " Von"), 45, Zugang::Bearbeiten, Art::Zeit)
      << sp("colBisZeit", "dispbisuhr", k("Bis", " Bis"), 45, Zugang::Bearbeiten, Art::Zeit);
    Spalte obje = sp("colObjeNr", "obje_nr", k("Objekt", " Objekt Nr."), 70, Zugang::Bearbeiten);
    obje.laenge = 20;
    obje.schluessel = Scanschluessel::Objekt;
    Spalte objeBez = sp("colObjeBez", "obje_bez", k("Bez. Objekt", " Objekt"), 140, Zugang::NurLesen);
    objeBez.doppelklickKopf = true;
    Spalte aok = sp("colAuftObje", "auftobje", k("AOK", " AOK"), 50, Zugang::Bearbeiten);
    aok.laenge = opti ? 40 : 10;
    aok.schluessel = Scanschluessel::Auftragsobjekt;
    aok.tooltip = QStringLiteral("Auftrag-Objekt Kombination");
    aok.doppelklickKopf = true;
    l << obje << objeBez << aok;
    return l;
}

bool enthaelt(const QStringList &l, const QString &name)
{
    return l.contains(name, Qt::CaseInsensitive);
}

// The columns in the installation's order: its visible columns, then its
// hidden ones, then any other of the standard order (hidden); the read-only
// columns of its row.
QList<Spalte> spaltenVon(const vz::stap::Scanregeln &r)
{
    const QList<Spalte> standard = standardspalten(r.variante);
    if (r.spalten.isEmpty())
        return standard;
    QList<Spalte> l;
    // Appends a standard column by name. An unknown name is passed over, and a name met again
    // keeps the place and visibility it got first.
    const auto nehmen = [&](const QString &name, bool versteckt) {
        for (const Spalte &s : standard)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
                for (const Spalte &schon : l)
                    if (schon.name == s.name)
                        return;
                Spalte neu = s;
                neu.versteckt = versteckt;
                l << neu;
                return;
            }
    };
    // A name listed as both visible and hidden keeps its place in the visible order but is hidden;
    // the next loop then finds it already taken.
    for (const QString &n : r.spalten)
        nehmen(n, enthaelt(r.verborgen, n));
    for (const QString &n : r.verborgen)
        nehmen(n, true);
    // Columns the installation does not mention are kept as hidden ones, so that spalte() finds an
    // index for every standard column.
    for (const Spalte &s : standard)
        nehmen(s.name, true);
    // Access is only narrowed here: an editable column becomes read-only, while one that is never
    // entered stays so even when listed.
    for (Spalte &s : l)
        if (s.zugang == Zugang::Bearbeiten && enthaelt(r.nurLesen, s.name))
            s.zugang = Zugang::NurLesen;
    return l;
}

bool marke(const Cursor &c, const QString &feld)
{
    return vz::stap::istMarker(c.text(feld));
}

// The background of a cell by its row and the variant's marks.
QColor farbeVon(Scanvariante variante, const Cursor &c, const Spalte &s)
{
    // The vehicle tests come before the split by variant, so vehicle cells follow the same colours
    // in both.
    const RowValues zeile = c.row();
    if (s.name == u"ColStatus")
        return c.trimmedText("status").isEmpty() ? kWeiss : kBlassrot;
    // The number cell is judged by the name field beside it, since the marker of a key stands in
    // the name, not in the number.
    if (s.slot > 0 && s.schluessel)
        return marke(c, QStringLiteral("fmbez%1").arg(s.slot)) ? kHellrot : kWeiss;
    // Hours are missing only where a vehicle is entered: `fm2` filled with `fmstd2` 0 gives light
    // red, an empty `fm2` stays white whatever its hours.
    if (s.slot > 0 && s.art == Art::Stunden) {
        const bool belegt = !c.trimmedText(QStringLiteral("fm%1").arg(s.slot)).isEmpty();
        return belegt && c.number(QStringLiteral("fmstd%1").arg(s.slot)) == 0 ? kHellrot : kWeiss;
    }
    if (variante == Scanvariante::Opticon) {
        static const QStringList grau{QStringLiteral("ColAuftNr"),  QStringLiteral("ColAuftText"),
                                      QStringLiteral("ColAartNr"),  QStringLiteral("ColAartBez"),
                                      QStringLiteral("ColDispDat"), QStringLiteral("colVonZeit"),
                                      QStringLiteral("colBisZeit"), QStringLiteral("ColStd")};
        // Opticon lines end here, so the marks for order, activity and zero hours below belong to
        // the document reader alone.
        return grau.contains(s.name) && vz::stap::istAbfeiernzeile(zeile) ? kGrau : kWeiss;
    }
    const bool tour = vz::stap::istTourzeile(zeile);
    // A tour line is not marked for its order or activity; its hours are still marked when they
    // are 0.
    if (s.name == u"ColAuftNr")
        return !tour && marke(c, QStringLiteral("auft_text")) ? kHellrot : kWeiss;
    if (s.name == u"ColAartNr")
        return !tour && marke(c, QStringLiteral("aart_bez")) ? kHellrot : kWeiss;
    if (s.name == u"ColStd")
        return c.number("dispanzstd") == 0 ? kHellrot : kWeiss;
    return kWeiss;
}

// Sets off the duration of an Opticon time-off line in red; other text is black.
QColor textfarbeVon(Scanvariante variante, const Cursor &c, const Spalte &s)
{
    if (variante == Scanvariante::Opticon && s.name == u"ColStd" && vz::stap::istAbfeiernzeile(c.row()))
        return kRot;
    return kSchwarz;
}

QString stundenText(double v)
{
    // Gives 7.5 as "7,50". Up to 999,99 no group separator appears, so stundenLesen() can read the
    // shown text back.
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

// A typed hours figure of the mask "###.##": point or comma, at most two
// decimals, 0 to 999.99; an empty cell is 0.
std::optional<double> stundenLesen(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0 || v > 999.99 || t.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    // Counts the digits behind the point: "7,25" has two and passes, "7,255" has three and is
    // refused instead of being rounded silently.
    const int punkt = static_cast<int>(t.indexOf(u'.'));
    if (punkt >= 0 && t.size() - punkt - 1 > 2)
        return std::nullopt;
    return std::round(v * 100.0) / 100.0;
}

// A typed clock time as the mask "99:99" holds it: hours and minutes each in
// two places (a short part filled with blanks in front); an empty text or
// the colon alone is the empty time.
QString uhrzeitMaske(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u":")
        return QStringLiteral("  :  ");
    const qsizetype doppelpunkt = text.indexOf(u':');
    // Without a colon the last two digits are the minutes: "730" is filled to " 730" and becomes "
    // 7:30", while a single "7" becomes "  : 7", seven minutes and no hour.
    if (doppelpunkt < 0) {
        const QString ziffern = t.rightJustified(4, u' ');
        return ziffern.left(ziffern.size() - 2).right(2) + u':' + ziffern.right(2);
    }
    // With a colon each side is cut and filled on its own, so "7:5" becomes " 7: 5", minute 5 and
    // not 50.
    const QString stunde = text.left(doppelpunkt).right(2).rightJustified(2, u' ');
    const QString minute = text.mid(doppelpunkt + 1).left(2).rightJustified(2, u' ');
    return stunde + u':' + minute;
}

// True for the blank mask "  :  " too, which is how uhrzeitMaske() returns an empty entry.
bool uhrzeitLeer(const QString &zeit)
{
    return zeit.trimmed().isEmpty() || zeit.trimmed() == u":";
}

// Writes the fields of `nachher` that differ from `vorher` into the cursor's row.
Status zurueckschreiben(Cursor &c, const RowValues &vorher, const RowValues &nachher)
{
    RowValues neu;
    const auto gleich = [](const QVariant &a, const QVariant &b) {
        // texts as the fixed-width fields hold them: trailing blanks do not count
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return a.toString().trimmed() == b.toString().trimmed();
        return a == b;
    };
    // Fields that `nachher` has and `vorher` lacks are written as well; a field found only in
    // `vorher` is left alone.
    for (auto it = nachher.cbegin(); it != nachher.cend(); ++it)
        if (!vorher.contains(it.key()) || !gleich(vorher.value(it.key()), it.value()))
            neu.insert(it.key(), it.value());
    // Without a difference replace() is not called, so this function leaves the cursor untouched
    // when a cell is left unchanged.
    if (neu.isEmpty())
        return {};
    return c.replace(neu);
}

// Key of `eingang`, for example "3|fm1" for the first vehicle in row 3. The row is a grid position
// and not a record number, so the entries lose their meaning when the batch is loaded anew.
QString tastenKey(int zeile, const QString &feld)
{
    return QString::number(zeile) + u'|' + feld;
}

} // namespace

// ---------------------------------------------------------------- the widget

struct KorrekturScannerGrid::Impl {
    // Borrowed, not owned: the session has to outlive the widget.
    vz::db::Session *sitzung = nullptr;
    vz::stap::Scanregeln regeln;
    bool stundenMinuten = false;
    QString hauptperson;
    vz::stap::Stammauswahl auswahl = vz::stapel::schluesselAuswaehlen;
    getgrid *grid = nullptr;
    vz::stapel::Zelleneditor *editor = nullptr;
    QList<Spalte> spalten;
    QList<qint64> saetze;            // the record of each shown row
    QHash<QString, QString> eingang; // the value at entry of a lookup cell
    // Created on first need by dauerquellen(). Declared before `quellen`, which is made from it,
    // so it is also destroyed after it.
    std::unique_ptr<vz::mt::Kontext> kontext;
    std::optional<vz::stap::Dauerquellen> quellen;
    // While set, the handler of currentCellChanged does nothing. Code that sets it restores the
    // former value instead of clearing it, because such calls can be nested.
    bool fuellen = false;
    // The grid row the cursor was last set to, -1 for none.
    int aktuell = -1;

    // Looked up by name at each use instead of being kept; callers have to test for null.
    Cursor *cursor() const { return sitzung->cursor(QString(vz::stap::kCurScanStapel)); }
    // Only to be called after cursor() gave null, since it takes the error out of the lookup
    // without testing for one.
    Status fehlt() const { return sitzung->cursorOrError(QString(vz::stap::kCurScanStapel)).error(); }
    const vz::stap::Dauerquellen &dauerquellen()
    {
        // Sources handed in through setDauerquellen() are used as they are; otherwise they are
        // built once, at the first edited time, and kept.
        if (!quellen) {
            if (!kontext)
                kontext = std::make_unique<vz::mt::Kontext>(*sitzung);
            quellen = vz::stap::dauerquellen(*kontext);
        }
        return *quellen;
    }
    // Accepts the field or the column name in any case. The pointer leads into `spalten`, which is
    // not changed after the constructor.
    const Spalte *spalteVon(const QString &feld) const
    {
        for (const Spalte &s : spalten)
            if (s.feld.compare(feld, Qt::CaseInsensitive) == 0 || s.name.compare(feld, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }
};

KorrekturScannerGrid::KorrekturScannerGrid(vz::db::Session &sitzung, const vz::stap::Scanregeln &regeln,
                                           bool stundenMinuten, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Impl>())
{
    d->sitzung = &sitzung;
    d->regeln = regeln;
    d->stundenMinuten = stundenMinuten;
    d->spalten = spaltenVon(regeln);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *g = new getgrid(this);
    g->setObjectName(QStringLiteral("GridStapel"));
    d->grid = g;
    g->setColumnCount(static_cast<int>(d->spalten.size()));
    for (int s = 0; s < d->spalten.size(); ++s) {
        const Spalte &sp = d->spalten[s];
        auto *kopf = new QTableWidgetItem(sp.kopf);
        if (!sp.tooltip.isEmpty())
            kopf->setToolTip(sp.tooltip);
        g->setHorizontalHeaderItem(s, kopf);
        g->setColumnWidth(s, sp.breite);
        g->setColumnHidden(s, sp.versteckt);
    }
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // a double click opens the single-line correction, typing edits the cell
    g->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    d->editor = new vz::stapel::Zelleneditor(g);
    d->editor->feld = [this](int spalte) { return feld(spalte); };
    d->editor->verlassen = [this](int zeile, const QString &f, const QString &text, Taste taste) {
        return zelleVerlassen(zeile, f, text, taste);
    };
    d->editor->weiter = [this](int zeile, int spalte, Taste taste) { weiter(zeile, spalte, taste); };
    // keys are typed in capitals
    d->editor->gross = [](int) { return true; };
    // Notes the value before the user types, so that the lookup can tell a changed key from one
    // merely passed through. The cursor is moved to the row first, as it may stand on another
    // record.
    d->editor->beimBetreten = [this](int zeile, const QString &feld) {
        if (Cursor *c = d->cursor(); c && zeile >= 0 && zeile < d->saetze.size() && c->go(d->saetze[zeile]))
            d->eingang.insert(tastenKey(zeile, feld), c->trimmedText(feld));
    };
    d->editor->laenge = [this](int spalte) {
        return spalte >= 0 && spalte < d->spalten.size() ? d->spalten[spalte].laenge : 0;
    };
    g->setItemDelegate(d->editor);
    g->installEventFilter(this);
    layout->addWidget(g);
    // Follows the user from row to row with the cursor. A move within the row needs nothing, and
    // moves made by the code itself are held off by `fuellen`.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (d->fuellen || zeile < 0 || zeile == vorher)
            return;
        if (Status st = zeileSetzen(zeile); !st)
            glMeldung(st.error().text);
    });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) { doppelklick(zeile, spalte, false); });
    // A header click carries no row, so it applies to the current line; with none, -1 is passed
    // and doppelklick() returns.
    connect(g->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int spalte) { doppelklick(d->aktuell, spalte, true); });
}

KorrekturScannerGrid::~KorrekturScannerGrid()
{
    // an editor closed now is no leaving of the user's, and the grid goes while the body still stands
    d->editor->abmelden();
    // The connections go before the grid, so that its deletion calls none of the handlers. Left to
    // QWidget, the grid would be deleted only after `d` is gone, while the handlers and
    // eventFilter() still reach through `d`.
    d->grid->removeEventFilter(this);
    disconnect(d->grid, nullptr, this, nullptr);
    disconnect(d->grid->horizontalHeader(), nullptr, this, nullptr);
    delete d->grid;
    d->grid = nullptr;
}

void KorrekturScannerGrid::setStammauswahl(vz::stap::Stammauswahl auswahl)
{
    // An empty function brings back the standard selection, so the lookup is not handed an empty
    // one from here.
    d->auswahl = auswahl ? std::move(auswahl) : vz::stap::Stammauswahl(vz::stapel::schluesselAuswaehlen);
}

void KorrekturScannerGrid::setDauerquellen(vz::stap::Dauerquellen quellen)
{
    d->quellen = std::move(quellen);
}

void KorrekturScannerGrid::setHauptperson(const QString &persNr)
{
    // Trimmed so that a number of blanks counts as no person, and the time check then takes the
    // person of the line.
    d->hauptperson = persNr.trimmed();
}

getgrid *KorrekturScannerGrid::grid() const
{
    return d->grid;
}

int KorrekturScannerGrid::spalte(const QString &nameOderFeld) const
{
    // The index counts hidden columns too and follows the installation's order; -1 means there is
    // no such column.
    for (int i = 0; i < d->spalten.size(); ++i)
        if (d->spalten[i].name.compare(nameOderFeld, Qt::CaseInsensitive) == 0
            || d->spalten[i].feld.compare(nameOderFeld, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString KorrekturScannerGrid::spaltenname(int spalte) const
{
    return spalte >= 0 && spalte < d->spalten.size() ? d->spalten[spalte].name : QString();
}

QString KorrekturScannerGrid::feld(int spalte) const
{
    return spalte >= 0 && spalte < d->spalten.size() ? d->spalten[spalte].feld : QString();
}

int KorrekturScannerGrid::naechsteTabspalte(int zeile, int spalte) const
{
    Q_UNUSED(zeile);
    // Read-only cells are stops as well; hidden, never entered and tabstop-free ones are not. The
    // search ends with the row, so behind the last stop it gives -1 and does not go on to the next
    // line.
    for (int s = spalte + 1; s < d->spalten.size(); ++s) {
        const Spalte &sp = d->spalten[s];
        if (sp.versteckt || sp.zugang == Zugang::Nie || !sp.tabstopp)
            continue;
        return s;
    }
    return -1;
}

int KorrekturScannerGrid::aktuelleZeile() const
{
    return d->aktuell;
}

qint64 KorrekturScannerGrid::satz(int zeile) const
{
    return zeile >= 0 && zeile < d->saetze.size() ? d->saetze[zeile] : -1;
}

Status KorrekturScannerGrid::neuLaden()
{
    // Entry values and the current row belong to the old rows and would point at other records
    // after loading.
    d->eingang.clear();
    d->aktuell = -1;
    Cursor *c = d->cursor();
    if (!c)
        return d->fehlt();
    // fuellen() returns to the record it found the cursor on, so the cursor is put on the first
    // one beforehand.
    if (Status st = c->first(); !st)
        return st;
    if (Status st = fuellen(); !st)
        return st;
    // Announces the new current line, or -1 for an empty batch, so that listeners hear of either.
    return zeileSetzen(d->saetze.isEmpty() ? -1 : 0);
}

Status KorrekturScannerGrid::aktualisieren()
{
    // Redraws and keeps the cursor's record and the current line; unlike neuLaden() it sends no
    // zeileGewechselt.
    return fuellen();
}

Status KorrekturScannerGrid::zeileSetzen(int zeile)
{
    Cursor *c = d->cursor();
    if (!c)
        return d->fehlt();
    // The cursor moves first, and `aktuell` changes only when that worked, so a failure leaves the
    // former line current. A row outside the list means no current line.
    if (zeile >= 0 && zeile < d->saetze.size()) {
        if (Status st = c->go(d->saetze[zeile]); !st)
            return st;
        d->aktuell = zeile;
    } else {
        d->aktuell = -1;
    }
    {
        // setCurrentCell() fires currentCellChanged, which would call this method again without
        // the flag. qMax covers a grid with no current cell, whose column is -1.
        const bool war = d->fuellen;
        d->fuellen = true;
        if (d->aktuell >= 0 && d->grid->currentRow() != d->aktuell)
            d->grid->setCurrentCell(d->aktuell, qMax(0, d->grid->currentColumn()));
        d->fuellen = war;
    }
    // Sent last, when cursor, `aktuell` and grid agree, because a receiver may read the cursor at
    // once.
    emit zeileGewechselt(d->aktuell);
    return {};
}

QColor KorrekturScannerGrid::zellfarbe(int zeile, const QString &nameOderFeld) const
{
    const QTableWidgetItem *it = d->grid->item(zeile, spalte(nameOderFeld));
    return it ? it->background().color() : kWeiss;
}

QColor KorrekturScannerGrid::textfarbe(int zeile, const QString &nameOderFeld) const
{
    const QTableWidgetItem *it = d->grid->item(zeile, spalte(nameOderFeld));
    return it ? it->foreground().color() : kSchwarz;
}

Status KorrekturScannerGrid::fuellen()
{
    Cursor *c = d->cursor();
    if (!c)
        return d->fehlt();
    getgrid *g = d->grid;
    // The loop below runs the cursor to its end, so the record is noted to return to; 0 means it
    // stood on no row.
    const qint64 stand = c->onRow() ? c->recno() : 0;
    const bool war = d->fuellen;
    d->fuellen = true;
    d->saetze.clear();
    Status st = c->first();
    int zeile = 0;
    // An error in first() or skip() ends the loop and stays in `st`. There is no early return from
    // here on, so `fuellen` is restored in any case.
    for (; st && !c->eof(); st = c->skip(), ++zeile) {
        d->saetze.append(c->recno());
        // Rows and items already there are reused and only their content is set; surplus rows are
        // cut off after the loop.
        if (g->rowCount() <= zeile)
            g->setRowCount(zeile + 1);
        for (int s = 0; s < d->spalten.size(); ++s) {
            const Spalte &sp = d->spalten[s];
            QTableWidgetItem *it = g->item(zeile, s);
            if (!it) {
                it = new QTableWidgetItem;
                g->setItem(zeile, s, it);
            }
            switch (sp.art) {
            case Art::Stunden:
                it->setText(stundenText(c->number(sp.feld)));
                break;
            case Art::Datum: {
                const QDate datum = c->value(sp.feld).toDate();
                it->setText(datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
                break;
            }
            default:
                it->setText(c->text(sp.feld).trimmed());
                break;
            }
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            // A hidden column counts as never entered, whatever its own access says.
            const Zugang zugang = sp.versteckt ? Zugang::Nie : sp.zugang;
            if (zugang != Zugang::Nie)
                f |= Qt::ItemIsSelectable;
            if (zugang == Zugang::Bearbeiten)
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            it->setBackground(farbeVon(d->regeln.variante, *c, sp));
            it->setForeground(textfarbeVon(d->regeln.variante, *c, sp));
        }
    }
    if (g->rowCount() > zeile)
        g->setRowCount(zeile);
    if (st && stand > 0)
        st = c->go(stand);
    // The current line is found again by its record, not by its old row number; it becomes -1 when
    // the record is no longer there.
    if (st && d->aktuell >= 0) {
        // the Opticon lines stand in date and time order: an edit may move the current line
        d->aktuell = static_cast<int>(d->saetze.indexOf(stand));
        if (d->aktuell >= 0 && g->currentRow() != d->aktuell)
            g->setCurrentCell(d->aktuell, qMax(0, g->currentColumn()));
    }
    d->fuellen = war;
    return st;
}

bool KorrekturScannerGrid::zelleVerlassen(int zeile, const QString &feldname, const QString &text, Taste taste)
{
    const Spalte *sp = d->spalteVon(feldname);
    // Cells that take no input can be left at once, without touching the cursor.
    if (!sp || sp->zugang != Zugang::Bearbeiten)
        return true;
    const QString feld = sp->feld;
    if (zeile != d->aktuell)
        if (Status st = zeileSetzen(zeile); !st) {
            glMeldung(st.error().text);
            return false;
        }
    Cursor *c = d->cursor();
    if (!c || zeile < 0 || zeile >= d->saetze.size())
        return true;
    if (Status st = c->go(d->saetze[zeile]); !st) {
        glMeldung(st.error().text);
        return false;
    }
    // Taken before anything is written; the comparison in `fertig` then decides whether the batch
    // counts as changed.
    const quint64 vorher = vz::stap::scancursorStand(*d->sitzung);
    const qint64 satz = d->saetze[zeile];
    // Every way out from here on goes through this step, after a refusal too, so the grid shows
    // what the cursor holds. A new date can move a record, say from row 4 to row 1; it is then
    // looked up by its number and made current again.
    const auto fertig = [&](bool weiter) {
        if (Status st = fuellen(); !st)
            glMeldung(st.error().text);
        if (vz::stap::scancursorStand(*d->sitzung) != vorher)
            emit geaendert();
        if (const int neu = static_cast<int>(d->saetze.indexOf(satz)); neu >= 0 && neu != zeile)
            if (Status st = zeileSetzen(neu); !st)
                glMeldung(st.error().text);
        return weiter;
    };
    const auto fehler = [&](const vz::db::Error &e) {
        glMeldung(e.text);
        return fertig(false);
    };
    // `werte` is the working copy that lookups and checks change, `werteVorher` the state to
    // compare with. The cursor sees only the differences, and none of them if a step fails before
    // the writing.
    RowValues werte = c->row();
    const RowValues werteVorher = werte;

    // ---- key cells
    if (sp->schluessel) {
        const QString key = tastenKey(zeile, feld);
        // When no entry value was noted, the cursor's present value stands in for it.
        const QString eingang = d->eingang.value(key, c->trimmedText(feld));
        QString wert = text.trimmed();
        const Nachschlagmodus modus = taste == Taste::StrgEnter ? Nachschlagmodus::Auswahl : Nachschlagmodus::Eingabe;
        Scanschluessel schluessel = *sp->schluessel;
        // An order number typed as "T-..." is looked up as a tour; the result still goes into the
        // order field.
        if (schluessel == Scanschluessel::Auftrag && wert.startsWith(u"T-"))
            schluessel = Scanschluessel::Tour;
        // Only a newly typed activity goes through taetigkeitVornullen(); an empty or unchanged
        // one and the Ctrl+Enter selection keep the text as it is.
        if (schluessel == Scanschluessel::Taetigkeit && modus == Nachschlagmodus::Eingabe && wert != eingang
            && !wert.isEmpty())
            wert = vz::kl::taetigkeitVornullen(wert);
        werte.insert(feld, wert); // what was typed stays when the key is not found
        auto e = vz::stap::scanNachschlagen(*d->sitzung, d->regeln, schluessel, modus, wert, eingang, werte, sp->slot,
                                            d->auswahl);
        if (!e)
            return fehler(e.error());
        if (schluessel == Scanschluessel::Fahrzeug && !e->awKey.isEmpty())
            werte.insert(feld, e->awKey.mid(1).trimmed()); // the key is the kind letter and the number
        // Written before the message and the tour signal, so whoever reacts to them finds the
        // corrected row in the cursor.
        if (Status st = zurueckschreiben(*c, werteVorher, werte); !st)
            return fehler(st.error());
        if (!e->meldung.isEmpty())
            glMeldung(e->meldung);
        if (e->tourmodus)
            emit tourGefunden();
        // A vehicle cell can be left whatever the lookup found. The other key cells hold the user
        // until the cursor's field has a value, which is why the field is read after the writing.
        bool weiter = true;
        if (schluessel == Scanschluessel::Fahrzeug) {
            d->eingang.insert(key, e->awKey.isEmpty() ? e->eingangswert : e->awKey.mid(1).trimmed());
        } else {
            weiter = !c->trimmedText(feld).isEmpty();
            d->eingang.insert(key, e->eingangswert);
        }
        // The entry value outlasts only a refused leaving, where the next attempt compares with
        // it; for a cell that is left, beimBetreten notes a fresh one at the next entry.
        if (weiter)
            d->eingang.remove(key);
        return fertig(weiter);
    }

    switch (sp->art) {
    case Art::Datum: {
        QDate datum;
        if (!text.trimmed().isEmpty()) {
            // Only a text that cannot be read as a date holds the cell. An empty one goes on as a
            // null QDate.
            const std::optional<QDate> gelesen = vz::kl::datumLesen(text);
            if (!gelesen) {
                glMeldung(QString::fromUtf8(vz::kl::ungueltigesDatum));
                return fertig(false);
            }
            datum = *gelesen;
        }
        auto p = vz::stap::scandatumSetzen(*d->sitzung, datum, werte);
        if (!p)
            return fehler(p.error());
        // The message does not hold the cell: whatever `werte` contains after the check is written
        // and the cell is left.
        if (!p->ok)
            glMeldung(p->meldung);
        if (Status st = zurueckschreiben(*c, werteVorher, werte); !st)
            return fehler(st.error());
        return fertig(true);
    }
    case Art::Zeit: {
        QString zeit = uhrzeitMaske(text);
        switch (vz::kl::zeitPruefen(zeit)) {
        case vz::kl::Zeitpruefung::Stunde:
            glMeldung(QString::fromUtf8(vz::kl::ungueltigeStunde));
            return fertig(false);
        case vz::kl::Zeitpruefung::Minute:
            glMeldung(QString::fromUtf8(vz::kl::ungueltigeMinute));
            return fertig(false);
        case vz::kl::Zeitpruefung::Gut:
            break;
        }
        // The check needs the text in mask form; afterwards the blank mask becomes an empty
        // string, so that no colon is passed on as a time.
        if (uhrzeitLeer(zeit))
            zeit.clear();
        // The main person chosen in the form goes before the person stored in the line.
        const QString person = d->hauptperson.isEmpty() ? c->trimmedText("pers_nr") : d->hauptperson;
        // One call serves both time columns; the comparison with `dispbisuhr` tells it whether the
        // end or the start was typed.
        auto z = vz::stap::scanzeitSetzen(*d->sitzung, d->regeln, d->stundenMinuten, d->dauerquellen(), person,
                                          feld == u"dispbisuhr", zeit, werte);
        if (!z)
            return fehler(z.error());
        if (!z->meldung.isEmpty())
            glMeldung(z->meldung);
        if (Status st = zurueckschreiben(*c, werteVorher, werte); !st)
            return fehler(st.error());
        return fertig(true);
    }
    case Art::Stunden: {
        const std::optional<double> v = stundenLesen(text);
        if (!v) {
            glMeldung(QStringLiteral("Bitte geben Sie eine Stundenzahl von 0 bis 999,99 ein."));
            return fertig(false);
        }
        if (d->stundenMinuten && !vz::stap::stundenMinutenGueltig(*v)) {
            glMeldung(vz::stap::kEinzelUngueltigeUhrzeit.toString());
            return fertig(false);
        }
        if (Status st = c->replace(feld, *v); !st)
            return fehler(st.error());
        return fertig(true);
    }
    case Art::Text:
        break;
    }
    // Of the standard columns only the status arrives here, being the one editable text cell
    // without a lookup. It keeps a single capital: "ok" is stored as "O".
    QString wert = text.trimmed().toUpper();
    if (feld == u"status")
        wert = wert.left(1);
    if (Status st = c->replace(feld, wert); !st)
        return fehler(st.error());
    return fertig(true);
}

void KorrekturScannerGrid::weiter(int zeile, int spalte, Taste taste)
{
    getgrid *g = d->grid;
    // Up in the first row and Down in the last do nothing. A change of row runs through
    // currentCellChanged, which takes the cursor along.
    if (taste == Taste::Hoch && zeile > 0) {
        g->setCurrentCell(zeile - 1, spalte);
    } else if (taste == Taste::Runter && zeile + 1 < g->rowCount()) {
        g->setCurrentCell(zeile + 1, spalte);
    } else if (taste == Taste::Tab) {
        const int naechste = naechsteTabspalte(zeile, spalte);
        // Without a further stop the focus stays on the cell. A read-only stop only gets the
        // focus, an editable one opens its editor at once.
        if (naechste >= 0) {
            g->setCurrentCell(zeile, naechste);
            if (d->spalten[naechste].zugang == Zugang::Bearbeiten)
                g->editItem(g->item(zeile, naechste));
        }
    }
}

void KorrekturScannerGrid::doppelklick(int zeile, int spalte, bool kopf)
{
    // Each column answers to the double click in one place only, header or cells; the other place
    // is ignored.
    if (spalte < 0 || spalte >= d->spalten.size() || d->spalten[spalte].doppelklickKopf != kopf)
        return;
    Cursor *c = d->cursor();
    if (!c || zeile < 0 || zeile >= d->saetze.size())
        return;
    if (zeile != d->aktuell)
        if (Status st = zeileSetzen(zeile); !st) {
            glMeldung(st.error().text);
            return;
        }
    // Done for the current row too, since the cursor may have been moved away since the row was
    // chosen.
    if (Status st = c->go(d->saetze[zeile]); !st) {
        glMeldung(st.error().text);
        return;
    }
    // A line with a tour number is refused here, so the single-line correction is not requested
    // for it.
    if (!c->trimmedText("tour_nr").isEmpty()) {
        glMeldung(QStringLiteral("Tourbuchungnen können nicht bearbeitet werden!"));
        return;
    }
    emit bearbeiten(zeile);
}

bool KorrekturScannerGrid::eventFilter(QObject *obj, QEvent *ev)
{
    // Tab on a cell without an open editor goes the grid's Tab order too
    if (obj == d->grid && ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Tab
        && !d->editor->offen()) {
        const int zeile = d->grid->currentRow();
        if (zeile >= 0)
            weiter(zeile, d->grid->currentColumn(), Taste::Tab);
        // Tab is used up even without a current row or a further stop, so it does not carry the
        // focus out of the grid.
        return true;
    }
    return QWidget::eventFilter(obj, ev);
}
