#include "programs/mtutil/mtzeitwert.h"
#include "programs/mtutil/mttageswerte_p.h"

#include "platform/core/runden.h"
#include "platform/db/cursor.h"
#include "platform/db/insertatonce.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"
#include "programs/glutil/glseek.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/umgebung/umgebung.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>

using vz::db::Cursor;
using vz::db::RowValues;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

// The window: the values of the person's rows of each account and day in
// the order of the cursor's tag zeitwert_3 (stored rows by record number,
// appended ones after them), as the cursor shows them.
struct vz::mt::Kontext::Tageswerte {
    QString pers; // as a code
    QDate von, bis;
    Cursor *cursor = nullptr;
    quint64 stand = 0; // the cursor's change serial the values belong to
    // read under the person's lock, which the transaction still holds (false
    // again when the level it was read in rolls back or the transaction ends)
    bool gesperrt = false;
    int wertFeld = -1; // the cursor's field `wert`
    // a value of a key: a row of the cursor, or one the window keeps itself
    // (its index in `eigene`, at least `geschrieben`)
    struct Wert {
        double wert = 0;
        qsizetype eigen = -1;
    };
    QHash<QString, QMap<QDate, QList<Wert>>> werte;
    // the values the writers added while the window keeps them itself
    // (mtTageswerteSelbstHalten), in the order added; those from `geschrieben`
    // on are in neither the cursor nor the table yet
    bool selbst = false;
    struct Eigener {
        QString pers, zkto; // as the writer was given them
        QDate datum;
        double wert = 0; // as the field holds it
        bool weg = false;
    };
    std::vector<Eigener> eigene;
    qsizetype geschrieben = 0;
    bool eigen(const Wert &w) const { return w.eigen >= geschrieben; }
    bool offen() const { return qsizetype(eigene.size()) > geschrieben; }
};

namespace {

const QString kZeitwert = QStringLiteral("zeitwert");

using Tageswerte = Kontext::Tageswerte;

bool ergebnis(Kontext &k, const vz::db::Status &s);

// The one append of a value that a writer sets: booking and cost-centre part
// blank, as the empty row holds them.
vz::db::Status wertAnhaengen(Cursor &c, const QString &pers, const QDate &datum, const QString &zkto, double wert)
{
    return c.append({{QStringLiteral("pers_nr"), pers},
                     {QStringLiteral("datum"), datum},
                     {QStringLiteral("zkto_nr"), zkto},
                     {QStringLiteral("wert"), wert},
                     {QStringLiteral("status"), 1}});
}

// The values the window keeps itself appended to its cursor in their order,
// as the writers would have appended them: from then on they are the
// cursor's rows. False after a reported failure.
bool einbringen(Kontext &k, Tageswerte &w)
{
    if (!w.offen())
        return true;
    const qsizetype ab = w.geschrieben;
    w.geschrieben = qsizetype(w.eigene.size());
    for (qsizetype i = ab; i < qsizetype(w.eigene.size()); ++i) {
        const Tageswerte::Eigener &e = w.eigene[std::size_t(i)];
        if (!e.weg && !ergebnis(k, wertAnhaengen(*w.cursor, e.pers, e.datum, e.zkto, e.wert)))
            return false;
    }
    w.stand = w.cursor->changeSerial();
    return true;
}

// The window ends: what it keeps itself goes into the cursor first.
void fensterEnde(Kontext &k)
{
    if (Tageswerte *w = k.tageswerte.get(); w && w->offen())
        einbringen(k, *w);
    k.tageswerte.reset();
}

// The window when it covers person, cursor and days and still holds; one that
// no longer holds is forgotten. A read past what it covers sees the values it
// keeps itself in the cursor.
Tageswerte *fenster(Kontext &k, const Cursor *c, const QString &pers, const QDate &von, const QDate &bis)
{
    Tageswerte *w = k.tageswerte.get();
    if (!w || w->cursor != c)
        return nullptr;
    if (c->changeSerial() != w->stand) {
        fensterEnde(k);
        return nullptr;
    }
    if (!von.isValid() || von < w->von || bis > w->bis || in::code(pers) != w->pers) {
        if (w->offen())
            einbringen(k, *w);
        return nullptr;
    }
    return w;
}

// What a writer did to the first row (or every row) of a key.
enum class Aenderung { Nichts, Ersetzt, Angehaengt, ErsterWeg, AlleWeg };

QString tagVon(const QString &alias)
{
    // the run's alias asks for it at every sum: the one text, shared
    static const QString zeitwert3 = QStringLiteral("zeitwert_3");
    if (alias == kZeitwert)
        return zeitwert3;
    return alias + QStringLiteral("_3");
}

using Glied = MtSummenglied;

QList<Glied> glieder(const QString &beweg)
{
    QList<Glied> out;
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    for (const QString &zeile : beweg.split(zeilenende)) {
        if (zeile.trimmed().isEmpty())
            continue;
        Glied g;
        g.plus = zeile.front() == u'+';
        g.zkto_nr = in::code(zeile.mid(1, 10));
        g.faktor = glListVal(zeile.mid(11));
        if (g.faktor == 0)
            g.faktor = 1;
        out.append(g);
    }
    return out;
}

// The definition of a sum account, if any.
} // namespace

// The member lines of the sum accounts a context keeps with its master rows.
struct vz::mt::Kontext::Summenglieder {
    QHash<QString, std::optional<QList<Glied>>> nachKonto; // by the account's code
};

namespace {

std::optional<QList<Glied>> definition(Kontext &k, const QString &zkto)
{
    const QString code = in::code(zkto);
    // a run keeps each account's member lines once read
    auto &gemerkt = k.gemerkteSummenglieder;
    if (k.stammzeilenMerken() && gemerkt)
        if (const auto it = gemerkt->nachKonto.constFind(code); it != gemerkt->nachKonto.cend())
            return *it;
    const auto z = k.stammzeile(QStringLiteral("zktosumm"), QStringLiteral("zktosumm_1"), code);
    auto merken = [&](std::optional<QList<Glied>> glieder) {
        if (k.stammzeilenMerken() && !k.hatteDatenfehler()) {
            if (!gemerkt)
                gemerkt = std::make_shared<Kontext::Summenglieder>();
            gemerkt->nachKonto.insert(code, glieder);
        }
        return glieder;
    };
    if (!z)
        return merken(std::nullopt);
    // the member lines of a text, parsed once per thread (a run asks for the
    // same few definitions every day)
    thread_local QHash<QString, QList<Glied>> gelesen;
    const QString beweg = in::text(*z, "beweg");
    if (const auto it = gelesen.constFind(beweg); it != gelesen.cend())
        return merken(*it);
    if (gelesen.size() >= 256)
        gelesen.clear();
    return merken(*gelesen.insert(beweg, glieder(beweg)));
}

// The sum of `wert` of the rows of person and account from `von` to `bis`
// (both included; an empty `von` reads from the account's first row) on the
// cursor's tag `<alias>_3`.
double bereichSumme(Kontext &k, Cursor &c, const QString &tag, const QString &pers, const QString &zkto,
                    const QDate &von, const QDate &bis)
{
    const QString person = in::code(pers);
    const QString konto = in::code(zkto);
    double summe = 0;
    if (const Tageswerte *w = tag == QLatin1String("zeitwert_3") ? fenster(k, &c, pers, von, bis) : nullptr) {
        const auto tage = w->werte.constFind(konto);
        if (tage != w->werte.cend())
            for (auto it = tage->lowerBound(von); it != tage->cend() && it.key() <= bis; ++it)
                for (const Tageswerte::Wert &wert : *it)
                    summe += wert.wert;
        return summe;
    }
    in::lesenAb(k, c, tag, person + konto + vz::db::xDtos(von), [&](const Cursor &z) {
        const QDate d = in::datum(z, "datum");
        if (in::code(in::text(z, "pers_nr")) != person || in::code(in::text(z, "zkto_nr")) != konto
            || (d.isValid() && d > bis))
            return false;
        summe += in::zahl(z, "wert");
        return true;
    });
    return summe;
}

// The first value of person and account dated exactly `tag` (0 without one).
double ersterWert(Kontext &k, Cursor &c, const QString &tag, const QString &pers, const QString &zkto,
                  const QDate &datum)
{
    if (const Tageswerte *w = tag == QLatin1String("zeitwert_3") ? fenster(k, &c, pers, datum, datum) : nullptr) {
        const QList<Tageswerte::Wert> werte = w->werte.value(in::code(zkto)).value(datum);
        return werte.isEmpty() ? 0 : werte.front().wert;
    }
    if (!in::suchenGenau(k, c, tag, in::code(pers) + in::code(zkto) + vz::db::xDtos(datum)))
        return 0;
    return in::zahl(c, "wert");
}

double summe(Kontext &k, const QString &alias, const QString &pers, const QString &zkto, const QDate &von,
             const QDate &bis)
{
    const auto def = definition(k, zkto);
    if (!def)
        return 0;
    Cursor *c = k.tabelle(alias);
    if (!c)
        return 0;
    in::OrdnungHalten halten(k, *c);
    const QString tag = tagVon(alias);
    double wert = 0;
    for (const Glied &g : *def) {
        const double teil = bereichSumme(k, *c, tag, pers, g.zkto_nr, von, bis) * g.faktor;
        wert += g.plus ? teil : -teil;
    }
    return wert;
}

// The first day of the open period, or `erstvvdat` when later.
template <class Zeile>
QDate saldoBeginn(const Zeile &info)
{
    const QDate pvon = in::datum(info, "pvondat");
    const QDate erst = in::datum(info, "erstvvdat");
    return erst.isValid() && (!pvon.isValid() || erst > pvon) ? erst : pvon;
}

// One running balance: the first value of `vortrag` dated the start day plus
// the rows of each account (an account named twice counts twice).
struct Saldoteil {
    QString vortrag;
    QStringList konten;
};

// Whether a row the cursor holds changed but not saved belongs to the person
// and one of the accounts, as it shows now or as it was read. The cursor is
// put back on its row.
std::optional<bool> ausstehendeZeile(Kontext &k, Cursor &c, const QString &pers, const QSet<QString> &konten)
{
    if (!c.hasChanges())
        return false;
    in::OrdnungHalten halten(k, c, true);
    const QString person = in::code(pers);
    const auto trifft = [&](const QVariant &p, const QVariant &z) {
        return in::code(p.toString()) == person && konten.contains(in::code(z.toString()));
    };
    for (const qint64 satz : c.changedRows()) {
        if (const vz::db::Status s = c.go(satz); !s) {
            k.datenfehler(s.error());
            return std::nullopt;
        }
        if (trifft(c.value(QStringLiteral("pers_nr")), c.value(QStringLiteral("zkto_nr"))))
            return true;
        if (satz > 0 && trifft(c.oldValue(QStringLiteral("pers_nr")), c.oldValue(QStringLiteral("zkto_nr"))))
            return true;
    }
    return false;
}

// The balances over the stored rows with one statement, when the cursor
// shows them as stored: a table's cursor without filter, no window of the
// person's values, both days given and no change of the person's rows of
// these accounts pending. Otherwise nothing (the caller reads the cursor).
std::optional<QList<double>> gespeicherteSalden(Kontext &k, Cursor &c, const QString &tag, const QString &pers,
                                                const QDate &beginn, const QDate &bis, const QList<Saldoteil> &teile)
{
    if (c.isWorkingCursor() || !c.filter().isTrue() || !beginn.isValid() || !bis.isValid())
        return std::nullopt;
    if (tag == QLatin1String("zeitwert_3") && fenster(k, &c, pers, beginn, bis))
        return std::nullopt;
    QSet<QString> konten;
    for (const Saldoteil &t : teile) {
        konten.insert(in::code(t.vortrag));
        for (const QString &konto : t.konten)
            konten.insert(in::code(konto));
    }
    const std::optional<bool> ausstehend = ausstehendeZeile(k, c, pers, konten);
    if (!ausstehend || *ausstehend)
        return std::nullopt;
    const QString person = vz::db::trimRight(in::code(pers));
    QStringList spalten;
    QList<QVariant> werte;
    for (const Saldoteil &t : teile) {
        spalten.append(QStringLiteral("(SELECT \"wert\" FROM {%1} WHERE \"pers_nr\" = ? AND \"zkto_nr\" = ? AND "
                                      "\"datum\" = ? ORDER BY \"vz_recno\" LIMIT 1)")
                           .arg(c.alias()));
        werte << person << vz::db::trimRight(in::code(t.vortrag)) << beginn;
        for (const QString &konto : t.konten) {
            spalten.append(QStringLiteral("(SELECT SUM(\"wert\") FROM {%1} WHERE \"pers_nr\" = ? AND \"zkto_nr\" = ? "
                                          "AND \"datum\" >= ? AND \"datum\" <= ?)")
                               .arg(c.alias()));
            werte << person << vz::db::trimRight(in::code(konto)) << beginn << bis;
        }
    }
    auto r = c.session().query(vz::db::Query(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")), werte));
    if (!r) {
        k.datenfehler(r.error());
        return QList<double>(teile.size(), 0.0);
    }
    // the cursor left on the tag, as reading it leaves it
    if (c.order().compare(tag, Qt::CaseInsensitive) != 0 || c.isDescending())
        if (const vz::db::Status s = c.setOrder(tag); !s)
            k.datenfehler(s.error());
    const QList<QVariant> zeile = r->rows.isEmpty() ? QList<QVariant>() : r->rows.front();
    QList<double> out;
    int spalte = 0;
    for (const Saldoteil &t : teile) {
        double wert = 0;
        for (qsizetype i = 0; i <= t.konten.size(); ++i, ++spalte)
            wert += spalte < zeile.size() ? zeile.at(spalte).toDouble() : 0;
        out.append(wert);
    }
    return out;
}

// The running balances of a person from `beginn` to `bis`, each as its part
// says: with one statement where the stored rows are what the cursor shows,
// else read on the cursor's tag `<alias>_3`.
QList<double> salden(Kontext &k, const QString &alias, const QString &pers, const QDate &beginn, const QDate &bis,
                     const QList<Saldoteil> &teile)
{
    Cursor *c = k.tabelle(alias);
    if (!c)
        return QList<double>(teile.size(), 0.0);
    const QString tag = tagVon(alias);
    if (auto gespeichert = gespeicherteSalden(k, *c, tag, pers, beginn, bis, teile))
        return *gespeichert;
    QList<double> out;
    for (const Saldoteil &t : teile) {
        double wert = ersterWert(k, *c, tag, pers, t.vortrag, beginn);
        for (const QString &konto : t.konten)
            wert += bereichSumme(k, *c, tag, pers, konto, beginn, bis);
        out.append(wert);
    }
    return out;
}

double saldo(Kontext &k, const QString &alias, const QString &pers, const QDate &beginn, const QDate &bis,
             const QString &vortrag, const QStringList &konten)
{
    return salden(k, alias, pers, beginn, bis, {Saldoteil{vortrag, konten}}).front();
}

// The parts of mtSaldobis and mtSaldo2bis.
Saldoteil ersterSaldo()
{
    return {in::codeEinstellung(QStringLiteral("zkto_vortrag")),
            {in::codeEinstellung(QStringLiteral("zkto_saldo")), in::codeEinstellung(QStringLiteral("zkto_glsaldo"))}};
}
Saldoteil zweiterSaldo(const QString &zkto)
{
    return {in::codeEinstellung(QStringLiteral("zkto_vortrag2")), {in::code(zkto)}};
}

// Takes the lock of (zeitwert, person) inside an open level.
bool personSperren(Kontext &k, const QString &pers)
{
    if (k.sitzung().transactionLevel() == 0)
        return true;
    if (const Tageswerte *w = k.tageswerte.get(); w && w->gesperrt && w->pers == in::code(pers))
        return true; // the window's lock, held
    const vz::db::Status s = vz::db::lockNumbers(k.sitzung(), kZeitwert, {{QStringLiteral("pers_nr"), pers}});
    if (!s) {
        k.datenfehler(s.error());
        return false;
    }
    return true;
}

// The caller's cursor to write to, or nullptr after the report.
Cursor *schreibCursor(Kontext &k, const QString &alias)
{
    auto c = k.sitzung().cursorOrError(alias);
    if (!c) {
        k.datenfehler(c.error());
        return nullptr;
    }
    return *c;
}

// The caller's cursor to write the person's values to, under the person's
// lock; nullptr after the report.
Cursor *gesperrterCursor(Kontext &k, const QString &alias, const QString &pers)
{
    Cursor *c = schreibCursor(k, alias);
    return c && personSperren(k, pers) ? c : nullptr;
}

// The key of person + account + day on zeitwert_3.
QString wertSchluessel(const QString &pers, const QString &zkto, const QDate &datum)
{
    return in::code(pers) + in::code(zkto) + vz::db::xDtos(datum);
}

bool ergebnis(Kontext &k, const vz::db::Status &s)
{
    if (!s)
        k.datenfehler(s.error());
    return s.ok();
}

// What a writer does to the first row of a key that the window keeps
// itself, or where the key has none: the value before (nullptr without a
// row) gives what to do and the new value (replaced or appended).
using Eigenschritt = Aenderung (*)(const double *vorher, double &neu, const void *daten);

// The value as the field `wert` holds it (rounded), or nothing after the
// report of a refusal.
std::optional<double> gehalten(Kontext &k, const Tageswerte &w, double wert)
{
    const vz::db::FieldDef &feld = w.cursor->table().fields[w.wertFeld];
    QVariant halt;
    auto form = vz::db::toStorage(w.cursor->session().database().engine(), feld, wert, halt);
    if (!form) {
        k.datenfehler(form.error());
        return std::nullopt;
    }
    return halt.toDouble();
}

// A writer's step on the values the window keeps itself: `werte` are the
// key's values, none of them a row of the cursor.
bool eigenerSchritt(Kontext &k, Tageswerte &w, QList<Tageswerte::Wert> &werte, const QString &pers,
                    const QString &zkto, const QDate &datum, Eigenschritt schritt, const void *daten)
{
    Tageswerte::Wert *erster = werte.isEmpty() ? nullptr : &werte.front();
    double neu = 0;
    const Aenderung getan = schritt(erster ? &erster->wert : nullptr, neu, daten);
    switch (getan) {
    case Aenderung::Nichts: break;
    case Aenderung::Ersetzt:
    case Aenderung::Angehaengt: {
        const std::optional<double> h = gehalten(k, w, neu);
        if (!h)
            return false;
        if (getan == Aenderung::Ersetzt) {
            erster->wert = *h;
            w.eigene[std::size_t(erster->eigen)].wert = *h;
        } else {
            w.eigene.push_back(Tageswerte::Eigener{pers, zkto, datum, *h, false});
            werte.append(Tageswerte::Wert{*h, qsizetype(w.eigene.size()) - 1});
        }
        break;
    }
    case Aenderung::ErsterWeg:
        w.eigene[std::size_t(erster->eigen)].weg = true;
        werte.removeFirst();
        break;
    case Aenderung::AlleWeg:
        for (const Tageswerte::Wert &x : werte)
            w.eigene[std::size_t(x.eigen)].weg = true;
        werte.clear();
        break;
    }
    return true;
}

// The first row of person + account + day on zeitwert_3 of the caller's
// cursor, sought under the person's lock: `schritt` gets the cursor (on the
// row when `gefunden`), answers the result and says what it did; the
// cursor's order is kept. A key the window holds no row of is not sought.
// Where the window keeps the values itself and the key has no row of the
// cursor, `eigen` (when given) says what to do instead and the window does
// it; without it the window's own values go into the cursor first. False
// after a reported failure.
template <class Schritt>
bool amWert(Kontext &k, const QString &alias, const QString &pers, const QString &zkto, const QDate &datum,
            Schritt schritt, Eigenschritt eigen = nullptr, const void *daten = nullptr)
{
    Cursor *c = gesperrterCursor(k, alias, pers);
    if (!c)
        return false;
    Tageswerte *w = fenster(k, c, pers, datum, datum);
    QList<Tageswerte::Wert> *werte = w ? &w->werte[in::code(zkto)][datum] : nullptr;
    if (w && w->selbst && (werte->isEmpty() || w->eigen(werte->front()))) {
        if (eigen) {
            const bool ok = eigenerSchritt(k, *w, *werte, pers, zkto, datum, eigen, daten);
            if (!ok)
                k.tageswerte.reset();
            return ok;
        }
        if (!einbringen(k, *w)) {
            k.tageswerte.reset();
            return false;
        }
    }
    Aenderung getan = Aenderung::Nichts;
    bool ok = false;
    if (werte && werte->isEmpty()) {
        ok = schritt(*c, false, getan);
    } else {
        in::OrdnungHalten halten(k, *c);
        bool fehler = false;
        const bool gefunden =
            in::suchenGenau(k, *c, QStringLiteral("zeitwert_3"), wertSchluessel(pers, zkto, datum), &fehler);
        ok = !fehler && schritt(*c, gefunden, getan);
    }
    if (!w)
        return ok;
    if (!ok) {
        k.tageswerte.reset();
        return ok;
    }
    const double wert = getan == Aenderung::Ersetzt || getan == Aenderung::Angehaengt
                            ? c->value(w->wertFeld).toDouble() // as the cursor holds it (rounded)
                            : 0;
    switch (getan) {
    case Aenderung::Nichts: break;
    case Aenderung::Ersetzt: werte->front().wert = wert; break;
    case Aenderung::Angehaengt: werte->append(Tageswerte::Wert{wert, -1}); break;
    case Aenderung::ErsterWeg: werte->removeFirst(); break;
    case Aenderung::AlleWeg:
        // the cursor's rows went with the seeks; the window's own after them
        for (const Tageswerte::Wert &x : *werte)
            if (w->eigen(x))
                w->eigene[std::size_t(x.eigen)].weg = true;
        werte->clear();
        break;
    }
    w->stand = c->changeSerial();
    return ok;
}

// The day's own row of person + account + day (blank booking part, on
// `zeitwert_1`) of the caller's `zeitwert`, sought under the person's lock, as
// amWert does for the first row. A run's window keeps all rows of an account
// and day, not which of them is the day's own: a change here ends it, and the
// readers read the cursor again.
template <class Schritt>
bool amTageswert(Kontext &k, const QString &pers, const QString &zkto, const QDate &datum, Schritt schritt)
{
    Cursor *c = gesperrterCursor(k, kZeitwert, pers);
    if (!c)
        return false;
    Aenderung getan = Aenderung::Nichts;
    bool ok = false;
    {
        in::OrdnungHalten halten(k, *c);
        bool fehler = false;
        const bool gefunden = in::suchenGenau(
            k, *c, QStringLiteral("zeitwert_1"),
            in::code(pers) + vz::db::xDtos(datum) + QString(30, QLatin1Char(' ')) + in::code(zkto), &fehler);
        ok = !fehler && schritt(*c, gefunden, getan);
    }
    if (getan != Aenderung::Nichts || !ok)
        k.tageswerte.reset();
    return ok;
}

} // namespace

bool mtZeitwertSperren(Kontext &kontext, const QString &pcPers_nr)
{
    return personSperren(kontext, pcPers_nr);
}

bool mtTageswerteLesen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis)
{
    fensterEnde(kontext);
    Cursor *c = kontext.sitzung().cursor(kZeitwert);
    if (!c || c->hasChanges() || !c->filter().isTrue() || !pdVon.isValid() || !pdBis.isValid() || pdBis < pdVon
        || kontext.sitzung().transactionLevel() == 0 || !personSperren(kontext, pcPers_nr))
        return false;
    auto r = kontext.sitzung().query(vz::db::Query(
        QStringLiteral("SELECT \"zkto_nr\", \"datum\", \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = ? AND \"datum\" >= ? "
                       "AND \"datum\" <= ? ORDER BY \"zkto_nr\", \"datum\", \"vz_recno\""),
        {vz::db::trimRight(pcPers_nr), pdVon, pdBis}));
    if (!r) {
        kontext.datenfehler(r.error());
        return false;
    }
    auto w = std::make_shared<Tageswerte>();
    w->pers = in::code(pcPers_nr);
    w->von = pdVon;
    w->bis = pdBis;
    w->cursor = c;
    w->stand = c->changeSerial();
    w->wertFeld = c->table().fieldIndex(u"wert");
    for (const auto &z : r->rows)
        w->werte[in::code(z.value(0).toString())][z.value(1).toDate()].append(Tageswerte::Wert{z.value(2).toDouble(), -1});
    // the writers ask for the person's lock no more while the transaction holds it
    w->gesperrt = true;
    vz::db::Connection &verbindung = kontext.sitzung().connection();
    const auto los = [fenster = std::weak_ptr<Tageswerte>(w)] {
        if (const auto f = fenster.lock())
            f->gesperrt = false;
    };
    verbindung.atRollback(los);
    verbindung.atCommit(los);
    kontext.tageswerte = std::move(w);
    return true;
}

bool mtTageswerteGilt(Kontext &kontext)
{
    const Tageswerte *w = kontext.tageswerte.get();
    if (w && w->cursor->changeSerial() != w->stand)
        fensterEnde(kontext);
    return kontext.tageswerte != nullptr;
}

void mtTageswerteGespeichert(Kontext &kontext)
{
    if (Tageswerte *w = kontext.tageswerte.get())
        w->stand = w->cursor->changeSerial();
}

void mtTageswerteVergessen(Kontext &kontext)
{
    kontext.tageswerte.reset();
}

void mtTageswerteSelbstHalten(Kontext &kontext)
{
    if (Tageswerte *w = kontext.tageswerte.get())
        w->selbst = true;
}

bool mtTageswerteEinbringen(Kontext &kontext)
{
    Tageswerte *w = kontext.tageswerte.get();
    if (!w || !w->offen())
        return true;
    if (w->cursor->changeSerial() != w->stand) {
        fensterEnde(kontext);
        return !kontext.hatteDatenfehler();
    }
    if (einbringen(kontext, *w))
        return true;
    kontext.tageswerte.reset();
    return false;
}

bool mtTageswerteSchreiben(Kontext &kontext)
{
    Tageswerte *w = kontext.tageswerte.get();
    if (!w || !w->offen())
        return true;
    static const QStringList felder{QStringLiteral("pers_nr"), QStringLiteral("datum"), QStringLiteral("zkto_nr"),
                                    QStringLiteral("wert"), QStringLiteral("status")};
    QList<QVariant> werte;
    werte.reserve((qsizetype(w->eigene.size()) - w->geschrieben) * felder.size());
    for (qsizetype i = w->geschrieben; i < qsizetype(w->eigene.size()); ++i)
        if (const Tageswerte::Eigener &e = w->eigene[std::size_t(i)]; !e.weg)
            werte << e.pers << e.datum << e.zkto << e.wert << 1;
    if (!werte.isEmpty())
        if (const vz::db::Status s = vz::db::insertAtOnce(w->cursor->session(), w->cursor->table().name, felder, werte);
            !s) {
            kontext.datenfehler(s.error());
            kontext.tageswerte.reset();
            return false;
        }
    w->geschrieben = qsizetype(w->eigene.size());
    return true;
}

double mtZeitSummen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto)
{
    return summe(kontext, kZeitwert, pcPers_nr, pcZkto, pdDatum, pdDatum);
}

double mtZeitSummenvonbis(Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis,
                          const QString &pcZkto, const QString &pcAlias)
{
    return summe(kontext, pcAlias, pcPers_nr, pcZkto, pdVon, pdBis);
}

double mtSummzktovonbis(Kontext &kontext, const QString &pcZkto, const QString &pcPers_nr, const QDate &pdVon,
                        const QDate &pdBis, const QString &pcAlias)
{
    Cursor *c = kontext.tabelle(pcAlias);
    if (!c)
        return 0;
    in::OrdnungHalten halten(kontext, *c, true);
    return bereichSumme(kontext, *c, tagVon(pcAlias), pcPers_nr, pcZkto, pdVon, pdBis);
}

std::optional<QList<MtSummenglied>> mtSummenglieder(Kontext &kontext, const QString &pcZkto)
{
    return definition(kontext, pcZkto);
}

double mtZuschlagInWert(double pnMenge, int pnFormat)
{
    return vz::runden(pnMenge * (mtZuschlagInHundertsteln(pnFormat) ? 100.0 : 60.0), 0);
}

double mtWertInZuschlag(double pnWert, int pnFormat)
{
    return mtZuschlagInHundertsteln(pnFormat) ? pnWert / 100.0 : pnWert / 60.0;
}

bool mtZktosummlesen(Kontext &kontext, const QString &pcZkto)
{
    return definition(kontext, pcZkto).has_value();
}

double mtSaldobis(Kontext &kontext, const QString &pcAlias, const QString &pcZkto, const QString &pcPers_nr,
                  const QDate &pdBis)
{
    Q_UNUSED(pcZkto);
    return salden(kontext, pcAlias, pcPers_nr, saldoBeginn(in::infoZeile(kontext)), pdBis, {ersterSaldo()}).front();
}

MtSalden mtSaldenbis(Kontext &kontext, const QString &pcAlias, const QString &pcZkto2, const QString &pcPers_nr,
                     const QDate &pdBis)
{
    QList<Saldoteil> teile{ersterSaldo()};
    const bool zweiter = !in::leer(pcZkto2);
    if (zweiter)
        teile.append(zweiterSaldo(pcZkto2));
    const QList<double> s = salden(kontext, pcAlias, pcPers_nr, saldoBeginn(in::infoZeile(kontext)), pdBis, teile);
    return {s.front(), zweiter ? s.back() : 0.0};
}

QDate mtSaldoBeginn(Kontext &kontext)
{
    const Cursor *info = in::infoSatz(kontext);
    return info ? saldoBeginn(*info) : QDate();
}

double mtSaldo2bis(Kontext &kontext, const QString &pcAlias, const QString &pcZkto, const QString &pcPers_nr,
                   const QDate &pdBis)
{
    return salden(kontext, pcAlias, pcPers_nr, saldoBeginn(in::infoZeile(kontext)), pdBis, {zweiterSaldo(pcZkto)})
        .front();
}

double mtSaldoZEbis(Kontext &kontext, const QString &pcAlias, const QString &pcZkto, const QString &pcPers_nr,
                    const QDate &pdBis)
{
    Q_UNUSED(pcZkto);
    return saldo(kontext, pcAlias, pcPers_nr, in::datum(in::infoZeile(kontext), "pvondat"), pdBis,
                 in::code(QStringLiteral("VORTRAGZE")), {in::code(QStringLiteral("SALDOZE"))});
}

double mtSaldoamTag(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    const QString konto = mtGleit(kontext, pcPers_nr, pdDatum) ? QStringLiteral("zkto_glsaldo")
                                                               : QStringLiteral("zkto_saldo");
    return mtZeitSummen(kontext, pcPers_nr, pdDatum, in::codeEinstellung(konto));
}

QString mtSaldiamTag(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    QString text = in::bild(mtSaldoamTag(kontext, pcPers_nr, pdDatum), u"#######.##");
    const QString zweites = in::codeEinstellung(QStringLiteral("zkto_saldo2"));
    if (in::leer(zweites))
        return text + QString(10, u' ');
    return text + in::bild(mtZeitSummen(kontext, pcPers_nr, pdDatum, zweites), u"#######.##");
}

bool mtAlleSalden(Kontext &kontext, const QDate &pdVon, const QDate &pdBis)
{
    vz::db::Session &s = kontext.sitzung();
    struct Saldo {
        QString name;
        double wert = 0;
    };
    auto summen = [&](const QString &saldo, const QString &saldoGl, const QString &vortrag)
        -> std::optional<QList<std::pair<QString, Saldo>>> {
        vz::db::Query q(QStringLiteral(
            "SELECT z.\"pers_nr\", p.\"name1\", p.\"name2\", sum(z.\"wert\") FROM {zeitwert} z "
            "LEFT JOIN {pers} p ON p.\"pers_nr\" = z.\"pers_nr\" "
            "WHERE (z.\"zkto_nr\" IN (?, ?) AND z.\"datum\" >= ? AND z.\"datum\" <= ?) "
            "OR (z.\"zkto_nr\" = ? AND z.\"datum\" = ?) "
            "GROUP BY z.\"pers_nr\", p.\"name1\", p.\"name2\" ORDER BY z.\"pers_nr\""),
                          {saldo, saldoGl, pdVon, pdBis, vortrag, pdVon});
        auto r = s.query(q);
        if (!r) {
            kontext.datenfehler(r.error());
            return std::nullopt;
        }
        QList<std::pair<QString, Saldo>> out;
        for (const auto &z : r->rows)
            out.append({z.value(0).toString(),
                        {z.value(1).toString().trimmed() + QStringLiteral(", ") + z.value(2).toString().trimmed(),
                         z.value(3).toDouble()}});
        return out;
    };
    const auto erste = summen(QStringLiteral("SALDO"), QStringLiteral("GLSALDO"), QStringLiteral("VORTRAG"));
    if (!erste)
        return false;
    const auto zweite = summen(QStringLiteral("SW-SALDO"), QStringLiteral("SW-SALDO"), QStringLiteral("SW-VORTRAG"));
    if (!zweite)
        return false;
    QHash<QString, double> saldo2;
    for (const auto &[pers, w] : *zweite)
        saldo2.insert(pers, w.wert);

    s.close(QStringLiteral("curAlleSalden"));
    s.close(QStringLiteral("curAlleSalden2"));
    auto c1 = s.createCursor(QStringLiteral("curAlleSalden"),
                             QStringLiteral("PERS_NR C (10),NAME C (62),SALDO N (12,2),SALDO2 N (12,2)"));
    if (!c1)
        return ergebnis(kontext, c1.status());
    auto c2 = s.createCursor(QStringLiteral("curAlleSalden2"), QStringLiteral("PERS_NR C (10),NAME C (62),SALDO2 N (12,2)"));
    if (!c2)
        return ergebnis(kontext, c2.status());
    for (const auto &[pers, w] : *zweite)
        if (!ergebnis(kontext, (*c2)->append({{QStringLiteral("pers_nr"), pers},
                                                {QStringLiteral("name"), w.name},
                                                {QStringLiteral("saldo2"), w.wert}})))
            return false;
    for (const auto &[pers, w] : *erste)
        if (!ergebnis(kontext, (*c1)->append({{QStringLiteral("pers_nr"), pers},
                                                {QStringLiteral("name"), w.name},
                                                {QStringLiteral("saldo"), w.wert},
                                                {QStringLiteral("saldo2"), saldo2.value(pers, w.wert)}})))
            return false;
    ergebnis(kontext, (*c1)->first());
    ergebnis(kontext, (*c2)->first());
    return ergebnis(kontext, s.select(QStringLiteral("curAlleSalden")));
}

bool mtZeitwertLesen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum)
{
    const QString aliasWerte = QStringLiteral("mtZeitwertLesen_zeitwert");
    const QString aliasKonten = QStringLiteral("mtZeitwertLesen_zkto");
    Cursor *werte = kontext.eigeneTabelle(aliasWerte, kZeitwert, QStringLiteral("zeitwert_1"));
    Cursor *konten = kontext.eigeneTabelle(aliasKonten, QStringLiteral("zkto"), QStringLiteral("zkto_1"));
    vz::mt::Zeitkontenliste &liste = kontext.mxZktowert;
    if (liste.anzahl() == 1 && in::leer(liste.zeilen.front().zkto_nr))
        liste.leeren();
    bool hinzu = false;
    if (werte && konten) {
        const QString person = in::code(pcPers_nr);
        in::lesenAb(kontext, *werte, QStringLiteral("zeitwert_1"), person + vz::db::xDtos(pdDatum),
                    [&](const Cursor &z) {
                        if (in::code(in::text(z, "pers_nr")) != person || in::datum(z, "datum") != pdDatum)
                            return false;
                        const QString konto = in::text(z, "zkto_nr");
                        if (in::leer(konto) || !in::suchenGenau(kontext, *konten, QStringLiteral("zkto_1"), konto))
                            return true;
                        vz::mt::Zeitkontozeile zeile;
                        zeile.auft_nr = in::text(z, "auft_nr");
                        zeile.zkto_nr = konto;
                        zeile.minuten = in::zahl(z, "wert");
                        zeile.bez = in::text(*konten, "bez");
                        zeile.kbez = in::text(*konten, "kbez");
                        zeile.typ = int(in::zahl(*konten, "typ"));
                        liste.zeilen.append(zeile);
                        hinzu = true;
                        return true;
                    });
    }
    kontext.schliessen(aliasWerte);
    kontext.schliessen(aliasKonten);
    return hinzu;
}

bool mt_zeitwert_Ins_Upd(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcKst3_nr,
                         const QString &pcZkto_nr, double pnWert, const QString &pcAuft_nr, double pnStatus,
                         MtZeile zeile)
{
    auto schritt = [&](Cursor &c, bool gefunden, Aenderung &getan) {
        if (gefunden) {
            getan = pnWert != 0 ? Aenderung::Ersetzt : Aenderung::ErsterWeg;
            return ergebnis(kontext, pnWert != 0 ? c.replace(QStringLiteral("wert"), pnWert) : c.remove());
        }
        getan = Aenderung::Angehaengt;
        return ergebnis(kontext, c.append({{QStringLiteral("pers_nr"), pcPers_nr},
                                           {QStringLiteral("datum"), pdDatum},
                                           {QStringLiteral("kst3_nr"), pcKst3_nr},
                                           {QStringLiteral("zkto_nr"), pcZkto_nr},
                                           {QStringLiteral("wert"), pnWert},
                                           {QStringLiteral("auft_nr"), pcAuft_nr},
                                           {QStringLiteral("status"), pnStatus}}));
    };
    const bool ok = zeile == MtZeile::Erste ? amWert(kontext, kZeitwert, pcPers_nr, pcZkto_nr, pdDatum, schritt)
                                            : amTageswert(kontext, pcPers_nr, pcZkto_nr, pdDatum, schritt);
    if (kontext.sitzung().cursor(kZeitwert))
        if (const vz::db::Status s = kontext.sitzung().select(kZeitwert); !s)
            kontext.datenfehler(s.error());
    return ok;
}

bool mtZeitwertSetzen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto,
                      double pnWert, MtNeu neu, const QString &pcAlias)
{
    const double wert = neu == MtNeu::NurPositiv && pnWert < 0 ? 0 : pnWert;
    const bool anhaengen = neu != MtNeu::Nie && (neu == MtNeu::Immer || wert != 0);
    struct Daten {
        double wert;
        bool anhaengen;
    } const daten{wert, anhaengen};
    const Eigenschritt eigen = [](const double *vorher, double &gesetzt, const void *d) {
        const auto &x = *static_cast<const Daten *>(d);
        gesetzt = x.wert;
        return vorher ? Aenderung::Ersetzt : x.anhaengen ? Aenderung::Angehaengt : Aenderung::Nichts;
    };
    return amWert(
        kontext, pcAlias, pcPers_nr, pcZkto, pdDatum,
        [&](Cursor &c, bool gefunden, Aenderung &getan) {
            if (gefunden) {
                getan = Aenderung::Ersetzt;
                return ergebnis(kontext, c.replace(QStringLiteral("wert"), wert));
            }
            if (!anhaengen)
                return true;
            getan = Aenderung::Angehaengt;
            return ergebnis(kontext, wertAnhaengen(c, pcPers_nr, pdDatum, pcZkto, wert));
        },
        eigen, &daten);
}

bool mtZeitwertMindern(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto,
                       double pnWert, const QString &pcAlias)
{
    const Eigenschritt eigen = [](const double *vorher, double &neu, const void *d) {
        const double weniger = *static_cast<const double *>(d);
        if (!vorher)
            return Aenderung::Nichts;
        if (*vorher <= weniger)
            return Aenderung::ErsterWeg;
        neu = *vorher - weniger;
        return Aenderung::Ersetzt;
    };
    return amWert(
        kontext, pcAlias, pcPers_nr, pcZkto, pdDatum,
        [&](Cursor &c, bool gefunden, Aenderung &getan) {
            if (!gefunden)
                return true;
            const double alt = c.value(QStringLiteral("wert")).toDouble();
            if (alt <= pnWert) {
                getan = Aenderung::ErsterWeg;
                return ergebnis(kontext, c.remove());
            }
            getan = Aenderung::Ersetzt;
            return ergebnis(kontext, c.replace(QStringLiteral("wert"), alt - pnWert));
        },
        eigen, &pnWert);
}

bool mtZeitwertLoeschen(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, const QString &pcZkto,
                        const QString &pcAlias)
{
    const Eigenschritt eigen = [](const double *, double &, const void *) { return Aenderung::AlleWeg; };
    return amWert(
        kontext, pcAlias, pcPers_nr, pcZkto, pdDatum,
        [&](Cursor &c, bool gefunden, Aenderung &getan) {
            getan = Aenderung::AlleWeg;
            bool fehler = false;
            for (; gefunden; gefunden = in::suchenGenau(kontext, c, QStringLiteral("zeitwert_3"),
                                                        wertSchluessel(pcPers_nr, pcZkto, pdDatum), &fehler))
                if (!ergebnis(kontext, c.remove()))
                    return false;
            return !fehler;
        },
        eigen);
}

QDate mt_WoPeab_Bis(Kontext &kontext, int pnModus, double pnWert)
{
    Q_UNUSED(pnWert);
    const QDate wbis = in::datum(in::infoZeile(kontext), "wbisdat");
    if (!wbis.isValid())
        return {};
    auto monatsende = [](const QDate &d) { return QDate(d.year(), d.month(), d.daysInMonth()); };
    if (pnModus == 1) {
        const QDate naechster = wbis.addDays(1);
        const QDate tag = naechster.day() == 1 ? naechster : wbis.addDays(7);
        const QDate ende = monatsende(tag);
        return ende.addDays(-(ende.dayOfWeek() % 7));
    }
    if (pnModus == 2) {
        const QDate ende = monatsende(wbis.addDays(1));
        return ende.addDays((7 - ende.dayOfWeek()) % 7);
    }
    return {};
}
