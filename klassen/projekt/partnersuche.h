#pragma once

#include "platform/db/query.h"
#include "platform/db/result.h"

#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

namespace vz::kl {

// The partner queries of the customer and supplier lookups: the numbers of
// the partners (table `kund` or `lief` itself, whatever alias a form opened it
// under) whose number, or whose name1 or name2, contains the typed text - in
// upper case, without surrounding blanks, with "%" and "_" typed in it keeping
// their meaning of any run and any one character. The text is a bound value.
enum class Partnerfeld { Nummer, Name };
vz::db::Result<vz::db::Query> partnerAbfrage(const vz::db::Session &sitzung, const QString &tabelle,
                                             Partnerfeld feld, const QString &text);
// The numbers the query finds (as stored).
vz::db::Result<QStringList> partnerNummern(vz::db::Session &sitzung, const QString &tabelle, Partnerfeld feld,
                                           const QString &text);

} // namespace vz::kl
