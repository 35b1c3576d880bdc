/*
 * Turns the positions of one invoice into a PDF and files it. rechnungPdfSchreiben checks the
 * number, loads the rows into a working cursor, prepares the report on that cursor and exports it.
 * rechnungPdfAblegen calls it with a target chosen by a setting: either a file in the archive
 * folder, or a temporary file whose bytes go into the table rechanla. Both answer false as soon as
 * a step fails.
 */
#include "forms/shell/rechnungpdf.h"

#include "klassen/glbericht/berichtlauf.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/export.h"
#include "programs/bhutil46/bhrgpdfablage.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kLayout = QStringLiteral("std_rechnung.frx");
const QString kCursor = QStringLiteral("curRechnung");

// Accepts 1 to 20 ASCII digits: "4711" passes, "47-11" and an empty text do not.
// rechnungPdfAblegen puts the number into file names and relies on this check running before the
// PDF is written.
bool istNummer(const QString &rgnr)
{
    if (rgnr.isEmpty() || rgnr.size() > 20)
        return false;
    for (const QChar c : rgnr)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The working cursor goes with the call, whatever way it ends.
class Arbeitscursor {
public:
    explicit Arbeitscursor(vz::db::Session &s) : m_s(s) {}
    ~Arbeitscursor() { m_s.close(kCursor); }
    // A copy would close the cursor when it ends, while the first guard's owner may still be using
    // it.
    Arbeitscursor(const Arbeitscursor &) = delete;
    Arbeitscursor &operator=(const Arbeitscursor &) = delete;

private:
    vz::db::Session &m_s;
};

} // namespace

bool rechnungPdfSchreiben(vz::db::Session &sitzung, const QString &rgnr, const QString &datei)
{
    const QString nummer = rgnr.trimmed();
    if (!istNummer(nummer)) {
        glFehler(QStringLiteral("'%1' ist keine Rechnungsnummer.").arg(rgnr));
        return false;
    }
    // A cursor of this name left open by an earlier call would be in the way of the new one.
    sitzung.close(kCursor);
    // Declared before the cursor and the report run, so it is destroyed after them: the run is
    // gone by the time its cursor closes.
    const Arbeitscursor weg(sitzung);
    // Each row carries the invoice's header fields beside its own position. "vz_recno" settles the
    // order of rows with the same "posi_nr", so repeated exports list them alike.
    const auto cursor = sitzung.createCursorFromQuery(
        kCursor,
        vz::db::Query(QStringLiteral("SELECT \"rgnr\", \"rgdatum\", \"faelldatum\", \"abam_nr\", \"abam_bez\", "
                                     "\"kund_nr\", \"name1\", \"name2\", \"ansprech\", \"strasse\", \"plz\", \"ort\", "
                                     "\"posi_nr\", \"auft_nr\", \"aart_bez\", \"aart_menge\", \"aart_einheit\", "
                                     "\"betrag\" FROM {rechposi} WHERE \"rgnr\" = ? "
                                     "ORDER BY \"posi_nr\", \"vz_recno\""),
                      {nummer}));
    if (!cursor) {
        glDatenfehler(cursor.error());
        return false;
    }
    // Counting before the report is prepared keeps a number without positions from yielding an
    // empty PDF.
    const auto anzahl = (*cursor)->count();
    if (!anzahl || *anzahl == 0) {
        glFehler(QStringLiteral("Zur Rechnung %1 gibt es keine Rechnungspositionen.").arg(nummer));
        return false;
    }
    // The parts are simply joined, so the setting has to end with a path separator.
    const QString layout = ProjektUmgebung().text(QStringLiteral("listenpfad")) + kLayout;
    const auto lauf = glBerichtLauf::vorbereiten(sitzung, layout, kCursor);
    if (!lauf) {
        glFehler(lauf.error());
        return false;
    }
    const vz::report::Outcome geschrieben =
        vz::report::exportReport(lauf->report(), {}, vz::report::ExportFormat::Pdf, datei);
    if (!geschrieben) {
        glFehler(geschrieben.message);
        return false;
    }
    return true;
}

bool rechnungPdfAblegen(vz::db::Session &sitzung, const QString &rgnr, const QDate &datum)
{
    const QString nummer = rgnr.trimmed();
    // With the setting at "1" the date plays no part and rechanla is not touched: number 4711
    // becomes "4711-RG.PDF" in the folder. An empty folder name ends the call before anything is
    // exported.
    if (ProjektUmgebung().text(QStringLiteral("rgpdfablage")).trimmed() == QLatin1String("1")) {
        const QString ordner = bhMkDirRgPdfAblage();
        return !ordner.isEmpty() && rechnungPdfSchreiben(sitzung, nummer, ordner + nummer + QStringLiteral("-RG.PDF"));
    }
    if (!datum.isValid()) {
        glFehler(QStringLiteral("Die Rechnung %1 hat kein Rechnungsdatum.").arg(nummer));
        return false;
    }
    // The folder and the PDF in it vanish when this function returns, so the bytes have to be read
    // into memory before that.
    QTemporaryDir temp;
    if (!temp.isValid()) {
        glFehler(QStringLiteral("Für die Rechnung %1 kann kein temporärer Ordner angelegt werden: %2")
                     .arg(nummer, temp.errorString()));
        return false;
    }
    const QString name =
        nummer + QLatin1Char('-') + datum.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
    const QString datei = QDir(temp.path()).filePath(name);
    if (!rechnungPdfSchreiben(sitzung, nummer, datei))
        return false;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        glFehler(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: %2").arg(datei, f.errorString()));
        return false;
    }
    const QByteArray pdf = f.readAll();
    f.close();

    // An alias of its own keeps this cursor apart from any other use of rechanla in the session.
    const QString alias = QStringLiteral("rechanla_ablage");
    sitzung.close(alias);
    vz::db::CursorOptions optionen;
    optionen.order = QStringLiteral("rechanla_1");
    optionen.buffering = vz::db::Buffering::None;
    auto anla = sitzung.use(QStringLiteral("rechanla"), alias, optionen);
    if (!anla) {
        glDatenfehler(anla.error());
        return false;
    }
    vz::db::Cursor &c = **anla;
    const vz::db::RowValues werte{{QStringLiteral("rg_nr"), nummer},
                                  {QStringLiteral("datum"), datum},
                                  {QStringLiteral("anlage"), pdf},
                                  {QStringLiteral("dateiname"), name}};
    // Number and date together identify the row, so filing the same invoice again replaces its
    // PDF, while another date adds a second row.
    const auto gefunden = c.locate(vz::db::Condition::eq(QStringLiteral("rg_nr"), nummer)
                                   && vz::db::Condition::eq(QStringLiteral("datum"), datum));
    vz::db::Status s = gefunden ? vz::db::Status() : vz::db::Status(gefunden.error());
    // The lookup's answer is read only if the lookup itself succeeded; otherwise its error stays
    // in s. replace works on the row that locate has just found, so nothing may move the cursor in
    // between.
    if (s.ok())
        s = *gefunden ? c.replace(werte) : c.append(werte);
    // Closed before the status is examined, so success and failure both release the alias. The
    // reference c must not be used from here on.
    sitzung.close(alias);
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}
