// The hook runner of glprogramm.h: installation hooks and condition
// programs, with the exchange of a cursor's rows through an xBase table.

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/umgebung/umgebung.h"

#include "platform/core/localpath.h"
#include "platform/db/cursor.h"
#include "platform/db/values.h"
#include "platform/db/xbase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

using vz::db::Cursor;
using vz::db::RowValues;
using vz::db::XbaseRecord;
using vz::db::XbaseTable;

glHookErgebnis protokolliert(glHookStatus status, const QString &zeile, int exitCode = -1)
{
    glHookErgebnis e;
    e.status = status;
    e.exitCode = exitCode;
    e.logzeile = zeile;
    if (!zeile.isEmpty())
        glLogbuch(zeile);
    return e;
}

// Where a cursor stands (a row, or past its last or before its first row),
// to put it back there.
struct Stand {
    qint64 recno = 0;
    bool amEnde = false;

    explicit Stand(const Cursor &c) : recno(c.recno()), amEnde(c.eof()) {}
    void zurueck(Cursor &c) const
    {
        if (recno != 0)
            (void)c.go(recno);
        else if (amEnde)
            (void)(c.last().ok() && c.skip(1).ok());
        else
            (void)(c.first().ok() && c.skip(-1).ok());
    }
};

// The rows of the exchange: their record numbers and values as they went out.
struct Ausgang {
    QString datei;
    QList<qint64> recnos;
    QList<QList<QVariant>> zeilen; // as the cursor held them
    QList<QList<QVariant>> werte;  // as the file holds them (read back after writing)
};

// Writes the rows of the cursor that the filter selects into `ordner`; the
// cursor stands where it stood. An error text when that fails.
QString austauschSchreiben(const glHookAustausch &a, const QString &ordner, Ausgang &aus)
{
    Cursor &c = *a.cursor;
    if (c.isReadOnly() || c.buffering() != vz::db::Buffering::Table)
        return QStringLiteral("die Tabelle %1 ist nicht mit Tabellenpufferung zum Schreiben geöffnet").arg(c.alias());
    auto filter = a.auswahl.bind(c.table());
    if (!filter)
        return filter.error().text;
    const Stand stand(c);
    QList<QList<QVariant>> &zeilen = aus.zeilen;
    // texts compare exactly (trailing blanks aside), whatever setexact says,
    // as the answer is checked
    auto gefunden = c.locate(a.auswahl);
    while (gefunden && *gefunden) {
        if (filter->matches(c.values(), vz::db::TextRule::Exact)) {
            aus.recnos.append(c.recno());
            zeilen.append(c.values());
        }
        gefunden = c.continueLocate();
    }
    stand.zurueck(c);
    if (!gefunden)
        return gefunden.error().text;

    aus.datei = QDir(ordner).filePath(c.alias().toLower() + QStringLiteral(".dbf"));
    vz::db::XbaseOptions o;
    o.readOnly = false;
    o.replaceUnmappable = true;
    const QList<vz::db::FieldDef> &felder = c.table().fields;
    auto t = XbaseTable::create(aus.datei, felder, vz::db::XbaseFamily::VisualFoxPro, 1252, o);
    if (!t)
        return t.error().text;
    for (const QList<QVariant> &z : zeilen) {
        RowValues r;
        for (qsizetype i = 0; i < felder.size(); ++i)
            r.insert(felder[i].name, z[i]);
        auto n = (*t)->append(r);
        if (!n)
            return n.error().text;
    }
    auto zurueck = (*t)->readAll();
    if (!zurueck)
        return zurueck.error().text;
    for (const XbaseRecord &r : *zurueck)
        aus.werte.append(r.values);
    return {};
}

// Applies the answer in the exchange file to the cursor, or refuses it
// whole with the reason.
QString antwortAnwenden(const glHookAustausch &a, const Ausgang &aus)
{
    Cursor &c = *a.cursor;
    const QList<vz::db::FieldDef> &felder = c.table().fields;
    auto t = XbaseTable::open(aus.datei);
    if (!t)
        return t.error().text;
    if ((*t)->fieldDefs() != felder)
        return QStringLiteral("der Aufbau der Datei %1 wurde geändert").arg(QDir::toNativeSeparators(aus.datei));
    auto antwort = (*t)->readAll();
    if (!antwort)
        return antwort.error().text;
    const qsizetype n = aus.recnos.size();
    if (antwort->size() < n)
        return QStringLiteral("der Datei %1 fehlen Sätze (%2 statt %3)")
            .arg(QDir::toNativeSeparators(aus.datei))
            .arg(antwort->size())
            .arg(n);
    auto filter = a.auswahl.bind(c.table());
    if (!filter)
        return filter.error().text;

    struct Schritt {
        qint64 recno = 0; // 0: a new row
        bool loeschen = false;
        RowValues werte;  // the changed fields (new rows: every field)
        RowValues alt;    // what the changed fields held
    };
    // a new row's field left empty needs no check and no value (an appended
    // row holds the empty values)
    QList<QVariant> leer;
    for (const vz::db::FieldDef &f : felder)
        leer.append(vz::db::emptyValue(f));
    QList<Schritt> schritte;
    for (qsizetype i = 0; i < antwort->size(); ++i) {
        const XbaseRecord &r = (*antwort)[i];
        const QString satz = QStringLiteral("Satz %1 der Datei %2").arg(i + 1).arg(QDir::toNativeSeparators(aus.datei));
        if (i >= n && r.deleted)
            continue; // a new record deleted again
        Schritt s;
        s.recno = i < n ? aus.recnos[i] : 0;
        if (r.deleted) {
            s.loeschen = true;
            schritte.append(s);
            continue;
        }
        QList<QVariant> zeile = i < n ? aus.zeilen[i] : leer;
        for (qsizetype k = 0; k < felder.size(); ++k) {
            const QVariant &neu = r.values[k];
            if (i < n ? neu == aus.werte[i][k] : neu == leer[k])
                continue;
            auto v = vz::db::normalized(felder[k], neu);
            if (!v)
                return satz + QStringLiteral(": ") + v.error().text;
            zeile[k] = *v;
            s.werte.insert(felder[k].name, *v);
        }
        if (!filter->matches(zeile, vz::db::TextRule::Exact))
            return satz + QStringLiteral(" gehört nicht zu den übergebenen Zeilen");
        if (i < n && s.werte.isEmpty())
            continue;
        schritte.append(s);
    }

    // apply; should the cursor refuse a step, the steps done are taken back
    const Stand stand(c);
    QList<Schritt> getan;
    QString fehler;
    for (Schritt s : schritte) {
        if (s.recno != 0) {
            if (const vz::db::Status g = c.go(s.recno); !g) {
                fehler = g.error().text;
                break;
            }
            if (s.loeschen) {
                if (const vz::db::Status d = c.remove(); !d) {
                    fehler = d.error().text;
                    break;
                }
            } else {
                for (auto it = s.werte.begin(); it != s.werte.end(); ++it)
                    s.alt.insert(it.key(), c.value(it.key()));
                if (const vz::db::Status w = c.replace(s.werte); !w) {
                    fehler = w.error().text;
                    break;
                }
            }
        } else {
            if (const vz::db::Status w = c.append(s.werte); !w) {
                fehler = w.error().text;
                break;
            }
            s.recno = c.recno();
        }
        getan.append(s);
    }
    if (!fehler.isEmpty()) {
        for (qsizetype i = getan.size() - 1; i >= 0; --i) {
            const Schritt &s = getan[i];
            if (!c.go(s.recno))
                continue;
            const vz::db::Status r = s.loeschen ? c.recall() : s.alt.isEmpty() ? c.remove() : c.replace(s.alt);
            // the caller learns that the cursor keeps part of the answer
            if (!r)
                fehler += QStringLiteral("; Satz %1 wurde nicht zurückgesetzt: %2").arg(s.recno).arg(r.error().text);
        }
    }
    stand.zurueck(c);
    return fehler;
}

// The file of a hook: the bare name found in the folder, ignoring case.
// `abgelehnt` when the name is not bare.
QString hookDatei(const QString &ordner, const QString &name, bool &abgelehnt)
{
    abgelehnt = name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(QLatin1String(".."));
    if (abgelehnt || ordner.isEmpty())
        return {};
    const QString pfad = vz::findExisting(QDir::cleanPath(QDir(ordner).absoluteFilePath(name)));
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

struct Lauf {
    glHookStatus status = glHookStatus::Beendet;
    int exitCode = -1;
    QString zeile;
};

Lauf starten(const QString &pfad, const QStringList &argumente, int wartezeitMs)
{
    Lauf l;
    const QString name = QDir::toNativeSeparators(pfad);
    QProcess p;
    p.setProgram(pfad);
    p.setArguments(argumente);
    p.setWorkingDirectory(glPRGPfad());
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // a process group of its own, so that a time-out stops what it started too
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    QElapsedTimer uhr;
    uhr.start();
    p.start();
    if (!p.waitForStarted(std::max(wartezeitMs, 1000))) {
        l.status = glHookStatus::NichtGestartet;
        l.zeile = QStringLiteral("Das Programm %1 konnte nicht gestartet werden: %2").arg(name, p.errorString());
        return l;
    }
    const qint64 pid = p.processId();
    const int rest = int(std::max<qint64>(0, wartezeitMs - uhr.elapsed()));
    if (!p.waitForFinished(rest)) {
        if (pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        p.kill();
        p.waitForFinished(5000);
        l.status = glHookStatus::Zeitueberschreitung;
        l.zeile = QStringLiteral("Das Programm %1 hat nach %2 Sekunden nicht geendet und wurde abgebrochen; seine "
                                 "Antwort wird nicht übernommen.")
                      .arg(name)
                      .arg(wartezeitMs / 1000.0, 0, 'g', 3);
        return l;
    }
    if (p.exitStatus() == QProcess::CrashExit) {
        l.status = glHookStatus::Fehlerstatus;
        l.zeile = QStringLiteral("Das Programm %1 wurde unerwartet beendet.").arg(name);
        return l;
    }
    l.exitCode = p.exitCode();
    l.status = l.exitCode == 0 ? glHookStatus::Beendet : glHookStatus::Fehlerstatus;
    return l;
}

} // namespace

glHookErgebnis glHookAusfuehren(const QString &ordner, const QString &name, const QStringList &argumente,
                                const glHookAustausch *austausch, int wartezeitMs)
{
    const QString bare = name.trimmed();
    if (bare.isEmpty())
        return {};
    bool abgelehnt = false;
    const QString pfad = hookDatei(ordner, bare, abgelehnt);
    if (abgelehnt)
        return protokolliert(glHookStatus::NameAbgelehnt,
                             QStringLiteral("Das Programm %1 wird nicht ausgeführt: sein Name darf keinen Ordner nennen.")
                                 .arg(bare));
    if (pfad.isEmpty())
        return protokolliert(glHookStatus::NichtVorhanden, bare + QStringLiteral(" ist nicht vorhanden!"));
    const QString anzeige = QDir::toNativeSeparators(pfad);

    QStringList args = argumente;
    std::optional<QTemporaryDir> ordnerAustausch;
    Ausgang aus;
    if (austausch && austausch->cursor) {
        const QString basis = glTempPfad();
        ordnerAustausch.emplace(QDir(basis.isEmpty() ? QDir::tempPath() : basis).filePath(QStringLiteral("vzhook-XXXXXX")));
        QString fehler = ordnerAustausch->isValid() ? QString() : ordnerAustausch->errorString();
        if (fehler.isEmpty())
            fehler = austauschSchreiben(*austausch, ordnerAustausch->path(), aus);
        if (!fehler.isEmpty())
            return protokolliert(glHookStatus::NichtGestartet,
                                 QStringLiteral("Das Programm %1 wird nicht ausgeführt: die Austauschdatei kann nicht "
                                                "geschrieben werden (%2).")
                                     .arg(anzeige, fehler));
        args.append(QDir::toNativeSeparators(aus.datei));
    }

    const Lauf l = starten(pfad, args, wartezeitMs);
    if (l.status != glHookStatus::Beendet) {
        QString zeile = l.zeile;
        if (zeile.isEmpty())
            zeile = QStringLiteral("Das Programm %1 endete mit dem Status %2%3")
                        .arg(anzeige)
                        .arg(l.exitCode)
                        .arg(austausch ? QStringLiteral("; seine Antwort wird nicht übernommen.") : QStringLiteral("."));
        return protokolliert(l.status, zeile, l.exitCode);
    }
    glHookErgebnis e;
    e.status = glHookStatus::Beendet;
    e.exitCode = 0;
    if (austausch && austausch->cursor) {
        const QString fehler = antwortAnwenden(*austausch, aus);
        if (!fehler.isEmpty()) {
            e = protokolliert(glHookStatus::Beendet,
                              QStringLiteral("Die Antwort des Programms %1 wird nicht übernommen: %2.").arg(anzeige, fehler),
                              0);
            return e;
        }
        e.uebernommen = true;
    }
    return e;
}

bool glBedingungsprogramm(const QString &ordner, const QString &name, const QStringList &argumente, int wartezeitMs)
{
    const QString bare = name.trimmed();
    if (bare.isEmpty())
        return false;
    bool abgelehnt = false;
    const QString pfad = hookDatei(ordner, bare, abgelehnt);
    if (abgelehnt) {
        protokolliert(glHookStatus::NameAbgelehnt,
                      QStringLiteral("Das Programm %1 wird nicht ausgeführt: sein Name darf keinen Ordner nennen.").arg(bare));
        return false;
    }
    if (pfad.isEmpty()) {
        protokolliert(glHookStatus::NichtVorhanden, bare + QStringLiteral(" ist nicht vorhanden!"));
        return false;
    }
    const Lauf l = starten(pfad, argumente, wartezeitMs);
    if (l.status == glHookStatus::Beendet)
        return true;
    if (l.status == glHookStatus::Fehlerstatus && l.exitCode == 1)
        return false;
    protokolliert(l.status, l.zeile.isEmpty()
                                ? QStringLiteral("Das Programm %1 endete mit dem Status %2; die Bedingung gilt als nicht "
                                                 "erfüllt.")
                                      .arg(QDir::toNativeSeparators(pfad))
                                      .arg(l.exitCode)
                                : l.zeile);
    return false;
}

QString glHookOrdner()
{
    return glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("fxppfad")));
}

QString glHookOrdnerStandard()
{
    const projektumgebung standard;
    return glLokalerOrdner(standard.text(QStringLiteral("fxppfad")));
}
