/*
 * Reads the heads of the scanned batches and turns them into what the selection form shows and
 * does. `scankoepfeLesen` loads the heads once, `scanlisteFiltern` applies works, status boxes and
 * rights to that list in memory, and `scanOeffnung` decides from the resulting count whether the
 * form opens. The range and earlier-years functions return batch numbers and change nothing. The
 * booking date change runs in one transaction, while replacing the import file by its template
 * works on the file system and undoes its rename when the copy fails.
 */
#include "programs/stapelutil/stapelscanauswahl.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/glutil/glmeldung.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelnummer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vz::stap {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

// An invalid date gives an empty text, so a head without import time shows an empty cell.
QString datum(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// `wo` goes into the SQL text as it stands, so callers pass fixed conditions and hand over every
// value through the placeholders. Rows whose field yields no batch number are skipped.
Result<QList<qint64>> nummern(Session &s, const QString &wo, const QVariantList &werte)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"stapel\" FROM {mob_scan} WHERE %1 ORDER BY \"stapel\"").arg(wo), werte));
    if (!r)
        return r.error();
    QList<qint64> out;
    for (const auto &z : r->rows)
        if (const auto nr = stapelAusFeld(z.at(0)))
            out.append(*nr);
    return out;
}

} // namespace

Result<QList<Scankopf>> scankoepfeLesen(Session &sitzung)
{
    // The LEFT JOIN keeps heads whose person is unknown; an inner join would drop them from the
    // list.
    auto r = sitzung.query(Query(QStringLiteral("SELECT s.\"stapel\", s.\"bez\", s.\"username\", s.\"pers_nr\", s.\"unit_nr\", "
                                                "s.\"status\", s.\"firm_nr\", s.\"import_ts\", p.\"ogr3\" FROM {mob_scan} s "
                                                "LEFT JOIN {pers} p ON p.\"pers_nr\" = s.\"pers_nr\" ORDER BY s.\"stapel\"")));
    if (!r)
        return r.error();
    QList<Scankopf> out;
    for (const auto &z : r->rows) {
        Scankopf k;
        // Unlike in `nummern`, an unreadable number does not drop the row: the head stays in the
        // list as 0.
        k.stapel = stapelAusFeld(z.at(0)).value_or(0);
        k.bez = z.at(1).toString().trimmed();
        k.username = z.at(2).toString().trimmed();
        k.pers_nr = z.at(3).toString().trimmed();
        k.unit_nr = z.at(4).toString().trimmed();
        // Upper case and no outer blanks, because `scanlisteFiltern` compares the status with the
        // constants exactly.
        k.status = z.at(5).toString().trimmed().toUpper();
        k.firm_nr = z.at(6).toString().trimmed();
        // The person's works is only a fallback; a works stored in the head itself wins.
        if (k.firm_nr.isEmpty() && !k.pers_nr.isEmpty())
            k.firm_nr = z.at(8).toString().trimmed();
        k.import_ts = z.at(7).toDateTime();
        out.append(k);
    }
    return out;
}

QString scanStatustext(const QString &status)
{
    const QString s = status.trimmed().toUpper();
    if (s == kStatusKorrektur)
        return QStringLiteral("Korrektur");
    if (s == kStatusGebucht)
        return QStringLiteral("Verbucht");
    if (s == kStatusKorrigiert)
        return QStringLiteral("Geprüft");
    return {};
}

QStringList scanZellen(const Scankopf &k)
{
    // 42 becomes "000042"; a number of more than six digits is not cut.
    return {QString::number(k.stapel).rightJustified(6, u'0'),
            k.bez + QStringLiteral(" - ") + k.username,
            k.pers_nr,
            k.firm_nr,
            datum(k.import_ts.date()),
            k.unit_nr,
            scanStatustext(k.status),
            k.import_ts.toString(QStringLiteral("yyyyMMddHHmmss"))};
}

Scanliste scanlisteFiltern(const QList<Scankopf> &koepfe, const Scanfilter &f)
{
    Scanliste l;
    const QString betrieb = f.betrieb.trimmed();
    for (const Scankopf &k : koepfe) {
        if (!betrieb.isEmpty() && k.firm_nr != betrieb)
            continue;
        // Counted after the works filter but before the boxes and rights. Of three heads of the
        // works, one of them booked and hidden, `anzahl` is 3 and `gezeigt` holds 2.
        ++l.anzahl;
        // A head with a status other than these three, or with none, passes whatever the boxes
        // say.
        if ((k.status == kStatusKorrigiert && !f.geprueft) || (k.status == kStatusGebucht && !f.verbucht)
            || (k.status == kStatusKorrektur && !f.korrektur))
            continue;
        // An unset option means no restriction, whereas a set but empty list hides every head.
        if (f.rechteFirmen && (k.firm_nr.isEmpty() || !f.rechteFirmen->contains(k.firm_nr)))
            continue;
        l.gezeigt.append(k);
    }
    return l;
}

Scanoeffnung scanOeffnung(const Scanliste &liste)
{
    Scanoeffnung o;
    if (liste.anzahl == 0) {
        o.meldung = QStringLiteral("Es wurden keine Buchungsstapel gefunden !");
        return o; // the empty form opens: a template can be copied, filters changed
    }
    // The count decides, not the rows shown: a single batch 42 answers "42", and the same batch
    // hidden by a box or by the rights answers "0".
    if (liste.anzahl == 1) {
        o.zeigen = false;
        o.ergebnis = liste.gezeigt.isEmpty() ? QStringLiteral("0") : QString::number(liste.gezeigt.front().stapel);
    }
    return o;
}

Result<Scanbetriebe> scanBetriebe(Session &sitzung, const QString &benutzerFirmen, bool buchungsrecht)
{
    auto v = stapelBetriebe(sitzung, benutzerFirmen, buchungsrecht);
    if (!v)
        return v.error();
    Scanbetriebe b;
    b.betriebe = v->betriebe;
    b.namen = v->namen;
    // With a leading "*" the option stays unset, so the filter also shows heads without works.
    if (!benutzerFirmen.startsWith(QLatin1Char('*')))
        b.rechteFirmen = v->betriebe;
    b.geprueft = buchungsrecht;
    b.korrektur = !buchungsrecht;
    return b;
}

Result<QList<qint64>> scanVorjahre(Session &sitzung, const QDate &heute, bool alle)
{
    // For a `heute` of 17.05.2024 the bound is 01.01.2024 00:00, so an import on 31.12.2023 at
    // 23:59 is still taken. A head without import time fails the comparison and is never returned.
    const QDateTime jahresbeginn(QDate(heute.year(), 1, 1), QTime(0, 0));
    if (alle)
        return nummern(sitzung, QStringLiteral("\"import_ts\" < ?"), {jahresbeginn});
    return nummern(sitzung, QStringLiteral("\"import_ts\" < ? AND TRIM(\"status\") = ?"),
                   {jahresbeginn, QString(kStatusGebucht)});
}

Result<QList<qint64>> scanBereich(Session &sitzung, qint64 von, qint64 bis, bool auchGebuchte)
{
    if (von > bis)
        return QList<qint64>();
    const QVariant a = stapelFeldwert(QStringLiteral("mob_scan"), von), b = stapelFeldwert(QStringLiteral("mob_scan"), bis);
    if (auchGebuchte)
        return nummern(sitzung, QStringLiteral("\"stapel\" >= ? AND \"stapel\" <= ?"), {a, b});
    // The NULL test is needed because in SQL `NULL <> ?` is not true; without it heads without a
    // status would be missing from the range.
    return nummern(sitzung,
                   QStringLiteral("\"stapel\" >= ? AND \"stapel\" <= ? AND (\"status\" IS NULL OR TRIM(\"status\") <> ?)"),
                   {a, b, QString(kStatusGebucht)});
}

QString scanLoeschprotokoll(qint64 stapel)
{
    return QStringLiteral("Buchungsstapel %1 gelöscht").arg(stapel);
}

Scandatum scanDatumAendern(Session &sitzung, std::optional<qint64> stapel, const QDate &neu, const QDate &heute)
{
    Scandatum out;
    if (!stapel) {
        out.meldung = QStringLiteral("Sie müssen einen Datensatz auswählen!");
        return out;
    }
    // An empty text means the date is accepted. The check comes before the transaction, so a
    // refused date touches no data.
    out.meldung = stapeldatumFehler(neu, heute);
    if (!out.meldung.isEmpty())
        return out;
    vz::db::Transaction t(sitzung);
    Status st = t.status();
    // Separates a missing batch from a database error: both leave `ok` false, but only the error
    // fills `fehler`.
    bool da = false;
    if (st) {
        auto r = sitzung.query(Query(QStringLiteral("SELECT \"bez\" FROM {mob_scan} WHERE \"stapel\" = ?"),
                                     {stapelFeldwert(QStringLiteral("mob_scan"), *stapel)}));
        st = r ? Status() : r.status();
        if (r && !r->rows.isEmpty()) {
            da = true;
            const QString alt = r->rows.front().at(0).toString();
            // With 05.02.2024 as the new day, "03.02.2024 Kolonne 4" becomes "05.02.2024Kolonne 4
            // - vorher: 03.02.2024".
            out.bez = datum(neu) + alt.mid(10).trimmed() + QStringLiteral(" - vorher: ") + alt.left(10).trimmed();
            // The stored description is cut to 100 characters; `out.bez` and the log book keep the
            // full text.
            auto n = sitzung.execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"bez\" = ? WHERE \"stapel\" = ?"),
                                           {out.bez.left(100), stapelFeldwert(QStringLiteral("mob_scan"), *stapel)}));
            st = n ? Status() : n.status();
            if (st) {
                auto m = sitzung.execute(Query(QStringLiteral("UPDATE {mob_disp} SET \"dispdat\" = ? WHERE \"stapel\" = ?"),
                                               {neu, stapelFeldwert(QStringLiteral("mob_disp"), *stapel)}));
                st = m ? Status() : m.status();
            }
        }
    }
    // Head and work lines change together or not at all: a failure of either update abandons both.
    if (st && da)
        st = t.commit();
    else
        t.abandon();
    if (!st) {
        out.fehler = st.error();
        return out;
    }
    out.ok = da; // a batch gone meanwhile: nothing happens
    if (da)
        glLogbuch(out.bez);
    return out;
}

std::optional<Scanvorlage> scanVorlage(vz::Installation installation)
{
    // the file names stand once, in the installations' table of the scanner form
    const std::optional<Scanregeln> r = scanregeln(installation);
    if (!r || r->scandatei.isEmpty() || r->vorlage.isEmpty())
        return std::nullopt;
    return Scanvorlage{r->scandatei, r->vorlage};
}

Vorlagenkopie scanVorlageKopieren(const QString &ordner, const Scanvorlage &v, const QDate &heute)
{
    Vorlagenkopie out;
    const QDir dir(ordner);
    const QString datei = dir.filePath(v.datei);
    const QString vorlage = dir.filePath(v.vorlage);
    // A missing import file is no obstacle: the lock test and the backup are skipped and the
    // template is just copied.
    if (QFileInfo::exists(datei)) {
        auto frei = vz::db::xbaseFileLockable(datei);
        if (!frei) {
            out.fehler = frei.error();
            return out;
        }
        if (!*frei) {
            out.meldung = QStringLiteral("Datei '") + QDir::toNativeSeparators(datei)
                          + QStringLiteral("' ist im Zugriff\n\nDaher kann die Vorlage nicht kopiert werden.");
            return out;
        }
    }
    // Tested before the rename, so that a missing template leaves the import file under its name.
    if (!QFileInfo::exists(vorlage)) {
        out.meldung = QStringLiteral("Die Vorlage '") + QDir::toNativeSeparators(vorlage) + QStringLiteral("' ist nicht vorhanden.");
        return out;
    }
    if (QFileInfo::exists(datei)) {
        const QString stamm = QStringLiteral("SIC_SCAN") + heute.toString(QStringLiteral("yyyyMMdd"));
        QString name = stamm + QStringLiteral(".DBF");
        // If SIC_SCAN20240517.DBF exists, the next name tried is SIC_SCAN20240517_2.DBF, then _3,
        // until one is free.
        for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
            name = stamm + u'_' + QString::number(n) + QStringLiteral(".DBF");
        if (!QFile::rename(datei, dir.filePath(name))) {
            out.meldung = QStringLiteral("Die Datei '") + QDir::toNativeSeparators(datei)
                          + QStringLiteral("' kann nicht umbenannt werden.");
            return out;
        }
        out.sicherung = name;
    }
    // `QFile::copy` does not overwrite an existing file, so the import file must have been renamed
    // before this.
    if (!QFile::copy(vorlage, datei)) {
        if (!out.sicherung.isEmpty()) // the import file as it was
            QFile::rename(dir.filePath(out.sicherung), datei);
        // Cleared because the backup has been renamed back, so the result must not name it.
        out.sicherung.clear();
        out.meldung = QStringLiteral("Die Vorlage kann nicht nach '") + QDir::toNativeSeparators(datei)
                      + QStringLiteral("' kopiert werden.");
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace vz::stap
