/*
 * Runs the single-booking form: a Buchungsformart supplies tables, mask parts, search settings and
 * switches, and the form loads, creates, saves, deletes or invoices one booking with them. The
 * stored booking is found by its key in the main table, loaded into the draft (m_entwurf) and
 * shown by the mask oBuchen. A save goes the other way: the parts stage into the draft, and the
 * draft's values go to m_schreiber. The mask and the search reach the form through Anschluss, so
 * Init must have run before either is built. New mode and the changed mark are held twice, in the
 * form and in the draft, and are set together.
 */
#include "klassen/buchen/vebucheinzel.h"

#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/rowtext.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace vz::kl {

using vz::buch::Staging;

namespace {

const QString kNeu = QStringLiteral("neu");
const QString kAendern = QStringLiteral("ändern");

// The tables of a booking form's private set: the main table first; then what
// the save and its procedures read and write, and the tables of the parts'
// lookups. Alias and table.
QList<std::pair<QString, QString>> tabellen(const Buchungsformart &art)
{
    // The main table goes in first and is skipped in the list below, so its alias is not entered
    // twice. For a form on auftdisp the list therefore starts with auftkopf.
    QList<std::pair<QString, QString>> out;
    out.append({art.hauptalias, art.hauptalias});
    for (const char *n :
         {"auftdisp", "auftkopf", "auftpers", "auftfuma", "auftarti", "auftrech", "zeitwert", "fumakost", "auftplan", "pers",
          "info", "auft", "karb", "glrepo", "arti", "artibest", "artieinh", "lort", "lage", "artigrup", "aart", "fuma",
          "fumavesa", "fmgp", "tefmkopf", "wart", "zkto", "zktosumm", "zmod", "zson", "ztag", "zkal", "rmod", "rtag",
          "pegp", "logp", "tepekopf", "grup", "lobe", "abam", "firm", "kost", "hhst", "sako", "obje", "bank",
          "tebagrup", "stapko", "kund", "lief", "lbed", "zbed", "bestkopf", "liefkopf", "tourkopf", "imex"})
        if (QString::fromLatin1(n) != art.hauptalias)
            out.append({QString::fromLatin1(n), QString::fromLatin1(n)});
    // A second alias on pers: it has its own row and order, so moving it leaves the cursor named
    // pers where it stands.
    out.append({QStringLiteral("mtPers"), QStringLiteral("pers")});
    out.append({QStringLiteral("stra"), QStringLiteral("strasse")});
    out.append({QStringLiteral("orts"), QStringLiteral("ortsteil")});
    out.append(art.zusatztabellen);
    return out;
}

// The mask of a form that names its parts.
class teilmaske : public vebuchmaske {
public:
    // The parts are created in the constructor, so teilmaskeErzeugen can set up oAuftrag and
    // oTaetigkeit as soon as the object exists. A part not named in the list may be null there.
    teilmaske(Buchungsform &form, const QStringList &teile, QWidget *parent) : vebuchmaske(form, parent)
    {
        teileAnlegen(teile);
    }
};

} // namespace

// What the mask and its parts call on the form.
class vebucheinzel::Anschluss : public Buchungsform {
public:
    explicit Anschluss(vebucheinzel &f) : m_f(f) {}
    vz::buch::Buchungsentwurf &entwurf() override { return m_f.entwurf(); }
    // Read from the form at each call, not copied, so the mask sees the flag as neu() and
    // speichern() last set it.
    bool lNeuButton() const override { return m_f.lNeuButton; }
    bool speichern() override { return m_f.speichern(); }
    void CursorFuellen() override { m_f.cursorfuellen(); }
    // A key picked in the mask or search goes through buchungWaehlen, which asks about unsaved
    // entries first; the overload without a key reloads directly.
    void CursorFuellen(const QString &schluessel) override { m_f.buchungWaehlen(schluessel); }
    void neu() override { m_f.neu(); }
    void speichernVerwerfenFreigeben() override
    {
        // Save and discard are released in status 2 alone, the same status speichern() requires
        // before it writes.
        m_f.lSpeichernButton = m_f.nStatus == 2;
        m_f.lVerwerfenButton = m_f.nStatus == 2;
        m_f.Refresh();
    }
    void durchgangabhaken() override { m_f.durchgangabhaken(); }
    vz::mt::Kontext &kontext() override { return m_f.kontext(); }

private:
    vebucheinzel &m_f;
};

// The base takes art.name before the member takes the rest by move, since bases are initialised
// first. In the body art is already moved from, so everything there reads m_art.
vebucheinzel::vebucheinzel(Buchungsformart art) : frmstammdaten(art.name), m_art(std::move(art))
{
    cProgrammname = m_art.name;
    cToolBar = m_art.toolbar;
    setWindowTitle(m_art.titel);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    cursorfuellenininit = false;
    // the navigation combo of the card is not used
    for (QWidget *w : std::initializer_list<QWidget *>{getcboSuch, Labfuehrungstext1, Lin3d1})
        if (w) {
            w->setVisible(false);
            w->setEnabled(false);
        }
    // Names run Cursor1, Cursor2 and so on in the order of tabellen(), so Cursor1 is the main
    // table. The entries are made in the constructor, ahead of Init, which then works with the
    // data session.
    int n = 1;
    for (const auto &[alias, tabelle] : tabellen(m_art)) {
        vz::db::CursorObject c;
        c.name = QStringLiteral("Cursor%1").arg(n++);
        c.alias = alias;
        c.cursorSource = tabelle;
        c.database = vz::db::kDatabaseFile;
        DataEnvironment().cursors().append(c);
    }
    InitialSelectedAlias = m_art.hauptalias;
    labIntegriert = new labfuehrungstext(QString(), this);
    labIntegriert->setObjectName(QStringLiteral("labIntegriert"));
}

vebucheinzel::~vebucheinzel() { abbauen(); }

// Called from Unload and again from the destructor. The pointers are set to null and the owners
// reset, so the second run finds nothing to free. m_anschluss is left alone: mask and search hold
// a reference to it, and as a member it outlives both.
void vebucheinzel::abbauen()
{
    // the mask, the writer's cursors and the draft go before the form's data session
    delete oBuchen;
    oBuchen = nullptr;
    delete suchenBuchen;
    suchenBuchen = nullptr;
    delete suchbereich;
    suchbereich = nullptr;
    m_schreiber.reset();
    m_kontext.reset();
    m_entwurf.reset();
}

// Valid once Init has created m_anschluss; before that there is nothing to dereference.
Buchungsform &vebucheinzel::buchungsform() const { return *m_anschluss; }

// Builds in order of dependence: the base first, since the draft, writer and context need its data
// session, then the connector, then the search that takes the connector. A false return means the
// form is not usable. Failing to create the draft's cursors ends Init, while a failing sort order
// is merely reported.
bool vebucheinzel::Init()
{
    if (!frmstammdaten::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    m_entwurf = std::make_unique<vz::buch::Buchungsentwurf>(*sitzung);
    m_schreiber = std::make_unique<vz::buch::Dispositionsschreiber>(sitzung);
    m_kontext = std::make_unique<vz::mt::Kontext>(*sitzung);
    m_anschluss = std::make_unique<Anschluss>(*this);
    if (const vz::db::Status st = m_entwurf->cursorcreate(); !st) {
        glDatenfehler(st.error());
        return false;
    }
    if (vz::db::Cursor *c = hauptTabelle()) {
        tabelleWaehlen(c->alias());
        if (const vz::db::Status st = c->setOrder(m_art.hauptorder); !st)
            glDatenfehler(st.error());
    }
    suchenBuchen = new suchenbuchen(*m_anschluss, this);
    suchenBuchen->setAuswahl(m_art.suchauswahl);
    suchenBuchen->dispositionsart = m_art.suchart;
    suchenBuchen->fahrzeugart = m_art.suchsatzart;
    suchenBuchen->miete = m_art.suchmiete;
    // Works with the column layout that kopfzeileAnlegen makes. Index 0 puts the search above the
    // header line; with another kind of layout the search is left unplaced.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(0, suchenBuchen);
    return true;
}

// Counterpart of kopfdisable. Search and search range are locked while a new booking is entered
// and released after a save, a discard or the loading of a stored booking.
void vebucheinzel::kopfenable()
{
    if (suchenBuchen)
        suchenBuchen->setEnabled(true);
    if (suchbereich)
        suchbereich->setAktiv(true);
}

void vebucheinzel::kopfdisable()
{
    if (suchenBuchen)
        suchenBuchen->setEnabled(false);
    if (suchbereich)
        suchbereich->setAktiv(false);
}

// Binds F3 to the date and Alt+F3 to the booking field of the search range. A form without a range
// binds nothing and still reports success.
bool vebucheinzel::F3SucheEin()
{
    if (suchbereich) {
        zusatztasteBinden(QKeySequence(Qt::Key_F3), [this] { suchbereich->datumFokus(); });
        zusatztasteBinden(QKeySequence(Qt::ALT | Qt::Key_F3), [this] { suchbereich->buchungFokus(); });
    }
    return true;
}

// Path for a booking picked by the clerk. When speicherFrage() answers false the shown booking and
// its entries stay; otherwise dispositionZeigen takes the key.
void vebucheinzel::buchungWaehlen(const QString &schluessel)
{
    // entries are not dropped without the question
    if (oBuchen && !oBuchen->speicherFrage())
        return;
    dispositionZeigen(schluessel);
}

bool vebucheinzel::unmodal()
{
    if (!frmstammdaten::unmodal())
        return false;
    if (oBuchen)
        oBuchen->ListboxKorrigieren();
    return true;
}

// The teardown must come before the base's Unload, because draft and writer work on the session
// the form holds.
void vebucheinzel::Unload()
{
    abbauen();
    frmstammdaten::Unload();
}

vebuchmaske *vebucheinzel::teilmaskeErzeugen()
{
    auto *m = new teilmaske(*m_anschluss, m_art.teile, this);
    // Plan setting and header items concern the order part of a booking mask, so a plan mask skips
    // them.
    if (m->oAuftrag && !m->plan()) {
        m->oAuftrag->setPlanEinstellung(m_art.planEinstellung);
        if (m_art.kopfposten)
            m->oAuftrag->postenAnlegen(*m_art.kopfposten);
    }
    // Collects what this kind of form does not offer. Entries may be null when the mask lacks the
    // control, hence the test in the loop. They are disabled as well as hidden, so showing one
    // again would not by itself make it usable.
    QList<QWidget *> aus;
    if (!m_art.maskenknoepfe)
        aus << m->butUebersicht << m->butFestpreise << m->butRechnung << m->Cmdbutton3;
    if (!m_art.mengeUndErledigt) {
        if (m->oTaetigkeit)
            aus << m->oTaetigkeit->getMenge << m->oTaetigkeit->getcboEinheit;
        if (m->oAuftrag)
            aus << m->oAuftrag->getctrlErledigt;
    }
    for (QWidget *w : aus)
        if (w) {
            w->setVisible(false);
            w->setEnabled(false);
        }
    return m;
}

void vebucheinzel::kopfzeileAnlegen()
{
    // This becomes the form's layout, which Init later looks up to put the search on top. The
    // status label takes the free width (stretch 1), the mode label keeps its own.
    auto *v = new QVBoxLayout(this);
    auto *kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("kopf"));
    auto *h = new QHBoxLayout(kopf);
    h->setContentsMargins(0, 0, 0, 0);
    labIntegriert->setParent(kopf);
    h->addWidget(labIntegriert, 1);
    if (labAendernNeu)
        h->addWidget(labAendernNeu);
    v->addWidget(kopf);
}

// Starts a new booking and enters the order as if the clerk had typed and picked it, so the order
// field's own handling does the rest. Without an order part the form just stays on the empty new
// booking.
void vebucheinzel::neuAufAuftrag(const QString &auftNr)
{
    neu();
    if (!oBuchen || !oBuchen->oAuftrag)
        return;
    suchenfeld *auftrag = oBuchen->oAuftrag->getAuft_Nr;
    // Brings the number to exactly 20 characters: "4711" gets 16 blanks behind it, and anything
    // longer is cut at 20.
    auftrag->setText(auftNr.leftJustified(20, u' ', true));
    auftrag->klicken(1);
}

// Puts the main table on the newest booking that meets a condition. wo goes into the SQL text as
// it is, so it must be a fixed condition with placeholders, and the values belong in werte. False
// also comes back when the query finds a row that the main table cannot seek.
bool vebucheinzel::neuesteDisposition(const QString &wo, const QVariantList &werte, const QString &order)
{
    vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (!c || !sitzung)
        return false;
    // NULLS LAST puts undated bookings behind all dated ones; otherwise they could win the
    // descending sort. On equal dates the highest order number wins, then the highest booking
    // number.
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"auft_nr\", \"disp_nr\" FROM {auftdisp} WHERE %1 "
                       "ORDER BY \"dispdat\" DESC NULLS LAST, \"auft_nr\" DESC, \"disp_nr\" DESC LIMIT 1")
            .arg(wo),
        werte));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return false;
    const auto &z = r->rows.front();
    // This seek switches the table to auftdisp_1, which is why the order the caller asked for is
    // set afterwards, found or not.
    const bool gefunden = hauptTabelleAuf(vz::buch::dispositionsschluessel(z.value(0).toString(), z.value(1).toInt()));
    // back in the view's order, on the row found
    if (const vz::db::Status st = c->setOrder(order); !st)
        glDatenfehler(st.error());
    return gefunden;
}

void vebucheinzel::aufNeuesterOeffnen(const QString &wo, const QVariantList &werte)
{
    // With no matching booking there is nothing to act on, so navigation, save, discard and delete
    // are turned off. The new button is left as it was.
    if (neuesteDisposition(wo, werte, m_art.hauptorder)) {
        cursorfuellen();
    } else {
        lNavButton = false;
        lSpeichernButton = false;
        lVerwerfenButton = false;
        lLoeschenButton = false;
    }
    Refresh();
}

// Loads the booking of the main table's current row into the draft, then warns about an order,
// object or activity that no longer exists. The warnings do not stop the display.
void vebucheinzel::hauptdispositionZeigen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    // A row marked deleted is left by one step back, unless the table already stands before its
    // first row.
    if (c->isDeleted() && !c->bof())
        (void)c->skip(-1);
    // Without a current row the key is empty, and dispositionLaden then loads an empty booking.
    // Loading may select other tables, so the main table is selected again after it.
    dispositionLaden(haupttabellenschluessel());
    tabelleWaehlen(c->alias());
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    const vz::db::Cursor *a = m_entwurf->cursor(Staging::Auft);
    if (vz::db::textOnRow(d, "auft_nr").trimmed().isEmpty())
        return;
    if (vz::db::textOnRow(a, "auft_nr").trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Der Auftrag konnte nicht gelesen werden !"));
        return;
    }
    // a named object or activity that is gone
    const auto fehlt = [this](const char *tabelle, const char *name, const QString &wert) {
        // An empty reference counts as not missing, since a booking may name no object or
        // activity. Table and column names come from the literals below, the value is bound.
        if (wert.isEmpty())
            return false;
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT COUNT(*) FROM {%1} WHERE \"%2\" = ?").arg(QLatin1String(tabelle), QLatin1String(name)),
            {wert}));
        // Missing means the count was read and is 0. A failed query gives false, so a read error
        // is not reported as a lost object.
        return r && !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() == 0;
    };
    if (fehlt("obje", "obje_nr", vz::db::textOnRow(d, "obje_nr").trimmed()))
        glMeldung(QStringLiteral("Das Objekt konnte nicht gelesen werden !"));
    if (fehlt("aart", "aart_nr", vz::db::textOnRow(d, "aart_nr").trimmed()))
        glMeldung(QStringLiteral("Die Tätigkeit konnte nicht gelesen werden !"));
}

// Key of the booking in the draft, empty when there is none. haupttabellenschluessel() gives the
// key of the main table's row instead, and the two can differ, for instance while a new booking is
// entered.
QString vebucheinzel::dispositionsschluessel() const
{
    const vz::db::Cursor *d = m_entwurf ? m_entwurf->cursor(Staging::Disp) : nullptr;
    if (!d || !d->onRow() || d->value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty())
        return QString();
    return vz::buch::dispositionsschluessel(d->value(QStringLiteral("auft_nr")).toString(),
                                            d->value(QStringLiteral("disp_nr")).toInt());
}

// Fills the draft from a key and shows it in change mode; a blank key loads the draft with no
// order and number 0. On an error it returns before any flag changes, so the form stays in the
// mode it was in.
void vebucheinzel::dispositionLaden(const QString &schluessel)
{
    vz::db::Status st = schluessel.trimmed().isEmpty() ? m_entwurf->cursorfuellen(QString(), 0)
                                                       : m_entwurf->cursorfuellen(schluessel);
    if (!st) {
        glDatenfehler(st.error());
        return;
    }
    if (ModusNeu) {
        // a new booking dropped for a stored one: the form shows it in change mode
        satzFlags();
        modusAnzeigen(kAendern);
        kopfenable();
    }
    // The form's and the draft's mode are reset before geladenAnzeigen, so the parts are filled in
    // change mode.
    m_entwurf->modusNeu = false;
    ModusNeu = false;
    geladenAnzeigen();
}

void vebucheinzel::geladenAnzeigen()
{
    if (oBuchen)
        oBuchen->Fuellen();
    const vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    // The draft can stand on a row without an order number; that counts as no booking, gives
    // status 0 for the label and suppresses the tour notice.
    const bool gefunden = disp && disp->onRow() && !disp->value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty();
    labIntegriert->setCaption(bhDispStatus(gefunden ? disp->value(QStringLiteral("auftstatus")).toInt() : 0));
    Refresh();
    if (gefunden && m_art.tourHinweis) {
        const QString tour = disp->value(QStringLiteral("tour_nr")).toString().trimmed();
        if (!tour.isEmpty())
            glMeldung(QStringLiteral("Diese Disposition ist Bestandteil einer Tourbuchung ! Tour: ") + tour);
    }
}

bool vebucheinzel::CursorFuellen()
{
    cursorfuellen();
    return true;
}

// ------------------------------------------------------------ new, save, discard

void vebucheinzel::neu()
{
    // Recreates the staging cursors. A failure returns before mode and buttons change.
    if (const vz::db::Status st = m_entwurf->cursorcreate(); !st) {
        glDatenfehler(st.error());
        return;
    }
    modusAnzeigen(kNeu);
    ModusNeu = true;
    m_entwurf->modusNeu = true;
    if (oBuchen)
        oBuchen->Fuellen();
    labIntegriert->setCaption(QString());
    kopfdisable();
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    lSpeichernButton = true;
    lVerwerfenButton = true;
    // A new booking counts as changed from the start, even with nothing entered, so leaving it is
    // treated like leaving unsaved entries.
    lGeaendert = true;
    m_entwurf->geaendert = true;
    Refresh();
}

bool vebucheinzel::Neu()
{
    // Stops when geaendertspeichern() says no, or when the form is not back in status 2
    // afterwards.
    if (!geaendertspeichern())
        return false;
    if (nStatus != 2)
        return false;
    neu();
    return true;
}

// Answers from the draft's mark, not from lGeaendert. Code that sets one without the other makes
// this answer disagree with the form.
bool vebucheinzel::geaendert() { return m_entwurf && m_entwurf->geaendert; }

void vebucheinzel::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    optionen.plan = m_art.plan;
    // a new booking's order as the order part's pick takes it, checked again in the save (closed meanwhile)
    optionen.auftragswahl = m_art.plan ? vz::buch::Schreiboptionen::Auftragswahl::NurOffene
                                       : vz::buch::Schreiboptionen::Auftragswahl::OhneErledigte;
}

// Order of the save: checks, take-over of pending entries, staging by the parts, questions, write,
// then the form's state. A false return leaves the form in its present mode with the entries kept.
bool vebucheinzel::speichern()
{
    // Outside status 2 nothing is written and the answer is still true, so callers such as
    // Fakturieren go on as after a save.
    if (nStatus != 2)
        return true;
    if (!oBuchen || !vorSpeichern())
        return false;
    // the header before the pending entries, whose take-over runs the same checks: a refusal says so once and
    // leaves the entry in its fields
    if (!oBuchen->testen())
        return false;
    oBuchen->LetzteBuchungChecken();
    // The parts stage first and kopfErgaenzen adds to the header afterwards; it does not run when
    // a part refuses.
    if (!oBuchen->Speichern() || !kopfErgaenzen())
        return false;
    vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
    struct Ende {
        // Clears the status text on each return below, including the error paths.
        ~Ende() { vz::ui::transientText().clear(); }
    } ende;
    auto werte = m_entwurf->werte();
    if (!werte) {
        glDatenfehler(werte.error());
        return false;
    }
    vz::buch::Schreiboptionen optionen;
    schreiboptionen(optionen);
    // Asked before the transaction is opened, so no level stays open while the clerk thinks.
    if (m_schreiber->planFrage(*werte, optionen))
        optionen.planErledigen =
            glFrageJN(m_art.planfrage);
    // the persons' days staged again inside the save's level
    std::optional<vz::db::Transaction> ebene;
    // Forms with this step stage the days within the same transaction as the write, so both take
    // effect or neither does. Each failure abandons the level before returning.
    if (mitTageslevel()) {
        ebene.emplace(*datensitzung());
        if (!ebene->ok()) {
            glDatenfehler(ebene->status().error());
            return false;
        }
        if (!tageImLevelStagen()) {
            ebene->abandon();
            return false;
        }
        // tageImLevelStagen changed the draft, so the values taken earlier are out of date and are
        // read again.
        werte = m_entwurf->werte();
        if (!werte) {
            ebene->abandon();
            glDatenfehler(werte.error());
            return false;
        }
    }
    vz::buch::Schreibergebnis r = m_schreiber->schreiben(*werte, optionen);
    if (ebene) {
        // A failed commit is turned into a failed result with its text, so it takes the same way
        // out below as a write that was refused.
        if (!r.ok) {
            ebene->abandon();
        } else if (const vz::db::Status st = ebene->commit(); !st) {
            ebene->abandon();
            r.ok = false;
            r.meldung = st.error().text;
        }
    }
    if (!r.ok) {
        // nothing written: the entry stays as it was for the retry
        vz::ui::transientText().clear();
        // The status text is cleared before this so that it does not stand beside the message.
        glMeldung(r.meldung);
        return false;
    }
    // after the commit
    if (const vz::db::Status st = m_entwurf->gespeichert(r.dispNr, r.materialLfd); !st)
        glDatenfehler(st.error());
    for (const QString &h : r.hinweise)
        glMeldung(h);
    vz::ui::transientText().clear();
    const vz::buch::Entwurfszeile &disp = werte->disp;
    bhBudgetKontrollieren(disp.datum("dispdat").year(), disp.text("abam_nr"), disp.text("uhst_nr"),
                          disp.text("ehst_nr"));
    // Uses the number the write returned, because a new booking's own number is not known from the
    // values staged before it.
    gespeichertPositionieren(*werte, r.dispNr);
    lNavButton = true;
    lNeuButton = true;
    lLoeschenButton = true;
    lGeaendert = false;
    m_entwurf->geaendert = false;
    modusAnzeigen(kAendern);
    ModusNeu = false;
    m_entwurf->modusNeu = false;
    kopfenable();
    // For a new booking the parts are filled again from the draft, which now carries what the
    // write assigned. A changed booking keeps its display.
    if (r.neu)
        oBuchen->Fuellen();
    Refresh();
    stammdatenModus(QStringLiteral("0"));
    nachSpeichern();
    return true;
}

bool vebucheinzel::Speichern() { return speichern(); }

// Seeks a booking in the main table. The seek works in the current order, so auftdisp_1 is set
// first and stays set; callers that need the view's order must restore it. A key not found is a
// silent false, a database error is reported as well.
bool vebucheinzel::hauptTabelleAuf(const QString &schluessel)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    if (const vz::db::Status st = c->setOrder(QStringLiteral("auftdisp_1")); !st) {
        glDatenfehler(st.error());
        return false;
    }
    const auto gefunden = c->seek(schluessel);
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return false;
    }
    return *gefunden;
}

// Moves to a booking if the view contains it. Order and row are noted beforehand because
// hauptTabelleAuf changes both even when the key is not found.
bool vebucheinzel::hauptdispositionWaehlen(const QString &schluessel)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    const QString order = c->order();
    const qint64 vorher = c->onRow() ? c->recno() : 0;
    if (hauptTabelleAuf(schluessel.left(26))) {
        cursorfuellen();
        return true;
    }
    // hidden by the view's filter, or gone: nothing of the shown booking changes
    vz::db::Status st = c->setOrder(order);
    // 0 stands for no row before the search; then just the order is restored.
    if (st && vorher != 0)
        st = c->go(vorher);
    if (!st)
        glDatenfehler(st.error());
    return false;
}

QString vebucheinzel::haupttabellenschluessel() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return QString();
    return vz::buch::dispositionsschluessel(c->value(QStringLiteral("auft_nr")).toString(),
                                            c->value(QStringLiteral("disp_nr")).toInt());
}

// Virtual or not, the position is all it changes: the result of the seek is ignored, as the
// booking is stored either way.
void vebucheinzel::gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr)
{
    hauptTabelleAuf(vz::buch::dispositionsschluessel(werte.auft.text("auft_nr"), dispNr));
}

// The booking is loaded by its key even if the main table's view does not contain it, so the
// rebooked one is shown in either case.
void vebucheinzel::nachUmbuchen(const QString &neuerSchluessel)
{
    hauptTabelleAuf(neuerSchluessel);
    dispositionLaden(neuerSchluessel);
}

bool vebucheinzel::Verwerfen()
{
    // Cleared before the base runs, so geaendert() already answers false while it discards. The
    // search is released whatever the base returns.
    m_entwurf->geaendert = false;
    m_entwurf->modusNeu = false;
    const bool ok = frmstammdaten::Verwerfen();
    kopfenable();
    return ok;
}

// ------------------------------------------------------------ invoicing, deleting, other forms

void vebucheinzel::schliessenNachSpeichern()
{
    if (m_schliessenAufschieben)
        m_schliessenFaellig = true;
    else
        Verlassen();
}

bool vebucheinzel::Fakturieren()
{
    // a form opened for one booking closes after the invoicing that follows its save
    m_schliessenAufschieben = true;
    m_schliessenFaellig = false;
    const bool gespeichert = speichern();
    m_schliessenAufschieben = false;
    struct Schliessen {
        vebucheinzel &f;
        // Runs on each return below, also when the save was refused or no order is set, so a noted
        // close is not lost.
        ~Schliessen()
        {
            if (f.m_schliessenFaellig) {
                f.m_schliessenFaellig = false;
                f.Verlassen();
            }
        }
    } schliessen{*this};
    // a booking of the team entry cannot be changed here, yet it can be invoiced
    if (!gespeichert && !(m_art.teamtest && Team))
        return false;
    Team = false;
    const QString auftrag = m_entwurf->maske.cAuft_Nr;
    if (auftrag.trimmed().isEmpty())
        return false;
    // the invoice kind is read from the form's order table: on the booking's order
    if (const auto sitzung = datensitzung())
        if (vz::db::Cursor *kopf = sitzung->cursor(QStringLiteral("auftkopf"))) {
            // The order table is lent for the seek: its sort order is noted and put back, while
            // the row found stays current for the invoicing.
            const QString order = kopf->order();
            if (kopf->setOrder(QStringLiteral("auftkopf_1")))
                (void)kopf->seek(vz::db::trimRight(auftrag));
            (void)kopf->setOrder(order);
        }
    bhBuchungFakturieren(auftrag);
    // With a close due the reload is left out, since the form goes away on return.
    if (!m_schliessenFaellig)
        cursorfuellen();
    return true;
}

void vebucheinzel::nachLoeschen(const QString &order, qint64 davor)
{
    // the deletion's procedures leave the main table in an order and on a row of their own
    if (vz::db::Cursor *c = hauptTabelle()) {
        tabelleWaehlen(c->alias());
        vz::db::Status st = c->setOrder(order);
        // davor is the record before the deleted one. 0 means the deleted one was at the top, so
        // the view goes to its first row.
        if (st)
            st = davor != 0 ? c->go(davor) : c->first();
        if (!st)
            glDatenfehler(st.error());
    }
    cursorfuellen();
}

bool vebucheinzel::Loeschen()
{
    const vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    // Deleting needs a stored booking in status 2. An order status up to 5 passes; 6 and above is
    // refused.
    if (nStatus != 2 || ModusNeu || !disp || !disp->onRow() || disp->value(QStringLiteral("auftstatus")).toInt() > 5)
        return false;
    const QString auftrag = disp->value(QStringLiteral("auft_nr")).toString();
    const int nr = disp->value(QStringLiteral("disp_nr")).toInt();
    if (auftrag.trimmed().isEmpty())
        return false;
    int nWas = 0;
    // The choice comes back in nWas: 1 deletes, 2 rebooks or cancels, and 0 remains when the menu
    // is closed without a choice.
    loeumsto(this, nWas);
    if (nWas == 1) {
        // the row before the shown one, where the view stands afterwards (none at the top)
        vz::db::Cursor *c = hauptTabelle();
        const QString order = c ? c->order() : QString();
        qint64 davor = 0;
        if (c && c->onRow()) {
            // Looks one row back and returns. With rows A, B, C and B shown, davor becomes A's
            // record number; with A shown it stays 0.
            const qint64 hier = c->recno();
            if (c->skip(-1) && c->onRow())
                davor = c->recno();
            (void)c->go(hier);
        }
        if (!bhDispositionLoeschen(auftrag, nr))
            return false;
        nachLoeschen(order, davor);
        return true;
    }
    // "Umbuchen/Stornieren", or (as the form says) the menu closed without a choice
    if (nWas != 2 && !m_art.ohneWahlUmbuchen)
        return false;
    oeffneForm(QStringLiteral("veauftumbu"), {auftrag, nr, false});
    // The rebooking form leaves the new key in this environment entry. Blank means nothing was
    // rebooked, and the shown booking stays.
    const QString neuerSchluessel = ProjektUmgebung().text(QStringLiteral("toawkey"));
    if (neuerSchluessel.trimmed().isEmpty())
        return false;
    nachUmbuchen(neuerSchluessel.left(26));
    // Emptied after use, otherwise a later call closed without rebooking would take this key for
    // its result.
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    // Set after the loading, so the rebooked booking stands as changed and leaving it asks for a
    // save.
    lGeaendert = true;
    m_entwurf->geaendert = true;
    return true;
}

bool vebucheinzel::vorAndererForm()
{
    // a new booking is saved first; a shown one with changes asks before they are dropped
    return ModusNeu ? speichern() : (!oBuchen || oBuchen->speicherFrage());
}

bool vebucheinzel::buchungsformOeffnen(const QString &name, const QVariantList &vorne)
{
    if (!vorAndererForm())
        return false;
    // The caller's arguments come first, then order and booking number: {x} becomes {x, order,
    // number}. Both are read after vorAndererForm, so a booking just saved passes its stored
    // number.
    QVariantList argumente = vorne;
    argumente << m_entwurf->maske.cAuft_Nr << m_entwurf->maske.nDisp_Nr;
    oeffneForm(name, argumente);
    // The other form may have changed the booking, so it is read again.
    cursorfuellen();
    return true;
}

} // namespace vz::kl
