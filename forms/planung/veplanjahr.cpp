/*
 * Shows one year as a grid of day cells, paints the plans of one order and activity into it and
 * books new ones. The lookups set the padded keys cAuftNr and cAartNr; finden then checks the
 * order and lets PlanungenAnzeigen repaint. KalenderZeigen draws the weekend and holiday marks
 * separately, so plans can change without rereading the holidays. Mouse actions on the grid fill
 * the two date fields, from which Buchen makes either one plan or, with a profile chosen, a
 * series. m_gemalt and m_beide record the cells that must be reset before the next drawing.
 */
#include "forms/planung/veplanjahr.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/zsontag.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/planserie.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QString datumText(const QDate &d)
{
    // An invalid date gives empty text.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

veplanjahr::veplanjahr(const QVariantList &argumente, QWidget *parent)
    : frmstammdaten(QStringLiteral("veplanjahr"), parent)
{
    setObjectName(QStringLiteral("veplanjahr"));
    cProgrammname = QStringLiteral("veplanjahr");
    setWindowTitle(QStringLiteral("Planung Jahr"));
    setModal(true);
    cursorfuellenininit = false;
    // The keys are cut and then padded to fixed widths, 20 for the order and 10 for the activity.
    // A missing argument becomes all blanks, which is why emptiness is tested on the trimmed text
    // and queries get the key without trailing blanks.
    cAuftNr = vz::db::padText(QStringView(argumente.value(0).toString()).left(20), 20);
    cAartNr = vz::db::padText(QStringView(argumente.value(1).toString()).left(10), 10);
    auto &c = DataEnvironment().cursors();
    c = {vz::kl::tabellenObjekt("info", "info", "", true),
         vz::kl::tabellenObjekt("auftkopf", "auftkopf", "auftkopf_1", true),
         vz::kl::tabellenObjekt("auftplan", "auftplan", "auftplan_1", false),
         vz::kl::tabellenObjekt("aart", "aart", "aart_1", true),
         vz::kl::tabellenObjekt("firm", "firm", "", true),
         vz::kl::tabellenObjekt("obje", "obje", "obje_1", true),
         vz::kl::tabellenObjekt("pers", "pers", "pers_1", true),
         vz::kl::tabellenObjekt("tepekopf", "tepekopf", "tepekopf_1", true),
         vz::kl::tabellenObjekt("planprof", "planprof", "planprof_1", false),
         vz::kl::tabellenObjekt("zkal", "zkal", "zkal_1", true)};
    InitialSelectedAlias = QStringLiteral("auftplan");
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();
    aufbauen();
}

veplanjahr::~veplanjahr() = default;

void veplanjahr::aufbauen()
{
    auto beschriftung = [this](const QString &text, int x, int y, int breite) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(x, y, breite, 20);
        return l;
    };
    auto suchen = [this](const char *klasse, const char *name, int x, int y, int breite) {
        vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(x, y, breite, 22);
        return f;
    };
    beschriftung(QStringLiteral(" Planung "), 10, 4, 80);
    beschriftung(QStringLiteral("Auftrag"), 10, 26, 70);
    getAuftrag = suchen("suchenauftragtext", "getAuftrag", 84, 24, 420);
    // The form's handler stands in for the lookup's own one and calls klassenKlicken itself;
    // without that call nothing would be looked up.
    getAuftrag->eigenesKlicken = [this](int modus) { return auftragGewaehlt(modus); };
    beschriftung(QStringLiteral("Tätigkeit"), 10, 52, 70);
    getAart = suchen("suchenaart", "getAart", 84, 50, 300);
    getAart->eigenesKlicken = [this](int modus) { return aartGewaehlt(modus); };
    chkAlle = new QCheckBox(QStringLiteral("Alle Tätigkeiten"), this);
    chkAlle->setObjectName(QStringLiteral("chkAlle"));
    chkAlle->setToolTip(QStringLiteral("Alle Tätigkeiten für diesen Auftrag"));
    chkAlle->setGeometry(394, 50, 120, 22);
    chkAlle->setEnabled(false);
    beschriftung(QStringLiteral("Betrieb"), 10, 78, 70);
    getFirm = suchen("suchenfirm", "getFirm", 84, 76, 300);

    beschriftung(QStringLiteral(" Verantwortlich "), 530, 4, 120);
    beschriftung(QStringLiteral("Verantw."), 530, 26, 60)->setToolTip(QStringLiteral("Verantwortlicher Mitarbeiter"));
    getPers = suchen("suchenpers", "getPers", 594, 24, 290);
    getPers->setToolTip(QStringLiteral("Verantwortlicher Mitarbeiter"));
    beschriftung(QStringLiteral("Team"), 530, 52, 60);
    getTeam = suchen("suchentepekopf", "getTeam", 594, 50, 290);

    beschriftung(QStringLiteral(" Zeitraum "), 10, 104, 80);
    beschriftung(QStringLiteral("von"), 10, 126, 30);
    getVonDatum = new getdatumkalender(this);
    getVonDatum->setObjectName(QStringLiteral("getVonDatum"));
    getVonDatum->setGeometry(44, 124, 120, 24);
    beschriftung(QStringLiteral("bis"), 176, 126, 30);
    getBisDatum = new getdatumkalender(this);
    getBisDatum->setObjectName(QStringLiteral("getBisDatum"));
    getBisDatum->setGeometry(206, 124, 120, 24);
    cboProfil = new QComboBox(this);
    cboProfil->setObjectName(QStringLiteral("cboProfil"));
    cboProfil->setGeometry(340, 124, 220, 24);
    // Lets eventFilter see the Delete key, by which a chosen profile is deselected again.
    cboProfil->installEventFilter(this);
    // `activated` is sent for a choice by the user only. Setting the index in code, as
    // profileLesen and the Delete key do, leaves the date fields alone.
    connect(cboProfil, &QComboBox::activated, this, [this](int) { profilGewaehlt(); });
    butNeu = new cmdbutton(this);
    butNeu->setObjectName(QStringLiteral("butNeu"));
    butNeu->setCaption(QStringLiteral("+"));
    butNeu->setToolTip(QStringLiteral("Neuen Datensatz anlegen"));
    butNeu->setGeometry(564, 124, 26, 24);
    butNeu->setEnabled(false);
    butNeu->setClick([this](bool) { NeuesProfil(); });

    beschriftung(QStringLiteral("Jahr"), 610, 126, 30);
    auto *spinner = new jahresspinner(this);
    getSpnJahr = spinner;
    getSpnJahr->setObjectName(QStringLiteral("getSpnJahr"));
    getSpnJahr->setGeometry(644, 124, 70, 24);
    // The three hooks of the year field work together: entering records the year, stepping
    // redraws, and leaving redraws if the year differs from the recorded one. Leaving is never
    // refused.
    spinner->betreten = [this] { m_jahrBeimBetreten = jahr(); };
    spinner->geschritten = [this](int schritte) { jahrGeschritten(schritte); };
    getSpnJahr->zusatzValid = [this] {
        jahrVerlassen();
        return true;
    };

    raster = new jahresraster(this);
    raster->setObjectName(QStringLiteral("box3dJahr"));
    raster->move(10, 158);
    raster->installEventFilter(this);
    raster->setMouseTracking(false);
    // All 12 x 31 cells are prepared, including days such as 30 February, because the same cells
    // serve every year and 29 February comes and goes.
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t) {
            zsontag *z = raster->zelle(m, t);
            // the marks let the mouse through to the cell below them
            for (labfuehrungstext *l : {z->labSaSo, z->labFe})
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
            z->labSaSo->setForeColor(QColor(128, 128, 128));
            z->labFe->setForeColor(QColor(127, 0, 0));
        }

    // The buttons are placed from the grid's actual height, so the grid has to exist before this
    // point.
    const int unten = raster->y() + raster->height() + 12;
    auto knopf = [this, unten](const char *name, const QString &caption, int x) {
        auto *k = new cmdbutton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(caption);
        k->setGeometry(x, unten, 100, 26);
        return k;
    };
    butBuchen = knopf("butBuchen", QStringLiteral("\\<Buchen"), 10);
    butBuchen->setClick([this](bool) { Buchen(); });
    butTabelle = knopf("butTabelle", QStringLiteral("\\<Tabelle"), 116);
    butTabelle->setClick([this](bool) { Tabelle(); });
    butVerlassen = knopf("butVerlassen", QStringLiteral("\\<Verlassen"), raster->x() + raster->width() - 100);
    butVerlassen->setClick([this](bool) { VerlassenKlick(); });
    // At least 894 wide, since the fields at the upper right end at 594 + 290 = 884 and need a
    // margin of 10, even if the grid is narrower.
    resize(std::max(raster->x() + raster->width() + 10, 894), unten + 36);
}

QDate veplanjahr::vonDatum() const
{
    return getVonDatum->getDatum->datum();
}

QDate veplanjahr::bisDatum() const
{
    return getBisDatum->getDatum->datum();
}

int veplanjahr::jahr() const
{
    return int(getSpnJahr->value());
}

bool veplanjahr::Init()
{
    // 1.2, 1.3: the date fields, the new-profile button, works and today
    getVonDatum->setEnabled(true);
    getBisDatum->setEnabled(true);
    // Only the user number "*" may create new profiles from here.
    butNeu->setEnabled(ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed() == u"*");
    dDatum = vz::Clock::today();
    getVonDatum->getDatum->setDatum(dDatum);
    getBisDatum->getDatum->setDatum(dDatum);
    if (!frmstammdaten::Init())
        return false;
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    // Buchen tests the same status again, so a direct call without the button is refused too.
    butBuchen->setEnabled(nStatus == 2);
    const auto s = datensitzung();
    if (!s)
        return false;
    // Creates the plan's working cursors in this session; the dialog does not open if that fails.
    if (const vz::db::Status st = plan_TempPlanCreate(*s); !st) {
        glDatenfehler(st.error());
        return false;
    }
    // The first row of `firm` is preset as the works; an empty table leaves the field blank.
    if (vz::db::Cursor *firm = cursor(QStringLiteral("firm")); firm && firm->first().ok() && firm->onRow()) {
        getFirm->setSchluessel(firm->text("firm_nr"));
        getFirm->Refresh();
    }
    profileLesen();
    // The field, the recorded year and the drawn calendar start with the same year, so leaving the
    // field unchanged causes no redraw.
    getSpnJahr->setWert(dDatum.year());
    m_jahrBeimBetreten = dDatum.year();
    KalenderZeigen(dDatum.year());
    // 1.6, 1.7: the order, and its activity when it has one
    if (!cAuftNr.trimmed().isEmpty()) {
        getAuftrag->setSchluessel(cAuftNr);
        getAuftrag->Refresh();
        // The activity stored with the order replaces one passed as an argument. Plans are painted
        // at this point only if the order has such an activity.
        const auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"aart_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                              {vz::db::trimRight(cAuftNr)}));
        if (!r)
            glDatenfehler(r.error());
        else if (!r->rows.isEmpty() && !r->rows.front().front().toString().trimmed().isEmpty()) {
            cAartNr = vz::db::padText(QStringView(r->rows.front().front().toString()).left(10), 10);
            getAart->setSchluessel(cAartNr);
            getAart->Refresh();
            PlanungenAnzeigen(cAuftNr, jahr());
        }
    }
    return true;
}

void veplanjahr::profileLesen()
{
    cboProfil->clear();
    const auto s = datensitzung();
    if (!s)
        return;
    const auto r =
        s->query(vz::db::Query(QStringLiteral("SELECT \"bez\", \"prof_nr\" FROM {planprof} ORDER BY \"vz_recno\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // The name is shown and the profile number kept as item data; profilGewaehlt and Buchen query
    // by that number.
    for (const auto &z : r->rows)
        cboProfil->addItem(vz::db::trimRight(z.at(0).toString()), vz::db::trimRight(z.at(1).toString()));
    // Filling a combo box selects its first entry by itself. Index -1 takes that back, because a
    // selected profile would turn the next booking into a series.
    cboProfil->setCurrentIndex(-1);
}

// Redraws weekend and holiday marks for a year and leaves the plans to PlanungenAnzeigen. If the
// holidays cannot be read, the error is reported and the year is drawn without them; weekends are
// still counted.
void veplanjahr::KalenderZeigen(int pnJahr)
{
    mdZkal.clear();
    if (const auto s = datensitzung()) {
        if (auto tage = jahresFeiertage(*s, pnJahr))
            mdZkal = *tage;
        else
            glDatenfehler(tage.error());
    }
    // the marks drawn before go
    for (zsontag *z : std::as_const(m_beide)) {
        // Cells with both marks had them moved apart. They are centred again before the new year
        // is drawn, as the same cell may then carry just one mark.
        z->labSaSo->setAlignment(Qt::AlignCenter);
        z->labFe->setAlignment(Qt::AlignCenter);
    }
    m_beide.clear();
    raster->jahrZeigen(pnJahr, mdZkal);
    nAnzahlSaSo = 0;
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t) {
            const QDate d(pnJahr, m, t);
            // Skips days the month lacks: 29 February counts in 2024 but not in 2023.
            if (!QDate::isValid(pnJahr, m, t))
                continue;
            zsontag *z = raster->zelle(m, t);
            // Qt numbers the days from Monday = 1, so Saturday (6) and Sunday (7) pass.
            const bool wochenende = d.dayOfWeek() >= Qt::Saturday;
            const bool feiertag = mdZkal.contains(d);
            if (wochenende && feiertag) {
                // both marks, side by side
                z->labSaSo->setVisible(true);
                z->labSaSo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                z->labFe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_beide.append(z);
            }
            // Counts marks, not days: a holiday on a Sunday adds 2.
            nAnzahlSaSo += (wochenende ? 1 : 0) + (feiertag ? 1 : 0);
        }
}

// Paints the order's plans for the activity in cAartNr. The old cells are cleared before anything
// can fail, so after an error the grid is empty and does not show another order's plans. Plans
// come in order of their number, so where two overlap the higher one paints last; such a cell is
// then listed in m_gemalt and counted in nAnzahl once for each plan.
void veplanjahr::PlanungenAnzeigen(const QString &pcAuftNr, int pnJahr)
{
    for (zsontag *z : std::as_const(m_gemalt))
        z->leeren();
    m_gemalt.clear();
    nAnzahl = 0;
    const auto s = datensitzung();
    if (!s)
        return;
    const auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"aart_nr\", \"vonplandat\", \"bisplandat\", "
                                                         "\"planstatus\", \"text\" FROM {auftplan} WHERE \"auft_nr\" = ? "
                                                         "ORDER BY \"plan_nr\""),
                                          {vz::db::trimRight(pcAuftNr)}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    for (const auto &z : r->rows) {
        // Tested inside the loop, so the message comes only when the order has plans. It appears
        // once, at the first row, because the method then returns.
        if (cAartNr.trimmed().isEmpty()) {
            glMeldung(QStringLiteral("Sie müssen eine Tätigkeit auswählen!"));
            return;
        }
        // Both sides lose their trailing blanks, since cAartNr is padded to ten characters.
        if (vz::db::trimRight(z.at(0).toString()) != vz::db::trimRight(cAartNr))
            continue;
        const auto farbe = vz::plan::planStatusfarbe(z.at(3).toInt());
        const QString text = glMemofilter(z.at(4).toString()).left(90);
        // A cell is found by month and day alone, so the days must lie in the year shown; pnJahr
        // is passed to planTage for that reason.
        for (const QDate &tag : vz::plan::planTage(z.at(1).toDate(), z.at(2).toDate(), pnJahr)) {
            zsontag *zelle = raster->zelle(tag.month(), tag.day());
            zelle->ganzMalen(QColor(farbe.r, farbe.g, farbe.b), datumText(tag) + QStringLiteral("  ") + text);
            const QString wer = datumText(tag) + QStringLiteral("  ") + vz::db::trimRight(pcAuftNr);
            // Both halves of the day get the same text, date and order number, for instance
            // "01.03.2024  4711".
            zelle->Zsonhalbtag1->cWerBinIch = wer;
            zelle->Zsonhalbtag2->cWerBinIch = wer;
            m_gemalt.append(zelle);
            ++nAnzahl;
        }
    }
}

// Positions `auftkopf` on the current order and repaints its plans. A blank number is not sought
// and goes straight to the message. When nothing is found, the grid keeps what it showed; a failed
// seek reports its error first and then the message as well.
bool veplanjahr::finden()
{
    vz::db::Cursor *kopf = cursor(QStringLiteral("auftkopf"));
    bool gefunden = false;
    if (kopf && !cAuftNr.trimmed().isEmpty()) {
        const auto r = kopf->seek(cAuftNr);
        if (!r)
            glDatenfehler(r.error());
        gefunden = r && *r;
    }
    if (!gefunden) {
        glMeldung(QStringLiteral("Auftrag konnte nicht gefunden werden!"));
        return false;
    }
    PlanungenAnzeigen(cAuftNr, jahr());
    Refresh();
    return true;
}

// Sets the "von" field for pnVonBis 1 and the "bis" field for any other value. The point is in
// form coordinates. Where no date lies under it, the fields keep their values, so a drag across a
// gap does no harm to the range.
void veplanjahr::VonBisDatum(int pnX, int pnY, int pnVonBis)
{
    const auto d = raster->datumBei(QPoint(pnX, pnY), this, jahr());
    if (!d)
        return;
    (pnVonBis == 1 ? getVonDatum : getBisDatum)->getDatum->setDatum(*d);
}

bool veplanjahr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == raster) {
        // the grid area where no cell is (days a month lacks, the gaps)
        const auto punkt = [this](QEvent *e) {
            // Converted by way of the global position, because the event's own position refers to
            // the grid while VonBisDatum expects form coordinates.
            return mapFromGlobal(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Pressing sets "von" alone; "bis" follows with each move and finally on release. A
            // plain click without dragging therefore puts the same day into both fields.
            VonBisDatum(punkt(event).x(), punkt(event).y(), 1);
            return true;
        case QEvent::MouseMove:
            // Movement counts only with the left button held, otherwise passing over the grid
            // would change the end date.
            if (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)
                VonBisDatum(punkt(event).x(), punkt(event).y(), 2);
            return true;
        case QEvent::MouseButtonRelease:
            VonBisDatum(punkt(event).x(), punkt(event).y(), 2);
            return true;
        default:
            break;
        }
    }
    if (watched == cboProfil && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Without a profile Buchen makes a single plan from the two dates; swallowing the key
        // keeps the combo box from handling it too.
        cboProfil->setCurrentIndex(-1);
        return true;
    }
    return frmstammdaten::eventFilter(watched, event);
}

// Takes over the order from the lookup. If it has an activity, that one replaces the activity
// selected so far; if not, the earlier choice stays and the repaint uses it. The return value is
// the lookup's own answer, whatever finden reports.
bool veplanjahr::auftragGewaehlt(int modus)
{
    const bool antwort = getAuftrag->klassenKlicken(modus);
    // klassenKlicken must have run before, as it produces the result asked for here. Without a hit
    // the key becomes 20 blanks, so the former order cannot be booked by mistake and finden shows
    // its message.
    cAuftNr = getAuftrag->zuletztGefunden() && !getAuftrag->schluesselLeer()
                  ? vz::db::padText(QStringView(getAuftrag->schluesselText()).left(20), 20)
                  : QString(20, u' ');
    if (getAuftrag->zuletztGefunden()) {
        if (vz::db::Cursor *kopf = cursor(QStringLiteral("auftkopf")); kopf && kopf->onRow()
            && !kopf->trimmedText("aart_nr").isEmpty()) {
            getAart->setEnabled(true);
            cAartNr = vz::db::padText(QStringView(kopf->text("aart_nr")).left(10), 10);
            getAart->setSchluessel(cAartNr);
            getAart->Refresh();
        }
    }
    finden();
    return antwort;
}

bool veplanjahr::aartGewaehlt(int modus)
{
    const bool antwort = getAart->klassenKlicken(modus);
    // An activity not found leaves cAartNr and the painted plans as they were.
    if (getAart->zuletztGefunden() && !getAart->schluesselLeer()) {
        cAartNr = vz::db::padText(QStringView(getAart->schluesselText()).left(10), 10);
        finden();
    }
    return antwort;
}

void veplanjahr::profilGewaehlt()
{
    const auto s = datensitzung();
    if (!s || cboProfil->currentIndex() < 0)
        return;
    // Takes the first row by record number, the same one that Buchen uses for the series, so dates
    // and pattern come from one row.
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"vondat\", \"bisdat\" FROM {planprof} WHERE \"prof_nr\" = ? ORDER BY \"vz_recno\""),
        {cboProfil->currentData().toString()}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    getVonDatum->getDatum->setDatum(r->rows.front().at(0).toDate());
    getBisDatum->getDatum->setDatum(r->rows.front().at(1).toDate());
}

void veplanjahr::jahrGeschritten(int schritte)
{
    // down: marks and plans at once; up: the plans, the marks on leaving
    if (schritte < 0) {
        m_jahrBeimBetreten = jahr();
        KalenderZeigen(jahr());
    }
    PlanungenAnzeigen(cAuftNr, jahr());
}

void veplanjahr::jahrVerlassen()
{
    if (jahr() == m_jahrBeimBetreten)
        return;
    m_jahrBeimBetreten = jahr();
    KalenderZeigen(jahr());
    PlanungenAnzeigen(cAuftNr, jahr());
}

// Text of the order for the booking. A failed query gives empty text without a message, so it does
// not stop the booking.
QString veplanjahr::auftragText() const
{
    const auto s = datensitzung();
    if (!s)
        return {};
    const auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"text\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                          {vz::db::trimRight(cAuftNr)}));
    if (!r || r->rows.isEmpty())
        return {};
    return r->rows.front().front().toString();
}

// Collects the fields, has them checked, builds the rows and stores them in one call. Without a
// profile that is one row from "von" to "bis"; with one it is a row for each day of the series,
// each starting and ending on that day, so four days give four plans. Every failure returns false
// before anything is painted.
bool veplanjahr::Buchen()
{
    if (nStatus != 2)
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::plan::Buchung b;
    // Emptied lookups are passed as empty strings, not as the last key kept in a member, so that
    // planBuchenPruefen can notice a missing entry.
    b.auft_nr = getAuftrag->schluesselLeer() ? QString() : cAuftNr;
    b.aart_nr = getAart->schluesselLeer() ? QString() : getAart->schluesselText();
    b.firm_nr = getFirm->schluesselLeer() ? QString() : getFirm->schluesselText();
    b.anpers_nr = getPers->schluesselLeer() ? QString() : getPers->schluesselText();
    b.teamp_nr = getTeam->schluesselLeer() ? QString() : getTeam->schluesselText();
    b.user_nr = ProjektUmgebung().text(QStringLiteral("user_nr"));
    b.heute = vz::Clock::today();
    if (const QString fehler = vz::plan::planBuchenPruefen(b); !fehler.isEmpty()) {
        glMeldung(fehler);
        return false;
    }
    b.auftText = auftragText();
    // After the check the padded ten-character key takes the place of the lookup's text, and the
    // rows are built with it.
    b.aart_nr = cAartNr;
    QList<vz::db::RowValues> zeilen;
    if (cboProfil->currentIndex() < 0) {
        zeilen.append(vz::plan::planBuchenZeile(b, vonDatum(), bisDatum()));
    } else {
        const auto r = s->query(vz::db::Query(
            QStringLiteral("SELECT * FROM {planprof} WHERE \"prof_nr\" = ? ORDER BY \"vz_recno\""),
            {cboProfil->currentData().toString()}));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (r->rows.isEmpty()) {
            vz::ui::transientText().showAndWait(QStringLiteral("Nicht gefunden"));
            return false;
        }
        vz::db::RowValues profilzeile;
        // The row is turned into a map with lower-case field names, the form in which it is given
        // to ausZeile.
        for (int i = 0; i < r->fields.size(); ++i)
            profilzeile.insert(r->fields.at(i).name.toLower(), r->rows.front().at(i));
        // A series needs both ends of the period, as its days are computed between them.
        if (!vonDatum().isValid() || !bisDatum().isValid()) {
            glMeldung(QStringLiteral("Bitte geben Sie für die Serie den Zeitraum von und bis an!"));
            return false;
        }
        auto feiertage = vz::plan::planFeiertage(*s);
        if (!feiertage) {
            glDatenfehler(feiertage.error());
            return false;
        }
        const QList<QDate> tage =
            vz::plan::planprofil(vonDatum(), bisDatum(), vz::plan::Planprofil::ausZeile(profilzeile), *feiertage);
        // An empty series is reported here, so plan_Buchen is not called without rows.
        if (tage.isEmpty()) {
            glMeldung(QStringLiteral("Die Serie ergibt im Zeitraum von %1 bis %2 keinen Termin.")
                          .arg(datumText(vonDatum()), datumText(bisDatum())));
            return false;
        }
        for (const QDate &tag : tage)
            zeilen.append(vz::plan::planBuchenZeile(b, tag, tag));
    }
    const auto nummern = vz::plan::plan_Buchen(*s, zeilen);
    if (!nummern) {
        // nothing of the series is stored: grid and fields stay as they are
        glSpeicherfehlerMelden(nummern.error());
        return false;
    }
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    // Repaints from the table, so the grid shows the plans as they were stored.
    finden();
    return true;
}

void veplanjahr::Tabelle()
{
    QVariantList argumente{cAuftNr};
    // The activity is passed only when its lookup holds one; otherwise the table form gets the
    // order alone.
    if (!getAart->schluesselLeer())
        argumente.append(cAartNr);
    vz::kl::oeffneForm(QStringLiteral("stplangrid"), argumente);
    // Plans may have been changed in the table form, so the grid is read again after it closes.
    finden();
}

void veplanjahr::NeuesProfil()
{
    vz::kl::oeffneForm(QStringLiteral("stplanprofil"), {QStringLiteral("N"), QString()});
}

bool veplanjahr::VerlassenKlick()
{
    // Set before leaving, because veplanjahrAnmelden passes cReturn to the opener as the form's
    // result.
    cReturn = true;
    return Verlassen();
}

void veplanjahr::Unload()
{
    glKommentar(QString());
    frmstammdaten::Unload();
}

void veplanjahrAnmelden()
{
    vz::kl::formMitWertAnmelden(QStringLiteral("veplanjahr"), [](const QVariantList &argumente) {
        veplanjahr form(argumente);
        vz::ui::formRunner().runModal(form);
        // Read after the modal run and copied into the result while the form still exists; the
        // form is destroyed when the function returns.
        return QVariant(form.cReturn);
    });
}
