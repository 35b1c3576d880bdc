/*
 * Plans, removes and lists a person's on-call days. A booking checks its input, opens a Lauf
 * (transaction level, cursors, locks), turns the range into one instruction per day, stages these
 * in the day plan and then preprocesses the whole range; a removal blanks the entries it finds and
 * preprocesses the days that lost a value. Both end in Lauf::abschliessen, which saves and commits
 * or throws everything away. Failures travel through the Kontext: melden records them, Lauf::gut
 * sees them and the loops stop, so the helpers just answer false.
 */
#include "programs/personaltag/rufbereitschaftsplanung.h"

#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtvorverarbeitung.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/personaltag/kalender.h"
#include "programs/personaltag/speichercursor_p.h"

#include <QHash>
#include <QLocale>

#include <optional>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;
using vz::mt::Kontext;
using vz::pt::intern::SpeicherCursor;

namespace {

const QString kZpla = QStringLiteral("zpla");
const QString kZeitwert = QStringLiteral("zeitwert");
const QString kZeit = QStringLiteral("zeit");
const QString kPers = QStringLiteral("pers");
// The same list is used for saving and for throwing away, so a table staged by a run must be in
// it.
const QStringList kTabellen{kZpla, kZeitwert, kZeit, kPers};
const QString kFeld = QStringLiteral("zson_nr3");

// Brings a key to the fixed width of 10: trailing blanks go, then it is padded, and a longer text
// is cut. "RB1" gets seven blanks, an empty text becomes ten. The comparisons and the joined seek
// keys depend on this width; a shorter person key would shift the date behind it.
QString code(const QString &text)
{
    return vz::db::trimRight(text).leftJustified(10, u' ', true);
}

bool leer(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The error recorded here is what makes Lauf::gut false later, so a caller may simply break out of
// its loop after a false answer.
bool melden(Kontext &k, const Status &st)
{
    if (!st)
        k.datenfehler(st.error());
    return st.ok();
}

QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The day plan row of person and day, the cursor standing on it.
bool planZeile(Kontext &k, Cursor &zpla, const QString &person, const QDate &datum, bool &gefunden)
{
    gefunden = false;
    // The seek key is person plus date and fits the order zpla_1, so a cursor left in another
    // order is switched first.
    if (zpla.order().compare(QStringLiteral("zpla_1"), Qt::CaseInsensitive) != 0
        && !melden(k, zpla.setOrder(QStringLiteral("zpla_1"))))
        return false;
    const auto r = zpla.seek(person + vz::db::xDtos(datum), vz::db::SeekMode::Exact, false);
    if (!r)
        return melden(k, Status(r.error()));
    // A row marked as deleted counts as absent, so a booking appends a new row instead of writing
    // into it.
    gefunden = *r && !zpla.isDeleted();
    return true;
}

// Whether the caller's `zeitwert` holds a value of the person, account and day.
bool wertDa(Kontext &k, Cursor &zw, const QString &person, const QString &konto, const QDate &datum, bool &da)
{
    da = false;
    if (zw.order().compare(QStringLiteral("zeitwert_3"), Qt::CaseInsensitive) != 0
        && !melden(k, zw.setOrder(QStringLiteral("zeitwert_3"))))
        return false;
    // The key parts are person, account and date in this sequence. The person arrives already
    // padded, the account is padded here.
    const auto r = zw.seek(person + code(konto) + vz::db::xDtos(datum), vz::db::SeekMode::Exact, false);
    if (!r)
        return melden(k, Status(r.error()));
    da = *r;
    return true;
}

// The values of the fixed on-call accounts of the day removed; `geloescht`
// says whether there was one.
bool kontenLoeschen(Kontext &k, Cursor &zw, const QString &person, const QDate &datum, const QStringList &konten,
                    bool &geloescht)
{
    geloescht = false;
    for (const QString &konto : konten) {
        bool da = false;
        if (!wertDa(k, zw, person, konto, datum, da))
            return false;
        if (!da)
            continue;
        if (!mtZeitwertLoeschen(k, person, datum, code(konto)))
            return false;
        // A removal preprocesses just the days for which this became true; a booking preprocesses
        // its whole range and does not need the answer.
        geloescht = true;
    }
    return true;
}

// The open level of a run: the cursors, the level, the two locks. Ends with
// the save and the commit, or everything thrown away.
class Lauf {
public:
    // The old reporting mode is taken in the initialiser list, before the body switches to
    // collecting, so that it can be restored at the end.
    Lauf(Kontext &k, const QString &person)
        : m_k(k), m_s(k.sitzung()), m_modus(k.meldemodus()), m_zpla(m_s, kZpla, QStringLiteral("zpla_1")),
          m_zeitwert(m_s, kZeitwert, QStringLiteral("zeitwert_1")), m_zeit(m_s, kZeit, QStringLiteral("zeit_1")),
          m_pers(m_s, kPers, QStringLiteral("pers_1"))
    {
        k.vergessen(); // each call is a run of its own: an earlier failure does not stop it
        k.setMeldemodus(vz::mt::Meldemodus::Sammeln);
        // The level is opened before the locks are taken. After a first failure m_gut stays false
        // and the remaining steps are skipped; the object still exists, so callers must ask gut()
        // before they use a cursor.
        m_t.emplace(m_s);
        m_gut = melden(k, m_t->status());
        for (const SpeicherCursor *c : {&m_zpla, &m_zeitwert, &m_zeit, &m_pers})
            if (m_gut && !c->cursor())
                m_gut = melden(k, Status(c->fehler()));
        m_gut = m_gut && melden(k, vz::db::lockNumbers(m_s, kZpla, {{QStringLiteral("pers_nr"), person}}))
                && mtZeitwertSperren(k, person);
    }
    // Catches a run that is left without abschliessen. After abschliessen m_t is empty and m_tage
    // false, so just the mode is set once more.
    ~Lauf()
    {
        if (m_t && m_t->isOpen())
            m_t->abandon();
        tageVergessen();
        m_k.setMeldemodus(m_modus);
    }
    Lauf(const Lauf &) = delete;
    Lauf &operator=(const Lauf &) = delete;

    // Joins the run's own flag with the errors the Kontext has recorded, so a failure reported
    // deep inside the preprocessing stops the run as well.
    bool gut() const { return m_gut && !m_k.hatteDatenfehler(); }
    void scheitern() { m_gut = false; }
    Cursor &zpla() const { return *m_zpla.cursor(); }
    Cursor &zeitwert() const { return *m_zeitwert.cursor(); }

    // The person's values of the days from `von` − 1 to `bis` read at once,
    // and the balances carried from one day to the next, as a run of the
    // preprocessing does: before anything of the run is staged.
    void tageLesen(const QString &person, const QDate &von, const QDate &bis)
    {
        if (!gut() || !von.isValid() || !bis.isValid() || bis < von)
            return;
        // The day before the range is read too, because the first day's balances continue from it:
        // for 2 to 4 May the values of 1 to 4 May are read.
        mtTageswerteLesen(m_k, person, von.addDays(-1), bis);
        m_fortfuehrenVorher = m_k.saldenFortfuehren();
        m_k.setSaldenFortfuehren(true);
        m_tage = true;
    }

    // The save and the commit; on any failure the level rolled back and the
    // staged changes thrown away. The collected messages are shown after
    // either.
    bool abschliessen()
    {
        // Each step runs only if the one before succeeded, so a failed save is never committed.
        bool gut = this->gut() && melden(m_k, m_s.tableUpdate(kTabellen));
        gut = gut && melden(m_k, m_t->commit());
        if (!gut) {
            // A failed commit may already have closed the level, hence the question. Rolling back
            // does not empty the table buffers, so the staged changes are thrown away separately.
            if (m_t->isOpen())
                m_t->abandon();
            m_s.abandonChanges(kTabellen);
        }
        // The level ends and the old mode returns before the messages are shown, so no transaction
        // stays open while they are on screen.
        m_t.reset();
        tageVergessen();
        m_k.setMeldemodus(m_modus);
        m_k.gesammelteZeigen();
        return gut;
    }

private:
    void tageVergessen()
    {
        // Makes the call repeatable: abschliessen and the destructor both come through here, and
        // the second one must not set the carry-over switch again.
        if (!m_tage)
            return;
        mtTageswerteVergessen(m_k);
        m_k.setSaldenFortfuehren(m_fortfuehrenVorher);
        m_tage = false;
    }

    Kontext &m_k;
    Session &m_s;
    vz::mt::Meldemodus m_modus;
    SpeicherCursor m_zpla, m_zeitwert, m_zeit, m_pers;
    // Optional, so that the level can be opened after the mode has changed and ended before the
    // object is gone.
    std::optional<Transaction> m_t;
    bool m_gut = false;
    // True from tageLesen until tageVergessen; m_fortfuehrenVorher has a meaning only in that
    // time.
    bool m_tage = false;
    bool m_fortfuehrenVorher = false;
};

} // namespace

QStringList ptRufbereitschaftKonten(Kontext &kontext)
{
    QStringList out;
    // The record order fixes the order of the accounts in the result.
    auto r = kontext.sitzung().query(
        Query(QStringLiteral("SELECT \"zras_nr\", \"fezras_nr\" FROM {rtag} ORDER BY \"vz_recno\"")));
    if (!r) {
        kontext.datenfehler(r.error());
        return out;
    }
    for (const auto &z : r->rows)
        for (int spalte : {0, 1}) {
            vz::mt::Zeitraster raster;
            // A grid that cannot be read is passed over, and the remaining grids still add their
            // accounts.
            if (!mtZrasLesen(kontext, raster, z.value(spalte).toString()))
                continue;
            for (const auto &i : raster.intervalle)
                if (i.fest && !leer(i.zkto_nr) && !out.contains(code(i.zkto_nr)))
                    out.append(code(i.zkto_nr));
        }
    return out;
}

PtRbPruefung ptRufbereitschaftAuswahlPruefen(const PtRufbereitschaft &planung)
{
    if (planung.modus == PtRbModus::Modell && leer(planung.rmod_nr))
        return {QStringLiteral("Sie müssen ein Rufbereitschaftsmodell auswählen !"), PtRbFokus::Modell};
    if (planung.modus == PtRbModus::Tag && leer(planung.rtag_nr))
        return {QStringLiteral("Sie müssen einen Rufbereitschaftstag auswählen !"), PtRbFokus::Tag};
    return {};
}

PtRbPruefung ptRufbereitschaftPruefen(const PtRufbereitschaft &planung, const QDate &heute)
{
    if (leer(planung.pers_nr))
        return {QStringLiteral("Sie müssen eine Person auswählen !"), PtRbFokus::Person};
    // The first refusal wins, so the message and the focus always belong to the same check.
    if (PtRbPruefung p = ptRufbereitschaftAuswahlPruefen(planung); !p.ok())
        return p;
    // The focus goes to the from-date whichever end of the range is wrong.
    if (const QString text = ptKalenderBereichPruefen(planung.von, planung.bis, heute); !text.isEmpty())
        return {text, PtRbFokus::VonDatum};
    return {};
}

QList<PtRbTag> ptRufbereitschaftTage(Kontext &kontext, const PtRufbereitschaft &planung)
{
    QList<PtRbTag> out;
    if (!planung.von.isValid() || !planung.bis.isValid() || planung.bis < planung.von)
        return out;
    // Both ends belong to the range: 1 to 3 May gives daysTo = 2 and so 3 days.
    const qint64 anzahl = planung.von.daysTo(planung.bis) + 1;
    for (qint64 i = 0; i < anzahl; ++i)
        out.append(PtRbTag{planung.von.addDays(i), PtRbTag::Was::Bleibt, {}});
    if (planung.modus == PtRbModus::Tag) {
        for (PtRbTag &t : out) {
            t.was = PtRbTag::Was::Setzen;
            t.rtag_nr = code(planung.rtag_nr);
        }
        return out;
    }
    // Without a model row the length is 0 and every day keeps "Bleibt". This also keeps the modulo
    // below from dividing by zero.
    const auto modell = kontext.stammzeile(QStringLiteral("rmod"), QStringLiteral("rmod_1"), code(planung.rmod_nr));
    const int laenge = modell ? modell->value(QStringLiteral("tage")).toInt() : 0;
    if (laenge < 1)
        return out;
    auto r = kontext.sitzung().query(
        Query(QStringLiteral("SELECT \"lfd_nr\", \"rtag_nr\" FROM {rmodtage} WHERE \"rmod_nr\" = ? ORDER BY \"vz_recno\""),
              {vz::db::trimRight(planung.rmod_nr)}));
    if (!r) {
        kontext.datenfehler(r.error());
        return {};
    }
    QHash<int, QString> zyklus; // the first row of each day number
    // QHash::insert would replace an earlier entry, so the contains test is what lets the first
    // row win.
    for (const auto &z : r->rows)
        if (const int nr = z.value(0).toInt(); !zyklus.contains(nr))
            zyklus.insert(nr, code(z.value(1).toString()));
    for (qint64 i = 0; i < anzahl; ++i) {
        // With a cycle of 7 days, i = 0 gives day 1, i = 6 gives day 7 and i = 7 gives day 1
        // again. A number without a row leaves the day at "Bleibt".
        const auto it = zyklus.constFind(int(i % laenge) + 1);
        if (it == zyklus.constEnd())
            continue;
        PtRbTag &t = out[i];
        // Works because both sides are padded to 10. A blank key is not this case: it goes on to
        // "Setzen" with ten blanks.
        if (*it == kKeineRufbereitschaft) {
            t.was = PtRbTag::Was::Keine;
        } else {
            t.was = PtRbTag::Was::Setzen;
            t.rtag_nr = *it;
        }
    }
    return out;
}

bool ptRufbereitschaftBuchen(Kontext &kontext, const PtRufbereitschaft &planung, const QStringList &konten,
                             const QDate &heute, PtRbFokus *fokus)
{
    // The checks run before the Lauf is created, so a refused booking opens no transaction and
    // takes no lock. The focus is written on success too, as "Keiner".
    const PtRbPruefung pruefung = ptRufbereitschaftPruefen(planung, heute);
    if (fokus)
        *fokus = pruefung.fokus;
    if (!pruefung.ok()) {
        kontext.vergessen();
        kontext.hinweis(pruefung.meldung);
        return false;
    }
    const QString person = code(planung.pers_nr);
    Lauf lauf(kontext, person);
    // Must come before the first replace or append, since it reads the values as they were before
    // the run.
    lauf.tageLesen(person, planung.von, planung.bis);
    const QList<PtRbTag> tage = lauf.gut() ? ptRufbereitschaftTage(kontext, planung) : QList<PtRbTag>();
    for (qsizetype i = 0; lauf.gut() && i < tage.size(); ++i) {
        const PtRbTag &t = tage[i];
        if (t.was == PtRbTag::Was::Bleibt)
            continue;
        Cursor &zpla = lauf.zpla();
        bool gefunden = false;
        if (!planZeile(kontext, zpla, person, t.datum, gefunden))
            break;
        // Read before the replace below, which overwrites it; the comparison after staging needs
        // the earlier kind.
        const QString alt = gefunden ? zpla.text(kFeld) : QString();
        const QString neu = t.was == PtRbTag::Was::Keine ? QString(10, u' ') : t.rtag_nr;
        Status st;
        // An existing row takes the new entry, blank or not. Without a row, only "Setzen" appends
        // one; "Keine" has nothing to blank and leaves the table alone.
        if (gefunden)
            st = zpla.replace(kFeld, neu);
        else if (t.was == PtRbTag::Was::Setzen)
            st = zpla.append({{QStringLiteral("pers_nr"), person}, {QStringLiteral("datum"), t.datum}, {kFeld, neu}});
        if (!melden(kontext, st))
            break;
        // another kind, or none, than before: the earlier kind's fixed values
        // go before the day is preprocessed
        bool geloescht = false;
        // With "RB1" stored and "RB2" or blanks planned, the values go. With the same kind again,
        // or nothing stored before, they stay.
        if (!leer(alt) && code(alt) != neu && !kontenLoeschen(kontext, lauf.zeitwert(), person, t.datum, konten, geloescht))
            break;
    }
    // A loop of its own after all days are staged, so that preprocessing a date finds the complete
    // new plan. It covers the "Bleibt" days too.
    for (QDate d = planung.von; lauf.gut() && d <= planung.bis; d = d.addDays(1))
        mtVorverarbeitung(kontext, kPers, person, d);
    return lauf.abschliessen();
}

// A blank person becomes a key of ten blanks and runs through the same steps.
bool ptRufbereitschaftLoeschen(Kontext &kontext, const QString &pcPers_nr, const QDate &von, const QDate &bis,
                               const QStringList &konten)
{
    const QString person = code(pcPers_nr);
    Lauf lauf(kontext, person);
    // the dates with an on-call entry, read under the locks
    QList<QDate> tage;
    // The dates are collected before the first change, so the walk over the index does not depend
    // on where blanking and preprocessing leave the cursor.
    if (lauf.gut() && bis.isValid()) {
        Cursor &zpla = lauf.zpla();
        if (zpla.order().compare(QStringLiteral("zpla_1"), Qt::CaseInsensitive) != 0
            && !melden(kontext, zpla.setOrder(QStringLiteral("zpla_1"))))
            lauf.scheitern();
        // The last argument differs from the exact lookups: without a row for `von`, the walk
        // starts at the next one in order. Hence the loop asks onRow() and uses the answer only to
        // detect an error.
        const auto r = lauf.gut() ? zpla.seek(person + vz::db::xDtos(von), vz::db::SeekMode::Exact, true)
                                  : vz::db::Result<bool>(false);
        if (!r)
            melden(kontext, Status(r.error()));
        for (; r && zpla.onRow() && code(zpla.text(QStringLiteral("pers_nr"))) == person; ) {
            const QDate d = zpla.date(QStringLiteral("datum"));
            // The rows of a person come in date order, so the first date after `bis` ends the
            // walk. A row with an empty date does not end it.
            if (d.isValid() && d > bis)
                break;
            if (!leer(zpla.text(kFeld)))
                tage.append(d);
            if (!melden(kontext, zpla.skip(1)))
                break;
        }
    }
    for (qsizetype i = 0; lauf.gut() && i < tage.size(); ++i) {
        const QDate &d = tage[i];
        bool gefunden = false;
        if (!planZeile(kontext, lauf.zpla(), person, d, gefunden) || !gefunden
            || !melden(kontext, lauf.zpla().replace(kFeld, QString(10, u' '))))
            break;
        bool geloescht = false;
        if (!kontenLoeschen(kontext, lauf.zeitwert(), person, d, konten, geloescht))
            break;
        // Days whose entry was blanked without any value being removed are not preprocessed.
        if (geloescht)
            mtVorverarbeitung(kontext, kPers, person, d);
    }
    return lauf.abschliessen();
}

QList<PtRbAnzeige> ptRufbereitschaftJahr(Kontext &kontext, const QString &pcPers_nr, int jahr)
{
    QList<PtRbAnzeige> out;
    if (leer(pcPers_nr))
        return out;
    auto r = kontext.sitzung().query(Query(QStringLiteral("SELECT \"datum\", \"zson_nr3\" FROM {zpla} WHERE \"pers_nr\" = ? "
                                                          "AND \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
                                           {vz::db::trimRight(pcPers_nr), QDate(jahr, 1, 1), QDate(jahr, 12, 31)}));
    if (!r) {
        kontext.datenfehler(r.error());
        return out;
    }
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // Each kind is looked up once per call. A missing kind is stored as an empty optional, so it
    // is not searched again for every further day.
    QHash<QString, std::optional<vz::db::RowValues>> arten;
    for (const auto &z : r->rows) {
        const QString art = code(z.value(1).toString());
        if (leer(art))
            continue;
        auto it = arten.find(art);
        if (it == arten.end())
            it = arten.insert(art, kontext.stammzeile(QStringLiteral("rtag"), QStringLiteral("rtag_1"), art));
        if (!*it)
            continue;
        const QDate d = z.value(0).toDate();
        const QString farbe = (*it)->value(QStringLiteral("color")).toString().trimmed();
        out.append(PtRbAnzeige{d, farbe.isEmpty() ? QStringLiteral("0,255,0") : farbe,
                               deutsch.dayName(d.dayOfWeek()) + u' ' + datumText(d) + QStringLiteral("  ") + art.trimmed()
                                   + u' ' + (*it)->value(QStringLiteral("bez")).toString().trimmed()});
    }
    return out;
}
