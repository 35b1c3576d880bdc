/*
 * Turns document headers into the text rows of a list and enters an invoice in a stored document.
 * The row builder formats header values, adds sort keys for the dates and derives the colour from
 * the cancellation fields; the supplier's text is passed in and can come from a map read once for
 * the whole list. Invoice date and number travel as one string that two functions take apart and
 * put together. The entry checks the header inside a transaction and writes only if nothing stands
 * against it.
 */
#include "programs/lagerutil/belegliste.h"

#include "platform/core/xbild.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lagerutil_p.h"

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;

namespace {

QString tag(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A number by a picture, with the decimal comma and the thousands point.
QString zahl(double wert, const char *bild)
{
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    return vz::xbildNumber([wert](int d) { return vz::xbildRounded(wert, d); },
                           vz::splitXbild(QString::fromLatin1(bild)), f);
}

// Year, month and day in this order make text order equal to date order. A missing date gives an
// empty key, which sorts before the others.
QString schluessel(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace

// The separating blanks stay when a part is empty: "A" with two empty names gives "A" and two
// blanks.
QString lieferantenText(const QString &name1, const QString &name2, const QString &name3)
{
    return name1.trimmed() + QLatin1Char(' ') + name2.trimmed() + QLatin1Char(' ') + name3.trimmed();
}

// The map's keys are trimmed supplier numbers, so a number read from a padded column must be
// trimmed before the lookup.
Result<QHash<QString, QString>> lieferantenTexte(vz::db::Session &sitzung)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"lief_nr\", \"name1\", \"name2\", \"name3\" FROM {lief}")));
    if (!r)
        return r.error();
    QHash<QString, QString> out;
    for (const auto &z : r->rows)
        out.insert(z.value(0).toString().trimmed(),
                   lieferantenText(z.value(1).toString(), z.value(2).toString(), z.value(3).toString()));
    return out;
}

Belegzeile belegzeile(const RowValues &kopf, const QString &lieferant)
{
    Belegzeile z;
    z.liefkopf_nr = kopf.value(QStringLiteral("liefkopf_nr")).toLongLong();
    z.brutto = kopf.value(QStringLiteral("egesamtbg")).toDouble();
    const bool storno = kopf.value(QStringLiteral("storno")).toBool();
    const bool partner = kopf.value(QStringLiteral("stornonr")).toLongLong() != 0;
    // The partner number is tested first: a header with both `storno` and a `stornonr` gets the
    // colour Storniert.
    z.farbe = partner ? Belegfarbe::Storniert : storno ? Belegfarbe::Storno : Belegfarbe::Keine;
    QString rgnr = vz::db::trimRight(kopf.value(QStringLiteral("rgnr")).toString());
    if (storno)
        rgnr += QStringLiteral(" S");
    // The order is fixed: nine display texts, then the sort keys of booking, delivery-note and
    // invoice date. The document number is padded on the left to 10 characters, so 9 sorts before
    // 10 as text too.
    z.spalten = {
        QString::number(z.liefkopf_nr).rightJustified(10, u' '),
        tag(kopf.value(QStringLiteral("buchdatum"))),
        lieferant,
        vz::db::trimRight(kopf.value(QStringLiteral("lsnr")).toString()),
        tag(kopf.value(QStringLiteral("lsdatum"))),
        rgnr,
        tag(kopf.value(QStringLiteral("rgdatum"))),
        zahl(z.brutto, "##,###,###.## "),
        zahl(kopf.value(QStringLiteral("vorg_nr")).toDouble(), "####### "),
        schluessel(kopf.value(QStringLiteral("buchdatum"))),
        schluessel(kopf.value(QStringLiteral("lsdatum"))),
        schluessel(kopf.value(QStringLiteral("rgdatum"))),
    };
    return z;
}

std::optional<Rechnungsangabe> rechnungsangabe(const QString &toAwKey)
{
    if (toAwKey.trimmed().isEmpty())
        return std::nullopt;
    Rechnungsangabe r;
    // The key holds the date in characters 0 to 9, one separator at 10 and up to 20 characters of
    // number from 11 on. A date that cannot be read stays invalid while the number is still taken.
    r.datum = QDate::fromString(toAwKey.left(10), QStringLiteral("dd.MM.yyyy"));
    r.nummer = toAwKey.mid(11, 20).trimmed();
    return r;
}

// Builds the string that rechnungsangabe takes apart; the cut to 20 characters matches the length
// read there. Without a valid date or a number the answer is empty, which reads back as no
// invoice.
QString rechnungsantwort(const QDate &datum, const QString &nummer)
{
    if (!datum.isValid() || nummer.trimmed().isEmpty())
        return {};
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(';') + nummer.left(20);
}

// A refusal is a normal result with its reason in `grund`; an error is answered only when reading
// or writing fails. The early returns leave the transaction uncommitted, and nothing has been
// written by then.
Result<Rechnungseintrag> rechnungEintragen(vz::db::Session &sitzung, qint64 liefkopf_nr, const Rechnungsangabe &rechnung)
{
    vz::db::Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    EigeneTabelle k(sitzung, QStringLiteral("liefkopf"), QStringLiteral("liefkopf_2"));
    if (const vz::db::Status s = k.status(); !s)
        return s.error();
    auto gefunden = k->seek(liefkopf_nr);
    if (!gefunden)
        return gefunden.error();
    Rechnungseintrag e;
    // No such header: the entry goes back with its default result and without a reason.
    if (!*gefunden)
        return e;
    e.vorg_nr = qint64(k->number("vorg_nr"));
    e.ergebnis = Rechnungseintrag::Ergebnis::Unveraendert;
    // The checks run in a fixed order and the first that applies supplies the reason, so a
    // cancelled document that also has an invoice number reports "storniert".
    if (k->flag("storno") || qint64(k->number("stornonr")) != 0) {
        e.grund = QStringLiteral("storniert");
        return e;
    }
    if (!k->trimmedText("stap_nr").isEmpty()) {
        e.grund = QStringLiteral("bereits integriert");
        return e;
    }
    const auto abschluss = abschlussinventurNummer(sitzung);
    if (!abschluss)
        return abschluss.error();
    if (vorAbschlussinventur(liefkopf_nr, *abschluss)) {
        e.grund = QStringLiteral("vor der Abschlussinventur");
        return e;
    }
    // entered meanwhile at another workstation: kept
    if (const QString rgnr = k->trimmedText("rgnr"); !rgnr.isEmpty()) {
        e.grund = QStringLiteral("hat bereits die Rechnung ") + rgnr;
        return e;
    }
    if (const vz::db::Status s = k->replace({{QStringLiteral("rgnr"), rechnung.nummer},
                                             {QStringLiteral("rgdatum"), rechnung.datum}});
        !s)
        return s.error();
    if (const vz::db::Status s = t.commit(); !s)
        return s.error();
    // Set only after the commit, so a failed commit is never reported as an entered invoice.
    e.ergebnis = Rechnungseintrag::Ergebnis::Eingetragen;
    return e;
}

} // namespace vz::lager
