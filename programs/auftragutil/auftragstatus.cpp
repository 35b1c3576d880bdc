/*
 * Takes a list of work orders through one status action and hands back a result per order together
 * with the collected reply mails. statusAendern is the entry: for an order it opens a transaction
 * level, decides from the stored header whether the action applies, changes buffered rows through
 * the helpers here, writes them and commits. Log line, web row, notice and mail lines come after
 * the commit, when no level is open. The caller asks planeSchliessenFragen beforehand, passes the
 * answer in the options, and calls mailsSenden with the collected mails at the end.
 */
#include "programs/auftragutil/auftragstatus.h"

#include "platform/core/clock.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/glutil/glmail.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

namespace vz::auftrag {
namespace {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Error;
using vz::db::Status;

// The one hook of the process, kept in a function-local static so that it exists on first use. It
// starts empty, and statusAendern tests for that before calling it.
std::function<Status(const QString &)> &pruefpunkt()
{
    static std::function<Status(const QString &)> p;
    return p;
}

// Both the write and the revert in statusAendern use this list. A further table changed inside the
// level has to be added here, or its buffered rows are neither saved nor dropped with the others.
const QStringList kTabellen{QStringLiteral("auftkopf"), QStringLiteral("auftplan"), QStringLiteral("auftdisp"),
                            QStringLiteral("auft")};

Status fehlt(const QString &alias)
{
    return Error{1, QStringLiteral("Die Tabelle '%1' ist nicht geöffnet.").arg(alias), {}, {}};
}

// Answers the first failed status, or ok when none failed. The list's elements are evaluated
// before the call, so a later step has already run even if an earlier one failed; steps that
// depend on each other need separate `st.ok()` tests.
Status ersterFehler(std::initializer_list<Status> schritte)
{
    for (const Status &s : schritte)
        if (!s.ok())
            return s;
    return {};
}

// Every plan of the order not yet in 9 takes 9, in the buffered `auftplan`.
Status planeSchliessen(vz::db::Session &s, const QString &auftNr)
{
    Cursor *plan = s.cursor(QStringLiteral("auftplan"));
    if (!plan)
        return fehlt(QStringLiteral("auftplan"));
    // The cursor belongs to the caller's session, so its filter is kept and put back after the
    // loop.
    const Condition vorher = plan->filter();
    // If setting the filter fails, `st` carries that error into the loop head, which then ends
    // without reading a row.
    Status st = plan->setFilter(Condition::eq(QStringLiteral("auft_nr"), auftNr));
    for (st = st.ok() ? plan->first() : st; st.ok() && !plan->eof(); st = plan->skip())
        if (plan->value(QStringLiteral("planstatus")).toInt() != 9)
            if (Status r = plan->replace(QStringLiteral("planstatus"), 9); !r.ok())
                return r;
    const Status zurueck = plan->setFilter(vorher);
    // An error from reading the plans takes precedence over one from restoring the filter.
    return st.ok() ? zurueck : st;
}

// A copy of what the notice and the mail line need from the request row, so that both can be
// produced after the commit without reading `auft` again.
struct Anfrage {
    qint64 nr = 0;
    int status = 0;
    QString adresse, text;
    // With this set, only `nr` is filled besides it, and statusAendern shows a notice instead of
    // adding a mail line.
    bool fehlt = false;
};

// The request's feedback in the buffered `auft` (bhmeldextern), and what the
// mail line takes from it.
std::optional<Anfrage> rueckmelden(vz::db::Session &s, const QString &auftNr, qint64 anfrageNr, int status,
                                   const QString &userNr, const QDate &fertig, const QDate &arbErledigt)
{
    Cursor *auft = s.cursor(QStringLiteral("auft"));
    if (!auft)
        return std::nullopt;
    const auto gefunden = auft->seek(QVariant(anfrageNr));
    if (!gefunden || !*gefunden) {
        // reported after the commit: no box waits inside the level
        Anfrage a;
        a.nr = anfrageNr;
        a.fehlt = true;
        return a;
    }
    bhmeldextern(double(anfrageNr), auftNr, status, userNr, QString(), fertig, QString(), arbErledigt);
    Anfrage a;
    a.nr = anfrageNr;
    // Read after bhmeldextern, so the mail subject follows the status the row then holds and not
    // the `status` argument passed in.
    a.status = auft->value(QStringLiteral("status")).toInt();
    a.adresse = auft->value(QStringLiteral("rueckemail")).toString().trimmed();
    a.text = auft->value(QStringLiteral("auft_text")).toString();
    return a;
}

} // namespace

// Orders that were not found or did not qualify for the action carry no error, so they are missing
// here too; they show only as `geaendert` false.
QStringList Statuslauf::fehlgeschlagen() const
{
    QStringList out;
    for (const Auftragsergebnis &e : auftraege)
        if (!e.fehler.isEmpty())
            out.append(e.auftNr.trimmed() + QStringLiteral(": ") + e.fehler);
    return out;
}

void setPruefpunkt(std::function<Status(const QString &)> p)
{
    pruefpunkt() = std::move(p);
}

bool planeSchliessenFragen()
{
    // Other installations close the plans without asking, which matches the default of
    // Statusoptionen::planeSchliessen.
    if (!vz::istInstallation(vz::Installation::PlanAbschlussFrage))
        return true;
    return glFrageJN(QStringLiteral("Sollen die Planungen für diesen Auftrag und eventuelle Planbudgets auf den Status ")
                         + bhPlanStatus(9).toUpper() + QStringLiteral(" gesetzt werden?"),
                     false);
}

// 6, 7 and 9 are the feedback codes statusAendern passes for release, closing and work done.
// Another status gives the bare prefix without a date.
QString mailBetreff(int anfrageStatus, const QDate &heute)
{
    QString wort;
    switch (anfrageStatus) {
    case 6:
        wort = QStringLiteral("Auftrag auf Status IN ARBEIT zurückgesetzt !");
        break;
    case 7:
        wort = QStringLiteral("Auftrag ERLEDIGT!");
        break;
    case 9:
        wort = QStringLiteral("Auftrag ARBEIT ERLEDIGT!");
        break;
    default:
        return QStringLiteral("Vazido Rückmeldung: ");
    }
    return QStringLiteral("Vazido Rückmeldung: ") + wort + QStringLiteral(" - ") + heute.toString(QStringLiteral("dd.MM.yyyy"));
}

void mailZeile(QList<Rueckmail> &mails, const QString &adresse, int anfrageStatus, qint64 anfrageNr,
               const QString &auftNr, const QString &anfrageText)
{
    const QString an = adresse.trimmed();
    if (an.isEmpty())
        return;
    // Comparing trimmed addresses keeps one mail per address, so two orders of the same requester
    // become two lines of one mail.
    Rueckmail *mail = nullptr;
    for (Rueckmail &m : mails)
        if (m.adresse == an)
            mail = &m;
    if (!mail) {
        mails.append({an, mailBetreff(anfrageStatus, vz::Clock::today()), {}});
        // The pointer is taken only after the append, because growing the list may move its
        // elements.
        mail = &mails.last();
    }
    // The number is padded to six places so that lines align: 123 becomes three blanks and "123",
    // while a longer number is kept whole.
    QString zeile = QStringLiteral("- Anfrage: ") + QString::number(anfrageNr).rightJustified(6) + QStringLiteral("     ");
    if (!auftNr.trimmed().isEmpty())
        zeile += QStringLiteral("Auftrag: ") + auftNr.trimmed() + QStringLiteral("     ");
    zeile += glMemofilter(anfrageText).trimmed().left(150) + QStringLiteral("\n\r");
    mail->text += zeile;
}

// A mail that could not be sent does not stop the rest; the caller finds the number of failures by
// comparing the result with the size of the list.
int mailsSenden(const QList<Rueckmail> &mails, const QString &art)
{
    int gesendet = 0;
    for (const Rueckmail &m : mails)
        if (glMailVerschickt(glMailTo(m.adresse, m.betreff, m.text, QString(), art)))
            ++gesendet;
    return gesendet;
}

Statuslauf statusAendern(vz::db::Session &s, Statusaktion aktion, const QStringList &auftraege,
                         const Statusoptionen &o)
{
    // bhDispositionenErledigen and bhmeldextern are called without a session argument, so the
    // caller's session has to be the current one during the run.
    vz::db::CurrentSessionScope aktuell(s);
    projektumgebung &env = ProjektUmgebung();
    Statuslauf lauf;
    Cursor *kopf = s.cursor(QStringLiteral("auftkopf"));
    for (const QString &roh : auftraege) {
        Auftragsergebnis e;
        e.auftNr = roh.trimmed();
        // Without the header table no level is opened, and every order of the list comes back with
        // this error.
        if (!kopf) {
            e.fehler = fehlt(QStringLiteral("auftkopf")).error().text;
            lauf.auftraege.append(e);
            continue;
        }
        std::optional<Anfrage> anfrage;
        bool dauer = false;
        Status st;
        {
            // The inner block ends the level before the failure handling and the follow-up work
            // below, so no message box can hold a transaction open.
            vz::db::Transaction level(s);
            st = level.status();
            bool aendern = false;
            if (st.ok()) {
                const auto gefunden = kopf->seek(e.auftNr);
                if (!gefunden)
                    st = gefunden.status();
                else if (*gefunden) {
                    const int status = kopf->value(QStringLiteral("status")).toInt();
                    // The stored status is noted before the decision, so an order left alone still
                    // reports its real state: closing one already in 3 gives status 3, `geaendert`
                    // false and no error.
                    e.status = status;
                    switch (aktion) {
                    case Statusaktion::Abschliessen:
                    case Statusaktion::ArbeitErledigt:
                        // A closed order is not closed twice and cannot fall back from 3 to 5 this
                        // way; an order in 5 can still go to 3.
                        aendern = status != 3;
                        break;
                    case Statusaktion::Freigeben:
                        aendern = status == 3 || status == 5;
                        break;
                    default:
                        // The change of kind is allowed in any status and leaves the status as it
                        // is.
                        aendern = true;
                    }
                }
            }
            if (st.ok() && aendern) {
                // Read before the switch, since the actions overwrite the header; `dauer` keeps
                // the kind for the log line after the commit.
                const bool kz = kopf->value(QStringLiteral("kz")).toBool();
                const bool typ = kopf->value(QStringLiteral("typ")).toBool();
                const qint64 anfrageNr = kopf->value(QStringLiteral("anfrage_nr")).toLongLong();
                const QString userNr = kopf->value(QStringLiteral("user_nr")).toString();
                dauer = kz;
                switch (aktion) {
                case Statusaktion::Abschliessen:
                    e.status = 3;
                    st = ersterFehler({kopf->replace({{QStringLiteral("status"), 3},
                                                      {QStringLiteral("anzeige"), QStringLiteral("9")},
                                                      {QStringLiteral("erldat"), o.datum}})});
                    if (st.ok() && o.planeSchliessen)
                        st = planeSchliessen(s, e.auftNr);
                    if (st.ok())
                        st = bhDispositionenErledigen(e.auftNr, o.datum);
                    if (st.ok() && anfrageNr != 0)
                        anfrage = rueckmelden(s, e.auftNr, anfrageNr, 7, userNr, o.datum, {});
                    break;
                case Statusaktion::ArbeitErledigt:
                    e.status = 5;
                    st = kopf->replace({{QStringLiteral("status"), 5}, {QStringLiteral("datarberl"), o.datum}});
                    if (st.ok() && anfrageNr != 0)
                        anfrage = rueckmelden(s, e.auftNr, anfrageNr, 9, userNr, {}, o.datum);
                    if (st.ok() && o.planeSchliessen)
                        st = planeSchliessen(s, e.auftNr);
                    break;
                case Statusaktion::Freigeben: {
                    // An order with `anfrage_nr` 4711 goes back to 4, one with 0 to 2.
                    e.status = anfrageNr != 0 ? 4 : 2;
                    // `kz` is tested first, so an order with both `kz` and `typ` set gets "2".
                    const QString anzeige = kz ? QStringLiteral("2") : typ ? QStringLiteral("3") : QStringLiteral("1");
                    const QDate fertig = kopf->value(QStringLiteral("fertigdat")).toDate();
                    // An invalid QDate empties both dates; `fertigdat` stays and goes along with
                    // the feedback.
                    st = kopf->replace({{QStringLiteral("status"), e.status},
                                        {QStringLiteral("anzeige"), anzeige},
                                        {QStringLiteral("erldat"), QDate()},
                                        {QStringLiteral("datarberl"), QDate()}});
                    if (st.ok() && anfrageNr != 0)
                        anfrage = rueckmelden(s, e.auftNr, anfrageNr, 6, userNr, fertig, {});
                    break;
                }
                case Statusaktion::InEinzel:
                case Statusaktion::InDauer: {
                    const bool nachDauer = aktion == Statusaktion::InDauer;
                    st = kopf->replace({{QStringLiteral("kz"), nachDauer},
                                        {QStringLiteral("anzeige"), nachDauer ? QStringLiteral("2") : QStringLiteral("1")}});
                    break;
                }
                }
                if (st.ok())
                    st = s.tableUpdate(kTabellen, vz::db::SaveLevel::Caller);
                // The hook runs between writing and commit, so its error takes the same rollback
                // path as a failed write.
                if (st.ok() && pruefpunkt())
                    st = pruefpunkt()(e.auftNr);
                if (st.ok())
                    st = level.commit();
                if (st.ok())
                    e.geaendert = true;
            }
            // Also reached when the commit itself or opening the level failed.
            if (!st.ok())
                level.abandon();
        }
        if (!st.ok()) {
            // The rollback does not clear the buffered rows; left pending, they would be written
            // by the next order's tableUpdate.
            s.abandonChanges(kTabellen);
            e.fehler = st.error().text;
            e.geaendert = false;
            // A rolled-back order must cause neither a notice nor a mail line.
            anfrage.reset();
        }
        if (e.geaendert) {
            if (aktion == Statusaktion::Abschliessen && dauer)
                glLogbuch(QStringLiteral("Dauerauftrag erledigt: ") + e.auftNr);
            if ((aktion == Statusaktion::Abschliessen || aktion == Statusaktion::ArbeitErledigt)
                && env.text(QStringLiteral("Mobil")).trimmed() == u"1") {
                const auto wieder = kopf->seek(e.auftNr);
                if (wieder && *wieder)
                    glPruefeWebdatenbank(QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), e.auftNr);
            }
            // A missing request does not hold up the order: its new status is already committed,
            // and the user is only told that no feedback was possible.
            if (anfrage && anfrage->fehlt)
                glMeldung(QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"));
            else if (o.mitMail && anfrage)
                mailZeile(lauf.mails, anfrage->adresse, anfrage->status, anfrage->nr, e.auftNr, anfrage->text);
        }
        lauf.auftraege.append(e);
    }
    return lauf;
}

} // namespace vz::auftrag
