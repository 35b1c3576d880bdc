/*
 * Edits one cost centre in the session of the list that opened it. MaskeFuellen shows the current
 * row with its number closed, while MaskeInit empties the mask and opens the number. testen checks
 * the number of a new entry, the name and the two references against the database, and
 * MaskeSpeichern writes the values under the upper-case number. Changes by the user raise
 * lGeaendert, which both filling methods lower.
 */
#include "forms/stamm/stkostbe.h"

#include "forms/stamm/stkost.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

using namespace vz::stamm;
using vz::kl::installationsWort;

namespace {

// Column names used for reading as well as for writing, so that a field is saved to the column it
// was filled from.
const QString kNummer = QStringLiteral("kost_nr");
const QString kBez = QStringLiteral("bez");
const QString kUhst = QStringLiteral("uhst_nr");
const QString kAbam = QStringLiteral("abam_nr");

// The installation's word for the expense budget post, needed twice: as the label and in the
// message when the post is refused.
QString uhstWort()
{
    return installationsWort("labUhst", "Ausgabe-Hhst.");
}


} // namespace

// Sets up the inherited number and name, adds the two lookups with their labels and moves the line
// and the buttons below them.
stkostbe::stkostbe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stkostbe"), parent)
{
    setObjectName(QStringLiteral("stkostbe"));
    setWindowTitle(stkost::wort());
    cProgrammname = QStringLiteral("stkost");
    KeyFeld = kNummer;
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {kBez});
    getNr->setMaxLength(20);
    getNr->setGeometry(120, 45, 180, 22);
    getBez->setMaxLength(100);

    labUhst = new labfuehrungstext(uhstWort(), this);
    getUhst = vz::kl::suchenErzeugen(QStringLiteral("suchenhhst"), this);
    getUhst->setObjectName(QStringLiteral("getUhst"));
    // Sets the lookup to kind "U", the same kind testen demands; the two must agree, or the lookup
    // would offer posts that the check refuses.
    getUhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    labAbam = new labfuehrungstext(QStringLiteral("Amt/Abteilung"), this);
    getAbam = vz::kl::suchenErzeugen(QStringLiteral("suchenabam"), this);
    getAbam->setObjectName(QStringLiteral("getAbam"));
    labUhst->setGeometry(10, 105, 100, 20);
    getUhst->setGeometry(120, 105, 330, 22);
    labAbam->setGeometry(10, 135, 100, 20);
    getAbam->setGeometry(120, 135, 330, 22);
    Lin3d2->setGeometry(5, 170, 450, 2);
    butSpeichernAbbrechen->setGeometry(240, 180, 210, 30);
    resize(465, 220);

    // The casts give the braced list one common element type, which the loop needs to deduce it.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getNr), static_cast<geteingabefeld *>(getBez)})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    // The lookups report a change through their lost-focus hook, not through the signal used for
    // the two fields above.
    for (vz::kl::suchenfeld *s : {getUhst, getAbam})
        s->eigenesLostFocus = [this] { lGeaendert = true; };
}

stkostbe::~stkostbe() = default;

// Shows the current row, or empty fields if there is none, because the lambda then returns an
// empty string for each column.
bool stkostbe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    auto text = [&](const QString &feld) { return zeile ? c->value(feld).toString().trimmed() : QString(); };
    getNr->setWert(text(kNummer));
    getBez->setWert(text(kBez));
    zeitstamm::suchschluesselZeigen(getUhst, text(kUhst));
    zeitstamm::suchschluesselZeigen(getAbam, text(kAbam));
    getNr->setEnabled(false);
    // Lowered after the fields are set, so that filling them does not pass for a change by the
    // user.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

// Starts a new cost centre with an empty mask. No number is proposed; the user has to type one,
// which is why the focus goes there.
bool stkostbe::MaskeInit()
{
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getNr), static_cast<geteingabefeld *>(getBez)})
        f->setWert(QString());
    getUhst->leeren();
    getAbam->leeren();
    getNr->setEnabled(true);
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

// Runs the checks from the cheap to the dependent ones: base class, session, number, name, then
// the two references. Each failure puts the cursor in the field concerned and returns false, so
// only one problem is shown at a time.
bool stkostbe::testen()
{
    if (!frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Only a new entry has its number tested. In an existing one the number is closed, and a test
    // for a free number would find the entry itself.
    if (StammdatenModus == QLatin1String("N")) {
        // Brought into the form MaskeSpeichern stores, so that "k12" is compared as "K12" and not
        // taken for a new number beside it.
        const QString nr = getNr->text().trimmed().toUpper();
        if (nr.isEmpty()) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            getNr->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!schluesselFrei(*sitzung, QStringLiteral("kost"), {kNummer}, {nr})) {
            getNr->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString uhst = zeitstamm::suchschluessel(getUhst);
    // The post is optional: an empty key skips the check. The word is passed along so that a
    // message can use the installation's term.
    if (!uhst.isEmpty() && !haushaltsstellePruefen(*sitzung, QStringLiteral("U"), uhst, uhstWort())) {
        getUhst->textfeld()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Here the key is handed over even when it is empty, unlike the post above, which is tested
    // for that first.
    if (!verweisPruefen(*sitzung, QStringLiteral("Amt/Abteilung"), QStringLiteral("abam"), kAbam, zeitstamm::suchschluessel(getAbam))) {
        getAbam->textfeld()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Writes what testen has accepted. Called on its own it would store an empty name or unknown
// references without complaint.
bool stkostbe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Makes the main table the selected one before the row is saved.
    tabelleWaehlen(c->alias());
    const vz::db::RowValues werte{{kBez, getBez->text().trimmed()},
                            {kUhst, zeitstamm::suchschluessel(getUhst)},
                            {kAbam, zeitstamm::suchschluessel(getAbam)}};
    // Trimmed and in upper case exactly as in testen, so that the number checked is the number
    // stored.
    return zeileSpeichern(werte, {{kNummer, getNr->text().trimmed().toUpper()}});
}
