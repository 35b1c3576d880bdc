/*
 * Hands a person's absences over to an outside time recording system, either as appended transfer
 * records or by writing the absence into its day plan. Day by day, tagErfassen collects the
 * records from the codes before and after a change. ptUebergabeVormerken then copies the collected
 * state, reads the accounts if the plan way needs them, and registers the hand-over to run at
 * commit. At that point ptAbwesenheitenUebergeben asks for the way again and calls one of the two
 * writers, which work on the outside tables in the folder passed and report their own failures.
 */
#include "programs/personaltag/abwesenheitsuebergabe.h"

#include "platform/core/clock.h"
#include "platform/core/localpath.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/mtutil/lz_util.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileInfo>

using vz::db::Query;
using vz::db::RowValues;
using vz::db::XbaseTable;

namespace vz::pt {

namespace {

const QString kZebpla = QStringLiteral("zebpla");
const QString kZepers = QStringLiteral("zepers");
const QString kZezkto = QStringLiteral("zezkto");
const QString kZezetrans = QStringLiteral("zezetrans");

// The marker file in the program's folder that stops the clock-plan hand-over.
const QString kKeinInfo = QStringLiteral("keininfo");

// A code made of blanks only counts as no code, so padded empty fields and empty strings are
// treated alike.
bool gesetzt(const QString &code) { return !code.trimmed().isEmpty(); }

const QString kNichtUebergeben = QStringLiteral("Die Abwesenheiten wurden nicht an die Zeiterfassung übergeben.");

// A failure that stops the hand-over: its reason (the codec's message naming
// the file) and that the absences were not handed over, in one box.
bool abgebrochen(const QString &grund)
{
    // The constant false lets a caller report and leave in one statement; urlaubskonto ignores it
    // and returns nothing instead.
    glFehler(grund + u'\r' + kNichtUebergeben);
    return false;
}

// Shows and forgets the status text when the hand-over ends, however it ends.
struct Statustext {
    explicit Statustext(const QString &text) { bhWartenFenster(text); }
    ~Statustext() { bhWartenFenster(QString(), 0); }
    // A copy would clear the status text when it is destroyed, while the hand-over is still
    // running.
    Statustext(const Statustext &) = delete;
    Statustext &operator=(const Statustext &) = delete;
};

bool saetzeAnhaengen(const PtAbwesenheitsuebergabe &u, const QString &ordner)
{
    // With no records the outside table is not even opened, so an unreachable folder causes no
    // message in that case.
    if (u.saetze().isEmpty())
        return true;
    auto tabelle = mtAussentabelleOeffnen(kZezetrans, true, ordner);
    if (!tabelle)
        return abgebrochen(tabelle.error().text);
    // A record covers one day at most, which is why the day goes into both `vondatum` and
    // `bisdatum`. A refused append ends the loop; the records appended before it are not taken
    // back here.
    for (const PtUebergabesatz &s : u.saetze()) {
        auto r = (*tabelle)->append({{QStringLiteral("satzart"), s.satzart},
                                     {QStringLiteral("pers_nr"), vz::db::trimRight(s.pers_nr)},
                                     {QStringLiteral("zson_nr"), vz::db::trimRight(s.zson_nr)},
                                     {QStringLiteral("vondatum"), s.tag},
                                     {QStringLiteral("vonht"), s.vonht},
                                     {QStringLiteral("bisdatum"), s.tag},
                                     {QStringLiteral("bisht"), s.bisht},
                                     {QStringLiteral("dauer"), 0},
                                     {QStringLiteral("anztage"), s.anztage},
                                     {QStringLiteral("exstap"), 0}});
        if (!r)
            return abgebrochen(r.error().text);
    }
    return true;
}

// The leave flag of an outside account: `kz6`, `kz7` or `kz8` of its `zezkto`
// row (none without the row). Nothing after a reported failure, which stops
// the hand-over.
std::optional<bool> urlaubskonto(mtAussenZeiterfassung &tabellen, qint64 konto)
{
    auto o = tabellen.ordnung(kZezkto, QStringLiteral("zkto_1"));
    // The table is asked for only once the order is there; otherwise `t` carries the order's
    // error, so `o` has to be tested first to pick the right text.
    auto t = o ? tabellen.tabelle(kZezkto) : vz::db::Result<XbaseTable *>(o.error());
    if (!o || !t) {
        abgebrochen(o ? t.error().text : o.error().text);
        return std::nullopt;
    }
    const qsizetype pos = (*o)->find(double(konto), vz::db::SeekMode::Exact);
    if (pos < 0)
        return false;
    auto r = (*t)->read((*o)->recno(pos));
    if (!r) {
        abgebrochen(r.error().text);
        return std::nullopt;
    }
    for (const char *feld : {"kz6", "kz7", "kz8"}) {
        const int i = (*t)->fieldIndex(QLatin1String(feld));
        // A table without one of these fields gives index -1, and that flag then counts as not
        // set.
        if (i >= 0 && r->values[i].toBool())
            return true;
    }
    return false;
}

// The trimmed name of an outside person; empty after a reported failure.
QString personName(mtAussenZeiterfassung &tabellen, qint64 nr)
{
    auto o = tabellen.ordnung(kZepers, QStringLiteral("pers_1"));
    auto t = o ? tabellen.tabelle(kZepers) : vz::db::Result<XbaseTable *>(o.error());
    if (!o || !t) {
        glFehler(o ? t.error().text : o.error().text);
        return {};
    }
    const qsizetype pos = (*o)->find(double(nr), vz::db::SeekMode::Exact);
    if (pos < 0)
        return {};
    auto name = (*t)->value((*o)->recno(pos), (*t)->fieldIndex(QStringLiteral("name")));
    if (!name) {
        glFehler(name.error().text);
        return {};
    }
    return name->toString().trimmed();
}

bool zeiterfassungsplanSchreiben(const PtAbwesenheitsuebergabe &u, const QString &ordner)
{
    // Tested before any table is opened. Only a plain file stops the hand-over; a folder of that
    // name does not.
    if (const QString marke = vz::findExisting(glPRGPfad() + kKeinInfo); QFileInfo(marke).isFile()) {
        const QString text = ProjektUmgebung().text(QStringLiteral("DBGesperrt")).trimmed();
        // The configured text wins. Without one, the standard sentence loses its full stop so that
        // the file hint can follow it inside the same sentence.
        glMeldung(text.isEmpty() ? kNichtUebergeben.chopped(1) + QStringLiteral(" (Datei keininfo).") : text);
        return false;
    }
    // every table of the clock system is opened first: one missing or
    // unreadable stops the hand-over before anything is written
    mtAussenZeiterfassung tabellen(ordner);
    for (const mtAussentabelle &t : mtAussentabellen()) {
        // Transfer records are written by saetzeAnhaengen only, so their table may be missing here
        // without stopping the plan.
        if (t.alias == kZezetrans)
            continue;
        if (auto r = tabellen.tabelle(t.alias); !r)
            return abgebrochen(r.error().text);
    }
    // The plan rows are written through this handle, while the checks and lookups below read
    // through `tabellen`.
    auto plan = mtAussentabelleOeffnen(kZebpla, true, ordner);
    if (!plan)
        return abgebrochen(plan.error().text);
    auto planOrdnung = mtAussentabelleOrdnung(**plan, kZebpla, QStringLiteral("bpla_1"));
    if (!planOrdnung)
        return abgebrochen(planOrdnung.error().text);
    const Statustext status(QStringLiteral("Daten werden verbucht"));

    // Two layers are tested: a failed read gives the error, a successful read without a match
    // gives an empty optional, which has its own message.
    auto person = tabellen.personNr(u.persNr());
    if (!person)
        return abgebrochen(person.error().text);
    if (!*person) {
        glFehler(QStringLiteral("Diese Personalnummer ist in der Zeiterfassung nicht vorhanden!"));
        return false;
    }
    const qint64 nr = **person;

    qint64 konto[2] = {0, 0};
    bool urlaub = false;
    // Three cases per half day: no value means there is nothing to book, 0 means the code has no
    // outside account and is reported while the run goes on, any other number is the account.
    const std::optional<qint64> *konten[2] = {&u.konto1(), &u.konto2()};
    for (int h = 0; h < 2; ++h) {
        if (!konten[h]->has_value())
            continue;
        konto[h] = **konten[h];
        if (konto[h] == 0) {
            glFehler(QStringLiteral("Dem Sondertag %1.Halbtag ist kein Zeitkonto aus der Zeiterfassung zugeordnet!")
                         .arg(h + 1));
            continue;
        }
        // The account is stored before this test, so it is kept even when its leave flag is no
        // longer needed. With accounts 12 (leave) and 15, the flag of 15 is not read, but 15 still
        // goes into `zkfeh21`.
        if (urlaub)
            continue;
        const std::optional<bool> flag = urlaubskonto(tabellen, konto[h]);
        if (!flag)
            return false;
        urlaub = *flag;
    }

    // One account is enough. With none, zeros and empty dates are written, which clears an earlier
    // absence from the plan rows of the range.
    const bool kontenGesetzt = konto[0] != 0 || konto[1] != 0;
    RowValues werte{{QStringLiteral("zkfeh11"), konto[0]}, {QStringLiteral("zkfeh21"), konto[1]},
                    {QStringLiteral("uran_nr"), 0}};
    if (kontenGesetzt) {
        // A plan row gets the whole span of the absence, not its own day, so one set of values
        // serves all days of the loop.
        werte.insert(QStringLiteral("vondatum"), u.von());
        werte.insert(QStringLiteral("bisdatum"), u.bis());
        werte.insert(QStringLiteral("redurl"), urlaub ? 1 : 0);
    } else {
        werte.insert(QStringLiteral("vondatum"), QDate());
        werte.insert(QStringLiteral("bisdatum"), QDate());
        werte.insert(QStringLiteral("redurl"), 0);
    }
    const QString praefix = vz::db::xStr(double(nr), 7);
    QString name;
    // A flag of its own is needed because the name may stay empty. Testing the name instead would
    // repeat the lookup, and its error message, for further refused days.
    bool nameGelesen = false;
    bool gebucht = false;
    // Both ends are included: from the 3rd to the 5th makes three passes. An invalid date or a
    // start after the end makes none, and the run then ends with the message below the loop.
    for (QDate tag = u.von(); tag.isValid() && tag <= u.bis(); tag = tag.addDays(1)) {
        // The check is asked only when there is an account to book; clearing goes straight to the
        // write. Result 1 writes nothing here, 2 reports the day and goes on, anything else writes
        // the plan row.
        const int pruefung = kontenGesetzt ? lzBPLAZktoPruefen(tabellen, konto[0], konto[1], nr, tag) : 0;
        if (pruefung == 1) {
            gebucht = true;
        } else if (pruefung == 2) {
            gebucht = false;
            if (!nameGelesen) {
                name = personName(tabellen, nr);
                nameGelesen = true;
            }
            glFehler(QStringLiteral("Der Urlaubsantrag des Mitarbeiters ") + name + u'('
                         + tag.toString(QStringLiteral("dd.MM.yyyy"))
                         + QStringLiteral(") konnte nicht automatisch verbucht werden!"),
                     true);
        } else {
            // The key is the person number at width 7 followed by the day, and must match exactly.
            // Only existing plan rows are changed; a day without one gets no new row.
            const qsizetype pos = planOrdnung->find(praefix + vz::db::xDtos(tag), vz::db::SeekMode::Exact);
            gebucht = pos >= 0;
            if (gebucht) {
                if (auto s = (*plan)->write(planOrdnung->recno(pos), werte); !s)
                    return abgebrochen(s.error().text);
            }
        }
    }
    if (!gebucht) {
        glFehler(QStringLiteral("Der Urlaubsantrag konnte nicht verbucht werden!"), true);
        return false;
    }
    // Runs after the plan rows are written, also when they were cleared, and its result becomes
    // the result of the hand-over.
    return lzUrlaubAbgleichen(tabellen, nr, vz::Clock::today());
}

} // namespace

PtUebergabeweg ptUebergabeweg()
{
    // The installation is asked first, so its transfer records win even where the plan way is
    // configured too. The plan way needs both the flag and a non-blank path.
    if (vz::istInstallation(vz::Installation::Primion))
        return PtUebergabeweg::Uebergabesaetze;
    if (ProjektUmgebung().trimmedFlag(QStringLiteral("zess"))
        && !ProjektUmgebung().text(QStringLiteral("zedatpfad")).trimmed().isEmpty())
        return PtUebergabeweg::Zeiterfassungsplan;
    return PtUebergabeweg::Keine;
}

bool PtHalbtage::leer() const { return !gesetzt(erste) && !gesetzt(zweite); }

bool PtHalbtage::operator==(const PtHalbtage &andere) const
{
    // Trailing blanks are ignored, so a padded code from a table equals the same code without
    // padding; leading blanks still count.
    return vz::db::trimRight(erste) == vz::db::trimRight(andere.erste)
           && vz::db::trimRight(zweite) == vz::db::trimRight(andere.zweite);
}

QList<PtUebergabesatz> ptUebergabesaetze(const QString &satzart, const QString &pers_nr, const QDate &tag,
                                         const PtHalbtage &halbtage)
{
    const QString erste = vz::db::trimRight(halbtage.erste), zweite = vz::db::trimRight(halbtage.zweite);
    if (vz::db::trimRight(pers_nr).isEmpty() || halbtage.leer())
        return {};
    const QString m = QStringLiteral("M"), a = QStringLiteral("A");
    // Equal codes make one record for the whole day, M to A with 1 day. Different ones make a
    // record of 0.5 per half that is set: "X" and blank give a single one, M to M. Two blank codes
    // never get here, as the test above returns first.
    if (erste == zweite)
        return {{satzart, pers_nr, erste, tag, m, a, 1}};
    QList<PtUebergabesatz> out;
    if (gesetzt(erste))
        out.append({satzart, pers_nr, erste, tag, m, m, 0.5});
    if (gesetzt(zweite))
        out.append({satzart, pers_nr, zweite, tag, a, a, 0.5});
    return out;
}

PtAbwesenheitsuebergabe::PtAbwesenheitsuebergabe(QString pers_nr, QDate von, QDate bis, PtHalbtage codes,
                                                 bool loeschlauf)
    : m_persNr(std::move(pers_nr)), m_von(von), m_bis(bis), m_codes(std::move(codes)), m_loeschlauf(loeschlauf)
{
}

void PtAbwesenheitsuebergabe::tagErfassen(const QDate &tag, const PtHalbtage &vorher, const PtHalbtage &nachher)
{
    // The old state goes out first, as 210, and only if it differs from the new one. Changing
    // "X"/blank to "X"/"X" gives a 210 of 0.5 and then a 110 of 1. An unchanged day still sends
    // its 110, except in a deletion run, which sends no 110 at all.
    if (!vorher.leer() && !(vorher == nachher))
        m_saetze.append(ptUebergabesaetze(QStringLiteral("210"), m_persNr, tag, vorher));
    if (!m_loeschlauf)
        m_saetze.append(ptUebergabesaetze(QStringLiteral("110"), m_persNr, tag, nachher));
}

// Has to run before the plan is written, since the plan writer takes missing accounts as an order
// to clear. A code without a `zson` row leaves its account empty, while a row holding 0 gives 0,
// which the writer reports.
bool PtAbwesenheitsuebergabe::kontenLesen(vz::mt::Kontext &kontext)
{
    const QString codes[2] = {m_codes.erste, m_codes.zweite};
    std::optional<qint64> *ziel[2] = {&m_konto1, &m_konto2};
    for (int h = 0; h < 2; ++h) {
        // Resetting first keeps an account of an earlier call from surviving when the code is
        // blank or no longer found.
        ziel[h]->reset();
        if (!gesetzt(codes[h]))
            continue;
        auto r = kontext.sitzung().query(
            Query(QStringLiteral("SELECT \"zenr\" FROM {zson} WHERE rtrim(\"zson_nr\") = ?"), {codes[h].trimmed()}));
        if (!r) {
            kontext.datenfehler(r.error());
            return false;
        }
        if (!r->rows.isEmpty())
            *ziel[h] = qint64(qRound64(r->rows.front().value(0).toDouble()));
    }
    return true;
}

bool ptUebergabeVormerken(vz::mt::Kontext &kontext, const PtAbwesenheitsuebergabe &uebergabe)
{
    const PtUebergabeweg weg = ptUebergabeweg();
    // Only the transfer way may stop at an empty record list; the plan way does not use the
    // records and is registered regardless.
    if (weg == PtUebergabeweg::Keine || (weg == PtUebergabeweg::Uebergabesaetze && uebergabe.saetze().isEmpty()))
        return true;
    // The callback outlives this call, so it owns a copy. Accounts and folder are fetched now,
    // which leaves only the outside tables to be read at commit, and a failed account read can
    // still be returned to the caller.
    PtAbwesenheitsuebergabe kopie = uebergabe;
    if (weg == PtUebergabeweg::Zeiterfassungsplan && !kopie.kontenLesen(kontext))
        return false;
    const QString ordner = mtZeDatPfad();
    // what it cannot hand over it reports itself; the run's plan stays saved
    kontext.sitzung().connection().atCommit(
        [kopie = std::move(kopie), ordner] { ptAbwesenheitenUebergeben(kopie, ordner); });
    return true;
}

bool ptAbwesenheitenUebergeben(const PtAbwesenheitsuebergabe &uebergabe, const QString &ordner)
{
    switch (ptUebergabeweg()) {
    case PtUebergabeweg::Keine:
        // Having no way configured counts as success, so callers need not test for it.
        return true;
    case PtUebergabeweg::Uebergabesaetze:
        return saetzeAnhaengen(uebergabe, ordner);
    case PtUebergabeweg::Zeiterfassungsplan:
        return zeiterfassungsplanSchreiben(uebergabe, ordner);
    }
    return true;
}

} // namespace vz::pt
