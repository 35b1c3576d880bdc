/*
 * Sets up the list editor for the groups of special days by binding its number and name fields to
 * `zsongrup`, and adds two rules to the base form's test: the number must be free and the name
 * filled.
 */
#include "forms/stamm/stzsongrup.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

namespace {
const QString kTabelle = QStringLiteral("zsongrup");
const QString kNummer = QStringLiteral("zsongrup_nr");
} // namespace

stzsongrup::stzsongrup(QWidget *parent) : frmstammdatenlisteneu(QStringLiteral("stzsongrup"), parent)
{
    setObjectName(QStringLiteral("stzsongrup"));
    cProgrammname = QStringLiteral("stzsongrup");
    setWindowTitle(QStringLiteral("Sondertage-Gruppen"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zsongrup_1"), QStringLiteral("Cursor1")));
    InitialSelectedAlias = kTabelle;
    feldnr = kNummer;
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    getNr->setControlSource(QStringLiteral("zsongrup.zsongrup_nr"));
    getBez->setControlSource(QStringLiteral("zsongrup.bez"));
}

stzsongrup::~stzsongrup() = default;

bool stzsongrup::testen()
{
    if (!frmstammdatenlisteneu::testen())
        return false;
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    // With no session or no current row there is nothing to check, and the base form's verdict
    // stands.
    if (!sitzung || !c || !c->onRow())
        return true;
    if (!zeitstamm::neuerSchluesselFrei(*sitzung, *c, kTabelle, kNummer))
        return false;
    // Trimmed first, so a name made of blanks counts as empty and is refused.
    if (c->value(QStringLiteral("bez")).toString().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        return false;
    }
    return true;
}
