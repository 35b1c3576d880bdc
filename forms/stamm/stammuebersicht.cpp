/*
 * Builds a master list and its detail form from a single Uebersichtsbeschreibung, so that a new
 * list needs data and not a new class. The list turns the description into cursors, an optional
 * filter panel and two columns; the detail makes one control per described field and keeps field
 * and control paired in m_controls. Both work on the row of hauptTabelle(). On saving, the detail
 * writes the key, the name and the other fields into that row, stores them and reports the number
 * to the list, which hands it on in "toawkey" when it closes. A deletion is refused while
 * references exist, with deactivation as the way out where the description allows it.
 */
#include "forms/stamm/stammuebersicht.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QColor>
#include <QRegularExpression>

using vz::kl::suchenfeld;

namespace stammue {

namespace {

// Light red for deactivated rows, handed out by the list's farbe callback.
const QColor kDeaktiv(255, 200, 200);

// Table buffering keeps a replace pending until an update such as glTableUpdate stores it;
// deaktivieren relies on this to take its change back when the save fails.
vz::db::CursorObject cursorObjekt(const QString &name, const QString &tabelle, const QString &tag, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = name;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = tabelle;
    c.order = tag;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// Strips trailing blanks from text and passes other types through. A stored "12   " thus becomes
// "12" and equals the typed key, while leading blanks stay significant.
QVariant gebunden(const QVariant &wert)
{
    return wert.typeId() == QMetaType::QString ? QVariant(vz::db::trimRight(wert.toString())) : wert;
}

} // namespace

// ------------------------------------------------------------ the overview

uebersicht::uebersicht(Uebersichtsbeschreibung b, QWidget *parent) : frmstammdaten9(b.name, parent), m_b(std::move(b))
{
    setObjectName(m_b.name);
    cProgrammname = m_b.name;
    setWindowTitle(m_b.caption);
    KeyTyp = QStringLiteral("C");
    KeyFeld = m_b.schluessel;
    // The print button depends on the description naming a report.
    lDruckenButton = !m_b.bericht.isEmpty();
    // The order tag is the table name plus "_1". This cursor is the one opened for writing; the
    // group table after it is read-only.
    DataEnvironment().cursors().append(cursorObjekt(QStringLiteral("Cursor1"), m_b.tabelle, m_b.tabelle + QStringLiteral("_1"), false));
    DataEnvironment().cursors().append(cursorObjekt(QStringLiteral("Cursor2"), QStringLiteral("grup"), {}, true));
    // the tables the detail's lookups read
    int nr = 3;
    // the tables the detail's lookups read, under the aliases they seek in
    for (const Stammlistenfeld &f : m_b.felder)
        if (f.art == Stammlistenfeld::Art::Suchen && !f.verweisTabelle.isEmpty()) {
            // The field's own alias wins, then the one of its lookup class; an unknown class
            // without an own alias leaves it empty. The names run on as Cursor3, Cursor4 and so
            // on, because Cursor1 and Cursor2 are taken.
            const vz::kl::Suchbeschreibung *s = vz::kl::suchbeschreibung(f.klasse);
            const QString alias = !f.alias.isEmpty() ? f.alias : s ? s->alias : QString();
            DataEnvironment().cursors().append(
                zeitstamm::verweistabelle(f.verweisTabelle, QStringLiteral("Cursor%1").arg(nr++), alias));
        }
    InitialSelectedAlias = m_b.tabelle;

    if (!m_b.panel.isEmpty()) {
        panel = vz::kl::panelErzeugen(m_b.panel, this);
        panel->setObjectName(m_b.panel + QStringLiteral("1"));
        panel->setGeometry(75, 8, 560, 28);
    }

    // the rows the panel found (without a panel the table's); deactivated
    // ones only while "deaktive Datensätze anzeigen" is ticked
    Liste liste{.spalten = {{.kopf = QStringLiteral("Nummer"),
                             .breite = m_b.breite > 10 ? 160 : 100,
                             .feld = m_b.schluessel,
                             .format = Spalte::Format::Wert},
                            {.kopf = QStringLiteral("Bezeichnung"),
                             .breite = m_b.breite > 10 ? 400 : 460,
                             .feld = QStringLiteral("bez")}},
                .quelle = [this] { return panel ? panel->ergebnis() : hauptTabelle(); }};
    if (m_b.deaktivierbar) {
        // Both callbacks read the "deaktiv" field, so they are set only where the description
        // promises it. The filter asks the check box at the time of each call; the box is created
        // further down, so no row may be filtered before that point.
        const auto deaktiv = [](const vz::db::Cursor &c) { return c.flag("deaktiv"); };
        liste.zeigen = [this, deaktiv](const vz::db::Cursor &c) { return !deaktiv(c) || chkDeaktiv->isChecked(); };
        // A default-constructed QColor is invalid and stands for no special colour.
        liste.farbe = [deaktiv](const vz::db::Cursor &c) { return deaktiv(c) ? kDeaktiv : QColor(); };
    }
    oleListbox = listeAnlegen(std::move(liste));
    oleListbox->setGeometry(10, 45, 600, 420);

    if (m_b.deaktivierbar) {
        chkDeaktiv = new QCheckBox(QStringLiteral("deaktive Datensätze anzeigen"), this);
        chkDeaktiv->setObjectName(QStringLiteral("chkDeaktiv"));
        chkDeaktiv->setGeometry(10, 472, 250, 22);
        // the panel reads the table again: deactivations of this form included
        connect(chkDeaktiv, &QCheckBox::toggled, this, [this] {
            if (panel)
                panel->cursorfuellen();
            else
                MaskeFuellen(QStringLiteral("A"));
        });
    }
    resize(750, 510);
    Labfuehrungstext1->setGeometry(10, 12, 60, 20);
    // Each button is 26 high and the next starts 32 lower: butNeu at 45, butBearbeiten at 77, down
    // to butAuswaehlen at 237.
    int oben = 45;
    for (QWidget *knopf : std::initializer_list<QWidget *>{butNeu, butBearbeiten, butLoeschen, butKopieren,
                                                          butKeyAendern, butDrucken, butAuswaehlen}) {
        knopf->setGeometry(625, oben, 110, 26);
        oben += 32;
    }
    Butabbrechen1->setGeometry(625, 472, 110, 26);
}

uebersicht::~uebersicht() = default;

// The base form must be up before rows are fetched. With a panel, its choice is preset to "Alle"
// and its query decides whether the form opens; otherwise the table itself fills the list.
bool uebersicht::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    if (panel) {
        panel->setWahl(QStringLiteral("Alle"));
        return panel->cursorfuellen();
    }
    return MaskeFuellen(QStringLiteral("A"));
}

// The number is padded or cut to the key width: with a width of 5, "12" goes out as "12" and three
// blanks. When nothing was saved the setting is overwritten with an empty text, so a value from an
// earlier form cannot be taken for a new one.
void uebersicht::Unload()
{
    // the number saved last for the lookup that opened the form
    ProjektUmgebung().set(QStringLiteral("toawkey"),
                          m_gespeichert ? m_zuletztGespeichert.leftJustified(m_b.breite, u' ', true) : QString());
    frmstammdaten9::Unload();
}

// Called by the detail after a successful save; the last call wins. The flag records that there
// was a save at all, and the padding is left to Unload.
void uebersicht::gespeichertMelden(const QString &nummer)
{
    m_zuletztGespeichert = vz::db::trimRight(nummer);
    m_gespeichert = true;
}

// Repeats the condition under which butAn and butAus enable the button, so a call that does not
// come from the button is held to the same rule.
bool uebersicht::Neu()
{
    if (nStatus != 2)
        return false;
    return frmstammdaten9::Neu();
}

// The base sets the buttons first and the status rule comes after it; in the reverse order the
// base could overwrite the rule.
void uebersicht::butAn()
{
    frmstammdaten9::butAn();
    butNeu->setEnabled(nStatus == 2);
    butLoeschen->setEnabled(nStatus == 2);
}

// With no row to work on, a new record must still be possible, so butNeu is set again after the
// base has run.
void uebersicht::butAus()
{
    frmstammdaten9::butAus();
    butNeu->setEnabled(nStatus == 2);
}

// The table is noted for export only after the base has deleted, so a refused or failed deletion
// leaves no export behind.
bool uebersicht::Loeschen()
{
    if (!frmstammdaten9::Loeschen())
        return false;
    vz::kl::einzelExportVormerken(m_b.exportTabelle);
    return true;
}

// Answers true only when the search succeeded and found no reference. The user is told where the
// number is in use and may be offered deactivation; the answer stays false even if that succeeds,
// because the row must then remain.
bool uebersicht::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    const QString nummer = c->value(m_b.schluessel).toString();
    // A copy, since the group entry is appended for this check alone and must not pile up in the
    // description.
    QList<vz::stamm::Fundstelle> stellen = m_b.fundstellen;
    if (!m_b.gruppenart.isEmpty())
        stellen.append({.tabelle = QStringLiteral("grup"), .feld = {}, .ort = QStringLiteral("Gruppen"),
                        .gruppenart = m_b.gruppenart});
    const auto orte = vz::stamm::fundstellenSuchen(*sitzung, nummer, stellen);
    // A search that failed proves nothing about references, so it blocks the deletion just as a
    // hit does.
    if (!orte)
        return false;
    const QStringList &gefunden = *orte;
    if (gefunden.isEmpty())
        return true;
    glMeldung(vz::stamm::loeschsperreMeldung(m_b.wort, gefunden));
    // The offer is made only for rows that are still active; a second deactivation would change
    // nothing.
    if (m_b.deaktivierbar && !c->value(QStringLiteral("deaktiv")).toBool()
        && glFrageJN(QStringLiteral("Soll die %1 statt dessen deaktiviert werden ?").arg(m_b.wort), false))
        deaktivieren();
    return false;
}

// Sets the flag on the current row, saves it and then brings the list into line without reading it
// again. It needs a description with deaktivierbar, because the check box it asks exists only
// there.
bool uebersicht::deaktivieren()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    // glTableUpdate is given no alias, so the table has to be selected beforehand.
    tabelleWaehlen(c->alias());
    if (const vz::db::Status s = c->replace(QStringLiteral("deaktiv"), true); !s) {
        glDatenfehler(s.error());
        return false;
    }
    bool gespeichert;
    {
        // The braces limit this object to the save itself; it is gone before the result is
        // examined.
        vz::kl::EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    }
    if (!gespeichert) {
        // reported by the save: the row stays active
        if (const vz::db::Status s = c->replace(QStringLiteral("deaktiv"), false); !s)
            glDatenfehler(s.error());
        return false;
    }
    vz::kl::einzelExportVormerken(m_b.exportTabelle);
    const int z = oleListbox->ListIndex();
    // With deactivated rows on show, the row stays and is rewritten in place. Otherwise it leaves
    // the list and the selection moves to its successor, which now has the same index, or to the
    // new last row: of rows 0 to 4, removing 2 selects 2 again, while removing 4 leaves four rows
    // and selects min(4, 3) = 3.
    if (chkDeaktiv->isChecked()) {
        zeileSchreiben(z, *c);
    } else {
        oleListbox->RemoveItem(z);
        if (oleListbox->ListCount() > 0) {
            oleListbox->setListIndex(std::min(z, oleListbox->ListCount() - 1));
            // Raised by hand so that the handlers of a click also run for a row the user did not
            // pick.
            emit oleListbox->Click();
            butAn();
        } else {
            butAus();
        }
    }
    return true;
}

// Copies the list as displayed into curDrucken, so the print follows the panel's filter and the
// check box and not the whole table. An empty list yields false.
bool uebersicht::DruckenVerarbeitung()
{
    if (oleListbox->ListCount() == 0)
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Frees the name of a cursor left from an earlier print before it is created again.
    sitzung->close(QStringLiteral("curDrucken"));
    auto c = sitzung->createCursor(QStringLiteral("curDrucken"),
                                   QStringLiteral("nummer C (%1), bez C (100)").arg(m_b.breite));
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    // Rows count from 0 but columns from 1: column 1 is the number, column 2 the name.
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        if (const vz::db::Status st = (*c)->append({{QStringLiteral("nummer"), oleListbox->CellText(z, 1)},
                                                     {QStringLiteral("bez"), oleListbox->CellText(z, 2)}});
            !st) {
            glDatenfehler(st.error());
            return false;
        }
    (void)(*c)->first();
    return true;
}

// Needs a report name and at least one listed row, then lends the print cursor to the base class's
// print.
bool uebersicht::Drucken(bool)
{
    if (bericht.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"));
        return false;
    }
    if (!DruckenVerarbeitung()) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        return false;
    }
    // curue is switched only for the duration of the print and put back whatever the result, as
    // the form goes on using it; the main table is selected again for the same reason.
    const QString vorher = curue;
    curue = QStringLiteral("curDrucken");
    const bool ok = frmbasisform::uebersichtdrucken();
    curue = vorher;
    tabelleWaehlen(hauptAlias());
    return ok;
}

// Compares without regard to case or outer blanks: for a list named "abc", " ABCBE " also opens
// this detail. Other names go to the base class.
std::unique_ptr<frmstammdatendetail> uebersicht::detailErzeugen(const QString &name)
{
    if (name.trimmed().compare(m_b.name + QStringLiteral("be"), Qt::CaseInsensitive) == 0)
        return std::make_unique<detail>(m_b);
    return frmstammdaten9::detailErzeugen(name);
}

// ------------------------------------------------------------ the detail

detail::detail(Uebersichtsbeschreibung b, QWidget *parent)
    : frmstammdatendetail(b.name + QStringLiteral("be"), parent), m_b(std::move(b))
{
    // The parameter was moved into m_b after the base had read its name, so from here on only m_b
    // may be used.
    setObjectName(m_b.name + QStringLiteral("be"));
    setWindowTitle(m_b.detailCaption);
    cProgrammname = m_b.name;
    KeyFeld = m_b.schluessel;
    // testen looks for a duplicate before the save; this check belongs to the save itself, where
    // another user may have taken the number in the meantime.
    neuerSchluessel = vz::kl::Schluesselpruefung(m_b.schluessel, {QStringLiteral("bez")});
    getNr->setFormat(QStringLiteral("!K"));
    getNr->setMaxLaenge(m_b.breite);
    getBez->setMaxLaenge(100);
    // Only edits by the user set the mark; MaskeFuellen and MaskeInit clear it once they have
    // filled the controls.
    connect(getNr, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    connect(getBez, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });

    // Rows of label and control start at 120, 30 apart. Three fields sit at 120, 150 and 180 and
    // leave y at 210, which makes the form 270 high.
    int y = 120;
    int nummer = 1;
    for (const Stammlistenfeld &f : m_b.felder) {
        auto *lab = new labfuehrungstext(f.caption, this);
        lab->setObjectName(QStringLiteral("labFeld%1").arg(nummer));
        lab->setGeometry(10, y, 120, 20);
        QWidget *control = nullptr;
        switch (f.art) {
        case Stammlistenfeld::Art::Eingabe:
        case Stammlistenfeld::Art::Anzeige: {
            if (f.klasse == QLatin1String("getkontroll")) {
                // a logical field
                auto *k = new getkontroll(this);
                // Bound as "table.field", which lets the control read and write its field itself;
                // MaskeFuellen and felderSchreiben merely trigger that.
                k->setControlSource(m_b.tabelle + u'.' + f.feld);
                connect(k, &QCheckBox::clicked, this, [this] { lGeaendert = true; });
                control = k;
                break;
            }
            auto *e = new geteingabefeld(this);
            e->setControlSource(m_b.tabelle + u'.' + f.feld);
            e->setReadOnly(f.art == Stammlistenfeld::Art::Anzeige);
            connect(e, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
            control = e;
            break;
        }
        case Stammlistenfeld::Art::Auswahl: {
            getcombobox *c = f.klasse == QLatin1String("getcboeinheit") ? new getcboeinheit(this) : new getcombobox(this);
            c->setControlSource(m_b.tabelle + u'.' + f.feld);
            // Given rows have two columns: the visible text and, at width 0, the number behind it.
            // Column 2 is the bound one, so the number is stored and not the text. Without rows
            // the combo keeps its own contents.
            if (!f.zeilen.isEmpty()) {
                c->setSpaltenbreiten(QStringLiteral("150,0"));
                c->setGebundeneSpalte(2);
                c->setWertAlsZahl(true);
                c->setZeilen(f.zeilen);
            }
            connect(c, &QComboBox::activated, this, [this] { lGeaendert = true; });
            control = c;
            break;
        }
        case Stammlistenfeld::Art::Suchen: {
            // A lookup gets no control source here, so MaskeFuellen and felderSchreiben carry its
            // key to and from the row by hand.
            suchenfeld *s = vz::kl::suchenErzeugen(f.klasse, this);
            for (const auto &[name, wert] : f.eigenschaften)
                s->setEigenschaft(name, wert);
            control = s;
            break;
        }
        }
        control->setObjectName(QStringLiteral("get_") + f.feld);
        control->setGeometry(135, y, 300, 22);
        // The loops below cast by f.art without checking: a field of Art::Suchen must be paired
        // with a suchenfeld.
        m_controls.append({f, control});
        y += 30;
        ++nummer;
    }
    // a pick that fills another lookup (the street its district)
    for (const auto &[f, w] : m_controls) {
        // This needs a second pass because the target may stand later in the description than the
        // lookup that fills it. An empty name, or one that belongs to no lookup, leaves the normal
        // click in place.
        auto *ziel = qobject_cast<suchenfeld *>(feldControl(f.fuellt));
        if (f.art != Stammlistenfeld::Art::Suchen || f.fuellt.isEmpty() || !ziel)
            continue;
        auto *s = static_cast<suchenfeld *>(w);
        const QString feld = f.fuellt;
        // The class's own click runs first, since it places the lookup's cursor on the picked row.
        // The value is then taken from that row; an empty one clears the target, so that no key of
        // the previous pick remains. The caller still gets the original result.
        s->eigenesKlicken = [this, s, ziel, feld](int modus) {
            const bool gefunden = s->klassenKlicken(modus);
            const vz::db::Cursor *c = s->cursor(s->suchAlias());
            if (gefunden && c && c->onRow()) {
                const QVariant wert = c->value(feld);
                if (vz::kl::istLeer(wert))
                    ziel->leeren();
                else
                    ziel->setSchluessel(gebunden(wert));
                ziel->Refresh();
                lGeaendert = true;
            }
            return gefunden;
        };
    }
    resize(470, y + 60);
}

detail::~detail() = default;

// Ignores case and returns the first match, or nullptr for an unknown or empty name; callers rely
// on that null.
QWidget *detail::feldControl(const QString &feld) const
{
    for (const auto &[f, w] : m_controls)
        if (f.feld.compare(feld, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// The one place that shapes a typed key, shared by the duplicate check and the save so that both
// use the same value. Only pure digits get leading zeros, and the cut to the key width comes last:
// " ab7 " becomes "AB7", and "AB" if the width is 2.
QString detail::nummer() const
{
    QString n = getNr->text().trimmed().toUpper();
    if (m_b.vornullen && !n.isEmpty() && QRegularExpression(QStringLiteral("^[0-9]+$")).match(n).hasMatch())
        n = vz::kl::taetigkeitVornullen(n);
    return n.left(m_b.breite);
}

// Shows the current row, or empty number, name and lookups when there is none. The number is
// locked, because saving an existing record does not write its key.
bool detail::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    getNr->setWert(zeile ? vz::db::trimRight(c->value(m_b.schluessel).toString()) : QString());
    getBez->setWert(zeile ? c->value(QStringLiteral("bez")).toString().trimmed() : QString());
    getNr->setEnabled(false);
    for (const auto &[f, w] : m_controls) {
        if (f.art == Stammlistenfeld::Art::Suchen) {
            auto *s = static_cast<suchenfeld *>(w);
            const QVariant wert = zeile ? c->value(f.feld) : QVariant();
            if (vz::kl::istLeer(wert))
                s->leeren();
            else
                s->setSchluessel(gebunden(wert));
            s->Refresh();
        } else if (auto *g = dynamic_cast<vz::kl::GebundenesFeld *>(w)) {
            // A bound control reads from the current row, so without one it is left alone.
            if (zeile)
                g->ausFeldLesen();
        }
    }
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

// Prepares the mask for a new record: the controls are emptied directly instead of being read, as
// the row is appended only on saving, and the number becomes editable.
bool detail::MaskeInit()
{
    getNr->setWert(QString());
    getBez->setWert(QString());
    getNr->setEnabled(true);
    for (const auto &[f, w] : m_controls) {
        if (f.art == Stammlistenfeld::Art::Suchen)
            static_cast<suchenfeld *>(w)->leeren();
        else if (auto *e = qobject_cast<geteingabefeld *>(w))
            e->setWert(QString());
        else if (auto *cb = qobject_cast<getcombobox *>(w))
            cb->setCurrentIndex(-1);
        else if (auto *k = qobject_cast<getkontroll *>(w))
            k->setChecked(false);
    }
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

// Checks run from cheap to costly and stop at the first failure, with the focus on the field
// concerned where one is to blame.
bool detail::testen()
{
    if (!frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    if (StammdatenModus == QLatin1String("N")) {
        const QString n = nummer();
        if (n.isEmpty()) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            getNr->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Asks the database with the key as the save will write it. The key is passed as a
        // parameter; table and column names cannot be, so they come from the description. One row
        // is enough to prove a duplicate.
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT 1 FROM {%1} WHERE \"%2\" = ? LIMIT 1").arg(m_b.tabelle, m_b.schluessel), {n}));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (!r->rows.isEmpty()) {
            glMeldung(QStringLiteral("Diese Nummer ist bereits angelegt !"));
            getNr->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // a picked record must exist
    for (const auto &[f, w] : m_controls) {
        if (f.art != Stammlistenfeld::Art::Suchen || f.verweisTabelle.isEmpty())
            continue;
        auto *s = static_cast<suchenfeld *>(w);
        // Lookups are optional: an empty one passes, and only a filled one must point to an
        // existing record.
        if (s->schluesselLeer())
            continue;
        QVariant wert = gebunden(s->schluessel());
        if (wert.toString().trimmed().isEmpty())
            continue;
        const vz::db::Cursor *c = hauptTabelle();
        const vz::db::FieldDef *def = c ? c->table().field(f.feld) : nullptr;
        // Numeric columns are compared as numbers, so a key shown as "0012" is looked up as 12.
        if (def && (def->type == vz::db::FieldType::Numeric || def->type == vz::db::FieldType::Integer))
            wert = wert.toString().trimmed().toLongLong();
        if (!verweisVorhanden(*sitzung, f, wert)) {
            s->textfeld()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Writes the fields other than key and name into the current row, without storing them yet. It
// stops at the first field that fails; those before it stay changed in the row.
bool detail::felderSchreiben(bool)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    for (const auto &[f, w] : m_controls) {
        if (f.art == Stammlistenfeld::Art::Anzeige)
            continue;
        if (f.art == Stammlistenfeld::Art::Suchen) {
            auto *s = static_cast<suchenfeld *>(w);
            // An emptied lookup is written as empty text, which the conversion below turns into 0
            // for a numeric column.
            QVariant neu = s->schluesselLeer() ? QVariant(QString()) : gebunden(s->schluessel());
            const vz::db::FieldDef *def = c->table().field(f.feld);
            if (def && (def->type == vz::db::FieldType::Numeric || def->type == vz::db::FieldType::Integer))
                neu = neu.toString().trimmed().toLongLong();
            // Writes real changes only: a stored "12   " and a key "12" count as equal.
            if (gebunden(c->value(f.feld)) != gebunden(neu))
                if (const vz::db::Status st = c->replace(f.feld, neu); !st) {
                    glDatenfehler(st.error());
                    return false;
                }
        } else if (auto *g = dynamic_cast<vz::kl::GebundenesFeld *>(w)) {
            if (!g->insFeldSchreiben())
                return false;
        }
    }
    return true;
}

// Discarding also gives up the appended row, so the next save of a new record must append again
// and not overwrite whatever row is current.
bool detail::Verwerfen()
{
    m_angehaengt = false;
    return frmstammdatendetail::Verwerfen();
}

// Writes the row, then stores it; export note and report to the list follow only after that has
// succeeded. Any failure returns false before lGeaendert is cleared, so the entries still count as
// unsaved.
bool detail::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    vz::db::Status s;
    const QString bez = getBez->text().trimmed();
    if (StammdatenModus == QLatin1String("N")) {
        const vz::db::RowValues werte{{m_b.schluessel, nummer()}, {QStringLiteral("bez"), bez}};
        // If an earlier attempt appended the row but failed later, the row is still there. The
        // retry overwrites it; a second append would create the same number twice.
        if (m_angehaengt && c->onRow()) {
            s = c->replace(werte);
        } else {
            s = c->append(werte);
            m_angehaengt = s.ok();
        }
        // Shows the key as stored, with upper case and any leading zeros.
        getNr->setWert(nummer());
    } else if (c->onRow()) {
        s = c->replace(QStringLiteral("bez"), bez);
    }
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    if (!felderSchreiben(false))
        return false;
    if (!speichernUndSpiegeln())
        return false;
    vz::kl::einzelExportVormerken(m_b.exportTabelle);
    // The opener may be another kind of form, in which case the cast gives null and nothing is
    // reported. The type is qualified because the inherited method uebersicht() hides the class
    // name here.
    if (auto *u = qobject_cast<stammue::uebersicht *>(uebersicht()))
        u->gespeichertMelden(c->value(m_b.schluessel).toString());
    lGeaendert = false;
    return true;
}

// Captions are read as UTF-8 because of their umlauts, names as Latin-1. A null pointer becomes an
// empty string, so a field without a table is left out of the existence check in testen.
Stammlistenfeld detailfeld(const char *feld, const char *caption, Stammlistenfeld::Art art, const char *klasse,
                           const char *tabelle, const char *schluessel)
{
    Stammlistenfeld f;
    f.feld = QString::fromLatin1(feld);
    f.caption = QString::fromUtf8(caption);
    f.art = art;
    f.klasse = QString::fromLatin1(klasse);
    f.verweisTabelle = QString::fromLatin1(tabelle);
    f.verweisFeld = QString::fromLatin1(schluessel);
    return f;
}

// Both functions hold their own copy of the description, so the caller's may go away after
// registering. Each opening builds a fresh list that lives until its modal run ends; the detail is
// registered separately under the name plus "be".
void uebersichtAnmelden(const Uebersichtsbeschreibung &b)
{
    vz::kl::formAnmelden(b.name, [b](const QVariantList &) {
        uebersicht form(b);
        vz::ui::formRunner().runModal(form);
    });
    frmuebersicht9::detailRegistrieren(b.name + QStringLiteral("be"), [b] { return std::make_unique<detail>(b); });
}

} // namespace stammue
