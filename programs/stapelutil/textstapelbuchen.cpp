/*
 * Books a stored text batch as dispositions with person, vehicle and article positions.
 * `textstapelBuchen` reads the head and lines, refuses the batch on findings, lets `Staging` turn
 * the lines into groups, puts these into the shared booking's cursors with `stagen` and starts the
 * booking. `textbuchungsart` sorts lines for checks and grouping alike, so both see the same
 * bookings. Callbacks then lock and compare the batch again, collect the disposition numbers by a
 * group's place in the list, and write them to the lines before the head is set to booked.
 * `freigegebeneStapelBuchen` runs this for the released batches one after another.
 */
#include "programs/stapelutil/textstapelbuchen.h"

#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/materialregeln.h"
#include "programs/buchutil/personregeln.h"
#include "programs/buchutil/stapelbuchung.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace vz::stap {

using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

// Stored keys may come back with trailing blanks; comparisons in this code go through here so that
// padding does not make equal keys differ.
QString t(const QString &s)
{
    return vz::db::trimRight(s);
}

// Wraps a refusal as an error, so that a callback which can answer with nothing but a `Status` is
// able to stop the booking with its own message.
Error abgelehnt(const QString &text)
{
    return Error{vz::db::errc::CheckRefused, text, {}, {}};
}

// Every field the booking reads, so that a line changed meanwhile is told apart.
QString zeilentext(const Textbuchungszeile &z)
{
    // The separator keeps neighbouring fields apart: without it "1" and "23" would read the same
    // as "12" and "3". A field newly used by the booking has to be added here, else a change to it
    // goes unnoticed between the check and the lock.
    return QStringList{QString::number(z.nr), t(z.sa), z.datum.toString(Qt::ISODate), t(z.vonuhr), t(z.bisuhr),
                       QString::number(z.dauer), t(z.auftNr), t(z.aafuNr), t(z.persNr), t(z.kostNr), t(z.objeNr),
                       t(z.karbNr), t(z.artiNr), QString::number(z.menge, 'f', 2)}
        .join(u'\x1f');
}

Result<QList<Textbuchungszeile>> zeilenLesen(Session &s, qint64 nummer)
{
    // The order by line number is needed twice: `gruppen` attaches vehicle lines by their place
    // after other lines, and the comparison under the lock goes position by position.
    auto r = s.query(Query(QStringLiteral("SELECT \"stappo_nr\", \"sa\", \"datum\", \"vonuhr\", \"bisuhr\", \"dauer\", "
                                          "\"auft_nr\", \"aafu_nr\", \"pers_nr\", \"kost_nr\", \"obje_nr\", \"karb_nr\", "
                                          "\"arti_nr\", \"menge\" FROM {stappo} WHERE \"stapko_nr\" = ? "
                                          "ORDER BY \"stappo_nr\""),
                           {nummer}));
    if (!r)
        return r.error();
    QList<Textbuchungszeile> out;
    out.reserve(r->rows.size());
    for (const auto &w : r->rows) {
        Textbuchungszeile z;
        z.nr = w.value(0).toInt();
        z.sa = t(w.value(1).toString());
        z.datum = w.value(2).toDate();
        z.vonuhr = w.value(3).toString();
        z.bisuhr = w.value(4).toString();
        // Rounded to whole minutes; the booked hours are worked out from this value.
        z.dauer = qRound(w.value(5).toDouble());
        z.auftNr = t(w.value(6).toString());
        z.aafuNr = t(w.value(7).toString());
        z.persNr = t(w.value(8).toString());
        z.kostNr = t(w.value(9).toString());
        z.objeNr = t(w.value(10).toString());
        z.karbNr = t(w.value(11).toString());
        z.artiNr = t(w.value(12).toString());
        z.menge = w.value(13).toDouble();
        out.append(z);
    }
    return out;
}

Result<std::optional<int>> kopfstatusLesen(Session &s, qint64 nummer)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"status\" FROM {stapko} WHERE \"stapko_nr\" = ?"), {nummer}));
    if (!r)
        return r.error();
    // Keeps three outcomes apart: a failed query is an error, a batch without a head an empty
    // optional, and anything else the status.
    if (r->rows.isEmpty())
        return std::optional<int>();
    return std::optional<int>(r->rows.first().value(0).toInt());
}

bool fahrzeugschluessel(const QString &aafu)
{
    // An empty key gives a null character, which matches neither letter, so the line is not taken
    // for a vehicle line.
    const QChar c = aafu.isEmpty() ? QChar() : aafu.front().toUpper();
    return c == u'F' || c == u'M';
}

// A key's presence in a master table, each key asked once.
class Stammfrage {
public:
    // `felder` names the key columns in the order in which `zeile` gets its key values.
    Stammfrage(Session &s, QString tabelle, QStringList felder)
        : m_s(s), m_tabelle(std::move(tabelle)), m_felder(std::move(felder))
    {
    }
    // The row's values of `spalten` (empty when the key is not stored); an error is kept and answered as missing.
    std::optional<QList<QVariant>> zeile(const QVariantList &schluessel, const QStringList &spalten = {})
    {
        QStringList teile;
        for (const QVariant &v : schluessel)
            teile.append(v.toString());
        // The cache key holds the key values but not `spalten`. One object must therefore be asked
        // for the same columns throughout, or a second call would get the row of the first.
        const QString k = teile.join(u'\x1f');
        if (const auto da = m_zeilen.constFind(k); da != m_zeilen.cend())
            return *da;
        QStringList bedingung, auswahl;
        for (const QString &f : m_felder)
            bedingung.append(u'"' + f + QStringLiteral("\" = ?"));
        for (const QString &f : spalten)
            auswahl.append(u'"' + f + u'"');
        // Without columns the query asks just whether the row exists.
        if (auswahl.isEmpty())
            auswahl.append(QStringLiteral("1"));
        QVariantList werte;
        for (const QVariant &v : schluessel)
            werte.append(t(v.toString()));
        auto r = m_s.query(Query(QStringLiteral("SELECT %1 FROM {%2} WHERE %3")
                                     .arg(auswahl.join(u", "), m_tabelle, bedingung.join(QStringLiteral(" AND "))),
                                 werte));
        std::optional<QList<QVariant>> z;
        if (!r)
            m_fehler = r.error();
        else if (!r->rows.isEmpty())
            z = r->rows.first();
        // A failed query is remembered as missing too. Callers therefore have to look at
        // `fehler()` once they are done, or a database error would pass for a wrong key.
        m_zeilen.insert(k, z);
        return z;
    }
    // A blank key counts as missing without a query.
    bool da(const QString &schluessel) { return !schluessel.trimmed().isEmpty() && zeile({schluessel}).has_value(); }
    const std::optional<Error> &fehler() const { return m_fehler; }

private:
    // Held by reference, so the session must outlive this object.
    Session &m_s;
    QString m_tabelle;
    QStringList m_felder;
    // An empty optional means that the key was asked for and gave no row; a key not yet asked has
    // no entry.
    QHash<QString, std::optional<QList<QVariant>>> m_zeilen;
    std::optional<Error> m_fehler;
};

// The writer's own date rule, then the booking period's, for each day the batch books on; each text once.
Result<QStringList> datumsbefunde(Session &s, const QList<Textbuchungszeile> &zeilen, bool aelter, const QDate &heute)
{
    // Collects the distinct days of the lines that book something. A line of kind `Keine` does not
    // count, so its date cannot hold up the batch.
    QList<QDate> tage;
    for (const Textbuchungszeile &z : zeilen)
        if (textbuchungsart(z, aelter) != Textbuchungsart::Keine && !tage.contains(z.datum))
            tage.append(z.datum);
    std::sort(tage.begin(), tage.end());
    // When this setting holds no valid date, the comparison with the start of the period is left
    // out.
    const QDate beginn = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    QStringList out;
    const auto dazu = [&out](const QString &text) {
        // Splits texts of several lines and compares line by line. Two days in a closed period
        // thus give the sentence once, even when it comes as part of a longer text.
        for (const QString &zeile : text.split(u'\n', Qt::SkipEmptyParts))
            if (!out.contains(zeile))
                out.append(zeile);
    };
    for (const QDate &tag : std::as_const(tage)) {
        // There is no day to compare or to ask the period check about, so the loop goes on with
        // the next one.
        if (!tag.isValid()) {
            dazu(QStringLiteral("Der Buchungsstapel enthält Buchungen ohne Datum!"));
            continue;
        }
        if (beginn.isValid() && tag < beginn)
            dazu(QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !"));
        if (heute.isValid() && tag > heute)
            dazu(QStringLiteral("Sie können nicht in die Zukunft buchen !"));
        // An error here means the check could not be made and ends the function, while `ok` being
        // false is a finding to be listed.
        auto p = vz::buch::buch_PruefPeriode(s, tag);
        if (!p)
            return p.error();
        if (!p->ok)
            dazu(p->meldung);
    }
    return out;
}

// One disposition of the run as staged: its row, its lines, and the batch lines it books.
struct Gruppe {
    // `auft_nr` and `disp_nr` in this row are what `stagen` copies into the positions to tie them
    // to their disposition.
    RowValues disp;
    QList<RowValues> pers, fuma, arti;
    // Line numbers (`stappo_nr`) that receive the disposition's number once it is known.
    QList<int> zeilen;
};

// The parts of an order that go into the disposition, the unit price and the VAT question, copied
// out of the cached row.
struct Auftrag {
    QString nr, text, firm, stra, kost, fuma, satzart, kund, abam;
    double orts = 0, anfrage = 0;
    int wiesatz = 0;
    bool mwst = false;
};

// Builds the groups of one batch. The lookups and the VAT answers are cached for the object's
// life, and the running disposition number starts at 1 with it.
class Staging {
public:
    explicit Staging(Session &s)
        : m_s(s), m_auftrag(s, QStringLiteral("auftkopf"), {QStringLiteral("auft_nr")}),
          m_karb(s, QStringLiteral("karb"), {QStringLiteral("karb_nr")}),
          m_arti(s, QStringLiteral("arti"), {QStringLiteral("arti_nr")})
    {
    }

    std::optional<Auftrag> auftrag(const QString &nr)
    {
        // The values are picked by position below, so this list and the indexes 0 to 11 must be
        // changed together.
        const auto z = m_auftrag.zeile({nr}, {QStringLiteral("auft_text"), QStringLiteral("firm_nr"),
                                              QStringLiteral("stra_nr"), QStringLiteral("orts_nr"),
                                              QStringLiteral("kost_nr"), QStringLiteral("fuma_nr"),
                                              QStringLiteral("satzart"), QStringLiteral("anfrage_nr"),
                                              QStringLiteral("wiesatz"), QStringLiteral("mwst"),
                                              QStringLiteral("kund_nr"), QStringLiteral("abam_nr")});
        if (!z)
            return std::nullopt;
        Auftrag a;
        a.text = z->value(0).toString().trimmed();
        a.firm = z->value(1).toString();
        a.stra = z->value(2).toString();
        a.orts = z->value(3).toDouble();
        a.kost = z->value(4).toString();
        a.fuma = z->value(5).toString();
        a.satzart = z->value(6).toString();
        a.anfrage = z->value(7).toDouble();
        a.wiesatz = z->value(8).toInt();
        a.mwst = z->value(9).toBool();
        a.kund = z->value(10).toString();
        a.abam = z->value(11).toString();
        a.nr = nr;
        return a;
    }

    // The VAT code of a material line: none on an order without VAT; else, when the order's answer for cost kind
    // "MAT" is not "none", the article's own code. The answer is asked with the order as the current row of the
    // session's `auftkopf` (put back where it stood).
    Result<QString> materialsteuer(const Auftrag &a, const QString &artikelCode)
    {
        if (!a.mwst)
            return vz::buch::ohneMwst();
        const QString schluessel = a.nr + u'\x1f';
        // What is cached is the order's answer, not the final code: two articles of one order
        // share the answer but may have different codes, so the article's code is put in on the
        // way out.
        if (const auto da = m_antwort.constFind(schluessel); da != m_antwort.cend())
            return *da == vz::buch::ohneMwst() ? *da : vz::db::padText(artikelCode, 10);
        // Uses the session's open cursor if there is one. A cursor opened here stays open, so
        // later orders find it.
        vz::db::Cursor *kopf = m_s.cursor(QStringLiteral("auftkopf"));
        if (!kopf) {
            auto c = m_s.use(QStringLiteral("auftkopf"), QStringLiteral("auftkopf"),
                             vz::db::CursorOptions::ordered(QStringLiteral("auftkopf_1")));
            if (!c)
                return c.error();
            kopf = *c;
        }
        // Remembered because the search moves the current row, which other users of the same
        // cursor may rely on.
        const qint64 vorher = kopf->recno();
        auto gefunden = kopf->seek(t(a.nr));
        if (!gefunden)
            return gefunden.error();
        // The order must be the current row when `bhAuftragsArtErmitteln` reads the cursor, hence
        // the search first. An order not found there counts as one without VAT.
        const QString antwort = *gefunden ? vz::db::padText(bhUSTCheck(QString(), a.kund, a.abam,
                                                                       bhAuftragsArtErmitteln(*kopf), QStringLiteral("MAT")),
                                                            10)
                                          : vz::buch::ohneMwst();
        // A position of 0 or less is no row to go back to, so the cursor then stays where the
        // search left it.
        if (vorher > 0)
            if (Status st = kopf->go(vorher); !st)
                return st.error();
        m_antwort.insert(schluessel, antwort);
        return antwort == vz::buch::ohneMwst() ? antwort : vz::db::padText(artikelCode, 10);
    }

    // A new disposition of the line's order on the line's date, with what the order gives.
    Gruppe neu(const Textbuchungszeile &z, const Auftrag &a)
    {
        Gruppe g;
        // The number set here runs 1, 2, 3 within the batch and serves to tie rows together in the
        // staging. The number written to the batch lines is the one the booking reports later.
        g.disp = {{QStringLiteral("auft_nr"), z.auftNr},
                  {QStringLiteral("disp_nr"), ++m_nummer},
                  {QStringLiteral("dispdat"), z.datum},
                  {QStringLiteral("text"), a.text},
                  {QStringLiteral("firm_nr"), a.firm},
                  {QStringLiteral("stra_nr"), a.stra},
                  {QStringLiteral("orts_nr"), a.orts},
                  {QStringLiteral("anfrage_nr"), a.anfrage}};
        if (!a.fuma.trimmed().isEmpty()) {
            // the order's vehicle: the ledger row of the disposition goes on it
            g.disp.insert(QStringLiteral("fuma_nr"), a.fuma);
            g.disp.insert(QStringLiteral("satzart"), a.satzart);
        }
        // The line that opens the group belongs to it. The material pass clears this entry again
        // because it adds its lines itself.
        g.zeilen.append(z.nr);
        return g;
    }

    Result<QList<Gruppe>> gruppen(const QList<Textbuchungszeile> &zeilen, bool aelter, bool materialEinzeln)
    {
        // The result holds work and vehicle groups first, then service, then material. A group's
        // index in this list is the place by which `textstapelBuchen` later finds its number, so
        // the list must not be sorted or thinned out afterwards.
        QList<Gruppe> out;
        // pass 1: work and vehicle lines in line order; a vehicle line joins the disposition drawn last in the
        // batch when that is of its order, else it gets one of its own
        qsizetype zuletzt = -1;
        for (const Textbuchungszeile &z : zeilen) {
            const Textbuchungsart art = textbuchungsart(z, aelter);
            if (art != Textbuchungsart::Arbeit && art != Textbuchungsart::Fahrzeug)
                continue;
            const auto a = auftrag(z.auftNr);
            if (!a)
                continue; // the check refuses such a batch before
            // Minutes to hours: 90 gives 1.5.
            const double stunden = z.dauer / 60.0;
            const QString von = z.vonuhr.left(5), bis = z.bisuhr.left(5);
            if (art == Textbuchungsart::Arbeit) {
                Gruppe g = neu(z, *a);
                g.disp.insert(QStringLiteral("aart_nr"), z.aafuNr.left(10));
                g.disp.insert(QStringLiteral("kost_nr"), z.kostNr);
                g.disp.insert(QStringLiteral("obje_nr"), z.objeNr);
                g.disp.insert(QStringLiteral("dispanzstd"), stunden);
                g.disp.insert(QStringLiteral("dispvonuhr"), von);
                g.disp.insert(QStringLiteral("dispbisuhr"), bis);
                // the day flag by the time rule: an end before the start lies on the next day
                const QString bisfv = vz::buch::zeitGefuellt(von) && vz::buch::zeitGefuellt(bis)
                                          ? vz::buch::bisKennung(von, bis)
                                          : QStringLiteral(" ");
                // A work line makes a disposition of its own with one person, so the position
                // number is 1.
                g.pers.append({{QStringLiteral("pers_nr"), z.persNr},
                               {QStringLiteral("dispdat"), z.datum},
                               {QStringLiteral("lfd_nr"), 1},
                               {QStringLiteral("anzstd"), stunden},
                               {QStringLiteral("vonuhr"), von},
                               {QStringLiteral("bisuhr"), bis},
                               {QStringLiteral("vonfv"), QStringLiteral(" ")},
                               {QStringLiteral("bisfv"), bisfv}});
                out.append(g);
                // An index and not a pointer, because appending can move the list's elements.
                zuletzt = out.size() - 1;
                continue;
            }
            // The key carries kind and number in one: "f161" gives "F" and "161".
            const QString satzart = z.aafuNr.left(1).toUpper();
            const QString fumaNr = z.aafuNr.mid(1).trimmed();
            // Compares the order alone, not the date; the vehicle position carries its own date.
            // With work on A, vehicle on A, work on B and vehicle on A, the second line joins the
            // first, while the fourth opens a new disposition because B's was the last.
            if (zuletzt < 0 || t(out[zuletzt].disp.value(QStringLiteral("auft_nr")).toString()) != t(z.auftNr)) {
                Gruppe g = neu(z, *a);
                // The cost centre comes from the order here, not from the line as it does for
                // work.
                g.disp.insert(QStringLiteral("kost_nr"), a->kost);
                g.disp.insert(QStringLiteral("obje_nr"), z.objeNr);
                g.disp.insert(QStringLiteral("dispanzstd"), stunden);
                out.append(g);
                zuletzt = out.size() - 1;
            } else {
                out[zuletzt].zeilen.append(z.nr);
            }
            // Taken after a possible append, since a reference from before could point at moved
            // elements.
            Gruppe &g = out[zuletzt];
            const RowValues fz{{QStringLiteral("satzart"), satzart},
                               {QStringLiteral("fuma_nr"), fumaNr},
                               {QStringLiteral("dispdat"), z.datum},
                               {QStringLiteral("lfd_nr"), 1},
                               {QStringLiteral("anzstd"), stunden},
                               {QStringLiteral("vonuhr"), von},
                               {QStringLiteral("bisuhr"), bis}};
            // a position of the same vehicle and date takes the later line's values
            const auto gleich = std::find_if(g.fuma.begin(), g.fuma.end(), [&](const RowValues &f) {
                // Two lines for F161 on one day in the same disposition leave a single position
                // with the later line's hours; they are not added up. Both line numbers stay in
                // `zeilen`, so both lines get the disposition's number.
                return f.value(QStringLiteral("satzart")).toString() == satzart
                       && t(f.value(QStringLiteral("fuma_nr")).toString()) == fumaNr
                       && f.value(QStringLiteral("dispdat")).toDate() == z.datum;
            });
            if (gleich != g.fuma.end())
                *gleich = fz;
            else
                g.fuma.append(fz);
        }
        // pass 2: each service line a disposition of its own with its catalogue position
        for (const Textbuchungszeile &z : zeilen) {
            if (textbuchungsart(z, aelter) != Textbuchungsart::Leistung)
                continue;
            const auto a = auftrag(z.auftNr);
            if (!a)
                continue;
            Gruppe g = neu(z, *a);
            g.disp.insert(QStringLiteral("aart_nr"), z.aafuNr.left(10));
            g.disp.insert(QStringLiteral("karb_nr"), z.karbNr);
            // A position not found leaves text, unit and price empty or 0. The error case is
            // caught at the end of the function.
            const auto k = m_karb.zeile({z.karbNr}, {QStringLiteral("epreis"), QStringLiteral("bez"),
                                                     QStringLiteral("einheit")});
            // The service is booked as an article position: the catalogue number stands in
            // `arti_nr`, with a fixed quantity of 1 and the catalogue's price.
            g.arti.append({{QStringLiteral("arti_nr"), z.karbNr},
                           {QStringLiteral("bez"), k ? k->value(1).toString() : QString()},
                           {QStringLiteral("einheit"), k ? k->value(2).toInt() : 0},
                           {QStringLiteral("artiart"), 4},
                           {QStringLiteral("liefermenge"), 1.0},
                           {QStringLiteral("eeinzelpreis"), k ? k->value(0).toDouble() : 0.0},
                           {QStringLiteral("lieferdat"), z.datum}});
            out.append(g);
        }
        // pass 3: material by date, order and activity, each group one disposition (the older form: each line
        // one, in line order)
        QList<Textbuchungszeile> material;
        for (const Textbuchungszeile &z : zeilen)
            if (textbuchungsart(z, aelter) == Textbuchungsart::Material)
                material.append(z);
        const auto gruppenschluessel = [materialEinzeln](const Textbuchungszeile &z) {
            if (materialEinzeln)
                return QString::number(z.nr).rightJustified(9, u'0');
            // Fixed widths keep the parts apart: order "1" with activity "23" does not get the key
            // of order "12" with activity "3".
            return vz::db::xDtos(z.datum) + vz::db::padText(z.auftNr, 20) + vz::db::padText(z.aafuNr, 21);
        };
        // Stable, so lines with the same key keep their line order within the group. Sorting is
        // needed because the loop below compares a line just with the group before it.
        std::stable_sort(material.begin(), material.end(), [&](const auto &a, const auto &b) {
            return gruppenschluessel(a) < gruppenschluessel(b);
        });
        // Starts empty, which matches no line's key, so the first line opens a group.
        QString schluessel;
        for (const Textbuchungszeile &z : std::as_const(material)) {
            const auto a = auftrag(z.auftNr);
            if (!a)
                continue;
            if (gruppenschluessel(z) != schluessel) {
                schluessel = gruppenschluessel(z);
                Gruppe g = neu(z, *a);
                // Drops the entry set by `neu`, as the line is added below together with those
                // that follow; otherwise it would be listed twice.
                g.zeilen.clear();
                g.disp.insert(QStringLiteral("aart_nr"), z.aafuNr.left(10));
                // Cost centre and object are not part of the key, so the group's first line gives
                // them for the whole disposition.
                g.disp.insert(QStringLiteral("kost_nr"), z.kostNr);
                g.disp.insert(QStringLiteral("obje_nr"), z.objeNr);
                out.append(g);
            }
            // The open group is the last one in the list, since a group is filled before the next
            // begins.
            Gruppe &g = out.back();
            g.zeilen.append(z.nr);
            const auto ar = m_arti.zeile({z.artiNr}, {QStringLiteral("bez"), QStringLiteral("einheit"),
                                                      QStringLiteral("lager"), QStringLiteral("evkpreis"),
                                                      QStringLiteral("evkpreisex"), QStringLiteral("evkpreis2"),
                                                      QStringLiteral("ustc_nr")});
            vz::buch::Artikelpreise preise;
            if (ar) {
                preise.evkpreis = ar->value(3).toDouble();
                preise.evkpreisex = ar->value(4).toDouble();
                preise.evkpreis2 = ar->value(5).toDouble();
            }
            const bool lager = ar && ar->value(2).toBool();
            QString lort;
            if (ar) {
                // Takes the lowest storage location that holds a stock row for the article.
                // Without such rows MIN gives NULL, which becomes an empty text.
                auto l = m_s.query(Query(QStringLiteral("SELECT MIN(\"lort_nr\") FROM {artibest} WHERE \"arti_nr\" = ?"),
                                         {z.artiNr}));
                if (!l)
                    return l.error();
                if (!l->rows.isEmpty())
                    lort = l->rows.first().value(0).toString();
            }
            // An article that was not found is asked with an empty code.
            auto steuer = materialsteuer(*a, ar ? ar->value(6).toString() : QString());
            if (!steuer)
                return steuer.error();
            // The line's amount goes in both as calculated and as delivered quantity. The kind is
            // 3 for an article with the `lager` flag and 2 otherwise, and the price is chosen from
            // the article's prices by the order's `wiesatz`.
            g.arti.append({{QStringLiteral("arti_nr"), z.artiNr},
                           {QStringLiteral("ustc_nr"), *steuer},
                           {QStringLiteral("bez"), ar ? ar->value(0).toString() : QString()},
                           {QStringLiteral("einheit"), ar ? ar->value(1).toInt() : 0},
                           {QStringLiteral("artiart"), lager ? 3 : 2},
                           {QStringLiteral("lort_nr"), lort},
                           {QStringLiteral("kalkmenge"), z.menge},
                           {QStringLiteral("liefermenge"), z.menge},
                           {QStringLiteral("eeinzelpreis"), vz::buch::einzelpreis(a->wiesatz, preise)},
                           {QStringLiteral("lieferdat"), z.datum}});
        }
        // A failed lookup looked like a missing key above and may have skipped a line. The groups
        // are therefore given out after all three objects prove free of errors.
        for (const Stammfrage *f : {&m_auftrag, &m_karb, &m_arti})
            if (f->fehler())
                return *f->fehler();
        return out;
    }

private:
    Session &m_s;
    Stammfrage m_auftrag, m_karb, m_arti;
    QHash<QString, QString> m_antwort; // the order's answer for material
    int m_nummer = 0;
};

// The groups into the batch booking's staging cursors, each line tied to its group by order and number.
Status stagen(Session &s, const QList<Gruppe> &gruppen)
{
    // Has to run before the cursors are fetched below, as it is what sets them up.
    if (Status st = vz::buch::buch_CursorCreate(s); !st)
        return st;

    vz::db::Cursor *disp = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Disp));
    vz::db::Cursor *pers = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Pers));
    vz::db::Cursor *fuma = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Fuma));
    vz::db::Cursor *arti = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Arti));
    // the rows held and saved together, many a statement, not appended one by one
    for (vz::db::Cursor *c : {disp, pers, fuma, arti})
        if (Status st = c->setBuffering(vz::db::Buffering::Table); !st)
            return st;
    for (const Gruppe &g : gruppen) {
        if (Status st = disp->append(g.disp); !st)
            return st;
        // The pair that links a position to its disposition. It is merged into a copy of the
        // position row, so the groups themselves stay as they were.
        const RowValues band{{QStringLiteral("auft_nr"), g.disp.value(QStringLiteral("auft_nr"))},
                             {QStringLiteral("disp_nr"), g.disp.value(QStringLiteral("disp_nr"))}};
        const auto anhaengen = [&band](vz::db::Cursor *c, const QList<RowValues> &zeilen) -> Status {
            for (RowValues z : zeilen) {
                z.insert(band);
                if (Status st = c->append(z); !st)
                    return st;
            }
            return {};
        };
        for (const auto &[c, zeilen] : {std::pair{pers, &g.pers}, std::pair{fuma, &g.fuma}, std::pair{arti, &g.arti}})
            if (Status st = anhaengen(c, *zeilen); !st)
                return st;
    }
    QStringList aliase;
    for (const char *a : {vz::buch::stapelcursor::Disp, vz::buch::stapelcursor::Pers, vz::buch::stapelcursor::Fuma,
                          vz::buch::stapelcursor::Arti})
        aliase.append(QString::fromLatin1(a));
    // Up to here the rows are held in the buffers; this call saves those of all four cursors. On
    // failure the pending rows are dropped, so none of them linger for a later save.
    if (Status st = s.tableUpdate(aliase); !st) {
        s.abandonChanges(aliase);
        return st;
    }
    // Buffering is switched off after the save, when there is nothing pending any more.
    for (vz::db::Cursor *c : {disp, pers, fuma, arti})
        if (Status st = c->setBuffering(vz::db::Buffering::None); !st)
            return st;
    return {};
}

Textbuchungsergebnis absage(Textbuchungsabsage art, const QString &text)
{
    // Fills the kind and the text and leaves the other fields at their defaults.
    Textbuchungsergebnis e;
    e.absage = art;
    e.meldung = text;
    return e;
}

} // namespace

Textbuchungsart textbuchungsart(const Textbuchungszeile &z, bool aelter)
{
    // The order of the tests decides. Kind "3" with key "F161" is a vehicle line in both forms,
    // because the key is looked at before the form. Kind "3" with another key is nothing in the
    // older form, but work in the newer one, where `textstapelBefunde` then reports its key.
    const QString sa = z.sa.trimmed();
    if (sa == u"4")
        return Textbuchungsart::Leistung;
    if (sa == u"6")
        return Textbuchungsart::Material;
    // Leaves out the remaining kinds, such as start lines "1" and end lines "9", as well as an
    // empty kind.
    if (sa != u"2" && sa != u"3")
        return Textbuchungsart::Keine;
    if (fahrzeugschluessel(z.aafuNr))
        return Textbuchungsart::Fahrzeug;
    if (sa == u"3" && aelter)
        return Textbuchungsart::Keine; // the older form's end of a day
    // Tested after the vehicle key, so a vehicle line of person 999 is still booked, while that
    // person's work lines are not.
    if (z.persNr.trimmed() == u"999")
        return Textbuchungsart::Keine;
    return Textbuchungsart::Arbeit;
}

QString textstapelBefunde(const QList<Textbuchungszeile> &zeilen, bool aelter, const Textpruefquellen &q)
{
    // One list for each part of the batch, so that the message comes out by part and not by line.
    // A text is added once for each line it applies to: three wrong orders in one part give it
    // three times.
    QStringList stapel, fuma, lv, artikel;
    for (const Textbuchungszeile &z : zeilen) {
        const Textbuchungsart art = textbuchungsart(z, aelter);
        // Lines that book nothing are not asked about, and a blank order counts as missing without
        // a lookup.
        const bool auftragFehlt = art != Textbuchungsart::Keine && (z.auftNr.trimmed().isEmpty() || !q.auftrag(z.auftNr));
        switch (art) {
        case Textbuchungsart::Keine:
            break;
        case Textbuchungsart::Arbeit:
        case Textbuchungsart::Fahrzeug: {
            // Work lines of kind "2" report to the first part. Vehicle lines and work lines of
            // kind "3" report to the vehicle part.
            QStringList &ziel = art == Textbuchungsart::Arbeit && z.sa.trimmed() == u"2" ? stapel : fuma;
            if (auftragFehlt)
                ziel.append(QStringLiteral("Dieser Buchungsstapel enthält fehlerhafte Auftragsnummern!"));
            // For work, kind "3" is wrong in itself because its key names no vehicle; with kind
            // "2" an empty activity is accepted, but one that is given must exist. For a vehicle
            // the number after the letter must not be empty, and the pair of kind and number must
            // be stored.
            const bool schluesselFehlt =
                art == Textbuchungsart::Arbeit
                    ? (z.sa.trimmed() == u"3" || (!z.aafuNr.trimmed().isEmpty() && !q.taetigkeit(z.aafuNr.left(10))))
                    : (z.aafuNr.mid(1).trimmed().isEmpty()
                       || !q.fahrzeug(z.aafuNr.left(1).toUpper(), z.aafuNr.mid(1).trimmed()));
            if (schluesselFehlt)
                ziel.append(QStringLiteral("Dieser Buchungsstapel enthält fehlerhafte Tätigkeiten!"));
            break;
        }
        case Textbuchungsart::Leistung:
            if (auftragFehlt)
                lv.append(QStringLiteral("Dieser Buchungsstapel enthält fehlerhafte Auftragsnummern!"));
            if (z.karbNr.trimmed().isEmpty() || !q.leistung(z.karbNr))
                lv.append(QStringLiteral("Dieser Buchungsstapel enthält fehlerhafte Leistungsverzeichnis-Einträge!"));
            break;
        case Textbuchungsart::Material:
            if (auftragFehlt)
                artikel.append(QStringLiteral("Dieser Buchungsstapel enthält fehlerhafte Auftragsnummern bei "
                                              "Materialbuchungen!"));
            if (z.artiNr.trimmed().isEmpty() || !q.artikel(z.artiNr))
                artikel.append(QStringLiteral("Dieser Buchungsstapel enthält fehlerhafte Material-Einträge!"));
            if (z.menge == 0)
                artikel.append(QStringLiteral("Dieser Buchungsstapel enthält Material-Buchungen ohne Mengenangaben!"));
            break;
        }
    }
    // An empty text means there were no findings.
    return (stapel + fuma + lv + artikel).join(u'\n');
}

Textbuchungsergebnis textstapelBuchen(Session &s, qint64 nummer, const Textbuchungsoptionen &optionen)
{
    vz::db::CurrentSessionScope aktuell(s);
    // A first look without the batch's lock, which refuses the plain cases early. It does not
    // settle the matter: the status is read again in `vorDenZeilen`.
    auto status = kopfstatusLesen(s, nummer);
    if (!status)
        return absage(Textbuchungsabsage::Fehler, status.error().text);
    if (!status->has_value())
        return absage(Textbuchungsabsage::Fehler, QString::fromUtf16(kStapelNichtVorhanden));
    if (**status == kTextstapelGebucht)
        return absage(Textbuchungsabsage::BereitsGebucht, QString::fromUtf16(kStapelBereitsVerbucht));
    // A caller can go on from this refusal by calling again with `auchNichtFreigegeben` set.
    if (**status == kTextstapelAngelegt && !optionen.auchNichtFreigegeben)
        return absage(Textbuchungsabsage::NichtFreigegeben, QString::fromUtf16(kStapelNichtFreigegebenFrage));

    // These lines are checked, grouped and later compared with what is stored under the lock.
    auto zeilen = zeilenLesen(s, nummer);
    if (!zeilen)
        return absage(Textbuchungsabsage::Fehler, zeilen.error().text);
    auto generation = stapelgenerationLesen(s, nummer);
    if (!generation)
        return absage(Textbuchungsabsage::Fehler, generation.error().text);
    if (nurAnsehen(*generation, optionen.generation))
        return absage(Textbuchungsabsage::Pruefung, QString::fromUtf16(kAndereProgrammversion));
    // Follows the form stored with the batch and decides how its lines are understood. How
    // material is grouped and whether orders change their status depends on the caller's
    // `optionen.generation` instead.
    const bool aelter = *generation == Stapelgeneration::Aelter;

    // the check of the stored lines: the writer's date rule first, then the lines' findings
    const QDate heute = optionen.heute.isValid() ? optionen.heute : vz::Clock::today();
    auto tage = datumsbefunde(s, *zeilen, aelter, heute);
    if (!tage)
        return absage(Textbuchungsabsage::Fehler, tage.error().text);
    // These lookups are separate from those in `Staging`: here existence is asked without columns,
    // and a shared cache would hand such rows to code that expects the column values.
    Stammfrage auftrag(s, QStringLiteral("auftkopf"), {QStringLiteral("auft_nr")});
    Stammfrage aart(s, QStringLiteral("aart"), {QStringLiteral("aart_nr")});
    Stammfrage karb(s, QStringLiteral("karb"), {QStringLiteral("karb_nr")});
    Stammfrage arti(s, QStringLiteral("arti"), {QStringLiteral("arti_nr")});
    Stammfrage fuma(s, QStringLiteral("fuma"), {QStringLiteral("satzart"), QStringLiteral("fuma_nr")});
    Textpruefquellen q;
    q.auftrag = [&](const QString &k) { return auftrag.da(k); };
    q.taetigkeit = [&](const QString &k) { return aart.da(k); };
    q.leistung = [&](const QString &k) { return karb.da(k); };
    q.artikel = [&](const QString &k) { return arti.da(k); };
    // Uses `zeile` directly because the key has two parts. `textstapelBefunde` has sorted out
    // empty numbers before it asks.
    q.fahrzeug = [&](const QString &sa, const QString &nr) { return fuma.zeile({sa, nr}).has_value(); };
    const QString befunde = textstapelBefunde(*zeilen, aelter, q);
    // Looked at before the findings are used: after a failed query they may call a key wrong that
    // is stored, so the database error goes first.
    for (const Stammfrage *f : {&auftrag, &aart, &karb, &arti, &fuma})
        if (f->fehler())
            return absage(Textbuchungsabsage::Fehler, f->fehler()->text);
    // Findings on dates and on lines are shown together, so the user sees both kinds in one
    // message.
    QStringList alle = *tage;
    if (!befunde.isEmpty())
        alle.append(befunde);
    if (!alle.isEmpty())
        return absage(Textbuchungsabsage::Pruefung,
                      alle.join(u'\n') + u'\n' + QString::fromUtf16(kStapelNichtVerbuchbar));

    Staging staging(s);
    auto gruppen = staging.gruppen(*zeilen, aelter, optionen.generation == Generation::Aelter);
    if (!gruppen)
        return absage(Textbuchungsabsage::Fehler, gruppen.error().text);
    if (Status st = stagen(s, *gruppen); !st)
        return absage(Textbuchungsabsage::Fehler, st.error().text);

    // The lines as they were checked, in the form in which `vorDenZeilen` compares them.
    QStringList gelesen;
    for (const Textbuchungszeile &z : *zeilen)
        gelesen.append(zeilentext(z));
    // One place for each group, 0 until the booking reports its number.
    QList<int> nummern(gruppen->size(), 0);

    vz::buch::Stapelbuchungsoptionen o;
    o.userName = optionen.userName;
    o.heute = optionen.heute;
    o.textstapelsaetze = true;
    o.ohneZeitraster = true;
    o.festpreiszeilen = true;
    o.auftragsstatusNurDurchArbeit = true;
    // the older form's booking changes no order status and reports no request
    o.auftragsstatusBleibt = optionen.generation == Generation::Aelter;
    // under the batch's lock (a save of it waits) the head and the lines read again: booked or changed meanwhile
    // refuses the whole booking
    o.vorDenZeilen = [&]() -> Status {
        // The lock comes before the reading. The other way round, a save could change the lines
        // between the comparison and the lock, and the booking would go by old values.
        if (Status st = textstapelSperren(s, nummer); !st)
            return st;
        auto jetzt = kopfstatusLesen(s, nummer);
        if (!jetzt)
            return jetzt.error();
        if (!jetzt->has_value())
            return abgelehnt(QString::fromUtf16(kStapelNichtVorhanden));
        if (**jetzt == kTextstapelGebucht)
            return abgelehnt(QString::fromUtf16(kStapelBereitsVerbucht));
        auto neu = zeilenLesen(s, nummer);
        if (!neu)
            return neu.error();
        QStringList jetztZeilen;
        for (const Textbuchungszeile &z : *neu)
            jetztZeilen.append(zeilentext(z));
        // Comparing whole lists catches added and deleted lines as well as changed fields. The
        // groups were built from `gelesen`'s lines, so a difference makes them worthless.
        if (jetztZeilen != gelesen)
            return abgelehnt(QString::fromUtf16(kStapelInzwischenGeaendert));
        return {};
    };
    o.dispositionGeschrieben = [&](qsizetype platz, int dispNr) -> Status {
        // `platz` is the group's index in staging order; a value outside the list is passed over.
        if (platz >= 0 && platz < nummern.size())
            nummern[platz] = dispNr;
        return {};
    };
    // the lines' disposition numbers, then the head "gebucht"
    o.inDerEbene = [&]() -> Status {
        // the lines' numbers, a statement for up to 200 lines
        QList<std::pair<int, int>> zuordnung; // line, disposition
        for (qsizetype i = 0; i < gruppen->size(); ++i)
            for (int n : gruppen->at(i).zeilen)
                zuordnung.append({n, nummern[i]});
        // 450 pairs take three statements, with 200, 200 and 50 lines.
        for (qsizetype von = 0; von < zuordnung.size(); von += 200) {
            const qsizetype bis = std::min(zuordnung.size(), von + 200);
            QString faelle;
            QStringList marken;
            QVariantList werte;
            for (qsizetype i = von; i < bis; ++i) {
                // The casts give the placeholders a type, which a database may not be able to
                // infer for bare parameters inside CASE.
                faelle += QStringLiteral(" WHEN CAST(? AS INTEGER) THEN CAST(? AS INTEGER)");
                werte << zuordnung[i].first << zuordnung[i].second;
            }
            // The values must follow the placeholders as they stand in the text: first the CASE
            // pairs, then the batch number, then the line numbers of the IN list.
            werte << nummer;
            for (qsizetype i = von; i < bis; ++i) {
                marken.append(QStringLiteral("?"));
                werte << zuordnung[i].first;
            }
            // A CASE without ELSE gives NULL for lines it does not name. The IN list holds the
            // same lines as the CASE and so keeps the others from being emptied.
            auto r = s.execute(Query(QStringLiteral("UPDATE {stappo} SET \"disp_nr\" = CASE \"stappo_nr\"%1 END "
                                                    "WHERE \"stapko_nr\" = ? AND \"stappo_nr\" IN (%2)")
                                         .arg(faelle, marken.join(u',')),
                                     werte));
            if (!r)
                return r.error();
        }
        vz::db::testHook("textstapelbuchung.zeilenGebucht");
        // Comes last: an error while the lines are written returns before it, so the head is not
        // marked as booked over lines that lack their numbers.
        auto r = s.execute(Query(QStringLiteral("UPDATE {stapko} SET \"status\" = ? WHERE \"stapko_nr\" = ?"),
                                 {kTextstapelGebucht, nummer}));
        if (!r)
            return r.error();
        return {};
    };

    // A batch whose lines book nothing has no groups. It goes through the call without
    // dispositions, with the same options and callbacks.
    const vz::buch::Stapelbuchungsergebnis r =
        gruppen->isEmpty() ? vz::buch::buch_ohneDispositionen(s, o) : vz::buch::buch_insert(s, o);
    // The refusal made in `vorDenZeilen` comes back as text, so it is told apart by comparing with
    // the same constant. If one of the two places changes its message, the case turns into a plain
    // `Fehler`.
    if (!r.ok)
        // booked meanwhile at another workstation (read again under the batch's lock)
        return absage(r.meldung == QString::fromUtf16(kStapelBereitsVerbucht) ? Textbuchungsabsage::BereitsGebucht
                                                                            : Textbuchungsabsage::Fehler,
                      r.meldung);
    Textbuchungsergebnis e;
    e.ok = true;
    e.meldung = QString::fromUtf16(kStapelVerbucht);
    e.dispositionen = r.dispositionen;
    e.hinweise = r.hinweise;
    return e;
}

Freigegebenebuchung freigegebeneStapelBuchen(Session &s, const Textbuchungsoptionen &optionen)
{
    Freigegebenebuchung erg;
    // The list is read once before the first booking, so a batch released during the run is not
    // part of it.
    auto r = s.query(Query(QStringLiteral("SELECT \"stapko_nr\" FROM {stapko} WHERE \"status\" = ? ORDER BY \"stapko_nr\""),
                           {kTextstapelFreigegeben}));
    // The error goes into the list as well as the message, so a caller that looks at just one of
    // them still notices it.
    if (!r) {
        erg.fehler.append(r.error().text);
        erg.meldung = r.error().text;
        return erg;
    }
    for (const auto &z : r->rows) {
        const qint64 nr = z.value(0).toLongLong();
        // One call per batch, and the loop goes on after a refusal: with batches 4, 5 and 6 and a
        // finding in 5, 4 and 6 can still be booked. The status is read anew in the call, so a
        // batch booked elsewhere in the meantime is refused there.
        const Textbuchungsergebnis b = textstapelBuchen(s, nr, optionen);
        if (b.ok)
            erg.gebucht.append(nr);
        else
            erg.fehler.append(QStringLiteral("Stapel %1: %2").arg(nr).arg(b.meldung));
    }
    // Also the answer when there were no released batches at all, since both lists are then empty.
    erg.meldung = QString::fromUtf16(kStapelWurdenVerbucht);
    // Needs at least one failure and no success; with mixed results the general message stays and
    // the failures are listed below it.
    if (erg.gebucht.isEmpty() && !erg.fehler.isEmpty())
        erg.meldung = QStringLiteral("Es wurde kein Stapel verbucht.");
    if (!erg.fehler.isEmpty())
        erg.meldung += QStringLiteral("\n\nNicht verbucht:\n") + erg.fehler.join(u'\n');
    return erg;
}

} // namespace vz::stap
