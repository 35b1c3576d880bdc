#include "programs/glutil/gldataenv.h"

#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/settings.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QStringList>

namespace {

QString g_anwendungsDatenbank;

// Step 1: the search path from `setpath`.
void suchpfadSetzen()
{
    const QString setpath = ProjektUmgebung().text("setpath");
    if (setpath.trimmed().isEmpty())
        return;
    QStringList ordner;
    for (const QString &eintrag : setpath.split(QLatin1Char(';'))) {
        if (eintrag.trimmed().isEmpty())
            continue;
        const QString lokal = glLokalerPfad(eintrag);
        if (lokal.isEmpty())
            return; // its drive is not mapped: reported, the search path stays
        ordner.append(lokal);
    }
    if (!ordner.isEmpty())
        vz::db::setDataSearchPath(ordner);
}

// The file name of a designed path: the text after the last "\" (or "/").
QString dateiName(const QString &pfad)
{
    const qsizetype schnitt = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
}

bool hilfedateiPasst(const QString &wert)
{
    const QString w = wert.trimmed();
    if (!w.endsWith(QLatin1String("HLP"), Qt::CaseInsensitive) && !w.endsWith(QLatin1String("CHM"), Qt::CaseInsensitive))
        return false;
    const QString pfad = glLokalerPfad(w);
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

// Step 5.
void datenbankSetzen(vz::db::DataSettings &s)
{
    if (ProjektUmgebung().text("inidatei").trimmed().isEmpty())
        return;
    const QString setdatabase = ProjektUmgebung().text("setdatabase").trimmed();
    QString aktuell;
    if (setdatabase.isEmpty()) {
        aktuell = g_anwendungsDatenbank;
    } else {
        aktuell = setdatabase;
        g_anwendungsDatenbank = setdatabase;
    }
    if (!aktuell.isEmpty())
        s.apply(QStringLiteral("setdatabase"), aktuell);
}

// Steps 4 to 6.
void einstellungenAnwenden(vz::db::DataSettings &s)
{
    auto anwenden = [&](std::initializer_list<const char *> namen) {
        for (const char *name : namen) {
            const QString wert = ProjektUmgebung().text(name);
            if (qstrcmp(name, "sethelp") == 0 && !hilfedateiPasst(wert))
                continue;
            s.apply(QLatin1String(name), wert);
        }
    };
    anwenden({"setansi", "setautosave", "setblocksize", "setcarry"});
    // fixed rules: four-digit years; the two-digit years of typed dates are
    // placed by DataSettings::parseDate (00..49 20xx, 50..99 19xx)
    s.apply(QStringLiteral("setcentury"), QStringLiteral("on"));
    anwenden({"setcollate", "setconfirm", "setcurrency", "setcursor"});
    datenbankSetzen(s);
    anwenden({"setdate",      "setdecimals",   "setdeleted", "setdelimiters", "setescape",  "setexact",
              "setexclusive", "setfields",     "setfixed",   "sethelp",       "sethours",   "setkeycomp",
              "setlock",      "setmarkto",     "setmemowidth", "setmultilocks", "setnear",  "setnull",
              "setnulldisplay", "setpalette",  "setpoint",   "setrefresh",    "setreprocess", "setsafety",
              "setseparator", "settalk",       "setunique"});
}

} // namespace

bool glSetDataEnv(vz::db::DataEnvironment *oData, int pnStatus)
{
    // glDBCPfad answers the folder of the current session's database
    glSetAktuelleDatenbankPfad(&vz::db::currentDataFolder);
    suchpfadSetzen();

    bool ok = true;
    if (oData) {
        const bool automatisch = oData->autoOpenTables();
        if (automatisch)
            oData->closeTables();
        for (vz::db::CursorObject &c : oData->cursors()) {
            if (!c.name.startsWith(QLatin1String("Cursor"), Qt::CaseInsensitive))
                continue;
            if (!c.database.trimmed().isEmpty())
                c.database = dateiName(c.database.trimmed());
            else if (!c.cursorSource.trimmed().isEmpty())
                c.cursorSource = dateiName(c.cursorSource.trimmed());
        }
        if (pnStatus == 1)
            for (vz::db::CursorObject &c : oData->cursors())
                c.readOnly = true;
        if (automatisch) {
            if (const vz::db::Status s = oData->openTables(); !s) {
                glDatenfehler(s.error());
                ok = false;
            }
        }
        einstellungenAnwenden(oData->settings());
    } else if (const auto sitzung = vz::db::currentSession()) {
        einstellungenAnwenden(sitzung->settings());
    }
    return ok;
}

void glDelDatabase(vz::db::DataEnvironment &oData)
{
    if (ProjektUmgebung().text("standalone") == QLatin1String("0"))
        return;
    for (vz::db::CursorObject &c : oData.cursors())
        if (!c.database.trimmed().isEmpty())
            c.database.clear();
}

QString glAnwendungsDatenbank()
{
    return g_anwendungsDatenbank;
}

void glSetAnwendungsDatenbank(const QString &name)
{
    g_anwendungsDatenbank = name.trimmed();
}
