/*
 * Lists the surcharge rows of lobe, kinds 5 and 6, and edits them in a detail dialog. The overview
 * opens the tables, filters the rows and creates the detail by name; the detail's fields are bound
 * to columns of lobe, so a new row is appended first and filled afterwards. The checks before a
 * save read the cursor, not the controls. Account, person and date are closed on a stored row,
 * which is why the duplicate test can skip stored rows.
 */
#include "forms/stamm/stlobe.h"

#include "forms/stamm/saetze.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QGridLayout>
#include <QLabel>

namespace {

const QString kTabelle = QStringLiteral("lobe");

// The key of a row under lobe_1: account, person, date.
QString schluessel(const vz::db::Cursor &c)
{
    // The parts follow the order of KeyFeld. The date goes in as yyyyMMdd, so 5 March 2024 becomes
    // 20240305 and text order is date order; an invalid date adds nothing.
    return zeitstamm::code(c.value(QStringLiteral("zkto_nr"))) + zeitstamm::code(c.value(QStringLiteral("pers_nr")))
        + c.value(QStringLiteral("giltab")).toDate().toString(QStringLiteral("yyyyMMdd"));
}

bool zuschlag(const vz::db::Cursor &c)
{
    const int typ = c.value(QStringLiteral("typ")).toInt();
    return typ == 5 || typ == 6;
}

} // namespace

// ------------------------------------------------------------ the overview

stlobe::stlobe(QWidget *parent) : frmstammdaten9(QStringLiteral("stlobe"), parent)
{
    setObjectName(QStringLiteral("stlobe"));
    cProgrammname = QStringLiteral("stlobe");
    setWindowTitle(QStringLiteral("Auftragszuschläge"));
    KeyTyp = QStringLiteral("C");
    KeyFeld = QStringLiteral("zkto_nr+pers_nr+DTOS(giltab)");
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("lobe_1"), QStringLiteral("Cursor1")));
    // the tables the detail's lookups read
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("zkto"), QStringLiteral("Cursor2")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("pers"), QStringLiteral("Cursor3")));
    InitialSelectedAlias = kTabelle;

    // the surcharge rows only; the last column, hidden, holds the key
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("Zeitkonto"), .breite = 90, .feld = QStringLiteral("zkto_nr")},
                     {.kopf = QStringLiteral("Person"), .breite = 90, .text = [](const vz::db::Cursor &c) {
                          const QString person = c.trimmedText("pers_nr");
                          return person.isEmpty() ? QStringLiteral("Standard") : person;
                      }},
                     {.kopf = QStringLiteral("gültig ab"), .breite = 80, .feld = QStringLiteral("giltab"),
                      .format = Spalte::Format::Datum},
                     {.kopf = QStringLiteral("Art"), .breite = 70, .text = [](const vz::db::Cursor &c) {
                          // Only 5 is tested and anything else would show as Betrag. That holds
                          // because zuschlag lets nothing but 5 and 6 into the list; a further
                          // kind needs a change in both places.
                          return c.value(QStringLiteral("typ")).toInt() == 5 ? QStringLiteral("Prozent")
                                                                            : QStringLiteral("Betrag");
                      }},
                     {.kopf = QStringLiteral("Wert"), .breite = 80, .text = [](const vz::db::Cursor &c) {
                          // The list shows ewert alone; ewert_ex and ewert2 are seen in the
                          // detail. The key column after this one is the sixth, counted from 1,
                          // which is the number keySpalte gives: a column added before it means
                          // raising keySpalte.
                          return saetze::satztext(c.value(QStringLiteral("ewert")).toDouble());
                      }},
                     {.kopf = {}, .breite = 0, .text = schluessel}},
         .keySpalte = 6,
         .tag = QStringLiteral("lobe_1"),
         .zeigen = zuschlag});
    oleListbox->setGeometry(10, 40, 540, 340);
}

stlobe::~stlobe() = default;

bool stlobe::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

std::unique_ptr<frmstammdatendetail> stlobe::detailErzeugen(const QString &name)
{
    if (name.compare(QLatin1String("stlobebe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stlobebe>();
    return frmstammdaten9::detailErzeugen(name);
}

// ------------------------------------------------------------ the detail

stlobebe::stlobebe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stlobebe"), parent)
{
    setObjectName(QStringLiteral("stlobebe"));
    setWindowTitle(QStringLiteral("Auftragszuschlag"));
    KeyFeld = QStringLiteral("zkto_nr+pers_nr+DTOS(giltab)");
    // the detail's number and name fields are not used: the key has three parts
    getNr->hide();
    // Hiding the box would still leave it marked as a key field, so the mark is taken off as well.
    getNr->lKeyFeld = false;
    getBez->hide();
    Labfuehrungstext2->hide();
    Labfuehrungstext3->hide();
    getTyp = new getcombobox(this);
    getTyp->setObjectName(QStringLiteral("getTyp"));
    // The word stands in the first column, the code in the second, which has width 0 and is the
    // bound one. Choosing Betrag thus puts the number 6 into lobe.typ.
    getTyp->setSpaltenbreiten(QStringLiteral("120,0"));
    getTyp->setGebundeneSpalte(2);
    getTyp->setWertAlsZahl(true);
    getTyp->setZeilen({{QStringLiteral("Prozent"), 5}, {QStringLiteral("Betrag"), 6}});
    getTyp->setControlSource(QStringLiteral("lobe.typ"));
    getZkto = zeitstamm::verweissuche(this, QStringLiteral("suchenzkto"), QStringLiteral("lobe.zkto_nr"));
    getZkto->setObjectName(QStringLiteral("getZkto"));
    getPers = zeitstamm::verweissuche(this, QStringLiteral("suchenpers"), QStringLiteral("lobe.pers_nr"));
    getPers->setObjectName(QStringLiteral("getPers"));
    getGiltab = new getdatum(this);
    getGiltab->setObjectName(QStringLiteral("getGiltab"));
    getGiltab->setControlSource(QStringLiteral("lobe.giltab"));
    getEwert = new getbetrag(this);
    getEwert->setObjectName(QStringLiteral("getEwert"));
    getEwert->setControlSource(QStringLiteral("lobe.ewert"));
    getEwert_ex = new getbetrag(this);
    getEwert_ex->setObjectName(QStringLiteral("getEwert_ex"));
    getEwert_ex->setControlSource(QStringLiteral("lobe.ewert_ex"));
    getEwert2 = new getbetrag(this);
    getEwert2->setObjectName(QStringLiteral("getEwert2"));
    getEwert2->setControlSource(QStringLiteral("lobe.ewert2"));

    auto *raster = new QGridLayout;
    zeitstamm::zeile(raster, 0, QStringLiteral("Zeitkonto"), getZkto);
    zeitstamm::zeile(raster, 1, QStringLiteral("Person (leer: Standard)"), getPers);
    zeitstamm::zeile(raster, 2, QStringLiteral("gültig ab"), getGiltab);
    zeitstamm::zeile(raster, 3, QStringLiteral("Art"), getTyp);
    zeitstamm::zeile(raster, 4, QStringLiteral("Intern"), getEwert);
    zeitstamm::zeile(raster, 5, QStringLiteral("Extern"), getEwert_ex);
    zeitstamm::zeile(raster, 6, QStringLiteral("Intern II"), getEwert2);
    // The grid gets a widget of its own, which leaves the controls of the base dialog in place. It
    // ends at 430 across and 270 down, within the minimum of 450 by 340; qMax keeps a larger size
    // set by the base.
    auto *rahmen = new QWidget(this);
    rahmen->setLayout(raster);
    rahmen->setGeometry(10, 40, 420, 230);
    resize(qMax(width(), 450), qMax(height(), 340));
    connect(getTyp, &getcombobox::bestaetigt, this, [this] { lGeaendert = true; });
    for (vz::kl::suchenfeld *s : {getZkto, getPers})
        s->eigenesLostFocus = [this] { lGeaendert = true; };
    // getGiltab has the more special type getdatum; the cast gives the list one element type,
    // without which the loop would not compile.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getGiltab), getEwert, getEwert_ex, getEwert2})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
}

stlobebe::~stlobebe() = default;

bool stlobebe::MaskeFuellen()
{
    Refresh();
    // The key of a stored row stays closed: testen returns before its duplicate test for such a
    // row, so a key changed here would go unchecked. Kind and values stay open.
    for (QWidget *w : std::initializer_list<QWidget *>{getZkto, getPers, getGiltab})
        w->setEnabled(false);
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool stlobebe::MaskeInit()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // The row has to exist before anything is typed, since the fields are bound to the cursor. It
    // starts as kind 5, so getTyp begins with Prozent.
    if (const vz::db::Status s = c->append({{QStringLiteral("typ"), 5}}); !s) {
        glDatenfehler(s.error());
        return false;
    }
    Refresh();
    getZkto->textfeld()->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool stlobebe::testen()
{
    // The field that has the focus may hold text that is not in the cursor yet. It is written
    // first, because the rules below read the cursor; if that fails, nothing further is checked.
    if (!vz::kl::fokusFeldSchreiben(this) || !frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    const QString konto = c->value(QStringLiteral("zkto_nr")).toString();
    const QString person = c->value(QStringLiteral("pers_nr")).toString();
    const QDate ab = c->value(QStringLiteral("giltab")).toDate();
    // The person is not asked for here, as an empty one stands for Standard. An account made up of
    // blanks counts as missing.
    if (konto.trimmed().isEmpty() || !ab.isValid()) {
        glFehler(QStringLiteral("Bitte geben Sie Zeitkonto und Gültigkeitsdatum an."));
        return false;
    }
    if (!zeitstamm::verweisVorhanden(
            *sitzung, QStringLiteral("zkto"), QStringLiteral("zkto_nr"), konto, QStringLiteral("Das Zeitkonto"))
        || !zeitstamm::verweisVorhanden(
            *sitzung, QStringLiteral("pers"), QStringLiteral("pers_nr"), person, QStringLiteral("Die Person")))
        return false;
    const int typ = c->value(QStringLiteral("typ")).toInt();
    // All three values follow the kind of the row. With kind 5, 1000 passes and 1000.5 is refused;
    // with kind 6, 1500 passes; -1 is refused for both. An empty value reads as 0 and passes.
    for (const char *feld : {"ewert", "ewert_ex", "ewert2"}) {
        const double wert = c->value(QLatin1String(feld)).toDouble();
        if (wert < 0 || (typ == 5 && wert > 1000)) {
            glFehler(typ == 5 ? QStringLiteral("Ein Prozentsatz liegt zwischen 0 und 1000.")
                              : QStringLiteral("Ein Betrag ist nicht negativ."));
            return false;
        }
    }
    // A record number of 0 or above is taken as a stored row. The query below would find that very
    // row and refuse it.
    if (c->recno() >= 0)
        return true;
    // one row per person, account and date
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT 1 FROM {lobe} WHERE \"typ\" IN (5, 6) AND \"zkto_nr\" = ? AND \"pers_nr\" = ? AND "
                       "\"giltab\" = ? LIMIT 1"),
        {vz::db::trimRight(konto), vz::db::trimRight(person), ab}));
    // Both kinds are searched together, so a percentage blocks an amount of the same account,
    // person and date, while hour rates in lobe do not count. A failed query refuses the save, as
    // it leaves open whether the key is taken.
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (!r->rows.isEmpty()) {
        glFehler(QStringLiteral("Für dieses Zeitkonto, diese Person und dieses Datum ist bereits ein Zuschlag "
                                "angelegt."));
        return false;
    }
    return true;
}

bool stlobebe::MaskeSpeichern()
{
    return saetze::speichern(*this, kTabelle);
}
