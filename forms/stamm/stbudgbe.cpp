/*
 * Edits one budget row, identified by year, revenue post and expense post. An existing row is
 * loaded by MaskeFuellen, which locks the three key fields; a new one starts in MaskeInit, which
 * empties the posts, presets the year and unlocks them. testen checks the typed key and
 * MaskeSpeichern writes it. Both read the input fields and normalise the posts alike, so the key
 * that was checked is the key that is saved.
 */
#include "forms/stamm/stbudgbe.h"

#include "forms/stamm/loeschpruefung.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

using namespace vz::stamm;
using vz::kl::installationsWort;

namespace {

const QString kJahr = QStringLiteral("jahr");
const QString kEhst = QStringLiteral("ehst_nr");
const QString kUhst = QStringLiteral("uhst_nr");
const QString kBetrag = QStringLiteral("ebetrag");

} // namespace

stbudgbe::stbudgbe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stbudgbe"), parent)
{
    setObjectName(QStringLiteral("stbudgbe"));
    setWindowTitle(QStringLiteral("Budget"));
    cProgrammname = QStringLiteral("stbudg");
    KeyFeld = QStringLiteral("STR(jahr,4)+ehst_nr+uhst_nr");
    neuerSchluessel = vz::kl::Schluesselpruefung(QStringLiteral("jahr+ehst_nr+uhst_nr"), {kEhst, kUhst});
    lWebSpiegeln = false;
    // the base's number and name are not used: the key has three parts
    for (QWidget *w : {static_cast<QWidget *>(getNr), static_cast<QWidget *>(getBez),
                       static_cast<QWidget *>(Labfuehrungstext2), static_cast<QWidget *>(Labfuehrungstext3)})
        w->hide();
    getNr->setProperty("lKeyFeld", false);

    labJahr = new labfuehrungstext(QStringLiteral("Jahr"), this);
    getJahr = new gettext20(this);
    getJahr->setObjectName(QStringLiteral("getJahr"));
    getJahr->setMaxLength(4);
    // The pattern also accepts an empty or short entry such as "20", so it only keeps out other
    // characters. The range of the year is checked in testen.
    getJahr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), getJahr));
    labEhst = new labfuehrungstext(installationsWort("labEhst", "Einnahme-Hhst."), this);
    getEhst = new gettext20(this);
    getEhst->setObjectName(QStringLiteral("getEhst"));
    labUhst = new labfuehrungstext(installationsWort("labUhst", "Ausgabe-Hhst."), this);
    getUhst = new gettext20(this);
    getUhst->setObjectName(QStringLiteral("getUhst"));
    labBetrag = new labfuehrungstext(QStringLiteral("Betrag"), this);
    getBetrag = new getbetrag(this);
    getBetrag->setObjectName(QStringLiteral("getBetrag"));

    labJahr->setGeometry(10, 45, 100, 20);
    getJahr->setGeometry(120, 45, 60, 22);
    labEhst->setGeometry(10, 75, 100, 20);
    getEhst->setGeometry(120, 75, 180, 22);
    labUhst->setGeometry(10, 105, 100, 20);
    getUhst->setGeometry(120, 105, 180, 22);
    labBetrag->setGeometry(10, 135, 100, 20);
    getBetrag->setGeometry(120, 135, 120, 22);
    Lin3d2->setGeometry(5, 170, 450, 2);
    butSpeichernAbbrechen->setGeometry(240, 180, 210, 30);
    resize(465, 220);

    // The casts give the three text fields and the amount field one common type for the loop. Each
    // edit by the user then marks the form as changed.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getJahr), static_cast<geteingabefeld *>(getEhst),
                              static_cast<geteingabefeld *>(getUhst), static_cast<geteingabefeld *>(getBetrag)})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
}

stbudgbe::~stbudgbe() = default;

// Blank text fails the conversion and gives 0, which lies below the lower limit in testen, so a
// missing year needs no check of its own: "2024" gives 2024, "" gives 0.
int stbudgbe::jahr() const
{
    bool ok = false;
    const int j = getJahr->text().trimmed().toInt(&ok);
    return ok ? j : 0;
}

bool stbudgbe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    // Without a table or a current row the fields are emptied and the amount is set to 0, so no
    // values of an earlier row remain.
    const bool zeile = c && c->onRow();
    getJahr->setWert(zeile ? QString::number(c->value(kJahr).toLongLong()) : QString());
    getEhst->setWert(zeile ? c->value(kEhst).toString().trimmed() : QString());
    getUhst->setWert(zeile ? c->value(kUhst).toString().trimmed() : QString());
    getBetrag->setWert(zeile ? c->value(kBetrag).toDouble() : 0.0);
    // testen skips the key checks for existing rows, so these fields must stay locked here;
    // otherwise a changed key would reach the save unchecked.
    for (QWidget *w : {static_cast<QWidget *>(getJahr), static_cast<QWidget *>(getEhst),
                       static_cast<QWidget *>(getUhst)})
        w->setEnabled(false);
    // Reset after the fields are set, so that loading a row does not count as an edit.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool stbudgbe::MaskeInit()
{
    // A year handed over by stbudg wins: 2023 there presets 2023, while 0 presets the year of
    // today's date.
    getJahr->setWert(QString::number(vorgabeJahr > 0 ? vorgabeJahr : vz::Clock::today().year()));
    getEhst->setWert(QString());
    getUhst->setWert(QString());
    getBetrag->setWert(0.0);
    // Undoes the lock that MaskeFuellen sets, as the key of a new row has to be typed.
    for (QWidget *w : {static_cast<QWidget *>(getJahr), static_cast<QWidget *>(getEhst),
                       static_cast<QWidget *>(getUhst)})
        w->setEnabled(true);
    getJahr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool stbudgbe::testen()
{
    if (!frmstammdatendetail::testen())
        return false;
    // Mode "N" is a new row. In other modes the key is locked, so the checks of year, posts and
    // duplicates below are left out.
    if (StammdatenModus != QLatin1String("N"))
        return true;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const int j = jahr();
    // 1900 and 2999 are still accepted; 1899, a short entry such as 20 and the 0 of a blank year
    // are refused.
    if (j < 1900 || j > 2999) {
        glMeldung(QStringLiteral("Bitte geben Sie ein gültiges Jahr ein!"));
        getJahr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Trimming and upper case must match MaskeSpeichern, or the duplicate check would look for a
    // different key than the one written.
    const QString ehst = getEhst->text().trimmed().toUpper();
    const QString uhst = getUhst->text().trimmed().toUpper();
    const QString ehstWort = installationsWort("labEhst", "Einnahme-Hhst.");
    const QString uhstWort = installationsWort("labUhst", "Ausgabe-Hhst.");
    // The setting only lets the revenue post be blank; a post that is typed is still checked
    // against the stored ones.
    const bool ohneEhst = ProjektUmgebung().text(QStringLiteral("budgetohneehst")).trimmed() == QLatin1String("1");
    if (ehst.isEmpty() && !ohneEhst) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld %1 aus!").arg(ehstWort));
        getEhst->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!ehst.isEmpty() && !haushaltsstellePruefen(*sitzung, QStringLiteral("E"), ehst, ehstWort)) {
        getEhst->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The expense post has no such exception and is required in each new row.
    if (uhst.isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld %1 aus!").arg(uhstWort));
        getUhst->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!haushaltsstellePruefen(*sitzung, QStringLiteral("U"), uhst, uhstWort)) {
        getUhst->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Runs last, when all three parts are valid. A blank revenue post takes part as an empty
    // value, so year, blank and expense post form a key like any other.
    if (!schluesselFrei(*sitzung, QStringLiteral("budg"), {kJahr, kEhst, kUhst}, {j, ehst, uhst})) {
        getJahr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool stbudgbe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    // Without a main table there is nothing to write to, and the save reports failure.
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // The amount is passed as an ordinary value, the three key parts in a separate list. For an
    // existing row these come from the locked fields that MaskeFuellen loaded.
    const vz::db::RowValues werte{{kBetrag, getBetrag->wert().toDouble()}};
    return zeileSpeichern(werte, {{kJahr, jahr()},
                                  {kEhst, getEhst->text().trimmed().toUpper()},
                                  {kUhst, getUhst->text().trimmed().toUpper()}});
}
