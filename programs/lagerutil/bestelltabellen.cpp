/*
 * Describes the tables the purchase-order forms work on and moves order lines between the stored
 * table and the card's line cursor. Loading reads the lines first, then looks up units and names
 * for the collected keys, and only then rebuilds the cursor and appends the rows. The cursor uses
 * `arti_bez` and `epreis` where the table has `bez` and `preis`; zeilenLaden maps them one way and
 * gespeicherteZeile the other.
 */
#include "programs/lagerutil/bestelltabellen.h"
#include "programs/lagerutil/lieferbelegtabellen.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

#include <QHash>
#include <QSet>

namespace vz::lager {

const QString Bestelltabellen::kZeilencursor = QStringLiteral("curBestBe");

QList<vz::db::CursorObject> Bestelltabellen::cursorObjekte()
{
    QList<vz::db::CursorObject> set = Lieferbelegtabellen::cursorObjekte();
    // The remaining entries keep their relative order; if the alias is not found, the set stays as
    // it was.
    for (qsizetype i = 0; i < set.size(); ++i)
        if (set.at(i).alias == QLatin1String("bestkopf")) {
            set.move(i, 0);
            break;
        }
    vz::db::CursorObject teba;
    teba.name = teba.alias = teba.cursorSource = QStringLiteral("teba");
    teba.database = vz::db::kDatabaseFile;
    teba.order = QStringLiteral("teba_1");
    teba.buffering = vz::db::Buffering::Table;
    teba.readOnly = true;
    set.append(teba);
    return set;
}

vz::db::Result<vz::db::Cursor *> Bestelltabellen::zeilencursorAnlegen(vz::db::Session &sitzung)
{
    sitzung.close(kZeilencursor);
    // STR pads the position to six characters, so the text index sorts like numbers: "     9"
    // comes before "    10".
    return sitzung.createCursor(
        kZeilencursor,
        QStringLiteral("POSNR N (6,0),ARTI_NR C (10),ARTI_BEZ C (100),MENGE N (15,4),EPREIS N (12,4),"
                       "EENDPREIS N (12,4),MWSTPROZ N (6,2),RABATTPROZ N (6,2),LORT_NR C (10),LORT_BEZ C (50),"
                       "AUFT_NR C (20),DISP_NR N (6,0),KOST_NR C (20),AHST_NR C (20),LIEFBESTNR C (20),"
                       "EINHEIT N (3,0),EINHEITBEZ C (50)"),
        {{QStringLiteral("curBestBe_1"), QStringLiteral("STR(posnr,6)")}});
}

namespace {

// The first value of `feld` per key (trimmed) among the rows of `tabelle`
// whose key is one of `schluessel`, in record order.
vz::db::Result<QHash<QString, QVariant>> jeSchluessel(vz::db::Session &sitzung, const QString &tabelle,
                                                      const QString &schluesselfeld, const QString &feld,
                                                      const QSet<QString> &schluessel)
{
    // With no keys the statement would end in an empty IN list, so nothing is asked.
    QHash<QString, QVariant> out;
    if (schluessel.isEmpty())
        return out;
    QStringList platz;
    QList<QVariant> werte;
    for (const QString &k : schluessel) {
        platz.append(QStringLiteral("?"));
        werte.append(k);
    }
    // The stored side is right-trimmed in SQL, so callers must pass keys trimmed the same way. The
    // keys are bound, while table and field names go into the text and have to be fixed names.
    auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT rtrim(\"%1\"), \"%2\" FROM {%3} WHERE rtrim(\"%1\") IN (%4) "
                                                        "ORDER BY \"vz_recno\"")
                                             .arg(schluesselfeld, feld, tabelle, platz.join(u',')),
                                         werte));
    if (!r)
        return r.error();
    // Where a key occurs several times, the row with the lowest record number wins.
    for (const auto &z : r->rows)
        if (!out.contains(z.value(0).toString()))
            out.insert(z.value(0).toString(), z.value(1));
    return out;
}

} // namespace

vz::db::Result<vz::db::Cursor *> Bestelltabellen::zeilenLaden(vz::db::Session &sitzung, qint64 best_nr)
{
    auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT \"posnr\", \"arti_nr\", \"bez\", \"menge\", \"preis\", \"eendpreis\", \"mwstproz\", "
                       "\"rabattproz\", \"lort_nr\", \"auft_nr\", \"disp_nr\", \"kost_nr\", \"ahst_nr\", "
                       "\"liefbestnr\", \"einheit\" FROM {bestbewe} WHERE \"best_nr\" = ? ORDER BY \"posnr\", "
                       "\"vz_recno\""),
        {best_nr}));
    if (!r)
        return r.error();
    // These names match the selected columns one by one; adding or moving a column means changing
    // both lists. The third and fifth rename `bez` and `preis` to the cursor's field names.
    const QStringList namen{QStringLiteral("posnr"),   QStringLiteral("arti_nr"),   QStringLiteral("arti_bez"),
                            QStringLiteral("menge"),   QStringLiteral("epreis"),    QStringLiteral("eendpreis"),
                            QStringLiteral("mwstproz"), QStringLiteral("rabattproz"), QStringLiteral("lort_nr"),
                            QStringLiteral("auft_nr"), QStringLiteral("disp_nr"),   QStringLiteral("kost_nr"),
                            QStringLiteral("ahst_nr"), QStringLiteral("liefbestnr"), QStringLiteral("einheit")};
    QList<vz::db::RowValues> zeilen;
    // The sets hold each key once, so ten lines of one article need one placeholder in the lookup.
    QSet<QString> artikel, plaetze;
    for (const auto &z : r->rows) {
        vz::db::RowValues w;
        for (int i = 0; i < namen.size(); ++i)
            w.insert(namen.at(i), z.value(i));
        const QString arti = vz::db::trimRight(w.value(QStringLiteral("arti_nr")).toString());
        const QString lort = vz::db::trimRight(w.value(QStringLiteral("lort_nr")).toString());
        if (!arti.isEmpty())
            artikel.insert(arti);
        if (!lort.isEmpty())
            plaetze.insert(lort);
        zeilen.append(w);
    }
    auto einheiten = jeSchluessel(sitzung, QStringLiteral("arti"), QStringLiteral("arti_nr"), QStringLiteral("einheit"), artikel);
    if (!einheiten)
        return einheiten.error();
    auto ortsnamen = jeSchluessel(sitzung, QStringLiteral("lort"), QStringLiteral("lort_nr"), QStringLiteral("bez"), plaetze);
    if (!ortsnamen)
        return ortsnamen.error();
    QSet<QString> einheitNummern;
    for (vz::db::RowValues &w : zeilen) {
        const QString arti = vz::db::trimRight(w.value(QStringLiteral("arti_nr")).toString());
        // The test for presence matters: a plain lookup of a missing article would give unit 0. A
        // line stored with unit 3 gets 5 if its article now has 5, and keeps 3 if the article is
        // gone.
        if (!arti.isEmpty() && einheiten->contains(arti))
            w.insert(QStringLiteral("einheit"), einheiten->value(arti).toInt());
        // Collected after the override, so the text fetched later belongs to the unit actually
        // shown.
        einheitNummern.insert(QString::number(w.value(QStringLiteral("einheit")).toInt()));
        w.insert(QStringLiteral("lort_bez"),
                 ortsnamen->value(vz::db::trimRight(w.value(QStringLiteral("lort_nr")).toString())));
    }
    QHash<QString, QVariant> einheitText;
    if (!einheitNummern.isEmpty()) {
        QStringList platz;
        QList<QVariant> werte;
        for (const QString &k : std::as_const(einheitNummern)) {
            platz.append(QStringLiteral("?"));
            werte.append(k.toInt());
        }
        auto t = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh} WHERE "
                                                            "\"artieinh_nr\" IN (%1) ORDER BY \"vz_recno\"")
                                                 .arg(platz.join(u',')),
                                             werte));
        if (!t)
            return t.error();
        for (const auto &z : t->rows) {
            const QString k = QString::number(z.value(0).toInt());
            // Again the first record counts when a unit number is stored twice.
            if (einheitNummern.contains(k) && !einheitText.contains(k))
                einheitText.insert(k, z.value(1));
        }
    }
    // The old cursor is replaced only after the reads have succeeded, so a failed query leaves the
    // card's present lines untouched. An error while appending, however, comes after the old lines
    // are gone.
    auto c = zeilencursorAnlegen(sitzung);
    if (!c)
        return c.error();
    for (vz::db::RowValues &w : zeilen) {
        // A unit without a stored text gets an empty value, and the line is still loaded.
        w.insert(QStringLiteral("einheitbez"), einheitText.value(QString::number(w.value(QStringLiteral("einheit")).toInt())));
        if (const vz::db::Status s = (*c)->append(w); !s)
            return s.error();
    }
    // Hands the cursor over standing on the first line instead of wherever the appends left it.
    if (const vz::db::Status s = (*c)->first(); !s)
        return s.error();
    return *c;
}

Bestellzeile Bestelltabellen::gespeicherteZeile(const vz::db::RowValues &zeile)
{
    Bestellzeile z = zeile;
    // The values are copied under their stored names before the cursor-only names are removed.
    // `lort_bez` and `einheitbez` are dropped without a copy, since they are looked up afresh at
    // each load.
    z.insert(QStringLiteral("bez"), zeile.value(QStringLiteral("arti_bez")));
    z.insert(QStringLiteral("preis"), zeile.value(QStringLiteral("epreis")));
    for (const char *f : {"arti_bez", "epreis", "lort_bez", "einheitbez"})
        z.remove(QString::fromLatin1(f));
    return z;
}

Positionswert Bestelltabellen::posten(const vz::db::RowValues &zeile)
{
    // `posnr` and `anteil` stay 0. That is enough for belegSummen, which needs just quantity,
    // price and discount; positionsAnteile and positionsWerte also depend on the position, and the
    // latter on the share, so a caller has to fill those in first.
    Positionswert p;
    p.menge = zeile.value(QStringLiteral("menge")).toDouble();
    p.epreis = zeile.value(QStringLiteral("epreis")).toDouble();
    p.rabattproz = zeile.value(QStringLiteral("rabattproz")).toDouble();
    return p;
}

} // namespace vz::lager
