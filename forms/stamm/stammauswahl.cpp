#include "forms/stamm/stammauswahl.h"

#include "klassen/glauswahl/getlistbox.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"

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
    vz::kl::auswahlMitWertAnmelden<totouraw>(QStringLiteral("totouraw"));
    vz::kl::auswahlMitWertAnmelden<tostraaw>(QStringLiteral("tostraaw"));
}
