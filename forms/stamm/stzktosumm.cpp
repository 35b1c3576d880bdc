/*
 * Edits sum accounts, each a row of `zktosumm` whose members are kept as lines of text in the one
 * column `beweg`. CursorFuellen splits that text into grid rows, and testen checks the rows and
 * joins them into the text again, so the grid reaches the record during the check and not in
 * Speichern. The combos in the grid offer the accounts in m_konten, which listenFuellen therefore
 * has to load before rows are built. After saving or deleting, list and grid are rebuilt in that
 * order.
 */
#include "forms/stamm/stzktosumm.h"

#include "forms/stamm/loeschpruefung.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kTabelle = QStringLiteral("zktosumm");
const QString kNummer = QStringLiteral("zkto_nr");
} // namespace

stzktosumm::stzktosumm(QWidget *parent) : frmstammdaten(QStringLiteral("stzktosumm"), parent)
{
    setObjectName(QStringLiteral("stzktosumm"));
    cProgrammname = QStringLiteral("stzktosumm");
    setWindowTitle(QStringLiteral("Zeitkontensummen"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zktosumm_1"), QStringLiteral("Cursor1")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getZkto_nr = new getnummer(this);
    getZkto_nr->setObjectName(QStringLiteral("getZkto_nr"));
    getZkto_nr->setControlSource(QStringLiteral("zktosumm.zkto_nr"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("zktosumm.bez"));
    grdGlieder = new getgrid(this);
    grdGlieder->setObjectName(QStringLiteral("grdGlieder"));
    grdGlieder->setColumnCount(3);
    grdGlieder->setHorizontalHeaderLabels(
        {QStringLiteral("+/-"), QStringLiteral("Zeitkonto"), QStringLiteral("Faktor")});
    grdGlieder->horizontalHeader()->setStretchLastSection(true);
    grdGlieder->verticalHeader()->setDefaultSectionSize(24);
    grdGlieder->setColumnWidth(0, 50);
    grdGlieder->setColumnWidth(1, 260);
    cmdNeueZeile = new QPushButton(QStringLiteral("Zeile \u0026hinzufügen"), this);
    cmdNeueZeile->setObjectName(QStringLiteral("cmdNeueZeile"));
    // A new row starts with plus, no account and no factor. testen refuses a row without an
    // account, so it has to be completed or removed before saving.
    connect(cmdNeueZeile, &QPushButton::clicked, this, [this] { gliedHinzufuegen(QStringLiteral("+"), {}, {}); });
    cmdZeileLoeschen = new QPushButton(QStringLiteral("Zeile \u0026entfernen"), this);
    cmdZeileLoeschen->setObjectName(QStringLiteral("cmdZeileLoeschen"));
    connect(cmdZeileLoeschen, &QPushButton::clicked, this, [this] { gliedEntfernen(grdGlieder->currentRow()); });

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getZkto_nr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 3);
    raster->addWidget(grdGlieder, 4, 0, 1, 4);
    raster->addWidget(cmdNeueZeile, 5, 2);
    raster->addWidget(cmdZeileLoeschen, 5, 3);
    raster->setRowStretch(4, 1);
    resize(540, 460);
}

stzktosumm::~stzktosumm() = default;

// Loads the navigation combo and the accounts offered as members. Rows already in the grid keep
// the list they were built with, so callers rebuild the grid afterwards.
void stzktosumm::listenFuellen()
{
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    const auto sitzung = datensitzung();
    // Without a session the previous m_konten stays as it was.
    if (!sitzung)
        return;
    // members: the time accounts and the sum accounts
    m_konten.clear();
    for (const QString &t : {QStringLiteral("zkto"), kTabelle}) {
        // The combo is never shown; it serves to read the table through the same helper that fills
        // visible combos, and is destroyed at the end of each pass.
        getcombobox probe;
        zeitstamm::verweisFuellen(&probe, *sitzung, t, kNummer);
        // Rows and columns count from 1 here, and the first row is left out. Columns 1 and 2 match
        // the two column widths set for the account combo in the grid.
        for (int i = 2; i <= probe.zeilenzahl(); ++i)
            m_konten.append({probe.liste(i, 1), probe.liste(i, 2)});
    }
}

// Appends one member row and marks the form as changed. It serves the button as well as
// CursorFuellen, which has to clear the mark again after loading.
void stzktosumm::gliedHinzufuegen(const QString &vorzeichen, const QString &konto, const QString &faktor)
{
    const int z = grdGlieder->rowCount();
    grdGlieder->setRowCount(z + 1);
    auto *zeichen = new getcombobox(grdGlieder);
    zeichen->setObjectName(QStringLiteral("getVorzeichen%1").arg(z + 1));
    zeichen->setSpaltenbreiten(QStringLiteral("30"));
    zeichen->setWerteliste(QStringLiteral("+,-"));
    // Anything other than "-" becomes "+", so the combo always starts with a sign.
    zeichen->setWert(vorzeichen == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+"));
    auto *wahl = new getcombobox(grdGlieder);
    wahl->setObjectName(QStringLiteral("getKonto%1").arg(z + 1));
    wahl->setSpaltenbreiten(QStringLiteral("90,200"));
    // The list is set before the value, so the account can be matched with its entry.
    wahl->setZeilen(m_konten);
    wahl->setWert(konto.trimmed());
    // The grid takes ownership of the two combos and the item; removing the row disposes of them
    // too.
    grdGlieder->setCellWidget(z, 0, zeichen);
    grdGlieder->setCellWidget(z, 1, wahl);
    grdGlieder->setItem(z, 2, new QTableWidgetItem(faktor));
    connect(zeichen, &getcombobox::bestaetigt, this, [this] { lGeaendert = true; });
    connect(wahl, &getcombobox::bestaetigt, this, [this] { lGeaendert = true; });
    lGeaendert = true;
}

void stzktosumm::gliedEntfernen(int zeile)
{
    // currentRow gives -1 when no row is current, so the button then does nothing.
    if (zeile < 0 || zeile >= grdGlieder->rowCount())
        return;
    grdGlieder->removeRow(zeile);
    lGeaendert = true;
}

bool stzktosumm::CursorFuellen()
{
    // Emptied first, so that members of the previous record do not remain; with no current row the
    // grid stays empty.
    grdGlieder->setRowCount(0);
    const vz::db::Cursor *c = hauptTabelle();
    if (c && c->onRow())
        for (const zeitstamm::Summenglied &g : zeitstamm::glieder(c->value(QStringLiteral("beweg")).toString())) {
            QString faktor;
            // A factor of 1 is shown as an empty cell. Any other is formatted by gliedzeile, the
            // function testen uses for storing, and the first 11 characters of that line are cut
            // off to leave the factor.
            if (g.faktor != 1.0)
                faktor = zeitstamm::gliedzeile(g).mid(11);
            gliedHinzufuegen(QString(g.vorzeichen), g.konto, faktor);
        }
    // Has to follow the loop, because each added row has set the mark.
    lGeaendert = false;
    return true;
}

bool stzktosumm::Init()
{
    // Runs before the base Init and before CursorFuellen, whose combos copy their entries from
    // m_konten.
    listenFuellen();
    if (!frmstammdaten::Init())
        return false;
    CursorFuellen();
    Refresh();
    return true;
}

void stzktosumm::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void stzktosumm::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, QStringLiteral("zktosumm_1"));
    frmstammdaten::getcboSuchValid();
}

bool stzktosumm::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    // The grid is not bound to the record, so the members of the account shown before have to be
    // removed by hand.
    grdGlieder->setRowCount(0);
    lGeaendert = true;
    return true;
}

bool stzktosumm::testen()
{
    // The rows are checked from top to bottom and the first error ends the check. `beweg` is
    // written only after all rows have passed, so a refused grid leaves the stored members as they
    // were.
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
               QStringList zeilen;
               for (int z = 0; z < grdGlieder->rowCount(); ++z) {
                   auto *zeichen = qobject_cast<getcombobox *>(grdGlieder->cellWidget(z, 0));
                   auto *wahl = qobject_cast<getcombobox *>(grdGlieder->cellWidget(z, 1));
                   const QString konto = wahl ? wahl->wert().toString().trimmed() : QString();
                   const QString faktorText = grdGlieder->item(z, 2) ? grdGlieder->item(z, 2)->text() : QString();
                   // Row numbers in messages count from 1, as the user sees them: index 0 is
                   // "Zeile 1".
                   if (konto.isEmpty()) {
                       glFehler(QStringLiteral("Zeile %1: das Zeitkonto fehlt.").arg(z + 1));
                       return false;
                   }
                   // A member may be a time account or another sum account, so both tables are
                   // asked. An empty result means that the lookup gave no answer, which differs
                   // from "not found" and ends the check without a message from here.
                   const auto istKonto = vz::stamm::satzVorhanden(sitzung, {QStringLiteral("zkto"), kNummer, {}}, konto);
                   const auto istSumme = vz::stamm::satzVorhanden(sitzung, {kTabelle, kNummer, {}}, konto);
                   if (!istKonto || !istSumme)
                       return false;
                   if (!*istKonto && !*istSumme) {
                       glFehler(
                           QStringLiteral("Zeile %1: das Zeitkonto „%2“ ist nicht angelegt.").arg(z + 1).arg(konto));
                       return false;
                   }
                   const auto faktor = zeitstamm::faktorLesen(faktorText);
                   if (!faktor) {
                       glFehler(QStringLiteral(
                           "Zeile %1: der Faktor „%2“ ist keine Zahl über 0 (mit Dezimalkomma, etwa 1,5).")
                                    .arg(z + 1)
                                    .arg(faktorText.trimmed()));
                       return false;
                   }
                   zeitstamm::Summenglied g;
                   // A row without a sign combo counts as plus.
                   g.vorzeichen = zeichen && zeichen->wert().toString() == QLatin1String("-") ? QLatin1Char('-')
                                                                                              : QLatin1Char('+');
                   g.konto = konto;
                   g.faktor = *faktor;
                   zeilen.append(zeitstamm::gliedzeile(g));
               }
               // Every line ends with a line break, the last one too: two members give
               // "line1\r\nline2\r\n". An empty grid gives an empty text without a break.
               const QString beweg
                   = zeilen.isEmpty() ? QString() : zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
               // The column is replaced only when the text differs, so checking an unchanged
               // account does not alter the row.
               if (c.value(QStringLiteral("beweg")).toString() != beweg)
                   if (const vz::db::Status s = c.replace(QStringLiteral("beweg"), beweg); !s) {
                       glDatenfehler(s.error());
                       return false;
                   }
               return true;
           });
}

bool stzktosumm::LoeschenTesten()
{
    // A sum account can itself be a member of another one, so the member texts are searched along
    // with the time values and the setting.
    return zeitstamm::kartenschutz(this, QStringLiteral("Zeitkontensumme"), kNummer,
        {zeitstamm::inSummenkonten(QStringLiteral("Zeitkontensummen")),
            zeitstamm::inTabelle(QStringLiteral("Zeitwerte"), QStringLiteral("zeitwert"), {kNummer}),
            zeitstamm::inEinstellungen({QStringLiteral("zkto_sum")})});
}

bool stzktosumm::Speichern()
{
    // The list is reloaded before the grid, so a sum account just stored is already offered as a
    // member when the rows are rebuilt.
    return zeitstamm::danach(this, frmstammdaten::Speichern(), [this] {
        listenFuellen();
        CursorFuellen();
    });
}

bool stzktosumm::Loeschen()
{
    return zeitstamm::danach(this, frmstammdaten::Loeschen(), [this] {
        listenFuellen();
        CursorFuellen();
    });
}
