#pragma once
// What the render tools (vr_masken_render, vr_personalplan_render) share: the
// error stream, rows of named values, appending rows to a table, grabbing a
// widget to PNG and a throw-away SQLite data folder with the dictionary's
// tables and a current session.
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "programs/dictionary/vazidodictionary.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>

namespace vz::render {

inline QTextStream &fehler()
{
    static QTextStream s(stderr);
    return s;
}

// Lets the event loop run until posted events and deferred deletes are done.
inline void warten()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

inline vz::db::RowValues werte(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    vz::db::RowValues r;
    for (const auto &[feld, wert] : felder)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

inline bool zeilenAnlegen(vz::db::Session &sitzung, const QString &tabelle, const QList<vz::db::RowValues> &zeilen)
{
    auto c = sitzung.use(tabelle);
    if (!c) {
        fehler() << c.error().text << '\n';
        return false;
    }
    for (const vz::db::RowValues &z : zeilen)
        if (const vz::db::Status s = (*c)->append(z); !s) {
            fehler() << s.error().text << '\n';
            return false;
        }
    sitzung.close(tabelle);
    return true;
}

// Writes the widget as it is shown to `datei` and names the file on stdout.
inline bool speichern(QWidget &w, const QString &datei)
{
    warten();
    if (!w.grab().save(datei, "PNG")) {
        fehler() << datei << " kann nicht geschrieben werden.\n";
        return false;
    }
    QTextStream(stdout) << datei << '\n';
    return true;
}

// A new SQLite data folder "dat" in `tmp` with every table of the dictionary,
// and a session on it made the current one; null after the message on stderr.
inline std::shared_ptr<vz::db::Session> datenordnerAnlegen(const QTemporaryDir &tmp)
{
    const QString ordner = QDir(tmp.path()).filePath(QStringLiteral("dat"));
    QDir().mkpath(ordner);
    vz::db::DatabaseConfig config;
    config.engine = vz::db::Engine::Sqlite;
    config.dataFolder = ordner;
    auto db = vz::db::Database::open(config, vz::db::OpenMode::Create);
    if (!db) {
        fehler() << "Die Datenbank kann nicht angelegt werden: " << db.error().text << '\n';
        return nullptr;
    }
    if (const vz::db::Status s = vazidoCreateDatabase(**db); !s) {
        fehler() << "Die Datenbank kann nicht angelegt werden: " << s.error().text << '\n';
        return nullptr;
    }
    auto sitzung = vz::db::Session::create(*db);
    if (!sitzung) {
        fehler() << sitzung.error().text << '\n';
        return nullptr;
    }
    vz::db::setCurrentSession(*sitzung);
    return *sitzung;
}

} // namespace vz::render
