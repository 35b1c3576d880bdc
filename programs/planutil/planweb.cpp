// The mirror of plans in the web table `mob_plan` and the mobile memo.

#include "programs/planutil/planutil.h"
#include "programs/planutil/planutil_p.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Session;

namespace {

// The trimmed setting names the data source that Verbindung opens when its caller brings no
// connection.
QString datenquelle()
{
    return ProjektUmgebung().text("odbcweb").trimmed();
}

// Cuts the order number to 20 characters and fills it with blanks to exactly 20, so "A-17" becomes
// those four characters plus 16 blanks. INSERT, UPDATE, COUNT and DELETE on `mob_plan` use this
// one form, so a row written here is found again under the same key.
QString auftragBreit(const QString &auft_nr)
{
    return vz::db::padText(QStringView(auft_nr).left(20), 20);
}

// A connection for one call, or the caller's.
class Verbindung {
public:
    // A negative `gegeben` asks for a connection of its own, 0 and above is taken as the caller's
    // open handle. A connect that fails shows up as handle -1, which the callers test before their
    // first statement.
    explicit Verbindung(int gegeben) : m_eigen(gegeben < 0), m_h(gegeben < 0 ? glSQLConnect(datenquelle()) : gegeben) {}
    ~Verbindung()
    {
        // Only a connection opened here is closed here; the caller's stays open for its further
        // calls.
        if (m_eigen)
            glSQLDisconnect(m_h);
    }
    // A copy would disconnect the same handle a second time, hence neither copying nor assignment.
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;
    int handle() const { return m_h; }

private:
    bool m_eigen;
    int m_h;
};

// The device of the responsible person: `unit_nr` of the first `mob_unit`
// row of that person ("" when there is none).
QString geraet(Session &s, const QString &pers_nr)
{
    // The order by `vz_recno` fixes which device counts as the first when a person has several
    // rows.
    const auto r = s.query(Query(QStringLiteral("SELECT \"unit_nr\" FROM {mob_unit} WHERE \"pers_nr\" = ? "
                                                "ORDER BY \"vz_recno\""),
                                 {vz::db::trimRight(pers_nr)}));
    if (!r) {
        // A failed read is reported and then treated like a person without a device: the plan
        // still goes to the web table, with an empty `unit_nr`.
        glDatenfehler(r.error());
        return QString();
    }
    return r->rows.isEmpty() ? QString() : r->rows.front().value(0).toString();
}

// Whether the web table holds the plan's row (after an update, which counts
// only the rows it changed).
bool webZeileDa(Session &s, int h, const QString &auft, int plan_nr)
{
    // The alias under which the count lands in the session; it is closed again below, so it exists
    // only during this call.
    static const QString kZahl = QStringLiteral("curMobPlanZahl");
    // The result cursor is looked up in `s` afterwards, so `s` has to be the current session while
    // glSQLExec runs.
    const vz::db::CurrentSessionScope eigene(s);
    // A failed count answers false, like a missing row, and the plan is then not marked as
    // exported.
    if (!glSQLExec(h, QStringLiteral("SELECT COUNT(*) AS anzahl FROM mob_plan WHERE auft_nr = ? AND plan_nr = ?"),
                   kZahl, {auft, plan_nr}))
        return false;
    const Cursor *c = s.cursor(kZahl);
    const bool da = c && c->number("anzahl") > 0;
    s.close(kZahl);
    return da;
}

// `exportiert` in the stored plan, in a save of its own; the caller's cursor
// shows it when it stands on the plan with nothing pending there.
void alsExportiertSpeichern(Session &s, Cursor &plan, const QString &auft, int plan_nr)
{
    // A direct UPDATE on the table, not a change through `plan`, so edits pending in the caller's
    // buffer are not saved along with the flag.
    const auto r = s.execute(Query(QStringLiteral("UPDATE {auftplan} SET \"exportiert\" = ? WHERE \"auft_nr\" = ? "
                                                  "AND \"plan_nr\" = ?"),
                                   {true, vz::db::trimRight(auft), plan_nr}));
    if (!r) {
        glSpeicherfehlerMelden(r.error());
        return;
    }
    // The refresh fetches the new flag into the caller's row. With changes pending on that row it
    // is skipped, and the cursor goes on showing the earlier `exportiert` value.
    if (plan.onRow() && !plan.changedRows().contains(plan.recno()))
        if (const vz::db::Status st = plan.refresh(); !st)
            glDatenfehler(st.error());
}

} // namespace

// Returns false only when there is no connection (handle -1). A plan that can't be found, a failed
// lookup and a refused web statement give true, the failures after a message to the user. Mode "N"
// inserts, any other mode updates. The call moves the caller's `auftplan` cursor, since the plan
// is sought in it.
bool plan_speichernWEB(Session &sitzung, const QString &pnmodus, const QString &pcauft_nr, int pnplan_nr,
                       int verbindung)
{
    const auto offen = sitzung.cursorOrError(QStringLiteral("auftplan"));
    if (!offen) {
        glDatenfehler(offen.error());
        return true;
    }
    Cursor *plan = *offen;
    const auto gefunden = planintern::planSuchen(*plan, pcauft_nr, pnplan_nr);
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return true;
    }
    // No such plan means nothing to mirror; as the connection is opened further down, none is made
    // for this case.
    if (!*gefunden)
        return true;
    const QString auft = auftragBreit(pcauft_nr);
    const QString unit = geraet(sitzung, plan->text("anpers_nr"));
    const QString text = glZeichenFilter(plan->text("text"));
    const QDateTime jetzt = vz::Clock::now();

    // Lives until the end of the function, so the write and the count after it run over the same
    // handle.
    const Verbindung v(verbindung);
    if (v.handle() == -1)
        return false;
    const bool neu = pnmodus == QLatin1String("N");
    bool geschrieben = false;
    if (neu) {
        glWaitWindow(QStringLiteral(" Neue Planung an WEB übergeben!"));
        // A new row starts with `erledigt` 0 and with 20 blanks in `uhst_nr` and `fuma_nr`. The 13
        // values go by position, so a new column needs its value at the same place in the list.
        geschrieben = glSQLExec(v.handle(),
                                QStringLiteral("INSERT INTO mob_plan (plan_nr, auft_nr, text, auser_name, datum, "
                                               "aart_nr, obje_nr, kost_nr, uhst_nr, wichtig, erledigt, fuma_nr, "
                                               "unit_nr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {}, {pnplan_nr, auft, text, plan->text("user_name"), jetzt, plan->text("aart_nr"),
                                     plan->text("obje_nr"), plan->text("kost_nr"), QString(20, u' '),
                                     int(plan->number("wichtig")), 0, QString(20, u' '), unit});
        if (!geschrieben)
            glMeldung(QStringLiteral("WEB-Datenbank konnte nicht aktualisiert werden! - Fehler wurde im Logbuch "
                                     "protokolliert."));
    } else {
        glWaitWindow(QStringLiteral(" Änderung Planung an WEB übergeben!"));
        // The update leaves `auser_name`, `datum`, `uhst_nr` and `fuma_nr` as the insert set them.
        // `erledigt` now follows the rounded `planstatus`.
        const bool ok = glSQLExec(v.handle(),
                                  QStringLiteral("UPDATE mob_plan SET text = ?, aart_nr = ?, obje_nr = ?, kost_nr = ?, "
                                                 "wichtig = ?, erledigt = ?, unit_nr = ? WHERE auft_nr = ? AND "
                                                 "plan_nr = ?"),
                                  {}, {text, plan->text("aart_nr"), plan->text("obje_nr"), plan->text("kost_nr"),
                                       int(plan->number("wichtig")), qRound(plan->number("planstatus")), unit, auft,
                                       pnplan_nr});
        if (!ok)
            glMeldung(QStringLiteral("WEB-Datenbank konnte nicht aktualisiert werden! - Fehler wurde im Logbuch "
                                     "protokolliert."));
        // An UPDATE also succeeds when it meets no row, so the row itself is looked for. If it is
        // missing nothing is inserted instead, and the plan stays unmarked.
        geschrieben = ok && webZeileDa(sitzung, v.handle(), auft, pnplan_nr);
    }
    // The flag follows the web write, so a failed transfer never sets it.
    if (geschrieben)
        alsExportiertSpeichern(sitzung, *plan, auft, pnplan_nr);
    glWaitWindow(QString());
    return true;
}

// As in plan_speichernWEB, false means only that there was no connection; a refused DELETE is
// reported and still returns true. The stored plan and its `exportiert` flag are not touched.
bool plan_deleteWEB(const QString &pcauft_nr, int pnplan_nr, int verbindung)
{
    const Verbindung v(verbindung);
    if (v.handle() == -1)
        return false;
    glWaitWindow(QStringLiteral(" Löschen Planung aus WEB!"));
    if (!glSQLExec(v.handle(), QStringLiteral("DELETE FROM mob_plan WHERE auft_nr = ? AND plan_nr = ?"), {},
                   {auftragBreit(pcauft_nr), pnplan_nr}))
        glMeldung(QStringLiteral("WEB-Datenbank konnte nicht aktualisiert werden! - Der Fehler wurde im Logbuch "
                                 "protokolliert."));
    glWaitWindow(QString());
    return true;
}

// ---- the mobile memo -----------------------------------------------------------

namespace vz::plan {

// Splits the memo into key and value pairs in memo order, keeping repeated keys. The line "pfad =
// a=b" is cut at its first "=" and gives the key "pfad" and the value " a=b".
QList<std::pair<QString, QString>> mobminiEintraege(const QString &memo)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &zeile : umgebung::MemoZeilen(memo)) {
        const QString t = zeile.trimmed();
        // Counted after trimming: "a=1" has 3 characters and is dropped, "ab=1" has 4 and passes.
        // A leading semicolon marks a remark.
        if (t.size() <= 3 || t.startsWith(u';'))
            continue;
        if (t.startsWith(u'[') && t.endsWith(u']'))
            continue; // a section: no effect
        const qsizetype gleich = t.indexOf(u'=');
        if (gleich < 0)
            continue;
        const QString key = t.left(gleich).trimmed();
        // A line such as "=wert" has no name to set and is passed over.
        if (key.isEmpty())
            continue;
        // The key is trimmed, while the value keeps blanks directly after the "=".
        out.append({key, t.mid(gleich + 1)});
    }
    return out;
}

} // namespace vz::plan

void plan_mobminiLesen(Session &sitzung)
{
    const auto def = sitzung.tableDef(QStringLiteral("info"));
    if (!def || !def->field(u"mobmini"))
        return; // an installation record without the mobile memo
    // Only the first record by `vz_recno` is used, even if the table holds more.
    const auto r = sitzung.query(Query(QStringLiteral("SELECT \"mobmini\" FROM {info} ORDER BY \"vz_recno\"")));
    if (!r) {
        glError(r.error().number, r.error().text);
        return;
    }
    if (r->rows.isEmpty())
        return;
    projektumgebung &env = ProjektUmgebung();
    for (const auto &[key, wert] : vz::plan::mobminiEintraege(r->rows.front().value(0).toString())) {
        // Compared without regard to case, so "KeinPasswort" is caught as well. Other keys go into
        // the project environment unchecked.
        if (key.compare(QLatin1String("keinpasswort"), Qt::CaseInsensitive) == 0) {
            // the login is never switched off from the installation record
            glLogbuch(QStringLiteral("Der Eintrag keinpasswort der mobilen Einstellungen (info.mobmini) wird nicht "
                                     "übernommen."));
            continue;
        }
        env.set(key, wert);
    }
}
