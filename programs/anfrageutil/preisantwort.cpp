/*
 * Stores a price and a reply text on one request row, lets bhmeldextern report the new state, and
 * sends at most one mail afterwards. The writes share one transaction level over the caller's
 * session, with a single Status carrying the first failure from step to step. Error messages, the
 * web result and the mail wait until the level is closed, so a failed save sends no mail. The
 * history text built before the level doubles as the proof, read back from the row, that the
 * report was written.
 */
#include "programs/anfrageutil/preisantwort.h"

#include "programs/anfrageutil/anfrage.h"
#include "programs/anfrageutil/anfragemails.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/office/mail.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/glutil/glmail.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"


#include <memory>

namespace vz::anfr {
namespace {

using vz::db::Cursor;
using vz::db::Error;
using vz::db::Status;

const QString kAuft = QStringLiteral("auft");

Status fehlt(const QString &text)
{
    return Error{1, text, {}, {}};
}

} // namespace

// The head before the user id is 36 characters long: ten dashes, 10 for the day, 3, 8 for the time
// and 5. An empty earlier history leaves the text ending in a CR.
QString antwortHistorie(const QDate &tag, const QTime &zeit, const QString &userNr, const QString &eintrag,
                        const QString &bisher)
{
    return QString(10, u'-') + tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
         + zeit.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" --- ") + userNr + u'\r' + eintrag.trimmed()
         + u'\r' + bisher.trimmed();
}

Preisantwortergebnis preisantwortSpeichern(vz::db::Session &s, const Preisantwort &a)
{
    // bhmeldextern is given no session, so s has to be the current one while it runs.
    vz::db::CurrentSessionScope aktuell(s);
    Preisantwortergebnis e;
    Cursor *auft = s.cursor(kAuft);
    if (!auft) {
        e.fehler = QStringLiteral("Die Tabelle 'auft' ist nicht geöffnet.");
        glMeldung(e.fehler);
        return e;
    }
    if (Status st = auft->setOrder(QStringLiteral("auft_1")); !st.ok()) {
        e.fehler = st.error().text;
        glSpeicherfehlerMelden(st.error());
        return e;
    }
    const auto gefunden = auft->seek(QVariant(a.anfrageNr));
    if (!gefunden) {
        e.fehler = gefunden.error().text;
        glSpeicherfehlerMelden(gefunden.error());
        return e;
    }
    // Not found keeps fehler empty, which lets the caller tell a vanished request from a refused
    // read.
    if (!*gefunden)
        return e;
    e.gefunden = true;

    const QString userNr = auft->value(QStringLiteral("user_nr")).toString();
    const QString adresse =
        (a.adresse.trimmed().isEmpty() ? auft->value(QStringLiteral("rueckemail")).toString() : a.adresse).trimmed();
    const QString anfrageText = auft->value(QStringLiteral("auft_text")).toString();
    // Built once and kept, because the check after bhmeldextern compares the row with this exact
    // string.
    const QString historie = antwortHistorie(vz::Clock::today(), vz::Clock::now().time(),
                                             ProjektUmgebung().text("user_nr").trimmed(), a.text,
                                             auft->value(QStringLiteral("ruecktext")).toString());
    // told after the commit: no box while the level is open
    auto web = std::make_shared<std::optional<bool>>();

    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        if (st.ok())
            st = auft->replace({{QStringLiteral("stat_nr"), kStatPreis}, {QStringLiteral("shoehe"), a.preis}});
        // The callback shares ownership of web, so the result has a place to land whenever it
        // arrives; an empty optional means nothing was reported.
        if (st.ok()) {
            bhmeldextern(double(a.anfrageNr), QString(), status::Freigegeben, userNr, historie, vz::Clock::today(),
                         QString(), {}, [web](bool ok) { *web = ok; });
            // bhmeldextern tells its own refusal; the row shows whether it wrote
            if (auft->value(QStringLiteral("ruecktext")).toString() != historie)
                st = fehlt(QStringLiteral("Die Rückmeldung der Anfrage %1 konnte nicht eingetragen werden.")
                               .arg(a.anfrageNr));
        }
        if (st.ok())
            st = s.tableUpdate({kAuft}, vz::db::SaveLevel::Caller);
        if (st.ok())
            st = level.commit();
        // Undoes the database side; the buffered row is dropped separately by abandonChanges
        // below.
        if (!st.ok())
            level.abandon();
    }
    if (!st.ok()) {
        s.abandonChanges({kAuft});
        e.fehler = st.error().text;
        glSpeicherfehlerMelden(st.error());
        return e;
    }
    // The save stands from here on; a failed web row or mail only leaves its own flag false.
    e.gespeichert = true;
    // the web row ran with the commit; without the web module there is none
    e.zurueckgemeldet = ProjektUmgebung().trimmedFlag("webauftrag") ? web->has_value() && **web : true;
    if (e.zurueckgemeldet)
        glMeldung(QStringLiteral("Die Daten wurden erfolgreich zurückgemeldet!"));

    if (!a.mailSenden)
        return e;
    if (adresse.isEmpty()) {
        glMeldung(QStringLiteral("Die Anfrage %1 hat keine Antwortadresse; es wurde keine E-Mail verschickt.")
                      .arg(a.anfrageNr));
        return e;
    }
    projektumgebung &env = ProjektUmgebung();
    const Mailversand v = mailsSenden({preisantwortMail(adresse, a.anfrageNr, anfrageText, a.text, a.preis,
                                                        env.text("User_Name1"), env.text("User_Name2"))},
                                      env.text("EMail"));
    for (const QString &u : v.ungueltig)
        glMeldung(u);
    e.gemailt = v.gesendet == 1;
    return e;
}

} // namespace vz::anfr
