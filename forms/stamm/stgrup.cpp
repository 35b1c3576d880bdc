/*
 * Maintains the groups of one kind, whose letter decides the titles, the lookup and the table the
 * members come from. While a card is open its members live in the grid: CursorFuellen unpacks them
 * from the field beweg, adding and removing change only the grid, and testen packs the grid back
 * into beweg. After a save or deletion listenFuellen rebuilds the navigation and the filter, and
 * CursorFuellen the grid. In kind "T" the groups that carry an order's number are kept out of the
 * navigation, the filter and new keys.
 */
#include "forms/stamm/stgrup.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/webspiegel.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kTabelle = QStringLiteral("grup");
const QString kNummer = QStringLiteral("grup_nr");

// What the members of a kind are.
struct Gruppenart {
    QString art;
    QString titel;
    // Singular word for the group, handed to the deletion check in LoeschenTesten.
    QString wort;
    QString lookup;
    // Table, key column and name column are inserted as identifiers into the query of
    // mitgliedName, so they must be fixed names from gruppenart and not user input.
    QString tabelle;
    QString schluessel;
    QString name;
    // Width of one member key in beweg: 10 for activities, 20 for the other kinds. It must fit the
    // key of the member table, since the readers of the groups compare full-width keys.
    int breite;
};

Gruppenart gruppenart(const QString &art)
{
    if (art == QLatin1String("A"))
        return {art, QStringLiteral("Auftragsgruppen"), QStringLiteral("Auftragsgruppe"),
                QStringLiteral("suchenauftragneu"), QStringLiteral("auftkopf"), QStringLiteral("auft_nr"),
                QStringLiteral("text"), 20};
    if (art == QLatin1String("O"))
        return {art, vz::kl::installationsWort("labObje", "Objekt") + QStringLiteral(" - Gruppen"),
                QStringLiteral("Objektgruppe"), QStringLiteral("suchenobjeeinzeln"), QStringLiteral("obje"),
                QStringLiteral("obje_nr"), QStringLiteral("bez"), 20};
    if (art == QLatin1String("K"))
        return {art, QStringLiteral("Kostenstellengruppen"), QStringLiteral("Kostenstellengruppe"),
                QStringLiteral("suchenkost"), QStringLiteral("kost"), QStringLiteral("kost_nr"),
                QStringLiteral("bez"), 20};
    if (art == QLatin1String("H"))
        return {art,
                vz::kl::installationsWort("labUhst", "Ausgabe-Hhst.") + QStringLiteral(" / ")
                    + vz::kl::installationsWort("labEhst", "Einnahme-Hhst.") + QStringLiteral(" - Gruppen"),
                QStringLiteral("Haushaltsstellengruppe"), QStringLiteral("suchenhhst"), QStringLiteral("hhst"),
                QStringLiteral("hhst_nr"), QStringLiteral("bez"), 20};
    // Also the result for an empty or unknown letter. The returned art is then "T", not the letter
    // passed in, so callers go on with a valid kind.
    return {QStringLiteral("T"), QStringLiteral("Tätigkeitsgruppen"), QStringLiteral("Tätigkeitsgruppe"),
            QStringLiteral("suchenaart"), QStringLiteral("aart"), QStringLiteral("aart_nr"), QStringLiteral("bez"),
            10};
}

// The numbers of the activity groups that are the lists of orders.
std::optional<QStringList> auftragslisten(vz::db::Session &sitzung)
{
    // An order's list is recognised only by its number: a "T" group counts as one as soon as an
    // order with the same number exists.
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT g.\"grup_nr\" FROM {grup} g WHERE g.\"typ\" = 'T' AND EXISTS (SELECT 1 FROM {auftkopf} "
                       "a WHERE a.\"auft_nr\" = g.\"grup_nr\")")));
    if (!r) {
        // An empty optional means the read failed, an empty list that there are no such groups.
        // The caller must stop on the first, or it would show orders' lists as ordinary groups.
        glDatenfehler(r.error());
        return std::nullopt;
    }
    QStringList out;
    for (const QList<QVariant> &z : r->rows)
        out.append(vz::db::trimRight(z.value(0).toString()));
    return out;
}

} // namespace

stgrup::stgrup(const QString &art, QWidget *parent) : frmstammdaten(QStringLiteral("stgrup"), parent)
{
    // Only the first letter counts, without regard to case: " obje" becomes "O". m_art is taken
    // from the result, so "X" ends up as "T".
    const Gruppenart a = gruppenart(art.trimmed().toUpper().left(1));
    m_art = a.art;
    setObjectName(QStringLiteral("stgrup"));
    cProgrammname = QStringLiteral("stgrup");
    setWindowTitle(a.titel);
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("grup_1"), QStringLiteral("Cursor1")));
    // the lookup reads the member table under its own alias
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(a.tabelle, QStringLiteral("Cursor2")));
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")}, {QStringLiteral("typ")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getGrup_nr = new getnummer(this);
    getGrup_nr->setObjectName(QStringLiteral("getGrup_nr"));
    getGrup_nr->setControlSource(QStringLiteral("grup.grup_nr"));
    getGrup_nr->setFormat(QStringLiteral("!K"));
    getGrup_nr->setMaxLaenge(20);
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("grup.bez"));
    getMitglied = vz::kl::suchenErzeugen(a.lookup, this);
    getMitglied->setObjectName(QStringLiteral("getMitglied"));
    if (m_art == QLatin1String("H"))
        getMitglied->setEigenschaft(QStringLiteral("typ"), QStringLiteral("UE"));
    grdMitglieder = new getgrid(this);
    grdMitglieder->setObjectName(QStringLiteral("grdMitglieder"));
    grdMitglieder->setColumnCount(2);
    grdMitglieder->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")});
    grdMitglieder->horizontalHeader()->setStretchLastSection(true);
    grdMitglieder->verticalHeader()->setDefaultSectionSize(22);
    grdMitglieder->setColumnWidth(0, 160);
    // Cells cannot be typed into, so members change only through the two buttons, whose handlers
    // check the state and set lGeaendert.
    grdMitglieder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMitglieder->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdHinzufuegen = new QPushButton(QStringLiteral("\u0026Hinzufügen"), this);
    cmdHinzufuegen->setObjectName(QStringLiteral("cmdHinzufuegen"));
    connect(cmdHinzufuegen, &QPushButton::clicked, this, [this] { mitgliedHinzufuegen(); });
    cmdEntfernen = new QPushButton(QStringLiteral("\u0026Entfernen"), this);
    cmdEntfernen->setObjectName(QStringLiteral("cmdEntfernen"));
    // The current row is read at the moment of the click. It is -1 when no row is current, which
    // mitgliedEntfernen turns away.
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] { mitgliedEntfernen(grdMitglieder->currentRow()); });

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getGrup_nr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 3);
    zeitstamm::zeile(raster, 4, QStringLiteral("Mitglied"), getMitglied, 0, 2);
    raster->addWidget(cmdHinzufuegen, 4, 3);
    raster->addWidget(grdMitglieder, 5, 0, 1, 4);
    raster->addWidget(cmdEntfernen, 6, 3);
    // The row of the member grid takes all additional height when the window grows.
    raster->setRowStretch(5, 1);
    resize(600, 480);
}

stgrup::~stgrup() = default;

// Combo and filter are built together from the same exclusions; if they differed, the user could
// pick a group the table hides or browse to one the combo lacks.
bool stgrup::listenFuellen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = hauptTabelle();
    auto *suche = zeitstamm::navigation(this);
    if (!sitzung || !c || !suche)
        return false;
    // Starts with the kind alone and gains one "not equal" condition per order's list. With lists
    // under numbers 100 and 200 the filter reads: typ is T, grup_nr is not 100, grup_nr is not
    // 200.
    vz::db::Condition filter = vz::db::Condition::eq(QStringLiteral("typ"), m_art);
    // Preset to an empty list, so the other kinds exclude nothing and only a failed query for "T"
    // leaves it without a value. auftragslisten has already reported that error.
    std::optional<QStringList> auftraege = QStringList();
    if (m_art == QLatin1String("T"))
        auftraege = auftragslisten(*sitzung);
    if (!auftraege)
        return false;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"grup_nr\", \"bez\" FROM {grup} WHERE \"typ\" = ? ORDER BY \"grup_nr\""), {m_art}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // The blank first row is entry 1, so the groups start at entry 2; getcboSuchValid relies on
    // this.
    QList<QList<QVariant>> zeilen{{QString(), QString()}};
    QStringList ausgeschlossen;
    for (const QList<QVariant> &z : r->rows) {
        // Trimmed on the right like the numbers from auftragslisten, otherwise padded values would
        // not be found in that list.
        const QString nr = vz::db::trimRight(z.value(0).toString());
        if (auftraege->contains(nr))
            continue;
        zeilen.append({nr, vz::db::trimRight(z.value(1).toString())});
    }
    // the orders' lists stay out of navigation as well
    for (const QString &nr : std::as_const(*auftraege))
        filter = filter && vz::db::Condition::ne(kNummer, zeitstamm::code(nr, 20));
    suche->setZeilen(zeilen);
    if (const vz::db::Status s = c->setFilter(filter); !s) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

std::optional<std::optional<QString>> stgrup::mitgliedName(vz::db::Session &sitzung, const QString &nr) const
{
    const Gruppenart a = gruppenart(m_art);
    // Identifiers cannot be bound as parameters, so they are put into the text, while the number
    // itself is bound.
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT \"%1\" FROM {%2} WHERE \"%3\" = ? LIMIT 1").arg(a.name, a.tabelle, a.schluessel),
        {vz::db::trimRight(nr)}));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    // No row is a valid answer: the outer optional is filled and the inner one empty, which
    // callers tell apart from a read failure.
    if (r->rows.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(vz::db::trimRight(r->rows.front().value(0).toString()));
}

void stgrup::zeileAnhaengen(const QString &nummer, const QString &name)
{
    // The old row count is the index of the new row. The table widget takes ownership of the
    // items.
    const int z = grdMitglieder->rowCount();
    grdMitglieder->setRowCount(z + 1);
    grdMitglieder->setItem(z, 0, new QTableWidgetItem(nummer));
    grdMitglieder->setItem(z, 1, new QTableWidgetItem(name));
}

QStringList stgrup::mitglieder() const
{
    QStringList out;
    // Follows the grid from top to bottom, which fixes the order in which testen stores the
    // members. Only trailing blanks are cut; leading ones belong to the key.
    for (int z = 0; z < grdMitglieder->rowCount(); ++z)
        if (const QTableWidgetItem *i = grdMitglieder->item(z, 0))
            out.append(vz::db::trimRight(i->text()));
    return out;
}

void stgrup::mitgliedHinzufuegen()
{
    // Members can change only while nStatus is 2, the same condition under which Init leaves the
    // lookup and buttons enabled.
    if (nStatus != 2 || getMitglied->schluesselLeer())
        return;
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    const QString nr = vz::db::trimRight(getMitglied->schluesselText());
    // Both sides are trimmed on the right, so "A1  " counts as a duplicate of "A1". The comparison
    // is case-sensitive.
    if (nr.trimmed().isEmpty() || mitglieder().contains(nr))
        return;
    const auto sitzung = datensitzung();
    // Without a session the result is empty as after a read failure, and nothing is added in
    // either case.
    const auto name = sitzung ? mitgliedName(*sitzung, nr) : std::nullopt;
    if (!name)
        return;
    // The query worked but found no record: the number is refused and the lookup keeps its entry,
    // so it can be corrected.
    if (!*name) {
        glFehler(QStringLiteral("%1 ist nicht vorhanden!").arg(nr.trimmed()));
        return;
    }
    zeileAnhaengen(nr, **name);
    getMitglied->leeren();
    lGeaendert = true;
}

void stgrup::mitgliedEntfernen(int zeile)
{
    // The range check also catches -1. The removal touches only the grid; beweg keeps the member
    // until testen rewrites it.
    if (nStatus != 2 || zeile < 0 || zeile >= grdMitglieder->rowCount())
        return;
    grdMitglieder->removeRow(zeile);
    lGeaendert = true;
}

bool stgrup::CursorFuellen()
{
    // Cleared before the checks, so that a card without a current row shows no members of the
    // group seen before.
    grdMitglieder->setRowCount(0);
    const vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (c && c->onRow() && sitzung) {
        for (const QString &nr : glSchluesselLesen(c->value(QStringLiteral("beweg")).toString())) {
            // a member whose record has gone stays listed, marked
            const auto name = mitgliedName(*sitzung, nr);
            // Three cases: a failed read leaves the name blank, a missing record shows the marker
            // text, otherwise the name appears. The number is kept in all three, so the next
            // testen does not drop the member from beweg.
            zeileAnhaengen(nr, !name ? QString() : !*name ? QString::fromUtf16(vz::kl::fehltText) : **name);
        }
    }
    getMitglied->leeren();
    // Filling the grid is no edit by the user, so the mark is cleared at the end.
    lGeaendert = false;
    return true;
}

bool stgrup::Init()
{
    // The base comes first, as listenFuellen needs the session, the main table and the navigation
    // combo.
    if (!frmstammdaten::Init() || !listenFuellen())
        return false;
    // the filter came after the card stood on its first row
    if (vz::db::Cursor *c = hauptTabelle()) {
        tabelleWaehlen(c->alias());
        // Moves to the first row the new filter lets through; the row current until then may
        // belong to another kind.
        if (const vz::db::Status s = c->first(); !s)
            glDatenfehler(s.error());
    }
    if (nStatus != 2)
        for (QWidget *w : std::initializer_list<QWidget *>{getMitglied, cmdHinzufuegen, cmdEntfernen})
            w->setEnabled(false);
    // Needed because the row has moved since the base Init; the grid has to show the members of
    // the row now current.
    CursorFuellen();
    Refresh();
    return true;
}

void stgrup::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void stgrup::getcboSuchValid()
{
    auto *suche = zeitstamm::navigation(this);
    vz::db::Cursor *c = hauptTabelle();
    // Entry 1 is the blank line, so only entries from 2 on name a group. With a lower index the
    // table is not moved.
    if (suche && c && suche->listIndex() >= 2) {
        tabelleWaehlen(c->alias());
        vz::db::Status s = c->setOrder(QStringLiteral("grup_1"));
        if (s.ok()) {
            // The search key starts with the kind letter, since numbers are unique only within a
            // kind: number 100 of kind "T" is sought as "T" followed by the coded number.
            const auto gefunden = c->seek(m_art + zeitstamm::code(suche->liste(suche->listIndex(), 1), 20));
            if (!gefunden)
                s = gefunden.error();
        }
        // One status carries errors of both setOrder and seek, so a failure is reported once;
        // after a failed setOrder no seek is tried.
        if (!s.ok())
            glDatenfehler(s.error());
    }
    frmstammdaten::getcboSuchValid();
}

bool stgrup::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    // The card has no input field for the kind, so it is set here. Without it the new row would
    // fall outside the filter and the search key.
    if (const vz::db::Status s = c->replace(QStringLiteral("typ"), m_art); !s) {
        glDatenfehler(s.error());
        return false;
    }
    // The grid still holds the members of the previous group, and testen would write them into the
    // new one.
    grdMitglieder->setRowCount(0);
    lGeaendert = true;
    return true;
}

bool stgrup::testen()
{
    if (!frmstammdaten::testen())
        return false;
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = hauptTabelle();
    // Without a session or a current row there is nothing to check, which counts as passed.
    if (!sitzung || !c || !c->onRow())
        return true;
    const QString nr = vz::db::trimRight(c->value(kNummer).toString());
    // A negative record number marks a row that has not been stored yet; Speichern uses the same
    // test. The number is checked only for such rows.
    if (c->recno() < 0) {
        if (nr.trimmed().isEmpty()) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            return false;
        }
        // The kind is part of the key, so number 100 may exist once as "A" and once as "T".
        if (!vz::stamm::schluesselFrei(*sitzung, kTabelle, {QStringLiteral("typ"), kNummer}, {m_art, nr}))
            return false;
        if (m_art == QLatin1String("T")) {
            // under an order's number stands that order's list of activities
            const auto auftrag = vz::stamm::satzVorhanden(
                *sitzung, vz::stamm::Fundstelle{QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), {}}, nr);
            // An empty result means the check could not be made, and the save is refused just as
            // when the order exists.
            if (!auftrag)
                return false;
            if (*auftrag) {
                glFehler(QStringLiteral("Die Nummer %1 ist eine Auftragsnummer; unter ihr steht die Tätigkeitsliste "
                                        "des Auftrags.")
                             .arg(nr.trimmed()));
                return false;
            }
        }
    }
    if (c->value(QStringLiteral("bez")).toString().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        return false;
    }
    const int breite = gruppenart(m_art).breite;
    // Each member takes its width plus one CR: two activities give 2 x (10 + 1) = 22 characters,
    // two objects 2 x (20 + 1) = 42. This is where changes in the grid reach the row, so it has to
    // run before the row is written.
    const QString beweg = glSchluesselmemo(mitglieder(), breite);
    // Written only when the text differs, so a group with unchanged members gets no needless
    // change.
    if (c->value(QStringLiteral("beweg")).toString() != beweg)
        if (const vz::db::Status s = c->replace(QStringLiteral("beweg"), beweg); !s) {
            glDatenfehler(s.error());
            return false;
        }
    return true;
}

bool stgrup::LoeschenTesten()
{
    // References are looked up for activity groups only; for the other kinds this check allows the
    // deletion.
    if (m_art != QLatin1String("T"))
        return true;
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    using vz::stamm::Fundstelle;
    // Each Fundstelle names a table and the column that holds the group number, which is tgrup_nr
    // in auftkopf and auftplan and grup_nr in the rest. A new table that refers to activity groups
    // has to be added here. The session from datensitzung lives until the call has ended, so the
    // raw pointer stays valid.
    return vz::stamm::loeschenErlaubt(datensitzung().get(), gruppenart(m_art).wort, c->value(kNummer),
                                      {Fundstelle{QStringLiteral("tepekopf"), kNummer, QStringLiteral("Teams")},
                                       Fundstelle{QStringLiteral("teli"), kNummer, QStringLiteral("Teamlisten")},
                                       Fundstelle{QStringLiteral("auftkopf"), QStringLiteral("tgrup_nr"),
                                                  QStringLiteral("Aufträge")},
                                       Fundstelle{QStringLiteral("auftplan"), QStringLiteral("tgrup_nr"),
                                                  QStringLiteral("Planungen")},
                                       Fundstelle{QStringLiteral("auft"), kNummer, QStringLiteral("Anfragen")}});
}

bool stgrup::Speichern()
{
    const vz::db::Cursor *c = hauptTabelle();
    // Has to be read before the base saves, because a stored row no longer shows that it was new.
    // It decides between insert and update in the web database.
    const bool neu = c && c->onRow() && c->recno() < 0;
    if (!frmstammdaten::Speichern())
        return false;
    // The table is fetched again after the save, so the mirroring works on the row as it stands
    // now.
    c = hauptTabelle();
    if (vz::kl::webauftragAn() && c && c->onRow())
        vz::kl::webAktualisieren(neu ? vz::kl::webEinfuegen(*c) : vz::kl::webAendern(*c, vz::kl::webSchluessel(*c)));
    // Number or name may have changed, so the combo and filter are rebuilt first and the grid
    // after them.
    return zeitstamm::danach(this, true, [this] {
        listenFuellen();
        CursorFuellen();
    });
}

bool stgrup::Loeschen()
{
    const vz::db::Cursor *c = hauptTabelle();
    // The key is copied before the deletion, as the row cannot supply it afterwards. Without a
    // table it stays empty and nothing is mirrored.
    const QList<QVariant> schluessel = c ? vz::kl::webSchluessel(*c) : QList<QVariant>();
    if (!frmstammdaten::Loeschen())
        return false;
    if (vz::kl::webauftragAn() && !schluessel.isEmpty())
        vz::kl::webAktualisieren(vz::kl::webLoeschen(kTabelle, schluessel));
    return zeitstamm::danach(this, true, [this] {
        listenFuellen();
        CursorFuellen();
    });
}

void stgrupAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stgrup"), [](const QVariantList &args) {
        // A missing argument becomes an empty kind, which gruppenart turns into "T". The form is a
        // local object and is destroyed once runModal returns.
        stgrup form(args.isEmpty() ? QString() : args.front().toString());
        vz::ui::formRunner().runModal(form);
    });
}
