#include "programs/lagerutil/bestelltabellen.h"
#include "programs/lagerutil/lieferbelegtabellen.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace vz::lager {

const QString Bestelltabellen::kZeilencursor = QStringLiteral("curBestBe");

QList<vz::db::CursorObject> Bestelltabellen::cursorObjekte()
{
    QList<vz::db::CursorObject> set = Lieferbelegtabellen::cursorObjekte();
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
    return sitzung.createCursor(
        kZeilencursor,
        QStringLiteral("POSNR N (6,0),ARTI_NR C (10),ARTI_BEZ C (100),MENGE N (15,4),EPREIS N (12,4),"
                       "EENDPREIS N (12,4),MWSTPROZ N (6,2),RABATTPROZ N (6,2),LORT_NR C (10),LORT_BEZ C (50),"
                       "AUFT_NR C (20),DISP_NR N (6,0),KOST_NR C (20),AHST_NR C (20),LIEFBESTNR C (20),"
                       "EINHEIT N (3,0),EINHEITBEZ C (50)"),
        {{QStringLiteral("curBestBe_1"), QStringLiteral("STR(posnr,6)")}});
}

Bestellzeile Bestelltabellen::gespeicherteZeile(const vz::db::RowValues &zeile)
{
    Bestellzeile z = zeile;
    z.insert(QStringLiteral("bez"), zeile.value(QStringLiteral("arti_bez")));
    z.insert(QStringLiteral("preis"), zeile.value(QStringLiteral("epreis")));
    for (const char *f : {"arti_bez", "epreis", "lort_bez", "einheitbez"})
        z.remove(QString::fromLatin1(f));
    return z;
}

Bestellposten Bestelltabellen::posten(const vz::db::RowValues &zeile)
{
    return {zeile.value(QStringLiteral("menge")).toDouble(), zeile.value(QStringLiteral("epreis")).toDouble(),
            zeile.value(QStringLiteral("rabattproz")).toDouble()};
}

} // namespace vz::lager
