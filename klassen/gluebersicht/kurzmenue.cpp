#include "klassen/gluebersicht/kurzmenue.h"

#include "klassen/glbasis/beschriftung.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace vz::kl {

int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken)
{
    QPointer<QWidget> selbst(eltern);
    QMenu menue(eltern);
    menue.setObjectName(QStringLiteral("kurzmenue"));
    for (const KurzmenueBalken &b : balken) {
        if (b.caption == kurzmenueTrenner()) {
            menue.addSeparator();
            continue;
        }
        QAction *a = menue.addAction(zugriffstaste(b.caption));
        a->setData(b.wahl);
    }
    const QAction *gewaehlt = menue.exec(QCursor::pos());
    if (!selbst || !gewaehlt)
        return 0;
    return gewaehlt->data().toInt();
}

const QString &kurzmenueTrenner()
{
    static const QString trenner = QStringLiteral("\\-");
    return trenner;
}

QList<KurzmenueBalken> stammdatenBalken()
{
    return {{QStringLiteral("\\<Neu"), 1}, {QStringLiteral("B\\<earbeiten"), 2}, {QStringLiteral("\\<Löschen"), 3}};
}

QList<KurzmenueBalken> stammdatenBalkenE()
{
    return {{QStringLiteral("\\<New"), 1}, {QStringLiteral("\\<Edit"), 2}, {QStringLiteral("\\<Delete"), 3}};
}

QList<KurzmenueBalken> loeumstoBalken()
{
    return {{QStringLiteral("Disposition \\<Löschen"), 1}, {QStringLiteral("Disposition \\<Umbuchen/Stornieren"), 2}};
}

void loeumsto(QWidget *eltern, int &nWas)
{
    if (const int wahl = kurzmenue(eltern, loeumstoBalken()); wahl != 0)
        nWas = wahl;
}

} // namespace vz::kl
