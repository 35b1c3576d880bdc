/*
 * Lists the rows of `hhst`, narrowed by kind through a combo, and hands editing to a detail form.
 * The constructor registers the tables, fills the combo and describes the list; Init() then runs
 * the base set-up and the first fill. From there the combo's value is the shared state: it decides
 * which rows the list shows and presets the kind of a new post. For a deletion, LoeschenTesten()
 * collects the fields that may hold a post's number and leaves the verdict to a common check.
 */
#include "forms/stamm/sthhst.h"

#include "forms/stamm/sthhstbe.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/glforms/frmhilfen.h"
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

} // namespace

// The order matters: sthhstbe::MaskeInit() takes the first entry, "E", when no kind is preset.
// Both combos are built from this list, so a kind added here appears in the filter and in the
// detail.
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
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "hhst", "hhst_1", false));
    // the tables the detail's lookups read
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("abam"), QStringLiteral("Cursor2")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("firm"), QStringLiteral("Cursor3")));
    InitialSelectedAlias = kTabelle;

    auto *labArt = new labfuehrungstext(QStringLiteral("Art"), this);
    labArt->setGeometry(10, 12, 40, 20);
    cboArt = new getcombobox(this);
    cboArt->setObjectName(QStringLiteral("cboArt"));
    // The bare letter sits in the first column, which is bound but has width 0: with the default
    // caption the user reads "U - Ausgabe-Hhst." while wert() gives "U".
    cboArt->setSpaltenbreiten(QStringLiteral("0,200"));
    cboArt->setGebundeneSpalte(1);
    // "Alle" carries an empty letter, which the list's row test takes as no restriction.
    QList<QList<QVariant>> zeilen{{QString(), QStringLiteral("Alle")}};
    for (const auto &a : arten())
        zeilen.append({a.first, a.first + QStringLiteral(" - ") + a.second});
    cboArt->setZeilen(zeilen);
    cboArt->setListIndex(1);
    cboArt->setGeometry(60, 10, 220, 22);
    connect(cboArt, &getcombobox::interaktivGeaendert, this, [this] { MaskeFuellen(QStringLiteral("A")); });

    // the last column, hidden, holds the key: kind and number at full width;
    // a new post of another kind than the one shown stays out of the list
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("Art"), .breite = 40, .feld = QStringLiteral("typ")},
                     {.kopf = QStringLiteral("Nummer"), .breite = 160, .feld = QStringLiteral("hhst_nr")},
                     {.kopf = QStringLiteral("Bezeichnung"), .breite = 300, .feld = QStringLiteral("bez")},
                     {.kopf = {}, .breite = 0, .text = [](const vz::db::Cursor &c) {
                          // Fixed widths keep kind and number apart in the joined key, in the
                          // order of KeyFeld: kind "U" and number "4711" give "U4711" plus 16
                          // blanks, 21 characters. An empty kind still takes one blank, so the
                          // number starts at the second character either way.
                          return c.text("typ").left(1).leftJustified(1)
                              + c.text("hhst_nr").leftJustified(20);
                      }}},
         .keySpalte = 4,
         .tag = QStringLiteral("hhst_1"),
         .zeigen = [this](const vz::db::Cursor &c) {
             const QString art = gewaehlteArt();
             return art.isEmpty() || c.trimmedText("typ") == art;
         },
         .neueFiltern = true});
    oleListbox->setGeometry(10, 40, 520, 340);
}

sthhst::~sthhst() = default;

bool sthhst::Init()
{
    // The base comes first; when it refuses, the list is not filled and the form reports failure.
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

QString sthhst::gewaehlteArt() const
{
    return cboArt->wert().toString().trimmed();
}

bool sthhst::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    // Without a session or a current row there is nothing to check, so the deletion is refused.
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
    // Just the number is handed on, not the kind; income and expense fields are therefore listed
    // together for a post of either kind.
    return loeschenErlaubt(sitzung.get(), QStringLiteral("Haushaltsstelle"), c->value(QStringLiteral("hhst_nr")).toString(),
                           orte);
}

std::unique_ptr<frmstammdatendetail> sthhst::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("sthhstbe"), Qt::CaseInsensitive) == 0) {
        auto d = std::make_unique<sthhstbe>();
        // Read now, so the detail starts with the kind shown at this moment; with "Alle" it is
        // empty.
        d->vorgabeArt = gewaehlteArt();
        return d;
    }
    return frmstammdaten9::detailErzeugen(name);
}
