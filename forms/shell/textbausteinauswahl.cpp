/*
 * Runs a selection dialog over the table teba and hands its result back through the setting
 * toawkey, not through a return value. The local class declares its cursor, list and search fields
 * in the constructor; the free function below empties the setting, passes mode and pattern, and
 * runs the form modally.
 */
#include "forms/shell/textbausteinauswahl.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/ui/formrunner.h"
#include "programs/umgebung/umgebung.h"

namespace {

using vz::kl::Auswahltabelle;
using vz::kl::Suchmuster;
using vz::kl::Vergleichsfeld;

class Textbausteinauswahl : public frmauswahlneu {
public:
    Textbausteinauswahl(const QString &muster, const QString &gruppe)
        : frmauswahlneu(QStringLiteral("totebaaw")), m_muster(muster)
    {
        setWindowTitle(QStringLiteral("Auswahl Textbausteine"));
        cProgrammname = QStringLiteral("totebaaw");
        vz::db::CursorObject teba;
        teba.name = QStringLiteral("Cursor1");
        teba.database = QStringLiteral("vazido.dbc");
        teba.cursorSource = QStringLiteral("teba");
        teba.order = QStringLiteral("teba_1");
        teba.readOnly = true;
        DataEnvironment().cursors().append(teba);
        listeAnlegen(2, QStringLiteral("80,300"), true);

        Auswahltabelle t = Auswahltabelle::einfach(QStringLiteral("teba"));
        t.texte = {Vergleichsfeld::getrimmt(QStringLiteral("bez")), Vergleichsfeld::text(QStringLiteral("langtext"))};
        // Both sides of the comparison are brought to exactly 10 characters, so "7" matches a
        // stored "7" with or without trailing blanks; longer values are cut. A blank group sets no
        // filter.
        const QString gruppeBreit = gruppe.trimmed().leftJustified(10, QLatin1Char(' '), true);
        if (!gruppe.trimmed().isEmpty())
            t.filter = [gruppeBreit](const vz::db::Cursor &c) {
                return c.value(QStringLiteral("tebagrup_nr")).toString().leftJustified(10, QLatin1Char(' '), true)
                    == gruppeBreit;
            };
        setAuswahltabelle(t);
    }

protected:
    // The callers pass a finished pattern.
    Suchmuster musterBilden() const override { return Suchmuster(modus <= 2 ? m_muster : QString()); }
    QString nichtGefunden() const override { return QStringLiteral("Es wurden keine Textbausteine gefunden !"); }

private:
    // Used for modes up to 2; a higher mode searches with an empty pattern.
    QString m_muster;
};

} // namespace

void textbausteineWaehlen(int pnModus, const QString &pcMuster, const QString &pcGruppe)
{
    // Emptied first, so that a key from an earlier selection cannot pass for the result of this
    // one.
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    Textbausteinauswahl form(pcMuster, pcGruppe);
    form.aufrufen(pnModus, pcMuster);
    vz::ui::formRunner().runModal(form);
}
