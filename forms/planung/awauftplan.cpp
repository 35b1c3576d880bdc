/*
 * Lets the user choose which plans to print and how to group them, then prepares the print data.
 * The constructor builds the controls from two row tables, and Init either presets them or, when a
 * plan was handed over, prints at once and returns false. Clicks on the who and where boxes run
 * through boxGeklickt to maskeanzeigen, which resets the key fields and the sort lists; m_sort
 * remembers the lists last shown so that a later choice replaces just what changed. Verarbeitung
 * turns the controls or the handed-over plan into a condition, reads the plans and fills the print
 * records. Init must have run before it, because it creates m_anlagen.
 */
#include "forms/planung/awauftplan.h"

#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

using namespace Qt::StringLiterals;

namespace {

// The rows of a column: box, caption, tool tip, lookup class, table alias, its
// key, the plan field compared and the sort label.
struct Zeilenbeschreibung {
    // caption, tip and label are decoded as UTF-8 and may hold umlauts; the other texts are
    // decoded as Latin-1. `schluessel` belongs to the lookup table and `feld` to the plan, and the
    // two can differ: team_nr of tepekopf is compared with teamp_nr of the plan.
    const char *box, *caption, *tip, *klasse, *von, *bis, *alias, *schluessel, *feld, *label;
};

// The first row is the one Init ticks when the form opens.
const Zeilenbeschreibung kWer[] = {
    {"getctrlPers", "Mitarbeiter", "Auswahl nach verantwortlichem Mitarbeiter", "suchenpers", "SuchenpersVon",
     "SuchenPersBis", "pers", "pers_nr", "anpers_nr", "Mitarbeiter"},
    {"getctrlTeamPers", "Team Pers.", "Auswahl nach Personenteam", "suchentepekopf", "suchenTeamPersVon",
     "suchenTeamPersBis", "tepekopf", "team_nr", "teamp_nr", "Team Personen"},
    {"GetCtrlTeamFuma", "Team Fuhr.", "Auswahl nach Fahrzeug / Maschinen Teams", "suchentefmkopf",
     "SuchenTeamFumaVon", "SuchenTeamFumaBis", "tefmkopf", "team_nr", "teamfm_nr", "Team Fuhrpark"},
    {"getctrlFirm", "Betrieb", "Auswahl nach Betrieb", "suchenfirm", "SuchenfirmVon", "SuchenfirmBis", "firm",
     "firm_nr", "firm_nr", "Betrieb"},
    {"getctrlAart", "Tätigkeiten", "", "suchenaart", "suchenAartVon", "suchenAartBis", "aart", "aart_nr", "aart_nr",
     "Tätigkeit"},
};

// The order of these rows matters: Init addresses the order row as wo[0], and the constructor
// gives wo[1] and wo[4] the installation's captions. Moving a row means changing those indexes
// too.
const Zeilenbeschreibung kWo[] = {
    {"getctrlAuft", " Auftrag", "", "suchenauftragtext", "SuchenauftragVon", "SuchenauftragBis", "auftkopf",
     "auft_nr", "auft_nr", "Auftrag"},
    {"getctrlObje", "Objekt", "", "suchenobjeeinzeln", "SuchenobjeVon", "SuchenobjeBis", "obje", "obje_nr", "obje_nr",
     "Objekt"},
    {"getctrlstra", "Straße", "", "suchenstra", "Suchenstravon", "Suchenstrabis", "stra", "stra_nr", "stra_nr",
     "Straße"},
    {"getctrlOrts", "Ort", "", "suchenorts", "SuchenortsVon", "SuchenortsBis", "orts", "orts_nr", "orts_nr", "Ort"},
    {"getctrlkost", "Kostenstelle", "", "suchenkost", "SuchenkostVon", "Suchenkostbis", "kost", "kost_nr", "kost_nr",
     "Kostenstelle"},
};

// The report of the catalogue entry goes before the name in the call.
QString layoutName(const Berichtsformaufruf &aufruf)
{
    if (aufruf.bericht)
        return vz::report::Layout::nameOf(aufruf.bericht->report);
    return aufruf.berichte.trimmed();
}

template <class T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

awauftplan::awauftplan(const Berichtsformaufruf &aufruf, QWidget *parent)
    : frmvonbisnurorder(u"awauftplan"_s, parent)
{
    // the selector of a direct print, read and cleared before anything can refuse the opening
    projektumgebung &umgebung = ProjektUmgebung();
    m_auswahl = umgebung.text(u"toRepoSeek"_s);
    umgebung.set(u"toRepoSeek"_s, QString());
    setObjectName(u"awauftplan"_s);
    setWindowTitle(u"Drucken Planung"_s);
    cProgrammname = u"awauftplan"_s;
    glBerichtsformAufrufUebernehmen(*this, aufruf);
    // A report name already taken over from the call is kept; this fills in a blank one.
    if (cbericht.trimmed().isEmpty())
        cbericht = layoutName(aufruf);
    struct T {
        const char *alias, *tabelle, *tag;
    };
    // Each alias must equal the alias of its row in kWer or kWo, since hoechsterSchluessel finds
    // the cursor by it. For "stra" and "orts" the table has another name than the alias, and
    // hoechsterSchluessel repeats that mapping; keep both in step.
    for (const T &x : {T{"pers", "pers", "pers_1"}, T{"tepekopf", "tepekopf", "tepekopf_1"},
                       T{"tefmkopf", "tefmkopf", "tefmkopf_1"}, T{"firm", "firm", "firm_1"},
                       T{"aart", "aart", "aart_1"}, T{"auftkopf", "auftkopf", "auftkopf_1"},
                       T{"obje", "obje", "obje_1"}, T{"stra", "strasse", "strasse_1"},
                       T{"orts", "ortsteil", "ortsteil_1"}, T{"kost", "kost", "kost_1"}})
        DataEnvironment().cursors().append(vz::kl::tabellenObjekt(x.alias, x.tabelle, x.tag, true));
    // the plans themselves, written only by the plan procedures (the print day)
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("auftplan", "auftplan", "auftplan_1", false));
    InitialSelectedAlias = u"pers"_s;

    // the base class's order and range fields have no use here
    for (QWidget *w : std::initializer_list<QWidget *>{getOrderBy, Labfuehrungstext1, Labfuehrungstext2,
                                                       Labfuehrungstext3, Lin3d1, getAbSort})
        if (w)
            w->hide();

    // the period
    auto *rahmenZeit = new box3d(this);
    rahmenZeit->setGeometry(10, 12, 700, 44);
    auto *labZeit = new labrahmentext(u" geplanter Ausfürhungszeitraum "_s, this);
    labZeit->move(20, 5);
    getcboZeitraum = benannt(new getcombobox(this), "getcboZeitraum");
    getcboZeitraum->setSpaltenbreiten(u"120"_s);
    getcboZeitraum->setWerteliste(plan_druckzeitraeume().join(u','));
    getcboZeitraum->setGeometry(20, 24, 130, 22);
    getVonDatum = benannt(new getdatumkalender(this), "getVonDatum");
    getVonDatum->move(165, 24);
    auto *labBis = new labfuehrungstext(u"bis"_s, this);
    labBis->move(318, 27);
    getBisDatum = benannt(new getdatumkalender(this), "getBisDatum");
    getBisDatum->move(342, 24);

    // the status
    auto *rahmenStatus = new box3d(this);
    rahmenStatus->setGeometry(10, 66, 700, 40);
    auto *labStatus = new labrahmentext(u" Status Planung"_s, this);
    labStatus->move(20, 59);
    auto box = [this](const char *name, const QString &caption, int x, int y, bool an) {
        auto *b = benannt(new getkontroll(this), name);
        b->setCaption(caption);
        b->setChecked(an);
        b->move(x, y);
        b->adjustSize();
        return b;
    };
    getctrlGeplant = box("getctrlGeplant", u"geplant"_s, 20, 78, true);
    getctrlzurueck = box("getctrlzurück", u"zurückgestellt"_s, 120, 78, true);
    getctrlErledigt = box("getctrlErledigt", u"erledigt"_s, 250, 78, false);
    getctrlTerminueberschreitung =
        box("getctrlTerminueberschreitung", u" NurTerminüberschreitungen drucken"_s, 350, 78, false);
    // `clicked` comes from the user's click and not from setChecked, so the presets made in code
    // do not run this.
    connect(getctrlTerminueberschreitung, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            getctrlErledigt->setChecked(false);
    });

    // the who and where columns
    const projektumgebung &env = ProjektUmgebung();
    // Builds one column at offset x and appends its rows to `zeilen`. The frame spans 116 to 280
    // and the rows start at 124, 154, 184, 214 and 244, each 24 high; a sixth at 274 would end at
    // 298, outside the frame and close to the sort labels at 300.
    auto spalte = [&](const Zeilenbeschreibung *beschreibung, int anzahl, int x, QList<Zeile> &zeilen, int was) {
        auto *rahmen = new box3d(this);
        rahmen->setGeometry(x, 116, 345, 5 * 30 + 14);
        for (int i = 0; i < anzahl; ++i) {
            const Zeilenbeschreibung &b = beschreibung[i];
            const int y = 124 + i * 30;
            Zeile z;
            z.box = box(b.box, QString::fromUtf8(b.caption), x + 8, y + 2, false);
            if (*b.tip)
                z.box->setToolTip(QString::fromUtf8(b.tip));
            auto *labVon = new labfuehrungstext(was == 1 || i == 0 ? u"Von"_s : u"Von:"_s, this);
            labVon->move(x + 104, y + 4);
            z.von = vz::kl::suchenErzeugen(QString::fromLatin1(b.klasse), this);
            z.von->setObjectName(QString::fromLatin1(b.von));
            z.von->setGeometry(x + 130, y, 95, 24);
            auto *labBisZeile = new labfuehrungstext(was == 1 || i == 0 ? u"Bis"_s : u"Bis:"_s, this);
            labBisZeile->move(x + 230, y + 4);
            z.bis = vz::kl::suchenErzeugen(QString::fromLatin1(b.klasse), this);
            z.bis->setObjectName(QString::fromLatin1(b.bis));
            z.bis->setGeometry(x + 252, y, 88, 24);
            z.alias = QString::fromLatin1(b.alias);
            z.schluessel = QString::fromLatin1(b.schluessel);
            z.feld = QString::fromLatin1(b.feld);
            z.label = QString::fromUtf8(b.label);
            // The pointer to the box is captured by value because `z` is local to this pass of the
            // loop.
            connect(z.box, &QCheckBox::clicked, this, [this, b = z.box] { boxGeklickt(b); });
            zeilen.append(z);
        }
    };
    spalte(kWer, 5, 10, wer, 1);
    spalte(kWo, 5, 365, wo, 2);
    // the captions and sort labels of object and cost centre are the installation's
    const QString labObje = env.text(u"labObje"_s), labKost = env.text(u"labKost"_s);
    wo[1].box->setCaption(labObje);
    wo[1].label = labObje.trimmed();
    wo[4].box->setCaption(labKost);
    wo[4].label = labKost.trimmed();
    // The boxes were measured with their table captions, so they are sized again for the new ones.
    for (Zeile &z : wo)
        z.box->adjustSize();

    // the sorting
    for (int i = 0; i < 3; ++i) {
        auto *lab = new labfuehrungstext(u"Sortierung  "_s + QString::number(i + 1), this);
        lab->move(20 + i * 235, 300);
        auto *c = new getcombobox(this);
        c->setObjectName(u"getcboSort"_s + QString::number(i + 1));
        c->setSpaltenbreiten(u"150"_s);
        c->setGeometry(20 + i * 235, 318, 160, 22);
        // Combos are counted from 1 in sortBestaetigt, while the loop counts from 0.
        connect(c, &getcombobox::bestaetigt, this, [this, i] { sortBestaetigt(i + 1); });
        (i == 0 ? getcboSort1 : i == 1 ? getcboSort2 : getcboSort3) = c;
    }
    getcboZeitraum->zusatzValid = [this] {
        zeitraumValid();
        return true;
    };
    resize(720, 360);
}

awauftplan::~awauftplan() = default;

// The filter can be set only after the base class has opened the cursors. A failed filter stops
// the opening, so the order lookups do not run unfiltered.
bool awauftplan::datenumgebungOeffnen()
{
    if (!frmvonbisnurorder::datenumgebungOeffnen())
        return false;
    // closed orders are hidden in this form
    if (const auto s = datensitzung())
        if (vz::db::Cursor *auft = s->cursor(u"auftkopf"_s))
            if (const vz::db::Status st = auft->setFilter(vz::db::Condition::ne(u"anzeige"_s, u"9"_s)); !st) {
                glDatenfehler(st.error());
                return false;
            }
    return true;
}

bool awauftplan::Init()
{
    m_gedruckt = false;
    // Created before any printing, as Verarbeitung dereferences it and the direct print below
    // already runs inside Init.
    m_anlagen = std::make_unique<PlanAnlagen>(glTempPfad());
    if (!frmvonbisnurorder::Init())
        return false;
    // m_direkt holds a value only when the setting names a plan; it also switches Verarbeitung to
    // the condition for that one plan.
    m_direkt = plan_direktdruck(m_auswahl);
    if (m_direkt) {
        // the plan handed over, printed to the preview; the form never shows
        plan_nr = m_direkt->plan_nr;
        wo[0].von->setSchluessel(m_direkt->auft_nr);
        wo[0].bis->setSchluessel(m_direkt->auft_nr);
        // Read once, so that the period and the print day share one date even if midnight passes
        // during the print.
        const QDate heute = vz::Clock::today();
        // The end date does not narrow a direct print, whose condition comes from m_direkt; it is
        // passed on to the print run as bisDatum.
        getBisDatum->getDatum->setDatum(heute.addMonths(6));
        m_gedruckt = Drucken(false);
        // The print day is written only after a successful print. If writing it fails, the user is
        // told, but m_gedruckt stays true because the preview was reached.
        if (m_gedruckt)
            if (const auto s = datensitzung())
                if (const vz::db::Status st = plan_DruckdatSetzen(*s, {vz::plan::Plan{m_direkt->auft_nr, m_direkt->plan_nr}}, heute); !st)
                    glDatenfehler(st.error());
        // False keeps the form from showing, after a successful print as well; gedruckt() gives
        // the real outcome.
        return false;
    }
    // List positions count from 1, so this is the first period.
    getcboZeitraum->setListIndex(1);
    zeitraumValid();
    // setChecked emits no `clicked`, so boxGeklickt is called by hand to enable the key fields and
    // build the sort lists.
    wer[0].box->setChecked(true);
    boxGeklickt(wer[0].box);
    wo[0].box->setChecked(true);
    boxGeklickt(wo[0].box);
    return true;
}

void awauftplan::zeitraumValid()
{
    // An entry without a period of its own leaves both dates as they are, so dates typed by hand
    // survive.
    const auto z = plan_druckzeitraum(getcboZeitraum->wert().toString(), vz::Clock::today());
    if (!z)
        return;
    getVonDatum->getDatum->setDatum(z->von);
    getBisDatum->getDatum->setDatum(z->bis);
}

// Keeps at most one box ticked per column and leaves the other column's boxes alone. Ticking
// "Betrieb" while "Mitarbeiter" is ticked unticks the latter; clicking a ticked box leaves its
// column without a criterion.
void awauftplan::boxGeklickt(getkontroll *geklickt)
{
    for (int was = 1; was <= 2; ++was) {
        QList<Zeile> &zeilen = was == 1 ? wer : wo;
        bool inSpalte = false;
        for (const Zeile &z : zeilen)
            inSpalte = inSpalte || z.box == geklickt;
        if (!inSpalte)
            continue;
        // Unticking through setChecked emits no `clicked`, so this does not call itself again.
        if (geklickt->isChecked())
            for (const Zeile &z : zeilen)
                if (z.box != geklickt)
                    z.box->setChecked(false);
        // Also needed after an untick, so that the key fields of the row are emptied and disabled.
        maskeanzeigen(was);
    }
}

// Gives the default for the Bis field. The result is invalid when the cursor is missing or the
// query fails, and a null value when the table has no matching row, because MAX then still returns
// one row.
QVariant awauftplan::hoechsterSchluessel(const Zeile &z) const
{
    const auto s = datensitzung();
    vz::db::Cursor *c = s ? s->cursor(z.alias) : nullptr;
    if (!c)
        return {};
    // the last record in key order (of the orders not closed: the cursor's filter)
    const QString tabelle = z.alias == u"stra"_s ? u"strasse"_s : z.alias == u"orts"_s ? u"ortsteil"_s : z.alias;
    vz::db::Query q(u"SELECT MAX(\"%1\") FROM {%2}"_s.arg(z.schluessel, tabelle));
    // The query goes to the table and bypasses the cursor's filter, so the condition of
    // datenumgebungOeffnen is repeated; otherwise a closed order could become the upper key.
    if (z.alias == u"auftkopf"_s)
        q.append(u" WHERE \"anzeige\" <> '9'"_s);
    auto r = s->query(q);
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return r->rows.isEmpty() ? QVariant() : r->rows.front().front();
}

void awauftplan::maskeanzeigen(int pnWas)
{
    sort1value = u"Tag,Woche,Monat"_s;
    sort2value = u"Mitarbeiter"_s;
    sort3value = u"Auftrag"_s;
    QList<Zeile> &zeilen = pnWas == 1 ? wer : wo;
    // All rows are emptied and disabled first, so a key from the row ticked before cannot stay
    // behind; the loop below then enables the ticked one.
    for (const Zeile &z : zeilen) {
        z.von->setEnabled(false);
        z.bis->setEnabled(false);
        z.von->schluesselLeeren();
        z.bis->schluesselLeeren();
    }
    for (const Zeile &z : zeilen) {
        if (!z.box->isChecked())
            continue;
        z.von->setEnabled(true);
        z.bis->setEnabled(true);
        // Von stays empty and Bis gets the highest key, so the fresh range reaches to the end of
        // the table. Without a highest key Bis stays empty too.
        const QVariant hoechster = hoechsterSchluessel(z);
        if (hoechster.isValid() && !hoechster.isNull())
            z.bis->setSchluessel(hoechster);
        (pnWas == 1 ? sort2value : sort3value) = z.label;
    }
    for (const Zeile &z : zeilen) {
        z.von->Refresh();
        z.bis->Refresh();
    }
    // The present choices of the first two combos are read before their lists are replaced.
    const PlanSortlisten l = plan_sortlistenNeu(sort2value, sort3value, getcboSort1->wert().toString(),
                                                getcboSort2->wert().toString());
    // All three lists are filled again, which puts each combo back on its first entry.
    const bool alle[3] = {true, true, true};
    sortlistenSetzen(l, alle);
}

// Fills the combos marked in `geaendert` and leaves the choice in the others untouched. The
// enabled state is set for all three from `aktiv`: with 2, only the second combo can be used.
void awauftplan::sortlistenSetzen(const PlanSortlisten &listen, const bool geaendert[3])
{
    getcombobox *combos[3] = {getcboSort1, getcboSort2, getcboSort3};
    for (int i = 0; i < 3; ++i) {
        if (geaendert[i]) {
            combos[i]->setWerteliste(listen.liste[i].join(u','));
            // Position 1 is the first entry; 0 means no choice and is used for an empty list.
            combos[i]->setListIndex(listen.liste[i].isEmpty() ? 0 : 1);
        }
        combos[i]->setEnabled(listen.aktiv == i + 1);
    }
    // Stored last, as the basis sortBestaetigt compares the next lists with.
    m_sort = listen;
}

void awauftplan::sortBestaetigt(int combo)
{
    const PlanSortlisten n = plan_sortWahl(m_sort, combo, sort2value, sort3value, getcboSort1->wert().toString(),
                                           getcboSort2->wert().toString());
    // The first list does not depend on a choice and is not refilled. If confirming combo 1
    // changes list 2 but not list 3, combo 2 jumps to its first entry and combo 3 keeps its
    // choice.
    const bool geaendert[3] = {false, n.liste[1] != m_sort.liste[1], n.liste[2] != m_sort.liste[2]};
    sortlistenSetzen(n, geaendert);
}

PlanDruckAuswahl awauftplan::auswahl() const
{
    PlanDruckAuswahl a;
    a.von = getVonDatum->getDatum->datum();
    a.bis = getBisDatum->getDatum->datum();
    a.geplant = getctrlGeplant->isChecked();
    a.zurueckgestellt = getctrlzurueck->isChecked();
    a.erledigt = getctrlErledigt->isChecked();
    a.nurUeberschritten = getctrlTerminueberschreitung->isChecked();
    a.heute = vz::Clock::today();
    // boxGeklickt leaves at most one ticked row per column, so nothing is overwritten here. A
    // column without a tick keeps its default criterion.
    for (int was = 1; was <= 2; ++was)
        for (const Zeile &z : was == 1 ? wer : wo)
            if (z.box->isChecked())
                (was == 1 ? a.wer : a.wo) = PlanDruckKriterium{z.feld, z.von->schluessel(), z.bis->schluessel()};
    return a;
}

bool awauftplan::Verarbeitung()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    // Opened with 1 and closed with 0. Every exit after this line must close the window, and it
    // does so before an error message appears.
    bhWartenFenster(u"Daten werden zusammengestellt!"_s, 1);
    const vz::db::Condition bedingung = m_direkt ? plan_direktbedingung(*m_direkt) : plan_druckbedingung(auswahl());
    const auto n = plan_druckplaeneLesen(*s, bedingung);
    if (!n) {
        bhWartenFenster(QString(), 0);
        glDatenfehler(n.error());
        return false;
    }
    // No matching plan is not an error: the method returns false without a message of its own.
    if (*n == 0) {
        bhWartenFenster(QString(), 0);
        return false;
    }
    PlanDrucklauf lauf;
    lauf.sort[0] = getcboSort1->wert().toString().trimmed();
    lauf.sort[1] = getcboSort2->wert().toString().trimmed();
    lauf.sort[2] = getcboSort3->wert().toString().trimmed();
    if (m_direkt)
        lauf.sort[0] = lauf.sort[1] = lauf.sort[2] = QString(); // the combos hold no choice then
    // Both dates are passed in a direct print too, where they describe the run but do not select
    // the plan.
    lauf.vonDatum = getVonDatum->getDatum->datum();
    lauf.bisDatum = getBisDatum->getDatum->datum();
    lauf.labObje = ProjektUmgebung().text(u"labObje"_s);
    lauf.labKost = ProjektUmgebung().text(u"labKost"_s);
    const vz::db::Status st = plan_fuellenplan(*s, lauf, *m_anlagen);
    // Closed before the status is checked, so one call serves both success and failure.
    bhWartenFenster(QString(), 0);
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void awauftplan::Unload()
{
    // m_anlagen is still empty if the form is closed before Init has run. The unpacked pictures
    // are removed before the base class unloads.
    if (m_anlagen)
        m_anlagen->aufraeumen();
    frmvonbisnurorder::Unload();
}

void awauftplanAnmelden()
{
    // The factory makes a new form for each call and hands its ownership to the caller as the base
    // type.
    glBerichtsformRegistrieren(u"awauftplan"_s, [](const Berichtsformaufruf &aufruf) {
        return std::unique_ptr<frmbasisform>(std::make_unique<awauftplan>(aufruf));
    });
}
