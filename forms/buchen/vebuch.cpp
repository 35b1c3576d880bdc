/*
 * Runs the booking form: a header row with the layout combo, and below it one booking mask, which
 * is rebuilt whenever another layout is confirmed. Init opens the main table on its last record,
 * creates the mask and then loads a disposition into it. Every reload goes through cursorfuellen,
 * which takes the key from the setting "toawkey" or, if that is blank, the key of the main table's
 * current record. Saving, the draft and the status come from the base class; the verbs here build
 * on the result of speichern().
 */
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
#include "programs/bhutil46/bhfaktura.h"
#include "programs/buchutil/bhdispositionen.h"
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

// The layouts: combo entry, caption, choices of the header bar.
struct Layout {
    const char *eintrag;
    const char *titel;
    const char *auswahl;
};
// The position is the layout number minus one: layout 2 reads kLayouts[1]. The combo is filled in
// the same order, so its 1-based list index is the layout number too. A further entry also needs
// the upper limit in maskeAnlegen raised.
const Layout kLayouts[] = {
    {"Personen+Fahrzeuge+Material", "Buchen  F5-Personen  F6-Fahrzeuge  F7-Material",
     "Alle,Auftrag,Person,Fahrzeug,Artikel,Alle Buchungen"},
    {"Personen+Fahrzeuge", "Buchen  F5-Personen  F6-Fahrzeuge", "Alle,Auftrag,Person,Fahrzeug,Alle Buchungen"},
    {"Personen + Material", "Buchen  F5-Personen  F7-Material", "Alle,Auftrag,Person,Artikel,Alle Buchungen"},
};

} // namespace

// Builds only the header row; oBuchen is created later by maskeAnlegen, which appends it to this
// same vertical layout.
vebuch::vebuch(Buchungsformart art) : vebucheinzel(std::move(art))
{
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
    // Matches the initial m_layout of 1 and is set before the signal is connected, so this first
    // choice starts no layout change.
    getcboMaske->setListIndex(1);
    getcboMaske->setFocusPolicy(Qt::NoFocus);
    connect(getcboMaske, &getcombobox::bestaetigt, this, [this] { buchungsmaskeanzeigen(); });
    h->addWidget(getcboMaske);
    labIntegriert->setParent(kopf);
    h->addWidget(labIntegriert, 1);
    if (labAendernNeu)
        h->addWidget(labAendernNeu);
    v->addWidget(kopf);
    resize(1400, 860);
}

vebuch::~vebuch() = default;

bool vebuch::Init()
{
    if (!vebucheinzel::Init())
        return false;
    // the main table in its table order, on its last record
    if (vz::db::Cursor *c = hauptTabelle())
        if (const vz::db::Status st = c->last(); !st)
            glDatenfehler(st.error());
    maskeAnlegen(1);
    cursorfuellen();
    return true;
}

// Replaces the mask, the window caption and the choices of the search bar together. It loads no
// data, so both callers run cursorfuellen afterwards.
void vebuch::maskeAnlegen(int layout)
{
    // A number outside 1 to 3 falls back to layout 1, which keeps the index into kLayouts valid.
    if (layout < 1 || layout > 3)
        layout = 1;
    // The old mask goes first, so two masks never stand in the layout. Until the assignment below,
    // oBuchen points to a deleted object and must not be used.
    delete oBuchen;
    m_layout = layout;
    oBuchen = vz::kl::buchungsmaskeErzeugen(layout, buchungsform(), this);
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
        // m_layout still holds the shown layout, so the combo returns to it when the question is
        // not passed.
        getcboMaske->setListIndex(m_layout);
        return;
    }
    // The draft's changed state is carried into the form's flag before the mask is rebuilt and the
    // disposition loaded again.
    lGeaendert = m_entwurf->geaendert;
    maskeAnlegen(neu);
    cursorfuellen();
    vz::ui::transientText().show(QStringLiteral("Maskenaufbau"));
    // The notice stands for one second; with the form as context, the timer is dropped if the form
    // is destroyed earlier.
    QTimer::singleShot(1000, this, [] { vz::ui::transientText().clear(); });
}

void vebuch::cursorfuellen()
{
    const QString toawkey = ProjektUmgebung().text(QStringLiteral("toawkey"));
    // Trimming serves only this test. The key itself keeps its blanks, as its parts are found by
    // position: 20 characters of order plus 6 of number make the 26 taken below.
    if (!toawkey.trimmed().isEmpty()) {
        // the key names the disposition; the navigation follows the key order from now on
        const QString schluessel = toawkey.left(26);
        hauptTabelleAuf(schluessel);
        cursorfuellen(schluessel);
        return;
    }
    cursorfuellen(haupttabellenschluessel());
}

void vebuch::cursorzeitwertfuellen(const QString &persNr, const QDate &datum)
{
    if (const vz::db::Status st = m_entwurf->cursorzeitwertfuellen(persNr, datum); !st)
        glDatenfehler(st.error());
    // Selects the main table again, also after a failed fill, so later steps don't work on another
    // alias.
    if (vz::db::Cursor *c = hauptTabelle())
        tabelleWaehlen(c->alias());
}

QString vebuch::kostenermitteln() const { return m_entwurf->kostenermitteln(); }

void vebuch::kopfenable()
{
    vebucheinzel::kopfenable();
    getcboMaske->setEnabled(true);
}

void vebuch::kopfdisable()
{
    vebucheinzel::kopfdisable();
    getcboMaske->setEnabled(false);
}

// ------------------------------------------------------------ save

void vebuch::speichernneu()
{
    // A refused save leaves the current disposition in the form instead of starting a new one.
    if (speichern())
        neu();
}

// ------------------------------------------------------------ the verbs built on saving

void vebuch::durchgangabhaken()
{
    // Without status 2 not even the save is tried; the tick and the reload need a successful save.
    if (nStatus != 2 || !speichern())
        return;
    bhDurchgangAbhaken();
    cursorfuellen();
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
