#include "forms/stamm/stbudg.h"

#include "forms/stamm/stbudgbe.h"
#include "forms/stamm/loeschpruefung.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QLocale>

using namespace vz::stamm;
using vz::kl::installationsWort;

namespace {

vz::db::CursorObject budgets()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = QStringLiteral("budg");
    c.order = QStringLiteral("budg_1");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

} // namespace

stbudg::stbudg(const QString &art, QWidget *parent) : frmstammdaten9(QStringLiteral("stbudg"), parent), cArt(art)
{
    setObjectName(QStringLiteral("stbudg"));
    cProgrammname = QStringLiteral("stbudg");
    setWindowTitle(QStringLiteral("Budget"));
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("STR(jahr,4)+ehst_nr+uhst_nr");
    lWebSpiegeln = false;
    DataEnvironment().cursors().append(budgets());
    InitialSelectedAlias = QStringLiteral("budg");

    auto *labJahr = new labfuehrungstext(QStringLiteral("Jahr"), this);
    labJahr->setGeometry(10, 12, 40, 20);
    cboJahr = new getcombobox(this);
    cboJahr->setObjectName(QStringLiteral("cboJahr"));
    cboJahr->setSpaltenbreiten(QStringLiteral("80"));
    cboJahr->setGeometry(60, 10, 100, 22);
    connect(cboJahr, &getcombobox::interaktivGeaendert, this, [this] { MaskeFuellen(QStringLiteral("A")); });

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // the last column, hidden, holds the key: year, revenue and expense post
    oleListbox->setColumnCount(5);
    oleListbox->setColumnWidths(QStringLiteral("50,160,160,110,0"));
    oleListbox->setColumnText(1, QStringLiteral("Jahr"));
    oleListbox->setColumnText(2, installationsWort("labEhst", "Einnahme-Hhst."));
    oleListbox->setColumnText(3, installationsWort("labUhst", "Ausgabe-Hhst."));
    oleListbox->setColumnText(4, QStringLiteral("Betrag"));
    oleListbox->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    oleListbox->KeySpalte = 5;
    oleListbox->setGeometry(10, 40, 500, 340);
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
}

stbudg::~stbudg() = default;

bool stbudg::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    jahreFuellen();
    return MaskeFuellen(QStringLiteral("A"));
}

void stbudg::jahreFuellen()
{
    QList<QList<QVariant>> zeilen{{QStringLiteral("Alle")}};
    if (const auto sitzung = datensitzung()) {
        const auto r = sitzung->query(
            vz::db::Query(QStringLiteral("SELECT DISTINCT \"jahr\" FROM {budg} ORDER BY \"jahr\"")));
        if (!r)
            glDatenfehler(r.error());
        else
            for (const auto &z : r->rows)
                zeilen.append({QString::number(z.value(0).toLongLong())});
    }
    cboJahr->setZeilen(zeilen);
    cboJahr->setListIndex(1);
}

QString stbudg::zeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    const QString jahr = QString::number(c->value(QStringLiteral("jahr")).toLongLong());
    const QString ehst = c->value(QStringLiteral("ehst_nr")).toString();
    const QString uhst = c->value(QStringLiteral("uhst_nr")).toString();
    const QChar br = olelistbox::breakchar();
    return jahr + br + ehst.trimmed() + br + uhst.trimmed() + br
        + QLocale(QLocale::German).toString(c->value(QStringLiteral("ebetrag")).toDouble(), 'f', 2) + br
        + jahr.rightJustified(4) + ehst.leftJustified(20) + uhst.leftJustified(20);
}

bool stbudg::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        tabelleWaehlen(c->alias());
        const QString jahr = cboJahr->listIndex() > 1 ? cboJahr->wert().toString() : QString();
        vz::db::Status s = c->setOrder(QStringLiteral("budg_1"));
        for (s = s.ok() ? c->first() : s; s.ok() && c->onRow(); s = c->skip(1))
            if (jahr.isEmpty() || QString::number(c->value(QStringLiteral("jahr")).toLongLong()) == jahr)
                oleListbox->AddItem(zeile());
        if (!s.ok())
            glDatenfehler(s.error());
        if (oleListbox->ListCount() > 0) {
            oleListbox->setListIndex(0);
            emit oleListbox->Click();
        }
    } else if (pcModus == QLatin1String("B")) {
        const int z = oleListbox->ListIndex();
        if (z >= 0 && schluesselSuchen())
            oleListbox->setCellText(
                z, 4, QLocale(QLocale::German).toString(c->value(QStringLiteral("ebetrag")).toDouble(), 'f', 2));
    } else if (pcModus == QLatin1String("N")) {
        if (schluesselSuchen()) {
            oleListbox->setListIndex(oleListbox->AddItem(zeile()));
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

std::unique_ptr<frmstammdatendetail> stbudg::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stbudgbe"), Qt::CaseInsensitive) == 0) {
        auto d = std::make_unique<stbudgbe>();
        if (cboJahr->listIndex() > 1)
            d->vorgabeJahr = cboJahr->wert().toInt();
        return d;
    }
    return frmstammdaten9::detailErzeugen(name);
}
