/*
 * Provides the selection lists of the stores area: simple ones described by data alone, and
 * classes for those that filter, sort or match in their own way. A list class describes its
 * columns in the constructor, takes its arguments in Init and builds its rows in ListboxFuellen,
 * where the search pattern is applied to each row or passed into the query. The material list goes
 * through artikelAbfrage and artikelZeilen, which need no form. Widths, headings and row cells
 * must agree in number and order, and lagerAuswahlAnmelden enters the lists by name.
 */
#include "forms/lager/lagerauswahl.h"

#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahltabelle;
using vz::kl::Suchmuster;
using vz::kl::Vergleichsfeld;

namespace vz::lager {

namespace {

// name1, name2 and name3 trimmed, joined by `trenner`, empty parts left out.
QString namen(const QVariant &n1, const QVariant &n2, const QVariant &n3, const QString &trenner)
{
    QStringList teile;
    // "Meier", "" and "Bau" give "Meier Bau" with a blank as separator. With an empty separator
    // they give "MeierBau", the form used for matching.
    for (const QVariant *n : {&n1, &n2, &n3})
        if (const QString t = n->toString().trimmed(); !t.isEmpty())
            teile << t;
    return teile.join(trenner);
}

QString rechtsbuendig(double zahl, int breite)
{
    // The number is rounded to a whole one and padded on the left: 42 in width 6 becomes four
    // blanks and "42". A longer number is not cut.
    return QString::number(qRound64(zahl)).rightJustified(breite, u' ');
}

// An amount or quantity with two decimals and thousands separators; blank when zero.
QString betrag(const QLocale &sprache, double wert)
{
    // Only an exact zero is left blank; a value such as 0.004 is still shown, rounded to two
    // decimals.
    return wert == 0.0 ? QString() : sprache.toString(wert, 'f', 2);
}

QString datum(const QVariant &d)
{
    // A missing or invalid date gives an empty text.
    return d.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// A row above the list of the form.
Auswahlbeschreibung protokoll(const char *name, const char *tabelle, const char *titel, const char *meldung)
{
    // The common starting point of the simple lists: two columns, number and name, from one table.
    // Callers overwrite what differs.
    Auswahlbeschreibung b;
    b.name = QString::fromLatin1(name);
    b.titel = QString::fromUtf8(titel);
    b.tabellen = {QString::fromLatin1(tabelle)};
    b.tabelle = Auswahltabelle::einfach(QString::fromLatin1(tabelle));
    b.breiten = QStringLiteral("90,300");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")};
    b.nichtGefunden = QString::fromUtf8(meldung);
    b.musterAnzahlen = {}; // the pattern is built whatever follows the text
    b.sternVorn = false;
    return b;
}

} // namespace

Auswahlbeschreibung artigrupAuswahl()
{
    Auswahlbeschreibung b = protokoll("toartigrupaw", "artigrup", "Auswahl Materialgruppen",
                                      "Es wurden keine Artikelgruppen gefunden !");
    b.programmname = QStringLiteral("awartigrupaw");
    b.sternVorn = true;
    return b;
}

Auswahlbeschreibung lageAuswahl()
{
    return protokoll("tolageaw", "lage", "Auswahl Läger", "Es wurden keine Lagerorte gefunden !");
}

Auswahlbeschreibung liefAuswahl()
{
    Auswahlbeschreibung b =
        protokoll("toliefaw", "lief", "Auswahl Lieferanten", "Es wurden keine Lieferanten gefunden !");
    b.neueBasis = true;
    // The texts the search compares, in this order. The postcode is compared with its leading
    // zeros, so 1067 in the table is found by "01067".
    b.tabelle.texte = {Vergleichsfeld::getrimmt(QStringLiteral("name1")),
                       Vergleichsfeld::getrimmt(QStringLiteral("name2")),
                       Vergleichsfeld::getrimmt(QStringLiteral("name3")),
                       Vergleichsfeld::getrimmt(QStringLiteral("strasse")),
                       Vergleichsfeld::mitVornullen(QStringLiteral("plz"), 5),
                       Vergleichsfeld::getrimmt(QStringLiteral("ort"))};
    // One cell per heading, in the order of kopf and breiten below; a column added to one needs
    // adding to all three.
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        auto v = [&c](const char *f) { return c.value(QString::fromLatin1(f)); };
        return QStringList{v("lief_nr").toString(),
                           namen(v("name1"), v("name2"), v("name3"), QStringLiteral(" ")),
                           v("strasse").toString().trimmed(),
                           QString::number(qRound64(v("plz").toDouble())).rightJustified(5, u'0'),
                           v("ort").toString().trimmed(),
                           v("kreditor").toString().trimmed()};
    };
    b.breiten = QStringLiteral("90,250,150,50,150,100");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Name"), QStringLiteral("Straße"), QStringLiteral("PLZ"),
              QStringLiteral("Ort"), QStringLiteral("Kreditor")};
    return b;
}

vz::db::Result<vz::db::Query> artikelAbfrage(const vz::db::Session &sitzung, const Artikelfilter &f)
{
    // The table definition is needed by the pattern condition further down. Without it there is no
    // query, and the caller gets an error instead of a message box.
    const auto def = sitzung.tableDef(QStringLiteral("arti"));
    if (!def)
        return vz::db::makeError(vz::db::errc::DataType, QStringLiteral("Die Tabelle „arti“ ist nicht vorhanden."));
    const vz::db::Driver &driver = sitzung.database().driver();
    // Conditions and bound values grow side by side. The placeholders are filled by position, so
    // each value must be appended in the order in which its condition enters the text.
    QStringList bedingungen;
    QVariantList binds;
    // A row where the flag was never set counts as active, hence the test for NULL.
    if (!f.deaktivierte) {
        bedingungen << QStringLiteral("(a.\"deaktiv\" IS NULL OR a.\"deaktiv\" = ?)");
        binds << false;
    }
    if (f.lager == Artikelfilter::Lager::NurLager) {
        bedingungen << QStringLiteral("a.\"lager\" = ?");
        binds << true;
        if (!f.lage_nr.trimmed().isEmpty()) {
            // EXISTS keeps one row per article even if artibest holds several rows for the same
            // store and article, where a join would repeat it. The store is considered only under
            // the filter for stock articles.
            bedingungen << QStringLiteral("EXISTS (SELECT 1 FROM {artibest} b WHERE b.\"lage_nr\" = ? "
                                          "AND b.\"arti_nr\" = a.\"arti_nr\")");
            binds << vz::db::trimRight(f.lage_nr); // texts are stored without trailing blanks
        }
    } else if (f.lager == Artikelfilter::Lager::NichtLager) {
        // As with the deactivated flag, an article whose stock flag is NULL counts as not stocked.
        bedingungen << QStringLiteral("(a.\"lager\" IS NULL OR a.\"lager\" = ?)");
        binds << false;
    }
    if (!f.artigrup_nr.trimmed().isEmpty()) {
        bedingungen << QStringLiteral("a.\"artigrup_nr\" = ?");
        binds << vz::db::trimRight(f.artigrup_nr);
    }
    if (f.arbeitskleidung) {
        bedingungen << QStringLiteral("a.\"kosttyp\" = ?");
        binds << 9;
    }
    // Mode 1 searches the article number, every other mode the name and the text. The value list
    // is handed to the pattern as well, so its condition must be added right after the call to
    // keep the positions matched.
    if (!f.muster.leer()) {
        const QList<Vergleichsfeld> felder = f.modus == 1
            ? QList<Vergleichsfeld>{Vergleichsfeld::text(QStringLiteral("arti_nr"))}
            : QList<Vergleichsfeld>{Vergleichsfeld::text(QStringLiteral("bez")),
                                    Vergleichsfeld::einzeilig(QStringLiteral("text"))};
        auto b = f.muster.sqlBedingung(driver, *def, felder, binds, QStringLiteral("a"));
        if (!b)
            return b.error();
        bedingungen << *b;
    }
    const QString wo = bedingungen.isEmpty() ? QString() : QStringLiteral(" WHERE ") + bedingungen.join(u" AND ");
    // one row more than is listed tells that there are more
    return vz::db::Query(QStringLiteral("SELECT a.\"arti_nr\", a.\"bez\", a.\"text\", a.\"evkpreis\", a.\"bestand\" "
                                        "FROM {arti} a%1 ORDER BY a.\"arti_nr\" LIMIT %2")
                             .arg(wo)
                             .arg(kArtikelHoechstzahl + 1),
                         binds);
}

vz::db::Result<QStringList> artikelZeilen(vz::db::Session &sitzung, const Artikelfilter &filter, bool &mehr)
{
    auto abfrage = artikelAbfrage(sitzung, filter);
    if (!abfrage)
        return abfrage.error();
    auto r = sitzung.query(*abfrage);
    if (!r)
        return r.error();
    QStringList zeilen;
    // The query asks for one row beyond the limit. If that row arrives, mehr becomes true and the
    // loop below leaves it out; exactly as many rows as the limit is not too many. On an error
    // mehr keeps the caller's value.
    mehr = r->rows.size() > kArtikelHoechstzahl;
    const qsizetype n = qMin<qsizetype>(r->rows.size(), kArtikelHoechstzahl);
    zeilen.reserve(n);
    const QString brk = olelistbox::breakchar();
    const QLocale sprache;
    for (qsizetype i = 0; i < n; ++i) {
        const QList<QVariant> &z = r->rows.at(i);
        // The number is padded to ten characters but not trimmed, so the first cell has the full
        // width of the key.
        QString zeile = z.value(0).toString().leftJustified(10, u' ');
        zeile += brk;
        zeile += z.value(1).toString().trimmed();
        // The memo is reduced to one line, since a line break inside it would not fit a list row,
        // and is appended to the name in the same column. A memo that is blank after filtering
        // adds nothing, not even the separating space.
        if (const QString memo = z.value(2).toString(); !memo.isEmpty())
            if (const QString einzeilig = glMemofilter(memo).trimmed(); !einzeilig.isEmpty())
                zeile += u' ' + einzeilig;
        zeile += brk;
        zeile += betrag(sprache, z.value(3).toDouble());
        zeile += brk;
        // The trailing blank keeps the figure off the right edge; a stock of zero leaves the cell
        // completely empty.
        if (const double bestand = z.value(4).toDouble(); bestand != 0.0)
            zeile += betrag(sprache, bestand) + u' ';
        zeilen << zeile;
    }
    return zeilen;
}

} // namespace vz::lager

// ------------------------------------------------------------ tolortaw

tolortaw::tolortaw() : frmauswahl(QStringLiteral("tolortaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tolortaw");
    b.titel = QStringLiteral("Auswahl Lagerorte");
    b.tabellen = {QStringLiteral("lort"), QStringLiteral("lage")};
    b.breiten = QStringLiteral("90,250,200");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Lager")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Lagerorte gefunden !");
    b.musterAnzahlen = {};
    b.sternVorn = false;
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({1, 2, 3});
}

bool tolortaw::Init()
{
    // The optional third argument restricts the list to one store. It is brought to upper case and
    // padded to ten characters, the form ListboxFuellen compares with; a blank argument means all
    // stores.
    const QString lager = argument(2).toString();
    lage_nr = lager.trimmed().isEmpty() ? QString() : vz::db::foldUpper(lager).leftJustified(10, u' ');
    return frmauswahl::Init();
}

int tolortaw::ListboxFuellen()
{
    // The store names are read once into a table instead of once per place. The column function
    // refers to this local table, so t must not be used after this method returns.
    QHash<QString, QString> laeger;
    for (const auto &z : abfragen(QStringLiteral("SELECT \"lage_nr\", \"bez\" FROM {lage}")))
        laeger.insert(vz::db::trimRight(z.value(0).toString()), z.value(1).toString().trimmed());
    Auswahltabelle t = Auswahltabelle::einfach(QStringLiteral("lort"));
    t.spalten = [&laeger](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("lort_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           laeger.value(vz::db::trimRight(c.value(QStringLiteral("lage_nr")).toString()))};
    };
    if (!lage_nr.isEmpty())
        t.filter = [this](const vz::db::Cursor &c) {
            // The stored number is padded to ten as well, so that "01" matches the padded
            // argument. Without a store no filter is set and every place is listed.
            return c.value(QStringLiteral("lage_nr")).toString().leftJustified(10, u' ') == lage_nr;
        };
    return tabelleFuellen(t);
}

// ------------------------------------------------------------ tobestaw

tobestaw::tobestaw() : frmauswahlneu(QStringLiteral("tobestaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tobestaw");
    b.neueBasis = true;
    b.titel = QStringLiteral("Auswahl Bestellscheine");
    b.tabellen = {QStringLiteral("bestkopf"), QStringLiteral("lief")};
    // The sixth column has width 0: it carries the date as sortable text and is not seen.
    b.breiten = QStringLiteral("60,80,120,250,120,0");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Datum"), QStringLiteral("Bestell-Nr."),
              QStringLiteral("Lieferant"), QStringLiteral("Auftrag"), QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Bestellscheine gefunden !");
    b.musterAnzahlen = {};
    b.sternVorn = false;
    b.startGetrimmt = true;
    beschreibungSetzen(b);
    // the right-aligned numbers sort as their six-place text does: as numbers
    oleListbox->setColumnType(1, olelistbox::Spaltenart::Zahl);
    oleListbox->setTipstextinhalt({1, 2, 3, 4});
    // the date column sorts by its yyyymmdd twin
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        // Text such as "03.02.2024" would sort by day first, so a sort by column 2 is redirected
        // to the hidden column 6, where the same date reads "20240203".
        if (spalte == 2)
            oleListbox->SortNewColumn(6);
    });
}

int tobestaw::ListboxFuellen()
{
    oleListbox->ClearList();
    const bool nachNr = schluesselOrdnung();
    // The sort column must fit the order of the query below: the number, or the order number text
    // from az.
    oleListbox->setSortColumn(nachNr ? 1 : 3);
    const auto zeilen = abfragen(QStringLiteral("SELECT b.\"best_nr\", b.\"datum\", b.\"bsnr\", b.\"az\", b.\"auft_nr\", l.\"name1\", "
                              "l.\"name2\", l.\"name3\" FROM {bestkopf} b LEFT JOIN {lief} l ON l.\"lief_nr\" = "
                              "b.\"lief_nr\" ORDER BY %1")
                   .arg(nachNr ? QStringLiteral("b.\"best_nr\"") : QStringLiteral("b.\"az\", b.\"best_nr\"")));
    const QString brk = olelistbox::breakchar();
    int n = 0;
    for (const auto &z : zeilen) {
        const QString nr = vz::lager::rechtsbuendig(z.value(0).toDouble(), 6);
        const QString bsnr = z.value(2).toString();
        const QString lieferant = vz::lager::namen(z.value(5), z.value(6), z.value(7), QStringLiteral(" "));
        // The text the pattern is tested against. In mode 1, number 42 with bsnr "B17" gives four
        // blanks, "42 B17"; in other modes it is az, a blank and the supplier's names without
        // separators. A search text must follow this layout to match from the start.
        const QString vergleich = modus == 1
            ? nr + u' ' + vz::db::trimRight(bsnr)
            : z.value(3).toString().trimmed() + u' ' + vz::lager::namen(z.value(5), z.value(6), z.value(7), {});
        if (!suchmuster().passt(vergleich))
            continue;
        oleListbox->AddItem(QStringList{nr, vz::lager::datum(z.value(1)), bsnr.trimmed(), lieferant,
                                        z.value(4).toString().trimmed(),
                                        z.value(1).toDate().toString(QStringLiteral("yyyyMMdd"))}
                                .join(brk));
        ++n;
    }
    return n;
}

void tobestaw::einzelTreffer()
{
    // The number in the list is right-aligned with blanks, which must not end up in the result.
    ergebnisSetzen(zeilenErgebnis(0).trimmed());
}

// ------------------------------------------------------------ toliefkopfaw

toliefkopfaw::toliefkopfaw() : frmauswahl(QStringLiteral("toliefkopfaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toliefkopfaw");
    b.titel = QStringLiteral("Auswahl Lieferscheine / Rechnungen");
    b.programmname = QStringLiteral("toliefkopfaw");
    b.tabellen = {QStringLiteral("liefkopf"), QStringLiteral("lief")};
    b.breiten = QStringLiteral("120,80,250,120,80,0");
    b.kopf = {QStringLiteral("LS-Nummer"), QStringLiteral("Datum"), QStringLiteral("Lieferant"),
              QStringLiteral("Betrag-Brutto"), QStringLiteral("Intern-Nummer"), QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Lieferscheine/Rechnungen gefunden !");
    beschreibungSetzen(b);
    // The key of a row is the internal number in column 5, because the delivery note number in
    // column 1 may be empty or occur twice.
    schluesselSpalte = 5;
    QHBoxLayout *zeile = zeileOben();
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Sortiert nach"), this));
    lblSortierung = new QLabel(this);
    lblSortierung->setObjectName(QStringLiteral("lblSortierung"));
    zeile->addWidget(lblSortierung);
    zeile->addStretch(1);
}

Suchmuster toliefkopfaw::musterBilden() const
{
    // In mode 4 the search text is a date that ListboxFuellen evaluates itself, so there is no
    // pattern.
    if (modus == 4)
        return {};
    QString text = suchtext().trimmed();
    if (text.isEmpty())
        return {};
    // The search is always for a part of the text: "Meier" becomes "*Meier*". Stars typed by the
    // user are not doubled.
    if (!text.startsWith(u'*'))
        text.prepend(u'*');
    if (!text.endsWith(u'*'))
        text += u'*';
    return Suchmuster(text);
}

bool toliefkopfaw::Init()
{
    // The label names the order that ListboxFuellen puts into its hidden column, so the two case
    // distinctions must be changed together.
    lblSortierung->setText(modus == 1 || modus == 2 ? QStringLiteral("Lieferant")
                               : modus == 3         ? QStringLiteral("LS-Nummer")
                                                    : QStringLiteral("Datum"));
    return frmauswahl::Init();
}

int toliefkopfaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(6);
    // The third argument limits the list to one kind. It is bound twice: with 0 the first half of
    // the WHERE is true for every row, with any other value the second half decides.
    const int art = argument(2).toInt();
    QDate ab;
    // If the text is not a valid date, ab stays invalid and mode 4 lists everything.
    if (modus == 4)
        ab = QDate::fromString(suchtext().trimmed(), QStringLiteral("dd.MM.yyyy"));
    const auto zeilen = abfragen(QStringLiteral("SELECT k.\"liefkopf_nr\", k.\"lief_nr\", k.\"lsnr\", k.\"rgnr\", k.\"lsdatum\", k.\"rgdatum\", "
                       "k.\"egesamtbg\", l.\"name1\", l.\"name2\", l.\"name3\" FROM {liefkopf} k LEFT JOIN {lief} l "
                       "ON l.\"lief_nr\" = k.\"lief_nr\" WHERE ? = 0 OR k.\"art\" = ? ORDER BY k.\"liefkopf_nr\""),
        {art, art});
    const QString brk = olelistbox::breakchar();
    int n = 0;
    for (const auto &z : zeilen) {
        const qlonglong nr = z.value(0).toLongLong();
        const QString lsnr = z.value(2).toString();
        const QDate lsdatum = z.value(4).toDate();
        const QDate rgdatum = z.value(5).toDate();
        const QString name = vz::lager::namen(z.value(7), z.value(8), z.value(9), QStringLiteral(" "));
        // Rows pass unless the mode excludes them. Modes 1 and 2 test the supplier number followed
        // directly by the names, mode 3 the delivery note and invoice numbers, each padded to 20,
        // and then the internal number. Mode 4 keeps a row if either of its dates is on or after
        // the given day, so a missing date alone does not exclude it.
        bool passt = true;
        if (modus == 1 || modus == 2)
            passt = suchmuster().passt(z.value(1).toString().trimmed()
                                       + vz::lager::namen(z.value(7), z.value(8), z.value(9), {}));
        else if (modus == 3)
            passt = suchmuster().passt(lsnr.leftJustified(20, u' ') + z.value(3).toString().leftJustified(20, u' ')
                                       + QString::number(nr));
        else if (modus == 4 && ab.isValid())
            passt = (lsdatum.isValid() && lsdatum >= ab) || (rgdatum.isValid() && rgdatum >= ab);
        if (!passt)
            continue;
        // the order as a hidden key: the newest delivery date first outside modes 1 to 3
        QString ordnung;
        // For the dates the key is counted down from 99999999: 20240315 gives 79759684 and the day
        // before gives 79759685, so ascending order puts the later day first. A row without a
        // delivery date gets the highest key and comes last.
        if (modus == 1 || modus == 2)
            ordnung = vz::db::foldUpper(name);
        else if (modus == 3)
            ordnung = lsnr;
        else
            ordnung = lsdatum.isValid() ? QString::number(99999999 - lsdatum.toString(QStringLiteral("yyyyMMdd")).toInt())
                                        : QStringLiteral("99999999");
        oleListbox->AddItem(QStringList{lsnr.trimmed(), vz::lager::datum(lsdatum), name,
                                        QLocale().toString(z.value(6).toDouble(), 'f', 2) + QStringLiteral(" €"),
                                        QString::number(nr), ordnung}
                                .join(brk));
        ++n;
    }
    return n;
}

QString toliefkopfaw::zeilenErgebnis(int zeile) const
{
    // The result is the internal number from the key column, not the delivery note number shown
    // first.
    return schluessel(zeile).trimmed();
}

void toliefkopfaw::einzelTreffer()
{
    // The base takes over the single hit first; only then is the key for stepping back put into
    // the buffer, so that it acts after the selection is finished.
    frmauswahl::einzelTreffer();
    vz::kl::keyboard(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
}

// ------------------------------------------------------------ batch files

namespace {

Auswahlbeschreibung stapeldateien(const char *name, const char *titel, const char *recht, const char *meldung)
{
    // Only what differs between the two file lists is passed in; the folder setting and the file
    // pattern go separately to the base class.
    Auswahlbeschreibung b;
    b.name = QString::fromLatin1(name);
    b.titel = QString::fromUtf8(titel);
    b.programmname = QString::fromLatin1(recht);
    b.nichtGefunden = QString::fromUtf8(meldung);
    return b;
}

} // namespace

// Offers the files matching Lager*.dat, with the folder given by way of the setting importpfad.
tolagerstapelaw::tolagerstapelaw()
    : dateiauswahl(stapeldateien("tolagerstapelaw", "Auswahl Buchungsstapel-Lager", "tolagerstapelaw",
                                 "Es wurden keine Lager-Stapel gefunden !"),
                   {QStringLiteral("importpfad"), QStringLiteral("Lager*.dat")})
{
}

toinventarstapelaw::toinventarstapelaw()
    : dateiauswahl(stapeldateien("toinventarstapelaw", "Auswahl Buchungsstapel-Inventar", "toInventurrtapelaw",
                                 "Es wurden keine Inventar-Stapel gefunden !"),
                   {QStringLiteral("importpfad"), QStringLiteral("Inventar*.txt")})
{
}

// ------------------------------------------------------------ toartiaw

toartiaw::toartiaw() : frmauswahl(QStringLiteral("toartiaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toartiaw");
    b.titel = QStringLiteral("Auswahl Material");
    b.tabellen = {QStringLiteral("arti"), QStringLiteral("artibest"), QStringLiteral("lage"),
                  QStringLiteral("artigrup")};
    b.breiten = QStringLiteral("90,350,90,90");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("VK-Preis"),
              QStringLiteral("Bestand")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Artikel gefunden !");
    b.musterAnzahlen = {};
    b.sternVorn = false;
    beschreibungSetzen(b);

    QHBoxLayout *zeile = zeileOben();
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Filter"), this));
    optFilter = new getoption(this);
    optFilter->setObjectName(QStringLiteral("optFilter"));
    optFilter->setCaption(1, QStringLiteral("\\<nur Lager"));
    optFilter->setCaption(2, QStringLiteral("\\<Alle"));
    // The third choice is added to the option group, and its caption uses the index the call
    // returns. Init, filter and geaendert rely on the values 1 stock only, 2 all and 3 not
    // stocked.
    optFilter->setCaption(optFilter->buttonHinzufuegen(QString()), QStringLiteral("\\<Nicht Lager"));
    optFilter->button(1)->setToolTip(QStringLiteral("Lagerartikel mit Bestandsführung"));
    optFilter->button(3)->setToolTip(QStringLiteral("Anzeigen aller Artikel ohne Bestandsführung"));
    zeile->addWidget(optFilter);
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Lager"), this));
    cboLager = new QComboBox(this);
    cboLager->setObjectName(QStringLiteral("cboLager"));
    zeile->addWidget(cboLager);
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Warengruppe"), this));
    cboGruppe = new QComboBox(this);
    cboGruppe->setObjectName(QStringLiteral("cboGruppe"));
    zeile->addWidget(cboGruppe);
    chkDeaktiv = new getkontroll(this);
    chkDeaktiv->setObjectName(QStringLiteral("chkDeaktiv"));
    chkDeaktiv->setText(QStringLiteral("deaktivierte anzeigen "));
    chkDeaktiv->setToolTip(QStringLiteral("Deaktivierte Artikel anzeigen"));
    zeile->addWidget(chkDeaktiv);
    zeile->addStretch(1);

    // All four filter controls lead to the same slot, which reads the current state of the
    // controls instead of the value in the signal.
    connect(optFilter, &getoption::interaktivGeaendert, this, &toartiaw::geaendert);
    connect(cboLager, &QComboBox::currentIndexChanged, this, &toartiaw::geaendert);
    connect(cboGruppe, &QComboBox::currentIndexChanged, this, &toartiaw::geaendert);
    connect(chkDeaktiv, &QCheckBox::toggled, this, &toartiaw::geaendert);
}

void toartiaw::geaendert()
{
    // A store can be chosen only under the stock filter, the one case in which artikelAbfrage
    // looks at it.
    cboLager->setEnabled(optFilter->wert().toInt() == 1);
    // Before Init has succeeded the list must not be refilled, because the controls are still
    // being set up.
    if (m_offen)
        neuFuellen();
}

void toartiaw::listenFuellen()
{
    // Clearing and filling a combo box changes its current index and would signal each time; the
    // blockers keep the slot from running on half-filled lists.
    const QSignalBlocker sperreLager(cboLager);
    const QSignalBlocker sperreGruppe(cboGruppe);
    cboLager->clear();
    // The entry for all stores carries the marker "ALLE", which filter() turns into no store. The
    // group list below uses an empty text for the same purpose.
    cboLager->addItem(QStringLiteral("Alle Läger"), QStringLiteral("ALLE"));
    for (const auto &z :
         abfragen(QStringLiteral("SELECT \"bez\", \"lage_nr\" FROM {lage} ORDER BY \"lage_nr\"")))
        cboLager->addItem(z.value(0).toString().trimmed(), z.value(1).toString().leftJustified(10, u' '));
    cboGruppe->clear();
    cboGruppe->addItem(QStringLiteral("Alle"), QString());
    for (const auto &z : abfragen(QStringLiteral("SELECT \"bez\", \"artigrup_nr\" FROM {artigrup} ORDER BY \"artigrup_nr\"")))
        cboGruppe->addItem(z.value(0).toString().trimmed() + QStringLiteral(" (") + z.value(1).toString().trimmed()
                               + u')',
                           z.value(1).toString().leftJustified(10, u' '));
    cboGruppe->setCurrentIndex(0);
}

bool toartiaw::Init()
{
    ak = argument(2).toBool();
    const bool nichtLager = argument(3).toBool();
    // The presets below must not start a refill through geaendert; the blockers stay in force
    // until Init returns.
    const QSignalBlocker sperreFilter(optFilter);
    const QSignalBlocker sperreDeaktiv(chkDeaktiv);
    chkDeaktiv->setChecked(false);
    // The preset is stock only when nothing was typed and the setting asks for it, else all. With
    // a search text the wider choice applies, so an article that is not stocked can be found too.
    int wahl =
        suchtext().trimmed().isEmpty() && ProjektUmgebung().flag(QStringLiteral("ArtikelAuswahlNurLager")) ? 1 : 2;
    // The caller's demand for articles that are not stocked overrides the preset, and the options
    // are locked so the user cannot leave it.
    if (nichtLager)
        wahl = 3;
    optFilter->setEnabled(!nichtLager);
    listenFuellen();
    const QString standard = ProjektUmgebung().text(QStringLiteral("BenutzerStandardLager")).trimmed();
    if (!standard.isEmpty() && standard != QStringLiteral("*")) {
        // The lookup value has the form listenFuellen stored, ten characters wide, and must
        // therefore come after that call.
        const int i = cboLager->findData(vz::db::foldUpper(standard).leftJustified(10, u' '));
        // Index 0 is the entry for all stores and -1 means not found; both leave the selection
        // alone.
        if (i > 0) {
            const QSignalBlocker sperre(cboLager);
            cboLager->setCurrentIndex(i);
        }
        // A user's own store is useful only under the stock filter, so this switches to it even
        // when a search text had led to all articles.
        if (!nichtLager)
            wahl = 1;
    }
    optFilter->setWert(wahl);
    // Set by hand, because geaendert does not run while the signals are blocked.
    cboLager->setEnabled(wahl == 1);
    if (!frmauswahl::Init())
        return false;
    // Set only after the base has started successfully; from now on each change of a filter
    // refills the list.
    m_offen = true;
    return true;
}

vz::lager::Artikelfilter toartiaw::filter() const
{
    using L = vz::lager::Artikelfilter::Lager;
    vz::lager::Artikelfilter f;
    const int wahl = optFilter->wert().toInt();
    // The selected store is copied whatever the choice is, since artikelAbfrage ignores it outside
    // the stock filter.
    f.lager = wahl == 1 ? L::NurLager : wahl == 3 ? L::NichtLager : L::Alle;
    if (const QString lager = cboLager->currentData().toString(); lager != QStringLiteral("ALLE"))
        f.lage_nr = lager;
    f.artigrup_nr = cboGruppe->currentData().toString();
    f.deaktivierte = chkDeaktiv->isChecked();
    f.arbeitskleidung = ak;
    f.modus = modus;
    f.muster = suchmuster();
    return f;
}

int toartiaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(schluesselOrdnung() ? 1 : 2);
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    bool mehr = false;
    // The filter is read from the controls anew on every fill. A database error is shown and
    // counts as no rows.
    auto zeilen = vz::lager::artikelZeilen(*sitzung, filter(), mehr);
    if (!zeilen) {
        glDatenfehler(zeilen.error());
        return 0;
    }
    for (const QString &z : *zeilen)
        oleListbox->AddItem(z);
    // The message comes after the rows are added, so the user already has the first part of the
    // result. The return value counts the rows listed, not all that matched.
    if (mehr)
        glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\nEs können nur die ersten %1 Artikel "
                                 "angezeigt werden.")
                      .arg(vz::lager::kArtikelHoechstzahl));
    return int(zeilen->size());
}

// ------------------------------------------------------------ entering

void lagerAuswahlAnmelden()
{
    using namespace vz::lager;
    // These three need no class of their own, their description is enough. The lists below have
    // their own behaviour and are entered as types, each under the same name its constructor uses.
    for (const Auswahlbeschreibung &b : {artigrupAuswahl(), lageAuswahl(), liefAuswahl()})
        vz::kl::auswahlAnmelden(b);
    vz::kl::auswahlAnmelden<tolortaw>(QStringLiteral("tolortaw"));
    vz::kl::auswahlAnmelden<tobestaw>(QStringLiteral("tobestaw"));
    vz::kl::auswahlAnmelden<toliefkopfaw>(QStringLiteral("toliefkopfaw"));
    vz::kl::auswahlAnmelden<tolagerstapelaw>(QStringLiteral("tolagerstapelaw"));
    vz::kl::auswahlAnmelden<toinventarstapelaw>(QStringLiteral("toinventarstapelaw"));
    vz::kl::auswahlAnmelden<toartiaw>(QStringLiteral("toartiaw"));
}
