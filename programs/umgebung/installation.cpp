#include "programs/umgebung/installation.h"

#include "programs/umgebung/umgebung.h"

#include <QLocale>

#include <cmath>

namespace vz {

Installation installationAus(const QVariant &code)
{
    double d = 0;
    bool ok = false;
    switch (code.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QDate:
        return Installation::Keine;
    case QMetaType::QString: {
        const QString t = code.toString().trimmed();
        d = QLocale::c().toDouble(t, &ok);
        if (!ok)
            d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
        break;
    }
    default:
        d = code.toDouble(&ok);
        break;
    }
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 1e9)
        return Installation::Keine;
    return static_cast<Installation>(int(std::llround(d)));
}

Installation installation(const umgebung &settings)
{
    return installationAus(settings.value(QStringLiteral("plz")));
}

Installation installation()
{
    // read again only after a change of the settings (the time accounting asks
    // at every day); the number of a settings object's state is unique among
    // all objects, so a newly installed object is read too
    thread_local quint64 stand = 0;
    thread_local Installation gelesen = Installation::Keine;
    const projektumgebung &u = ProjektUmgebung();
    if (stand != u.stand()) {
        gelesen = installation(u);
        stand = u.stand();
    }
    return gelesen;
}

bool istInstallation(Installation a)
{
    return installation() == a;
}

bool istInstallation(std::initializer_list<Installation> eine)
{
    const Installation hier = installation();
    for (Installation a : eine)
        if (a == hier)
            return true;
    return false;
}

} // namespace vz
