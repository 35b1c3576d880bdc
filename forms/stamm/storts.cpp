#include "forms/stamm/storts.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stortsbe.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

namespace {

const QString kTabelle = QStringLiteral("ortsteil");
const QString kNummer = QStringLiteral("orts_nr");

vz::db::CursorObject ortsteile()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = kTabelle;
    c.order = QStringLiteral("ortsteil_1");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

} // namespace

storts::storts(QWidget *parent) : frmstammdaten9(QStringLiteral("storts"), parent)
{
    setObjectName(QStringLiteral("storts"));
    cProgrammname = QStringLiteral("storts");
    setWindowTitle(QStringLiteral("Ortsteile"));
    KeyTyp = QStringLiteral("N");
    KeyFeld = kNummer;
    DataEnvironment().cursors().append(ortsteile());
    InitialSelectedAlias = kTabelle;

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(2);
    oleListbox->setColumnWidths(QStringLiteral("80,360"));
    oleListbox->setColumnText(1, QStringLiteral("Nummer"));
    oleListbox->setColumnText(2, QStringLiteral("Bezeichnung"));
    oleListbox->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    oleListbox->KeySpalte = 1;
    oleListbox->setGeometry(10, 40, 470, 340);
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
}

storts::~storts() = default;

bool storts::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

QString storts::zeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    return QString::number(c->value(kNummer).toLongLong()) + olelistbox::breakchar()
        + c->value(QStringLiteral("bez")).toString().trimmed();
}

bool storts::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        tabelleWaehlen(c->alias());
        vz::db::Status s = c->setOrder(QStringLiteral("ortsteil_1"));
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
            oleListbox->setCellText(z, 1, QString::number(c->value(kNummer).toLongLong()));
            oleListbox->setCellText(z, 2, c->value(QStringLiteral("bez")).toString().trimmed());
        }
    } else if (pcModus == QLatin1String("N")) {
        if (schluesselSuchen()) {
            oleListbox->setListIndex(oleListbox->AddItem(zeile()));
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

bool storts::LoeschenTesten()
{
    const auto stelle = [](const char *tabelle, const char *ort) {
        return vz::stamm::Fundstelle{QString::fromLatin1(tabelle), kNummer, QString::fromUtf8(ort)};
    };
    return vz::stamm::loeschenErlaubt(datensitzung().get(), QStringLiteral("Ortsteil"), Key.toInt(),
                                      {stelle("strasse", "Straßen"), stelle("obje", "Objekte"),
                                       stelle("auftkopf", "Aufträge"), stelle("auftdisp", "Dispositionen"),
                                       stelle("auftplan", "Planungen"), stelle("tourplan", "Touren"),
                                       stelle("auft", "Anfragen")});
}

std::unique_ptr<frmstammdatendetail> storts::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stortsbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stortsbe>();
    return frmstammdaten9::detailErzeugen(name);
}
