#include "klassen/projekt/startmaskeflyouts.h"

#include "programs/bhutil46/bhfaktura.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/transienttext.h"
#include "programs/umgebung/umgebung.h"

using vz::kl::oeffneFormAusEintrag;

namespace {

// A click that opens a form with the arguments given.
std::function<void()> form(const char *name, QVariantList argumente = {})
{
    return [n = QString::fromUtf8(name), a = std::move(argumente)] { oeffneFormAusEintrag(n, a); };
}

std::function<void()> rechnung(const char *art)
{
    return [a = QString::fromLatin1(art)] { bhBuchungFakturieren(QString(), a); };
}

} // namespace

void vz::kl::projektFlyoutsAnmelden()
{
    static bool angemeldet = false;
    if (angemeldet)
        return;
    angemeldet = true;
    auto dazu = [](const char *name, FlyoutFabrik f) { flyoutAnmelden(QString::fromLatin1(name), std::move(f)); };
    dazu("startmaske_abrechnung", [](QWidget *p) { return new startmaske_abrechnung(p); });
    dazu("systemmaske_haushalt", [](QWidget *p) { return new systemmaske_haushalt(p); });
    dazu("startmaske_fuhrpark_gruppen", [](QWidget *p) { return new startmaske_fuhrpark_gruppen(p); });
    dazu("startmaske_maschinen_gruppen", [](QWidget *p) { return new startmaske_maschinen_gruppen(p); });
    dazu("systemmaske_allgemein_orte", [](QWidget *p) { return new systemmaske_allgemein_orte(p); });
    dazu("startmaske_auftraege_gruppen", [](QWidget *p) { return new startmaske_auftraege_gruppen(p); });
    dazu("startmaske_stammdaten", [](QWidget *p) { return new startmaske_stammdaten(p); });
    dazu("startmaske_personen_gruppen", [](QWidget *p) { return new startmaske_personen_gruppen(p); });
    dazu("startmaske_lager_gruppen", [](QWidget *p) { return new startmaske_lager_gruppen(p); });
}

startmaske_abrechnung::startmaske_abrechnung(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_abrechnung"), 2, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Rechnungsübersicht"), form("syreru"));
    trenner();
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Einzelrechnung"), rechnung("E"));
    eintragAnlegen(QStringLiteral("labMenue2_3"), QStringLiteral("Sammelrechnung"), rechnung("S"));
    eintragAnlegen(QStringLiteral("labMenue2_4"), QStringLiteral("Externrechnung"), rechnung("X"));
    trenner();
    eintragAnlegen(QStringLiteral("labMenue2_5"), QStringLiteral("Export Schnittstellen"), form("veexporgko"));
    eintragAnlegen(QStringLiteral("Labstartmaske1"), QStringLiteral("Mietrechnung"), form("vemietfakt"));
    eintragAnlegen(QStringLiteral("Labstartmaske2"), QStringLiteral("Vazido Gemeinkosten"), rechnung("B"));
}

systemmaske_haushalt::systemmaske_haushalt(QWidget *parent)
    : startmaskeflyout(QStringLiteral("systemmaske_haushalt"), 2, parent)
{
    const QString hhst = ProjektUmgebung().text("labUhst").trimmed() + QStringLiteral(" / ")
        + ProjektUmgebung().text("labEhst").trimmed();
    eintragAnlegen(QStringLiteral("labMenue2_1"), ProjektUmgebung().text("labAbam").trimmed(), form("stabamue"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), hhst, form("sthhst"));
    eintragAnlegen(QStringLiteral("labMenue2_5"), QStringLiteral("Budget"), form("stbudg", {QStringLiteral("E")}));
    eintragAnlegen(QStringLiteral("Labstartmaske2"), QStringLiteral("Gruppen"), form("stgrup", {QStringLiteral("K")}));
    eintragAnlegen(QStringLiteral("Labstartmaske4"), QStringLiteral("Sachkonten"), form("stsako"));
    eintragAnlegen(QStringLiteral("Labstartmaske14"), ProjektUmgebung().text("labKost").trimmed(), form("stkost"));
    eintragAnlegen(QStringLiteral("Labstartmaske1"), hhst + QStringLiteral(" - Gruppen"),
                   form("stgrup", {QStringLiteral("H")}));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske7"), QStringLiteral("Kennzahlen ändern Doppik"), form("vedoppik"));
}

namespace {

std::function<void()> fmgp(const char *art)
{
    return [a = QString::fromLatin1(art)] {
        vz::kl::SatzartSetzen s(cFmgpSatzart, a);
        oeffneFormAusEintrag(QStringLiteral("stfmgp"));
    };
}

} // namespace

startmaske_fuhrpark_gruppen::startmaske_fuhrpark_gruppen(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_fuhrpark_gruppen"), 3, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Teams"), form("sttefm"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Fzg. Gruppen"), fmgp("F"));
}

startmaske_maschinen_gruppen::startmaske_maschinen_gruppen(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_maschinen_gruppen"), 3, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Teams"), form("sttefm"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Maschinen Gruppen"), fmgp("M"));
}

systemmaske_allgemein_orte::systemmaske_allgemein_orte(QWidget *parent)
    : startmaskeflyout(QStringLiteral("systemmaske_allgemein_orte"), 3, parent)
{
    const QString objekt = ProjektUmgebung().text("labObje").trimmed();
    eintragAnlegen(QStringLiteral("labMenue2_3"), QStringLiteral("Ortsteile"), form("storts"));
    eintragAnlegen(QStringLiteral("labMenue2_4"), QStringLiteral("Strassen"), form("ststra"));
    eintragAnlegen(QStringLiteral("labMenue2_5"), objekt, form("stobje"));
    // what a form queued for the mobile devices goes out before the panel shows
    vz::kl::einzelExportAusfuehren();
    eintragAnlegen(QStringLiteral("Labstartmaske2"), objekt + QStringLiteral(" - Gruppen"),
                   form("stgrup", {QStringLiteral("O")}));
    eintragAnlegen(QStringLiteral("Labstartmaske1"), QStringLiteral("Umlageobjekte"), form("tavrin_mobje"));
    eintragAnlegen(QStringLiteral("Labstartmaske3"), QStringLiteral("Objekt-Kataster"), form("veobjeaart"));
}

startmaske_auftraege_gruppen::startmaske_auftraege_gruppen(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_auftraege_gruppen"), 3, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Auftragsgruppen"), form("stgrup", {QStringLiteral("A")}));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Auftragsarten"),
                   [] { vz::ui::transientText().showAndWait(QStringLiteral("Auftragsarten")); });
}

startmaske_stammdaten::startmaske_stammdaten(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_stammdaten"), 2, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), ProjektUmgebung().text("labKund").trimmed(), form("stkundue"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Lieferanten"), form("stliefue"));
    eintragAnlegen(QStringLiteral("labMenue2_3"), QStringLiteral("Festpreise / LV"), [] {
        projektumgebung &env = ProjektUmgebung();
        env.set(QStringLiteral("toawkey"), QStringLiteral("F"));
        oeffneFormAusEintrag(QStringLiteral("stkarbue"));
        env.set(QStringLiteral("toawkey"), QString());
    });
    eintragAnlegen(QStringLiteral("labMenue2_4"), QStringLiteral("Touren"), form("sttour"));
    eintragAnlegen(QStringLiteral("labMenue2_5"), QStringLiteral("Inventar"), [] {
        vz::kl::SatzartSetzen s(cFumaSatzart, QStringLiteral("I"));
        oeffneFormAusEintrag(QStringLiteral("stfuma"));
    });
    eintragAnlegen(QStringLiteral("Labstartmaske1"), ProjektUmgebung().text("labAbam").trimmed(), form("stabamue"));
    eintragAnlegen(QStringLiteral("Labstartmaske3"), QStringLiteral("Festpreis-Gruppen"), form("stkarbgrup"));
    trenner();
    labstartmaske *lv = eintragAnlegen(QStringLiteral("Labstartmaske2"), QStringLiteral("Auftrag( / Objekt LV"),
                                       form("veleve", {QString()}));
    lv->setToolTip(QStringLiteral("Leistungsverzeichnis"));
}

startmaske_personen_gruppen::startmaske_personen_gruppen(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_personen_gruppen"), 3, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Teams"), form("sttepe"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Lohngruppen"), form("stlogp"));
    eintragAnlegen(QStringLiteral("labMenue2_3"), QStringLiteral("Personengruppen"), form("stpegp"));
}

startmaske_lager_gruppen::startmaske_lager_gruppen(QWidget *parent)
    : startmaskeflyout(QStringLiteral("startmaske_lager_gruppen"), 3, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Materialgruppen"), form("startigrup"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Lager"), form("stlage"));
    eintragAnlegen(QStringLiteral("labMenue2_3"), QStringLiteral("Lagerorte"), form("stlort"));
}
