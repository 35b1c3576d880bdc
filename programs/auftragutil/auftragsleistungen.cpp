/*
 * Works out what the bookings of an order cost and lists the single cost lines of one booking.
 * buchungenLesen picks the dispositions a filter lets through, reads their activities, staff
 * lines, vehicle lines and rates with one statement per table into hashes, and then calculates in
 * memory. summieren adds its result up, and limitAnteil sets a total against a limit.
 * leistungszeilenLesen and kostenberechnen do the like for one booking, line by line and by cost
 * kind. Failed statements are reported in one place and go on as empty lists, so these functions
 * return figures without an error value.
 */
#include "programs/auftragutil/auftragsleistungen.h"

#include "platform/db/session.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhdispositionen.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QSet>

namespace vz::auftrag {
namespace {

using vz::db::Query;

// An activity as the costing needs it. A rate of 0 means the activity has none of that kind, and
// stundensatz then takes the person's; fmsatz2 chooses the second rate set of the vehicles.
struct Taetigkeit {
    QString nr, bez;
    int einheit = 0;
    double satz1 = 0, satz4 = 0, satzEx = 0;
    bool fmsatz2 = false;
};

// The rows of a statement; empty after a failure, which is reported.
QList<QList<QVariant>> lesen(vz::db::Session &s, const QString &sql, const QVariantList &werte)
{
    const auto r = s.query(Query(sql, werte));
    // Callers cannot tell a failed statement from one without rows. A failure while reading rates,
    // for example, leads to amounts of 0 and not to a stop.
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return r->rows;
}

// For 3 values this gives " IN (?,?,?)". With 0 the brackets would be empty, so callers leave out
// the statement when they have no values.
QString inListe(qsizetype n)
{
    QStringList marken;
    marken.fill(QStringLiteral("?"), n);
    return QStringLiteral(" IN (") + marken.join(QLatin1Char(',')) + QLatin1Char(')');
}

// A rate row valid from a date (none: always).
struct Satzzeile {
    QDate ab;
    // What the places hold depends on the list: for persons internal, external and internal II,
    // with the fourth unused; for vehicles flat, hour, kilometre and standby.
    double werte[4] = {0, 0, 0, 0};
};

// The row valid at the date: the newest not after it, of two of one date the
// later; a row without date counts before every date (bhStdSatzWerte,
// bhFumaStdSatzWerte).
const Satzzeile *gueltig(const QList<Satzzeile> &zeilen, const QDate &tag)
{
    const Satzzeile *best = nullptr;
    for (const Satzzeile &z : zeilen) {
        // With rows from 1 January and 1 July, a booking of 15 March skips the July row and gets
        // the January one. If the booking has no date, only rows without a date remain.
        if (z.ab.isValid() && (!tag.isValid() || z.ab > tag))
            continue;
        // A row with a date replaces one without, but not the other way round. The >= lets the
        // later of two rows with the same date win, which relies on the lists being filled in
        // record order.
        if (!best || !best->ab.isValid() || (z.ab.isValid() && z.ab >= best->ab))
            best = &z;
    }
    return best;
}

// The rates of the order's persons and vehicles, each read once by one
// statement and looked up at each date in memory.
class Saetze {
public:
    void personenLesen(vz::db::Session &s, const QSet<QString> &personen)
    {
        if (personen.isEmpty())
            return;
        // The first entry stands for the general rate row, so that person() finds something to
        // fall back on; the persons of the order follow.
        QVariantList werte{QString()};
        for (const QString &p : personen)
            werte.append(p);
        for (const auto &z : lesen(s,
                                   QStringLiteral("SELECT COALESCE(\"pers_nr\", ''), \"giltab\", \"ewert\", \"ewert_ex\", "
                                                  "\"ewert2\" FROM {lobe} WHERE \"typ\" = 1 AND COALESCE(\"pers_nr\", '')")
                                       + inListe(werte.size()) + QStringLiteral(" ORDER BY \"vz_recno\""),
                                   werte)) {
            Satzzeile r;
            r.ab = z.value(1).toDate();
            // The columns 2 to 4 land in places 0 to 2, the same numbers person() takes as
            // welcher. A change to the column order must be followed there.
            for (int i = 0; i < 3; ++i)
                r.werte[i] = z.value(2 + i).toDouble();
            // person() trims its key as well, so padded numbers meet.
            m_personen[z.value(0).toString().trimmed()].append(r);
        }
    }
    void fahrzeugeLesen(vz::db::Session &s, const QVariantList &fahrzeuge)
    {
        if (fahrzeuge.isEmpty())
            return;
        // The statement selects by number alone, so it may also bring rows of another kind with
        // the same number. The kind in the hash key keeps them apart.
        for (const auto &z : lesen(s,
                                   QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"giltab\", \"epausch1_in\", "
                                                  "\"estd1_in\", \"ekm1_in\", \"ebereit_in\", \"epausch2_in\", \"estd2_in\", "
                                                  "\"ekm2_in\", \"epausch1_ex\", \"estd1_ex\", \"ekm1_ex\", \"ebereit_ex\", "
                                                  "\"epausch2_ex\", \"estd2_ex\", \"ekm2_ex\" FROM {fumavesa} WHERE \"fuma_nr\"")
                                       + inListe(fahrzeuge.size()) + QStringLiteral(" ORDER BY \"vz_recno\""),
                                   fahrzeuge)) {
            const QString k = z.value(0).toString().trimmed() + QLatin1Char('|') + z.value(1).toString().trimmed();
            // the four sets: internal 1 and 2, external 1 and 2 (flat, hour, km, standby)
            const int spalten[4][4] = {{3, 4, 5, 6}, {7, 8, 9, 6}, {10, 11, 12, 13}, {14, 15, 16, 13}};
            // Each table row is split into four entries, with keys ending in "|0" to "|3", so that
            // gueltig can be used for vehicles as it is for persons. The columns 6 and 13 appear
            // in two sets each because there is one standby rate internally and one externally.
            for (int satz = 0; satz < 4; ++satz) {
                Satzzeile r;
                r.ab = z.value(2).toDate();
                for (int i = 0; i < 4; ++i)
                    r.werte[i] = z.value(spalten[satz][i]).toDouble();
                m_fahrzeuge[k + QLatin1Char('|') + QString::number(satz)].append(r);
            }
        }
    }
    // The person's rate (0 internal, 1 external, 2 internal II); without a
    // row of the person the general row's.
    double person(const QString &pers, const QDate &tag, int welcher) const
    {
        // value() hands out a temporary list, yet the pointer into it stays valid: Qt shares the
        // data with the list still held in the hash. An unknown person gives an empty list and
        // therefore null.
        const Satzzeile *z = gueltig(m_personen.value(pers.trimmed()), tag);
        if (!z)
            z = gueltig(m_personen.value(QString()), tag);
        // With neither a personal nor a general row for the date, the rate is 0 and the hours cost
        // nothing.
        return z ? z->werte[welcher] : 0;
    }
    // Expects kind and number already trimmed, unlike person(). There is no general row to fall
    // back on: without a valid rate, vorhanden is not set.
    bhFumaSatz fahrzeug(const QString &satzart, const QString &fumaNr, const QDate &tag, bool intern, bool satz2) const
    {
        bhFumaSatz out;
        // Internal with the first set is 0, internal with the second 1, external 2 and 3, matching
        // the order in which fahrzeugeLesen stores them.
        const int satz = (intern ? 0 : 2) + (satz2 ? 1 : 0);
        if (const Satzzeile *z = gueltig(m_fahrzeuge.value(satzart + QLatin1Char('|') + fumaNr + QLatin1Char('|')
                                                           + QString::number(satz)),
                                         tag)) {
            out.vorhanden = true;
            out.pauschal = z->werte[0];
            out.stunde = z->werte[1];
            out.kilometer = z->werte[2];
            out.bereitschaft = z->werte[3];
        }
        return out;
    }

private:
    QHash<QString, QList<Satzzeile>> m_personen, m_fahrzeuge;
};

// The hourly rate of a staff line by the order's rate kind.
double stundensatz(const Saetze &saetze, const Auftragsart &a, const Taetigkeit *t, const QString &pers, const QDate &tag)
{
    // Kind 3 has no rate of its own: an external order is costed like kind 2 and an internal one
    // like kind 1.
    int art = a.wiesatz;
    if (art == 3)
        art = a.typ ? 2 : 1;
    switch (art) {
    case 1: {
        // The activity's rate goes before the person's. It is rounded before the test, so a rate
        // that rounds to 0 counts as not set.
        const double r = t ? glRound(t->satz1) : 0;
        return r != 0 ? r : saetze.person(pers, tag, 0);
    }
    // Kind 4 is the second internal rate, which stands at place 2 of the person's row, behind the
    // external one.
    case 4: {
        const double r = t ? glRound(t->satz4) : 0;
        return r != 0 ? r : saetze.person(pers, tag, 2);
    }
    case 2: {
        const double r = t ? glRound(t->satzEx) : 0;
        return r != 0 ? r : saetze.person(pers, tag, 1);
    }
    // An unknown kind gives no amount, though the caller still counts the hours.
    default:
        return 0;
    }
}

// The amount of a vehicle line by the vehicle's costing method.
double fahrzeugbetrag(int methode, const bhFumaSatz &satz, double stunden, double km)
{
    // The flat amount applies once per vehicle line, whatever its hours. For a method other than 1
    // to 3, both parts are rounded singly and then added: 2 hours at 30 and 10 km at 0.50 make 60
    // + 5 = 65.
    switch (methode) {
    case 1:
        return satz.pauschal;
    case 2:
        return glRound(satz.stunde * stunden);
    case 3:
        return glRound(satz.kilometer * km);
    default:
        return glRound(satz.stunde * stunden) + glRound(satz.kilometer * km);
    }
}

} // namespace

// The filter Alle has the empty name, which filterAusName does not search for but reaches as its
// fallback.
QString filterName(Leistungsfilter f)
{
    switch (f) {
    case Leistungsfilter::Alle: return QString();
    case Leistungsfilter::Fakturierte: return QStringLiteral("FAKTURIERTE");
    case Leistungsfilter::NichtFakturierte: return QStringLiteral("NICHTFAKTURIERTE");
    case Leistungsfilter::AktJahr: return QStringLiteral("AKTJAHR");
    case Leistungsfilter::Vorjahr: return QStringLiteral("VORJAHR");
    case Leistungsfilter::AktMonat: return QStringLiteral("AKTMONAT");
    case Leistungsfilter::Vormonat: return QStringLiteral("VORMONAT");
    }
    return QString();
}

Leistungsfilter filterAusName(const QString &name)
{
    // Goes through filterName so that the names are written down only once; case and outer blanks
    // do not matter. A new filter has to join this list, or its name would read back as Alle.
    for (const Leistungsfilter f : {Leistungsfilter::Fakturierte, Leistungsfilter::NichtFakturierte,
                                    Leistungsfilter::AktJahr, Leistungsfilter::Vorjahr, Leistungsfilter::AktMonat,
                                    Leistungsfilter::Vormonat})
        if (filterName(f) == name.trimmed().toUpper())
            return f;
    return Leistungsfilter::Alle;
}

bool filterLaesst(Leistungsfilter f, const QDate &dispdat, qint64 rgnr, const Filterstichtage &tage)
{
    switch (f) {
    case Leistungsfilter::Alle:
        return true;
    // A booking counts as invoiced as soon as it carries an invoice number; the invoice date plays
    // no part.
    case Leistungsfilter::Fakturierte:
        return rgnr != 0;
    case Leistungsfilter::NichtFakturierte:
        return rgnr == 0;
    case Leistungsfilter::AktJahr:
    case Leistungsfilter::Vorjahr:
        // The lower day is left out and the upper one included, so two successive 31 Decembers
        // enclose exactly one calendar year. A booking without a date fails this and the month
        // filters.
        return dispdat.isValid() && dispdat > tage.vorjahr && dispdat <= tage.aktujahr;
    case Leistungsfilter::AktMonat:
        return dispdat.isValid() && dispdat.year() == tage.heute.year() && dispdat.month() == tage.heute.month();
    case Leistungsfilter::Vormonat: {
        // One day before the first of the current month is always in the month before, across the
        // turn of the year too: from 15 January this gives 31 December.
        const QDate vor = QDate(tage.heute.year(), tage.heute.month(), 1).addDays(-1);
        return dispdat.isValid() && dispdat.year() == vor.year() && dispdat.month() == vor.month();
    }
    }
    return true;
}

QList<Buchungskosten> buchungenLesen(vz::db::Session &s, const Auftragsart &a, Leistungsfilter filter,
                                     const Filterstichtage &tage, bool fahrzeugeNachSatz)
{
    vz::db::CurrentSessionScope aktuell(s);
    QList<Buchungskosten> out;
    const QString nr = a.auftNr.trimmed();
    // A blank order number ends here, before a statement is sent.
    if (nr.isEmpty())
        return out;
    const auto dispositionen = lesen(
        s,
        QStringLiteral("SELECT \"disp_nr\", \"dispdat\", \"aart_nr\", \"auftstatus\", \"menge\", \"efuhrkostbg\", "
                       "\"emaskostbg\", \"ematkostbg\", \"efrekostbg\", \"efeskostbg\", \"ezuskostbg\", \"rgnr\", "
                       "\"rgdat\", \"plan_nr\", \"text\", \"eperskostbg\" FROM {auftdisp} WHERE \"auft_nr\" = ? "
                       "ORDER BY \"disp_nr\""),
        {nr});
    // Points into dispositionen instead of copying the rows, so that list must live and stay
    // unchanged until the last loop is done.
    QList<const QList<QVariant> *> gelistet;
    // The numbers of the bookings that passed the filter. Staff and vehicle lines are read for the
    // whole order and sorted out against this set.
    QSet<qint64> nummern;
    QStringList aarten;
    for (const auto &z : dispositionen) {
        if (!filterLaesst(filter, z.value(1).toDate(), z.value(11).toLongLong(), tage))
            continue;
        gelistet.append(&z);
        nummern.insert(z.value(0).toLongLong());
        const QString aart = z.value(2).toString().trimmed();
        if (!aart.isEmpty() && !aarten.contains(aart))
            aarten.append(aart);
    }
    // Nothing passed the filter, so the statements for activities, lines and rates are spared.
    if (gelistet.isEmpty())
        return out;

    // the activities of the listed bookings, one statement
    QHash<QString, Taetigkeit> taetigkeiten;
    if (!aarten.isEmpty()) {
        QVariantList werte;
        for (const QString &t : aarten)
            werte.append(t);
        for (const auto &z : lesen(s,
                                   QStringLiteral("SELECT \"aart_nr\", \"bez\", \"einheit\", \"eperssatz2\", "
                                                  "\"eperssatz4\", \"eperssatz2ex\", \"fmsatz2\" FROM {aart} WHERE "
                                                  "\"aart_nr\"")
                                       + inListe(werte.size()),
                                   werte)) {
            Taetigkeit t;
            t.nr = z.value(0).toString().trimmed();
            t.bez = z.value(1).toString().trimmed();
            t.einheit = z.value(2).toInt();
            t.satz1 = z.value(3).toDouble();
            t.satz4 = z.value(4).toDouble();
            t.satzEx = z.value(5).toDouble();
            t.fmsatz2 = z.value(6).toBool();
            // If two rows have the same number after trimming, the first one read counts.
            if (!taetigkeiten.contains(t.nr))
                taetigkeiten.insert(t.nr, t);
        }
    }

    // the staff lines of the order, one statement over its range
    struct Personenzeile {
        QString pers;
        QDate tag;
        double stunden = 0;
    };
    QHash<qint64, QList<Personenzeile>> personen;
    QSet<QString> personennummern;
    for (const auto &z : lesen(s,
                               QStringLiteral("SELECT \"disp_nr\", \"pers_nr\", \"dispdat\", \"anzstd\" FROM {auftpers} "
                                              "WHERE \"auft_nr\" = ? ORDER BY \"disp_nr\", \"pers_nr\", \"lfd_nr\""),
                               {nr}))
        if (nummern.contains(z.value(0).toLongLong())) {
            personen[z.value(0).toLongLong()].append(
                {z.value(1).toString(), z.value(2).toDate(), z.value(3).toDouble()});
            // Collects each person once, however many lines there are, for the single rate
            // statement further down.
            personennummern.insert(z.value(1).toString().trimmed());
        }

    // the vehicle lines of a fixed-price order and their vehicles' methods
    struct Fahrzeugzeile {
        QString satzart, fumaNr;
        QDate tag;
        double stunden = 0, km = 0;
    };
    QHash<qint64, QList<Fahrzeugzeile>> fahrzeuge;
    QHash<QString, int> methoden;
    // For other kinds of order, or without the switch, no vehicle lines are read and the vehicle
    // costs are just the amounts stored in the booking.
    if (a.wiesatz == 3 && fahrzeugeNachSatz) {
        QSet<QString> schluessel;
        QVariantList werte;
        for (const auto &z : lesen(s,
                                   QStringLiteral("SELECT \"disp_nr\", \"satzart\", \"fuma_nr\", \"dispdat\", \"anzstd\", "
                                                  "\"km\" FROM {auftfuma} WHERE \"auft_nr\" = ? ORDER BY \"disp_nr\", "
                                                  "\"fuma_nr\", \"satzart\", \"lfd_nr\""),
                                   {nr})) {
            if (!nummern.contains(z.value(0).toLongLong()))
                continue;
            Fahrzeugzeile f{z.value(1).toString().trimmed(), z.value(2).toString().trimmed(), z.value(3).toDate(),
                            z.value(4).toDouble(), z.value(5).toDouble()};
            // The set answers quickly whether a number is known, while the list keeps the values
            // in the form the statement binds.
            if (!schluessel.contains(f.fumaNr)) {
                schluessel.insert(f.fumaNr);
                werte.append(f.fumaNr);
            }
            fahrzeuge[z.value(0).toLongLong()].append(f);
        }
        if (!werte.isEmpty())
            for (const auto &z : lesen(s,
                                       QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"verart1_in\" FROM {fuma} WHERE "
                                                      "\"fuma_nr\"")
                                           + inListe(werte.size()),
                                       werte)) {
                // The method is kept by kind and number, since the same number can occur under
                // several kinds.
                const QString k = z.value(0).toString().trimmed() + QLatin1Char('|') + z.value(1).toString().trimmed();
                if (!methoden.contains(k))
                    methoden.insert(k, z.value(2).toInt());
            }
    }

    Saetze saetze;
    // Both rate lists must be filled before the booking loop, as person() and fahrzeug() look only
    // in memory. An empty list of persons or vehicles sends no statement.
    saetze.personenLesen(s, personennummern);
    QVariantList fahrzeugnummern;
    for (const auto &liste : std::as_const(fahrzeuge))
        for (const Fahrzeugzeile &f : liste)
            if (!fahrzeugnummern.contains(f.fumaNr))
                fahrzeugnummern.append(f.fumaNr);
    saetze.fahrzeugeLesen(s, fahrzeugnummern);
    // Unit and status texts are kept by code, so each procedure is called once per code and not
    // once per booking.
    QHash<int, QString> einheiten, stati;
    const mtZahlbildform mengenbild(u"#,###.##");
    for (const QList<QVariant> *zp : gelistet) {
        const QList<QVariant> &z = *zp;
        Buchungskosten b;
        b.dispNr = z.value(0).toLongLong();
        b.dispdat = z.value(1).toDate();
        const QString aart = z.value(2).toString().trimmed();
        const auto ti = taetigkeiten.constFind(aart);
        // Null means the activity has no master row. The booking is still costed: its text gets
        // the missing mark, the hourly rates come from the persons, and the vehicles use their
        // first set. The pointer holds because the hash no longer changes.
        const Taetigkeit *t = ti == taetigkeiten.cend() ? nullptr : &*ti;
        b.aartText = t ? t->nr + QLatin1Char(' ') + t->bez : aart + QStringLiteral(" FEHLT!!!");
        b.auftstatus = z.value(3).toInt();
        auto st = stati.constFind(b.auftstatus);
        if (st == stati.cend())
            st = stati.insert(b.auftstatus, bhDispStatus(b.auftstatus));
        b.statusText = *st;
        const double menge = z.value(4).toDouble();
        // A quantity of 0 is shown as dashes; otherwise the unit comes from the activity, with
        // code 0 when the activity is missing.
        if (menge != 0) {
            const int einheit = t ? t->einheit : 0;
            auto e = einheiten.constFind(einheit);
            if (e == einheiten.cend())
                e = einheiten.insert(einheit, bheinheit(einheit));
            b.mengeText = mengenbild(menge) + QLatin1Char(' ') + e->trimmed();
        } else {
            b.mengeText = QStringLiteral(" --- ");
        }
        const double fuhr = z.value(5).toDouble(), mas = z.value(6).toDouble();
        b.mat = z.value(7).toDouble();
        b.fre = z.value(8).toDouble();
        b.fes = z.value(9).toDouble();
        b.zus = z.value(10).toDouble();
        b.rgnr = z.value(11).toLongLong();
        b.rgdat = z.value(12).toDate();
        b.planNr = z.value(13).toLongLong();
        b.text = z.value(14).toString();
        // The staff and vehicle costs as stored in the booking. summieren uses them for the
        // invoiced sum, while b.pers below is calculated anew from the rates and may differ.
        b.gespeichertPersFuma = z.value(15).toDouble() + fuhr + mas;
        for (const Personenzeile &p : personen.value(b.dispNr)) {
            const double r = stundensatz(saetze, a, t, p.pers, p.tag);
            // Hours are rounded before they are multiplied, and each line's amount before it is
            // added: 2 hours and 1.5 hours at 40 give 80 + 60 = 140 and 3.5 hours in all.
            const double h = glRound(p.stunden);
            b.stunden += h;
            b.pers += glRound(h * r);
        }
        // Starts with the stored vehicle and machine costs; amounts calculated from vehicle lines
        // are added on top of them.
        b.fuma = fuhr + mas;
        for (const Fahrzeugzeile &f : fahrzeuge.value(b.dispNr)) {
            // A vehicle without a master row is costed by method 2, by the hour.
            const int methode = methoden.value(f.satzart + QLatin1Char('|') + f.fumaNr, 2);
            const bool satz2 = !aart.isEmpty() && t && t->fmsatz2;
            b.fuma += fahrzeugbetrag(methode, saetze.fahrzeug(f.satzart, f.fumaNr, f.tag, !a.typ, satz2), f.stunden, f.km);
        }
        out.append(b);
    }
    return out;
}

Leistungssummen summieren(const QList<Buchungskosten> &buchungen, int wiesatz)
{
    Leistungssummen s;
    // Both invoiced sums are carried along in the loop, and the rate kind chooses between them at
    // the end.
    double fakturiertAlle = 0, fakturiertOhne = 0;
    for (const Buchungskosten &b : buchungen) {
        s.pers += b.pers;
        s.fuma += b.fuma;
        s.mat += b.mat;
        s.fre += b.fre;
        s.fes += b.fes;
        s.zus += b.zus;
        s.stunden += b.stunden;
        if (b.rgnr != 0) {
            fakturiertOhne += b.mat + b.fre + b.fes;
            fakturiertAlle += b.gespeichertPersFuma + b.mat + b.fre + b.fes + b.zus;
        }
    }
    // With staff 100, vehicles 50, surcharges 10, material 30 and outside costs 20, this is 160.
    // The total is then 50 for kind 3, which leaves these three out, and 210 for the other kinds.
    s.nachkalkuliert = s.pers + s.fuma + s.zus;
    if (wiesatz == 3) {
        s.gesamt = s.mat + s.fre + s.fes;
        s.fakturiert = fakturiertOhne;
    } else {
        s.gesamt = s.pers + s.fuma + s.mat + s.fre + s.fes + s.zus;
        s.fakturiert = fakturiertAlle;
    }
    return s;
}

Limitanteil limitAnteil(double limit, double gesamt)
{
    Limitanteil l;
    // A limit of 0 means that none is set. Returning here also keeps it from being used in the
    // calculation.
    if (limit == 0)
        return l;
    l.berechnet = true;
    l.prozent = bhLimitAnteil(limit, gesamt);
    // Both thresholds must be exceeded: 75 percent still gives mark 0, 76 and 100 give 1, and 101
    // gives 2.
    l.marke = l.prozent > 100 ? 2 : l.prozent > 75 ? 1 : 0;
    return l;
}

QList<Leistungszeile> leistungszeilenLesen(vz::db::Session &s, const QString &auftNr, qint64 dispNr,
                                           bool personenEinzeln)
{
    QList<Leistungszeile> out;
    const QString nr = auftNr.trimmed();
    const QString geld = QStringLiteral("###,###.## €");
    const auto stdText = [](double h) { return mtZahlbild(h, u"####.## Std"); };
    // staff
    QString personal = ProjektUmgebung().text(QStringLiteral("rgPersonalkosten"));
    // The label for the combined staff lines comes from the project environment; this text steps
    // in when that one is blank.
    if (personal.trimmed().isEmpty())
        personal = QStringLiteral("Vazidomitarbeiter");
    // Leads from a rate, in its displayed form, to the position of its line in the list. Positions
    // are kept and not pointers, because appending may move the lines in memory.
    QHash<QString, int> nachSatz;
    for (const auto &z : lesen(s,
                               QStringLiteral("SELECT p.\"anzstd\", p.\"estdsatz\", n.\"name1\", n.\"name2\" FROM "
                                              "{auftpers} p LEFT JOIN {pers} n ON n.\"pers_nr\" = p.\"pers_nr\" WHERE "
                                              "p.\"auft_nr\" = ? AND p.\"disp_nr\" = ? ORDER BY p.\"vz_recno\""),
                               {nr, dispNr})) {
        const double h = z.value(0).toDouble(), r = z.value(1).toDouble();
        // Rates that look the same when formatted share one line, so tiny differences between
        // stored numbers do not split them.
        const QString schluessel = mtZahlbild(r, u"#######.##");
        if (!personenEinzeln) {
            const auto i = nachSatz.constFind(schluessel);
            if (i != nachSatz.cend()) {
                Leistungszeile &l = out[*i];
                l.stunden += h;
                l.mengeText = stdText(l.stunden);
                // The amount is worked out again from all hours so far, not added up from rounded
                // parts, so it agrees with the hours and the rate on the line: 2 and then 1.5
                // hours at 40 give 3.5 × 40 = 140.
                l.egesamt = glRound(l.stunden * l.satz);
                continue;
            }
        }
        Leistungszeile l;
        l.kostenart = 1;
        l.kostenbez = QStringLiteral("PERSONAL");
        l.bez = personenEinzeln ? z.value(2).toString().trimmed() + QStringLiteral(", ") + z.value(3).toString().trimmed()
                                : personal;
        l.stunden = h;
        l.satz = r;
        l.mengeText = stdText(h);
        l.satzText = mtZahlbild(r, u"####.## €");
        l.egesamt = glRound(h * r);
        // The size before the append is the position the new line is about to take.
        if (!personenEinzeln)
            nachSatz.insert(schluessel, int(out.size()));
        out.append(l);
    }
    // vehicles and machines: the stored amount
    for (const auto &z : lesen(s,
                               QStringLiteral("SELECT a.\"fuma_nr\", CASE WHEN f.\"fuma_nr\" IS NULL THEN 0 ELSE 1 END, f.\"bez1\", "
                                              "f.\"bez2\", a.\"anzstd\", "
                                              "a.\"km\", a.\"estdsatz\", a.\"ekmsatz\", a.\"egesamtbg\" FROM {auftfuma} a "
                                              "LEFT JOIN {fuma} f ON f.\"satzart\" = a.\"satzart\" AND f.\"fuma_nr\" = "
                                              "a.\"fuma_nr\" WHERE a.\"auft_nr\" = ? AND a.\"disp_nr\" = ? ORDER BY "
                                              "a.\"vz_recno\""),
                               {nr, dispNr})) {
        Leistungszeile l;
        l.kostenart = 2;
        l.kostenbez = QStringLiteral("FZG./MASCH");
        // The outer join keeps a vehicle line whose master row is gone; the computed column is
        // then 0 and the text says so, while the amount still counts.
        l.bez = z.value(1).toInt() != 1 ? QStringLiteral("FEHLT !!!")
                                    : z.value(0).toString().trimmed() + QLatin1Char(' ') + z.value(2).toString().trimmed()
                                          + QLatin1Char(' ') + z.value(3).toString().trimmed();
        // Hours stand above kilometres, and the rates in the next text follow the same order, so
        // the two columns match line by line.
        l.mengeText = stdText(z.value(4).toDouble()) + QLatin1Char('\r') + mtZahlbild(z.value(5).toDouble(), u"####.# Km");
        l.satzText = mtZahlbild(z.value(6).toDouble(), geld) + QLatin1Char('\r') + mtZahlbild(z.value(7).toDouble(), geld);
        l.egesamt = z.value(8).toDouble();
        out.append(l);
    }
    // material and fixed-price positions
    for (const auto &z : lesen(s,
                               QStringLiteral("SELECT \"arti_nr\", \"bez\", \"liefermenge\", \"eeinzelpreis\" FROM "
                                              "{auftarti} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ? ORDER BY \"vz_recno\""),
                               {nr, dispNr})) {
        Leistungszeile l;
        l.kostenart = 3;
        l.kostenbez = QStringLiteral("MATERIAL");
        l.bez = z.value(0).toString().trimmed() + QLatin1Char(' ') + z.value(1).toString();
        const double menge = z.value(2).toDouble(), preis = z.value(3).toDouble();
        l.mengeText = mtZahlbild(menge, u"###,###.##");
        l.satzText = mtZahlbild(glRound(preis), geld);
        // Multiplies by the unrounded price, though the displayed one is rounded: 1000 pieces at
        // 0.004 still come to 4.
        l.egesamt = glRound(menge * preis);
        out.append(l);
    }
    // outside invoices: the gross amount
    for (const auto &z : lesen(s,
                               QStringLiteral("SELECT \"rgnr\", \"rgdat\", \"ebrgbetrag\" FROM {auftrech} WHERE "
                                              "\"auft_nr\" = ? AND \"disp_nr\" = ? ORDER BY \"vz_recno\""),
                               {nr, dispNr})) {
        Leistungszeile l;
        l.kostenart = 4;
        l.kostenbez = QStringLiteral("FREMDRECH");
        const QDate d = z.value(1).toDate();
        // Padding the invoice number to 100 characters puts the date behind the 30 characters the
        // sort looks at. A missing date leaves the place after "vom" empty.
        l.bez = z.value(0).toString().leftJustified(100) + QStringLiteral(" vom ")
                + (d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        l.egesamt = z.value(2).toDouble();
        out.append(l);
    }
    // order-related surcharges: the booking's time values with an amount per hour
    const QString buchung = nr.leftJustified(20) + QString::number(dispNr).rightJustified(6);
    // The key joins both numbers at fixed widths, 20 characters to the left and 6 to the right:
    // order "4711" with booking 12 is "4711", 16 blanks, 4 blanks and "12". Other widths would
    // find no rows.
    for (const auto &z : lesen(s,
                               QStringLiteral("SELECT \"wert\", \"betrag\" FROM {zeitwert} WHERE \"auft_nr\" = ? AND "
                                              "\"betrag\" <> 0 ORDER BY \"vz_recno\""),
                               {buchung})) {
        Leistungszeile l;
        l.kostenart = 5;
        l.kostenbez = QStringLiteral("ZUSCHLAG");
        l.bez = QStringLiteral("Auftragsbezogener Zuschlag");
        // The time value is in minutes: 90 at 2 per hour give 90 / 60 × 2 = 3.
        l.egesamt = glRound(z.value(0).toDouble() / 60.0 * z.value(1).toDouble());
        out.append(l);
    }
    // Must come after the last append, since sorting makes the positions in nachSatz worthless.
    // Being stable, it leaves lines of the same kind and text in the order they were read.
    std::stable_sort(out.begin(), out.end(), [](const Leistungszeile &a, const Leistungszeile &b) {
        if (a.kostenart != b.kostenart)
            return a.kostenart < b.kostenart;
        // Only the first 30 characters decide within a kind, so longer texts that differ further
        // back count as equal.
        return a.bez.trimmed().left(30) < b.bez.trimmed().left(30);
    });
    return out;
}

Leistungssummen5 kostenberechnen(const QList<Leistungszeile> &zeilen)
{
    Leistungssummen5 s;
    // Kind 1 goes to place 0 and kind 5 to place 4. The test keeps the index inside the array; a
    // line of another kind is left out of the total as well.
    for (const Leistungszeile &l : zeilen)
        if (l.kostenart >= 1 && l.kostenart <= 5)
            s.art[l.kostenart - 1] += l.egesamt;
    // The total is formed from the five sums, so it agrees with them.
    for (double a : s.art)
        s.gesamt += a;
    return s;
}

} // namespace vz::auftrag
