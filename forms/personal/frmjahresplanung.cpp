/*
 * Runs what the person year calendars have in common: opening, person lookup, year display and the
 * planning run. The constructor builds controls and cursor list, Init sets range and year, and
 * finden loads a person, enables the date fields and draws the plan. Buchen and PlanLoeschen both
 * go through lauf, which checks, lets the member write, logs and redraws. The padded cPers_nr, the
 * spinner's year and m_art are the state these steps share; the member's part comes in through
 * virtual hooks.
 */
#include "forms/personal/frmjahresplanung.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "klassen/projekt/zsontag.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/personaltag/kalender.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QFocusEvent>

namespace {

// Describes a read-only, unbuffered table. With quelle the table opens under a second name, which
// is how pers can be listed both as pers and as mtpers.
vz::db::CursorObject tabelle(const char *name, const char *tag, const char *quelle = nullptr)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.database = QStringLiteral("vazido.dbc");
    c.cursorSource = QString::fromLatin1(quelle ? quelle : name);
    if (quelle)
        c.alias = c.name;
    c.order = QString::fromLatin1(tag);
    c.buffering = vz::db::Buffering::None;
    c.readOnly = true;
    return c;
}

QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Takes a date, a date with time, or text as dd.MM.yyyy. A missing argument or unreadable text
// such as "31.02.2024" gives an invalid date, which the caller replaces with its default.
QDate datumArgument(const QVariantList &a, int i)
{
    if (i >= a.size())
        return {};
    const QVariant &v = a.at(i);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

JahresplanungAufruf JahresplanungAufruf::aus(const QVariantList &a)
{
    JahresplanungAufruf r;
    // value(0) yields an empty variant for an empty list, while at(1) needs the size test before
    // it.
    r.pcPers_nr = a.value(0).toString();
    r.plNeu = a.size() > 1 && a.at(1).toBool();
    r.pdDatum = datumArgument(a, 2);
    // The start must be settled first because the end falls back on it: with 05.03.2024 as the
    // only date, the range is 05.03.2024 to 05.03.2024.
    if (!r.pdDatum.isValid())
        r.pdDatum = vz::Clock::today();
    r.pdDatumBis = datumArgument(a, 3);
    if (!r.pdDatumBis.isValid())
        r.pdDatumBis = r.pdDatum;
    return r;
}

// The member's overrides are not active while this constructor runs, so aufbauen works from m_art
// alone and everything that needs a hook waits for Init or later.
frmjahresplanung::frmjahresplanung(const Jahresplanungsart &art, const JahresplanungAufruf &aufruf, QWidget *parent)
    : frmstammdaten(art.programmname, parent), m_art(art), m_aufruf(aufruf)
{
    setObjectName(art.programmname);
    setProperty("formklasse", art.formklasse);
    cProgrammname = art.programmname;
    cprogrammname = art.programmname;
    setWindowTitle(art.caption);
    cursorfuellenininit = false;
    lNeu = aufruf.plNeu;
    // Held at exactly 10 characters: "4711" gets six blanks, and no person becomes ten blanks.
    // Tests for "no person" therefore trim first; isEmpty alone would never be true here.
    cPers_nr = aufruf.pcPers_nr.left(10).leftJustified(10, u' ');
    dDatum = aufruf.pdDatum;
    dDatumBis = aufruf.pdDatumBis;
    DataEnvironment().cursors() = {
        tabelle("pers", "pers_1"),   tabelle("zpla", "zpla_1"),     tabelle("zeitwert", "zeitwert_1"),
        tabelle("purl", "purl_1"),   tabelle("mtpers", "pers_1", "pers"), tabelle("info", ""),
        tabelle("zson", "zson_1"),   tabelle("zktosumm", ""),       tabelle("zmod", "zmod_1"),
        tabelle("zmodtage", "zmodtage_1"), tabelle("ztag", "ztag_1"), tabelle("zkal", "zkal_1"),
    };
    InitialSelectedAlias = QStringLiteral("pers");
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();
    aufbauen();
}

frmjahresplanung::~frmjahresplanung() = default;

vz::db::CursorObject frmjahresplanung::tabellenobjekt(const QString &name, const QString &tag, bool schreibbar,
                                                      const QString &quelle)
{
    // The Latin-1 temporaries live until the end of this statement, and tabelle copies their text,
    // so no pointer outlives its buffer.
    vz::db::CursorObject c = tabelle(name.toLatin1().constData(), tag.toLatin1().constData(),
                                     quelle.isEmpty() ? nullptr : quelle.toLatin1().constData());
    if (schreibbar) {
        c.buffering = vz::db::Buffering::Table;
        c.readOnly = false;
    }
    return c;
}

void frmjahresplanung::aufbauen()
{
    auto beschriftung = [this](const char *text, int x, int y, int breite) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y, breite, 20);
        return l;
    };
    beschriftung("Person", 10, 12, 60);
    getPers_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers_Nr->setObjectName(QStringLiteral("getPers_Nr"));
    getPers_Nr->setGeometry(72, 10, 360, 22);
    // Replaces the lookup's own click handling; personGewaehlt calls the class's handling itself
    // and then loads the person.
    getPers_Nr->eigenesKlicken = [this](int modus) { return personGewaehlt(modus); };

    beschriftung("Jahr", 450, 12, 30);
    auto *spinner = new jahresspinner(this);
    getSpnJahr = spinner;
    getSpnJahr->setObjectName(QStringLiteral("getSpnJahr"));
    getSpnJahr->setGeometry(484, 10, 70, 22);
    // Three hooks keep the display on the spinner's year: entering notes the year, a step redraws
    // at once, and leaving redraws only when the year differs from the noted one.
    spinner->betreten = [this] { jahrBetreten(); };
    spinner->geschritten = [this](int) { jahrGeschritten(); };
    getSpnJahr->zusatzValid = [this] {
        jahrVerlassen();
        // Leaving the spinner is never refused from here.
        return true;
    };

    beschriftung("von", 10, 42, 60);
    getVonDatum = new getdatumkalender(this);
    getVonDatum->setObjectName(QStringLiteral("getVonDatum"));
    getVonDatum->setGeometry(72, 40, 120, 24);
    beschriftung("bis", 210, 42, 30);
    getBisDatum = new getdatumkalender(this);
    getBisDatum->setObjectName(QStringLiteral("getBisDatum"));
    getBisDatum->setGeometry(244, 40, 120, 24);

    raster = new jahresraster(this);
    raster->setObjectName(QStringLiteral("box3dJahr"));
    raster->move(10, 76);

    // The grid's own height and width place the buttons and size the form, so the grid must exist
    // before this point.
    const int unten = raster->y() + raster->height() + 12;
    auto knopf = [this, unten](const char *name, const QString &caption, int x) {
        auto *k = new cmdbutton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(caption);
        k->setGeometry(x, unten, 100, 26);
        return k;
    };
    Command1 = knopf("Command1", QStringLiteral("\\<Buchen"), 10);
    Command1->setClick([this](bool) { Buchen(); });
    Command2 = knopf("Command2", QStringLiteral("\\<Löschen"), 116);
    Command2->setClick([this](bool) { PlanLoeschen(); });
    butVerlassen = knopf("butVerlassen", QStringLiteral("\\<Verlassen"), raster->x() + raster->width() - 100);
    butVerlassen->setClick([this](bool) { VerlassenKlick(); });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setDokument(m_art.hilfedokument);
    Cmdhelp1->setGeometry(raster->x() + raster->width() - 32, 6, 32, 32);
    Command2->setVisible(m_art.loeschen);
    resize(raster->x() + raster->width() + 10, unten + 36);

    if (!m_art.festeZellen) {
        // the marks are text over the cells: the mouse goes through them to
        // the half-days, which are empty until the member paints them
        for (int m = 1; m <= 12; ++m)
            for (int t = 1; t <= 31; ++t) {
                zsontag *z = raster->zelle(m, t);
                z->labSaSo->setAttribute(Qt::WA_TransparentForMouseEvents);
                z->labFe->setAttribute(Qt::WA_TransparentForMouseEvents);
                z->labSaSo->setForeColor(QColor(128, 128, 128));
                z->labFe->setForeColor(QColor(127, 0, 0));
            }
    }
}

QDate frmjahresplanung::vonDatum() const
{
    return getVonDatum->getDatum->datum();
}

QDate frmjahresplanung::bisDatum() const
{
    return getBisDatum->getDatum->datum();
}

int frmjahresplanung::jahr() const
{
    return int(getSpnJahr->value());
}

bool frmjahresplanung::schreibenErlaubt() const
{
    // Init, knoepfeFreigeben and lauf all ask this method, so an override governs the buttons and
    // the run alike.
    return nStatus == 2;
}

bool frmjahresplanung::Init()
{
    // The base must succeed first; when it fails, neither range, marks nor person are set up.
    if (!frmstammdaten::Init())
        return false;
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    // 2 the balance account (by the day model of the start date)
    if (!cPers_nr.trimmed().isEmpty() || m_art.festeZellen) {
        // With a blank person, gleit stays false and the account is the one under zkto_saldo.
        projektumgebung &env = ProjektUmgebung();
        bool gleit = false;
        if (const auto s = datensitzung(); s && !cPers_nr.trimmed().isEmpty()) {
            vz::mt::Kontext k(*s);
            // The start date decides, not today, so a calendar opened for another period gets the
            // account that fits that date.
            gleit = mtGleit(k, cPers_nr, dDatum);
        }
        cZkto_Saldo = env.text(gleit ? QStringLiteral("zkto_glsaldo") : QStringLiteral("zkto_saldo"))
                          .left(10)
                          .leftJustified(10, u' ');
    }
    // 4 the range, 5 the year: spinner, marks and plan take the start date's year
    getVonDatum->getDatum->setDatum(dDatum);
    getBisDatum->getDatum->setDatum(dDatumBis);
    getSpnJahr->setWert(dDatum.year());
    // Noted here as well, so leaving the untouched spinner does not draw the year a second time.
    m_jahrBeimBetreten = dDatum.year();
    KalenderZeigen(dDatum.year());
    // The empty person only clears the plan; the person's days are drawn once finden has loaded
    // the record.
    planZeigen(QString(), dDatum.year());
    for (getdatumkalender *f : {getVonDatum, getBisDatum})
        f->setEnabled(false);
    // The date fields stay disabled until finden releases them, while the writing buttons depend
    // only on the right and the member's settings.
    const bool schreiben = schreibenErlaubt();
    Command1->setEnabled(schreiben);
    Command2->setEnabled(schreiben && m_art.loeschen);
    // 6 the person, 7 the lock
    if (m_art.personInInit)
        personVorbesetzen();
    // Must follow the preselection, which may enable the lookup again through lNeu.
    personLookupSperren();
    return true;
}

void frmjahresplanung::firstShown()
{
    frmstammdaten::firstShown();
    // Members with personInInit false get their person only now, and the lock is applied again
    // because the preselection may have enabled the lookup.
    if (!m_art.personInInit) {
        personVorbesetzen();
        personLookupSperren();
    }
}

void frmjahresplanung::personVorbesetzen()
{
    // the whole lookup: its refresh gives text and button the container's state
    if (m_art.festeZellen && m_art.neuSperrtPerson)
        getPers_Nr->setEnabled(!lNeu);
    if (cPers_nr.trimmed().isEmpty())
        return;
    // The lookup starts from its text, so the number goes in before the click.
    getPers_Nr->setText(cPers_nr);
    getPers_Nr->klicken(1);
}

void frmjahresplanung::personLookupSperren()
{
    // An empty personGesperrtIn matches no program, so such a member never locks the lookup here.
    if (!m_art.personGesperrtIn.contains(vz::kl::laufendesProgramm(), Qt::CaseInsensitive))
        return;
    // A blank value means the user is not linked to a staff record and may change the person.
    if (ProjektUmgebung().text(QStringLiteral("user_pers_nr")).trimmed().isEmpty())
        return;
    getPers_Nr->SetAll(QStringLiteral("Enabled"), false);
    getPers_Nr->setEnabled(false);
}

bool frmjahresplanung::personGewaehlt(int pnModus)
{
    const bool antwort = getPers_Nr->klassenKlicken(pnModus);
    // When the lookup finds nothing, cPers_nr and the drawn plan stay as they were.
    if (!getPers_Nr->zuletztGefunden())
        return antwort;
    cPers_nr = getPers_Nr->schluesselText().left(10).leftJustified(10, u' ');
    finden();
    return antwort;
}

bool frmjahresplanung::finden()
{
    vz::db::Cursor *pers = cursor(QStringLiteral("pers"));
    bool gefunden = false;
    if (pers && !cPers_nr.trimmed().isEmpty()) {
        // Two outcomes count as not found: a failed seek, whose error is shown first, and a seek
        // that worked but hit no row.
        const auto r = pers->seek(cPers_nr);
        if (!r)
            glDatenfehler(r.error());
        gefunden = r && *r;
    }
    if (!gefunden) {
        glMeldung(QStringLiteral("Person konnte nicht gefunden werden!"));
        return false;
    }
    // Taken while pers stands on the found row; lauf later hands this text to the log.
    m_logName = pers->trimmedText("name1") + u',' + pers->trimmedText("name2");
    // The member loads before the date fields are released and the plan is drawn, so planZeigen
    // can rely on what personLaden set. False leaves both steps undone.
    if (!personLaden())
        return false;
    const bool datum = datumsfelderFreigeben();
    for (getdatumkalender *f : {getVonDatum, getBisDatum})
        f->setEnabled(datum);
    planZeigen(cPers_nr, jahr());
    Refresh();
    return true;
}

void frmjahresplanung::KalenderZeigen(int pnJahr)
{
    // Emptied first, so a failed read shows the year without holidays instead of with those of the
    // year before.
    mdZkal.clear();
    if (const auto s = datensitzung()) {
        if (auto tage = jahresFeiertage(*s, pnJahr))
            mdZkal = *tage;
        else
            glDatenfehler(tage.error());
    }
    raster->jahrZeigen(pnJahr, mdZkal);
    if (m_art.festeZellen)
        return;
    // the half-day calendar: "Fe" drawn over the weekend mark
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t) {
            // The loops cover 31 days in every month; a day the month lacks, such as 30 February,
            // comes back invalid and is skipped.
            const QDate d = ptKalenderTag(pnJahr, m, t);
            if (!d.isValid())
                continue;
            zsontag *z = raster->zelle(m, t);
            // Qt numbers the days from Monday 1 to Sunday 7, so the comparison holds for 6 and 7
            // only.
            const bool wochenende = d.dayOfWeek() >= Qt::Saturday;
            z->labSaSo->setVisible(wochenende);
            if (z->labFe->isVisible())
                z->labFe->raise();
        }
}

void frmjahresplanung::VonBisDatum(int pnX, int pnY, int pnVonBis)
{
    // No value means the point lies outside the grid and the field keeps its date; an invalid date
    // inside the value still goes into the field and empties it.
    const auto d = raster->datumBei(QPoint(pnX, pnY), this, jahr());
    if (!d)
        return;
    // Any value other than 1 addresses the to-date.
    getdatumkalender *feld = pnVonBis == 1 ? getVonDatum : getBisDatum;
    feld->getDatum->setDatum(*d);
}

void frmjahresplanung::neuZeichnen()
{
    KalenderZeigen(jahr());
    // Ten blanks are not an empty string, so a blank person is turned into one, which planZeigen
    // takes as "only clear".
    planZeigen(cPers_nr.trimmed().isEmpty() ? QString() : cPers_nr, jahr());
}

void frmjahresplanung::jahrBetreten()
{
    m_jahrBeimBetreten = jahr();
}

void frmjahresplanung::jahrVerlassen()
{
    // Entered at 2024 and left at 2024, nothing happens; typed over to 2025, the new year is noted
    // and drawn.
    if (jahr() == m_jahrBeimBetreten)
        return;
    m_jahrBeimBetreten = jahr();
    neuZeichnen();
}

void frmjahresplanung::jahrGeschritten()
{
    // Moving the noted year along keeps jahrVerlassen from drawing the same year again.
    m_jahrBeimBetreten = jahr();
    neuZeichnen();
}

void frmjahresplanung::personFokus()
{
    // After personLookupSperren the text field may be disabled, and the focus then stays where it
    // is.
    if (getPers_Nr->textfeld()->isEnabled())
        getPers_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
}

// The first check that fails ends the run, in the order person, member, range. Each check has to
// move the focus to its own field.
bool frmjahresplanung::pruefen(bool loeschen)
{
    if (getPers_Nr->schluesselLeer() || cPers_nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Person auswählen !"));
        personFokus();
        return false;
    }
    if (!eigenePruefungen(loeschen))
        return false;
    // An empty text means the range is accepted; otherwise it is the message to show.
    const QString fehler = ptKalenderBereichPruefen(vonDatum(), bisDatum(), vz::Clock::today());
    if (!fehler.isEmpty()) {
        glMeldung(fehler);
        getVonDatum->getDatum->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// While a run works, leaving is disabled too. Afterwards the writing buttons come back only as far
// as the right and the member's settings allow.
void frmjahresplanung::knoepfeFreigeben(bool frei)
{
    const bool schreiben = frei && schreibenErlaubt();
    Command1->setEnabled(schreiben);
    Command2->setEnabled(schreiben && m_art.loeschen);
    butVerlassen->setEnabled(frei);
}

QString frmjahresplanung::logText(const QDate &von, const QDate &bis, bool loeschen) const
{
    // With logBuchen "Zeitmodell eingetragen: " and 5 to 12 March 2024 this gives "Zeitmodell
    // eingetragen: 05.03.2024 - 12.03.2024".
    return (loeschen ? m_art.logLoeschen : m_art.logBuchen) + datumText(von) + QStringLiteral(" - ") + datumText(bis);
}

bool frmjahresplanung::lauf(bool loeschen)
{
    // A call that arrives while planSchreiben is still working returns false, so two runs never
    // overlap. The right is tested here too, since Buchen can be invoked without its button.
    if (m_imLauf || !schreibenErlaubt())
        return false;
    // Only a deletion whose member sets loeschenPrueft to false skips the checks; a booking is
    // checked in every case.
    if ((!loeschen || m_art.loeschenPrueft) && !pruefen(loeschen))
        return false;
    // Read once, so the member writes and the log names the same range.
    const QDate von = vonDatum();
    const QDate bis = bisDatum();
    m_imLauf = true;
    knoepfeFreigeben(false);
    const bool geschrieben = planSchreiben(von, bis, loeschen);
    if (geschrieben) {
        // the log line only for what was committed
        if (!glLogPers(logText(von, bis, loeschen), cPers_nr.trimmed(), m_logName)) {
            // glLogPers has shown why the line is missing; the plan is stored
        }
        // cReturn is only ever raised here, so a later failed run does not take back the result of
        // an earlier successful one.
        if (!loeschen || m_art.loeschenSetztErgebnis)
            cReturn = true;
    }
    // drawn again from the stored rows, also after a failure
    planZeigen(cPers_nr.trimmed().isEmpty() ? QString() : cPers_nr, jahr());
    knoepfeFreigeben(true);
    m_imLauf = false;
    personFokus();
    return geschrieben;
}

bool frmjahresplanung::Buchen()
{
    return lauf(false);
}

bool frmjahresplanung::PlanLoeschen()
{
    // Hiding the button is not enough, because the method can also be invoked by name.
    if (!m_art.loeschen)
        return false;
    return lauf(true);
}

bool frmjahresplanung::VerlassenKlick()
{
    // Set before leaving, because the opener reads cReturn once the modal form has ended. It
    // becomes true even when nothing was booked.
    cReturn = true;
    return Verlassen();
}

bool frmjahresplanung::geaendertspeichern(bool /*plAusWhenValid*/)
{
    if (!geaendert())
        return true;
    // A minimised form is restored before the save, so it is visible again if the save fails and
    // the form stays open.
    if (isMinimized())
        showNormal();
    return Speichern();
}

void frmjahresplanung::Hilfe()
{
    vz::kl::hilfeDokumentOeffnen(m_art.hilfedokument);
}

void frmjahresplanung::Unload()
{
    // The comment text is emptied before the base unloads, so none from this form is left
    // standing.
    glKommentar(QString());
    frmstammdaten::Unload();
}
