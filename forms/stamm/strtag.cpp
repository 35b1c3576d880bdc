/*
 * Edits the kinds of on-call day on a card whose fields are bound to rtag, with a search box to
 * move between the records. The lists of the card are copies of table contents, so they are filled
 * at Init and again after each successful save or deletion. Refresh then sets the search box to
 * the current record. The checks before saving and deleting add this form's rules to the shared
 * ones.
 */
#include "forms/stamm/strtag.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTabelle = QStringLiteral("rtag");
const QString kNummer = QStringLiteral("rtag_nr");
} // namespace

strtag::strtag(QWidget *parent) : frmstammdaten(QStringLiteral("strtag"), parent)
{
    setObjectName(QStringLiteral("strtag"));
    cProgrammname = QStringLiteral("strtag");
    setWindowTitle(QStringLiteral("Rufbereitschaftstage"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("rtag_1"), QStringLiteral("Cursor1")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getRtag_nr = new getnummer(this);
    getRtag_nr->setObjectName(QStringLiteral("getRtag_nr"));
    getRtag_nr->setControlSource(QStringLiteral("rtag.rtag_nr"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("rtag.bez"));
    getZbez = new gettext6(this);
    getZbez->setObjectName(QStringLiteral("getZbez"));
    getZbez->setControlSource(QStringLiteral("rtag.zbez"));
    getAnzstd = new getmenge(this);
    getAnzstd->setObjectName(QStringLiteral("getAnzstd"));
    getAnzstd->setControlSource(QStringLiteral("rtag.anzstd"));
    getZras = zeitstamm::verweiscombo(this, QStringLiteral("rtag.zras_nr"));
    getZras->setObjectName(QStringLiteral("getZras"));
    getFezras = zeitstamm::verweiscombo(this, QStringLiteral("rtag.fezras_nr"));
    getFezras->setObjectName(QStringLiteral("getFezras"));

    // The controls of the base form, such as the search box and the line, are placed in the same
    // grid as the new fields. The card has four columns, and the empty row 8 takes up spare height
    // so that the fields stay together at the top.
    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getRtag_nr);
    zeitstamm::zeile(raster, 2, QStringLiteral("Kennzeichen"), getZbez, 2);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 3);
    zeitstamm::zeile(raster, 4, QStringLiteral("Stunden"), getAnzstd);
    zeitstamm::zeile(raster, 5, QStringLiteral("Raster Werktag"), getZras, 0, 3);
    zeitstamm::zeile(raster, 6, QStringLiteral("Raster Feiertag"), getFezras, 0, 3);
    zeitstamm::zeile(raster, 7, QStringLiteral("Farbe"), zeitstamm::farbfeld(this, QStringLiteral("rtag.color")), 0, 3);
    raster->setRowStretch(8, 1);
}

strtag::~strtag() = default;

// Both combos offer the same table zras, one for working days and one for holidays. Without a
// session they keep what they have.
void strtag::listenFuellen()
{
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    if (const auto sitzung = datensitzung()) {
        zeitstamm::verweisFuellen(getZras, *sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"));
        zeitstamm::verweisFuellen(getFezras, *sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"));
    }
}

bool strtag::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // The lists come first: Refresh sets the search box to the current number, and that entry has
    // to be in the list by then.
    listenFuellen();
    Refresh();
    return true;
}

void strtag::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void strtag::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, QStringLiteral("rtag_1"));
    frmstammdaten::getcboSuchValid();
}

bool strtag::testen()
{
    // The shared rules and those below run only if the base class has no objection. The rules read
    // the cursor handed in, and the first one broken ends the test.
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [](vz::db::Session &sitzung, vz::db::Cursor &c) {
               // A cycle in strmod uses this text for a day without duty, so a day kind of that
               // number could not be told apart from it. Blanks around it and the case of the
               // letters make no difference: keine rb is refused as well.
               if (c.value(kNummer).toString().trimmed().compare(QLatin1String("KEINE RB"), Qt::CaseInsensitive) == 0) {
                   glFehler(QStringLiteral("„KEINE RB“ steht für einen Tag ohne Rufbereitschaft und kann nicht als "
                                           "Nummer vergeben werden."));
                   return false;
               }
               const double stunden = c.value(QStringLiteral("anzstd")).toDouble();
               // Both ends are allowed: 0 and 24 pass, 24.5 and -1 do not. Hours left empty read
               // as 0.
               if (stunden < 0 || stunden > 24) {
                   glFehler(QStringLiteral("Die Stunden müssen zwischen 0 und 24 liegen."));
                   return false;
               }
               // Two columns of the card refer to zras, and each is looked up by itself in the
               // column zras_nr.
               for (const char *feld : {"zras_nr", "fezras_nr"})
                   if (!zeitstamm::verweisVorhanden(sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"),
                           c.value(QLatin1String(feld)).toString(), QStringLiteral("Das Zeitraster")))
                       return false;
               return zeitstamm::farbeGueltig(c.value(QStringLiteral("color")).toString());
           });
}

bool strtag::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    // The models hold the day kind under its own column name, the day planning in zson_nr3, so a
    // search for rtag_nr alone would miss the planned days.
    return zeitstamm::loeschenErlaubt(*sitzung, QStringLiteral("Rufbereitschaftstag"), c->value(kNummer).toString(),
        {zeitstamm::inTabelle(
             QStringLiteral("Rufbereitschaftsmodelle"), QStringLiteral("rmodtage"), {QStringLiteral("rtag_nr")}),
            zeitstamm::inTabelle(
                QStringLiteral("Tagesplanung"), QStringLiteral("zpla"), {QStringLiteral("zson_nr3")})});
}

bool strtag::Speichern()
{
    // A new or renamed entry has to appear in the search box, so the lists are read again before
    // Refresh looks for the current record. After a failed save neither step runs, and the card is
    // left as the base class leaves it.
    const bool ok = frmstammdaten::Speichern();
    if (ok) {
        listenFuellen();
        Refresh();
    }
    return ok;
}

bool strtag::Loeschen()
{
    // The deleted number must leave the search box too, and Refresh then shows the record the base
    // class has moved to.
    const bool ok = frmstammdaten::Loeschen();
    if (ok) {
        listenFuellen();
        Refresh();
    }
    return ok;
}
