/*
 * Lets the user pick a date on three calendars that act as one. m_datum is the date being chosen
 * and m_ersterMonat the month on the left; zeigen brings all three calendars into line with them,
 * so it follows each change of either while the form stays open. Weiter and Abbrechen put m_datum
 * or the date given into m_ergebnis before closing, and glkalenderWaehlen reads it afterwards.
 */
#include "forms/shell/glkalender.h"

#include "platform/core/clock.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDate monatsanfang(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}
} // namespace

glkalender::glkalender(const QDate &datum, QWidget *parent) : DialogForm(QStringLiteral("glkalender"), parent)
{
    setObjectName(QStringLiteral("glkalender"));
    setWindowTitle(QStringLiteral("Datum auswählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    // Kept apart from m_datum: with no valid date given, the choice starts at today, but
    // cancelling still answers an empty date.
    m_zurueck = datum.isValid() ? datum : QDate();
    m_datum = datum.isValid() ? datum : vz::Clock::today();
    m_ergebnis = m_zurueck;
    m_ersterMonat = monatsanfang(m_datum);

    auto *monate = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *k = new QCalendarWidget(this);
        k->setObjectName(QStringLiteral("kalender%1").arg(i + 1));
        k->setFirstDayOfWeek(Qt::Monday);
        // Only the left calendar can be paged; the other two follow it through the connection
        // below.
        k->setNavigationBarVisible(i == 0);
        kalender[i] = k;
        monate->addWidget(k);
        connect(k, &QCalendarWidget::clicked, this, [this](const QDate &tag) { tagGewaehlt(tag); });
        connect(k, &QCalendarWidget::activated, this, [this](const QDate &tag) { tagAngenommen(tag); });
    }
    connect(kalender[0], &QCalendarWidget::currentPageChanged, this, [this](int jahr, int monat) {
        const QDate erster(jahr, monat, 1);
        // Tells a page turned by the user from the month already shown, which needs no redraw.
        if (erster != m_ersterMonat)
            zeigen(erster);
    });

    butWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    butWeiter->setObjectName(QStringLiteral("butWeiter"));
    butAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butWeiter->setAutoDefault(false);
    butAbbrechen->setAutoDefault(false);
    connect(butWeiter, &QPushButton::clicked, this, [this] { Weiter(); });
    connect(butAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(butWeiter);
    knoepfe->addWidget(butAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(monate);
    layout->addLayout(knoepfe);

    zeigen(m_ersterMonat);
}

void glkalender::zeigen(const QDate &erster)
{
    m_ersterMonat = monatsanfang(erster);
    for (int i = 0; i < 3; ++i) {
        QCalendarWidget *k = kalender[i];
        // addMonths carries over the year: starting from November 2024, the pages are November,
        // December and January 2025.
        const QDate seite = m_ersterMonat.addMonths(i);
        // Without the block, turning the left calendar to the date's month would call zeigen again
        // through currentPageChanged and move m_ersterMonat in the middle of the loop.
        const QSignalBlocker block(k);
        k->setSelectedDate(m_datum); // this turns to the date's month ...
        k->setCurrentPage(seite.year(), seite.month()); // ... so the page is set after it
    }
}

void glkalender::tagGewaehlt(const QDate &tag)
{
    if (!tag.isValid())
        return;
    m_datum = tag;
    const QDate monat = monatsanfang(tag);
    // Calendars also show days of neighbouring months. With March to May shown, a click on 28
    // February moves the view to February to April, while a click on 3 May leaves it in place.
    const bool sichtbar = monat >= m_ersterMonat && monat <= m_ersterMonat.addMonths(2);
    zeigen(sichtbar ? m_ersterMonat : monat);
}

void glkalender::tagAngenommen(const QDate &tag)
{
    // A day can still be reported after the form has closed; the result must not change then.
    if (isClosed() || !tag.isValid())
        return;
    m_datum = tag;
    Weiter();
}

void glkalender::Weiter()
{
    if (isClosed())
        return;
    m_ergebnis = m_datum;
    closeForm(QDialog::Accepted);
}

void glkalender::Abbrechen()
{
    if (isClosed())
        return;
    m_ergebnis = m_zurueck;
    closeForm(QDialog::Rejected);
}

QDate glkalenderWaehlen(const QDate &datum)
{
    glkalender form(datum);
    // If the form did not run or was not accepted, the caller gets its own date back unchanged.
    if (!vz::ui::formRunner().runModal(form))
        return datum;
    return form.ergebnis();
}
