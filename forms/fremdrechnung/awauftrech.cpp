/*
 * Prints the open curDrucken table of a calling list through a report form that never appears. The
 * registered factory takes the layout name from the catalogue entry, and Init checks the caller,
 * prints and then answers false in both cases.
 */
#include "forms/fremdrechnung/awauftrech.h"

#include "forms/berichte/berichtsformen.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

awauftrech::awauftrech(const QString &layout, QWidget *parent)
    : frmbasisform(QStringLiteral("awauftrech"), parent), m_layout(layout.trimmed())
{
    setObjectName(QStringLiteral("awauftrech"));
    // the list's own set: its curDrucken is what prints
    datenumgebungImAufrufer(vz::db::currentSession());
}

bool awauftrech::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto s = datensitzung();
    const QString aufrufer = ProjektUmgebung().text(QStringLiteral("toAwKey")).trimmed();
    // The caller has to leave its own session id as decimal text in toAwKey. An empty key, a
    // different id or a session without curDrucken ends in the message, and m_gedruckt stays
    // false.
    if (!s || aufrufer.isEmpty() || aufrufer != QString::number(s->id()) || !s->cursor(QStringLiteral("curDrucken"))) {
        glMeldung(QStringLiteral("Die Fremdrechnungen Übersicht wird aus dem Rechnungseingang gedruckt!"));
        return false;
    }
    m_gedruckt = berichtDrucken(m_layout.isEmpty() ? QStringLiteral("std_auftrechue") : m_layout);
    // the form itself is never shown
    return false;
}

void awauftrechAnmelden()
{
    glBerichtsformRegistrieren(QStringLiteral("awauftrech"), [](const Berichtsformaufruf &aufruf) {
        const QString layout = vz::report::Layout::nameOf(aufruf.bericht ? aufruf.bericht->report : aufruf.berichte);
        return std::unique_ptr<frmbasisform>(std::make_unique<awauftrech>(layout));
    });
}
