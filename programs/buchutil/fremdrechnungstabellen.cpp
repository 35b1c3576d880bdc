/*
 * Builds the list of cursor descriptions for the invoice list's data environment; no table is
 * opened here. A local helper turns alias, table and order tag into one table-buffered
 * description, and the single public method returns them in a fixed order.
 */
#include "programs/buchutil/fremdrechnungstabellen.h"

namespace vz::buch {

namespace {

// Alias and table are given apart because one table can stand open twice: `auftrech` also as
// `auftrechsplitt` in a second order, `ustc` also as the read-only `liefustc`. The alias serves as
// the object's name too.
vz::db::CursorObject tabelle(const char *alias, const char *tabelle, const char *tag, bool nurLesen = false)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(alias);
    c.alias = QString::fromLatin1(alias);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(tabelle);
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

} // namespace

QList<vz::db::CursorObject> Fremdrechnungstabellen::cursorObjekte()
{
    // auftrech first: the alias the data environment selects
    return {
        tabelle("auftrech", "auftrech", "auftrech_1"), tabelle("auftrechsplitt", "auftrech", "auftrech_2"),
        tabelle("lief", "lief", "lief_1"),             tabelle("auftdisp", "auftdisp", "auftdisp_1"),
        tabelle("liefustc", "ustc", "ustc_1", true),   tabelle("info", "info", ""),
        tabelle("auftkopf", "auftkopf", "auftkopf_1"), tabelle("hhst", "hhst", "hhst_1"),
        tabelle("aart", "aart", "aart_1"),             tabelle("fuma", "fuma", "fuma_1"),
        tabelle("kost", "kost", "kost_1"),             tabelle("obje", "obje", "obje_1"),
        tabelle("orts", "ortsteil", "ortsteil_1"),     tabelle("stra", "strasse", "strasse_1"),
        tabelle("ustc", "ustc", "ustc_1"),             tabelle("fumakost", "fumakost", "fumakost_1"),
        tabelle("pers", "pers", "pers_1"),             tabelle("sako", "sako", "sako_1"),
        tabelle("auft", "auft", "auft_1"),
    };
}

} // namespace vz::buch
