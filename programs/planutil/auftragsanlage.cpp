/*
 * Turns the entries of an order form into one new row of `auftkopf`. The letter of the order kind
 * and the installation's settings are resolved first, into Anlageart and Anlageregeln, and these
 * steer the defaults and the checks. anlagePruefen reads the database but changes nothing;
 * anlagekopf builds the row without checking it, and anlageSpeichern writes the header it is
 * given, so the checks must come before both. The stored number also goes into the ProjektUmgebung
 * key `toawkey`, tied to the commit.
 */
#include "programs/planutil/auftragsanlage.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"

namespace vz::plan {

using vz::db::Status;

namespace {

// Blanks alone count as empty, so a field filled with spaces does not pass a required check.
bool leer(const QString &s)
{
    return s.trimmed().isEmpty();
}

Anlagepruefung abgelehnt(const QString &meldung, Anlagefeld feld, bool fehlerbox = false)
{
    Anlagepruefung p;
    p.ok = false;
    p.meldung = meldung;
    p.feld = feld;
    p.fehlerbox = fehlerbox;
    return p;
}

// A failed read is not a refusal: `meldung` stays empty and `feld` stays Keins, so the caller has
// to look at `fehler` before it shows a message.
Anlagepruefung lesefehler(const vz::db::Error &e)
{
    Anlagepruefung p;
    p.ok = false;
    p.fehler = e;
    return p;
}

// The first column of the first row of a read, or no value for none.
vz::db::Result<std::optional<QString>> ersterWert(vz::db::Session &s, const QString &sql, const QList<QVariant> &werte)
{
    const auto r = s.query(vz::db::Query(sql, werte));
    if (!r)
        return r.error();
    // No row and a row with a NULL column stay apart: the first gives no value, the second an
    // empty string. The budget checks let a missing row pass but compare an empty string.
    if (r->rows.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(r->rows.front().value(0).toString());
}

const QString kKostFehlt = QStringLiteral("Sie müssen eine Kostenstelle erfassen");

} // namespace

// The values are copied, so a setting changed later is seen only by a new call.
Anlageregeln Anlageregeln::ausEinstellungen()
{
    const projektumgebung &env = ProjektUmgebung();
    Anlageregeln r;
    r.einzelauftrag = env.text(QStringLiteral("einzelauftrag")).trimmed();
    r.wiesatzExtern = env.text(QStringLiteral("DefaultWiesatzExtern")).trimmed();
    r.kost = env.text(QStringLiteral("Kost")).trimmed();
    // Just the text "0" turns this off; an empty setting leaves it on, although the member's own
    // default is false.
    r.alleUnterabschnitte = env.text(QStringLiteral("AlleUnterabschnitte")).trimmed() != QLatin1String("0");
    r.wortEhst = env.text(QStringLiteral("labEhst")).trimmed();
    r.wortAbam = env.text(QStringLiteral("labAbam")).trimmed();
    r.wortUhst = env.text(QStringLiteral("labUhst")).trimmed();
    r.wortKund = env.text(QStringLiteral("labKund")).trimmed();
    // The number of characters in the setting is the limit: 8 characters allow order numbers up to
    // 8 long. An empty setting gives 1, not the member's default of 10.
    r.nummerLaenge = int(std::max<qsizetype>(1, env.text(QStringLiteral("Autovorlage")).trimmed().size()));
    return r;
}

// Blanks and case are ignored, so " d " is read as "D". `kz` and `typ` stay false unless a branch
// sets them. An empty or unknown letter gives no value, which the caller must test before using
// the kind.
std::optional<Anlageart> anlageart(const QString &art, const Anlageregeln &r)
{
    const QString a = art.trimmed().toUpper();
    Anlageart k;
    k.art = a;
    k.mastNr = QStringLiteral("STAUFTPLAN");
    if (a == QLatin1String("E")) {
        k.rgart = r.einzelauftrag;
        k.anzeige = QStringLiteral("1");
    } else if (a == QLatin1String("D")) {
        k.rgart = QStringLiteral("S");
        k.anzeige = QStringLiteral("2");
        k.kz = true;
    } else if (a == QLatin1String("B")) {
        k.rgart = QStringLiteral("B");
        k.anzeige = QStringLiteral("2");
        k.kz = true;
    } else if (a == QLatin1String("X")) {
        k.mastNr = QStringLiteral("STAUFTPLANEX");
        k.rgart = r.einzelauftrag;
        k.anzeige = QStringLiteral("3");
        k.typ = true;
    } else {
        return std::nullopt;
    }
    return k;
}

Anlagevorgaben anlagevorgaben(const Anlageart &art, const Anlageregeln &r, const QString &ersterBetriebEhhst)
{
    Anlagevorgaben v;
    const bool ext = art.extern_();
    v.kundeAn = ext;
    v.amtUndAusgabeAn = !ext;
    v.kundeHervorgehoben = ext;
    v.kostenstelleAn = r.kost != QLatin1String("0");
    // This value is for the combo and not the one saved: an external order shows "E" here, while
    // anlagekopf writes `art.rgart`, which anlageart took from the `einzelauftrag` setting.
    if (ext)
        v.rgart = QStringLiteral("E");
    else if (art.art == QLatin1String("E"))
        v.rgart = r.einzelauftrag;
    else
        v.rgart = art.rgart;
    v.wiesatz = ext ? r.wiesatzExtern.toInt() : 1;
    v.einnahmeposten = ext ? QString::fromLatin1(kEinnahmepostenExtern) : ersterBetriebEhhst.trimmed();
    return v;
}

Anlagepruefung anlagePruefen(vz::db::Session &s, const Anlageart &art, const Anlageeingaben &e, const Anlageregeln &r)
{
    if (leer(e.auftNr))
        return abgelehnt(QStringLiteral("Sie müssen eine Auftragsnummer eingeben!"), Anlagefeld::Nummer);
    // Measured without outer blanks, because anlagekopf stores the number trimmed as well.
    if (e.auftNr.trimmed().size() > r.nummerLaenge)
        return abgelehnt(QStringLiteral("Die Auftragsnummer darf höchstens %1 Zeichen lang sein!").arg(r.nummerLaenge),
                         Anlagefeld::Nummer);
    if (leer(e.userNr))
        return abgelehnt(QStringLiteral("Sie müssen eine Benutzer erfassen!"), Anlagefeld::Benutzer);
    if (leer(e.firmNr))
        return abgelehnt(QStringLiteral("Sie müssen einen Betrieb erfassen!"), Anlagefeld::Betrieb);

    // `Kost` combines two rules: "1" requires a cost centre, "4" requires that it belong to the
    // expense post, and "3" requires both.
    const bool kostPflicht = r.kost == QLatin1String("1") || r.kost == QLatin1String("3");
    if (!art.extern_()) {
        if (leer(e.ehstNr))
            return abgelehnt(QStringLiteral("Sie müssen eine ") + r.wortEhst + QStringLiteral(" erfassen!"),
                             Anlagefeld::Einnahmeposten);
        if (leer(e.abamNr))
            return abgelehnt(QStringLiteral("Sie müssen ein ") + r.wortAbam + QStringLiteral(" erfassen!"), Anlagefeld::Amt);
        if (leer(e.uhstNr))
            return abgelehnt(QStringLiteral("Sie müssen ein ") + r.wortUhst + QStringLiteral(" erfassen!"),
                             Anlagefeld::Ausgabeposten);
        if (!r.alleUnterabschnitte) {
            const auto amt = ersterWert(s, QStringLiteral("SELECT \"abam_nr\" FROM {hhst} WHERE \"typ\" = ? AND \"hhst_nr\" = ?"),
                                        {QStringLiteral("U"), e.uhstNr.trimmed()});
            if (!amt)
                return lesefehler(amt.error());
            // A post without a row of type "U" passes; a refusal needs a stored office that
            // differs. Both sides are trimmed so that padding does not count as a difference.
            if (amt->has_value() && (*amt)->trimmed() != e.abamNr.trimmed())
                return abgelehnt(QStringLiteral("Bitte wählen Sie eine gültige Ausgabehaushaltsstelle 1 aus!"),
                                 Anlagefeld::Ausgabeposten, true);
        }
        if (kostPflicht && leer(e.kostNr))
            return abgelehnt(kKostFehlt, Anlagefeld::Kostenstelle, true);
        // Under "4" the cost centre may be left empty, and the lookup then runs with the empty
        // key. A cost centre without a row in `kost` passes.
        if (r.kost == QLatin1String("3") || r.kost == QLatin1String("4")) {
            const auto post = ersterWert(s, QStringLiteral("SELECT \"uhst_nr\" FROM {kost} WHERE \"kost_nr\" = ?"),
                                         {e.kostNr.trimmed()});
            if (!post)
                return lesefehler(post.error());
            if (post->has_value() && (*post)->trimmed() != e.uhstNr.trimmed())
                return abgelehnt(QStringLiteral("Diese Kostenstelle ist der Haushaltsstelle \r\r") + (*post)->trimmed()
                                     + QStringLiteral("\r\r zugeordnet!"),
                                 Anlagefeld::Kostenstelle);
        }
    } else {
        // External orders skip the budget posts and the office. `Kost` "3" therefore still
        // requires a cost centre here but does not compare its post, and "4" has no effect.
        if (leer(e.kundNr))
            return abgelehnt(QStringLiteral("Sie müssen einen ") + r.wortKund + QStringLiteral(" erfassen!"),
                             Anlagefeld::Kunde);
        if (kostPflicht && leer(e.kostNr))
            return abgelehnt(kKostFehlt, Anlagefeld::Kostenstelle, true);
    }
    if (leer(e.auftText))
        return abgelehnt(QStringLiteral("Sie müssen einen Auftragstext erfassen!"), Anlagefeld::Text);
    return {};
}

vz::db::RowValues anlagekopf(const Anlageart &art, const Anlageeingaben &e, const QDate &heute)
{
    vz::db::RowValues k;
    k.insert(QStringLiteral("auft_nr"), e.auftNr.trimmed());
    k.insert(QStringLiteral("buchjahr"), heute.year());
    k.insert(QStringLiteral("datum"), e.datum);
    k.insert(QStringLiteral("user_nr"), e.userNr);
    k.insert(QStringLiteral("firm_nr"), e.firmNr);
    k.insert(QStringLiteral("wiesatz"), e.wiesatz);
    k.insert(QStringLiteral("rgart"), art.rgart);
    k.insert(QStringLiteral("anzeige"), art.anzeige);
    k.insert(QStringLiteral("kz"), art.kz);
    k.insert(QStringLiteral("typ"), art.typ);
    k.insert(QStringLiteral("ehst_nr"), e.ehstNr);
    k.insert(QStringLiteral("abam_nr"), e.abamNr);
    k.insert(QStringLiteral("uhst_nr"), e.uhstNr);
    k.insert(QStringLiteral("uhst_nrmat"), e.uhstNr);
    k.insert(QStringLiteral("kost_nr"), e.kostNr);
    k.insert(QStringLiteral("mwst"), e.mwst);
    k.insert(QStringLiteral("akz"), e.akz);
    k.insert(QStringLiteral("ansprech"), e.ansprech);
    k.insert(QStringLiteral("obje_nr"), e.objeNr);
    k.insert(QStringLiteral("stra_nr"), e.straNr);
    k.insert(QStringLiteral("orts_nr"), e.ortsNr);
    k.insert(QStringLiteral("aart_nr"), e.aartNr);
    k.insert(QStringLiteral("tgrup_nr"), e.tgrupNr);
    k.insert(QStringLiteral("vonplandat"), e.vonplandat);
    k.insert(QStringLiteral("bisplandat"), e.bisplandat);
    k.insert(QStringLiteral("auft_text"), e.auftText);
    k.insert(QStringLiteral("text"), e.auftText);
    k.insert(QStringLiteral("eilauftrag"), e.eilauftrag);
    k.insert(QStringLiteral("einsatzort"), e.einsatzort);
    k.insert(QStringLiteral("kund_nr"), e.kundNr);
    k.insert(QStringLiteral("lief_nr"), e.liefNr);
    k.insert(QStringLiteral("status"), 1);
    return k;
}

vz::db::Result<QString> anlageSpeichern(vz::db::Session &s, const vz::db::RowValues &kopf)
{
    vz::db::CurrentSessionScope eigene(s);
    const QStringList tabellen{QStringLiteral("auftkopf")};
    auto c = s.cursorOrError(tabellen.front());
    if (!c)
        return c.error();
    vz::db::Transaction t(s);
    if (!t.ok())
        return t.error();
    // Serves the failures between the append and the commit: it ends the level, then drops the
    // appended row from the buffer, where the next update of this cursor would otherwise pick it
    // up again.
    auto scheitern = [&](const vz::db::Error &e) -> vz::db::Result<QString> {
        t.abandon();
        s.abandonChanges(tabellen);
        return e;
    };
    if (const Status st = (*c)->append(kopf); !st)
        return scheitern(st.error());
    if (const Status st = s.tableUpdate(tabellen, vz::db::SaveLevel::Caller); !st)
        return scheitern(st.error());
    // the number as it was stored is the one handed on
    const auto gespeichert = ersterWert(s, QStringLiteral("SELECT \"auft_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                        {kopf.value(QStringLiteral("auft_nr"))});
    if (!gespeichert)
        return scheitern(gespeichert.error());
    // An update that reports success but leaves no row with this number counts as a failure too,
    // and the level is rolled back.
    if (!gespeichert->has_value())
        return scheitern(vz::db::makeError(vz::db::errc::CheckRefused,
                                           QStringLiteral("Der Auftrag wurde nicht gespeichert!")));
    const QString nr = (*gespeichert)->trimmed();
    // Registered before the commit, because it is the commit that triggers it. The number is
    // captured by value, since with an enclosing level the call can come after this function has
    // returned.
    s.connection().atCommit([nr] { ProjektUmgebung().set(QStringLiteral("toawkey"), nr); });
    if (const Status st = t.commit(); !st) {
        // The buffered row is dropped after a failed commit as well, so that a retry does not save
        // it a second time.
        s.abandonChanges(tabellen);
        return st.error();
    }
    // With an enclosing level the row becomes final when that level commits, so the returned
    // number alone does not prove that the order will stay.
    return nr;
}

} // namespace vz::plan
