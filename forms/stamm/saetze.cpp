#include "forms/stamm/saetze.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

namespace saetze {

std::optional<QStringList> fehlendeOeffnen(vz::db::Session &sitzung, const QList<Tabelle> &tabellen)
{
    QStringList geoeffnet;
    for (const Tabelle &t : tabellen) {
        if (sitzung.cursor(t.alias))
            continue;
        vz::db::CursorOptions o = vz::db::CursorOptions::ordered(t.tag);
        if (t.schreiben)
            o.buffering = vz::db::Buffering::Table;
        else
            o.readOnly = true;
        if (auto c = sitzung.use(t.tabelle, t.alias, o); !c) {
            glDatenfehler(c.error());
            schliessen(sitzung, geoeffnet);
            return std::nullopt;
        }
        geoeffnet.append(t.alias);
    }
    return geoeffnet;
}

void schliessen(vz::db::Session &sitzung, const QStringList &aliase)
{
    for (const QString &a : aliase)
        sitzung.close(a);
}

std::shared_ptr<vz::db::Session> aufrufersitzung()
{
    if (auto *aufrufer = qobject_cast<frmbasisform *>(vz::kl::aktiveForm()))
        if (auto s = aufrufer->datensitzung())
            return s;
    return vz::db::currentSession();
}

geteingabefeld *satzfeld(QWidget *parent, const QString &name, const QString &controlSource)
{
    auto *f = new getbetrag(parent);
    f->setObjectName(name);
    f->setControlSource(controlSource);
    return f;
}

QString satztext(double wert)
{
    return QString::number(wert, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace saetze
