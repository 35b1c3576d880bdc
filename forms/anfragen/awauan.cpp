/*
 * Prints the requests that the calling desk has put into curDrucken and then stamps them with
 * today's date. All the work happens in Init, which answers false on every path, so the result has
 * to be read from gedruckt(). The constructor attaches the caller's data session beforehand,
 * because Init looks for the cursor there.
 */
#include "forms/anfragen/awauan.h"

#include "forms/berichte/berichtsformen.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "programs/anfrageutil/anfrageliste.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

awauan::awauan(const QString &layout, QWidget *parent)
    : frmbasisform(QStringLiteral("awauan"), parent), m_layout(layout.trimmed())
{
    setObjectName(QStringLiteral("awauan"));
    // the desk's own set: its curDrucken is what prints
    datenumgebungImAufrufer(vz::db::currentSession());
}

bool awauan::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto s = datensitzung();
    // The setting must hold the id of this very session, so a call from a form with another
    // session is refused.
    const QString aufrufer = ProjektUmgebung().text(QStringLiteral("toAwKey")).trimmed();
    if (!s || aufrufer.isEmpty() || aufrufer != QString::number(s->id()) || !s->cursor(QStringLiteral("curDrucken"))) {
        glMeldung(QStringLiteral("Die Anfragen werden aus 'Anfragen übernehmen' gedruckt!"));
        return false;
    }
    // The date is set only after a print; if setting it fails, the error is shown and m_gedruckt
    // stays true.
    m_gedruckt = berichtDrucken(m_layout.isEmpty() ? QStringLiteral("std_auan") : m_layout);
    if (m_gedruckt)
        if (const auto r = vz::anfr::druckdatumSetzen(*s, QStringLiteral("curDrucken"), vz::Clock::today()); !r)
            glDatenfehler(r.error());
    // the form itself is never shown
    return false;
}

void awauanAnmelden()
{
    glBerichtsformRegistrieren(QStringLiteral("awauan"), [](const Berichtsformaufruf &aufruf) {
        // The chosen catalogue entry wins over the list. From "std_auan; Text" the cut below keeps
        // "std_auan".
        QString datei = aufruf.bericht ? aufruf.bericht->report : aufruf.berichte;
        // a list of layouts ("name; text" per line): the first
        datei = datei.section(u'\r', 0, 0).section(u';', 0, 0);
        const QString layout = vz::report::Layout::nameOf(datei);
        return std::unique_ptr<frmbasisform>(std::make_unique<awauan>(layout));
    });
}
