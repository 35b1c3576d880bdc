/*
 * Lets the user pick one request from a filtered list and leaves its number in cReturn. Init sets
 * the filters and reads the first rows; later a confirmed filter control changes m_filter and
 * calls filterGeaendert, which reads m_zeilen again through datenlesen and has the list refilled.
 * ListboxFuellen turns m_zeilen into rows, and Weiter looks the chosen row up in m_zeilen again to
 * decide by its status group. toauanawAnmelden makes the form available both by name and as the
 * selection that hands cReturn back to its caller.
 */
#include "forms/anfragen/toauanaw.h"

#include "klassen/glbutton/bilder.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/cmdanfragen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"

#include <QHBoxLayout>
#include <QKeyEvent>

using vz::anfr::Auswahlanfrage;

namespace {

// Gives a day as text of constant width: 5 March 2024 becomes "05.03.2024", an invalid date ten
// blanks.
QString tag(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(10, u' ');
}

// A combo of the form's filters: the columns' widths and the bound column.
getcombobox *filterCombo(QWidget *eltern, const char *name, const QString &breiten, int gebunden)
{
    auto *c = new getcombobox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setSpaltenbreiten(breiten);
    c->setGebundeneSpalte(gebunden);
    return c;
}

} // namespace

toauanaw::toauanaw(QWidget *aufrufer, int status) : frmauswahl(QStringLiteral("toauanaw"), aufrufer)
{
    Q_UNUSED(status); // taken as the callers pass it; the filters do not follow it
    setObjectName(QStringLiteral("toauanaw"));
    vz::kl::Auswahlbeschreibung b;
    b.name = QStringLiteral("toauanaw");
    b.titel = QStringLiteral("Auswahl Auftragsanfrage");
    b.programmname = QStringLiteral("toauanaw");
    b.tabellen = {QStringLiteral("auft"), QStringLiteral("abam")};
    // Widths, headings and the cells added in ListboxFuellen must keep the order of enum Spalte.
    // The eighth width, 0, hides the request number, which Weiter still reads from its cell.
    b.breiten = QStringLiteral("45,180,75,75,35,300,110,0");
    b.kopf = {QStringLiteral("Status"), QStringLiteral("Amt"),  QStringLiteral("Anfrage"), QStringLiteral("Wunsch"),
              QStringLiteral("Eilig"),  QStringLiteral("Text"), QStringLiteral("Auftrag"), QString()};
    b.musterNie = true;
    b.einzelZeigen = true;
    b.fuellOrdnung = true;
    beschreibungSetzen(b);
    schluesselSpalte = SNummer;
    olelistbox *liste = auswahlListe();
    liste->setMultiSelect(false);
    // Picture numbers are the status groups 1 to 4 while the array counts from 0, so group 2 takes
    // bilder[1], "1okblau.bmp".
    const char *const bilder[] = {"1okrot.bmp", "1okblau.bmp", "1okgelb.bmp", "1okgruen.bmp"};
    for (int g = 1; g <= 4; ++g)
        liste->setPicture(g, vz::kl::knopfBild(QString::fromLatin1(bilder[g - 1])));

    QHBoxLayout *zeile = zeileOben();
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Status"), this));
    // The second column, of width 0, holds the group number and is the bound one: choosing
    // "freigegeben" yields 2, which goes into m_filter.gruppe unchanged.
    getcboStatus = filterCombo(this, "getcboStatus", QStringLiteral("110,0"), 2);
    getcboStatus->setWertAlsZahl(true);
    getcboStatus->darfleersein = false;
    getcboStatus->setWerteliste(QStringLiteral("alle,0,angelegt,1,freigegeben,2,übernommen,3,erledigt,4"));
    zeile->addWidget(getcboStatus);
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Amt/Abteilung"), this));
    // Both combos list the same offices with their columns swapped. The bound column is the office
    // number in either case, so amtGewaehlt can take the value of both.
    getcboAbam = filterCombo(this, "getcboAbam", QStringLiteral("80,220"), 1);
    getcboAbambez = filterCombo(this, "getcboAbambez", QStringLiteral("220,80"), 2);
    zeile->addWidget(getcboAbam);
    zeile->addWidget(getcboAbambez, 1);
    zeile->addWidget(new labfuehrungstext(QStringLiteral(" Datum "), this));
    zeile->addWidget(new labfuehrungstext(QStringLiteral("von"), this));
    getVon = new getdatumkalender(this);
    getVon->setObjectName(QStringLiteral("getVon"));
    zeile->addWidget(getVon);
    zeile->addWidget(new labfuehrungstext(QStringLiteral("bis"), this));
    getBis = new getdatumkalender(this);
    getBis->setObjectName(QStringLiteral("getBis"));
    zeile->addWidget(getBis);

    connect(getcboStatus, &getcombobox::bestaetigt, this, [this] {
        const int gruppe = getcboStatus->wert().toInt();
        // Confirming the group already in force must not read the table and rebuild the list
        // again.
        if (gruppe == m_filter.gruppe)
            return;
        m_filter.gruppe = gruppe;
        filterGeaendert();
    });
    connect(getcboAbam, &getcombobox::bestaetigt, this, [this] { amtGewaehlt(getcboAbam->wert()); });
    connect(getcboAbambez, &getcombobox::bestaetigt, this, [this] { amtGewaehlt(getcboAbambez->wert()); });
    // Connects one date field with the filter limit it sets. The member pointer lets the same
    // handler serve `von` and `bis`; field and pointer are captured by value because this helper's
    // parameters are gone when the signal arrives.
    const auto datum = [this](getdatumkalender *feld, QDate vz::anfr::Anfragefilter::*grenze) {
        connect(feld->getDatum, &geteingabefeld::bestaetigt, this, [this, feld, grenze] {
            m_filter.*grenze = feld->getDatum->wert().toDate();
            filterGeaendert();
        });
    };
    datum(getVon, &vz::anfr::Anfragefilter::von);
    datum(getBis, &vz::anfr::Anfragefilter::bis);
}

// Sets both office combos to the chosen number first, so that number and name stay in step even if
// the filter does not change. Trailing blanks do not count in the comparison: "10  " after "10"
// causes no new read.
void toauanaw::amtGewaehlt(const QVariant &nr)
{
    const QString amt = nr.toString();
    getcboAbam->setWert(amt);
    getcboAbambez->setWert(amt);
    if (vz::db::trimRight(amt) == vz::db::trimRight(m_filter.abamNr))
        return;
    m_filter.abamNr = amt;
    filterGeaendert();
}

bool toauanaw::Init()
{
    // While this is false, filterGeaendert does nothing, so values set during Init cannot start a
    // read of half-set filters. Clearing cReturn makes sure that a form closed without a choice
    // returns "".
    m_offen = false;
    cReturn.clear();
    if (!frmbasisform::Init())
        return false;
    // the offices, by number and by name
    QList<QList<QVariant>> nachNummer, nachName;
    // Office numbers keep their blanks because they serve as the bound value, whereas names are
    // trimmed for display. The order of the two values must match the bound columns set in the
    // constructor.
    for (const auto &z : abfragen(QStringLiteral("SELECT \"abam_nr\", \"bez\" FROM {abam} ORDER BY \"abam_nr\"")))
        nachNummer.append({z.value(0).toString(), z.value(1).toString().trimmed()});
    for (const auto &z : abfragen(QStringLiteral("SELECT \"bez\", \"abam_nr\" FROM {abam} ORDER BY \"bez\"")))
        nachName.append({z.value(0).toString().trimmed(), z.value(1).toString()});
    getcboAbam->setZeilen(nachNummer);
    getcboAbambez->setZeilen(nachName);

    // The day is fetched once, so both ends of the period rest on the same date even around
    // midnight.
    const QDate heute = vz::Clock::today();
    m_filter = {};
    m_filter.gruppe = 2;
    m_filter.von = vz::anfr::auswahlVonDatum(heute);
    m_filter.bis = heute;
    getcboStatus->setWert(m_filter.gruppe);
    getVon->getDatum->setWert(m_filter.von);
    getBis->getDatum->setWert(m_filter.bis);

    if (datenlesen() == 0) {
        if (!glFrageJN(QStringLiteral("Zur Zeit sind keine aktuellen Anfragen vorhanden.\r"
                                      "Sollen die Anfragen trotzdem angezeigt werden?"),
                       false))
            return false;
        // The combo is set along with the filter so that it shows the group really listed. The
        // result of this second read is not tested: after "Ja" the form opens even with an empty
        // list.
        m_filter.gruppe = 3;
        getcboStatus->setWert(m_filter.gruppe);
        datenlesen();
    }
    neuFuellen();
    if (auswahlListe()->ListCount() > 0)
        auswahlListe()->setListIndex(0);
    m_offen = true;
    return true;
}

// Returns the number of rows read; 0 also stands for a missing session or a failed read. The old
// rows are dropped first, so none of them survive a failure.
int toauanaw::datenlesen()
{
    m_zeilen.clear();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    auto r = vz::anfr::anfragenAuswaehlen(*sitzung, m_filter);
    if (!r) {
        glDatenfehler(r.error());
        return 0;
    }
    m_zeilen = *r;
    return int(m_zeilen.size());
}

int toauanaw::ListboxFuellen()
{
    olelistbox *liste = auswahlListe();
    liste->ClearList();
    for (const Auswahlanfrage &a : std::as_const(m_zeilen)) {
        // Padding on the left makes text order agree with number order: status 3 becomes " 3" and
        // sorts before "10". The hidden request number is padded to ten places in the same way.
        const int zeile = liste->AddRow(
            {QString::number(a.status).rightJustified(2), bhAbambez(a.abamNr).leftJustified(30), tag(a.datum),
             tag(a.wunschdat), a.eilauftrag ? QStringLiteral("Ja  ") : QString(4, u' '), glMemofilter(a.auftText),
             a.auftNr, QString::number(a.anfrageNr).rightJustified(10)});
        // Group 0 has no picture, so the status cell of such a row shows its number alone.
        if (const int gruppe = vz::anfr::auswahlGruppe(a.status); gruppe != 0)
            liste->setCellPicture(zeile, SStatus, gruppe);
    }
    return liste->ListCount();
}

void toauanaw::filterGeaendert()
{
    if (!m_offen)
        return;
    datenlesen();
    neuFuellen();
}

void toauanaw::Weiter()
{
    olelistbox *liste = auswahlListe();
    const int zeile = liste->ListIndex();
    if (zeile < 0) {
        Abbrechen();
        return;
    }
    // The request is found by its hidden number, not by the row index, because sorting by a header
    // can put the rows in another order than m_zeilen.
    const qint64 nr = liste->CellText(zeile, SNummer).trimmed().toLongLong();
    int status = -1;
    for (const Auswahlanfrage &a : std::as_const(m_zeilen))
        if (a.anfrageNr == nr)
            status = a.status;
    switch (vz::anfr::auswahlGruppe(status)) {
    case 1:
        glMeldung(QStringLiteral("Diese Anfrage ist noch nicht freigegeben"));
        return;
    case 2:
        // Hands over the cell as it stands, padded to ten places: request 4711 is returned with
        // six leading blanks.
        cReturn = liste->CellText(zeile, SNummer);
        lAbbruch = false;
        Verlassen();
        return;
    case 3:
        glMeldung(QStringLiteral("Diese Anfrage ist bereits übernommen!"));
        return;
    case 4:
        glMeldung(QStringLiteral("Diese Anfrage ist bereits erledigt!"));
        return;
    default:
        Abbrechen();
    }
}

void toauanawAnmelden()
{
    // A call without a status argument gets 2. The choice is not passed back on this way; the
    // selection function set below returns it.
    vz::kl::formAnmelden(QStringLiteral("toauanaw"), [](const QVariantList &argumente) {
        toauanaw form(nullptr, argumente.value(1, 2).toInt());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::setAnfrageAuswahl([](QWidget *aufrufer, int status) {
        toauanaw form(aufrufer, status);
        vz::ui::formRunner().runModal(form);
        // The result is copied out here, before the form on the stack is destroyed.
        return form.cReturn;
    });
}

// Replaces both entries of toauanawAnmelden with empty functions.
void toauanawAbmelden()
{
    vz::kl::setAnfrageAuswahl({});
    vz::kl::formAnmelden(QStringLiteral("toauanaw"), {});
}
