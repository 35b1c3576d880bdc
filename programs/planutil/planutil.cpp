/*
 * Writes order plans with their material lines, activity lists and attachments to the database,
 * and changes, closes or deletes stored ones. A form fills the working cursors made by
 * plan_TempPlanCreate; the store functions read them and write through the session's open tables.
 * Except for plan_StatErledigt, which sends a single UPDATE, the writes go through inEinemLevel:
 * one lambda changes buffered rows, the level saves them, and a second lambda given to atCommit
 * does what must not happen on a rollback, such as the web mirror and the queue word. That second
 * lambda can run after the function has returned, so it holds shared state, not references.
 */
#include "programs/planutil/planutil.h"

#include "programs/planutil/plannummern.h"
#include "programs/planutil/planutil_p.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glsql.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <functional>
#include <memory>

using vz::db::Cursor;
using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::SaveLevel;
using vz::db::SeekMode;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;
using vz::plan::Plan;

namespace vz::plan {

// Order A-17 with plan 3 gives "A-17", 16 blanks and "     3", 26 characters in all. A longer
// order number is cut at 20, so the plan number starts at the same place in each key. Right
// alignment makes text order follow number order: "     9" sorts before "    10". rightJustified
// does not cut, so a plan number of more than six digits would make the key longer.
QString planSchluessel(const QString &auft_nr, int plan_nr)
{
    return vz::db::padText(QStringView(auft_nr).left(20), 20) + QString::number(plan_nr).rightJustified(6, u' ');
}

QString linkSchluessel(const QString &auft_nr, int plan_nr)
{
    return auft_nr.trimmed() + QString::number(plan_nr);
}

QString exportEinzelnWort()
{
    return QStringLiteral("E Auftkopf Auftplan");
}

} // namespace vz::plan

namespace planintern {

// Dresses a refusal by these procedures as a database error, so it travels up through Status and
// Result just like a failed statement and inEinemLevel rolls back on it in the same way.
Error verweigert(const QString &text)
{
    Error e;
    e.number = vz::db::errc::CheckRefused;
    e.text = text;
    return e;
}

// The answer has three cases: an error, false for no such plan, and true. On true the callers rely
// on the cursor standing on the plan, because their following replace or remove acts on the
// current row. The call therefore moves the cursor and may change its active order.
Result<bool> planSuchen(Cursor &plan, const QString &auft_nr, int plan_nr)
{
    // Searching by the key needs this tag active. It is set only when another one is, which spares
    // a switch per plan when a whole list is walked.
    if (plan.order().compare(QLatin1String("auftplan_1"), Qt::CaseInsensitive) != 0)
        if (const Status s = plan.setOrder(QStringLiteral("auftplan_1")); !s)
            return s.error();
    return plan.seek(vz::plan::planSchluessel(auft_nr, plan_nr), SeekMode::Exact, false);
}

// The callers here ask this inside the steps after the commit, so the settings as they stand at
// that moment decide, not those at the start of the action.
bool spiegelAn()
{
    return ProjektUmgebung().flag("mobil") && !vz::istInstallation(vz::Installation::DmsD3);
}

} // namespace planintern

using planintern::planSuchen;
using planintern::verweigert;

namespace {

// Aliases under which the session knows its tables. The three beginning with "cur" are the working
// cursors that plan_TempPlanCreate closes and builds anew.
const QString kPlan = QStringLiteral("auftplan");
const QString kPlar = QStringLiteral("auftplar");
const QString kAnla = QStringLiteral("auftanla");
const QString kAuft = QStringLiteral("auft");
const QString kTempPlan = QStringLiteral("curTempPlan");
const QString kArtikel = QStringLiteral("curArtikel");
const QString kTaetigkeiten = QStringLiteral("curTätigkeiten");

// Fields taken over from the input row into a new plan. A field that is not listed is dropped
// without an error, so a new column must be entered here, and in kAenderFelder too if a change may
// set it. plan_nr, planstatus and tgrup are absent because plan_speichernNeu sets them itself.
const char *const kNeuFelder[] = {
    "auft_nr",     "plandat",     "vonplandat", "bisplandat", "planvonuhr", "planbisuhr", "plananzstd", "text",
    "teamp_nr",    "teamfm_nr",   "epersplanbg", "efuhrplanbg", "emasplanbg", "ematplanbg", "efreplanbg",
    "efesplanbg",  "anfrage_nr",  "fuma_nr",    "satzart",    "einheit",    "menge",      "orts_nr",
    "einsatzort",  "stra_nr",     "obje_nr",    "kost_nr",    "firm_nr",    "aart_nr",    "aartmemo",
    "tgrup_nr",    "anpers_nr",   "anpers_nr2", "user_nr",    "user_name",  "druckdat",   "wichtig",
    "folgejahr",   "kont_id",     "kont_art",
};

// The part of kNeuFelder that a change may overwrite; auft_nr, plandat, anfrage_nr, user_nr,
// user_name and druckdat are left out and so keep their stored values. plan_speichern writes all
// the fields listed here, empty ones included, so curTempPlan has to start from plan_TempPlanKopie
// or the fields a form does not show would be blanked.
const char *const kAenderFelder[] = {
    "vonplandat", "bisplandat", "planvonuhr", "planbisuhr", "plananzstd", "text",       "teamp_nr",
    "teamfm_nr",  "epersplanbg", "efuhrplanbg", "emasplanbg", "ematplanbg", "efreplanbg", "efesplanbg",
    "fuma_nr",    "satzart",    "einheit",    "menge",      "orts_nr",    "einsatzort", "stra_nr",
    "obje_nr",    "kost_nr",    "firm_nr",    "aart_nr",    "aartmemo",   "tgrup_nr",   "anpers_nr",
    "anpers_nr2", "wichtig",    "folgejahr",  "kont_id",    "kont_art",
};

QString feld(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

namespace planintern {

// One level over the user's action: `arbeit` changes the caller's buffers, the
// aliases are written into the level, `nachher` runs after the outermost
// commit. On any refusal the level rolls back and the aliases revert (the
// caller holds nothing pending in them), so a retry writes once.
Status inEinemLevel(Session &s, const QStringList &aliases, const std::function<Status()> &arbeit,
                    std::function<void()> nachher)
{
    // The transaction lives inside this lambda so that the level is closed, by commit or by
    // rollback, before the buffers are reverted further down.
    Status st = [&]() -> Status {
        Transaction t(s);
        if (!t.ok())
            return t.status();
        if (const Status a = arbeit(); !a) {
            t.abandon();
            return a;
        }
        // Until here arbeit has changed buffered rows. A table it changes has to be named in
        // `aliases`, otherwise its rows are neither saved by this call nor reverted after a
        // refusal.
        if (const Status w = s.tableUpdate(aliases, SaveLevel::Caller); !w) {
            t.abandon();
            return w;
        }
        // Must be registered before the commit, since committing the outermost level is what sets
        // these steps off. In a nested level they wait for the enclosing one and can run long
        // after this function has returned.
        if (nachher)
            s.connection().atCommit(std::move(nachher));
        return t.commit();
    }();
    if (!st)
        s.abandonChanges(aliases);
    return st;
}

} // namespace planintern

using planintern::inEinemLevel;

namespace {

// Builds a step for after the commit that runs `vorher` first and sets the queue word last. Both
// outlive the caller's frame, so whatever `vorher` captures must be held by value or through a
// shared pointer, as geloescht and fehlende are.
std::function<void()> mitQueueWort(std::function<void()> vorher = {})
{
    return [vorher = std::move(vorher)] {
        if (vorher)
            vorher();
        ProjektUmgebung().set(QStringLiteral("mobil_ExportEinzeln"), vz::plan::exportEinzelnWort());
    };
}

// The record numbers of the rows of `c` under `tag` whose key begins with
// the plan's key (order and plan number).
Result<QList<qint64>> planZeilen(Cursor &c, const QString &tag, const QString &auft_nr, int plan_nr)
{
    if (const Status s = c.setOrder(tag); !s)
        return s.error();
    // The found flag is not looked at, only the error: the loop below tests the row itself, so a
    // search without a match ends with an empty list.
    auto f = c.seek(vz::plan::planSchluessel(auft_nr, plan_nr), SeekMode::Prefix, false);
    if (!f)
        return f.error();
    QList<qint64> out;
    // Trailing blanks are cut on both sides because one number may be padded to 20 characters and
    // the other not; "A-17" must equal "A-17" followed by 16 blanks.
    const QString auft = vz::db::trimRight(auft_nr);
    while (c.onRow() && vz::db::trimRight(c.text("auft_nr")) == auft && int(c.number("plan_nr")) == plan_nr) {
        // Record numbers are gathered and the rows deleted later in one call, so no row vanishes
        // under the running scan.
        out.append(c.recno());
        if (const Status s = c.skip(); !s)
            return s.error();
    }
    return out;
}

// Each plan of the list found in `plan` gets `werte` (plans of status 9 are
// passed over when `ohneErledigte`); `jeder` runs on each changed plan.
Status markierteAendern(Cursor &plan, const QList<Plan> &plaene, bool ohneErledigte,
                        const std::function<RowValues()> &werte, const std::function<Status()> &jeder = {})
{
    for (const Plan &p : plaene) {
        auto f = planSuchen(plan, p.auft_nr, p.plan_nr);
        if (!f)
            return f.error();
        // A plan that has disappeared since it was marked is no error; the rest of the list is
        // still changed and the action succeeds.
        if (!*f)
            continue;
        if (ohneErledigte && qRound(plan.number("planstatus")) == 9)
            continue;
        // `werte` is called afresh for each plan while the cursor stands on it, and after the
        // status test, so a passed-over plan costs no write.
        if (const Status s = plan.replace(werte()); !s)
            return s;
        // Runs with the cursor still on the plan just changed, so it can read that plan's fields,
        // as plan_StatusSetzen does with anfrage_nr. An error from it ends the walk and takes back
        // the plans already changed, since they share one level.
        if (jeder)
            if (const Status s = jeder(); !s)
                return s;
    }
    return {};
}

Status einfacheAenderung(Session &s, const QList<Plan> &plaene, bool ohneErledigte, const RowValues &werte)
{
    auto plan = s.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    // The references captured here are good because inEinemLevel runs this lambda before it
    // returns; only the step from mitQueueWort can run later, and it captures nothing of this
    // frame.
    return inEinemLevel(
        s, {kPlan}, [&] { return markierteAendern(**plan, plaene, ohneErledigte, [&] { return werte; }); },
        mitQueueWort());
}

} // namespace

// ---- working cursors ----------------------------------------------------------

Status plan_TempPlanCreate(Session &sitzung)
{
    if (sitzung.transactionLevel() > 0)
        return verweigert(QStringLiteral("Die Arbeitstabellen der Planung können während einer offenen Transaktion "
                                         "nicht angelegt werden."));
    // curTempPlan takes its fields from the live definition of auftplan, which is what lets
    // plan_TempPlanKopie append a stored plan as a whole row.
    const auto def = sitzung.tableDef(kPlan);
    if (!def)
        return verweigert(QStringLiteral("Die Tabelle auftplan ist nicht in der Datenbank."));
    // Whatever an earlier form left in these cursors is lost here, so rows still needed have to be
    // stored before the call.
    for (const QString &a : {kTempPlan, kArtikel, kTaetigkeiten})
        sitzung.close(a);
    if (auto c = sitzung.createCursor(kTempPlan, def->fields); !c)
        return c.error();

    using vz::db::FieldDef;
    using vz::db::FieldType;
    const auto f = [](const char *name, FieldType typ, int breite = 0, int dezimalen = 0) {
        FieldDef d;
        d.name = QString::fromLatin1(name);
        d.type = typ;
        d.width = breite;
        d.decimals = dezimalen;
        return d;
    };
    const QList<FieldDef> artikel = {
        f("auft_nr", FieldType::Character, 20), f("plan_nr", FieldType::Integer),
        f("posnr", FieldType::Integer),         f("arti_nr", FieldType::Character, 10),
        f("bez", FieldType::Character, 100),    f("menge", FieldType::Numeric, 15, 4),
        f("einheit", FieldType::Integer),       f("preis", FieldType::Numeric, 10, 3),
        f("vermerk", FieldType::Memo),          f("loeschen", FieldType::Logical),
    };
    if (auto c = sitzung.createCursor(kArtikel, artikel, {{QStringLiteral("curarti_1"), QStringLiteral("posnr")}},
                                      vz::db::CursorOptions::ordered(QStringLiteral("curarti_1")));
        !c)
        return c.error();
    auto t = sitzung.createCursor(kTaetigkeiten, {f("aartmemo", FieldType::Memo)});
    if (!t)
        return t.error();
    // The memo is kept in this single row. plan_TgrupSpeichern reads it from there and does
    // nothing if the cursor has no row at all.
    return (*t)->append();
}

Result<bool> plan_TempPlanKopie(Session &sitzung, const QString &auft_nr, int plan_nr)
{
    auto temp = sitzung.cursorOrError(kTempPlan);
    if (!temp)
        return temp.error();
    auto plan = sitzung.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    // The record numbers are collected first and removed in one go, because deleting inside the
    // loop would disturb the position that skip() moves on from.
    QList<qint64> alle;
    for (Status s = (*temp)->first(); (*temp)->onRow(); s = (*temp)->skip()) {
        if (!s)
            return s.error();
        alle.append((*temp)->recno());
    }
    if (const Status s = (*temp)->removeRecords(alle); !s)
        return s.error();
    // The search comes after the emptying, so a plan that no longer exists does not leave the
    // previous plan behind for plan_speichern to pick up.
    auto f = planSuchen(**plan, auft_nr, plan_nr);
    if (!f)
        return f.error();
    if (!*f)
        return false;
    if (const Status s = (*temp)->append((*plan)->row()); !s)
        return s.error();
    return true;
}


// ---- stores -------------------------------------------------------------------

namespace {

QString ohneAuftragText()
{
    return QStringLiteral("Die Planung hat keine Auftragsnummer und wird nicht gespeichert.");
}

// Either a group number or a text is enough, and blanks count as empty: "12" with an empty memo
// gives true, two strings of blanks give false.
bool mitTaetigkeitsliste(const QString &tgrup_nr, const QString &aartmemo)
{
    return !tgrup_nr.trimmed().isEmpty() || !aartmemo.trimmed().isEmpty();
}

} // namespace

// Works in two passes. The first checks and completes the rows without opening a level, so a row
// lacking its order number is refused before any number is drawn. The second, in `arbeit`, draws
// the numbers and appends the rows inside the level.
Result<QList<int>> plan_speichernNeu(Session &sitzung, const QList<RowValues> &zeilen)
{
    auto planR = sitzung.cursorOrError(kPlan);
    if (!planR)
        return planR.error();
    Cursor &plan = **planR;
    if (zeilen.isEmpty())
        return QList<int>{};

    // the rows as `auftplan` takes them, each with its order padded to 20
    QList<RowValues> werte;
    werte.reserve(zeilen.size());
    for (const RowValues &eingabe : zeilen) {
        const QString auft_nr = eingabe.value(QStringLiteral("auft_nr")).toString();
        if (auft_nr.trimmed().isEmpty())
            return verweigert(ohneAuftragText());
        RowValues &w = werte.emplaceBack();
        // Looks for the field by name rather than reading a default, so a field missing from the
        // input stays out of the insert, while one present with an empty value is handed on.
        for (const char *f : kNeuFelder)
            if (const auto it = eingabe.constFind(feld(f)); it != eingabe.constEnd())
                w.insert(it.key(), *it);
        // an end day without a start day: the end day is the start day too
        if (const QDate bis = eingabe.value(QStringLiteral("bisplandat")).toDate();
            bis.isValid() && !eingabe.value(QStringLiteral("vonplandat")).toDate().isValid())
            w.insert(QStringLiteral("vonplandat"), bis);
        // Replaces the number copied by the loop above. The fixed width also makes it a dependable
        // key for `naechste`: "A-17" and "A-17 " become the same text and share one count.
        w.insert(QStringLiteral("auft_nr"), vz::db::padText(QStringView(auft_nr).left(20), 20));
        w.insert(QStringLiteral("planstatus"), 1);
        w.insert(QStringLiteral("tgrup"), mitTaetigkeitsliste(eingabe.value(QStringLiteral("tgrup_nr")).toString(),
                                                             eingabe.value(QStringLiteral("aartmemo")).toString()));
    }

    // what follows the commit: the plans stored, in list order
    struct Nacharbeit {
        QList<Plan> plaene;
        std::weak_ptr<Session> sitzung;
    };
    // Shared between this function, which reads the numbers from it, and `nachher`, which may run
    // only when an enclosing level commits. The weak pointer does not keep a closed session alive;
    // the mirror is then skipped.
    const auto n = std::make_shared<Nacharbeit>();
    // shared_from_this needs a session owned by a std::shared_ptr; for any other it throws
    // std::bad_weak_ptr, here still before anything is written.
    n->sitzung = sitzung.shared_from_this();

    const auto arbeit = [&]() -> Status {
        // each order's next number, drawn once under its lock and counted on
        QHash<QString, int> naechste;
        QList<Plan> plaene;
        plaene.reserve(werte.size());
        for (RowValues &w : werte) {
            const QString auft = w.value(QStringLiteral("auft_nr")).toString();
            auto it = naechste.find(auft);
            if (it == naechste.end()) {
                auto nr = plan_nrneu(sitzung, auft);
                if (!nr)
                    return nr.error();
                it = naechste.insert(auft, *nr);
            }
            // Takes the number and then counts on. If plan_nrneu answers 4 for A-17 and the list
            // is A-17, B-2, A-17, the plans of A-17 get 4 and 5, while B-2 draws from its own
            // count.
            const int nr = (*it)++;
            w.insert(QStringLiteral("plan_nr"), nr);
            if (const Status s = plan.append(w); !s)
                return s;
            plaene.append(Plan{auft, nr});
        }
        // Handed over only once all rows are appended, so `plaene` stays empty when a row in the
        // middle is refused.
        n->plaene = std::move(plaene);
        return {};
    };
    const auto nachher = [n] {
        projektumgebung &env = ProjektUmgebung();
        const bool link = !env.text("exportDbKvbBau").trimmed().isEmpty();
        for (const Plan &p : std::as_const(n->plaene)) {
            env.set(QStringLiteral("toawkey"), QString::number(p.plan_nr).rightJustified(6, u' '));
            if (link)
                bhExportDBKvbBau(QStringLiteral("AUFTPLAN"), vz::plan::linkSchluessel(p.auft_nr, p.plan_nr),
                                 QStringLiteral("INS"));
        }
        if (planintern::spiegelAn())
            if (const auto s = n->sitzung.lock()) {
                // A single plan lets plan_speichernWEB open its own connection; from two plans on,
                // one handle serves the whole list and is closed after it. If the connection
                // fails, the mirror is left out but the queue word below is still set.
                if (n->plaene.size() == 1) {
                    plan_speichernWEB(*s, QStringLiteral("N"), n->plaene.front().auft_nr, n->plaene.front().plan_nr);
                } else if (const int h = glSQLConnect(ProjektUmgebung().text("odbcweb").trimmed()); h != -1) {
                    for (const Plan &p : std::as_const(n->plaene))
                        plan_speichernWEB(*s, QStringLiteral("N"), p.auft_nr, p.plan_nr, h);
                    glSQLDisconnect(h);
                }
            }
        env.set(QStringLiteral("mobil_ExportEinzeln"), vz::plan::exportEinzelnWort());
    };

    glWaitWindow(QStringLiteral(" Neue Planung erstellt!"));
    const Status st = inEinemLevel(sitzung, {kPlan}, arbeit, nachher);
    // Stands before the error check so that it is reached after a refusal as well.
    glWaitWindow(QString());
    if (!st)
        return st.error();
    // The numbers come from `arbeit`, not from the steps after the commit, so they are known even
    // while an enclosing level is open. Until that level commits they are provisional: its
    // rollback removes the plans again.
    QList<int> nummern;
    nummern.reserve(n->plaene.size());
    for (const Plan &p : std::as_const(n->plaene))
        nummern.append(p.plan_nr);
    return nummern;
}

Result<int> plan_speichern(Session &sitzung, const QString &pnmodus)
{
    auto tempR = sitzung.cursorOrError(kTempPlan);
    if (!tempR)
        return tempR.error();
    auto planR = sitzung.cursorOrError(kPlan);
    if (!planR)
        return planR.error();
    Cursor &temp = **tempR;
    Cursor &plan = **planR;
    if (!temp.onRow())
        return verweigert(QStringLiteral("Es ist keine Planung zum Speichern übergeben."));
    if (temp.trimmedText("auft_nr").isEmpty())
        return verweigert(ohneAuftragText());

    // Has to happen before temp.row() is copied below. The change path takes its values from that
    // copy and has no later rule for a missing start day.
    if (temp.date("bisplandat").isValid() && !temp.date("vonplandat").isValid())
        if (const Status s = temp.replace(QStringLiteral("vonplandat"), temp.date("bisplandat")); !s)
            return s.error();
    if (pnmodus == QLatin1String("N")) {
        auto nr = plan_speichernNeu(sitzung, {temp.row()});
        if (!nr)
            return nr.error();
        // One row went in, so exactly one number comes back; front() would be undefined on an
        // empty list.
        return nr->front();
    }

    // a change: what follows the commit, filled in by the level
    struct Nacharbeit {
        bool geschrieben = false;
        QString auft;
        int nummer = 0;
        std::weak_ptr<Session> sitzung;
    };
    const auto n = std::make_shared<Nacharbeit>();
    n->auft = vz::db::padText(QStringView(temp.text("auft_nr")).left(20), 20);
    n->sitzung = sitzung.shared_from_this();
    const bool mitListe = mitTaetigkeitsliste(temp.text("tgrup_nr"), temp.text("aartmemo"));
    // A copy taken before the level opens. `arbeit` writes from it and so does not depend on where
    // curTempPlan stands by then.
    const RowValues eingabe = temp.row();
    const int alteNummer = int(temp.number("plan_nr"));

    const auto arbeit = [&]() -> Status {
        auto f = planSuchen(plan, n->auft, alteNummer);
        if (!f)
            return f.error();
        if (!*f)
            return {}; // deleted meanwhile: not made again
        RowValues werte;
        for (const char *f : kAenderFelder)
            werte.insert(feld(f), eingabe.value(feld(f)));
        werte.insert(QStringLiteral("tgrup"), mitListe);
        if (const Status s = plan.replace(werte); !s)
            return s;
        // Reached only after the replace succeeded. For a plan that is gone `geschrieben` stays
        // false, so the level commits without a change, the mirror and queue word are skipped, and
        // the answer is 0.
        n->nummer = alteNummer;
        n->geschrieben = true;
        return {};
    };
    const auto nachher = [n] {
        if (!n->geschrieben)
            return;
        if (planintern::spiegelAn())
            if (const auto s = n->sitzung.lock())
                plan_speichernWEB(*s, QStringLiteral("B"), n->auft, n->nummer);
        ProjektUmgebung().set(QStringLiteral("mobil_ExportEinzeln"), vz::plan::exportEinzelnWort());
    };

    glWaitWindow(QStringLiteral(" Planung geändert!"));
    const Status st = inEinemLevel(sitzung, {kPlan}, arbeit, nachher);
    glWaitWindow(QString());
    if (!st)
        return st.error();
    return n->geschrieben ? n->nummer : 0;
}

// Brings the stored lines into step with curArtikel row by row, matched by posnr, and sets the
// plan's flag at the end. Stored lines whose posnr does not occur in curArtikel are not touched.
Status plan_ArtiSpeichern(Session &sitzung, const QString &auft_nr, int plan_nr)
{
    auto artikel = sitzung.cursorOrError(kArtikel);
    if (!artikel)
        return artikel.error();
    auto plar = sitzung.cursorOrError(kPlar);
    if (!plar)
        return plar.error();
    auto plan = sitzung.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    Cursor &a = **artikel;
    if (const Status s = a.setOrder(QStringLiteral("curarti_1")); !s)
        return s;
    auto zeilen = a.count();
    if (!zeilen)
        return zeilen.error();
    // Returns before a level is opened, and `material` keeps its value. To clear a plan of its
    // lines, the form must therefore leave the rows in the cursor marked `loeschen`.
    if (*zeilen == 0)
        return {};

    const auto arbeit = [&]() -> Status {
        Cursor &p = **plar;
        if (const Status s = p.setOrder(QStringLiteral("auftplar_1")); !s)
            return s;
        bool material = false;
        for (Status s = a.first(); a.onRow(); s = a.skip()) {
            if (!s)
                return s;
            const int pos = int(a.number("posnr"));
            const QString schluessel = vz::plan::planSchluessel(auft_nr, plan_nr) + QString::number(pos).rightJustified(6, u' ');
            auto da = p.seek(schluessel, SeekMode::Exact, false);
            if (!da)
                return da.error();
            // A row that was added and marked again before it was ever stored has no line in
            // auftplar, so there is nothing to remove. Marked rows also skip the `material`
            // assignment below.
            if (a.flag("loeschen")) {
                if (*da)
                    if (const Status r = p.remove(); !r)
                        return r;
                continue;
            }
            material = true;
            RowValues werte;
            for (const char *f : {"arti_nr", "bez", "einheit", "menge", "preis", "vermerk"})
                werte.insert(feld(f), a.value(feld(f)));
            // An existing line gets only its contents replaced; the three key fields are set when
            // a line is added.
            if (*da) {
                if (const Status r = p.replace(werte); !r)
                    return r;
                continue;
            }
            werte.insert(QStringLiteral("auft_nr"), auft_nr);
            werte.insert(QStringLiteral("plan_nr"), plan_nr);
            werte.insert(QStringLiteral("posnr"), pos);
            if (const Status r = p.append(werte); !r)
                return r;
        }
        auto f = planSuchen(**plan, auft_nr, plan_nr);
        if (!f)
            return f.error();
        // Unlike plan_speichern, a vanished plan is a refusal here. It rolls back the line changes
        // made above, so no material lines are stored for a plan that does not exist.
        if (!*f)
            return verweigert(QStringLiteral("Die Planung %1 des Auftrags %2 ist nicht mehr vorhanden.")
                                  .arg(plan_nr)
                                  .arg(auft_nr.trimmed()));
        return (*plan)->replace(QStringLiteral("material"), material);
    };
    return inEinemLevel(sitzung, {kPlar, kPlan}, arbeit, mitQueueWort());
}

Status plan_TgrupSpeichern(Session &sitzung, const QString &auft_nr, int plan_nr)
{
    auto taetigkeiten = sitzung.cursorOrError(kTaetigkeiten);
    if (!taetigkeiten)
        return taetigkeiten.error();
    auto plan = sitzung.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    Cursor &t = **taetigkeiten;
    // A cursor that stands on no row, for example after a scan to its end, is put back on the
    // first one before the memo is read.
    if (!t.onRow())
        if (const Status s = t.first(); !s)
            return s;
    if (!t.onRow())
        return {};
    const QString memo = t.text("aartmemo");
    const auto arbeit = [&]() -> Status {
        auto f = planSuchen(**plan, auft_nr, plan_nr);
        if (!f)
            return f.error();
        if (!*f)
            return verweigert(QStringLiteral("Die Planung %1 des Auftrags %2 ist nicht mehr vorhanden.")
                                  .arg(plan_nr)
                                  .arg(auft_nr.trimmed()));
        // The memo alone decides the flag here, whereas plan_speichern also counts a filled
        // tgrup_nr. When both are called for one plan, the later call determines `tgrup`.
        return (*plan)->replace({{QStringLiteral("aartmemo"), memo}, {QStringLiteral("tgrup"), !memo.trimmed().isEmpty()}});
    };
    return inEinemLevel(sitzung, {kPlan}, arbeit, mitQueueWort());
}

// Whether the archive holds any bytes decides the whole course: with bytes the attachment row is
// written and the flag set, without them the row is deleted and the flag cleared.
Status plan_AnlagenSpeichern(Session &sitzung, const QString &auft_nr, int plan_nr)
{
    auto anlagen = sitzung.cursorOrError(QStringLiteral("curAnlagen"));
    if (!anlagen)
        return anlagen.error();
    auto anla = sitzung.cursorOrError(kAnla);
    if (!anla)
        return anla.error();
    auto plan = sitzung.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    Cursor &c = **anlagen;
    if (!c.onRow())
        if (const Status s = c.first(); !s)
            return s;
    // Without a row in curAnlagen the value is an invalid QVariant, which becomes empty bytes
    // below. A cursor with no rows thus has the same effect as an empty archive: the stored
    // attachment is deleted.
    const QVariant archiv = c.onRow() ? c.value(QStringLiteral("anlagen")) : QVariant();
    // The field may arrive as bytes or as text. Bytes are taken unchanged, since a detour through
    // QString could damage binary content; anything else is stored as UTF-8.
    const QByteArray bytes = archiv.typeId() == QMetaType::QByteArray ? archiv.toByteArray() : archiv.toString().toUtf8();
    const QString bez = c.onRow() ? c.text("bez") : QString();
    const bool speichern = !bytes.isEmpty();

    const auto arbeit = [&]() -> Status {
        auto f = planSuchen(**plan, auft_nr, plan_nr);
        if (!f)
            return f.error();
        if (!*f)
            return verweigert(QStringLiteral("Die Planung %1 des Auftrags %2 ist nicht mehr vorhanden.")
                                  .arg(plan_nr)
                                  .arg(auft_nr.trimmed()));
        Cursor &a = **anla;
        if (const Status s = a.setOrder(QStringLiteral("auftanla_1")); !s)
            return s;
        auto da = a.seek(vz::plan::planSchluessel(auft_nr, plan_nr), SeekMode::Exact, false);
        if (!da)
            return da.error();
        if (speichern) {
            const RowValues werte = {{QStringLiteral("bez"), bez}, {QStringLiteral("anlagen"), bytes}};
            // The key fields are needed only for a new row; an existing one was found by them and
            // keeps them.
            if (const Status s = *da ? a.replace(werte)
                                     : a.append({{QStringLiteral("auft_nr"), auft_nr},
                                                 {QStringLiteral("plan_nr"), plan_nr},
                                                 {QStringLiteral("bez"), bez},
                                                 {QStringLiteral("anlagen"), bytes}});
                !s)
                return s;
        } else if (*da) {
            if (const Status s = a.remove(); !s)
                return s;
        }
        // Written in the same level as the attachment row, so flag and row are saved or rolled
        // back together.
        return (*plan)->replace(QStringLiteral("anlagen"), speichern);
    };
    if (speichern)
        glWaitWindow(QStringLiteral(" Anlagen werden gespeichert!"));
    const Status st = inEinemLevel(sitzung, {kPlan, kAnla}, arbeit, mitQueueWort());
    glWaitWindow(QString());
    return st;
}

// ---- changes of marked plans ------------------------------------------------------

Status plan_StatusSetzen(Session &sitzung, const QList<Plan> &plaene, int status, bool anfrageErledigen)
{
    auto plan = sitzung.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    // The table auft is required, reported to and saved only in this case; for other status
    // changes the caller need not have it open.
    const bool melden = anfrageErledigen && status == 9;
    Cursor *auft = nullptr;
    if (melden) {
        auto a = sitzung.cursorOrError(kAuft);
        if (!a)
            return a.error();
        auft = *a;
    }
    // the requests that are gone, named after the commit
    const auto fehlende = std::make_shared<qsizetype>(0);
    const auto arbeit = [&]() -> Status {
        return markierteAendern(
            **plan, plaene, false, [&] { return RowValues{{QStringLiteral("planstatus"), status}}; },
            [&]() -> Status {
                const qint64 anfrage = qint64((*plan)->number("anfrage_nr"));
                // The plan itself already has its new status at this point; a request number of 0
                // means there is no request to report to.
                if (!melden || anfrage == 0)
                    return {};
                if (const Status s = auft->setOrder(QStringLiteral("auft_1")); !s)
                    return s;
                auto da = auft->seek(anfrage, SeekMode::Exact, false);
                if (!da)
                    return da.error();
                if (!*da) {
                    // Only counted, because a message box must not appear while the level holds
                    // its locks. The plan keeps its new status, and after the commit one message
                    // is shown per missing request.
                    ++*fehlende;
                    return {};
                }
                const QDateTime jetzt = vz::Clock::now();
                const QString user = ProjektUmgebung().text("user_nr").trimmed();
                // The new entry is put in front of the old feedback text, so the newest stands on
                // top and closing again adds another block. The old text is read from the auft row
                // that the seek above has just found.
                const QString text = QStringLiteral("----------") + jetzt.date().toString(u"dd.MM.yyyy")
                    + QStringLiteral(" - ") + jetzt.time().toString(u"hh:mm:ss") + QStringLiteral(" --- ") + user
                    + u'\r' + QStringLiteral("Erledigt durch Planung ")
                    + QString::number(int((*plan)->number("plan_nr"))) + u'\r' + auft->text("ruecktext").trimmed();
                // bhmeldextern is given no session, so this scope makes `sitzung` the current one
                // until the end of the block.
                const vz::db::CurrentSessionScope eigene(sitzung);
                bhmeldextern(double(anfrage), (*plan)->text("auft_nr"), 7, user, text, jetzt.date(), QString());
                return {};
            });
    };
    // auft belongs to the list when requests are reported, so that its rows are saved, or
    // reverted, together with the plans.
    QStringList aliases = {kPlan};
    if (melden)
        aliases.append(kAuft);
    return inEinemLevel(sitzung, aliases, arbeit, mitQueueWort([fehlende] {
                            for (qsizetype i = 0; i < *fehlende; ++i)
                                glMeldung(QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"));
                        }));
}

Status plan_TermineSetzen(Session &sitzung, const QList<Plan> &plaene, const QDate &von, const QDate &bis)
{
    // Both days are written as given. The rule of the stores that an end day fills a missing start
    // day does not apply here, so the caller has to pass the pair complete.
    return einfacheAenderung(sitzung, plaene, true,
                             {{QStringLiteral("vonplandat"), von}, {QStringLiteral("bisplandat"), bis}});
}

Status plan_PersonenSetzen(Session &sitzung, const QList<Plan> &plaene, const QString &anpers_nr,
                           const QString &anpers_nr2)
{
    return einfacheAenderung(sitzung, plaene, true,
                             {{QStringLiteral("anpers_nr"), anpers_nr}, {QStringLiteral("anpers_nr2"), anpers_nr2}});
}

Status plan_DruckdatSetzen(Session &sitzung, const QList<Plan> &plaene, const QDate &druckdat)
{
    return einfacheAenderung(sitzung, plaene, false, {{QStringLiteral("druckdat"), druckdat}});
}

Status plan_Loeschen(Session &sitzung, const QList<Plan> &plaene)
{
    auto plan = sitzung.cursorOrError(kPlan);
    if (!plan)
        return plan.error();
    auto plar = sitzung.cursorOrError(kPlar);
    if (!plar)
        return plar.error();
    auto anla = sitzung.cursorOrError(kAnla);
    if (!anla)
        return anla.error();
    const auto geloescht = std::make_shared<QList<Plan>>();
    const auto arbeit = [&]() -> Status {
        for (const Plan &p : plaene) {
            // The dependent rows go before the plan is looked up, so attachments and lines left
            // over from a plan that is already gone are removed as well.
            for (const auto &[c, tag] : {std::pair{*anla, QStringLiteral("auftanla_1")},
                                         std::pair{*plar, QStringLiteral("auftplar_1")}}) {
                auto saetze = planZeilen(*c, tag, p.auft_nr, p.plan_nr);
                if (!saetze)
                    return saetze.error();
                if (const Status s = c->removeRecords(*saetze); !s)
                    return s;
            }
            auto f = planSuchen(**plan, p.auft_nr, p.plan_nr);
            if (!f)
                return f.error();
            if (!*f)
                continue;
            if (const Status s = (*plan)->remove(); !s)
                return s;
            // Only plans actually found and removed are noted, and just these are later deleted
            // from the web database.
            geloescht->append(p);
        }
        return {};
    };
    return inEinemLevel(sitzung, {kAnla, kPlar, kPlan}, arbeit, mitQueueWort([geloescht] {
                            // This return leaves only the inner step, so the queue word is still
                            // set. With nothing deleted or the mirror off, no connection is
                            // opened.
                            if (geloescht->isEmpty() || !planintern::spiegelAn())
                                return;
                            const int h = glSQLConnect(ProjektUmgebung().text("odbcweb").trimmed());
                            if (h == -1)
                                return;
                            for (const Plan &p : std::as_const(*geloescht))
                                plan_deleteWEB(p.auft_nr, p.plan_nr, h);
                            glSQLDisconnect(h);
                        }));
}

// ---- closing by bookings ----------------------------------------------------------

Status plan_StatErledigt(Session &sitzung, const QString &pcauft_nr, std::optional<int> pnplan_nr)
{
    Query q(QStringLiteral("UPDATE {auftplan} SET \"planstatus\" = 9, \"datplanerl\" = ?, \"user_nrerl\" = ? "
                           "WHERE \"auft_nr\" = ?"),
            {vz::Clock::today(), ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed(), pcauft_nr.trimmed()});
    // The condition goes at the end of the statement and its value to the end of the list, which
    // keeps the placeholders in step: for plan 3 the values are today, the user, the order number
    // and 3.
    if (pnplan_nr)
        q.append(QStringLiteral(" AND \"plan_nr\" = ?"), {*pnplan_nr});
    Transaction t(sitzung);
    if (!t.ok())
        return t.status();
    if (auto r = sitzung.execute(q); !r)
        return r.error();
    return t.commit();
}
