/*
 * Reads a mobile batch into five working cursors for correction and turns the cursors back into
 * plain records. `init_lesenstapel` runs the booking hook if one is set, then `stapelLesen` picks
 * the reading of the generation and hands it to `lesenInEbene`, which provides the transaction,
 * empties and buffers the cursors, and writes the rows at the end. The newer reading lets the
 * database build detail rows where it can and otherwise builds the same rows itself; the older one
 * collects plain rows, computes the durations over all of them and then appends. The readings
 * count on cursors that `lesenInEbene` has created and opened.
 */
#include "programs/stapelutil/stapelkorrektur.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/arbeitscursor.h"
#include "programs/stapelutil/stapelnummer.h"
#include "programs/stapelutil/stapelpruefung.h"
#include "programs/stapelutil/stapelzeilen.h"
#include "programs/stapelutil/stapelzeiten.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QSet>

#include <functional>
#include <utility>

namespace vz::stap {

using namespace Qt::StringLiterals;

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

using Layout = Cursorform;

const QList<Layout> &layouts()
{
    static const QList<Layout> l = {
        {kCurStapel,
         "ID I,UNIT_NR C (10),PERS_NR C (10),DISP_TS T,DISPDAT D,AUFT_NR C (20),DISPVONUHR C (5),DISPBISUHR C (5),"
         "DISPANZSTD B (6),DISPANZSTDANZ B (6),DISPANZMIN I,PAUSE B (2),STATUS C (10),TEXT C (250),"
         "HINWEIS C (250),AUFT_TEXT C (250),AUFTSTATUS I,AART_NR C (10),AART_BEZ C (100),OBJE_NR C (20),"
         "OBJE_BEZ C (100),ORTS_NR I,ORTS_NRCH C (10),ORTS_BEZ C (100),STRA_NR C (10),STRA_BEZ C (100),"
         "KOST_NR C (20),KOST_BEZ C (100),EINSATZORT C (250),PLAN_NR I,PLAN_STAT I,HERKUNFT I,STAPEL I,GEBUCHT L",
         {{QStringLiteral("curStap_1"), QStringLiteral("id")}, {QStringLiteral("curStap_2"), QStringLiteral("dispvonuhr")}},
         "curStap_2"},
        {kCurPers,
         "ID I,ID_DISP I,AUFT_NR C (20),PERS_NR C (10),NAME C (50),DATUM D,UK C (3),VONUHR C (5),BISUHR C (5),"
         "ANZSTD B (6),ANZSTDANZ B (6),ANZMIN I,SOLL B (2),SOLLANZ B (2),IST B (2),ISTANZ B (2),FEHL B (2),"
         "SALDO B (2),PAUSE B (2),PAUSEANZ B (2),ZUSCHLAG L,ABF L,MEA L,ZKTO_ABF C (10),ZKTO_MEHR C (10),"
         "ERF_ARBEIT I,STAPEL I,DISP_TS T",
         {{QStringLiteral("curPers_1"), QStringLiteral("STR(id_disp,6)+name")}},
         "curPers_1"},
        {kCurFuma,
         "ID I,ID_DISP I,AUFT_NR C (20),SATZART C (1),FUMA_NR C (20),FUMA_BEZ C (100),VONUHR C (5),BISUHR C (5),"
         "ANZSTD B (6),ANZSTDANZ B (6),ANZMIN I,PAUSE B (2),KM I,PAUSCHAL I,STAPEL I,DISP_TS T",
         {{QStringLiteral("curFuma_1"), QStringLiteral("STR(id_disp,6)+STR(id,6)")}},
         "curFuma_1"},
        {kCurArti,
         "ID I,ID_DISP I,AUFT_NR C (20),ARTI_NR C (10),ARTI_TEXT C (100),MENGE N (10,2),EINHEIT I,"
         "EINHEITBEZ C (15),LORT_NR C (10),VK_PREIS B (6),ARTIART I,ARTIARTBEZ C (20),ZUSATZTEXT C (100),"
         "USTC_NR C (10),STAPEL I,DISP_TS T",
         {{QStringLiteral("curArti_1"), QStringLiteral("STR(id_disp,6)+STR(id,6)")}},
         "curArti_1"},
        {kCurZeit,
         "STAPEL I,UNIT_NR C (10),ID_DISP I,PERS_NR C (10),DATUM D,ZKTO_NR C (10),ANZMIN I,VONUHR C (5),"
         "BISUHR C (5),TEXT C (250),AUFT_NR C (20),GEBUCHT L",
         {},
         ""},
    };
    return l;
}

// An unknown alias gives a null pointer, which `stapelcursorFelder` turns into an empty text.
const Layout *layout(QLatin1StringView alias)
{
    for (const Layout &l : layouts())
        if (l.alias == alias)
            return &l;
    return nullptr;
}

// Fetches a working cursor with an error as the answer when it is not open, so callers can pass
// the error on and need no null check.
Result<Cursor *> offen(Session &s, QLatin1StringView alias)
{
    return s.cursorOrError(QString(alias));
}


} // namespace

QString stapelcursorFelder(QLatin1StringView alias)
{
    const Layout *l = layout(alias);
    return l ? QString::fromLatin1(l->felder) : QString();
}

// The cursors are made outside a transaction, so `lesenInEbene` calls this before it opens its
// level.
Status stapelcursorAnlegen(Session &sitzung)
{
    return cursorformenAnlegen(sitzung, layouts());
}

// The filter is lifted before the removal, so that the result does not depend on what a grid had
// narrowed the cursor to. It is not put back afterwards.
Status zeilenEntfernen(Session &, Cursor &c)
{
    if (Status st = c.setFilter({}); !st)
        return st;
    return c.removeAll();
}

// Stops at the first cursor that is missing or cannot be emptied; those before it in `layouts()`
// are empty by then.
Status stapelcursorLeeren(Session &sitzung)
{
    for (const Layout &l : layouts()) {
        auto c = offen(sitzung, l.alias);
        if (!c)
            return c.error();
        if (Status st = zeilenEntfernen(sitzung, **c); !st)
            return st;
    }
    return {};
}

// Adds up the change serials of the working cursors. The number says nothing by itself and is of
// use only when compared with an earlier one. A cursor that is not open adds nothing, so the call
// also works before the first reading.
quint64 stapelcursorStand(Session &sitzung)
{
    quint64 stand = 0;
    for (const Layout &l : layouts())
        if (const Cursor *c = sitzung.cursor(QString(l.alias)))
            stand += c->changeSerial();
    return stand;
}

// Copies the five cursors into plain records for the later steps. `jedeZeile` lifts each filter
// during the walk, so rows a grid hides are included, and afterwards puts the cursor back on its
// row. The batch number is the argument, not a value read from the rows. The first cursor that is
// missing or fails ends the copying with its error.
Result<Stapelkorrektur> korrekturAusCursorn(Session &sitzung, qint64 stapel)
{
    Stapelkorrektur k;
    k.stapel = stapel;

    auto zeilen = offen(sitzung, kCurStapel);
    if (!zeilen)
        return zeilen.error();
    if (Status st = jedeZeile(**zeilen, [&](const Cursor &c) {
            Korrekturzeile z;
            z.id = c.value(QStringLiteral("id")).toInt();
            z.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            z.pers_nr = c.trimmedText("pers_nr");
            z.dispdat = c.date("dispdat");
            z.auft_nr = c.trimmedText("auft_nr");
            z.auft_text = c.trimmedText("auft_text");
            z.dispvonuhr = c.trimmedText("dispvonuhr");
            z.dispbisuhr = c.trimmedText("dispbisuhr");
            z.dispanzstd = c.number("dispanzstd");
            z.dispanzmin = int(c.number("dispanzmin"));
            z.hinweis = c.trimmedText("hinweis");
            z.aart_nr = c.trimmedText("aart_nr");
            z.orts_nr = int(c.number("orts_nr"));
            z.stra_nr = c.trimmedText("stra_nr");
            z.obje_nr = c.trimmedText("obje_nr");
            z.kost_nr = c.trimmedText("kost_nr");
            z.einsatzort = c.trimmedText("einsatzort");
            z.plan_nr = int(c.number("plan_nr"));
            z.plan_stat = int(c.number("plan_stat"));
            z.herkunft = int(c.number("herkunft"));
            z.auftstatus = int(c.number("auftstatus"));
            k.zeilen.append(z);
        });
        !st)
        return st.error();

    auto personen = offen(sitzung, kCurPers);
    if (!personen)
        return personen.error();
    // Remembers which person and day already have an entry in `k.tage`. The day's figures are
    // repeated on each staff row of the person, so one entry is enough.
    QSet<QString> tage;
    if (Status st = jedeZeile(**personen, [&](const Cursor &c) {
            Korrekturperson p;
            p.id = int(c.number("id"));
            p.id_disp = int(c.number("id_disp"));
            p.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            p.pers_nr = c.trimmedText("pers_nr");
            p.name = c.trimmedText("name");
            p.vonuhr = c.trimmedText("vonuhr");
            p.bisuhr = c.trimmedText("bisuhr");
            p.anzstd = c.number("anzstd");
            p.anzmin = int(c.number("anzmin"));
            p.erf_arbeit = int(c.number("erf_arbeit"));
            k.personen.append(p);
            const QDate datum = c.date("datum");
            const QString schluessel = p.pers_nr + u'|' + datum.toString(Qt::ISODate);
            // A person with three lines on one day gives three entries in `k.personen` but one in
            // `k.tage`, taken from the first row in the cursor's order. A row without a person
            // number is kept as a staff row but gets no day.
            if (p.pers_nr.isEmpty() || tage.contains(schluessel))
                return;
            tage.insert(schluessel);
            // The two account numbers are read with `text()`, not `trimmedText()`, unlike the
            // other texts of the row.
            k.tage.append({p.pers_nr, datum, c.number("ist"), c.number("soll"), c.text("zkto_abf"),
                           c.text("zkto_mehr")});
        });
        !st)
        return st.error();

    auto fahrzeuge = offen(sitzung, kCurFuma);
    if (!fahrzeuge)
        return fahrzeuge.error();
    if (Status st = jedeZeile(**fahrzeuge, [&](const Cursor &c) {
            Korrekturfahrzeug f;
            f.id = int(c.number("id"));
            f.id_disp = int(c.number("id_disp"));
            f.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            f.satzart = c.trimmedText("satzart");
            f.fuma_nr = c.trimmedText("fuma_nr");
            f.vonuhr = c.trimmedText("vonuhr");
            f.bisuhr = c.trimmedText("bisuhr");
            f.anzstd = c.number("anzstd");
            f.anzmin = int(c.number("anzmin"));
            f.km = int(c.number("km"));
            f.pauschal = int(c.number("pauschal"));
            k.fahrzeuge.append(f);
        });
        !st)
        return st.error();

    auto material = offen(sitzung, kCurArti);
    if (!material)
        return material.error();
    if (Status st = jedeZeile(**material, [&](const Cursor &c) {
            Korrekturmaterial m;
            m.id = int(c.number("id"));
            m.id_disp = int(c.number("id_disp"));
            m.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            m.arti_nr = c.trimmedText("arti_nr");
            m.arti_text = c.trimmedText("arti_text");
            m.menge = c.number("menge");
            m.einheit = int(c.number("einheit"));
            m.einheitbez = c.trimmedText("einheitbez");
            m.lort_nr = c.trimmedText("lort_nr");
            m.artiart = int(c.number("artiart"));
            m.zusatztext = c.trimmedText("zusatztext");
            m.vk_preis = c.number("vk_preis");
            m.ustc_nr = c.trimmedText("ustc_nr");
            k.material.append(m);
        });
        !st)
        return st.error();

    auto zeiten = offen(sitzung, kCurZeit);
    if (!zeiten)
        return zeiten.error();
    if (Status st = jedeZeile(**zeiten, [&](const Cursor &c) {
            Stapelzeit z;
            z.pers_nr = c.trimmedText("pers_nr");
            z.datum = c.date("datum");
            // The account number is again taken untrimmed, as with the day entries above.
            z.zkto_nr = c.text("zkto_nr");
            z.minuten = int(c.number("anzmin"));
            z.text = c.trimmedText("text");
            z.vonuhr = c.trimmedText("vonuhr");
            z.bisuhr = c.trimmedText("bisuhr");
            z.auft_nr = c.trimmedText("auft_nr");
            z.gebucht = c.flag("gebucht");
            z.id_disp = int(c.number("id_disp"));
            k.zeiten.append(z);
        });
        !st)
        return st.error();
    return k;
}

namespace {

using vz::db::Query;
using vz::db::RowValues;

// The rows of a query as values by column name.
Result<QList<RowValues>> zeilenLesen(Session &s, const Query &q)
{
    auto r = s.query(q);
    if (!r)
        return r.error();
    QList<RowValues> out;
    out.reserve(r->rows.size());
    for (const auto &z : r->rows) {
        RowValues v;
        // Of two columns with the same name the later one stays. This is why the joins name the
        // joined table's key "gefunden": a second `pers_nr` would replace that of the staff row,
        // which is empty in the joined part when the person is unknown.
        for (int i = 0; i < r->fields.size(); ++i)
            v.insert(r->fields[i].name, z.value(i));
        out.append(v);
    }
    return out;
}

// A row of a query's result whose values are found by column name through
// the result's one table of names, not a table of names per row (the reading
// of a batch takes some two thousand rows). Of a name given twice the last
// column counts, as in RowValues.
class Abfragezeile {
public:
    Abfragezeile() = default;
    Abfragezeile(std::shared_ptr<const QHash<QString, int>> spalten, QList<QVariant> werte)
        : m_spalten(std::move(spalten)), m_werte(std::move(werte))
    {
    }
    // A name the query did not return gives an invalid value, which `txt` reads as "" and `zahl`
    // as 0. A misspelled column therefore raises no error and shows up only as empty or zero
    // figures.
    QVariant value(const QString &name) const
    {
        if (!m_spalten)
            return {};
        const auto it = m_spalten->constFind(name);
        return it == m_spalten->cend() ? QVariant() : m_werte.at(*it);
    }

private:
    // Shared by all rows of one result and constant, so a row can be copied into a table of lines
    // and outlive the list it came from.
    std::shared_ptr<const QHash<QString, int>> m_spalten;
    QList<QVariant> m_werte;
};

// The rows of a query, each found by column name.
Result<QList<Abfragezeile>> abfragezeilenLesen(Session &s, const Query &q)
{
    auto r = s.query(q);
    if (!r)
        return r.error();
    auto spalten = std::make_shared<QHash<QString, int>>();
    for (int i = 0; i < r->fields.size(); ++i)
        spalten->insert(r->fields[i].name, i);
    QList<Abfragezeile> out;
    out.reserve(r->rows.size());
    // The values are moved out of the result, so `r->rows` must not be read after this loop.
    for (QList<QVariant> &z : r->rows)
        out.append(Abfragezeile(spalten, std::move(z)));
    return out;
}

// Field names are written u"name"_s: no copy of the characters per lookup.
template <class Zeile>
QString txt(const Zeile &v, const QString &feld)
{
    // A database null and a missing column both give the empty text, so callers test with
    // `isEmpty()` alone.
    return v.value(feld).toString().trimmed();
}
template <class Zeile>
double zahl(const Zeile &v, const QString &feld)
{
    // Null, a missing column and a text that is no number give 0. Where 0 has a meaning of its
    // own, as in the surcharge minutes of the older reading, the caller checks for null itself.
    return v.value(feld).toDouble();
}

// Line breaks and ";" of a memo become blanks.
QString memoGefiltert(QString text)
{
    // Characters are replaced one for one, so a CR LF pair becomes two blanks and the length stays
    // the same. Callers trim and shorten afterwards; the other way round, a text could end in
    // blanks and lose characters that fit.
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n' || c == u';')
            c = u' ';
    return text;
}

// Midnight counts as not set, so a duration is not computed from a time of "00:00". A bare colon
// does pass here, which is what `uhrzeitLeer` catches; the day span of the older reading tests
// both.
bool uhrzeitGesetzt(const QString &t)
{
    return !t.trimmed().isEmpty() && t.trimmed() != QLatin1String("00:00");
}

// Six decimals are enough to get the minutes back: 80 minutes become 1.333333 h, and that times 60
// rounds to 80 again.
double minutenInStunden(double minuten)
{
    return glTimeRound(minuten / 60.0, 6);
}

} // namespace

// Applies the newer generation's line rules to a single row, without the store of order heads that
// the reading fills beforehand for many lines.
Status stapelzeileNachschlagen(Session &sitzung, RowValues &zeile)
{
    return zeilenregelnAnwenden(sitzung, Generation::Neuer, zeile);
}

namespace {
// Whether the reading lets the engine build the staff, vehicle and material
// rows where it can (the program builds them otherwise, as it always can).
thread_local bool t_zeilenImMotor = true;
Result<Stapelgelesen> stapelLesenInEbene(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e);
Result<Stapelgelesen> aelterLesenInEbene(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e,
                                         const Dauerquellen &quellen);
Result<Stapelgelesen> lesenInEbene(Session &sitzung, const std::function<Result<Stapelgelesen>()> &lesen);
} // namespace

bool stapelzeilenImMotor(bool ja)
{
    // Returns the former setting, so that a caller can switch the engine path off and put it back
    // afterwards. The switch belongs to the calling thread and leaves readings in other threads
    // alone.
    return std::exchange(t_zeilenImMotor, ja);
}

Result<Stapelgelesen> stapelLesen(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e)
{
    return lesenInEbene(sitzung, [&] { return stapelLesenInEbene(sitzung, stapel, e); });
}

Result<Stapelgelesen> stapelLesen(Session &sitzung, Generation generation, qint64 stapel, const Stapeleinstellungen &e,
                                  const Dauerquellen *quellen)
{
    if (generation == Generation::Neuer)
        return stapelLesen(sitzung, stapel, e);
    // Stands in when the caller gives no sources. It is a local of this function because the
    // reading holds it by reference until `lesenInEbene` returns.
    const Dauerquellen ohne = ohneDauerquellen();
    auto g = lesenInEbene(sitzung, [&] { return aelterLesenInEbene(sitzung, stapel, e, quellen ? *quellen : ohne); });
    if (!g)
        return g;
    // the older form shows its lines in time-stamp order, which their ids follow
    if (Status st = sitzung.cursor(QString(kCurStapel))->setOrder(QStringLiteral("curStap_1")); !st)
        return st.error();
    // The order was changed after `lesenInEbene` had placed the cursor, so it is put on the first
    // row once more, now by `id`. By this point the reading is committed; an error from here on is
    // returned although the cursors are filled.
    if (Status st = sitzung.cursor(QString(kCurStapel))->first(); !st)
        return st.error();
    // the material rows checked without messages: kind, price and storage place
    if (auto p = artitesten(sitzung, generation, false); !p)
        return p.error();
    // `lesenInEbene` does not place the material cursor, and the check has just worked on it, so
    // it is set on its first row here.
    if (Status st = sitzung.cursor(QString(kCurArti))->first(); !st)
        return st.error();
    return g;
}

// Ends a buffered filling and takes the status reached so far. If that is an error, saving and
// committing are skipped, but the clean-up still runs: the transaction is given up, the buffers
// are dropped and buffering is switched off. Callers therefore have to call this after a failed
// reading too, or the cursors would stay buffered.
Status gepufferteCursorSchreiben(vz::db::Transaction &ebene, const QList<Cursor *> &cursor, Status st)
{
    // Each cursor is saved within the caller's transaction. After the first failure the loop does
    // nothing more, and `st` keeps that first error.
    for (Cursor *c : std::as_const(cursor))
        if (st)
            st = c->save(vz::db::SaveLevel::Caller);
    if (st)
        st = ebene.commit();
    // Reached by an earlier error, a failed save and a failed commit alike. All cursors are
    // reverted, including those whose save went through, because their rows went with the
    // transaction.
    if (!st) {
        ebene.abandon();
        for (Cursor *c : std::as_const(cursor))
            c->revert();
    }
    // Runs for all cursors even after an error. A failure to switch buffering off is reported only
    // if nothing failed before, so that it does not hide the first cause.
    for (Cursor *c : std::as_const(cursor))
        if (Status b = c->setBuffering(vz::db::Buffering::None); !b && st)
            st = b;
    return st;
}

namespace {

// The frame for both readings: it makes the cursors if they are missing, opens the transaction,
// empties and buffers the cursors, calls `lesen` and writes the result. `lesen` may append to the
// cursors but must not save them or commit, since that is done once for all rows afterwards.
Result<Stapelgelesen> lesenInEbene(Session &sitzung, const std::function<Result<Stapelgelesen>()> &lesen)
{
    // working cursors are made outside a transaction
    if (!sitzung.cursor(QString(kCurStapel)))
        if (Status st = stapelcursorAnlegen(sitzung); !st)
            return st.error();
    // one level for the reads and the cursors' rows: one snapshot of the
    // batch, and the rows are not committed one by one
    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();
    if (Status st = stapelcursorLeeren(sitzung); !st)
        return st.error();
    // the rows are held in the cursors' buffers while the batch is read and
    // written at the end, many rows a statement; the cursors are unbuffered
    // again afterwards, as the grids use them
    QList<Cursor *> cursor;
    for (const Layout &l : layouts()) {
        auto c = offen(sitzung, l.alias);
        if (!c)
            return c.error();
        if (Status st = (*c)->setBuffering(vz::db::Buffering::Table); !st)
            return st.error();
        cursor.append(*c);
    }
    auto g = lesen();
    // An error of the reading becomes the starting status of the write, which then only cleans up.
    // Returning right away would leave the cursors buffered with half a batch in them.
    Status st = g ? Status() : Status(g.error());
    st = gepufferteCursorSchreiben(ebene, cursor, st);
    // After a successful write the three cursors stand on their first rows in their active order.
    for (const QLatin1StringView alias : {kCurPers, kCurFuma, kCurStapel})
        if (st)
            st = sitzung.cursor(QString(alias))->first();
    if (!st)
        return st.error();
    return g;
}

// ---- the staff, vehicle and material rows built inside the engine

// The SQL of the rules below writes what the program's rows hold: texts as
// txt() gives them (QString::trimmed(): every character of QChar::isSpace()
// at both ends), hours of minutes as minutenInStunden() and the h,mm figure
// as mtDezInStdMin() computes them, in the same double operations.
QString leerzeichen()
{
    // The set has to match what `QString::trimmed()` removes. If a character were missing, a row
    // built by the engine would keep it and the same row built by the program would not.
    QString z = QStringLiteral(" \t\n\v\f\r");
    for (char16_t c : {u'\u0085', u'\u00a0', u'\u1680', u'\u2028', u'\u2029', u'\u202f', u'\u205f', u'\u3000'})
        z.append(QChar(c));
    for (char16_t c = 0x2000; c <= 0x200a; ++c)
        z.append(QChar(c));
    return z;
}

// Builds SQL fragments in the dialect of the session's engine that give the same values as the
// helper functions above. An argument is pasted in as text, often several times: `getrimmt`
// repeats it on SQLite but not on the other engine. An argument must therefore not contain a "?"
// placeholder, because the number of values to bind would then depend on the engine.
class Motorsql {
public:
    explicit Motorsql(const Session &s) : m_lite(s.connection().engine() == vz::db::Engine::Sqlite) {}

    // txt(): the text without white space at both ends. On SQLite, whose
    // trim() over a set of characters compares each end character with every
    // one of the set, only a text that begins or ends in a character other
    // than a printable ASCII one (which white space is not) is trimmed; any
    // other is taken as it is.
    QString getrimmt(const QString &x) const
    {
        static const QString z = u'\'' + leerzeichen() + u'\'';
        if (!m_lite)
            return QStringLiteral("btrim(%1, %2)").arg(x, z);
        // A text such as "Müller" starts and ends in printable ASCII and is taken as it is. "Ähre"
        // starts beyond code 126 and goes through trim(), which leaves it unchanged. For an empty
        // text neither test is true, so it comes back empty.
        return QStringLiteral("CASE WHEN unicode(%1) NOT BETWEEN 33 AND 126 OR %1 GLOB '*[^!-~]' THEN trim(%1, %2) "
                              "ELSE %1 END")
            .arg(x, z);
    }
    // txt() of a column of a row an outer join may not have found
    QString getrimmtOderLeer(const QString &x) const { return getrimmt(QStringLiteral("COALESCE(%1, '')").arg(x)); }
    // minutenInStunden(): the minutes as hours to six decimals
    QString stundenAusMinuten(const QString &minuten) const
    {
        // 80 minutes give 1.333333, as in `minutenInStunden()`. The other engine divides and
        // rounds as numeric and converts to double at the end.
        return m_lite ? QStringLiteral("vz_zahl(CAST(%1 AS REAL) / 60.0, 18, 6)").arg(minuten)
                      : QStringLiteral("CAST(round(CAST(%1 AS numeric) / 60, 6) AS double precision)").arg(minuten);
    }
    // mtDezInStdMin(): whole hours plus the fraction's minutes as hundredths
    QString stdMin(const QString &stunden) const
    {
        // 1.5 hours give 1 + 0.5 * 60 / 100 = 1.30. The whole part is cut towards zero, so -1.5
        // becomes -1.30. The argument appears three times and has to be a closed expression; a
        // CASE needs brackets around it.
        return m_lite ? QStringLiteral("(CAST(%1 AS INTEGER) + (%1 - CAST(%1 AS INTEGER)) * 60.0 / 100.0)").arg(stunden)
                      : QStringLiteral("(trunc(%1) + (%1 - trunc(%1)) * CAST(60 AS double precision) / CAST(100 AS "
                                       "double precision))")
                            .arg(stunden);
    }
    QString zahl(double d) const
    {
        // 17 significant digits bring a double through the text unchanged. The cast is needed
        // because a round value such as 8 would otherwise reach the engine as an integer.
        const QString t = QString::number(d, 'g', 17);
        return m_lite ? QStringLiteral("CAST(%1 AS REAL)").arg(t) : QStringLiteral("CAST(%1 AS double precision)").arg(t);
    }
    QString wahr() const { return m_lite ? QStringLiteral("1") : QStringLiteral("true"); }
    QString falsch() const { return m_lite ? QStringLiteral("0") : QStringLiteral("false"); }
    // memoGefiltert(): line breaks and ";" as blanks
    QString memoGefiltert(const QString &x) const
    {
        // Each of the three characters is replaced by one blank, so the length stays the same and
        // a later cut to 100 characters falls at the same place as in the program.
        const QString cr = m_lite ? QStringLiteral("char(13)") : QStringLiteral("chr(13)");
        const QString lf = m_lite ? QStringLiteral("char(10)") : QStringLiteral("chr(10)");
        return QStringLiteral("replace(replace(replace(%1, %2, ' '), %3, ' '), ';', ' ')").arg(x, cr, lf);
    }

private:
    // Set once from the session's engine. A `Motorsql` therefore belongs to the session it was
    // made for.
    bool m_lite;
};

// Appends the rows of `q` to the cursor `alias` inside the engine; false when
// the engine cannot (the caller builds the rows itself).
Result<bool> imMotorAnhaengen(Session &sitzung, QLatin1StringView alias, const Query &q)
{
    // Tells two outcomes apart: an error ends the reading, a refusal sends the caller to its own
    // loop. That loop builds all rows of the cursor, so it relies on a refusal having appended
    // none.
    auto r = sitzung.appendFromQuery(QString(alias), q);
    if (!r)
        return r.error();
    return !r->refused;
}

// The staff rows of stapelLesen (a booking mode other than "ZEIT", whose
// hours from the times the program computes).
Result<bool> personenImMotor(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e, double ist,
                             const QSet<QString> &personenMitZuschlag)
{
    // Builds in one statement what the staff loop of `stapelLesenInEbene` builds row by row; a
    // change to one of them has to be made in the other. The inner join to the work lines drops
    // staff rows without a line, as the loop's `continue` does. `ist` is the total of the batch
    // and goes into all rows alike.
    const Motorsql m(sitzung);
    // the persons with surcharge rows, as values (they are few)
    QStringList mitZuschlag(personenMitZuschlag.cbegin(), personenMitZuschlag.cend());
    // A set has no fixed order. Sorting makes the bound values come in the same order for the same
    // persons.
    mitZuschlag.sort();
    QStringList fragen;
    for (qsizetype i = 0; i < mitZuschlag.size(); ++i)
        fragen.append(QStringLiteral("?"));
    // Without persons the test becomes the constant false, since a list with nothing in its
    // brackets is not valid SQL everywhere. With three persons it reads IN (?, ?, ?).
    const QString zuschlag = mitZuschlag.isEmpty()
                                 ? m.falsch()
                                 : QStringLiteral("%1 IN (%2)")
                                       .arg(m.getrimmt(QStringLiteral("p.\"pers_nr\"")), fragen.join(QStringLiteral(", ")));
    const QString standardAbf = ProjektUmgebung().text(QStringLiteral("zkto_fehl")).trimmed();
    const QString standardMehr = ProjektUmgebung().text(QStringLiteral("zkto_mehr")).trimmed();
    const QString stunden = m.stundenAusMinuten(QStringLiteral("p.\"anzmin\""));
    // The first `arg()` call takes the limit of nine texts and fills %1 to %9, the second fills
    // %10 and %11. The second call also searches the text already pasted in, so no fragment may
    // contain a percent sign followed by a digit.
    const QString sql =
        QStringLiteral(
            "SELECT p.\"id\", p.\"id_disp\", %1 AS \"pers_nr\", "
            "CASE WHEN %2 = '' THEN ? ELSE %3 || ', ' || %4 END AS \"name\", p.\"stapel\", d.\"dispdat\" AS \"datum\", "
            "%5 AS \"vonuhr\", %6 AS \"bisuhr\", %7 AS \"anzstd\", %8 AS \"anzstdanz\", d.\"dispanzmin\" AS \"anzmin\", "
            "%9 AS \"ist\", %10 AS \"istanz\", '--' AS \"uk\", p.\"disp_ts\", "
            "%11 AS \"zuschlag\", "
            "p.\"erf_arbeit\" IN (1, 2) AS \"abf\", p.\"erf_arbeit\" IN (11, 12) AS \"mea\", "
            "CASE p.\"erf_arbeit\" WHEN 0 THEN ? WHEN 1 THEN ? WHEN 2 THEN ? ELSE '' END AS \"zkto_abf\", "
            "CASE p.\"erf_arbeit\" WHEN 0 THEN ? WHEN 11 THEN ? WHEN 12 THEN ? ELSE '' END AS \"zkto_mehr\", "
            "p.\"erf_arbeit\" "
            "FROM {mob_pers_korr} p JOIN {mob_disp_korr} d ON d.\"stapel\" = p.\"stapel\" AND d.\"id\" = p.\"id_disp\" "
            "LEFT JOIN {pers} n ON n.\"pers_nr\" = p.\"pers_nr\" "
            "WHERE p.\"stapel\" = ? ORDER BY p.\"id\", p.\"vz_recno\"")
            .arg(m.getrimmt(QStringLiteral("p.\"pers_nr\"")), m.getrimmtOderLeer(QStringLiteral("n.\"pers_nr\"")),
                 m.getrimmt(QStringLiteral("n.\"name1\"")), m.getrimmt(QStringLiteral("n.\"name2\"")),
                 m.getrimmt(QStringLiteral("p.\"vonuhr\"")), m.getrimmt(QStringLiteral("p.\"bisuhr\"")), stunden,
                 m.stdMin(stunden), m.zahl(ist))
            .arg(m.zahl(mtDezInStdMin(ist)), zuschlag);
    // The values follow the question marks from left to right: the text for a missing person, the
    // persons with surcharges, three accounts for less time, three for more time, then the batch.
    // With two such persons that makes ten values. Moving a column in the SELECT means moving its
    // values here.
    QVariantList werte{QString(kMitarbeiterFehlt)};
    for (const QString &p : mitZuschlag)
        werte.append(p);
    werte << standardAbf << e.zkto_fehl1 << e.zkto_fehl2 << standardMehr << e.zkto_mehr1 << e.zkto_mehr2 << stapel;
    return imMotorAnhaengen(sitzung, kCurPers, Query(sql, werte));
}

// The vehicle rows of stapelLesen (booking modes other than "ZEITRAUM",
// whose hours from the times the program computes).
Result<bool> fahrzeugeImMotor(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e, bool neu)
{
    // The counterpart of the vehicle loop in `stapelLesenInEbene`, and to be kept in step with it.
    // Both booking modes are known when the statement is built, so the only thing left to decide
    // per row is whether it is a machine.
    const Motorsql m(sitzung);
    const QString maschine = m.getrimmt(QStringLiteral("f.\"satzart\"")) + QStringLiteral(" = 'M'");
    // the rows whose kind books in `modus`
    const auto imModus = [&](QLatin1StringView modus) {
        // Turns a mode into a condition on the row. If machines and vehicles both use it the
        // condition is true for all rows, if one kind does it is the test for that kind, and if
        // neither does it is false.
        const bool mas = e.buchmodusmas == modus, fuhr = e.buchmodusfuhr == modus;
        if (mas && fuhr)
            return QStringLiteral("(1 = 1)");
        if (mas)
            return QStringLiteral("(%1)").arg(maschine);
        if (fuhr)
            return QStringLiteral("(NOT (%1))").arg(maschine);
        return QStringLiteral("(1 = 0)");
    };
    // The joined key is empty or null when the vehicle is not on file, so this tests whether the
    // join found it.
    const QString da = m.getrimmtOderLeer(QStringLiteral("m.\"fuma_nr\"")) + QStringLiteral(" <> ''");
    // a known vehicle of a new batch takes its line's times
    const QString zeile = neu ? QStringLiteral("(%1 AND %2 AND COALESCE(m.\"verart1_in\", 0) <> 3)")
                                    .arg(imModus(kModusAuftragszeit), da)
                              : QStringLiteral("(1 = 0)");
    const QString von = QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                            .arg(zeile, m.getrimmt(QStringLiteral("d.\"dispvonuhr\"")),
                                 m.getrimmt(QStringLiteral("f.\"vonuhr\"")));
    const QString bis = QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                            .arg(zeile, m.getrimmt(QStringLiteral("d.\"dispbisuhr\"")),
                                 m.getrimmt(QStringLiteral("f.\"bisuhr\"")));
    const QString minuten = QStringLiteral("CASE WHEN %1 THEN d.\"dispanzmin\" ELSE f.\"anzmin\" END").arg(zeile);
    // In the duration mode the hours come from `minuten`, which is itself the line's or the row's
    // own figure. Otherwise a row that takes its line's times takes the line's hours as well, and
    // the rest keep their captured hours.
    const QString stunden = QStringLiteral("CASE WHEN %1 THEN %2 WHEN %3 THEN d.\"dispanzstd\" ELSE f.\"anzstd\" END")
                                .arg(imModus(kModusDauer), m.stundenAusMinuten(minuten), zeile);
    // For a new batch the columns `id` and `disp_ts` are left out of the SELECT, so the cursor
    // rows carry no stamp and no number of their own. The ordering still uses the table's `id`.
    // The hours stand in brackets when `stdMin` takes them, because they are a CASE that is pasted
    // in three times.
    const QString sql =
        QStringLiteral("SELECT %1f.\"id_disp\", %2 AS \"auft_nr\", %3 AS \"satzart\", f.\"stapel\", %4 AS \"fuma_nr\", "
                       "CASE WHEN %5 THEN %6 ELSE ? END AS \"fuma_bez\", %7 AS \"vonuhr\", %8 AS \"bisuhr\", "
                       "%9 AS \"anzstd\", %10 AS \"anzstdanz\", %11 AS \"anzmin\", f.\"km\", f.\"pauschal\"%12 "
                       "FROM {mob_fuma_korr} f JOIN {mob_disp_korr} d ON d.\"stapel\" = f.\"stapel\" AND d.\"id\" = "
                       "f.\"id_disp\" LEFT JOIN {fuma} m ON m.\"satzart\" = f.\"satzart\" AND m.\"fuma_nr\" = "
                       "f.\"fuma_nr\" WHERE f.\"stapel\" = ? ORDER BY f.\"id_disp\", f.\"id\", f.\"vz_recno\"")
            .arg(neu ? QString() : QStringLiteral("f.\"id\", "), m.getrimmt(QStringLiteral("d.\"auft_nr\"")),
                 m.getrimmt(QStringLiteral("f.\"satzart\"")), m.getrimmt(QStringLiteral("f.\"fuma_nr\"")), da,
                 m.getrimmt(m.getrimmt(QStringLiteral("m.\"bez1\"")) + QStringLiteral(" || ' ' || ")
                            + m.getrimmt(QStringLiteral("m.\"bez2\""))),
                 von, bis, stunden)
            .arg(m.stdMin(QStringLiteral("(%1)").arg(stunden)), minuten,
                 neu ? QString() : QStringLiteral(", f.\"disp_ts\""));
    // None of the fragments contains a question mark, so two values are enough: the text for a
    // missing vehicle and the batch.
    return imMotorAnhaengen(sitzung, kCurFuma, Query(sql, {QString(kFahrzeugFehlt), stapel}));
}

// The material rows of stapelLesen.
Result<bool> materialImMotor(Session &sitzung, qint64 stapel)
{
    // The counterpart of the material loop in `stapelLesenInEbene`, with the same rules for text,
    // unit, price and `ustc_nr`. The article is joined through the smallest `vz_recno` of its
    // number, so an article number stored twice does not double the material row.
    const Motorsql m(sitzung);
    // an article that is not free and found, an order that is found
    const QString gefunden = QStringLiteral("(a.\"artiart\" <> 1 AND %1 <> '' AND %2 <> '')")
                                 .arg(m.getrimmt(QStringLiteral("a.\"arti_nr\"")),
                                      m.getrimmtOderLeer(QStringLiteral("s.\"arti_nr\"")));
    const QString auftrag = m.getrimmtOderLeer(QStringLiteral("k.\"auft_nr\"")) + QStringLiteral(" <> ''");
    // A free article keeps its own unit, or gets 1 if that is 0. An article from the file takes
    // the file's unit, and one that is not found gets 1.
    const QString einheit = QStringLiteral("CASE WHEN a.\"artiart\" <> 1 THEN CASE WHEN %1 THEN s.\"einheit\" ELSE 1 "
                                           "END WHEN a.\"einheit\" <> 0 THEN a.\"einheit\" ELSE 1 END")
                                .arg(gefunden);
    const QString sql =
        QStringLiteral(
            "SELECT a.\"id\", a.\"id_disp\", %1 AS \"auft_nr\", %2 AS \"arti_nr\", a.\"stapel\", "
            "CASE WHEN a.\"artiart\" = 1 THEN %3 WHEN %4 THEN substr(%5, 1, 100) ELSE ? END AS \"arti_text\", "
            "a.\"menge\", %6 AS \"einheit\", "
            "COALESCE((SELECT %7 FROM {artieinh} u WHERE u.\"artieinh_nr\" = %6 ORDER BY u.\"vz_recno\" DESC LIMIT 1), "
            "?) AS \"einheitbez\", %8 AS \"lort_nr\", a.\"artiart\", "
            "CASE WHEN %4 AND %9 THEN CASE WHEN k.\"wiesatz\" = 2 THEN CASE WHEN s.\"evkpreisex\" <> 0 THEN "
            "s.\"evkpreisex\" ELSE s.\"evkpreis\" END WHEN k.\"wiesatz\" = 4 THEN s.\"evkpreis2\" ELSE s.\"evkpreis\" END "
            "ELSE 0 END AS \"vk_preis\", "
            "CASE WHEN %9 THEN %10 WHEN %4 THEN %11 ELSE '' END AS \"ustc_nr\", a.\"disp_ts\", %12 AS \"zusatztext\" "
            "FROM {mob_arti_korr} a JOIN {mob_disp_korr} d ON d.\"stapel\" = a.\"stapel\" AND d.\"id\" = a.\"id_disp\" "
            "LEFT JOIN {arti} s ON s.\"vz_recno\" = (SELECT MIN(x.\"vz_recno\") FROM {arti} x WHERE x.\"arti_nr\" = a.\"arti_nr\") "
            "LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = d.\"auft_nr\" "
            "WHERE a.\"stapel\" = ? ORDER BY a.\"id_disp\", a.\"id\", a.\"vz_recno\"")
            .arg(m.getrimmt(QStringLiteral("d.\"auft_nr\"")), m.getrimmt(QStringLiteral("a.\"arti_nr\"")),
                 m.getrimmt(QStringLiteral("a.\"bez\"")), gefunden,
                 m.getrimmt(m.memoGefiltert(QStringLiteral("COALESCE(s.\"text\", '')"))), einheit,
                 m.getrimmt(QStringLiteral("u.\"bez\"")), m.getrimmt(QStringLiteral("a.\"lort_nr\"")), auftrag)
            .arg(m.getrimmt(QStringLiteral("k.\"ustc_nr\"")), m.getrimmt(QStringLiteral("s.\"ustc_nr\"")),
                 m.getrimmt(QStringLiteral("a.\"zusatztext\"")));
    // The order again follows the text: missing article, missing unit, batch. The unit text is
    // used when the inner SELECT finds no row for the unit number.
    return imMotorAnhaengen(sitzung, kCurArti,
                            Query(sql, {QString(kArtikelFehlt), QString(kEinheitFehlt), stapel}));
}

// Fills the five cursors from the batch's corrected copy. It goes from the head to the work lines,
// then surcharges, staff, vehicles and material, because the details need the table of lines and
// the staff rows also need the surcharges and the total minutes. Without a head or without lines
// it returns early, and the cursors stay as empty as `lesenInEbene` made them.
Result<Stapelgelesen> stapelLesenInEbene(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e)
{
    Stapelgelesen g;
    auto kopf = abfragezeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_scan} WHERE \"stapel\" = ?"), {stapel}));
    if (!kopf)
        return kopf.error();
    if (kopf->isEmpty())
        return g;
    const Abfragezeile &k = kopf->first();
    g.kopfGefunden = true;
    g.status = txt(k, u"status"_s).toUpper();
    g.unit_nr = txt(k, u"unit_nr"_s);
    g.username = txt(k, u"username"_s);
    g.pers_nr = txt(k, u"pers_nr"_s);
    g.bez = txt(k, u"bez"_s);
    g.editor = txt(k, u"editor"_s);
    g.datum = k.value(QStringLiteral("dispdat")).toDate();
    // `neu` marks the first reading, which adds blank rows and gives vehicles their lines' times.
    // `gebucht` decides whether booked lines are shown: in a booked batch they are, in any other
    // they are skipped.
    const bool neu = g.status == kStatusKorrektur;
    const bool gebucht = g.status == kStatusGebucht;

    auto disp = abfragezeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_disp_korr} WHERE \"stapel\" = ? ORDER BY \"id\""),
                                           {stapel}));
    if (!disp)
        return disp.error();
    if (disp->isEmpty())
        return g;
    g.leer = false;

    // The pointers are followed without a check because `lesenInEbene` has opened each of these
    // cursors before it calls the reading.
    Cursor &cStapel = *sitzung.cursor(QString(kCurStapel));
    Cursor &cPers = *sitzung.cursor(QString(kCurPers));
    Cursor &cFuma = *sitzung.cursor(QString(kCurFuma));
    Cursor &cArti = *sitzung.cursor(QString(kCurArti));
    Cursor &cZeit = *sitzung.cursor(QString(kCurZeit));

    // empty rows of the first reading, for every line (booked ones too)
    if (neu)
        for (const Abfragezeile &z : *disp) {
            const int id = int(zahl(z, u"id"_s));
            // With `fumaappend` 2 each line gets blank rows 101 and 102. The numbers repeat from
            // line to line, so a row is told apart by `id_disp` and `id` together. The index sorts
            // by both, and the captured vehicles of a new batch carry no higher number than 0, so
            // the blank rows come after them.
            for (int n = 1; n <= e.fumaappend; ++n)
                if (Status st = cFuma.append({{QStringLiteral("id"), 100 + n},
                                              {QStringLiteral("id_disp"), id},
                                              {QStringLiteral("auft_nr"), txt(z, u"auft_nr"_s)},
                                              {QStringLiteral("vonuhr"), txt(z, u"dispvonuhr"_s)},
                                              {QStringLiteral("bisuhr"), txt(z, u"dispbisuhr"_s)},
                                              {QStringLiteral("anzstd"), zahl(z, u"dispanzstd"_s)},
                                              {QStringLiteral("stapel"), stapel}});
                    !st)
                    return st.error();
            // The blank material rows start at 999001, which still fits the six places of the
            // index key and puts them behind material rows with smaller numbers.
            for (int n = 1; n <= e.artiappend; ++n)
                if (Status st = cArti.append({{QStringLiteral("id"), 999000 + n},
                                              {QStringLiteral("id_disp"), id},
                                              {QStringLiteral("auft_nr"), txt(z, u"auft_nr"_s)},
                                              {QStringLiteral("stapel"), stapel}});
                    !st)
                    return st.error();
        }

    // the orders of the lines shown, read once
    QStringList auftragsnummern;
    {
        // Collects each order number once, leaving out the lines that the loop below skips as
        // well. Ten lines on two orders give two numbers to look up.
        QSet<QString> gesehen;
        for (const Abfragezeile &z : *disp) {
            const QString nr = txt(z, u"auft_nr"_s);
            if ((z.value(QStringLiteral("gebucht")).toBool() && !gebucht) || nr.isEmpty() || gesehen.contains(nr))
                continue;
            gesehen.insert(nr);
            auftragsnummern.append(nr);
        }
    }
    Zeilenvorrat vorrat;
    // Fills `vorrat`, which the line rules below draw on, so that the order heads are read
    // together and not line by line.
    if (Status st = auftragskoepfeLesen(sitzung, auftragsnummern, vorrat); !st)
        return st.error();

    // work lines
    QHash<int, Abfragezeile> zeilen; // by id, every line of the copy
    // Sum of the minutes of the lines shown. It becomes the actual time on all staff rows, in the
    // time mode too.
    double gesamtMinuten = 0;
    for (const Abfragezeile &z : *disp) {
        const int id = int(zahl(z, u"id"_s));
        // The line is stored before the test for booked lines, so the details of a hidden line
        // still find it. Two lines with the same `id` would leave one entry, which is what the
        // size comparison before the engine path detects.
        zeilen.insert(id, z);
        if (z.value(QStringLiteral("gebucht")).toBool() && !gebucht)
            continue;
        const QString von = txt(z, u"dispvonuhr"_s), bis = txt(z, u"dispbisuhr"_s);
        double stunden = minutenInStunden(zahl(z, u"dispanzmin"_s));
        // In the time mode the span from start to end counts if both are filled, else the stored
        // decimal hours. In the other modes the hours come from the minutes, so 450 minutes give
        // 7.5.
        if (e.buchmodus == kModusZeit)
            stunden = !von.isEmpty() && !bis.isEmpty() ? minutenInStunden(mtDauerInMinuten(von, bis)) : zahl(z, u"dispanzstd"_s);
        gesamtMinuten += zahl(z, u"dispanzmin"_s);
        RowValues zeile{{QStringLiteral("id"), id},
                        {QStringLiteral("unit_nr"), txt(z, u"unit_nr"_s)},
                        {QStringLiteral("pers_nr"), txt(z, u"pers_nr"_s)},
                        {QStringLiteral("disp_ts"), z.value(QStringLiteral("disp_ts"))},
                        {QStringLiteral("dispdat"), z.value(QStringLiteral("dispdat"))},
                        {QStringLiteral("auft_nr"), txt(z, u"auft_nr"_s)},
                        {QStringLiteral("dispvonuhr"), von},
                        {QStringLiteral("dispbisuhr"), bis},
                        {QStringLiteral("dispanzstd"), stunden},
                        {QStringLiteral("dispanzstdanz"), mtDezInStdMin(stunden)},
                        {QStringLiteral("dispanzmin"), int(zahl(z, u"dispanzmin"_s))},
                        {QStringLiteral("hinweis"), txt(z, u"hinweis"_s)},
                        {QStringLiteral("auftstatus"), int(zahl(z, u"auftstatus"_s))},
                        {QStringLiteral("aart_nr"), txt(z, u"aart_nr"_s).left(10)},
                        {QStringLiteral("obje_nr"), txt(z, u"obje_nr"_s)},
                        {QStringLiteral("kost_nr"), txt(z, u"kost_nr"_s)},
                        {QStringLiteral("stra_nr"), txt(z, u"stra_nr"_s)},
                        {QStringLiteral("orts_nr"), int(zahl(z, u"orts_nr"_s))},
                        {QStringLiteral("einsatzort"), txt(z, u"einsatzort"_s)},
                        {QStringLiteral("plan_nr"), int(zahl(z, u"plan_nr"_s))},
                        {QStringLiteral("plan_stat"), int(zahl(z, u"plan_stat"_s))},
                        {QStringLiteral("herkunft"), int(zahl(z, u"herkunft"_s))},
                        {QStringLiteral("stapel"), stapel},
                        {QStringLiteral("gebucht"), false}};
        // The rules need the keys set above and may add to the row. The booking text below is made
        // from the row's `auft_text`, so this call has to come first.
        if (Status st = zeilenregelnAnwenden(sitzung, Generation::Neuer, zeile, vorrat); !st)
            return st.error();
        const QString auftText = zeile.value(QStringLiteral("auft_text")).toString();
        const QString hinweis = txt(z, u"hinweis"_s);
        QString text = auftText;
        // With setting "1" a filled hint is attached to the order's text; with "2" or "3" the hint
        // replaces it, even when it is empty. Any other setting, and "1" without a hint, leaves
        // the order's text.
        if (e.hinweisgleichbuchtext == QLatin1String("1") && !hinweis.isEmpty())
            text = auftText + QStringLiteral("\r --> ") + hinweis;
        else if (e.hinweisgleichbuchtext == QLatin1String("2") || e.hinweisgleichbuchtext == QLatin1String("3"))
            text = hinweis;
        zeile.insert(QStringLiteral("text"), text);
        // The place number is kept as text as well, so that 0 can be shown as an empty field.
        zeile.insert(QStringLiteral("orts_nrch"),
                     zeile.value(QStringLiteral("orts_nr")).toInt() ? zeile.value(QStringLiteral("orts_nr")).toString()
                                                                   : QString());
        if (Status st = cStapel.append(zeile); !st)
            return st.error();
    }

    // surcharge rows
    auto zeit = abfragezeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_zeit_korr} WHERE \"stapel\" = ?"), {stapel}));
    if (!zeit)
        return zeit.error();
    // With "TAG" the surcharges are grouped by day, person and account, otherwise each row is
    // taken as it is.
    const bool jeTag = e.zuschlagtag == QLatin1String("TAG");
    QList<Abfragezeile> zuschlaege;
    QHash<QString, int> gruppe;
    for (const Abfragezeile &z : *zeit) {
        if (!jeTag) {
            zuschlaege.append(z);
            continue;
        }
        const QString schluessel = z.value(QStringLiteral("datum")).toDate().toString(Qt::ISODate) + u'|' + txt(z, u"pers_nr"_s)
                                   + u'|' + txt(z, u"zkto_nr"_s);
        // The later row takes the place of the earlier one and nothing is added up: rows of 30 and
        // 45 minutes for the same day, person and account leave one row of 45. The group keeps the
        // position of its first row.
        if (const auto it = gruppe.constFind(schluessel); it != gruppe.cend())
            zuschlaege[*it] = z; // the last row read of the group
        else {
            gruppe.insert(schluessel, int(zuschlaege.size()));
            zuschlaege.append(z);
        }
    }
    QSet<QString> personenMitZuschlag;
    for (const Abfragezeile &z : std::as_const(zuschlaege)) {
        // Gathered from the rows that remain after grouping. Both ways of building the staff rows
        // use the set for the `zuschlag` mark.
        personenMitZuschlag.insert(txt(z, u"pers_nr"_s));
        if (Status st = cZeit.append({{QStringLiteral("stapel"), stapel},
                                      {QStringLiteral("unit_nr"), txt(z, u"unit_nr"_s)},
                                      {QStringLiteral("id_disp"), int(zahl(z, u"id_disp"_s))},
                                      {QStringLiteral("pers_nr"), txt(z, u"pers_nr"_s)},
                                      {QStringLiteral("datum"), z.value(QStringLiteral("datum"))},
                                      {QStringLiteral("zkto_nr"), z.value(QStringLiteral("zkto_nr")).toString()},
                                      {QStringLiteral("anzmin"), int(zahl(z, u"anzmin"_s))},
                                      {QStringLiteral("vonuhr"), txt(z, u"vonuhr"_s)},
                                      {QStringLiteral("bisuhr"), txt(z, u"bisuhr"_s)},
                                      {QStringLiteral("text"), txt(z, u"text"_s)},
                                      {QStringLiteral("auft_nr"), jeTag ? QString() : txt(z, u"auft_nr"_s)},
                                      {QStringLiteral("gebucht"), z.value(QStringLiteral("gebucht")).toBool()}});
            !st)
            return st.error();
    }
    g.zuschlaege = !zuschlaege.isEmpty();

    // staff rows: names, device choices, the batch's actual hours; inside
    // the engine where it can (the lines' ids unique, as the program's
    // table of lines by id takes them), else row by row
    const bool imMotor = t_zeilenImMotor && zeilen.size() == disp->size();
    // Taken from the sum of whole minutes, not from hours already rounded: three lines of 20
    // minutes give 60 minutes and exactly 1 h, where 3 * 0.333333 would give 0.999999.
    const double ist = glTimeRound(gesamtMinuten / 60.0, 6);
    bool personenGefuellt = false;
    if (imMotor && e.buchmodus != kModusZeit) {
        auto r = personenImMotor(sitzung, stapel, e, ist, personenMitZuschlag);
        if (!r)
            return r.error();
        personenGefuellt = *r;
    }
    // Runs when the engine path was not allowed or was refused. The rows have to come out as
    // `personenImMotor` would give them.
    if (!personenGefuellt) {
        auto pers = abfragezeilenLesen(sitzung, Query(QStringLiteral("SELECT p.\"id\", p.\"id_disp\", p.\"pers_nr\", p.\"vonuhr\", p.\"bisuhr\", p.\"anzstd\", p.\"anzmin\", "
                                                              "p.\"erf_arbeit\", p.\"disp_ts\", n.\"name1\", n.\"name2\", n.\"pers_nr\" AS \"gefunden\" "
                                                              "FROM {mob_pers_korr} p LEFT JOIN {pers} n ON n.\"pers_nr\" = p.\"pers_nr\" "
                                                              "WHERE p.\"stapel\" = ? ORDER BY p.\"id\""),
                                               {stapel}));
        if (!pers)
            return pers.error();
        // The project's standard accounts are filled up with blanks to ten characters, the width
        // of the account columns.
        const QString standardAbf = ProjektUmgebung().text(QStringLiteral("zkto_fehl")).trimmed().leftJustified(10, u' ');
        const QString standardMehr = ProjektUmgebung().text(QStringLiteral("zkto_mehr")).trimmed().leftJustified(10, u' ');
        for (const Abfragezeile &p : *pers) {
            const auto zeile = zeilen.constFind(int(zahl(p, u"id_disp"_s)));
            if (zeile == zeilen.cend())
                continue; // its work line is not in the copy
            const QString von = txt(p, u"vonuhr"_s), bis = txt(p, u"bisuhr"_s);
            double stunden = minutenInStunden(zahl(p, u"anzmin"_s));
            // In the time mode the stored hours come first. They are computed from the row's own
            // times only when they are 0 and both times are set, so a corrected figure is not
            // overwritten.
            if (e.buchmodus == kModusZeit) {
                stunden = zahl(p, u"anzstd"_s);
                if (stunden == 0 && uhrzeitGesetzt(von) && uhrzeitGesetzt(bis))
                    stunden = minutenInStunden(mtDauerInMinuten(von, bis));
            }
            QString name = QString(kMitarbeiterFehlt);
            // The joined number tells whether the person exists. The name alone would not do,
            // since a person on file may have empty name fields.
            if (!txt(p, u"gefunden"_s).isEmpty())
                name = txt(p, u"name1"_s) + QStringLiteral(", ") + txt(p, u"name2"_s);
            const int wahl = int(zahl(p, u"erf_arbeit"_s));
            bool abf = false, mea = false;
            QString kontoAbf, kontoMehr;
            // The device's choice sets marks and accounts. 0 gives both standard accounts without
            // a mark, 1 and 2 give one of two accounts for less time, 11 and 12 one of two for
            // more time. Any other value leaves marks and accounts empty.
            switch (wahl) {
            case 0: kontoAbf = standardAbf; kontoMehr = standardMehr; break;
            case 1: abf = true; kontoAbf = e.zkto_fehl1; break;
            case 2: abf = true; kontoAbf = e.zkto_fehl2; break;
            case 11: mea = true; kontoMehr = e.zkto_mehr1; break;
            case 12: mea = true; kontoMehr = e.zkto_mehr2; break;
            default: break;
            }
            // The date and `anzmin` come from the work line, the hours and clock times from the
            // staff row. `ist` is the figure for the whole batch.
            if (Status st = cPers.append({{QStringLiteral("id"), int(zahl(p, u"id"_s))},
                                          {QStringLiteral("id_disp"), int(zahl(p, u"id_disp"_s))},
                                          {QStringLiteral("pers_nr"), txt(p, u"pers_nr"_s)},
                                          {QStringLiteral("name"), name.left(50)},
                                          {QStringLiteral("stapel"), stapel},
                                          {QStringLiteral("datum"), zeile->value(QStringLiteral("dispdat"))},
                                          {QStringLiteral("vonuhr"), von},
                                          {QStringLiteral("bisuhr"), bis},
                                          {QStringLiteral("anzstd"), stunden},
                                          {QStringLiteral("anzstdanz"), mtDezInStdMin(stunden)},
                                          {QStringLiteral("anzmin"), int(zahl(*zeile, u"dispanzmin"_s))},
                                          {QStringLiteral("ist"), ist},
                                          {QStringLiteral("istanz"), mtDezInStdMin(ist)},
                                          {QStringLiteral("uk"), QStringLiteral("--")},
                                          {QStringLiteral("disp_ts"), p.value(QStringLiteral("disp_ts"))},
                                          {QStringLiteral("zuschlag"), personenMitZuschlag.contains(txt(p, u"pers_nr"_s))},
                                          {QStringLiteral("abf"), abf},
                                          {QStringLiteral("mea"), mea},
                                          {QStringLiteral("zkto_abf"), kontoAbf},
                                          {QStringLiteral("zkto_mehr"), kontoMehr},
                                          {QStringLiteral("erf_arbeit"), wahl}});
                !st)
                return st.error();
        }
    }

    // vehicles and machines (hours from the times of "ZEITRAUM" the program computes)
    bool fahrzeugeGefuellt = false;
    // One statement builds vehicles and machines together, so a single kind in the "ZEITRAUM" mode
    // is enough to send both through the loop below.
    if (imMotor && e.buchmodusfuhr != kModusZeitraum && e.buchmodusmas != kModusZeitraum) {
        auto r = fahrzeugeImMotor(sitzung, stapel, e, neu);
        if (!r)
            return r.error();
        fahrzeugeGefuellt = *r;
    }
    if (!fahrzeugeGefuellt) {
        auto fuma = abfragezeilenLesen(sitzung, Query(QStringLiteral("SELECT f.\"id\", f.\"id_disp\", f.\"satzart\", f.\"fuma_nr\", f.\"vonuhr\", f.\"bisuhr\", f.\"anzstd\", "
                                                              "f.\"anzmin\", f.\"km\", f.\"pauschal\", f.\"disp_ts\", "
                                                              "m.\"bez1\", m.\"bez2\", m.\"verart1_in\", m.\"fuma_nr\" AS \"gefunden\" "
                                                              "FROM {mob_fuma_korr} f LEFT JOIN {fuma} m ON m.\"satzart\" = f.\"satzart\" "
                                                              "AND m.\"fuma_nr\" = f.\"fuma_nr\" WHERE f.\"stapel\" = ? "
                                                              "ORDER BY f.\"id_disp\", f.\"id\""),
                                               {stapel}));
        if (!fuma)
            return fuma.error();
        for (const Abfragezeile &f : *fuma) {
            // Looked up in the table that also holds booked lines. A vehicle row is dropped only
            // when its line is missing from the copy.
            const auto zeile = zeilen.constFind(int(zahl(f, u"id_disp"_s)));
            if (zeile == zeilen.cend())
                continue;
            const QString satzart = txt(f, u"satzart"_s);
            const QString modus = satzart == QLatin1String("M") ? e.buchmodusmas : e.buchmodusfuhr;
            const bool da = !txt(f, u"gefunden"_s).isEmpty();
            QString von = txt(f, u"vonuhr"_s), bis = txt(f, u"bisuhr"_s);
            double stunden = zahl(f, u"anzstd"_s);
            int minuten = int(zahl(f, u"anzmin"_s));
            // A vehicle on file takes times, hours and minutes from its line on the first reading
            // only. Later readings keep what was saved, so corrections to a vehicle row are not
            // lost. A vehicle that is not found, or has `verart1_in` 3, keeps its own figures.
            if (neu && modus == kModusAuftragszeit && da && int(zahl(f, u"verart1_in"_s)) != 3) {
                von = txt(*zeile, u"dispvonuhr"_s);
                bis = txt(*zeile, u"dispbisuhr"_s);
                stunden = zahl(*zeile, u"dispanzstd"_s);
                minuten = int(zahl(*zeile, u"dispanzmin"_s));
            }
            // Runs after the line's figures may have been taken over, so the minutes used here can
            // already be those of the line.
            if (modus == kModusDauer)
                stunden = minutenInStunden(minuten);
            else if (modus == kModusZeitraum) {
                if (von.isEmpty())
                    von = txt(*zeile, u"dispvonuhr"_s);
                if (bis.isEmpty())
                    bis = txt(*zeile, u"dispbisuhr"_s);
                // In this mode missing times are filled from the line one by one. With no start,
                // an end of 15:30, a line start of 07:00 and 0 hours, the span is 510 minutes and
                // the result 8.5 h. Captured hours other than 0 stay, and so do their minutes.
                if (stunden == 0 && uhrzeitGesetzt(von) && uhrzeitGesetzt(bis)) {
                    minuten = mtDauerInMinuten(von, bis);
                    stunden = minutenInStunden(minuten);
                }
            }
            const QString name = da ? (txt(f, u"bez1"_s) + u' ' + txt(f, u"bez2"_s)).trimmed() : QString(kFahrzeugFehlt);
            // On the first reading the row gets number 0 and no stamp, whatever the table holds.
            // Later readings carry both along.
            if (Status st = cFuma.append({{QStringLiteral("id"), neu ? 0 : int(zahl(f, u"id"_s))},
                                          {QStringLiteral("id_disp"), int(zahl(f, u"id_disp"_s))},
                                          {QStringLiteral("auft_nr"), txt(*zeile, u"auft_nr"_s)},
                                          {QStringLiteral("satzart"), satzart},
                                          {QStringLiteral("stapel"), stapel},
                                          {QStringLiteral("fuma_nr"), txt(f, u"fuma_nr"_s)},
                                          {QStringLiteral("fuma_bez"), name.left(100)},
                                          {QStringLiteral("vonuhr"), von},
                                          {QStringLiteral("bisuhr"), bis},
                                          {QStringLiteral("anzstd"), stunden},
                                          {QStringLiteral("anzstdanz"), mtDezInStdMin(stunden)},
                                          {QStringLiteral("anzmin"), minuten},
                                          {QStringLiteral("km"), int(zahl(f, u"km"_s))},
                                          {QStringLiteral("pauschal"), int(zahl(f, u"pauschal"_s))},
                                          {QStringLiteral("disp_ts"), neu ? QVariant() : f.value(QStringLiteral("disp_ts"))}});
                !st)
                return st.error();
        }
    }

    // material
    bool materialGefuellt = false;
    // Material has no booking mode, so only the switch and the unique line numbers decide here.
    if (imMotor) {
        auto r = materialImMotor(sitzung, stapel);
        if (!r)
            return r.error();
        materialGefuellt = *r;
    }
    if (!materialGefuellt) {
        auto arti = abfragezeilenLesen(
            sitzung,
            Query(QStringLiteral("SELECT a.\"id\", a.\"id_disp\", a.\"arti_nr\", a.\"bez\", a.\"menge\", a.\"einheit\", "
                                 "a.\"lort_nr\", a.\"artiart\", a.\"zusatztext\", a.\"disp_ts\", s.\"arti_nr\" AS \"gefunden\", s.\"text\" AS \"artitext\", s.\"einheit\" AS \"artieinheit\", "
                                 "s.\"ustc_nr\" AS \"artiustc\", s.\"evkpreis\", s.\"evkpreisex\", s.\"evkpreis2\", "
                                 "k.\"auft_nr\" AS \"auftda\", k.\"wiesatz\", k.\"ustc_nr\" AS \"auftustc\" "
                                 "FROM {mob_arti_korr} a JOIN {mob_disp_korr} d ON d.\"stapel\" = a.\"stapel\" AND d.\"id\" = a.\"id_disp\" "
                                 "LEFT JOIN {arti} s ON s.\"vz_recno\" = (SELECT MIN(x.\"vz_recno\") FROM {arti} x WHERE x.\"arti_nr\" = a.\"arti_nr\") "
                                 "LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = d.\"auft_nr\" "
                                 "WHERE a.\"stapel\" = ? ORDER BY a.\"id_disp\", a.\"id\""),
                  {stapel}));
        if (!arti)
            return arti.error();
        auto einheiten = abfragezeilenLesen(sitzung, Query(QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh}")));
        if (!einheiten)
            return einheiten.error();
        // The unit names are read once for all rows. A unit number missing from this table gets
        // the text `kEinheitFehlt` when the row is appended.
        QHash<int, QString> einheitName;
        for (const Abfragezeile &u : *einheiten)
            einheitName.insert(int(zahl(u, u"artieinh_nr"_s)), txt(u, u"bez"_s));
        for (const Abfragezeile &a : *arti) {
            const auto zeile = zeilen.constFind(int(zahl(a, u"id_disp"_s)));
            if (zeile == zeilen.cend())
                continue;
            const int art = int(zahl(a, u"artiart"_s));
            const bool auftragDa = !txt(a, u"auftda"_s).isEmpty();
            int einheit = 1;
            QString text = txt(a, u"bez"_s);
            QString ustc;
            double preis = 0;
            // An article other than kind 1 starts as missing and gets text, unit and price only if
            // its number is filled and found. Kind 1 keeps the text that was captured.
            if (art != 1) {
                text = QString(kArtikelFehlt);
                if (!txt(a, u"arti_nr"_s).isEmpty() && !txt(a, u"gefunden"_s).isEmpty()) {
                    text = memoGefiltert(a.value(QStringLiteral("artitext")).toString()).trimmed().left(100);
                    ustc = txt(a, u"artiustc"_s);
                    einheit = int(zahl(a, u"artieinheit"_s));
                    if (auftragDa) {
                        const int wiesatz = int(zahl(a, u"wiesatz"_s));
                        // The order's `wiesatz` picks the price: 2 takes `evkpreisex`, or
                        // `evkpreis` if that is 0; 4 takes `evkpreis2`; any other takes
                        // `evkpreis`. Without an order on file the price stays 0.
                        if (wiesatz == 2)
                            preis = zahl(a, u"evkpreisex"_s) != 0 ? zahl(a, u"evkpreisex"_s) : zahl(a, u"evkpreis"_s);
                        else if (wiesatz == 4)
                            preis = zahl(a, u"evkpreis2"_s);
                        else
                            preis = zahl(a, u"evkpreis"_s);
                    }
                }
            } else if (int(zahl(a, u"einheit"_s)) != 0)
                einheit = int(zahl(a, u"einheit"_s));
            // Comes after the article's value was set, because the order's `ustc_nr` takes
            // precedence whenever the order exists, even if it is empty there.
            if (auftragDa)
                ustc = txt(a, u"auftustc"_s);
            if (Status st = cArti.append({{QStringLiteral("id"), int(zahl(a, u"id"_s))},
                                          {QStringLiteral("id_disp"), int(zahl(a, u"id_disp"_s))},
                                          {QStringLiteral("auft_nr"), txt(*zeile, u"auft_nr"_s)},
                                          {QStringLiteral("arti_nr"), txt(a, u"arti_nr"_s)},
                                          {QStringLiteral("stapel"), stapel},
                                          {QStringLiteral("arti_text"), text},
                                          {QStringLiteral("menge"), zahl(a, u"menge"_s)},
                                          {QStringLiteral("einheit"), einheit},
                                          {QStringLiteral("einheitbez"), einheitName.value(einheit, QString(kEinheitFehlt)).left(15)},
                                          {QStringLiteral("lort_nr"), txt(a, u"lort_nr"_s)},
                                          {QStringLiteral("artiart"), art},
                                          {QStringLiteral("vk_preis"), preis},
                                          {QStringLiteral("ustc_nr"), ustc},
                                          {QStringLiteral("disp_ts"), a.value(QStringLiteral("disp_ts"))},
                                          {QStringLiteral("zusatztext"), txt(a, u"zusatztext"_s)}});
                !st)
                return st.error();
        }
    }

    // The rows are still in the cursors' buffers here; `lesenInEbene` writes them after the
    // return.
    return g;
}

// ---- reading a batch, older generation

QDate tagAusBez(const QString &bez)
{
    // The older head keeps its day in the first ten characters of the label. A label that does not
    // begin with such a date gives an invalid date, which callers test with `isValid()`.
    return QDate::fromString(bez.left(10), QStringLiteral("dd.MM.yyyy"));
}

bool istZeitauftrag(const QString &auftNr)
{
    // The generation's rules decide whether the number only has to begin with the mark or has to
    // be equal to it.
    return generationsregeln(Generation::Aelter).zeitauftragAlsPraefix ? auftNr.trimmed().startsWith(kZeitauftrag)
                                                                       : auftNr.trimmed() == kZeitauftrag;
}

// The key of a work line's rows: the time stamp to the second.
QString zeitschluessel(const QVariant &ts)
{
    // Fractions of a second are cut, so a line and its details match even if one table stores them
    // and the other does not. Lines of a batch need different seconds, because the table of lines
    // keeps one entry per key.
    return ts.toDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

int stundenInMinuten(double stunden)
{
    return int(std::lround(stunden * 60.0));
}

// The rows of a batch as the durations take them, and back: minutes and
// hours of lines, staff and vehicle rows, the pauses and the actual time.
Dauerstapel dauerstapelAus(const QList<RowValues> &zeilen, const QList<RowValues> &personen,
                           const QList<RowValues> &fahrzeuge)
{
    // The lists keep the order of the rows, since `dauerstapelZurueck` writes back by position.
    // The key `zeile` of staff and vehicle rows is their `id_disp`, which matches the `id` of the
    // work line. The pause of a staff row starts at 0, and the durations supply it.
    Dauerstapel d;
    for (const RowValues &z : zeilen)
        d.zeilen.append({int(zahl(z, u"id"_s)), txt(z, u"dispvonuhr"_s), txt(z, u"dispbisuhr"_s), zahl(z, u"dispanzmin"_s),
                         zahl(z, u"dispanzstd"_s), zahl(z, u"dispanzstdanz"_s), zahl(z, u"pause"_s)});
    for (const RowValues &p : personen) {
        Dauerperson x;
        x.zeile = int(zahl(p, u"id_disp"_s));
        x.persNr = txt(p, u"pers_nr"_s);
        x.datum = p.value(QStringLiteral("datum")).toDate();
        x.vonuhr = txt(p, u"vonuhr"_s);
        x.bisuhr = txt(p, u"bisuhr"_s);
        x.anzmin = zahl(p, u"anzmin"_s);
        x.anzstd = zahl(p, u"anzstd"_s);
        x.anzstdanz = zahl(p, u"anzstdanz"_s);
        x.soll = zahl(p, u"soll"_s);
        x.ist = zahl(p, u"ist"_s);
        x.fehl = zahl(p, u"fehl"_s);
        x.saldo = zahl(p, u"saldo"_s);
        d.personen.append(x);
    }
    for (const RowValues &f : fahrzeuge)
        d.fahrzeuge.append({int(zahl(f, u"id_disp"_s)), txt(f, u"satzart"_s), txt(f, u"vonuhr"_s), txt(f, u"bisuhr"_s),
                            zahl(f, u"anzmin"_s), zahl(f, u"anzstd"_s), zahl(f, u"anzstdanz"_s), zahl(f, u"pause"_s)});
    return d;
}

void dauerstapelZurueck(const Dauerstapel &d, QList<RowValues> &zeilen, QList<RowValues> &personen,
                        QList<RowValues> &fahrzeuge)
{
    // Row i gets the figures of entry i, so nothing may be added, removed or sorted between
    // `dauerstapelAus` and this call. Minutes are rounded to whole numbers because the cursor
    // columns are integers.
    for (qsizetype i = 0; i < zeilen.size() && i < d.zeilen.size(); ++i) {
        const Dauerzeile &z = d.zeilen[i];
        zeilen[i].insert(QStringLiteral("dispanzmin"), int(std::lround(z.anzmin)));
        zeilen[i].insert(QStringLiteral("dispanzstd"), z.anzstd);
        zeilen[i].insert(QStringLiteral("dispanzstdanz"), z.anzstdanz);
        zeilen[i].insert(QStringLiteral("pause"), z.pause);
    }
    for (qsizetype i = 0; i < personen.size() && i < d.personen.size(); ++i) {
        // `soll`, `fehl` and `saldo` are not written back; the rows keep the values taken from the
        // day figures when they were read.
        const Dauerperson &p = d.personen[i];
        RowValues &w = personen[i];
        w.insert(QStringLiteral("anzmin"), int(std::lround(p.anzmin)));
        w.insert(QStringLiteral("anzstd"), p.anzstd);
        w.insert(QStringLiteral("anzstdanz"), p.anzstdanz);
        w.insert(QStringLiteral("pause"), p.pause);
        w.insert(QStringLiteral("pauseanz"), p.pauseanz);
        w.insert(QStringLiteral("sollanz"), p.sollanz);
        w.insert(QStringLiteral("ist"), p.ist);
        w.insert(QStringLiteral("istanz"), p.istanz);
    }
    for (qsizetype i = 0; i < fahrzeuge.size() && i < d.fahrzeuge.size(); ++i) {
        const Dauerfahrzeug &f = d.fahrzeuge[i];
        fahrzeuge[i].insert(QStringLiteral("anzmin"), int(std::lround(f.anzmin)));
        fahrzeuge[i].insert(QStringLiteral("anzstd"), f.anzstd);
        fahrzeuge[i].insert(QStringLiteral("anzstdanz"), f.anzstdanz);
        fahrzeuge[i].insert(QStringLiteral("pause"), f.pause);
    }
}

// Reads a batch of the older generation. An open batch comes from the captured tables and is
// completed from the master data, a corrected or booked one comes from its copies largely as
// saved. Line numbers are given anew on each reading and the details are joined by time stamp.
// Staff and vehicle rows wait in lists until the durations are computed over all of them;
// surcharges and material go straight into their cursors.
Result<Stapelgelesen> aelterLesenInEbene(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e,
                                         const Dauerquellen &quellen)
{
    constexpr Generation gen = Generation::Aelter;
    Stapelgelesen g;
    auto kopf = zeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_scan} WHERE \"stapel\" = ?"), {stapel}));
    if (!kopf)
        return kopf.error();
    if (kopf->isEmpty())
        return g;
    const RowValues &k = kopf->first();
    g.kopfGefunden = true;
    g.status = txt(k, u"status"_s).toUpper();
    g.unit_nr = txt(k, u"unit_nr"_s);
    g.username = txt(k, u"username"_s);
    g.pers_nr = txt(k, u"pers_nr"_s);
    g.bez = txt(k, u"bez"_s);
    g.editor = txt(k, u"editor"_s);
    g.import_ts = k.value(QStringLiteral("import_ts")).toDateTime();
    // The day comes from the label, not from a date column. It also selects the surcharge rows and
    // is the date of the captured lines.
    g.datum = tagAusBez(g.bez);
    // a corrected or booked head reads its copies, any other the captured lines
    const bool ausKopie = g.status == kStatusKorrigiert || g.status == kStatusGebucht;
    const bool hhmm = e.zeitansicht == 1;

    Cursor &cStapel = *sitzung.cursor(QString(kCurStapel));
    Cursor &cPers = *sitzung.cursor(QString(kCurPers));
    Cursor &cFuma = *sitzung.cursor(QString(kCurFuma));
    Cursor &cArti = *sitzung.cursor(QString(kCurArti));
    Cursor &cZeit = *sitzung.cursor(QString(kCurZeit));

    // ---- work lines
    QList<RowValues> disp;
    // The number is first searched for as part of the field's text, so batch 12 also finds 112 and
    // 120. `stapelAusFeld` then gives the number held in each row, and only exact matches stay.
    if (ausKopie) {
        auto r = zeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_stapel_korr} WHERE \"stapel\" LIKE ? "
                                                           "ORDER BY \"disp_ts\""),
                                            {QStringLiteral("%") + QString::number(stapel) + QStringLiteral("%")}));
        if (!r)
            return r.error();
        for (const RowValues &z : *r)
            if (stapelAusFeld(z.value(QStringLiteral("stapel"))) == stapel)
                disp.append(z);
    } else {
        // The captured lines are found by equality; `stapelFeldwert` puts the number into the form
        // this table's column uses.
        auto r = zeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_disp} WHERE \"stapel\" = ? ORDER BY \"disp_ts\""),
                                            {stapelFeldwert(QStringLiteral("mob_disp"), stapel)}));
        if (!r)
            return r.error();
        disp = *r;
    }

    // the day label's span, booked lines included
    {
        QString von, bis;
        for (const RowValues &z : std::as_const(disp)) {
            const QString v = txt(z, u"dispvonuhr"_s), b = txt(z, u"dispbisuhr"_s);
            // In this mode each filled time replaces the one before, so the span shows the last
            // start and the last end in time-stamp order.
            if (e.personenFolgenZeilenzeiten && !ausKopie) { // time-stamp mode: the last times present
                if (!uhrzeitLeer(v))
                    von = v;
                if (!uhrzeitLeer(b))
                    bis = b;
            } else if (ausKopie) { // the copy: first from, last to
                if (von.isEmpty())
                    von = v;
                bis = b;
            } else {
                // The earliest start and the latest end are found by comparing texts, which works
                // because clock times with leading zeros sort like numbers: "07:30" is less than
                // "16:00". Midnight and empty times are left out.
                if (uhrzeitGesetzt(v) && !uhrzeitLeer(v) && (von.isEmpty() || v < von))
                    von = v;
                if (uhrzeitGesetzt(b) && !uhrzeitLeer(b) && (bis.isEmpty() || b > bis))
                    bis = b;
            }
        }
        // Captured lines without a usable start show "99:99"; a copy keeps an empty start.
        if (von.isEmpty() && !ausKopie)
            von = QStringLiteral("99:99");
        // An end that is missing or midnight is replaced by the project's end of work, cut to the
        // five characters of a clock time.
        if (bis.isEmpty() || bis == QLatin1String("00:00"))
            bis = ProjektUmgebung().text(QStringLiteral("arbeitsende")).left(5);
        g.vonuhr = von;
        g.bisuhr = bis;
    }

    // This comes after the span, which is meant to include booked lines. In a copy no line is
    // removed, so a booked batch can still be shown. If nothing is left, the head and span are
    // returned with no rows.
    if (!ausKopie)
        disp.erase(std::remove_if(disp.begin(), disp.end(),
                                  [](const RowValues &z) { return z.value(QStringLiteral("gebucht")).toBool(); }),
                   disp.end());
    if (disp.isEmpty())
        return g;
    g.leer = false;

    Zeilenvorrat vorrat;
    // A copy brings its own texts and needs no order heads. Time orders are left out because their
    // lines get no lookups.
    if (!ausKopie) {
        QStringList nummern;
        QSet<QString> gesehen;
        for (const RowValues &z : std::as_const(disp)) {
            const QString nr = txt(z, u"auft_nr"_s);
            if (nr.isEmpty() || istZeitauftrag(nr) || gesehen.contains(nr))
                continue;
            gesehen.insert(nr);
            nummern.append(nr);
        }
        if (Status st = auftragskoepfeLesen(sitzung, nummern, vorrat); !st)
            return st.error();
    }

    // A line's new number together with its row, so that details can take both the link and values
    // such as date, order and times from one place.
    struct Linie {
        int id;
        RowValues werte;
    };
    // `linien` finds the line for a detail row, `reihe` keeps the order in which the lines are
    // later appended. A hash alone would lose that order.
    QHash<QString, Linie> linien; // by time stamp
    QList<Linie> reihe;
    int id = 0;
    for (const RowValues &z : std::as_const(disp)) {
        // Numbers run from 1 in time-stamp order and count just the lines kept. They are made for
        // this reading, so after a booking the same line may get another number.
        ++id;
        RowValues zeile;
        const double stunden = zahl(z, u"dispanzstd"_s);
        const QString auftNr = txt(z, u"auft_nr"_s);
        zeile.insert(QStringLiteral("id"), id);
        zeile.insert(QStringLiteral("unit_nr"), g.unit_nr);
        zeile.insert(QStringLiteral("pers_nr"), g.pers_nr);
        zeile.insert(QStringLiteral("disp_ts"), z.value(QStringLiteral("disp_ts")));
        // A copy keeps its line's own date. A captured line takes the day of the label, or its own
        // date if the label has none.
        zeile.insert(QStringLiteral("dispdat"), ausKopie ? z.value(QStringLiteral("dispdat")) : QVariant(g.datum.isValid() ? g.datum : z.value(QStringLiteral("dispdat")).toDate()));
        zeile.insert(QStringLiteral("auft_nr"), auftNr);
        zeile.insert(QStringLiteral("dispvonuhr"), txt(z, u"dispvonuhr"_s));
        zeile.insert(QStringLiteral("dispbisuhr"), txt(z, u"dispbisuhr"_s));
        zeile.insert(QStringLiteral("dispanzstd"), stunden);
        // This generation starts from decimal hours and derives the minutes: 7.75 h gives 465. The
        // newer reading goes the other way in most modes.
        zeile.insert(QStringLiteral("dispanzmin"), stundenInMinuten(stunden));
        zeile.insert(QStringLiteral("dispanzstdanz"), mtDezInStdMin(stunden));
        zeile.insert(QStringLiteral("hinweis"), txt(z, u"hinweis"_s));
        zeile.insert(QStringLiteral("plan_nr"), int(zahl(z, u"plan_nr"_s)));
        zeile.insert(QStringLiteral("plan_stat"), int(zahl(z, u"plan_stat"_s)));
        zeile.insert(QStringLiteral("stapel"), stapel);
        zeile.insert(QStringLiteral("gebucht"), false);
        if (ausKopie) {
            // the copy's rows as they were saved
            for (const char *feld : {"text", "auft_text", "aart_nr", "aart_bez", "obje_nr", "obje_bez", "orts_nrch",
                                     "orts_bez", "stra_nr", "stra_bez", "kost_nr", "kost_bez", "status"})
                zeile.insert(QString::fromLatin1(feld), txt(z, feld));
            zeile.insert(QStringLiteral("orts_nr"), int(zahl(z, u"orts_nr"_s)));
            zeile.insert(QStringLiteral("pause"), zahl(z, u"pause"_s));
            // Replaces the figure computed above with the saved one, so that a corrected batch
            // shows what was stored.
            zeile.insert(QStringLiteral("dispanzstdanz"), zahl(z, u"dispanzstdanz"_s));
        } else if (istZeitauftrag(auftNr)) {
            // a time line: no lookups, never checked, never booked
            zeile.insert(QStringLiteral("auft_text"), QString(kAuftragFehlt));
            zeile.insert(QStringLiteral("status"), QString());
            QString text = memoGefiltert(txt(z, u"text"_s)).trimmed();
            if (e.zeitauftragAlsZeitbuchung) {
                // With this setting the captured text gives way to a fixed one, and
                // `g.zeitbuchung` tells the caller that the batch contains such a line.
                text = QStringLiteral("Buchung Zeit");
                g.zeitbuchung = true;
            }
            zeile.insert(QStringLiteral("text"), text);
        } else {
            for (const char *feld : {"aart_nr", "obje_nr", "kost_nr", "stra_nr"})
                zeile.insert(QString::fromLatin1(feld), txt(z, feld));
            // The loop above has already inserted the full number; this shortens it to the ten
            // characters of the column before the rules use it.
            zeile.insert(QStringLiteral("aart_nr"), txt(z, u"aart_nr"_s).left(10));
            zeile.insert(QStringLiteral("orts_nr"), int(zahl(z, u"orts_nr"_s)));
            zeile.insert(QStringLiteral("status"), QString());
            // Has to run before the text is chosen, since a line without a text of its own falls
            // back on the `auft_text` in the row.
            if (Status st = zeilenregelnAnwenden(sitzung, gen, zeile, vorrat); !st)
                return st.error();
            // the booking text: the device's, else the order's
            const QString eigen = memoGefiltert(txt(z, u"text"_s)).trimmed();
            const QString text = eigen.isEmpty() ? zeile.value(QStringLiteral("auft_text")).toString() : eigen;
            zeile.insert(QStringLiteral("text"), text);
            // With this setting the order text shown is the booking text, so the two columns are
            // equal.
            if (e.disptextanzeigen)
                zeile.insert(QStringLiteral("auft_text"), text);
        }
        const Linie l{id, zeile};
        // Table and list receive the same finished row. Later changes by the durations go into
        // copies of the list's rows, so details read from here on see the line as it was read.
        linien.insert(zeitschluessel(z.value(QStringLiteral("disp_ts"))), l);
        reihe.append(l);
    }

    // ---- surcharge rows (device, user and day exactly the batch's)
    QSet<QString> personenMitZuschlag;
    {
        const QString tabelle = ausKopie ? QStringLiteral("mob_zeit_korr") : QStringLiteral("mob_zeit");
        auto zeit = zeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {%1} WHERE \"unit_nr\" = ? AND \"username\" = ? "
                                                              "AND \"datum\" = ?")
                                                   .arg(tabelle),
                                               {g.unit_nr, g.username, g.datum}));
        if (!zeit)
            return zeit.error();
        QSet<QString> ersteGesehen;
        for (const RowValues &z : *zeit) {
            if (txt(z, u"unit_nr"_s) != g.unit_nr || txt(z, u"username"_s) != g.username)
                continue;
            const QString pers = txt(z, u"pers_nr"_s);
            // The first surcharge row of a person decides the mark. If that row belongs to a time
            // order the person is not marked, whatever rows follow.
            if (!ersteGesehen.contains(pers)) {
                ersteGesehen.insert(pers);
                if (!istZeitauftrag(txt(z, u"auft_nr"_s)))
                    personenMitZuschlag.insert(pers);
            }
            // A copy uses its stored minutes, where 0 is a valid figure and only null counts as
            // missing. Otherwise the device's value is converted, and the h.mm reading applies to
            // captured rows alone.
            const int minuten = ausKopie && z.contains(QStringLiteral("anzmin")) && !z.value(QStringLiteral("anzmin")).isNull()
                                    ? int(zahl(z, u"anzmin"_s))
                                    : geraetewertInMinuten(zahl(z, u"wert"_s), hhmm && !ausKopie);
            // The row has no `id_disp`, because surcharges of this generation belong to the day
            // and person and not to a line. The booked mark sits in another column in the captured
            // table than in the copy.
            if (Status st = cZeit.append({{QStringLiteral("stapel"), stapel},
                                          {QStringLiteral("unit_nr"), g.unit_nr},
                                          {QStringLiteral("pers_nr"), pers},
                                          {QStringLiteral("datum"), z.value(QStringLiteral("datum"))},
                                          {QStringLiteral("zkto_nr"), z.value(QStringLiteral("zkto_nr")).toString()},
                                          {QStringLiteral("anzmin"), minuten},
                                          {QStringLiteral("text"), txt(z, u"text"_s)},
                                          {QStringLiteral("auft_nr"), txt(z, u"auft_nr"_s)},
                                          {QStringLiteral("gebucht"), z.value(ausKopie ? QStringLiteral("gebucht") : QStringLiteral("log_buch")).toBool()}});
                !st)
                return st.error();
            g.zuschlaege = true;
        }
    }

    // the rows of the batch's lines: copies by number, captured ones by device, user and time stamp
    const auto zeilenDerLinien = [&](const QString &erfasst, const QString &kopie, const QString &mehr) {
        if (ausKopie)
            return zeilenLesen(sitzung, Query(QStringLiteral("SELECT t.*%2 FROM {%1} t %3 WHERE t.\"stapel\" = ? ORDER BY t.\"disp_ts\", t.\"id\"")
                                                  .arg(kopie, mehr.section(u'|', 0, 0), mehr.section(u'|', 1, 1)),
                                              {stapelFeldwert(kopie, stapel)}));
        return zeilenLesen(sitzung, Query(QStringLiteral("SELECT t.*%2 FROM {%1} t %3 WHERE t.\"unit_nr\" = ? AND t.\"username\" = ? "
                                                         "AND t.\"disp_ts\" IN (SELECT \"disp_ts\" FROM {mob_disp} "
                                                         "WHERE \"stapel\" = ?) ORDER BY t.\"disp_ts\"")
                                              .arg(erfasst, mehr.section(u'|', 0, 0), mehr.section(u'|', 1, 1)),
                                          {g.unit_nr, g.username, stapelFeldwert(QStringLiteral("mob_disp"), stapel)}));
    };

    QList<RowValues> personen, fahrzeuge;

    // ---- staff rows
    {
        auto pers = zeilenDerLinien(QStringLiteral("mob_pers"), QStringLiteral("mob_pers_korr"),
                                    QStringLiteral(", n.\"name1\", n.\"name2\", n.\"pers_nr\" AS \"gefunden\"|"
                                                   "LEFT JOIN {pers} n ON n.\"pers_nr\" = t.\"pers_nr\""));
        if (!pers)
            return pers.error();
        int nr = 0;
        for (const RowValues &p : *pers) {
            // The stamp is the only link between a captured detail and its line. A row whose stamp
            // is not in the table belongs to a line removed above and is skipped.
            const auto linie = linien.constFind(zeitschluessel(p.value(QStringLiteral("disp_ts"))));
            if (linie == linien.cend())
                continue; // a line booked or not in the batch
            const RowValues &z = linie->werte;
            QString von = txt(p, u"vonuhr"_s), bis = txt(p, u"bisuhr"_s);
            double stunden = zahl(p, u"anzstd"_s);
            if (!ausKopie) {
                // With this setting a row keeps its own times, and 0 hours are computed from them.
                // Without it, empty times are filled from the line one by one and 0 hours become
                // the line's hours. A copy goes through neither, so saved values stay.
                if (e.personenFolgenZeilenzeiten) {
                    if (stunden == 0 && uhrzeitGesetzt(von) && uhrzeitGesetzt(bis))
                        stunden = minutenInStunden(mtDauerInMinuten(von, bis));
                } else {
                    if (uhrzeitLeer(von))
                        von = txt(z, u"dispvonuhr"_s);
                    if (uhrzeitLeer(bis))
                        bis = txt(z, u"dispbisuhr"_s);
                    if (stunden == 0)
                        stunden = zahl(z, u"dispanzstd"_s);
                }
            }
            // a copy keeps the name it was saved with
            QString name = ausKopie ? txt(p, u"name"_s) : QString();
            if (name.isEmpty())
                name = txt(p, u"gefunden"_s).isEmpty() ? QString(kMitarbeiterFehlt)
                                                    : txt(p, u"name1"_s) + QStringLiteral(", ") + txt(p, u"name2"_s);
            // A copy keeps its numbers; captured rows are numbered from 1 across the whole batch.
            // A skipped row uses up no number, because the counter is raised only here.
            RowValues w{{QStringLiteral("id"), ausKopie ? int(zahl(p, u"id"_s)) : ++nr},
                        {QStringLiteral("id_disp"), linie->id},
                        {QStringLiteral("auft_nr"), txt(z, u"auft_nr"_s)},
                        {QStringLiteral("pers_nr"), txt(p, u"pers_nr"_s)},
                        {QStringLiteral("name"), name.left(50)},
                        {QStringLiteral("stapel"), stapel},
                        {QStringLiteral("datum"), z.value(QStringLiteral("dispdat"))},
                        {QStringLiteral("vonuhr"), von},
                        {QStringLiteral("bisuhr"), bis},
                        {QStringLiteral("anzstd"), stunden},
                        {QStringLiteral("anzmin"), stundenInMinuten(stunden)},
                        {QStringLiteral("anzstdanz"), mtDezInStdMin(stunden)},
                        {QStringLiteral("uk"), QStringLiteral("--")},
                        {QStringLiteral("disp_ts"), p.value(QStringLiteral("disp_ts"))},
                        {QStringLiteral("zuschlag"), personenMitZuschlag.contains(txt(p, u"pers_nr"_s))},
                        {QStringLiteral("erf_arbeit"), int(zahl(p, u"erf_arbeit"_s))}};
            // The source may be missing altogether, and it may have no answer for a person. In
            // both cases the row has no day figures and `uk` stays "--".
            if (quellen.tageszahlen && !txt(p, u"pers_nr"_s).isEmpty()) {
                if (const auto t = quellen.tageszahlen(txt(p, u"pers_nr"_s), z.value(QStringLiteral("dispdat")).toDate())) {
                    w.insert(QStringLiteral("soll"), t->soll);
                    w.insert(QStringLiteral("fehl"), t->fehl);
                    w.insert(QStringLiteral("saldo"), t->saldo);
                    w.insert(QStringLiteral("uk"), t->sondertagmarke());
                }
            }
            // Collected and not appended yet: the durations need all staff rows together with the
            // lines.
            personen.append(w);
        }
    }

    // ---- vehicles and machines
    {
        auto fuma = zeilenDerLinien(QStringLiteral("mob_fuma"), QStringLiteral("mob_fuma_korr"),
                                    QStringLiteral(", m.\"bez1\", m.\"bez2\", m.\"fuma_nr\" AS \"gefunden\"|"
                                                   "LEFT JOIN {fuma} m ON m.\"satzart\" = t.\"satzart\" AND m.\"fuma_nr\" = t.\"fuma_nr\""));
        if (!fuma)
            return fuma.error();
        // The test is on the rows the query returned, so one captured vehicle is enough to
        // suppress the blank rows of all lines. With `fumaappend` 3 and two lines, six rows
        // numbered 101 to 103 per line are made. They go through the durations like any other
        // vehicle row.
        if (!ausKopie && fuma->isEmpty())
            // empty rows of the first reading, only when the device sent none
            for (const Linie &l : std::as_const(reihe))
                for (int n = 1; n <= e.fumaappend; ++n)
                    fahrzeuge.append({{QStringLiteral("id"), 100 + n},
                                                  {QStringLiteral("id_disp"), l.id},
                                                  {QStringLiteral("auft_nr"), txt(l.werte, "auft_nr")},
                                                  {QStringLiteral("vonuhr"), txt(l.werte, "dispvonuhr")},
                                                  {QStringLiteral("bisuhr"), txt(l.werte, "dispbisuhr")},
                                                  {QStringLiteral("anzstd"), zahl(l.werte, "dispanzstd")},
                                                  {QStringLiteral("anzmin"), int(zahl(l.werte, "dispanzmin"))},
                                                  {QStringLiteral("stapel"), stapel},
                                                  {QStringLiteral("disp_ts"), l.werte.value(QStringLiteral("disp_ts"))}});
        int nr = 0;
        for (const RowValues &f : *fuma) {
            const auto linie = linien.constFind(zeitschluessel(f.value(QStringLiteral("disp_ts"))));
            if (linie == linien.cend())
                continue;
            const RowValues &z = linie->werte;
            // The kind is put into capitals before it is compared, so "m" counts as a machine
            // here.
            const QString satzart = txt(f, u"satzart"_s).toUpper();
            const bool maschine = satzart == QLatin1String("M");
            QString von = txt(f, u"vonuhr"_s), bis = txt(f, u"bisuhr"_s);
            double stunden = zahl(f, u"anzstd"_s);
            if (!ausKopie) {
                // The captured figure is turned from h.mm into decimal hours first, since
                // everything below works with decimal hours: 1.30 becomes 1.5.
                if (e.fahrzeugeJeZeitstempel && hhmm)
                    stunden = mtStdMinInDez(stunden);
                const bool folgt = (maschine ? e.buchmodusmas : e.buchmodusfuhr) == kModusAuftragszeit;
                // A row that follows its line takes times and hours together, replacing what the
                // device sent. Any other row just has its empty times filled in.
                if (e.fahrzeugeJeZeitstempel && folgt) {
                    von = txt(z, u"dispvonuhr"_s);
                    bis = txt(z, u"dispbisuhr"_s);
                    stunden = zahl(z, u"dispanzstd"_s);
                } else {
                    if (uhrzeitLeer(von))
                        von = txt(z, u"dispvonuhr"_s);
                    if (uhrzeitLeer(bis))
                        bis = txt(z, u"dispbisuhr"_s);
                }
                // Without the time-stamp setting all kinds may get their hours from the times,
                // with it only kind "F". Captured hours other than 0 are kept in either case.
                const bool stundenAusZeiten = !e.fahrzeugeJeZeitstempel || satzart == QLatin1String("F");
                if (stundenAusZeiten && stunden == 0 && uhrzeitGesetzt(von) && uhrzeitGesetzt(bis))
                    stunden = minutenInStunden(mtDauerInMinuten(von, bis));
            }
            const bool da = !txt(f, u"gefunden"_s).isEmpty();
            const QString name = da ? (txt(f, u"bez1"_s) + u' ' + txt(f, u"bez2"_s)).trimmed() : QString(kFahrzeugFehlt);
            fahrzeuge.append({{QStringLiteral("id"), ausKopie ? int(zahl(f, u"id"_s)) : ++nr},
                                          {QStringLiteral("id_disp"), linie->id},
                                          {QStringLiteral("auft_nr"), txt(z, u"auft_nr"_s)},
                                          {QStringLiteral("satzart"), satzart},
                                          {QStringLiteral("stapel"), stapel},
                                          {QStringLiteral("fuma_nr"), txt(f, u"fuma_nr"_s)},
                                          {QStringLiteral("fuma_bez"), name.left(100)},
                                          {QStringLiteral("vonuhr"), von},
                                          {QStringLiteral("bisuhr"), bis},
                                          {QStringLiteral("anzstd"), stunden},
                                          {QStringLiteral("anzmin"), stundenInMinuten(stunden)},
                                          {QStringLiteral("anzstdanz"), mtDezInStdMin(stunden)},
                                          {QStringLiteral("km"), int(zahl(f, u"km"_s))},
                                          {QStringLiteral("pauschal"), int(zahl(f, u"pauschal"_s))},
                                          {QStringLiteral("disp_ts"), f.value(QStringLiteral("disp_ts"))}});
        }
    }

    // ---- material
    {
        // Material takes no part in the durations, so its rows are appended directly. The copy's
        // text and price are used as saved, while captured rows get their text and unit from the
        // article file.
        auto arti = zeilenDerLinien(QStringLiteral("mob_arti"), QStringLiteral("mob_arti_korr"),
                                    QStringLiteral(", s.\"arti_nr\" AS \"gefunden\", s.\"text\" AS \"artitext\", "
                                                   "s.\"einheit\" AS \"artieinheit\"|"
                                                   "LEFT JOIN {arti} s ON s.\"arti_nr\" = t.\"arti_nr\""));
        if (!arti)
            return arti.error();
        auto einheiten = zeilenLesen(sitzung, Query(QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh}")));
        if (!einheiten)
            return einheiten.error();
        QHash<int, QString> einheitName;
        for (const RowValues &u : *einheiten)
            einheitName.insert(int(zahl(u, u"artieinh_nr"_s)), txt(u, u"bez"_s));
        int nr = 0;
        for (const RowValues &a : *arti) {
            const auto linie = linien.constFind(zeitschluessel(a.value(QStringLiteral("disp_ts"))));
            if (linie == linien.cend())
                continue;
            const int art = int(zahl(a, u"artiart"_s));
            int einheit = int(zahl(a, u"einheit"_s));
            QString text = ausKopie ? txt(a, u"arti_text"_s) : QString();
            if (text.isEmpty())
                text = txt(a, u"bez"_s);
            double preis = ausKopie ? zahl(a, u"vk_preis"_s) : 0;
            if (!ausKopie) {
                // An article that is not found gets the text for a missing article and unit 0. A
                // free article keeps its text, and unit 0 becomes 1. The price of a captured row
                // stays 0 here; `stapelLesen` runs the material check afterwards.
                if (art != 1) {
                    text = QString(kArtikelFehlt);
                    einheit = 0;
                    if (!txt(a, u"arti_nr"_s).isEmpty() && !txt(a, u"gefunden"_s).isEmpty()) {
                        text = memoGefiltert(a.value(QStringLiteral("artitext")).toString()).trimmed().left(100);
                        einheit = int(zahl(a, u"artieinheit"_s));
                    }
                } else if (einheit == 0)
                    einheit = 1;
            }
            if (Status st = cArti.append({{QStringLiteral("id"), ausKopie ? int(zahl(a, u"id"_s)) : ++nr},
                                          {QStringLiteral("id_disp"), linie->id},
                                          {QStringLiteral("auft_nr"), txt(linie->werte, "auft_nr")},
                                          {QStringLiteral("arti_nr"), txt(a, u"arti_nr"_s)},
                                          {QStringLiteral("stapel"), stapel},
                                          {QStringLiteral("arti_text"), text.left(100)},
                                          {QStringLiteral("menge"), zahl(a, u"menge"_s)},
                                          {QStringLiteral("einheit"), einheit},
                                          {QStringLiteral("einheitbez"),
                                           einheitName.value(einheit, QString(kEinheitFehlt)).left(15)},
                                          {QStringLiteral("lort_nr"), txt(a, u"lort_nr"_s)},
                                          {QStringLiteral("artiart"), art},
                                          {QStringLiteral("vk_preis"), preis},
                                          {QStringLiteral("disp_ts"), a.value(QStringLiteral("disp_ts"))},
                                          {QStringLiteral("zusatztext"), txt(a, u"zusatztext"_s)}});
                !st)
                return st.error();
        }
    }

    // ---- durations over all rows, then the rows into the cursors
    QList<RowValues> zeilen;
    // The rows are copied from `reihe`, so position i is the line with number i + 1 and matches
    // the entry the durations return.
    for (const Linie &l : std::as_const(reihe))
        zeilen.append(l.werte);
    // All three kinds are handed over at once because the batch's actual time on a staff row is
    // the sum over the lines. Appending before this step would put the figures as captured into
    // the cursors.
    Dauerstapel d = dauerstapelAus(zeilen, personen, fahrzeuge);
    dauerermitteln(d, gen, e, quellen);
    dauerstapelZurueck(d, zeilen, personen, fahrzeuge);
    // Pairs each cursor with its list so that one loop appends all of them. The first refused row
    // ends the reading, and `lesenInEbene` then drops the rows already buffered.
    for (const auto &[cursor, reihen] : {std::pair{&cStapel, &zeilen}, std::pair{&cPers, &personen}, std::pair{&cFuma, &fahrzeuge}})
        for (const RowValues &w : std::as_const(*reihen))
            if (Status st = cursor->append(w); !st)
                return st.error();
    return g;
}

} // namespace

// Takes the booked mark off all corrected lines of the batch, so that the newer reading shows them
// again. A batch without such lines is no error, since the number of changed rows is not looked
// at.
Status stapelFreigeben(Session &sitzung, qint64 stapel)
{
    auto n = sitzung.execute(Query(QStringLiteral("UPDATE {mob_disp_korr} SET \"gebucht\" = ? WHERE \"stapel\" = ?"),
                                   {false, stapel}));
    if (!n)
        return n.error();
    return {};
}

Result<Lesestapel> init_lesenstapel(Session &sitzung, qint64 stapel, const Stapeleinstellungen &e, bool buchungsrecht)
{
    return init_lesenstapel(sitzung, Generation::Neuer, stapel, e, buchungsrecht);
}

// Prepares all that the form shows when a batch is chosen: it runs the booking hook, reads the
// batch, then sets texts and switches from the head's status. The hook has to come first, because
// its saved changes are to appear in the reading.
Result<Lesestapel> init_lesenstapel(Session &sitzung, Generation generation, qint64 stapel, const Stapeleinstellungen &e,
                                    bool buchungsrecht, const Dauerquellen *quellen)
{
    const Generationsregeln &regeln = generationsregeln(generation);
    Lesestapel l;
    auto kopf = zeilenLesen(sitzung, Query(QStringLiteral("SELECT * FROM {mob_scan} WHERE \"stapel\" = ?"), {stapel}));
    if (!kopf)
        return kopf.error();
    // Without a head the cursors are created or emptied, so that the form shows no rows of the
    // batch before. The answer then has its default values.
    if (kopf->isEmpty()) {
        if (!sitzung.cursor(QString(kCurStapel))) {
            if (Status st = stapelcursorAnlegen(sitzung); !st)
                return st.error();
        } else if (Status st = stapelcursorLeeren(sitzung); !st)
            return st.error();
        return l;
    }
    const RowValues &k = kopf->first();
    const QString status = txt(k, u"status"_s).toUpper();
    // The hook needs a program name in the settings. If the generation's rules limit it to open
    // batches, a corrected or booked one is read without running it.
    if (!e.fxpautobuchung.trimmed().isEmpty() && (!regeln.autobuchungNurOffen || status == kStatusKorrektur)) {
        const QDate kopftag = regeln.tagAusDispdat ? k.value(QStringLiteral("dispdat")).toDate() : tagAusBez(txt(k, u"bez"_s));
        const Autobuchungskopf hk{stapel, txt(k, u"unit_nr"_s), txt(k, u"pers_nr"_s), txt(k, u"username"_s),
                                  k.value(QStringLiteral("import_ts")).toDateTime(), kopftag};
        // the newer hook works on the batch's corrected lines: handed over as
        // an exchange under the alias its arguments name, its changes saved
        const QString alias = QStringLiteral("MOB_DISP_KORR");
        Cursor *zeilen = nullptr;
        bool geoeffnet = false;
        if (regeln.autobuchungMitZeilen) {
            zeilen = sitzung.cursor(alias);
            // A cursor that is already open under this alias is used and left open; one opened
            // here is closed on each way out. `geoeffnet` tells the two apart.
            if (!zeilen) {
                auto c = sitzung.use(QStringLiteral("mob_disp_korr"), alias,
                                     vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
                if (!c)
                    return c.error();
                zeilen = *c;
                geoeffnet = true;
            }
        }
        // Limits the exchange to the lines of this batch, although the cursor stands for the whole
        // table. For a generation without lines a null pointer is passed on and the exchange is
        // not used.
        glHookAustausch austausch{zeilen, Condition::eq(QStringLiteral("stapel"),
                                                        stapelFeldwert(QStringLiteral("mob_disp_korr"), stapel))};
        const glHookErgebnis h = glHookAusfuehren(glHookOrdner(), e.fxpautobuchung.trimmed(),
                                                  autobuchungArgumente(generation, hk), zeilen ? &austausch : nullptr);
        l.hookLogzeile = h.logzeile;
        // The lines are saved only if the program's changes were taken over. If saving fails, the
        // changes are abandoned before the cursor is closed, and the batch is not read.
        if (h.uebernommen)
            if (Status st = sitzung.tableUpdate({alias}); !st) {
                sitzung.abandonChanges({alias});
                if (geoeffnet)
                    sitzung.close(alias);
                return st.error();
            }
        if (geoeffnet)
            sitzung.close(alias);
        // The key is the hook's answer through the shared project settings. It is cleared at once,
        // so that the next batch does not meet it again, and the opening ends here with `wernzu`
        // set and no rows read.
        if (ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed() == QLatin1String("WERNZU")) {
            ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
            l.wernzu = true;
            return l;
        }
    }
    auto g = stapelLesen(sitzung, generation, stapel, e, quellen);
    if (!g)
        return g.error();
    l.gelesen = *g;
    if (generation == Generation::Aelter) {
        // In the older label the day takes the first ten characters, so what follows them is shown
        // as the device.
        l.geraetText = QStringLiteral("Gerät: ") + g->bez.mid(10).trimmed() + QStringLiteral(" Stapel: ")
                       + QString::number(stapel);
        l.zeitspanneText = QStringLiteral(" - ") + g->vonuhr + QStringLiteral(" bis ") + g->bisuhr;
    }
    const QDate tag = g->datum;
    static const char *const kWochentage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    l.kopfText = QStringLiteral(" Stapel: ") + QString::number(stapel) + QStringLiteral(" / ") + g->pers_nr
                 + QStringLiteral(" - ") + g->bez;
    // Qt numbers the days from Monday = 1 to Sunday = 7, hence the minus 1 for the list and 6 as
    // the start of the weekend. An invalid date has day 0 and would reach before the list, so it
    // is left out here.
    if (tag.isValid()) {
        l.datumText = tag.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + QString::fromUtf8(kWochentage[tag.dayOfWeek() - 1]);
        l.datumRot = tag.dayOfWeek() >= 6;
    }
    l.scanModus = buchungsrecht ? 2 : 1;
    if (!buchungsrecht) {
        l.buchenBeschriftung = QStringLiteral("Stapel korrigieren");
        l.statusText = QStringLiteral("Modus: Korrektur");
    }
    // a corrected head loads as an open one: check on, booking off until a check passes
    if (g->status == kStatusKorrektur || g->status == kStatusKorrigiert) {
        // An open or corrected batch gets its checking and line commands switched on. A booked one
        // gets only its status text, with those commands left off, and any other status leaves the
        // commands alone.
        l.befehleSetzen = true;
        l.pruefenAn = true;
        l.zeilenbefehleAn = true;
    } else if (g->status == kStatusGebucht) {
        l.befehleSetzen = true;
        l.statusText = QStringLiteral("Modus: GEBUCHT");
    }
    // The original can be called up only for a corrected batch, but its control is visible as soon
    // as the head names an editor.
    l.originalAn = g->status == kStatusKorrigiert;
    if (!g->editor.isEmpty()) {
        l.originalSichtbar = true;
        const QDateTime bearbeitet = k.value(QStringLiteral("edit_time")).toDateTime();
        l.bearbeitetText = QStringLiteral("(Letzte Änderung: ") + g->editor + QStringLiteral(" am ")
                           + bearbeitet.date().toString(QStringLiteral("dd.MM.yyyy")) + u')';
    }
    return l;
}

// Visits all rows in the cursor's active order with the filter lifted, then restores filter and
// position. The callback can neither stop the walk nor report an error, so callers use flags or
// collect what they need. It receives the cursor itself, standing on the current row.
Status jedeZeile(Cursor &c, const std::function<void(const Cursor &)> &tun)
{
    const Condition filter = c.filter();
    // Noted before the filter is changed, because the walk moves the cursor.
    const qint64 satz = c.recno();
    if (Status st = c.setFilter({}); !st)
        return st;
    Status ergebnis = c.first();
    // Ends at the last row or at the first failed step. An empty cursor is at its end at once, so
    // the callback is not called.
    for (; ergebnis && !c.eof(); ergebnis = c.skip())
        tun(c);
    // The filter is put back after a failed walk as well. Its own error counts only if the walk
    // had none, so the first cause is the one returned.
    if (Status st = c.setFilter(filter); !st && ergebnis)
        ergebnis = st;
    // back on its row; a row removed meanwhile: on the first one
    if (ergebnis && satz > 0 && !c.go(satz))
        ergebnis = c.first();
    return ergebnis;
}

} // namespace vz::stap
