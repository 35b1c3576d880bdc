#include "forms/buchen/veauftfm.h"

#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebuchfuma.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/umgebung/umgebung.h"

#include <QVBoxLayout>

using vz::buch::Staging;

namespace {

QString kindOf(const QVariantList &argumente)
{
    return argumente.value(0).toString().trimmed().toUpper() == u"F" ? QStringLiteral("F") : QStringLiteral("M");
}

Buchungsformart fahrzeugbuchungsart(const QString &satzart)
{
    Buchungsformart a;
    a.name = QStringLiteral("veauftfm");
    a.titel = satzart == u"F" ? QStringLiteral("Fahrzeuge buchen") : QStringLiteral("Maschinen buchen");
    a.hauptalias = QStringLiteral("auftdisp");
    a.hauptorder = QStringLiteral("auftdisp_3");
    a.teile = {QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
               QStringLiteral("oFahrzeuge")};
    a.ohneWahlUmbuchen = true;
    a.maskenknoepfe = false;
    a.mengeUndErledigt = false;
    a.suchauswahl = QStringLiteral("Fahrzeug,Auftrag,Alle Buchungen");
    a.suchart = satzart == u"F" ? 1 : 2;
    a.suchsatzart = satzart;
    a.planfrage = QStringLiteral("Soll die Planung zu diesem Auftrag auf Status Erledigt gesetzt werden?");
    // the planned-job pick of the dispositions planned for an order
    a.planEinstellung = QStringLiteral("AufträgeDisponieren");
    // the header's posts, office and customer
    a.kopfposten = vz::kl::vebuchauftrag::Postenregeln{};
    return a;
}

// The total of a kind (`summe::` bit and column).
unsigned summenbit(const QString &satzart) { return satzart == u"F" ? vz::buch::summe::Fuhr : vz::buch::summe::Mas; }

} // namespace

veauftfm::veauftfm(const QVariantList &argumente)
    : vebucheinzel(fahrzeugbuchungsart(kindOf(argumente))), satzart(kindOf(argumente)), m_argumente(argumente)
{
    kopfzeileAnlegen();
    resize(1100, 640);
}

veauftfm::~veauftfm() = default;

vz::kl::vebuchfuma &veauftfm::fahrzeuge() const { return *static_cast<vz::kl::vebuchfuma *>(oBuchen->oFahrzeuge); }

bool veauftfm::Init()
{
    Was = 0;
    nAnzStdPers = 0;
    if (!vebucheinzel::Init())
        return false;
    oBuchen = teilmaskeErzeugen();
    static_cast<QVBoxLayout *>(layout())->addWidget(oBuchen, 1);
    if (!oBuchen->oFahrzeuge) {
        glMeldung(QStringLiteral("Die Fahrzeugbuchung ist nicht vorhanden."));
        return false;
    }
    suchbereichAnlegen();
    vz::kl::vebuchfuma &teil = fahrzeuge();
    teil.setSatzart(satzart, satzart == u"F" ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine"));
    teil.letzteBuchungFrage = QStringLiteral("Wollen Sie die letzte Fahrzeugbuchung übernehmen?");
    // the condition program runs before the save, not per line
    teil.hookJeZeile = false;
    teil.pauschalEineStunde = true;
    // a vehicle gone before the booking date is refused, in the entry and as the disposition's vehicle
    teil.abgangAblehnen = true;
    teil.fahrzeugWechseln = true;
    oBuchen->oTaetigkeit->abgangAblehnen = true;
    oBuchen->oAuftrag->arbeitErledigtHinweis = true;
    // a planned job fills the booking in hand
    oBuchen->oAuftrag->planInDieBuchung = true;
    // hours and hours with km: the disposition's staff hours (0 unless opened on a disposition)
    teil.vorgabeJeVerrechnungsart = true;

    vz::db::Cursor *disp = hauptTabelle();
    if (!disp)
        return false;
    if (m_argumente.size() >= 3) {
        const QString auftNr = m_argumente.value(1).toString();
        // the key order stays the view's order
        Was = hauptTabelleAuf(vz::buch::dispositionsschluessel(auftNr, m_argumente.value(2).toInt())) ? 1 : 2;
        if (Was == 2) {
            neuAufAuftrag(auftNr);
            return true;
        }
        // opened on its disposition: posts, office and customer stay as booked
        oBuchen->oAuftrag->postenSperren();
        nAnzStdPers = disp->value(QStringLiteral("dispanzstd")).toDouble();
        teil.vorgabeStunden = nAnzStdPers;
        cursorfuellen();
        return true;
    }
    const QString summe = satzart == u"F" ? QStringLiteral("efuhrkostbg") : QStringLiteral("emaskostbg");
    aufNeuesterOeffnen(QStringLiteral("\"auftstatus\" = 5 AND \"%1\" <> 0").arg(summe), {});
    return true;
}

void veauftfm::cursorfuellen() { hauptdispositionZeigen(); }

void veauftfm::suchbereichAnlegen()
{
    using Feld = vz::kl::buchungssuche::Feld;
    const int art = satzart == u"F" ? 1 : 2;
    // the dispositions of the date with a total of the kind; by order or by vehicle from the date on
    const auto aufruf = [this, art](Feld feld, int modus, const QString &text, const QDate &datum) {
        using Aufruf = vz::kl::buchungssuche::Aufruf;
        if (feld == Feld::Datum)
            return Aufruf{QStringLiteral("toauftdispaw"), {5, datum, art}};
        if (feld == Feld::Auftrag)
            return Aufruf{QStringLiteral("toauftdispaw"), {modus, text, art, datum, false, true}};
        return Aufruf{QStringLiteral("toauftfumaaw"), {modus, text, datum, satzart, true}};
    };
    suchbereich = new vz::kl::buchungssuche(
        QStringLiteral("getSuchenAuftFuma"), QStringLiteral("suchenauftfuma"), QString(),
        QStringLiteral("Nummer+<ENTER> = Suchen nach Buchungen mit Fzg-Nummer,   Text+<STRG+ENTER> = Suchen nach "
                       "Fzg-Bezeichnung und Auftragstext"),
        26, aufruf, this);
    // the shown booking's entries are not dropped without the question
    suchbereich->gewaehlt = [this](const QString &schluessel) {
        return (!oBuchen || oBuchen->speicherFrage()) && hauptdispositionWaehlen(schluessel);
    };
    static_cast<QVBoxLayout *>(layout())->addWidget(suchbereich);
}

void veauftfm::dispositionZeigen(const QString &schluessel) { hauptdispositionWaehlen(schluessel); }

// ------------------------------------------------------------ saving

bool veauftfm::kopfErgaenzen()
{
    const QString programm = ProjektUmgebung().text(QStringLiteral("VEAUFTFM_VorSpeichern")).trimmed();
    if (programm.isEmpty())
        return true;
    return glBedingungsprogramm(glHookOrdner(), programm,
                                {satzart, m_entwurf->maske.cAuft_Nr.trimmed(),
                                 QString::number(m_entwurf->maske.nDisp_Nr)});
}

void veauftfm::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    vebucheinzel::schreiboptionen(optionen);
    // the other kind's total (and every other total) stays
    optionen.summen = summenbit(satzart);
    // the ledger row of the disposition's vehicle: the stored share of the kind off, the new one on
    optionen.kostenzeile = vz::buch::Schreiboptionen::Kostenzeile::Differenz;
    optionen.kostenzeilenAnteil = summenbit(satzart);
}

void veauftfm::nachSpeichern()
{
    // opened on one disposition or for one new booking: done
    if (Was != 0)
        schliessenNachSpeichern();
}

// ------------------------------------------------------------ the table of forms

void veauftfmAnmelden()
{
    vz::kl::vebuchfumaAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veauftfm"), [](const QVariantList &argumente) {
        veauftfm form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
