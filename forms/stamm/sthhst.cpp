#include "forms/stamm/sthhst.h"

#include "forms/stamm/sthhstbe.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

using namespace vz::stamm;
using vz::kl::installationsWort;

namespace {

const QString kTabelle = QStringLiteral("hhst");

vz::db::CursorObject haushaltsstellen()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = kTabelle;
    c.order = QStringLiteral("hhst_1");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

} // namespace

QList<QPair<QString, QString>> sthhst::arten()
{
    return {{QStringLiteral("E"), installationsWort("labEhst", "Einnahme-Hhst.")},
            {QStringLiteral("U"), installationsWort("labUhst", "Ausgabe-Hhst.")},
            {QStringLiteral("A"), installationsWort("labAhst", "Ausgabe-Hhst.") + QStringLiteral(" (A)")},
            {QStringLiteral("B"), QStringLiteral("B-Haushaltsstelle")}};
}

sthhst::sthhst(QWidget *parent) : frmstammdaten9(QStringLiteral("sthhst"), parent)
{
    setObjectName(QStringLiteral("sthhst"));
    cProgrammname = QStringLiteral("sthhst");
    setWindowTitle(installationsWort("labUhst", "Ausgabe-Hhst.") + QStringLiteral(" / ") + installationsWort("labEhst", "Einnahme-Hhst."));
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("typ+hhst_nr");
    DataEnvironment().cursors().append(haushaltsstellen());
    // the tables the detail's lookups read
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("abam"), QStringLiteral("Cursor2")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("firm"), QStringLiteral("Cursor3")));
    InitialSelectedAlias = kTabelle;

    auto *labArt = new labfuehrungstext(QStringLiteral("Art"), this);
    labArt->setGeometry(10, 12, 40, 20);
    cboArt = new getcombobox(this);
    cboArt->setObjectName(QStringLiteral("cboArt"));
    cboArt->setSpaltenbreiten(QStringLiteral("0,200"));
    cboArt->setGebundeneSpalte(1);
    QList<QList<QVariant>> zeilen{{QString(), QStringLiteral("Alle")}};
    for (const auto &a : arten())
        zeilen.append({a.first, a.first + QStringLiteral(" - ") + a.second});
    cboArt->setZeilen(zeilen);
    cboArt->setListIndex(1);
    cboArt->setGeometry(60, 10, 220, 22);
    connect(cboArt, &getcombobox::interaktivGeaendert, this, [this] { MaskeFuellen(QStringLiteral("A")); });

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // the last column, hidden, holds the key: kind and number at full width
    oleListbox->setColumnCount(4);
    oleListbox->setColumnWidths(QStringLiteral("40,160,300,0"));
    oleListbox->setColumnText(1, QStringLiteral("Art"));
    oleListbox->setColumnText(2, QStringLiteral("Nummer"));
    oleListbox->setColumnText(3, QStringLiteral("Bezeichnung"));
    oleListbox->KeySpalte = 4;
    oleListbox->setGeometry(10, 40, 520, 340);
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
}

sthhst::~sthhst() = default;

bool sthhst::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

QString sthhst::gewaehlteArt() const
{
    return cboArt->wert().toString().trimmed();
}

QString sthhst::zeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    const QString typ = c->value(QStringLiteral("typ")).toString();
    const QString nr = c->value(QStringLiteral("hhst_nr")).toString();
    const QChar br = olelistbox::breakchar();
    return typ.trimmed() + br + nr.trimmed() + br + c->value(QStringLiteral("bez")).toString().trimmed() + br
        + typ.left(1).leftJustified(1) + nr.leftJustified(20);
}

bool sthhst::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        tabelleWaehlen(c->alias());
        const QString art = gewaehlteArt();
        vz::db::Status s = c->setOrder(QStringLiteral("hhst_1"));
        for (s = s.ok() ? c->first() : s; s.ok() && c->onRow(); s = c->skip(1))
            if (art.isEmpty() || c->value(QStringLiteral("typ")).toString().trimmed() == art)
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
            oleListbox->setCellText(z, 3, c->value(QStringLiteral("bez")).toString().trimmed());
    } else if (pcModus == QLatin1String("N")) {
        // a new post of another kind than the one shown stays out of the list
        const QString art = gewaehlteArt();
        if (schluesselSuchen() && (art.isEmpty() || c->value(QStringLiteral("typ")).toString().trimmed() == art)) {
            oleListbox->setListIndex(oleListbox->AddItem(zeile()));
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

bool sthhst::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    auto ort = [](const char *name, const char *tabelle, const char *feld) {
        return Fundstelle{QString::fromLatin1(tabelle), QString::fromLatin1(feld), QString::fromUtf8(name)};
    };
    const QList<Fundstelle> orte{
        ort("Aufträge", "auftkopf", "ehst_nr"),
        ort("Aufträge", "auftkopf", "uhst_nr"),
        ort("Aufträge", "auftkopf", "uhst_nrmat"),
        ort("Dispositionen", "auftdisp", "ehst_nr"),
        ort("Dispositionen", "auftdisp", "uhst_nr"),
        ort("Budgets", "budg", "ehst_nr"),
        ort("Budgets", "budg", "uhst_nr"),
        ort("Kostenstellen", "kost", "uhst_nr"),
        ort("Betriebe", "firm", "ehhst_nr"),
        ort("Betriebe", "firm", "xhhst_nr"),
        ort("Fahrzeuge und Maschinen", "fuma", "ehst_nr"),
        ort("Fahrzeuge und Maschinen", "fuma", "ahst_nr"),
        ort("Personen", "pers", "ahst_nr"),
        ort("Lieferungen", "liefbewe", "ahst_nr"),
        ort("Bestellungen", "bestbewe", "ahst_nr"),
        Fundstelle{.tabelle = QStringLiteral("grup"), .feld = {}, .ort = QStringLiteral("Haushaltsstellengruppen"),
                   .gruppenart = QStringLiteral("H")},
    };
    return loeschenErlaubt(sitzung.get(), QStringLiteral("Haushaltsstelle"), c->value(QStringLiteral("hhst_nr")).toString(),
                           orte);
}

std::unique_ptr<frmstammdatendetail> sthhst::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("sthhstbe"), Qt::CaseInsensitive) == 0) {
        auto d = std::make_unique<sthhstbe>();
        d->vorgabeArt = gewaehlteArt();
        return d;
    }
    return frmstammdaten9::detailErzeugen(name);
}
