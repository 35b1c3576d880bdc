#include "anwendung/startprogramm.h"

#include "forms/anfragen/beauan.h"
#include "forms/anfragen/bepreisanfrage.h"
#include "forms/anfragen/toauanaw.h"
#include "forms/berichte/berichteanmelden.h"
#include "klassen/projekt_report/tbstandardreport.h"
#include "forms/shell/glliste.h"
#include "forms/shell/hauptmenue.h"
#include "forms/shell/oberflaeche.h"
#include "forms/auftrag/auftragauswahl.h"
#include "forms/auftrag/syaunare.h"
#include "forms/auftrag/auftragdialoge.h"
#include "forms/auftrag/auftragskarte.h"
#include "forms/auftrag/veauftue.h"
#include "forms/buchen/awartiau.h"
#include "forms/buchen/buchungsauswahl.h"
#include "forms/buchen/veauftar.h"
#include "forms/buchen/veauftfm.h"
#include "forms/buchen/veauftlv.h"
#include "forms/buchen/veauftpe.h"
#include "forms/buchen/veauftumbu.h"
#include "forms/buchen/vetourbuch.h"
#include "forms/buchen/vebuch.h"
#include "forms/anfragen/veanlagen.h"
#include "forms/anfragen/veauananfm.h"
#include "forms/fuhrpark/fuhrparkauswahl.h"
#include "forms/fuhrpark/kostenformen.h"
#include "forms/fuhrpark/stfuma.h"
#include "forms/fuhrpark/vefumaue.h"
#include "forms/fremdrechnung/awauftrech.h"
#include "forms/fremdrechnung/veauftrechue.h"
#include "forms/fremdrechnung/veauftfr.h"
#include "forms/fremdrechnung/tointstapelaw.h"
#include "forms/fremdrechnung/stdmsvorgbe.h"
#include "forms/fremdrechnung/veauftrechsp.h"
#include "forms/lager/awartilv.h"
#include "forms/lager/lagerauswahl.h"
#include "forms/lager/veartilireue.h"
#include "forms/lager/veartilire.h"
#include "forms/lager/veartiinve.h"
#include "forms/lager/veartiinveue.h"
#include "forms/lager/veartiinko.h"
#include "forms/lager/stbestue.h"
#include "forms/lager/veartibest.h"
#include "forms/lager/veartilirerg.h"
#include "forms/lager/veartianbe.h"
#include "forms/lager/veaddlief.h"
#include "forms/lager/veartiue.h"
#include "forms/personal/bezmpers.h"
#include "forms/personal/personalauswahl.h"
#include "forms/personal/stpers.h"
#include "forms/personal/vepersue.h"
#include "forms/personal/veperswart.h"
#include "forms/personal/befzpers.h"
#include "forms/personal/vevurl.h"
#include "forms/personal/bermpers.h"
#include "forms/personaltag/beperszkto.h"
#include "forms/personaltag/betapers.h"
#include "forms/personaltag/betaspli.h"
#include "forms/personaltag/vepersta.h"
#include "forms/planung/awauftplan.h"
#include "forms/planung/beauftaart.h"
#include "forms/planung/beplankost.h"
#include "forms/planung/planungauswahl.h"
#include "forms/planung/stauftplan.h"
#include "forms/planung/stplangrid.h"
#include "forms/anfragen/veanueb.h"
#include "forms/planung/stteliue.h"
#include "forms/planung/veauftplab.h"
#include "forms/planung/veauftplpe.h"
#include "forms/planung/veauftplte.h"
#include "forms/planung/veplanue.h"
#include "forms/planung/stplanprofil.h"
#include "forms/planung/veplanjahr.h"
#include "forms/planung/veplanaart.h"
#include "forms/planung/veplanarti.h"
#include "forms/planung/veplanteli.h"
#include "forms/planung/veplan.h"
#include "forms/schnellerfassung/veauftff.h"
#include "forms/stapel/mobstapdel.h"
#include "forms/stapel/mobstapue.h"
#include "forms/stapel/korrekturmobil.h"
#include "forms/stapel/stunitmast.h"
#include "forms/stapel/stunitue.h"
#include "forms/stapel/korrekturscanner.h"
#include "forms/stapel/korrekturtext.h"
#include "forms/stapel/korrekturtextaelter.h"
#include "forms/stapel/korrekturzeilescanner.h"
#include "forms/stapel/mobstapzu.h"
#include "forms/stapel/stapelauswahl.h"
#include "forms/stamm/stammformen.h"
#include "forms/zeit/bemopers.h"
#include "forms/zeit/vepeab.h"
#include "forms/zeit/vepebu.h"
#include "forms/zeit/vepevove.h"
#include "forms/zeit/zeitauswahl.h"
#include "platform/db/connection.h"
#include "platform/uiwidgets/einstellungsquelle.h"
#include "klassen/projekt/startdienste.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStatusBar>

namespace {

// The forms the start masks, menus, toolbars and forms open that the system
// does not hold: no description of them exists beyond the call (the calls'
// own descriptions leave them open), and no master table stands behind them.
constexpr const char *kNichtImSystem[] = {
    "staaen",      // "Auftragsnummern ändern"
    "syaucheck",   // "Buchungen prüfen"
    "syinfomail",  // the mail service's "Einstellungen"
    "sykeyaend",   // "Schlüsselfelder ändern"
    "syreru",      // "Rechnungsübersicht"
    "syreruke",    // "Kennzahlen" of the order overviews and cards
    "syzwtest",    // "Zeitkonten prüfen"
    "vedoppik",    // "Kennzahlen ändern Doppik"
    "veexporgko",  // "Export Schnittstellen"
    "vektüb",      // "Kontrollen"
    "velohnjour",  // "TVöD-Lohnjournal"
    "vemietfakt",  // "Mietrechnung"
    "vestartmail", // the mail service's form
    "veteze",      // "Teams" of the booking flyout
    "vetodo",      // the task overview of the toolbar and the start
    "vevesakalk",  // "Kalk. Verrechnung" of the staff
    "vevsal",      // "Saldenvorträge"
};

} // namespace

void programmformenAnmelden()
{
    shellOberflaecheAnmelden();
    vz::ui::setEinstellungsquelle([](const QString &name) { return ProjektUmgebung().text(name); });
    shellMenuesAnmelden();
    // the report forms where the framework calls them, and the master-data
    // forms in the table of forms the start masks open by name
    berichteAnmelden();
    stammformenAnmelden();
    personalAuswahlAnmelden();
    personalformenAnmelden();
    personaluebersichtAnmelden();
    veperswartAnmelden();
    vevurlAnmelden();
    befzpersAnmelden();
    bezmpersAnmelden();
    bermpersAnmelden();
    veperstaAnmelden();
    betapersAnmelden();
    betaspliAnmelden();
    zeitAuswahlAnmelden();
    vepevoveAnmelden();
    vepeabAnmelden();
    vepebuAnmelden();
    bemopersAnmelden();
    beperszktoAnmelden();
    fuhrparkAuswahlAnmelden();
    fuhrparkKostenformenAnmelden();
    fahrzeugkarteAnmelden();
    fuhrparkuebersichtAnmelden();
    lagerAuswahlAnmelden();
    awartilvAnmelden();
    veartilireueAnmelden();
    veartilireAnmelden();
    veartiinveAnmelden();
    veartiinveueAnmelden();
    veartiinkoAnmelden();
    stbestueAnmelden();
    veartibestAnmelden();
    veartilirergAnmelden();
    veartianbeAnmelden();
    veaddliefAnmelden();
    veartiueAnmelden();
    stapelAuswahlAnmelden();
    mobstapueAnmelden();
    korrekturMobilAnmelden();
    stunitueAnmelden();
    stunitmastAnmelden();
    korrekturScannerAnmelden();
    korrekturTextAnmelden();
    korrekturTextAelterAnmelden();
    korrekturzeileAnmelden();
    mobstapzuAnmelden();
    mobstapdelAnmelden();
    veauftrechueAnmelden();
    veauftfrAnmelden();
    tointstapelawAnmelden();
    stdmsvorgbeAnmelden();
    veauftrechspAnmelden();
    planungAuswahlAnmelden();
    beplankostAnmelden();
    awauftplanAnmelden();
    awauftrechAnmelden();
    stauftplanAnmelden();
    veplanaartAnmelden();
    veplanartiAnmelden();
    veauftplabAnmelden();
    veauftplteAnmelden();
    veauftplpeAnmelden();
    stplangridAnmelden();
    veplanueAnmelden();
    veplanjahrAnmelden();
    stplanprofilAnmelden();
    beauftaartAnmelden();
    stteliueAnmelden();
    veplanteliAnmelden();
    veplanAnmelden();
    buchungAuswahlAnmelden();
    veauftumbuAnmelden();
    awartiauAnmelden();
    vebuchAnmelden();
    vetourbuchAnmelden();
    veauftpeAnmelden();
    veauftfmAnmelden();
    veauftarAnmelden();
    veauftlvAnmelden();
    auftragAuswahlAnmelden();
    syaunareAnmelden();
    auftragDialogeAnmelden();
    auftragskarteAnmelden();
    veauftueAnmelden();
    schnellerfassungAnmelden();
    toauanawAnmelden();
    bepreisanfrageAnmelden();
    beauanAnmelden();
    veanlagenAnmelden();
    veauananfmAnmelden();
    veanuebAnmelden();
    // what the procedure libraries open: forms by name, the read-only list window
    glSetFormtabelle({&vz::kl::oeffneForm, &vz::kl::formAngemeldet});
    glSetListenfenster(&gllisteZeigen);
    vz::kl::projektReportToolbarsAnmelden();
    // what entries open but no part of the system describes says so
    for (const char *name : kNichtImSystem)
        vz::kl::formNichtImSystemAnmelden(QString::fromUtf8(name));
}

void programmformenAbmelden()
{
    for (const char *name : kNichtImSystem)
        vz::kl::formAnmelden(QString::fromUtf8(name), {});
    auftragDialogeAbmelden();
    toauanawAbmelden();
    glSetListenfenster({});
    glSetFormtabelle({});
    berichteAbmelden();
}

Bildschirmdienste::Bildschirmdienste(hauptfenster &fenster)
{
    m_ui.setStatusBar(fenster.statusBar());
    vz::ui::setInteraction(&m_ui);
    vz::db::installTransactionBoxGuard();
    vz::ui::setDesktop(&m_desktop);
    vz::ui::setFormRunner(&m_formen);
    vz::ui::setTransientText(&m_text);
    // Qt's dialogs in German (package qt6-translations-l10n); without the
    // file they stay English and nothing else changes
    if (m_qtTexte.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexte);
    programmformenAnmelden();
}

Bildschirmdienste::~Bildschirmdienste()
{
    programmformenAbmelden();
    QCoreApplication::removeTranslator(&m_qtTexte);
    vz::ui::setTransientText(nullptr);
    vz::ui::setFormRunner(nullptr);
    vz::ui::setDesktop(nullptr);
    vz::ui::setInteraction(nullptr);
}

void fehlendeIniMelden(Bildschirmdienste &dienste, const QString &datei)
{
    dienste.interaktion().show({vz::ui::Icon::Error, vz::ui::Buttons::Ok, QStringLiteral("Fehler"),
                                datei + QStringLiteral(" nicht vorhanden !"), vz::ui::Answer::Ok, true});
}

void programmEndeAufraeumen()
{
    glSetProgrammEnde({});
    glErrorHandlingEntfernen();
    oApp = nullptr;
}
