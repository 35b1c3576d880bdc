/*
 * Turns captured work lines into numbered batches, and deletes or rebuilds the correction copies
 * of a batch. Forming works under a number lock: it reads the registered devices, groups the
 * unnumbered lines, matches the groups with open heads, writes the missing heads and stamps the
 * lines. Removal takes the key of a batch, which can be read from its head, clears the copy tables
 * and on request refills them from the captured rows. In that refill the work lines go first,
 * because the other rows refer to their new ids. Both procedures do their writing inside one
 * transaction level and return early on the first error.
 */
#include "programs/stapelutil/stapelbildung.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/stapelutil/stapelnummer.h"

#include <QHash>
#include <QMap>

#include <tuple>

namespace vz::stap {

using vz::db::Query;
using vz::db::Result;
using vz::db::Status;

namespace {

// The SQL texts spell the table names out themselves, so changing a constant alone would leave the
// queries on the old table.
const QString kMobScan = QStringLiteral("mob_scan");
const QString kMobDisp = QStringLiteral("mob_disp");

// A new head's `bez` begins with this text, and offeneKoepfe and stapelkopfLesen parse it back
// from the first ten characters, so the format must stay the same in all three places.
QString tagText(const QDate &tag)
{
    return tag.toString(QStringLiteral("dd.MM.yyyy"));
}

// The transient text while the run lasts.
class Hinweis {
public:
    // Bound to the scope, so each return of neuestapel, an error return included, clears the text
    // again.
    Hinweis() { glWaitWindow(QStringLiteral("Prüfe auf neue Buchungsstapel !")); }
    ~Hinweis() { glWaitWindow(QString()); }
    Hinweis(const Hinweis &) = delete;
    Hinweis &operator=(const Hinweis &) = delete;
};

// Holds trimmed texts. betriebLesen depends on that for `pers_nr`, since its query trims only the
// column and not the bound value.
struct Geraet {
    QString unit_nr; // as registered
    QString bez, pers_nr, teamp_nr;
};

struct Zeile {
    qint64 recno = 0;
    bool lesbar = true;
};

// A group: device (upper case), user, day.
using Gruppenschluessel = std::tuple<QString, QString, QDate>;

struct Gruppe {
    QString unit_nr;  // as the lines carry it (the first line's)
    QString username;
    QDate tag;
    QList<qint64> zeilen;
    // Counted over the whole group before anything is written, because one such line holds back
    // all lines of the group.
    int unlesbar = 0;
};

struct OffenerKopf {
    qint64 stapel = 0;
    QString status;
};

// Builds the register lookup by upper-case device number. Entries without a number are dropped; of
// two that differ only in case, such as "ab1" and "AB1", the one with the lower `vz_recno` stays,
// as the rows arrive in that order.
Result<QHash<QString, Geraet>> geraeteLesen(vz::db::Session &s)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"unit_nr\", \"bez\", \"pers_nr\", \"teamp_nr\" FROM {mob_unit} "
                                          "ORDER BY \"vz_recno\"")));
    if (!r)
        return r.error();
    QHash<QString, Geraet> out;
    for (const auto &z : r->rows) {
        Geraet g{z[0].toString().trimmed(), z[1].toString().trimmed(), z[2].toString().trimmed(),
                 z[3].toString().trimmed()};
        const QString schluessel = g.unit_nr.toUpper();
        if (!schluessel.isEmpty() && !out.contains(schluessel))
            out.insert(schluessel, g);
    }
    return out;
}

// The works of a person; empty when the person is not in `pers`.
Result<std::optional<QString>> betriebLesen(vz::db::Session &s, const QString &persNr)
{
    // Answered without a query, so a device without a person cannot match a `pers` row whose
    // number is blank.
    if (persNr.isEmpty())
        return std::optional<QString>();
    auto r = s.query(Query(QStringLiteral("SELECT \"ogr3\" FROM {pers} WHERE TRIM(\"pers_nr\") = ?"), {persNr}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<QString>();
    // A person with a blank `ogr3` still yields a value, an empty text. Callers must test for the
    // missing optional, not for an empty text, to learn that there is no person.
    return std::optional<QString>(r->rows.front().front().toString().trimmed());
}

// The open heads ("K", or "F" where the generation forms it) by device (upper
// case), user and the day in the first ten characters of `bez`; the lowest
// number of each.
Result<QMap<Gruppenschluessel, OffenerKopf>> offeneKoepfe(vz::db::Session &s, const Generationsregeln &regeln)
{
    QString status = QStringLiteral("'%1'").arg(kStatusKorrektur);
    if (regeln.ohnePersonStatusF)
        status += QStringLiteral(", '%1'").arg(kStatusOhnePerson);
    auto r = s.query(Query(QStringLiteral("SELECT \"stapel\", \"status\", \"unit_nr\", \"username\", \"bez\" FROM "
                                          "{mob_scan} WHERE TRIM(\"status\") IN (%1) ORDER BY \"stapel\"")
                               .arg(status)));
    if (!r)
        return r.error();
    QMap<Gruppenschluessel, OffenerKopf> out;
    for (const auto &z : r->rows) {
        const std::optional<qint64> nr = stapelAusFeld(z[0]);
        const QDate tag = QDate::fromString(z[4].toString().left(10), QStringLiteral("dd.MM.yyyy"));
        // A head whose number or day does not read is passed over, so a group it might belong to
        // gets a new head.
        if (!nr || !tag.isValid())
            continue;
        // Must be built like the key in neuestapel (device trimmed and upper case, user trimmed,
        // day); any difference would hide the open head and draw a new number.
        const Gruppenschluessel k{z[2].toString().trimmed().toUpper(), z[3].toString().trimmed(), tag};
        if (!out.contains(k))
            out.insert(k, OffenerKopf{*nr, z[1].toString().trimmed()});
    }
    return out;
}

QString auslassungstext(const Gruppe &g)
{
    return QStringLiteral("Mobile Buchungsstapel: %1 Zeile(n) des Geräts %2, Benutzer \"%3\", Tag %4 nicht in einen "
                          "Stapel übernommen: Benutzer oder Zeitstempel von %5 Zeile(n) nicht lesbar.")
        .arg(g.zeilen.size())
        .arg(g.unit_nr, g.username, g.tag.isValid() ? tagText(g.tag) : QStringLiteral("(ohne Datum)"))
        .arg(g.unlesbar);
}

// Writes the batch number into the given lines, at most 200 per statement to keep the list of
// placeholders short: 450 lines take three updates of 200, 200 and 50. An empty list does nothing
// and succeeds.
Status zeilenNummerieren(vz::db::Session &s, const QList<qint64> &zeilen, qint64 stapel)
{
    const QVariant wert = stapelFeldwert(kMobDisp, stapel);
    constexpr int kJeAnweisung = 200;
    for (qsizetype i = 0; i < zeilen.size(); i += kJeAnweisung) {
        const QList<qint64> teil = zeilen.mid(i, kJeAnweisung);
        QVariantList binds{wert};
        QStringList marken;
        for (qint64 recno : teil) {
            binds.append(recno);
            marken.append(QStringLiteral("?"));
        }
        // The condition on the empty number is repeated here so that a line numbered since it was
        // read is not moved to another batch.
        auto n = s.execute(Query(QStringLiteral("UPDATE {mob_disp} SET \"stapel\" = ? WHERE \"vz_recno\" IN (%1) "
                                                "AND (\"stapel\" IS NULL OR TRIM(\"stapel\") = '')")
                                     .arg(marken.join(u',')),
                                 binds));
        if (!n)
            return n.error();
        // Fewer rows than asked for means a line was numbered or removed meanwhile. The error
        // makes neuestapel return before its commit, so a head just inserted does not stay behind
        // with too few lines.
        if (*n != teil.size())
            return vz::db::makeError(vz::db::errc::DataType,
                                     QStringLiteral("Die Zeilen des Stapels %1 konnten nicht nummeriert werden: eine "
                                                    "Zeile wurde in der Zwischenzeit geändert.")
                                         .arg(stapel));
    }
    return {};
}

} // namespace

Result<Stapelbildungsergebnis> neuestapel(vz::db::Session &sitzung, Generation generation,
                                          const Stapelbildungsoptionen &optionen)
{
    const Generationsregeln &regeln = generationsregeln(generation);
    // Taken once, so all heads of a run carry the same `import_ts`.
    const QDateTime jetzt = optionen.jetzt.isValid() ? optionen.jetzt : vz::Clock::now();
    Hinweis hinweis;
    Stapelbildungsergebnis erg;

    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();
    // Two runs at once: the second waits here and then sees the first one's
    // numbers, so it neither forms the same lines again nor draws a number twice.
    if (const Status st = vz::db::lockNumbers(sitzung, kMobScan); !st)
        return st.error();

    auto geraete = geraeteLesen(sitzung);
    if (!geraete)
        return geraete.error();
    auto zeilen = sitzung.query(Query(QStringLiteral("SELECT \"vz_recno\", \"unit_nr\", \"username\", \"dispdat\", "
                                                     "\"disp_ts\" FROM {mob_disp} WHERE \"stapel\" IS NULL OR "
                                                     "TRIM(\"stapel\") = '' ORDER BY \"vz_recno\"")));
    if (!zeilen)
        return zeilen.error();

    // The map is sorted by device, user and day, and new numbers are drawn in that order. Lines
    // without a valid day share one key per device and user, and such a group is left out below.
    QMap<Gruppenschluessel, Gruppe> gruppen;
    for (const auto &z : zeilen->rows) {
        const QString unit = z[1].toString().trimmed();
        if (!geraete->contains(unit.toUpper()))
            continue; // a device not in the register: the line waits unassigned
        const QString user = z[2].toString().trimmed();
        const QDate tag = z[3].toDate();
        const QDateTime ts = z[4].toDateTime();
        const Gruppenschluessel k{unit.toUpper(), user, tag};
        Gruppe &g = gruppen[k];
        // The key holds the upper-case device number, so the spelling to be written into the head
        // is kept from the line with the lowest `vz_recno`.
        if (g.zeilen.isEmpty()) {
            g.unit_nr = unit;
            g.username = user;
            g.tag = tag;
        }
        g.zeilen.append(z[0].toLongLong());
        // A line counts once, however many of its fields fail. With five lines and one bad time
        // stamp the group has `unlesbar` 1 and all five lines stay unnumbered.
        if (user.isEmpty() || z[4].isNull() || !ts.isValid() || !tag.isValid())
            ++g.unlesbar;
    }
    if (gruppen.isEmpty()) {
        ebene.abandon();
        return erg;
    }
    // Set before the groups are checked, so it is also true when every group ends up in
    // `ausgelassen` and `stapel` stays empty.
    erg.gefunden = true;

    auto offen = offeneKoepfe(sitzung, regeln);
    if (!offen)
        return offen.error();

    for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it) {
        const Gruppe &g = *it;
        if (g.unlesbar > 0) {
            erg.ausgelassen.append(auslassungstext(g));
            continue;
        }
        GebildeterStapel b;
        b.unit_nr = g.unit_nr;
        b.username = g.username;
        b.tag = g.tag;
        b.zeilen = int(g.zeilen.size());
        // The heads were read once before the loop. That is enough, since each key occurs once in
        // `gruppen` and a head added here cannot be wanted by a later group.
        if (const auto k = offen->constFind(it.key()); k != offen->cend()) {
            b.stapel = k->stapel;
            b.status = k->status;
        } else {
            const Geraet &geraet = geraete->value(std::get<0>(it.key()));
            auto betrieb = betriebLesen(sitzung, geraet.pers_nr);
            if (!betrieb)
                return betrieb.error();
            const bool ohnePerson = !betrieb->has_value();
            auto nr = vz::db::nextNumber(sitzung, kMobScan, QStringLiteral("stapel"));
            if (!nr)
                return nr.error();
            b.stapel = *nr;
            b.neu = true;
            // The status for a missing person needs both the missing `pers` row and a generation
            // that uses it; otherwise the head starts as open for correction.
            b.status = ohnePerson && regeln.ohnePersonStatusF ? QString(kStatusOhnePerson) : QString(kStatusKorrektur);
            // The day stands first, so the cut to 100 characters can shorten only the device text
            // and the day remains readable for later runs.
            const QString bez = tagText(g.tag) + QStringLiteral(" - ") + geraet.bez;
            // The two person fields differ: a device with a number unknown to `pers` keeps that
            // number in `pers_nr`, while `firm_nr` gets kPersonFehlt. Only an empty number puts
            // kPersonFehlt into both.
            auto w = sitzung.execute(Query(
                QStringLiteral("INSERT INTO {mob_scan} (\"stapel\", \"bez\", \"dispdat\", \"pers_nr\", \"teamp_nr\", "
                               "\"unit_nr\", \"username\", \"import_ts\", \"firm_nr\", \"status\") "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {stapelFeldwert(kMobScan, b.stapel), bez.left(100), g.tag,
                 geraet.pers_nr.isEmpty() ? QString(kPersonFehlt) : geraet.pers_nr, geraet.teamp_nr, g.unit_nr,
                 g.username, jetzt, ohnePerson ? QString(kPersonFehlt) : **betrieb, b.status}));
            if (!w)
                return w.error();
        }
        if (const Status st = zeilenNummerieren(sitzung, g.zeilen, b.stapel); !st)
            return st.error();
        erg.stapel.append(b);
    }
    if (const Status st = ebene.commit(); !st)
        return st.error();
    // Logged only after the commit, so a run that fails leaves no entries about groups it left
    // out.
    for (const QString &text : erg.ausgelassen)
        glLogbuch(text);
    return erg;
}

// If several heads carry the number, the one with the lowest `vz_recno` counts. The day can still
// be invalid in the result when neither field reads, so a caller has to check it before relying on
// it.
Result<std::optional<Stapelschluessel>> stapelkopfLesen(vz::db::Session &sitzung, qint64 stapel)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"unit_nr\", \"username\", \"dispdat\", \"bez\" FROM "
                                                "{mob_scan} WHERE \"stapel\" = ? ORDER BY \"vz_recno\""),
                                 {stapelFeldwert(kMobScan, stapel)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Stapelschluessel>();
    const auto &z = r->rows.front();
    Stapelschluessel k;
    k.stapel = stapel;
    k.unit_nr = z[0].toString().trimmed();
    k.username = z[1].toString().trimmed();
    k.tag = z[2].toDate();
    if (!k.tag.isValid())
        k.tag = QDate::fromString(z[3].toString().left(10), QStringLiteral("dd.MM.yyyy"));
    return std::optional<Stapelschluessel>(k);
}

namespace {

// Lets the deleting functions treat a table missing from the schema as zero rows instead of an
// error.
bool vorhanden(vz::db::Session &s, const QString &tabelle)
{
    return s.tableDef(tabelle) != nullptr;
}

// Deletes the rows of `tabelle` whose batch field holds the batch number.
Result<int> nachNummerLoeschen(vz::db::Session &s, const QString &tabelle, qint64 stapel)
{
    if (!vorhanden(s, tabelle))
        return 0;
    const QVariant wert = stapelFeldwert(tabelle, stapel);
    // The type that stapelFeldwert returns for this table picks the way: a number can be compared
    // in one statement, while a text may be stored with leading zeros and has to be read row by
    // row.
    if (wert.typeId() != QMetaType::QString) {
        auto n = s.execute(Query(QStringLiteral("DELETE FROM {%1} WHERE \"stapel\" = ?").arg(tabelle), {wert}));
        if (!n)
            return n.error();
        return int(*n);
    }
    // A text field: every row whose field reads as the number ("12", "000012"),
    // never one of another batch ("120").
    auto r = s.query(Query(QStringLiteral("SELECT \"vz_recno\", \"stapel\" FROM {%1} WHERE \"stapel\" LIKE ?")
                               .arg(tabelle),
                           {QStringLiteral("%") + QString::number(stapel) + QStringLiteral("%")}));
    if (!r)
        return r.error();
    int geloescht = 0;
    for (const auto &z : r->rows) {
        // The LIKE only narrows the rows. For batch 12 it also brings "312" and "120", which read
        // as other numbers and are skipped here; a field that does not read as a number equals no
        // batch and is skipped too.
        if (stapelAusFeld(z[1]) != stapel)
            continue;
        auto n = s.execute(Query(QStringLiteral("DELETE FROM {%1} WHERE \"vz_recno\" = ?").arg(tabelle), {z[0]}));
        if (!n)
            return n.error();
        geloescht += int(*n);
    }
    return geloescht;
}

// Removes time copies by device, user and day, for the generation whose copies are not found by
// number alone. The query narrows by day; device and user are then compared trimmed but
// case-sensitive, so the key must carry trimmed texts.
Result<int> zeitkopieLoeschen(vz::db::Session &s, const Stapelschluessel &k)
{
    if (!vorhanden(s, QStringLiteral("mob_zeit_korr")))
        return 0;
    auto r = s.query(Query(QStringLiteral("SELECT \"vz_recno\", \"unit_nr\", \"username\", \"datum\" FROM "
                                          "{mob_zeit_korr} WHERE \"datum\" = ?"),
                           {k.tag}));
    if (!r)
        return r.error();
    int geloescht = 0;
    for (const auto &z : r->rows) {
        if (z[1].toString().trimmed() != k.unit_nr || z[2].toString().trimmed() != k.username)
            continue;
        auto n = s.execute(Query(QStringLiteral("DELETE FROM {mob_zeit_korr} WHERE \"vz_recno\" = ?"), {z[0]}));
        if (!n)
            return n.error();
        geloescht += int(*n);
    }
    return geloescht;
}

// The captured rows of `quelle` copied into `ziel` with the fields both have
// (memo fields left out), the batch field in the form of `ziel`, `id` drawn
// anew, and `id_disp` from the work line of the same time stamp.
struct Kopierauftrag {
    QString quelle, ziel;
    // Its placeholders are filled from `binds` in order, so the two have to be changed together.
    QString wo;               // condition on the captured rows
    QVariantList binds;
    bool zeilen = false;      // the work lines themselves (they get the ids)
};

// Copies row by row and returns the number of rows inserted, or 0 when either table is not in the
// schema. `idJeZeit` is shared between calls: the order with `zeilen` set fills it, the later ones
// look their work line up in it.
Result<int> kopieren(vz::db::Session &s, const Kopierauftrag &a, qint64 stapel, QHash<QDateTime, qint64> &idJeZeit)
{
    const auto quelle = s.tableDef(a.quelle);
    const auto ziel = s.tableDef(a.ziel);
    if (!quelle || !ziel)
        return 0;
    QStringList felder;
    QList<int> breiten; // a text field's width in the copy (0: not cut)
    for (const vz::db::FieldDef &f : quelle->fields) {
        // Null when the copy lacks the field. The three excluded names are not taken from the
        // source because their values are set separately for the copy.
        const vz::db::FieldDef *z = ziel->field(f.name);
        if (f.type == vz::db::FieldType::Memo || f.type == vz::db::FieldType::MemoBinary
            || f.name == QLatin1String("stapel") || f.name == QLatin1String("id") || f.name == QLatin1String("id_disp")
            || !z)
            continue;
        felder.append(f.name);
        // Kept in step with `felder`, so one index addresses the name, the width and the selected
        // value.
        breiten.append(z->isText() ? z->width : 0);
    }
    QStringList spalten;
    for (const QString &f : felder)
        spalten.append(QLatin1Char('"') + f + QLatin1Char('"'));
    auto r = s.query(Query(QStringLiteral("SELECT %1 FROM {%2} WHERE %3 ORDER BY \"vz_recno\"")
                               .arg(spalten.join(u", "), a.quelle, a.wo),
                           a.binds));
    if (!r)
        return r.error();
    const bool mitId = ziel->field(QStringLiteral("id")) != nullptr;
    const bool mitIdDisp = ziel->field(QStringLiteral("id_disp")) != nullptr;
    const qsizetype tsSpalte = felder.indexOf(QStringLiteral("disp_ts"));
    int kopiert = 0;
    for (const auto &z : r->rows) {
        QStringList namen = spalten;
        QVariantList werte(z.begin(), z.end());
        // Cuts text to the width of the target: with width 10, a value of 14 characters keeps its
        // first 10. Values of other types pass unchanged.
        for (qsizetype i = 0; i < werte.size(); ++i)
            if (breiten[i] > 0 && werte[i].typeId() == QMetaType::QString)
                werte[i] = werte[i].toString().left(breiten[i]);
        if (ziel->field(QStringLiteral("stapel"))) {
            namen.append(QStringLiteral("\"stapel\""));
            werte.append(stapelFeldwert(a.ziel, stapel));
        }
        if (mitId) {
            auto id = vz::db::nextNumber(s, a.ziel, QStringLiteral("id"));
            if (!id)
                return id.error();
            namen.append(QStringLiteral("\"id\""));
            werte.append(*id);
            // Two work lines with the same time stamp share one entry, and the later one replaces
            // the earlier.
            if (a.zeilen && tsSpalte >= 0)
                idJeZeit.insert(z[tsSpalte].toDateTime(), *id);
        }
        if (mitIdDisp && !a.zeilen && tsSpalte >= 0) {
            namen.append(QStringLiteral("\"id_disp\""));
            // A row whose time stamp matches no copied work line gets 0.
            werte.append(idJeZeit.value(z[tsSpalte].toDateTime(), 0));
        }
        QStringList marken(namen.size(), QStringLiteral("?"));
        auto w = s.execute(Query(QStringLiteral("INSERT INTO {%1} (%2) VALUES (%3)")
                                     .arg(a.ziel, namen.join(u", "), marken.join(u", ")),
                                 werte));
        if (!w)
            return w.error();
        ++kopiert;
    }
    return kopiert;
}

} // namespace

Result<Korrekturloeschergebnis> loeschen_korrfiles(vz::db::Session &sitzung, Generation generation,
                                                   const Stapelschluessel &stapel, bool originalWiederherstellen)
{
    Korrekturloeschergebnis erg;
    // For the older generation a wish to restore is ignored, and the call only deletes.
    const bool wiederherstellen = originalWiederherstellen && generation == Generation::Neuer;
    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();

    const QString zeilenWo = QStringLiteral("\"stapel\" = ?");
    // Checked before the first delete, since clearing the copies of a batch without captured lines
    // would leave nothing to refill them from.
    if (wiederherstellen) {
        if (!vorhanden(sitzung, kMobDisp)) {
            erg.ohneOriginal = true;
            ebene.abandon();
            return erg;
        }
        auto n = sitzung.query(Query(QStringLiteral("SELECT count(*) FROM {mob_disp} WHERE %1").arg(zeilenWo),
                                     {stapelFeldwert(kMobDisp, stapel.stapel)}));
        if (!n)
            return n.error();
        if (n->rows.isEmpty() || n->rows.front().front().toLongLong() == 0) {
            erg.ohneOriginal = true;
            ebene.abandon();
            return erg;
        }
    }

    // The lists differ in more than the head and line copies: only the newer generation finds
    // `mob_zeit_korr` by number, so the older one needs the extra step by day below.
    QStringList nachNummer;
    if (generation == Generation::Aelter)
        nachNummer = {QStringLiteral("mob_stapel_korr"), QStringLiteral("mob_pers_korr"), QStringLiteral("mob_fuma_korr"),
                      QStringLiteral("mob_arti_korr")};
    else
        nachNummer = {QStringLiteral("mob_pers_korr"), QStringLiteral("mob_zeit_korr"), QStringLiteral("mob_fuma_korr"),
                      QStringLiteral("mob_arti_korr"), QStringLiteral("mob_disp_korr")};
    for (const QString &t : nachNummer) {
        auto n = nachNummerLoeschen(sitzung, t, stapel.stapel);
        if (!n)
            return n.error();
        erg.geloescht += *n;
    }
    if (generation == Generation::Aelter) {
        auto n = zeitkopieLoeschen(sitzung, stapel);
        if (!n)
            return n.error();
        erg.geloescht += *n;
    }

    // Runs after the deletes, so the refilled rows are not removed again and do not stand beside
    // old copies.
    if (wiederherstellen) {
        // The rows of a work line: same device, user and time stamp as one of
        // the batch's captured lines.
        const QString zeilenDesStapels =
            QStringLiteral("TRIM(\"unit_nr\") = ? AND TRIM(\"username\") = ? AND \"disp_ts\" IN (SELECT \"disp_ts\" "
                           "FROM {mob_disp} WHERE \"stapel\" = ?)");
        const QVariantList zb{stapel.unit_nr, stapel.username, stapelFeldwert(kMobDisp, stapel.stapel)};
        // The order matters: the work lines come first and put their new ids into `idJeZeit`. Were
        // `mob_pers` copied earlier, its rows would get `id_disp` 0. The values in `zb` follow the
        // placeholders: device, user, batch.
        const QList<Kopierauftrag> auftraege{
            {kMobDisp, QStringLiteral("mob_disp_korr"), zeilenWo, {stapelFeldwert(kMobDisp, stapel.stapel)}, true},
            {QStringLiteral("mob_pers"), QStringLiteral("mob_pers_korr"), zeilenDesStapels, zb, false},
            {QStringLiteral("mob_fuma"), QStringLiteral("mob_fuma_korr"), zeilenDesStapels, zb, false},
            {QStringLiteral("mob_arti"), QStringLiteral("mob_arti_korr"), zeilenDesStapels, zb, false},
            {QStringLiteral("mob_zeit"), QStringLiteral("mob_zeit_korr"),
             QStringLiteral("TRIM(\"unit_nr\") = ? AND TRIM(\"username\") = ? AND \"datum\" = ?"),
             {stapel.unit_nr, stapel.username, stapel.tag}, false},
        };
        QHash<QDateTime, qint64> idJeZeit;
        for (const Kopierauftrag &a : auftraege) {
            auto n = kopieren(sitzung, a, stapel.stapel, idJeZeit);
            if (!n)
                return n.error();
            erg.wiederhergestellt += *n;
        }
    }
    if (const Status st = ebene.commit(); !st)
        return st.error();
    return erg;
}

} // namespace vz::stap
