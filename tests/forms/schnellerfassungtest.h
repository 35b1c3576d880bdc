#pragma once

// The tables every test of the quick entry opens its form on.

#include "tests/support/dbsession.h"

namespace vz::test {

inline const char *schnellerfassungTabellen()
{
    static const QByteArray text = dictionaryTables(
        {"glprog", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
         "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers",
         "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "aart",
         "artieinh", "obje", "fuma", "fumavesa", "lobe", "tepe", "tepekopf", "logp", "karb", "grup", "strasse", "mast",
         "teba"});
    return text.constData();
}

} // namespace vz::test
