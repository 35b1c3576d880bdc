/*
 * Books working time for a person or team: the mask is read into one entry by eintrag(), and
 * uebernehmen() checks it, has m_speicher write it and then prepares list and mask for the next
 * entry. Rows of `curBuchen` carry a satzid that ties them to the lines of the list box, through
 * which MaskeFuellen() loads a booking for change and loeschen() removes one. The constructor
 * builds the fields, Init() creates cursors and services, and unmodal() settles the person lock,
 * focus and layout, in this order. m_modus separates new entries from loaded ones, and m_optionen
 * switches between the quick entry and the older form throughout.
 */
#include "forms/schnellerfassung/veauftff.h"

#include "forms/fuhrpark/zahlfeld.h"
#include "forms/schnellerfassung/toveauftffteam.h"

#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/getzeitstdmindez.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/emptycursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/personregeln.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/buchutil/schnellerfassungspeichern.h"
#include "programs/buchutil/schnellerfassunguebernahme.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QScopedValueRollback>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

using vz::buch::Eintragsfeld;
using vz::buch::Schnellerfassungseintrag;

namespace {

// These names are the contract with code that finds the cursors in the session by name. The team
// dialog looks up `curPersonen` this way, so a new name here has to be repeated there.
const QString kBuchen = QStringLiteral("curBuchen");
const QString kPersonen = QStringLiteral("curPersonen");
const QString kMast = QStringLiteral("curMast");
const QString kFehlt = QStringLiteral(">>>>> Fehlt <<<<<");
const QColor kSchwarz(0, 0, 0);
const QColor kAendern(192, 61, 22);

// Returns the widget in its own type, so that it can be created, named and assigned to its member
// in one expression.
template <class T>
T *benannt(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// "HH:MM" as the time field holds it; empty for a blank time.
QString zeitText(const getzeit *f)
{
    const QString t = f->text();
    return vz::buch::zeitGefuellt(t) ? t.trimmed() : QString();
}

} // namespace

// The base is initialised before the members, so formName is read while optionen is still whole;
// only after that is it moved into m_optionen. From here on the body must use m_optionen.
schnellerfassung::schnellerfassung(Schnellerfassungsoptionen optionen, QWidget *parent)
    : frmstammdaten(optionen.formName, parent), m_optionen(std::move(optionen))
{
    setObjectName(QStringLiteral("schnellerfassung"));
    cProgrammname = m_optionen.programmname;
    programm = glLaufendesProgramm();
    cToolBar.clear();
    cursorfuellenininit = false;
    setWindowTitle(m_optionen.titel);
    setModal(true);
    getcboSuch->hide();
    Labfuehrungstext1->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    // the tables the delete and the day's procedures work on, under their names
    for (const auto &[tab, tag] : std::initializer_list<std::pair<const char *, const char *>>{
             {"auftkopf", "auftkopf_1"}, {"auftdisp", "auftdisp_3"}, {"auftpers", "auftpers_1"},
             {"auftfuma", "auftfuma_3"}, {"auftarti", "auftarti_1"}, {"auftrech", "auftrech_1"},
             {"fumakost", "fumakost_2"}, {"zeitwert", "zeitwert_1"}, {"pers", "pers_1"}, {"karb", "karb_1"},
             {"arti", "arti_1"}, {"artibest", "artibest_1"}})
        DataEnvironment().cursors().append(vz::kl::tabellenObjekt(tab, tab, tag, false));
    // The staff table is entered a second time under its own alias, beside `pers` from the loop
    // above, so it can be addressed by either name.
    vz::db::CursorObject mtpers = vz::kl::tabellenObjekt("mtpers", "pers", "pers_1", false);
    mtpers.alias = QStringLiteral("mtPers");
    DataEnvironment().cursors().append(mtpers);
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("info", "info", "", true));
    // the rates' procedures read these under their names
    for (const auto &[tab, tag] : std::initializer_list<std::pair<const char *, const char *>>{
             {"lobe", "lobe_2"}, {"aart", "aart_1"}, {"fuma", "fuma_1"}, {"fumavesa", "fumavesa_1"}})
        DataEnvironment().cursors().append(vz::kl::tabellenObjekt(tab, tab, tag, true));
    InitialSelectedAlias = QStringLiteral("auftpers");

    // The caption sits 18 pixels above its field, so a field at y 350 has its label at 332. Field
    // and label are remembered as a pair, because unmodal() has to take both out of the group of
    // lower widgets. A field without caption, as the surcharge accounts are, is not recorded and
    // can stay in that group.
    const auto feld = [this](const char *name, const QString &beschriftung, int x, int y, int breite) {
        auto *f = benannt(new geteingabefeld(this), QString::fromLatin1(name));
        if (!beschriftung.isEmpty()) {
            auto *l = new labfuehrungstext(beschriftung, this);
            l->setGeometry(x, y - 18, breite + 20, 16);
            m_feldLabels.append({f, l});
        }
        f->setGeometry(x, y, breite, 22);
        return f;
    };
    const auto zahl = [this](const char *name, const char *maske, int x, int y, int breite) {
        auto *f = benannt(new Zahlfeld(this, QString::fromLatin1(maske)), QString::fromLatin1(name));
        f->setGeometry(x, y, breite, 22);
        return f;
    };
    const auto datum = [this](const char *name, int x, int y) {
        auto *f = benannt(new getdatum(this), QString::fromLatin1(name));
        f->setGeometry(x, y, 90, 22);
        return f;
    };

    getPerson = feld("getPerson", QStringLiteral("Person"), 10, 28, 100);
    labPerson = benannt(new QLabel(this), QStringLiteral("labPerson"));
    labPerson->setGeometry(120, 28, 260, 22);
    Cmdvorheriger1 = benannt(new cmdbutton(this), QStringLiteral("Cmdvorheriger1"));
    Cmdvorheriger1->setCaption(QStringLiteral("<"));
    Cmdvorheriger1->setToolTip(QStringLiteral("Vorheriger Datensatz"));
    Cmdvorheriger1->setGeometry(390, 28, 24, 22);
    Cmdvorheriger1->setFocusPolicy(Qt::NoFocus);
    Cmdnaechster1 = benannt(new cmdbutton(this), QStringLiteral("Cmdnaechster1"));
    Cmdnaechster1->setCaption(QStringLiteral(">"));
    Cmdnaechster1->setToolTip(QStringLiteral("Nächster Datensatz"));
    Cmdnaechster1->setGeometry(416, 28, 24, 22);
    Cmdnaechster1->setFocusPolicy(Qt::NoFocus);
    connect(Cmdvorheriger1, &QPushButton::clicked, this, [this] { naechstePerson(false); });
    connect(Cmdnaechster1, &QPushButton::clicked, this, [this] { naechstePerson(true); });
    getsuchenVonDatum = datum("getsuchenVonDatum", 460, 28);
    getsuchenBisDatum = datum("getsuchenBisDatum", 560, 28);
    Cmdhelp = benannt(new cmdbutton(this), QStringLiteral("Cmdhelp"));
    Cmdhelp->setCaption(QStringLiteral("?"));
    Cmdhelp->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp->setGeometry(900, 28, 24, 22);
    Cmdhelp->setFocusPolicy(Qt::NoFocus);
    connect(Cmdhelp, &QPushButton::clicked, this, [] {
        // The path is relative and is resolved against the working directory of the process, not
        // against the folder of the program file.
        const QString datei = QStringLiteral("docs/03_LE_Schnellerfassung.pdf");
        if (QFile::exists(datei))
            vz::kl::hilfeDokumentOeffnen(datei);
        else
            glMeldung(QStringLiteral("Das Dokument '03_LE_Schnellerfassung.pdf' ist nicht im 'Docs'-Verzeichnis "
                                     "hinterlegt."));
    });

    oleListbox = benannt(new olelistbox(this), QStringLiteral("oleListbox"));
    oleListbox->setGeometry(10, 60, 920, 260);
    oleListbox->setColumnCount(vz::buch::kListenSpalten);
    const QStringList koepfe{QStringLiteral("Datum"),     QStringLiteral("Std."),     QStringLiteral("Auftrag"),
                             QStringLiteral("Text"),      QStringLiteral("Tätigkeit"), QStringLiteral("Objekt")};
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe.at(i));
    oleListbox->setColumnWidths(QStringLiteral("90,80,110,150,90,90,60,50,60,50,60,50,60,50,60,50,60,50,0,0"));
    // The filter lets eventFilter() turn Enter on the list into MaskeFuellen(), the same action as
    // the double click.
    oleListbox->installEventFilter(this);
    connect(oleListbox, &olelistbox::DblClick, this, [this] { MaskeFuellen(); });
    // A click on the date heading sorts by the hidden order in the sort column instead. A date
    // written day first and compared as text would put the first of February before the
    // thirty-first of January.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 1)
            oleListbox->SortNewColumn(vz::buch::kSpalteSortierung);
    });

    // the frames of the time fields and of the time accounts, coloured by
    // the settings (a setting that is no "r,g,b" gives the default)
    Shape1 = benannt(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setGeometry(435, 345, 405, 32);
    Shape4 = benannt(new QFrame(this), QStringLiteral("Shape4"));
    Shape4->setGeometry(5, 415, 910, 32);
    // A frame paints its window colour only with autoFillBackground on. lower() puts it beneath
    // its siblings, so that it serves as a coloured ground and does not cover the fields.
    const auto faerben = [](QFrame *f, const char *einstellung, const QColor &vorgabe) {
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, vz::kl::einstellungsfarbe(QString::fromLatin1(einstellung)).value_or(vorgabe));
        f->setPalette(p);
        f->lower();
    };
    faerben(Shape1, "veauftpeColorZeiten", QColor(253, 232, 217));
    faerben(Shape4, "veauftpeColorZeitkonten", QColor(250, 170, 112));

    // The rows below follow from this start: 350 for dates and hours, 390 for vehicles, 420 for
    // surcharge accounts and 460 for the remaining fields, with the button bar at 500. Moving one
    // row shifts those after it, but not the buttons and frames placed with fixed numbers.
    int y = 350;
    getVonDatum = datum("getVonDatum", 10, y);
    getBisDatum = datum("getBisDatum", 110, y);
    getAuftrag = feld("getAuftrag", QStringLiteral("Auftrag"), 210, y, 120);
    getAart = feld("getAart", QStringLiteral("Tätigkeit"), 340, y, 90);
    getZeitVon = benannt(new getzeit(this), QStringLiteral("getZeitVon"));
    getZeitVon->setGeometry(440, y, 50, 22);
    getZeitBis = benannt(new getzeit(this), QStringLiteral("getZeitBis"));
    getZeitBis->setGeometry(495, y, 50, 22);
    getPause = zahl("getPause", "99.99", 550, y, 50);
    // the hours field's test, except under mask code "99", which takes the duration as typed
    if (ProjektUmgebung().text("VEAUFTFFMaske").trimmed() == QLatin1String("99")) {
        getAnzStd = zahl("getAnzStd", "99999.99", 605, y, 60);
    } else {
        getAnzStd = benannt(new getzeitstdmindez(this), QStringLiteral("getAnzStd"));
        getAnzStd->setGeometry(605, y, 60, 22);
    }
    getMenge = zahl("getMenge", "##########.####", 670, y, 90);
    getStdSatz = zahl("getStdSatz", "#####.##", 765, y, 70);
    y += 40;
    // Six slots stand 150 pixels apart, so the last begins at 760 and its kilometre field ends at
    // 898. Object names count from 1 and arrays from 0: getFumaStd[0] is named "getFumaStd1".
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        getFM[i] = fahrzeugslotAnlegen(i, QRect(10 + i * 150, y, 70, 22));
        if (ProjektUmgebung().text("VEAUFTFFMaske").trimmed() == QLatin1String("99")) {
            getFumaStd[i] = zahl(("getFumaStd" + n).toLatin1().constData(), "99999.99", 82 + i * 150, y, 34);
        } else {
            getFumaStd[i] = benannt(new getzeitstdmindez(this), QStringLiteral("getFumaStd") + n);
            getFumaStd[i]->setGeometry(82 + i * 150, y, 34, 22);
        }
        // The temporary byte array lives until the end of the statement, and zahl() turns the
        // pointer into a QString before that. Keeping the pointer in a variable of its own would
        // leave it dangling.
        getFumaKm[i] = zahl(("getFumaKm" + n).toLatin1().constData(), "99999", 118 + i * 150, y, 30);
    }
    y += 30;
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        getZkto[i] = feld(("getZkto_Nr" + n).toLatin1().constData(), QString(), 10 + i * 180, y, 70);
        getZktoWert[i] = zahl(("getZktoWert" + n).toLatin1().constData(), "###.##", 82 + i * 180, y, 45);
        getZktoBetrag[i] = zahl(("getZktoBetrag" + n).toLatin1().constData(), "###.##", 129 + i * 180, y, 45);
    }
    y += 40;
    getKost = feld("getKost", QStringLiteral("Kostenstelle"), 10, y, 100);
    getObje = feld("getObje", QStringLiteral("Objekt"), 120, y, 100);
    getStra = feld("getStra", QStringLiteral("Straße"), 230, y, 100);
    getOrts = zahl("getOrts", "9999999999", 340, y, 80);
    getText = feld("getText", QStringLiteral("Text"), 430, y, 300);
    getctrlTeamBuch = benannt(new QCheckBox(QStringLiteral("Team"), this), QStringLiteral("getctrlTeamBuch"));
    getctrlTeamBuch->setGeometry(740, y, 80, 22);
    // Unticking the box throws the edited team away and leaves the mask person alone in the list.
    // Ticking it does nothing yet; the team is picked during the take-over.
    connect(getctrlTeamBuch, &QCheckBox::toggled, this, [this](bool an) {
        if (!an)
            teamZuruecksetzen(pers_nr);
    });

    butUebverloe = benannt(new vz::kl::butuebabverloe(this), QStringLiteral("butUebverloe"));
    butUebverloe->setGeometry(10, y + 40, 480, 28);
    // True marks a take-over that may go on to the daily surcharges form afterwards. F10 passes
    // the same, while closing a plan item, saving on exit and opening a further form pass false.
    connect(butUebverloe->cmdUebernehmen, &QPushButton::clicked, this, [this] { uebernehmen(true); });
    connect(butUebverloe->cmdVerwerfen, &QPushButton::clicked, this, [this] {
        MaskeLoeschen(true);
        setModus(Modus::Neu);
        getAuftrag->setFocus();
    });
    connect(butUebverloe->cmdLoeschen, &QPushButton::clicked, this, [this] { loeschenKlick(); });
    connect(butUebverloe->cmdAbhaken, &QPushButton::clicked, this, [this] {
        // the plan item the entry came from is closed in the take-over's level
        m_planSchliessen = true;
        uebernehmen(false);
        // Taken back whatever the take-over returned, so that the next ordinary one does not close
        // a plan item as well.
        m_planSchliessen = false;
    });
    butBuchenTouren = benannt(new cmdbutton(this), QStringLiteral("butBuchenTouren"));
    butBuchenTouren->setCaption(QStringLiteral("\\<Buchen"));
    butBuchenTouren->setToolTip(QStringLiteral("#"));
    butBuchenTouren->setFocusPolicy(Qt::NoFocus);
    butBuchenTouren->setGeometry(500, y + 40, 90, 28);
    connect(butBuchenTouren, &QPushButton::clicked, this, [this] { tourenButton(); });
    // the buttons that open other forms (none is a tab stop)
    const auto knopf = [this](const char *name, const char *caption, const char *tip, int x) {
        auto *b = benannt(new cmdbutton(this), QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, 520, 90, 28);
        return b;
    };
    butFahrzeuge = knopf("butFahrzeuge", "\\<Fahrzeuge", "Fahrzeuge buchen", 600);
    butMaschinen = knopf("butMaschinen", "\\<Maschinen", "Maschinen buchen", 692);
    butMaterial = knopf("butMaterial", "Mate\\<rial", "", 784);
    butTag = knopf("butTag", "\\<Tag Üb.", "Aufruf der Tagesübersicht", 600);
    butTag->move(600, 490);
    Cmdbutton3 = knopf("Cmdbutton3", "M\\<onat Üb.", "Aufruf der Monatsübersicht für den eingestellten Mitarbeiter", 692);
    Cmdbutton3->move(692, 490);
    connect(butFahrzeuge, &QPushButton::clicked, this, [this] { eintragsformOeffnen(QStringLiteral("F")); });
    connect(butMaschinen, &QPushButton::clicked, this, [this] { eintragsformOeffnen(QStringLiteral("M")); });
    connect(butMaterial, &QPushButton::clicked, this, [this] { eintragsformOeffnen(QString()); });
    connect(butTag, &QPushButton::clicked, this, [this] {
        // Other forms get the number padded to ten characters, the width it has in `curPersonen`,
        // while this form holds it trimmed: "4711" goes out with six blanks behind it. The day
        // figures are read again once that form is closed.
        vz::kl::oeffneForm(QStringLiteral("vepersta"), {pers_nr.leftJustified(10), aufrufDatum()});
        TagesZeitkonten();
    });
    connect(Cmdbutton3, &QPushButton::clicked, this, [this] {
        if (pers_nr.isEmpty()) {
            glMeldung(QStringLiteral("Es ist kein Mitarbeiter ausgewählt worden!"));
            return;
        }
        vz::kl::oeffneForm(QStringLiteral("vepeab"),
                           {false, aufrufDatum(), QStringLiteral("Einzeln"), pers_nr.leftJustified(10)});
    });

    connect(getPerson, &geteingabefeld::bestaetigt, this, [this] { personSetzen(getPerson->text().trimmed()); });
    connect(getsuchenBisDatum, &geteingabefeld::bestaetigt, this, [this] {
        // another list period: the vehicles go with the entry
        if (m_optionen.listeFuellen)
            MaskeLoeschen(false, true);
        CursorFuellen();
    });
    getVonDatum->zusatzValid = [this] { return datumGueltig(getVonDatum); };
    getBisDatum->zusatzValid = [this] { return datumGueltig(getBisDatum); };
    connect(getVonDatum, &geteingabefeld::bestaetigt, this, [this] { datumPruefenBeimVerlassen(getVonDatum); });
    connect(getBisDatum, &geteingabefeld::bestaetigt, this, [this] { datumPruefenBeimVerlassen(getBisDatum); });
    regelnVerbinden();
    F10 = [this] {
        if (!nurLesen())
            uebernehmen(true);
    };
    kopfAnlegen();
    if (m_optionen.einzelrahmen)
        einzelerfassungEinrichten();
    // setModus() works on the buttons of butUebverloe, so it can only run once they have been
    // created.
    setModus(Modus::Neu);
    resize(940, 560);
}

// Defined here because the unique_ptr members delete a Kontext and a Schnellerfassungsspeicher,
// and for that their full types have to be known, as they are through the headers included above.
schnellerfassung::~schnellerfassung() = default;

// Below status 2 nothing may be written. Take-over, F10 and the button bar ask here, and so does
// setModus() for the delete button.
bool schnellerfassung::nurLesen() const
{
    return nStatus < 2;
}

// Delete is possible only for a loaded booking, with the right to write and an order status up to
// 5: status 5 may be deleted, 6 counts as invoiced. m_geladenStatus must therefore be set before
// this is called with Aendern, as MaskeFuellen() does.
void schnellerfassung::setModus(Modus m)
{
    m_modus = m;
    auto *u = butUebverloe->cmdUebernehmen;
    QPalette p = u->palette();
    if (m_optionen.einzelrahmen) {
        // the older form: "\<Speichern" in both modes, its colour kept
        if (m == Modus::Neu)
            butUebverloe->neumodus();
        else
            butUebverloe->aendernmodus();
        u->setCaption(QStringLiteral("\\<Speichern"));
        butUebverloe->cmdAbhaken->setCaption(m == Modus::Neu ? QStringLiteral("Übernehmen + \\<Abhaken")
                                                             : QStringLiteral("Änd. Übernehmen + \\<Abhaken"));
        butUebverloe->cmdLoeschen->setEnabled(m == Modus::Aendern && !nurLesen() && m_geladenStatus <= 5);
        butUebverloe->cmdVerwerfen->setCaption(QStringLiteral("\\<Neu"));
        return;
    }
    if (m == Modus::Neu) {
        butUebverloe->neumodus();
        u->setCaption(QStringLiteral("\\<Übernehmen"));
        p.setColor(QPalette::ButtonText, kSchwarz);
        butUebverloe->cmdAbhaken->setCaption(QStringLiteral("Planung + \\<erledigen"));
        butUebverloe->cmdLoeschen->setEnabled(false);
    } else {
        butUebverloe->aendernmodus();
        u->setCaption(QStringLiteral("Änd. \\<Übernehmen"));
        p.setColor(QPalette::ButtonText, kAendern);
        butUebverloe->cmdLoeschen->setEnabled(!nurLesen() && m_geladenStatus <= 5);
    }
    butUebverloe->cmdVerwerfen->setCaption(QStringLiteral("\\<Neu"));
    u->setPalette(p);
}

// Each refusal is shown here, so Init() only has to stop. The column list of `curPersonen` is what
// the team dialog reads and writes, and ten characters is the width of a person number.
bool schnellerfassung::arbeitscursorAnlegen()
{
    auto s = datensitzung();
    auto b = vz::buch::buchenCursorAnlegen(*s, kBuchen);
    if (!b) {
        glDatenfehler(b.error());
        return false;
    }
    auto p = s->createCursor(kPersonen, QStringLiteral("aktiv L,pers_nr C (10),name C (100)"));
    if (!p) {
        glDatenfehler(p.error());
        return false;
    }
    auto m = s->createCursor(kMast, QStringLiteral("steuerelement C (50),eigenschaft C (50),wert C (254)"));
    if (!m) {
        glDatenfehler(m.error());
        return false;
    }
    return true;
}

bool schnellerfassung::Init()
{
    // The working cursors are created before the base initialises the form, so that they are there
    // for anything it calls. The order matters further down too: the store is built on the
    // context, and the context on the session.
    if (!arbeitscursorAnlegen())
        return false;
    if (!frmstammdaten::Init())
        return false;
    auto s = datensitzung();
    m_kontext = std::make_unique<vz::mt::Kontext>(*s);
    m_speicher = std::make_unique<vz::buch::Schnellerfassungsspeicher>(s, *m_kontext);
    if (const vz::db::Status st = m_speicher->bereithalten(); !st) {
        glDatenfehler(st.error());
        return false;
    }
    // A failed or empty read does not stop the form: m_anlage and m_anlageName then keep the
    // values they were built with, and the form opens without this installation's rules.
    if (auto info = s->query(vz::db::Query(QStringLiteral("SELECT \"plz\", \"name1\" FROM {info}"))); info && !info->rows.isEmpty()) {
        m_anlage = vz::buch::schnellerfassungsanlage(
            vz::installationsCode(vz::installationAus(info->rows.first().value(0))));
        m_anlageName = info->rows.first().value(1).toString();
    }
    lTrack = m_anlage.protokoll;
    // closing the order with the booking: not in the booking-only program, with function right 10
    getctrlErledigt->setEnabled(programm != QLatin1String("VR_BUCHEN") && glFunktionenRechte(10, false));
    // 0 lets the user book for anyone; 2 means the right for that is lacking. unmodal() makes the
    // final choice, as it also knows whether the user has a staff number of their own, and adds 1
    // for being held to that number despite the right.
    nurPersNrBuchen = glFunktionenRechte(151, false) ? 0 : 2;
    getsuchenVonDatum->setDatum(ProjektUmgebung().date(QStringLiteral("BuchungsPeriode")));
    getsuchenBisDatum->setDatum(vz::Clock::today());
    // The button bar stays off until a person is set. personSetzen() or CursorFuellen() switches
    // it on, and only for a user who may write.
    butUebverloe->setEnabled(false);
    return true;
}

// Settles what depends on the running program, the user and the installation: buttons first, then
// the person lock, then the focus and the layout. The lock has to precede the focus, since the
// focus goes to the date only if a fixed person is already in place.
bool schnellerfassung::unmodal()
{
    frmstammdaten::unmodal();
    const bool le = (programm == QLatin1String("VR_BUCHEN"));
    const QString eigene = ProjektUmgebung().text("user_pers_nr").trimmed();
    if (le) {
        butBuchenTouren->setCaption(QStringLiteral("T\\<ouren"));
        // the older form knows no installation's exception
        butBuchenTouren->setEnabled(m_anlage.leTourenAn && !m_optionen.einzelrahmen);
        for (QWidget *w : std::initializer_list<QWidget *>{butFahrzeuge, butMaschinen, butMaterial})
            w->setEnabled(false);
        if (m_anlage.leTagAus)
            butTag->setEnabled(false);
    }
    if (m_optionen.einzelrahmen) {
        // the older form: a linked person always fixed in the person field,
        // nothing else locked; no own-person mode, no installation's exception
        nurPersNrBuchen = 0;
        if ((le || programm == QLatin1String("VR_PLANUNG")) && !eigene.isEmpty()) {
            getPerson->setText(eigene);
            personSetzen(eigene);
            getPerson->setEnabled(false);
            nurPersNrBuchen = 1;
        }
    } else if ((le || programm == QLatin1String("VR_PLANUNG")) && !eigene.isEmpty()) {
        // A user with a staff number is held to it even with the right to book others: 0 becomes 1
        // and 2 stays 2. Only the installation's exception sets 0 again. Any value but 0 fills in
        // the person and then locks the field, the team box and the paging buttons.
        if (nurPersNrBuchen == 0)
            nurPersNrBuchen = 1;
        if (m_anlage.eigenePersonFreiFuer(m_anlageName))
            nurPersNrBuchen = 0;
        if (nurPersNrBuchen != 0) {
            getPerson->setText(eigene);
            personSetzen(eigene);
            for (QWidget *w : std::initializer_list<QWidget *>{getPerson, getctrlTeamBuch, Cmdnaechster1, Cmdvorheriger1,
                                                                Cmdbutton1})
                w->setEnabled(false);
        }
    } else if (le && nurPersNrBuchen != 0) {
        // without a person of their own and without the right, nobody can be booked
        getPerson->setEnabled(false);
    }
    if (nurPersNrBuchen != 0 && !pers_nr.isEmpty())
        getVonDatum->setFocus();
    else
        getPerson->setFocus();
    // the layout of the mask code, once per opening
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && (w->y() >= m_untererBereich || w == getStdSatz))
            m_unterhalb.append(w);
    // The group was gathered by position: everything at or below m_untererBereich, and getStdSatz.
    // Labelled fields with their labels, the vehicle slots, getOrts and getMenge come out again
    // here and below. This has to be finished before maskeeinstellen() runs.
    for (const auto &[feld, label] : std::as_const(m_feldLabels))
        m_unterhalb.removeAll(feld), m_unterhalb.removeAll(label);
    for (int i = 0; i < 6; ++i)
        for (QWidget *w : {static_cast<QWidget *>(getFM[std::size_t(i)]), static_cast<QWidget *>(getFumaStd[std::size_t(i)]),
                           static_cast<QWidget *>(getFumaKm[std::size_t(i)])})
            m_unterhalb.removeAll(w);
    for (QWidget *w : {static_cast<QWidget *>(getOrts), static_cast<QWidget *>(getMenge)})
        m_unterhalb.removeAll(w);
    // The booking-only program takes the mask number from the setting only where the installation
    // allows it; the other programs may use the setting in any case.
    const bool eigeneMaske = !le || m_anlage.leMaskeAusEinstellung;
    if (m_optionen.layouts)
        maskeeinstellen(
            vz::buch::maskencode(vz::buch::maskennummer(le, eigeneMaske, ProjektUmgebung().text("VEAUFTFFMaske"))));
    if (m_optionen.einzelrahmen)
        einzelerfassungZeigen();
    // Outside the booking-only program an Enter is put into the key buffer, as if the user had
    // confirmed the field that has the focus.
    if (!le)
        vz::kl::keyboard(QKeyCombination(Qt::Key_Return));
    return true;
}

// ------------------------------------------------------------ persons

QString schnellerfassung::personName(const QString &persNr) const
{
    // A failed read and an unknown number give the same placeholder, so callers can show the
    // result without a test. A found person reads as the two name columns joined by a comma.
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"), {persNr.trimmed()}));
    if (!r || r->rows.isEmpty())
        return kFehlt;
    return r->rows.first().value(0).toString().trimmed() + QStringLiteral(", ") +
           r->rows.first().value(1).toString().trimmed();
}

// Leaves exactly one ticked row, or none when the number is empty. The append runs only if the
// emptying succeeded, so a refusal cannot mix the new person into the old team.
void schnellerfassung::teamZuruecksetzen(const QString &persNr)
{
    vz::db::Cursor *c = datensitzung()->cursor(kPersonen);
    if (!c)
        return;
    vz::db::Status st = vz::db::emptyCursor(*c);
    if (st && !persNr.trimmed().isEmpty())
        st = c->append({{QStringLiteral("aktiv"), true},
                        {QStringLiteral("pers_nr"), persNr.trimmed()},
                        {QStringLiteral("name"), personName(persNr)}});
    if (!st)
        glDatenfehler(st.error());
}

// Returns a copy of the rows. uebernehmen() opens forms while it goes through the team, and a walk
// on the cursor itself would break off if one of them moved its row.
QList<schnellerfassung::Teammitglied> schnellerfassung::team() const
{
    QList<Teammitglied> out;
    vz::db::Cursor *c = datensitzung()->cursor(kPersonen);
    if (!c)
        return out;
    for (vz::db::Status s = c->first(); s && c->onRow(); s = c->skip())
        out.append({c->value(QStringLiteral("aktiv")).toBool(), c->value(QStringLiteral("pers_nr")).toString().trimmed(),
                    c->value(QStringLiteral("name")).toString().trimmed()});
    return out;
}

// pers_nr is set first because list, team and day figures all go by it. An empty number returns
// false and leaves name, team and list of the previous person in view. An unknown number is
// accepted and shown with the placeholder as its name.
bool schnellerfassung::personSetzen(const QString &persNr)
{
    pers_nr = persNr.trimmed();
    if (pers_nr.isEmpty())
        return false;
    const QString name = personName(pers_nr);
    labPerson->setText(name);
    setWindowTitle(QStringLiteral("Personen buchen - ") + name);
    // The team is reset directly because unticking the box below sends its signal only when the
    // box was ticked. With the box already off, the old person would otherwise stay in the list.
    teamZuruecksetzen(pers_nr);
    getctrlTeamBuch->setChecked(false);
    if (!m_optionen.listeFuellen) {
        // the older form keeps the mask and the list
        butUebverloe->setEnabled(!nurLesen());
        return true;
    }
    // the mask discarded as by "<Neu" (order, activity and dates too)
    MaskeLoeschen(true);
    setModus(Modus::Neu);
    return CursorFuellen();
}

// Walks the staff by name and number, forward or back, to the nearest person still employed and
// sets that one as if typed. The button is off during the walk, so a second click cannot start
// another. If nobody qualifies, the present person stays.
void schnellerfassung::naechstePerson(bool vorwaerts)
{
    cmdbutton *knopf = vorwaerts ? Cmdnaechster1 : Cmdvorheriger1;
    knopf->setEnabled(false);
    auto r = datensitzung()->query(vz::db::Query(QStringLiteral(
        "SELECT \"pers_nr\", \"ausdat\" FROM {pers} ORDER BY \"name1\", \"name2\", \"pers_nr\"")));
    if (r && !r->rows.isEmpty()) {
        const int n = r->rows.size();
        int i = -1;
        for (int k = 0; k < n; ++k)
            if (r->rows.at(k).value(0).toString().trimmed() == pers_nr)
                i = k;
        // one pass at most: a staff table without anyone still employed stops
        for (int schritt = 0; schritt < n; ++schritt) {
            // The walk wraps round at both ends: of five persons, forward from index 4 leads to 0
            // and back from 0 to 4. A person not found has index -1, which leads to the first
            // going forward and to the last going back.
            i = vorwaerts ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
            // Anyone with a valid `ausdat` is passed over. The date is not compared with today, so
            // one that lies ahead counts as well.
            if (!r->rows.at(i).value(1).toDate().isValid()) {
                const QString nr = r->rows.at(i).value(0).toString().trimmed();
                getPerson->setText(nr);
                personSetzen(nr);
                break;
            }
        }
    }
    knopf->setEnabled(true);
}

// ------------------------------------------------------------ the list

bool schnellerfassung::CursorFuellen()
{
    if (!m_optionen.listeFuellen) {
        // the older form lists only what it takes over while it is open; a
        // cleared mask's date is today
        butUebverloe->setEnabled(!pers_nr.isEmpty() && !nurLesen());
        // Set once and then kept, because this branch also runs after each take-over and must not
        // put the date back to today.
        if (!m_fortsetzung.isValid())
            m_fortsetzung = vz::Clock::today();
        return true;
    }
    auto s = datensitzung();
    vz::db::Cursor *buchen = s->cursor(kBuchen);
    if (!buchen)
        return false;
    // The cursor is emptied before the new rows are read, so after a failed read no booking of
    // another person or period is left in it. An empty pers_nr leads to an empty list, not to an
    // error.
    if (const vz::db::Status st = vz::db::emptyCursor(*buchen); !st) {
        glDatenfehler(st.error());
        return false;
    }
    oleListbox->ClearList();
    butUebverloe->setEnabled(!pers_nr.isEmpty() && !nurLesen());
    const QDate von = getsuchenVonDatum->datum(), bis = getsuchenBisDatum->datum();
    QList<QStringList> zeilen;
    if (!pers_nr.isEmpty()) {
        vz::buch::Listenabfrage abfrage;
        abfrage.pers_nr = pers_nr;
        abfrage.von = von;
        abfrage.bis = bis;
        abfrage.mehrKonto = ProjektUmgebung().text("zkto_mehr").trimmed();
        abfrage.auft_nr = getAuftPers->text().trimmed(); // the search of bookings doubles as an order filter
        auto gelesen = vz::buch::buchungenLesen(*s, abfrage);
        if (!gelesen) {
            glDatenfehler(gelesen.error());
            return false;
        }
        // Numbering starts afresh, so the first row gets satzid 1. A satzid remembered from the
        // list before would now point to another booking; listeZeigen() therefore clears the mask
        // and with it m_geladeneSatzid.
        auto neu = listenzeilenAnhaengen(*gelesen, 0);
        if (!neu) {
            glDatenfehler(neu.error());
            return false;
        }
        zeilen = *neu;
    }
    listeZeigen(zeilen);
    return true;
}

// Gives each booking the next satzid, writes it to `curBuchen` and returns the text lines for the
// list box. From 0, three bookings become 1, 2 and 3. The numbers are also set in the caller's own
// list. The first refused row ends the writing, and the caller gets the error instead of lines.
vz::db::Result<QList<QStringList>> schnellerfassung::listenzeilenAnhaengen(QList<vz::buch::Gelesenebuchung> &gelesen,
                                                                          int satzid)
{
    vz::db::Cursor *buchen = datensitzung()->cursor(kBuchen);
    if (!buchen) {
        vz::db::Error f;
        f.text = QStringLiteral("Die Liste der Buchungen ist nicht angelegt.");
        return f;
    }
    vz::buch::Listenoptionen o;
    o.stundenMinuten = ProjektUmgebung().trimmedFlag("VEAUFTFFEingabeInStundenMinuten");
    o.planNrAnzeigen = ProjektUmgebung().trimmedFlag("veauftff_plannr_anzeigen");
    o.jetzt = vz::Clock::now().time();
    QList<QStringList> zeilen;
    // the rows held and written together (one level, not one a row)
    const vz::db::Status st = vz::buch::zusammenSchreiben(*buchen, [&]() -> vz::db::Status {
        for (vz::buch::Gelesenebuchung &g : gelesen) {
            g.b.satzid = ++satzid;
            if (const vz::db::Status a = vz::buch::buchungAnhaengen(*buchen, g, pers_nr); !a)
                return a;
            // The order number is padded on a copy, so the booking in the caller's list keeps its
            // own form.
            vz::buch::Listenbuchung b = g.b;
            b.auft_nr = b.auft_nr.leftJustified(20); // the list shows the number as stored
            zeilen << vz::buch::listenzeile(b, o);
        }
        return {};
    });
    if (!st)
        return st.error();
    return zeilen;
}

// The day heads depend on which lines follow one another, so they are set after sorting. The lines
// come by value because both steps change them. At the end the last line is selected and the mask
// is ready for a new entry.
void schnellerfassung::listeZeigen(QList<QStringList> zeilen)
{
    vz::buch::zeilenSortieren(zeilen);
    vz::buch::tageskoepfeSetzen(zeilen);
    oleListbox->ClearList();
    for (const QStringList &z : std::as_const(zeilen))
        oleListbox->AddItem(z.join(olelistbox::breakchar()));
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(oleListbox->ListCount() - 1);
    QList<vz::buch::Tagesstunden> stunden;
    if (vz::db::Cursor *buchen = datensitzung()->cursor(kBuchen))
        for (vz::db::Status st = buchen->first(); st && buchen->onRow(); st = buchen->skip())
            stunden.append(
                {buchen->value(QStringLiteral("datum")).toDate(), buchen->value(QStringLiteral("anzstd")).toDouble()});
    // Worked out from the hours per date in the cursor, since the list holds them only as
    // formatted text, together with the hours that make a full day and the start of the period.
    // The date is remembered because a complete MaskeLoeschen() puts it back into both date
    // fields.
    m_fortsetzung = vz::buch::fortsetzungsdatum(
        stunden, vz::buch::stundenProTag(ProjektUmgebung().text("VEAUFTFFStundenProTag")), getsuchenVonDatum->datum());
    getVonDatum->setDatum(m_fortsetzung);
    getBisDatum->setDatum(m_fortsetzung);
    MaskeLoeschen(false);
    setModus(Modus::Neu);
    // The presets belong to the date, so they are fetched after the new date is in the field and
    // after clearing, which would wipe the times again.
    ermittlezeitvorgaben();
}

// Searches by the satzid in the line, because its position changes with sorting and removal. Gives
// -1 when the booking is not listed.
int schnellerfassung::zeileVonSatzid(int satzid) const
{
    const QString text = vz::buch::satzidText(satzid);
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellText(i, vz::buch::kSpalteSatzid) == text)
            return i;
    return -1;
}

// ------------------------------------------------------------ the mask

double schnellerfassung::stundenWert(const geteingabefeld *f) const
{
    // With the setting for hours and minutes the figures behind the point are minutes, so 1.30 is
    // read as 1.5 hours. Without it the value already is decimal. stundenSetzen() is the way back,
    // and a field should use both or neither.
    const double wert = f->wert().toDouble();
    return ProjektUmgebung().trimmedFlag("VEAUFTFFEingabeInStundenMinuten") ? mtStdMinInDez(wert) : wert;
}

void schnellerfassung::stundenSetzen(geteingabefeld *f, double dezimal)
{
    // Rounded to whole minutes first, since stored hours are often cut to two decimals. 7.33 hours
    // are 439.8 minutes, become 440 and show as 7.20 in hours and minutes; without this step the
    // minutes would come out short. As a decimal the same value shows as 7.33 again.
    const double gerundet = std::round(dezimal * 60) / 60;
    f->setWert(ProjektUmgebung().trimmedFlag("VEAUFTFFEingabeInStundenMinuten") ? mtDezInStdMin(gerundet)
                                                                                            : std::round(gerundet * 100) / 100);
}

// The one place where the mask becomes data. The take-over works on this snapshot, and geaendert()
// compares a new one with m_bereitgestellt, so a field left out here is neither saved nor noticed
// as changed.
Schnellerfassungseintrag schnellerfassung::eintrag() const
{
    Schnellerfassungseintrag e;
    e.datum = getVonDatum->datum();
    e.bisDatum = getBisDatum->datum();
    e.pers_nr = pers_nr;
    e.auft_nr = getAuftrag->text().trimmed();
    e.aart_nr = getAart->text().trimmed();
    e.kost_nr = getKost->text().trimmed();
    e.obje_nr = getObje->text().trimmed();
    e.stra_nr = getStra->text().trimmed();
    e.orts_nr = qRound(getOrts->wert().toDouble());
    e.text = getText->text();
    e.vonuhr = zeitText(getZeitVon);
    e.bisuhr = zeitText(getZeitBis);
    // The mark for the end time is derived from start and end together. Without a start time it is
    // a single blank, whatever the end field holds.
    e.bisfv = e.vonuhr.isEmpty() ? QStringLiteral(" ") : vz::buch::bisKennung(e.vonuhr, e.bisuhr);
    // The pause has its own unit option. It has to match the unit in which MaskeFuellen() shows
    // the pause, or loading and saving a booking would alter it.
    e.pause = m_optionen.pauseDezimal ? getPause->wert().toDouble() : stundenWert(getPause);
    e.anzstd = stundenWert(getAnzStd);
    e.menge = getMenge->wert().toDouble();
    e.stdsatz = getStdSatz->wert().toDouble();
    e.plan_nr = plan_nr;
    for (int i = 0; i < 6; ++i) {
        // A slot without a number has no kind either, even if one is left over in the field. A
        // number whose kind is blank counts as "F".
        e.fahrzeuge[i].fuma_nr = slotNummer(i);
        e.fahrzeuge[i].satzart = e.fahrzeuge[i].fuma_nr.isEmpty() ? QString()
                                 : slotSatzart(i).isEmpty()      ? QStringLiteral("F")
                                                                 : slotSatzart(i);
        e.fahrzeuge[i].anzstd = stundenWert(getFumaStd[i]);
        e.fahrzeuge[i].km = getFumaKm[i]->wert().toDouble();
    }
    for (int i = 0; i < 5; ++i)
        e.zuschlaege[i] = {getZkto[i]->text().trimmed(), getZktoWert[i]->wert().toDouble(),
                           getZktoBetrag[i]->wert().toDouble()};
    e.fuma_nr = getFuma_Nr->schluesselText().trimmed();
    e.satzart = e.fuma_nr.isEmpty() ? QString() : getFuma_Nr->artfeld()->wert().toString().trimmed();
    return e;
}

// Clears in three strengths. Plain, it keeps order, activity and dates for the next entry; with
// fahrzeugeLoeschen the vehicles go as well; with komplett so do order and activity, and the dates
// return to m_fortsetzung. The loaded booking is forgotten in each case, so the caller has to set
// the mode to Neu itself.
void schnellerfassung::MaskeLoeschen(bool komplett, bool fahrzeugeLoeschen)
{
    // the last entry closed its order: the next one starts without it
    const bool auftragErledigt = getctrlErledigt->isEnabled() && getctrlErledigt->isChecked();
    for (geteingabefeld *f : {getText, getKost, getObje, getStra})
        f->clear();
    for (geteingabefeld *f : {getPause, getAnzStd, getMenge, getOrts})
        f->setWert(0.0);
    getZeitVon->clear();
    getZeitBis->clear();
    // the surcharge accounts and hours go; their amounts and pictures stay
    for (int i = 0; i < 5; ++i) {
        getZkto[i]->clear();
        getZktoWert[i]->setWert(0.0);
    }
    // the cost vehicle waits for the next activity; no planned job or request
    kostenfahrzeugSetzen({}, {});
    getFuma_Nr->setEnabled(false);
    plan_nr = 0;
    anfrage_nr = 0;
    // the vehicles go on a complete clear, when the caller asks (another
    // person or list period) and in the quick entry with setting
    // `veauftfffumaverwerfen` "1"; the quick entry's next entry starts without
    // vehicle hours and kilometres, the older form keeps them until a
    // complete clear
    const bool fahrzeuge = komplett || fahrzeugeLoeschen
                           || (!m_optionen.aeltereFahrzeugregeln
                               && ProjektUmgebung().trimmedFlag("veauftfffumaverwerfen"));
    const bool stundenBleiben = !komplett && m_optionen.aeltereFahrzeugregeln;
    // After a plain clear the quick entry keeps the vehicle numbers and zeroes hours and
    // kilometres, while the older form changes nothing. If only the vehicles are to go, the older
    // form drops the numbers but carries hours and kilometres over in the empty slot. A complete
    // clear empties all of it in both.
    for (int i = 0; i < 6; ++i) {
        if (fahrzeuge) {
            vz::buch::Fahrzeugslot leer;
            if (stundenBleiben)
                leer.std = getFumaStd[std::size_t(i)]->wert().toDouble(),
                leer.km = getFumaKm[std::size_t(i)]->wert().toDouble();
            fahrzeugslotSetzen(i, leer);
        } else if (!stundenBleiben) {
            getFumaStd[std::size_t(i)]->setWert(0.0);
            getFumaKm[std::size_t(i)]->setWert(0.0);
        }
    }
    if (fahrzeuge)
        getAuftrag->setEnabled(true);
    if (komplett || auftragErledigt)
        getAuftrag->clear();
    if (komplett) {
        getAart->clear();
        getVonDatum->setDatum(m_fortsetzung);
        getBisDatum->setDatum(m_fortsetzung);
        TagesZeitkonten();
    }
    m_geladeneSatzid = 0;
    lGeaendert = false;
    getVonDatum->setEnabled(true);
    getBisDatum->setEnabled(true);
    erledigtFreigeben();
    // Has to stay last: it records the cleared mask, including the order and activity that were
    // kept. Anything set after it would look to geaendert() like input by the user.
    m_bereitgestellt = eintrag();
}

bool schnellerfassung::MaskeFuellen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0)
        return false;
    const int satzid = oleListbox->CellText(zeile, vz::buch::kSpalteSatzid).trimmed().toInt();
    vz::db::Cursor *b = datensitzung()->cursor(kBuchen);
    // `buchen_3` is the order by satzid. The usual order is set back before the result is tested,
    // so a failed search does not leave the cursor in the wrong one. The values below are read
    // from the row that was found.
    if (!b || !b->setOrder(QStringLiteral("buchen_3")))
        return false;
    auto gefunden = b->seek(satzid);
    (void)b->setOrder(QStringLiteral("buchen_1"));
    if (!gefunden || !*gefunden)
        return false;
    // What is remembered here is the booking as stored, while the mask may change afterwards. The
    // question about moving it, the notices, deleting and rebooking all go by these values and not
    // by the fields.
    m_geladeneSatzid = satzid;
    m_geladenAuftrag = b->value(QStringLiteral("auft_nr")).toString().trimmed();
    m_geladenDisp = b->value(QStringLiteral("disp_nr")).toInt();
    m_geladenesDatum = b->value(QStringLiteral("datum")).toDate();
    m_geladenStunden = b->value(QStringLiteral("anzstd")).toDouble();
    m_geladenStatus = b->value(QStringLiteral("auftstatus")).toInt();
    // Compared before the field is overwritten. Presets are fetched only for another day, and
    // before the times are filled in, so that the booking's own times replace them and not the
    // reverse.
    const bool andererTag = getVonDatum->datum() != m_geladenesDatum;
    getVonDatum->setDatum(m_geladenesDatum);
    getBisDatum->setDatum(m_geladenesDatum);
    m_hinweisZeit = false;
    if (andererTag)
        ermittlezeitvorgaben();
    getAuftrag->setText(m_geladenAuftrag);
    getAart->setText(b->value(QStringLiteral("aart_nr")).toString().trimmed());
    getObje->setText(b->value(QStringLiteral("obje_nr")).toString().trimmed());
    getText->setText(b->value(QStringLiteral("text")).toString());
    const QString von = b->value(QStringLiteral("vonuhr")).toString();
    getZeitVon->setText(vz::buch::zeitGefuellt(von) ? von : QString());
    const QString bis = b->value(QStringLiteral("bisuhr")).toString();
    getZeitBis->setText(vz::buch::zeitGefuellt(bis) ? bis : QString());
    stundenSetzen(getAnzStd, m_geladenStunden);
    // the booking's pause (hours and minutes by the setting; the older form in decimal hours)
    const double pause = bhIstPauseAuftrag(pers_nr, m_geladenesDatum, m_geladenAuftrag, m_geladenDisp);
    // The stored pause comes in minutes: 30 shows as 0.30 in hours and minutes or as 0.5 in
    // decimal hours. eintrag() reads it back by the same choice.
    getPause->setWert(stundenMinuten() && !m_optionen.pauseDezimal ? mtMinInStdMin(pause) : glTimeExact(pause / 60.0));
    getStdSatz->setWert(b->value(QStringLiteral("estdsatz")).toDouble());
    getMenge->setWert(b->value(QStringLiteral("menge")).toDouble());
    kostenfahrzeugSetzen(b->value(QStringLiteral("satzart")).toString(), b->value(QStringLiteral("fuma_nr")).toString());
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        fahrzeugslotSetzen(i, {b->value(QStringLiteral("satzart") + n).toString().trimmed(),
                               b->value(QStringLiteral("fuma_nr") + n).toString().trimmed()});
        stundenSetzen(getFumaStd[i], b->value(QStringLiteral("anzstd") + n).toDouble());
        getFumaKm[i]->setWert(b->value(QStringLiteral("anzkm") + n).toDouble());
    }
    // the booking's stored surcharges (accounts of kind 4), at most five, each
    // by the one unit rule: euros and units in hundredths, the rest in
    // minutes. The quick entry puts the activity's account the disposition
    // names into slot 1 (its stored value, else the entry's hours); the others
    // follow in account order. Each slot placed is redrawn (the amounts of
    // all slots by the slot's rule, at the booking's rate) and then shows its
    // stored amount.
    for (int i = 0; i < 5; ++i) {
        // Old accounts and amounts go before the first one is placed, because the redraw of one
        // slot works out the amounts of all five and would count what the last booking left
        // behind.
        getZkto[i]->clear();
        getZktoBetrag[i]->setWert(0.0);
        (void)zuschlagsslotAuffrischen(i);
    }
    auto s = datensitzung();
    QString aartKonto;
    if (!m_optionen.aeltereZuschlagsregeln)
        if (auto d = s->query(vz::db::Query(
                QStringLiteral("SELECT \"zkto_nraar\" FROM {auftdisp} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?"),
                {m_geladenAuftrag, m_geladenDisp}));
            d && !d->rows.isEmpty())
            aartKonto = d->rows.first().value(0).toString().trimmed();
    // In this table `auft_nr` holds the booking key made from order and disposition, not the order
    // alone, so two bookings on one order keep their surcharges apart. Both sides are trimmed at
    // the end because the stored key may be padded.
    auto zuschlaege = s->query(vz::db::Query(
        QStringLiteral("SELECT w.\"zkto_nr\", w.\"wert\", w.\"betrag\", k.\"format1\" FROM {zeitwert} w JOIN {zkto} k "
                       "ON k.\"zkto_nr\" = w.\"zkto_nr\" WHERE w.\"pers_nr\" = ? AND w.\"datum\" = ? AND "
                       "RTRIM(w.\"auft_nr\") = ? AND k.\"typ\" = 4 ORDER BY w.\"zkto_nr\""),
        {pers_nr, m_geladenesDatum, vz::buch::buchungsschluessel(m_geladenAuftrag, m_geladenDisp).trimmed()}));
    int slot = 0;
    // The stored amount is set last, since the redraw before it works out amounts anew. Without a
    // stored amount the calculated one stays. The slot moves on with each call and is not tested
    // here, so the caller has to stop at five: with the activity's account in slot 1, four others
    // still fit.
    const auto platzieren = [&](const QString &konto, double wert, std::optional<double> betrag) {
        getZkto[std::size_t(slot)]->setText(konto);
        if (zuschlagsslotAuffrischen(slot))
            zuschlagsbetraegeAmSatz();
        getZktoWert[std::size_t(slot)]->setWert(wert);
        if (betrag)
            getZktoBetrag[std::size_t(slot)]->setWert(*betrag);
        ++slot;
    };
    if (!aartKonto.isEmpty()) {
        double wert = m_geladenStunden;
        if (zuschlaege)
            for (const QList<QVariant> &z : std::as_const(zuschlaege->rows))
                if (z.value(0).toString().trimmed() == aartKonto)
                    wert = mtWertInZuschlag(z.value(1).toDouble(), z.value(3).toInt());
        platzieren(aartKonto, wert, std::nullopt);
        m_aartZkto = aartKonto;
    }
    if (zuschlaege)
        for (const QList<QVariant> &z : std::as_const(zuschlaege->rows)) {
            const QString konto = z.value(0).toString().trimmed();
            if (slot >= 5)
                break;
            if (konto == aartKonto)
                continue;
            platzieren(konto, mtWertInZuschlag(z.value(1).toDouble(), z.value(3).toInt()), z.value(2).toDouble());
        }
    setModus(Modus::Aendern);
    erledigtFreigeben(m_geladenAuftrag);
    TagesZeitkonten();
    getAnzStd->setFocus();
    getAnzStd->selectAll();
    return true;
}

// While a moved date is being taken over, the user is already on the way to another field, so the
// focus is left alone unless the save insists. Keins leaves it where it is.
void schnellerfassung::fokus(Eintragsfeld feld, bool immer)
{
    if (lDatumGeaendert && !immer)
        return;
    QWidget *ziel = nullptr;
    switch (feld) {
    case Eintragsfeld::Datum: ziel = getVonDatum; break;
    case Eintragsfeld::BisDatum: ziel = getBisDatum; break;
    case Eintragsfeld::Auftrag: ziel = getAuftrag; break;
    case Eintragsfeld::Taetigkeit: ziel = getAart; break;
    case Eintragsfeld::Kostenstelle: ziel = getKost; break;
    case Eintragsfeld::Objekt: ziel = getObje; break;
    case Eintragsfeld::Strasse: ziel = getStra; break;
    case Eintragsfeld::Ortsteil: ziel = getOrts; break;
    case Eintragsfeld::Dauer: ziel = getAnzStd; break;
    case Eintragsfeld::Kostenfahrzeug: ziel = getFuma_Nr->textfeld(); break;
    case Eintragsfeld::Keins: break;
    }
    if (ziel)
        ziel->setFocus();
}

// Refuses a date the booking rules do not allow and puts a valid one in its place: the start of
// the booking period for a day before it, otherwise today. False is returned even though the field
// now holds a good date, so the user sees the correction before moving on.
bool schnellerfassung::datumGueltig(getdatum *feld)
{
    QDate d = QDate::fromString(feld->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return true; // empty: taken as today or the from-date when confirmed
    const QDate periode = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    const vz::buch::Pruefergebnis p = vz::buch::datumPruefen(d, vz::Clock::today(), periode);
    if (p.ok)
        return true;
    glMeldung(p.meldung);
    // corrected, and the field keeps the focus
    feld->setDatum(periode.isValid() && d < periode ? periode : vz::Clock::today());
    return false;
}

// Fills an empty field, the end date from the start date and the start date with today. A new
// start date also becomes the end date, so an entry over several days needs its end entered
// afterwards.
void schnellerfassung::datumPruefenBeimVerlassen(getdatum *feld)
{
    QDate d = feld->datum();
    if (!d.isValid())
        d = feld == getBisDatum ? getVonDatum->datum() : vz::Clock::today();
    feld->setDatum(d);
    if (feld == getVonDatum) {
        getBisDatum->setDatum(d);
        ermittlezeitvorgaben();
    }
    // Changing the date of a loaded booking means moving it. After a yes the take-over runs at
    // once, with lDatumGeaendert set just for that call: the checks then treat the entry as new
    // and the focus is not moved. After a no both dates and the presets return to the stored day.
    if (m_modus == Modus::Aendern && m_geladeneSatzid != 0 && d != m_geladenesDatum) {
        if (glFrageJN(vz::buch::verschiebenFrage(m_geladenesDatum, d))) {
            lDatumGeaendert = true;
            uebernehmen(true);
            lDatumGeaendert = false;
        } else {
            getVonDatum->setDatum(m_geladenesDatum);
            getBisDatum->setDatum(m_geladenesDatum);
            ermittlezeitvorgaben();
            feld->setFocus();
        }
    }
}

// ------------------------------------------------------------ take-over

// The notices of a take-over (they never stop it), from the mask person's day
// figures as shown: more hours booked than stamped (recorded stamps, not at
// postal codes 114 and 115 but in the older form), more than the target, and in
// change mode a lowered duration that reduces the day's overtime without
// removing it (not in the older form, which removes no overtime either).
void schnellerfassung::uebernahmeHinweiseZeigen(const vz::buch::Schnellerfassungseintrag &e)
{
    vz::buch::Tageszahlen zahlen;
    zahlen.soll = saySoll->wert().toDouble();
    zahlen.anwesend = sayAnwesend->wert().toDouble();
    zahlen.gestempelt = sayGestempelt->wert().toDouble();
    const bool aendern = m_modus == Modus::Aendern;
    // The old duration goes along with the new one, so that a change can be judged by its
    // difference. A new entry has none and passes 0.
    const double alteStunden = aendern ? m_geladenStunden : 0;
    // Stamped hours are compared only when setting `zess` is "99". The installation's exemption
    // from this notice does not apply to the older form.
    const bool stempel = ProjektUmgebung().text("zess").trimmed() == QLatin1String("99")
                         && (m_optionen.einzelrahmen
                             || !vz::buch::personalregeln(vz::installation()).ohneStempelhinweis);
    for (const QString &h : vz::buch::uebernahmeHinweise(zahlen, alteStunden, e.anzstd, stempel,
                                                         ProjektUmgebung().trimmedFlag("veauftpeSollzeitTest")))
        glMeldung(h);
    // The missing time is in minutes and may be negative; -90 becomes 1.5 hours here. It is read
    // for the stored day of the booking, not for a date that was changed in the mask.
    if (aendern && m_optionen.speichern.mehrarbeitEntfernen && m_geladenesDatum.isValid()) {
        // the day's overtime before the change: the missing time of the day's figures, as an amount
        const double alteMehrarbeit =
            std::abs(bhTageswerte::lesen(bhTagesZeitkontenBerechnen(pers_nr, m_geladenesDatum, QString(20, u' '), 0)).fehl)
            / 60.0;
        if (const QString h = vz::buch::mehrarbeitReduziertHinweis(zahlen, alteStunden, e.anzstd, alteMehrarbeit);
            !h.isEmpty())
            glMeldung(h);
    }
}

// Runs from one snapshot of the mask in fixed stages: checks, notices, team dialog, save, then
// list and next entry. Whatever comes before the save may still return false without having
// written a booking. After the save nothing is taken back, so later problems are only reported. On
// success the form is in mode Neu.
bool schnellerfassung::uebernehmen(bool plF10)
{
    if (nurLesen())
        return false;
    const Schnellerfassungseintrag e = eintrag();
    auto s = datensitzung();
    m_hinweisZeit = false;
    vz::buch::Uebernahmerahmen rahmen;
    // A loaded booking on its way to another day is tested like a new one, as it will be new on
    // that day.
    rahmen.neu = m_modus == Modus::Neu || (lDatumGeaendert && e.datum != m_geladenesDatum);
    rahmen.heute = vz::Clock::today();
    rahmen.buchungsperiode = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    // An empty order is not looked up. If the read fails, auftragVorhanden keeps its initial value
    // and the checks decide by that.
    if (!e.auft_nr.isEmpty())
        if (auto r = s->query(vz::db::Query(QStringLiteral("SELECT 1 FROM {auftkopf} WHERE \"auft_nr\" = ?"), {e.auft_nr})))
            rahmen.auftragVorhanden = !r->rows.isEmpty();
    rahmen.pflicht = {getKost->pflichtfeld, getObje->pflichtfeld, getStra->pflichtfeld, getOrts->pflichtfeld};
    rahmen.einstellungKost = ProjektUmgebung().text("kost");
    // The setting replaces the field's name in messages only if it is filled; otherwise the
    // built-in name stays.
    if (const QString w = ProjektUmgebung().text("labKost").trimmed(); !w.isEmpty())
        rahmen.labKost = w;
    if (const QString w = ProjektUmgebung().text("labObje").trimmed(); !w.isEmpty())
        rahmen.labObje = w;
    // the older form tests an invoiced booking first, before the order
    if (m_optionen.einzelrahmen && m_modus == Modus::Aendern && m_geladenStatus > 5) {
        glMeldung(vz::buch::fakturiertText());
        return false;
    }
    if (pers_nr.isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Mitarbeiter ausgewählt worden!"));
        getPerson->setFocus();
        return false;
    }
    if (const vz::buch::Pruefergebnis p = vz::buch::uebernahmePruefen(e, rahmen); !p.ok) {
        glMeldung(p.meldung);
        fokus(p.feld);
        return false;
    }
    if (m_modus == Modus::Aendern && m_geladenStatus > 5) {
        glMeldung(vz::buch::fakturiertText());
        return false;
    }
    uebernahmeHinweiseZeigen(e);
    // the team dialog edits the team list before anything is written
    if (m_modus == Modus::Neu && getctrlTeamBuch->isChecked()) {
        // Emptied before the call, because a "NEIN" left over from earlier would stop this
        // booking. It is emptied again after a refusal, for the next user of the key.
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("toveauftffteam"), {pers_nr});
        if (ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed() == QLatin1String("NEIN")) {
            ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
            return false;
        }
        // the mask person always takes part
        if (vz::db::Cursor *c = s->cursor(kPersonen))
            for (vz::db::Status x = c->first(); x && c->onRow(); x = c->skip())
                if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == pers_nr)
                    if (const vz::db::Status st = c->replace({{QStringLiteral("aktiv"), true}}); !st) {
                        glDatenfehler(st.error());
                        return false;
                    }
    }
    // the save: its checks and questions before anything is written, then
    // every person and day in one level
    const bool verschoben = m_modus == Modus::Aendern && e.datum != m_geladenesDatum;
    const vz::buch::Speichereingabe eingabe = speichereingabe(e);
    const vz::buch::Speicherergebnis r =
        m_speicher->speichern(eingabe, [](const QString &frage) { return glFrageJN(frage); });
    // Two kinds of failure are kept apart. A check or an answer that stops the save ends here,
    // with nothing to undo. A failed write passes on to the second test below, where pending
    // changes in the tables have to be given back as well.
    if (!r.ok && !r.schreibfehler) {
        // refused by a check or an answer: nothing was drafted
        if (!r.meldung.isEmpty())
            r.fehler ? glFehler(r.meldung) : glMeldung(r.meldung);
        fokus(r.feld, r.fokusImmer);
        return false;
    }
    fokus(r.feld, r.fokusImmer); // a day skipped at the duplicate question
    // Holds the disposition booked for each person, since every member of a team gets one. The
    // surcharges below look it up by person and fall back on neuedisp_nr where none is recorded.
    m_dispJePerson = r.dispJePerson;
    m_gebuchteDisps = r.gebuchteDisps;
    if (r.neueDisp)
        neuedisp_nr = *r.neueDisp;
    if (r.zuschlaege)
        for (std::size_t i = 0; i < r.zuschlaege->size(); ++i)
            getZktoBetrag[i]->setWert((*r.zuschlaege)[i].betrag);
    if (!r.ok) {
        // nothing stays pending after a refused take-over: what the level
        // had taken from the form's tables is given back
        s->abandonChanges(UpdateTables);
        glMeldung(r.meldung);
        return false;
    }
    // The save returns the rate it used, which may differ from the one typed. It goes into the
    // mask before the surcharges form is opened, as that call reads it from the field.
    getStdSatz->setWert(r.stundensatz);
    m_mehrarbeitEntfernt = r.mehrarbeitEntfernt;
    // after the commit: notices, the list and the next entry
    for (const QString &h : r.hinweise)
        glMeldung(h);
    if (m_mehrarbeitEntfernt)
        glMeldung(vz::buch::mehrarbeitEntferntText());
    if (const QString warnung = m_speicher->nachDemSpeichern(e, eingabe.regeln); !warnung.isEmpty())
        glMeldung(warnung);
    // the daily surcharges of each booked person, after the commit
    if (plF10 && ProjektUmgebung().trimmedFlag("VEAUFTFFZuschlaege"))
        for (const Teammitglied &m : team())
            if (m.aktiv && (m_modus == Modus::Neu || m.pers_nr == pers_nr)) {
                // For a new entry this is done for every ticked member, for a changed booking only
                // for the mask person. The sums are worked out after the form has closed, so that
                // they include what was entered there.
                vz::kl::oeffneForm(QStringLiteral("beperszkto"),
                                   {m.pers_nr.leftJustified(10), e.datum, e.auft_nr, m_dispJePerson.value(m.pers_nr, neuedisp_nr),
                                    false, m_optionen.einzelrahmen ? 0.0 : getStdSatz->wert().toDouble()});
                ZeitkontenSummenBerechnen(m.pers_nr, e.datum);
            }
    // Kept because clearing the mask below can empty the order field. eintragsformOeffnen() needs
    // the order after this method has returned.
    m_letzterAuftrag = e.auft_nr;
    const QDate eintragsDatum = e.datum;
    const QDate ende = e.bisDatum.isValid() ? e.bisDatum : e.datum;
    // Both branches bring `curBuchen` up to date and have to come before the hours are added up
    // below. In the older form the new rows are added and the mask is cleared here; the quick
    // entry lists the booked days and selects the new row.
    if (m_optionen.listeFuellen) {
        gebuchteTageListen(e, verschoben);
        gebuchteZeileWaehlen(e);
    } else {
        gebuchteZeilenListen(e);
        CursorFuellen();
        MaskeLoeschen(false); // the next entry (the older form keeps the vehicles' hours and kilometres)
    }
    QList<double> stunden;
    if (vz::db::Cursor *b = s->cursor(kBuchen))
        for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip())
            if (b->value(QStringLiteral("datum")).toDate() == ende)
                stunden.append(b->value(QStringLiteral("anzstd")).toDouble());
    if (m_optionen.tagJeVollerZeile) {
        // a day on for every row of the end date from the one that fills it, the presets read each time
        QDate naechster = eintragsDatum;
        // volleTage() tells how many days to go on. With 2, the date moves two days in single
        // steps and the presets are fetched for each; with 0 it stays on the day of the entry.
        for (int i = vz::buch::volleTage(stunden, ProjektUmgebung().text("VEAUFTFFStundenProTag")); i > 0; --i) {
            naechster = naechster.addDays(1);
            getVonDatum->setDatum(naechster);
            getBisDatum->setDatum(naechster);
            ermittlezeitvorgaben();
        }
        getVonDatum->setDatum(naechster);
        getBisDatum->setDatum(naechster);
    } else {
        const bool voll =
            vz::buch::tagVoll(stunden, ProjektUmgebung().text("VEAUFTFFStundenProTag"), getctrlTeamBuch->isChecked());
        // Here the date moves on by one day at most, however far the hours exceed a full day.
        // Presets are fetched only if it moved, as those of the same day are already in the mask.
        const QDate naechster = voll ? eintragsDatum.addDays(1) : eintragsDatum;
        getVonDatum->setDatum(naechster);
        getBisDatum->setDatum(naechster);
        if (naechster != eintragsDatum)
            ermittlezeitvorgaben();
    }
    if (!m_optionen.listeFuellen)
        TagesZeitkonten(); // the day figures of the next entry's date
    getMenge->setWert(0.0);
    plan_nr = 0;
    anfrage_nr = 0;
    setModus(Modus::Neu);
    // the plan item went with the entry: its button waits for the next load
    if (m_optionen.abhakenAus)
        butUebverloe->cmdAbhaken->setEnabled(false);
    lGeaendert = false;
    // Taken after dates, rate and quantity have their final values. An untouched mask then equals
    // it, and closing the form right after a booking raises no question.
    m_bereitgestellt = eintrag();
    if (!lDatumGeaendert) {
        // The flag is set only while the focus moves to the order field and is put back at the end
        // of the block. Checks that run on leaving a field can tell by it that the program moved
        // the focus and not the user.
        const QScopedValueRollback<bool> ohnePruefung(m_fokusNachUebernahme, true);
        getAuftrag->setFocus();
    }
    return true;
}

// ------------------------------------------------------------ delete

void schnellerfassung::loeschenKlick()
{
    // 1 deletes, 2 rebooks, and anything else shows the message. An invoiced booking skips the
    // menu and can only be rebooked. If the menu returns 0 for status 3, the quick entry shows the
    // message while the older form goes on to rebooking.
    int nWas = 2;
    if (m_geladenStatus <= 5) {
        nWas = 0;
        vz::kl::loeumsto(this, nWas);
    }
    if (m_optionen.einzelrahmen && nWas != 1)
        nWas = 2; // every other outcome rebooks
    if (nWas == 1) {
        loeschen();
        MaskeLoeschen(true);
        setModus(Modus::Neu);
        getAuftrag->setFocus();
    } else if (nWas == 2) {
        // The rebooking form reports success by leaving something in `ToAwKey`. It is emptied
        // first, so that an old value is not taken for success, and only a filled key clears the
        // mask and reads the list again.
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("veauftumbu"), {m_geladenAuftrag, m_geladenDisp, false});
        if (!ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed().isEmpty()) {
            MaskeLoeschen(true);
            setModus(Modus::Neu);
            CursorFuellen();
            ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        }
    } else {
        glMeldung(QStringLiteral("Funktion an dieser Stelle nicht möglich."));
    }
}

bool schnellerfassung::loeschen()
{
    if (m_geladeneSatzid == 0)
        return false;
    // The disposition goes first, and only if that worked are the list line and the cursor row
    // removed. Both have to go: the line is what the user sees, and the cursor is what the hours
    // of a day are added up from.
    const bool ok = bhDispositionLoeschen(m_geladenAuftrag, m_geladenDisp);
    if (ok) {
        // The line is found by the satzid of the loaded booking, as the selection may have moved
        // on since it was loaded.
        const int zeile = zeileVonSatzid(m_geladeneSatzid);
        if (zeile >= 0)
            oleListbox->RemoveItem(zeile);
        if (vz::db::Cursor *b = datensitzung()->cursor(kBuchen)) {
            (void)b->setOrder(QStringLiteral("buchen_3"));
            // the disposition is deleted; a list row that stays is said
            if (auto f = b->seek(m_geladeneSatzid); f && *f)
                if (const vz::db::Status st = b->remove(); !st)
                    glDatenfehler(st.error());
            (void)b->setOrder(QStringLiteral("buchen_1"));
        }
    }
    // Runs after a failed delete as well, so the form always goes on with the same table selected.
    tabelleWaehlen(InitialSelectedAlias);
    return ok;
}

// ------------------------------------------------------------ the frame's verbs

bool schnellerfassung::geaendert()
{
    // For a loaded booking this flag alone decides, because the comparison below applies to new
    // entries only.
    if (lGeaendert)
        return true;
    // a new entry with an order or activity, unless it is the one the form
    // prepared after a take-over or clear (which keeps order and activity)
    const Schnellerfassungseintrag e = eintrag();
    return m_modus == Modus::Neu && !pers_nr.isEmpty() && (!e.auft_nr.isEmpty() || !e.aart_nr.isEmpty())
           && !(e == m_bereitgestellt);
}

bool schnellerfassung::Speichern()
{
    // "Ja" to the close question runs the take-over with all its checks
    return uebernehmen(false);
}

bool schnellerfassung::Verwerfen()
{
    // Does what the "Neu" button does, except for moving the focus. It always returns true, as
    // discarding cannot be refused.
    MaskeLoeschen(true);
    setModus(Modus::Neu);
    lGeaendert = false;
    return true;
}

// The quick entry pages persons with its own buttons: the record verbs only
// say so. The older form keeps the card's record navigation (after the save
// question, the next or previous row of its main table).
bool schnellerfassung::NaechsterSatz()
{
    if (m_optionen.einzelrahmen)
        return frmstammdaten::NaechsterSatz();
    glMeldung(QStringLiteral("Nächster"));
    return false;
}

bool schnellerfassung::VorherigerSatz()
{
    if (m_optionen.einzelrahmen)
        return frmstammdaten::VorherigerSatz();
    glMeldung(QStringLiteral("Zurück"));
    return false;
}

bool schnellerfassung::QueryUnload()
{
    // The base may refuse the closing, and then no check is run. The checks below only report;
    // whatever they find, the form closes.
    if (!frmstammdaten::QueryUnload())
        return false;
    if (m_optionen.einzelrahmen)
        return true; // no installation checks on closing
    if (m_anlage.personlosePruefen)
        personloseZeilenZeigen();
    if (m_anlage.dispositionenPruefen)
        bhDispCheck();
    return true;
}

void schnellerfassung::personloseZeilenZeigen()
{
    bhWartenFenster(QStringLiteral("Buchungen Welmsbach werden geprüft!"), 1);
    auto s = datensitzung();
    const QString liste = QStringLiteral("curWelmsbach");
    // The cursor is closed before and after, so a list left from an earlier run cannot block the
    // name.
    s->close(liste);
    auto w = s->createCursorFromQuery(
        liste, vz::db::Query(QStringLiteral("SELECT \"auft_nr\", \"disp_nr\", \"dispdat\", \"anzstd\", \"estdsatz\", "
                                            "\"pers_nr\" FROM {auftpers} WHERE \"pers_nr\" IS NULL OR "
                                            "TRIM(\"pers_nr\") = '' ORDER BY \"auft_nr\", \"disp_nr\"")));
    if (!w) {
        // Every way out of this method has to take the waiting window down again. Here that
        // happens before the error is shown, so that the message does not appear beneath it.
        bhWartenFenster(QString(), 0);
        glDatenfehler(w.error());
        return;
    }
    // The list opens only when there is at least one row, and from the first one. With no rows, or
    // if the count fails, the user sees just the waiting window.
    if (auto n = (*w)->count(); n && *n > 0) {
        (void)(*w)->first();
        glListeZeigen(liste, QStringLiteral("Test Welmsbach"), QStringLiteral("ESC = Fenster schließen!"));
    }
    s->close(liste);
    bhWartenFenster(QString(), 0);
}

// Gives the forms called from here a usable day even when the date field is empty: the start of
// the list period takes its place.
QDate schnellerfassung::aufrufDatum() const
{
    const QDate d = getVonDatum->datum();
    return d.isValid() ? d : getsuchenVonDatum->datum();
}

void schnellerfassung::buchungsmenue()
{
    // Person and date are fixed right after the menu, before any form opens. Entries 1 and 10
    // refill the list afterwards, and 13 works out the day's sums again. A number not handled
    // here, such as a cancelled menu, does nothing.
    const int nWas = vz::kl::veauftffbu(this);
    const QString person = pers_nr.leftJustified(10);
    const QDate datum = aufrufDatum();
    switch (nWas) {
    case 1:
        vz::kl::oeffneForm(QStringLiteral("veauftpe"));
        CursorFuellen();
        break;
    case 10:
        vz::kl::oeffneForm(QStringLiteral("vetourbuch"));
        CursorFuellen();
        break;
    case 2: vz::kl::oeffneForm(QStringLiteral("veauftfm"), {QStringLiteral("F")}); break;
    case 3: vz::kl::oeffneForm(QStringLiteral("veauftfm"), {QStringLiteral("M")}); break;
    case 4: vz::kl::oeffneForm(QStringLiteral("veauftar")); break;
    case 5: vz::kl::oeffneForm(QStringLiteral("veauftlv")); break;
    case 6: vz::kl::oeffneForm(QStringLiteral("veauftfr")); break;
    case 13: {
        int disp = 0;
        // The surcharges go to the disposition of the row on which the booking cursor stands.
        // Without such a row 0 is passed.
        if (vz::db::Cursor *b = datensitzung()->cursor(kBuchen); b && b->onRow())
            disp = b->value(QStringLiteral("disp_nr")).toInt();
        vz::kl::oeffneForm(QStringLiteral("beperszkto"),
                           {person, datum, getAuftrag->text().trimmed(), disp, false,
                            m_optionen.einzelrahmen ? 0.0 : getStdSatz->wert().toDouble()});
        ZeitkontenSummenBerechnen(pers_nr, datum);
        break;
    }
    case 7: vz::kl::oeffneForm(QStringLiteral("befzpers"), {person, false, datum}); break;
    case 11: vz::kl::oeffneForm(QStringLiteral("bermpers"), {person, false, datum}); break;
    case 8: vz::kl::oeffneForm(QStringLiteral("vepersta"), {person, datum}); break;
    case 9:
        // the older form: no date (the month the open period starts in)
        vz::kl::oeffneForm(QStringLiteral("vepeab"), {false, m_optionen.einzelrahmen ? QDate() : datum,
                                                      QStringLiteral("Einzeln"), person});
        break;
    case 14: {
        if (m_optionen.einzelrahmen)
            break; // no time card
        bhStempelkarteDrucken(person);
        break;
    }
    default: break;
    }
}

void schnellerfassung::eintragsformOeffnen(const QString &satzart)
{
    // the entry is taken over first; the form then edits that disposition
    if (!uebernehmen(false))
        return;
    // The take-over has already prepared the mask for the next entry, so order and disposition
    // come from what it remembered and not from the fields.
    const QString auftrag = m_letzterAuftrag;
    if (satzart.isEmpty())
        vz::kl::oeffneForm(QStringLiteral("veauftar"), {auftrag, neuedisp_nr});
    else
        vz::kl::oeffneForm(QStringLiteral("veauftfm"), {satzart, auftrag, neuedisp_nr});
    // read again what the form may have changed
    const int disp = neuedisp_nr;
    // Refilling also clears the mask, so the vehicles entered in the other form are read back
    // after it and not before. disp was copied earlier to keep the number of this booking.
    CursorFuellen();
    if (!satzart.isEmpty() && !m_optionen.einzelrahmen) // the older form reads no slots back
        fumanachlesen(satzart, auftrag, disp);
}

// One button with two tasks: in the booking-only program it opens the tours directly and refills
// the list, elsewhere it brings up the booking menu.
void schnellerfassung::tourenButton()
{
    if ((programm == QLatin1String("VR_BUCHEN"))) {
        vz::kl::oeffneForm(QStringLiteral("vetourbuch"));
        CursorFuellen();
        return;
    }
    buchungsmenue();
}

bool schnellerfassung::eventFilter(QObject *objekt, QEvent *e)
{
    // The header's keys are offered first, and one used there goes no further. Next comes Enter on
    // the list, then the vehicle slots; everything else is left to the base.
    if (kopfTaste(objekt, e))
        return true;
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(e)->key();
        const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
        if (enter && objekt == oleListbox) {
            MaskeFuellen();
            return true;
        }
        // The focus sits in the text field inside a slot, so that is what the event's object is
        // compared with. A key the slot does not use is passed on to the base, which keeps the
        // usual handling working there.
        for (int i = 0; i < 6; ++i)
            if (objekt == getFM[std::size_t(i)]->textfeld())
                return fahrzeugtaste(i, static_cast<QKeyEvent *>(e)) || frmstammdaten::eventFilter(objekt, e);
    }
    return frmstammdaten::eventFilter(objekt, e);
}

void schnellerfassungAnmelden()
{
    // The team dialog is opened by name during the take-over, so it has to be entered along with
    // this form. `veauftff` takes no arguments and runs with the default options; the form lives
    // on the stack until its modal run ends.
    toveauftffteamAnmelden();
    veauftmobAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veauftff"), [](const QVariantList &) {
        schnellerfassung form;
        vz::ui::formRunner().runModal(form);
    });
}
