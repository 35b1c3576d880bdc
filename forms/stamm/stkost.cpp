/*
 * Lists the cost centres and decides whether one may be deleted. The constructor declares the
 * tables and columns, Init fills the list once the base class is ready, and detailErzeugen
 * supplies the dialog for new and changed entries. Before a deletion LoeschenTesten has the tables
 * that can name a cost centre searched for the number of the current row.
 */
#include "forms/stamm/stkost.h"

#include "forms/stamm/stkostbe.h"
#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

using namespace vz::stamm;
using vz::kl::installationsWort;

// Static, so that the detail dialog can use the same word for its title without a list form at
// hand.
QString stkost::wort()
{
    return installationsWort("labKost", "Kostenstelle");
}

// The cursors are only declared here. The tables for the detail's lookups are declared along with
// the list's own, because the detail works in the list's data session.
stkost::stkost(QWidget *parent) : frmstammdaten9(QStringLiteral("stkost"), parent)
{
    setObjectName(QStringLiteral("stkost"));
    cProgrammname = QStringLiteral("stkost");
    setWindowTitle(wort());
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("kost_nr");
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "kost", "kost_1", false));
    // the tables the detail's lookups read
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("hhst"), QStringLiteral("Cursor2")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("abam"), QStringLiteral("Cursor3")));
    InitialSelectedAlias = QStringLiteral("kost");

    // the last column, hidden, holds the key at full width
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("Nummer"), .breite = 150, .feld = QStringLiteral("kost_nr")},
                     {.kopf = QStringLiteral("Bezeichnung"), .breite = 260, .feld = QStringLiteral("bez")},
                     {.kopf = installationsWort("labUhst", "Ausgabe-Hhst."), .breite = 150, .feld = QStringLiteral("uhst_nr")},
                     {.kopf = {}, .breite = 0, .text = [](const vz::db::Cursor &c) {
                          // Pads the number to the 20 characters the detail allows: "4711" gets 16
                          // blanks behind it. A longer number would not be cut. This is the fourth
                          // column, the one keySpalte names, so a column inserted before it means
                          // changing keySpalte too.
                          return c.text("kost_nr").leftJustified(20);
                      }}},
         .keySpalte = 4,
         .tag = QStringLiteral("kost_1")});
    oleListbox->setGeometry(10, 40, 580, 340);
}

stkost::~stkost() = default;

// The base class must have succeeded before the list is filled, as MaskeFuellen needs the tables
// it prepares.
bool stkost::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

// Returns true only if loeschenErlaubt allows the deletion. Without a session, a table or a
// current row there is nothing to test, and the answer is false.
bool stkost::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    // Builds a place to search from its displayed name and its table; the column is `kost_nr`
    // throughout. The name is read as UTF-8 because of the umlauts.
    auto ort = [](const char *name, const char *tabelle) {
        return Fundstelle{QString::fromLatin1(tabelle), QStringLiteral("kost_nr"), QString::fromUtf8(name)};
    };
    // Only the tables listed here are searched, so a further table that stores `kost_nr` needs its
    // own entry. The groups come last and differ: they have no column of their own to compare and
    // are searched by the group kind "K".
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

// Compares the name without regard to case and leaves every other name to the base class.
std::unique_ptr<frmstammdatendetail> stkost::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stkostbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stkostbe>();
    return frmstammdaten9::detailErzeugen(name);
}
