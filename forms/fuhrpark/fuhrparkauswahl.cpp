/*
 * Describes and registers the selection lists for vehicle groups, teams, maintenance types,
 * vehicles and their charge rates. The first three are plain descriptions; the last two are forms
 * with controls of their own. tofumaaw filters by sale date, kind and works, and its controls
 * change that state and refill the list. tofumavesaaw builds on it but fills the list from its own
 * queries. Init() sets kind and works before the base form starts, as the filling depends on them.
 */
#include "forms/fuhrpark/fuhrparkauswahl.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "klassen/projekt/getcbofirm.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahlform;
using vz::kl::Auswahltabelle;
using vz::kl::Vergleichsfeld;

namespace vz::fuhrpark {

namespace {

Auswahlbeschreibung liste(const char *name, const char *tabelle, const char *nr, const char *titel,
                          const char *meldung)
{
    Auswahlbeschreibung b =
        Auswahlbeschreibung::einfach(QString::fromLatin1(name), QString::fromLatin1(tabelle), QString::fromUtf8(titel),
                                     QString::fromUtf8(meldung), QString::fromLatin1(nr));
    b.musterAnzahlen = {};
    return b;
}

QString satzart(const Auswahlform &f)
{
    return f.argument(2).toString().trimmed().toUpper();
}

} // namespace

Auswahlbeschreibung fmgpAuswahl()
{
    Auswahlbeschreibung b =
        liste("tofmgpaw", "fmgp", "fmgp_nr", "Auswahl Fahrzeug / Maschinen - Gruppen", "");
    // Lists only groups of the kind passed as the third argument. Both sides are trimmed and in
    // upper case, so a blank kind matches only rows whose own kind is blank.
    b.tabelle.aufrufFilter = [](const Auswahlform &f, const vz::db::Cursor &c) {
        return c.value(QStringLiteral("satzart")).toString().trimmed().toUpper() == satzart(f);
    };
    b.nichtGefundenAus = [](const Auswahlform &f) {
        const QString art = satzart(f);
        if (art == u"F")
            return QStringLiteral("Es wurden keine Fahrzeuggruppen gefunden !");
        if (art == u"M")
            return QStringLiteral("Es wurden keine Maschinengruppen gefunden !");
        if (art == u"I")
            return QStringLiteral("Es wurden keine Inventargruppen gefunden !");
        return QString();
    };
    return b;
}

Auswahlbeschreibung tefmAuswahl()
{
    Auswahlbeschreibung b = liste("totefmawneu", "tefmkopf", "team_nr", "Auswahl Fahrzeuge-Teams",
                                  "Es wurden keine Teams gefunden !");
    b.programmname = QStringLiteral("totefmaw");
    b.musterAnzahlen = {2};
    b.sternVorn = false;
    return b;
}

Auswahlbeschreibung wartAuswahl()
{
    Auswahlbeschreibung b = liste("towartawneu", "wart", "wart_nr", "Auswahl Wartungsasrten",
                                  "Es wurden keine Wartungsarten gefunden !");
    b.tabelle.filter = [](const vz::db::Cursor &c) { return !c.value(QStringLiteral("perswart")).toBool(); };
    b.mehrfachStelle = 2;
    return b;
}

// Writes a charge rate as text; verart chooses the amounts: 1 flat rate, 2 per hour, 3 per km, 4
// hour and km together. An amount of 0 gives no text, and so does an unlisted verart.
QString satzText(int verart, double pauschal, double stunde, double km)
{
    auto teil = [](double betrag, QStringView bild, const char *einheit) {
        return betrag == 0 ? QString() : mtZahlbild(betrag, bild).trimmed() + QString::fromLatin1(einheit);
    };
    switch (verart) {
    case 1: return teil(pauschal, u"##,###.##", "/Pausch");
    case 2: return teil(stunde, u"##,###.##", "/Std");
    case 3: return teil(km, u"##,###.##", "/Km");
    case 4: {
        // The two blanks stand only between two filled parts: with stunde 0 just the km part comes
        // back, without a gap in front.
        const QString std = teil(stunde, u"##,###.##", "/Std"), kmText = teil(km, u"###.##", "/Km");
        return std.isEmpty() || kmText.isEmpty() ? std + kmText : std + QStringLiteral("  ") + kmText;
    }
    default: return {};
    }
}

} // namespace vz::fuhrpark

// ------------------------------------------------------------ tofumaaw

namespace {

// Empty names are not dropped before joining, so "A", "" and "C" give "A  C" with two blanks.
// tofumavesaaw::ListboxFuellen() joins its names the same way.
QString bezeichnungen(const vz::db::Cursor &c)
{
    return QStringList{c.trimmedText("bez1"), c.trimmedText("bez2"), c.trimmedText("bez3")}.join(
        u' ');
}

} // namespace

tofumaaw::tofumaaw() : frmauswahl(QStringLiteral("tofumaaw")), Firm_nr(QStringLiteral("STANDARD  "))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tofumaaw");
    b.titel = QStringLiteral("Auswahl-Fuhrpark/Maschinen/Inventar");
    b.tabellen = {QStringLiteral("fuma"), QStringLiteral("fumavesa")};
    b.tabelle.alias = QStringLiteral("fuma");
    b.tabelle.schluesselTag = QStringLiteral("fuma_1");
    b.tabelle.namenTag = QStringLiteral("fuma_2");
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("fuma_nr"))};
    b.tabelle.vergleichstext = bezeichnungen;
    // Reads the controls' state at each call, so a refill picks up changes. chkVerkauft is created
    // further down, so no row may be tested before the constructor is through. A vehicle sold
    // today is still shown, one sold yesterday only with the box ticked; without a valid date it
    // counts as not sold.
    b.tabelle.filter = [this](const vz::db::Cursor &c) {
        const QDate verkauft = c.value(QStringLiteral("vkdat")).toDate();
        if (!chkVerkauft->isChecked() && verkauft.isValid() && verkauft < vz::Clock::today())
            return false;
        const QString art = c.value(QStringLiteral("satzart")).toString().trimmed().toUpper();
        if (Satzart == u"A" ? art == u"I" : art != Satzart)
            return false;
        return Firm_nr.trimmed().isEmpty()
            || vz::kl::betriebPasst(Firm_nr, c.value(QStringLiteral("firm_nr")).toString(),
                                          ProjektUmgebung().text(QStringLiteral("user_firm_nr")));
    };
    // Rates are read per row as of today: elements 1 to 3 are internal, 5 to 7 external, and
    // verart1_in and verart1_ex decide which are shown. The hidden ninth column is a key of fixed
    // layout: F and 123 become F, 123 and 17 blanks.
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        const QString art = c.value(QStringLiteral("satzart")).toString().left(1).leftJustified(1, u' ');
        const QString nr = c.value(QStringLiteral("fuma_nr")).toString().leftJustified(20, u' ');
        const bhFumaSaetze s = bhFumavesalesen(art, nr, vz::Clock::today());
        const QString intern = vz::fuhrpark::satzText(c.value(QStringLiteral("verart1_in")).toInt(), s.element(1),
                                                      s.element(2), s.element(3));
        const QString extern_ = vz::fuhrpark::satzText(c.value(QStringLiteral("verart1_ex")).toInt(), s.element(5),
                                                       s.element(6), s.element(7));
        return QStringList{art,
                           nr,
                           vz::db::trimRight(c.text("firm_nr")),
                           vz::db::trimRight(c.text("bez1")),
                           vz::db::trimRight(c.text("bez2")),
                           vz::db::trimRight(c.text("bez3")),
                           intern,
                           extern_,
                           art + nr};
    };
    b.breiten = QStringLiteral("20,90,60,180,120,120,110,110,0");
    b.kopf = {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Betrieb"), QStringLiteral("Bezeichnung"),
              QStringLiteral("Bezeichnung 2"), QStringLiteral("Bezeichnung 3"), QStringLiteral("Satz intern"),
              QStringLiteral("Satz extern"), QString()};
    b.nichtGefundenAus = [](const Auswahlform &f) {
        return f.argument(2).toString().trimmed().toUpper() == u"I"
            ? QStringLiteral("Es wurden kein Inventar gefunden !")
            : QStringLiteral("Es wurden keine Fahrzeuge/Maschinen gefunden !");
    };
    b.modusStelle = 1;
    b.suchStelle = 3;
    b.musterAnzahlen = {4};
    b.mehrfach = true;
    b.mehrfachStelle = 0;
    beschreibungSetzen(b);
    schluesselSpalte = 9;
    oleListbox->setColumnType(9, olelistbox::Spaltenart::Text);
    oleListbox->setColumnType(2, olelistbox::Spaltenart::Text);
    oleListbox->setTipstextinhalt({2, 4});
    // a click on the header of the kind or the number sorts by kind and number
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 1 || spalte == 2)
            oleListbox->SortNewColumn(9);
    });

    chkVerkauft = new getkontroll(this);
    chkVerkauft->setObjectName(QStringLiteral("chkVerkauft"));
    chkVerkauft->setText(QStringLiteral(" verkaufte/abgegangene Fahrzeuge"));
    // Before Init() has succeeded a tick changes only the box, as there is no open list to refill.
    connect(chkVerkauft, &QCheckBox::toggled, this, [this] {
        if (m_offen)
            neuFuellen();
    });
    auto *arten = new QHBoxLayout;
    for (auto [knopf, text, art] : {std::tuple{&cmdAlle, "F&ahrzeuge u. Maschinen", "A"},
                                    std::tuple{&cmdFahrzeuge, "&Fahrzeuge", "F"},
                                    std::tuple{&cmdMaschinen, "&Maschinen", "M"}}) {
        *knopf = new QPushButton(QString::fromUtf8(text), this);
        const QString a = QString::fromLatin1(art);
        // Satzart has to change first, because the refill in wechseln() filters by it.
        connect(*knopf, &QPushButton::clicked, this, [this, a] {
            Satzart = a;
            wechseln();
        });
        arten->addWidget(*knopf);
    }
    arten->addWidget(chkVerkauft);
    arten->addStretch(1);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Betrieb"), this));
    getcboFirm = new getcbofirm(this);
    getcboFirm->setObjectName(QStringLiteral("getcboFirm"));
    // Firm_nr follows the box at once, but the refill waits for m_offen; a call before that only
    // stores the number.
    getcboFirm->zusatzCursoruhst = [this](const QString &nr) {
        Firm_nr = nr;
        if (m_offen)
            wechseln();
    };
    zeile->addWidget(getcboFirm);
    zeile->addStretch(1);
    // Both rows go in at position 0, so the works row, inserted last, ends up above the buttons.
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout())) {
        spalte->insertLayout(0, arten);
        spalte->insertLayout(0, zeile);
    }
}

bool tofumaaw::Init()
{
    if (!argument(0).isValid())
        oleListbox->setMultiSelect(true);
    const QString art = argument(2).toString().trimmed().toUpper();
    Satzart = art.isEmpty() ? QStringLiteral("A") : art;
    // The buttons work only if the caller asked for "A" or gave no kind. This is set once here, so
    // they stay usable after a click has narrowed Satzart to F or M.
    for (QPushButton *k : {cmdAlle, cmdFahrzeuge, cmdMaschinen})
        k->setEnabled(Satzart == u"A");
    // Works numbers are padded to ten characters, hence the two blanks after STANDARD. A preset
    // replaces this value and must do so before frmauswahl::Init(), since the row filter reads
    // Firm_nr.
    Firm_nr = QStringLiteral("STANDARD  ");
    if (const QString vorgabe = ProjektUmgebung().text(QStringLiteral("AuswahlFahrzeugeVorgabe")).trimmed();
        !vorgabe.isEmpty()) {
        getcboFirm->getcboFirm_nr->setWert(vorgabe.leftJustified(10, u' '));
        getcboFirm->getcboFirm_nr->InteractiveChange();
        Firm_nr = vorgabe.leftJustified(10, u' ');
    }
    if (!frmauswahl::Init())
        return false;
    m_offen = true;
    return true;
}

int tofumaaw::ListboxFuellen()
{
    const int n = frmauswahl::ListboxFuellen();
    // The sort column follows the order of the search: the joined key in column 9 for key order,
    // otherwise the first name in column 4.
    oleListbox->setSortColumn(schluesselOrdnung() ? 9 : 4);
    return n;
}

// Sorts by number after the refill, whatever order the search had, and moves to the first row; an
// empty list gets no index.
void tofumaaw::wechseln()
{
    neuFuellen();
    oleListbox->setSortColumn(2);
    oleListbox->SortList();
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
}

// For a mode above 2 and a fixed kind, finds the row whose kind and number match, with the search
// text padded to 20 characters like the number column. In all other cases, and without a match,
// the start is row 0.
int tofumaaw::startZeile(int n) const
{
    if (modus > 2 && Satzart != u"A")
        for (int zeile = 0; zeile < n; ++zeile)
            if (oleListbox->CellText(zeile, 1) == Satzart
                && oleListbox->CellText(zeile, 2) == suchtext().leftJustified(20, u' '))
                return zeile;
    return 0;
}

// ------------------------------------------------------------ tofumavesaaw

tofumavesaaw::tofumavesaaw()
{
    // The tofumaaw constructor has already run, so this takes its description and replaces what
    // differs. Emptying `tabelle` drops the row filter, so ListboxFuellen() checks kind and works
    // itself. The check box is hidden because those queries ignore the sale date.
    setObjectName(QStringLiteral("tofumavesaaw"));
    Auswahlbeschreibung b = beschreibung();
    b.name = QStringLiteral("tofumavesaaw");
    b.titel = QStringLiteral("Auswahl Verrechnungssätze Fuhrpark/Maschinen");
    b.tabellen.clear(); // opened by the vehicle list already
    b.nurErsteZeile = true;
    b.tabelle = {};
    b.breiten = QStringLiteral("80,20,180,120,120,90");
    b.kopf = {QStringLiteral("Gültig ab"), QStringLiteral("Art"), QStringLiteral("Bezeichnung"),
              QStringLiteral("Bezeichnung 2"), QStringLiteral("Bezeichnung 3"), QStringLiteral("Nummer")};
    b.nichtGefundenAus = [](const Auswahlform &f) {
        return f.argument(2).toString().trimmed().toUpper() == u"I"
            ? QStringLiteral("Es wurde kein Inventar gefunden !")
            : QStringLiteral("Es wurden keine in Frage kommenden Verrechnungssätze für Fahrzeuge/Maschinen gefunden !");
    };
    beschreibungSetzen(b);
    schluesselSpalte = 6;
    oleListbox->setColumnCount(6);
    oleListbox->setColumnType(6, olelistbox::Spaltenart::Text);
    oleListbox->setTipstextinhalt({1, 3, 4});
    chkVerkauft->setVisible(false);
}

bool tofumavesaaw::Init()
{
    // the works box has no preselection
    const QString vorgabe = ProjektUmgebung().text(QStringLiteral("AuswahlFahrzeugeVorgabe"));
    // The preset is blanked only while tofumaaw::Init() runs and is put back even if that fails,
    // because the vehicle list reads the same entry. A return in between would lose it.
    ProjektUmgebung().set(QStringLiteral("AuswahlFahrzeugeVorgabe"), QString());
    const bool offen = tofumaaw::Init();
    ProjektUmgebung().set(QStringLiteral("AuswahlFahrzeugeVorgabe"), vorgabe);
    return offen;
}

int tofumavesaaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(modus <= 2 ? 6 : 3);
    const QString brk = olelistbox::breakchar();
    auto datum = [](const QVariant &d) { return d.toDate().toString(QStringLiteral("dd.MM.yyyy")); };
    int n = 0;
    // The search word STANDARD, in upper or lower case, lists the rates stored without a vehicle
    // number. Works check and pattern are skipped, and 20 blanks fill the number column so that
    // zeilenErgebnis() keeps its layout.
    if (suchtext().trimmed().toUpper() == u"STANDARD") {
        const auto standard = abfragen(
            QStringLiteral("SELECT \"satzart\", \"giltab\" FROM {fumavesa} WHERE \"satzart\" = ? AND \"fuma_nr\" = '' "
                           "ORDER BY \"giltab\""),
            {Satzart});
        for (const auto &z : standard) {
            oleListbox->AddItem(QStringList{datum(z.value(1)), z.value(0).toString(), QStringLiteral("Standard"),
                                            QString(), QString(), QString(20, u' ')}
                                    .join(brk));
            ++n;
        }
        return n;
    }
    const QString liste = ProjektUmgebung().text(QStringLiteral("user_firm_nr"));
    const bool alleBetriebe = liste.trimmed().startsWith(u'*');
    // The inner join gives one row per rate date: a vehicle with three dates appears three times,
    // one without rates not at all.
    const auto saetze = abfragen(
        QStringLiteral("SELECT f.\"satzart\", f.\"fuma_nr\", f.\"bez1\", f.\"bez2\", f.\"bez3\", f.\"firm_nr\", "
                       "v.\"giltab\" FROM {fuma} f JOIN {fumavesa} v ON v.\"satzart\" = f.\"satzart\" "
                       "AND v.\"fuma_nr\" = f.\"fuma_nr\" ORDER BY %1, v.\"giltab\"")
            .arg(schluesselOrdnung() ? QStringLiteral("f.\"satzart\", f.\"fuma_nr\"") : QStringLiteral("f.\"bez1\"")));
    for (const auto &z : saetze) {
        const QString art = z.value(0).toString().trimmed().toUpper();
        if (Satzart == u"A" ? art == u"I" : art != Satzart)
            continue;
        if (!alleBetriebe && !Firm_nr.trimmed().isEmpty() && !vz::kl::betriebPasst(Firm_nr, z.value(5).toString(), liste))
            continue;
        const QString nr = z.value(1).toString().leftJustified(20, u' ');
        const QString b1 = z.value(2).toString().trimmed(), b2 = z.value(3).toString().trimmed(),
                      b3 = z.value(4).toString().trimmed();
        // Mode 1 tests the pattern against the number without trailing blanks, the other modes
        // against the joined names.
        const QString vergleich = modus == 1 ? vz::db::trimRight(nr) : QStringList{b1, b2, b3}.join(u' ');
        if (!suchmuster().passt(vergleich))
            continue;
        oleListbox->AddItem(QStringList{datum(z.value(6)), z.value(0).toString(), b1, b2, b3, nr}.join(brk));
        ++n;
    }
    return n;
}

// Packs a row into 29 characters: kind 1, number 20, date 8. The cells 01.03.2024, F and 123 give
// F, 123 with 17 blanks, then 20240301. The date is parsed back from column 1, so its format must
// match the one in ListboxFuellen(); a cell that does not parse gives eight blanks.
QString tofumavesaaw::zeilenErgebnis(int zeile) const
{
    const QDate d = QDate::fromString(oleListbox->CellText(zeile, 1), QStringLiteral("dd.MM.yyyy"));
    return oleListbox->CellText(zeile, 2).leftJustified(1, u' ') + oleListbox->CellText(zeile, 6).leftJustified(20, u' ')
        + (d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' '));
}

int tofumavesaaw::startZeile(int n) const
{
    if (modus > 2)
        for (int zeile = 0; zeile < n; ++zeile)
            if (oleListbox->CellText(zeile, 5) == suchtext().trimmed())
                return zeile;
    return 0;
}

void tofumavesaaw::wechseln()
{
    neuFuellen(); // not sorted again
}

void fuhrparkAuswahlAnmelden()
{
    using namespace vz::fuhrpark;
    // These three need only their descriptions, while the two forms below are registered by type,
    // under the names their constructors set.
    for (const Auswahlbeschreibung &b : {fmgpAuswahl(), tefmAuswahl(), wartAuswahl()})
        vz::kl::auswahlAnmelden(b);
    vz::kl::auswahlAnmelden<tofumaaw>(QStringLiteral("tofumaaw"));
    vz::kl::auswahlAnmelden<tofumavesaaw>(QStringLiteral("tofumavesaaw"));
}
