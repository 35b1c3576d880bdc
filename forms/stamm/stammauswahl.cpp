#include "forms/stamm/stammauswahl.h"

#include "forms/stamm/angebotauswahl.h"
#include "forms/stamm/cipauswahl.h"
#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QBoxLayout>
#include <QDate>
#include <QHBoxLayout>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahltabelle;
using vz::kl::Vergleichsfeld;

namespace vz::stamm {

namespace {

Auswahlbeschreibung einfach(const char *name, const char *tabelle, const char *titel, const char *meldung,
                            bool mitRecht)
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QString::fromLatin1(name), QString::fromLatin1(tabelle),
                                                         QString::fromUtf8(titel), QString::fromUtf8(meldung));
    b.programmname = mitRecht ? b.name : QString();
    b.breiten = QStringLiteral("90,300");
    return b;
}

} // namespace

Auswahlbeschreibung lbedAuswahl()
{
    return einfach("tolbedaw", "lbed", "Auswahl Lieferbedingungen", "Es wurden keine Lieferbedingungen gefunden !",
                   true);
}

Auswahlbeschreibung zbedAuswahl()
{
    return einfach("tozbedaw", "zbed", "Auswahl Zahlungsbedingungen",
                   "Es wurden keine Zahlungsbedingungen gefunden !", true);
}

Auswahlbeschreibung tebagrupAuswahl()
{
    return einfach("totebagrupaw", "tebagrup", "Auswahl Textbausteine-Gruppen",
                   "Es wurden keine Textbaustein-Gruppen gefunden !", true);
}

Auswahlbeschreibung sakoAuswahl()
{
    Auswahlbeschreibung b =
        einfach("tosakoaw", "sako", "Auswahl Sachkonten", "Es wurden keine Sachkonten gefunden !", false);
    b.breiten = QStringLiteral("150,300");
    return b;
}

Auswahlbeschreibung firmAuswahl()
{
    Auswahlbeschreibung b =
        einfach("tofirmaw", "firm", "Auswahl Betriebe", "Es wurden keine Betriebe gefunden !", false);
    b.sternVorn = false;
    return b;
}

Auswahlbeschreibung tourAuswahl()
{
    Auswahlbeschreibung b =
        einfach("totourawneu", "tourkopf", "Auswahl Touren", "Es wurden keine Touren gefunden !", true);
    b.tabelle = Auswahltabelle::einfach(QStringLiteral("tourkopf"));
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("tour_nr"))};
    b.tabelle.namenTag.clear(); // always by number
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("tour_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed()};
    };
    return b;
}

Auswahlbeschreibung textauftAuswahl()
{
    Auswahlbeschreibung b = einfach("totextauftaw", "textauft", "Auswahl Textbausteine",
                                    "Es wurden keine Textbausteine gefunden !", false);
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("text_nr"))};
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("text_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed()};
    };
    b.sternVorn = false;
    return b;
}

} // namespace vz::stamm

// ------------------------------------------------------------ totouraw

totouraw::totouraw() : frmauswahl(QStringLiteral("totouraw"))
{
    setObjectName(QStringLiteral("totouraw"));
    setWindowTitle(QStringLiteral("Auswahl-Tour"));
    cProgrammname = QStringLiteral("TOTOURAW");
    tabellenOeffnen({QStringLiteral("tourkopf")});
    Getlistbox1->setColumnText(1, QStringLiteral("Tour"));
}

bool totouraw::Init()
{
    return alteListeOeffnen();
}

int totouraw::ListboxFuellen()
{
    Getlistbox1->ClearList();
    const auto zeilen =
        abfragen(QStringLiteral("SELECT \"bez\", \"tour_nr\" FROM {tourkopf} ORDER BY \"bez\", \"tour_nr\""));
    for (const auto &z : zeilen)
        Getlistbox1->AddItem(z.value(0).toString().trimmed() + olelistbox::breakchar() + z.value(1).toString());
    return int(zeilen.size());
}

void totouraw::Weiter()
{
    const int zeile = Getlistbox1->ListIndex();
    cReturn = zeile >= 0 ? Getlistbox1->CellText(zeile, 2) : QString();
    lAbbruch = false;
    Verlassen();
}

// ------------------------------------------------------------ tobankaw

tobankaw::tobankaw() : frmauswahl(QStringLiteral("tobankaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("tobankaw"), QStringLiteral("bank"),
                                                         QStringLiteral("Auswahl Banken"),
                                                         QStringLiteral("Es wurden keine Banken gefunden !"));
    b.programmname = b.name;
    b.tabelle = {};
    b.breiten = QStringLiteral("70,90,220,50,150,50");
    b.kopf = {QStringLiteral("BLZ"), QStringLiteral("BIC"), QStringLiteral("Bank"), QStringLiteral("PLZ"),
              QStringLiteral("Ort"), QStringLiteral("Id")};
    b.nurErsteZeile = true;
    beschreibungSetzen(b);
}

vz::kl::Suchmuster tobankaw::musterBilden() const
{
    // every mode, any number of parameters, never a leading "*"
    return vz::kl::Suchmuster::ausSuchtext(1, suchtext());
}

int tobankaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(modus == 2 ? 2 : modus == 3 ? 3 : 1);
    const auto banken = abfragen(
        QStringLiteral("SELECT \"blz\", \"blzid\", \"bic\", \"bez\", \"plz\", \"ort\" FROM {bank} ORDER BY %1")
            .arg(modus == 3 ? QStringLiteral("\"bez\", \"blz\", \"blzid\"") : QStringLiteral("\"blz\", \"blzid\"")));
    int n = 0;
    for (const auto &z : banken) {
        const QString blz = QString::number(qRound64(z.value(0).toDouble())).rightJustified(8, u' ');
        const QString id = QString::number(qRound64(z.value(1).toDouble())).rightJustified(6, u' ');
        const QString bic = z.value(2).toString(), bez = z.value(3).toString();
        const QString vergleich = modus == 2 ? vz::db::trimRight(bic) : modus == 3 ? vz::db::trimRight(bez) : blz;
        if (modus <= 3 && !suchmuster().passt(vergleich))
            continue;
        oleListbox->AddItem(QStringList{blz, bic.trimmed(), bez.trimmed(), z.value(4).toString().trimmed(),
                                        z.value(5).toString().trimmed(), id}
                                .join(olelistbox::breakchar()));
        ++n;
    }
    return n;
}

QString tobankaw::zeilenErgebnis(int zeile) const
{
    return oleListbox->CellText(zeile, 1).rightJustified(8, u' ') + oleListbox->CellText(zeile, 6).rightJustified(6, u' ');
}

// ------------------------------------------------------------ togrupaw

namespace {

QString gruppenart(const vz::kl::Auswahlform &f)
{
    return f.argument(2).toString().trimmed().toUpper();
}

} // namespace

togrupaw::togrupaw() : frmauswahl(QStringLiteral("togrupaw"))
{
    Auswahlbeschreibung b =
        Auswahlbeschreibung::einfach(QStringLiteral("togrupaw"), QStringLiteral("grup"),
                                     QStringLiteral("Auswahl Gruppen"), QString());
    b.programmname = b.name;
    b.breiten = QStringLiteral("150,300");
    b.musterAnzahlen = {4};
    b.einzelZeigen = true;
    b.nichtGefundenAus = [](const vz::kl::Auswahlform &f) {
        const QString art = gruppenart(f);
        const char *was = art == u"T"   ? "Tätigkeitsgruppen"
                          : art == u"H" ? "Haushaltsstellengruppen"
                          : art == u"O" ? "Objektgruppen"
                          : art == u"K" ? "Kostenstellengruppen"
                                        : nullptr;
        return was ? QStringLiteral("Es wurden keine %1 gefunden !").arg(QString::fromUtf8(was)) : QString();
    };
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        return c.value(QStringLiteral("typ")).toString().trimmed().toUpper() == gruppenart(f);
    };
    beschreibungSetzen(b);
}

QString togrupaw::zeilenErgebnis(int zeile) const
{
    return schluessel(zeile) + gruppenart(*this).left(1);
}

// ------------------------------------------------------------ toustcaw

toustcaw::toustcaw() : frmauswahlneu(QStringLiteral("toustcaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("toustcaw"), QStringLiteral("ustc"),
                                                         QStringLiteral("Auswahl Steuersätze"),
                                                         QStringLiteral("Es wurden keine Steuercodes gefunden !"));
    b.neueBasis = true;
    b.breiten = QStringLiteral("90,250,60,80,60");
    b.kopf = {QStringLiteral("Code"), QStringLiteral("Bezeichnung"), QStringLiteral("Satz"), QStringLiteral("ab"),
              QStringLiteral("neuer Satz")};
    b.tabelle.namenTag.clear(); // always in code order
    b.tabelle.filter = [](const vz::db::Cursor &c) {
        const QString bez = c.value(QStringLiteral("bez")).toString().trimmed().toUpper();
        return !bez.isEmpty() && !bez.startsWith(u"FREI");
    };
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        const QDate ab = c.value(QStringLiteral("abdatum")).toDate();
        return QStringList{c.value(QStringLiteral("ustc_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           mtZahlbild(c.value(QStringLiteral("prozent")).toDouble(), u"###.##").trimmed(),
                           ab.isValid() ? ab.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                           mtZahlbild(c.value(QStringLiteral("abprozent")).toDouble(), u"###.##").trimmed()};
    };
    beschreibungSetzen(b);
}

// ------------------------------------------------------------ totebaaw

totebaaw::totebaaw() : frmauswahl(QStringLiteral("totebaaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("totebaaw"), QStringLiteral("teba"),
                                                         QStringLiteral("Auswahl Textbausteine"),
                                                         QStringLiteral("Es wurden keine Textbausteine gefunden !"));
    b.programmname = b.name;
    b.tabellen.append(QStringLiteral("tebagrup"));
    b.breiten = QStringLiteral("90,300");
    b.mehrfach = true;
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        const vz::kl::suchenfeld *gruppe = static_cast<const totebaaw &>(f).getTebagrup;
        return !gruppe || gruppe->schluesselLeer()
            || vz::db::trimRight(c.value(QStringLiteral("tebagrup_nr")).toString())
            == vz::db::trimRight(gruppe->schluesselText());
    };
    beschreibungSetzen(b);

    getTebagrup = vz::kl::suchenErzeugen(QStringLiteral("suchentebagrup"), this);
    getTebagrup->setObjectName(QStringLiteral("getTebagrup"));
    auto neu = [this] {
        if (m_offen)
            neuFuellen();
    };
    getTebagrup->eigenesKlicken = [this, neu](int pnModus) {
        const bool gefunden = getTebagrup->klassenKlicken(pnModus);
        neu();
        return gefunden;
    };
    getTebagrup->eigenesLostFocus = neu;
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Gruppe"), this));
    zeile->addWidget(getTebagrup, 1);
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertLayout(0, zeile);
}

bool totebaaw::Init()
{
    m_offen = false;
    const QString gruppe = argument(2).toString();
    if (!gruppe.trimmed().isEmpty()) {
        getTebagrup->setSchluessel(gruppe.trimmed().leftJustified(10, u' '));
        getTebagrup->Refresh();
        getTebagrup->setEnabled(false);
    }
    if (!frmauswahl::Init())
        return false;
    m_offen = true;
    return true;
}

vz::kl::Suchmuster totebaaw::musterBilden() const
{
    // the callers pass a finished pattern
    return modus <= 2 ? vz::kl::Suchmuster(suchtext()) : vz::kl::Suchmuster();
}

// ------------------------------------------------------------ tokostawneu

namespace {

// A label word of the settings, its default when the setting is empty.
QString labelwort(const char *einstellung, const char *standard)
{
    const QString wort = ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed();
    return wort.isEmpty() ? QString::fromUtf8(standard) : wort;
}

} // namespace

tokostawneu::tokostawneu() : frmauswahl(QStringLiteral("tokostawneu"))
{
    const QString kost = labelwort("labKost", "Kostenstelle");
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(
        QStringLiteral("tokostawneu"), QStringLiteral("kost"), QStringLiteral("Auswahl ") + kost,
        QStringLiteral("Es wurde kein(e) ") + kost + QStringLiteral(" gefunden !"));
    b.tabelle.namenTag = QStringLiteral("kost_3");
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("kost_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           c.value(QStringLiteral("uhst_nr")).toString().trimmed(),
                           c.value(QStringLiteral("abam_nr")).toString().trimmed()};
    };
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        auto passt = [&](int stelle, const char *feld) {
            const QString wert = vz::db::trimRight(f.argument(stelle).toString());
            return wert.trimmed().isEmpty() || wert == vz::db::trimRight(c.value(QString::fromLatin1(feld)).toString());
        };
        return passt(3, "uhst_nr") && passt(4, "abam_nr");
    };
    b.breiten = QStringLiteral("150,250,120,90");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), labelwort("labUhst", "Ausgabe-Hhst."),
              labelwort("labAbam", "Amt/Abteilung")};
    b.musterAnzahlen = {};
    b.mehrfachStelle = 2;
    beschreibungSetzen(b);
}

// ------------------------------------------------------------ toaartaw

toaartaw::toaartaw() : frmauswahl(QStringLiteral("toaartaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(
        QStringLiteral("toaartaw"), QStringLiteral("aart"), QStringLiteral("Auswahl Tätigkeiten"),
        QStringLiteral("Diese Tätigkeit ist nicht vorhanden oder deaktiv !"));
    b.tabellen.append(QStringLiteral("artieinh"));
    b.tabelle.spalten = [this](const vz::db::Cursor &c) {
        const double satz = c.value(QStringLiteral("eperssatz2")).toDouble();
        return QStringList{c.value(QStringLiteral("aart_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           m_einheiten.value(qRound64(c.value(QStringLiteral("einheit")).toDouble())),
                           c.value(QStringLiteral("fumabuch")).toString(),
                           c.value(QStringLiteral("zkto_nr")).toString(),
                           satz == 0 ? QString() : mtZahlbild(satz, u"###,###.##").trimmed()};
    };
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        return !f.argument(2).toBool() || !c.value(QStringLiteral("deaktiv")).toBool();
    };
    b.breiten = QStringLiteral("90,250,90,40,90,80");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Einheit"),
              QStringLiteral("Buchung"), QStringLiteral("Konto"), QStringLiteral("Satz")};
    b.musterAnzahlen = {2, 3};
    b.mehrfachStelle = 3;
    beschreibungSetzen(b);
}

int toaartaw::ListboxFuellen()
{
    m_einheiten.clear();
    for (const auto &z : abfragen(QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh}")))
        m_einheiten.insert(qRound64(z.value(0).toDouble()), z.value(1).toString().trimmed());
    return frmauswahl::ListboxFuellen();
}

// ------------------------------------------------------------ tostraaw

tostraaw::tostraaw() : frmauswahl(QStringLiteral("tostraaw"))
{
    setObjectName(QStringLiteral("tostraaw"));
    setWindowTitle(QStringLiteral("Auswahl-Straße"));
    tabellenOeffnen({QStringLiteral("strasse"), QStringLiteral("ortsteil")});
    Getlistbox1->setColumnCount(4);
    Getlistbox1->setColumnWidths(QStringLiteral("250,200,0,0"));
    Getlistbox1->setColumnText(1, QStringLiteral("Straße"));
    Getlistbox1->setColumnText(2, QStringLiteral("Ortsteil"));
    Getlistbox1->setMultiSelect(false);
}

bool tostraaw::Init()
{
    Getlistbox1->setMultiSelect(argumente().size() >= 4 && argument(3).toBool());
    return alteListeOeffnen();
}

int tostraaw::ListboxFuellen()
{
    Getlistbox1->ClearList();
    const qlonglong ort = argument(0).toLongLong();
    const auto zeilen = abfragen(
        QStringLiteral("SELECT s.\"bez\", o.\"bez\", s.\"stra_nr\", s.\"orts_nr\", CASE WHEN o.\"orts_nr\" IS NULL THEN 0 ELSE 1 END AS mitort FROM {strasse} s "
                       "LEFT JOIN {ortsteil} o ON o.\"orts_nr\" = s.\"orts_nr\" "
                       "WHERE ? = 0 OR s.\"orts_nr\" = ? ORDER BY s.\"bez\", s.\"stra_nr\""),
        {ort, ort});
    for (const auto &z : zeilen) {
        const QString ortsteil = z.value(4).toInt() == 0 ? QStringLiteral("Ohne Ortsteil").leftJustified(30, u' ')
                                                     : z.value(1).toString().trimmed();
        Getlistbox1->AddItem(QStringList{z.value(0).toString().trimmed(), ortsteil, z.value(2).toString(),
                                         QString::number(qRound64(z.value(3).toDouble()))}
                                 .join(olelistbox::breakchar()));
    }
    return int(zeilen.size());
}

void tostraaw::Weiter()
{
    auto teil = [this](int zeile, bool ausgerichtet) {
        QString nr = Getlistbox1->CellText(zeile, 4);
        if (ausgerichtet)
            nr = nr.rightJustified(4, u' ');
        return Getlistbox1->CellText(zeile, 1) + trenner() + Getlistbox1->CellText(zeile, 2) + trenner()
            + Getlistbox1->CellText(zeile, 3) + trenner() + nr + trenner();
    };
    cReturn.clear();
    if (Getlistbox1->MultiSelect()) {
        for (int zeile = 0; zeile < Getlistbox1->ListCount(); ++zeile)
            if (Getlistbox1->ListSelect(zeile))
                cReturn += teil(zeile, false);
    } else if (Getlistbox1->ListIndex() >= 0) {
        cReturn = teil(Getlistbox1->ListIndex(), true);
    }
    lAbbruch = false;
    Verlassen();
}

// ------------------------------------------------------------ entering

void stammAuswahlAnmelden()
{
    using namespace vz::stamm;
    for (const Auswahlbeschreibung &b : {lbedAuswahl(), zbedAuswahl(), tebagrupAuswahl(), sakoAuswahl(), firmAuswahl(),
                                         tourAuswahl(), textauftAuswahl()})
        vz::kl::auswahlAnmelden(b);
    vz::kl::auswahlAnmelden<tobankaw>(QStringLiteral("tobankaw"));
    vz::kl::auswahlAnmelden<togrupaw>(QStringLiteral("togrupaw"));
    vz::kl::auswahlAnmelden<toustcaw>(QStringLiteral("toustcaw"));
    vz::kl::auswahlAnmelden<totebaaw>(QStringLiteral("totebaaw"));
    vz::kl::auswahlAnmelden<tokostawneu>(QStringLiteral("tokostawneu"));
    vz::kl::auswahlAnmelden<toaartaw>(QStringLiteral("toaartaw"));
    vz::kl::auswahlAnmelden<toangeaw>(QStringLiteral("toangeaw"));
    vz::kl::auswahlAnmelden<tocipaw>(QStringLiteral("tocipaw"));
    // the bank fields of the framework open the real list
    vz::kl::setBankauswahl([](int modus, const QString &such) { vz::kl::oeffneForm(QStringLiteral("tobankaw"), {modus, such}); });
    vz::kl::auswahlMitWertAnmelden<totouraw>(QStringLiteral("totouraw"));
    vz::kl::auswahlMitWertAnmelden<tostraaw>(QStringLiteral("tostraaw"));
}
