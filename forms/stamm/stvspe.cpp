/*
 * Lists staff hour rates by person and start date and edits one rate row in a detail form. The
 * overview takes its lines from a filter panel; the detail is created by the overview or opened by
 * name with a person number. On a new row the third rate follows the first until the user types
 * into it, and the signal handlers, MaskeInit and testen share one flag for this. testen does more
 * than check: it also writes the person and the followed rate into the new row, so it has to come
 * before the save.
 */
#include "forms/stamm/stvspe.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/saetze.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/geteingabefeld.h"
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

namespace {

// Serves as table name and alias alike; the control sources of the detail spell the same alias
// out, as in "lobe.ewert", and have to change with it.
const QString kTabelle = QStringLiteral("lobe");
// the persons as the detail's lookup reads them: never under the alias of a
// person card that opens the detail
const QString kPersonen = QStringLiteral("vspepers");

// A column of a rate.
frmstammdaten9::Spalte satzspalte(const QString &kopf, const char *feld)
{
    // The name is copied into the lambda, which outlives this call; a missing rate is formatted as
    // 0.
    return {.kopf = kopf, .breite = 90, .text = [f = QString::fromLatin1(feld)](const vz::db::Cursor &c) {
                return saetze::satztext(c.value(f).toDouble());
            }};
}

} // namespace

// ------------------------------------------------------------ the overview

stvspe::stvspe(QWidget *parent) : frmstammdaten9(QStringLiteral("stvspe"), parent)
{
    setObjectName(QStringLiteral("stvspe"));
    cProgrammname = QStringLiteral("stvspe");
    setWindowTitle(QStringLiteral("Verrechnungssätze"));
    KeyTyp = QStringLiteral("C");
    // Account, person and date make up the key, and the hidden list column repeats them in this
    // order. With DTOS a date reads yyyymmdd, so keys of one person sort by date: 20231231 comes
    // before 20240101.
    KeyFeld = QStringLiteral("zkto_nr+pers_nr+DTOS(giltab)");
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("lobe_1"), QStringLiteral("Cursor1")));
    // the panel's person lookup
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("pers"), QStringLiteral("Cursor2")));
    InitialSelectedAlias = kTabelle;

    panel = vz::kl::panelErzeugen(QStringLiteral("suchenvspe"), this);
    panel->setObjectName(QStringLiteral("suchenvspe1"));
    panel->setGeometry(75, 8, 560, 28);

    // the rows the panel found; the last column, hidden, is a row's key
    // under lobe_1
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("Person"), .breite = 110, .text = [](const vz::db::Cursor &c) {
                          const QString person = c.trimmedText("pers_nr");
                          return person.isEmpty() ? QStringLiteral("Standard") : person;
                      }},
                     {.kopf = QStringLiteral("gültig ab"), .breite = 90, .feld = QStringLiteral("giltab"),
                      .format = Spalte::Format::Datum},
                     satzspalte(QStringLiteral("Intern"), "ewert"),
                     satzspalte(QStringLiteral("Extern"), "ewert_ex"),
                     satzspalte(QStringLiteral("Intern II"), "ewert2"),
                     {.kopf = {}, .breite = 0, .text = [](const vz::db::Cursor &c) {
                          // The hidden key uses the raw column values through zeitstamm::code, not
                          // the displayed text: a standard row shows "Standard" but has a blank
                          // person in its key. keySpalte = 6 means this sixth column, counted from
                          // one.
                          return zeitstamm::code(c.value(QStringLiteral("zkto_nr")))
                              + zeitstamm::code(c.value(QStringLiteral("pers_nr")))
                              + c.value(QStringLiteral("giltab")).toDate().toString(QStringLiteral("yyyyMMdd"));
                      }}},
         .keySpalte = 6,
         .quelle = [this] { return panel->ergebnis(); }});
    oleListbox->setGeometry(10, 45, 600, 380);
    resize(qMax(width(), 750), qMax(height(), 470));
}

stvspe::~stvspe() = default;

bool stvspe::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    // The choice is set before cursorfuellen, which fetches the rows for it; its result becomes
    // the result of Init.
    panel->setWahl(QStringLiteral("Alle"));
    return panel->cursorfuellen();
}

std::unique_ptr<frmstammdatendetail> stvspe::detailErzeugen(const QString &name)
{
    // Other names, in whatever case, are left to the base form.
    if (name.compare(QLatin1String("stvspebe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stvspebe>();
    return frmstammdaten9::detailErzeugen(name);
}

// ------------------------------------------------------------ the detail

stvspebe::stvspebe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stvspebe"), parent)
{
    setObjectName(QStringLiteral("stvspebe"));
    cProgrammname = QStringLiteral("stvspe");
    setWindowTitle(QStringLiteral("Verrechnungssatz"));
    InitialSelectedAlias = kTabelle;
    KeyFeld = QStringLiteral("zkto_nr+pers_nr+DTOS(giltab)");
    // the key has two parts: the detail's number and name fields are not used
    getNr->hide();
    getNr->lKeyFeld = false;
    getBez->hide();
    Labfuehrungstext2->hide();
    Labfuehrungstext3->hide();
    getPers = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers->setObjectName(QStringLiteral("getPers"));
    // The persons are read under this alias, which Init opens from the table pers; the two must
    // agree.
    getPers->setEigenschaft(QStringLiteral("alias"), kPersonen);
    getGiltab = new getdatum(this);
    getGiltab->setObjectName(QStringLiteral("getGiltab"));
    getGiltab->setControlSource(QStringLiteral("lobe.giltab"));
    getEwert = saetze::satzfeld(this, QStringLiteral("getEwert"), QStringLiteral("lobe.ewert"));
    getEwert_ex = saetze::satzfeld(this, QStringLiteral("getEwert_ex"), QStringLiteral("lobe.ewert_ex"));
    getEwert2 = saetze::satzfeld(this, QStringLiteral("getEwert2"), QStringLiteral("lobe.ewert2"));

    auto *raster = new QGridLayout;
    zeitstamm::zeile(raster, 0, QStringLiteral("Person (leer: Standard)"), getPers);
    zeitstamm::zeile(raster, 1, QStringLiteral("gültig ab"), getGiltab);
    zeitstamm::zeile(raster, 2, QStringLiteral("Intern"), getEwert);
    zeitstamm::zeile(raster, 3, QStringLiteral("Extern"), getEwert_ex);
    zeitstamm::zeile(raster, 4, QStringLiteral("Intern II"), getEwert2);
    auto *rahmen = new QWidget(this);
    rahmen->setLayout(raster);
    rahmen->setGeometry(10, 40, 440, 170);
    Lin3d2->setGeometry(5, 215, 450, 2);
    butSpeichernAbbrechen->setGeometry(240, 225, 210, 30);
    resize(qMax(width(), 460), qMax(height(), 265));
    // The cast gives the braced list a single element type; getGiltab is a getdatum pointer, and
    // the type of a mixed list could not be deduced.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getGiltab), getEwert, getEwert_ex, getEwert2})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    // Intern II has a second handler besides the one for the change flag: once the user edits it,
    // it no longer follows Intern, even if the value typed is 0.
    connect(getEwert2, &geteingabefeld::interaktivGeaendert, this, [this] { m_intern2Getippt = true; });
    // a new row's Intern II follows its Intern until it is typed itself
    connect(getEwert, &geteingabefeld::interaktivGeaendert, this, [this] {
        // Typing 45 as Intern also puts 45 into Intern II on a new row; on a stored row Intern II
        // stays as it is. The copy must not raise interaktivGeaendert on getEwert2, or the first
        // one would set the flag and end the following.
        if (StammdatenModus == QLatin1String("N") && !m_intern2Getippt)
            getEwert2->setWert(getEwert->wert());
    });
    getPers->eigenesLostFocus = [this] { lGeaendert = true; };
}

stvspebe::~stvspebe() = default;

bool stvspebe::Init()
{
    // Opening the tables precedes the base Init, which is skipped if a table cannot be opened.
    // Unload passes the same m_eigeneTabellen on for closing.
    return saetze::fehlendeOeffnen(*this,
                                   {{kTabelle, kTabelle, QStringLiteral("lobe_1"), true},
                                    {QStringLiteral("pers"), kPersonen, QStringLiteral("pers_1"), false}},
                                   m_eigeneTabellen)
        && frmstammdatendetail::Init();
}

void stvspebe::Unload()
{
    // The reverse order of Init: the base form lets go first, then the tables are closed.
    frmstammdatendetail::Unload();
    saetze::schliessen(*this, m_eigeneTabellen);
}

bool stvspebe::MaskeFuellen()
{
    Refresh();
    const vz::db::Cursor *c = hauptTabelle();
    // Without a current row the person counts as blank, and the lookup is emptied below instead of
    // keeping an earlier person.
    const QString person = c && c->onRow() ? vz::db::trimRight(c->value(QStringLiteral("pers_nr")).toString()) : QString();
    if (person.trimmed().isEmpty())
        getPers->leeren();
    else
        getPers->setSchluessel(person);
    getPers->Refresh();
    // Person and date identify a stored row and cannot be edited; testen therefore leaves its
    // person and duplicate checks to new rows.
    getPers->setEnabled(false);
    getGiltab->setEnabled(false);
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool stvspebe::MaskeInit()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // The new row is of kind 1 from the start, the same value the duplicate check in testen
    // searches for. The person comes from setPerson and is empty if that was not called.
    if (const vz::db::Status s = c->append({{QStringLiteral("typ"), 1}, {QStringLiteral("pers_nr"), m_person}}); !s) {
        glDatenfehler(s.error());
        return false;
    }
    Refresh();
    if (m_person.trimmed().isEmpty()) {
        getPers->leeren();
    } else {
        getPers->setSchluessel(m_person);
        getPers->Refresh();
    }
    tabelleWaehlen(c->alias());
    getPers->textfeld()->setFocus(Qt::OtherFocusReason);
    // Both flags are reset last, after the fields have been filled, so that a new row starts
    // unchanged and with Intern II following Intern.
    m_intern2Getippt = false;
    lGeaendert = false;
    return true;
}

bool stvspebe::testen()
{
    // The focused field is written first, so that a value still being typed takes part in the
    // checks.
    if (!vz::kl::fokusFeldSchreiben(this) || !frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    tabelleWaehlen(c->alias());
    const bool neu = c->recno() < 0;
    if (neu) {
        const QString person = getPers->schluesselLeer() ? QString() : vz::db::trimRight(getPers->schluesselText());
        // Checked before anything is written, so that an unknown person does not get into the row.
        if (!vz::stamm::verweisPruefen(*sitzung, QStringLiteral("Die Person"), QStringLiteral("pers"),
                                       QStringLiteral("pers_nr"), person))
            return false;
        if (vz::db::trimRight(c->value(QStringLiteral("pers_nr")).toString()) != person)
            if (const vz::db::Status s = c->replace(QStringLiteral("pers_nr"), person); !s) {
                glDatenfehler(s.error());
                return false;
            }
        // The rate is also copied in the row itself, so the saved value does not depend on the
        // handler having run: Intern 45 with Intern II untouched gives ewert2 = 45, while a typed
        // value is kept.
        if (!m_intern2Getippt)
            if (const vz::db::Status s = c->replace(QStringLiteral("ewert2"), c->value(QStringLiteral("ewert"))); !s) {
                glDatenfehler(s.error());
                return false;
            }
    }
    // Read from the row, which holds the typed date by now. An empty date is invalid and is
    // refused, since a rate without a start could not be placed in time.
    const QDate ab = c->value(QStringLiteral("giltab")).toDate();
    if (!ab.isValid()) {
        glFehler(QStringLiteral("Bitte geben Sie das Datum an, ab dem die Sätze gelten."));
        return false;
    }
    // Runs after the copy above, so the followed Intern II is checked too.
    if (!saetze::nichtNegativ(*c, {QStringLiteral("ewert"), QStringLiteral("ewert_ex"), QStringLiteral("ewert2")}))
        return false;
    // one row per person and date
    return !neu
        || saetze::einmalig(
               *sitzung, kTabelle, {QStringLiteral("typ"), QStringLiteral("pers_nr"), QStringLiteral("giltab")},
               {1, c->value(QStringLiteral("pers_nr")), ab},
               QStringLiteral("Für diese Person ist ab diesem Datum bereits ein Verrechnungssatz angelegt."));
}

bool stvspebe::MaskeSpeichern()
{
    return saetze::speichern(*this, kTabelle);
}

void stvspeAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stvspe"), [](const QVariantList &) {
        stvspe form;
        vz::ui::formRunner().runModal(form);
    });
    // the person card: mode "N" and the person number, in its own session
    vz::kl::formAnmelden(QStringLiteral("stvspebe"), [](const QVariantList &args) {
        // The caller's session, if there is one, and the person have to be set before runModal,
        // because Init and MaskeInit work with them. Without a calling session the form keeps its
        // own data environment.
        stvspebe form;
        if (const auto sitzung = saetze::aufrufersitzung())
            form.datenumgebungImAufrufer(sitzung);
        form.setPerson(args.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
