/*
 * Prepares a report run from a layout file and open cursors and keeps its parts together.
 * vorbereiten() resolves the path, loads the layout, reads the rows, adds the extra sources,
 * parameters and number settings, and has the report prepared from them. A step that fails ends it
 * with a message, so a returned run has its report filled.
 */
#include "klassen/glbericht/berichtlauf.h"

#include "platform/db/session.h"
#include "platform/report/cursorsource.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <list>
#include <optional>

using vz::report::Result;

struct glBerichtLauf::Daten {
    QString pfad;
    std::optional<vz::report::Layout> layout;
    std::optional<vz::report::CursorRowSource> zeilen;
    // A list, because adding an element leaves the earlier ones in place: vorbereiten() collects
    // pointers to them, which a growing vector would invalidate.
    std::list<vz::report::CursorRowSource> weitere; // curInfo, curDruckenVariablen
    std::optional<vz::report::Report> report;
};

namespace {

// Each name serves both as the setting that is read and as the report parameter that receives it;
// the umlaut is why they are decoded as UTF-8.
const char *const kParameter[] = {"pictsumme", "pictwährung", "pictureobje_nr"};

} // namespace

Result<glBerichtLauf> glBerichtLauf::vorbereiten(vz::db::Session &sitzung, const QString &layoutDatei,
                                                 const QString &alias)
{
    auto d = std::make_shared<Daten>();
    d->pfad = glLokalerPfad(layoutDatei);
    if (d->pfad.isEmpty())
        return Result<glBerichtLauf>::failure(
            QStringLiteral("Die Liste '%1' kann nicht gefunden werden.").arg(layoutDatei.trimmed()));

    Result<vz::report::Layout> layout = vz::report::Layout::load(d->pfad);
    if (!layout)
        return Result<glBerichtLauf>::failure(layout.error());
    d->layout = std::move(layout.value());

    vz::db::Cursor *cursor = sitzung.cursor(alias);
    if (!cursor)
        return Result<glBerichtLauf>::failure(
            QStringLiteral("Die Daten der Liste fehlen: die Tabelle %1 ist nicht geöffnet.").arg(alias));
    vz::db::Result<vz::report::CursorRowSource> zeilen = vz::report::CursorRowSource::read(*cursor);
    if (!zeilen)
        return Result<glBerichtLauf>::failure(zeilen.error().text);
    d->zeilen = std::move(zeilen.value());

    QList<const vz::report::RowSource *> weitere;
    for (const QString &name : {QStringLiteral("curInfo"), QStringLiteral("curDruckenVariablen")}) {
        vz::db::Cursor *c = sitzung.cursor(name);
        // These sources are optional: one that is not open is skipped without an error. One that
        // is itself the printed alias is left out, so its rows are not passed twice.
        if (!c || c->alias().compare(alias, Qt::CaseInsensitive) == 0)
            continue;
        vz::db::Result<vz::report::CursorRowSource> gelesen = vz::report::CursorRowSource::read(*c);
        if (!gelesen)
            return Result<glBerichtLauf>::failure(gelesen.error().text);
        d->weitere.push_back(std::move(gelesen.value()));
        weitere.append(&d->weitere.back());
    }

    vz::report::Parameters parameter;
    for (const char *name : kParameter) {
        const QString n = QString::fromUtf8(name);
        parameter.append({n, vz::report::Value::text(ProjektUmgebung().text(n))});
    }
    vz::report::EvalSettings einstellungen;
    // The report's numbers and comparisons follow the session's settings instead of the defaults.
    einstellungen.numbers.point = sitzung.settings().point;
    einstellungen.numbers.separator = sitzung.settings().separator;
    einstellungen.exact = sitzung.settings().exact;

    Result<vz::report::Report> report =
        vz::report::Report::prepare(*d->layout, *d->zeilen, parameter, weitere, einstellungen);
    if (!report)
        return Result<glBerichtLauf>::failure(report.error());
    d->report = std::move(report.value());

    glBerichtLauf lauf;
    lauf.m_d = std::move(d);
    return lauf;
}

const vz::report::Report &glBerichtLauf::report() const
{
    // Expects a run returned by vorbereiten(), the only place here that fills the optional.
    return *m_d->report;
}

QString glBerichtLauf::layoutPfad() const
{
    return m_d->pfad;
}
