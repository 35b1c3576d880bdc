// The delivery-note card's bookings on orders, its delete and its
// cancellation: the card shows and asks, programs/lagerutil
// (auftragsbuchung.h, lagerbeleg.h) decides and writes.
#include "forms/lager/veartilire.h"

#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/lagerutil/auftragsbuchung.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lieferbelegtabellen.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kDispNr = QStringLiteral("Disp_Nr");

// A refused check carries a text meant for the user, so only that text is shown; every other error
// goes whole to the data error display.
void fehlerZeigen(const vz::db::Error &e)
{
    if (e.number == int(vz::db::errc::CheckRefused))
        glMeldung(e.text);
    else
        glDatenfehler(e);
}

} // namespace

// All due bookings are fetched before the first form opens, and the disposition numbers are read
// back once after the last one closes. A failure in either read is shown and ends the step; the
// save committed earlier is not touched by that.
void veartilire::auftragsbuchungen()
{
    const auto sitzung = datensitzung();
    auto buchungen = vz::lager::auftragsbuchungen(*sitzung, m_nr);
    if (!buchungen) {
        fehlerZeigen(buchungen.error());
        return;
    }
    if (buchungen->isEmpty())
        return;
    // std::as_const keeps the loop from detaching the shared Qt list.
    for (const vz::lager::Auftragsbuchung &b : std::as_const(*buchungen)) {
        // the form leaves the disposition it booked there; the line itself it wrote in its save
        ProjektUmgebung().set(kDispNr, 0);
        vz::kl::oeffneForm(b.form, b.argumente);
        ProjektUmgebung().set(kDispNr, 0);
    }
    auto disp = vz::lager::zeilenDispositionen(*sitzung, m_nr);
    if (!disp) {
        fehlerZeigen(disp.error());
        return;
    }
    dispositionenUebernehmen(*disp);
}

void veartilire::dispositionenUebernehmen(const QHash<int, qint64> &dispositionen)
{
    // the card's lines, then curLiBe written again from them
    for (vz::db::RowValues &z : m_zeilen) {
        const int pos = z.value(QStringLiteral("posnr")).toInt();
        // Positions missing from the hash keep the number they have. Without this test value()
        // would return 0 for them and overwrite it.
        if (dispositionen.contains(pos))
            z.insert(QStringLiteral("disp_nr"), dispositionen.value(pos));
    }
    zeilenSchreiben();
    gridZeigen();
}

// `fertig` turns false only when the delete or the cancellation fails. Answering No leaves it
// true, so the card closes then too, with its change flag cleared.
bool veartilire::loeschen()
{
    if (nStatus < 2)
        return false;
    const auto sitzung = datensitzung();
    auto zeilen = vz::lager::zeilenDispositionen(*sitzung, m_nr);
    // A failed read must leave here: taken for an empty result, it would lead to the delete
    // question instead of the cancel question.
    if (!zeilen) {
        fehlerZeigen(zeilen.error());
        return false;
    }
    bool fertig = true;
    if (zeilen->isEmpty()) {
        if (glFrageJN(QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?"))) {
            auto weg = vz::lager::leerenBelegLoeschen(*sitzung, m_nr);
            if (!weg) {
                fehlerZeigen(weg.error());
                fertig = false;
            } else {
                ProjektUmgebung().set(QStringLiteral("toawkey"), QStringLiteral("!!!DELETED!!!"));
            }
        }
    } else if (glFrageJN(QStringLiteral("Wollen Sie diese(n) Lieferschein/Rechnung stornieren ?\r\rBedenken Sie, "
                                        "dass dabei alle zugehörigen Daten zurück gesetzt werden,\rdazu gehören unter "
                                        "Umständen auch Buchungen auf Aufträge!"))) {
        fertig = stornoAusfuehren();
    }
    if (!fertig)
        return false; // the card keeps its entries
    // closed without the save question
    m_neu = false;
    lGeaendert = false;
    return true;
}

// Once storno has succeeded the result is true, even if placing the cursor fails: that error is
// only shown, and the number is still handed back.
bool veartilire::stornoAusfuehren()
{
    const auto sitzung = datensitzung();
    auto nr = vz::lager::storno(sitzung, m_nr);
    if (!nr) {
        fehlerZeigen(nr.error());
        return false;
    }
    // the opener's header cursor in its working order, on the cancellation
    if (vz::db::Cursor *k = sitzung->cursor(QStringLiteral("liefkopf"))) {
        // `st` carries the first error through order, refresh and seek; later steps are skipped,
        // so one message appears at most.
        vz::db::Status st = k->setOrder(QStringLiteral("liefkopf_1"));
        if (st)
            st = k->refresh();
        if (st) {
            // The key is the kind followed by the number padded to ten characters: kind 1 and
            // number 4711 give "1", six blanks and "4711".
            auto da = k->seek(QString::number(int(vz::lager::Belegart::Lieferschein)) + QString::number(*nr).rightJustified(10));
            if (!da)
                st = da.error();
        }
        if (!st)
            glDatenfehler(st.error());
    }
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString::number(*nr).rightJustified(10));
    return true;
}
