#pragma once

#include "platform/db/fields.h"
#include "programs/umgebung/installation.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace vz::db {
class Session;
}

// The pulls of requests from the web request database (data source of
// setting `odbcweb`, tables `auft`, `anlage`, `auftkarb`) and from the second
// request database (data source of setting `odbcamexus`, default "AmexusDB",
// table `anfragen`) into the local tables `auft`, `anlage`, `auftkarb`.
//
// A pull reads everything it copies before it writes: the requests with
// status 3 or more and `exportiert` = 0, for the web also their attachments
// and catalogue lines. Then one transaction level of the session replaces the
// local rows of exactly these requests (the request, its attachments and its
// catalogue lines are deleted and written anew, so a request pulled again is
// not doubled), under the number lock of each request, the lock the
// take-over claims under. Only after that level committed are the requests
// (and the catalogue lines) marked `exportiert` = 1 at the source; a level
// that fails marks nothing, so they come again with the next pull. Every
// value reaches the databases bound to a parameter marker.
namespace vz::anfr {

// What the opening of the request desk runs of the pulls, and the watch of
// the second database, by the installation (setting `plz`): one row per
// installation that does more than the pull.
struct Webabgleichsregel {
    Installation installation = Installation::Keine;
    // Before the web pull, released requests marked exported on the web that
    // the local table lacks are offered again (`exportiert` = 0).
    bool neuExportVorAbruf = false;
    // The desk's refresh asks, then pushes the local statuses to the web.
    bool statusBeimAktualisieren = false;
};
// The rule of the running installation (all false for one not in the table).
Webabgleichsregel webabgleichsregel();

// A value of a fetched row as the local field holds it: a null (or a value
// that does not convert) the field's empty value; a logical true only for 1
// (or a true value); a date from a date, a time stamp or a text yyyy-mm-dd,
// yyyymmdd or dd.mm.yyyy (blanks: the empty date).
QVariant alsFeldwert(const vz::db::FieldDef &feld, const QVariant &wert);

// The web pull. Without a connection: "Es kann zur Zeit keine Verbindung zum
// KORVA_Webauftrag hergestellt werden: " and the data source; a refused
// fetch "Die MySQL-Datenbank liefert zur Zeit kein Ergebnis"; a local level
// that fails gives its error in one German line. Nothing is written then.
// True when at least one request was copied and committed.
bool pruefeweb(vz::db::Session &sitzung);

// The pull of the second database, as the web pull without attachments and
// catalogue lines (the local attachments and lines of a request it replaces
// stay). Messages "Es kann zur Zeit keine Verbindung zur AmexusDB hergestellt
// werden!" and "Die MSSQL-Datenbank liefert zur Zeit kein Ergebnis!".
bool pruefeamexus(vz::db::Session &sitzung);

// The re-queue before the web pull (installations with neuExportVorAbruf):
// each web request with status 3 and `exportiert` = 1 that the local table
// does not hold gets `exportiert` = 0; they are named in "Anfragen Export
// Neu: " (shown and written to the log book). Answers how many were offered
// again (-1 without a connection or result, after its message).
int anfragenNeuExportieren(vz::db::Session &sitzung);

// The status push of the desk's refresh (installations with
// statusBeimAktualisieren), without the question: the web row of each local
// request with an order number and status 4, 5 or 6, and of each with status
// above 6 made in the business year (setting `aktujahr`) or the year before,
// gets the local status, over one connection. Requests whose update was
// refused are named in one German line. False without a connection.
bool anfragenStatusAbgleichen(vz::db::Session &sitzung);

// The desk's refresh at an installation with statusBeimAktualisieren: the
// question "Sollen die Webanfragen geprüft werden?" (default no), on yes the
// push. Elsewhere nothing. True when the push ran.
bool anfragenAktualisieren(vz::db::Session &sitzung);

// What the desk's opening fetched from the two databases.
struct Webeingang {
    bool web = false;       // the web pull copied requests
    bool amexus = false;    // the second database's pull copied requests
    bool beobachten = false; // the watch of the second database is to be switched on
};

// The pulls of the desk's opening, in their order: with setting `webauftrag`
// "1" and the business year open (setting `lfdjahr`), the re-queue (by the
// rule table), then the web pull; with setting `schnittstelleauftrag` "1" and
// the year open, the second database's pull, and then its watch is to run.
Webeingang webEingangLesen(vz::db::Session &sitzung);

// ---- the watch of the second database -------------------------------------

// A timer as the watch needs it: the desk gives a QTimer, tests a fake one.
class Takt {
public:
    virtual ~Takt() = default;
    // Calls `ablauf` every `ms` milliseconds from now on.
    virtual void starten(int ms) = 0;
    virtual void anhalten() = 0;
    virtual bool laeuft() const = 0;
    std::function<void()> ablauf;
};
// A Takt on a QTimer (fires from the event loop of the calling thread).
std::unique_ptr<Takt> qtTakt();

// The watch of the second database while the desk is open: every 30 s a
// tick. The tick switches the timer off, pulls; when requests came it asks
// "Es sind neue / geänderte Anfragen vorhanden. Sollen diese jetzt
// eingelesen werden?" (default no); on yes the desk's list is rebuilt
// (`listeNeu`, answering its row count), when empty all status boxes are
// switched (`alleStatus`) and the list rebuilt again; when it is still empty
// the timer stays off until the desk opens again, otherwise the first row is
// shown (`ersteZeigen`) and the timer runs again.
class Amexusbeobachtung {
public:
    static constexpr int kIntervall = 30000;

    Amexusbeobachtung(vz::db::Session &sitzung, std::unique_ptr<Takt> takt);
    ~Amexusbeobachtung();
    Amexusbeobachtung(const Amexusbeobachtung &) = delete;
    Amexusbeobachtung &operator=(const Amexusbeobachtung &) = delete;

    void starten();
    void anhalten();
    bool laeuft() const;
    // One tick (what the timer calls).
    void tick();

    std::function<int()> listeNeu;
    std::function<void()> alleStatus;
    std::function<void()> ersteZeigen;

private:
    vz::db::Session &m_sitzung;
    std::unique_ptr<Takt> m_takt;
    bool m_imTick = false;
};

} // namespace vz::anfr
