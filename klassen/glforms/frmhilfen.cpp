/*
 * Free functions that forms call while they test, save, discard and delete buffered rows. The
 * change test reads the field states of the current rows; its answer goes into the save question,
 * which calls back into the form to save or discard. Store failures are mostly reported on the
 * spot, but the transactional deletion hands its error back in the result, so its caller has to
 * look at it.
 */
#include "klassen/glforms/frmhilfen.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glweb.h"

#include <QApplication>
#include <QLocale>

namespace vz::kl {

// The three texts are read as Latin-1, so an umlaut from a UTF-8 source would arrive garbled.
// Table buffering keeps edits in the cursor until the form saves, which is what the change test
// below relies on.
vz::db::CursorObject tabellenObjekt(const char *name, const char *tabelle, const char *tag, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(tabelle);
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

namespace {

// The change states of the current row ("" when there is none).
QString zustaende(const vz::db::Cursor *c)
{
    return c && c->onRow() ? c->fieldStates() : QString();
}

// "333" is true, "343" and "133" are false. An empty string is false as well, so that a missing
// row is not taken for a fresh one.
bool nurAngehaengtUnveraendert(const QString &z)
{
    for (const QChar ch : z)
        if (ch != QLatin1Char('3'))
            return false;
    return !z.isEmpty();
}

bool geaenderteZustaende(const QString &z)
{
    return z.contains(QLatin1Char('2')) || z.contains(QLatin1Char('4'));
}

} // namespace

// This is more than a query: it may call `verwerfen`, which can move cursors and repaint the form.
// False means nothing is left to ask the user about.
bool tabellenGeaendert(vz::db::Session *sitzung, const vz::db::DataEnvironment &umgebung,
                       const QStringList &updateTables, const std::function<void()> &verwerfen)
{
    if (!sitzung)
        return false;
    // With one name or none the list is not looked up at all. The selected cursor decides, so the
    // caller must have its main table selected.
    if (updateTables.size() <= 1) {
        const QString z = zustaende(sitzung->selected());
        if (z.isEmpty())
            return false;
        if (nurAngehaengtUnveraendert(z)) {
            verwerfen();
            return false;
        }
        return geaenderteZustaende(z);
    }
    for (const QString &name : updateTables) {
        // The list holds names of cursor objects, while the session knows cursors by alias; hence
        // the detour. An unknown name or an unopened cursor yields no states and is skipped.
        const vz::db::CursorObject *o = umgebung.cursorObject(name);
        const QString z = zustaende(o ? sitzung->cursor(o->effectiveAlias()) : nullptr);
        if (z.isEmpty())
            continue;
        if (nurAngehaengtUnveraendert(z)) {
            verwerfen();
            continue;
        }
        if (geaenderteZustaende(z))
            return true;
    }
    return false;
}

// True means that the caller may leave the row. After the answer to save, that depends on
// `speichern`, so a failed save keeps the form where it is.
bool geaendertSpeichern(int nStatus, bool geaendert, bool plAusWhenValid,
                        const std::function<bool()> &speichern, const std::function<void()> &verwerfen)
{
    if (nStatus == 2) {
        if (!geaendert)
            return true;
        if (plAusWhenValid) {
            glMeldung(QStringLiteral("Sie müssen erst die geänderten Daten speichern !"));
            return false;
        }
        switch (glFrageJNA(QStringLiteral("Wollen Sie die geänderten Daten speichern ?"))) {
        case 1:
            return speichern();
        case 2:
            verwerfen();
            return true;
        // Every answer other than 1 and 2 counts as staying: nothing is saved or discarded.
        default:
            return false;
        }
    }
    if (geaendert)
        verwerfen();
    return true;
}

bool fokusFeldSchreiben(QWidget *form)
{
    QWidget *fokus = QApplication::focusWidget();
    // The focus may be in another window or nowhere, for instance while a toolbar is used. The
    // form's own last focus widget then stands in, so that the value typed there is still written.
    if (!fokus || fokus->window() != form)
        fokus = form->focusWidget();
    // The focus can sit on an inner part of a control, such as the line edit of a combo box, so
    // the search climbs to the nearest bound field. The form itself is not tested.
    for (QWidget *w = fokus; w && w != form; w = w->parentWidget()) {
        if (GebundenesFeld *f = gebundenesFeld(w)) {
            if (f->controlSource().trimmed().isEmpty())
                return true;
            return f->insFeldSchreiben();
        }
    }
    return true;
}

void loeschungenZuruecknehmen(vz::db::Cursor &c, const QList<qint64> &saetze)
{
    // A record number of 0 means that there was no place to return to.
    const qint64 vorher = c.recno();
    vz::db::Status s;
    for (const qint64 satz : saetze) {
        s = c.go(satz);
        if (s.ok() && c.onRow() && c.isDeleted())
            s = c.recall();
        // The first failure ends the loop; its status is kept and reported once at the end.
        if (!s.ok())
            break;
    }
    if (s.ok() && vorher != 0 && c.recno() != vorher)
        s = c.go(vorher);
    if (!s.ok())
        glDatenfehler(s.error());
}

// The German format is fixed and does not follow the system's locale; 0.5 gives "0,50 €".
QString betragEuro(double wert)
{
    return QLocale(QLocale::German).toString(wert, 'f', 2) + QStringLiteral(" €");
}

Loeschergebnis loeschenInEinerTransaktion(vz::db::Session &sitzung, const QList<Loeschschritt> &schritte,
                                          const std::function<std::optional<bool>(vz::db::Session &)> &belegt,
                                          const std::function<bool()> &freigabe)
{
    Loeschergebnis out;
    {
        vz::db::Transaction t(sitzung);
        if (!t.ok())
            out.fehler = t.error();
        // If the transaction could not be started, `fehler` is already set and no step runs.
        for (const Loeschschritt &schritt : schritte) {
            if (out.fehler)
                break;
            if (!schritt.meldung.isEmpty())
                vz::ui::transientText().show(schritt.meldung);
            if (const auto r = sitzung.execute(schritt.anweisung); !r)
                out.fehler = r.error();
        }
        // The test runs after the steps, inside the same transaction, so it sees their effect and
        // can still stop the commit.
        if (!out.fehler && belegt) {
            const std::optional<bool> b = belegt(sitzung);
            // A test without an answer is turned into an empty error, which blocks the commit like
            // a refused statement.
            if (!b)
                out.fehler = vz::db::Error{};
            else
                out.belegt = *b;
        }
        // `freigabe` is asked last, and not at all after a failure. If it refuses, the result has
        // neither `fehler` nor `belegt`, just `geloescht` false.
        bool fertig = !out.fehler && !out.belegt && (!freigabe || freigabe());
        if (fertig) {
            if (const vz::db::Status s = t.commit(); !s) {
                out.fehler = s.error();
                fertig = false;
            }
        } else if (t.isOpen()) {
            // A failing rollback is reported here and not stored, so that `fehler` keeps the
            // original cause.
            if (const vz::db::Status s = t.rollback(); !s)
                glDatenfehler(s.error());
        }
        out.geloescht = fertig;
    }
    vz::ui::transientText().clear();
    return out;
}

void geraetezeilenAktualisieren(vz::db::Session &sitzung, const QString &art, const QString &exportwort,
                                const QString &nummer, const QString &zeile)
{
    const auto r = sitzung.query(
        vz::db::Query(QStringLiteral("SELECT \"unit_nr\", \"unitexport\" FROM {mob_unit} ORDER BY \"unit_nr\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // The match is a case-sensitive substring search in column 1; column 0 supplies the device
    // number, without its padding blanks.
    for (const QList<QVariant> &geraet : r->rows)
        if (geraet.value(1).toString().contains(exportwort))
            glMobUpdate(art, QStringLiteral("1"), nummer, zeile, geraet.value(0).toString().trimmed());
}

} // namespace vz::kl
