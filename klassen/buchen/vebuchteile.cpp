/*
 * Moves a booking's order, date and activity between the controls, the staged Auft and Disp rows
 * of the draft, and the values the mask's parts share through `werte()`. Picking an order in a new
 * booking copies its head into the staged rows and the controls, then hands its activity and
 * vehicle to the activity part. The date part checks a day, looks up its holiday and stages it;
 * the activity part derives vehicle, unit, quantity and rate from the picked activity. For showing
 * a booking, `MaskeFuellen` reads the staged rows into the controls, and `speichern` writes the
 * controls into row values for the caller. The plan variant leaves these paths early, because it
 * has no cost centre, vehicle, quantity or posts.
 */
#include "klassen/buchen/vebuchteile.h"

#include "klassen/buchen/listenteilhilfen.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/textbausteine.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/rowtext.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/fahrzeugregeln.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/umgebung/umgebung.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>

namespace vz::kl {

using vz::buch::Staging;
using vz::db::Cursor;
using vz::db::RowValues;

namespace {

// The staged row of a staging cursor, made current (the first row).
Cursor *gestagt(vebuchmaske &m, Staging s)
{
    // A cursor already on a row is left there; one off a row is moved to the first. Null therefore
    // means that there is no cursor or that the staging holds no row, and callers have to allow
    // for both.
    Cursor *c = m.entwurf().cursor(s);
    if (c && !c->onRow())
        (void)c->first();
    return c && c->onRow() ? c : nullptr;
}

// The staged disposition row takes `werte` as the bound controls do (its
// state is set when the header is staged).
void dispSetzen(vebuchmaske &m, const RowValues &werte)
{
    // Without a staged disposition row the values are dropped silently. A failed replace is
    // reported, but nothing is returned, so the caller carries on with its controls already or
    // soon changed.
    if (Cursor *d = gestagt(m, Staging::Disp))
        if (const vz::db::Status st = d->replace(werte); !st)
            glMeldung(st.error().text);
}

// The result slot of the selection forms, taken and cleared.
QString ergebnisNehmen() { return auswahlErgebnis(); }

// The layout is installed on `w` and belongs to it. `personFeldAnlegen` later casts `layout()`
// back to QHBoxLayout, which holds because the activity part got its layout here.
QHBoxLayout *reihe(QWidget *w)
{
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    return h;
}

// The concrete lookup class is chosen at run time by its name; the caller sees only the common
// base. The widget belongs to `parent`, while `h` just fixes its place in the row by the order of
// the calls.
suchenfeld *lookup(const char *klasse, const char *name, QWidget *parent, QHBoxLayout *h)
{
    suchenfeld *f = suchenErzeugen(QString::fromLatin1(klasse), parent);
    f->setObjectName(QString::fromLatin1(name));
    h->addWidget(f);
    return f;
}

// Without a tab stop the button takes no focus at all, not even by a click, so the field being
// edited keeps it while the button's action runs.
cmdbutton *knopf(const char *name, const QString &caption, const QString &tip, QWidget *parent, QHBoxLayout *h,
                 bool tabStop = true)
{
    auto *b = new cmdbutton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setToolTip(tip);
    if (!tabStop)
        b->setFocusPolicy(Qt::NoFocus);
    h->addWidget(b);
    return b;
}

} // namespace

// ------------------------------------------------------------------ order part

vebuchauftrag::vebuchauftrag(vebuchmaske &maske) : QWidget(&maske), m_maske(maske)
{
    // the controls are collected in their (tab) order, then set in their grid: the order with its buttons, below it
    // object and street, district and cost centre (the plan variant: the place of work), the text at the right
    auto *h = new QHBoxLayout;
    // Captured by reference in `anordnen` and filled later in the plan branch, so the lambda sees
    // the label that exists when it is called, not the null it starts with.
    labfuehrungstext *labEinsatzort = nullptr;
    // Called once at the end of either path of the constructor, when the controls exist. The
    // helper layout `h` was never installed on a widget, so deleting it frees just its items; the
    // controls stay children of this widget. It has to go before the grid, and a second call would
    // delete it twice.
    const auto anordnen = [this, h, &labEinsatzort] {
        delete h;
        auto *g = new QGridLayout(this);
        g->setContentsMargins(0, 0, 0, 0);
        // The eight controls of the first row take columns 0 to 7, so `spalte` ends at 8. The text
        // memo then stands in column 8 and spans the 3 rows, or 4 with the place of work, beside
        // the fields that end at column 7.
        int spalte = 0;
        for (QWidget *w : {static_cast<QWidget *>(labAuftrag), static_cast<QWidget *>(getAuft_Nr),
                           static_cast<QWidget *>(getDisp_Nr), static_cast<QWidget *>(butSuchenDisp),
                           static_cast<QWidget *>(Cmdneu1), static_cast<QWidget *>(butInfoAuftrag),
                           static_cast<QWidget *>(butInfoDisposition), static_cast<QWidget *>(getctrlErledigt)})
            g->addWidget(w, 0, spalte++);
        g->addWidget(getObje_Nr, 1, 1, 1, 2);
        g->addWidget(getStra_Nr, 1, 3, 1, 5);
        g->addWidget(getOrts_Nr, 2, 1, 1, 2);
        g->addWidget(getKost_Nr, 2, 3, 1, 5);
        int zeilen = 3;
        if (getEinsatzort) {
            g->addWidget(labEinsatzort, 3, 0);
            g->addWidget(getEinsatzort, 3, 1, 1, 7);
            zeilen = 4;
        }
        g->addWidget(getAuft_text, 0, spalte, zeilen, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(spalte, 1);
    };
    labAuftrag = new labfuehrungstext(this);
    labAuftrag->setObjectName(QStringLiteral("labAuftrag"));
    labAuftrag->setCaption(QStringLiteral("Auftrag"));
    h->addWidget(labAuftrag);
    getAuft_Nr = lookup("suchenauftragneu", "getAuft_Nr", this, h);
    getAuft_Nr->pflichtfeld = true;
    // The class's own handling runs first so that a number picked in its list is in the field. Its
    // result is ignored: `auftragKlicken` decides from the text in the field whether the order is
    // accepted.
    getAuft_Nr->eigenesKlicken = [this](int modus) {
        getAuft_Nr->klassenKlicken(modus);
        return auftragKlicken(modus);
    };
    getDisp_Nr = new getnumerisch6(this);
    getDisp_Nr->setObjectName(QStringLiteral("getDisp_Nr"));
    getDisp_Nr->setEnabled(false);
    h->addWidget(getDisp_Nr);
    butSuchenDisp =
        knopf("butSuchenDisp", QStringLiteral("Planung"), QStringLiteral("Disponierte Aufträge auswählen"), this, h);
    butSuchenDisp->setClick([this](bool) { planWaehlen(); });
    butSuchenDisp->setRightClick([this] { planWaehlen(); });
    // Dereferences `butSuchenDisp`, so it can't move above the button's creation.
    setPlanEinstellung(m_planEinstellung);
    Cmdneu1 = knopf("Cmdneu1", QStringLiteral("Neu"), QStringLiteral("Neuen Datensatz anlegen"), this, h, false);
    Cmdneu1->setClick([this](bool) {
        oeffneForm(QStringLiteral("auftrag"));
        const QString nr = ergebnisNehmen();
        // The number is entered only while the order field is open. `MaskeFuellen` locks that
        // field for a shown booking, whose order must not be swapped by creating a new one.
        if (!nr.trimmed().isEmpty() && getAuft_Nr->isEnabled()) {
            getAuft_Nr->setText(nr);
            getAuft_Nr->Refresh();
        }
    });
    butInfoAuftrag =
        knopf("butInfoAuftrag", QStringLiteral("Auftrag"), QStringLiteral("Buchungen Auftrag anzeigen"), this, h, false);
    butInfoAuftrag->setClick([this](bool) { infoAuftrag(); });
    butInfoDisposition =
        knopf("butInfoDisposition", QStringLiteral("Disposition"), QStringLiteral("Buchungen Dispositionen anzeigen"),
              this, h, false);
    butInfoDisposition->setClick([this](bool) { infoDisposition(); });
    getctrlErledigt = new getkontroll(this);
    getctrlErledigt->setObjectName(QStringLiteral("getctrlErledigt"));
    getctrlErledigt->setText(QStringLiteral("erl."));
    getctrlErledigt->setToolTip(QStringLiteral("Den aktuellen Auftrag als erledigt kennzeichnen"));
    getctrlErledigt->setFocusPolicy(Qt::NoFocus);
    getctrlErledigt->setEnabled(false);
    h->addWidget(getctrlErledigt);
    // a memo whose right click appends text blocks
    const auto textfeld = [this, h](const char *name, const QString &tip) {
        auto *m = new getmemo(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setToolTip(tip);
        m->rechtsklick = [this, m] {
            // No result leaves the memo as it was; otherwise the returned text replaces the whole
            // content, since the current text was passed in as its beginning.
            if (const auto text = textbausteineAnhaengen(m_maske.entwurf().sitzung(), m->toPlainText()))
                m->setPlainText(*text);
        };
        h->addWidget(m);
        return m;
    };
    getAuft_text = textfeld("getAuft_text", QStringLiteral("Text"));
    getObje_Nr = lookup("suchenobjeeinzeln", "getObje_Nr", this, h);
    getStra_Nr = lookup("suchenstra", "getStra_Nr", this, h);
    getOrts_Nr = lookup("suchenorts", "getOrts_Nr", this, h);
    getKost_Nr = lookup("suchenkost", "getKost_Nr", this, h); // enabled by setting kost (the class's rule)
    // an accepted object brings street, district and cost centre; a street its district
    getObje_Nr->eigenesKlicken = [this](int modus) {
        const bool ok = getObje_Nr->klassenKlicken(modus);
        // An empty or refused object, or one not found in `obje`, leaves street, district and cost
        // centre as they are. The three values come from the object's row, the district too: it
        // isn't derived from the street here.
        if (ok && !getObje_Nr->schluesselLeer()
            && getObje_Nr->suchenIn(QStringLiteral("obje"), QStringLiteral("obje_1"), getObje_Nr->schluesselText())) {
            const Cursor *o = getObje_Nr->cursor(QStringLiteral("obje"));
            getStra_Nr->setSchluessel(vz::db::textOnRow(o, "stra_nr"));
            getOrts_Nr->setSchluessel(o->value(QStringLiteral("orts_nr")).toInt());
            if (!m_maske.plan())
                getKost_Nr->setSchluessel(vz::db::textOnRow(o, "kost_nr"));
            for (suchenfeld *f : {getStra_Nr, getOrts_Nr, getKost_Nr})
                f->Refresh();
        }
        return ok;
    };
    getStra_Nr->eigenesKlicken = [this](int modus) {
        const bool ok = getStra_Nr->klassenKlicken(modus);
        if (m_maske.plan())
            return ok; // the plan variant keeps the district
        // In the live part the district follows the street strictly: a refused, empty or unknown
        // street sets it to 0, even when it was filled before.
        const bool strasse = ok && !getStra_Nr->schluesselLeer()
                             && getStra_Nr->suchenIn(QStringLiteral("stra"), QStringLiteral("strasse_1"),
                                                     getStra_Nr->schluesselText());
        getOrts_Nr->setSchluessel(strasse ? getStra_Nr->cursor(QStringLiteral("stra"))->value(QStringLiteral("orts_nr")).toInt()
                                          : 0);
        getOrts_Nr->Refresh();
        return ok;
    };

    // The constructor ends in this branch, so label and memo for the place of work have to exist
    // before `anordnen` runs: it adds the fourth row when `getEinsatzort` is set.
    if (m_maske.plan()) {
        fehltImPlan({getKost_Nr, getctrlErledigt, butSuchenDisp, butInfoDisposition});
        butInfoAuftrag->setToolTip(QString());
        labEinsatzort = new labfuehrungstext(QStringLiteral("Einsatzort"), this);
        h->addWidget(labEinsatzort);
        getEinsatzort = textfeld("getEinsatzort", QStringLiteral("Einsatzort"));
        anordnen();
        return; // the tab-stop settings are the live part's
    }
    // the tab order by the installation's settings
    projektumgebung &env = ProjektUmgebung();
    // The lookups are made up of inner fields with their own focus policy, so taking just the
    // outer widget out of the tab order would still stop at its children.
    auto ohneTab = [](QWidget *w) {
        w->setFocusPolicy(Qt::NoFocus);
        for (QWidget *k : w->findChildren<QWidget *>())
            k->setFocusPolicy(Qt::NoFocus);
    };
    if (env.text(QStringLiteral("TabObjektPers")) == u"1")
        ohneTab(getObje_Nr);
    if (env.text(QStringLiteral("TabStrassePers")) == u"1")
        getStra_Nr->setFocusPolicy(Qt::NoFocus);
    if (env.text(QStringLiteral("TabOrtPers")) == u"1")
        ohneTab(getOrts_Nr);
    if (env.text(QStringLiteral("TabKostPers")) == u"1")
        ohneTab(getKost_Nr);
    if (env.text(QStringLiteral("TabTextPers")) == u"1")
        getAuft_text->setFocusPolicy(Qt::NoFocus);
    anordnen();
}

// Adds the row of posts once. From here on a non-null `getEHhst` is the sign that the row exists:
// the other post methods test that pointer and do nothing without it, and `speichern` chooses the
// source of the post fields by it. The plan variant never gets the row.
void vebuchauftrag::postenAnlegen(const Postenregeln &regeln)
{
    if (getEHhst || m_maske.plan())
        return;
    // Stored before the controls are made, because `postenartenSetzen`, called further down, and
    // the hook of the expense post already read the rules from the member.
    m_postenregeln = regeln;
    // one row below the object: income post, expense post, office, customer
    auto *posten = new QWidget(this);
    posten->setObjectName(QStringLiteral("posten"));
    auto *h = reihe(posten);
    const auto beschriftung = [&](labfuehrungstext *lab, const char *name, const char *fest) {
        lab->setObjectName(QString::fromLatin1(name));
        // With `beschriftungNachEinstellung` the label keeps the caption its own class gives it;
        // the fixed word is used only without that rule.
        if (!regeln.beschriftungNachEinstellung)
            lab->setCaption(QString::fromUtf8(fest));
        h->addWidget(lab);
    };
    beschriftung(new labehst(posten), "Labehst1", "Einnahme");
    getEHhst = lookup("suchenhhst", "getEHhst", posten, h);
    beschriftung(new labuhst(posten), "Labuhst1", "Ausgabe");
    getUHhst = lookup("suchenhhst", "getUHhst", posten, h);
    // Has to follow the creation of both post lookups, since it sets a property on each. The empty
    // kind counts as not being a yard order.
    postenartenSetzen(QString());
    getUHhst->eigenesKlicken = [this](int modus) {
        const bool ok = getUHhst->klassenKlicken(modus);
        const QString post = getUHhst->schluesselText();
        // An empty post is accepted but ends here, so the cost-centre field keeps the restriction
        // of the post chosen before.
        if (!ok || post.trimmed().isEmpty())
            return ok;
        kostenstelleNachPost(post);
        // The comparison with the object runs only when the form's rule and the setting `.T.` both
        // ask for it and an object is entered. The result of `bhUhstObje` is not used, so it can't
        // refuse the post.
        if (m_postenregeln.postMitObjektVergleichen
            && ProjektUmgebung().text(QStringLiteral("vergleichuhstobje")).trimmed().compare(u".T.", Qt::CaseInsensitive) == 0
            && !getObje_Nr->schluesselText().trimmed().isEmpty())
            bhUhstObje(getObje_Nr->schluesselText().trimmed(), post.trimmed());
        return ok;
    };
    beschriftung(new lababam(posten), "Lababam1", "Amt");
    getAbam = lookup("suchenabam", "getAbam", posten, h);
    beschriftung(new labkund(posten), "Labkund1", "Kunde");
    getKund = lookup("suchenkund", "getKund", posten, h);
    // The cast holds because `anordnen` installed a QGridLayout at the end of the constructor.
    // `rowCount()` is read before the row is added: with the live part's rows 0 to 2 it gives 3,
    // so the posts go below them across the full width.
    auto *g = static_cast<QGridLayout *>(layout());
    g->addWidget(posten, g->rowCount(), 0, 1, g->columnCount());
    m_maske.aenderungenZaehlen(*posten);
    // the cost-centre field by setting Kost: off for "0", "1" and "3"
    const QString kost = ProjektUmgebung().text(QStringLiteral("Kost")).trimmed();
    // Without the rule `kostNachPost` the field is open whatever the setting says. With the rule,
    // "4" leaves it open and narrowed by the post, while "3" narrows it too, in
    // `kostenstelleNachPost`, but keeps it closed.
    getKost_Nr->setEnabled(!regeln.kostNachPost || !(kost == u"0" || kost == u"1" || kost == u"3"));
}

// Opens the fields that fit the staged order: the customer for an external one, the expense post
// and the office for an internal one. Without a staged order the internal case applies. The income
// post is not switched here, so its state is whatever was set before.
void vebuchauftrag::postenFreigeben()
{
    if (!getEHhst)
        return;
    // Just the value "0" lets the fields open; other text, an empty one included, locks all four.
    if (ProjektUmgebung().text(QStringLiteral("KeineZusatzFelderImAuftrag")).trimmed() != u"0") {
        postenSperren();
        return;
    }
    const Cursor *a = gestagt(m_maske, Staging::Auft);
    const bool extern_ = a && a->value(QStringLiteral("typ")).toBool();
    getKund->setEnabled(extern_);
    getUHhst->setEnabled(!extern_);
    getAbam->setEnabled(!extern_);
}

// The null test allows the call before `postenAnlegen` and in the plan variant, where none of the
// four fields exists.
void vebuchauftrag::postenSperren()
{
    for (suchenfeld *f : {getEHhst, getUHhst, getKund, getAbam})
        if (f)
            f->setEnabled(false);
}

// Shows values without narrowing the cost centre. Callers that want this call
// `kostenstelleNachPost` themselves afterwards.
void vebuchauftrag::postenZeigen(const QVariant &ehst, const QVariant &uhst, const QVariant &abam, const QVariant &kund)
{
    if (!getEHhst)
        return;
    getEHhst->setSchluessel(ehst);
    getUHhst->setSchluessel(uhst);
    getAbam->setSchluessel(abam);
    getKund->setSchluessel(kund);
    for (suchenfeld *f : {getEHhst, getUHhst, getAbam, getKund})
        f->Refresh();
}

// Sets which posts the two lookups offer: "A" and "B" for a yard order, "E" and "U" otherwise. Say
// a yard order is followed by one of another kind: with `postenartenBleiben` the income lookup
// still has "A", so both keep their yard kinds; without that rule they go back to "E" and "U".
void vebuchauftrag::postenartenSetzen(const QString &rgart)
{
    if (!getEHhst)
        return;
    const bool hof = rgart.trimmed() == u"B";
    // kept from a yard order on, where the form says so
    if (!hof && m_postenregeln.postenartenBleiben && getEHhst->eigenschaftText(QStringLiteral("typ")) == u"A")
        return;
    getEHhst->setEigenschaft(QStringLiteral("typ"), hof ? QStringLiteral("A") : QStringLiteral("E"));
    getUHhst->setEigenschaft(QStringLiteral("typ"), hof ? QStringLiteral("B") : QStringLiteral("U"));
}

// Narrows the cost centres to those of the post, under setting `Kost` "3" or "4" only; in other
// cases an earlier restriction is left alone. The post is brought to 20 places, so "4711" is
// passed on with 16 trailing blanks.
void vebuchauftrag::kostenstelleNachPost(const QString &uhst)
{
    if (!getEHhst || !m_postenregeln.kostNachPost)
        return;
    const QString kost = ProjektUmgebung().text(QStringLiteral("Kost")).trimmed();
    if (kost != u"3" && kost != u"4")
        return;
    // the lookup compares the post as stored, at its width with trailing blanks
    getKost_Nr->setEigenschaft(QStringLiteral("uhst_nr"), uhst.trimmed().leftJustified(20, u' '));
}

// Brings the post row in line with the staged rows: the order gives the kind, the disposition
// gives the values. The kind is set first, so that the lookups are refreshed with the posts of
// this order's kind. Both rows must be staged before the call.
void vebuchauftrag::postenAusDisposition()
{
    const Cursor *d = gestagt(m_maske, Staging::Disp);
    const Cursor *a = gestagt(m_maske, Staging::Auft);
    postenartenSetzen(vz::db::textOnRow(a, "rgart"));
    postenZeigen(vz::db::textOnRow(d, "ehst_nr"), vz::db::textOnRow(d, "uhst_nr"), vz::db::textOnRow(d, "abam_nr"),
                 vz::db::textOnRow(d, "kund_nr"));
    // A disposition without an order number, such as a fresh one, doesn't touch the restriction of
    // the cost centres.
    if (d && !vz::db::textOnRow(d, "auft_nr").trimmed().isEmpty())
        kostenstelleNachPost(vz::db::textOnRow(d, "uhst_nr"));
    // A new booking opens the fields by the order's type. A stored one does so only where the
    // form's rule says so; otherwise their present state stays.
    if (m_postenregeln.freigabeBeimZeigen || m_maske.ModusNeu())
        postenFreigeben();
}

// Stores the name of the setting, not its value. `planwahlAn` reads the value at each call, and
// `MaskeLoeschen` asks it again when it reopens the button.
void vebuchauftrag::setPlanEinstellung(const QString &einstellung)
{
    m_planEinstellung = einstellung;
    butSuchenDisp->setVisible(planwahlAn());
    butSuchenDisp->setEnabled(planwahlAn());
}

bool vebuchauftrag::planwahlAn() const { return ProjektUmgebung().flag(m_planEinstellung); }

QString vebuchauftrag::auftragsnummer() const { return getAuft_Nr->text().trimmed(); }

// The alias chooses the source: "auftkopf" is the order just found by the lookup, anything else
// the staged order. Callers use the first while the staged row may not yet hold the new order. The
// cursor is not moved here, so one that is off a row gives the code for no tax, as does an order
// without `mwst`.
QString vebuchauftrag::steuercode(const QString &alias) const
{
    const Cursor *c = alias == u"auftkopf" ? getAuft_Nr->cursor(alias) : m_maske.entwurf().cursor(Staging::Auft);
    if (!c || !c->onRow() || !c->value(QStringLiteral("mwst")).toBool())
        return vz::buch::ohneSteuer();
    if (m_maske.plan()) // customer and office only: no rules by order kind or cost kind
        return bhUSTCheck(vz::db::textOnRow(c, "firm_nr"), vz::db::textOnRow(c, "kund_nr"),
                          vz::db::textOnRow(c, "abam_nr"), QString(), QString());
    // the kind from the row itself: the draft's cursor is not in the current session while the form opens
    return bhUSTCheck(vz::db::textOnRow(c, "firm_nr"), vz::db::textOnRow(c, "kund_nr"), vz::db::textOnRow(c, "abam_nr"),
                      bhAuftragsArtErmitteln(*c), QStringLiteral("MAT"));
}

// Shows the staged disposition and locks the order field and the plan button, since the order of a
// shown booking is fixed. Besides stored bookings it serves `planUebernehmen`, which stages a
// planned job and then has it shown this way.
void vebuchauftrag::MaskeFuellen()
{
    const Cursor *d = gestagt(m_maske, Staging::Disp);
    getAuft_Nr->setText(vz::db::textOnRow(d, "auft_nr"));
    getDisp_Nr->setWert(d ? d->value(QStringLiteral("disp_nr")).toInt() : 0);
    getAuft_text->setWert(vz::db::textOnRow(d, "text"));
    getObje_Nr->setSchluessel(vz::db::textOnRow(d, "obje_nr"));
    getObje_Nr->Refresh();
    getStra_Nr->setSchluessel(vz::db::textOnRow(d, "stra_nr"));
    getStra_Nr->Refresh();
    getOrts_Nr->setSchluessel(d ? d->value(QStringLiteral("orts_nr")) : QVariant(0));
    getOrts_Nr->Refresh();
    if (!m_maske.plan()) {
        getKost_Nr->setSchluessel(vz::db::textOnRow(d, "kost_nr"));
        getKost_Nr->Refresh();
    }
    // The shared order and disposition numbers have to match the controls: `auftragKlicken` takes
    // the shared order number as the one accepted before, and `speichern` writes the shared
    // disposition number, not the field's.
    m_maske.werte().cAuft_Nr = vz::db::textOnRow(d, "auft_nr");
    m_maske.werte().nDisp_Nr = d ? d->value(QStringLiteral("disp_nr")).toInt() : 0;
    getAuft_Nr->setEnabled(false);
    butSuchenDisp->setEnabled(false);
    m_maske.werte().cUstc_Nr = steuercode(vz::buch::Buchungsentwurf::alias(Staging::Auft));
    labAuftragAnzeigen();
    if (m_maske.plan()) {
        butSuchenDisp->setEnabled(false);
        return;
    }
    postenAusDisposition();
    // Must come after `labAuftragAnzeigen`, which unticks the box and may enable it by right 10.
    // For a shown booking the box only displays the state: ticked when the status rounds to 3.
    getctrlErledigt->setEnabled(false);
    // Called for its effect alone: it puts the staged order's cursor on a row, because the next
    // statement asks that cursor directly. If the staging is empty, the status counts as 0 and the
    // box stays unticked.
    gestagt(m_maske, Staging::Auft);
    getctrlErledigt->setChecked(qRound(m_maske.entwurf().cursor(Staging::Auft)->onRow()
                                           ? m_maske.entwurf().cursor(Staging::Auft)->value(QStringLiteral("status")).toDouble()
                                           : 0) == 3);
}

// Prepares a new booking but keeps the order number in the field and takes it over again, so that
// the next booking can go on the same order. The disposition number comes from the staged row, or
// is 0 without one.
void vebuchauftrag::MaskeLoeschen()
{
    const Cursor *d = gestagt(m_maske, Staging::Disp);
    const int nr = d ? d->value(QStringLiteral("disp_nr")).toInt() : 0;
    getDisp_Nr->setWert(nr);
    m_maske.werte().nDisp_Nr = nr;
    if (m_maske.plan()) { // the lookup run on the number in the field; the focus stays
        getAuft_Nr->setEnabled(true);
        // Runs the order field's hook, and with it `auftragKlicken`, as if the number had just
        // been entered. An empty field is simply refused there.
        getAuft_Nr->klicken(1);
        return;
    }
    butSuchenDisp->setEnabled(planwahlAn());
    getctrlErledigt->setEnabled(glFunktionenRechte(10));
    getctrlErledigt->setChecked(false);
    // the posts, office and customer keep their values until an order is taken over
    postenFreigeben();
    // The field has to be open again before it can take the focus below; `MaskeFuellen` may have
    // locked it for the booking shown before.
    getAuft_Nr->setEnabled(true);
    // the order kept in the field is taken over again; its planned jobs are offered only when the clerk accepts it
    m_ohnePlanwahl = true;
    getAuft_Nr->klicken(1);
    // The flag must hold for this one call only. Left set, it would also suppress the plan
    // selection when the clerk picks an order.
    m_ohnePlanwahl = false;
    getAuft_Nr->textfeld()->setFocus();
}

// Accepts the order in the field. The checks come first, so a refused order stages nothing. After
// them the tax code and the shared number are set in either mode, but head, object, posts and
// activity are copied only into a new booking; a stored one keeps its own header. Returns false
// for an empty, unknown or closed order.
bool vebuchauftrag::auftragKlicken(int)
{
    // the order accepted before (for the plan selection that follows a changed order)
    const QString vorher = m_maske.werte().cAuft_Nr.trimmed();
    // the order in the field: just taken by the lookup, or unchanged
    if (auftragsnummer().isEmpty()
        || !getAuft_Nr->suchenIn(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"),
                                 getAuft_Nr->text().leftJustified(20, u' ')))
        return false;
    Cursor *kopf = getAuft_Nr->cursor(QStringLiteral("auftkopf"));
    // For a new booking the live part refuses just 3, while the plan variant refuses everything
    // above 2. So an order with status 5 is refused in the plan variant, but in the live part it
    // passes with at most a notice.
    const int status = qRound(kopf->value(QStringLiteral("status")).toDouble());
    // a new booking refuses a closed order; the plan variant also one in work or with its work done
    if (!m_maske.form().lNeuButton() && (m_maske.plan() ? status > 2 : status == 3)) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
        // Blanks at the key's width empty the field. The shared order number is not touched, so it
        // still names the order accepted before.
        getAuft_Nr->setText(QString(20, u' '));
        getAuft_Nr->textfeld()->setFocus();
        return false;
    }
    if (arbeitErledigtHinweis && !m_maske.form().lNeuButton() && !m_maske.plan() && status == 5)
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!"));
    // Taken from the order head, because the staged order is replaced only further down and may
    // still hold the previous order.
    m_maske.werte().cUstc_Nr = steuercode(QStringLiteral("auftkopf"));
    const QString nr = vz::db::textOnRow(kopf, "auft_nr");
    getAuft_Nr->setText(nr);
    m_maske.werte().cAuft_Nr = nr;
    if (m_maske.ModusNeu()) {
        vz::buch::Buchungsentwurf &e = m_maske.entwurf();
        // The whole head replaces the staged order, so that the later readers of that row, such as
        // `postenFreigeben` and `labAuftragAnzeigen`, see the new order. A failure is reported and
        // the take-over goes on.
        if (Cursor *a = gestagt(m_maske, Staging::Auft))
            if (const vz::db::Status st = e.aendern(Staging::Auft, a->recno(), kopf->row()); !st)
                glMeldung(st.error().text);
        RowValues d;
        for (const char *f : {"auft_nr", "uhst_nr", "ehst_nr", "abam_nr", "kund_nr", "firm_nr"})
            d.insert(QString::fromLatin1(f), kopf->value(QString::fromLatin1(f)));
        // The form's rule decides which of the order's two expense posts counts. The chosen one
        // goes to the staged disposition under `uhst_nr` and to the field alike, so that both
        // agree.
        const QVariant ausgabe = kopf->value(m_postenregeln.ausgabepostenMaterial ? QStringLiteral("uhst_nrmat")
                                                                                  : QStringLiteral("uhst_nr"));
        d.insert(QStringLiteral("uhst_nr"), ausgabe);
        if (anfrageAusAuftrag)
            d.insert(QStringLiteral("anfrage_nr"), kopf->value(QStringLiteral("anfrage_nr")));
        // a planned job picked for another order is not this order's
        if (!m_maske.plan() && nr.trimmed() != vorher)
            d.insert(QStringLiteral("plan_nr"), 0);
        // Staged before the plan question further down, which reads `plan_nr` back from this row:
        // after a change of order it finds 0 there.
        dispSetzen(m_maske, d);
        // The object has to be in its field before the activity is handed over: the activity's
        // hook looks up the catalogue quantity by the object number it reads from this control.
        getObje_Nr->setSchluessel(vz::db::textOnRow(kopf, "obje_nr"));
        getStra_Nr->setSchluessel(vz::db::textOnRow(kopf, "stra_nr"));
        getOrts_Nr->setSchluessel(kopf->value(QStringLiteral("orts_nr")));
        if (!m_maske.plan())
            getKost_Nr->setSchluessel(vz::db::textOnRow(kopf, "kost_nr"));
        getAuft_text->setWert(vz::db::textOnRow(kopf, "auft_text").trimmed());
        getDisp_Nr->setWert(0);
        postenartenSetzen(vz::db::textOnRow(kopf, "rgart"));
        postenZeigen(kopf->value(QStringLiteral("ehst_nr")), ausgabe, kopf->value(QStringLiteral("abam_nr")),
                     kopf->value(QStringLiteral("kund_nr")));
        kostenstelleNachPost(vz::db::textOnRow(kopf, "uhst_nr"));
        postenFreigeben();
        // Runs the full pick of the activity with vehicle rule, unit, catalogue and hour rate, as
        // if the clerk had chosen it.
        if (m_maske.oTaetigkeit)
            m_maske.oTaetigkeit->uebernehmen(vz::db::textOnRow(kopf, "aart_nr"), vz::db::textOnRow(kopf, "satzart"),
                                             vz::db::textOnRow(kopf, "fuma_nr"));
        // another order, or none of its planned jobs picked yet: its plan selection
        if (planwahlNachAuftrag && !m_ohnePlanwahl && !m_maske.plan()
            && ProjektUmgebung().flag(QStringLiteral("AufträgeDisponieren"))) {
            const Cursor *d = gestagt(m_maske, Staging::Disp);
            const bool planGewaehlt = d && d->value(QStringLiteral("plan_nr")).toInt() != 0;
            // Say order 100 was accepted before. Picking 200 asks for a planned job; picking 100
            // again asks only while `plan_nr` is 0 and no longer once a job such as 7 is staged.
            // Leaving the selection without a choice keeps the order as taken over.
            if (nr.trimmed() != vorher || !planGewaehlt)
                if (const QString schluessel = planAuswahl(); !schluessel.isEmpty())
                    planUebernehmen(schluessel);
        }
    }
    // The plan variant ends here, without refreshing a cost centre and without the signal
    // `auftragUebernommen`.
    if (m_maske.plan()) {
        m_maske.form().speichernVerwerfenFreigeben();
        labAuftragAnzeigen();
        for (suchenfeld *f : {getObje_Nr, getStra_Nr, getOrts_Nr})
            f->Refresh();
        return true;
    }
    m_maske.form().speichernVerwerfenFreigeben();
    labAuftragAnzeigen();
    for (suchenfeld *f : {getObje_Nr, getStra_Nr, getOrts_Nr, getKost_Nr})
        f->Refresh();
    // Sent last, when rows, controls and shared values already hold the new order, so that
    // receivers can read them.
    if (m_maske.ModusNeu())
        emit auftragUebernommen();
    return true;
}

// The caption is settled in steps, the later ones overriding the earlier: standing, external or
// single order first, then the text for kind "B", and finally plain "Auftrag" when no order number
// is staged. The colour comes from the first step alone. The box is reset too, so a caller that
// wants it ticked or locked has to do that afterwards.
void vebuchauftrag::labAuftragAnzeigen()
{
    getctrlErledigt->setChecked(false);
    getctrlErledigt->setEnabled(!m_maske.plan() && glFunktionenRechte(10));
    const Cursor *a = gestagt(m_maske, Staging::Auft);
    const Cursor *kopf = getAuft_Nr->cursor(QStringLiteral("auftkopf"));
    QColor farbe;
    QString text;
    if (a && a->value(QStringLiteral("kz")).toBool()) {
        farbe = Qt::blue;
        text = QStringLiteral("Dauerauftrag");
        // A standing order can't be marked as done from here, whatever the user's rights.
        getctrlErledigt->setEnabled(false);
    } else {
        farbe = Qt::red;
        text = kopf && kopf->onRow() && kopf->value(QStringLiteral("typ")).toBool() ? QStringLiteral("Externauftrag")
                                                                                 : QStringLiteral("Einzelauftrag");
    }
    if (vz::db::textOnRow(a, "rgart").trimmed() == u"B")
        text = QStringLiteral("Vazidoauftrag");
    if (!a || vz::db::textOnRow(a, "auft_nr").trimmed().isEmpty())
        text = QStringLiteral("Auftrag");
    labAuftrag->setCaption(text);
    labAuftrag->setForeColor(farbe);
}

// Collects the header into the caller's two sets of values; nothing is staged here. The order gets
// a status only when the box is ticked: an unticked box inserts nothing, so it doesn't reopen an
// order.
void vebuchauftrag::speichern(RowValues &auft, RowValues &disp)
{
    if (!m_maske.plan() && getctrlErledigt->isChecked())
        auft.insert(QStringLiteral("status"), 3);
    // The order number is stored at its key width of 20 with trailing blanks, the form in which
    // `auftragKlicken` searches for it as well.
    disp.insert(QStringLiteral("auft_nr"), getAuft_Nr->text().leftJustified(20, u' '));
    disp.insert(QStringLiteral("disp_nr"), m_maske.werte().nDisp_Nr);
    disp.insert(QStringLiteral("text"), getAuft_text->wert());
    disp.insert(QStringLiteral("obje_nr"), getObje_Nr->schluesselText());
    disp.insert(QStringLiteral("stra_nr"), getStra_Nr->schluesselText());
    disp.insert(QStringLiteral("orts_nr"), getOrts_Nr->schluessel().toInt());
    if (!m_maske.plan())
        disp.insert(QStringLiteral("kost_nr"), getKost_Nr->schluesselText());
    const Cursor *a = gestagt(m_maske, Staging::Auft);
    // There is no control for the firm, so it comes from the staged order, and is null without
    // one.
    disp.insert(QStringLiteral("firm_nr"), a ? a->value(QStringLiteral("firm_nr")) : QVariant());
    // With the post row the clerk's entries count. Without it the four values are copied from the
    // staged order, so a disposition carries its order's posts, office and customer even in forms
    // that don't show them.
    if (getEHhst) { // the header's own fields
        disp.insert(QStringLiteral("ehst_nr"), getEHhst->schluesselText());
        disp.insert(QStringLiteral("uhst_nr"), getUHhst->schluesselText());
        disp.insert(QStringLiteral("abam_nr"), getAbam->schluesselText());
        disp.insert(QStringLiteral("kund_nr"), getKund->schluesselText());
        return;
    }
    for (const char *f : {"uhst_nr", "ehst_nr", "abam_nr", "kund_nr"})
        disp.insert(QString::fromLatin1(f), a ? a->value(QString::fromLatin1(f)) : QVariant());
}

// Lets the clerk choose a planned job of the order in the field and returns its key, empty when
// nothing was chosen. The key is passed on untrimmed, because `planUebernehmen` cuts it by
// position.
QString vebuchauftrag::planAuswahl()
{
    oeffneForm(QStringLiteral("toauftplanaw"), {1, getAuft_Nr->text()});
    const QString schluessel = ergebnisNehmen();
    return schluessel.trimmed().isEmpty() ? QString() : schluessel;
}

void vebuchauftrag::planWaehlen()
{
    const QString schluessel = planAuswahl();
    if (schluessel.isEmpty())
        return;
    // The job goes straight into the booking in hand, without a question about saving, because
    // entries already made stay. In the other case a new booking is begun first, and a refused
    // question leaves everything as it was.
    if (planInDieBuchung && m_maske.ModusNeu()) {
        planUebernehmen(schluessel);
        return;
    }
    // the new booking drops what is staged: the clerk may save it first
    if (!m_maske.speicherFrage())
        return;
    m_maske.form().neu();
    planUebernehmen(schluessel);
}

// Takes a planned job over in one of two ways. With `planInDieBuchung` a new booking has just its
// header replaced; otherwise the job is staged and shown like a loaded booking, with the date left
// open. False when the job is not found, before anything has been staged.
bool vebuchauftrag::planUebernehmen(const QString &schluessel)
{
    auto sitzung = getAuft_Nr->sitzung();
    const QString vorher = sitzung ? sitzung->selectedAlias() : QString();
    // Puts the session's selected alias back on each way out, early returns included, because the
    // searches below may change the selection. Holding the shared pointer keeps the session alive
    // until then.
    struct Zurueck {
        std::shared_ptr<vz::db::Session> s;
        QString alias;
        ~Zurueck()
        {
            if (s && !alias.isEmpty())
                (void)s->select(alias);
        }
    } zurueck{sitzung, vorher};
    const QString planAuftrag = schluessel.left(20);
    // The key is 20 places of order number and 6 of plan number, right-aligned with blanks.
    // Reading the number and writing it again evens out its form: "000012" and "12" both become "
    // 12".
    const QString planSchluessel =
        planAuftrag.leftJustified(20, u' ') + QString::number(schluessel.mid(20, 6).trimmed().toInt()).rightJustified(6, u' ');
    if (!getAuft_Nr->suchenIn(QStringLiteral("auftplan"), QStringLiteral("auftplan_1"), planSchluessel)) {
        glMeldung(QStringLiteral("Die Planung ist nicht vorhanden."));
        return false;
    }
    const Cursor *plan = getAuft_Nr->cursor(QStringLiteral("auftplan"));
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    const Cursor *kopf = nullptr;
    // A missing order head is no reason to refuse: `kopf` stays null, the staged order is left
    // alone, and the posts, office and customer of the disposition become null.
    if (getAuft_Nr->suchenIn(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), planAuftrag)) {
        kopf = getAuft_Nr->cursor(QStringLiteral("auftkopf"));
        if (Cursor *a = gestagt(m_maske, Staging::Auft))
            if (const vz::db::Status st = e.aendern(Staging::Auft, a->recno(), kopf->row()); !st)
                glMeldung(st.error().text);
    }
    RowValues d;
    for (const char *f : {"auft_nr", "obje_nr", "stra_nr", "orts_nr", "kost_nr", "text", "aart_nr", "fuma_nr",
                          "satzart", "plan_nr"})
        d.insert(QString::fromLatin1(f), plan->value(QString::fromLatin1(f)));
    const QString anfrage = vz::db::textOnRow(plan, "anfrage_nr");
    // The job's own inquiry number goes before the order's; the field is null when the job has
    // none and the order was not found.
    d.insert(QStringLiteral("anfrage_nr"), !anfrage.trimmed().isEmpty() ? QVariant(anfrage)
                                           : kopf                       ? kopf->value(QStringLiteral("anfrage_nr"))
                                                                        : QVariant());
    for (const char *f : {"ehst_nr", "uhst_nr", "kund_nr", "abam_nr"})
        d.insert(QString::fromLatin1(f), kopf ? kopf->value(QString::fromLatin1(f)) : QVariant());
    // The row has to be staged before the controls are set, because `postenAusDisposition` below
    // reads the posts from the staged disposition and order, not from `plan`.
    if (planInDieBuchung && m_maske.ModusNeu()) {
        // the booking in hand: its header controls take the job's; date, entries, quantity and unit stay
        dispSetzen(m_maske, d);
        const QString nr = vz::db::textOnRow(plan, "auft_nr");
        getAuft_Nr->setText(nr);
        m_maske.werte().cAuft_Nr = nr;
        getAuft_text->setWert(vz::db::textOnRow(plan, "text"));
        getObje_Nr->setSchluessel(vz::db::textOnRow(plan, "obje_nr"));
        getStra_Nr->setSchluessel(vz::db::textOnRow(plan, "stra_nr"));
        getOrts_Nr->setSchluessel(plan->value(QStringLiteral("orts_nr")));
        getKost_Nr->setSchluessel(vz::db::textOnRow(plan, "kost_nr"));
        for (suchenfeld *f : {getObje_Nr, getStra_Nr, getOrts_Nr, getKost_Nr})
            f->Refresh();
        // the header's posts, office and customer follow the job's order
        postenAusDisposition();
        // Not `uebernehmen`: that would run the activity's pick, which sets unit and quantity anew
        // and could lose what the clerk has entered.
        if (m_maske.oTaetigkeit)
            m_maske.oTaetigkeit->planUebernehmen(vz::db::textOnRow(plan, "aart_nr"), vz::db::textOnRow(plan, "satzart"),
                                                 vz::db::textOnRow(plan, "fuma_nr"));
        m_maske.werte().cUstc_Nr = steuercode(QStringLiteral("auftkopf"));
        labAuftragAnzeigen();
        m_maske.form().speichernVerwerfenFreigeben();
        return true;
    }
    // A planned job brings no booking date. The empty date is staged so that the date part shows
    // none when it fills itself from the row.
    d.insert(QStringLiteral("dispdat"), QDate());
    dispSetzen(m_maske, d);
    MaskeFuellen();
    if (m_maske.oDatum) {
        m_maske.oDatum->MaskeFuellen();
        // `MaskeFuellen` of the date part has just locked the field, as for a stored booking. Here
        // the clerk still has to enter the day, so it is opened again afterwards.
        m_maske.oDatum->setGesperrt(false);
    }
    if (m_maske.oTaetigkeit)
        m_maske.oTaetigkeit->MaskeFuellen();
    return true;
}

// Asks about unsaved entries before the other form opens; a refusal opens nothing. Afterwards a
// shown booking is filled again through `CursorFuellen`, while a booking still being entered is
// left alone.
void vebuchauftrag::infoAuftrag()
{
    if (!m_maske.speicherFrage())
        return;
    oeffneForm(QStringLiteral("veauftueau"), {getAuft_Nr->text(), 2});
    if (m_maske.form().lNeuButton())
        m_maske.form().CursorFuellen();
}

void vebuchauftrag::infoDisposition()
{
    if (!m_maske.speicherFrage())
        return;
    oeffneForm(QStringLiteral("veauftuedi"), {getAuft_Nr->text(), getDisp_Nr->wert().toInt(), true});
}

// ------------------------------------------------------------------- date part

vebuchdatum::vebuchdatum(vebuchmaske &maske) : QWidget(&maske), m_maske(maske)
{
    auto *h = reihe(this);
    // a date field from the start of the booking period with its holiday label
    const auto datumsfeld = [&](const QString &caption, const char *name, const char *feiertag,
                                std::function<bool()> pruefen, labfuehrungstext *&label) {
        h->addWidget(new labfuehrungstext(caption, this));
        auto *f = new getdatumkalenderwtag(this);
        f->setObjectName(QString::fromLatin1(name));
        f->feiertage = true;
        f->getDatum->setDatum(ProjektUmgebung().date(QStringLiteral("BuchungsPeriode")));
        // The extra check runs as part of the field's own validation. It uses the label and field
        // members, which are set by the time the clerk can leave the field.
        f->getDatum->zusatzValid = std::move(pruefen);
        h->addWidget(f);
        label = new labfuehrungstext(QString(), this);
        label->setObjectName(QString::fromLatin1(feiertag));
        h->addWidget(label);
        return f;
    };
    getDispDat = datumsfeld(QStringLiteral("Datum"), "getDispDat", "labFeiertag", [this] { return datumPruefen(); },
                            labFeiertag);
    if (m_maske.plan()) {
        // The second field exists in the plan variant only. Its check works like that of the first
        // but stages nothing and leaves the shared date alone.
        getbisDispDat = datumsfeld(QStringLiteral("bis Datum"), "getbisDispDat", "labFeiertagBis",
                                   [this] { return bisDatumPruefen(); }, labFeiertagBis);
        h->addWidget(new labfuehrungstext(QStringLiteral("Uhrzeit"), this));
        Getzeit1 = new ::getzeit(this);
        Getzeit1->setObjectName(QStringLiteral("Getzeit1"));
        h->addWidget(Getzeit1);
    }
    h->addStretch(1);
    // The date stays locked until a new booking opens it through `MaskeLoeschen` or a planned job
    // is taken over.
    setGesperrt(true);
}

QDate vebuchdatum::datum() const { return getDispDat->getDatum->datum(); }

// Field and calendar button are switched together; otherwise a locked date could still be changed
// through the calendar. The until field is null outside the plan variant.
void vebuchdatum::setGesperrt(bool gesperrt)
{
    for (getdatumkalenderwtag *f : {getDispDat, getbisDispDat})
        if (f) {
            f->getDatum->setEnabled(!gesperrt);
            f->Cmddatum1->setEnabled(!gesperrt);
        }
}

// Shows the staged date and makes it the shared one, without the checks for period and future: a
// stored booking may lie in a closed period. Without a staged row both dates are invalid.
void vebuchdatum::MaskeFuellen()
{
    const Cursor *d = gestagt(m_maske, Staging::Disp);
    const QDate datum = d ? d->value(QStringLiteral("dispdat")).toDate() : QDate();
    getDispDat->getDatum->setDatum(datum);
    getDispDat->taganzeigen();
    m_maske.werte().dDispDat = datum;
    setGesperrt(true);
}

// Just opens the field; the day shown last stays in it for the next booking.
void vebuchdatum::MaskeLoeschen() { setGesperrt(false); }

void vebuchdatum::speichern(RowValues &, RowValues &disp) { disp.insert(QStringLiteral("dispdat"), datum()); }

bool vebuchdatum::datumPruefen() { return datumFeldPruefen(*getDispDat, *labFeiertag, true); }

bool vebuchdatum::bisDatumPruefen() { return datumFeldPruefen(*getbisDispDat, *labFeiertagBis, false); }

// Checks one date field, the limits first and the holiday after. With `stagen` the day also goes
// into the staged row and the shared values; the until field is checked without that. An invalid
// date, or one that had to be corrected, returns false.
bool vebuchdatum::datumFeldPruefen(getdatumkalenderwtag &feld, labfuehrungstext &feiertag, bool stagen)
{
    const QDate d = feld.getDatum->datum();
    if (!d.isValid())
        return false;
    const QDate beginn = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    const QDate heute = vz::Clock::today();
    // Returns false so that the callers can correct and refuse in one statement. With a period
    // starting on 1 March, 28 February becomes 1 March and is still refused; holiday label and
    // shared date follow when the check runs again on the new value.
    auto korrigieren = [this, &feld, stagen](const QDate &neu) {
        feld.getDatum->setDatum(neu);
        if (stagen)
            dispSetzen(m_maske, {{QStringLiteral("dispdat"), neu}});
        return false;
    };
    if (beginn.isValid() && d < beginn) {
        glMeldung(QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !"));
        return korrigieren(beginn);
    }
    // Today itself is allowed. Forms that plan ahead set `zukunftErlaubt` and skip this limit, but
    // not the start of the period.
    if (d > heute && !zukunftErlaubt) {
        glMeldung(QStringLiteral("Sie können nicht in die Zukunft buchen !"));
        return korrigieren(heute);
    }
    // Cleared before the search, so that an ordinary day doesn't inherit the special-day value of
    // the date checked before.
    if (stagen)
        m_maske.werte().cZsonZras_Nr.clear();
    feiertag.setCaption(QString());
    auto sitzung = m_maske.entwurf().sitzung().shared_from_this();
    const QString zson = vz::db::trimRight(mtFeiertag(*sitzung, d));
    if (!zson.isEmpty()) {
        const auto r = sitzung->query(
            vz::db::Query(QStringLiteral("SELECT \"bez\", \"zras_nr\" FROM {zson} WHERE \"zson_nr\" = ?"), {zson}));
        if (r && !r->rows.isEmpty()) {
            feiertag.setCaption(vz::db::trimRight(r->rows.front().value(0).toString()));
            if (stagen)
                m_maske.werte().cZsonZras_Nr = r->rows.front().value(1).toString();
        } else {
            // A holiday number without a readable row in `zson` still marks the day, with the
            // placeholder text, and the shared value stays empty. The date itself is accepted.
            feiertag.setCaption(QString::fromUtf16(fehltText));
        }
    }
    if (!stagen)
        return true;
    dispSetzen(m_maske, {{QStringLiteral("dispdat"), d}});
    m_maske.werte().dDispDat = d;
    return true;
}

// --------------------------------------------------------------- activity part

vebuchtaetigkeit::vebuchtaetigkeit(vebuchmaske &maske) : QWidget(&maske), m_maske(maske)
{
    auto *h = reihe(this);
    h->addWidget(new labfuehrungstext(QStringLiteral("Tätigkeit"), this));
    getAart_Nr = lookup("suchenaart", "getAart_Nr", this, h);
    getAart_Nr->pflichtfeld = true;
    if (!m_maske.plan()) // the plan variant's list also shows deactivated activities
        getAart_Nr->setEigenschaft(QStringLiteral("deaktiv"), false);
    // The class's own handling has to accept the entry first; otherwise the vehicle, unit and rate
    // rules don't run. This differs from the order field, whose own hook decides alone.
    getAart_Nr->eigenesKlicken = [this](int modus) {
        if (!getAart_Nr->klassenKlicken(modus))
            return false;
        return taetigkeitKlicken(modus);
    };
    labFZGPers = new labfuehrungstext(QStringLiteral("FZG./Maschine"), this);
    labFZGPers->setObjectName(QStringLiteral("labFZGPers"));
    h->addWidget(labFZGPers);
    getFuma_Nr = lookup("suchenfuma", "getFuma_Nr", this, h);
    getFuma_Nr->pflichtfeld = true;
    getFuma_Nr->eigenesKlicken = [this](int modus) {
        if (!getFuma_Nr->klassenKlicken(modus))
            return false;
        // The flag is read at each pick, so a form may set it after this part was built. An empty
        // vehicle needs no check for its disposal date.
        if (!abgangAblehnen || getFuma_Nr->schluesselLeer())
            return true;
        return fahrzeugAktiv();
    };
    getMenge = new getmenge(this);
    getMenge->setObjectName(QStringLiteral("getMenge"));
    getMenge->setEnabled(false);
    h->addWidget(getMenge);
    getcboEinheit = new getcboeinheit(this);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    getcboEinheit->setEnabled(false);
    h->addWidget(getcboEinheit);
    // Disabling works on two levels, the lookup's inner controls and the lookup itself.
    // `fahrzeugOderPerson` switches both together as well.
    getFuma_Nr->SetAll(QStringLiteral("Enabled"), false);
    getFuma_Nr->setEnabled(false);
    if (m_maske.plan()) {
        fehltImPlan({labFZGPers, getFuma_Nr, getMenge, getcboEinheit});
        h->addWidget(new labfuehrungstext(QStringLiteral("Tätigkeitsgruppe"), this));
        Suchengrup1 = lookup("suchengrup", "Suchengrup1", this, h);
    }
    h->addStretch(1);
}

QString vebuchtaetigkeit::taetigkeit() const { return getAart_Nr->schluesselText().trimmed(); }

// Adds the person lookup beside the vehicle, once and not in the plan variant. Its existence
// changes how the part works: with it the activity's rule chooses between vehicle and person in
// `fahrzeugOderPerson`; without it the rule just opens or closes the vehicle field.
void vebuchtaetigkeit::personFeldAnlegen()
{
    if (getPers_Nr || m_maske.plan())
        return;
    auto *h = static_cast<QHBoxLayout *>(layout());
    getPers_Nr = suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers_Nr->setObjectName(QStringLiteral("getPers_Nr"));
    getPers_Nr->pflichtfeld = true;
    // Placed directly behind the vehicle field, so that the two appear in the same place when one
    // is hidden and the other shown. The cast relies on the row layout from the constructor.
    h->insertWidget(h->indexOf(getFuma_Nr) + 1, getPers_Nr);
    getPers_Nr->setVisible(false);
    getPers_Nr->setEnabled(false);
}

// Refuses a vehicle for which `abgangsmeldung` returns a message on the booking day, and empties
// the field then. A vehicle not found in the master data is accepted, since there is no date to
// check. The key is the kind at width 1 followed by the number at width 20.
bool vebuchtaetigkeit::fahrzeugAktiv()
{
    const QString satzart = getFuma_Nr->artfeld() ? getFuma_Nr->artfeld()->wert().toString() : QString();
    vz::buch::Fahrzeugstamm fuma;
    fuma.satzart = satzart;
    fuma.fuma_nr = getFuma_Nr->schluesselText();
    if (!getFuma_Nr->suchenIn(QStringLiteral("fuma"), QStringLiteral("fuma_1"),
                              vz::buch::schluesselfeld(satzart, 1) + vz::buch::schluesselfeld(fuma.fuma_nr, 20)))
        return true;
    fuma.vkdat = getFuma_Nr->cursor(QStringLiteral("fuma"))->value(QStringLiteral("vkdat")).toDate();
    // The shared booking date counts; today stands in as long as no valid date has been accepted.
    const QDate tag = m_maske.werte().dDispDat.isValid() ? m_maske.werte().dDispDat : vz::Clock::today();
    const QString meldung = vz::buch::abgangsmeldung(fuma, tag);
    if (meldung.isEmpty())
        return true;
    glMeldung(meldung);
    getFuma_Nr->schluesselLeeren();
    getFuma_Nr->Refresh();
    return false;
}

// Reads the rule of the activity in the field without running its pick, so showing a booking
// doesn't change unit, quantity or rate. Empty for no activity or an unknown one.
QString vebuchtaetigkeit::fahrzeugregel() const
{
    const QString nr = getAart_Nr->schluesselText();
    if (nr.trimmed().isEmpty() || !getAart_Nr->suchenIn(QStringLiteral("aart"), QStringLiteral("aart_1"), nr))
        return QString();
    return vz::db::textOnRow(getAart_Nr->cursor(QStringLiteral("aart")), "fumabuch").trimmed();
}

// Switches between vehicle and person by the activity's rule: "P" opens the person, another letter
// opens the vehicle restricted to that kind, and an empty rule opens neither. `gewaehlt` tells a
// pick from showing a stored booking. It needs `getPers_Nr`, so callers test for it first.
void vebuchtaetigkeit::fahrzeugOderPerson(const QString &fumabuch, bool gewaehlt)
{
    const bool person = fumabuch == u"P";
    const bool fahrzeug = !fumabuch.isEmpty() && !person;
    if (fahrzeug)
        getFuma_Nr->setEigenschaft(QStringLiteral("satzart"), fumabuch);
    getFuma_Nr->SetAll(QStringLiteral("Enabled"), fahrzeug);
    getFuma_Nr->setEnabled(fahrzeug);
    // without a rule the vehicle field stays in sight after a choice, not on a shown booking
    getFuma_Nr->setVisible(!person && (fahrzeug || gewaehlt));
    getPers_Nr->SetAll(QStringLiteral("Enabled"), person);
    getPers_Nr->setEnabled(person);
    getPers_Nr->setVisible(person);
    labFZGPers->setCaption(person ? QStringLiteral("Person") : QStringLiteral("FZG./Maschine"));
    // After a pick the side that no longer applies is emptied, so that a vehicle or person of the
    // previous activity isn't stored with the new one. When a booking is shown the stored keys
    // stay untouched.
    if (gewaehlt) {
        if (!fahrzeug) {
            if (getFuma_Nr->artfeld())
                getFuma_Nr->artfeld()->setWert(QStringLiteral(" "));
            getFuma_Nr->setSchluessel(QString(10, u' '));
        }
        if (!person)
            getPers_Nr->setSchluessel(QString(10, u' '));
    }
    getFuma_Nr->Refresh();
    getPers_Nr->Refresh();
}

// Takes activity and vehicle of an order over. The activity is picked first, as if entered by
// hand; the vehicle has to come after it, because the pick may blank the vehicle field when its
// rule asks for none.
void vebuchtaetigkeit::uebernehmen(const QString &aartNr, const QString &satzart, const QString &fumaNr)
{
    getAart_Nr->setSchluessel(aartNr);
    if (!aartNr.trimmed().isEmpty()) {
        getAart_Nr->setText(aartNr.trimmed());
        getAart_Nr->klicken(1);
    }
    if (m_maske.plan())
        return; // no vehicle from the order
    if (getFuma_Nr->artfeld())
        getFuma_Nr->artfeld()->setWert(satzart);
    getFuma_Nr->setSchluessel(fumaNr);
    getFuma_Nr->Refresh();
}

// Sets activity and vehicle as values without running the pick, so quantity and unit of the
// booking in hand stay. The shared activity must therefore be set here, which the pick would
// otherwise do.
void vebuchtaetigkeit::planUebernehmen(const QString &aartNr, const QString &satzart, const QString &fumaNr)
{
    getAart_Nr->setSchluessel(aartNr);
    getAart_Nr->Refresh();
    m_maske.werte().cAart_Nr = aartNr;
    if (getFuma_Nr->artfeld())
        getFuma_Nr->artfeld()->setWert(satzart);
    getFuma_Nr->setSchluessel(fumaNr);
    getFuma_Nr->Refresh();
}

void vebuchtaetigkeit::MaskeFuellen()
{
    const Cursor *d = gestagt(m_maske, Staging::Disp);
    getAart_Nr->setSchluessel(vz::db::textOnRow(d, "aart_nr"));
    getAart_Nr->Refresh();
    if (m_maske.plan()) {
        m_maske.werte().cAart_Nr = vz::db::textOnRow(d, "aart_nr");
        return;
    }
    if (getFuma_Nr->artfeld())
        getFuma_Nr->artfeld()->setWert(vz::db::textOnRow(d, "satzart"));
    getFuma_Nr->setSchluessel(vz::db::textOnRow(d, "fuma_nr"));
    getFuma_Nr->Refresh();
    if (getPers_Nr) {
        getPers_Nr->setSchluessel(vz::db::textOnRow(d, "pers_nr"));
        // Has to follow the activity and the keys above: the rule is read from the activity field,
        // and `false` keeps the stored vehicle and person while the matching field is shown.
        fahrzeugOderPerson(fahrzeugregel(), false);
    }
    getMenge->setWert(d ? d->value(QStringLiteral("menge")).toDouble() : 0.0);
    getcboEinheit->setWert(d ? d->value(QStringLiteral("einheit")).toInt() : 0);
    m_maske.werte().cAart_Nr = vz::db::textOnRow(d, "aart_nr");
}

// Fills from the staged row, which for a new booking holds its starting values, and then keeps the
// vehicle closed until an activity with a vehicle rule is picked.
void vebuchtaetigkeit::MaskeLoeschen()
{
    MaskeFuellen();
    getFuma_Nr->setEnabled(false);
}

void vebuchtaetigkeit::speichern(RowValues &, RowValues &disp)
{
    disp.insert(QStringLiteral("aart_nr"), getAart_Nr->schluesselText());
    if (m_maske.plan())
        return;
    disp.insert(QStringLiteral("fuma_nr"), getFuma_Nr->schluesselText());
    disp.insert(QStringLiteral("satzart"), getFuma_Nr->artfeld() ? getFuma_Nr->artfeld()->wert().toString() : QString());
    // A person is stored only while its field is open, that is under rule "P". Otherwise an empty
    // text goes into the row and replaces a person stored there before.
    if (getPers_Nr)
        disp.insert(QStringLiteral("pers_nr"), getPers_Nr->isEnabled() ? getPers_Nr->schluesselText() : QString());
    disp.insert(QStringLiteral("menge"), getMenge->wert().toDouble());
    disp.insert(QStringLiteral("einheit"), getcboEinheit->wert().toInt());
}

// Derives everything that hangs on the activity, in a fixed order: vehicle rule, shared activity,
// unit, catalogue quantity, hour rate. The shared activity is set before the rate is asked for, so
// that the person part works with the new one. False for an empty or unknown activity, with
// nothing changed.
bool vebuchtaetigkeit::taetigkeitKlicken(int)
{
    const QString nr = getAart_Nr->schluesselText();
    if (nr.trimmed().isEmpty() || !getAart_Nr->suchenIn(QStringLiteral("aart"), QStringLiteral("aart_1"), nr))
        return false;
    const Cursor *aart = getAart_Nr->cursor(QStringLiteral("aart"));
    if (m_maske.plan()) { // the shared activity only: no vehicle, unit, catalogue or rate
        m_maske.werte().cAart_Nr = vz::db::textOnRow(aart, "aart_nr");
        return true;
    }
    // 1. the vehicle rule
    const QString fumabuch = vz::db::textOnRow(aart, "fumabuch").trimmed();
    if (getPers_Nr) {
        fahrzeugOderPerson(fumabuch, true);
    } else if (fumabuch.isEmpty()) {
        getFuma_Nr->setEnabled(false);
    } else {
        getFuma_Nr->setEigenschaft(QStringLiteral("satzart"), fumabuch);
        getFuma_Nr->setEnabled(true);
    }
    getFuma_Nr->Refresh();
    // 2. the shared activity follows the accepted one, with or without time
    // account (the person part looks at the account itself)
    m_maske.werte().cAart_Nr = vz::db::textOnRow(aart, "aart_nr");
    // 3. the unit
    const int einheit = aart->value(QStringLiteral("einheit")).toInt();
    // Unit 0 means that the activity is booked without a quantity: the field is closed and set to
    // 0. Otherwise an entered quantity stays. This has to run before `objeaart`, which fills in a
    // quantity of 0 and may replace the unit set here.
    if (einheit != 0) {
        getMenge->setEnabled(true);
        getcboEinheit->setWert(einheit);
    } else {
        getMenge->setEnabled(false);
        getMenge->setWert(0.0);
        getcboEinheit->setWert(0);
    }
    // 4. the catalogue quantity
    objeaart();
    // 5. the hour rate of a new booking
    if (!m_maske.form().lNeuButton())
        if (auto *p = dynamic_cast<Buchungslistenteil *>(m_maske.oPersonen))
            p->stundensatzermitteln();
    // Sent after all steps, so receivers find vehicle, unit and quantity already set.
    emit fahrzeugregelGewaehlt(fumabuch);
    return true;
}

// Proposes hours, quantity and unit from the catalogue entry for object and activity. With
// `objektleistungen` this is `objeaart`; otherwise it is `karb`, and only under setting `LV` "O".
// Without an object, an activity or a matching entry the values from the activity stand.
void vebuchtaetigkeit::objeaart()
{
    if ((!objektleistungen && ProjektUmgebung().text(QStringLiteral("LV")) != u"O") || !m_maske.oAuftrag)
        return;
    const QString obje = m_maske.oAuftrag->getObje_Nr->schluesselText();
    const QString aart = getAart_Nr->schluesselText();
    if (obje.trimmed().isEmpty() || aart.trimmed().isEmpty())
        return;
    // The object takes 20 places and the activity 10, 30 together; the `karb` key has an "L" in
    // front and so 31. Without the padding a short object number would run into the activity.
    const QString schluessel = obje.leftJustified(20, u' ') + aart.leftJustified(10, u' ');
    const QString alias = objektleistungen ? QStringLiteral("objeaart") : QStringLiteral("karb");
    if (!getAart_Nr->suchenIn(alias, objektleistungen ? QStringLiteral("objeaart_2") : QStringLiteral("karb_6"),
                              objektleistungen ? schluessel : QStringLiteral("L") + schluessel))
        return;
    const Cursor *z = getAart_Nr->cursor(alias);
    if (istVorgabe)
        istVorgabe(z->value(QStringLiteral("persstd")).toDouble());
    // An entered quantity is kept. With 12.5 in the catalogue a field at 0 becomes 12.5 and a
    // field at 3 stays 3. The unit, in contrast, is replaced by the catalogue's in both cases.
    if (getMenge->wert().toDouble() == 0)
        getMenge->setWert(z->value(objektleistungen ? QStringLiteral("menge") : QStringLiteral("lv_menge")).toDouble());
    getcboEinheit->setWert(
        z->value(objektleistungen ? QStringLiteral("einheit") : QStringLiteral("lv_einheit")).toInt());
}

} // namespace vz::kl
