/*
 * Finds the cost rates valid at a date, in two ways that pick the same row. Cursor walks go
 * through the rows of one key in index order and let each later valid row overwrite the earlier
 * one; statements sort newest first and take the top. A row without a valid-from date is valid at
 * any date but gives way to a dated one. Cursor keys are padded to the column width, while
 * statement values are bound without trailing blanks. Failed lookups give zeros or empty results,
 * and the text and lesen pairs convert rates to and from strings of ten-character fields.
 */
#include "programs/bhutil46/bhsaetze.h"

#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

using vz::db::Cursor;
using vz::db::Query;

namespace {

// The rate columns of fumavesa in the order of the 27 elements.
constexpr const char *kSpalten[27] = {
    "epausch1_in", "estd1_in", "ekm1_in", "ebstd1_in", "epausch1_ex", "estd1_ex", "ekm1_ex",
    "ebstd1_ex",   "epausch2_in", "estd2_in", "ekm2_in", "ebstd2_in", "epausch2_ex", "estd2_ex",
    "ekm2_ex",     "ebstd2_ex", "ebereit_in", "ebereit_ex", "epausch3_in", "estd3_in", "ekm3_in",
    "ebstd3_in",   "epausch4_in", "estd4_in", "ekm4_in", "ebstd4_in", "ebereit3_in"};

// A date bound to a statement: rows valid from it, or earlier (the empty date
// is earlier than every date).
const char *kGueltig = "(\"giltab\" IS NULL OR \"giltab\" <= ?)";

// Walks the type-1 rows of one person number (blank: the general rows) on
// lobe_2 and takes the last one valid at the date.
bool personensatz(Cursor &lobe, const QString &pers, const QDate &datum, bool intern2, bhStdSaetze &out)
{
    bool gefunden = false;
    // The key is the type digit followed by the person number, so pers must come padded to ten
    // characters; the loop below also compares it with the full column text.
    if (!bh::positionieren(lobe, QStringLiteral("lobe_2"), QStringLiteral("1") + pers))
        return false;
    // Relies on lobe_2 keeping the rows of one person together with their dates ascending, because
    // the last match wins. With rows undated, from 2020 and from 2024, a date in 2022 first takes
    // the undated rates, then overwrites them with those of 2020 and passes over 2024. An empty
    // date accepts undated rows only.
    while (lobe.onRow() && lobe.number("typ") == 1 && lobe.text("pers_nr") == pers) {
        const QDate ab = lobe.date("giltab");
        if (!ab.isValid() || (datum.isValid() && ab <= datum)) {
            gefunden = true;
            out.intern = lobe.number(intern2 ? "ewert2" : "ewert");
            out.extern_ = lobe.number("ewert_ex");
        }
        if (!bh::weiter(lobe))
            break;
    }
    return gefunden;
}

} // namespace

QString bhStdSaetze::text() const
{
    return bhFeldBetrag(intern) + bhFeldBetrag(extern_);
}

bhStdSaetze bhStdSaetze::lesen(const QString &text)
{
    // The numbers are the one-based starts of the two fields, matching the order in which text()
    // joins them.
    return {bhFeldWert(text, 1), bhFeldWert(text, 11)};
}

bhStdSaetze bhStdSatzWerte(const QString &pcPers_nr, const QDate &pdDatum, bool plIntern2)
{
    bh::Auswahl auswahl;
    bhStdSaetze out;
    Cursor *lobe = bh::tabelle(QStringLiteral("lobe"));
    if (!lobe)
        return out;
    // The general rows are tried only when the person has no valid row at all; a person's row with
    // zero rates still counts as found. The first call leaves out untouched when it finds nothing,
    // so both can fill the same result.
    if (!personensatz(*lobe, bh::breit(pcPers_nr, 10), pdDatum, plIntern2, out))
        personensatz(*lobe, QString(10, u' '), pdDatum, plIntern2, out);
    return out;
}

QString bhStdSatz(const QString &pcPers_nr, const QDate &pdDatum, bool plIntern2)
{
    return bhStdSatzWerte(pcPers_nr, pdDatum, plIntern2).text();
}

QVariant bhLobeZeile::spalte(int n) const
{
    switch (n) {
    case 1: return typ;
    case 2: return pers_nr;
    case 3: return giltab;
    case 4: return zkto_nr;
    case 5: return ewert;
    case 6: return ewert_ex;
    case 7: return ewert2;
    default: return {};
    }
}

QList<bhLobeZeile> bhlobe(const QString &pcPers_nr, const QString &pcZkto_nr, const QDate &pdDatum)
{
    bh::Auswahl auswahl;
    QList<bhLobeZeile> out;
    const auto s = bh::sitzung();
    // The alias is only checked for being open; the rows come from a statement, so the cursor's
    // position plays no part.
    if (!s || !bh::tabelle(QStringLiteral("lobe")))
        return out;
    // The person first, then the blank person of the general rows. The loop stops at the first
    // pass that yields rows, so the two kinds are not mixed in one list.
    for (const QString &pers : {pcPers_nr, QString()}) {
        // Undated rows sort last, and of two rows with the same date the one with the higher
        // record number comes first, so the first entry is the rate in force.
        const auto r = s->query(Query(QStringLiteral("SELECT \"typ\", \"pers_nr\", \"giltab\", \"zkto_nr\", \"ewert\", "
                                                     "\"ewert_ex\", \"ewert2\" FROM {lobe} WHERE \"pers_nr\" = ? AND "
                                                     "\"zkto_nr\" = ? AND \"typ\" > 1 AND %1 "
                                                     "ORDER BY \"giltab\" DESC NULLS LAST, \"vz_recno\" DESC")
                                          .arg(QLatin1String(kGueltig)),
                                      {vz::db::trimRight(bh::breit(pers, 10)),
                                       vz::db::trimRight(bh::breit(pcZkto_nr, 10)), pdDatum}));
        if (!r) {
            bh::datenfehler(r.error());
            return out;
        }
        for (const QList<QVariant> &z : r->rows)
            out.append({int(z.at(0).toDouble()), z.at(1).toString(), z.at(2).toDate(), z.at(3).toString(),
                        z.at(4).toDouble(), z.at(5).toDouble(), z.at(6).toDouble()});
        if (!out.isEmpty())
            break;
    }
    return out;
}

double bhAartPersSatz(const QString &pcAart_nr, int pnWiesatz)
{
    bh::Auswahl auswahl;
    Cursor *aart = bh::tabelle(QStringLiteral("aart"));
    if (!aart || !bh::suchen(*aart, QStringLiteral("aart_1"), bh::breit(pcAart_nr, 10)))
        return 0;
    // There is no column for kind 3, so it answers 0 like an unknown kind.
    switch (pnWiesatz) {
    case 1: return aart->number("eperssatz2");
    case 2: return aart->number("eperssatz2ex");
    case 4: return aart->number("eperssatz4");
    default: return 0;
    }
}

bhFumaSaetze bhFumavesalesen(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum)
{
    bh::Auswahl auswahl;
    bhFumaSaetze out;
    Cursor *vesa = bh::tabelle(QStringLiteral("fumavesa"));
    if (!vesa)
        return out;
    const QString art = bh::breit(pcSatzart, 1), nr = bh::breit(pcFuma_nr, 20);
    if (!bh::positionieren(*vesa, QStringLiteral("fumavesa_1"), art + nr))
        return out;
    while (vesa->onRow() && vesa->text("satzart") == art && vesa->text("fuma_nr") == nr) {
        const QDate ab = vesa->date("giltab");
        // A valid row replaces all 27 values, zeros included, so the result never mixes rates of
        // different dates. As in the staff walk, the last valid row wins, which needs the index to
        // run by ascending date. kSpalten must keep its order, since callers address the rates by
        // element number.
        if (!ab.isValid() || (pdDatum.isValid() && ab <= pdDatum))
            for (std::size_t i = 0; i < out.werte.size(); ++i)
                out.werte[i] = vesa->number(kSpalten[i]);
        if (!bh::weiter(*vesa))
            break;
    }
    return out;
}

double bhfmstdsatz(const QString &pcFuma_nr, const QString &pcSatzart, int pnWelcher, const QDate &pdDatum)
{
    // Without this, an empty date would match only undated rows in bhFumavesalesen.
    const QDate datum = pdDatum.isValid() ? pdDatum : vz::Clock::today();
    double verart = 0;
    {
        bh::Auswahl auswahl;
        Cursor *fuma = bh::tabelle(QStringLiteral("fuma"));
        if (!fuma || !bh::suchen(*fuma, QStringLiteral("fuma_1"), bh::breit(pcSatzart, 1) + bh::breit(pcFuma_nr, 20)))
            return 0;
        static const char *const arten[] = {"verart1_in", "verart2_in", "verart1_ex", "verart2_ex"};
        // Keeps the index into the two four-entry arrays in range.
        const int welcher = pnWelcher >= 1 && pnWelcher <= 4 ? pnWelcher : 1;
        verart = fuma->number(arten[welcher - 1]);
        if (verart == 0)
            return 0;
        // Offsets of the rate groups in the order of arten, which is not the order of the 27
        // elements: both internal sets come first here. For pnWelcher 3 and billing kind 2 the
        // element is 4 + 2 = 6, the column estd1_ex.
        const int gruppe[] = {0, 8, 4, 12};
        const int art = int(verart);
        // A kind outside 1 to 4 would reach into the next group: 5 with offset 0 would give the
        // external flat rate epausch1_ex.
        if (art < 1 || art > 4)
            return 0;
        return bhFumavesalesen(pcSatzart, pcFuma_nr, datum).element(gruppe[welcher - 1] + art);
    }
}

QString bhFumaSatz::text() const
{
    if (!vorhanden)
        return QString(40, u' ');
    return bhFeldBetrag(pauschal) + bhFeldBetrag(stunde) + bhFeldBetrag(kilometer) + bhFeldBetrag(bereitschaft);
}

bhFumaSatz bhFumaSatz::lesen(const QString &text)
{
    bhFumaSatz s;
    // Mirrors text(), where 40 blanks stand for a missing rate row; the four fields start at 1,
    // 11, 21 and 31.
    s.vorhanden = !text.trimmed().isEmpty();
    s.pauschal = bhFeldWert(text, 1);
    s.stunde = bhFeldWert(text, 11);
    s.kilometer = bhFeldWert(text, 21);
    s.bereitschaft = bhFeldWert(text, 31);
    return s;
}

bhFumaSatz bhFumaStdSatzWerte(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum,
                              bool plIntern, bool plSatz2, bool plIntern2)
{
    bh::Auswahl auswahl;
    bhFumaSatz out;
    const auto s = bh::sitzung();
    if (!s || !bh::tabelle(QStringLiteral("fumavesa")))
        return out;
    // Only the suffixes depend on the flags. Intern II with set 1 gives epausch3_in, estd3_in,
    // ekm3_in and ebereit3_in; its second set takes the plain ebereit_in, as the table's rate
    // columns hold no standby rate for set 4.
    QString satz, bereit;
    if (plIntern) {
        satz = plSatz2 ? QStringLiteral("2_in") : QStringLiteral("1_in");
        bereit = QStringLiteral("ebereit_in");
    } else if (plIntern2) {
        satz = plSatz2 ? QStringLiteral("4_in") : QStringLiteral("3_in");
        bereit = plSatz2 ? QStringLiteral("ebereit_in") : QStringLiteral("ebereit3_in");
    } else {
        satz = plSatz2 ? QStringLiteral("2_ex") : QStringLiteral("1_ex");
        bereit = QStringLiteral("ebereit_ex");
    }
    // Column names cannot be bound, so they are put together from the fixed suffixes above, while
    // the key and date are bound. The sorting with LIMIT 1 picks the row that the walk in
    // bhFumavesalesen ends with.
    const auto r = s->query(Query(QStringLiteral("SELECT \"epausch%1\", \"estd%1\", \"ekm%1\", \"%2\" FROM {fumavesa} "
                                                 "WHERE \"satzart\" = ? AND \"fuma_nr\" = ? AND %3 "
                                                 "ORDER BY \"giltab\" DESC NULLS LAST, \"vz_recno\" DESC LIMIT 1")
                                      .arg(satz, bereit, QLatin1String(kGueltig)),
                                  {vz::db::trimRight(bh::breit(pcSatzart, 1)),
                                   vz::db::trimRight(bh::breit(pcFuma_nr, 20)), pdDatum}));
    if (!r) {
        bh::datenfehler(r.error());
        return out;
    }
    // vorhanden stays false here and after a failed query, which sets both apart from a row whose
    // rates are zero.
    if (r->rows.isEmpty())
        return out;
    const QList<QVariant> &z = r->rows.front();
    out.vorhanden = true;
    out.pauschal = z.at(0).toDouble();
    out.stunde = z.at(1).toDouble();
    out.kilometer = z.at(2).toDouble();
    out.bereitschaft = z.at(3).toDouble();
    return out;
}

QString bhFumaStdSatz(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum, bool plIntern,
                      bool plSatz2, bool plIntern2)
{
    return bhFumaStdSatzWerte(pcSatzart, pcFuma_nr, pdDatum, plIntern, plSatz2, plIntern2).text();
}

QString bhFumaVerrArtBez(int pnVerrArt)
{
    switch (pnVerrArt) {
    case 1: return QStringLiteral("Pauschal");
    case 2: return QStringLiteral("Stunden");
    case 3: return QStringLiteral("Kilometer");
    case 4: return QStringLiteral("Std+Km");
    default: return QString();
    }
}

double bhFumaTagWert(const QString &pcSatzart, const QString &pcFuma_nr, const QDate &pdDatum)
{
    bh::Auswahl auswahl;
    Cursor *fuma = bh::tabelle(QStringLiteral("auftfuma"));
    if (!fuma)
        return 0;
    const QString art = bh::breit(pcSatzart, 1), nr = bh::breit(pcFuma_nr, 20);
    double summe = 0;
    // The date comes last in the key, so the bookings of one vehicle on one day lie side by side.
    // The loop checks kind, number and day again on each row and stops at the first that differs;
    // bookings of 2.5 and 4 hours give 6.5.
    if (!bh::positionieren(*fuma, QStringLiteral("auftfuma_3"), art + nr + vz::db::xDtos(pdDatum)))
        return 0;
    while (fuma->onRow() && fuma->text("satzart") == art && fuma->text("fuma_nr") == nr
           && fuma->date("dispdat") == pdDatum) {
        summe += fuma->number("anzstd");
        if (!bh::weiter(*fuma))
            break;
    }
    return summe;
}
