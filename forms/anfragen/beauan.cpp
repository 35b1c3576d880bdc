/*
 * Shows one request with its feedback, costs and budget, and on demand a second dialog with its
 * additional texts. The constructor of beauan lists the tables and builds the controls, most of
 * them bound by name to fields of the cursor `auft`. Init then seeks the request by m_nr and fills
 * what is not bound: the feedback text and the figures. beauanzi works in the data session of the
 * form that opened it and so shows the row found there. beauanAnmelden makes the view available by
 * name.
 */
#include "forms/anfragen/beauan.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QPalette>

namespace {

// Alias of the request's cursor; the control sources of beauan are put together from it, so it
// must match the table opened as Cursor1.
const QString kAuft = QStringLiteral("auft");

// Locks a control by disabling it as a whole, including any controls inside it.
void lesen(QWidget *w)
{
    w->setEnabled(false);
}

} // namespace

// ------------------------------------------------------------ beauan

beauan::beauan(qint64 anfrageNr, QWidget *parent) : frmstammdaten(QStringLiteral("beauan"), parent), m_nr(anfrageNr)
{
    setObjectName(QStringLiteral("beauan"));
    cToolBar.clear();
    setModal(true);
    // The list has to be complete before the base form's Init runs, because Init of this form
    // seeks in `auft` directly after it.
    auto &cursors = DataEnvironment().cursors();
    cursors.append(vz::kl::tabellenObjekt("Cursor1", "auft", "auft_1", true));
    const char *const tabellen[][2] = {{"stat", "stat_1"},   {"abam", "abam_1"},   {"hhst", "hhst_1"},
                                       {"obje", "obje_1"},   {"strasse", ""},       {"ortsteil", ""},
                                       {"kost", "kost_1"},   {"lief", "lief_1"},   {"kund", "kund_1"},
                                       {"aart", "aart_1"},   {"firm", "firm_1"},   {"auftkopf", "auftkopf_1"},
                                       {"budg", "budg_1"},   {"auftplan", "auftplan_1"},
                                       {"auftdisp", "auftdisp_1"}, {"glrepo", ""}, {"info", ""}};
    // Numbering goes on after Cursor1: `stat` becomes Cursor2, `abam` Cursor3, and the last entry,
    // `info`, Cursor18.
    int n = 2;
    for (const auto &t : tabellen) {
        const QByteArray name = "Cursor" + QByteArray::number(n++);
        cursors.append(vz::kl::tabellenObjekt(name.constData(), t[0], t[1], true));
    }
    // `auftkopf` is listed a second time under an alias of its own, so that it can stand on a
    // different row than the first one.
    vz::db::CursorObject budgkopf = vz::kl::tabellenObjekt("Cursor99", "auftkopf", "auftkopf_1", true);
    budgkopf.alias = QStringLiteral("budgauftkopf");
    cursors.append(budgkopf);
    InitialSelectedAlias = kAuft;

    // The helpers from here on create each control with this form as parent, which then owns and
    // deletes it. A label is set 2 pixels lower than the field beside it: for y = 38 it sits at
    // 40.
    const auto beschriftung = [this](const char *text, int x, int y, int b) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    const auto text = [this](const char *name, const char *feld, int x, int y, int b) {
        auto *t = new geteingabefeld(this);
        t->setObjectName(QString::fromLatin1(name));
        // A null `feld` leaves the control unbound; txtRueckmeldung is made this way because Init
        // supplies its text.
        if (feld)
            t->setControlSource(kAuft + u'.' + QLatin1String(feld));
        t->setGeometry(x, y, b, 22);
        lesen(t);
        return t;
    };
    const auto datum = [this](const char *name, const char *feld, int x, int y) {
        auto *d = new getdatum(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setControlSource(kAuft + u'.' + QLatin1String(feld));
        d->setGeometry(x, y, 90, 22);
        lesen(d);
        return d;
    };
    const auto kalender = [this](const char *name, const char *feld, int x, int y) {
        auto *d = new getdatumkalender(this);
        d->setObjectName(QString::fromLatin1(name));
        // The binding goes to the date field inside the control, whereas name, position and lock
        // apply to the whole control.
        d->getDatum->setControlSource(kAuft + u'.' + QLatin1String(feld));
        d->setGeometry(x, y, 120, 24);
        lesen(d);
        return d;
    };
    // Unlike the text and date helpers this one does not call lesen, so the memo stays enabled and
    // long text can be scrolled.
    const auto memo = [this](const char *name, const char *feld, int x, int y, int b, int h) {
        auto *m = new getmemo(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setControlSource(kAuft + u'.' + QLatin1String(feld));
        m->setGeometry(x, y, b, h);
        return m;
    };
    const auto kontroll = [this](const char *name, const char *feld, const char *caption, int x, int y) {
        auto *k = new getkontroll(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setControlSource(kAuft + u'.' + QLatin1String(feld));
        k->setCaption(QString::fromUtf8(caption));
        k->setGeometry(x, y, 160, 22);
        lesen(k);
        return k;
    };
    // The lookup class is chosen by its name at run time. One without a key field is left unbound,
    // and the lock follows in Init rather than here.
    const auto lookup = [this](const char *klasse, const char *name, const char *feld, int x, int y, int b) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), this);
        s->setObjectName(QString::fromLatin1(name));
        if (s->schluesselfeld())
            s->schluesselfeld()->setControlSource(kAuft + u'.' + QLatin1String(feld));
        s->setGeometry(x, y, b, 24);
        return s;
    };
    // Amounts have no control source: they start at 0 and get their values from zahlenZeigen.
    const auto betrag = [this](const char *name, int x, int y) {
        auto *t = new geteuro(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setMaske(ProjektUmgebung().text("pictwährung"));
        t->setWert(0.0);
        t->setAlignment(Qt::AlignRight);
        t->setGeometry(x, y, 130, 22);
        lesen(t);
        return t;
    };

    // ---- left: the request
    beschriftung("Anfrage", 10, 10, 90);
    txtAnfrage = text("txtAnfrage", "anfrage_nr", 100, 10, 90);
    beschriftung("AKZ.", 200, 10, 40);
    txtAkz = text("txtAkz", "akz", 240, 10, 170);
    txtAkz->setMaxLaenge(20);
    beschriftung("Anfrage vom", 10, 38, 90);
    txtDatum = kalender("txtDatum", "datum", 100, 38);
    beschriftung(" Fertig bis ", 230, 38, 70);
    txtWunschdat = kalender("txtWunschdat", "wunschdat", 300, 38);
    beschriftung("geplant bis", 10, 66, 90);
    txtFertigdat = datum("txtFertigdat", "fertigdat", 100, 66);
    beschriftung("Status", 230, 66, 70);
    cboStatus = new getcombobox(this);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    // The list holds pairs of text and number. The number column has width 0 and so stays out of
    // sight, but it is the bound one: a stored status of 5 shows "übernommen". The order of the
    // pairs in the list below must therefore be kept.
    cboStatus->setSpaltenbreiten(QStringLiteral("120,0"));
    cboStatus->setGebundeneSpalte(2);
    cboStatus->setWertAlsZahl(true);
    cboStatus->setWerteliste(QStringLiteral("angelegt,1,freigegeben,2,freigegeben 2,3,exportiert,4,übernommen,5,"
                                            "in Arbeit,6,erledigt,7,abgelehnt,8,Arbeit erledigt,9,storniert,10"));
    cboStatus->setControlSource(kAuft + QStringLiteral(".status"));
    cboStatus->setGeometry(300, 66, 120, 22);
    lesen(cboStatus);

    beschriftung("Auftrag", 10, 94, 90);
    txtAuft_nr = text("txtAuft_nr", "auft_nr", 100, 94, 150);
    beschriftung("Auftragsnummer", 10, 122, 90);
    getAuftrag = lookup("suchenauftragneu", "getAuftrag", "auft_nr", 100, 122, 320);
    beschriftung("Betrieb", 10, 150, 90);
    cboFirm = new getcbobetrieb(this);
    cboFirm->setObjectName(QStringLiteral("cboFirm"));
    cboFirm->setControlSource(kAuft + QStringLiteral(".firm_nr"));
    cboFirm->setGeometry(100, 150, 200, 22);
    lesen(cboFirm);
    chkEilauftrag = kontroll("chkEilauftrag", "eilauftrag", "Eilauftrag  ", 100, 178);
    chkDauer = kontroll("chkDauer", "dauer", " neuer Dauerauftrag", 260, 178);
    beschriftung("Amt/Abteilung", 10, 206, 90);
    getAbam = lookup("suchenabam", "getAbam", "abam_nr", 100, 206, 320);
    beschriftung("Kunde", 10, 234, 90);
    getKund = lookup("suchenkund", "getKund", "kund_nr", 100, 234, 320);
    beschriftung("Haushaltsstelle", 10, 262, 90);
    getUhst = lookup("suchenhhst", "getUhst", "uhst_nr", 100, 262, 320);
    getUhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    getObje = lookup("suchenobje", "getObje", "obje_nr", 100, 290, 320);
    beschriftung("Lieferant", 10, 318, 90);
    getLief = lookup("suchenlief", "getLief", "lief_nr", 100, 318, 320);
    beschriftung("Tätigkeit", 10, 346, 90);
    getAart = lookup("suchenaart", "getAart", "aart_nr", 100, 346, 320);
    beschriftung("Text ", 10, 374, 90);
    edtText = memo("edtText", "auft_text", 100, 374, 320, 70);
    beschriftung(" Einsatzort", 10, 450, 90);
    edtEinsatzort = memo("edtEinsatzort", "einsatzort", 100, 450, 320, 50);

    // ---- right: the feedback and the figures
    beschriftung("Vazido Rückmeldung", 440, 10, 200);
    beschriftung("Rückmeldung", 440, 38, 90);
    txtRueckmeldung = text("txtRueckmeldung", nullptr, 530, 38, 220);
    auto *vom = beschriftung("vom", 440, 66, 90);
    vom->setToolTip(QStringLiteral("Datum der letzten Rückmeldung"));
    txtZurueckdat = datum("txtZurueckdat", "zurueckdat", 530, 66);
    txtZurueckdat->setToolTip(QStringLiteral("Datum der letzten Rückmeldung"));
    beschriftung("Rückmeldetext", 440, 94, 90);
    edtRuecktext = memo("edtRuecktext", "ruecktext", 530, 94, 220, 110);

    beschriftung("Kosten Auftrag", 440, 214, 200);
    // Each entry carries the address of a member pointer, so the loop below creates the field and
    // stores it in its member in one step. A further cost field needs a line here and a setWert in
    // zahlenZeigen.
    const struct {
        const char *caption, *name;
        geteingabefeld **feld;
    } kostenfelder[] = {{"Personal", "txtPersonal", &txtPersonal},     {"Fuhrpark", "txtFuhrpark", &txtFuhrpark},
                        {"Material", "txtMaterial", &txtMaterial},     {"Fremd.", "txtFremd", &txtFremd},
                        {"Zuschläge", "txtZuschlaege", &txtZuschlaege}, {"Festpreis", "txtFestpreis", &txtFestpreis}};
    int y = 240;
    for (const auto &k : kostenfelder) {
        beschriftung(k.caption, 440, y, 90);
        *k.feld = betrag(k.name, 530, y);
        y += 26;
    }
    // After six cost rows of 26 pixels y has gone from 240 to 396, which puts this heading at 400,
    // the Ansatz row at 426 and the Rest row at 452. A further cost row moves the budget block
    // down by itself.
    beschriftung("Budget", 440, y + 4, 200);
    beschriftung("Ansatz", 440, y + 30, 90);
    txtAnsatz = betrag("txtAnsatz", 530, y + 30);
    beschriftung("Rest", 440, y + 56, 90);
    txtRest = betrag("txtRest", 530, y + 56);

    butZusatzinfo = new cmdbutton(this);
    butZusatzinfo->setObjectName(QStringLiteral("butZusatzinfo"));
    butZusatzinfo->setCaption(QStringLiteral("Zusatz\\<info"));
    // The handler captures this form, which is also the button's parent, so the button does not
    // outlive what it calls.
    butZusatzinfo->setClick([this](bool) { Zusatzinfo(); });
    butZusatzinfo->setGeometry(530, 512, 100, 26);
    butZurueck = new cmdbutton(this);
    butZurueck->setObjectName(QStringLiteral("butZurueck"));
    butZurueck->setCaption(QStringLiteral("\\<Zurück"));
    butZurueck->setClick([this](bool) { Zurueck(); });
    butZurueck->setGeometry(650, 512, 100, 26);
    resize(760, 548);
}

beauan::~beauan() = default;

bool beauan::Init()
{
    // Must come first: the main cursor used below is taken from the base form, and a failure there
    // ends the opening.
    if (!frmstammdaten::Init())
        return false;
    // Controls inherited from the base form that have no use in this view; each is hidden only if
    // it exists.
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    // Catches up on the lock that the lookup helper in the constructor leaves out.
    for (vz::kl::suchenfeld *s : {getAuftrag, getAbam, getKund, getUhst, getObje, getLief, getAart})
        s->SetAll(QStringLiteral("Enabled"), false);
    // The rows must be loaded before Refresh, which asks how many works there are.
    cboFirm->listeLesen();

    vz::db::Cursor *auft = hauptTabelle();
    bool gefunden = false;
    if (auft) {
        // A missing cursor, a failed seek and an unknown number all leave `gefunden` false. The
        // form opens even then, without a name in its title and without feedback text or figures.
        const auto r = auft->seek(QVariant(m_nr));
        gefunden = r && *r;
    }
    setWindowTitle(QStringLiteral("Anfrage von ") + (gefunden ? auft->trimmedText("auser_name") : QString()));
    // The feedback text comes from `stat` through the request's stat_nr. It stays empty when the
    // request was not found, carries no stat_nr, or no row matches; a failed query is reported and
    // leaves it empty as well.
    QString rueckmeldung;
    if (gefunden && !auft->trimmedText("stat_nr").isEmpty())
        if (const auto sitzung = datensitzung()) {
            auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {stat} WHERE \"stat_nr\" = ?"),
                                                  {auft->trimmedText("stat_nr")}));
            if (!r)
                glDatenfehler(r.error());
            else if (!r->rows.isEmpty())
                rueckmeldung = r->rows.front().front().toString().trimmed();
        }
    txtRueckmeldung->setWert(rueckmeldung);

    // Reset first, so that a request not found, or a read that fails, shows the default figures.
    m_kosten = {};
    m_budget = {};
    if (gefunden)
        if (const auto sitzung = datensitzung()) {
            // Costs and budget are read independently: if one fails, its error is shown and the
            // other is still read. Both get the same order number, and the budget is asked for as
            // of today. Afterwards `auft` is made the selected cursor again.
            const QString auftNr = auft->text("auft_nr");
            if (auto k = vz::anfr::anfrageKosten(*sitzung, auftNr))
                m_kosten = *k;
            else
                glDatenfehler(k.error());
            if (auto b = vz::anfr::anfrageBudget(*sitzung, auft->text("abam_nr"), auft->text("uhst_nr"), auftNr,
                                                 vz::Clock::today()))
                m_budget = *b;
            else
                glDatenfehler(b.error());
            (void)sitzung->select(kAuft);
        }
    // The figures are unbound, so they have to be written into their fields here; Refresh then
    // serves the bound ones.
    zahlenZeigen();
    Refresh();
    return true;
}

void beauan::Refresh()
{
    // The base form goes first, so that the bound value does not replace the selection made below.
    // The list index counts from 1.
    frmstammdaten::Refresh();
    // a single works is shown whatever the request names
    if (cboFirm->zeilenzahl() == 1)
        cboFirm->setListIndex(1);
}

// Copies m_kosten and m_budget into the unbound fields, so both must be filled before the call; it
// reads nothing from the database itself.
void beauan::zahlenZeigen()
{
    txtPersonal->setWert(m_kosten.personal);
    txtFuhrpark->setWert(m_kosten.fuhrpark);
    txtMaterial->setWert(m_kosten.material);
    txtFremd->setWert(m_kosten.fremd);
    txtZuschlaege->setWert(m_kosten.zuschlaege);
    txtFestpreis->setWert(m_kosten.festpreis);
    txtAnsatz->setWert(m_budget.ansatz);
    txtRest->setWert(m_budget.rest);
    // red below 0, also while the field is disabled
    QPalette farben = txtRest->palette();
    // txtRest is disabled and draws with the Disabled colours, so setting the Active group alone
    // would not show. Black is set explicitly so that a red from an earlier call goes away; a rest
    // of exactly 0 is black, -0.01 is red.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        farben.setColor(g, QPalette::Text, m_budget.rest < 0 ? QColor(255, 0, 0) : QColor(Qt::black));
    txtRest->setPalette(farben);
}

// Replaces the base form's saving with a plain yes: this method writes nothing, whatever its
// argument.
bool beauan::geaendertspeichern(bool)
{
    return true;
}

void beauan::Zusatzinfo()
{
    // Can live on the stack because runModal returns only after the dialog is closed. It is given
    // this form as parent and as the source of its data session.
    beauanzi zusatz(*this);
    vz::ui::formRunner().runModal(zusatz);
}

void beauan::Zurueck()
{
    Verlassen();
}

// ------------------------------------------------------------ beauanzi

beauanzi::beauanzi(frmbasisform &ansicht) : frmbasisform(QStringLiteral("beauanzi"), &ansicht)
{
    setObjectName(QStringLiteral("beauanzi"));
    cProgrammname = QStringLiteral("beauanzi");
    setWindowTitle(QStringLiteral("Zusatzinformationen"));
    setModal(true);
    // Joins the caller's session before any field is bound, so that `auft.zusatz1` and the others
    // refer to the row beauan has found.
    datenumgebungImAufrufer(ansicht.datensitzung());
    // Index and field number differ by one: i = 0 gives txtZusatz1, bound to auft.zusatz1, at y =
    // 10, and i = 4 gives txtZusatz5 at y = 122. The loop bound has to fit the size of the
    // txtZusatz array.
    for (int i = 0; i < 5; ++i) {
        auto *l = new labfuehrungstext(QStringLiteral("Zusatzinfo %1").arg(i + 1), this);
        l->setGeometry(10, 12 + i * 28, 90, 18);
        auto *t = new geteingabefeld(this);
        t->setObjectName(QStringLiteral("txtZusatz%1").arg(i + 1));
        t->setControlSource(QStringLiteral("auft.zusatz%1").arg(i + 1));
        t->setMaxLaenge(250);
        // Read-only rather than disabled, so that a text wider than the field can still be
        // scrolled through and copied.
        t->setReadOnly(true);
        t->setGeometry(100, 10 + i * 28, 560, 22);
        txtZusatz[i] = t;
    }
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    // Both buttons just close the dialog, since there is no input to keep or discard.
    butWeiterAbbrechen->Command1->setClick([this](bool) { Verlassen(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Verlassen(); });
    butWeiterAbbrechen->setGeometry(450, 152, 210, 30);
    resize(670, 190);
}

beauanzi::~beauanzi() = default;

bool beauanzi::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Fills the bound fields from the current row before the dialog is shown.
    Refresh();
    return true;
}

void beauanAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("beauan"), [](const QVariantList &argumente) {
        // The request number is the second argument. A missing or non-numeric one becomes 0, which
        // Init then seeks like any other number; " 4711 " becomes 4711. The form lives on the
        // stack for the length of the modal run, so a caller gets control back only once it is
        // closed.
        beauan form(argumente.value(1).toString().trimmed().toLongLong());
        vz::ui::formRunner().runModal(form);
    });
}
