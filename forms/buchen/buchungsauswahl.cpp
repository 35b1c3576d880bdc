/*
 * Fills the selection lists of bookings: dispositions, staff bookings, and three lists of booking
 * lines that share the base Buchungszeilenauswahl. A constructor describes columns and headings;
 * Init() turns the call arguments into members and then runs the base Init(), which leads to
 * ListboxFuellen(). There the database narrows by date and kind, the search pattern is mostly
 * checked row by row in code, and the cells are joined into one list entry. Zero-width columns at
 * the end carry sortable forms of date and key, and zeilenErgebnis() builds the answer from padded
 * key cells.
 */
#include "forms/buchen/buchungsauswahl.h"

#include "klassen/glauswahl/fuellfortschritt.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>

#include <cmath>
#include <optional>

using vz::kl::Auswahlbeschreibung;
using vz::kl::Suchmuster;

namespace {

// Most rows a list takes before it stops with a notice. The notice of toauftdispaw spells the
// number out, so the two have to change together.
constexpr int kHoechstzahl = 32000;

// Cuts first and filters afterwards, so text behind the first laenge characters is neither shown
// nor found by a search.
QString einzeilig(const QVariant &memo, int laenge)
{
    return glMemofilter(memo.toString().left(laenge)).trimmed();
}

// Reads a date from a date value, from "05.03.2024" or from ISO text, of which the first ten
// characters count ("2024-03-05T00:00:00" gives 5 March 2024). Anything else gives an invalid
// date, which the callers treat as "no date given".
QDate alsDatum(const QVariant &wert)
{
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate();
    const QString text = wert.toString().trimmed();
    const QDate datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    return datum.isValid() ? datum : QDate::fromString(text.left(10), Qt::ISODate);
}

// Trimmed texts joined by ", ".
QString verbunden(const QList<QVariant> &z, int von, int anzahl)
{
    QStringList teile;
    // Blank parts keep their separator: "Meier", "" and "Hauptstr. 1" give "Meier, , Hauptstr. 1".
    // A position behind the end of the row counts as blank.
    for (int i = von; i < von + anzahl; ++i)
        teile << z.value(i).toString().trimmed();
    return teile.join(QStringLiteral(", "));
}

// Joins the trimmed texts at the given positions without a separator, so "Muster" and "Bau" are
// searched as "MusterBau". The case is left as it is; Buchungszeilenauswahl::ListboxFuellen()
// raises it before comparing.
QString grossGetrimmt(const QList<QVariant> &z, std::initializer_list<int> stellen)
{
    QString text;
    for (int i : stellen)
        text += z.value(i).toString().trimmed();
    return text;
}

// The columns the lists over booking lines share, before the member's own:
// the line's order, disposition and date, the disposition's text, customer
// and office as client, its invoice number and date.
constexpr int kEigene = 12;

} // namespace

toauftdispaw::toauftdispaw() : frmauswahl(QStringLiteral("toauftdispaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toauftdispaw");
    b.titel = QStringLiteral("Auswahl Buchungen");
    b.programmname = QStringLiteral("toauftdispaw");
    b.tabellen = {QStringLiteral("auftdisp"), QStringLiteral("aart"), QStringLiteral("auftkopf"),
                  QStringLiteral("auftarti")};
    // One width per heading. The last two columns have width 0 and hold the date as yyyyMMdd and
    // the order with its disposition number.
    b.breiten = QStringLiteral("110,50,75,250,150,150,0,0");
    b.kopf = {QStringLiteral("Auftrag"), QStringLiteral("Disp."), QStringLiteral("Datum"), QStringLiteral("Text"),
              QStringLiteral("Einsatzort"), QStringLiteral("Tätigkeit"), QString(), QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Dispositionen gefunden !");
    b.einzelZeigen = true;
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({1, 2});
    // The shown texts do not sort usefully: "02.01.2025" would come before "31.12.2024", and
    // disposition numbers repeat from order to order. A click on column 2 therefore sorts by the
    // full key in column 8, one on column 3 by the yyyyMMdd text in column 7.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 2)
            oleListbox->SortNewColumn(8);
        else if (spalte == 3)
            oleListbox->SortNewColumn(7);
    });
}

// The number of arguments decides how the search text is read: from three on, modes 1 and 2 go
// through ausSuchtext(), otherwise the text itself is the pattern.
Suchmuster toauftdispaw::musterBilden() const
{
    const int anzahl = int(argumente().size());
    if (anzahl >= 3 && (modus == 1 || modus == 2))
        return Suchmuster::ausSuchtext(modus, suchtext(), true);
    if (suchtext().isEmpty())
        return {};
    QString muster = suchtext();
    // The leading star lets the text start anywhere in the compared string: "Kran" becomes
    // "*Kran".
    if (modus == 2 && !muster.startsWith(u'*'))
        muster.prepend(u'*');
    // From mode 5 on the search text stands for a date, which Init() reads, so it must not filter
    // as a pattern.
    return modus >= 5 ? Suchmuster() : Suchmuster(muster);
}

// Arguments by position: 2 the kind of disposition, 3 the date, 4 rent, 5 "from this date on".
// They are read before the base Init() because the fill depends on them.
bool toauftdispaw::Init()
{
    Miete = argument(4).toBool();
    lAbDatum = argument(5).toBool();
    // A missing kind counts as 1, not as 0, which has a meaning of its own in the fill.
    DispArt = argument(2).isValid() ? argument(2).toInt() : 1;
    dDatum = argumente().size() > 3 ? alsDatum(argument(3)) : QDate();
    if (argumente().size() <= 3 && modus >= 5)
        dDatum = alsDatum(suchtext());
    // Date modes opened with neither text nor date start at the first of the current month: on 17
    // March dDatum becomes 1 March. lAbDatum still decides whether that means this day or all days
    // from it on.
    if (modus >= 5 && suchtext().trimmed().isEmpty() && !dDatum.isValid()) {
        const QDate heute = vz::Clock::today();
        dDatum = QDate(heute.year(), heute.month(), 1);
    }
    return frmauswahl::Init();
}

// Conditions and bound values grow side by side, so each new condition has to add its value at the
// same point. Returns the number of rows shown.
int toauftdispaw::ListboxFuellen()
{
    oleListbox->ClearList();
    // Modes 1 and 3 work by order number, the others start sorted by the disposition text.
    oleListbox->setSortColumn(modus == 1 || modus == 3 ? 1 : 4);
    QStringList bedingungen;
    QVariantList binds;
    if (dDatum.isValid()) {
        bedingungen << (lAbDatum ? QStringLiteral("d.\"dispdat\" >= ?") : QStringLiteral("d.\"dispdat\" = ?"));
        binds << dDatum;
    }
    if (Miete) {
        bedingungen << QStringLiteral("d.\"miete\" = ?");
        binds << true;
    } else {
        // An empty rent mark counts as "not rent", so such dispositions appear in the normal list
        // and not in the rent list.
        bedingungen << QStringLiteral("(d.\"miete\" IS NULL OR d.\"miete\" = ?)");
        binds << false;
    }
    // Indexed by DispArt: 3 gives the condition "ematkostbg" <> 0. Places 0 and 4 are null because
    // these kinds have their own branches below, which must stay ahead of the indexed one. A kind
    // outside 0 to 6 adds no condition.
    static const char *const kosten[] = {nullptr, "efuhrkostbg", "emaskostbg", "ematkostbg", nullptr, "efrekostbg",
                                         "eperskostbg"};
    if (DispArt == 0)
        bedingungen << QStringLiteral("d.\"auftstatus\" <= 2");
    else if (DispArt == 4)
        bedingungen << QStringLiteral("k.\"wiesatz\" = 3");
    else if (DispArt >= 1 && DispArt <= 6)
        bedingungen << QStringLiteral("d.\"%1\" <> 0").arg(QLatin1String(kosten[DispArt]));
    // mode 1: the order number in the statement (bound, its LIKE characters escaped)
    if (modus == 1 && !suchmuster().leer()) {
        const auto sitzung = datensitzung();
        const auto def = sitzung ? sitzung->tableDef(QStringLiteral("auftdisp")) : nullptr;
        if (!def)
            return 0;
        // Adds its values to binds itself. Its condition is appended last, behind date and rent,
        // so that placeholders and values stay in the same order.
        auto b = suchmuster().sqlBedingung(sitzung->database().driver(), *def,
                                           {vz::kl::Vergleichsfeld::text(QStringLiteral("auft_nr"))}, binds,
                                           QStringLiteral("d"));
        if (!b) {
            glDatenfehler(b.error());
            return 0;
        }
        bedingungen << *b;
    }
    // With a date the rows come by day first, otherwise by order and disposition.
    const auto zeilen = abfragen(QStringLiteral("SELECT d.\"auft_nr\", d.\"disp_nr\", d.\"dispdat\", d.\"text\", d.\"einsatzort\", a.\"bez\" "
                       "FROM {auftdisp} d LEFT JOIN {aart} a ON a.\"aart_nr\" = d.\"aart_nr\" "
                       "LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = d.\"auft_nr\" WHERE %1 ORDER BY %2")
            .arg(bedingungen.join(QStringLiteral(" AND ")),
                 dDatum.isValid() ? QStringLiteral("d.\"dispdat\", d.\"auft_nr\", d.\"disp_nr\"")
                                  : QStringLiteral("d.\"auft_nr\", d.\"disp_nr\"")),
        binds);
    // material mode, mode 2: the dispositions with a matching material line
    QSet<QString> mitArtikel;
    // Reads the material lines once and notes the keys of the matching ones, such as "A100|12",
    // instead of asking the database again for each disposition. Article number and name are
    // compared as one text.
    if (modus == 2 && DispArt == 3 && !suchmuster().leer())
        for (const auto &z : abfragen(QStringLiteral("SELECT \"auft_nr\", \"disp_nr\", \"arti_nr\", \"bez\" FROM {auftarti}")))
            if (suchmuster().passt(z.value(2).toString().trimmed() + z.value(3).toString().trimmed()))
                mitArtikel.insert(vz::db::trimRight(z.value(0).toString()) + u'|'
                                  + QString::number(qRound64(z.value(1).toDouble())));
    const QString brk = olelistbox::breakchar();
    // the share examined, and Escape ends the fill with the rows found so far
    Fuellfortschritt fortschritt(zeilen.size(), QStringLiteral(" gefunden"), true);
    int n = 0;
    for (const auto &z : zeilen) {
        if (!fortschritt.weiter())
            break;
        // n counts the rows added, not the rows read. The test stands before the adding, so the
        // list holds exactly the limit when the notice comes.
        if (n == kHoechstzahl) {
            glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\nEs können nur die ersten 32000 "
                                     "Buchungen angezeigt werden."));
            break;
        }
        const QString text = einzeilig(z.value(3), 300);
        const QString ort = einzeilig(z.value(4), 300);
        const QString taetigkeit = z.value(5).toString().trimmed();
        // Padded to 20 characters so that the number behind it starts at a fixed place in the key.
        const QString auftrag = z.value(0).toString().leftJustified(20, u' ');
        const qlonglong disp = qRound64(z.value(1).toDouble());
        // In the text search a disposition stays if its own text, activity or place matches, or if
        // one of its material lines did. The padding is taken off again to meet the form of the
        // noted keys.
        if (modus == 2 && !suchmuster().passt(text + taetigkeit + ort)
            && !mitArtikel.contains(vz::db::trimRight(auftrag) + u'|' + QString::number(disp)))
            continue;
        const QString nr = QString::number(disp).rightJustified(6, u' ');
        const QDate datum = z.value(2).toDate();
        // The cells follow the order of the headings; the last two fill the zero-width columns
        // that PreSort switches to.
        oleListbox->AddItem(QStringList{auftrag, nr, datum.toString(QStringLiteral("dd.MM.yyyy")), text, ort,
                                        taetigkeit, datum.toString(QStringLiteral("yyyyMMdd")), auftrag + nr}
                                .join(brk));
        ++n;
    }
    return n;
}

// The answer is the order in 20 characters and the disposition number in 6, the form that
// awartiau::Init() splits again. It rests on the padding done in the fill.
QString toauftdispaw::zeilenErgebnis(int zeile) const
{
    return oleListbox->CellText(zeile, 1) + oleListbox->CellText(zeile, 2);
}

// Frame of the lists over booking lines: three common columns, the list's own, then four common
// ones and two of width 0. The sort columns 13 and 14 used here and in the fill hold as long as a
// derived list brings exactly five headings of its own.
Buchungszeilenauswahl::Buchungszeilenauswahl(const QString &name, const QString &titel,
                                             const QStringList &tabellen, const QString &breiten,
                                             const QStringList &kopf, const QList<int> &tips)
    : frmauswahl(name)
{
    Auswahlbeschreibung b;
    b.name = name;
    b.titel = titel;
    b.programmname = QStringLiteral("toauftdispaw");
    b.tabellen = QStringList{QStringLiteral("auftdisp"), QStringLiteral("kund"), QStringLiteral("abam")} + tabellen;
    b.breiten = breiten;
    b.kopf = QStringList{QStringLiteral("Auftrag"), QStringLiteral("Disp."), QStringLiteral("Datum")} + kopf
             + QStringList{QStringLiteral("Text"), QStringLiteral("Auftraggeber"), QStringLiteral("Rechnung"),
                           QStringLiteral("Rg.-Datum"), QString(), QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Buchungen gefunden !");
    b.einzelZeigen = true;
    b.nurErsteZeile = true;
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt(tips);
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 2)
            oleListbox->SortNewColumn(14);
        else if (spalte == 3)
            oleListbox->SortNewColumn(13);
    });
}

// Outside modes 1 and 2 there is no pattern, and the list shows all lines of the period.
Suchmuster Buchungszeilenauswahl::musterBilden() const
{
    return modus == 1 || modus == 2 ? Suchmuster::ausSuchtext(modus, suchtext(), true) : Suchmuster();
}

// The derived lists say at which argument the date and the "from" mark stand; a negative
// abDatumStelle means the list has no such mark.
bool Buchungszeilenauswahl::Init()
{
    dDatum = alsDatum(argument(datumStelle));
    // without a date: every line from the start of the booking period on
    lAbDatum = !dDatum.isValid() || (abDatumStelle >= 0 && argument(abDatumStelle).toBool());
    if (!dDatum.isValid())
        dDatum = ProjektUmgebung().date(QStringLiteral("buchungsperiode"));
    // The derived list reads its own arguments here, ahead of the base Init(), since its query and
    // its messages depend on them.
    argumenteLesen();
    return frmauswahl::Init();
}

// Common fill of the derived lists: abfrage() supplies their columns, tables, conditions and
// order, and eigenes() turns their part of a row into cells and search texts. Everything else
// about a row is built here.
int Buchungszeilenauswahl::ListboxFuellen()
{
    oleListbox->ClearList();
    // By number, by name, or by the yyyyMMdd date in column 13 for the remaining modes.
    oleListbox->setSortColumn(modus == 1 || modus == 3 ? sortNummer : modus == 2 || modus == 4 ? sortName : 13);
    Abfrage a = abfrage();
    if (dDatum.isValid()) {
        // Condition and value both go to the front, so the date stays the first placeholder ahead
        // of whatever the derived list has bound. Lists without a "from" mark take the date as a
        // start.
        a.bedingungen.prepend(abDatumStelle >= 0 && !lAbDatum ? QStringLiteral("l.\"dispdat\" = ?")
                                                              : QStringLiteral("l.\"dispdat\" >= ?"));
        a.werte.prepend(dDatum);
    }
    // Keeps the WHERE clause valid when neither a date nor the derived list gives a condition.
    if (a.bedingungen.isEmpty())
        a.bedingungen << QStringLiteral("1 = 1");
    // The derived list's table must carry the alias l, since the joins and the date condition
    // refer to it. The twelve common columns stand first, and the list's own follow from position
    // 12.
    const auto zeilen = abfragen(
        QStringLiteral("SELECT l.\"auft_nr\", l.\"disp_nr\", l.\"dispdat\", d.\"text\", d.\"kund_nr\", k.\"name1\", "
                       "k.\"name2\", k.\"strasse\", o.\"bez\", o.\"bez2\", d.\"rgnr\", d.\"rgdat\", %1 FROM %2 "
                       "LEFT JOIN {auftdisp} d ON d.\"auft_nr\" = l.\"auft_nr\" AND d.\"disp_nr\" = l.\"disp_nr\" "
                       "LEFT JOIN {kund} k ON k.\"kund_nr\" = d.\"kund_nr\" "
                       "LEFT JOIN {abam} o ON o.\"abam_nr\" = d.\"abam_nr\" WHERE %3 ORDER BY %4")
            .arg(a.spalten, a.von, a.bedingungen.join(QStringLiteral(" AND ")), a.ordnung),
        a.werte);
    const QString brk = olelistbox::breakchar();
    // the capped lists show the share examined, the uncapped one a notice
    std::optional<Fuellfortschritt> fortschritt;
    if (a.hoechstzahl > 0)
        fortschritt.emplace(zeilen.size(), QStringLiteral(" durchsucht"), false);
    else
        bhWartenFenster(QStringLiteral("Buchungen werden gesucht"));
    int n = 0;
    for (const auto &z : zeilen) {
        // The answer is not used: unlike the list of dispositions, this fill does not stop early
        // on it.
        if (fortschritt)
            fortschritt->weiter();
        if (a.hoechstzahl > 0 && n == a.hoechstzahl) {
            glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\nEs können nur die ersten %1 "
                                     "Buchungen angezeigt werden.")
                          .arg(a.hoechstzahl));
            break;
        }
        // mid() cuts off the common columns, so eigenes() counts its own from 0.
        const Eigenes e = eigenes(z.mid(kEigene));
        const QString text = einzeilig(z.value(3), 300);
        // Mode 1 compares the number alone, mode 2 the list's own texts followed by the
        // disposition's text. Both are raised to upper case before the comparison.
        if (modus == 1 && !suchmuster().leer() && !suchmuster().passt(e.nummer.toUpper()))
            continue;
        if (modus == 2 && !suchmuster().leer() && !suchmuster().passt((e.texte + text).toUpper()))
            continue;
        const QString auftrag = z.value(0).toString().leftJustified(20, u' ');
        const QString nr = QString::number(qRound64(z.value(1).toDouble())).rightJustified(6, u' ');
        const QDate datum = alsDatum(z.value(2));
        const QString kunde = z.value(4).toString().trimmed();
        // The customer's two names and street; without a customer number, the two names of the
        // office from abam.
        const QString auftraggeber = kunde.isEmpty() ? verbunden(z, 8, 2) : verbunden(z, 5, 3);
        QStringList spalten{auftrag, nr, datum.toString(QStringLiteral("dd.MM.yyyy"))};
        // A line without an invoice date gets a blank cell, because an invalid date formats as
        // empty text.
        spalten << e.spalten << text << auftraggeber << vz::db::xTransform(z.value(10).toDouble(), u"##########")
                << alsDatum(z.value(11)).toString(QStringLiteral("dd.MM.yyyy"))
                << datum.toString(QStringLiteral("yyyyMMdd")) << auftrag + nr;
        oleListbox->AddItem(spalten.join(brk));
        ++n;
    }
    // Takes down the wait notice. It was opened just for the list without a limit, and for that
    // one the loop has no early way out.
    if (!fortschritt)
        bhWartenFenster(QString(), 0);
    return n;
}

// Names the disposition, not the line: two lines of the same disposition give the same answer.
QString Buchungszeilenauswahl::zeilenErgebnis(int zeile) const
{
    return oleListbox->CellText(zeile, 1) + oleListbox->CellText(zeile, 2);
}

toauftartiaw::toauftartiaw()
    : Buchungszeilenauswahl(QStringLiteral("toauftartiaw"), QStringLiteral("Auswahl Artikelbuchungen"),
                            {QStringLiteral("auftarti"), QStringLiteral("arti")},
                            QStringLiteral("110,50,75,90,200,70,90,90,200,200,80,75,0,0"),
                            {QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                             QStringLiteral("Einzelpreis"), QStringLiteral("Betrag")},
                            {1, 2, 4, 5})
{
    // Arguments 3 and 4 are taken by rent and fixed price, so the "from" mark stands at 5.
    abDatumStelle = 5;
}

// Depends on miete, which argumenteLesen() sets from the arguments.
QString toauftartiaw::nichtGefunden() const
{
    return miete ? QStringLiteral("Es wurden keine Mietbuchungen gefunden !") : Buchungszeilenauswahl::nichtGefunden();
}

void toauftartiaw::argumenteLesen()
{
    miete = argument(3).toBool();
    festpreis = argument(4).toBool();
    // Set on each opening for both cases, so that the title fits the list after a change of
    // argument.
    setWindowTitle(festpreis ? QStringLiteral("Auswahl Festpreise") : QStringLiteral("Auswahl Artikelbuchungen"));
}

Buchungszeilenauswahl::Abfrage toauftartiaw::abfrage() const
{
    Abfrage a;
    // eigenes() reads these columns by position 0 to 5; a change of order here has to be followed
    // there.
    a.spalten = QStringLiteral("l.\"arti_nr\", l.\"bez\", l.\"liefermenge\", l.\"eeinzelpreis\", r.\"bez\", r.\"text\"");
    a.von = QStringLiteral("{auftarti} l LEFT JOIN {arti} r ON r.\"arti_nr\" = l.\"arti_nr\"");
    // Kind 4 marks the fixed prices. Lines with an empty kind count as articles and need the NULL
    // test, because NULL <> 4 is not true and would drop them.
    a.bedingungen << (festpreis ? QStringLiteral("l.\"artiart\" = 4")
                                : QStringLiteral("(l.\"artiart\" IS NULL OR l.\"artiart\" <> 4)"));
    if (miete) {
        a.bedingungen << QStringLiteral("l.\"miete\" = ?");
        a.werte << true;
    } else {
        a.bedingungen << QStringLiteral("(l.\"miete\" IS NULL OR l.\"miete\" = ?)");
        a.werte << false;
    }
    // The date modes list day by day, the others by order.
    a.ordnung = modus >= 5 ? QStringLiteral("l.\"dispdat\", l.\"auft_nr\", l.\"disp_nr\", l.\"lfd_nr\"")
                           : QStringLiteral("l.\"auft_nr\", l.\"disp_nr\", l.\"lfd_nr\"");
    return a;
}

Buchungszeilenauswahl::Eigenes toauftartiaw::eigenes(const QList<QVariant> &z) const
{
    const double menge = z.value(2).toDouble();
    const double preis = z.value(3).toDouble();
    // Rounds to the cent: 2.5 times 3.333 is 8.3325, times 100 gives 833.25, rounded 833, so 8.33
    // is shown.
    const double betrag = std::round(menge * preis * 100.0) / 100.0;
    // The name shown is the one stored on the booking line, whereas the text search looks at name
    // and text of the article record (positions 4 and 5).
    return {{z.value(0).toString(), z.value(1).toString().trimmed(), vz::db::xTransform(menge, u"#####.##"),
             vz::db::xTransform(preis, u"###,###.#### "), vz::db::xTransform(betrag, u"###,###.## ")},
            z.value(0).toString().trimmed(),
            grossGetrimmt(z, {4, 5})};
}

// Reads no arguments beyond the base's date and keeps the base's sort columns.
toauftrechaw::toauftrechaw()
    : Buchungszeilenauswahl(QStringLiteral("toauftrechaw"), QStringLiteral("Auswahl Fremdrechnungsbuchungen"),
                            {QStringLiteral("auftrech"), QStringLiteral("lief")},
                            QStringLiteral("110,50,75,80,250,100,75,90,200,200,80,75,0,0"),
                            {QStringLiteral("Lieferant"), QStringLiteral("Name"), QStringLiteral("Rg.-Nr."),
                             QStringLiteral("Rg.-Dat."), QStringLiteral("Betrag")},
                            {1, 2, 4})
{
}

Buchungszeilenauswahl::Abfrage toauftrechaw::abfrage() const
{
    Abfrage a;
    // The aliases keep number and date of the supplier's invoice apart from the disposition's own
    // rgnr and rgdat, which the common part selects as well. name3 stands last so that both names
    // and the street lie side by side for verbunden().
    a.spalten = QStringLiteral("l.\"lief_nr\", f.\"name1\", f.\"name2\", f.\"strasse\", l.\"rgnr\" AS \"lrgnr\", l.\"rgdat\" AS \"lrgdat\", "
                               "l.\"ergbetrag\", f.\"name3\"");
    a.von = QStringLiteral("{auftrech} l LEFT JOIN {lief} f ON f.\"lief_nr\" = l.\"lief_nr\"");
    a.ordnung = QStringLiteral("l.\"auft_nr\", l.\"disp_nr\"");
    a.hoechstzahl = kHoechstzahl;
    return a;
}

Buchungszeilenauswahl::Eigenes toauftrechaw::eigenes(const QList<QVariant> &z) const
{
    // Search covers the supplier's number and all three names; the street is shown but not
    // searched, and name3 is searched but not shown.
    return {{z.value(0).toString(), verbunden(z, 1, 3), z.value(4).toString().trimmed(),
             alsDatum(z.value(5)).toString(QStringLiteral("dd.MM.yyyy")),
             vz::db::xTransform(z.value(6).toDouble(), u"###,###.##")},
            z.value(0).toString().trimmed(),
            grossGetrimmt(z, {0, 1, 2, 7})};
}

toauftfumaaw::toauftfumaaw()
    : Buchungszeilenauswahl(QStringLiteral("toauftfumaaw"), QStringLiteral("Auswahl Fahrzeug-/Maschinen-Buchungen"),
                            {QStringLiteral("auftfuma"), QStringLiteral("fuma")},
                            QStringLiteral("110,50,75,60,60,30,110,250,200,200,80,75,0,0"),
                            {QStringLiteral("Stunden"), QStringLiteral("km"), QStringLiteral("Art"),
                             QStringLiteral("Fahrzeug"), QStringLiteral("Bezeichnung")},
                            {1, 2, 5, 6})
{
    abDatumStelle = 4;
    // Hours, km and kind come first among the own columns, so the vehicle's number lands in column
    // 7 (3 common + 3 + 1) and its name in column 8.
    sortNummer = 7;
    sortName = 8;
}

void toauftfumaaw::argumenteLesen()
{
    // Trimmed and raised to upper case because abfrage() compares it with capital letters.
    satzart = argument(3).toString().trimmed().toUpper();
}

Buchungszeilenauswahl::Abfrage toauftfumaaw::abfrage() const
{
    Abfrage a;
    a.spalten = QStringLiteral("l.\"anzstd\", l.\"km\", l.\"satzart\", l.\"fuma_nr\", f.\"bez1\", f.\"bez2\", f.\"bez3\"");
    // Joined over kind and number together, so a number used in two kinds does not bring in the
    // wrong record.
    a.von = QStringLiteral("{auftfuma} l LEFT JOIN {fuma} f ON f.\"satzart\" = l.\"satzart\" AND f.\"fuma_nr\" = l.\"fuma_nr\"");
    // Any other text, an empty one included, sets no condition and lists all kinds.
    if (satzart == u"F" || satzart == u"M" || satzart == u"I") {
        a.bedingungen << QStringLiteral("l.\"satzart\" = ?");
        a.werte << satzart;
    }
    a.ordnung = QStringLiteral("l.\"auft_nr\", l.\"disp_nr\", l.\"fuma_nr\", l.\"satzart\", l.\"lfd_nr\"");
    a.hoechstzahl = kHoechstzahl;
    return a;
}

Buchungszeilenauswahl::Eigenes toauftfumaaw::eigenes(const QList<QVariant> &z) const
{
    // Column order as selected in abfrage(). Number search uses the vehicle number; text search
    // takes the number and the three names.
    return {{vz::db::xTransform(z.value(0).toDouble(), u"###.##  "), vz::db::xTransform(z.value(1).toDouble(), u"#,###  "),
             z.value(2).toString(), z.value(3).toString(), verbunden(z, 4, 3)},
            z.value(3).toString().trimmed(),
            grossGetrimmt(z, {3, 4, 5, 6})};
}

// List of staff bookings. Unlike the others it lets several rows be chosen and has its own date
// row, so that the user can fill it again without reopening it.
toauftpersaw::toauftpersaw() : frmauswahlneu(QStringLiteral("toauftpersaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toauftpersaw");
    b.neueBasis = true;
    b.titel = QStringLiteral("Auswahl Buchungen Mitarbeiter");
    b.programmname = QStringLiteral("toauftpersaw");
    b.tabellen = {QStringLiteral("auftpers"), QStringLiteral("auftdisp"), QStringLiteral("aart"), QStringLiteral("pers")};
    // Three columns have width 0: the running number, which zeilenErgebnis() needs, and the two
    // sort keys in columns 10 and 11.
    b.breiten = QStringLiteral("110,50,75,60,80,200,250,150,0,0,0");
    b.kopf = {QStringLiteral("Auftrag"), QStringLiteral("Disp."), QStringLiteral("Datum"), QStringLiteral("Stunden"),
              QStringLiteral("Pers.-Nr."), QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Tätigkeit"),
              QStringLiteral("Lfd."), QString(), QString()};
    b.mehrfach = true; // several bookings: their keys one after the other
    beschreibungSetzen(b);
    oleListbox->setTipstextinhalt({1, 2});
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 2)
            oleListbox->SortNewColumn(11);
        else if (spalte == 3)
            oleListbox->SortNewColumn(10);
    });
    auto *zeile = new QHBoxLayout;
    getDatumKalender = new getdatum(this);
    getDatumKalender->setObjectName(QStringLiteral("getDatumKalender"));
    getctrlAbDatum = new getkontroll(this);
    getctrlAbDatum->setObjectName(QStringLiteral("getctrlAbDatum"));
    getctrlAbDatum->setText(QStringLiteral("ab "));
    // Takes the focus by mouse click, so the Tab key passes over it.
    getctrlAbDatum->setFocusPolicy(Qt::ClickFocus);
    auto *aktualisieren = new QPushButton(QStringLiteral("&Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("butAktualisieren"));
    connect(aktualisieren, &QPushButton::clicked, this, &toauftpersaw::Aktualisieren);
    zeile->addWidget(getDatumKalender);
    zeile->addWidget(getctrlAbDatum);
    zeile->addWidget(aktualisieren);
    zeile->addStretch(1);
    // Position 0 puts the date row above everything the base form has laid out.
    if (auto *spalte = qobject_cast<QBoxLayout *>(layout()))
        spalte->insertLayout(0, zeile);
}

// Two arguments are enough here for ausSuchtext(), against three in the list of dispositions. From
// mode 5 on the search text is a date and gives no pattern.
Suchmuster toauftpersaw::musterBilden() const
{
    if (argumente().size() >= 2 && (modus == 1 || modus == 2))
        return Suchmuster::ausSuchtext(modus, suchtext(), true);
    if (suchtext().isEmpty() || modus >= 5)
        return {};
    QString muster = suchtext();
    if (modus == 2 && !muster.startsWith(u'*'))
        muster.prepend(u'*');
    return Suchmuster(muster);
}

// Keeps two dates apart: pdDatum is what the date field shows, dDatum is what the fill filters by.
// With fewer than three arguments and a mode below 5 no date filter applies, although a search
// text that reads as a date still appears in the field.
bool toauftpersaw::Init()
{
    lPers = argument(3).toBool();
    lAbDatum = argument(4).toBool();
    getctrlAbDatum->setChecked(lAbDatum);
    QDate pdDatum = alsDatum(argument(2));
    if (!pdDatum.isValid())
        pdDatum = alsDatum(suchtext());
    dDatum = argumente().size() >= 3 ? pdDatum : modus >= 5 ? alsDatum(suchtext()) : QDate();
    // Date modes without a search text start at the first of the current month, in the filter and
    // in the field alike.
    if (modus >= 5 && suchtext().trimmed().isEmpty()) {
        const QDate heute = vz::Clock::today();
        dDatum = QDate(heute.year(), heute.month(), 1);
        pdDatum = dDatum;
    }
    getDatumKalender->setDatum(pdDatum);
    // Reset before the base Init(), which runs the fill. A false answer with the mark set and no
    // rows means "nothing found"; the form then opens all the same and the user can pick another
    // date. With the mark unset the opening failed earlier and stays failed.
    m_gefuellt = false;
    if (frmauswahlneu::Init())
        return true;
    // no booking: the empty list shows, without a message
    return m_gefuellt && oleListbox->ListCount() == 0;
}

// Takes date and "from" mark from the controls and fills again; with an empty date the filter
// falls away. The first row is selected when there is one.
void toauftpersaw::Aktualisieren()
{
    lAbDatum = getctrlAbDatum->isChecked();
    dDatum = getDatumKalender->datum();
    neuFuellen();
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
}

int toauftpersaw::ListboxFuellen()
{
    // Set before the query, so Init() can see that the fill was reached even if no row comes back.
    m_gefuellt = true;
    oleListbox->ClearList();
    // Keeps the WHERE clause valid when no date is given.
    QStringList bedingungen{QStringLiteral("1 = 1")};
    QVariantList binds;
    if (dDatum.isValid()) {
        bedingungen << (lAbDatum ? QStringLiteral("p.\"dispdat\" >= ?") : QStringLiteral("p.\"dispdat\" = ?"));
        binds << dDatum;
    }
    const auto zeilen = abfragen(
        QStringLiteral("SELECT p.\"auft_nr\", p.\"disp_nr\", p.\"dispdat\", p.\"anzstd\", p.\"pers_nr\", m.\"name1\", "
                       "m.\"name2\", d.\"text\", a.\"bez\", p.\"lfd_nr\", d.\"dispdat\" AS \"ddat\", d.\"einsatzort\" "
                       "FROM {auftpers} p LEFT JOIN {auftdisp} d ON d.\"auft_nr\" = p.\"auft_nr\" AND d.\"disp_nr\" = p.\"disp_nr\" "
                       "LEFT JOIN {aart} a ON a.\"aart_nr\" = d.\"aart_nr\" "
                       "LEFT JOIN {pers} m ON m.\"pers_nr\" = p.\"pers_nr\" WHERE %1 ORDER BY %2")
            .arg(bedingungen.join(QStringLiteral(" AND ")),
                 dDatum.isValid() ? QStringLiteral("p.\"dispdat\", p.\"pers_nr\", p.\"auft_nr\", p.\"disp_nr\", p.\"lfd_nr\"")
                                  : QStringLiteral("p.\"auft_nr\", p.\"disp_nr\", p.\"pers_nr\", p.\"lfd_nr\"")),
        binds);
    // This list has a lower limit of its own, and its notice repeats the number as text.
    constexpr int kPersHoechstzahl = 30000;
    const QString brk = olelistbox::breakchar();
    // the share examined, and Escape ends the fill with the rows found so far
    Fuellfortschritt fortschritt(zeilen.size(), QStringLiteral(" gefunden"), true);
    int n = 0;
    for (const auto &z : zeilen) {
        if (!fortschritt.weiter())
            break;
        if (n == kPersHoechstzahl) {
            glMeldung(QStringLiteral("Ihre Suchabfrage ergab zuviele Treffer!\nEs können nur die ersten 30000 "
                                     "Buchungen angezeigt werden."));
            break;
        }
        // The query filters by the date of the staff line, this test by the date of its
        // disposition. With dDatum 5 March, a line of 5 March whose disposition is dated 4 March
        // is left out. Without a disposition date the line stays.
        const QDate dispDatum = alsDatum(z.value(10));
        if (dDatum.isValid() && dispDatum.isValid() && dispDatum < dDatum)
            continue;
        const QString name1 = z.value(5).toString().trimmed(), name2 = z.value(6).toString().trimmed();
        const QString taetigkeit = z.value(8).toString().trimmed();
        // The search sees up to 300 characters of the text, while the cell below gets 150.
        const QString text300 = einzeilig(z.value(7), 300), ort300 = einzeilig(z.value(11), 300);
        const QString auftrag = z.value(0).toString().leftJustified(20, u' ');
        const QString pers = z.value(4).toString().leftJustified(10, u' ');
        if (!suchmuster().leer()) {
            // lPers decides what the number search means: the staff number or the order number.
            if (modus == 1 && !suchmuster().passt((lPers ? pers : auftrag).trimmed().toUpper()))
                continue;
            if (modus == 2
                && !suchmuster().passt((lPers ? name1 + name2 + taetigkeit + ort300 + text300
                                              : text300 + name1 + name2 + taetigkeit + ort300)
                                           .toUpper()))
                continue;
        }
        const QString nr = QString::number(qRound64(z.value(1).toDouble())).rightJustified(6, u' ');
        const QDate datum = alsDatum(z.value(2));
        // Order, disposition, staff and running number are padded to 20, 6, 10 and 6 characters
        // for the key built in zeilenErgebnis().
        oleListbox->AddItem(QStringList{auftrag, nr, datum.toString(QStringLiteral("dd.MM.yyyy")),
                                        vz::db::xTransform(z.value(3).toDouble(), u"###.##  "), pers,
                                        name1 + QStringLiteral(", ") + name2, einzeilig(z.value(7), 150), taetigkeit,
                                        QString::number(qRound64(z.value(9).toDouble())).rightJustified(6, u' '),
                                        datum.toString(QStringLiteral("yyyyMMdd")), auftrag + nr}
                                .join(brk));
        ++n;
    }
    return n;
}

// One key is 20 + 6 + 10 + 6 = 42 characters long. As several chosen rows are strung together
// without a separator, a reader can part them only by this fixed length, so the paddings in the
// fill must not change on their own.
QString toauftpersaw::zeilenErgebnis(int zeile) const
{
    return oleListbox->CellText(zeile, 1) + oleListbox->CellText(zeile, 2) + oleListbox->CellText(zeile, 5)
           + oleListbox->CellText(zeile, 9);
}

// Enters the five lists under the names their constructors use. Buchungszeilenauswahl is left out,
// being just the base of three of them.
void buchungAuswahlAnmelden()
{
    vz::kl::auswahlAnmelden<toauftpersaw>(QStringLiteral("toauftpersaw"));
    vz::kl::auswahlAnmelden<toauftdispaw>(QStringLiteral("toauftdispaw"));
    vz::kl::auswahlAnmelden<toauftartiaw>(QStringLiteral("toauftartiaw"));
    vz::kl::auswahlAnmelden<toauftrechaw>(QStringLiteral("toauftrechaw"));
    vz::kl::auswahlAnmelden<toauftfumaaw>(QStringLiteral("toauftfumaaw"));
}
