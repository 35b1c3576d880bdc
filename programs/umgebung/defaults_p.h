#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The class defaults of the settings object (internal to programs/umgebung).
namespace vz::settings {

struct Default {
    QString name;
    QVariant value;
};

// Every setting of the base class with its default.
QList<Default> baseDefaults();
// The defaults that projektumgebung changes.
QList<Default> projectDefaults();

} // namespace vz::settings
