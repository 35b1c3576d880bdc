/*
 * Report entries of glrepo are maintained here: a list of entries on the left, a mask for one
 * entry and the list of its layouts on the right. Choosing an entry reads it afresh from the
 * database into the mask; edits to its layouts stay in lstLayouts until Speichern collects
 * everything through maske() and passes it to the check and save functions of vz::berichte. After
 * saving or deleting, the list is refilled and the mask loaded again. m_geaendert marks unsaved
 * edits, m_gezeigt holds the key of the entry last loaded, and m_imWechsel silences the list's
 * signals while the code itself moves the selection.
 */
#include "forms/berichte/strepoue.h"

#include "forms/berichte/berichtskatalog.h"
#include "forms/berichte/glrepo.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using vz::berichte::Berichtsart;
using vz::berichte::Layoutzeile;

namespace {

// ListboxFuellen looks the result set up in the data session under this name; if no cursor of that
// name is open, the list stays empty.
const QString kCursor = QStringLiteral("curRepo");

// Builds one list row; the order of the parts has to follow the column numbers (Sp... for entries,
// Ls... for layouts) by which the cells are read back.
QString zeile(const QStringList &spalten)
{
    return spalten.join(olelistbox::breakchar());
}

// An invalid date gives an empty text, and layoutknoepfeSetzen reads that empty cell as "no layout
// file known".
QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Entries of these two programs are not checked for missing layout files, whatever the case in
// which the program name is stored.
bool nieRot(const QString &doform)
{
    const QString p = doform.trimmed();
    return p.compare(QLatin1String("AWVBWEIH"), Qt::CaseInsensitive) == 0
        || p.compare(QLatin1String("AWBUCHUE"), Qt::CaseInsensitive) == 0;
}

cmdbutton *knopf(QWidget *eltern, const char *objekt, const char *text, const char *tipp = nullptr)
{
    auto *b = new cmdbutton(eltern);
    b->setObjectName(QString::fromLatin1(objekt));
    b->setCaption(QString::fromUtf8(text));
    if (tipp)
        b->setToolTip(QString::fromUtf8(tipp));
    return b;
}

// Returns the concrete field type, so the caller can assign the result to its typed member without
// a cast; Feld has to offer setMaxLaenge.
template <class Feld>
Feld *feld(QWidget *eltern, const char *objekt, int laenge)
{
    auto *f = new Feld(eltern);
    f->setObjectName(QString::fromLatin1(objekt));
    f->setMaxLaenge(laenge);
    return f;
}

getkontroll *kontrolle(QWidget *eltern, const char *objekt, const char *text, const char *tipp)
{
    auto *k = new getkontroll(eltern);
    k->setObjectName(QString::fromLatin1(objekt));
    k->setCaption(QString::fromUtf8(text));
    k->setToolTip(QString::fromUtf8(tipp));
    return k;
}

} // namespace

// Builds the controls, the connections and the grid; the groups and the first entry are read in
// Init, once the base class has succeeded there.
strepoue::strepoue(QWidget *parent) : frmbasisform(QStringLiteral("strepoue"), parent)
{
    setObjectName(QStringLiteral("strepoue"));
    setWindowTitle(QStringLiteral("Berichte"));
    cProgrammname = QStringLiteral("strepoue");
    DataEnvironment().cursors() = {vz::kl::tabellenObjekt("Cursor1", "glrepo", "repo_1", false),
                                   vz::kl::tabellenObjekt("Cursor2", "glregr", "regr_1", true),
                                   vz::kl::tabellenObjekt("Cursor3", "info", "", true)};
    F10 = [this] { Speichern(); };

    // The file dialog sits behind a function member, so another function can take its place. An
    // empty string means that nothing was chosen.
    dateiwahl = [this](const QString &ordner) {
        QFileDialog d(this, QStringLiteral("Auswahl Bericht"), ordner, QStringLiteral("Berichte (*.frx *.FRX)"));
        d.setLabelText(QFileDialog::Accept, QStringLiteral("Auswählen"));
        d.setFileMode(QFileDialog::ExistingFile);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
    // nullopt means cancelled, which keeps it apart from an empty text confirmed with OK.
    namensfrage = [this](const QString &frage, const QString &titel, const QString &vorschlag) -> std::optional<QString> {
        bool ok = false;
        const QString antwort = QInputDialog::getText(this, titel, frage, QLineEdit::Normal, vorschlag, &ok);
        if (!ok)
            return std::nullopt;
        return antwort;
    };

    // The panel may be null, so each use of it is guarded; without it the form still opens, but
    // nothing here refills the entry list.
    Suchenrepoue1 = vz::kl::panelErzeugen(QStringLiteral("suchenrepoue"), this);
    if (Suchenrepoue1)
        Suchenrepoue1->setObjectName(QStringLiteral("Suchenrepoue1"));

    lstBerichte = new olelistbox(this);
    lstBerichte->setObjectName(QStringLiteral("lstBerichte"));
    // Columns count from 1 and the key is the last one, so its number is also the column count.
    // Its width of 0 keeps it out of sight, while zeileVon and MaskeFuellen read it.
    lstBerichte->setColumnCount(SpSchluessel);
    lstBerichte->setColumnWidths(QStringLiteral("80,50,220,80,90,90,0"));
    lstBerichte->setMultiSelect(true);
    lstBerichte->setDoppelclickmethode(QString());
    // the tooltip: the kind and the program
    lstBerichte->setTipstextinhalt({SpArt, SpProgramm});
    const QStringList koepfe{QStringLiteral("Gruppe"), QStringLiteral("Nr."), QStringLiteral("Bezeichnung"),
                             QStringLiteral("Art"), QStringLiteral("Parameter"), QStringLiteral("Programm"),
                             QStringLiteral("Schlüssel")};
    for (int s = 1; s <= koepfe.size(); ++s)
        lstBerichte->setColumnText(s, koepfe.at(s - 1));

    labModus = new QLabel(this);
    labModus->setObjectName(QStringLiteral("labModus"));
    getRepo_nr = feld<gettext6>(this, "getRepo_nr", 6);
    // The validator limits typing to at most six digits and lets an empty field pass; text set by
    // the code, as in eintragZeigen, is not checked by it.
    getRepo_nr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), getRepo_nr));
    getBez = feld<gettext50>(this, "getBez", 50);
    cboGruppe = new getcombobox(this);
    cboGruppe->setObjectName(QStringLiteral("cboGruppe"));
    cboGruppe->setSpaltenbreiten(QStringLiteral("200,80"));
    // The second column, the group number, is the value of the box, so gruppenLesen has to deliver
    // the rows as name, then number.
    cboGruppe->setGebundeneSpalte(2);
    getDoform = feld<gettext10>(this, "getDoform", 10);
    getParameter = feld<gettext20>(this, "getParameter", 20);
    chkAnzeigen = kontrolle(this, "chkAnzeigen", "Report anzeigen",
                            "Report in der Auswahl anzeigen, nicht für Reports, die direkt ausgeführt werden wie "
                            "z.Bsp. Rechnungsformulare");
    chkPdfprint = kontrolle(this, "chkPdfprint", "PDF Druck direkt", "Es wird direkt ein PDF erzeugt.");
    chkPdfopen = kontrolle(this, "chkPdfopen", "PDF öffnen", "PDF mit Standard PDF Reader geöffnet");
    getPdfpraefix = feld<gettext20>(this, "getPdfpraefix", 20);
    getPdfpraefix->setToolTip(QStringLiteral("Name für Pdf-Datei"));

    lstLayouts = new olelistbox(this);
    lstLayouts->setObjectName(QStringLiteral("lstLayouts"));
    lstLayouts->setColumnCount(LsDatum);
    lstLayouts->setColumnWidths(QStringLiteral("220,160,80"));
    lstLayouts->setMultiSelect(true);
    lstLayouts->setDoppelclickmethode(QString());
    lstLayouts->setColumnText(LsBez, QStringLiteral("Bezeichnung"));
    lstLayouts->setColumnText(LsName, QStringLiteral("Bericht"));
    lstLayouts->setColumnText(LsDatum, QStringLiteral("Datum"));
    getLayoutname = feld<gettext50>(this, "getLayoutname", 50);
    getLayoutbez = feld<gettext50>(this, "getLayoutbez", 50);

    butNeu = knopf(this, "butNeu", "Neu", "Neuen Report anlegen");
    butKopieren = knopf(this, "butKopieren", "Kopieren");
    butSpeichern = knopf(this, "butSpeichern", "Speichern", "Markierten Report speichern");
    butLoeschen = knopf(this, "butLoeschen", "Löschen", "Makierten Report löschen");
    butAbbrechen = knopf(this, "butAbbrechen", "Abbrechen", "Beenden des Programms");
    butUebernehmen = knopf(this, "butUebernehmen", "Übernehmen", "Änderungen speichern");
    butNeueZeile = knopf(this, "butNeueZeile", "+", "Textfelder Leeren um einen neuen Bericht anzulegen.");
    butEntfernen = knopf(this, "butEntfernen", "Entfernen");
    butAuswahl = knopf(this, "butAuswahl", "...");
    butNeueGruppe = knopf(this, "butNeueGruppe", "+", "Neue Report Gruppe anlegen");
    butLayoutKopieren = knopf(this, "butLayoutKopieren", "Liste kopieren", "Ausgewählte Liste kopieren");
    butDesigner = knopf(this, "butDesigner", "Entwurf", "Report in der Entwurfsansicht bearbeiten");
    butBereinigen = knopf(this, "butBereinigen", "Druckinfo", "Informationen zu Standarddrucker und INIT löschen");
    butAlleBereinigen = knopf(this, "butAlleBereinigen", "Druckinfo löschen",
                              "Druckinformationen und INIT aller Reports löschen");

    // The lambdas drop the bool results of Speichern, Loeschen and Uebernehmen; the result of
    // Speichern matters to EintragWaehlen, which calls it directly.
    butNeu->setClick([this](bool) { Neu(); });
    butKopieren->setClick([this](bool) { Kopieren(); });
    butSpeichern->setClick([this](bool) { Speichern(); });
    butLoeschen->setClick([this](bool) { Loeschen(); });
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    butUebernehmen->setClick([this](bool) { Uebernehmen(); });
    butNeueZeile->setClick([this](bool) { NeueZeile(); });
    butEntfernen->setClick([this](bool) { Entfernen(); });
    butAuswahl->setClick([this](bool) { Berichtauswahl(); });
    butNeueGruppe->setClick([this](bool) { NeueGruppe(); });
    butLayoutKopieren->setClick([this](bool) { LayoutKopieren(); });
    butDesigner->setClick([this](bool) { Designer(); });
    butBereinigen->setClick([this](bool) { Bereinigen(); });
    butAlleBereinigen->setClick([this](bool) { AlleBereinigen(); });

    // the layout
    auto *raster = new QGridLayout(this);
    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto *auswahlLayout = new QVBoxLayout(auswahl);
    if (Suchenrepoue1) {
        Suchenrepoue1->setMinimumSize(520, 28);
        auswahlLayout->addWidget(Suchenrepoue1);
    }
    auswahlLayout->addWidget(lstBerichte, 1);
    raster->addWidget(auswahl, 0, 0, 2, 1);

    auto *details = new QGroupBox(QStringLiteral("Details"), this);
    auto *d = new QGridLayout(details);
    const auto beschriftung = [details](const char *text) { return new labfuehrungstext(QString::fromUtf8(text), details); };
    d->addWidget(labModus, 0, 0, 1, 4);
    d->addWidget(beschriftung("Nummer"), 1, 0);
    d->addWidget(getRepo_nr, 1, 1);
    d->addWidget(beschriftung("Bezeichnung"), 2, 0);
    d->addWidget(getBez, 2, 1, 1, 3);
    d->addWidget(beschriftung("Gruppe"), 3, 0);
    d->addWidget(cboGruppe, 3, 1, 1, 2);
    d->addWidget(butNeueGruppe, 3, 3);
    d->addWidget(beschriftung("Programm"), 4, 0);
    d->addWidget(getDoform, 4, 1);
    d->addWidget(beschriftung("Parameter"), 5, 0);
    d->addWidget(getParameter, 5, 1);
    d->addWidget(chkAnzeigen, 6, 0, 1, 2);
    d->addWidget(chkPdfprint, 7, 0, 1, 2);
    d->addWidget(chkPdfopen, 8, 0, 1, 2);
    d->addWidget(beschriftung("Name PDF"), 9, 0);
    d->addWidget(getPdfpraefix, 9, 1, 1, 2);
    raster->addWidget(details, 0, 1);

    auto *berichte = new QGroupBox(QStringLiteral("Berichte"), this);
    auto *b = new QGridLayout(berichte);
    b->addWidget(lstLayouts, 0, 0, 1, 5);
    b->addWidget(new labfuehrungstext(QStringLiteral("Bericht"), berichte), 1, 0);
    b->addWidget(getLayoutname, 1, 1, 1, 2);
    b->addWidget(butAuswahl, 1, 3);
    b->addWidget(new labfuehrungstext(QStringLiteral("Bez."), berichte), 2, 0);
    b->addWidget(getLayoutbez, 2, 1, 1, 3);
    b->addWidget(butUebernehmen, 3, 0);
    b->addWidget(butNeueZeile, 3, 1);
    b->addWidget(butEntfernen, 3, 2);
    b->addWidget(butLayoutKopieren, 4, 0);
    b->addWidget(butDesigner, 4, 1);
    b->addWidget(butBereinigen, 4, 2);
    b->addWidget(butAlleBereinigen, 4, 3);
    raster->addWidget(berichte, 1, 1);

    auto *knoepfe = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{butNeu, butKopieren, butSpeichern, butLoeschen})
        knoepfe->addWidget(w);
    knoepfe->addStretch(1);
    knoepfe->addWidget(butAbbrechen);
    raster->addLayout(knoepfe, 2, 0, 1, 2);
    raster->setColumnStretch(0, 3);
    raster->setColumnStretch(1, 2);
    resize(1180, 700);

    // every typing or choice in the mask is a change
    for (geteingabefeld *f : {getRepo_nr, getBez, getDoform, getParameter, getPdfpraefix})
        connect(f, &QLineEdit::textEdited, this, [this] { geaendertSetzen(); });
    // textEdited and clicked come from the user and not from setText or setChecked, so loading an
    // entry does not count as a change. The two layout fields are left out on purpose of this
    // list: their text counts once Uebernehmen has put it into a row.
    connect(cboGruppe, &getcombobox::interaktivGeaendert, this, [this] { geaendertSetzen(); });
    for (getkontroll *k : {chkAnzeigen, chkPdfprint, chkPdfopen})
        connect(k, &QCheckBox::clicked, this, [this] { geaendertSetzen(); });

    // If both signals arrive for one choice, the second does nothing, because EintragWaehlen finds
    // the key already in m_gezeigt.
    connect(lstBerichte, &olelistbox::Click, this, [this] { EintragWaehlen(lstBerichte->ListIndex()); });
    connect(lstBerichte, &olelistbox::Change, this, [this] { EintragWaehlen(lstBerichte->ListIndex()); });
    connect(lstLayouts, &olelistbox::Click, this, [this] { LayoutZeigen(lstLayouts->ListIndex()); });
    connect(lstLayouts, &olelistbox::Change, this, [this] { LayoutZeigen(lstLayouts->ListIndex()); });
    // LayoutZeigen comes first: it puts the row's text into the fields and switches to changing a
    // row, so that Uebernehmen rewrites this row instead of adding another.
    connect(lstLayouts, &olelistbox::DblClick, this, [this] {
        LayoutZeigen(lstLayouts->ListIndex());
        Uebernehmen();
    });
    connect(lstLayouts, &olelistbox::KeyPress, this, [this](int taste, int) {
        if (taste == 13) {
            LayoutZeigen(lstLayouts->ListIndex());
            Uebernehmen();
        }
    });
}

strepoue::~strepoue() = default;

bool strepoue::Init()
{
    if (!frmbasisform::Init())
        return false;
    // The groups have to be in the box before an entry is shown, because eintragZeigen selects the
    // group by its number.
    gruppenLesen();
    maskeLeeren();
    modusSetzen(false, QStringLiteral("Bearbeiten"));
    if (Suchenrepoue1) {
        Suchenrepoue1->Init();
        Suchenrepoue1->setWahl(QStringLiteral("Alle"));
        // Setting the choice may already have filled the list; the explicit call covers the case
        // in which it is still empty.
        if (lstBerichte->ListCount() == 0)
            Suchenrepoue1->cursorfuellen();
    }
    if (lstBerichte->ListCount() > 0) {
        lstBerichte->setListIndex(0);
        // Loads the mask directly instead of relying on a signal from setListIndex.
        MaskeFuellen();
    }
    return true;
}

// Read from the environment at each call, so a changed "listenpfad" takes effect with the next use
// and is not held in the form.
QString strepoue::listenordner() const
{
    return glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("listenpfad")));
}

// Takes the first row of info by record number. Without a session, after a read error or with an
// empty table the result is empty; of these, the read error is reported.
QString strepoue::ort() const
{
    const auto s = datensitzung();
    if (!s)
        return {};
    const auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"ort\" FROM {info} ORDER BY \"vz_recno\" LIMIT 1")));
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return r->rows.isEmpty() ? QString() : r->rows.front().value(0).toString().trimmed();
}

void strepoue::gruppenLesen()
{
    const auto s = datensitzung();
    if (!s)
        return;
    // The chosen value is taken before the rows are replaced and set again afterwards, so reading
    // the groups anew, as NeueGruppe does, keeps the choice. After a failed query the old rows
    // stay.
    const QVariant gewaehlt = cboGruppe->wert();
    const auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"bez\", \"regr_nr\" FROM {glregr} ORDER BY \"regr_nr\", \"vz_recno\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    QList<QList<QVariant>> zeilen;
    // The number is trimmed because eintragZeigen sets the box to a trimmed group number, and the
    // two have to match.
    for (const QList<QVariant> &z : r->rows)
        zeilen.append({z.value(0).toString().trimmed(), z.value(1).toString().trimmed()});
    cboGruppe->setZeilen(zeilen);
    cboGruppe->setWert(gewaehlt);
}

// ------------------------------------------------------------ the entry list

void strepoue::ListboxFuellen()
{
    // The folder is read once per filling. This snapshot then serves the red marking here and the
    // dates in layoutzeileAnfuegen and Uebernehmen, so files added later are known to it only
    // after the next filling.
    m_verzeichnis = vz::berichte::Layoutverzeichnis::lesen(listenordner());
    const auto s = datensitzung();
    vz::db::Cursor *c = s ? s->cursor(kCursor) : nullptr;
    // The position has to be read before ClearList discards the rows it refers to.
    const int position = lstBerichte->ListIndex();
    lstBerichte->ClearList();
    if (!c)
        return;
    if (const vz::db::Status st = c->first(); !st.ok()) {
        glDatenfehler(st.error());
        return;
    }
    while (c->onRow()) {
        const QString bericht = c->text("bericht");
        const QString berichte = c->text("berichte");
        const QString bez = c->trimmedText("bez");
        const QString doform = c->trimmedText("doform");
        const Berichtsart art = vz::berichte::typerkennung(vz::berichte::layouttext(bericht, berichte));
        const QString regr = c->trimmedText("regr_nr");
        const QString repo = c->trimmedText("repo_nr");
        // The last cell is the combined key of group and number, by which an entry is found again
        // after the list was refilled; the visible cells alone are not used for that.
        const int n = lstBerichte->AddItem(zeile({regr, repo, bez, vz::berichte::artText(art),
                                                  c->trimmedText("parameter"), doform, glRepoKey(regr, repo)}));
        // One missing layout is enough for red: with two layouts of which one is in the folder,
        // the row is still marked. Special formats and the programs named in nieRot are left out.
        bool fehlt = false;
        if (art != Berichtsart::Sonderformat && !nieRot(doform))
            for (const Layoutzeile &z : vz::berichte::layoutzeilen(bericht, berichte, bez))
                fehlt = fehlt || !m_verzeichnis.enthaelt(z.name);
        if (fehlt)
            lstBerichte->setListForeColor(n, QColor(Qt::red));
        if (const vz::db::Status st = c->skip(1); !st.ok()) {
            glDatenfehler(st.error());
            break;
        }
    }
    // The old position is limited to the new length: position 7 in a list that now has 5 rows
    // becomes 4. If nothing was selected before, nothing is selected here.
    if (lstBerichte->ListCount() > 0 && position >= 0)
        lstBerichte->setListIndex(qMin(position, lstBerichte->ListCount() - 1));
}

// Compares the whole key, including case and blanks; -1 if no row has it, for example because the
// filter of the panel leaves the entry out.
int strepoue::zeileVon(const QString &schluessel) const
{
    for (int z = 0; z < lstBerichte->ListCount(); ++z)
        if (lstBerichte->CellText(z, SpSchluessel) == schluessel)
            return z;
    return -1;
}

// Refills the list and loads one entry. The row with the key `auswahl` has precedence; if it is
// empty or not found, `position` decides, limited to the list: 9 with 4 rows gives 3, and -1 gives
// 0.
void strepoue::listeNeuLesen(const QString &auswahl, int position)
{
    if (Suchenrepoue1)
        Suchenrepoue1->cursorfuellen();
    int z = auswahl.isEmpty() ? -1 : zeileVon(auswahl);
    if (z < 0 && lstBerichte->ListCount() > 0)
        z = qBound(0, position, lstBerichte->ListCount() - 1);
    // Several rows can be marked, and Loeschen takes each marked one, so no mark may be left over
    // from before the refill.
    for (int i = 0; i < lstBerichte->ListCount(); ++i)
        lstBerichte->setListSelect(i, false);
    if (z >= 0) {
        // The guard keeps EintragWaehlen out while the index moves. MaskeFuellen then loads the
        // entry in any case, even if its key equals m_gezeigt, which EintragWaehlen would skip;
        // after saving, the mask thus shows what the database holds.
        m_imWechsel = true;
        lstBerichte->setListIndex(z);
        m_imWechsel = false;
        MaskeFuellen();
    } else {
        maskeLeeren();
        // With no entry shown, the remembered key has to go too, or choosing that same entry later
        // would be taken for a repetition.
        m_gezeigt.clear();
    }
}

void strepoue::EintragWaehlen(int zeile)
{
    if (m_imWechsel || zeile < 0 || zeile >= lstBerichte->ListCount())
        return;
    const QString schluessel = lstBerichte->CellText(zeile, SpSchluessel);
    // The same entry need not be loaded twice. In new mode the mask shows something else than
    // m_gezeigt, so choosing that row again leads back to it.
    if (schluessel == m_gezeigt && !m_maske.neu)
        return;
    if (m_geaendert) {
        if (glFrageJN(QStringLiteral("Wollen Sie die Änderung speichern?"))) {
            if (!Speichern()) {
                // the changes stay in the mask; the entry shown stays selected
                m_imWechsel = true;
                // The user's click has already moved the selection, so it is set back to the entry
                // whose changes are still in the mask.
                const int gezeigt = zeileVon(m_gezeigt);
                if (gezeigt >= 0)
                    lstBerichte->setListIndex(gezeigt);
                m_imWechsel = false;
                return;
            }
            // Speichern has refilled the list and selected the saved entry, so the row number of
            // the click may be out of date; the target is looked up by its key. If it is no longer
            // listed, the saved entry stays in the mask.
            const int z = zeileVon(schluessel);
            if (z < 0)
                return;
            m_imWechsel = true;
            lstBerichte->setListIndex(z);
            m_imWechsel = false;
        } else {
            zeilenmodusSetzen(true);
        }
        // eintragZeigen clears the flag only after a successful read; clearing it here prevents a
        // second question about changes that were already saved or given up.
        m_geaendert = false;
    }
    MaskeFuellen();
}

// Loads the current row from the database, so whatever was typed into the mask and not saved is
// replaced.
void strepoue::MaskeFuellen()
{
    const int z = lstBerichte->ListIndex();
    if (z < 0 || z >= lstBerichte->ListCount())
        return;
    eintragZeigen(lstBerichte->CellText(z, SpSchluessel));
}

void strepoue::eintragZeigen(const QString &schluessel)
{
    const auto s = datensitzung();
    if (!s)
        return;
    // The first 10 characters are the group, the rest is the number: "12", eight blanks and "345"
    // give group "12" and number "345".
    const QString regr = schluessel.left(10).trimmed();
    const QString repo = schluessel.mid(10).trimmed();
    // The values are read by position below, so the column order here and the indexes there belong
    // together. Should a key occur twice, the row with the lowest record number is shown.
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"repo_nr\", \"regr_nr\", \"bez\", \"doform\", \"bericht\", \"berichte\", \"parameter\", "
                       "\"anzeigen\", \"pdfprint\", \"pdfopen\", \"pdfpräfix\" FROM {glrepo} "
                       "WHERE \"regr_nr\" = ? AND \"repo_nr\" = ? ORDER BY \"vz_recno\""),
        {regr, repo}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return; // gone since the list was filled
    const QList<QVariant> &e = r->rows.front();
    // Takes back what Neu and Kopieren have switched: the three buttons are usable again, and the
    // number, being part of the key, is locked.
    butNeu->setEnabled(true);
    butKopieren->setEnabled(true);
    butLoeschen->setEnabled(true);
    getRepo_nr->setEnabled(false);
    getRepo_nr->setText(e.value(0).toString().trimmed());
    getBez->setText(e.value(2).toString().trimmed());
    getParameter->setText(e.value(6).toString().trimmed());
    getDoform->setText(e.value(3).toString().trimmed());
    cboGruppe->setWert(e.value(1).toString().trimmed());
    chkAnzeigen->setChecked(e.value(7).toBool());
    chkPdfprint->setChecked(e.value(8).toBool());
    chkPdfopen->setChecked(e.value(9).toBool());
    getPdfpraefix->setText(e.value(10).toString().trimmed());

    const QString bericht = e.value(4).toString();
    const QString berichte = e.value(5).toString();
    // The key as loaded is kept apart from the fields, because the group can be changed in the
    // mask while the stored row still has the old one.
    m_maske.geladenRegr_nr = regr;
    m_maske.geladenRepo_nr = repo;
    m_maske.geladeneArt = vz::berichte::typerkennung(vz::berichte::layouttext(bericht, berichte));
    getLayoutname->clear();
    getLayoutbez->clear();
    lstLayouts->ClearList();
    for (const Layoutzeile &l : vz::berichte::layoutzeilen(bericht, berichte, e.value(2).toString()))
        layoutzeileAnfuegen(l);
    // A simple entry starts with the description of its layout row locked; NeueZeile unlocks the
    // field if there is more than one row.
    getLayoutbez->setEnabled(m_maske.geladeneArt != Berichtsart::Einfach);
    if (lstLayouts->ListCount() > 0) {
        lstLayouts->setListIndex(0);
        LayoutZeigen(0);
    } else {
        // Without a layout row there is nothing to change, so the next Uebernehmen has to add one.
        zeilenmodusSetzen(true);
        layoutknoepfeSetzen();
    }
    // Set only after the read has succeeded; after an error or for a vanished entry the early
    // returns leave m_gezeigt on the entry that is still in the mask.
    m_gezeigt = glRepoKey(regr, repo);
    modusSetzen(false, QStringLiteral("Bearbeiten"));
    m_geaendert = false;
}

void strepoue::maskeLeeren()
{
    for (geteingabefeld *f : {getRepo_nr, getBez, getParameter, getDoform, getLayoutname, getLayoutbez})
        f->clear();
    cboGruppe->setWert(QString());
    cboGruppe->setListIndex(0);
    lstLayouts->ClearList();
    // Has to follow ClearList, because the buttons depend on the selected layout row.
    layoutknoepfeSetzen();
}

// The flag travels with maske() into checking and saving and decides which number Speichern uses
// for the key; the text is display only.
void strepoue::modusSetzen(bool neu, const QString &text)
{
    m_maske.neu = neu;
    m_modusText = text;
    labModus->setText(text);
}

QString strepoue::modusText() const
{
    return m_modusText;
}

// Decides what the next Uebernehmen does: true adds a row, false rewrites the selected one.
void strepoue::zeilenmodusSetzen(bool neu)
{
    m_zeilenNeu = neu;
}

// A layout without a date in the folder snapshot gets an empty date cell and a red row.
void strepoue::layoutzeileAnfuegen(const Layoutzeile &l)
{
    const QDate datum = m_verzeichnis.datum(l.name);
    const int n = lstLayouts->AddItem(zeile({l.bezeichnung, l.name, datumText(datum)}));
    if (!datum.isValid())
        lstLayouts->setListForeColor(n, QColor(Qt::red));
}

void strepoue::layoutknoepfeSetzen()
{
    const int z = lstLayouts->ListIndex();
    // The date cell doubles as the sign that the file was found: copying, designing and cleaning
    // need one, so a red row or no selection disables all three.
    const bool mitDatum = z >= 0 && z < lstLayouts->ListCount() && !lstLayouts->CellText(z, LsDatum).isEmpty();
    for (cmdbutton *k : {butLayoutKopieren, butDesigner, butBereinigen})
        k->setEnabled(mitDatum);
}

void strepoue::bezeichnungsfeldSetzen()
{
    getLayoutbez->setEnabled(lstLayouts->ListCount() > 1);
}

// The list control itself holds the unsaved layout rows, so they are read back from its cells in
// the order shown.
QList<Layoutzeile> strepoue::layoutzeilen() const
{
    QList<Layoutzeile> out;
    for (int z = 0; z < lstLayouts->ListCount(); ++z)
        out.append({lstLayouts->CellText(z, LsBez), lstLayouts->CellText(z, LsName)});
    return out;
}

// Starts from m_maske, which carries the mode, the loaded key and the loaded kind, and lays the
// current field contents over it. The texts are passed as typed, untrimmed.
vz::berichte::Eintragsmaske strepoue::maske() const
{
    vz::berichte::Eintragsmaske m = m_maske;
    m.repo_nr = getRepo_nr->text();
    m.bez = getBez->text();
    m.regr_nr = cboGruppe->wert().toString();
    m.doform = getDoform->text();
    m.parameter = getParameter->text();
    m.anzeigen = chkAnzeigen->isChecked();
    m.pdfprint = chkPdfprint->isChecked();
    m.pdfopen = chkPdfopen->isChecked();
    m.pdfpraefix = getPdfpraefix->text();
    m.zeilen = layoutzeilen();
    return m;
}

// ------------------------------------------------------------ new, copy, save, delete

void strepoue::Neu()
{
    butNeu->setEnabled(false);
    butKopieren->setEnabled(false);
    butLoeschen->setEnabled(false);
    getRepo_nr->setEnabled(true);
    modusSetzen(true, QStringLiteral("Neu"));
    maskeLeeren();
    chkAnzeigen->setChecked(true);
    // No stored row belongs to a new entry, so the loaded key is emptied. m_gezeigt stays, which
    // is why EintragWaehlen also tests the mode.
    m_maske.geladenRegr_nr.clear();
    m_maske.geladenRepo_nr.clear();
    m_maske.geladeneArt = Berichtsart::Einfach;
    getLayoutbez->setEnabled(false);
    zeilenmodusSetzen(true);
    butUebernehmen->setCaption(QStringLiteral("Übernehmen"));
    getRepo_nr->setFocus(Qt::OtherFocusReason);
}

void strepoue::Kopieren()
{
    // The order matters: loading sets the mode to "Bearbeiten", enables the buttons and locks the
    // number, so the switch to copying has to come after it. The copy starts from the stored
    // entry, not from unsaved typing.
    MaskeFuellen();
    modusSetzen(true, QStringLiteral("Kopieren"));
    getRepo_nr->setEnabled(true);
    butNeu->setEnabled(false);
    butKopieren->setEnabled(false);
    butLoeschen->setEnabled(false);
    getRepo_nr->setFocus(Qt::OtherFocusReason);
}

// Returns true only if the entry was written. On each failure the list is not refilled and the
// mask keeps its contents, on which EintragWaehlen relies when it returns to the entry.
bool strepoue::Speichern()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const vz::berichte::Eintragsmaske m = maske();
    const vz::berichte::Pruefung p = vz::berichte::eintragPruefen(m, *sitzung);
    // An entry without layouts puts the layout fields into adding mode, so that the user can enter
    // the first one right away.
    if (p == vz::berichte::Pruefung::OhneBerichte)
        zeilenmodusSetzen(true);
    if (p != vz::berichte::Pruefung::Gut)
        return false;
    if (!vz::berichte::eintragSpeichern(m, sitzung))
        return false; // reported; the mask keeps what it shows
    // The number of an existing entry cannot be edited, so the loaded one counts, while the group
    // comes from the mask: an entry moved from group 3 to group 5 with number 12 is looked for as
    // 5 and 12.
    const QString schluessel =
        glRepoKey(m.regr_nr.trimmed(), m.neu ? vz::berichte::gespeicherteNummer(m.repo_nr) : m.geladenRepo_nr);
    // Cleared before the list is refilled, so that a selection change during the refill does not
    // ask again about changes just saved.
    m_geaendert = false;
    listeNeuLesen(schluessel, lstBerichte->ListIndex());
    return true;
}

bool strepoue::Loeschen()
{
    // Deletes by group and number of the marked rows, not by row position; the current row counts
    // only if it is marked.
    QList<std::pair<QString, QString>> schluessel;
    for (int z = 0; z < lstBerichte->ListCount(); ++z)
        if (lstBerichte->ListSelect(z))
            schluessel.append({lstBerichte->CellText(z, SpGruppe), lstBerichte->CellText(z, SpNummer)});
    if (!glFrageJN(QStringLiteral("Sollen die markierten Berichte tatsächlich gelöscht werden?")))
        return false;
    if (!vz::berichte::eintraegeLoeschen(schluessel, datensitzung()))
        return false;
    m_geaendert = false;
    // No key is passed, so the position decides. The index is read before the refill: if row 3 was
    // deleted, the entry that moved up to row 3 is shown, or the last one if the list is now
    // shorter.
    listeNeuLesen(QString(), lstBerichte->ListIndex());
    return true;
}

// ------------------------------------------------------------ the layout rows

void strepoue::LayoutZeigen(int zeile)
{
    if (zeile < 0 || zeile >= lstLayouts->ListCount())
        return;
    getLayoutbez->setText(lstLayouts->CellText(zeile, LsBez));
    getLayoutname->setText(lstLayouts->CellText(zeile, LsName));
    layoutknoepfeSetzen();
    // With a row on display, Uebernehmen changes that row until NeueZeile or another step switches
    // to adding.
    zeilenmodusSetzen(false);
}

// Carries the two fields into the layout list; nothing is written to the database before
// Speichern. False leaves the list as it was.
bool strepoue::Uebernehmen()
{
    const QString name = getLayoutname->text().trimmed();
    const QString bez = getLayoutbez->text().trimmed();
    // This message needs both fields empty. If only the name is missing, the code goes on and ends
    // at the message that the file was not found, since `datei` is then empty.
    if (m_zeilenNeu && name.isEmpty() && bez.isEmpty()) {
        glMeldung(QStringLiteral("Bitte füllen Sie das Berichts- und das Bezeichnungsfeld!"));
        return false;
    }
    const int gewaehlt = lstLayouts->ListIndex();
    if (!m_zeilenNeu && (gewaehlt < 0 || gewaehlt >= lstLayouts->ListCount()))
        return false;
    // Checked before the search, so that a text with a path in it is turned down and not looked up
    // as a file.
    if (!name.isEmpty() && !vz::report::Layout::isPlainName(name)) {
        glFehler(QStringLiteral("Der Name '%1' ist kein Dateiname im Listenordner: der Bericht wird nicht übernommen.")
                     .arg(name));
        return false;
    }
    // Checked for added rows; while rewriting, the selected row would be found under its own
    // unchanged name and could not get a new description.
    if (m_zeilenNeu)
        for (int z = 0; z < lstLayouts->ListCount(); ++z)
            if (lstLayouts->CellText(z, LsName) == name) {
                glFehler(QStringLiteral("Dieser Bericht wurde bereits angelegt!"));
                return false;
            }
    const QString ordner = listenordner();
    const QString datei = name.isEmpty() || ordner.isEmpty() ? QString() : vz::report::Layout::find(ordner, name);
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        glMeldung(QStringLiteral("Die angegebene Datei wurde nicht gefunden."));
        return false;
    }
    const Layoutzeile l{bez, name};
    if (m_zeilenNeu) {
        layoutzeileAnfuegen(l);
        getLayoutname->clear();
        getLayoutbez->clear();
    } else {
        const QDate datum = m_verzeichnis.datum(name);
        lstLayouts->setCellText(gewaehlt, LsBez, bez);
        lstLayouts->setCellText(gewaehlt, LsName, name);
        lstLayouts->setCellText(gewaehlt, LsDatum, datumText(datum));
        // The row may have been red under its former name, so the colour is set in both cases,
        // with an invalid QColor when the file has a date.
        lstLayouts->setListForeColor(gewaehlt, datum.isValid() ? QColor() : QColor(Qt::red));
    }
    geaendertSetzen();
    return true;
}

void strepoue::NeueZeile()
{
    getLayoutname->clear();
    getLayoutbez->clear();
    zeilenmodusSetzen(true);
    // With several layouts the description tells them apart, so it can be typed; with one row or
    // none the field keeps its present state.
    if (lstLayouts->ListCount() > 1)
        getLayoutbez->setEnabled(true);
}

void strepoue::Entfernen()
{
    bool markiert = false;
    for (int z = 0; z < lstLayouts->ListCount(); ++z)
        markiert = markiert || lstLayouts->ListSelect(z);
    if (!markiert || !glFrageJN(QStringLiteral("Wollen Sie den ausgewählten Eintrag wirklich löschen?")))
        return;
    // Goes from the end to the start because each removal shifts the rows behind it: with rows 1
    // and 3 marked, 3 goes first and 1 keeps its place.
    for (int z = lstLayouts->ListCount() - 1; z >= 0; --z)
        if (lstLayouts->ListSelect(z))
            lstLayouts->RemoveItem(z);
    getLayoutname->clear();
    getLayoutbez->clear();
    geaendertSetzen();
    // The row that was on display may be gone, so Uebernehmen must not try to rewrite it.
    zeilenmodusSetzen(true);
    if (lstLayouts->ListCount() <= 1)
        getLayoutbez->setEnabled(false);
    layoutknoepfeSetzen();
}

void strepoue::Berichtauswahl()
{
    const QString datei = dateiwahl ? dateiwahl(listenordner()) : QString();
    // Only the layout name is kept, not the folder; Uebernehmen later searches for it in the list
    // folder. A cancelled dialog empties the field.
    getLayoutname->setText(datei.isEmpty() ? QString() : vz::report::Layout::nameOf(datei));
}

void strepoue::NeueGruppe()
{
    // The mode reaches the group form through the environment, so it has to be set before the form
    // is opened.
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
    vz::kl::oeffneForm(QStringLiteral("glstregr"));
    // Brings a group just entered into the box; the group chosen in the mask stays chosen.
    gruppenLesen();
}

// ------------------------------------------------------------ the layout files

QString strepoue::gewaehltesLayout() const
{
    const int z = lstLayouts->ListIndex();
    // Empty if no row is selected; Designer turns that into a message, the other callers pass it
    // on.
    return z >= 0 && z < lstLayouts->ListCount() ? lstLayouts->CellText(z, LsName).trimmed() : QString();
}

void strepoue::LayoutKopieren()
{
    const QString neu = vz::berichte::layoutKopieren(listenordner(), gewaehltesLayout(), ort(), namensfrage);
    // An empty name means that no copy was made, so the mask stays untouched.
    if (neu.isEmpty())
        return;
    getLayoutname->setText(neu);
    // The copy is not yet part of the entry: its name stands in the field in adding mode, and
    // after a description is typed Uebernehmen adds it as a row.
    zeilenmodusSetzen(true);
    getLayoutbez->setFocus(Qt::OtherFocusReason);
    geaendertSetzen();
}

void strepoue::Designer()
{
    const QString name = gewaehltesLayout();
    if (name.isEmpty()) {
        glMeldung(QStringLiteral("Es wurde kein Bericht zum Bearbeiten ausgewählt."));
        return;
    }
    // The editor gets the file found for the name; if none comes back, it is not started.
    const QString datei = glRepoLayoutDatei(name, QString());
    if (!datei.isEmpty())
        glRepoEditorStarten(datei);
}

void strepoue::Bereinigen()
{
    // Works on the layout file of the selected row and leaves the entry alone, so the mask does
    // not count as changed.
    vz::berichte::druckinfoLoeschen(listenordner(), gewaehltesLayout());
}

void strepoue::AlleBereinigen()
{
    vz::berichte::alleDruckinfosLoeschen(listenordner());
}

void strepoueOeffnen()
{
    // The form is a local object: it lives while runModal runs and is destroyed when this function
    // ends, so nothing may keep a pointer to it.
    strepoue form;
    vz::ui::formRunner().runModal(form);
}
