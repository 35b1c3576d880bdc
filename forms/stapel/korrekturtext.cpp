/*
 * Runs the form that corrects text batches. The batch on the current row of the head table
 * `stapko` is loaded into session cursors, four grids edit those cursors, and Speichern gathers
 * them again and hands them to the batch library. CursorFuellen is the hub: opening, lookup, save,
 * discard, delete and booking end in it, and it resets the remembered state against which
 * geaendert compares. Edits need `nStatus` 2 and `nurAnsehen` false. Init must have created the
 * cursors and controls before the other methods run.
 */
#include "forms/stapel/korrekturtext.h"
#include "programs/stapelutil/textstapelbuchen.h"
#include "forms/stapel/korrekturtextraster.h"
#include "forms/stapel/korrekturscanner.h"
#include "forms/stapel/schluesselauswahl.h"

#include "klassen/glbericht/berichtlauf.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "platform/db/errors.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/stapelutil/stapelbefehle.h"
#include "programs/stapelutil/terminalaufteilung.h"
#include "programs/stapelutil/terminalnummer.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using vz::db::Cursor;
using vz::db::Status;
using Spalte = KorrekturTextRaster::Spalte;
using Zelltaste = vz::stapel::Zellentaste;

namespace {

const QColor kWeiss(255, 255, 255);
const QColor kRot(255, 0, 0);

// Columns are read-only unless the last argument says otherwise. The helpers below take a column
// by value and return it changed, so they can be nested in one expression, as in
// `ohneTab(zahl(sp(...), 0, true))`.
Spalte sp(const char *feld, const char *kopf, int breite, bool bearbeitbar = false)
{
    Spalte s;
    s.feld = QString::fromLatin1(feld);
    s.kopf = QString::fromUtf8(kopf);
    s.breite = breite;
    s.bearbeitbar = bearbeitbar;
    return s;
}
Spalte datum(Spalte s)
{
    s.datum = true;
    return s;
}
Spalte zahl(Spalte s, int dezimalen, bool leerBeiNull)
{
    s.zahl = true;
    s.dezimalen = dezimalen;
    s.leerBeiNull = leerBeiNull;
    return s;
}
Spalte laenge(Spalte s, int n)
{
    s.laenge = n;
    return s;
}
// Takes the column out of the Tab order only; `bearbeitbar` stays as it was. The duration column
// is therefore editable although it has no tab stop.
Spalte ohneTab(Spalte s)
{
    s.tabstopp = false;
    return s;
}

// Work and vehicle lines share their field names, so one set of handlers (zeilenfarbe,
// schluesselVon, lineGridZelle) serves both grids. The key column `aartfuma_nr` takes 21
// characters for vehicles and in the older form, otherwise 10.
QList<Spalte> zeilenspalten(bool fuma, bool aelter = false)
{
    return {datum(sp("datum", " Datum", 75)),
            sp("sa_text", " Satzart", 70),
            laenge(sp("vonuhr", " Beginn", 50, true), 5),
            laenge(sp("bisuhr", " Ende", 50, true), 5),
            ohneTab(zahl(sp("dauer", " Dauer", 45, true), 0, true)),
            laenge(sp("auft_nr", " Auftrag", 80, true), 10),
            sp("auft_text", " Text", 150),
            laenge(sp("aartfuma_nr", fuma ? "Fahrzeug" : aelter ? " Tätig./Fzg." : " Tätigkeit", 70, true),
                   fuma || aelter ? 21 : 10),
            sp("aartfuma_bez", " Bezeichnung", 130),
            laenge(sp("obje_nr", "Objekt", 70, true), 20),
            ohneTab(sp("obje_bez", "Bezeichnung", 110)),
            laenge(sp("kost_nr", "Kost.", 60, true), 20),
            ohneTab(sp("kost_bez", "Bezeichnung", 110))};
}

// An arrow mark at the start of a description field flags the key beside it. The description is
// tested here, not the key, and the colour rules then paint the key cell red.
bool istMarke(const Cursor &c, const char *feld)
{
    return c.trimmedText(feld).startsWith(QStringLiteral(">>>>>"));
}

// The red cells of the work and vehicle lines.
QColor zeilenfarbe(const Cursor &c, const QString &feld, bool fuma)
{
    const QString sa = c.trimmedText("sa");
    // The times are compared as text, which gives clock order only while both have the same
    // zero-padded form: "07:30" sorts before "16:00", but "7:30" sorts after it. An empty end also
    // sorts before a filled start and turns both cells red. Only lines of kind "3" (vehicles) or
    // "2" (work) are tested.
    if (feld == u"vonuhr" || feld == u"bisuhr")
        return ((fuma ? sa == u"3" : sa == u"2") && c.text("bisuhr") < c.text("vonuhr")) ? kRot : kWeiss;
    if (feld == u"auft_nr")
        return istMarke(c, "auft_text") ? kRot : kWeiss;
    if (feld == u"aartfuma_nr")
        return istMarke(c, "aartfuma_bez") ? kRot : kWeiss;
    if (feld == u"obje_nr")
        return istMarke(c, "obje_bez") ? kRot : kWeiss;
    if (feld == u"kost_nr")
        return istMarke(c, "kost_bez") ? kRot : kWeiss;
    return kWeiss;
}

// Maps a cell to the kind of master record it is looked up in. The same field `aartfuma_nr` means
// a vehicle in the vehicle grid and an activity in the work grid, hence the flag. An empty answer
// means the field is no key, and lineGridZelle then lets the cell go without a lookup.
std::optional<vz::stap::Stammschluessel> schluesselVon(const QString &feld, bool fuma)
{
    using vz::stap::Stammschluessel;
    if (feld == u"auft_nr")
        return Stammschluessel::Auftrag;
    if (feld == u"aartfuma_nr")
        return fuma ? Stammschluessel::Fahrzeug : Stammschluessel::Taetigkeit;
    if (feld == u"obje_nr")
        return Stammschluessel::Objekt;
    if (feld == u"kost_nr")
        return Stammschluessel::Kostenstelle;
    if (feld == u"arti_nr")
        return Stammschluessel::Artikel;
    return std::nullopt;
}

} // namespace

// The short constructor is the newer form; the longer one lets another form name and generation
// share all the code. The generation decides the columns, the line kinds, how a file is read and
// which batches are view-only.
KorrekturText::KorrekturText(const QString &verfahrenCode, QWidget *parent)
    : KorrekturText(verfahrenCode, parent, QStringLiteral("vemokoneu1"), vz::stap::Generation::Neuer)
{
}

// A blank procedure code falls back to kVerfahrenTimeboy, so `verfahren` does not become empty
// through a missing argument. Init compares it to decide whether terminal import files are split
// at opening.
KorrekturText::KorrekturText(const QString &verfahrenCode, QWidget *parent, const QString &formname,
                             vz::stap::Generation formgeneration)
    : frmstammdaten(formname, parent),
      generation(formgeneration),
      verfahren(verfahrenCode.trimmed().isEmpty() ? QString::fromUtf16(vz::stap::kVerfahrenTimeboy)
                                                  : verfahrenCode.trimmed())
{
    setObjectName(formname);
    setWindowTitle(QStringLiteral("Buchungsstapel korrigieren"));
    cProgrammname = QStringLiteral("vemoko");
    cToolBar = QStringLiteral("tbstammdaten");
    InitialSelectedAlias = QStringLiteral("stapko");
    cursorfuellenininit = false;
    // the heads read only: every write goes through the batch library
    DataEnvironment().cursors() = {vz::kl::tabellenObjekt("stapko", "stapko", "", true)};
    // The menu, the key selection and both booking runs are kept as replaceable functions, and
    // these are their defaults. The methods below call only the members, so a caller can put in
    // others without touching the form's logic.
    kurzmenue = [](QWidget *eltern, const QList<vz::kl::KurzmenueBalken> &balken) {
        return vz::kl::kurzmenue(eltern, balken);
    };
    stammauswahl = vz::stapel::schluesselAuswaehlen;
    // The generation is captured by value, so the function does not depend on the form object. The
    // refusal "not released" is passed on as a flag of its own, because stapelBuchen answers it
    // with a question and a second call with `trotzdem` true.
    buchung = [g = generation](vz::db::Session &s, qint64 nr, bool trotzdem) {
        vz::stap::Textbuchungsoptionen o;
        o.auchNichtFreigegeben = trotzdem;
        o.generation = g;
        const vz::stap::Textbuchungsergebnis e = vz::stap::textstapelBuchen(s, nr, o);
        return Buchungsantwort{e.ok, e.absage == vz::stap::Textbuchungsabsage::NichtFreigegeben, e.meldung};
    };
    // This run has no override: the middle value of the answer is fixed to false, so
    // freigegebeneBuchen has no question to ask. Success is read from an empty error text.
    freigegebeneBuchung = [g = generation](vz::db::Session &s) {
        vz::stap::Textbuchungsoptionen o;
        o.generation = g;
        const vz::stap::Freigegebenebuchung e = vz::stap::freigegebeneStapelBuchen(s, o);
        return Buchungsantwort{e.fehler.isEmpty(), false, e.meldung};
    };
    resize(1100, 760);
}

KorrekturText::~KorrekturText() = default;

// Created on first use and then kept for the life of the form, unlike the sources in lesequellen,
// which are dropped for each batch shown. The session must exist by then, since it is dereferenced
// without a test.
vz::mt::Kontext &KorrekturText::kontext()
{
    if (!m_kontext)
        m_kontext = std::make_shared<vz::mt::Kontext>(*datensitzung());
    return *m_kontext;
}

// The sources are built on demand and kept until CursorFuellen or dateiLesen resets them. The
// returned reference ends with that reset, so fetch it anew for each call instead of storing it.
// Sources set through `quellen` take the place of the default ones.
vz::stap::Terminalquellen &KorrekturText::lesequellen()
{
    if (!m_quellen) {
        if (quellen) {
            m_quellen = quellen();
        } else {
            vz::stap::Dauerquellen d = vz::stap::dauerquellen(kontext());
            const vz::stap::Tagesquelle tage = vz::stap::tagesquelle(kontext());
            // The day source is captured by value because this callback lives on inside the
            // sources after the function has returned.
            d.tageszahlen = [tage](const QString &nr, const QDate &tag) {
                return std::optional<vz::stap::Tageszahlen>(tage(nr, tag));
            };
            m_quellen = vz::stap::terminalquellen(*datensitzung(), d);
        }
    }
    return *m_quellen;
}

// ------------------------------------------------------------ opening

bool KorrekturText::Init()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The presence of the person cursor is taken to mean that the whole set exists, so a session
    // that already has it keeps its cursors. This comes before the grids are built, because they
    // are bound to the cursors by name.
    if (!sitzung->cursor(QString(vz::stap::kCurPersonen)))
        if (const Status st = vz::stap::textstapelcursorAnlegen(*sitzung); !st) {
            glDatenfehler(st.error());
            return false;
        }
    // Buttons and labels get the form as Qt parent, which deletes them with it; the raw member
    // pointers own nothing.
    const auto knopf = [this](const char *objekt, const char *text, int x, int y, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(objekt));
        b->setCaption(QString::fromUtf8(text));
        b->setGeometry(x, y, breite, 26);
        b->show();
        return b;
    };
    const auto label = [this](const char *text, int x, int y, int breite) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(x, y, breite, 18);
        l->show();
        return l;
    };
    label("Suchen Stapel", 10, 12, 90);
    suchenStapko = vz::kl::suchenErzeugen(QStringLiteral("suchenstapko"), this);
    suchenStapko->setObjectName(QStringLiteral("suchenStapko"));
    suchenStapko->move(100, 8);
    suchenStapko->show();
    suchenStapko->eigenesKlicken = [this](int modus) {
        // the cursors are rebuilt only when the lookup found another batch, and
        // only after the save question for the batch shown
        Cursor *c = hauptTabelle();
        const qint64 vorher = c && c->onRow() ? c->recno() : 0;
        const bool gefunden = suchenStapko->klassenKlicken(modus);
        const qint64 nachher = c && c->onRow() ? c->recno() : 0;
        const auto zurueck = [&] {
            if (c && vorher != 0)
                if (const Status st = c->go(vorher); !st)
                    glDatenfehler(st.error());
        };
        if (!gefunden || nachher == 0 || nachher == vorher || !suchenStapko->zuletztGefunden()) {
            zurueck();
        } else {
            // The lookup has already moved the head table, so it steps back before the save
            // question: Speichern and Verwerfen must work with the batch on screen. With record 5
            // shown and 9 found, it goes back to 5, asks, and moves to 9 only on a true answer. On
            // false, record 5 stays shown with its edits.
            zurueck();
            if (geaendertspeichern()) {
                if (const Status st = c->go(nachher); !st)
                    glDatenfehler(st.error());
                CursorFuellen();
            }
        }
        suchenStapko->setText(QString());
        return gefunden;
    };
    label("Buchungsstapel", 10, 42, 90);
    getBuchungsstapel = new QLineEdit(this);
    getBuchungsstapel->setObjectName(QStringLiteral("getBuchungsstapel"));
    getBuchungsstapel->setMaxLength(100);
    getBuchungsstapel->setGeometry(100, 38, 300, 24);
    getBuchungsstapel->show();
    butBuchungsstapel = knopf("butBuchungsstapel", "...", 405, 37, 30);
    butBuchungsstapel->setToolTip(QStringLiteral("Auswahl neue Buchungsstapel (nur in Modus NEU mögich)"));
    butBuchungsstapel->setClick([this](bool) { dateiWaehlen(); });
    label("Status", 450, 42, 50);
    getcboStatus = new QComboBox(this);
    getcboStatus->setObjectName(QStringLiteral("getcboStatus"));
    getcboStatus->addItems({QStringLiteral("angelegt"), QStringLiteral("freigegeben"), QStringLiteral("gebucht")});
    getcboStatus->setGeometry(500, 38, 120, 24);
    getcboStatus->show();
    // List positions start at 0 and the status at 1, so position 1 is status 2. `m_zeigen` is set
    // while kopfZeigen fills the head; without it, merely showing a batch would count as the
    // user's choice and could raise the warning of statusGewaehlt.
    connect(getcboStatus, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_zeigen)
            statusGewaehlt(i + 1);
    });
    labNurAnsehen = label("", 640, 42, 440);
    labNurAnsehen->setStyleSheet(QStringLiteral("color: red"));
    Cmdbutton1 = knopf("Cmdbutton1", "Stapel \\<Drucken", 640, 8, 110);
    Cmdbutton1->setClick([this](bool) { drucken(); });
    butStapelBuchen = knopf("butStapelBuchen", "Stapel b\\<uchen", 760, 8, 110);
    butStapelBuchen->setClick([this](bool) { stapelBuchen(); });
    butFreigegebeneBuchen = knopf("butFreigegebeneBuchen", "Freigegebene Stapel buchen", 880, 8, 170);
    butFreigegebeneBuchen->setText(QStringLiteral("Freigegebene Stapel buchen"));
    butFreigegebeneBuchen->setClick([this](bool) { freigegebeneBuchen(); });

    // the person list
    gridPersonen = new KorrekturTextRaster(
        *sitzung, QString(vz::stap::kCurPersonen),
        {sp("name", " Name", 180), datum(sp("datum", " Datum", 75)), laenge(sp("vonuhr", " Von", 45, true), 5),
         laenge(sp("bisuhr", " Bis", 45, true), 5), zahl(sp("soll", " Soll", 50), 2, false), zahl(sp("ist", " Ist", 50), 2, false),
         zahl(sp("fehl", " Fehl", 50), 2, false), zahl(sp("saldo", " Saldo", 50), 2, false), sp("uk", " U/K", 40)},
        this);
    gridPersonen->setObjectName(QStringLiteral("gridPersonen"));
    gridPersonen->setGeometry(10, 70, 640, 150);
    gridPersonen->zeileGewechselt = [this] { personGewechselt(); };
    gridPersonen->zellzugang = [this](const Cursor &, const QString &) { return nStatus == 2 && !nurAnsehen; };
    // Two kinds of failure come back: an error of the data layer, and a non-empty text saying why
    // the time was refused. Both answer false, so the cell counts as not accepted. Only the start
    // and end columns of this grid are editable, so no other field is handled.
    gridPersonen->verlassen = [this](const QString &feld, const QString &text, QString &, Zelltaste) {
        auto r = vz::stap::textzeitSetzen(*datensitzung(), vz::stap::kCurPersonen, feld == u"bisuhr", text,
                                          lesequellen().dauer);
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (!r->isEmpty()) {
            glMeldung(*r);
            return false;
        }
        return true;
    };
    gridPersonen->show();
    butPersonenHin = knopf("butPersonenHin", "\\<Personen hinzufügen", 660, 70, 190);
    butPersonenHin->setClick([this](bool) { personenHinzufuegen(); });
    butPersonenEntf = knopf("butPersonenEntf", "Buchung\\<en Person entfernen", 660, 100, 190);
    butPersonenEntf->setToolTip(
        QStringLiteral("Alle Buchungen des Mitarbeiters werden gelöscht (Aufträge, Fahrzeuge, Material des Tages)"));
    butPersonenEntf->setClick([this](bool) { personEntfernen(); });
    butTagesuebersicht = knopf("butTagesuebersicht", "\\<Tagesübersicht", 660, 130, 190);
    butTagesuebersicht->setClick([this](bool) { tagesuebersichtOeffnen(); });

    // the line grids
    label("Leistungen", 10, 226, 200);
    gridStapel = new KorrekturTextRaster(*sitzung, QString(vz::stap::kCurTextStapel),
                                         zeilenspalten(false, generation == vz::stap::Generation::Aelter), this);
    gridStapel->setObjectName(QStringLiteral("gridStapel"));
    gridStapel->setGeometry(10, 246, 1080, 190);
    label("Fahrzeuge / Maschinen", 10, 476, 200);
    gridFuma = new KorrekturTextRaster(*sitzung, QString(vz::stap::kCurTextFuma), zeilenspalten(true), this);
    gridFuma->setObjectName(QStringLiteral("gridFuma"));
    gridFuma->setGeometry(10, 496, 1080, 110);
    LabMaterial = label("Material", 10, 612, 200);
    gridArtikel = new KorrekturTextRaster(
        *sitzung, QString(vz::stap::kCurArtikel),
        {datum(sp("datum", " Datum", 75)), laenge(sp("auft_nr", " Auftrag", 90, true), 10),
         ohneTab(sp("auft_text", " Text", 250)), laenge(sp("arti_nr", "Material", 90, true), 10),
         ohneTab(sp("arti_text", "Text", 250)), zahl(sp("menge", "Menge", 80, true), 2, false)},
        this);
    gridArtikel->setObjectName(QStringLiteral("gridArtikel"));
    gridArtikel->setGeometry(10, 632, 900, 90);
    // `r` and `fuma` are captured by value in the handlers below, since both change with each pass
    // of the loop while the handlers live as long as the grids.
    for (KorrekturTextRaster *r : {gridStapel, gridFuma, gridArtikel}) {
        const bool fuma = r == gridFuma;
        r->show();
        if (r != gridArtikel) {
            r->zellzugang = [this, fuma](const Cursor &c, const QString &feld) {
                if (nStatus != 2 || nurAnsehen)
                    return false;
                const QString sa = c.trimmedText("sa");
                // start and end lines (the older form ends a day with kind "3")
                const bool rahmen =
                    !fuma && (sa == u"1" || sa == (generation == vz::stap::Generation::Aelter ? u"3" : u"9"));
                // without the material part a vehicle line takes its duration, not its times
                if (fuma && MaskeOhneMaterial && (feld == u"vonuhr" || feld == u"bisuhr"))
                    return false;
                if (feld == u"dauer")
                    return fuma && MaskeOhneMaterial;
                // On work lines the start time opens without regard to kind or duration. A vehicle
                // line gets here only if the test above has not closed its times.
                if (feld == u"vonuhr")
                    return true;
                if (feld == u"bisuhr")
                    return !rahmen;
                // Keys and the other editable cells need a line that is no start or end line and
                // has a duration other than 0. A line with duration 0 therefore opens only its
                // times, or only its duration where vehicle times are closed; the keys open once
                // that has given it a duration.
                return !rahmen && c.number("dauer") != 0;
            };
            r->farbe = [fuma](const Cursor &c, const QString &feld) { return zeilenfarbe(c, feld, fuma); };
        } else {
            // Material lines have neither kind nor duration, so the editable cells depend on the
            // mode alone. A quantity of 0 is painted red, like a key whose description carries the
            // mark.
            r->zellzugang = [this](const Cursor &, const QString &) { return nStatus == 2 && !nurAnsehen; };
            r->farbe = [](const Cursor &c, const QString &feld) {
                if (feld == u"auft_nr")
                    return istMarke(c, "auft_text") ? kRot : kWeiss;
                if (feld == u"arti_nr")
                    return istMarke(c, "arti_text") ? kRot : kWeiss;
                if (feld == u"menge")
                    return c.number("menge") == 0 ? kRot : kWeiss;
                return kWeiss;
            };
        }
        r->verlassen = [this, r](const QString &feld, const QString &text, QString &eingang, Zelltaste taste) {
            return lineGridZelle(r, feld, text, eingang, taste);
        };
    }
    butHinStapel = knopf("butHinStapel", "\\<Hinzufügen", 10, 440, 90);
    butHinStapel->setClick([this](bool) { zeileHinzufuegen(); });
    butLoeStapel = knopf("butLoeStapel", "\\<Löschen", 105, 440, 90);
    butLoeStapel->setClick([this](bool) { zeileLoeschen(gridStapel); });
    butLoeFuma = knopf("butLoeFuma", "L\\<öschen", 1000, 472, 90);
    butLoeFuma->setClick([this](bool) { zeileLoeschen(gridFuma); });
    butLoeArtikel = knopf("butLoeArtikel", "Lös\\<chen", 920, 632, 90);
    butLoeArtikel->setClick([this](bool) { zeileLoeschen(gridArtikel); });
    // the ordinary booking forms (setting `zentrale` "1")
    butSchnell = knopf("butSchnell", "\\<Schnellerfassung buchen", 10, 728, 180);
    butSchnell->setToolTip(QStringLiteral("Verzwigen in Schnellerfassungsmaske"));
    butSchnell->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftff")); });
    butfuma = knopf("butfuma", "weitere \\<Fahrzeuge buchen", 200, 728, 180);
    butfuma->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftfm"), {QStringLiteral("F")}); });
    butMaterial = knopf("butMaterial", "weiteres \\<Material buchen", 390, 728, 180);
    butMaterial->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftar")); });
    butMaterial2 = knopf("butMaterial2", "M\\<aterial buchen", 580, 728, 150);
    butMaterial2->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftar")); });
    butMaterial2->hide();
    Butabbrechen1 = new butabbrechen(this);
    Butabbrechen1->setObjectName(QStringLiteral("Butabbrechen1"));
    Butabbrechen1->setGeometry(1000, 728, 90, 26);
    Butabbrechen1->show();

    // the installations without the material part
    MaskeOhneMaterial = generation == vz::stap::Generation::Neuer
                        && vz::istInstallation({vz::Installation::ZuschlagStundenmaske, vz::Installation::PauseGespeichert});
    // The work and vehicle grids take over the room of the material part, and `butMaterial2`
    // stands in for the hidden `butMaterial`. The cell rules above read `MaskeOhneMaterial` when
    // they are asked, so it is enough that it is set here, after they were attached, but before
    // the grids are filled.
    if (MaskeOhneMaterial) {
        setWindowTitle(windowTitle() + QStringLiteral(" - Grimsau "));
        for (QWidget *w : std::initializer_list<QWidget *>{LabMaterial, gridArtikel, butLoeArtikel, butMaterial}) {
            w->hide();
            w->setEnabled(false);
        }
        butMaterial2->show();
        gridStapel->setGeometry(10, 246, 1080, 230);
        gridFuma->setGeometry(10, 536, 1080, 180);
        butLoeFuma->move(1000, 512);
    }

    // All controls of this form exist from here on. befehleSetzen and kopfZeigen use them without
    // a null test, so neither may run earlier.
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1})
        if (w) {
            w->hide();
            w->setEnabled(false);
        }
    // the batch created last, in stored order
    Cursor *c = hauptTabelle();
    if (c)
        if (const Status st = c->last(); !st)
            glDatenfehler(st.error());
    if (!c || !c->onRow())
        leereTabelleFlags();

    // the terminals' new import file split into the per-person files
    const vz::stap::Terminalpfade pfade = vz::stap::terminalpfade(ProjektUmgebung());
    if (verfahren == QString::fromUtf16(vz::stap::kVerfahrenTimeboy)
        || verfahren == QString::fromUtf16(vz::stap::kVerfahrenScanner)) {
        const vz::stap::Terminalimportstand stand = vz::stap::terminalimportPruefen(pfade, verfahren);
        bool ja = false;
        if (stand.importVorhanden)
            ja = glFrageJN(stand.frage);
        // There are two reasons to split: the user accepted a new import file, or a working file
        // is already there. The second needs no consent, so after a "no" the working file is still
        // processed, with `ja` false telling the library that the new file was not accepted.
        if (ja || stand.arbeitsdateiVorhanden) {
            auto r = vz::stap::terminalimportAufteilen(*sitzung, pfade, verfahren, ja);
            if (!r)
                glDatenfehler(r.error());
            else
                for (const QString &m : r->meldungen)
                    glMeldung(m);
        }
    }
    // Comes last because it needs the head table on its row and all grids in place. A failed fill
    // has shown its own message and does not stop the form from opening.
    CursorFuellen();
    return true;
}

// ------------------------------------------------------------ showing a batch

bool KorrekturText::CursorFuellen()
{
    const auto sitzung = datensitzung();
    Cursor *c = hauptTabelle();
    // Without a head row the number is 0, and the call below still runs with it, so an empty table
    // takes the same path as a batch.
    const qint64 nummer = c && c->onRow() ? qint64(c->number("stapko_nr")) : 0;
    // names are looked up afresh each time a batch is shown (the sources keep what they read)
    m_quellen.reset();
    auto k = vz::stap::textstapelAnzeigen(*sitzung, nummer, lesequellen(), generation);
    // On failure the head data, status and remembered state keep the values of the batch shown
    // before, because they are assigned only after this test.
    if (!k) {
        glDatenfehler(k.error());
        return false;
    }
    kopf = *k;
    stapkoNr = kopf.nummer;
    status = kopf.status;
    neuerStapel = false;
    restzeilen.clear();
    dateienGelesen.clear();
    // A batch whose generation does not suit this form is shown but locked: geaendert then reports
    // no change, Speichern refuses, and the cells and write commands are closed. Number 0 is not
    // treated as view-only.
    nurAnsehen = stapkoNr > 0 && vz::stap::nurAnsehen(kopf.generation, generation);
    if (!kopf.meldung.isEmpty())
        glMeldung(kopf.meldung);
    kopfZeigen();
    rasterFuellen();
    // Taken after the cursors and grids are filled, so that the loaded content is the base of
    // comparison. Taken earlier, changes made by the loading itself could pass for edits by the
    // user.
    standMerken();
    lGeaendert = false;
    befehleSetzen();
    return true;
}

void KorrekturText::kopfZeigen()
{
    m_zeigen = true;
    getBuchungsstapel->setText(kopf.ascstapel);
    // Status 1 to 3 becomes position 0 to 2; any other value selects nothing (-1).
    // `m_statusVorher` follows, so the next choice is judged against the status now shown.
    getcboStatus->setCurrentIndex(status >= 1 && status <= 3 ? status - 1 : -1);
    m_statusVorher = status;
    labNurAnsehen->setText(nurAnsehen ? QString::fromUtf16(vz::stap::kAndereProgrammversion) : QString());
    m_zeigen = false;
}

void KorrekturText::befehleSetzen()
{
    const bool schreiben = nStatus == 2 && !nurAnsehen;
    // The file name can be changed only while the batch is new; a stored batch keeps its file.
    getBuchungsstapel->setEnabled(neuerStapel);
    butBuchungsstapel->setEnabled(neuerStapel);
    getcboStatus->setEnabled(schreiben);
    const bool zentrale = ProjektUmgebung().text(QStringLiteral("zentrale")).trimmed() == u"1";
    butStapelBuchen->setEnabled(schreiben && zentrale);
    // Booking the released batches does not depend on the batch on screen, so it stays open for a
    // view-only batch, unlike the single booking above.
    butFreigegebeneBuchen->setEnabled(nStatus == 2 && zentrale);
    butTagesuebersicht->setEnabled(zentrale);
    for (cmdbutton *b : {butSchnell, butfuma, butMaterial})
        b->setEnabled(zentrale);
    butMaterial2->setEnabled(zentrale || MaskeOhneMaterial);
    // The handlers of these buttons do not test the mode themselves. The disabled state set here
    // is what keeps them from changing the cursors of a locked batch.
    for (cmdbutton *b : {butPersonenHin, butPersonenEntf, butHinStapel, butLoeStapel, butLoeFuma, butLoeArtikel})
        b->setEnabled(schreiben);
    // While a batch is new, New, navigation and Delete are off, so the drawn number is first
    // either saved or given back by Verwerfen.
    if (neuerStapel) {
        lNeuButton = false;
        lNavButton = false;
        lLoeschenButton = false;
    } else if (stapkoNr > 0) {
        // The general flags come first and the two lines below override them; the other order
        // would lose this form's own rules.
        satzFlags();
        lNeuButton = nStatus == 2;
        lLoeschenButton = nStatus == 2 && !nurAnsehen;
    } else {
        leereTabelleFlags();
    }
}

void KorrekturText::rasterFuellen()
{
    // Grids that are still null are skipped, so a call before Init has built them does no harm. An
    // error in one grid is reported and the remaining ones are still filled.
    for (KorrekturTextRaster *r : {gridPersonen, gridStapel, gridFuma, gridArtikel})
        if (r)
            if (const Status st = r->fuellen(); !st)
                glDatenfehler(st.error());
}

void KorrekturText::personGewechselt()
{
    // The filter must be set before the refill, or the grids would show the lines of the person
    // left behind. The person grid is not refilled, as it is the one that raises this call.
    if (const Status st = vz::stap::personFiltern(*datensitzung()); !st)
        glDatenfehler(st.error());
    for (KorrekturTextRaster *r : {gridStapel, gridFuma, gridArtikel})
        if (const Status st = r->fuellen(); !st)
            glDatenfehler(st.error());
}

void KorrekturText::standMerken()
{
    m_stand = vz::stap::textstapelcursorStand(*datensitzung());
}

// ------------------------------------------------------------ the changed state

bool KorrekturText::geaendert()
{
    // The order of the tests matters. A locked form has no changes, whatever the cursors hold; a
    // new batch counts as changed even while empty, because its number is already drawn. Only then
    // are the cursors, status and file name compared with the loaded state, so a status set from 1
    // to 2 and back to 1 is no change.
    if (nStatus != 2 || nurAnsehen)
        return false;
    if (lGeaendert || neuerStapel)
        return true;
    if (stapkoNr == 0)
        return false;
    return vz::stap::textstapelcursorStand(*datensitzung()) != m_stand || status != kopf.status
           || getBuchungsstapel->text().trimmed() != kopf.ascstapel;
}

bool KorrekturText::geaendertspeichern(bool plAusWhenValid)
{
    // Passes the choice between saving and discarding to the shared routine. The callers here read
    // false as "stay with this batch" and break off.
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { Verwerfen(); });
}

// ------------------------------------------------------------ New, Save, Discard, Delete

bool KorrekturText::Neu()
{
    if (nStatus != 2)
        return false;
    if (!geaendertspeichern())
        return false;
    const auto sitzung = datensitzung();
    // The number is drawn before the cursors are emptied, so a failure here leaves the shown batch
    // untouched. Verwerfen gives the number back if the batch is not kept.
    auto nr = vz::stap::stapelnummerZiehen(*sitzung);
    if (!nr) {
        glMeldung(nr.error().text);
        return false;
    }
    if (const Status st = vz::stap::textstapelcursorLeeren(*sitzung); !st) {
        glDatenfehler(st.error());
        return false;
    }
    kopf = vz::stap::Textstapelkopf{};
    stapkoNr = *nr;
    status = vz::stap::kTextstapelAngelegt;
    kopf.status = status;
    neuerStapel = true;
    nurAnsehen = false;
    restzeilen.clear();
    dateienGelesen.clear();
    kopfZeigen();
    rasterFuellen();
    // The snapshot is taken of the emptied cursors, after the head and grids show the new batch.
    standMerken();
    befehleSetzen();
    modusAnzeigen(QStringLiteral("neu"));
    if (neuWaehltDatei)
        dateiWaehlen();
    return true;
}

void KorrekturText::dateiWaehlen()
{
    if (!neuerStapel)
        return;
    // `ToAwKey` is a shared variable through which the selection form returns its choice. It is
    // cleared before the call, so a cancelled selection reads as empty, and again afterwards, so
    // the next user of the variable does not find this file name.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("tostapelaw"));
    const QString datei = ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    // No choice clears the file name only; lines read from an earlier file stay in the cursors.
    if (datei.isEmpty()) {
        getBuchungsstapel->clear();
        return;
    }
    getBuchungsstapel->setText(datei);
    dateiLesen(datei);
}

bool KorrekturText::dateiLesen(const QString &datei)
{
    const auto sitzung = datensitzung();
    bool leeren = true;
    Cursor *zeilen = sitzung->cursor(QString(vz::stap::kCurTextStapel));
    if (zeilen) {
        // The line cursor is normally filtered to one person. The filter is lifted for the test,
        // because a current person without lines would otherwise hide those of the others, and
        // then put back.
        const vz::db::Condition filter = zeilen->filter();
        bool vorhanden = false;
        if (zeilen->setFilter({}) && zeilen->first())
            vorhanden = zeilen->onRow();
        if (const Status st = zeilen->setFilter(filter); !st)
            glDatenfehler(st.error());
        // The question comes only if lines exist. "Yes" replaces them, "no" adds the file to them;
        // without lines `leeren` keeps its starting value true.
        if (vorhanden)
            leeren = glFrageJN(QString::fromUtf16(vz::stap::kFrageUeberschreiben));
    }
    const vz::stap::Terminalpfade pfade = vz::stap::terminalpfade(ProjektUmgebung());
    m_quellen.reset();
    vz::stap::Terminaleinstellungen einstellungen = vz::stap::terminaleinstellungen(ProjektUmgebung());
    // the older form knows no installation switch: it reads clock times everywhere
    if (generation == vz::stap::Generation::Aelter)
        einstellungen.terminaldauer = false;
    auto s = vz::stap::terminaldateiLesen(*sitzung, pfade.datordner, datei, lesequellen(), einstellungen, leeren);
    if (!s) {
        glMeldung(s.error().text);
        return false;
    }
    // The leftover lines and the list of files belong to the cursor content: they are dropped with
    // it, or carried on when the file is added.
    if (leeren) {
        restzeilen.clear();
        dateienGelesen.clear();
    }
    restzeilen += s->fehler;
    // A file read twice is listed once, at the end: after A, B and A again the list is B, A.
    // Speichern passes on the files that differ from the head's name.
    dateienGelesen.removeAll(datei);
    dateienGelesen.append(datei);
    if (const QString m = vz::stap::terminalfehlerMeldung(*s); !m.isEmpty())
        glMeldung(m);
    // The filter is set anew for the current person before the grids are filled, since the reading
    // has changed the cursors.
    if (const Status st = vz::stap::personFiltern(*sitzung); !st)
        glDatenfehler(st.error());
    rasterFuellen();
    return true;
}

bool KorrekturText::Speichern()
{
    // Outside write mode there is nothing to save, and that counts as success, as does number 0
    // below. A view-only batch answers false, so callers such as stapelBuchen stop.
    if (nStatus != 2)
        return true;
    if (nurAnsehen) {
        glMeldung(QString::fromUtf16(vz::stap::kAndereProgrammversion));
        return false;
    }
    if (stapkoNr == 0)
        return true;
    const auto sitzung = datensitzung();
    auto x = vz::stap::textstapelAusCursorn(*sitzung);
    if (!x) {
        glDatenfehler(x.error());
        return false;
    }
    x->nummer = stapkoNr;
    x->neu = neuerStapel;
    x->ascstapel = getBuchungsstapel->text().trimmed();
    x->status = status;
    // Carries the status as loaded beside the one chosen, so the library can see the change: a
    // batch loaded with 3 and set to 1 passes 3 here and 1 in `status`. A new batch has no stored
    // status and passes its own twice.
    x->gelesenerStatus = neuerStapel ? status : kopf.status;
    x->unverstanden = kopf.unverstanden;
    x->generation = generation;
    x->datordner = vz::stap::terminalpfade(ProjektUmgebung()).datordner;
    x->restzeilen = restzeilen;
    // A new batch may come from several files while the head names only one. With A and B read and
    // B in the head, A goes into the list of further files.
    if (neuerStapel)
        for (const QString &d : std::as_const(dateienGelesen))
            if (d != x->ascstapel)
                x->weitereDateien.append(d);
    // The checks run from firm to soft before anything is written: a failed content check ends the
    // save, while the file warning after it can be overruled by the user. A missing file name also
    // moves the focus to its field.
    if (const QString f = vz::stap::textstapelPruefen(*x); !f.isEmpty()) {
        glMeldung(f);
        if (x->ascstapel.isEmpty())
            getBuchungsstapel->setFocus(Qt::OtherFocusReason);
        return false;
    }
    auto warnung = vz::stap::stapeldateiWarnung(*sitzung, x->ascstapel, stapkoNr);
    if (!warnung) {
        glDatenfehler(warnung.error());
        return false;
    }
    if (!warnung->isEmpty() && !glFrageJN(*warnung))
        return false;
    auto r = vz::stap::textstapelSpeichern(*sitzung, *x);
    if (!r) {
        // A refused check is an ordinary answer to the user and shown as a plain message; other
        // errors go through the data error display.
        if (r.error().number == vz::db::errc::CheckRefused)
            glMeldung(r.error().text);
        else
            glDatenfehler(r.error());
        return false;
    }
    for (const QString &m : r->nachlauf->meldungen)
        glMeldung(m);
    // the head table shows the saved batch
    Cursor *c = hauptTabelle();
    if (c) {
        // For a new batch the head table still stands on another row. CursorFuellen takes its
        // number from the current row, so the table has to find the saved batch first.
        auto gefunden = c->locate(vz::db::Condition::eq(QStringLiteral("stapko_nr"), stapkoNr));
        if (!gefunden)
            glDatenfehler(gefunden.error());
    }
    gespeichertAnzeigen();
    // Reading the batch back also clears `neuerStapel`, the leftover lines and the file list, so a
    // second save does not hand them over again.
    CursorFuellen();
    return true;
}

bool KorrekturText::Verwerfen()
{
    const auto sitzung = datensitzung();
    Cursor *c = hauptTabelle();
    // A new batch gives its number back and the table goes to its last row, as at opening. A
    // failure to return the number is reported but does not stop the discarding. A stored batch
    // stays on its record, and CursorFuellen below loads its content over the edits.
    if (neuerStapel) {
        auto zurueck = vz::stap::stapelnummerZurueckgeben(*sitzung, stapkoNr);
        if (!zurueck)
            glMeldung(zurueck.error().text);
        neuerStapel = false;
        if (c)
            if (const Status st = c->last(); !st)
                glDatenfehler(st.error());
    } else if (c && c->onRow()) {
        if (const Status st = c->go(c->recno()); !st)
            glDatenfehler(st.error());
    }
    modusAnzeigen(c && c->onRow() ? QStringLiteral("ändern") : QString());
    lGeaendert = false;
    CursorFuellen();
    return true;
}

bool KorrekturText::Loeschen()
{
    if (!loeschenBestaetigt(neuerStapel))
        return false;
    // The record to show afterwards is worked out while the deleted one still exists, as it can no
    // longer serve as a starting point later.
    const qint64 danach = satzNachLoeschen();
    if (const Status st = vz::stap::textstapelLoeschen(*datensitzung(), stapkoNr); !st) {
        glDatenfehler(st.error());
        return false;
    }
    geloeschtAnzeigen(danach);
    CursorFuellen();
    return true;
}

// ------------------------------------------------------------ head and persons

void KorrekturText::statusGewaehlt(int neu)
{
    // Warns and logs, but does not prevent the change. The comparison is with the last choice, not
    // the stored status, so going 3, 2, 1 warns only at the first step. The log entry is written
    // at once, while the status itself waits in `status` until Speichern.
    if (m_statusVorher == vz::stap::kTextstapelGebucht && neu < vz::stap::kTextstapelGebucht) {
        glMeldung(QStringLiteral("Wenn Sie den Status zurücksetzen und den Stapel erneut\rverbuchen, können doppelte "
                                 "Buchungen entstehen !"));
        glLogbuch(QStringLiteral("Bcuhungsstapel Timeboy %1 wurde nach Hinweis zhurückgesetzt")
                      .arg(getBuchungsstapel->text().trimmed()));
    }
    status = neu;
    m_statusVorher = neu;
}

void KorrekturText::personenHinzufuegen()
{
    const auto sitzung = datensitzung();
    // Choice 1 takes single persons, choice 2 the members of a team. Any other answer, a cancelled
    // selection or a failed team lookup leaves the list empty, and the method ends without
    // touching the cursors.
    const int wahl = kurzmenue(butPersonenHin, vz::kl::teampersBalken());
    QStringList personen;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (wahl == 1) {
        vz::kl::oeffneForm(QStringLiteral("topersawneu"), {true, 3});
        personen = vz::stap::awKeyPersonen(ProjektUmgebung().text(QStringLiteral("ToAwKey")));
    } else if (wahl == 2) {
        vz::kl::oeffneForm(QStringLiteral("totepeaw"), {3});
        auto m = vz::stap::teamMitglieder(*sitzung, ProjektUmgebung().text(QStringLiteral("ToAwKey")));
        if (!m)
            glDatenfehler(m.error());
        else
            personen = *m;
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (personen.isEmpty())
        return;
    auto r = vz::stap::textpersonenHinzufuegen(*sitzung, personen, lesequellen(), vz::Clock::today());
    if (!r)
        glDatenfehler(r.error());
    rasterFuellen();
}

void KorrekturText::personEntfernen()
{
    const auto sitzung = datensitzung();
    Cursor *p = sitzung->cursor(QString(vz::stap::kCurPersonen));
    if (!p || !p->onRow())
        return;
    if (!glFrageJN(QString::fromUtf16(vz::stap::kFragePersonEntfernen)))
        return;
    auto r = vz::stap::textpersonEntfernen(*sitzung);
    if (!r)
        glDatenfehler(r.error());
    // Both calls are needed: the first shows the shortened person list, the second filters the
    // line cursors to the person who is now current and fills their grids again.
    rasterFuellen();
    personGewechselt();
}

void KorrekturText::tagesuebersichtOeffnen()
{
    Cursor *p = datensitzung()->cursor(QString(vz::stap::kCurPersonen));
    // Three cases: without a person the day form opens without arguments; with a person but no
    // valid date nothing opens; with both, the number is padded with blanks on the right to ten
    // characters, so "4711" gets six. A longer number is not cut.
    if (!p || !p->onRow() || p->trimmedText("pers_nr").isEmpty()) {
        vz::kl::oeffneForm(QStringLiteral("vepersta"));
        return;
    }
    if (!p->date("datum").isValid())
        return;
    vz::kl::oeffneForm(QStringLiteral("vepersta"), {p->text("pers_nr").leftJustified(10), p->date("datum")});
}

// ------------------------------------------------------------ lines

void KorrekturText::zeileHinzufuegen()
{
    auto r = vz::stap::arbeitszeileHinzufuegen(*datensitzung(), vz::Clock::today());
    if (!r)
        glDatenfehler(r.error());
    if (const Status st = gridStapel->fuellen(); !st)
        glDatenfehler(st.error());
}

void KorrekturText::zeileLoeschen(KorrekturTextRaster *raster)
{
    if (!glFrageJN(QString::fromUtf16(vz::stap::kFrageTextzeileLoeschen)))
        return;
    const QString alias = raster->alias();
    // The view points into the temporary byte array, which lives until the end of this statement.
    // Do not move the view into a variable unless the bytes are kept in one too, as lineGridZelle
    // does.
    auto r = vz::stap::textzeileEntfernen(*datensitzung(), QLatin1StringView(alias.toLatin1()));
    if (!r)
        glDatenfehler(r.error());
    if (const Status st = raster->fuellen(); !st)
        glDatenfehler(st.error());
}

// Accepts or refuses what was typed into a cell of the three line grids: true lets the focus go
// on, false keeps it. Times, duration and quantity are handled first; what remains is a key.
// `eingang` is the text the cell had on entry and is updated after a lookup.
bool KorrekturText::lineGridZelle(KorrekturTextRaster *raster, const QString &feld, const QString &text,
                                  QString &eingang, Zelltaste taste)
{
    const auto sitzung = datensitzung();
    const QByteArray alias = raster->alias().toLatin1();
    const QLatin1StringView a(alias);
    if (feld == u"vonuhr" || feld == u"bisuhr") {
        auto r = vz::stap::textzeitSetzen(*sitzung, a, feld == u"bisuhr", text, lesequellen().dauer);
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (!r->isEmpty()) {
            glMeldung(*r);
            return false;
        }
        // Only times of work lines refill the person list; edits in the vehicle grid leave it
        // alone.
        if (raster == gridStapel)
            if (const Status st = gridPersonen->fuellen(); !st)
                glDatenfehler(st.error());
        return true;
    }
    Cursor *c = sitzung->cursor(raster->alias());
    if (feld == u"dauer") {
        bool ok = false;
        // Whole minutes from 0 to 9999 are taken. An empty cell means 0 and is tested separately,
        // because `ok` stays false for it. So "90" stores 90, blanks store 0, and "1.5" or "-5" is
        // refused.
        const int minuten = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
        if ((!ok && !text.trimmed().isEmpty()) || minuten < 0 || minuten > 9999) {
            glMeldung(QStringLiteral("Bitte geben Sie eine Zahl ein."));
            return false;
        }
        if (const Status st = c->replace(QStringLiteral("dauer"), minuten); !st) {
            glDatenfehler(st.error());
            return false;
        }
        return true;
    }
    if (feld == u"menge") {
        bool ok = false;
        // German notation is tried first, plain notation with a point second: "1,5" gives 1.5, and
        // "1.5" fails as German grouping and is then read as 1.5. "1.500" is valid German grouping
        // and gives 1500. An empty cell fails both and is refused, unlike the duration. The range
        // is 0 to 99999.99.
        const double m = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
        const double punkt = ok ? m : text.trimmed().toDouble(&ok);
        if (!ok || punkt < 0 || punkt > 99999.99) {
            glMeldung(QStringLiteral("Bitte geben Sie eine Zahl ein."));
            return false;
        }
        if (const Status st = c->replace(QStringLiteral("menge"), punkt); !st) {
            glDatenfehler(st.error());
            return false;
        }
        return true;
    }
    const std::optional<vz::stap::Stammschluessel> art = schluesselVon(feld, raster == gridFuma);
    if (!art)
        return true;
    // No lookup runs on this path, so the description and its red mark stay as they were until the
    // key is confirmed with Enter, Tab or Ctrl+Enter.
    if (taste != Zelltaste::Enter && taste != Zelltaste::Tab && taste != Zelltaste::StrgEnter) {
        // the arrows keep the typed key as it is
        if (const Status st = c->replace(feld, text.trimmed()); !st)
            glDatenfehler(st.error());
        return true;
    }
    QString wert = text;
    // Only a newly typed activity number is padded. An unchanged one goes to the lookup as it
    // stands, so merely passing through the cell does not rewrite it, and Ctrl+Enter hands over
    // the text as typed.
    if (*art == vz::stap::Stammschluessel::Taetigkeit && taste != Zelltaste::StrgEnter && wert.trimmed() != eingang.trimmed())
        wert = vz::kl::taetigkeitVornullen(wert.trimmed());
    const auto modus =
        taste == Zelltaste::StrgEnter ? vz::stap::Nachschlagmodus::Auswahl : vz::stap::Nachschlagmodus::Eingabe;
    auto r = vz::stap::textzeileNachschlagen(*sitzung, a, *art, modus, wert, eingang, stammauswahl);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // Remembers the value after the lookup, so the next time the cell is left the comparison above
    // starts from it and not from the older text.
    eingang = r->eingang;
    // an empty key cell keeps the focus
    return !r->wert.trimmed().isEmpty();
}

// ------------------------------------------------------------ booking and printing

void KorrekturText::stapelBuchen()
{
    if (nStatus != 2 || nurAnsehen)
        return;
    // Saves without asking, because the booking is given only the batch number and so works from
    // what is stored. A failed or declined save ends the booking.
    if (!Speichern())
        return;
    const auto sitzung = datensitzung();
    // The first attempt is made without the override. If the batch is not released, the answer's
    // message serves as the question, and "yes" repeats the call with the override; "no" leaves
    // the batch saved but not booked.
    Buchungsantwort a = buchung(*sitzung, stapkoNr, false);
    if (a.nichtFreigegeben) {
        if (!glFrageJN(a.meldung))
            return;
        a = buchung(*sitzung, stapkoNr, true);
    }
    if (!a.meldung.isEmpty())
        glMeldung(a.meldung);
    if (a.ok)
        CursorFuellen();
}

void KorrekturText::freigegebeneBuchen()
{
    if (nStatus != 2)
        return;
    // Saves only if something changed, so a view-only batch, for which geaendert is false, does
    // not block the run.
    if (geaendert() && !Speichern())
        return;
    const Buchungsantwort a = freigegebeneBuchung(*datensitzung());
    if (!a.meldung.isEmpty())
        glMeldung(a.meldung);
    // Refills even when the answer is not ok, so the form shows the state after the run in either
    // case.
    CursorFuellen();
}

namespace {

// The print cursor as text: its fields, then one line per row (tabs between).
QString cursorText(Cursor &c)
{
    QStringList kopf;
    for (const vz::db::FieldDef &f : c.table().fields)
        kopf.append(f.name.toLower());
    QStringList zeilen{kopf.join(u'\t')};
    // The walk ends at the end of the cursor or at the first failed step; the rows gathered until
    // then are returned. A cursor without rows gives the header line alone.
    for (Status st = c.first(); st && !c.eof(); st = c.skip()) {
        QStringList werte;
        for (const QString &f : std::as_const(kopf)) {
            // A value counts as a date only if its type is a date and it is valid, and is then
            // written as in "31.12.2024". An empty date falls back to the field's text.
            const QDate d = c.value(f).typeId() == QMetaType::QDate ? c.date(f) : QDate();
            werte.append(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : c.trimmedText(f));
        }
        zeilen.append(werte.join(u'\t'));
    }
    return zeilen.join(u'\n');
}

} // namespace

void KorrekturText::drucken()
{
    const auto sitzung = datensitzung();
    // each list on its own: its layout of the lists folder, or the message and the list in a window
    const QString listen = ProjektUmgebung().text(QStringLiteral("ListenPfad")).trimmed();
    // The returns inside leave only this function, so a failure in the first list does not stop
    // the second. Both lists use the same print cursor, so one has to be shown to the end before
    // the next call fills it again.
    const auto ausgeben = [&](bool leistungen, const QString &layout, const char *meldung) {
        auto n = vz::stap::textstapelDruckcursor(*sitzung, lesequellen(), leistungen);
        if (!n) {
            glDatenfehler(n.error());
            return;
        }
        // A list without rows is skipped silently: no preview and no message about a missing
        // layout.
        if (*n == 0)
            return;
        const QString datei = layout + QStringLiteral(".frx");
        // The name filter ignores case by default, so the path below uses the spelling found in
        // the folder and not the one asked for. It is appended to `listen` directly, which means
        // the setting must end with a path separator.
        const QStringList da = QDir(glLokalerOrdner(listen)).entryList({datei}, QDir::Files);
        if (!da.isEmpty()) {
            const auto lauf = glBerichtLauf::vorbereiten(*sitzung, listen + da.front(), QString(vz::stap::kCurDrucken));
            if (!lauf) {
                glFehler(lauf.error());
                return;
            }
            const auto dokument = lauf->report().run();
            if (!dokument) {
                glFehler(dokument.error());
                return;
            }
            const vz::report::Outcome gezeigt = vz::kl::berichtsvorschauZeigen(*dokument, this);
            if (gezeigt.state == vz::report::Outcome::State::Failed)
                glFehler(gezeigt.message);
            return;
        }
        glMeldung(QString::fromLatin1(meldung));
        // Without a layout the content is still shown, as plain text read from the print cursor;
        // the cursor is therefore closed only after both lists.
        Sicherungsanzeige fenster(cursorText(*sitzung->cursor(QString(vz::stap::kCurDrucken))),
                                  QStringLiteral("Stapel Drucken"));
        vz::ui::formRunner().runModal(fenster);
    };
    ausgeben(false, vorlageStapel, "Der Bericht STD_STAPEL befindet sich nicht im LISTEN-Verzeichnis");
    ausgeben(true, vorlageLV, "Der Bericht STD_LV befindet sich nicht im LISTEN-Verzeichnis");
    sitzung->close(QString(vz::stap::kCurDrucken));
    // Puts the filter of the current person back on the line cursors and refills the grids, so the
    // form does not depend on where the print run left them.
    if (const Status st = vz::stap::personFiltern(*sitzung); !st)
        glDatenfehler(st.error());
    rasterFuellen();
    gridStapel->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ the table of forms

void korrekturTextAnmelden()
{
    // The form lives on the stack for the length of the modal run and is gone when it closes. A
    // missing first argument gives an empty code, for which the constructor puts in its default.
    // Both registered names open the newer generation.
    const auto oeffnen = [](const QVariantList &a) {
        KorrekturText form(a.value(0).toString());
        vz::ui::formRunner().runModal(form);
    };
    vz::kl::formAnmelden(QStringLiteral("vemokoneu1"), oeffnen);
    vz::kl::formAnmelden(QStringLiteral("vemoko"), oeffnen);
}
