/*
 * Reads and changes the `zeitperi` rows that one person has on one date. mtPersonenmonat gathers
 * them per account for display, together with balance and leave. mtZeitperiBuchen loads the stored
 * state through gespeichert, applies the wanted values to it in memory while it asks its
 * questions, and only then writes the collected changes in one transaction. Values are stored in
 * minutes and cross the interface in hours, so both paths convert. Account numbers go through
 * in::code before they are compared or used as a key, since a differently padded number would
 * count as another account.
 */
#include "programs/mtutil/mtperiodenwerte.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mturlaub.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

using vz::db::Query;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

// Order field of inserted rows. The UPDATE in mtZeitperiBuchen finds such rows by trimming, so
// blanks and NULL both count as empty there.
const QString kLeererAuftrag(30, u' ');

// The name and type of an account; empty name and type 0 when `zkto` lacks it.
std::pair<QString, int> konto(Kontext &k, const QString &zkto_nr)
{
    const auto z = k.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), in::code(zkto_nr), true);
    if (!z)
        return {QString(), 0};
    return {in::text(*z, "bez").trimmed(), qRound(in::zahl(*z, "typ"))};
}

// Stored state of one account. `zeile` is contained in `summe`: a row of 60 without an order and
// one of 30 with an order give `zeile` 60 and `summe` 90. Only the row without an order is ever
// rewritten, but the limit for a split is checked against the whole account.
struct Gespeichert {
    bool vorhanden = false; // a row with the empty order field
    double zeile = 0;       // its value
    double summe = 0;       // every row of the account
};

// The person's period values of the date per account (10 characters).
std::optional<QHash<QString, Gespeichert>> gespeichert(Kontext &k, const QString &pers_nr, const QDate &datum)
{
    auto r = k.sitzung().query(Query(QStringLiteral("SELECT \"zkto_nr\", \"auft_nr\", \"wert\" FROM {zeitperi} WHERE "
                                                    "rtrim(\"pers_nr\") = ? AND \"datum\" = ?"),
                                     {vz::db::trimRight(pers_nr), datum}));
    // A failed read gives nullopt and has been reported; a person without rows gives an empty
    // hash, which is a valid state to book on.
    if (!r) {
        k.datenfehler(r.error());
        return std::nullopt;
    }
    QHash<QString, Gespeichert> out;
    for (const auto &z : r->rows) {
        Gespeichert &g = out[in::code(z.value(0).toString())];
        g.summe += z.value(2).toDouble();
        if (in::leer(z.value(1).toString())) {
            g.vorhanden = true;
            g.zeile += z.value(2).toDouble();
        }
    }
    return out;
}

} // namespace

QString mtStundenBild(double stunden)
{
    return in::bild(stunden, u"#,###.##").trimmed();
}

QString mtPeriodenStatusText(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("automatisch");
    case 1:
        return QStringLiteral("manuell");
    case 2:
        return QStringLiteral("geändert");
    default:
        return {};
    }
}

// Types 2, 3 and 4 pass, both ends included.
bool mtUmbuchenErlaubt(int typ)
{
    return typ >= 2 && typ <= 4;
}

QString mtUmbuchungsWertPruefen(double stunden)
{
    // Only more than 24 hours is refused; exactly 24 still passes.
    return stunden > 24 ? QStringLiteral("Der Wert darf 24,00 nicht übersteigen!") : QString();
}

MtPersonenmonat mtPersonenmonat(Kontext &kontext, const QString &pers_nr, const QDate &datum)
{
    MtPersonenmonat m;
    const int wt = datum.dayOfWeek();
    // The flexitime question is asked for a weekday: a Saturday moves to Monday, a Sunday to
    // Tuesday. Only this lookup is moved; balance, rows and leave year keep `datum`.
    m.gleitzeit = mtGleit(kontext, pers_nr, wt >= 6 ? datum.addDays(2) : datum);
    m.saldoKonto = in::codeEinstellung(m.gleitzeit ? QStringLiteral("zkto_glsaldo") : QStringLiteral("zkto_saldo"));
    m.saldoText = m.gleitzeit ? QStringLiteral("GLSaldo + Vortrag") : QStringLiteral("Saldo + Vortrag");
    m.uebertragBez = konto(kontext, ProjektUmgebung().text(QStringLiteral("zkto_übertrag"))).first;
    m.saldoStunden = mtMinutenInStunden(mtSaldobis(kontext, QStringLiteral("zeitperi"), m.saldoKonto, pers_nr, datum));

    // The order by account is needed by the loop below, which compares a row only with the last
    // group; unsorted rows would split one account into several entries.
    auto r = kontext.sitzung().query(Query(QStringLiteral("SELECT \"zkto_nr\", \"wert\", \"status\" FROM {zeitperi} WHERE "
                                                          "rtrim(\"pers_nr\") = ? AND \"datum\" = ? ORDER BY "
                                                          "\"zkto_nr\", \"auft_nr\""),
                                           {vz::db::trimRight(pers_nr), datum}));
    // After a reported failure the caller gets the head fields already filled, but no accounts and
    // a remaining leave of 0.
    if (!r) {
        kontext.datenfehler(r.error());
        return m;
    }
    for (const auto &z : r->rows) {
        const QString nr = in::code(z.value(0).toString());
        if (m.konten.isEmpty() || m.konten.back().zkto_nr != nr) {
            MtPeriodenkonto neu;
            neu.zkto_nr = nr;
            std::tie(neu.bez, neu.typ) = konto(kontext, nr);
            m.konten.append(neu);
        }
        MtPeriodenkonto &k = m.konten.back();
        // Minutes add up over the account's rows while the status is overwritten by each row, so
        // the last order number decides it.
        k.minuten += z.value(1).toDouble();
        k.status = z.value(2).toInt();
    }
    for (MtPeriodenkonto &k : m.konten) {
        k.stunden = mtMinutenInStunden(k.minuten);
        k.cStatus = mtPeriodenStatusText(k.status);
    }
    m.resturlaub = mtUrlaub(kontext, pers_nr, datum.year())[5];
    return m;
}

// Runs in two phases: the loop over `ziele` decides and asks without touching the database, then
// the list `schreiben` is carried out. Until the transaction starts, each return leaves the stored
// rows as they were.
MtUmbuchung mtZeitperiBuchen(Kontext &kontext, const QString &pers_nr, const QDate &datum,
                             const QList<MtUmbuchungsziel> &ziele, const QString &quelle)
{
    const bool teilen = !in::leer(quelle);
    const QString quellKonto = in::code(quelle);
    auto stand = gespeichert(kontext, pers_nr, datum);
    if (!stand)
        return MtUmbuchung::Fehler;

    // the questions come first: nothing is asked inside the transaction
    struct Schreiben {
        QString zkto_nr;
        double wert;
        int status;
        bool neu;
    };
    QList<Schreiben> schreiben;
    double bewegt = 0;
    for (const MtUmbuchungsziel &z : ziele) {
        // Lines without an account or with 0 hours are passed over, so a stored value cannot be
        // set to 0 through a target.
        if (in::leer(z.zkto_nr) || z.stunden == 0)
            continue;
        const QString nr = in::code(z.zkto_nr);
        if (teilen && nr == quellKonto) {
            glMeldung(QStringLiteral("Das Zeitkonto %1 kann nicht auf sich selbst umgebucht werden.")
                          .arg(konto(kontext, nr).first));
            return MtUmbuchung::Abgewiesen;
        }
        const double neu = mtStundenInMinuten(z.stunden);
        // A reference into `stand`, updated further down, so that a second target with the same
        // account sees the first one's value: it then becomes an UPDATE after the INSERT instead
        // of a second INSERT.
        Gespeichert &g = (*stand)[nr];
        double zuwachs = 0;
        if (!g.vorhanden) {
            schreiben.append({nr, neu, 1, true});
            zuwachs = neu;
        } else if (g.zeile != neu) {
            // A stored 0 is replaced without a question, because the left side already decides.
            // Only the difference counts as moved: 120 stored and 180 wanted gives a growth of 60,
            // and the source loses 60, not 180.
            const bool ueberschreiben =
                g.zeile == 0
                || glFrageJN(QStringLiteral("Das Zeitkonto ") + konto(kontext, nr).first
                             + QStringLiteral(" ist bereits mit dem Wert ") + vz::db::xStr(g.zeile, 6)
                             + QStringLiteral(" Minuten vorhanden.") + u'\r'
                             + QStringLiteral("Soll der Wert überschrieben werden?"));
            if (ueberschreiben) {
                schreiben.append({nr, neu, 1, false});
                zuwachs = neu - g.zeile;
            }
        }
        // A declined question or an equal value leaves the growth at 0 and the stored state
        // unchanged.
        if (zuwachs != 0 || !g.vorhanden) {
            g.summe += zuwachs;
            g.zeile = neu;
            g.vorhanden = true;
        }
        bewegt += zuwachs;
    }
    if (teilen) {
        const Gespeichert q = stand->value(quellKonto);
        // The limit applies to the sum of the source account's rows, but the deduction goes to its
        // row without an order. With 60 there, 90 on an order and 100 moved, the account keeps 50
        // and that row becomes -40. A source without rows counts as 0, so a positive movement out
        // of it is refused.
        if (q.summe - bewegt < 0) {
            glMeldung(QStringLiteral("Die Umbuchung würde den Wert des Zeitkontos %1 unter 0 senken; sie wird nicht "
                                     "gespeichert.")
                          .arg(konto(kontext, quellKonto).first));
            return MtUmbuchung::Abgewiesen;
        }
        if (bewegt != 0 || !schreiben.isEmpty())
            schreiben.append({quellKonto, q.zeile - bewegt, 2, !q.vorhanden});
    }
    // Targets that equal the stored values, or whose questions were all declined, count as saved
    // without a transaction being opened.
    if (schreiben.isEmpty())
        return MtUmbuchung::Gespeichert;

    vz::db::Session &s = kontext.sitzung();
    const auto modus = kontext.meldemodus();
    // Errors are collected while the transaction is open and shown at the very end, after the
    // earlier mode is back. The inner block ends the transaction's lifetime before that, so no
    // message waits on an open transaction.
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    bool gut;
    {
        vz::db::Transaction t(s);
        gut = t.status().ok();
        if (!gut)
            kontext.datenfehler(t.status().error());
        // The list order must be kept, since an UPDATE may depend on an INSERT before it. The
        // first failure stops the loop, and `gut` then prevents the commit.
        for (const Schreiben &w : schreiben) {
            if (!gut)
                break;
            auto r = w.neu ? s.execute(Query(QStringLiteral("INSERT INTO {zeitperi} (\"pers_nr\", \"datum\", \"auft_nr\", "
                                                            "\"zkto_nr\", \"kst3_nr\", \"wert\", \"status\", \"schutz\") "
                                                            "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                                             {pers_nr, datum, kLeererAuftrag, w.zkto_nr, QString(20, u' '), w.wert,
                                              w.status}))
                           : s.execute(Query(QStringLiteral("UPDATE {zeitperi} SET \"wert\" = ?, \"status\" = ? WHERE "
                                                            "rtrim(\"pers_nr\") = ? AND \"datum\" = ? AND "
                                                            "rtrim(coalesce(\"auft_nr\", '')) = '' AND rtrim(\"zkto_nr\") = ?"),
                                             {w.wert, w.status, vz::db::trimRight(pers_nr), datum,
                                              vz::db::trimRight(w.zkto_nr)}));
            if (!r) {
                kontext.datenfehler(r.error());
                gut = false;
            }
        }
        if (gut) {
            const vz::db::Status c = t.commit();
            gut = c.ok();
            if (!gut)
                kontext.datenfehler(c.error());
        }
        // A failed start or commit may leave nothing open, hence the test before abandoning.
        if (!gut && t.isOpen())
            t.abandon();
    }
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    return gut ? MtUmbuchung::Gespeichert : MtUmbuchung::Fehler;
}
