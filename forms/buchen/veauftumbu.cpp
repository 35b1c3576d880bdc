/*
 * Moves one, several or all dispositions of an order to another order in a modal dialog, or
 * cancels a single one in place. The constructor sets the mode and Init may still turn it from
 * moving to cancelling; text, checks and the final save then branch on that mode. Init fills the
 * old side and refuses to open when the data does not allow the run. Picking a new order prepares
 * the new text, and Weiter checks the target's tax before handing the work to the booking
 * functions. For a single booking the resulting key goes back through `ToAwKey` and the form's
 * result.
 */
#include "forms/buchen/veauftumbu.h"

#include "forms/buchen/buchungstabelle.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/umbuchung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Line break inside booking texts; two in a row leave a blank line between the text and the note
// appended to it.
const QString kCr = QStringLiteral("\r");
// Tax code check_auftrag starts from; it stays in force when the new order has no `mwst`.
const QString kOhneSteuer = QStringLiteral("0         ");


// Strips blanks at both ends, so a padded key such as "4711      " compares and displays as
// "4711"; a null value gives an empty string.
QString ohneRand(const QVariant &v)
{
    return vz::db::trimRight(v.toString()).trimmed();
}

} // namespace

// Builds controls and cursors only; the order is first read in Init, which can still refuse.
// `m_auftNr` is kept without trailing blanks and is padded again wherever a key is needed.
veauftumbu::veauftumbu(const QString &auftNr, int dispNr, bool alle, const QList<int> &liste, QWidget *parent)
    : frmbasisform(QStringLiteral("veauftumbu"), parent), m_auftNr(vz::db::trimRight(auftNr)), m_dispNr(dispNr), m_liste(liste)
{
    setObjectName(QStringLiteral("DispositionenUmbuchen"));
    setWindowTitle(QStringLiteral("Buchung umbuchen/stornieren"));
    setModal(true);
    cProgrammname = QStringLiteral("veauftumbu");
    // Without `alle` a single booking is moved and `liste` plays no part. With it, an empty list
    // means the whole order, so mode Liste always has at least one number.
    m_modus = !alle ? Modus::Umbuchen : liste.isEmpty() ? Modus::Alle : Modus::Liste;
    // The order table is opened under three aliases, giving the old order, the picked order and
    // the lookup in check_auftrag a row pointer each.
    DataEnvironment().cursors().append(buchungstabelle(QStringLiteral("auftkopfalt"), QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1")));
    DataEnvironment().cursors().append(
        buchungstabelle(QStringLiteral("auftkopfneu"), QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), true));
    DataEnvironment().cursors().append(buchungstabelle(QStringLiteral("auftkopf"), QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1")));
    DataEnvironment().cursors().append(buchungstabelle(QStringLiteral("auftdispalt"), QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1")));
    InitialSelectedAlias = QStringLiteral("auftkopfalt");

    fraAlt = new QGroupBox(QStringLiteral(" Alte Buchung  "), this);
    fraAlt->setObjectName(QStringLiteral("fraAlt"));
    fraNeu = new QGroupBox(QStringLiteral(" Neue Auftragsnummer / Buchung "), this);
    fraNeu->setObjectName(QStringLiteral("fraNeu"));
    getAuftAlt = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragneu"), fraAlt);
    getAuftAlt->setObjectName(QStringLiteral("getAuftAlt"));
    getAuftAlt->setEigenschaft(QStringLiteral("auftalias"), QStringLiteral("auftkopfalt"));
    getAuftAlt->setEnabled(false);
    getDisp_NrAlt = new getnumerisch6(fraAlt);
    getDisp_NrAlt->setObjectName(QStringLiteral("getDisp_NrAlt"));
    getDatumAlt = new getdatum(fraAlt);
    getDatumAlt->setObjectName(QStringLiteral("getDatumAlt"));
    getTextAlt = new getmemo(fraAlt);
    getTextAlt->setObjectName(QStringLiteral("getTextAlt"));
    for (QWidget *w : std::initializer_list<QWidget *>{getDisp_NrAlt, getDatumAlt, getTextAlt})
        w->setEnabled(false);
    getAuft_NrNeu = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragneu"), fraNeu);
    getAuft_NrNeu->setObjectName(QStringLiteral("getAuft_NrNeu"));
    // auftragGewaehlt reads the picked order's text from this alias, so the name must match the
    // one the search field works on.
    getAuft_NrNeu->setEigenschaft(QStringLiteral("auftalias"), QStringLiteral("auftkopfneu"));
    // The class's own click has to run first, because auftragGewaehlt reads the key and row it
    // leaves behind. The follow-up runs whatever the result, and the result is passed on
    // unchanged.
    getAuft_NrNeu->eigenesKlicken = [this](int modus) {
        const bool ok = getAuft_NrNeu->klassenKlicken(modus);
        auftragGewaehlt();
        return ok;
    };
    getDisp_NrNeu = new getnumerisch6(fraNeu);
    getDisp_NrNeu->setObjectName(QStringLiteral("getDisp_NrNeu"));
    // Display only: stays 0 until a save of a single booking has returned the new number.
    getDisp_NrNeu->setEnabled(false);
    getDisp_NrNeu->setWert(0);
    getTextNeu = new getmemo(fraNeu);
    getTextNeu->setObjectName(QStringLiteral("getTextNeu"));
    getchkKopfEinstellungen = new getkontroll(this);
    getchkKopfEinstellungen->setText(QStringLiteral("Einstellungen (Objekt, Strasse,Ort) aus diesem Auftrag übernehmen"));
    getchkKopfEinstellungen->setObjectName(QStringLiteral("getchkKopfEinstellungen"));
    getchkKopfEinstellungen->setToolTip(QStringLiteral(
        "Einstellungen wie Objekt, Strasse, Ort werden aus dem umgebuchten Auftrag übernommen, wenn die Felder "
        "gefüllt sind."));
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });

    auto beschriften = [](QWidget *eltern, const QString &text, int x, int y) {
        auto *l = new QLabel(text, eltern);
        l->setGeometry(x, y, 90, 20);
    };
    resize(520, 470);
    fraAlt->setGeometry(10, 10, 500, 170);
    beschriften(fraAlt, QStringLiteral("Auftrag"), 10, 26);
    getAuftAlt->setGeometry(100, 22, 380, 24);
    beschriften(fraAlt, QStringLiteral("Buchung"), 10, 54);
    getDisp_NrAlt->setGeometry(100, 50, 70, 24);
    getDatumAlt->setGeometry(200, 50, 90, 24);
    getTextAlt->setGeometry(100, 80, 380, 80);
    fraNeu->setGeometry(10, 190, 500, 170);
    beschriften(fraNeu, QStringLiteral("Auftrag"), 10, 26);
    getAuft_NrNeu->setGeometry(100, 22, 380, 24);
    beschriften(fraNeu, QStringLiteral("Buchung"), 10, 54);
    getDisp_NrNeu->setGeometry(100, 50, 70, 24);
    getTextNeu->setGeometry(100, 80, 380, 80);
    getchkKopfEinstellungen->setGeometry(10, 370, 500, 24);
    butWeiterAbbrechen->setGeometry(300, 420, 210, 32);
}

veauftumbu::~veauftumbu() = default;

bool veauftumbu::Init()
{
    // Cleared before the first check, so a refused or abandoned run cannot leave an earlier
    // booking's key behind.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (!frmbasisform::Init())
        return false;
    // This installation starts with the box ticked; the user can still untick it.
    if (vz::istInstallation(vz::Installation::UmbuchenMitKopf))
        getchkKopfEinstellungen->setWert(true);
    vz::db::Session &s = *datensitzung();
    auto kopf = s.query(vz::db::Query(QStringLiteral("SELECT \"auft_text\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                      {m_auftNr}));
    if (!kopf) {
        glDatenfehler(kopf.error());
        return false;
    }
    if (kopf->rows.isEmpty()) {
        glMeldung(QStringLiteral("Fehler beim Lesen des Auftrags"));
        return false;
    }
    // The key half is filled to 20 characters, the same width check_auftrag seeks with: "4711"
    // gets 16 blanks.
    getAuftAlt->textUndSchluessel(m_auftNr, m_auftNr.leftJustified(20));
    const QString auftragsText = kopf->rows.front().value(0).toString();
    if (m_modus == Modus::Umbuchen) {
        auto d = s.query(vz::db::Query(QStringLiteral("SELECT \"dispdat\", \"text\", \"auftstatus\" FROM {auftdisp} "
                                                      "WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?"),
                                       {m_auftNr, m_dispNr}));
        if (!d) {
            glDatenfehler(d.error());
            return false;
        }
        if (d->rows.isEmpty()) {
            glMeldung(QStringLiteral("Fehler beim Lesen der Buchung !"));
            return false;
        }
        const QList<QVariant> &z = d->rows.front();
        getDisp_NrAlt->setWert(m_dispNr);
        getDatumAlt->setWert(z.value(0).toDate());
        m_altText = z.value(1).toString();
        getTextAlt->setWert(m_altText);
        // The status decides between moving and cancelling: 5 can still be moved, 6 can only be
        // cancelled. Cancelling stays on the same order, so that order is entered as the new one
        // and locked; check_auftrag then finds a key without a pick. For order 4711, disposition
        // 3, the text ends in: Storno von Auftrag "4711" Disposition "3".
        if (qRound(z.value(2).toDouble()) > 5) {
            m_modus = Modus::Stornieren;
            butWeiterAbbrechen->Command1->setCaption(QStringLiteral("Stornieren"));
            getAuft_NrNeu->textUndSchluessel(m_auftNr, m_auftNr.leftJustified(20));
            getAuft_NrNeu->setEnabled(false);
            getTextNeu->setWert(m_altText + kCr + kCr + QStringLiteral("Storno von Auftrag \"") + m_auftNr.trimmed()
                                + QStringLiteral("\" Disposition \"") + QString::number(m_dispNr) + u'"');
        } else {
            butWeiterAbbrechen->Command1->setCaption(QStringLiteral("Umbuchen"));
        }
        return true;
    }
    // bulk: every disposition of the order, or the listed ones, none invoiced
    const bool liste = m_modus == Modus::Liste;
    fraAlt->setTitle(liste ? QStringLiteral(" Auswahl Buchungen von ") : QStringLiteral(" Alle Buchungen von "));
    fraNeu->setTitle(liste ? QStringLiteral(" Auswahl Umbuchen auf ") : QStringLiteral(" Umbuchen auf "));
    for (QGroupBox *f : {fraAlt, fraNeu})
        f->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    getTextNeu->setEnabled(false);
    // There is no single booking text here, so the order's text takes its place, also as the "old
    // text" auftragGewaehlt offers to keep.
    m_altText = auftragsText;
    getTextAlt->setWert(auftragsText);
    auto d = s.query(vz::db::Query(QStringLiteral("SELECT \"disp_nr\", \"rgnr\" FROM {auftdisp} WHERE \"auft_nr\" = ? "
                                                  "ORDER BY \"disp_nr\""),
                                   {m_auftNr}));
    if (!d) {
        glDatenfehler(d.error());
        return false;
    }
    // Disposition number to "has an invoice number"; a null `rgnr` converts to 0 and counts as not
    // invoiced.
    QHash<int, bool> berechnet;
    for (const QList<QVariant> &z : d->rows)
        berechnet.insert(qRound(z.value(0).toDouble()), z.value(1).toDouble() != 0);
    const QString rechnungen =
        QStringLiteral("Es sind Rechnungen für diesen Auftrag geschreiben worden - Umbuchen nicht möglich!");
    if (!liste) {
        // One invoiced disposition refuses the whole run here, before anything has been moved.
        for (auto it = berechnet.cbegin(); it != berechnet.cend(); ++it)
            if (it.value()) {
                glMeldung(rechnungen);
                return false;
            }
        // Taken from the rows, not from the hash, because a hash has no order and the numbers
        // should stay ascending as queried.
        for (const QList<QVariant> &z : d->rows)
            m_dispositionen.append(qRound(z.value(0).toDouble()));
        if (m_dispositionen.isEmpty()) {
            glMeldung(QStringLiteral("Es sind keine Buchungen für diesen Auftrag vorhanden!"));
            return false;
        }
        return true;
    }
    // The numbers come from the caller, so each must still exist on this order and be free of an
    // invoice; the first that fails refuses the form.
    for (const int nr : std::as_const(m_liste)) {
        if (!berechnet.contains(nr)) {
            glMeldung(QStringLiteral(" Buchungnicht mehr vorhanden - Umbuchen nicht möglich!"));
            return false;
        }
        if (berechnet.value(nr)) {
            glMeldung(rechnungen);
            return false;
        }
    }
    m_dispositionen = m_liste;
    return true;
}

// Prepares the new text after a pick. An empty pick clears it; otherwise the user chooses between
// the old text and the new order's text. Either way what stood in the field is overwritten.
void veauftumbu::auftragGewaehlt()
{
    getDisp_NrNeu->setWert(0);
    const QString neu = getAuft_NrNeu->schluesselLeer() ? QString() : ohneRand(getAuft_NrNeu->schluesselText());
    if (neu.isEmpty()) {
        getTextNeu->setWert(QString());
        return;
    }
    QString text;
    if (const vz::db::Cursor *k = cursor(QStringLiteral("auftkopfneu")); k && k->onRow())
        text = k->value(QStringLiteral("auft_text")).toString();
    if (glFrageJN(QStringLiteral("Wollen Sie den alten Buchungstext übernehmen?"))) {
        getTextNeu->setWert(m_altText);
        return;
    }
    // The note of origin names one disposition, so the bulk modes get the order's text without it.
    if (m_modus == Modus::Umbuchen)
        text += kCr + kCr + QStringLiteral("Umbuchung von Auftrag \"") + m_auftNr.trimmed()
              + QStringLiteral("\" Disposition \"") + QString::number(m_dispNr) + u'"';
    getTextNeu->setWert(text);
}

// Looks up the target order and sets `cUstc_nr` and `m_neuMitSteuer`, which Weiter uses
// afterwards; it must therefore succeed before a save.
bool veauftumbu::check_auftrag()
{
    // Reset on each attempt: after a refused save the form stays open, and another order may be
    // picked whose tax differs.
    cUstc_nr = kOhneSteuer;
    const QString neu = getAuft_NrNeu->schluesselLeer() ? QString() : ohneRand(getAuft_NrNeu->schluesselText());
    if (neu.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen zuerst eine neue Auftragsnummer auswählen"));
        return false;
    }
    vz::db::Cursor *kopf = cursor(QStringLiteral("auftkopf"));
    const auto gefunden = kopf ? kopf->seek(neu.leftJustified(20)) : vz::db::Result<bool>(false);
    // A missing cursor, a failed seek and an order not found all end here; the error state is
    // tested before the value is read.
    if (!gefunden || !*gefunden) {
        glMeldung(QStringLiteral("Prüfung auf Umsatzsteuer kann für diesen Auftrag nicht durchgeführt werden!"));
        return false;
    }
    m_neuMitSteuer = kopf->value(QStringLiteral("mwst")).toBool();
    if (m_neuMitSteuer)
        cUstc_nr = bhUSTCheck(QString(), ohneRand(kopf->value(QStringLiteral("kund_nr"))),
                              ohneRand(kopf->value(QStringLiteral("abam_nr"))));
    return true;
}

// Runs the save. On a refusal the message is shown and the form stays open with its entries, so
// the user can correct and try again.
void veauftumbu::Weiter()
{
    if (nStatus != 2 || !check_auftrag())
        return;
    vz::db::Session &s = *datensitzung();
    const QString neu = ohneRand(getAuft_NrNeu->schluesselText());
    // The cancellation stays on the old order and is dated today; the new order's number and tax
    // code are not passed.
    if (m_modus == Modus::Stornieren) {
        const auto r = vz::buch::dispositionStornieren(s, m_auftNr, m_dispNr, getTextNeu->wert().toString(),
                                                       vz::Clock::today());
        if (!r.ok) {
            glMeldung(r.meldung);
            return;
        }
        getDisp_NrNeu->setWert(r.neueNummern.front());
        // Same order, new number: the caller is led to the disposition the cancellation created.
        m_ergebnis = vz::buch::dispositionsschluessel(m_auftNr, r.neueNummern.front());
        glLogbuch(vz::buch::umbuchungsLogzeile(m_auftNr, m_dispNr, m_auftNr, r.neueNummern.front()));
    } else {
        vz::buch::Umbuchung u;
        u.altAuftrag = m_auftNr;
        // A single move is passed as a list of one, so both cases share one call; the bulk modes
        // pass the numbers Init has checked.
        u.dispositionen = m_modus == Modus::Umbuchen ? QList<int>{m_dispNr} : m_dispositionen;
        u.neuAuftrag = neu;
        u.text = getTextNeu->wert().toString();
        u.kopfEinstellungen = getchkKopfEinstellungen->wert().toBool();
        u.ustcNr = cUstc_nr;
        const auto r = vz::buch::dispositionenUmbuchen(s, u);
        if (!r.ok) {
            glMeldung(r.meldung);
            return;
        }
        // Only a single move has one new number to show and return; the bulk branch leaves
        // `m_ergebnis` untouched and just logs.
        if (m_modus == Modus::Umbuchen) {
            getDisp_NrNeu->setWert(r.neueNummern.front());
            m_ergebnis = vz::buch::dispositionsschluessel(neu, r.neueNummern.front());
            glLogbuch(vz::buch::umbuchungsLogzeile(m_auftNr, m_dispNr, neu, r.neueNummern.front()));
            if (m_neuMitSteuer)
                glMeldung(QStringLiteral("Bitte prüfen Sie die Umsatzsteuer-Codes bei eventuell vorhandenen "
                                         "Materialbuchungen"));
        } else {
            glLogbuch((m_modus == Modus::Liste ? QStringLiteral("Umbuchen Auswwahl von ")
                                               : QStringLiteral("Umbuchen Alle von "))
                      + m_auftNr.trimmed() + QStringLiteral(" auf ") + neu);
        }
    }
    // Has to be set before the form is left, so that the key is in place when control returns to
    // the opener.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), m_ergebnis);
    Verlassen();
}

// Registers the form under its name with four positional arguments: order, disposition, all-flag
// and list of numbers. Missing ones fall back to empty, 0 or false.
void veauftumbuAnmelden()
{
    vz::kl::formMitWertAnmelden(QStringLiteral("veauftumbu"), [](const QVariantList &a) -> QVariant {
        QList<int> liste;
        const QVariant vierter = a.value(3);
        if (vierter.typeId() == QMetaType::QVariantList)
            for (const QVariant &v : vierter.toList())
                liste.append(v.toInt());
        // A filled list switches the all-flag on by itself: false with the list 3, 5 opens in mode
        // Liste, not as a single move.
        veauftumbu form(a.value(0).toString(), a.value(1).toInt(), a.value(2).toBool() || !liste.isEmpty(), liste);
        vz::ui::formRunner().runModal(form);
        // The form is local to this function, so its result is read after the modal run and before
        // it is destroyed.
        return form.ergebnis();
    });
}
