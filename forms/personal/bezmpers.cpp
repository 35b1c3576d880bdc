/*
 * Lays the cycle of a chosen time model over a person's date range and paints the year's day
 * models into the grid. The frame frmjahresplanung drives it: personLaden runs when a person is
 * found, eigenePruefungen and planSchreiben run inside a booking, and planZeigen runs at each
 * redraw. The planning rules sit in the pt functions, which get the session or a context, the
 * person, the lookup's key and the dates.
 */
#include "forms/personal/bezmpers.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/zsontag.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/farbtext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/personaltag/zeitmodellplanung.h"

namespace {

const QColor kGruen(0, 255, 0);

// A colour text "r,g,b"; green when it is empty or no colour.
QColor farbe(const QString &text)
{
    const std::optional<QColor> c = vz::ui::farbeAusText(text);
    return c ? *c : kGruen;
}

} // namespace

Jahresplanungsart Planungzeitmodelle::planungsart()
{
    Jahresplanungsart a;
    a.formklasse = QStringLiteral("Planungzeitmodelle");
    a.caption = QStringLiteral("Planung Zeitmodelle");
    a.programmname = QStringLiteral("bezmpers");
    a.hilfedokument = QStringLiteral("06_06_PlanungZeitmodelle.pdf");
    a.logBuchen = QStringLiteral("Zeitmodell eingetragen: ");
    // The frame then hides and disables the delete button, and its PlanLoeschen returns false
    // before a run starts, so logLoeschen needs no text.
    a.loeschen = false;
    a.personGesperrtIn = {}; // never: the callers that give a person fix it (plNeu)
    a.personInInit = true;
    a.festeZellen = true;
    return a;
}

// The frame's constructor has already listed zpla as read-only and unbuffered. Its entry is
// replaced in place, so the list still holds a single zpla, now writable.
Planungzeitmodelle::Planungzeitmodelle(const JahresplanungAufruf &aufruf, QWidget *parent)
    : frmjahresplanung(planungsart(), aufruf, parent)
{
    // the day plans are written, in the form's buffer until the run saves them
    for (vz::db::CursorObject &c : DataEnvironment().cursors())
        if (c.name.compare(QStringLiteral("zpla"), Qt::CaseInsensitive) == 0)
            c = tabellenobjekt(QStringLiteral("zpla"), QStringLiteral("zpla_1"), true);

    labZmod = new labfuehrungstext(QStringLiteral("Zeitmodell"), this);
    labZmod->setObjectName(QStringLiteral("labZmod"));
    labZmod->setGeometry(380, 42, 66, 20);
    getZmod_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenzmod"), this);
    getZmod_Nr->setObjectName(QStringLiteral("getZmod_Nr"));
    getZmod_Nr->setGeometry(450, 40, 340, 22);
}

Planungzeitmodelle::~Planungzeitmodelle() = default;

bool Planungzeitmodelle::personLaden()
{
    // the model of the person's record for today, replacing an earlier choice
    const vz::db::Cursor *pers = cursor(QStringLiteral("pers"));
    // Without a current row the text stays empty and the lookup is emptied, so a model chosen for
    // the previous person does not carry over.
    const QString modell = pers && pers->onRow() ? ptZeitmodellVorwahl(pers->row(), vz::Clock::today()) : QString();
    if (modell.isEmpty())
        getZmod_Nr->schluesselLeeren();
    else
        getZmod_Nr->setSchluessel(vz::db::padText(modell, 10));
    getZmod_Nr->Refresh();
    return true;
}

bool Planungzeitmodelle::eigenePruefungen(bool /*loeschen*/)
{
    // False ends the run before the range check and before anything is written.
    if (ptZeitmodellGewaehlt(getZmod_Nr->schluesselText()))
        return true;
    getZmod_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
    return false;
}

void Planungzeitmodelle::planZeigen(const QString &pcPers_nr, int pnJahr)
{
    ArbeitszeitZeigen(pcPers_nr, pnJahr);
}

void Planungzeitmodelle::ArbeitszeitZeigen(const QString &pcPers_Nr, int pnJahr)
{
    // Clearing comes before the early return, so an empty person or a missing session leaves a
    // blank grid.
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t)
            raster->zelle(m, t)->leeren();
    const auto s = datensitzung();
    if (!s || pcPers_Nr.trimmed().isEmpty())
        return;
    // Month and day address the cell: 14 March goes to zelle(3, 14). Days without an entry in the
    // list stay cleared.
    for (const PtZeitmodellZelle &z : ptZeitmodellJahr(*s, QStringLiteral("pers"), pcPers_Nr, pnJahr))
        raster->zelle(z.datum.month(), z.datum.day())->ganzMalen(farbe(z.farbe), z.text);
}

bool Planungzeitmodelle::planSchreiben(const QDate &von, const QDate &bis, bool loeschen)
{
    const auto s = datensitzung();
    // False makes the frame skip the log line and leave cReturn as it is.
    if (loeschen || !s)
        return false;
    vz::mt::Kontext kontext(*s);
    const PtZeitmodellAuftrag auftrag{cPers_nr, getZmod_Nr->schluesselText(), von, bis};
    return ptZeitmodellBuchen(kontext, auftrag, vz::Clock::today()).gebucht;
}

void bezmpersAnmelden()
{
    jahresplanungAnmelden<Planungzeitmodelle>(QStringLiteral("bezmpers"));
}
