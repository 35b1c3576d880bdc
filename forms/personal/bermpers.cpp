/*
 * Books and deletes on-call duty for one person over a date range, by model or by day, and paints
 * the year's on-call days. The choice in getcbowas decides which of the two search fields is open
 * and whether the end date follows the start date. Init loads the accounts into delZkto, which
 * booking and deletion both pass on, so it has to run before either. A booking first passes
 * eigenePruefungen, and the checks and the booking report through PtRbFokus which field should get
 * the focus.
 */
#include "forms/personal/bermpers.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/zsontag.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/farbtext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtkontext.h"

#include <QApplication>

namespace {

const QColor kGruen(0, 255, 0);

// True for the container itself and for anything nested in it. A null widget gives false, which
// matters because focusChanged passes null when no widget has the focus.
bool innerhalb(const QWidget *w, const QWidget *behaelter)
{
    return w && behaelter && (w == behaelter || behaelter->isAncestorOf(w));
}

} // namespace

// Evaluated for the base constructor, before this object exists, hence static and free of members.
Jahresplanungsart Planungrufbereitschaft::art()
{
    Jahresplanungsart a;
    a.formklasse = QStringLiteral("Planungrufbereitschaft");
    a.caption = QStringLiteral("Planung Rufbereitschaft");
    a.programmname = QStringLiteral("bermpers");
    a.hilfedokument = QStringLiteral("06_PlanungRufbereitschaft.pdf");
    a.logBuchen = QStringLiteral("Bereitschaft eingetragen: ");
    a.logLoeschen = QStringLiteral("Bereitschaft loeschen: ");
    a.loeschen = true;
    a.loeschenPrueft = false;
    a.loeschenSetztErgebnis = false;
    a.personGesperrtIn = {QStringLiteral("VR_BUCHEN"), QStringLiteral("VR_PLANUNG")};
    a.personInInit = true;
    a.festeZellen = true;
    a.neuSperrtPerson = true;
    return a;
}

Planungrufbereitschaft::Planungrufbereitschaft(const JahresplanungAufruf &aufruf, QWidget *parent) : frmjahresplanung(art(), aufruf, parent)
{
    // the form's own tables: what the run writes buffered, the on-call masters
    QList<vz::db::CursorObject> &tabellen = DataEnvironment().cursors();
    // These tables are already in the base's list and are exchanged for buffered ones under their
    // own name and order. The comparison ignores case.
    const QStringList schreibbar{QStringLiteral("pers"), QStringLiteral("zpla"), QStringLiteral("zeitwert"),
                                 QStringLiteral("zmod"), QStringLiteral("zmodtage"), QStringLiteral("ztag")};
    for (vz::db::CursorObject &c : tabellen)
        if (schreibbar.contains(c.name, Qt::CaseInsensitive))
            c = tabellenobjekt(c.name, c.order, true);
    // Appended after the loop, so the exchange above does not touch them. zmodtage1 is a second
    // cursor on the table zmodtage, unbuffered and apart from the buffered one.
    tabellen << tabellenobjekt(QStringLiteral("zeit"), QStringLiteral("zeit_1"), true)
             << tabellenobjekt(QStringLiteral("rtag"), QStringLiteral("rtag_1"))
             << tabellenobjekt(QStringLiteral("rmod"), QStringLiteral("rmod_1"))
             << tabellenobjekt(QStringLiteral("rmodtage"), QStringLiteral("rmodtage_1"))
             << tabellenobjekt(QStringLiteral("zmodtage1"), QStringLiteral("zmodtage_1"), false,
                               QStringLiteral("zmodtage"));

    // The row of controls hangs on the lower edge of Command1, so it moves with the base layout.
    // With Command1 at 500 and 26 high, y is 540 and the form ends at 602.
    const int y = Command1->y() + Command1->height() + 14;
    boxWas = new box3d(this);
    boxWas->setObjectName(QStringLiteral("boxWas"));
    boxWas->setGeometry(10, y + 8, 120, 40);
    labWas = new labrahmentext(QStringLiteral(" Buchen von "), this);
    labWas->setObjectName(QStringLiteral("labWas"));
    labWas->setGeometry(18, y, 80, 16);
    getcbowas = new getcombobox(this);
    getcbowas->setObjectName(QStringLiteral("getcbowas"));
    getcbowas->darfleersein = false;
    // The list holds pairs of text and code. The second column is bound but has width 0, so the
    // user sees "Modell" or "Tag" while wert() yields "M" or "T", which modus() tests.
    getcbowas->setSpaltenbreiten(QStringLiteral("90,0"));
    getcbowas->setGebundeneSpalte(2);
    getcbowas->setWerteliste(QStringLiteral("Modell,M,Tag,T"));
    getcbowas->setToolTip(QStringLiteral("Einstellung Buchen von Modellen oder Tagen"));
    getcbowas->setGeometry(20, y + 18, 100, 22);
    // Returning true accepts the choice in each case; the hook is there for the side effect on the
    // fields.
    getcbowas->zusatzValid = [this] {
        modusWechseln();
        return true;
    };

    labRmod = new labfuehrungstext(QStringLiteral("Rufbereitschaftsmodell"), this);
    labRmod->setObjectName(QStringLiteral("labRmod"));
    labRmod->setGeometry(150, y + 4, 140, 20);
    // The search fields are created by class name and used at once without a null check, so both
    // names must be known to suchenErzeugen.
    getRmod_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenrmod"), this);
    getRmod_Nr->setObjectName(QStringLiteral("getRmod_Nr"));
    getRmod_Nr->setGeometry(296, y + 2, 360, 22);
    labRtag = new labfuehrungstext(QStringLiteral("Rufbereitschaftstag"), this);
    labRtag->setObjectName(QStringLiteral("labRtag"));
    labRtag->setGeometry(150, y + 30, 140, 20);
    getrtag = vz::kl::suchenErzeugen(QStringLiteral("suchenrtag"), this);
    getrtag->setObjectName(QStringLiteral("getrtag"));
    getrtag->setGeometry(296, y + 28, 360, 22);
    resize(width(), y + 62);

    // leaving the from-date (its field or its calendar button) in mode "T"
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        // Moving between the date field and its calendar button stays inside getVonDatum and does
        // not count as leaving. Switching to another application does, since the new widget is
        // then null. The form is the context object of the connection, so it ends with the form
        // although qApp lives on.
        if (innerhalb(alt, getVonDatum) && !innerhalb(neu, getVonDatum))
            vonDatumVerlassen();
    });
}

Planungrufbereitschaft::~Planungrufbereitschaft() = default;

// modusWechseln is called directly after the start value, so that exactly one search field is open
// whether or not setWert runs the hook.
bool Planungrufbereitschaft::Init()
{
    if (!frmjahresplanung::Init())
        return false;
    lesenzeitkonten();
    getcbowas->setWert(QStringLiteral("M"));
    modusWechseln();
    return true;
}

// Emptied first, so that without a session no accounts of an earlier read remain.
void Planungrufbereitschaft::lesenzeitkonten()
{
    delZkto.clear();
    const auto s = datensitzung();
    if (!s)
        return;
    vz::mt::Kontext k(*s);
    delZkto = ptRufbereitschaftKonten(k);
}

// Anything other than "T", an empty value included, counts as model.
PtRbModus Planungrufbereitschaft::modus() const
{
    return getcbowas->wert().toString().trimmed() == QLatin1String("T") ? PtRbModus::Tag : PtRbModus::Modell;
}

// Day mode covers a single date: with 3 to 10 May entered, switching to "T" makes it 3 to 3 May,
// and switching back leaves the end at 3 May. The field being closed loses its key, so that
// planung() cannot carry a leftover choice from the other mode.
void Planungrufbereitschaft::modusWechseln()
{
    const bool tag = modus() == PtRbModus::Tag;
    if (tag)
        getBisDatum->getDatum->setDatum(vonDatum());
    vz::kl::suchenfeld *aus = tag ? getRmod_Nr : getrtag;
    vz::kl::suchenfeld *an = tag ? getrtag : getRmod_Nr;
    an->setEnabled(true);
    aus->schluesselLeeren();
    aus->Refresh();
    aus->setEnabled(false);
}

// Keeps the end date equal to the start date in day mode; in model mode the end date is the user's
// own.
void Planungrufbereitschaft::vonDatumVerlassen()
{
    if (modus() == PtRbModus::Tag)
        getBisDatum->getDatum->setDatum(vonDatum());
}

// Both keys are copied whatever the mode; the one not in use is empty because modusWechseln
// cleared it.
PtRufbereitschaft Planungrufbereitschaft::planung() const
{
    PtRufbereitschaft p;
    p.pers_nr = cPers_nr;
    p.von = vonDatum();
    p.bis = bisDatum();
    p.modus = modus();
    p.rmod_nr = getRmod_Nr->schluesselText();
    p.rtag_nr = getrtag->schluesselText();
    return p;
}

// Keiner leaves the focus where it is, so callers can pass on a result without testing it first.
void Planungrufbereitschaft::fokusAuf(PtRbFokus fokus)
{
    switch (fokus) {
    case PtRbFokus::Person:
        personFokus();
        break;
    case PtRbFokus::Modell:
        getRmod_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
        break;
    case PtRbFokus::Tag:
        getrtag->textfeld()->setFocus(Qt::OtherFocusReason);
        break;
    case PtRbFokus::VonDatum:
        getVonDatum->getDatum->setFocus(Qt::OtherFocusReason);
        break;
    case PtRbFokus::Keiner:
        break;
    }
}

// A deletion needs neither model nor day, so nothing is checked for it. For a booking, false comes
// back after the message is given and the focus set.
bool Planungrufbereitschaft::eigenePruefungen(bool loeschen)
{
    if (loeschen)
        return true;
    const PtRbPruefung p = ptRufbereitschaftAuswahlPruefen(planung());
    if (p.ok())
        return true;
    glMeldung(p.meldung);
    fokusAuf(p.fokus);
    return false;
}

// Deletion needs only person, range and accounts and leaves before the selection is read.
bool Planungrufbereitschaft::planSchreiben(const QDate &von, const QDate &bis, bool loeschen)
{
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::mt::Kontext k(*s);
    if (loeschen)
        return ptRufbereitschaftLoeschen(k, cPers_nr, von, bis, delZkto);
    PtRufbereitschaft p = planung();
    // The range handed in by the base replaces the one planung() read from the date fields.
    p.von = von;
    p.bis = bis;
    vz::ui::transientText().show(QStringLiteral("Datern werden gespeichert!"));
    PtRbFokus fokus = PtRbFokus::Keiner;
    // The transient text is cleared right after the run, whatever its result, and only then is the
    // focus moved. fokus starts as Keiner, so a run that reports no field changes nothing.
    const bool gebucht = ptRufbereitschaftBuchen(k, p, delZkto, vz::Clock::today(), &fokus);
    vz::ui::transientText().clear();
    fokusAuf(fokus);
    return gebucht;
}

// Clearing comes before the checks, so an empty person shows an empty year. Unlike the half days
// of the vacation plan, an on-call day colours its whole cell, with green where the colour text
// cannot be read.
void Planungrufbereitschaft::ArbeitszeitZeigen(const QString &pcPers_nr, int pnJahr)
{
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t)
            raster->zelle(m, t)->leeren();
    const auto s = datensitzung();
    if (pcPers_nr.trimmed().isEmpty() || !s)
        return;
    vz::mt::Kontext k(*s);
    for (const PtRbAnzeige &a : ptRufbereitschaftJahr(k, pcPers_nr, pnJahr))
        raster->zelle(a.datum.month(), a.datum.day())
            ->ganzMalen(vz::ui::farbeAusText(a.farbe).value_or(kGruen), a.text);
}

// The name must stay equal to programmname in art().
void bermpersAnmelden()
{
    jahresplanungAnmelden<Planungrufbereitschaft>(QStringLiteral("bermpers"));
}
