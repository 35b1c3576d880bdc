/*
 * Lets the user pick an order, or an order together with one of its dispositions. auftragAbfrage
 * turns a filter into one statement with bound values; toauftawneu runs it and then sifts the rows
 * by works and order group in code. Dispositionsauswahl is the shared form of todaufaw and
 * toeaufaw: a change of the order in its left list refills the right one, and the result is a text
 * of fixed widths. Rows are read by column position, so a SELECT list and the code that reads it
 * have to change together.
 */
#include "forms/auftrag/auftragauswahl.h"

#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "klassen/projekt/getcbofirm.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Suchmuster;
using vz::kl::Vergleichsfeld;

namespace vz::auftrag {

namespace {

// %1 takes a column name from the code, the value itself is bound. The second form counts a NULL
// as false, so rows that were never set are found as well.
const QString kWahr = QStringLiteral("k.\"%1\" = ?");
const QString kNichtWahr = QStringLiteral("(k.\"%1\" IS NULL OR k.\"%1\" = ?)");

// The name of a master row beside the order: the first row of `tabelle`
// whose `schluessel` equals the order's `feld` (a missing one gives NULL).
QString nameVon(const QString &tabelle, const QString &schluessel, const QString &feld, const QString &ausdruck)
{
    // The LIMIT keeps the subquery to one value and the order by record number makes the pick
    // stable when a number occurs twice; a join would list the order twice instead. All four
    // places are filled in one pass, so a percent sign inside `ausdruck` is left alone.
    return QStringLiteral("(SELECT %1 FROM {%2} x WHERE x.\"%3\" = k.\"%4\" ORDER BY x.\"vz_recno\" LIMIT 1)")
        .arg(ausdruck, tabelle, schluessel, feld);
}

// One lookup of a name: the master table, its key column, and the column of the order that points
// to it.
struct Stamm {
    const char *tabelle;
    const char *schluessel;
    const char *feld;
};
// street, district, object and cost centre, in the order of the columns
constexpr Stamm kStamm[] = {{"strasse", "stra_nr", "stra_nr"},
                            {"ortsteil", "orts_nr", "orts_nr"},
                            {"obje", "obje_nr", "obje_nr"},
                            {"kost", "kost_nr", "kost_nr"}};

} // namespace

// Builds conditions and bound values side by side without running anything. Values are matched by
// position, so each condition with a question mark must append its value in the same step. A
// missing table definition or an untranslatable search pattern comes back as an error.
vz::db::Result<vz::db::Query> auftragAbfrage(const vz::db::Session &sitzung, const Auftragsfilter &f)
{
    const auto kopf = sitzung.tableDef(QStringLiteral("auftkopf"));
    if (!kopf)
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Die Tabelle „auftkopf“ ist nicht vorhanden."));
    const vz::db::Driver &driver = sitzung.database().driver();
    QStringList bedingungen;
    QVariantList binds;
    // In SQL a comparison with NULL is not true, so without the IS NULL part an order that has no
    // status yet would drop out together with the finished ones.
    if (!f.erledigte) {
        bedingungen << QStringLiteral("(k.\"status\" IS NULL OR k.\"status\" <> ?)");
        binds << 3;
    }
    // A code other than S, E or B sets no condition on rgart but still lets nichtFakturiert take
    // effect. With an empty rgart nichtFakturiert is ignored.
    if (!f.rgart.isEmpty()) {
        if (f.rgart == QLatin1String("S") || f.rgart == QLatin1String("E") || f.rgart == QLatin1String("B")) {
            bedingungen << QStringLiteral("k.\"rgart\" = ?");
            binds << f.rgart;
        }
        // One disposition whose rgnr is NULL or 0 is enough. EXISTS keeps the order to a single
        // row however many dispositions match.
        if (f.nichtFakturiert) {
            // served by the index that begins with the order number
            bedingungen << QStringLiteral("EXISTS (SELECT 1 FROM {auftdisp} d WHERE d.\"auft_nr\" = k.\"auft_nr\" "
                                          "AND (d.\"rgnr\" IS NULL OR d.\"rgnr\" = ?))");
            binds << 0;
        }
    }
    if (!f.art.isEmpty()) {
        const QString &a = f.art;
        // Any code but DB, an unknown one included, leaves out the orders with rgart B; an order
        // without rgart stays in.
        if (a != QLatin1String("DB")) {
            bedingungen << QStringLiteral("(k.\"rgart\" IS NULL OR k.\"rgart\" <> ?)");
            binds << QStringLiteral("B");
        }
        // Adds condition and value together: logisch("typ", false) gives (k."typ" IS NULL OR
        // k."typ" = ?) with false bound to it.
        auto logisch = [&](const char *feld, bool wert) {
            bedingungen << (wert ? kWahr : kNichtWahr).arg(QLatin1String(feld));
            binds << wert;
        };
        // The codes overlap: EX asks only for kz false, E for kz and typ false, X for typ true
        // whatever kz says. D and DB both want kz true and differ only in the rgart condition
        // above. A code not listed here adds nothing more.
        if (a == QLatin1String("DE")) {
            logisch("typ", false);
        } else if (a == QLatin1String("D") || a == QLatin1String("DB")) {
            logisch("kz", true);
        } else if (a == QLatin1String("EX")) {
            logisch("kz", false);
        } else if (a == QLatin1String("E")) {
            logisch("kz", false);
            logisch("typ", false);
        } else if (a == QLatin1String("X")) {
            logisch("typ", true);
        } else if (a == QLatin1String("F")) {
            bedingungen << QStringLiteral("k.\"wiesatz\" = ?");
            binds << 3;
        }
    }
    if (!f.muster.leer()) {
        // Mode 1 searches the order number alone, the other modes search the joined texts. binds
        // is handed in so that the pattern's values line up behind those already collected.
        if (f.modus == 1) {
            auto b = f.muster.sqlBedingung(driver, *kopf, {Vergleichsfeld::text(QStringLiteral("auft_nr"))}, binds,
                                           QStringLiteral("k"));
            if (!b)
                return b.error();
            bedingungen << *b;
        } else {
            // order text, place of work and the four names, joined without separator
            auto eigene = vz::kl::Suchmuster::sqlVergleichstext(
                driver, *kopf,
                {Vergleichsfeld::einzeilig(QStringLiteral("auft_text")),
                 Vergleichsfeld::einzeilig(QStringLiteral("einsatzort"))},
                QStringLiteral("k"));
            if (!eigene)
                return eigene.error();
            QStringList teile{*eigene};
            // Each master table adds its name to the searched text, so one pattern finds an order
            // by its street, district, object or cost centre too.
            for (const Stamm &s : kStamm) {
                const QString tabelle = QString::fromLatin1(s.tabelle);
                const auto def = sitzung.tableDef(tabelle);
                if (!def)
                    return vz::db::makeError(vz::db::errc::DataType,
                                             QStringLiteral("Die Tabelle „%1“ ist nicht vorhanden.").arg(tabelle));
                // The expression has to be written for the alias x, because nameVon gives the
                // master table that name.
                auto name = vz::kl::Suchmuster::sqlVergleichstext(driver, *def,
                                                                  {Vergleichsfeld::getrimmt(QStringLiteral("bez"))},
                                                                  QStringLiteral("x"));
                if (!name)
                    return name.error();
                // Joining text with NULL gives NULL, so without coalesce a single missing master
                // row would make the whole text unknown and hide the order from the search.
                teile << QStringLiteral("coalesce(%1, '')")
                             .arg(nameVon(tabelle, QString::fromLatin1(s.schluessel), QString::fromLatin1(s.feld),
                                          *name));
            }
            // Since the parts touch, a pattern can also match across the end of one field and the
            // beginning of the next. ESCAPE names the backslash as the sign that makes % and _
            // count as plain characters.
            bedingungen << QStringLiteral("(%1) LIKE ? ESCAPE '\\'").arg(teile.join(QStringLiteral(" || ")));
            binds << f.muster.likeMuster();
        }
    }
    // Positions in the result: 0 number, 1 text, 2 place of work, 3 date, 4 works, 5 street, 6
    // district, 7 object, 8 and 9 number and name of the cost centre. toauftawneu::ListboxFuellen
    // reads them by these positions, so the order of kStamm matters as well.
    QStringList spalten{QStringLiteral("k.\"auft_nr\""), QStringLiteral("k.\"auft_text\""),
                        QStringLiteral("k.\"einsatzort\""), QStringLiteral("k.\"datum\""),
                        QStringLiteral("k.\"firm_nr\"")};
    for (const Stamm &s : kStamm) {
        if (qstrcmp(s.tabelle, "kost") == 0)
            spalten << QStringLiteral("k.\"kost_nr\"");
        spalten << nameVon(QString::fromLatin1(s.tabelle), QString::fromLatin1(s.schluessel),
                           QString::fromLatin1(s.feld), QStringLiteral("x.\"bez\""));
    }
    // Modes 1 and 3 sort by order number. The others sort by text and use the number to keep equal
    // texts in a fixed order.
    const bool nachNummer = f.modus == 1 || f.modus == 3;
    return vz::db::Query(QStringLiteral("SELECT %1 FROM {auftkopf} k%2 ORDER BY %3")
                             .arg(spalten.join(QStringLiteral(", ")),
                                  bedingungen.isEmpty() ? QString()
                                                        : QStringLiteral(" WHERE ") + bedingungen.join(u" AND "),
                                  nachNummer ? QStringLiteral("k.\"auft_nr\"")
                                             : QStringLiteral("k.\"text\", k.\"auft_nr\"")),
                         binds);
}

} // namespace vz::auftrag

namespace {

const QString kStandard = QStringLiteral("STANDARD");

QString memoZeile(const QVariant &memo)
{
    return glMemofilter(memo.toString()).trimmed();
}

} // namespace

// ------------------------------------------------------------ toauftawneu

toauftawneu::toauftawneu() : frmauswahl(QStringLiteral("toauftawneu")), firm_nr(kStandard.leftJustified(10, u' '))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toauftawneu");
    b.titel = QStringLiteral("Auswahl Aufträge");
    b.tabellen = {QStringLiteral("auftkopf"), QStringLiteral("ortsteil"), QStringLiteral("strasse"),
                  QStringLiteral("obje"),     QStringLiteral("kost"),     QStringLiteral("firm"),
                  QStringLiteral("grup"),     QStringLiteral("auftdisp")};
    // Nine widths for nine headings. The last one is 0 and hides the date column that serves
    // sorting only.
    b.breiten = QStringLiteral("110,250,60,120,120,120,150,70,0");
    b.kopf = {QStringLiteral("Auftrag"), QStringLiteral("Text/Einsatzort"), QStringLiteral("Betrieb"),
              QStringLiteral("Strasse"), QStringLiteral("Ort"),             QStringLiteral("Objekt"),
              QStringLiteral("Kostenstelle"), QStringLiteral("Datum"),      QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Aufträge gefunden !");
    b.musterAnzahlen = {};
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({1, 2});
    // the shown date sorts by its yyyymmdd twin
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        // As text "01.02.2024" would stand before "31.01.2023"; the hidden column holds "20240201"
        // and "20230131", whose text order is the order in time.
        if (spalte == 8)
            oleListbox->SortNewColumn(9);
    });

    QHBoxLayout *zeile = zeileOben();
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Betrieb"), this));
    getcboFirm = new getcbofirm(this);
    getcboFirm->setObjectName(QStringLiteral("getcboFirm"));
    // a choice in either combo stores the works and refills the list
    getcboFirm->zusatzCursoruhst = [this](const QString &nr) {
        firm_nr = nr;
        neu();
    };
    zeile->addWidget(getcboFirm);
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Auftragsgruppe"), this));
    getGrup = vz::kl::suchenErzeugen(QStringLiteral("suchengrup"), this);
    getGrup->setObjectName(QStringLiteral("getGrup"));
    getGrup->setEigenschaft(QStringLiteral("typ"), QStringLiteral("A"));
    getGrup->eigenesKlicken = [this](int pnModus) {
        // The field's own handling has to run first, because the refill reads the key it settles.
        // Its result is passed on unchanged.
        const bool gefunden = getGrup->klassenKlicken(pnModus);
        neu();
        return gefunden;
    };
    // Leaving the field refills the list even if the group did not change.
    getGrup->eigenesLostFocus = [this] { neu(); };
    getGrup->setMinimumWidth(220);
    zeile->addWidget(getGrup, 1);
    butFilterAufheben = new QPushButton(this);
    butFilterAufheben->setObjectName(QStringLiteral("butFilterAufheben"));
    butFilterAufheben->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton));
    butFilterAufheben->setToolTip(QStringLiteral("Filter aufheben"));
    connect(butFilterAufheben, &QPushButton::clicked, this, &toauftawneu::FilterAufheben);
    zeile->addWidget(butFilterAufheben);
    chkNichtFakt = new getkontroll(this);
    chkNichtFakt->setObjectName(QStringLiteral("chkNichtFakt"));
    chkNichtFakt->setText(QStringLiteral(" nicht fakturierte Aufträge "));
    // Stays hidden and disabled unless Init receives an rgart, the only case in which the query
    // looks at this box.
    chkNichtFakt->setVisible(false);
    chkNichtFakt->setEnabled(false);
    connect(chkNichtFakt, &QCheckBox::toggled, this, [this] { neu(); });
    zeile->addWidget(chkNichtFakt);
    zeile->addStretch(1);
    resize(980, 420);
}

// The controls can report changes while the form is still being set up. m_offen holds the refill
// back until Init has succeeded.
void toauftawneu::neu()
{
    if (m_offen)
        neuFuellen();
}

// Arguments 2 to 4 carry art, rgart and the wish to see finished orders. They are read before the
// base Init, and each early return leaves m_offen false.
bool toauftawneu::Init()
{
    m_offen = false;
    art = argument(2).toString().trimmed();
    rgart = argument(3).toString().trimmed();
    ErledigteAnzeigen = argument(4).toBool();
    // Several orders can be marked only when the caller gives no art.
    oleListbox->setMultiSelect(art.isEmpty());
    if (!rgart.isEmpty()) {
        {
            // The blocker keeps setChecked from starting a refill and ends with these braces. The
            // box starts checked, so the list begins with orders that still have a disposition to
            // invoice.
            const QSignalBlocker sperre(chkNichtFakt);
            chkNichtFakt->setVisible(true);
            chkNichtFakt->setEnabled(true);
            chkNichtFakt->setChecked(true);
        }
        // the newest dispositions first: those are the ones not yet invoiced
        const auto offen = abfragen(QStringLiteral("SELECT 1 FROM {auftdisp} WHERE \"rgnr\" IS NULL OR \"rgnr\" = ? "
                                                   "ORDER BY \"vz_recno\" DESC LIMIT 1"),
                                    {0});
        // The question covers the whole table, regardless of order and rgart. If no disposition is
        // open, the checked box would leave the list empty, so the form does not open.
        if (offen.isEmpty()) {
            glMeldung(QStringLiteral("Es sind keine weiteren Buchungen für diese Abrechnungsart vorhanden!"));
            return false;
        }
    }
    if (vz::istInstallation(vz::Installation::AuswahlMitObjekten)) {
        const QStringList kopf{QStringLiteral("Objekt"), QStringLiteral("Text/Einsatzort"), QStringLiteral("Betrieb"),
                               QStringLiteral("Strasse"), QStringLiteral("Ort")};
        // Overwrites the headings of columns 2 to 6 so that the object comes first. ListboxFuellen
        // orders its cells by the same installation test; changing one place alone puts values
        // under the wrong heading.
        for (int i = 0; i < kopf.size(); ++i)
            oleListbox->setColumnText(i + 2, kopf.at(i));
    }
    if (!frmauswahl::Init())
        return false;
    m_offen = true;
    return true;
}

// Takes the member numbers from the key list in `beweg` of the first matching group of type A. An
// unknown group gives an empty list, and the order list then shows nothing rather than everything.
QStringList toauftawneu::gruppenMitglieder(const QString &grup_nr) const
{
    const auto zeilen = abfragen(QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = ? AND \"grup_nr\" = ? "
                                                "ORDER BY \"vz_recno\" LIMIT 1"),
                                 {QStringLiteral("A"), grup_nr.trimmed()});
    if (zeilen.isEmpty())
        return {};
    // each member without blanks on either side
    QStringList mitglieder;
    for (const QString &nr : glSchluesselLesen(zeilen.front().value(0).toString()))
        mitglieder << nr.trimmed();
    return mitglieder;
}

// Picks the row that is current after filling, among the first n rows. The searched number is
// padded to 20 characters because the keys in the list are stored that way; a number that is not
// found leads to row 0.
int toauftawneu::startZeile(int n) const
{
    // modes 3 and 4: the row of the passed order number (20 characters)
    if (modus > 2)
        for (int zeile = 0; zeile < n; ++zeile)
            if (schluessel(zeile) == suchtext().leftJustified(20, u' '))
                return zeile;
    return 0;
}

// Clears the order group only; the chosen works and the box for invoicing stay as they are.
void toauftawneu::FilterAufheben()
{
    getGrup->schluesselLeeren();
    getGrup->Refresh();
    neu();
}

// Returns the number of rows shown, which is 0 as well after an error that has been reported. The
// statement handles the filters it knows; works and group are decided row by row, since
// betriebPasst needs the user's own list from the settings.
int toauftawneu::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(schluesselOrdnung() ? 1 : 2);
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    vz::auftrag::Auftragsfilter f;
    f.modus = modus;
    f.muster = suchmuster();
    f.art = art;
    f.rgart = rgart;
    f.erledigte = ErledigteAnzeigen;
    f.nichtFakturiert = chkNichtFakt->isChecked();
    auto abfrage = vz::auftrag::auftragAbfrage(*sitzung, f);
    if (!abfrage) {
        glDatenfehler(abfrage.error());
        return 0;
    }
    // From here on each way out must close the waiting window again, which the call with an empty
    // text and 0 does.
    bhWartenFenster(QStringLiteral("Aufträge werden gesucht"));
    auto r = sitzung->query(*abfrage);
    if (!r) {
        bhWartenFenster(QString(), 0);
        glDatenfehler(r.error());
        return 0;
    }
    // works: "STANDARD" the user's works (all of them with a list beginning
    // with "*"), "ALLE" every works, a number that works; an empty choice
    // sets no condition, the group included
    const QString wahl = firm_nr.trimmed();
    const QString liste = ProjektUmgebung().text(QStringLiteral("user_firm_nr"));
    const QString gruppe = getGrup->schluesselLeer() ? QString() : getGrup->schluesselText().trimmed();
    // Read once before the loop, so that testing a row needs no further query.
    const QStringList mitglieder = gruppe.isEmpty() || wahl.isEmpty() ? QStringList() : gruppenMitglieder(gruppe);
    const bool mitObjekten = vz::istInstallation(vz::Installation::AuswahlMitObjekten);
    const QString brk = olelistbox::breakchar();
    int n = 0;
    for (const auto &z : r->rows) {
        const QString nr = z.value(0).toString();
        if (!wahl.isEmpty()) {
            // The works number is padded to 10 characters for the comparison; an order without
            // works is passed as ten blanks.
            if (!vz::kl::betriebPasst(wahl, z.value(4).toString().leftJustified(10, u' '), liste))
                continue;
            if (!gruppe.isEmpty() && !mitglieder.contains(nr.trimmed()))
                continue;
        }
        // Text and place of work share one cell, cut to 500 characters after joining, so a long
        // text can push the place out.
        const QString text = (memoZeile(z.value(1)) + u' ' + memoZeile(z.value(2))).left(500);
        const QString betrieb = z.value(4).toString().trimmed();
        const QString strasse = z.value(5).toString().trimmed(), ort = z.value(6).toString().trimmed(),
                      objekt = z.value(7).toString().trimmed();
        const QString kost = z.value(8).toString().trimmed() + u' ' + z.value(9).toString().trimmed();
        const QDate datum = z.value(3).toDate();
        // Must follow the order of the headings that Init sets for the same installation.
        const QStringList mitte = mitObjekten ? QStringList{objekt, text, betrieb, strasse, ort}
                                         : QStringList{text, betrieb, strasse, ort, objekt};
        // The number is padded to 20 characters because startZeile compares at that width. An
        // order without a date gets two empty date cells.
        oleListbox->AddItem((QStringList{nr.leftJustified(20, u' ')} + mitte
                             + QStringList{kost, datum.toString(QStringLiteral("dd.MM.yyyy")),
                                           datum.toString(QStringLiteral("yyyyMMdd"))})
                                .join(brk));
        ++n;
    }
    bhWartenFenster(QString(), 0);
    return n;
}

// ------------------------------------------------------------ todaufaw, toeaufaw

namespace {

// Maps 1 to 7 to a word, so 4 gives "erledigt" followed by six blanks. Any other number, also the
// 0 that an empty status turns into, gives 14 blanks. The width is that of the longest word,
// "nachkalkuliert".
QString statuswort(int status)
{
    static const char *const woerter[] = {"angelegt",       "disponiert", "in Arbeit", "erledigt",
                                          "nachkalkuliert", "fakturiert", "integriert"};
    const QString wort = status >= 1 && status <= 7 ? QString::fromLatin1(woerter[status - 1]) : QString();
    return wort.leftJustified(14, u' ');
}

// A memo's beginning as lines of a cell (the list's column break is a line feed).
QString textAnfang(const QVariant &memo)
{
    // The pair of carriage return and line feed is replaced first; the other way round one line
    // end would become two. The cut comes before that, so both characters of such a pair count
    // towards the 60.
    QString t = memo.toString().left(60);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(u'\n', u'\r');
    return t;
}

QString datumText(const QVariant &d)
{
    return d.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Rounds to a whole number before turning it into text, so a value read as floating point shows no
// decimals. NULL becomes "0".
QString ganzzahl(const QVariant &v)
{
    return QString::number(qRound64(v.toDouble()));
}

const QString kCr = QStringLiteral("\r");

} // namespace

// Builds the form for both kinds of order; `dauerauftraege` decides which kz the list asks for and
// which orders the search field offers.
Dispositionsauswahl::Dispositionsauswahl(const QString &name, const QString &titel, bool dauerauftraege)
    : frmauswahl(name), m_dauer(dauerauftraege)
{
    setObjectName(name);
    setWindowTitle(titel);
    tabellenOeffnen({QStringLiteral("auftkopf"), QStringLiteral("auftdisp"), QStringLiteral("auftplan"),
                     QStringLiteral("ortsteil"), QStringLiteral("strasse"), QStringLiteral("obje"),
                     QStringLiteral("kost"), QStringLiteral("aart")});
    // The inherited list is put aside, as this form works with two lists of its own.
    Getlistbox1->setVisible(false);
    Getlistbox1->setEnabled(false);

    QHBoxLayout *suche = zeileOben();
    suche->addWidget(new labfuehrungstext(QStringLiteral("Auftrag suchen"), this));
    getAuft_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragneu"), this);
    getAuft_Nr->setObjectName(QStringLiteral("getAuft_Nr"));
    // The same codes as in auftragAbfrage: DB stands for kz true, EX for kz false, matching the
    // condition ListboxFuellen uses here.
    getAuft_Nr->setEigenschaft(QStringLiteral("art"), dauerauftraege ? QStringLiteral("DB") : QStringLiteral("EX"));
    getAuft_Nr->eigenesKlicken = [this](int pnModus) {
        const bool gefunden = getAuft_Nr->klassenKlicken(pnModus);
        // Runs whether or not the search succeeded, because an unknown number also has to clear
        // the selection and the field.
        gesucht();
        return gefunden;
    };
    suche->addWidget(getAuft_Nr, 1);
    suche->addStretch(1);

    QHBoxLayout *koepfe = zeileOben(1);
    // These buttons serve as headings only: no click is connected, and without focus they are
    // skipped by the Tab key.
    for (const char *kopf : {"Auftragskopf", "Disposition"}) {
        auto *k = new QPushButton(QString::fromLatin1(kopf), this);
        k->setObjectName(QStringLiteral("but") + QString::fromLatin1(kopf));
        k->setFocusPolicy(Qt::NoFocus);
        koepfe->addWidget(k, 1);
    }

    auto *listen = new QHBoxLayout;
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertLayout(2, listen, 1);
    auto liste = [this, listen](const char *name, const QString &breiten, int spalten) {
        auto *l = new olelistbox(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setColumnCount(spalten);
        l->setColumnWidths(breiten);
        l->ansicht()->header()->hide();
        listen->addWidget(l, 1);
        return l;
    };
    // Both lists keep their key in a third column of width 0: on the left the order number padded
    // to 20 characters, on the right the disposition number, with a minus sign for a planned job.
    lstAuftrag = liste("lstAuftrag", QStringLiteral("100,240,0"), 3);
    lstDisposition = liste("lstDisposition", QStringLiteral("170,260,0"), 3);
    schluesselSpalte = 3;
    connect(lstAuftrag, &olelistbox::Change, this, [this] {
        // the Enter of a search moves the focus on; the list entered without
        // a current row must not make its first row current
        if (m_nachSuche) {
            // m_gesucht is -1 after a search without a hit, which leaves the list without a
            // current row.
            lstAuftrag->setListIndex(m_gesucht);
            return;
        }
        auftragGewechselt();
    });
    connect(lstAuftrag, &olelistbox::Click, this, &Dispositionsauswahl::auftragGewechselt);
    // A double click on an order asks for a new disposition, not for one of those listed beside
    // it.
    connect(lstAuftrag, &olelistbox::ItemDblClick, this, [this] { NeueDisposition(); });
    connect(lstDisposition, &olelistbox::Change, this, &Dispositionsauswahl::knoepfeSetzen);
    connect(lstDisposition, &olelistbox::Click, this, &Dispositionsauswahl::knoepfeSetzen);
    // a double click on a disposition takes it over as the button does, also
    // what the new-disposition flag decides
    connect(lstDisposition, &olelistbox::ItemDblClick, this, [this] {
        // The double click does not pass through the button, so its being disabled would not stop
        // this path; the flag has to be asked here.
        if (!neueDisposition)
            Weiter();
    });
    // Enter moves one row down in either list and stays on the last row.
    for (olelistbox *l : {lstAuftrag, lstDisposition})
        connect(l, &olelistbox::KeyPress, this, [l](int code, int) {
            if (code == 13 && l->ListIndex() + 1 < l->ListCount())
                l->setListIndex(l->ListIndex() + 1);
        });
    // Connected after the loop above: Qt calls slots in the order they were connected, so the row
    // has already moved when its dispositions are read.
    connect(lstAuftrag, &olelistbox::KeyPress, this, [this](int code, int) {
        if (code == 13)
            auftragGewechselt();
    });

    Butweiterabbrechen1->Command1->setCaption(QStringLiteral("\\<Übernehmen Disposition"));
    butNeu = new cmdbutton(this);
    butNeu->setObjectName(QStringLiteral("butNeu"));
    static_cast<cmdbutton *>(butNeu)->setCaption(QStringLiteral("\\<Neue Disposition"));
    connect(butNeu, &QPushButton::clicked, this, &Dispositionsauswahl::NeueDisposition);
    // Taking a widget out of a layout does not delete it, so the pair of buttons can go into the
    // new row beside butNeu.
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout())) {
        // "Neue Disposition" beside the two buttons of the shell
        spalte->removeWidget(Butweiterabbrechen1);
        auto *knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        knoepfe->addWidget(butNeu, 0, Qt::AlignBottom);
        knoepfe->addWidget(Butweiterabbrechen1);
        spalte->addLayout(knoepfe);
    }
    resize(760, 480);
}

bool Dispositionsauswahl::Init()
{
    // Without an argument today's date counts. An argument that is no date gives an invalid one,
    // and DispositionenFuellen then leaves out its date condition.
    datum = argumente().isEmpty() ? vz::Clock::today() : argument(0).toDate();
    neueDisposition = argumente().size() >= 2 && argument(1).toBool();
    // Calls frmbasisform::Init directly and passes over frmauswahl::Init; the lists are filled and
    // positioned below instead.
    if (!frmbasisform::Init())
        return false;
    // Without orders the form does not open. Only the form for single orders says so, the one for
    // standing orders ends without a message.
    if (ListboxFuellen() == 0) {
        if (!m_dauer)
            glMeldung(QStringLiteral("Keine Einzelaufträge vorhanden!"));
        return false;
    }
    lstAuftrag->setListIndex(0);
    auftragGewechselt();
    getAuft_Nr->setFocus();
    return true;
}

// Lists the orders whose status is not 3, an empty status included. For single orders an empty kz
// counts as false, for standing orders it must be true. Both variants have the same two question
// marks, so one pair of values serves them: m_dauer for kz and 3 for the status.
int Dispositionsauswahl::ListboxFuellen()
{
    lstAuftrag->ClearList();
    const auto zeilen = abfragen(
        QStringLiteral("SELECT k.\"auft_nr\", k.\"uhst_nr\", k.\"text\", "
                       "(SELECT o.\"bez\" FROM {ortsteil} o WHERE o.\"orts_nr\" = k.\"orts_nr\" ORDER BY o.\"vz_recno\" LIMIT 1), "
                       "(SELECT s.\"bez\" FROM {strasse} s WHERE s.\"stra_nr\" = k.\"stra_nr\" ORDER BY s.\"vz_recno\" LIMIT 1), "
                       "(SELECT b.\"bez\" FROM {obje} b WHERE b.\"obje_nr\" = k.\"obje_nr\" ORDER BY b.\"vz_recno\" LIMIT 1) "
                       "FROM {auftkopf} k WHERE %1 AND (k.\"status\" IS NULL OR k.\"status\" <> ?) "
                       "ORDER BY k.\"auft_nr\"")
            .arg(m_dauer ? QStringLiteral("k.\"kz\" = ?") : QStringLiteral("(k.\"kz\" IS NULL OR k.\"kz\" = ?)")),
        {m_dauer, 3});
    const QString brk = olelistbox::breakchar();
    int n = 0;
    for (const auto &z : zeilen) {
        const QString nr = z.value(0).toString();
        // The first cell stacks the order number and uhst_nr, the second the text, district,
        // street and object. Empty values keep their line, so a given line has the same meaning in
        // each row. The third cell is the padded key that the other methods read.
        lstAuftrag->AddItem(QStringList{nr.trimmed() + kCr + z.value(1).toString().trimmed(),
                                        z.value(2).toString().trimmed() + kCr + z.value(3).toString().trimmed() + kCr
                                            + z.value(4).toString().trimmed() + kCr + z.value(5).toString().trimmed(),
                                        nr.leftJustified(20, u' ')}
                                .join(brk));
        ++n;
    }
    return n;
}

// Refills the right list for the current order: its dispositions first, then its planned jobs.
// Returns their number; without a current order the list stays empty and only the buttons are set.
int Dispositionsauswahl::DispositionenFuellen()
{
    lstDisposition->ClearList();
    const int zeile = lstAuftrag->ListIndex();
    if (zeile < 0) {
        knoepfeSetzen();
        return 0;
    }
    const QString auftrag = vz::db::trimRight(lstAuftrag->CellText(zeile, 3));
    // %1 is the alias of the row that holds district, street, object and kind of work, %2 the one
    // that holds the cost centre. Dispositions use d for both; a planned job uses p, but takes its
    // cost centre from the order head k.
    const QString namen = QStringLiteral(
        "(SELECT o.\"bez\" FROM {ortsteil} o WHERE o.\"orts_nr\" = %1.\"orts_nr\" ORDER BY o.\"vz_recno\" LIMIT 1), "
        "(SELECT s.\"bez\" FROM {strasse} s WHERE s.\"stra_nr\" = %1.\"stra_nr\" ORDER BY s.\"vz_recno\" LIMIT 1), "
        "(SELECT b.\"bez\" FROM {obje} b WHERE b.\"obje_nr\" = %1.\"obje_nr\" ORDER BY b.\"vz_recno\" LIMIT 1), "
        "(SELECT c.\"bez\" FROM {kost} c WHERE c.\"kost_nr\" = %2.\"kost_nr\" ORDER BY c.\"vz_recno\" LIMIT 1), "
        "(SELECT a.\"bez\" FROM {aart} a WHERE a.\"aart_nr\" = %1.\"aart_nr\" ORDER BY a.\"vz_recno\" LIMIT 1)");
    QVariantList binds{auftrag, 3};
    QString amTag;
    // Dispositions below status 3 are listed whatever their date; a valid date adds those of that
    // day whatever their status. One with status 4 therefore appears on its own day only. The
    // values follow the question marks: order number, 3, date.
    if (datum.isValid()) {
        amTag = QStringLiteral(" OR d.\"dispdat\" = ?");
        binds << datum;
    }
    // the dispositions by date (the empty date first), then the planned jobs by number
    const auto dispositionen = abfragen(
        QStringLiteral("SELECT d.\"disp_nr\", d.\"auftstatus\", d.\"dispdat\", d.\"dispvonuhr\", d.\"dispvonfv\", "
                       "d.\"dispbisuhr\", d.\"dispbisfv\", d.\"aart_nr\", d.\"text\", %1 FROM {auftdisp} d "
                       "WHERE d.\"auft_nr\" = ? AND (d.\"auftstatus\" IS NULL OR d.\"auftstatus\" < ?%2) "
                       "ORDER BY CASE WHEN d.\"dispdat\" IS NULL THEN 0 ELSE 1 END, d.\"dispdat\", d.\"vz_recno\"")
            .arg(namen.arg(QStringLiteral("d"), QStringLiteral("d")), amTag),
        binds);
    // Planned jobs are listed while their status is empty or below 9; the chosen date plays no
    // part here.
    const auto plaene = abfragen(
        QStringLiteral("SELECT p.\"plan_nr\", p.\"planstatus\", p.\"bisplandat\", p.\"planvonuhr\", p.\"planbisuhr\", "
                       "p.\"aart_nr\", p.\"text\", %1 FROM {auftplan} p LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = "
                       "p.\"auft_nr\" WHERE p.\"auft_nr\" = ? AND (p.\"planstatus\" IS NULL OR p.\"planstatus\" < ?) "
                       "ORDER BY p.\"plan_nr\", p.\"vz_recno\"")
            .arg(namen.arg(QStringLiteral("p"), QStringLiteral("k"))),
        {auftrag, 9});
    const QString brk = olelistbox::breakchar();
    // `text` is the position of the text column in the row. The five columns after it are
    // district, street, object, cost centre and kind of work, as in `namen`, so text + 5 is the
    // name of the kind of work. A column added before the text changes the number the caller must
    // pass.
    auto zeileAnlegen = [&](const QString &nr, const QString &wort, const QString &zeit, const QVariant &aart,
                            const QList<QVariant> &z, int text, const QString &schluessel) {
        const QString daten = QStringLiteral("Nr.: ") + nr + u' ' + wort + kCr + zeit + kCr
            + vz::db::trimRight(aart.toString()) + u'-' + z.value(text + 5).toString().trimmed();
        const QString daten2 = textAnfang(z.value(text)) + kCr + z.value(text + 1).toString().trimmed() + kCr
            + z.value(text + 2).toString().trimmed() + kCr + z.value(text + 3).toString().trimmed() + kCr
            + z.value(text + 4).toString().trimmed();
        lstDisposition->AddItem(QStringList{daten, daten2, schluessel}.join(brk));
    };
    int n = 0;
    for (const auto &z : dispositionen) {
        const QString nr = ganzzahl(z.value(0));
        const QString zeit = datumText(z.value(2)) + u' ' + z.value(3).toString().leftJustified(5, u' ')
            + z.value(4).toString().leftJustified(1, u' ') + QStringLiteral(" - ")
            + z.value(5).toString().leftJustified(5, u' ') + z.value(6).toString().leftJustified(1, u' ');
        // The text stands at position 8 here, behind the two times with their fv columns; for the
        // planned jobs below it is 6.
        zeileAnlegen(nr, statuswort(qRound(z.value(1).toDouble())), zeit, z.value(7), z, 8, nr);
        ++n;
    }
    for (const auto &z : plaene) {
        const QString nr = ganzzahl(z.value(0));
        const int status = qRound(z.value(1).toDouble());
        // Only 1, 2 and 7 show a word. Other states leave 14 blanks, the width statuswort uses as
        // well.
        const QString wort = (status == 1 || status == 2 || status == 7 ? QStringLiteral("GEPLANT") : QString())
                                 .leftJustified(14, u' ');
        const QString zeit = datumText(z.value(2)) + u' ' + z.value(3).toString().leftJustified(5, u' ')
            + QStringLiteral(" - ") + z.value(4).toString().leftJustified(5, u' ');
        // The minus sign marks a planned job: number 57 becomes "-57" and cannot be mistaken for
        // disposition 57 in the result.
        zeileAnlegen(nr, wort, zeit, z.value(5), z, 6, QString::number(-qRound64(z.value(0).toDouble())));
        ++n;
    }
    // Makes the first entry current before the buttons are set, because taking over requires a
    // current row.
    if (n > 0)
        lstDisposition->setListIndex(0);
    knoepfeSetzen();
    return n;
}

// Brings the search field and the right list in line with the current order. Without a current row
// the field is left as it is, while the dispositions are emptied.
void Dispositionsauswahl::auftragGewechselt()
{
    const int zeile = lstAuftrag->ListIndex();
    if (zeile >= 0) {
        const QString nr = lstAuftrag->CellText(zeile, 3);
        getAuft_Nr->setText(vz::db::trimRight(nr));
        getAuft_Nr->setTag(vz::db::trimRight(nr));
    }
    DispositionenFuellen();
}

// Looks for the typed number among the listed orders and compares the whole number without
// trailing blanks. An empty field finds nothing and clears the selection.
void Dispositionsauswahl::gesucht()
{
    const QString nr = vz::db::trimRight(getAuft_Nr->text());
    int gefunden = -1;
    for (int zeile = 0; !nr.isEmpty() && zeile < lstAuftrag->ListCount(); ++zeile)
        if (vz::db::trimRight(lstAuftrag->CellText(zeile, 3)) == nr) {
            gefunden = zeile;
            break;
        }
    // A hit that is already current needs no reload. A search without a hit always goes through
    // here, even if no row was current before, so that the text is cleared; auftragGewechselt
    // would leave it standing.
    if (gefunden != lstAuftrag->ListIndex() || gefunden < 0) {
        lstAuftrag->setListIndex(gefunden);
        if (gefunden < 0)
            getAuft_Nr->setText(QString());
        auftragGewechselt();
    }
    // the focus returns to the search field once the key that searched is done
    m_gesucht = gefunden;
    // Raised only after the list has been positioned: with the flag already set, the Change
    // handler would answer a change made above by putting the row back.
    m_nachSuche = true;
    // A timer of 0 fires once the event loop runs again, after the current key has been handled.
    // The flag falls before the focus moves, so later changes in the list count normally again.
    QTimer::singleShot(0, this, [this] {
        m_nachSuche = false;
        getAuft_Nr->textfeld()->setFocus();
    });
}

// Taking over needs an order, a current disposition and a caller that has not asked for a new one.
// A new disposition needs the order only.
void Dispositionsauswahl::knoepfeSetzen()
{
    const bool auftrag = lstAuftrag->ListIndex() >= 0;
    Butweiterabbrechen1->Command1->setEnabled(auftrag && !neueDisposition && lstDisposition->ListIndex() >= 0);
    butNeu->setEnabled(auftrag);
}

// Builds the result from 20 characters of order number followed by the disposition part: order
// 4711 with disposition 57 gives "4711", 16 blanks, four blanks and "57". Result and lAbbruch are
// set before the form closes. Without a current order nothing happens and the form stays open.
void Dispositionsauswahl::uebernehmen(const QString &disposition)
{
    const int zeile = lstAuftrag->ListIndex();
    if (zeile < 0)
        return;
    cReturn = lstAuftrag->CellText(zeile, 3).leftJustified(20, u' ').left(20) + disposition;
    lAbbruch = false;
    Verlassen();
}

void Dispositionsauswahl::Weiter()
{
    const int zeile = lstDisposition->ListIndex();
    if (zeile < 0)
        return;
    // Right aligned in six characters: "57" gets four blanks in front, the planned job "-57"
    // three.
    uebernehmen(lstDisposition->CellText(zeile, 3).rightJustified(6, u' '));
}

void Dispositionsauswahl::NeueDisposition()
{
    // Six blanks in place of a number tell the caller that a new disposition is wanted.
    uebernehmen(QString(6, u' '));
}

// The form for standing orders, those with kz true.
todaufaw::todaufaw() : Dispositionsauswahl(QStringLiteral("todaufaw"), QStringLiteral("Auswahl-Dauerauftrag"), true) {}

// The form for single orders: kz false or empty, and a message if there are none.
toeaufaw::toeaufaw() : Dispositionsauswahl(QStringLiteral("toeaufaw"), QStringLiteral("Auswahl-Einzelauftrag"), false)
{
}

// ------------------------------------------------------------ entering

void auftragAuswahlAnmelden()
{
    // Each form is entered under the same name its constructor passes to the base class, so a new
    // name has to be changed in both places.
    vz::kl::auswahlAnmelden<toauftawneu>(QStringLiteral("toauftawneu"));
    vz::kl::auswahlMitWertAnmelden<todaufaw>(QStringLiteral("todaufaw"));
    vz::kl::auswahlMitWertAnmelden<toeaufaw>(QStringLiteral("toeaufaw"));
}
