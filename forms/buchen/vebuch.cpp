#include "forms/buchen/vebuch.h"

#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchfuma.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhdispositionen.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/umgebung/umgebung.h"

#include <QFrame>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using vz::buch::Staging;

namespace {

const QString kNeu = QStringLiteral("neu");
const QString kAendern = QStringLiteral("ändern");

// The layouts: combo entry, caption, choices of the header bar.
struct Layout {
    const char *eintrag;
    const char *titel;
    const char *auswahl;
};
const Layout kLayouts[] = {
    {"Personen+Fahrzeuge+Material", "Buchen  F5-Personen  F6-Fahrzeuge  F7-Material",
     "Alle,Auftrag,Person,Fahrzeug,Artikel,Alle Buchungen"},
    {"Personen+Fahrzeuge", "Buchen  F5-Personen  F6-Fahrzeuge", "Alle,Auftrag,Person,Fahrzeug,Alle Buchungen"},
    {"Personen + Material", "Buchen  F5-Personen  F7-Material", "Alle,Auftrag,Person,Artikel,Alle Buchungen"},
};

// The tables of the form's private set: the main table first; then what the
// save and its procedures read and write, and the tables of the parts'
// lookups. Alias and table.
const QList<std::pair<QString, QString>> &tabellen()
{
    static const QList<std::pair<QString, QString>> t = [] {
        QList<std::pair<QString, QString>> out;
        for (const char *n :
             {"auftdisp", "auftkopf", "auftpers", "auftfuma", "auftarti", "auftrech", "zeitwert", "fumakost", "auftplan",
              "pers", "info", "auft", "karb", "glrepo", "arti", "artibest", "artieinh", "lort", "lage", "artigrup", "aart",
              "fuma", "fumavesa", "fmgp", "tefmkopf", "wart", "zkto", "zktosumm", "zmod", "zson", "ztag", "zkal", "rmod",
              "rtag", "pegp", "logp", "tepekopf", "grup", "lobe", "abam", "firm", "kost", "hhst", "sako", "obje", "bank",
              "tebagrup", "stapko", "kund", "lief", "lbed", "zbed", "bestkopf", "liefkopf", "tourkopf", "imex"})
            out.append({QString::fromLatin1(n), QString::fromLatin1(n)});
        out.append({QStringLiteral("mtPers"), QStringLiteral("pers")});
        out.append({QStringLiteral("stra"), QStringLiteral("strasse")});
        out.append({QStringLiteral("orts"), QStringLiteral("ortsteil")});
        return out;
    }();
    return t;
}

} // namespace

// What the mask and its parts call on the form.
class vebuch::Anschluss : public vz::kl::Buchungsform {
public:
    explicit Anschluss(vebuch &f) : m_f(f) {}
    vz::buch::Buchungsentwurf &entwurf() override { return m_f.entwurf(); }
    bool lNeuButton() const override { return m_f.lNeuButton; }
    bool speichern() override { return m_f.speichern(); }
    void CursorFuellen() override { m_f.cursorfuellen(); }
    void CursorFuellen(const QString &schluessel) override { m_f.cursorfuellen(schluessel); }
    void neu() override { m_f.neu(); }
    void speichernVerwerfenFreigeben() override
    {
        m_f.lSpeichernButton = m_f.nStatus == 2;
        m_f.lVerwerfenButton = m_f.nStatus == 2;
        m_f.Refresh();
    }
    void durchgangabhaken() override { m_f.durchgangabhaken(); }
    vz::mt::Kontext &kontext() override { return m_f.kontext(); }

private:
    vebuch &m_f;
};

vebuch::vebuch(Buchungsformart art) : frmstammdaten(art.name), m_art(std::move(art))
{
    cProgrammname = m_art.name;
    cToolBar = m_art.toolbar;
    setWindowTitle(m_art.titel);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    cursorfuellenininit = false;
    // the navigation combo of the card is not used: the header bar picks
    for (QWidget *w : std::initializer_list<QWidget *>{getcboSuch, Labfuehrungstext1, Lin3d1})
        if (w) {
            w->setVisible(false);
            w->setEnabled(false);
        }
    int n = 1;
    for (const auto &[alias, tabelle] : tabellen()) {
        vz::db::CursorObject c;
        c.name = QStringLiteral("Cursor%1").arg(n++);
        c.alias = alias;
        c.cursorSource = tabelle;
        c.database = QStringLiteral("vazido.dbc");
        DataEnvironment().cursors().append(c);
    }
    InitialSelectedAlias = QStringLiteral("auftdisp");
    F10 = [this] { speichernneu(); };

    auto *v = new QVBoxLayout(this);
    auto *kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("kopf"));
    auto *h = new QHBoxLayout(kopf);
    h->setContentsMargins(0, 0, 0, 0);
    getcboMaske = new getcombobox(kopf);
    getcboMaske->setObjectName(QStringLiteral("getcboMaske"));
    QStringList eintraege;
    for (const Layout &l : kLayouts)
        eintraege.append(QString::fromUtf8(l.eintrag));
    getcboMaske->setSpaltenbreiten(QStringLiteral("200"));
    getcboMaske->setWerteliste(eintraege.join(u','));
    getcboMaske->setListIndex(1);
    getcboMaske->setFocusPolicy(Qt::NoFocus);
    connect(getcboMaske, &getcombobox::bestaetigt, this, [this] { buchungsmaskeanzeigen(); });
    h->addWidget(getcboMaske);
    labIntegriert = new labfuehrungstext(QString(), kopf);
    labIntegriert->setObjectName(QStringLiteral("labIntegriert"));
    h->addWidget(labIntegriert, 1);
    if (labAendernNeu)
        h->addWidget(labAendernNeu);
    v->addWidget(kopf);
    resize(1400, 860);
}

vebuch::~vebuch() { abbauen(); }

void vebuch::abbauen()
{
    // the mask, the writer's cursors and the draft go before the form's data session
    delete oBuchen;
    oBuchen = nullptr;
    delete suchenBuchen;
    suchenBuchen = nullptr;
    m_schreiber.reset();
    m_kontext.reset();
    m_entwurf.reset();
}

vz::kl::Buchungsform &vebuch::buchungsform() const { return *m_anschluss; }

bool vebuch::Init()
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
    suchenBuchen = new vz::kl::suchenbuchen(*m_anschluss, this);
    static_cast<QVBoxLayout *>(QWidget::layout())->insertWidget(0, suchenBuchen);
    // the main table in its table order, on its last record
    if (vz::db::Cursor *c = hauptTabelle()) {
        tabelleWaehlen(c->alias());
        vz::db::Status st = c->setOrder(QString());
        if (st)
            st = c->last();
        if (!st)
            glDatenfehler(st.error());
    }
    maskeAnlegen(1);
    cursorfuellen();
    return true;
}

bool vebuch::unmodal()
{
    if (!frmstammdaten::unmodal())
        return false;
    if (oBuchen)
        oBuchen->ListboxKorrigieren();
    return true;
}

void vebuch::Unload()
{
    abbauen();
    frmstammdaten::Unload();
}

void vebuch::maskeAnlegen(int layout)
{
    if (layout < 1 || layout > 3)
        layout = 1;
    delete oBuchen;
    m_layout = layout;
    oBuchen = vz::kl::buchungsmaskeErzeugen(layout, *m_anschluss, this);
    static_cast<QVBoxLayout *>(this->layout())->addWidget(oBuchen, 1);
    oBuchen->show();
    const Layout &l = kLayouts[layout - 1];
    setWindowTitle(QString::fromUtf8(l.titel));
    suchenBuchen->setAuswahl(QString::fromUtf8(l.auswahl));
}

void vebuch::buchungsmaskeanzeigen()
{
    const int neu = getcboMaske->listIndex();
    if (neu < 1 || neu == m_layout || !oBuchen)
        return;
    // unsaved entries are not dropped without the question
    if (!oBuchen->speicherFrage()) {
        getcboMaske->setListIndex(m_layout);
        return;
    }
    lGeaendert = m_entwurf->geaendert;
    maskeAnlegen(neu);
    cursorfuellen();
    vz::ui::transientText().show(QStringLiteral("Maskenaufbau"));
    QTimer::singleShot(1000, this, [] { vz::ui::transientText().clear(); });
}

QString vebuch::dispositionsschluessel() const
{
    const vz::db::Cursor *c = cursor(InitialSelectedAlias);
    if (!c || !c->onRow())
        return QString();
    return vz::buch::dispositionsschluessel(c->value(QStringLiteral("auft_nr")).toString(),
                                            c->value(QStringLiteral("disp_nr")).toInt());
}

void vebuch::hauptTabelleAuf(const QString &schluessel)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    if (const vz::db::Status st = c->setOrder(QStringLiteral("auftdisp_1")); !st) {
        glDatenfehler(st.error());
        return;
    }
    if (const auto gefunden = c->seek(schluessel); !gefunden)
        glDatenfehler(gefunden.error());
}

void vebuch::cursorfuellen()
{
    const QString toawkey = ProjektUmgebung().text(QStringLiteral("toawkey"));
    if (!toawkey.trimmed().isEmpty()) {
        // the key names the disposition; the navigation follows the key order from now on
        const QString schluessel = toawkey.left(26);
        hauptTabelleAuf(schluessel);
        cursorfuellen(schluessel);
        return;
    }
    cursorfuellen(dispositionsschluessel());
}

void vebuch::cursorfuellen(const QString &schluessel)
{
    vz::db::Status st = schluessel.trimmed().isEmpty()
                            ? m_entwurf->cursorfuellen(QString(), 0)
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
    m_entwurf->modusNeu = false;
    ModusNeu = false;
    geladenAnzeigen();
}

void vebuch::geladenAnzeigen()
{
    if (oBuchen)
        oBuchen->Fuellen();
    const vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    const bool gefunden = disp && disp->onRow() && !disp->value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty();
    labIntegriert->setCaption(bhDispStatus(gefunden ? disp->value(QStringLiteral("auftstatus")).toInt() : 0));
    Refresh();
    if (gefunden) {
        const QString tour = disp->value(QStringLiteral("tour_nr")).toString().trimmed();
        if (!tour.isEmpty())
            glMeldung(QStringLiteral("Diese Disposition ist Bestandteil einer Tourbuchung ! Tour: ") + tour);
    }
}

bool vebuch::CursorFuellen()
{
    cursorfuellen();
    return true;
}

void vebuch::cursorzeitwertfuellen(const QString &persNr, const QDate &datum)
{
    if (const vz::db::Status st = m_entwurf->cursorzeitwertfuellen(persNr, datum); !st)
        glDatenfehler(st.error());
    if (vz::db::Cursor *c = hauptTabelle())
        tabelleWaehlen(c->alias());
}

QString vebuch::kostenermitteln() const { return m_entwurf->kostenermitteln(); }

void vebuch::kopfenable()
{
    suchenBuchen->setEnabled(true);
    getcboMaske->setEnabled(true);
}

void vebuch::kopfdisable()
{
    suchenBuchen->setEnabled(false);
    getcboMaske->setEnabled(false);
}

// ------------------------------------------------------------ new, save, discard

void vebuch::neu()
{
    if (const vz::db::Status st = m_entwurf->cursorcreate(); !st) {
        glDatenfehler(st.error());
        return;
    }
    modusAnzeigen(kNeu);
    ModusNeu = true;
    m_entwurf->modusNeu = true;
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
    lGeaendert = true;
    m_entwurf->geaendert = true;
    Refresh();
}

bool vebuch::Neu()
{
    if (!geaendertspeichern())
        return false;
    if (nStatus != 2)
        return false;
    neu();
    return true;
}

bool vebuch::geaendert() { return m_entwurf && m_entwurf->geaendert; }

bool vebuch::speichern()
{
    if (nStatus != 2)
        return true;
    oBuchen->LetzteBuchungChecken();
    if (!oBuchen->Speichern())
        return false;
    vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
    struct Ende {
        ~Ende() { vz::ui::transientText().clear(); }
    } ende;
    auto werte = m_entwurf->werte();
    if (!werte) {
        glDatenfehler(werte.error());
        return false;
    }
    vz::buch::Schreiboptionen optionen;
    optionen.plan = m_art.plan;
    if (m_schreiber->planFrage(*werte, optionen))
        optionen.planErledigen =
            glFrageJN(QStringLiteral("Solle der Status der Planung dieses Auftrags auf Erledigt gesetzt werden?"));
    const vz::buch::Schreibergebnis r = m_schreiber->schreiben(*werte, optionen);
    if (!r.ok) {
        // nothing written: the entry stays as it was for the retry
        vz::ui::transientText().clear();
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
    hauptTabelleAuf(vz::buch::dispositionsschluessel(werte->auft.text("auft_nr"), r.dispNr));
    lNavButton = true;
    lNeuButton = true;
    lLoeschenButton = true;
    lGeaendert = false;
    m_entwurf->geaendert = false;
    modusAnzeigen(kAendern);
    ModusNeu = false;
    m_entwurf->modusNeu = false;
    kopfenable();
    if (r.neu)
        oBuchen->Fuellen();
    Refresh();
    stammdatenModus(QStringLiteral("0"));
    return true;
}

bool vebuch::Speichern() { return speichern(); }

void vebuch::speichernneu()
{
    if (speichern())
        neu();
}

bool vebuch::Verwerfen()
{
    m_entwurf->geaendert = false;
    m_entwurf->modusNeu = false;
    const bool ok = frmstammdaten::Verwerfen();
    kopfenable();
    return ok;
}

// ------------------------------------------------------------ the verbs built on saving

void vebuch::durchgangabhaken()
{
    if (nStatus != 2 || !speichern())
        return;
    bhDurchgangAbhaken();
    cursorfuellen();
}

bool vebuch::Fakturieren()
{
    if (!speichern() || !oBuchen)
        return false;
    const QString auftrag = oBuchen->oAuftrag->auftragsnummer();
    if (auftrag.trimmed().isEmpty())
        return false;
    bhBuchungFakturieren(auftrag);
    cursorfuellen();
    return true;
}

bool vebuch::Loeschen()
{
    const vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    if (nStatus != 2 || ModusNeu || !disp || !disp->onRow()
        || disp->value(QStringLiteral("auftstatus")).toInt() > 5)
        return false;
    const QString auftrag = disp->value(QStringLiteral("auft_nr")).toString();
    const int nr = disp->value(QStringLiteral("disp_nr")).toInt();
    if (auftrag.trimmed().isEmpty())
        return false;
    int nWas = 0;
    vz::kl::loeumsto(this, nWas);
    if (nWas == 1) {
        if (!bhDispositionLoeschen(auftrag, nr))
            return false;
        vz::db::Cursor *c = hauptTabelle();
        if (c && !c->bof()) {
            tabelleWaehlen(c->alias());
            if (const vz::db::Status st = c->skip(-1); !st)
                glDatenfehler(st.error());
            else if (c->bof())
                (void)c->first();
        }
        cursorfuellen();
        return true;
    }
    if (nWas == 2) {
        vz::kl::oeffneForm(QStringLiteral("veauftumbu"), {auftrag, nr});
        if (ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed().isEmpty())
            return false;
        cursorfuellen();
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        lGeaendert = true;
        m_entwurf->geaendert = true;
        return true;
    }
    return false;
}

// ------------------------------------------------------------ the table of forms

void vebuchAnmelden()
{
    vz::kl::vebuchpersAnmelden();
    vz::kl::vebuchfumaAnmelden();
    vz::kl::vebuchartiAnmelden();
    vz::kl::formAnmelden(QStringLiteral("vebuch"), [](const QVariantList &) {
        vebuch form;
        vz::ui::formRunner().runModal(form);
    });
}
