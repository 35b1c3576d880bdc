/*
 * Lists the vehicles or machines of one kind and starts the other fleet forms for the chosen one.
 * The panel getOrgForm fills the cursor curFuma; listboxfuellen then turns the wanted cursor rows
 * into list rows and hands the same vehicles to the scheduler planSeite, so both pages show one
 * set. User actions go through aktion, which takes the row from the visible page, opens a form by
 * name and refills through the panel where that form can change the list. planSeite exists only
 * once Init has run, so code that may run earlier tests it. Printing reads the list, not the
 * cursor.
 */
#include "forms/fuhrpark/vefumaue.h"

#include "forms/fuhrpark/stfukalk.h"
#include "forms/fuhrpark/stfumaklvj.h"
#include "forms/fuhrpark/fuhrparktabellen.h"

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The table name serves as the entry's own name too. An empty tag, as for tefm or info, names no
// index for that table.
vz::db::CursorObject tabelle(const char *name, const char *tag)
{
    return fuhrparkTabelle(name, name, tag, true);
}

// Panel, free-text search, list and print must agree on this cursor name, so they share the
// constant.
const QString kFuma = QStringLiteral("curFuma");
const QColor kVerkauft(255, 200, 200);

// One field for each of the list cells 2 to 10, in the order of the names in druckcursorBauen.
// bez2 is wider than bez because its cell joins two texts of the record.
const QString kDruckfelder = QStringLiteral("art C (1),fuma_nr C (20),bez C (50),bez2 C (100),versatz C (50),"
                                            "extversatz C (50),wartung C (50),ogr3 C (50),grup C (50)");

QString betrag(double wert)
{
    return bhFeldBetrag(wert).trimmed();
}

} // namespace

// Builds and wires the widgets without reading any vehicle; the first fill waits for firstShown.
// satzart is copied once as an upper-case first letter, so a later change of the global
// cFumaSatzart does not alter an open overview. A global value of "f " gives "F" and the vehicle
// captions, any other letter the machine captions.
vefumaue::vefumaue(QWidget *parent) : frmbasisform(QStringLiteral("vefumaue"), parent)
{
    setObjectName(QStringLiteral("vefumaue"));
    cProgrammname = QStringLiteral("vefumaue");
    satzart = cFumaSatzart.trimmed().left(1).toUpper();
    const bool fahrzeuge = satzart == QLatin1String("F");
    setWindowTitle(fahrzeuge ? QStringLiteral("Fahrzeugübersicht") : QStringLiteral("Maschinenübersicht"));
    regrkey = QStringLiteral("QFUMA");
    curue = kFuma;
    // Assigned, not appended: entries that were in the list before are replaced by these.
    DataEnvironment().cursors() = {
        tabelle("fuma", "fuma_1"),         tabelle("fumawart", "fumawart_1"), tabelle("wart", "wart_1"),
        tabelle("lief", "lief_1"),         tabelle("fumavesa", ""),          tabelle("fumateda", ""),
        tabelle("firm", "firm_1"),         tabelle("fmgp", "fmgp_1"),        tabelle("tefmkopf", "tefmkopf_1"),
        tabelle("tefm", ""),               tabelle("zkal", "zkal_1"),        tabelle("fumaanla", ""),
        tabelle("info", ""),
    };

    labAuswahl = new labfuehrungstext(this);
    labAuswahl->setText(QStringLiteral("Auswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgformfuma"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    // The kind has to be set before the first cursorfuellen in firstShown, so that the first
    // selection already knows it.
    getOrgForm->setEigenschaft(QStringLiteral("satzart"), satzart);
    getOrgForm->setGeometry(62, 10, 470, 26);
    // Hooks the list into the panel's own fill, so a new selection made in the panel reaches the
    // list without a separate call here.
    getOrgForm->eigenesCursorfuellen = [this] { return fahrzeugeFuellen(); };

    // The search is wired by text: "getOrgForm" is the object name given above and
    // "listboxfuellen" the invokable method. Renaming either one compiles without complaint but
    // cuts this connection at run time.
    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->cursorname = kFuma;
    getRecherche->suchenklasse = QStringLiteral("getOrgForm");
    getRecherche->methodelistboxfuellen = QStringLiteral("listboxfuellen");
    getRecherche->keyspalte = QStringLiteral("fuma_nr");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(540, 12, 226, 22);

    getctrlVerkauft = new getkontroll(this);
    getctrlVerkauft->setObjectName(QStringLiteral("getctrlVerkauft"));
    getctrlVerkauft->setCaption(fahrzeuge ? QStringLiteral("verkaufte/abgegangene Fahrzeuge")
                                          : QStringLiteral("verkaufte/abgegangene Maschinen"));
    getctrlVerkauft->setGeometry(10, 44, 240, 20);
    // Selection by the sold box happens while the list is built, so a refill from the present
    // cursor is enough and the panel need not query again.
    connect(getctrlVerkauft, &getkontroll::bestaetigt, this, [this] { listboxfuellen(); });

    Cmdbutton1 = new cmdbutton(this);
    Cmdbutton1->setObjectName(QStringLiteral("Cmdbutton1"));
    Cmdbutton1->setCaption(QStringLiteral("\\<Menü"));
    Cmdbutton1->setToolTip(QStringLiteral("Pogrammauswahl zu Fahrzeugen"));
    Cmdbutton1->setClick([this](bool) { aktion(); });
    Cmdbutton1->setGeometry(960, 42, 80, 24);

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 72, 1100, 500);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page1, fahrzeuge ? QStringLiteral("Fahrzeuge") : QStringLiteral("Maschinen"));
    Pageframe1->addTab(Page2, QStringLiteral("Übersicht Wartungstermine"));
    // Tells the scheduler when its page appears or goes away. Tab index 1 is Page2 because it is
    // added second; inserting a tab before it would also break aktiverPlan.
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int seite) {
        if (!planSeite)
            return;
        if (seite == 1)
            planSeite->seiteGezeigt();
        else
            planSeite->seiteVerlassen();
    });

    oleListbox = new olelistbox(Page1);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(ZGruppe);
    // Ten headings for the ten cells of a row. Cells count from 1, hence i + 1 below; the first
    // one stays blank, so the Zelle values start at 2. A new column needs a heading, a width, a
    // Zelle value and a place in the row built by listboxfuellen.
    const QStringList koepfe{QString(),
                             QStringLiteral("Art"),
                             fahrzeuge ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine"),
                             QStringLiteral("Bezeichnung"),
                             QStringLiteral("Bezeichnung 2"),
                             QStringLiteral("Satz intern"),
                             QStringLiteral("Satz extern"),
                             QStringLiteral("nächste Wartung"),
                             QStringLiteral("Betrieb"),
                             QStringLiteral("Gruppe")};
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe[i]);
    oleListbox->setColumnWidths(QStringLiteral("10,30,120,150,130,150,130,180,90,90"));
    oleListbox->setTipstextinhalt({ZNummer, ZBez1});
    oleListbox->setGeometry(5, 5, 1085, 410);
    connect(oleListbox, &olelistbox::DblClick, this, [this] {
        if (oleListbox->ListIndex() >= 0)
            aktion(ABearbeiten);
    });
    // The row under the pointer becomes the current one first, since aktion works on the current
    // row. Without this the menu would act on the row selected before.
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });
    // Remembers that the user has sorted. Until then a refill leaves the rows in cursor order;
    // afterwards listboxfuellen restores the column and direction.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int) { m_sortiert = true; });

    Cmddrucken1 = new cmddrucken(Page1);
    Cmddrucken1->setObjectName(QStringLiteral("Cmddrucken1"));
    Cmddrucken1->setToolTip(QStringLiteral("Ausgabe auf den Drucker"));
    Cmddrucken1->setClick([this](bool) { uebersichtdrucken(QStringLiteral("R")); });
    Cmddrucken1->setGeometry(5, 425, 32, 32);
    Cmdexcel1 = new cmdexcel(Page1);
    Cmdexcel1->setObjectName(QStringLiteral("Cmdexcel1"));
    Cmdexcel1->setToolTip(QStringLiteral("Export nach Excel"));
    Cmdexcel1->setClick([this](bool) { uebersichtdrucken(QStringLiteral("E")); });
    Cmdexcel1->setGeometry(42, 425, 32, 32);
    Lbsizer1 = new lbsizer(Page1);
    Lbsizer1->setObjectName(QStringLiteral("Lbsizer1"));
    Lbsizer1->setGeometry(84, 430, 72, 22);

    druckenRegr = new druckenregr(this);
    druckenRegr->setObjectName(QStringLiteral("druckenRegr"));
    // The report key is 21 characters: one for the kind and the number padded or cut to 20. Number
    // "4711" of kind "F" gives "F4711" and 16 blanks. With no current row the key is empty.
    druckenRegr->ckey = [this] {
        const int z = oleListbox->ListIndex();
        if (z < 0)
            return QString();
        return oleListbox->CellText(z, ZArt).left(1) + oleListbox->CellText(z, ZNummer).leftJustified(20, u' ', true);
    };
    druckenRegr->setGeometry(10, 580, 420, 32);
    CmdAnlagen = new cmdbutton(this);
    CmdAnlagen->setObjectName(QStringLiteral("CmdAnlagen"));
    CmdAnlagen->setCaption(QStringLiteral("A\\<nlagen"));
    CmdAnlagen->setToolTip(QStringLiteral("Anlagen zum markierten Fahrzeug hinterlegen bzw. einsehen"));
    CmdAnlagen->setGeometry(450, 584, 90, 26);
    CmdAnlagen->setClick([this](bool) { anlagen(); });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("07_FuhrparkUebersicht.pdf"));
    Cmdhelp1->setGeometry(1078, 580, 32, 32);

    resize(1120, 620);
}

vefumaue::~vefumaue() = default;

// Finishes what needs an initialised base form: the scheduler is given the data session, so it
// cannot be built in the constructor. A failed base Init ends here and leaves planSeite null.
bool vefumaue::Init()
{
    if (!frmbasisform::Init())
        return false;
    // The group must be filled before druckenRegr is initialised, so a blank key falls back to the
    // default.
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("QFUMA");
    druckenRegr->Init();
    planSeite = new wartungsscheduler(datensitzung(), Page2);
    planSeite->setObjectName(QStringLiteral("planSeite"));
    auto *rahmen = new QVBoxLayout(Page2);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(planSeite);
    return true;
}

// The first fill goes through the panel, not straight to listboxfuellen, because curFuma has to be
// filled before the list can be built from it.
void vefumaue::firstShown()
{
    frmbasisform::firstShown();
    getOrgForm->cursorfuellen();
}

// The hook set on getOrgForm: it runs the panel's own fill first and rebuilds the list only if
// that worked, so a failed query leaves the old rows standing.
bool vefumaue::fahrzeugeFuellen()
{
    // Read before the fill, so the decision rests on the flag as it was when the call came in.
    const bool fuellen = getOrgForm->lbfuellen;
    if (!getOrgForm->klassenCursorfuellen())
        return false;
    if (fuellen)
        listboxfuellen();
    return true;
}

// ------------------------------------------------------------ the list

QString vefumaue::satzText(const bhFumaSatz &s)
{
    // A flat amount hides the other rates: with flat 100, hour 45 and km 0.5 the text shows just
    // the 100. The tests are for unequal zero, so a negative rate is shown as well.
    if (s.pauschal != 0)
        return betrag(s.pauschal) + QStringLiteral(" €/Pausch");
    if (s.stunde != 0) {
        QString text = betrag(s.stunde) + QStringLiteral(" €/Std");
        if (s.kilometer != 0)
            text += QStringLiteral("  ") + betrag(s.kilometer) + QStringLiteral(" €/Km");
        return text;
    }
    if (s.kilometer != 0)
        return betrag(s.kilometer) + QStringLiteral(" €/Km");
    return QStringLiteral("      0.00");
}

QString vefumaue::naechsteWartung(const QList<Wartungstermin> &termine)
{
    // Relies on the order of the list: the first appointment without a valid done date wins, even
    // if its own date has passed. If the first of three is done and the second open, the second is
    // shown. An open one without a date keeps its time and kind, with nothing in place of the
    // date.
    for (const Wartungstermin &t : termine)
        if (!t.okdat.isValid())
            return QLatin1Char(' ') + (t.datum.isValid() ? t.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString())
                   + QLatin1Char(' ') + t.vonuhr + QLatin1Char(' ') + t.wartBez;
    return QString();
}

// Rebuilds list and scheduler rows together from curFuma. Both are emptied first, so a missing
// cursor leaves them empty with nAnz 0 and the result false. A failed name query is reported but
// does not stop the fill.
bool vefumaue::listboxfuellen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kFuma) : nullptr;
    // Sort state and position are taken before ClearList, which would otherwise have a chance to
    // lose them.
    const int sortSpalte = oleListbox->SortColumn();
    const int sortRichtung = oleListbox->SortDirection();
    const int gewaehlt = oleListbox->ListIndex();
    oleListbox->ClearList();
    if (planSeite)
        planSeite->leeren();
    nAnz = 0;
    if (!c)
        return false;
    // Works and groups are read once into maps, so the loop needs no query per vehicle for these
    // names. A number that is not in the map gives an empty cell.
    QHash<QString, QString> betriebe;
    QHash<QString, QString> gruppen;
    if (const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm}")))) {
        for (const auto &z : r->rows)
            betriebe.insert(z.value(0).toString().trimmed(), z.value(1).toString().trimmed());
    } else {
        glDatenfehler(r.error());
    }
    if (const auto r =
            sitzung->query(vz::db::Query(QStringLiteral("SELECT \"satzart\", \"fmgp_nr\", \"bez\" FROM {fmgp}")))) {
        // The group number alone is not enough as a key, so the kind goes in front: group 3 of
        // kind "F" is stored under "F|3". The lookup in the loop must build the same trimmed form.
        for (const auto &z : r->rows)
            gruppen.insert(z.value(0).toString().trimmed() + QLatin1Char('|') + z.value(1).toString().trimmed(),
                           z.value(2).toString().trimmed());
    } else {
        glDatenfehler(r.error());
    }
    // the rates read through the form's session
    const vz::db::CurrentSessionScope eigene(sitzung);
    // Taken once, so the sale test and both rates of every row refer to the same day.
    const QDate heute = vz::Clock::today();
    const bool verkaufte = getctrlVerkauft->isChecked();
    for (vz::db::Status s = c->first(); s.ok() && c->onRow(); s = c->skip()) {
        const QDate vkdat = c->value(QStringLiteral("vkdat")).toDate();
        // Strictly before today: a vehicle whose sale date is today still counts as present, is
        // listed without the box and gets no colour. Without a valid date it is not sold.
        const bool verkauft = vkdat.isValid() && vkdat < heute;
        if (verkauft && !verkaufte)
            continue;
        const QString art = c->trimmedText("satzart").left(1);
        const QString nr = vz::db::trimRight(c->value(QStringLiteral("fuma_nr")).toString());
        const QString bez1 = c->trimmedText("bez1");
        const QString bez2 = c->trimmedText("bez2");
        const QString bez3 = c->trimmedText("bez3");
        // Fetched once per vehicle and used twice, for the maintenance cell and for the scheduler
        // row, so the two pages agree.
        const QList<Wartungstermin> termine = planSeite ? planSeite->termine(art, nr) : QList<Wartungstermin>();
        // The order must match the Zelle values, because the cells are later read by these
        // numbers. The number is padded to 20 characters, the width also used in the keys for
        // reports and attachments.
        const QStringList zellen{
            QString(),
            art,
            nr.leftJustified(20, u' ', true),
            bez1,
            bez2 + QLatin1Char(' ') + bez3,
            satzText(bhFumaStdSatzWerte(art, nr, heute, true, false)) + QLatin1Char(' '),
            satzText(bhFumaStdSatzWerte(art, nr, heute, false, false)) + QLatin1Char(' '),
            naechsteWartung(termine),
            betriebe.value(c->trimmedText("firm_nr")),
            gruppen.value(art + QLatin1Char('|') + c->trimmedText("fmgp_nr"))};
        // A line feed separates the cells, so one inside a text would shift the cells after it.
        // The returned row number is needed for the colour.
        const int zeile = oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
        if (verkauft)
            oleListbox->setListBackColor(zeile, kVerkauft);
        ++nAnz;
        if (planSeite)
            planSeite->zeileHinzufuegen(
                {art, nr.leftJustified(20, u' ', true), nr.trimmed() + QLatin1Char(' ') + bez1 + QLatin1Char(' ') + bez2
                                                             + QLatin1Char(' ') + bez3},
                termine);
    }
    (void)c->first();
    // Sorting comes after the last row is added and before the position is set, since it moves the
    // rows.
    if (m_sortiert) {
        oleListbox->setSortColumn(sortSpalte);
        oleListbox->setSortDirection(sortRichtung);
        oleListbox->SortList();
    }
    // The position is kept by index, not by vehicle. With index 7 before and 5 rows now, 7 < 5
    // fails and the first row is chosen; with 10 rows it stays 7. An empty list gets no selection.
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(gewaehlt >= 0 && gewaehlt < oleListbox->ListCount() ? gewaehlt : 0);
    // Closes the pass begun with leeren, after the last zeileHinzufuegen.
    if (planSeite)
        planSeite->listeFertig();
    return true;
}

// ------------------------------------------------------------ the dispatcher

QList<std::pair<QString, int>> vefumaue::menuebalken(const QString &art)
{
    const bool fahrzeuge = art.trimmed() == QLatin1String("F");
    const QString wer = fahrzeuge ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine");
    const QString trenner = vz::kl::kurzmenueTrenner();
    // Each pair is a caption and the Aktion number that aktion switches on; separators carry 0.
    // The letters marked with \< differ within the menu (b, k, n, w, e, r, a, l, u), so a new bar
    // needs a free one.
    return {{wer + QStringLiteral(" \\<bearbeiten"), ABearbeiten},
            {wer + QStringLiteral(" \\<kopieren"), AKopieren},
            {wer + QStringLiteral(" \\<neu"), ANeu},
            {trenner, 0},
            {QStringLiteral("Planung \\<Wartung"), AWartung},
            {QStringLiteral("\\<Erfassung Kosten"), AKosten},
            {trenner, 0},
            {QStringLiteral("Ve\\<rrechnungssätze"), AVerrechnungssaetze},
            {QStringLiteral("K\\<alk. Verrechnung"), AKalkulation},
            {trenner, 0},
            {QStringLiteral("Kosten und \\<Leistungen der Vorjahre"), AVorjahre},
            {fahrzeuge ? QStringLiteral("\\<Umwandeln in Maschine") : QStringLiteral("\\<Umwandeln in Fahrzeug"),
             AUmwandeln}};
}

// Null also means that the list page is showing, which is how the callers choose between list and
// scheduler.
olescheduler *vefumaue::aktiverPlan() const
{
    return planSeite && Pageframe1->currentIndex() == 1 ? planSeite->oleScheduler : nullptr;
}

// Without a current row both outputs stay untouched, so the callers preset them and test the
// result first.
int vefumaue::aktuelleZeile(QString *art, QString *nummer) const
{
    const olescheduler *plan = aktiverPlan();
    const int z = vz::kl::uebersichtZeile(*oleListbox, plan);
    if (z >= 0) {
        // scheduler: cell 2 the number, cell 3 the kind
        *nummer = plan ? plan->CellText(z, 2) : oleListbox->CellText(z, ZNummer);
        *art = plan ? plan->CellText(z, 3) : oleListbox->CellText(z, ZArt);
    }
    return z;
}

// Settles the action, then the row, then opens the form and finally refills and restores the
// position. The order matters: a refill before the key is read could put another vehicle under the
// current row.
void vefumaue::aktion(int nummer)
{
    if (nummer == 0) {
        QList<vz::kl::KurzmenueBalken> balken;
        for (const auto &[text, wahl] : menuebalken(satzart))
            balken.append({text, wahl});
        nummer = vz::kl::kurzmenue(this, balken);
    }
    QString art = satzart;
    QString nr;
    int zeile = -1;
    // A new record needs no row, so it also works on an empty list; zeile then stays -1.
    if (nummer != ANeu) {
        zeile = aktuelleZeile(&art, &nr);
        if (zeile < 0) {
            glMeldung(QStringLiteral("Sie haben keinen Eintrag ausgewählt"));
            return;
        }
        // A row without a kind falls back to the overview's kind, so the form opened next does not
        // start with a blank one.
        if (art.trimmed().isEmpty())
            art = satzart;
    }
    if (planSeite)
        planSeite->oleScheduler->stopTimer(); // before a modal form opens
    projektumgebung &env = ProjektUmgebung();
    // the forms work on the row's kind: a team or group lists both kinds
    const vz::kl::SatzartSetzen fuerDieForm(cFumaSatzart, art);
    const bool hauptprogramm = vz::kl::imHauptprogramm();
    // For forms that exist only in the main program. The result tells whether the form was opened,
    // which decides on the refill after the rate form.
    const auto nurImHauptprogramm = [&](const char *form, const QVariantList &argumente = {}) {
        if (!hauptprogramm) {
            glMeldung(QStringLiteral("Programm in Planung nicht verfügbar!"));
            return false;
        }
        vz::kl::oeffneForm(QString::fromLatin1(form), argumente);
        return true;
    };
    // The card form takes its mode and key from the environment, not from arguments. For a new
    // record no key is set.
    const auto karte = [&](const char *modus) {
        env.set(QStringLiteral("stammdatenmodus"), QString::fromLatin1(modus));
        if (nummer != ANeu)
            env.set(QStringLiteral("toawkey"), nr);
        vz::kl::oeffneForm(QStringLiteral("stfuma"));
    };
    bool neuFuellen = false;
    switch (nummer) {
    case ABearbeiten:
        karte("B");
        neuFuellen = true;
        break;
    case AKopieren:
        karte("K");
        neuFuellen = true;
        break;
    case ANeu:
        karte("N");
        neuFuellen = true;
        break;
    case AWartung:
        vz::kl::oeffneForm(QStringLiteral("vefumawart"), {art, nr});
        neuFuellen = true;
        break;
    case AKosten:
        vz::kl::oeffneForm(QStringLiteral("vefumakost"), {art, nr});
        break;
    case AVerrechnungssaetze:
        // Rates appear in cells 6 and 7, so the list is refilled, but not if the form was refused.
        neuFuellen = nurImHauptprogramm("stvsfm", {nr});
        break;
    case AKalkulation:
        nurImHauptprogramm("stfukalk");
        break;
    case AVorjahre:
        nurImHauptprogramm("stfumaklvj");
        break;
    case AUmwandeln:
        // With any other nStatus the choice does nothing and the list is not refilled.
        if (nStatus == 2) {
            umwandeln(art, nr);
            neuFuellen = true;
        }
        break;
    default:
        break;
    }
    // Clears the key once the form is closed, so a form opened later does not pick up this
    // vehicle.
    env.set(QStringLiteral("toawkey"), QString());
    if (neuFuellen)
        getOrgForm->cursorfuellen();
    vz::kl::uebersichtZeileSetzen(*oleListbox, aktiverPlan(), zeile);
}

void vefumaue::umwandeln(const QString &art, const QString &nummer)
{
    const QString neu = satzart == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
    // bhFumaSatzartUpd gets no session as an argument; the scope makes the form's own session the
    // current one while it runs.
    const vz::db::CurrentSessionScope eigene(datensitzung());
    bhFumaSatzartUpd(art, nummer, neu);
}

void vefumaue::anlagen()
{
    QString art = satzart;
    QString nr;
    // Covers both a missing row and a row with a blank number, since an attachment key without a
    // number would belong to no vehicle.
    if (aktuelleZeile(&art, &nr) < 0 || nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte markieren Sie das Fahrzeug, zu dem Anlagen erfasst werden sollen."));
        return;
    }
    vz::kl::oeffneForm(QStringLiteral("veauananfm"),
                       {QVariant::fromValue<QObject *>(this), QStringLiteral("FUMAANLA"),
                        (art.trimmed().isEmpty() ? satzart : art.left(1)) + nr.leftJustified(20, u' ', true)});
}

// ------------------------------------------------------------ print and spreadsheet

bool vefumaue::uebersichtdrucken()
{
    return uebersichtdrucken(QStringLiteral("R"));
}

// Copies the list as it stands, so sorting and the hidden sold vehicles carry over to paper and
// spreadsheet.
bool vefumaue::druckcursorBauen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The cursor of an earlier printout is closed first, because the new one takes the same name.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(QStringLiteral("curDrucken"), kDruckfelder);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    // Parallel to the cells from ZArt on: index 0 is cell 2 and index 8 is cell 10. Changing the
    // order here or in the Zelle values puts texts into the wrong fields.
    static const char *const felder[] = {"art", "fuma_nr", "bez", "bez2", "versatz", "extversatz", "wartung", "ogr3",
                                         "grup"};
    vz::db::Status s;
    // The first failed append ends the loop and the error is reported below, so a partly filled
    // cursor is not printed.
    for (int i = 0; i < oleListbox->ListCount() && s.ok(); ++i) {
        vz::db::RowValues werte;
        for (int f = 0; f < 9; ++f)
            werte.insert(QString::fromLatin1(felder[f]), oleListbox->CellText(i, ZArt + f));
        s = (*drucken)->append(werte);
    }
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    (void)(*drucken)->first();
    return true;
}

bool vefumaue::uebersichtdrucken(const QString &art)
{
    // The cursor is built through a callback, and the flag tells the helper that there is nothing
    // to put out.
    const bool ok = vz::kl::uebersichtAusgeben(*this, art, oleListbox->ListCount() == 0,
                                               [this] { return druckcursorBauen(); }, QString(), QString());
    // Runs after success and failure alike: building curDrucken may leave another table selected,
    // so curFuma is selected again.
    tabelleWaehlen(kFuma);
    return ok;
}

// ------------------------------------------------------------ the table of forms

void fuhrparkuebersichtAnmelden()
{
    // The names must equal those given to oeffneForm. The form lives on the stack of the callback
    // and is destroyed when runModal returns; the arguments are ignored.
    vz::kl::formAnmelden(QStringLiteral("vefumaue"), [](const QVariantList &) {
        vefumaue form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stfukalk"), [](const QVariantList &) {
        stfukalk form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stfumaklvj"), [](const QVariantList &) {
        stfumaklvj form;
        vz::ui::formRunner().runModal(form);
    });
}
