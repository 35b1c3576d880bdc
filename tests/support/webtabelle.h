#pragma once

// The web table of a local table on the throw-away MariaDB of the tests: the
// local table's columns in lower case with the MariaDB types the web mirror
// writes into (texts varchar of their width, numbers decimal, logicals and
// integers int, dates char(8), the rest text).

#include "platform/db/schema.h"

#include <QStringList>

namespace vz::test {

inline QString webTabelleAnlegen(const QString &name, const db::TableDef &def)
{
    QStringList spalten;
    for (const db::FieldDef &f : def.fields) {
        QString typ;
        switch (f.type) {
        case db::FieldType::Character:
            typ = QStringLiteral("varchar(%1)").arg(f.width);
            break;
        case db::FieldType::Numeric:
            typ = QStringLiteral("decimal(%1,%2)").arg(f.width).arg(f.decimals);
            break;
        case db::FieldType::Integer:
        case db::FieldType::Logical:
            typ = QStringLiteral("int");
            break;
        case db::FieldType::Double:
            typ = QStringLiteral("double");
            break;
        case db::FieldType::Date:
            typ = QStringLiteral("char(8)");
            break;
        default:
            typ = QStringLiteral("text");
            break;
        }
        spalten.append(f.name.toLower() + u' ' + typ);
    }
    return QStringLiteral("CREATE TABLE %1 (%2) ENGINE=InnoDB; ").arg(name, spalten.join(QStringLiteral(", ")));
}

} // namespace vz::test
