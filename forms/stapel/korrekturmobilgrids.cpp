/*
 * Builds four editable grids over the batch's working cursors: the lines, and the staff, vehicle
 * and material rows of the current line. Column descriptions settle what a grid shows and lets the
 * user edit; filling a grid walks its cursor and notes each row's record number, by which later
 * events find the record again. An edited cell passes through zelleVerlassen into the batch
 * library or straight into the cursor, then the grids are filled afresh and geaendert is emitted
 * if the cursors' stand moved. Choosing another line filters the detail cursors to it and sets the
 * staff's actual times before the detail grids are refilled.
 */
#include "forms/stapel/korrekturmobilgrids.h"

#include "forms/stapel/schluesselauswahl.h"

#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelpruefung.h"
#include "programs/stapelutil/stapelzellen.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <array>

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Status;
using vz::stap::Generation;
using vz::stap::Nachschlagmodus;
using vz::stap::Stammschluessel;
using Raster = KorrekturMobilGrids::Raster;
using Taste = KorrekturMobilGrids::Taste;

namespace {

// Cell backgrounds handed out by farbeVon: white for a plain cell, light red for a value that
// needs attention, grey for an order accepted by istZeitauftrag, full red only for a line's start
// time that lies after its end.
const QColor kWeiss(255, 255, 255);
const QColor kHellrot(255, 230, 230);
const QColor kGrau(210, 210, 210);
const QColor kRot(255, 0, 0);

// How a cell may be used.
enum class Zugang { Nie, NurLesen, Bearbeiten };
// Decides how rasterFuellen shows a value: Logisch as a check box, Zahl as a formatted number,
// Text and Zeit both as trimmed text. When a cell is left, only Zahl is told apart from the rest;
// time cells are recognised there by their field names.
enum class Art { Text, Zeit, Zahl, Logisch };

// One column of a grid, bound to the cursor field `feld`. Its place in the list is the column
// index in the widget, so spalte() and feld() can translate between the two.
struct Spalte {
    QString feld;
    QString kopf;
    int breite = 60;
    Zugang zugang = Zugang::NurLesen;
    Art art = Art::Text;
    int dezimalen = 0;
    // Shows 0 as an empty cell. zahlLesen takes an empty cell as 0 again, so leaving it untouched
    // does not change the value.
    bool leerBeiNull = false;
    bool gross = false;
    int laenge = 0; // characters the cell takes (0: the field's)
    // A hidden column keeps its place in the list, so the indexes of the others hold; its cells
    // are filled but get no edit or selection flag.
    bool versteckt = false;
    bool tabstopp = true; // Tab reaches the cell
    QString tooltip;
};

// Takes and returns the column by value, so it can wrap sp() inside a list expression. The cell
// stays as editable as it was; only naechsteTabspalte passes over it.
Spalte ohneTab(Spalte s)
{
    s.tabstopp = false;
    return s;
}

Spalte sp(const char *feld, QString kopf, int breite, Zugang z = Zugang::NurLesen, Art a = Art::Text)
{
    Spalte s;
    s.feld = QString::fromLatin1(feld);
    s.kopf = std::move(kopf);
    s.breite = breite;
    s.zugang = z;
    s.art = a;
    return s;
}

// Sets the kind to Zahl whatever sp() was given, so number columns need no kind of their own in
// the call.
Spalte zahl(Spalte s, int dezimalen, bool leerBeiNull)
{
    s.art = Art::Zahl;
    s.dezimalen = dezimalen;
    s.leerBeiNull = leerBeiNull;
    return s;
}

Spalte gross(Spalte s, int laenge = 0)
{
    s.gross = true;
    s.laenge = laenge;
    return s;
}

// The columns of a grid for the profile and the settings. The newer form's
// captions carry the leading blanks it shows; the older form's staff grid
// ends with the surcharge box and its material grid with the kind.
QList<Spalte> spaltenVon(Raster r, Generation g, const vz::stap::Stapeleinstellungen &e)
{
    const bool neu = g == Generation::Neuer;
    // A non-zero `zeitansicht` binds the duration columns to the fields ending in `anz`, which
    // hold h,mm figures: one and a half hours reads 1,30 there and 1,50 in the decimal fields.
    const bool hhmm = e.zeitansicht != 0;
    const auto k = [neu](const char *neuer, const char *aelter) {
        return QString::fromUtf8(neu ? neuer : aelter);
    };
    const Zugang persZugang = e.gridpersreadonly ? Zugang::NurLesen : Zugang::Bearbeiten;
    QList<Spalte> l;
    switch (r) {
    case Raster::Stapel: {
        l << sp("status", k(" Status", "Status"), 40, Zugang::Nie)
          << gross(sp("auft_nr", k(" Nummer ", "Nummer"), 90, Zugang::Bearbeiten), 20)
          << sp("auft_text", k(" Auftrag / Buchungstext", "Auftrag / Buchungstext"), 220, Zugang::Nie)
          << sp("dispvonuhr", k(" Von", "Von"), 45, Zugang::Bearbeiten, Art::Zeit)
          << sp("dispbisuhr", k(" Bis", "Bis"), 45, Zugang::Bearbeiten, Art::Zeit);
        // In the HH,MM view the line's duration is read-only, as sp() grants no more without an
        // explicit access. In the decimal view it can be typed, and 0 is shown blank.
        if (hhmm)
            l << zahl(sp(hhmm ? "dispanzstdanz" : "dispanzstd", k("  HH,MM  ", "HH,MM"), 55), 2, false);
        else
            l << zahl(sp("dispanzstd", k("Stunden", "Stunden"), 55, Zugang::Bearbeiten), 2, true);
        l << gross(sp("aart_nr", k(" Tätigk.", "Tätigk."), 60, Zugang::Bearbeiten), 10)
          << sp("aart_bez", k(" Bezeichnung", "Bezeichnung"), 140, Zugang::Nie)
          << gross(sp("obje_nr", k(" Objekt ", "Objekt"), 70, Zugang::Bearbeiten))
          << sp("obje_bez", k(" Bezeichung", "Bezeichung"), 140, Zugang::Nie)
          << gross(sp("kost_nr", QStringLiteral("KST"), 60, Zugang::Bearbeiten))
          << sp("kost_bez", k(" Bezeichnung", "Bezeichnung"), 140, Zugang::Nie)
          << sp("stra_nr", k(" Straße Nr", "Straße Nr"), 60, Zugang::Bearbeiten)
          << sp("stra_bez", k(" Straße", "Straße"), 140)
          << sp("orts_nrch", k(" Ort Nr", "Ort Nr"), 50, Zugang::Bearbeiten)
          << sp("orts_bez", k(" Ort", "Ort"), 120);
        // Switched-off object and cost centre columns are hidden, not left out, so spalte() still
        // finds them and the column order stays the same in every setting.
        for (Spalte &s : l) {
            if (e.objektSpaltenAus && (s.feld == u"obje_nr" || s.feld == u"obje_bez"))
                s.versteckt = true;
            if (e.kostSpaltenAus && (s.feld == u"kost_nr" || s.feld == u"kost_bez"))
                s.versteckt = true;
        }
        break;
    }
    case Raster::Pers: {
        l << gross(sp("pers_nr", k(" Nummer", "Nummer"), 60, persZugang), 10)
          << sp("name", k("  Name ", "Name"), 140, Zugang::Nie)
          << sp("vonuhr", k(" Von", "Von"), 45, persZugang, Art::Zeit);
        Spalte bis = sp("bisuhr", k(" Bis", "Bis"), 45, persZugang, Art::Zeit);
        if (neu)
            bis.tooltip = QStringLiteral("Ist Zeit des Mitarbeites für diesen Tag aus diesem Buchungsstapel");
        l << bis
          << zahl(sp(hhmm ? "anzstdanz" : "anzstd", hhmm ? k("    HH,MM  ", "HH,MM") : k(" Stunden  ", "Stunden"), 55,
                     persZugang),
                  2, true)
          << zahl(sp(hhmm ? "sollanz" : "soll", k(" Soll  ", "Soll"), 50, Zugang::Nie), 2, false)
          << zahl(sp(hhmm ? "istanz" : "ist", k(" IST  ", "IST"), 50, Zugang::Nie), 2, false)
          << zahl(sp(hhmm ? "pauseanz" : "pause", k("  Pause ", "Pause"), 50), 2, false)
          << sp("zuschlag", k(" ZUS", "Zuschlag"), 35, Zugang::NurLesen, Art::Logisch);
        if (neu)
            l << sp("abf", QStringLiteral("  ABF"), 35, Zugang::NurLesen, Art::Logisch)
              << sp("mea", QStringLiteral(" Mehr"), 35, Zugang::NurLesen, Art::Logisch)
              << sp("uk", QStringLiteral("  U/K "), 40);
        break;
    }
    case Raster::Fuma: {
        l << sp("satzart", QStringLiteral("Art"), 30, Zugang::Nie)
          << gross(sp("fuma_nr", k(" Nummer", "Nummer"), 90, Zugang::Bearbeiten), 20)
          << sp("fuma_bez", k(" Fahrzeug/Maschine", "Fahrzeug/Maschine"), 160, Zugang::Nie);
        Spalte von = sp("vonuhr", QStringLiteral("Von"), 45, Zugang::Bearbeiten, Art::Zeit);
        Spalte bis = ohneTab(sp("bisuhr", QStringLiteral("Bis"), 45, Zugang::Bearbeiten, Art::Zeit));
        // With `fumagridnurdauer` the vehicle rows show their duration without the two times;
        // hiding them also takes them out of the Tab order.
        von.versteckt = bis.versteckt = e.fumagridnurdauer;
        l << von << bis
          << zahl(sp(hhmm ? "anzstdanz" : "anzstd", hhmm ? k("    HH,MM  ", "HH,MM") : k("Stunden  ", "Stunden"), 55,
                     Zugang::Bearbeiten),
                  2, false)
          << zahl(sp("km", k("km  ", "km"), 45, e.kmPauschalAus ? Zugang::NurLesen : Zugang::Bearbeiten), 0, false);
        Spalte pauschal = zahl(sp("pauschal", QStringLiteral("Pausch."), 0), 0, false);
        pauschal.versteckt = true;
        l << pauschal;
        break;
    }
    case Raster::Arti: {
        // The access given to arti_nr, arti_text, einheit and lort_nr here is only a starting
        // value: rasterFuellen replaces it row by row with the answer of artiZugang.
        Spalte nr = gross(sp("arti_nr", k(" Nummer", "Nummer"), 80, Zugang::Bearbeiten), 10);
        nr.tooltip = QStringLiteral("Artikelnummer");
        l << nr << sp("arti_text", k(" Material / Freie Artikel", "Material / Freie Artikel"), 200)
          << zahl(sp("menge", QStringLiteral("Menge"), 55, Zugang::Bearbeiten), 2, true)
          << zahl(sp("einheit", QStringLiteral("EH"), 35), 0, false) // Tab reaches it on free-article rows
          << ohneTab(sp("einheitbez", QStringLiteral("Einheit"), 60))
          << zahl(sp("vk_preis", k(" VK-Preis", "VK-Preis"), 60, Zugang::Bearbeiten), 2, true)
          << ohneTab(sp("lort_nr", k(" Lagerort", "Lagerort"), 60, Zugang::Bearbeiten))
          << ohneTab(sp("artiartbez", QStringLiteral("Art"), 110));
        if (neu)
            l << ohneTab(sp("zusatztext", QStringLiteral("Infotext"), 140));
        break;
    }
    }
    return l;
}

// The name under which the session holds the cursor of each grid. The return after the switch
// covers a value outside the four cases.
QLatin1StringView aliasVon(Raster r)
{
    switch (r) {
    case Raster::Stapel:
        return vz::stap::kCurStapel;
    case Raster::Pers:
        return vz::stap::kCurPers;
    case Raster::Fuma:
        return vz::stap::kCurFuma;
    case Raster::Arti:
        return vz::stap::kCurArti;
    }
    return vz::stap::kCurStapel;
}

// Formats in German style: 1234.5 with two decimals becomes "1.234,50". Zero is tested before
// rounding, so 0.004 with `leerBeiNull` still prints as "0,00".
QString zahlText(double v, int dezimalen, bool leerBeiNull)
{
    if (leerBeiNull && v == 0)
        return {};
    return QLocale(QLocale::German).toString(v, 'f', dezimalen);
}

// A typed number: German or point decimals; an empty cell is 0.
std::optional<double> zahlLesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    // The German reading comes first and wins where both would work: "1.234" gives 1234, since the
    // point is a group sign there. "1234.56" fails as German and is then read with a decimal
    // point.
    double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The lookup of a key cell, with its rule: A (the key goes on when the cell
// is not empty) or B (when the lookup handed a key back).
struct Nachschlagzelle {
    Stammschluessel schluessel;
    bool regelB;
};

// Lists the cells that go through a master data lookup; the number cells of the detail grids
// follow rule B, the others rule A. A field without an entry falls through to the time, text and
// number handling of zelleVerlassen. The comparison is case-sensitive, so the caller must pass the
// name in lower case.
std::optional<Nachschlagzelle> nachschlagzelle(Raster r, const QString &feld)
{
    if (r == Raster::Stapel) {
        if (feld == u"auft_nr")
            return Nachschlagzelle{Stammschluessel::Auftrag, false};
        if (feld == u"aart_nr")
            return Nachschlagzelle{Stammschluessel::Taetigkeit, false};
        if (feld == u"obje_nr")
            return Nachschlagzelle{Stammschluessel::Objekt, false};
        if (feld == u"kost_nr")
            return Nachschlagzelle{Stammschluessel::Kostenstelle, false};
        if (feld == u"stra_nr")
            return Nachschlagzelle{Stammschluessel::Strasse, false};
        if (feld == u"orts_nrch")
            return Nachschlagzelle{Stammschluessel::Ort, false};
    }
    if (r == Raster::Pers && feld == u"pers_nr")
        return Nachschlagzelle{Stammschluessel::Person, true};
    if (r == Raster::Fuma && feld == u"fuma_nr")
        return Nachschlagzelle{Stammschluessel::Fahrzeug, true};
    if (r == Raster::Arti && feld == u"arti_nr")
        return Nachschlagzelle{Stammschluessel::Artikel, true};
    if (r == Raster::Arti && feld == u"einheit")
        return Nachschlagzelle{Stammschluessel::Einheit, false};
    return std::nullopt;
}

// Writes the fields of `nachher` that differ from `vorher` into the cursor's row.
Status zurueckschreiben(Cursor &c, const RowValues &vorher, const RowValues &nachher)
{
    // Collects the changed and the newly added fields; a field missing from `nachher` is left as
    // it is in the cursor. If nothing differs, no replace is issued at all.
    RowValues neu;
    for (auto it = nachher.cbegin(); it != nachher.cend(); ++it)
        if (!vorher.contains(it.key()) || vorher.value(it.key()) != it.value())
            neu.insert(it.key(), it.value());
    if (neu.isEmpty())
        return {};
    return c.replace(neu);
}

// Names a cell by grid, shown row and field, for example "1|3|pers_nr" for the fourth staff row.
// The row is a position and not a record, which is why the value is written anew whenever the cell
// is entered.
QString tastenKey(Raster r, int zeile, const QString &feld)
{
    return QString::number(static_cast<int>(r)) + u'|' + QString::number(zeile) + u'|' + feld;
}

} // namespace

// ---------------------------------------------------------------- the widget

struct KorrekturMobilGrids::Impl {
    // Not owned: the constructor stores the address of the session it is given, so the session
    // must outlive this widget.
    vz::db::Session *sitzung = nullptr;
    Generation generation = Generation::Neuer;
    vz::stap::Stapeleinstellungen e;
    vz::stap::Stammauswahl auswahl = vz::stapel::schluesselAuswaehlen;
    // This array and those for columns, records and editors are indexed by the Raster value, with
    // the line grid at 0.
    std::array<getgrid *, 4> grids{};
    std::array<QList<Spalte>, 4> spalten;
    std::array<QList<qint64>, 4> saetze; // the record of each shown row
    QHash<QString, QString> eingang;     // the value at entry of a lookup cell
    // Declared before `quellen`, so it is destroyed after the sources that were built from it.
    std::unique_ptr<vz::mt::Kontext> kontext;
    std::optional<vz::stap::Dauerquellen> quellen;
    // Set while code fills a grid or moves its current cell; the currentCellChanged handlers then
    // return at once. Whoever sets it restores the former value instead of writing false, so
    // nested use stays guarded.
    bool fuellen = false;
    // Row of the current line in the line grid, -1 when there is none.
    int aktuell = -1;
    QMetaObject::Connection fokus;
    std::array<vz::stapel::Zelleneditor *, 4> editoren{};

    // Looks the cursor up by name on each call, so no cursor pointer is held from one event to the
    // next. Callers test for null before using it.
    Cursor *cursor(Raster r) const { return sitzung->cursor(QString(aliasVon(r))); }
    const QList<Spalte> &spaltenVon(Raster r) const { return spalten[static_cast<int>(r)]; }
    // Builds the sources at their first use, which is the first edit of a line's time, unless
    // setDauerquellen supplied them before. Sources supplied in time mean that no context is
    // created here.
    const vz::stap::Dauerquellen &dauerquellen()
    {
        if (!quellen) {
            if (!kontext)
                kontext = std::make_unique<vz::mt::Kontext>(*sitzung);
            quellen = vz::stap::dauerquellen(*kontext);
        }
        return *quellen;
    }
};

namespace {

// The descriptive field can hold a marker, and farbeVon then colours the key beside it: a marker
// in aart_bez turns aart_nr light red.
bool marke(const Cursor &c, const QString &feld)
{
    return vz::stap::istMarker(c.text(feld));
}

// The background of a cell by its row.
QColor farbeVon(Raster r, Generation g, const Cursor &c, const QString &feld)
{
    // Compares the times as strings, which gives the right order only while both have the same
    // fixed-width form, as "07:30" before "16:00". Equal times do not count as reversed; an empty
    // end after a filled start does.
    const auto zeitVerkehrt = [&](const char *von, const char *bis) { return c.text(bis) < c.text(von); };
    switch (r) {
    case Raster::Stapel: {
        if (feld == u"status")
            return c.trimmedText("status").isEmpty() ? kWeiss : kHellrot;
        if (feld == u"auft_nr" || feld == u"auft_text")
            return vz::stap::istZeitauftrag(g, c.trimmedText("auft_nr")) ? kGrau : kWeiss;
        if (feld == u"dispvonuhr")
            return zeitVerkehrt("dispvonuhr", "dispbisuhr") ? kRot : kWeiss;
        if (feld == u"dispbisuhr")
            return zeitVerkehrt("dispvonuhr", "dispbisuhr") ? kHellrot : kWeiss;
        if (feld == u"dispanzstd" || feld == u"dispanzstdanz") {
            // The decimal hours decide for both duration columns, whichever is shown: 0 and 24 or
            // more light up, 23.75 does not.
            const double h = c.number("dispanzstd");
            return h == 0 || h >= 24 ? kHellrot : kWeiss;
        }
        if (feld == u"aart_nr")
            return marke(c, QStringLiteral("aart_bez")) ? kHellrot : kWeiss;
        if (feld == u"obje_nr")
            return marke(c, QStringLiteral("obje_bez")) ? kHellrot : kWeiss;
        if (feld == u"kost_nr")
            return marke(c, QStringLiteral("kost_bez")) ? kHellrot : kWeiss;
        return kWeiss;
    }
    case Raster::Pers:
        if (feld == u"pers_nr")
            return marke(c, QStringLiteral("name")) ? kHellrot : kWeiss;
        if (feld == u"vonuhr" || feld == u"bisuhr")
            return zeitVerkehrt("vonuhr", "bisuhr") ? kHellrot : kWeiss;
        // Both duration columns are judged by the minutes, which zelleVerlassen writes together
        // with them, so the two views cannot disagree about the colour.
        if (feld == u"anzstd" || feld == u"anzstdanz")
            return c.number("anzmin") == 0 ? kHellrot : kWeiss;
        return kWeiss;
    case Raster::Fuma:
        if (feld == u"fuma_nr")
            return marke(c, QStringLiteral("fuma_bez")) ? kHellrot : kWeiss;
        if (feld == u"vonuhr" || feld == u"bisuhr")
            return zeitVerkehrt("vonuhr", "bisuhr") ? kHellrot : kWeiss;
        return kWeiss;
    case Raster::Arti:
        if (feld == u"arti_nr")
            return marke(c, QStringLiteral("arti_text")) ? kHellrot : kWeiss;
        if (feld == u"menge")
            return c.number("menge") == 0 ? kHellrot : kWeiss;
        return kWeiss;
    }
    return kWeiss;
}

// Whether a material cell can be changed on a row of its kind: a free
// article (kind 1) takes its text and unit, any other row its number and
// storage place.
std::optional<bool> artiZugang(const Cursor &c, const QString &feld)
{
    const bool frei = c.number("artiart") == 1;
    if (feld == u"arti_nr" || feld == u"lort_nr")
        return !frei;
    if (feld == u"arti_text" || feld == u"einheit")
        return frei;
    // No value means that the kind of the row has no say and the access from the column
    // description applies.
    return std::nullopt;
}

} // namespace

// Sets up grids, columns and handlers only; no cursor is read here. Rows appear with the first
// neuLaden, so the widget can be built before a batch has been read.
KorrekturMobilGrids::KorrekturMobilGrids(vz::db::Session &sitzung, Generation generation,
                                         const vz::stap::Stapeleinstellungen &einstellungen, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Impl>())
{
    d->sitzung = &sitzung;
    d->generation = generation;
    d->e = einstellungen;
    // Works on the widget's own copy of the settings and has to run before the loop, because
    // spaltenVon derives access and hidden columns from that copy.
    vz::stap::grideinstellen(vz::installation(ProjektUmgebung()), generation, d->e);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order must match the Raster values, since the loop index is cast to Raster and also
    // picks the object name.
    static const char *const namen[] = {"gridStapel", "gridPers", "gridFuma", "gridArti"};
    for (int i = 0; i < 4; ++i) {
        const Raster r = static_cast<Raster>(i);
        auto *g = new getgrid(this);
        g->setObjectName(QString::fromLatin1(namen[i]));
        d->grids[i] = g;
        d->spalten[i] = spaltenVon(r, generation, d->e);
        const QList<Spalte> &l = d->spalten[i];
        g->setColumnCount(static_cast<int>(l.size()));
        for (int s = 0; s < l.size(); ++s) {
            auto *kopf = new QTableWidgetItem(l[s].kopf);
            if (!l[s].tooltip.isEmpty())
                kopf->setToolTip(l[s].tooltip);
            g->setHorizontalHeaderItem(s, kopf);
            g->setColumnWidth(s, l[s].breite);
            if (l[s].versteckt || l[s].breite == 0)
                g->setColumnHidden(s, true);
        }
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        // These triggers open an editor only on cells whose item carries the editable flag, so the
        // flags set in rasterFuellen are what really grants access.
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
        auto *editor = new vz::stapel::Zelleneditor(g);
        editor->feld = [this, r](int spalte) { return feld(r, spalte); };
        editor->verlassen = [this, r](int zeile, const QString &f, const QString &text, Taste taste) {
            return zelleVerlassen(r, zeile, f, text, taste);
        };
        // Up and Down keep the column and stop at the first and last row. Tab stays in the row and
        // opens the editor of the next stop; behind the last stop it moves nothing, and the other
        // keys are ignored here.
        editor->weiter = [this, r](int zeile, int spalte, Taste taste) {
            QTableWidget *t = grid(r);
            if (taste == Taste::Hoch && zeile > 0) {
                t->setCurrentCell(zeile - 1, spalte);
            } else if (taste == Taste::Runter && zeile + 1 < t->rowCount()) {
                t->setCurrentCell(zeile + 1, spalte);
            } else if (taste == Taste::Tab) {
                const int naechste = naechsteTabspalte(r, zeile, spalte);
                if (naechste >= 0) {
                    t->setCurrentCell(zeile, naechste);
                    t->editItem(t->item(zeile, naechste));
                }
            }
        };
        d->editoren[i] = editor;
        // Keeps the value at entry as the cursor holds it, so that zelleVerlassen can hand the
        // lookup both the old and the typed key. It also moves the cursor to the row's record; if
        // that fails, nothing is noted and zelleVerlassen falls back on the stored value.
        editor->beimBetreten = [this, r](int zeile, const QString &feld) {
            if (Cursor *c = d->cursor(r); c && zeile >= 0 && zeile < d->saetze[static_cast<int>(r)].size()
                                          && c->go(d->saetze[static_cast<int>(r)][zeile]))
                d->eingang.insert(tastenKey(r, zeile, feld), c->trimmedText(feld));
        };
        editor->gross = [this, r](int spalte) {
            const QList<Spalte> &sl = d->spaltenVon(r);
            return spalte >= 0 && spalte < sl.size() && sl[spalte].gross;
        };
        g->setItemDelegate(editor);
        // Three shares of the height go to the lines and one to each detail grid, so the lines
        // take half of it.
        layout->addWidget(g, i == 0 ? 3 : 1);
    }
    // Moving sideways within a row leaves the line as it is, so the detail grids are not filtered
    // and filled again for it.
    connect(grid(Raster::Stapel), &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (d->fuellen || zeile < 0 || zeile == vorher)
            return;
        if (Status st = zeileSetzen(zeile); !st)
            glMeldung(st.error().text);
    });
    // Keeps the detail cursor on the row the user stands on, so code that works on the cursor's
    // current row meets the selected one.
    for (const Raster r : {Raster::Pers, Raster::Fuma, Raster::Arti})
        connect(grid(r), &QTableWidget::currentCellChanged, this, [this, r](int zeile, int, int, int) {
            if (d->fuellen || zeile < 0 || zeile >= d->saetze[static_cast<int>(r)].size())
                return;
            if (Cursor *c = d->cursor(r))
                if (Status st = c->go(d->saetze[static_cast<int>(r)][zeile]); !st)
                    glMeldung(st.error().text);
        });
    // A cell editor is a descendant of its grid, so opening or closing one does not count as
    // leaving; only a step from inside to outside does. Focus going to no widget at all, where
    // `neu` is null, counts as leaving too.
    d->fokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        for (const Raster r : {Raster::Fuma, Raster::Arti}) {
            QWidget *g = grid(r);
            const bool warDrin = alt && (alt == g || g->isAncestorOf(alt));
            const bool istDrin = neu && (neu == g || g->isAncestorOf(neu));
            if (warDrin && !istDrin)
                if (Status st = rasterVerlassen(r); !st)
                    glMeldung(st.error().text);
        }
    });
}

// The handlers reach their data through `d`, which is already destroyed when the QWidget base
// deletes the grids. Focus handler and editors therefore have to be detached in this body, while
// `d` still exists.
KorrekturMobilGrids::~KorrekturMobilGrids()
{
    // the grids go after the body: leaving them then is no leaving of the user's
    disconnect(d->fokus);
    for (vz::stapel::Zelleneditor *e : d->editoren)
        e->abmelden();
}

// An empty function brings back the standard choice, so `auswahl` can be called in every lookup
// without a test.
void KorrekturMobilGrids::setStammauswahl(vz::stap::Stammauswahl auswahl)
{
    d->auswahl = auswahl ? std::move(auswahl) : vz::stap::Stammauswahl(vz::stapel::schluesselAuswaehlen);
}

void KorrekturMobilGrids::setDauerquellen(vz::stap::Dauerquellen quellen)
{
    d->quellen = std::move(quellen);
}

getgrid *KorrekturMobilGrids::grid(Raster r) const
{
    return d->grids[static_cast<int>(r)];
}

// Finds hidden columns as well and ignores case. A field that this grid does not have gives -1,
// which callers must expect because the columns differ by generation and settings.
int KorrekturMobilGrids::spalte(Raster r, const QString &feld) const
{
    const QList<Spalte> &l = d->spaltenVon(r);
    for (int i = 0; i < l.size(); ++i)
        if (l[i].feld.compare(feld, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Judges by the flags of the filled cells, so the path depends on the row. On an ordinary material
// row Tab goes from arti_nr to menge and vk_preis and then ends with -1; on a free article it runs
// through arti_text, menge, einheit and vk_preis.
int KorrekturMobilGrids::naechsteTabspalte(Raster r, int zeile, int spalte) const
{
    const QList<Spalte> &l = d->spaltenVon(r);
    const getgrid *g = grid(r);
    for (int s = spalte + 1; s < l.size(); ++s) {
        const QTableWidgetItem *it = g->item(zeile, s);
        if (!it || !(it->flags() & Qt::ItemIsEditable) || g->isColumnHidden(s))
            continue;
        if (l[s].tabstopp)
            return s;
    }
    return -1;
}

QString KorrekturMobilGrids::feld(Raster r, int spalte) const
{
    const QList<Spalte> &l = d->spaltenVon(r);
    return spalte >= 0 && spalte < l.size() ? l[spalte].feld : QString();
}

int KorrekturMobilGrids::aktuelleZeile() const
{
    return d->aktuell;
}

// To be called once the cursors hold another batch: entry values and the current line are dropped
// and the first line becomes current. Without lines, zeileSetzen gets -1 and still filters and
// fills the detail grids, so that no rows of the former batch remain on show.
Status KorrekturMobilGrids::neuLaden()
{
    d->eingang.clear();
    // Must precede the filling, because rasterFuellen tries to find a current line again as long
    // as this is not negative.
    d->aktuell = -1;
    Cursor *c = d->cursor(Raster::Stapel);
    if (!c)
        return d->sitzung->cursorOrError(QString(vz::stap::kCurStapel)).error();
    if (Status st = c->first(); !st)
        return st;
    if (Status st = rasterFuellen(Raster::Stapel); !st)
        return st;
    return zeileSetzen(d->saetze[0].isEmpty() ? -1 : 0);
}

// Shows the cursors as they now stand and keeps current line and filters, unlike neuLaden. The
// first error ends it, leaving the remaining grids as they were.
Status KorrekturMobilGrids::aktualisieren()
{
    for (const Raster r : {Raster::Stapel, Raster::Pers, Raster::Fuma, Raster::Arti})
        if (Status st = rasterFuellen(r); !st)
            return st;
    return {};
}

// Makes a line current in a fixed order: line cursor, detail filters, actual times, detail grids,
// selection, signal. The condition for the details is built from the session alone, so the line
// cursor has to stand on the new line before it is asked for.
Status KorrekturMobilGrids::zeileSetzen(int zeile)
{
    Cursor *c = d->cursor(Raster::Stapel);
    if (!c)
        return d->sitzung->cursorOrError(QString(vz::stap::kCurStapel)).error();
    const QList<qint64> &saetze = d->saetze[0];
    if (zeile >= 0 && zeile < saetze.size()) {
        if (Status st = c->go(saetze[zeile]); !st)
            return st;
        d->aktuell = zeile;
    } else {
        d->aktuell = -1;
        // A row outside a batch that has lines only clears the current index: the detail grids
        // keep their contents and no signal is sent. An empty batch goes on, so that its details
        // are filled too.
        if (!saetze.isEmpty())
            return {};
    }
    const vz::db::Condition linie = vz::stap::zeilenbedingung(*d->sitzung, d->generation);
    for (const Raster r : {Raster::Pers, Raster::Fuma, Raster::Arti}) {
        Cursor *dc = d->cursor(r);
        if (!dc)
            return d->sitzung->cursorOrError(QString(aliasVon(r))).error();
        if (Status st = dc->setFilter(linie); !st)
            return st;
        // After the filter has changed, the cursor is put on the first row that passes it, which
        // rasterFuellen then takes as the position to return to.
        if (Status st = dc->first(); !st)
            return st;
    }
    // The actual times go into the staff rows before the grids are filled below; in the reverse
    // order the staff grid would show those of the line before.
    if (d->aktuell >= 0) {
        auto summe = vz::stap::stapelsumme(*d->sitzung);
        if (!summe)
            return summe.error();
        if (Status st = vz::stap::istzeitSetzen(*d->sitzung, d->generation, *summe); !st)
            return st;
    }
    for (const Raster r : {Raster::Pers, Raster::Fuma, Raster::Arti})
        if (Status st = rasterFuellen(r); !st)
            return st;
    {
        // When the call comes from code, the selection has to follow the new line; the flag keeps
        // that move from calling zeileSetzen again. Before any cell was chosen the current column
        // is -1, hence column 0 as the lower limit.
        const bool war = d->fuellen;
        d->fuellen = true;
        if (d->aktuell >= 0 && grid(Raster::Stapel)->currentRow() != d->aktuell)
            grid(Raster::Stapel)->setCurrentCell(d->aktuell, qMax(0, grid(Raster::Stapel)->currentColumn()));
        d->fuellen = war;
    }
    // Sent after the detail grids are filled, so a receiver finds cursors and grids already on the
    // new line; -1 tells of a batch without lines.
    emit zeileGewechselt(d->aktuell);
    return {};
}

// A sum that could not be formed is also returned as 0; callers who need the error must ask the
// library's function directly.
double KorrekturMobilGrids::stapelsumme() const
{
    auto s = vz::stap::stapelsumme(*d->sitzung);
    return s ? *s : 0.0;
}

// Reads the colour given at the last filling and does not work it out again. An unknown field or a
// row that does not exist counts as white.
QColor KorrekturMobilGrids::zellfarbe(Raster r, int zeile, const QString &feld) const
{
    const QTableWidgetItem *it = grid(r)->item(zeile, spalte(r, feld));
    return it ? it->background().color() : kWeiss;
}

// Walks the cursor under its present filter and rebuilds row list, texts, flags and colours
// together, so row index and record number always belong to the same pass. The cursor's position
// is put back afterwards.
Status KorrekturMobilGrids::rasterFuellen(Raster r)
{
    Cursor *c = d->cursor(r);
    if (!c)
        return d->sitzung->cursorOrError(QString(aliasVon(r))).error();
    getgrid *g = grid(r);
    const QList<Spalte> &l = d->spaltenVon(r);
    QList<qint64> &saetze = d->saetze[static_cast<int>(r)];
    const qint64 stand = c->recno();
    const bool war = d->fuellen;
    d->fuellen = true;
    saetze.clear();
    Status st = c->first();
    int zeile = 0;
    for (; st && !c->eof(); st = c->skip(), ++zeile) {
        saetze.append(c->recno());
        // Rows are added as needed and surplus ones cut after the loop, without emptying the grid
        // in between; existing items are used again, so the current cell survives a refill as long
        // as its row does.
        if (g->rowCount() <= zeile)
            g->setRowCount(zeile + 1);
        for (int s = 0; s < l.size(); ++s) {
            const Spalte &sp = l[s];
            QTableWidgetItem *it = g->item(zeile, s);
            if (!it) {
                it = new QTableWidgetItem;
                g->setItem(zeile, s, it);
            }
            const QVariant v = c->value(sp.feld);
            switch (sp.art) {
            case Art::Logisch:
                it->setData(Qt::CheckStateRole, v.toBool() ? Qt::Checked : Qt::Unchecked);
                break;
            case Art::Zahl:
                it->setText(zahlText(v.toDouble(), sp.dezimalen, sp.leerBeiNull));
                break;
            default:
                it->setText(c->text(sp.feld).trimmed());
                break;
            }
            Zugang zugang = sp.versteckt ? Zugang::Nie : sp.zugang;
            if (r == Raster::Arti && zugang != Zugang::Nie)
                if (const std::optional<bool> frei = artiZugang(*c, sp.feld))
                    zugang = *frei ? Zugang::Bearbeiten : Zugang::NurLesen;
            // Three steps of access: Nie leaves a cell enabled but not selectable, NurLesen makes
            // it selectable, and Bearbeiten alone lets an editor open.
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            if (zugang != Zugang::Nie)
                f |= Qt::ItemIsSelectable;
            if (zugang == Zugang::Bearbeiten)
                f |= Qt::ItemIsEditable;
            if (sp.art == Art::Logisch)
                f |= Qt::ItemIsUserCheckable;
            it->setFlags(f);
            it->setBackground(farbeVon(r, d->generation, *c, sp.feld));
            if (r == Raster::Stapel && sp.feld == u"auft_text") {
                // The order text may take 250 characters in the newer form and 60 in the older.
                // The whole tip is then cut at 254, so an order text of full length in the newer
                // form leaves no room for the posting text below it.
                const int laenge = d->generation == Generation::Neuer ? 250 : 60;
                const QString tip = QStringLiteral("Auftrag: ") + c->trimmedText("auft_nr") + QStringLiteral("\r\r")
                    + glMemofilter(c->trimmedText("auft_text")).left(laenge) + QStringLiteral("\r\rBuchungstext:\r")
                    + glMemofilter(c->trimmedText("text")).left(250) + QStringLiteral("\r");
                it->setToolTip(tip.left(254));
            }
        }
    }
    if (g->rowCount() > zeile)
        g->setRowCount(zeile);
    // The walk ended behind the last record, so the cursor returns to where it stood. A position
    // of 0 or less is taken as no record, and after an error the cursor stays where the walk broke
    // off.
    if (st && stand > 0)
        st = c->go(stand);
    if (st && r == Raster::Stapel && d->aktuell >= 0) {
        // the lines stand in start-time order: an edited time may move the current line
        d->aktuell = static_cast<int>(saetze.indexOf(stand));
        // If a line in row 2 gets the earliest start time, its record is found in row 0 and the
        // selection follows. A record no longer in the list leaves -1, so no line is current.
        // `fuellen` is still set here, which keeps the detail grids from being reloaded.
        if (d->aktuell >= 0 && g->currentRow() != d->aktuell)
            g->setCurrentCell(d->aktuell, qMax(0, g->currentColumn()));
    }
    d->fuellen = war;
    return st;
}

// Stores an edited cell and answers whether the user may move on; false follows a refused input or
// an error. Lookup keys are handled first, then times, then everything else, and whatever may have
// written to a cursor ends in `fertig` or `fehler`.
bool KorrekturMobilGrids::zelleVerlassen(Raster r, int zeile, const QString &feldname, const QString &text, Taste taste)
{
    // The field comparisons below and in nachschlagzelle are case-sensitive, so the name is
    // brought to the spelling they use.
    const QString feld = feldname.toLower();
    const int ri = static_cast<int>(r);
    // The details, their filter and the sums hang on the current line, so the edited line has to
    // become current before anything is stored in it.
    if (r == Raster::Stapel && zeile != d->aktuell)
        if (Status st = zeileSetzen(zeile); !st) {
            glMeldung(st.error().text);
            return false;
        }
    Cursor *c = d->cursor(r);
    if (!c || zeile < 0 || zeile >= d->saetze[ri].size())
        return true;
    if (Status st = c->go(d->saetze[ri][zeile]); !st) {
        glMeldung(st.error().text);
        return false;
    }
    // Taken before the first write; `fertig` compares with it, so geaendert is sent only when a
    // cursor really moved and not each time a cell is left.
    const quint64 vorher = vz::stap::stapelcursorStand(*d->sitzung);
    // Refills the grids after a refusal too, so that the cells show what the cursors hold and not
    // what was typed.
    const auto fertig = [&](bool weiter) {
        if (Status st = aktualisieren(); !st)
            glMeldung(st.error().text);
        if (vz::stap::stapelcursorStand(*d->sitzung) != vorher)
            emit geaendert();
        return weiter;
    };
    // Nothing is rolled back: fields written before the error remain, and `fertig` still reports
    // them through geaendert.
    const auto fehler = [&](const vz::db::Error &e) {
        glMeldung(e.text);
        return fertig(false);
    };

    // ---- key cells
    if (const std::optional<Nachschlagzelle> nz = nachschlagzelle(r, feld)) {
        // the unit is looked up on free-article rows only
        if (nz->schluessel == Stammschluessel::Einheit && c->number("artiart") != 1)
            return true;
        const QString key = tastenKey(r, zeile, feld);
        QString eingang = d->eingang.value(key, c->trimmedText(feld));
        QString wert = text.trimmed();
        if (nz->schluessel == Stammschluessel::Taetigkeit && wert != eingang) {
            // zero padding of setting `vornullenaart`
            const int n = ProjektUmgebung().text(QStringLiteral("vornullenaart")).trimmed().toInt();
            // With a width of 4, "12" becomes "000012", of which the last four characters, "0012",
            // are kept. An empty cell stays empty, and a value unchanged since entry is not
            // padded.
            if (n > 0 && !wert.isEmpty())
                wert = (QString(n, u'0') + wert).right(n);
        }
        // Ctrl+Enter asks for the choice whatever was typed; every other way out of the cell hands
        // the text over as typed input.
        const Nachschlagmodus modus = taste == Taste::StrgEnter ? Nachschlagmodus::Auswahl : Nachschlagmodus::Eingabe;
        // The lookup fills copies of the rows, and zurueckschreiben then carries just the
        // differences back. A detail cell can also change fields of its line, so the line is
        // copied as well, provided its cursor stands on a row.
        RowValues zeilenwerte = c->row();
        const RowValues zeileVorher = zeilenwerte;
        Cursor *linie = d->cursor(Raster::Stapel);
        const bool detail = r != Raster::Stapel;
        RowValues linienwerte;
        if (detail && linie && linie->onRow())
            linienwerte = linie->row();
        const RowValues linieVorher = linienwerte;
        // Emptied before each person lookup, so that it does not begin with a key left over from
        // an earlier one.
        if (nz->schluessel == Stammschluessel::Person)
            ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        auto e = vz::stap::nachschlagen(*d->sitzung, d->generation, nz->schluessel, modus, wert, eingang, zeilenwerte,
                                        detail && linie && linie->onRow() ? &linienwerte : nullptr, d->auswahl);
        if (!e)
            return fehler(e.error());
        if (Status st = zurueckschreiben(*c, zeileVorher, zeilenwerte); !st)
            return fehler(st.error());
        if (detail && linie && linie->onRow())
            if (Status st = zurueckschreiben(*linie, linieVorher, linienwerte); !st)
                return fehler(st.error());
        if (!e->meldung.isEmpty())
            glMeldung(e->meldung);
        // Only a lookup that took place and found something needs a follow-up: another person
        // needs actual times, another article the check of the material rows. The outcome of that
        // check is not shown here; only its failure stops the input.
        if (e->nachgeschlagen && e->gefunden) {
            if (nz->schluessel == Stammschluessel::Person) {
                auto summe = vz::stap::stapelsumme(*d->sitzung);
                if (!summe)
                    return fehler(summe.error());
                if (Status st = vz::stap::istzeitSetzen(*d->sitzung, d->generation, *summe); !st)
                    return fehler(st.error());
            } else if (nz->schluessel == Stammschluessel::Artikel) {
                auto p = vz::stap::artitesten(*d->sitzung, d->generation, false);
                if (!p)
                    return fehler(p.error());
            }
        }
        bool weiter;
        // Rule B looks at the key the lookup handed back, rule A at the cell after the write-back,
        // where "0" counts as empty. The unit replaces its rule A result with a test of the
        // number, so a unit of 0 holds the user in the cell.
        if (nz->regelB)
            weiter = !e->awKey.isEmpty();
        else
            weiter = !c->trimmedText(feld).isEmpty() && c->trimmedText(feld) != u"0";
        if (nz->schluessel == Stammschluessel::Einheit)
            weiter = c->number("einheit") != 0;
        // Once the key is accepted, its entry value is forgotten and the next one is read from the
        // cursor. After a refusal, the value returned by the lookup is kept for the next attempt
        // in the same cell.
        if (weiter)
            d->eingang.remove(key);
        else
            d->eingang.insert(key, e->eingangswert);
        return fertig(weiter);
    }

    // ---- time cells
    const bool zeitfeld = feld == u"dispvonuhr" || feld == u"dispbisuhr" || feld == u"vonuhr" || feld == u"bisuhr";
    if (zeitfeld) {
        // Matches both `dispbisuhr` of the lines and `bisuhr` of the detail rows; every other
        // field in this branch is a start time.
        const bool bis = feld.endsWith(u"bisuhr");
        // The staff branch leaves this default in place when the time was stored, so the default's
        // `ok` then decides whether the user may go on.
        Result<vz::stap::Zellergebnis> z = vz::stap::Zellergebnis{};
        if (r == Raster::Stapel) {
            z = vz::stap::zeilenzeitSetzen(*d->sitzung, d->generation, d->e, d->dauerquellen(), bis, text);
        } else if (r == Raster::Fuma) {
            z = vz::stap::fahrzeugzeitSetzen(*d->sitzung, d->generation, d->e, bis, text);
        } else {
            // a staff row's time is stored as typed once it is a clock time
            const QString zeit = vz::stap::uhrzeitEingabe(text);
            // Only the one time field is written for a staff row; its hours and minutes are not
            // derived from the two times here.
            const vz::stap::Pruefergebnis p = vz::stap::checkuhrzeit(zeit);
            if (!p.ok)
                z = vz::stap::Zellergebnis{false, p.meldung};
            else if (Status st = c->replace(feld, zeit); !st)
                return fehler(st.error());
        }
        if (!z)
            return fehler(z.error());
        if (!z->meldung.isEmpty())
            glMeldung(z->meldung);
        // A line's time can change the sum of the batch, from which the actual times of the staff
        // are set. Times of vehicle and staff rows do not take this step.
        if (z->ok && r == Raster::Stapel) {
            auto summe = vz::stap::stapelsumme(*d->sitzung);
            if (!summe)
                return fehler(summe.error());
            if (Status st = vz::stap::istzeitSetzen(*d->sitzung, d->generation, *summe); !st)
                return fehler(st.error());
        }
        return fertig(z->ok);
    }

    // ---- texts and numbers
    const int s = spalte(r, feld);
    // A field that is no column of this grid is let go without storing anything.
    if (s < 0)
        return true;
    const Spalte &sp = d->spaltenVon(r)[s];
    if (sp.art != Art::Zahl) {
        if (Status st = c->replace(feld, sp.gross ? text.toUpper() : text); !st)
            return fehler(st.error());
        return fertig(true);
    }
    const std::optional<double> zahlwert = zahlLesen(text);
    // Reached only by text that is no number in either notation; an empty cell has already become
    // 0.
    if (!zahlwert) {
        glMeldung(QStringLiteral("Bitte geben Sie eine Zahl ein."));
        return fertig(false);
    }
    const double v = *zahlwert;
    Status st;
    if (r == Raster::Fuma && (feld == u"anzstd" || feld == u"anzstdanz")) {
        auto z = vz::stap::fahrzeugstundenSetzen(*d->sitzung, d->e, v);
        if (!z)
            return fehler(z.error());
    } else if (r == Raster::Pers && (feld == u"anzstd" || feld == u"anzstdanz")) {
        // the staff row's duration: hours, h,mm figure and minutes alike
        const int minuten = feld == u"anzstd" ? qRound(v * 60) : mtDezZeitInMin(v);
        // Typing 1,30 in the h,mm view gives 90 minutes and 1.5 hours; typing 1,5 in the decimal
        // view gives the same 90 minutes and 1.30 as the h,mm figure. Rounding to six places turns
        // 20 minutes into 0.333333 hours.
        const double stunden = glTimeRound(minuten / 60.0, 6);
        // All three fields go in with one replace, because colour and both views read different
        // ones of them; the field the user typed into keeps the typed figure.
        st = c->replace(RowValues{{QStringLiteral("anzstd"), feld == u"anzstd" ? v : stunden},
                                  {QStringLiteral("anzstdanz"), feld == u"anzstd" ? mtDezInStdMin(v)
                                                                                  : (minuten == 0 ? 0.0 : v)},
                                  {QStringLiteral("anzmin"), minuten}});
    } else if (feld == u"km" || feld == u"pauschal" || feld == u"einheit") {
        // These fields take whole numbers: 12,6 km is stored as 13.
        st = c->replace(feld, qRound(v));
    } else {
        // The remaining numbers, such as quantity, price and a line's decimal hours, are stored as
        // typed and without rounding.
        st = c->replace(feld, v);
    }
    if (!st)
        return fehler(st.error());
    return fertig(true);
}

// Runs the library's check over the vehicle or material rows when the focus leaves their grid; the
// other two grids have none. The check can change the cursors, so the grids are refilled and
// geaendert is sent if the stand moved. Only a failure to run it is returned, not what it found.
Status KorrekturMobilGrids::rasterVerlassen(Raster r)
{
    Result<vz::stap::Pruefergebnis> p = vz::stap::Pruefergebnis{};
    const quint64 vorher = vz::stap::stapelcursorStand(*d->sitzung);
    if (r == Raster::Fuma)
        p = vz::stap::fumatesten(*d->sitzung, false, d->e.zeitansicht != 0);
    else if (r == Raster::Arti)
        p = vz::stap::artitesten(*d->sitzung, d->generation, false);
    else
        return {};
    if (!p)
        return p.error();
    if (Status st = aktualisieren(); !st)
        return st;
    if (vz::stap::stapelcursorStand(*d->sitzung) != vorher)
        emit geaendert();
    return {};
}
