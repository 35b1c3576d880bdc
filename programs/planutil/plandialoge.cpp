#include "programs/planutil/plandialoge.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/planutil/planutil_p.h"

#include <QSet>

namespace vz::plan {

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

QStringList aartmemoNummern(const QString &memo)
{
    QStringList out;
    for (QString zeile : memo.split(u'\r')) {
        if (zeile.startsWith(u'\n'))
            zeile.remove(0, 1);
        if (zeile.trimmed().isEmpty())
            continue;
        out.append(zeile.left(10).leftJustified(10, u' '));
    }
    return out;
}

QString aartmemoText(const QStringList &nummern)
{
    QString out;
    for (const QString &n : nummern)
        out += n.left(10).leftJustified(10, u' ') + u'\r';
    return out;
}

namespace {

Result<Cursor *> artikelCursor(Session &s)
{
    auto c = s.cursorOrError(QStringLiteral("curArtikel"));
    if (!c)
        return c.error();
    if (const Status o = (*c)->setOrder(QStringLiteral("curarti_1")); !o)
        return o.error();
    return *c;
}

} // namespace

Result<int> artikelHoechstePosition(Session &sitzung)
{
    auto c = artikelCursor(sitzung);
    if (!c)
        return c.error();
    int hoechste = 0;
    for (Status s = (*c)->first(); (*c)->onRow(); s = (*c)->skip()) {
        if (!s)
            return s.error();
        hoechste = std::max(hoechste, int((*c)->number(u"posnr")));
    }
    return hoechste;
}

Status artikelUebernehmen(Session &sitzung, const QString &auft_nr, int plan_nr, const QList<Materialzeile> &zeilen)
{
    auto c = artikelCursor(sitzung);
    if (!c)
        return c.error();
    Cursor &a = **c;
    QSet<int> positionen;
    for (const Materialzeile &z : zeilen)
        positionen.insert(z.posnr);
    // 1. lines whose row has gone are marked
    QList<qint64> weg;
    for (Status s = a.first(); a.onRow(); s = a.skip()) {
        if (!s)
            return s;
        if (!positionen.contains(int(a.number(u"posnr"))))
            weg.append(a.recno());
    }
    for (qint64 recno : std::as_const(weg)) {
        if (const Status g = a.go(recno); !g)
            return g;
        if (const Status r = a.replace(QStringLiteral("loeschen"), true); !r)
            return r;
    }
    // 2. each row onto its line, or a new line
    for (const Materialzeile &z : zeilen) {
        RowValues werte{{QStringLiteral("arti_nr"), z.arti_nr.left(10).leftJustified(10, u' ')},
                        {QStringLiteral("bez"), z.bez},
                        {QStringLiteral("einheit"), z.einheit},
                        {QStringLiteral("menge"), z.menge},
                        {QStringLiteral("preis"), z.preis},
                        {QStringLiteral("vermerk"), z.vermerk}};
        auto da = a.seek(z.posnr);
        if (!da)
            return da.error();
        if (*da) {
            if (const Status r = a.replace(werte); !r)
                return r;
            continue;
        }
        werte.insert(QStringLiteral("auft_nr"), auft_nr);
        werte.insert(QStringLiteral("plan_nr"), plan_nr);
        werte.insert(QStringLiteral("posnr"), z.posnr);
        werte.insert(QStringLiteral("loeschen"), false);
        if (const Status n = a.append(werte); !n)
            return n;
    }
    return Status{};
}

} // namespace vz::plan
