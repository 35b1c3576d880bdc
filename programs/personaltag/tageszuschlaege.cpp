/*
 * Loads the surcharge rows of a person's day, at most 20, from `zeitwert` or from the batch cursor
 * `curMobZeit`, converts them between typed and stored values, and writes them back. A loaded row
 * keeps its original booking key and is marked foreign when it belongs to another booking than the
 * call's; only the text of such a row is written. Booking first converts every row, then takes one
 * of two paths: `zeitwert` in one transaction with locks, day totals and the booking's surcharge
 * total, or the batch cursor alone. Refusals travel as Abbruch up to tageszuschlaegeBuchen, which
 * turns them into false and a text.
 */
#include "programs/personaltag/tageszuschlaege.h"

#include "programs/personaltag/abbruch_p.h"

#include "platform/core/runden.h"
#include "platform/db/cursor.h"
#include "platform/db/dictionary.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/installation.h"

#include <algorithm>
#include <cmath>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::pt::intern::Abbruch;
using vz::pt::intern::pruefen;

namespace vz::pt {

namespace {

const QString kZeitwert = QStringLiteral("zeitwert");
const QString kStapel = QStringLiteral("curMobZeit");

// The installations whose form differs.
struct Installationsregel {
    vz::Installation installation;
    Tageszuschlagsregeln regeln;
};
// The pairs fill Tageszuschlagsregeln in the order of its declaration, so a change of order there
// changes their meaning here. Installations not listed get the default rules.
constexpr Installationsregel kInstallationen[] = {
    {vz::Installation::ZuschlagTextspalte, {true, true}},
    {vz::Installation::ZuschlagStundenmaske, {false, true}},
    {vz::Installation::ZuschlagNachUebernahme, {false, true}},
};

QString feld(const QString &text, int breite)
{
    return vz::buch::schluesselfeld(text, breite);
}

// A row of the call's person and day, not booked (batch cursor).
bool gehoertZumTag(const Cursor &c, const Tageszuschlagsaufruf &a, const QString &gebucht)
{
    // Both numbers are trimmed because either may carry padding. `gebucht` is the name of the flag
    // field, which differs between the two batch layouts.
    return c.value(QStringLiteral("pers_nr")).toString().trimmed() == a.pers_nr.trimmed()
           && c.value(QStringLiteral("datum")).toDate() == a.datum && !c.value(gebucht).toBool();
}

QString gebuchtFeld(Zuschlagstabelle t)
{
    return t == Zuschlagstabelle::StapelAlt ? QStringLiteral("log_buch") : QStringLiteral("gebucht");
}

// The booking key a row is written under.
QString zeilenschluessel(const Tageszuschlag &z, Zuschlagstabelle t)
{
    // A key needs both order and disposition; with one of them missing the row counts as a booking
    // of the day alone and gets a blank key. The widths follow the table, 20 characters in the
    // newer batch layout and 30 elsewhere, so that the exact comparison finds the row again.
    if (!z.auft_nr.trimmed().isEmpty() && z.disp_nr != 0) {
        const QString k = vz::buch::buchungsschluessel(z.auft_nr, z.disp_nr);
        return t == Zuschlagstabelle::StapelNeu ? k.left(20) : k;
    }
    return QString(t == Zuschlagstabelle::StapelNeu ? 20 : 30, u' ');
}

// Fills the row from the stored booking key and minutes.
void zeileFuellen(Tageszuschlag &z, const Tageszuschlagsaufruf &a, const QString &auft, double gespeichert)
{
    // Only the first 26 characters are parsed, but the whole key is kept in `geladenAuft`, because
    // a foreign row is sought again under exactly that text.
    const vz::buch::Dispositionskey k = vz::buch::dispositionsschluesselLesen(auft.left(26));
    z.geladenAuft = auft;
    z.auft_nr = k.auftNr.trimmed();
    z.disp_nr = k.dispNr;
    z.geladen = true;
    // Relies on `format1` being set by the caller before; with another format the stored number
    // would be shown in the wrong unit.
    const Zuschlagseingabe e{z.format1, a.stundenMinuten};
    z.eingabe = e.ausWert(gespeichert);
    // Foreign means another order or disposition than the call's. A call for the day alone
    // compares with disposition 0, so for it a row on disposition 3 is foreign.
    z.fremd = z.auft_nr != a.auft_nr.trimmed() || z.disp_nr != (a.nurTag() ? 0 : a.disp_nr);
}

// The booking's surcharge total over its stored values: value as shown ×
// amount, each in cents.
double buchungssumme(Session &s, const QString &schluessel)
{
    // The left join keeps values whose account is missing from `zkto` in the total.
    Query q(QStringLiteral("SELECT zw.\"wert\", zw.\"betrag\", zk.\"format1\" FROM {zeitwert} zw "
                           "LEFT JOIN {zkto} zk ON zk.\"zkto_nr\" = zw.\"zkto_nr\" WHERE "));
    q.condition(Condition::eq(QStringLiteral("auft_nr"), schluessel), kZeitwert, QStringLiteral("zw"));
    // through the booking's index, which holds only values with a booking
    q.append(QStringLiteral(" AND ")).tagRows(kZeitwert, QStringLiteral("zeitwert_4"), QStringLiteral("zw"));
    q.append(QStringLiteral(" AND zw.\"betrag\" <> 0"));
    double summe = 0;
    for (const auto &z : pruefen(s.query(q)).rows) {
        const double wert = z.at(0).toDouble();
        const int format = z.at(2).toInt();
        // Amounts are stored in hundredths, everything else in sixtieths: 1250 counts as 12.5, and
        // 90 minutes as 1.5, which at 4.00 gives 6.00.
        const double menge = mtZuschlagInHundertsteln(format) ? wert / 100.0 : glTimeRound(wert / 60.0, 2);
        // Each line is rounded to cents before it is added, so the total equals the sum of the
        // single lines.
        summe += glRound(menge * glRound(z.at(1).toDouble(), 2), 2);
    }
    return glRound(summe, 2);
}

// The disposition's total set, the order's moved by the same difference.
void summeSchreiben(Session &s, const Tageszuschlagsaufruf &a)
{
    const QString auft = feld(a.auft_nr, 20);
    const Condition disp =
        Condition::eq(QStringLiteral("auft_nr"), auft) && Condition::eq(QStringLiteral("disp_nr"), a.disp_nr);
    Query alt(QStringLiteral("SELECT \"ezuskostbg\" FROM {auftdisp} WHERE "));
    alt.condition(disp, QStringLiteral("auftdisp"));
    const auto zeilen = pruefen(s.query(alt)).rows;
    if (zeilen.isEmpty())
        return; // no disposition: no total
    // Reads the stored rows, so the table update must have run before; otherwise the total would
    // miss the changes of this booking.
    const double neu = buchungssumme(s, a.schluessel());
    // Only the difference is carried on: a total going from 40.00 to 46.50 adds 6.50 to the
    // disposition and to the order. The order's field thereby keeps the share of its other
    // dispositions.
    const double differenz = glRound(neu - zeilen.front().front().toDouble(), 2);
    if (differenz == 0)
        return;
    pruefen(vz::db::addToField(s, QStringLiteral("auftdisp"), QStringLiteral("ezuskostbg"), differenz, disp));
    const Condition kopf = Condition::eq(QStringLiteral("auft_nr"), auft);
    Query da(QStringLiteral("SELECT COUNT(*) FROM {auftkopf} WHERE "));
    da.condition(kopf, QStringLiteral("auftkopf"));
    // The order's total is moved only when exactly one header row matches.
    if (pruefen(s.query(da)).rows.value(0).value(0).toLongLong() == 1)
        pruefen(vz::db::addToField(s, QStringLiteral("auftkopf"), QStringLiteral("ezusbg"), differenz, kopf));
}

bool gefunden(Cursor &c, const QString &schluessel)
{
    // On success the cursor stands on the row, and the replace or remove that follows acts on it.
    // A row whose deletion is only staged counts as missing.
    const bool da = pruefen(c.seek(schluessel, vz::db::SeekMode::Exact, false));
    return da && c.onRow() && !c.isDeleted();
}

// The rows' stored values; nothing after a refused h,mm value (shown).
std::optional<QList<double>> werte(const Tageszuschlagsaufruf &a, const QList<Tageszuschlag> &zeilen)
{
    // The result runs parallel to `zeilen`, and the booking functions read both by the same index.
    // Rows without an account and foreign rows therefore put in a 0 instead of being left out.
    QList<double> out;
    for (const Tageszuschlag &z : zeilen) {
        const Zuschlagseingabe e{z.format1, a.stundenMinuten};
        const std::optional<double> w = z.zkto_nr.trimmed().isEmpty() || z.fremd ? 0.0 : e.inWert(z.eingabe);
        if (!w) {
            (void)mtDezZeitInMin(z.eingabe); // its message
            return std::nullopt;
        }
        out.append(*w);
    }
    return out;
}

// Whether a row is written at all: a new row without value on a booking is not.
bool schreiben(const Tageszuschlag &z, double wert, const Tageszuschlagsaufruf &a)
{
    if (z.zkto_nr.trimmed().isEmpty())
        return false;
    // A loaded row set to 0 has to pass, because booking it is what deletes it. A foreign row
    // passes for its text, and on a call without a booking a new row with 0 is written as well.
    return z.fremd || z.geladen || wert != 0 || !a.mitBuchung();
}

// The order of steps matters: locks, rows, day totals, table update, surcharge total, commit. Each
// step works on what the one before has staged or stored, and an Abbruch on the way leaves the
// level without a commit.
void zeitwertBuchen(Session &s, const Tageszuschlagsaufruf &a, const QList<Tageszuschlag> &zeilen,
                    const QList<double> &w)
{
    Cursor *zw = pruefen(s.cursorOrError(kZeitwert));
    // The seeks below put their key together as person, day, booking and account, which fits this
    // order only.
    pruefen(zw->setOrder(QStringLiteral("zeitwert_1")));
    const QString person = feld(a.pers_nr, 10);
    const QString tag = vz::db::xDtos(a.datum);
    vz::mt::Kontext k(s);
    vz::db::Transaction ebene(s);
    pruefen(ebene.status());
    // the booking's total is read under its lock, before the rows: two
    // workstations booking one disposition write one after the other
    if (a.mitBuchung())
        pruefen(vz::db::lockNumbers(s, QStringLiteral("auftdisp"),
                                    {{QStringLiteral("auft_nr"), feld(a.auft_nr, 20)},
                                     {QStringLiteral("disp_nr"), a.disp_nr}}));
    // The person's lock is taken after the disposition's. Keep this sequence: two calls taking the
    // same locks in opposite order could wait for each other.
    if (!mtZeitwertSperren(k, person))
        throw Abbruch{QStringLiteral("Die Zeitwerte der Person ") + a.pers_nr.trimmed()
                      + QStringLiteral(" konnten nicht gesperrt werden!")};
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Tageszuschlag &z = zeilen.at(i);
        if (!schreiben(z, w.at(i), a))
            continue;
        const QString konto = feld(z.zkto_nr, 10);
        if (z.fremd) {
            // Sought under the key as it was loaded, not a rebuilt one. A row no longer there is
            // passed over without an error.
            if (gefunden(*zw, person + tag + feld(z.geladenAuft, 30) + konto))
                pruefen(zw->replace(QStringLiteral("text"), z.text));
            continue;
        }
        const QString schluessel = zeilenschluessel(z, Zuschlagstabelle::Zeitwert);
        if (gefunden(*zw, person + tag + schluessel + konto)) {
            // An existing row is overwritten with value, amount and text, while 0 removes it. Its
            // status is left as it is.
            if (w.at(i) != 0)
                pruefen(zw->replace({{QStringLiteral("wert"), w.at(i)},
                                     {QStringLiteral("betrag"), z.betrag},
                                     {QStringLiteral("text"), z.text}}));
            else
                pruefen(zw->remove());
        } else {
            pruefen(zw->append({{QStringLiteral("pers_nr"), person},
                                {QStringLiteral("datum"), a.datum},
                                {QStringLiteral("auft_nr"), schluessel},
                                {QStringLiteral("zkto_nr"), konto},
                                {QStringLiteral("wert"), w.at(i)},
                                {QStringLiteral("betrag"), z.betrag},
                                {QStringLiteral("status"), 1},
                                {QStringLiteral("text"), z.text}}));
        }
    }
    // the person's day: sum accounts, balances, `pers`
    {
        // bhTagessummenBerechnen is given no session, so this one is made the current one for the
        // length of the block.
        vz::db::CurrentSessionScope aktuell(s);
        bhTagessummenArt art;
        // For a call without a booking the totals get a blank order and disposition 0, whatever
        // the call itself holds in these fields.
        art.auft_nr = a.mitBuchung() ? a.auft_nr : QString();
        art.disp_nr = a.mitBuchung() ? a.disp_nr : 0;
        if (!bhTagessummenBerechnen(person, a.datum, art))
            throw Abbruch{QStringLiteral("Die Tagessummen der Person ") + a.pers_nr.trimmed()
                          + QStringLiteral(" konnten nicht berechnet werden!")};
    }
    // Comes after the day totals so that their changes to `zeitwert` and `pers` are saved together
    // with the rows, inside the level opened above.
    pruefen(s.tableUpdate({kZeitwert, QStringLiteral("pers")}, vz::db::SaveLevel::Caller));
    if (a.mitBuchung())
        summeSchreiben(s, a);
    pruefen(ebene.commit());
}

// Changes the batch cursor only: no level, no locks, no day totals and no surcharge total.
void stapelBuchen(Session &s, const Tageszuschlagsaufruf &a, const QList<Tageszuschlag> &zeilen,
                  const QList<double> &w)
{
    Cursor *c = pruefen(s.cursorOrError(kStapel));
    // The cursor's own fields decide the layout, not the table named in the call.
    const Zuschlagstabelle t = stapellayout(*c);
    const bool alt = t == Zuschlagstabelle::StapelAlt;
    const QString person = feld(a.pers_nr, 10);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Tageszuschlag &z = zeilen.at(i);
        if (!schreiben(z, w.at(i), a))
            continue;
        if (z.fremd) {
            // A foreign row is reached by the record number noted at loading; without one there is
            // nothing to go to.
            if (z.satz != 0) {
                pruefen(c->go(z.satz));
                pruefen(c->replace(QStringLiteral("text"), z.text));
            }
            continue;
        }
        const QString schluessel = zeilenschluessel(z, t);
        const QString konto = feld(z.zkto_nr, 10);
        // the value as the layout holds it: hours (the quantity) in the older, minutes in the newer
        const double stapelwert = alt ? mtWertInZuschlag(w.at(i), z.format1) : w.at(i);
        const QString wertfeld = alt ? QStringLiteral("wert") : QStringLiteral("anzmin");
        // Rows already booked are kept out of the search, so they stay unchanged and a new row is
        // appended beside them.
        const Condition zeile = Condition::eq(QStringLiteral("pers_nr"), person)
                                && Condition::eq(QStringLiteral("datum"), a.datum)
                                && Condition::eq(QStringLiteral("auft_nr"), schluessel)
                                && Condition::eq(QStringLiteral("zkto_nr"), konto)
                                && Condition::eq(gebuchtFeld(t), false);
        if (pruefen(c->locate(zeile))) {
            if (w.at(i) != 0)
                pruefen(c->replace({{wertfeld, stapelwert}, {QStringLiteral("text"), z.text}}));
            else
                pruefen(c->remove());
            continue;
        }
        RowValues neu{{QStringLiteral("pers_nr"), person},   {QStringLiteral("datum"), a.datum},
                      {QStringLiteral("zkto_nr"), konto},    {wertfeld, stapelwert},
                      {QStringLiteral("auft_nr"), schluessel}, {QStringLiteral("text"), z.text}};
        // Only the older layout is given a status; the newer row is appended without one.
        if (alt)
            neu.insert(QStringLiteral("status"), 1);
        pruefen(c->append(neu));
    }
}

} // namespace

Tageszuschlagsregeln tageszuschlagsregeln(vz::Installation installation)
{
    for (const Installationsregel &r : kInstallationen)
        if (r.installation == installation)
            return r.regeln;
    return {};
}

Tageszuschlagsregeln tageszuschlagsregeln(const QString &code)
{
    return tageszuschlagsregeln(vz::installationAus(code));
}

bool Zuschlagseingabe::hundertstel() const
{
    return mtZuschlagInHundertsteln(format1);
}

bool Zuschlagseingabe::kilometer() const
{
    // Kilometres are kept apart from hours although both are stored in sixtieths: they have their
    // own mask and conversion and never take the h,mm form.
    return format1 == 7;
}

QString Zuschlagseingabe::maske() const
{
    if (hundertstel())
        return format1 == 4 ? QStringLiteral("###.## €") : QStringLiteral("###.## pEh");
    if (kilometer())
        return QStringLiteral("#### KM");
    // The h,mm mask needs both switches, while inWert looks at `stundenMinuten` alone. With only
    // that one set, the field shows the decimal mask but its content is still read as hours and
    // minutes.
    return stundenMinuten && stundenMinutenMaske ? QStringLiteral("##.##") : QStringLiteral("###.## Std");
}

bool Zuschlagseingabe::warnungUeber24(double wert) const
{
    // Exactly 24 gives no warning, and amounts and kilometres never do.
    return stunden() && wert > 24;
}

bool stundenMinutenUngueltig(double eingabe)
{
    // The sign is dropped, so negative values are held to the same limits.
    const double betrag = std::abs(eingabe);
    // The small addition keeps a whole hour that floating point holds a trace too low from falling
    // to the hour before.
    const double stunden = std::floor(betrag + 1e-9);
    // 8.30 minus 8 is not exactly 0.30 in binary, hence the rounding to whole minutes.
    const double minuten = vz::runden((betrag - stunden) * 100.0, 0);
    // 16.59 still passes; 17.00 fails on the hours and 8.75 on its 75 minutes.
    return stunden > 16 || minuten > 59;
}

std::optional<double> Zuschlagseingabe::inWert(double eingabe) const
{
    // 12 kilometres become 720. This branch comes first, so the h,mm limits do not touch
    // kilometres.
    if (kilometer())
        return vz::runden(eingabe * 60.0, 0);
    if (stunden() && stundenMinuten) {
        if (stundenMinutenUngueltig(eingabe))
            return std::nullopt;
        // 8.30 is read as 8 hours 30 minutes and gives 510; without `stundenMinuten` the same time
        // is typed as 8.5 and takes the last return.
        return double(mtStdMinInMin(eingabe));
    }
    return mtZuschlagInWert(eingabe, format1);
}

double Zuschlagseingabe::ausWert(double wert) const
{
    // The counterpart of inWert: 510 minutes come back as 8.30 here, or as 8.5 through the last
    // return.
    if (stunden() && stundenMinuten)
        return mtStdMinDezFormat(wert);
    return mtWertInZuschlag(wert, format1);
}

double Zuschlagseingabe::gerundet(double eingabe) const
{
    // Only decimal hours are rounded; in the h,mm form the digits after the point are minutes and
    // must stay as typed.
    return stunden() && !stundenMinuten ? glTimeExact(eingabe) : eingabe;
}

QString Tageszuschlagsaufruf::schluessel() const
{
    return mitBuchung() ? vz::buch::buchungsschluessel(auft_nr, disp_nr) : vz::buch::tagesschluessel();
}

Zuschlagstabelle stapellayout(const Cursor &curMobZeit)
{
    // `log_buch` serves as the mark of the older layout, so a newer table must not gain a field of
    // that name.
    return curMobZeit.table().field(u"log_buch") ? Zuschlagstabelle::StapelAlt : Zuschlagstabelle::StapelNeu;
}

std::optional<Zuschlagskonto> zuschlagskonto(Session &s, const QString &zkto_nr)
{
    Query q(QStringLiteral("SELECT \"typ\", \"format1\", \"bez\" FROM {zkto} WHERE "));
    q.condition(Condition::eq(QStringLiteral("zkto_nr"), feld(zkto_nr, 10)), QStringLiteral("zkto"));
    auto r = s.query(q);
    // A failed query and an unknown account give the same empty answer.
    if (!r || r->rows.isEmpty())
        return std::nullopt;
    const auto &z = r->rows.front();
    return Zuschlagskonto{z.at(0).toInt(), z.at(1).toInt(), z.at(2).toString().trimmed()};
}

int auftragsSatzart(Session &s, const QString &auft_nr)
{
    if (auft_nr.trimmed().isEmpty())
        return 0;
    Query q(QStringLiteral("SELECT \"wiesatz\" FROM {auftkopf} WHERE "));
    q.condition(Condition::eq(QStringLiteral("auft_nr"), feld(auft_nr, 20)), QStringLiteral("auftkopf"));
    auto r = s.query(q);
    // 0 stands for no order, an order not found and a failed query alike; tagesZuschlagsbetrag
    // answers it with the amount 0.
    return r && !r->rows.isEmpty() ? r->rows.front().front().toInt() : 0;
}

double tagesZuschlagsbetrag(int wiesatz, double stdsatz, const QString &pers_nr, const QString &zkto_nr,
                            const QDate &datum)
{
    if (wiesatz != 1 && wiesatz != 2 && wiesatz != 4)
        return 0; // fixed price, no order, other kinds
    return vz::buch::zuschlagsbetrag(wiesatz, stdsatz, feld(pers_nr, 10), feld(zkto_nr, 10), datum);
}

QStringList zuschlagskontoPruefen(Session &s, const Tageszuschlagsaufruf &aufruf, const QString &zkto_nr)
{
    // Collects the messages instead of stopping at the first, so both objections can come back
    // together. An empty list means there is none.
    QStringList out;
    // Accounts listed in `lobe` are refused only where the call has no booking.
    if (!aufruf.mitBuchung()) {
        Query q(QStringLiteral("SELECT COUNT(*) FROM {lobe} WHERE "));
        q.condition(Condition::eq(QStringLiteral("zkto_nr"), feld(zkto_nr, 10)), QStringLiteral("lobe"));
        auto r = s.query(q);
        if (r && r->rows.value(0).value(0).toLongLong() > 0)
            out.append(QStringLiteral("Dieses Zeitkonto kann ohne Auftragsbuchung nicht bebucht werden. \r\r"
                                      " --> Automatikkonto für Auftragszuschlag"));
    }
    // An account that is not found raises no message here.
    if (const auto k = zuschlagskonto(s, zkto_nr); k && k->typ == 1)
        out.append(QStringLiteral("Zeikonten vom Typ Standard dürfen hier nicht gebucht werden!"));
    return out;
}

bool tageszuschlaegeLaden(Session &s, const Tageszuschlagsaufruf &aufruf, QList<Tageszuschlag> &zeilen)
{
    // Cleared before anything can fail, so after false the list is empty.
    zeilen.clear();
    const int wiesatz = aufruf.mitBuchung() ? auftragsSatzart(s, aufruf.auft_nr) : 0;
    if (aufruf.tabelle == Zuschlagstabelle::Zeitwert) {
        Query q(QStringLiteral("SELECT zw.\"auft_nr\", zw.\"zkto_nr\", zw.\"wert\", zw.\"text\", zk.\"format1\" "
                               "FROM {zeitwert} zw JOIN {zkto} zk ON zk.\"zkto_nr\" = zw.\"zkto_nr\" WHERE "));
        q.condition(Condition::eq(QStringLiteral("pers_nr"), feld(aufruf.pers_nr, 10))
                        && Condition::eq(QStringLiteral("datum"), aufruf.datum),
                    kZeitwert, QStringLiteral("zw"));
        // Takes accounts of type 4 only. The record number as last sort field fixes the order of
        // rows with equal keys, and with it which rows fall within the 20.
        q.append(QStringLiteral(" AND zk.\"typ\" = 4 ORDER BY zw.\"auft_nr\", zw.\"zkto_nr\", zw.\"vz_recno\" LIMIT 20"));
        auto r = s.query(q);
        if (!r)
            return false;
        for (const auto &z : r->rows) {
            Tageszuschlag t;
            t.zkto_nr = z.at(1).toString();
            t.format1 = z.at(4).toInt();
            t.text = z.at(3).toString().trimmed();
            zeileFuellen(t, aufruf, z.at(0).toString(), z.at(2).toDouble());
            zeilen.append(t);
        }
    } else {
        auto c = s.cursorOrError(kStapel);
        if (!c)
            return false;
        const Zuschlagstabelle layout = stapellayout(**c);
        const QString gebucht = gebuchtFeld(layout);
        struct Fund {
            QString schluessel;
            qint64 satz;
            RowValues zeile;
        };
        QList<Fund> funde;
        if (!(*c)->first())
            return false;
        // The walk moves the caller's cursor and does not set it back. Matching rows are copied
        // with their record number, since they are sorted afterwards.
        for (; !(*c)->eof(); (void)(*c)->skip())
            if (gehoertZumTag(**c, aufruf, gebucht))
                funde.append({feld((*c)->value(QStringLiteral("auft_nr")).toString(), 30)
                                  + feld((*c)->value(QStringLiteral("zkto_nr")).toString(), 10),
                              (*c)->recno(), (*c)->row()});
        // The keys have fixed widths, 30 for the booking and 10 for the account, so comparing the
        // text sorts by booking and then account, as the query does. The stable sort leaves equal
        // keys in cursor order.
        std::stable_sort(funde.begin(), funde.end(), [](const Fund &a, const Fund &b) { return a.schluessel < b.schluessel; });
        for (const Fund &f : funde) {
            if (zeilen.size() == 20)
                break;
            Tageszuschlag t;
            t.zkto_nr = f.zeile.value(QStringLiteral("zkto_nr")).toString();
            // Batch rows carry no unit, so it is looked up for each row; an unknown account counts
            // as format 0.
            const auto konto = zuschlagskonto(s, t.zkto_nr);
            t.format1 = konto ? konto->format1 : 0;
            t.text = f.zeile.value(QStringLiteral("text")).toString().trimmed();
            t.satz = f.satz;
            // the older layout holds the quantity (hours), the newer minutes
            const double gespeichert =
                layout == Zuschlagstabelle::StapelAlt
                    ? mtZuschlagInWert(f.zeile.value(QStringLiteral("wert")).toDouble(), t.format1)
                    : f.zeile.value(QStringLiteral("anzmin")).toDouble();
            zeileFuellen(t, aufruf, f.zeile.value(QStringLiteral("auft_nr")).toString(), gespeichert);
            zeilen.append(t);
        }
    }
    vz::db::CurrentSessionScope aktuell(s); // the rates are read through the session's `lobe`
    // The amount is worked out afresh for the rows of both sources, not taken from the stored row.
    // Without a booking `wiesatz` is 0 and so is each amount.
    for (Tageszuschlag &t : zeilen)
        t.betrag = tagesZuschlagsbetrag(wiesatz, aufruf.stdsatz, aufruf.pers_nr, t.zkto_nr, aufruf.datum);
    return true;
}

bool tageszuschlaegeBuchen(Session &s, const Tageszuschlagsaufruf &aufruf, const QList<Tageszuschlag> &zeilen,
                           QString *fehler)
{
    // All values are converted before the first write, so one refused entry leaves every row
    // untouched.
    const std::optional<QList<double>> w = werte(aufruf, zeilen);
    if (!w) {
        // An empty text together with false tells the caller that the message has already been
        // shown.
        if (fehler)
            *fehler = QString();
        return false;
    }
    try {
        if (aufruf.tabelle == Zuschlagstabelle::Zeitwert)
            zeitwertBuchen(s, aufruf, zeilen, *w);
        else
            stapelBuchen(s, aufruf, zeilen, *w);
    } catch (const Abbruch &a) {
        // the level is rolled back: the cursors hold what they held before
        if (aufruf.tabelle == Zuschlagstabelle::Zeitwert)
            s.abandonChanges({kZeitwert, QStringLiteral("pers")});
        if (fehler)
            *fehler = a.text;
        return false;
    }
    return true;
}

} // namespace vz::pt
