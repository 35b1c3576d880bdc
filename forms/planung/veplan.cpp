#include "forms/planung/veplan.h"

#include "forms/planung/beplankost.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/maskensteuerung.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/emptycursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmaskensteuerung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/planutil/plandialoge.h"
#include "programs/planutil/planmaske.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;

namespace {

const QString kPlan = QStringLiteral("curPlan");
const QString kTaetigkeiten = QStringLiteral("curTätigkeiten");
const QString kToAwKey = QStringLiteral("toawkey");
const QString kVerwerfen = QStringLiteral("Wollen Sie die aktuelle Planung verwerfen?");
const QString kUeberschreiben = QStringLiteral("Sollen die gespeicherten Tätigkeiten mit dieser Gruppe überschrieben "
                                               "werden?");
const QString kVergangenheit = QStringLiteral("Das Datum liegt in der Vergangenheit. Möchten Sie es trotzdem "
                                              "übernehmen?");

// The form's tables: alias, table, tag, written by the form.
struct Tabelle {
    const char *alias, *tabelle, *tag;
    bool schreibt;
};
const Tabelle kTabellen[] = {
    {"auftkopf", "auftkopf", "auftkopf_1", false}, {"auftdisp", "auftdisp", "", false},
    {"auft", "auft", "auft_1", true},              {"auftplan", "auftplan", "auftplan_1", true},
    {"aart", "aart", "aart_1", false},             {"tepekopf", "tepekopf", "tepekopf_1", false},
    {"tefmkopf", "tefmkopf", "tefmkopf_1", false}, {"tefm", "tefm", "", false},
    {"tepe", "tepe", "tepe_1", false},             {"grup", "grup", "grup_1", false},
    {"auftanla", "auftanla", "auftanla_1", true},  {"zkal", "zkal", "zkal_1", false},
    {"pers", "pers", "pers_1", false},             {"arti", "arti", "arti_1", false},
    {"artieinh", "artieinh", "", false},           {"auftplar", "auftplar", "auftplar_1", true},
    {"gluser", "gluser", "", false},               {"abam", "abam", "abam_1", false},
    {"firm", "firm", "firm_1", false},             {"kund", "kund", "kund_1", false},
    {"hhst", "hhst", "hhst_1", false},             {"lief", "lief", "lief_1", false},
    {"orts", "ortsteil", "ortsteil_1", false},     {"obje", "obje", "obje_1", false},
    {"stra", "strasse", "strasse_1", false},       {"kost", "kost", "kost_1", false},
    {"info", "info", "", false},                   {"mob_unit", "mob_unit", "", false},
};

vz::db::CursorObject tabelle(const Tabelle &t)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(t.alias);
    c.alias = QString::fromLatin1(t.alias);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(t.tabelle);
    c.order = QString::fromLatin1(t.tag);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = !t.schreibt;
    return c;
}

cmdbutton *knopf(QWidget *form, const char *name, const QString &caption, const QString &tip, QRect ort,
                 std::function<void()> tun)
{
    auto *b = new cmdbutton(form);
    b->setObjectName(QString::fromUtf8(name));
    b->setCaption(caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setClick([tun = std::move(tun)](bool) { tun(); });
    b->setGeometry(ort);
    return b;
}

getkontroll *kontrolle(QWidget *form, const char *name, const QString &caption, bool an, QRect ort)
{
    auto *k = new getkontroll(form);
    k->setObjectName(QString::fromUtf8(name));
    k->setCaption(caption);
    k->setChecked(an);
    k->setGeometry(ort);
    return k;
}

void beschriftung(QWidget *form, const QString &text, int x, int y, int breite = 90)
{
    auto *l = new labfuehrungstext(text, form);
    l->setGeometry(x, y + 3, breite, 18);
}

vz::kl::suchenfeld *suchen(QWidget *form, const char *klasse, const char *name, QRect ort)
{
    auto *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), form);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(ort);
    return s;
}

QString ergebnisLesen()
{
    const QString r = ProjektUmgebung().text(kToAwKey);
    ProjektUmgebung().set(kToAwKey, QString());
    return r;
}

QString schluessel(const vz::kl::suchenfeld *f)
{
    return f->schluesselText().trimmed();
}

// The first row of a statement, or none (a refused read reported).
std::optional<QList<QVariant>> ersteZeile(Session &s, const QString &sql, const QVariantList &werte)
{
    auto r = s.query(Query(sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    if (r->rows.isEmpty())
        return std::nullopt;
    return r->rows.first();
}

// Empties a working cursor; a refusal is reported.
bool leeren(vz::db::Cursor &c)
{
    if (const vz::db::Status st = vz::db::emptyCursor(c); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

} // namespace

veplan::veplan(const QString &pcAuft_Nr, int pnPlanArt, QWidget *parent)
    : frmbasisform(QStringLiteral("veplan"), parent), nPlanArt(pnPlanArt)
{
    setObjectName(QStringLiteral("veplan"));
    setWindowTitle(QStringLiteral("Planung Aufträge"));
    setModal(true);
    cProgrammname = QStringLiteral("veplan");
    QList<vz::db::CursorObject> tabellen;
    for (const Tabelle &t : kTabellen)
        tabellen.append(tabelle(t));
    DataEnvironment().cursors() = tabellen;

    // the mode is fixed at opening
    if (!pcAuft_Nr.trimmed().isEmpty()) {
        lAuftrag = true;
        nPlanArt = 1;
        cauftrags_nr = pcAuft_Nr;
    }
    if (ProjektUmgebung().text(QStringLiteral("cexe")).trimmed().compare(u"VR_START", Qt::CaseInsensitive) == 0
        && ProjektUmgebung().text(QStringLiteral("planung")) == u"0")
        lAuftrag = true;
    if (vz::istInstallation(vz::Installation::PlanlisteNachNummer))
        cOrderByListbox = QStringLiteral("auftplan.plan_nr");
    setProperty("lAuftrag", lAuftrag);
    setProperty("cOrderByListbox", cOrderByListbox);

    // ---- the filter bar
    labFilter = new labfuehrungstext(QStringLiteral("Filter"), this);
    labFilter->setObjectName(QStringLiteral("labFilter"));
    labFilter->setGeometry(10, 13, 40, 18);
    suchenVeplan = vz::kl::panelErzeugen(QStringLiteral("suchenveplan"), this);
    suchenVeplan->setObjectName(QStringLiteral("suchenVeplan"));
    suchenVeplan->setGeometry(50, 10, 520, 26);
    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->cursorname = kPlan;
    getRecherche->suchenklasse = QStringLiteral("suchenVeplan");
    getRecherche->methodelistboxfuellen = QStringLiteral("listboxfuellen");
    getRecherche->keyspalte = QStringLiteral("plan_nr");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(580, 12, 226, 22);

    beschriftung(this, QStringLiteral("Zeitraum"), 10, 42, 60);
    getcboZeitraum = new getcombobox(this);
    getcboZeitraum->setObjectName(QStringLiteral("getcboZeitraum"));
    getcboZeitraum->setWerteliste(vz::plan::planZeitraumEintraege().join(u','));
    getcboZeitraum->setListIndex(1);
    getcboZeitraum->setGeometry(72, 42, 110, 22);
    connect(getcboZeitraum, &getcombobox::bestaetigt, this, [this] { zeitraumGewaehlt(); });
    getVonDatum = new getdatumkalender(this);
    getVonDatum->setObjectName(QStringLiteral("getVonDatum"));
    getVonDatum->setGeometry(188, 42, 120, 22);
    beschriftung(this, QStringLiteral("bis"), 312, 42, 22);
    getBisDatum = new getdatumkalender(this);
    getBisDatum->setObjectName(QStringLiteral("getBisDatum"));
    getBisDatum->setGeometry(336, 42, 120, 22);
    getVonDatum->getDatum->setDatum(QDate());
    getBisDatum->getDatum->setDatum(vz::Clock::today().addMonths(6));
    getctrlGeplant = kontrolle(this, "getctrlGeplant", QStringLiteral("geplant"), true, {470, 44, 80, 20});
    getctrlzurueck = kontrolle(this, "getctrlzurück", QStringLiteral("zurückgestellt"), true, {550, 44, 110, 20});
    getctrlErledigt = kontrolle(this, "getctrlErledigt", QStringLiteral("erledigt"), false, {660, 44, 80, 20});
    getctrlTerminueberschreitung = kontrolle(this, "getctrlTerminueberschreitung",
                                             QStringLiteral("Terminüberschreitung"), false, {740, 44, 160, 20});
    for (auto *k : {getctrlGeplant, getctrlzurueck, getctrlErledigt})
        connect(k, &getkontroll::bestaetigt, this, [this] { cursorFuellen(); });
    connect(getctrlTerminueberschreitung, &getkontroll::bestaetigt, this, [this] {
        if (getctrlTerminueberschreitung->isChecked())
            getctrlErledigt->setChecked(false);
        cursorFuellen();
    });
    getoptNurEigeneAlle = new getoption(this);
    getoptNurEigeneAlle->setObjectName(QStringLiteral("getoptNurEigeneAlle"));
    getoptNurEigeneAlle->setCaption(1, QStringLiteral("nur Eigene"));
    getoptNurEigeneAlle->setCaption(2, QStringLiteral("Alle"));
    getoptNurEigeneAlle->setWert(1);
    getoptNurEigeneAlle->setGeometry(905, 40, 180, 26);
    connect(getoptNurEigeneAlle, &getoption::bestaetigt, this, [this] { eigeneAlleGeaendert(); });

    // ---- the list
    Olelistbox = new olelistbox(this);
    Olelistbox->setObjectName(QStringLiteral("Olelistbox"));
    Olelistbox->setColumnCount(20);
    const QStringList koepfe{QString(),          QString(),         QString(),       QStringLiteral("Zeitraum"),
                             QStringLiteral("Std."), QStringLiteral("Text"), QStringLiteral("Auftrag"),
                             QStringLiteral("angelegt"), QStringLiteral("P-Nr."), QStringLiteral("Tätigkeit"),
                             QStringLiteral("Einsatzort"), QStringLiteral("Verantwortlich"), QStringLiteral("Team P"),
                             QStringLiteral("Team F"), QStringLiteral("gedruckt"), QStringLiteral("Material"),
                             QStringLiteral("Tätigk."), QStringLiteral("Planer"), QString(), QString()};
    for (int i = 0; i < koepfe.size(); ++i)
        Olelistbox->setColumnText(i + 1, koepfe[i]);
    Olelistbox->setColumnWidths(
        QStringLiteral("18,18,18,140,55,250,90,70,40,140,150,120,60,60,70,50,50,110,0,0"));
    Olelistbox->setMultiSelect(true);
    Olelistbox->setGeometry(10, 72, 1090, 250);
    connect(Olelistbox, &olelistbox::Click, this, [this] { maskefuellen(); });
    connect(Olelistbox, &olelistbox::DblClick, this, [this] { maskefuellen(); });
    connect(Olelistbox, &olelistbox::Change, this, [this] { maskefuellen(); });
    // the creation day sorts by its hidden yyyymmdd column
    connect(Olelistbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (const int nach = vz::plan::planSortierSpalte(spalte); nach != spalte)
            Olelistbox->SortNewColumn(nach);
    });

    int y = 328;
    Cmdbutton7 = knopf(this, "Cmdbutton7", QStringLiteral("Stat\\<us"), QStringLiteral("Status ändern"),
                       {10, y, 80, 26}, [this] { statusAendern(); });
    Cmdbutton8 = knopf(this, "Cmdbutton8", QStringLiteral("\\<Termin"),
                       QStringLiteral("Eintragen neuer Ausfürhungstermin für markierte, nicht erledgite Planungen "),
                       {95, y, 80, 26}, [this] { termineAendern(); });
    Cmdbutton9 = knopf(this, "Cmdbutton9", QStringLiteral("\\<Verantw."),
                       QStringLiteral("Eintragen neuer verantwortlicher Mitarbeiter für markierte, nicht erledgite "
                                      "Planungen "),
                       {180, y, 80, 26}, [this] { personenAendern(); });
    Cmdbutton5 = knopf(this, "Cmdbutton5", QStringLiteral("\\<löschen"), QStringLiteral("Markierte Planungen löschen"),
                       {265, y, 80, 26}, [this] { loeschen(); });
    Cmdbutton2 = knopf(this, "Cmdbutton2", QStringLiteral("Druck \\<ÜB"),
                       QStringLiteral("Druck Übersicht der markierten Planungen"), {350, y, 80, 26},
                       [this] { drucken(false); });
    Cmdbutton6 = knopf(this, "Cmdbutton6", QStringLiteral("D\\<ruck AZ"),
                       QStringLiteral("Druck Arbeitszettel der markierten Planungen"), {435, y, 80, 26},
                       [this] { drucken(true); });
    butJahresUebersicht = knopf(this, "butJahresÜbersicht", QStringLiteral("\\<Jahr"),
                                QStringLiteral("Jahresübersicht der Planungen"), {520, y, 80, 26},
                                [this] { jahresuebersicht(); });
    butInfoAuftrag = knopf(this, "butInfoAuftrag", QStringLiteral("Info"), QStringLiteral("Buchungen Auftrag anzeigen"),
                           {605, y, 60, 26}, [this] { infoAuftrag(); });
    butAnfragen = knopf(this, "butAnfragen", QStringLiteral("An\\<fragen"),
                        QStringLiteral("Anfragen aus Verwaltung übernehmen und bearbeiten"), {670, y, 80, 26},
                        [this] { anfragen(); });
    butAnfragen->setVisible(false);
    butAnfragen->setEnabled(false);
    Cmdhelp = new cmdhelp(this);
    Cmdhelp->setObjectName(QStringLiteral("Cmdhelp"));
    Cmdhelp->setDokument(QStringLiteral("60-PLANUNG.pdf"));
    Cmdhelp->setGeometry(985, y - 3, 32, 32);
    Cmdbutton11 = knopf(this, "Cmdbutton11", QStringLiteral("A\\<bbrechen"), QStringLiteral("Beenden des Programms"),
                        {1020, y, 80, 26}, [this] { Verlassen(); });

    // ---- the mask
    y = 366;
    labModus = new QLabel(this);
    labModus->setObjectName(QStringLiteral("labModus"));
    labModus->setStyleSheet(QStringLiteral("color: red"));
    labModus->setGeometry(10, y, 100, 18);
    labPlanNr = new QLabel(this);
    labPlanNr->setObjectName(QStringLiteral("labPlanNr"));
    labPlanNr->setToolTip(QStringLiteral("Nummer Planung"));
    labPlanNr->setGeometry(120, y, 250, 18);
    y += 24;
    beschriftung(this, QStringLiteral(" Auftrag / Tätigkeit "), 10, y, 120);
    getAuft_Nr = suchen(this, "suchenauftragneu", "getAuft_Nr", {135, y, 180, 22});
    if (vz::istInstallation(vz::Installation::DmsD3))
        getAuft_Nr->setEigenschaft(QStringLiteral("art"), QStringLiteral("EX"));
    getAuft_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getAuft_Nr->klassenKlicken(modus);
        if (gefunden)
            auftragGewaehlt();
        return gefunden;
    };
    getAart_Nr = suchen(this, "suchenaart", "getAart_Nr", {320, y, 300, 22});
    getAart_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getAart_Nr->klassenKlicken(modus);
        if (gefunden)
            aartGewaehlt();
        return gefunden;
    };
    beschriftung(this, QStringLiteral("Menge / EH"), 630, y, 70);
    Getmenge = new QLineEdit(this);
    Getmenge->setObjectName(QStringLiteral("Getmenge"));
    Getmenge->setAlignment(Qt::AlignRight);
    Getmenge->setEnabled(false);
    Getmenge->setGeometry(700, y, 110, 22);
    Getcboeinheit = new getcboeinheit(this);
    Getcboeinheit->setObjectName(QStringLiteral("Getcboeinheit"));
    Getcboeinheit->setEnabled(false);
    Getcboeinheit->setGeometry(815, y, 110, 22);
    y += 26;
    beschriftung(this, QStringLiteral(" Text Auftrag/Planung  "), 10, y, 120);
    getAuft_Text = new QPlainTextEdit(this);
    getAuft_Text->setObjectName(QStringLiteral("getAuft_Text"));
    getAuft_Text->setTabChangesFocus(true);
    getAuft_Text->setFocusPolicy(Qt::ClickFocus);
    getAuft_Text->setGeometry(135, y, 790, 50);
    y += 56;
    beschriftung(this, QStringLiteral("von"), 10, y, 120);
    getVonPlanDat = new getdatumkalender(this);
    getVonPlanDat->setObjectName(QStringLiteral("getVonPlanDat"));
    getVonPlanDat->setToolTip(QStringLiteral(" Geplanter Ausführungszeitraum "));
    getVonPlanDat->setGeometry(135, y, 130, 22);
    getVonPlanDat->getDatum->zusatzValid = [this] { return vonDatumVerlassen(); };
    getBisPlanDat = new getdatumkalender(this);
    getBisPlanDat->setObjectName(QStringLiteral("getBisPlanDat"));
    getBisPlanDat->setGeometry(270, y, 130, 22);
    getBisPlanDat->getDatum->zusatzValid = [this] { return bisDatumVerlassen(); };
    beschriftung(this, QStringLiteral("Zeit"), 410, y, 30);
    getVonPlanZeit = new getzeit(this);
    getVonPlanZeit->setObjectName(QStringLiteral("getVonPlanZeit"));
    getVonPlanZeit->setToolTip(QStringLiteral("geplante Uhrzeit von"));
    getVonPlanZeit->setGeometry(440, y, 50, 22);
    getBisPlanZeit = new getzeit(this);
    getBisPlanZeit->setObjectName(QStringLiteral("getBisPlanZeit"));
    getBisPlanZeit->setToolTip(QStringLiteral("geplante Uhrzeit bis"));
    getBisPlanZeit->setGeometry(495, y, 50, 22);
    for (auto *z : {getVonPlanZeit, getBisPlanZeit})
        connect(z, &geteingabefeld::bestaetigt, this, [this] { zeitenrechnen(); });
    getPlanAnzStd = new QLineEdit(this);
    getPlanAnzStd->setObjectName(QStringLiteral("getPlanAnzStd"));
    getPlanAnzStd->setToolTip(QStringLiteral("geplante Dauer der Durchführung"));
    getPlanAnzStd->setAlignment(Qt::AlignRight);
    getPlanAnzStd->setGeometry(550, y, 70, 22);
    beschriftung(this, QStringLiteral("Priorität"), 630, y, 60);
    GetcboPrioritaet = new getcombobox(this);
    GetcboPrioritaet->setObjectName(QStringLiteral("GetcboPriorität"));
    GetcboPrioritaet->setSpaltenbreiten(QStringLiteral("100,0"));
    GetcboPrioritaet->setGebundeneSpalte(2);
    GetcboPrioritaet->setWertAlsZahl(true);
    GetcboPrioritaet->setWerteliste(QStringLiteral("Niedrig,0,Normal,1,Hoch,3"));
    GetcboPrioritaet->setGeometry(700, y, 110, 22);
    getFolgejahr = new QCheckBox(QStringLiteral("Folgejahr"), this);
    getFolgejahr->setObjectName(QStringLiteral("getFolgejahr"));
    getFolgejahr->setToolTip(QStringLiteral("Diese Planung wird beim Jahreswechsel in die Folgejahre übernommen."));
    getFolgejahr->setGeometry(820, y, 100, 22);
    y += 28;
    beschriftung(this, QStringLiteral("Team P "), 10, y, 120);
    getTeamp_Nr = suchen(this, "suchentepekopf", "getTeamp_Nr", {135, y, 250, 22});
    getTeamp_Nr->setEnabled(false);
    getTeamp_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getTeamp_Nr->klassenKlicken(modus);
        if (gefunden)
            teamGewaehlt();
        return gefunden;
    };
    beschriftung(this, QStringLiteral("Team F "), 395, y, 50);
    getTeamFM_Nr = suchen(this, "suchentefmkopf", "getTeamFM_Nr", {450, y, 250, 22});
    getTeamFM_Nr->setEnabled(false);
    beschriftung(this, QStringLiteral("Gruppe T"), 710, y, 60);
    getTGrup_Nr = suchen(this, "suchengrup", "getTGrup_Nr", {770, y, 250, 22});
    getTGrup_Nr->setToolTip(QStringLiteral("Tätigkeitsgruppe"));
    getTGrup_Nr->setEigenschaft(QStringLiteral("typ"), QStringLiteral("T"));
    getTGrup_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getTGrup_Nr->klassenKlicken(modus);
        if (gefunden)
            gruppeGewaehlt();
        return gefunden;
    };
    y += 26;
    beschriftung(this, QStringLiteral("Verantw."), 10, y, 120);
    getPers = suchen(this, "suchenpers", "getPers", {135, y, 250, 22});
    beschriftung(this, QStringLiteral("Vertreter"), 395, y, 55);
    getpers2 = suchen(this, "suchenpers", "getpers2", {450, y, 250, 22});
    beschriftung(this, QStringLiteral("Betrieb"), 710, y, 60);
    getFirm = suchen(this, "suchenfirm", "getFirm", {770, y, 250, 22});
    y += 26;
    // the object lookup carries its own caption
    getObje_Nr = suchen(this, "suchenobje", "getObje_Nr", {10, y, 375, 22});
    getObje_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getObje_Nr->klassenKlicken(modus);
        if (gefunden)
            objektGewaehlt();
        return gefunden;
    };
    beschriftung(this, QStringLiteral("Strasse"), 395, y, 55);
    getStra_Nr = suchen(this, "suchenstra", "getStra_Nr", {450, y, 250, 22});
    getStra_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getStra_Nr->klassenKlicken(modus);
        if (gefunden)
            strasseGewaehlt();
        return gefunden;
    };
    beschriftung(this, QStringLiteral("Ort"), 710, y, 60);
    getOrts_Nr = suchen(this, "suchenorts", "getOrts_Nr", {770, y, 250, 22});
    y += 26;
    beschriftung(this, QStringLiteral("Kost.-St."), 10, y, 120);
    getKost_Nr = suchen(this, "suchenkost", "getKost_Nr", {135, y, 250, 22});
    y += 26;
    beschriftung(this, QStringLiteral(" Einsatzort "), 10, y, 120);
    getEort = new QPlainTextEdit(this);
    getEort->setObjectName(QStringLiteral("getEort"));
    getEort->setToolTip(QStringLiteral("Einsatzort / Hinweise zur Ausführung"));
    getEort->setTabChangesFocus(true);
    getEort->setGeometry(135, y, 790, 44);
    butEinsatzort = knopf(this, "butEinsatzort", QStringLiteral("Einsatzort generieren"), QString(),
                          {930, y, 150, 26}, [this] { einsatzortGenerieren(); });
    y += 52;
    Cmdbutton3 = knopf(this, "Cmdbutton3", QStringLiteral("\\<neu"), QStringLiteral("Neue Planung anlegen"),
                       {10, y, 85, 26}, [this] { planungneu(); });
    Cmdbutton1 = knopf(this, "Cmdbutton1", QStringLiteral("b\\<earbeiten"),
                       QStringLiteral("Markierte Planungen bearbeiten"), {100, y, 85, 26}, [this] { maskefuellen(); });
    butSpeichern = knopf(this, "butSpeichern", QStringLiteral("\\<speichern"),
                         QStringLiteral("Markierte Planungen speichern"), {190, y, 85, 26}, [this] { speichern(); });
    Cmdbutton10 = knopf(this, "Cmdbutton10", QStringLiteral("\\<kopieren"),
                        QStringLiteral("Markierte Planungen kopieren"), {280, y, 85, 26}, [this] { kopieren(); });
    Cmdbutton13 = knopf(this, "Cmdbutton13", QStringLiteral("\\<Tätigkeiten"), QStringLiteral("Tätigkeiten bearbeiten"),
                        {370, y, 85, 26}, [this] { taetigkeiten(); });
    Cmdbutton12 = knopf(this, "Cmdbutton12", QStringLiteral("\\<Material"), QStringLiteral("Material bearbeiten"),
                        {460, y, 85, 26}, [this] { material(); });
    Cmdbutton4 = knopf(this, "Cmdbutton4", QStringLiteral("\\<Anlagen"), QStringLiteral("Anlagen bearbeiten"),
                       {550, y, 85, 26}, [this] { anlagen(); });
    butNeuerAuftrag = knopf(this, "butNeuerAuftrag", QStringLiteral("Neuer Auftrag"),
                            QStringLiteral("Neuen Auftrag anlegen"), {640, y, 100, 26}, [this] { neuerAuftrag(); });
    F10 = [this] { speichern(); };
    resize(1110, y + 36);
}

veplan::~veplan() = default;

bool veplan::Init()
{
    if (!frmbasisform::Init())
        return false;
    auto s = datensitzung();
    if (!s)
        return false;
    projektumgebung &env = ProjektUmgebung();
    if (!lAuftrag) {
        QString zeitraum = env.text(QStringLiteral("planung_zeitraum")).trimmed();
        if (zeitraum.isEmpty())
            zeitraum = QStringLiteral("akt. Woche");
        const int i = vz::plan::planZeitraumEintraege().indexOf(zeitraum);
        getcboZeitraum->setListIndex(i < 0 ? 5 : i + 1);
        if (const auto z = vz::plan::planZeitraum(getcboZeitraum->wert().toString(), vz::Clock::today())) {
            getVonDatum->getDatum->setDatum(z->von);
            getBisDatum->getDatum->setDatum(z->bis);
        }
    }
    if (nPlanArt == 1)
        setWindowTitle(QStringLiteral("Planung Auftrag ") + cauftrags_nr.trimmed());
    else if (nPlanArt == 2)
        setWindowTitle(QStringLiteral("Planung Mitarbeiter / Team / Betrieb "));
    maskeEinstellen();
    if (lAuftrag) {
        getoptNurEigeneAlle->setWert(2);
        for (QWidget *w : {static_cast<QWidget *>(getoptNurEigeneAlle), static_cast<QWidget *>(butNeuerAuftrag),
                           static_cast<QWidget *>(butInfoAuftrag), static_cast<QWidget *>(suchenVeplan),
                           static_cast<QWidget *>(labFilter), static_cast<QWidget *>(butJahresUebersicht)})
            w->setVisible(false);
        getAuft_Nr->setEnabled(false);
    }
    Getcboeinheit->listeLesen();
    if (const vz::db::Status st = plan_TempPlanCreate(*s); !st) {
        glDatenfehler(st.error());
        return false;
    }
    if (auto c = s->createCursor(QStringLiteral("curAnlagen"), QStringLiteral("BEZ C (100),ANLAGEN M")); !c) {
        glDatenfehler(c.error());
        return false;
    }
    if (nPlanArt == 2 && !lAuftrag)
        suchenVeplan->setWahl(QStringLiteral("Verantwortlicher Mitarbeiter"));
    AnfrageErledigen = vz::istInstallation(vz::Installation::PlanAnfrageErledigen);
    if (AnfrageErledigen && !lAuftrag) {
        getoptNurEigeneAlle->setWert(2);
        suchenVeplan->setWahl(QStringLiteral("Verantwortlicher Mitarbeiter"));
        QString pers;
        if (const auto z = ersteZeile(*s,
                                      QStringLiteral("SELECT \"pers_nr\" FROM {gluser} WHERE \"user_nr\" = ? ORDER BY "
                                                     "\"vz_recno\" LIMIT 1"),
                                      {env.text(QStringLiteral("user_nr")).trimmed()}))
            pers = z->value(0).toString().trimmed();
        if (auto *p = qobject_cast<vz::kl::suchenfeld *>(suchenVeplan->getWasDenn.data()))
            p->setSchluessel(pers);
    }
    if (nPlanArt != 2 || lAuftrag)
        cursorFuellen();
    if (Olelistbox->ListCount() > 0) {
        Olelistbox->setListIndex(0);
        maskefuellen();
    } else {
        planungneu();
    }
    if (nStatus == 1)
        for (cmdbutton *b : {Cmdbutton7, Cmdbutton8, Cmdbutton9, Cmdbutton5, Cmdbutton2, Cmdbutton6, butSpeichern,
                             Cmdbutton3, Cmdbutton10, butNeuerAuftrag, Cmdbutton13, Cmdbutton12, Cmdbutton4})
            b->setEnabled(false);
    return true;
}

void veplan::maskeEinstellen()
{
    int variante = 0;
    const auto mini = glMastMini(*datensitzung(), QStringLiteral("VEPLAN"), 1, &variante);
    if (!mini) {
        glDatenfehler(mini.error());
        return;
    }
    if (!mini->has_value())
        return;
    vz::kl::MaskenOptionen o;
    o.mastNr = QStringLiteral("VEPLAN");
    o.maskNr = 1;
    o.memobreite = int(ProjektUmgebung().number(QStringLiteral("setmemowidth")));
    if (o.memobreite <= 0)
        o.memobreite = 255;
    vz::kl::maskeAnwenden(*this, **mini, o);
}

// ------------------------------------------------------------ the list

vz::plan::PlanListenFilter veplan::filter() const
{
    vz::plan::PlanListenFilter f;
    f.zeitraum = {getVonDatum->getDatum->datum(), getBisDatum->getDatum->datum()};
    f.geplant = getctrlGeplant->isChecked();
    f.zurueckgestellt = getctrlzurueck->isChecked();
    f.erledigt = getctrlErledigt->isChecked();
    f.terminueberschreitung = getctrlTerminueberschreitung->isChecked();
    f.nurEigene = getoptNurEigeneAlle->wert().toInt() == 1;
    f.userNr = ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed();
    f.heute = vz::Clock::today();
    return f;
}

void veplan::cursorFuellen()
{
    auto s = datensitzung();
    if (!s)
        return;
    if (!lAuftrag) {
        suchenVeplan->cursorfuellen();
        return;
    }
    // one order: its plans, without the works filter
    s->close(kPlan);
    const auto def = s->tableDef(QStringLiteral("auftplan"));
    const QString ordnung = cOrderByListbox.endsWith(u"plan_nr") ? QStringLiteral("\"plan_nr\"")
                                                                  : QStringLiteral("\"vonplandat\", \"plan_nr\"");
    if (!def)
        return;
    QStringList spalten;
    for (const auto &feld : def->fields)
        spalten.append(u'"' + feld.name.toLower() + u'"');
    auto c = s->createCursorFromQuery(kPlan,
                                      Query(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
                                                + QStringLiteral(" FROM {auftplan} WHERE \"auft_nr\" = ? ORDER BY ")
                                                + ordnung,
                                            {vz::db::trimRight(cauftrags_nr)}),
                                      def->fields);
    if (!c) {
        glDatenfehler(c.error());
        return;
    }
    listboxfuellen();
}

bool veplan::listboxfuellen()
{
    auto s = datensitzung();
    if (!s || !s->cursor(kPlan))
        return false;
    const int vorher = Olelistbox->ListIndex();
    Olelistbox->ClearList();
    m_tipps.clear();
    auto liste = vz::plan::planListeFuellen(*s, kPlan, filter());
    if (!liste) {
        glDatenfehler(liste.error());
        return false;
    }
    const QString brk = olelistbox::breakchar();
    for (const vz::plan::PlanListenZeile &z : liste->zeilen) {
        const int i = Olelistbox->AddItem(z.spalten.join(brk));
        if (z.anlage)
            Olelistbox->setCellPicture(i, 1, 4);
        switch (z.status) {
        case vz::plan::PlanStatusBild::Geplant: Olelistbox->setCellPicture(i, 2, 1); break;
        case vz::plan::PlanStatusBild::Zurueckgestellt: Olelistbox->setCellPicture(i, 2, 8); break;
        case vz::plan::PlanStatusBild::Erledigt: Olelistbox->setCellPicture(i, 2, 2); break;
        case vz::plan::PlanStatusBild::Keins: break;
        }
        if (z.ueberfaellig)
            Olelistbox->setCellPicture(i, 3, 5);
        Olelistbox->setListForeColor(i, QColor(z.rot, z.gruen, z.blau));
        m_tipps.append(z.tipp);
    }
    if (Olelistbox->SortColumn() > 0)
        Olelistbox->SortList();
    if (vorher >= 0 && vorher < Olelistbox->ListCount())
        Olelistbox->setListIndex(vorher);
    if (!cplanungs_nr.trimmed().isEmpty())
        zeileWaehlen(vz::plan::planSchluessel(cauftrags_nr, cplanungs_nr.trimmed().toInt()));
    if (Olelistbox->ListIndex() >= 0)
        Olelistbox->setToolTip(m_tipps.value(Olelistbox->ListIndex()));
    if (Olelistbox->ListCount() > 0 && !liste->ohneAuftrag.isEmpty())
        glMeldung(vz::plan::planOhneAuftragMeldung(liste->ohneAuftrag));
    return Olelistbox->ListCount() > 0;
}

void veplan::zeileWaehlen(const QString &key)
{
    for (int i = 0; i < Olelistbox->ListCount(); ++i)
        if (Olelistbox->CellText(i, 20) == key) {
            Olelistbox->setListIndex(i);
            return;
        }
}

void veplan::zeitraumGewaehlt()
{
    if (const auto z = vz::plan::planZeitraum(getcboZeitraum->wert().toString(), vz::Clock::today())) {
        getVonDatum->getDatum->setDatum(z->von);
        getBisDatum->getDatum->setDatum(z->bis);
    }
    cursorFuellen();
}

void veplan::eigeneAlleGeaendert()
{
    if (getoptNurEigeneAlle->wert().toInt() == 2)
        getBisDatum->getDatum->setDatum(vz::plan::planZeitraumAlleBis());
    cursorFuellen();
}

QStringList veplan::markierteSchluessel() const
{
    QStringList out;
    for (int i = 0; i < Olelistbox->ListCount(); ++i)
        if (Olelistbox->ListSelect(i))
            out.append(Olelistbox->CellText(i, 20));
    return out;
}

// ------------------------------------------------------------ actions on the marked rows

bool veplan::aendernNachDialog(const vz::db::Result<bool> &r)
{
    if (!r) {
        glSpeicherfehlerMelden(r.error());
        return false;
    }
    if (*r)
        cursorFuellen();
    return *r;
}

void veplan::statusAendern()
{
    auto s = datensitzung();
    if (!s)
        return;
    vz::kl::oeffneForm(QStringLiteral("veauftplab"));
    aendernNachDialog(vz::plan::planStatusAendern(*s, markierteSchluessel(), ergebnisLesen(), AnfrageErledigen));
}

void veplan::termineAendern()
{
    auto s = datensitzung();
    if (!s)
        return;
    vz::kl::oeffneForm(QStringLiteral("veauftplte"));
    aendernNachDialog(vz::plan::planTermineAendern(*s, markierteSchluessel(), ergebnisLesen()));
}

void veplan::personenAendern()
{
    auto s = datensitzung();
    if (!s)
        return;
    vz::kl::oeffneForm(QStringLiteral("veauftplpe"));
    aendernNachDialog(vz::plan::planPersonenAendern(*s, markierteSchluessel(), ergebnisLesen()));
}

void veplan::loeschen()
{
    auto s = datensitzung();
    if (!s)
        return;
    if (glFrageJN(QStringLiteral("Sollen die markieren Plandaten tatsächlich gelöscht werden?"))) {
        QList<vz::plan::Plan> plaene;
        for (const QString &k : markierteSchluessel())
            if (const auto p = vz::plan::planAusSchluessel(k))
                plaene.append(*p);
        if (!plaene.isEmpty()) {
            if (const vz::db::Status st = plan_Loeschen(*s, plaene); !st) {
                glSpeicherfehlerMelden(st.error());
                return;
            }
            for (const auto &p : std::as_const(plaene))
                if (vz::db::trimRight(p.auft_nr) == vz::db::trimRight(cauftrags_nr)
                    && p.plan_nr == cplanungs_nr.trimmed().toInt())
                    cplanungs_nr.clear();
        }
    }
    cModus = QStringLiteral("N"); // the deleted plan is dropped without a question
    getAuft_Nr->setText(QString());
    planungneu();
    cursorFuellen();
}

void veplan::drucken(bool arbeitszettel)
{
    auto s = datensitzung();
    if (!s)
        return;
    if (Olelistbox->ListCount() == 0) {
        glMeldung(QStringLiteral("Sie müssen eine Planung auswählen"));
        return;
    }
    if (!schluessel(getAuft_Nr).isEmpty() && !schluessel(getAart_Nr).isEmpty()) {
        if (cModus != u"N" && !cplanungs_nr.trimmed().isEmpty()) {
            if (const vz::db::Status st = plan_DruckdatSetzen(
                    *s, {{cauftrags_nr, cplanungs_nr.trimmed().toInt()}}, vz::Clock::today());
                !st) {
                glSpeicherfehlerMelden(st.error());
                return;
            }
        }
        if (!planungspeichern())
            return;
        cModus = QStringLiteral("B");
        labModus->setText(QStringLiteral("Bearbeiten"));
    }
    const int zeile = Olelistbox->ListIndex();
    const auto start = vz::plan::planDruckStart(arbeitszettel, zeile >= 0 ? Olelistbox->CellText(zeile, 20)
                                                                           : QString());
    if (const auto *meldung = std::get_if<QString>(&start)) {
        glMeldung(*meldung);
        return;
    }
    const auto &d = std::get<vz::plan::PlanDruckStart>(start);
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("toRepoKey"), d.repoKey);
    env.set(QStringLiteral("toRepoSeek"), d.repoSeek);
    bhReport();
    env.set(QStringLiteral("toRepoKey"), QString());
    env.set(QStringLiteral("toRepoSeek"), QString());
    cursorFuellen();
}

void veplan::jahresuebersicht()
{
    vz::kl::oeffneForm(QStringLiteral("veplanue"));
}

void veplan::infoAuftrag()
{
    if (schluessel(getAuft_Nr).isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen einen Auftrag auswählen!"));
        return;
    }
    vz::kl::oeffneForm(QStringLiteral("veauftueau"), {getAuft_Nr->schluesselText(), 2});
}

void veplan::anfragen()
{
    vz::kl::oeffneForm(QStringLiteral("veanüb"));
}

// ------------------------------------------------------------ the mask

void veplan::planKnoepfe(bool geladen)
{
    const bool schreiben = nStatus != 1;
    for (cmdbutton *b : {Cmdbutton1, Cmdbutton10, Cmdbutton12, Cmdbutton3, Cmdbutton7, Cmdbutton5, Cmdbutton2,
                         Cmdbutton6, Cmdbutton13, Cmdbutton4})
        b->setEnabled(geladen && (schreiben || b == Cmdbutton1));
}

QString veplan::aartmemo() const
{
    auto s = datensitzung();
    vz::db::Cursor *t = s ? s->cursor(kTaetigkeiten) : nullptr;
    if (!t)
        return {};
    if (const vz::db::Status st = t->first(); !st)
        return {};
    return t->onRow() ? t->text(QStringLiteral("aartmemo")) : QString();
}

bool veplan::aartmemoSetzen(const QString &memo)
{
    auto s = datensitzung();
    vz::db::Cursor *t = s ? s->cursor(kTaetigkeiten) : nullptr;
    if (!t)
        return false;
    if (const vz::db::Status st = t->first(); !st) {
        glDatenfehler(st.error());
        return false;
    }
    const vz::db::Status st = t->onRow() ? t->replace({{QStringLiteral("aartmemo"), memo}})
                                         : t->append({{QStringLiteral("aartmemo"), memo}});
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

bool veplan::maskefuellen()
{
    auto s = datensitzung();
    if (!s)
        return false;
    if (cModus == u"N" && !schluessel(getAuft_Nr).isEmpty() && !glFrageJN(kVerwerfen))
        return false;
    const int zeile = Olelistbox->ListIndex();
    if (zeile < 0)
        return true;
    Olelistbox->setToolTip(m_tipps.value(zeile));
    const auto plan = vz::plan::planAusSchluessel(Olelistbox->CellText(zeile, 20));
    if (!plan)
        return true;
    const auto z = ersteZeile(
        *s,
        QStringLiteral("SELECT \"aart_nr\", \"menge\", \"einheit\", \"text\", \"vonplandat\", \"bisplandat\", "
                       "\"planvonuhr\", \"planbisuhr\", \"plananzstd\", \"wichtig\", \"teamp_nr\", \"teamfm_nr\", "
                       "\"anpers_nr\", \"anpers_nr2\", \"tgrup_nr\", \"firm_nr\", \"obje_nr\", \"stra_nr\", "
                       "\"orts_nr\", \"kost_nr\", \"einsatzort\", \"folgejahr\", \"user_nr\", \"aartmemo\", "
                       "\"auft_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"),
        {plan->auft_nr, plan->plan_nr});
    if (!z)
        return true;
    cModus = QStringLiteral("B");
    labModus->setText(QStringLiteral("Bearbeiten"));
    cauftrags_nr = z->value(24).toString();
    cplanungs_nr = QString::number(plan->plan_nr).rightJustified(6, u' ');
    labPlanNr->setText(QStringLiteral("P-Nr.: ") + QString::number(plan->plan_nr) + QStringLiteral(" - ")
                       + z->value(22).toString().trimmed());
    planKnoepfe(true);
    getAuft_Nr->setSchluessel(cauftrags_nr);
    getAart_Nr->setSchluessel(vz::db::trimRight(z->value(0).toString()));
    Plankosten::zahlZeigen(Getmenge, z->value(1).toDouble());
    Getcboeinheit->setWert(z->value(2).toInt());
    getAuft_Text->setPlainText(z->value(3).toString());
    getVonPlanDat->getDatum->setDatum(z->value(4).toDate());
    getBisPlanDat->getDatum->setDatum(z->value(5).toDate());
    getVonPlanZeit->setWert(z->value(6).toString());
    getBisPlanZeit->setWert(z->value(7).toString());
    Plankosten::zahlZeigen(getPlanAnzStd, z->value(8).toDouble());
    GetcboPrioritaet->setWert(z->value(9).toInt());
    getTeamp_Nr->setSchluessel(vz::db::trimRight(z->value(10).toString()));
    getTeamFM_Nr->setSchluessel(vz::db::trimRight(z->value(11).toString()));
    getPers->setSchluessel(vz::db::trimRight(z->value(12).toString()));
    getpers2->setSchluessel(vz::db::trimRight(z->value(13).toString()));
    getTGrup_Nr->setSchluessel(vz::db::trimRight(z->value(14).toString()));
    getFirm->setSchluessel(vz::db::trimRight(z->value(15).toString()));
    getObje_Nr->setSchluessel(vz::db::trimRight(z->value(16).toString()));
    getStra_Nr->setSchluessel(vz::db::trimRight(z->value(17).toString()));
    getOrts_Nr->setSchluessel(z->value(18).toInt());
    getKost_Nr->setSchluessel(vz::db::trimRight(z->value(19).toString()));
    getEort->setPlainText(z->value(20).toString());
    getFolgejahr->setChecked(z->value(21).toBool());
    for (auto *f : {getAuft_Nr, getAart_Nr, getTeamp_Nr, getTeamFM_Nr, getPers, getpers2, getTGrup_Nr, getFirm,
                    getObje_Nr, getStra_Nr, getOrts_Nr, getKost_Nr})
        f->Refresh();
    getAuft_Nr->setEnabled(false);
    aartmemoSetzen(z->value(23).toString());
    // the plan's material lines, none marked to delete
    vz::db::Cursor *artikel = s->cursor(QStringLiteral("curArtikel"));
    auto zeilen = s->query(Query(QStringLiteral("SELECT \"posnr\", \"arti_nr\", \"bez\", \"menge\", \"einheit\", "
                                                "\"preis\", \"vermerk\" FROM {auftplar} WHERE \"auft_nr\" = ? AND "
                                                "\"plan_nr\" = ? ORDER BY \"posnr\""),
                                 {plan->auft_nr, plan->plan_nr}));
    if (!zeilen) {
        glDatenfehler(zeilen.error());
        return true;
    }
    if (artikel && leeren(*artikel)) {
        for (const auto &a : zeilen->rows)
            if (const vz::db::Status st = artikel->append(
                    {{QStringLiteral("auft_nr"), cauftrags_nr}, {QStringLiteral("plan_nr"), plan->plan_nr},
                     {QStringLiteral("posnr"), a.value(0)}, {QStringLiteral("arti_nr"), a.value(1)},
                     {QStringLiteral("bez"), a.value(2)}, {QStringLiteral("menge"), a.value(3)},
                     {QStringLiteral("einheit"), a.value(4)}, {QStringLiteral("preis"), a.value(5)},
                     {QStringLiteral("vermerk"), a.value(6)}, {QStringLiteral("loeschen"), false}});
                !st)
                glDatenfehler(st.error());
    }
    return true;
}

void veplan::maskeloeschen()
{
    getAuft_Nr->setText(QString());
    getAuft_Nr->schluesselLeeren();
    getAuft_Nr->setEnabled(true);
    getAuft_Text->clear();
    getAart_Nr->schluesselLeeren();
    getAart_Nr->setText(QString());
    Plankosten::zahlZeigen(Getmenge, 0);
    Getcboeinheit->setWert(0);
    getVonPlanDat->getDatum->setDatum(QDate());
    getBisPlanDat->getDatum->setDatum(QDate());
    getVonPlanZeit->setWert(QString());
    getBisPlanZeit->setWert(QString());
    Plankosten::zahlZeigen(getPlanAnzStd, 0);
    GetcboPrioritaet->setWert(1);
    for (auto *f : {getTeamp_Nr, getTeamFM_Nr, getPers, getpers2, getTGrup_Nr, getFirm, getObje_Nr, getStra_Nr,
                    getKost_Nr}) {
        f->schluesselLeeren();
        f->setText(QString());
    }
    getOrts_Nr->setSchluessel(0);
    getOrts_Nr->setText(QString());
    getEort->clear();
    labPlanNr->clear();
    getFolgejahr->setChecked(false);
}

bool veplan::planungneu()
{
    if (cModus == u"N" && !schluessel(getAuft_Nr).isEmpty() && !glFrageJN(kVerwerfen))
        return false;
    aartmemoSetzen(QString());
    planKnoepfe(false);
    cModus = QStringLiteral("N");
    labModus->setText(QStringLiteral("Neu"));
    maskeloeschen();
    if (lAuftrag) {
        getAuft_Nr->setSchluessel(cauftrags_nr);
        getAuft_Nr->Refresh();
        getAuft_Nr->setEnabled(false);
        ausauftragfuellen(cauftrags_nr);
        getAart_Nr->setFocus();
    } else {
        getAuft_Nr->setFocus();
    }
    return true;
}

void veplan::kopieren()
{
    if (!maskefuellen())
        return;
    planKnoepfe(false);
    cModus = QStringLiteral("N");
    labModus->setText(QStringLiteral("Kopieren"));
    getAuft_Nr->setEnabled(!lAuftrag);
    if (lAuftrag)
        getAart_Nr->setFocus();
}

void veplan::ausauftragfuellen(const QString &auft_nr)
{
    auto s = datensitzung();
    if (!s)
        return;
    const auto k = ersteZeile(
        *s,
        QStringLiteral("SELECT \"aart_nr\", \"auft_text\", \"teamp_nr\", \"teamfm_nr\", \"firm_nr\", \"obje_nr\", "
                       "\"stra_nr\", \"orts_nr\", \"kost_nr\", \"einsatzort\", \"tgrup_nr\", \"vonplandat\", "
                       "\"bisplandat\" FROM {auftkopf} WHERE \"auft_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
        {vz::db::trimRight(auft_nr)});
    if (!k)
        return;
    getAart_Nr->setSchluessel(vz::db::trimRight(k->value(0).toString()));
    getAuft_Text->setPlainText(k->value(1).toString());
    getTeamp_Nr->setSchluessel(vz::db::trimRight(k->value(2).toString()));
    getTeamFM_Nr->setSchluessel(vz::db::trimRight(k->value(3).toString()));
    getFirm->setSchluessel(vz::db::trimRight(k->value(4).toString()));
    getObje_Nr->setSchluessel(vz::db::trimRight(k->value(5).toString()));
    getStra_Nr->setSchluessel(vz::db::trimRight(k->value(6).toString()));
    getOrts_Nr->setSchluessel(k->value(7).toInt());
    getKost_Nr->setSchluessel(vz::db::trimRight(k->value(8).toString()));
    getEort->setPlainText(k->value(9).toString());
    const QString team = vz::db::trimRight(k->value(2).toString());
    if (!team.isEmpty() && schluessel(getTGrup_Nr).isEmpty())
        if (const auto t = ersteZeile(*s,
                                      QStringLiteral("SELECT \"grup_nr\", \"tefm_nr\" FROM {tepekopf} WHERE "
                                                     "\"team_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                                      {team})) {
            getTGrup_Nr->setSchluessel(vz::db::trimRight(t->value(0).toString()));
            if (schluessel(getTeamFM_Nr).isEmpty() && !t->value(1).toString().trimmed().isEmpty())
                getTeamFM_Nr->setSchluessel(vz::db::trimRight(t->value(1).toString()));
        }
    if (schluessel(getTGrup_Nr).isEmpty() && !k->value(10).toString().trimmed().isEmpty())
        getTGrup_Nr->setSchluessel(vz::db::trimRight(k->value(10).toString()));
    getVonPlanDat->getDatum->setDatum(k->value(11).toDate());
    getBisPlanDat->getDatum->setDatum(k->value(12).toDate());
    for (auto *f : {getAart_Nr, getTeamp_Nr, getTeamFM_Nr, getFirm, getObje_Nr, getStra_Nr, getOrts_Nr, getKost_Nr,
                    getTGrup_Nr})
        f->Refresh();
}

void veplan::gruppeUebernehmen(const QString &tgrup_nr)
{
    auto s = datensitzung();
    if (!s)
        return;
    if (!aartmemo().trimmed().isEmpty() && !glFrageJN(kUeberschreiben))
        return;
    QString memo;
    if (const auto g = ersteZeile(*s,
                                  QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = 'T' AND \"grup_nr\" = ? "
                                                 "ORDER BY \"vz_recno\" LIMIT 1"),
                                  {tgrup_nr}))
        for (const QString &zeile : g->value(0).toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                                                  Qt::SkipEmptyParts))
            memo += zeile + u'\r';
    aartmemoSetzen(memo);
}

void veplan::auftragGewaehlt()
{
    auto s = datensitzung();
    if (!s)
        return;
    const QString nr = schluessel(getAuft_Nr);
    const auto k = ersteZeile(*s,
                              QStringLiteral("SELECT \"status\", \"tgrup_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ? "
                                             "ORDER BY \"vz_recno\" LIMIT 1"),
                              {nr});
    if (!k)
        return;
    if (k->value(0).toInt() == 3) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als <erledigt> gekennzeichnet!"));
        getAuft_Nr->schluesselLeeren();
        getAuft_Nr->setText(QString());
        getAuft_Nr->setEnabled(true);
        getAuft_Text->clear();
        return;
    }
    ausauftragfuellen(nr);
    if (!k->value(1).toString().trimmed().isEmpty())
        gruppeUebernehmen(schluessel(getTGrup_Nr));
    else
        aartmemoSetzen(QString());
}

void veplan::aartGewaehlt()
{
    auto s = datensitzung();
    if (!s)
        return;
    if (const auto a = ersteZeile(*s,
                                  QStringLiteral("SELECT \"einheit\" FROM {aart} WHERE \"aart_nr\" = ? ORDER BY "
                                                 "\"vz_recno\" LIMIT 1"),
                                  {schluessel(getAart_Nr)}))
        Getcboeinheit->setWert(a->value(0).toInt());
}

void veplan::teamGewaehlt()
{
    auto s = datensitzung();
    if (!s)
        return;
    const QString team = schluessel(getTeamp_Nr);
    const auto t = ersteZeile(*s,
                              QStringLiteral("SELECT \"tefm_nr\", \"grup_nr\" FROM {tepekopf} WHERE \"team_nr\" = ? "
                                             "ORDER BY \"vz_recno\" LIMIT 1"),
                              {team});
    if (!t)
        return;
    if (schluessel(getTeamFM_Nr).isEmpty() && !t->value(0).toString().trimmed().isEmpty()) {
        getTeamFM_Nr->setSchluessel(vz::db::trimRight(t->value(0).toString()));
        getTeamFM_Nr->Refresh();
    }
    if (schluessel(getTGrup_Nr).isEmpty() && !t->value(1).toString().trimmed().isEmpty()) {
        getTGrup_Nr->setSchluessel(vz::db::trimRight(t->value(1).toString()));
        getTGrup_Nr->Refresh();
    }
    if (schluessel(getPers).isEmpty())
        if (const auto l = ersteZeile(*s,
                                      QStringLiteral("SELECT t.\"pers_nr\" FROM {tepe} t WHERE t.\"team_nr\" = ? AND "
                                                     "t.\"teamleiter\" = ? AND EXISTS (SELECT 1 FROM {pers} p WHERE "
                                                     "p.\"pers_nr\" = t.\"pers_nr\") ORDER BY t.\"vz_recno\" LIMIT 1"),
                                      {team, true})) {
            getPers->setSchluessel(vz::db::trimRight(l->value(0).toString()));
            getPers->Refresh();
        }
}

void veplan::gruppeGewaehlt()
{
    gruppeUebernehmen(schluessel(getTGrup_Nr));
}

void veplan::objektGewaehlt()
{
    auto s = datensitzung();
    if (!s)
        return;
    const auto o = ersteZeile(*s,
                              QStringLiteral("SELECT \"stra_nr\", \"orts_nr\", \"kost_nr\" FROM {obje} WHERE "
                                             "\"obje_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                              {schluessel(getObje_Nr)});
    if (!o)
        return;
    if (!o->value(0).toString().trimmed().isEmpty()) {
        getStra_Nr->setSchluessel(vz::db::trimRight(o->value(0).toString()));
        getStra_Nr->Refresh();
    }
    if (o->value(1).toInt() != 0) {
        getOrts_Nr->setSchluessel(o->value(1).toInt());
        getOrts_Nr->Refresh();
    }
    if (!o->value(2).toString().trimmed().isEmpty()) {
        getKost_Nr->setSchluessel(vz::db::trimRight(o->value(2).toString()));
        getKost_Nr->Refresh();
    }
}

void veplan::strasseGewaehlt()
{
    auto s = datensitzung();
    if (!s)
        return;
    if (const auto o = ersteZeile(*s,
                                  QStringLiteral("SELECT \"orts_nr\" FROM {stra} WHERE \"stra_nr\" = ? ORDER BY "
                                                 "\"vz_recno\" LIMIT 1"),
                                  {schluessel(getStra_Nr)})) {
        getOrts_Nr->setSchluessel(o->value(0).toInt());
        getOrts_Nr->Refresh();
    }
}

void veplan::einsatzortGenerieren()
{
    auto s = datensitzung();
    if (!s)
        return;
    QString ort, strasse;
    if (const auto o = ersteZeile(*s, QStringLiteral("SELECT \"bez\" FROM {orts} WHERE \"orts_nr\" = ? LIMIT 1"),
                                  {getOrts_Nr->schluessel().toInt()}))
        ort = o->value(0).toString().trimmed();
    if (!schluessel(getStra_Nr).isEmpty())
        if (const auto o = ersteZeile(*s,
                                      QStringLiteral("SELECT \"bez\" FROM {stra} WHERE \"stra_nr\" = ? LIMIT 1"),
                                      {schluessel(getStra_Nr)}))
            strasse = o->value(0).toString().trimmed();
    getEort->setPlainText(strasse.isEmpty() ? ort : ort + QStringLiteral(", ") + strasse);
}

bool veplan::vonDatumVerlassen()
{
    const QDate heute = vz::Clock::today();
    const QDate von = getVonPlanDat->getDatum->datum();
    if (von.isValid() && von < heute && !glFrageJN(kVergangenheit))
        getVonPlanDat->getDatum->setDatum(QDate());
    const QDate neu = getVonPlanDat->getDatum->datum();
    const QDate bis = getBisPlanDat->getDatum->datum();
    if (neu.isValid() && (!bis.isValid() || bis < neu))
        getBisPlanDat->getDatum->setDatum(neu);
    return true;
}

bool veplan::bisDatumVerlassen()
{
    const QDate von = getVonPlanDat->getDatum->datum();
    const QDate bis = getBisPlanDat->getDatum->datum();
    if (bis.isValid() && von.isValid() && bis < von) {
        glMeldung(QStringLiteral("Das Datum liegt vor dem Beginndatum!"));
        getBisPlanDat->getDatum->setDatum(von);
        return false;
    }
    if (bis.isValid() && bis < vz::Clock::today() && !glFrageJN(kVergangenheit))
        getBisPlanDat->getDatum->setDatum(von);
    return true;
}

void veplan::zeitenrechnen()
{
    const QString von = getVonPlanZeit->wert().toString();
    const QString bis = getBisPlanZeit->wert().toString();
    if (mtZeitEmpty(von) || mtZeitEmpty(bis))
        return;
    Plankosten::zahlZeigen(getPlanAnzStd, mtMinutenInStunden(mtDauerInMinuten(von, bis)));
}

bool veplan::testen()
{
    projektumgebung &env = ProjektUmgebung();
    auto pflichtig = [](const vz::kl::suchenfeld *f) {
        // the screen settings may name the lookup or one of its boxes
        return f->pflichtfeld || (f->textfeld() && f->textfeld()->pflichtfeld)
               || (f->schluesselfeld() && f->schluesselfeld()->pflichtfeld);
    };
    auto pflicht = [&](const vz::kl::suchenfeld *f) { return pflichtig(f) && f->schluesselLeer(); };
    struct Probe {
        bool fehlt;
        QString text;
        QWidget *feld;
    };
    const QString labObje = env.text(QStringLiteral("labObje")).trimmed();
    const QString labKost = env.text(QStringLiteral("labKost")).trimmed();
    const Probe proben[] = {
        {schluessel(getAuft_Nr).isEmpty(), QStringLiteral("Sie müssen eine Auftragsnummer erfassen!"), getAuft_Nr},
        {schluessel(getAart_Nr).isEmpty(), QStringLiteral("Sie müssen eine Tätigkeit erfassen!"), getAart_Nr},
        {pflicht(getObje_Nr),
         QStringLiteral("Sie müssen eine ") + (labObje.isEmpty() ? QStringLiteral("Objekt") : labObje)
             + QStringLiteral(" erfassen !"),
         getObje_Nr},
        {pflicht(getStra_Nr), QStringLiteral("Sie müssen eine Straße erfassen !"), getStra_Nr},
        {pflichtig(getOrts_Nr) && getOrts_Nr->schluessel().toInt() == 0,
         QStringLiteral("Sie müssen einen Ortsteil erfassen !"), getOrts_Nr},
        {pflicht(getKost_Nr),
         QStringLiteral("Sie müssen eine ") + (labKost.isEmpty() ? QStringLiteral("Kostenstelle") : labKost)
             + QStringLiteral(" erfassen !"),
         getKost_Nr},
        {Plankosten::zahlLesen(getPlanAnzStd) > 999.99 || Plankosten::zahlLesen(getPlanAnzStd) < 0,
         QStringLiteral("Die geplante Dauer muss zwischen 0 und 999,99 Stunden liegen!"), getPlanAnzStd},
    };
    for (const Probe &p : proben)
        if (p.fehlt) {
            glMeldung(p.text);
            p.feld->setFocus();
            return false;
        }
    return true;
}

bool veplan::planungspeichern()
{
    auto s = datensitzung();
    if (!s || !testen())
        return false;
    const bool neu = cModus == u"N";
    const QString auft = neu ? getAuft_Nr->schluesselText() : cauftrags_nr;
    const int plan = neu ? 0 : cplanungs_nr.trimmed().toInt();
    projektumgebung &env = ProjektUmgebung();
    QString fuma, satzart;
    if (const auto k = ersteZeile(*s,
                                  QStringLiteral("SELECT \"fuma_nr\", \"satzart\" FROM {auftkopf} WHERE \"auft_nr\" = ? "
                                                 "ORDER BY \"vz_recno\" LIMIT 1"),
                                  {vz::db::trimRight(auft)})) {
        fuma = vz::db::trimRight(k->value(0).toString());
        satzart = vz::db::trimRight(k->value(1).toString());
    }
    RowValues w{{QStringLiteral("auft_nr"), auft},
                {QStringLiteral("plan_nr"), plan},
                {QStringLiteral("vonplandat"), getVonPlanDat->getDatum->datum()},
                {QStringLiteral("bisplandat"), getBisPlanDat->getDatum->datum()},
                {QStringLiteral("planvonuhr"), getVonPlanZeit->wert().toString()},
                {QStringLiteral("planbisuhr"), getBisPlanZeit->wert().toString()},
                {QStringLiteral("plananzstd"), Plankosten::zahlLesen(getPlanAnzStd)},
                {QStringLiteral("text"), getAuft_Text->toPlainText()},
                {QStringLiteral("teamp_nr"), schluessel(getTeamp_Nr)},
                {QStringLiteral("teamfm_nr"), schluessel(getTeamFM_Nr)},
                {QStringLiteral("fuma_nr"), fuma},
                {QStringLiteral("satzart"), satzart},
                {QStringLiteral("einheit"), Getcboeinheit->wert().toInt()},
                {QStringLiteral("menge"), Plankosten::zahlLesen(Getmenge)},
                {QStringLiteral("orts_nr"), getOrts_Nr->schluessel().toInt()},
                {QStringLiteral("einsatzort"), getEort->toPlainText()},
                {QStringLiteral("stra_nr"), schluessel(getStra_Nr)},
                {QStringLiteral("obje_nr"), schluessel(getObje_Nr)},
                {QStringLiteral("kost_nr"), schluessel(getKost_Nr)},
                {QStringLiteral("firm_nr"), schluessel(getFirm)},
                {QStringLiteral("aart_nr"), schluessel(getAart_Nr)},
                {QStringLiteral("aartmemo"), aartmemo()},
                {QStringLiteral("tgrup_nr"), schluessel(getTGrup_Nr)},
                {QStringLiteral("anpers_nr"), schluessel(getPers)},
                {QStringLiteral("anpers_nr2"), schluessel(getpers2)},
                {QStringLiteral("wichtig"), GetcboPrioritaet->wert().toInt()},
                {QStringLiteral("folgejahr"), getFolgejahr->isChecked()}};
    auto nr = plan_MaskeSpeichern(*s, neu, auft, plan, w);
    if (!nr) {
        glSpeicherfehlerMelden(nr.error());
        return false;
    }
    if (*nr == 0) {
        glMeldung(planNichtMehrVorhanden(auft, plan));
        return false;
    }
    ergebnisLesen();
    cauftrags_nr = auft;
    cplanungs_nr = QString::number(*nr).rightJustified(6, u' ');
    labPlanNr->setText(QStringLiteral("P-Nr.: ") + QString::number(*nr) + QStringLiteral(" - ")
                       + (neu ? env.text(QStringLiteral("user_nr")).trimmed() : labPlanNr->text().section(u'-', -1).trimmed()));
    // the stored plan's order stays: a later store changes this plan
    getAuft_Nr->setEnabled(false);
    return true;
}

void veplan::speichern()
{
    const bool neu = cModus == u"N";
    if (!planungspeichern())
        return;
    cModus.clear();
    planKnoepfe(true);
    cursorFuellen();
    if (neu && Olelistbox->ListCount() > 0)
        Olelistbox->setListIndex(Olelistbox->ListCount() - 1);
}

void veplan::taetigkeiten()
{
    auto s = datensitzung();
    if (!s || !planungspeichern())
        return;
    cModus = QStringLiteral("B");
    labModus->setText(QStringLiteral("Bearbeiten"));
    vz::kl::oeffneForm(QStringLiteral("veplanaart"));
    if (const vz::db::Status st = plan_TgrupSpeichern(*s, cauftrags_nr, cplanungs_nr.trimmed().toInt()); !st) {
        glSpeicherfehlerMelden(st.error());
        return;
    }
    cursorFuellen();
}

void veplan::material()
{
    auto s = datensitzung();
    if (!s || !planungspeichern())
        return;
    cModus = QStringLiteral("B");
    labModus->setText(QStringLiteral("Bearbeiten"));
    vz::kl::oeffneForm(QStringLiteral("veplanarti"), {cauftrags_nr, cplanungs_nr.trimmed().toInt()});
    if (const vz::db::Status st = plan_ArtiSpeichern(*s, cauftrags_nr, cplanungs_nr.trimmed().toInt()); !st) {
        glSpeicherfehlerMelden(st.error());
        return;
    }
    cursorFuellen();
}

void veplan::anlagen()
{
    auto s = datensitzung();
    if (!s || !planungspeichern())
        return;
    cModus = QStringLiteral("B");
    labModus->setText(QStringLiteral("Bearbeiten"));
    vz::kl::oeffneForm(QStringLiteral("veanlagen"),
                       {QStringLiteral("AUFTANFRPLAN"), true, cauftrags_nr, cplanungs_nr.trimmed().toInt()});
    cursorFuellen();
}

void veplan::neuerAuftrag()
{
    if (cModus == u"B") {
        if (!planungspeichern())
            return;
        planungneu();
    }
    vz::kl::oeffneForm(QStringLiteral("auftragplan"));
    const QString nr = ergebnisLesen();
    if (!nr.trimmed().isEmpty() && getAuft_Nr->isEnabled()) {
        getAuft_Nr->setSchluessel(nr.trimmed());
        getAuft_Nr->Refresh();
        auftragGewaehlt();
    }
}

void veplanAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veplan"), [](const QVariantList &a) {
        veplan form(a.value(0).toString(), a.value(1).toInt());
        vz::ui::formRunner().runModal(form);
    });
}
