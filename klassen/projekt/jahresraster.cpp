/*
 * Shows a year as a grid of twelve month rows with 31 day cells each, and turns a point back into
 * a date. The constructor creates labels and cells once; jahrZeigen then only redates, marks and
 * hides them for the year given. datumBei works from the label positions instead of the cells.
 * jahresFeiertage reads dates in the form jahrZeigen takes for its marks, and jahresspinner
 * reports steps and focus through optional callbacks.
 */
#include "klassen/projekt/jahresraster.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/zsontag.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/personaltag/kalender.h"

namespace {

constexpr int kLinks = 80;  // the month labels' width
constexpr int kOben = 18;   // the day labels' height
constexpr int kBreite = 24; // a day column
constexpr int kHoehe = 20;  // a month row

const char *const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

} // namespace

jahresraster::jahresraster(QWidget *parent) : QWidget(parent)
{
    for (int m = 0; m < 12; ++m) {
        auto *l = new labfuehrungstext(QString::fromUtf8(kMonate[m]), this);
        l->setObjectName(QStringLiteral("labMonat%1").arg(m + 1));
        l->setGeometry(0, kOben + m * kHoehe, kLinks - 2, kHoehe);
        labMonat.append(l);
    }
    for (int t = 0; t < 31; ++t) {
        auto *l = new labfuehrungstext(QString::number(t + 1), this);
        l->setObjectName(QStringLiteral("labTag%1").arg(t + 1));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(kLinks + t * kBreite, 0, kBreite, kOben);
        labTag.append(l);
    }
    for (int m = 0; m < 12; ++m)
        for (int t = 0; t < 31; ++t) {
            auto *z = new zsontag(this);
            z->setObjectName(QStringLiteral("zsontag_%1_%2").arg(m + 1).arg(t + 1));
            z->setGeometry(kLinks + t * kBreite, kOben + m * kHoehe, kBreite, kHoehe);
            // Appended month by month, 31 cells each, also for short months; zelle relies on this
            // order.
            m_zellen.append(z);
        }
    resize(kLinks + 31 * kBreite, kOben + 12 * kHoehe);
}

zsontag *jahresraster::zelle(int monat, int tag) const
{
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31)
        return nullptr;
    // 1 February is index 1 * 31 + 1 - 1 = 31.
    return m_zellen.at((monat - 1) * 31 + tag - 1);
}

// Month rows come from the vertical extent of the month labels, day columns from the horizontal
// extent of the day labels, so labels and cells must stay aligned. A given bezug must be an
// ancestor of the labels, as mapTo requires; without one the point counts in the grid's own
// coordinates.
std::optional<QDate> jahresraster::datumBei(const QPoint &punkt, const QWidget *bezug, int jahr) const
{
    // the labels' extents in the coordinates the point is given in
    auto ausdehnungen = [bezug](const QList<labfuehrungstext *> &labels, bool senkrecht) {
        QList<PtKalenderAusdehnung> out;
        for (const labfuehrungstext *l : labels) {
            const QPoint o = bezug ? l->mapTo(bezug, QPoint(0, 0)) : l->pos();
            out.append(senkrecht ? PtKalenderAusdehnung{o.y(), l->height()} : PtKalenderAusdehnung{o.x(), l->width()});
        }
        return out;
    };
    const auto z = ptKalenderZelle(ausdehnungen(labMonat, true), ausdehnungen(labTag, false), punkt);
    if (!z)
        return std::nullopt;
    return ptKalenderTag(jahr, z->monat, z->tag);
}

void jahresraster::jahrZeigen(int jahr, const QList<QDate> &feiertage)
{
    m_jahr = jahr;
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t) {
            zsontag *z = zelle(m, t);
            const QDate d = ptKalenderTag(jahr, m, t);
            // Hides the cells of days the month does not have, such as 30 February.
            z->setVisible(d.isValid());
            z->Zsonhalbtag1->datum = d;
            z->Zsonhalbtag2->datum = d;
            const QString marke = ptKalenderMarke(d, feiertage);
            // A day carries one mark, so a Sunday marked "Fe" shows no "So".
            z->labFe->setVisible(marke == u"Fe");
            z->labSaSo->setText(d.isValid() && d.dayOfWeek() == Qt::Sunday ? QStringLiteral("So") : QStringLiteral("Sa"));
            z->labSaSo->setVisible(marke == u"Sa" || marke == u"So");
        }
}

void jahresspinner::stepBy(int schritte)
{
    // Steps first, so the callback finds the spinner already moved.
    getspnjahr::stepBy(schritte);
    if (geschritten)
        geschritten(schritte);
}

void jahresspinner::focusInEvent(QFocusEvent *e)
{
    // Runs before the base class handles the focus.
    if (betreten)
        betreten();
    getspnjahr::focusInEvent(e);
}

vz::db::Result<QList<QDate>> jahresFeiertage(vz::db::Session &sitzung, int jahr)
{
    // Both ends of the year are included, and DISTINCT yields a date once even if several rows
    // carry it. A failed query is returned as an error, not as an empty list.
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT DISTINCT \"datum\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
        {QDate(jahr, 1, 1), QDate(jahr, 12, 31)}));
    if (!r)
        return r.error();
    QList<QDate> tage;
    for (const auto &z : r->rows)
        tage.append(z.value(0).toDate());
    return tage;
}
