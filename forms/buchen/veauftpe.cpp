#include "forms/buchen/veauftpe.h"

#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/glmeldung.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using vz::buch::Staging;

namespace {

Buchungsformart personenbuchungsart()
{
    Buchungsformart a;
    a.name = QStringLiteral("veauftpe");
    a.titel = QStringLiteral("Personen buchen");
    a.hauptalias = QStringLiteral("auftpers");
    a.hauptorder = QStringLiteral("auftpers_2");
    a.teile = {QStringLiteral("oDatum"), QStringLiteral("oAuftrag"), QStringLiteral("oTaetigkeit"),
               QStringLiteral("oPersonen")};
    a.zusatztabellen = {{QStringLiteral("auftperstest"), QStringLiteral("auftpers")}};
    a.teamtest = true;
    a.ohneWahlUmbuchen = true;
    a.suchauswahl = QStringLiteral("Alle,Auftrag,Person,Alle Buchungen");
    return a;
}

QString code(const QString &s) { return s.trimmed().toUpper(); }

// The key of a staff line in tag auftpers_1: order 20, number 6, person 10, line 6.
QString staffschluessel(const QString &auftNr, int dispNr, const QString &persNr, int lfdNr)
{
    return vz::buch::dispositionsschluessel(auftNr, dispNr) + persNr.leftJustified(10, u' ', true)
           + QString::number(lfdNr).rightJustified(6, u' ');
}

} // namespace

veauftpe::veauftpe(const QVariantList &argumente) : vebucheinzel(personenbuchungsart()), m_argumente(argumente)
{
    auto *v = new QVBoxLayout(this);
    auto *kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("kopf"));
    auto *h = new QHBoxLayout(kopf);
    h->setContentsMargins(0, 0, 0, 0);
    labIntegriert->setParent(kopf);
    h->addWidget(labIntegriert, 1);
    if (labAendernNeu)
        h->addWidget(labAendernNeu);
    v->addWidget(kopf);
    resize(1100, 760);
}

veauftpe::~veauftpe() = default;

vz::kl::vebuchpers &veauftpe::personen() const { return *static_cast<vz::kl::vebuchpers *>(oBuchen->oPersonen); }

bool veauftpe::Init()
{
    Was = 0;
    if (!vebucheinzel::Init())
        return false;
    oBuchen = teilmaskeErzeugen();
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->addWidget(oBuchen, 1);
    if (!oBuchen->oPersonen) {
        glMeldung(QStringLiteral("Die Personenbuchung ist nicht vorhanden."));
        return false;
    }
    // the buttons to the other booking forms of the shown disposition
    auto *reihe = new QWidget(this);
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [&](const char *name, const char *caption, const char *tip, void (veauftpe::*aktion)()) {
        auto *b = new cmdbutton(reihe);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tip));
        b->setClick([this, aktion](bool) { (this->*aktion)(); });
        h->addWidget(b);
    };
    knopf("butFahrzeuge", "\\<Fahrzeuge", "Buchen Fahrzeuge", &veauftpe::fahrzeugebuchen);
    knopf("butMaschinen", "\\<Maschinen", "Buchen Maschinen", &veauftpe::maschinenbuchen);
    knopf("butArtikel", "\\<Artikel", "Buchen Matieral", &veauftpe::materialbuchen);
    v->addWidget(reihe);

    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return false;
    if (m_argumente.size() >= 4) {
        const QString auftNr = m_argumente.value(0).toString();
        const QString schluessel = staffschluessel(auftNr, m_argumente.value(1).toInt(),
                                                   m_argumente.value(2).toString(), m_argumente.value(3).toInt());
        // the key order stays the view's order
        if (const vz::db::Status st = zeilen->setOrder(QStringLiteral("auftpers_1")); !st)
            glDatenfehler(st.error());
        const auto gefunden = zeilen->seek(schluessel);
        Was = gefunden && *gefunden ? 1 : 2;
        if (Was == 2) {
            neu();
            // the given order taken over as if typed
            vz::kl::suchenfeld *auftrag = oBuchen->oAuftrag->getAuft_Nr;
            auftrag->setText(auftNr.leftJustified(20, u' ', true));
            auftrag->klicken(1);
            return true;
        }
        cursorfuellen();
        return true;
    }
    if (!letzteGebuchteZeile()) {
        lNavButton = false;
        lSpeichernButton = false;
        lVerwerfenButton = false;
        lLoeschenButton = false;
    }
    if (zeilen->onRow() && !zeilen->value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty())
        cursorfuellen();
    Refresh();
    return true;
}

bool veauftpe::letzteGebuchteZeile()
{
    vz::db::Cursor *zeilen = hauptTabelle();
    const auto sitzung = datensitzung();
    // the newest staff line in the view's order whose disposition has status 5, in one statement
    const auto r = sitzung->query(vz::db::Query(QStringLiteral(
        "SELECT p.\"auft_nr\", p.\"disp_nr\", p.\"pers_nr\", p.\"lfd_nr\" FROM {auftpers} p JOIN {auftdisp} d "
        "ON d.\"auft_nr\" = p.\"auft_nr\" AND d.\"disp_nr\" = p.\"disp_nr\" WHERE d.\"auftstatus\" = 5 "
        "ORDER BY p.\"dispdat\" DESC NULLS LAST, p.\"pers_nr\" DESC, p.\"auft_nr\" DESC, p.\"disp_nr\" DESC, "
        "p.\"vz_recno\" DESC LIMIT 1")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        // none: the oldest staff line
        if (const vz::db::Status st = zeilen->first(); !st)
            glDatenfehler(st.error());
        return false;
    }
    const auto &z = r->rows.front();
    return zeileSuchen(staffschluessel(z.value(0).toString(), z.value(1).toInt(), z.value(2).toString(),
                                       z.value(3).toInt()));
}

bool veauftpe::zeileSuchen(const QString &schluessel, bool praefix)
{
    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return false;
    tabelleWaehlen(zeilen->alias());
    const QString order = zeilen->order();
    bool ok = false;
    if (vz::db::Status st = zeilen->setOrder(QStringLiteral("auftpers_1")); !st)
        glDatenfehler(st.error());
    else if (const auto gefunden = zeilen->seek(schluessel, praefix ? vz::db::SeekMode::Prefix : vz::db::SeekMode::Exact,
                                                 false);
             !gefunden)
        glDatenfehler(gefunden.error());
    else
        ok = *gefunden;
    // back in the view's order, on the row found
    if (order.compare(QStringLiteral("auftpers_1"), Qt::CaseInsensitive) != 0)
        if (const vz::db::Status st = zeilen->setOrder(order); !st)
            glDatenfehler(st.error());
    return ok;
}

QString veauftpe::zeilenschluessel() const
{
    const vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen || !zeilen->onRow())
        return QString();
    return staffschluessel(zeilen->value(QStringLiteral("auft_nr")).toString(),
                           zeilen->value(QStringLiteral("disp_nr")).toInt(),
                           zeilen->value(QStringLiteral("pers_nr")).toString(),
                           zeilen->value(QStringLiteral("lfd_nr")).toInt());
}

void veauftpe::cursorfuellen()
{
    vz::db::Cursor *zeilen = hauptTabelle();
    if (!zeilen)
        return;
    tabelleWaehlen(zeilen->alias());
    if (zeilen->isDeleted() && !zeilen->bof())
        (void)zeilen->skip(-1);
    if (!zeilen->onRow()) {
        dispositionLaden(QString());
        return;
    }
    m_persNr = zeilen->value(QStringLiteral("pers_nr")).toString();
    m_lfdNr = zeilen->value(QStringLiteral("lfd_nr")).toInt();
    dispositionLaden(vz::buch::dispositionsschluessel(zeilen->value(QStringLiteral("auft_nr")).toString(),
                                                      zeilen->value(QStringLiteral("disp_nr")).toInt()));
    personZeigen(m_persNr);
    tabelleWaehlen(zeilen->alias());
}

void veauftpe::personZeigen(const QString &persNr)
{
    vz::kl::vebuchpers &p = personen();
    for (int z = 0; z < p.oleListbox->ListCount(); ++z)
        if (code(p.oleListbox->CellText(z, 1)) == code(persNr)) {
            p.oleListbox->setListIndex(z);
            p.maskefuellen();
            return;
        }
}

// ------------------------------------------------------------ saving

bool veauftpe::teamtesten()
{
    const auto w = m_entwurf->werte();
    if (!w) {
        glDatenfehler(w.error());
        return false;
    }
    qsizetype zeilen = 0;
    for (const vz::buch::Entwurfszeile &p : w->pers)
        if (p.zustand != vz::buch::zustand::Geloescht)
            ++zeilen;
    if (zeilen > 1) {
        glMeldung(QStringLiteral("Diese Buchung wurde mit der Teambuchen-Maske erzeugt!") + QChar(u'\r')
                  + QStringLiteral("Sie kann auch nur von dort aus geändert werden."));
        Team = true;
        return false;
    }
    return true;
}

bool veauftpe::vorSpeichern()
{
    // a shown booking of the team entry is changed there only
    if (!ModusNeu && Was == 0 && !teamtesten())
        return false;
    if (!personen().personNrLeer())
        return true;
    const auto w = m_entwurf->werte();
    if (w)
        for (const vz::buch::Entwurfszeile &p : w->pers)
            if (p.zustand != vz::buch::zustand::Geloescht)
                return true;
    glMeldung(QStringLiteral("Sie müssen eine Person erfassen !"));
    personen().getPers_Nr->textfeld()->setFocus();
    return false;
}

bool veauftpe::kopfErgaenzen()
{
    const auto w = m_entwurf->werte();
    if (!w) {
        glDatenfehler(w.error());
        return false;
    }
    double stunden = 0;
    for (const vz::buch::Entwurfszeile &p : w->pers)
        if (p.zustand != vz::buch::zustand::Geloescht && p.zustand != vz::buch::zustand::Anzeige)
            stunden += p.zahl("anzstd");
    vz::db::Cursor *disp = m_entwurf->cursor(Staging::Disp);
    if (const vz::db::Status st = m_entwurf->aendern(Staging::Disp, disp->recno(), {{QStringLiteral("dispanzstd"), stunden}});
        !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void veauftpe::schreiboptionen(vz::buch::Schreiboptionen &optionen) const
{
    using Optionen = vz::buch::Schreiboptionen;
    vebucheinzel::schreiboptionen(optionen);
    // the other totals (vehicles, machines, material, fixed prices, outside invoices) stay
    optionen.summen = vz::buch::summe::Pers | vz::buch::summe::Zus;
    optionen.zuschlagAusSlotwerten = true;
    // the ledger row: the stored staff cost off, the new one on
    optionen.kostenzeile = Optionen::Kostenzeile::Differenz;
    optionen.kostenzeilenAnteil = vz::buch::summe::Pers;
    optionen.dispFelder = {QStringLiteral("dispanzstd")};
    optionen.planSchliessen = true;
    // the done box: order, dispositions and request on the booking day, the order's plans done
    optionen.abschlussdatum = Optionen::Abschlussdatum::Buchungstag;
    optionen.abschlussMitPlaenen = true;
}

void veauftpe::gespeichertPositionieren(const vz::buch::Entwurfswerte &werte, int dispNr)
{
    // the person booked: the staff row this save wrote, else the line shown
    QString persNr = m_persNr;
    for (const vz::buch::Entwurfszeile &p : werte.pers)
        if (p.zustand == vz::buch::zustand::Neu || p.zustand == vz::buch::zustand::Geaendert) {
            persNr = p.text("pers_nr");
            break;
        }
    zeileSuchen(vz::buch::dispositionsschluessel(werte.auft.text("auft_nr"), dispNr)
                    + persNr.leftJustified(10, u' ', true),
                true);
}

void veauftpe::nachSpeichern()
{
    if (Was != 0) {
        // opened on one line or for one new line: done
        schliessenNachSpeichern();
        return;
    }
    cursorfuellen();
}

void veauftpe::dispositionZeigen(const QString &schluessel)
{
    // the first staff line of the picked disposition; without one the shown line stays
    vz::db::Cursor *zeilen = hauptTabelle();
    const qint64 vorher = zeilen ? zeilen->recno() : 0;
    if (!zeileSuchen(schluessel.left(26), true)) {
        glMeldung(QStringLiteral("Zu dieser Disposition ist keine Personalbuchung vorhanden."));
        if (zeilen && vorher != 0)
            (void)zeilen->go(vorher);
    }
    cursorfuellen();
}

void veauftpe::nachUmbuchen(const QString &neuerSchluessel)
{
    // the same person's line on the new disposition
    zeileSuchen(neuerSchluessel.left(26) + m_persNr.leftJustified(10, u' ', true)
                + QString::number(m_lfdNr).rightJustified(6, u' '));
    cursorfuellen();
}

// ------------------------------------------------------------ other booking forms

void veauftpe::fahrzeugebuchen()
{
    buchungsformOeffnen(QStringLiteral("veauftfm"), {QStringLiteral("F")});
}

void veauftpe::maschinenbuchen()
{
    buchungsformOeffnen(QStringLiteral("veauftfm"), {QStringLiteral("M")});
}

void veauftpe::materialbuchen()
{
    buchungsformOeffnen(QStringLiteral("veauftar"));
}

// ------------------------------------------------------------ the table of forms

void veauftpeAnmelden()
{
    vz::kl::vebuchpersAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veauftpe"), [](const QVariantList &argumente) {
        veauftpe form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
