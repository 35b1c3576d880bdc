/*
 * Books working hours of staff on orders, in two variants that share this class and differ by the
 * switches in m_regeln. Browsing moves the auftpers cursor; cursorfuellen then loads the
 * disposition of its row into the draft m_entwurf and shows the person in the mask. Saving runs
 * over the draft: the checks and additions from teamtesten to schreiboptionen prepare it, and
 * gespeichertPositionieren and nachSpeichern bring cursor and screen back in step. Was steers the
 * end of a save: 0 for browsing, 1 when opened on an existing line, 2 when opened for a new one.
 * Init has to succeed before the other steps, as it creates the mask they work on.
 */
#include "forms/buchen/veauftpe.h"

#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/schnellerfassunguebernahme.h"
#include "programs/bhutil46/bhfumaaktiv.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"
#include "klassen/glauswahl/escapewache.h"
#include "klassen/glauswahl/frmauswahl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using vz::buch::Staging;

namespace {

// Takes the rules as a parameter because the result goes to the base constructor, which runs
// before the member m_regeln is initialised.
Buchungsformart personenbuchungsart(const Personenbuchungsregeln &regeln)
{
    Buchungsformart a;
    a.name = QStringLiteral("veauftpe");
    a.titel = QStringLiteral("Personen buchen");
    a.hauptalias = QStringLiteral("auftpers");
    a.hauptorder = QStringLiteral("auftpers_2");
    a.teile = {QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
               QStringLiteral("oPersonen")};
    a.zusatztabellen = {{QStringLiteral("auftperstest"), QStringLiteral("auftpers")}};
    a.teamtest = true;
    a.ohneWahlUmbuchen = true;
    a.suchauswahl = QStringLiteral("Alle,Auftrag,Person,Alle Buchungen");
    a.tourHinweis = regeln.tourHinweis;
    if (regeln.dispositionWaehlen) // the older form's planned-budget question
        a.planfrage = QStringLiteral("Wollen Sie das geplante Budget zu diesem Auftrag jetzt ausbuchen?");
    if (regeln.objektleistungen)
        a.zusatztabellen.append({QStringLiteral("objeaart"), QStringLiteral("objeaart")});
    // the header's posts, office and customer; the enabling rule also when a booking is shown
    vz::kl::vebuchauftrag::Postenregeln posten;
    // Fixed for both variants, unlike the four switches that follow. Those hang on
    // kopfNachEinstellungen, and postMitObjektVergleichen is its inverse, so a header either
    // follows the settings or compares the post with the object.
    posten.freigabeBeimZeigen = true;
    posten.beschriftungNachEinstellung = regeln.kopfNachEinstellungen;
    posten.kostNachPost = regeln.kopfNachEinstellungen;
    posten.kostLabelImHinweis = regeln.kopfNachEinstellungen;
    posten.postMitObjektVergleichen = !regeln.kopfNachEinstellungen;
    a.kopfposten = posten;
    return a;
}

// Evens out padding and case before a comparison: "ab1  " and "AB1" both become "AB1".
QString code(const QString &s) { return s.trimmed().toUpper(); }

// The key of a staff line in tag auftpers_1: order 20, number 6, person 10, line 6.
QString staffschluessel(const QString &auftNr, int dispNr, const QString &persNr, int lfdNr)
{
    return vz::buch::dispositionsschluessel(auftNr, dispNr) + persNr.leftJustified(10, u' ', true)
           + QString::number(lfdNr).rightJustified(6, u' ');
}

} // namespace

// Starts from the defaults of the struct and overrides the switches that differ, so a switch added
// later has its default here too unless it is set below. The form name veauftpe_nb uses this set.
Personenbuchungsregeln Personenbuchungsregeln::aelteresFormular()
{
    Personenbuchungsregeln r;
    r.nachberechnung = true;
    r.dispositionWaehlen = true;
    // Reaches into the save: kopfErgaenzen then clears plan and request numbers on a new
    // disposition, and schreiboptionen leaves the order status alone and closes no plan.
    r.auftragMelden = false;
    // Governs several places at once: the plan and time card buttons, the done box, some looks of
    // the person part, and the right click handled in eventFilter.
    r.abschlussUndPlan = false;
    r.knopfhilfen = false;
    r.monatAmBuchungstag = false;
    r.tourHinweis = false;
    r.hinweise = false;
    r.steuerNachAuftragsart = false;
    r.zuschlagUeber24Warnen = false;
    r.nurInterneSaetze = true;
    r.objektleistungen = true;
    r.kopfNachEinstellungen = false;
    return r;
}

// Sets up the head row and the size; the mask, buttons and search area wait for Init, which can
// report failure by its return value.
veauftpe::veauftpe(const QVariantList &argumente, Personenbuchungsregeln regeln)
    : vebucheinzel(personenbuchungsart(regeln)), m_regeln(regeln), m_argumente(argumente)
{
    kopfzeileAnlegen();
    resize(1100, 760);
}

veauftpe::~veauftpe() = default;

// The cast is unchecked and both pointers are dereferenced, so this may be called once Init has
// found oPersonen. Code that can run earlier tests oBuchen and oPersonen first, as neu and
// cursorfuellen do.
vz::kl::vebuchpers &veauftpe::personen() const { return *static_cast<vz::kl::vebuchpers *>(oBuchen->oPersonen); }

// Returns false if the base, the person part or the staff table is missing. With four arguments
// (order, disposition number, person, line number) the form opens on that line or starts a new
// booking on the order; with fewer it opens for browsing.
bool veauftpe::Init()
{
    Was = 0;
    if (!vebucheinzel::Init())
        return false;
    oBuchen = teilmaskeErzeugen();
    // Relies on the base Init having installed a QVBoxLayout; the cast does not check it. The
    // stretch of 1 gives spare height to the mask, while buttons and search area, added after it,
    // stay below.
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->addWidget(oBuchen, 1);
    if (!oBuchen->oPersonen) {
        glMeldung(QStringLiteral("Die Personenbuchung ist nicht vorhanden."));
        return false;
    }
    knoepfeAnlegen(v);
    suchbereichAnlegen(v);
    kopfteileEinrichten();

    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return false;
    if (m_argumente.size() >= 4) {
        const QString auftNr = m_argumente.value(0).toString();
        const QString schluessel = staffschluessel(auftNr, m_argumente.value(1).toInt(),
                                                   m_argumente.value(2).toString(), m_argumente.value(3).toInt());
        // the key order stays the view's order
        if (const vz::db::Status st = zeilen->setOrder(QStringLiteral("auftpers_1")); !st)
            glDatenfehler(st.error());
        const auto gefunden = zeilen->seek(schluessel);
        // A failed seek and a missing line are treated alike: both give 2 and lead to a new
        // booking on the order.
        Was = gefunden && *gefunden ? 1 : 2;
        if (Was == 2) {
            neuAufAuftrag(auftNr);
            return true;
        }
        cursorfuellen();
        return true;
    }
    // False does not mean that there is nothing to show: the cursor may stand on the oldest staff
    // line. That line is displayed below, but with navigation, save, discard and delete switched
    // off.
    if (!letzteGebuchteZeile()) {
        lNavButton = false;
        lSpeichernButton = false;
        lVerwerfenButton = false;
        lLoeschenButton = false;
    }
    // A row without an order number has no disposition to load, so it is passed over and the form
    // stays empty.
    if (zeilen->onRow() && !zeilen->value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty())
        cursorfuellen();
    Refresh();
    return true;
}

// Chooses the line the form opens on when browsing. True means a line with a status 5 disposition
// was found and the cursor stands on it; the fallback to the oldest line returns false, which Init
// uses to switch the buttons off.
bool veauftpe::letzteGebuchteZeile()
{
    vz::db::Cursor *zeilen = hauptTabelle();
    const auto sitzung = datensitzung();
    // the newest staff line in the view's order whose disposition has status 5, in one statement
    const auto r = sitzung->query(vz::db::Query(QStringLiteral(
        "SELECT p.\"auft_nr\", p.\"disp_nr\", p.\"pers_nr\", p.\"lfd_nr\" FROM {auftpers} p JOIN {auftdisp} d "
        "ON d.\"auft_nr\" = p.\"auft_nr\" AND d.\"disp_nr\" = p.\"disp_nr\" WHERE d.\"auftstatus\" = 5 "
        "ORDER BY p.\"dispdat\" DESC NULLS LAST, p.\"pers_nr\" DESC, p.\"auft_nr\" DESC, p.\"disp_nr\" DESC, "
        "p.\"vz_recno\" DESC LIMIT 1")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        // none: the oldest staff line
        if (const vz::db::Status st = zeilen->first(); !st)
            glDatenfehler(st.error());
        return false;
    }
    const auto &z = r->rows.front();
    // The query yields just the key; the seek moves the form's own cursor there, so that later
    // steps continue from this row in the view's order.
    return zeileSuchen(staffschluessel(z.value(0).toString(), z.value(1).toInt(), z.value(2).toString(),
                                       z.value(3).toInt()));
}

// Finds a staff line by key without changing the order the user browses in. With praefix a shorter
// key will do: 26 characters find the first line of a disposition, 36 the first line of one person
// on it. False covers both a missing line and an error, and the error has been shown by then.
bool veauftpe::zeileSuchen(const QString &schluessel, bool praefix)
{
    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return false;
    tabelleWaehlen(zeilen->alias());
    // Remembered before the switch, because the key seek needs auftpers_1 while browsing goes by
    // another order. The restore below runs after failure as well; without it the next step
    // forward or back would follow the key order.
    const QString order = zeilen->order();
    bool ok = false;
    if (vz::db::Status st = zeilen->setOrder(QStringLiteral("auftpers_1")); !st)
        glDatenfehler(st.error());
    else if (const auto gefunden = zeilen->seek(schluessel, praefix ? vz::db::SeekMode::Prefix : vz::db::SeekMode::Exact,
                                                 false);
             !gefunden)
        glDatenfehler(gefunden.error());
    else
        ok = *gefunden;
    // back in the view's order, on the row found
    if (order.compare(QStringLiteral("auftpers_1"), Qt::CaseInsensitive) != 0)
        if (const vz::db::Status st = zeilen->setOrder(order); !st)
            glDatenfehler(st.error());
    return ok;
}

// Gives the current line in the same 42 character form that zeileSuchen takes, or an empty string
// when the cursor is on no row.
QString veauftpe::zeilenschluessel() const
{
    const vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen || !zeilen->onRow())
        return QString();
    return staffschluessel(zeilen->value(QStringLiteral("auft_nr")).toString(),
                           zeilen->value(QStringLiteral("disp_nr")).toInt(),
                           zeilen->value(QStringLiteral("pers_nr")).toString(),
                           zeilen->value(QStringLiteral("lfd_nr")).toInt());
}

bool veauftpe::tageImLevelStagen() { return personen().tageImLevelStagen(); }

void veauftpe::neu()
{
    // Both pointers are tested because personen() dereferences them unchecked.
    if (oBuchen && oBuchen->oPersonen)
        personen().eingabenVergessen();
    vebucheinzel::neu();
}

// The central display step, run after each move of the cursor and after other forms return. It
// goes from the row to the disposition key, from there to the draft, then checks the master data
// and selects the person. The order counts: stammdatenPruefen reads the draft that
// dispositionLaden fills.
void veauftpe::cursorfuellen()
{
    if (oBuchen && oBuchen->oPersonen)
        personen().eingabenVergessen();
    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return;
    tabelleWaehlen(zeilen->alias());
    // Steps back off a deleted row to the one before it. The result can be ignored, since the
    // following test catches a cursor that ended on no row.
    if (zeilen->isDeleted() && !zeilen->bof())
        (void)zeilen->skip(-1);
    if (!zeilen->onRow()) {
        // The empty key stands for no disposition, so the mask does not go on showing the previous
        // booking.
        dispositionLaden(QString());
        return;
    }
    // Both values outlive this call: gespeichertPositionieren falls back on the person, and
    // nachUmbuchen needs person and line number to find the line again under its new disposition.
    m_persNr = zeilen->value(QStringLiteral("pers_nr")).toString();
    m_lfdNr = zeilen->value(QStringLiteral("lfd_nr")).toInt();
    dispositionLaden(vz::buch::dispositionsschluessel(zeilen->value(QStringLiteral("auft_nr")).toString(),
                                                      zeilen->value(QStringLiteral("disp_nr")).toInt()));
    stammdatenPruefen();
    personZeigen(m_persNr);
    // Selects the staff table once more at the end, so the caller finds it selected whatever the
    // steps between have done.
    tabelleWaehlen(zeilen->alias());
}

// Reports keys whose master record is gone; it changes nothing, and the booking stays on screen. A
// missing order ends the check after one message, while object and activity are tested
// independently and can both be reported.
void veauftpe::stammdatenPruefen()
{
    const vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp);
    const auto sitzung = datensitzung();
    if (!d || !d->onRow() || !sitzung)
        return;
    // whether a key of the shown disposition is found in its table (an empty key counts as found)
    const auto da = [&](const char *tabelle, const char *feld, const QVariant &wert) {
        if (wert.toString().trimmed().isEmpty())
            return true;
        // Table and column names are put into the text and come from the literals in the calls
        // below; the value itself is bound. Trailing blanks are cut from it first, because the
        // draft may hold keys padded to full width.
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT COUNT(*) FROM {%1} WHERE \"%2\" = ?").arg(QLatin1String(tabelle), QLatin1String(feld)),
            {vz::db::trimRight(wert.toString())}));
        // A failed query counts as found, so a database error is not reported to the user as a
        // missing record.
        return !r || (!r->rows.isEmpty() && r->rows.front().value(0).toInt() > 0);
    };
    if (!da("auftkopf", "auft_nr", d->value(QStringLiteral("auft_nr")))) {
        glMeldung(QStringLiteral("Der Auftrag konnte nicht gelesen werden !"));
        return;
    }
    if (!da("obje", "obje_nr", d->value(QStringLiteral("obje_nr"))))
        glMeldung(QStringLiteral("Das Objekt konnte nicht gelesen werden !"));
    if (!da("aart", "aart_nr", d->value(QStringLiteral("aart_nr"))))
        glMeldung(QStringLiteral("Die Tätigkeit konnte nicht gelesen werden !"));
}

// Walks the list until the first row whose column 1 matches, ignoring padding and case. The row is
// selected before the mask is filled. Without a match neither selection nor mask is touched.
void veauftpe::personZeigen(const QString &persNr)
{
    vz::kl::vebuchpers &p = personen();
    for (int z = 0; z < p.oleListbox->ListCount(); ++z)
        if (code(p.oleListbox->CellText(z, 1)) == code(persNr)) {
            p.oleListbox->setListIndex(z);
            p.maskefuellen();
            return;
        }
}

// ------------------------------------------------------------ the header parts

namespace {

// The header's vehicle lookup as the refusal of vehicles gone sees it.
class Fahrzeugfeld : public bhFahrzeugfeld {
public:
    // Keeps a reference, so the lookup field has to outlive this adapter; it is created on the
    // stack for a single check.
    explicit Fahrzeugfeld(vz::kl::suchenfeld &f) : m_f(f) {}
    // The lookup may have no type field; an empty type is reported then.
    QString satzart() const override { return m_f.artfeld() ? m_f.artfeld()->wert().toString() : QString(); }
    QString fumaNr() const override { return m_f.schluesselText(); }
    void leeren() override
    {
        // Clears number and type together, so that no type is left beside an empty number, and
        // refreshes last so that the screen shows both.
        m_f.setSchluessel(QString(10, u' '));
        if (m_f.artfeld())
            m_f.artfeld()->setWert(QStringLiteral(" "));
        m_f.Refresh();
    }

private:
    vz::kl::suchenfeld &m_f;
};

} // namespace

// Passes the switches of m_regeln to the parts of the mask and hangs this form's reactions into
// them. The hooks capture raw pointers to parts of the same mask, so they hold as long as that
// mask does. Parts other than the person part may be absent and are tested first.
void veauftpe::kopfteileEinrichten()
{
    vz::kl::vebuchpers &p = personen();
    p.personenbuchungAnzeigen(m_regeln.hinweise);
    // the target notice follows the save here
    p.sollzeitHinweis = false;
    p.zuschlagUeber24Warnen = m_regeln.zuschlagUeber24Warnen;
    p.nurInterneSaetze = m_regeln.nurInterneSaetze;
    if (!m_regeln.abschlussUndPlan) {
        // the older form's screen
        p.labAnwesend->setCaption(QStringLiteral("Anwesend"));
        p.fehlzeitRot = false;
        p.kmBild = false;
        if (oBuchen->oTaetigkeit)
            oBuchen->oTaetigkeit->getFuma_Nr->pflichtfeld = false;
        // a right click on the form shows the order in the order overview
        installEventFilter(this);
    }
    if (vz::kl::vebuchauftrag *a = oBuchen->oAuftrag) {
        a->anfrageAusAuftrag = m_regeln.auftragMelden;
        a->butInfoAuftrag->setRightClick([a] { a->infoAuftrag(); });
        // a planned job fills the booking in hand; under AufträgeDisponieren an accepted order offers its jobs
        a->planInDieBuchung = true;
        // The inverse of dispositionWaehlen: a variant offers either its own disposition picker or
        // the choice of planned jobs after the order, not both.
        a->planwahlNachAuftrag = !m_regeln.dispositionWaehlen;
    }
    if (vz::kl::vebuchdatum *d = oBuchen->oDatum)
        connect(d->getDispDat->getDatum, &geteingabefeld::bestaetigt, this, [this] { datumGewaehlt(); });
    vz::kl::vebuchtaetigkeit *t = oBuchen->oTaetigkeit;
    if (!t)
        return;
    t->objektleistungen = m_regeln.objektleistungen;
    // an empty "Ist" takes the catalogue's staff hours
    t->istVorgabe = [this](double stunden) {
        // Zero counts as not yet entered. With 2.5 catalogue hours an empty field becomes 2.5,
        // while an entered 4 stays 4.
        if (personen().getIst->wert().toDouble() == 0)
            personen().getIst->setWert(stunden);
    };
    // ... after an object is picked too
    if (vz::kl::vebuchauftrag *a = oBuchen->oAuftrag) {
        // The existing handler is copied before it is replaced, so that the new one can call it
        // first. Without the copy the earlier behaviour of the object field would be lost.
        auto objekt = a->getObje_Nr->eigenesKlicken;
        a->getObje_Nr->eigenesKlicken = [objekt, t](int modus) {
            // No earlier handler counts as success. After a refused pick objeaart is skipped, as
            // there is no new object to take hours from.
            const bool ok = objekt ? objekt(modus) : true;
            if (ok)
                t->objeaart();
            return ok;
        };
    }
    if (m_regeln.hinweise) {
        // a vehicle or machine gone before the booking date cannot be booked on
        vz::kl::suchenfeld *fz = t->getFuma_Nr;
        fz->eigenesKlicken = [this, fz](int modus) {
            // The ordinary pick runs first, then the check on the picked vehicle. The key is
            // tested again at the end because the check can empty the field through
            // Fahrzeugfeld::leeren; a successful pick that was then cleared has to return false.
            const bool ok = fz->klassenKlicken(modus);
            Fahrzeugfeld feld(*fz);
            bhFumaAktiv(feld, buchungsdatum());
            return ok && !fz->schluesselLeer();
        };
    }
}

void veauftpe::datumGewaehlt()
{
    vz::kl::vebuchpers &p = personen();
    // Comes first, because the two labels tested next are read in the state this call leaves.
    // isVisibleTo asks whether a label would show within the person part, which also works while
    // the form itself is not on screen.
    p.datumGewaehlt();
    if (m_regeln.hinweise && (p.labU1->isVisibleTo(&p) || p.labU2->isVisibleTo(&p)))
        glMeldung(QStringLiteral("Achtung:\n\nFür diesen Mitarbeiter ist ein Sondertag (Urlaub, Krank, ...) "
                                 "eingetragen!"));
}

// Reads person and date from the staff cursor, not from the mask, so it has to run after the
// cursor has been set to the saved line.
void veauftpe::hinweiseNachSpeichern()
{
    if (!m_regeln.hinweise)
        return;
    const vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen || !zeilen->onRow())
        return;
    const QString pers = zeilen->value(QStringLiteral("pers_nr")).toString();
    const QDate datum = zeilen->value(QStringLiteral("dispdat")).toDate();
    // Stays empty if the person's day cannot be read; the figures are then computed from an empty
    // list.
    vz::buch::Zeitwertliste tag;
    if (auto t = m_entwurf->personentag(pers, datum))
        tag = *t;
    const vz::buch::Tagesfiguren figuren = vz::buch::tageszeitkontenberechnen(
        kontext(), tag, pers, datum, vz::buch::buchungsschluessel(QString(), 0));
    vz::buch::Tageszahlen zahlen;
    // The figures come in minutes and the notices want hours: 450 minutes are 7.5 before
    // glTimeRound.
    zahlen.soll = glTimeRound(figuren.soll / 60.0);
    zahlen.anwesend = glTimeRound(figuren.anwesend / 60.0);
    zahlen.gestempelt = glTimeRound(personen().gestempeltMinuten(pers, datum) / 60.0);
    projektumgebung &env = ProjektUmgebung();
    // The stamp notice takes two consents: the setting must match, and the installation's staff
    // rules must not switch the notice off.
    const bool stempel = env.text(QStringLiteral("zess")).trimmed() == u"99"
                         && !vz::buch::personalregeln(vz::installation()).ohneStempelhinweis;
    // the target first, then the stamps
    QStringList hinweise = vz::buch::uebernahmeHinweise(zahlen, 0, 0, false, env.flag(QStringLiteral("veauftpeSollzeitTest")));
    // The same function is called twice with one kind of notice enabled each time, which fixes the
    // order of the messages whatever order a single call would give.
    hinweise += vz::buch::uebernahmeHinweise(zahlen, 0, 0, stempel, false);
    for (const QString &h : hinweise)
        glMeldung(h);
}

// ------------------------------------------------------------ buttons and search area

void veauftpe::knoepfeAnlegen(QVBoxLayout *v)
{
    // the booking form's own buttons of the mask and the person part are not this form's
    vz::kl::vebuchpers &p = personen();
    // These belong to the mask and the person part. Some carry the same names as members of this
    // form, such as butZuschlaege, but are different buttons. The list may hold null pointers,
    // hence the test.
    for (QWidget *w : std::initializer_list<QWidget *>{p.butZuschlaege, p.butUrlaub, p.butTagesuebersicht,
                                                        oBuchen->butUebersicht, oBuchen->butFestpreise,
                                                        oBuchen->butRechnung, oBuchen->Cmdbutton3})
        if (w) {
            w->setVisible(false);
            w->setEnabled(false);
        }
    auto *reihe = new QWidget(this);
    reihe->setObjectName(QStringLiteral("knoepfe"));
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    // Creates one button of the row and ties it to a member function. The caption is read as UTF-8
    // because of its umlauts; the tip is set where the variant wants button help. The row widget
    // is the parent and owns the button.
    const auto knopf = [&](const char *name, const char *caption, const char *tip, void (veauftpe::*aktion)()) {
        auto *b = new cmdbutton(reihe);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        if (m_regeln.knopfhilfen)
            b->setToolTip(QString::fromUtf8(tip));
        b->setClick([this, aktion](bool) { (this->*aktion)(); });
        h->addWidget(b);
        return b;
    };
    knopf("butFahrzeuge", "\\<Fahrzeuge", "Buchen Fahrzeuge", &veauftpe::fahrzeugebuchen);
    knopf("butMaschinen", "\\<Maschinen", "Buchen Maschinen", &veauftpe::maschinenbuchen);
    knopf("butArtikel", "\\<Artikel", "Buchen Matieral", &veauftpe::materialbuchen);
    butFestpreise = knopf("butFestpreise", "Fest\\<preise", "Buchen von Festpreisen", &veauftpe::festpreisebuchen);
    butRechnung = knopf("butRechnung", "\\<Rechnung", "Buchen von Fremdrechnungen", &veauftpe::rechnungbuchen);
    butUrlaub = knopf("butUrlaub", "\\<Sondertage", "Buchen von Urlaub, Krank für ganze und halbe Tage",
                      &veauftpe::sondertage);
    // Mind the names: butZuschlaege opens the day overview, while the surcharges are reached
    // through Cmdbutton1.
    butZuschlaege = knopf("butZuschlaege", m_regeln.knopfhilfen ? "\\<Tag Üb." : "\\<Tagesübers.",
                          "Aufruf Tagesübersicht Mitarbeiter", &veauftpe::taguebersicht);
    Cmdbutton1 = knopf("Cmdbutton1", "\\<Zuschläge", "Speichern + Programm Zuschläge aufrufen", &veauftpe::zuschlaege);
    Cmdbutton2 = knopf("Cmdbutton2", m_regeln.knopfhilfen ? "M\\<onat Üb." : "M\\<onatsübersicht",
                       "Speichern + Monatsübersicht aufrufen", &veauftpe::monatuebersicht);
    if (m_regeln.abschlussUndPlan) {
        Cmdbutton3 = knopf("Cmdbutton3", "\\<Plan. erl.", "Speichern + Planung als erledigt kennzeichnen",
                           &veauftpe::planerledigt);
        Cmdbutton4 = knopf("Cmdbutton4", "Stempel\\<karte", "Druck Stempelkarte für Mitarbeiter",
                           &veauftpe::stempelkarte);
        // Starts disabled; Refresh enables it in new-booking mode once the draft's disposition
        // carries a plan number.
        Cmdbutton3->setEnabled(false);
    } else {
        // no done box, no order information
        for (QWidget *w : std::initializer_list<QWidget *>{oBuchen->oAuftrag->getctrlErledigt,
                                                            oBuchen->oAuftrag->butInfoAuftrag})
            if (w) {
                w->setVisible(false);
                w->setEnabled(false);
            }
    }
    if (m_regeln.dispositionWaehlen) {
        // the pick button picks a disposition of the order, with setting AufträgeDisponieren "1"
        cmdbutton *wahl = oBuchen->oAuftrag->butSuchenDisp;
        // Visibility is settled here once, while Refresh decides again and again whether the
        // button is enabled, with the added condition of new-booking mode.
        const bool sichtbar = ProjektUmgebung().text(QStringLiteral("AufträgeDisponieren")) == u"1";
        wahl->setVisible(sichtbar);
        wahl->setEnabled(sichtbar);
        wahl->setClick([this](bool) { dispositionWaehlen(); });
        wahl->setRightClick([this] { dispositionWaehlen(); });
    }
    v->addWidget(reihe);
}

void veauftpe::suchbereichAnlegen(QVBoxLayout *v)
{
    using Feld = vz::kl::buchungssuche::Feld;
    // the staff bookings of the date; of the date by order; from the date on by person
    const auto aufruf = [](Feld feld, int modus, const QString &text, const QDate &datum) {
        // The argument list is positional and grows with the field: a date search passes mode and
        // date, an order search mode, text and date, and a booking search adds two true values
        // after those. The order of these steps must stay.
        QVariantList argumente{modus};
        if (feld != Feld::Datum)
            argumente << text;
        argumente << datum;
        if (feld == Feld::Buchung)
            argumente << true << true;
        return vz::kl::buchungssuche::Aufruf{QStringLiteral("toauftpersaw"), argumente};
    };
    suchbereich = new vz::kl::buchungssuche(
        QStringLiteral("getSuchenAuftPers"), QStringLiteral("suchenauftpers"),
        QStringLiteral("Nummer+<ENTER> = Suchen Aufträge,   Text+<STRG+ENTER> = Suchen Auftragstext,Person oder "
                       "Tätigkeit"),
        QString(), 42, aufruf, this);
    // order 20, disposition 6, person 10, line 6: shown after the save question
    suchbereich->gewaehlt = [this](const QString &schluessel) {
        // A false answer to the save question stops the move, so the shown booking and its input
        // stay as they are. The question has to come before the seek, because cursorfuellen
        // replaces the draft.
        if (oBuchen && !oBuchen->speicherFrage())
            return false;
        zeileSuchen(schluessel);
        cursorfuellen();
        return true;
    };
    // These members are shortcuts to widgets that remain part of suchbereich.
    getSuchenVonDatum = suchbereich->getSuchenVonDatum;
    butSuchenVonDatum = suchbereich->butSuchenVonDatum;
    getSuchenAuftrag = suchbereich->getSuchenAuftrag;
    getSuchenAuftPers = suchbereich->getSuchenBuchung;
    v->addWidget(suchbereich);
}

// Sees the form's own events, since kopfteileEinrichten installs the form as its own filter. A
// right press that opens the order is swallowed by returning true; everything else goes to the
// base.
bool veauftpe::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == this && e->type() == QEvent::MouseButtonPress && !m_regeln.abschlussUndPlan
        && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        // nothing saved before, nothing read again after
        QApplication::setOverrideCursor(Qt::WaitCursor);
        vz::kl::oeffneForm(QStringLiteral("veauftueau"), {oBuchen->oAuftrag->getAuft_Nr->text()});
        // Qt stacks override cursors, so this has to pair with the set above or the wait cursor
        // would stay.
        QApplication::restoreOverrideCursor();
        return true;
    }
    return vebucheinzel::eventFilter(objekt, e);
}

void veauftpe::Refresh()
{
    // The base goes first, so the button states set below have the last word.
    vebucheinzel::Refresh();
    if (Cmdbutton3) {
        // The draft may not exist yet when this runs, and the button is absent in one variant;
        // both are tested.
        const vz::db::Cursor *disp = m_entwurf ? m_entwurf->cursor(Staging::Disp) : nullptr;
        Cmdbutton3->setEnabled(ModusNeu && disp && disp->onRow() && disp->value(QStringLiteral("plan_nr")).toInt() != 0);
    }
    if (m_regeln.dispositionWaehlen && oBuchen && oBuchen->oAuftrag)
        oBuchen->oAuftrag->butSuchenDisp->setEnabled(
            ModusNeu && ProjektUmgebung().text(QStringLiteral("AufträgeDisponieren")) == u"1");
}

QString veauftpe::personNr() const
{
    // the staff line the form stands on (after a save in new-booking mode the line just written)
    const vz::db::Cursor *zeilen = hauptTabelle();
    // In new-booking mode the cursor still stands on some other line, so the person is taken from
    // the input field instead. buchungsdatum makes the same distinction, which keeps person and
    // date from the same booking.
    if (zeilen && zeilen->onRow() && !ModusNeu)
        return zeilen->value(QStringLiteral("pers_nr")).toString().trimmed();
    return personen().getPers_Nr->schluesselText().trimmed();
}

QDate veauftpe::buchungsdatum() const
{
    const vz::db::Cursor *zeilen = hauptTabelle();
    // Source of the date by rank: the shown line, then the date part of the mask, and the draft's
    // own date if there is no date part.
    if (zeilen && zeilen->onRow() && !ModusNeu)
        return zeilen->value(QStringLiteral("dispdat")).toDate();
    return oBuchen && oBuchen->oDatum ? oBuchen->oDatum->datum() : m_entwurf->maske.dDispDat;
}

// ------------------------------------------------------------ the older form

bool veauftpe::unmodal()
{
    // Before the base closes the form, because the recalculation shows and saves lines through the
    // mask.
    if (m_regeln.nachberechnung)
        nachberechnen();
    return vebucheinzel::unmodal();
}

// Runs through the staff table from the first row, treating each line as if the user had opened
// and saved it. The loop ends by break, not return, so that the flag is reset and a line is shown
// again in every case.
void veauftpe::nachberechnen()
{
    if (!glFrageJN(QStringLiteral("Soll jetzt eine Nachberechnung aller Buchungen erfolgen?")))
        return;
    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return;
    tabelleWaehlen(zeilen->alias());
    // Keeps nachSpeichern from closing a form that was opened on a single line, which would end
    // the run at its first save.
    m_nachberechnung = true;
    Escapewache escape(this);
    // each staff line in the view's order: shown, computed again, saved (with all its checks)
    int n = 0;
    for (vz::db::Status st = zeilen->first(); st && zeilen->onRow();) {
        // Showing and saving may move the cursor. The record number leads back to this line before
        // the skip, so no line is left out or taken twice; if the record cannot be reached, the
        // run stops.
        const qint64 satz = zeilen->recno();
        cursorfuellen();
        personen().zeitenrechnen();
        // a refused save has shown its message and leaves the line as it was;
        // the run goes on with the next line
        if (personen().uebernehmen())
            speichern();
        tabelleWaehlen(zeilen->alias());
        if (zeilen->recno() != satz && !zeilen->go(satz))
            break;
        // from the second line on, Escape ends the run after the line in hand
        if (++n >= 2 && escape.pruefen())
            break;
        st = zeilen->skip();
    }
    m_nachberechnung = false;
    // After a complete run the cursor is behind the last row, where cursorfuellen would show an
    // empty form.
    if (zeilen->eof())
        (void)zeilen->last();
    cursorfuellen();
}

void veauftpe::dispositionWaehlen()
{
    vz::kl::vebuchauftrag *a = oBuchen->oAuftrag;
    const QString auftrag = a->getAuft_Nr->text();
    vz::kl::oeffneForm(QStringLiteral("toauftdispaw"), {1, auftrag, 0});
    // The first 26 characters are order (20) and disposition number (6). "A100" padded to 20 and
    // then "     3" are split below into order A100 and number 3. A blank result means that
    // nothing was picked.
    const QString schluessel = vz::kl::auswahlErgebnis().left(26);
    if (schluessel.trimmed().isEmpty())
        return;
    const auto sitzung = datensitzung();
    const QString auftNr = schluessel.left(20).trimmed();
    const int nr = schluessel.mid(20, 6).trimmed().toInt();
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT d.\"obje_nr\", d.\"stra_nr\", d.\"orts_nr\", d.\"kost_nr\", d.\"text\", d.\"aart_nr\", "
                       "d.\"fuma_nr\", d.\"satzart\", d.\"plan_nr\", d.\"anfrage_nr\", "
                       "(SELECT COUNT(*) FROM {auftpers} p WHERE p.\"auft_nr\" = d.\"auft_nr\" AND p.\"disp_nr\" = "
                       "d.\"disp_nr\") FROM {auftdisp} d WHERE d.\"auft_nr\" = ? AND d.\"disp_nr\" = ?"),
        {auftNr, nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Die Disposition konnte nicht gelesen werden!"));
        return;
    }
    // Columns are read by position: 0 to 9 are the header fields in the order of the name list
    // further down, and 10 is the count of staff lines. A field added to the query has to be added
    // to that list at the same place, and the count moves along.
    const auto &z = r->rows.front();
    // staff lines of other persons: the team entry's booking
    if (z.value(10).toInt() > 0) {
        glMeldung(QStringLiteral("Diese Buchung wurde mit der Teambuchen-Maske erzeugt!") + QChar(u'\r')
                  + QStringLiteral("Sie kann auch nur von dort aus geändert werden."));
        return;
    }
    // the header takes the disposition; the save books it instead of a new one
    vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    // replace works on the current row, so the draft's disposition row has to be current first.
    if (!disp->onRow())
        (void)disp->first();
    vz::db::RowValues w{{QStringLiteral("auft_nr"), auftNr.leftJustified(20, u' ')}, {QStringLiteral("disp_nr"), nr}};
    int i = 0;
    for (const char *f : {"obje_nr", "stra_nr", "orts_nr", "kost_nr", "text", "aart_nr", "fuma_nr", "satzart", "plan_nr",
                          "anfrage_nr"})
        w.insert(QString::fromLatin1(f), z.value(i++));
    if (const vz::db::Status st = disp->replace(w); !st) {
        glDatenfehler(st.error());
        return;
    }
    // The parts are filled after the replace, since they are meant to show the disposition just
    // taken over.
    a->MaskeFuellen();
    if (oBuchen->oTaetigkeit)
        oBuchen->oTaetigkeit->MaskeFuellen();
    if (oBuchen->oDatum)
        oBuchen->oDatum->setGesperrt(false);
    Refresh();
}

// ------------------------------------------------------------ saving

bool veauftpe::teamtesten()
{
    // Counts the draft's staff lines that are not deleted. Two lines of which one is deleted count
    // as 1 and pass; two live lines are refused with a message, and Team is set.
    const auto w = m_entwurf->werte();
    if (!w) {
        glDatenfehler(w.error());
        return false;
    }
    qsizetype zeilen = 0;
    for (const vz::buch::Entwurfszeile &p : w->pers)
        if (p.zustand != vz::buch::zustand::Geloescht)
            ++zeilen;
    if (zeilen > 1) {
        glMeldung(QStringLiteral("Diese Buchung wurde mit der Teambuchen-Maske erzeugt!") + QChar(u'\r')
                  + QStringLiteral("Sie kann auch nur von dort aus geändert werden."));
        Team = true;
        return false;
    }
    return true;
}

// Returning false stops the save. The team check covers a shown booking while browsing; a form
// opened on one given line, with Was at 1, does not pass through it.
bool veauftpe::vorSpeichern()
{
    // a shown booking of the team entry is changed there only
    if (!ModusNeu && Was == 0 && !teamtesten())
        return false;
    // A person in the input field is enough. If it is empty, the save may still go on for lines
    // already in the draft, provided at least one of them is not deleted.
    if (!personen().personNrLeer())
        return true;
    const auto w = m_entwurf->werte();
    if (w)
        for (const vz::buch::Entwurfszeile &p : w->pers)
            if (p.zustand != vz::buch::zustand::Geloescht)
                return true;
    glMeldung(QStringLiteral("Sie müssen eine Person erfassen !"));
    personen().getPers_Nr->textfeld()->setFocus();
    return false;
}

bool veauftpe::kopfErgaenzen()
{
    const auto w = m_entwurf->werte();
    if (!w) {
        glDatenfehler(w.error());
        return false;
    }
    // Sums the hours of the lines that count. Lines of 4 and 3.5 hours with a deleted one of 2
    // give 7.5; lines in state Anzeige are left out in the same way.
    double stunden = 0;
    for (const vz::buch::Entwurfszeile &p : w->pers)
        if (p.zustand != vz::buch::zustand::Geloescht && p.zustand != vz::buch::zustand::Anzeige)
            stunden += p.zahl("anzstd");
    vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    vz::db::RowValues felder{{QStringLiteral("dispanzstd"), stunden}};
    if (!m_regeln.auftragMelden && w->neu()) {
        // no planned job and no request on a new disposition
        felder.insert(QStringLiteral("plan_nr"), 0);
        felder.insert(QStringLiteral("anfrage_nr"), 0);
    }
    // The sum goes into the draft, not straight to the table. schreiboptionen names dispanzstd
    // among the disposition fields to write, so the two places belong together.
    if (const vz::db::Status st = m_entwurf->aendern(Staging::Disp, disp->recno(), felder); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void veauftpe::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    using Optionen = vz::buch::Schreiboptionen;
    // The base fills in its options first; the assignments below replace some of them and would be
    // overwritten if the order were turned round.
    vebucheinzel::schreiboptionen(optionen);
    // the other totals (vehicles, machines, material, fixed prices, outside invoices) stay
    optionen.summen = vz::buch::summe::Pers | vz::buch::summe::Zus;
    optionen.zuschlagAusSlotwerten = true;
    // the ledger row: the stored staff cost off, the new one on
    optionen.kostenzeile = Optionen::Kostenzeile::Differenz;
    optionen.kostenzeilenAnteil = vz::buch::summe::Pers;
    optionen.dispFelder = {QStringLiteral("dispanzstd")};
    // (the older form: the plan question of the booking form instead)
    optionen.planSchliessen = m_regeln.auftragMelden;
    // the done box: order, dispositions and request on the booking day, the order's plans done
    optionen.abschlussdatum = Optionen::Abschlussdatum::Buchungstag;
    optionen.abschlussMitPlaenen = true;
    // This option and the next are worded as negatives, so the rules go in inverted.
    optionen.auftragsstatusBleibt = !m_regeln.auftragMelden;
    optionen.steuerOhneAuftragsart = !m_regeln.steuerNachAuftragsart;
}

void veauftpe::gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr)
{
    // the person booked: the staff row this save wrote, else the line shown
    QString persNr = m_persNr;
    for (const vz::buch::Entwurfszeile &p : werte.pers)
        if (p.zustand == vz::buch::zustand::Neu || p.zustand == vz::buch::zustand::Geaendert) {
            persNr = p.text("pers_nr");
            break;
        }
    // Order and disposition take 26 characters and the person 10, so this seeks with 36 and leaves
    // the line number open. The cursor lands on the person's first line in that disposition.
    zeileSuchen(vz::buch::dispositionsschluessel(werte.auft.text("auft_nr"), dispNr)
                    + persNr.leftJustified(10, u' ', true),
                true);
}

void veauftpe::nachSpeichern()
{
    // opened on one line or for one new line: done (the recalculation goes on)
    const bool schliessen = Was != 0 && !m_nachberechnung;
    // A form about to close needs no new display. The notices follow in both cases, as they read
    // the cursor, and they come before the closing.
    if (!schliessen)
        cursorfuellen();
    hinweiseNachSpeichern();
    if (schliessen)
        schliessenNachSpeichern();
}

void veauftpe::dispositionZeigen(const QString &schluessel)
{
    // the first staff line of the picked disposition; without one the shown line stays
    vz::db::Cursor *zeilen = hauptTabelle();
    // An unsuccessful seek can move the cursor, so the record is noted to go back to; 0 stands for
    // no record to return to.
    const qint64 vorher = zeilen ? zeilen->recno() : 0;
    if (!zeileSuchen(schluessel.left(26), true)) {
        glMeldung(QStringLiteral("Zu dieser Disposition ist keine Personalbuchung vorhanden."));
        if (zeilen && vorher != 0)
            (void)zeilen->go(vorher);
    }
    cursorfuellen();
}

// Rebuilds the full key from the new disposition and the person and line number kept by
// cursorfuellen. This works because the values still describe the line shown before the move, so
// no reload may come between.
void veauftpe::nachUmbuchen(const QString &neuerSchluessel)
{
    // the same person's line on the new disposition
    zeileSuchen(neuerSchluessel.left(26) + m_persNr.leftJustified(10, u' ', true)
                + QString::number(m_lfdNr).rightJustified(6, u' '));
    cursorfuellen();
}

// ------------------------------------------------------------ other booking forms

void veauftpe::fahrzeugebuchen()
{
    // Vehicles and machines open the same form; the letter passed tells it which of the two is
    // meant.
    buchungsformOeffnen(QStringLiteral("veauftfm"), {QStringLiteral("F")});
}

void veauftpe::maschinenbuchen()
{
    buchungsformOeffnen(QStringLiteral("veauftfm"), {QStringLiteral("M")});
}

void veauftpe::materialbuchen()
{
    buchungsformOeffnen(QStringLiteral("veauftar"));
}

void veauftpe::festpreisebuchen()
{
    // A draft without an order row gets the same refusal as an order whose wiesatz is not 3.
    const vz::db::Cursor *auft = m_entwurf->cursor(Staging::Auft);
    if (!auft || !auft->onRow() || auft->value(QStringLiteral("wiesatz")).toInt() != 3) {
        glMeldung(QStringLiteral("Sie haben einen Auftrag gebucht, der nicht nach ") + QChar(u'\r')
                  + QStringLiteral("Festpreis abgerechnet wird !"));
        return;
    }
    buchungsformOeffnen(QStringLiteral("veauftlv"));
}

void veauftpe::rechnungbuchen()
{
    buchungsformOeffnen(QStringLiteral("veauftfr"));
}

// ------------------------------------------------------------ the person's forms

void veauftpe::sondertage()
{
    // The same frame serves the person's other forms: vorAndererForm may refuse, and person and
    // date are read after it, so they reflect the state it leaves. The reload afterwards picks up
    // what was changed there.
    if (!vorAndererForm())
        return;
    vz::kl::oeffneFormWert(QStringLiteral("befzpers"), {personNr(), false, buchungsdatum()});
    cursorfuellen();
}

void veauftpe::taguebersicht()
{
    if (!vorAndererForm())
        return;
    vz::kl::oeffneForm(QStringLiteral("vepersta"), {personNr(), buchungsdatum()});
    cursorfuellen();
}

void veauftpe::zuschlaege()
{
    if (!vorAndererForm())
        return;
    const auto sitzung = datensitzung();
    // The selected table is noted and restored after the call, because the opened form may leave
    // another one selected.
    const QString bereich = sitzung ? sitzung->selectedAlias() : QString();
    vz::kl::oeffneForm(QStringLiteral("beperszkto"),
                       {personNr(), buchungsdatum(), m_entwurf->maske.cAuft_Nr, m_entwurf->maske.nDisp_Nr, false,
                        personen().getStdSatz->wert().toDouble()});
    if (sitzung && !bereich.isEmpty())
        (void)sitzung->select(bereich);
    cursorfuellen();
    // the day's surcharges changed there: the booking is to be saved again
    lGeaendert = true;
    // Both flags are set after the reload, so they apply to the draft now loaded and cannot be
    // reset by it.
    m_entwurf->geaendert = true;
}

void veauftpe::monatuebersicht()
{
    if (!vorAndererForm())
        return;
    // Without monatAmBuchungstag an invalid QDate is passed, which means no particular day.
    vz::kl::oeffneForm(QStringLiteral("vepeab"), {false, m_regeln.monatAmBuchungstag ? buchungsdatum() : QDate(),
                                                  QStringLiteral("Einzeln"), personNr()});
    cursorfuellen();
}

// Does nothing outside new-booking mode, matching the condition under which Refresh enables its
// button. If the save is refused, the input stays on screen because the reload is skipped.
void veauftpe::planerledigt()
{
    // the save closes the picked planned job in its transaction (`planSchliessen`)
    if (!ModusNeu)
        return;
    if (!speichern())
        return;
    cursorfuellen();
}

void veauftpe::stempelkarte()
{
    // Prints and leaves the booking alone, so no reload follows here.
    if (vorAndererForm())
        bhStempelkarteDrucken(personNr());
}

// ------------------------------------------------------------ the table of forms

void veauftpeAnmelden()
{
    vz::kl::vebuchpersAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veauftpe"), [](const QVariantList &argumente) {
        // The form lives on the stack for the length of the modal run and is destroyed when
        // runModal returns.
        veauftpe form(argumente);
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("veauftpe_nb"), [](const QVariantList &argumente) {
        // Same class and same arguments as above; the rules alone make it the other variant.
        veauftpe form(argumente, Personenbuchungsregeln::aelteresFormular());
        vz::ui::formRunner().runModal(form);
    });
}
