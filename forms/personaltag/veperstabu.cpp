/*
 * Lets the user enter or confirm the time of one stamp and stages the insert or delete through
 * ptStempelAendern. The constructor builds the controls and, for a delete, fills them from the
 * given time; Init then enables "Weiter" according to the user's right. Weiter normalises the
 * typed digits, checks the hour and minute and hands one six-character time to the staging call.
 * The dialog closes from there only when staging succeeds, and bestaetigt() tells the caller which
 * way it ended.
 */
#include "forms/personaltag/veperstabu.h"

#include "forms/personaltag/knoepfe_p.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Gives the label text only; the key number itself goes to ptStempelAendern unchanged. Any number
// outside 1 to 5 reads "keine Pause".
QString tastenText(int taste)
{
    switch (taste) {
    case 1: return QStringLiteral("Kommen");
    case 2: return QStringLiteral("Gehen");
    case 3: return QStringLiteral("Dienstgang");
    case 4: return QStringLiteral("Wechsel");
    case 5: return QStringLiteral("Pause");
    default: return QStringLiteral("keine Pause");
    }
}

} // namespace

veperstabu::veperstabu(const QString &pcPers_nr, const QDate &pdDatum, int pnTaste, PtStempelModus modus,
                       const QString &pcUhrzeit, QWidget *parent)
    : frmbasisform(QStringLiteral("veperstabu"), parent), m_pers_nr(pcPers_nr), m_datum(pdDatum), m_taste(pnTaste),
      m_modus(modus)
{
    setWindowTitle(modus == PtStempelModus::Loeschen ? QStringLiteral("Zeit löschen") : QStringLiteral("Zeit einfügen"));
    setModal(true);
    cProgrammname = QStringLiteral("vehauptbuchung");
    datenumgebungImAufrufer(vz::db::currentSession());

    labUhrzeit = new labfuehrungstext(tastenText(pnTaste), this);
    labUhrzeit->setObjectName(QStringLiteral("labUhrzeit"));
    getUhrzeit = new QLineEdit(this);
    getUhrzeit->setObjectName(QStringLiteral("getUhrzeit"));
    getUhrzeit->setInputMask(QStringLiteral("99:99"));
    cboTag = new QComboBox(this);
    cboTag->setObjectName(QStringLiteral("cboTag"));
    cboTag->addItems({QStringLiteral(" "), QStringLiteral("F"), QStringLiteral("V")});
    cboTag->setFocusPolicy(Qt::ClickFocus);
    if (modus == PtStempelModus::Loeschen) {
        getUhrzeit->setText(pcUhrzeit.left(5));
        // The sixth character is the day mark: "08:15F" splits into "08:15" and "F". A missing
        // mark counts as a blank, and an unknown one gives index -1, which qMax turns into the
        // blank first entry.
        const int i = cboTag->findText(pcUhrzeit.mid(5, 1).isEmpty() ? QStringLiteral(" ") : pcUhrzeit.mid(5, 1));
        cboTag->setCurrentIndex(qMax(0, i));
    }
    auto *gruppe =
        vz::pt::form::weiterAbbrechen(this, butWeiter, butAbbrechen, [this] { Weiter(); }, [this] { Abbrechen(); });

    resize(300, 120);
    labUhrzeit->setGeometry(10, 14, 90, 20);
    getUhrzeit->setGeometry(105, 12, 60, 22);
    cboTag->setGeometry(170, 12, 45, 22);
    gruppe->setGeometry(80, 80, 210, 28);
}

veperstabu::~veperstabu() = default;

bool veperstabu::Init()
{
    if (!frmbasisform::Init())
        return false;
    butWeiter->setEnabled(nStatus == 2);
    return true;
}

bool veperstabu::Weiter()
{
    if (nStatus != 2)
        return false;
    QString zeit = getUhrzeit->text();
    // remove() changes `zeit` itself, so everything below works on the bare digits without the
    // colon.
    if (zeit.remove(u':').trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte geben Sie eine Uhrzeit ein!"));
        getUhrzeit->setFocus();
        return false;
    }
    // Missing trailing digits become zeros: "12" is padded to "12  " and then "1200", so an hour
    // typed alone means the full hour.
    zeit = zeit.leftJustified(4, u' ').replace(u' ', u'0');
    if (zeit.left(2).toInt() > 23 || zeit.mid(2, 2).toInt() > 59) {
        glMeldung(zeit.left(2).toInt() > 23 ? QStringLiteral("ungültige Stundenangabe in Uhrzeit")
                                            : QStringLiteral("ungültige Minutenangabe in Uhrzeit"));
        getUhrzeit->setFocus();
        return false;
    }
    // The fixed form is HH:MM plus one mark character, for example "12:00 " with the blank entry
    // or "12:00F".
    const QString uhr = zeit.left(2) + u':' + zeit.mid(2, 2) + cboTag->currentText().left(1);
    const auto s = datensitzung();
    // A refused stamp leaves the dialog open with the entry intact, and m_bestaetigt stays false.
    if (!s || !ptStempelAendern(*s, m_pers_nr, m_datum, m_taste, m_modus, uhr))
        return false;
    m_bestaetigt = true;
    Verlassen();
    return true;
}

void veperstabu::Abbrechen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    Verlassen();
}
