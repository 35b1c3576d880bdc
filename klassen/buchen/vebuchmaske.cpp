/*
 * Builds the booking mask from header and list parts and passes filling, checking and saving on to
 * them. A compound constructor names its parts, and teileAnlegen makes the header parts directly
 * and the list parts through factories entered beforehand by class name. Shared values and the
 * staged rows live in the form's draft, which the mask reaches through the form, so the draft must
 * exist before a mask is constructed. Saving the header runs testen first, then collects the
 * header parts' values and stages them in one call. The buttons that open another form ask about
 * unsaved changes first and reload the disposition afterwards.
 */
#include "klassen/buchen/vebuchmaske.h"

#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QAction>
#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vz::kl {

using vz::buch::Staging;

namespace {

// The table is created on first use, so a registration that runs during static initialisation
// already finds it constructed.
QHash<QString, Listenteilerzeuger> &listenteilklassen()
{
    static QHash<QString, Listenteilerzeuger> k;
    return k;
}

// Buchungslistenteil is no QWidget, so the part behind a QWidget pointer is reached by a cast on
// its runtime type. A null pointer gives null, which lets callers pass the members of absent
// parts.
Buchungslistenteil *alsListenteil(QWidget *w) { return dynamic_cast<Buchungslistenteil *>(w); }

} // namespace

// Keys are stored in lower case because teileAnlegen looks them up with lower-case literals:
// "VeBuchPers" is found as "vebuchpers". A second registration replaces the first, and an empty
// function removes the entry. Masks already built keep the parts they have.
void listenteilAnmelden(const QString &klasse, Listenteilerzeuger erzeuger)
{
    if (erzeuger)
        listenteilklassen().insert(klasse.toLower(), std::move(erzeuger));
    else
        listenteilklassen().remove(klasse.toLower());
}

vebuchmaske::vebuchmaske(Buchungsform &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("oBuchen"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

vebuchmaske::~vebuchmaske() = default;

vz::buch::Maskenwerte &vebuchmaske::werte() const { return entwurf().maske; }

bool vebuchmaske::ModusNeu() const { return entwurf().modusNeu; }

bool vebuchmaske::plan() const { return entwurf().plan(); }

// The search covers the controls the part has at this moment, at any depth, so a field created
// later is not connected. Only the interactive signal is used, so the flag follows the clerk's
// edits.
void vebuchmaske::aenderungenZaehlen(QWidget &teil)
{
    // every edit of a header field counts as a change of the booking (asked about before it is dropped)
    const auto geaendert = [this] { entwurf().geaendert = true; };
    for (geteingabefeld *f : teil.findChildren<geteingabefeld *>())
        connect(f, &geteingabefeld::interaktivGeaendert, this, geaendert);
    for (getmemo *f : teil.findChildren<getmemo *>())
        connect(f, &getmemo::interaktivGeaendert, this, geaendert);
}

void vebuchmaske::teileAnlegen(const QStringList &teile)
{
    auto *l = static_cast<QVBoxLayout *>(layout());
    for (const QString &t : teile) {
        QWidget *w = nullptr;
        if (t == u"oDatum")
            w = oDatum = new vebuchdatum(*this);
        else if (t == u"oAuftrag")
            w = oAuftrag = new vebuchauftrag(*this);
        else if (t == u"oTaetigkeit")
            w = oTaetigkeit = new vebuchtaetigkeit(*this);
        else {
            // Names other than the header parts, oPersonen and oFahrzeuge end here as material,
            // and the same fallback picks the member below.
            const QString klasse = t == u"oPersonen"    ? QStringLiteral("vebuchpers")
                                   : t == u"oFahrzeuge" ? QStringLiteral("vebuchfuma")
                                                        : QStringLiteral("vebucharti");
            const auto erzeuger = listenteilklassen().value(klasse);
            // With no factory the member stays null; listenteile and the focus keys then pass over
            // the part.
            if (!erzeuger)
                continue;
            w = erzeuger(*this);
            if (!w)
                continue;
            // The factory receives only the mask, so the parent is set here, which also makes the
            // mask the owner.
            w->setParent(this);
            (t == u"oPersonen" ? oPersonen : t == u"oFahrzeuge" ? oFahrzeuge : oMaterial) = w;
        }
        w->setObjectName(t);
        l->addWidget(w);
        // Only header parts are connected; edits in the entry fields of list parts do not set the
        // changed flag here.
        if (w == oDatum || w == oAuftrag || w == oTaetigkeit)
            aenderungenZaehlen(*w);
    }
    // Read after the loop, when the members hold their final values; a part that was left out gets
    // no key.
    const std::pair<QWidget *, Qt::Key> tasten[] = {
        {oPersonen, Qt::Key_F5}, {oFahrzeuge, Qt::Key_F6}, {oMaterial, Qt::Key_F7}};
    for (const auto &[teil, taste] : tasten) {
        Buchungslistenteil *lt = alsListenteil(teil);
        if (!lt)
            continue;
        auto *a = new QAction(this);
        a->setShortcut(QKeySequence(taste));
        a->setShortcutContext(Qt::WindowShortcut);
        // The key field is asked for at each key press, so a part may answer with a different
        // field, or none, depending on its state.
        connect(a, &QAction::triggered, this, [lt] {
            if (QWidget *f = lt->schluesselfeld())
                f->setFocus();
        });
        addAction(a);
        m_fokustasten.append(a);
    }
    if (!plan())
        buttonsAnlegen();
}

void vebuchmaske::buttonsAnlegen()
{
    auto *reihe = new QWidget(this);
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    // The button's click handler receives a bool that the actions have no use for, so it is
    // dropped here.
    auto knopf = [&](const char *name, const QString &caption, std::function<void()> aktion) {
        auto *b = new cmdbutton(reihe);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(caption);
        b->setClick([aktion = std::move(aktion)](bool) { aktion(); });
        h->addWidget(b);
        return b;
    };
    butUebersicht = knopf("butUebersicht", QStringLiteral("M\\<onats übersicht"), [this] { uebersicht(); });
    butFestpreise = knopf("butFestpreise", QStringLiteral("Fest\\<preise buchen"), [this] { festpreise(); });
    butRechnung = knopf("butRechnung", QStringLiteral("\\<Rechnung buchen"), [this] { rechnung(); });
    // Goes straight to the form without the save question; a form that does not override
    // durchgangabhaken does nothing.
    Cmdbutton3 = knopf("Cmdbutton3", QStringLiteral("\\<Durchgang abhaken"), [this] { m_form.durchgangabhaken(); });
    layout()->addWidget(reihe);
}

// The order is fixed here and independent of the layout: the first mask shows material above
// vehicles, yet vehicles are still processed before it.
QList<Buchungslistenteil *> vebuchmaske::listenteile() const
{
    QList<Buchungslistenteil *> out;
    for (QWidget *w : {oPersonen, oFahrzeuge, oMaterial})
        if (Buchungslistenteil *t = alsListenteil(w))
            out.append(t);
    return out;
}

// Header parts come first because they set the shared values that the list parts read.
void vebuchmaske::Fuellen()
{
    const bool neu = ModusNeu();
    for (Buchungskopfteil *t : std::initializer_list<Buchungskopfteil *>{oAuftrag, oDatum, oTaetigkeit}) {
        if (!t)
            continue;
        if (neu)
            t->MaskeLoeschen();
        else
            t->MaskeFuellen();
    }
    for (Buchungslistenteil *t : listenteile()) {
        t->MaskeLoeschen();
        t->ListboxFuellen();
    }
}

bool vebuchmaske::testen()
{
    // Tested for existing bookings only: status 6 is refused, 5 passes, and without a current
    // disposition row the test is skipped.
    if (!ModusNeu()) {
        const vz::db::Cursor *disp = entwurf().cursor(Staging::Disp);
        if (disp && disp->onRow() && disp->value(QStringLiteral("auftstatus")).toInt() > 5) {
            glMeldung(QStringLiteral("Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"));
            return false;
        }
    }
    if (!oDatum->datum().isValid()) {
        glMeldung(QStringLiteral("Sie müssen ein Buchungsdatum erfassen !"));
        oDatum->getDispDat->getDatum->setFocus();
        return false;
    }
    if (oAuftrag->auftragsnummer().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen einen Auftrag erfassen !"));
        oAuftrag->getAuft_Nr->textfeld()->setFocus();
        return false;
    }
    const QString kost = ProjektUmgebung().text(QStringLiteral("kost")).trimmed();
    // a header with its own posts requires a cost centre under "3" and "4" too
    const bool posten = oAuftrag->getEHhst != nullptr;
    // Example: "2" requires a cost centre in either header, while "3" does so only when the header
    // has its own posts (getEHhst exists).
    const bool pflicht = kost == u"1" || kost == u"2" || (posten && (kost == u"3" || kost == u"4"));
    // (the plan variant has no cost-centre field to test)
    if (!plan() && pflicht && oAuftrag->getKost_Nr->schluesselText().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine ")
                  + (posten && oAuftrag->postenregeln().kostLabelImHinweis
                         ? installationsWort("labKost", "Kostenstelle")
                         : QStringLiteral("Kostenstelle"))
                  + QStringLiteral(" erfassen !"));
        oAuftrag->getKost_Nr->textfeld()->setFocus();
        return false;
    }
    if (oTaetigkeit->taetigkeit().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Tätigkeit erfassen !"));
        oTaetigkeit->getAart_Nr->textfeld()->setFocus();
        return false;
    }
    return true;
}

void vebuchmaske::LetzteBuchungChecken()
{
    for (Buchungslistenteil *t : listenteile())
        t->LetzteBuchungChecken();
}

bool vebuchmaske::Speichern()
{
    if (!testen())
        return false;
    vz::db::RowValues auft;
    vz::db::RowValues disp;
    // The parts write into the same two rows one after another, so a column set by two of them
    // keeps the later value. Nothing is staged until all three have contributed.
    for (Buchungskopfteil *t : std::initializer_list<Buchungskopfteil *>{oAuftrag, oDatum, oTaetigkeit})
        t->speichern(auft, disp);
    if (const vz::db::Status st = entwurf().kopfStagen(auft, disp); !st) {
        glMeldung(st.error().text);
        return false;
    }
    return true;
}

void vebuchmaske::ListboxKorrigieren()
{
    for (Buchungslistenteil *t : listenteile())
        t->ListboxKorrigieren();
}

// Answering no clears only the flag; the staged data is left as it is. After yes, the result is
// that of the form's save, so a refused save also stops the caller.
bool vebuchmaske::speicherFrage()
{
    if (!entwurf().geaendert)
        return true;
    if (glFrageJN(QStringLiteral("Wollen Sie die aktuelle Buchung erst speichern?")))
        return m_form.speichern();
    entwurf().geaendert = false;
    return true;
}

void vebuchmaske::uebersicht()
{
    if (!speicherFrage())
        return;
    // The date is read from the mask after the question, so it is the one standing after a
    // possible save.
    oeffneForm(QStringLiteral("vepeab"), {false, oDatum->datum(), QStringLiteral("Alle"), QString()});
    m_form.CursorFuellen();
}

void vebuchmaske::festpreise()
{
    const vz::db::Cursor *auft = entwurf().cursor(Staging::Auft);
    // Checked before the save question, so an order that is not billed at a fixed price causes no
    // save. The value comes from the staged order row, not from the entry field.
    if (!auft || !auft->onRow() || auft->value(QStringLiteral("wiesatz")).toInt() != 3) {
        glMeldung(QStringLiteral("Sie haben einen Auftrag gebucht, der nicht nach ") + QChar(u'\r') +
                  QStringLiteral("Festpreis abgerechnet wird !"));
        return;
    }
    if (!speicherFrage())
        return;
    // Order and disposition number are read after the question, so values changed by the save are
    // the ones passed on.
    oeffneForm(QStringLiteral("veauftlv"), {werte().cAuft_Nr, werte().nDisp_Nr});
    m_form.CursorFuellen();
}

void vebuchmaske::rechnung()
{
    if (!speicherFrage())
        return;
    oeffneForm(QStringLiteral("veauftfr"), {werte().cAuft_Nr, werte().nDisp_Nr});
    m_form.CursorFuellen();
}

vebuchmaskepefmar::vebuchmaskepefmar(Buchungsform &form, QWidget *parent) : vebuchmaske(form, parent)
{
    teileAnlegen({QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
                  QStringLiteral("oPersonen"), QStringLiteral("oMaterial"), QStringLiteral("oFahrzeuge")});
}

vebuchmaskepefm::vebuchmaskepefm(Buchungsform &form, QWidget *parent) : vebuchmaske(form, parent)
{
    // Persons are constructed before the header parts here, so oDatum, oAuftrag and oTaetigkeit
    // are still null while that part's constructor runs. Filling nevertheless starts with the
    // header.
    teileAnlegen({QStringLiteral("oPersonen"), QStringLiteral("oDatum"), QStringLiteral("oAuftrag"),
                  QStringLiteral("oTaetigkeit"), QStringLiteral("oFahrzeuge")});
}

vebuchmaskepear::vebuchmaskepear(Buchungsform &form, QWidget *parent) : vebuchmaske(form, parent)
{
    teileAnlegen({QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
                  QStringLiteral("oPersonen"), QStringLiteral("oMaterial")});
}

vebuchmaskepefmarplan::vebuchmaskepefmarplan(Buchungsform &form, QWidget *parent) : vebuchmaske(form, parent)
{
    teileAnlegen({QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
                  QStringLiteral("oPersonen"), QStringLiteral("oMaterial"), QStringLiteral("oFahrzeuge")});
    auto *reihe = new QWidget(this);
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new labfuehrungstext(QStringLiteral("V.-Mitarbeiter"), reihe));
    // This field is no list part: filling, the focus keys and the changed flag pass it by.
    Suchenpers1 = suchenErzeugen(QStringLiteral("suchenpers"), reihe);
    Suchenpers1->setObjectName(QStringLiteral("Suchenpers1"));
    h->addWidget(Suchenpers1);
    layout()->addWidget(reihe);
}

vebuchmaske *buchungsmaskeErzeugen(int layout, Buchungsform &form, QWidget *parent)
{
    // The draft's switch is tested before the layout, so layout 2 with a plan draft still gives
    // the plan mask.
    if (form.entwurf().plan())
        return new vebuchmaskepefmarplan(form, parent);
    switch (layout) {
    case 2:
        return new vebuchmaskepefm(form, parent);
    case 3:
        return new vebuchmaskepear(form, parent);
    default:
        return new vebuchmaskepefmar(form, parent);
    }
}

} // namespace vz::kl
