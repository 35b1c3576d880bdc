/*
 * Closes a time recording period, carrying each person's balances into the next one, and books
 * year-end balances. mtPeriodenabschluss first has mtZeitperiFuellen condense daily values into
 * period values dated on the period's first day; from these it computes the carry-overs, asks
 * about values already stored, and writes the rest in a second transaction that also moves the
 * period dates. The year-end pair works apart from this: mtJahresabschlussPruefen decides and
 * words the question, mtJazvorBuchen writes. Helpers report a failure to the context themselves,
 * so callers only pass it on. Messages arising inside a transaction are collected and shown after
 * it has ended.
 */
#include "programs/mtutil/mtperiodenabschluss.h"

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QMap>

using vz::db::Query;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

const QString kNichtExklusiv = QStringLiteral("Datei konnte nicht exclusiv geöffnet werden!");

// Reports a failure and hands back the outcome, so that `gut = melden(...)` both tells the user
// and stops the following steps.
bool melden(Kontext &k, const Status &s)
{
    if (!s)
        k.datenfehler(s.error());
    return s.ok();
}

// The same for results that carry a value; that value may be read only after a true answer.
template <class R>
bool melden(Kontext &k, const R &r)
{
    if (!r)
        k.datenfehler(r.error());
    return r.ok();
}

// An account setting without trailing blanks (the stored form).
QString konto(const char *einstellung)
{
    return vz::db::trimRight(ProjektUmgebung().text(QString::fromUtf8(einstellung)));
}

struct Person {
    QString nr;
    QString name1;
    QString name2;
};

// No value means the read failed and was reported; an empty list means there are no persons, which
// the close treats as an outcome of its own.
std::optional<QList<Person>> personen(Kontext &k)
{
    auto r = k.sitzung().query(Query(QStringLiteral("SELECT \"pers_nr\", \"name1\", \"name2\" FROM {pers} ORDER BY \"pers_nr\"")));
    if (!melden(k, r))
        return std::nullopt;
    // The number is trimmed because it is looked up in the hashes of uebertraege and vortraege,
    // whose keys are trimmed as well.
    QList<Person> out;
    for (const auto &z : r->rows)
        out.append({vz::db::trimRight(z.value(0).toString()), z.value(1).toString(), z.value(2).toString()});
    return out;
}

// A balance the close carries: the carried-forward account, the balance
// accounts, the carried-over account.
struct Saldoart {
    QString vortrag;
    QStringList konten;
    QString uebertrag;
};

// The first balance is in the list unconditionally, so the list is never empty. A failed query
// shortens it without any sign in the return value; callers therefore ask the context for data
// errors afterwards.
QList<Saldoart> saldoarten(Kontext &k)
{
    QList<Saldoart> out{{konto("zkto_vortrag"), {konto("zkto_saldo"), konto("zkto_glsaldo")}, konto("zkto_übertrag")}};
    // The second balance takes part only when all three of its accounts are set; a partly
    // configured one is left out.
    const QString saldo2 = konto("zkto_saldo2"), uebertrag2 = konto("zkto_übertrag2"), vortrag2 = konto("zkto_vortrag2");
    if (!saldo2.isEmpty() && !uebertrag2.isEmpty() && !vortrag2.isEmpty())
        out.append({vortrag2, {saldo2}, uebertrag2});
    // The third balance has fixed account names and needs both the setting and a SALDOZE account
    // in the table.
    if (ProjektUmgebung().text(QStringLiteral("zess")).trimmed() == u"99") {
        auto r = k.sitzung().query(Query(QStringLiteral("SELECT 1 FROM {zkto} WHERE \"zkto_nr\" = 'SALDOZE'")));
        if (melden(k, r) && !r->rows.isEmpty())
            out.append({QStringLiteral("VORTRAGZE"), {QStringLiteral("SALDOZE")}, QStringLiteral("ÜBERTRAGZE")});
    }
    return out;
}

// The carry-overs of one balance for every person, in minutes: the
// carried-forward period value on `beginn` plus the balance accounts'
// period values from `beginn` up to `bis` (the running balance of the time
// engine, read over the period values).
std::optional<QHash<QString, double>> uebertraege(Kontext &k, const Saldoart &art, const QDate &beginn, const QDate &bis)
{
    // One placeholder per balance account. The values must follow the order of the question marks:
    // carried-forward account, its date, the accounts, then the two range dates.
    QStringList marken;
    QVariantList werte{art.vortrag, beginn};
    for (const QString &z : art.konten) {
        marken.append(QStringLiteral("?"));
        werte.append(z);
    }
    werte << beginn << bis;
    auto r = k.sitzung().query(Query(
        QStringLiteral("SELECT \"pers_nr\", sum(\"wert\") FROM {zeitperi} WHERE (\"zkto_nr\" = ? AND \"datum\" = ?) OR "
                       "(\"zkto_nr\" IN (%1) AND \"datum\" >= ? AND \"datum\" <= ?) GROUP BY \"pers_nr\"")
            .arg(marken.join(QStringLiteral(", "))),
        werte));
    if (!melden(k, r))
        return std::nullopt;
    // With 120 carried forward and period values of 60 and -30 in the two balance accounts, the
    // person's entry is 150. A person without matching rows has no entry, and value() then reads
    // as 0.
    QHash<QString, double> out;
    for (const auto &z : r->rows)
        out.insert(vz::db::trimRight(z.value(0).toString()), z.value(1).toDouble());
    return out;
}

// The stored carried-forward values on `tag`: person -> value.
std::optional<QHash<QString, double>> vortraege(Kontext &k, const QString &konto, const QDate &tag)
{
    auto r = k.sitzung().query(Query(
        QStringLiteral("SELECT \"pers_nr\", \"wert\" FROM {zeitwert} WHERE \"zkto_nr\" = ? AND \"datum\" = ?"), {konto, tag}));
    if (!melden(k, r))
        return std::nullopt;
    // Should a person have several rows for that day, the first one read counts.
    QHash<QString, double> out;
    for (const auto &z : r->rows) {
        const QString nr = vz::db::trimRight(z.value(0).toString());
        if (!out.contains(nr))
            out.insert(nr, z.value(1).toDouble());
    }
    return out;
}

// Takes minutes, as the tables hold them, and shows hours: 90 becomes 1.50, padded to the
// picture's width.
QString stundenbild(double minuten)
{
    return in::bild(mtMinutenInStunden(minuten), u"#,###.##");
}

// Both values are passed in minutes; trimming the names keeps their padding out of the sentence.
QString frageText(const Person &p, double gespeichert, double neu)
{
    return QStringLiteral("Soll der Wert zur Person ") + p.name1.trimmed() + u' ' + p.name2.trimmed() +
           QStringLiteral(" von ") + stundenbild(gespeichert) + QStringLiteral(" auf ") + stundenbild(neu) +
           QStringLiteral(" überschrieben werden?");
}

// Sets a period value of (person, account, first day), inserting it when
// there is none.
bool periwertSetzen(Kontext &k, const QString &pers, const QString &zkto, const QDate &datum, double wert)
{
    Session &s = k.sitzung();
    // Only the value is changed, so an existing row keeps its `status` and `schutz`. Rows with a
    // filled `auft_nr` are not matched.
    auto r = s.execute(Query(QStringLiteral("UPDATE {zeitperi} SET \"wert\" = ? WHERE \"pers_nr\" = ? AND \"zkto_nr\" = ? "
                                            "AND \"datum\" = ? AND \"auft_nr\" = ''"),
                             {wert, pers, zkto, datum}));
    if (!melden(k, r))
        return false;
    // The result is the number of rows changed; trying the update first lets a repeated close
    // overwrite its rows instead of adding second ones.
    if (*r > 0)
        return true;
    // Status 0 marks the row as stored automatically, which lets mtZeitperiFuellen delete it
    // later.
    return melden(k, s.execute(Query(QStringLiteral("INSERT INTO {zeitperi} (\"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", "
                                                    "\"status\", \"schutz\") VALUES (?, ?, ?, ?, 0, 0)"),
                                     {pers, datum, zkto, wert})));
}

// The length comes from the month itself, so any day in February 2024 gives the 29th.
QDate monatsende(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

} // namespace

// Sums each person's daily values from `von` to `bis` by account and stores them as period values
// dated `von`. All persons share one transaction, and the first failure ends the work before the
// commit. It can be repeated: sums are overwritten and automatic rows that no longer have a sum
// are removed.
bool mtZeitperiFuellen(Kontext &kontext, const QDate &von, const QDate &bis, const MtFortschritt &fortschritt)
{
    Session &s = kontext.sitzung();
    const auto liste = personen(kontext);
    if (!liste)
        return false;
    // the carried-over accounts are written by the close itself
    QStringList uebertrag;
    for (const Saldoart &a : saldoarten(kontext))
        uebertrag.append(a.uebertrag);
    // saldoarten shows a failed query only here; going on with a short list would let the delete
    // below remove carried-over values.
    if (kontext.hatteDatenfehler())
        return false;
    const auto modus = kontext.meldemodus();
    // From here on messages are gathered, so that no box waits for the user while the transaction
    // is open.
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    bool gut = false;
    {
        // The block ends the transaction's lifetime before the mode is put back and the messages
        // are shown.
        Transaction t(s);
        gut = melden(kontext, t.status());
        for (qsizetype i = 0; gut && i < liste->size(); ++i) {
            const Person &p = liste->at(i);
            if (fortschritt)
                fortschritt(i + 1, liste->size(), QStringLiteral("Summenbildung"));
            auto r = s.query(Query(QStringLiteral("SELECT \"zkto_nr\", sum(\"wert\") FROM {zeitwert} WHERE \"pers_nr\" = ? AND "
                                                  "\"datum\" >= ? AND \"datum\" <= ? GROUP BY \"zkto_nr\" ORDER BY \"zkto_nr\""),
                                   {p.nr, von, bis}));
            gut = melden(kontext, r);
            // The accounts written for this person, which the delete below must spare.
            QStringList gesetzt;
            for (int z = 0; gut && z < r->rows.size(); ++z) {
                const QString zkto = vz::db::trimRight(r->rows[z].value(0).toString());
                const double wert = r->rows[z].value(1).toDouble();
                // A zero sum is not stored, and because the account is missing from `gesetzt`, its
                // earlier automatic row is deleted below. With SOLL at 9600 and SALDO at 0, SOLL
                // is written and an old SALDO row goes.
                if (zkto.isEmpty() || wert == 0)
                    continue;
                gesetzt.append(zkto);
                gut = periwertSetzen(kontext, p.nr, zkto, von, wert);
            }
            // Leaves before the delete, since `gesetzt` may be incomplete after a failure.
            if (!gut)
                break;
            // a value stored automatically whose account now sums to 0 goes
            QStringList marken;
            // The list cannot be empty, as the first balance's carried-over account is always in
            // it; an empty one would make NOT IN () out of the text. The values follow the
            // question marks: person, date, accounts.
            QVariantList werte{p.nr, von};
            for (const QString &z : gesetzt + uebertrag) {
                marken.append(QStringLiteral("?"));
                werte.append(z);
            }
            // Rows with a status other than 0 are kept even when their account has no sum.
            gut = melden(kontext, s.execute(Query(QStringLiteral("DELETE FROM {zeitperi} WHERE \"pers_nr\" = ? AND \"datum\" = ? "
                                                                 "AND \"status\" = 0 AND \"zkto_nr\" NOT IN (%1)")
                                                      .arg(marken.join(QStringLiteral(", "))),
                                                  werte)));
        }
        // The commit is reached only when every step went well, and its own failure counts too.
        gut = gut && melden(kontext, t.commit());
    }
    // The earlier mode is restored first, on success and failure alike, and then the gathered
    // messages are shown.
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    return gut;
}

// Runs the close from the stored period start to `bisdatum`. Each early return sets an outcome
// telling how far it came; on success the outcome keeps its initial value and the number of
// persons is filled in. Both callbacks may be empty: without `frage`, no stored value is
// overwritten.
MtPeriodenabschluss mtPeriodenabschluss(Kontext &kontext, const QDate &bisdatum, const MtFrage &frage,
                                        const MtFortschritt &fortschritt)
{
    using Ausgang = MtPeriodenabschluss::Ausgang;
    MtPeriodenabschluss a;
    Session &s = kontext.sitzung();
    auto info = s.query(Query(QStringLiteral("SELECT \"pvondat\" FROM {info}")));
    if (!melden(kontext, info)) {
        a.ausgang = Ausgang::Periodenwerte;
        return a;
    }
    // The start is the date the previous close left in the installation record; without a record
    // it is an invalid date.
    a.von = info->rows.isEmpty() ? QDate() : info->rows.front().value(0).toDate();
    a.bis = bisdatum;
    const auto liste = personen(kontext);
    if (!liste) {
        a.ausgang = Ausgang::Periodenwerte;
        return a;
    }
    if (liste->isEmpty()) {
        a.ausgang = Ausgang::KeinePersonen;
        return a;
    }
    // 1. the period values, in a transaction of their own
    if (!mtZeitperiFuellen(kontext, a.von, a.bis, fortschritt)) {
        a.ausgang = Ausgang::Periodenwerte;
        return a;
    }
    vz::db::testHook("periodenabschluss.periodenwerteGespeichert");
    // The carried-forward value belongs to the first day of the next period: closing up to 31
    // January dates it 1 February.
    const QDate vortragstag = bisdatum.addDays(1);
    const QList<Saldoart> arten = saldoarten(kontext);
    if (kontext.hatteDatenfehler()) {
        a.ausgang = Ausgang::Fehler;
        return a;
    }

    // 2. and 3. the carry-overs and the overwrite questions, before the
    // transaction (no box inside a level)
    QHash<QString, bool> ueberschreiben; // person + account -> "Ja"
    for (const Saldoart &art : arten) {
        const auto c = uebertraege(kontext, art, a.von, bisdatum);
        const auto gespeichert = vortraege(kontext, art.vortrag, vortragstag);
        if (!c || !gespeichert) {
            a.ausgang = Ausgang::Fehler;
            return a;
        }
        for (const Person &p : *liste) {
            // Nothing stored means nothing to overwrite: the row is inserted later without a
            // question.
            if (!gespeichert->contains(p.nr))
                continue;
            ++a.fragen;
            const bool ja = frage && frage(frageText(p, gespeichert->value(p.nr), c->value(p.nr)));
            // The line break keeps number and account apart; without it "12" with "3A" and "123"
            // with "A" would share a key.
            ueberschreiben.insert(p.nr + u'\n' + art.vortrag, ja);
        }
    }

    // 4. one transaction: zeitwert for sole use, the carry-overs computed
    // again, the carried-over and carried-forward rows and the dates
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    // Kept apart from `gut` because a table in use by others is an outcome of its own and not a
    // data error.
    bool exklusiv = true;
    bool gut = false;
    {
        Transaction t(s);
        Status sole = t.status();
        if (sole.ok())
            sole = vz::db::takeForSoleUse(s, QStringLiteral("zeitwert"));
        // Being locked out is expected in daily work, so it bypasses melden and gets its own hint
        // below. Any other refusal is reported as a data error.
        if (!sole.ok() && sole.error().number == vz::db::errc::Locked)
            exklusiv = false;
        gut = exklusiv && melden(kontext, sole);
        for (const Saldoart &art : arten) {
            if (!gut)
                break;
            // Both are read again because others could have written while the questions stood
            // open. What is stored now decides between insert and update, and the value written is
            // the one computed here, which can differ from the one shown in the question.
            const auto c = uebertraege(kontext, art, a.von, bisdatum);
            const auto gespeichert = vortraege(kontext, art.vortrag, vortragstag);
            gut = c && gespeichert;
            for (qsizetype i = 0; gut && i < liste->size(); ++i) {
                const Person &p = liste->at(i);
                if (fortschritt)
                    fortschritt(i + 1, liste->size(), QStringLiteral("Abschluss ") + p.name1.trimmed());
                // A person without period values counts as 0 and still gets a carried-over and, if
                // none is stored, a carried-forward row.
                const double wert = c->value(p.nr);
                // The carried-over value is written whatever the answer was; the question concerns
                // only the carried-forward row in `zeitwert`.
                gut = periwertSetzen(kontext, p.nr, art.uebertrag, a.von, wert);
                if (!gut)
                    break;
                if (!gespeichert->contains(p.nr))
                    gut = melden(kontext, s.execute(Query(QStringLiteral("INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", "
                                                                         "\"zkto_nr\", \"wert\", \"status\", \"schutz\") "
                                                                         "VALUES (?, ?, ?, ?, 0, 0)"),
                                                          {p.nr, vortragstag, art.vortrag, wert})));
                else if (ueberschreiben.value(p.nr + u'\n' + art.vortrag, false))
                    gut = melden(kontext, s.execute(Query(QStringLiteral("UPDATE {zeitwert} SET \"wert\" = ? WHERE "
                                                                         "\"pers_nr\" = ? AND \"zkto_nr\" = ? AND \"datum\" = ?"),
                                                          {wert, p.nr, art.vortrag, vortragstag})));
            }
            vz::db::testHook("periodenabschluss.saldoGeschrieben");
        }
        if (gut)
            gut = melden(kontext, s.execute(Query(QStringLiteral("UPDATE {info} SET \"pvondat\" = ?, \"pbisdat\" = ?, "
                                                                 "\"bvondatum\" = ?, \"zpsumm\" = ?"),
                                                  {vortragstag, monatsende(vortragstag), vortragstag, false})));
        gut = gut && melden(kontext, t.commit());
    }
    kontext.setMeldemodus(modus);
    if (!exklusiv) {
        kontext.vergessen();
        kontext.hinweis(kNichtExklusiv);
        a.ausgang = Ausgang::NichtExklusiv;
        return a;
    }
    kontext.gesammelteZeigen();
    if (!gut) {
        a.ausgang = Ausgang::Fehler;
        return a;
    }
    a.personen = int(liste->size());
    return a;
}

bool mtJahresabschlussPruefen(Kontext &kontext, const QDate &heute, int &jahr, QString &frage, QString &meldung)
{
    meldung.clear();
    if (ProjektUmgebung().text(QStringLiteral("zess")).trimmed() != u"99") {
        meldung = QStringLiteral("Das Programm kann nur mit KORVA Zeiterfassung durchgeführt werden!");
        return false;
    }
    auto r = kontext.sitzung().query(Query(QStringLiteral("SELECT \"jaabdatum\", \"plz\" FROM {info}")));
    if (!melden(kontext, r))
        return false;
    const QDate jaab = r->rows.isEmpty() ? QDate() : r->rows.front().value(0).toDate();
    const vz::Installation installation =
        r->rows.isEmpty() ? vz::Installation::Keine : vz::installationAus(r->rows.front().value(1));
    jahr = jaab.isValid() ? jaab.year() : heute.year();
    const QDate ende(jahr, 12, 31);
    if (heute <= ende) {
        meldung = QStringLiteral("Das Jahresende kann frühestens Anfang ") + QString::number(jahr + 1) +
                  QStringLiteral(" durchgeführt werden!");
        return false;
    }
    QStringList z{QStringLiteral("Jahresabschluß Arbeitzeitkonten:"), QString(),
                  QStringLiteral("Beginn: ") + QDate(jahr, 1, 1).toString(QStringLiteral("dd.MM.yyyy")),
                  QStringLiteral("Ende: ") + ende.toString(QStringLiteral("dd.MM.yyyy")), QString()};
    if (installation == vz::Installation::Morlinghof)
        z << QStringLiteral("Morlinghof:") << QStringLiteral("Umbuchen der Überstunden auf Jahresarbeitszeitkonto (JAZVOR) ")
          << QStringLiteral("Die Buchbungen in der Zeiterfassung (Korrekturen, usw)")
          << QStringLiteral("müssen abgeschlossen sein!") << QString();
    z << QStringLiteral("Soll der Abschluss durchgeführt werden?");
    frage = z.join(u'\r');
    return true;
}

bool mtJazvorBuchen(Kontext &kontext, int jahr, const QList<MtJahresSaldo> &salden)
{
    Session &s = kontext.sitzung();
    const QString jazvor = QStringLiteral("JAZVOR");
    auto da = s.query(Query(QStringLiteral("SELECT 1 FROM {zkto} WHERE \"zkto_nr\" = ?"), {jazvor}));
    if (!melden(kontext, da))
        return false;
    if (da->rows.isEmpty()) {
        kontext.fehler(jazvor + QStringLiteral(" ist nicht als Zeitkonto angelegt.") + QStringLiteral("\r\r") +
                       QStringLiteral("Buchungen können nicht durchgeführt werden!"));
        return false;
    }
    if (salden.isEmpty())
        return false;
    const QDate tag(jahr + 1, 1, 1);
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    bool gut = false;
    {
        Transaction t(s);
        gut = melden(kontext, t.status());
        for (const MtJahresSaldo &p : salden) {
            if (!gut)
                break;
            const QString nr = vz::db::trimRight(p.pers_nr);
            auto r = s.execute(Query(QStringLiteral("UPDATE {zeitwert} SET \"wert\" = ? WHERE \"pers_nr\" = ? AND "
                                                    "\"zkto_nr\" = ? AND \"datum\" = ?"),
                                     {p.minuten, nr, jazvor, tag}));
            gut = melden(kontext, r);
            if (gut && *r == 0)
                gut = melden(kontext, s.execute(Query(QStringLiteral("INSERT INTO {zeitwert} (\"pers_nr\", \"datum\", "
                                                                     "\"zkto_nr\", \"wert\", \"status\", \"schutz\") "
                                                                     "VALUES (?, ?, ?, ?, 0, 0)"),
                                                      {nr, tag, jazvor, p.minuten})));
        }
        gut = gut && melden(kontext, s.execute(Query(QStringLiteral("UPDATE {info} SET \"vvdat\" = ?"), {QDate(jahr, 12, 31)})));
        gut = gut && melden(kontext, t.commit());
    }
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    if (gut)
        ProjektUmgebung().set(QStringLiteral("vvdat"), QDate(jahr, 12, 31));
    return gut;
}
