/*
 * Turns stored `auftrech` positions into the values and texts of list rows, and computes the sums
 * and the cancel check that go with them. The three reading functions at the end differ in their
 * source, their order and whether splits are summed; all go through zeilenLesen. There einzelzeile
 * makes a row from the joined record, and summenzeile turns the first row of a split invoice into
 * its summed row, using the positions splitsLesen has gathered beforehand. The amount functions
 * work on plain values and need no session. A failed query ends the reading and its error is
 * returned instead of rows.
 */
#include "programs/buchutil/fremdrechnungsliste.h"

#include "platform/core/xbild.h"
#include "platform/db/dictionary.h"
#include "platform/db/query.h"
#include "platform/db/rowread.h"
#include "platform/db/session.h"
#include "platform/db/storedform.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"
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
    // Rounding is needed, not a cast: 1.15 * 100 is slightly below 115 in binary and would be cut
    // to 114.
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
    // The gross stays a double while VAT and discount are summed in cents, because cent() would
    // drop the third and fourth decimals.
    double brutto = 0;
    qint64 mwst = 0;
    qint64 skonto = 0;
    for (const Rechnungsposten &p : positionen) {
        brutto += p.ebrgbetrag;
        // The rounded tax is used twice, in the VAT sum and in the base of the discount: net 100
        // at 19 percent with 2 percent discount gives 19.00 and round(119 * 0.02) = 2.38.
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
    // Net and total are derived from the rounded sums and not added up per row, so the five
    // figures agree with each other: gross 119, VAT 19 and discount 2.38 give net 100 and total
    // 116.62. Without rows all five are 0.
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
    // Trimming comes first so that trailing blanks do not hide the star of a cancel copy, as in
    // "4711*  ". If the disposition was also invoiced onward, the message above wins.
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

// Year first makes text order equal to date order, which the shown form dd.MM.yyyy does not. A
// missing date gives an empty text and so sorts before all dates.
QString tagSchluessel(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString brutto(double wert)
{
    // The picture is taken apart once, on the first call, and reused for later rows. It is written
    // with a comma for thousands and a point for decimals; the format below exchanges the two for
    // the output.
    static const vz::XbildNumberMask bild(vz::splitXbild(QStringLiteral("##,###,###.## ")));
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    return vz::xbildNumber(wert, bild, f);
}

QString zahl15(double wert)
{
    // Padding on the left lines up the decimal points, so amounts that are not negative also sort
    // correctly as text: 1234.5 becomes 8 blanks and "1234.50". A text longer than 15 characters
    // is not cut.
    return QString::number(glRound(wert), 'f', 2).rightJustified(15, u' ');
}

// The columns of the one statement, in its order: the position's own, then
// the supplier's names and the disposition's budget post, text and onward
// invoice joined.
enum Spalte {
    // The values are the column numbers of the SELECT in zeilenLesen, counted from 0. A column
    // added there must be added here at the same place, or all reads behind it take the wrong
    // field.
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

// The widths of the text columns a row shows, after the dictionary: a text
// is read as its field holds it (cut to the width) and without trailing
// blanks.
struct Breiten {
    // A width stays -1 when the dictionary lacks the table or the field; -1 is also what text()
    // passes on when no width is named.
    int splittkey = -1, rgnr = -1, liefNr = -1, stapNr = -1, auftNr = -1, name = -1, uhstNr = -1;

    explicit Breiten(const vz::db::Session &s)
    {
        const auto breite = [](const std::shared_ptr<const vz::db::TableDef> &t, const char *feld, int &wert) {
            if (const vz::db::FieldDef *f = t ? t->field(QString::fromLatin1(feld)) : nullptr)
                wert = f->width;
        };
        const auto rech = s.tableDef(QStringLiteral("auftrech"));
        breite(rech, "splittkey", splittkey);
        breite(rech, "rgnr", rgnr);
        breite(rech, "lief_nr", liefNr);
        breite(rech, "stap_nr", stapNr);
        breite(rech, "auft_nr", auftNr);
        // The width of `name1` is used for all three name columns.
        breite(s.tableDef(QStringLiteral("lief")), "name1", name);
        breite(s.tableDef(QStringLiteral("auftdisp")), "uhst_nr", uhstNr);
    }
};

QString text(const vz::db::Statement &z, int spalte, int breite = -1)
{
    return vz::db::rowText(z, spalte, breite);
}

QString textOhneBlanks(const vz::db::Statement &z, int spalte, int breite)
{
    return vz::db::trimRight(text(z, spalte, breite));
}

double zahl(const vz::db::Statement &z, int spalte)
{
    // A NULL amount, rate or number counts as 0, so a disposition without an onward invoice number
    // reads as not invoiced.
    return z.isNull(spalte) ? 0.0 : z.doubleValue(spalte);
}

QDate datum(vz::db::Engine engine, const vz::db::Statement &z, int spalte)
{
    return vz::db::rowDate(engine, z, spalte);
}

// The split invoices' positions of one source, by the 38 characters: every
// stored position of each key the source holds.
Result<QHash<QString, QList<Rechnungsposten>>> splitsLesen(vz::db::Session &s, const QString &quelle,
                                                           const QVariantList &werte)
{
    QHash<QString, QList<Rechnungsposten>> splits;
    // The inner SELECT collects the keys found in the source, the outer one reads their positions
    // from the whole table, so a split invoice is summed completely even if the source holds just
    // one of its positions. The source appears once in the text, so its values are bound once.
    const vz::db::Status gelesen = s.queryRows(
        Query(QStringLiteral("SELECT \"splittkey\", \"ergbetrag\", \"ustproz\", \"skontoproz\", "
                             "\"ebrgbetrag\" FROM {auftrech} WHERE \"splittkey\" <> '' AND "
                             "substr(\"splittkey\", 1, 38) IN (SELECT substr(q.\"splittkey\", 1, "
                             "38) "
                             "FROM %1 q WHERE q.\"splittkey\" <> '')")
                  .arg(quelle),
              werte),
        [&](const vz::db::Statement &z) {
            // The columns are read in the field order of Rechnungsposten: net, VAT rate, discount
            // rate, total. The map key must be formed by splitschluesselVon, as in einzelzeile, or
            // the lookup in zeilenLesen finds nothing.
            splits[splitschluesselVon(text(z, 0))].append({zahl(z, 1), zahl(z, 2), zahl(z, 3), zahl(z, 4)});
            return vz::db::Status();
        });
    if (!gelesen)
        return gelesen.error();
    return splits;
}

Rechnungszeile einzelzeile(vz::db::Engine engine, const Breiten &b, const vz::db::Statement &z)
{
    Rechnungszeile e;
    const QString splittkey = textOhneBlanks(z, Splittkey, b.splittkey);
    e.splitt = !splittkey.isEmpty();
    // Trailing blanks were trimmed above; splitschluesselVon pads the key back to its full width,
    // so it matches the keys of splitsLesen.
    e.splitschluessel = e.splitt ? splitschluesselVon(splittkey) : QString();
    e.rgnr = textOhneBlanks(z, Rgnr, b.rgnr);
    e.rgdat = datum(engine, z, Rgdat);
    e.faelligdat = datum(engine, z, Faelligdat);
    e.liefNr = textOhneBlanks(z, LiefNr, b.liefNr);
    // The joined flag tells a missing supplier from one with empty names; without a supplier the
    // name stays empty instead of becoming two blanks.
    if (z.int64Value(LiefDa) != 0)
        e.liefName = text(z, LiefName1, b.name).trimmed() + u' ' + text(z, LiefName2, b.name).trimmed() + u' ' +
                     text(z, LiefName3, b.name).trimmed();
    e.ergbetrag = zahl(z, Ergbetrag);
    e.ebrgbetrag = zahl(z, Ebrgbetrag);
    e.ustproz = zahl(z, Ustproz);
    e.betrag = einzelbetrag({e.ergbetrag, e.ustproz, zahl(z, Skontoproz), e.ebrgbetrag});
    e.integriert = !text(z, StapNr, b.stapNr).trimmed().isEmpty();
    e.stornodat = datum(engine, z, Stornodat);
    e.auftNr = textOhneBlanks(z, AuftNr, b.auftNr);
    e.dispNr = int(qint64(zahl(z, DispNr)));
    e.dispdat = datum(engine, z, Dispdat);
    if (z.int64Value(DispDa) != 0) {
        e.disposition = true;
        e.uhstNr = textOhneBlanks(z, DispUhst, b.uhstNr);
        // The cut comes last, after line breaks and outer blanks are dealt with, so these do not
        // use up the 100 characters.
        e.text = glMemofilter(text(z, DispText)).trimmed().left(100);
        e.fakturiert = zahl(z, DispRgnr) != 0;
    }
    return e;
}

// Takes the row of the position met first and overwrites what cannot hold for the whole invoice.
// Invoice number, dates, supplier and the marks for onward invoicing, interface and cancellation
// stay those of that first position.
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
    // Both joins are LEFT joins so that a position without a stored supplier or disposition still
    // gives a row; the two CASE columns report whether the partner was found. The source and the
    // order go into the statement text itself, only `werte` is bound, so both must be built by
    // this unit.
    const Query abfrage(QStringLiteral("SELECT q.\"splittkey\", q.\"rgnr\", q.\"rgdat\", q.\"faelligdat\", "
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
                           werte);
    QHash<QString, QList<Rechnungsposten>> splits;
    if (splitAlsEine) {
        // This has to run before the main statement, because the row callback below already needs
        // the complete sums. With `splitAlsEine` off the second query is not made.
        auto sp = splitsLesen(s, quelle, werte);
        if (!sp)
            return sp.error();
        splits = std::move(*sp);
    }
    const vz::db::Engine engine = s.connection().engine();
    const Breiten breiten(s);
    QList<Rechnungszeile> zeilen;
    QSet<QString> gezeigt;
    const vz::db::Status gelesen = s.queryRows(abfrage, [&](const vz::db::Statement &z) {
        Rechnungszeile e = einzelzeile(engine, breiten, z);
        if (splitAlsEine && e.splitt) {
            // Later positions of a split invoice already shown are skipped; the good status lets
            // the reading go on. Positions in the order A1, B, A2 thus give two rows: the sum of
            // A, then B.
            if (gezeigt.contains(e.splitschluessel))
                return vz::db::Status();
            gezeigt.insert(e.splitschluessel);
            const QList<Rechnungsposten> positionen = splits.value(e.splitschluessel);
            zeilen.append(summenzeile(std::move(e), positionen));
            return vz::db::Status();
        }
        zeilen.append(std::move(e));
        return vz::db::Status();
    });
    // Rows gathered before the failure are dropped, so a caller never gets a partial list as a
    // result.
    if (!gelesen)
        return gelesen.error();
    return zeilen;
}

} // namespace

QString Rechnungszeile::schluessel() const
{
    // A summed row stands for several dispositions and holds "*" and 0 here, which must not be
    // turned into a key.
    return summiert ? QString() : dispositionsschluessel(auftNr, dispNr);
}

QStringList Rechnungszeile::spalten() const
{
    const QString ja = QStringLiteral("1");
    // The place in this list is the column number, counted from 1, and the number of entries must
    // match kRechnungsspalten. Columns 16 to 18 repeat the dates of 3, 4 and 14 in sortable form;
    // 19 to 21 carry the amounts. The "*" of a summed row is left unpadded.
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
    // The cursor name is put in braces like the table names in the other statements; ordering by
    // the record number column keeps the cursor's sequence.
    return zeilenLesen(sitzung, u'{' + cursor + u'}', {}, QStringLiteral("q.\"%1\"").arg(vz::db::recnoColumn()),
                       splitAlsEine);
}

Result<QList<Rechnungszeile>> rechnungsposition(vz::db::Session &sitzung, const QString &auftNr, int dispNr)
{
    // The bracketed SELECT serves as the FROM source and gets the alias q in zeilenLesen. Splits
    // are not summed here, so a split position comes back with its own figures and key.
    return zeilenLesen(sitzung,
                       QStringLiteral("(SELECT * FROM {auftrech} WHERE "
                                      "\"auft_nr\" = ? AND \"disp_nr\" = ?)"),
                       {vz::db::trimRight(auftNr), dispNr}, QStringLiteral("q.\"splittkey\""), false);
}

Result<QList<Rechnungszeile>> splitpositionen(vz::db::Session &sitzung, const QString &schluessel)
{
    // Passing the key through splitschluesselVon allows a full 41-character position key as well
    // as the 38 characters. The zero-padded position number makes the text order the position
    // order, "002" before "010".
    return zeilenLesen(sitzung, QStringLiteral("(SELECT * FROM {auftrech} WHERE substr(\"splittkey\", 1, 38) = ?)"),
                       {splitschluesselVon(schluessel)}, QStringLiteral("q.\"splittkey\""), false);
}

} // namespace vz::buch
