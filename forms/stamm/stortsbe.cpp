/*
 * Edits one district through two plain fields that are not bound to the table. MaskeFuellen copies
 * the current row into them and MaskeInit fills them for a new district with a proposed number;
 * nothing reaches the table before MaskeSpeichern. The checks in testen therefore read the fields
 * and compare a new number with what is stored.
 */
#include "forms/stamm/stortsbe.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QString kNummer = QStringLiteral("orts_nr");
const QString kBez = QStringLiteral("bez");

} // namespace

stortsbe::stortsbe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stortsbe"), parent)
{
    setObjectName(QStringLiteral("stortsbe"));
    setWindowTitle(QStringLiteral("Ortsteil"));
    KeyFeld = kNummer;
    // district numbers are whole numbers
    getNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), getNr));
    connect(getNr, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    connect(getBez, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
}

stortsbe::~stortsbe() = default;

// The validator of getNr lets through at most nine digits, and 999999999 still fits into an int.
// Empty text gives 0, which testen refuses for a new district; 007 gives 7.
int stortsbe::nummer() const
{
    bool ok = false;
    const int n = getNr->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

int stortsbe::neuenummer()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT max(\"orts_nr\") FROM {ortsteil}")));
    if (!r) {
        glDatenfehler(r.error());
        return 0;
    }
    // On an empty table max() still returns one row, holding null, which reads as 0 and makes the
    // proposal 1. With 41 as the highest number it is 42; gaps below are not filled.
    const qlonglong hoechste = r->rows.isEmpty() ? 0 : r->rows.front().value(0).toLongLong();
    return int(hoechste) + 1;
}

bool stortsbe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    getNr->setWert(zeile ? QString::number(c->value(kNummer).toLongLong()) : QString());
    getBez->setWert(zeile ? c->value(kBez).toString().trimmed() : QString());
    getNr->setEnabled(false);
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool stortsbe::MaskeInit()
{
    const int vorschlag = neuenummer();
    if (vorschlag <= 0)
        return false; // the table cannot be read: reported
    getNr->setWert(QString::number(vorschlag));
    getBez->setWert(QString());
    getNr->setEnabled(true);
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool stortsbe::testen()
{
    if (!frmstammdatendetail::testen())
        return false;
    // An existing district passes with the checks of the base class alone. Its number is closed,
    // and looking it up would find the district itself.
    if (StammdatenModus != QLatin1String("N"))
        return true;
    const int n = nummer();
    if (n <= 0) {
        glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
        getNr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // the new district is not written yet: every stored row counts
    const auto r = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {ortsteil} WHERE \"orts_nr\" = ? ORDER BY \"bez\""), {n}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // The table may hold a number more than once; the message then names the first district by
    // name, as the query sorts by bez.
    if (!r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Diese Nummer ist bereits vergeben an:") + QLatin1Char('\r')
                  + r->rows.front().value(0).toString().trimmed());
        getNr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool stortsbe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // The name is passed as the value and the number apart from it as the key. For an existing
    // district the number comes from the closed field, which MaskeFuellen filled from the row.
    return zeileSpeichern({{kBez, getBez->text().trimmed()}}, {{kNummer, nummer()}});
}
