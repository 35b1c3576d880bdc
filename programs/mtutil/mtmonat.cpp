/*
 * Builds the month overview's figures for a person over a period or for a single day. Account sums
 * arrive from the time value functions in minutes and pass through one rounding helper, so a
 * status is decided on the rounded missing hours. A day row adds the plan's special days and the
 * stamping status, which it reads with queries of its own. A failure of those queries is reported
 * to the context and the row is still returned, with that part at its default.
 */
#include "programs/mtutil/mtmonat.h"

#include "platform/core/runden.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtstempel.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/umgebung.h"

using vz::db::Query;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

// `einstellung` is the name of a setting: the account is looked up through it and padded to key
// width before the sum is read.
double summe(Kontext &k, const char *einstellung, const QString &pers, const QDate &von, const QDate &bis)
{
    return mtMonatStunden(
        mtSummzktovonbis(k, in::codeEinstellung(QString::fromLatin1(einstellung)), pers, von, bis));
}

// Takes the account itself, so both a setting's value and a fixed name such as SUM_URLAUB can be
// passed.
double summenkonto(Kontext &k, const QString &konto, const QString &pers, const QDate &von, const QDate &bis)
{
    return mtMonatStunden(mtZeitSummenvonbis(k, pers, von, bis, in::code(konto)));
}

QString wochentag(const QDate &d)
{
    // dayOfWeek() counts from 1 (Monday) to 7 and gives 0 for an invalid date, which would index
    // before the array; hence the check.
    static const char *const namen[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return d.isValid() ? QString::fromLatin1(namen[d.dayOfWeek() - 1]) : QString();
}

// The first 12 characters (trimmed) of a special day's name (the first 30
// characters of its display text).
QString sondertagsname(Kontext &k, const QString &zson)
{
    if (in::leer(zson))
        return {};
    // Trimming comes last because the cut can end on a blank: "Heiligabend halb" is cut to
    // "Heiligabend " and gives "Heiligabend".
    return mtZsonbez(k, zson).left(30).left(12).trimmed();
}

} // namespace

double mtMonatStunden(double minuten)
{
    // 455 minutes are 7.5833 hours and give 7.58.
    return vz::runden(mtMinutenInStunden(minuten), 2);
}

QString mtMonatStatus(double fehlStunden, const QString &wort)
{
    // Callers pass rounded hours, so a missing fifth of a minute (0.0033 hours) has become 0.00
    // and counts as OK.
    if (fehlStunden <= 0)
        return QStringLiteral("OK");
    // No blank is added: the picture's own padding separates the two, four blanks before "7.50".
    return wort + in::bild(fehlStunden, u"#,###.##");
}

bool mtMonatFehlzeitinfo(Kontext &kontext)
{
    return mtZktosummlesen(kontext, QStringLiteral("SUM_ABF"));
}

MtMonatPerson mtMonatPerson(Kontext &kontext, const QString &pers_nr, const QString &name1, const QString &name2,
                            const QDate &von, const QDate &bis, bool fehlzeitinfo)
{
    MtMonatPerson p;
    p.pers_nr = pers_nr;
    p.name = name1.trimmed() + u' ' + name2.trimmed();
    p.gleit = mtGleit(kontext, pers_nr, von);
    p.soll = summe(kontext, "zkto_soll", pers_nr, von, bis);
    p.ist = summe(kontext, "zkto_anwesend", pers_nr, von, bis);
    // Only `bis` goes in: unlike the sums around it, this balance does not depend on where the
    // period starts.
    p.saldo = mtMonatStunden(mtSaldobis(kontext, QStringLiteral("zeitwert"), {}, pers_nr, bis));
    p.mehr = summenkonto(kontext, ProjektUmgebung().text(QStringLiteral("zkto_summehr")), pers_nr, von, bis);
    p.fehl = summe(kontext, "zkto_fehl", pers_nr, von, bis);
    p.abwesend = summenkonto(kontext, ProjektUmgebung().text(QStringLiteral("zkto_sumabwesend")), pers_nr, von, bis);
    p.status = mtMonatStatus(p.fehl);
    // These are four more sums per person, so they are read on request only; `mitFehlzeiten` tells
    // real zeros from sums not read.
    if (fehlzeitinfo) {
        p.mitFehlzeiten = true;
        const char *const konten[] = {"SUM_ABF", "SUM_URLAUB", "SUM_KRANK", "SUM_SONST"};
        for (int i = 0; i < 4; ++i)
            p.fehlzeiten[i] = summenkonto(kontext, QString::fromLatin1(konten[i]), pers_nr, von, bis);
    }
    return p;
}

MtMonatTag mtMonatTag(Kontext &kontext, const QString &pers_nr, bool gleit, const QDate &datum)
{
    MtMonatTag t;
    t.datum = datum;
    t.tag = wochentag(datum);
    t.soll = summe(kontext, "zkto_soll", pers_nr, datum, datum);
    t.ist = summe(kontext, "zkto_anwesend", pers_nr, datum, datum);
    t.saldo = summe(kontext, gleit ? "zkto_glsaldo" : "zkto_saldo", pers_nr, datum, datum);
    t.mehr = summenkonto(kontext, ProjektUmgebung().text(QStringLiteral("zkto_summehr")), pers_nr, datum, datum);
    t.abwesend =
        summenkonto(kontext, ProjektUmgebung().text(QStringLiteral("zkto_sumabwesend")), pers_nr, datum, datum);
    t.fehl = summe(kontext, "zkto_fehl", pers_nr, datum, datum);

    vz::db::Session &s = kontext.sitzung();
    // Trimmed to match the rtrim() in both queries, so a padded number finds its rows too.
    const QString nr = vz::db::trimRight(pers_nr);
    if (auto r = s.query(Query(QStringLiteral("SELECT \"zson_nr1\", \"zson_nr2\" FROM {zpla} WHERE rtrim(\"pers_nr\") = ? "
                                              "AND \"datum\" = ?"),
                               {nr, datum}));
        !r)
        kontext.datenfehler(r.error());
    else if (!r->rows.isEmpty()) {
        // One blank half keeps the slash, as in "Urlaub/"; with both blank the text stays empty.
        const QString z1 = r->rows.front().value(0).toString(), z2 = r->rows.front().value(1).toString();
        if (!in::leer(z1) || !in::leer(z2))
            t.sondertag = sondertagsname(kontext, z1) + u'/' + sondertagsname(kontext, z2);
    }

    // Stays 0 when the day has no row, and that 0 is translated like a stored status.
    int stempelstatus = 0;
    if (auto r = s.query(
            Query(QStringLiteral("SELECT \"status\" FROM {zeit} WHERE rtrim(\"pers_nr\") = ? AND \"datum\" = ?"), {nr, datum}));
        !r)
        kontext.datenfehler(r.error());
    else if (!r->rows.isEmpty())
        stempelstatus = r->rows.front().value(0).toInt();
    QString stempel = mtBuchungsStatus(stempelstatus, false);
    // An orderly stamping is not spelled out, so a day without missing time reads "OK" and a
    // trailing blank.
    if (stempel == u"in Ordnung")
        stempel.clear();
    t.status = mtMonatStatus(t.fehl, QStringLiteral("Abweichend")) + u' ' + stempel;
    return t;
}

QList<MtMonatTag> mtMonatTage(Kontext &kontext, const QString &pers_nr, bool gleit, const QDate &von, const QDate &bis)
{
    QList<MtMonatTag> out;
    // An invalid `von` stays invalid under addDays() and sorts before every valid date, so the
    // loop below would not end.
    if (!von.isValid() || !bis.isValid())
        return out;
    for (QDate d = von; d <= bis; d = d.addDays(1))
        out.append(mtMonatTag(kontext, pers_nr, gleit, d));
    return out;
}
