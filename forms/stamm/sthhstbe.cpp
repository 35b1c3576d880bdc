/*
 * Edits one row of `hhst`: kind, number, name, office, works and remark. MaskeFuellen() shows a
 * stored row with its key locked, MaskeInit() clears the fields for a new one and opens the key.
 * testen() holds the input rules, and MaskeSpeichern() writes the fields without repeating them,
 * so it relies on testen() having passed. User input sets lGeaendert, and both ways of filling the
 * mask reset it.
 */
#include "forms/stamm/sthhstbe.h"

#include "forms/stamm/sthhst.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

using namespace vz::stamm;

namespace {

// Shared by the key check in testen() and the save, so both work on the same columns.
const QString kTyp = QStringLiteral("typ");
const QString kNummer = QStringLiteral("hhst_nr");
const QString kBez = QStringLiteral("bez");

} // namespace

sthhstbe::sthhstbe(QWidget *parent) : frmstammdatendetail(QStringLiteral("sthhstbe"), parent)
{
    setObjectName(QStringLiteral("sthhstbe"));
    setWindowTitle(QStringLiteral("Haushaltsstelle"));
    cProgrammname = QStringLiteral("sthhst");
    KeyFeld = QStringLiteral("typ+hhst_nr");
    neuerSchluessel = vz::kl::Schluesselpruefung(KeyFeld, {kBez});
    // The same 20 characters to which the overview pads the number in its list key; a longer
    // number would break that fixed width.
    getNr->setMaxLength(20);
    getBez->setMaxLength(100);

    labArt = new labfuehrungstext(QStringLiteral("Art"), this);
    cboTyp = new getcombobox(this);
    cboTyp->setObjectName(QStringLiteral("cboTyp"));
    cboTyp->setSpaltenbreiten(QStringLiteral("30,200"));
    QList<QList<QVariant>> zeilen;
    // There is no "Alle" row here, unlike in the overview's combo: a stored post has one definite
    // kind.
    for (const auto &a : sthhst::arten())
        zeilen.append({a.first, a.second});
    cboTyp->setZeilen(zeilen);
    labAbam = new labfuehrungstext(QStringLiteral("Amt/Abteilung"), this);
    getAbam = vz::kl::suchenErzeugen(QStringLiteral("suchenabam"), this);
    getAbam->setObjectName(QStringLiteral("getAbam"));
    labFirm = new labfuehrungstext(QStringLiteral("Betrieb"), this);
    getFirm = vz::kl::suchenErzeugen(QStringLiteral("suchenfirm"), this);
    getFirm->setObjectName(QStringLiteral("getFirm"));
    labBem = new labfuehrungstext(QStringLiteral("Bemerkung"), this);
    getBem = new gettext100(this);
    getBem->setObjectName(QStringLiteral("getBem"));

    // kind first, then number and name of the base
    labArt->setGeometry(10, 45, 100, 20);
    cboTyp->setGeometry(120, 45, 230, 22);
    Labfuehrungstext2->setGeometry(10, 75, 100, 20);
    getNr->setGeometry(120, 75, 180, 22);
    Labfuehrungstext3->setGeometry(10, 105, 100, 20);
    getBez->setGeometry(120, 105, 330, 22);
    labAbam->setGeometry(10, 135, 100, 20);
    getAbam->setGeometry(120, 135, 330, 22);
    labFirm->setGeometry(10, 165, 100, 20);
    getFirm->setGeometry(120, 165, 330, 22);
    labBem->setGeometry(10, 195, 100, 20);
    getBem->setGeometry(120, 195, 330, 22);
    Lin3d2->setGeometry(5, 230, 450, 2);
    butSpeichernAbbrechen->setGeometry(240, 240, 210, 30);
    resize(465, 280);

    // The casts give the fields one common type, without which the braced list would not compile.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getNr), static_cast<geteingabefeld *>(getBez),
                              static_cast<geteingabefeld *>(getBem)})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    // The search fields report through a hook instead of the signal. It compares nothing: whenever
    // it runs, the mask counts as changed.
    for (vz::kl::suchenfeld *s : {getAbam, getFirm})
        s->eigenesLostFocus = [this] { lGeaendert = true; };
    connect(cboTyp, &getcombobox::interaktivGeaendert, this, [this] { lGeaendert = true; });
}

sthhstbe::~sthhstbe() = default;

bool sthhstbe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    // Gives an empty text when there is no current row, so the fields below are cleared instead of
    // keeping the values of the row shown before.
    auto text = [&](const char *feld) {
        return zeile ? c->value(QString::fromLatin1(feld)).toString().trimmed() : QString();
    };
    cboTyp->setWert(text("typ"));
    getNr->setWert(text("hhst_nr"));
    getBez->setWert(text("bez"));
    zeitstamm::suchschluesselZeigen(getAbam, text("abam_nr"));
    zeitstamm::suchschluesselZeigen(getFirm, text("firm_nr"));
    getBem->setWert(text("bem"));
    // Kind and number identify the post, so they stay locked for a stored one; MaskeInit() unlocks
    // them.
    cboTyp->setEnabled(false);
    getNr->setEnabled(false);
    // Reset after the fields are set, so that filling them does not count as a change by the user.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool sthhstbe::MaskeInit()
{
    // With no preset kind the first of arten() is taken, "E". The combo stays open, so the user
    // can still choose another.
    cboTyp->setWert(vorgabeArt.isEmpty() ? sthhst::arten().front().first : vorgabeArt);
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getNr), static_cast<geteingabefeld *>(getBez),
                              static_cast<geteingabefeld *>(getBem)})
        f->setWert(QString());
    getAbam->leeren();
    getFirm->leeren();
    cboTyp->setEnabled(true);
    getNr->setEnabled(true);
    // The kind is already filled in, so typing starts at the number.
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool sthhstbe::testen()
{
    // The checks stop at the first failure, so the user gets one message at a time, with the focus
    // on the field concerned.
    if (!frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    if (StammdatenModus == QLatin1String("N")) {
        const QString typ = cboTyp->wert().toString().trimmed();
        // Trimmed and put in upper case exactly as MaskeSpeichern() does: "ab12 " is checked and
        // stored as "AB12". If the two differed, the check would look for another key than the one
        // written.
        const QString nr = getNr->text().trimmed().toUpper();
        if (typ.isEmpty() || nr.isEmpty()) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            (typ.isEmpty() ? static_cast<QWidget *>(cboTyp) : getNr)->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!schluesselFrei(*sitzung, QStringLiteral("hhst"), {kTyp, kNummer}, {typ, nr})) {
            getNr->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Asked in every mode, since the name can also be emptied while a stored post is edited.
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!verweisPruefen(*sitzung, QStringLiteral("Amt/Abteilung"), QStringLiteral("abam"), QStringLiteral("abam_nr"),
                        zeitstamm::suchschluessel(getAbam))) {
        getAbam->textfeld()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!verweisPruefen(*sitzung, QStringLiteral("Betrieb"), QStringLiteral("firm"), QStringLiteral("firm_nr"),
                        zeitstamm::suchschluessel(getFirm))) {
        getFirm->textfeld()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool sthhstbe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Makes the main table the selected one before the row is written.
    tabelleWaehlen(c->alias());
    const vz::db::RowValues werte{{kBez, getBez->text().trimmed()},
                            {QStringLiteral("abam_nr"), zeitstamm::suchschluessel(getAbam)},
                            {QStringLiteral("firm_nr"), zeitstamm::suchschluessel(getFirm)},
                            {QStringLiteral("bem"), getBem->text().trimmed()}};
    // The key goes in a separate argument from the other values. In a locked mask the two fields
    // still hold what MaskeFuellen() put there.
    return zeileSpeichern(werte, {{kTyp, cboTyp->wert().toString().trimmed()},
                                  {kNummer, getNr->text().trimmed().toUpper()}});
}
