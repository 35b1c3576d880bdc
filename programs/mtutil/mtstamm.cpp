/*
 * Reads single rows of the time master tables through the context and turns them into records,
 * flags or sums of pause minutes. Day models, time grids and account validities are remembered in
 * the context while it keeps master rows, so a repeated code costs a hash lookup. Holiday
 * questions end in one lookup by date, which a range store filled beforehand can answer without
 * touching the table; that store must be set before the lookups it is meant to serve. The
 * day-model reader builds on this: it takes the row, then shortens the planned time if the date is
 * a holiday of a reduced kind.
 */
#include "programs/mtutil/mtstamm.h"

#include "platform/core/runden.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtzeit.h"

#include <array>

using vz::db::RowValues;
using vz::mt::Kontext;
using vz::mt::Uhrzeit;
namespace in = vz::mt::intern;

namespace {
// The region part of a holiday calendar key for holidays of every region.
const QString kAlleRegionen = QStringLiteral("   ");
} // namespace

namespace vz::mt {

// The lookup behind the holiday tests here. It asks the range store first and falls back to a
// keyed read of `zkal` for dates the store does not cover.
std::optional<RowValues> feiertagszeile(Kontext &kontext, const QDate &datum)
{
    if (!datum.isValid())
        return std::nullopt;
    // Inside the stored range a missing date is an answer too: it means no holiday, and no read
    // follows. Both ends of the range belong to it. A date one day past `bis` goes to the table.
    if (const auto &v = kontext.feiertagsvorrat; v && datum >= v->von && datum <= v->bis) {
        const auto z = v->zeilen.constFind(datum);
        return z != v->zeilen.constEnd() ? std::optional<RowValues>(*z) : std::nullopt;
    }
    return kontext.stammzeile(QStringLiteral("zkal"), QStringLiteral("zkal_1"), kAlleRegionen + vz::db::xDtos(datum),
                              true);
}

} // namespace vz::mt

void mtFeiertageVorlesen(Kontext &kontext, const QDate &pdVon, const QDate &pdBis)
{
    // Dropped before any check, so each early return leaves the context without a store and
    // lookups read the table instead of rows from an earlier range.
    kontext.feiertagsvorrat.reset();
    if (!pdVon.isValid() || !pdBis.isValid())
        return;
    vz::db::Cursor *c = kontext.tabelle(QStringLiteral("zkal"), QStringLiteral("zkal"), true);
    if (!c)
        return;
    // Noted before the scan, because the error state may already be set by earlier work; the test
    // at the end discards the store for an error that first appears here.
    const bool fehlerVorher = kontext.hatteDatenfehler();
    Kontext::Feiertagsvorrat vorrat{pdVon, pdBis, {}};
    {
        // The scan sets its own index order on a cursor that may belong to the caller. The inner
        // block ends this hold as soon as the scan is done.
        in::OrdnungHalten halten(kontext, *c);
        // The start key is the blank region plus the first date, so the scan begins at the first
        // holiday on or after `pdVon` and runs on in date order until the callback returns false.
        in::lesenAb(kontext, *c, QStringLiteral("zkal_1"), kAlleRegionen + vz::db::xDtos(pdVon),
                    [&](const vz::db::Cursor &z) {
                        const QDate d = in::datum(z, "datum");
                        // Blank regions are contiguous in the index, so the first filled region
                        // ends the range, as does a date after `pdBis`. A row without a valid date
                        // does not end the scan; it is passed over.
                        if (!in::leer(in::text(z, "region")) || (d.isValid() && d > pdBis))
                            return false;
                        if (d.isValid() && d >= pdVon && !vorrat.zeilen.contains(d))
                            vorrat.zeilen.insert(d, z.row()); // the first row of a date, as the seek finds it
                        return true;
                    });
    }
    if (!fehlerVorher && kontext.hatteDatenfehler())
        return; // a failed scan leaves the lookups to the calendar
    // Set only after a complete scan, since a partial store would report the unread dates as
    // working days.
    kontext.feiertagsvorrat = std::move(vorrat);
}

namespace vz::mt {

std::optional<RowValues> sondertagszeile(Kontext &kontext, const QString &zson_nr)
{
    return kontext.stammzeile(QStringLiteral("zson"), QStringLiteral("zson_1"), in::code(zson_nr));
}

bool giltAmWochentag(const RowValues &zeile, const QDate &datum)
{
    // The order must follow QDate::dayOfWeek, which counts Monday as 1 and Sunday as 7. A
    // Wednesday gives 3, so index 2, `giltammi`.
    static const char *const kFelder[] = {"giltammo", "giltamdi", "giltammi", "giltamdo",
                                          "giltamfr", "giltamsa", "giltamso"};
    // dayOfWeek is 0 for an invalid date and would index before the array.
    if (!datum.isValid())
        return false;
    return in::logisch(zeile, kFelder[datum.dayOfWeek() - 1]);
}

bool giltAmFeiertag(Kontext &kontext, const RowValues &zeile, const QDate &datum)
{
    // The row's own flag is tested first, so a row valid on holidays needs no calendar lookup.
    return in::logisch(zeile, "giltamfe") || !feiertagszeile(kontext, datum);
}

} // namespace vz::mt

namespace {

void fuellen(vz::mt::Tagesmodell &t, const RowValues &z)
{
    // Starting from a fresh record keeps values of a day model loaded earlier from surviving in a
    // field not assigned below.
    t = vz::mt::Tagesmodell();
    t.gefuellt = true;
    t.ztag_nr = in::text(z, "ztag_nr");
    t.bez = in::text(z, "bez");
    t.kbez = in::text(z, "kbez");
    t.vonsoll1 = in::text(z, "vonsoll1");
    t.vonsollfv1 = in::text(z, "vonsollfv1");
    t.bissoll1 = in::text(z, "bissoll1");
    t.bissollfv1 = in::text(z, "bissollfv1");
    t.sollzeit1 = in::zahl(z, "sollzeit1");
    t.vonsoll2 = in::text(z, "vonsoll2");
    t.vonsollfv2 = in::text(z, "vonsollfv2");
    t.bissoll2 = in::text(z, "bissoll2");
    t.bissollfv2 = in::text(z, "bissollfv2");
    t.sollzeit2 = in::zahl(z, "sollzeit2");
    t.zpau_nr1 = in::text(z, "zpau_nr1");
    t.zpau_nr2 = in::text(z, "zpau_nr2");
    t.vonkern = in::text(z, "vonkern");
    t.vonkernfv = in::text(z, "vonkernfv");
    t.biskern = in::text(z, "biskern");
    t.biskernfv = in::text(z, "biskernfv");
    t.kernzeit = in::zahl(z, "kernzeit");
    t.vonband = in::text(z, "vonband");
    t.vonbandfv = in::text(z, "vonbandfv");
    t.bisband = in::text(z, "bisband");
    t.bisbandfv = in::text(z, "bisbandfv");
    t.bandzeit = in::zahl(z, "bandzeit");
    t.zras_nr = in::text(z, "zras_nr");
    t.zkar_nr = in::text(z, "zkar_nr");
    t.wiegebucht = in::logisch(z, "wiegebucht");
    t.mehransoll = in::logisch(z, "mehransoll");
    t.rbzras_nr = in::text(z, "rbzras_nr");
    t.color = in::text(z, "color");
    t.sollfeiert = in::logisch(z, "sollfeiert");
}

// Fills one slot of the pause rules. `gefunden` tells a filled slot from one left empty by a blank
// or unknown code.
void fuellen(vz::mt::Pausenregel &p, const RowValues &z)
{
    p = vz::mt::Pausenregel();
    p.gefunden = true;
    p.zpau_nr = in::text(z, "zpau_nr");
    p.bez = in::text(z, "bez");
    p.vonpause = in::text(z, "vonpause");
    p.vonpausefv = in::text(z, "vonpausefv");
    p.bispause = in::text(z, "bispause");
    p.bispausefv = in::text(z, "bispausefv");
    p.pausenzeit = in::zahl(z, "pausenzeit");
    p.typ = int(in::zahl(z, "typ"));
    // The column names are built on the first call and shared by later ones, so the loop does no
    // string work per row.
    static const auto vonmin = in::feldnamen<5>("vonmin"), bismin = in::feldnamen<5>("bismin"),
                      vbzeit = in::feldnamen<5>("vbzeit");
    for (size_t i = 0; i < 5; ++i) {
        p.stufen[i].vonmin = in::zahl(z, vonmin[i].constData());
        p.stufen[i].bismin = in::zahl(z, bismin[i].constData());
        p.stufen[i].vbzeit = in::zahl(z, vbzeit[i].constData());
    }
    p.vonband = in::text(z, "vonband");
    p.vonbandfv = in::text(z, "vonbandfv");
    p.bisband = in::text(z, "bisband");
    p.bisbandfv = in::text(z, "bisbandfv");
}

// The pause functions all fetch their rules here. A blank code means no rule and is answered
// without a lookup.
std::optional<RowValues> pausenregel(Kontext &k, const QString &nr)
{
    if (in::leer(nr))
        return std::nullopt;
    return k.stammzeile(QStringLiteral("zpau"), QStringLiteral("zpau_1"), in::code(nr));
}

} // namespace

bool mtZtagLesen(Kontext &kontext, vz::mt::Tagesmodell &satz, const QString &pcZtag_nr, const QDate &pdDatum)
{
    // a run reads each day model's row once, and fills its record once
    const QString code = in::code(pcZtag_nr);
    auto &gemerkt = kontext.gemerkteTagesmodelle;
    // The memory counts only while the context keeps master rows; otherwise the row is fetched
    // again even if an entry exists.
    if (const auto it = gemerkt.constFind(code); kontext.stammzeilenMerken() && it != gemerkt.cend()) {
        // An entry without a value records that the day model does not exist, so unknown codes are
        // not looked up twice either.
        if (!*it)
            return false;
        satz = **it;
    } else {
        const auto zeile = kontext.stammzeile(QStringLiteral("ztag"), QStringLiteral("ztag_1"), code);
        std::optional<vz::mt::Tagesmodell> modell;
        if (zeile)
            fuellen(modell.emplace(), *zeile);
        // Stored before the holiday rule below is applied. The rule depends on the date, so the
        // remembered model must stay unshortened; callers receive a copy that may be changed.
        if (kontext.stammzeilenMerken())
            gemerkt.insert(code, modell);
        if (!modell)
            return false;
        satz = *modell;
    }
    // Runs for remembered and freshly read models alike, since both paths leave the plain model in
    // `satz`.
    if (const auto feiertag = vz::mt::feiertagszeile(kontext, pdDatum)) {
        const auto art = vz::mt::sondertagszeile(kontext, in::text(*feiertag, "zson_nr"));
        // A kind with `proz` of 100 or more, or a calendar row whose kind does not exist, leaves
        // the model as it is.
        if (art && in::zahl(*art, "proz") < 100) {
            // With `sollzeit1` 480 and `proz` 50 this gives 480 / 100 * 50 = 240 minutes.
            satz.sollzeit1 = satz.sollzeit1 / 100.0 * (100.0 - in::zahl(*art, "proz"));
            // The end is derived from the shortened time, so this must follow the line above. A
            // start at 08:00 plus 240 minutes ends at 12:00. Rounding to whole minutes affects the
            // end only; `sollzeit1` keeps its fraction.
            const Uhrzeit ende = Uhrzeit::ausFeldern(satz.vonsoll1, satz.vonsollfv1)
                                     .plus(int(vz::runden(satz.sollzeit1, 0)));
            satz.bissoll1 = ende.uhr();
            satz.bissollfv1 = ende.kennung();
            // Ten blanks are the padded form of an empty code.
            satz.zpau_nr1 = vz::db::padText(QString(), 10);
        }
    }
    return true;
}

bool mtZtagLesen(Kontext &kontext, const QString &pcZtag_nr, const QDate &pdDatum)
{
    return mtZtagLesen(kontext, kontext.mxZtag, pcZtag_nr, pdDatum);
}

bool mtZpauLesen(Kontext &kontext, vz::mt::Pausenregeln &satz, const QString &pcZpau_nr1, const QString &pcZpau_nr2)
{
    // Both slots are emptied first, so a code that is blank or not found cannot leave the previous
    // rule in its place.
    satz.leeren();
    bool gefunden = false;
    const QString codes[] = {pcZpau_nr1, pcZpau_nr2};
    // The position is kept: if only the second code exists, its rule stands in the second slot and
    // the first remains empty.
    for (size_t i = 0; i < 2; ++i)
        if (const auto zeile = pausenregel(kontext, codes[i])) {
            fuellen(satz.zeilen[i], *zeile);
            gefunden = true;
        }
    return gefunden;
}

bool mtZpauLesen(Kontext &kontext, const QString &pcZpau_nr1, const QString &pcZpau_nr2)
{
    return mtZpauLesen(kontext, kontext.mxZpau, pcZpau_nr1, pcZpau_nr2);
}

bool mtZrasLesen(Kontext &kontext, vz::mt::Zeitraster &satz, const QString &pcZras_nr)
{
    // Cleared before any lookup, so a false answer never leaves the intervals of another grid in
    // the record.
    satz.leeren();
    if (in::leer(pcZras_nr))
        return false;
    // a run reads each grid's row once, and fills its record once
    const QString code = in::code(pcZras_nr);
    auto &gemerkt = kontext.gemerkteZeitraster;
    // A remembered missing grid returns false with the record already cleared above.
    if (const auto it = gemerkt.constFind(code); kontext.stammzeilenMerken() && it != gemerkt.cend()) {
        if (*it)
            satz = **it;
        return it->has_value();
    }
    const auto zeile = kontext.stammzeile(QStringLiteral("zras"), QStringLiteral("zras_1"), code);
    if (!zeile) {
        // After a data error a missing row proves nothing, so it is not remembered as a grid that
        // does not exist.
        if (kontext.stammzeilenMerken() && !kontext.hatteDatenfehler())
            gemerkt.insert(code, std::nullopt);
        return false;
    }
    satz.zras_nr = in::text(*zeile, "zras_nr");
    satz.bez = in::text(*zeile, "bez");
    static const auto vonuhr = in::feldnamen<10>("vonuhr"), vonuhrfv = in::feldnamen<10>("vonuhrfv"),
                      bisuhr = in::feldnamen<10>("bisuhr"), bisuhrfv = in::feldnamen<10>("bisuhrfv"),
                      zkto_nr = in::feldnamen<10>("zkto_nr"), fest = in::feldnamen<10>("fest");
    // The ten intervals are copied by position, including blank ones; skipping those is left to
    // the users of the record.
    for (size_t n = 0; n < 10; ++n) {
        auto &i = satz.intervalle[n];
        i.vonuhr = in::text(*zeile, vonuhr[n].constData());
        i.vonuhrfv = in::text(*zeile, vonuhrfv[n].constData());
        i.bisuhr = in::text(*zeile, bisuhr[n].constData());
        i.bisuhrfv = in::text(*zeile, bisuhrfv[n].constData());
        i.zkto_nr = in::text(*zeile, zkto_nr[n].constData());
        i.fest = in::logisch(*zeile, fest[n].constData());
    }
    // Set before the record is remembered, so a copy taken from the memory carries the mark as
    // well.
    satz.mitIntervallen = true;
    if (kontext.stammzeilenMerken())
        gemerkt.insert(code, satz);
    return true;
}

bool mtZrasLesen(Kontext &kontext, const QString &pcZras_nr)
{
    return mtZrasLesen(kontext, kontext.mxZras, pcZras_nr);
}

bool mtZsonLesen(Kontext &kontext, vz::mt::Sondertag &satz, const QString &pcZson_nr)
{
    // The row is fetched before the record is touched, so an unknown kind returns with the old
    // contents intact.
    const auto zeile = vz::mt::sondertagszeile(kontext, pcZson_nr);
    if (!zeile)
        return false;
    satz.gefuellt = true;
    satz.zson_nr = in::text(*zeile, "zson_nr");
    satz.bez = in::text(*zeile, "bez");
    satz.zbez = in::text(*zeile, "zbez");
    satz.zkto_nr = in::text(*zeile, "zkto_nr");
    satz.proz = in::zahl(*zeile, "proz");
    satz.color = in::text(*zeile, "color");
    return true;
}

bool mtZsonLesen(Kontext &kontext, const QString &pcZson_nr)
{
    return mtZsonLesen(kontext, kontext.mxZson, pcZson_nr);
}

double mtPause(Kontext &kontext, const QString &pcZpau_nr1, const QString &pcZpau_nr2, const QString &pcVon,
               const QString &pcBis)
{
    double pause = 0;
    for (const QString &nr : {pcZpau_nr1, pcZpau_nr2})
        if (const auto z = pausenregel(kontext, nr)) {
            // The cap applies to each rule separately. With the span 08:00 to 17:00, a window
            // 12:00 to 13:00 and `pausenzeit` 30, the overlap is 60 and 30 count; a span ending at
            // 12:10 counts 10. The same code given twice counts twice.
            const int schnitt = mtZeitpaarSchnitt(pcVon, pcBis, Uhrzeit::verbinden(in::text(*z, "vonpause"), in::text(*z, "vonpausefv")),
                                                  Uhrzeit::verbinden(in::text(*z, "bispause"), in::text(*z, "bispausefv")));
            pause += qMin(double(schnitt), in::zahl(*z, "pausenzeit"));
        }
    return pause;
}

double mtPauseDauer(Kontext &kontext, const QString &pcZpau_nr1, const QString &pcZpau_nr2)
{
    // No times enter here: the full length of each rule counts, however long the day was.
    double dauer = 0;
    for (const QString &nr : {pcZpau_nr1, pcZpau_nr2})
        if (const auto z = pausenregel(kontext, nr))
            dauer += in::zahl(*z, "pausenzeit");
    return dauer;
}

QString mtZsonbez(Kontext &kontext, const QString &pcZson_nr)
{
    const auto z = vz::mt::sondertagszeile(kontext, pcZson_nr);
    if (!z)
        return {};
    // The padding gives fixed positions: `bez` in characters 1 to 30, `zbez` in 31, `color` from
    // 32 on. Callers cutting the text apart depend on it.
    return vz::db::padText(in::text(*z, "bez"), 30) + vz::db::padText(in::text(*z, "zbez"), 1) + in::text(*z, "color");
}

QString mtFeiertag(Kontext &kontext, const QDate &pdDatum)
{
    const auto z = vz::mt::feiertagszeile(kontext, pdDatum);
    return z ? vz::db::trimRight(in::text(*z, "zson_nr")) : QString();
}

QString mtFeiertag(vz::db::Session &sitzung, const QDate &pdDatum)
{
    // The context lives for this one lookup, so nothing it remembers outlasts the call.
    Kontext kontext(sitzung);
    return mtFeiertag(kontext, pdDatum);
}

// The validity of the accounts a context keeps with its master rows, and
// the fields the account list takes of them.
struct vz::mt::Kontext::Kontogueltigkeiten {
    struct Gueltigkeit {
        std::array<bool, 7> wochentage{}; // Monday first
        bool feiertag = false;
        // Only the day and month of these are used in the validity test; an invalid date means the
        // limit is not filled.
        QDate von, bis;
        MtKontotexte texte;
    };
    QHash<QString, std::optional<Gueltigkeit>> nachKonto; // by the account's code; nothing: no account
};

namespace {

// The account's validity fields, read by name once (a run keeps them).
std::optional<Kontext::Kontogueltigkeiten::Gueltigkeit> kontogueltigkeit(Kontext &kontext, const QString &code)
{
    // One read of the account serves both the validity test and the account texts, whichever asks
    // first.
    auto &gemerkt = kontext.gemerkteKontogueltigkeiten;
    if (kontext.stammzeilenMerken() && gemerkt)
        if (const auto it = gemerkt->nachKonto.constFind(code); it != gemerkt->nachKonto.cend())
            return *it;
    // Stays without a value when the account does not exist, and is remembered in that state too.
    std::optional<Kontext::Kontogueltigkeiten::Gueltigkeit> g;
    if (const auto z = kontext.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), code)) {
        static const char *const kFelder[] = {"giltammo", "giltamdi", "giltammi", "giltamdo",
                                              "giltamfr", "giltamsa", "giltamso"};
        g.emplace();
        for (size_t i = 0; i < g->wochentage.size(); ++i)
            g->wochentage[i] = in::logisch(*z, kFelder[i]);
        g->feiertag = in::logisch(*z, "giltamfe");
        g->von = in::datum(*z, "giltvon");
        g->bis = in::datum(*z, "giltbis");
        g->texte.bez = in::text(*z, "bez");
        g->texte.kbez = in::text(*z, "kbez");
        g->texte.typ = int(in::zahl(*z, "typ"));
    }
    // After a data error neither a row nor its absence is kept, so a later call reads again.
    if (kontext.stammzeilenMerken() && !kontext.hatteDatenfehler()) {
        // The table is created with its first entry; until then the pointer is empty, which the
        // lookup above checks.
        if (!gemerkt)
            gemerkt = std::make_shared<Kontext::Kontogueltigkeiten>();
        gemerkt->nachKonto.insert(code, g);
    }
    return g;
}

} // namespace

std::optional<MtKontotexte> mtKontotexte(Kontext &kontext, const QString &pcZkto)
{
    const auto g = kontogueltigkeit(kontext, in::code(pcZkto));
    return g ? std::optional<MtKontotexte>(g->texte) : std::nullopt;
}

bool mtGiltamZkto(Kontext &kontext, const QString &pcZkto, const QDate &pdDatum, bool plMeldung)
{
    // The code is padded for the lookup, which makes it the key of the memory as well.
    const auto g = kontogueltigkeit(kontext, in::code(pcZkto));
    if (!g) {
        if (plMeldung)
            kontext.fehler(QStringLiteral("Das Zeitkonto %1 ist nicht angelegt!").arg(pcZkto.trimmed()));
        return false;
    }
    // as giltAmFeiertag and giltAmWochentag test a row
    if ((!g->feiertag && vz::mt::feiertagszeile(kontext, pdDatum)) || !pdDatum.isValid()
        || !g->wochentage[size_t(pdDatum.dayOfWeek() - 1)])
        return false;
    const QDate &von = g->von;
    const QDate &bis = g->bis;
    // The period limits the account only if both ends are filled; with one end alone the account
    // applies throughout the year.
    if (von.isValid() && bis.isValid()) {
        // Both ends are moved into the year of the date, so the stored year plays no part. A
        // period from 1 April to 30 September accepts 15 July of any year and refuses 1 October.
        const QDate a = in::imJahr(von, pdDatum.year());
        const QDate b = in::imJahr(bis, pdDatum.year());
        return a <= pdDatum && pdDatum <= b;
    }
    return true;
}
