/*
 * Builds the selection lists in which a user looks up master records such as banks, customers,
 * streets, offices and text blocks. A simple list is only a description returned by a function.
 * The others are form classes whose constructor usually passes a description to beschreibungSetzen
 * and then adds filter fields. On opening, Init prepares title, filters or selection mode,
 * ListboxFuellen writes rows as cells joined by olelistbox::breakchar(), and zeilenErgebnis or
 * Weiter turns the chosen row into the caller's result. Cells are counted from 1, so a change in
 * column order also touches the methods that read cells back. stammAuswahlAnmelden enters the
 * lists by name and has to run before they are opened by name.
 */
#include "forms/stamm/stammauswahl.h"

#include "forms/stamm/angebotauswahl.h"
#include "forms/stamm/cipauswahl.h"
#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QBoxLayout>
#include <QDate>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahltabelle;
using vz::kl::Vergleichsfeld;

namespace {

// A setting (a label word), its default when the setting is empty.
QString einstellungOder(const char *einstellung, const char *standard)
{
    // A setting of blanks only counts as empty, since the text is trimmed before the test. The
    // default is decoded as UTF-8, so it may hold umlauts; the name of the setting is plain
    // Latin-1.
    const QString wort = ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed();
    return wort.isEmpty() ? QString::fromUtf8(standard) : wort;
}

QString keinGefunden(const QString &was)
{
    // The label is put in unchanged, which is why the article is written "kein(e)": "Kunde" gives
    // "Es wurde kein(e) Kunde gefunden !".
    return QStringLiteral("Es wurde kein(e) ") + was + QStringLiteral(" gefunden !");
}

// The names of a table by number (the unit names of artieinh, the districts):
// the rows of number and name; the first row of a number counts, as a seek
// finds it.
const QString kEinheitenSql = QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh}");
const QString kOrteSql = QStringLiteral("SELECT \"orts_nr\", \"bez\" FROM {ortsteil}");
QHash<qlonglong, QString> namenNachNummer(const QList<QList<QVariant>> &zeilen)
{
    // Numbers arrive as database values and are rounded to whole keys, so that lookups with an
    // equally rounded number meet the same key. A caller that looks up an unknown number with
    // value() gets an empty string and shows a blank cell.
    QHash<qlonglong, QString> out;
    for (const auto &z : zeilen) {
        const qlonglong nr = qRound64(z.value(0).toDouble());
        if (!out.contains(nr))
            out.insert(nr, z.value(1).toString().trimmed());
    }
    return out;
}

// The compared text of a value: trailing blanks left out (the pattern folds
// the case).
QString vergleich(const QVariant &wert)
{
    // Leading blanks stay and count in the comparison: "12   " equals "12", but "  12" does not.
    // Callers that compare names add trimmed() themselves.
    return vz::db::trimRight(wert.toString());
}

} // namespace

namespace vz::stamm {

namespace {

// The shared start of the plain lists. With mitRecht the list carries its own name as
// programmname, otherwise an empty one. The widths suit a short number and a name; callers with
// longer keys replace them afterwards.
Auswahlbeschreibung einfach(const char *name, const char *tabelle, const char *titel, const char *meldung,
                            bool mitRecht)
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QString::fromLatin1(name), QString::fromLatin1(tabelle),
                                                         QString::fromUtf8(titel), QString::fromUtf8(meldung));
    b.programmname = mitRecht ? b.name : QString();
    b.breiten = QStringLiteral("90,300");
    return b;
}

} // namespace

Auswahlbeschreibung lbedAuswahl()
{
    return einfach("tolbedaw", "lbed", "Auswahl Lieferbedingungen", "Es wurden keine Lieferbedingungen gefunden !",
                   true);
}

Auswahlbeschreibung zbedAuswahl()
{
    return einfach("tozbedaw", "zbed", "Auswahl Zahlungsbedingungen",
                   "Es wurden keine Zahlungsbedingungen gefunden !", true);
}

Auswahlbeschreibung tebagrupAuswahl()
{
    return einfach("totebagrupaw", "tebagrup", "Auswahl Textbausteine-Gruppen",
                   "Es wurden keine Textbaustein-Gruppen gefunden !", true);
}

Auswahlbeschreibung sakoAuswahl()
{
    Auswahlbeschreibung b =
        einfach("tosakoaw", "sako", "Auswahl Sachkonten", "Es wurden keine Sachkonten gefunden !", false);
    b.breiten = QStringLiteral("150,300");
    return b;
}

Auswahlbeschreibung firmAuswahl()
{
    Auswahlbeschreibung b =
        einfach("tofirmaw", "firm", "Auswahl Betriebe", "Es wurden keine Betriebe gefunden !", false);
    b.sternVorn = false;
    return b;
}

Auswahlbeschreibung tourAuswahl()
{
    Auswahlbeschreibung b =
        einfach("totourawneu", "tourkopf", "Auswahl Touren", "Es wurden keine Touren gefunden !", true);
    // This replaces the whole table description, so it has to stand before the key, order and
    // column settings below; placed after them it would discard them.
    b.tabelle = Auswahltabelle::einfach(QStringLiteral("tourkopf"));
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("tour_nr"))};
    b.tabelle.namenTag.clear(); // always by number
    // The number goes into the row as stored, with its blanks, and only the name is trimmed. The
    // cell is the key of the row, so trimming it would change what the list holds as the number.
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("tour_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed()};
    };
    return b;
}

Auswahlbeschreibung textauftAuswahl()
{
    Auswahlbeschreibung b = einfach("totextauftaw", "textauft", "Auswahl Textbausteine",
                                    "Es wurden keine Textbausteine gefunden !", false);
    // The number is compared as text, and the columns below again leave its blanks untouched while
    // the name is trimmed.
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("text_nr"))};
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("text_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed()};
    };
    b.sternVorn = false;
    return b;
}

} // namespace vz::stamm

// ------------------------------------------------------------ totouraw

totouraw::totouraw() : frmauswahl(QStringLiteral("totouraw"))
{
    // This list works on Getlistbox1 directly and sets no description, so window title, program
    // name, tables and column heading are given here by hand.
    setObjectName(QStringLiteral("totouraw"));
    setWindowTitle(QStringLiteral("Auswahl-Tour"));
    cProgrammname = QStringLiteral("TOTOURAW");
    tabellenOeffnen({QStringLiteral("tourkopf")});
    Getlistbox1->setColumnText(1, QStringLiteral("Tour"));
}

bool totouraw::Init()
{
    // Without a description the form is opened through alteListeOeffnen instead of
    // frmauswahl::Init, as tostraaw does too.
    return alteListeOeffnen();
}

int totouraw::ListboxFuellen()
{
    // Cell 1 is the name and cell 2 the number; Weiter reads the number back from cell 2, so the
    // two must change together. Ordering by number within equal names keeps tours of the same name
    // in a fixed order.
    Getlistbox1->ClearList();
    const auto zeilen =
        abfragen(QStringLiteral("SELECT \"bez\", \"tour_nr\" FROM {tourkopf} ORDER BY \"bez\", \"tour_nr\""));
    for (const auto &z : zeilen)
        Getlistbox1->AddItem(z.value(0).toString().trimmed() + olelistbox::breakchar() + z.value(1).toString());
    return int(zeilen.size());
}

void totouraw::Weiter()
{
    // The result is the tour number of the current row, or an empty string when no row is current.
    // lAbbruch becomes false in both cases, so a caller tells "nothing chosen" by the empty
    // result. Both values are set before Verlassen, so they are in place when the form is left.
    const int zeile = Getlistbox1->ListIndex();
    cReturn = zeile >= 0 ? Getlistbox1->CellText(zeile, 2) : QString();
    lAbbruch = false;
    Verlassen();
}

// ------------------------------------------------------------ tobankaw

tobankaw::tobankaw() : frmauswahl(QStringLiteral("tobankaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("tobankaw"), QStringLiteral("bank"),
                                                         QStringLiteral("Auswahl Banken"),
                                                         QStringLiteral("Es wurden keine Banken gefunden !"));
    b.programmname = b.name;
    // The table description is emptied because ListboxFuellen reads the banks with its own SQL and
    // builds the six cells itself. The headings below follow the order of those cells;
    // zeilenErgebnis relies on the number being cell 1 and the id being cell 6.
    b.tabelle = {};
    b.breiten = QStringLiteral("70,90,220,50,150,50");
    b.kopf = {QStringLiteral("BLZ"), QStringLiteral("BIC"), QStringLiteral("Bank"), QStringLiteral("PLZ"),
              QStringLiteral("Ort"), QStringLiteral("Id")};
    b.nurErsteZeile = true;
    beschreibungSetzen(b);
}

vz::kl::Suchmuster tobankaw::musterBilden() const
{
    // every mode, any number of parameters, never a leading "*"
    return vz::kl::Suchmuster::ausSuchtext(1, suchtext());
}

// The mode chooses the compared field: 1 the bank number, 2 the BIC, 3 the name. Modes above 3
// skip the pattern and list every bank. The sort column follows the same choice, and the SQL order
// is by name in mode 3 and by number and id otherwise.
int tobankaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(modus == 2 ? 2 : modus == 3 ? 3 : 1);
    const auto banken = abfragen(
        QStringLiteral("SELECT \"blz\", \"blzid\", \"bic\", \"bez\", \"plz\", \"ort\" FROM {bank} ORDER BY %1")
            .arg(modus == 3 ? QStringLiteral("\"bez\", \"blz\", \"blzid\"") : QStringLiteral("\"blz\", \"blzid\"")));
    int n = 0;
    for (const auto &z : banken) {
        // Number and id are padded on the left to 8 and 6 places, so that their order as text is
        // also their order as numbers: without it "1000" would sort before "999". In mode 1 the
        // pattern is held against this padded number.
        const QString blz = QString::number(qRound64(z.value(0).toDouble())).rightJustified(8, u' ');
        const QString id = QString::number(qRound64(z.value(1).toDouble())).rightJustified(6, u' ');
        const QString bic = z.value(2).toString(), bez = z.value(3).toString();
        const QString vergleich = modus == 2 ? vz::db::trimRight(bic) : modus == 3 ? vz::db::trimRight(bez) : blz;
        // The counter below grows only for rows really added, so the returned number agrees with
        // the list even when the pattern leaves rows out.
        if (modus <= 3 && !suchmuster().passt(vergleich))
            continue;
        oleListbox->AddItem(QStringList{blz, bic.trimmed(), bez.trimmed(), z.value(4).toString().trimmed(),
                                        z.value(5).toString().trimmed(), id}
                                .join(olelistbox::breakchar()));
        ++n;
    }
    return n;
}

QString tobankaw::zeilenErgebnis(int zeile) const
{
    // Number and id together name the bank, because one number may stand in several rows. The
    // result has fixed places: number 37040044 with id 1 gives "37040044" followed by five blanks
    // and "1", 14 characters. Padding again here keeps the places fixed, whatever blanks the cells
    // give back.
    return oleListbox->CellText(zeile, 1).rightJustified(8, u' ') + oleListbox->CellText(zeile, 6).rightJustified(6, u' ');
}

// ------------------------------------------------------------ togrupaw

namespace {

QString gruppenart(const vz::kl::Auswahlform &f)
{
    // The third call argument names the kind of group. It is trimmed and put in capitals, so " t"
    // and "T" ask for the same kind. Message, row filter and result of togrupaw all use this form
    // of it.
    return f.argument(2).toString().trimmed().toUpper();
}

} // namespace

togrupaw::togrupaw() : frmauswahl(QStringLiteral("togrupaw"))
{
    Auswahlbeschreibung b =
        Auswahlbeschreibung::einfach(QStringLiteral("togrupaw"), QStringLiteral("grup"),
                                     QStringLiteral("Auswahl Gruppen"), QString());
    b.programmname = b.name;
    b.breiten = QStringLiteral("150,300");
    b.musterAnzahlen = {4};
    b.einzelZeigen = true;
    // The message depends on the kind asked for, which is known only from the call, so it is made
    // by a function. For a kind other than T, H, O or K it returns an empty text.
    b.nichtGefundenAus = [](const vz::kl::Auswahlform &f) {
        const QString art = gruppenart(f);
        const char *was = art == u"T"   ? "Tätigkeitsgruppen"
                          : art == u"H" ? "Haushaltsstellengruppen"
                          : art == u"O" ? "Objektgruppen"
                          : art == u"K" ? "Kostenstellengruppen"
                                        : nullptr;
        return was ? QStringLiteral("Es wurden keine %1 gefunden !").arg(QString::fromUtf8(was)) : QString();
    };
    // A row is listed only when its own kind, trimmed and in capitals, equals the one asked for.
    // An empty argument therefore does not mean "all kinds"; it fits only rows whose typ is blank.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        return c.value(QStringLiteral("typ")).toString().trimmed().toUpper() == gruppenart(f);
    };
    beschreibungSetzen(b);
}

QString togrupaw::zeilenErgebnis(int zeile) const
{
    // The kind is appended to the group number because a group is identified by both; toobjeaw,
    // for one, reads a group by typ and grup_nr. left(1) keeps the appended part to one letter.
    return schluessel(zeile) + gruppenart(*this).left(1);
}

// ------------------------------------------------------------ toustcaw

toustcaw::toustcaw() : frmauswahlneu(QStringLiteral("toustcaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("toustcaw"), QStringLiteral("ustc"),
                                                         QStringLiteral("Auswahl Steuersätze"),
                                                         QStringLiteral("Es wurden keine Steuercodes gefunden !"));
    b.neueBasis = true;
    b.breiten = QStringLiteral("90,250,60,80,60");
    b.kopf = {QStringLiteral("Code"), QStringLiteral("Bezeichnung"), QStringLiteral("Satz"), QStringLiteral("ab"),
              QStringLiteral("neuer Satz")};
    b.tabelle.namenTag.clear(); // always in code order
    // Codes without a name and those whose name begins with "FREI", in capitals or not, are left
    // out as unused places in the table. "Frei 7" is dropped, while "Steuerfrei" stays because
    // only the beginning is tested.
    b.tabelle.filter = [](const vz::db::Cursor &c) {
        const QString bez = c.value(QStringLiteral("bez")).toString().trimmed().toUpper();
        return !bez.isEmpty() && !bez.startsWith(u"FREI");
    };
    // The order of the cells follows the headings: code, name, present rate, date of change, new
    // rate. An invalid or missing date gives an empty cell instead of a formatted one.
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        const QDate ab = c.value(QStringLiteral("abdatum")).toDate();
        return QStringList{c.value(QStringLiteral("ustc_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           mtZahlbild(c.value(QStringLiteral("prozent")).toDouble(), u"###.##").trimmed(),
                           ab.isValid() ? ab.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                           mtZahlbild(c.value(QStringLiteral("abprozent")).toDouble(), u"###.##").trimmed()};
    };
    beschreibungSetzen(b);
}

// ------------------------------------------------------------ totebaaw

totebaaw::totebaaw() : frmauswahl(QStringLiteral("totebaaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("totebaaw"), QStringLiteral("teba"),
                                                         QStringLiteral("Auswahl Textbausteine"),
                                                         QStringLiteral("Es wurden keine Textbausteine gefunden !"));
    b.programmname = b.name;
    b.tabellen.append(QStringLiteral("tebagrup"));
    b.breiten = QStringLiteral("90,300");
    b.mehrfach = true;
    // Compares each row with the group in the field above the list; an empty field lets every row
    // through. The cast relies on this description being set only by totebaaw. The null test
    // matters because the description is set before the field is created below.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        const vz::kl::suchenfeld *gruppe = static_cast<const totebaaw &>(f).getTebagrup;
        return !gruppe || gruppe->schluesselLeer()
            || vz::db::trimRight(c.value(QStringLiteral("tebagrup_nr")).toString())
            == vz::db::trimRight(gruppe->schluesselText());
    };
    beschreibungSetzen(b);

    getTebagrup = vz::kl::suchenErzeugen(QStringLiteral("suchentebagrup"), this);
    getTebagrup->setObjectName(QStringLiteral("getTebagrup"));
    // Refills only once Init has finished. Init itself writes the group into the field, and a
    // refill at that point would run before the list is properly open.
    auto neu = [this] {
        if (m_offen)
            neuFuellen();
    };
    // The field's own click handling runs first, so the refill already sees the newly chosen
    // group. The result is passed on unchanged, and the refill also follows a click that found
    // nothing.
    getTebagrup->eigenesKlicken = [this, neu](int pnModus) {
        const bool gefunden = getTebagrup->klassenKlicken(pnModus);
        neu();
        return gefunden;
    };
    // Covers a group that is typed in rather than chosen: the list is refilled when the field is
    // left.
    getTebagrup->eigenesLostFocus = neu;
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Gruppe"), this));
    zeile->addWidget(getTebagrup, 1);
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertLayout(0, zeile);
}

bool totebaaw::Init()
{
    // A group given as third argument is written into the field and the field is locked, so the
    // user cannot leave the group the caller asked for. This happens before frmauswahl::Init, so
    // that the filter holds from the first filling. m_offen is false until the base has succeeded
    // and stays false if it fails.
    m_offen = false;
    const QString gruppe = argument(2).toString();
    if (!gruppe.trimmed().isEmpty()) {
        // The key is padded to ten places: "BRIEF" becomes "BRIEF" and five blanks. The filter
        // drops trailing blanks on both sides, so the padding does not affect its comparison.
        getTebagrup->setSchluessel(gruppe.trimmed().leftJustified(10, u' '));
        getTebagrup->Refresh();
        getTebagrup->setEnabled(false);
    }
    if (!frmauswahl::Init())
        return false;
    m_offen = true;
    return true;
}

vz::kl::Suchmuster totebaaw::musterBilden() const
{
    // the callers pass a finished pattern
    return modus <= 2 ? vz::kl::Suchmuster(suchtext()) : vz::kl::Suchmuster();
}

// ------------------------------------------------------------ tokostawneu

tokostawneu::tokostawneu() : frmauswahl(QStringLiteral("tokostawneu"))
{
    // The labels come from settings and are read when the form is built; title, message and the
    // headings below hold that wording for the life of the form.
    const QString kost = einstellungOder("labKost", "Kostenstelle");
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(
        QStringLiteral("tokostawneu"), QStringLiteral("kost"), QStringLiteral("Auswahl ") + kost,
        QStringLiteral("Es wurde kein(e) ") + kost + QStringLiteral(" gefunden !"));
    b.tabelle.namenTag = QStringLiteral("kost_3");
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("kost_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           c.value(QStringLiteral("uhst_nr")).toString().trimmed(),
                           c.value(QStringLiteral("abam_nr")).toString().trimmed()};
    };
    // Arguments 3 and 4 narrow the list by budget post and by office. A blank argument sets no
    // limit, and with both given a row must fit both. Trailing blanks are ignored: "10" fits a
    // stored "10   ". Leading blanks count, so " 10" is another value.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        auto passt = [&](int stelle, const char *feld) {
            const QString wert = vz::db::trimRight(f.argument(stelle).toString());
            return wert.trimmed().isEmpty() || wert == vz::db::trimRight(c.value(QString::fromLatin1(feld)).toString());
        };
        return passt(3, "uhst_nr") && passt(4, "abam_nr");
    };
    b.breiten = QStringLiteral("150,250,120,90");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), einstellungOder("labUhst", "Ausgabe-Hhst."),
              einstellungOder("labAbam", "Amt/Abteilung")};
    b.musterAnzahlen = {};
    b.mehrfachStelle = 2;
    beschreibungSetzen(b);
}

// ------------------------------------------------------------ toaartaw

toaartaw::toaartaw() : frmauswahl(QStringLiteral("toaartaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(
        QStringLiteral("toaartaw"), QStringLiteral("aart"), QStringLiteral("Auswahl Tätigkeiten"),
        QStringLiteral("Diese Tätigkeit ist nicht vorhanden oder deaktiv !"));
    b.tabellen.append(QStringLiteral("artieinh"));
    // The lambda captures the form because the unit names are held in m_einheiten, so this
    // description must not outlive the form. An unknown unit number gives an empty cell, and a
    // rate of 0 is shown as blank rather than as a number.
    b.tabelle.spalten = [this](const vz::db::Cursor &c) {
        const double satz = c.value(QStringLiteral("eperssatz2")).toDouble();
        return QStringList{c.value(QStringLiteral("aart_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           m_einheiten.value(qRound64(c.value(QStringLiteral("einheit")).toDouble())),
                           c.value(QStringLiteral("fumabuch")).toString(),
                           c.value(QStringLiteral("zkto_nr")).toString(),
                           satz == 0 ? QString() : mtZahlbild(satz, u"###,###.##").trimmed()};
    };
    // When argument 2 is true, deactivated activities are hidden; when it is false they are listed
    // like the others.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        return !f.argument(2).toBool() || !c.value(QStringLiteral("deaktiv")).toBool();
    };
    b.breiten = QStringLiteral("90,250,90,40,90,80");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Einheit"),
              QStringLiteral("Buchung"), QStringLiteral("Konto"), QStringLiteral("Satz")};
    b.musterAnzahlen = {2, 3};
    b.mehrfachStelle = 3;
    beschreibungSetzen(b);
}

int toaartaw::ListboxFuellen()
{
    // The unit names have to be read before the base fills the list, because the column function
    // looks them up for each row. In the other order the first filling would show empty units and
    // a later one those of the filling before.
    m_einheiten = namenNachNummer(abfragen(kEinheitenSql));
    return frmauswahl::ListboxFuellen();
}

// ------------------------------------------------------------ tostraaw

tostraaw::tostraaw() : frmauswahl(QStringLiteral("tostraaw"))
{
    setObjectName(QStringLiteral("tostraaw"));
    setWindowTitle(QStringLiteral("Auswahl-Straße"));
    tabellenOeffnen({QStringLiteral("strasse"), QStringLiteral("ortsteil")});
    Getlistbox1->setColumnCount(4);
    // Columns 3 and 4 have width 0: they carry the street number and the district number, which
    // Weiter needs but the user does not see.
    Getlistbox1->setColumnWidths(QStringLiteral("250,200,0,0"));
    Getlistbox1->setColumnText(1, QStringLiteral("Straße"));
    Getlistbox1->setColumnText(2, QStringLiteral("Ortsteil"));
    Getlistbox1->setMultiSelect(false);
}

bool tostraaw::Init()
{
    // Multiple selection needs at least four arguments and a true fourth one. It is set anew at
    // each opening, before the list is opened, so a former call's choice does not remain.
    Getlistbox1->setMultiSelect(argumente().size() >= 4 && argument(3).toBool());
    return alteListeOeffnen();
}

int tostraaw::ListboxFuellen()
{
    Getlistbox1->ClearList();
    // Argument 0 is a district number. 0, and equally a text that is no number, lists the streets
    // of all districts: the value is bound twice, once for the test "? = 0" and once for the
    // comparison. With 7 only streets whose orts_nr is 7 remain.
    const qlonglong ort = argument(0).toLongLong();
    // The LEFT JOIN keeps streets whose district does not exist. The extra column mitort tells
    // such a street from one whose district exists but has an empty name; the name alone could
    // not.
    const auto zeilen = abfragen(
        QStringLiteral("SELECT s.\"bez\", o.\"bez\", s.\"stra_nr\", s.\"orts_nr\", CASE WHEN o.\"orts_nr\" IS NULL THEN 0 ELSE 1 END AS mitort FROM {strasse} s "
                       "LEFT JOIN {ortsteil} o ON o.\"orts_nr\" = s.\"orts_nr\" "
                       "WHERE ? = 0 OR s.\"orts_nr\" = ? ORDER BY s.\"bez\", s.\"stra_nr\""),
        {ort, ort});
    for (const auto &z : zeilen) {
        const QString ortsteil = z.value(4).toInt() == 0 ? QStringLiteral("Ohne Ortsteil").leftJustified(30, u' ')
                                                     : z.value(1).toString().trimmed();
        Getlistbox1->AddItem(QStringList{z.value(0).toString().trimmed(), ortsteil, z.value(2).toString(),
                                         QString::number(qRound64(z.value(3).toDouble()))}
                                 .join(olelistbox::breakchar()));
    }
    return int(zeilen.size());
}

void tostraaw::Weiter()
{
    // Builds name, district, street number and district number, each followed by trenner(), so the
    // text also ends with a separator. Only a single choice pads the district number to four
    // places: 7 becomes "   7" there and stays "7" in a multiple choice.
    auto teil = [this](int zeile, bool ausgerichtet) {
        QString nr = Getlistbox1->CellText(zeile, 4);
        if (ausgerichtet)
            nr = nr.rightJustified(4, u' ');
        return Getlistbox1->CellText(zeile, 1) + trenner() + Getlistbox1->CellText(zeile, 2) + trenner()
            + Getlistbox1->CellText(zeile, 3) + trenner() + nr + trenner();
    };
    // With multiple selection the rows are strung together without a further mark between them, so
    // a reader has to take the parts in fours. Nothing selected gives an empty result, still with
    // lAbbruch false.
    cReturn.clear();
    if (Getlistbox1->MultiSelect()) {
        for (int zeile = 0; zeile < Getlistbox1->ListCount(); ++zeile)
            if (Getlistbox1->ListSelect(zeile))
                cReturn += teil(zeile, false);
    } else if (Getlistbox1->ListIndex() >= 0) {
        cReturn = teil(Getlistbox1->ListIndex(), true);
    }
    lAbbruch = false;
    Verlassen();
}

// ------------------------------------------------------------ tokundaw

Auswahlbeschreibung vz::stamm::kundAuswahl()
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("tokundaw"), QStringLiteral("kund"), {}, {});
    b.neueBasis = true;
    // Title and message are functions because this description is built once, when the lists are
    // entered; in this way the label setting is read when the texts are needed.
    b.titelAus = [] { return QStringLiteral("Auswahl ") + einstellungOder("labKund", "Kunde"); };
    b.nichtGefundenAus = [](const vz::kl::Auswahlform &) { return keinGefunden(einstellungOder("labKund", "Kunde")); };
    b.tabelle.namenTag = QStringLiteral("kund_2");
    // The search covers the name, street, postcode and town fields. The postcode uses the same
    // rule with width 5 here and in the column function below, so the form in which it is shown is
    // also the form in which it is searched; change both together.
    b.tabelle.texte = {Vergleichsfeld::getrimmt(QStringLiteral("name1")), Vergleichsfeld::getrimmt(QStringLiteral("name2")),
                       Vergleichsfeld::getrimmt(QStringLiteral("name3")),
                       Vergleichsfeld::getrimmt(QStringLiteral("strasse")),
                       Vergleichsfeld::mitVornullen(QStringLiteral("plz"), 5),
                       Vergleichsfeld::getrimmt(QStringLiteral("ort"))};
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        // The three name parts become one cell, and empty parts are skipped so that no double
        // blanks arise: "Meyer", "" and "GmbH" give "Meyer GmbH".
        QStringList namen;
        for (const char *feld : {"name1", "name2", "name3"})
            if (const QString n = c.value(QString::fromLatin1(feld)).toString().trimmed(); !n.isEmpty())
                namen << n;
        return QStringList{c.value(QStringLiteral("kund_nr")).toString(), namen.join(u' '),
                           c.value(QStringLiteral("strasse")).toString().trimmed(),
                           vz::kl::Suchmuster::vergleichswert(c.value(QStringLiteral("plz")),
                                                              Vergleichsfeld::mitVornullen(QStringLiteral("plz"), 5)),
                           c.value(QStringLiteral("ort")).toString().trimmed(),
                           c.value(QStringLiteral("debitor")).toString().trimmed()};
    };
    b.breiten = QStringLiteral("90,250,180,50,150,90");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Name"), QStringLiteral("Straße"), QStringLiteral("PLZ"),
              QStringLiteral("Ort"), QStringLiteral("Debitor")};
    b.sternVorn = false;
    return b;
}

// ------------------------------------------------------------ tohhstaw

namespace {

QString hhstArt(const vz::kl::Auswahlform &f)
{
    return f.argument(2).toString().trimmed().toUpper();
}

// The label of a kind of budget post; empty for B, X and other kinds.
QString hhstLabel(const QString &art)
{
    if (art == u"E")
        return einstellungOder("labEhst", "Einnahme-Hhst.");
    if (art == u"A")
        return einstellungOder("labAhst", "Ausgabe-Hhst.");
    if (art == u"U" || art == u"UB")
        return einstellungOder("labUhst", "Ausgabe-Hhst.");
    // The callers depend on the empty text: tohhstaw::Init then keeps the general title and
    // heading, and the message function returns no message of its own.
    return {};
}

// Whether a post of kind `postArt` is listed for the kind asked for.
bool hhstArtPasst(const QString &gefragt, const QString &postArt)
{
    // An empty setting counts as "1", the wider rule. Under it a request for A also lists posts of
    // kind E, and one for B also lists kind U. With another value such as "0" each of the two
    // lists only its own kind.
    const bool alt = einstellungOder("AlteHHST", "1") == u"1";
    if (gefragt == u"X")
        return true;
    if (gefragt == u"E" || gefragt == u"U")
        return postArt == gefragt;
    if (gefragt == u"A")
        return postArt == u"A" || (alt && postArt == u"E");
    if (gefragt == u"B")
        return postArt == u"B" || (alt && postArt == u"U");
    if (gefragt == u"UB")
        return postArt == u"U" || postArt == u"B";
    // An unknown or empty kind lists nothing. To see every kind a caller must ask for "X".
    return false;
}

} // namespace

tohhstaw::tohhstaw() : frmauswahl(QStringLiteral("tohhstaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("tohhstaw"), QStringLiteral("hhst"),
                                                         QStringLiteral("Auswahl Haushaltsstellen"), {});
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("hhst_nr"))};
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        const QDate bis = c.value(QStringLiteral("gueltigdat")).toDate();
        return QStringList{c.value(QStringLiteral("typ")).toString().trimmed(),
                           c.value(QStringLiteral("hhst_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           c.value(QStringLiteral("abam_nr")).toString().trimmed(),
                           bis.isValid() ? bis.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
    };
    // A post must pass three tests: office, kind and validity. The office in argument 3 limits the
    // list only if it is not blank and AlleUnterabschnitte is "0", which is also the default;
    // another value of the setting shows the posts of all offices.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        const QString amt = vergleich(f.argument(3));
        if (einstellungOder("AlleUnterabschnitte", "0") == u"0" && !amt.trimmed().isEmpty()
            && vergleich(c.value(QStringLiteral("abam_nr"))) != amt)
            return false;
        if (!hhstArtPasst(hhstArt(f), c.value(QStringLiteral("typ")).toString().trimmed().toUpper()))
            return false;
        const QDate bis = c.value(QStringLiteral("gueltigdat")).toDate();
        // A post without a date is valid without limit. Otherwise the date must lie after today:
        // on 5 March a post dated 5 March is no longer listed, one dated 6 March still is.
        return !bis.isValid() || bis > vz::Clock::today();
    };
    b.nichtGefundenAus = [](const vz::kl::Auswahlform &f) {
        const QString label = hhstLabel(hhstArt(f));
        return label.isEmpty() ? QString() : keinGefunden(label);
    };
    b.breiten = QStringLiteral("30,150,250,90,80");
    b.kopf = {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"),
              einstellungOder("labAbam", "Amt/Abteilung"), QStringLiteral("gültig bis")};
    b.musterAnzahlen = {4};
    b.mehrfachStelle = 4;
    // The kind takes the first cell, so the key of a row is in the second. startZeile and
    // zeilenErgebnis get the number through schluessel, while they read the kind from cell 1.
    schluesselSpalte = 2;
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({2, 3});
}

bool tohhstaw::Init()
{
    // The label depends on the kind in the call's argument 2, so title and heading are set here
    // and not with the fixed texts of the constructor.
    if (const QString label = hhstLabel(hhstArt(*this)); !label.isEmpty()) {
        setWindowTitle(QStringLiteral("Auswahl ") + label);
        oleListbox->setColumnText(2, label);
    }
    return frmauswahl::Init();
}

int tohhstaw::ListboxFuellen()
{
    const int n = frmauswahl::ListboxFuellen();
    // The sort columns are one higher than in a list that begins with its key: 2 is the number and
    // 3 the name, because cell 1 holds the kind.
    oleListbox->setSortColumn(schluesselOrdnung() ? 2 : 3);
    return n;
}

int tohhstaw::startZeile(int n) const
{
    // In modes above 2 the list starts on the post the caller already has. Kind and number must
    // both agree, since the number alone does not name a post. If no row fits, the first row is
    // taken.
    if (modus > 2)
        for (int zeile = 0; zeile < n; ++zeile)
            if (oleListbox->CellText(zeile, 1) == hhstArt(*this) && schluessel(zeile) == suchtext())
                return zeile;
    return 0;
}

QString tohhstaw::zeilenErgebnis(int zeile) const
{
    // The result has a fixed layout: the number padded to 20 places, then one letter for the kind.
    // "4711" of kind "A" gives "4711", 16 blanks and "A". A missing kind becomes a blank, so the
    // place is still filled.
    return schluessel(zeile).leftJustified(20, u' ') + oleListbox->CellText(zeile, 1).leftJustified(1, u' ').left(1);
}

// ------------------------------------------------------------ toabamaw

toabamaw::toabamaw() : frmauswahl(QStringLiteral("toabamaw"))
{
    const QString abam = einstellungOder("labAbam", "Amt/Abteilung");
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("toabamaw"), QStringLiteral("abam"),
                                                         QStringLiteral("Auswahl ") + abam, keinGefunden(abam));
    b.tabelle.texte = {Vergleichsfeld::getrimmt(QStringLiteral("bez")), Vergleichsfeld::getrimmt(QStringLiteral("bez2"))};
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("abam_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           c.value(QStringLiteral("bez2")).toString().trimmed()};
    };
    // With the box on "Standard" only offices pass for which bhAmtsRechte grants the user the
    // right; with "Alle" the right is not asked. The choice is read for each row, so a refill is
    // enough to apply a change.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        return !static_cast<const toabamaw &>(f).nurEigene()
            || bhAmtsRechte(vergleich(c.value(QStringLiteral("abam_nr"))), false);
    };
    b.breiten = QStringLiteral("90,250,250");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung 2")};
    beschreibungSetzen(b);

    getcboAbam = new getcombobox(this);
    getcboAbam->setObjectName(QStringLiteral("getcboAbam"));
    getcboAbam->setSpaltenbreiten(QStringLiteral("100,0"));
    getcboAbam->setWertAlsZahl(true);
    getcboAbam->setGebundeneSpalte(2);
    // The value list holds pairs of text and number: "Alle" is 1 and "Standard" is 2. The second
    // column has width 0, so only the text shows, while the bound column 2 supplies the number.
    // setWert(2) thus starts the list with "Standard".
    getcboAbam->setWerteliste(QStringLiteral("Alle,1,Standard,2"));
    getcboAbam->setWert(2);
    // Connected only after the default has been set, so that setting it does not start a refill.
    // Later changes refill the list only while it is open.
    connect(getcboAbam, &QComboBox::currentIndexChanged, this, [this] {
        if (listeOffen())
            neuFuellen();
    });
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(abam, this));
    zeile->addWidget(getcboAbam);
    zeile->addStretch(1);
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertLayout(0, zeile);
}

bool toabamaw::nurEigene() const
{
    // The second entry, "Standard", has index 2, as listIndex counts from 1. The null test is
    // needed because the constructor sets the description, whose filter calls this method, before
    // it creates the box.
    return getcboAbam && getcboAbam->listIndex() == 2;
}

// ------------------------------------------------------------ toortsaw

toortsaw::toortsaw() : frmauswahl(QStringLiteral("toortsaw"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("toortsaw"), QStringLiteral("ortsteil"),
                                                         QStringLiteral("Auswahl Ortsteile"),
                                                         QStringLiteral("Es wurden keine Orte gefunden !"));
    b.programmname = b.name;
    b.tabelle = {};
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Ortsteil")};
    beschreibungSetzen(b);
}

int toortsaw::ListboxFuellen()
{
    // fuellenBeginnen tells whether the list is to be ordered by number. The pattern is held
    // against the number in mode 1 and against the name in the other modes; the number is compared
    // without padding, so district 12 is just "12".
    const bool nachNr = fuellenBeginnen();
    const auto zeilen = abfragen(QStringLiteral("SELECT \"orts_nr\", \"bez\" FROM {ortsteil} ORDER BY %1")
                                     .arg(nachNr ? QStringLiteral("\"orts_nr\"") : QStringLiteral("\"bez\", \"orts_nr\"")));
    int n = 0;
    for (const auto &z : zeilen) {
        const QString nr = QString::number(qRound64(z.value(0).toDouble()));
        if (!suchmuster().passt(modus == 1 ? nr : vergleich(z.value(1)).trimmed()))
            continue;
        oleListbox->AddItem(nr + olelistbox::breakchar() + z.value(1).toString().trimmed());
        ++n;
    }
    return n;
}

void toortsaw::einzelTreffer()
{
    // A single hit is handed over as the cell holds it, "12" for district 12, whereas a row chosen
    // from the list is padded to ten places by zeilenErgebnis.
    ergebnisSetzen(oleListbox->CellText(0, 1));
}

int toortsaw::startZeile(int n) const
{
    bool zahl = false;
    // The search text is compared as a number, so "        12" finds district 12 despite its
    // blanks. A text that is no number, or a mode of 1 or 2, starts on the first row.
    const qlonglong gesucht = suchtext().trimmed().toLongLong(&zahl);
    if (modus > 2 && zahl)
        for (int zeile = 0; zeile < n; ++zeile)
            if (oleListbox->CellText(zeile, 1).toLongLong() == gesucht)
                return zeile;
    return 0;
}

QString toortsaw::zeilenErgebnis(int zeile) const
{
    return oleListbox->CellText(zeile, 1).rightJustified(10, u' ');
}

// ------------------------------------------------------------ the filter fields of places

namespace {

// A table in the form's data environment under an alias of its own (the
// alias a lookup field seeks in), opened read-only.
void unterAliasOeffnen(frmbasisform &form, const char *tabelle, const char *alias)
{
    vz::db::CursorObject c;
    // The name counts on from the cursors already present: with two of them the new one is
    // "Cursor3". This keeps names apart when a form opens several tables in this way, as toobjeaw
    // does.
    c.name = QStringLiteral("Cursor%1").arg(form.DataEnvironment().cursors().size() + 1);
    c.cursorSource = QString::fromLatin1(tabelle);
    c.alias = QString::fromLatin1(alias);
    c.database = vz::db::kDatabaseFile;
    c.readOnly = true;
    form.DataEnvironment().cursors() << c;
}

// A filter lookup on a selection form: its label, the field and a button
// "Filter löschen" that empties it; choosing in the field, leaving it and the
// button call `neu` (the refill of the open list).
vz::kl::suchenfeld *filterfeld(frmauswahl &form, const char *klasse, const char *name, const QString &label,
                               QAbstractButton *&loeschen, const std::function<void()> &neu)
{
    // The field is created first, since its click handler and the button's handler both refer to
    // it. The caller keeps the returned field to read the filter; the button comes back through
    // loeschen.
    vz::kl::suchenfeld *feld = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), &form);
    feld->setObjectName(QString::fromLatin1(name));
    feld->eigenesKlicken = [feld, neu](int pnModus) {
        const bool gefunden = feld->klassenKlicken(pnModus);
        neu();
        return gefunden;
    };
    feld->eigenesLostFocus = neu;
    auto *knopf = new QToolButton(&form);
    knopf->setObjectName(QStringLiteral("cmd%1Loeschen").arg(QString::fromLatin1(name)));
    knopf->setText(QStringLiteral("X"));
    knopf->setToolTip(QStringLiteral("Filter löschen"));
    QObject::connect(knopf, &QToolButton::clicked, &form, [feld, neu] {
        // The key must be emptied before neu runs, because the refill reads the filter from the
        // field. Refresh in between makes the field show the empty value.
        feld->schluesselLeeren();
        feld->Refresh();
        neu();
    });
    loeschen = knopf;
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(label, &form));
    zeile->addWidget(feld, 1);
    zeile->addWidget(knopf);
    if (auto *spalte = qobject_cast<QBoxLayout *>(form.layout()))
        spalte->insertLayout(spalte->count() - 2, zeile);
    return feld;
}

qlonglong ortsfilter(const vz::kl::suchenfeld *feld)
{
    // 0 stands for "no district filter". It results from an empty key and also from a null field,
    // which matters because the forms set their description before they create the field.
    return feld ? qRound64(feld->schluessel().toDouble()) : 0;
}

} // namespace

// ------------------------------------------------------------ tostraawneu

tostraawneu::tostraawneu() : frmauswahl(QStringLiteral("tostraawneu"))
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("tostraawneu"), QStringLiteral("strasse"),
                                                         QStringLiteral("Auswahl Strassen"),
                                                         QStringLiteral("Es wurden keine Strassen gefunden !"),
                                                         QStringLiteral("stra_nr"));
    b.tabelle.schluesselTag = QStringLiteral("strasse_1");
    b.tabelle.namenTag = QStringLiteral("strasse_3");
    b.tabelle.spalten = [this](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("stra_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(),
                           m_orte.value(qRound64(c.value(QStringLiteral("orts_nr")).toDouble()))};
    };
    // The district comes from the field at the moment a row is tested, so choosing or emptying it
    // takes effect with the next filling. 0 lets every street through.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        const qlonglong ort = ortsfilter(static_cast<const tostraawneu &>(f).getOrts);
        return ort == 0 || qRound64(c.value(QStringLiteral("orts_nr")).toDouble()) == ort;
    };
    b.breiten = QStringLiteral("90,250,200");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Straße"), QStringLiteral("Ortsteil")};
    beschreibungSetzen(b);
    // The table is entered under the alias "orts" before the lookup field is created, so that the
    // alias is already known in the data environment when the field exists.
    unterAliasOeffnen(*this, "ortsteil", "orts");
    getOrts = filterfeld(*this, "suchenorts", "getOrts", QStringLiteral("Ortsteil"), cmdOrtLoeschen, [this] {
        if (listeOffen())
            neuFuellen();
    });
}

int tostraawneu::ListboxFuellen()
{
    // Read before the base fills the list, because the column function takes the district names
    // from m_orte. A street with an unknown district gets an empty third cell.
    m_orte = namenNachNummer(abfragen(kOrteSql));
    return frmauswahl::ListboxFuellen();
}

// ------------------------------------------------------------ toobjeaw

toobjeaw::toobjeaw() : frmauswahl(QStringLiteral("toobjeaw"))
{
    const QString objekt = einstellungOder("labObje", "Objekt");
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("toobjeaw"), QStringLiteral("obje"),
                                                         QStringLiteral("Auswahl ") + objekt, keinGefunden(objekt));
    // The objects are read by this class's own SQL, so no table description is needed; the tables
    // used are therefore named explicitly.
    b.tabelle = {};
    b.tabellen = {QStringLiteral("obje"), QStringLiteral("strasse")};
    b.breiten = QStringLiteral("150,250,200,150");
    b.kopf = {objekt, QStringLiteral("Bezeichnung"), QStringLiteral("Straße"), QStringLiteral("Ortsteil")};
    b.mehrfachStelle = 2;
    beschreibungSetzen(b);
    unterAliasOeffnen(*this, "ortsteil", "orts");
    unterAliasOeffnen(*this, "grup", "grup");
    auto neu = [this] {
        if (listeOffen())
            neuFuellen();
    };
    getOrts = filterfeld(*this, "suchenorts", "getOrts", QStringLiteral("Ortsteil"), cmdOrtLoeschen, neu);
    getGrup = filterfeld(*this, "suchengrup", "getGrup", QStringLiteral("Objektgruppe"), cmdGrupLoeschen, neu);
    // Limits the group lookup to object groups, the same kind "O" that ListboxFuellen uses when it
    // reads the members. The two have to agree, or a chosen group would not be found.
    getGrup->setEigenschaft(QStringLiteral("typ"), QStringLiteral("O"));
}

// Reads the lookups first, then the objects once, and joins them in memory. District and group
// filters are applied before the search pattern, and the count returned covers only the rows that
// passed all three.
int toobjeaw::ListboxFuellen()
{
    const bool nachNr = fuellenBeginnen();
    // the members of the group filter, each without surrounding blanks
    const QString gruppe = getGrup ? vz::db::trimRight(getGrup->schluesselText()) : QString();
    QSet<QString> mitglieder;
    if (!gruppe.trimmed().isEmpty()) {
        // The members of a group are stored together in one field, beweg, which glSchluesselLesen
        // splits into object numbers. If the group does not exist, the set stays empty and, as a
        // filter is set, no object is listed.
        const auto g = abfragen(
            QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = ? AND \"grup_nr\" = ?"), {QStringLiteral("O"), gruppe});
        if (!g.isEmpty())
            for (const QString &nr : glSchluesselLesen(g.first().value(0).toString()))
                mitglieder.insert(nr.trimmed());
    }
    const qlonglong ort = ortsfilter(getOrts);
    // street and district as their first row (a missing one blank)
    const QHash<qlonglong, QString> orte = namenNachNummer(abfragen(kOrteSql));
    QHash<QString, QString> strassen;
    for (const auto &z : abfragen(QStringLiteral("SELECT \"stra_nr\", \"bez\" FROM {strasse}")))
        if (const QString nr = vergleich(z.value(0)); !strassen.contains(nr))
            strassen.insert(nr, z.value(1).toString().trimmed());
    const auto zeilen = abfragen(
        QStringLiteral("SELECT \"obje_nr\", \"bez\", \"stra_nr\", \"orts_nr\" FROM {obje} ORDER BY %1")
            .arg(nachNr ? QStringLiteral("\"obje_nr\"") : QStringLiteral("\"bez\", \"obje_nr\"")));
    int n = 0;
    for (const auto &z : zeilen) {
        const QString nr = z.value(0).toString();
        const qlonglong objektOrt = qRound64(z.value(3).toDouble());
        if (ort != 0 && objektOrt != ort)
            continue;
        if (!gruppe.trimmed().isEmpty() && !mitglieder.contains(nr.trimmed()))
            continue;
        const QString strasse = strassen.value(vergleich(z.value(2))), ortsteil = orte.value(objektOrt);
        // Mode 1 tests only the object number. The other modes accept a row as soon as name,
        // street or district fits, so a search for a street also lists the objects in it whose
        // names are quite different.
        const bool passt = modus == 1 ? suchmuster().passt(vergleich(nr))
                                      : suchmuster().passt(vergleich(z.value(1)).trimmed())
                || suchmuster().passt(strasse) || suchmuster().passt(ortsteil);
        if (!passt)
            continue;
        // The number is padded to 20 places as the key cell of the row. The name loses only its
        // trailing blanks here.
        oleListbox->AddItem(QStringList{nr.leftJustified(20, u' '), vz::db::trimRight(z.value(1).toString()), strasse,
                                        ortsteil}
                                .join(olelistbox::breakchar()));
        ++n;
    }
    return n;
}

// ------------------------------------------------------------ tokarbaw, toleveaw

Festpreisauswahl::Festpreisauswahl(const QString &name, const QString &titel, bool verzeichnis)
    : frmauswahl(name), m_verzeichnis(verzeichnis)
{
    // One class serves two lists over the table karb. With verzeichnis it shows position, name and
    // order text; without it number, unit, price and offer. The flag also decides the joined
    // table, the cells and whether the user can see the checkbox.
    Auswahlbeschreibung b;
    b.name = name;
    b.titel = titel;
    // Both lists use the same program name, so toleveaw is treated under that of tokarbaw.
    b.programmname = QStringLiteral("tokarbaw");
    b.tabellen = {QStringLiteral("karb"), verzeichnis ? QStringLiteral("auftkopf") : QStringLiteral("artieinh")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Festpreise gefunden !");
    if (verzeichnis) {
        // The fourth column has width 0 and holds order and position at fixed lengths, unlike the
        // visible first cell, where both are trimmed and joined by a hyphen.
        b.breiten = QStringLiteral("150,250,300,0");
        b.kopf = {QStringLiteral("Position"), QStringLiteral("Bezeichnung"), QStringLiteral("Auftrag"), QString()};
    } else {
        b.breiten = QStringLiteral("90,250,80,80,70,60,30");
        b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Einheit"),
                  QStringLiteral("Preis"), QStringLiteral("Angebot"), QStringLiteral("Pos."), QStringLiteral("Art")};
    }
    b.musterAnzahlen = {};
    b.mehrfachStelle = 4;
    beschreibungSetzen(b);

    getctrlAlle = new getkontroll(this);
    getctrlAlle->setObjectName(QStringLiteral("getctrlAlle"));
    getctrlAlle->setText(QStringLiteral("Alle Festpreise anzeigen "));
    if (verzeichnis) {
        connect(getctrlAlle, &QCheckBox::toggled, this, [this] {
            if (listeOffen())
                neuFuellen();
        });
    } else {
        // The box is created for this list too, because Init and ListboxFuellen use it without a
        // test. Hidden and disabled, it still counts: Init sets it from the setting, and
        // ListboxFuellen obeys it.
        getctrlAlle->setVisible(false);
        getctrlAlle->setEnabled(false);
    }
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertWidget(0, getctrlAlle);
}

bool Festpreisauswahl::Init()
{
    // The setting LVanzeigen gives the starting state at each opening; only "1" checks the box. It
    // is set before the base opens the list, so that the first filling already follows it.
    getctrlAlle->setChecked(ProjektUmgebung().text(QStringLiteral("LVanzeigen")).trimmed() == u"1");
    return frmauswahl::Init();
}

int Festpreisauswahl::ListboxFuellen()
{
    const bool nachNr = fuellenBeginnen();
    const bool alle = getctrlAlle->isChecked();
    const QString art = argument(2).toString().trimmed().toUpper();
    const QString auftrag = vergleich(argument(3));
    // The unit names appear only in the price list, so the other list saves the query and passes
    // an empty table.
    const QHash<qlonglong, QString> einheiten = m_verzeichnis ? QHash<qlonglong, QString>() : namenNachNummer(abfragen(kEinheitenSql));
    // Both lists select ten columns: the price list takes NULL where the other has the order text.
    // Thus the indexes used below, up to 9, mean the same in both. The LEFT JOIN keeps entries
    // whose order does not exist.
    const auto zeilen = abfragen(
        QStringLiteral("SELECT k.\"karb_nr\", k.\"bez\", k.\"einheit\", k.\"epreis\", k.\"angekopf_nr\", "
                       "k.\"angedisp_nr\", k.\"lv\", k.\"auft_nr\", k.\"pos\", %1 FROM {karb} k %2 ORDER BY %3")
            .arg(m_verzeichnis ? QStringLiteral("a.\"auft_text\"") : QStringLiteral("NULL"),
                 m_verzeichnis ? QStringLiteral("LEFT JOIN {auftkopf} a ON a.\"auft_nr\" = k.\"auft_nr\"") : QString(),
                 nachNr ? QStringLiteral("k.\"karb_nr\"") : QStringLiteral("k.\"bez\", k.\"karb_nr\"")));
    auto zahl = [](const QVariant &v, const char16_t *bild) {
        const double x = v.toDouble();
        return x == 0 ? QString() : mtZahlbild(x, bild).trimmed();
    };
    int n = 0;
    for (const auto &z : zeilen) {
        // The checked box lifts both limits, kind and order; the argument "ALLE" lifts only the
        // one on the kind. An empty kind is no wildcard: it fits only entries whose lv is blank. A
        // blank order argument, however, sets no limit.
        if (!alle && art != u"ALLE" && z.value(6).toString().trimmed().toUpper() != art)
            continue;
        if (!alle && !auftrag.trimmed().isEmpty() && vergleich(z.value(7)) != auftrag)
            continue;
        if (!suchmuster().passt(vergleich(z.value(modus == 1 ? 0 : 1))))
            continue;
        const QString bez = z.value(1).toString().trimmed();
        QStringList zeile;
        if (m_verzeichnis) {
            zeile = {z.value(7).toString().trimmed() + u'-' + z.value(8).toString().trimmed(), bez,
                     // one line: a line feed would split the row's cells
                     glMemofilter(z.value(9).toString().left(200)).trimmed(),
                     z.value(7).toString().leftJustified(20, u' ') + z.value(8).toString().leftJustified(10, u' ')};
        } else {
            zeile = {z.value(0).toString().leftJustified(10, u' '), bez,
                     einheiten.value(qRound64(z.value(2).toDouble())), zahl(z.value(3), u"###,###.##"),
                     zahl(z.value(4), u"###,###,###"), zahl(z.value(5), u"###,###,###"), z.value(6).toString().trimmed()};
        }
        oleListbox->AddItem(zeile.join(olelistbox::breakchar()));
        ++n;
    }
    return n;
}

void Festpreisauswahl::einzelTreffer()
{
    frmauswahl::einzelTreffer();
    // After the usual handling of a single hit, Shift+Tab is sent as a key press, the key that
    // moves the focus back by one field.
    vz::kl::keyboard(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
}

tokarbaw::tokarbaw() : Festpreisauswahl(QStringLiteral("tokarbaw"), QStringLiteral("Auswahl Festpreise"), false) {}

toleveaw::toleveaw() : Festpreisauswahl(QStringLiteral("toleveaw"), QStringLiteral("Auswahl Verzeichnis"), true) {}

QString toleveaw::zeilenErgebnis(int zeile) const
{
    return schluessel(zeile).leftJustified(20, u' ');
}

// ------------------------------------------------------------ totextaw

totextaw::totextaw() : frmauswahl(QStringLiteral("totextaw")), m_sitzung(vz::db::currentSession())
{
    // This list reads through the session that is current when the form is built, kept in
    // m_sitzung, and not through tables of its own; for this reason the table names and the table
    // description are cleared.
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QStringLiteral("totextaw"), QStringLiteral("teba"),
                                                         QStringLiteral("Auswahl Textbausteine"),
                                                         QStringLiteral("Es wurden keine Textbausteine gefunden !"));
    b.tabellen.clear(); // the caller's session
    b.tabelle = {};
    b.breiten = QStringLiteral("90,300");
    b.sternVorn = false;
    beschreibungSetzen(b);
}

bool totextaw::Init()
{
    // the group a caller left in the slot, which is emptied
    const QString gruppe = vz::kl::auswahlErgebnis();
    m_gruppe = vz::db::trimRight(gruppe.trimmed().isEmpty() ? QStringLiteral("ANGEBOT") : gruppe);
    return frmauswahl::Init();
}

int totextaw::ListboxFuellen()
{
    const bool nachNr = fuellenBeginnen();
    // Without a session the user gets a message and the list remains empty; the same happens below
    // when the query fails. Both return 0, so the caller of this method sees no difference from a
    // search without hits.
    if (!m_sitzung) {
        glFehler(QStringLiteral("Die Auswahl „%1“ hat keine geöffnete Datenbank.").arg(windowTitle()));
        return 0;
    }
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"teba_nr\", \"bez\" FROM {teba} WHERE \"tebagrup_nr\" = ? ORDER BY %1")
            .arg(nachNr ? QStringLiteral("\"teba_nr\"") : QStringLiteral("\"bez\", \"teba_nr\"")),
        {m_gruppe}));
    if (!r) {
        glDatenfehler(r.error());
        return 0;
    }
    int n = 0;
    for (const auto &z : r->rows) {
        // Mode 1 compares the number, the other modes the name, both without surrounding blanks.
        // The number is padded to ten places only when it goes into the row.
        if (!suchmuster().passt(vergleich(z.value(modus == 1 ? 0 : 1)).trimmed()))
            continue;
        oleListbox->AddItem(z.value(0).toString().leftJustified(10, u' ') + olelistbox::breakchar()
                            + z.value(1).toString().trimmed());
        ++n;
    }
    return n;
}

// ------------------------------------------------------------ entering

void stammAuswahlAnmelden()
{
    using namespace vz::stamm;
    // Lists that need no class of their own are entered by their description alone, kundAuswahl
    // below among them. The others are entered by class, and the name given must be the one under
    // which callers open the form.
    for (const Auswahlbeschreibung &b : {lbedAuswahl(), zbedAuswahl(), tebagrupAuswahl(), sakoAuswahl(), firmAuswahl(),
                                         tourAuswahl(), textauftAuswahl()})
        vz::kl::auswahlAnmelden(b);
    vz::kl::auswahlAnmelden<tobankaw>(QStringLiteral("tobankaw"));
    vz::kl::auswahlAnmelden<togrupaw>(QStringLiteral("togrupaw"));
    vz::kl::auswahlAnmelden<toustcaw>(QStringLiteral("toustcaw"));
    vz::kl::auswahlAnmelden<totebaaw>(QStringLiteral("totebaaw"));
    vz::kl::auswahlAnmelden<tokostawneu>(QStringLiteral("tokostawneu"));
    vz::kl::auswahlAnmelden<toaartaw>(QStringLiteral("toaartaw"));
    vz::kl::auswahlAnmelden(kundAuswahl());
    vz::kl::auswahlAnmelden<tohhstaw>(QStringLiteral("tohhstaw"));
    vz::kl::auswahlAnmelden<toabamaw>(QStringLiteral("toabamaw"));
    vz::kl::auswahlAnmelden<toortsaw>(QStringLiteral("toortsaw"));
    vz::kl::auswahlAnmelden<tostraawneu>(QStringLiteral("tostraawneu"));
    vz::kl::auswahlAnmelden<toobjeaw>(QStringLiteral("toobjeaw"));
    vz::kl::auswahlAnmelden<tokarbaw>(QStringLiteral("tokarbaw"));
    vz::kl::auswahlAnmelden<toleveaw>(QStringLiteral("toleveaw"));
    vz::kl::auswahlAnmelden<totextaw>(QStringLiteral("totextaw"));
    vz::kl::auswahlAnmelden<toangeaw>(QStringLiteral("toangeaw"));
    vz::kl::auswahlAnmelden<tocipaw>(QStringLiteral("tocipaw"));
    // the bank fields of the framework open the real list
    vz::kl::setBankauswahl([](int modus, const QString &such) { vz::kl::oeffneForm(QStringLiteral("tobankaw"), {modus, such}); });
    // These two work without a description and put their result into cReturn in their own Weiter,
    // which is why they are entered through a different function from the lists above.
    vz::kl::auswahlMitWertAnmelden<totouraw>(QStringLiteral("totouraw"));
    vz::kl::auswahlMitWertAnmelden<tostraaw>(QStringLiteral("tostraaw"));
}
