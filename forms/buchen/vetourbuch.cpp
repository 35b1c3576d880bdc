/*
 * Books a whole tour for one day: its header and times, the persons and vehicles who did it, and
 * the minutes of each line. The working lists live in m_tour; the form changes them there and
 * gridsFuellen draws the three grids from them again. Lines are read by zeilenLesen, spread over
 * the working time by tourrechnen and written by buchen, and m_tourRechnenOk records whether a
 * calculation has succeeded since the last reading. With the prefix "MOB_TOUR" in ToAwKey the form
 * works through a batch row by row using durations only (m_nurdauer); with "AUTOBUCH" it books
 * without being shown.
 */
#include "forms/buchen/vetourbuch.h"

#include "forms/buchen/buchungstabelle.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QHeaderView>
#include <QLabel>

using vz::buch::Tourzeile;

namespace {


// Makes a grid cell that can be selected but is editable only on request. The grid takes ownership
// of the item when it is set.
QTableWidgetItem *zelle(const QString &text, bool editierbar = false)
{
    auto *z = new QTableWidgetItem(text);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editierbar)
        f |= Qt::ItemIsEditable;
    z->setFlags(f);
    return z;
}

// Shows minutes as hours with two decimals and a decimal comma: 90 minutes are 1.5 hours and
// appear as "1,50".
QString stunden(double minuten)
{
    return QString::number(glTimeRound(minuten / 60.0), 'f', 2).replace(u'.', u',');
}

// A change of the tour's lists: a refusal shows its message, and what the
// change belongs to stops there.
bool gelungen(const vz::db::Status &st)
{
    if (!st)
        glMeldung(st.error().text);
    return st.ok();
}

} // namespace

// Registers the tables, places the controls and wires them up. m_tour and m_kontext don't exist
// yet, as they need the data session and are created in Init; the handlers that use them must not
// run before that.
vetourbuch::vetourbuch(QWidget *parent) : frmbasisform(QStringLiteral("vetourbuch"), parent)
{
    setObjectName(QStringLiteral("Tourenbuchen"));
    setWindowTitle(QStringLiteral("Touren buchen"));
    setModal(true);
    cProgrammname = QStringLiteral("vetourbuch");
    cToolBar = QString();
    // Each entry is alias, table and index tag. The table pers is opened twice, as "pers" and
    // "mtpers", so each alias has its own record pointer.
    for (const auto &[alias, tab, tag] : {std::tuple{"tourkopf", "tourkopf", "tourkopf_1"},
                                          std::tuple{"tourplan", "tourplan", "tourplan_1"},
                                          std::tuple{"pers", "pers", "pers_1"}, std::tuple{"mtpers", "pers", "pers_1"},
                                          std::tuple{"fuma", "fuma", "fuma_1"}, std::tuple{"aart", "aart", "aart_1"},
                                          std::tuple{"obje", "obje", "obje_1"}, std::tuple{"kost", "kost", "kost_1"},
                                          std::tuple{"strasse", "strasse", "strasse_1"},
                                          std::tuple{"ortsteil", "ortsteil", "ortsteil_1"}})
        DataEnvironment().cursors().append(
            buchungstabelle(QString::fromLatin1(alias), QString::fromLatin1(tab), QString::fromLatin1(tag), true));
    InitialSelectedAlias = QStringLiteral("tourkopf");

    auto label = [this](const QString &text, int x, int y, int b = 120) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, b, 20);
        return l;
    };
    label(QStringLiteral("1 -> Tour eingeben, Datum und Zeit der Ausführung  eintragen"), 10, 6, 500);
    getTour = vz::kl::suchenErzeugen(QStringLiteral("suchentour"), this);
    getTour->setObjectName(QStringLiteral("getTour"));
    getTour->setGeometry(10, 28, 420, 24);
    // Takes the place of the field's own click handling, so it has to call klassenKlicken itself;
    // the tour is loaded only when that reports success.
    getTour->eigenesKlicken = [this](int modus) {
        const bool ok = getTour->klassenKlicken(modus);
        if (ok)
            tourGewaehlt();
        return ok;
    };
    LabTourArt = label(QStringLiteral("Art: Zeit"), 440, 30);
    LabTourArt->setObjectName(QStringLiteral("LabTourArt"));
    LabStapel = label(QString(), 570, 30, 200);
    LabStapel->setObjectName(QStringLiteral("LabStapel"));
    LabStapel->hide();
    label(QStringLiteral("Datum"), 10, 60, 50);
    getDatum = new getdatum(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(60, 58, 100, 24);
    // datumVerlassen comes first because it may replace the date, and maskeendis decides by the
    // date then in the field.
    connect(getDatum, &geteingabefeld::bestaetigt, this, [this] {
        datumVerlassen();
        maskeendis();
    });
    // The two empty captions belong to the ends of the breaks: fields 3 and 4 are the first break,
    // 5 and 6 the second.
    const char *titel[] = {"Von", "Bis", "Pause 1", "", "Pause 2", ""};
    for (int i = 0; i < 6; ++i) {
        Getzeit[std::size_t(i)] = new projekt::getzeit(this);
        Getzeit[std::size_t(i)]->setObjectName(QStringLiteral("Getzeit%1").arg(i + 1));
        Getzeit[std::size_t(i)]->setGeometry(220 + i * 95, 58, 90, 24);
        if (*titel[i])
            label(QString::fromLatin1(titel[i]), 220 + i * 95, 84, 90);
        // Typing in any of the six fields refreshes the totals. Only confirming the start or the
        // end (i below 2) also runs maskeendis, which calculates the lines anew; after a change of
        // a break the user does that with the button.
        connect(Getzeit[std::size_t(i)]->Getzeit1, &geteingabefeld::interaktivGeaendert, this, [this] { zeitenrechnen(); });
        connect(Getzeit[std::size_t(i)]->Getzeit1, &geteingabefeld::bestaetigt, this, [this, i] {
            zeitenrechnen();
            if (i < 2)
                maskeendis();
        });
    }
    label(QStringLiteral("Dauer Gesamt Min."), 10, 110, 110);
    getTourDauer = new getnumerisch6(this);
    getTourDauer->setObjectName(QStringLiteral("getTourDauer"));
    getTourDauer->setGeometry(120, 108, 70, 24);
    getTourDauer->setWert(0);
    connect(getTourDauer, &geteingabefeld::bestaetigt, this, [this] {
        const int minuten = getTourDauer->wert().toInt();
        getTourDauerStd->setText(stunden(minuten));
        // With durations only, the typed minutes are the input for everything else: they become
        // the sum and the lines are spread again. Otherwise the field is overwritten from the
        // times by zeitenrechnen.
        if (m_nurdauer) {
            m_summe = minuten;
            zeitenrechnen();
            tourrechnen();
        }
    });
    getTourDauerStd = label(QString(), 195, 110, 60);
    getTourDauerStd->setObjectName(QStringLiteral("getTourDauerStd"));
    label(QStringLiteral("ohne Pause"), 260, 110, 70);
    GetTourDauerMitPauseMin = label(QString(), 330, 110, 50);
    GetTourDauerMitPauseMin->setObjectName(QStringLiteral("GetTourDauerMitPauseMin"));
    GetTourDauerMitPauseStd = label(QString(), 385, 110, 50);
    GetTourDauerMitPauseStd->setObjectName(QStringLiteral("GetTourDauerMitPauseStd"));
    label(QStringLiteral("Summe Min."), 450, 110, 70);
    getSumme = label(QStringLiteral("0"), 525, 110, 60);
    getSumme->setObjectName(QStringLiteral("getSumme"));

    label(QStringLiteral("2 -> Personen oder Teams zuordnen"), 10, 140, 300);
    gridPersonen = new getgrid(this);
    gridPersonen->setObjectName(QStringLiteral("gridPersonen"));
    gridPersonen->setGeometry(10, 162, 470, 130);
    gridPersonen->setColumnCount(8);
    gridPersonen->setHorizontalHeaderLabels({QStringLiteral(" Name"), QStringLiteral(" U/K"), QStringLiteral(" Von"),
                                             QStringLiteral(" Bis"), QStringLiteral("Soll "), QStringLiteral("Ist "),
                                             QStringLiteral("Fehl "), QStringLiteral("Saldo ")});
    gridPersonen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto knopf = [this](const QString &name, const QString &text, int x, int y, std::function<void()> klick) {
        auto *b = new cmdbutton(this);
        b->setObjectName(name);
        b->setCaption(text);
        b->setGeometry(x, y, 140, 26);
        b->setClick([klick = std::move(klick)](bool) { klick(); });
        return b;
    };
    butPersonenHinzufuegen = knopf(QStringLiteral("butPersonenHinzufuegen"), QStringLiteral("\\<Personen hinzufügen"),
                                   490, 162, [this] { personenHinzufuegen(); });
    butPersonEntfernen = knopf(QStringLiteral("butPersonEntfernen"), QStringLiteral("Person \\<entfernen"), 490, 192,
                               [this] { personEntfernen(); });
    butTagesuebersicht = knopf(QStringLiteral("butTagesuebersicht"), QStringLiteral("\\<Tagesübersicht"), 490, 222,
                               [this] { tagesuebersicht(); });
    label(QStringLiteral("3 ->Fahrzeuge / Maschinen zuordnen"), 640, 140, 300);
    gridFahrzeuge = new getgrid(this);
    gridFahrzeuge->setObjectName(QStringLiteral("gridFahrzeuge"));
    gridFahrzeuge->setGeometry(640, 162, 300, 130);
    gridFahrzeuge->setColumnCount(2);
    gridFahrzeuge->setHorizontalHeaderLabels({QStringLiteral(" Nummer"), QStringLiteral(" Bezeichnung")});
    gridFahrzeuge->setEditTriggers(QAbstractItemView::NoEditTriggers);
    butFzgHinzufuegen = knopf(QStringLiteral("butFzgHinzufuegen"), QStringLiteral("\\<FZG hinzufügen"), 950, 162,
                              [this] { fahrzeugeHinzufuegen(); });
    butFzgEntfernen = knopf(QStringLiteral("butFzgEntfernen"), QStringLiteral("FZG e\\<ntfernen"), 950, 192,
                            [this] { fahrzeugEntfernen(); });

    label(QStringLiteral("4 -> Zeiten in Tabelle anpassen, Tour berechnen  und buchen"), 10, 300, 500);
    gridTour = new getgrid(this);
    gridTour->setObjectName(QStringLiteral("gridTour"));
    gridTour->setGeometry(10, 322, 1080, 250);
    // cellChanged also fires when the program fills cells; dauerGeaendert tells the two apart by
    // m_gridFuellen.
    connect(gridTour, &QTableWidget::cellChanged, this, [this](int z, int s) { dauerGeaendert(z, s); });
    butTourRechnen = knopf(QStringLiteral("butTourRechnen"), QStringLiteral("Tour be\\<rechnen"), 10, 580,
                           [this] { tourrechnen(); });
    butTourRechnen->setToolTip(QStringLiteral("Die Tour wird neu berechnet. Sind Pausenzeiten eingegeben werden diese "
                                              "bei der Berechnung berücksichtig."));
    butTourEingeben = knopf(QStringLiteral("butTourEingeben"), QStringLiteral("Tour ne\\<u eingeben"), 160, 580,
                            [this] { tourEingeben(); });
    butTourEingeben->setToolTip(
        QStringLiteral("Die Daten der Tour werden neu eingelesen und in der Tabelle angezeigt."));
    Butweiterabbrechen1 = new butweiterabbrechen(this);
    Butweiterabbrechen1->setObjectName(QStringLiteral("Butweiterabbrechen1"));
    Butweiterabbrechen1->setGeometry(800, 580, 290, 32);
    Butweiterabbrechen1->Command1->setCaption(QStringLiteral("\\<Tour buchen"));
    Butweiterabbrechen1->Command1->setToolTip(QStringLiteral("Die Daten aus der Tabelle werden gebucht."));
    Butweiterabbrechen1->Command1->setClick([this](bool) { buchen(); });
    Butweiterabbrechen1->Command2->setCaption(QStringLiteral("A\\<bbrechen"));
    Butweiterabbrechen1->Command2->setClick([this](bool) { abbrechen(); });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setDokument(QStringLiteral("03_LE_Tour.pdf"));
    Cmdhelp1->setGeometry(1060, 6, 30, 30);
    // These stay locked until maskeendis finds a date, a duration and at least one person; the
    // booking button also needs a successful calculation.
    for (QWidget *w : std::initializer_list<QWidget *>{butTourRechnen, butTourEingeben, Butweiterabbrechen1->Command1,
                                                       gridTour})
        w->setEnabled(false);
    resize(1100, 620);
}

vetourbuch::~vetourbuch() = default;

bool vetourbuch::Init()
{
    // Read before the base Init runs, so the start mode doesn't depend on what that does to the
    // setting.
    const QString schluessel = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    if (!frmbasisform::Init())
        return false;
    // Needs the data session, so it comes after the base Init; everything below, including both
    // special modes, works through m_tour.
    m_tour = std::make_unique<vz::buch::Tourcursor>(datensitzung());
    if (const vz::db::Status st = m_tour->erstellen(); !st) {
        glMeldung(st.error().text);
        return false;
    }
    m_kontext = std::make_unique<vz::mt::Kontext>(*datensitzung());
    // The lists can be changed only with status 2, the same condition buchen checks.
    const bool voll = nStatus == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{butPersonenHinzufuegen, butPersonEntfernen, butFzgHinzufuegen,
                                                       butFzgEntfernen})
        w->setEnabled(voll);
    butTagesuebersicht->setEnabled(ProjektUmgebung().trimmedFlag("zentrale"));
    // The first eight characters choose the mode and the rest is its argument: "MOB_TOUR    12"
    // opens batch 12. Any other content starts the normal interactive form.
    const QString modus = schluessel.left(8);
    if (modus == QLatin1String("AUTOBUCH"))
        return automatischBuchen(schluessel);
    if (modus == QLatin1String("MOB_TOUR")) {
        bool zahl = false;
        m_stapel = schluessel.mid(8).trimmed().toInt(&zahl);
        if (!zahl || m_stapel <= 0) {
            glMeldung(QStringLiteral("Der Stapel kann nicht gebucht werden: es fehlt die Stapelnummer!"));
            return false;
        }
        // Has to be set before the first row is read, as tourkopflesen, zeiten and zeilenLesen
        // branch on it.
        m_nurdauer = true;
        LabStapel->setText(QStringLiteral("Stapel: ") + QStringLiteral(" - ") + QString::number(m_stapel).rightJustified(6));
        LabStapel->show();
        // False here means a read error or no row left, so the form doesn't open. A row whose tour
        // is not found still counts as read, and the user picks a tour for it.
        if (!mob_tour_lesen())
            return false;
    }
    maskeendis();
    return true;
}

// Both objects were built on the form's data session, so they are released before the base class
// unloads.
void vetourbuch::Unload()
{
    m_kontext.reset();
    m_tour.reset();
    frmbasisform::Unload();
}

// Hands the whole key to tourenAutomatischBuchen and shows the collected messages afterwards. Init
// returns this false, which is what keeps the form from opening even when the run succeeded.
bool vetourbuch::automatischBuchen(const QString &schluessel)
{
    m_autobuch = true;
    const vz::buch::Tourlaufergebnis r = vz::buch::tourenAutomatischBuchen(*m_tour, schluessel);
    // the checks' messages as in interactive use (the log book under `ohnemeldungen`)
    for (const QString &m : r.meldungen)
        glMeldung(m);
    return false; // the form is never shown
}

QString vetourbuch::tourNr() const
{
    return getTour->schluesselLeer() ? QString() : getTour->schluesselText().trimmed();
}

// Gives empty times when only durations count, so the calculation can't pick up what the locked
// time fields still show.
vz::buch::Tourzeiten vetourbuch::zeiten() const
{
    if (m_nurdauer)
        return {};
    return {Getzeit[0]->zeittext(), Getzeit[1]->zeittext(), Getzeit[2]->zeittext(),
            Getzeit[3]->zeittext(), Getzeit[4]->zeittext(), Getzeit[5]->zeittext()};
}

// The minutes to be spread over the lines, taken from the same tourdauern call as the totals, so
// both follow one rule.
int vetourbuch::arbeitsminuten() const
{
    return vz::buch::tourdauern(zeiten(), m_nurdauer, getTourDauer->wert().toInt()).arbeit;
}

// Refreshes the totals from the times or the entered duration; it changes no lines. The span goes
// to the total duration, the working minutes to the fields labelled as without breaks.
void vetourbuch::zeitenrechnen()
{
    const vz::buch::Tourdauern d = vz::buch::tourdauern(zeiten(), m_nurdauer, getTourDauer->wert().toInt());
    // With durations only this field is the source, so it is not written back.
    if (!m_nurdauer)
        getTourDauer->setWert(d.spanne);
    getTourDauerStd->setText(stunden(d.spanne));
    GetTourDauerMitPauseMin->setText(QString::number(d.arbeit));
    GetTourDauerMitPauseStd->setText(stunden(d.arbeit));
    getSumme->setText(QString::number(m_summe));
    // Blue means the lines add up to the working minutes exactly, red that they don't: a sum of
    // 450 against 480 working minutes is red.
    getSumme->setStyleSheet(m_summe == d.arbeit ? QStringLiteral("color: rgb(0, 0, 255);")
                                                : QStringLiteral("color: rgb(255, 0, 0);"));
}

// Takes over a tour header: times, duration, team and kind. It must run before zeilenLesen, which
// reads by m_kopf and by the times set here.
void vetourbuch::tourkopflesen(const vz::buch::Tourkopf &kopf)
{
    m_kopf = kopf;
    // In a batch the duration comes from the batch row, so the header's own times and duration are
    // ignored.
    if (!m_nurdauer) {
        const QString z[] = {kopf.zeiten.von, kopf.zeiten.bis, kopf.zeiten.pause1von,
                             kopf.zeiten.pause1bis, kopf.zeiten.pause2von, kopf.zeiten.pause2bis};
        for (int i = 0; i < 6; ++i)
            Getzeit[std::size_t(i)]->setZeittext(z[i]);
        getTourDauer->setWert(kopf.dauer);
        getTourDauerStd->setText(stunden(kopf.dauer));
    }
    // A header with a team replaces the people and vehicles in the lists; one without leaves them
    // as they are. If emptying fails, the team is not read on top of the old entries.
    if (!kopf.tepe_nr.isEmpty() && gelungen(m_tour->leeren()))
        gelungen(m_tour->teamlesen(kopf.tepe_nr, kopf.tefm_nr));
    LabTourArt->setText(kopf.art == QLatin1String("P") ? QStringLiteral("Art: Prozent") : QStringLiteral("Art: Zeit"));
}

// Reads the tour's lines anew into m_tour and takes over their sum. On an error the old sum and
// grids stay on view, but booking by the button is already locked.
void vetourbuch::zeilenLesen()
{
    // Fresh lines have not been calculated, so the earlier result no longer counts; tourrechnen
    // sets both again.
    m_tourRechnenOk = false;
    Butweiterabbrechen1->Command1->setEnabled(false);
    auto summe = m_tour->cursorfuellen(m_kopf.tour_nr, m_kopf.art, arbeitsminuten(), m_nurdauer);
    if (!summe) {
        glMeldung(summe.error().text);
        return;
    }
    m_summe = *summe;
    // Lines that add up to 0 minutes can't be calculated with the button.
    if (m_summe == 0) {
        butTourRechnen->setEnabled(false);
        Butweiterabbrechen1->Command1->setEnabled(false);
    }
    zeitenrechnen();
    gridsFuellen();
}

void vetourbuch::tourGewaehlt()
{
    auto kopf = vz::buch::tourkopfLesen(*datensitzung(), tourNr());
    if (!kopf || !kopf->gefunden)
        return;
    // In a batch the tour normally comes from the row, so a pick by hand has no effect unless the
    // row's own tour was not found.
    if (m_nurdauer) {
        // a batch row whose own tour could not be read takes the one picked
        if (m_stapelzeile && m_stapelOhneTour)
            stapeltourUebernehmen(*kopf);
        return;
    }
    // The order matters: the header supplies number, kind and times for the lines, the time values
    // need the persons the header's team may have brought, and maskeendis judges the finished
    // state.
    tourkopflesen(*kopf);
    zeilenLesen();
    zeitwertefuellen();
    maskeendis();
}

// Locks the tour controls and frees them again only if date, duration and persons are there. It
// does more than switch controls: when they are complete it also calculates the tour, so m_summe
// and the lines may change.
void vetourbuch::maskeendis()
{
    if (m_nurdauer)
        for (projekt::getzeit *z : Getzeit)
            z->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{butTourEingeben, butTourRechnen, gridTour})
        w->setEnabled(false);
    auto personen = m_tour->personen();
    // A failed read of the persons counts like an empty list, and the controls stay locked.
    if (getDatum->datum().isValid() && getTourDauer->wert().toInt() != 0 && personen && !personen->isEmpty()) {
        for (QWidget *w : std::initializer_list<QWidget *>{butTourEingeben, butTourRechnen, gridTour})
            w->setEnabled(true);
        zeitenrechnen();
        tourrechnen();
    }
    gridsFuellen();
}

// Spreads the working minutes over the lines in m_tour and allows booking once that has worked.
// After an error the sum and the lines on view stay as they were.
void vetourbuch::tourrechnen()
{
    auto l = m_tour->tourrechnen(m_kopf.tour_nr, m_kopf.art, zeiten(), arbeitsminuten());
    if (!l) {
        glMeldung(l.error().text);
        return;
    }
    // Sum and flag change only if lines were really laid down; otherwise an earlier result stays
    // in force.
    if (l->gelegt) {
        m_summe = l->summe;
        m_tourRechnenOk = true;
    }
    getSumme->setText(QString::number(m_summe));
    // A successful calculation alone is not enough, the form must also have status 2.
    if (nStatus == 2 && m_tourRechnenOk)
        Butweiterabbrechen1->Command1->setEnabled(true);
    gridsFuellen();
}

// Drops the minutes typed into the grid by reading the lines again. Booking is locked until the
// next calculation, which is offered only if the sum is not 0.
void vetourbuch::tourEingeben()
{
    zeilenLesen();
    gridTour->setEnabled(true);
    butTourRechnen->setEnabled(m_summe != 0);
}

// Keeps the date between the start of the booking period and today, both included. An invalid or
// empty date becomes today, one before the period becomes its first day and a future one becomes
// today; the last two come with a message and put the focus back.
void vetourbuch::datumVerlassen()
{
    QDate d = getDatum->datum();
    if (!d.isValid()) {
        d = vz::Clock::today();
        getDatum->setDatum(d);
    }
    const QDate beginn = ProjektUmgebung().date(QStringLiteral("BuchungsPeriode"));
    // Without a valid "BuchungsPeriode" there is no lower limit.
    if (beginn.isValid() && d < beginn) {
        glMeldung(QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !"));
        getDatum->setDatum(beginn);
        getDatum->setFocus();
        return;
    }
    if (d > vz::Clock::today()) {
        glMeldung(QStringLiteral("Sie können nicht in die Zukunft buchen !"));
        getDatum->setDatum(vz::Clock::today());
        getDatum->setFocus();
        return;
    }
    zeitwertefuellen();
}

// Refreshes the time values of the listed persons for the chosen day. The last m_zsonZras goes in
// and is replaced by the result, which buchen later passes on; after an error the old value stays.
void vetourbuch::zeitwertefuellen()
{
    if (!getDatum->datum().isValid())
        return;
    auto r = m_tour->zeitwertefuellen(*m_kontext, getDatum->datum(), m_zsonZras);
    if (!r) {
        glMeldung(r.error().text);
        return;
    }
    m_zsonZras = *r;
    gridsFuellen();
}

// Clears tour, times, sum and header for the next entry. The date, the duration and the lists in
// m_tour are not touched here.
void vetourbuch::maskeLeeren()
{
    getTour->schluesselLeeren();
    getTour->setText(QString());
    for (projekt::getzeit *z : Getzeit)
        z->setZeittext(QStringLiteral("  :   "));
    m_summe = 0;
    m_tourRechnenOk = false;
    m_kopf = {};
}

// Books the calculated lines through tourBuchen and prepares the form for the next tour. False
// means nothing was taken over by the form: the entries stay and the focus goes to the field the
// result names.
bool vetourbuch::buchen()
{
    if (nStatus != 2)
        return false;
    // Lines read since the last calculation are calculated first.
    if (!m_tourRechnenOk)
        tourrechnen();
    vz::buch::Tourbuchungsoptionen o;
    const bool stapelzeile = m_nurdauer && m_stapelzeile && !m_stapelOhneTour;
    // Copied by value for the hook below, so the hook doesn't depend on m_stapelzeile, which
    // mob_tour_lesen resets. Without a batch row it is 0 and the hook is not set.
    const qint64 satz = m_stapelzeile ? m_stapelzeile->satz : 0;
    if (m_nurdauer && m_stapelzeile) // the batch row's "B" in the booking's transaction
        o.inDerEbene = [this, satz] { return vz::buch::stapeltourGebucht(*datensitzung(), satz); };
    // a tour picked here books on no order closed since its lines were laid down (a scanner batch keeps its rules)
    if (!m_nurdauer)
        o.auftragswahl = vz::buch::Schreiboptionen::Auftragswahl::OhneErledigte;
    (void)stapelzeile;
    const vz::buch::Tourbuchungsergebnis r =
        vz::buch::tourBuchen(*m_tour, {tourNr(), getDatum->datum(), getTourDauer->wert().toInt(), m_zsonZras}, o);
    if (!r.ok) {
        glMeldung(r.meldung);
        switch (r.feld) {
        case vz::buch::Tourfeld::Tour: getTour->setFocus(); break;
        case vz::buch::Tourfeld::Datum: getDatum->setFocus(); break;
        case vz::buch::Tourfeld::Von: Getzeit[0]->Getzeit1->setFocus(); break;
        case vz::buch::Tourfeld::Personen: butPersonenHinzufuegen->setFocus(); break;
        default: break;
        }
        return false;
    }
    for (const QString &h : r.hinweise)
        glMeldung(h);
    // Runs only after a successful booking, and resets m_tourRechnenOk as well, so the next
    // booking has to calculate again.
    maskeLeeren();
    glMeldung(QStringLiteral("Die Buchungen wurden gespeichert"));
    getTour->setFocus();
    maskeendis();
    gridTour->setEnabled(true);
    butTourRechnen->setEnabled(true);
    // Goes on to the next batch row. Its result is ignored on purpose of the return value: the
    // booking just made stays a success even if the batch has no further row.
    if (m_nurdauer)
        mob_tour_lesen();
    return true;
}

// Loads the next row of the batch. It returns false on an error or when no row is left, and true
// as soon as there is a row to work on, even if its tour still has to be picked.
bool vetourbuch::mob_tour_lesen()
{
    // The old row is dropped first, so a failed read can't leave it behind to be booked a second
    // time.
    m_stapelzeile.reset();
    m_stapelOhneTour = false;
    auto zeile = vz::buch::stapeltourLesen(*datensitzung(), m_stapel);
    if (!zeile) {
        glMeldung(zeile.error().text);
        return false;
    }
    if (!zeile->has_value()) {
        glMeldung(QStringLiteral("Es sind keine weiteren Touren für diesen Stapel vorhanden!"));
        return false;
    }
    m_stapelzeile = **zeile;
    getTour->setText(m_stapelzeile->tour_nr);
    auto kopf = vz::buch::tourkopfLesen(*datensitzung(), m_stapelzeile->tour_nr);
    if (!kopf || !kopf->gefunden) {
        glMeldung(QStringLiteral("Tour aus Stapel kann nicht gelesen werden: Tour Nr.:") + m_stapelzeile->tour_nr.trimmed());
        m_stapelOhneTour = true;
        // The field still shows the number from the row, but without a key tourNr() is empty, so
        // the unreadable tour isn't passed to the booking.
        getTour->schluesselLeeren();
        return true;
    }
    // The key is filled to 10 characters: tour "123" is followed by seven blanks.
    getTour->setSchluessel(kopf->tour_nr.leftJustified(10));
    getTour->setText(kopf->tour_nr + QStringLiteral(" - ") + kopf->bez);
    stapeltourUebernehmen(*kopf);
    return true;
}

// Fills the form from the current batch row, with the header supplying only the tour itself.
// m_stapelzeile must be set, which both callers make sure of.
void vetourbuch::stapeltourUebernehmen(const vz::buch::Tourkopf &kopf)
{
    m_stapelOhneTour = false;
    getDatum->setDatum(m_stapelzeile->datum);
    // Whether the row's value counts as hours or minutes depends on the installation switch; from
    // here on the form works in minutes.
    const int minuten =
        vz::buch::stapelminuten(m_stapelzeile->std, vz::istInstallation(vz::Installation::StapelInStunden));
    getTourDauer->setWert(minuten);
    getTourDauerStd->setText(stunden(minuten));
    // With the team number cleared, tourkopflesen doesn't load the tour's standard team; the
    // persons and vehicles come from the row instead.
    vz::buch::Tourkopf ohneTeam = kopf;
    ohneTeam.tepe_nr.clear();
    tourkopflesen(ohneTeam);
    // Without this the people and vehicles of the tour booked before would be booked again with
    // this one. Each refusal from here on ends the takeover after its message.
    if (!gelungen(m_tour->leeren()))
        return;
    for (const QString &p : std::as_const(m_stapelzeile->personen))
        if (!gelungen(m_tour->personHinzufuegen(p).status()))
            return;
    for (const auto &[art, nr] : std::as_const(m_stapelzeile->fahrzeuge))
        if (!gelungen(m_tour->fahrzeugHinzufuegen(art, nr).status()))
            return;
    // Only a start value: zeilenLesen replaces it with the sum of the lines, so it stands only if
    // that read fails.
    m_summe = minuten;
    zeilenLesen();
    maskeendis();
    zeitwertefuellen();
}

// Refuses to leave while the batch has open tours. A failed check counts as open, so the form
// stays in that case too.
bool vetourbuch::abbrechen()
{
    if (m_nurdauer) {
        auto offen = vz::buch::stapelOffen(*datensitzung(), m_stapel);
        if (!offen || *offen) {
            glMeldung(QStringLiteral("Es sind noch Touren aus dem Stapel vorhanden.\nBitte buchen Sie erst diese Stapel, "
                                     "bevor Sie das Programm beenden!"));
            return false;
        }
    }
    return Verlassen();
}

bool vetourbuch::QueryUnload()
{
    return frmbasisform::QueryUnload();
}

// Adds single persons (choice 1) or a whole team (any other choice but 0, which ends here). The
// selection forms answer through ToAwKey.
void vetourbuch::personenHinzufuegen()
{
    const int wahl = vz::kl::teampers(this);
    if (wahl == 0)
        return;
    // Emptied beforehand so that a selection form closed without an answer doesn't leave an older
    // key to be read as the choice, and again afterwards so the answer isn't taken up by a later
    // reader.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (wahl == 1) {
        vz::kl::oeffneForm(QStringLiteral("topersawneu"), {true, 3});
        const QString auswahl = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
        // The answer strings the numbers together in 10 characters each: 30 characters are three
        // persons, at 0, 10 and 20. The first refusal ends the loop, but persons already added
        // stay.
        for (qsizetype i = 0; i < auswahl.size(); i += 10)
            if (!gelungen(m_tour->personHinzufuegen(auswahl.mid(i, 10)).status()))
                break;
    } else {
        vz::kl::oeffneForm(QStringLiteral("totepeawneu"), {3});
        const QString team = ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
        if (!team.isEmpty())
            gelungen(m_tour->teamlesen(team, m_kopf.tefm_nr));
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    // The new persons need their time values for the day, and a first person may free the tour
    // controls.
    zeitwertefuellen();
    maskeendis();
}

void vetourbuch::personEntfernen()
{
    const int zeile = gridPersonen->currentRow();
    auto personen = m_tour->personen();
    if (personen && zeile >= 0 && zeile < personen->size()) {
        // The grid row gives the person, and the record is then found by its number, so the
        // cursor's order doesn't matter. The number in the cursor is trimmed for the comparison.
        vz::db::Cursor *c = datensitzung()->cursor(QStringLiteral("curPersonen"));
        for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip())
            if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == personen->at(zeile).pers_nr) {
                gelungen(c->remove());
                break;
            }
    }
    maskeendis();
}

// Works like personenHinzufuegen, with vehicles or a vehicle team.
void vetourbuch::fahrzeugeHinzufuegen()
{
    const int wahl = vz::kl::teamfuma(this);
    if (wahl == 0)
        return;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (wahl == 1) {
        vz::kl::oeffneForm(QStringLiteral("tofumaaw"), {true, 3, QStringLiteral("A")});
        const QString auswahl = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
        // Each vehicle takes 21 characters, one for the kind and 20 for the number: 42 characters
        // are two vehicles, at 0 and 21. A single character left at the end is ignored.
        for (qsizetype i = 0; i + 1 < auswahl.size(); i += 21)
            if (!gelungen(m_tour->fahrzeugHinzufuegen(auswahl.mid(i, 1), auswahl.mid(i + 1, 20)).status()))
                break;
    } else {
        vz::kl::oeffneForm(QStringLiteral("totefmawneu"), {3});
        const QString team = ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
        if (!team.isEmpty())
            gelungen(m_tour->teamfahrzeugfuellen(team));
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    // Vehicles play no part in the conditions of maskeendis, so drawing the grids is enough.
    gridsFuellen();
}

void vetourbuch::fahrzeugEntfernen()
{
    const int zeile = gridFahrzeuge->currentRow();
    vz::db::Cursor *c = datensitzung()->cursor(QStringLiteral("curFuma"));
    int n = 0;
    // Finds the record by counting, so the cursor has to run in the order in which the grid shows
    // the vehicles. With no row selected the index is -1 and nothing is removed.
    for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip(), ++n)
        if (n == zeile) {
            gelungen(c->remove());
            break;
        }
    gridsFuellen();
}

// Opens the day view for the selected person, or without arguments if none is selected. With no
// valid date it takes yesterday. The time values are read again afterwards, as they may have
// changed meanwhile.
void vetourbuch::tagesuebersicht()
{
    const QDate d = getDatum->datum().isValid() ? getDatum->datum() : vz::Clock::today().addDays(-1);
    auto personen = m_tour->personen();
    const int zeile = gridPersonen->currentRow();
    if (personen && zeile >= 0 && zeile < personen->size())
        vz::kl::oeffneForm(QStringLiteral("vepersta"), {personen->at(zeile).pers_nr.leftJustified(10), d});
    else
        vz::kl::oeffneForm(QStringLiteral("vepersta"));
    zeitwertefuellen();
}

// Draws all three grids from m_tour. A list that can't be read leaves its grid as it is, and the
// tour grid needs both lines and vehicles, since its columns depend on the vehicles.
void vetourbuch::gridsFuellen()
{
    // Keeps dauerGeaendert from taking the cells set here for user input; it has to be reset at
    // the end, or later edits would be ignored.
    m_gridFuellen = true;
    auto personen = m_tour->personen();
    auto fahrzeuge = m_tour->fahrzeuge();
    auto zeilen = m_tour->zeilen();
    if (personen) {
        gridPersonen->setRowCount(int(personen->size()));
        for (int i = 0; i < personen->size(); ++i) {
            const vz::buch::Tourperson &p = personen->at(i);
            const QStringList werte{p.name, p.uk, QString(), QString(), QString::number(p.soll, 'f', 2),
                                    QString::number(p.ist, 'f', 2), QString::number(p.fehl, 'f', 2),
                                    QString::number(p.saldo, 'f', 2)};
            for (int s = 0; s < werte.size(); ++s)
                gridPersonen->setItem(i, s, zelle(werte.at(s)));
        }
    }
    if (fahrzeuge) {
        gridFahrzeuge->setRowCount(int(fahrzeuge->size()));
        for (int i = 0; i < fahrzeuge->size(); ++i) {
            gridFahrzeuge->setItem(i, 0, zelle(fahrzeuge->at(i).fuma_nr));
            gridFahrzeuge->setItem(i, 1, zelle(fahrzeuge->at(i).bez));
        }
    }
    if (zeilen && fahrzeuge) {
        // time span, duration, a column per vehicle (at most five), then the texts
        const int fz = int(qMin<qsizetype>(fahrzeuge->size(), 5));
        QStringList kopf{QStringLiteral(" Zeit"), QStringLiteral("Dauer ")};
        // The number of columns follows the vehicles: with two there are 2 + 2 + 6 = 10.
        // dauerGeaendert relies on this order.
        for (int n = 0; n < fz; ++n)
            kopf << fahrzeuge->at(n).fuma_nr;
        kopf << QStringLiteral(" Text") << u' ' + ProjektUmgebung().text("labObje").trimmed()
             << QStringLiteral(" Ortsteil") << QStringLiteral(" Straße") << QStringLiteral(" Kostenstelle")
             << QStringLiteral(" Tätigkeit");
        // Also removes the headers, so they are set again after the column count.
        gridTour->clear();
        gridTour->setColumnCount(int(kopf.size()));
        gridTour->setHorizontalHeaderLabels(kopf);
        gridTour->setRowCount(int(zeilen->size()));
        for (int i = 0; i < zeilen->size(); ++i) {
            const Tourzeile &z = zeilen->at(i);
            int s = 0;
            gridTour->setItem(i, s++, zelle(z.zeit));
            gridTour->setItem(i, s++, zelle(QString::number(z.dauer), true));
            for (int n = 0; n < fz; ++n)
                gridTour->setItem(i, s++, zelle(QString::number(z.fumadauer[std::size_t(n)]), true));
            for (const QString &t : {z.bez, z.objebez, z.ortsbez, z.strabez, z.kostbez, z.aartbez})
                gridTour->setItem(i, s++, zelle(t));
        }
    }
    m_gridFuellen = false;
}

// Takes an edited duration into the lines. Column 1 is the line's duration, columns 2 to fz + 1
// are the vehicles, and the time and text columns are passed over.
void vetourbuch::dauerGeaendert(int zeile, int spalte)
{
    if (m_gridFuellen || spalte < 1)
        return;
    auto zeilen = m_tour->zeilen();
    auto fahrzeuge = m_tour->fahrzeuge();
    if (!zeilen || !fahrzeuge || zeile >= zeilen->size())
        return;
    const int fz = int(qMin<qsizetype>(fahrzeuge->size(), 5));
    if (spalte > fz + 1)
        return;
    // Text that is not a whole number gives 0.
    const int neu = gridTour->item(zeile, spalte)->text().toInt();
    Tourzeile &z = (*zeilen)[zeile];
    const int alt = z.dauer;
    if (spalte == 1) {
        // vehicle minutes still equal to the old duration follow
        for (int &f : z.fumadauer)
            if (f == alt)
                f = neu;
        z.dauer = neu;
    } else {
        // Vehicle columns start at 2, so column 3 is the second vehicle, index 1. These minutes
        // don't count towards the sum.
        z.fumadauer[std::size_t(spalte - 2)] = neu;
    }
    // a refused change leaves the lines and their sum as they were; the grid shows them again
    if (gelungen(m_tour->zeilenSetzen(*zeilen))) {
        // With a sum of 480, a change from 60 to 90 gives 510; zeitenrechnen then colours it
        // against the working minutes.
        if (spalte == 1)
            m_summe += neu - alt; // the sum moves by the difference
        zeitenrechnen();
    }
    gridsFuellen();
}

void vetourbuchAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vetourbuch"), [](const QVariantList &) {
        // The form lives on the stack for exactly as long as the modal run, and is created anew at
        // each opening.
        vetourbuch form;
        vz::ui::formRunner().runModal(form);
    });
}
