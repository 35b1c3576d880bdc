/*
 * Shows the staff as a list for one chosen day, with balances, leave, special day and booking
 * status, and starts the staff programs for the selected person. The selection panel or the
 * free-text search fills the cursor curPersonen; listboxfuellen turns it into rows and adds the
 * day's plan and status. A second page shows the same persons in a scheduler that is told about
 * each rebuild and sort. Menu, double click and right click all end in aktion, which finds the
 * person on the visible page, opens the form and refreshes what it may have changed. Printing
 * reads the finished list, not the database.
 */
#include "forms/personal/vepersue.h"

#include "forms/personal/personalscheduler.h"
#include "forms/personal/toakveaw.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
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
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtstempel.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

vz::db::CursorObject tabelle(const char *name, const char *tag)
{
    // The overview only displays these tables, so each is opened read-only and without buffering,
    // positioned by the given index tag; an empty tag means no order.
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(name);
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::None;
    c.readOnly = true;
    return c;
}

// Number under which the birthday picture is registered with the list; listboxfuellen sets the
// cell picture by the same number.
constexpr int kBildGeburtstag = 1;
// The one name that ties the parts together: the search is given it, listboxfuellen reads the
// cursor under it, and printing selects it again at the end.
const QString kPersonen = QStringLiteral("curPersonen");

// The print record: every value the list shows fits the numbers.
const QString kDruckfelder = QStringLiteral(
    "pers_nr C (19),name C (100),saldo N (12,2),saldo2 N (12,2),url_ans N (12,2),url_gen N (12,2),"
    "url_ver N (12,2),url_rest N (12,2),stage C (50),abwStatus C (50),ogr3 C (50),ogr4 C (50)");

QString trimmt(const QVariant &v)
{
    // Key fields come padded with blanks; keys are trimmed both when a hash is filled and when it
    // is searched, otherwise lookups would miss.
    return v.toString().trimmed();
}

// The values of one column keyed by the trimmed first column of a query.
QHash<QString, QString> nachSchluessel(vz::db::Session &s, const QString &sql, const QVariantList &werte = {})
{
    QHash<QString, QString> out;
    // A failed query gives an empty hash, so the list still appears, only without these
    // descriptions. With a repeated key the last row wins.
    const auto r = s.query(vz::db::Query(sql, werte));
    if (!r)
        return out;
    for (const auto &z : r->rows)
        out.insert(trimmt(z.value(0)), z.value(1).toString());
    return out;
}

} // namespace

vepersue::vepersue(QWidget *parent) : frmbasisform(QStringLiteral("vepersue"), parent)
{
    setObjectName(QStringLiteral("vepersue"));
    cProgrammname = QStringLiteral("vepersue");
    setWindowTitle(QStringLiteral("Personenübersicht"));
    regrkey = QStringLiteral("PERSONAL");
    curue = kPersonen;
    DataEnvironment().cursors() = {
        tabelle("pers", "pers_1"),         tabelle("pegp", "pegp_1"), tabelle("firm", "firm_1"),
        tabelle("tepekopf", "tepekopf_1"), tabelle("logp", "logp_1"), tabelle("tepe", "tepe_1"),
        tabelle("zpla", "zpla_1"),         tabelle("zson", "zson_1"), tabelle("zkal", "zkal_1"),
        tabelle("zeit", "zeit_1"),         tabelle("info", ""),
    };

    auto *labAuswahl = new labfuehrungstext(this);
    labAuswahl->setText(QStringLiteral("Auswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgform"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->setGeometry(62, 10, 470, 26);
    // Replaces the panel's own fill by personenFuellen, which calls the panel's standard fill
    // itself and then rebuilds the list.
    getOrgForm->eigenesCursorfuellen = [this] { return personenFuellen(); };

    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->cursorname = kPersonen;
    // This string and the method name below repeat names of this class (the panel's object name
    // and rechercheFuellen). The compiler does not check them, so a rename must be carried over
    // here.
    getRecherche->suchenklasse = QStringLiteral("getOrgForm");
    getRecherche->methodelistboxfuellen = QStringLiteral("rechercheFuellen");
    getRecherche->keyspalte = QStringLiteral("pers_nr");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(540, 12, 226, 22);

    getDatum = new getdatumkalenderwtag(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(10, 44, 220, 24);
    // Confirming the field without changing the date does not rebuild the list; datumGeaendert
    // compares first.
    connect(getDatum->getDatum, &geteingabefeld::bestaetigt, this, [this] { datumGeaendert(); });
    const auto knopf = [this](const char *name, const QString &caption, int x, int breite) {
        auto *k = new cmdbutton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(caption);
        k->setGeometry(x, 44, breite, 24);
        return k;
    };
    // "\\<" marks the next character as the access key, so this caption shows "<" and the one of
    // Cmdbutton3 shows ">".
    butKorrektur = knopf("butKorrektur", QStringLiteral("\\<<"), 236, 26);
    Cmdbutton2 = knopf("Cmdbutton2", QStringLiteral("\\<Heute"), 264, 60);
    Cmdbutton3 = knopf("Cmdbutton3", QStringLiteral("\\<>"), 326, 26);
    butKorrektur->setClick([this](bool) { setDatum(datum().addDays(-1)); });
    Cmdbutton2->setClick([this](bool) { setDatum(vz::Clock::today()); });
    Cmdbutton3->setClick([this](bool) { setDatum(datum().addDays(1)); });

    getctrlAusgeschiedene = new getkontroll(this);
    getctrlAusgeschiedene->setObjectName(QStringLiteral("getctrlAusgeschiedene"));
    getctrlAusgeschiedene->setCaption(QStringLiteral("aus\\<geschiedene Personen"));
    getctrlAusgeschiedene->setGeometry(370, 46, 180, 20);
    getctrlABW = new getkontroll(this);
    getctrlABW->setObjectName(QStringLiteral("getctrlABW"));
    getctrlABW->setCaption(QStringLiteral("\\<Abweichungen anzeigen"));
    getctrlABW->setGeometry(560, 46, 180, 20);
    // Both boxes rebuild the list, but only the first one decides which persons appear. The second
    // colours rows and changes what a double click opens.
    for (getkontroll *k : {getctrlAusgeschiedene, getctrlABW})
        connect(k, &getkontroll::bestaetigt, this, [this] { listboxfuellen(); });

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 76, 1100, 500);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page1, QStringLiteral("Personen"));
    Pageframe1->addTab(Page2, QStringLiteral("Übersicht Sondertage"));
    // The date belongs to the list page, so its field is locked on the scheduler page. planSeite
    // is created in Init; until then there is no page to notify.
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int seite) {
        getDatum->setEnabled(seite == 0);
        if (!planSeite)
            return;
        if (seite == 1)
            planSeite->seiteGezeigt();
        else
            planSeite->seiteVerlassen();
    });

    oleListbox = new olelistbox(Page1);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // The last cell number doubles as the column count. A new column needs a matching entry in the
    // headings, the widths and the cells built in listboxfuellen, all in the same order.
    oleListbox->setColumnCount(ZLohngruppe);
    const char *const koepfe[] = {"St.",    "",       "Nummer", "Name",  "Saldo",     "Saldo 2",   "Anspr.",
                                  "Gen.",   "Gepl.",  "Rest",   "Sondertag", "Status", "Betrieb", "Lohngruppe"};
    for (int i = 0; i < ZLohngruppe; ++i)
        oleListbox->setColumnText(i + 1, QString::fromUtf8(koepfe[i]));
    oleListbox->setColumnWidths(QStringLiteral("50,22,60,160,55,55,45,45,45,45,130,130,100,100"));
    for (int z : {ZSaldo, ZSaldo2, ZUrlaubAnspruch, ZUrlaubGenommen, ZUrlaubGeplant, ZUrlaubRest})
        oleListbox->setColumnAlignment(z, Qt::AlignRight | Qt::AlignVCenter);
    oleListbox->setTipstextinhalt({ZGeburtstag, ZNummer});
    oleListbox->setPicture(kBildGeburtstag, QApplication::style()->standardIcon(QStyle::SP_DialogYesButton));
    oleListbox->setGeometry(5, 5, 1085, 410);
    connect(oleListbox, &olelistbox::DblClick, this, [this] {
        if (oleListbox->ListIndex() < 0)
            return;
        // With deviations shown the double click opens the day overview, where the day's bookings
        // are of interest; otherwise it opens the person card.
        aktion(getctrlABW->isChecked() ? ATagesuebersicht : ABearbeiten);
    });
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        // The row under the pointer is selected before the menu opens, because aktion works on the
        // selected row and would otherwise act on the previous one.
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });
    connect(oleListbox, &olelistbox::PreSort, this, [this](int) {
        // Remembers that the user has sorted. From then on listboxfuellen restores column and
        // direction after each rebuild; before that the rows keep the cursor's order.
        m_sortiert = true;
        if (planSeite)
            planSeite->auswahlGeaendert(); // the page follows the new order
    });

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
    druckenRegr = new druckenregr(Page1);
    druckenRegr->setObjectName(QStringLiteral("druckenRegr"));
    // Asked for the person when needed, so it follows the current selection; without a selected
    // row the key is empty.
    druckenRegr->ckey = [this] {
        const int z = oleListbox->ListIndex();
        return z < 0 ? QString() : oleListbox->CellText(z, ZNummer);
    };
    druckenRegr->setGeometry(90, 425, 420, 32);


    Cmdbutton1 = new cmdbutton(this);
    Cmdbutton1->setObjectName(QStringLiteral("Cmdbutton1"));
    Cmdbutton1->setCaption(QStringLiteral("\\<Menü"));
    Cmdbutton1->setToolTip(QStringLiteral("Starten Programme zum Personal"));
    Cmdbutton1->setClick([this](bool) { aktion(); });
    Cmdbutton1->setGeometry(960, 44, 80, 24);
    Lbsizer1 = new lbsizer(this);
    Lbsizer1->setObjectName(QStringLiteral("Lbsizer1"));
    Lbsizer1->setGeometry(10, 584, 72, 22);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("06_personal.pdf"));
    Cmdhelp1->setGeometry(1078, 40, 32, 32);

    resize(1120, 615);
}

vepersue::~vepersue() = default;

void vepersue::setProgrammcode(std::function<QString()> code)
{
    // Hands the function on to the shared start services; the form itself keeps no copy.
    vz::kl::setProgrammcode(std::move(code));
}

bool vepersue::Init()
{
    // The base class comes first: the scheduler page below is built with the data session, and
    // nothing here may run when the base start fails.
    if (!frmbasisform::Init())
        return false;
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("PERSONAL");
    // Set directly on the field and not through setDatum, which would build the list before the
    // persons have been fetched.
    getDatum->getDatum->setDatum(vz::Clock::today());
    druckenRegr->Init();
    // the scheduler page reads through the overview's session
    planSeite = new personalscheduler(datensitzung(), Page2);
    planSeite->setObjectName(QStringLiteral("planSeite"));
    auto *rahmen = new QVBoxLayout(Page2);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(planSeite);
    // The page takes its persons from the list widget itself, so it shows the same selection in
    // the same order.
    planSeite->setPersonenliste(oleListbox);
    // The tab takes its text from the page now and again whenever the page reports a new one.
    Pageframe1->setTabText(1, planSeite->beschriftung());
    connect(planSeite, &personalscheduler::beschriftungGeaendert, this,
            [this](const QString &text) { Pageframe1->setTabText(1, text); });
    return true;
}

// The first fill waits until the form is shown. It goes through the panel, so the persons are
// fetched first and the list is built from them.
void vepersue::firstShown()
{
    frmbasisform::firstShown();
    getOrgForm->cursorfuellen();
}

QDate vepersue::datum() const
{
    return getDatum->getDatum->datum();
}

// Rebuilds in every case, even for the same date, so "Heute" also serves as a refresh. The weekday
// display is updated by hand here because the date is set from code.
void vepersue::setDatum(const QDate &d)
{
    getDatum->getDatum->setDatum(d);
    getDatum->taganzeigen();
    listboxfuellen();
}

void vepersue::datumGeaendert()
{
    // m_gebautFuer is the date of the last build. Leaving the field unchanged therefore costs no
    // queries and keeps the selected row.
    if (datum() != m_gebautFuer)
        listboxfuellen();
}

bool vepersue::personenFuellen()
{
    // Read before the standard fill, so the decision rests on what the caller asked for. When it
    // is false, only the cursor is filled and the list keeps its old rows.
    const bool fuellen = getOrgForm->lbfuellen;
    if (!getOrgForm->klassenCursorfuellen())
        return false;
    if (fuellen) {
        // A fill through the panel is not a search, so an empty result may show the message again.
        m_ausRecherche = false;
        listboxfuellen();
    }
    return true;
}

void vepersue::rechercheFuellen()
{
    // The flag is set only for this one build and keeps an empty search result silent. The search
    // has already filled the cursor, so only the list is rebuilt.
    m_ausRecherche = true;
    listboxfuellen();
    m_ausRecherche = false;
}

// Joins the special days of the two plan entries: twice "Urlaub" gives "Urlaub", "Urlaub" and
// "Feiertag" give "Urlaub // Feiertag", and two blanks give an empty cell. If only the first is
// set, the result is "Urlaub //".
QString vepersue::sondertagText(const QString &bez1, const QString &bez2)
{
    if (bez1.trimmed().isEmpty() && bez2.trimmed().isEmpty())
        return QString();
    if (bez1 == bez2)
        return bez1.trimmed();
    return (bez1.trimmed() + QStringLiteral(" // ") + bez2.trimmed()).trimmed();
}

// Builds all rows anew from curPersonen and the chosen date. It does not fetch the persons again;
// callers that need fresh master data go through getOrgForm->cursorfuellen(). False means there
// was no cursor or it was empty. True does not promise rows, since former persons may have been
// filtered out.
bool vepersue::listboxfuellen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kPersonen) : nullptr;
    // Column and direction are read before the list is cleared, so the user's sort can be put back
    // at the end.
    const int sortSpalte = oleListbox->SortColumn();
    const int sortRichtung = oleListbox->SortDirection();
    const bool sortiert = m_sortiert;
    oleListbox->ClearList();
    nAnz = 0;
    const QDate d = datum();
    // Noted before the early returns, so an empty result also counts as built for this date.
    m_gebautFuer = d;
    if (!c) {
        return false;
    }
    (void)c->first();
    if (c->eof()) {
        // no message after the free-text search; for "Standard" only when
        // nobody has been entered at all
        bool melden = !m_ausRecherche;
        // In "Standard" the cursor can be empty although persons exist, so the staff table is
        // counted. If the count fails, no message appears.
        if (melden && getOrgForm->wahl() == QLatin1String("Standard")) {
            const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT count(*) FROM {pers}")));
            melden = r && !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() == 0;
        }
        if (melden)
            glMeldung(QStringLiteral("Sie haben noch keine Personen angelegt!"));
        return false;
    }
    // the small tables once, the day's plans and headers in one query each
    const QHash<QString, QString> betriebe =
        nachSchluessel(*sitzung, QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm}"));
    const QHash<QString, QString> lohngruppen =
        nachSchluessel(*sitzung, QStringLiteral("SELECT \"logp_nr\", \"bez\" FROM {logp}"));
    const QHash<QString, QString> sondertage =
        nachSchluessel(*sitzung, QStringLiteral("SELECT \"zson_nr\", \"bez\" FROM {zson}"));
    // Plan and status are read for the whole day and looked up per person, which saves two queries
    // per row. Should a person have several rows for the day, the last one read counts.
    QHash<QString, std::pair<QString, QString>> plaene;
    if (const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"pers_nr\", \"zson_nr1\", \"zson_nr2\" FROM {zpla} WHERE \"datum\" = ?"), {d})))
        for (const auto &z : r->rows)
            plaene.insert(trimmt(z.value(0)), {trimmt(z.value(1)), trimmt(z.value(2))});
    QHash<QString, int> status;
    if (const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"pers_nr\", \"status\" FROM {zeit} WHERE \"datum\" = ?"), {d})))
        for (const auto &z : r->rows)
            status.insert(trimmt(z.value(0)), qRound(z.value(1).toDouble()));

    const QDate heute = vz::Clock::today();
    const bool ausgeschiedene = getctrlAusgeschiedene->isChecked();
    const bool abweichungen = getctrlABW->isChecked();
    for (; !c->eof(); (void)c->skip()) {
        const QDate ausdat = c->value(QStringLiteral("ausdat")).toDate();
        // Measured against today, not against the displayed date. Someone whose exit date is today
        // still counts as present and is marked as former from tomorrow on.
        const bool ausgeschieden = ausdat.isValid() && ausdat < heute;
        if (ausgeschieden && !ausgeschiedene)
            continue;
        const QString nr = trimmt(c->value(QStringLiteral("pers_nr")));
        QString sondertag;
        // Without a plan for the day the cell stays empty. An empty special-day number is not
        // looked up, and an unknown one gives an empty text.
        if (const auto p = plaene.constFind(nr); p != plaene.cend()) {
            const auto bez = [&sondertage](const QString &k) {
                return k.isEmpty() ? QString() : sondertage.value(k);
            };
            sondertag = sondertagText(bez(p->first), bez(p->second));
        }
        // A person without a row in zeit gets status 0, the same value that the colouring below
        // treats as no deviation.
        const int st = status.value(nr);
        QString kurz = mtBuchungsStatus(st, true).trimmed();
        QString lang = mtBuchungsStatus(st, false).trimmed();
        // The texts for a normal status are blanked so that only the unusual ones stand out in the
        // list.
        if (kurz == QLatin1String("OK"))
            kurz.clear();
        if (lang == QLatin1String("in Ordnung"))
            lang.clear();
        // The stored balance is divided by 60 and rounded to two places: 125 becomes 2.08 and 90
        // becomes 1.5.
        const auto stunden = [&c](const char *feld) {
            return mtZahlbild(glRound(c->value(QString::fromLatin1(feld)).toDouble() / 60.0, 2), u"#####.##").trimmed();
        };
        const double ans = c->value(QStringLiteral("url_ans")).toDouble();
        const double gen = c->value(QStringLiteral("url_gen")).toDouble();
        const double ver = c->value(QStringLiteral("url_ver")).toDouble();
        const auto tage = [](double v) { return mtZahlbild(v, u"###.#").trimmed(); };
        // The order must match the headings and the Z cell numbers, as the cells are joined by
        // position. The second cell stays empty for the birthday picture. The number is padded to
        // ten characters, and the last leave cell is what remains: 30 entitled, 12 taken and 5
        // planned leave 13.
        const QStringList zellen{kurz,
                                 QString(),
                                 nr.leftJustified(10),
                                 trimmt(c->value(QStringLiteral("name1"))) + QStringLiteral(", ")
                                     + trimmt(c->value(QStringLiteral("name2"))),
                                 stunden("saldo"),
                                 stunden("saldo2"),
                                 tage(ans),
                                 tage(gen),
                                 tage(ver),
                                 tage(ans - gen - ver),
                                 sondertag,
                                 lang,
                                 betriebe.value(trimmt(c->value(QStringLiteral("ogr3")))).trimmed(),
                                 lohngruppen.value(trimmt(c->value(QStringLiteral("ogr4")))).trimmed()};
        const int zeile = oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
        const QDate geb = c->value(QStringLiteral("gebdat")).toDate();
        // Day and month are compared with the displayed date, so paging through the days shows the
        // birthdays of each. One on 29 February is marked only in leap years.
        if (geb.isValid() && geb.day() == d.day() && geb.month() == d.month())
            oleListbox->setCellPicture(zeile, ZGeburtstag, kBildGeburtstag);
        // Deviations are highlighted, not filtered: rows with status 0 stay in the list
        // uncoloured.
        if (abweichungen && st != 0) {
            oleListbox->setListBackColor(zeile, QColor(255, 0, 0));
            oleListbox->setListForeColor(zeile, QColor(255, 255, 255));
        }
        if (ausgeschieden)
            oleListbox->setListBackColor(zeile, QColor(255, 200, 200));
        ++nAnz;
    }
    (void)c->first();
    // The rows were added in cursor order, so the sort has to run after the last one; sorting
    // moves the cells of a row together.
    if (sortiert) {
        oleListbox->setSortColumn(sortSpalte);
        oleListbox->setSortDirection(sortRichtung);
        oleListbox->SortList();
    }
    // Each rebuild selects the first row. aktion therefore puts the earlier row back after its
    // form has closed.
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
    // the scheduler page follows: built when shown, at once while it is
    if (planSeite)
        planSeite->auswahlGeaendert();
    return true;
}

// ------------------------------------------------------------ the dispatcher

QList<std::pair<QString, int>> vepersue::menuebalken()
{
    // Pairs of caption and action number; the order here is the order on screen. Separators carry
    // 0, a number that no case in aktion handles.
    const QString trenner = vz::kl::kurzmenueTrenner();
    return {{QStringLiteral("\\<Tagesübersicht"), ATagesuebersicht},
            {QStringLiteral("\\<Monatsübersicht"), AMonatsuebersicht},
            {trenner, 0},
            {QStringLiteral("Person \\<bearbeiten"), ABearbeiten},
            {QStringLiteral("Person \\<kopieren"), AKopieren},
            {QStringLiteral("Person \\<neu"), ANeu},
            {trenner, 0},
            {QStringLiteral("Planung \\<Urlaub"), AUrlaub},
            {QStringLiteral("Planung \\<Zeitmodelle"), AZeitmodelle},
            {QStringLiteral("Planung B\\<ereitschaft"), ABereitschaft},
            {QStringLiteral("Ur\\<laubsanspruch"), AUrlaubsanspruch},
            {QStringLiteral("T\\<ermin eintragen"), ATermin},
            {trenner, 0},
            {QStringLiteral("\\<Vorverarbeitung"), AVorverarbeitung},
            {trenner, 0},
            {QStringLiteral("Ve\\<rrechnungssätze"), AVerrechnungssaetze},
            {QStringLiteral("K\\<alk. Verrechnung"), AKalkulation},
            {trenner, 0},
            {QStringLiteral("Arbeit\\<skleidung"), AArbeitskleidung}};
}

olescheduler *vepersue::aktiverPlan() const
{
    // Null means that the list is in charge, either because the first page is shown or because the
    // scheduler does not exist yet. Callers use it to choose the source of the row.
    return planSeite && Pageframe1->currentIndex() == 1 ? planSeite->oleScheduler : nullptr;
}

// Finds the selected row on the visible page and fills number and name from it. When it returns a
// negative row, both texts are left untouched, so callers must check the result first.
int vepersue::aktuelleZeile(QString *nummer, QString *name) const
{
    const olescheduler *plan = aktiverPlan();
    const int z = vz::kl::uebersichtZeile(*oleListbox, plan);
    if (z >= 0) {
        // scheduler rows: cell 1 the name, cell 2 the number
        *nummer = plan ? plan->CellText(z, 2) : oleListbox->CellText(z, ZNummer);
        *name = plan ? plan->CellText(z, 1) : oleListbox->CellText(z, ZName);
    }
    return z;
}

// Runs one action for the selected person; 0 asks for it through the menu first. The steps are:
// find the person, stop the scheduler's timer, open the form, refresh, clear the key and restore
// the row. A number without a case opens nothing.
void vepersue::aktion(int nummer)
{
    projektumgebung &env = ProjektUmgebung();
    const QString wahl = getOrgForm->wahl();
    // "Standard" and "Alle" select without a key, so the key stays empty for them.
    const bool mitSchluessel = wahl != QLatin1String("Standard") && wahl != QLatin1String("Alle");
    const QString schluessel = mitSchluessel ? getOrgForm->werte().vonText() : QString();
    if (nummer == 0) {
        QList<vz::kl::KurzmenueBalken> balken;
        for (const auto &[text, wahlnr] : menuebalken())
            balken.append({text, wahlnr});
        nummer = vz::kl::kurzmenue(this, balken);
    }
    QString nr;
    QString name;
    int zeile = -1;
    // Only a new person needs no selected row; every other action stops here without one, before
    // any setting is written.
    if (nummer != ANeu) {
        zeile = aktuelleZeile(&nr, &name);
        if (zeile < 0) {
            glMeldung(QStringLiteral("Sie haben keine Person ausgewählt"));
            return;
        }
    }
    if (planSeite)
        planSeite->oleScheduler->stopTimer(); // before a modal form opens
    const bool hauptprogramm = vz::kl::imHauptprogramm();
    // Some forms open only in the main program; elsewhere the user gets a message and aktion
    // carries on with its refresh and cleanup.
    const auto nurImHauptprogramm = [&](const char *form, const QVariantList &argumente = {}) {
        if (!hauptprogramm) {
            glMeldung(QStringLiteral("Programm in Planung nicht verfügbar!"));
            return;
        }
        vz::kl::oeffneForm(QString::fromLatin1(form), argumente);
    };
    // The card takes its mode and person from the settings, not from arguments, so both must be
    // written before it opens. For a new person no number is set.
    const auto karte = [&](const char *modus) {
        env.set(QStringLiteral("stammdatenmodus"), QString::fromLatin1(modus));
        if (nummer != ANeu)
            env.set(QStringLiteral("toawkey"), nr);
        vz::kl::oeffneForm(QStringLiteral("stpers"));
    };
    const QDate heute = vz::Clock::today();
    const auto einzelnOderPanel = [&]() -> QVariantList {
        if (zeile >= 0)
            return {QStringLiteral("Einzeln"), nr};
        return {wahl, schluessel};
    };
    switch (nummer) {
    case ATagesuebersicht:
        vz::kl::oeffneForm(QStringLiteral("vepersta"), {nr, datum()});
        // Bookings may have changed, and listboxfuellen reads plan and status of the day again.
        // The persons themselves are not fetched anew.
        listboxfuellen();
        break;
    case AMonatsuebersicht: {
        // The last day of the current month: on 10 February 2024 this is 29 February 2024. The
        // date chosen in the form plays no part.
        const QDate ende(heute.year(), heute.month(), heute.daysInMonth());
        vz::kl::oeffneForm(QStringLiteral("vepeab"), QVariantList{false, ende} + einzelnOderPanel());
        break;
    }
    case ABearbeiten:
        karte("B");
        listboxfuellen();
        break;
    case AKopieren:
        karte("K");
        // The copy is a new row in the staff table, so the cursor must be fetched again;
        // rebuilding the list alone would not show it.
        getOrgForm->cursorfuellen();
        break;
    case ANeu:
        karte("N");
        getOrgForm->cursorfuellen();
        break;
    case AUrlaub:
        vz::kl::oeffneForm(QStringLiteral("befzpers"), {nr, true, heute});
        // Redraws this person's row in the scheduler first; the fill after it then refreshes the
        // leave figures in the list.
        if (planSeite)
            planSeite->personNeuZeichnen(nr);
        getOrgForm->cursorfuellen();
        break;
    case AZeitmodelle:
        vz::kl::oeffneForm(QStringLiteral("bezmpers"), {nr, true, heute});
        getOrgForm->cursorfuellen();
        break;
    case ABereitschaft:
        vz::kl::oeffneForm(QStringLiteral("bermpers"), {nr, true, heute});
        getOrgForm->cursorfuellen();
        break;
    case AUrlaubsanspruch:
        nurImHauptprogramm("vevurl");
        getOrgForm->cursorfuellen();
        break;
    case ATermin:
        vz::kl::oeffneForm(QStringLiteral("veperswart"), {nr});
        break;
    case AVorverarbeitung:
        vz::kl::oeffneForm(QStringLiteral("vepevove"), einzelnOderPanel());
        getOrgForm->cursorfuellen();
        break;
    case AVerrechnungssaetze:
        nurImHauptprogramm("stvspe");
        break;
    case AKalkulation:
        nurImHauptprogramm("vevesakalk");
        break;
    case AArbeitskleidung:
        vz::kl::oeffneForm(QStringLiteral("toakveaw"), {nr, name});
        break;
    default:
        break;
    }
    // Clears the person key after every action so that a form opened later does not pick up this
    // person by accident.
    env.set(QStringLiteral("toawkey"), QString());
    // The refresh has selected the first row, so the earlier position is set again on the page in
    // use. It is a row number, not a person: after an added row or a new order another person may
    // stand there.
    vz::kl::uebersichtZeileSetzen(*oleListbox, aktiverPlan(), zeile);
}

// ------------------------------------------------------------ print and spreadsheet

bool vepersue::uebersichtdrucken()
{
    return uebersichtdrucken(QStringLiteral("R"));
}

// Copies the list row by row into curDrucken, so the output has the filter, order and date seen on
// screen. An error is reported here and false returned.
bool vepersue::druckcursorBauen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // A cursor left from an earlier output is closed first, since the same name is created again.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(QStringLiteral("curDrucken"), kDruckfelder);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    vz::db::Status s;
    // The status is part of the loop condition, so copying stops at the first row that fails and
    // its error is the one reported.
    for (int i = 0; i < oleListbox->ListCount() && s.ok(); ++i) {
        // The list holds formatted text; the numeric fields of the print cursor need it turned
        // back into numbers.
        const auto zahl = [&](int zelle) { return glListVal(oleListbox->CellText(i, zelle)); };
        s = (*drucken)->append({{QStringLiteral("pers_nr"), oleListbox->CellText(i, ZNummer)},
                                {QStringLiteral("name"), oleListbox->CellText(i, ZName)},
                                {QStringLiteral("saldo"), zahl(ZSaldo)},
                                {QStringLiteral("saldo2"), zahl(ZSaldo2)},
                                {QStringLiteral("url_ans"), zahl(ZUrlaubAnspruch)},
                                {QStringLiteral("url_gen"), zahl(ZUrlaubGenommen)},
                                {QStringLiteral("url_ver"), zahl(ZUrlaubGeplant)},
                                {QStringLiteral("url_rest"), zahl(ZUrlaubRest)},
                                {QStringLiteral("stage"), oleListbox->CellText(i, ZSondertag)},
                                {QStringLiteral("abwStatus"), oleListbox->CellText(i, ZStatusLang)},
                                {QStringLiteral("ogr3"), oleListbox->CellText(i, ZBetrieb)},
                                {QStringLiteral("ogr4"), oleListbox->CellText(i, ZLohngruppe)}});
    }
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    (void)(*drucken)->first();
    return true;
}

// "R" goes to the printer and "E" to Excel. The cursor is built through the callback, and the
// helper is told when the list is empty.
bool vepersue::uebersichtdrucken(const QString &art)
{
    const bool ok = vz::kl::uebersichtAusgeben(*this, art, oleListbox->ListCount() == 0,
                                               [this] { return druckcursorBauen(); },
                                               QStringLiteral("Personenübersicht gedruckt"),
                                               QStringLiteral("Personenübersicht nach Excel ausgegeben"));
    // Building the output may have selected curDrucken, so the persons are made current again,
    // whether or not the output succeeded.
    tabelleWaehlen(kPersonen);
    return ok;
}

// ------------------------------------------------------------ the table of forms

void personaluebersichtAnmelden()
{
    // The form lives on the stack of this function and is destroyed as soon as the modal run ends,
    // so each opening starts with fresh state.
    vz::kl::formAnmelden(QStringLiteral("vepersue"), [](const QVariantList &) {
        vepersue form;
        vz::ui::formRunner().runModal(form);
    });
    // The clothing list is opened by name from aktion, so it has to be entered in the table
    // together with the overview.
    toakveawAnmelden();
}
