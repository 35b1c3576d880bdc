#include "forms/stamm/stkost.h"

#include "forms/stamm/stkostbe.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

using namespace vz::stamm;
using vz::kl::installationsWort;

namespace {

vz::db::CursorObject kostenstellen()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = QStringLiteral("kost");
    c.order = QStringLiteral("kost_1");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

} // namespace

QString stkost::wort()
{
    return installationsWort("labKost", "Kostenstelle");
}

stkost::stkost(QWidget *parent) : frmstammdaten9(QStringLiteral("stkost"), parent)
{
    setObjectName(QStringLiteral("stkost"));
    cProgrammname = QStringLiteral("stkost");
    setWindowTitle(wort());
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("kost_nr");
    DataEnvironment().cursors().append(kostenstellen());
    // the tables the detail's lookups read
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("hhst"), QStringLiteral("Cursor2")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("abam"), QStringLiteral("Cursor3")));
    InitialSelectedAlias = QStringLiteral("kost");

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // the last column, hidden, holds the key at full width
    oleListbox->setColumnCount(4);
    oleListbox->setColumnWidths(QStringLiteral("150,260,150,0"));
    oleListbox->setColumnText(1, QStringLiteral("Nummer"));
    oleListbox->setColumnText(2, QStringLiteral("Bezeichnung"));
    oleListbox->setColumnText(3, installationsWort("labUhst", "Ausgabe-Hhst."));
    oleListbox->KeySpalte = 4;
    oleListbox->setGeometry(10, 40, 580, 340);
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
}

stkost::~stkost() = default;

bool stkost::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

QString stkost::zeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    const QString nr = c->value(QStringLiteral("kost_nr")).toString();
    const QChar br = olelistbox::breakchar();
    return nr.trimmed() + br + c->value(QStringLiteral("bez")).toString().trimmed() + br
        + c->value(QStringLiteral("uhst_nr")).toString().trimmed() + br + nr.leftJustified(20);
}

bool stkost::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        tabelleWaehlen(c->alias());
        vz::db::Status s = c->setOrder(QStringLiteral("kost_1"));
        for (s = s.ok() ? c->first() : s; s.ok() && c->onRow(); s = c->skip(1))
            oleListbox->AddItem(zeile());
        if (!s.ok())
            glDatenfehler(s.error());
        if (oleListbox->ListCount() > 0) {
            oleListbox->setListIndex(0);
            emit oleListbox->Click();
        }
    } else if (pcModus == QLatin1String("B")) {
        const int z = oleListbox->ListIndex();
        if (z >= 0 && schluesselSuchen()) {
            oleListbox->setCellText(z, 2, c->value(QStringLiteral("bez")).toString().trimmed());
            oleListbox->setCellText(z, 3, c->value(QStringLiteral("uhst_nr")).toString().trimmed());
        }
    } else if (pcModus == QLatin1String("N")) {
        if (schluesselSuchen()) {
            oleListbox->setListIndex(oleListbox->AddItem(zeile()));
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

bool stkost::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    auto ort = [](const char *name, const char *tabelle) {
        return Fundstelle{QString::fromLatin1(tabelle), QStringLiteral("kost_nr"), QString::fromUtf8(name)};
    };
    const QList<Fundstelle> orte{
        ort("Aufträge", "auftkopf"),
        ort("Dispositionen", "auftdisp"),
        ort("Planungen", "auftplan"),
        ort("Objekte", "obje"),
        ort("Personen", "pers"),
        ort("Fahrzeuge und Maschinen", "fuma"),
        ort("Lieferungen", "liefbewe"),
        ort("Lieferantenrechnungen", "liefrech"),
        ort("Bestellungen", "bestbewe"),
        ort("Tourenplanungen", "tourplan"),
        ort("Anfragen", "auft"),
        Fundstelle{.tabelle = QStringLiteral("grup"), .feld = {}, .ort = QStringLiteral("Kostenstellengruppen"),
                   .gruppenart = QStringLiteral("K")},
    };
    return loeschenErlaubt(sitzung.get(), wort(), c->value(QStringLiteral("kost_nr")).toString(), orte);
}

std::unique_ptr<frmstammdatendetail> stkost::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stkostbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stkostbe>();
    return frmstammdaten9::detailErzeugen(name);
}
