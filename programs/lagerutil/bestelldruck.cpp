/*
 * Converts a print selection to a text key and back, and loads the selected order into the
 * session's print cursor. A supplier in `anfrageAn` switches the heading, the flag and the
 * addressee from purchase order to price request. The key's fixed widths are shared by the writer
 * and the reader, so they have to change together.
 */
#include "programs/lagerutil/bestelldruck.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

namespace vz::lager {

namespace {

const QString kDrucken = QStringLiteral("curDrucken");
const QString kPraefix = QStringLiteral("BEST");

} // namespace

QString bestelldruckSchluessel(const Bestelldruckauswahl &auswahl)
{
    // Order 1234 for supplier 70012 becomes "BEST", two blanks, "1234", then "70012" filled to ten
    // characters. The number must fit six characters, because bestelldruckAuswahl splits there.
    QString s = kPraefix + QString::number(auswahl.best_nr).rightJustified(6);
    if (!auswahl.anfrageAn.trimmed().isEmpty())
        s += auswahl.anfrageAn.trimmed().leftJustified(10, u' ', true);
    return s;
}

std::optional<Bestelldruckauswahl> bestelldruckAuswahl(const QString &schluessel)
{
    QString s = schluessel;
    // Without the prefix, a text of up to six characters still passes as a plain order number.
    if (s.startsWith(kPraefix))
        s = s.mid(kPraefix.size());
    else if (s.trimmed().size() > 6)
        return std::nullopt;
    bool ok = false;
    const qint64 nr = s.left(6).trimmed().toLongLong(&ok);
    if (!ok || nr <= 0)
        return std::nullopt;
    return Bestelldruckauswahl{nr, s.mid(6).trimmed()};
}

vz::db::Result<vz::db::Cursor *> bestelldruckFuellen(vz::db::Session &sitzung, const Bestelldruckauswahl &auswahl)
{
    if (sitzung.cursor(kDrucken))
        sitzung.close(kDrucken);
    const bool anfrage = !auswahl.anfrageAn.trimmed().isEmpty();
    // the addressee: the request's supplier, else the order's own
    const QString an = anfrage ? QStringLiteral("?") : QStringLiteral("k.\"lief_nr\"");
    // The values are bound by position: heading, flag, the supplier in the join if this is a
    // request, and last the order number. A new placeholder in the statement needs its value at
    // the same place here.
    QList<QVariant> werte{anfrage ? QStringLiteral("Preisanfrage") : QStringLiteral("Bestellschein"),
                          anfrage ? QStringLiteral("J") : QString()};
    if (anfrage)
        werte << auswahl.anfrageAn.trimmed();
    werte << auswahl.best_nr;
    // The left joins keep the header row when supplier, lines or unit are missing, and COALESCE
    // turns those gaps into empty texts or zeros. `%1` receives only a placeholder or a column
    // name; the supplier number itself is bound.
    auto c = sitzung.createCursorFromQuery(
        kDrucken,
        vz::db::Query(
            QStringLiteral(
                "SELECT ? AS \"ueberschrift\", ? AS \"anfrage\", k.\"best_nr\", k.\"bsnr\", k.\"datum\", k.\"text\", "
                "k.\"fusstext\", k.\"efrachtbg\", k.\"eversbg\", k.\"mwstproz\", k.\"skontoproz\", k.\"egesamtbg\", "
                "k.\"eskontobg\", k.\"az\", k.\"user_nr\", "
                "COALESCE(l.\"lief_nr\", '') AS \"lief_nr\", COALESCE(l.\"name1\", '') AS \"name1\", "
                "COALESCE(l.\"name2\", '') AS \"name2\", COALESCE(l.\"name3\", '') AS \"name3\", "
                "COALESCE(l.\"strasse\", '') AS \"strasse\", COALESCE(l.\"plz\", 0) AS \"plz\", "
                "COALESCE(l.\"ort\", '') AS \"ort\", COALESCE(l.\"ansprech1\", '') AS \"ansprech1\", "
                "COALESCE(z.\"posnr\", 0) AS \"posnr\", COALESCE(z.\"arti_nr\", '') AS \"arti_nr\", "
                "COALESCE(z.\"bez\", '') AS \"bez\", COALESCE(z.\"menge\", 0) AS \"menge\", "
                "COALESCE(e.\"bez\", '') AS \"einheit_bez\", COALESCE(z.\"preis\", 0) AS \"preis\", "
                "COALESCE(z.\"rabattproz\", 0) AS \"rabattproz\", COALESCE(z.\"liefbestnr\", '') AS \"liefbestnr\" "
                "FROM {bestkopf} k LEFT JOIN {lief} l ON l.\"lief_nr\" = %1 "
                "LEFT JOIN {bestbewe} z ON z.\"best_nr\" = k.\"best_nr\" "
                "LEFT JOIN {artieinh} e ON e.\"artieinh_nr\" = z.\"einheit\" "
                "WHERE k.\"best_nr\" = ? ORDER BY z.\"posnr\"")
                .arg(an),
            werte));
    if (!c)
        return c.error();
    vz::db::Cursor *d = *c;
    if (const vz::db::Status s = d->first(); !s)
        return s.error();
    // Since the joins cannot drop the header, no row means no such order. That is answered as a
    // success with nullptr, so callers must test the pointer as well as the result.
    if (!d->onRow()) {
        sitzung.close(kDrucken);
        return static_cast<vz::db::Cursor *>(nullptr);
    }
    return d;
}

} // namespace vz::lager
