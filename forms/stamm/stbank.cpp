#include "forms/stamm/stbank.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stbankbe.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

namespace {

vz::db::CursorObject banken()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = QStringLiteral("bank");
    c.order = QStringLiteral("bank_1");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

QString feld(const vz::db::Cursor &c, const char *name)
{
    return c.value(QString::fromLatin1(name)).toString().trimmed();
}

} // namespace

stbank::stbank(QWidget *parent) : frmstammdaten9(QStringLiteral("stbank"), parent)
{
    setObjectName(QStringLiteral("stbank"));
    cProgrammname = QStringLiteral("stbank");
    setWindowTitle(QStringLiteral("Banken"));
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("STR(blz,8)+STR(blzid,6)");
    DataEnvironment().cursors().append(banken());
    InitialSelectedAlias = QStringLiteral("bank");

    getSuche = new gettext30(this);
    getSuche->setObjectName(QStringLiteral("getSuche"));
    getSuche->setToolTip(QStringLiteral("Suche nach Bankleitzahl, BIC oder Bezeichnung"));
    getSuche->setGeometry(10, 12, 200, 22);
    connect(getSuche, &geteingabefeld::interaktivGeaendert, this, [this] { MaskeFuellen(QStringLiteral("A")); });

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(6);
    oleListbox->setColumnWidths(QStringLiteral("70,40,90,180,80,0"));
    oleListbox->setColumnText(1, QStringLiteral("BLZ"));
    oleListbox->setColumnText(2, QStringLiteral("ID"));
    oleListbox->setColumnText(3, QStringLiteral("BIC"));
    oleListbox->setColumnText(4, QStringLiteral("Bezeichnung"));
    oleListbox->setColumnText(5, QStringLiteral("Ort"));
    oleListbox->KeySpalte = 6;
    oleListbox->setGeometry(10, 40, 470, 340);
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
}

stbank::~stbank() = default;

QString stbank::schluessel(const QVariant &blz, const QVariant &blzid)
{
    return QString::number(blz.toLongLong()).rightJustified(8, u' ')
        + QString::number(blzid.toLongLong()).rightJustified(6, u' ');
}

bool stbank::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

QString stbank::zeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    const QChar t = olelistbox::breakchar();
    return QString::number(c->value(QStringLiteral("blz")).toLongLong()) + t
        + QString::number(c->value(QStringLiteral("blzid")).toLongLong()) + t + feld(*c, "bic") + t + feld(*c, "bez")
        + t + feld(*c, "ort") + t + schluessel(c->value(QStringLiteral("blz")), c->value(QStringLiteral("blzid")));
}

bool stbank::passt() const
{
    const QString text = getSuche->text().trimmed();
    if (text.isEmpty())
        return true;
    const vz::db::Cursor *c = hauptTabelle();
    return QString::number(c->value(QStringLiteral("blz")).toLongLong()).startsWith(text)
        || feld(*c, "bic").startsWith(text, Qt::CaseInsensitive) || feld(*c, "bez").contains(text, Qt::CaseInsensitive);
}

bool stbank::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        tabelleWaehlen(c->alias());
        vz::db::Status s = c->setOrder(QStringLiteral("bank_1"));
        for (s = s.ok() ? c->first() : s; s.ok() && c->onRow(); s = c->skip(1))
            if (passt())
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
            const QStringList teile = zeile().split(olelistbox::breakchar());
            for (int i = 0; i < teile.size(); ++i)
                oleListbox->setCellText(z, i + 1, teile[i]);
        }
    } else if (pcModus == QLatin1String("N")) {
        if (schluesselSuchen()) {
            oleListbox->setListIndex(oleListbox->AddItem(zeile()));
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

bool stbank::LoeschenTesten()
{
    if (!schluesselSuchen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    const QVariant blz = c->value(QStringLiteral("blz"));
    const QVariant id = c->value(QStringLiteral("blzid"));
    const auto stelle = [&id](const char *tabelle, const char *ort) {
        return vz::stamm::Fundstelle{QString::fromLatin1(tabelle), QStringLiteral("blz"), QString::fromUtf8(ort),
                                     QStringLiteral("blzid"), id};
    };
    return vz::stamm::loeschenErlaubt(datensitzung().get(), QStringLiteral("Bank"), blz,
                                      {stelle("kund", "Kunden"), stelle("lief", "Lieferanten"),
                                       stelle("pers", "Personal")});
}

std::unique_ptr<frmstammdatendetail> stbank::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stbankbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stbankbe>();
    return frmstammdaten9::detailErzeugen(name);
}
