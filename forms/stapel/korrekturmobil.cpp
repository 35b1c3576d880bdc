/*
 * Runs the correction window for one batch of mobile bookings, in two generations told apart by a
 * profile. The batch library reads a batch into cursors of the session; grids, order line and
 * buttons show those cursors and the command state `befehle`. Two snapshots of the cursors steer
 * saving: m_stand, the last accepted state, tells whether corrections are pending, and
 * m_geprueftStand, the state that passed the check, whether booking may be asked for. A change to
 * another batch passes geaendertspeichern first and then stapelAufnehmen, which replaces the rows
 * and takes a new m_stand.
 */
#include "forms/stapel/korrekturmobil.h"
#include "forms/stapel/korrekturmobilgrids.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/stapelutil/stapelbefehle.h"
#include "programs/stapelutil/stapelbildung.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelimport.h"
#include "programs/stapelutil/stapelpruefung.h"
#include "programs/stapelutil/stapelspeichern.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

using vz::stap::Generation;

namespace {

// the function right to book batches
constexpr int kBuchungsrecht = 150;

// profil() picks the rows by index, so Neuer must stay first and Aelter second. The texts are the
// program name and the caption of the selection button; the two flags stand for paging through
// batches and for opening with a batch number.
const KorrekturMobil::Profil kProfile[] = {
    {Generation::Neuer, "mobstapbe", "\\<Vor", true, true},
    {Generation::Aelter, "vemokomob", "\\<Auswahl Stapel", false, false},
};

// QWidget hands out its palette read only, so a copy is changed and set back. Without `rot` the
// colour becomes plain black, not the colour the widget had before.
void textfarbe(QWidget *w, QPalette::ColorRole rolle, bool rot)
{
    QPalette p = w->palette();
    p.setColor(rolle, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    w->setPalette(p);
}

} // namespace

const KorrekturMobil::Profil &KorrekturMobil::profil(Generation generation)
{
    return generation == Generation::Aelter ? kProfile[1] : kProfile[0];
}

// The base class is built before m_profil, so its name has to come from profil(generation) and not
// from the member.
KorrekturMobil::KorrekturMobil(Generation generation, qint64 stapel, QWidget *parent)
    : frmstammdaten(QString::fromLatin1(profil(generation).programm), parent), nStapel_nr(stapel),
      m_profil(profil(generation))
{
    const QString name = QString::fromLatin1(m_profil.programm);
    setObjectName(name);
    befehle.buchenBeschriftung = QStringLiteral("B\\<uchen Stapel");
    // The commands for adding staff and material call the menu through this member, so replacing
    // it changes both.
    kurzmenue = [](QWidget *eltern, const QList<vz::kl::KurzmenueBalken> &balken) {
        return vz::kl::kurzmenue(eltern, balken);
    };
    setWindowTitle(QStringLiteral("Buchungsstapel korrigieren"));
    cProgrammname = name;
    cToolBar = QString();
    // the form's own session: the batch heads read only; the working cursors
    // are made in it, every write goes through the batch library
    DataEnvironment().cursors() = {vz::kl::tabellenObjekt("mob_scan", "mob_scan", "mob_scan_1", true)};
    resize(1000, 700);

    // `tipp` may be null and then no tooltip is set. Captions and tooltips are read as UTF-8 for
    // the umlauts, object names as Latin-1.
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

    LabUnit = label("LabUnit", "Gerät", 10, 8, 420);
    Labdatum = label("Labdatum", "Datum", 440, 8, 220);
    labStatus = label("labStatus", "", 670, 8, 150);
    labEdit = label("labEdit", "", 10, 30, 420);
    LabAuftrag = label("LabAuftrag", "Auftrag: ", 10, 52, 650);

    butStapelpruefen = knopf("butStapelpruefen", "\\<Prüfung Stapel",
                             "Prüfen der Eingaben auf Eingabfehler und fehlende Daten", 870, 10, 120);
    butStapelpruefen->setClick([this](bool) { pruefen(); });
    butStapelBuchen = knopf("butStapelBuchen", "B\\<uchen Stapel", "Prüfen und Buchen des Stapels", 870, 40, 120);
    butStapelBuchen->setClick([this](bool) { buchen(); });
    // Stays off until a batch has been read; from then on befehleZeigen sets it from the command
    // state.
    butStapelBuchen->setEnabled(false);
    butAuswahlStapel =
        knopf("butAuswahlStapel", m_profil.naechsterText, "Auswahl eines neuen Buchungsstapels", 870, 70, 120);
    butAuswahlStapel->setClick([this](bool) {
        if (m_profil.blaettern)
            vor();
        else
            stapelWaehlen();
    });
    Cmdbutton2 = knopf("Cmdbutton2", "\\<Zurück", "Auswahl eines neuen Buchungsstapels", 870, 100, 120);
    Cmdbutton2->setClick([this](bool) { zurueck(); });
    // Paging back needs the browse list, which is read in oeffnenNeuer; the older form picks its
    // batches from the selection form instead.
    Cmdbutton2->setVisible(m_profil.blaettern);
    butOriginal = knopf("butOriginal", "\\<Original wiederherstellen", nullptr, 870, 130, 120);
    butOriginal->setVisible(false);
    butOriginal->setClick([this](bool) { originalHerstellen(); });
    Cmdbutton1 = knopf("Cmdbutton1", "\\<Zuschläge", nullptr, 870, 160, 120);
    Cmdbutton1->setClick([this](bool) { zuschlaege(); });
    butSchnellerfassung = knopf("butSchnellerfassung", "\\<Schnellerfassung", nullptr, 870, 190, 120);
    butSchnellerfassung->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("veauftff")); });
    butInfoAuftrag = new cmdinfo(this);
    butInfoAuftrag->setObjectName(QStringLiteral("butInfoAuftrag"));
    butInfoAuftrag->setToolTip(QStringLiteral("Buchungen Auftrag anzeigen"));
    butInfoAuftrag->setGeometry(870, 220, 26, 26);
    butInfoAuftrag->setEnabled(false);
    butInfoAuftrag->setFocusPolicy(Qt::NoFocus);
    butInfoAuftrag->setClick([this](bool) {
        const auto sitzung = datensitzung();
        vz::db::Cursor *zeilen = sitzung ? sitzung->cursor(QString(vz::stap::kCurStapel)) : nullptr;
        if (zeilen && zeilen->onRow())
            vz::kl::oeffneForm(QStringLiteral("veauftueau"), {zeilen->trimmedText(QStringLiteral("auft_nr")), 2});
    });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setDokument(QStringLiteral("60_KorrPDA.pdf"));
    Cmdhelp1->setGeometry(905, 220, 26, 26);
    Cmdhelp1->setFocusPolicy(Qt::NoFocus);
    Butabbrechen = new butabbrechen(this);
    Butabbrechen->setObjectName(QStringLiteral("Butabbrechen"));
    Butabbrechen->setGeometry(870, 660, 120, 26);

    // the place of the four grids
    grids = new QWidget(this);
    grids->setObjectName(QStringLiteral("grids"));
    grids->setGeometry(10, 76, 850, 570);

    // the older form's line group also adds a line (the single-line form)
    const bool zeileHinzu = m_profil.generation == Generation::Aelter;
    butHinStapel = knopf("butHinStapel", "Hinzufügen", nullptr, 10, 660, 70);
    butHinStapel->setVisible(zeileHinzu);
    butHinStapel->setClick([this](bool) { zeileHinzufuegen(); });
    // Makes room for the older form's add button. There the three buttons cover 10 to 80, 80 to
    // 140 and 140 to 218; without it, delete covers 10 to 90 and the day overview 100 to 210. Both
    // rows end before the staff buttons at 220.
    butLoeStapel = knopf("butLoeStapel", "\\<Löschen", "Löschen der gesamten Buchung", zeileHinzu ? 80 : 10, 660,
                         zeileHinzu ? 60 : 80);
    butHinPers = knopf("butHinPers", "Hinzufügen \\<1", "Person hinzufügen", 220, 660, 90);
    butLoePers = knopf("butLoePers", "Löschen", "Löschen des markierten Mitarbeiters aus dem Buchungsstapel", 310,
                       660, 70);
    butHinFuma = knopf("butHinFuma", "Hinzufügen \\<3",
                       "Hinzufügen eines Fahrzeuges oder einer Maschine zu dieser Buchung", 430, 660, 90);
    butHinFuma->setEnabled(false);
    butLoeFuma = knopf("butLoeFuma", "Löschen ", "Löschen des markierten Fahrzeugs aus dem Buchungsstapel", 520, 660,
                       70);
    butHinArti = knopf("butHinArti", "Hinzufügen \\<5", "Hinzufügen von Material zu dieser Buchung", 640, 660, 90);
    butHinArti->setEnabled(false);
    butLoeArti = knopf("butLoeArti", "Löschen", "Löschen von Material aus der Buchung", 730, 660, 70);
    butTagesuebersicht = knopf("butTagesuebersicht", "Tagesübersicht", nullptr, zeileHinzu ? 140 : 100, 660,
                               zeileHinzu ? 78 : 110);
    butTagesuebersicht->setClick([this](bool) { tagesuebersichtOeffnen(); });
    butHinPers->setClick([this](bool) { personenHinzufuegen(); });
    butHinFuma->setClick([this](bool) { fahrzeugHinzufuegen(); });
    butHinArti->setClick([this](bool) { materialHinzufuegen(); });

    // deleting a line or a marked detail row, after the question (default Nein)
    const auto loeschen = [this](cmdbutton *b, QStringView frage, QLatin1StringView alias) {
        // The click runs long after the constructor has ended, so question and alias are captured
        // by value. Both are views: whatever is passed here must outlive the form, which constants
        // do.
        b->setClick([this, frage, alias](bool) {
            if (!glFrageJN(frage.toString()))
                return;
            const auto sitzung = datensitzung();
            const auto r = alias == vz::stap::kCurStapel ? vz::stap::zeileLoeschen(*sitzung, m_profil.generation)
                                                         : vz::stap::detailzeileLoeschen(*sitzung, alias);
            if (!r)
                glDatenfehler(r.error());
            // Deleting the line changes the current order, so the order line has to be refreshed
            // along with the grids. After a detail row, refreshing the grids is enough. Both
            // happen after an error too.
            if (alias == vz::stap::kCurStapel)
                rasterNeuLaden();
            else
                rasterAktualisieren();
        });
    };
    loeschen(butLoeStapel, vz::stap::kFrageZeileLoeschen, vz::stap::kCurStapel);
    loeschen(butLoePers, vz::stap::kFragePersonLoeschen, vz::stap::kCurPers);
    loeschen(butLoeFuma, vz::stap::kFrageFahrzeugLoeschen, vz::stap::kCurFuma);
    loeschen(butLoeArti, vz::stap::kFrageMaterialLoeschen, vz::stap::kCurArti);
}

KorrekturMobil::~KorrekturMobil() = default;

// ------------------------------------------------------------ opening

bool KorrekturMobil::Init()
{
    // The order of the steps counts: settings and working cursors must exist before the grids are
    // built on them, and the grids before a batch is opened, because stapelAufnehmen loads them.
    // False at any step means the form did not open.
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    // a batch arises only when it is formed, lines go only by the line command
    lNeuButton = false;
    lLoeschenButton = false;
    lNavButton = false;
    einstellungen = vz::stap::init_kunden(m_profil.generation);
    statustesten = false;
    butTagesuebersicht->setEnabled(ProjektUmgebung().text(QStringLiteral("zentrale")).trimmed() == u"1");
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The working cursors are made only where the session has none yet; an existing set is left as
    // it is.
    if (!sitzung->cursor(QString(vz::stap::kCurStapel)))
        if (const vz::db::Status st = vz::stap::stapelcursorAnlegen(*sitzung); !st) {
            glDatenfehler(st.error());
            return false;
        }
    raster = new KorrekturMobilGrids(*sitzung, m_profil.generation, einstellungen, grids);
    raster->setObjectName(QStringLiteral("raster"));
    auto *platz = new QVBoxLayout(grids);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->addWidget(raster);
    connect(raster, &KorrekturMobilGrids::zeileGewechselt, this, [this](int) { zeileZeigen(); });
    const bool offen = m_profil.mitStapelnummer ? oeffnenNeuer() : oeffnenAelter();
    if (!offen)
        return false;
    // Asked after the opening, since oeffnenAelter may have replaced the settings.
    if (einstellungen.speichernVerwerfenAus) {
        lSpeichernButton = false;
        lVerwerfenButton = false;
    }
    return true;
}

bool KorrekturMobil::oeffnenNeuer()
{
    const auto sitzung = datensitzung();
    // release mode: the overview set the head back to "C"
    if (ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed() == u"FREIGABE") {
        // The key is used up before the release runs, so the request works once and a later reader
        // of ToAwKey does not take it for a choice.
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        if (const vz::db::Status st = vz::stap::stapelFreigeben(*sitzung, nStapel_nr); !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    if (!stapelAufnehmen(nStapel_nr))
        return false;
    // A browse list that cannot be read is reported but does not keep the form from opening; with
    // an empty list blaettern simply returns false.
    blaetterlisteLesen();
    return true;
}

bool KorrekturMobil::oeffnenAelter()
{
    const auto sitzung = datensitzung();
    // the standard pause, the import program's run, the forming of the new
    // device lines; the import program's failure is its log-book line
    auto offen = vz::stap::aelterOeffnen(*sitzung, einstellungen);
    if (!offen) {
        glDatenfehler(offen.error());
    } else {
        // Must happen before a batch is read, because stapelAufnehmen hands the settings on to the
        // reading.
        einstellungen = offen->einstellungen;
        if (!offen->pausenmeldung.isEmpty())
            glMeldung(offen->pausenmeldung);
        keinestapel = offen->keinestapel;
        if (!offen->stapelmeldung.isEmpty())
            glMeldung(offen->stapelmeldung);
    }
    // The result is not looked at: after a cancelled choice the form still opens, without a batch,
    // and the selection button offers the choice again.
    auswahlOeffnen();
    return true;
}

bool KorrekturMobil::stapelWaehlen()
{
    // every choice counts the open heads first; none: said, and the choice opens all the same
    auto offen = vz::stap::offeneStapelVorhanden(*datensitzung());
    if (!offen) {
        glDatenfehler(offen.error());
    } else if (!*offen) {
        // buchen looks at this flag after the choice to decide whether the form closes.
        keinestapel = true;
        glMeldung(vz::stap::kKeineBuchungsstapel.toString());
    }
    return auswahlOeffnen();
}

bool KorrekturMobil::auswahlOeffnen()
{
    // ToAwKey is how the selection form returns its result. It is emptied before, so that an old
    // value cannot pass for a choice, and again after reading, so that none is left for the next
    // form.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("tostapkoscan"), {1, QString()});
    const QString wahl = ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    bool ok = false;
    // An empty key, as after a cancelled choice, fails the conversion, and "0" fails the range
    // test; "1234" selects batch 1234.
    const qint64 stapel = wahl.toLongLong(&ok);
    if (!ok || stapel <= 0)
        return false;
    // Asked only once another batch has been chosen, so a cancelled choice leaves the current
    // batch alone without a question.
    if (!geaendertspeichern())
        return false;
    return stapelAufnehmen(stapel);
}

// Hands out the sources for the durations: null for the newer generation, otherwise a pointer into
// m_quellen, which is filled at first use and then kept. The pointer belongs to the form and must
// not outlive it.
const vz::stap::Dauerquellen *KorrekturMobil::lesequellen()
{
    if (m_profil.generation != Generation::Aelter)
        return nullptr;
    // the older reading computes the durations over the whole batch
    if (!m_quellen)
        m_quellen = vz::stap::dauerquellen(kontext());
    return &*m_quellen;
}

void KorrekturMobil::originalHerstellen()
{
    if (!glFrageJN(vz::stap::kFrageOriginal.toString()))
        return;
    const auto sitzung = datensitzung();
    // Lets the library read the batch the way this form does, with the same generation, settings
    // and sources. The reading result is dropped; only success or error goes back.
    const vz::stap::Stapelleser lesen = [this](vz::db::Session &s, qint64 n) -> vz::db::Status {
        auto g = vz::stap::stapelLesen(s, m_profil.generation, n, einstellungen, lesequellen());
        if (!g)
            return g.error();
        return {};
    };
    auto r = vz::stap::originalWiederherstellen(*sitzung, m_profil.generation, einstellungen, befehle, lesen);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    for (const QString &m : r->meldungen)
        glMeldung(m);
    // Shown before the result is judged, so the buttons match the command state even when the
    // restore was refused.
    befehleZeigen();
    if (!r->ok)
        return;
    // The restored rows are a new starting point: the earlier check no longer counts, and the
    // snapshot after the reload keeps them from being taken for corrections. Where the command
    // state says checked, the check snapshot is taken anew from the same rows.
    m_geprueftStand.reset();
    rasterNeuLaden();
    standMerken();
    if (befehle.geprueft)
        m_geprueftStand = vz::stap::stapelcursorStand(*sitzung);
}

// Makes `stapel` the current batch. Number and command state are taken over only after a good
// reading, so after an error or with wernzu set they still name the previous batch. Pending
// corrections must be settled by the caller beforehand, because the reading replaces the rows.
bool KorrekturMobil::stapelAufnehmen(qint64 stapel)
{
    const auto sitzung = datensitzung();
    textfarbe(Cmdbutton1, QPalette::ButtonText, false);
    const bool recht = glFunktionenRechte(kBuchungsrecht, false);
    auto l = m_profil.generation == Generation::Aelter
                 ? vz::stap::init_lesenstapel(*sitzung, m_profil.generation, stapel, einstellungen, recht,
                                              lesequellen())
                 : vz::stap::init_lesenstapel(*sitzung, stapel, einstellungen, recht);
    if (!l) {
        glDatenfehler(l.error());
        return false;
    }
    if (l->wernzu)
        return false;
    nStapel_nr = stapel;
    m_geprueftStand.reset();
    // Derives the new command state from the old one and the reading. It must precede
    // lesestapelZeigen, which puts that state on the buttons.
    befehle = vz::stap::befehlsstandNachLesen(befehle, stapel, *l);
    lesestapelZeigen(*l);
    rasterNeuLaden();
    standMerken();
    return true;
}

void KorrekturMobil::lesestapelZeigen(const vz::stap::Lesestapel &l)
{
    const vz::stap::Stapelgelesen &g = l.gelesen;
    // Without a batch head, texts, colours and buttons keep what they showed before.
    if (!g.kopfGefunden)
        return;
    // Kept beyond the display: zuschlaege needs the device number and the date later, and
    // tagesuebersichtOeffnen the date.
    unit_nr = g.unit_nr;
    username = g.username;
    datum = g.datum;
    LabUnit->setText(l.kopfText);
    Labdatum->setText(l.datumText);
    textfarbe(Labdatum, QPalette::WindowText, l.datumRot);
    befehleZeigen();
    labEdit->setText(l.bearbeitetText);
    textfarbe(Cmdbutton1, QPalette::ButtonText, g.zuschlaege);
}

// The full reload, for when the rows of the batch were replaced or a line was removed; it also
// brings the order line up to date, which rasterAktualisieren does not do.
void KorrekturMobil::rasterNeuLaden()
{
    if (raster)
        if (const vz::db::Status st = raster->neuLaden(); !st)
            glDatenfehler(st.error());
    zeileZeigen();
}

void KorrekturMobil::zeileZeigen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *zeilen = sitzung ? sitzung->cursor(QString(vz::stap::kCurStapel)) : nullptr;
    if (zeilen && zeilen->onRow()) {
        LabAuftrag->setText(QStringLiteral("Auftrag: ") + zeilen->trimmedText(QStringLiteral("auft_nr")) + u' '
                            + zeilen->trimmedText(QStringLiteral("auft_text")));
        // A row whose text is a marker offers no order to look up, so the info button stays off
        // there.
        butInfoAuftrag->setEnabled(!vz::stap::istMarker(zeilen->text(QStringLiteral("auft_text"))));
    } else {
        LabAuftrag->setText(QStringLiteral("Auftrag: "));
        butInfoAuftrag->setEnabled(false);
    }
}

void KorrekturMobil::gruppenSetzen(bool an)
{
    // the add and delete groups stay off for a user who may only read
    const bool schreiben = an && nStatus == 2;
    // The day overview button is not part of this group; Init sets it once from the setting
    // `zentrale`.
    for (cmdbutton *b :
         {butHinStapel, butLoeStapel, butHinPers, butLoePers, butHinFuma, butLoeFuma, butHinArti, butLoeArti})
        b->setEnabled(schreiben);
}

// Copies the command state to the widgets, in this direction only. Code that changes `befehle` has
// to call this for the change to be seen.
void KorrekturMobil::befehleZeigen()
{
    butStapelpruefen->setEnabled(befehle.pruefenAn);
    butStapelBuchen->setEnabled(befehle.buchenAn);
    butStapelBuchen->setCaption(befehle.buchenBeschriftung);
    butAuswahlStapel->setEnabled(befehle.vorAn);
    Cmdbutton2->setEnabled(befehle.zurueckAn);
    gruppenSetzen(befehle.zeilenbefehleAn);
    butOriginal->setEnabled(befehle.originalAn);
    // The restore button is only ever switched to visible here; once shown, it stays and is merely
    // enabled or disabled.
    if (befehle.originalSichtbar)
        butOriginal->setVisible(true);
    // An empty status text leaves the last one standing.
    if (!befehle.statusText.isEmpty())
        labStatus->setText(befehle.statusText);
}

void KorrekturMobil::rasterAktualisieren()
{
    if (raster)
        if (const vz::db::Status st = raster->aktualisieren(); !st)
            glDatenfehler(st.error());
}

// Puts the focus on the cell `feld` of the row the cursor stands on. rasterNr serves both as the
// Raster value and as index into `aliase`, so the two must keep the same order.
void KorrekturMobil::nummerFokussieren(int rasterNr, const QString &feld)
{
    const auto r = static_cast<KorrekturMobilGrids::Raster>(rasterNr);
    static const QLatin1StringView aliase[] = {vz::stap::kCurStapel, vz::stap::kCurPers, vz::stap::kCurFuma,
                                               vz::stap::kCurArti};
    vz::db::Cursor *c = datensitzung()->cursor(QString(aliase[rasterNr]));
    if (!raster || !c || !c->onRow())
        return;
    // the grid shows the cursor's rows in the cursor's order
    const qint64 satz = c->recno();
    int zeile = 0;
    int gefunden = -1;
    // Counts rows from the top until the remembered record comes up: with records 3, 9, 7 in
    // cursor order and 7 remembered, the grid row is 2.
    for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip(), ++zeile)
        if (c->recno() == satz) {
            gefunden = zeile;
            break;
        }
    // Needed when the walk ended without a hit, since the cursor would otherwise be left behind
    // the last row.
    if (const vz::db::Status st = c->go(satz); !st) {
        glDatenfehler(st.error());
        return;
    }
    if (gefunden < 0)
        return;
    getgrid *g = raster->grid(r);
    g->setCurrentCell(gefunden, raster->spalte(r, feld));
    g->setFocus(Qt::OtherFocusReason);
}

// Declares the rows as they stand to be the accepted state. Call it after the last write to the
// cursors, or that write counts as a correction.
void KorrekturMobil::standMerken()
{
    if (const auto sitzung = datensitzung())
        m_stand = vz::stap::stapelcursorStand(*sitzung);
}

// ------------------------------------------------------------ the browse list

bool KorrekturMobil::blaetterlisteLesen()
{
    // Emptied first, so that after a failed read no old list is left to page through.
    blaetterliste.clear();
    blaetterplatz = 0;
    auto r = vz::stap::blaetterlisteLesen(*datensitzung(), ProjektUmgebung().text(QStringLiteral("User_Firm_nr")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    blaetterliste = r->stapel;
    blaetterplatz = r->position;
    return true;
}

bool KorrekturMobil::vor()
{
    return blaettern(1);
}

bool KorrekturMobil::zurueck()
{
    return blaettern(-1);
}

bool KorrekturMobil::blaettern(int richtung)
{
    if (blaetterliste.isEmpty())
        return false;
    // the next row whose head is neither booked nor gone since the list was taken
    const vz::stap::Blaetterliste liste{blaetterliste, blaetterplatz};
    auto ziel = vz::stap::blaetterziel(*datensitzung(), liste,
                                       richtung > 0 ? vz::stap::Richtung::Vor : vz::stap::Richtung::Zurueck);
    if (!ziel) {
        glDatenfehler(ziel.error());
        return false;
    }
    // A negative index means there is no batch to go to in this direction; the library may add a
    // message.
    if (ziel->index < 0) {
        if (!ziel->meldung.isEmpty())
            glMeldung(ziel->meldung);
        return false;
    }
    // The save question comes after the target is known, so nobody is asked when there is nowhere
    // to go.
    if (!geaendertspeichern())
        return false;
    // Moved before the batch is read: if the reading fails, the next click goes on from this
    // place.
    blaetterplatz = ziel->index;
    return stapelAufnehmen(ziel->stapel);
}

// ------------------------------------------------------------ the check and the booking

bool KorrekturMobil::pruefungGilt() const
{
    const auto sitzung = datensitzung();
    // Compares the rows themselves instead of a flag, so a change made after the check voids it
    // without the editing code having to report anything.
    return m_geprueftStand && sitzung && *m_geprueftStand == vz::stap::stapelcursorStand(*sitzung);
}

void KorrekturMobil::pruefen()
{
    const auto sitzung = datensitzung();
    vz::ui::transientText().show(vz::stap::kWartetextPruefen.toString());
    butStapelpruefen->setEnabled(false);
    statustesten = true;
    // Must be asked before the check runs, because the check writes to the same cursors. In an
    // untouched batch its writes go into m_stand and geaendert stays false; with corrections
    // pending, m_stand is left alone and they still count.
    const bool ungeaendert = !geaendert();
    const auto r = vz::stap::stapelPruefen(*sitzung, m_profil.generation, einstellungen, befehle);
    // what the check itself writes (statuses, hours) is no correction of the clerk's
    if (ungeaendert)
        standMerken();
    vz::ui::transientText().clear();
    if (!r) {
        glDatenfehler(r.error());
    } else {
        for (const QString &m : r->meldungen)
            if (!m.isEmpty())
                glMeldung(m);
        // Taken after the check, so the snapshot holds what the check wrote; one taken before
        // would no longer match.
        if (r->ok)
            m_geprueftStand = vz::stap::stapelcursorStand(*sitzung);
    }
    // Gives back the button switched off at the start, also after an error.
    befehle.pruefenAn = true;
    befehleZeigen();
    rasterNeuLaden();
}

bool KorrekturMobil::sichern(bool buchenGewuenscht)
{
    const auto sitzung = datensitzung();
    // True lets the caller go on as after a successful save; false would hold a reader on this
    // batch.
    if (nStatus != 2)
        return true; // read only: nothing is written
    // the library decides: booking only in booking mode after a passed check
    // that still passes on the rows as they stand, otherwise the corrections
    befehle.geprueft = buchenGewuenscht && pruefungGilt();
    if (befehle.geprueft && befehle.scanModus == 2)
        vz::ui::transientText().show(QStringLiteral("Buchungsstapel werden erstellt!"));
    auto r = vz::stap::stapelSpeichern(*sitzung, m_profil.generation, einstellungen, befehle);
    // Cleared before the error is looked at, so the waiting text does not stay behind a message.
    vz::ui::transientText().clear();
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    speichermeldungen(*r);
    befehleZeigen();
    return r->ergebnis.ok;
}

void KorrekturMobil::speichermeldungen(const vz::stap::Speicherbefehl &s)
{
    // Only stored rows become the accepted state; otherwise geaendert stays true and the save
    // question comes again.
    if (s.ergebnis.gespeichert)
        standMerken();
    for (const QString &m : s.ergebnis.meldungen)
        glMeldung(m);
    for (const QString &h : s.speicherung.hinweise)
        glMeldung(h);
}

bool KorrekturMobil::Speichern()
{
    // Asks for booking, but sichern holds that request only while the check is still valid for the
    // rows.
    return sichern(true);
}

void KorrekturMobil::buchen()
{
    if (nStatus != 2)
        return; // read only: nothing is written
    const auto sitzung = datensitzung();
    // Set anew at each call, so a mark from an earlier check cannot carry over to rows changed
    // since.
    befehle.geprueft = pruefungGilt();
    if (befehle.geprueft && befehle.scanModus == 2)
        vz::ui::transientText().show(QStringLiteral("Buchungsstapel werden erstellt!"));
    // the library saves or books and says where the form goes next
    auto r = vz::stap::stapelBuchen(*sitzung, m_profil.generation, einstellungen, befehle,
                                    vz::stap::Blaetterliste{blaetterliste, blaetterplatz});
    vz::ui::transientText().clear();
    if (!r) {
        glDatenfehler(r.error());
        befehleZeigen();
        return;
    }
    speichermeldungen(r->speichern);
    befehleZeigen();
    switch (r->danach) {
    case vz::stap::Danach::Bleiben:
        // booked meanwhile elsewhere, or nothing stored: the batch and its corrections stay
        return;
    case vz::stap::Danach::Blaettern:
        rasterNeuLaden();
        if (r->ziel.index < 0) {
            if (!r->ziel.meldung.isEmpty())
                glMeldung(r->ziel.meldung);
            return;
        }
        // Asked before moving on, as corrections may still be pending when the library did not
        // report the rows as stored.
        if (!geaendertspeichern())
            return;
        blaetterplatz = r->ziel.index;
        stapelAufnehmen(r->ziel.stapel);
        return;
    case vz::stap::Danach::Auswahl:
        // Reloaded before the choice, because a cancelled choice leaves this batch on the screen.
        rasterNeuLaden();
        if (stapelWaehlen()) {
            // Keeps the selection button usable for the batch just taken up, whatever the reading
            // set.
            befehle.vorAn = true;
            befehleZeigen();
        }
        // no open batch was left for the choice: the form closes
        if (keinestapel)
            Verlassen();
        return;
    }
}

// ------------------------------------------------------------ discard and the save question

bool KorrekturMobil::Verwerfen()
{
    frmstammdaten::Verwerfen();
    // Set again after the base class has run, so adding and deleting whole records stay off
    // whatever it does to the flags.
    lNeuButton = false;
    lLoeschenButton = false;
    if (befehle.stapel == 0)
        return true;
    const auto sitzung = datensitzung();
    // Discards by reading the batch again into the cursors. After an error the snapshots stay
    // untouched, so no new state is accepted.
    auto g = vz::stap::stapelLesen(*sitzung, m_profil.generation, nStapel_nr, einstellungen, lesequellen());
    if (!g) {
        glDatenfehler(g.error());
        return false;
    }
    m_geprueftStand.reset();
    rasterNeuLaden();
    standMerken();
    return true;
}

bool KorrekturMobil::geaendert()
{
    const auto sitzung = datensitzung();
    // Without a batch there is nothing to save, so the question is skipped however the cursors
    // look.
    return sitzung && befehle.stapel != 0 && vz::stap::stapelcursorStand(*sitzung) != m_stand;
}

// Stands before each change of batch; on false the callers stop and keep the current rows. Saving
// goes through Speichern, so rows whose check still holds may be booked here and not just stored.
bool KorrekturMobil::geaendertspeichern(bool plAusWhenValid)
{
    // "Nein" drops the corrections: the next reading replaces the cursors, so
    // the form only forgets that they were changed
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { standMerken(); });
}

// ------------------------------------------------------------ adding staff, vehicles, material and lines

vz::mt::Kontext &KorrekturMobil::kontext()
{
    // Made at first use on the form's session, then shared by the duration sources and the day
    // source.
    if (!m_kontext)
        m_kontext = std::make_shared<vz::mt::Kontext>(*datensitzung());
    return *m_kontext;
}

vz::stap::Tagesquelle KorrekturMobil::tagesquelle()
{
    return vz::stap::tagesquelle(kontext());
}

void KorrekturMobil::personenHinzufuegen()
{
    const auto sitzung = datensitzung();
    // Off while menu and selection forms are open, so the command cannot be started a second time
    // meanwhile.
    butHinPers->setEnabled(false);
    const int wahl = kurzmenue(butHinPers, vz::kl::teampersBalken());
    QStringList personen;
    if (wahl == 1) {
        // several persons, of all persons
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("topersawneu"), {true, 3});
        personen = vz::stap::awKeyPersonen(ProjektUmgebung().text(QStringLiteral("ToAwKey")));
    } else if (wahl == 2) {
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("totepeaw"), {3});
        auto mitglieder = vz::stap::teamMitglieder(*sitzung, ProjektUmgebung().text(QStringLiteral("ToAwKey")));
        if (!mitglieder)
            glDatenfehler(mitglieder.error());
        else
            personen = *mitglieder;
    }
    if (!personen.isEmpty())
        if (auto r = vz::stap::personenHinzufuegen(*sitzung, m_profil.generation, personen, tagesquelle()); !r)
            glDatenfehler(r.error());
    butHinPers->setEnabled(true);
    // After a menu left without a choice nothing was changed, so neither key nor grids nor focus
    // are touched.
    if (wahl != 0) {
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        rasterAktualisieren();
        nummerFokussieren(int(KorrekturMobilGrids::Raster::Pers), QStringLiteral("pers_nr"));
    }
}

void KorrekturMobil::fahrzeugHinzufuegen()
{
    butHinFuma->setEnabled(false);
    auto r = vz::stap::fahrzeugHinzufuegen(*datensitzung());
    if (!r)
        glDatenfehler(r.error());
    rasterAktualisieren();
    butHinFuma->setEnabled(true);
    // the vehicle lookup of the number fills kind and name
    if (r && *r)
        nummerFokussieren(int(KorrekturMobilGrids::Raster::Fuma), QStringLiteral("fuma_nr"));
}

void KorrekturMobil::materialHinzufuegen()
{
    butHinArti->setEnabled(false);
    const int wahl = kurzmenue(butHinArti, vz::kl::artiartBalken());
    butHinArti->setEnabled(true);
    if (wahl != 0) {
        // The number of the menu entry is passed on as it is; 0 means nothing was chosen and has
        // been sorted out above.
        auto r = vz::stap::materialHinzufuegen(*datensitzung(), wahl);
        if (!r)
            glDatenfehler(r.error());
        rasterAktualisieren();
        if (r && *r)
            nummerFokussieren(int(KorrekturMobilGrids::Raster::Arti), QStringLiteral("arti_nr"));
    }
}

void KorrekturMobil::zeileHinzufuegen()
{
    // the single-line form adds its line and rows to this form's cursors
    butHinStapel->setEnabled(false);
    vz::kl::oeffneForm(QStringLiteral("vemokomobbe"), {QStringLiteral("N")});
    rasterAktualisieren();
    // The new line may change the current row, and refreshing the grids does not renew the order
    // line.
    zeileZeigen();
    butHinStapel->setEnabled(true);
}

void KorrekturMobil::zuschlaege()
{
    const auto sitzung = datensitzung();
    auto a = vz::stap::zuschlagsaufruf(*sitzung, m_profil.generation, befehle, einstellungen.zuschlagErstePerson);
    if (!a) {
        glDatenfehler(a.error());
        return;
    }
    if (!a->moeglich)
        return;
    // The staff number is padded to ten characters: "123" gets seven blanks, while a longer number
    // is not cut.
    vz::kl::oeffneForm(QStringLiteral("beperszkto"), {a->pers_nr.leftJustified(10), a->datum, QString(), 0, a->mobil, 0});
    // For a mobile call the entries made in the form are then added to the batch, under the device
    // number and date remembered from its head.
    if (a->mobil)
        if (const vz::db::Status st = vz::stap::zuschlaegeErgaenzen(*sitzung, unit_nr, datum, *a); !st)
            glDatenfehler(st.error());
    rasterAktualisieren();
}

void KorrekturMobil::tagesuebersichtOeffnen()
{
    auto t = vz::stap::tagesuebersicht(*datensitzung(), m_profil.generation, datum);
    if (!t) {
        glDatenfehler(t.error());
        return;
    }
    if (!t->oeffnen)
        return;
    // Without a staff number the overview opens with no arguments; otherwise it gets the number
    // padded to ten characters and the day.
    if (t->pers_nr.isEmpty())
        vz::kl::oeffneForm(QStringLiteral("vepersta"));
    else
        vz::kl::oeffneForm(QStringLiteral("vepersta"), {t->pers_nr.leftJustified(10), t->datum});
}

// ------------------------------------------------------------ the table of forms

void korrekturMobilAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("mobstapbe"), [](const QVariantList &a) {
        // The first argument is the batch number; when it is missing, value(0) is an invalid
        // QVariant and the number becomes 0.
        KorrekturMobil form(Generation::Neuer, a.value(0).toLongLong());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("vemokomob"), [](const QVariantList &) {
        // Takes no batch number: the older form has its batch chosen while it opens.
        KorrekturMobil form(Generation::Aelter);
        vz::ui::formRunner().runModal(form);
    });
}
