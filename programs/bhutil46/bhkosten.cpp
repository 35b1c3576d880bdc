/*
 * Computes the costs of orders and dispositions, picks tax codes and rates, and writes cost totals
 * into the order headers. The functions ending in KostBg, apart from the one for a single person,
 * share one walk over a position table and differ in table, tag and the amount taken from a row.
 * The tax functions build on each other: bhUSTCheck gives a code, for which bhUstProzent finds the
 * percentage on a day. Walks use the caller's open tables, while totals and rates are queried from
 * the database; an error is reported and gives 0, false or no value.
 */
#include "programs/bhutil46/bhkosten.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/runden.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <functional>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Status;

namespace {

// The walk of the cost base family over one position table.
double kostenbasis(const char *tabelle, const char *tag, const QString &auftNr, int dispNr,
                   const std::function<double(const Cursor &)> &betrag)
{
    // Moves the caller's cursor while it adds, so the selection is guarded for the length of the
    // walk.
    bh::AuswahlMitTag auswahl;
    Cursor *c = bh::tabelle(QString::fromLatin1(tabelle));
    if (!c)
        return 0;
    const QString auftrag = bh::breit(auftNr, 20);
    // The number is right-aligned in six characters after the 20 of the order, so 42 is sought as
    // "    42". Without a disposition the order part alone leads to the order's first row.
    const QString anfang = dispNr != 0 ? auftrag + QString::number(dispNr).rightJustified(6, u' ') : auftrag;
    const int jahr = ProjektUmgebung().date("aktujahr").year();
    double summe = 0;
    if (!bh::positionieren(*c, QString::fromLatin1(tag), anfang))
        return 0;
    while (c->onRow() && c->text("auft_nr") == auftrag) {
        // A single disposition counts whatever its year, and the first row of another one ends the
        // walk. A whole order counts only rows whose `dispdat` lies in the year of `aktujahr`.
        if (dispNr != 0) {
            if (int(c->number("disp_nr")) != dispNr)
                break;
            summe += betrag(*c);
        } else if (c->date("dispdat").year() == jahr) {
            summe += betrag(*c);
        }
        if (!bh::weiter(*c))
            break;
    }
    return summe;
}

} // namespace

double bhPersKostBg(const QString &pcAuft_nr, int pnDisp_nr)
{
    return kostenbasis("auftpers", "auftpers_3", pcAuft_nr, pnDisp_nr, [](const Cursor &c) {
        // Each row is rounded before it is added: two rows of 0.33 hours at 10.10 give 3.33 + 3.33
        // = 6.66, while rounding only the total would give 6.67.
        return vz::runden(c.number("anzstd") * c.number("estdsatz"), 2);
    });
}

double bhFumaKostBg(const QString &pcAuft_nr, int pnDisp_nr)
{
    return kostenbasis("auftfuma", "auftfuma_2", pcAuft_nr, pnDisp_nr,
                       [](const Cursor &c) { return vz::runden(c.number("egesamtbg"), 2); });
}

double bhMatKostBg(const QString &pcAuft_nr, int pnDisp_nr)
{
    return kostenbasis("auftarti", "auftarti_1", pcAuft_nr, pnDisp_nr, [](const Cursor &c) {
        return vz::runden(c.number("liefermenge") * c.number("eeinzelpreis"), 2);
    });
}

Artibetrag bhArtiBetrag(int artiart, double liefermenge, double eeinzelpreis)
{
    // The first value is true from kind 4 upwards; the amount is computed the same way for every
    // kind.
    return {artiart >= 4, vz::runden(liefermenge * eeinzelpreis, 2)};
}

double bhFreKostBg(const QString &pcAuft_nr, int pnDisp_nr)
{
    return kostenbasis("auftrech", "auftrech_1", pcAuft_nr, pnDisp_nr,
                       [](const Cursor &c) { return c.number("ergbetrag"); });
}

double bhZusKostBg(const QString &pcAuft_nr, int pnDisp_nr)
{
    const double summe = kostenbasis("auftdisp", "auftdisp_1", pcAuft_nr, pnDisp_nr,
                                     [](const Cursor &c) { return c.number("ezuskostbg"); });
    // Runs after the walk and its guard, so `auftdisp` is left on the disposition asked for. The
    // result of the search is ignored, as the sum no longer depends on it.
    if (pnDisp_nr != 0)
        if (Cursor *d = bh::tabelle(QStringLiteral("auftdisp"), false))
            bh::suchen(*d, QStringLiteral("auftdisp_1"),
                       bh::breit(pcAuft_nr, 20) + QString::number(pnDisp_nr).rightJustified(6, u' '));
    return summe;
}

double bhPersonZusKostBg(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, int pnDisp_nr,
                         bool plDm)
{
    bh::AuswahlMitTag auswahl;
    Cursor *zw = bh::tabelle(QStringLiteral("zeitwert"));
    if (!zw)
        return 0;
    const QString pers = bh::breit(pcPers_nr, 10);
    // In `zeitwert` the field `auft_nr` holds order, disposition and four blanks, 30 characters in
    // all; the loop below compares this whole text, so the blanks are part of the key.
    const QString buchung = bh::breit(pcAuft_nr, 20) + QString::number(pnDisp_nr).rightJustified(6, u' ') + QString(4, u' ');
    double summe = 0;
    if (!bh::positionieren(*zw, QStringLiteral("zeitwert_1"), pers + vz::db::xDtos(pdDatum) + buchung))
        return 0;
    while (zw->onRow() && zw->text("pers_nr") == pers && zw->date("datum") == pdDatum
           && zw->text("auft_nr") == buchung) {
        const double betrag = zw->number("betrag");
        if (betrag != 0) {
            // The rate is rounded, or converted by glEuro with `plDm`, before it is multiplied.
            // `wert` is divided by 60: 90 at a rate of 12.50 gives 1.5 × 12.50 = 18.75.
            const double satz = plDm ? glEuro(betrag, 2, 2) : vz::runden(betrag, 2);
            summe += vz::runden(zw->number("wert") / 60 * satz, 2);
        }
        if (!bh::weiter(*zw))
            break;
    }
    return summe;
}

namespace {

// The code "0" in the full ten characters of a tax code. Codes are brought to that width before
// they are compared with it.
const QString kOhneSteuer = QStringLiteral("0") + QString(9, u' ');

// The flag `mwst` of a customer or office; nothing when it is not found.
std::optional<bool> steuerpflichtig(const char *tabelle, const char *feld, const QString &nr, int breite)
{
    const auto s = bh::sitzung();
    if (!s)
        return std::nullopt;
    // Table and field names go into the statement as text and must come from the code; only the
    // number is bound as a value.
    const auto r = s->query(Query(QStringLiteral("SELECT \"mwst\" FROM {%1} WHERE \"%2\" = ? ORDER BY \"vz_recno\" LIMIT 1")
                                      .arg(QLatin1String(tabelle), QLatin1String(feld)),
                                  {vz::db::trimRight(bh::breit(nr, breite))}));
    if (!r) {
        bh::datenfehler(r.error());
        return std::nullopt;
    }
    // No row is kept apart from a stored false, so an unknown customer or office leaves the code
    // as it was.
    if (r->rows.isEmpty())
        return std::nullopt;
    return r->rows.front().front().toBool();
}

} // namespace

bool bhMitSteuer()
{
    return bh::breit(ProjektUmgebung().text("mwst"), 10) != kOhneSteuer;
}

QString bhUSTCheck(const QString &pcFirm_nr, const QString &pcKund_nr, const QString &pcAbam_nr,
                   const QString &pcAuftArt, const QString &pcKostArt)
{
    Q_UNUSED(pcFirm_nr);
    const QString vorgabe = bh::breit(ProjektUmgebung().text("mwst"), 10);
    QString code = vorgabe;
    if (bhMitSteuer()) {
        bh::Auswahl auswahl;
        // Reads the row on which the caller's `auftkopf` stands, without seeking, so the caller
        // must have placed it on the order. Without the table the order counts as having no code
        // of its own.
        const Cursor *kopf = bh::tabelle(QStringLiteral("auftkopf"), false);
        const QString eigen = kopf ? bh::breit(kopf->text("ustc_nr"), 10) : kOhneSteuer;
        if (eigen != kOhneSteuer) {
            code = eigen;
        } else {
            // The office is asked after the customer and wins when both are found: a taxable
            // customer with an office that is not taxable gives code "0".
            if (!vz::ohneRandBlanks(pcKund_nr).isEmpty())
                if (const auto p = steuerpflichtig("kund", "kund_nr", pcKund_nr, 10))
                    code = *p ? vorgabe : kOhneSteuer;
            if (!vz::ohneRandBlanks(pcAbam_nr).isEmpty())
                if (const auto p = steuerpflichtig("abam", "abam_nr", pcAbam_nr, 10))
                    code = *p ? vorgabe : kOhneSteuer;
        }
    }
    const QString tabelle = vz::ohneRandBlanks(ProjektUmgebung().text("mwsttabelle"));
    const QString art = vz::ohneRandBlanks(pcAuftArt).toUpper();
    // This step can only take the tax away. It is skipped without an order kind, when the code is
    // already "0", or when `mwsttabelle` is "0".
    if (!art.isEmpty() && code != kOhneSteuer && tabelle != QLatin1String("0")) {
        const bool pers = vz::ohneRandBlanks(pcKostArt).toUpper() == QLatin1String("PERS");
        const bool gr = vz::ohneRandBlanks(pcAbam_nr).startsWith(QLatin1String("GR"));
        const bool einzelDauer = art == QLatin1String("E") || art == QLatin1String("D");
        // Table "1" frees staff costs of kinds E and D, and every cost of kind B. Table "2" frees
        // only staff costs of E, D and B, and only for offices whose number starts with "GR".
        if (tabelle == QLatin1String("1")) {
            if ((einzelDauer && pers) || art == QLatin1String("B"))
                code = kOhneSteuer;
        } else if (tabelle == QLatin1String("2")) {
            if ((einzelDauer || art == QLatin1String("B")) && pers && gr)
                code = kOhneSteuer;
        }
    }
    return code;
}

double bhUstProzent(const QString &pcUstc_nr, const QDate &pdDatum)
{
    const auto s = bh::sitzung();
    if (!s)
        return 0;
    const auto r = s->query(Query(QStringLiteral("SELECT \"prozent\", \"abdatum\", \"abprozent\" FROM {ustc} WHERE "
                                                 "\"ustc_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                                  {vz::db::trimRight(bh::breit(pcUstc_nr, 10))}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    if (r->rows.isEmpty())
        return 0;
    const QList<QVariant> &z = r->rows.front();
    const QDate ab = z.at(1).toDate();
    // The new rate applies from `abdatum` itself: with 16, 19 and 1 January, 31 December gives 16
    // and 1 January gives 19. Without an `abdatum`, or with an empty `pdDatum`, the first rate is
    // used.
    return !ab.isValid() || pdDatum < ab ? z.at(0).toDouble() : z.at(2).toDouble();
}

bool bhAuftkopfWerteFuellen(const QString &pcAuft_nr)
{
    bh::Auswahl auswahl;
    const auto s = bh::sitzung();
    Cursor *kopf = bh::tabelle(QStringLiteral("auftkopf"));
    if (!s || !kopf)
        return false;
    // Source and target names are paired by position, so both lists must keep the same order and
    // length.
    static const char *const disp[] = {"eperskostbg", "efuhrkostbg", "emaskostbg", "ematkostbg",
                                       "efeskostbg",  "efrekostbg",  "ezuskostbg"};
    static const char *const felder[] = {"epersbg", "efuhrbg", "emasbg", "ematbg", "efesbg", "efrebg", "ezusbg"};
    QStringList summen;
    for (const char *d : disp)
        summen.append(QStringLiteral("sum(\"%1\")").arg(QLatin1String(d)));
    Query q(QStringLiteral("SELECT \"auft_nr\", %1 FROM {auftdisp}").arg(summen.join(QStringLiteral(", "))));
    const bool einer = !vz::ohneRandBlanks(pcAuft_nr).isEmpty();
    if (einer)
        q.append(QStringLiteral(" WHERE \"auft_nr\" = ?"), {vz::db::trimRight(bh::breit(pcAuft_nr, 20))});
    q.append(QStringLiteral(" GROUP BY \"auft_nr\" ORDER BY \"auft_nr\""));
    const auto r = s->query(q);
    if (!r) {
        bh::datenfehler(r.error());
        return false;
    }
    // An order without dispositions yields no group, so a row of zeros is added to clear its old
    // totals. In a run over all orders such orders are not touched.
    QList<QList<QVariant>> zeilen = r->rows;
    if (einer && zeilen.isEmpty()) // no dispositions: the totals are 0
        zeilen.append({pcAuft_nr, 0, 0, 0, 0, 0, 0, 0});
    for (const QList<QVariant> &z : zeilen) {
        // Dispositions whose order is not found in the caller's `auftkopf` are passed over without
        // a message.
        if (!bh::suchen(*kopf, QStringLiteral("auftkopf_1"), bh::breit(z.at(0).toString(), 20)))
            continue;
        vz::db::RowValues werte;
        // Column 0 is the order number, so total i stands in column i + 1.
        for (int i = 0; i < 7; ++i)
            werte.insert(QString::fromLatin1(felder[i]), z.at(i + 1).toDouble());
        if (const Status st = kopf->replace(werte); !st) {
            bh::datenfehler(st.error());
            return false;
        }
    }
    // The headers are saved together after the loop; a failed change returns earlier, before this
    // save is reached.
    return glTableUpdate(kopf->alias());
}

double bhAngeWert(double pnAngekopf_nr)
{
    const auto s = bh::sitzung();
    // An open `angedisp` is only the condition for an answer. The sum comes from the database, so
    // changes still pending in that cursor are not counted.
    if (!s || !s->cursor(QStringLiteral("angedisp")))
        return 0;
    const auto r = s->query(Query(QStringLiteral("SELECT sum(\"ebgpers\" + \"ebgfuma\" + \"ebgarti\" + \"ebgrech\" + "
                                                 "\"ebgkarb\" + \"mwstpers\" + \"mwstfuma\" + \"mwstarti\" + "
                                                 "\"mwstrech\" + \"mwstkarb\") FROM {angedisp} WHERE \"angekopf_nr\" = ?"),
                                  {pnAngekopf_nr}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    return r->rows.isEmpty() ? 0 : r->rows.front().front().toDouble();
}

QString bhWortbetrag(double pnBetrag)
{
    Q_UNUSED(pnBetrag);
    return QString();
}
