/*
 * Draws a schedule with one row per vehicle and one bar per maintenance appointment or holiday,
 * and opens the form vefumawart when a bar is double-clicked or drawn. The caller empties it with
 * leeren, adds rows with zeileHinzufuegen and ends with listeFertig; seiteGezeigt then refills the
 * rows and adds the holidays. m_fahrzeuge holds the vehicles behind the rows, so terminefuellen
 * can rebuild the schedule from the database without the caller. Kinds and suppliers are kept in
 * two lookup tables that stammLesen reads again once m_stammGelesen is reset.
 */
#include "forms/fuhrpark/wartungsscheduler.h"

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/farbtext.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

const QColor wartungsscheduler::kFeiertagsfarbe(255, 255, 128);
// Used for an appointment whose kind is unknown or whose colour text cannot be read.
const QColor wartungsscheduler::kOhneFarbe(255, 0, 0);

wartungsscheduler::wartungsscheduler(std::shared_ptr<vz::db::Session> sitzung, QWidget *parent)
    : QWidget(parent), m_sitzung(std::move(sitzung))
{
    setObjectName(QStringLiteral("wartungsscheduler"));
    Druckschedulervonbis1 = new druckschedulervonbis(this);
    Druckschedulervonbis1->setObjectName(QStringLiteral("Druckschedulervonbis1"));
    Druckschedulervonbis1->setGeometry(0, 2, Druckschedulervonbis1->width(), Druckschedulervonbis1->height());
    Druckschedulervonbis1->setSchedulename(QStringLiteral("oleScheduler"));
    Druckschedulervonbis1->ckopfzeile = QStringLiteral("Fahrzeugübersicht");
    Druckschedulervonbis1->cdetailzeile = QStringLiteral("Ausdruck");

    oleScheduler = new olescheduler(this);
    oleScheduler->setObjectName(QStringLiteral("oleScheduler"));
    oleScheduler->setDruckgeraet(&vz::kl::berichtsvorschauZeigen);
    BarStyle = oleScheduler->AddBarStyle(13, 0);
    oleScheduler->setDefaultStyle(13);
    const int jahr = aktuJahr();
    // Covers four whole years: with 2024 as current year, 01.01.2023 to 31.12.2026. A full refill
    // draws holidays only from the current year on.
    oleScheduler->setZeitraum(QDate(jahr - 1, 1, 1), QDate(jahr + 2, 12, 31));
    connect(oleScheduler, &olescheduler::BarDblClick, this, [this](int zeile, int nr) {
        oleScheduler->stopTimer();
        const QDate tag = olescheduler::datumAusTagnummer(oleScheduler->BarDateStart(zeile, nr));
        // an appointment's subtext begins with its date; a holiday's is its name
        const QString text = oleScheduler->BarSubText(zeile, nr);
        // Relies on the fixed layout built by subtext: "05.03.2024 08:30 ..." has the date in
        // positions 0 to 9 and the time from 11, so mid(11, 5) gives "08:30". A holiday name does
        // not parse as a date and passes an empty time.
        const QString zeit =
            QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy")).isValid() ? text.mid(11, 5) : QString();
        planen(zeile, tag, zeit);
        terminefuellen();
    });
    connect(oleScheduler, &olescheduler::BarAdded, this, [this](int zeile, int nr, bool mitMaus, bool) {
        // Only a bar drawn with the mouse asks for a new appointment; one added by code must not
        // open the form.
        if (!mitMaus)
            return;
        oleScheduler->stopTimer();
        const QDate tag = olescheduler::datumAusTagnummer(oleScheduler->BarDateStart(zeile, nr));
        const QString fuma = oleScheduler->CellText(zeile, 2);
        planen(zeile, tag, QString());
        // The drawn bar is just a placeholder. It goes before the refill, because terminefuellen
        // rebuilds the row's bars and nr would no longer denote this one. The appointment itself
        // appears only if the table now holds it.
        oleScheduler->DeleteTimeBar(zeile, nr);
        terminefuellen(fuma);
    });
    connect(oleScheduler, &olescheduler::SetTips, this, [this](int, int zeile, int nr) {
        oleScheduler->setTipstext(oleScheduler->BarSubText(zeile, nr));
    });
    resize(960, 400);
}

wartungsscheduler::~wartungsscheduler() = default;

void wartungsscheduler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int oben = Druckschedulervonbis1->height() + 4;
    // The lower bound of 0 keeps the height from going negative when the widget is lower than the
    // print panel.
    oleScheduler->setGeometry(0, oben, width(), std::max(0, height() - oben));
}

int wartungsscheduler::aktuJahr() const
{
    // The year comes from the program environment; today's year stands in when no valid date is
    // set there.
    const QDate d = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    return d.isValid() ? d.year() : vz::Clock::today().year();
}

void wartungsscheduler::zuHeute()
{
    oleScheduler->TimeScroll(olescheduler::tagnummer(vz::Clock::today().addDays(-nTageRueck)), 0);
}

// ---- the overview's calls ---------------------------------------------------------------------

void wartungsscheduler::leeren()
{
    // Rows and m_fahrzeuge are emptied together, since a later full refill would otherwise bring
    // the old vehicles back.
    oleScheduler->ClearSchedule();
    m_fahrzeuge.clear();
    m_stammGelesen = false;
}

int wartungsscheduler::zeileHinzufuegen(const Wartungsfahrzeug &fahrzeug, const QList<Wartungstermin> &liste)
{
    m_fahrzeuge.append(fahrzeug);
    // The line breaks separate the cells: 1 is the text, 2 the number, 3 the satzart. zeileVon,
    // planen and terminefuellen read cells 2 and 3 by these positions.
    const int zeile = oleScheduler->AddItem(fahrzeug.text + QLatin1Char('\n') + fahrzeug.nr + QLatin1Char('\n')
                                            + fahrzeug.satzart);
    termineanzeigen(zeile, liste);
    return zeile;
}

void wartungsscheduler::listeFertig()
{
    zuHeute();
    // Rows added so far show appointments but no holidays; the flag makes the next seiteGezeigt
    // run the full refill.
    m_auswahlGeaendert = true;
}

void wartungsscheduler::seiteGezeigt()
{
    m_aktiv = true;
    if (m_auswahlGeaendert) {
        terminefuellen();
        m_auswahlGeaendert = false;
    }
}

// ---- reading ----------------------------------------------------------------------------------

void wartungsscheduler::stammLesen()
{
    if (m_stammGelesen || !m_sitzung)
        return;
    // Set before the queries, so a failing read is reported once and not again for each vehicle of
    // the same refill. The tables then stay empty or partly filled until the flag is reset.
    m_stammGelesen = true;
    m_arten.clear();
    m_lieferanten.clear();
    if (const auto r = m_sitzung->query(vz::db::Query(QStringLiteral("SELECT \"wart_nr\", \"bez\", \"color\" FROM {wart}")));
        r) {
        for (const QList<QVariant> &z : r->rows)
            m_arten.insert(z.value(0).toString().trimmed(),
                           {z.value(1).toString().trimmed(), z.value(2).toString().trimmed()});
    } else {
        glDatenfehler(r.error());
    }
    if (const auto r = m_sitzung->query(
            vz::db::Query(QStringLiteral("SELECT \"lief_nr\", \"name1\", \"name2\", \"name3\" FROM {lief}")));
        r) {
        for (const QList<QVariant> &z : r->rows) {
            QStringList namen;
            for (int i = 1; i <= 3; ++i)
                namen << z.value(i).toString().trimmed();
            m_lieferanten.insert(z.value(0).toString().trimmed(), namen.join(QLatin1Char(' ')));
        }
    } else {
        glDatenfehler(r.error());
    }
}

// Gives one vehicle's appointments in order of date and time, with the record number deciding
// between equal ones. Without a session or after a failed query the list is empty, which looks the
// same to the caller as a vehicle without appointments.
QList<Wartungstermin> wartungsscheduler::termine(const QString &satzart, const QString &nr)
{
    QList<Wartungstermin> out;
    if (!m_sitzung)
        return out;
    stammLesen();
    const auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"datum\", \"vonuhr\", \"okdat\", \"wart_nr\", \"lief_nr\" FROM {fumawart} "
                       "WHERE \"satzart\" = ? AND \"fuma_nr\" = ? ORDER BY \"datum\", \"vonuhr\", \"vz_recno\""),
        {vz::db::trimRight(satzart), vz::db::trimRight(nr)}));
    if (!r) {
        glDatenfehler(r.error());
        return out;
    }
    for (const QList<QVariant> &z : r->rows) {
        Wartungstermin t;
        t.datum = z.value(0).toDate();
        t.vonuhr = z.value(1).toString();
        t.okdat = z.value(2).toDate();
        // Keys are trimmed here as in stammLesen, so padded values still match. An unknown kind
        // leaves name and colour empty, and the bar is drawn in kOhneFarbe.
        const auto art = m_arten.constFind(z.value(3).toString().trimmed());
        if (art != m_arten.constEnd()) {
            t.wartBez = art->bez;
            t.farbe = art->farbe;
        }
        const QString lief = z.value(4).toString().trimmed();
        if (!lief.isEmpty())
            t.liefName = m_lieferanten.value(lief);
        out.append(t);
    }
    return out;
}

// ---- drawing ----------------------------------------------------------------------------------

QString wartungsscheduler::subtext(const Wartungstermin &t)
{
    const QString datum = t.datum.isValid() ? t.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // Both fields are padded and also cut to their width: "08:30:00" becomes "08:30", and a
    // missing time becomes five blanks. The double-click handler reads the time by position, so a
    // change of widths must be made there too.
    return datum.leftJustified(10, u' ', true) + QLatin1Char(' ') + t.vonuhr.leftJustified(5, u' ', true)
           + QLatin1Char(' ') + t.wartBez + QLatin1Char(' ') + t.liefName;
}

int wartungsscheduler::balken(int zeile, const QDate &tag, const QColor &farbe, const QString &text)
{
    // The bar starts and ends on the same day number; an appointment's time shows only in its
    // text. Returns the bar's number within the row, for further formatting.
    const int d = olescheduler::tagnummer(tag);
    const int nr = oleScheduler->AddTimeBar(zeile, 0, 1440, d, d);
    oleScheduler->setBarBackColor(zeile, nr, farbe);
    oleScheduler->setBarBorderColor(zeile, nr, farbe);
    oleScheduler->setBarSubText(zeile, nr, text);
    oleScheduler->setBarReadOnly(zeile, nr, true);
    return nr;
}

void wartungsscheduler::termineanzeigen(int zeile, const QString &satzart, const QString &nr)
{
    termineanzeigen(zeile, termine(satzart, nr));
}

void wartungsscheduler::termineanzeigen(int zeile, const QList<Wartungstermin> &liste)
{
    const QDate heute = vz::Clock::today();
    for (const Wartungstermin &t : liste) {
        // An appointment without a valid date has no place on the time axis and gets no bar.
        if (!t.datum.isValid())
            continue;
        const std::optional<QColor> f = vz::ui::farbeAusText(t.farbe);
        const int nr = balken(zeile, t.datum, f ? *f : kOhneFarbe, subtext(t));
        // Only days before today count as past; an appointment dated today keeps the normal fill.
        // okdat plays no part here.
        if (t.datum < heute)
            oleScheduler->setBarFillType(zeile, nr, olescheduler::kFuellungVergangen);
    }
}

void wartungsscheduler::kalenderanzeigen(int jahr, int zeile)
{
    if (!m_sitzung)
        return;
    const auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"datum\", \"bez\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
        {QDate(jahr, 1, 1), QDate(jahr, 12, 31)}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // A positive zeile limits the holidays to that row, otherwise they go into every row from 1 to
    // ItemCount. The year is queried once either way.
    const int von = zeile > 0 ? zeile : 1;
    const int bis = zeile > 0 ? zeile : oleScheduler->ItemCount();
    for (const QList<QVariant> &z : r->rows)
        for (int n = von; n <= bis; ++n)
            balken(n, z.value(0).toDate(), kFeiertagsfarbe, z.value(1).toString().trimmed());
}

int wartungsscheduler::zeileVon(const QString &nr) const
{
    // Rows count from 1, which leaves 0 free to mean that no row has this number.
    const QString gesucht = nr.trimmed();
    for (int z = 1; z <= oleScheduler->ItemCount(); ++z)
        if (oleScheduler->CellText(z, 2).trimmed() == gesucht)
            return z;
    return 0;
}

// A blank number rebuilds all rows; otherwise only the bars of the matching row are replaced. A
// number found in no row changes no bars.
void wartungsscheduler::terminefuellen(const QString &nr)
{
    vz::ui::transientText().show(QStringLiteral("Wartungstermine werden eingelesen"));
    zuHeute();
    m_stammGelesen = false; // kinds and suppliers as they are now
    const int jahr = aktuJahr();
    if (nr.trimmed().isEmpty()) {
        // Works on a copy, because m_fahrzeuge is cleared below and zeileHinzufuegen appends each
        // vehicle to it again.
        const QList<Wartungsfahrzeug> fahrzeuge = m_fahrzeuge;
        oleScheduler->ClearSchedule();
        m_fahrzeuge.clear();
        for (const Wartungsfahrzeug &f : fahrzeuge)
            zeileHinzufuegen(f, termine(f.satzart, f.nr));
        for (int j = jahr; j <= jahr + 2; ++j)
            kalenderanzeigen(j);
        zuHeute();
    } else if (const int zeile = zeileVon(nr); zeile > 0) {
        // Deletes from the highest number down, so that removing a bar cannot shift the numbers of
        // those still to go.
        for (int b = oleScheduler->BarCount(zeile); b >= 1; --b)
            oleScheduler->DeleteTimeBar(zeile, b);
        for (int j = jahr; j <= jahr + 1; ++j)
            kalenderanzeigen(j, zeile);
        termineanzeigen(zeile, oleScheduler->CellText(zeile, 3), oleScheduler->CellText(zeile, 2));
    }
    vz::ui::transientText().clear();
}

void wartungsscheduler::planen(int zeile, const QDate &tag, const QString &zeit)
{
    const QString nr = oleScheduler->CellText(zeile, 2);
    // A row without a vehicle number opens no form.
    if (nr.trimmed().isEmpty())
        return;
    // The order matches the constructor of vefumawart: satzart, number, date, time. An empty zeit
    // passes the day alone, as for a bar drawn with the mouse.
    vz::kl::oeffneForm(QStringLiteral("vefumawart"), {oleScheduler->CellText(zeile, 3), nr, tag, zeit});
}
