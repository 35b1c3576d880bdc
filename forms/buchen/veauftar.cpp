#include "forms/buchen/veauftar.h"

#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/schnellerfassunganlagen.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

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
    // the header's posts, office and customer
    a.kopfposten = vz::kl::vebuchauftrag::Postenregeln{};
    return a;
}

// The order's material expense post where it keeps one apart from its
// expense post, else empty.
QString eigenerMaterialposten(const QVariant &uhstNr, const QVariant &uhstNrMat)
{
    const QString material = uhstNrMat.toString();
    return material.trimmed().isEmpty() || material.trimmed() == uhstNr.toString().trimmed() ? QString() : material;
}

QString eigenerMaterialposten(vz::db::Session &sitzung, const QString &auftNr)
{
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT \"uhst_nr\", \"uhst_nrmat\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {vz::db::trimRight(auftNr)}));
    if (!r || r->rows.isEmpty())
        return QString();
    return eigenerMaterialposten(r->rows.front().value(0), r->rows.front().value(1));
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
    // the scanner batch's hand-over, kept for every order taken over
    if (const QString toaw = ProjektUmgebung().text(QStringLiteral("ToAwKey")); toaw.contains(u'#'))
        cMobilPara = toaw;
    if (!vebucheinzel::Init())
        return false;
    oBuchen = teilmaskeErzeugen();
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->addWidget(oBuchen, 1);
    if (!oBuchen->oMaterial) {
        glMeldung(QStringLiteral("Die Materialbuchung ist nicht vorhanden."));
        return false;
    }
    // the installation's closing inventory and its postal code's rules
    vz::buch::Schnellerfassungsanlage anlage;
    if (const auto sitzung = datensitzung()) {
        const auto info = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"abinvedat\", \"plz\" FROM {info}")));
        if (info && !info->rows.isEmpty()) {
            m_inventur = info->rows.front().value(0).toDate();
            anlage = vz::buch::schnellerfassungsanlage(vz::installationAus(info->rows.front().value(1)));
        }
    }
    m_dispositionenPruefen = anlage.dispositionenPruefen;
    // a disposition vehicle gone before the booking date is refused; an order with its work done is named
    oBuchen->oTaetigkeit->abgangAblehnen = true;
    oBuchen->oAuftrag->arbeitErledigtHinweis = true;
    // a planned job fills the booking in hand
    oBuchen->oAuftrag->planInDieBuchung = true;
    // rent is booked ahead too
    oBuchen->oDatum->zukunftErlaubt = miete;
    vz::kl::vebucharti::Regeln regeln;
    regeln.mehrfach = true;
    regeln.mengenmaske = anlage.mengeDreiDezimalen ? QStringLiteral("99,999.999") : QStringLiteral("999,999.99");
    bool ok = false;
    const int nachkomma = ProjektUmgebung().text(QStringLiteral("LagerMaterialNK")).trimmed().toInt(&ok);
    regeln.preismaske = QStringLiteral("###,###.") + QString(ok ? std::clamp(nachkomma, 0, 6) : 2, u'#');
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
    Cmdhelp1 = new cmdbutton(reihe);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setCaption(QStringLiteral("?"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setFocusPolicy(Qt::NoFocus);
    Cmdhelp1->setClick([](bool) { vz::kl::hilfeDokumentOeffnen(QStringLiteral("03_LE_Material.pdf")); });
    h->addWidget(Cmdhelp1);
    v->addWidget(reihe);
    suchbereichAnlegen(v);

    // an activity whose vehicle rule is "P" books on a person
    vz::kl::vebuchtaetigkeit *taetigkeit = oBuchen->oTaetigkeit;
    taetigkeit->personFeldAnlegen();
    connect(taetigkeit, &vz::kl::vebuchtaetigkeit::fahrzeugregelGewaehlt, this,
            [this](const QString &fumabuch) { fahrzeugregel(fumabuch); });
    connect(oBuchen->oAuftrag, &vz::kl::vebuchauftrag::auftragUebernommen, this, [this] {
        materialpostenZeigen();
        mobilUebernehmen();
    });
    // leaving the date field: the closing inventory's rule with its notice
    getdatum *datum = oBuchen->oDatum->getDispDat->getDatum;
    datum->zusatzValid = [this, pruefen = datum->zusatzValid] {
        if (pruefen && !pruefen())
            return false;
        testendatum(true);
        return true;
    };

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
            if (was == 1 && !eigenerMaterialposten(*datensitzung(), auftNr).isEmpty())
                was = 4;
            if (was == 1) {
                // opened on its disposition: posts, office and customer stay as booked
                oBuchen->oAuftrag->postenSperren();
                cursorfuellen();
                return true;
            }
        }
        const vz::db::RowValues vorlage = was == 4 ? disp->row() : vz::db::RowValues();
        neuAufAuftrag(auftNr);
        if (was == 3)
            lieferscheinzeile();
        if (was == 4)
            vorlageUebernehmen(vorlage);
        return true;
    }
    aufNeuesterOeffnen(miete ? QStringLiteral("\"miete\" = ?")
                             : QStringLiteral("\"auftstatus\" = 5 AND \"ematkostbg\" <> 0 AND "
                                              "(\"miete\" IS NULL OR \"miete\" <> ?)"),
                       {true});
    return true;
}

void veauftar::suchbereichAnlegen(QVBoxLayout *v)
{
    using Feld = vz::kl::buchungssuche::Feld;
    // the material bookings of the date; by order or article from the date on (rent lines in rent mode)
    const auto aufruf = [this](Feld feld, int modus, const QString &text, const QDate &datum) {
        using Aufruf = vz::kl::buchungssuche::Aufruf;
        if (feld == Feld::Datum)
            return Aufruf{QStringLiteral("toauftartiaw"), {5, QStringLiteral("*"), datum, miete}};
        if (feld == Feld::Auftrag)
            return Aufruf{QStringLiteral("toauftdispaw"), {modus, text, 3, datum, miete, true}};
        return Aufruf{QStringLiteral("toauftartiaw"), {modus, text, datum, miete, false, true}};
    };
    suchbereich = new vz::kl::buchungssuche(
        QStringLiteral("getSuchenAuftArti"), QStringLiteral("suchenauftarti"), QString(),
        QStringLiteral("Nummer+<ENTER> = Suchen nach Buchungen mit Artikelnummer,   Text+<STRG+ENTER> = Suchen nach "
                       "Artikelbezeichnung und Auftragstext"),
        26, aufruf, this);
    // the shown booking's entries are not dropped without the question
    suchbereich->gewaehlt = [this](const QString &schluessel) {
        return (!oBuchen || oBuchen->speicherFrage()) && hauptdispositionWaehlen(schluessel);
    };
    v->addWidget(suchbereich);
}

void veauftar::dispositionZeigen(const QString &schluessel) { hauptdispositionWaehlen(schluessel); }

void veauftar::vorlageUebernehmen(const vz::db::RowValues &vorlage)
{
    // the header, date and text of the given disposition (the order's taken over first); its lines stay with it
    vz::db::RowValues werte;
    for (const char *f : {"dispdat", "text", "obje_nr", "stra_nr", "orts_nr", "kost_nr", "aart_nr", "fuma_nr",
                          "satzart", "pers_nr", "ehst_nr", "abam_nr", "kund_nr"})
        werte.insert(QString::fromLatin1(f), vorlage.value(QString::fromLatin1(f)));
    if (vz::db::Cursor *d = m_entwurf->cursor(Staging::Disp); d && d->onRow())
        if (const vz::db::Status st = d->replace(werte); !st)
            glDatenfehler(st.error());
    // shown with order and date locked
    oBuchen->oAuftrag->MaskeFuellen();
    oBuchen->oDatum->MaskeFuellen();
    oBuchen->oTaetigkeit->MaskeFuellen();
    testendatum(false);
}

void veauftar::mobilUebernehmen()
{
    // order # date # object # activity: the date (kept), a given object and activity as if typed
    const QStringList teile = cMobilPara.split(u'#');
    if (teile.size() < 2)
        return;
    const QDate datum = QDate::fromString(teile.value(1).trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (datum.isValid()) {
        oBuchen->oDatum->getDispDat->getDatum->setDatum(datum);
        if (oBuchen->oDatum->datumPruefen())
            testendatum(true);
    }
    // a given number taken as if typed
    const auto alsGetippt = [](vz::kl::suchenfeld *feld, const QString &nr) {
        if (nr.isEmpty())
            return;
        feld->setSchluessel(nr);
        feld->setText(nr);
        feld->klicken(1);
    };
    alsGetippt(oBuchen->oAuftrag->getObje_Nr, teile.value(2).trimmed());
    alsGetippt(oBuchen->oTaetigkeit->getAart_Nr, teile.value(3).trimmed());
}

void veauftar::fahrzeugregel(const QString &fumabuch)
{
    // "P": work clothing only (the lookup's restriction "ak")
    material().getArti_Nr->setEigenschaft(QStringLiteral("ak"), fumabuch == u"P");
}

void veauftar::testendatum(bool meldung)
{
    vz::kl::suchenfeld *artikel = material().getArti_Nr;
    artikel->setEigenschaft(QStringLiteral("NichtLagerArtikel"), false);
    const QDate datum = oBuchen->oDatum->datum();
    if (miete || !datum.isValid() || !m_inventur.isValid() || datum > m_inventur)
        return;
    // the date stays; only articles not kept in stock and free text lines
    artikel->setEigenschaft(QStringLiteral("NichtLagerArtikel"), true);
    if (meldung)
        glMeldung(QStringLiteral("Das Buchungsdatum liegt vor dem Datum der Abschluß-Inventur!\rSie können keine "
                                 "Lagerartikel mit Bestandsführung vor diesem Datum buchen !"));
}

bool veauftar::unmodal()
{
    if (!vebucheinzel::unmodal())
        return false;
    // a stock-taking in progress: an inventory document not yet closed
    if (const auto sitzung = datensitzung()) {
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT COUNT(*) FROM {liefkopf} WHERE \"art\" = 4 AND (\"status\" IS NULL OR "
                           "\"status\" <> 9) AND (\"lsnr\" IS NULL OR TRIM(\"lsnr\") = '')")));
        if (!r)
            glDatenfehler(r.error());
        else if (!r->rows.isEmpty() && r->rows.front().value(0).toInt() > 0)
            glMeldung(QStringLiteral("Zur Zeit wird eine Inventur durchgeführt!\rBedenken Sie, dass Buchungen den "
                                     "Lagerbestand verändern könnten!"));
    }
    return true;
}

bool veauftar::QueryUnload()
{
    if (m_dispositionenPruefen)
        bhDispCheck();
    return vebucheinzel::QueryUnload();
}

void veauftar::neu()
{
    vebucheinzel::neu();
    if (oBuchen)
        testendatum(false);
}

void veauftar::lieferscheinzeile()
{
    // the delivery-note line: its date and text, the article with quantity and storage place
    const QDate datum = m_argumente.value(5).toDate();
    if (datum.isValid()) {
        oBuchen->oDatum->getDispDat->getDatum->setDatum(datum);
        if (oBuchen->oDatum->datumPruefen())
            testendatum(true);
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
    // the quantity check shows its notices; a refusal does not stop the line;
    // a refused take-over has shown its message
    teil.mengeVerlassen();
    teil.gesamtNeu();
    teil.uebernehmen();
}

void veauftar::materialpostenZeigen()
{
    const vz::db::Cursor *auft = m_entwurf->cursor(Staging::Auft);
    if (!oBuchen || !oBuchen->oAuftrag->getUHhst || !auft || !auft->onRow())
        return;
    const QString material =
        eigenerMaterialposten(auft->value(QStringLiteral("uhst_nr")), auft->value(QStringLiteral("uhst_nrmat")));
    if (material.isEmpty())
        return;
    oBuchen->oAuftrag->getUHhst->setSchluessel(material);
    oBuchen->oAuftrag->getUHhst->Refresh();
}

void veauftar::cursorfuellen()
{
    hauptdispositionZeigen();
    materialpostenZeigen();
    if (oBuchen) {
        fahrzeugregel(oBuchen->oTaetigkeit->fahrzeugregel());
        testendatum(false);
    }
}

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
    const QString material =
        eigenerMaterialposten(auft->value(QStringLiteral("uhst_nr")), auft->value(QStringLiteral("uhst_nrmat")));
    if (material.isEmpty())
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
    // the person of an activity whose vehicle rule is "P"
    optionen.dispFelder = {QStringLiteral("pers_nr")};
    // a delivery-note line: its receipt and its link to the disposition in the same save
    if (was == 3 && m_argumente.value(8).toLongLong() != 0) {
        vz::buch::Schreiboptionen::Lieferscheinzeile zeile;
        zeile.beleg = m_argumente.value(8).toLongLong();
        zeile.position = m_argumente.value(9).toInt();
        zeile.datum = m_argumente.value(5).toDate();
        optionen.lieferscheinzeile = zeile;
    }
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
