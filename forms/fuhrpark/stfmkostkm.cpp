/*
 * Loads the vehicles of one kind with their start and end readings of the year, lets them be
 * edited in a grid and writes them back to the ledger. The list m_zeilen is the master copy:
 * cursorfuellen() builds it from the vehicle table and the ledger, cursorSchreiben() copies it to
 * curFumaKost, and gridZeigen() paints it. An edited cell goes through zelleGeaendert() into the
 * list, and rechnen() carries it on to the year columns and curFumaKost, the source for printing.
 * speichern() works from the list, buffers two ledger rows per vehicle and then updates the table
 * in one go.
 */
#include "forms/fuhrpark/stfmkostkm.h"

#include "forms/fuhrpark/fahrzeugsuche.h"
#include "forms/fuhrpark/fuhrparktabellen.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

namespace {

// The buffered ledger cursor; the readings are sought in it, replaced in it and appended to it.
const QString kKost = QStringLiteral("fumakost");
const QString kCursor = QStringLiteral("curFumaKost");
// The order matters: the code tests the list index, which counts from 1, so 1 is all, 2 those
// without readings and 3 the single vehicle.
const char *const kAuswahl[] = {"Alle", "Alle ohne KM / Std. Stand", "Einzeln"};
// the grid columns of the four readings and their fields in curFumaKost
constexpr int kStandSpalten[] = {2, 3, 5, 6};
// Same order as the arrays in Zeile: index 0 and 1 are kilometres at start and end, 2 and 3 hours
// at start and end. kStandSpalten must keep this order too.
const char *const kStandFelder[] = {"km_anf", "km_end", "bstd_anf", "bstd_end"};

// A reading as the grid shows it: a whole number, halves away from zero.
qint64 ganz(double wert)
{
    // The rounded number is for display and typing; the stored fraction stays in
    // Zeile::gespeichert, so that an untouched cell can be written back unrounded.
    return std::llround(wert);
}

// The number picture for reading typed cells, built at the first call and then reused.
const vz::kl::Zahlenbild &standBild()
{
    static const vz::kl::Zahlenbild bild = vz::kl::zahlenbild(QStringLiteral("#,###,### "));
    return bild;
}

// The mask ends in a blank, hence the trim; the year columns pass a wider mask than the readings.
QString standText(qint64 wert, const char *maske = "#,###,### ")
{
    return vz::kl::zahlText(double(wert), vz::kl::zahlenbild(QString::fromLatin1(maske)), vz::kl::Zahlzeichen{}).trimmed();
}

} // namespace

stfmkostkm::stfmkostkm(const QString &pcfuma_nr, QWidget *parent) : frmstammdaten9(QStringLiteral("stfmkostkm"), parent)
{
    setObjectName(QStringLiteral("stfmkostkm"));
    cProgrammname = QStringLiteral("stfmkostkm");
    setWindowTitle(QStringLiteral("KM - Betriebsstunden Stand Jahr"));
    repokey = QStringLiteral("QFUMA     100");
    lDruckenButton = true;
    KeyTyp = QStringLiteral("C");
    // Trailing blanks go here because the number is later compared with right-trimmed values and
    // padded to 20 characters for the ledger key.
    Fuma_nr = vz::db::trimRight(pcfuma_nr);
    Satzart = cFumaSatzart.trimmed().left(1);
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor1", "info", "", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor2", "fuma", "fuma_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor3", "fumakost", "fumakost_1", false));
    InitialSelectedAlias = kKost;

    labJahr = new labfuehrungstext(QString(), this);
    labJahr->setObjectName(QStringLiteral("labJahr"));
    labJahr->setGeometry(10, 10, 250, 20);
    auto *labArt = new labfuehrungstext(QStringLiteral("Art"), this);
    labArt->setGeometry(270, 12, 30, 18);
    getcboSatzart = new getcombobox(this);
    getcboSatzart->setObjectName(QStringLiteral("getcboSatzart"));
    getcboSatzart->setSpaltenbreiten(QStringLiteral("100"));
    getcboSatzart->setWerteliste(QStringLiteral("Fahrzeug,Maschine"));
    // The kind is shown but can't be changed here; Init() sets the entry from Satzart.
    getcboSatzart->setEnabled(false);
    getcboSatzart->setGeometry(300, 10, 110, 22);
    auto *labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setGeometry(420, 12, 55, 18);
    getcboAuswahl = new getcombobox(this);
    getcboAuswahl->setObjectName(QStringLiteral("getcboAuswahl"));
    QStringList wahl;
    for (const char *w : kAuswahl)
        wahl << QString::fromUtf8(w);
    getcboAuswahl->setSpaltenbreiten(QStringLiteral("180"));
    // The entries are joined with commas, so no text in kAuswahl may contain one.
    getcboAuswahl->setWerteliste(wahl.join(u','));
    getcboAuswahl->setGeometry(475, 10, 190, 22);
    // QComboBox::activated reports a choice made by the user, even of the entry already shown, and
    // not an index set by code. Init() therefore has to fill the list itself.
    connect(getcboAuswahl, &QComboBox::activated, this, [this](int) { auswahlGewaehlt(); });
    getWasDenn = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), this);
    getWasDenn->setObjectName(QStringLiteral("getWasDenn"));
    getWasDenn->setEigenschaft(QStringLiteral("satzart"), Satzart);
    getWasDenn->pflichtfeld = true;
    getWasDenn->setGeometry(10, 40, 420, 22);
    getWasDenn->hide();
    butaktualisieren = new cmdbutton(this);
    butaktualisieren->setObjectName(QStringLiteral("butaktualisieren"));
    butaktualisieren->setCaption(QStringLiteral("Suchen"));
    butaktualisieren->setGeometry(440, 38, 90, 26);
    // The grid is repainted whatever the fill returns: without a vehicle number the list is empty,
    // and the grid must show that as well.
    butaktualisieren->setClick([this](bool) {
        cursorfuellen();
        gridZeigen();
    });
    butaktualisieren->hide();

    getgrid1 = new getgrid(this);
    getgrid1->setObjectName(QStringLiteral("getgrid1"));
    getgrid1->setColumnCount(8);
    getgrid1->setHorizontalHeaderLabels({QStringLiteral(" FZG/Masch "), QStringLiteral(" Bezeichnung "),
                                         QStringLiteral(" KM Anfang "), QStringLiteral(" KM Ende "),
                                         QStringLiteral(" KM Jahr "), QStringLiteral(" BStd Anfang "),
                                         QStringLiteral(" BStd  Ende "), QStringLiteral(" Stunden Jahr ")});
    getgrid1->setGeometry(10, 70, 760, 330);
    getgrid1->setColumnWidth(1, 200);
    // itemChanged also fires when the program itself sets a cell, so code that writes cells must
    // hold m_imFuellen true meanwhile.
    connect(getgrid1, &QTableWidget::itemChanged, this, &stfmkostkm::zelleGeaendert);

    butSpeichern = new cmdbutton(this);
    butSpeichern->setObjectName(QStringLiteral("butSpeichern"));
    butSpeichern->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichern->setClick([this](bool) { speichern(); });

    // new does nothing, edit stays disabled, delete is hidden
    butLoeschen->hide();
    // The buttons stand 32 pixels apart from the top, at 70, 102, 134 and 166.
    int oben = 70;
    for (QWidget *knopf : std::initializer_list<QWidget *>{butNeu, butBearbeiten, butSpeichern, butDrucken}) {
        knopf->setGeometry(780, oben, 100, 26);
        oben += 32;
    }
    Butabbrechen1->setGeometry(780, 374, 100, 26);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("07_FuhrparkKMStunden.pdf"));
    Cmdhelp1->setGeometry(848, 8, 32, 32);
    resize(890, 410);
}

stfmkostkm::~stfmkostkm() = default;

// Sets the year's dates, then the choice, and only then fills, because cursorfuellen() reads the
// choice and the ledger reader compares with both dates. Returning false means the form has
// nothing to show.
bool stfmkostkm::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    QDate ende;
    if (vz::db::Cursor *info = cursor(QStringLiteral("info")); info && info->first() && info->onRow())
        ende = info->value(QStringLiteral("jaabdatum")).toDate();
    dEndJahr = ende;
    // The start is 1 January of the year in which the closing date falls: 30.06.2024 gives
    // 01.01.2024 to 30.06.2024.
    dAnfJahr = ende.isValid() ? QDate(ende.year(), 1, 1) : QDate();
    labJahr->setText(dAnfJahr.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                     + dEndJahr.toString(QStringLiteral("dd.MM.yyyy")));
    // A vehicle number handed in opens the form on that one vehicle, with the lookup preset and
    // visible; without one it starts with all vehicles.
    if (!Fuma_nr.isEmpty()) {
        getWasDenn->show();
        fahrzeugZeigen(*getWasDenn, Satzart, Fuma_nr);
        butaktualisieren->show();
    }
    getcboAuswahl->setListIndex(Fuma_nr.isEmpty() ? 1 : 3);
    // Any kind other than "M" is shown as the first entry, "Fahrzeug".
    getcboSatzart->setListIndex(Satzart == u"M" ? 2 : 1);
    if (!cursorfuellen()) {
        glFehler(QStringLiteral("Es wurde kein entsprechender Datensatz gefunden."));
        return false;
    }
    gridZeigen();
    return true;
}

// Choosing the single vehicle just shows the lookup and its button; the grid keeps its present
// rows until "Suchen" is pressed. The other two choices refill at once, which rebuilds the list
// from the stored readings.
void stfmkostkm::auswahlGewaehlt()
{
    const bool einzeln = getcboAuswahl->listIndex() == 3;
    getWasDenn->setVisible(einzeln);
    butaktualisieren->setVisible(einzeln);
    if (einzeln)
        return;
    cursorfuellen();
    gridZeigen();
}

// ------------------------------------------------------------ filling

bool stfmkostkm::cursorfuellen()
{
    // Rebuilds the list in a fixed order: vehicles, their readings, the filter, then curFumaKost.
    // The result is false on an error or when the query found no vehicle.
    m_zeilen.clear();
    const auto s = datensitzung();
    if (!s)
        return false;
    const int wahl = getcboAuswahl->listIndex();
    vz::db::Query q(QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"bez1\", \"bez2\" FROM {fuma} WHERE \"satzart\" = ?"),
                    {Satzart});
    if (wahl == 3) {
        const QString nr = getWasDenn->schluesselLeer() ? QString() : vz::db::trimRight(getWasDenn->schluesselText());
        if (nr.isEmpty()) {
            // Writes the emptied list, so curFumaKost doesn't keep the rows of the previous fill.
            cursorSchreiben(); // a refusal has shown its message
            return false;
        }
        q.append(QStringLiteral(" AND \"fuma_nr\" = ?"), {nr});
    }
    q.append(QStringLiteral(" ORDER BY \"fuma_nr\""));
    const auto r = s->query(q);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    for (const auto &z : r->rows) {
        Zeile neu;
        neu.satzart = z.at(0).toString().trimmed();
        neu.fuma_nr = vz::db::trimRight(z.at(1).toString());
        // Both names in one text, "Bagger" and "gelb" becoming "Bagger, gelb", cut to the 50
        // characters of the field bez1 in curFumaKost.
        neu.bez1 = (z.at(2).toString().trimmed() + QStringLiteral(", ") + z.at(3).toString().trimmed()).left(50);
        m_zeilen.append(neu);
    }
    // Must run before the filter below, which judges by the readings loaded here.
    fumakostlesen();
    if (wahl == 2) {
        QList<Zeile> bleiben;
        for (const Zeile &z : std::as_const(m_zeilen)) {
            // A pair is complete when start and end are both non-zero after rounding. One complete
            // pair is enough to drop the vehicle: 1000/1500 km with 0/0 hours goes, 1000/0 km with
            // 0/0 hours stays.
            const bool km = z.getippt[0] != 0 && z.getippt[1] != 0;
            const bool std = z.getippt[2] != 0 && z.getippt[3] != 0;
            if (!km && !std)
                bleiben.append(z);
        }
        m_zeilen = bleiben;
    }
    // Tests the rows of the query, not the filtered list: if the filter removes every vehicle, the
    // fill still counts as successful.
    return cursorSchreiben() && !r->rows.isEmpty();
}

// For each vehicle, seeks its first ledger row in index order and walks on while the key stays the
// same. A failure ends the walk for all remaining vehicles, whose readings stay zero, and is
// reported once at the end.
void stfmkostkm::fumakostlesen()
{
    vz::db::Cursor *c = cursor(kKost);
    if (!c)
        return;
    vz::db::Status st = c->setOrder(QStringLiteral("fumakost_1"));
    for (Zeile &z : m_zeilen) {
        for (int i = 0; i < 4; ++i) {
            z.gespeichert[i] = 0;
            z.getippt[i] = 0;
            z.geaendert[i] = false;
        }
        // Kind (1 character) and number padded to 20 form the 21-character start of the index key;
        // the date follows it, as standSchreiben() uses it.
        const QString schluessel = z.satzart.left(1) + z.fuma_nr.leftJustified(20, u' ', true);
        if (!st)
            break;
        const auto gefunden = c->seek(schluessel, vz::db::SeekMode::Prefix, true);
        if (!gefunden) {
            st = gefunden.error();
            break;
        }
        while (st && c->onRow()) {
            // Ends the walk at the first row of another vehicle. The number is trimmed and padded
            // again so that both sides have the same length.
            if (c->value(QStringLiteral("satzart")).toString().left(1)
                        + vz::db::trimRight(c->value(QStringLiteral("fuma_nr")).toString()).leftJustified(20, u' ')
                    != schluessel)
                break;
            const QDate datum = c->value(QStringLiteral("datum")).toDate();
            if (!c->isDeleted() && c->value(QStringLiteral("kz")).toString().trimmed() == u"Ü") {
                // Only rows dated exactly on one of the two days count, 0 for the start and 1 for
                // the end; other dates in between are passed over.
                const int ab = datum == dAnfJahr ? 0 : datum == dEndJahr ? 1 : -1;
                if (ab >= 0) {
                    // With ab = 1 this fills slot 1 (km end) and slot 3 (hours end).
                    z.gespeichert[ab] = c->value(QStringLiteral("kmstand")).toDouble();
                    z.gespeichert[ab + 2] = c->value(QStringLiteral("bstdstand")).toDouble();
                }
            }
            st = c->skip(1);
        }
        // The typed values begin as the rounded stored ones: 1234.5 is kept in gespeichert and
        // shown as 1235.
        for (int i = 0; i < 4; ++i)
            z.getippt[i] = ganz(z.gespeichert[i]);
    }
    if (!st)
        glDatenfehler(st.error());
}

// Copies the list into a newly created curFumaKost and leaves it on its first row. An empty list
// gives an empty cursor.
bool stfmkostkm::cursorSchreiben()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    // made anew for every fill
    if (s->cursor(kCursor))
        s->close(kCursor);
    auto neu = s->createCursor(kCursor, QStringLiteral("satzart C (1),fuma_nr C (20),bez1 C (50),giltab D,km_anf I,"
                                                       "km_end I,km_jahr I,bstd_anf I,bstd_end I,bstd_jahr I"));
    (void)s->select(kKost);
    if (!neu) {
        glDatenfehler(neu.error());
        return false;
    }
    vz::db::Cursor *c = *neu;
    vz::db::Status st;
    for (const Zeile &z : std::as_const(m_zeilen)) {
        if (!st)
            break;
        st = c->append({{QStringLiteral("satzart"), z.satzart},
                        {QStringLiteral("fuma_nr"), z.fuma_nr},
                        {QStringLiteral("bez1"), z.bez1},
                        {QStringLiteral("km_anf"), z.getippt[0]},
                        {QStringLiteral("km_end"), z.getippt[1]},
                        {QStringLiteral("km_jahr"), z.getippt[1] - z.getippt[0]},
                        {QStringLiteral("bstd_anf"), z.getippt[2]},
                        {QStringLiteral("bstd_end"), z.getippt[3]},
                        {QStringLiteral("bstd_jahr"), z.getippt[3] - z.getippt[2]}});
    }
    if (st)
        st = c->first();
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

// Paints the list into the grid; row r of the grid is m_zeilen[r], and the edit handler depends on
// that. setItem() hands each item to the table, which then owns it.
void stfmkostkm::gridZeigen()
{
    m_imFuellen = true;
    getgrid1->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const Zeile &z = m_zeilen[r];
        auto zelle = [this, r](int spalte, const QString &text, bool offen) {
            auto *item = new QTableWidgetItem(text);
            // Only the four readings are editable; number, name and the year differences are not.
            item->setFlags(offen ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            if (spalte >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            getgrid1->setItem(r, spalte, item);
        };
        zelle(0, z.fuma_nr, false);
        zelle(1, z.bez1, false);
        for (int i = 0; i < 4; ++i)
            zelle(kStandSpalten[i], standText(z.getippt[i]), true);
        zelle(4, standText(z.getippt[1] - z.getippt[0], "###,###,### "), false);
        zelle(7, standText(z.getippt[3] - z.getippt[2], "###,###,### "), false);
    }
    if (!m_zeilen.isEmpty())
        getgrid1->setCurrentCell(0, 2);
    m_imFuellen = false;
    if (m_zeilen.isEmpty())
        butAus();
    else
        butAn();
    // Comes after butAn() or butAus(), so that editing stays disabled and delete hidden whatever
    // those two set.
    butBearbeiten->setEnabled(false);
    butLoeschen->hide();
}

// Takes over one typed reading. Changes made by the program and cells outside the four reading
// columns are ignored; column 5, for example, maps to index 2, the hours at the start.
void stfmkostkm::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item)
        return;
    const int r = item->row();
    int i = -1;
    for (int k = 0; k < 4; ++k)
        if (kStandSpalten[k] == item->column())
            i = k;
    if (r < 0 || r >= m_zeilen.size() || i < 0)
        return;
    Zeile &z = m_zeilen[r];
    QString fehler;
    const std::optional<double> wert = vz::kl::zahlLesen(item->text(), standBild(), vz::kl::Zahlzeichen{}, &fehler);
    // The setText() calls below would otherwise call this handler again.
    m_imFuellen = true;
    if (!wert) {
        // the control's message; the cell keeps the value it had
        glMeldung(fehler);
        item->setText(standText(z.getippt[i]));
        m_imFuellen = false;
        return;
    }
    z.getippt[i] = ganz(*wert);
    // Set for any accepted entry, even the same number: from now on the typed whole number is
    // saved instead of the stored value.
    z.geaendert[i] = true;
    item->setText(standText(z.getippt[i]));
    m_imFuellen = false;
    rechnen(r);
}

// Refreshes the two year columns of a row, e.g. 1500 - 1000 = 500, and writes readings and
// differences to curFumaKost, so that a printout shows typed values before they are saved.
void stfmkostkm::rechnen(int zeile)
{
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    const Zeile &z = m_zeilen[zeile];
    m_imFuellen = true;
    if (QTableWidgetItem *km = getgrid1->item(zeile, 4))
        km->setText(standText(z.getippt[1] - z.getippt[0], "###,###,### "));
    if (QTableWidgetItem *std = getgrid1->item(zeile, 7))
        std->setText(standText(z.getippt[3] - z.getippt[2], "###,###,### "));
    m_imFuellen = false;
    if (const auto s = datensitzung(); s)
        if (vz::db::Cursor *c = s->cursor(kCursor); c) {
            // The number alone identifies the row, because the list holds vehicles of a single
            // kind.
            const auto da = c->locate(vz::db::Condition::eq(QStringLiteral("fuma_nr"), z.fuma_nr));
            if (!da || !*da)
                return;
            vz::db::RowValues werte;
            for (int i = 0; i < 4; ++i)
                werte.insert(QString::fromLatin1(kStandFelder[i]), z.getippt[i]);
            werte.insert(QStringLiteral("km_jahr"), z.getippt[1] - z.getippt[0]);
            werte.insert(QStringLiteral("bstd_jahr"), z.getippt[3] - z.getippt[2]);
            if (const vz::db::Status st = c->replace(werte); !st)
                glDatenfehler(st.error());
        }
}

// ------------------------------------------------------------ saving

bool stfmkostkm::standSchreiben(const Zeile &z, const QDate &datum, int km, int std, bool textBehalten)
{
    // Writes the reading of one vehicle for one day: the first undeleted "Ü" row of that day is
    // replaced, and if there is none a row is appended. The changes stay in the table buffer until
    // speichern() updates it.
    vz::db::Cursor *c = cursor(kKost);
    if (!c)
        return false;
    // The full key is kind, number padded to 20 and the date text, so the seek lands directly on
    // the rows of that day.
    const QString schluessel = z.satzart.left(1) + z.fuma_nr.leftJustified(20, u' ', true) + vz::db::xDtos(datum);
    vz::db::Status st = c->setOrder(QStringLiteral("fumakost_1"));
    bool gefunden = false;
    if (st) {
        const auto r = c->seek(schluessel, vz::db::SeekMode::Prefix, true);
        if (!r)
            st = r.error();
        // Other ledger rows can share the key, so those with a different kz are skipped until
        // kind, number or date changes.
        while (st && r && *r && c->onRow()) {
            if (c->value(QStringLiteral("datum")).toDate() != datum
                || vz::db::trimRight(c->value(QStringLiteral("fuma_nr")).toString()) != z.fuma_nr
                || c->value(QStringLiteral("satzart")).toString().left(1) != z.satzart.left(1))
                break;
            if (!c->isDeleted() && c->value(QStringLiteral("kz")).toString().trimmed() == u"Ü") {
                gefunden = true;
                break;
            }
            st = c->skip(1);
        }
    }
    const int ab = datum == dAnfJahr ? 0 : 1;
    // An untouched cell writes the stored value, not the rounded one on screen: 1234.5 shown as
    // 1235 stays 1234.5. Without a stored reading this is 0.
    const QVariant kmWert = z.geaendert[ab] ? QVariant(km) : QVariant(z.gespeichert[ab]);
    const QVariant stdWert = z.geaendert[ab + 2] ? QVariant(std) : QVariant(z.gespeichert[ab + 2]);
    const QString text = QStringLiteral("Stand ") + datum.toString(QStringLiteral("dd.MM.yyyy"));
    if (st && gefunden) {
        vz::db::RowValues werte{{QStringLiteral("kmstand"), kmWert}, {QStringLiteral("bstdstand"), stdWert}};
        // speichern() keeps an existing text on the end row and renews it on the start row; an
        // appended row gets it in either case.
        if (!textBehalten)
            werte.insert(QStringLiteral("text"), text);
        st = c->replace(werte);
    } else if (st) {
        st = c->append({{QStringLiteral("satzart"), z.satzart.left(1)},
                        {QStringLiteral("fuma_nr"), z.fuma_nr},
                        {QStringLiteral("datum"), datum},
                        {QStringLiteral("kz"), QStringLiteral("Ü")},
                        {QStringLiteral("kmstand"), kmWert},
                        {QStringLiteral("bstdstand"), stdWert},
                        {QStringLiteral("text"), text},
                        {QStringLiteral("auft_nr"), QString()},
                        {QStringLiteral("disp_nr"), 0}});
    }
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

// Buffers the start and end rows of every listed vehicle and stops at the first failure, so the
// table update runs only if all were accepted. The button is disabled meanwhile, and both ways out
// enable it again.
bool stfmkostkm::speichern()
{
    butSpeichern->setEnabled(false);
    bool ok = true;
    for (const Zeile &z : std::as_const(m_zeilen)) {
        ok = standSchreiben(z, dAnfJahr, int(z.getippt[0]), int(z.getippt[2]), false)
             && standSchreiben(z, dEndJahr, int(z.getippt[1]), int(z.getippt[3]), true);
        if (!ok)
            break;
    }
    if (ok) {
        vz::kl::EigeneTabellen eigene(this);
        ok = glTableUpdate(kKost);
    }
    if (!ok) {
        // the refusal is reported; nothing stays pending, the typed readings
        // stay in the grid for another try
        vz::kl::EigeneTabellen eigene(this);
        // Discards the buffered rows of all vehicles, including those accepted before the failure.
        // m_zeilen keeps its typed values and change flags, so the next attempt builds the same
        // rows again.
        glTableRevert(kKost);
        butSpeichern->setEnabled(true);
        return false;
    }
    glMeldung(QStringLiteral("Stände wurden gespeichert."));
    glLogbuch(QStringLiteral("Änderung von KM Ständen Fuhrpark / Maschine"));
    // Reading back from the ledger makes the saved values the stored ones and clears the change
    // flags.
    cursorfuellen();
    gridZeigen();
    butSpeichern->setEnabled(true);
    Verlassen();
    return true;
}

// ------------------------------------------------------------ printing

bool stfmkostkm::DruckenVerarbeitung()
{
    // Prepares the cursors for printing from curFumaKost, thus with the rows and typed values of
    // the grid. Returns false when the list is empty or a cursor can't be created.
    const auto s = datensitzung();
    if (!s || m_zeilen.isEmpty())
        return false;
    // Cursors left from an earlier printout are closed first, since both names are created anew
    // below.
    for (const char *alias : {"curDruckenvariablen", "curDrucken"})
        if (s->cursor(QString::fromLatin1(alias)))
            s->close(QString::fromLatin1(alias));
    auto variablen = s->createCursor(QStringLiteral("curDruckenvariablen"),
                                     QStringLiteral("vonDatum D,bisDatum D,Titel C (30)"));
    if (!variablen) {
        glDatenfehler(variablen.error());
        return false;
    }
    // The left join keeps a listed vehicle even without a match in fuma, and COALESCE then gives
    // blank names instead of null. The combined name stays in bez1, so the first name from fuma is
    // called fuma_bez1.
    const auto drucken = s->createCursorFromQuery(
        QStringLiteral("curDrucken"),
        vz::db::Query(QStringLiteral("SELECT k.\"satzart\", k.\"fuma_nr\", k.\"bez1\", k.\"giltab\", k.\"km_anf\", "
                                     "k.\"km_end\", k.\"km_jahr\", k.\"bstd_anf\", k.\"bstd_end\", k.\"bstd_jahr\", "
                                     "COALESCE(f.\"bez1\", '') AS \"fuma_bez1\", COALESCE(f.\"bez2\", '') AS \"bez2\", "
                                     "COALESCE(f.\"bez3\", '') AS \"bez3\" FROM {curFumaKost} k LEFT JOIN {fuma} f "
                                     "ON f.\"satzart\" = k.\"satzart\" AND f.\"fuma_nr\" = k.\"fuma_nr\" "
                                     "ORDER BY k.\"fuma_nr\"")));
    (void)s->select(kKost);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    return true;
}
