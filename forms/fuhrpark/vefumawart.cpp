/*
 * Plans the maintenance appointments of one vehicle, in the table fumawart. fahrzeugGewaehlt sets
 * the vehicle, listboxfuellen lists its appointments from a chosen year on, and a double click
 * loads one into the entry area Eingabe. That area does not touch the table itself: it gets the
 * form as its Terminablage, which offers the lookups and einfuegen, aendern and loeschen. m_satz
 * ties the two together: it holds the record number of the loaded appointment, and each refill
 * resets it to 0. As the lookups move the same cursor, a change or deletion first goes back to
 * m_satz.
 */
#include "forms/fuhrpark/vefumawart.h"

#include "forms/fuhrpark/fahrzeugsuche.h"
#include "forms/fuhrpark/fuhrparktabellen.h"
#include "forms/fuhrpark/zahlfeld.h"

#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>

namespace {

const QString kTermine = QStringLiteral("fumawart");

// An invalid date becomes an empty text, which uebersichtdrucken turns back into an invalid date.
QString datumText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A reading with two decimals and thousands points.
QString standText(double wert)
{
    // 1234.5 gives "1.234,50". The locale is fixed, so the text does not depend on the settings of
    // the workstation.
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
}

// A failed search is reported and then counts as not found. After a hit the cursor stands on the
// row, which Init relies on when it reads the record number and the values.
bool gefunden(vz::db::Cursor &c, const vz::db::Condition &bedingung)
{
    const auto r = c.locate(bedingung);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    return *r;
}

} // namespace

// ------------------------------------------------------------ the entry area

fumaterminerfassung::fumaterminerfassung(vz::kl::Terminablage &ablage, QWidget *parent)
    : terminerfassung(ablage, BelegterFolgetag::Auslassen, QStringLiteral("Wartungsart"), parent)
{
    // The supplier and the two readings are added below the base class's own fields; the buttons
    // and the label of the base class are moved further down to make room for them.
    auto *labLief = new labfuehrungstext(QStringLiteral("Lieferant"), this);
    labLief->setGeometry(0, 128, 86, 16);
    getLief = vz::kl::suchenErzeugen(QStringLiteral("suchenlief"), this);
    getLief->setObjectName(QStringLiteral("getLief"));
    getLief->setEigenschaft(QStringLiteral("MitNeu"), true);
    getLief->setGeometry(90, 124, 430, 22);
    auto *labBstd = new labfuehrungstext(QStringLiteral("Betriebs-Std."), this);
    labBstd->setGeometry(0, 156, 86, 16);
    getBstdStand = new Zahlfeld(this, QStringLiteral("9999999.9"));
    getBstdStand->setObjectName(QStringLiteral("getBstdStand"));
    getBstdStand->setGeometry(90, 152, 90, 22);
    auto *labKm = new labfuehrungstext(QStringLiteral("KM-Stand"), this);
    labKm->setGeometry(196, 156, 70, 16);
    getKmStand = new Zahlfeld(this, QStringLiteral("9999999.9"));
    getKmStand->setObjectName(QStringLiteral("getKmStand"));
    getKmStand->setGeometry(270, 152, 90, 22);
    Butuebverloe1->setGeometry(90, 182, 370, 26);
    labAendernNeu->setGeometry(470, 186, 50, 16);
    resize(524, 210);
}

// Adds this form's extra fields to an appointment that the base class reads. It is the counterpart
// of zusatzZeigen: a field added to one belongs in the other, or it is lost when an appointment is
// loaded and stored.
void fumaterminerfassung::zusatzLesen(vz::kl::Termin &t) const
{
    // An empty search field gives an empty text, so no stray key text ends up in the record.
    t.lief_nr = getLief->schluesselLeer() ? QString() : getLief->schluesselText();
    t.kmstand = getKmStand->wert().toDouble();
    t.bstdstand = getBstdStand->wert().toDouble();
}

void fumaterminerfassung::zusatzZeigen(const vz::kl::Termin &t)
{
    // Key and text are both cleared, otherwise the supplier of the appointment shown before would
    // stay in the field.
    if (t.lief_nr.trimmed().isEmpty()) {
        getLief->schluesselLeeren();
        getLief->setText(QString());
    } else {
        getLief->setSchluessel(t.lief_nr);
        getLief->Refresh();
    }
    getKmStand->setWert(t.kmstand);
    getBstdStand->setWert(t.bstdstand);
}

// ------------------------------------------------------------ the form

vefumawart::vefumawart(const QString &pcart, const QString &pcFuma_nr, const QDate &pdDatum, const QString &pcZeit,
                       QWidget *parent)
    : frmstammdaten(QStringLiteral("vefumawart"), parent)
{
    setObjectName(QStringLiteral("vefumawart"));
    cProgrammname = QStringLiteral("vefumawart");
    cToolBar = QStringLiteral("tbspeichernrueckgaengig");
    setWindowTitle(QStringLiteral("Planung Wartung"));
    regrkey = QStringLiteral("QFUMA");
    // Without a kind from the caller, the global one is used. In both cases one character remains.
    cSatzart = pcart.trimmed().isEmpty() ? cFumaSatzart.trimmed().left(1) : pcart.trimmed().left(1);
    // Cut on the right only, so leading blanks stay part of the number. A caller passing "12"
    // padded to 20 characters gets "12" here, and m_fest becomes true: the form is then tied to
    // this vehicle and Init locks the search. An empty number leaves the choice to the user.
    cFuma_nr = vz::db::trimRight(pcFuma_nr);
    m_fest = !cFuma_nr.isEmpty();
    m_datum = pdDatum;
    m_zeit = pcZeit;
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor1", "fuma", "fuma_1", true));
    // fumawart is the one table this form writes and the one entry passed with false; the three
    // others just supply names and choices.
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor2", "fumawart", "fumawart_1", false));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor3", "wart", "wart_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor4", "lief", "lief_1", true));
    InitialSelectedAlias = kTermine;
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    labFahrzeug = new labfuehrungstext(QStringLiteral("Fahrzeug"), this);
    labFahrzeug->setObjectName(QStringLiteral("labFahrzeug"));
    labFahrzeug->setGeometry(10, 12, 70, 16);
    // The search reports a choice through the callback, so a choice by the user and the preset in
    // Init run through the same fahrzeugGewaehlt.
    getSuchenFuma = fahrzeugSuche(this, cSatzart, [this](const QString &art, const QString &nr) { fahrzeugGewaehlt(art, nr); });
    getSuchenFuma->setGeometry(84, 8, 400, 22);
    auto *labJahr = new labfuehrungstext(QStringLiteral("Termine ab"), this);
    labJahr->setGeometry(500, 12, 70, 16);
    getcboJahr = new getcombobox(this);
    getcboJahr->setObjectName(QStringLiteral("getcboJahr"));
    getcboJahr->setSpaltenbreiten(QStringLiteral("60"));
    getcboJahr->setWertAlsZahl(true);
    getcboJahr->setGeometry(574, 8, 70, 22);
    const QDate aktu = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // The year of the environment's aktujahr comes first; today's year is used just when that date
    // is not valid.
    const int jahr = aktu.isValid() ? aktu.year() : vz::Clock::today().year();
    QList<QList<QVariant>> jahre;
    for (int j : vz::kl::terminJahre(jahr))
        jahre.append(QList<QVariant>{j});
    getcboJahr->setZeilen(jahre);
    getcboJahr->setWert(jahr);
    // activated comes from a choice by the user, not from setWert, so presetting the year starts
    // no fill before the tables are open.
    connect(getcboJahr, &QComboBox::activated, this, [this](int) { listboxfuellen(); });

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setGeometry(10, 36, 760, 200);
    oleListbox->setColumnCount(14);
    // The last four cells have width 0 and carry data for the code: 11 the maintenance kind, 12
    // the supplier number, 13 the date as yyyyMMdd and 14 the record number. zeileLaden and
    // uebersichtdrucken read them by these numbers.
    oleListbox->setColumnWidths(QStringLiteral("20,75,45,45,120,140,75,70,70,160,0,0,0,0"));
    const QStringList titel{QString(),        QStringLiteral("Termin"),     QStringLiteral("von"),
                            QStringLiteral("bis"), QStringLiteral("Wartungsart"), QStringLiteral("Lieferant"),
                            QStringLiteral("erledigt"), QStringLiteral("Betr.-Std."), QStringLiteral("KM-Stand"),
                            QStringLiteral("Bemerkung")};
    for (int s = 0; s < titel.size(); ++s)
        oleListbox->setColumnText(s + 1, titel[s]);
    oleListbox->setPicture(1, QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    // Loads the row for change; the entry area then works on m_satz instead of adding a new
    // appointment.
    connect(oleListbox, &olelistbox::DblClick, this, [this] { zeileLaden(oleListbox->ListIndex()); });
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 1)
            oleListbox->SortNewColumn(13);
    });

    // The form is passed twice: as the storage the entry area calls back, and as the parent that
    // owns the widget.
    Eingabe = new fumaterminerfassung(*this, this);
    Eingabe->setGeometry(10, 246, Eingabe->width(), Eingabe->height());

    CmdAnlagen = new cmdbutton(this);
    CmdAnlagen->setObjectName(QStringLiteral("CmdAnlagen"));
    CmdAnlagen->setCaption(QStringLiteral("A\\<nlagen"));
    CmdAnlagen->setToolTip(QStringLiteral("Anlagen zum markierten Fahrzeug hinterlegen bzw. einsehen"));
    CmdAnlagen->setGeometry(580, 246, 90, 26);
    CmdAnlagen->setClick([this](bool) { anlagen(); });
    butdruckue = new cmdbutton(this);
    butdruckue->setObjectName(QStringLiteral("butdruckue"));
    butdruckue->setCaption(QStringLiteral("Übersicht \\<drucken"));
    butdruckue->setToolTip(QStringLiteral("Gesamtübersicht drucken"));
    butdruckue->setGeometry(580, 278, 130, 26);
    butdruckue->setClick([this](bool) { uebersichtdrucken(); });
    BUTABBRECHEN1 = new cmdbutton(this);
    BUTABBRECHEN1->setObjectName(QStringLiteral("BUTABBRECHEN1"));
    BUTABBRECHEN1->setCaption(QStringLiteral("A\\<bbrechen"));
    BUTABBRECHEN1->setGeometry(680, 430, 90, 26);
    BUTABBRECHEN1->setClick([this](bool) { Verlassen(); });
    druckenRegr = new druckenregr(this);
    druckenRegr->setObjectName(QStringLiteral("druckenRegr"));
    // One character for the kind and 20 for the number, padded with blanks; empty as long as no
    // vehicle is chosen.
    druckenRegr->ckey = [this] {
        return cFuma_nr.isEmpty() ? QString() : cSatzart.left(1) + cFuma_nr.leftJustified(20, u' ', true);
    };
    druckenRegr->setGeometry(540, 316, 230, 60);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("07_fumawartung.pdf"));
    Cmdhelp1->setGeometry(738, 4, 32, 32);
    resize(780, 466);
}

vefumawart::~vefumawart() = default;

vz::db::Cursor *vefumawart::termine() const
{
    return cursor(kTermine);
}

// The base of all searches in fumawart here. The number alone would not do, because a vehicle and
// a machine may carry the same one.
vz::db::Condition vefumawart::fahrzeug() const
{
    return vz::db::Condition::eq(QStringLiteral("satzart"), cSatzart)
           && vz::db::Condition::eq(QStringLiteral("fuma_nr"), cFuma_nr);
}

// The order counts: the kinds of maintenance are loaded first, since the list needs their names;
// then the vehicle is set, which fills the list; a given date is handled last.
bool vefumawart::Init()
{
    if (!frmstammdaten::Init())
        return false;
    druckenRegr->Init();
    vz::db::Cursor *fuma = cursor(QStringLiteral("fuma"));
    // Other values of the kind leave the vehicle search unfiltered. A fixed vehicle needs no
    // filter either, as no other one can be chosen.
    const bool eineArt = cSatzart == u"F" || cSatzart == u"M" || cSatzart == u"I";
    if (fuma && eineArt && !m_fest)
        if (const vz::db::Status s = fuma->setFilter(vz::db::Condition::eq(QStringLiteral("satzart"), cSatzart)); !s)
            glDatenfehler(s.error());
    // only the maintenance kinds
    QList<QPair<QString, QString>> arten;
    if (vz::db::Cursor *w = cursor(QStringLiteral("wart"))) {
        if (const vz::db::Status s = w->setFilter(vz::db::Condition::eq(QStringLiteral("perswart"), false)); !s)
            glDatenfehler(s.error());
        for (vz::db::Status t = w->first(); t.ok() && w->onRow(); t = w->skip()) {
            const QString nr = w->value(QStringLiteral("wart_nr")).toString();
            const QString bez = w->value(QStringLiteral("bez")).toString().trimmed();
            // The map is keyed by the trimmed number, so later lookups have to trim too. The list
            // for the entry area below gets the number as stored.
            m_arten.insert(nr.trimmed(), {bez, w->value(QStringLiteral("wdh")).toInt()});
            arten.append({bez, nr});
        }
    }
    Eingabe->setArten(arten);
    if (m_fest) {
        fahrzeugGewaehlt(cSatzart, cFuma_nr);
        // Locked after the vehicle has been shown, so the user sees it but cannot change it.
        getSuchenFuma->setEnabled(false);
    } else if (fuma && fuma->first() && fuma->onRow()) {
        fahrzeugGewaehlt(fuma->value(QStringLiteral("satzart")).toString(), fuma->value(QStringLiteral("fuma_nr")).toString());
    } else {
        // No vehicle at all: the entry area and the list are still brought to a defined empty
        // state.
        Eingabe->zuruecksetzen();
        listboxfuellen();
    }
    // with a date: that appointment for change, else a new one on that day
    if (m_fest && m_datum.isValid()) {
        vz::db::Cursor *c = termine();
        vz::db::Condition wo = fahrzeug() && vz::db::Condition::eq(QStringLiteral("datum"), m_datum);
        // With a time the exact appointment is meant. Without one, the first hit of that day is
        // loaded, even if the day has several.
        if (!m_zeit.trimmed().isEmpty())
            wo = wo && vz::db::Condition::eq(QStringLiteral("vonuhr"), m_zeit);
        if (c && gefunden(*c, wo)) {
            // The record number is kept so that aendern and loeschen find this row again after
            // other searches have moved the cursor.
            m_satz = c->recno();
            Eingabe->laden(ausZeile());
            lGeaendert = true;
        } else {
            // The day is free, so the entry area starts a new appointment on it; m_satz stays 0.
            Eingabe->neuAm(m_datum);
        }
    }
    return true;
}

void vefumawart::Activate()
{
    frmstammdaten::Activate();
    // save and discard act on the buffered rows only; the entry is stored by "Übernehmen"
    lSpeichernButton = true;
    lVerwerfenButton = true;
    vz::kl::toolbarDienst().refreshToolBar(cToolBar);
}

// Switches the whole form to another vehicle. The entry area is reset before the list is filled,
// so values of the previous vehicle cannot be stored under the new one.
void vefumawart::fahrzeugGewaehlt(const QString &satzart, const QString &nr)
{
    cSatzart = satzart.trimmed().left(1);
    // The global kind follows the choice, since code outside this form reads it as well; the
    // constructor above is one such reader.
    cFumaSatzart = cSatzart;
    cFuma_nr = vz::db::trimRight(nr);
    labFahrzeug->setText(cSatzart == u"F" ? QStringLiteral("Fahrzeug") : QStringLiteral("Maschine"));
    fahrzeugZeigen(*getSuchenFuma, cSatzart, cFuma_nr);
    Eingabe->zuruecksetzen();
    listboxfuellen();
}

// Also ends a change in progress: m_satz 0 means that no appointment is loaded. These resets come
// before the early return, so a missing vehicle leaves an empty list and a disabled print button.
void vefumawart::listboxfuellen()
{
    oleListbox->ClearList();
    butdruckue->setEnabled(false);
    lGeaendert = false;
    m_satz = 0;
    vz::db::Cursor *c = termine();
    vz::db::Cursor *lief = cursor(QStringLiteral("lief"));
    if (!c || cFuma_nr.isEmpty())
        return;
    const int jahr = getcboJahr->wert().toInt();
    // The list starts on 1 January of the chosen year and has no upper limit. A year of 0 or less
    // means the current one.
    const QDate ab(jahr > 0 ? jahr : vz::Clock::today().year(), 1, 1);
    // Not the end of the list, but the limit for the tick set below.
    const QDate ende = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // The index sets the order in which the search meets the rows, and so the order of the list.
    if (const vz::db::Status s = c->setOrder(QStringLiteral("fumawart_1")); !s)
        glDatenfehler(s.error());
    auto r = c->locate(fahrzeug() && vz::db::Condition::ge(QStringLiteral("datum"), ab));
    // r can end the loop in two ways: a search without a further hit, or an error. Just the error
    // is reported after the loop, and rows added before it stay listed.
    while (r && *r) {
        const QDate datum = c->value(QStringLiteral("datum")).toDate();
        const QDate okdat = c->value(QStringLiteral("okdat")).toDate();
        const QString wart = c->value(QStringLiteral("wart_nr")).toString();
        const auto art = m_arten.constFind(wart.trimmed());
        const QString liefNr = c->value(QStringLiteral("lief_nr")).toString();
        // Stands for a blank supplier number as well as for one that is not found in lief.
        QString liefName = QStringLiteral("Fehlt!");
        if (lief && !liefNr.trimmed().isEmpty())
            if (const auto da = lief->seek(vz::db::trimRight(liefNr)); da && *da)
                liefName = lief->value(QStringLiteral("name1")).toString().trimmed() + u' '
                           + lief->value(QStringLiteral("name2")).toString().trimmed();
        // Null characters would get in the way of a text cell, so they become blanks. This changes
        // the cell, not the record.
        QString bem = c->value(QStringLiteral("bem")).toString();
        bem.replace(QChar(0), u' ');
        // The sequence defines the cell numbers 1 to 14. Cell 13 repeats the date as yyyyMMdd
        // because that text sorts by time: "01.12." comes before "02.01." as text, although
        // December is later than January, while "1201" comes after "0102".
        const QStringList zellen{QString(),
                                 datumText(datum),
                                 c->value(QStringLiteral("vonuhr")).toString(),
                                 c->value(QStringLiteral("bisuhr")).toString(),
                                 art != m_arten.constEnd() ? art->bez : QStringLiteral("Fehlt!"),
                                 liefName,
                                 datumText(okdat),
                                 standText(c->value(QStringLiteral("neuerbstdstand")).toDouble()),
                                 standText(c->value(QStringLiteral("neuerkmstand")).toDouble()),
                                 glMemofilter(bem),
                                 wart.trimmed(),
                                 liefNr.trimmed(),
                                 datum.isValid() ? datum.toString(QStringLiteral("yyyyMMdd")) : QString(),
                                 QString::number(c->recno())};
        // The cells are separated by line feeds. One left in the remark would push the cells after
        // it along, and zeileLaden would no longer find the record number in cell 14.
        const int zeile = oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
        // The tick means done or before the aktujahr date, so an old appointment gets it without a
        // done date. If aktujahr is not valid, the done date alone decides. uebersichtdrucken
        // reads this picture as the status.
        if ((datum.isValid() && ende.isValid() && datum < ende) || okdat.isValid())
            oleListbox->setCellPicture(zeile, 1, 1);
        r = c->continueLocate();
    }
    if (!r)
        glDatenfehler(r.error());
    butdruckue->setEnabled(oleListbox->ListCount() > 0);
}

// Puts the cursor on a record and confirms that it is still there. 0 stands for no record, so it
// fails without a search.
bool vefumawart::aufSatz(qint64 satz)
{
    vz::db::Cursor *c = termine();
    if (!c || satz == 0)
        return false;
    const vz::db::Status s = c->go(satz);
    return s.ok() && c->onRow() && !c->isDeleted();
}

// Reads the row the cursor stands on and does not test for one: callers must have found it before,
// as Init does with gefunden and zeileLaden with aufSatz.
vz::kl::Termin vefumawart::ausZeile() const
{
    const vz::db::Cursor *c = termine();
    vz::kl::Termin t;
    t.datum = c->value(QStringLiteral("datum")).toDate();
    t.vonuhr = c->value(QStringLiteral("vonuhr")).toString();
    t.bisuhr = c->value(QStringLiteral("bisuhr")).toString();
    t.wart_nr = c->value(QStringLiteral("wart_nr")).toString();
    t.okdat = c->value(QStringLiteral("okdat")).toDate();
    t.bem = c->value(QStringLiteral("bem")).toString(); // from the row: its lines and ";" stay
    t.lief_nr = c->value(QStringLiteral("lief_nr")).toString();
    t.kmstand = c->value(QStringLiteral("neuerkmstand")).toDouble();
    t.bstdstand = c->value(QStringLiteral("neuerbstdstand")).toDouble();
    return t;
}

void vefumawart::zeileLaden(int zeile)
{
    // An empty cell or a text that is not a number gives 0, and nothing is loaded.
    const qint64 satz = oleListbox->CellText(zeile, 14).trimmed().toLongLong();
    if (satz == 0)
        return;
    // The list may be older than the table. If the record has gone, the refill takes it out of the
    // list too.
    if (!aufSatz(satz)) {
        glMeldung(QStringLiteral("Der Termin ist nicht mehr vorhanden; er wurde inzwischen gelöscht."));
        listboxfuellen();
        return;
    }
    Eingabe->laden(ausZeile());
    // Set once loading is done, so m_satz and the values in the entry area belong to the same
    // record.
    m_satz = satz;
    lGeaendert = true;
}

// ------------------------------------------------------------ the table

bool vefumawart::terminVorhanden(const QDate &datum, const QString &vonuhr)
{
    // Looks for the exact start time, and also finds the appointment that is loaded at the moment,
    // as m_satz is not excluded. The search moves the cursor away from the loaded row.
    vz::db::Cursor *c = termine();
    return c && gefunden(*c, fahrzeug() && vz::db::Condition::eq(QStringLiteral("datum"), datum)
                                 && vz::db::Condition::eq(QStringLiteral("vonuhr"), vonuhr));
}

// Wider than terminVorhanden: with an appointment at 08:00, a question for 10:00 is false there,
// while this one is true for the day.
bool vefumawart::terminAmTag(const QDate &datum)
{
    vz::db::Cursor *c = termine();
    return c && gefunden(*c, fahrzeug() && vz::db::Condition::eq(QStringLiteral("datum"), datum));
}

// No value means an unknown or blank maintenance kind, which differs from a known kind whose
// repeat value is 0.
std::optional<int> vefumawart::wiederholung(const QString &wart_nr)
{
    const auto art = m_arten.constFind(wart_nr.trimmed());
    if (wart_nr.trimmed().isEmpty() || art == m_arten.constEnd())
        return std::nullopt;
    return art->wdh;
}

// Overwrites the current row, so the cursor must already stand on the right one: einfuegen has
// just appended it, aendern has gone back to it. Kind and vehicle number are left out, so a change
// cannot move an appointment to another vehicle.
bool vefumawart::zeilenwerte(const vz::kl::Termin &t)
{
    const vz::db::Status s = termine()->replace(vz::db::RowValues{{QStringLiteral("datum"), t.datum},
                                                                  {QStringLiteral("vonuhr"), t.vonuhr},
                                                                  {QStringLiteral("bisuhr"), t.bisuhr},
                                                                  {QStringLiteral("wart_nr"), t.wart_nr},
                                                                  {QStringLiteral("lief_nr"), t.lief_nr},
                                                                  {QStringLiteral("okdat"), t.okdat},
                                                                  {QStringLiteral("neuerkmstand"), t.kmstand},
                                                                  {QStringLiteral("neuerbstdstand"), t.bstdstand},
                                                                  {QStringLiteral("bem"), t.bem}});
    if (!s.ok()) {
        glDatenfehler(s.error());
        // Drops the pending change, and for a new appointment the row just appended too, so a
        // later save does not write a half-filled record.
        glTableRevert(kTermine);
    }
    return s.ok();
}

// Saves the table; a refusal (shown by glTableUpdate) leaves nothing pending.
bool vefumawart::schreiben()
{
    if (!glTableUpdate(kTermine)) {
        glTableRevert(kTermine);
        return false;
    }
    return true;
}

// Three steps: append a row with the vehicle's key, fill in the values, save. If one of them
// fails, the pending row is reverted and Fehler returned. The flag in the second parameter is not
// used here.
vz::kl::Terminablage::Ergebnis vefumawart::einfuegen(const vz::kl::Termin &t, bool)
{
    vz::db::Cursor *c = termine();
    if (!c)
        return Ergebnis::Fehler;
    const vz::db::Status s = c->append(vz::db::RowValues{{QStringLiteral("satzart"), cSatzart},
                                                         {QStringLiteral("fuma_nr"), cFuma_nr}});
    if (!s.ok()) {
        glDatenfehler(s.error());
        glTableRevert(kTermine);
        return Ergebnis::Fehler;
    }
    if (!zeilenwerte(t))
        return Ergebnis::Fehler;
    return schreiben() ? Ergebnis::Geschrieben : Ergebnis::Fehler;
}

vz::kl::Terminablage::Ergebnis vefumawart::aendern(const vz::kl::Termin &t)
{
    // Brings the cursor back from wherever the lookups left it. Fehlt covers a record deleted
    // meanwhile and the case that none is loaded.
    if (!aufSatz(m_satz))
        return Ergebnis::Fehlt;
    if (!zeilenwerte(t))
        return Ergebnis::Fehler;
    return schreiben() ? Ergebnis::Geschrieben : Ergebnis::Fehler;
}

vz::kl::Terminablage::Ergebnis vefumawart::loeschen()
{
    // The same way back as in aendern; without it the row of the last search would be deleted.
    if (!aufSatz(m_satz))
        return Ergebnis::Fehlt;
    const vz::db::Status s = termine()->remove();
    if (!s.ok()) {
        glDatenfehler(s.error());
        return Ergebnis::Fehler;
    }
    // The removal takes effect with this save. If it is refused, schreiben reverts and the row
    // remains.
    return schreiben() ? Ergebnis::Geschrieben : Ergebnis::Fehler;
}

void vefumawart::anlagen()
{
    if (cFuma_nr.isEmpty()) {
        glMeldung(QStringLiteral("Bitte markieren Sie das Fahrzeug, zu dem Anlagen erfasst werden sollen."));
        return;
    }
    // The key has the same 21 characters as the report key: kind "F" and number "12" give "F12"
    // followed by 18 blanks.
    vz::kl::oeffneForm(QStringLiteral("veauananfm"), {QVariant::fromValue<QObject *>(this), QStringLiteral("FUMAANLA"),
                                                      cSatzart + cFuma_nr.leftJustified(20, u' ', true)});
}

// Prints the rows of the list, not of the table, so the printout follows the chosen year. It ends
// with false if no report is set, the report file name is empty or the print cursor cannot be
// filled.
bool vefumawart::uebersichtdrucken()
{
    if (bericht.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"));
        return false;
    }
    const QString datei = listenDatei(bericht.trimmed());
    const auto s = datensitzung();
    if (datei.isEmpty() || !s)
        return false;
    // An earlier printout may have left this cursor open, and the new one needs the name.
    if (s->cursor(QStringLiteral("curDrucken")))
        s->close(QStringLiteral("curDrucken"));
    auto drucken = s->createCursor(
        QStringLiteral("curDrucken"),
        QStringLiteral("status I,datum D,vonUhr C (5),bisUhr C (5),wart_bez C (50),lief_name C (100),okDat D,"
                       "neuerBstdStand N (8,2),neuerKmStand N (8,2),bemerkungen M,satzart C (1),fuma_nr C (20),"
                       "fuma_bez C (100)"));
    (void)s->select(kTermine);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    // Skips the first 20 characters of the search text, the width of a vehicle number, and keeps
    // the rest as the name.
    const QString bez = getSuchenFuma->text().mid(20);
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        auto zelle = [this, i](int spalte) { return oleListbox->CellText(i, spalte); };
        // Formatted cells are turned back into values: the date comes from the hidden cell 13, the
        // readings go through glListVal, and an empty done date becomes an invalid one. The status
        // is 1 where the row has the tick, else 0.
        const vz::db::Status st = (*drucken)->append(
            {{QStringLiteral("status"), oleListbox->CellPicture(i, 1) != 0 ? 1 : 0},
             {QStringLiteral("datum"), QDate::fromString(zelle(13), QStringLiteral("yyyyMMdd"))},
             {QStringLiteral("vonuhr"), zelle(3)},
             {QStringLiteral("bisuhr"), zelle(4)},
             {QStringLiteral("wart_bez"), zelle(5)},
             {QStringLiteral("lief_name"), zelle(6)},
             {QStringLiteral("okdat"), QDate::fromString(zelle(7), QStringLiteral("dd.MM.yyyy"))},
             {QStringLiteral("neuerbstdstand"), glListVal(zelle(8))},
             {QStringLiteral("neuerkmstand"), glListVal(zelle(9))},
             {QStringLiteral("bemerkungen"), zelle(10)},
             {QStringLiteral("satzart"), cSatzart},
             {QStringLiteral("fuma_nr"), cFuma_nr},
             {QStringLiteral("fuma_bez"), bez}});
        if (!st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    (void)(*drucken)->first();
    // The cursor is put on its first row just before, so the report starts at the beginning and
    // not at the last row appended.
    return listeZeigen(datei, **drucken);
}
