/*
 * Shows the tasks as list rows built from two cursors: curGltodo_Nr supplies the numbers in their
 * order, and the main table gltodo is sought by each number for the cell contents. MaskeFuellen
 * keeps the rows in step with the table, by a full rebuild, one rewritten row or one appended row,
 * depending on its mode letter. The selected row drives the description below the list through
 * vorschauZeigen. Print and export share druckcursorFuellen, which joins the same numbers with the
 * list's sort state into curDrucken, so both need curGltodo_Nr to exist first.
 */
#include "forms/shell/stgltodo.h"

#include "forms/shell/stgltodobe.h"
#include "klassen/glbericht/berichtlauf.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbericht/oreport.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/filterpanel.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QStyle>

namespace {

QString prioritaetText(int prior)
{
    // A value other than 1, 5 and 9 shows as an empty cell, while the hidden digit column still
    // holds the number and sorts by it.
    switch (prior) {
    case 1:
        return QStringLiteral("niedrig");
    case 5:
        return QStringLiteral("normal");
    case 9:
        return QStringLiteral("hoch");
    default:
        return QString();
    }
}

// The field the print sorts by, for a sort column of the list.
QString druckordnung(int spalte)
{
    // The day and priority columns and their hidden sort columns lead to the same field, so it
    // does not matter which of the pair the list reports after vorSortierung. Columns without a
    // case, such as the mark and the number, fall back to the subject.
    switch (spalte) {
    case stgltodo::SpGruppe2:
        return QStringLiteral("gruppe2");
    case stgltodo::SpVondatum:
    case stgltodo::SpDatumSortierung:
        return QStringLiteral("vondatum");
    case stgltodo::SpGruppe:
        return QStringLiteral("gruppe");
    case stgltodo::SpErledigt:
        return QStringLiteral("erledigt");
    case stgltodo::SpPrior:
    case stgltodo::SpPriorZiffer:
        return QStringLiteral("prior");
    case stgltodo::SpAnUser:
        return QStringLiteral("anuser_nr");
    case stgltodo::SpVonUser:
        return QStringLiteral("vonuser_nr");
    default:
        return QStringLiteral("betreff");
    }
}

// Picture number of the priority mark: the constructor registers the icon under it and
// zeileSchreiben refers to it.
constexpr int kMarke = 1;

} // namespace

stgltodo::stgltodo(QWidget *parent) : frmstammdaten9(QStringLiteral("stgltodo"), parent)
{
    setWindowTitle(QStringLiteral("Aufgaben"));
    cProgrammname = QStringLiteral("stgltodo");
    KeyTyp = QStringLiteral("N");
    KeyFeld = QStringLiteral("gltodo_nr");
    lDruckenButton = true;

    // the task list is a free table of the data folder
    vz::db::CursorObject gltodo;
    gltodo.name = QStringLiteral("Cursor1");
    gltodo.cursorSource = QStringLiteral("gltodo.dbf");
    // MaskeFuellen seeks task numbers through this order, so it has to stay keyed on gltodo_nr.
    gltodo.order = QStringLiteral("gltodo_1");
    // With table buffering a changed row stays in the buffer until a table update writes it, which
    // is why stgltodobe ends its save of an edited task with glTableUpdate.
    gltodo.buffering = vz::db::Buffering::Table;
    DataEnvironment().cursors().append(gltodo);
    InitialSelectedAlias = QStringLiteral("gltodo");

    Suchengltodo1 = vz::kl::panelErzeugen(QStringLiteral("suchengltodo"), this);
    Suchengltodo1->setObjectName(QStringLiteral("Suchengltodo1"));

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // The enumeration starts at 1, so its last member is also the number of columns, 12. A new
    // column needs an entry in Spalte, in the headings, in the widths and in zeilentext, all at
    // the same position.
    oleListbox->setColumnCount(SpDatumSortierung);
    const char *const koepfe[] = {"",       "Betreff",       "Gruppe", "Datum",  "Gruppe/Version", "Erl. %",
                                  "Priorität", "Erledigen von", "Von",    "Nummer", "",               ""};
    // Columns count from 1, the array from 0. The headings hold umlauts in plain char literals and
    // therefore go through fromUtf8.
    for (int i = 0; i < SpDatumSortierung; ++i)
        oleListbox->setColumnText(i + 1, QString::fromUtf8(koepfe[i]));
    // The two widths of 0 at the end hide the columns that exist only for sorting.
    oleListbox->setColumnWidths(QStringLiteral("20,220,110,75,90,50,65,100,70,80,0,0"));
    // The cells are filled with strings; compared as text, "100" would come before "25".
    oleListbox->setColumnType(SpNummer, olelistbox::Spaltenart::Zahl);
    oleListbox->setColumnType(SpErledigt, olelistbox::Spaltenart::Zahl);
    oleListbox->setColumnType(SpPriorZiffer, olelistbox::Spaltenart::Zahl);
    // Text order is enough here because yyyyMMdd sorts by time: 20240131 comes before 20240201,
    // while the visible 31.01.2024 would come after 01.02.2024.
    oleListbox->setColumnType(SpDatumSortierung, olelistbox::Spaltenart::Text);
    oleListbox->KeySpalte = SpNummer;
    oleListbox->setTipstextinhalt({SpBetreff, SpGruppe2});
    oleListbox->setPicture(kMarke, QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
    connect(oleListbox, &olelistbox::PreSort, this, &stgltodo::vorSortierung);
    // The code also emits Click itself after setListIndex, so a row selected by the program
    // refreshes the description just as a mouse click does.
    connect(oleListbox, &olelistbox::Click, this, &stgltodo::vorschauZeigen);
    connect(oleListbox, &olelistbox::Change, this, &stgltodo::vorschauZeigen);

    edtText = new getmemo(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setReadOnly(true);

    butExportieren = new cmdbutton(this);
    butExportieren->setObjectName(QStringLiteral("butExportieren"));
    butExportieren->setCaption(QStringLiteral("E\\<xportieren"));
    butExportieren->setToolTip(QStringLiteral("Exportiert die aktuelle Auswahl"));
    butExportieren->setClick([this](bool) { Exportieren(); });

    resize(900, 560);
    Labfuehrungstext1->setGeometry(10, 12, 60, 20);
    Suchengltodo1->setGeometry(75, 10, 560, 26);
    oleListbox->setGeometry(10, 45, 760, 370);
    edtText->setGeometry(10, 425, 760, 125);
    // The eight buttons stand 32 apart: the first at 45, the last at 45 + 7 * 32 = 269, which ends
    // well above the cancel button at 524.
    int oben = 45;
    for (QWidget *knopf : std::initializer_list<QWidget *>{butNeu, butBearbeiten, butLoeschen, butKopieren,
                                                          butKeyAendern, butDrucken, butExportieren, butAuswaehlen}) {
        knopf->setGeometry(785, oben, 105, 26);
        oben += 32;
    }
    Butabbrechen1->setGeometry(785, 524, 105, 26);
}

stgltodo::~stgltodo() = default;

std::unique_ptr<frmstammdatendetail> stgltodo::detailErzeugen(const QString &name)
{
    // The name is compared without outer blanks and without regard to case; other names are left
    // to the base class. The caller owns the form it receives.
    if (name.trimmed().compare(QLatin1String("stgltodobe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stgltodobe>();
    return frmstammdaten9::detailErzeugen(name);
}

// A false result does not always mean a failure: it is also returned after a handed-over task has
// been edited, to keep the list from opening.
bool stgltodo::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    oleListbox->setMultiSelect(Auswahl);

    // a task number handed over: that task is edited, the list never shows
    const QString uebergeben = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed();
    bool istNummer = false;
    const qlonglong nummer = uebergeben.toLongLong(&istNummer);
    // An empty or non-numeric text fails the conversion and leads on to the normal list.
    if (istNummer) {
        // The number is taken out of the setting before the detail opens, so that a later opening
        // of the list does not pick it up again.
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        Key = nummer;
        if (!schluesselSuchen())
            glMeldung(QStringLiteral("Die Aufgabe %1 ist nicht vorhanden.").arg(nummer));
        else
            detailOeffnen(QStringLiteral("B"));
        return false;
    }

    Suchengltodo1->setWahl(QStringLiteral("in Bearbeitung"));
    return true;
}

// ------------------------------------------------------------ the list

QString stgltodo::zeilentext(const vz::db::Cursor &c) const
{
    // A task without a valid day gets an empty cell both in the visible day column and in the
    // hidden sort column.
    const QDate von = c.value(QStringLiteral("vondatum")).toDate();
    const int prior = c.value(QStringLiteral("prior")).toInt();
    // The cells stand in the order of Spalte, starting with an empty one because the mark is a
    // picture. A task 42 with priority 9 and 74.6 percent gives "hoch", "75", "42" after eight
    // blanks, and "9" in the hidden digit column.
    const QStringList zellen{QString(),
                             c.trimmedText("betreff"),
                             c.trimmedText("gruppe2"),
                             von.isValid() ? von.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                             c.trimmedText("gruppe"),
                             QString::number(qRound(c.value(QStringLiteral("erledigt")).toDouble())),
                             prioritaetText(prior),
                             c.trimmedText("anuser_nr").left(30),
                             c.trimmedText("vonuser_nr"),
                             QString::number(c.value(QStringLiteral("gltodo_nr")).toLongLong()).rightJustified(10),
                             QString::number(prior),
                             von.isValid() ? von.toString(QStringLiteral("yyyyMMdd")) : QString()};
    return zellen.join(olelistbox::breakchar());
}

void stgltodo::zeileSchreiben(int zeile, const vz::db::Cursor &c)
{
    // The split keeps empty parts, so an empty cell does not shift the ones after it. The row must
    // already exist in the list.
    const QStringList zellen = zeilentext(c).split(olelistbox::breakchar());
    for (int i = 0; i < zellen.size(); ++i)
        oleListbox->setCellText(zeile, i + 1, zellen.at(i));
    // The picture is set in both cases, so a task whose priority was lowered from 9 loses its mark
    // when its row is rewritten.
    oleListbox->setCellPicture(zeile, SpMarke, c.value(QStringLiteral("prior")).toInt() == 9 ? kMarke : 0);
}

// "A" rebuilds the list from curGltodo_Nr, "B" rewrites the selected row and "N" appends the task
// that Key names. The base class is called afterwards in each mode, even when no row was found.
bool stgltodo::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        // Cleared along with the rows, because an empty result selects nothing that would replace
        // the old description.
        edtText->setWert(QString());
        vz::db::Cursor *nummern = cursor(QStringLiteral("curGltodo_Nr"));
        if (nummern && c->setOrder(QStringLiteral("gltodo_1")).ok()) {
            for (vz::db::Status s = nummern->first(); s.ok() && nummern->onRow(); s = nummern->skip(1)) {
                const qlonglong nr = nummern->value(QStringLiteral("gltodo_nr")).toLongLong();
                if (nr == 0)
                    continue; // the yearly reminder has no number of its own
                // A number whose task is no longer in the table is passed over without a message;
                // a read error is reported and ends the loop, leaving the rows added so far.
                const auto gefunden = c->seek(nr, vz::db::SeekMode::Exact, false);
                if (!gefunden) {
                    glDatenfehler(gefunden.error());
                    break;
                }
                if (*gefunden)
                    zeileSchreiben(oleListbox->AddItem(QString()), *c);
            }
        }
        tabelleWaehlen(hauptAlias());
        if (oleListbox->ListCount() > 0) {
            oleListbox->setListIndex(0);
            emit oleListbox->Click();
        }
    } else if (pcModus == QLatin1String("B")) {
        // schluesselSuchen places the main table on the task of Key, and only then may
        // zeileSchreiben read from the cursor.
        if (schluesselSuchen() && oleListbox->ListIndex() >= 0) {
            zeileSchreiben(oleListbox->ListIndex(), *c);
            vorschauZeigen();
        }
    } else if (pcModus == QLatin1String("N")) {
        if (schluesselSuchen()) {
            // The new row goes to the end whatever the current sorting. Its number is then added
            // to curGltodo_Nr; if that fails, the error is reported and the row stays in the list.
            const int zeile = oleListbox->AddItem(QString());
            zeileSchreiben(zeile, *c);
            // the print lists what the list shows
            if (vz::db::Cursor *nummern = cursor(QStringLiteral("curGltodo_Nr")))
                if (const vz::db::Status s = nummern->append({{QStringLiteral("gltodo_nr"), Key}}); !s)
                    glDatenfehler(s.error());
            tabelleWaehlen(hauptAlias());
            oleListbox->setListIndex(zeile);
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

// Diverts the sort to the hidden twin column. By their words the priorities would come as "hoch",
// "niedrig", "normal"; by their digits they come as 1, 5, 9.
void stgltodo::vorSortierung(int spalte)
{
    if (spalte == SpVondatum)
        oleListbox->SortNewColumn(SpDatumSortierung);
    else if (spalte == SpPrior)
        oleListbox->SortNewColumn(SpPriorZiffer);
}

void stgltodo::vorschauZeigen()
{
    // Without a selected row, or when its task cannot be found, the field is emptied so that it
    // does not keep the description of another task.
    if (oleListbox->ListIndex() < 0 || !schluesselSuchen()) {
        edtText->setWert(QString());
        return;
    }
    edtText->setWert(hauptTabelle()->value(QStringLiteral("text")).toString());
}

bool stgltodo::Loeschen()
{
    // Position and count are taken before the base class deletes, since the comparison below needs
    // the state from before.
    const int zeile = oleListbox->ListIndex();
    const int vorher = oleListbox->ListCount();
    if (!frmstammdaten9::Loeschen())
        return false;
    // the selection stays at the place of the deleted row
    if (oleListbox->ListCount() < vorher && oleListbox->ListCount() > 0) {
        // With five rows and the last one (index 4) deleted, four remain and qMin(4, 3) selects
        // index 3; after deleting index 2 the selection stays at 2, now the next task.
        oleListbox->setListIndex(qMin(zeile, oleListbox->ListCount() - 1));
        emit oleListbox->Click();
    } else if (oleListbox->ListCount() == 0) {
        edtText->setWert(QString());
    }
    return true;
}

// ------------------------------------------------------------ print and export

bool stgltodo::druckcursorFuellen()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    // Without the number cursor there is no list to print, and the query below could not name it.
    if (!s->cursor(QStringLiteral("curGltodo_Nr"))) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        return false;
    }
    const bool absteigend = oleListbox->SortDirection() == 1;
    const QString feld = druckordnung(oleListbox->SortColumn());
    // Null counts as the smallest value in both directions: first when ascending, last when
    // descending.
    const QString richtung = absteigend ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
    // The field name comes from the fixed names in druckordnung, and the parameter 0 leaves out
    // the yearly reminder. Sorting downwards by day gives ORDER BY "vondatum" DESC NULLS LAST,
    // "gltodo_nr"; the number settles the order of equal days.
    const vz::db::Query q(
        QStringLiteral("SELECT \"gltodo_nr\", \"vonuser_nr\", \"vondatum\", \"erldatum\", \"betreff\", \"text\", "
                       "\"erledigt\", \"prior\", \"anuser_nr\", \"gruppe\", \"gruppe2\" FROM {gltodo} "
                       "WHERE \"gltodo_nr\" <> ? AND \"gltodo_nr\" IN (SELECT \"gltodo_nr\" FROM {curGltodo_Nr}) "
                       "ORDER BY \"%1\"%2, \"gltodo_nr\"")
            .arg(feld, richtung),
        {0});
    // The result of an earlier print or export is closed before its name is used again.
    s->close(QStringLiteral("curDrucken"));
    auto drucken = s->createCursorFromQuery(QStringLiteral("curDrucken"), q);
    // Done before the result is checked, so that the main table is selected again on the failing
    // paths too.
    tabelleWaehlen(hauptAlias());
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    const auto anzahl = (*drucken)->count();
    if (!anzahl || *anzahl == 0) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        return false;
    }
    return true;
}

bool stgltodo::Drucken(bool)
{
    if (!druckcursorFuellen())
        return false;
    // The session can be dereferenced here because druckcursorFuellen returns true only after it
    // has obtained one.
    const auto lauf = glBerichtLauf::vorbereiten(*datensitzung(), layoutDatei(), QStringLiteral("curDrucken"));
    if (!lauf) {
        glFehler(lauf.error());
        return false;
    }
    const auto dokument = lauf->report().run();
    if (!dokument) {
        glFehler(dokument.error());
        return false;
    }
    const vz::report::Outcome gezeigt = vz::kl::berichtsvorschauZeigen(*dokument, this);
    if (gezeigt.state == vz::report::Outcome::State::Failed)
        glFehler(gezeigt.message);
    tabelleWaehlen(hauptAlias());
    return true;
}

bool stgltodo::Exportieren()
{
    if (!druckcursorFuellen())
        return false;
    // The description names only the layout; the rows are found in curDrucken of the session
    // passed along, which is why the cursor is filled first.
    oreport bericht;
    bericht.bezeichnung = layoutDatei();
    bericht.report = layoutDatei();
    const bool exportiert = vz::kl::exportdialogAufrufen(bericht, datensitzung());
    tabelleWaehlen(hauptAlias());
    return exportiert;
}

void stgltodoOeffnen(bool plAuswahl, std::optional<int> pnModus, const QString &pcSuchen)
{
    stgltodo form;
    // The parameters come before the run because Init already reads the picker mode. The form ends
    // with this function, so a selection has to be left outside it, in ToAwKey.
    form.setParameter(plAuswahl, pnModus, pcSuchen);
    vz::ui::formRunner().runModal(form);
}
