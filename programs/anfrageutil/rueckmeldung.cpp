/*
 * Carries out the desk's answers to a request through one shared routine. rueckmelden, ablehnen,
 * freigeben and arbeitErledigt fill a Schritt with what differs, and ausfuehren runs it: find the
 * row, compare its status, set the feedback status, report through bhmeldextern, run the extra
 * writes, flush, commit. A run that stops before the commit abandons the level and drops the
 * buffers of the step's tables. The Aktionsergebnis that comes back holds what the mail functions
 * need, so mails are put together from committed results.
 */
#include "programs/anfrageutil/rueckmeldung.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <functional>
#include <memory>

namespace vz::anfr {

namespace {

using vz::db::Cursor;
using vz::db::Session;
using vz::db::Status;

const QString kFehlt = QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!");

// The cursor of `alias` in the session (opened on its table when missing),
// ordered by `tag`.
vz::db::Result<Cursor *> tabelle(Session &s, const QString &alias, const QString &tag)
{
    Cursor *c = s.cursor(alias);
    if (!c) {
        auto neu = s.use(alias);
        if (!neu)
            return neu.error();
        c = *neu;
    }
    // Seeks depend on the active order, so a cursor the form left on another tag is switched here
    // and stays switched afterwards.
    if (c->order().compare(tag, Qt::CaseInsensitive) != 0)
        if (const Status st = c->setOrder(tag); !st)
            return st.error();
    return c;
}

// What one action does differently from the others; the defaults describe a plain report on the
// request row alone.
struct Schritt {
    int status = -1;          // the status to report; -1: the present one
    bool stornierenLoeschen = false;
    QString statNr;           // set before the report
    QDate fertig, arbErledigt;
    bool erfolgszeile = false;
    // further writes inside the level (work done's order and plans)
    std::function<Status(Session &, Aktionsergebnis &)> weiter;
    // Both the flush and the dropping of buffers go by this list, so a table that weiter writes
    // through a buffered cursor has to be named here.
    QStringList tabellen{QStringLiteral("auft")};
};

Aktionsergebnis ausfuehren(Session &s, const Anfrageaktion &a, const Schritt &schritt)
{
    vz::db::CurrentSessionScope aktuell(s);
    Aktionsergebnis e;
    e.anfrageNr = a.anfrageNr;
    auto auft = tabelle(s, QStringLiteral("auft"), QStringLiteral("auft_1"));
    if (!auft) {
        e.meldung = auft.error().text;
        return e;
    }
    auto web = std::make_shared<std::optional<bool>>();
    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        // Kept apart from st: a missing or changed request stops the run without being a database
        // error, so st stays ok and the message set here survives to the end.
        bool weiter = st.ok();
        if (weiter) {
            const auto gefunden = (*auft)->seek(QVariant(a.anfrageNr));
            if (!gefunden) {
                st = gefunden.status();
                weiter = false;
            } else if (!*gefunden) {
                e.meldung = kFehlt;
                weiter = false;
            }
        }
        if (weiter) {
            Cursor &c = **auft;
            e.status = int(c.number(QStringLiteral("status")));
            // If the list showed 3 and the row now holds 8, nothing is written and veraendert
            // tells the caller to rebuild its list.
            if (e.status != a.statusGezeigt) {
                e.veraendert = true;
                e.meldung = veraendertMeldung();
                weiter = false;
            }
        }
        if (weiter) {
            Cursor &c = **auft;
            vz::db::RowValues vorher{{QStringLiteral("stat_nr"), schritt.statNr}};
            if (schritt.stornierenLoeschen)
                vorher.insert(QStringLiteral("stornieren"), false);
            st = c.replace(vorher);
            if (st.ok()) {
                const QString auftNr = c.trimmedText(QStringLiteral("auft_nr"));
                bhmeldextern(double(a.anfrageNr), auftNr, schritt.status < 0 ? e.status : schritt.status,
                             c.text(QStringLiteral("user_nr")), a.rueckText, schritt.fertig,
                             c.trimmedText(QStringLiteral("auft_typ")), schritt.arbErledigt,
                             [web](bool ok) { *web = ok; });
                // Read back because the report may keep another status than the one passed, as
                // with a request already in 9.
                e.status = int(c.number(QStringLiteral("status")));
                e.adresse = c.trimmedText(QStringLiteral("rueckemail"));
                e.anfrageText = c.text(QStringLiteral("auft_text"));
                e.auftNr = auftNr;
            }
            // Runs after auftNr is filled in, as the extra writes of arbeitErledigt look the order
            // up by it.
            if (st.ok() && schritt.weiter)
                st = schritt.weiter(s, e);
            if (st.ok())
                st = s.tableUpdate(schritt.tabellen, vz::db::SaveLevel::Caller);
            if (st.ok())
                st = level.commit();
            e.gespeichert = st.ok();
        }
        if (!e.gespeichert)
            level.abandon();
    }
    if (!e.gespeichert) {
        s.abandonChanges(schritt.tabellen);
        // With st still ok the message was set at the check that stopped the run and must not be
        // overwritten.
        if (!st.ok())
            e.meldung = st.error().text;
        return e;
    }
    // the web statement ran with the commit
    e.webOk = !web->has_value() || **web;
    // webOk is also true when no callback came; after a reported failure meldung stays empty even
    // for a step with erfolgszeile.
    e.meldung = schritt.erfolgszeile && e.webOk ? erfolgsmeldung() : QString();
    return e;
}

} // namespace

QString erfolgsmeldung()
{
    return QStringLiteral("Die Daten wurden erfolgreich zurückgemeldet!");
}

QString veraendertMeldung()
{
    return QStringLiteral("Die Anfrage wurde in der Zwischenzeit an einem anderen Arbeitsplatz geändert. "
                          "Die Anzeige wird aktualisiert!");
}

Aktionsergebnis rueckmelden(Session &s, const Anfrageaktion &a)
{
    // status stays at -1, so ausfuehren reports the status the row already has.
    Schritt schritt;
    schritt.statNr = a.statNr;
    schritt.fertig = a.bisDatum;
    schritt.erfolgszeile = true;
    return ausfuehren(s, a, schritt);
}

Aktionsergebnis ablehnen(Session &s, const Anfrageaktion &a)
{
    Schritt schritt;
    schritt.status = status::Abgelehnt;
    schritt.statNr = a.statNr;
    schritt.stornierenLoeschen = true;
    return ausfuehren(s, a, schritt);
}

Aktionsergebnis freigeben(Session &s, const Anfrageaktion &a)
{
    Schritt schritt;
    schritt.status = status::Freigegeben;
    schritt.statNr = a.statNr;
    return ausfuehren(s, a, schritt);
}

QList<Anfragemail> ablehnungMails(const Aktionsergebnis &e, const QDate &heute)
{
    QList<Anfragemail> mails;
    if (e.gespeichert && ProjektUmgebung().text(QStringLiteral("mail_auftrag_abgelehnt")).trimmed() == u"1")
        ablehnungZeile(mails, e.adresse, e.anfrageNr, e.anfrageText, heute);
    return mails;
}

QStringList Erledigtlauf::fehler() const
{
    QStringList out;
    for (const Aktionsergebnis &e : ergebnisse)
        if (!e.gespeichert && !e.meldung.isEmpty())
            out.append(e.meldung);
    return out;
}

Erledigtlauf arbeitErledigt(Session &s, const QList<Anfrageaktion> &anfragen, const QDate &datum, bool mitMail)
{
    Erledigtlauf lauf;
    // Each request gets its own level, so one failure leaves earlier ones committed and later ones
    // still tried.
    for (const Anfrageaktion &a : anfragen) {
        // requests outside 3 to 6 are passed over silently
        if (a.statusGezeigt < status::Freigegeben || a.statusGezeigt > status::InArbeit)
            continue;
        Schritt schritt;
        schritt.status = status::ArbeitErledigt;
        schritt.statNr = kStatArbeitErledigt;
        schritt.fertig = datum;
        schritt.arbErledigt = datum;
        schritt.tabellen = {QStringLiteral("auft"), QStringLiteral("auftkopf")};
        schritt.weiter = [datum, nr = a.anfrageNr](Session &sitzung, Aktionsergebnis &e) -> Status {
            if (!e.auftNr.isEmpty()) {
                auto kopf = tabelle(sitzung, QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"));
                if (!kopf)
                    return kopf.error();
                const auto gefunden = (*kopf)->seek(QVariant(e.auftNr));
                if (!gefunden)
                    return gefunden.status();
                // A missing order header is no error, and one with kz set keeps its status;
                // auftragskopf sets kz for standing orders.
                if (*gefunden && !(*kopf)->flag(QStringLiteral("kz")))
                    if (const Status st = (*kopf)->replace({{QStringLiteral("status"), 5},
                                                            {QStringLiteral("datarberl"), datum}});
                        !st)
                        return st;
            }
            // Plans are found by request number, so this also runs for a request without an order;
            // one failing plan undoes the whole request.
            const auto plaene = sitzung.query(vz::db::Query(
                QStringLiteral("SELECT \"auft_nr\", \"plan_nr\" FROM {auftplan} WHERE \"anfrage_nr\" = ? "
                               "ORDER BY \"auft_nr\", \"plan_nr\""),
                {nr}));
            if (!plaene)
                return plaene.error();
            for (const QList<QVariant> &p : plaene->rows)
                if (const Status st = plan_StatErledigt(sitzung, p.at(0).toString(), p.at(1).toInt()); !st)
                    return st;
            return {};
        };
        Aktionsergebnis e = ausfuehren(s, a, schritt);
        // The result is appended whether or not it was saved, while a mail line needs a committed
        // one.
        if (e.gespeichert && mitMail)
            arbeitErledigtZeile(lauf.mails, e.adresse, a.anfrageNr, e.auftNr, e.anfrageText, datum);
        lauf.ergebnisse.append(e);
    }
    return lauf;
}

} // namespace vz::anfr
