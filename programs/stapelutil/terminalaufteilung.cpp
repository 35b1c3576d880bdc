/*
 * Moves terminal lines from the import file through a working file into one text file per person,
 * then archives the working file. `terminalimportPruefen` looks at the files without changing
 * them; `terminalimportAufteilen` acts on that state and calls `arbeitsdateiAufteilen` up to
 * twice, for a leftover working file and for a newly taken-over one. The files carry the state
 * between runs: while a working file exists, nothing new is taken over onto it. Trouble with files
 * is mostly collected as messages in `Aufteilergebnis`, while a failed read of the persons ends
 * the call with an error.
 */
#include "programs/stapelutil/terminalaufteilung.h"

#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltext.h"
#include "programs/stapelutil/terminalsatz.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <utility>

namespace vz::stap {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;

namespace {

struct Person {
    QString name1, name2;
};

// A blank setting stays an empty text, because the callers take an empty folder as "not set".
QString ordnerVon(const QString &setting)
{
    const QString t = setting.trimmed();
    return t.isEmpty() ? QString() : glLokalerOrdner(t);
}

QString oeffnenFehler(const QString &pfad)
{
    return QStringLiteral("Der Integrationsstapel: %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(pfad));
}

Result<QHash<QString, Person>> personenLesen(Session &s)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"pers_nr\", \"name1\", \"name2\" FROM {pers}")));
    if (!r)
        return r.error();
    QHash<QString, Person> out;
    for (const auto &z : r->rows) {
        QString nr = z.value(0).toString();
        // Only trailing blanks come off the key. The later search with the number from
        // `terminalPerson` is an exact hash match, so padding would make a known person look
        // missing.
        while (nr.endsWith(u' '))
            nr.chop(1);
        out.insert(nr, Person{z.value(1).toString().trimmed(), z.value(2).toString().trimmed()});
    }
    return out;
}

// Appends whole lines (each followed by CR LF) to a file, creating it.
bool anhaengen(const QString &pfad, const QList<QByteArray> &zeilen)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // An empty list writes nothing but still creates the file, which `arbeitsdateiAufteilen` uses
    // to try out the remainder's path. The flush below brings a write error to light here and not
    // at closing.
    QByteArray text;
    for (const QByteArray &z : zeilen)
        text += z + "\r\n";
    const bool ok = f.write(text) == text.size();
    return f.flush() && f.error() == QFileDevice::NoError && ok;
}

// Splits one working file; the remainder goes to `restpfad`.
void arbeitsdateiAufteilen(const Terminalpfade &pfade, const QHash<QString, Person> &personen,
                           const QString &restpfad, bool restAnlegen, Aufteilergebnis &erg)
{
    const QString arbeitspfad = pfade.arbeitspfad();
    QFile arbeit(arbeitspfad);
    if (!arbeit.open(QIODevice::ReadOnly)) {
        erg.meldungen.append(oeffnenFehler(arbeitspfad));
        return;
    }
    // Read whole and closed at once, because the file is renamed at the end and an open handle can
    // prevent that on Windows.
    const QByteArray inhalt = arbeit.readAll();
    const bool gelesen = arbeit.error() == QFileDevice::NoError;
    arbeit.close();
    if (!gelesen) {
        erg.meldungen.append(oeffnenFehler(arbeitspfad));
        return;
    }
    // the remainder's file exists before anything is moved (with "TIMEBOY" the
    // import file anew, appended to when the terminal delivered meanwhile)
    if (restAnlegen && !anhaengen(restpfad, {})) {
        erg.meldungen.append(oeffnenFehler(restpfad));
        return;
    }

    QList<std::pair<int, QByteArray>> rest;
    const auto zurRest = [&](int nr, const QByteArray &roh, const QString &grund) {
        rest.append({nr, roh});
        glLogbuch(QStringLiteral("Terminaldaten: Zeile %1 von %2 bleibt in %3: %4")
                      .arg(nr)
                      .arg(QString::fromUtf16(kArbeitsdatei), QFileInfo(restpfad).fileName(), grund));
    };
    // the person files in the order of their first line, lines in arrival order
    QList<QString> dateien;
    // Grouped by file name, not by person number: persons whose names give the same file name
    // share one file, and their lines stay in arrival order.
    QHash<QString, QList<std::pair<int, QByteArray>>> jeDatei;
    for (const auto &[nr, roh] : terminalzeilenTeilen(inhalt)) {
        const std::optional<QString> person = terminalPerson(roh);
        if (!person || person->isEmpty()) {
            zurRest(nr, roh, QStringLiteral("die Zeile hat kein Feld Personalnummer"));
            continue;
        }
        const auto p = personen.constFind(*person);
        if (p == personen.cend()) {
            zurRest(nr, roh, QStringLiteral("die Personalnummer %1 ist nicht vorhanden").arg(*person));
            continue;
        }
        const QString name = personendateiname(p->name1, p->name2);
        if (!jeDatei.contains(name))
            dateien.append(name);
        jeDatei[name].append({nr, roh});
    }
    for (const QString &name : std::as_const(dateien)) {
        const auto &zeilen = jeDatei.value(name);
        QList<QByteArray> roh;
        for (const auto &z : zeilen)
            roh.append(z.second);
        // Without a person folder the bare name would point into the current directory, so the
        // lines go to the remainder instead.
        if (pfade.datordner.isEmpty() || !anhaengen(pfade.datordner + name, roh)) {
            for (const auto &[nr, r] : zeilen)
                zurRest(nr, r, QStringLiteral("die Datei %1 kann nicht geschrieben werden").arg(name));
            continue;
        }
        erg.verteilt += int(zeilen.size());
        if (!erg.personendateien.contains(name))
            erg.personendateien.append(name);
    }
    if (!rest.isEmpty()) {
        // in the working file's order
        std::sort(rest.begin(), rest.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<QByteArray> zeilen;
        for (const auto &z : std::as_const(rest))
            zeilen.append(z.second);
        if (!anhaengen(restpfad, zeilen)) {
            erg.meldungen.append(QStringLiteral("Die Zeilen ohne Personendatei konnten nicht in %1 geschrieben "
                                                "werden; sie stehen noch in der Datei %2.")
                                     .arg(QDir::toNativeSeparators(restpfad), QString::fromUtf16(kArbeitsdatei)));
            return;
        }
        erg.rest += int(rest.size());
    }
    // Archiving comes last. The returns above leave the working file in place, and its absence is
    // how `terminalimportAufteilen` recognises a finished split.
    const QString archiv = eindeutigerDateiname(pfade.importordner, QStringLiteral("NeuerStapel"), QStringLiteral(".int"));
    if (!QFile::rename(arbeitspfad, pfade.importordner + archiv)) {
        erg.meldungen.append(QStringLiteral("Die Datei %1 konnte nicht in %2 umbenannt werden.")
                                 .arg(QDir::toNativeSeparators(arbeitspfad), archiv));
        glLogbuch(erg.meldungen.constLast());
        return;
    }
    erg.archive.append(archiv);
}

} // namespace

Terminalpfade terminalpfade(const umgebung &settings)
{
    Terminalpfade p;
    p.importordner = ordnerVon(settings.text(u"MobilImportPfad"));
    p.importdatei = settings.text(u"MobilImportStapel").trimmed();
    p.datordner = ordnerVon(settings.text(u"MobilDatPfad"));
    p.hookordner = glHookOrdner();
    return p;
}

Terminalimportstand terminalimportPruefen(const Terminalpfade &pfade, const QString &verfahren)
{
    Terminalimportstand st;
    const bool timeboy = verfahren == QString::fromUtf16(kVerfahrenTimeboy);
    const bool scanner = verfahren == QString::fromUtf16(kVerfahrenScanner);
    if ((!timeboy && !scanner) || pfade.importordner.isEmpty())
        return st;
    // A scanner remainder counts as a leftover working file unless it is empty; `size()` is 0 for
    // a missing file, so no separate test is needed.
    st.arbeitsdateiVorhanden = QFileInfo::exists(pfade.arbeitspfad())
                               || (scanner && QFileInfo(pfade.scannerrestpfad()).size() > 0);
    if (!pfade.importdatei.isEmpty()) {
        const QFileInfo i(pfade.importpfad());
        // With "TIMEBOY" an empty import file is no new delivery, since a split without remainder
        // leaves just such a file behind. A scanner's file counts at any size.
        st.importVorhanden = i.isFile() && (scanner || i.size() > 0);
    }
    if (st.importVorhanden)
        st.frage = (timeboy ? QStringLiteral("Es sind neue Daten von mobilen Geräten vorhanden.")
                            : QStringLiteral("Es sind neue Daten von Scannern vorhanden."))
                   + QStringLiteral("\r\rWollen Sie diese Daten jetzt importieren?");
    return st;
}

Result<Aufteilergebnis> terminalimportAufteilen(Session &sitzung, const Terminalpfade &pfade, const QString &verfahren,
                                                bool importUebernehmen)
{
    Aufteilergebnis erg;
    // Taken once, before a leftover is split. With "TIMEBOY" that split may itself put its
    // remainder into the import file, and this must not pass for a delivery the clerk agreed to.
    const Terminalimportstand stand = terminalimportPruefen(pfade, verfahren);
    if (!stand.arbeitsdateiVorhanden && !(importUebernehmen && stand.importVorhanden))
        return erg;
    auto personen = personenLesen(sitzung);
    if (!personen)
        return personen.error();
    const bool timeboy = verfahren == QString::fromUtf16(kVerfahrenTimeboy);
    const QString restpfad = timeboy ? pfade.importpfad() : pfade.scannerrestpfad();

    // a scanner run's remainder is split again first, as a leftover working file
    if (!timeboy && QFileInfo(restpfad).size() > 0 && !QFileInfo::exists(pfade.arbeitspfad())
        && !QFile::rename(restpfad, pfade.arbeitspfad()))
        erg.meldungen.append(QStringLiteral("Die Datei %1 konnte nicht in %2 umbenannt werden.")
                                 .arg(QDir::toNativeSeparators(restpfad), QString::fromUtf16(kArbeitsdatei)));
    if (QFileInfo::exists(pfade.arbeitspfad())) {
        arbeitsdateiAufteilen(pfade, *personen, restpfad, timeboy, erg);
        // a working file that could not be split stays: nothing new is taken over onto it
        if (QFileInfo::exists(pfade.arbeitspfad()))
            return erg;
    }
    if (!importUebernehmen || !stand.importVorhanden)
        return erg;
    if (timeboy) {
        // the rename is the take-over: a second workstation finds no import file
        if (!QFile::rename(pfade.importpfad(), pfade.arbeitspfad()))
            return erg;
    } else {
        const glHookErgebnis h = glHookAusfuehren(pfade.hookordner, QString::fromUtf16(kScannerProgramm),
                                                  {QDir::toNativeSeparators(pfade.importpfad()),
                                                   QDir::toNativeSeparators(pfade.arbeitspfad())});
        if (h.status != glHookStatus::Beendet)
            return erg; // the hook runner wrote its log-book line
    }
    // The hook having ended does not prove that it wrote anything; only an existing working file
    // is split.
    if (!QFileInfo(pfade.arbeitspfad()).isFile())
        return erg;
    arbeitsdateiAufteilen(pfade, *personen, restpfad, timeboy, erg);
    return erg;
}

QString personendateiname(const QString &name1, const QString &name2)
{
    // `name1` " A/B " and `name2` "C" give "A_B_C.txt", two empty names give "_.txt". Blanks
    // inside a name are kept.
    QString name = name1.trimmed() + u'_' + name2.trimmed();
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return name + QStringLiteral(".txt");
}

QString eindeutigerDateiname(const QString &ordner, const QString &vorne, const QString &hinten)
{
    qint64 n = glEindeutigeNummer({}).toLongLong();
    for (int i = 0; i < 100000000; ++i) {
        // The remainder keeps the number at eight digits and lets the count wrap: after 99999999
        // comes 100000000 % 100000000 = 0, written as "00000000".
        const QString name = vorne + QStringLiteral("%1").arg((n + i) % 100000000, 8, 10, QLatin1Char('0')) + hinten;
        if (!QFileInfo::exists(ordner + name))
            return name;
    }
    return vorne + QStringLiteral("00000000") + hinten;
}

} // namespace vz::stap
