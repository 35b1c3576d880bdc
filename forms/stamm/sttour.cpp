/*
 * Edits a tour together with its work lines and saves both in one go. The header fields are bound
 * to the record in tourkopf, while the lines live in m_zeilen, and grid row n shows list entry n.
 * CursorFuellen loads that list from tourplan, the line buttons change it in memory, and testen
 * writes it back through zeilenSchreiben once its checks have passed. LoeschenTesten takes the
 * stored lines out during a deletion, and Loeschen reverts that if the deletion fails. Line
 * changes need nStatus 2, and lGeaendert marks the card as changed.
 */
#include "forms/stamm/sttour.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

const QString kKopf = QStringLiteral("tourkopf");
const QString kPlan = QStringLiteral("tourplan");
const QString kNummer = QStringLiteral("tour_nr");

// The header's times: field, flag field, the name in messages.
struct Zeitpaar {
    // Start and end column of one span. The flag column is not listed: gespeicherteZeit appends
    // "fv" to the name, so "pau1von" needs a column "pau1vonfv" beside it.
    const char *von;
    const char *bis;
    const char *was;
};
constexpr Zeitpaar kKopfzeiten[] = {
    {"von", "bis", "Tour"},
    {"pau1von", "pau1bis", "Pause 1"},
    {"pau2von", "pau2bis", "Pause 2"},
};

QString ohneRand(const QVariant &v)
{
    // Blanks go on both sides, so a padded key from a fixed-width column compares equal to the
    // same key from a lookup.
    return vz::db::trimRight(v.toString()).trimmed();
}

// A time with its flag from the stored pair ("" when no time is stored).
QString gespeicherteZeit(const vz::db::Cursor &c, const QString &feld)
{
    const QString zeit = vz::db::trimRight(c.value(feld).toString());
    // A lone colon is an empty time mask and counts as no time, just like blanks.
    if (zeit.trimmed().isEmpty() || zeit.trimmed() == QLatin1String(":"))
        return QString();
    // A given time comes out six characters long: five for the time, padded or cut, and one for
    // the flag, a blank if none is stored. "8:30" without a flag becomes "8:30" and two blanks.
    // Code that splits the text with left(5) and mid(5, 1) relies on this.
    return zeit.leftJustified(5, u' ', true) + c.value(feld + QStringLiteral("fv")).toString().left(1).leftJustified(1);
}

// The line's time as the grid shows it: the time and its flag, if any.
QString zeitZeigen(const QString &zeit)
{
    if (zeit.isEmpty())
        return QString();
    // The flag sits at position 5, right behind the time. A blank flag is dropped, so the cell
    // then holds just the five characters of the time.
    const QString flag = zeit.mid(5, 1).trimmed();
    return flag.isEmpty() ? zeit.left(5) : zeit.left(5) + u' ' + flag;
}

// A lookup's key, or its text when a lookup holds a number (the district).
QString schluessel(const vz::kl::suchenfeld *s)
{
    return zeitstamm::suchschluessel(s);
}

} // namespace

sttour::sttour(QWidget *parent) : frmstammdaten(QStringLiteral("sttour"), parent)
{
    setObjectName(QStringLiteral("sttour"));
    cProgrammname = QStringLiteral("sttour");
    setWindowTitle(QStringLiteral("Touren"));
    DataEnvironment().cursors().append(zeitstamm::tabellenCursor(kKopf, kKopf + QStringLiteral("_1"), QStringLiteral("Cursor1")));
    // The second argument, "tourplan_1", is also the order that CursorFuellen and zeilenEntfernen
    // use to find the lines of a tour, so the names have to stay in step.
    DataEnvironment().cursors().append(zeitstamm::tabellenCursor(kPlan, kPlan + QStringLiteral("_1"), QStringLiteral("Cursor2")));
    // the tables the lookups read, under their aliases
    const QList<std::pair<QString, QString>> lesen = {
        {QStringLiteral("tepekopf"), QString()}, {QStringLiteral("tefmkopf"), QString()},
        {QStringLiteral("auftkopf"), QString()}, {QStringLiteral("aart"), QString()},
        {QStringLiteral("obje"), QString()},     {QStringLiteral("kost"), QString()},
        {QStringLiteral("strasse"), QStringLiteral("stra")}, {QStringLiteral("ortsteil"), QStringLiteral("orts")},
    };
    // Cursor1 and Cursor2 are taken by the header and the lines, so the eight lookup tables become
    // Cursor3 to Cursor10.
    int n = 3;
    for (const auto &[tabelle, alias] : lesen)
        DataEnvironment().cursors().append(zeitstamm::verweistabelle(tabelle, QStringLiteral("Cursor%1").arg(n++), alias));
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kKopf;
    zeitstamm::navigationFuellen(this, kKopf, kNummer);

    const QString q = kKopf + u'.';
    getTour_nr = new getnummer(this);
    getTour_nr->setObjectName(QStringLiteral("getTour_nr"));
    getTour_nr->setControlSource(q + kNummer);
    getTour_nr->setFormat(QStringLiteral("!K"));
    getTour_nr->setMaxLaenge(10);
    getBez = new gettext100(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(q + QStringLiteral("bez"));
    getArt = new getcombobox(this);
    getArt->setObjectName(QStringLiteral("getArt"));
    getArt->setSpaltenbreiten(QStringLiteral("30,200"));
    // The first column holds the code. testen accepts exactly "Z" and "P", so a further kind has
    // to be added there too.
    getArt->setZeilen({{QStringLiteral("Z"), QStringLiteral("Dauer je Zeile in Minuten")},
                       {QStringLiteral("P"), QStringLiteral("Anteil je Zeile in Prozent")}});
    getArt->setControlSource(q + QStringLiteral("art"));
    getVon = zeitstamm::zeitfeld(this, kKopf, QStringLiteral("von"), QStringLiteral("vonfv"));
    getBis = zeitstamm::zeitfeld(this, kKopf, QStringLiteral("bis"), QStringLiteral("bisfv"));
    getDauer = new zeitstamm::getminuten(q + QStringLiteral("dauer"), this);
    getDauer->setObjectName(QStringLiteral("getDauer"));
    getPau1von = zeitstamm::zeitfeld(this, kKopf, QStringLiteral("pau1von"), QStringLiteral("pau1vonfv"));
    getPau1bis = zeitstamm::zeitfeld(this, kKopf, QStringLiteral("pau1bis"), QStringLiteral("pau1bisfv"));
    getPau2von = zeitstamm::zeitfeld(this, kKopf, QStringLiteral("pau2von"), QStringLiteral("pau2vonfv"));
    getPau2bis = zeitstamm::zeitfeld(this, kKopf, QStringLiteral("pau2bis"), QStringLiteral("pau2bisfv"));
    getTepe = zeitstamm::verweissuche(this, QStringLiteral("suchentepekopf"), q + QStringLiteral("tepe_nr"));
    getTepe->setObjectName(QStringLiteral("getTepe"));
    getTefm = zeitstamm::verweissuche(this, QStringLiteral("suchentefmkopf"), q + QStringLiteral("tefm_nr"));
    getTefm->setObjectName(QStringLiteral("getTefm"));

    grdZeilen = new getgrid(this);
    grdZeilen->setObjectName(QStringLiteral("grdZeilen"));
    grdZeilen->setColumnCount(11);
    grdZeilen->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Auftrag"),
                                          QStringLiteral("Tätigkeit"), QStringLiteral("Objekt"),
                                          QStringLiteral("Kostenstelle"), QStringLiteral("Straße"),
                                          QStringLiteral("Ortsteil"), QStringLiteral("Von"), QStringLiteral("Bis"),
                                          QStringLiteral("Dauer"), QStringLiteral("Prozent")});
    grdZeilen->horizontalHeader()->setStretchLastSection(true);
    grdZeilen->verticalHeader()->setDefaultSectionSize(22);
    grdZeilen->setColumnWidth(0, 180);
    // The cells are display text. A cell edited in place would not reach m_zeilen and so would not
    // be saved; changes go through the line fields and zeileUebernehmen.
    grdZeilen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZeilen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdZeilen->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal also comes when the current cell moves within one row, and the line fields are
    // then filled again from m_zeilen. Code that changes the rows blocks it, so that no line is
    // loaded halfway through.
    connect(grdZeilen, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int, int) { zeileWaehlen(zeile); });

    // From here on the fields belong to a line being entered and name no table column.
    // zeileWaehlen fills them from m_zeilen and zeileAusFeldern reads them back.
    getZeileBez = new gettext100(this);
    getZeileBez->setObjectName(QStringLiteral("getZeileBez"));
    getAuft = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragneu"), this);
    getAuft->setObjectName(QStringLiteral("getAuft"));
    getAart = vz::kl::suchenErzeugen(QStringLiteral("suchenaart"), this);
    getAart->setObjectName(QStringLiteral("getAart"));
    getObje = vz::kl::suchenErzeugen(QStringLiteral("suchenobjeeinzeln"), this);
    getObje->setObjectName(QStringLiteral("getObje"));
    getKost = vz::kl::suchenErzeugen(QStringLiteral("suchenkost"), this);
    getKost->setObjectName(QStringLiteral("getKost"));
    getStra = vz::kl::suchenErzeugen(QStringLiteral("suchenstra"), this);
    getStra->setObjectName(QStringLiteral("getStra"));
    getOrts = vz::kl::suchenErzeugen(QStringLiteral("suchenorts"), this);
    getOrts->setObjectName(QStringLiteral("getOrts"));
    getZeileVon = new projekt::getzeit(this);
    getZeileVon->setObjectName(QStringLiteral("getZeileVon"));
    getZeileBis = new projekt::getzeit(this);
    getZeileBis->setObjectName(QStringLiteral("getZeileBis"));
    getZeileDauer = new zeitstamm::getminuten(QString(), this);
    getZeileDauer->setObjectName(QStringLiteral("getZeileDauer"));
    getZeileProz = new getproz(this);
    getZeileProz->setObjectName(QStringLiteral("getZeileProz"));
    cmdHinzufuegen = new QPushButton(QStringLiteral("\u0026Hinzufügen"), this);
    cmdHinzufuegen->setObjectName(QStringLiteral("cmdHinzufuegen"));
    connect(cmdHinzufuegen, &QPushButton::clicked, this, [this] { zeileHinzufuegen(); });
    cmdUebernehmen = new QPushButton(QStringLiteral("Ü\u0026bernehmen"), this);
    cmdUebernehmen->setObjectName(QStringLiteral("cmdUebernehmen"));
    connect(cmdUebernehmen, &QPushButton::clicked, this, [this] { zeileUebernehmen(); });
    cmdEntfernen = new QPushButton(QStringLiteral("\u0026Entfernen"), this);
    cmdEntfernen->setObjectName(QStringLiteral("cmdEntfernen"));
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] { zeileEntfernen(grdZeilen->currentRow()); });
    // The team lookups mark the card as changed without comparing the old and new key. Their keys
    // reach the record in testen.
    for (vz::kl::suchenfeld *s : {getTepe, getTefm})
        s->eigenesLostFocus = [this] { lGeaendert = true; };

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 3);
    raster->addWidget(labAendernNeu, 0, 5, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 6);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getTour_nr);
    zeitstamm::zeile(raster, 2, QStringLiteral("Art"), getArt, 2, 3);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 5);
    zeitstamm::zeile(raster, 4, QStringLiteral("Von"), getVon);
    zeitstamm::zeile(raster, 4, QStringLiteral("Bis"), getBis, 2);
    zeitstamm::zeile(raster, 4, QStringLiteral("Dauer"), getDauer, 4);
    zeitstamm::zeile(raster, 5, QStringLiteral("Pause 1 von"), getPau1von);
    zeitstamm::zeile(raster, 5, QStringLiteral("bis"), getPau1bis, 2);
    zeitstamm::zeile(raster, 6, QStringLiteral("Pause 2 von"), getPau2von);
    zeitstamm::zeile(raster, 6, QStringLiteral("bis"), getPau2bis, 2);
    zeitstamm::zeile(raster, 7, QStringLiteral("Team"), getTepe, 0, 5);
    zeitstamm::zeile(raster, 8, QStringLiteral("Fahrzeugteam"), getTefm, 0, 5);
    raster->addWidget(grdZeilen, 9, 0, 1, 6);
    // The grid's row is the one row with a stretch factor, so extra window height goes to the list
    // of lines.
    raster->setRowStretch(9, 1);
    zeitstamm::zeile(raster, 10, QStringLiteral("Zeile"), getZeileBez, 0, 5);
    zeitstamm::zeile(raster, 11, QStringLiteral("Auftrag"), getAuft, 0, 5);
    zeitstamm::zeile(raster, 12, QStringLiteral("Tätigkeit"), getAart, 0, 5);
    zeitstamm::zeile(raster, 13, QStringLiteral("Objekt"), getObje, 0, 5);
    zeitstamm::zeile(raster, 14, QStringLiteral("Kostenstelle"), getKost, 0, 5);
    zeitstamm::zeile(raster, 15, QStringLiteral("Straße"), getStra, 0, 5);
    zeitstamm::zeile(raster, 16, QStringLiteral("Ortsteil"), getOrts, 0, 5);
    zeitstamm::zeile(raster, 17, QStringLiteral("Von"), getZeileVon);
    zeitstamm::zeile(raster, 17, QStringLiteral("Bis"), getZeileBis, 2);
    zeitstamm::zeile(raster, 18, QStringLiteral("Dauer"), getZeileDauer);
    zeitstamm::zeile(raster, 18, QStringLiteral("Prozent"), getZeileProz, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    for (QPushButton *b : {cmdHinzufuegen, cmdUebernehmen, cmdEntfernen})
        knoepfe->addWidget(b);
    raster->addLayout(knoepfe, 19, 0, 1, 6);
    resize(900, 760);
}

sttour::~sttour() = default;

QList<sttour::Zeile> sttour::zeilen() const
{
    // The caller gets a copy, so changing it leaves the card's own lines as they are.
    return m_zeilen;
}

// The row must already exist in the grid, so callers set the row count first. The order of the
// cells has to match the header labels set in the constructor. Zero in district, duration or share
// means "not given" and leaves the cell empty. The duration is kept in minutes but shown in hours:
// 90 gives 90 / 60.0 = "1,50".
void sttour::zeileZeigen(int zeile, const Zeile &z)
{
    const QSignalBlocker still(grdZeilen);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QStringList zellen = {z.bez,
                                z.auft_nr,
                                z.aart_nr,
                                z.obje_nr,
                                z.kost_nr,
                                z.stra_nr,
                                z.orts_nr ? QString::number(z.orts_nr) : QString(),
                                zeitZeigen(z.von),
                                zeitZeigen(z.bis),
                                z.dauer ? de.toString(z.dauer / 60.0, 'f', 2) : QString(),
                                z.proz != 0 ? de.toString(z.proz, 'f', 2) : QString()};
    for (int s = 0; s < zellen.size(); ++s)
        grdZeilen->setItem(zeile, s, new QTableWidgetItem(zellen.at(s)));
}

void sttour::zeilenfelderLeeren()
{
    getZeileBez->setWert(QString());
    for (vz::kl::suchenfeld *s : {getAuft, getAart, getObje, getKost, getStra, getOrts})
        s->leeren();
    getZeileVon->setZeittext(QString());
    getZeileBis->setZeittext(QString());
    getZeileDauer->setWert(0.0);
    getZeileProz->setWert(0.0);
}

void sttour::zeileWaehlen(int zeile)
{
    // The grid reports row -1 when it has no current cell; the line fields then keep their
    // content.
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    const Zeile &z = m_zeilen.at(zeile);
    getZeileBez->setWert(z.bez);
    zeitstamm::suchschluesselZeigen(getAuft, z.auft_nr);
    zeitstamm::suchschluesselZeigen(getAart, z.aart_nr);
    zeitstamm::suchschluesselZeigen(getObje, z.obje_nr);
    zeitstamm::suchschluesselZeigen(getKost, z.kost_nr);
    zeitstamm::suchschluesselZeigen(getStra, z.stra_nr);
    zeitstamm::suchschluesselZeigen(getOrts, z.orts_nr ? QString::number(z.orts_nr) : QString());
    getZeileVon->setZeittext(z.von);
    getZeileBis->setZeittext(z.bis);
    // The field works in hours while the line holds whole minutes, so 45 is set as 0.75.
    // zeileAusFeldern gets the minutes back through minuten().
    getZeileDauer->setWert(z.dauer / 60.0);
    getZeileProz->setWert(z.proz);
}

// Fills z step by step and stops at the first field that fails, so after false z may be half
// filled. The callers therefore pass a fresh line and touch m_zeilen only after true.
bool sttour::zeileAusFeldern(Zeile &z) const
{
    z.bez = vz::db::trimRight(getZeileBez->wert().toString());
    z.auft_nr = schluessel(getAuft);
    z.aart_nr = schluessel(getAart);
    z.obje_nr = schluessel(getObje);
    z.kost_nr = schluessel(getKost);
    z.stra_nr = schluessel(getStra);
    const QString orts = schluessel(getOrts);
    // Starts as true because an empty district is valid and skips the conversion, giving 0. toInt
    // sets it to false for text such as "12a" and for a number too large for an int.
    bool zahl = true;
    z.orts_nr = orts.isEmpty() ? 0 : orts.toInt(&zahl);
    if (!zahl) {
        glFehler(QStringLiteral("Der Ortsteil „%1“ ist keine Nummer.").arg(orts));
        return false;
    }
    z.von = zeitstamm::zeittext(getZeileVon);
    z.bis = zeitstamm::zeittext(getZeileBis);
    if (!zeitstamm::spanneGueltig(z.von, z.bis, QStringLiteral("Zeile")))
        return false;
    // The field's own test comes before minuten(), so a duration it rejects is not taken over.
    if (!getZeileDauer->testen())
        return false;
    z.dauer = getZeileDauer->minuten();
    if (!zeitstamm::minutenGueltig(z.dauer, QStringLiteral("Dauer der Zeile")))
        return false;
    const QVariant proz = getZeileProz->wert();
    if (!proz.isNull() && proz.typeId() == QMetaType::QString && !proz.toString().trimmed().isEmpty()) {
        glFehler(QStringLiteral("Der Anteil „%1“ ist keine Zahl.").arg(proz.toString().trimmed()));
        return false;
    }
    z.proz = proz.toDouble();
    // Both ends are allowed, and the limit applies to each line on its own.
    if (z.proz < 0 || z.proz > 100) {
        glFehler(QStringLiteral("Der Anteil einer Zeile liegt zwischen 0 und 100 Prozent."));
        return false;
    }
    if (z.bez.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Bitte geben Sie der Zeile eine Bezeichnung."));
        return false;
    }
    // A break line is known by its text alone, compared exactly and in upper case: "PAUSE" needs
    // no order, "Pause" does.
    if (z.bez.trimmed() != QLatin1String("PAUSE") && z.auft_nr.isEmpty()) {
        glFehler(QStringLiteral("Bitte geben Sie den Auftrag der Zeile an."));
        return false;
    }
    return true;
}

void sttour::zeileHinzufuegen()
{
    const vz::db::Cursor *c = hauptTabelle();
    // The same state that bearbeitbar asks for, checked again because this method is public and
    // can be called without the button. Without a header record there is no tour the line could
    // belong to.
    if (nStatus != 2 || !c || !c->onRow())
        return;
    Zeile z;
    if (!zeileAusFeldern(z))
        return;
    // The list grows first and the grid follows from its size: with three lines already there the
    // size becomes 4 and the new line is shown in row 3.
    m_zeilen.append(z);
    grdZeilen->setRowCount(int(m_zeilen.size()));
    zeileZeigen(int(m_zeilen.size()) - 1, z);
    zeilenfelderLeeren();
    lGeaendert = true;
}

void sttour::zeileUebernehmen()
{
    const int zeile = grdZeilen->currentRow();
    // currentRow() is -1 while no line is picked, and the call then does nothing.
    if (nStatus != 2 || zeile < 0 || zeile >= m_zeilen.size())
        return;
    Zeile z;
    if (!zeileAusFeldern(z))
        return;
    // The whole line is replaced, not just the changed fields. The line fields stay filled, unlike
    // after adding a line.
    m_zeilen[zeile] = z;
    zeileZeigen(zeile, z);
    lGeaendert = true;
}

void sttour::zeileEntfernen(int zeile)
{
    if (nStatus != 2 || zeile < 0 || zeile >= m_zeilen.size())
        return;
    m_zeilen.removeAt(zeile);
    {
        // Removing a row can move the current cell, and the signal would load a neighbouring line.
        // The blocker silences just the grid's own signals; its model still updates the view.
        const QSignalBlocker still(grdZeilen);
        grdZeilen->removeRow(zeile);
    }
    zeilenfelderLeeren();
    lGeaendert = true;
}

// Rebuilds m_zeilen, the grid and the two team lookups from the tables, so line changes not yet
// written are lost. It therefore runs after the record has changed, been saved or been reverted.
bool sttour::CursorFuellen()
{
    // Cleared before any test, so a card without a record shows an empty grid and not the lines of
    // the tour before.
    m_zeilen.clear();
    const vz::db::Cursor *c = hauptTabelle();
    const bool aufZeile = c && c->onRow();
    zeitstamm::suchschluesselZeigen(getTepe, aufZeile ? ohneRand(c->value(QStringLiteral("tepe_nr"))) : QString());
    zeitstamm::suchschluesselZeigen(getTefm, aufZeile ? ohneRand(c->value(QStringLiteral("tefm_nr"))) : QString());
    vz::db::Cursor *t = cursor(kPlan);
    // A record number below zero skips the reading and leaves the list empty.
    if (aufZeile && t && c->recno() >= 0) {
        // the lines in the order of their tag, as the tour booking reads them
        const QString code = zeitstamm::code(c->value(kNummer));
        vz::db::Status s = t->setOrder(kPlan + QStringLiteral("_1"));
        // A failed setOrder is passed on as the result of the seek, so both errors take the same
        // way: s turns false, the loop does not start and the message follows below.
        auto r = s ? t->seek(code, vz::db::SeekMode::Prefix, false) : vz::db::Result<bool>(s.error());
        if (!r)
            s = r.error();
        // A prefix seek can also stop at a longer number, say "T10" when "T1" is wanted, so the
        // number of each row is compared in full. The first row with another number ends the loop,
        // which relies on the order keeping a tour's lines together.
        for (bool da = r && *r; s && da && !t->eof() && zeitstamm::code(t->value(kNummer)) == code;) {
            // Gives the same six-character form as the line fields, time and flag in one text, or
            // an empty text if no time is stored.
            auto zeit = [&](const char *feld) {
                const QString f = QString::fromLatin1(feld);
                const QString z = vz::db::trimRight(t->value(f).toString());
                return z.trimmed().isEmpty() ? QString()
                                             : z.leftJustified(5, u' ', true)
                                                   + t->value(f + QStringLiteral("fv")).toString().left(1).leftJustified(1);
            };
            // The values are matched to the members of Zeile by position, so a member added or
            // moved there has to be added or moved here too. The stored duration is rounded, not
            // cut, to whole minutes: 89.6 becomes 90.
            m_zeilen.append({vz::db::trimRight(t->value(QStringLiteral("bez")).toString()),
                             ohneRand(t->value(QStringLiteral("auft_nr"))), ohneRand(t->value(QStringLiteral("aart_nr"))),
                             ohneRand(t->value(QStringLiteral("obje_nr"))), ohneRand(t->value(QStringLiteral("kost_nr"))),
                             ohneRand(t->value(QStringLiteral("stra_nr"))), t->value(QStringLiteral("orts_nr")).toInt(),
                             zeit("von"), zeit("bis"), int(std::lround(t->value(QStringLiteral("dauer")).toDouble())),
                             t->value(QStringLiteral("proz")).toDouble()});
            // A failed skip ends the loop through s. Lines read up to then stay in the list, and
            // the error is reported after the loop.
            s = t->skip();
        }
        if (!s)
            glDatenfehler(s.error());
        // Reading the lines worked on tourplan, so the header is made the current table again.
        tabelleWaehlen(kKopf);
    }
    {
        // Changing the row count can move the current cell. With the signals blocked, no line is
        // loaded while the rows are being filled.
        const QSignalBlocker still(grdZeilen);
        grdZeilen->setRowCount(int(m_zeilen.size()));
        for (int i = 0; i < m_zeilen.size(); ++i)
            zeileZeigen(i, m_zeilen.at(i));
    }
    zeilenfelderLeeren();
    // Comes last, so that filling the fields does not count as a change by the user.
    lGeaendert = false;
    return true;
}

void sttour::bearbeitbar()
{
    const bool schreiben = nStatus == 2;
    // The list type is spelled out because the pointers have different classes, from which the
    // loop could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{getZeileBez, getAuft, getAart, getObje, getKost, getStra, getOrts,
                                                       getZeileVon, getZeileBis, getZeileDauer, getZeileProz,
                                                       cmdHinzufuegen, cmdUebernehmen, cmdEntfernen})
        w->setEnabled(schreiben);
}

bool sttour::Init()
{
    // The base class comes first, and if it fails nothing is read from the tables.
    if (!frmstammdaten::Init())
        return false;
    zeitstamm::navigationFuellen(this, kKopf, kNummer);
    bearbeitbar();
    CursorFuellen();
    Refresh();
    return true;
}

void sttour::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void sttour::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, kKopf + QStringLiteral("_1"));
    frmstammdaten::getcboSuchValid();
}

bool sttour::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    if (vz::db::Cursor *c = hauptTabelle(); c && c->onRow()) {
        // A new tour starts with durations per line. The value goes into the record, not the
        // field, so the combo has to read it back afterwards. If writing fails, the message
        // appears and the new card stays open.
        if (const vz::db::Status s = c->replace(QStringLiteral("art"), QStringLiteral("Z")); !s)
            glDatenfehler(s.error());
        getArt->ausFeldLesen();
    }
    // Without this the lines of the tour shown before would be saved under the new number.
    m_zeilen.clear();
    {
        const QSignalBlocker still(grdZeilen);
        grdZeilen->setRowCount(0);
    }
    zeilenfelderLeeren();
    zeitstamm::suchschluesselZeigen(getTepe, QString());
    zeitstamm::suchschluesselZeigen(getTefm, QString());
    // A new card counts as changed even before anything is typed.
    lGeaendert = true;
    return true;
}

bool sttour::Verwerfen()
{
    const bool ok = frmstammdaten::Verwerfen(); // reverts the line table too
    // Runs whether or not the base class succeeded, so list and grid match the table again; lines
    // added but not saved disappear here.
    CursorFuellen();
    return ok;
}

bool sttour::zeilenEntfernen(const QString &code)
{
    vz::db::Cursor *t = cursor(kPlan);
    // A line table that is not open counts as a failure, so neither a save nor a deletion goes on
    // without it.
    return t && zeitstamm::zeilenEntfernen(*t, kPlan + QStringLiteral("_1"), kNummer, code);
}

// Checks the keys of one line against the database. The caller passes the position counted from 1,
// as the user sees it in the grid, and the message starts with it, as in "Zeile 3: ".
bool sttour::zeileGueltig(const Zeile &z, int nummer)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const QString was = QStringLiteral("Zeile %1: ").arg(nummer);
    const struct {
        const char *tabelle, *feld, *wort;
        QString wert;
    } verweise[] = {
        {"auftkopf", "auft_nr", "Der Auftrag", z.auft_nr}, {"aart", "aart_nr", "Die Tätigkeit", z.aart_nr},
        {"obje", "obje_nr", "Das Objekt", z.obje_nr},     {"kost", "kost_nr", "Die Kostenstelle", z.kost_nr},
        {"strasse", "stra_nr", "Die Straße", z.stra_nr},
    };
    // The words hold umlauts and are read as UTF-8, while table and column names are plain ASCII.
    // Empty keys are passed on as well; a break line arrives with an empty order number.
    for (const auto &v : verweise)
        if (!vz::stamm::verweisPruefen(*sitzung, was + QString::fromUtf8(v.wort), QString::fromLatin1(v.tabelle),
                                       QString::fromLatin1(v.feld), v.wert))
            return false;
    // The district is a number and 0 means none, so it is looked up on its own. Below, a failed
    // query is told apart from a missing row, and just the missing row gets the message here.
    if (z.orts_nr != 0) {
        const auto da = vz::stamm::satzVorhanden(*sitzung, QStringLiteral("ortsteil"), {QStringLiteral("orts_nr")},
                                                 {z.orts_nr});
        if (!da)
            return false;
        if (!*da) {
            glFehler(was + QStringLiteral("Der Ortsteil %1 ist nicht vorhanden!").arg(z.orts_nr));
            return false;
        }
    }
    return true;
}

// Replaces the stored lines as a whole: the old ones are removed, then the list is appended. No
// comparison of old and new lines is needed, and an empty list leaves the tour without lines.
bool sttour::zeilenSchreiben()
{
    const vz::db::Cursor *c = hauptTabelle();
    vz::db::Cursor *t = cursor(kPlan);
    if (!c || !t)
        return false;
    const QString code = vz::db::trimRight(c->value(kNummer).toString());
    if (!zeilenEntfernen(code))
        return false;
    for (const Zeile &z : std::as_const(m_zeilen)) {
        // Time and flag are split again into their two columns; for an empty time both parts are
        // empty. No column holds a line's position, so the order of appending is what carries the
        // grid's order.
        const vz::db::RowValues werte{
            {kNummer, code},
            {QStringLiteral("bez"), z.bez},
            {QStringLiteral("auft_nr"), z.auft_nr},
            {QStringLiteral("aart_nr"), z.aart_nr},
            {QStringLiteral("obje_nr"), z.obje_nr},
            {QStringLiteral("kost_nr"), z.kost_nr},
            {QStringLiteral("stra_nr"), z.stra_nr},
            {QStringLiteral("orts_nr"), z.orts_nr},
            {QStringLiteral("von"), z.von.left(5)},
            {QStringLiteral("vonfv"), z.von.mid(5, 1)},
            {QStringLiteral("bis"), z.bis.left(5)},
            {QStringLiteral("bisfv"), z.bis.mid(5, 1)},
            {QStringLiteral("dauer"), z.dauer},
            {QStringLiteral("proz"), z.proz},
        };
        if (const vz::db::Status s = t->append(werte); !s) {
            glDatenfehler(s.error());
            return false;
        }
    }
    tabelleWaehlen(kKopf);
    return true;
}

// More than a test: its last step writes the lines, so calling it changes tourplan. The base
// class's checks run first, and the card's rules follow if they pass.
bool sttour::testen()
{
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kKopf, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
               const QString art = ohneRand(c.value(QStringLiteral("art")));
               if (art != QLatin1String("P") && art != QLatin1String("Z")) {
                   glFehler(QStringLiteral("Bitte wählen Sie die Art der Tour (Z: Dauer, P: Prozent)."));
                   return false;
               }
               // The times are taken from the record, not from the fields. The first pair that
               // does not hold stops the save, and its name goes into the message.
               for (const Zeitpaar &p : kKopfzeiten)
                   if (!zeitstamm::spanneGueltig(gespeicherteZeit(c, QString::fromLatin1(p.von)),
                                                 gespeicherteZeit(c, QString::fromLatin1(p.bis)),
                                                 QString::fromLatin1(p.was)))
                       return false;
               // Brings the team lookups into the record. This has to happen before the team check
               // below, which reads the columns. An equal value is not written, so an untouched
               // record stays untouched.
               for (const auto &[suche, feld] : {std::pair{getTepe, "tepe_nr"}, std::pair{getTefm, "tefm_nr"}}) {
                   const QString wert = zeitstamm::suchschluessel(suche);
                   if (ohneRand(c.value(QString::fromLatin1(feld))) != wert)
                       if (const vz::db::Status s = c.replace(QString::fromLatin1(feld), wert); !s) {
                           glDatenfehler(s.error());
                           return false;
                       }
               }
               // Both team tables call their key team_nr, unlike the header's columns tepe_nr and
               // tefm_nr. A wrong staff team ends the check before the vehicle team is looked at.
               if (!vz::stamm::verweisPruefen(sitzung, QStringLiteral("Das Team"), QStringLiteral("tepekopf"),
                                              QStringLiteral("team_nr"), ohneRand(c.value(QStringLiteral("tepe_nr"))))
                   || !vz::stamm::verweisPruefen(sitzung, QStringLiteral("Das Fahrzeugteam"),
                                                 QStringLiteral("tefmkopf"), QStringLiteral("team_nr"),
                                                 ohneRand(c.value(QStringLiteral("tefm_nr")))))
                   return false;
               // Every line is checked before the first is written, so a wrong key in the last
               // line stops the save while the stored lines are still in place.
               for (int i = 0; i < m_zeilen.size(); ++i)
                   if (!zeileGueltig(m_zeilen.at(i), i + 1))
                       return false;
               return zeilenSchreiben();
           });
}

// Has a side effect: once deletion is allowed, the tour's lines are taken out of the line table
// here, before the header goes. The order of the && matters, because a tour with bookings must
// keep its lines.
bool sttour::LoeschenTesten()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    const QString code = vz::db::trimRight(c->value(kNummer).toString());
    const QList<vz::stamm::Fundstelle> stellen = {
        {QStringLiteral("auftdisp"), kNummer, QStringLiteral("Buchungen")}};
    // the lines go with the tour, in the same save
    return vz::stamm::loeschenErlaubt(datensitzung().get(), QStringLiteral("Tour"), code, stellen)
        && zeilenEntfernen(code);
}

bool sttour::Speichern()
{
    // The base save runs first, as its result is an argument. The function passed along refills
    // the navigation, since number or name may have changed, and reads the lines back from the
    // table.
    return zeitstamm::danach(this, frmstammdaten::Speichern(), [this] {
        zeitstamm::navigationFuellen(this, kKopf, kNummer);
        CursorFuellen();
    });
}

bool sttour::Loeschen()
{
    // LoeschenTesten may already have removed the lines when this returns false, for instance if
    // the deletion was not confirmed. They are reverted before CursorFuellen reads them, or the
    // grid would come up empty.
    const bool ok = frmstammdaten::Loeschen();
    if (!ok) {
        // refused, not confirmed or not saved: the lines stay as stored
        if (vz::db::Cursor *t = cursor(kPlan))
            t->revert();
        CursorFuellen();
        return false;
    }
    // The deleted tour has to leave the navigation list before Refresh sets the list to the
    // current record.
    zeitstamm::navigationFuellen(this, kKopf, kNummer);
    CursorFuellen();
    Refresh();
    return true;
}

void sttourAnmelden()
{
    // Ties the name "sttour" to a function that opens the card; parameters passed in are ignored.
    // The form lives on the stack, so it exists as long as runModal runs and is destroyed
    // afterwards.
    vz::kl::formAnmelden(QStringLiteral("sttour"), [](const QVariantList &) {
        sttour form;
        vz::ui::formRunner().runModal(form);
    });
}
