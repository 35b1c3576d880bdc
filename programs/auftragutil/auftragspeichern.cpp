/*
 * Checks an order draft before it is stored, saves it through the session's pending rows, and
 * works out what has to follow. auftragPruefen goes through the draft and returns the first
 * refusal, with the field to correct, or the database error that stopped it. auftragSpeichern does
 * not repeat those checks, except that a new order's number is looked up again inside the save.
 * The remaining functions derive values from the draft, the installation's rules or the number; of
 * these, angebotVerknuepfen alone writes to the database, in a transaction of its own.
 */
#include "programs/auftragutil/auftragspeichern.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/glutil/gltext.h"

namespace vz::auftrag {

using vz::db::Query;
using vz::db::Status;

namespace {

// Appended to the configured word for a field, so the refusals for empty fields and unsuitable
// posts end alike.
const QString kEingeben = QStringLiteral(" : --> Daten eingeben oder auswählen!");
const QString kNummerVorhanden = QStringLiteral("Ein Auftrag mit dieser Nummer ist bereits angelegt !");

// A refusal the user can correct: it names the field and carries the message. `hinweis` marks one
// meant as a notice; here only the cost centre check sets it.
Auftragspruefung abgelehnt(Auftragsfeld feld, const QString &meldung, bool hinweis = false)
{
    Auftragspruefung p;
    p.ok = false;
    p.feld = feld;
    p.meldung = meldung;
    p.hinweis = hinweis;
    return p;
}

// A failed read also counts as not ok, so callers stop on it. It fills `fehler` and sets neither
// message nor field, which is how it differs from a refusal.
Auftragspruefung lesefehler(const vz::db::Error &fehler)
{
    Auftragspruefung p;
    p.ok = false;
    p.fehler = fehler;
    return p;
}

// Whether an order of this number is stored (as the session's queries see it).
vz::db::Result<bool> nummerVorhanden(vz::db::Session &s, const QString &nr)
{
    const auto r = s.query(Query(QStringLiteral("SELECT 1 FROM {auftkopf} WHERE \"auft_nr\" = ? LIMIT 1"), {nr}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty();
}

// The orderer of the single, standing and yard orders: the office and both
// expense posts, each post of type "U" of that office unless any office's
// posts are allowed.
Auftragspruefung auftraggeberPruefen(vz::db::Session &s, const Auftragsentwurf &a, const Auftragsregeln &r)
{
    if (a.text("abam_nr").isEmpty())
        return abgelehnt(Auftragsfeld::Amt, r.wortAbam + kEingeben);
    if (a.text("uhst_nr").isEmpty())
        return abgelehnt(Auftragsfeld::Ausgabeposten1, r.wortUhst + QStringLiteral(" 1") + kEingeben);
    if (a.text("uhst_nrmat").isEmpty())
        return abgelehnt(Auftragsfeld::Ausgabeposten2, r.wortUhst + QStringLiteral(" 2") + kEingeben);
    // Allowing any office's posts lifts only the comparison below; the three fields must still be
    // filled.
    if (r.alleUnterabschnitte)
        return {};
    // Column, field to report and the number that tells the two posts apart in the message. The
    // first post that does not fit ends the loop, so post 1 is reported before post 2.
    const struct {
        const char *f;
        Auftragsfeld feld;
        const char *n;
    } posten[] = {{"uhst_nr", Auftragsfeld::Ausgabeposten1, " 1"}, {"uhst_nrmat", Auftragsfeld::Ausgabeposten2, " 2"}};
    for (const auto &p : posten) {
        // The type is part of the search, so a post of another type counts as not found. The
        // stored office number is trimmed because text() trims the draft's; padding blanks would
        // otherwise look like a different office.
        const auto q = s.query(Query(
            QStringLiteral("SELECT \"abam_nr\" FROM {hhst} WHERE \"typ\" = 'U' AND \"hhst_nr\" = ?"), {a.text(p.f)}));
        if (!q)
            return lesefehler(q.error());
        // a post that is not found passes
        if (!q->rows.isEmpty() && q->rows.front().value(0).toString().trimmed() != a.text("abam_nr"))
            return abgelehnt(p.feld, r.wortUhst + QLatin1String(p.n) + kEingeben);
    }
    return {};
}

// Settings `Kost` "3"/"4": a cost centre of another expense post is refused
// with a notice (a cost centre that is not found passes).
Auftragspruefung kostenstellePruefen(vz::db::Session &s, const Auftragsentwurf &a, const Auftragsregeln &r)
{
    // An empty cost centre passes here. Under setting "3" auftragPruefen has already refused it,
    // while under "4" it may stay empty.
    if ((r.kost != QLatin1String("3") && r.kost != QLatin1String("4")) || a.text("kost_nr").isEmpty())
        return {};
    const auto q =
        s.query(Query(QStringLiteral("SELECT \"uhst_nr\" FROM {kost} WHERE \"kost_nr\" = ?"), {a.text("kost_nr")}));
    if (!q)
        return lesefehler(q.error());
    if (q->rows.isEmpty())
        return {};
    const QString post = q->rows.front().value(0).toString().trimmed();
    if (post == a.text("uhst_nr"))
        return {};
    return abgelehnt(Auftragsfeld::Kostenstelle,
                     r.wortKost + QStringLiteral(" ist ") + r.wortUhst + QStringLiteral("\r\r") + post
                         + QStringLiteral("\r\r zugeordnet!"),
                     true);
}

} // namespace

// Reads a field as trimmed text, so a value of blanks only counts as empty in the checks. Code
// that needs the value as entered reads `werte` directly.
QString Auftragsentwurf::text(const char *feld) const
{
    return werte.value(QLatin1String(feld)).toString().trimmed();
}

// Builds the column values that complete the order row: a short text, the display code and, for
// external orders with a product, both expense posts. The text is filtered first and then cut, so
// the 50 characters are counted on the filtered text. Status 3 is tested before the order type: an
// external order with status 3 gets "9", not "3", and an internal one with another status gets no
// `anzeige` at all.
vz::db::RowValues auftragAbschluss(const Auftragsentwurf &a, const Auftragsregeln &r, const QString &produkt)
{
    const QString text = a.werte.value(QStringLiteral("auft_text")).toString();
    vz::db::RowValues w{{QStringLiteral("text"), glMemofilter(text).left(50)}};
    if (a.text("status").toInt() == 3)
        w.insert(QStringLiteral("anzeige"), QStringLiteral("9"));
    else if (a.extern_())
        w.insert(QStringLiteral("anzeige"), QStringLiteral("3"));
    if (a.extern_() && r.mitProdukt) {
        w.insert(QStringLiteral("uhst_nr"), produkt);
        w.insert(QStringLiteral("uhst_nrmat"), produkt);
    }
    return w;
}

// The checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time. Those that need only the draft's fields mostly come first; the number lookup comes last. A
// default-constructed result means passed.
Auftragspruefung auftragPruefen(vz::db::Session &s, const Auftragsentwurf &a, const Auftragsregeln &r)
{
    if (a.text("ehst_nr").isEmpty())
        return abgelehnt(Auftragsfeld::Einnahmeposten, r.wortEhst + kEingeben);
    if (a.text("firm_nr").isEmpty())
        return abgelehnt(Auftragsfeld::Betrieb, QStringLiteral("Betrieb") + kEingeben);
    // toInt gives 0 for empty or non-numeric text too, so those are refused together with a real
    // 0.
    if (a.text("wiesatz").toInt() == 0)
        return abgelehnt(Auftragsfeld::Verrechnungssatz,
                         QStringLiteral("Sie müssen eine Vorgabe für den Verrechnungssatz angeben!"));
    if (a.text("rgart").isEmpty())
        return abgelehnt(Auftragsfeld::Rechnungsart,
                         QStringLiteral("Sie müssen eine Vorgabe für den Rechnungsdruck angeben!"));
    if (a.extern_()) {
        if (a.text("kund_nr").isEmpty())
            return abgelehnt(Auftragsfeld::Kunde, QStringLiteral("Kunde") + kEingeben);
    } else if (Auftragspruefung p = auftraggeberPruefen(s, a, r); !p.ok) {
        return p;
    }
    // liable: the logical as the row holds it ("true"), or "1"
    const QString mwst = a.text("mwst").toLower();
    // The tax code is compared as text, not as a number: empty and "0" sort before "1" and are
    // refused, while "1" and "2" pass.
    if ((mwst == QLatin1String("true") || mwst == QLatin1String("1")) && a.text("ustc_nr") < QLatin1String("1"))
        return abgelehnt(Auftragsfeld::Steuercode,
                         QStringLiteral("Mehrwertsteuer") + QStringLiteral(" : --> MWST-Prozentsatz auswählen!"));
    if ((r.kost == QLatin1String("1") || r.kost == QLatin1String("3")) && a.text("kost_nr").isEmpty())
        return abgelehnt(Auftragsfeld::Kostenstelle, r.wortKost + kEingeben);
    // the external card does not compare the cost centre with a post
    if (!a.extern_())
        if (Auftragspruefung p = kostenstellePruefen(s, a, r); !p.ok)
            return p;
    // Only a new order is looked up; an existing one would find its own row and be refused.
    if (a.neu) {
        const auto vorhanden = nummerVorhanden(s, a.text("auft_nr"));
        if (!vorhanden)
            return lesefehler(vorhanden.error());
        if (*vorhanden)
            return abgelehnt(Auftragsfeld::Nummer, kNummerVorhanden);
    }
    return {};
}

Status auftragSpeichern(vz::db::Session &s, const Auftragsentwurf &a, const Speicheroptionen &o)
{
    // Stays in force to the end of the function and so also spans the bhmeldextern call, which is
    // handed no session.
    vz::db::CurrentSessionScope eigene(s);
    const QStringList tabellen{QStringLiteral("auftkopf"), QStringLiteral("auft")};
    vz::db::Cursor *kopf = s.cursor(tabellen.front());
    if (!kopf || !kopf->onRow())
        return s.tableUpdate(tabellen); // no order row: what else is pending, or the alias's refusal
    // inside the save's level: the caller's work and, for a new order, the
    // number check again (the unique key of auftkopf_1 behind it)
    vz::db::PendingWork w;
    // The work has to run before the rows are written: afterwards the lookup would find the new
    // order's own row and refuse every new order.
    w.stage = vz::db::WorkStage::BeforeRows;
    // The values are captured by copy because the function runs later, during the save, and not
    // here. The caller's work goes first; an error from it or from the number check is returned as
    // the result of this step.
    w.run = [neu = a.neu, nr = a.text("auft_nr"), imLevel = o.imLevel](vz::db::Session &t) -> Status {
        if (imLevel)
            if (Status st = imLevel(); !st)
                return st;
        if (!neu)
            return {};
        const auto vorhanden = nummerVorhanden(t, nr);
        if (!vorhanden)
            return vorhanden.error();
        if (*vorhanden)
            return vz::db::makeError(vz::db::errc::CheckRefused, kNummerVorhanden);
        return {};
    };
    if (Status st = kopf->addPendingWork(std::move(w)); !st)
        return st;
    // the request hears of its order in the same save
    const double anfrage = a.werte.value(QStringLiteral("anfrage_nr")).toDouble();
    // Only internal orders with a request number report back. The change note stays empty when the
    // text equals the original; otherwise it holds a line with date, time and user, then the new
    // text, then the old one.
    if (!a.extern_() && anfrage != 0) {
        const QString neuText = a.text("auft_text");
        QString aenderung;
        if (neuText != o.orgText) {
            const QDateTime jetzt = vz::Clock::now();
            aenderung = QString(10, u'-') + jetzt.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                        + jetzt.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" --- Auftrag geändert --- ")
                        + o.user + QStringLiteral("\r\n") + neuText + QStringLiteral("\r\n") + o.orgText;
        }
        // Order status 3 is reported to the request as 7, any other status as 5.
        const int status = a.text("status").toInt() == 3 ? 7 : 5;
        bhmeldextern(anfrage, a.werte.value(QStringLiteral("auft_nr")).toString(), status,
                     a.werte.value(QStringLiteral("user_nr")).toString(), aenderung,
                     a.werte.value(QStringLiteral("fertigdat")).toDate(), QString());
    }
    return s.tableUpdate(tabellen);
}

// True only for internal orders of the one installation, and only if neither the cost centre nor
// the revenue post is excluded by its beginning: a cost centre "68-1402" or a revenue post "E10"
// rules the order out.
bool zusatzfelderZumAuftrag(const Auftragsentwurf &a, const Auftragsregeln &r)
{
    const QString kost = a.werte.value(QStringLiteral("kost_nr")).toString();
    const QString ehst = a.werte.value(QStringLiteral("ehst_nr")).toString();
    return r.anlage == vz::Installation::Bfvw && !a.extern_() && !kost.startsWith(QStringLiteral("68-14"))
           && !ehst.startsWith(u'Z') && !ehst.startsWith(u'E');
}

// Only decides what is to be done after the save and carries out none of it. `neu` is passed
// separately and used instead of the draft's own flag.
Nacharbeit auftragNacharbeit(const Auftragsentwurf &a, const Auftragsregeln &r, bool neu, bool nachberechnen)
{
    Nacharbeit n;
    n.hookModus = neu ? 1 : 2;
    // two installations keep their orders out of the web database
    if (r.webauftrag && r.anlage != vz::Installation::DmsD3
        && r.anlage != vz::Installation::GeraetezeileMitVerantwortlichem)
        n.web = neu ? Nacharbeit::Web::Einfuegen : Nacharbeit::Web::Aendern;
    n.webdatenbank = r.mobil && (r.anlage == vz::Installation::WebauftragMobil || a.extern_());
    const int status = a.text("status").toInt();
    // Devices are handled only for an existing order with the mobile setting, and not at status 3.
    // The flag for an empty device line depends on status 5 alone.
    n.geraete = !neu && r.mobil && status != 3;
    n.geraetezeileLeer = status == 5;
    if (r.linkprogramm)
        n.linkModus = neu ? QStringLiteral("INS") : QStringLiteral("UPD");
    n.zusatzfelder = neu && zusatzfelderZumAuftrag(a, r);
    n.nachberechnen = nachberechnen;
    return n;
}

// Decides where a new number comes from. External orders ("X") use the pool everywhere. At
// Molvaren "B" gets no way at all and the other kinds the picker; at Wexlingen the picker serves
// copies and kind "E", so an "E" order gets it even when it is not a copy, while a "B" order gets
// it only as a copy.
Nummernweg nummernweg(const QString &art, vz::Installation anlage, bool kopie)
{
    using vz::Installation;
    const bool extern_ = art == QLatin1String("X");
    const bool auswahl = !extern_
                         && (anlage == Installation::Molvaren
                             || (anlage == Installation::Wexlingen && (kopie || art == QLatin1String("E"))));
    if (!auswahl)
        return Nummernweg::Pool;
    // Molvaren's picker serves single and standing orders only
    return anlage == Installation::Molvaren && art == QLatin1String("B") ? Nummernweg::Keine : Nummernweg::Auswahl;
}

// Takes posts, street and place out of the number's characters 4 to 8. From "24-01234" both posts
// and the street become the text "01234", and the place becomes the number 1, since toInt drops
// the leading zero of "01". A number of three characters or fewer gives empty texts and place 0.
vz::db::RowValues felderDerNummer(const QString &nr, vz::Installation anlage)
{
    if (nr.isEmpty() || anlage != vz::Installation::Molvaren)
        return {};
    const QString teil = nr.mid(3, 5);
    return {{QStringLiteral("uhst_nr"), teil},
            {QStringLiteral("uhst_nrmat"), teil},
            {QStringLiteral("stra_nr"), teil},
            {QStringLiteral("orts_nr"), nr.mid(3, 2).toInt()}};
}

// Enters the order number in the offer and sets its status to 2, together with the caller's work.
// The commit is reached only if both succeed; any earlier error returns without it.
Status angebotVerknuepfen(vz::db::Session &s, qint64 angekopf, const QString &auftNr,
                          const std::function<Status()> &imLevel)
{
    vz::db::Transaction t(s);
    if (!t.ok())
        return t.status();
    const auto r = s.execute(
        Query(QStringLiteral("UPDATE {angekopf} SET \"auft_nr\" = ?, \"status\" = 2 WHERE \"angekopf_nr\" = ?"),
              {auftNr, angekopf}));
    if (!r)
        return r.status();
    if (imLevel)
        if (Status st = imLevel(); !st)
            return st;
    return t.commit();
}

} // namespace vz::auftrag
