/*
 * Builds an entry mask for the technical data of one vehicle or machine from a static description
 * of frames and fields, and binds the entries to columns of fumateda. A choice in the lookup runs
 * through fahrzeugZeigen, which seeks the matching row, sets the enabled state of the entries and
 * refreshes them. The position of the main cursor is the shared state: enabling, saving and
 * testing ask whether it stands on a row. Speichern first brings the key columns of that row in
 * line with the lookup, then hands over to the base class, while testen adds two counts taken from
 * the database.
 */
#include "forms/fuhrpark/stfutd.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

const QString kTd = QStringLiteral("fumateda");

// Table buffering holds changed rows back until a table update or a discard, which is what lets
// the user move from vehicle to vehicle before saving.
vz::db::CursorObject tabelle(const char *name, const QString &quelle, const QString &ordnung, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = quelle;
    c.order = ordnung;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// The fields of the form: name, label and entry length, in the frames they
// stand in.
struct Tdfeld {
    // Column name in fumateda. It also gives the object name, so "kw" becomes "get_kw", and feld()
    // finds the entry by that.
    const char *feld;
    const char *label;
    // Longest input in characters, passed to setMaxLaenge; the layout does not depend on it.
    int laenge;
};
// One group box with its fields. Its place in the list decides its place in the grid.
struct Tdrahmen {
    const char *titel;
    QList<Tdfeld> felder;
};
// The list is built on the first call and handed out by reference afterwards. Its order matters:
// frame 0 gets the date of first registration built in after its first field, and the fields enter
// felder in this order.
const QList<Tdrahmen> &rahmen()
{
    static const QList<Tdrahmen> r{
        {" Zulassung ",
         {{"kennzeichen", "Kennzeichen", 12},
          {"key1", "Schlüsselnr. 1", 12},
          {"key2", "Schlüsselnr. 2", 10},
          {"key3", "Schlüsselnr. 3", 10},
          {"serie_nr", "Seriennr.", 20},
          {"baujahr", "Baujahr", 10}}},
        {" Motor ",
         {{"antrieb", "Antrieb", 30},
          {"maxkmh", "Höchstgeschw. km/h", 10},
          {"kw", "Kw", 10},
          {"ps", "PS", 10},
          {"hubraum", "Hubraum", 10},
          {"kraftstoff", "Kraftstoff", 10},
          {"tankinhalt", "Tankinhalt", 10}}},
        {" Maße und Gewichte ",
         {{"nutzlast", "Nutzlast", 10},
          {"rauminhalt", "Rauminhalt", 10},
          {"sitzplatz", "Sitzplätze", 10},
          {"stehplatz", "Stehplätze", 10},
          {"liegeplatz", "Liegeplätze", 10},
          {"lang", "Lang", 10},
          {"breit", "Breit", 10},
          {"hoch", "Hoch", 10},
          {"leergw", "Leergewicht", 10},
          {"gesamtgw", "Zul. Gesamtgewicht", 10}}},
        {" Achsen ",
         {{"achslast_v", "Achslast vorne", 10},
          {"achslast_m", "mitte", 10},
          {"achslast_h", "hinten", 10},
          {"anz_rad", "Anz. Räder", 10},
          {"anz_achsen", "Anz. Achsen", 10},
          {"antr_achsen", "Antriebsachsen", 10}}},
        {" Bereifung ", {{"reifen_v", "vorne", 20}, {"reifen_m", "mitte", 20}, {"reifen_h", "hinten", 20}}},
        {" Bremsen, Druck ", {{"druck_br1", "Einleitungsbremse", 10}, {"druck_br2", "Zweileitungsbremse", 10}}},
        {" Anhängerkupplung ",
         {{"kupl_form", "Form", 10},
          {"kupl_gro", "Größe", 10},
          {"kupl_pz", "Prüfzeichen", 10},
          {"ahlast_gb", "Anhängelast gebremst", 10},
          {"ahlast_ugb", "ungebremst", 10}}},
        {" Geräusch ", {{"stand_dez", "Standgeräusch dB (A)", 10}, {"fahr_dez", "Fahrgeräusch dB (A)", 10}}},
    };
    return r;
}

} // namespace

// A blank kind falls back to cFumaSatzart, a given one is upper-cased. The number is just
// remembered here; Init seeks it once the base class has done its part.
stfutd::stfutd(const QString &satzart, const QString &fumaNr, QWidget *parent)
    : frmstammdaten(QStringLiteral("stfutd"), parent), m_nummer(fumaNr.trimmed())
{
    setObjectName(QStringLiteral("stfutd"));
    cProgrammname = QStringLiteral("stfutd");
    cToolBar = QStringLiteral("tbspeichernrueckgaengig");
    setWindowTitle(QStringLiteral("Technische Daten"));
    // with arguments the kind given, else the public one
    cSatzart = satzart.trimmed().isEmpty() ? cFumaSatzart.trimmed() : satzart.trimmed().toUpper();
    // The vehicle table is read-only here; the form changes fumateda alone.
    DataEnvironment().cursors().append(tabelle("Cursor1", QStringLiteral("fuma"), QStringLiteral("fuma_1"), true));
    DataEnvironment().cursors().append(tabelle("Cursor2", kTd, QStringLiteral("fumateda_1"), false));
    InitialSelectedAlias = kTd;
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    // Comes after cSatzart is set, because the label and the lookup take the kind from it.
    aufbauen();
}

stfutd::~stfutd() = default;

// Hides the search controls of the base form, puts the vehicle lookup in their place and lays the
// frames out in a grid of two columns.
void stfutd::aufbauen()
{
    getcboSuch->hide();
    getcboSuch->setEnabled(false);
    Labfuehrungstext1->hide();
    Lin3d1->hide();

    labFuma = new labfuehrungstext(cSatzart == QLatin1String("M") ? QStringLiteral("Maschine")
                                                                  : QStringLiteral("Fahrzeug"),
                                   this);
    getFuma = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), this);
    getFuma->setObjectName(QStringLiteral("getFuma"));
    getFuma->setEigenschaft(QStringLiteral("satzart"), cSatzart);
    // The handling of the lookup class runs first, so that fahrzeugZeigen reads the key it leaves
    // behind. The row is shown again whatever that handling returned, and its result is passed on
    // to the caller.
    getFuma->eigenesKlicken = [this](int modus) {
        const bool ok = getFuma->klassenKlicken(modus);
        fahrzeugZeigen();
        return ok;
    };
    getFuma->setMinimumWidth(360);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(labFuma);
    kopf->addWidget(getFuma, 1);
    kopf->addWidget(labAendernNeu);

    auto *raster = new QGridLayout;
    int nr = 0;
    for (const Tdrahmen &r : rahmen()) {
        auto *box = new QGroupBox(QString::fromUtf8(r.titel), this);
        auto *g = new QGridLayout(box);
        int zeile = 0;
        // The date entry must exist before the field loop, which places it. It is not added to
        // felder, so CursorFuellen has to treat it separately.
        if (nr == 0) {
            getZulassdat = new getdatum(box);
            getZulassdat->setObjectName(QStringLiteral("getZulassdat"));
            getZulassdat->setControlSource(kTd + QStringLiteral(".zulassdat"));
        }
        for (const Tdfeld &f : r.felder) {
            auto *e = new geteingabefeld(box);
            e->setObjectName(QStringLiteral("get_") + QLatin1String(f.feld));
            e->setControlSource(kTd + u'.' + QLatin1String(f.feld));
            e->setMaxLaenge(f.laenge);
            g->addWidget(new labfuehrungstext(QString::fromUtf8(f.label), box), zeile, 0);
            g->addWidget(e, zeile, 1);
            felder.append(e);
            ++zeile;
            // zeile has just become 1 after the first field. The date takes row 1, and the next
            // field, key1, moves to row 2.
            if (nr == 0 && zeile == 1) {
                g->addWidget(new labfuehrungstext(QStringLiteral("Tag der ersten Zulassung"), box), zeile, 0);
                g->addWidget(getZulassdat, zeile, 1);
                ++zeile;
            }
        }
        // Two frames stand side by side: frame 5 goes to row 5 / 2 = 2, column 5 % 2 = 1, and the
        // eight frames fill four rows.
        raster->addWidget(box, nr / 2, nr % 2);
        ++nr;
    }
    auto *aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addLayout(raster);
    resize(780, 640);
}

// Takes the bare column name and compares it with the object names given in aufbauen. An unknown
// name gives nullptr, and so does "zulassdat", which is not in the list; callers must check.
geteingabefeld *stfutd::feld(const QString &name) const
{
    for (geteingabefeld *e : felder)
        if (e->objectName() == QStringLiteral("get_") + name)
            return e;
    return nullptr;
}

// First part of the index key, one character wide in any case: an empty kind becomes a blank, so
// the number behind it keeps its position.
QString stfutd::kennung() const
{
    return cSatzart.left(1).leftJustified(1, u' ');
}

// The filters are set before the base class runs, so that it meets tables already limited to the
// kind; the row is sought after it. A refused filter or a failed base Init stops the opening.
bool stfutd::Init()
{
    if (cSatzart == QLatin1String("F") || cSatzart == QLatin1String("M")) {
        for (const char *alias : {"fuma", "fumateda"})
            if (vz::db::Cursor *c = cursor(QLatin1String(alias)))
                if (const vz::db::Status s = c->setFilter(vz::db::Condition::eq(QStringLiteral("satzart"), cSatzart));
                    !s) {
                    glDatenfehler(s.error());
                    return false;
                }
    }
    if (!frmstammdaten::Init())
        return false;
    getFuma->leeren();
    // The search moves the cursor as well as answering. The lookup takes the number just when a
    // row was found, so that it does not name a vehicle whose data are not shown.
    if (!m_nummer.isEmpty() && zeileSuchen(m_nummer)) {
        getFuma->setSchluessel(m_nummer);
        if (getFuma->artfeld())
            getFuma->artfeld()->setWert(cSatzart);
        getFuma->Refresh();
    } else if (!m_nummer.isEmpty()) {
        // no technical data for that number: no vehicle chosen, no row shown
        zeileSuchen(QString());
    }
    CursorFuellen();
    Refresh();
    // Reset last, so that nothing done while filling the form counts as a change by the user.
    lGeaendert = false;
    return true;
}

// Returns true with the cursor on the row of that number. An empty number or a miss leaves it
// behind the last row. A database error is reported and also gives false, with the position then
// not settled.
bool stfutd::zeileSuchen(const QString &nummer)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    bool gefunden = false;
    vz::db::Status s = c->setOrder(QStringLiteral("fumateda_1"));
    if (s.ok() && !nummer.trimmed().isEmpty()) {
        // The key is the kind and the number in capitals, padded to 20 characters: kind F with
        // "ab12" seeks "FAB12" followed by 16 blanks. Without the padding it would not have the
        // full key width.
        const auto r = c->seek(kennung() + nummer.trimmed().toUpper().leftJustified(20, u' '));
        if (!r)
            s = r.error();
        else
            gefunden = *r;
    }
    if (s.ok() && !gefunden) {
        // no row: the fields stand empty behind the last row
        s = c->last();
        // In an empty table last() finds no row, and there is nothing to step over.
        if (s.ok() && c->onRow())
            s = c->skip(1);
    }
    if (!s.ok())
        glDatenfehler(s.error());
    return gefunden;
}

// The order counts: CursorFuellen judges the position that the search has just set, and the
// refresh then shows it.
void stfutd::fahrzeugZeigen()
{
    zeileSuchen(getFuma->schluesselLeer() ? QString() : getFuma->schluesselText());
    CursorFuellen();
    Refresh();
}

// Entries are open just on a row and with nStatus 2, the same value Speichern asks for before it
// touches the key. Without a row, input would have no record to go to.
bool stfutd::CursorFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    for (geteingabefeld *e : felder)
        e->setEnabled(zeile && nStatus == 2);
    getZulassdat->setEnabled(zeile && nStatus == 2);
    return true;
}

// With a status other than 2 the base class decides alone. Otherwise a vehicle must be chosen, and
// the key of the shown row is adjusted before the base class saves.
bool stfutd::Speichern()
{
    if (nStatus != 2)
        return frmstammdaten::Speichern();
    if (getFuma->schluesselLeer()) {
        glMeldung(cSatzart == QLatin1String("F") ? QStringLiteral("Sie haben kein Fahrzeug ausgewählt !")
                                                 : QStringLiteral("Sie haben keine Maschine ausgewählt !"));
        return false;
    }
    // the shown row takes the chosen vehicle's kind and number
    vz::db::Cursor *c = hauptTabelle();
    // Without a row there is no key to adjust, yet the save goes on, since rows of vehicles shown
    // earlier may still wait in the buffer.
    if (c && c->onRow()) {
        const QString nr = getFuma->schluesselText().trimmed();
        // The kind held by the lookup wins if it has text; otherwise the kind of the form counts.
        const QString art = getFuma->artfeld() && !getFuma->artfeld()->text().trimmed().isEmpty()
            ? getFuma->artfeld()->text().trimmed()
            : cSatzart;
        // Compared after trimming and replaced just on a difference, so that saving does not by
        // itself write to a row that already fits.
        if (c->value(QStringLiteral("satzart")).toString().trimmed() != art
            || c->value(QStringLiteral("fuma_nr")).toString().trimmed() != nr)
            if (const vz::db::Status s = c->replace({{QStringLiteral("satzart"), art}, {QStringLiteral("fuma_nr"), nr}});
                !s) {
                glDatenfehler(s.error());
                return false;
            }
    }
    return frmstammdaten::Speichern();
}

// Checks the key of the shown row against the database after the base class has passed it. Without
// a row there is nothing to check. A failed count refuses the save, since neither rule could then
// be confirmed.
bool stfutd::testen()
{
    if (!frmstammdaten::testen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return true;
    const QString art = c->value(QStringLiteral("satzart")).toString().trimmed();
    const QString nr = c->value(QStringLiteral("fuma_nr")).toString().trimmed();
    const auto sitzung = datensitzung();
    const auto fahrzeug = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT count(*) FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"), {art, nr}));
    const auto daten = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT count(*) FROM {fumateda} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"), {art, nr}));
    if (!fahrzeug || !daten) {
        glDatenfehler(!fahrzeug ? fahrzeug.error() : daten.error());
        return false;
    }
    if (fahrzeug->rows.isEmpty() || fahrzeug->rows.front().value(0).toLongLong() == 0) {
        glFehler(QStringLiteral("Sie müssen ein Fahrzeug/ eine Maschine auswählen !"));
        return false;
    }
    // One hit is the normal case, the vehicle's own row. From 2 on a second row bears the same
    // kind and number, and the lookup could no longer tell them apart.
    if (!daten->rows.isEmpty() && daten->rows.front().value(0).toLongLong() > 1) {
        glFehler(QStringLiteral("Technische Daten zu diesem Fahrzeug/ dieser Maschine sind bereits angelegt !"));
        return false;
    }
    return true;
}
