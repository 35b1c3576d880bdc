/*
 * Turns the selected requests row by row into orders, planned jobs or cancellations and gathers
 * how each row ended. The mask is checked once before any row is touched; after that uebernahmeweg
 * picks the branch for each row. The vz::anfr functions decide and write, while the code here
 * opens forms, prints and shows messages. Forms and the report are steered through named settings
 * of ProjektUmgebung(), which are set before a call, read back after it and then emptied, so the
 * order of those lines matters.
 */
#include "forms/anfragen/anfrageuebernahme.h"

#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

namespace vz::anfragen {
namespace {

using vz::anfr::Ausgang;
using vz::anfr::Uebernahmeschritt;
using vz::anfr::Uebernahmeweg;
using vz::anfr::Uebernahmezeile;

// The number picker of installations 108 and 109, by name.
QString nummerAusListe(const QString &art, const QString &uhst_nr)
{
    // The picker answers through the setting `toawkey`. It is emptied first so that a value left
    // by an earlier form cannot be read back as the chosen number; if the picker sets nothing, the
    // answer is an empty string.
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("synakeMolvaren"), {art, uhst_nr});
    return env.text(QStringLiteral("toawkey")).trimmed();
}

// The order card of a planned job made on an existing order.
void dispositionDrucken(const QString &auft_nr, int plan_nr)
{
    projektumgebung &env = ProjektUmgebung();
    const QString bericht = env.text(QStringLiteral("AuftragskarteDispo"));
    // This runs after disponieren has already succeeded, so a missing report setting costs only
    // the printout and the planned job stays.
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"));
        return;
    }
    // bhReport takes no arguments: the report and the key of the job reach it through these two
    // settings. Both are emptied afterwards so that a later report does not start with this job's
    // key.
    env.set(QStringLiteral("ToRepoKey"), bericht);
    env.set(QStringLiteral("ToRepoSeek"), QStringLiteral("DISP") + vz::plan::planSchluessel(auft_nr, plan_nr));
    bhReport();
    env.set(QStringLiteral("ToRepoKey"), QString());
    env.set(QStringLiteral("ToRepoSeek"), QString());
}

// A new order through its card.
Uebernahmeschritt neuerAuftrag(vz::db::Session &s, const Uebernahmezeile &zeile, const QString &art,
                               const vz::anfr::Uebernahmemaske &maske)
{
    // The picker goes in as a callback, so vorbereiten can ask for a number itself. Any outcome
    // but Bereit is handed back before a card is opened, and the caller treats it like every other
    // row result.
    const Uebernahmeschritt bereit = vz::anfr::vorbereiten(s, zeile, art, maske, nummerAusListe);
    if (bereit.ausgang != Ausgang::Bereit)
        return bereit;
    projektumgebung &env = ProjektUmgebung();
    // Emptied again because nummerAusListe may have run inside vorbereiten and left a number here;
    // the test for a saved card below would take that number for a save.
    env.set(QStringLiteral("toawkey"), QString());
    env.set(QStringLiteral("Auft_nr"), bereit.auft_nr);
    env.set(QStringLiteral("StammdatenModus"), QStringLiteral("B"));
    const bool geoeffnet = art == u"X" ? vz::kl::oeffneForm(QStringLiteral("stexauft"), {true})
                                       : vz::kl::oeffneForm(QStringLiteral("stdaauft"), {art, true});
    // Both answers of the card have to be read before the three settings are emptied below.
    const QString nachKarte = env.text(QStringLiteral("Auft_nr")).trimmed();
    // the card leaves its number in ToAwKey only when it saved
    const bool gespeichert = !env.text(QStringLiteral("toawkey")).trimmed().isEmpty();
    env.set(QStringLiteral("Auft_nr"), QString());
    env.set(QStringLiteral("toawkey"), QString());
    env.set(QStringLiteral("StammdatenModus"), QString());
    // The card did not open, so the request prepared above is released again with zuruecksetzen.
    // The message first assumes that the release works and is replaced by one with the database's
    // error text when it does not.
    if (!geoeffnet) {
        Uebernahmeschritt weg = bereit;
        weg.ausgang = Ausgang::Fehler;
        weg.meldung = QStringLiteral("Anfrage %1: Die Auftragskarte konnte nicht geöffnet werden; die Anfrage ist "
                                     "wieder freigegeben.")
                          .arg(zeile.anfrage_nr);
        if (const vz::db::Status st = vz::anfr::zuruecksetzen(s, zeile.anfrage_nr, art, bereit.auft_nr); !st)
            weg.meldung = QStringLiteral("Anfrage %1: Die Auftragskarte konnte nicht geöffnet werden, und die Anfrage "
                                         "konnte nicht wieder freigegeben werden: %2")
                              .arg(zeile.anfrage_nr)
                              .arg(st.error().text.trimmed());
        return weg;
    }
    // Reached for a saved and for an unsaved card alike; `gespeichert` tells abschliessen which of
    // the two it was.
    return vz::anfr::abschliessen(s, zeile, bereit, nachKarte, gespeichert, maske);
}

} // namespace

Uebernahmelauf anfragenUebernehmen(vz::db::Session &sitzung, const QList<Uebernahmezeile> &zeilen,
                                   const vz::anfr::Uebernahmemaske &maske)
{
    projektumgebung &env = ProjektUmgebung();
    Uebernahmelauf lauf;
    const vz::anfr::Maskenpruefung p = vz::anfr::maskePruefen(maske, env.text(QStringLiteral("ANFRÜB_AUSFÜHRUNG")),
                                                              env.text(QStringLiteral("ANFRÜB_VERANTWORTLICH")));
    for (const QString &h : p.hinweise)
        glMeldung(h);
    // Leaves before the first row and before any setting is changed, so `schritte` stays empty.
    // The hints above have been shown by then.
    if (p.blockiert) {
        glMeldung(p.meldung);
        lauf.blockiert = true;
        lauf.fokus = p.fokus;
        return lauf;
    }
    env.set(QStringLiteral("toawkey"), QString());
    for (const Uebernahmezeile &z : zeilen) {
        const Uebernahmeweg weg = vz::anfr::uebernahmeweg(z);
        Uebernahmeschritt schritt;
        switch (weg) {
        case Uebernahmeweg::Stornieren:
            schritt = vz::anfr::stornieren(sitzung, z);
            break;
        case Uebernahmeweg::Disposition:
            schritt = vz::anfr::disponieren(sitzung, z, maske);
            if (schritt.ausgang == Ausgang::Uebernommen) {
                glWaitWindow(QStringLiteral("Die Anfrage wurde in die Planung übernommen"));
                dispositionDrucken(schritt.auft_nr, schritt.plan_nr);
                glWaitWindow(QString());
            }
            break;
        // Every way other than the two above is a new order, so an enumerator added to
        // Uebernahmeweg would land here unless it gets its own case.
        default:
            schritt = neuerAuftrag(sitzung, z, vz::anfr::auftragsart(weg), maske);
            break;
        }
        // Appended before the outcome is looked at, so the row that ends the run is recorded too.
        lauf.schritte.append({z.anfrage_nr, schritt});
        // This break leaves the loop over the rows, not the switch. If row 1 fails and row 2 was
        // changed, row 2's message appears at once, row 3 is not handled, and row 1's line still
        // follows after the loop.
        if (schritt.ausgang == Ausgang::Geaendert) {
            glMeldung(schritt.meldung);
            lauf.abgebrochen = true;
            break;
        }
        if (schritt.ausgang == Ausgang::Uebernommen && schritt.auft_art == u"E" && weg == Uebernahmeweg::Einzel)
            lauf.einzelauftraege.append(z.anfrage_nr);
        if (schritt.ausgang == Ausgang::Uebergangen && !schritt.meldung.isEmpty())
            glMeldung(schritt.meldung);
        // Failures are only collected here and shown together at the end, so that one bad row does
        // not halt the run with a message of its own.
        if ((schritt.ausgang == Ausgang::Fehler || schritt.ausgang == Ausgang::Unvollstaendig)
            && !schritt.meldung.isEmpty())
            lauf.fehler.append(schritt.meldung);
    }
    if (!lauf.fehler.isEmpty())
        glMeldung(lauf.fehler.join(u'\n'));
    // Set after every run that passed the mask check, also after one that was broken off; a
    // blocked run has returned before this.
    env.set(QStringLiteral("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf"));
    return lauf;
}

} // namespace vz::anfragen
