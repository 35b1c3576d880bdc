/*
 * Takes a report run from the text naming its reports to paper, preview, export dialog or
 * spreadsheet. In berichteAusgeben the names are chosen first, then each one becomes a layout
 * path, is checked for existence and is put out before the next is looked at. The choice dialog
 * answers through the shared setting `toawkey`, so that setting is emptied around the call. The
 * spreadsheet path works on the program's current session instead of a parameter, which is why its
 * writing runs inside inSitzung. Failures are reported where they are noticed, and callers pass
 * the false on without a second message.
 */
#include "klassen/glbericht/berichtsausgabe_p.h"

#include "klassen/glbericht/berichtlauf.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltk.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace vz::kl::ausgabe {

QStringList berichtZeilen(const QString &cbericht)
{
    QString text = cbericht;
    // Commas turn into line feeds first, so one split serves both notations: "A, B" CR LF "C"
    // gives A, B and C. A comma within a description after ";" splits the line as well.
    text.replace(u',', u'\n');
    QStringList zeilen;
    for (const QString &zeile : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (const QString z = zeile.trimmed(); !z.isEmpty())
            zeilen.append(z);
    return zeilen;
}

QString berichtName(const QString &zeile)
{
    // "Kunden;alle Kunden" gives "Kunden", and a line without ";" is the name as a whole. A line
    // that starts with ";" gives an empty name, which berichteWaehlen skips.
    return zeile.section(u';', 0, 0).trimmed();
}

std::optional<QStringList> berichteWaehlen(const QString &cbericht)
{
    const QStringList zeilen = berichtZeilen(cbericht);
    QStringList namen;
    if (zeilen.size() > 1) {
        // Emptied before the call, so that an answer left from an earlier run cannot pass for this
        // one when the dialog is closed without a choice or no dialog is installed.
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        berichtswahlAufrufen(zeilen.join(u'\r'));
        const QString antwort = ProjektUmgebung().text(QStringLiteral("toawkey"));
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        // The answer is split like the input, so the carriage return after the last name adds no
        // empty report.
        for (const QString &zeile : berichtZeilen(antwort))
            if (const QString name = berichtName(zeile); !name.isEmpty())
                namen.append(name);
    } else if (!zeilen.isEmpty()) {
        if (const QString name = berichtName(zeilen.constFirst()); !name.isEmpty())
            namen.append(name);
    }
    // Reached by an empty `cbericht` too, and by a single line that holds a description but no
    // name, not just by an empty choice.
    if (namen.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keinen Bericht ausgewählt!"));
        return std::nullopt;
    }
    return namen;
}

QString layoutDatei(const QString &name)
{
    // With `listenpfad` "D:\Listen" the name "kunden" gives "D:\Listen\kunden.frx". An empty
    // setting gets no separator, which leaves the relative "kunden.frx" and does not point at the
    // root of a drive.
    QString ordner = ProjektUmgebung().text(QStringLiteral("listenpfad")).trimmed();
    if (!ordner.isEmpty() && !ordner.endsWith(u'\\') && !ordner.endsWith(u'/'))
        ordner += u'\\';
    return ordner + name.trimmed() + QStringLiteral(".frx");
}

bool layoutVorhanden(const QString &datei)
{
    // The settings path has to become a path of this machine before the disk is asked. A folder of
    // that name does not count as a layout. The message shows the path as the settings write it.
    const QString pfad = glLokalerPfad(datei);
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
        return true;
    glMeldung(datei + u'\r' + QStringLiteral("Die hinterlegte Liste ist nicht vorhanden!"));
    return false;
}

void keineDatensaetze()
{
    glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
}

bool layoutAusgeben(QWidget *form, vz::db::Session &sitzung, const QString &datei, bool drucker, bool ohneDetail)
{
    // Preparing, running and showing are separate steps that can each fail with a text of their
    // own; the device is not touched until the whole document is laid out.
    const vz::report::Result<glBerichtLauf> lauf = glBerichtLauf::vorbereiten(sitzung, datei);
    if (!lauf) {
        glFehler(lauf.error());
        return false;
    }
    vz::report::RunOptions optionen;
    optionen.summaryOnly = ohneDetail;
    const vz::report::Result<vz::report::Document> dokument = lauf->report().run(optionen);
    if (!dokument) {
        glFehler(dokument.error());
        return false;
    }
    const vz::report::Outcome aus =
        drucker ? berichtDrucken(*dokument, form) : berichtsvorschauZeigen(*dokument, form);
    // Failed is the one state that answers false. A cancelled dialog therefore lets
    // berichteAusgeben go on with the next report.
    if (aus.state == vz::report::Outcome::State::Failed) {
        glFehler(aus.message);
        return false;
    }
    return true;
}

bool berichteAusgeben(QWidget *form, const std::shared_ptr<vz::db::Session> &sitzung, const QString &cbericht,
                      bool drucker, bool exportieren, bool ohneDetail, oreport &bericht)
{
    const std::optional<QStringList> namen = berichteWaehlen(cbericht);
    if (!namen)
        return false;
    // Tested after the choice and before the loop, because layoutAusgeben takes the session as a
    // reference and it is dereferenced there.
    if (!sitzung) {
        glFehler(QStringLiteral("Für den Bericht ist keine Datenbank geöffnet."));
        return false;
    }
    for (const QString &name : *namen) {
        const QString datei = layoutDatei(name);
        if (!layoutVorhanden(datei))
            return false;
        // The export branch uses neither `drucker` nor `ohneDetail`. `bericht` is the caller's
        // object, so after the call it still names the last layout handed over.
        if (exportieren) {
            bericht.bezeichnung = datei;
            bericht.report = datei;
            if (!exportdialogAufrufen(bericht, sitzung))
                return false;
        } else if (!layoutAusgeben(form, *sitzung, datei, drucker, ohneDetail)) {
            return false;
        }
    }
    return true;
}

bool excelAusgeben(QWidget *form, const std::shared_ptr<vz::db::Session> &sitzung, bool csv, bool felder,
                   const std::function<bool()> &excelfelder, const std::function<bool(const QString &ordner)> &csvfelder)
{
    // Resolved ahead of both branches: an unmapped drive ends the run before a field choice or a
    // dialog appears.
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("tkdatpfad")));
    if (ordner.isEmpty())
        return false; // its drive is not mapped: reported
    if (csv) {
        if (csvfelder)
            inSitzung(sitzung, [&] { csvfelder(ordner); });
        return true;
    }
    if (felder && excelfelder)
        excelfelder();
    const QString vorschlag = tkDateiVorschlag();
    if (vorschlag.isEmpty())
        return false;
    // The ending serves twice, in the filter text and as the suffix for a name typed without one:
    // "xyz" gives the filter "XYZ (*.xyz)". Without an ending the filter stays empty and the
    // dialog shows all files.
    const QString endung = tkEndung();
    const QString filter =
        endung.isEmpty() ? QString() : QStringLiteral("%1 (*.%2)").arg(endung.toUpper(), endung.toLower());
    const QString datei = glSpeicherDateiWaehlen(form, vorschlag, filter, endung.toLower());
    if (datei.trimmed().isEmpty())
        return false;
    // inSitzung takes a function without a result, so the outcome leaves the lambda through this
    // variable. The file is opened only once it has been written.
    bool geschrieben = false;
    inSitzung(sitzung, [&] {
        geschrieben = tkTabelleSchreiben(datei);
        if (geschrieben)
            tkStart(datei);
    });
    return geschrieben;
}

std::shared_ptr<vz::db::Session> eigeneSitzung(const vz::db::DataSettings &einstellungen)
{
    std::shared_ptr<vz::db::Database> datenbank;
    // The current session's database is preferred, so the form sees the same database as the rest
    // of the program; the first folder of the search path is the fallback.
    if (const auto aktuell = vz::db::currentSession())
        datenbank = aktuell->databasePtr();
    if (!datenbank && !vz::db::dataSearchPath().isEmpty()) {
        auto gefunden = vz::db::databaseOfFolder(vz::db::dataSearchPath().constFirst());
        if (!gefunden) {
            glDatenfehler(gefunden.error());
            return nullptr;
        }
        datenbank = *gefunden;
    }
    // No database at all gives null without a message here; berichteAusgeben reports the null
    // session later.
    if (!datenbank)
        return nullptr;
    auto sitzung = vz::db::Session::create(datenbank);
    if (!sitzung) {
        glDatenfehler(sitzung.error());
        return nullptr;
    }
    // The assignment below replaces the settings as a whole, lock wait included. The new session's
    // own value is kept here and put back when the given settings have no `setreprocess` text.
    const int lockWait = (*sitzung)->settings().lockWaitMs;
    (*sitzung)->settings() = einstellungen;
    if (einstellungen.text(QStringLiteral("setreprocess")).isEmpty())
        (*sitzung)->settings().lockWaitMs = lockWait;
    return *sitzung;
}

void inSitzung(const std::shared_ptr<vz::db::Session> &sitzung, const std::function<void()> &tun)
{
    // Read before the switch, as it is what gets restored. With a null `sitzung` nothing is
    // switched and `tun` runs in whatever session is current.
    const std::shared_ptr<vz::db::Session> vorher = vz::db::currentSession();
    if (sitzung)
        vz::db::setCurrentSession(sitzung);
    tun();
    if (sitzung)
        vz::db::setCurrentSession(vorher);
}

} // namespace vz::kl::ausgabe

namespace vz::kl {

bool curDruckenAlsTabelle(QWidget *form, const std::shared_ptr<vz::db::Session> &sitzung)
{
    return ausgabe::excelAusgeben(form, sitzung, false, false, {}, {});
}

bool uebersichtAusgeben(frmbasisform &form, const QString &art, bool listeLeer,
                        const std::function<bool()> &druckcursorBauen, const QString &logGedruckt,
                        const QString &logExportiert)
{
    if (listeLeer) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        return false;
    }
    // " e " counts as "E" after trimming and upper-casing; any other text, the empty one included,
    // means print.
    const bool druck = art.trimmed().toUpper() != QLatin1String("E");
    // Asked for the print alone, since the spreadsheet is written from the cursor and needs no
    // layout.
    if (druck && form.bericht.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"));
        return false;
    }
    if (!druckcursorBauen())
        return false;
    bool ok;
    if (druck) {
        // The base form's print is pointed at curDrucken for this one call. The form's own cursor
        // name has to come back whether or not the print succeeded, or the form would go on
        // working with the print cursor.
        const QString vorher = form.curue;
        form.curue = QStringLiteral("curDrucken");
        // The class-qualified call runs the base form's version even where a derived form has its
        // own.
        ok = form.frmbasisform::uebersichtdrucken();
        form.curue = vorher;
    } else {
        ok = curDruckenAlsTabelle(&form, form.datensitzung());
    }
    const QString log = druck ? logGedruckt : logExportiert;
    if (ok && !log.isEmpty())
        glLogPers(log, QString(), QString());
    return ok;
}

} // namespace vz::kl
