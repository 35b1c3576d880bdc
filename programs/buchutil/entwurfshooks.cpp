/*
 * Runs the configured installation programs over a person's day and hands their changes back to
 * the caller. Both hooks go through one exchange: the day is written to the draft, read back as a
 * snapshot, changed by the program through the cursor's alias, and compared with the snapshot by
 * record number. The cursor is buffered only for that exchange, and the buffer is reverted once
 * the result has been collected. Errors are shown as messages, not returned.
 */
#include "programs/buchutil/entwurfshooks.h"

#include "platform/db/cursor.h"
#include "programs/bhutil46/bhkundenhooks.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QSet>

namespace vz::buch {

namespace {
QString code(const QString &wert) { return schluesselfeld(wert, 10); }
} // namespace

bool Entwurfshooks::tauschtTage()
{
    // A setting of blanks only counts as empty, the same test tauschen makes before it runs a
    // program.
    return !ProjektUmgebung().text(QStringLiteral("case_vorsummen")).trimmed().isEmpty()
           || !ProjektUmgebung().text(QStringLiteral("CASE_Vepers_VorSaldo")).trimmed().isEmpty();
}

void Entwurfshooks::vorSummen(Zeitwertliste &werte, const Personeneingabe &e)
{
    tauschen(QStringLiteral("case_vorsummen"), werte, e, [&](const QString &alias) {
        bhCase_vorSummen(e.pers_nr, e.datum, QString(), 0, alias);
    });
}

void Entwurfshooks::vorSaldo(Zeitwertliste &werte, const Personeneingabe &e)
{
    tauschen(QStringLiteral("CASE_Vepers_VorSaldo"), werte, e, [&](const QString &alias) {
        // The key is taken apart inside the lambda, so this happens only once the setting is
        // filled and the cursor is ready.
        const auto k = dispositionsschluesselLesen(e.schluessel);
        bhCase_Vepers_vorSaldo(e.pers_nr, e.datum, k.auftNr, k.dispNr, alias);
    });
}

template <typename F>
void Entwurfshooks::tauschen(const QString &einstellung, Zeitwertliste &werte, const Personeneingabe &e, F programm)
{
    if (ProjektUmgebung().text(einstellung).trimmed().isEmpty())
        return;
    if (const vz::db::Status st = m_entwurf.personentagAnwenden(e.pers_nr, e.datum, werte); !st) {
        glMeldung(st.error().text);
        return;
    }
    // The snapshot is taken after the day was written, so its `satz` numbers are those of the rows
    // the program will meet.
    auto vorher = m_entwurf.personentag(e.pers_nr, e.datum);
    vz::db::Cursor *c = m_entwurf.cursor(Staging::Zeitwert);
    if (!vorher || !c) {
        glMeldung(vorher ? QStringLiteral("Die Buchung ist nicht geladen.") : vorher.error().text);
        return;
    }
    // the program answers into the cursor's buffer (the hook runner's rule);
    // the answer comes back through the staging rules and the buffer is dropped
    if (const vz::db::Status st = c->setBuffering(vz::db::Buffering::Table); !st) {
        glMeldung(st.error().text);
        return;
    }
    programm(Buchungsentwurf::alias(Staging::Zeitwert));
    // The answer starts as the snapshot; `bleiben` collects the snapshot positions still found in
    // the cursor.
    Zeitwertliste antwort = *vorher;
    QSet<int> bleiben;
    const QString person = code(e.pers_nr);
    for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip()) {
        // Rows of other persons or days are passed over. A row the program moved to another person
        // or date is therefore treated like a deleted one.
        if (code(c->value(QStringLiteral("pers_nr")).toString()) != person
            || c->value(QStringLiteral("datum")).toDate() != e.datum || c->isDeleted())
            continue;
        const double wert = c->value(QStringLiteral("wert")).toDouble();
        const double betrag = c->value(QStringLiteral("betrag")).toDouble();
        int i = 0;
        while (i < vorher->zeilen.size() && vorher->zeilen.at(i).satz != c->recno())
            ++i;
        if (i == vorher->zeilen.size()) { // a row the program added
            antwort.anlegen(person, e.datum, c->value(QStringLiteral("zkto_nr")).toString(),
                            c->value(QStringLiteral("auft_nr")).toString(), wert, betrag);
            continue;
        }
        bleiben.insert(i);
        antwort.setzen(i, wert, betrag);
    }
    // Counting down keeps the lower positions valid while rows are dropped. With rows 0 to 2 and
    // only 1 kept, 2 goes first, then 0.
    for (int i = int(vorher->zeilen.size()) - 1; i >= 0; --i) // rows the program deleted
        if (!bleiben.contains(i))
            antwort.weglassen(i);
    // Must follow the loop above, which reads the program's buffered values.
    c->revert();
    if (const vz::db::Status st = c->setBuffering(vz::db::Buffering::None); !st)
        glMeldung(st.error().text);
    // The early returns above never reach this assignment; a failure to switch buffering off does
    // not prevent it.
    werte = antwort;
}

} // namespace vz::buch
