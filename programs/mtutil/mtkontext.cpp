/*
 * Gives the time accounting's records access by column number and implements the context that
 * reads tables and reports messages for them. Reads prefer the caller's open cursor and otherwise
 * use a second, read-only session that is created at first need. Failures of the data layer are
 * passed to datenfehler(), which sets a lasting flag, while the reading function itself returns
 * nullptr, false or an empty value. The helpers in `intern` work on shared cursors, so a caller
 * that needs the old order or position back has to wrap them in OrdnungHalten.
 */
#include "programs/mtutil/mtkontext.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/core/xbild.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtaussentabellen.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <utility>
#include <variant>

namespace vz::mt {

namespace {

// A pointer to a member of one of the three field types a record column can have. Reading and
// writing by number can so share one table and still know the type of the field.
template <class T>
using Spalte = std::variant<QString T::*, double T::*, bool T::*>;

template <class T>
QVariant lesen(const T &satz, const Spalte<T> &s)
{
    return std::visit([&](auto feld) { return QVariant(satz.*feld); }, s);
}

// The position in this table is the column number less one, so the order must follow the numbering
// given at Tagesmodell. A forgotten entry would still compile and leave a null member pointer at
// the end.
const Spalte<Tagesmodell> kTagesmodell[Tagesmodell::Spalten] = {
    &Tagesmodell::ztag_nr,    &Tagesmodell::bez,        &Tagesmodell::kbez,      &Tagesmodell::vonsoll1,
    &Tagesmodell::vonsollfv1, &Tagesmodell::bissoll1,   &Tagesmodell::bissollfv1, &Tagesmodell::sollzeit1,
    &Tagesmodell::vonsoll2,   &Tagesmodell::vonsollfv2, &Tagesmodell::bissoll2,  &Tagesmodell::bissollfv2,
    &Tagesmodell::sollzeit2,  &Tagesmodell::zpau_nr1,   &Tagesmodell::zpau_nr2,  &Tagesmodell::vonkern,
    &Tagesmodell::vonkernfv,  &Tagesmodell::biskern,    &Tagesmodell::biskernfv, &Tagesmodell::kernzeit,
    &Tagesmodell::vonband,    &Tagesmodell::vonbandfv,  &Tagesmodell::bisband,   &Tagesmodell::bisbandfv,
    &Tagesmodell::bandzeit,   &Tagesmodell::zras_nr,    &Tagesmodell::zkar_nr,   &Tagesmodell::wiegebucht,
    &Tagesmodell::mehransoll, &Tagesmodell::rbzras_nr,
};

} // namespace

QVariant Tagesmodell::spalte(int n) const
{
    if (!gefuellt || n < 1 || n > Spalten)
        return {};
    return lesen(*this, kTagesmodell[n - 1]);
}

// The field keeps its old value when the new one is refused. Texts take anything convertible to a
// string and numbers need a successful conversion, but a bool column accepts a real bool only, so
// 0 or 1 is refused. `gefuellt` is not touched: until a caller sets it, spalte() goes on returning
// invalid values.
bool Tagesmodell::setSpalte(int n, const QVariant &wert)
{
    if (n < 1 || n > Spalten)
        return false;
    return std::visit(
        [&](auto feld) {
            using W = std::remove_reference_t<decltype(this->*feld)>;
            if constexpr (std::is_same_v<W, QString>) {
                if (!wert.canConvert<QString>())
                    return false;
                this->*feld = wert.toString();
            } else if constexpr (std::is_same_v<W, double>) {
                bool ok = false;
                const double d = wert.toDouble(&ok);
                if (!ok)
                    return false;
                this->*feld = d;
            } else {
                if (wert.typeId() != QMetaType::Bool)
                    return false;
                this->*feld = wert.toBool();
            }
            return true;
        },
        kTagesmodell[n - 1]);
}

// `gefunden` is not looked at, so a rule that was not found yields empty texts and zeros, not
// invalid values.
QVariant Pausenregel::spalte(int n) const
{
    if (n < 1 || n > Spalten)
        return {};
    // Three columns per grade, starting at 9. Column 16, for example, gives (16 - 9) / 3 = 2, the
    // third grade, and remainder 1, its `bismin`.
    if (n >= 9 && n <= 23) {
        const Stufe &s = stufen[size_t((n - 9) / 3)];
        const int i = (n - 9) % 3;
        return i == 0 ? s.vonmin : i == 1 ? s.bismin : s.vbzeit;
    }
    switch (n) {
    case 1:
        return zpau_nr;
    case 2:
        return bez;
    case 3:
        return vonpause;
    case 4:
        return vonpausefv;
    case 5:
        return bispause;
    case 6:
        return bispausefv;
    case 7:
        return pausenzeit;
    case 8:
        return typ;
    case 24:
        return vonband;
    case 25:
        return vonbandfv;
    case 26:
        return bisband;
    // Only column 27 can arrive here, because the range check and the grade branch have taken all
    // other numbers not listed.
    default:
        return bisbandfv;
    }
}

QVariant Pausenregeln::spalte(int zeile, int n) const
{
    if (zeile < 1 || zeile > 2)
        return {};
    return zeilen[size_t(zeile - 1)].spalte(n);
}

QString Zeitraster::Intervall::von() const
{
    return Uhrzeit::verbinden(vonuhr, vonuhrfv);
}

QString Zeitraster::Intervall::bis() const
{
    return Uhrzeit::verbinden(bisuhr, bisuhrfv);
}

QVariant Zeitraster::spalte(int n) const
{
    if (n == 1)
        return zras_nr;
    if (n == 2)
        return bez;
    if (!mitIntervallen || n < 3 || n > 62)
        return {};
    // Has to come before the division by five below: column 53 would give (53 - 3) / 5 = 10 there,
    // one past the last interval. Here it gives index 0, the first interval.
    if (n >= 53)
        return intervalle[size_t(n - 53)].fest;
    // Five columns per interval, starting at 3. Column 20 gives 17 / 5 = 3, the fourth interval,
    // and remainder 2, its end time.
    const Intervall &i = intervalle[size_t((n - 3) / 5)];
    switch ((n - 3) % 5) {
    case 0:
        return i.vonuhr;
    case 1:
        return i.vonuhrfv;
    case 2:
        return i.bisuhr;
    case 3:
        return i.bisuhrfv;
    default:
        return i.zkto_nr;
    }
}

QVariant Sondertag::spalte(int n) const
{
    if (!gefuellt)
        return {};
    switch (n) {
    case 1:
        return zson_nr;
    case 2:
        return bez;
    case 3:
        return zbez;
    case 4:
        return zkto_nr;
    case 5:
        return proz;
    case 6:
        return color;
    default:
        return {};
    }
}

QVariant Zeitkontozeile::spalte(int n) const
{
    switch (n) {
    case 1:
        return auft_nr;
    case 2:
        return zkto_nr;
    case 3:
        return minuten;
    case 4:
        return bez;
    case 5:
        return kbez;
    case 6:
        return typ;
    default:
        return {};
    }
}

QVariant Zeitkontenliste::spalte(int zeile, int n) const
{
    // Rows count from 1 while the list counts from 0. An empty list fails this check for every
    // row, so it answers with invalid values.
    if (zeile < 1 || zeile > zeilen.size())
        return {};
    return zeilen[zeile - 1].spalte(n);
}

QVariant Stempel::spalte(int n) const
{
    switch (n) {
    case 1:
        return gestempelt;
    case 2:
        return korrigiert;
    case 3:
        return wert;
    case 4:
        return status;
    default:
        return {};
    }
}

// ------------------------------------------------------------ the context

Stempelliste *Kontext::stempelliste(int taste)
{
    switch (taste) {
    case 1:
        return &mcKommen;
    case 2:
        return &mcGehen;
    case 3:
        return &mcDienst;
    case 4:
        return &mcKostAuft;
    case 5:
        return &mcPause;
    case 6:
        return &mcAbfrag;
    default:
        return nullptr;
    }
}

Kontext::Kontext(vz::db::Session &sitzung, Meldemodus modus) : m_sitzung(&sitzung), m_modus(modus) {}

Kontext::~Kontext() = default;

// The transaction level is asked anew for each message, so a context in showing mode switches to
// collecting while a level is open and back again afterwards.
void Kontext::melden(const Meldung &meldung)
{
    if (m_modus == Meldemodus::Anzeigen && m_sitzung->transactionLevel() == 0) {
        switch (meldung.art) {
        case Meldung::Art::Hinweis:
            glMeldung(meldung.text);
            break;
        case Meldung::Art::Fehler:
            glFehler(meldung.text);
            break;
        case Meldung::Art::Datenfehler:
            glError(meldung.nummer, meldung.text);
            break;
        }
        return;
    }
    // The comparison covers kind, text and number, so the same text under another error number is
    // kept as a separate message.
    if (!m_gesammelt.contains(meldung))
        m_gesammelt.append(meldung);
}

void Kontext::hinweis(const QString &text)
{
    melden({Meldung::Art::Hinweis, text, 0});
}

void Kontext::fehler(const QString &text)
{
    melden({Meldung::Art::Fehler, text, 0});
}

// The text itself is the memory key: a message containing a changing part, such as a date, counts
// as new each time. Neither vergessen() nor gesammelteZeigen() clears this memory.
void Kontext::fehlerEinmal(const QString &text)
{
    if (m_einmal.contains(text))
        return;
    m_einmal.append(text);
    fehler(text);
}

mtAussenZeiterfassung &Kontext::aussenZeiterfassung()
{
    if (!m_aussen)
        m_aussen = std::make_shared<mtAussenZeiterfassung>();
    return *m_aussen;
}

void Kontext::datenfehler(const vz::db::Error &fehler)
{
    // Set whether the message is shown or collected, and also when melden() drops it as a
    // duplicate.
    m_datenfehler = true;
    melden({Meldung::Art::Datenfehler, fehler.text, fehler.number});
}

void Kontext::gesammelteZeigen()
{
    // The list is emptied before the replay because melden() may append to it again: if a
    // transaction is still open, the messages are not shown but return to the collection. The mode
    // is switched to showing for the replay and put back at the end.
    const QList<Meldung> meldungen = std::exchange(m_gesammelt, {});
    const Meldemodus modus = std::exchange(m_modus, Meldemodus::Anzeigen);
    for (const Meldung &m : meldungen)
        melden(m);
    m_modus = modus;
}

void Kontext::vergessen()
{
    m_gesammelt.clear();
    m_datenfehler = false;
}

void Kontext::setStammzeilenMerken(bool merken)
{
    // Switching off empties every store filled from master rows, so that no later call works with
    // old values. Switching on takes over nothing and lets the stores fill as rows are read.
    m_merken = merken;
    if (!merken) {
        m_stammzeilen.clear();
        gemerkteTagesmodelle.clear();
        gemerkteZeitraster.clear();
        gemerkteSummenglieder.reset();
        gemerkteKontogueltigkeiten.reset();
    }
}

// Opens a second session on the same database at the first need and keeps it. After a failure
// nothing is kept, so the next call tries again and reports again.
vz::db::Session *Kontext::eigeneSitzung()
{
    if (!m_eigene) {
        auto s = vz::db::Session::create(m_sitzung->databasePtr());
        if (!s) {
            datenfehler(s.error());
            return nullptr;
        }
        m_eigene = *s;
    }
    return m_eigene.get();
}

vz::db::Cursor *Kontext::tabelle(const QString &alias, const QString &tabelle, bool stillOhneTabelle)
{
    // An open cursor is found by its alias alone, without comparing the table name, so one alias
    // must stand for one table. The caller's own cursor is shared here, and moving it moves the
    // caller's position.
    if (vz::db::Cursor *c = m_sitzung->cursor(alias))
        return c;
    const QString name = tabelle.isEmpty() ? alias : tabelle;
    // Only a table absent from the database is passed over silently. If opening a known table
    // fails, that is still reported below.
    if (stillOhneTabelle && !m_sitzung->tableDef(name))
        return nullptr;
    vz::db::Session *eigene = eigeneSitzung();
    if (!eigene)
        return nullptr;
    if (vz::db::Cursor *c = eigene->cursor(alias))
        return c;
    vz::db::CursorOptions o;
    o.readOnly = true;
    auto c = eigene->use(name, alias, o);
    if (!c) {
        datenfehler(c.error());
        return nullptr;
    }
    return *c;
}

vz::db::Cursor *Kontext::eigeneTabelle(const QString &alias, const QString &tabelle, const QString &tag)
{
    vz::db::Session *eigene = eigeneSitzung();
    if (!eigene)
        return nullptr;
    // tabelle() opens its cursors in this same session, so an alias in use there is closed here
    // too. Pointers obtained earlier under this alias must not be used afterwards.
    eigene->close(alias);
    vz::db::CursorOptions o = vz::db::CursorOptions::ordered(tag);
    o.readOnly = true;
    auto c = eigene->use(tabelle, alias, o);
    if (!c) {
        datenfehler(c.error());
        return nullptr;
    }
    return *c;
}

void Kontext::schliessen(const QString &alias)
{
    // Cursors of the caller's session are never closed here, even under the same alias.
    if (m_eigene)
        m_eigene->close(alias);
}

std::optional<vz::db::RowValues> Kontext::stammzeile(const QString &tabelle, const QString &tag,
                                                      const QString &schluessel, bool stillOhneTabelle)
{
    // no key text joined per call: a run asks for the same few rows every day
    const QString merkname = vz::db::trimRight(schluessel);
    // A key that was looked up without finding a row is kept as well, as an empty value, so a
    // repeated miss costs no second search. Trailing blanks are cut from the key, so "A1" and "A1
    // " share one entry.
    if (m_merken)
        if (const auto t = m_stammzeilen.constFind(std::pair(tabelle, tag)); t != m_stammzeilen.cend())
            if (const auto it = t->constFind(merkname); it != t->cend())
                return *it;
    vz::db::Cursor *c = this->tabelle(tabelle, tabelle, stillOhneTabelle);
    if (!c)
        return std::nullopt;
    // The row is copied before the inner block ends, because the guard then restores the order on
    // a cursor that may belong to the caller.
    std::optional<vz::db::RowValues> zeile;
    {
        intern::OrdnungHalten halten(*this, *c);
        if (intern::suchenGenau(*this, *c, tag, schluessel))
            zeile = c->row();
    }
    if (m_merken)
        m_stammzeilen[std::pair(tabelle, tag)].insert(merkname, zeile);
    return zeile;
}

// ------------------------------------------------------------ reading helpers

namespace intern {

OrdnungHalten::OrdnungHalten(Kontext &kontext, vz::db::Cursor &cursor, bool mitSatz)
    : m_kontext(kontext), m_cursor(cursor), m_order(cursor.order()), m_descending(cursor.isDescending()),
      m_mitSatz(mitSatz), m_recno(cursor.recno()), m_eof(cursor.eof())
{
}

// The order is restored before the position, because stepping past either end below depends on the
// order in force. Failures can only be reported, as a destructor has no result. Context and cursor
// are held by reference and must outlive the guard.
OrdnungHalten::~OrdnungHalten()
{
    if (m_cursor.order() != m_order || m_cursor.isDescending() != m_descending)
        if (const vz::db::Status s = m_cursor.setOrder(m_order, m_descending); !s)
            m_kontext.datenfehler(s.error());
    if (!m_mitSatz || m_cursor.recno() == m_recno)
        return;
    vz::db::Status s;
    // Record number 0 means that the cursor stood on no row. That state is reproduced by stepping
    // one beyond the last row if it was at the end, otherwise one before the first.
    if (m_recno != 0)
        s = m_cursor.go(m_recno);
    else if (m_eof) {
        s = m_cursor.last();
        if (s)
            s = m_cursor.skip(1);
    } else {
        s = m_cursor.first();
        if (s)
            s = m_cursor.skip(-1);
    }
    if (!s)
        m_kontext.datenfehler(s.error());
}

namespace {

bool ordnen(Kontext &kontext, vz::db::Cursor &cursor, const QString &tag)
{
    if (cursor.order().compare(tag, Qt::CaseInsensitive) == 0 && !cursor.isDescending())
        return true;
    if (const vz::db::Status s = cursor.setOrder(tag); !s) {
        kontext.datenfehler(s.error());
        return false;
    }
    return true;
}

} // namespace

// False means either no such row or a failure. A caller that must tell them apart passes
// `fehlgeschlagen`, which is reset at the start and set only by a failure. The cursor is left in
// order `tag`, and on the row when the result is true.
bool suchenGenau(Kontext &kontext, vz::db::Cursor &cursor, const QString &tag, const QString &schluessel,
                 bool *fehlgeschlagen)
{
    auto fehler = [&](const vz::db::Error &e) {
        kontext.datenfehler(e);
        if (fehlgeschlagen)
            *fehlgeschlagen = true;
        return false;
    };
    if (fehlgeschlagen)
        *fehlgeschlagen = false;
    if (const vz::db::Status s = cursor.order().compare(tag, Qt::CaseInsensitive) == 0 && !cursor.isDescending()
            ? vz::db::Status()
            : cursor.setOrder(tag);
        !s)
        return fehler(s.error());
    auto r = cursor.seek(schluessel, vz::db::SeekMode::Exact, false);
    if (!r)
        return fehler(r.error());
    while (*r && cursor.isDeleted()) {
        // a row marked deleted that the caller's session shows: the next one
        // with the same key, if any
        const QString k = cursor.table().tag(tag)->key.keyText(cursor.values());
        if (const vz::db::Status s = cursor.skip(1); !s)
            return fehler(s.error());
        *r = cursor.onRow() && cursor.table().tag(tag)->key.keyText(cursor.values()) == k;
    }
    return *r;
}

bool personSuchen(Kontext &kontext, vz::db::Cursor &pers, const QString &pers_nr)
{
    const QString nr = code(pers_nr);
    // Saves the search when the run's person is wanted and the cursor already stands on that row.
    // Order and direction are checked too, so that the cursor is left in the same order as after a
    // real search.
    if (kontext.laufperson && code(text(*kontext.laufperson, "pers_nr")) == nr && pers.onRow() && !pers.isDeleted()
        && !pers.isDescending() && pers.order().compare(QLatin1String("pers_1"), Qt::CaseInsensitive) == 0
        && code(text(pers, "pers_nr")) == nr)
        return true;
    return suchenGenau(kontext, pers, QStringLiteral("pers_1"), nr);
}

// Walks upwards in order `tag` and hands each row not marked deleted to `je` until that returns
// false. The key `ab` sets only the start, not an end: a caller wanting one key group must stop by
// itself when the key changes. The cursor then stays on the row that ended the walk.
void lesenAb(Kontext &kontext, vz::db::Cursor &cursor, const QString &tag, const QString &ab,
             const std::function<bool(const vz::db::Cursor &)> &je)
{
    if (!ordnen(kontext, cursor, tag))
        return;
    const QString von = vz::db::trimRight(ab);
    if (von.isEmpty()) {
        if (const vz::db::Status s = cursor.first(); !s) {
            kontext.datenfehler(s.error());
            return;
        }
    } else if (auto r = cursor.seek(von, vz::db::SeekMode::Prefix, true); !r) {
        kontext.datenfehler(r.error());
        return;
    }
    while (cursor.onRow()) {
        if (!cursor.isDeleted() && !je(cursor))
            return;
        if (const vz::db::Status s = cursor.skip(1); !s) {
            kontext.datenfehler(s.error());
            return;
        }
    }
}

const vz::db::Cursor *infoSatz(Kontext &kontext)
{
    vz::db::Cursor *c = kontext.tabelle(QStringLiteral("info"));
    if (!c)
        return nullptr;
    // A cursor already standing on a row is left there, so the first row is fetched only when
    // there is no current one. An empty table gives nullptr without a report.
    if (!c->onRow())
        if (const vz::db::Status s = c->first(); !s)
            kontext.datenfehler(s.error());
    return c->onRow() ? c : nullptr;
}

vz::db::RowValues infoZeile(Kontext &kontext)
{
    const vz::db::Cursor *c = infoSatz(kontext);
    return c ? c->row() : vz::db::RowValues();
}

QString codeEinstellung(const QString &name)
{
    return code(ProjektUmgebung().text(name));
}

QString bild(double zahl, QStringView picture)
{
    return mtZahlbild(zahl, picture);
}

QDate imJahr(const QDate &datum, int jahr)
{
    if (!datum.isValid())
        return {};
    // QDate would be invalid for 29 February in a common year, so that day becomes the 28th:
    // 2024-02-29 moved to 2025 gives 2025-02-28, while moved to 2028 it stays the 29th.
    if (datum.month() == 2 && datum.day() == 29 && !QDate::isLeapYear(jahr))
        return QDate(jahr, 2, 28);
    return QDate(jahr, datum.month(), datum.day());
}

} // namespace intern

} // namespace vz::mt
