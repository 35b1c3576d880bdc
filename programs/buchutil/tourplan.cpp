/*
 * Stages a tour in four working cursors of the session and works out when each of its lines runs.
 * After erstellen() has made the cursors, cursorfuellen() loads the stored lines, tourLegen()
 * places them one after another around the breaks, and tourrechnen() joins the two and writes the
 * result back. Persons and vehicles are added singly or by team, and zeitwertefuellen() then puts
 * day figures on the persons already staged. The cursors are the shared state: methods find them
 * by alias, move their position as they read, and those that cannot work without them answer an
 * error if they are not there.
 */
#include "programs/buchutil/tourplan.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"

#include <algorithm>

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Status;

namespace vz::buch {

namespace {

const QString kPlan = QStringLiteral("curTourplan");
// Second copy of the rows last laid out by tourrechnen(), with the same fields as the plan cursor.
const QString kRech = QStringLiteral("curTourRech");
const QString kPersonen = QStringLiteral("curPersonen");
const QString kFuma = QStringLiteral("curFuma");

// The field names must stay in step with zeilenwerte() and zeileVon(), which write and read the
// rows by name. There is one FUMADAUER column for each of the five entries of
// Tourzeile::fumadauer.
const QString kZeilenfelder = QStringLiteral(
    "TOUR_NR C (10),BEZ C (100),ORTSBEZ C (30),STRABEZ C (30),OBJEBEZ C (50),KOSTBEZ C (50),AARTBEZ C (50),"
    "ZEIT C (20),DAUER N (5,0),AUFT_NR C (20),ORTS_NR I,STRA_NR C (10),OBJE_NR C (20),KOST_NR C (20),"
    "AART_NR C (10),VON C (6),BIS C (6),FUMADAUER1 N (5,0),FUMADAUER2 N (5,0),FUMADAUER3 N (5,0),"
    "FUMADAUER4 N (5,0),FUMADAUER5 N (5,0),PROZ N (6,2)");

using intern::fehler;

// A time text of six characters; an empty field is 00:00 of the booking day.
QString zeittext(const QString &t)
{
    if (mtZeitEmpty(t))
        return QStringLiteral("00:00 ");
    // Position six belongs to the time: cursorfuellen() puts one character of `vonfv` or `bisfv`
    // there, so the text is padded to six and not trimmed.
    return t.left(6).leftJustified(6, u' ');
}

int minute(const QString &t)
{
    return mtZeitInMinuten(zeittext(t));
}

// Shared minutes of two spans, never negative: 480 to 600 and 540 to 570 give 30, while spans that
// only touch, such as 480 to 540 and 540 to 570, give 0.
int schnitt(int a1, int e1, int a2, int e2)
{
    return qMax(0, qMin(e1, e2) - qMax(a1, a2));
}

RowValues zeilenwerte(const Tourzeile &z)
{
    RowValues w{{QStringLiteral("tour_nr"), z.tour_nr}, {QStringLiteral("bez"), z.bez},
                {QStringLiteral("ortsbez"), z.ortsbez}, {QStringLiteral("strabez"), z.strabez},
                {QStringLiteral("objebez"), z.objebez}, {QStringLiteral("kostbez"), z.kostbez},
                {QStringLiteral("aartbez"), z.aartbez}, {QStringLiteral("zeit"), z.zeit},
                {QStringLiteral("dauer"), z.dauer},     {QStringLiteral("auft_nr"), z.auft_nr},
                {QStringLiteral("orts_nr"), z.orts_nr}, {QStringLiteral("stra_nr"), z.stra_nr},
                {QStringLiteral("obje_nr"), z.obje_nr}, {QStringLiteral("kost_nr"), z.kost_nr},
                {QStringLiteral("aart_nr"), z.aart_nr}, {QStringLiteral("von"), z.von},
                {QStringLiteral("bis"), z.bis},         {QStringLiteral("proz"), z.proz}};
    // The array counts from 0, the columns from 1: fumadauer[0] goes to `fumadauer1`.
    for (int n = 0; n < 5; ++n)
        w.insert(QStringLiteral("fumadauer%1").arg(n + 1), z.fumadauer[std::size_t(n)]);
    return w;
}

// The reverse of zeilenwerte(), read from the row the cursor stands on. Texts lose their padding
// and whole numbers are rounded from the numeric field.
Tourzeile zeileVon(const Cursor &c)
{
    const auto t = [&](const char *f) { return c.value(QString::fromLatin1(f)).toString().trimmed(); };
    const auto n = [&](const char *f) { return qRound(c.value(QString::fromLatin1(f)).toDouble()); };
    Tourzeile z;
    z.tour_nr = t("tour_nr");
    z.bez = t("bez");
    z.ortsbez = t("ortsbez");
    z.strabez = t("strabez");
    z.objebez = t("objebez");
    z.kostbez = t("kostbez");
    z.aartbez = t("aartbez");
    // Trimmed only on the right, because the characters of this text have fixed places counted
    // from the left.
    z.zeit = vz::db::trimRight(c.value(QStringLiteral("zeit")).toString());
    z.dauer = n("dauer");
    z.auft_nr = t("auft_nr");
    z.orts_nr = n("orts_nr");
    z.stra_nr = t("stra_nr");
    z.obje_nr = t("obje_nr");
    z.kost_nr = t("kost_nr");
    z.aart_nr = t("aart_nr");
    // Not trimmed like the other texts: the sixth character must survive the round trip through
    // the cursor.
    z.von = c.value(QStringLiteral("von")).toString().leftJustified(6, u' ');
    z.bis = c.value(QStringLiteral("bis")).toString().leftJustified(6, u' ');
    for (int i = 0; i < 5; ++i)
        z.fumadauer[std::size_t(i)] = qRound(c.value(QStringLiteral("fumadauer%1").arg(i + 1)).toDouble());
    z.proz = c.value(QStringLiteral("proz")).toDouble();
    return z;
}

// Gathers the record numbers first and removes them in one call, so that no row disappears from
// under the walk. An empty cursor counts as success.
Status alleWeg(Cursor &c)
{
    QList<qint64> saetze;
    for (Status st = c.first(); st && c.onRow(); st = c.skip())
        saetze.append(c.recno());
    return saetze.isEmpty() ? Status() : c.removeRecords(saetze);
}

} // namespace

QString tourpause()
{
    return QStringLiteral("PAUSE");
}

// The name alone marks a break row, there is no flag for it. A line whose `bez` is this word is
// therefore treated as a break and dropped at the next layout.
bool Tourzeile::pause() const
{
    return bez.trimmed() == tourpause();
}

// Stands in place of the name when a person or vehicle has no master row; the entry is staged all
// the same.
QString tourFehlt()
{
    return QStringLiteral(">>>>> Fehlt <<<<<");
}

int tourAnteil(int arbeitsminuten, double proz)
{
    return qRound(glRound(arbeitsminuten * proz / 100.0, 0));
}

// Span and working time of a tour. From 08:00 to 16:30 with a break from 12:00 to 12:30 the span
// is 510 minutes, the cut 30 and the work 480. With `nurDauer` the times are ignored and `dauer`
// serves as both.
Tourdauern tourdauern(const Tourzeiten &z, bool nurDauer, int dauer)
{
    Tourdauern d;
    if (nurDauer) {
        d.spanne = dauer;
        d.arbeit = dauer;
    } else {
        const QString s = zeittext(z.von), e = zeittext(z.bis);
        d.spanne = mtDauerInMinuten(s, e);
        // Only the part of a break that lies within the tour is deducted, and a break without
        // positive length is not looked at, so empty break fields cost nothing.
        if (mtDauerInMinuten(zeittext(z.pause1von), zeittext(z.pause1bis)) > 0)
            d.schnitt1 = mtZeitpaarSchnitt(s, e, zeittext(z.pause1von), zeittext(z.pause1bis));
        if (mtDauerInMinuten(zeittext(z.pause2von), zeittext(z.pause2bis)) > 0)
            d.schnitt2 = mtZeitpaarSchnitt(s, e, zeittext(z.pause2von), zeittext(z.pause2bis));
        d.arbeit = d.spanne - d.schnitt1 - d.schnitt2;
    }
    d.spanneStd = mtMinutenInStunden(d.spanne);
    d.arbeitStd = mtMinutenInStunden(d.arbeit);
    return d;
}

// Lays the lines end to end from the tour's start and puts break rows where a break falls. It
// works on lists only and touches no cursor. In percent mode the minutes shared out are the sum of
// the incoming `dauer` values, so these must be filled in beforehand even though each line's own
// value is then replaced by its share.
Tourlayout tourLegen(const Tourzeiten &zeiten, const QList<Tourzeile> &eingabe, bool prozent)
{
    Tourlayout out;
    QList<Tourzeile> linien;
    // Break rows of an earlier layout are dropped and made anew below, so a tour can be laid out
    // repeatedly without its breaks piling up.
    for (const Tourzeile &z : eingabe)
        if (!z.pause())
            linien.append(z);
    // Without a work line `gelegt` stays false, which tells tourrechnen() to leave the cursors
    // alone.
    if (linien.isEmpty())
        return out;
    out.gelegt = true;

    struct Pause {
        int von = 0, bis = 0;
    };
    QList<Pause> pausen;
    for (const auto &[von, bis] : {std::pair{zeiten.pause1von, zeiten.pause1bis}, std::pair{zeiten.pause2von, zeiten.pause2bis}}) {
        const int laenge = mtDauerInMinuten(zeittext(von), zeittext(bis));
        // The end is start plus length, so an entry in this list always ends after it begins.
        if (laenge > 0)
            pausen.append({minute(von), minute(von) + laenge});
    }

    int summe = 0;
    for (const Tourzeile &z : std::as_const(linien))
        summe += z.dauer;
    // `c` is the running clock in minutes, the point where the next line starts; `n` counts the
    // work minutes actually laid, without breaks.
    int c = minute(zeiten.von);
    int n = 0;
    const QString tourNr = linien.front().tour_nr;

    // Gives a row new times and everything that depends on them. All five vehicle durations are
    // set to the row's length, so values entered for single vehicles do not outlast a new layout.
    const auto zeile = [](Tourzeile z, int von, int bis) {
        z.von = mtMinutenInZeit(von);
        z.bis = mtMinutenInZeit(bis);
        z.zeit = z.von + QStringLiteral(" - ") + z.bis;
        z.dauer = bis - von;
        z.fumadauer.fill(z.dauer);
        return z;
    };
    // Carries only tour number, name and times; the order and place fields stay at their defaults.
    const auto pausenzeile = [&](int von, int bis) {
        Tourzeile p;
        p.tour_nr = tourNr;
        p.bez = tourpause();
        return zeile(p, von, bis);
    };

    for (const Tourzeile &linie : std::as_const(linien)) {
        const int d = prozent ? tourAnteil(summe, linie.proz) : linie.dauer;
        struct Stueck {
            int von, bis;
            bool pause;
        };
        // A line starts as one piece and is split by the breaks. A line of 120 minutes from 08:00
        // with a break from 09:00 to 09:30 becomes work 480 to 540, break 540 to 570 and work 570
        // to 630: still 120 minutes of work, ending half an hour later.
        QList<Stueck> stuecke{{c, c + d, false}};
        // Each break is tested only against the last piece, the one after the breaks already
        // placed. This relies on the first break lying before the second.
        for (const Pause &p : std::as_const(pausen)) {
            Stueck letztes = stuecke.takeLast();
            // a piece that would begin inside the break begins at its end
            if (letztes.bis > letztes.von && letztes.von >= p.von && letztes.von < p.bis) {
                stuecke.append({letztes.von, p.bis, true});
                // The work keeps its length and moves behind the break: a piece from 550 to 580 in
                // a break from 540 to 570 becomes a break row 550 to 570 and work from 570 to 600.
                letztes = {p.bis, letztes.bis + (p.bis - letztes.von), false};
            }
            if (schnitt(letztes.von, letztes.bis, p.von, p.bis) > 0) {
                stuecke.append({letztes.von, p.von, false});
                stuecke.append({p.von, p.bis, true});
                stuecke.append({p.bis, letztes.bis + (p.bis - p.von), false});
            } else {
                // A piece that ends exactly where the break begins is left whole. The break row
                // then appears with the next line, and not at all if no line follows.
                stuecke.append(letztes);
            }
        }
        for (const Stueck &s : std::as_const(stuecke)) {
            // The clock moves on for break pieces too, so the next line starts behind them.
            c = s.bis;
            // A line of 0 minutes produces no row and is missing from the result.
            if (s.bis == s.von)
                continue;
            if (s.pause) {
                out.zeilen.append(pausenzeile(s.von, s.bis));
            } else {
                out.zeilen.append(zeile(linie, s.von, s.bis));
                n += s.bis - s.von;
            }
        }
    }

    // the rounding difference goes to the last work row
    if (n != summe) {
        // Only rounded percentage shares lead here. With a sum of 100 and three lines of 33.33
        // percent, 33 minutes each make 99, and the last row is extended to 34 with its end time
        // moved by one minute.
        for (auto it = out.zeilen.rbegin(); it != out.zeilen.rend(); ++it) {
            if (it->pause())
                continue;
            const int diff = summe - n;
            if (it->dauer >= diff)
                c += diff;
            *it = zeile(*it, minute(it->von), c);
            break;
        }
        n = summe;
    }
    out.summe = n;
    return out;
}

// ---- the working cursors

Tourcursor::Tourcursor(std::shared_ptr<vz::db::Session> sitzung) : m_sitzung(std::move(sitzung)) {}

// The writer and the draft, both made for this session, are let go before the working cursors are
// closed. The tables opened by erstellen() are not closed here.
Tourcursor::~Tourcursor()
{
    m_schreiber.reset();
    m_entwurf.reset();
    for (const QString &a : {kPlan, kRech, kPersonen, kFuma})
        if (m_sitzung->cursor(a))
            m_sitzung->close(a);
}

Result<Buchungsentwurf *> Tourcursor::buchungsentwurf()
{
    // one left with changes (a level around the last booking rolled back) is made anew
    return Buchungsentwurf::bereithalten(m_entwurf, *m_sitzung);
}

void Tourcursor::buchungsentwurfVerwerfen() { m_entwurf.reset(); }

// Made at the first call and then kept until the destructor, so bookings through the same
// Tourcursor share one writer.
Dispositionsschreiber &Tourcursor::schreiber()
{
    if (!m_schreiber)
        m_schreiber = std::make_unique<Dispositionsschreiber>(m_sitzung);
    return *m_schreiber;
}

// Must run before the other cursor methods. It creates the four working cursors, sets the orders
// in which persons and vehicles are read, and opens the lookup tables.
Status Tourcursor::erstellen()
{
    for (const QString &a : {kPlan, kRech})
        if (auto c = m_sitzung->createCursor(a, kZeilenfelder); !c)
            return c.error();
    if (auto c = m_sitzung->createCursor(kPersonen,
                                          QStringLiteral("PERS_NR C (10),NAME C (50),UK C (3),VONUHR C (5),BISUHR C (5),"
                                                         "SOLL N (8,2),IST N (8,2),FEHL N (8,2),SALDO N (10,2)"),
                                          {{QStringLiteral("personen_1"), QStringLiteral("name")}});
        !c)
        return c.error();
    if (auto c = m_sitzung->createCursor(kFuma, QStringLiteral("FUMA_NR C (20),SATZART C (1),BEZ C (50)"),
                                          {{QStringLiteral("curfuma_1"), QStringLiteral("satzart+fuma_nr")}});
        !c)
        return c.error();
    // From here on persons are read by name and vehicles by kind and number, whatever order they
    // were added in.
    if (Cursor *p = m_sitzung->cursor(kPersonen); p)
        if (const Status st = p->setOrder(QStringLiteral("personen_1")); !st)
            return st;
    if (Cursor *f = m_sitzung->cursor(kFuma); f)
        if (const Status st = f->setOrder(QStringLiteral("curfuma_1")); !st)
            return st;
    // the tables the names and the persons' day figures are read from
    const std::pair<const char *, const char *> tabellen[] = {
        {"ortsteil", "ortsteil"}, {"strasse", "strasse"}, {"obje", "obje"}, {"kost", "kost"},
        {"aart", "aart"},         {"pers", "pers"},       {"mtpers", "pers"}};
    // `mtpers` is a second alias on the table `pers`, with a position of its own.
    for (const auto &[alias, tabelle] : tabellen) {
        const QString a = QString::fromLatin1(alias), t = QString::fromLatin1(tabelle);
        // An alias the session already has open is used as it is, and a table the session does not
        // know is passed over without an error.
        if (m_sitzung->cursor(a) || !m_sitzung->tableDef(t))
            continue;
        if (auto c = m_sitzung->use(t, a, vz::db::CursorOptions::ordered(t + QStringLiteral("_1"))); !c)
            return c.error();
    }
    return {};
}

// Replaces the staged lines by those stored for the tour. For kind "Z" the stored minutes count
// and their sum is returned; for other kinds each line gets its share of `arbeitsminuten`, and
// that same figure is returned, not the sum of the rounded shares. `von` and `bis` are not filled
// here, only the display text; tourrechnen() sets them.
Result<int> Tourcursor::cursorfuellen(const QString &tourNr, const QString &art, int arbeitsminuten, bool nurDauer)
{
    Cursor *plan = m_sitzung->cursor(kPlan);
    if (!plan)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    // Emptied before the query, so a tour without stored lines, or a failing query, leaves no
    // lines of the previous tour behind.
    if (const Status st = alleWeg(*plan); !st)
        return st.error();
    const bool zeit = art.trimmed() == QLatin1String("Z");
    // The record number comes last in the order, so that lines with equal start times keep a fixed
    // sequence.
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"tour_nr\", \"bez\", \"auft_nr\", \"aart_nr\", \"obje_nr\", \"kost_nr\", \"stra_nr\", "
                       "\"orts_nr\", \"von\", \"vonfv\", \"bis\", \"bisfv\", \"dauer\", \"proz\" FROM {tourplan} "
                       "WHERE \"tour_nr\" = ? ORDER BY \"von\", \"vonfv\", \"vz_recno\""),
        {vz::db::trimRight(schluesselfeld(tourNr, 10))}));
    if (!r)
        return r.error();
    int summe = 0;
    // The name lookups below take no session argument, so this session is made the current one
    // while they run.
    vz::db::CurrentSessionScope aktuell(m_sitzung);
    for (const QList<QVariant> &w : r->rows) {
        Tourzeile z;
        z.tour_nr = w[0].toString().trimmed();
        z.bez = w[1].toString().trimmed();
        z.auft_nr = w[2].toString().trimmed();
        z.aart_nr = w[3].toString().trimmed();
        z.obje_nr = w[4].toString().trimmed();
        z.kost_nr = w[5].toString().trimmed();
        z.stra_nr = w[6].toString().trimmed();
        z.orts_nr = w[7].toInt();
        // Builds the layout used by tourLegen(): five characters of time and one of flag on each
        // side of the dash. A tour known only by its duration has no times to show.
        if (!nurDauer)
            z.zeit = w[8].toString().left(5).leftJustified(5) + w[9].toString().left(1).leftJustified(1)
                     + QStringLiteral(" - ") + w[10].toString().left(5).leftJustified(5)
                     + w[11].toString().left(1).leftJustified(1);
        z.proz = w[13].toDouble();
        z.dauer = zeit ? qRound(w[12].toDouble()) : tourAnteil(arbeitsminuten, z.proz);
        z.fumadauer.fill(z.dauer);
        z.ortsbez = bhOrtsbez(z.orts_nr).trimmed();
        z.strabez = bhStrabez(z.stra_nr).trimmed();
        z.objebez = bhObjebez(z.obje_nr, 1).trimmed();
        z.kostbez = bhKostbez(z.kost_nr).trimmed();
        z.aartbez = bhAartbez(z.aart_nr).trimmed();
        summe += z.dauer;
        if (const Status st = plan->append(zeilenwerte(z)); !st)
            return st.error();
    }
    (void)plan->first();
    return zeit ? summe : arbeitsminuten;
}

// Reads all rows in cursor order, break rows included. Although const, it moves the position and
// leaves the cursor behind the last row.
Result<QList<Tourzeile>> Tourcursor::zeilen() const
{
    Cursor *plan = m_sitzung->cursor(kPlan);
    if (!plan)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    QList<Tourzeile> out;
    for (Status st = plan->first(); st && plan->onRow(); st = plan->skip())
        out.append(zeileVon(*plan));
    return out;
}

// Replaces the whole content, so `zeilen` must hold the complete tour and not just changed rows.
Status Tourcursor::zeilenSetzen(const QList<Tourzeile> &zeilen)
{
    Cursor *plan = m_sitzung->cursor(kPlan);
    if (!plan)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    if (const Status st = alleWeg(*plan); !st)
        return st;
    for (const Tourzeile &z : zeilen)
        if (const Status st = plan->append(zeilenwerte(z)); !st)
            return st;
    (void)plan->first();
    return {};
}

// Computes the layout and stores it in the plan cursor. Unless the kind is "Z", the lines are
// first loaded again from the table, which discards changes made in the cursor; for "Z" the staged
// lines are taken as they stand.
Result<Tourlayout> Tourcursor::tourrechnen(const QString &tourNr, const QString &art, const Tourzeiten &zeiten,
                                          int arbeitsminuten)
{
    const bool prozent = art.trimmed() != QLatin1String("Z");
    if (prozent) {
        // A negative value asks for the working time to be derived from the header's times and
        // breaks; 0 is taken literally.
        const int arbeit = arbeitsminuten >= 0 ? arbeitsminuten : tourdauern(zeiten).arbeit;
        if (auto r = cursorfuellen(tourNr, art, arbeit); !r)
            return r.error();
    }
    auto z = zeilen();
    if (!z)
        return z.error();
    Tourlayout l = tourLegen(zeiten, *z, prozent);
    if (!l.gelegt)
        return l;
    if (const Status st = zeilenSetzen(l.zeilen); !st)
        return st.error();
    // The copy is made only if the second cursor exists; it must be emptied first, or rows of the
    // previous layout would remain.
    if (Cursor *rech = m_sitzung->cursor(kRech)) {
        if (const Status st = alleWeg(*rech); !st)
            return st.error();
        for (const Tourzeile &t : std::as_const(l.zeilen))
            if (const Status st = rech->append(zeilenwerte(t)); !st)
                return st.error();
    }
    return l;
}

Result<QList<Tourperson>> Tourcursor::personen() const
{
    Cursor *c = m_sitzung->cursor(kPersonen);
    if (!c)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    QList<Tourperson> out;
    for (Status st = c->first(); st && c->onRow(); st = c->skip()) {
        Tourperson p;
        p.pers_nr = c->value(QStringLiteral("pers_nr")).toString().trimmed();
        p.name = c->value(QStringLiteral("name")).toString().trimmed();
        p.uk = c->value(QStringLiteral("uk")).toString().trimmed();
        p.soll = c->value(QStringLiteral("soll")).toDouble();
        p.ist = c->value(QStringLiteral("ist")).toDouble();
        p.fehl = c->value(QStringLiteral("fehl")).toDouble();
        p.saldo = c->value(QStringLiteral("saldo")).toDouble();
        out.append(p);
    }
    return out;
}

Result<QList<Tourfahrzeug>> Tourcursor::fahrzeuge() const
{
    Cursor *c = m_sitzung->cursor(kFuma);
    if (!c)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    QList<Tourfahrzeug> out;
    for (Status st = c->first(); st && c->onRow(); st = c->skip())
        out.append({c->value(QStringLiteral("fuma_nr")).toString().trimmed(),
                    c->value(QStringLiteral("satzart")).toString().trimmed(),
                    c->value(QStringLiteral("bez")).toString().trimmed()});
    return out;
}

// True means a row was added. A blank number or a person already staged gives false without an
// error, so teams can be added on top of single persons. The day figures are not filled until
// zeitwertefuellen() runs.
Result<bool> Tourcursor::personHinzufuegen(const QString &persNr)
{
    Cursor *c = m_sitzung->cursor(kPersonen);
    if (!c)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    const QString nr = persNr.trimmed();
    if (nr.isEmpty())
        return false;
    // The cursor is ordered by name, so a number is looked for by walking all rows.
    for (Status st = c->first(); st && c->onRow(); st = c->skip())
        if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == nr)
            return false;
    QString name = tourFehlt();
    auto r = m_sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"), {nr}));
    if (!r)
        return r.error();
    if (!r->rows.isEmpty())
        name = r->rows.front()[0].toString().trimmed() + QStringLiteral(", ") + r->rows.front()[1].toString().trimmed();
    if (const Status st = c->append({{QStringLiteral("pers_nr"), nr}, {QStringLiteral("name"), name}}); !st)
        return st.error();
    return true;
}

// Works like personHinzufuegen(), but a vehicle is identified by kind and number together: the
// same number under another kind is a further entry.
Result<bool> Tourcursor::fahrzeugHinzufuegen(const QString &satzart, const QString &fumaNr)
{
    Cursor *c = m_sitzung->cursor(kFuma);
    if (!c)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    const QString nr = fumaNr.trimmed(), art = satzart.trimmed();
    if (nr.isEmpty())
        return false;
    for (Status st = c->first(); st && c->onRow(); st = c->skip())
        if (c->value(QStringLiteral("fuma_nr")).toString().trimmed() == nr
            && c->value(QStringLiteral("satzart")).toString().trimmed() == art)
            return false;
    QString bez = tourFehlt();
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"bez1\", \"bez2\", \"bez3\" FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
        {art, nr}));
    if (!r)
        return r.error();
    // Only the filled name parts are joined, so no double blanks arise. A master row with three
    // empty parts gives an empty name, not the marker for a missing one.
    if (!r->rows.isEmpty()) {
        QStringList teile;
        for (const QVariant &v : r->rows.front())
            if (!v.toString().trimmed().isEmpty())
                teile.append(v.toString().trimmed());
        bez = teile.join(u' ');
    }
    if (const Status st = c->append({{QStringLiteral("fuma_nr"), nr}, {QStringLiteral("satzart"), art},
                                     {QStringLiteral("bez"), bez}});
        !st)
        return st.error();
    return true;
}

Status Tourcursor::teamfahrzeugfuellen(const QString &teamNr)
{
    if (teamNr.trimmed().isEmpty())
        return {};
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"satzart\", \"fuma_nr\" FROM {tefm} WHERE \"team_nr\" = ? ORDER BY \"satzart\", \"fuma_nr\", \"vz_recno\""),
        {teamNr.trimmed()}));
    if (!r)
        return r.error();
    // Vehicles already staged answer false, which is not an error here; only a real failure stops
    // the loop.
    for (const QList<QVariant> &w : r->rows)
        if (auto a = fahrzeugHinzufuegen(w[0].toString(), w[1].toString()); !a)
            return a.error();
    return {};
}

// Adds a staff team and its vehicles to what is already staged; nothing is removed. A blank or
// unknown team is a success that changes nothing.
Status Tourcursor::teamlesen(const QString &teamNr, const QString &tefmNr)
{
    auto kopf = m_sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"tefm_nr\" FROM {tepekopf} WHERE \"team_nr\" = ?"), {teamNr.trimmed()}));
    if (!kopf)
        return kopf.error();
    if (teamNr.trimmed().isEmpty() || kopf->rows.isEmpty())
        return {};
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"pers_nr\" FROM {tepe} WHERE \"team_nr\" = ? ORDER BY \"pers_nr\", \"vz_recno\""),
        {teamNr.trimmed()}));
    if (!r)
        return r.error();
    for (const QList<QVariant> &w : r->rows)
        if (auto a = personHinzufuegen(w[0].toString()); !a)
            return a.error();
    // A vehicle team passed in takes precedence over the one in the staff team's header.
    const QString fahrzeugteam = tefmNr.trimmed().isEmpty() ? kopf->rows.front()[0].toString().trimmed() : tefmNr.trimmed();
    if (fahrzeugteam.isEmpty())
        return {};
    auto da = m_sitzung->query(
        vz::db::Query(QStringLiteral("SELECT 1 FROM {tefmkopf} WHERE \"team_nr\" = ?"), {fahrzeugteam}));
    if (!da)
        return da.error();
    // Vehicles are read only if the team has a header row in `tefmkopf`; otherwise just the
    // persons have been added.
    return da->rows.isEmpty() ? Status() : teamfahrzeugfuellen(fahrzeugteam);
}

// Writes the day figures of `datum` to each staged person and returns the time grid to use. The
// result starts as `zsonZras` and is replaced by every special day found with a `zson` row, so
// with several the last person in name order decides.
Result<QString> Tourcursor::zeitwertefuellen(vz::mt::Kontext &kontext, const QDate &datum, const QString &zsonZras)
{
    Cursor *c = m_sitzung->cursor(kPersonen);
    Cursor *pers = m_sitzung->cursor(QStringLiteral("pers"));
    if (!c || !pers)
        return fehler(QStringLiteral("Die Tour ist nicht geladen."));
    vz::db::CurrentSessionScope aktuell(m_sitzung);
    QString raster = zsonZras;
    // The record numbers are gathered beforehand, so the loop does not depend on the cursor
    // keeping its place during the calculations.
    QList<qint64> saetze;
    for (Status st = c->first(); st && c->onRow(); st = c->skip())
        saetze.append(c->recno());
    for (qint64 satz : std::as_const(saetze)) {
        if (const Status st = c->go(satz); !st)
            return st.error();
        const QString nr = c->value(QStringLiteral("pers_nr")).toString();
        // Besides testing that the person exists, this puts `pers` on the person's row;
        // mtSondertag() below is given only the alias, not the number.
        auto da = pers->seek(vz::db::trimRight(schluesselfeld(nr, 10)));
        if (!da)
            return da.error();
        // A person without master row stays staged, with the figures left as they were.
        if (!*da)
            continue;
        const bhTageswerte w = bhTageswerte::lesen(bhTagesZeitkontenBerechnen(nr, datum, QString(), 0));
        // The accounts are in minutes, the cursor holds hours: 450 minutes become 7.5.
        const auto stunden = [](double minuten) { return glTimeRound(minuten / 60.0); };
        QString uk;
        const QString sondertage = mtSondertag(kontext, QStringLiteral("pers"), datum);
        // The text holds two codes of ten characters each, at positions 0 and 10, either of which
        // may be blank.
        for (int i = 0; i < 2; ++i) {
            const QString code = sondertage.mid(i * 10, 10);
            if (code.trimmed().isEmpty())
                continue;
            const auto zson = kontext.stammzeile(QStringLiteral("zson"), QStringLiteral("zson_1"), code, true);
            // Only the first code sets the short mark: the first three characters of its name, or
            // "!" if the code has no row in `zson`. The second code can change only the grid.
            if (i == 0)
                uk = zson ? zson->value(QStringLiteral("zbez")).toString().trimmed().left(3) : QStringLiteral("!");
            if (zson)
                raster = zson->value(QStringLiteral("zras_nr")).toString();
        }
        // The calls in between work on the same session, so the row is selected again to make sure
        // the replace below hits this person.
        if (const Status st = c->go(satz); !st)
            return st.error();
        // Missing time is never stored below 0, while the balance keeps its sign.
        if (const Status st = c->replace({{QStringLiteral("soll"), stunden(w.soll)},
                                          {QStringLiteral("ist"), stunden(w.anwesend)},
                                          {QStringLiteral("fehl"), stunden(qMax(0.0, w.fehl))},
                                          {QStringLiteral("saldo"), stunden(w.saldo)},
                                          {QStringLiteral("uk"), uk}});
            !st)
            return st.error();
    }
    (void)c->first();
    return raster;
}

// Removes the rows but keeps the cursors open, so the next tour can be staged without calling
// erstellen() again. A cursor that does not exist is passed over.
Status Tourcursor::leeren()
{
    for (const QString &a : {kPlan, kRech, kPersonen, kFuma})
        if (Cursor *c = m_sitzung->cursor(a))
            if (const Status st = alleWeg(*c); !st)
                return st;
    return {};
}

} // namespace vz::buch
