/*
 * Lists the dated rate sets of vehicles or of machines and edits one set at a time. The kind
 * letter, read from cFumaSatzart, travels from the overview into the detail it creates, and from
 * there into the vehicle lookup, the new row and the checks. The overview shows what its filter
 * panel found, with a hidden key column tying each line to its row. In the detail, date and rates
 * are bound to the row, while testen takes the vehicle from the lookup and writes it into a new
 * row. One static list of groups drives both the rate fields and the check for negative rates.
 */
#include "forms/stamm/stvsfm.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/saetze.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

const QString kTabelle = QStringLiteral("fumavesa");
// the vehicles as the detail's lookup reads them
const QString kFahrzeuge = QStringLiteral("vsfmfuma");

// The rates by set, as the costing reads them: each group's caption and its
// fields with their captions.
struct Satzgruppe {
    const char *titel;
    QList<std::pair<const char *, const char *>> felder;
};

// The detail's constructor builds its input fields from this list and testen collects the fields
// to check from it, so a rate added here is both shown and checked. Each name must be a column of
// fumavesa, because it becomes part of a control source such as fumavesa.estd1_in. The list is
// built on the first call and shared afterwards.
const QList<Satzgruppe> &satzgruppen()
{
    static const QList<Satzgruppe> g{
        {"Satz 1 intern", {{"epausch1_in", "Pauschale"}, {"estd1_in", "Stunde"}, {"ekm1_in", "Kilometer"},
                           {"ebstd1_in", "Std. und Km"}}},
        {"Satz 1 extern", {{"epausch1_ex", "Pauschale"}, {"estd1_ex", "Stunde"}, {"ekm1_ex", "Kilometer"},
                           {"ebstd1_ex", "Std. und Km"}}},
        {"Satz 2 intern", {{"epausch2_in", "Pauschale"}, {"estd2_in", "Stunde"}, {"ekm2_in", "Kilometer"},
                           {"ebstd2_in", "Std. und Km"}}},
        {"Satz 2 extern", {{"epausch2_ex", "Pauschale"}, {"estd2_ex", "Stunde"}, {"ekm2_ex", "Kilometer"},
                           {"ebstd2_ex", "Std. und Km"}}},
        {"Bereitschaft", {{"ebereit_in", "intern"}, {"ebereit_ex", "extern"}}},
        {"Satz 3 Intern II", {{"epausch3_in", "Pauschale"}, {"estd3_in", "Stunde"}, {"ekm3_in", "Kilometer"},
                              {"ebstd3_in", "Std. und Km"}, {"ebereit3_in", "Bereitschaft"}}},
        {"Satz 4 Intern II", {{"epausch4_in", "Pauschale"}, {"estd4_in", "Stunde"}, {"ekm4_in", "Kilometer"},
                              {"ebstd4_in", "Std. und Km"}}},
    };
    return g;
}

// Gives the noun with its article for the start of a message: kind "M" and number 12 lead to "Die
// Maschine 12 ist nicht vorhanden!". A kind other than "M" counts as a vehicle.
QString artWort(const QString &art)
{
    return art == QLatin1String("M") ? QStringLiteral("Die Maschine") : QStringLiteral("Das Fahrzeug");
}

// The vehicle `nr` of kind `art` in a vehicle lookup.
void fahrzeugSetzen(vz::kl::suchenfeld *f, const QString &art, const QString &nr)
{
    // A number belongs to a kind (testen looks up the pair of satzart and fuma_nr), so the kind is
    // set before the key, and also when the number is blank.
    f->setEigenschaft(QStringLiteral("satzart"), art);
    if (nr.trimmed().isEmpty()) {
        f->leeren();
        return;
    }
    f->setSchluessel(nr);
    // Without a kind field the satzart property set above carries the kind alone.
    if (f->artfeld())
        f->artfeld()->setWert(art);
    f->Refresh();
}

// A column of a rate.
frmstammdaten9::Spalte satzspalte(const QString &kopf, const char *feld)
{
    return {.kopf = kopf, .breite = 110, .text = [f = QString::fromLatin1(feld)](const vz::db::Cursor &c) {
                return saetze::satztext(c.value(f).toDouble());
            }};
}

} // namespace

// ------------------------------------------------------------ the overview

stvsfm::stvsfm(const QString &fahrzeug, QWidget *parent)
    : frmstammdaten9(QStringLiteral("stvsfm"), parent), m_fahrzeug(fahrzeug)
{
    // Just the first letter after trimming counts: " Maschine" gives "M", a blank setting gives
    // "F".
    m_art = cFumaSatzart.trimmed().isEmpty() ? QStringLiteral("F") : cFumaSatzart.trimmed().left(1);
    setObjectName(QStringLiteral("stvsfm"));
    cProgrammname = QStringLiteral("stvsfm");
    setWindowTitle(m_art == QLatin1String("M") ? QStringLiteral("Verrechnungssätze Maschinen")
                                               : QStringLiteral("Verrechnungssätze Fahrzeuge"));
    KeyTyp = QStringLiteral("C");
    // The key joins kind, number and date; DTOS writes a date as yyyymmdd, so 1 March 2024 becomes
    // 20240301. The hidden list column has to build its string in the same order, or a chosen line
    // would not lead to its row.
    KeyFeld = QStringLiteral("satzart+fuma_nr+DTOS(giltab)");
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("fumavesa_1"), QStringLiteral("Cursor1")));
    // the panel's vehicle lookup
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("fuma"), QStringLiteral("Cursor2")));
    InitialSelectedAlias = kTabelle;

    panel = vz::kl::panelErzeugen(QStringLiteral("suchenvsfm"), this);
    panel->setObjectName(QStringLiteral("suchenvsfm1"));
    panel->setGeometry(75, 8, 560, 28);

    // the sets the panel found; the last column, hidden, is a set's key
    // under fumavesa_1
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = m_art == QLatin1String("M") ? QStringLiteral("Maschine") : QStringLiteral("Fahrzeug"),
                      .breite = 160,
                      .text = [](const vz::db::Cursor &c) {
                          const QString fahrzeug = c.trimmedText("fuma_nr");
                          return fahrzeug.isEmpty() ? QStringLiteral("Standard") : fahrzeug;
                      }},
                     {.kopf = QStringLiteral("gültig ab"), .breite = 90, .feld = QStringLiteral("giltab"),
                      .format = Spalte::Format::Datum},
                     satzspalte(QStringLiteral("Stunde intern"), "estd1_in"),
                     satzspalte(QStringLiteral("Stunde extern"), "estd1_ex"),
                     {.kopf = {}, .breite = 0, .text = [](const vz::db::Cursor &c) {
                          // An empty kind is padded to one blank, so that the number and date
                          // behind it keep their positions. keySpalte counts from one: 5 names
                          // this fifth column.
                          return c.text("satzart").left(1).leftJustified(1)
                              + zeitstamm::code(c.value(QStringLiteral("fuma_nr")), 20)
                              + c.value(QStringLiteral("giltab")).toDate().toString(QStringLiteral("yyyyMMdd"));
                      }}},
         .keySpalte = 5,
         .quelle = [this] { return panel->ergebnis(); }});
    oleListbox->setGeometry(10, 45, 600, 380);
    // The size can only grow here: a base form of 640 by 480 becomes 750 by 480.
    resize(qMax(width(), 750), qMax(height(), 470));
}

stvsfm::~stvsfm() = default;

bool stvsfm::Init()
{
    // The base form has to be ready before the panel is used, and the choice has to stand before
    // cursorfuellen fetches the rows for it. A failed fetch makes Init fail as well.
    if (!frmstammdaten9::Init())
        return false;
    if (m_fahrzeug.trimmed().isEmpty()) {
        panel->setWahl(QStringLiteral("Alle"));
    } else {
        // opened for one vehicle: "Einzeln" with it
        panel->setWahl(QStringLiteral("Einzeln"));
        // The field is asked for after the choice is set. If it is not a suchenfeld the cast gives
        // null and no number is entered.
        if (auto *f = qobject_cast<vz::kl::suchenfeld *>(panel->vonFeld()))
            fahrzeugSetzen(f, m_art, m_fahrzeug);
    }
    return panel->cursorfuellen();
}

std::unique_ptr<frmstammdatendetail> stvsfm::detailErzeugen(const QString &name)
{
    // Form names are compared without regard to case. The detail gets the overview's kind, so that
    // a set added there belongs to the kind being shown.
    if (name.compare(QLatin1String("stvsfmbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stvsfmbe>(m_art);
    return frmstammdaten9::detailErzeugen(name);
}

// ------------------------------------------------------------ the detail

stvsfmbe::stvsfmbe(const QString &art, QWidget *parent)
    : frmstammdatendetail(QStringLiteral("stvsfmbe"), parent), m_art(art)
{
    setObjectName(QStringLiteral("stvsfmbe"));
    cProgrammname = QStringLiteral("stvsfm");
    setWindowTitle(QStringLiteral("Verrechnungssatz"));
    InitialSelectedAlias = kTabelle;
    KeyFeld = QStringLiteral("satzart+fuma_nr+DTOS(giltab)");
    // A rate set is identified by kind, vehicle and date, so the base form's single number field
    // is hidden and no longer marked as a key field.
    getNr->hide();
    getNr->lKeyFeld = false;
    getBez->hide();
    Labfuehrungstext2->hide();
    Labfuehrungstext3->hide();
    getFuma = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), this);
    getFuma->setObjectName(QStringLiteral("getFuma"));
    // This alias must be the one Init opens for the table fuma; both places use kFahrzeuge.
    getFuma->setEigenschaft(QStringLiteral("fumaalias"), kFahrzeuge);
    getFuma->setEigenschaft(QStringLiteral("satzart"), m_art);
    getGiltab = new getdatum(this);
    getGiltab->setObjectName(QStringLiteral("getGiltab"));
    getGiltab->setControlSource(QStringLiteral("fumavesa.giltab"));

    auto *kopf = new QGridLayout;
    zeitstamm::zeile(kopf, 0,
                     m_art == QLatin1String("M") ? QStringLiteral("Maschine (leer: Standard)")
                                                 : QStringLiteral("Fahrzeug (leer: Standard)"),
                     getFuma);
    zeitstamm::zeile(kopf, 1, QStringLiteral("gültig ab"), getGiltab);
    auto *rahmen = new QWidget(this);
    rahmen->setLayout(kopf);
    rahmen->setGeometry(10, 40, 700, 60);
    auto *saetzeRaster = new QGridLayout;
    int g = 0;
    // Boxes are placed four to a row: index 5 goes to row 5 / 4 = 1, column 5 % 4 = 1. The seven
    // groups thus fill one row of four and one of three.
    for (const Satzgruppe &gruppe : satzgruppen()) {
        auto *box = new QGroupBox(QString::fromUtf8(gruppe.titel));
        auto *raster = new QGridLayout(box);
        int z = 0;
        for (const auto &[feld, titel] : gruppe.felder) {
            // satz() finds a field by this object name, so the prefix "get_" must stay the same in
            // both places.
            geteingabefeld *f = saetze::satzfeld(box, QStringLiteral("get_") + QLatin1String(feld),
                                                 kTabelle + u'.' + QLatin1String(feld));
            zeitstamm::zeile(raster, z++, QString::fromUtf8(titel), f);
            m_saetze.append(f);
            connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
        }
        saetzeRaster->addWidget(box, g / 4, g % 4);
        ++g;
    }
    auto *saetzeRahmen = new QWidget(this);
    saetzeRahmen->setLayout(saetzeRaster);
    saetzeRahmen->setGeometry(10, 105, 700, 330);
    Lin3d1->setGeometry(5, 30, 700, 2);
    Lin3d2->setGeometry(5, 440, 700, 2);
    butSpeichernAbbrechen->setGeometry(500, 450, 210, 30);
    resize(720, 490);
    connect(getGiltab, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    // The lookup reports through its lost-focus hook instead of the signal used for the other
    // fields, so leaving it already counts as a change.
    getFuma->eigenesLostFocus = [this] { lGeaendert = true; };
}

stvsfmbe::~stvsfmbe() = default;

geteingabefeld *stvsfmbe::satz(const QString &feld) const
{
    // Searches by object name without regard to case: "ESTD1_IN" finds get_estd1_in. An unknown
    // name gives nullptr, which the caller has to test.
    for (geteingabefeld *f : m_saetze)
        if (f->objectName().compare(QStringLiteral("get_") + feld, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

bool stvsfmbe::Init()
{
    // The tables come first, and the base Init does not run if opening them fails. The same list
    // m_eigeneTabellen goes to saetze::schliessen in Unload.
    return saetze::fehlendeOeffnen(*this,
                                   {{kTabelle, kTabelle, QStringLiteral("fumavesa_1"), true},
                                    {QStringLiteral("fuma"), kFahrzeuge, QStringLiteral("fuma_1"), false}},
                                   m_eigeneTabellen)
        && frmstammdatendetail::Init();
}

void stvsfmbe::Unload()
{
    // The base form unloads while the tables are still open; closing them first would take them
    // away from under it.
    frmstammdatendetail::Unload();
    saetze::schliessen(*this, m_eigeneTabellen);
}

bool stvsfmbe::MaskeFuellen()
{
    Refresh();
    const vz::db::Cursor *c = hauptTabelle();
    fahrzeugSetzen(getFuma, m_art,
                   c && c->onRow() ? vz::db::trimRight(c->value(QStringLiteral("fuma_nr")).toString()) : QString());
    // Vehicle and date are part of the key, so they are locked for a stored set. testen relies on
    // this when it checks the vehicle and the uniqueness for new rows only.
    getFuma->setEnabled(false);
    getGiltab->setEnabled(false);
    // Cleared after the fields are filled, so that the filling does not pass for a change by the
    // user.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool stvsfmbe::MaskeInit()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // The kind is written with the new row because no rate or date field of the form supplies it,
    // and the key needs it.
    if (const vz::db::Status s = c->append({{QStringLiteral("satzart"), m_art}}); !s) {
        glDatenfehler(s.error());
        return false;
    }
    Refresh();
    fahrzeugSetzen(getFuma, m_art, {});
    // Selected again so that the rate table is current, whatever the refresh and the lookup
    // selected in between.
    tabelleWaehlen(c->alias());
    getFuma->textfeld()->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool stvsfmbe::testen()
{
    // The field that still has the focus is written to the row first; otherwise a rate just typed
    // would be missing from the values checked below.
    if (!vz::kl::fokusFeldSchreiben(this) || !frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    tabelleWaehlen(c->alias());
    // A row that is not yet stored has a negative record number.
    const bool neu = c->recno() < 0;
    if (neu) {
        const QString fahrzeug = getFuma->schluesselLeer() ? QString() : vz::db::trimRight(getFuma->schluesselText());
        if (!fahrzeug.trimmed().isEmpty()) {
            // Three outcomes: no value means the query failed and ends the test, false leads to
            // the message, true goes on. A blank vehicle skips the query, since it stands for the
            // standard set.
            const auto da = vz::stamm::satzVorhanden(*sitzung, QStringLiteral("fuma"),
                                                     {QStringLiteral("satzart"), QStringLiteral("fuma_nr")},
                                                     {m_art, fahrzeug});
            if (!da)
                return false;
            if (!*da) {
                glFehler(QStringLiteral("%1 %2 ist nicht vorhanden!").arg(artWort(m_art), fahrzeug.trimmed()));
                return false;
            }
        }
        // Trailing blanks are cut before comparing, so a stored "12   " equals "12" and the row is
        // not written needlessly. The uniqueness check below reads the vehicle from the row, so
        // this has to come first.
        if (vz::db::trimRight(c->value(QStringLiteral("fuma_nr")).toString()) != fahrzeug)
            if (const vz::db::Status s = c->replace(QStringLiteral("fuma_nr"), fahrzeug); !s) {
                glDatenfehler(s.error());
                return false;
            }
    }
    const QDate ab = c->value(QStringLiteral("giltab")).toDate();
    if (!ab.isValid()) {
        glFehler(QStringLiteral("Bitte geben Sie das Datum an, ab dem die Sätze gelten."));
        return false;
    }
    QStringList felder;
    for (const Satzgruppe &gruppe : satzgruppen())
        for (const auto &[feld, titel] : gruppe.felder)
            felder.append(QLatin1String(feld));
    if (!saetze::nichtNegativ(*c, felder))
        return false;
    // one set per vehicle and date
    return !neu
        || saetze::einmalig(
               *sitzung, kTabelle, {QStringLiteral("satzart"), QStringLiteral("fuma_nr"), QStringLiteral("giltab")},
               {m_art, c->value(QStringLiteral("fuma_nr")), ab},
               QStringLiteral("Ab diesem Datum ist bereits ein Verrechnungssatz angelegt."));
}

bool stvsfmbe::MaskeSpeichern()
{
    return saetze::speichern(*this, kTabelle);
}

void stvsfmAnmelden()
{
    // the vehicle overview passes the vehicle number
    vz::kl::formAnmelden(QStringLiteral("stvsfm"), [](const QVariantList &args) {
        // Without an argument value(0) yields an invalid variant and so an empty number, which
        // makes Init choose "Alle". The form lives on the stack until runModal returns.
        stvsfm form(args.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
