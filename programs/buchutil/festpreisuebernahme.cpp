/*
 * Turns an offer or a request into rows for the fixed-price list. An offer is first read from its
 * database into a tree of head, items and lines, then flattened in one of three ways: by the
 * items' references, condensed to one row per item, or by the first line of each kind. The
 * flattening works on values alone and needs no session. It depends on the order in which the
 * lines were read, because searches take the first match.
 */
#include "programs/buchutil/festpreisuebernahme.h"

#include "platform/core/runden.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/gltext.h"

#include <QRegularExpression>

namespace vz::buch {

namespace {

QString steuer(const QString &ustcNr)
{
    // A blank code becomes the explicit code for no VAT; a filled one is passed on untrimmed.
    return ustcNr.trimmed().isEmpty() ? ohneUmsatzsteuer() : ustcNr;
}

Festpreisposition ausZeile(const Angebot &a, const Angebotsposten &p, const Angebotszeile &z)
{
    Festpreisposition r;
    r.art = QStringLiteral("AN");
    // Item "2" and line "10" give position "2.10". The running number and line key are left for
    // the caller to set.
    r.pos = p.pos.trimmed() + u'.' + z.pos.trimmed();
    r.text = z.text;
    r.ustcNr = steuer(z.ustcNr);
    r.angekopfNr = a.nr;
    r.angedispNr = p.nr;
    r.uebernommeneSumme = z.egesamt;
    switch (z.art) {
    case Angebotszeile::Person:
        r.menge = z.anzstd, r.einheit = 6, r.epreis = z.estdsatz, r.bez = z.bez.trimmed();
        break;
    case Angebotszeile::Fahrzeug:
        // A row has one quantity, so hours come before distance: 3 hours and 40 km give quantity
        // 3, while 0 hours and 40 km give 40. Quantity, unit and price are switched together.
        if (z.anzstd != 0)
            r.menge = z.anzstd, r.einheit = 6, r.epreis = z.estdsatz;
        else
            r.menge = z.km, r.einheit = 10, r.epreis = z.ekmsatz;
        r.bez = z.bez.trimmed();
        break;
    case Angebotszeile::Material:
        r.menge = z.menge, r.einheit = z.einheit, r.epreis = z.eeinzelpreis, r.bez = z.bez.trimmed();
        break;
    case Angebotszeile::Fremdrechnung:
        // An outside invoice has no quantity of its own, so one unit at the full amount reproduces
        // its total. The description is cut to 100 characters before trimming.
        r.menge = 1, r.einheit = 1, r.epreis = z.egesamt, r.bez = z.bez.left(100).trimmed();
        break;
    }
    return r;
}

const Angebotszeile *zeileSuchen(const Angebotsposten &p, Angebotszeile::Art art, std::optional<int> key)
{
    // Keys are compared within one kind only, so a staff line and a material line may share a key.
    // Without a key the first line of the kind matches. The pointer leads into the item's own list
    // and is valid only while that list stays unchanged.
    for (const Angebotszeile &z : p.zeilen)
        if (z.art == art && (!key || z.key == *key))
            return &z;
    return nullptr;
}

std::optional<Angebotszeile::Art> artDesVerweises(QChar c)
{
    switch (c.unicode()) {
    case u'1':
        return Angebotszeile::Person;
    case u'2':
        return Angebotszeile::Fahrzeug;
    // Three reference characters lead to the same material lines, so the key alone tells those
    // lines apart.
    case u'3':
    case u'5':
    case u'6':
        return Angebotszeile::Material;
    case u'4':
        return Angebotszeile::Fremdrechnung;
    default:
        return std::nullopt;
    }
}

} // namespace

QList<Festpreisposition> angebotspositionen(const Angebot &angebot, bool kurz)
{
    // The two-character line end stands first so that it counts as one break, not two.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    QList<Festpreisposition> out;
    auto anfuegen = [&out](Festpreisposition p, bool laufendeNummerAlsSchluessel) {
        // Numbers run on across items, and a skipped reference leaves no gap because only appended
        // rows count. Where the flag is set, the running number also becomes the line key.
        p.lfdNr = int(out.size()) + 1;
        if (laufendeNummerAlsSchluessel)
            p.poskey = p.lfdNr;
        out.append(std::move(p));
    };
    for (const Angebotsposten &p : angebot.posten) {
        // Tested before `kurz`, so the condensed form has no effect on an offer without
        // references.
        if (angebot.opos) {
            for (Angebotszeile::Art art : {Angebotszeile::Person, Angebotszeile::Fahrzeug, Angebotszeile::Material,
                                           Angebotszeile::Fremdrechnung})
                if (const Angebotszeile *z = zeileSuchen(p, art, std::nullopt))
                    anfuegen(ausZeile(angebot, p, *z), true);
        } else if (kurz) {
            Festpreisposition r;
            r.art = QStringLiteral("AN");
            r.pos = p.pos.trimmed();
            r.bez = glMemofilter(p.dispText).trimmed();
            r.text = p.dispText;
            // A quantity of 0 becomes 1, which also keeps the division below from dividing by
            // zero.
            r.menge = p.menge != 0 ? p.menge : 1;
            r.einheit = p.einheit != 0 ? p.einheit : 1;
            const double summe = p.ebgpers + p.ebgfuma + p.ebgarti + p.ebgrech;
            // A sum of 100 for quantity 3 gives 33.3333; multiplied back that is 99.9999, or
            // 100.00 in cents. The exact sum is kept beside it as the taken-over total.
            r.epreis = vz::runden(summe / r.menge, 4);
            r.uebernommeneSumme = summe;
            r.ustcNr = steuer(angebot.ustcNr);
            r.angekopfNr = angebot.nr;
            r.angedispNr = p.nr;
            anfuegen(std::move(r), true);
        } else {
            for (const QString &verweis : p.posi.split(zeilenende)) {
                const QString v = verweis.trimmed();
                if (v.size() < 2)
                    continue;
                const auto art = artDesVerweises(v.at(0));
                bool zahl = false;
                // "30012" means material with key 12: the first character gives the kind, the last
                // four the key. Leading zeros vanish in the conversion.
                const int key = v.right(4).trimmed().toInt(&zahl);
                if (!art || !zahl)
                    continue;
                // A reference to a line that does not exist is dropped without a message.
                if (const Angebotszeile *z = zeileSuchen(p, *art, key)) {
                    Festpreisposition r = ausZeile(angebot, p, *z);
                    // The row keeps the key of the referenced line, not its running number, hence
                    // the `false` in the next call.
                    r.poskey = key;
                    anfuegen(std::move(r), false);
                }
            }
        }
    }
    return out;
}

vz::db::Result<std::optional<Angebot>> angebotLesen(vz::db::Session &angebote, int nr)
{
    using vz::db::Query;
    const auto kopf = angebote.query(
        Query(QStringLiteral("SELECT \"kopftext\", \"opos\", \"ustc_nr\" FROM {angekopf} WHERE \"angekopf_nr\" = ?"), {nr}));
    if (!kopf)
        return kopf.error();
    // A missing head is a successful but empty result, so callers must tell it apart from a query
    // error.
    if (kopf->rows.isEmpty())
        return std::optional<Angebot>{};
    Angebot a;
    a.nr = nr;
    a.kopftext = kopf->rows.front().value(0).toString();
    a.opos = kopf->rows.front().value(1).toBool();
    a.ustcNr = kopf->rows.front().value(2).toString();
    const auto posten = angebote.query(
        Query(QStringLiteral("SELECT \"angedisp_nr\", \"pos\", \"posi\", \"disp_text\", \"ebgpers\", \"ebgfuma\", "
                             "\"ebgarti\", \"ebgrech\", \"menge\", \"einheit\" FROM {angedisp} WHERE \"angekopf_nr\" = ? "
                             "ORDER BY \"pos\", \"angedisp_nr\""),
              {nr}));
    if (!posten)
        return posten.error();
    // Maps an item number to its index in `a.posten`. An index stays right while the list grows,
    // where a pointer could be left dangling when the list moves its storage.
    QHash<int, qsizetype> stelle;
    for (const auto &z : posten->rows) {
        Angebotsposten p;
        p.nr = z.value(0).toInt();
        p.pos = z.value(1).toString();
        p.posi = z.value(2).toString();
        p.dispText = z.value(3).toString();
        p.ebgpers = z.value(4).toDouble();
        p.ebgfuma = z.value(5).toDouble();
        p.ebgarti = z.value(6).toDouble();
        p.ebgrech = z.value(7).toDouble();
        p.menge = z.value(8).toDouble();
        p.einheit = z.value(9).toInt();
        stelle.insert(p.nr, a.posten.size());
        a.posten.append(p);
    }
    // the lines of each kind: the fields that kind has, the others 0
    const struct {
        // Each field list has seven entries, with 0 for what the table lacks, so columns 7 to 13
        // mean the same for each kind and one loop can read them. Changing one list means changing
        // the other three and the indexes below.
        const char *tabelle;
        Angebotszeile::Art art;
        const char *felder;
    } arten[] = {
        {"angepers", Angebotszeile::Person, "\"anzstd\", \"estdsatz\", 0, 0, 0, 0, 0"},
        {"angefuma", Angebotszeile::Fahrzeug, "\"anzstd\", \"estdsatz\", \"km\", \"ekmsatz\", 0, 0, 0"},
        {"angearti", Angebotszeile::Material, "0, 0, 0, 0, \"menge\", \"einheit\", \"eeinzelpreis\""},
        {"angerech", Angebotszeile::Fremdrechnung, "0, 0, 0, 0, 0, 0, 0"},
    };
    for (const auto &art : arten) {
        const auto zeilen = angebote.query(
            Query(QStringLiteral("SELECT \"angedisp_nr\", \"poskey\", \"pos\", \"bez\", \"text\", \"ustc_nr\", \"egesamt\", %1 "
                                 "FROM {%2} WHERE \"angekopf_nr\" = ? ORDER BY \"angedisp_nr\", \"lfd_nr\", \"vz_recno\"")
                      .arg(QString::fromLatin1(art.felder), QString::fromLatin1(art.tabelle)),
                  {nr}));
        if (!zeilen)
            return zeilen.error();
        for (const auto &z : zeilen->rows) {
            const auto p = stelle.constFind(z.value(0).toInt());
            // A line whose item was not read has no place in the tree and is left out.
            if (p == stelle.constEnd())
                continue;
            Angebotszeile l;
            l.art = art.art;
            // The key is compared as a number, like the one in a reference, so "0012" and "12"
            // match. Text that is not a number gives 0.
            l.key = z.value(1).toString().trimmed().toInt();
            l.pos = z.value(2).toString();
            l.bez = z.value(3).toString();
            l.text = z.value(4).toString();
            l.ustcNr = z.value(5).toString();
            l.egesamt = z.value(6).toDouble();
            l.anzstd = z.value(7).toDouble();
            l.estdsatz = z.value(8).toDouble();
            l.km = z.value(9).toDouble();
            l.ekmsatz = z.value(10).toDouble();
            l.menge = z.value(11).toDouble();
            l.einheit = z.value(12).toInt();
            l.eeinzelpreis = z.value(13).toDouble();
            // Lines are appended kind by kind, so within an item staff comes first, then vehicles,
            // material and outside invoices.
            a.posten[*p].zeilen.append(l);
        }
    }
    return std::optional<Angebot>{std::move(a)};
}

QList<Festpreisposition> anfragepositionen(const QList<Anfragezeile> &zeilen)
{
    QList<Festpreisposition> out;
    for (const Anfragezeile &z : zeilen) {
        Festpreisposition r;
        r.art = QStringLiteral("LV");
        // Copied as it is, so gaps in the request's numbering stay, unlike the rows of an offer,
        // which are counted afresh.
        r.lfdNr = z.lfdNr;
        r.pos = z.pos.trimmed();
        r.karbNr = z.karbNr.trimmed();
        r.bez = z.bez.trimmed();
        r.menge = z.menge;
        r.einheit = z.einheit;
        r.epreis = z.epreis;
        // The stored total takes precedence over quantity times price in gesamt(). The offer
        // numbers stay 0, so the row shows a blank offer reference and is stored as kind 4.
        r.uebernommeneSumme = z.gpreis;
        r.ustcNr = z.ustcNr.trimmed();
        r.text = z.text;
        out.append(std::move(r));
    }
    return out;
}

} // namespace vz::buch
