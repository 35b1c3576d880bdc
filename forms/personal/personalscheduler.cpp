/*
 * Shows persons as rows and their special days, on-call days or day models as one-day bars over a
 * range of years, and opens the planning form for a row or a drawn range. fuellenScheduler sets
 * style and window and calls fuellen, which reads the kinds of bars, makes the rows from m_liste
 * and has anzeigen and kalenderanzeigen add bars year by year. After planning, fuellen rebuilds
 * just the person's row. m_stamm holds the kinds and their texts for the current build; m_kontext
 * points to a local object of fuellen and is null outside it. While the page is hidden, a changed
 * selection is only noted and built when the page is shown.
 */
#include "forms/personal/personalscheduler.h"

#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/farbtext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QAbstractButton>
#include <QHash>

namespace {

const QColor kGruen(0, 255, 0);
const QColor kFeiertagsfarbe(255, 255, 128);
// Names the one staff cursor that zeitmodelleanzeigen opens once in the session and finds again on
// later calls.
const QString kPersAlias = QStringLiteral("curPlanPers");

QString datumText(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// A colour text "r,g,b"; green when it is empty or no colour.
QColor farbe(const QString &text)
{
    const std::optional<QColor> c = vz::ui::farbeAusText(text);
    return c ? *c : kGruen;
}

// The planning form that belongs to a display; anything but 2 and 3 gets the form for special
// days, matching the default in anzeigen.
const char *planungsform(int anzeige)
{
    switch (anzeige) {
    case 2:
        return "bermpers";
    case 3:
        return "bezmpers";
    default:
        return "befzpers";
    }
}

} // namespace

// A kind of bar of the build (special day, on-call day, day model): its
// colour and the text after the date in its bars' subtexts.
struct personalscheduler::Art {
    QColor farbe = kGruen;
    QString anhang;
    QHash<int, QString> texte; // the subtexts by day number, made once a build

    // The subtext of the kind's bar on a day: one text for all persons.
    const QString &text(int tag)
    {
        // Bars of many persons fall on the same day, so the text is put together once and looked
        // up after that. With day 24 December 2024 and the appendix "  Urlaub" it reads
        // "24.12.2024  Urlaub". A later insert may move the entries, so callers copy the returned
        // text at once.
        auto t = texte.find(tag);
        if (t == texte.end())
            t = texte.insert(tag, datumText(olescheduler::datumAusTagnummer(tag)) + anhang);
        return *t;
    }
};

// What one build needs to know about the kinds of bars, replaced as a whole by stammLesen.
// nachAufloesung points into ztag, so ztag must not change once modellArt has been used.
struct personalscheduler::Stamm {
    QHash<QString, Art> zson, rtag, ztag;
    Art ohneArt; // a special day of a kind not found: green, the date alone
    // display 3: the day model's kind of a resolution text; nullptr when it
    // gives no bar
    QHash<QString, Art *> nachAufloesung;
    // display 3 in a build: the day models of the person last resolved, over
    // all the build's windows at once (the windows of neighbouring years
    // overlap)
    QString aufgeloestFuer;
    // Entry i of aufgeloest belongs to the day i days after this date.
    QDate aufgeloestAb;
    QList<MtTagesmodell> aufgeloest;

    // The first ten characters of a resolution text are the day model's number; "T8" padded to ten
    // and followed by more text looks up "T8". A blank or unknown number is remembered as nullptr,
    // so it is not searched again.
    Art *modellArt(const QString &aufloesung)
    {
        auto a = nachAufloesung.constFind(aufloesung);
        if (a == nachAufloesung.constEnd()) {
            const QString modell = QStringView(aufloesung).left(10).trimmed().toString();
            const auto z = ztag.find(modell);
            a = nachAufloesung.insert(aufloesung, modell.isEmpty() || z == ztag.end() ? nullptr : &*z);
        }
        return *a;
    }
};

personalscheduler::personalscheduler(std::shared_ptr<vz::db::Session> sitzung, QWidget *parent)
    : QWidget(parent), m_stamm(std::make_unique<Stamm>()), m_sitzung(std::move(sitzung))
{
    setObjectName(QStringLiteral("personalscheduler"));
    labAnzeige = new labfuehrungstext(QStringLiteral("Anzeige"), this);
    labAnzeige->setObjectName(QStringLiteral("labAnzeige"));
    labAnzeige->setGeometry(4, 6, 50, 16);
    getoptAnzeige = new getoption(this);
    getoptAnzeige->setObjectName(QStringLiteral("getoptAnzeige"));
    getoptAnzeige->setCaption(1, QStringLiteral("Sondertage"));
    getoptAnzeige->setCaption(2, QStringLiteral("Rufbereitschaft"));
    getoptAnzeige->buttonHinzufuegen(QStringLiteral("Zeitvorgaben"));
    getoptAnzeige->setGeometry(56, 0, 330, 28);
    // Set before the signal is connected: setAnzeige uses the print panel and the scheduler, which
    // are created further down.
    getoptAnzeige->setWert(1);
    connect(getoptAnzeige, &getoption::bestaetigt, this, [this] { setAnzeige(getoptAnzeige->wert().toInt()); });

    labVon = new labfuehrungstext(QStringLiteral("Von"), this);
    labVon->setObjectName(QStringLiteral("labVon"));
    labVon->setGeometry(396, 6, 30, 16);
    getcboVonJahr = new getcbojahr(this);
    getcboVonJahr->setObjectName(QStringLiteral("getcboVonJahr"));
    getcboVonJahr->setGeometry(428, 2, 70, 22);
    labBis = new labfuehrungstext(QStringLiteral("bis"), this);
    labBis->setObjectName(QStringLiteral("labBis"));
    labBis->setGeometry(504, 6, 24, 16);
    getcboBisJahr = new getcbojahr(this);
    getcboBisJahr->setObjectName(QStringLiteral("getcboBisJahr"));
    getcboBisJahr->setGeometry(530, 2, 70, 22);
    // activated comes from a choice by the user, not from a value set by code, so filling the year
    // boxes does not start a build.
    connect(getcboVonJahr, &QComboBox::activated, this, [this](int) { fuellenScheduler(); });
    connect(getcboBisJahr, &QComboBox::activated, this, [this](int) { fuellenScheduler(); });

    Druckschedulervonbis1 = new druckschedulervonbis(this);
    Druckschedulervonbis1->setGeometry(610, 2, Druckschedulervonbis1->width(), Druckschedulervonbis1->height());
    Druckschedulervonbis1->setSchedulename(QStringLiteral("oleScheduler"));
    Druckschedulervonbis1->ckopfzeile = QStringLiteral("Personenübersicht");
    Druckschedulervonbis1->cdetailzeile = beschriftung();

    oleScheduler = new olescheduler(this);
    oleScheduler->setObjectName(QStringLiteral("oleScheduler"));
    oleScheduler->setDruckgeraet(&vz::kl::berichtsvorschauZeigen);
    // form start: style 13; 30 October of the year before the business year
    // to 31 December of the year after it
    oleScheduler->AddBarStyle(13, 0);
    oleScheduler->setDefaultStyle(13);
    const int jahr = vonJahr();
    oleScheduler->setZeitraum(QDate(jahr - 1, 10, 30), QDate(jahr + 1, 12, 31));
    // A double click plans from today with an open end; planen then passes no end date.
    connect(oleScheduler, &olescheduler::ListDblClick, this, [this](int zeile) {
        oleScheduler->stopTimer();
        planen(zeile, vz::Clock::today(), std::nullopt);
    });
    // A bar drawn with the mouse serves only as input of a date range. Bars added by the code also
    // arrive here and must be ignored, or a build would open planning forms.
    connect(oleScheduler, &olescheduler::BarAdded, this, [this](int zeile, int nr, bool mitMaus, bool) {
        if (!mitMaus)
            return;
        oleScheduler->stopTimer();
        const QDate von = olescheduler::datumAusTagnummer(oleScheduler->BarDateStart(zeile, nr));
        const QDate bis = olescheduler::datumAusTagnummer(oleScheduler->BarDateEnd(zeile, nr));
        // Both dates are read before this, as the bar number is of no use after the deletion. The
        // deletion comes before planen, which rebuilds the row and renumbers its bars.
        oleScheduler->DeleteTimeBar(zeile, nr);
        planen(zeile, von, bis);
    });
    connect(oleScheduler, &olescheduler::SetTips, this, [this](int, int zeile, int nr) {
        oleScheduler->setTipstext(oleScheduler->BarSubText(zeile, nr));
    });
    // The display can be chosen only while the page is shown; seiteGezeigt enables it.
    labAnzeige->setEnabled(false);
    getoptAnzeige->setEnabled(false);
    resize(960, 400);
}

personalscheduler::~personalscheduler() = default;

void personalscheduler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The upper 32 pixels belong to the controls. A height below that gives 0 and not a negative
    // one.
    oleScheduler->setGeometry(0, 32, width(), std::max(0, height() - 32));
}

// An empty or unreadable box gives 0 and so counts as the current year; bisJahr does the same.
int personalscheduler::vonJahr() const
{
    const int j = getcboVonJahr->wert().toInt();
    return j > 0 ? j : vz::Clock::today().year();
}

int personalscheduler::bisJahr() const
{
    const int j = getcboBisJahr->wert().toInt();
    return j > 0 ? j : vz::Clock::today().year();
}

QString personalscheduler::beschriftung() const
{
    switch (m_anzeige) {
    case 2:
        return QStringLiteral("Übersicht Rufbereitschaft");
    case 3:
        return QStringLiteral("Übersicht Zeitvorgaben");
    default:
        return QStringLiteral("Übersicht Sondertage");
    }
}

// Switches the display and rebuilds. A value outside 1 to 3 falls back to 1, so 7 shows the
// special days. The captions follow m_anzeige and are therefore renewed after it is set.
void personalscheduler::setAnzeige(int anzeige)
{
    m_anzeige = anzeige >= 1 && anzeige <= 3 ? anzeige : 1;
    // The option group is corrected only when it differs, as after a call from outside or a value
    // that fell back to 1.
    if (getoptAnzeige->wert().toInt() != m_anzeige)
        getoptAnzeige->setWert(m_anzeige);
    Druckschedulervonbis1->cdetailzeile = beschriftung();
    emit beschriftungGeaendert(beschriftung());
    fuellenScheduler();
}

// ---- the overview's calls ---------------------------------------------------------------------

void personalscheduler::auswahlGeaendert()
{
    m_auswahlGeaendert = true;
    if (m_aktiv)
        fuellenScheduler(); // the flag stays set
}

// Builds only if the selection has changed since the flag was last cleared, so turning back to the
// page costs nothing otherwise. The controls are enabled after the build.
void personalscheduler::seiteGezeigt()
{
    m_aktiv = true;
    if (m_auswahlGeaendert) {
        fuellenScheduler();
        m_auswahlGeaendert = false;
    }
    labAnzeige->setEnabled(true);
    getoptAnzeige->setEnabled(true);
}

void personalscheduler::seiteVerlassen()
{
    m_aktiv = false;
    labAnzeige->setEnabled(false);
    getoptAnzeige->setEnabled(false);
}

// ---- building ---------------------------------------------------------------------------------

void personalscheduler::stammLesen()
{
    m_stamm = std::make_unique<Stamm>();
    if (!m_sitzung)
        return;
    // the subtexts after the date: a special day's name (trailing blanks
    // dropped); an on-call day's name and hours; a day model's name and its
    // target time in hours
    const auto sondertag = [](const QList<QVariant> &z) {
        // The "x" shields the two blanks after it from trimmed, and mid(1) removes it again:
        // "Urlaub   " becomes "  Urlaub". A blank name leaves an empty text, so the bar shows the
        // date alone.
        return (QStringLiteral("x  ") + z.value(1).toString()).trimmed().mid(1);
    };
    const auto bereitschaft = [](const QList<QVariant> &z) {
        return QStringLiteral("  ") + z.value(1).toString().trimmed() + QStringLiteral("  ")
               + mtZahlbild(z.value(3).toDouble(), u"##.## Std");
    };
    const auto tagesmodell = [](const QList<QVariant> &z) {
        // sollzeit1 is held in minutes: 480 / 60 gives 8 hours.
        return QStringLiteral("  ") + z.value(1).toString().trimmed() + QStringLiteral("  ")
               + mtZahlbild(glTimeRound(z.value(3).toDouble() / 60.0), u"##.## Std");
    };
    // Ties a query to the hash it fills and the function for its text. The first three columns are
    // number, name and colour in each query; only the functions whose query has a fourth column
    // read it.
    struct Quelle {
        QHash<QString, Art> &ziel;
        const char *sql;
        QString (*anhang)(const QList<QVariant> &);
    };
    const Quelle quellen[] = {
        {m_stamm->zson, "SELECT \"zson_nr\", \"bez\", \"color\" FROM {zson}", sondertag},
        {m_stamm->rtag, "SELECT \"rtag_nr\", \"bez\", \"color\", \"anzstd\" FROM {rtag}", bereitschaft},
        {m_stamm->ztag, "SELECT \"ztag_nr\", \"bez\", \"color\", \"sollzeit1\" FROM {ztag}", tagesmodell},
    };
    for (const Quelle &q : quellen) {
        const auto r = m_sitzung->query(vz::db::Query(QString::fromLatin1(q.sql)));
        if (!r) {
            glDatenfehler(r.error());
            // One failed query does not stop the others. Its kinds are then missing: special days
            // turn green with the date alone, on-call days and day models get no bar.
            continue;
        }
        for (const QList<QVariant> &z : r->rows)
            q.ziel.insert(z.value(0).toString().trimmed(), Art{farbe(z.value(2).toString()), q.anhang(z), {}});
    }
}

// Prepares style, window and day width for the current display and years, then fills; with a
// person number only that person's row is rebuilt.
void personalscheduler::fuellenScheduler(const QString &persNr)
{
    labVon->show();
    getcboVonJahr->show();
    labBis->show();
    getcboBisJahr->show();
    oleScheduler->AddBarStyle(19, 0);
    oleScheduler->setDefaultStyle(19);
    const QDate anfang = fensterAnfang(vonJahr());
    // Keeps the end from falling before the start when the to-year is the smaller one. The loops
    // over the years in fuellen then run over no year, so the rows stay without bars.
    const QDate ende = std::max(anfang, fensterEnde(bisJahr()));
    oleScheduler->setZeitraum(anfang, ende);
    oleScheduler->setTimeDistance(m_anzeige == 3 ? 30 : 18);
    fuellen(persNr);
}

// Builds the whole schedule when persNr is blank, otherwise only that person's row, and does
// nothing to the rows if the person has none. The window stays as fuellenScheduler set it.
void personalscheduler::fuellen(const QString &persNr)
{
    vz::ui::transientText().show(QStringLiteral("Informationen werden eingelesen"));
    // The view starts nTageRueck days before today.
    const int zurueck = olescheduler::tagnummer(vz::Clock::today().addDays(-nTageRueck));
    oleScheduler->TimeScroll(zurueck, 0);
    stammLesen();
    std::optional<vz::mt::Kontext> kontext;
    // Only the day models need the context. It lives in this function, so m_kontext has to be null
    // again before the return.
    if (m_sitzung && m_anzeige == 3) {
        kontext.emplace(*m_sitzung);
        kontext->setStammzeilenMerken(true);
        m_kontext = &*kontext;
    }
    if (persNr.trimmed().isEmpty()) {
        oleScheduler->ClearSchedule();
        // Without a list there are no rows. The list counts from 0, while AddItem gives the
        // schedule's own row number, which is the one the bars need.
        const int zeilen = m_liste ? m_liste->ListCount() : 0;
        for (int z = 0; z < zeilen; ++z) {
            const QString nr = m_liste->CellText(z, 3);
            // The number goes in as the second part, after the line break; zeileVon and planen
            // read it back from column 2.
            const int zeile = oleScheduler->AddItem(m_liste->CellText(z, 4) + QLatin1Char('\n') + nr);
            for (int j = vonJahr(); j <= bisJahr(); ++j)
                anzeigen(zeile, nr, j);
        }
        // Sets the view again after the rows were cleared and added.
        oleScheduler->TimeScroll(zurueck, 0);
        for (int j = vonJahr(); j <= bisJahr(); ++j)
            kalenderanzeigen(j);
    } else if (const int zeile = zeileVon(persNr); zeile > 0) {
        // Bars are numbered from 1. Going from the last to the first leaves the numbers still to
        // be deleted unchanged.
        for (int b = oleScheduler->BarCount(zeile); b >= 1; --b)
            oleScheduler->DeleteTimeBar(zeile, b);
        for (int j = vonJahr(); j <= bisJahr(); ++j)
            kalenderanzeigen(j, zeile);
        for (int j = vonJahr(); j <= bisJahr(); ++j)
            anzeigen(zeile, persNr, j);
    }
    m_kontext = nullptr;
    // The resolved day models may cover several years and serve only this build; the kinds stay in
    // m_stamm.
    m_stamm->aufgeloest.clear();
    m_stamm->aufgeloestFuer.clear();
    vz::ui::transientText().clear();
}

// Rows count from 1, so 0 can stand for not found. Both numbers are compared trimmed, as one may
// be padded.
int personalscheduler::zeileVon(const QString &persNr) const
{
    for (int z = 1; z <= oleScheduler->ItemCount(); ++z)
        if (oleScheduler->CellText(z, 2).trimmed() == persNr.trimmed())
            return z;
    return 0;
}

// Adds one person's bars for one year, in the way of the current display.
void personalscheduler::anzeigen(int zeile, const QString &persNr, int jahr)
{
    switch (m_anzeige) {
    case 2:
        rufbereitschaftanzeigen(zeile, persNr, jahr);
        break;
    case 3:
        zeitmodelleanzeigen(zeile, persNr, jahr);
        break;
    default:
        urlaubanzeigen(zeile, persNr, jahr);
        break;
    }
}

namespace {

// A read-only bar of one day in one colour.
olescheduler::Balken tagesbalken(int tag, int von, int bis, const QColor &f, const QString &subtext)
{
    olescheduler::Balken b;
    b.startTag = b.endTag = tag;
    b.startMinute = von;
    b.endMinute = bis;
    b.hinten = b.rand = f;
    b.subtext = subtext;
    b.nurLesen = true;
    return b;
}

// The day plan rows of a person in a window, in date order: date and the
// three special-day columns.
QList<QList<QVariant>> tagesplaene(vz::db::Session *sitzung, const QString &persNr, const QDate &von, const QDate &bis)
{
    if (!sitzung)
        return {};
    // Both ends of the window belong to it. A failed query is reported and gives no rows, so the
    // callers simply add no bars.
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"datum\", \"zson_nr1\", \"zson_nr2\", \"zson_nr3\" FROM {zpla} "
                       "WHERE \"pers_nr\" = ? AND \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
        {persNr.trimmed(), von, bis}));
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return r->rows;
}

} // namespace

// Draws up to two half-day bars a day. The first two special-day columns stand for the halves:
// minutes 1 to 720 and 720 to 1439, so the same kind in both fills the day with two bars.
void personalscheduler::urlaubanzeigen(int zeile, const QString &persNr, int jahr)
{
    std::vector<olescheduler::Balken> neu;
    for (const QList<QVariant> &z : tagesplaene(m_sitzung.get(), persNr, fensterAnfang(jahr), fensterEnde(jahr))) {
        const int tag = olescheduler::tagnummer(z.value(0).toDate());
        for (int haelfte = 1; haelfte <= 2; ++haelfte) {
            const QString art = z.value(haelfte).toString().trimmed();
            if (art.isEmpty())
                continue;
            const auto a = m_stamm->zson.find(art);
            // An unknown kind still gets a bar, green and with the date alone, so the planned day
            // does not vanish from view.
            Art &k = a != m_stamm->zson.end() ? *a : m_stamm->ohneArt;
            neu.push_back(tagesbalken(tag, haelfte == 1 ? 1 : 720, haelfte == 1 ? 720 : 1439, k.farbe, k.text(tag)));
        }
    }
    oleScheduler->AddTimeBars(zeile, std::move(neu));
}

// Draws the on-call days from the third special-day column as one bar from minute 200 to 1200,
// that is 03:20 to 20:00. Unlike special days, a number without a known kind gives no bar.
void personalscheduler::rufbereitschaftanzeigen(int zeile, const QString &persNr, int jahr)
{
    std::vector<olescheduler::Balken> neu;
    for (const QList<QVariant> &z : tagesplaene(m_sitzung.get(), persNr, fensterAnfang(jahr), fensterEnde(jahr))) {
        const QString art = z.value(3).toString().trimmed();
        const auto a = m_stamm->rtag.find(art);
        if (art.isEmpty() || a == m_stamm->rtag.end())
            continue;
        const int tag = olescheduler::tagnummer(z.value(0).toDate());
        neu.push_back(tagesbalken(tag, 200, 1200, a->farbe, a->text(tag)));
    }
    oleScheduler->AddTimeBars(zeile, std::move(neu));
}

// Draws the day models of one year. In a build the first call for a person resolves the days of
// the whole range of years, and the calls for the other years take their part from that list.
void personalscheduler::zeitmodelleanzeigen(int zeile, const QString &persNr, int jahr)
{
    if (!m_sitzung)
        return;
    const QDate anfang = fensterAnfang(jahr);
    const QDate ende = fensterEnde(jahr);
    Stamm &st = *m_stamm;
    // Reusable only for the same person and if the list reaches from the window's first to its
    // last day. With 366 entries from 1 January 2024, 31 December is 365 days on and still inside;
    // 1 January 2025 is not.
    const bool aufgeloest = m_kontext && st.aufgeloestFuer == persNr.trimmed() && st.aufgeloestAb <= anfang
                            && st.aufgeloestAb.daysTo(ende) < st.aufgeloest.size();
    if (!aufgeloest) {
        // The cursor stays open in the session, so only the first call has to open it.
        vz::db::Cursor *pers = m_sitzung->cursor(kPersAlias);
        if (!pers) {
            const auto c = m_sitzung->use(QStringLiteral("pers"), kPersAlias,
                                          vz::db::CursorOptions::ordered(QStringLiteral("pers_1")));
            if (!c) {
                glDatenfehler(c.error());
                return;
            }
            pers = *c;
        }
        // The key column is ten characters wide. mtTagesmodelle is given the cursor's name but no
        // person number, so the cursor must stand on the person before it is called.
        const auto gefunden = pers->seek(persNr.trimmed().leftJustified(10, u' '));
        if (!gefunden) {
            glDatenfehler(gefunden.error());
            return;
        }
        if (!*gefunden)
            return; // not in the staff table: no bars
        // the build's context keeps the master rows (holidays, day models)
        // over all persons and years, and the build's windows of the person
        // are resolved at once; a call outside a build makes its own context
        // for its window
        std::optional<vz::mt::Kontext> eigener;
        if (!m_kontext) {
            eigener.emplace(*m_sitzung);
            eigener->setStammzeilenMerken(true);
        }
        vz::mt::Kontext &kontext = m_kontext ? *m_kontext : *eigener;
        // Takes in the requested window and the whole range of the build, so the person's next
        // years need no new resolution.
        const QDate von = m_kontext ? std::min(anfang, fensterAnfang(vonJahr())) : anfang;
        const QDate bis = m_kontext ? std::max(ende, fensterEnde(bisJahr())) : ende;
        // the person read once, its day plans with one scan
        st.aufgeloestFuer = persNr.trimmed();
        st.aufgeloestAb = von;
        st.aufgeloest = mtTagesmodelle(kontext, kPersAlias, von, bis, true);
    }
    // Position of the window's first day in the list: for a list from 1 January 2024 and a window
    // from 1 January 2025 it is 366.
    const qsizetype ab = st.aufgeloestAb.daysTo(anfang);
    // Days beyond the end of the list are left out. The count can fall below zero, hence the lower
    // limit in reserve, where a negative number would turn into a huge size.
    const qsizetype tage = std::min(anfang.daysTo(ende) + 1, st.aufgeloest.size() - ab);
    const int erster = olescheduler::tagnummer(anfang);
    std::vector<olescheduler::Balken> neu;
    neu.reserve(size_t(std::max<qsizetype>(tage, 0)));
    for (qsizetype i = 0; i < tage; ++i)
        if (Art *a = st.modellArt(st.aufgeloest[ab + i].text)) {
            const int tag = erster + int(i);
            neu.push_back(tagesbalken(tag, 200, 1200, a->farbe, a->text(tag)));
        }
    oleScheduler->AddTimeBars(zeile, std::move(neu));
    if (!m_kontext)
        st.aufgeloestFuer.clear(); // outside a build nothing is kept
}

// Adds the holidays of a year as bars over the full day, minutes 0 to 1440, to one row or, when
// zeile is not above 0, to the rows present. Rows must therefore exist before the call.
void personalscheduler::kalenderanzeigen(int jahr, int zeile)
{
    if (!m_sitzung)
        return;
    const auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"datum\", \"bez\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
        {fensterAnfang(jahr), fensterEnde(jahr)}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    std::vector<olescheduler::Balken> feiertage;
    feiertage.reserve(size_t(r->rows.size()));
    for (const QList<QVariant> &z : r->rows)
        feiertage.push_back(tagesbalken(olescheduler::tagnummer(z.value(0).toDate()), 0, 1440, kFeiertagsfarbe,
                                        z.value(1).toString().trimmed()));
    const int von = zeile > 0 ? zeile : 1;
    const int bis = zeile > 0 ? zeile : oleScheduler->ItemCount();
    for (int n = von; n <= bis; ++n)
        oleScheduler->AddTimeBars(n, feiertage);
}

// Opens the planning form of the current display for the row's person and rebuilds that row
// afterwards. The row number is not used after that; fuellen finds the row again by the person
// number.
void personalscheduler::planen(int zeile, const QDate &von, const std::optional<QDate> &bis)
{
    const QString nr = oleScheduler->CellText(zeile, 2);
    if (nr.trimmed().isEmpty())
        return;
    QVariantList argumente{nr, true, von};
    // With a drawn range the form gets four arguments, after a double click only three.
    if (bis)
        argumente << *bis;
    vz::kl::oeffneForm(QString::fromLatin1(planungsform(m_anzeige)), argumente);
    fuellen(nr);
}
