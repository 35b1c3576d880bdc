/*
 * Lets the user pick a report in three lists that feed one another: a group fills the list of its
 * entries, and an entry fills the list of its layouts. Opening an entry reads its row again and
 * keeps a copy in m_eintrag; without that copy and a selected layout row nothing can be started.
 * starten then packs the choice into oReport and hands it to a parameter form, the layout editor
 * or the preview. The free functions at the end find, print and edit a layout file, and
 * glLayoutVorschauZeigen does so without the launcher.
 */
#include "forms/berichte/glrepo.h"

#include "forms/berichte/berichtsformen.h"
#include "klassen/glbericht/berichtlauf.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/bilder.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Setting that names the entry to open first: regr_nr in characters 1 to 10, repo_nr in 11 to 16.
// Init empties it after use.
const QString kToRepoKey = QStringLiteral("torepokey");

// Pictures of the group list (numbers of olelistbox::setPicture).
constexpr int kOffen = 1;
constexpr int kGeschlossen = 2;

// Columns of the layout list: 1 "  " + description, 2 the layout name, 3 the
// parameter, 4 the report key, 5 the description as read.
constexpr int kSpalteName = 2;
constexpr int kSpalteParameter = 3;
// Column 1 carries two leading blanks for display, so code that needs the description itself takes
// this column.
constexpr int kSpalteText = 5;

// Strips blanks at the end only; leading blanks and other white space stay. "A1   " has size 5, n
// runs back to 2 and "A1" is returned; a text of blanks alone gives an empty one.
QString ohneEndBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString zeile(const QStringList &spalten)
{
    return spalten.join(olelistbox::breakchar());
}

// Holds the replacement for starting the editor. As a static inside a function it exists from the
// first call on, whatever the order of initialisation; while it is empty, glRepoEditorStarten
// starts the process itself.
glrepo::Editorstart &editorstart()
{
    static glrepo::Editorstart s;
    return s;
}

// Only the value "1" counts, so "2" or "true" leave the rights check of gruppenAnzeigen in force.
bool keinPasswort()
{
    return vz::ohneRandBlanks(ProjektUmgebung().text(QStringLiteral("keinpasswort"))) == QLatin1String("1");
}

// Describes a read-only cursor under its own alias. The lists of the form do not read from it,
// they run their own queries.
vz::db::CursorObject zweiterGriff(const char *name, const char *tabelle, const char *ordnung)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.cursorSource = QString::fromLatin1(tabelle);
    c.database = vz::db::kDatabaseFile;
    c.order = QString::fromLatin1(ordnung);
    c.readOnly = true;
    return c;
}

} // namespace

// The catalogue entry the launcher has open.
struct glrepo::Eintrag {
    QString regr_nr;
    QString repo_nr;
    QString bez;
    // When filled, this decides the start: starten opens the parameter form and does not look for
    // the layout file itself.
    QString doform;
    // Kept as read, like berichte, parameter, sorts and info; glRepoLayouts gets the untrimmed
    // texts.
    QString bericht;
    QString berichte;
    QString parameter;
    QString sorts;
    QString info;
    QString pdf;
    QString pdfpraefix;
    // This and the next flag reach the parameter form through settings of the same names, not
    // through oReport.
    bool pdfprint = false;
    bool pdfopen = false;
};

// Builds and connects the controls but reads no data. pcAendern is only stored here; Init
// evaluates it and fills the lists.
glrepo::glrepo(const QString &pcAendern, QWidget *parent)
    : frmbasisform(QStringLiteral("glrepo"), parent), m_parameter(pcAendern)
{
    setObjectName(QStringLiteral("glrepo"));
    setWindowTitle(QStringLiteral("Listen / Auswertungen"));
    cProgrammname = QStringLiteral("glrepo");
    cTopic = QStringLiteral("Listen Auswertungen");
    DataEnvironment().cursors() << zweiterGriff("Cursor1", "glregr", "regr_2")
                                << zweiterGriff("Cursor2", "glrepo", "repo_1");

    labGruppen = new labfuehrungstext(QStringLiteral("Gruppen"), this);
    getRegrRegr_nr = new olelistbox(this);
    getRegrRegr_nr->setObjectName(QStringLiteral("getRegrRegr_nr"));
    getRegrRegr_nr->setColumnCount(2);
    // Column 2 has width 0: it carries the key of the row, which the handlers read back with
    // CellText. The entry list works the same way.
    getRegrRegr_nr->setColumnWidths(QStringLiteral("220,0"));
    getRegrRegr_nr->setDoppelclickmethode(QString());
    getRegrRegr_nr->setPicture(kOffen, vz::kl::knopfBild(QStringLiteral("Folder_Open_Small.bmp")));
    getRegrRegr_nr->setPicture(kGeschlossen, vz::kl::knopfBild(QStringLiteral("PrintFolder.bmp")));

    labAuswertungen = new labfuehrungstext(QStringLiteral("Auswertungen / Statistiken"), this);
    getRepoRepo_nr = new olelistbox(this);
    getRepoRepo_nr->setObjectName(QStringLiteral("getRepoRepo_nr"));
    getRepoRepo_nr->setColumnCount(2);
    getRepoRepo_nr->setColumnWidths(QStringLiteral("300,0"));
    getRepoRepo_nr->setDoppelclickmethode(QString());

    labReports = new labfuehrungstext(QStringLiteral("Reports"), this);
    getReports = new olelistbox(this);
    getReports->setObjectName(QStringLiteral("getReports"));
    getReports->setColumnCount(5);
    // Only description and layout name get a width; parameter, report key and plain description
    // travel along for starten and reports().
    getReports->setColumnWidths(QStringLiteral("250,150,0,0,0"));
    getReports->setDoppelclickmethode(QString());

    labBeschreibung = new QLabel(this);
    labBeschreibung->setObjectName(QStringLiteral("labBeschreibung"));
    labBeschreibung->setWordWrap(true);
    labBeschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labReport = new QLabel(this);
    labReport->setObjectName(QStringLiteral("labReport"));

    butAuswaehlen = new butauswahl(this);
    butAuswaehlen->setObjectName(QStringLiteral("butAuswaehlen"));
    butAuswaehlen->setCaption(QStringLiteral("\\<Auswählen"));
    butAuswaehlen->setClick([this](bool) { ReportAuswaehlen(false); });
    butBearbeiten = new butbearbeiten(this);
    butBearbeiten->setObjectName(QStringLiteral("butBearbeiten"));
    butBearbeiten->setClick([this](bool) { Bearbeiten(); });
    butAbbrechen = new butabbrechen(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setClick([this](bool) { Verlassen(); });

    auto *raster = new QGridLayout(this);
    raster->addWidget(labGruppen, 0, 0);
    raster->addWidget(getRegrRegr_nr, 1, 0, 3, 1);
    raster->addWidget(labAuswertungen, 0, 1);
    raster->addWidget(getRepoRepo_nr, 1, 1, 3, 1);
    raster->addWidget(labReports, 0, 2);
    raster->addWidget(getReports, 1, 2);
    raster->addWidget(labBeschreibung, 2, 2);
    raster->addWidget(labReport, 3, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(butAuswaehlen);
    knoepfe->addWidget(butBearbeiten);
    knoepfe->addWidget(butAbbrechen);
    raster->addLayout(knoepfe, 4, 0, 1, 3);
    raster->setRowStretch(1, 1);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(2, 1);
    resize(900, 560);

    // Click and Change share one handler. GruppeOeffnen sets the list index only when it differs,
    // so a Change raised by that would find the row already current and go no deeper;
    // AuswertungOeffnen does the same.
    connect(getRegrRegr_nr, &olelistbox::Click, this, [this] { GruppeOeffnen(getRegrRegr_nr->ListIndex()); });
    connect(getRegrRegr_nr, &olelistbox::Change, this, [this] { GruppeOeffnen(getRegrRegr_nr->ListIndex()); });
    connect(getRepoRepo_nr, &olelistbox::Click, this, [this] { AuswertungOeffnen(getRepoRepo_nr->ListIndex()); });
    connect(getRepoRepo_nr, &olelistbox::Change, this, [this] { AuswertungOeffnen(getRepoRepo_nr->ListIndex()); });
    // The entry is opened first so that m_eintrag and the layout list belong to the clicked row.
    // Opening selects layout row 0, so a double click here starts the first layout.
    connect(getRepoRepo_nr, &olelistbox::DblClick, this, [this] {
        AuswertungOeffnen(getRepoRepo_nr->ListIndex());
        ReportAuswaehlen(false);
    });
    connect(getReports, &olelistbox::Click, this, [this] { layoutZeigen(getReports->ListIndex()); });
    connect(getReports, &olelistbox::Change, this, [this] { layoutZeigen(getReports->ListIndex()); });
    connect(getReports, &olelistbox::DblClick, this, [this] { ReportAuswaehlen(false); });
}

// Defined here because Eintrag is complete only in this file, and destroying the owned entry needs
// the complete type.
glrepo::~glrepo() = default;

// Applies to the whole process, not to one form. An empty function brings back the start through
// QProcess.
void glrepo::setEditorstart(Editorstart start)
{
    editorstart() = std::move(start);
}

// Returns false when the base class refuses, and also after a direct start, when there is nothing
// left to show.
bool glrepo::Init()
{
    if (!frmbasisform::Init())
        return false;
    // In this mode the lists also show groups and entries whose field anzeigen is false, and the
    // select button disappears.
    lAendern = m_parameter == QStringLiteral("Ändern");
    butAuswaehlen->setVisible(!lAendern);
    // The button state is also the permission: Bearbeiten() asks it again, so a call from code
    // obeys the same setting.
    butBearbeiten->setEnabled(ProjektUmgebung().flag(QStringLiteral("user_admin")));

    const QIcon hintergrund = vz::kl::knopfBild(QStringLiteral("hintergrund_800.bmp"));
    if (!hintergrund.isNull()) {
        QPalette p = palette();
        // A brush repeats its pixmap. The picture is at most 800 wide, so at the initial form
        // width of 900 it starts again on the right.
        p.setBrush(QPalette::Window, QBrush(hintergrund.pixmap(800, 600)));
        setPalette(p);
        setAutoFillBackground(true);
    }

    const QString vorwahl = ProjektUmgebung().text(kToRepoKey);
    // Without a preselection the permitted groups are listed and the first one is opened as if
    // clicked.
    if (vorwahl.trimmed().isEmpty()) {
        gruppenAnzeigen(std::nullopt);
        if (getRegrRegr_nr->ListCount() > 0) {
            getRegrRegr_nr->setListIndex(0);
            GruppeOeffnen(0);
        }
        return true;
    }

    // Padding and cutting to exactly 16 characters makes the two fixed parts readable. "12", eight
    // blanks and "7" are 11 characters; five blanks are added, left(10) gives "12" and mid(10, 6)
    // gives "7". A missing blank in the middle would shift the second part.
    const QString key = vorwahl.leftJustified(16, QLatin1Char(' '), true);
    const QString regr_nr = ohneEndBlanks(key.left(10));
    const QString repo_nr = ohneEndBlanks(key.mid(10, 6));
    gruppenAnzeigen(regr_nr);
    // The picture is set by hand, because GruppeOeffnen would go on to open the first entry of the
    // group instead of the preselected one.
    if (getRegrRegr_nr->ListCount() > 0)
        getRegrRegr_nr->setCellPicture(0, 1, kOffen);
    Eintrag eintrag;
    const bool gefunden = eintragLesen(regr_nr, repo_nr, eintrag);
    if (gefunden) {
        // Passing repo_nr keeps the wanted entry in the list even if its field anzeigen is false.
        auswertungenFuellen(regr_nr, repo_nr);
        const int z = zeileVon(getRepoRepo_nr, 2, repo_nr);
        if (z >= 0)
            getRepoRepo_nr->setListIndex(z);
        // Shows the row already read, so the layouts appear even when the entry was not found in
        // the list and z is -1.
        eintragZeigen(eintrag);
    } else if (getRegrRegr_nr->ListCount() > 0) {
        // The group exists but the entry does not: open the group normally.
        getRegrRegr_nr->setListIndex(0);
        GruppeOeffnen(0);
    }
    // Cleared before the direct start below, so the preselection works once and the next launcher
    // opens normally.
    ProjektUmgebung().set(kToRepoKey, QString());

    // With exactly one layout there is nothing to choose, so it starts at once with DirektDruck
    // set. With none, or with two and more, the form is shown.
    if (gefunden && getReports->ListCount() == 1) {
        getReports->setListIndex(0);
        starten(false, true);
        return false; // the launcher never shows
    }
    return true;
}

// ------------------------------------------------------------ the lists

void glrepo::gruppenAnzeigen(const std::optional<QString> &vorwahl)
{
    // Emptied before the session is checked, so a missing session or a failed query leaves an
    // empty list and not old rows.
    getRegrRegr_nr->ClearList();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    vz::db::Query q;
    if (!vorwahl)
        q = vz::db::Query(QStringLiteral("SELECT \"regr_nr\", \"bez\", \"byte\", \"anzeigen\" FROM {glregr} "
                                         "ORDER BY \"pos\", \"vz_recno\""));
    else
        q = vz::db::Query(QStringLiteral("SELECT \"regr_nr\", \"bez\", \"byte\", \"anzeigen\" FROM {glregr} "
                                         "WHERE \"regr_nr\" = ? ORDER BY \"pos\", \"vz_recno\""),
                          {*vorwahl});
    const auto r = sitzung->query(q);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // Both settings are read once, before the loop, and hold for the whole fill.
    const bool alle = keinPasswort();
    const QString rechte = ProjektUmgebung().text(QStringLiteral("rechteausw"));
    for (const QList<QVariant> &z : r->rows) {
        // A preselected group skips the tests for rights and visibility; they apply only to the
        // full list.
        if (!vorwahl) {
            // The value is read as a number and cut to a whole one, 12.0 becoming 12, before the
            // rights check takes it.
            const int byte = static_cast<int>(z.at(2).toDouble());
            if (!alle && !glAuswertungsrechtAus(rechte, byte))
                continue;
            if (!lAendern && !z.at(3).toBool())
                continue;
        }
        // Cut to 28 characters first, then stripped, so a blank that the cut leaves at the end
        // goes too.
        const QString bez = ohneEndBlanks(z.at(1).toString().left(28));
        const int n = getRegrRegr_nr->AddItem(zeile({QStringLiteral("  ") + bez, ohneEndBlanks(z.at(0).toString())}));
        getRegrRegr_nr->setCellPicture(n, 1, kGeschlossen);
        // If regr_nr occurs more than once, the row with the lowest pos wins, then the lowest
        // vz_recno.
        if (vorwahl)
            break; // one group
    }
}

void glrepo::GruppeOeffnen(int zeile)
{
    // The handlers pass the list index unchecked, so -1 for no selection ends here.
    if (zeile < 0 || zeile >= getRegrRegr_nr->ListCount())
        return;
    // Goes through the whole list, which leaves exactly one folder open and closes the one opened
    // before.
    for (int z = 0; z < getRegrRegr_nr->ListCount(); ++z)
        getRegrRegr_nr->setCellPicture(z, 1, z == zeile ? kOffen : kGeschlossen);
    if (getRegrRegr_nr->ListIndex() != zeile)
        getRegrRegr_nr->setListIndex(zeile);
    // Takes the group from the list index, so the index has to be set before this call.
    ListenAuswertungenAnzeigen();
    // A group without visible entries leaves the entry and layout lists empty, as the refill has
    // cleared them.
    if (getRepoRepo_nr->ListCount() > 0) {
        getRepoRepo_nr->setListIndex(0);
        AuswertungOeffnen(0);
    }
}

void glrepo::ListenAuswertungenAnzeigen()
{
    const int z = getRegrRegr_nr->ListIndex();
    if (z < 0) {
        getRepoRepo_nr->ClearList();
        return;
    }
    auswertungenFuellen(getRegrRegr_nr->CellText(z, 2).trimmed(), std::nullopt);
}

void glrepo::auswertungenFuellen(const QString &regr_nr, const std::optional<QString> &auchRepo_nr)
{
    // Remembered apart from the group list, because AuswertungOeffnen needs the group of the
    // listed entries even when no group row is selected.
    m_gruppe = regr_nr;
    getRepoRepo_nr->ClearList();
    getReports->ClearList();
    labBeschreibung->clear();
    labReport->clear();
    // Dropped together with the lists: from here until an entry is opened, starten returns false,
    // also when the query below fails.
    m_eintrag.reset();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"repo_nr\", \"bez\", \"anzeigen\" FROM {glrepo} WHERE \"regr_nr\" = ? "
                       "ORDER BY \"pos\", \"repo_nr\", \"vz_recno\""),
        {regr_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    for (const QList<QVariant> &z : r->rows) {
        const QString repo_nr = ohneEndBlanks(z.at(0).toString());
        // normal mode: the visible entries, and the preselected one
        if (!lAendern && !z.at(2).toBool() && repo_nr != auchRepo_nr)
            continue;
        // Column 2 holds repo_nr without trailing blanks, the form in which eintragLesen and
        // zeileVon look for it.
        getRepoRepo_nr->AddItem(zeile({QStringLiteral("  ") + ohneEndBlanks(z.at(1).toString()), repo_nr}));
    }
}

// Returns false for a missing session, a failed query and a missing row, but only the failed query
// shows a message here. In these cases e stays unchanged.
bool glrepo::eintragLesen(const QString &regr_nr, const QString &repo_nr, Eintrag &e)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"regr_nr\", \"repo_nr\", \"bez\", \"doform\", \"bericht\", \"berichte\", "
                       "\"parameter\", \"sorts\", \"info\", \"pdf\", \"pdfpräfix\", \"pdfprint\", \"pdfopen\" "
                       "FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ? ORDER BY \"vz_recno\""),
        {regr_nr, repo_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return false;
    // The positions below follow the column order of the SELECT, so a new column must be added in
    // both places. If the key occurs twice, the lowest vz_recno wins.
    const QList<QVariant> &z = r->rows.front();
    e.regr_nr = ohneEndBlanks(z.at(0).toString());
    e.repo_nr = ohneEndBlanks(z.at(1).toString());
    e.bez = z.at(2).toString().trimmed();
    e.doform = z.at(3).toString().trimmed();
    e.bericht = z.at(4).toString();
    e.berichte = z.at(5).toString();
    e.parameter = z.at(6).toString();
    e.sorts = z.at(7).toString();
    e.info = z.at(8).toString();
    e.pdf = z.at(9).toString().trimmed();
    e.pdfpraefix = z.at(10).toString().trimmed();
    e.pdfprint = z.at(11).toBool();
    e.pdfopen = z.at(12).toBool();
    return true;
}

void glrepo::AuswertungOeffnen(int zeile)
{
    if (zeile < 0 || zeile >= getRepoRepo_nr->ListCount())
        return;
    if (getRepoRepo_nr->ListIndex() != zeile)
        getRepoRepo_nr->setListIndex(zeile);
    // the group whose entries are listed (a preselected entry may lack its group row)
    Eintrag e;
    // Reads the row from the table again, so changes made since the list was filled take effect.
    if (!eintragLesen(m_gruppe, getRepoRepo_nr->CellText(zeile, 2).trimmed(), e)) {
        // gone since the list was filled
        getReports->ClearList();
        labBeschreibung->clear();
        labReport->clear();
        m_eintrag.reset();
        return;
    }
    eintragZeigen(e);
}

void glrepo::eintragZeigen(const Eintrag &e)
{
    // A copy is kept because callers pass a local variable that ends with them.
    m_eintrag = std::make_unique<Eintrag>(e);
    getReports->ClearList();
    const QString key = glRepoKey(e.regr_nr, e.repo_nr);
    // starten needs a selected row in this list even for an entry with a parameter form, so an
    // entry that yields no layouts cannot be started.
    for (const glRepoLayout &l : glRepoLayouts(e.bericht, e.berichte, e.bez, e.parameter))
        getReports->AddItem(
            zeile({QStringLiteral("  ") + l.bezeichnung, l.name, l.parameter, key, l.bezeichnung}));
    labBeschreibung->setText(e.info.trimmed());
    if (getReports->ListCount() > 0) {
        getReports->setListIndex(0);
        layoutZeigen(0);
    } else {
        labReport->clear();
    }
}

void glrepo::layoutZeigen(int zeile)
{
    if (zeile < 0 || zeile >= getReports->ListCount())
        return;
    labReport->setText(glRepoDateiname(getReports->CellText(zeile, kSpalteName)));
}

// Gives the first matching row or -1. Cells are trimmed before comparing, so wert must come
// without blanks at either end.
int glrepo::zeileVon(const olelistbox *liste, int spalte, const QString &wert) const
{
    for (int z = 0; z < liste->ListCount(); ++z)
        if (liste->CellText(z, spalte).trimmed() == wert)
            return z;
    return -1;
}

QStringList glrepo::gruppen() const
{
    QStringList out;
    for (int z = 0; z < getRegrRegr_nr->ListCount(); ++z)
        out.append(getRegrRegr_nr->CellText(z, 2).trimmed());
    return out;
}

QStringList glrepo::auswertungen() const
{
    QStringList out;
    for (int z = 0; z < getRepoRepo_nr->ListCount(); ++z)
        out.append(getRepoRepo_nr->CellText(z, 2).trimmed());
    return out;
}

QList<glRepoLayout> glrepo::reports() const
{
    QList<glRepoLayout> out;
    // Takes the description from column 5, so the result is free of the two blanks shown in column
    // 1.
    for (int z = 0; z < getReports->ListCount(); ++z)
        out.append({getReports->CellText(z, kSpalteName), getReports->CellText(z, kSpalteText),
                    getReports->CellText(z, kSpalteParameter)});
    return out;
}

// ------------------------------------------------------------ starting a layout

bool glrepo::ReportAuswaehlen(bool bearbeiten)
{
    return starten(bearbeiten, false);
}

bool glrepo::Bearbeiten()
{
    // Guards calls that do not come from the button itself.
    if (!butBearbeiten->isEnabled())
        return false;
    return starten(true, false);
}

// Common path of selecting, editing and direct start. A parameter form takes precedence; otherwise
// the layout file is looked up and either edited or shown.
bool glrepo::starten(bool bearbeiten, bool direkt)
{
    const int zeile = getReports->ListIndex();
    if (!m_eintrag || zeile < 0 || zeile >= getReports->ListCount())
        return false;
    // A copy, so the values stay valid even if m_eintrag is replaced while a form or message is
    // open.
    const Eintrag e = *m_eintrag;
    const QString name = getReports->CellText(zeile, kSpalteName).trimmed();

    // Starts from an empty object so that nothing of the previous start remains.
    oReport = oreport();
    oReport.key = glRepoKey(e.regr_nr, e.repo_nr);
    oReport.bezeichnung = getReports->CellText(zeile, kSpalteText).trimmed();
    oReport.report = glRepoReport(name);
    oReport.parameter = getReports->CellText(zeile, kSpalteParameter);
    oReport.sortierungen = glRepoSortierungen(e.sorts, oReport.bezeichnung);
    oReport.Bearbeiten = bearbeiten;
    oReport.DirektDruck = direkt;

    if (!e.doform.isEmpty()) {
        // the parameter form takes its PDF choices from these settings
        ProjektUmgebung().set(QStringLiteral("pdfprint"), e.pdfprint);
        ProjektUmgebung().set(QStringLiteral("pdfopen"), e.pdfopen);
        ProjektUmgebung().set(QStringLiteral("pdfpräfix"), e.pdfpraefix);
        Berichtsformaufruf aufruf;
        aufruf.bericht = oReport;
        // Editing comes this way too: the form learns of it from oReport.Bearbeiten, and the
        // layout name is not checked here.
        return glBerichtsformOeffnen(e.doform, aufruf, {e.info, e.pdf});
    }
    if (name.isEmpty()) {
        glFehler(QStringLiteral("Diesem Bericht ist kein Anwahlprogramm und keine\r\nReport-Datei zugeordnet !"));
        return false;
    }
    // An empty result has already been reported to the user, hence no second message.
    const QString datei = glRepoLayoutDatei(name, oReport.report);
    if (datei.isEmpty())
        return false;
    return bearbeiten ? editorStarten(datei) : direktAusgeben(datei);
}

bool glrepo::direktAusgeben(const QString &datei)
{
    // Passing true replaces any rows left in curDrucken by the installation record. During a
    // direct start from Init the form is not visible, so the preview gets no parent.
    return glRepoLayoutAusgeben(datensitzung(), datei, oReport.bezeichnung, true, isVisible() ? this : nullptr);
}

bool glrepo::editorStarten(const QString &datei)
{
    return glRepoEditorStarten(datei);
}

bool glRepoEditorStarten(const QString &datei)
{
    QString name = ProjektUmgebung().text(QStringLiteral("berichtseditor")).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("xdg-open");
    QString programm;
    // A name with a slash or backslash is taken as a path and must lead to an executable file; a
    // bare name such as "xdg-open" is looked up in the search path. In both cases programm stays
    // empty on failure, and one message below covers both.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        const QString pfad = glLokalerPfad(name);
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile() && QFileInfo(pfad).isExecutable())
            programm = pfad;
    } else {
        programm = QStandardPaths::findExecutable(name);
    }
    if (programm.isEmpty()) {
        glFehler(QStringLiteral("Das Programm '%1' zum Bearbeiten der Listen ist nicht vorhanden.").arg(name));
        return false;
    }
    const QStringList argumente{datei};
    // The replacement comes after the program check, so it receives a resolved program, and its
    // result is passed on unchanged.
    if (editorstart())
        return editorstart()(programm, argumente);
    // The editor runs on independently, in the folder of the layout. True means only that it was
    // started, not that editing is finished.
    if (!QProcess::startDetached(programm, argumente, QFileInfo(datei).absolutePath())) {
        glFehler(QStringLiteral("Das Programm '%1' konnte nicht gestartet werden.").arg(programm));
        return false;
    }
    return true;
}

// The form lives on the stack and ends with this call, so no launcher state carries over to the
// next one.
void glrepoOeffnen(const QString &pcAendern)
{
    glrepo form(pcAendern);
    vz::ui::formRunner().runModal(form);
}

// ------------------------------------------------------------ layouts without a parameter form

QString glRepoLayoutDatei(const QString &name, const QString &gezeigt)
{
    // The name is checked before it takes part in the search below the list folder.
    if (!vz::report::Layout::isPlainName(name)) {
        glFehler(vz::report::Layout::notPlainNameMessage(name));
        return QString();
    }
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("listenpfad")));
    const QString datei = ordner.isEmpty() ? QString() : vz::report::Layout::find(ordner, name);
    // No list folder, no match and a match that is not a regular file all end in the same message.
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        // Shows the report name if the caller gave one, otherwise the layout name.
        glMeldung((gezeigt.isEmpty() ? name : gezeigt) + QLatin1Char('\r')
                  + QStringLiteral("Die hinterlegte Liste ist nicht vorhanden!"));
        return QString();
    }
    return datei;
}

bool glRepoLayoutAusgeben(const std::shared_ptr<vz::db::Session> &sitzung, const QString &datei, const QString &titel,
                          bool infoZeile, QWidget *eltern)
{
    if (!sitzung)
        return false;
    // With infoZeile false, an existing curDrucken is printed as its caller filled it and curInfo
    // is left alone; only if it is missing is the single row fetched.
    if (infoZeile || !sitzung->cursor(QStringLiteral("curDrucken"))) {
        // no parameter form gathers rows: one row, the installation record
        const auto info = sitzung->tableDef(QStringLiteral("info"));
        if (!info) {
            glFehler(QStringLiteral("Die Tabelle info fehlt: die Liste '%1' kann nicht ausgegeben werden.").arg(datei));
            return false;
        }
        // Built from the table definition so that the selected columns stand in the same order as
        // info->fields, which describes the new cursors.
        QStringList felder;
        for (const vz::db::FieldDef &f : info->fields)
            felder.append(QLatin1Char('"') + f.name + QLatin1Char('"'));
        const vz::db::Query abfrage(QStringLiteral("SELECT %1 FROM {info} ORDER BY \"vz_recno\" LIMIT 1")
                                        .arg(felder.join(QStringLiteral(", "))));
        // Both aliases get the same row. An open cursor of that name is closed first to free the
        // alias.
        for (const QString &alias : {QStringLiteral("curDrucken"), QStringLiteral("curInfo")}) {
            if (sitzung->cursor(alias))
                sitzung->close(alias);
            const auto c = sitzung->createCursorFromQuery(alias, abfrage, info->fields);
            if (!c) {
                glDatenfehler(c.error());
                return false;
            }
        }
    }
    // Comes after the cursors are in place, because the run works on this session.
    const auto lauf = glBerichtLauf::vorbereiten(*sitzung, datei);
    if (!lauf) {
        glFehler(lauf.error());
        return false;
    }
    vz::report::RunOptions optionen;
    optionen.title = titel;
    const auto dokument = lauf->report().run(optionen);
    if (!dokument) {
        glFehler(dokument.error());
        return false;
    }
    const vz::report::Outcome gezeigt = vz::kl::berichtsvorschauZeigen(*dokument, eltern);
    // Only Failed counts as an error; with any other outcome the result is true.
    if (gezeigt.state == vz::report::Outcome::State::Failed) {
        glFehler(gezeigt.message);
        return false;
    }
    return true;
}

bool glLayoutVorschauZeigen(const QString &layout)
{
    const QString datei = glRepoLayoutDatei(layout.trimmed(), QString());
    if (datei.isEmpty())
        return false;
    // Works on the current session, not that of a form, and passes false so that rows already
    // gathered in curDrucken are the ones shown.
    return glRepoLayoutAusgeben(vz::db::currentSession(), datei, layout.trimmed(), false, nullptr);
}
