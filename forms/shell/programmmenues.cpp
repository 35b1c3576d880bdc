/*
 * Builds the menu bars of four small programs through one common routine and enters them by name
 * together with the planning menu. The four builders differ only in the callback that fills the
 * pad "Programme". That callback runs while the bar is built; the form behind an entry is opened
 * by its name only when the entry is chosen.
 */
#include "forms/shell/programmmenues.h"

#include "forms/shell/hauptmenue.h"
#include "forms/shell/start_planung.h"
#include "klassen/projekt/startdienste.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The pads every small program has; `programme` fills the pad "Programme".
void aufbauen(QMenuBar *leiste, const std::function<void(QMenu *)> &programme)
{
    // Pads stand in the bar in the order of these calls.
    QMenu *datei = menuePad(leiste, QStringLiteral("\\<Datei"),
                            QStringLiteral("Dient zum Drucken und zum Beenden des Programms."));
    barDruckerEinrichten(datei);
    datei->addSeparator();
    barBeenden(datei);

    padBearbeiten(leiste);

    // The marker stands before the "o", which makes that the access letter.
    QMenu *pad = menuePad(leiste, QStringLiteral("Pr\\<ogramme"));
    programme(pad);

    padFenster(leiste);

    QMenu *hilfe = menuePad(leiste, QStringLiteral("\\<?"), QStringLiteral("Zeigt die Hilfe an."));
    barsHilfe(hilfe);
    hilfe->addSeparator();
    barTaschenrechner(hilfe);
    hilfe->addSeparator();
    barInfo(hilfe);
}

void formBar(QMenu *pad, const QString &prompt, const QString &form)
{
    // The name is captured by value, because the entry is chosen long after this call has
    // returned.
    menueBar(pad, prompt, QString(), [form] { vz::kl::oeffneFormAusEintrag(form); });
}

} // namespace

void start_buchen(QMenuBar *leiste)
{
    aufbauen(leiste, [](QMenu *pad) { formBar(pad, QStringLiteral("\\<Leistungserfassung"), QStringLiteral("veauftff")); });
}

void startmail(QMenuBar *leiste)
{
    aufbauen(leiste, [](QMenu *pad) {
        formBar(pad, QStringLiteral("E-Mail Dienst \\<starten"), QStringLiteral("vestartmail"));
        formBar(pad, QStringLiteral("\\<Einstellungen"), QStringLiteral("syinfomail"));
    });
}

void start_auftrag(QMenuBar *leiste)
{
    aufbauen(leiste, [](QMenu *pad) { formBar(pad, QStringLiteral("\\<Anfragen"), QStringLiteral("veanüb")); });
}

void start_report(QMenuBar *leiste)
{
    aufbauen(leiste, [](QMenu *pad) { formBar(pad, QStringLiteral("\\<Listen / Auswertungen"), QStringLiteral("glrepo")); });
}

void shellMenuesAnmelden()
{
    // Only the functions are entered here; a bar is built when hauptmenueAusfuehren runs its name.
    hauptmenueAnmelden(QStringLiteral("START_PLANUNG"), start_planung);
    hauptmenueAnmelden(QStringLiteral("START_BUCHEN"), start_buchen);
    hauptmenueAnmelden(QStringLiteral("STARTMAIL"), startmail);
    hauptmenueAnmelden(QStringLiteral("START_AUFTRAG"), start_auftrag);
    hauptmenueAnmelden(QStringLiteral("START_REPORT"), start_report);
}
