/*
 * Stores, replaces and deletes text batches, a head in stapko with its numbered lines in stappo,
 * and decides which form generation may change a batch. A save first checks what needs no
 * database, then opens a transaction, locks the head, compares the stored state with what the form
 * read, and writes head before lines. File renaming and the file of unread lines are left to a
 * callback at commit, so a save that is rolled back leaves the files alone. Errors before the
 * commit abandon the transaction; file errors after it become messages and do not undo the save.
 */
#include "programs/stapelutil/textstapelspeichern.h"

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/terminalaufteilung.h"
#include "programs/stapelutil/textstapelregeln.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vz::stap {

using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kKopf = QStringLiteral("stapko");

// Puts a refusal by a rule into the same error type as a database failure, so both take the same
// way back to the caller.
Error abgelehnt(const QString &text)
{
    return Error{vz::db::errc::CheckRefused, text, {}, {}};
}

// The key of `stapel_1`: person, date as year-month-day, kind, start.
QString zeilenschluessel(const Textzeile &z)
{
    // The padding keeps the parts in fixed columns: person "12" takes ten places, then 20240305,
    // the kind and the start. Without it the digits of a short number would be compared with the
    // date of another line. Eight blanks stand for an invalid date, which puts such lines before
    // the person's dated ones.
    return z.persNr.leftJustified(10, u' ') + (z.datum.isValid() ? z.datum.toString(QStringLiteral("yyyyMMdd"))
                                                                 : QStringLiteral("        "))
           + z.sa + z.vonuhr;
}

QList<Textzeile> sortiert(QList<Textzeile> zeilen)
{
    // Stable, so lines with the same person, date, kind and start keep the order they came in. The
    // list is taken by value, and the caller's own order does not change.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Textzeile &a, const Textzeile &b) {
        return zeilenschluessel(a) < zeilenschluessel(b);
    });
    return zeilen;
}

QVariant datumWert(const QDate &d)
{
    // A typed null, so an invalid date reaches the column as no date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The names in felder and the values in werte must agree in number and order, because the values
// are bound by position. The names go into the SQL text itself and must therefore come from
// constants in the code, not from input.
Status zeileEinfuegen(Session &s, const QStringList &felder, const QVariantList &werte)
{
    QStringList spalten, marken;
    for (const QString &f : felder) {
        spalten.append(u'"' + f + u'"');
        marken.append(QStringLiteral("?"));
    }
    auto r = s.execute(Query(QStringLiteral("INSERT INTO {stappo} (%1) VALUES (%2)")
                                 .arg(spalten.join(u','), marken.join(u',')),
                             werte));
    if (!r)
        return r.error();
    return {};
}

// The lines numbered from 1: work lines, vehicle lines, services, material.
Status zeilenSchreiben(Session &s, const Textstapelsicherung &x, const Textstapelregeln &regeln)
{
    // One counter runs through all four groups: three work lines, two vehicle lines and a service
    // get 1 to 3, 4 to 5 and 6. The lambda holds it by reference, and the services and material go
    // on counting from where it stands.
    int nr = 0;
    // both form generations keep cost centre and object (with their names)
    const auto arbeit = [&](const Textzeile &z) -> Status {
        return zeileEinfuegen(s,
                              {QStringLiteral("stapko_nr"), QStringLiteral("stappo_nr"), QStringLiteral("datum"),
                               QStringLiteral("vonuhr"), QStringLiteral("bisuhr"), QStringLiteral("dauer"),
                               QStringLiteral("auft_nr"), QStringLiteral("aafu_nr"), QStringLiteral("pers_nr"),
                               QStringLiteral("sa"), QStringLiteral("kost_nr"), QStringLiteral("kost_bez"),
                               QStringLiteral("obje_nr"), QStringLiteral("obje_bez")},
                              {x.nummer, ++nr, datumWert(z.datum), z.vonuhr, z.bisuhr, qRound64(z.dauer), z.auftNr,
                               z.aartfumaNr, z.persNr, z.sa, z.kostNr, z.kostBez, z.objeNr, z.objeBez});
    };
    for (const Textzeile &z : sortiert(x.stapel))
        if (Status st = arbeit(z); !st)
            return st;
    // The machine's lines are left out before the counter moves, so they leave no gap in the
    // numbers.
    for (const Textzeile &z : sortiert(x.fuma))
        if (!maschinenzeile(z, regeln))
            if (Status st = arbeit(z); !st)
                return st;
    // Services are stored as kind "4" in the order given, without person, times or duration.
    for (const Textleistung &l : x.leistungen)
        if (Status st = zeileEinfuegen(s,
                                       {QStringLiteral("stapko_nr"), QStringLiteral("stappo_nr"), QStringLiteral("datum"),
                                        QStringLiteral("auft_nr"), QStringLiteral("aafu_nr"), QStringLiteral("karb_nr"),
                                        QStringLiteral("sa")},
                                       {x.nummer, ++nr, datumWert(l.datum), l.auftNr, l.aartNr, l.karbNr,
                                        QStringLiteral("4")});
            !st)
            return st;
    // Material is stored as kind "6" with quantity, cost centre and object. Like the services it
    // has no person column, so a line belongs to a date and not to a person-day.
    for (const Textartikel &a : x.artikel) {
        const QStringList felder{QStringLiteral("stapko_nr"), QStringLiteral("stappo_nr"), QStringLiteral("datum"),
                                 QStringLiteral("auft_nr"),   QStringLiteral("aafu_nr"),   QStringLiteral("arti_nr"),
                                 QStringLiteral("sa"),        QStringLiteral("menge"),     QStringLiteral("kost_nr"),
                                 QStringLiteral("obje_nr")};
        const QVariantList werte{x.nummer, ++nr,    datumWert(a.datum), a.auftNr,  a.aartNr,
                                 a.artiNr, QStringLiteral("6"), a.menge, a.kostNr, a.objeNr};
        if (Status st = zeileEinfuegen(s, felder, werte); !st)
            return st;
    }
    return {};
}

// The head under the batch's lock: its stored status, nothing when it is not stored.
Result<std::optional<int>> kopfstatus(Session &s, qint64 nummer)
{
    // The lock comes before the read. The other way round, another program could change the head
    // between the read and the write that relies on it.
    if (Status st = textstapelSperren(s, nummer); !st)
        return st.error();
    auto r = s.query(Query(QStringLiteral("SELECT \"status\" FROM {stapko} WHERE \"stapko_nr\" = ?"), {nummer}));
    if (!r)
        return r.error();
    // An empty optional means there is no head, which the callers must tell apart from a stored
    // status of 0.
    if (r->rows.isEmpty())
        return std::optional<int>();
    return std::optional<int>(r->rows.first().value(0).toInt());
}

// The text goes to the caller's result and to the log, because the save itself still counts as
// successful.
void melden(Textstapelnachlauf &n, const QString &text)
{
    n.meldungen.append(text);
    glLogbuch(text);
}

} // namespace

Status textstapelSperren(Session &sitzung, qint64 nummer)
{
    // Save and delete both lock through this key, so they exclude each other on the same batch
    // number.
    return vz::db::lockNumbers(sitzung, kKopf, {{QStringLiteral("stapko_nr"), nummer}});
}

// Kind "3" occurs in both generations, and the key decides: "3" with a key, or any "9", marks the
// later form, while "3" without a key is the older form's end line. A batch with both marks can be
// opened for reading only. Lines of other kinds decide nothing, so a batch of "1" and "2" lines
// suits both forms.
Stapelgeneration stapelgeneration(const QList<Stappoart> &zeilen)
{
    bool spaeter = false, aelter = false;
    for (const Stappoart &z : zeilen) {
        const QString sa = z.sa.trimmed();
        if (sa == u"9" || (sa == u"3" && !z.aafuNr.trimmed().isEmpty()))
            spaeter = true;
        else if (sa == u"3")
            aelter = true;
    }
    if (spaeter && aelter)
        return Stapelgeneration::NurLesenInBeiden;
    if (spaeter)
        return Stapelgeneration::Spaeter;
    if (aelter)
        return Stapelgeneration::Aelter;
    return Stapelgeneration::Beide;
}

Result<Stapelgeneration> stapelgenerationLesen(Session &sitzung, qint64 nummer)
{
    // Only kinds 3 and 9 can decide the generation, so the other lines are not fetched. No rows,
    // which includes a batch that is not stored, gives Beide.
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"sa\", \"aafu_nr\" FROM {stappo} WHERE \"stapko_nr\" = ? "
                                                "AND \"sa\" IN ('3', '9')"),
                                 {nummer}));
    if (!r)
        return r.error();
    QList<Stappoart> arten;
    for (const auto &z : r->rows)
        arten.append({z.value(0).toString(), z.value(1).toString()});
    return stapelgeneration(arten);
}

// True means the form may show the batch but not save it. The switch has no default, and a value
// outside its cases falls through to the last line and is treated as read-only.
bool nurAnsehen(Stapelgeneration stapel, Generation form)
{
    switch (stapel) {
    case Stapelgeneration::Beide:
        return false;
    case Stapelgeneration::NurLesenInBeiden:
        return true;
    case Stapelgeneration::Spaeter:
        return form != Generation::Neuer;
    case Stapelgeneration::Aelter:
        return form != Generation::Aelter;
    }
    return true;
}

// Answers the message of the first check that fails, or an empty string. Vehicle lines do not
// count as content here: a batch with entries in fuma but none in stapel is refused.
QString textstapelPruefen(const Textstapelsicherung &s)
{
    if (s.ascstapel.trimmed().isEmpty())
        return QString::fromUtf16(kStapelOhneDatei);
    if (const QString f = dateinameFehler(s.ascstapel.trimmed()); !f.isEmpty())
        return f;
    if (s.personen.isEmpty())
        return QString::fromUtf16(kStapelOhnePerson);
    if (s.stapel.isEmpty())
        return QString::fromUtf16(kStapelOhneZeilen);
    return {};
}

QString intDateiname(const QString &datordner, const QString &ascstapel)
{
    const QString name = ascstapel.trimmed();
    // Cuts four characters for the extension, so "stapel.txt" becomes "stapel" with ".int". The
    // lower bound of 0 matters for names under four characters, because left() with a negative
    // length returns the whole string.
    return eindeutigerDateiname(datordner, name.left(std::max<qsizetype>(0, name.size() - 4)), QStringLiteral(".int"));
}

// The order of the steps matters: the stored generation is read from the old lines and must be
// tested before they are deleted, and the file work must be registered before the commit that
// starts it.
Result<Textstapelergebnis> textstapelSpeichern(Session &sitzung, const Textstapelsicherung &s)
{
    if (const QString f = textstapelPruefen(s); !f.isEmpty())
        return abgelehnt(f);
    Textstapelergebnis erg;
    erg.status = s.status;
    // A new batch cannot start beyond the released status; a higher one is set back to the first.
    if (s.neu && erg.status > kTextstapelFreigegeben)
        erg.status = kTextstapelAngelegt;
    // From the booked status on, the lines and the person list stay as stored, and only file name
    // and status of the head are updated.
    erg.zeilenGeschrieben = erg.status < kTextstapelGebucht;

    QString memo;
    // Built before the transaction opens, so a person list that cannot be written is refused with
    // nothing to undo. Lines that were not understood on reading are passed along and so are not
    // lost when the list is rewritten.
    if (erg.zeilenGeschrieben) {
        const Personenlistentext p = personenlisteSchreiben(s.personen, s.unverstanden);
        if (!p.fehler.isEmpty())
            return abgelehnt(p.fehler);
        memo = p.text;
    }

    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();
    // Failures between here and the commit must leave through this lambda, which gives up the
    // transaction before the error is returned.
    const auto scheitern = [&ebene](const Error &e) -> Result<Textstapelergebnis> {
        ebene.abandon();
        return e;
    };
    // Reads the status under the lock; the three tests that follow rely on it staying as read.
    auto gespeichert = kopfstatus(sitzung, s.nummer);
    if (!gespeichert)
        return scheitern(gespeichert.error());
    // A new batch must not take over a number that already has a head.
    if (s.neu && gespeichert->has_value())
        return scheitern(abgelehnt(QString::fromUtf16(kStapelNummerVergeben)));
    // The batch was open in the form, but its head is gone by now. Without this test the update
    // would match no row, and the lines would be written without a head.
    if (!s.neu && !gespeichert->has_value())
        return scheitern(abgelehnt(QString::fromUtf16(kStapelInzwischenGeloescht)));
    // Refused when the batch was booked after the form read it, since saving would replace lines
    // that have been booked. If the form already read it as booked, the save goes on. The double
    // dereference is valid because the test above has ruled out a missing head.
    if (!s.neu && **gespeichert == kTextstapelGebucht && s.gelesenerStatus != kTextstapelGebucht)
        return scheitern(abgelehnt(QString::fromUtf16(kStapelInzwischenGebucht)));
    if (!s.neu) {
        // a batch of the other form generation is only shown, never saved
        auto generation = stapelgenerationLesen(sitzung, s.nummer);
        if (!generation)
            return scheitern(generation.error());
        if (nurAnsehen(*generation, s.generation))
            return scheitern(abgelehnt(QString::fromUtf16(kAndereProgrammversion)));
    }

    // Three ways to write the head: insert for a new batch, update with the person list while
    // lines are written, and update without it for a booked batch. The last must leave "pers" out,
    // because memo is empty there and would erase the stored list.
    Result<qint64> kopf = s.neu ? sitzung.execute(Query(QStringLiteral("INSERT INTO {stapko} (\"stapko_nr\", "
                                                                        "\"ascstapel\", \"pers\", \"status\") "
                                                                        "VALUES (?, ?, ?, ?)"),
                                                         {s.nummer, s.ascstapel.trimmed(), memo, erg.status}))
                      : erg.zeilenGeschrieben
                          ? sitzung.execute(Query(QStringLiteral("UPDATE {stapko} SET \"ascstapel\" = ?, \"pers\" = ?, "
                                                                 "\"status\" = ? WHERE \"stapko_nr\" = ?"),
                                                  {s.ascstapel.trimmed(), memo, erg.status, s.nummer}))
                          : sitzung.execute(Query(QStringLiteral("UPDATE {stapko} SET \"ascstapel\" = ?, \"status\" = ? "
                                                                 "WHERE \"stapko_nr\" = ?"),
                                                  {s.ascstapel.trimmed(), erg.status, s.nummer}));
    if (!kopf)
        return scheitern(kopf.error());
    vz::db::testHook("textstapel.kopfGeschrieben");

    if (erg.zeilenGeschrieben) {
        // The lines are replaced as a whole and numbered again from 1, so removed lines need no
        // tracking. For a new batch this also clears lines that might stand under the number
        // without a head.
        auto weg = sitzung.execute(Query(QStringLiteral("DELETE FROM {stappo} WHERE \"stapko_nr\" = ?"), {s.nummer}));
        if (!weg)
            return scheitern(weg.error());
        vz::db::testHook("textstapel.zeilenGeloescht");
        // the older form has no installation rules: no machine batch
        const Textstapelregeln regeln = s.generation == Generation::Aelter ? Textstapelregeln{} : textstapelregeln();
        if (Status st = zeilenSchreiben(sitzung, s, regeln); !st)
            return scheitern(st.error());
        // the machine's lines of a batch read anew go to a batch of their own, in this level (once: a stored
        // batch holds none of them any more)
        if (s.neu) {
            // Taken from the form's list in its own order, not the sorted one. With an empty
            // machine key the list stays empty and the call answers 0.
            QList<Textzeile> maschine;
            for (const Textzeile &z : s.fuma)
                if (maschinenzeile(z, regeln))
                    maschine.append(z);
            auto m = maschinenstapelSchreiben(sitzung, maschine, regeln);
            if (!m)
                return scheitern(m.error());
            erg.maschinenstapel = *m;
        }
    }

    // A stored batch without leftover lines has no file work, so no callback is registered for it.
    if (s.neu || !s.restzeilen.isEmpty()) {
        // the folder as the settings give folders: with its separator at the end
        QString ordner = s.datordner;
        if (!ordner.isEmpty() && !ordner.endsWith(u'/') && !ordner.endsWith(u'\\'))
            ordner += u'/';
        // The batch data and the folder are captured by value, since the callback must not depend
        // on the caller's objects. Its results go through the copied nachlauf pointer, so they
        // show up in the result returned below once the commit has run.
        sitzung.connection().atCommit([n = erg.nachlauf, s, ordner] {
            if (s.neu) {
                const auto umbenennen = [&](const QString &datei) -> QString {
                    const QString neu = intDateiname(ordner, datei);
                    QFile f(ordner + datei);
                    // A failed rename is only reported, because the batch is already committed.
                    // The empty return tells the loop below not to list the file.
                    if (f.rename(ordner + neu))
                        return neu;
                    melden(*n, QStringLiteral("Buchungsstapel %1 (Stapel %2) ist gespeichert; die Datei konnte nicht in %3 "
                                              "umbenannt werden: %4")
                                   .arg(datei)
                                   .arg(s.nummer)
                                   .arg(neu, f.errorString()));
                    return QString();
                };
                n->intDatei = umbenennen(s.ascstapel.trimmed());
                // Skips blank names, the main file, which has just been handled, and names that
                // fail the file name check.
                for (const QString &weitere : s.weitereDateien)
                    if (const QString d = weitere.trimmed();
                        !d.isEmpty() && d != s.ascstapel.trimmed() && dateinameFehler(d).isEmpty())
                        if (const QString neu = umbenennen(d); !neu.isEmpty())
                            n->weitereIntDateien.append(neu);
            }
            // This also applies to a batch stored earlier. The file is named after the batch's
            // original file name, not after the .int name it may have received above.
            if (!s.restzeilen.isEmpty()) {
                auto r = restzeilenSchreiben(ordner, s.ascstapel.trimmed(), s.restzeilen);
                if (r)
                    n->restDatei = *r;
                else
                    melden(*n, QStringLiteral("Buchungsstapel %1 (Stapel %2): die nicht gelesenen Zeilen konnten nicht "
                                              "geschrieben werden: %3")
                                   .arg(s.ascstapel.trimmed())
                                   .arg(s.nummer)
                                   .arg(r.error().text));
            }
        });
    }
    if (Status st = ebene.commit(); !st)
        return st.error();
    return erg;
}

// Both deletes run in one transaction, so lines and head go together or not at all. A number
// without a head is no error: the deletes then simply find nothing. The status is not tested here,
// so whether a batch may be deleted has to be settled before the call.
Status textstapelLoeschen(Session &sitzung, qint64 nummer)
{
    vz::db::Transaction ebene(sitzung);
    if (!ebene.ok())
        return ebene.error();
    auto gespeichert = kopfstatus(sitzung, nummer);
    // Tests whether the read succeeded, not whether a head was found. From here on st carries the
    // first error, and later steps are skipped once it is set.
    Status st = gespeichert ? Status{} : Status(gespeichert.error());
    if (st) {
        auto r = sitzung.execute(Query(QStringLiteral("DELETE FROM {stappo} WHERE \"stapko_nr\" = ?"), {nummer}));
        if (!r)
            st = r.error();
    }
    if (st) {
        auto r = sitzung.execute(Query(QStringLiteral("DELETE FROM {stapko} WHERE \"stapko_nr\" = ?"), {nummer}));
        if (!r)
            st = r.error();
    }
    // One exit for the failures above: the transaction is given up and the first error returned.
    if (!st) {
        ebene.abandon();
        return st;
    }
    return ebene.commit();
}

// An empty answer means no other batch has this file name. The name is trimmed as the save trims
// it, so both sides compare alike, and the batch's own number is left out so that saving it again
// does not warn about itself.
Result<QString> stapeldateiWarnung(Session &sitzung, const QString &ascstapel, qint64 eigeneNummer)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"stapko_nr\" FROM {stapko} WHERE \"ascstapel\" = ? AND "
                                                "\"stapko_nr\" <> ? ORDER BY \"stapko_nr\""),
                                 {ascstapel.trimmed(), eigeneNummer}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return QString();
    // Several hits are listed in ascending order, so batches 12 and 15 appear as "12, 15".
    QStringList nummern;
    for (const auto &z : r->rows)
        nummern.append(z.value(0).toString());
    return QStringLiteral("Die Datei %1 wurde bereits in Stapel %2 eingelesen. Soll der Stapel trotzdem gespeichert "
                          "werden?")
        .arg(ascstapel.trimmed(), nummern.join(QStringLiteral(", ")));
}

} // namespace vz::stap
