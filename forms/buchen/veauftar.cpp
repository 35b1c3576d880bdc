#include "forms/buchen/veauftar.h"

#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using vz::buch::Staging;

namespace {

bool mietmodus(const QVariantList &argumente)
{
    return argumente.size() == 1 && argumente.front().toString().trimmed().toUpper() == u"MIETE";
}

Buchungsformart materialbuchungsart(bool miete)
{
    Buchungsformart a;
    a.name = QStringLiteral("veauftar");
    a.titel = miete ? QStringLiteral("Ausgangslieferscheine für Miete buchen") : QStringLiteral("Material buchen");
    a.hauptalias = QStringLiteral("auftdisp");
    a.hauptorder = QStringLiteral("auftdisp_3");
    a.teile = {QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
               QStringLiteral("oMaterial")};
    a.ohneWahlUmbuchen = true;
    a.maskenknoepfe = false;
    a.mengeUndErledigt = false;
    a.suchauswahl = QStringLiteral("Artikel,Auftrag,Alle Buchungen");
    a.suchart = 3;
    a.suchmiete = miete;
    return a;
}

} // namespace

veauftar::veauftar(const QVariantList &argumente)
    : vebucheinzel(materialbuchungsart(mietmodus(argumente))), miete(mietmodus(argumente)), m_argumente(argumente)
{
    kopfzeileAnlegen();
    resize(1100, 640);
}

veauftar::~veauftar() = default;

vz::kl::vebucharti &veauftar::material() const { return *static_cast<vz::kl::vebucharti *>(oBuchen->oMaterial); }

bool veauftar::Init()
{
    was = 0;
    if (!vebucheinzel::Init())
        return false;
    oBuchen = teilmaskeErzeugen();
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->addWidget(oBuchen, 1);
    if (!oBuchen->oMaterial) {
        glMeldung(QStringLiteral("Die Materialbuchung ist nicht vorhanden."));
        return false;
    }
    // rent is booked ahead too
    oBuchen->oDatum->zukunftErlaubt = miete;
    vz::kl::vebucharti::Regeln regeln;
    regeln.nurMaterial = true;
    regeln.miete = miete;
    regeln.mengeUndPreis = true;
    regeln.kostendetail = true;
    regeln.letzteBuchungFrage = QStringLiteral("Wollen Sie die letzte Materialbuchung übernehmen?");
    material().setRegeln(regeln);

    auto *reihe = new QWidget(this);
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    butListeDrucken = new cmdbutton(reihe);
    butListeDrucken->setObjectName(QStringLiteral("butListeDrucken"));
    butListeDrucken->setCaption(miete ? QStringLiteral("Lieferschein drucken")
                                      : QStringLiteral("\\<Materialentnahmeschein"));
    butListeDrucken->setClick([this](bool) { listeDrucken(); });
    h->addWidget(butListeDrucken);
    h->addStretch(1);
    v->addWidget(reihe);

    vz::db::Cursor *disp = hauptTabelle();
    if (!disp)
        return false;
    // rent dispositions in rent mode, else the others above status 2
    const vz::db::Condition filter =
        miete ? vz::db::Condition::eq(QStringLiteral("miete"), true)
              : vz::db::Condition::ne(QStringLiteral("miete"), true) && vz::db::Condition::gt(QStringLiteral("auftstatus"), 2);
    if (const vz::db::Status st = disp->setFilter(filter); !st)
        glDatenfehler(st.error());
    if (!miete && m_argumente.size() >= 2) {
        const QString auftNr = m_argumente.value(0).toString();
        m_dispNr = m_argumente.value(1).toInt();
        if (m_argumente.size() > 2) {
            was = 3;
        } else {
            // the key order stays the view's order
            was = hauptTabelleAuf(vz::buch::dispositionsschluessel(auftNr, m_dispNr)) ? 1 : 2;
            if (was == 1) {
                cursorfuellen();
                return true;
            }
        }
        neuAufAuftrag(auftNr);
        if (was == 3)
            lieferscheinzeile();
        return true;
    }
    aufNeuesterOeffnen(miete ? QStringLiteral("\"miete\" = ?")
                             : QStringLiteral("\"auftstatus\" = 5 AND \"ematkostbg\" <> 0 AND "
                                              "(\"miete\" IS NULL OR \"miete\" <> ?)"),
                       {true});
    return true;
}

void veauftar::lieferscheinzeile()
{
    // the delivery-note line: its date and text, the article with quantity and storage place
    const QDate datum = m_argumente.value(5).toDate();
    if (datum.isValid()) {
        oBuchen->oDatum->getDispDat->getDatum->setDatum(datum);
        oBuchen->oDatum->datumPruefen();
    }
    const QString text = m_argumente.value(6).toString();
    if (!text.isEmpty())
        oBuchen->oAuftrag->getAuft_text->setWert(text);
    vz::kl::vebucharti &teil = material();
    teil.setFreierArtikel(!m_argumente.value(7, true).toBool());
    teil.liefbwNr = m_argumente.value(8).toInt();
    teil.liefbwPos = m_argumente.value(9).toInt();
    teil.getArti_Nr->setSchluessel(m_argumente.value(2).toString());
    teil.getArti_Nr->Refresh();
    teil.artikelGewaehlt();
    const QString lort = m_argumente.value(4).toString();
    if (!lort.trimmed().isEmpty()) {
        teil.getLort_Nr->setSchluessel(lort);
        teil.getLort_Nr->Refresh();
    }
    teil.getMenge->setWert(m_argumente.value(3).toDouble());
    // the quantity check shows its notices; a refusal does not stop the line
    (void)teil.mengeVerlassen();
    teil.gesamtNeu();
    (void)teil.uebernehmen();
}

void veauftar::cursorfuellen() { hauptdispositionZeigen(); }

void veauftar::listeDrucken()
{
    // the disposition the view stands on (in new-booking mode the one shown last)
    const QString schluessel = haupttabellenschluessel();
    if (schluessel.isEmpty())
        return;
    ProjektUmgebung().set(QStringLiteral("Auft_Nr"), schluessel);
    const QString bericht = miete ? ProjektUmgebung().text(QStringLiteral("MieteLieferschein"))
                                  : ProjektUmgebung().text(QStringLiteral("MaterialEntnahmeschein"));
    vz::kl::oeffneForm(QStringLiteral("awartiau"), {bericht});
}

// ------------------------------------------------------------ saving

bool veauftar::kopfErgaenzen()
{
    const vz::db::Cursor *auft = m_entwurf->cursor(Staging::Auft);
    vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    if (!auft || !auft->onRow() || !disp || !disp->onRow())
        return true;
    const QString material = auft->value(QStringLiteral("uhst_nrmat")).toString();
    if (material.trimmed().isEmpty()
        || material.trimmed() == auft->value(QStringLiteral("uhst_nr")).toString().trimmed())
        return true;
    if (const vz::db::Status st = m_entwurf->aendern(Staging::Disp, disp->recno(), {{QStringLiteral("uhst_nr"), material}});
        !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void veauftar::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    vebucheinzel::schreiboptionen(optionen);
    // every other total stays
    optionen.summen = vz::buch::summe::Mat;
    // the material lines of the disposition replaced by the list's, numbered 1 to n
    optionen.ersetzteArten = {1, 2, 3};
    optionen.miete = miete;
    // the ledger row of the disposition's vehicle: the stored material share off, the new one on, fuel and oil
    optionen.kostenzeile = vz::buch::Schreiboptionen::Kostenzeile::Differenz;
    optionen.kostenzeilenAnteil = vz::buch::summe::Mat;
    optionen.kraftstoffUndOel = true;
}

void veauftar::nachSpeichern()
{
    if (was == 0)
        return;
    if (was == 3) // the delivery note's caller reads the disposition booked
        ProjektUmgebung().set(QStringLiteral("Disp_Nr"), m_entwurf->maske.nDisp_Nr);
    schliessenNachSpeichern();
}

// ------------------------------------------------------------ the table of forms

void veauftarAnmelden()
{
    vz::kl::vebuchartiAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veauftar"), [](const QVariantList &argumente) {
        veauftar form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
