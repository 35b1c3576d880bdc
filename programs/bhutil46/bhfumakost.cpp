/*
 * Converts between net and gross amounts and keeps a booking's row in `fumakost` in step with the
 * booking. The writer seeks the row by date, order and disposition, narrows an invoice to its own
 * row, and then deletes, changes or adds depending on whether a row was found and a vehicle is
 * named. It works on the caller's cursor, so the caller's save decides when the change becomes
 * final.
 */
#include "programs/bhutil46/bhfumakost.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"

// Divides by 100 plus the percentage: 119 at 19 gives 119 / 119 × 100 = 100.
double bhFumaKostNetto(double pnBrutto, double pnUstProz)
{
    if (pnUstProz == 0)
        return glRound(pnBrutto, 2);
    return glRound(pnBrutto / (100 + pnUstProz) * 100, 2);
}

// Not an exact inverse of bhFumaKostNetto, as both round: gross 0.03 at 19 gives net 0.03, which
// gives back gross 0.04.
double bhFumaKostBrutto(double pnNetto, double pnUstProz)
{
    return glRound(pnNetto * (pnUstProz / 100 + 1), 2);
}

namespace {

// Exactly one character, compared with its case; an empty or longer kind fails.
bool kostenart(const QString &kz)
{
    static const QString arten = QStringLiteral("FVEMXAZS");
    return kz.size() == 1 && arten.contains(kz.at(0));
}

// Among the rows of the booking (the cursor on the first of them), the
// invoice's own one: supplier and invoice number (as the ledger holds it, 20
// characters) as stored before the change. Stands on it; false when there is
// none (a new invoice has none), empty after a refused read (reported).
std::optional<bool> eigeneZeile(vz::db::Cursor &c, const bhFumaKostBuchung &b)
{
    if (!b.rechnung->vorher)
        return false;
    const QString lief = bh::breit(b.rechnung->vorher->lief_nr, 10);
    const QString rgnr = bh::breit(b.rechnung->vorher->rgnr, 20);
    const QString auftrag = bh::breit(b.auft_nr, 20);
    if (lief.trimmed().isEmpty() && rgnr.trimmed().isEmpty())
        return false; // a row without invoice fields is another part's (the booking's vehicle)
    // The caller's seek already stands on the first candidate, so it is tested before the first
    // skip. The first row with another date, order or disposition ends the search.
    do {
        if (c.date("datum") != b.datum || c.text("auft_nr") != auftrag || qRound(c.number("disp_nr")) != b.disp_nr)
            return false;
        if (!c.isDeleted() && bh::breit(c.text("lief_nr"), 10) == lief && bh::breit(c.text("rgnr"), 20) == rgnr)
            return true;
        if (const vz::db::Status st = c.skip(1); !st) {
            bh::datenfehler(st.error());
            return std::nullopt;
        }
    } while (c.onRow());
    return false;
}

} // namespace

bool bhFumaKostSchreiben(const bhFumaKostBuchung &b)
{
    vz::db::Cursor *c = bh::tabelle(QStringLiteral("fumakost"));
    if (!c)
        return false;
    const QString schluessel = vz::db::xDtos(b.datum) + bh::dispSchluessel(b.auft_nr, b.disp_nr);
    bool gefunden = !b.ohneGespeicherteZeile && bh::suchen(*c, QStringLiteral("fumakost_2"), schluessel);
    // The seek alone may hit another row of the same disposition, such as the staff booking's,
    // which an invoice must not overwrite.
    if (b.rechnung && gefunden) {
        const std::optional<bool> eigene = eigeneZeile(*c, b);
        if (!eigene)
            return false;
        gefunden = *eigene;
    }
    const bool mitFahrzeug = !vz::ohneRandBlanks(b.fuma_nr).isEmpty();
    auto pruefen = [](const vz::db::Status &st) {
        if (!st)
            bh::datenfehler(st.error());
        return st.ok();
    };
    if (gefunden && !mitFahrzeug)
        return pruefen(c->remove());
    if (!gefunden && !mitFahrzeug)
        return true;
    // An unknown kind blocks only new rows; a row already found is still updated below.
    if (!gefunden && !kostenart(b.kz))
        return true;

    vz::db::RowValues werte{{QStringLiteral("satzart"), bh::breit(b.satzart, 1)},
                            {QStringLiteral("fuma_nr"), bh::breit(b.fuma_nr, 20)},
                            {QStringLiteral("datum"), b.datum},
                            {QStringLiteral("text"), b.text}};
    double brutto = b.ebrutto;
    // Several amounts can share one row, so only this booking's part is exchanged: stored 100,
    // previous 30, new 50 gives 120.
    if (gefunden && b.vorherBrutto)
        brutto = glRound(c->number("ebrutto") - *b.vorherBrutto + b.ebrutto, 2);
    werte.insert(QStringLiteral("ebrutto"), brutto);
    // Quantities the writer does not supply stay out of `werte`, so a stored row keeps its own.
    if (b.spritt)
        werte.insert(QStringLiteral("spritt"), *b.spritt);
    if (b.oel)
        werte.insert(QStringLiteral("oel"), *b.oel);
    if (b.rechnung) {
        werte.insert(QStringLiteral("enetto"), b.rechnung->enetto);
        werte.insert(QStringLiteral("ustproz"), b.rechnung->ustproz);
        werte.insert(QStringLiteral("rgnr"), b.rechnung->rgnr);
        werte.insert(QStringLiteral("rgdat"), b.rechnung->rgdat);
        werte.insert(QStringLiteral("lief_nr"), b.rechnung->lief_nr);
    }
    if (gefunden) {
        if (b.kzSetzen && kostenart(b.kz))
            werte.insert(QStringLiteral("kz"), b.kz);
        return pruefen(c->replace(werte));
    }
    // Only a new row needs order and disposition; a found row was sought by them.
    werte.insert(QStringLiteral("kz"), b.kz);
    werte.insert(QStringLiteral("auft_nr"), bh::breit(b.auft_nr, 20));
    werte.insert(QStringLiteral("disp_nr"), b.disp_nr);
    return pruefen(c->append(werte));
}
