/*
 * Builds the selection lists for persons, staff rates, groups and staff teams and enters them in
 * the table of forms. A constructor hands the base form a description of tables, columns and texts
 * or sets up the plain list itself; Init then opens the form, and the base's fill or an own
 * ListboxFuellen produces the rows. The works choice lands in firm_nr and is checked against a
 * row's ogr3 by betriebPasst. Forms with a control that refills the list keep the flag m_offen,
 * set only once Init has succeeded, so that a change made while opening starts no refill.
 */
#include "forms/personal/personalauswahl.h"

#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "klassen/projekt/getcbofirm.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QBoxLayout>
#include <QHBoxLayout>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahlform;
using vz::kl::Auswahltabelle;
using vz::kl::Suchmuster;
using vz::kl::Vergleichsfeld;

namespace vz::personal {

namespace {

// tolobeaw compares upper-cased search text with this word and also uses it as the beginning of
// "STANDARD*", so the spelling here and in that literal must stay the same.
const QString kStandard = QStringLiteral("STANDARD");

// Joins the trimmed parts with the separator: "Meier  " and "Anna " with ", " give "Meier, Anna".
// The separator stays when a part is blank, which is why tolobeaw cuts the right end before it
// matches a name.
QString name(const QString &name1, const QString &name2, const QString &trenner)
{
    return name1.trimmed() + trenner + name2.trimmed();
}

// The works choice "Betrieb" in a row above the list; its change calls `aenderung`.
getcbofirm *betriebsauswahl(Auswahlform &form, QWidget *weiteres, std::function<void(const QString &)> aenderung)
{
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Betrieb"), &form));
    auto *cbo = new getcbofirm(&form);
    cbo->setObjectName(QStringLiteral("getcboFirm"));
    // The callback is kept in the box and runs later, so whatever it captures must live as long as
    // the box. The callers capture their own form, which is the box's parent.
    cbo->zusatzCursoruhst = std::move(aenderung);
    zeile->addWidget(cbo);
    // Null when the form has no second control for this row.
    if (weiteres)
        zeile->addWidget(weiteres);
    zeile->addStretch(1);
    // Index 0 puts the row above what the form's layout already holds; the layout then owns the
    // row.
    if (auto *spalte = qobject_cast<QBoxLayout *>(form.layout()))
        spalte->insertLayout(0, zeile);
    return cbo;
}

// Read from the environment at each call and not kept, so a fill works with the value of that
// moment. topersaw does not use it and takes the list from the user's record.
QString benutzerBetriebe()
{
    return ProjektUmgebung().text(QStringLiteral("user_firm_nr"));
}

} // namespace

} // namespace vz::personal

using vz::kl::betriebPasst;

// ------------------------------------------------------------ topersawneu

topersawneu::topersawneu() : frmauswahl(QStringLiteral("topersawneu")), firm_nr(QStringLiteral("STANDARD  "))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("topersawneu");
    b.titel = QStringLiteral("Auswahl Personen");
    b.tabellen = {QStringLiteral("pers")};
    b.tabelle.alias = QStringLiteral("pers");
    b.tabelle.schluesselTag = QStringLiteral("pers_1");
    b.tabelle.namenTag = QStringLiteral("pers_3");
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("pers_nr"))};
    // One blank between the two columns lets a search text run past the end of the surname, as in
    // "Meier A".
    b.tabelle.vergleichstext = [](const vz::db::Cursor &c) {
        return vz::personal::name(c.value(QStringLiteral("name1")).toString(), c.value(QStringLiteral("name2")).toString(),
                                  QStringLiteral(" "));
    };
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        return QStringList{c.value(QStringLiteral("pers_nr")).toString(), c.trimmedText("name1"),
                           c.trimmedText("name2")};
    };
    // Reads the tick box and firm_nr through the form at the moment a row is tested. The box is
    // created further down, so nothing may run the filter before the constructor has got that far.
    b.tabelle.filter = [this](const vz::db::Cursor &c) {
        const QDate aus = c.value(QStringLiteral("ausdat")).toDate();
        // Without a valid leaving date a person counts as present. The comparison is strict: with
        // ausdat 14 March the person is still listed on the 14th and drops out on the 15th, unless
        // the box is ticked.
        if (!chkAusgeschieden->isChecked() && aus.isValid() && aus < vz::Clock::today())
            return false;
        return betriebPasst(firm_nr, c.value(QStringLiteral("ogr3")).toString(),
                            vz::personal::benutzerBetriebe());
    };
    b.breiten = QStringLiteral("90,200,200");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Name"), QStringLiteral("Vorname")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Personen gefunden !");
    b.modusStelle = 1;
    b.musterAnzahlen = {};
    b.mehrfachStelle = 0;
    b.ergebnisLeeren = true;
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({1, 2, 3});

    chkAusgeschieden = new getkontroll(this);
    chkAusgeschieden->setObjectName(QStringLiteral("chkAusgeschieden"));
    chkAusgeschieden->setText(QStringLiteral("ausgeschiedene Personen "));
    connect(chkAusgeschieden, &QCheckBox::toggled, this, [this] {
        if (m_offen)
            neuFuellen();
    });
    // firm_nr has to be stored before the refill, because the filter reads it for each row.
    getcboFirm = vz::personal::betriebsauswahl(*this, chkAusgeschieden, [this](const QString &nr) {
        firm_nr = nr;
        if (m_offen)
            neuFuellen();
    });
}

bool topersawneu::Init()
{
    // Eight letters and two blanks give the ten characters a works number is padded to. Setting it
    // here starts each opening with the standard choice.
    firm_nr = QStringLiteral("STANDARD  ");
    if (!frmauswahl::Init())
        return false;
    // From here on a change of the box or of the works refills the list at once.
    m_offen = true;
    oleListbox->setFocus();
    return true;
}

// ------------------------------------------------------------ tolobeaw

tolobeaw::tolobeaw() : frmauswahl(QStringLiteral("tolobeaw")), firm_nr(QStringLiteral("STANDARD  "))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tolobeaw");
    b.titel = QStringLiteral("Auswahl Verrechnungssätze Personen");
    b.programmname = QStringLiteral("tolobeaw");
    b.tabellen = {QStringLiteral("pers"), QStringLiteral("lobe")};
    b.breiten = QStringLiteral("90,90,250");
    b.kopf = {QStringLiteral("Gültig ab"), QStringLiteral("Person"), QStringLiteral("Name")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Verrechnungssätze für Personen gefunden !");
    b.modusStelle = 1;
    b.musterAnzahlen = {};
    beschreibungSetzen(b);
    // The date takes the first column in this list, so the person number is in the second.
    schluesselSpalte = 2;
    oleListbox->setTipstextinhalt({1, 2, 3});
    getcboFirm = vz::personal::betriebsauswahl(*this, nullptr, [this](const QString &nr) {
        firm_nr = nr;
        if (m_offen)
            neuFuellen();
    });
}

// Makes the pattern for the first fill. An empty text becomes "STANDARD*", which ListboxFuellen
// reads as standard rates first, then persons; "standard" in any spelling of upper and lower case
// becomes "STANDARD", which ends the fill after the standard rates.
Suchmuster tolobeaw::musterBilden() const
{
    QString text = suchtext().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("STANDARD*");
    if (text.toUpper() == vz::personal::kStandard)
        return Suchmuster(text.toUpper());
    // no leading "*": mode 2 finds the names that begin with the text
    return Suchmuster::ausSuchtext(modus, text, false);
}

bool tolobeaw::Init()
{
    firm_nr = QStringLiteral("STANDARD  ");
    m_muster.clear();
    if (!frmauswahl::Init())
        return false;
    m_offen = true;
    return true;
}

// Fills in two steps, first the standard rates if the pattern asks for them, then the persons'
// rates that pass the works check and the pattern. Returns the number of rows added.
int tolobeaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(schluesselOrdnung() ? 2 : 3);
    // The search text counts only while the form opens. Later fills go on with m_muster as the
    // fill before left it, so a change of works after "STANDARD*" lists the persons alone.
    if (!m_offen)
        m_muster = suchmuster().text();
    const QString brk = olelistbox::breakchar();
    auto datum = [](const QVariant &d) { return d.toDate().toString(QStringLiteral("dd.MM.yyyy")); };
    int n = 0;
    if (m_muster.startsWith(vz::personal::kStandard)) {
        const auto standard = abfragen(
            QStringLiteral("SELECT \"giltab\" FROM {lobe} WHERE \"typ\" = 1 AND \"pers_nr\" = '' "
                                  "ORDER BY \"giltab\""));
        for (const auto &z : standard) {
            // Ten blanks stand in for the person number, so the key built from this row has the
            // same length as a person's key.
            oleListbox->AddItem(datum(z.value(0)) + brk + QString(10, u' ') + brk + QStringLiteral("Standard"));
            ++n;
        }
        // The standard rows are in the list now; "*" is left for the persons, whose numbers and
        // names would otherwise be compared with the word STANDARD.
        if (m_muster == QStringLiteral("STANDARD*"))
            m_muster = QStringLiteral("*");
    }
    if (m_muster == vz::personal::kStandard)
        return n;
    const Suchmuster muster(m_muster);
    const QString liste = vz::personal::benutzerBetriebe();
    const bool alleBetriebe = liste.trimmed().startsWith(u'*');
    // The join gives a row for each rate: a person with three rates appears three times, one
    // without a rate not at all. The indexes below follow the column order, 3 being ogr3 and 4
    // giltab.
    const auto raten = abfragen(
        QStringLiteral("SELECT p.\"pers_nr\", p.\"name1\", p.\"name2\", p.\"ogr3\", l.\"giltab\" FROM {pers} p "
                              "JOIN {lobe} l ON l.\"pers_nr\" = p.\"pers_nr\" AND l.\"typ\" = 1 "
                              "ORDER BY p.\"pers_nr\", l.\"giltab\""));
    for (const auto &z : raten) {
        const QString nr = z.value(0).toString().leftJustified(10, u' ');
        if (!alleBetriebe && !betriebPasst(firm_nr, z.value(3).toString(), liste))
            continue;
        const QString vergleich =
            modus == 1 || modus == 3 ? nr : vz::personal::name(z.value(1).toString(), z.value(2).toString(), QStringLiteral(" "));
        // Cuts the padding before the comparison, so number "4711      " is matched as "4711" and
        // a pattern without "*" can fit it.
        if (!muster.passt(vz::db::trimRight(vergleich)))
            continue;
        oleListbox->AddItem(datum(z.value(4)) + brk + nr + brk
                            + vz::personal::name(z.value(1).toString(), z.value(2).toString(), QStringLiteral(", ")));
        ++n;
    }
    return n;
}

// Puts the key together from the visible cells, so the date format here must be the one
// ListboxFuellen writes. "01.03.2024" and "4711" give "4711      20240301"; a date cell that
// cannot be read leaves the ten characters alone.
QString tolobeaw::zeilenErgebnis(int zeile) const
{
    const QDate d = QDate::fromString(oleListbox->CellText(zeile, 1), QStringLiteral("dd.MM.yyyy"));
    return oleListbox->CellText(zeile, 2).leftJustified(10, u' ') + d.toString(QStringLiteral("yyyyMMdd"));
}

// In the modes above 2 the search text is a whole key and must equal it exactly, blanks included.
// Without a match, and in modes 1 and 2, the first row is taken.
int tolobeaw::startZeile(int n) const
{
    if (modus > 2)
        for (int zeile = 0; zeile < n; ++zeile)
            if (zeilenErgebnis(zeile) == suchtext())
                return zeile;
    return 0;
}

// ------------------------------------------------------------ topersaw

topersaw::topersaw() : frmauswahl(QStringLiteral("topersaw")), firm_nr(QStringLiteral("STANDARD  "))
{
    setObjectName(QStringLiteral("topersaw"));
    setWindowTitle(QStringLiteral("Auswahl-Personen"));
    tabellenOeffnen({QStringLiteral("pers"), QStringLiteral("gluser")});
    Getlistbox1->setColumnCount(2);
    // Width 0 hides the second column, which carries the person number for Weiter.
    Getlistbox1->setColumnWidths(QStringLiteral("300,0"));
    Getlistbox1->setColumnText(1, QStringLiteral("Name"));
    Getlistbox1->setMultiSelect(true);
    getcboFirm = vz::personal::betriebsauswahl(*this, nullptr, [this](const QString &nr) {
        firm_nr = nr;
        if (m_offen)
            ListboxFuellen();
    });
}

bool topersaw::Init()
{
    // An empty setting leaves firm_nr and the box as the constructor made them.
    if (const QString vorgabe = ProjektUmgebung().text(QStringLiteral("AuswahlPersonenVorgabe")); !vorgabe.isEmpty()) {
        getcboFirm->getcboFirm_nr->setWert(vorgabe.leftJustified(10, u' '));
        getcboFirm->getcboFirm_nr->InteractiveChange();
        // Set here as well, so the fill does not depend on the box having called back. m_offen is
        // still false, so such a call would only store the number.
        firm_nr = vorgabe.leftJustified(10, u' ');
    }
    if (!alteListeOeffnen())
        return false;
    m_offen = true;
    return true;
}

// Shows the persons of the chosen works in name order. The works list comes from the user's own
// record and stays empty when there is no such record or the query yields nothing.
int topersaw::ListboxFuellen()
{
    Getlistbox1->ClearList();
    QString liste;
    const auto benutzer = abfragen(
        QStringLiteral("SELECT \"rechtefirm\" FROM {gluser} WHERE \"user_nr\" = ?"),
        {ProjektUmgebung().text(QStringLiteral("user_nr"))});
    if (!benutzer.isEmpty())
        liste = benutzer.front().value(0).toString();
    const auto personen = abfragen(
        QStringLiteral("SELECT \"pers_nr\", \"name1\", \"name2\", \"ogr3\" FROM {pers} "
                              "ORDER BY \"name1\", \"name2\", \"pers_nr\""));
    int n = 0;
    for (const auto &z : personen) {
        if (!betriebPasst(firm_nr, z.value(3).toString(), liste))
            continue;
        // The number is padded to ten because Weiter strings the cells together without a
        // separator.
        Getlistbox1->AddItem(vz::personal::name(z.value(1).toString(), z.value(2).toString(), QStringLiteral(" "))
                             + olelistbox::breakchar() + z.value(0).toString().leftJustified(10, u' '));
        ++n;
    }
    return n;
}

// Joins the numbers of the selected rows in list order, ten characters each: 7 and 12 give "7
// 12        ". With no row selected the result is empty.
void topersaw::Weiter()
{
    cReturn.clear();
    for (int zeile = 0; zeile < Getlistbox1->ListCount(); ++zeile)
        if (Getlistbox1->ListSelect(zeile))
            cReturn += Getlistbox1->CellText(zeile, 2);
    lAbbruch = false;
    Verlassen();
}

// ------------------------------------------------------------ groups

namespace vz::personal {

namespace {

// Common part of the two group lists. Titles and messages are read as UTF-8 because they may hold
// umlauts; names and table names are plain Latin-1.
Auswahlbeschreibung gruppe(const char *name, const char *tabelle, const char *titel, const char *meldung,
                           const char *recht)
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QString::fromLatin1(name), QString::fromLatin1(tabelle),
                                                         QString::fromUtf8(titel), QString::fromUtf8(meldung));
    b.programmname = QString::fromLatin1(recht);
    b.musterAnzahlen = {};
    return b;
}

} // namespace

Auswahlbeschreibung pegpAuswahl()
{
    return gruppe("topegpaw", "pegp", "Auswahl Personengruppen", "Es wurden keine Personengruppen gefunden !",
                  "topegpaw");
}

// Opened under the name tologpawneu but with the program name tologpaw, so the two arguments must
// not be merged into one.
Auswahlbeschreibung logpAuswahl()
{
    return gruppe("tologpawneu", "logp", "Auswahl Verrechnungssatz-Gruppen", "Es wurden keine Lohngruppen gefunden !",
                  "tologpaw");
}

} // namespace vz::personal

// ------------------------------------------------------------ teams

namespace {

// Shared by both team lists. The column function keeps the pointer to fahrzeugteams and reads it
// as each row is made, so the hash must outlive the description and be filled before the rows;
// both forms pass their own member.
Auswahlbeschreibung teamBeschreibung(const char *name, const char *titel, QHash<QString, QString> *fahrzeugteams)
{
    Auswahlbeschreibung b;
    b.name = QString::fromLatin1(name);
    b.titel = QString::fromUtf8(titel);
    b.programmname = QStringLiteral("totepeaw");
    b.tabellen = {QStringLiteral("tepekopf"), QStringLiteral("tefmkopf")};
    b.tabelle = Auswahltabelle::einfach(QStringLiteral("tepekopf"), QStringLiteral("bez"), QStringLiteral("team_nr"));
    b.tabelle.spalten = [fahrzeugteams](const vz::db::Cursor &c) {
        const QString tefm = c.value(QStringLiteral("tefm_nr")).toString();
        return QStringList{c.value(QStringLiteral("team_nr")).toString(),
                           c.value(QStringLiteral("bez")).toString().trimmed(), tefm.trimmed(),
                           fahrzeugteams->value(tefm.trimmed())};
    };
    b.breiten = QStringLiteral("90,200,90,200");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Fz-Team"),
              QStringLiteral("Fahrzeug-Team")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Teams gefunden !");
    b.musterAnzahlen = {};
    // Without a leading "*" a name search fits only names that begin with the text.
    b.sternVorn = false;
    return b;
}

} // namespace

totepeawneu::totepeawneu() : frmauswahl(QStringLiteral("totepeawneu"))
{
    beschreibungSetzen(teamBeschreibung("totepeawneu", "Auswahl Personen-Teams", &m_fahrzeugteams));
}

// Reads the vehicle teams anew before the base makes the rows, since the column function looks the
// names up while it runs. Keys are trimmed on both sides, so a padded "F1        " finds "F1"; an
// unknown number gives a blank name.
int totepeawneu::ListboxFuellen()
{
    m_fahrzeugteams.clear();
    for (const auto &z : abfragen(QStringLiteral("SELECT \"team_nr\", \"bez\" FROM {tefmkopf}")))
        m_fahrzeugteams.insert(z.value(0).toString().trimmed(), z.value(1).toString().trimmed());
    return frmauswahl::ListboxFuellen();
}

// Runs after the totepeawneu constructor, so the list of that form already exists here and is
// replaced by the plain one, along with the description.
totepeaw::totepeaw()
{
    Auswahlbeschreibung b = teamBeschreibung("totepeaw", "Auswahl PersonenTeams", &m_fahrzeugteams);
    b.tabellen.clear(); // opened by the base already
    beschreibungSetzen(b);
    // the plain list: the four columns, widths from the settings
    oleListbox->setVisible(false);
    // oleListbox is null from here on; code for this form has to work on Getlistbox1.
    delete oleListbox;
    oleListbox = nullptr;
    Getlistbox1->setVisible(true);
    Getlistbox1->setEnabled(true);
    Getlistbox1->setMultiSelect(false);
    Getlistbox1->setColumnCount(4);
    Getlistbox1->setColumnType(1, olelistbox::Spaltenart::Text);
    QString breiten = ProjektUmgebung().text(QStringLiteral("ColumnsToTepeAw")).trimmed();
    // An unset setting may come back as the text "false", which counts like an empty one.
    if (breiten.isEmpty() || breiten.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        breiten = QStringLiteral("90,200,90,200");
    Getlistbox1->setColumnWidths(breiten);
    const QStringList koepfe = beschreibung().kopf;
    // The headings count from 0, the list's columns from 1.
    for (int i = 0; i < koepfe.size(); ++i)
        Getlistbox1->setColumnText(i + 1, koepfe.at(i));

    optSortierung = new getoption(this);
    optSortierung->setObjectName(QStringLiteral("optSortierung"));
    optSortierung->setCaption(1, QStringLiteral("Bezeichnung"));
    optSortierung->setCaption(2, QStringLiteral("Nummer"));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Sortiert nach"), this));
    zeile->addWidget(optSortierung);
    zeile->addStretch(1);
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertLayout(0, zeile);
    connect(optSortierung, &getoption::interaktivGeaendert, this, [this] {
        if (m_offen)
            neuFuellen();
    });
}

bool totepeaw::Init()
{
    // Asks the base class by name: the own schluesselOrdnung reads this very option, which is only
    // now being given its value. It has to happen before the base's Init, so that the first fill
    // is already in the right order.
    optSortierung->setWert(Auswahlform::schluesselOrdnung() ? 2 : 1);
    if (!totepeawneu::Init())
        return false;
    m_offen = true;
    return true;
}

// Replaces the order that follows from the mode by the user's choice, 2 being "Nummer". Needs
// optSortierung, so it may not be called before the constructor has created it.
bool totepeaw::schluesselOrdnung() const
{
    return optSortierung->wert().toInt() == 2;
}

// Takes over the one selected row, or an empty result if none is selected.
void totepeaw::Weiter()
{
    // the row current but not selected (the list only took the focus) is no choice
    const int zeile = Getlistbox1->ListIndex();
    ergebnisSetzen(zeile >= 0 && Getlistbox1->ListSelect(zeile) ? zeilenErgebnis(zeile) : QString());
    lAbbruch = false;
    Verlassen();
}

// Finds the row of the passed key in modes 3 and 4. Unlike the rate list it answers -1 when
// nothing fits, so no row is preselected.
int totepeaw::startZeile(int n) const
{
    if (modus > 2)
        for (int zeile = 0; zeile < n; ++zeile)
            if (schluessel(zeile) == suchtext())
                return zeile;
    return -1;
}

// ------------------------------------------------------------ entering

void personalAuswahlAnmelden()
{
    vz::kl::auswahlAnmelden<topersawneu>(QStringLiteral("topersawneu"));
    vz::kl::auswahlAnmelden<tolobeaw>(QStringLiteral("tolobeaw"));
    // Entered by the variant for forms that answer a value, which topersaw collects in cReturn.
    vz::kl::auswahlMitWertAnmelden<topersaw>(QStringLiteral("topersaw"));
    // The two group lists need no class of their own; their description is enough.
    vz::kl::auswahlAnmelden(vz::personal::pegpAuswahl());
    vz::kl::auswahlAnmelden(vz::personal::logpAuswahl());
    vz::kl::auswahlAnmelden<totepeawneu>(QStringLiteral("totepeawneu"));
    vz::kl::auswahlAnmelden<totepeaw>(QStringLiteral("totepeaw"));
}
