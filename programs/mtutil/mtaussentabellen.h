#pragma once

#include "platform/db/result.h"
#include "platform/db/xbase.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

// The tables of an outside time-clock and payroll system: xBase files
// (.dbf) in the folder of setting `zedatpfad`, which that system owns. They
// are opened by file name under fixed aliases, read and written through the
// xBase codec (platform/db/xbase.h) in their own format, and closed by whoever
// opened them. File names are found without regard to case ("PERS.DBF" for
// `zepers`). A record written here keeps the bytes of every field it does not
// name; a table with an index file of its own gets no appended record (the
// codec refuses it with a German message naming the file), since the outside
// index would miss it. The orders named below are the codec's own sorts.

// An outside table: its alias, its file (without ".dbf") and the orders the
// system reads it by (tag name and key expression).
struct mtAussentabelle {
    QString alias;
    QString datei;
    QList<std::pair<QString, QString>> ordnungen;
};

// The outside tables, by alias: zepers (pers, order pers_1 on nr), zebpkt
// (bpkt), zebpla (bpla, order bpla_1 = STR(nr,7)+DTOS(tagdat)), zezkto,
// zezkto1, zezkto2 (zkto, order zkto_1 on nr), zezgru (zgru), zebkal (bkal),
// zeglcpar (cpar), zeckon, zeoabt, zebpkp, zebuch, zebtag, zezobj, zeztag and
// zezetrans (ZETRANS, the transfer table).
const QList<mtAussentabelle> &mtAussentabellen();
// The table of an alias (case ignored); nullptr for one not in the list.
const mtAussentabelle *mtAussentabelleZu(const QString &alias);

// The folder of setting `zedatpfad` as a folder of this machine (ending in
// "/"); empty when the setting is empty (or its drive is not mapped, which
// glLokalerOrdner reports).
QString mtZeDatPfad();

// The file of an alias in `ordner`, found without regard to case; empty when
// there is none (or the alias is unknown).
QString mtAussentabelleDatei(const QString &alias, const QString &ordner);

// Opens the table of an alias from `ordner` (default: the folder of
// `zedatpfad`), shared, for reading or (`schreiben`) also for writing. A
// German message names the table and the file when the folder is not set,
// the file is missing or cannot be read.
vz::db::Result<std::unique_ptr<vz::db::XbaseTable>> mtAussentabelleOeffnen(const QString &alias, bool schreiben = false,
                                                                          const QString &ordner = mtZeDatPfad());

// The records of an opened outside table in one of its named orders.
vz::db::Result<vz::db::XbaseOrder> mtAussentabelleOrdnung(const vz::db::XbaseTable &tabelle, const QString &alias,
                                                          const QString &tag);

// The outside tables of one call or one run: each opened at its first use
// and kept, with the orders made from it, while the object lives. A run makes
// one for all its persons and days; a form makes one per call.
class mtAussenZeiterfassung {
public:
    explicit mtAussenZeiterfassung(QString ordner = mtZeDatPfad());

    const QString &ordner() const { return m_ordner; }

    // The table of an alias, opened for reading at its first use.
    vz::db::Result<vz::db::XbaseTable *> tabelle(const QString &alias);
    // The records of a table in an order (a named tag of the list, or a key
    // expression over its fields), made at its first use.
    vz::db::Result<const vz::db::XbaseOrder *> ordnung(const QString &alias, const QString &tagOderAusdruck);

    // The outside person number (`zepers.nr`) of a person of this system: the
    // row whose `laart` begins with the person number (10 characters).
    // Nothing when there is none.
    vz::db::Result<std::optional<qint64>> personNr(const QString &persNr);
    // A person's attendance on a day in minutes: `zkwert` of the `zebpkt` row
    // of the person's outside number, the day and account 100; 0 when there is
    // none (no such person, no such row).
    vz::db::Result<int> anwesenheit(const QString &persNr, const QDate &tag);

private:
    QString m_ordner;
    QHash<QString, std::shared_ptr<vz::db::XbaseTable>> m_tabellen;
    QHash<QString, std::shared_ptr<vz::db::XbaseOrder>> m_ordnungen;
};
