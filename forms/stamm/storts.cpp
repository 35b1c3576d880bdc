/*
 * Shows the districts in a list, opens the detail for one of them and decides whether one may be
 * deleted. The constructor sets up table, key and list, and Init fills the list once the base
 * class has succeeded. The deletion test takes the number from Key and looks for it in the tables
 * that refer to districts.
 */
#include "forms/stamm/storts.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stortsbe.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

namespace {

const QString kTabelle = QStringLiteral("ortsteil");
const QString kNummer = QStringLiteral("orts_nr");

} // namespace

storts::storts(QWidget *parent) : frmstammdaten9(QStringLiteral("storts"), parent)
{
    setObjectName(QStringLiteral("storts"));
    cProgrammname = QStringLiteral("storts");
    setWindowTitle(QStringLiteral("Ortsteile"));
    KeyTyp = QStringLiteral("N");
    KeyFeld = kNummer;
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "ortsteil", "ortsteil_1", false));
    InitialSelectedAlias = kTabelle;

    oleListbox = listeAnlegen({.spalten = {{.kopf = QStringLiteral("Nummer"),
                                            .breite = 80,
                                            .feld = kNummer,
                                            .format = Spalte::Format::Zahl,
                                            .ausrichtung = Qt::AlignRight | Qt::AlignVCenter},
                                           {.kopf = QStringLiteral("Bezeichnung"), .breite = 360, .feld = QStringLiteral("bez")}},
                               .tag = QStringLiteral("ortsteil_1")});
    oleListbox->setGeometry(10, 40, 470, 340);
}

storts::~storts() = default;

bool storts::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

bool storts::LoeschenTesten()
{
    // The column is the same for every table, so a place needs just its table and its label. The
    // label is read as UTF-8 because of words such as Straßen and Aufträge, which Latin-1 would
    // garble.
    const auto stelle = [](const char *tabelle, const char *ort) {
        return vz::stamm::Fundstelle{QString::fromLatin1(tabelle), kNummer, QString::fromUtf8(ort)};
    };
    // Key is text and is turned into a number here; text that is no number would be searched as 0.
    // The session returned by datensitzung() lives until the end of this statement, so the plain
    // pointer taken from it holds for the whole call. A new table with an orts_nr column needs an
    // entry in this list.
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
