/*
 * Works out target, actual and absence hours for a set of persons over a period and shows them as
 * a person list and a day list. The search panel supplies the persons, perslesen computes them
 * into mxPers, and listboxfuellen shows them; the second page reads its days through perstage when
 * it is opened for another person or period. Both lists may leave rows out, so m_personZeilen and
 * m_tagZeilen lead from a list row back to the data. Printing goes by these same rows. Called with
 * the year-end flag, Init runs the closing instead and usually ends without opening the form.
 */
#include "forms/zeit/vepeab.h"

#include "forms/zeit/bemopers.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gllogin.h"
#include "programs/mtutil/mtperiodenabschluss.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QLocale>
#include <QTabWidget>

namespace {

// Builds one entry of the data environment, table-buffered; an empty tag leaves the table without
// an order, and an empty alias is passed on as it is.
vz::db::CursorObject tabelle(const char *name, const char *quelle, const char *tag, bool nurLesen,
                             const char *alias = "")
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.alias = QString::fromLatin1(alias);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(quelle);
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// The columns of the person list and of the day list (from 1).
enum PersSpalte { PName = 1, PStatus, PSoll, PIst, PSaldo, PMehr, PAbwesend, PPers_nr, PGleit };
// The columns count from 1 to match the list box, and the last one of each list doubles as its
// column count. A new column must go before it, with the headings, widths and row texts extended
// in the same place.
enum TagSpalte { TDatum = 1, TTag, TStatus, TSoll, TIst, TSaldo, TMehr, TAbwesend, TSondertag, TSchluessel };

// A figure of the lists: hours with two decimals, right-aligned in at least
// six characters (wider where the figure needs it), then a blank.
QString zahl(double stunden)
{
    return mtZahlbild(stunden, u"###,###,###.##").trimmed().rightJustified(6) + u' ';
}

const QColor kRot(255, 0, 0);

// The field names here are the ones druckcursorBauen appends by; a column renamed or added here
// has to be changed there too.
const QString kDruckGesamt = QStringLiteral(
    "Name C (100),vonDatum D,bisDatum D,Status C (20),Soll N (12,2),Ist N (12,2),Saldo N (12,2),Mehr N (12,2),"
    "Abwesend N (12,2),Pers_Nr C (20)");
const QString kDruckEinzel = QStringLiteral(
    "Mitarbeiter C (100),vonDatum D,bisDatum D,Datum D,Tag C (2),Status C (20),Soll N (12,2),Ist N (12,2),"
    "Saldo N (12,2),Mehr N (12,2),Abwesend N (12,2),AbwesGrund C (50)");

// A caller may pass fewer arguments than Init knows; a missing one becomes an invalid date, which
// Init takes as "no date given".
QDate datumArg(const QVariantList &a, int i)
{
    return i < a.size() ? a.at(i).toDate() : QDate();
}
QString textArg(const QVariantList &a, int i)
{
    return i < a.size() ? a.at(i).toString() : QString();
}

} // namespace

vepeab::vepeab(const QVariantList &argumente, QWidget *parent)
    : frmbasisform(QStringLiteral("vepeab"), parent), m_argumente(argumente)
{
    setObjectName(QStringLiteral("vepeab"));
    cProgrammname = QStringLiteral("vepeab");
    setWindowTitle(QStringLiteral("Monatsübersicht"));
    programm = glLaufendesProgramm();
    // The table pers is opened twice, the second time as mtpers, so that a lookup there does not
    // move the record of the first.
    DataEnvironment().cursors() = {
        tabelle("Cursor1", "pers", "pers_1", true),         tabelle("Cursor2", "zeitwert", "zeitwert_3", true),
        tabelle("Cursor3", "zeit", "zeit_1", true),         tabelle("Cursor4", "zpla", "zpla_1", true),
        tabelle("Cursor5", "zeitperi", "zeitperi_1", true), tabelle("Cursor6", "info", "", true),
        tabelle("Cursor7", "zkto", "zkto_1", true),         tabelle("Cursor8", "zktosumm", "zktosumm_1", true),
        tabelle("Cursor9", "ztag", "ztag_1", true),         tabelle("Cursor10", "zmod", "zmod_1", true),
        tabelle("Cursor11", "zmodtage", "", true),          tabelle("Cursor12", "zson", "zson_1", true),
        tabelle("Cursor13", "zkal", "", true),              tabelle("Cursor14", "pers", "pers_1", true, "mtpers"),
        tabelle("Cursor15", "tepekopf", "tepekopf_1", true), tabelle("Cursor16", "firm", "firm_1", true),
        tabelle("Cursor17", "pegp", "pegp_1", true),        tabelle("Cursor18", "logp", "logp_1", true)};
    InitialSelectedAlias = QStringLiteral("pers");

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page1, QStringLiteral("Gesamtübersicht"));
    Pageframe1->addTab(Page2, QStringLiteral("Einzelperson"));

    // ---- page "Gesamtübersicht"
    Suchenorgform1 = vz::kl::panelErzeugen(QStringLiteral("suchenorgform"), Page1);
    Suchenorgform1->setObjectName(QStringLiteral("Suchenorgform1"));
    // active persons only ("Einzeln" takes the person whatever the leaving date)
    Suchenorgform1->eigenesCursorfuellen = [this] {
        if (!Suchenorgform1->klassenCursorfuellen())
            return false;
        vz::db::Cursor *c = Suchenorgform1->ergebnis();
        if (!c || Suchenorgform1->wahl() == u"Einzeln")
            return true;
        const QDate heute = vz::Clock::today();
        return vz::kl::zeilenEntfernen(*c, [&](const vz::db::Cursor &z) {
            // Without a leaving date a person stays. Someone leaving today is already taken out,
            // someone leaving tomorrow is still listed.
            const QDate aus = z.value(QStringLiteral("ausdat")).toDate();
            return aus.isValid() && aus <= heute;
        });
    };
    auto beschriftung = [](QWidget *eltern, const QString &text, int x, int y, int b) {
        auto *l = new labfuehrungstext(eltern);
        l->setCaption(text);
        l->setGeometry(x, y, b, 20);
        return l;
    };
    beschriftung(Page1, QStringLiteral("Von"), 10, 44, 30);
    getVon = new getdatumkalenderwtag(Page1);
    getVon->setObjectName(QStringLiteral("getVon"));
    getVon->setTagkurz(true);
    beschriftung(Page1, QStringLiteral("Bis"), 210, 44, 25);
    getBis = new getdatumkalenderwtag(Page1);
    getBis->setObjectName(QStringLiteral("getBis"));
    getBis->setTagkurz(true);
    labPeriode = beschriftung(Page1, QString(), 400, 44, 200);
    labPeriode->setObjectName(QStringLiteral("labPeriode"));
    chkAbweichend = new getkontroll(Page1);
    chkAbweichend->setObjectName(QStringLiteral("chkAbweichend"));
    chkAbweichend->setCaption(QStringLiteral(" nur abweichende"));
    butAktualisieren = new cmdbutton(Page1);
    butAktualisieren->setObjectName(QStringLiteral("butAktualisieren"));
    butAktualisieren->setCaption(QStringLiteral("\\<Aktualisieren"));
    butAktualisieren->setClick([this](bool) {
        lstPersonen->ClearList();
        listboxfuellen();
    });
    butDruckenGesamt = new cmdbutton(Page1);
    butDruckenGesamt->setObjectName(QStringLiteral("butDruckenGesamt"));
    butDruckenGesamt->setCaption(QStringLiteral("Übersicht \\<drucken"));
    butDruckenGesamt->setToolTip(QStringLiteral("Gesamtübersicht drucken"));
    butDruckenGesamt->setClick([this](bool) { uebersichtdrucken(QStringLiteral("GESAMT")); });

    lstPersonen = new olelistbox(Page1);
    lstPersonen->setObjectName(QStringLiteral("lstPersonen"));
    lstPersonen->setColumnCount(PGleit);
    const char *const persKoepfe[] = {"Name", "Status", "Soll", "Ist", "Saldo", "Mehrarbeit", "Fehlzeit", "Pers.-Nr.", ""};
    for (int i = 0; i < PGleit; ++i)
        lstPersonen->setColumnText(i + 1, QString::fromUtf8(persKoepfe[i]));
    // The width 0 hides the last column.
    lstPersonen->setColumnWidths(QStringLiteral("200,130,75,75,75,80,75,75,0"));
    for (int s = PSoll; s <= PAbwesend; ++s)
        lstPersonen->setColumnAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    connect(lstPersonen, &olelistbox::Click, this, [this] { personZeigen(lstPersonen->ListIndex()); });
    connect(lstPersonen, &olelistbox::DblClick, this, [this] {
        personZeigen(lstPersonen->ListIndex());
        if (Page2->isEnabled()) {
            Pageframe1->setCurrentWidget(Page2);
            lstTage->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(lstPersonen, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile < 0)
            return;
        // The row under the mouse is marked and shown first, so that nselected and cpers_nr belong
        // to it and not to the row marked before.
        lstPersonen->setListIndex(zeile);
        personZeigen(zeile);
        if (vz::kl::kurzmenue(lstPersonen, {{QStringLiteral("\\<Monatsübersicht Person"), 1}}) == 1 && nselected > 0)
            vz::kl::oeffneForm(QStringLiteral("bemopers"),
                               {vondatum, true, 0, bemopersPersonenzeile(mxPers.at(nselected - 1).name, cpers_nr)});
    });

    Druckenregr1 = new druckenregr(Page1);
    Druckenregr1->setObjectName(QStringLiteral("Druckenregr1"));
    // Read at the moment it is asked for, so the panel gets the person marked then, not the one at
    // construction.
    Druckenregr1->ckey = [this] { return cpers_nr; };

    // ---- page "Einzelperson"
    txtName = new saytext(Page2);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setReadOnly(true);
    lstTage = new olelistbox(Page2);
    lstTage->setObjectName(QStringLiteral("lstTage"));
    lstTage->setColumnCount(TSchluessel);
    const char *const tagKoepfe[] = {"Datum", "Tag", "Status", "Soll", "Ist", "Saldo", "Mehrarbeit", "Fehlzeit",
                                     "Sondertag", ""};
    for (int i = 0; i < TSchluessel; ++i)
        lstTage->setColumnText(i + 1, QString::fromUtf8(tagKoepfe[i]));
    lstTage->setColumnWidths(QStringLiteral("80,30,190,65,65,65,80,65,150,0"));
    for (int s = TSoll; s <= TAbwesend; ++s)
        lstTage->setColumnAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    // As text, "01.12.2024" would come before "02.01.2024". A sort by date is therefore turned to
    // the hidden key column, where 20241201 follows 20240102.
    connect(lstTage, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == TDatum)
            lstTage->SortNewColumn(TSchluessel);
    });
    connect(lstTage, &olelistbox::DblClick, this, [this] { persaendern(QStringLiteral("T")); });
    connect(lstTage, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile < 0)
            return;
        // persaendern works on the marked row, so the clicked one has to be marked before the
        // menu's choice is carried out.
        lstTage->setListIndex(zeile);
        aktion(vz::kl::kurzmenue(lstTage, {{QStringLiteral("\\<Tagesübersicht"), 1}, {QStringLiteral("\\<Zuschläge Tag"), 2}}));
    });
    auto summe = [&](const char *name, const QString &text, int x) {
        beschriftung(Page2, text, x, 470, 70);
        auto *f = new saytext(Page2);
        f->setObjectName(QString::fromLatin1(name));
        f->setReadOnly(true);
        f->setAlignment(Qt::AlignRight);
        f->setGeometry(x, 490, 70, 22);
        return f;
    };
    beschriftung(Page2, QStringLiteral("Summen"), 10, 490, 60);
    txtSoll = summe("txtSoll", QStringLiteral("Sollzeit"), 80);
    txtIst = summe("txtIst", QStringLiteral("Istzeit"), 160);
    txtSaldo = summe("txtSaldo", QStringLiteral("Saldo"), 240);
    txtMehr = summe("txtMehr", QStringLiteral("Mehrarbeit"), 320);
    txtFehl = summe("txtFehl", QStringLiteral("Fehlzeit"), 400);
    butDruckenEinzel = new cmdbutton(Page2);
    butDruckenEinzel->setObjectName(QStringLiteral("butDruckenEinzel"));
    butDruckenEinzel->setCaption(QStringLiteral("Übersicht \\<drucken"));
    butDruckenEinzel->setToolTip(QStringLiteral("Übersicht Mitarbeiter drucken"));
    butDruckenEinzel->setClick([this](bool) { uebersichtdrucken(QStringLiteral("EINZEL")); });

    // The days are computed only when the page is opened and person, start or end differ from
    // those last read. Going back and forth between the pages thus costs nothing; listboxfuellen
    // clears m_tagePers to force a new reading.
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int) {
        if (Pageframe1->currentWidget() != Page2)
            return;
        zeitraumLesen();
        if (nselected > 0 && (m_tagePers != cpers_nr || m_tageVon != vondatum || m_tageBis != bisdatum))
            perstage();
    });

    resize(960, 600);
    Pageframe1->setGeometry(5, 5, 950, 590);
    Suchenorgform1->setGeometry(10, 10, 470, 26);
    getVon->setGeometry(45, 42, 140, 24);
    getBis->setGeometry(240, 42, 140, 24);
    chkAbweichend->setGeometry(610, 44, 140, 20);
    butAktualisieren->setGeometry(820, 10, 110, 26);
    butDruckenGesamt->setGeometry(820, 42, 110, 26);
    lstPersonen->setGeometry(10, 75, 925, 420);
    Druckenregr1->setGeometry(10, 505, 500, 30);
    txtName->setGeometry(10, 10, 400, 22);
    lstTage->setGeometry(10, 40, 925, 420);
    butDruckenEinzel->setGeometry(820, 488, 110, 26);
}

vepeab::~vepeab() = default;

bool vepeab::Init()
{
    if (!frmbasisform::Init())
        return false;
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("PERSONAL");
    // The arguments by position: year-end flag, end date, kind of selection, its key, and the flag
    // that picks the yearly accounts rather than the period closing. Each is optional.
    lJahresabschluss = !m_argumente.isEmpty() && m_argumente.at(0).toBool();
    const QDate pdBisdatum = datumArg(m_argumente, 1);
    const QString pcOrgForm = textArg(m_argumente, 2).trimmed();
    const QString pcKey = textArg(m_argumente, 3).trimmed();
    const bool plJAABZE = m_argumente.size() >= 5 && m_argumente.at(4).toBool();

    if (!pcOrgForm.isEmpty()) {
        Suchenorgform1->setWahl(pcOrgForm);
        if (auto *s = qobject_cast<vz::kl::suchenfeld *>(Suchenorgform1->getWasDenn.data())) {
            s->setSchluessel(pcKey);
            s->Refresh();
        }
        // In these two programmes a user with a person number of their own cannot change the
        // selection: the panel stays on the person passed by the caller.
        if (pcOrgForm == u"Einzeln" && (programm == u"VR_PLANUNG" || programm == u"VR_BUCHEN") &&
            !ProjektUmgebung().text(QStringLiteral("user_pers_nr")).trimmed().isEmpty())
            Suchenorgform1->setEnabled(false);
    }
    // Must come after the selection is set and before either way on: the list and the yearly
    // closing both read their persons from the result of the panel.
    Suchenorgform1->cursorfuellen();
    {
        vz::mt::Kontext k(*datensitzung());
        // Read once and kept, since it goes into the computation of each person, here and again
        // after a change in persaendern.
        fehlzeitinfo = mtMonatFehlzeitinfo(k);
    }

    if (lJahresabschluss)
        return jahresabschluss(plJAABZE);

    // A given end date sets the period from the first of its month: 17.03.2025 gives 01.03. to
    // 17.03.2025. Otherwise the start comes from the info table, or is today if none is found
    // there, and the end is the last day of that month, 29.02. for a start in February 2024.
    if (pdBisdatum.isValid()) {
        vondatum = QDate(pdBisdatum.year(), pdBisdatum.month(), 1);
        bisdatum = pdBisdatum;
        labPeriode->setCaption(QString());
    } else {
        auto info = datensitzung()->query(vz::db::Query(QStringLiteral("SELECT \"bvondatum\" FROM {info}")));
        QDate b = info && !info->rows.isEmpty() ? info->rows.front().value(0).toDate() : QDate();
        if (!b.isValid())
            b = vz::Clock::today();
        vondatum = b;
        bisdatum = QDate(b.year(), b.month(), b.daysInMonth());
        labPeriode->setCaption(periodenText());
    }
    // The fields must be filled before listboxfuellen, because it reads the period back from them.
    getVon->getDatum->setDatum(vondatum);
    getBis->getDatum->setDatum(bisdatum);
    getVon->taganzeigen();
    getBis->taganzeigen();
    // The result is left aside: the form opens even when the list could not be filled, and the
    // user can change the selection and try again.
    listboxfuellen();
    return true;
}

// For a period starting in March 2025 this gives "offene Periode: März 2025". The standalone month
// name is the form for a month without a day.
QString vepeab::periodenText() const
{
    return QStringLiteral("offene Periode: ") + QLocale(QLocale::German).standaloneMonthName(vondatum.month()) +
           u' ' + QString::number(vondatum.year()).rightJustified(4, u'0');
}

void vepeab::Activate()
{
    frmbasisform::Activate();
    zeitraumLesen();
}

// Brings the period in line with the two fields. An empty or invalid date does not overwrite the
// last valid one, so vondatum and bisdatum stay usable while the user is still typing.
void vepeab::zeitraumLesen()
{
    if (getVon->getDatum->datum().isValid())
        vondatum = getVon->getDatum->datum();
    if (getBis->getDatum->datum().isValid())
        bisdatum = getBis->getDatum->datum();
}

// ------------------------------------------------------------ page 1

bool vepeab::listboxfuellen()
{
    zeitraumLesen();
    // daysTo leaves out the first day: 01.03. to 31.03. gives 30 and passes as 31 days, 01.03. to
    // 01.04. gives 31 and is refused.
    if (vondatum.isValid() && bisdatum.isValid() && vondatum.daysTo(bisdatum) >= 31) {
        glMeldung(QStringLiteral("Sie können maximal 31 Tage bearbeiten!"));
        getBis->getDatum->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!perslesen())
        return false;
    lstPersonen->ClearList();
    m_personZeilen.clear();
    const bool nurAbweichend = chkAbweichend->isChecked();
    for (int i = 0; i < mxPers.size(); ++i) {
        const MtMonatPerson &p = mxPers.at(i);
        if (nurAbweichend && p.status == u"OK")
            continue;
        const QStringList spalten{p.name, p.status, zahl(p.soll), zahl(p.ist), zahl(p.saldo), zahl(p.mehr),
                                  zahl(p.abwesend), p.pers_nr, p.gleit ? QStringLiteral(".t.") : QStringLiteral(".f.")};
        const int zeile = lstPersonen->AddItem(spalten.join(olelistbox::breakchar()));
        if (p.status != u"OK")
            lstPersonen->setListForeColor(zeile, kRot);
        // Notes which person stands in this row. With three persons of whom the second is "OK" and
        // filtered out, the list holds 0 and 2, so row 1 leads to the third person.
        m_personZeilen.append(i);
    }
    // The figures were computed anew, so the days read earlier no longer count, even for the same
    // person and period.
    m_tagePers.clear();
    // With no row left, the selection and the day page are emptied and the page is locked;
    // otherwise it would go on showing a person who is no longer in the list.
    if (m_personZeilen.isEmpty()) {
        nselected = 0;
        cpers_nr.clear();
        txtName->setWert(QString());
        mxEinzel.clear();
        lstTage->ClearList();
        steuerung(false);
        return true;
    }
    lstPersonen->setListIndex(0);
    personZeigen(0);
    steuerung(true);
    return true;
}

bool vepeab::perslesen()
{
    mxPers.clear();
    vz::db::Cursor *c = Suchenorgform1->ergebnis();
    // No result from the panel counts as an empty selection, not as a failure: the caller goes on
    // and shows an empty list.
    if (!c)
        return true;
    vz::mt::Kontext k(*datensitzung());
    // The persons are copied out of the cursor first, so the computation that follows does not
    // depend on its position. A failed skip ends the loop with the persons read so far.
    QList<std::array<QString, 3>> personen;
    for (vz::db::Status s = c->first(); s && !c->eof(); s = c->skip(1))
        personen.append({c->value(QStringLiteral("pers_nr")).toString(), c->value(QStringLiteral("name1")).toString(),
                         c->value(QStringLiteral("name2")).toString()});
    for (int i = 0; i < personen.size(); ++i) {
        glFortschritt(double(personen.size()), double(i + 1), QStringLiteral("Einlesen der Personen"));
        mxPers.append(mtMonatPerson(k, personen[i][0].trimmed(), personen[i][1], personen[i][2], vondatum, bisdatum,
                                    fehlzeitinfo));
    }
    glFortschrittAus();
    (void)c->first();
    // The context collects data errors over all persons, so the loop runs to its end and the
    // failure shows only here.
    return !k.hatteDatenfehler();
}

void vepeab::personZeigen(int zeile)
{
    if (zeile < 0 || zeile >= m_personZeilen.size())
        return;
    // nselected counts from 1 and 0 means "nobody", hence the + 1 here and the - 1 wherever mxPers
    // is read. It is the place in mxPers, not the list row; the two differ once the filter has
    // left someone out.
    nselected = m_personZeilen.at(zeile) + 1;
    cpers_nr = mxPers.at(nselected - 1).pers_nr;
    txtName->setWert(mxPers.at(nselected - 1).name);
}

void vepeab::steuerung(bool plDudarfst)
{
    Page2->setEnabled(plDudarfst);
}

// ------------------------------------------------------------ page 2

void vepeab::perstage()
{
    zeitraumLesen();
    mxEinzel.clear();
    if (nselected > 0) {
        vz::mt::Kontext k(*datensitzung());
        mxEinzel = mtMonatTage(k, cpers_nr, mxPers.at(nselected - 1).gleit, vondatum, bisdatum);
    }
    // Person and period are noted even if nobody is selected or no day came back, so that the page
    // is not read again at each change of tab. The single-person print takes its period from here
    // as well.
    m_tagePers = cpers_nr;
    m_tageVon = vondatum;
    m_tageBis = bisdatum;
    tageFuellen();
}

void vepeab::tageFuellen()
{
    lstTage->ClearList();
    m_tagZeilen.clear();
    const bool nurAbweichend = chkAbweichend->isChecked();
    double soll = 0, ist = 0, saldo = 0, mehr = 0, abwesend = 0;
    for (int i = 0; i < mxEinzel.size(); ++i) {
        const MtMonatTag &t = mxEinzel.at(i);
        // The sums are taken before the filter: a day that is "OK" and hidden still counts. With
        // "nur abweichende" set, the totals can therefore be higher than the rows shown add up to.
        soll += t.soll;
        ist += t.ist;
        saldo += t.saldo;
        mehr += t.mehr;
        abwesend += t.abwesend;
        const bool ok = t.status.trimmed() == u"OK";
        if (nurAbweichend && ok)
            continue;
        const QStringList spalten{t.datum.toString(QStringLiteral("dd.MM.yyyy")),
                                  t.tag,
                                  t.status,
                                  zahl(t.soll),
                                  zahl(t.ist),
                                  zahl(t.saldo),
                                  zahl(t.mehr),
                                  zahl(t.abwesend),
                                  t.sondertag,
                                  t.datum.toString(QStringLiteral("yyyyMMdd"))};
        const int zeile = lstTage->AddItem(spalten.join(olelistbox::breakchar()));
        if (!ok)
            lstTage->setListForeColor(zeile, kRot);
        // As with the persons, the row's place in mxEinzel is kept; persaendern and the print find
        // the day through it.
        m_tagZeilen.append(i);
    }
    if (!m_tagZeilen.isEmpty())
        lstTage->setListIndex(0);
    auto setzen = [](saytext *f, double wert) { f->setWert(mtZahlbild(wert, u"####.##")); };
    setzen(txtSoll, soll);
    setzen(txtIst, ist);
    setzen(txtSaldo, saldo);
    setzen(txtMehr, mehr);
    setzen(txtFehl, abwesend);
}

void vepeab::aktion(int pnWas)
{
    // The numbers are those given to the menu entries of the day list; any other number does
    // nothing.
    if (pnWas == 1)
        persaendern(QStringLiteral("T"));
    else if (pnWas == 2)
        persaendern(QStringLiteral("Z"));
}

void vepeab::persaendern(const QString &pcWas)
{
    const int zeile = lstTage->ListIndex();
    if (zeile < 0 || zeile >= m_tagZeilen.size() || nselected <= 0)
        return;
    // The index and the date are fetched before the other form opens, and the same entry is
    // replaced afterwards.
    const int i = m_tagZeilen.at(zeile);
    const QDate tag = mxEinzel.at(i).datum;
    const bool geoeffnet = pcWas.trimmed() == u"T"
                               ? vz::kl::oeffneForm(QStringLiteral("vepersta"), {cpers_nr, tag})
                               : vz::kl::oeffneForm(QStringLiteral("beperszkto"), {cpers_nr, tag, QString(), 0});
    if (!geoeffnet)
        return;
    // the day and the person's row again (the other rows stay)
    vz::mt::Kontext k(*datensitzung());
    MtMonatPerson &p = mxPers[nselected - 1];
    mxEinzel[i] = mtMonatTag(k, cpers_nr, p.gleit, tag);
    // The stored name is already put together, so it goes in whole with an empty second part and
    // is then put back over the result; the name in the list does not change through a
    // recalculation.
    MtMonatPerson neu = mtMonatPerson(k, cpers_nr, p.name, QString(), vondatum, bisdatum, fehlzeitinfo);
    neu.name = p.name;
    p = neu;
    // -1 when the person has no row; then only the data is renewed. A person who has become "OK"
    // keeps the row until the list is filled again, although the filter would now leave it out.
    const int listenzeile = int(m_personZeilen.indexOf(nselected - 1));
    if (listenzeile >= 0) {
        const QStringList spalten{p.name, p.status, zahl(p.soll), zahl(p.ist), zahl(p.saldo), zahl(p.mehr),
                                  zahl(p.abwesend), p.pers_nr, p.gleit ? QStringLiteral(".t.") : QStringLiteral(".f.")};
        for (int s = 0; s < spalten.size(); ++s)
            lstPersonen->setCellText(listenzeile, s + 1, spalten.at(s));
        // An invalid colour takes the red back once the status is "OK".
        lstPersonen->setListForeColor(listenzeile, p.status != u"OK" ? kRot : QColor());
    }
    // The day list is built again as a whole, because the sums change and the day may now fall
    // under the filter. The mark returns to the first row.
    tageFuellen();
}

// ------------------------------------------------------------ printing

bool vepeab::druckcursorBauen(bool gesamt)
{
    const auto sitzung = datensitzung();
    // The cursor of the previous print may still be open under this name and with the other set of
    // columns.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(QStringLiteral("curDrucken"), gesamt ? kDruckGesamt : kDruckEinzel);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    vz::db::Status s;
    if (gesamt) {
        // Goes by the rows of the list, so persons left out by the filter are not printed either.
        for (int i : m_personZeilen) {
            const MtMonatPerson &p = mxPers.at(i);
            s = (*drucken)->append({{QStringLiteral("Name"), p.name},
                                    {QStringLiteral("vonDatum"), vondatum},
                                    {QStringLiteral("bisDatum"), bisdatum},
                                    {QStringLiteral("Status"), p.status},
                                    {QStringLiteral("Soll"), p.soll},
                                    {QStringLiteral("Ist"), p.ist},
                                    {QStringLiteral("Saldo"), p.saldo},
                                    {QStringLiteral("Mehr"), p.mehr},
                                    {QStringLiteral("Abwesend"), p.abwesend},
                                    {QStringLiteral("Pers_Nr"), p.pers_nr}});
            if (!s)
                break;
        }
    } else {
        const QString name = nselected > 0 ? mxPers.at(nselected - 1).name : QString();
        for (int i : m_tagZeilen) {
            const MtMonatTag &t = mxEinzel.at(i);
            s = (*drucken)->append({{QStringLiteral("Mitarbeiter"), name},
                                    {QStringLiteral("vonDatum"), m_tageVon},
                                    {QStringLiteral("bisDatum"), m_tageBis},
                                    {QStringLiteral("Datum"), t.datum},
                                    {QStringLiteral("Tag"), t.tag},
                                    {QStringLiteral("Status"), t.status},
                                    {QStringLiteral("Soll"), t.soll},
                                    {QStringLiteral("Ist"), t.ist},
                                    {QStringLiteral("Saldo"), t.saldo},
                                    {QStringLiteral("Mehr"), t.mehr},
                                    {QStringLiteral("Abwesend"), t.abwesend},
                                    {QStringLiteral("AbwesGrund"), t.sondertag}});
            if (!s)
                break;
        }
    }
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    (void)(*drucken)->first();
    return true;
}

bool vepeab::uebersichtdrucken(const QString &pcModus)
{
    // Any text other than "EINZEL", in whatever case, prints the overview of all persons.
    const bool gesamt = pcModus.trimmed().compare(QLatin1String("EINZEL"), Qt::CaseInsensitive) != 0;
    if (!druckcursorBauen(gesamt))
        return false;
    const bool ok = berichtDrucken(gesamt ? QStringLiteral("std_uepersmoges.frx") : QStringLiteral("std_uepersmoeinz.frx"));
    // Selects the person table again after the report, whether or not it was printed.
    tabelleWaehlen(QStringLiteral("pers"));
    return ok;
}

// ------------------------------------------------------------ the year-end calls

bool vepeab::jahresabschluss(bool jaabze)
{
    // Both closings need the full status; the check comes before anything is read or asked.
    if (nStatus < 2) {
        glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
        return false;
    }
    const auto sitzung = datensitzung();
    // The closing reports position before total, glFortschritt takes the total first; this turns
    // the two round.
    auto fortschritt = [](qint64 position, qint64 gesamt, const QString &titel) {
        glFortschritt(double(gesamt), double(position), titel);
    };
    if (!jaabze) {
        vz::mt::Kontext k(*sitzung);
        const MtPeriodenabschluss a = mtPeriodenabschluss(
            k, datumArg(m_argumente, 1), [](const QString &frage) { return glFrageJN(frage, false); }, fortschritt);
        glFortschrittAus();
        glKommentar(QString());
        // Any other outcome ends the call without the form, as there is nothing left to show.
        if (a.ausgang != MtPeriodenabschluss::Ausgang::Periodenwerte)
            return false;
        // the period values could not be saved: the form opens on the period
        vondatum = a.von;
        bisdatum = a.bis;
        getVon->getDatum->setDatum(vondatum);
        getBis->getDatum->setDatum(bisdatum);
        // The lists are emptied and the day page locked; the persons for this period are computed
        // when the user presses Aktualisieren.
        mxPers.clear();
        lstPersonen->ClearList();
        m_personZeilen.clear();
        steuerung(false);
        return true;
    }

    vz::mt::Kontext k(*sitzung);
    int jahr = 0;
    QString frage, meldung;
    // Fills in the year and the question on success. On failure a message may be empty, and then
    // the call ends without a word.
    if (!mtJahresabschlussPruefen(k, vz::Clock::today(), jahr, frage, meldung)) {
        if (!meldung.isEmpty())
            glFehler(meldung);
        return false;
    }
    if (!glFrageJN(frage, false))
        return false;
    // Written only after the user has agreed, so a declined closing leaves no entry from here.
    glLogbuch(frage);
    // The whole year is set directly and perslesen called on its own: listboxfuellen would take
    // the period from the date fields again and refuse more than 31 days.
    vondatum = QDate(jahr, 1, 1);
    bisdatum = QDate(jahr, 12, 31);
    if (!perslesen())
        return false;
    auto info = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"plz\" FROM {info}")));
    // The booking below runs for one installation only, told by the info table; for any other, or
    // without a row there, the call ends here.
    if (!info || info->rows.isEmpty() || vz::installationAus(info->rows.front().value(0)) != vz::Installation::Morlinghof)
        return false;
    QList<MtJahresSaldo> salden;
    // The yearly balance of each person is converted by mtStundenInMinuten before it is handed to
    // the booking.
    for (const MtMonatPerson &p : mxPers)
        salden.append({p.pers_nr, double(mtStundenInMinuten(p.saldo))});
    if (mtJazvorBuchen(k, jahr, salden)) {
        vz::kl::oeffneForm(QStringLiteral("vepevove"), {QString(), QString(), true});
        glMeldung(QStringLiteral(" Die Jahresarbeitszeitkonten wurden gebucht und berechnet!"));
    }
    // False even after a successful booking: the closing is complete, and the monthly overview is
    // not to open behind it.
    return false;
}

// Makes the form known under its name, so that others can open it without including this class.
// The form lives on the stack of the call and is gone when runModal returns.
void vepeabAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vepeab"), [](const QVariantList &argumente) {
        vepeab form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
