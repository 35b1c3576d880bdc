/*
 * Draws the plans of all orders found in an already open list as bars on a scheduler. Init fixes
 * the date range once and then calls fuellen, which runs again after each change of a check box.
 * fuellen takes the order numbers from the list's cursor, reads their plans, lets the boxes choose
 * rows and bars, and converts these for the control. It clears the chart first, so any failure
 * leaves it empty with nAnz at 0.
 */
#include "forms/planung/veplanue.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QColor>

#include <vector>

namespace {

// The cursor must be open in the session this form works in; fuellen checks that before querying
// it by this name.
const QString kListe = QStringLiteral("curPlan");

// Dates become the scheduler's day numbers, while the minutes pass through unchanged. Fill and
// border get the same colour, and each bar is read-only.
olescheduler::Balken schedulerBalken(const vz::plan::UebersichtBalken &b)
{
    olescheduler::Balken s;
    s.startTag = olescheduler::tagnummer(b.von);
    s.endTag = olescheduler::tagnummer(b.bis);
    s.startMinute = b.startMinute;
    s.endMinute = b.endMinute;
    s.hinten = s.rand = QColor(b.farbe.rot, b.farbe.gruen, b.farbe.blau);
    s.subtext = b.text;
    s.nurLesen = true;
    return s;
}

// The state is set before the constructor connects the change signal, so building the boxes cannot
// start a redraw while the scheduler does not exist yet. The parent widget owns the box.
getkontroll *kasten(QWidget *eltern, const char *name, const QString &text, bool an, int x)
{
    auto *k = new getkontroll(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setCaption(text);
    k->setChecked(an);
    k->setGeometry(x, 8, 130, 22);
    return k;
}

} // namespace

Planungsuebersicht::Planungsuebersicht(QWidget *parent) : frmbasisform(QStringLiteral("veplanue"), parent)
{
    setObjectName(QStringLiteral("veplanue"));
    cProgrammname = QStringLiteral("veplanue");
    setWindowTitle(QStringLiteral("Auftragsübersicht"));
    setModal(true);
    // The caller's session is needed because the list's cursor is looked up there.
    datenumgebungImAufrufer(vz::db::currentSession());

    chkGeplant = kasten(this, "chkGeplant", QStringLiteral("geplant"), true, 10);
    chkZurueckgestellt = kasten(this, "chkZurueckgestellt", QStringLiteral("zurückgestellt"), true, 140);
    chkErledigt = kasten(this, "chkErledigt", QStringLiteral("erledigt"), true, 270);
    chkZeitraum = kasten(this, "chkZeitraum", QStringLiteral("Zeitraum anzeigen"), false, 420);
    chkZeitraum->setGeometry(420, 8, 160, 22);
    chkZeitraum->setToolTip(
        QStringLiteral("Anzeige des geplanten Zeitraums (Standard = Anzeige des Endedatum der Planung)"));
    // the status boxes are no tab stops
    for (getkontroll *k : {chkGeplant, chkZurueckgestellt, chkErledigt})
        k->setFocusPolicy(Qt::ClickFocus);
    // The result of fuellen is ignored here: after a failed redraw the form stays open with an
    // empty chart.
    for (getkontroll *k : {chkGeplant, chkZurueckgestellt, chkErledigt, chkZeitraum})
        connect(k, &getkontroll::interaktivGeaendert, this, [this] { fuellen(); });

    butAbbrechen = new butabbrechen(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setGeometry(890, 5, 100, 27);

    oleScheduler = new olescheduler(this);
    oleScheduler->setObjectName(QStringLiteral("oleScheduler"));
    oleScheduler->setGeometry(10, 40, 980, 520);
    // the tool tip is the bar's text; double clicks and drawn bars do nothing
    connect(oleScheduler, &olescheduler::SetTips, this,
            [this](int, int zeile, int nr) { oleScheduler->setTipstext(oleScheduler->BarSubText(zeile, nr)); });
    resize(1000, 570);
}

Planungsuebersicht::~Planungsuebersicht() = default;

// The first three boxes select plans by status; the fourth switches between the planned period and
// the end date alone.
vz::plan::UebersichtAuswahl Planungsuebersicht::auswahl() const
{
    vz::plan::UebersichtAuswahl a;
    a.geplant = chkGeplant->isChecked();
    a.zurueckgestellt = chkZurueckgestellt->isChecked();
    a.erledigt = chkErledigt->isChecked();
    a.zeitraum = chkZeitraum->isChecked();
    return a;
}

// Style and date range are set before fuellen adds the first bars. Its result is passed on, so an
// opening without any plans ends in false just like a read error.
bool Planungsuebersicht::Init()
{
    if (!frmbasisform::Init())
        return false;
    oleScheduler->setDefaultStyle(oleScheduler->AddBarStyle(13, 0));
    m_bereich = vz::plan::planUebersichtBereich(ProjektUmgebung().value(QStringLiteral("aktujahr")).toDate(),
                                                vz::Clock::today());
    oleScheduler->setDateStart(m_bereich.von);
    oleScheduler->setDateEnd(m_bereich.bis);
    return fuellen();
}

bool Planungsuebersicht::fuellen()
{
    vz::ui::transientText().show(QStringLiteral("Planungen werden eingelesen"));
    // The destructor clears the waiting text on every way out, including the early returns.
    struct Ende {
        ~Ende() { vz::ui::transientText().clear(); }
    } ende;
    oleScheduler->ClearSchedule();
    nAnz = 0;
    const auto sitzung = datensitzung();
    if (!sitzung || !sitzung->cursor(kListe)) {
        glMeldung(QStringLiteral("Die Liste der Planungen ist nicht geöffnet."));
        return false;
    }
    // the orders of the list's rows, whatever plans of them it shows
    const auto liste = sitzung->query(vz::db::Query(QStringLiteral("SELECT DISTINCT \"auft_nr\" FROM {%1}").arg(kListe)));
    if (!liste) {
        glDatenfehler(liste.error());
        return false;
    }
    QStringList auftraege;
    for (const auto &z : liste->rows)
        auftraege.append(z.value(0).toString());
    const auto plaene = vz::plan::planUebersichtLesen(*sitzung, auftraege);
    if (!plaene) {
        glDatenfehler(plaene.error());
        return false;
    }
    // This tests what was read, before the check boxes filter it, so switching all boxes off does
    // not cause this message.
    if (plaene->isEmpty()) {
        glMeldung(QStringLiteral(" Es sind keine Plandaten für diese Anwahl vorhanden! "));
        return false;
    }
    const auto kalender = vz::plan::planUebersichtKalender(*sitzung, m_bereich.jahr);
    if (!kalender) {
        glDatenfehler(kalender.error());
        return false;
    }
    // The holiday bars are the same for every row, so they are built once, ahead of the loop.
    std::vector<olescheduler::Balken> feiertage;
    for (const auto &b : vz::plan::planUebersichtFeiertage(*kalender, m_bereich.jahr))
        feiertage.push_back(schedulerBalken(b));
    for (const auto &zeile : vz::plan::planUebersichtZeilen(*plaene, auswahl())) {
        const int z = oleScheduler->AddItem(zeile.text);
        std::vector<olescheduler::Balken> balken;
        for (const auto &b : zeile.balken)
            balken.push_back(schedulerBalken(b));
        // The holidays are copied behind the row's own bars, since the next row needs them again;
        // the finished vector is moved because it is not used afterwards.
        balken.insert(balken.end(), feiertage.begin(), feiertage.end());
        oleScheduler->AddTimeBars(z, std::move(balken));
    }
    // Counts rows, not bars.
    nAnz = oleScheduler->ItemCount();
    // Each successful redraw scrolls to 14 days before today, on 15 March to 1 March, whatever
    // position was shown before.
    oleScheduler->TimeScroll(olescheduler::tagnummer(vz::Clock::today().addDays(-14)), 0);
    return true;
}

void veplanueAnmelden()
{
    // Arguments are ignored, as the form gets its orders from the open list.
    vz::kl::formAnmelden(QStringLiteral("veplanue"), [](const QVariantList &) {
        Planungsuebersicht f;
        vz::ui::formRunner().runModal(f);
    });
}
