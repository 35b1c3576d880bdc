/*
 * Fills three selection lists from the database and leaves the key of the chosen row as the
 * result. Each constructor describes tables, columns and headings to its base form;
 * ListboxFuellen() then clears the list, reads the rows, joins their cells with the list's break
 * character and returns how many rows it added. In toauftplanaw the result is cut from the cells
 * themselves, so their padding is part of the key and not mere layout. planungAuswahlAnmelden()
 * has to run before the lists can be opened by name.
 */
#include "forms/planung/planungauswahl.h"

#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/auftragtaetigkeiten.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QStyle>

using vz::kl::Auswahlbeschreibung;

namespace {

// Rounds to a whole number and pads with blanks on the left: 42 with width 6 gives four blanks and
// "42", and a null value gives five blanks and "0". Non-negative numbers that fit the width
// therefore sort as text in the same order as by value. A longer number is not cut.
QString rechts(const QVariant &zahl, int breite)
{
    return QString::number(qRound64(zahl.toDouble())).rightJustified(breite, u' ');
}

// The cut comes before the filter, so the limit counts the raw characters of the memo and the
// result can be shorter than the limit.
QString einzeilig(const QVariant &memo, int laenge)
{
    return glMemofilter(memo.toString().left(laenge)).trimmed();
}

} // namespace

// ------------------------------------------------------------ toauftplanaw

toauftplanaw::toauftplanaw() : frmauswahl(QStringLiteral("toauftplanaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toauftplanaw");
    b.titel = QStringLiteral("Auswahl Planungen");
    b.programmname = QStringLiteral("toauftplanaw");
    b.tabellen = {QStringLiteral("auftplan"), QStringLiteral("aart")};
    // The ten widths pair with the ten headings and with the ten cells put together in
    // ListboxFuellen(). A column added or moved here also shifts the picture column 4, the sort
    // columns 9 and 10, and the columns 1 and 2 that make up the result.
    b.breiten = QStringLiteral("110,50,60,25,150,70,200,150,0,0");
    b.kopf = {QStringLiteral("Auftrag"), QStringLiteral("Plan"), QStringLiteral("Anfrage"), QString(),
              QStringLiteral("Zeitraum"), QStringLiteral("Stunden"), QStringLiteral("Einsatzort"),
              QStringLiteral("Tätigkeit"), QString(), QString()};
    b.musterNie = true;
    b.einzelZeigen = true;
    beschreibungSetzen(b);
    oleListbox->setPicture(1, QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    oleListbox->setPicture(2, QApplication::style()->standardIcon(QStyle::SP_MediaPause));
    // the plan number sorts by order and plan, the dates by their yyyymmdd twin
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        // Sorted as shown, "01.02.2025" would come before "15.01.2024"; the hidden "20250201..."
        // and "20240115..." in column 9 give the order in time.
        if (spalte == 2)
            oleListbox->SortNewColumn(10);
        else if (spalte == 5)
            oleListbox->SortNewColumn(9);
    });
}

int toauftplanaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(modus == 1 || modus == 3 ? 1 : 4);
    // The padded number goes into the cells, since zeilenErgebnis() builds the key from them,
    // while the query gets it without trailing blanks.
    const QString auftrag = argument(1).toString().leftJustified(20, u' ').left(20);
    // The left join keeps plans whose activity is missing from `aart`; their activity cell stays
    // empty. A null status needs its own test, because in SQL null <= 7 is not true and such plans
    // would drop out.
    const auto zeilen = abfragen(QStringLiteral("SELECT p.\"plan_nr\", p.\"anfrage_nr\", p.\"planstatus\", p.\"vonplandat\", p.\"bisplandat\", "
                       "p.\"plananzstd\", p.\"einsatzort\", a.\"bez\", p.\"text\", p.\"wichtig\" FROM {auftplan} p "
                       "LEFT JOIN {aart} a ON a.\"aart_nr\" = p.\"aart_nr\" "
                       "WHERE p.\"auft_nr\" = ? AND p.\"plan_nr\" >= 1 AND (p.\"planstatus\" IS NULL OR "
                       "p.\"planstatus\" <= 7) ORDER BY p.\"plan_nr\""),
        {vz::db::trimRight(auftrag)});
    const QString brk = olelistbox::breakchar();
    const QLocale sprache;
    int n = 0;
    for (const auto &z : zeilen) {
        const QString plan = rechts(z.value(0), 6);
        const QDate von = z.value(3).toDate(), bis = z.value(4).toDate();
        const QString zeile =
            QStringList{auftrag,
                        plan,
                        QString::number(qRound64(z.value(1).toDouble())) + QStringLiteral("  "),
                        QString(),
                        von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                            + bis.toString(QStringLiteral("dd.MM.yyyy")),
                        sprache.toString(z.value(5).toDouble(), 'f', 2) + QStringLiteral(" Std."),
                        einzeilig(z.value(6), 300),
                        z.value(7).toString().trimmed(),
                        von.toString(QStringLiteral("yyyyMMdd")) + bis.toString(QStringLiteral("yyyyMMdd")),
                        auftrag + plan}
                .join(brk);
        const int i = oleListbox->AddItem(zeile);
        const int status = z.value(2).toInt();
        // Pictures 1 and 2 are the ones set in the constructor; a status other than 1 and 7 gets
        // 0, no picture.
        oleListbox->setCellPicture(i, 4, status == 1 ? 1 : status == 7 ? 2 : 0);
        oleListbox->setListSubText(i, einzeilig(z.value(8), 500));
        oleListbox->setListSubHeight(i, 42);
        // A null priority reads as 0 and so turns the row grey. Values without a case, such as 2,
        // keep the list's own text colour.
        switch (z.value(9).toInt()) {
        case 0: oleListbox->setListForeColor(i, QColor(131, 139, 139)); break;
        case 1: oleListbox->setListForeColor(i, QColor(0, 0, 0)); break;
        case 3: oleListbox->setListForeColor(i, QColor(255, 0, 0)); break;
        default: break;
        }
        ++n;
    }
    return n;
}

QString toauftplanaw::zeilenErgebnis(int zeile) const
{
    // Works without a separator because ListboxFuellen() padded both cells: 20 characters of order
    // number, then the plan number in six.
    return oleListbox->CellText(zeile, 1) + oleListbox->CellText(zeile, 2);
}

// ------------------------------------------------------------ toplanaw

toplanaw::toplanaw() : frmauswahl(QStringLiteral("toplanaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toplanaw");
    b.titel = QStringLiteral("Auswahl Planungsanfragen");
    b.tabellen = {QStringLiteral("auftplan")};
    b.breiten = QStringLiteral("60,120,50,300");
    b.kopf = {QStringLiteral("Anfrage"), QStringLiteral("Auftrag"), QStringLiteral("Plan"), QStringLiteral("Text")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Planungsanfragen gefunden !");
    beschreibungSetzen(b);
    // the right-aligned request numbers sort as their six-place text does: as numbers
    oleListbox->setColumnType(1, olelistbox::Spaltenart::Zahl);
}

int toplanaw::ListboxFuellen()
{
    oleListbox->ClearList();
    const bool nachNr = schluesselOrdnung();
    oleListbox->setSortColumn(nachNr ? 1 : 4);
    const auto zeilen = abfragen(QStringLiteral("SELECT \"kont_id\", \"auft_nr\", \"plan_nr\", \"text\" FROM {auftplan} ORDER BY %1")
                   .arg(nachNr ? QStringLiteral("\"auft_nr\", \"plan_nr\"") : QStringLiteral("\"vz_recno\"")));
    const QString brk = olelistbox::breakchar();
    int n = 0;
    for (const auto &z : zeilen) {
        const QString nr = rechts(z.value(0), 6);
        const QString text = z.value(3).toString().trimmed();
        // The search is applied here and not in the query, so the returned count covers just the
        // rows that pass. In mode 1 the pattern meets the padded number, blanks included.
        if (!suchmuster().passt(modus == 1 ? nr : text))
            continue;
        oleListbox->AddItem(
            QStringList{nr, z.value(1).toString().trimmed(), rechts(z.value(2), 6), text}.join(brk));
        ++n;
    }
    return n;
}

// ------------------------------------------------------------ toaartauftaw

toaartauftaw::toaartauftaw() : frmauswahlneu(QStringLiteral("toaartauftaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toaartauftaw");
    b.neueBasis = true;
    b.titel = QStringLiteral("Auftrag - Tätigkeiten Auftrag");
    b.programmname = QStringLiteral("veplanaart");
    b.tabellen = {QStringLiteral("grup"), QStringLiteral("aart")};
    b.breiten = QStringLiteral("100,300");
    b.kopf = {QStringLiteral("Tätigkeit"), QStringLiteral("Bezeichnung")};
    // the call is the order alone: no mode, no search text
    b.modusStelle = 9;
    b.suchStelle = 9;
    b.musterNie = true;
    b.einzelZeigen = true;
    b.fuellOrdnung = true;
    beschreibungSetzen(b);
}

bool toaartauftaw::Init()
{
    ergebnisSetzen(QString());
    // the list always shows, also with one row or none
    return alteListeOeffnen();
}

int toaartauftaw::ListboxFuellen()
{
    oleListbox->ClearList();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    const auto liste = vz::plan::auftragTaetigkeitenLesen(*sitzung, argument(0).toString());
    // A failed read is reported and then treated like an empty list, so the form still shows.
    if (!liste) {
        glDatenfehler(liste.error());
        return 0;
    }
    const QString brk = olelistbox::breakchar();
    for (const vz::plan::AuftragTaetigkeit &t : *liste)
        oleListbox->AddItem(t.nr + brk + t.bez);
    return int(liste->size());
}

void toaartauftaw::Weiter()
{
    if (nStatus == 1)
        return;
    frmauswahlneu::Weiter();
}

// ------------------------------------------------------------ entering

void planungAuswahlAnmelden()
{
    // Each name equals the one its class passes to the base constructor; the two have to be
    // changed together.
    vz::kl::auswahlAnmelden<toauftplanaw>(QStringLiteral("toauftplanaw"));
    vz::kl::auswahlAnmelden<toplanaw>(QStringLiteral("toplanaw"));
    vz::kl::auswahlAnmelden<toaartauftaw>(QStringLiteral("toaartauftaw"));
}
