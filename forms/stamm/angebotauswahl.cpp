/*
 * Lists offers with their totals in a selection form. The constructor describes the columns, names
 * the two tables and adds a legend; datenumgebungOeffnen() then opens the offer tables itself, and
 * ListboxFuellen() reads them with one query and turns each record into a row with a status
 * picture. If opening fails, the result is set to empty and the form does not go on.
 */
#include "forms/stamm/angebotauswahl.h"

#include "klassen/glbutton/bilder.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/dictionary/angebotdictionary.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using vz::kl::Auswahlbeschreibung;

namespace {

// These numbers are the picture indexes given to setPicture, and ListboxFuellen() also uses a
// non-zero status as an index directly. Changing a number therefore changes which status shows
// which picture.
constexpr int kAngelegt = 1;   // picture of an offer not yet taken over
constexpr int kUebernommen = 2; // picture of an offer taken over into an order

} // namespace

toangeaw::toangeaw() : frmauswahlneu(QStringLiteral("toangeaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toangeaw");
    b.neueBasis = true;
    b.titel = QStringLiteral("Auswahl Angebote");
    b.breiten = QStringLiteral("60,30,80,300,200,110,120");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Status"),   QStringLiteral("Datum"),
              QStringLiteral("Kopftext"), QStringLiteral("Adressat"), QStringLiteral("Summe"),
              QStringLiteral("Auftrag")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Angebote gefunden !");
    b.musterNie = true;
    b.einzelZeigen = true;
    b.fuellOrdnung = true;
    beschreibungSetzen(b);
    tabellenOeffnen({QStringLiteral("angekopf"), QStringLiteral("angedisp")}, angebotDatenbank() + QStringLiteral(".dbc"));
    // Columns count from 1: 6 is "Summe", the sixth heading, just as 2 is "Status" in
    // setCellPicture.
    oleListbox->setColumnAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    oleListbox->setTipstextinhalt({1, 4});
    oleListbox->setPicture(kAngelegt, vz::kl::knopfBild(QStringLiteral("1okblau.bmp")));
    oleListbox->setPicture(kUebernommen, vz::kl::knopfBild(QStringLiteral("1okgruen.bmp")));

    // the legend of the two pictures, above the buttons
    auto *legende = new QHBoxLayout;
    // The visible text is read as UTF-8 because "übernommen" has an umlaut; object and file names
    // are plain ASCII.
    auto bild = [this, legende](const char *name, const char *datei, const char *text) {
        auto *b = new QLabel(this);
        b->setObjectName(QLatin1String(name));
        b->setPixmap(vz::kl::knopfBild(QString::fromLatin1(datei)).pixmap(16, 16));
        legende->addWidget(b);
        legende->addWidget(new labfuehrungstext(QString::fromUtf8(text), this));
    };
    bild("imgAngelegt", "1okblau.bmp", "angelegt");
    bild("imgUebernommen", "1okgruen.bmp", "übernommen");
    legende->addStretch(1);
    // Inserted before the last item of the column: with three items the legend gets index 2 and
    // the buttons move to 3.
    if (auto *spalte = qobject_cast<QVBoxLayout *>(layout()))
        spalte->insertLayout(spalte->count() - 1, legende);
}

bool toangeaw::datenumgebungOeffnen()
{
    // the offer database is opened here, so that its absence is told as such
    DataEnvironment().setAutoOpenTables(false);
    if (!frmauswahlneu::datenumgebungOeffnen()) {
        ergebnisSetzen(QString());
        return false;
    }
    QStringList tabellen;
    // The names come from the declared cursors, so a table added to the form's cursors is opened
    // here without a second list to maintain.
    for (const vz::db::CursorObject &c : DataEnvironment().cursors())
        tabellen.append(c.cursorSource);
    const vz::db::Status s = angebotTabellenOeffnen(DataEnvironment(), tabellen);
    if (!s.ok()) {
        // Some tables may already be open when a later one fails; they are closed again before the
        // message appears.
        DataEnvironment().closeTables();
        ergebnisSetzen(QString());
        glMeldung(QStringLiteral("Die Angebote können nicht gelistet werden.\r") + s.error().text);
        return false;
    }
    return true;
}

int toangeaw::ListboxFuellen()
{
    oleListbox->ClearList();
    // The totals are summed per offer in the subquery, so the join yields one row per offer. The
    // LEFT JOIN keeps offers without a record in angedisp; their NULL total is read as 0. Mode 1
    // takes art 1, any other mode the remaining kinds. Sorting by status puts status 0 ahead of
    // the higher ones.
    const auto angebote = abfragen(
        QStringLiteral("SELECT k.\"angekopf_nr\", k.\"status\", k.\"datum\", k.\"kopftext\", k.\"name1\", k.\"name2\", "
                       "k.\"name3\", k.\"auft_nr\", s.\"summe\" FROM {angekopf} k LEFT JOIN (SELECT \"angekopf_nr\", "
                       "SUM(\"ebgpers\" + \"ebgfuma\" + \"ebgarti\" + \"ebgrech\" + \"ebgkarb\") AS \"summe\" "
                       "FROM {angedisp} GROUP BY \"angekopf_nr\") s ON s.\"angekopf_nr\" = k.\"angekopf_nr\" "
                       "WHERE %1 ORDER BY k.\"status\", k.\"angekopf_nr\"")
            .arg(modus == 1 ? QStringLiteral("k.\"art\" = 1") : QStringLiteral("k.\"art\" <> 1")));
    const QString brk = olelistbox::breakchar();
    for (const auto &z : angebote) {
        QStringList namen;
        // Fields 4 to 6 are name1 to name3 of the query. Blank ones are skipped, so "A", "" and
        // "C" join to "A C" without a double space.
        for (int i = 4; i <= 6; ++i)
            if (const QString n = z.value(i).toString().trimmed(); !n.isEmpty())
                namen << n;
        const QDate datum = z.value(2).toDate();
        // The parts must follow the order of the headings; the empty second one is "Status", which
        // shows a picture instead. The number is padded to six places, 42 becoming four blanks and
        // "42", so that numbers up to six digits line up and also compare correctly as text.
        const int zeile = oleListbox->AddItem(
            QStringList{QString::number(qRound64(z.value(0).toDouble())).rightJustified(6, u' '), QString(),
                        datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                        glMemofilter(z.value(3).toString().left(500)).trimmed(), namen.join(u' '),
                        mtZahlbild(z.value(8).toDouble(), u"###,###,###.##").trimmed() + QStringLiteral("  "),
                        QStringLiteral("  ") + z.value(7).toString().trimmed()}
                .join(brk));
        const int status = z.value(1).toInt();
        // Status 0 has no picture index of its own and is mapped to 1; a status of 2 is passed on
        // as it is and shows the picture for offers taken over.
        oleListbox->setCellPicture(zeile, 2, status == 0 ? kAngelegt : status);
    }
    return int(angebote.size());
}
