/*
 * Moves six pairs of account and hours between the caller's working cursor and a plain struct, and
 * lets a check refuse them before a save writes. One table of field names ties index i of the
 * struct to its two cursor fields, so reading, checking and saving share one order. Saving checks
 * first, then finds the marked line, gives it pairs 0 and 1, and gives pairs 2 to 5 to the lines
 * of the same batch. Database errors travel back as the error of the Result, while a plain false
 * means that the check refused the pairs.
 */
#include "programs/stapelutil/scanzeitkonten.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltext.h"
#include "programs/stapelutil/scanbuchung.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/stapelkorrektur.h"

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

// The fields of the six pairs, in the form's order.
const std::array<std::pair<const char *, const char *>, 6> kPaarfelder = {{{"zk1", "zkstd1"},
                                                                           {"zk2", "zkstd2"},
                                                                           {"zkt1", "zktstd1"},
                                                                           {"zkt2", "zktstd2"},
                                                                           {"zkt3", "zktstd3"},
                                                                           {"zkt4", "zktstd4"}}};

// The account is trimmed on its way in, so one made of blanks only counts as empty.
void paarSetzen(RowValues &werte, size_t i, const Zeitkontopaar &p)
{
    werte.insert(QString::fromLatin1(kPaarfelder[i].first), p.zkto_nr.trimmed());
    werte.insert(QString::fromLatin1(kPaarfelder[i].second), p.stunden);
}

// Moves the shared cursor to the marked record and hands it back standing there; the earlier
// position is not kept. If the move ends on no row, the caller gets an error with a text for the
// user.
Result<Cursor *> zeile(Session &sitzung, qint64 markiert)
{
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    if (Status st = (*cur)->go(markiert); !st)
        return st.error();
    if (!(*cur)->onRow())
        return vz::db::Error{0, QStringLiteral("Die Zeile des Stapels ist nicht mehr vorhanden."), {}, {}};
    return *cur;
}

} // namespace

Result<Zeitkonten> zeitkontenLesen(Session &sitzung, qint64 markiert)
{
    auto c = zeile(sitzung, markiert);
    if (!c)
        return c.error();
    Zeitkonten k;
    for (size_t i = 0; i < k.paare.size(); ++i)
        k.paare[i] = {(*c)->trimmedText(QLatin1StringView(kPaarfelder[i].first)),
                      (*c)->number(QLatin1StringView(kPaarfelder[i].second))};
    return k;
}

double zeitkontoStunden(double eingabe)
{
    return glTimeExact(eingabe);
}

// Strictly above: 24 passes without a warning, 24.5 does not.
bool zeitkontoWarnen(double stunden)
{
    return stunden > 24;
}

QString zeitkontenFehlenMeldung()
{
    return QStringLiteral("Bitte geben Sie bei allen Werten ein Zeitkonto ein!\nZeitkonten mit Wert 0 werden nicht gebucht.");
}

Result<bool> zeitkontenPruefen(Session &sitzung, const Zeitkonten &konten)
{
    RowValues werte;
    for (size_t i = 0; i < konten.paare.size(); ++i)
        paarSetzen(werte, i, konten.paare[i]);
    return zktotesten(sitzung, werte);
}

Result<bool> zeitkontenSpeichern(Session &sitzung, const Zeitkonten &konten, qint64 markiert)
{
    auto geprueft = zeitkontenPruefen(sitzung, konten);
    if (!geprueft || !*geprueft)
        return geprueft;
    auto cur = zeile(sitzung, markiert);
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    // Read while the cursor still stands on the marked line, because the scan below moves it.
    const QVariant stapel = c.value(QStringLiteral("stapel"));

    RowValues auftrag;
    for (size_t i = 0; i < size_t(Zeitkonten::kAuftragspaare); ++i)
        paarSetzen(auftrag, i, konten.paare[i]);
    auftrag.insert(QStringLiteral("zktobuch"), true);
    if (Status st = c.replace(auftrag); !st)
        return st.error();

    RowValues tag;
    for (size_t i = size_t(Zeitkonten::kAuftragspaare); i < konten.paare.size(); ++i)
        paarSetzen(tag, i, konten.paare[i]);
    // The record numbers are gathered first and written afterwards, so that no row is moved to or
    // replaced while the scan is still running.
    QList<qint64> batch;
    if (Status st = jedeZeile(c, [&](const Cursor &z) {
            if (z.value(QStringLiteral("stapel")) == stapel)
                batch.append(z.recno());
        });
        !st)
        return st.error();
    for (const qint64 recno : std::as_const(batch)) {
        if (Status st = c.go(recno); !st)
            return st.error();
        if (Status st = c.replace(tag); !st)
            return st.error();
    }
    if (Status st = c.go(markiert); !st)
        return st.error();
    return true;
}

} // namespace vz::stap
