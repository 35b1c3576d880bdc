#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QEvent;

// What the global procedure library takes from the system outside the
// program: the configuration of the ODBC data sources, the local command
// channel that other programs of the user drive, and the outside address
// system.

// ---- Configuration read ----------------------------------------------------

// One value of the ODBC configuration, read the way a Windows program reads
// it below HKEY_CURRENT_USER: the key path "Software\ODBC\ODBC.INI\<data
// source>" (letter case does not matter, a trailing "\" is allowed) names the
// data source, pcWert the value ("DATABASE" gives its database name). The
// data source is looked up in the user's file (environment ODBCINI, else
// ~/.odbc.ini) and, when that has no section of that name, in the system's
// (ODBCSYSINI/odbc.ini when ODBCSYSINI is set, else /etc/odbc.ini); the names
// of sections ignore case as the ODBC manager does. The value name must
// match exactly, letter case included (blanks around it do not count); the
// value is given trimmed. "" when the file, the data source or the value is
// missing, and for every other key path: this system has no registry.
QString glRegistryLesen(const QString &pcSchluessel, const QString &pcWert);

// Makes the transfer functions available. They always are here; kept so that
// callers need not change. Does nothing.
void DeclareAPIFuncs();

// ---- Command channel -------------------------------------------------------
//
// The stand-in for the DDE server with service "VUD" and topic "DO": a local
// channel (vz::office::CommandChannel, name "VUD") that only programs of the
// same user reach. A conversation is opened with INITIATE DO, commands are
// sent with EXECUTE, and TERMINATE ends the conversation, closes the channel
// and ends the wait. Every refused request is written to the log book.

// The command table of the topic "DO": the command texts a client may have
// carried out, exactly as they must be sent, and what each starts.
//   "Beenden"  starts nothing (always accepted)
//   "Weiter"   ends the wait of glAufWordWarten, as Escape does; the channel
//              stays open until the client terminates
struct DdeBefehl {
    QString text;
    std::function<void()> ausfuehren;
};
const QList<DdeBefehl> &glDdeBefehle();

// Opens the channel (when it is not open), sets `lddewarten` to true, shows
// the transient note "Weiter mit beliebiger Taste oder Mausklick..." and
// serves the channel until `lddewarten` is false: a client's TERMINATE, the
// command "Weiter", glAufWordWartenEscape() or Escape end the wait. Every key
// or mouse click other than Escape shows the note again. istEscape, when
// given, tells whether a key event is Escape (the forms know key events;
// this library does not). Keystrokes still queued are then discarded and the
// function answers true. When the channel cannot be opened the reason is
// shown with glFehler and the answer is false, without waiting; false also
// when a wait is already running.
// When the wait ends by Escape the channel stays open until a client
// terminates a conversation.
bool glAufWordWarten(std::function<bool(const QEvent *)> istEscape = {});

// What Escape does during the wait: `lddewarten` becomes false.
void glAufWordWartenEscape();

// True while the command channel is open.
bool glDdeKanalOffen();

// The handler of the topic "DO", by the action of the request:
//   "INITIATE"   accepted
//   "EXECUTE"    "Beenden" accepted, starting nothing; another text is
//                looked up in the command table and carried out when found,
//                else refused (and logged)
//   "TERMINATE"  closes the channel, sets `lddewarten` to false; accepted
//   other        refused (and logged)
// nKanal, cItem, nFormat and cAdvise are taken as the channel passes them and
// not looked at.
bool dotopic(quint64 nKanal, const QString &cAktion, const QString &cItem, const QString &cDaten, int nFormat = 0,
             const QString &cAdvise = {});

// ---- Small conversions -----------------------------------------------------

// The moment of date dDatum and time cZeit ("HH:MM" or "HH:MM:SS", two digits
// each): "07:30" gives 07:30:00, "07:30:15" 07:30:15. An invalid moment for an
// empty date or a time text of another form.
QDateTime glTS(const QDate &dDatum, const QString &cZeit);

// ---- Outside address system ------------------------------------------------

// The outside address system (the CIP product's address component): login
// with setting `cip_login`, XML version, search. This system has no such
// component; glCipAdressenVerfuegbar() is false and the imports below answer
// with the message "Das CIP-Adresssystem ist auf diesem System nicht
// verfügbar." The login is never logged or shown.
//
// A component answers false from login when the address system refuses the
// login word; any of its calls may throw (a failing component). The imports
// then show a German message (the component's own text without the login
// word) and answer nothing.
class CipAdressen {
public:
    virtual ~CipAdressen() = default;
    virtual bool login(const QString &login) = 0;
    virtual void setXMLVersion(int version) = 0;
    virtual QString getXMLData(const QString &suchtext) = 0;
};

// Installs the factory of the address component (none here; tests install
// one). An empty function removes it.
void glSetCipAdressen(std::function<std::unique_ptr<CipAdressen>()> fabrik);
bool glCipAdressenVerfuegbar();

// The XML text of the addresses the component finds for pcSuche (login, XML
// version 9, search); "" after the message when there is no component, the
// login is refused or the component fails.
QString glCipImport(const QString &pcSuche);

// One found address: field name and value, as the XML names them.
using CipAdresse = QMap<QString, QString>;

// What the component answered for a search: its XML text and the addresses
// in it (each child element of the XML's root is one, each of its children a
// field; maybe none).
struct CipAntwort {
    QString xml;
    QList<CipAdresse> adressen;
};
// The answer for pcSuche; nothing after the message when there is no
// component, the login is refused, the component fails or its answer is no
// XML (never a part of the addresses).
std::optional<CipAntwort> glCipAbfrage(const QString &pcSuche);

// For the kind "KUNDEN": the addresses found for pcSuche, one row per address
// into curCIP; true when addresses came. Any other kind answers false
// without asking the component. Without a component, or when it fails: the
// message, false and no rows.
bool glCipImport(const QString &pcArt, const QString &pcSuche, QList<CipAdresse> &curCIP);
