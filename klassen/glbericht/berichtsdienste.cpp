/*
 * Keeps one replaceable function for each dialog or device the report forms call, and routes the
 * calls to it. The setters overwrite the stored function, and the call functions look at it anew
 * each time, so a change takes effect with the next call. An empty function selects the built-in
 * behaviour: silence for the report choice, an error message for export and chart, the platform's
 * window or printer for the two devices.
 */
#include "klassen/glbericht/berichtsdienste.h"

#include "platform/uiwidgets/reportpreview.h"
#include "programs/glutil/glmeldung.h"

namespace vz::kl {

namespace {

// The static lives inside the function, so it is constructed on first use and a setter may run
// during start-up in any order.
Berichtswahl &wahl()
{
    static Berichtswahl w;
    return w;
}

Exportdialog &export_()
{
    static Exportdialog d;
    return d;
}

Grafikfenster &grafik()
{
    static Grafikfenster g;
    return g;
}

Berichtsgeraet &vorschau()
{
    static Berichtsgeraet v;
    return v;
}

Berichtsgeraet &drucker()
{
    static Berichtsgeraet d;
    return d;
}

} // namespace

void setBerichtswahl(Berichtswahl w)
{
    wahl() = std::move(w);
}

void berichtswahlAufrufen(const QString &berichte)
{
    if (wahl())
        wahl()(berichte);
}

void setExportdialog(Exportdialog dialog)
{
    export_() = std::move(dialog);
}

bool exportdialogAufrufen(const oreport &bericht, const std::shared_ptr<vz::db::Session> &sitzung)
{
    if (export_()) {
        // The dialog returns nothing, so true means that it was called, not that a file was
        // written.
        export_()(bericht, sitzung);
        return true;
    }
    glFehler(QStringLiteral("Der Export ist in diesem Programm nicht eingerichtet; die Liste '%1' wurde nicht "
                            "exportiert.")
                 .arg(bericht.report.trimmed()));
    return false;
}

void setGrafikfenster(Grafikfenster fenster)
{
    grafik() = std::move(fenster);
}

QString grafikfensterAufrufen(const std::shared_ptr<vz::db::Session> &sitzung, int art, bool direkt)
{
    if (grafik())
        return grafik()(sitzung, art, direkt);
    glFehler(QStringLiteral("Die Grafik ist in diesem Programm nicht eingerichtet."));
    return {};
}

void setBerichtsvorschau(Berichtsgeraet v)
{
    vorschau() = std::move(v);
}

void setBerichtsdrucker(Berichtsgeraet d)
{
    drucker() = std::move(d);
}

vz::report::Outcome berichtsvorschauZeigen(const vz::report::Document &dokument, QWidget *eltern)
{
    if (vorschau())
        return vorschau()(dokument, eltern);
    return vz::ui::showReportPreview(dokument, eltern);
}

vz::report::Outcome berichtDrucken(const vz::report::Document &dokument, QWidget *eltern)
{
    if (drucker())
        return drucker()(dokument, eltern);
    return vz::ui::printReport(dokument, eltern);
}

} // namespace vz::kl
