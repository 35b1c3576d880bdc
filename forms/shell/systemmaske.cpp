/*
 * Builds the start mask of the system program from tables of entries, each tying a caption to an
 * action or to the name of a further flyout. The mask registers the flyout factories first and
 * then creates its main entries, which refer to those flyouts by name. Most clicks go through the
 * helper form(), which turns a form name and arguments into a callable; entries that need a check,
 * a date or a follow-up step use their own lambda. Two values pass between entries and forms
 * through shared state: the global dZeitwertvortrag and the setting toRepoSeek.
 */
#include "forms/shell/systemmaske.h"

#include "klassen/glbutton/bilder.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/core/clock.h"
#include "programs/bhutil46/bhuservorjahre.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glrechte.h"
#include "programs/umgebung/umgebung.h"

QDate dZeitwertvortrag;

namespace {

// A click that opens a form with the arguments given.
std::function<void()> form(const char *name, QVariantList argumente = {})
{
    // Name and arguments are copied into the closure, because the click comes long after the
    // flyout's constructor has returned. The closure does not change them, so every click passes
    // the same arguments.
    return [n = QString::fromUtf8(name), a = std::move(argumente)] { vz::kl::oeffneFormAusEintrag(n, a); };
}

// The closes of the month overview need its full program right (without a
// session the form itself decides).
bool monatsuebersichtVoll()
{
    // Any level other than Voll gets the message and false, so a caller has nothing more to tell
    // the user and can simply return.
    const auto sitzung = vz::db::currentSession();
    if (!sitzung || glProgrammRecht(*sitzung, QStringLiteral("vepeab")) == Programmrecht::Voll)
        return true;
    glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
    return false;
}

// A date of the installation record (invalid without one).
QDate infoDatum(const char *feld)
{
    const auto sitzung = vz::db::currentSession();
    if (!sitzung)
        return {};
    // The field name becomes part of the SQL text as an identifier and is not a bound value, so
    // callers pass column names written in the code, such as "pbisdat". A failed query, an empty
    // table and a NULL field all end in an invalid date; with several rows the first one counts.
    auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"%1\" FROM {info}").arg(QLatin1String(feld))));
    return r && !r->rows.isEmpty() ? r->rows.front().value(0).toDate() : QDate();
}

// The same, and afterwards the single export a form queued for the mobile
// devices.
std::function<void()> formMitExport(const char *name)
{
    // The export call has to stay second: the form is what queues the export, so the reverse order
    // would find nothing from this click.
    return [n = QString::fromUtf8(name)] {
        vz::kl::oeffneFormAusEintrag(n);
        vz::kl::einzelExportAusfuehren();
    };
}

} // namespace

void systemmaskeFlyoutsAnmelden()
{
    // One flag for the whole process, so a second mask does not register the factories again. It
    // is set before the registrations, which makes a nested call return at once.
    static bool angemeldet = false;
    if (angemeldet)
        return;
    angemeldet = true;
    vz::kl::projektFlyoutsAnmelden();
    // The string is the key that hauptEintrag and eintragAnlegen name as their flyout; renaming it
    // here means renaming it there too. The lambda creates the flyout when it is called, with the
    // parent it is given.
    vz::kl::flyoutAnmelden(QStringLiteral("systemmaske_allgemein"),
                           [](QWidget *p) { return new systemmaske_allgemein(p); });
    vz::kl::flyoutAnmelden(QStringLiteral("systemmaske_allgemein_taetigkeiten"),
                           [](QWidget *p) { return new systemmaske_allgemein_taetigkeiten(p); });
    vz::kl::flyoutAnmelden(QStringLiteral("systemmaske_zeitvorgaben"),
                           [](QWidget *p) { return new systemmaske_zeitvorgaben(p); });
    vz::kl::flyoutAnmelden(QStringLiteral("systemmaske_systemprogramme"),
                           [](QWidget *p) { return new systemmaske_systemprogramme(p); });
}

// ------------------------------------------------------------ the mask

systemmaske::systemmaske(QWidget *parent) : startmaskebasis(parent)
{
    // Comes before the entries below, which refer to the flyouts by name.
    systemmaskeFlyoutsAnmelden();
    // The object name is not the class name; a search by object name has to ask for "Startmaske".
    setObjectName(QStringLiteral("Startmaske"));
    Labfuehrungstext1->setCaption(QStringLiteral("Einstellungen"));
    labUser->setCaption(QStringLiteral("Benutzer"));

    labJahr = new labfuehrungstext(QStringLiteral("Wirtschaftsjahr"), this);
    labJahr->setObjectName(QStringLiteral("labJahr"));
    labJahr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboBuchungsJahr = new cbobuchungsjahr(this);
    cboBuchungsJahr->setObjectName(QStringLiteral("cboBuchungsJahr"));
    // Neither Tab nor a click moves the keyboard focus to the year list.
    cboBuchungsJahr->setFocusPolicy(Qt::NoFocus);
    // the system program's switch: no second login, no version check, no
    // preprocessing; the current-year flag after the preprocessing state
    cboBuchungsJahr->regeln.anmelden = false;
    cboBuchungsJahr->regeln.versionPruefen = false;
    cboBuchungsJahr->regeln.vorverarbeitung = vz::kl::JahreswechselRegeln::Vorverarbeitung::Nie;
    cboBuchungsJahr->regeln.lfdJahr = vz::kl::JahreswechselRegeln::LfdJahr::Vorverarbeitet;

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    const QIcon logo = vz::kl::knopfBild(QStringLiteral("start_system.gif"));
    if (!logo.isNull()) {
        const QList<QSize> groessen = logo.availableSizes();
        // An icon that reports no sizes is drawn at 320 x 240. If the picture is missing
        // altogether, the label keeps an empty pixmap and Resize() reserves the same 320 x 240 for
        // it.
        imgLogo->setPixmap(logo.pixmap(groessen.isEmpty() ? QSize(320, 240) : groessen.first()));
    }
    imgLogo->show();

    hauptEintrag(QStringLiteral("labMenue1_1"), QStringLiteral("Allgemein"), QStringLiteral("systemmaske_allgemein"));
    hauptEintrag(QStringLiteral("Labstartmaske2"), QStringLiteral("Haushalt"), QStringLiteral("systemmaske_haushalt"));
    hauptEintrag(QStringLiteral("Labstartmaske3"), QStringLiteral("Zeitvorgaben"),
                 QStringLiteral("systemmaske_zeitvorgaben"));
    hauptEintrag(QStringLiteral("Labstartmaske5"), QStringLiteral("System"), QStringLiteral("systemmaske_systemprogramme"));
    eintragsLuecke();
    // This entry has no flyout: the empty name stands in its place and the click runs glShutdown
    // directly.
    hauptEintrag(QStringLiteral("Labstartmaske12"), QStringLiteral("Beenden"), QString(), [] { glShutdown(); });
}

systemmaske::~systemmaske() = default;

bool systemmaske::Init()
{
    // The list is filled before it is enabled, so the user cannot open it while it is still empty.
    // Resize() then places the list, its label and the picture.
    cboBuchungsJahr->fuellen();
    cboBuchungsJahr->setEnabled(true);
    Resize();
    return true;
}

void systemmaske::Resize()
{
    startmaskebasis::Resize();
    if (!cboBuchungsJahr)
        return; // still in the base's construction
    // The list keeps 10 pixels from the right edge and the label 10 pixels from the list. At a
    // width of 1000 the list starts at 910 and the label at 780. raise() puts both above siblings
    // that overlap them.
    cboBuchungsJahr->setGeometry(width() - 10 - 80, 10, 80, 24);
    cboBuchungsJahr->raise();
    labJahr->setGeometry(cboBuchungsJahr->x() - 10 - 120, 10, 120, 24);
    labJahr->raise();
    const QSize bild = imgLogo->pixmap().isNull() ? QSize(320, 240) : imgLogo->pixmap().size();
    // The picture sits at the lower right, but the left bound leaves room for two flyout columns
    // and the upper bound keeps it below the head. With a window of 1000 x 700 and a picture of
    // 320 x 240 the right-hand terms give 640 and 400. In a small window the bounds win, and the
    // picture runs over the right or lower edge instead of covering the entries.
    imgLogo->setGeometry(qMax(flyoutLinks + 2 * startmaskeflyout::breite + 40, width() - 40 - bild.width()),
                         qMax(kopfHoehe + 40, height() - 60 - bild.height()), bild.width(), bild.height());
}

void systemmaske::benutzer()
{
    vz::kl::oeffneForm(QStringLiteral("stuserue"));
    projektumgebung &env = ProjektUmgebung();
    // The setting is looked at after the form call, since the form leaves its request there.
    // Blanks around it are ignored, but upper and lower case count.
    if (env.text(QStringLiteral("toRepoSeek")).trimmed() == QLatin1String("VORJAHR")) {
        // Emptied before the copy runs, so this request cannot start a second copy at the next
        // visit.
        env.set(QStringLiteral("toRepoSeek"), QString());
        bhUserVorjahre();
    }
}

// ------------------------------------------------------------ the flyouts

systemmaske_allgemein::systemmaske_allgemein(QWidget *parent)
    : startmaskeflyout(QStringLiteral("systemmaske_allgemein"), 2, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Betrieb"), form("stfirm"));
    // An empty action together with a flyout name makes the entry lead to the third level instead
    // of opening a form.
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Tätigkeiten"), {},
                   QStringLiteral("systemmaske_allgemein_taetigkeiten"));
    // The second half of the caption is the setting labObje as it stands when the flyout is built;
    // a later change shows up once the flyout is built anew.
    eintragAnlegen(QStringLiteral("labMenue2_3"),
                   QStringLiteral("Ortsteile / ") + ProjektUmgebung().text("labObje").trimmed(), {},
                   QStringLiteral("systemmaske_allgemein_orte"));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske4"), QStringLiteral("Umsatzsteuercodes"), form("stustc"));
    eintragAnlegen(QStringLiteral("Labstartmaske5"), QStringLiteral("Zahlungsbedingungen"), form("stzbed"));
    eintragAnlegen(QStringLiteral("Labstartmaske6"), QStringLiteral("Lieferbedingungen"), form("stlbed"));
    eintragAnlegen(QStringLiteral("Labstartmaske7"), QStringLiteral("Banken"), form("stbank"));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske8"), QStringLiteral("Textbausteine-Gruppen"), form("sttebagrup"));
    eintragAnlegen(QStringLiteral("Labstartmaske9"), QStringLiteral("Textbausteine"), form("stteba"));
    eintragAnlegen(QStringLiteral("Labstartmaske10"), QStringLiteral("Rückmeldestati"), form("ststat"));
    eintragAnlegen(QStringLiteral("Labstartmaske11"), QStringLiteral("Artikeleinheiten"), form("startieinh"));
    trenner();
    // Goes through benutzer() and not through form("stuserue"), because the plain form call would
    // leave out the copy into the previous years.
    eintragAnlegen(QStringLiteral("Labstartmaske12"), QStringLiteral("Benutzer"), [] { systemmaske::benutzer(); });
}

systemmaske_allgemein_taetigkeiten::systemmaske_allgemein_taetigkeiten(QWidget *parent)
    : startmaskeflyout(QStringLiteral("systemmaske_allgemein_taetigkeiten"), 3, parent)
{
    // Uses the variant with the export; the groups below need no export and use the plain form().
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Tätigkeiten"), formMitExport("staartue"));
    eintragAnlegen(QStringLiteral("Labstartmaske1"), QStringLiteral("Tätigkeitsgruppen"),
                   form("stgrup", {QStringLiteral("T")}));
}

systemmaske_zeitvorgaben::systemmaske_zeitvorgaben(QWidget *parent)
    : startmaskeflyout(QStringLiteral("systemmaske_zeitvorgaben"), 2, parent)
{
    eintragAnlegen(QStringLiteral("labMenue2_1"), QStringLiteral("Zeitmodelle"), form("stzmod"));
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Tagesmodelle"), form("stztag"));
    eintragAnlegen(QStringLiteral("labMenue2_4"), QStringLiteral("Zeitkonten"), form("stzkto"));
    eintragAnlegen(QStringLiteral("labMenue2_5"), QStringLiteral("Zeitkontensummen"), form("stzktosumm"));
    eintragAnlegen(QStringLiteral("Labstartmaske1"), QStringLiteral("Pausenmodelle"), form("stzpau"));
    eintragAnlegen(QStringLiteral("Labstartmaske2"), QStringLiteral("Zeitraster"), form("stzras"));
    eintragAnlegen(QStringLiteral("Labstartmaske13"), QStringLiteral("Stempelregeln"), form("stzkar"));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske3"), QStringLiteral("Sondertage"), form("stzson"));
    eintragAnlegen(QStringLiteral("Labstartmaske4"), QStringLiteral("Sondertage-Gruppen"), form("stzsongrup"));
    eintragAnlegen(QStringLiteral("Labstartmaske5"), QStringLiteral("Auftragszuschläge"), form("stlobe"));
    eintragAnlegen(QStringLiteral("Labstartmaske6"), QStringLiteral("Saldenvorträge"), [] {
        const QDate heute = vz::Clock::today();
        // The earlier value is kept and put back after the call, so the date holds for the
        // duration of this call and a nested run does not wipe the outer one's date.
        const QDate vorher = dZeitwertvortrag;
        // Year and month of today with day 1: on the 17th of a month the form gets the 1st of that
        // same month. Today comes from vz::Clock, not from QDate, so the program's own clock
        // decides.
        dZeitwertvortrag = QDate(heute.year(), heute.month(), 1);
        vz::kl::oeffneFormAusEintrag(QStringLiteral("vevsal"));
        dZeitwertvortrag = vorher;
    });
    eintragAnlegen(QStringLiteral("Labstartmaske12"), QStringLiteral("Kalendarium"), form("stzkal"));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske10"), QStringLiteral("Periodenabschluss"), [] {
        // The right is tested first, so a user without it sees neither the calendar nor the
        // question.
        if (!monatsuebersichtVoll())
            return;
        // The calendar is given the stored pbisdat as its date. An invalid result ends the entry,
        // and the short-circuit of || then keeps the question from appearing without a date.
        const QDate datum = vz::kl::kalenderWaehlen(infoDatum("pbisdat"));
        if (!datum.isValid()
            || !glFrageJN(QStringLiteral("Soll der Periodenabschluss zum ") + datum.toString(QStringLiteral("dd.MM.yyyy")) +
                              QStringLiteral(" durchgeführt werden?")))
            return;
        // The arguments go by position: true, the chosen date and two empty texts. The yearly
        // close below calls the same form with the same order.
        vz::kl::oeffneFormAusEintrag(QStringLiteral("vepeab"), {true, datum, QString(), QString()});
    });
    eintragAnlegen(QStringLiteral("Labstartmaske11"), QStringLiteral("Jahresabschluss Arbeitszeitkonten"), [] {
        // Unlike the period close, this entry has no calendar and no question; the date comes
        // straight from jaabdatum. The additional fifth argument true is what sets the call apart
        // from the period close.
        if (monatsuebersichtVoll())
            vz::kl::oeffneFormAusEintrag(QStringLiteral("vepeab"), {true, infoDatum("jaabdatum"), QString(), QString(), true});
    });
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske7"), QStringLiteral("Rufbereitschaftstage"), form("strtag"));
    eintragAnlegen(QStringLiteral("Labstartmaske8"), QStringLiteral("Rufbereitschaftsmodelle"), form("strmod"));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske9"), QStringLiteral("TVöD-Lohnjournal"), form("velohnjour"));
    trenner();
    // the booking period and the weekly close; "Weiter" needs the full right of vepebu
    eintragAnlegen(QStringLiteral("labBuchungszeitraum"), QStringLiteral("Buchungszeitraum"), form("vepebu"));
    // Same form as the entry above; the argument "WZ" is the whole difference between the two
    // calls.
    eintragAnlegen(QStringLiteral("labWochenabschluss"), QStringLiteral("Wochenabschluss"), form("vepebu", {QStringLiteral("WZ")}));
}

systemmaske_systemprogramme::systemmaske_systemprogramme(QWidget *parent)
    : startmaskeflyout(QStringLiteral("systemmaske_systemprogramme"), 2, parent)
{
    // Every entry of this flyout is a plain form() call; no step here checks a right or asks a
    // question before it.
    eintragAnlegen(QStringLiteral("labMenue2_2"), QStringLiteral("Auftragsnummern anlegen"), form("stanum"));
    eintragAnlegen(QStringLiteral("labMenue2_5"), QStringLiteral("Aufträge nachberechnen"), form("syaunare"));
    eintragAnlegen(QStringLiteral("Labstartmaske1"), QStringLiteral("Auftragsnummern ändern"), form("staaen"));
    eintragAnlegen(QStringLiteral("Labstartmaske4"), QStringLiteral("Schlüsselfelder ändern"), form("sykeyaend"));
    trenner();
    eintragAnlegen(QStringLiteral("Labstartmaske14"), QStringLiteral("Zeitkonten prüfen"), form("syzwtest"));
    eintragAnlegen(QStringLiteral("Labstartmaske7"), QStringLiteral("Buchungen prüfen"), form("syaucheck"));
    eintragAnlegen(QStringLiteral("labReorganisation"), QStringLiteral("Datenbank reorganisieren"), form("syreorg"));
    eintragAnlegen(QStringLiteral("labExportWebauftrag"), QStringLiteral("Export Webauftrag"), form("veexposql1", {QStringLiteral("AUFT")}));
    trenner();
    eintragAnlegen(QStringLiteral("labBerichte"), QStringLiteral("Berichte"), form("strepoue"));
    eintragAnlegen(QStringLiteral("Labstartmaske8"), QStringLiteral("Programmeinstellungen"), form("syoption"));
    eintragAnlegen(QStringLiteral("labImportieren"), QStringLiteral("Importieren"), form("veimpo"));
    eintragAnlegen(QStringLiteral("labSchnittstellen"), QStringLiteral("Schnittstellen"), form("glimex"));
}
