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
        return {false, QStringLiteral("Die Rechnung wurde bereits weiterberechnet und kann nicht mehr storniert werden!")};
    if (stornodat.isValid() || rgnr.trimmed().endsWith(u'*'))
        return {false, QStringLiteral("Diese Fremdrechnung wurde bereits storniert!")};
    return {true, {}};
}

// ---- the rows of the list

namespace {

using vz::db::Query;
using vz::db::QueryResult;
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

QString dispositionsKey(const QString &auftNr, qint64 dispNr)
{
    return vz::db::trimRight(auftNr) + u'\x1f' + QString::number(dispNr);
}

struct Disposition {
    QString uhstNr;
    QString text;
    bool fakturiert = false;
};

// What the rows of one source need besides their own fields. `quelle` is a
// FROM source of `auftrech` rows written by this unit, `werte` its values.
struct Nachschlag {
    QHash<QString, QString> lieferanten;
    QHash<QString, Disposition> dispositionen;
    QHash<QString, QList<Rechnungsposten>> splits; // by the 38 characters
};

Result<Nachschlag> nachschlagen(vz::db::Session &s, const QString &quelle, const QVariantList &werte, bool splits)
{
    Nachschlag n;
    auto l = s.query(Query(QStringLiteral("SELECT \"lief_nr\", \"name1\", \"name2\", \"name3\" FROM {lief} WHERE "
                                          "\"lief_nr\" IN (SELECT q.\"lief_nr\" FROM %1 q)")
                               .arg(quelle),
                           werte));
    if (!l)
        return l.error();
    for (const auto &z : l->rows)
        n.lieferanten.insert(vz::db::trimRight(z.value(0).toString()),
                             z.value(1).toString().trimmed() + u' ' + z.value(2).toString().trimmed() + u' '
                                 + z.value(3).toString().trimmed());
    auto d = s.query(Query(QStringLiteral("SELECT d.\"auft_nr\", d.\"disp_nr\", d.\"uhst_nr\", d.\"text\", d.\"rgnr\" "
                                          "FROM {auftdisp} d WHERE EXISTS (SELECT 1 FROM %1 q WHERE "
                                          "q.\"auft_nr\" = d.\"auft_nr\" AND q.\"disp_nr\" = d.\"disp_nr\")")
                               .arg(quelle),
                           werte));
    if (!d)
        return d.error();
    for (const auto &z : d->rows)
        n.dispositionen.insert(dispositionsKey(z.value(0).toString(), z.value(1).toLongLong()),
                               Disposition{vz::db::trimRight(z.value(2).toString()),
                                           glMemofilter(z.value(3).toString()).trimmed().left(100),
                                           z.value(4).toLongLong() != 0});
    if (splits) {
        auto p = s.query(Query(QStringLiteral("SELECT \"splittkey\", \"ergbetrag\", \"ustproz\", \"skontoproz\", "
                                              "\"ebrgbetrag\" FROM {auftrech} WHERE \"splittkey\" <> '' AND "
                                              "substr(\"splittkey\", 1, 38) IN (SELECT substr(q.\"splittkey\", 1, 38) "
                                              "FROM %1 q WHERE q.\"splittkey\" <> '')")
                                   .arg(quelle),
                               werte));
        if (!p)
            return p.error();
        for (const auto &z : p->rows)
            n.splits[splitschluesselVon(z.value(0).toString())].append(
                {z.value(1).toDouble(), z.value(2).toDouble(), z.value(3).toDouble(), z.value(4).toDouble()});
    }
    return n;
}

Rechnungszeile einzelzeile(const QueryResult &r, const QList<QVariant> &z, const Nachschlag &n)
{
    const auto feld = [&](const char *name) { return z.value(r.column(QString::fromLatin1(name))); };
    Rechnungszeile e;
    const QString splittkey = vz::db::trimRight(feld("splittkey").toString());
    e.splitt = !splittkey.isEmpty();
    e.splitschluessel = e.splitt ? splitschluesselVon(splittkey) : QString();
    e.rgnr = vz::db::trimRight(feld("rgnr").toString());
    e.rgdat = feld("rgdat").toDate();
    e.faelligdat = feld("faelligdat").toDate();
    e.liefNr = vz::db::trimRight(feld("lief_nr").toString());
    e.liefName = n.lieferanten.value(e.liefNr);
    e.ergbetrag = feld("ergbetrag").toDouble();
    e.ebrgbetrag = feld("ebrgbetrag").toDouble();
    e.ustproz = feld("ustproz").toDouble();
    e.betrag = einzelbetrag({e.ergbetrag, e.ustproz, feld("skontoproz").toDouble(), e.ebrgbetrag});
    e.integriert = !feld("stap_nr").toString().trimmed().isEmpty();
    e.stornodat = feld("stornodat").toDate();
    e.auftNr = vz::db::trimRight(feld("auft_nr").toString());
    e.dispNr = int(feld("disp_nr").toLongLong());
    e.dispdat = feld("dispdat").toDate();
    const auto d = n.dispositionen.constFind(dispositionsKey(e.auftNr, e.dispNr));
    if (d != n.dispositionen.constEnd()) {
        e.disposition = true;
        e.uhstNr = d->uhstNr;
        e.text = d->text;
        e.fakturiert = d->fakturiert;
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

Result<QList<Rechnungszeile>> zeilenLesen(vz::db::Session &s, const QString &quelle, const QVariantList &werte,
                                          const QString &ordnung, bool splitAlsEine)
{
    auto r = s.query(Query(QStringLiteral("SELECT q.* FROM %1 q ORDER BY %2").arg(quelle, ordnung), werte));
    if (!r)
        return r.error();
    auto n = nachschlagen(s, quelle, werte, splitAlsEine);
    if (!n)
        return n.error();
    QList<Rechnungszeile> zeilen;
    zeilen.reserve(r->rows.size());
    QSet<QString> gezeigt;
    for (const auto &z : r->rows) {
        Rechnungszeile e = einzelzeile(*r, z, *n);
        if (splitAlsEine && e.splitt) {
            if (gezeigt.contains(e.splitschluessel))
                continue;
            gezeigt.insert(e.splitschluessel);
            const QList<Rechnungsposten> positionen = n->splits.value(e.splitschluessel);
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
                       QStringLiteral("(SELECT * FROM {auftrech} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?)"),
                       {vz::db::trimRight(auftNr), dispNr}, QStringLiteral("q.\"splittkey\""), false);
}

Result<QList<Rechnungszeile>> splitpositionen(vz::db::Session &sitzung, const QString &schluessel)
{
    return zeilenLesen(sitzung,
                       QStringLiteral("(SELECT * FROM {auftrech} WHERE substr(\"splittkey\", 1, 38) = ?)"),
                       {splitschluesselVon(schluessel)}, QStringLiteral("q.\"splittkey\""), false);
}

} // namespace vz::buch
