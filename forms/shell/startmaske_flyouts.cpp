#include "forms/shell/startmaske_flyouts.h"

#include "forms/shell/startmaske.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"

#include <QPointer>
#include <QTimer>

void startmaskeFlyoutsAnmelden()
{
    static bool angemeldet = false;
    if (angemeldet)
        return;
    angemeldet = true;
    auto dazu = [](const char *name, vz::kl::FlyoutFabrik f) { vz::kl::flyoutAnmelden(QString::fromLatin1(name), std::move(f)); };
    dazu("startmaske_heutezutun", [](QWidget *p) { return new startmaske_heutezutun(p); });
    dazu("startmaske_leistungserfassung", [](QWidget *p) { return new startmaske_leistungserfassung(p); });
    dazu("startmaske_auftraege", [](QWidget *p) { return new startmaske_auftraege(p); });
    dazu("startmaske_personen", [](QWidget *p) { return new startmaske_personen(p); });
    dazu("startmaske_fuhrpark", [](QWidget *p) { return new startmaske_fuhrpark(p); });
    dazu("startmaske_maschinen", [](QWidget *p) { return new startmaske_maschinen(p); });
    dazu("startmaske_lager", [](QWidget *p) { return new startmaske_lager(p); });
}

labstartmaske *startmaskehauptflyout::formEintrag(const QString &name, const QString &caption, const Ziel &ziel)
{
    return eintragAnlegen(name, caption, [ziel] {
        std::optional<vz::kl::SatzartSetzen> art;
        if (!ziel.fuma.isEmpty())
            art.emplace(cFumaSatzart, ziel.fuma);
        vz::kl::oeffneFormAusEintrag(ziel.form, ziel.argumente);
        art.reset();
        if (ziel.export_)
            vz::kl::einzelExportAusfuehren();
    });
}

bool startmaskehauptflyout::tabelleVorhanden(const QString &tabelle)
{
    const auto session = vz::db::currentSession();
    return session && session->tableDef(tabelle) != nullptr;
}

// ---- "Heute zu  erledigen" ---------------------------------------------------------

startmaske_heutezutun::startmaske_heutezutun(QWidget *parent)
    : startmaskehauptflyout(QStringLiteral("startmaske_heutezutun"), 2, parent)
{
    const bool planung = ProjektUmgebung().text("planung").trimmed() != QLatin1String("0");
    labstartmaske *e = formEintrag(QStringLiteral("labPlanungAuftraege"), QStringLiteral("Planung Aufträge"),
                                   {QStringLiteral("veplan"), {}, true, {}});
    e->setToolTip(QStringLiteral("Planung über Aufträge"));
    e->setEnabled(planung);

    // the request watch rests while the request take-over is open
    eintragAnlegen(QStringLiteral("labAnfragen"), QStringLiteral("Anfragen"), [this] {
        QPointer<startmaske> maske = startmaske::von(this);
        if (maske)
            maske->timerWeb->stop();
        vz::kl::oeffneFormAusEintrag(QStringLiteral("veanüb"));
        vz::kl::einzelExportAusfuehren();
        if (maske && (ProjektUmgebung().trimmedFlag("webauftrag") || ProjektUmgebung().trimmedFlag("anfragen")))
            maske->timerWeb->start();
    });
    e = formEintrag(QStringLiteral("labKontrollen"), QStringLiteral("Kontrollen"), {QStringLiteral("vektüb"), {}, true, {}});
    e->setEnabled(tabelleVorhanden(QStringLiteral("ktdb")));
    trenner();
    formEintrag(QStringLiteral("labPlanungWartung"), QStringLiteral("Planung Wartung"),
                {QStringLiteral("vefumawart"), {}, false, QStringLiteral("A")});
    e = formEintrag(QStringLiteral("labPlanungMitarbeiter"), QStringLiteral("Planung Mitarbeiter"),
                    {QStringLiteral("veplan"), {QString(), 2}, false, {}});
    e->setToolTip(QStringLiteral("Planen für Mitarbeiter, Teams, Betriebe"));
    e->setEnabled(planung);
}

// ---- "Leistungserfassung" -----------------------------------------------------------

startmaske_leistungserfassung::startmaske_leistungserfassung(QWidget *parent)
    : startmaskehauptflyout(QStringLiteral("startmaske_leistungserfassung"), 2, parent)
{
    formEintrag(QStringLiteral("labSchnellerfassung"), QStringLiteral("Schnellerfassung"),
                {QStringLiteral("veauftff"), {}, true, {}});
    formEintrag(QStringLiteral("labTeams"), QStringLiteral("Teams"), {QStringLiteral("veteze"), {}, true, {}});
    formEintrag(QStringLiteral("labPersonen"), QStringLiteral("Personen"), {QStringLiteral("veauftpe"), {}, true, {}});
    formEintrag(QStringLiteral("labFahrzeuge"), QStringLiteral("Fahrzeuge"),
                {QStringLiteral("veauftfm"), {QStringLiteral("F")}, true, {}});
    formEintrag(QStringLiteral("labMaschinen"), QStringLiteral("Maschinen"),
                {QStringLiteral("veauftfm"), {QStringLiteral("M")}, true, {}});
    formEintrag(QStringLiteral("labMaterial"), QStringLiteral("Material"), {QStringLiteral("veauftar"), {}, true, {}});
    formEintrag(QStringLiteral("labFremdrechnung"), QStringLiteral("Fremdrechnung"),
                {QStringLiteral("veauftrechue"), {}, true, {}});
    formEintrag(QStringLiteral("labMieten"), QStringLiteral("Mieten"),
                {QStringLiteral("veauftar"), {QStringLiteral("MIETE")}, false, {}});
    trenner();
    labstartmaske *e = formEintrag(QStringLiteral("labStapelerfassung"), QStringLiteral("Stapelerfassung"),
                                   {QStringLiteral("vemoko"), {}, true, {}});
    e->setEnabled(tabelleVorhanden(QStringLiteral("stapko")));
    formEintrag(QStringLiteral("labFestpreise"), QStringLiteral("Festpreise"), {QStringLiteral("veauftlv"), {}, true, {}});
    formEintrag(QStringLiteral("labTagesuebersicht"), QStringLiteral("Tagesübersicht"),
                {QStringLiteral("vepersta"), {}, false, {}});
    // the booking form: the item stays disabled while the form is open
    labstartmaske *auftraege = eintragAnlegen(QStringLiteral("labAuftraege"), QStringLiteral("Aufträge"), {});
    connect(auftraege, &labstartmaske::geklickt, this, [auftraege] {
        QPointer<labstartmaske> item = auftraege;
        item->setEnabled(false);
        vz::kl::oeffneFormAusEintrag(QStringLiteral("vebuch"));
        if (item)
            item->setEnabled(true);
        vz::kl::einzelExportAusfuehren();
    });
    e = formEintrag(QStringLiteral("labKorrekturPda"), QStringLiteral("Korrektur PDA"),
                    {QStringLiteral("vemokomob"), {}, true, {}});
    e->setEnabled(tabelleVorhanden(QStringLiteral("vrinfo")));
}

// ---- "Aufträge" ------------------------------------------------------------------------

startmaske_auftraege::startmaske_auftraege(QWidget *parent)
    : startmaskehauptflyout(QStringLiteral("startmaske_auftraege"), 2, parent)
{
    formEintrag(QStringLiteral("labAuftragsuebersicht"), QStringLiteral("Auftragsübersicht"),
                {QStringLiteral("veauftue"), {}, true, {}});
    trenner();
    formEintrag(QStringLiteral("labEinzelauftraege"), QStringLiteral("Einzelaufträge"),
                {QStringLiteral("stdaauft"), {QStringLiteral("E")}, true, {}});
    formEintrag(QStringLiteral("labDauerauftraege"), QStringLiteral("Daueraufträge"),
                {QStringLiteral("stdaauft"), {}, true, {}});
    formEintrag(QStringLiteral("labExternauftraege"), QStringLiteral("Externaufträge"),
                {QStringLiteral("stexauft"), {}, true, {}});
    formEintrag(QStringLiteral("labVazidoauftraege"), QStringLiteral("Vazidoaufträge"),
                {QStringLiteral("stdaauft"), {QStringLiteral("B")}, true, {}});
    trenner();
    formEintrag(QStringLiteral("labAuftragsgruppen"), QStringLiteral("Auftragsgruppen"),
                {QStringLiteral("stgrup"), {QStringLiteral("A")}, false, {}});
    formEintrag(QStringLiteral("labAemter"), ProjektUmgebung().text("lababam").trimmed(),
                {QStringLiteral("stabamue"), {}, false, {}});
    formEintrag(QStringLiteral("labKunden"), ProjektUmgebung().text("labkund").trimmed(),
                {QStringLiteral("stkundue"), {}, false, {}});
}

// ---- "Personal" ------------------------------------------------------------------------

startmaske_personen::startmaske_personen(QWidget *parent)
    : startmaskehauptflyout(QStringLiteral("startmaske_personen"), 2, parent)
{
    formEintrag(QStringLiteral("labPersonenuebersicht"), QStringLiteral("Personenübersicht"),
                {QStringLiteral("vepersue"), {}, true, {}});
    trenner();
    formEintrag(QStringLiteral("labPlanungUrlaub"), QStringLiteral("Planung Urlaub"), {QStringLiteral("befzpers"), {}, false, {}});
    formEintrag(QStringLiteral("labPlanungZeitmodelle"), QStringLiteral("Planung Zeitmodelle"),
                {QStringLiteral("bezmpers"), {}, false, {}});
    formEintrag(QStringLiteral("labPlanungBereitschaft"), QStringLiteral("Planung Bereitschaft"),
                {QStringLiteral("bermpers"), {}, false, {}});
    formEintrag(QStringLiteral("labUrlaubsanspruch"), QStringLiteral("Urlaubsanspruch"),
                {QStringLiteral("vevurl"), {}, false, {}});
    formEintrag(QStringLiteral("labVorverarbeitung"), QStringLiteral("Vorverarbeitung"),
                {QStringLiteral("vepevove"), {}, false, {}});
    trenner();
    formEintrag(QStringLiteral("labVerrechnungssaetze"), QStringLiteral("Verrechnungssätze"),
                {QStringLiteral("stvspe"), {}, false, {}});
    formEintrag(QStringLiteral("labKalkVerrechnung"), QStringLiteral("Kalk. Verrechnung"),
                {QStringLiteral("vevesakalk"), {}, false, {}});
    formEintrag(QStringLiteral("labTerminart"), QStringLiteral("Terminart Mitarbeiter"),
                {QStringLiteral("stwart"), {true}, false, {}});
    eintragAnlegen(QStringLiteral("labGruppen"), QStringLiteral("Gruppen"), {},
                   QStringLiteral("startmaske_personen_gruppen"));
}

// ---- "Fuhrpark" and "Maschinen" ---------------------------------------------------------

startmaske_fuhrpark::startmaske_fuhrpark(QWidget *parent)
    : startmaske_fuhrpark(QStringLiteral("startmaske_fuhrpark"), QStringLiteral("F"), parent)
{
}

startmaske_fuhrpark::startmaske_fuhrpark(const QString &klasse, const QString &art, QWidget *parent)
    : startmaskehauptflyout(klasse, 2, parent)
{
    const bool maschinen = art == QLatin1String("M");
    formEintrag(QStringLiteral("labUebersicht"), maschinen ? QStringLiteral("Maschinenübersicht")
                                                          : QStringLiteral("Fuhrparkübersicht"),
                {QStringLiteral("vefumaue"), {}, true, art});
    formEintrag(QStringLiteral("labPlanungWartung"), QStringLiteral("Planung Wartung"),
                {QStringLiteral("vefumawart"), {}, false, art});
    // the maintenance kinds of vehicles and machines; the machine panel passes nothing
    formEintrag(QStringLiteral("labWartungsarten"), QStringLiteral("Wartungsarten"),
                {QStringLiteral("stwart"), maschinen ? QVariantList() : QVariantList{false}, false, {}});
    trenner();
    formEintrag(QStringLiteral("labVerrechnungssaetze"), QStringLiteral("Verrechnungssätze"),
                {QStringLiteral("stvsfm"), {}, false, art});
    formEintrag(QStringLiteral("labKalkVerrechnung"), QStringLiteral("Kalk. Verrechnung"),
                {QStringLiteral("stfukalk"), {}, false, art});
    formEintrag(QStringLiteral("labTechnischeDaten"), QStringLiteral("Technische Daten"),
                {QStringLiteral("stfutd"), {}, false, art});
    formEintrag(QStringLiteral("labKostenerfassung"), QStringLiteral("Kostenerfassung"),
                {QStringLiteral("vefumakost"), {}, false, art});
    formEintrag(QStringLiteral("labStandKm"), QStringLiteral("Stand KM / Stunden"),
                {QStringLiteral("stfmKostKM"), {}, false, art});
    eintragAnlegen(QStringLiteral("labGruppen"), QStringLiteral("Gruppen"), {},
                   maschinen ? QStringLiteral("startmaske_maschinen_gruppen") : QStringLiteral("startmaske_fuhrpark_gruppen"));
}

startmaske_maschinen::startmaske_maschinen(QWidget *parent)
    : startmaske_fuhrpark(QStringLiteral("startmaske_maschinen"), QStringLiteral("M"), parent)
{
}

// ---- "Lager" ---------------------------------------------------------------------------

startmaske_lager::startmaske_lager(QWidget *parent) : startmaskehauptflyout(QStringLiteral("startmaske_lager"), 2, parent)
{
    formEintrag(QStringLiteral("labMaterialuebersicht"), QStringLiteral("Materialübersicht"),
                {QStringLiteral("veartiue"), {}, true, {}});
    formEintrag(QStringLiteral("labLieferscheine"), QStringLiteral("Lieferscheine / Rechnungen"),
                {QStringLiteral("veartilireue"), {}, false, {}});
    formEintrag(QStringLiteral("labBestellscheine"), QStringLiteral("Bestellscheine"),
                {QStringLiteral("stbestue"), {}, false, {}});
    // the main window shows the no-drop pointer while the opening stock is entered
    eintragAnlegen(QStringLiteral("labAnfangsbestand"), QStringLiteral("Anfangsbestand"), [this] {
        QPointer<QWidget> fenster = window();
        fenster->setCursor(Qt::ForbiddenCursor);
        vz::kl::oeffneFormAusEintrag(QStringLiteral("veartianbe"));
        if (fenster)
            fenster->unsetCursor();
    });
    formEintrag(QStringLiteral("labInventur"), QStringLiteral("Inventur"), {QStringLiteral("veartiinveue"), {}, false, {}});
    formEintrag(QStringLiteral("labAbgaenge"), QStringLiteral("Abgänge"), {QStringLiteral("veauftar"), {}, false, {}});
    trenner();
    formEintrag(QStringLiteral("labLieferanten"), QStringLiteral("Lieferanten"), {QStringLiteral("stliefue"), {}, false, {}});
    formEintrag(QStringLiteral("labKunden"), ProjektUmgebung().text("labkund").trimmed(),
                {QStringLiteral("stkundue"), {}, false, {}});
    formEintrag(QStringLiteral("labMaterial"), QStringLiteral("Material"), {QStringLiteral("starti"), {}, true, {}});
    formEintrag(QStringLiteral("labEinheiten"), QStringLiteral("Einheiten"), {QStringLiteral("startieinh"), {}, false, {}});
    eintragAnlegen(QStringLiteral("labGruppen"), QStringLiteral("Gruppen"), {},
                   QStringLiteral("startmaske_lager_gruppen"));
}
