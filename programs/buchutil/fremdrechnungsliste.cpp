#include "programs/buchutil/fremdrechnungsliste.h"

#include "platform/core/xbild.h"
#include "platform/db/dictionary.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/fremdrechnung.h"
#include "programs/glutil/gltext.h"

#include <QHash>
#include <QSet>

namespace vz::buch {

namespace {

// sums in cents: each term already has two decimals
qint64 cent(double betrag)
{
    return qRound64(betrag * 100.0);
}

} // namespace

Listenbetrag einzelbetrag(const Rechnungsposten &p)
{
    Listenbetrag b;
    b.brutto = p.ebrgbetrag;
    b.mwst = glRound(p.ergbetrag * p.ustproz / 100.0);
    b.skonto = glRound(p.ebrgbetrag * p.skontoproz / 100.0);
    return b;
}

Listenbetrag splitbetrag(const QList<Rechnungsposten> &positionen)
{
    double brutto = 0;
    qint64 mwst = 0;
    qint64 skonto = 0;
    for (const Rechnungsposten &p : positionen) {
        brutto += p.ebrgbetrag;
        const double steuer = glRound(p.ergbetrag * p.ustproz / 100.0);
        mwst += cent(steuer);
        skonto += cent(glRound((p.ergbetrag + steuer) * p.skontoproz / 100.0));
    }
    // a split position's total may carry four decimals: keep them in the gross
    return Listenbetrag{glRound(brutto, 4), double(mwst) / 100.0, double(skonto) / 100.0};
}

Listensummen listensummen(const QList<Listenbetrag> &zeilen)
{
    double brutto = 0;
    qint64 mwst = 0;
    qint64 skonto = 0;
    for (const Listenbetrag &z : zeilen) {
        brutto += z.brutto;
        mwst += cent(z.mwst);
        skonto += cent(z.skonto);
    }
    Listensummen s;
    s.brutto = glRound(brutto, 4);
    s.mwst = double(mwst) / 100.0;
    s.skonto = double(skonto) / 100.0;
    s.netto = glRound(s.brutto - s.mwst, 4);
    s.gesamt = glRound(s.brutto - s.skonto, 4);
    return s;
}

Stornopruefung stornoPruefen(const QDate &stornodat, const QString &rgnr, bool dispositionWeiterberechnet)
{
    if (dispositionWeiterberechnet)
        return {false, QStringLiteral("Die Rechnung wurde bereits weiterberechnet "
                                      "und kann nicht mehr storniert werden!")};
    if (stornodat.isValid() || rgnr.trimmed().endsWith(u'*'))
        return {false, QStringLiteral("Diese Fremdrechnung wurde bereits storniert!")};
    return {true, {}};
}

// ---- the rows of the list

namespace {

using vz::db::Query;
using vz::db::Result;

QString tag(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString tagSchluessel(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString brutto(double wert)
{
    static const vz::XbildNumberMask bild(vz::splitXbild(QStringLiteral("##,###,###.## ")));
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    return vz::xbildNumber(wert, bild, f);
}

QString zahl15(double wert)
{
    return QString::number(glRound(wert), 'f', 2).rightJustified(15, u' ');
}

// The split invoices' positions of one source, by the 38 characters: every
// stored position of each key the source holds.
Result<QHash<QString, QList<Rechnungsposten>>> splitsLesen(vz::db::Session &s, const QString &quelle,
                                                           const QVariantList &werte)
{
    QHash<QString, QList<Rechnungsposten>> splits;
    auto p = s.query(Query(QStringLiteral("SELECT \"splittkey\", \"ergbetrag\", \"ustproz\", \"skontoproz\", "
                                          "\"ebrgbetrag\" FROM {auftrech} WHERE \"splittkey\" <> '' AND "
                                          "substr(\"splittkey\", 1, 38) IN (SELECT substr(q.\"splittkey\", 1, "
                                          "38) "
                                          "FROM %1 q WHERE q.\"splittkey\" <> '')")
                               .arg(quelle),
                           werte));
    if (!p)
        return p.error();
    for (const auto &z : p->rows)
        splits[splitschluesselVon(z.value(0).toString())].append(
            {z.value(1).toDouble(), z.value(2).toDouble(), z.value(3).toDouble(), z.value(4).toDouble()});
    return splits;
}

// The columns of the one statement, in its order: the position's own, then
// the supplier's names and the disposition's budget post, text and onward
// invoice joined.
enum Spalte {
    Splittkey,
    Rgnr,
    Rgdat,
    Faelligdat,
    LiefNr,
    Ergbetrag,
    Ebrgbetrag,
    Ustproz,
    Skontoproz,
    StapNr,
    Stornodat,
    AuftNr,
    DispNr,
    Dispdat,
    LiefDa,
    LiefName1,
    LiefName2,
    LiefName3,
    DispDa,
    DispUhst,
    DispText,
    DispRgnr,
};

Rechnungszeile einzelzeile(const QList<QVariant> &z)
{
    Rechnungszeile e;
    const QString splittkey = vz::db::trimRight(z[Splittkey].toString());
    e.splitt = !splittkey.isEmpty();
    e.splitschluessel = e.splitt ? splitschluesselVon(splittkey) : QString();
    e.rgnr = vz::db::trimRight(z[Rgnr].toString());
    e.rgdat = z[Rgdat].toDate();
    e.faelligdat = z[Faelligdat].toDate();
    e.liefNr = vz::db::trimRight(z[LiefNr].toString());
    if (z[LiefDa].toLongLong() != 0)
        e.liefName = z[LiefName1].toString().trimmed() + u' ' + z[LiefName2].toString().trimmed() + u' ' +
                     z[LiefName3].toString().trimmed();
    e.ergbetrag = z[Ergbetrag].toDouble();
    e.ebrgbetrag = z[Ebrgbetrag].toDouble();
    e.ustproz = z[Ustproz].toDouble();
    e.betrag = einzelbetrag({e.ergbetrag, e.ustproz, z[Skontoproz].toDouble(), e.ebrgbetrag});
    e.integriert = !z[StapNr].toString().trimmed().isEmpty();
    e.stornodat = z[Stornodat].toDate();
    e.auftNr = vz::db::trimRight(z[AuftNr].toString());
    e.dispNr = int(z[DispNr].toLongLong());
    e.dispdat = z[Dispdat].toDate();
    if (z[DispDa].toLongLong() != 0) {
        e.disposition = true;
        e.uhstNr = vz::db::trimRight(z[DispUhst].toString());
        e.text = glMemofilter(z[DispText].toString()).trimmed().left(100);
        e.fakturiert = z[DispRgnr].toLongLong() != 0;
    }
    return e;
}

Rechnungszeile summenzeile(Rechnungszeile erste, const QList<Rechnungsposten> &positionen)
{
    erste.summiert = true;
    erste.betrag = splitbetrag(positionen);
    erste.uhstNr = erste.auftNr = erste.text = QStringLiteral("*");
    erste.dispNr = 0;
    erste.ergbetrag = erste.ebrgbetrag = erste.ustproz = 0;
    return erste;
}

// The rows of a source of `auftrech` rows (`quelle`, a FROM source written by
// this unit, `werte` its values) in one statement with suppliers and
// dispositions joined; with `splitAlsEine` the split invoices' positions in
// one more.
Result<QList<Rechnungszeile>> zeilenLesen(vz::db::Session &s, const QString &quelle, const QVariantList &werte,
                                          const QString &ordnung, bool splitAlsEine)
{
    auto r = s.query(Query(QStringLiteral("SELECT q.\"splittkey\", q.\"rgnr\", q.\"rgdat\", q.\"faelligdat\", "
                                          "q.\"lief_nr\", "
                                          "q.\"ergbetrag\", q.\"ebrgbetrag\", q.\"ustproz\", q.\"skontoproz\", "
                                          "q.\"stap_nr\", "
                                          "q.\"stornodat\", q.\"auft_nr\", q.\"disp_nr\", q.\"dispdat\", "
                                          "CASE WHEN l.\"lief_nr\" IS NULL THEN 0 ELSE 1 END, l.\"name1\", "
                                          "l.\"name2\", l.\"name3\", CASE WHEN d.\"auft_nr\" IS NULL THEN 0 "
                                          "ELSE 1 END, d.\"uhst_nr\", d.\"text\", "
                                          "d.\"rgnr\" FROM %1 q "
                                          "LEFT JOIN {lief} l ON l.\"lief_nr\" = q.\"lief_nr\" "
                                          "LEFT JOIN {auftdisp} d ON d.\"auft_nr\" = q.\"auft_nr\" AND "
                                          "d.\"disp_nr\" = q.\"disp_nr\" "
                                          "ORDER BY %2")
                               .arg(quelle, ordnung),
                           werte));
    if (!r)
        return r.error();
    QHash<QString, QList<Rechnungsposten>> splits;
    if (splitAlsEine) {
        auto sp = splitsLesen(s, quelle, werte);
        if (!sp)
            return sp.error();
        splits = std::move(*sp);
    }
    QList<Rechnungszeile> zeilen;
    zeilen.reserve(r->rows.size());
    QSet<QString> gezeigt;
    for (const auto &z : r->rows) {
        Rechnungszeile e = einzelzeile(z);
        if (splitAlsEine && e.splitt) {
            if (gezeigt.contains(e.splitschluessel))
                continue;
            gezeigt.insert(e.splitschluessel);
            const QList<Rechnungsposten> positionen = splits.value(e.splitschluessel);
            zeilen.append(summenzeile(std::move(e), positionen));
            continue;
        }
        zeilen.append(std::move(e));
    }
    return zeilen;
}

} // namespace

QString Rechnungszeile::schluessel() const
{
    return summiert ? QString() : dispositionsschluessel(auftNr, dispNr);
}

QStringList Rechnungszeile::spalten() const
{
    const QString ja = QStringLiteral("1");
    return {
        splitt ? ja : QString(),
        rgnr,
        tag(rgdat),
        tag(faelligdat),
        liefNr,
        liefName,
        brutto(betrag.brutto),
        fakturiert ? ja : QString(),
        integriert ? ja : QString(),
        tag(stornodat),
        uhstNr,
        summiert ? auftNr : schluesselfeld(auftNr, 20),
        text,
        tag(dispdat),
        summiert ? QString() : dispositionsnummerText(dispNr),
        tagSchluessel(rgdat),
        tagSchluessel(faelligdat),
        tagSchluessel(dispdat),
        zahl15(betrag.brutto),
        zahl15(betrag.mwst),
        zahl15(betrag.skonto),
    };
}

Result<QList<Rechnungszeile>> rechnungszeilen(vz::db::Session &sitzung, const QString &cursor, bool splitAlsEine)
{
    return zeilenLesen(sitzung, u'{' + cursor + u'}', {}, QStringLiteral("q.\"%1\"").arg(vz::db::recnoColumn()),
                       splitAlsEine);
}

Result<QList<Rechnungszeile>> rechnungsposition(vz::db::Session &sitzung, const QString &auftNr, int dispNr)
{
    return zeilenLesen(sitzung,
                       QStringLiteral("(SELECT * FROM {auftrech} WHERE "
                                      "\"auft_nr\" = ? AND \"disp_nr\" = ?)"),
                       {vz::db::trimRight(auftNr), dispNr}, QStringLiteral("q.\"splittkey\""), false);
}

Result<QList<Rechnungszeile>> splitpositionen(vz::db::Session &sitzung, const QString &schluessel)
{
    return zeilenLesen(sitzung, QStringLiteral("(SELECT * FROM {auftrech} WHERE substr(\"splittkey\", 1, 38) = ?)"),
                       {splitschluesselVon(schluessel)}, QStringLiteral("q.\"splittkey\""), false);
}

} // namespace vz::buch
