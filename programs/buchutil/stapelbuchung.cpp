/*
 * Checks and completes a staged batch of dispositions with their staff, vehicle and material
 * lines, and books it in one transaction. buch_CursorCreate makes the staging cursors; buch_insert
 * reads them into memory, ties the lines to their dispositions and stages one draft after the
 * other for the writer. Order headers, rates and the persons' days are kept for the length of the
 * batch, so later dispositions build on earlier ones. A failure inside the level travels as an
 * Abbruch to one catch block, which takes the whole batch back. buch_arb_erl works apart from the
 * batch and sets a single order to status 5.
 */
#include "programs/buchutil/stapelbuchung.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/lesetabellen_p.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/entwurfshooks.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/buchutil/stapelsaetze.h"
#include "programs/glutil/glweb.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

#include <limits>
#include <optional>


using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Status;

namespace vz::buch {

namespace {

using intern::Abbruch;
using intern::fehler;
using intern::lesetabellenOeffnen;

// A number counts as empty when it is 0, but a text "0" does not: text is judged by its characters
// alone. A value that is absent from the row is empty too.
bool leer(const QVariant &v)
{
    return v.toString().trimmed().isEmpty() || (v.typeId() != QMetaType::QString && v.toDouble() == 0);
}

// Brings a number to the key width of 20 and drops the trailing blanks again, which is the form
// the queries here compare with.
QString t20(const QString &s)
{
    return vz::db::trimRight(schluesselfeld(s, 20));
}

// The staging cursors and the tables whose layout they have.
const std::pair<const char *, const char *> kStaging[] = {{stapelcursor::Disp, "auftdisp"},
                                                          {stapelcursor::Pers, "auftpers"},
                                                          {stapelcursor::Fuma, "auftfuma"},
                                                          {stapelcursor::Arti, "auftarti"}};

// The rows of a cursor in its order, each with every field.
Result<QList<RowValues>> zeilenLesen(vz::db::Session &s, const char *alias)
{
    // Leaves the cursor at its end, so a caller that needs a certain row must position it again.
    // An empty cursor gives an empty list, not an error.
    auto c = s.cursorOrError(QString::fromLatin1(alias));
    if (!c)
        return c.error();
    QList<RowValues> out;
    if (const Status st = (*c)->first(); !st)
        return st.error();
    while (!(*c)->eof()) {
        out.append((*c)->row());
        if (const Status st = (*c)->skip(); !st)
            return st.error();
    }
    return out;
}

// The order header's fields the check completes from and the booking reads.
struct Kopf {
    RowValues werte;
    // A field that was not read gives an empty text here and 0 in zahl, without any error, so a
    // new use needs its field in the list of kopfLesen.
    QString text(const char *f) const { return werte.value(QString::fromLatin1(f)).toString(); }
    double zahl(const char *f) const { return werte.value(QString::fromLatin1(f)).toDouble(); }
};

// There are three outcomes to tell apart: an error when the query fails, an empty optional for a
// blank number or an unknown order, and otherwise the header. Callers must test the result first
// and then the optional.
Result<std::optional<Kopf>> kopfLesen(vz::db::Session &s, const QString &auftNr)
{
    if (auftNr.trimmed().isEmpty())
        return std::optional<Kopf>();
    // This one list builds the SELECT and names the values afterwards by index, so a field added
    // here is read and stored without a second change.
    static const char *felder[] = {"auft_nr", "text",    "firm_nr", "aart_nr", "kost_nr", "obje_nr",
                                   "orts_nr", "stra_nr", "satzart", "fuma_nr", "anfrage_nr", "wiesatz",
                                   "ehst_nr", "uhst_nr", "abam_nr", "kund_nr"};
    QStringList spalten;
    for (const char *f : felder)
        spalten.append(u'"' + QString::fromLatin1(f) + u'"');
    auto r = s.query(Query(QStringLiteral("SELECT %1 FROM {auftkopf} WHERE \"auft_nr\" = ?").arg(spalten.join(u", ")),
                           {t20(auftNr)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Kopf>();
    Kopf k;
    for (qsizetype i = 0; i < qsizetype(std::size(felder)); ++i)
        k.werte.insert(QString::fromLatin1(felder[i]), r->rows.front().value(i));
    return std::optional<Kopf>(k);
}

// A blank activity is answered with false without asking the database, so the caller reports it
// like an unknown one.
Result<bool> taetigkeitDa(vz::db::Session &s, const QString &aartNr)
{
    if (aartNr.trimmed().isEmpty())
        return false;
    auto r = s.query(Query(QStringLiteral("SELECT 1 FROM {aart} WHERE \"aart_nr\" = ?"),
                           {vz::db::trimRight(aartNr)}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty();
}

// The key that ties a line to its disposition: order number exactly, batch-local number.
QString bindung(const RowValues &z)
{
    // The separator keeps order number and batch number apart, and rounding makes 2 and 2.0 the
    // same tie. Dispositions and lines must both build their key here, otherwise the lines are not
    // found in buch_insert.
    return schluesselfeld(z.value(QStringLiteral("auft_nr")).toString(), 20) + u'\x1f'
           + QString::number(qRound(z.value(QStringLiteral("disp_nr")).toDouble()));
}

// The lines of each disposition by their tie, in the order staged.
QHash<QString, QList<RowValues>> gruppieren(const QList<RowValues> &zeilen)
{
    // The groups are filled in reading order, and the running order inside a group is the order in
    // which its rows are later added to the draft.
    QHash<QString, QList<RowValues>> out;
    for (const RowValues &z : zeilen)
        out[bindung(z)].append(z);
    return out;
}

// Keeps the first character and turns an empty value into one blank, so the field is filled in
// either case.
QString tagesflag(const QVariant &v)
{
    const QString f = v.toString().left(1);
    return f.isEmpty() ? QStringLiteral(" ") : f;
}

} // namespace

// Starts a new batch: a staging cursor that is still open is closed first, and its rows are lost
// with it. Each gets the field layout of its table, so the rows can later be passed on by field
// name. An error part of the way leaves the cursors made so far open.
Status buch_CursorCreate(vz::db::Session &s)
{
    for (const auto &[alias, tabelle] : kStaging) {
        const auto def = s.tableDef(QString::fromLatin1(tabelle));
        if (!def)
            return fehler(QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(QString::fromLatin1(tabelle)));
        if (s.cursor(QString::fromLatin1(alias)))
            s.close(QString::fromLatin1(alias));
        if (auto c = s.createCursor(QString::fromLatin1(alias), def->fields); !c)
            return c.error();
    }
    return {};
}

// Walks the whole cursor and gathers the complaints of all rows into one message, so the user sees
// them together; a database error ends the walk at once. It also changes the rows: empty fields
// are filled from the order header, and these completions stay in the cursor even when the batch
// is refused.
Result<Stapelpruefung> buch_AuftKopfCheck(vz::db::Session &s, const QString &alias)
{
    vz::db::CurrentSessionScope aktuell(s);
    auto cur = s.cursorOrError(alias);
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    const QString kost = ProjektUmgebung().text(QStringLiteral("kost")).trimmed();
    // "1" to "90" compared as text
    const bool kostPflicht = !kost.isEmpty() && kost >= QLatin1String("1") && kost <= QLatin1String("90");
    QString meldung;
    bool gut = true;
    if (const Status st = c.first(); !st)
        return st.error();
    while (!c.eof()) {
        const QString auftNr = c.text("auft_nr");
        auto gelesen = kopfLesen(s, auftNr);
        if (!gelesen)
            return gelesen.error();
        const std::optional<Kopf> &k = *gelesen;
        if (!k) {
            meldung += QStringLiteral("Der Auftrag ") + auftNr.trimmed() + QStringLiteral("konnte nicht gelesen werden!\n");
            gut = false;
        }
        // The completions of a row are gathered here and written with one replace at the end of
        // the pass.
        RowValues neu;
        // Takes over a header value when the staged field is empty and the header has something to
        // give. A staged value therefore wins, and a row without a readable header stays
        // unchanged.
        const auto uebernehmen = [&](const char *feld, const char *quelle) {
            const QString f = QString::fromLatin1(feld);
            if (k && leer(c.value(f)) && !leer(k->werte.value(QString::fromLatin1(quelle))))
                neu.insert(f, k->werte.value(QString::fromLatin1(quelle)));
        };
        uebernehmen("aart_nr", "aart_nr");
        // Looks at the value just taken over and falls back to the staged one. The activity is
        // tested after the completion, so a line without its own is refused only if the header
        // cannot supply a known one either.
        const QString aart = neu.value(QStringLiteral("aart_nr"), c.value(QStringLiteral("aart_nr"))).toString();
        auto aartDa = taetigkeitDa(s, aart);
        if (!aartDa)
            return aartDa.error();
        if (!*aartDa) {
            meldung += QStringLiteral("Die Tätigkeit ") + aart.trimmed() + QStringLiteral("konnte nicht gelesen werden!\n");
            gut = false;
        }
        uebernehmen("kost_nr", "kost_nr");
        // Tested after the takeover as well, so the order's cost centre satisfies the rule.
        if (kostPflicht && leer(neu.value(QStringLiteral("kost_nr"), c.value(QStringLiteral("kost_nr"))))) {
            meldung += QStringLiteral("Es muß eine Kostenstelle vorhanden sein! Kost = ") + kost
                       + QStringLiteral("\nAuftrag: ") + auftNr.trimmed() + u'\n';
            gut = false;
        }
        uebernehmen("obje_nr", "obje_nr");
        uebernehmen("orts_nr", "orts_nr");
        uebernehmen("stra_nr", "stra_nr");
        if (k && leer(c.value(QStringLiteral("text"))))
            neu.insert(QStringLiteral("text"), k->text("text"));
        // Number and satzart are taken over as a pair: when the number comes from the header, a
        // staged satzart is replaced too, because the two together name the vehicle.
        if (k && leer(c.value(QStringLiteral("fuma_nr"))) && !leer(k->werte.value(QStringLiteral("fuma_nr")))) {
            neu.insert(QStringLiteral("fuma_nr"), k->text("fuma_nr"));
            neu.insert(QStringLiteral("satzart"), k->text("satzart"));
        }
        uebernehmen("anfrage_nr", "anfrage_nr");
        // Must happen before the skip, since replace works on the current row.
        if (!neu.isEmpty())
            if (const Status st = c.replace(neu); !st)
                return st.error();
        if (const Status st = c.skip(); !st)
            return st.error();
    }
    Stapelpruefung p;
    // The gathered message is handed over only on a refusal, closed by the sentence that the batch
    // cannot be booked.
    if (!gut) {
        p.ok = false;
        p.meldung = meldung + QStringLiteral("\nDer Stapel kann nicht gebucht werden!");
    }
    return p;
}

// Tests a booking date against the start of the open period and against the day the preprocessing
// has reached. The two tests are independent, so both messages can appear together. A refusal
// comes back in the answer; an error means the query itself failed.
Result<Periodenpruefung> buch_PruefPeriode(vz::db::Session &s, const QDate &datum)
{
    vz::db::CurrentSessionScope aktuell(s);
    const QDate beginn = ProjektUmgebung().date(QStringLiteral("buchungsperiode"));
    auto r = s.query(Query(QStringLiteral("SELECT \"vvdat\" FROM {info}")));
    if (!r)
        return r.error();
    // Without a row the date is invalid, and the upper limit below is then not applied.
    const QDate vvdat = r->rows.isEmpty() ? QDate() : r->rows.front().front().toDate();
    Periodenpruefung p;
    // The first day of the period is still allowed: with a start of 1 March, the last day of
    // February is refused and 1 March passes. Once a start is set, an invalid date is refused too;
    // without a start there is no lower limit.
    if (beginn.isValid() && (!datum.isValid() || datum < beginn)) {
        p.ok = false;
        p.meldung = QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !");
    }
    // The day of vvdat itself passes. The text is appended, not assigned, so that it does not
    // replace the message about the closed period.
    if (vvdat.isValid() && datum.isValid() && datum > vvdat) {
        p.ok = false;
        p.meldung += QStringLiteral("\nFür dieses Datum ist noch keine Vorverarbeitung (Sollzeitermittlung) "
                                    "durchgeführt worden!");
    }
    return p;
}

namespace {

// Turns a failed status into an Abbruch, so the booking steps can follow one another without a
// test after each. It may only be used below the try block of buch_insert, which catches it.
void pruefen(const Status &st)
{
    if (!st)
        throw Abbruch{st.error().text};
}

// The same for calls that return a value: a failure is thrown, otherwise the value is moved out of
// the result.
template <typename T>
T pruefen(Result<T> r)
{
    if (!r)
        throw Abbruch{r.error().text};
    return std::move(*r);
}

// What the booking sets in the writer for every disposition of a batch.
Schreiboptionen schreiboptionen(const Stapelbuchungsoptionen &optionen)
{
    // These options hold for the whole batch; buch_insert copies them for each disposition before
    // it changes anything.
    Schreiboptionen o;
    o.userName = optionen.userName;
    o.heute = optionen.heute;
    o.auftragsstatusBleibt = optionen.auftragsstatusBleibt;
    // staff, surcharges, vehicles, machines, material; fixed prices and outside invoices stay 0
    o.summen = summe::Pers | summe::Zus | summe::Fuhr | summe::Mas | summe::Mat;
    o.dispFelder = {QStringLiteral("dispvonuhr"), QStringLiteral("dispbisuhr"), QStringLiteral("dispanzstd")};
    // the staged running number: two lines of one person on a disposition are two rows
    o.persFelder = {QStringLiteral("lfd_nr")};
    o.fumaFelder = {QStringLiteral("km"), QStringLiteral("ebereitsatz")};
    // the balances once per person after the last disposition; the caller's cursors put back once
    o.saldenDemAufrufer = true;
    o.aufrufercursorLassen = true;
    if (optionen.festpreiszeilen) {
        // Widens the selection set above, so the optional is known to hold a value here. Without
        // fixed-price lines their sum stays outside what the writer is told to total.
        o.summen = *o.summen | summe::Fes;
        o.ersetzteArten = {4};
        // the catalogue position the disposition books
        o.dispFelder.append(QStringLiteral("karb_nr"));
    }
    return o;
}

// One staged disposition staged again as a draft.
// The persons' days as the batch has written them so far (by person and date): inside the booking's one level,
// under the persons' locks, a day once read changes only by what the batch stages and the writer writes as staged,
// so the next disposition of the person on that day stages from it instead of reading the day again.
class Stapeltage {
public:
    // Whether the days are kept: not while a hook works on a person's day in the draft's cursor, which needs it
    // read there.
    bool aktiv() const { return m_aktiv; }

    // No value means that the batch has not written this person's day yet and it must be read. A
    // hit is returned as a copy, which the caller can change without touching the kept day.
    std::optional<Zeitwertliste> tag(const QString &pers, const QDate &datum) const
    {
        const auto t = m_tage.constFind(schluessel(pers, datum));
        return t == m_tage.cend() ? std::nullopt : std::optional<Zeitwertliste>(*t);
    }

    // After the disposition's save: the person's day as written (dropped rows gone, the booking's key with the
    // number drawn), every row a stored one again.
    void geschrieben(const QString &pers, const QDate &datum, Zeitwertliste tag, const QString &auftNr, int dispNr)
    {
        // While staged, the booking's rows carry the order's key with number 0, because the real
        // number is drawn during the save. If 7 was drawn, they are moved to the key with 7.
        // Otherwise the next disposition of the same order, which again stages under 0, would meet
        // them under its own key. Rows of other bookings keep their keys.
        const QString ohneNummer = schluesselfeld(buchungsschluessel(auftNr, 0), 30);
        const QString mitNummer = schluesselfeld(buchungsschluessel(auftNr, dispNr), 30);
        QList<Zeitwert> zeilen;
        zeilen.reserve(tag.zeilen.size());
        for (Zeitwert &z : tag.zeilen) {
            if (z.nGeaendert == zustand::Geloescht)
                continue;
            if (schluesselfeld(z.auft_nr, 30) == ohneNummer)
                z.auft_nr = mitNummer;
            // The row now counts as unchanged, so the next disposition does not take it for a
            // change of its own. The number is counted down, which gives every kept row of the
            // batch a different one.
            z.nGeaendert = zustand::Anzeige;
            z.ohneZeile = true;
            z.satz = --m_satz;
            zeilen.append(std::move(z));
        }
        tag.zeilen = std::move(zeilen);
        // the other bookings of the day summed per account: the next staging walks the day's few rows, not the
        // batch's
        tagVerdichten(tag, m_tageskonten);
        m_tage.insert(schluessel(pers, datum), std::move(tag));
    }

private:
    // Person at ten characters followed by the date. Reading and storing both go through here, so
    // differently padded person numbers meet the same entry.
    static QString schluessel(const QString &pers, const QDate &datum)
    {
        return schluesselfeld(pers, 10) + vz::db::xDtos(datum);
    }
    // Decided once when the batch starts; it does not follow a hook that is set or removed during
    // the booking.
    bool m_aktiv = !Entwurfshooks::tauschtTage();
    QSet<QString> m_tageskonten = tageskontenDerStagung();
    QHash<QString, Zeitwertliste> m_tage;
    // the numbers of the rows (far above any record, apart from the draft's own)
    qint64 m_satz = std::numeric_limits<qint64>::max() / 4;
};

// The rates read for the batch: the booking changes no rate or vehicle, so each person's rate (by activity, date
// and rate kind) and each vehicle's billing data (by date, rate kind and rate set) are read once per batch.
struct Satzspeicher {
    // Which of the two rate functions filled an entry is not part of the key, because the option
    // is the same for the whole batch. The store must therefore not outlive one call of
    // buch_insert.
    QHash<QString, double> personen;
    QHash<QString, Stapelfahrzeugdaten> fahrzeuge;
};

struct Dispositionsbuchung {
    // Mostly references: the object lives for one pass of the loop in buch_insert and must not be
    // kept longer. kopf comes first, then the staff, vehicle and material lines are added to the
    // draft it set up.
    vz::db::Session &s;
    Buchungsentwurf &entwurf;
    vz::mt::Kontext &kontext;
    const Kopf &auftrag;
    const RowValues &disp;
    const QList<RowValues> &pers;
    const QList<RowValues> &fuma;
    const QList<RowValues> &arti;
    Stapeltage &stapeltage;
    Satzspeicher &saetze;
    const Stapelbuchungsoptionen &optionen;
    // each person's day as staged for this disposition
    QHash<QString, Zeitwertliste> gestagt;

    void kopf(const QString &auftNr)
    {
        entwurf.modusNeu = true;
        // A fresh mask, so no field of the previous disposition carries over.
        entwurf.maske = Maskenwerte();
        entwurf.maske.cAuft_Nr = auftNr;
        entwurf.maske.dDispDat = disp.value(QStringLiteral("dispdat")).toDate();
        entwurf.maske.cAart_Nr = disp.value(QStringLiteral("aart_nr")).toString();
        RowValues d = disp;
        // The staged number only ties the lines to their disposition inside the batch. It is taken
        // out because the final number is given by the writer.
        d.remove(QStringLiteral("disp_nr"));
        d.insert(QStringLiteral("auft_nr"), auftNr);
        // These four come from the order header and replace whatever was staged, so a disposition
        // cannot differ from its order in them.
        for (const char *f : {"ehst_nr", "uhst_nr", "abam_nr", "kund_nr"})
            d.insert(QString::fromLatin1(f), auftrag.werte.value(QString::fromLatin1(f)));
        pruefen(entwurf.kopfStagen({{QStringLiteral("auft_nr"), auftNr}, {QStringLiteral("firm_nr"), auftrag.text("firm_nr")}},
                                   d));
    }

    // The staff lines with the person's rate and running number as staged, and each person's time values of the
    // disposition from all of the person's lines together.
    void personen(const QString &auftNr)
    {
        if (pers.isEmpty())
            return;
        const int wiesatz = qRound(auftrag.zahl("wiesatz"));
        const QString aartNr = disp.value(QStringLiteral("aart_nr")).toString();
        const QDate datum = disp.value(QStringLiteral("dispdat")).toDate();
        QStringList personenNr;
        QHash<QString, Stapelperson> jePerson;
        for (const RowValues &z : pers) {
            // Everything below is looked up by the person number at this width, including the kept
            // days, so each access has to use the same form.
            const QString p = schluesselfeld(z.value(QStringLiteral("pers_nr")).toString(), 10);
            // The first line of a person creates the entry with the rate; each further line only
            // adds its times. Two lines from 07:00 to 09:00 and from 10:00 to 12:00 thus reach the
            // staging as one person with two periods.
            if (!personenNr.contains(p)) {
                personenNr.append(p);
                Stapelperson sp;
                sp.pers_nr = p;
                sp.datum = datum;
                // Number 0 stands in until the save has drawn the real one;
                // Stapeltage::geschrieben then exchanges it in the kept day.
                sp.schluessel = buchungsschluessel(auftNr, 0);
                sp.aart_nr = aartNr;
                sp.wiesatz = wiesatz;
                sp.ohneRaster = optionen.ohneZeitraster;
                // Holds everything the rate depends on here: person, activity, date and rate kind.
                // A further argument to the rate functions would have to go into this key too, or
                // a wrong rate would be reused.
                const QString satz = p + u'\x1f' + schluesselfeld(aartNr, 10) + vz::db::xDtos(datum) + QString::number(wiesatz);
                auto bekannt = saetze.personen.constFind(satz);
                if (bekannt == saetze.personen.cend())
                    bekannt = saetze.personen.insert(satz, optionen.textstapelsaetze
                                                               ? Text_PersStdSatz(p, aartNr, datum, wiesatz)
                                                               : Buch_PersStdSatz(p, aartNr, datum, wiesatz));
                sp.stundensatz = *bekannt;
                jePerson.insert(p, sp);
            }
            Stapelpersonzeile zeile;
            // Times are cut to five characters, so "07:30:00" becomes "07:30"; the rows added
            // below are cut in the same way.
            zeile.vonuhr = z.value(QStringLiteral("vonuhr")).toString().left(5);
            zeile.vonfv = z.value(QStringLiteral("vonfv")).toString();
            zeile.bisuhr = z.value(QStringLiteral("bisuhr")).toString().left(5);
            zeile.bisfv = z.value(QStringLiteral("bisfv")).toString();
            zeile.anzstd = z.value(QStringLiteral("anzstd")).toDouble();
            jePerson[p].zeilen.append(zeile);
        }
        // the days the batch has not met yet read (into the answer only, not as display rows of the cursor,
        // unless a hook works on them there); the others as the batch wrote them
        QStringList lesen;
        QHash<QString, Zeitwertliste> tage;
        for (const QString &p : std::as_const(personenNr)) {
            const auto tag = stapeltage.aktiv() ? stapeltage.tag(p, datum) : std::nullopt;
            if (tag)
                tage.insert(p, *tag);
            else
                lesen.append(p);
        }
        if (!lesen.isEmpty()) {
            const auto gelesen = pruefen(entwurf.personentageFuellen(lesen, datum, stapeltage.aktiv()));
            for (auto t = gelesen.cbegin(); t != gelesen.cend(); ++t)
                tage.insert(t.key(), t.value());
        }
        Entwurfshooks hooks(entwurf);
        // From here on this name hides the batch's rate store. It holds for each person the hourly
        // rate that the staging returns, and that rate goes into the rows below.
        QHash<QString, double> saetze;
        for (const QString &p : std::as_const(personenNr)) {
            // Works on a copy, so that tage still holds the day as it was before.
            // personentageAnwenden needs both states. A person without an entry starts with an
            // empty day.
            Zeitwertliste tag = tage.value(p);
            gespeicherteZeilenStagen(tag, [&](Zeitwertliste &werte) {
                saetze.insert(p, stapelPersonStagen(kontext, werte, jePerson.value(p), hooks).stundensatz);
            });
            // Kept for buch_insert, which files the day in Stapeltage once the writer has returned
            // the number.
            gestagt.insert(p, tag);
        }
        pruefen(entwurf.personentageAnwenden(tage, gestagt));
        // Second pass over the lines: the rate is known only after all periods of a person were
        // staged together, yet every staged line still becomes a row of its own.
        for (const RowValues &z : pers) {
            const QString p = schluesselfeld(z.value(QStringLiteral("pers_nr")).toString(), 10);
            const qint64 satzNr = pruefen(entwurf.hinzufuegen(
                Staging::Pers, {{QStringLiteral("pers_nr"), p},
                                {QStringLiteral("anzstd"), z.value(QStringLiteral("anzstd")).toDouble()},
                                {QStringLiteral("estdsatz"), saetze.value(p)},
                                {QStringLiteral("vonuhr"), z.value(QStringLiteral("vonuhr")).toString().left(5)},
                                {QStringLiteral("bisuhr"), z.value(QStringLiteral("bisuhr")).toString().left(5)},
                                {QStringLiteral("vonfv"), tagesflag(z.value(QStringLiteral("vonfv")))},
                                {QStringLiteral("bisfv"), tagesflag(z.value(QStringLiteral("bisfv")))}}));
            // the staged running number (a new line's rule gives every person 1)
            pruefen(entwurf.aendern(Staging::Pers, satzNr, {{QStringLiteral("lfd_nr"), z.value(QStringLiteral("lfd_nr"))}}));
        }
    }

    // The vehicle and machine lines priced by the order's rate kind and the activity's rate set.
    void fahrzeuge()
    {
        if (fuma.isEmpty())
            return;
        const int wiesatz = qRound(auftrag.zahl("wiesatz"));
        const QDate datum = disp.value(QStringLiteral("dispdat")).toDate();
        // Stays false with the text rates, because the activity is not asked for then. An activity
        // that cannot be found has the same effect.
        bool fmsatz2 = false;
        if (!optionen.textstapelsaetze)
            if (const auto aart = kontext.stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"),
                                                     disp.value(QStringLiteral("aart_nr")).toString(), true))
                fmsatz2 = aart->value(QStringLiteral("fmsatz2")).toBool();
        for (const RowValues &z : fuma) {
            const QString satzart = z.value(QStringLiteral("satzart")).toString();
            const QString fumaNr = z.value(QStringLiteral("fuma_nr")).toString();
            const double std = z.value(QStringLiteral("anzstd")).toDouble();
            const double km = z.value(QStringLiteral("km")).toDouble();
            // Satzart and number have fixed widths, so neighbouring parts cannot run into each
            // other. The last character is the rate set, "2" with fmsatz2 and otherwise "1". Hours
            // and kilometres are left out because they enter only with the pricing.
            const QString schluessel = schluesselfeld(satzart, 1) + schluesselfeld(fumaNr, 20) + vz::db::xDtos(datum)
                                       + QString::number(wiesatz) + (fmsatz2 ? u'2' : u'1');
            auto daten = saetze.fahrzeuge.constFind(schluessel);
            if (daten == saetze.fahrzeuge.cend()) {
                // Read with the text rates as well: the pricing below still needs verrArt and
                // fmgp_nr from it, and just the rates themselves are exchanged.
                Stapelfahrzeugdaten gelesen = stapelFahrzeugLesen(satzart, fumaNr, datum, wiesatz, fmsatz2);
                if (optionen.textstapelsaetze)
                    gelesen.saetze = Text_FumaStdSatz(satzart, fumaNr, datum, wiesatz);
                daten = saetze.fahrzeuge.insert(schluessel, gelesen);
            }
            Stapelfahrzeugpreis preis;
            if (optionen.textstapelsaetze) {
                // This pricing works from the hours alone; the kilometres do not enter the amount
                // but are still stored in the row.
                preis = textFahrzeugkosten(daten->verrArt, bhFumaSatz::lesen(daten->saetze), std);
                preis.fmgp_nr = daten->fmgp_nr;
            } else {
                preis = stapelFahrzeugPreisen(*daten, std, km);
            }
            // Hours and kilometres go in as staged, the rates and the total as priced, so the row
            // shows what its amount was built from.
            pruefen(entwurf.hinzufuegen(Staging::Fuma, {{QStringLiteral("satzart"), satzart},
                                                        {QStringLiteral("fuma_nr"), fumaNr},
                                                        {QStringLiteral("anzstd"), std},
                                                        {QStringLiteral("km"), km},
                                                        {QStringLiteral("ebereitsatz"), z.value(QStringLiteral("ebereitsatz"))},
                                                        {QStringLiteral("pauschal"), preis.verrArt},
                                                        {QStringLiteral("estdsatz"), preis.stdsatz},
                                                        {QStringLiteral("ekmsatz"), preis.kmsatz},
                                                        {QStringLiteral("egesamtbg"), preis.gesamt},
                                                        {QStringLiteral("fmgp_nr"), preis.fmgp_nr}}));
        }
    }

    void material()
    {
        // The material is taken over field by field without any pricing; a field outside this list
        // does not reach the draft.
        for (const RowValues &z : arti) {
            RowValues w;
            for (const char *f : {"arti_nr", "bez", "einheit", "artiart", "lort_nr", "liefermenge", "eeinzelpreis",
                                  "lieferdat", "ustc_nr", "kalkmenge"})
                w.insert(QString::fromLatin1(f), z.value(QString::fromLatin1(f)));
            // An empty value is left out altogether, so the draft receives no blank or zero for
            // this field.
            if (leer(w.value(QStringLiteral("ustc_nr"))))
                w.remove(QStringLiteral("ustc_nr"));
            pruefen(entwurf.hinzufuegen(Staging::Arti, w));
        }
    }
};

// The tables the writer's procedures work on under their fixed names (the order, its dispositions, the ledger
// rows, the time values; the stock where the batch moves any), opened for the whole booking where the caller has
// not opened them, standing on the first disposition's order and day, and closed after it: the writer finds
// them open and does not open, position and close them again for each disposition.
class Buchungstabellen {
public:
    Buchungstabellen(vz::db::Session &s, const RowValues &erste, const QList<RowValues> &pers, bool mitMaterial)
        : m_s(s)
    {
        const QString auftrag = schluesselfeld(erste.value(QStringLiteral("auft_nr")).toString(), 20);
        const QDate tag = erste.value(QStringLiteral("dispdat")).toDate();
        // An invalid date gives no text. The ledger table is then opened without a start position,
        // and the time values are positioned by person alone.
        const QString tagText = tag.isValid() ? vz::db::xDtos(tag) : QString();
        const QString person =
            pers.isEmpty() ? QString() : schluesselfeld(pers.front().value(QStringLiteral("pers_nr")).toString(), 10);
        oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), auftrag);
        oeffnen(QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"), auftrag);
        // The start position has to follow the order of the index: date and order here, person and
        // date for the time values.
        oeffnen(QStringLiteral("fumakost"), QStringLiteral("fumakost_2"), tagText.isEmpty() ? QString() : tagText + auftrag);
        oeffnen(QStringLiteral("zeitwert"), QStringLiteral("zeitwert_1"), person.isEmpty() ? QString() : person + tagText);
        if (mitMaterial) {
            oeffnen(QStringLiteral("arti"), {}, {});
            oeffnen(QStringLiteral("artibest"), {}, {});
        }
    }
    ~Buchungstabellen()
    {
        // Closes in reverse order what was opened here. Tables the caller had open are not in the
        // list and stay open, and one that has been closed in the meantime is passed over.
        for (auto a = m_geoeffnet.crbegin(); a != m_geoeffnet.crend(); ++a)
            if (m_s.cursor(*a))
                m_s.close(*a);
    }
    // A copy would close the same tables a second time.
    Buchungstabellen(const Buchungstabellen &) = delete;
    Buchungstabellen &operator=(const Buchungstabellen &) = delete;

    const Status &status() const { return m_status; }

private:
    void oeffnen(const QString &tabelle, const QString &tag, const QString &position)
    {
        // After the first error no further table is opened. One that is already open is left as it
        // stands, and a table the session has no definition for is skipped without an error.
        if (!m_status || m_s.cursor(tabelle) || !m_s.tableDef(tabelle))
            return;
        vz::db::CursorOptions optionen = vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table);
        if (!tag.isEmpty() && !position.isEmpty())
            optionen.position = position;
        // A constructor cannot return the failure, so it is kept for status(), which buch_insert
        // asks before it opens the level.
        if (auto c = m_s.use(tabelle, tabelle, optionen); !c)
            m_status = c.error();
        else
            m_geoeffnet.append(tabelle);
    }

    vz::db::Session &m_s;
    QStringList m_geoeffnet;
    Status m_status;
};

} // namespace

// Runs the caller's two hooks in one level without any disposition, in the same order as
// buch_insert. The status carries the first failure through the chain: no further hook runs after
// it, and the level is abandoned. A hook that is not set counts as done.
Stapelbuchungsergebnis buch_ohneDispositionen(vz::db::Session &s, const Stapelbuchungsoptionen &optionen)
{
    Stapelbuchungsergebnis gebucht;
    vz::db::Transaction ebene(s);
    vz::db::Status st = ebene.status();
    if (st && optionen.vorDenZeilen)
        st = optionen.vorDenZeilen();
    if (st && optionen.inDerEbene)
        st = optionen.inDerEbene();
    if (st)
        st = ebene.commit();
    if (!st && ebene.isOpen())
        ebene.abandon();
    gebucht.ok = st.ok();
    if (!st)
        gebucht.meldung = st.error().text;
    return gebucht;
}

// Runs in three phases: everything staged is read and the working cursors are opened before the
// level; inside it the persons are locked and each disposition is staged and written in turn;
// balances, the closing hook and the commit end it. Nothing stays booked unless the commit
// succeeds. It does not call buch_AuftKopfCheck, so a caller that wants the fields completed must
// do that first.
Stapelbuchungsergebnis buch_insert(vz::db::Session &s, const Stapelbuchungsoptionen &optionen)
{
    Stapelbuchungsergebnis erg;
    // Needs a session that is already held by a shared_ptr; otherwise this call throws.
    const std::shared_ptr<vz::db::Session> sp = s.shared_from_this();
    vz::db::CurrentSessionScope aktuell(sp);
    // the staged batch read once (the cursors stay as staged)
    auto disps = zeilenLesen(s, stapelcursor::Disp);
    auto pers = zeilenLesen(s, stapelcursor::Pers);
    auto fuma = zeilenLesen(s, stapelcursor::Fuma);
    auto arti = zeilenLesen(s, stapelcursor::Arti);
    for (const auto *r : {&disps, &pers, &fuma, &arti})
        if (!*r) {
            erg.meldung = r->error().text;
            return erg;
        }
    // An empty batch succeeds without opening a level, and none of the caller's hooks is called.
    if (disps->isEmpty()) {
        erg.ok = true;
        return erg;
    }
    if (const Status st = lesetabellenOeffnen(s); !st) {
        erg.meldung = st.error().text;
        return erg;
    }
    // Lines are reached through the tie of a disposition, so a line whose order and number match
    // none of them is not booked.
    const auto persJe = gruppieren(*pers);
    const auto fumaJe = gruppieren(*fuma);
    const auto artiJe = gruppieren(*arti);
    // the draft's working cursors made before the level, emptied for each disposition
    Buchungsentwurf entwurf(s);
    // its order and disposition rows held only, staged anew for each disposition
    if (const Status st = entwurf.cursorcreate(true); !st) {
        erg.meldung = st.error().text;
        return erg;
    }
    vz::mt::Kontext kontext(s, vz::mt::Meldemodus::Sammeln);
    // The activity is looked up again for each disposition with vehicles, so the context keeps the
    // master rows it has read.
    kontext.setStammzeilenMerken(true);
    Dispositionsschreiber schreiber(sp);
    const Schreiboptionen o = schreiboptionen(optionen);
    const Aufrufercursor zurueck(s);
    // opened after the caller's cursors are noted, closed before they are put back
    const Buchungstabellen tabellen(s, disps->front(), *pers, !arti->isEmpty());
    if (!tabellen.status()) {
        erg.meldung = tabellen.status().error().text;
        return erg;
    }
    QStringList saldenOffen;
    QDate saldenBis;
    QHash<QString, Kopf> kopfe;
    const QList<RowValues> keine;
    Stapeltage stapeltage;
    Satzspeicher saetze;

    // Declared after the tables and the noted cursors, and so destroyed before them: the level is
    // finished before anything is closed or put back.
    vz::db::Transaction ebene(s);
    try {
        if (!ebene.ok())
            throw Abbruch{ebene.status().error().text};
        // every person's time values locked before the first of their days is read for the staging
        QStringList personen;
        for (const RowValues &z : *pers)
            personen.append(schluesselfeld(z.value(QStringLiteral("pers_nr")).toString(), 10));
        if (const Status st = personenSperren(kontext, personen); !st)
            throw Abbruch{st.error().text};
        // the caller's time values of the batch go first: the persons' days staged below and the day sums and
        // balances the writer computes count them
        if (optionen.vorDenZeilen)
            pruefen(optionen.vorDenZeilen());
        for (qsizetype platz = 0; platz < disps->size(); ++platz) {
            const RowValues &d = disps->at(platz);
            const QString auftNr = schluesselfeld(d.value(QStringLiteral("auft_nr")).toString(), 20);
            // Dispositions of the same order share one header. An order that cannot be read ends
            // the batch here, even when dispositions before it were already written in the level.
            auto kopfDa = kopfe.constFind(auftNr);
            if (kopfDa == kopfe.cend()) {
                auto gelesen = pruefen(kopfLesen(s, auftNr));
                if (!gelesen)
                    throw Abbruch{QStringLiteral("Der Auftrag ") + auftNr.trimmed()
                                  + QStringLiteral("konnte nicht gelesen werden!")};
                kopfDa = kopfe.insert(auftNr, *gelesen);
            }
            const QString b = bindung(d);
            // The previous draft is emptied before the next is staged, otherwise its lines would
            // be booked again. The collecting started here ends with gesammeltVerwerfen, after the
            // save or in the catch block.
            pruefen(entwurf.sammeln());
            pruefen(entwurf.leeren());
            // The braces matter: reading from the constant groups returns the lists by value, and
            // brace initialisation keeps these temporaries alive as long as db. Passing them
            // through a constructor would leave the references dangling.
            Dispositionsbuchung db{s,
                                   entwurf,
                                   kontext,
                                   *kopfDa,
                                   d,
                                   persJe.contains(b) ? persJe[b] : keine,
                                   fumaJe.contains(b) ? fumaJe[b] : keine,
                                   artiJe.contains(b) ? artiJe[b] : keine,
                                   stapeltage,
                                   saetze,
                                   optionen,
                                   {}};
            db.kopf(auftNr);
            db.personen(auftNr);
            db.fahrzeuge();
            db.material();
            auto werte = pruefen(entwurf.werte(false));
            // A copy for this disposition alone, so the exception below does not carry over to the
            // next one.
            Schreiboptionen dieseO = o;
            // With this option a disposition that has neither staff nor vehicle lines, for example
            // one with just material, leaves the order's status as it is.
            if (optionen.auftragsstatusNurDurchArbeit && !persJe.contains(b) && !fumaJe.contains(b))
                dieseO.auftragsstatusBleibt = true;
            const Schreibergebnis r = schreiber.schreiben(werte, dieseO);
            if (!r.ok)
                throw Abbruch{r.meldung};
            entwurf.gesammeltVerwerfen();
            // Possible only after the save, because the kept rows need the number it has drawn.
            // The next disposition of the same person and day then stages on top of them.
            if (stapeltage.aktiv())
                for (auto t = db.gestagt.cbegin(); t != db.gestagt.cend(); ++t)
                    stapeltage.geschrieben(t.key(), d.value(QStringLiteral("dispdat")).toDate(), t.value(), auftNr,
                                           r.dispNr);
            erg.dispositionen.append({auftNr.trimmed(), r.dispNr});
            // Called inside the level with the position in the batch, counted from 0. A failure
            // reported here takes back the whole batch, including this disposition.
            if (optionen.dispositionGeschrieben)
                pruefen(optionen.dispositionGeschrieben(platz, r.dispNr));
            erg.hinweise += r.hinweise;
            // A person who works on several dispositions is listed once, so the balances are
            // computed once for that person.
            for (const QString &p : r.saldenOffen)
                if (!saldenOffen.contains(p))
                    saldenOffen.append(p);
            if (r.saldenBis.isValid())
                saldenBis = r.saldenBis;
        }
        // Still inside the level, so the balances are committed or taken back together with the
        // dispositions they count.
        if (!saldenOffen.isEmpty()) {
            const Schreibergebnis r = schreiber.saldenSchreiben(saldenOffen, saldenBis);
            if (!r.ok)
                throw Abbruch{r.meldung};
            erg.hinweise += r.hinweise;
        }
        // Runs after the balances and right before the commit: the hook finds the batch completely
        // written, and what it writes shares its fate.
        if (optionen.inDerEbene)
            pruefen(optionen.inDerEbene());
        pruefen(ebene.commit());
    } catch (const Abbruch &a) {
        entwurf.gesammeltVerwerfen();
        if (ebene.isOpen())
            ebene.abandon();
        // A fresh result is returned on purpose, because erg may already list dispositions whose
        // numbers have just been rolled back.
        Stapelbuchungsergebnis nein;
        nein.meldung = a.meldung;
        return nein;
    }
    erg.ok = true;
    return erg;
}

// Sets an order to status 5 with the given date and, when it came from a request, reports that as
// well. Success does not mean that something was written: an unknown order and one excluded below
// also return without an error.
Status buch_arb_erl(vz::db::Session &s, const QDate &datum, const QString &auftNr, int planNr)
{
    Q_UNUSED(planNr); // accepted for the callers; the plans stay as they are
    vz::db::CurrentSessionScope aktuell(s);
    const QString nr = t20(auftNr);
    auto gelesen = kopfLesen(s, nr);
    if (!gelesen)
        return gelesen.error();
    if (!*gelesen)
        return {};
    auto r = s.query(Query(QStringLiteral("SELECT \"kz\", \"rgart\", \"status\", \"anfrage_nr\", \"user_nr\" "
                                          "FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                           {nr}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return {};
    const QList<QVariant> &w = r->rows.front();
    // Orders with kz set, rgart "B" or status 3 are left as they are, before any cursor is opened
    // or moved.
    if (w[0].toBool() || w[1].toString().trimmed() == u"B" || w[2].toInt() == 3)
        return {};
    const qint64 anfrageNr = w[3].toLongLong();
    const QString userNr = w[4].toString();
    // The request table takes part only when the order has a request number. The same list later
    // decides what is saved and what is dropped after a failure.
    const QStringList tabellen = anfrageNr != 0 ? QStringList{QStringLiteral("auftkopf"), QStringLiteral("auft")}
                                                : QStringList{QStringLiteral("auftkopf")};
    // Cursors that are already open are used as they are. New ones are buffered, so the changes
    // below wait for the common tableUpdate; they stay open after the return.
    for (const QString &t : tabellen)
        if (!s.cursor(t))
            if (auto c = s.use(t, t, vz::db::CursorOptions::buffered(vz::db::Buffering::Table, t + QStringLiteral("_1")));
                !c)
                return c.error();
    Cursor &kopf = *s.cursor(QStringLiteral("auftkopf"));
    vz::db::Transaction ebene(s);
    Status st = ebene.status();
    if (st) {
        // A seek that finds nothing is not an error: the status stays good, nothing is changed and
        // the level is committed empty.
        auto da = kopf.seek(nr);
        st = da ? Status() : da.status();
        if (st && *da) {
            st = kopf.replace({{QStringLiteral("status"), 5}, {QStringLiteral("datarberl"), datum}});
            if (st && anfrageNr != 0) {
                Cursor &auft = *s.cursor(QStringLiteral("auft"));
                // The request cursor has to stand on its row before the report is made. If the
                // request is not there, the order is still set to its new status.
                auto a = auft.seek(QVariant(anfrageNr));
                st = a ? Status() : a.status();
                if (st && *a)
                    bhmeldextern(double(anfrageNr), nr, 9, userNr, QString(), QDate(), QString(), datum);
            }
            // One update saves the header and, where there is one, the request, so neither is
            // stored without the other.
            if (st)
                st = s.tableUpdate(tabellen, vz::db::SaveLevel::Caller);
        }
    }
    // Registered before the commit and therefore run only if it takes place. The weak pointer
    // keeps this callback from holding the session alive, and if the session is gone by then
    // nothing is done.
    if (st && ProjektUmgebung().text(QStringLiteral("mobil")).trimmed() == u"1")
        s.connection().atCommit([sitzung = std::weak_ptr<vz::db::Session>(s.shared_from_this()), nr] {
            // the web row after the commit, from the header as committed
            const auto sp = sitzung.lock();
            if (!sp)
                return;
            vz::db::CurrentSessionScope nachher(sp);
            Cursor *k = sp->cursor(QStringLiteral("auftkopf"));
            if (!k)
                return;
            // Sought again, because the cursor may have moved between the registration and the
            // commit.
            if (const auto da = k->seek(nr); da && *da)
                glPruefeWebdatenbank(QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), nr);
        });
    if (st)
        st = ebene.commit();
    // Rolls back first and then drops the buffered changes of the tables used, so that a later
    // update cannot write the new status after all.
    if (!st) {
        if (ebene.isOpen())
            ebene.abandon();
        s.abandonChanges(tabellen);
    }
    return st;
}

} // namespace vz::buch
