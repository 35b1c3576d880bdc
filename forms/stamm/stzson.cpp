/*
 * Builds the card for one kind of special day and guards what may be stored or deleted. The
 * constructor declares the cursors, binds the controls to `zson` columns by name and lays out the
 * grid; Init lets the base form start first and then fills the lists and positions the navigation.
 * testen adds the card's own rules to those of the base form, and LoeschenTesten names the tables
 * whose rows block a deletion. Speichern and Loeschen leave the work to the base form and pass
 * listenFuellen on as the follow-up step.
 */
#include "forms/stamm/stzson.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Serves as table name and as alias of the main cursor. The control sources below spell the alias
// out, so a changed name has to be changed there as well.
const QString kTabelle = QStringLiteral("zson");
const QString kNummer = QStringLiteral("zson_nr");
} // namespace

stzson::stzson(QWidget *parent) : frmstammdaten(QStringLiteral("stzson"), parent)
{
    setObjectName(QStringLiteral("stzson"));
    cProgrammname = QStringLiteral("stzson");
    setWindowTitle(QStringLiteral("Sondertage"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zson_1"), QStringLiteral("Cursor1")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("zkto"), QStringLiteral("Cursor2")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getZson_nr = new getnummer(this);
    getZson_nr->setObjectName(QStringLiteral("getZson_nr"));
    getZson_nr->setControlSource(QStringLiteral("zson.zson_nr"));
    getBez = new gettext30(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("zson.bez"));
    getZbez = new gettext6(this);
    getZbez->setObjectName(QStringLiteral("getZbez"));
    getZbez->setControlSource(QStringLiteral("zson.zbez"));
    getProz = new getnumerisch3(this);
    getProz->setObjectName(QStringLiteral("getProz"));
    getProz->setControlSource(QStringLiteral("zson.proz"));
    // Each row holds a text and a number. Column 2, the number, is the bound one and has width 0,
    // so the user sees the text while the number goes to the field: choosing "2" stores the number
    // 2 in redurl.
    getRedurl = new getcombobox(this);
    getRedurl->setObjectName(QStringLiteral("getRedurl"));
    getRedurl->setSpaltenbreiten(QStringLiteral("30,0"));
    getRedurl->setWertAlsZahl(true);
    getRedurl->setGebundeneSpalte(2);
    getRedurl->setZeilen(
        {{QStringLiteral("0"), 0}, {QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}});
    getRedurl->setControlSource(QStringLiteral("zson.redurl"));
    getZkto = zeitstamm::verweissuche(this, QStringLiteral("suchenzkto"), QStringLiteral("zson.zkto_nr"));
    getZkto->setObjectName(QStringLiteral("getZkto"));
    getZras = zeitstamm::verweiscombo(this, QStringLiteral("zson.zras_nr"));
    getZras->setObjectName(QStringLiteral("getZras"));
    getRef_ze = new gettext20(this);
    getRef_ze->setObjectName(QStringLiteral("getRef_ze"));
    getRef_ze->setControlSource(QStringLiteral("zson.ref_ze"));

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 3);
    raster->addWidget(labAendernNeu, 0, 4, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 5);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getZson_nr);
    zeitstamm::zeile(raster, 2, QStringLiteral("Kennzeichen"), getZbez, 2);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 4);
    zeitstamm::zeile(raster, 4, QStringLiteral("Anteil (%)"), getProz);
    zeitstamm::zeile(raster, 4, QStringLiteral("Urlaubsart"), getRedurl, 2);
    zeitstamm::zeile(raster, 5, QStringLiteral("Zeitkonto"), getZkto, 0, 4);
    zeitstamm::zeile(raster, 6, QStringLiteral("Zeitraster"), getZras, 0, 4);
    zeitstamm::zeile(raster, 7, QStringLiteral("Farbe"), zeitstamm::farbfeld(this, QStringLiteral("zson.color")), 0, 4);
    zeitstamm::zeile(raster, 8, QStringLiteral("Fehlgrund Zeiterfassung"), getRef_ze, 0, 2);
    // Pairs of column name and caption; the column name is joined to "zson." to form the control
    // source, so it must match the table.
    const char *tage[][2] = {{"giltammo", "Mo"}, {"giltamdi", "Di"}, {"giltammi", "Mi"}, {"giltamdo", "Do"},
        {"giltamfr", "Fr"}, {"giltamsa", "Sa"}, {"giltamso", "So"}, {"giltamfe", "Feiertag"}};
    int spalte = 0;
    for (const auto &t : tage) {
        // Four switches to a row, starting at row 9 and column 1. "Fr" has index 4 and lands in
        // row 10, column 1; "Feiertag" has index 7 and lands in row 10, column 4.
        raster->addWidget(
            zeitstamm::schalter(this, QString::fromUtf8(t[1]), QStringLiteral("zson.") + QLatin1String(t[0])),
            9 + spalte / 4, spalte % 4 + 1);
        ++spalte;
    }
    raster->addWidget(
        zeitstamm::schalter(this, QStringLiteral("nur an Tagen mit Sollzeit"), QStringLiteral("zson.giltamsoll")), 11,
        1, 1, 2);
    raster->addWidget(
        zeitstamm::schalter(this, QStringLiteral("Abwesenheitskarte"), QStringLiteral("zson.auk")), 11, 3, 1, 2);
    // Row 12 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    raster->setRowStretch(12, 1);
}

stzson::~stzson() = default;

// Runs at Init and is the follow-up handed over by a save or a delete, since both can change what
// the navigation has to offer. Without a session the grid combo is left as it is.
void stzson::listenFuellen()
{
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    if (const auto sitzung = datensitzung()) {
        zeitstamm::verweisFuellen(getZras, *sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"));
    }
}

bool stzson::Init()
{
    if (!frmstammdaten::Init())
        return false;
    listenFuellen();
    // Comes after listenFuellen because Refresh places the navigation on the current number, which
    // needs the filled list.
    Refresh();
    return true;
}

void stzson::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

// The choice in the navigation is handled first, with the order name the main cursor was declared
// with; the base form's handler runs after it.
void stzson::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, QStringLiteral("zson_1"));
    frmstammdaten::getcboSuchValid();
}

// The card's rules run only when the base form's test has passed. Inside them the first broken
// rule ends the test, so one save attempt reports one problem at a time.
bool stzson::testen()
{
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
               // Read from the cursor, not from the control. Both limits are allowed: 1 and 100
               // pass, 0 and 101 are refused.
               const int proz = c.value(QStringLiteral("proz")).toInt();
               if (proz < 1 || proz > 100) {
                   glFehler(QStringLiteral("Der Anteil muss zwischen 1 und 100 Prozent liegen."));
                   getProz->setFocus(Qt::OtherFocusReason);
                   return false;
               }
               // The same range as the four rows of the combo in the constructor; a further kind
               // needs a change in both places.
               const int redurl = c.value(QStringLiteral("redurl")).toInt();
               if (redurl < 0 || redurl > 3) {
                   glFehler(QStringLiteral("Die Urlaubsart muss zwischen 0 und 3 liegen."));
                   return false;
               }
               // Account, grid and colour are checked in this order, and the chain stops at the
               // first that fails.
               return zeitstamm::verweisVorhanden(sitzung, QStringLiteral("zkto"), QStringLiteral("zkto_nr"),
                          c.value(QStringLiteral("zkto_nr")).toString(), QStringLiteral("Das Zeitkonto"))
                   && zeitstamm::verweisVorhanden(sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"),
                       c.value(QStringLiteral("zras_nr")).toString(), QStringLiteral("Das Zeitraster"))
                   && zeitstamm::farbeGueltig(c.value(QStringLiteral("color")).toString());
           });
}

// A day plan can name a special day in two columns. Both are listed, because a kind used only in
// the second would otherwise pass as unused.
bool stzson::LoeschenTesten()
{
    return zeitstamm::kartenschutz(this, QStringLiteral("Sondertag"), kNummer,
        {zeitstamm::inTabelle(QStringLiteral("Kalendarium"), QStringLiteral("zkal"), {QStringLiteral("zson_nr")}),
            zeitstamm::inTabelle(QStringLiteral("Tagesplanung"), QStringLiteral("zpla"),
                {QStringLiteral("zson_nr1"), QStringLiteral("zson_nr2")})});
}

// The base form's save is an argument and so has finished before danach is called; its result
// decides what danach receives.
bool stzson::Speichern()
{
    return zeitstamm::danach(this, frmstammdaten::Speichern(), [this] { listenFuellen(); });
}

bool stzson::Loeschen()
{
    return zeitstamm::danach(this, frmstammdaten::Loeschen(), [this] { listenFuellen(); });
}
