/*
 * Keeps one table from toolbar class name to a factory and a function that gives the entries of
 * its menu pad. Registration and lookups all pass the name through the same normalisation, so
 * different spellings meet in one entry. The table fills itself with the built-in classes at its
 * first use, and later registrations are added to it. Making a toolbar runs the factory and then
 * Init, while the pad entries can be asked for without any toolbar.
 */
#include "klassen/gltoolba/toolbarklassen.h"

#include "klassen/gltoolba/tblistenauswertungen.h"
#include "klassen/gltoolba/tbstammdaten.h"
#include "klassen/gltoolba/tbstandard.h"

#include <QHash>

namespace vz::kl {

namespace {

struct Klasse {
    ToolbarFabrik fabrik;
    ToolbarAktionen aktionen;
};

// Lower case comes first, so only the small umlauts need replacing: " tbSpeichernRückgängig"
// becomes "tbspeichernrueckgaengig".
QString schluessel(const QString &klasse)
{
    QString s = klasse.trimmed().toLower();
    s.replace(u'ä', QLatin1String("ae"));
    s.replace(u'ö', QLatin1String("oe"));
    s.replace(u'ü', QLatin1String("ue"));
    s.replace(u'ß', QLatin1String("ss"));
    return s;
}

template <class T>
ToolbarFabrik fabrik()
{
    // The toolbar starts without a parent; T needs a constructor that can be called without
    // arguments.
    return [] { return new T; };
}

QList<QAction *> datenbankAktionen()
{
    return datenbankPad().aktionen();
}

QList<QAction *> druckenAktionen()
{
    return druckenPad().aktionen();
}

QHash<QString, Klasse> &klassen()
{
    // The initialiser runs once, before the first insert from outside, so the built-in entries can
    // never overwrite a registered one.
    static QHash<QString, Klasse> k = [] {
        QHash<QString, Klasse> h;
        auto dazu = [&h](const char *name, ToolbarFabrik f, ToolbarAktionen a) {
            h.insert(schluessel(QString::fromUtf8(name)), {std::move(f), std::move(a)});
        };
        dazu("tbstammdaten", fabrik<tbstammdaten>(), datenbankAktionen);
        dazu("tbstammdaten1", fabrik<tbstammdaten1>(), datenbankAktionen);
        dazu("tbstammdatenohneblätternohneneu", fabrik<tbstammdatenohneblaetternohneneu>(), datenbankAktionen);
        dazu("tbspeichernrückgängig", fabrik<tbspeichernrueckgaengig>(), datenbankAktionen);
        dazu("tbstammdatenohneblättern", fabrik<tbstammdatenohneblaettern>(), datenbankAktionen);
        dazu("tbstammdatenkopieren", fabrik<tbstammdatenkopieren>(), datenbankAktionen);
        dazu("tblistenauswertungenexcel", fabrik<tblistenauswertungenexcel>(), druckenAktionen);
        dazu("tblistenauswertungen", fabrik<tblistenauswertungen>(), druckenAktionen);
        // An empty function marks a toolbar without a pad; formAktionen tests for it before
        // calling.
        dazu("tbstandard", fabrik<tbstandard>(), {});
        dazu("tbstandardvazido", fabrik<tbstandardvazido>(), {});
        dazu("tbtest", fabrik<tbtest>(), {});
        return h;
    }();
    return k;
}

} // namespace

void toolbarKlasseAnmelden(const QString &klasse, ToolbarFabrik fabrik, ToolbarAktionen aktionen)
{
    // Refusing an empty factory here lets toolbarErzeugen call every entry's factory untested. A
    // name already in the table gets the new entry in place of the old.
    if (schluessel(klasse).isEmpty() || !fabrik)
        return;
    klassen().insert(schluessel(klasse), {std::move(fabrik), std::move(aktionen)});
}

bool toolbarKlasseBekannt(const QString &klasse)
{
    return klassen().contains(schluessel(klasse));
}

tbbasis *toolbarErzeugen(const QString &klasse)
{
    const auto it = klassen().constFind(schluessel(klasse));
    if (it == klassen().constEnd())
        return nullptr;
    tbbasis *tb = it->fabrik();
    // A factory may itself give nullptr, which is passed on without an Init.
    if (tb && !tb->Init()) {
        tb->hide();
        delete tb;
        return nullptr;
    }
    return tb;
}

QList<QAction *> formAktionen(const QString &toolbarKlasse)
{
    const auto it = klassen().constFind(schluessel(toolbarKlasse));
    if (it == klassen().constEnd() || !it->aktionen)
        return {};
    return it->aktionen();
}

} // namespace vz::kl
