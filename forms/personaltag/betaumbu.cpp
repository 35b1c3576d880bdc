/*
 * Asks for a target account and an amount to move away from a given account, and writes nothing to
 * the tables itself. Init shows the source, setZiel checks the target when its field is left, and
 * Weiter checks the amount and puts account and amount as one text into the ToAwKey setting. The
 * caller reads that setting after the dialog has closed, so both exits must set it before
 * Verlassen.
 */
#include "forms/personaltag/betaumbu.h"

#include "forms/personaltag/knoepfe_p.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/personaltag/tagesbuch.h"
#include "programs/umgebung/umgebung.h"

#include <QLineEdit>

namespace {

QLineEdit *feld(QWidget *eltern, const char *name)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// With this setting on, amounts are typed as hours and minutes. Weiter needs the same answer for
// all its conversions, otherwise the two amounts would not be comparable.
bool stdMin()
{
    return ProjektUmgebung().trimmedFlag(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"));
}

} // namespace

betaumbu::betaumbu(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto_nr, double pnWert,
                   QWidget *parent)
    : frmbasisform(QStringLiteral("betaumbu"), parent), m_zkto_nr(pcZkto_nr), m_wert(pnWert)
{
    Q_UNUSED(pcPers_nr);
    Q_UNUSED(pdDatum);
    setWindowTitle(QStringLiteral("Zeitkonto"));
    setModal(true);
    cProgrammname = QStringLiteral("veauftueab");
    vz::db::CursorObject zkto;
    zkto.name = QStringLiteral("Cursor1");
    zkto.alias = QStringLiteral("zkto");
    zkto.database = vz::db::kDatabaseFile;
    zkto.cursorSource = QStringLiteral("zkto");
    // konto() seeks by account number, which relies on this order being the active one.
    zkto.order = QStringLiteral("zkto_1");
    zkto.readOnly = true;
    DataEnvironment().cursors().append(zkto);

    getZkto_NrOrg = feld(this, "getZkto_NrOrg");
    getZkto_NrOrg->setEnabled(false);
    labZktoOrg = new labfuehrungstext(this);
    labZktoOrg->setObjectName(QStringLiteral("labZktoOrg"));
    getWertOrg = feld(this, "getWertOrg");
    getWertOrg->setEnabled(false);
    auto *umbuchenAuf = new labfuehrungstext(QStringLiteral("umbuchen auf"), this);
    getZkto_Nr = feld(this, "getZkto_Nr");
    connect(getZkto_Nr, &QLineEdit::editingFinished, this, [this] { setZiel(getZkto_Nr->text()); });
    labZkto = new labfuehrungstext(this);
    labZkto->setObjectName(QStringLiteral("labZkto"));
    getWert = feld(this, "getWert");
    auto *gruppe =
        vz::pt::form::weiterAbbrechen(this, butWeiter, butAbbrechen, [this] { Weiter(); }, [this] { Abbrechen(); });

    resize(460, 130);
    getZkto_NrOrg->setGeometry(10, 10, 90, 22);
    labZktoOrg->setGeometry(105, 12, 240, 20);
    getWertOrg->setGeometry(350, 10, 90, 22);
    umbuchenAuf->setGeometry(10, 44, 100, 20);
    getZkto_Nr->setGeometry(10, 64, 90, 22);
    labZkto->setGeometry(105, 66, 240, 20);
    getWert->setGeometry(350, 64, 90, 22);
    gruppe->setGeometry(230, 96, 210, 28);
}

betaumbu::~betaumbu() = default;

// Answers nothing for a blank number, a missing cursor or no exact match, and leaves bez untouched
// then. The number is brought to exactly 10 characters first, because the search compares the
// whole key.
std::optional<std::pair<int, int>> betaumbu::konto(const QString &nr, QString *bez) const
{
    vz::db::Cursor *c = cursor(QStringLiteral("zkto"));
    if (!c || nr.trimmed().isEmpty())
        return std::nullopt;
    const auto r = c->seek(vz::db::trimRight(nr).leftJustified(10, u' ', true), vz::db::SeekMode::Exact, false);
    if (!r.ok() || !*r)
        return std::nullopt;
    if (bez)
        *bez = c->value(QStringLiteral("bez")).toString().trimmed();
    return std::pair{c->value(QStringLiteral("typ")).toInt(), c->value(QStringLiteral("format1")).toInt()};
}

bool betaumbu::Init()
{
    if (!frmbasisform::Init())
        return false;
    QString bez;
    const auto quelle = konto(m_zkto_nr, &bez);
    // An unknown source gets format 0, and the dialog still opens with "Fehlt !!!" beside the
    // number.
    m_format = quelle ? quelle->second : 0;
    getZkto_NrOrg->setText(m_zkto_nr.trimmed());
    labZktoOrg->setCaption(quelle ? bez : QStringLiteral("Fehlt !!!"));
    getWertOrg->setText(bhFeldBetrag(m_wert, 6).trimmed());
    getWert->setText(bhFeldBetrag(m_wert, 6).trimmed());
    butWeiter->setEnabled(nStatus == 2);
    return true;
}

bool betaumbu::setZiel(const QString &pcZkto_nr)
{
    getZkto_Nr->setText(pcZkto_nr.trimmed());
    if (pcZkto_nr.trimmed().isEmpty()) {
        labZkto->setCaption(QString());
        return false;
    }
    QString bez;
    const auto ziel = konto(pcZkto_nr, &bez);
    // Kind 1 is asked before the general test because it has its own message; left to the next
    // test it would only show "Fehlt !!!".
    if (ziel && ziel->first == 1) {
        glMeldung(QStringLiteral("Zeikonten vom Typ Standard dürfen hier nicht gebucht werden!"));
        getZkto_Nr->clear();
        labZkto->setCaption(QString());
        return false;
    }
    if (!ziel || (ziel->first != 2 && ziel->first != 4)) {
        getZkto_Nr->clear();
        labZkto->setCaption(QStringLiteral("Fehlt !!!"));
        return false;
    }
    labZkto->setCaption(bez);
    return true;
}

bool betaumbu::Weiter()
{
    if (nStatus != 2)
        return false;
    double wert = glListVal(getWert->text());
    QString fehler;
    // Both amounts go through the same rounding before they are compared. With 7.333 hours
    // available and 7.33 typed, both come to 440 minutes, so this counts as moving everything and
    // the full 7.333 is passed on.
    const auto verfuegbar = ptEingabeInWert(m_wert, m_format, stdMin(), &fehler);
    const auto bewegt = ptEingabeInWert(wert, m_format, stdMin(), &fehler);
    if (!verfuegbar || !bewegt) {
        glMeldung(fehler);
        getWert->setFocus();
        return false;
    }
    if (*bewegt == *verfuegbar)
        wert = m_wert; // moving everything moves the unrounded value
    else if (*bewegt > *verfuegbar) {
        glMeldung(QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht"));
        getWert->setText(bhFeldBetrag(m_wert, 6).trimmed());
        getWert->setFocus();
        return false;
    } else {
        // A smaller amount goes back from the rounded value into the unit it was typed in, since
        // the caller expects that unit. Typing 2.00 of 7.333 hours ends here; typing 8.00 is
        // refused above.
        wert = ptWertInEingabe(*bewegt, m_format, stdMin());
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), ptUmbuchungText(getZkto_Nr->text(), wert));
    Verlassen();
    return true;
}

void betaumbu::Abbrechen()
{
    // The empty text tells the caller that nothing is to be moved.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    Verlassen();
}
