/*
 * Preprocesses a span of days for a list of persons, finds by itself which days are due, and
 * builds the vacation rows of a new year. The automatic run takes a lock, reads the last processed
 * day from `info`, hands the open days to the run, does the year change if a 1 January was passed,
 * and only then moves the stored day forward. The run works person by person, each in a
 * transaction of its own, and calls mtVorverarbeitung for the days in ascending order. The steps
 * share the Kontext, which holds the values read ahead, the figures carried from day to day and
 * the collected messages. Since many calls report failures only there, hatteDatenfehler() is asked
 * after them.
 */
#include "programs/mtutil/mtvorverarbeitungslauf.h"

#include "platform/db/applock.h"
#include "platform/db/cursor.h"
#include "platform/db/durability.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mturlaub.h"
#include "programs/mtutil/mtvorverarbeitung.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/mtutil/mttageswerte_p.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Status;
using vz::db::Transaction;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

// The table-buffered aliases that are saved together and, after a failure, dropped together.
// `mtPers` is not among them because the run opens it read-only.
const QStringList kTagesAliase{QStringLiteral("zeit"), QStringLiteral("zeitwert"), QStringLiteral("pers")};

// The days whose rows a run keeps in the buffers before it saves them.
constexpr int kTageJeBlock = 64;

// Reports a failed status and returns whether it was good, so that steps can be chained with &&
// and the first failure stops the rest.
bool melden(Kontext &k, const Status &s)
{
    if (!s)
        k.datenfehler(s.error());
    return s.ok();
}

// The cursors the run works through: the caller's, or opened here and
// closed again at the end.
class LaufCursor {
public:
    explicit LaufCursor(Kontext &k) : m_k(k) {}
    ~LaufCursor()
    {
        for (const QString &a : m_geoeffnet)
            m_k.sitzung().close(a);
    }
    LaufCursor(const LaufCursor &) = delete;
    LaufCursor &operator=(const LaufCursor &) = delete;

    Cursor *oeffnen(const QString &alias, const QString &tabelle, bool nurLesen)
    {
        // An alias that is already open is used as it stands, without a look at its options. A
        // caller who brings its own cursors must therefore have buffered those the run writes
        // through.
        if (Cursor *c = m_k.sitzung().cursor(alias))
            return c;
        vz::db::CursorOptions o = nurLesen ? vz::db::CursorOptions{} : vz::db::CursorOptions::buffered(vz::db::Buffering::Table);
        o.readOnly = nurLesen;
        auto c = m_k.sitzung().use(tabelle, alias, o);
        if (!c) {
            m_k.datenfehler(c.error());
            return nullptr;
        }
        // Noted only after a successful open, so the destructor closes neither a caller's cursor
        // nor one that failed to open.
        m_geoeffnet.append(alias);
        return *c;
    }

private:
    Kontext &m_k;
    QStringList m_geoeffnet;
};

// Reads one date from `info`. The field name goes into the SQL text itself, so pass only fixed
// column names. A failure, an empty table and an empty field all give an invalid date; only
// hatteDatenfehler() tells the failure apart.
QDate infoDatum(Kontext &k, const char *feld)
{
    auto r = k.sitzung().query(Query(QStringLiteral("SELECT \"%1\" FROM {info}").arg(QLatin1String(feld))));
    if (!r) {
        k.datenfehler(r.error());
        return {};
    }
    return r->rows.isEmpty() ? QDate() : r->rows.front().value(0).toDate();
}

QString name(const Cursor &person)
{
    return in::text(person, "name1").trimmed() + QStringLiteral(", ") + in::text(person, "name2").trimmed();
}

// One person's days and vacation figures inside the open level; false after
// a reported failure.
bool person(Kontext &k, Cursor &pers, const QString &nr, const QDate &von, int tage, const QDate &erst,
            const QDate &heute, qint64 basis, qint64 gesamt, const MtFortschritt &fortschritt, qint64 &verarbeitet)
{
    // An unknown number is no failure: the name in the progress text stays empty,
    // mtVorverarbeitung finds nobody to process, and the vacation figures are not written.
    const bool vorhanden = in::suchenGenau(k, pers, QStringLiteral("pers_1"), in::code(nr));
    const QString titelName = vorhanden ? name(pers) : QString();
    // the person's values of the run's days (and the day before) at once,
    // and the person's row, day plans and holidays of those days and the days
    // with a day header, kept for this person only (the run writes no day
    // plan and no field of the row that the day-model resolution reads; it
    // adds headers through the store)
    struct Fenster {
        Kontext &k;
        // Runs on every way out, the early returns included, so that the next person does not
        // start with this one's values.
        ~Fenster()
        {
            mtTageswerteVergessen(k);
            k.tagesplanvorrat.reset();
            k.feiertagsvorrat.reset();
            mtLaufpersonVergessen(k);
            k.tageskopfvorrat.reset();
            k.laufsoll.reset();
        }
    } fenster{k};
    if (vorhanden)
        mtLaufpersonMerken(k, pers);
    if (tage > 0) {
        // The window begins one day early because the first day also needs the soll and the clock
        // stamps of the day before. A refused read without a data failure is accepted: the run
        // then goes on without holding the values itself.
        if (mtTageswerteLesen(k, nr, von.addDays(-1), von.addDays(tage - 1)))
            mtTageswerteSelbstHalten(k); // the days' values kept there until each block's save
        else if (k.hatteDatenfehler())
            return false;
    }
    if (tage > 0) {
        mtTagesplaeneVorlesen(k, nr, von.addDays(-1), von.addDays(tage - 1));
        mtFeiertageVorlesen(k, von.addDays(-1), von.addDays(tage - 1));
        // The headers start at `von`, since a header is added only for the processed day. This
        // must come before the first day: the read is refused once `zeit` holds pending changes.
        // Its result may be ignored, because without the store each day takes its lock and seeks
        // its header itself.
        mtTageskoepfeVorlesen(k, nr, von, von.addDays(tage - 1));
        if (k.hatteDatenfehler())
            return false;
    }
    // the rows of a block of days saved together into the person's level,
    // which rolls back when anything of them fails
    int imBlock = 0;
    auto speichern = [&] {
        // Asked before the save, and the values are marked as saved only if they were valid then
        // and both writes succeeded.
        const bool fensterGilt = mtTageswerteGilt(k);
        // Two parts make up a block: the buffered rows of the three aliases and the time values
        // the run keeps itself. Both go into the person's open level, so nothing is final before
        // its commit.
        if (!melden(k, k.sitzung().tableUpdate(kTagesAliase, vz::db::SaveLevel::Caller)) || !mtTageswerteSchreiben(k))
            return false;
        if (fensterGilt)
            mtTageswerteGespeichert(k);
        imBlock = 0;
        return true;
    };
    // Ascending order matters: the soll and the balances are carried over only from the day
    // directly before. After any other day they are computed anew.
    for (int t = 0; t < tage; ++t) {
        const QDate tag = von.addDays(t);
        // Days before the first preprocessing date are left out, neither reported as progress nor
        // counted. An invalid date sets no limit.
        if (erst.isValid() && tag < erst)
            continue;
        if (fortschritt)
            fortschritt(basis + t, gesamt,
                        QStringLiteral("Vorverarbeitung Tageszeiten ") + tag.toString(u"dd.MM.yyyy") + QStringLiteral(" (")
                            + titelName + u')');
        mtVorverarbeitung(k, QStringLiteral("pers"), nr, tag);
        // With 100 days, the 64th triggers a save and the remaining 36 wait for the save at the
        // end. The error check comes first, so a block with a failed day is not written.
        if (k.hatteDatenfehler() || (++imBlock == kTageJeBlock && !speichern()))
            return false;
        // Counts the days gone through, including those on which the person was not employed, as
        // the result of the call is not looked at.
        ++verarbeitet;
    }
    const std::array<double, 6> urlaub = mtUrlaub(k, nr, heute.year(), heute);
    if (k.hatteDatenfehler())
        return false;
    // The person is sought again so that the replace hits the right row. The entitlement is the
    // sum of the first two figures: 30 and 5 give `url_ans` 35.
    if (in::personSuchen(k, pers, nr)
        && !melden(k, pers.replace(RowValues{{QStringLiteral("url_ans"), urlaub[0] + urlaub[1]},
                                             {QStringLiteral("url_gen"), urlaub[2]},
                                             {QStringLiteral("url_ver"), urlaub[3]}})))
        return false;
    // Saves the last, partly filled block together with the vacation figures; it also runs when
    // there were no days at all.
    return !k.hatteDatenfehler() && speichern();
}

} // namespace

// The persons in processing order: by name if the setting is "1", otherwise by number. The number
// breaks ties between equal names. After a failed query the list is empty, which only
// hatteDatenfehler() tells apart from a table without persons.
QStringList mtVorverarbeitungPersonen(Kontext &kontext)
{
    const bool nachName = ProjektUmgebung().text(QStringLiteral("OrderByBezPers")).trimmed() == QLatin1String("1");
    auto r = kontext.sitzung().query(Query(QStringLiteral("SELECT \"pers_nr\" FROM {pers} ORDER BY ")
                                           + (nachName ? QStringLiteral("\"name1\", \"name2\", \"pers_nr\"")
                                                       : QStringLiteral("\"pers_nr\""))));
    QStringList out;
    if (!r) {
        kontext.datenfehler(r.error());
        return out;
    }
    for (const auto &z : r->rows)
        out.append(z.value(0).toString());
    return out;
}

// Returns the message for the first rule broken, or an empty text when the period is allowed.
QString mtVorverarbeitungPruefen(const QDate &von, const QDate &bis, const QDate &heute)
{
    const QDate jahresende = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // Adding the day before going back twelve months gives the first day of the year: 31.12.2024
    // becomes 01.01.2025 and then 01.01.2024. Without it, 31.12.2023 would still be accepted.
    // Without a valid year end this rule is skipped.
    if (jahresende.isValid() && von < jahresende.addDays(1).addMonths(-12))
        return QStringLiteral("Das Von-Datum darf nicht vor dem Beginn des Wirtschaftsjahres liegen!");
    if (bis > heute)
        return QStringLiteral("Das Bis-Datum darf nicht in der Zukunft liegen!");
    if (bis < von)
        return QStringLiteral("Das Bis-Datum darf nicht kleiner als das VonDatum sein!");
    return {};
}

// Stops at the first person that fails. Persons committed before stay saved and counted, and the
// result names the one that failed.
MtLaufErgebnis mtVorverarbeitungslauf(Kontext &kontext, const QStringList &personen, const QDate &von,
                                      const QDate &bis, const QDate &heute, const MtFortschritt &fortschritt)
{
    MtLaufErgebnis e;
    const auto modus = kontext.meldemodus();
    // Messages are collected while transactions are open and shown only at the end, when the
    // cursors opened here are closed and the caller's mode is back.
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    kontext.setStammzeilenMerken(true);
    kontext.setSaldenFortfuehren(true);
    {
        LaufCursor cursor(kontext);
        Cursor *pers = cursor.oeffnen(QStringLiteral("pers"), QStringLiteral("pers"), false);
        const bool offen = pers && cursor.oeffnen(QStringLiteral("mtPers"), QStringLiteral("pers"), true)
                           && cursor.oeffnen(QStringLiteral("zeit"), QStringLiteral("zeit"), false)
                           && cursor.oeffnen(QStringLiteral("zeitwert"), QStringLiteral("zeitwert"), false);
        const QDate erst = offen ? infoDatum(kontext, "erstvvdat") : QDate();
        e.ok = offen && !kontext.hatteDatenfehler();
        // Both ends count: 1 to 3 March is a distance of 2 and so 3 days. An invalid or reversed
        // period gives 0, and then only the vacation figures are brought up to date.
        const int tage = von.isValid() && bis.isValid() && bis >= von ? int(von.daysTo(bis)) + 1 : 0;
        const qint64 gesamt = qint64(personen.size()) * tage;
        // the persons' commits do not wait for the disk: what they write, the
        // next run computes again; the end of the run checkpoints once and
        // brings back full durability for every other save
        vz::db::DeferredDurability aufschub(kontext.sitzung());
        for (qsizetype i = 0; e.ok && i < personen.size(); ++i) {
            const QString &nr = personen[i];
            qint64 verarbeitet = 0;
            Transaction stufe(kontext.sitzung());
            // The person's position in the list times the days is the base of the progress: with 3
            // days each, the second person reports 3, 4 and 5 of the total.
            bool gut = melden(kontext, stufe.status())
                       && person(kontext, *pers, nr, von, tage, erst, heute, i * tage, gesamt, fortschritt, verarbeitet);
            gut = gut && melden(kontext, stufe.commit());
            if (!gut) {
                // A failed commit may already have closed the level, so it is abandoned only while
                // open.
                if (stufe.isOpen())
                    stufe.abandon();
                // The rolled-back level does not empty the buffers. Left there, the person's rows
                // would go out with the next save of these cursors, which may belong to the
                // caller.
                kontext.sitzung().abandonChanges(kTagesAliase);
                e.ok = false;
                e.fehlerPers_nr = nr;
                kontext.fehler(QStringLiteral("Die Vorverarbeitung der Person %1 konnte nicht gespeichert werden; die "
                                              "Vorverarbeitung wurde abgebrochen.")
                                   .arg(vz::db::trimRight(nr)));
                break;
            }
            // Counted only after the commit, so the result never includes a person whose rows were
            // rolled back.
            ++e.personen;
            e.tage += verarbeitet;
        }
        melden(kontext, aufschub.finish());
    }
    kontext.setSaldenFortfuehren(false);
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    return e;
}

// Adds the missing `purl` rows of the year, then refreshes the vacation figures of all persons
// passed, including those whose row existed. It neither commits nor rolls back; after false the
// caller must give up its transaction.
bool mtUrlaubJahreswechsel(Kontext &kontext, int jahr, const QStringList &personen)
{
    vz::db::Session &s = kontext.sitzung();
    if (s.transactionLevel() == 0) {
        kontext.fehler(QStringLiteral("Der Urlaubsanspruch des neuen Jahres wird nur in einer Transaktion aufgebaut."));
        return false;
    }
    // Gives the person's row of a year by column name. Both a missing row and a failed query give
    // nullopt, hence the error check after each call.
    auto lesen = [&](const QString &nr, int j) -> std::optional<RowValues> {
        auto r = s.query(Query(QStringLiteral("SELECT * FROM {purl} WHERE rtrim(\"pers_nr\") = ? AND \"jahr\" = ?"),
                               {vz::db::trimRight(nr), j}));
        if (!r) {
            kontext.datenfehler(r.error());
            return std::nullopt;
        }
        if (r->rows.isEmpty())
            return std::nullopt;
        RowValues z;
        for (int c = 0; c < r->fields.size(); ++c)
            z.insert(r->fields[c].name, r->rows.front().value(c));
        return z;
    };
    for (const QString &nr : personen) {
        // An existing row is left as it is, so a repeated call does not overwrite entitlements
        // already changed.
        if (lesen(nr, jahr) || kontext.hatteDatenfehler()) {
            if (kontext.hatteDatenfehler())
                return false;
            continue;
        }
        const std::optional<RowValues> vorjahr = lesen(nr, jahr - 1);
        if (kontext.hatteDatenfehler())
            return false;
        RowValues neu{{QStringLiteral("pers_nr"), nr}, {QStringLiteral("jahr"), jahr}};
        for (int art = 1; art <= 3; ++art) {
            const QString n = QString::number(art);
            double anspruch = 0, verfuegbar = 0;
            if (vorjahr) {
                // Example for kind 1: last year's entitlement 28, carried over 5, taken 25 leave
                // 8. With 3 more days from bhSummeUrlaub the new row gets 5 as carry-over and 30
                // as entitlement. The other kinds keep last year's entitlement.
                anspruch = art == 1 ? 30 : vorjahr->value(QStringLiteral("ansp_u") + n).toDouble();
                verfuegbar = vorjahr->value(QStringLiteral("ansp_u") + n).toDouble()
                             + vorjahr->value(QStringLiteral("ansp_vj") + n).toDouble()
                             - vorjahr->value(QStringLiteral("minus_u") + n).toDouble();
            }
            neu.insert(QStringLiteral("ansp_u") + n, anspruch);
            const auto vorher = vz::db::currentSession();
            vz::db::setCurrentSession(s.shared_from_this()); // bhSummeUrlaub reads through it
            const double geplant = bhSummeUrlaub(nr, jahr - 1, art);
            // Put back at once, so that the caller's current session is changed only for this one
            // call.
            vz::db::setCurrentSession(vorher);
            neu.insert(QStringLiteral("ansp_vj") + n, verfuegbar - geplant);
        }
        const auto def = s.tableDef(QStringLiteral("purl"));
        if (!def) {
            kontext.fehler(QStringLiteral("Die Tabelle purl fehlt."));
            return false;
        }
        QStringList felder, zeichen;
        QVariantList werte;
        // Names, placeholders and values are collected in the same pass, which keeps each value
        // with its column.
        for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
            felder.append(u'"' + it.key() + u'"');
            zeichen.append(QStringLiteral("?"));
            werte.append(it.value());
        }
        if (auto r = s.execute(Query(QStringLiteral("INSERT INTO {purl} (%1) VALUES (%2)")
                                         .arg(felder.join(QStringLiteral(", ")), zeichen.join(QStringLiteral(", "))),
                                     werte));
            !r) {
            kontext.datenfehler(r.error());
            return false;
        }
    }
    const QDate jahresende = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // The figures on the person follow the business year of the setting, not the new year: while
    // `aktujahr` still ends in 2024, a call for 2025 writes those of 2024.
    const int figurenjahr = jahresende.isValid() ? jahresende.year() : jahr;
    for (const QString &nr : personen) {
        const std::array<double, 6> u = mtUrlaub(kontext, nr, figurenjahr, QDate(figurenjahr, 12, 31));
        if (kontext.hatteDatenfehler())
            return false;
        if (auto r = s.execute(Query(QStringLiteral("UPDATE {pers} SET \"url_ans\" = ?, \"url_gen\" = ?, \"url_ver\" = ? "
                                                    "WHERE rtrim(\"pers_nr\") = ?"),
                                     {u[0] + u[1], u[2], u[3], vz::db::trimRight(nr)}));
            !r) {
            kontext.datenfehler(r.error());
            return false;
        }
    }
    return true;
}

// Does the year change once per year. The mark in `jaab`, the vacation rows and the reminder share
// one transaction, so the mark is not set without the work. Returns true as well when the year was
// already done.
bool mtJahreswechsel(Kontext &kontext, int jahr, const QStringList &personen)
{
    vz::db::Session &s = kontext.sitzung();
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    bool gut = false;
    {
        Transaction t(s);
        // Taken before the mark is read. Otherwise two workstations could both find it unset and
        // both build the year.
        gut = melden(kontext, t.status()) && melden(kontext, vz::db::takeForSoleUse(s, QStringLiteral("jaab")));
        QString funktion;
        bool neu = false;
        if (gut) {
            auto r = s.query(Query(QStringLiteral("SELECT \"funktion\" FROM {jaab} WHERE \"jahr\" = ?"), {jahr}));
            gut = r.ok();
            if (!r)
                kontext.datenfehler(r.error());
            else if (r->rows.isEmpty())
                neu = true;
            else
                funktion = r->rows.front().value(0).toString();
        }
        if (neu) {
            funktion = QString(100, u'0');
            auto r = s.execute(Query(QStringLiteral("INSERT INTO {jaab} (\"jahr\", \"funktion\") VALUES (?, ?)"),
                                     {jahr, funktion}));
            gut = r.ok();
            if (!r)
                kontext.datenfehler(r.error());
        }
        // Brings the text to exactly 100 characters, so position 1 can be read even if the stored
        // text is empty or short: "01" is filled up with zeros and still counts as done.
        funktion = funktion.leftJustified(100, u'0', true);
        if (gut && funktion.at(1) == u'0') {
            gut = mtUrlaubJahreswechsel(kontext, jahr, personen);
            if (gut) {
                // The reminder to check the entitlements is written only after the rows were
                // built, dated 1 January of the new year.
                auto nr = vz::db::nextNumber(s, QStringLiteral("gltodo"), QStringLiteral("gltodo_nr"));
                gut = nr.ok();
                if (!nr)
                    kontext.datenfehler(nr.error());
                else if (auto r = s.execute(Query(
                             QStringLiteral("INSERT INTO {gltodo} (\"gltodo_nr\", \"erledigt\", \"vondatum\", \"betreff\", "
                                            "\"text\") VALUES (?, 0, ?, 'URLAUBSVORTRAG', ?)"),
                             {*nr, QDate(jahr, 1, 1),
                              QStringLiteral("Bitte überprüfen Sie den Urlaubsanspruch für das Jahr ") + vz::db::xStr(jahr, 4)}));
                         !r) {
                    gut = false;
                    kontext.datenfehler(r.error());
                }
            }
            if (gut) {
                funktion[1] = u'1';
                if (auto r = s.execute(Query(QStringLiteral("UPDATE {jaab} SET \"funktion\" = ? WHERE \"jahr\" = ?"),
                                             {funktion, jahr}));
                    !r) {
                    gut = false;
                    kontext.datenfehler(r.error());
                }
            }
        }
        gut = gut && melden(kontext, t.commit());
    }
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    return gut;
}

// Starts the import program of those installations that have one, recognised by the postcode in
// `info`; for all others nothing happens.
void mtSondertagImport(Kontext &kontext, bool vomBenutzer)
{
    const RowValues info = in::infoZeile(kontext);
    using vz::Installation;
    const Installation installation = vz::installationAus(info.value(QStringLiteral("plz")));
    const QString programm = installation == Installation::Primion        ? QStringLiteral("exprimion")
                             : installation == Installation::ZeTisotUlmor ? QStringLiteral("ZeTisotUlmor")
                                                                          : QString();
    if (!programm.isEmpty()) {
        const QString ordnerProgramme = glHookOrdner();
        QString datei;
        // The bare name is tried before the one with ".exe". It is appended directly, so the
        // folder must come with its separator.
        for (const QString &kandidat : {programm, programm + QStringLiteral(".exe")})
            if (QFileInfo::exists(ordnerProgramme + kandidat)) {
                datei = ordnerProgramme + kandidat;
                break;
            }
        if (datei.isEmpty()) {
            const QString text = (installation == Installation::Primion ? QStringLiteral("Exprimion") : programm) + QStringLiteral(" ist nicht vorhanden!");
            glLogbuch(text);
            // A missing program is always logged, but a message box appears only for one of the
            // installations, and only when a user asked for the import.
            if (vomBenutzer && installation == Installation::ZeTisotUlmor)
                glMeldung(text);
        } else
            glProgrammStarten(datei);
    }
}

// The stored day `vvdat` moves on only after the run and the year change have succeeded. After a
// failure the next start takes the same days again, which is harmless for persons already
// committed, as a day processed twice leaves the same rows.
MtAutomatischerLauf mtVorverarbeitungAutomatisch(Kontext &kontext, const QDate &heute, const QString &markerOrdner,
                                                 const MtFortschritt &fortschritt)
{
    MtAutomatischerLauf a;
    vz::db::Session &s = kontext.sitzung();
    QString ordner = markerOrdner;
    if (!ordner.isEmpty() && !ordner.endsWith(u'/') && !ordner.endsWith(u'\\'))
        ordner += u'/';
    const QString marker = ordner + QStringLiteral("vvdat.dmy");
    auto sperre = vz::db::ApplicationLock::tryTake(s, QStringLiteral("vorverarbeitung"), marker);
    if (!sperre) {
        kontext.datenfehler(sperre.error());
        a.ausgang = MtAutomatischerLauf::Ausgang::Fehler;
        return a;
    }
    // No error but also no lock: another workstation holds it. That is logged and is not a
    // failure.
    if (!*sperre) {
        glLogbuch(QStringLiteral("Die Vorverarbeitung läuft an einem anderen Arbeitsplatz; sie wird hier übersprungen."));
        a.ausgang = MtAutomatischerLauf::Ausgang::Gesperrt;
        return a;
    }
    // Read only under the lock, so a run that has just ended elsewhere is seen and its days are
    // not repeated.
    const QDate altdat = infoDatum(kontext, "vvdat");
    if (kontext.hatteDatenfehler()) {
        a.ausgang = MtAutomatischerLauf::Ausgang::Fehler;
        return a;
    }
    if (altdat.isValid() && altdat >= heute) {
        ProjektUmgebung().set(QStringLiteral("vvdat"), altdat);
        return a;
    }
    // the marker of a catch-up run (on SQLite the lock's own file)
    QFile markerDatei(marker);
    const bool eigenerMarker = s.database().engine() == vz::db::Engine::Postgres && !ordner.isEmpty()
                               && markerDatei.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Has to be called on every way out from here on, or the marker stays behind. It touches only
    // a file this call created itself.
    auto markerWeg = [&] {
        if (eigenerMarker) {
            markerDatei.close();
            QFile::remove(marker);
        }
    };

    // Last processed on the 3rd and today the 6th gives the 4th to the 6th. Without a stored day
    // only today is processed.
    QDate von = altdat.isValid() ? altdat.addDays(1) : heute;
    if (von > heute)
        von = heute;
    if (const QString f = mtVorverarbeitungPruefen(von, heute, heute); !f.isEmpty()) {
        kontext.hinweis(f);
        markerWeg();
        a.ausgang = MtAutomatischerLauf::Ausgang::Abgewiesen;
        return a;
    }
    const QStringList personen = mtVorverarbeitungPersonen(kontext);
    if (kontext.hatteDatenfehler()) {
        markerWeg();
        a.ausgang = MtAutomatischerLauf::Ausgang::Fehler;
        return a;
    }
    a.lauf = mtVorverarbeitungslauf(kontext, personen, von, heute, heute, fortschritt);
    if (!a.lauf.ok) {
        markerWeg();
        a.ausgang = MtAutomatischerLauf::Ausgang::Fehler;
        return a;
    }
    // a 1 January from the last preprocessed day up to the day before today
    bool faellig = false;
    // Today itself is not looked at. From 31 December to 1 January nothing is due; the next day
    // the search starts at 1 January and finds it. Starting at the last processed day is what
    // keeps that case from being missed.
    if (!personen.isEmpty() && altdat.isValid())
        for (QDate d = altdat; d < heute && !faellig; d = d.addDays(1))
            faellig = d.month() == 1 && d.day() == 1;
    if (faellig) {
        if (!mtJahreswechsel(kontext, heute.year(), personen)) {
            markerWeg();
            a.ausgang = MtAutomatischerLauf::Ausgang::Fehler;
            return a;
        }
        a.jahreswechsel = true;
    }
    // An empty list of persons also gets here, and the day then counts as processed.
    if (auto r = s.execute(Query(QStringLiteral("UPDATE {info} SET \"vvdat\" = ?"), {heute})); !r) {
        kontext.datenfehler(r.error());
        markerWeg();
        a.ausgang = MtAutomatischerLauf::Ausgang::Fehler;
        return a;
    }
    ProjektUmgebung().set(QStringLiteral("vvdat"), heute);
    markerWeg();
    // Released before the import, so that the lock is not held while another program is started.
    sperre->reset();

    mtSondertagImport(kontext, false);
    a.ausgang = MtAutomatischerLauf::Ausgang::Fertig;
    return a;
}
