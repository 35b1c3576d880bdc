/*
 * Runs the modal overview of a master table: a list filled from a cursor, with buttons and a
 * shortcut menu to create, edit, delete and pick rows. MaskeFuellen fills the list from the
 * description stored by listeAnlegen, if there is one, and then sets the buttons by whether the
 * list has rows. Code that works on a single row first lets schluesselSuchen put the master table
 * on the row of Key, so the list's current row, Key and the table position have to agree. Loeschen
 * changes the list only after the table has been saved. Results travel between forms through
 * ToAwKey, both from the detail to Neu and from a picker to its caller.
 */
#include "klassen/gluebersicht/frmstammdaten9.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/gluebersicht/uebersicht_p.h"
#include "klassen/gluebersicht/webspiegel.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"

#include <QDate>
#include <QLocale>

using namespace vz::kl::uebersicht;

namespace {

// Couples both states, so that butAn also enables again what butAus had only disabled.
void zeigen(cmdbutton *knopf, bool an)
{
    knopf->setEnabled(an);
    knopf->setVisible(an);
}

} // namespace

frmstammdaten9::frmstammdaten9(const QString &formName, QWidget *parent) : frmuebersicht9(formName, parent)
{
    setModal(true);
    resize(600, 400);
    Butabbrechen1->setToolTip(QStringLiteral("Verlassen der Übersicht"));

    butNeu = new butneu(this);
    butNeu->setObjectName(QStringLiteral("butNeu"));
    butNeu->setToolTip(QStringLiteral("Einen neuen Datensatz anlegen"));
    butBearbeiten = new butbearbeiten(this);
    butBearbeiten->setObjectName(QStringLiteral("butBearbeiten"));
    butBearbeiten->setToolTip(QStringLiteral("Ändern des ausgewählten Datensatzes"));
    // There is no row to edit or delete until the first MaskeFuellen has filled the list and
    // called butAn.
    butBearbeiten->setEnabled(false);
    butLoeschen = new butloeschen(this);
    butLoeschen->setObjectName(QStringLiteral("butLoeschen"));
    butLoeschen->setToolTip(QStringLiteral("Löschen des ausgewählten Datensatzes"));
    butLoeschen->setEnabled(false);
    butKopieren = new butkopie(this);
    butKopieren->setObjectName(QStringLiteral("butKopieren"));
    butKopieren->setToolTip(
        QStringLiteral("Kopiert den Inhalt des ausgewählten Datensatzes in einen neuen Datensatz"));
    // Hidden until butAn reads the flags, which a derived form can set only after this constructor
    // has run.
    zeigen(butKopieren, false);
    butKeyAendern = new butkeyaendern(this);
    butKeyAendern->setObjectName(QStringLiteral("butKeyAendern"));
    butKeyAendern->setToolTip(QStringLiteral("Ändert das Key-Feld in allen betroffenen Datenbanken"));
    zeigen(butKeyAendern, false);
    butDrucken = new butdrucken(this);
    butDrucken->setObjectName(QStringLiteral("butDrucken"));
    butDrucken->setToolTip(QStringLiteral("Druckt die aktuelle Auswahl"));
    zeigen(butDrucken, false);
    butAuswaehlen = new butauswahl(this);
    butAuswaehlen->setObjectName(QStringLiteral("butAuswaehlen"));
    butAuswaehlen->setToolTip(QStringLiteral("Übernimmt den ausgewählten Datensatz"));
    zeigen(butAuswaehlen, false);

    // a column of buttons at the right; the derived overview places its list
    // at the left (10, 40, 470, 340) and may move everything
    Labfuehrungstext1->setGeometry(10, 10, 300, 20);
    // Seven buttons of height 26 in steps of 32 start at 40 and end at 232 + 26 = 258, clear of
    // the leave button at 354. A hidden button keeps its place, so the column does not close up.
    int oben = 40;
    for (QWidget *knopf : std::initializer_list<QWidget *>{butNeu, butBearbeiten, butLoeschen, butKopieren, butKeyAendern,
                                                          butDrucken, butAuswaehlen}) {
        knopf->setGeometry(490, oben, 100, 26);
        oben += 32;
    }
    Butabbrechen1->setGeometry(490, 354, 100, 26);
}

frmstammdaten9::~frmstammdaten9() = default;

void frmstammdaten9::setParameter(bool plAuswahl, std::optional<int> pnModus, const QString &pcSuchen)
{
    Auswahl = plAuswahl;
    SuchenModus = pnModus.value_or(0);
    Suchen = pnModus ? pcSuchen : QString();
}

olelistboxstammdaten9 *frmstammdaten9::liste() const
{
    // Looked up anew at each call and at any depth below the form, so a derived overview may place
    // the list late or inside a container.
    return findChild<olelistboxstammdaten9 *>(QStringLiteral("oleListbox"));
}

void frmstammdaten9::zeileKlicken()
{
    if (olelistboxstammdaten9 *l = liste(); l && l->ListIndex() >= 0)
        emit l->Click();
}

// ------------------------------------------------------------ picking

bool frmstammdaten9::Auswaehlen()
{
    // The cell texts are joined in list order, untrimmed and without a separator: "00012" and
    // "00045" give "0001200045". The receiver can split them only if the keys have a fixed width.
    // With nothing selected ToAwKey becomes an empty text and the form is left just the same.
    QString schluessel;
    if (const olelistboxstammdaten9 *l = liste())
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->ListSelect(i))
                schluessel += l->CellText(i, l->KeySpalte);
    setToAwKey(schluessel);
    Verlassen();
    return true;
}

// ------------------------------------------------------------ new, delete

bool frmstammdaten9::Neu()
{
    // The result is read from ToAwKey directly afterwards, so this call must not return before the
    // detail is finished.
    detailOeffnen(QStringLiteral("N"));
    const QVariant neu = toAwKey();
    // An invalid or null value or a blank text means that no row was created; a number counts as a
    // key, even 0.
    const bool nichts = !neu.isValid() || neu.isNull()
        || (neu.typeId() == QMetaType::QString && neu.toString().trimmed().isEmpty());
    if (!nichts) {
        // A key handed back as text is converted for a table with a numeric key, so that Key has
        // the type of the key field when it is sought; other values pass unchanged.
        Key = numerischerKey() && neu.typeId() == QMetaType::QString ? QVariant(glListVal(neu.toString())) : neu;
        // Emptied so that a detail left without a new row next time is not taken for this key
        // again.
        setToAwKey(QString());
        MaskeFuellen(QStringLiteral("N"));
    }
    const olelistboxstammdaten9 *l = liste();
    if (l && l->ListCount() > 0)
        butAn();
    else
        butAus();
    return true;
}

// Up to the question nothing is changed, so false leaves table and list as they were. After it the
// order is: mark the rows, save, remove the list rows, update the web database. The result is true
// once the save has succeeded; the outcome of the web update does not enter into it.
bool frmstammdaten9::Loeschen()
{
    olelistboxstammdaten9 *l = liste();
    const int zeile = l ? l->ListIndex() : -1;
    if (zeile < 0)
        return false;
    // a user with the read right only deletes nothing (the tables are
    // read-only)
    if (nStatus != 2)
        return false;
    // Must come before LoeschenTesten and loeschSaetze, which both work on the row the master
    // table stands on.
    if (!schluesselSuchen())
        return false;
    if (!LoeschenTesten())
        return false;
    if (!glFrageJN(text("Wollen Sie diesen Datensatz wirklich löschen?", "Are you sure you wish to delete this record?")))
        return false;

    vz::db::Cursor *c = hauptTabelle();
    // Tested again because LoeschenTesten is a virtual hook and may have moved the table.
    if (!c || !c->onRow())
        return false;
    tabelleWaehlen(c->alias());
    // Table name, web key and record numbers are collected now, while the cursor is still on the
    // row and the list still shows it; the steps below remove both.
    const QString tabelle = c->table().name;
    // the web row by the list's key, or by every key column where one
    // number exists in several kinds
    QList<QVariant> webSchluessel{l->CellText(zeile, l->KeySpalte).trimmed()};
    if (vz::kl::webSchluesselspalten(tabelle).size() > 1)
        webSchluessel = vz::kl::webSchluessel(*c);
    const QList<qint64> saetze = loeschSaetze();
    // The rows marked deleted are no longer marked when the deletion cannot be
    // saved (the save has said why): they stay in the table and the list, and
    // no later save writes the deletion; other changes stay buffered.
    const auto zurueckholen = [c](const QList<qint64> &entfernt) {
        vz::db::Status s;
        for (const qint64 satz : entfernt) {
            if (c->recno() != satz)
                s = c->go(satz);
            // Only a row still marked is recalled; recalling needs the cursor on that row, hence
            // the move before it.
            if (s.ok() && c->onRow() && c->isDeleted())
                s = c->recall();
            if (!s.ok()) {
                glDatenfehler(s.error());
                return;
            }
        }
    };
    QList<qint64> entfernt;
    for (const qint64 satz : saetze) {
        vz::db::Status s;
        if (c->recno() != satz)
            s = c->go(satz);
        if (s.ok())
            s = c->remove();
        if (!s.ok()) {
            glDatenfehler(s.error());
            // With records 5, 8 and 9 and a failure at 9, entfernt holds 5 and 8; both are
            // recalled and the list has not been touched yet.
            zurueckholen(entfernt);
            return false;
        }
        entfernt.append(satz);
    }
    bool gespeichert;
    {
        // The block ends the life of eigene right after the save, before rows are recalled or the
        // list changes.
        EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    }
    if (!gespeichert) {
        zurueckholen(entfernt);
        return false;
    }
    // Read before RemoveItem, after which zeile belongs to the following row. The loop below runs
    // backwards because each removal moves the later rows up: going forward, with matches at 3 and
    // 4, removing 3 would bring the second match to 3 while the index went on to 4.
    const QString schluessel = l->CellText(zeile, l->KeySpalte);
    l->RemoveItem(zeile);
    // the list rows of the other deleted rows of the key go too
    if (saetze.size() > 1)
        for (int i = l->ListCount() - 1; i >= 0; --i)
            if (l->CellText(i, l->KeySpalte) == schluessel)
                l->RemoveItem(i);
    // the web database follows the saved deletion
    if (lWebSpiegeln && vz::kl::webauftragAn())
        vz::kl::webAktualisieren(vz::kl::webLoeschen(tabelle, webSchluessel));

    tabelleWaehlen(c->alias());
    if (l->ListCount() > 0) {
        // The first row becomes the current one, not the neighbour of the deleted row.
        l->setListIndex(0);
        zeileKlicken();
        butAn();
    } else {
        butAus();
    }
    return true;
}

QList<qint64> frmstammdaten9::loeschSaetze()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    return {c->recno()};
}

// Reads the whole table from the first row, so `feld` needs no index. Blanks are cut from the
// right on both sides, so "K100  " and "K100" are the same number, while leading blanks still
// count.
QList<qint64> frmstammdaten9::saetzeDerNummer(const QString &feld)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    const QString nummer = vz::db::trimRight(c->value(feld).toString());
    // Remembered before the loop moves the cursor; the go below returns to it.
    const qint64 aktuell = c->recno();
    QList<qint64> saetze;
    vz::db::Status s = c->first();
    for (; s.ok() && c->onRow(); s = c->skip(1))
        if (vz::db::trimRight(c->value(feld).toString()) == nummer)
            saetze.append(c->recno());
    if (!s.ok())
        glDatenfehler(s.error());
    if (const vz::db::Status zurueck = c->go(aktuell); !zurueck)
        glDatenfehler(zurueck.error());
    // Keeps the row in hand in the result even if the reading ended before it was reached.
    if (!saetze.contains(aktuell))
        saetze.prepend(aktuell);
    return saetze;
}

bool frmstammdaten9::webaktualisieren(const QString &sql, const QList<QVariant> &werte)
{
    return vz::kl::webAktualisieren({sql, werte});
}

// ------------------------------------------------------------ the shortcut menu

QList<vz::kl::KurzmenueBalken> frmstammdaten9::kurzmenueBalken() const
{
    return vz::kl::englischeBeschriftung() ? vz::kl::stammdatenBalkenE() : vz::kl::stammdatenBalken();
}

void frmstammdaten9::aktion()
{
    int nWas = 0;
    nWas = vz::kl::kurzmenue(this, kurzmenueBalken());
    aktionAusfuehren(nWas);
}

void frmstammdaten9::aktionAusfuehren(int nWas)
{
    // The numbers are those of the menu bars. A derived kurzmenueBalken can offer any number that
    // has a case here without further code; numbers without one, 0 included, do nothing.
    switch (nWas) {
    case 1:
        Neu();
        break;
    case 2:
        Bearbeiten();
        break;
    case 3:
        Loeschen();
        break;
    case 4:
        Kopieren();
        break;
    case 5:
        KeyAendern();
        break;
    case 6:
        uebersichtdrucken();
        break;
    case 99:
        Verlassen();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ the list by description

olelistboxstammdaten9 *frmstammdaten9::listeAnlegen(Liste b)
{
    auto *l = new olelistboxstammdaten9(this);
    l->setObjectName(QStringLiteral("oleListbox"));
    l->setColumnCount(int(b.spalten.size()));
    QStringList breiten;
    for (int i = 0; i < b.spalten.size(); ++i) {
        const Spalte &sp = b.spalten.at(i);
        // The list counts its columns from 1, the description from 0: spalten.at(0) becomes column
        // 1.
        l->setColumnText(i + 1, sp.kopf);
        // Without an alignment in the description the list keeps its own.
        if (sp.ausrichtung.toInt() != 0)
            l->setColumnAlignment(i + 1, sp.ausrichtung);
        breiten.append(QString::number(sp.breite));
    }
    // The widths go over as one text: 0, 80 and 200 give "0,80,200", which hides the first column.
    l->setColumnWidths(breiten.join(QLatin1Char(',')));
    l->KeySpalte = b.keySpalte;
    // kurzmenueErlaubt is asked at each click, so a derived form's answer may change while it is
    // open.
    connect(l, &olelistbox::RightClick, this, [this] {
        if (kurzmenueErlaubt())
            aktion();
    });
    // Comes last because the move empties b. From here on MaskeFuellen fills the list; without a
    // description it sets only the buttons.
    m_liste = std::move(b);
    return l;
}

QStringList frmstammdaten9::listenzellen(const vz::db::Cursor &c) const
{
    QStringList zellen;
    if (!m_liste || !c.onRow())
        return zellen;
    // Each column must add exactly one cell, since cell i is written to list column i + 1; a new
    // Format value without a case would shift all later cells to the left. A `text` function takes
    // precedence over `feld` and `format`.
    for (const Spalte &sp : m_liste->spalten) {
        if (sp.text) {
            zellen.append(sp.text(c));
            continue;
        }
        const QVariant wert = c.value(sp.feld);
        switch (sp.format) {
        case Spalte::Format::Text:
            zellen.append(wert.toString().trimmed());
            break;
        case Spalte::Format::Wert:
            // Blanks stay, which matters for a key column, as Auswaehlen joins the cell texts
            // unchanged.
            zellen.append(wert.toString());
            break;
        case Spalte::Format::Zahl:
            // A null value or a text that is no number shows as 0, not as an empty cell.
            zellen.append(QString::number(wert.toLongLong()));
            break;
        case Spalte::Format::Datum:
            zellen.append(wert.toDate().toString(QStringLiteral("dd.MM.yyyy")));
            break;
        case Spalte::Format::Betrag:
            // The locale is fixed, so the system's settings play no part: 1234.5 shows as
            // "1.234,50".
            zellen.append(QLocale(QLocale::German).toString(wert.toDouble(), 'f', 2));
            break;
        }
    }
    return zellen;
}

// Needs the list and a description, which are not tested here; listeFuellen is reached only with
// both.
void frmstammdaten9::zeileSchreiben(int zeile, const vz::db::Cursor &c)
{
    olelistboxstammdaten9 *l = liste();
    const QStringList zellen = listenzellen(c);
    for (int i = 0; i < zellen.size(); ++i) {
        l->setCellText(zeile, i + 1, zellen.at(i));
        if (const Spalte &sp = m_liste->spalten.at(i); sp.bild)
            l->setCellPicture(zeile, i + 1, sp.bild(c));
    }
    if (m_liste->farbe)
        l->setListBackColor(zeile, m_liste->farbe(c));
}

int frmstammdaten9::zeileAnhaengen(const vz::db::Cursor &c)
{
    // the cells as they are: a line feed inside a text stays in its cell
    const int zeile = liste()->AddRow(listenzellen(c));
    // AddRow takes only the texts, so the pictures are set afterwards by the row number it
    // returned.
    for (int i = 0; i < m_liste->spalten.size(); ++i)
        if (const Spalte &sp = m_liste->spalten.at(i); sp.bild)
            liste()->setCellPicture(zeile, i + 1, sp.bild(c));
    if (m_liste->farbe)
        liste()->setListBackColor(zeile, m_liste->farbe(c));
    return zeile;
}

// Takes the modes "A", "B" and "N"; with any other nothing happens. The list and the master table
// must exist, or it returns without a change.
void frmstammdaten9::listeFuellen(const QString &modus)
{
    olelistboxstammdaten9 *l = liste();
    vz::db::Cursor *haupt = hauptTabelle();
    if (!l || !haupt)
        return;
    const Liste &b = *m_liste;
    if (modus == QLatin1String("A")) {
        l->ClearList();
        // Without `quelle` the master table is read; a `quelle` that gives nullptr leaves the list
        // cleared.
        if (vz::db::Cursor *c = b.quelle ? b.quelle() : haupt) {
            vz::db::Status s = b.tag.isEmpty() ? vz::db::Status() : c->setOrder(b.tag);
            // If setting the order failed, first() is not called, the loop does not run, and its
            // error is reported below.
            for (s = s.ok() ? c->first() : s; s.ok() && c->onRow(); s = c->skip(1))
                if (!b.zeigen || b.zeigen(*c))
                    zeileAnhaengen(*c);
            if (!s.ok())
                glDatenfehler(s.error());
        }
        // Reading may have gone through another cursor, so the master table is selected again
        // before Click is raised.
        tabelleWaehlen(hauptAlias());
        if (b.sortierSpalte > 0) {
            // Sorted before the selection below, so that row 0 is the first row in sorted order.
            l->setSortColumn(b.sortierSpalte);
            l->SortList();
        }
        if (l->ListCount() > 0) {
            l->setListIndex(0);
            emit l->Click();
        }
    } else if (modus == QLatin1String("B")) {
        const int z = l->ListIndex();
        // The filter is not asked and nothing is sorted again: an edited row that `zeigen` now
        // hides keeps its place until the next "A".
        if (z >= 0 && schluesselSuchen())
            zeileSchreiben(z, *haupt);
    } else if (modus == QLatin1String("N")) {
        // a new row the filter hides stays out of the list where the filter
        // holds for new rows
        if (schluesselSuchen() && (!b.neueFiltern || !b.zeigen || b.zeigen(*haupt))) {
            // SortList is not called here, so the new row takes its sorted place only with the
            // next "A".
            l->setListIndex(zeileAnhaengen(*haupt));
            emit l->Click();
        }
    }
}

// ------------------------------------------------------------ buttons

bool frmstammdaten9::MaskeFuellen(const QString &pcModus)
{
    if (m_liste)
        listeFuellen(pcModus);
    // Counted only after the filling, since the buttons depend on its result. A derived overview
    // that fills its own list has to do so before calling this method.
    const olelistboxstammdaten9 *l = liste();
    if (l && l->ListCount() > 0)
        butAn();
    else
        butAus();
    return true;
}

void frmstammdaten9::butAn()
{
    butBearbeiten->setEnabled(true);
    butLoeschen->setEnabled(true);
    zeigen(butKopieren, lKopierenButton);
    zeigen(butKeyAendern, lKeyAendernButton);
    zeigen(butDrucken, lDruckenButton);
    if (Auswahl) {
        zeigen(butAuswaehlen, true);
        // Has to follow the line that shows butDrucken by its flag: a picker offers no printing,
        // even with lDruckenButton set.
        zeigen(butDrucken, false);
    }
    // Called last, when each of these buttons has its final state; butAus makes no such call.
    for (cmdbutton *knopf : std::initializer_list<cmdbutton *>{butBearbeiten, butLoeschen, butKopieren, butKeyAendern,
                                                              butDrucken})
        knopf->zustandMerken();
}

// Only disables, so visible buttons keep their place. butNeu is left alone, so that an empty list
// can still get its first row.
void frmstammdaten9::butAus()
{
    for (cmdbutton *knopf : std::initializer_list<cmdbutton *>{butBearbeiten, butLoeschen, butKopieren, butKeyAendern,
                                                              butDrucken})
        knopf->setEnabled(false);
    if (Auswahl)
        butAuswaehlen->setEnabled(false);
}
