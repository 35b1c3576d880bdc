/*
 * Maintains the rows of mob_unit in a modal dialog. The constructor builds widgets and cursors,
 * Init fills the two lists, and from then on a click on the device list loads that device into the
 * detail. The mode decides which buttons work and whether the number can be typed, and it is
 * handed on to the check and the write. gezeigteNummer keeps the number last loaded, so that saves
 * and mark clicks in edit mode go to that row. Checks in the first column choose devices for the
 * export, while the list's own selection chooses them for deletion.
 */
#include "forms/stapel/stunitue.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/stapelutil/geraeteexport.h"

#include <QApplication>
#include <QStyle>

using vz::stap::Geraetemodus;

namespace {

// Hands back the same pointer with its concrete type, so that a widget can be created, named and
// stored in a typed member in one expression. The widget belongs to the parent given to its
// constructor, not to this helper.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A null or unreadable time gives an invalid QDateTime and so an empty cell; a valid one is shown
// day first, down to the second.
QString zeitText(const QVariant &v)
{
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.toString(u"dd.MM.yyyy hh:mm:ss") : QString();
}

// The constructor registers the pictures under these numbers and listboxfuellen puts them into
// cells by the same numbers, so both places have to use the constants.
constexpr int kBildDeaktiv = 1;
constexpr int kBildJahrdel = 2;

} // namespace

void stunitueAnmelden()
{
    // Each opening builds a new form on the stack of this callback, and it is destroyed when the
    // callback returns. No mode or selection carries over to the next opening, and nothing may
    // keep a pointer to the form.
    vz::kl::formAnmelden(QStringLiteral("stunitue"), [](const QVariantList &) {
        stunitue form;
        vz::ui::formRunner().runModal(form);
    });
}

// No device is read here; that waits for Init, after the base class has agreed to open.
stunitue::stunitue(QWidget *parent) : frmbasisform(QStringLiteral("stunitue"), parent)
{
    setWindowTitle(QStringLiteral("Geräteverwaltung Mobile Datenerfassung"));
    setModal(true);
    cProgrammname = QStringLiteral("stunitue");
    InitialSelectedAlias = QStringLiteral("mob_unit");
    // The key does not go through the button, so it asks for the button's state itself and thereby
    // follows what knoepfeSchalten last decided.
    F10 = [this] {
        if (butSpeichern->isEnabled())
            unitspeichern();
    };
    struct Tabelle {
        const char *tabelle;
        const char *order;
        bool frei;
    };
    for (const Tabelle &t : {Tabelle{"mob_unit", "mob_unit_1", true}, Tabelle{"pers", "pers_1", false},
                             Tabelle{"tepekopf", "tepekopf_1", false}, Tabelle{"tefmkopf", "tefmkopf_1", false}}) {
        vz::db::CursorObject c;
        c.name = QString::fromLatin1(t.tabelle);
        // A free table is named by its file, so mob_unit becomes mob_unit.dbf, and it gets its
        // alias set to the name that InitialSelectedAlias uses above. The other three are named as
        // members of the database.
        if (t.frei) {
            c.cursorSource = QString::fromLatin1(t.tabelle) + QStringLiteral(".dbf");
            c.alias = QString::fromLatin1(t.tabelle);
        } else {
            c.database = vz::db::kDatabaseFile;
            c.cursorSource = QString::fromLatin1(t.tabelle);
        }
        c.order = QString::fromLatin1(t.order);
        c.buffering = vz::db::Buffering::Table;
        DataEnvironment().cursors().append(c);
    }

    resize(960, 620);
    oleListbox = mitName(new olelistbox(this), "oleListbox");
    oleListbox->setReadyToFill(true);
    oleListbox->setMultiSelect(true);
    oleListbox->setColumnCount(11);
    // titel and breiten run in parallel and need as many entries as the column count, since the
    // loop reads index 0 to 10. Columns count from 1: "Gerät" at index 1 becomes column 2, where
    // the other methods fetch the device number.
    const char *const titel[] = {"", "Gerät", "Bezeichnung", "Verantwortlicher", "Team P", "Team F", "Export", "Import",
                                 "Deaktiv", "Jahresabschl.", ""};
    // The last width of 0 keeps column 11 out of sight; listboxfuellen stores the pers_nr there.
    const int breiten[] = {24, 80, 200, 150, 110, 110, 120, 120, 50, 80, 0};
    for (int i = 0; i < 11; ++i) {
        oleListbox->setColumnText(i + 1, QString::fromUtf8(titel[i]));
        oleListbox->setColumnWidth(i + 1, breiten[i]);
    }
    oleListbox->setPicture(kBildDeaktiv, QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton));
    oleListbox->setPicture(kBildJahrdel, QApplication::style()->standardIcon(QStyle::SP_TrashIcon));
    oleListbox->setTipstextinhalt({4, 6});
    oleListbox->setGeometry(10, 10, 940, 230);
    // All three signals reload the detail from the database. That drops entries not yet saved and
    // ends a begun new or copied device, because a successful maskefuellen switches to edit mode.
    connect(oleListbox, &olelistbox::Click, this, [this] { maskefuellen(); });
    connect(oleListbox, &olelistbox::Change, this, [this] { maskefuellen(); });
    connect(oleListbox, &olelistbox::DblClick, this, [this] { maskefuellen(); });
    // wert is treated as the state before the click: 0 sets the check, anything else clears it.
    // Other columns carry no check in this list and are ignored.
    connect(oleListbox, &olelistbox::CheckClick, this, [this](int zeile, int spalte, int wert) {
        if (spalte == 1)
            oleListbox->setCellCheck(zeile, 1, wert ? 0 : 1);
    });

    auto *box = mitName(new box3d(this), "boxStammdaten");
    box->setGeometry(10, 255, 520, 250);
    mitName(new labrahmentext(QStringLiteral(" Stammdaten "), this), "labStammdaten")->setGeometry(20, 247, 90, 16);
    int y = 270;
    // y is captured by reference and moves on by 28 with each call, so the order of the calls is
    // the order on screen. Six calls take it from 270 to 438, which is where the two check boxes
    // below are placed.
    auto zeile = [&](const char *name, const QString &caption, const QString &tipp, QWidget *feld, int breite) {
        auto *l = mitName(new labfuehrungstext(caption, this), name);
        l->setGeometry(20, y + 2, 80, 18);
        l->setToolTip(tipp);
        feld->setGeometry(105, y, breite, 22);
        l->setBuddy(feld);
        y += 28;
    };
    getUnit_nr = mitName(new gettext10(this), "getUnit_nr");
    getUnit_nr->setFormat(QStringLiteral("K!"));
    zeile("labUnit_nr", QStringLiteral("Gerät"), QString(), getUnit_nr, 100);
    getBez = mitName(new geteingabefeld(this), "getBez");
    getBez->setMaxLaenge(255);
    zeile("labBez", QStringLiteral("Bez."), QStringLiteral("Bezeichnung"), getBez, 400);
    cboTyp = mitName(new getcombobox(this), "cboTyp");
    // setZeilen takes rows of cells, so each device type is wrapped as a row with a single cell.
    QList<QList<QVariant>> typen;
    for (const QString &t : vz::stap::geraetetypen())
        typen << QList<QVariant>{t};
    cboTyp->setZeilen(typen);
    zeile("labTyp", QStringLiteral("Typ"), QStringLiteral("Bezeichnung"), cboTyp, 150);
    suchenPers = mitName(vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this), "suchenPers");
    zeile("labPers", QStringLiteral("Verantw."), QStringLiteral("Verantwortlicher Mitarbeiter"), suchenPers, 400);
    suchenTeamP = mitName(vz::kl::suchenErzeugen(QStringLiteral("suchentepekopf"), this), "suchenTeamP");
    // The class's own click handling runs first, because only afterwards is it known whether a
    // team was found. Its result is returned unchanged; the takeover of the vehicle team is just a
    // side effect.
    suchenTeamP->eigenesKlicken = [this](int m) {
        const bool ergebnis = suchenTeamP->klassenKlicken(m);
        if (suchenTeamP->zuletztGefunden())
            teamUebernehmen();
        return ergebnis;
    };
    zeile("labTeamP", QStringLiteral("Team P "), QStringLiteral("Team Personen"), suchenTeamP, 400);
    suchenTeamF = mitName(vz::kl::suchenErzeugen(QStringLiteral("suchentefmkopf"), this), "suchenTeamF");
    zeile("labTeamF", QStringLiteral("Team F "), QStringLiteral("Team Fahrzeug"), suchenTeamF, 400);
    chkDeaktiv = mitName(new getkontroll(this), "chkDeaktiv");
    chkDeaktiv->setCaption(QStringLiteral("Deaktiv"));
    chkDeaktiv->setToolTip(QStringLiteral("Ausgewähltes Gerät deaktivieren."));
    chkDeaktiv->setGeometry(105, y, 100, 20);
    chkJahrdel = mitName(new getkontroll(this), "chkJahrdel");
    chkJahrdel->setCaption(QStringLiteral("Beim Jahresabschluss löschen"));
    chkJahrdel->setToolTip(QStringLiteral("Ausgewähltes Gerät beim Jahresabschluss löschen."));
    chkJahrdel->setGeometry(215, y, 250, 20);

    auto *boxExport = mitName(new box3d(this), "boxExport");
    boxExport->setGeometry(545, 255, 405, 250);
    mitName(new labrahmentext(QStringLiteral("Exportdaten"), this), "labExport")->setGeometry(555, 247, 90, 16);
    OlelistboxExport = mitName(new olelistbox(this), "OlelistboxExport");
    OlelistboxExport->setReadyToFill(true);
    OlelistboxExport->setColumnCount(3);
    OlelistboxExport->setColumnText(1, QStringLiteral("Export"));
    OlelistboxExport->setColumnText(2, QStringLiteral("Tabelle"));
    OlelistboxExport->setColumnText(3, QStringLiteral("Sortiert"));
    OlelistboxExport->setColumnWidth(1, 60);
    OlelistboxExport->setColumnWidth(2, 200);
    OlelistboxExport->setColumnWidth(3, 70);
    OlelistboxExport->setGeometry(555, 265, 385, 230);
    connect(OlelistboxExport, &olelistbox::CheckClick, this,
            [this](int zeile, int spalte, int wert) { markeGeklickt(zeile, spalte, wert); });

    // Captions and tips are read as UTF-8 because some hold umlauts, such as "Löschen"; reading
    // them as Latin-1, like the plain object names, would garble them.
    auto knopf = [this](const char *name, const char *caption, const char *tipp, int x, int yy) {
        auto *b = mitName(new cmdbutton(this), name);
        b->setCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, yy, 110, 26);
        return b;
    };
    const int yk = 520;
    butNeu = knopf("butNeu", "\\<Neu", "Neuer Benutzer speichern", 10, yk);
    butNeu->setClick([this](bool) { unitneu(); });
    butBearbeiten = knopf("butBearbeiten", "b\\<earbeiten", "Markierte Planungen bearbeiten", 125, yk);
    butBearbeiten->setClick([this](bool) { bearbeiten(); });
    butKopieren = knopf("butKopieren", "\\<Kopieren", "Kopieren aller Berechtigungen", 240, yk);
    butKopieren->setClick([this](bool) { kopieren(); });
    butSpeichern = knopf("butSpeichern", "\\<Speichern", "Markierten Benutzer speichern", 355, yk);
    butSpeichern->setClick([this](bool) { unitspeichern(); });
    butLoeschen = knopf("butLoeschen", "\\<Löschen", "Markierten Benutzer löschen", 470, yk);
    butLoeschen->setClick([this](bool) { unitloeschen(); });
    butExport = knopf("butExport", "\\<Export", "Export der Daten auf die ausgewählten Geräte.", 10, yk + 32);
    butExport->setClick([this](bool) { unitexport(); });
    butAlle = knopf("butAlle", "Alle \\<markieren", "", 125, yk + 32);
    butAlle->setToolTip(QStringLiteral("Alle Elemente der Liste \"Exportdaten\" auswählen."));
    butAlle->setClick([this](bool) { alleMarkieren(); });
    butLeeren = knopf("butLeeren", "Tabelle \\<leeren", "Leert die Export-Datenbank auf dem Datenbankserver", 240,
                      yk + 32);
    butLeeren->setClick([this](bool) { tabelleLeeren(); });
    butMast = knopf("butMast", "\\<Mast. PDA", "Export der Daten auf die ausgewählten Geräte.", 355, yk + 32);
    butMast->setClick([this](bool) { mastPda(); });
    butAbbrechen = knopf("butAbbrechen", "A\\<bbrechen", "Beenden des Programms", 840, yk + 32);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    labAendernNeu = mitName(new labaendernneu(this), "labAendernNeu");
    labAendernNeu->textneu = QStringLiteral("Neu");
    labAendernNeu->textkopie = QStringLiteral("Kopieren");
    labAendernNeu->textaendern = QStringLiteral("Bearbeiten");
    labAendernNeu->setGeometry(600, yk + 4, 150, 20);
}

stunitue::~stunitue() = default;

bool stunitue::Init()
{
    if (!frmbasisform::Init())
        return false;
    // The export list has to be filled before a device is shown, since maskefuellen and unitneu
    // set marks by row number and touch only rows that exist. Row i stands for entry i of
    // exportarten(), and the stored marks are matched by that same position.
    for (const QString &art : vz::stap::exportarten()) {
        const int z = OlelistboxExport->AddRow(QStringList{QString(), art, QString()});
        OlelistboxExport->setCellCheck(z, 1, 0);
        OlelistboxExport->setCellCheck(z, 3, 0);
    }
    listboxfuellen();
    // An empty register opens directly in new mode, as there is no row to load.
    if (oleListbox->ListCount() > 0) {
        oleListbox->setListIndex(0);
        maskefuellen();
    } else {
        unitneu();
    }
    return true;
}

// ------------------------------------------------------------ list and detail

void stunitue::listboxfuellen()
{
    // Taken before ClearList and restored at the end if it still lies within the list. What is
    // kept is the position, not the device: after a deletion the same index can point to another
    // one.
    const int vorher = oleListbox->ListIndex();
    oleListbox->ClearList();
    vz::db::Session *s = datensitzung().get();
    if (!s)
        return;
    // Each name comes from a subselect with MIN, which yields exactly one value, or NULL if
    // nothing matches. A device therefore appears once even if its person or team is missing or
    // found twice, which a plain join would not ensure. unitspeichern relies on the order by
    // vz_recno when it takes the last row for a device just added.
    auto r = s->query(vz::db::Query(QStringLiteral(
        "SELECT u.\"unit_nr\", u.\"bez\", "
        "(SELECT MIN(TRIM(p.\"name2\") || ' ' || TRIM(p.\"name1\")) FROM {pers} p WHERE p.\"pers_nr\" = u.\"pers_nr\"), "
        "(SELECT MIN(t.\"bez\") FROM {tepekopf} t WHERE t.\"team_nr\" = u.\"teamp_nr\"), "
        "(SELECT MIN(f.\"bez\") FROM {tefmkopf} f WHERE f.\"team_nr\" = u.\"teamf_nr\"), "
        "u.\"export_ts\", u.\"import_ts\", u.\"deaktiv\", u.\"jahrdel\", u.\"pers_nr\" "
        "FROM {mob_unit} u ORDER BY u.\"vz_recno\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    for (const QList<QVariant> &z : r->rows) {
        // The empty strings hold the places of the check in column 1 and the pictures in columns 9
        // and 10. That is why query field 0 lands in column 2 and field 9, the pers_nr, in column
        // 11.
        const int zeile = oleListbox->AddRow(QStringList{QString(), z[0].toString().trimmed(), z[1].toString().trimmed(),
                                                         z[2].toString().trimmed(), z[3].toString().trimmed(),
                                                         z[4].toString().trimmed(), zeitText(z[5]), zeitText(z[6]),
                                                         QString(), QString(), z[9].toString().trimmed()});
        // Every refill starts with no device checked, so a choice made for the export does not
        // outlast a save or a deletion.
        oleListbox->setCellCheck(zeile, 1, 0);
        if (z[7].toBool())
            oleListbox->setCellPicture(zeile, 9, kBildDeaktiv);
        if (z[8].toBool())
            oleListbox->setCellPicture(zeile, 10, kBildJahrdel);
    }
    if (vorher >= 0 && vorher < oleListbox->ListCount())
        oleListbox->setListIndex(vorher);
}

void stunitue::modusSetzen(Geraetemodus m)
{
    // The mode has to be stored first, because knoepfeSchalten reads it from the member. Changing
    // modus without this method would leave caption and buttons in the old state.
    modus = m;
    labAendernNeu->setCaption(m == Geraetemodus::Neu       ? labAendernNeu->textneu
                              : m == Geraetemodus::Kopieren ? labAendernNeu->textkopie
                                                           : labAendernNeu->textaendern);
    knoepfeSchalten();
}

void stunitue::knoepfeSchalten()
{
    // Two conditions meet here: the mode and full access. While a new or copied device is being
    // entered, the commands that need an existing row are off, but saving stays possible.
    const bool bearbeiten = modus == Geraetemodus::Bearbeiten;
    const bool schreiben = vollzugriff();
    butNeu->setEnabled(bearbeiten && schreiben);
    // Needs no write access, since the button only loads the selected device again.
    butBearbeiten->setEnabled(bearbeiten);
    butKopieren->setEnabled(bearbeiten && schreiben);
    butLoeschen->setEnabled(bearbeiten && schreiben);
    butExport->setEnabled(bearbeiten && schreiben);
    // The marks are locked just for a new device, which gets its preset from unitneu; a copy may
    // change the marks it took over.
    butAlle->setEnabled(modus != Geraetemodus::Neu && schreiben);
    OlelistboxExport->setEnabled(modus != Geraetemodus::Neu && schreiben);
    butSpeichern->setEnabled(schreiben);
    butLeeren->setEnabled(schreiben);
    // The number is the key of the row, so it can be typed for a new or copied device but not
    // changed on an existing one.
    getUnit_nr->setEnabled(!bearbeiten);
}

void stunitue::maskefuellen()
{
    // The list supplies only the number from column 2; everything shown is read fresh, as the list
    // has neither the type nor the team numbers nor the marks. Each early return leaves both the
    // detail and the mode as they were.
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0)
        return;
    const QString nr = oleListbox->CellText(zeile, 2).trimmed();
    vz::db::Session *s = datensitzung().get();
    if (!s)
        return;
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"unit_nr\", \"bez\", \"typ\", \"pers_nr\", \"teamp_nr\", "
                                                   "\"teamf_nr\", \"deaktiv\", \"jahrdel\", \"unitexport\", \"unitexsort\" "
                                                   "FROM {mob_unit} WHERE \"unit_nr\" = ?"),
                                    {nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return; // deleted elsewhere meanwhile: the detail stays as it was
    const QList<QVariant> &g = r->rows.front();
    // From here on this number is the key for saves and mark clicks in edit mode.
    gezeigteNummer = g[0].toString().trimmed();
    getUnit_nr->setWert(gezeigteNummer);
    getBez->setWert(g[1].toString().trimmed());
    cboTyp->setWert(g[2].toString().trimmed());
    suchenPers->setSchluessel(g[3].toString());
    suchenPers->Refresh();
    suchenTeamP->setSchluessel(g[4].toString());
    suchenTeamP->Refresh();
    suchenTeamF->setSchluessel(g[5].toString());
    suchenTeamF->Refresh();
    chkDeaktiv->setWert(g[6].toBool());
    chkJahrdel->setWert(g[7].toBool());
    // The stored texts become flags by position. value(i) gives false beyond the end, so if a text
    // yields 7 flags and the list has 9 rows, rows 7 and 8 are shown unmarked.
    const QList<bool> exp = vz::stap::exportlisteMarken(g[8].toString());
    const QList<bool> sort = vz::stap::exportlisteMarken(g[9].toString());
    for (int i = 0; i < OlelistboxExport->ListCount(); ++i) {
        OlelistboxExport->setCellCheck(i, 1, exp.value(i) ? 1 : 0);
        OlelistboxExport->setCellCheck(i, 3, sort.value(i) ? 1 : 0);
    }
    // Comes last, so that edit mode begins only when the row has really been loaded. A failed read
    // during a new entry must not turn that entry into a change of the device shown before.
    modusSetzen(Geraetemodus::Bearbeiten);
}

void stunitue::maskeloeschen()
{
    // gezeigteNummer keeps its old value here. That does no harm outside edit mode, where neither
    // unitspeichern nor markeGeklickt uses it.
    getUnit_nr->setWert(QString());
    detailLeeren();
}

void stunitue::detailLeeren()
{
    // The marks of the export list are left alone: kopieren wants to keep those of its source, and
    // unitneu sets its own.
    getBez->setWert(QString());
    cboTyp->setWert(QString());
    cboTyp->setListIndex(0);
    suchenPers->leeren();
    suchenTeamP->leeren();
    suchenTeamF->leeren();
    chkDeaktiv->setWert(false);
    chkJahrdel->setWert(false);
}

void stunitue::unitneu()
{
    modusSetzen(Geraetemodus::Neu);
    maskeloeschen();
    // Marks rows 0 to 6 as the preset of a new device; the second bound covers a shorter list. The
    // list is locked in this mode, so these marks go into the saved record through ausMaske.
    for (int i = 0; i < 7 && i < OlelistboxExport->ListCount(); ++i)
        OlelistboxExport->setCellCheck(i, 1, 1);
    getUnit_nr->setFocus();
}

void stunitue::bearbeiten()
{
    // Loading the selected row again is what enters edit mode, as maskefuellen ends by setting it.
    // Unsaved entries are replaced by the stored values.
    maskefuellen();
}

void stunitue::kopieren()
{
    // The order counts: maskefuellen fetches the marks of the source but also sets edit mode, so
    // the copy mode must follow it. detailLeeren then empties the fields, which leaves the
    // source's number, to be overtyped, and its marks on screen.
    maskefuellen();
    modusSetzen(Geraetemodus::Kopieren);
    detailLeeren();
    getUnit_nr->setFocus();
}

void stunitue::teamUebernehmen()
{
    // Only an empty vehicle team is filled; one already chosen is not overwritten.
    if (!suchenTeamF->schluesselLeer() || !datensitzung())
        return;
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"tefm_nr\" FROM {tepekopf} WHERE \"team_nr\" = ?"), {suchenTeamP->schluesselText().trimmed()}));
    // A failed query, an unknown team and an empty tefm_nr all end alike: the vehicle team stays
    // empty and no message appears, so it can still be chosen by hand.
    if (!r || r->rows.isEmpty())
        return;
    const QString tefm = r->rows.front().value(0).toString().trimmed();
    if (tefm.isEmpty())
        return;
    suchenTeamF->setSchluessel(tefm);
    suchenTeamF->Refresh();
}

QList<bool> stunitue::exportmarken() const
{
    // Entry i belongs to row i, the order in which exportlisteText receives the marks and
    // maskefuellen sets them again. Unmarked rows must be included, or all later marks would
    // shift.
    QList<bool> m;
    for (int i = 0; i < OlelistboxExport->ListCount(); ++i)
        m << (OlelistboxExport->CellCheck(i, 1) != 0);
    return m;
}

QList<bool> stunitue::sortmarken() const
{
    // Works like exportmarken, but on column 3.
    QList<bool> m;
    for (int i = 0; i < OlelistboxExport->ListCount(); ++i)
        m << (OlelistboxExport->CellCheck(i, 3) != 0);
    return m;
}

vz::stap::Geraet stunitue::ausMaske() const
{
    // The sort marks are not part of this record; they are written by markeGeklickt through
    // listenSpeichern. The number is whatever the field holds, which unitspeichern replaces in
    // edit mode.
    vz::stap::Geraet g;
    g.unit_nr = getUnit_nr->wert().toString();
    g.bez = getBez->wert().toString();
    g.typ = cboTyp->wert().toString();
    g.pers_nr = suchenPers->schluesselText().trimmed();
    g.teamp_nr = suchenTeamP->schluesselText().trimmed();
    g.teamf_nr = suchenTeamF->schluesselText().trimmed();
    g.deaktiv = chkDeaktiv->wert().toBool();
    g.jahrdel = chkJahrdel->wert().toBool();
    g.unitexport = vz::stap::exportlisteText(exportmarken());
    return g;
}

// ------------------------------------------------------------ saving and deleting

bool stunitue::testen()
{
    // The answer has two levels: an error means the check itself could not run, a text means the
    // device was refused. Only an empty text counts as passed. Nothing is written here.
    auto p = vz::stap::geraetPruefen(*datensitzung(), ausMaske(), modus);
    if (!p) {
        glDatenfehler(p.error());
        return false;
    }
    if (!p->isEmpty()) {
        glFehler(*p);
        return false;
    }
    return true;
}

bool stunitue::unitspeichern()
{
    // The method is public, so the right is tested here as well and not just through the disabled
    // button.
    if (!vollzugriff() || !datensitzung())
        return false;
    vz::stap::Geraet g = ausMaske();
    // An existing device is written under the number it was loaded with, whatever the field says;
    // a new or copied one takes the typed number.
    if (modus == Geraetemodus::Bearbeiten)
        g.unit_nr = gezeigteNummer;
    const vz::stap::Geraetespeicherung e = vz::stap::geraetSpeichern(*datensitzung(), g, modus);
    // A message meant for the user goes first; without one the database error is shown. Mode and
    // entries stay, so the user can correct them and save again.
    if (!e.gespeichert) {
        if (!e.meldung.isEmpty())
            glFehler(e.meldung);
        else
            glDatenfehler(e.fehler);
        return false;
    }
    // Must be read before the refresh, because maskefuellen below sets the mode back to edit.
    const bool neu = modus != Geraetemodus::Bearbeiten;
    listboxfuellen();
    // The list runs by vz_recno, so the added device is taken from the end. After a change of an
    // existing device, listboxfuellen has already restored the old position.
    if (neu && oleListbox->ListCount() > 0)
        oleListbox->setListIndex(oleListbox->ListCount() - 1);
    maskefuellen();
    listboxfuellen();
    return true;
}

void stunitue::markeGeklickt(int zeile, int spalte, int wert)
{
    if (spalte != 1 && spalte != 3)
        return;
    if (!vollzugriff() || modus == Geraetemodus::Neu)
        return;
    OlelistboxExport->setCellCheck(zeile, spalte, wert ? 0 : 1);
    // A copy has no row of its own yet, so its marks change on screen only and are stored when the
    // device is saved.
    if (modus != Geraetemodus::Bearbeiten || gezeigteNummer.isEmpty())
        return;
    // In edit mode a click is stored at once, without the save button. Both lists are written
    // whole, so marks that alleMarkieren has set on screen are stored along with the clicked one.
    const vz::db::Status s = vz::stap::listenSpeichern(*datensitzung(), gezeigteNummer,
                                                       vz::stap::exportlisteText(exportmarken()),
                                                       vz::stap::exportlisteText(sortmarken()));
    if (!s)
        glDatenfehler(s.error());
}

void stunitue::alleMarkieren()
{
    // The first row decides for all. If row 0 is unmarked and three others are marked, neu is 1
    // and every row ends up marked; the next call finds row 0 marked and clears them all. Only the
    // screen changes, and the sort marks are left out.
    const int neu = OlelistboxExport->CellCheck(0, 1) ? 0 : 1;
    for (int i = 0; i < OlelistboxExport->ListCount(); ++i)
        OlelistboxExport->setCellCheck(i, 1, neu);
}

void stunitue::unitloeschen()
{
    if (!vollzugriff() || !datensitzung())
        return;
    if (!glFrageJN(QStringLiteral("Sollen die markierten Geräte tatsächlich gelöscht werden?")))
        return;
    // Takes the selected rows, not the checked ones, which belong to the export. The numbers are
    // collected before the list is rebuilt, since they are needed once more at the end.
    QStringList nummern;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->ListSelect(i))
            nummern << oleListbox->CellText(i, 2).trimmed();
    if (nummern.isEmpty())
        return;
    const int vorher = oleListbox->ListIndex();
    if (const vz::db::Status s = vz::stap::geraeteLoeschen(*datensitzung(), nummern); !s) {
        glDatenfehler(s.error());
        return;
    }
    listboxfuellen();
    // The position is kept so that the next device moves up under the selection. With five rows
    // and the last one deleted, index 4 no longer exists and row 3 is chosen; an emptied list
    // leads to new mode.
    if (vorher >= 0 && vorher < oleListbox->ListCount()) {
        oleListbox->setListIndex(vorher);
        maskefuellen();
    } else if (oleListbox->ListCount() > 0) {
        oleListbox->setListIndex(oleListbox->ListCount() - 1);
        maskefuellen();
    } else {
        unitneu();
    }
    // Runs only after the register has been changed successfully, as a failure returns further up.
    vz::stap::geraeteAusExportLoeschen(nummern);
}

void stunitue::unitexport()
{
    // Needs a checked device and a marked export kind. The marks on screen serve just this test;
    // the export itself is given only the device numbers.
    bool geraet = false;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        geraet = geraet || oleListbox->CellCheck(i, 1) != 0;
    if (!geraet || !exportmarken().contains(true)) {
        glMeldung(QStringLiteral("Es muss mindesten ein zu exportierendes Gerät und eine zu exportierende Tabelle "
                                 "ausgewählt sein."));
        return;
    }
    QStringList nummern;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellCheck(i, 1) != 0)
            nummern << oleListbox->CellText(i, 2).trimmed();
    glWaitWindow(QStringLiteral("Daten werden exportiert.."));
    const vz::stap::Geraeteexport e = vz::stap::geraeteExportieren(*datensitzung(), nummern);
    glWaitWindow(QString());
    // The refill shows the export times as now stored and clears the checks. After a failure the
    // checks stay, so the same devices can be tried again.
    if (e.ok())
        listboxfuellen();
}

void stunitue::tabelleLeeren()
{
    // Concerns the export table, not the export kinds on screen, so neither the list nor the
    // detail is refreshed.
    if (vollzugriff())
        vz::stap::exportTabelleLeeren();
}

void stunitue::mastPda()
{
    vz::kl::oeffneForm(QStringLiteral("stunitmast"));
}
