/*
 * Narrows a working cursor of plans to a filter, turns the rows left into display rows, and
 * applies changes or a print start to plans marked in that list. planListeFuellen lets
 * planListenProbe judge the rows read, removes the rejected ones from the cursor, and then looks
 * up names and attachments for planListenZeile. The cursor is the shared state: a row removed
 * under a narrow filter does not return under a wider one until the cursor is filled again. Column
 * 19 of a display row holds the plan's key; the change functions take such keys back, split them
 * with planAusSchluessel and hand the plans to the plan_...Setzen functions.
 */
#include "programs/planutil/planliste.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

namespace vz::plan {

namespace {

// The combo's list and planZeitraum both use these constants, because an entry is recognised by
// its exact text, blanks and case included.
const QString kAlle = QStringLiteral("Alle");
const QString kOhneTermin = QStringLiteral("ohne Termin");
const QString kHeute = QStringLiteral("Heute");
const QString kMorgen = QStringLiteral("Morgen");
const QString kAktWoche = QStringLiteral("akt. Woche");
const QString kNaechsteWoche = QStringLiteral("nächste Woche");
const QString kZweiWochen = QStringLiteral("2 Wochen");
const QString kMonat = QStringLiteral("Monat");
const QString kJahr = QStringLiteral("Jahr");

// An empty day is earlier than every day.
bool frueher(const QDate &a, const QDate &b)
{
    // Two empty days are equal, so neither is earlier; without this branch an empty day would not
    // sort before a set one.
    if (!a.isValid())
        return b.isValid();
    return b.isValid() && a < b;
}

// Both ends belong to the period. An empty day lies inside when the from-day is empty too, which
// is how "Alle" keeps plans without days; with a set from-day it lies outside.
bool imZeitraum(const QDate &tag, const PlanZeitraum &z)
{
    return !frueher(tag, z.von) && !frueher(z.bis, tag);
}

QString tagText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The plan number is padded to 10 characters so the numbers line up when several lines stand below
// each other: plan 5 is written as nine blanks and "5".
QString ohneAuftragZeile(const Plan &plan)
{
    return plan.auft_nr.trimmed() + QStringLiteral(" - ") + QString::number(plan.plan_nr).rightJustified(10, u' ');
}

// The fields of `auftplan` the list reads, in the order of werteAus.
constexpr const char *kWerteFelder[] = {"auft_nr",   "plan_nr",   "plandat",   "planstatus", "vonplandat",
                                        "bisplandat", "plananzstd", "text",     "einsatzort", "aart_nr",
                                        "anpers_nr", "teamp_nr",  "teamfm_nr", "user_nr",    "user_name",
                                        "druckdat",  "wichtig",   "material",  "tgrup"};

// The values of a plan from its fields in the order of kWerteFelder.
PlanWerte werteAus(const QList<QVariant> &z)
{
    // Trailing blanks of the key fields go here, so that the values match the trimmed keys of the
    // sets and hashes in planListeFuellen.
    const auto text = [&](int i) { return vz::db::trimRight(z.at(i).toString()); };
    PlanWerte w;
    // The indexes follow kWerteFelder by position. A field inserted there in the middle shifts all
    // later ones here without a compile error, so both must change together.
    w.auft_nr = text(0);
    w.plan_nr = z.at(1).toInt();
    w.plandat = z.at(2).toDate();
    w.planstatus = z.at(3).toInt();
    w.vonplandat = z.at(4).toDate();
    w.bisplandat = z.at(5).toDate();
    w.plananzstd = z.at(6).toDouble();
    w.text = z.at(7).toString();
    w.einsatzort = z.at(8).toString();
    w.aart_nr = text(9);
    w.anpers_nr = text(10);
    w.teamp_nr = text(11);
    w.teamfm_nr = text(12);
    w.user_nr = text(13);
    w.user_name = text(14);
    w.druckdat = z.at(15).toDate();
    w.wichtig = z.at(16).toInt();
    w.material = z.at(17).toBool();
    w.tgrup = z.at(18).toBool();
    return w;
}

} // namespace

QStringList planZeitraumEintraege()
{
    return {kAlle, kOhneTermin, kHeute, kMorgen, kAktWoche, kNaechsteWoche, kZweiWochen, kMonat, kJahr};
}

// "Alle" needs a set to-day, since planListenProbe skips the period test when it is empty. A plan
// whose two days both lie after this date drops out of "Alle".
QDate planZeitraumAlleBis()
{
    return QDate(2099, 12, 31);
}

// The weeks run from Monday to Sunday. Answers no value for an entry that is not in the list, as
// opposed to "ohne Termin", which gives a period with two empty days.
std::optional<PlanZeitraum> planZeitraum(const QString &eintrag, const QDate &heute)
{
    // dayOfWeek counts Monday as 1 and Sunday as 7: on a Wednesday (3) this goes back 2 days, on a
    // Sunday 6, on a Monday none.
    const QDate montag = heute.addDays(1 - heute.dayOfWeek());
    if (eintrag == kAlle)
        return PlanZeitraum{QDate(), planZeitraumAlleBis()};
    if (eintrag == kOhneTermin)
        return PlanZeitraum{};
    if (eintrag == kHeute)
        return PlanZeitraum{heute, heute};
    if (eintrag == kMorgen)
        return PlanZeitraum{heute.addDays(1), heute.addDays(1)};
    if (eintrag == kAktWoche)
        return PlanZeitraum{montag, montag.addDays(6)};
    if (eintrag == kNaechsteWoche)
        return PlanZeitraum{montag.addDays(7), montag.addDays(13)};
    if (eintrag == kZweiWochen)
        return PlanZeitraum{montag, montag.addDays(13)};
    if (eintrag == kMonat) {
        const QDate erster(heute.year(), heute.month(), 1);
        // The last day is found by going back one day from the next month's first, so the month's
        // length and leap years need no case: 1 February 2024 gives 1 March, then 29 February.
        return PlanZeitraum{erster, erster.addMonths(1).addDays(-1)};
    }
    if (eintrag == kJahr)
        return PlanZeitraum{QDate(heute.year(), 1, 1), QDate(heute.year(), 12, 31)};
    return std::nullopt;
}

PlanWerte planWerte(const vz::db::Cursor &c)
{
    QList<QVariant> zeile;
    for (const char *feld : kWerteFelder)
        zeile.append(c.value(QString::fromLatin1(feld)));
    return werteAus(zeile);
}

// A plan that ends today is not yet overdue, one without an end day never is, and status 9 ends
// the matter whatever the day.
bool planUeberfaellig(const PlanWerte &plan, const QDate &heute)
{
    return plan.bisplandat.isValid() && plan.bisplandat < heute && plan.planstatus != 9;
}

// Answers the first test that fails, so the order matters: the missing order comes last, and a
// plan is reported for it only if the filter would otherwise have shown it.
PlanProbe planListenProbe(const PlanListenFilter &f, const PlanWerte &plan, bool auftragVorhanden)
{
    // One of the two days inside the period is enough. For the period 10th to 16th, a plan from
    // the 8th to the 11th stays, one from the 1st to the 5th goes.
    if (f.zeitraum.bis.isValid() && !imZeitraum(plan.vonplandat, f.zeitraum) &&
        !imZeitraum(plan.bisplandat, f.zeitraum))
        return PlanProbe::Zeitraum;
    if (f.terminueberschreitung && !planUeberfaellig(plan, f.heute))
        return PlanProbe::Termin;
    // The boxes govern the status values 1, 7 and 9; a plan with another status, such as 2, passes
    // here whatever is ticked.
    if ((plan.planstatus == 1 && !f.geplant) || (plan.planstatus == 7 && !f.zurueckgestellt) ||
        (plan.planstatus == 9 && !f.erledigt))
        return PlanProbe::Status;
    if (f.nurEigene && vz::db::trimRight(plan.user_nr) != vz::db::trimRight(f.userNr))
        return PlanProbe::NurEigene;
    if (!auftragVorhanden)
        return PlanProbe::OhneAuftrag;
    return PlanProbe::Gezeigt;
}

// Asks once for the whole cursor instead of once per plan. The numbers come back without trailing
// blanks, the form in which werteAus delivers `auft_nr`, so that contains() finds them.
vz::db::Result<QSet<QString>> planFehlendeAuftraege(vz::db::Session &sitzung, const QString &alias)
{
    auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT DISTINCT p.\"auft_nr\" FROM {%1} p WHERE NOT EXISTS "
                       "(SELECT 1 FROM {auftkopf} k WHERE k.\"auft_nr\" = p.\"auft_nr\")")
            .arg(alias)));
    if (!r)
        return r.error();
    QSet<QString> fehlend;
    for (const auto &zeile : r->rows)
        fehlend.insert(vz::db::trimRight(zeile.front().toString()));
    return fehlend;
}

QString planOhneAuftragLogtext(const Plan &plan)
{
    return QStringLiteral("Auftrag ") + ohneAuftragZeile(plan) + QStringLiteral(" nicht mehr vorhanden!");
}

QString planOhneAuftragMeldung(const QList<Plan> &plaene)
{
    QString out = QStringLiteral("Auftrag nicht angelegt: ");
    for (const Plan &p : plaene)
        out += u'\n' + ohneAuftragZeile(p);
    return out;
}

// Works on values alone and reads nothing from the database; the caller has to supply the names
// and the attachment flag in `n`. Columns 0 to 2 stay empty texts here.
PlanListenZeile planListenZeile(const PlanWerte &plan, const PlanNachschlag &n, const QDate &heute)
{
    PlanListenZeile z;
    z.anlage = n.anlageGespeichert;
    switch (plan.planstatus) {
    // Status 2 shares the picture of status 1; a status outside the cases keeps the default
    // picture of PlanListenZeile.
    case 1:
    case 2:
        z.status = PlanStatusBild::Geplant;
        break;
    case 7:
        z.status = PlanStatusBild::Zurueckgestellt;
        break;
    case 9:
        z.status = PlanStatusBild::Erledigt;
        break;
    default:
        break;
    }
    z.ueberfaellig = planUeberfaellig(plan, heute);

    QStringList &s = z.spalten;
    s.resize(20);
    s[3] = tagText(plan.vonplandat) + QStringLiteral(" - ") + tagText(plan.bisplandat);
    // Hours take 6 characters so the decimal points line up: 7.5 becomes "  7.50", 0 stays empty.
    // The two blanks follow in either case.
    s[4] = (plan.plananzstd == 0 ? QString() : QString::number(plan.plananzstd, 'f', 2).rightJustified(6, u' ')) +
           QStringLiteral("  ");
    s[5] = glMemofilter(plan.text.left(250));
    s[6] = vz::db::trimRight(plan.auft_nr);
    s[7] = tagText(plan.plandat);
    s[8] = QString::number(plan.plan_nr).rightJustified(4, u' ');
    // An activity number without a known name still shows, followed by 15 blanks; the name is cut
    // or padded to 15 characters.
    if (!plan.aart_nr.trimmed().isEmpty())
        s[9] = plan.aart_nr.trimmed() + u' ' + n.aartName.value_or(QString()).left(15).leftJustified(15, u' ');
    s[10] = glMemofilter(plan.einsatzort).trimmed();
    if (n.persVorname)
        s[11] = n.persVorname->trimmed() + u' ' + n.persNachname.trimmed();
    s[12] = plan.teamp_nr.trimmed();
    s[13] = plan.teamfm_nr.trimmed();
    s[14] = tagText(plan.druckdat);
    s[15] = plan.material ? QStringLiteral("JA") : QString();
    s[16] = plan.tgrup ? QStringLiteral("JA") : QString();
    s[17] = plan.user_name.trimmed();
    // Year first, so that comparing the texts puts the days in calendar order, which the
    // dd.MM.yyyy text of column 7 would not do.
    s[18] = plan.plandat.isValid() ? plan.plandat.toString(QStringLiteral("yyyyMMdd")) : QString();
    s[19] = planSchluessel(plan.auft_nr, plan.plan_nr);

    // Importance 0 is drawn in grey and 3 with full red; for other values the colour defaults of
    // PlanListenZeile remain.
    switch (plan.wichtig) {
    case 0:
        z.rot = 131;
        z.gruen = 139;
        z.blau = 139;
        break;
    case 3:
        z.rot = 255;
        break;
    default:
        break;
    }
    z.tipp = s[3].trimmed() + u' ' + s[5].trimmed();
    return z;
}

// Column 8 shows the bare plan number, which repeats from order to order, so it is sorted by the
// full key in column 19. Other columns sort by their own text.
int planSortierSpalte(int spalte)
{
    return spalte == 8 ? 19 : spalte;
}

// Splits a key of exactly 26 characters: 20 for the order number, 6 for the right-aligned plan
// number. "A100" padded to 20 plus "     3" gives order "A100", plan 3. Another length or a plan
// number that is no integer gives no value.
std::optional<Plan> planAusSchluessel(const QString &schluessel)
{
    if (schluessel.size() != 26)
        return std::nullopt;
    bool ok = false;
    const int nr = schluessel.mid(20).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return Plan{vz::db::trimRight(schluessel.left(20)), nr};
}

// Changes the cursor as well as answering the list. The removal comes after the reads that judge
// the rows, so an error in one of those leaves the cursor as it was; an error in the later name
// queries finds it already narrowed.
vz::db::Result<PlanListe> planListeFuellen(vz::db::Session &sitzung, const QString &alias,
                                           const PlanListenFilter &filter)
{
    vz::db::Cursor *c = sitzung.cursor(alias);
    if (!c)
        return vz::db::Error{0, QStringLiteral("Die Liste der Planungen ist nicht geöffnet."), {}, {}};
    auto fehlend = planFehlendeAuftraege(sitzung, alias);
    if (!fehlend)
        return fehlend.error();

    // With a period of two days the engine leaves out the rows whose days
    // both lie outside it (the period is the first test, so they go unnamed);
    // the tests below stay the judge of every row read. "Alle" (no from-day)
    // leaves out next to nothing and is read whole.
    QString imZeitraumSql;
    QVariantList zeitraumWerte;
    if (filter.zeitraum.von.isValid() && filter.zeitraum.bis.isValid()) {
        using vz::db::Condition;
        const Condition zeitraum =
            Condition::between(QStringLiteral("vonplandat"), filter.zeitraum.von, filter.zeitraum.bis) ||
            Condition::between(QStringLiteral("bisplandat"), filter.zeitraum.von, filter.zeitraum.bis);
        auto gebunden = zeitraum.bind(c->table());
        if (!gebunden)
            return gebunden.error();
        auto sql = gebunden->sql(sitzung.database().driver(), vz::db::TextRule::Exact, zeitraumWerte);
        if (!sql)
            return sql.error();
        // A comparison with a NULL day yields NULL, not false. The CASE turns that into 0, so each
        // row falls either under "= 0" (removed) or "= 1" (read) and none slips between the two
        // queries.
        imZeitraumSql = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(*sql);
    }
    QList<qint64> entfernen;
    if (!imZeitraumSql.isEmpty()) {
        const auto draussen = sitzung.query(vz::db::Query(
            QStringLiteral("SELECT \"%1\" FROM {%2} WHERE %3 = 0").arg(vz::db::recnoColumn(), alias, imZeitraumSql),
            zeitraumWerte));
        if (!draussen)
            return draussen.error();
        entfernen.reserve(draussen->rows.size());
        for (const auto &z : draussen->rows)
            entfernen.append(z.front().toLongLong());
    }

    // the cursor's rows in its order (the row number), read in one statement
    QStringList felder{u'"' + vz::db::recnoColumn() + u'"'};
    for (const char *feld : kWerteFelder)
        felder.append(u'"' + QString::fromLatin1(feld) + u'"');
    const auto zeilen = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT %1 FROM {%2}%3 ORDER BY \"%4\"")
            .arg(felder.join(QStringLiteral(", ")), alias,
                 imZeitraumSql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + imZeitraumSql + QStringLiteral(" = 1"),
                 vz::db::recnoColumn()),
        zeitraumWerte));
    if (!zeilen)
        return zeilen.error();

    PlanListe liste;
    QList<PlanWerte> gezeigt;
    for (const QList<QVariant> &z : zeilen->rows) {
        // The row number stands in front of the plan's fields; mid(1) drops it so the positions
        // fit werteAus again.
        const PlanWerte w = werteAus(z.mid(1));
        const PlanProbe p = planListenProbe(filter, w, !fehlend->contains(w.auft_nr));
        if (p == PlanProbe::Gezeigt) {
            gezeigt.append(w);
            continue;
        }
        entfernen.append(z.at(0).toLongLong());
        if (p == PlanProbe::OhneAuftrag) {
            const Plan plan{w.auft_nr, w.plan_nr};
            glLogbuch(planOhneAuftragLogtext(plan));
            liste.ohneAuftrag.append(plan);
        }
    }
    if (!entfernen.isEmpty()) {
        const vz::db::Status s = c->removeRecords(entfernen);
        if (!s.ok())
            return s.error();
    }
    // With no row left the three lookups below would be wasted; the list can still carry plans
    // without an order for the caller to report.
    if (gezeigt.isEmpty())
        return liste;

    // The lookups run after the removal, so their sub-selects over the cursor cover just the plans
    // still shown. Each is one query for the list instead of one per row.
    auto aart = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT a.\"aart_nr\", a.\"bez\" FROM {aart} a WHERE a.\"aart_nr\" IN "
                       "(SELECT p.\"aart_nr\" FROM {%1} p)")
            .arg(alias)));
    if (!aart)
        return aart.error();
    auto pers = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT r.\"pers_nr\", r.\"name1\", r.\"name2\" FROM {pers} r WHERE r.\"pers_nr\" IN "
                       "(SELECT p.\"anpers_nr\" FROM {%1} p)")
            .arg(alias)));
    if (!pers)
        return pers.error();
    auto anla = sitzung.query(vz::db::Query(
        // the attachments of the listed orders (the cursor has no index on its plans)
        QStringLiteral("SELECT a.\"auft_nr\", a.\"plan_nr\" FROM {auftanla} a WHERE a.\"auft_nr\" IN "
                       "(SELECT p.\"auft_nr\" FROM {%1} p)")
            .arg(alias)));
    if (!anla)
        return anla.error();

    QHash<QString, QString> aartNamen;
    for (const auto &z : aart->rows)
        aartNamen.insert(vz::db::trimRight(z.at(0).toString()), z.at(1).toString());
    QHash<QString, std::pair<QString, QString>> persNamen;
    // The pair is stored as `name2`, then `name1`, because it is read back below as first name and
    // surname.
    for (const auto &z : pers->rows)
        persNamen.insert(vz::db::trimRight(z.at(0).toString()), {z.at(2).toString(), z.at(1).toString()});
    // The query picks attachments by order alone and so also brings those of the order's other
    // plans; the key of order and plan number tells them apart.
    QSet<QString> anlagen;
    for (const auto &z : anla->rows)
        anlagen.insert(planSchluessel(vz::db::trimRight(z.at(0).toString()), z.at(1).toInt()));

    for (const PlanWerte &w : gezeigt) {
        PlanNachschlag n;
        n.anlageGespeichert = anlagen.contains(planSchluessel(w.auft_nr, w.plan_nr));
        if (const auto a = aartNamen.constFind(w.aart_nr); a != aartNamen.constEnd())
            n.aartName = *a;
        // A plan without a person is not looked up, so a person record with an empty number cannot
        // lend it a name.
        if (!w.anpers_nr.isEmpty())
            if (const auto p = persNamen.constFind(w.anpers_nr); p != persNamen.constEnd()) {
                n.persVorname = p->first;
                n.persNachname = p->second;
            }
        liste.zeilen.append(planListenZeile(w, n, filter.heute));
    }
    return liste;
}

namespace {

// Keys that planAusSchluessel cannot split are left out without a message; the result may be
// shorter than the input, or empty.
QList<Plan> markiertePlaene(const QStringList &schluessel)
{
    QList<Plan> out;
    for (const QString &k : schluessel)
        if (const auto p = planAusSchluessel(k))
            out.append(*p);
    return out;
}

// Meant for use before anything is written, since the text tells the user that nothing was
// changed.
vz::db::Error unlesbar(const QString &was, const QString &ergebnis)
{
    return vz::db::Error{0, QStringLiteral("%1 \"%2\" ist nicht lesbar; es wurde nichts geändert.").arg(was, ergebnis.trimmed()),
                         {}, {}};
}

// Gives the change functions their three outcomes: an error, false when the dialog's answer asked
// for no change, true when the change was written.
vz::db::Result<bool> geaendert(const vz::db::Status &s)
{
    if (!s.ok())
        return s.error();
    return true;
}

} // namespace

// An empty answer or "0" counts as no choice and changes nothing. Otherwise 1, 7 and 9 are
// accepted: " 9 " sets status 9, while "2" or "x" ends in an error before the plans are touched.
vz::db::Result<bool> planStatusAendern(vz::db::Session &sitzung, const QStringList &schluessel,
                                       const QString &ergebnis, bool anfrageErledigen)
{
    const QString t = ergebnis.trimmed();
    if (t.isEmpty() || t == QStringLiteral("0"))
        return false;
    bool ok = false;
    const int status = t.toInt(&ok);
    if (!ok || (status != 1 && status != 7 && status != 9))
        return unlesbar(QStringLiteral("Der Status"), ergebnis);
    return geaendert(plan_StatusSetzen(sitzung, markiertePlaene(schluessel), status, anfrageErledigen));
}

vz::db::Result<bool> planTermineAendern(vz::db::Session &sitzung, const QStringList &schluessel,
                                        const QString &ergebnis)
{
    const auto z = planTerminLesen(ergebnis);
    if (!z)
        return z.error();
    // Two layers are unpacked: the outer result tells whether the text could be read, the inner
    // optional whether it holds a choice at all.
    if (!z->has_value())
        return false;
    return geaendert(plan_TermineSetzen(sitzung, markiertePlaene(schluessel), (*z)->von, (*z)->bis));
}

vz::db::Result<bool> planPersonenAendern(vz::db::Session &sitzung, const QStringList &schluessel,
                                         const QString &ergebnis)
{
    const auto p = planPersonenLesen(ergebnis);
    if (!p)
        return p.error();
    if (!p->has_value())
        return false;
    return geaendert(
        plan_PersonenSetzen(sitzung, markiertePlaene(schluessel), (*p)->anpers_nr, (*p)->anpers_nr2));
}

// Answers either the start values of the print or, as a plain text, the message to show instead.
std::variant<PlanDruckStart, QString> planDruckStart(bool arbeitszettel, const QString &schluessel)
{
    const QString name = arbeitszettel ? QStringLiteral("DruckAuftplan") : QStringLiteral("DruckAuftplanue");
    const umgebung &env = ProjektUmgebung();
    // The built-in entry stands in only when the setting does not exist. One that exists but is
    // blank is taken as it is and leads to the message below.
    const QString eintrag = env.has(name) ? env.text(name)
                                          : (arbeitszettel ? QStringLiteral("PLANUNG   101") : QStringLiteral("PLANUNG   102"));
    if (eintrag.trimmed().isEmpty())
        return QStringLiteral("Es ist kein Standardauftragszettel für die Planung in den Einstellungen hinterlegt!");
    // The job sheet prints one plan and gets its selector; the plan list gets an empty one, which
    // plan_direktdruck reads as no direct print.
    return PlanDruckStart{eintrag, arbeitszettel ? planDruckSeek(schluessel) : QString()};
}

// Puts four characters before the key, which plan_direktdruck skips; a 26-character key thus gives
// a selector of 30, with the order number starting at the fifth.
QString planDruckSeek(const QString &schluessel)
{
    return QStringLiteral("PLAN") + schluessel;
}

} // namespace vz::plan
