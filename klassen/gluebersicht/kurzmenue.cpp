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
        QAction *a = menue.addAction(zugriffstaste(b.caption));
        a->setData(b.wahl);
    }
    const QAction *gewaehlt = menue.exec(QCursor::pos());
    if (!selbst || !gewaehlt)
        return 0;
    return gewaehlt->data().toInt();
}

} // namespace vz::kl
