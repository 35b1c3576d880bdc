/*
 * Turns a person's day plan rows into leave and absence figures. One scan hands over the filled
 * half days in date order, and the callers weigh each as 0.5 according to the `redurl` of its
 * kind. The yearly figures and the card also take entitlement and carry-over from the leave row.
 * The card creates its two working cursors first, then counts and joins half days into periods
 * during the scan, and writes the sums last. Periods reach the card's row by cursor name, so that
 * row must exist before the first one is written.
 */
#include "programs/mtutil/mturlaub.h"

#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/umgebung/umgebung.h"

#include <QMap>

#include <functional>
#include <optional>

using vz::db::Cursor;
using vz::db::RowValues;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

const QString kAuk = QStringLiteral("curAUK");
const QString kAukZson = QStringLiteral("curAUKZson");

// The person's leave row of the year (`purl_1`), if any.
std::optional<RowValues> urlaubszeile(Kontext &k, const QString &pers, int jahr)
{
    Cursor *c = k.tabelle(QStringLiteral("purl"));
    if (!c || !in::suchenGenau(k, *c, QStringLiteral("purl_1"), in::code(pers) + vz::db::xStr(jahr, 4)))
        return std::nullopt;
    return c->row();
}

// Each half day of the person's day plan from `von` up to `bis` (`zpla_1`,
// from the first row on or after `von`) whose kind is not empty, first half
// before second.
void halbeTage(Kontext &k, const QString &pers, const QDate &von, const QDate &bis,
               const std::function<void(const QDate &, const QString &)> &je)
{
    Cursor *c = k.tabelle(QStringLiteral("zpla"));
    if (!c)
        return;
    const QString person = in::code(pers);
    // The key starts the scan at `von`; the callback ends it by returning false at another
    // person's row or the first date after `bis`.
    in::lesenAb(k, *c, QStringLiteral("zpla_1"), person + vz::db::xDtos(von), [&](const Cursor &z) {
        const QDate d = in::datum(z, "datum");
        if (in::code(in::text(z, "pers_nr")) != person || (d.isValid() && d > bis))
            return false;
        // A row without a valid date is passed over instead of ending the scan.
        if (!d.isValid() || d < von)
            return true;
        for (const char *feld : {"zson_nr1", "zson_nr2"})
            if (const QString art = in::text(z, feld); !in::leer(art))
                je(d, art);
        return true;
    });
}

// Keeps the caller's selected alias.
class AuswahlHalten {
public:
    // Must be constructed before the code that may change the selection; the destructor then
    // restores it on every return path, early ones included.
    explicit AuswahlHalten(vz::db::Session &s) : m_sitzung(s), m_alias(s.selectedAlias()) {}
    ~AuswahlHalten()
    {
        // With no alias selected at the start, or one that can no longer be selected, the session
        // is left with none selected.
        if (m_alias.isEmpty() || !m_sitzung.select(m_alias))
            m_sitzung.selectNone();
    }
    AuswahlHalten(const AuswahlHalten &) = delete;
    AuswahlHalten &operator=(const AuswahlHalten &) = delete;

private:
    vz::db::Session &m_sitzung;
    QString m_alias;
};

// Reports a failed status to the context and returns whether it succeeded, so that callers can
// return or chain the result.
bool melden(Kontext &k, const vz::db::Status &s)
{
    if (!s)
        k.datenfehler(s.error());
    return s.ok();
}

} // namespace

int mtRedurl(Kontext &kontext, const QString &pcZson_nr)
{
    const auto art = vz::mt::sondertagszeile(kontext, pcZson_nr);
    return art ? int(in::zahl(*art, "redurl")) : 0;
}

std::array<double, 6> mtUrlaub(Kontext &kontext, const QString &pcPers_nr, int pnJahr, const QDate &pdStichtag)
{
    std::array<double, 6> u{};
    const QDate anfang(pnJahr, 1, 1);
    const QDate ende(pnJahr, 12, 31);
    // A reference day before 1 January puts the whole year's leave into `u[3]`, one after 31
    // December puts it into `u[2]`.
    const QDate stichtag = pdStichtag.isValid() ? pdStichtag : ende;
    if (const auto z = urlaubszeile(kontext, pcPers_nr, pnJahr)) {
        u[0] = in::zahl(*z, "ansp_u1") + in::zahl(*z, "ansp_u2") + in::zahl(*z, "ansp_u3");
        u[1] = in::zahl(*z, "ansp_vj1") + in::zahl(*z, "ansp_vj2") + in::zahl(*z, "ansp_vj3") - in::zahl(*z, "minus_u1")
            - in::zahl(*z, "minus_u2") - in::zahl(*z, "minus_u3");
    }
    halbeTage(kontext, pcPers_nr, anfang, ende, [&](const QDate &d, const QString &art) {
        if (mtRedurl(kontext, art) != 0)
            u[d <= stichtag ? 2 : 3] += 0.5;
    });
    // Entitlement 30, carry-over 3, 10 days up to the reference day and 4 after it give 30 + 3 -
    // 10 = 23, then 23 - 4 = 19.
    u[4] = u[0] + u[1] - u[2];
    u[5] = u[4] - u[3];
    kontext.mnUrlaub = u;
    return u;
}

double mtUrlaubstage(Kontext &kontext, const QString &pcPers_nr, int pnJahr, int pnUrlaub)
{
    double tage = 0;
    halbeTage(kontext, pcPers_nr, QDate(pnJahr, 1, 1), QDate(pnJahr, 12, 31), [&](const QDate &, const QString &art) {
        // Compares the exact kind, where mtUrlaub takes any nonzero one. With `pnUrlaub` 0 it
        // would count the half days that are no leave, unknown kinds included.
        if (mtRedurl(kontext, art) == pnUrlaub)
            tage += 0.5;
    });
    return tage;
}

bool mtAUKZeitraum(Kontext &kontext, const QString &pcText, const QDate &pdVon, const QString &pcBisText,
                   const QDate &pdBis, const QString &pcZson_nr)
{
    Q_UNUSED(pcBisText);
    auto c = kontext.sitzung().cursorOrError(kAuk);
    if (!c)
        return melden(kontext, c.status());
    // An empty cursor gives false without a report, since there is no row to extend.
    if (!(*c)->onRow())
        if (!melden(kontext, (*c)->first()) || !(*c)->onRow())
            return false;
    const QString zeile = pdVon == pdBis
        ? pcText + QStringLiteral(" am ") + vz::xbildDate(pdVon)
        : pcText + QStringLiteral(" vom ") + vz::xbildDate(pdVon) + QStringLiteral(" bis ") + vz::xbildDate(pdBis);
    // Both memos grow by one entry per call, so the nth period in `zeitraum` belongs to the nth
    // kind in `zeitraumzson_nr`.
    return melden(kontext,
                  (*c)->replace({{QStringLiteral("zeitraum"), (*c)->value(QStringLiteral("zeitraum")).toString() + zeile + u'\r'},
                                 {QStringLiteral("zeitraumzson_nr"),
                                  (*c)->value(QStringLiteral("zeitraumzson_nr")).toString() + pcZson_nr + u'\r'}}));
}

bool mtAUK(Kontext &kontext, const QString &pcPers_nr, const QDate &pdVon, const QDate &pdBis)
{
    vz::db::Session &s = kontext.sitzung();
    AuswahlHalten auswahl(s);
    s.close(kAukZson);
    s.close(kAuk);
    auto zson = s.createCursor(kAukZson, QStringLiteral("ZSON_NR C (10),ZBEZ C (1),BEZ C (30),ANZAHL N (10,2)"),
                               {{QStringLiteral("curzson_1"), QStringLiteral("zson_nr")}},
                               vz::db::CursorOptions::ordered(QStringLiteral("curzson_1")));
    if (!zson)
        return melden(kontext, zson.status());
    auto auk = s.createCursor(
        kAuk, QStringLiteral("U1 N (6,2),U2 N (6,2),U3 N (6,2),VJ1 N (6,2),VJ2 N (6,2),VJ3 N (6,2),MINUS1 N (6,2),"
                             "MINUS2 N (6,2),MINUS3 N (6,2),GENOMMEN N (6,2),VERPLANT N (6,2),RESTGENOMMEN N (6,2),"
                             "RESTVERPLANT N (6,2),SUMMEN M,ZEITRAUM M,ZEITRAUMZSON_NR M"));
    if (!auk)
        return melden(kontext, auk.status());
    Cursor &c = **auk;
    RowValues kopf;
    double anspruch = 0;
    if (const auto z = urlaubszeile(kontext, pcPers_nr, pdVon.year()))
        for (int n = 1; n <= 3; ++n) {
            const QByteArray i = QByteArray::number(n);
            const double u = in::zahl(*z, ("ansp_u" + i).constData());
            const double minus = in::zahl(*z, ("minus_u" + i).constData());
            const double vj = in::zahl(*z, ("ansp_vj" + i).constData()) - minus;
            kopf.insert(QString::fromLatin1("u" + i), u);
            kopf.insert(QString::fromLatin1("vj" + i), vj);
            kopf.insert(QString::fromLatin1("minus" + i), minus);
            // `vj` is already reduced by the deduction: `ansp_u1` 30, `ansp_vj1` 5 and `minus_u1`
            // 2 add 30 + 3 = 33.
            anspruch += u + vj;
        }
    // The row is appended even without a leave row, because the periods and the closing sums are
    // written into it.
    if (!melden(kontext, c.append(kopf)))
        return false;

    struct Zaehler {
        QString zbez, bez;
        double anzahl = 0;
    };
    // The map sorts by kind, which sets the order of the lines in `summen`.
    QMap<QString, Zaehler> arten;
    struct Zeitraum {
        QString text;
        QDate von, bis;
    };
    std::optional<Zeitraum> offen;
    QString letzteArt;
    double genommen = 0, verplant = 0;
    const QDate vvdat = ProjektUmgebung().date(QStringLiteral("vvdat"));
    bool ok = true;
    // The call stands before `&& ok`, so later periods are still written after a failure and the
    // failure is kept.
    auto schreiben = [&] {
        if (offen)
            ok = mtAUKZeitraum(kontext, offen->text, offen->von, {}, offen->bis, letzteArt) && ok;
    };
    // Both ends are excluded. From Friday to Monday just the weekend is tested, so the period goes
    // on; from Friday to Tuesday a Monday that is no holiday breaks it.
    auto werktagDazwischen = [&](const QDate &von, const QDate &bis) {
        for (QDate d = von.addDays(1); d < bis; d = d.addDays(1))
            if (d.dayOfWeek() <= 5 && !vz::mt::feiertagszeile(kontext, d))
                return true;
        return false;
    };
    // Starts at 1 January so that leave before `pdVon` counts against the entitlement; periods and
    // counts per kind begin at `pdVon`.
    halbeTage(kontext, pcPers_nr, QDate(pdVon.year(), 1, 1), pdBis, [&](const QDate &d, const QString &art) {
        const QString kind = in::code(art);
        // Without a valid `vvdat` the leave counts as planned.
        if (mtRedurl(kontext, kind) != 0)
            (vvdat.isValid() && d <= vvdat ? genommen : verplant) += 0.5;
        if (d < pdVon)
            return;
        const auto zeile = vz::mt::sondertagszeile(kontext, kind);
        Zaehler &z = arten[kind];
        // The names are taken at the kind's first half day; a kind without a row is still counted,
        // with empty names.
        if (z.anzahl == 0 && zeile) {
            z.zbez = in::text(*zeile, "zbez");
            z.bez = in::text(*zeile, "bez");
        }
        z.anzahl += 0.5;
        const QString text = zeile ? in::text(*zeile, "bez").trimmed() : QString();
        // Two halves of one day with the same text join, as no day lies between them. Different
        // texts in the morning and afternoon of two days give four periods.
        if (offen && offen->text.toUpper() == text.toUpper() && !werktagDazwischen(offen->bis, d)) {
            offen->bis = d;
        } else {
            schreiben();
            offen = Zeitraum{text, d, d};
        }
        // Set after the branch, because `schreiben` needs the kind of the half day that ended the
        // previous period.
        letzteArt = kind;
    });
    // The last period is still open when the scan ends; without any half day nothing is written.
    schreiben();

    QString summen;
    for (auto it = arten.cbegin(); it != arten.cend(); ++it) {
        ok = melden(kontext, (*zson)->append({{QStringLiteral("zson_nr"), it.key()},
                                              {QStringLiteral("zbez"), it->zbez},
                                              {QStringLiteral("bez"), it->bez},
                                              {QStringLiteral("anzahl"), it->anzahl}}))
            && ok;
        // Fixed widths of 10, 1 and 30 characters precede the count, so a reader can split the
        // line by position.
        summen += vz::db::padText(it.key(), 10) + vz::db::padText(it->zbez, 1) + vz::db::padText(it->bez, 30)
            + in::bild(it->anzahl, u"###.##") + u'\r';
    }
    ok = melden(kontext, c.first()) && ok;
    ok = melden(kontext, c.replace({{QStringLiteral("genommen"), genommen},
                                    {QStringLiteral("verplant"), verplant},
                                    {QStringLiteral("restgenommen"), anspruch - genommen},
                                    {QStringLiteral("restverplant"), anspruch - genommen - verplant},
                                    {QStringLiteral("summen"), summen}}))
        && ok;
    melden(kontext, (*zson)->first());
    return ok;
}
