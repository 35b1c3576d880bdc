/*
 * Two modal forms for the yearly vacation entitlement: a grid of persons with last year's rest and
 * this year's days, and a dialog that reduces one person's entitlement from a date on. Person
 * panel, year and buttons lead to persauswahl, which builds m_zeilen; gridZeigen shows it, cell
 * edits go back into it and speichern writes it. Row numbers in the grid and in m_zeilen are the
 * same. A rebuild drops unsaved edits, so a change of persons or year first runs
 * geaendertspeichern. Both forms create m_kontext in Init, before anything that calculates.
 */
#include "forms/personal/vevurl.h"

#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QTableWidget>

namespace {

const QString kPersonen = QStringLiteral("curPersonen");

// Tables opened for reading get no buffering; the writable ones, pers and purl in vevurl, get
// table buffering, which holds changes back until the table is saved.
vz::db::CursorObject tabelle(const char *name, const char *tag, bool nurLesen = true)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = QString::fromLatin1(name);
    c.order = QString::fromLatin1(tag);
    c.buffering = nurLesen ? vz::db::Buffering::None : vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// A figure as the grid and the totals show it.
QString zahl(double wert, const char *maske)
{
    return vz::kl::zahlText(wert, vz::kl::zahlenbild(QString::fromLatin1(maske)), vz::kl::Zahlzeichen{}).trimmed();
}

const char *const kZellmaske = "###.##";

// Shows the wait cursor for the life of the object. The destructor takes it back on early returns
// too, and Qt keeps override cursors on a stack, so nested use works.
class HalteSanduhr {
public:
    HalteSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HalteSanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ====================================================================== vevurl

vevurl::vevurl(bool plNeu, int pnJahr, QWidget *parent) : frmstammdaten(QStringLiteral("vevurl"), parent)
{
    setObjectName(QStringLiteral("vevurl"));
    cProgrammname = QStringLiteral("vevurl");
    cToolBar = QStringLiteral("tbspeichernrückgängig");
    setWindowTitle(QStringLiteral("Urlaubsanspruch"));
    cursorfuellenininit = false;
    lNeu = plNeu;
    // A given year counts together with plNeu: (true, 2025) opens 2025, while (false, 2025) and
    // (true, 0) open the current year.
    jahr = plNeu && pnJahr > 0 ? pnJahr : vz::Clock::today().year();
    DataEnvironment().cursors() = {
        tabelle("pers", "pers_1", false), tabelle("purl", "purl_1", false), tabelle("zpla", "zpla_1"),
        tabelle("info", ""),              tabelle("pegp", "pegp_1"),        tabelle("logp", "logp_1"),
        tabelle("tepekopf", "tepekopf_1"), tabelle("tepe", "tepe_1"),       tabelle("firm", "firm_1"),
    };
    InitialSelectedAlias = QStringLiteral("purl");
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    auto *labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgform"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->setGeometry(62, 10, 470, 26);
    // Stands in for the panel's fill: personenFuellen runs the panel's own klassenCursorfuellen
    // and then rebuilds the grid from the persons found.
    getOrgForm->eigenesCursorfuellen = [this] { return personenFuellen(); };

    auto *labJahr = new labfuehrungstext(QStringLiteral("Jahr"), this);
    labJahr->setGeometry(545, 12, 30, 20);
    getspnJahr1 = new getspnjahr(this);
    getspnJahr1->setObjectName(QStringLiteral("getspnJahr1"));
    getspnJahr1->setRange(1900, 2100);
    getspnJahr1->setGeometry(578, 10, 70, 22);
    getspnJahr1->zusatzValid = [this] { return jahrVerlassen(); };

    auto *labSort = new labfuehrungstext(QStringLiteral("Sortierung"), this);
    labSort->setGeometry(660, 12, 62, 20);
    getcboSort = new getcombobox(this);
    getcboSort->setObjectName(QStringLiteral("getcboSort"));
    getcboSort->setSpaltenbreiten(QStringLiteral("90"));
    getcboSort->setWerteliste(QStringLiteral("Pers-Nr,Name"));
    getcboSort->setGeometry(724, 10, 100, 22);
    connect(getcboSort, &QComboBox::activated, this, [this](int) { sortieren(); });

    auto *labRest = new labfuehrungstext(QStringLiteral("Rest Vorjahr"), this);
    labRest->setGeometry(250, 44, 150, 18);
    auto *labAktuell = new labfuehrungstext(QStringLiteral("Aktuelles Jahr"), this);
    labAktuell->setGeometry(454, 44, 150, 18);
    GridPers = new getgrid(this);
    GridPers->setObjectName(QStringLiteral("GridPers"));
    GridPers->setColumnCount(9);
    QStringList koepfe{QStringLiteral("Name ")};
    // Two rounds over three kinds give columns 1 to 3 for last year's rest and 4 to 6 for this
    // year's entitlement; with name, entry and birth date that makes the 9 columns. gridZeigen and
    // zelleGeaendert count on this order.
    for (int runde = 0; runde < 2; ++runde)
        for (const char *b : {"bezu1", "bezu2", "bezu3"})
            koepfe << ProjektUmgebung().text(QString::fromLatin1(b)).trimmed() + u' ';
    koepfe << QStringLiteral("Eintritt") << QStringLiteral("Geb.Dat");
    GridPers->setHorizontalHeaderLabels(koepfe);
    GridPers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPers->setGeometry(10, 64, 800, 330);
    GridPers->setColumnWidth(0, 190);
    for (int c = 1; c <= 6; ++c)
        GridPers->setColumnWidth(c, 72);
    GridPers->setColumnWidth(7, 80);
    GridPers->setColumnWidth(8, 80);
    GridPers->setContextMenuPolicy(Qt::CustomContextMenu);
    // itemChanged also fires when the code fills or corrects a cell; m_imFuellen keeps such
    // changes from being taken as input.
    connect(GridPers, &QTableWidget::itemChanged, this, &vevurl::zelleGeaendert);
    connect(GridPers, &QWidget::customContextMenuRequested, this, [this](const QPoint &) { reduktionOeffnen(false); });

    auto summe = [this](const char *name, const char *text, int x) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, 404, 110, 18);
        auto *wert = new labfuehrungstext(QStringLiteral("0"), this);
        wert->setObjectName(QString::fromLatin1(name));
        wert->setGeometry(x + 112, 404, 60, 18);
        return wert;
    };
    sayTageVJ = summe("sayTageVJ", "Anz. Tage Vorjahr", 10);
    sayTageJ = summe("sayTageJ", "Anz. Tage Jahr", 200);
    sayGesamt = summe("sayGesamt", "Gesamt", 390);

    auto knopf = [this](const char *name, const QString &caption, const char *tip, int x, int y, int breite) {
        auto *k = new cmdbutton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(caption);
        if (tip)
            k->setToolTip(QString::fromUtf8(tip));
        k->setGeometry(x, y, breite, 26);
        return k;
    };
    auto *labAb = new labfuehrungstext(QStringLiteral("Anspruch ab 2014:"), this);
    labAb->setGeometry(10, 434, 110, 18);
    auto *labTage = new labfuehrungstext(QStringLiteral("30 Tage"), this);
    labTage->setGeometry(122, 434, 60, 18);
    butAnspruch = knopf("butAnspruch", QStringLiteral("Neu ermitteln"), "Anspruch für aktuelles Jahr neu ermitteln", 190,
                        430, 110);
    butAnspruch->setClick([this](bool) { anspruchNeu(); });
    butRestVorjahr = knopf("butRestVorjahr", QString(), "Resturlaub aus Vorjahr neu ermitteln", 310, 430, 220);
    butRestVorjahr->setClick([this](bool) { restVorjahr(); });
    butSpeichern = knopf("butSpeichern", QStringLiteral("\\<Speichern"),
                         "Speichern der Werte und Verlassen des Programms", 820, 64, 100);
    butSpeichern->setClick([this](bool) { Speichern(); });
    butReduzieren = knopf("butReduzieren", QStringLiteral("Reduzieren"), "Urlaubsanspruch reduzieren", 820, 96, 100);
    butReduzieren->setClick([this](bool) { reduzieren(); });
    butVerlassen = knopf("butVerlassen", QStringLiteral("\\<Verlassen"), nullptr, 820, 368, 100);
    butVerlassen->setClick([this](bool) { Verlassen(); });
    cmdHilfe = new cmdhelp(this);
    cmdHilfe->setObjectName(QStringLiteral("cmdHilfe"));
    cmdHilfe->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    cmdHilfe->setDokument(QStringLiteral("06_Urlaubsanspruch.pdf"));
    cmdHilfe->setGeometry(888, 8, 32, 32);
    resize(930, 470);
}

vevurl::~vevurl() = default;

// Decides whether cells can be edited, figures saved and the entitlement worked out anew.
bool vevurl::vollesRecht() const
{
    return nStatus == 2;
}

bool vevurl::Init()
{
    if (!frmstammdaten::Init())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    // Must exist before the fill at the end of Init, as persauswahl dereferences it.
    m_kontext = std::make_unique<vz::mt::Kontext>(*s);
    // Entries count from 1: 1 is "Pers-Nr", 2 is "Name", so the list opens sorted by name.
    getcboSort->setListIndex(2);
    getspnJahr1->setWert(jahr);
    butRestVorjahr->setCaption(QStringLiteral("Rest Urlaub ") + vz::db::xStr(jahr - 1, 4) + QStringLiteral(" neu ermitteln"));
    if (lNeu)
        getOrgForm->setWahl(QStringLiteral("Alle"));
    bool tageDa = false;
    // Working out the entitlement is offered if the first row of info has all three figures; a
    // single 0, or no row, leaves the button off.
    if (vz::db::Cursor *info = cursor(QStringLiteral("info")); info && info->first().ok() && info->onRow())
        tageDa = info->value(QStringLiteral("tubis30")).toInt() != 0 && info->value(QStringLiteral("tubis40")).toInt() != 0
                 && info->value(QStringLiteral("tuab41")).toInt() != 0;
    butAnspruch->setEnabled(tageDa);
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    lSpeichernButton = vollesRecht();
    lVerwerfenButton = vollesRecht();
    // Comes last because the fill builds the grid and needs the year, the sort order, the person
    // choice and m_kontext.
    getOrgForm->cursorfuellen();
    return true;
}

// Queries the panel's cursor in the cursor's own session and cuts trailing blanks from the
// numbers. No cursor or a failed query gives an empty list, the failure with a message.
QStringList vevurl::personen() const
{
    QStringList out;
    vz::db::Cursor *c = getOrgForm->ergebnis();
    if (!c)
        return out;
    const auto r = c->session().query(vz::db::Query(QStringLiteral("SELECT \"pers_nr\" FROM {%1}").arg(c->alias())));
    if (!r) {
        glDatenfehler(r.error());
        return out;
    }
    for (const auto &z : r->rows)
        out.append(vz::db::trimRight(z.value(0).toString()));
    return out;
}

// The order matters: open edits are settled while jahr and m_zeilen still belong together, and
// then the year is read and the grid rebuilt. If geaendertspeichern refuses, the old rows stay.
bool vevurl::personenFuellen()
{
    if (!getOrgForm->klassenCursorfuellen())
        return false;
    if (!geaendertspeichern())
        return false;
    jahr = getspnJahr1->wert().toInt();
    HalteSanduhr sanduhr;
    persauswahl();
    return true;
}

// Replaces m_zeilen as a whole, so edits not yet saved are gone afterwards and lgeaendert is reset
// to match.
void vevurl::persauswahl()
{
    const QStringList liste = personen();
    QSet<QString> neu;
    // neu collects the persons during the recalculation and is handed to the list builder. After a
    // failed run it is emptied, so that none is passed on as new.
    if (lNeu && !ptUrlaubNeuErmitteln(*m_kontext, liste, jahr, &neu))
        neu.clear();
    m_zeilen = ptUrlaubslisteAufbauen(*m_kontext, liste, jahr, getcboSort->listIndex() == 1, neu);
    lgeaendert = false;
    gridZeigen();
}

void vevurl::gridZeigen()
{
    // Setting items raises itemChanged. The flag must stay up until the last cell is in place;
    // otherwise zelleGeaendert would read each figure back from its text with two decimals and
    // could change m_zeilen and mark it as edited.
    m_imFuellen = true;
    GridPers->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const PtUrlaubZeile &z = m_zeilen[r];
        auto zelle = [this, r](int spalte, const QString &text, bool offen) {
            auto *item = new QTableWidgetItem(text);
            // A new table item is editable by default, so the flag has to be cleared for name and
            // dates, and for the figures too when the full right is missing.
            item->setFlags(offen && vollesRecht() ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            if (spalte >= 1 && spalte <= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridPers->setItem(r, spalte, item);
            return item;
        };
        zelle(0, z.name, false);
        for (int k = 0; k < 3; ++k) {
            zelle(1 + k, zahl(z.rest[k], kZellmaske), true);
            QTableWidgetItem *a = zelle(4 + k, zahl(z.ansp[k], kZellmaske), true);
            // Light red for a new entitlement goes on column 4 alone, the first kind of the
            // current year; the other cells keep their look.
            if (k == 0)
                a->setBackground(z.neuansp ? QBrush(QColor(255, 160, 160)) : QBrush(Qt::white));
        }
        zelle(7, z.eindat.isValid() ? z.eindat.toString(QStringLiteral("dd.MM.yyyy")) : QString(), false);
        zelle(8, z.gebdat.isValid() ? z.gebdat.toString(QStringLiteral("dd.MM.yyyy")) : QString(), false);
    }
    // Column 1 is the first cell with a figure. Each redraw thus moves the selection to the top; a
    // caller that wants another row must set it afterwards, as reduktionOeffnen does.
    if (!m_zeilen.isEmpty())
        GridPers->setCurrentCell(0, 1);
    m_imFuellen = false;
    summenZeigen();
}

void vevurl::summenZeigen()
{
    const PtUrlaubSummen s = ptUrlaubSummen(m_zeilen);
    sayTageVJ->setText(zahl(s.vorjahr, "###,###"));
    sayTageJ->setText(zahl(s.jahr, "###,###"));
    sayGesamt->setText(zahl(s.gesamt(), "###,###"));
}

void vevurl::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item)
        return;
    const int r = item->row();
    const int spalte = item->column();
    if (r < 0 || r >= m_zeilen.size() || spalte < 1 || spalte > 6)
        return;
    PtUrlaubZeile &z = m_zeilen[r];
    // A reference into m_zeilen, so an assignment changes the row itself: column 2 is rest[1],
    // column 5 is ansp[1].
    double &feld = spalte <= 3 ? z.rest[spalte - 1] : z.ansp[spalte - 4];
    QString fehler;
    const std::optional<double> wert =
        vz::kl::zahlLesen(item->text(), vz::kl::zahlenbild(QString::fromLatin1(kZellmaske)), vz::kl::Zahlzeichen{}, &fehler);
    // Each setText below raises itemChanged and would enter this method again. The flag has to
    // come down on both ways out, or later input would be ignored.
    m_imFuellen = true;
    if (!wert) {
        // the cell's message; it keeps the value it had
        glMeldung(fehler);
        item->setText(zahl(feld, kZellmaske));
        m_imFuellen = false;
        return;
    }
    // Compared before feld is overwritten. Typing the same figure again reformats the cell but
    // marks neither the row nor the form as changed.
    const bool anders = *wert != feld;
    feld = *wert;
    item->setText(zahl(feld, kZellmaske));
    m_imFuellen = false;
    if (!anders)
        return;
    z.geaendert = true;
    lgeaendert = true;
    summenZeigen();
    vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
}

bool vevurl::geaendert()
{
    return lgeaendert;
}

bool vevurl::speichern()
{
    // Without the full right nothing is written, yet the answer is true, so the caller is not held
    // back.
    if (!vollesRecht())
        return true;
    HalteSanduhr sanduhr;
    // With lNeu the reference date is the last day of the year in the setting aktujahr, 31.12.2024
    // for any date in 2024; otherwise it is today.
    const QDate stichtag = lNeu ? QDate(ProjektUmgebung().date(QStringLiteral("aktujahr")).year(), 12, 31) : vz::Clock::today();
    if (!ptUrlaubSpeichern(*m_kontext, m_zeilen, jahr, stichtag))
        return false;
    lgeaendert = false;
    vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
    return true;
}

bool vevurl::Speichern()
{
    return speichern();
}

bool vevurl::Verwerfen()
{
    // the list is built again from the stored records
    lgeaendert = false;
    persauswahl();
    vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
    return true;
}

void vevurl::anspruchNeu()
{
    if (!vollesRecht())
        return;
    // Raised for this one rebuild, so that persauswahl works out the entitlement first. Left on,
    // the next change of persons or year would work it out again.
    lNeu = true;
    persauswahl();
    lNeu = false;
}

void vevurl::restVorjahr()
{
    butRestVorjahr->setEnabled(false);
    {
        HalteSanduhr sanduhr;
        // lgeaendert is raised if some row carries its mark and is not lowered here, so edits made
        // earlier still count as open. The grid is redrawn whether or not the calculation
        // succeeded.
        if (ptUrlaubRestVorjahr(*m_kontext, m_zeilen, jahr))
            for (const PtUrlaubZeile &z : std::as_const(m_zeilen))
                lgeaendert = lgeaendert || z.geaendert;
        gridZeigen();
    }
    butRestVorjahr->setEnabled(true);
    vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
}

void vevurl::reduzieren()
{
    reduktionOeffnen(true);
}

void vevurl::reduktionOeffnen(bool nachfuehren)
{
    // The grid row serves directly as index into m_zeilen. Without a usable row the button shows a
    // message, while the right click does nothing.
    const int r = GridPers->currentRow();
    if (m_zeilen.isEmpty() || r < 0 || r >= m_zeilen.size()) {
        if (nachfuehren)
            glMeldung(QStringLiteral("Bitte markieren Sie erst einen Datensatz in der Tabelle, bevor Sie diese Funktion "
                                     "aufrufen."));
        return;
    }
    const QString nr = m_zeilen[r].pers_nr;
    // The dialog runs modally, so it has been closed by the time the stored reduction is read
    // below.
    vz::kl::oeffneForm(QStringLiteral("vevurlmin"), {nr});
    if (!nachfuehren)
        return;
    bool gefunden = false;
    // Read for the year of the list, whatever date was entered in the dialog. If no record is
    // found, the row stays as it is and nothing is logged.
    const std::array<double, 3> gespeichert = ptUrlaubReduktion(*m_kontext, nr, jahr, &gefunden);
    if (!gefunden)
        return;
    ptUrlaubReduktionUebernehmen(m_zeilen[r], gespeichert);
    glLogPers(QStringLiteral("Urlaubsanspruch reduziert"), nr, m_zeilen[r].name);
    gridZeigen();
    // gridZeigen has put the selection on the first row; this brings it back to the reduced
    // person.
    GridPers->setCurrentCell(r, 1);
}

bool vevurl::jahrVerlassen()
{
    const int neu = getspnJahr1->wert().toInt();
    // The button names the year before the entered one: 2025 gives "Rest Urlaub 2024 neu
    // ermitteln".
    butRestVorjahr->setCaption(QStringLiteral("Rest Urlaub ") + vz::db::xStr(neu - 1, 4) + QStringLiteral(" neu ermitteln"));
    if (neu == jahr)
        return true;
    // Must run before jahr changes, because speichern writes under jahr: edits made for 2024 would
    // otherwise be stored for 2025.
    if (!geaendertspeichern())
        return false;
    jahr = neu;
    HalteSanduhr sanduhr;
    persauswahl();
    return true;
}

void vevurl::sortieren()
{
    const bool nachNummer = getcboSort->listIndex() == 1;
    // Sorts the rows in memory instead of reading them again, so open edits and their marks
    // survive. m_zeilen is sorted rather than the grid, because grid row r has to remain
    // m_zeilen[r]. The sort is stable: persons with equal names keep their previous order.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [nachNummer](const PtUrlaubZeile &a, const PtUrlaubZeile &b) {
        return nachNummer ? a.pers_nr < b.pers_nr : a.name < b.name;
    });
    gridZeigen();
}

// =================================================================== vevurlmin

vevurlmin::vevurlmin(const QString &pcPers_nr, QWidget *parent) : frmbasisform(QStringLiteral("vevurlmin"), parent)
{
    setObjectName(QStringLiteral("vevurlmin"));
    cProgrammname = QStringLiteral("syzwtest");
    setWindowTitle(QStringLiteral("Urlaub reduzieren"));
    m_pers_nr = vz::db::trimRight(pcPers_nr);
    DataEnvironment().cursors() = {tabelle("pers", "pers_1"), tabelle("info", "")};

    auto beschriftung = [this](const char *text, int y) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(10, y + 3, 150, 18);
    };
    beschriftung("Mitarbeiter", 10);
    getPers_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers_Nr->setObjectName(QStringLiteral("getPers_Nr"));
    getPers_Nr->setGeometry(160, 10, 330, 22);
    beschriftung("ab Datum", 40);
    getDatum = new getdatumkalenderwtag(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(160, 40, 220, 24);
    auto feld = [this, &beschriftung](const char *name, const char *text, int y) {
        beschriftung(text, y);
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        // whole days, as the record holds them
        f->setMaske(QStringLiteral("999"));
        f->setWert(0);
        f->setGeometry(160, y, 60, 22);
        return f;
    };
    getminus_U1 = feld("getminus_U1", "Anspruch U1 - Tage", 74);
    getminus_U2 = feld("getminus_U2", "Anspruch U2 - Tage", 102);
    getminus_U3 = feld("getminus_U3", "Anspruch U3 - Tage", 130);
    butReduzieren = new cmdbutton(this);
    butReduzieren->setObjectName(QStringLiteral("butReduzieren"));
    butReduzieren->setCaption(QStringLiteral("Anspruch \\<reduzieren"));
    butReduzieren->setGeometry(160, 166, 160, 26);
    butReduzieren->setClick([this](bool) { reduzieren(); });
    resize(500, 205);
}

vevurlmin::~vevurlmin() = default;

bool vevurlmin::Init()
{
    getPers_Nr->setSchluessel(m_pers_nr);
    if (!frmbasisform::Init())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    m_kontext = std::make_unique<vz::mt::Kontext>(*s);
    getPers_Nr->Refresh();
    getDatum->getDatum->setDatum(vz::Clock::today());
    getDatum->taganzeigen();
    butReduzieren->setEnabled(nStatus == 2);
    return true;
}

void vevurlmin::firstShown()
{
    // The stored reduction is loaded after Init, which has set the person, the date and m_kontext
    // that reduktionLaden reads.
    frmbasisform::firstShown();
    reduktionLaden();
}

QString vevurlmin::person() const
{
    return getPers_Nr->schluesselLeer() ? QString() : vz::db::trimRight(getPers_Nr->schluesselText());
}

QDate vevurlmin::datum() const
{
    return getDatum->getDatum->datum();
}

// Shows the reduction already stored for the year of the date: 15.03.2024 asks for 2024. If none
// is found, the fields keep what they hold, 0 at the start.
void vevurlmin::reduktionLaden()
{
    if (person().isEmpty() || !datum().isValid())
        return;
    bool gefunden = false;
    const std::array<double, 3> m = ptUrlaubReduktion(*m_kontext, person(), datum().year(), &gefunden);
    if (!gefunden)
        return;
    getminus_U1->setWert(m[0]);
    getminus_U2->setWert(m[1]);
    getminus_U3->setWert(m[2]);
}

void vevurlmin::reduzieren()
{
    // Returns without a message if the right, the person or a valid date is missing. The three
    // figures are passed in the order U1, U2, U3, the same in which reduktionLaden shows them.
    if (nStatus != 2 || person().isEmpty() || !datum().isValid())
        return;
    ptUrlaubReduzieren(*m_kontext, person(), datum(),
                       {getminus_U1->wert().toDouble(), getminus_U2->wert().toDouble(), getminus_U3->wert().toDouble()});
}

// ------------------------------------------------------------ the table of forms

void vevurlAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vevurl"), [](const QVariantList &argumente) {
        // The mode for a new year needs both arguments: {true, 2025} starts it for 2025, while
        // {true} alone opens the ordinary list of the current year.
        const bool neu = argumente.size() >= 2 && argumente.value(0).toBool();
        vevurl form(neu, neu ? argumente.value(1).toInt() : 0);
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("vevurlmin"), [](const QVariantList &argumente) {
        vevurlmin form(argumente.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
