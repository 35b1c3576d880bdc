/*
 * Describes, as data, the tables that a data environment has to open for delivery notes, and
 * builds the working cursor for a note's lines. The descriptions open nothing by themselves; the
 * line cursor is created directly in a session that must already exist. The two meet in the forms,
 * which open the described tables first and then ask for the line cursor.
 */
#include "programs/lagerutil/lieferbelegtabellen.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace vz::lager {

namespace {

// Name and alias are the same text, so one table can be listed twice under different aliases:
// `ustc` is opened as `liefustc` and as `artiustc`, each with a row position of its own. An empty
// tag leaves the cursor without an order, as for `info`.
vz::db::CursorObject tabelle(const char *alias, const char *tabelle, const char *tag, bool nurLesen)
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

const QString Lieferbelegtabellen::kZeilencursor = QStringLiteral("curLiBe");

QList<vz::db::CursorObject> Lieferbelegtabellen::cursorObjekte()
{
    // liefkopf first: the alias the data environment selects
    return {
        tabelle("liefkopf", "liefkopf", "liefkopf_1", false), tabelle("liefbewe", "liefbewe", "liefbewe_1", false),
        tabelle("info", "info", "", false),                   tabelle("lief", "lief", "lief_1", false),
        tabelle("liefustc", "ustc", "ustc_1", true),          tabelle("lort", "lort", "lort_1", true),
        tabelle("arti", "arti", "arti_1", false),             tabelle("artiustc", "ustc", "ustc_1", true),
        tabelle("artibest", "artibest", "artibest_1", false), tabelle("auftkopf", "auftkopf", "auftkopf_1", false),
        tabelle("auftdisp", "auftdisp", "auftdisp_1", false), tabelle("auftarti", "auftarti", "auftarti_1", false),
        tabelle("hhst", "hhst", "hhst_1", false),             tabelle("sako", "sako", "sako_1", false),
        tabelle("kost", "kost", "kost_1", false),             tabelle("bestkopf", "bestkopf", "bestkopf_1", false),
        tabelle("bestbewe", "bestbewe", "bestbewe_1", false),
    };
}

vz::db::Result<vz::db::Cursor *> Lieferbelegtabellen::zeilencursorAnlegen(vz::db::Session &sitzung)
{
    // Closing first drops the rows of the document shown before.
    sitzung.close(kZeilencursor);
    // STR pads the position on the left to six characters, so the text order of the tag equals the
    // numeric order: position 9 sorts before 10.
    return sitzung.createCursor(
        kZeilencursor,
        QStringLiteral("POSNR I,ARTI_NR C (10),ARTI_BEZ C (100),MENGE N (15,4),MENGEALT N (15,4),EPREIS B (4),"
                       "EENDPREIS B (4),EENDPREISALT B (4),MWSTPROZ N (5,2),RABATTPROZ N (5,2),LORT_NR C (10),"
                       "LORT_BEZ C (50),AUFT_NR C (20),DISP_NR I,ANTEIL N (6,2),KOST_NR C (20),AHST_NR C (20),"
                       "GEAENDERT L"),
        {{QStringLiteral("curLiBe_1"), QStringLiteral("STR(posnr,6)")}});
}

} // namespace vz::lager
