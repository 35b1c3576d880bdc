/*
 * Runs the list of inventories and the panel beside it from which a new one is started. Init
 * settles the rights and the default store, firstShown fills the list, and aktion_init switches
 * the panel between its resting state and the two start modes. The mode buttons set abschluss,
 * which check_inventur and starten read later, so the mode has to be chosen before the start.
 * Editing and the status change work on the selected row and take their keys from list columns of
 * width 0. The counting itself happens in the form veartiinve, opened by name with a positional
 * argument list.
 */
#include "forms/lager/veartiinveue.h"

#include "forms/lager/inventurstart.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/lagerutil/inventur.h"

namespace {

// A refused check carries a text meant for the user and is shown as a plain message; other errors
// go to the data error dialog.
void fehler(const vz::db::Error &e)
{
    if (e.number == int(vz::db::errc::CheckRefused))
        glMeldung(e.text);
    else
        glDatenfehler(e);
}

} // namespace

veartiinveue::veartiinveue(QWidget *parent) : frmbasisform(QStringLiteral("veartiinveue"), parent)
{
    setObjectName(QStringLiteral("veartiinveue"));
    cProgrammname = QStringLiteral("veartiinveue");
    setWindowTitle(QStringLiteral("Inventuren"));
    for (const char *t : {"liefkopf", "lage", "lort"}) {
        vz::db::CursorObject c;
        c.name = QString::fromLatin1(t);
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = QString::fromLatin1(t);
        c.buffering = vz::db::Buffering::Table;
        c.readOnly = true;
        DataEnvironment().cursors().append(c);
    }

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // Ten columns but six headings: columns 7 to 10 (SDatumKey to SLortKey) get width 0 below and
    // carry keys that bearbeiten and statusaendern read back with CellText.
    oleListbox->setColumnCount(10);
    const QStringList koepfe{QStringLiteral("Datum"),  QStringLiteral("Lager"),     QStringLiteral("Lagerort"),
                             QStringLiteral("User"),   QStringLiteral("Status"),    QStringLiteral("Abschluss")};
    // List columns count from 1, as Spalte does: koepfe[0], "Datum", becomes column 1, SDatum.
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe[i]);
    oleListbox->setColumnWidths(QStringLiteral("80,160,140,160,110,70,0,0,0,0"));
    // a row's tip: the store and the user
    oleListbox->setTipstextinhalt({SLager, SUser});
    oleListbox->setGeometry(10, 10, 740, 400);
    connect(oleListbox, &olelistbox::DblClick, this, [this] { bearbeiten(); });
    // The clicked row is selected before the menu opens, because aktion works on ListIndex. A
    // click outside the rows gives a negative row and leaves the selection as it was.
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });

    const auto beschriftung = [this](const QString &text, int y) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(760, y, 200, 18);
        return l;
    };
    beschriftung(QStringLiteral("Inventur - Datum"), 10);
    getDatum = new getdatumkalender(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(760, 30, 130, 24);
    vz::lager::inventurDatumPruefen(getDatum->getDatum);
    beschriftung(QStringLiteral("Auswahl Lager"), 60);
    getLage = vz::kl::suchenErzeugen(QStringLiteral("suchenlage"), this);
    getLage->setObjectName(QStringLiteral("getLage"));
    getLage->setGeometry(760, 80, 160, 22);
    getLort = vz::kl::suchenErzeugen(QStringLiteral("suchenlort"), this);
    getLort->setObjectName(QStringLiteral("getLort"));
    getLort->setGeometry(760, 110, 160, 22);
    vz::lager::inventurLagerKoppeln(getLage, getLort);
    getchkAlle = new getkontroll(this);
    getchkAlle->setObjectName(QStringLiteral("getchkAlle"));
    getchkAlle->setCaption(QStringLiteral("Alle Lagerorte"));
    getchkAlle->setToolTip(QStringLiteral("Auswahl Lagerorte ein oder ausschalten"));
    getchkAlle->setGeometry(760, 136, 160, 22);
    // clicked comes from the user's click, not from a setChecked in code, so aktion_init has to
    // set the place field's state itself. Ticking the box empties the place, so that starten
    // passes no place along.
    connect(getchkAlle, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            vz::lager::suchfeldLeeren(getLort);
        getLort->setEnabled(!an);
    });
    getchkDeaktiv = new getkontroll(this);
    getchkDeaktiv->setObjectName(QStringLiteral("getchkDeaktiv"));
    getchkDeaktiv->setCaption(QStringLiteral("Deaktive Artikel"));
    getchkDeaktiv->setToolTip(QStringLiteral("Deaktive Artikel werden nicht in die Inventuerliste übernommen"));
    getchkDeaktiv->setGeometry(760, 162, 160, 22);
    labAbschluss = beschriftung(QStringLiteral("Abschlußinventur"), 190);
    labAbschluss->setObjectName(QStringLiteral("labAbschluss"));
    labAbschluss->hide();

    const auto knopf = [this](const char *name, const QString &caption, int y) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(caption);
        b->setGeometry(760, y, 160, 26);
        return b;
    };
    butInventur = knopf("butInventur", QStringLiteral("\\<Inventur"), 220);
    butInventur->setToolTip(QStringLiteral("Zwischeninventur durchführen mit Auswahl Lager und Lagerort"));
    // abschluss is kept apart from the mode letter: aktion_init arranges the panel by the letter,
    // while check_inventur and starten read the flag when "Start Inventur" is pressed.
    butInventur->setClick([this](bool) {
        abschluss = false;
        aktion_init(QStringLiteral("I"));
    });
    butAbschluss = knopf("butAbschluss", QStringLiteral("\\<Abschlußinventur"), 252);
    butAbschluss->setClick([this](bool) {
        abschluss = true;
        aktion_init(QStringLiteral("A"));
    });
    butStart = knopf("butStart", QStringLiteral("Sta\\<rt Inventur"), 284);
    butStart->setClick([this](bool) { starten(); });
    butBearbeiten = knopf("butBearbeiten", QStringLiteral("Inventur \\<bearbeiten"), 316);
    butBearbeiten->setClick([this](bool) {
        aktion_init(QString());
        bearbeiten();
    });
    butStatus = knopf("butStatus", QStringLiteral("\\<Status ändern"), 348);
    butStatus->setToolTip(QStringLiteral("Ändern des Status der letzten Inventur"));
    butStatus->setClick([this](bool) { statusaendern(); });
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("08_LagerInventur.pdf"));
    Cmdhelp1->setGeometry(888, 380, 32, 32);
    resize(930, 420);
}

veartiinveue::~veartiinveue() = default;

bool veartiinveue::Init()
{
    if (!frmbasisform::Init())
        return false;
    // A right below 2 means reading only. Set before aktion_init, which already consults m_lesen
    // for the status button.
    m_lesen = nStatus < 2;
    if (!datensitzung())
        return false;
    abschluss = false;
    auto r = datensitzung()->query(vz::db::Query(QStringLiteral("SELECT \"lage_nr\" FROM {lage}")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // A store is preset when it is the sole one: one row gives its key, none or several give an
    // empty text and the user has to choose.
    lage_nr = r->rows.size() == 1 ? vz::db::trimRight(r->rows.front().value(0).toString()) : QString();
    aktion_init(QString());
    // The resting state of aktion_init returns before it reaches these controls, so their starting
    // state is set here.
    butStart->setEnabled(false);
    getchkDeaktiv->setEnabled(false);
    butInventur->setEnabled(!m_lesen);
    butAbschluss->setEnabled(!m_lesen);
    butStatus->setEnabled(!m_lesen);
    return true;
}

void veartiinveue::firstShown()
{
    frmbasisform::firstShown();
    listboxfuellen();
}

// The first half sets the resting state for any mode; "" stops there. "I" and "A" then open what
// their start needs. In a closing inventory "Alle Lagerorte" and "Deaktive Artikel" are ticked and
// locked; in a normal one the first is ticked, the second is not, and both can be changed.
void veartiinveue::aktion_init(const QString &modus)
{
    getDatum->setEnabled(false);
    labAbschluss->hide();
    getchkAlle->setWert(false);
    getchkAlle->setEnabled(false);
    vz::lager::inventurLagerSetzen(getLage, getLort, lage_nr);
    getLage->setEnabled(false);
    getLort->setEnabled(false);
    butBearbeiten->setEnabled(true);
    butStatus->setEnabled(!m_lesen);
    if (modus.isEmpty())
        return;
    const bool a = modus == u"A";
    getDatum->getDatum->setDatum(vz::Clock::today());
    getDatum->setEnabled(true);
    labAbschluss->setVisible(a);
    // Matches the place field, which the reset above has disabled; it opens when the user unticks
    // the box.
    getchkAlle->setWert(true);
    getchkAlle->setEnabled(!a);
    getLage->setEnabled(true);
    getchkDeaktiv->setWert(a);
    getchkDeaktiv->setEnabled(!a);
    if (a)
        butInventur->setEnabled(!m_lesen);
    else
        butAbschluss->setEnabled(!m_lesen);
    // Editing stays open in closing mode and is shut in normal mode; the status change is the
    // other way round.
    butBearbeiten->setEnabled(a);
    butStatus->setEnabled(!a && !m_lesen);
    butStart->setEnabled(!m_lesen);
}

// The list is cleared even when the read failed, so no outdated rows stay selectable behind the
// error message.
bool veartiinveue::listboxfuellen()
{
    auto zeilen = vz::lager::inventurListe(*datensitzung());
    oleListbox->ClearList();
    if (!zeilen) {
        glDatenfehler(zeilen.error());
        return false;
    }
    for (const vz::lager::Inventurlistenzeile &z : std::as_const(*zeilen))
        oleListbox->AddRow(z.spalten);
    return true;
}

// The general check comes first and receives the date and store fields along with their values.
// The closing inventory's own step follows, and if it says no, the focus goes to the button for a
// normal inventory.
bool veartiinveue::check_inventur()
{
    if (!vz::lager::inventurStartFrei(*datensitzung(), getDatum->getDatum->datum(),
                                      vz::db::trimRight(getLage->schluesselText()), getDatum->getDatum,
                                      getLage->textfeld()))
        return false;
    if (abschluss && !vz::lager::abschlussinventurBeginnen()) {
        butInventur->setFocus();
        return false;
    }
    return true;
}

void veartiinveue::starten()
{
    if (m_lesen || !check_inventur())
        return;
    // The order of the values is the argument order of veartiinve; number 0 makes it start a new
    // inventory. The list is read again whatever the outcome there, since the form may have
    // written or deleted a header.
    vz::kl::oeffneForm(QStringLiteral("veartiinve"),
                       {0, getDatum->getDatum->datum(), vz::db::trimRight(getLage->schluesselText()), abschluss,
                        QStringLiteral("IN ARBEIT"), vz::db::trimRight(getLort->schluesselText()),
                        getchkDeaktiv->wert().toBool()});
    listboxfuellen();
}

void veartiinveue::bearbeiten()
{
    const int z = oleListbox->ListIndex();
    if (z < 0) {
        glMeldung(QStringLiteral("Sie haben keine Inventur ausgewählt"));
        return;
    }
    // The values come from the cells, not from a fresh query. The date has to be in the form
    // dd.MM.yyyy, otherwise fromString gives an invalid date; the closing flag is the text "JA".
    // The seventh argument, deactivated articles, is left out.
    vz::kl::oeffneForm(QStringLiteral("veartiinve"),
                       {oleListbox->CellText(z, SNummer).trimmed().toLongLong(),
                        QDate::fromString(oleListbox->CellText(z, SDatum), QStringLiteral("dd.MM.yyyy")),
                        oleListbox->CellText(z, SLagerKey), oleListbox->CellText(z, SAbschluss) == u"JA",
                        oleListbox->CellText(z, SStatus), oleListbox->CellText(z, SLortKey)});
    oleListbox->setListIndex(z);
    oleListbox->setFocus();
}

void veartiinveue::statusaendern()
{
    const int z = oleListbox->ListIndex();
    if (z < 0) {
        glMeldung(QStringLiteral("Sie haben keine Inventur ausgewählt"));
        return;
    }
    auto neu = vz::lager::inventurStatusAendern(*datensitzung(), oleListbox->CellText(z, SNummer).trimmed().toLongLong());
    if (!neu) {
        fehler(neu.error());
        return;
    }
    // The call returns the new status, so one cell is rewritten and the list need not be read
    // again.
    oleListbox->setCellText(z, SStatus, vz::lager::inventurStatustext(*neu));
    oleListbox->setListIndex(z);
    oleListbox->setFocus();
}

void veartiinveue::neu()
{
    vz::kl::oeffneForm(QStringLiteral("veartiinko"));
    listboxfuellen();
}

QList<vz::kl::KurzmenueBalken> veartiinveue::menuebalken() const
{
    const QString &trenner = vz::kl::kurzmenueTrenner();
    // The last value of a bar switches it off, here with read-only rights. The numbers are those
    // of Aktion; separators carry 0, which aktion's switch ignores.
    return {{QStringLiteral("Inventur \\<neu"), ANeu, false, m_lesen},
            {QStringLiteral("Inventur \\<bearbeiten"), ABearbeiten},
            {trenner, 0},
            {QStringLiteral("\\<Status ändern"), AStatus, false, m_lesen},
            {trenner, 0},
            {QStringLiteral("Übersicht \\<verlassen"), AVerlassen}};
}

// Callers may pass a number directly and so bypass the disabled bars, which is why the rights are
// tested again in the switch. Leaving returns at once, without touching the list of a form that is
// closing.
void veartiinveue::aktion(int nummer)
{
    if (nummer == 0)
        nummer = vz::kl::kurzmenue(this, menuebalken());
    const int zeile = oleListbox->ListIndex();
    if ((nummer == ABearbeiten || nummer == AStatus) && zeile < 0) {
        glMeldung(QStringLiteral("Sie haben keine Inventur ausgewählt"));
        return;
    }
    switch (nummer) {
    case ABearbeiten:
        bearbeiten();
        break;
    case ANeu:
        if (!m_lesen)
            neu();
        break;
    case AStatus:
        if (!m_lesen)
            statusaendern();
        break;
    case AVerlassen:
        Verlassen();
        return;
    default:
        return;
    }
    // "Inventur neu" has read the list again, perhaps with fewer rows, so the remembered index is
    // checked against the present count before it is selected.
    if (zeile >= 0 && zeile < oleListbox->ListCount())
        oleListbox->setListIndex(zeile);
    oleListbox->setFocus();
}

void veartiinveueAnmelden()
{
    // The form lives on the stack of this function, so it exists for just as long as runModal runs
    // it.
    vz::kl::formAnmelden(QStringLiteral("veartiinveue"), [](const QVariantList &) {
        veartiinveue form;
        vz::ui::formRunner().runModal(form);
    });
}
