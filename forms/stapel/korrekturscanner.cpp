/*
 * Runs the correction dialog for scanned batches, from choosing a batch through loading, editing
 * and checking to saving or booking it. All of this works on one cursor of the form's session,
 * `kCurScanStapel`: the loading fills it, the line grid edits it, and the check and the save take
 * it from the session. `Init` has to succeed first, because it reads the installation's rules,
 * makes the cursor and builds the grid. After that `stapelWaehlen`, `laden` and `ladungZeigen`
 * bring in a batch, `pruefenLauf` judges it and `sichern` writes it. Two snapshots of the cursor
 * steer the flow: `m_stand` tells whether corrections are unsaved, `m_geprueftStand` whether the
 * last passed check still holds.
 */
#include "forms/stapel/korrekturscanner.h"
#include "forms/stapel/korrekturscannergrid.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/stapelutil/scanbuchung.h"
#include "programs/stapelutil/scaneinzelzeile.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using vz::stap::Scanvariante;

namespace {

// the function right to book batches
constexpr int kBuchungsrecht = 150;

// `profil()` picks these entries by index, so the order must stay: 0 for the Belegleser, 1 for the
// Opticon. The names equal the ones registered in `korrekturScannerAnmelden`.
const KorrekturScanner::Profil kProfile[] = {
    {Scanvariante::Belegleser, "vemokoscan"},
    {Scanvariante::Opticon, "vemokoopti"},
};

// `ToAwKey` is the one environment value through which this form and the forms it opens exchange a
// key. Trimming makes a blank value read as empty, which `stapelWaehlen` takes as no choice.
QString awKey()
{
    return ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
}

// Each caller that sets a key empties it again once the opened form has returned; a key left
// behind could be read as the answer of the next selection.
void awKeySetzen(const QString &wert)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), wert);
}

} // namespace

// A variant other than Opticon falls back to the first profile. The reference points into a
// constant table that lives as long as the program.
const KorrekturScanner::Profil &KorrekturScanner::profil(Scanvariante variante)
{
    return variante == Scanvariante::Opticon ? kProfile[1] : kProfile[0];
}

// Builds the controls at fixed positions and wires the commands, but loads no batch. What depends
// on the installation's rules is only preset here and settled in `Init`, which also makes the line
// grid.
KorrekturScanner::KorrekturScanner(Scanvariante variante, QWidget *parent)
    : frmstammdaten(QStringLiteral("vemokoscan"), parent), m_profil(profil(variante))
{
    // The object name differs by variant, while the name given to the base class and
    // `cProgrammname` are the same for both.
    setObjectName(QString::fromLatin1(m_profil.name));
    setWindowTitle(QStringLiteral("Buchungsstapel SCANNER korrigieren"));
    // both variants share one program right
    cProgrammname = QStringLiteral("vemokoscan");
    cToolBar = QString();
    // Kept as a replaceable function because `ladeangaben` hands it to the loader, which can then
    // ask the clerk without knowing this window. A cancelled dialog gives a null text, which
    // `isEmpty()` treats like an empty entry.
    eingabe = [this](const QString &frage) { return QInputDialog::getText(this, windowTitle(), frage); };
    // the form's own session: heads, staff and works read only; the working
    // cursor is made in it, every write goes through the batch library
    DataEnvironment().cursors() = {vz::kl::tabellenObjekt("mob_scan", "mob_scan", "mob_scan_1", true),
                                   vz::kl::tabellenObjekt("pers", "pers", "pers_1", true),
                                   vz::kl::tabellenObjekt("firm", "firm", "firm_1", true)};
    resize(1000, 700);

    const auto knopf = [this](const char *objekt, const char *text, const char *tipp, int x, int y, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(objekt));
        b->setCaption(QString::fromUtf8(text));
        if (tipp)
            b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, y, breite, 26);
        return b;
    };
    const auto label = [this](const char *objekt, const char *text, int x, int y, int breite) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(objekt));
        l->setGeometry(x, y, breite, 18);
        return l;
    };
    // The field is made by its class name. Its position counts from the parent `in`, so the fields
    // in a group box use coordinates of the box and not of the form.
    const auto suchen = [](const char *klasse, const char *objekt, QWidget *in, int x, int y, int breite) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), in);
        s->setObjectName(QString::fromLatin1(objekt));
        s->setGeometry(x, y, breite, 24);
        return s;
    };

    // the batch
    label("labAuswahlStapel", "Auswahl Stapel", 10, 8, 100);
    suchenStapko = suchen("suchenstapko", "suchenStapko", this, 110, 5, 300);
    // A click on the batch field goes through the whole change of batch, including the save
    // question, instead of just filling the field.
    suchenStapko->eigenesKlicken = [this](int modus) { return stapelWaehlen(modus); };
    LabStapel = label("LabStapel", "Stapel-Nr.", 420, 8, 200);
    // A QLabel has no signal for a double click, so the form watches the label's events itself;
    // `eventFilter` then shows the reader file's backup.
    LabStapel->installEventFilter(this);
    LabPers = label("LabPers", "Mitarbeiter", 630, 8, 360);

    // the persons and the works
    auto *personen = new QGroupBox(QStringLiteral("Auswahl Mitarbeiter"), this);
    personen->setObjectName(QStringLiteral("frmPersonen"));
    personen->setGeometry(10, 32, 620, 88);
    suchenpers = suchen("suchenpers", "suchenpers", personen, 8, 18, 300);
    suchenpers2 = suchen("suchenpers", "suchenpers2", personen, 312, 18, 300);
    suchenpers3 = suchen("suchenpers", "suchenpers3", personen, 8, 44, 200);
    suchenpers4 = suchen("suchenpers", "suchenpers4", personen, 212, 44, 200);
    suchenpers5 = suchen("suchenpers", "suchenpers5", personen, 416, 44, 200);
    const vz::kl::suchenfeld *const lookups[] = {suchenpers, suchenpers2, suchenpers3, suchenpers4, suchenpers5};
    for (int slot = 1; slot <= 5; ++slot) {
        // The cast only undoes the const of the array's element type; the fields themselves are
        // not const. `slot` runs from 1 and the array from 0, so slot 3 is `lookups[2]`, the field
        // `suchenpers3`.
        vz::kl::suchenfeld *s = const_cast<vz::kl::suchenfeld *>(lookups[slot - 1]);
        // The class's own click has to come first, so that the field already holds the chosen
        // person when `personGewaehlt` reads it. The click's answer is passed on unchanged.
        s->eigenesKlicken = [this, s, slot](int modus) {
            const bool r = s->klassenKlicken(modus);
            personGewaehlt(slot);
            return r;
        };
    }
    auto *betrieb = new QGroupBox(QStringLiteral("Betrieb"), this);
    betrieb->setObjectName(QStringLiteral("frmBetrieb"));
    betrieb->setToolTip(QStringLiteral("Ändern der Betriebszuordnung für Korrektur"));
    betrieb->setGeometry(640, 32, 220, 50);
    suchenfirm = suchen("suchenfirm", "suchenfirm", betrieb, 8, 18, 204);

    // the current line, the maximum, the marks
    LabAuftrag = label("LabAuftrag", "Auftrag: ", 10, 126, 60);
    SayAuftrag = new QLineEdit(this);
    SayAuftrag->setObjectName(QStringLiteral("SayAuftrag"));
    SayAuftrag->setReadOnly(true);
    SayAuftrag->setGeometry(70, 124, 500, 22);
    label("labMaxStd", "Max. Wert Std.", 640, 90, 90);
    GetspnMaxStd = new getspinner(this);
    GetspnMaxStd->setObjectName(QStringLiteral("GetspnMaxStd"));
    // The spinner starts at 12.00 and `Init` replaces that by the installation's value. Whatever
    // stands here when a check starts is the limit used for that check, so the clerk can change it
    // for a single run.
    GetspnMaxStd->setRange(1.0, 24.0);
    GetspnMaxStd->setDecimals(2);
    GetspnMaxStd->setValue(12.0);
    GetspnMaxStd->setToolTip(QStringLiteral("Zeile wird als Fehlerhaft markiert, wenn ein Stundenangabe bei Personal "
                                            "und Fahrzeugen den eingestellten Wert übersteigt"));
    GetspnMaxStd->setGeometry(735, 88, 70, 22);
    labEdit = label("labEdit", "", 580, 126, 280);
    labStatus = label("labStatus", "", 10, 150, 150);
    LabTour = label("LabTour", "- TOUR -", 170, 150, 150);
    LabTour->hide();
    labZkto = label("labZkto", "- ZUSCHLÄGE -", 330, 150, 150);
    labZkto->hide();
    labTag = label("labTag", "", 490, 150, 90);
    labTag->setVisible(false);
    labSummeStd = label("labSummeStd", "", 590, 150, 90);
    labSummeStd->setToolTip(QStringLiteral("Summe Zeit Stapel"));
    labSummeStd->setVisible(false);
    LabZeitKorr = label("LabZeitKorr", "", 690, 150, 90);
    LabZeitKorr->setToolTip(QStringLiteral("Summe Korrektur Zeit"));
    LabZeitKorr->setVisible(false);

    // the commands
    butStapelPruefen = knopf("butStapelPruefen", "Stapel \\<prüfen",
                             "Überprüft den aktuellen Stapel auf fehlerhafte Eingaben", 870, 10, 120);
    butStapelPruefen->setClick([this](bool) { pruefen(); });
    butStapelBuchen = knopf("butStapelBuchen", "Stapel b\\<uchen", "Buchen des Stapels", 870, 40, 120);
    butStapelBuchen->setClick([this](bool) { buchen(); });
    // Booking starts switched off; `pruefenLauf` is the place that switches it on, after a pass.
    butStapelBuchen->setEnabled(false);
    butTourBuchen = knopf("butTourBuchen", "Tour bu\\<chen", "Buchen von Toruen aus diesem Stapel", 870, 70, 120);
    butTourBuchen->setClick([this](bool) { tourBuchen(); });
    butTourBuchen->setEnabled(false);
    butTourBuchen->hide();
    butNeu = knopf("butNeu", "Neu", "Fügt dem aktuellen Stapel eine weitere Buchung hinzu", 870, 110, 120);
    butNeu->setClick([this](bool) { zeileNeu(); });
    butBearbeiten = knopf("butBearbeiten", "Bearbeiten", "Bearbeitet die ausgewählte Buchung", 870, 140, 120);
    butBearbeiten->setClick([this](bool) { zeileBearbeiten(); });
    butKopieren = knopf("butKopieren", "Kopieren", "Kopriert die ausgewählte Buchung", 870, 170, 120);
    butKopieren->setClick([this](bool) { zeileKopieren(); });
    for (cmdbutton *b : {butNeu, butBearbeiten, butKopieren})
        b->setEnabled(false);
    const bool englisch = ProjektUmgebung().text(QStringLiteral("Sprache")).trimmed() == u"E";
    butLoeschen = knopf("butLoeschen", englisch ? "Delete" : "\\<Löschen",
                        "Löscht die ausgewählte Zeile aus der Tabelle", 870, 200, 120);
    butLoeschen->setClick([this](bool) { zeileLoeschen(); });
    butZuschlaege = knopf("butZuschlaege", "\\<Zuschläge", "Offnet Fenster zur Korrektur von Zuschlägen", 870, 240,
                          120);
    butZuschlaege->setClick([this](bool) { zuschlaege(); });
    butZuschlaege->setEnabled(false);
    const bool zentrale = ProjektUmgebung().text(QStringLiteral("zentrale")).trimmed() == u"1";
    butMaterial = knopf("butMaterial", "\\<Material", "Wechsel in das Programm Buchen Material", 870, 270, 120);
    butMaterial->setEnabled(zentrale);
    // The order, date, object and `aart_nr` travel in one text joined by `#`, as in
    // `auft_nr#dd.MM.yyyy#obje_nr#aart_nr`. A receiver that splits the text relies on this order
    // and on the date format, so both ends must change together.
    butMaterial->setClick([this](bool) {
        const auto sitzung = datensitzung();
        vz::db::Cursor *z = sitzung ? sitzung->cursor(QString(vz::stap::kCurScanStapel)) : nullptr;
        if (!z || !z->onRow())
            return;
        const QString auft = z->trimmedText(QStringLiteral("auft_nr"));
        awKeySetzen(auft + u'#' + z->date(QStringLiteral("dispdat")).toString(QStringLiteral("dd.MM.yyyy")) + u'#'
                    + z->trimmedText(QStringLiteral("obje_nr")) + u'#' + z->trimmedText(QStringLiteral("aart_nr")));
        vz::kl::oeffneForm(QStringLiteral("veauftar"), {auft, 0});
        awKeySetzen(QString());
    });
    butSchnellerfassung = knopf("butSchnellerfassung", "Schnellerf\\<.", "Wechsel in die Schnellerfassung", 870, 300,
                                120);
    butSchnellerfassung->setEnabled(zentrale);
    butSchnellerfassung->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftff")); });
    butInfoAuftrag = new cmdinfo(this);
    butInfoAuftrag->setObjectName(QStringLiteral("butInfoAuftrag"));
    butInfoAuftrag->setToolTip(QStringLiteral("Buchungen Auftrag anzeigen"));
    butInfoAuftrag->setGeometry(575, 122, 26, 26);
    butInfoAuftrag->setEnabled(false);
    butInfoAuftrag->setFocusPolicy(Qt::NoFocus);
    // Serves the left and the right click alike. The bool is ignored, and the right click passes
    // true only to fit the signature.
    const auto info = [this](bool) {
        const auto sitzung = datensitzung();
        vz::db::Cursor *z = sitzung ? sitzung->cursor(QString(vz::stap::kCurScanStapel)) : nullptr;
        if (z && z->onRow())
            vz::kl::oeffneForm(QStringLiteral("veauftueau"), {z->trimmedText(QStringLiteral("auft_nr")), 2});
    };
    butInfoAuftrag->setClick(info);
    butInfoAuftrag->setRightClick([info] { info(true); });
    Butabbrechen = new butabbrechen(this);
    Butabbrechen->setObjectName(QStringLiteral("Butabbrechen"));
    Butabbrechen->setGeometry(870, 660, 120, 26);

    // the place of the line grid
    GridStapel = new QWidget(this);
    GridStapel->setObjectName(QStringLiteral("GridStapel"));
    GridStapel->setGeometry(10, 172, 850, 514);
}

KorrekturScanner::~KorrekturScanner() = default;

// ------------------------------------------------------------ opening

bool KorrekturScanner::Init()
{
    // The steps below build on each other: rules, then session, cursor, grid, reader, mode and
    // first batch. A false answer from here on means that the form is not usable.
    if (!frmstammdaten::Init())
        return false;
    // These controls come from the base form and have no use here; the test allows for one that
    // was not made.
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    // batches are chosen, never made here; lines go by the line commands
    lNeuButton = false;
    lLoeschenButton = false;
    lNavButton = false;

    // an installation without a row: the message before any reader runs
    auto regeln = vz::stap::scanregelnFuer(ProjektUmgebung(), m_profil.variante);
    if (!regeln) {
        glMeldung(vz::stap::keineSchnittstelleMeldung());
        return false;
    }
    m_regeln = *regeln;
    // Settled before the grid is built, because the grid takes the hours and minutes view in its
    // constructor and the check and the saving must use the same one.
    stundenMinuten = vz::stap::stundenMinuten(m_regeln, ProjektUmgebung());
    setWindowTitle(windowTitle() + m_regeln.beschriftung);
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The cursor must exist before the grid is built over it.
    if (const vz::db::Status st = vz::stap::scancursorAnlegen(*sitzung, m_profil.variante); !st) {
        glDatenfehler(st.error());
        return false;
    }
    // the line grid over the working cursor, by the installation's row
    raster = new KorrekturScannerGrid(*sitzung, m_regeln, stundenMinuten, GridStapel);
    raster->setObjectName(QStringLiteral("raster"));
    auto *platz = new QVBoxLayout(GridStapel);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->addWidget(raster);
    connect(raster, &KorrekturScannerGrid::zeileGewechselt, this, [this](int) { zeileZeigen(); });
    // an edit makes the last check stale
    connect(raster, &KorrekturScannerGrid::geaendert, this, [this] { m_geprueftStand.reset(); });
    // An edit can turn the batch into one with tours, so the grid's signal brings up the tour
    // label and command in the same way as a loading does.
    connect(raster, &KorrekturScannerGrid::tourGefunden, this, [this] { tourEinstellen(true); });
    connect(raster, &KorrekturScannerGrid::bearbeiten, this, [this](int) { zeileBearbeiten(); });

    // the installation's branches
    GetspnMaxStd->setValue(m_regeln.maxStunden);
    // The main person's field is not in this list, since it must stay open for choosing a person
    // when the batch names an unknown one.
    for (vz::kl::suchenfeld *s : {suchenpers2, suchenpers3, suchenpers4, suchenpers5})
        s->setEnabled(m_regeln.weiterePersonenOffen);
    for (cmdbutton *b : {butNeu, butBearbeiten, butKopieren})
        b->setEnabled(m_regeln.zeilenbefehle);
    suchenfirm->setEnabled(m_regeln.betriebOffen);
    // Starting values for a day sheet: today and zero hours. `ladungZeigen` replaces the date and
    // the batch total when the loading brings them, and `summeZeigen` keeps the corrected time up
    // to date.
    if (m_regeln.tageszettel) {
        labTag->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        labSummeStd->setText(QStringLiteral("0,00 Std."));
        LabZeitKorr->setText(QStringLiteral("0,00 Std."));
        for (QLabel *l : {labTag, labSummeStd, LabZeitKorr})
            l->setVisible(true);
    }

    // the reader's call "0": new heads, taken once under the application lock
    vz::stap::Leseraufruf aufruf;
    aufruf.leser = m_regeln.leser;
    aufruf.opticon = m_profil.variante == Scanvariante::Opticon;
    aufruf.wartezeitMs = leserWartezeitMs;
    // Only the Opticon reader is announced by a running note; the note is emptied after the call
    // whether it worked or not.
    if (aufruf.opticon)
        glKommentar(glHookOrdner() + m_regeln.leser + QStringLiteral(" wird ausgeführt."));
    auto neu = vz::stap::neueStapelHolen(*sitzung, aufruf);
    glKommentar(QString());
    // An error while fetching new batches is shown but does not end the form, because batches
    // taken earlier may still be open. Whether the form opens is decided by the next query.
    if (!neu)
        glDatenfehler(neu.error());
    else if (!neu->meldung.isEmpty())
        glMeldung(neu->meldung);
    auto offen = vz::stap::offeneScanstapelVorhanden(*sitzung);
    if (!offen) {
        glDatenfehler(offen.error());
        return false;
    }
    if (!*offen) {
        glMeldung(vz::stap::keineScanstapelMeldung(m_profil.variante));
        return false;
    }

    // the mode by function right 150, on every installation and in both variants
    scan_modus = vz::stap::scanModus(glFunktionenRechte(kBuchungsrecht, false));
    // In correction mode the same button and the same `buchen()` are used, only the caption says
    // save. What differs is the path inside `sichern`.
    if (scan_modus == vz::stap::kScanModusKorrektur) {
        butStapelBuchen->setCaption(vz::stap::kScanStapelSpeichern.toString());
        labStatus->setText(vz::stap::kScanModusKorrekturText.toString());
    }
    if (m_regeln.maximiert)
        setWindowState(windowState() | Qt::WindowMaximized);

    // the first batch; with a known person it is checked at once
    if (stapelWaehlen(1) && hauptpersonBekannt())
        pruefen();
    // Leaving the first selection without a choice still opens the form, just without a batch.
    return true;
}

// Answers true only when another batch was loaded. `modus` goes on to the selection form
// unchanged, and the choice comes back through `ToAwKey`, emptied beforehand so that an old key
// cannot pass for a choice.
bool KorrekturScanner::stapelWaehlen(int modus)
{
    awKeySetzen(QString());
    vz::kl::oeffneForm(QStringLiteral("tostapkoscan"), {modus, QString()});
    const QString wahl = awKey();
    awKeySetzen(QString());
    bool zahl = false;
    const qint64 nr = wahl.toLongLong(&zahl);
    std::optional<vz::stap::Scanstapelkopf> k;
    // An empty or non-numeric answer fails the conversion, and a "0" converts but fails `nr > 0`.
    // In these cases `k` stays empty and the batch on screen is kept.
    if (zahl && nr > 0) {
        auto gelesen = vz::stap::scanstapelkopfLesen(*datensitzung(), nr);
        if (!gelesen) {
            glDatenfehler(gelesen.error());
            return false;
        }
        k = *gelesen;
    }
    if (!k) {
        // the batch shown stays as it is
        if (m_profil.variante == Scanvariante::Opticon)
            glMeldung(vz::stap::kScanStapelFehlt.toString());
        return false;
    }
    // Asked only once a valid batch is chosen, so cancelling the selection raises no save
    // question. It must come before `laden`, which replaces the cursor and with it the unsaved
    // corrections.
    if (!geaendertspeichern())
        return false;
    return laden(*k);
}

// Shared by the first loading and by `Verwerfen`, so that a discarded batch is read again under
// the same conditions.
vz::stap::Scanladeangaben KorrekturScanner::ladeangaben()
{
    vz::stap::Scanladeangaben a;
    a.aufruf.leser = m_regeln.leser;
    a.aufruf.wartezeitMs = leserWartezeitMs;
    a.stundenMinuten = stundenMinuten;
    a.frage = eingabe;
    // The duration sources are built only for installations that calculate times while loading;
    // the others never create the time context on this path.
    if (m_regeln.zeitrechnen)
        a.quellen = lesequellen();
    return a;
}

// Built at the first need and kept for the life of the form. The pointer leads into the member
// `m_quellen`, so it stays valid only while the form exists and the member is not replaced.
const vz::stap::Dauerquellen *KorrekturScanner::lesequellen()
{
    if (!m_quellen) {
        if (!m_kontext)
            m_kontext = std::make_shared<vz::mt::Kontext>(*datensitzung());
        m_quellen = vz::stap::dauerquellen(*m_kontext);
    }
    return &*m_quellen;
}

bool KorrekturScanner::laden(const vz::stap::Scanstapelkopf &k)
{
    const auto sitzung = datensitzung();
    kopf = k;
    // Emptied before the reading, so that a failed loading does not leave the previous batch's
    // file name for the next saving.
    tabellendatei.clear();
    LabStapel->setText(vz::stap::scanstapelLabel(k.stapel));
    suchenpers->setSchluessel(k.pers_nr);
    // The refresh must follow the new key and precede `text()`, because the label below and
    // `hauptpersonBekannt` both judge by the text shown.
    suchenpers->Refresh();
    LabPers->setText(QStringLiteral("Mitarbeiter:  - ") + suchenpers->text());
    suchenfirm->setSchluessel(k.firm_nr);
    suchenfirm->Refresh();
    auto l = vz::stap::scanstapelLaden(*sitzung, m_regeln, k, ladeangaben());
    if (!l) {
        glDatenfehler(l.error());
        return false;
    }
    // A message of the reader is only a notice; the loading goes on with what was read.
    if (!l->lesermeldung.isEmpty())
        glMeldung(l->lesermeldung);
    tabellendatei = l->datei;
    ladungZeigen(*l);
    // a person not in the staff table: nothing is edited, checked or booked
    // until one is chosen
    const bool bekannt = hauptpersonBekannt();
    GridStapel->setEnabled(bekannt);
    butStapelPruefen->setEnabled(bekannt);
    // A fresh batch has not passed a check, so booking is off even when the person is known.
    butStapelBuchen->setEnabled(false);
    // The person selection is raised at once. A person found through the field's click hook lifts
    // both locks in `personGewaehlt`.
    if (!bekannt)
        suchenpers->klicken(3);
    // The loading counts as done even when the person is still unknown, which is why the callers
    // test `hauptpersonBekannt` before they start a check.
    return true;
}

// Brings a loaded batch onto the screen, for a new choice as well as for a discard, and starts the
// tracking of changes afresh.
void KorrekturScanner::ladungZeigen(const vz::stap::Scanladung &l)
{
    vz::kl::suchenfeld *const weitere[] = {suchenpers2, suchenpers3, suchenpers4, suchenpers5};
    for (int i = 0; i < 4; ++i) {
        // `value(i)` gives an empty key where the list is shorter. With two further persons,
        // entries 0 and 1 go to `suchenpers2` and `suchenpers3`, while `suchenpers4` and
        // `suchenpers5` are cleared of the previous batch's persons.
        weitere[i]->setSchluessel(l.weiterePersonen.value(i));
        weitere[i]->Refresh();
    }
    labEdit->setText(kopf ? vz::stap::letzteAenderungText(kopf->editor, kopf->edit_time) : QString());
    if (kopf)
        suchenStapko->setText(kopf->bez);
    tourEinstellen(l.tour);
    // Depending on the rule the surcharge command is on for every batch, on when the loaded lines
    // carry at least one of the two marks, or off.
    const bool zkto = m_regeln.zuschlagbefehl == vz::stap::Zuschlagbefehl::Immer
                      || (m_regeln.zuschlagbefehl == vz::stap::Zuschlagbefehl::NachZeilen && (l.zktoAuft || l.zktoTag));
    labZkto->setVisible(zkto);
    butZuschlaege->setEnabled(zkto);
    if (m_regeln.tageszettel) {
        if (l.fuellung.tagGesetzt) {
            m_tag = l.fuellung.tag;
            labTag->setText(m_tag.toString(QStringLiteral("dd.MM.yyyy")));
        }
        if (!l.fuellung.summeText.isEmpty())
            labSummeStd->setText(l.fuellung.summeText);
    }
    if (!l.fahrzeugkostenMeldung.isEmpty())
        glMeldung(l.fahrzeugkostenMeldung);
    m_geprueftStand.reset();
    rasterNeuLaden();
    // Has to be last: taken before the grid has reloaded, the snapshot could miss a change made on
    // the way, and an untouched batch would count as corrected.
    standMerken();
}

bool KorrekturScanner::hauptpersonBekannt() const
{
    return suchenpers->text().trimmed() != QStringView(vz::kl::fehltText);
}

// `slot` must lie between 1 and 5, with 1 as the main person. A key that finds no person leaves
// the cursor, the locks and the last check untouched.
void KorrekturScanner::personGewaehlt(int slot)
{
    vz::kl::suchenfeld *const alle[] = {suchenpers, suchenpers2, suchenpers3, suchenpers4, suchenpers5};
    vz::kl::suchenfeld *s = alle[slot - 1];
    if (s->text().trimmed() == QStringView(vz::kl::fehltText))
        return;
    if (slot == 1)
        LabPers->setText(QStringLiteral("Mitarbeiter:  - ") + s->text());
    // Without a loaded batch there are no lines to carry the person, so only the field keeps it.
    if (kopf)
        if (const vz::db::Status st = vz::stap::scanpersonSetzen(*datensitzung(), slot, s->schluesselText().trimmed());
            !st)
            glDatenfehler(st.error());
    // The check is run with the persons, so a pass for the former ones no longer counts.
    m_geprueftStand.reset();
    GridStapel->setEnabled(true);
    butStapelPruefen->setEnabled(true);
    if (raster && slot == 1)
        raster->setHauptperson(s->schluesselText().trimmed());
    rasterAktualisieren();
}

// Empty fields stay in the list as empty texts, so index and slot keep matching: entry 0 is the
// main person, entry 4 the fifth field.
QStringList KorrekturScanner::personen() const
{
    QStringList out;
    for (const vz::kl::suchenfeld *s : {suchenpers, suchenpers2, suchenpers3, suchenpers4, suchenpers5})
        out.append(s->schluesselText().trimmed());
    return out;
}

// The label text is set each time because `tourBuchen` replaces it by the booked text. The booking
// of tours starts off and waits for the tour check in `pruefenLauf`.
void KorrekturScanner::tourEinstellen(bool an)
{
    tour = an;
    LabTour->setText(vz::stap::kScanTourLabel.toString());
    LabTour->setVisible(an);
    butTourBuchen->setVisible(an);
    butTourBuchen->setEnabled(false);
}

// For a cursor whose rows were replaced or removed. The main person is set first, so that the grid
// already knows it while reloading. `rasterAktualisieren` serves the smaller changes after a
// check, a person's choice or a detail form.
void KorrekturScanner::rasterNeuLaden()
{
    if (raster) {
        raster->setHauptperson(personen().value(0));
        if (const vz::db::Status st = raster->neuLaden(); !st)
            glDatenfehler(st.error());
    }
    zeileZeigen();
}

void KorrekturScanner::rasterAktualisieren()
{
    if (raster)
        if (const vz::db::Status st = raster->aktualisieren(); !st)
            glDatenfehler(st.error());
    zeileZeigen();
}

// Does nothing unless the installation uses day sheets. After a read error the former sum stays on
// screen.
void KorrekturScanner::summeZeigen()
{
    if (!m_regeln.tageszettel)
        return;
    auto t = vz::stap::scanstundensummeText(*datensitzung());
    if (!t) {
        glDatenfehler(t.error());
        return;
    }
    LabZeitKorr->setText(*t);
}

// Runs on a change of line and after each filling of the grid, so the corrected time is renewed
// here as well. Without a current row the order display is emptied and its command switched off.
void KorrekturScanner::zeileZeigen()
{
    summeZeigen();
    const auto sitzung = datensitzung();
    vz::db::Cursor *z = sitzung ? sitzung->cursor(QString(vz::stap::kCurScanStapel)) : nullptr;
    if (!z || !z->onRow()) {
        SayAuftrag->clear();
        butInfoAuftrag->setEnabled(false);
        return;
    }
    auto a = vz::stap::auftragsanzeige(*sitzung, z->row());
    if (!a) {
        glDatenfehler(a.error());
        return;
    }
    SayAuftrag->setText(a->text);
    // `infoAn` may carry no value; the command then keeps the state it had.
    if (a->infoAn)
        butInfoAuftrag->setEnabled(*a->infoAn);
}

// Guards the commands that must not touch a tour line: edit, copy and surcharges. Without a
// current row the answer is false.
bool KorrekturScanner::aktuelleZeileIstTour() const
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *z = sitzung ? sitzung->cursor(QString(vz::stap::kCurScanStapel)) : nullptr;
    return z && z->onRow() && vz::stap::istTourzeile(z->row());
}

void KorrekturScanner::standMerken()
{
    if (const auto sitzung = datensitzung())
        m_stand = vz::stap::scancursorStand(*sitzung);
}

// ------------------------------------------------------------ the check and the booking

bool KorrekturScanner::pruefungGilt() const
{
    // A pass holds only while the cursor equals the snapshot taken after it. The grid's signal
    // already drops the snapshot on an edit; the comparison also catches changes made elsewhere,
    // as in the detail form.
    const auto sitzung = datensitzung();
    return m_geprueftStand && sitzung && *m_geprueftStand == vz::stap::scancursorStand(*sitzung);
}

// Answers whether the batch may be booked. `befehl` is true for the clerk's own check and false
// when `sichern` checks before booking; only the first may go straight on to the booking of tours.
bool KorrekturScanner::pruefenLauf(bool befehl)
{
    const auto sitzung = datensitzung();
    vz::ui::transientText().show(vz::stap::kScanPruefenWartetext.toString());
    // Off while the check runs, since it can ask questions and open forms in between; at the end
    // it comes back only with a known main person.
    butStapelPruefen->setEnabled(false);
    bool ok = false;
    auto zeilen = vz::stap::scanzeilenZahl(*sitzung);
    if (!zeilen) {
        glDatenfehler(zeilen.error());
    } else if (const QString vor = vz::stap::pruefungVorbedingung(stapel(), *zeilen, personen().value(0));
               !vor.isEmpty()) {
        glMeldung(vor);
    } else {
        // Must be asked before the check, because the check writes into the lines and would make
        // an untouched batch look corrected.
        const bool ungeaendert = !geaendert();
        vz::stap::Scanpruefangaben a;
        a.personen = personen();
        a.stundenMinuten = stundenMinuten;
        a.maxStunden = GetspnMaxStd->value();
        a.meldung = true;
        a.tag = m_tag;
        a.frageJN = [](const QString &frage) { return glFrageJN(frage); };
        // Lets the line check test the surcharges of a row against this session without the check
        // having to know the session's owner.
        a.zuschlagPruefung = [sitzung](vz::db::RowValues &z) { return vz::stap::zktotesten(*sitzung, z); };
        auto r = vz::stap::stapeltesten(*sitzung, m_regeln, a);
        if (!r) {
            glDatenfehler(r.error());
        } else {
            if (!r->fehler.isEmpty())
                glFehler(r->fehler);
            for (const QString &m : r->meldungen)
                glMeldung(m);
            ok = r->ok;
        }
        // Runs whenever the line check could be carried out, even if it found errors. It can only
        // take the pass away: `ok` is set to false here, never to true.
        if (r && tour) {
            // the tours are written only after their check passed
            const vz::stap::Tourpruefung t =
                vz::stap::mob_tourinsert(*sitzung, {stapel(), personen(), suchenfirm->schluesselText().trimmed()},
                                         stundenMinuten, GetspnMaxStd->value());
            // Kept for `tourBuchen`, which needs it to close the batch after its tours are booked.
            nurTour = t.nurTour;
            if (!t.meldung.isEmpty())
                glMeldung(t.meldung);
            butTourBuchen->setEnabled(t.ok);
            if (!t.ok)
                ok = false;
            else if (befehl && ok && scan_modus == vz::stap::kScanModusBuchen)
                tourBuchen();
        }
        // what the check writes into the lines is no correction of the clerk's
        if (ungeaendert)
            standMerken();
    }
    // There is no early return above, so the waiting text goes and the buttons are set on every
    // path.
    vz::ui::transientText().clear();
    butStapelBuchen->setEnabled(ok);
    if (ok) {
        butSchnellerfassung->setEnabled(true);
        // Taken after the check's own writes and after a tour booking, otherwise these would make
        // the pass stale at once.
        m_geprueftStand = vz::stap::scancursorStand(*sitzung);
    } else {
        m_geprueftStand.reset();
    }
    butStapelPruefen->setEnabled(hauptpersonBekannt());
    rasterAktualisieren();
    return ok;
}

void KorrekturScanner::pruefen()
{
    // The question comes only after a pass and without tours, thanks to the order of the
    // conditions below. In booking mode the move to the next batch is started inside `sichern`, so
    // calling it here too would skip a batch.
    const bool ok = pruefenLauf(true);
    // a batch with tours is never saved from the check
    if (!ok || tour || !glFrageJN(vz::stap::pruefungOkFrage(scan_modus)))
        return;
    // marked corrected: on to the next batch (a booking moves on by itself)
    if (buchen() && scan_modus == vz::stap::kScanModusKorrektur)
        naechsterStapel();
}

// The common path of saving and booking. In booking mode a missing or stale pass is made up by a
// silent `pruefenLauf(false)`, and a failed check ends the call with nothing saved; correction
// mode saves without a check.
bool KorrekturScanner::sichern()
{
    if (nStatus != 2)
        return true; // read only: nothing is written
    const auto sitzung = datensitzung();
    // the booking runs the check first unless its pass still holds
    if (scan_modus == vz::stap::kScanModusBuchen && !pruefungGilt() && !pruefenLauf(false))
        return false;
    if (scan_modus == vz::stap::kScanModusBuchen)
        vz::ui::transientText().show(vz::stap::kScanBuchenWartetext.toString());
    vz::stap::Scanspeicheroptionen o;
    o.opticon = m_profil.variante == Scanvariante::Opticon;
    o.stundenMinuten = stundenMinuten;
    o.tabellendatei = tabellendatei;
    const vz::stap::Scanspeicherergebnis r = vz::stap::scanstapelSpeichern(
        *sitzung, {stapel(), personen(), suchenfirm->schluesselText().trimmed()}, o);
    vz::ui::transientText().clear();
    if (!r.meldung.isEmpty())
        glMeldung(r.meldung);
    for (const QString &h : r.hinweise)
        glMeldung(h);
    // Saved and booked are separate answers. The new snapshot prevents the save question at the
    // next change of batch, and the status is carried into `kopf` because a discard reloads from
    // that copy.
    if (r.gespeichert) {
        standMerken();
        if (kopf)
            kopf->status = QString(vz::stap::kStatusKorrigiert);
    }
    if (r.gebucht) {
        // The file belongs to the batch just booked and must not go along with a later saving.
        tabellendatei.clear();
        butStapelBuchen->setEnabled(false);
    }
    // Kept to the end, since it may choose, load and check another batch and so replace `kopf` and
    // `tabellendatei`, even reaching `sichern` again. `r` is local, so the answer below still
    // speaks of the batch saved here.
    if (r.naechsterStapel)
        naechsterStapel();
    return r.ok;
}

void KorrekturScanner::naechsterStapel()
{
    const auto sitzung = datensitzung();
    if (const vz::db::Status st = vz::stap::scancursorLeeren(*sitzung); !st)
        glDatenfehler(st.error());
    m_geprueftStand.reset();
    rasterNeuLaden();
    // The emptied cursor becomes the new unchanged state; without this `stapelWaehlen` would ask
    // whether to save the emptied batch.
    standMerken();
    // closing after the question's Ja: the form goes, no next batch
    if (m_beimSchliessen)
        return;
    if (stapelWaehlen(1) && hauptpersonBekannt())
        pruefen();
}

bool KorrekturScanner::Speichern()
{
    return sichern();
}

bool KorrekturScanner::buchen()
{
    // Switched off before the work starts. In correction mode it stays off until the next passed
    // check; in booking mode a check run by `sichern` may switch it on, and a completed booking
    // switches it off again.
    butStapelBuchen->setEnabled(false);
    return sichern();
}

// The tour form gets the batch as a key and answers nothing directly. Closing the batch is tried
// after every return from it, and `t.gebucht` alone decides whether the batch is shown as booked.
void KorrekturScanner::tourBuchen()
{
    butTourBuchen->setEnabled(false);
    awKeySetzen(vz::stap::tourbuchungsschluessel(stapel()));
    vz::kl::oeffneForm(QStringLiteral("vetourbuch"));
    awKeySetzen(QString());
    const vz::stap::Tourabschluss t = vz::stap::tourstapelAbschliessen(*datensitzung(), stapel(), nurTour);
    if (!t.meldung.isEmpty())
        glMeldung(t.meldung);
    if (t.gebucht) {
        LabTour->setText(vz::stap::kScanTourGebuchtLabel.toString());
        if (kopf)
            kopf->status = QString(vz::stap::kStatusGebucht);
    }
    butTourBuchen->setEnabled(true);
}

// ------------------------------------------------------------ the line commands

void KorrekturScanner::detailOeffnen(const QString &form, const QVariantList &argumente, const QString &wert)
{
    // `wert` travels through the environment, `argumente` with the call. The last check needs no
    // reset here: `pruefungGilt` compares the cursor, so lines changed in the detail form void it
    // anyway.
    awKeySetzen(wert);
    vz::kl::oeffneForm(form, argumente);
    awKeySetzen(QString());
    rasterAktualisieren();
}

void KorrekturScanner::zeileNeu()
{
    // The letters N, B and K tell the same detail form whether to add, edit or copy. Only a new
    // line is given the maximum of hours along with it.
    butNeu->setEnabled(false);
    detailOeffnen(QStringLiteral("vemokoscanbe"), {QStringLiteral("N")},
                  vz::stap::einzelzeileMaximumText(GetspnMaxStd->value()));
    // The grid was refreshed inside `detailOeffnen`, but the move to the last row comes later, so
    // a second refresh is needed for the order display to follow it.
    if (const auto sitzung = datensitzung())
        if (vz::db::Cursor *z = sitzung->cursor(QString(vz::stap::kCurScanStapel)))
            if (const vz::db::Status st = z->last(); !st)
                glDatenfehler(st.error());
    rasterAktualisieren();
    butNeu->setEnabled(true);
}

void KorrekturScanner::zeileBearbeiten()
{
    // The grid's own edit request ends here too, so tour lines are refused on both ways.
    if (aktuelleZeileIstTour()) {
        glMeldung(vz::stap::kScanTourBearbeiten.toString());
        return;
    }
    butBearbeiten->setEnabled(false);
    detailOeffnen(QStringLiteral("vemokoscanbe"), {QStringLiteral("B")}, QString());
    butBearbeiten->setEnabled(true);
}

void KorrekturScanner::zeileKopieren()
{
    if (aktuelleZeileIstTour()) {
        glMeldung(vz::stap::kScanTourKopieren.toString());
        return;
    }
    butKopieren->setEnabled(false);
    detailOeffnen(QStringLiteral("vemokoscanbe"), {QStringLiteral("K")}, QString());
    butKopieren->setEnabled(true);
}

void KorrekturScanner::zeileLoeschen()
{
    if (!glFrageJN(vz::stap::kScanZeileLoeschenFrage.toString()))
        return;
    auto n = vz::stap::scanzeileLoeschen(*datensitzung());
    if (!n) {
        glDatenfehler(n.error());
        return;
    }
    // No new snapshot of the unchanged state is taken here, so a deleted line still counts as a
    // correction to be saved or discarded.
    m_geprueftStand.reset();
    rasterNeuLaden();
    // With nothing left to correct, the selection opens at once; a cancelled selection leaves the
    // emptied grid standing.
    if (*n == 0)
        stapelWaehlen(1);
}

void KorrekturScanner::zuschlaege()
{
    // Unlike edit and copy, a tour line is passed over here without a message.
    if (aktuelleZeileIstTour())
        return;
    butZuschlaege->setEnabled(false);
    detailOeffnen(QStringLiteral("vemokoscanzkto"), {}, QString());
    butZuschlaege->setEnabled(true);
}

// ------------------------------------------------------------ the reader file's backup

Sicherungsanzeige::Sicherungsanzeige(const QString &text, const QString &titel, QWidget *parent)
    : frmbasisform(QStringLiteral("vemokoscan"), parent)
{
    setObjectName(QStringLiteral("Sicherungsanzeige"));
    cProgrammname = QStringLiteral("vemokoscan");
    setWindowTitle(titel);
    setModal(true);
    edtText = new QPlainTextEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setReadOnly(true);
    // Without wrapping, each line of the reader's file stays one line on screen.
    edtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtText->setPlainText(text);
    butSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    butSchliessen->setObjectName(QStringLiteral("butSchliessen"));
    // Buttons in a dialog are auto-default, so Enter could trigger this one while reading; that is
    // turned off.
    butSchliessen->setAutoDefault(false);
    connect(butSchliessen, &QPushButton::clicked, this, [this] { Verlassen(); });
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(butSchliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtText, 1);
    layout->addLayout(knoepfe);
    resize(700, 400);
}

void KorrekturScanner::sicherungZeigen()
{
    if (m_profil.variante != Scanvariante::Opticon || !kopf)
        return;
    // Three outcomes: an error, success without a backup, and success with text. That is why the
    // text is reached by two dereferences further down, after both tests.
    auto t = vz::stap::opticonSicherungLesen(vz::stap::mobilImportOrdner(), kopf->dateiname);
    if (!t) {
        glDatenfehler(t.error());
        return;
    }
    if (!*t)
        return; // no backup: nothing to show
    Sicherungsanzeige anzeige(**t, QStringLiteral("Sicherung ") + kopf->dateiname.trimmed().toUpper());
    vz::ui::formRunner().runModal(anzeige);
}

bool KorrekturScanner::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == LabStapel && ereignis->type() == QEvent::MouseButtonDblClick) {
        // Answering true ends the handling of the double click here; other events go on to the
        // base class.
        sicherungZeigen();
        return true;
    }
    return frmstammdaten::eventFilter(objekt, ereignis);
}

// ------------------------------------------------------------ discard, the save question, leaving

bool KorrekturScanner::Verwerfen()
{
    // The base class runs first and its two command flags are put out again after it, since
    // batches are neither made nor deleted in this form.
    frmstammdaten::Verwerfen();
    lNeuButton = false;
    lLoeschenButton = false;
    if (!kopf)
        return true;
    // Reads the batch shown once more from its stored head. `ladungZeigen` then takes a new
    // snapshot, so after a discard nothing counts as changed. Without a batch there is nothing to
    // discard and the answer is true.
    auto l = vz::stap::scanstapelNeuLaden(*datensitzung(), m_regeln, *kopf, ladeangaben());
    if (!l) {
        glDatenfehler(l.error());
        return false;
    }
    ladungZeigen(*l);
    butStapelBuchen->setEnabled(false);
    return true;
}

// Without a loaded batch the answer is false, so an empty form closes without a question.
bool KorrekturScanner::geaendert()
{
    const auto sitzung = datensitzung();
    return sitzung && kopf && vz::stap::scancursorStand(*sitzung) != m_stand;
}

// The answer tells the caller whether it may go on, as in `stapelWaehlen`. Saving here runs
// through `Speichern`, so in booking mode a Ja includes the check and the booking.
bool KorrekturScanner::geaendertspeichern(bool plAusWhenValid)
{
    // "Nein" drops the corrections: the next loading replaces the cursor, so
    // the form only forgets that they were changed
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { standMerken(); });
}

bool KorrekturScanner::QueryUnload()
{
    // The base class may ask the save question here, and a booking from it ends in
    // `naechsterStapel`. The flag keeps that from opening a new batch selection while the form is
    // closing.
    m_beimSchliessen = true;
    const bool ok = frmstammdaten::QueryUnload();
    m_beimSchliessen = false;
    // Run only when the form really goes; a refused closing leaves the dispositions for the next
    // attempt.
    if (ok && m_regeln.dispositionenPruefen)
        bhDispCheck();
    return ok;
}

bool KorrekturScanner::Verlassen()
{
    // the next batch selection starts without the works it kept
    ProjektUmgebung().set(QStringLiteral("ToRepoKey"), QString());
    return frmstammdaten::Verlassen();
}

// ------------------------------------------------------------ the table of forms

void korrekturScannerAnmelden()
{
    // The form lives on the stack of this function and runs modally, so opening it by name returns
    // only after it has closed. The callers in this form rely on the same behaviour when they read
    // or empty `ToAwKey` right after a call.
    vz::kl::formAnmelden(QStringLiteral("vemokoscan"), [](const QVariantList &) {
        KorrekturScanner form(Scanvariante::Belegleser);
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("vemokoopti"), [](const QVariantList &) {
        KorrekturScanner form(Scanvariante::Opticon);
        vz::ui::formRunner().runModal(form);
    });
}
