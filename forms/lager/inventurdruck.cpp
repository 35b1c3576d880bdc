/*
 * Prints an inventory list from the rows of an open count form, through the preview and without a
 * window of its own. It works in the caller's data session, because the counts are in a cursor of
 * that session. Init checks that the call really comes from there, joins the counts with the
 * stored header into curDrucken, shows the layout and closes the cursor.
 */
#include "forms/lager/inventurdruck.h"

#include "forms/berichte/berichtsformen.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

awartiinve::awartiinve(const QString &layout, QWidget *parent)
    : frmbasisform(QStringLiteral("awartiinve"), parent), m_layout(layout.trimmed())
{
    setObjectName(QStringLiteral("awartiinve"));
    // the count form's tables: its rows as typed
    datenumgebungImAufrufer(vz::db::currentSession());
}

bool awartiinve::Init()
{
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    // Text that is no number converts to 0, which the check below refuses together with negative
    // numbers.
    const qint64 nr = env.text(QStringLiteral("toRepoSeek")).trimmed().toLongLong();
    env.set(QStringLiteral("toRepoSeek"), QString());
    const auto s = datensitzung();
    // The session number handed over must be that of the session this form works in. Without this
    // check a cursor curLiBe of some other caller could be printed under the wrong inventory
    // header.
    if (!s || env.text(QStringLiteral("toAwKey")).trimmed() != QString::number(s->id()) || nr <= 0
        || !s->cursor(QStringLiteral("curLiBe"))) {
        glMeldung(QStringLiteral("Die Inventurlisten werden aus der Inventur gedruckt."));
        return false;
    }
    if (s->cursor(QStringLiteral("curDrucken")))
        s->close(QStringLiteral("curDrucken"));
    // the rows with the inventory's header: number, date, store and place with their names, the kind
    const auto drucken = s->createCursorFromQuery(
        QStringLiteral("curDrucken"),
        vz::db::Query(
            QStringLiteral("SELECT z.\"arti_nr\", z.\"arti_bez\", z.\"lort_nr\", z.\"einhbez\", z.\"sollmenge\", "
                           "z.\"istmenge\", z.\"diffmenge\", z.\"epreis\", k.\"liefkopf_nr\", k.\"lsdatum\", "
                           "k.\"lage_nr\", COALESCE(l.\"bez\", '') AS \"lage_bez\", k.\"lort_nr\" AS \"inv_lort\", "
                           "k.\"abinve\", k.\"status\" FROM {curLiBe} z, {liefkopf} k "
                           "LEFT JOIN {lage} l ON l.\"lage_nr\" = k.\"lage_nr\" WHERE k.\"liefkopf_nr\" = ? "
                           "ORDER BY z.\"lort_nr\", z.\"arti_nr\""),
            {nr}));
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    const QString datei = listenDatei(m_layout);
    if (!datei.isEmpty())
        m_gedruckt = listeZeigen(datei, **drucken);
    s->close(QStringLiteral("curDrucken"));
    // the form itself is never shown
    return false;
}

void inventurdruckAnmelden()
{
    // An empty layout name from catalogue and call falls back to std_inventur.
    glBerichtsformRegistrieren(QStringLiteral("awartiinve"), [](const Berichtsformaufruf &aufruf) {
        const QString layout = vz::report::Layout::nameOf(aufruf.bericht ? aufruf.bericht->report : aufruf.berichte);
        return std::unique_ptr<frmbasisform>(
            std::make_unique<awartiinve>(layout.isEmpty() ? QStringLiteral("std_inventur") : layout));
    });
}
