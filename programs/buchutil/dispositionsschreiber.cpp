#include "programs/buchutil/dispositionsschreiber.h"

#include "platform/core/clock.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhfumakost.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/buchutil/fremdrechnungspeichern.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace vz::buch {

namespace {

const QString kAbbruch = QStringLiteral("\rDer Speichern-Vorgang wird abgebrochen!");
const QString kDoppelt = intern::doppelterSchluesselText();

using intern::Abbruch;
using intern::fehlertext;
using intern::pruefen;

// The procedures' fixed aliases, which the save uses where the caller has them open.
const QStringList &festeAliase()
{
    static const QStringList aliase = {QStringLiteral("auftkopf"), QStringLiteral("auftdisp"), QStringLiteral("fumakost"),
                                       QStringLiteral("zeitwert"), QStringLiteral("arti"),     QStringLiteral("artibest"),
                                       QStringLiteral("auft"),     QStringLiteral("karb"),     QStringLiteral("auftrech")};
    return aliase;
}

} // namespace

// Where a caller's cursor stands: order, filter, record (0 with `ende`: past the last row).
struct Cursorstand {
    QString alias;
    QString ordnung;
    bool absteigend = false;
    Condition filter;
    qint64 satz = 0;
    bool ende = false;
};

namespace {

Cursorstand standVon(const QString &alias, const Cursor &c)
{
    return {alias, c.order(), c.isDescending(), c.filter(), c.recno(), c.eof()};
}

void zurueckstellen(Cursor &c, const Cursorstand &st)
{
    (void)c.setOrder(st.ordnung, st.absteigend);
    (void)c.setFilter(st.filter);
    if (st.satz != 0) {
        if (c.recno() != st.satz) // a cursor still on its record keeps it as the save read it back
            (void)c.go(st.satz);
    } else if (st.ende && c.last().ok()) {
        (void)c.skip();
    }
}

// The tables of one save. The procedures of the domain rules and the time
// engine work on the caller's cursors under their usual names (`auftkopf`,
// `auftdisp`, `zeitwert`, `fumakost`, `arti`, `artibest`, `auft`): those are
// used where the caller has them open, their order, filter and record put
// back afterwards, and opened for the save and closed after it otherwise. The
// lines, persons and planned jobs are written through cursors of the writer's
// own aliases ("dsw..."), which stay open for its next save.
// (Schreiboptionen::aufrufercursorLassen: the caller's are left where the
// save put them, for the caller to put back once, `Aufrufercursor`.)
class Tabellen {
public:
    Tabellen(Session &s, bool lassen) : m_s(s), m_lassen(lassen) {}
    ~Tabellen()
    {
        for (auto it = m_eintraege.rbegin(); it != m_eintraege.rend(); ++it) {
            if (it->art == Art::Geoeffnet) {
                m_s.close(it->stand.alias);
                continue;
            }
            Cursor *c = m_s.cursor(it->stand.alias);
            if (!c || it->art == Art::Eigen || m_lassen)
                continue;
            zurueckstellen(*c, it->stand);
        }
        if (!m_ausgewaehlt.isEmpty())
            (void)m_s.select(m_ausgewaehlt);
    }

    void merkeAuswahl() { m_ausgewaehlt = m_s.selectedAlias(); }

    // A table not open yet is opened standing on `position` under `tag` (the
    // key the save seeks first), not on its first page.
    Cursor *oeffnen(const QString &alias, const QString &tabelle, const QString &tag, const QString &position = {})
    {
        for (const Eintrag &e : m_eintraege)
            if (e.stand.alias.compare(alias, Qt::CaseInsensitive) == 0) {
                Cursor *c = m_s.cursor(alias);
                if (c && !tag.isEmpty() && c->order().compare(tag, Qt::CaseInsensitive) != 0)
                    (void)c->setOrder(tag);
                return c;
            }
        Eintrag e;
        e.stand.alias = alias;
        const bool eigen = alias.startsWith(QLatin1String("dsw"));
        if (Cursor *c = m_s.cursor(alias)) {
            e.art = eigen ? Art::Eigen : Art::Aufrufer;
            e.stand = standVon(alias, *c);
            m_eintraege.push_back(e);
            if (!tag.isEmpty() && c->order().compare(tag, Qt::CaseInsensitive) != 0)
                if (const Status st = c->setOrder(tag); !st)
                    throw Abbruch{fehlertext(st.error())};
            return c;
        }
        vz::db::CursorOptions optionen = vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table);
        if (!tag.isEmpty() && !position.isEmpty())
            optionen.position = position;
        auto c = m_s.use(tabelle, alias, optionen);
        if (!c)
            throw Abbruch{fehlertext(c.error())};
        e.art = eigen ? Art::Eigen : Art::Geoeffnet;
        m_eintraege.push_back(e);
        return *c;
    }

    // The aliases holding changes, in the order the save writes them.
    QStringList aliase() const
    {
        QStringList out;
        for (const Eintrag &e : m_eintraege)
            if (const Cursor *c = m_s.cursor(e.stand.alias); c && c->hasChanges())
                out.append(e.stand.alias);
        return out;
    }

    // The aliases holding changes that stay open after the save (the caller's
    // and the writer's own; not those opened for the save alone).
    QStringList bleibendeAliase() const
    {
        QStringList out;
        for (const Eintrag &e : m_eintraege)
            if (const Cursor *c = m_s.cursor(e.stand.alias); c && c->hasChanges() && e.art != Art::Geoeffnet)
                out.append(e.stand.alias);
        return out;
    }

    // Drops what the failed save left pending in the cursors that stay open.
    void verwerfen()
    {
        for (const Eintrag &e : m_eintraege)
            if (e.art != Art::Geoeffnet)
                if (Cursor *c = m_s.cursor(e.stand.alias))
                    c->revert();
    }

private:
    enum class Art { Aufrufer, Geoeffnet, Eigen };
    struct Eintrag {
        Cursorstand stand;
        Art art = Art::Aufrufer;
    };
    Session &m_s;
    bool m_lassen = false;
    std::vector<Eintrag> m_eintraege;
    QString m_ausgewaehlt;
};


bool gefunden(Cursor &c, const QString &schluessel)
{
    auto r = c.seek(schluessel, vz::db::SeekMode::Exact, false);
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    return *r && c.onRow() && !c.isDeleted();
}

// Stands the cursor on a record again; one still on it keeps the row as read.
void aufSatz(Cursor &c, qint64 satz)
{
    if (c.recno() != satz || !c.onRow())
        pruefen(c.go(satz));
}

// The order of rows a save writes from one staging cursor: deletions first,
// then changes, then new rows, so that a row staged new in place of a deleted
// one finds its key free.
QList<const Entwurfszeile *> inSchreibfolge(const QList<Entwurfszeile> &zeilen)
{
    QList<const Entwurfszeile *> out;
    for (int z : {zustand::Geloescht, zustand::Geaendert, zustand::Neu})
        for (const Entwurfszeile &e : zeilen)
            if (e.zustand == z)
                out.append(&e);
    return out;
}

// The totals (summe:: bits) a save writes.
unsigned geschriebeneSummen(const Schreiboptionen &o, bool neu)
{
    if (o.summen)
        return *o.summen;
    unsigned m = summe::Pers | summe::Zus | summe::Fuhr | summe::Mas | summe::Mat;
    if (neu)
        m |= summe::Fes;
    if (neu || o.plan)
        m |= summe::Fre;
    return m;
}

// The columns of the seven totals, by their bit.
const QList<QPair<unsigned, const char *>> &summenspalten()
{
    static const QList<QPair<unsigned, const char *>> spalten = {
        {summe::Pers, "eperskostbg"}, {summe::Zus, "ezuskostbg"}, {summe::Fuhr, "efuhrkostbg"},
        {summe::Mas, "emaskostbg"},   {summe::Mat, "ematkostbg"}, {summe::Fes, "efeskostbg"},
        {summe::Fre, "efrekostbg"}};
    return spalten;
}

double summeVon(const Kosten &k, unsigned bit)
{
    switch (bit) {
    case summe::Pers: return k.pers;
    case summe::Zus: return k.zus;
    case summe::Fuhr: return k.fuhr;
    case summe::Mas: return k.mas;
    case summe::Mat: return k.mat;
    case summe::Fes: return k.fes;
    default: return k.fre;
    }
}

// The totals of the disposition row the cursor stands on.
Kosten gespeicherteKosten(const Cursor &disp)
{
    return {disp.number("eperskostbg"), disp.number("ezuskostbg"), disp.number("efuhrkostbg"), disp.number("emaskostbg"),
            disp.number("ematkostbg"),  disp.number("efeskostbg"), disp.number("efrekostbg")};
}

// The sum of the totals of `maske` (summe:: bits).
double anteil(const Kosten &k, unsigned maske)
{
    double out = 0;
    for (const auto &[bit, spalte] : summenspalten())
        if (maske & bit)
            out += summeVon(k, bit);
    return glRound(out, 2);
}

// The surcharge total from the slot values of the booking's time values
// (Schreiboptionen::zuschlagAusSlotwerten).
double zuschlagAusSlotwerten(Session &s, const QList<Entwurfszeile> &zeitwerte, const QString &buchung)
{
    QHash<QString, int> formate;
    double out = 0;
    for (const Entwurfszeile &z : zeitwerte) {
        if (z.zustand == zustand::Anzeige || z.zustand == zustand::Geloescht || z.zahl("betrag") == 0
            || schluesselfeld(z.text("auft_nr"), 30) != buchung)
            continue;
        const QString konto = schluesselfeld(z.text("zkto_nr"), 10);
        if (!formate.contains(konto)) {
            auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"format1\" FROM {zkto} WHERE \"zkto_nr\" = ?"),
                                           {vz::db::trimRight(konto)}));
            if (!r)
                throw Abbruch{fehlertext(r.error())};
            formate.insert(konto, r->rows.isEmpty() ? 0 : qRound(r->rows.front().front().toDouble()));
        }
        out += glRound(mtWertInZuschlag(z.zahl("wert"), formate.value(konto)) * glRound(z.zahl("betrag"), 2), 2);
    }
    return glRound(out, 2);
}

// The vehicle and machine totals over every line of the disposition as it
// will stand after the save: the stored lines the draft does not hold, and the
// staged lines in states 0 to 2 (Schreiboptionen::fahrzeugsummenGespeichert).
QPair<double, double> fahrzeugsummenGespeichert(Session &s, const QString &auftrag, int nr,
                                                const QList<Entwurfszeile> &fuma)
{
    const auto schluessel = [](const QString &fahrzeug, const QString &art, double lfd) {
        return schluesselfeld(fahrzeug, 20) + schluesselfeld(art, 1) + QString::number(qRound(lfd));
    };
    QSet<QString> gestagt;
    double fuhr = 0, mas = 0;
    for (const Entwurfszeile &z : fuma) {
        gestagt.insert(schluessel(z.text("fuma_nr"), z.text("satzart"), z.zahl("lfd_nr")));
        if (z.zustand == zustand::Unveraendert || z.zustand == zustand::Geaendert || z.zustand == zustand::Neu)
            (z.text("satzart").trimmed() == QLatin1String("F") ? fuhr : mas) += z.zahl("egesamtbg");
    }
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"fuma_nr\", \"satzart\", \"lfd_nr\", \"egesamtbg\" FROM "
                                                  "{auftfuma} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?"),
                                   {vz::db::trimRight(auftrag), nr}));
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    for (const auto &zeile : r->rows) {
        if (gestagt.contains(schluessel(zeile.at(0).toString(), zeile.at(1).toString(), zeile.at(2).toDouble())))
            continue;
        (zeile.at(1).toString().trimmed() == QLatin1String("F") ? fuhr : mas) += zeile.at(3).toDouble();
    }
    return {glRound(fuhr, 2), glRound(mas, 2)};
}

// The quantities of fuel and oil of the staged material lines (articles of
// cost type 1 and 2; Schreiboptionen::kraftstoffUndOel).
QPair<double, double> kraftstoffUndOel(Session &s, const QList<Entwurfszeile> &arti)
{
    QHash<QString, int> typen;
    double sprit = 0, oel = 0;
    for (const Entwurfszeile &z : arti) {
        const QString artikel = vz::db::trimRight(z.text("arti_nr"));
        if (artikel.trimmed().isEmpty() || z.zustand == zustand::Geloescht || z.zustand == zustand::Anzeige)
            continue;
        if (!typen.contains(artikel)) {
            auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"kosttyp\" FROM {arti} WHERE \"arti_nr\" = ?"),
                                           {artikel}));
            if (!r)
                throw Abbruch{fehlertext(r.error())};
            typen.insert(artikel, r->rows.isEmpty() ? 0 : qRound(r->rows.front().front().toDouble()));
        }
        if (typen.value(artikel) == 1)
            sprit += z.zahl("liefermenge");
        else if (typen.value(artikel) == 2)
            oel += z.zahl("liefermenge");
    }
    return {glRound(sprit, 2), glRound(oel, 2)};
}

// Whether anything is stored under a disposition number: staff, vehicle or
// material lines, time values under its booking key, or (with `tag`) the
// ledger row of the booking's date (one statement).
bool unterNummerGespeichert(Session &s, const QString &auftrag, int nr, const QDate &tag)
{
    vz::db::Query q(QStringLiteral("SELECT CASE WHEN FALSE"));
    for (const char *tabelle : {"auftpers", "auftfuma", "auftarti"})
        if (s.tableDef(QString::fromLatin1(tabelle)))
            q.append(QStringLiteral(" OR EXISTS (SELECT 1 FROM {%1} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?)")
                         .arg(QLatin1String(tabelle)),
                     {vz::db::trimRight(auftrag), nr});
    // by the ledger row's key (date, order, disposition)
    if (tag.isValid() && s.tableDef(QStringLiteral("fumakost")))
        q.append(QStringLiteral(" OR EXISTS (SELECT 1 FROM {fumakost} WHERE \"datum\" = ? AND \"auft_nr\" = ? AND "
                                "\"disp_nr\" = ?)"),
                 {tag, vz::db::trimRight(auftrag), nr});
    // through the booking's index, which holds only values with a booking
    if (s.tableDef(QStringLiteral("zeitwert")))
        q.append(QStringLiteral(" OR EXISTS (SELECT 1 FROM {zeitwert} WHERE \"auft_nr\" = ? AND "),
                 {vz::db::trimRight(buchungsschluessel(auftrag, nr))})
            .tagRows(QStringLiteral("zeitwert"), QStringLiteral("zeitwert_4"))
            .append(QStringLiteral(")"));
    if (q.pieces().size() == 1)
        return false;
    // named, so that the result's column is not named by the whole expression
    q.append(QStringLiteral(" THEN 1 ELSE 0 END AS \"gespeichert\""));
    auto r = s.query(q);
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    return r->rows.isEmpty() || r->rows.front().front().toInt() != 0;
}

// The save's cursors written straight into its level and the level committed.
// Should a level around it roll back later (the caller's action refused after
// this save), the cursors get what they saved back as pending; registered
// before the save, the drop runs after them in the cursors that stay open, so
// that nothing of the save is written again by the next one.
void ebeneSchreiben(const std::shared_ptr<Session> &sitzung, Tabellen &t, vz::db::Transaction &ebene)
{
    sitzung->connection().atRollback([schwach = std::weak_ptr<Session>(sitzung), bleibend = t.bleibendeAliase()] {
        if (const auto sp = schwach.lock())
            for (const QString &alias : bleibend)
                if (Cursor *c = sp->cursor(alias))
                    c->revert();
    });
    pruefen(sitzung->tableUpdate(t.aliase(), vz::db::SaveLevel::Caller));
    pruefen(ebene.commit());
}

// After a refusal: the save's level rolled back and what it put into the
// cursors dropped.
void ebeneVerwerfen(std::optional<vz::db::Transaction> &ebene, Tabellen &t)
{
    if (ebene && ebene->isOpen())
        ebene->abandon();
    if (ebene)
        t.verwerfen();
}

// The order of a new disposition as the form's pick allows it
// (Schreiboptionen::auftragswahl), its status read in the save's level under
// the row's lock (SQLite's writing transaction holds the database anyway).
void auftragswahlPruefen(Session &s, const QString &auftrag, Schreiboptionen::Auftragswahl wahl)
{
    using Wahl = Schreiboptionen::Auftragswahl;
    if (wahl == Wahl::Alle)
        return;
    const bool sperren = s.database().engine() == vz::db::Engine::Postgres;
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?")
                                       + (sperren ? QStringLiteral(" FOR UPDATE") : QString()),
                                   {vz::db::trimRight(auftrag)}));
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    if (r->rows.isEmpty())
        return; // the save's read of the order refused it already
    const int status = qRound(r->rows.front().front().toDouble());
    if (wahl == Wahl::NurOffene ? status > 2 : status == 3)
        throw Abbruch{QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!")};
}

// The persons' locks on their time values (sorted, each once).
void sperren(vz::mt::Kontext &kontext, const QStringList &personen)
{
    if (const Status st = personenSperren(kontext, personen); !st)
        throw Abbruch{st.error().text};
}

// The persons' running balances up to `bis` into their rows of `pers`, under
// the persons' locks. The rows are read together (one read for all), each as
// the scan stands on it; a person without row is passed over.
void saldenEintragen(vz::mt::Kontext &kontext, Cursor &pers, const QStringList &personen, const QDate &bis)
{
    if (personen.isEmpty())
        return;
    const QString saldo2 = schluesselfeld(ProjektUmgebung().text(QStringLiteral("zkto_saldo2")), 10);
    Condition nur;
    for (const QString &person : personen)
        nur = nur.isTrue() ? Condition::eq(QStringLiteral("pers_nr"), vz::db::trimRight(person))
                           : nur || Condition::eq(QStringLiteral("pers_nr"), vz::db::trimRight(person));
    pruefen(pers.setFilter(nur));
    const QSet<QString> gesucht(personen.cbegin(), personen.cend());
    QSet<QString> gebucht;
    for (Status st = pers.first();; st = pers.skip()) {
        pruefen(st);
        if (!pers.onRow())
            break;
        const QString person = schluesselfeld(pers.text("pers_nr"), 10);
        if (pers.isDeleted() || !gesucht.contains(person) || gebucht.contains(person))
            continue;
        gebucht.insert(person);
        // both balances with one read (the first counts the flexitime account either way)
        const MtSalden salden = mtSaldenbis(kontext, QStringLiteral("zeitwert"), saldo2, person, bis);
        RowValues w{{QStringLiteral("saldo"), salden.saldo}};
        if (!saldo2.trimmed().isEmpty())
            w.insert(QStringLiteral("saldo2"), salden.saldo2);
        if (kontext.hatteDatenfehler())
            throw Abbruch{QStringLiteral("Die Salden der Person ") + person.trimmed()
                          + QStringLiteral(" konnten nicht berechnet werden!")};
        pruefen(pers.replace(w));
    }
}


// ---- the save, one step after the other (Dispositionsschreiber::schreiben)

// What the steps of one save share: the draft and its options, the tables and
// the level, the order and the disposition as the save read and wrote them,
// and the result.
struct Speicherung {
    Speicherung(Session &sitzung, const Entwurfswerte &entwurf, const Schreiboptionen &optionen, Tabellen &tabellen,
                vz::mt::Kontext &k, Schreibergebnis &ergebnis)
        : s(sitzung), e(entwurf), o(optionen), t(tabellen), kontext(k), erg(ergebnis),
          auftrag(schluesselfeld(entwurf.auft.text("auft_nr"), 20)), tag(entwurf.disp.datum("dispdat")),
          nr(qRound(entwurf.disp.zahl("disp_nr")))
    {
    }

    Session &s;
    const Entwurfswerte &e;
    const Schreiboptionen &o;
    Tabellen &t;
    vz::mt::Kontext &kontext;
    Schreibergebnis &erg;
    std::optional<vz::db::Transaction> ebene;
    // messages of the save shown by the caller after the commit
    QStringList nachDemCommit;

    const QString auftrag;
    const QDate tag;
    // the disposition's number (a new one's drawn in the level)
    int nr = 0;

    Cursor *kopf = nullptr, *disp = nullptr, *zw = nullptr, *ap = nullptr, *pers = nullptr, *af = nullptr,
           *aa = nullptr, *fk = nullptr;

    // the order as read in the level
    int kopfStatus = 0;
    double anfrage = 0;
    QString kopfUser;
    bool mitSteuer = false;
    QString kopfFuma, kopfSatzart;
    qint64 kopfSatz = 0;

    // the disposition: its record, planned job and totals as stored before the save (0 for a new one), the totals
    // the save writes, and the staged time values (a new disposition's booking under its drawn number)
    qint64 dispSatz = 0;
    double planNr = 0;
    Kosten vorher;
    unsigned geschrieben = 0;
    QList<Entwurfszeile> zeitwerte;
    // the cursors holding no row under a freshly drawn number, with the keys under it this save looked at:
    // a key's first look needs no seek (nothing stored, nothing pending), a second one seeks what was appended
    QHash<Cursor *, QSet<QString>> ohneSuche;
    // the running numbers of the material lines this save appended under the disposition's own number
    QSet<int> neueMaterialzeilen;
    // the persons of the staff lines, sorted for their locks
    QStringList personen;
    // the delivery-note line booked (Schreiboptionen::lieferscheinzeile), as read in the level
    Cursor *lb = nullptr;
    qint64 lbSatz = 0;
    // the outside invoice (Schreiboptionen::fremdrechnung): its amounts, its row's cursor, and its supplier and
    // number as stored before the save (none: the disposition had no invoice row)
    Rechnungsbetrag rechnung;
    Cursor *rech = nullptr;
    std::optional<bhFumaKostBuchung::Rechnung::Vorher> rechnungVorher;
};

// Whether a line's key is stored or pending; `unterNummer`: the key lies under the disposition's own number.
bool vorhanden(Speicherung &sp, Cursor &c, const QString &schluessel, bool unterNummer)
{
    if (unterNummer) {
        const auto frei = sp.ohneSuche.find(&c);
        if (frei != sp.ohneSuche.end() && !frei->contains(schluessel)) {
            frei->insert(schluessel);
            return false;
        }
    }
    return gefunden(c, schluessel);
}

// The disposition key of a staged line (number 0: the disposition's own).
QString zeilenkopf(const Speicherung &sp, const Entwurfszeile &z)
{
    return dispositionsschluessel(sp.auftrag, qRound(z.zahl("disp_nr")) == 0 ? sp.nr : qRound(z.zahl("disp_nr")));
}

// The VAT code of a cost kind.
QString ustCode(Speicherung &sp, const char *kostenart)
{
    if (!sp.mitSteuer)
        return ohneSteuer();
    aufSatz(*sp.kopf, sp.kopfSatz);
    const Entwurfszeile &sd = sp.e.disp;
    if (sp.o.steuerOhneAuftragsart)
        return bhUSTCheck(QString(), sd.text("kund_nr"), sd.text("abam_nr"), QString(), QString());
    return bhUSTCheck(QString(), sd.text("kund_nr"), sd.text("abam_nr"), bhAuftragsArtErmitteln(QStringLiteral("auftkopf")),
                      QString::fromLatin1(kostenart));
}

// A stock movement of an article; refused where the article exists and its stock could not be booked.
void bestandBuchen(Session &s, const QString &lort, const QString &arti, double menge, double preis, const QDate &d,
                   int bewegung = 2)
{
    if (arti.trimmed().isEmpty() || menge == 0)
        return;
    if (!bhArtiAbZu(lort, arti, bewegung, menge, preis, d)) {
        auto r = s.query(vz::db::Query(QStringLiteral("SELECT COUNT(*) FROM {arti} WHERE \"arti_nr\" = ?"),
                                       {vz::db::trimRight(schluesselfeld(arti, 10))}));
        if (!r || (!r->rows.isEmpty() && r->rows.front().front().toLongLong() > 0))
            throw Abbruch{QStringLiteral("Der Lagerbestand des Artikels ") + arti.trimmed()
                          + QStringLiteral(" konnte nicht gebucht werden!")};
    }
}

// The request behind the order told its state; a request gone meanwhile is said after the commit (no box inside
// the level).
void anfrageMelden(Speicherung &sp, int status, const QDate &datum)
{
    if (!sp.s.tableDef(QStringLiteral("auft"))) {
        bhmeldextern(sp.anfrage, sp.auftrag, status, sp.kopfUser, QString(), datum, QString());
        return;
    }
    const auto da = sp.s.query(
        vz::db::Query(QStringLiteral("SELECT COUNT(*) FROM {auft} WHERE \"anfrage_nr\" = ?"), {qint64(sp.anfrage)}));
    if (!da)
        throw Abbruch{fehlertext(da.error())};
    if (da->rows.isEmpty() || da->rows.front().value(0).toLongLong() == 0) {
        sp.nachDemCommit.append(QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"));
        return;
    }
    bhmeldextern(sp.anfrage, sp.auftrag, status, sp.kopfUser, QString(), datum, QString());
}

// The date: a new disposition's within the open booking period, not ahead of today (rent: any day ahead).
void datumPruefen(const Speicherung &sp)
{
    if (!sp.erg.neu)
        return;
    const QDate beginn = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    if (sp.tag.isValid() && beginn.isValid() && sp.tag < beginn)
        throw Abbruch{QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !")};
    if (sp.tag.isValid() && sp.o.heute.isValid() && sp.tag > sp.o.heute && !sp.o.miete)
        throw Abbruch{QStringLiteral("Sie können nicht in die Zukunft buchen !")};
}

// The tables, opened before the level begins (each standing on the order, the first person and day of the draft).
void tabellenOeffnen(Speicherung &sp)
{
    Tabellen &t = sp.t;
    const QString erstePerson = sp.e.pers.isEmpty() ? QString() : schluesselfeld(sp.e.pers.front().text("pers_nr"), 10);
    const QString tagText = sp.tag.isValid() ? vz::db::xDtos(sp.tag) : QString();
    sp.kopf = t.oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), sp.auftrag);
    sp.disp = t.oeffnen(QStringLiteral("auftdisp"), QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"), sp.auftrag);
    // the ledger row's, written by its procedure
    sp.fk = t.oeffnen(QStringLiteral("fumakost"), QStringLiteral("fumakost"), QStringLiteral("fumakost_2"),
                      tagText.isEmpty() ? QString() : tagText + sp.auftrag);
    // an outside invoice writes the head alone: no time values, so their table is not read
    if (!sp.o.fremdrechnung)
        sp.zw = t.oeffnen(QStringLiteral("zeitwert"), QStringLiteral("zeitwert"), QStringLiteral("zeitwert_1"),
                          erstePerson.isEmpty() ? QString() : erstePerson + tagText);
    sp.ap = t.oeffnen(QStringLiteral("dswAuftpers"), QStringLiteral("auftpers"), QStringLiteral("auftpers_1"), sp.auftrag);
    sp.pers = t.oeffnen(QStringLiteral("dswPers"), QStringLiteral("pers"), QStringLiteral("pers_1"), erstePerson);
    sp.af = t.oeffnen(QStringLiteral("dswAuftfuma"), QStringLiteral("auftfuma"), QStringLiteral("auftfuma_1"), sp.auftrag);
    sp.aa = t.oeffnen(QStringLiteral("dswAuftarti"), QStringLiteral("auftarti"), QStringLiteral("auftarti_1"), sp.auftrag);
    bool mitLager = false;
    for (const Entwurfszeile &z : sp.e.arti)
        mitLager = mitLager || (z.zustand != zustand::Unveraendert && qRound(z.zahl("artiart")) < 4);
    for (int art : sp.o.ersetzteArten)
        mitLager = mitLager || art < 4;
    // the delivery-note line's receipt
    mitLager = mitLager || sp.o.lieferscheinzeile.has_value();
    if (mitLager) {
        t.oeffnen(QStringLiteral("arti"), QStringLiteral("arti"), {});
        t.oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest"), {});
    }
    if (!sp.o.karbZurueck.trimmed().isEmpty())
        t.oeffnen(QStringLiteral("karb"), QStringLiteral("karb"), QStringLiteral("karb_1"));
    if (sp.o.fremdrechnung)
        sp.rech = t.oeffnen(QStringLiteral("auftrech"), QStringLiteral("auftrech"), QStringLiteral("auftrech_1"),
                            sp.auftrag);
}

// The save's level, nested in any the caller holds.
void ebeneBeginnen(Speicherung &sp)
{
    sp.ebene.emplace(sp.s);
    if (!sp.ebene->ok())
        throw Abbruch{fehlertext(sp.ebene->error())};
}

// The order, read in the level; the request's table opened where the order has one.
void auftragLesen(Speicherung &sp)
{
    Cursor &kopf = *sp.kopf;
    if (!gefunden(kopf, vz::db::trimRight(sp.auftrag)))
        throw Abbruch{QStringLiteral("Der Auftrag konnte nicht gelesen werden!") + kAbbruch};
    sp.kopfStatus = qRound(kopf.number("status"));
    sp.anfrage = kopf.number("anfrage_nr");
    sp.kopfUser = kopf.text("user_nr");
    sp.mitSteuer = kopf.flag("mwst");
    sp.kopfFuma = kopf.text("fuma_nr");
    sp.kopfSatzart = kopf.text("satzart");
    sp.kopfSatz = kopf.recno();
    if (sp.anfrage != 0)
        sp.t.oeffnen(QStringLiteral("auft"), QStringLiteral("auft"), {});
}

// The delivery-note line (Schreiboptionen::lieferscheinzeile), first in the level: under the number lock on
// (`liefbewe`, document), which the card's save and the cancellation take as well and before any lock of the
// orders, the line is read again (gone, or booked meanwhile elsewhere: refused) and received into stock with its
// stored quantity, unit price and value, so that the stock equals the stored lines.
void lieferscheinzeileLesen(Speicherung &sp)
{
    const auto &l = sp.o.lieferscheinzeile;
    if (!l)
        return;
    pruefen(vz::db::lockNumbers(sp.s, QStringLiteral("liefbewe"), {{QStringLiteral("liefkopf_nr"), l->beleg}}));
    sp.lb = sp.t.oeffnen(QStringLiteral("dswLiefbewe"), QStringLiteral("liefbewe"), QStringLiteral("liefbewe_1"));
    Cursor &lb = *sp.lb;
    if (!gefunden(lb, QString::number(l->beleg).rightJustified(10) + QString::number(l->position).rightJustified(6)))
        throw Abbruch{QStringLiteral("Die Position %1 des Belegs %2 ist nicht mehr vorhanden.")
                          .arg(l->position)
                          .arg(l->beleg)};
    pruefen(lb.refresh()); // as stored now, under the lock
    if (qRound64(lb.number("disp_nr")) != 0)
        throw Abbruch{QStringLiteral("Dieser Zugang wurde bereits auf einen Auftrag gebucht!")};
    sp.lbSatz = lb.recno();
    const QString arti = lb.text("arti_nr");
    const double menge = lb.number("menge");
    if (arti.trimmed().isEmpty() || menge == 0)
        return;
    if (!bhArtiAbZu(lb.text("lort_nr"), arti, 1, menge, lb.number("epreis"), l->datum, lb.number("eendpreis"))) {
        auto r = sp.s.query(vz::db::Query(QStringLiteral("SELECT COUNT(*) FROM {arti} WHERE \"arti_nr\" = ?"),
                                          {vz::db::trimRight(arti)}));
        if (!r || (!r->rows.isEmpty() && r->rows.front().front().toLongLong() > 0))
            throw Abbruch{QStringLiteral("Der Lagerbestand des Artikels ") + arti.trimmed()
                          + QStringLiteral(" konnte nicht gebucht werden!")};
    }
}

// The delivery-note line carries the disposition's number.
void lieferscheinzeileVerknuepfen(Speicherung &sp)
{
    if (!sp.lb)
        return;
    aufSatz(*sp.lb, sp.lbSatz);
    pruefen(sp.lb->replace(QStringLiteral("disp_nr"), sp.nr));
}

// A new disposition: its number drawn, its order checked against the pick, the booking's time values under the
// number, the row appended.
void dispositionAnlegen(Speicherung &sp, const RowValues &kopfwerte, int dispStatus)
{
    const Schreiboptionen &o = sp.o;
    auto neu = bhDisp_NrNeu(sp.auftrag, QStringLiteral("auftdisp"));
    if (!neu)
        throw Abbruch{neu.error().text};
    sp.nr = *neu;
    // after the number's lock, which every new disposition of the order takes first
    auftragswahlPruefen(sp.s, sp.auftrag, o.auftragswahl);
    // the number is the highest stored plus one, so lines another program left behind under it (their
    // disposition deleted elsewhere) may stand there: only then are the keys under it sought one by one
    // (an outside invoice writes no lines: nothing to look for)
    if (!o.fremdrechnung && !unterNummerGespeichert(sp.s, sp.auftrag, sp.nr, sp.tag))
        for (Cursor *c : {sp.zw, sp.ap, sp.af, sp.aa, sp.tag.isValid() ? sp.fk : nullptr})
            if (c && !c->hasChanges())
                sp.ohneSuche.insert(c, {});
    // the staged values of this booking carry number 0 (those of the
    // person's other bookings of the order keep theirs)
    const QString alt = buchungsschluessel(sp.auftrag, 0);
    for (Entwurfszeile &z : sp.zeitwerte)
        if (schluesselfeld(z.text("auft_nr"), 30) == alt && !sp.auftrag.trimmed().isEmpty())
            z.werte.insert(QStringLiteral("auft_nr"), buchungsschluessel(sp.auftrag, sp.nr));
    RowValues w = kopfwerte;
    w.insert(QStringLiteral("auft_nr"), sp.auftrag);
    w.insert(QStringLiteral("disp_nr"), sp.nr);
    w.insert(QStringLiteral("firm_nr"), sp.e.auft.text("firm_nr"));
    w.insert(QStringLiteral("auftstatus"), dispStatus);
    w.insert(QStringLiteral("user_name"), o.userName);
    w.insert(QStringLiteral("plan_nr"), o.plan ? 0.0 : sp.planNr);
    w.insert(QStringLiteral("anfrage_nr"), o.plan ? 0.0 : sp.e.disp.zahl("anfrage_nr"));
    if (o.plan)
        sp.planNr = 0;
    pruefen(sp.disp->append(w));
}

// A stored disposition: read (its filter lifted, not in the plan variant), refused when invoiced meanwhile, its
// fields replaced, its planned job set done when the plan question was answered so.
void dispositionAendern(Speicherung &sp, const RowValues &kopfwerte, int dispStatus)
{
    const Schreiboptionen &o = sp.o;
    Cursor &disp = *sp.disp;
    const bool gefiltert = !disp.filter().isTrue();
    if (gefiltert && !o.plan)
        pruefen(disp.setFilter({}));
    if (!gefunden(disp, dispositionsschluessel(sp.auftrag, sp.nr)))
        throw Abbruch{(o.plan ? QStringLiteral("Die Disposition konnte nicht gelesen werden!")
                              : QStringLiteral("Die Disposition ") + QString::number(sp.nr)
                                    + QStringLiteral(" konnte nicht gelesen werden!"))
                      + kAbbruch};
    if (qRound(disp.number("auftstatus")) > 5)
        throw Abbruch{QStringLiteral("Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !")};
    sp.vorher = gespeicherteKosten(disp);
    RowValues w = kopfwerte;
    if (!o.karbZurueck.trimmed().isEmpty())
        w.insert(QStringLiteral("karb_nr"), QString());
    if (o.plan) {
        sp.planNr = disp.number("plan_nr");
    } else if (o.fremdrechnung) {
        // an invoice put on a stored disposition keeps its references and account unless others are given
        if (sp.planNr == 0)
            sp.planNr = disp.number("plan_nr");
        w.insert(QStringLiteral("plan_nr"), sp.planNr);
        if (const double anfrage = sp.e.disp.zahl("anfrage_nr"); anfrage != 0)
            w.insert(QStringLiteral("anfrage_nr"), anfrage);
        if (sp.e.disp.text("hsako_nr").trimmed().isEmpty())
            w.remove(QStringLiteral("hsako_nr"));
    } else {
        w.insert(QStringLiteral("plan_nr"), sp.planNr);
        w.insert(QStringLiteral("anfrage_nr"), sp.e.disp.zahl("anfrage_nr"));
    }
    w.insert(QStringLiteral("auftstatus"), dispStatus);
    w.insert(QStringLiteral("user_name"), o.userName);
    pruefen(disp.replace(w));
    if (sp.planNr != 0 && o.planErledigen && sp.s.tableDef(QStringLiteral("auftplan"))) {
        Cursor *plan = sp.t.oeffnen(QStringLiteral("dswAuftplan"), QStringLiteral("auftplan"), QStringLiteral("auftplan_1"));
        if (gefunden(*plan, dispositionsschluessel(sp.auftrag, qRound(sp.planNr))) && qRound(plan->number("planstatus")) != 9)
            pruefen(plan->replace(QStringLiteral("planstatus"), 9));
    }
}

// The disposition row with the booking form's fields and the further ones the options name, new or stored.
void dispositionSchreiben(Speicherung &sp)
{
    const Entwurfszeile &sd = sp.e.disp;
    sp.zeitwerte = sp.e.zeitwert;
    RowValues kopfwerte;
    static const QList<const char *> buchungsfelder = {"dispdat", "text",    "orts_nr", "stra_nr", "obje_nr",
                                                       "kost_nr", "aart_nr", "fuma_nr", "satzart", "ehst_nr",
                                                       "uhst_nr", "abam_nr", "kund_nr", "menge",   "einheit"};
    // an outside invoice: its booking's fields, with person and ledger account
    static const QList<const char *> rechnungsfelder = {"dispdat", "text",    "orts_nr", "stra_nr", "obje_nr",
                                                        "kost_nr", "aart_nr", "fuma_nr", "satzart", "ehst_nr",
                                                        "uhst_nr", "abam_nr", "kund_nr", "pers_nr", "hsako_nr"};
    for (const char *f : sp.o.fremdrechnung ? rechnungsfelder : buchungsfelder)
        kopfwerte.insert(QString::fromLatin1(f), sd.werte.value(QString::fromLatin1(f)));
    for (const QString &f : sp.o.dispFelder)
        kopfwerte.insert(f.toLower(), sd.werte.value(f.toLower()));
    if (sp.o.miete)
        kopfwerte.insert(QStringLiteral("miete"), true);
    const int dispStatus = sp.o.miete ? 4 : 5;
    sp.planNr = sd.zahl("plan_nr");
    if (sp.erg.neu)
        dispositionAnlegen(sp, kopfwerte, dispStatus);
    else
        dispositionAendern(sp, kopfwerte, dispStatus);
    sp.dispSatz = sp.disp->recno();
    sp.erg.dispNr = sp.nr;
}

// The planned job closed on every save (Schreiboptionen::planSchliessen) and the catalogue item's pass taken back
// (Schreiboptionen::karbZurueck).
void planUndDurchgang(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    if (o.planSchliessen && !o.plan && qRound(sp.planNr) != 0 && sp.s.tableDef(QStringLiteral("auftplan")))
        pruefen(plan_StatErledigt(sp.s, sp.auftrag, qRound(sp.planNr)));
    if (!o.karbZurueck.trimmed().isEmpty() && !bhDurchgangZuruecknehmen(o.karbZurueck, sp.tag))
        throw Abbruch{QStringLiteral("Der Durchgang der Position ") + o.karbZurueck.trimmed()
                      + QStringLiteral(" konnte nicht zurückgenommen werden!")};
}

// The cost totals, into the disposition row.
void kostenSchreiben(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    Kosten &kosten = sp.erg.kosten;
    const QString buchung = buchungsschluessel(sp.auftrag, sp.nr);
    Entwurfswerte fuerKosten = sp.e;
    fuerKosten.zeitwert = sp.zeitwerte;
    kosten = kostenBerechnen(fuerKosten, buchung);
    if (o.festpreissumme)
        kosten.fes = glRound(*o.festpreissumme, 2);
    if (o.zuschlagAusSlotwerten)
        kosten.zus = zuschlagAusSlotwerten(sp.s, sp.zeitwerte, buchung);
    if (o.fahrzeugsummenGespeichert) {
        const auto [fuhr, mas] = fahrzeugsummenGespeichert(sp.s, sp.auftrag, sp.nr, sp.e.fuma);
        kosten.fuhr = fuhr;
        kosten.mas = mas;
    }
    sp.geschrieben = geschriebeneSummen(o, sp.erg.neu);
    if (const auto &r = o.fremdrechnung) {
        // the invoice's total alone; a stored disposition's other totals stay
        sp.rechnung = rechnungsbetrag(r->netto, r->ustproz, r->skontoproz, r->aufproz, r->mitSkonto);
        kosten = sp.erg.neu ? Kosten{} : sp.vorher;
        kosten.fre = glRound(sp.rechnung.gesamt, 2);
        sp.geschrieben = summe::Fre;
    }
    RowValues kw;
    for (const auto &[bit, spalte] : summenspalten())
        if (sp.geschrieben & bit)
            kw.insert(QString::fromLatin1(spalte), summeVon(kosten, bit));
    aufSatz(*sp.disp, sp.dispSatz);
    pruefen(sp.disp->replace(kw));
}

// The outside invoice's row of the disposition (Schreiboptionen::fremdrechnung): added when the disposition has
// none, else its values replaced (order, number, split key, cancel and batch fields as they are); one integrated
// meanwhile is refused.
void rechnungSchreiben(Speicherung &sp)
{
    const auto &r = sp.o.fremdrechnung;
    if (!r)
        return;
    Cursor &rech = *sp.rech;
    if (!rech.filter().isTrue())
        pruefen(rech.setFilter({}));
    RowValues w{{QStringLiteral("dispdat"), sp.tag},
                {QStringLiteral("lief_nr"), r->lief_nr},
                {QStringLiteral("rgnr"), r->rgnr},
                {QStringLiteral("rgdat"), r->rgdat},
                {QStringLiteral("faelligdat"), r->faelligdat},
                {QStringLiteral("ergbetrag"), r->netto},
                {QStringLiteral("ustc_nr"), r->ustc_nr},
                {QStringLiteral("ustproz"), r->ustproz},
                {QStringLiteral("skontoproz"), r->mitSkonto ? r->skontoproz : 0.0},
                {QStringLiteral("aufproz"), r->aufproz},
                {QStringLiteral("ebrgbetrag"), glRound(sp.rechnung.gesamt, 2)}};
    if (gefunden(rech, dispositionsschluessel(sp.auftrag, sp.nr))) {
        if (!rech.text("stap_nr").trimmed().isEmpty())
            throw Abbruch{QStringLiteral("Diese Fremdrechnung ist bereits integriert und kann nur noch storniert werden !")};
        sp.rechnungVorher = bhFumaKostBuchung::Rechnung::Vorher{rech.text("lief_nr"), rech.text("rgnr")};
        pruefen(rech.replace(w));
        return;
    }
    w.insert(QStringLiteral("auft_nr"), sp.auftrag);
    w.insert(QStringLiteral("disp_nr"), sp.nr);
    w.insert(QStringLiteral("splittkey"), r->splittkey);
    pruefen(rech.append(w));
}

// The vehicle cost ledger row of the disposition's vehicle.
void kostenzeileSchreiben(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    const Entwurfszeile &sd = sp.e.disp;
    if (const auto &r = o.fremdrechnung) {
        // the invoice's own row: the total (or the split form's gross), its kind and text, its fields
        bhFumaKostBuchung fb;
        fb.datum = sp.tag;
        fb.auft_nr = sp.auftrag;
        fb.disp_nr = sp.nr;
        fb.satzart = sd.text("satzart");
        fb.fuma_nr = sd.text("fuma_nr");
        fb.kz = fremdrechnungKostenart(sd.text("aart_nr"));
        fb.kzSetzen = true;
        fb.text = fremdrechnungKostentext(sd.text("text"), r->mitSkonto ? r->skontoproz : 0.0);
        fb.ebrutto = glRound(r->kostenzeileBrutto ? sp.rechnung.brutto : sp.rechnung.gesamt, 2);
        fb.rechnung = bhFumaKostBuchung::Rechnung{r->netto, r->ustproz, r->rgnr, r->rgdat, r->lief_nr, sp.rechnungVorher};
        if (!bhFumaKostSchreiben(fb))
            throw Abbruch{QStringLiteral("Die Fahrzeugkosten der Disposition konnten nicht geschrieben werden!")};
        return;
    }
    const Kosten gespeichert = gespeicherteKosten(*sp.disp);
    bhFumaKostBuchung fb;
    fb.datum = sp.tag;
    fb.auft_nr = sp.auftrag;
    fb.disp_nr = sp.nr;
    fb.satzart = sd.text("satzart");
    fb.fuma_nr = sd.text("fuma_nr");
    fb.kz = QStringLiteral("E");
    fb.text = sd.text("text");
    fb.ebrutto = anteil(gespeichert, o.kostenzeilenAnteil.value_or(summe::Alle));
    if (!o.kostenFumaNr.trimmed().isEmpty()) {
        // an explicit vehicle (the tour: the order's)
        fb.satzart = o.kostenSatzart;
        fb.fuma_nr = o.kostenFumaNr;
    }
    if (o.kostenzeile != Schreiboptionen::Kostenzeile::Summe) {
        // the ledger share by the difference, or the whole share on the cost vehicle
        const unsigned maske = o.kostenzeilenAnteil.value_or(sp.geschrieben);
        fb.ebrutto = anteil(gespeichert, maske);
        fb.vorherBrutto = anteil(sp.vorher, maske);
        if (o.kostenzeile == Schreiboptionen::Kostenzeile::Auftragsfahrzeug) {
            if (!sp.kopfFuma.trimmed().isEmpty()) {
                fb.fuma_nr = sp.kopfFuma;
                fb.satzart = sp.kopfSatzart;
            } else {
                fb.vorherBrutto.reset();
                fb.kzSetzen = true;
            }
        }
    }
    // a freshly drawn number with nothing stored under it has no ledger row yet
    fb.ohneGespeicherteZeile = sp.fk && sp.ohneSuche.contains(sp.fk) && !sp.fk->hasChanges();
    if (o.kraftstoffUndOel) {
        const auto [sprit, oel] = kraftstoffUndOel(sp.s, sp.e.arti);
        fb.spritt = sprit;
        fb.oel = oel;
        fb.kz = sprit != 0 || oel != 0 ? QStringLiteral("V") : QStringLiteral("M");
        fb.kzSetzen = fb.kz == QLatin1String("V");
    }
    if (!bhFumaKostSchreiben(fb))
        throw Abbruch{QStringLiteral("Die Fahrzeugkosten der Disposition konnten nicht geschrieben werden!")};
}

// The time values.
void zeitwerteSchreiben(Speicherung &sp)
{
    if (!sp.zw)
        return; // an outside invoice: none staged
    Cursor &zw = *sp.zw;
    const QString buchung = buchungsschluessel(sp.auftrag, sp.nr);
    for (const Entwurfszeile *z : inSchreibfolge(sp.zeitwerte)) {
        const QString schluessel = schluesselfeld(z->text("pers_nr"), 10) + vz::db::xDtos(z->datum("datum"))
                                   + schluesselfeld(z->text("auft_nr"), 30) + schluesselfeld(z->text("zkto_nr"), 10);
        const bool da = vorhanden(sp, zw, schluessel, schluesselfeld(z->text("auft_nr"), 30) == buchung);
        if (z->zustand == zustand::Neu) {
            const RowValues werte{{QStringLiteral("wert"), z->zahl("wert")},
                                  {QStringLiteral("betrag"), z->zahl("betrag")},
                                  {QStringLiteral("text"), z->text("text")}};
            if (da) { // stored meanwhile by another workstation: that row takes the value
                pruefen(zw.replace(werte));
            } else {
                RowValues neu = werte;
                for (const char *f : {"pers_nr", "datum", "zkto_nr", "auft_nr"})
                    neu.insert(QString::fromLatin1(f), z->werte.value(QString::fromLatin1(f)));
                neu.insert(QStringLiteral("kst3_nr"), QString(20, u' '));
                neu.insert(QStringLiteral("status"), 1);
                pruefen(zw.append(neu));
            }
            continue;
        }
        if (!da)
            throw Abbruch{QStringLiteral("Der Datensatz konnte in der ZEITWERT nicht gelesen werden")};
        if (z->zustand == zustand::Geaendert)
            pruefen(zw.replace({{QStringLiteral("wert"), z->zahl("wert")}, {QStringLiteral("betrag"), z->zahl("betrag")}}));
        else
            pruefen(zw.remove());
    }
}

// The staff lines; their persons gathered for the balances.
void personalzeilenSchreiben(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    Cursor &ap = *sp.ap;
    const QString eigene = dispositionsschluessel(sp.auftrag, sp.nr);
    const QString ustPers = o.plan ? QString() : ustCode(sp, "PERS");
    for (const Entwurfszeile *z : inSchreibfolge(sp.e.pers)) {
        const QString person = schluesselfeld(z->text("pers_nr"), 10);
        const QString kopf = zeilenkopf(sp, *z);
        const QString schluessel = kopf + person + QString::number(qRound(z->zahl("lfd_nr"))).rightJustified(6);
        const bool da = vorhanden(sp, ap, schluessel, kopf == eigene);
        RowValues w{{QStringLiteral("dispdat"), sp.tag}};
        for (const char *f : {"vonuhr", "vonfv", "bisuhr", "bisfv", "anzstd", "estdsatz"})
            w.insert(QString::fromLatin1(f), z->werte.value(QString::fromLatin1(f)));
        w.insert(QStringLiteral("ustc_nr"), o.plan ? z->text("ustc_nr") : ustPers);
        if (z->zustand == zustand::Neu) {
            if (da)
                throw Abbruch{kDoppelt};
            w.insert(QStringLiteral("auft_nr"), sp.auftrag);
            w.insert(QStringLiteral("disp_nr"), sp.nr);
            w.insert(QStringLiteral("pers_nr"), person);
            w.insert(QStringLiteral("lfd_nr"), 1);
            w.insert(QStringLiteral("esonderpreis"), z->zahl("esonderpreis"));
            for (const QString &f : o.persFelder)
                w.insert(f.toLower(), z->werte.value(f.toLower()));
            pruefen(ap.append(w));
        } else if (!da) {
            throw Abbruch{QStringLiteral("Der Datensatz konnte in der AUFTPERS nicht gelesen werden")};
        } else if (z->zustand == zustand::Geaendert) {
            pruefen(ap.replace(w));
        } else {
            pruefen(ap.remove());
        }
        if (!sp.personen.contains(person))
            sp.personen.append(person);
    }
}

// The persons' locks in one order, so that two saves never wait for each other, then their balances (or the
// persons named for the caller).
void saldenBuchen(Speicherung &sp)
{
    std::sort(sp.personen.begin(), sp.personen.end());
    const QDate saldenBis = sp.o.saldenBisBuchungstag ? sp.tag : sp.o.heute;
    sperren(sp.kontext, sp.personen);
    if (sp.o.saldenDemAufrufer) {
        sp.erg.saldenOffen = sp.personen;
        sp.erg.saldenBis = saldenBis;
    } else {
        saldenEintragen(sp.kontext, *sp.pers, sp.personen, saldenBis);
    }
}

// The vehicle and machine lines.
void fahrzeugzeilenSchreiben(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    Cursor &af = *sp.af;
    const QString eigene = dispositionsschluessel(sp.auftrag, sp.nr);
    const QString ustFuma = o.plan ? QString() : ustCode(sp, "FUMA");
    for (const Entwurfszeile *z : inSchreibfolge(sp.e.fuma)) {
        const QString kopf = zeilenkopf(sp, *z);
        const QString schluessel = kopf + schluesselfeld(z->text("fuma_nr"), 20) + schluesselfeld(z->text("satzart"), 1)
                                   + QString::number(qRound(z->zahl("lfd_nr"))).rightJustified(6);
        const bool da = vorhanden(sp, af, schluessel, kopf == eigene);
        RowValues w;
        for (const char *f : {"pauschal", "estdsatz", "km", "ekmsatz", "egesamtbg"})
            w.insert(QString::fromLatin1(f), z->werte.value(QString::fromLatin1(f)));
        w.insert(QStringLiteral("ustc_nr"), o.plan ? z->text("ustc_nr") : ustFuma);
        if (z->zustand == zustand::Neu) {
            if (da)
                throw Abbruch{kDoppelt};
            for (const char *f : {"fuma_nr", "satzart", "fmgp_nr", "ebereitsatz", "anzstd"})
                w.insert(QString::fromLatin1(f), z->werte.value(QString::fromLatin1(f)));
            w.insert(QStringLiteral("auft_nr"), sp.auftrag);
            w.insert(QStringLiteral("disp_nr"), sp.nr);
            w.insert(QStringLiteral("lfd_nr"), 1);
            w.insert(QStringLiteral("dispdat"), sp.tag);
            pruefen(af.append(w));
        } else if (!da) {
            throw Abbruch{QStringLiteral("Der Datensatz konnte in der AUFTFUMA nicht gelesen werden")};
        } else if (z->zustand == zustand::Geaendert) {
            w.insert(QStringLiteral("anzstd"), glTimeExact(z->zahl("anzstd")));
            for (const QString &f : o.fumaFelder)
                w.insert(f.toLower(), z->werte.value(f.toLower()));
            pruefen(af.replace(w));
        } else {
            pruefen(af.remove());
        }
    }
}

// The material lines with their stock movements, each staged line by its state (fixed-price lines and the
// replaced kinds passed over); a new line numbered past the highest stored and staged.
void materialzeilenSchreiben(Speicherung &sp)
{
    Cursor &aa = *sp.aa;
    const QString eigene = dispositionsschluessel(sp.auftrag, sp.nr);
    int hoechste = 0;
    bool hoechsteGelesen = false;
    QSet<int> belegt;
    for (const Entwurfszeile &z : sp.e.arti)
        if (z.zustand != zustand::Neu)
            belegt.insert(qRound(z.zahl("lfd_nr")));
    for (const Entwurfszeile *z : inSchreibfolge(sp.e.arti)) {
        if (qRound(z->zahl("artiart")) == 4 || sp.o.ersetzteArten.contains(qRound(z->zahl("artiart"))))
            continue;
        int lfd = qRound(z->zahl("lfd_nr"));
        if (z->zustand == zustand::Neu) {
            if (!hoechsteGelesen) {
                // under a freshly drawn number that holds nothing stored (the one statement after the number's
                // lock said so) no line is stored: not read again
                if (!sp.ohneSuche.contains(&aa)) {
                    auto h = bhLetzteLfd_nr(sp.auftrag, sp.nr);
                    if (!h)
                        throw Abbruch{h.error().text};
                    hoechste = *h;
                }
                for (int b : std::as_const(belegt))
                    hoechste = qMax(hoechste, b);
                hoechsteGelesen = true;
            }
            if (lfd <= hoechste || belegt.contains(lfd))
                lfd = hoechste + 1;
            hoechste = qMax(hoechste, lfd);
            belegt.insert(lfd);
            sp.erg.materialLfd.insert(z->satz, lfd);
        }
        const QString kopf = zeilenkopf(sp, *z);
        const QString schluessel = kopf + QString::number(lfd).rightJustified(6);
        const bool da = vorhanden(sp, aa, schluessel, kopf == eigene);
        RowValues w;
        for (const char *f : {"kalkmenge", "liefermenge", "lieferdat", "eeinzelpreis", "bez", "lort_nr", "einheit",
                              "artiart", "ustc_nr"})
            w.insert(QString::fromLatin1(f), z->werte.value(QString::fromLatin1(f)));
        if (z->zustand == zustand::Neu && sp.o.kopienOhneBestand) {
            // a copy: every staged field of the table, its own key, no stock
            if (da)
                throw Abbruch{kDoppelt};
            const auto def = sp.s.tableDef(QStringLiteral("auftarti"));
            if (!def)
                throw Abbruch{QStringLiteral("Die Tabelle AUFTARTI ist nicht vorhanden.")};
            RowValues kopie;
            for (const vz::db::FieldDef &f : def->fields)
                if (z->werte.contains(f.name))
                    kopie.insert(f.name, z->werte.value(f.name));
            kopie.insert(QStringLiteral("auft_nr"), sp.auftrag);
            kopie.insert(QStringLiteral("disp_nr"), sp.nr);
            kopie.insert(QStringLiteral("lfd_nr"), lfd);
            pruefen(aa.append(kopie));
            if (kopf == eigene)
                sp.neueMaterialzeilen.insert(lfd);
            continue;
        }
        if (z->zustand == zustand::Neu) {
            if (da)
                throw Abbruch{kDoppelt};
            w.insert(QStringLiteral("auft_nr"), sp.auftrag);
            w.insert(QStringLiteral("disp_nr"), sp.nr);
            w.insert(QStringLiteral("dispdat"), sp.tag);
            w.insert(QStringLiteral("lfd_nr"), lfd);
            w.insert(QStringLiteral("arti_nr"), z->text("arti_nr"));
            w.insert(QStringLiteral("miete"), false);
            pruefen(aa.append(w));
            if (kopf == eigene)
                sp.neueMaterialzeilen.insert(lfd);
            bestandBuchen(sp.s, z->text("lort_nr"), z->text("arti_nr"), z->zahl("liefermenge"), z->zahl("eeinzelpreis"),
                          sp.tag);
            continue;
        }
        if (!da)
            throw Abbruch{QStringLiteral("Der Datensatz konnte in der AUFTARTI nicht gelesen werden")};
        const qint64 satz = aa.recno();
        const QString artikel = aa.text("arti_nr");
        const QDate zeilentag = aa.date("dispdat");
        const int bewegung = aa.flag("miete") ? 5 : 2; // a rent line moves as rent
        bestandBuchen(sp.s, aa.text("lort_nr"), artikel, -aa.number("liefermenge"), aa.number("eeinzelpreis"), zeilentag,
                      bewegung);
        pruefen(aa.go(satz));
        if (z->zustand == zustand::Geaendert) {
            pruefen(aa.replace(w));
            bestandBuchen(sp.s, z->text("lort_nr"), artikel, z->zahl("liefermenge"), z->zahl("eeinzelpreis"), zeilentag,
                          bewegung);
        } else {
            pruefen(aa.remove());
        }
    }
}

// The replaced kinds (Schreiboptionen::ersetzteArten): the stored lines go (stock back), the staged ones come
// anew, numbered 1 to n.
void ersetzteArtenSchreiben(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    if (o.ersetzteArten.isEmpty())
        return;
    Cursor &aa = *sp.aa;
    QSet<int> andere; // running numbers of the lines of other kinds
    QList<qint64> weg;
    // under a freshly drawn number that holds nothing stored the disposition's lines are those this save appended
    // (of other kinds): not sought
    const bool nurNeue = sp.ohneSuche.contains(&aa);
    if (nurNeue)
        andere = sp.neueMaterialzeilen;
    auto r = nurNeue ? vz::db::Result<bool>(false)
                     : aa.seek(dispositionsschluessel(sp.auftrag, sp.nr), vz::db::SeekMode::Prefix, false);
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    for (bool da = *r; da && aa.onRow();) {
        if (schluesselfeld(aa.text("auft_nr"), 20) != sp.auftrag || qRound(aa.number("disp_nr")) != sp.nr)
            break;
        if (!aa.isDeleted()) {
            if (o.ersetzteArten.contains(qRound(aa.number("artiart"))))
                weg.append(aa.recno());
            else
                andere.insert(qRound(aa.number("lfd_nr")));
        }
        pruefen(aa.skip());
    }
    for (qint64 satz : std::as_const(weg)) {
        pruefen(aa.go(satz));
        if (qRound(aa.number("artiart")) < 4)
            bestandBuchen(sp.s, aa.text("lort_nr"), aa.text("arti_nr"), -aa.number("liefermenge"),
                          aa.number("eeinzelpreis"), aa.date("dispdat"), aa.flag("miete") ? 5 : 2);
        pruefen(aa.go(satz));
        pruefen(aa.remove());
    }
    const auto def = sp.s.tableDef(QStringLiteral("auftarti"));
    if (!def)
        throw Abbruch{QStringLiteral("Die Tabelle AUFTARTI ist nicht vorhanden.")};
    int lfd = 0;
    for (const Entwurfszeile &z : sp.e.arti) {
        const int art = qRound(z.zahl("artiart"));
        if (!o.ersetzteArten.contains(art) || z.zustand == zustand::Geloescht || z.zustand == zustand::Anzeige)
            continue;
        do
            ++lfd;
        while (andere.contains(lfd));
        RowValues w;
        for (const vz::db::FieldDef &f : def->fields)
            if (z.werte.contains(f.name))
                w.insert(f.name, z.werte.value(f.name));
        w.insert(QStringLiteral("auft_nr"), sp.auftrag);
        w.insert(QStringLiteral("disp_nr"), sp.nr);
        w.insert(QStringLiteral("dispdat"), sp.tag);
        w.insert(QStringLiteral("lfd_nr"), lfd);
        w.insert(QStringLiteral("miete"), o.miete);
        pruefen(aa.append(w));
        sp.erg.materialLfd.insert(z.satz, lfd);
        if (art < 4)
            bestandBuchen(sp.s, z.text("lort_nr"), z.text("arti_nr"), z.zahl("liefermenge"), z.zahl("eeinzelpreis"),
                          sp.tag, o.miete ? 5 : 2);
    }
}

// The order's status and the request behind it; the staged closing of the order.
void auftragsstatusSchreiben(Speicherung &sp)
{
    const Schreiboptionen &o = sp.o;
    Cursor &kopf = *sp.kopf;
    aufSatz(kopf, sp.kopfSatz);
    if (o.tour.auftragDisponieren) {
        if (sp.kopfStatus < 2)
            pruefen(kopf.replace(QStringLiteral("status"), 2));
    } else if (o.plan) {
        if (sp.kopfStatus < 2)
            pruefen(kopf.replace(QStringLiteral("status"), 2));
    } else if (sp.kopfStatus <= 2 && !o.auftragsstatusBleibt) {
        pruefen(kopf.replace(QStringLiteral("status"), 4));
        if (sp.anfrage != 0)
            anfrageMelden(sp, 6, sp.tag);
    }
    if (qRound(sp.e.auft.zahl("status")) == 3 && sp.kopfStatus != 3 && !o.tour.auftragDisponieren) {
        aufSatz(kopf, sp.kopfSatz);
        const QDate erledigt = o.abschlussdatum == Schreiboptionen::Abschlussdatum::Heute ? o.heute : sp.tag;
        const QDate gemeldet = o.abschlussdatum == Schreiboptionen::Abschlussdatum::Gemischt ? o.heute : erledigt;
        pruefen(kopf.replace({{QStringLiteral("status"), 3},
                              {QStringLiteral("anzeige"), QStringLiteral("9")},
                              {QStringLiteral("erldat"), erledigt}}));
        if (!o.plan)
            pruefen(bhDispositionenErledigen(sp.auftrag, erledigt));
        if (sp.anfrage != 0) {
            if (o.plan)
                anfrageMelden(sp, 6, sp.tag);
            else
                anfrageMelden(sp, 7, gemeldet);
        }
        if (o.abschlussMitPlaenen && sp.s.tableDef(QStringLiteral("auftplan")))
            pruefen(plan_StatErledigt(sp.s, sp.auftrag));
    }
}

} // namespace

Aufrufercursor::Aufrufercursor(Session &sitzung) : m_sitzung(sitzung)
{
    for (const QString &alias : festeAliase())
        if (const Cursor *c = sitzung.cursor(alias))
            m_staende.push_back(standVon(alias, *c));
}

Aufrufercursor::~Aufrufercursor()
{
    // one standing as it stood is left alone (no read); one that had a filter is put back in any case
    for (const Cursorstand &st : m_staende)
        if (Cursor *c = m_sitzung.cursor(st.alias))
            if (c->order().compare(st.ordnung, Qt::CaseInsensitive) != 0 || c->isDescending() != st.absteigend
                || !st.filter.isTrue() || !c->filter().isTrue() || c->recno() != st.satz || c->eof() != st.ende)
                zurueckstellen(*c, st);
}

Dispositionsschreiber::Dispositionsschreiber(std::shared_ptr<Session> sitzung) : m_sitzung(std::move(sitzung)) {}

Dispositionsschreiber::~Dispositionsschreiber()
{
    for (const QString &alias : {QStringLiteral("dswAuftpers"), QStringLiteral("dswPers"), QStringLiteral("dswAuftfuma"),
                                 QStringLiteral("dswAuftarti"), QStringLiteral("dswAuftplan"),
                                 QStringLiteral("dswLiefbewe")})
        if (m_sitzung->cursor(alias))
            m_sitzung->close(alias);
}

bool Dispositionsschreiber::planFrage(const Entwurfswerte &e, const Schreiboptionen &o) const
{
    const QString auftrag = vz::db::trimRight(schluesselfeld(e.disp.text("auft_nr").isEmpty() ? e.auft.text("auft_nr")
                                                                                     : e.disp.text("auft_nr"),
                                                    20));
    double plan = e.disp.zahl("plan_nr");
    if (o.planSchliessen)
        return false; // closed without asking
    if (o.plan) {
        if (e.neu())
            return false;
        auto r = m_sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"plan_nr\" FROM {auftdisp} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?"),
            {auftrag, qRound(e.disp.zahl("disp_nr"))}));
        plan = r && !r->rows.isEmpty() ? r->rows.front().front().toDouble() : 0;
    } else if (e.neu()) {
        return false; // a new disposition's planned job is not asked about (the save of a stored one is)
    }
    if (plan == 0 || !m_sitzung->tableDef(QStringLiteral("auftplan")))
        return false;
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"planstatus\" FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"),
        {auftrag, plan}));
    return r && !r->rows.isEmpty() && qRound(r->rows.front().front().toDouble()) != 9;
}

Schreibergebnis Dispositionsschreiber::schreiben(const Entwurfswerte &e, const Schreiboptionen &optionen)
{
    Schreiboptionen o = optionen;
    if (!o.heute.isValid())
        o.heute = vz::Clock::today();
    if (o.userName.isEmpty())
        o.userName = glUser_Name();
    Schreibergebnis erg;
    erg.neu = e.neu();
    Session &s = *m_sitzung;
    vz::db::CurrentSessionScope aktuell(m_sitzung); // the procedures work on the writer's session
    Tabellen t(s, o.aufrufercursorLassen);
    t.merkeAuswahl();
    vz::mt::Kontext kontext(s, vz::mt::Meldemodus::Sammeln);
    // an outside invoice writes the disposition's head alone: its lines and time values stay as stored
    std::optional<Entwurfswerte> nurKopf;
    if (o.fremdrechnung) {
        nurKopf.emplace(e);
        nurKopf->pers.clear();
        nurKopf->fuma.clear();
        nurKopf->arti.clear();
        nurKopf->zeitwert.clear();
    }
    Speicherung sp(s, nurKopf ? *nurKopf : e, o, t, kontext, erg);
    try {
        datumPruefen(sp);
        tabellenOeffnen(sp);
        ebeneBeginnen(sp);
        lieferscheinzeileLesen(sp);
        auftragLesen(sp);
        dispositionSchreiben(sp);
        lieferscheinzeileVerknuepfen(sp);
        planUndDurchgang(sp);
        kostenSchreiben(sp);
        rechnungSchreiben(sp);
        kostenzeileSchreiben(sp);
        zeitwerteSchreiben(sp);
        personalzeilenSchreiben(sp);
        saldenBuchen(sp);
        fahrzeugzeilenSchreiben(sp);
        materialzeilenSchreiben(sp);
        ersetzteArtenSchreiben(sp);
        auftragsstatusSchreiben(sp);
        // everything in one save inside the level: a failure rolls the whole level back below
        ebeneSchreiben(m_sitzung, t, *sp.ebene);
    } catch (const Abbruch &a) {
        ebeneVerwerfen(sp.ebene, t);
        erg = Schreibergebnis();
        erg.neu = e.neu();
        erg.meldung = a.meldung;
        return erg;
    }
    for (const vz::mt::Meldung &m : kontext.gesammelt())
        erg.hinweise.append(m.text);
    erg.hinweise.append(sp.nachDemCommit);
    erg.ok = true;
    return erg;
}

Schreibergebnis Dispositionsschreiber::saldenSchreiben(const QStringList &personen, const QDate &bis)
{
    Schreibergebnis erg;
    Session &s = *m_sitzung;
    vz::db::CurrentSessionScope aktuell(m_sitzung);
    Tabellen t(s, false);
    vz::mt::Kontext kontext(s, vz::mt::Meldemodus::Sammeln);
    std::optional<vz::db::Transaction> ebene;
    try {
        QStringList sortiert;
        for (const QString &person : personen)
            if (const QString p = schluesselfeld(person, 10); !sortiert.contains(p))
                sortiert.append(p);
        std::sort(sortiert.begin(), sortiert.end());
        if (sortiert.isEmpty()) {
            erg.ok = true;
            return erg;
        }
        Cursor *pers = t.oeffnen(QStringLiteral("dswPers"), QStringLiteral("pers"), QStringLiteral("pers_1"), sortiert.front());
        ebene.emplace(s);
        if (!ebene->ok())
            throw Abbruch{fehlertext(ebene->error())};
        sperren(kontext, sortiert);
        saldenEintragen(kontext, *pers, sortiert, bis);
        ebeneSchreiben(m_sitzung, t, *ebene);
    } catch (const Abbruch &a) {
        ebeneVerwerfen(ebene, t);
        erg.meldung = a.meldung;
        return erg;
    }
    for (const vz::mt::Meldung &m : kontext.gesammelt())
        erg.hinweise.append(m.text);
    erg.ok = true;
    return erg;
}

} // namespace vz::buch
