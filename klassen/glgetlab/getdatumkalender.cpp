/*
 * Builds three date widgets from a date field, a weekday label and, in two of them, a calendar
 * button. A click hands the field's date to the calendar and puts the result back with setWert;
 * the plain widget then stores it at once, while the weekday variant leaves that to an Enter in
 * the keyboard buffer. The labels follow the field's signals, so confirming a date is enough to
 * update them. Holidays are looked up through the session found from the widget; without a session
 * the weekend alone decides the colour.
 */
#include "klassen/glgetlab/getdatumkalender.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/mtutil/mtstamm.h"

#include <QHBoxLayout>

namespace vz::kl {

// dayOfWeek counts from 1 for Monday, so a Saturday (6) reads entry 5, "Samstag". An invalid date
// has day 0 and would index before the table, hence the early return of an empty text.
QString wochentagName(const QDate &datum)
{
    static const char *const namen[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                        "Freitag", "Samstag", "Sonntag"};
    if (!datum.isValid())
        return {};
    return QString::fromLatin1(namen[datum.dayOfWeek() - 1]);
}

} // namespace vz::kl

namespace {
bool wochenende(const QDate &d)
{
    return d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday;
}
const QColor rot(255, 0, 0);
const QColor schwarz(0, 0, 0);
} // namespace

// ---- getdatumkalender ---------------------------------------------------------

getdatumkalender::getdatumkalender(QWidget *parent) : QWidget(parent)
{
    getDatum = new getdatum(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    Cmddatum1 = new cmddatum(this);
    Cmddatum1->setObjectName(QStringLiteral("Cmddatum1"));
    // Without focus policy a click leaves the focus where it is, so pressing the button does not
    // itself trigger the field's check on leaving.
    Cmddatum1->setFocusPolicy(Qt::NoFocus);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(getDatum, 1);
    h->addWidget(Cmddatum1);
    setFocusProxy(getDatum);
    // The lambda calls the virtual method at click time, so an override in a derived class runs
    // although the connection is made in the base constructor.
    Cmddatum1->setClick([this](bool) { kalenderKlick(); });
}

void getdatumkalender::kalenderKlick()
{
    const QDate gewaehlt = vz::kl::kalenderWaehlen(getDatum->datum());
    getDatum->setWert(gewaehlt);
    // The result is not needed here: on a refusal the field shows the message itself and returns
    // false.
    getDatum->insFeldSchreiben();
}

// ---- getdatumkalenderwtag -----------------------------------------------------

getdatumkalenderwtag::getdatumkalenderwtag(QWidget *parent) : getdatumkalender(parent)
{
    labWochentag = new labfuehrungstext(QString(), this);
    labWochentag->setObjectName(QStringLiteral("labWochentag"));
    // The cast relies on the base constructor having installed a QHBoxLayout; changing the layout
    // there means changing this line too.
    static_cast<QHBoxLayout *>(layout())->addWidget(labWochentag);
    // setWert and ausFeldLesen emit the first signal, insFeldSchreiben the second; together they
    // cover dates from code and from the user.
    connect(getDatum, &geteingabefeld::programmatischGeaendert, this, [this] { taganzeigen(); });
    connect(getDatum, &geteingabefeld::bestaetigt, this, [this] { taganzeigen(); });
}

void getdatumkalenderwtag::setTagkurz(bool kurz)
{
    m_tagkurz = kurz;
    taganzeigen();
}

void getdatumkalenderwtag::taganzeigen()
{
    const QDate d = getDatum->datum();
    if (!d.isValid())
        return;
    const QString name = vz::kl::wochentagName(d);
    labWochentag->setCaption(m_tagkurz ? name.left(2) : name);
    vz::kl::textfarbeSetzen(labWochentag, wochenende(d) ? rot : schwarz);
    // Runs after the weekend colouring so that a holiday's red replaces the black of a working
    // day. The bell belongs to each call, so Refresh and setTagkurz ring again on a holiday.
    if (feiertage) {
        const auto sitzung = vz::kl::sitzungVon(this);
        if (sitzung && !mtFeiertag(*sitzung, d).isEmpty()) {
            vz::kl::textfarbeSetzen(labWochentag, rot);
            glBeep();
        }
    }
}

void getdatumkalenderwtag::Refresh()
{
    // ausFeldLesen returns without a signal when no source is set, so an unbound field needs the
    // direct call.
    if (getDatum->controlSource().isEmpty())
        taganzeigen();
    else
        getDatum->ausFeldLesen(); // shows the weekday through ProgrammaticChange
}

void getdatumkalenderwtag::kalenderKlick()
{
    const QDate gewaehlt = vz::kl::kalenderWaehlen(getDatum->datum());
    getDatum->setWert(gewaehlt);
    // insFeldSchreiben is not called here, because the Enter runs it in the field's key handler; a
    // call here as well would validate and store twice.
    vz::kl::keyboard(QKeyCombination(Qt::Key_Return));
    getDatum->setFocus(Qt::OtherFocusReason);
}

// ---- getdatumwtag -------------------------------------------------------------

getdatumwtag::getdatumwtag(QWidget *parent) : QWidget(parent)
{
    Labfuehrungstext2 = new labfuehrungstext(QStringLiteral("Datum"), this);
    Labfuehrungstext2->setObjectName(QStringLiteral("Labfuehrungstext2"));
    Getdatum = new getdatum(this);
    Getdatum->setObjectName(QStringLiteral("Getdatum"));
    sayWtag = new labfuehrungstext(QString(), this);
    sayWtag->setObjectName(QStringLiteral("sayWtag"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Labfuehrungstext2);
    h->addWidget(Getdatum, 1);
    h->addWidget(sayWtag);
    setFocusProxy(Getdatum);
    connect(Getdatum, &geteingabefeld::bestaetigt, this, [this] { wochentagZeigen(); });
}

void getdatumwtag::wochentagZeigen()
{
    // Bold is taken back before the date is tested, so it does not survive from an earlier holiday
    // even when the date is now empty.
    QFont f = sayWtag->font();
    f.setBold(false);
    sayWtag->setFont(f);
    const QDate d = Getdatum->datum();
    if (!d.isValid())
        return;
    sayWtag->setCaption(vz::kl::wochentagName(d));
    // A weekend ends here, before the holiday lookup: a holiday on a Sunday is red but neither
    // bold nor announced by the bell.
    if (wochenende(d)) {
        vz::kl::textfarbeSetzen(sayWtag, rot);
        return;
    }
    vz::kl::textfarbeSetzen(sayWtag, schwarz);
    const auto sitzung = vz::kl::sitzungVon(this);
    if (sitzung && vz::kl::zkalHatDatum(*sitzung, d)) {
        vz::kl::textfarbeSetzen(sayWtag, rot);
        f.setBold(true);
        sayWtag->setFont(f);
        glBeep();
    }
}
