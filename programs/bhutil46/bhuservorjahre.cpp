#include "programs/bhutil46/bhuservorjahre.h"

#include "platform/core/localpath.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const char *const kopierteFelder[] = {"user_nr", "passwort", "pers_nr",  "anrede",     "name1",      "name2",
                                      "zimmer",  "netlogin", "tel1",     "tel2",       "fax",        "email",
                                      "anlapfad", "rechteprog", "rechtefunk", "rechteausw"};

int aktuellesJahr()
{
    const QVariant v = ProjektUmgebung().value(QStringLiteral("aktujahr"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().year();
    const QDate d = QDate::fromString(vz::ohneRandBlanks(v.toString()), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d.year() : 0;
}

// The data folder of a previous year beside the current database folder;
// empty when it does not exist.
QString jahresordner(int jahr)
{
    const QString db = glDBCPfad();
    if (db.isEmpty())
        return {};
    QDir ordner(db);
    if (!ordner.cdUp())
        return {};
    const QString gefunden = vz::findExisting(ordner.filePath(QStringLiteral("dat%1").arg(jahr)));
    if (gefunden.isEmpty() || !QFileInfo(gefunden).isDir())
        return {};
    return QDir::cleanPath(gefunden);
}

// Copies the missing users into one previous year, in one transaction.
bool jahrErgaenzen(int jahr, const QString &ordner, const QList<QList<QVariant>> &benutzer)
{
    auto db = vz::db::databaseOfFolder(ordner);
    if (!db) {
        glDatenfehler(db.error());
        return false;
    }
    auto s = vz::db::Session::create(*db);
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    vz::db::Session &vj = **s;
    const auto vorhanden = vj.query(vz::db::Query(QStringLiteral("SELECT \"user_nr\" FROM {gluser}")));
    if (!vorhanden) {
        glDatenfehler(vorhanden.error());
        return false;
    }
    QSet<QString> bekannt;
    for (const QList<QVariant> &z : vorhanden->rows)
        bekannt.insert(vz::ohneRandBlanks(z.front().toString()));

    QStringList spalten;
    for (const char *f : kopierteFelder)
        spalten.append(QLatin1Char('"') + QLatin1String(f) + QLatin1Char('"'));
    const QString einfuegen = QStringLiteral("INSERT INTO {gluser} (%1) VALUES (%2)")
                                  .arg(spalten.join(QStringLiteral(", ")),
                                       QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    vz::db::Error fehler;
    bool gescheitert = false;
    {
        vz::db::Transaction t(vj);
        if (!t.ok()) {
            glDatenfehler(t.error());
            return false;
        }
        for (const QList<QVariant> &z : benutzer) {
            const QString nr = vz::ohneRandBlanks(z.front().toString());
            if (nr.isEmpty() || bekannt.contains(nr))
                continue;
            vz::ui::transientText().show(QStringLiteral("Einfügen --- %1---%2").arg(jahr).arg(nr));
            QVariantList werte;
            for (const QVariant &v : z)
                werte.append(v.typeId() == QMetaType::QString ? QVariant(vz::db::trimRight(v.toString())) : v);
            const auto r = vj.execute(vz::db::Query(einfuegen, werte));
            if (!r) {
                fehler = r.error();
                gescheitert = true;
                break;
            }
            bekannt.insert(nr);
        }
        if (!gescheitert) {
            const vz::db::Status c = t.commit();
            if (!c.ok()) {
                fehler = c.error();
                gescheitert = true;
            }
        }
    }
    vz::ui::transientText().clear();
    if (gescheitert)
        glDatenfehler(fehler);
    return !gescheitert;
}

} // namespace

void bhUserVorjahre()
{
    const auto sitzung = vz::db::currentSession();
    if (!sitzung)
        return;
    QStringList spalten;
    for (const char *f : kopierteFelder)
        spalten.append(QLatin1Char('"') + QLatin1String(f) + QLatin1Char('"'));
    const auto benutzer = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT %1 FROM {gluser} ORDER BY \"vz_recno\"").arg(spalten.join(QStringLiteral(", ")))));
    if (!benutzer) {
        glDatenfehler(benutzer.error());
        return;
    }
    const int jahr = aktuellesJahr();
    const auto jahre = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"jahr\" FROM {jaab} WHERE \"jahr\" < ? ORDER BY \"jahr\""), {jahr}));
    if (!jahre) {
        glDatenfehler(jahre.error());
        return;
    }
    const QString eigenerOrdner = QDir::cleanPath(sitzung->dataFolder());
    for (const QList<QVariant> &z : jahre->rows) {
        const int vorjahr = static_cast<int>(z.front().toDouble());
        const QString ordner = jahresordner(vorjahr);
        if (ordner.isEmpty() || QDir(ordner) == QDir(eigenerOrdner))
            continue;
        jahrErgaenzen(vorjahr, ordner, benutzer->rows);
    }
}
