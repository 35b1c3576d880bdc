/*
 * Turns a request into an order, plans work for an order that exists already, or cancels the
 * request. A new order takes two calls: vorbereiten draws a number, claims the request and appends
 * the header; after the order card, abschliessen either reports the request and, except for kind
 * D, plans the job, or releases it through zuruecksetzenIn. disponieren and stornieren finish in
 * one call. Each step works in a session of its own, and vorbereiten, disponieren and stornieren
 * compare the stored status under the request's number lock before they write.
 */
#include "programs/anfrageutil/uebernahme.h"

#include "programs/anfrageutil/anfrage.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/auftragutil/auftragloeschen.h"
#include "programs/auftragutil/auftragspeichern.h"
#include "programs/bhutil46/appnummern.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <optional>

namespace vz::anfr {
namespace {

using vz::db::Cursor;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

const QString kAuft = QStringLiteral("auft");
const QString kKopf = QStringLiteral("auftkopf");
const QString kPlan = QStringLiteral("auftplan");

std::function<Status(const QString &)> &pruefpunkt()
{
    static std::function<Status(const QString &)> p;
    return p;
}

// Without a checkpoint set the answer is ok. A failed Status from one takes the same path as a
// database error in the step that asked.
Status pruefen(const QString &punkt)
{
    return pruefpunkt() ? pruefpunkt()(punkt) : Status{};
}

// A field the row lacks reads as empty text, the same as a blank one; callers cannot tell the two
// apart.
QString t(const RowValues &z, const char *feld)
{
    return z.value(QString::fromLatin1(feld)).toString().trimmed();
}

// The three tables of the take-over, opened when the session lacks them.
Status tabellenOeffnen(Session &s)
{
    // The order tags matter to the seeks: auft is sought by request number and auftkopf by order
    // number. Table buffering holds replaced and appended rows back until tableUpdate.
    const std::pair<QString, QString> tabellen[] = {
        {kAuft, QStringLiteral("auft_1")}, {kKopf, QStringLiteral("auftkopf_1")}, {kPlan, QStringLiteral("auftplan_1")}};
    for (const auto &[name, tag] : tabellen)
        if (!s.cursor(name))
            if (auto c = s.use(name, name, vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table)); !c)
                return c.error();
    return {};
}

// The take-over's own session on the caller's database, with its three tables:
// the caller's cursors (a filtered list, pending changes) stay untouched.
vz::db::Result<std::shared_ptr<Session>> arbeitssitzung(Session &aufrufer)
{
    auto s = Session::create(aufrufer.databasePtr());
    if (!s)
        return s.error();
    if (const Status st = tabellenOeffnen(**s); !st)
        return st.error();
    return *s;
}

// One stored row as committed now (every field by name), none when missing.
vz::db::Result<std::optional<RowValues>> zeileLesen(Session &s, const QString &tabelle, const QString &feld,
                                                    const QVariant &wert)
{
    // Table and column names go into the statement as text and must come from constants in the
    // code; only the value is bound. With several matches the first row counts.
    const auto r = s.query(Query(QStringLiteral("SELECT * FROM {%1} WHERE \"%2\" = ?").arg(tabelle, feld), {wert}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<RowValues>{};
    RowValues z;
    const QList<QVariant> &werte = r->rows.front();
    // Names are lowered because the lookups, such as t, use lower-case field names.
    for (qsizetype i = 0; i < r->fields.size() && i < werte.size(); ++i)
        z.insert(r->fields[i].name.toLower(), werte[i]);
    return std::optional<RowValues>{z};
}

// An empty number is a valid question too: vorbereiten uses it to find a header that was left
// without one.
vz::db::Result<bool> kopfVorhanden(Session &s, const QString &nr)
{
    const auto r = s.query(Query(QStringLiteral("SELECT 1 FROM {auftkopf} WHERE \"auft_nr\" = ? LIMIT 1"), {nr}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty();
}

// Stands the alias on the request; refused when it is not there.
Status anfrageSuchen(Session &s, qint64 anfrage_nr)
{
    // Expects auft to be open and ordered by request number, as arbeitssitzung leaves it; the
    // cursor then stays on the row for the replace or report that follows.
    Cursor *auft = s.cursor(kAuft);
    const auto gefunden = auft->seek(QVariant(anfrage_nr));
    if (!gefunden)
        return gefunden.error();
    if (!*gefunden)
        return vz::db::makeError(vz::db::errc::CheckRefused, textAnfrageFehlt());
    return {};
}

// The request's status under the number lock of (auft, request number):
// whoever claims the same request waits until this level ends.
vz::db::Result<std::optional<RowValues>> anfrageSperrenUndLesen(Session &s, qint64 anfrage_nr)
{
    // Lock first, read second: a read before the lock could show a status that the previous holder
    // is just changing.
    if (const Status st = vz::db::lockNumbers(s, kAuft, {{QStringLiteral("anfrage_nr"), anfrage_nr}}); !st)
        return st.error();
    return zeileLesen(s, kAuft, QStringLiteral("anfrage_nr"), anfrage_nr);
}

// The request claimed in the open level: read under its lock and compared
// with the desk's row. `ausgang` stays `frei` when the stored status is the
// row's and `zulaessig` takes it; else Fehler (gone), Geaendert (changed at
// another workstation) or Uebergangen. A refused read leaves `st` failed.
struct Anspruch {
    Status st;
    std::optional<RowValues> anfrage;
    Ausgang ausgang;
    // Filled once the row is found; stornieren needs it to tell whether an order has to be closed.
    int status = 0;
};

// The caller passes the outcome it wants and a test for the statuses it accepts. Only that outcome
// together with an ok st allows it to write.
Anspruch anfrageBeanspruchen(Session &s, const Uebernahmezeile &zeile, Ausgang frei, bool (*zulaessig)(int))
{
    Anspruch a{Status(), std::nullopt, frei};
    auto gelesen = anfrageSperrenUndLesen(s, zeile.anfrage_nr);
    if (!gelesen) {
        a.st = gelesen.error();
        return a;
    }
    a.anfrage = *gelesen;
    if (!a.anfrage) {
        a.ausgang = Ausgang::Fehler;
        return a;
    }
    a.status = a.anfrage->value(QStringLiteral("status")).toInt();
    // The comparison comes before the test, so a row shown with 3 and stored with 9 is reported as
    // changed, not as passed over.
    if (a.status != zeile.status)
        a.ausgang = Ausgang::Geaendert;
    else if (!zulaessig(a.status))
        a.ausgang = Ausgang::Uebergangen;
    return a;
}

QString fehlerText(const vz::db::Error &e)
{
    return e.text.trimmed();
}

// Gives a number back outside any level (the pool's own message on failure).
bool nummerZurueck(const QString &art, const QString &nr)
{
    // Nothing drawn counts as given back, so no complaint about the number is added to the
    // message.
    if (nr.trimmed().isEmpty())
        return true;
    return NeueAuftragsnummerVerwerfen(art, nr);
}

// The added sentence starts with a blank; vorbereiten trims the result for the case where zusatz
// is empty.
QString ohneNummerText(const QString &zusatz, bool zurueck)
{
    return zurueck ? zusatz
                   : zusatz + QStringLiteral(" Die Auftragsnummer konnte nicht freigegeben werden.");
}

// A drawn number that an order holds already is drawn again (bounded).
QString nummerZiehen(Session &s, const QString &art, const QString &uhst_nr, const Nummernauswahl &auswahl)
{
    projektumgebung &env = ProjektUmgebung();
    // The picker is used only when the caller supplied one and nummernweg chooses selection for
    // this kind of order; otherwise NeueAuftragsnummer draws the number.
    const bool ausListe = auswahl && vz::auftrag::nummernweg(art, vz::installation(), false)
                                         == vz::auftrag::Nummernweg::Auswahl;
    // After 100 numbers that are in use already the search ends with an empty result, which the
    // caller treats as no number available. Those numbers are not given back, since orders hold
    // them.
    for (int versuch = 0; versuch < 100; ++versuch) {
        // Cleared before and after the draw, so no value is carried from one attempt into the next
        // or left for later code.
        env.set(QStringLiteral("toawkey"), QString());
        QString nr;
        {
            vz::db::CurrentSessionScope eigene(s);
            nr = (ausListe ? auswahl(art, uhst_nr) : NeueAuftragsnummer(art)).trimmed();
        }
        env.set(QStringLiteral("toawkey"), QString());
        // The draw can answer with a message text where a number is expected; that text must not
        // become an order number.
        if (nr.isEmpty() || nr == bhTextAuftragsnummerVorhanden())
            return {};
        const auto vorhanden = kopfVorhanden(s, nr);
        // The number could not be checked, so it is returned to the pool and the draw counts as
        // failed.
        if (!vorhanden) {
            glDatenfehler(vorhanden.error());
            if (!nummerZurueck(art, nr))
                glMeldung(QStringLiteral("Die Auftragsnummer %1 konnte nicht freigegeben werden.").arg(nr));
            return {};
        }
        if (!*vorhanden)
            return nr;
    }
    return {};
}

Uebernahmeschritt schritt(Ausgang a, const QString &art, const QString &nr, const QString &meldung = {})
{
    Uebernahmeschritt s;
    s.ausgang = a;
    s.auft_art = art;
    s.auft_nr = nr;
    s.meldung = meldung;
    return s;
}

QString mitAnfrage(qint64 anfrage_nr, const QString &text)
{
    // The text is inserted last, so a percent sign followed by a digit inside it is not taken for
    // a placeholder.
    return QStringLiteral("Anfrage %1: %2").arg(anfrage_nr).arg(text);
}

} // namespace

// ---- ways and checks -------------------------------------------------------------

Uebernahmeweg uebernahmeweg(const Uebernahmezeile &z)
{
    // The order of the tests decides: a cancellation wish beats an attached order, and that beats
    // the kind. A row with order number 4711 and kind E goes to Disposition, so no second order is
    // created for it.
    if (z.stornieren)
        return Uebernahmeweg::Stornieren;
    if (!z.auft_nr.trimmed().isEmpty())
        return Uebernahmeweg::Disposition;
    const QString art = z.art.trimmed().toUpper();
    if (art == u"E")
        return Uebernahmeweg::Einzel;
    if (art == u"D")
        return Uebernahmeweg::Dauer;
    return Uebernahmeweg::Extern;
}

QString auftragsart(Uebernahmeweg weg)
{
    switch (weg) {
    case Uebernahmeweg::Einzel:
        return QStringLiteral("E");
    case Uebernahmeweg::Dauer:
        return QStringLiteral("D");
    case Uebernahmeweg::Extern:
        return QStringLiteral("X");
    default:
        return {};
    }
}

Maskenpruefung maskePruefen(const Uebernahmemaske &m, const QString &ausfuehrung, const QString &verantwortlich)
{
    Maskenpruefung p;
    // Messages pile up line by line, but the focus stays on the first field that blocked.
    const auto blockieren = [&p](const QString &text, const char *fokus) {
        p.meldung += text + u'\n';
        if (!p.blockiert)
            p.fokus = QString::fromLatin1(fokus);
        p.blockiert = true;
    };
    // With a from-date and no to-date this blocks, and under setting "1" the missing date below
    // blocks too, giving two lines with the focus on von. An empty from-date is left to the checks
    // below.
    if (m.von.isValid() && (!m.bis.isValid() || m.bis < m.von))
        blockieren(QStringLiteral("Achtung: Das Bis Datum ist kleiner als das Von Datum"), "von");
    const bool datumFehlt = !m.von.isValid() || !m.bis.isValid();
    // "2" only hints, "1" blocks, and with another value these two checks say nothing about a
    // missing date.
    if (ausfuehrung.trimmed() == u"2" && datumFehlt)
        p.hinweise.append(QStringLiteral("Hinweis: Es ist kein Ausführungstermin eingetragen."));
    if (ausfuehrung.trimmed() == u"1" && datumFehlt)
        blockieren(QStringLiteral("Achtung: Es  muss ein Ausführungstermin eingetragen werden"), "von");
    const bool personFehlt = m.anpers_nr.trimmed().isEmpty();
    if (verantwortlich.trimmed() == u"2" && personFehlt)
        p.hinweise.append(QStringLiteral("Hinweis: Es ist kein verantwortlicher Mitarbeiter eingetragen."));
    if (verantwortlich.trimmed() == u"1" && personFehlt)
        blockieren(QStringLiteral("Achtung: Es muss ein verantwortlicher Mitarbeiter eingetragen werden"), "person");
    return p;
}

// ---- field tables ----------------------------------------------------------------

vz::db::Result<Kopfvorgaben> kopfvorgabenLesen(Session &s, const RowValues &anfrage)
{
    // Settings and the company's post are read up front, so auftragskopf can compute the header
    // without touching the database or the environment.
    projektumgebung &env = ProjektUmgebung();
    Kopfvorgaben v;
    v.heute = vz::Clock::today();
    v.user_nr = env.text(QStringLiteral("user_nr")).trimmed();
    v.einzelauftrag = env.text(QStringLiteral("Einzelauftrag")).trimmed();
    if (v.einzelauftrag.isEmpty())
        v.einzelauftrag = QStringLiteral("E");
    const QString wiesatz = env.text(QStringLiteral("DefaultWiesatzExtern")).trimmed();
    v.wiesatzExtern = wiesatz.isEmpty() ? 2 : wiesatz.toInt();
    v.buchjahr = env.date(QStringLiteral("aktujahr")).year();
    const QString firma = t(anfrage, "firm_nr");
    if (!firma.isEmpty()) {
        const auto r = s.query(Query(QStringLiteral("SELECT \"ehhst_nr\" FROM {firm} WHERE \"firm_nr\" = ?"), {firma}));
        if (!r)
            return r.error();
        if (!r->rows.isEmpty())
            v.firmaEinnahme = r->rows.front().value(0).toString().trimmed();
    }
    return v;
}

RowValues auftragskopf(const QString &art, const QString &auft_nr, const RowValues &a, const Uebernahmemaske &m,
                       const Kopfvorgaben &v)
{
    const bool einzel = art == u"E", dauer = art == u"D", ext = art == u"X";
    const auto f = [&a](const char *n) { return a.value(QString::fromLatin1(n)); };
    RowValues k;
    const auto setze = [&k](const char *n, const QVariant &w) { k.insert(QString::fromLatin1(n), w); };
    setze("auft_nr", auft_nr);
    setze("datum", v.heute);
    setze("anfrage_nr", f("anfrage_nr").toLongLong());
    if (!t(a, "firm_nr").isEmpty())
        setze("firm_nr", t(a, "firm_nr"));
    // The request's own post wins over the company's. With company post A and request post B the
    // header gets B; with neither it stays empty, and fehlendePflichtfelder reports it unless the
    // card fills it in.
    QString ehst;
    if (!t(a, "firm_nr").isEmpty())
        ehst = v.firmaEinnahme;
    if (!t(a, "ehst_nr").isEmpty())
        ehst = t(a, "ehst_nr");
    setze("ehst_nr", ehst);
    // External orders take the setting. A single order with svers "1" gets 3, and what remains
    // gets 1, including a standing order with svers "1".
    setze("wiesatz", ext ? v.wiesatzExtern : (einzel && t(a, "svers") == u"1") ? 3 : 1);
    setze("auft_text", f("auft_text").toString());
    // Either abam_nr or kund_nr is set, which matches the two lists in pflichtfelder.
    if (!ext)
        setze("abam_nr", t(a, "abam_nr"));
    else
        setze("kund_nr", t(a, "kund_nr"));
    setze("uhst_nr", t(a, "uhst_nr"));
    // Both expenditure posts start out equal, as the request carries a single one.
    setze("uhst_nrmat", t(a, "uhst_nr"));
    setze("ansprech", t(a, "auser_name"));
    setze("orts_nr", f("orts_nr").toLongLong());
    for (const char *n : {"stra_nr", "obje_nr", "kost_nr"})
        setze(n, t(a, n));
    setze("aart_nr", t(a, "aart_nr").isEmpty() ? m.aart_nr.trimmed() : t(a, "aart_nr"));
    setze("einsatzort", f("einsatzort").toString());
    setze("eilauftrag", f("eilauftrag").toBool());
    setze("eilbem", t(a, "eilbem"));
    setze("akz", t(a, "akz"));
    setze("aktiveigen", f("aktiveigen").toInt());
    // abschliessen reads this date back from the saved header for the report, so a date changed on
    // the card counts there.
    setze("fertigdat", m.bis);
    setze("anzeige", einzel ? QStringLiteral("1") : dauer ? QStringLiteral("2") : QStringLiteral("3"));
    setze("status", 1);
    // arbeitErledigt leaves headers with kz set untouched when a request is finished.
    if (dauer) {
        setze("kz", true);
        setze("typ", false);
    }
    if (ext)
        setze("typ", true);
    setze("rgart", einzel ? v.einzelauftrag : dauer ? QStringLiteral("S") : QStringLiteral("E"));
    // The short text is cut after 50 characters of the filtered text; auft_text keeps the full
    // wording.
    setze("text", glMemofilter(f("auft_text").toString()).left(50));
    setze("buchjahr", v.buchjahr);
    if (!ext)
        setze("user_nr", v.user_nr);
    if (!dauer) {
        setze("wichtig", f("wichtig").toInt());
        setze("auftlimit", f("auftlimit").toDouble());
    }
    return k;
}

Planvorgaben planvorgabenLesen()
{
    projektumgebung &env = ProjektUmgebung();
    Planvorgaben p;
    p.heute = vz::Clock::today();
    p.user_nr = env.text(QStringLiteral("user_nr")).trimmed();
    p.user_name = env.text(QStringLiteral("User_Name1")).trimmed() + u' ' + env.text(QStringLiteral("User_Name2")).trimmed();
    return p;
}

// Builds the plan row from one of two sources: "K" takes the new order's header, "A" the request
// itself. Fields that are taken from the header alone, such as fuma_nr and tgrup_nr, are blank
// with "A".
RowValues planung(const QString &herkunft, const QString &auft_nr, const RowValues &q, const Uebernahmemaske &m,
                  const Planvorgaben &v)
{
    const bool kopf = herkunft == u"K";
    const auto f = [&q](const char *n) { return q.value(QString::fromLatin1(n)); };
    RowValues p;
    const auto setze = [&p](const char *n, const QVariant &w) { p.insert(QString::fromLatin1(n), w); };
    setze("auft_nr", auft_nr);
    setze("plandat", v.heute);
    setze("vonplandat", m.von);
    setze("bisplandat", m.bis);
    for (const char *n : {"planvonuhr", "planbisuhr", "teamp_nr", "teamfm_nr", "aartmemo"})
        setze(n, QString());
    for (const char *n : {"plananzstd", "einheit", "menge", "epersplanbg", "efuhrplanbg", "emasplanbg", "ematplanbg",
                          "efreplanbg", "efesplanbg"})
        setze(n, 0);
    setze("text", f("auft_text").toString());
    setze("anfrage_nr", f("anfrage_nr").toLongLong());
    setze("fuma_nr", kopf ? t(q, "fuma_nr") : QString());
    setze("satzart", kopf ? t(q, "satzart") : QString());
    setze("orts_nr", f("orts_nr").toLongLong());
    setze("einsatzort", f("einsatzort").toString());
    for (const char *n : {"stra_nr", "obje_nr", "kost_nr", "firm_nr"})
        setze(n, t(q, n));
    // The header's aart_nr already fell back on the mask where the request had none; with "A" the
    // mask alone decides.
    setze("aart_nr", kopf ? t(q, "aart_nr") : m.aart_nr.trimmed());
    setze("tgrup_nr", kopf ? t(q, "tgrup_nr") : QString());
    setze("anpers_nr", m.anpers_nr.trimmed());
    setze("user_nr", v.user_nr);
    setze("user_name", v.user_name);
    setze("druckdat", QDate());
    // A plan from a header gets 1 whatever the request said; with "A" the request's own value goes
    // through.
    setze("wichtig", kopf ? 1 : f("wichtig").toInt());
    return p;
}

QStringList pflichtfelder(const QString &art)
{
    // Kind X needs a customer where the others need a department and both expenditure posts;
    // auft_nr, ehst_nr and rgart are required in either case.
    if (art == u"X")
        return {QStringLiteral("auft_nr"), QStringLiteral("ehst_nr"), QStringLiteral("kund_nr"), QStringLiteral("rgart")};
    return {QStringLiteral("auft_nr"), QStringLiteral("ehst_nr"),    QStringLiteral("abam_nr"),
            QStringLiteral("uhst_nr"), QStringLiteral("uhst_nrmat"), QStringLiteral("rgart")};
}

QStringList fehlendePflichtfelder(const QString &art, const RowValues &kopf)
{
    QStringList out;
    for (const QString &f : pflichtfelder(art))
        if (kopf.value(f).toString().trimmed().isEmpty())
            out.append(f);
    return out;
}

QString fehlendeFelderText(qint64 anfrage_nr, const QStringList &felder)
{
    static const QHash<QString, QString> namen{
        {QStringLiteral("auft_nr"), QStringLiteral("Auftragsnummer")},
        {QStringLiteral("ehst_nr"), QStringLiteral("Einnahme-Hhst.")},
        {QStringLiteral("abam_nr"), QStringLiteral("Amt/Abteilung")},
        {QStringLiteral("uhst_nr"), QStringLiteral("Ausgabe-Hhst. 1")},
        {QStringLiteral("uhst_nrmat"), QStringLiteral("Ausgabe-Hhst. 2")},
        {QStringLiteral("rgart"), QStringLiteral("Rechnungsart")},
        {QStringLiteral("kund_nr"), QStringLiteral("Kunde")},
    };
    QStringList n;
    // A field without an entry in the table appears under its column name. Missing abam_nr and
    // rgart read as "Amt/Abteilung, Rechnungsart".
    for (const QString &f : felder)
        n.append(namen.value(f, f));
    return mitAnfrage(anfrage_nr, QStringLiteral("Der Auftrag wurde ohne %1 gespeichert und nicht übernommen; "
                                                 "die Anfrage ist wieder freigegeben.")
                                      .arg(n.join(QStringLiteral(", "))));
}

// ---- messages --------------------------------------------------------------------

QString textGeaendert()
{
    return QStringLiteral("Die Anfrage wurde in der Zwischenzeit bereits übernommen. Die Anzeige wird aktualisiert!");
}
QString textKeineNummer()
{
    return QStringLiteral("Es sind keine freien Auftragsnmummern vorhanden !");
}
QString textAnfrageFehlt()
{
    return QStringLiteral("Fehler beim Lesen der Anfragen-Tabelle !");
}
QString textAuftragFehlt()
{
    return QStringLiteral("Fehler beim Lesen der Auftragsdatei !");
}
QString textNichtStornierbar()
{
    return QStringLiteral("Diese Anfrage kann nicht mehr storniert werden!");
}

void setPruefpunkt(std::function<Status(const QString &)> punkt)
{
    // An empty function switches the checkpoint off again, as pruefen tests for that. The function
    // is called with a step's name, such as "anspruch" or "storno", after that step's writes.
    pruefpunkt() = std::move(punkt);
}

// ---- the steps -------------------------------------------------------------------

Uebernahmeschritt vorbereiten(Session &sitzung, const Uebernahmezeile &zeile, const QString &art,
                              const Uebernahmemaske &maske, const Nummernauswahl &auswahl)
{
    const auto eigene = arbeitssitzung(sitzung);
    if (!eigene)
        return schritt(Ausgang::Fehler, art, {}, fehlerText(eigene.error()));
    Session &s = **eigene;
    vz::db::CurrentSessionScope aktuell(s);
    // the request as stored, for the picker's budget post and the header
    const auto vorab = zeileLesen(s, kAuft, QStringLiteral("anfrage_nr"), zeile.anfrage_nr);
    if (!vorab)
        return schritt(Ausgang::Fehler, art, {}, fehlerText(vorab.error()));
    if (!*vorab)
        return schritt(Ausgang::Fehler, art, {}, textAnfrageFehlt());
    // Checked before a number is drawn, so a stale row uses none up. This read takes no lock, so
    // the claim below repeats the comparison.
    if ((*vorab)->value(QStringLiteral("status")).toInt() != zeile.status)
        return schritt(Ausgang::Geaendert, art, {}, textGeaendert());
    if (!uebernehmbar(zeile.status))
        return schritt(Ausgang::Uebergangen, art, {});

    // Drawn outside the level, so abandoning the level does not return it; the failing exits after
    // this point hand it back themselves.
    const QString nr = nummerZiehen(s, art, t(**vorab, "uhst_nr"), auswahl);
    if (nr.isEmpty()) {
        // For an external order a missing number ends the take-over. The other kinds go on with an
        // empty number, after a leftover header under that number has been removed.
        if (art == u"X")
            return schritt(Ausgang::Uebergangen, art, {}, textKeineNummer());
        glMeldung(textKeineNummer());
        // a header left with an empty number by an earlier attempt goes
        const auto rest = kopfVorhanden(s, QString());
        if (!rest)
            return schritt(Ausgang::Fehler, art, {}, fehlerText(rest.error()));
        if (*rest) {
            const auto weg = vz::auftrag::auftragLoeschen(s, QString(), art);
            if (!weg.geloescht)
                return schritt(Ausgang::Fehler, art, {},
                               weg.fehler ? fehlerText(*weg.fehler)
                                          : QStringLiteral("Ein Auftrag ohne Nummer hat Buchungen und kann nicht "
                                                           "ersetzt werden."));
        }
    }

    auto vorgaben = kopfvorgabenLesen(s, **vorab);
    if (!vorgaben) {
        const bool zurueck = nummerZurueck(art, nr);
        return schritt(Ausgang::Fehler, art, {}, ohneNummerText(fehlerText(vorgaben.error()), zurueck));
    }

    // the claim and the header: compared and set under the request's lock
    const QStringList tabellen{kAuft, kKopf};
    // Two results run side by side: st for database errors, ausgang for a request that is gone,
    // changed or not admitted. Writing needs both in order.
    Ausgang ausgang = Ausgang::Bereit;
    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        std::optional<RowValues> anfrage;
        if (st) {
            Anspruch a = anfrageBeanspruchen(s, zeile, Ausgang::Bereit, uebernehmbar);
            st = a.st;
            anfrage = std::move(a.anfrage);
            ausgang = a.ausgang;
        }
        // The header is built from the row read under the lock, not from the earlier unlocked
        // read.
        if (st && ausgang == Ausgang::Bereit) {
            st = anfrageSuchen(s, zeile.anfrage_nr);
            // Claim and header share the level, so a request marked as taken is not committed
            // without its order, nor the order without the mark.
            if (st)
                st = s.cursor(kAuft)->replace(QStringLiteral("status"), int(status::Uebernommen));
            if (st)
                st = s.cursor(kKopf)->append(auftragskopf(art, nr, *anfrage, maske, *vorgaben));
            if (st)
                st = s.tableUpdate(tabellen, vz::db::SaveLevel::Caller);
            if (st)
                st = pruefen(QStringLiteral("anspruch"));
            if (st)
                st = level.commit();
        }
        if (!st || ausgang != Ausgang::Bereit)
            level.abandon();
    }
    if (!st || ausgang != Ausgang::Bereit) {
        s.abandonChanges(tabellen);
        const bool zurueck = nummerZurueck(art, nr);
        if (!st)
            return schritt(Ausgang::Fehler, art, {}, ohneNummerText(fehlerText(st.error()), zurueck));
        const QString text = ausgang == Ausgang::Fehler ? textAnfrageFehlt()
                             : ausgang == Ausgang::Geaendert ? textGeaendert()
                                                             : QString();
        return schritt(ausgang, art, {}, ohneNummerText(text, zurueck).trimmed());
    }
    // Written for kinds other than D; the request number is padded on the left to six places, so
    // 42 gets four blanks.
    if (art != u"D")
        glLogbuch(QStringLiteral("Einzelauftrag wird aus Anfrage (") + QString::number(zeile.anfrage_nr).rightJustified(6)
                  + QStringLiteral(")erstellt. (Neue AuftNr: ") + nr + u')');
    // Request and header are committed at this point although the card is still to come; the
    // caller has to finish with abschliessen or zuruecksetzen, or the request stays taken.
    return schritt(Ausgang::Bereit, art, nr);
}

namespace {

// Two ways lead back. With a header present, auftragLoeschen deletes it and is handed anfrageFrei
// as a callback; without one, this function opens a level, returns the number and releases the
// request. Either way the request is set to Freigegeben, whatever its status was before the claim.
Status zuruecksetzenIn(Session &s, qint64 anfrage_nr, const QString &art, const QString &auft_nr)
{
    vz::db::CurrentSessionScope aktuell(s);
    const QString nr = auft_nr.trimmed();
    // the request free again, not pointing at the order that went
    const auto anfrageFrei = [&s, anfrage_nr]() -> Status {
        Status st = anfrageSuchen(s, anfrage_nr);
        // Order number and kind are cleared too, as uebernahmeweg would send a row that still
        // carries an order number to Disposition.
        if (st)
            st = s.cursor(kAuft)->replace({{QStringLiteral("status"), int(status::Freigegeben)},
                                           {QStringLiteral("auft_nr"), QString()},
                                           {QStringLiteral("auft_typ"), QString()}});
        if (st)
            st = s.tableUpdate({kAuft}, vz::db::SaveLevel::Caller);
        if (st)
            st = pruefen(QStringLiteral("zuruecksetzen"));
        return st;
    };
    const auto vorhanden = kopfVorhanden(s, nr);
    if (!vorhanden)
        return vorhanden.error();
    if (*vorhanden) {
        // the header goes as the card's discard deletes it; the number goes back in its level
        const auto weg = vz::auftrag::auftragLoeschen(s, nr, art, anfrageFrei);
        if (weg.geloescht)
            return {};
        // The callback may have left its changes in the buffer, so they are dropped before the
        // failure is told.
        s.abandonChanges({kAuft});
        if (weg.fehler)
            return *weg.fehler;
        // Not deleted and no error means the order has bookings; that becomes a refusal, so
        // callers deal with one kind of failure.
        return vz::db::makeError(vz::db::errc::CheckRefused,
                                 QStringLiteral("Der Auftrag %1 hat bereits Buchungen und wird nicht gelöscht.").arg(nr));
    }
    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        if (st && !nr.isEmpty())
            st = bhAuftragsnummerZurueckgeben(s, nr);
        if (st)
            st = anfrageFrei();
        if (st)
            st = level.commit();
        if (!st)
            level.abandon();
    }
    if (!st)
        s.abandonChanges({kAuft});
    return st;
}

} // namespace

Status zuruecksetzen(Session &sitzung, qint64 anfrage_nr, const QString &art, const QString &auft_nr)
{
    const auto eigene = arbeitssitzung(sitzung);
    if (!eigene)
        return eigene.error();
    return zuruecksetzenIn(**eigene, anfrage_nr, art, auft_nr);
}

Uebernahmeschritt abschliessen(Session &sitzung, const Uebernahmezeile &zeile, const Uebernahmeschritt &vorher,
                               const QString &auftNachKarte, bool gespeichert, const Uebernahmemaske &maske)
{
    const QString art = vorher.auft_art;
    // The number can differ from the one vorbereiten gave, since the caller passes it in anew;
    // from here on the one after the card counts.
    const QString nr = auftNachKarte.trimmed();
    const auto eigene = arbeitssitzung(sitzung);
    if (!eigene)
        return schritt(Ausgang::Fehler, art, nr, mitAnfrage(zeile.anfrage_nr, fehlerText(eigene.error())));
    Session &s = **eigene;
    vz::db::CurrentSessionScope aktuell(s);
    // The wanted outcome is returned only when the release worked; otherwise the step ends as
    // Fehler, keeps the order number and replaces the text.
    const auto zuruecksetzenMit = [&](Ausgang a, const QString &text) {
        if (const Status st = zuruecksetzenIn(s, zeile.anfrage_nr, art, nr); !st)
            return schritt(Ausgang::Fehler, art, nr,
                           mitAnfrage(zeile.anfrage_nr, QStringLiteral("Sie konnte nicht wieder freigegeben werden: ")
                                                            + fehlerText(st.error())));
        return schritt(a, art, QString(), text);
    };
    const auto kopf = zeileLesen(s, kKopf, QStringLiteral("auft_nr"), nr);
    if (!kopf)
        return zuruecksetzenMit(Ausgang::Fehler, mitAnfrage(zeile.anfrage_nr, fehlerText(kopf.error())));
    // a card left unsaved drops the order, however it closed
    if (!*kopf || !gespeichert)
        return zuruecksetzenMit(Ausgang::Zurueckgesetzt, {});
    if (const QStringList fehlt = fehlendePflichtfelder(art, **kopf); !fehlt.isEmpty())
        return zuruecksetzenMit(Ausgang::Unvollstaendig, fehlendeFelderText(zeile.anfrage_nr, fehlt));

    // the report and the planned job in one level
    const QStringList tabellen{kAuft, kPlan};
    int planNr = 0;
    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        if (st)
            st = anfrageSuchen(s, zeile.anfrage_nr);
        if (st) {
            // anfrageSuchen has put auft on the request first, and the flush comes after the
            // report, so buffered changes to the row go into this level. The finish date comes
            // from the saved header, not from the mask.
            bhmeldextern(double(zeile.anfrage_nr), nr, status::Uebernommen, ProjektUmgebung().text("user_nr").trimmed(),
                         maske.ruecktext, (*kopf)->value(QStringLiteral("fertigdat")).toDate(), art);
            st = s.tableUpdate({kAuft}, vz::db::SaveLevel::Caller);
        }
        // A standing order gets no planned job; plan_nr then stays 0.
        if (st && art != u"D") {
            const auto plaene = plan_speichernNeu(s, {planung(QStringLiteral("K"), nr, **kopf, maske, planvorgabenLesen())});
            if (!plaene)
                st = plaene.error();
            else
                planNr = plaene->value(0);
        }
        if (st)
            st = pruefen(QStringLiteral("abschluss"));
        if (st)
            st = level.commit();
        if (!st)
            level.abandon();
    }
    if (!st) {
        // The level is closed by now, so zuruecksetzenMit can open its own. The text already says
        // the request is free again; it is replaced if that does not succeed.
        s.abandonChanges(tabellen);
        const QString text = mitAnfrage(zeile.anfrage_nr, QStringLiteral("Die Übernahme ist fehlgeschlagen: ")
                                                              + fehlerText(st.error())
                                                              + QStringLiteral(" Die Anfrage ist wieder freigegeben."));
        return zuruecksetzenMit(Ausgang::Fehler, text);
    }
    Uebernahmeschritt ok = schritt(Ausgang::Uebernommen, art, nr);
    ok.plan_nr = planNr;
    return ok;
}

// Attaches the request to an order that is there already: no number is drawn and no header
// written, so a failure needs only the rollback and no reset.
Uebernahmeschritt disponieren(Session &sitzung, const Uebernahmezeile &zeile, const Uebernahmemaske &maske)
{
    const QString nr = zeile.auft_nr.trimmed();
    const auto eigene = arbeitssitzung(sitzung);
    if (!eigene)
        return schritt(Ausgang::Fehler, {}, nr, fehlerText(eigene.error()));
    Session &s = **eigene;
    vz::db::CurrentSessionScope aktuell(s);
    const QStringList tabellen{kAuft, kPlan};
    Ausgang ausgang = Ausgang::Uebernommen;
    QString meldung;
    QString art;
    int planNr = 0;
    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        std::optional<RowValues> anfrage;
        if (st) {
            Anspruch a = anfrageBeanspruchen(s, zeile, Ausgang::Uebernommen, uebernehmbar);
            st = a.st;
            anfrage = std::move(a.anfrage);
            ausgang = a.ausgang;
            meldung = ausgang == Ausgang::Fehler      ? textAnfrageFehlt()
                      : ausgang == Ausgang::Geaendert ? textGeaendert()
                                                      : QString();
        }
        if (st && ausgang == Ausgang::Uebernommen) {
            Cursor *kopf = s.cursor(kKopf);
            const auto gefunden = nr.isEmpty() ? vz::db::Result<bool>(false) : kopf->seek(nr);
            if (!gefunden)
                st = gefunden.error();
            else if (!*gefunden)
                ausgang = Ausgang::Fehler, meldung = textAuftragFehlt();
            else
                art = bhAuftragsArtErmitteln(*kopf);
        }
        if (st && ausgang == Ausgang::Uebernommen) {
            // a yard order is reported as a standing one
            if (art == u"B")
                art = QStringLiteral("D");
            st = anfrageSuchen(s, zeile.anfrage_nr);
            if (st) {
                bhmeldextern(double(zeile.anfrage_nr), nr, status::Uebernommen,
                             ProjektUmgebung().text("user_nr").trimmed(), maske.ruecktext, maske.bis, art);
                st = s.tableUpdate({kAuft}, vz::db::SaveLevel::Caller);
            }
            if (st) {
                // Every kind gets a planned job here, standing orders included, unlike in
                // abschliessen; the fields come from the request row read under the lock.
                const auto plaene =
                    plan_speichernNeu(s, {planung(QStringLiteral("A"), nr, *anfrage, maske, planvorgabenLesen())});
                if (!plaene)
                    st = plaene.error();
                else
                    planNr = plaene->value(0);
            }
            if (st)
                st = pruefen(QStringLiteral("disposition"));
            if (st)
                st = level.commit();
        }
        if (!st || ausgang != Ausgang::Uebernommen)
            level.abandon();
    }
    if (!st || ausgang != Ausgang::Uebernommen) {
        s.abandonChanges(tabellen);
        if (!st)
            return schritt(Ausgang::Fehler, art, nr, mitAnfrage(zeile.anfrage_nr, fehlerText(st.error())));
        return schritt(ausgang, art, nr, meldung);
    }
    Uebernahmeschritt ok = schritt(Ausgang::Uebernommen, art, nr);
    ok.plan_nr = planNr;
    return ok;
}

// Cancels the request and, where it had become an order, closes that order in the same level, so
// neither is committed without the other.
Uebernahmeschritt stornieren(Session &sitzung, const Uebernahmezeile &zeile)
{
    const auto eigene = arbeitssitzung(sitzung);
    if (!eigene)
        return schritt(Ausgang::Fehler, {}, {}, fehlerText(eigene.error()));
    Session &s = **eigene;
    vz::db::CurrentSessionScope aktuell(s);
    const QStringList tabellen{kAuft, kKopf};
    Ausgang ausgang = Ausgang::Storniert;
    QString auftNr;
    Status st;
    {
        vz::db::Transaction level(s);
        st = level.status();
        std::optional<RowValues> anfrage;
        int status = 0;
        if (st) {
            Anspruch a = anfrageBeanspruchen(s, zeile, Ausgang::Storniert, stornierbar);
            st = a.st;
            anfrage = std::move(a.anfrage);
            ausgang = a.ausgang;
            status = a.status;
        }
        if (st && ausgang == Ausgang::Storniert) {
            const QDate heute = vz::Clock::today();
            auftNr = t(*anfrage, "auft_nr");
            // The local status does not hide the namespace here, because lookup before :: skips
            // variables. A request with an order number but another status leaves the order alone.
            if (status == status::Uebernommen && !auftNr.isEmpty()) {
                // the order it became is closed and hears no more of the request
                Cursor *kopf = s.cursor(kKopf);
                // An order that no longer exists does not stop the cancellation; a failed seek
                // does.
                const auto gefunden = kopf->seek(auftNr);
                if (!gefunden)
                    st = gefunden.error();
                else if (*gefunden)
                    st = kopf->replace({{QStringLiteral("status"), 3},
                                        {QStringLiteral("anzeige"), QStringLiteral("9")},
                                        {QStringLiteral("erldat"), heute},
                                        {QStringLiteral("anfrage_nr"), 0}});
            }
            if (st)
                st = anfrageSuchen(s, zeile.anfrage_nr);
            if (st) {
                bhmeldextern(double(zeile.anfrage_nr), QString(), status::Storniert,
                             ProjektUmgebung().text("user_nr").trimmed(), QString(), heute, QString());
                st = s.tableUpdate(tabellen, vz::db::SaveLevel::Caller);
            }
            if (st)
                st = pruefen(QStringLiteral("storno"));
            if (st)
                st = level.commit();
        }
        if (!st || ausgang != Ausgang::Storniert)
            level.abandon();
    }
    if (!st || ausgang != Ausgang::Storniert) {
        s.abandonChanges(tabellen);
        if (!st)
            return schritt(Ausgang::Fehler, {}, auftNr, mitAnfrage(zeile.anfrage_nr, fehlerText(st.error())));
        // What remains after Fehler and Geaendert is Uebergangen, a status that stornierbar
        // refused.
        return schritt(ausgang, {}, {},
                       ausgang == Ausgang::Fehler      ? textAnfrageFehlt()
                       : ausgang == Ausgang::Geaendert ? textGeaendert()
                                                       : textNichtStornierbar());
    }
    return schritt(Ausgang::Storniert, {}, auftNr);
}

} // namespace vz::anfr
