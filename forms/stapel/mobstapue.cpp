/*
 * Lists the mobile booking batches and lets the user open, delete, reset, re-date, print or export
 * them. listeFuellen reads the rows into m_zeilen, and filtern picks those that match the check
 * boxes and the chosen firm and rebuilds the grid. m_gezeigt holds the link between the two: for
 * each grid row, the index of its entry in m_zeilen. An action changes the database first, then
 * the entry in m_zeilen, and then calls filtern, so the list is not read again. As filtern selects
 * the first row, actions that should stay on their batch call gehe afterwards.
 */
#include "forms/stapel/mobstapue.h"
#include "forms/stapel/stapelaktionanzeige.h"

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/stapelutil/stapel.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

using vz::stap::Stapelzeile;

namespace {

const QString kProgramm = QStringLiteral("mobstapue");
// the function right to book batches
constexpr int kBuchungsrecht = 150;

// Describes a table of the form's data environment, read only and with the table name as its
// alias. Changes to batches do not go through these cursors but through the vz::stap functions,
// which get the session.
vz::db::CursorObject tabelle(const char *name)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.alias = c.name;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = c.name;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = true;
    return c;
}

QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The fields of the list cursor curGrid, which the print copies.
const QString kListenfelder = QStringLiteral("STAPEL N (6,0),BEZ C (100),DISPDAT D,PERS_NR C (10),STATUSBEZ C (15),"
                                             "STATUS C (1),FIRM_NR C (10)");

} // namespace

mobstapue::mobstapue(QWidget *parent) : frmstammdaten(kProgramm, parent)
{
    setObjectName(kProgramm);
    setWindowTitle(QStringLiteral("Übersicht Mobile Buchungsstapel"));
    cProgrammname = kProgramm;
    cToolBar = QString();
    // The same name under which druckcursorBauen creates the print cursor.
    curue = QStringLiteral("curDrucken");
    DataEnvironment().cursors() = {tabelle("mob_scan"), tabelle("pers"), tabelle("firm")};
    resize(720, 560);

    GridStapel = new getgrid(this);
    GridStapel->setObjectName(QStringLiteral("GridStapel"));
    GridStapel->setColumnCount(5);
    GridStapel->setHorizontalHeaderLabels({QStringLiteral("Stapel"), QStringLiteral("Bezeichnung"),
                                           QStringLiteral("Datum"), QStringLiteral("Personal-Nr."),
                                           QStringLiteral("Status")});
    GridStapel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridStapel->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridStapel->setSelectionMode(QAbstractItemView::SingleSelection);
    GridStapel->setGeometry(10, 80, 700, 380);
    for (int s = 0; s < 5; ++s)
        GridStapel->setColumnWidth(s, QList<int>{60, 300, 80, 100, 100}.at(s));
    // A click on the cell that is already current raises no currentCellChanged, so the description
    // column refreshes the labels on a click as well.
    connect(GridStapel, &QTableWidget::cellClicked, this, [this](int, int spalte) {
        if (spalte == SBez)
            infoZeigen();
    });
    connect(GridStapel, &QTableWidget::currentCellChanged, this, [this] { infoZeigen(); });
    connect(GridStapel, &QTableWidget::cellDoubleClicked, this, [this](int, int) { aktion(); });

    const auto kaestchen = [this](const char *name, const char *text, int x) {
        auto *k = new getkontroll(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(QString::fromUtf8(text));
        k->setGeometry(x, 10, 100, 20);
        connect(k, &getkontroll::bestaetigt, this, [this] { filtern(); });
        return k;
    };
    ctrlKontroll = kaestchen("ctrlKontroll", "korrektur", 10);
    ctrlGeprueft = kaestchen("ctrlGeprueft", "geprüft", 110);
    ctrlVerbucht = kaestchen("ctrlVerbucht", "verbucht", 210);
    // At the start the list shows batches in correction and checked ones, while booked batches
    // stay hidden until the user ticks the box.
    ctrlKontroll->setWert(true);
    ctrlGeprueft->setWert(true);
    ctrlVerbucht->setWert(false);

    labFirm = new labfuehrungstext(QStringLiteral("Betrieb"), this);
    labFirm->setObjectName(QStringLiteral("labFirm"));
    labFirm->setGeometry(320, 12, 60, 18);
    txtcboFirm_nr = new getcombobox(this);
    txtcboFirm_nr->setObjectName(QStringLiteral("txtcboFirm_nr"));
    // The second column has width 0 and is the bound one. Init fills the rows as name and firm
    // number, so the user sees the name while wert() returns the number.
    txtcboFirm_nr->setSpaltenbreiten(QStringLiteral("200,0"));
    txtcboFirm_nr->setGebundeneSpalte(2);
    txtcboFirm_nr->setGeometry(380, 10, 200, 22);
    connect(txtcboFirm_nr, &QComboBox::activated, this, [this] { betriebGewaehlt(); });
    // The firm choice stays hidden and disabled unless Init finds the setting `mobil_rechtefirm`
    // switched on.
    labFirm->setVisible(false);
    txtcboFirm_nr->setVisible(false);
    txtcboFirm_nr->setEnabled(false);

    auto *labSort = new labfuehrungstext(QStringLiteral("Sortierung "), this);
    labSort->setObjectName(QStringLiteral("labSort"));
    labSort->setGeometry(10, 44, 70, 18);
    GetOrderBy = new getcombobox(this);
    GetOrderBy->setObjectName(QStringLiteral("GetOrderBy"));
    GetOrderBy->setGeometry(80, 42, 200, 22);
    GetOrderBy->setEnabled(false);

    labStapel = new QLabel(this);
    labStapel->setObjectName(QStringLiteral("labStapel"));
    labStapel->setGeometry(300, 44, 120, 18);
    labDatum = new QLabel(this);
    labDatum->setObjectName(QStringLiteral("labDatum"));
    labDatum->setGeometry(430, 44, 100, 18);

    const auto knopf = [this](const char *name, const char *text, const char *tipp, int x, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(text));
        if (tipp)
            b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, 470, breite, 26);
        return b;
    };
    Cmdbutton1 = knopf("Cmdbutton1", "Löschen", "Der markierte Stapel wird gelöscht.", 10, 90);
    Cmdbutton1->setClick([this](bool) { loeschen(); });
    Cmdbutton3 = knopf("Cmdbutton3", "Status ändern", nullptr, 105, 100);
    Cmdbutton3->setClick([this](bool) { statusAendern(); });
    Cmdbutton2 = knopf("Cmdbutton2", "Vorjahr Löschen", "Gebuchte Stapel aus Vorjahren löschen", 210, 110);
    Cmdbutton2->setEnabled(false);

    Getdatum = new getdatum(this);
    Getdatum->setObjectName(QStringLiteral("Getdatum"));
    Getdatum->setGeometry(330, 472, 90, 22);
    CmdDatumaendern = knopf("CmdDatumaendern", "Datum ändern", "Buchungsdatum des markierten Stapels ändern", 425, 100);
    CmdDatumaendern->setClick([this](bool) { datumAendern(); });

    Cmdhelp2 = new cmdhelp(this);
    Cmdhelp2->setObjectName(QStringLiteral("Cmdhelp2"));
    Cmdhelp2->setDokument(QStringLiteral("60_KorrPDA.pdf"));
    Cmdhelp2->setGeometry(540, 470, 26, 26);
    butprint = new cmddrucken(this);
    butprint->setObjectName(QStringLiteral("butprint"));
    butprint->setGeometry(575, 470, 26, 26);
    butprint->setClick([this](bool) { uebersichtdrucken(QStringLiteral("R")); });
    butExcel = new cmdexcel(this);
    butExcel->setObjectName(QStringLiteral("butExcel"));
    butExcel->setGeometry(610, 470, 26, 26);
    butExcel->setClick([this](bool) { uebersichtdrucken(QStringLiteral("E")); });
}

mobstapue::~mobstapue() = default;

// The order matters here: the sorting and the permitted firms must be set before listeFuellen,
// which reads both.
bool mobstapue::Init()
{
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    const auto &env = ProjektUmgebung();
    RechteFirm = env.number(QStringLiteral("mobil_rechtefirm")) != 0;
    DatumAendern = env.number(QStringLiteral("mobil_datumaendern")) != 0;

    const QStringList sortierungen = vz::stap::stapelSortierungen();
    QList<QList<QVariant>> eintraege;
    for (const QString &s : sortierungen)
        eintraege.append({s});
    GetOrderBy->setZeilen(eintraege);
    int sortierung = int(env.number(QStringLiteral("mobil_orderby_ue")));
    // The list index counts from 1. A setting of 0, or one beyond the last sorting, falls back to
    // the first entry.
    if (sortierung < 1 || sortierung > sortierungen.size())
        sortierung = 1;
    GetOrderBy->setListIndex(sortierung);

    if (RechteFirm) {
        labFirm->setVisible(true);
        txtcboFirm_nr->setVisible(true);
        txtcboFirm_nr->setEnabled(true);
        const auto sitzung = datensitzung();
        auto vorgabe = vz::stap::stapelBetriebe(*sitzung, env.text(QStringLiteral("User_Firm_nr")),
                                               glFunktionenRechte(kBuchungsrecht));
        if (!vorgabe) {
            glDatenfehler(vorgabe.error());
            return false;
        }
        QList<QList<QVariant>> betriebe;
        for (qsizetype i = 0; i < vorgabe->betriebe.size(); ++i)
            betriebe.append({vorgabe->namen.at(i), vorgabe->betriebe.at(i)});
        txtcboFirm_nr->setZeilen(betriebe);
        // listeFuellen limits the reading to these firms, so they are kept beyond the filling of
        // the combo box.
        m_betriebe = vorgabe->betriebe;
        if (vz::istInstallation(vz::Installation::StapelKorrekturImmer))
            ctrlKontroll->setWert(true);
        // A user whose `User_Firm_nr` begins with "*" keeps the check boxes as they stand. For
        // other users the defaults that stapelBetriebe worked out replace them.
        if (!env.text(QStringLiteral("User_Firm_nr")).startsWith(QLatin1Char('*'))) {
            ctrlKontroll->setWert(vorgabe->korrektur);
            ctrlGeprueft->setWert(vorgabe->geprueft);
        }
        txtcboFirm_nr->setWert(vorgabe->vorschlag);
        ProjektUmgebung().set(QStringLiteral("ToRepoKey"), vorgabe->vorschlag);
    }
    // listeFuellen calls filtern itself when it succeeds. After an error or an empty result the
    // call is made here, so that the grid and the labels are still set up. Init goes on in both
    // cases, and the form opens with an empty list.
    if (!listeFuellen())
        filtern();
    if (!DatumAendern) {
        Getdatum->setVisible(false);
        Getdatum->setEnabled(false);
        CmdDatumaendern->setVisible(false);
        CmdDatumaendern->setEnabled(false);
    }
    return true;
}

bool mobstapue::listeFuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    vz::stap::Stapellesung lesung;
    lesung.jahresbeginn = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // Without the firm setting the list of firms keeps its default and m_betriebe is not
    // consulted.
    if (RechteFirm)
        lesung.betriebe = m_betriebe;
    lesung.sortierung = GetOrderBy->listIndex();
    auto r = vz::stap::stapelListeLesen(*sitzung, lesung);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // An empty result counts as a failure: the message appears and m_zeilen keeps what it held
    // before.
    if (r->isEmpty()) {
        glMeldung(QStringLiteral("Keine Datensätze für diese Auswahl vorhanden!"));
        return false;
    }
    m_zeilen = *r;
    filtern();
    return true;
}

// Rebuilds m_gezeigt and the grid from the rows in memory, without a database access. Rows keep
// the order they have in m_zeilen. Anything that adds, removes or moves entries in m_zeilen must
// call this before the grid is used again, because the indices in m_gezeigt are outdated until
// then.
void mobstapue::filtern()
{
    vz::stap::Stapelfilter filter;
    filter.korrektur = ctrlKontroll->wert().toBool();
    filter.geprueft = ctrlGeprueft->wert().toBool();
    filter.verbucht = ctrlVerbucht->wert().toBool();
    filter.firm_nr = cFirm_nr;
    m_gezeigt.clear();
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (vz::stap::stapelZeigen(m_zeilen.at(i), filter))
            m_gezeigt.append(i);
    // Filling the grid and setting the current cell would otherwise call infoZeigen while the rows
    // are only partly built. The block lasts to the end of the method, which is why infoZeigen is
    // called explicitly there.
    const QSignalBlocker sperre(GridStapel);
    GridStapel->setRowCount(int(m_gezeigt.size()));
    for (int z = 0; z < m_gezeigt.size(); ++z) {
        const Stapelzeile &s = m_zeilen.at(m_gezeigt.at(z));
        const QStringList werte{QString::number(s.stapel), s.bez, datumText(s.dispdat), s.pers_nr, s.statusbez};
        for (int sp = 0; sp < werte.size(); ++sp) {
            auto *item = new QTableWidgetItem(werte.at(sp));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (sp == SStapel)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridStapel->setItem(z, sp, item);
        }
    }
    if (!m_gezeigt.isEmpty())
        GridStapel->setCurrentCell(0, SBez);
    infoZeigen();
}

void mobstapue::betriebGewaehlt()
{
    const QString wahl = txtcboFirm_nr->wert().toString().trimmed();
    // An empty choice is refused and the box goes back to the firm that is still in force, so the
    // display and the filter agree.
    if (wahl.isEmpty()) {
        glMeldung(QStringLiteral("Es muß ein Betrieb ausgewählt werden!"));
        txtcboFirm_nr->setWert(cFirm_nr);
        return;
    }
    cFirm_nr = wahl;
    filtern();
}

// Translates the grid's current row into an index of m_zeilen, or -1 when no row is current. If
// only entries 1 and 3 pass the filter, m_gezeigt is {1, 3} and grid row 1 yields 3. Callers must
// test for -1 before they use the result.
int mobstapue::aktuelleZeile() const
{
    const int z = GridStapel->currentRow();
    return z >= 0 && z < m_gezeigt.size() ? m_gezeigt.at(z) : -1;
}

void mobstapue::infoZeigen()
{
    const int i = aktuelleZeile();
    if (i < 0) {
        labStapel->clear();
        labDatum->clear();
        return;
    }
    // The number is padded to five characters, so 42 appears with three extra spaces before it.
    labStapel->setText(QStringLiteral("Stapel %1").arg(m_zeilen.at(i).stapel, 5));
    labDatum->setText(datumText(m_zeilen.at(i).dispdat));
}

// Selects the batch again by its number, since its grid row may have changed after filtern. If the
// filter now hides the batch, the selection stays where filtern put it. The labels are refreshed
// explicitly because setting a cell that is already current raises no signal.
void mobstapue::gehe(qint64 stapel)
{
    for (int z = 0; z < m_gezeigt.size(); ++z)
        if (m_zeilen.at(m_gezeigt.at(z)).stapel == stapel) {
            GridStapel->setCurrentCell(z, SBez);
            break;
        }
    infoZeigen();
}

void mobstapue::aktion()
{
    const int i = aktuelleZeile();
    if (i >= 0)
        stapelOeffnen(i);
}

// Opens the batch at index i of m_zeilen, which must be valid. A batch without a person first goes
// through the assignment form `mobStapZu`, and only when it has one does the editing form
// `mobstapbe` follow.
void mobstapue::stapelOeffnen(int i)
{
    const qint64 stapel = m_zeilen.at(i).stapel;
    const auto sitzung = datensitzung();
    // The status is read afresh from the database, because the row in memory dates from the last
    // reading of the list.
    auto status = vz::stap::stapelStatusLesen(*sitzung, {stapel});
    if (!status) {
        glDatenfehler(status.error());
        return;
    }
    if (!status->isEmpty() && status->front().second == vz::stap::kStatusOhnePerson) {
        vz::kl::oeffneForm(QStringLiteral("mobStapZu"), {stapel});
        // the assignment wrote the head: the row takes its person, name and status
        auto kopf = vz::stap::stapelKopfLesen(*sitzung, stapel);
        if (!kopf) {
            glDatenfehler(kopf.error());
            return;
        }
        // The head may be gone, or still without a person if the assignment was not completed. In
        // both cases the row keeps its old values, and a row still marked as without a person is
        // not opened for editing below.
        if (*kopf && (*kopf)->status != vz::stap::kStatusOhnePerson) {
            Stapelzeile &z = m_zeilen[i];
            z.pers_nr = (*kopf)->pers_nr;
            z.bez = (*kopf)->bez;
            z.status = (*kopf)->status;
            z.statusbez = (*kopf)->statusbez;
        }
    }
    if (m_zeilen.at(i).status != vz::stap::kStatusOhnePerson) {
        vz::kl::oeffneForm(QStringLiteral("mobstapbe"), {stapel});
        statusNachlesen();
    }
    // The status may have changed in the forms just closed, so the filter is applied anew and the
    // batch is then looked up by its number.
    filtern();
    gehe(stapel);
}

// Reads the status of all loaded batches in one call, including those the filter hides, and
// refreshes their status texts. After an error the rows keep the texts they had.
void mobstapue::statusNachlesen()
{
    QList<qint64> nummern;
    for (const Stapelzeile &z : std::as_const(m_zeilen))
        nummern.append(z.stapel);
    auto status = vz::stap::stapelStatusLesen(*datensitzung(), nummern);
    if (!status) {
        glDatenfehler(status.error());
        return;
    }
    // Results are matched by batch number and not by position, so it does not matter in which
    // order they arrive or whether a batch is missing from them.
    for (const auto &[nr, s] : *status)
        for (Stapelzeile &z : m_zeilen)
            if (z.stapel == nr)
                z.statusbez = vz::stap::stapelStatustext(s);
}

void mobstapue::loeschen()
{
    const int i = aktuelleZeile();
    if (i < 0)
        return;
    // A copy of the row, so that the question and the deletion use the same values whatever
    // happens to the list in between.
    const Stapelzeile zeile = m_zeilen.at(i);
    const QString frage = vz::stap::stapelLoeschfrage(zeile.bez);
    // The button is disabled while the question is open, so a second click cannot start another
    // deletion.
    Cmdbutton1->setEnabled(false);
    const bool ja = glFrageJN(frage);
    Cmdbutton1->setEnabled(true);
    if (!ja)
        return;
    // The function takes a range, and the same number as start and end limits it to this one
    // batch.
    const auto r = vz::stap::stapelLoeschen(*datensitzung(), zeile.stapel, zeile.stapel, frage);
    if (!vz::stapel::aktionGelungen(r))
        return;
    // The entry goes only after the deletion succeeded. Later entries move up by one, so filtern
    // has to rebuild m_gezeigt straight away.
    m_zeilen.removeAt(i);
    filtern();
}

// Resets the batch after a confirmation and then opens it directly. A "no" or a failed reset
// leaves the row untouched and opens nothing.
void mobstapue::statusAendern()
{
    const int i = aktuelleZeile();
    if (i < 0)
        return;
    const Stapelzeile zeile = m_zeilen.at(i);
    const QString frage = vz::stap::stapelRuecksetzfrage(zeile.bez);
    Cmdbutton3->setEnabled(false);
    const bool ja = glFrageJN(frage);
    Cmdbutton3->setEnabled(true);
    if (!ja)
        return;
    const auto r = vz::stap::stapelZuruecksetzen(*datensitzung(), zeile.stapel, frage);
    if (!vz::stapel::aktionGelungen(r))
        return;
    // `ToAwKey` carries "FREIGABE" just while the batch is opened. It is emptied afterwards, also
    // when stapelOeffnen returned early on an error, so that a later form does not find the old
    // value.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QStringLiteral("FREIGABE"));
    stapelOeffnen(i);
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
}

void mobstapue::datumAendern()
{
    const int i = aktuelleZeile();
    if (i < 0)
        return;
    const QDate neu = Getdatum->datum();
    // The new date is passed on together with today's date, and the row in memory takes it only if
    // the change succeeded. After a refusal the list still shows the old date.
    const auto r = vz::stap::stapelDatumAendern(*datensitzung(), m_zeilen.at(i).stapel, neu, vz::Clock::today());
    if (!vz::stapel::aktionGelungen(r))
        return;
    m_zeilen[i].dispdat = neu;
    const qint64 stapel = m_zeilen.at(i).stapel;
    filtern();
    gehe(stapel);
}

// ------------------------------------------------------------ print and spreadsheet

bool mobstapue::druckcursorBauen()
{
    // Copies the rows the grid shows, in the same order, into the cursor `curDrucken`. Hidden
    // batches are therefore not printed. The field names used here must match kListenfelder.
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // A cursor left from an earlier print is closed first, so that each output starts with an
    // empty one.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(QStringLiteral("curDrucken"), kListenfelder);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    vz::db::Status s;
    for (int i : std::as_const(m_gezeigt)) {
        // The first failed append ends the copying, and its error is the one reported below.
        if (!s.ok())
            break;
        const Stapelzeile &z = m_zeilen.at(i);
        s = (*drucken)->append({{QStringLiteral("stapel"), z.stapel},
                                {QStringLiteral("bez"), z.bez},
                                {QStringLiteral("dispdat"), z.dispdat},
                                {QStringLiteral("pers_nr"), z.pers_nr},
                                {QStringLiteral("statusbez"), z.statusbez},
                                {QStringLiteral("status"), z.status},
                                {QStringLiteral("firm_nr"), z.firm_nr}});
    }
    // Puts the cursor back on the first row after the appends, so the output does not start at the
    // end.
    if (s.ok())
        s = (*drucken)->first();
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

bool mobstapue::uebersichtdrucken()
{
    return uebersichtdrucken(QStringLiteral("R"));
}

// Hands over the kind of output, "R" from the print button or "E" from the spreadsheet button,
// whether the list is empty, and the building of the cursor as a callback. When the cursor is
// built is thus up to uebersichtAusgeben.
bool mobstapue::uebersichtdrucken(const QString &art)
{
    return vz::kl::uebersichtAusgeben(*this, art, m_gezeigt.isEmpty(), [this] { return druckcursorBauen(); },
                                      QString(), QString());
}

// ------------------------------------------------------------ the table of forms

void mobstapueAnmelden()
{
    // The form ignores any arguments. It lives on the stack and is destroyed when the modal run
    // ends, so each opening starts with a newly read list.
    vz::kl::formAnmelden(kProgramm, [](const QVariantList &) {
        mobstapue form;
        vz::ui::formRunner().runModal(form);
    });
}
