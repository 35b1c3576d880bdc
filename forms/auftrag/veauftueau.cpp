/*
 * Shows one order with its client, places, budget, offer and bookings, on request also its plans
 * and earlier years, and starts the actions on it. The constructor builds the header and pages 1
 * and 2; Init then reads the order row into m_kopf, and the methods that fill the pages work from
 * that copy. The lists of pages 3 and 4 come into being when their page is first shown. Display
 * goes by plain statements on the form's session, while actions that change data first have
 * tabellenOeffnen open the buffered tables. The library functions that take no session argument
 * run inside a CurrentSessionScope.
 */
#include "forms/auftrag/veauftueau.h"

#include "forms/auftrag/listenhilfen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/auftragutil/auftragstatus.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/dictionary/angebotdictionary.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <memory>

namespace {

using vz::auftrag::Leistungsfilter;

// Stands in place of a name whose key has no row or whose query failed. An empty key usually shows
// nothing instead, so a key pointing nowhere can be told from one never entered.
const QString kFehlt = QStringLiteral("<<<<< FEHLT!!! >>>>>");
// The two steps of the limit warning in zahlenZeigen: light red for mark 1, full red for mark 2.
// The full red also colours the captions of the fixed prices in Init.
const QColor kHellrot(255, 128, 128);
const QColor kRot(255, 0, 0);

using vz::auftrag::tabelle;

// A display field: sunken, never focused.
QLabel *anzeige(QWidget *eltern, const char *name, int x, int y, int w, int h = 20)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setFocusPolicy(Qt::NoFocus);
    l->setGeometry(x, y, w, h);
    return l;
}

// The parent owns the label, so callers that never touch it again can drop the returned pointer.
QLabel *beschriftung(QWidget *eltern, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(x, y, w, 20);
    return l;
}

// A display field for an amount, right-aligned, with its caption (named as
// the field with "lab" for "say": sayFes, labFes).
QLabel *betragsfeld(QWidget *eltern, const char *name, const QString &text, int x, int y)
{
    // The caption takes 110 pixels and the field starts 2 further on, so one pair covers x to x +
    // 242; a second column on the same line has to start beyond that.
    QLabel *l = beschriftung(eltern, text, x, y, 110);
    // The prefix is cut by length, so a field name must begin with three letters of prefix.
    // say2Fes gives lab2Fes, and Init looks the captions up by just these names.
    l->setObjectName(QStringLiteral("lab") + QLatin1String(name).mid(3));
    QLabel *f = anzeige(eltern, name, x + 112, y, 130);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

// A date that is not set gives an empty text, so its field or cell stays blank.
QString tag(const QDate &d)
{
    return d.isValid() ? vz::xbildDate(d) : QString();
}

// Every form a date of the lists can take, digit by digit: the widest of them is the widest date.
QStringList datumsformen()
{
    // One text for each digit: '3' becomes ten threes with points put at positions 2 and 5,
    // "33.33.3333". All ten are needed because the digits may differ in width in a proportional
    // font.
    QStringList out;
    for (char z = '0'; z <= '9'; ++z)
        out << QString(10, QLatin1Char(z)).replace(2, 1, QLatin1Char('.')).replace(5, 1, QLatin1Char('.'));
    return out;
}

// The texts of the disposition statuses (setting `dispstati`, a text and its number in turn) and of none.
QStringList statustexte()
{
    QStringList out{QStringLiteral("Kein Status")};
    const QStringList teile = ProjektUmgebung().text(QStringLiteral("dispstati")).split(u',');
    // Reads the parts in pairs and keeps the first of each: "offen,1,fertig,2" gives "offen" and
    // "fertig". The test on i + 1 drops a last text without a number, and an empty setting leaves
    // just "Kein Status".
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        out << teile.at(i);
    return out;
}

// Each column at least as wide as its values ask in the list's font (a column designed wider keeps its width).
void spaltenFuerWerte(olelistbox *liste, std::initializer_list<std::pair<int, QStringList>> spalten)
{
    for (const auto &[spalte, werte] : spalten)
        liste->setColumnWidth(spalte, std::max(liste->ColumnWidth(spalte), liste->textSpaltenbreite(werte)));
}

// Changes the text colour in a copy of the label's palette and leaves its other colours as they
// were.
void farbe(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// Sets the weight both ways, so a call with false takes an earlier highlight back.
void fett(QLabel *l, bool an)
{
    QFont f = l->font();
    f.setBold(an);
    l->setFont(f);
}

// One test function for the whole process, shared by all instances of the form. It is empty until
// setEscapeTest has run, and calling an empty std::function throws, so a caller must check it
// first as ListPlanFuellen does.
std::function<bool(int)> &escapeTest()
{
    static std::function<bool(int)> t;
    return t;
}

// The number and the name of a key found, "" for an empty key, the marker
// when not found.
QString nummerUndName(vz::db::Session &s, const QString &sql, const QVariant &schluessel, bool leer)
{
    // The caller decides what counts as empty, because that depends on the kind of key: an empty
    // text for the cost centre, 0 for the district.
    if (leer)
        return QString();
    // The statement must take the key as its one parameter and select the number first and the
    // name second. A failed statement is treated like a missing row.
    const auto r = s.query(vz::db::Query(sql, {schluessel}));
    if (!r || r->rows.isEmpty())
        return kFehlt;
    return r->rows.front().value(0).toString().trimmed() + QStringLiteral(" - ")
           + r->rows.front().value(1).toString().trimmed();
}

} // namespace

// Replaces the test for every instance of the form; an empty function switches it off again.
void veauftueau::setEscapeTest(std::function<bool(int)> test)
{
    escapeTest() = std::move(test);
}

// Builds and connects the widgets but reads no order: auftNr and seite are just kept for Init. The
// page counts from 1, and an order number left empty makes kopfLesen take the first order.
veauftueau::veauftueau(const QString &auftNr, int seite, QWidget *parent)
    : frmbasisform(QStringLiteral("veauftueau"), parent), m_auftNr(auftNr), m_seite(seite)
{
    setObjectName(QStringLiteral("veauftueau"));
    setWindowTitle(QStringLiteral("Auftrag / Leistungsübersicht"));
    setModal(true);
    // The opening reads by statement; of the form's tables only `budg` opens
    // with it (the form's session). The header, bookings, plans and request
    // tables of the status actions open when the first of them runs, the
    // tables of the booking deletion when a deletion runs (tabellenOeffnen).
    DataEnvironment().cursors() = {tabelle("budg", "budg", "")};

    // the header
    labAuftArt = new QLabel(this);
    labAuftArt->setObjectName(QStringLiteral("labAuftArt"));
    labAuftArt->setGeometry(10, 10, 60, 20);
    fett(labAuftArt, true);
    sayAuft_Nr = anzeige(this, "sayAuft_Nr", 72, 10, 160);
    beschriftung(this, QStringLiteral("angelegt am"), 245, 10, 75);
    sayDatum = anzeige(this, "sayDatum", 322, 10, 80);
    beschriftung(this, QStringLiteral("angelegt von"), 415, 10, 80);
    txtcboUser_nr = anzeige(this, "txtcboUser_nr", 497, 10, 180);
    beschriftung(this, QStringLiteral("Arb. Erledigt"), 690, 10, 80);
    sayArbErledigt = anzeige(this, "sayArbErledigt", 772, 10, 80);
    beschriftung(this, QStringLiteral("erledigt am"), 865, 10, 70);
    sayErledigtAm = anzeige(this, "sayErledigtAm", 937, 10, 80);

    beschriftung(this, QStringLiteral("Status Auftrag"), 10, 36, 90);
    getcboKopfStatus = anzeige(this, "getcboKopfStatus", 102, 36, 130, 22);
    beschriftung(this, QStringLiteral("Rechnungsart"), 245, 36, 85);
    getcboRgArt = anzeige(this, "getcboRgArt", 332, 36, 160, 22);
    beschriftung(this, QStringLiteral("Verrechnungssatz"), 500, 36, 110);
    getcboWieSatz = anzeige(this, "getcboWieSatz", 612, 36, 90, 22);
    beschriftung(this, QStringLiteral("Betrieb"), 712, 36, 48);
    txtcboFirm_nr = anzeige(this, "txtcboFirm_nr", 762, 36, 160, 22);
    sayspnBuchJahr = anzeige(this, "sayspnBuchJahr", 937, 36, 80, 22);
    labEhst = beschriftung(this, vz::kl::installationsWort("labEhst", "Einnahme-Hhst."), 10, 62, 100);
    labEhst->setObjectName(QStringLiteral("labEhst"));
    sayEHhst = anzeige(this, "sayEHhst", 112, 62, 380);
    edtAuft_text = new QPlainTextEdit(this);
    edtAuft_text->setObjectName(QStringLiteral("edtAuft_text"));
    edtAuft_text->setReadOnly(true);
    edtAuft_text->setGeometry(505, 62, 512, 44);

    // the row of buttons
    int x = 10;
    // Places a button at the running x and moves x on by 104, which is 100 of width and 4 of gap.
    // The order of the calls is therefore the order in the row: 10, 114, 218 and so on. It is also
    // the tab order, which Qt takes from the order of creation.
    const auto knopf = [this, &x](const char *name, const char *caption, const char *tip, std::function<void()> tun) {
        auto *k = new cmdbutton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(QString::fromUtf8(caption));
        k->setToolTip(QString::fromUtf8(tip));
        k->setGeometry(x, 114, 100, 26);
        x += 104;
        // The action is captured by value, because the button keeps the handler long after this
        // call and its parameters are gone.
        k->setClick([tun](bool) { tun(); });
        return k;
    };
    // The numbers handed to aktion are the case labels of its switch; a new button needs a case
    // there, or its click does nothing.
    butRechnung = knopf("butRechnung", "\\<Rechnung", "Rechnung für diesen Auftrag erstellen", [this] { aktion(6); });
    butKennzahl = knopf("butKennzahl", "\\<Kennzahlen", "Kennzahlen ändern", [this] { aktion(2); });
    butUmbuAlles = knopf("butUmbuAlles", "\\<Alle umbuchen", "Alle Buchungen umbuchen", [this] { aktion(31); });
    butumbuListe = knopf("butumbuListe", "\\<Umbuchen", "Umbuchen der Buchungen die mit STRG Taste markiert wurden",
                         [this] { aktion(32); });
    butDelete = knopf("butDelete", "\\<Löschen", "Löschen markierte Buchung", [this] { aktion(3); });
    butDeleteAlle = knopf("butDeleteAlle", "Alle L\\<öschen", "Löschen markierte Buchung", [this] { aktion(30); });
    Cmdhelp = new cmdhelp(this);
    Cmdhelp->setObjectName(QStringLiteral("Cmdhelp"));
    Cmdhelp->setDokument(QStringLiteral("04_Auftrag.pdf"));
    // After six buttons x stands at 634, so the help button sits at 644, set off from the row by
    // an extra gap.
    Cmdhelp->setGeometry(x + 10, 112, 32, 30);
    butZurueck = knopf("butZurueck", "\\<Zurück", "", [this] { Verlassen(); });
    // The helper would put this button at 634, under the help button. The move takes it to the
    // right edge, where it ends at 1017 like the header fields above it.
    butZurueck->move(917, 114);

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 148, 1010, 470);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    // Init tints this page through the Window colour of its palette, and a plain child QWidget
    // paints that colour only with this flag set.
    Page1->setAutoFillBackground(true);
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Page3 = new QWidget;
    Page3->setObjectName(QStringLiteral("Page3"));
    Page4 = new QWidget;
    Page4->setObjectName(QStringLiteral("Page4"));
    Pageframe1->addTab(Page1, QStringLiteral("Auftrag"));
    Pageframe1->addTab(Page2, QStringLiteral("Leistungen"));
    Pageframe1->addTab(Page3, QStringLiteral("Planung"));
    // The dashes are a placeholder: Init gives the tab its real caption and enables it where the
    // installation has the previous years, and disables it elsewhere.
    Pageframe1->addTab(Page4, QStringLiteral(" -----"));

    // page 1: client and places
    auto *fraKunde = new QGroupBox(QStringLiteral(" Auftraggeber "), Page1);
    fraKunde->setGeometry(8, 8, 480, 150);
    sayKund_Nr = anzeige(fraKunde, "sayKund_Nr", 10, 22, 90);
    sayName = anzeige(fraKunde, "sayName", 105, 22, 365);
    sayStrasse = anzeige(fraKunde, "sayStrasse", 105, 46, 365);
    sayOrt = anzeige(fraKunde, "sayOrt", 105, 70, 365);
    beschriftung(fraKunde, QStringLiteral("Ansprechpartner"), 6, 96, 99);
    sayAnsprech1 = anzeige(fraKunde, "sayAnsprech1", 105, 96, 365);
    sayAnsprech2 = anzeige(fraKunde, "sayAnsprech2", 105, 120, 365);

    auto *fraOrte = new QGroupBox(Page1);
    fraOrte->setGeometry(8, 164, 480, 140);
    labUhst = beschriftung(fraOrte, vz::kl::installationsWort("labUhst", "Ausgabe-Hhst."), 10, 12, 95);
    labUhst->setObjectName(QStringLiteral("labUhst"));
    sayUhst = anzeige(fraOrte, "sayUhst", 105, 12, 365);
    beschriftung(fraOrte, vz::kl::installationsWort("labKost", "Kostenstelle"), 10, 36, 95);
    sayKost = anzeige(fraOrte, "sayKost", 105, 36, 365);
    beschriftung(fraOrte, vz::kl::installationsWort("labObje", "Objekt"), 10, 60, 95);
    sayObje = anzeige(fraOrte, "sayObje", 105, 60, 365);
    beschriftung(fraOrte, QStringLiteral("Strasse"), 10, 84, 95);
    sayStra = anzeige(fraOrte, "sayStra", 105, 84, 365);
    beschriftung(fraOrte, QStringLiteral("Ort"), 10, 108, 95);
    sayOrts = anzeige(fraOrte, "sayOrts", 105, 108, 365);

    auto *fraLeistungen = new QGroupBox(QStringLiteral(" Leistungen "), Page1);
    fraLeistungen->setGeometry(500, 8, 490, 230);
    sayPers = betragsfeld(fraLeistungen, "sayPers", QStringLiteral("Personal"), 10, 20);
    labStunden = beschriftung(fraLeistungen, QStringLiteral("(Stunden:)"), 256, 20, 200);
    labStunden->setObjectName(QStringLiteral("labStunden"));
    sayFuma = betragsfeld(fraLeistungen, "sayFuma", QStringLiteral("Fuhr./Maschinen"), 10, 44);
    sayMat = betragsfeld(fraLeistungen, "sayMat", QStringLiteral("Material"), 10, 68);
    sayFre = betragsfeld(fraLeistungen, "sayFre", QStringLiteral("Fremdleist."), 10, 92);
    sayFes = betragsfeld(fraLeistungen, "sayFes", QStringLiteral("Festpreis"), 10, 116);
    sayZus = betragsfeld(fraLeistungen, "sayZus", QStringLiteral("Zuschläge"), 10, 140);
    sayGesamt = betragsfeld(fraLeistungen, "sayGesamt", QStringLiteral("Gesamt"), 10, 170);
    sayFakturiert = betragsfeld(fraLeistungen, "sayFakturiert", QStringLiteral("davon fakturiert"), 10, 194);
    labNachkalkuliert = beschriftung(fraLeistungen, QString(), 256, 170, 230);
    labNachkalkuliert->setObjectName(QStringLiteral("labNachkalkuliert"));
    labNachkalkuliert->hide();

    auto *fraBudget = new QGroupBox(QStringLiteral(" Budget "), Page1);
    fraBudget->setToolTip(QStringLiteral("Budget für HHST/KST je nach Verfahren"));
    fraBudget->setGeometry(8, 310, 480, 80);
    sayAnsatz1 = betragsfeld(fraBudget, "sayAnsatz1", QStringLiteral("Ansatz 1"), 10, 20);
    sayRest1 = anzeige(fraBudget, "sayRest1", 340, 20, 130);
    beschriftung(fraBudget, QStringLiteral("Rest 1"), 256, 20, 80);
    sayAnsatz2 = betragsfeld(fraBudget, "sayAnsatz2", QStringLiteral("Ansatz 2"), 10, 46);
    sayRest2 = anzeige(fraBudget, "sayRest2", 340, 46, 130);
    beschriftung(fraBudget, QStringLiteral("Rest 2"), 256, 46, 80);
    // The two rests are plain display fields, because their captions sit closer than betragsfeld
    // would put them, so they get the alignment of an amount here.
    for (QLabel *l : {sayRest1, sayRest2})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *fraAngebot = new QGroupBox(QStringLiteral(" Angebot "), Page1);
    fraAngebot->setGeometry(500, 244, 490, 80);
    beschriftung(fraAngebot, QStringLiteral("Angebot Nr.:"), 10, 20, 80);
    sayAngeNr = anzeige(fraAngebot, "sayAngeNr", 92, 20, 80);
    beschriftung(fraAngebot, QStringLiteral("vom"), 185, 20, 30);
    sayAngeDatum = anzeige(fraAngebot, "sayAngeDatum", 217, 20, 80);
    sayAngeBetrag = betragsfeld(fraAngebot, "sayAngeBetrag", QStringLiteral("Betrag Brutto"), 10, 46);

    fraLimit = new QGroupBox(QStringLiteral(" Limit "), Page1);
    fraLimit->setObjectName(QStringLiteral("fraLimit"));
    fraLimit->setToolTip(QStringLiteral("Auftragslimit"));
    fraLimit->setGeometry(500, 330, 490, 56);
    sayLimit = betragsfeld(fraLimit, "sayLimit", QStringLiteral("Betrag"), 10, 22);
    labProzent = beschriftung(fraLimit, QStringLiteral("Prozent "), 256, 22, 60);
    labProzent->setObjectName(QStringLiteral("labProzent"));
    sayProzent = anzeige(fraLimit, "sayProzent", 320, 22, 80);
    sayProzent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // No caption is set here: abschlussknopf chooses it together with the enabled state, depending
    // on the status of the order.
    butAbschliessen = new cmdbutton(Page1);
    butAbschliessen->setObjectName(QStringLiteral("butAbschliessen"));
    butAbschliessen->setToolTip(QStringLiteral("abschließen Einzelauftrag"));
    butAbschliessen->setGeometry(8, 400, 180, 28);
    butAbschliessen->setClick([this](bool) { abschliessenFreigeben(); });

    // page 2: the bookings
    oleListbox = vz::auftrag::listeAnlegen(
        Page2, QStringLiteral("42,68,120,65,42,72,72,72,72,66,66,66,48,68,42,0"),
        {QStringLiteral("Disp."), QStringLiteral("Datum"), QStringLiteral("Tätigkeit"), QStringLiteral("Menge"),
         QStringLiteral("Std."), QStringLiteral("Status"), QStringLiteral("Personal"), QStringLiteral("Fahrzeuge"),
         QStringLiteral("Material"), QStringLiteral("Fremd"), QStringLiteral("Festpreis"), QStringLiteral("Zuschl."),
         QStringLiteral("Rg.Nr."), QStringLiteral("Rg.Datum"), QStringLiteral("Plan"), QString()});
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // Needed for moving several bookings at once: aktion(32) collects the marked rows. Deleting
    // and the details work on the current row alone, whatever else is marked.
    oleListbox->setMultiSelect(true);
    oleListbox->setGeometry(5, 5, 995, 340);
    for (int z : {ZDisp, ZStunden, ZPers, ZFuma, ZMat, ZFre, ZFes, ZZus, ZRgnr, ZPlan})
        oleListbox->setColumnAlignment(z, Qt::AlignRight);
    // The last column has width 0 and holds the date as year, month and day, so comparing it as
    // text gives the order in time. The visible texts would put 01.02.2024 before 31.01.2024.
    oleListbox->setColumnType(ZDatumSort, olelistbox::Spaltenart::Text);
    // Sorting by the visible date is passed on to the hidden sort column.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == ZDatum)
            oleListbox->SortNewColumn(ZDatumSort);
    });
    // Page 2 repeats the totals of page 1 in fields of its own. zahlenZeigen fills both sets from
    // the same sums, so a total added on one page has to be entered in its table as well.
    say2Pers = betragsfeld(Page2, "say2Pers", QStringLiteral("Personal"), 5, 352);
    say2Fuma = betragsfeld(Page2, "say2Fuma", QStringLiteral("Fzg.-Kosten"), 5, 376);
    say2Mat = betragsfeld(Page2, "say2Mat", QStringLiteral("Mat.-Kosten"), 5, 400);
    say2Fre = betragsfeld(Page2, "say2Fre", QStringLiteral("Fremdkosten"), 255, 352);
    say2Fes = betragsfeld(Page2, "say2Fes", QStringLiteral("Festpreis"), 255, 376);
    say2Zus = betragsfeld(Page2, "say2Zus", QStringLiteral("Zuschläge"), 255, 400);
    say2Stunden = betragsfeld(Page2, "say2Stunden", QStringLiteral("Stunden"), 505, 352);
    say2Stunden->setToolTip(QStringLiteral("Stunden Mitarbeiter"));
    say2Angebot = betragsfeld(Page2, "say2Angebot", QStringLiteral("Angebot"), 505, 376);
    say2Gesamt = betragsfeld(Page2, "say2Gesamt", QStringLiteral("Gesamt"), 755, 352);
    say2Fakturiert = betragsfeld(Page2, "say2Fakturiert", QStringLiteral("davon fakturiert"), 755, 376);

    // pages 3 and 4 are built when first shown
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) { rechtsklick(oleListbox, zeile); });
    connect(oleListbox, &olelistbox::DblClick, this, [this] { details(oleListbox, oleListbox->ListIndex()); });
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int seite) { seiteAufbauen(seite); });
    // the six buttons act on page 2 only
    connect(Pageframe1, &QTabWidget::currentChanged, this,
            [this](int seite) { knoepfeSetzen(seite == 1 && oleListbox->ListCount() > 0); });

    resize(1030, 628);
}

// The base class deletes the child widgets after this body, when the members of this class are
// already gone. A currentChanged sent as the tabs disappear would then reach seiteAufbauen on a
// half-destroyed form.
veauftueau::~veauftueau()
{
    // the pages go with the tab frame: no page is built on the way out
    Pageframe1->disconnect(this);
}

namespace {

// Describes one cursor to open. Alias and source differ where a table is opened a second time,
// such as `budgauftkopf` on auftkopf and `mtpers` on pers, so that both uses have a cursor of
// their own.
struct Tabelle {
    const char *alias, *quelle, *tag;
    // Table buffering unless an entry says otherwise. `info` is the one entry without buffering,
    // and updateTables leaves such cursors out.
    vz::db::Buffering puffer = vz::db::Buffering::Table;
};

// The tables of the status actions and the budget, in the order of the set;
// `budg` opens with the form.
const Tabelle kStatustabellen[] = {
    {"auftkopf", "auftkopf", "auftkopf_1"}, {"auftdisp", "auftdisp", "auftdisp_1"},
    {"budg", "budg", ""},                   {"budgauftkopf", "auftkopf", "auftkopf_1"},
    {"auftplan", "auftplan", "auftplan_1"}, {"auft", "auft", "auft_1"},
};

// The tables bhDispositionLoeschen works on: the booking's lines, the vehicle
// cost ledger, the persons' time values and balances, stock and catalogue.
const Tabelle kLoeschtabellen[] = {
    {"auftpers", "auftpers", "auftpers_1"}, {"auftfuma", "auftfuma", "auftfuma_1"},
    {"auftarti", "auftarti", "auftarti_1"}, {"auftrech", "auftrech", "auftrech_1"},
    {"fumakost", "fumakost", "fumakost_1"}, {"zeitwert", "zeitwert", "zeitwert_1"},
    {"pers", "pers", "pers_1"},             {"mtpers", "pers", "pers_1"},
    {"zktosumm", "zktosumm", "zktosumm_1"}, {"zpla", "zpla", "zpla_1"},
    {"ztag", "ztag", "ztag_1"},             {"zmod", "zmod", "zmod_1"},
    {"zmodtage", "zmodtage", "zmodtage_1"}, {"zkal", "zkal", "zkal_1"},
    {"artibest", "artibest", "artibest_1"}, {"arti", "arti", ""},
    {"karb", "karb", ""},                   {"aart", "aart", "aart_1"},
    {"fuma", "fuma", "fuma_1"},             {"lobe", "lobe", "lobe_1"},
    {"fumavesa", "fumavesa", "fumavesa_1"}, {"artieinh", "artieinh", "artieinh_1"},
    {"info", "info", "", vz::db::Buffering::None},
};

} // namespace

std::optional<QStringList> veauftueau::updateTables() const
{
    // the status actions' tables (open when the first action runs), then
    // every other open buffered cursor
    QStringList out;
    // These names are reported even before the tables are open, so the answer for them does not
    // depend on whether an action has run.
    for (const Tabelle &t : kStatustabellen)
        out.append(QString::fromLatin1(t.alias));
    // `budg` is in the status set and also open from the start; the test on the names collected so
    // far keeps it from being listed twice.
    for (const vz::db::CursorObject &c : DataEnvironment().cursors())
        if (c.buffering != vz::db::Buffering::None && !out.contains(c.name))
            out.append(c.name);
    return out;
}

// Makes sure the tables of an action are open and returns whether the action may go on. The status
// set is opened in any case, the deletion set just with loeschen. Later calls find both there and
// return at once, so each action can call this without asking first.
bool veauftueau::tabellenOeffnen(bool loeschen)
{
    QList<vz::db::CursorObject> &cursors = DataEnvironment().cursors();
    // Looks at the list of cursor descriptions and not at the session, so an entry counts as open
    // from the moment it is appended. That is why a failed opening has to take its entries out
    // again.
    const auto offen = [&cursors](const char *name) {
        return std::any_of(cursors.cbegin(), cursors.cend(),
                           [name](const vz::db::CursorObject &c) { return c.name == QLatin1String(name); });
    };
    // One table stands for its whole set: `auftkopf` for the status tables, `auftpers` for the
    // deletion tables. This holds because a set is appended as a whole and removed as a whole.
    // `budg` could not serve as the sign, being open from the start.
    const bool status = !offen("auftkopf");
    const bool loeschtabellen = loeschen && !offen("auftpers");
    if (!status && !loeschtabellen)
        return true;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const qsizetype vorher = cursors.size();
    // the tables of a set not open yet (`budg` is)
    const auto dazu = [&](const auto &satz) {
        for (const Tabelle &t : satz)
            if (!offen(t.alias))
                cursors += tabelle(t.alias, t.quelle, t.tag, t.puffer);
    };
    if (status)
        dazu(kStatustabellen);
    if (loeschtabellen)
        dazu(kLoeschtabellen);
    const vz::db::Status st = DataEnvironment().openTables();
    if (!st) {
        // Cuts the list back to its length before this call. If the entries stayed, the next call
        // would take the tables for open and let an action run without them.
        cursors.resize(vorher);
        glDatenfehler(st.error());
        return false;
    }
    // the header's cursor stands on the order, the selected alias is `auftkopf`
    if (status) {
        // Done just once, when the status set is opened, and just for an order that was found. A
        // failed seek is reported, and the call still returns true because the tables are open.
        if (vz::db::Cursor *kopf = sitzung->cursor(QStringLiteral("auftkopf")); kopf && m_kopf.gefunden)
            if (const auto r = kopf->seek(m_kopf.nr); !r)
                glDatenfehler(r.error());
    }
    (void)sitzung->select(QStringLiteral("auftkopf"));
    return true;
}

// Parses the picture anew at each call, which suits single fields. The list fills keep an
// mtZahlbildform instead, so that hundreds of cells share one parsed picture.
QString veauftueau::bild(double v) const
{
    return mtZahlbild(v, vz::auftrag::geldbild());
}

// A setting that holds no date turns into an invalid QDate and not into an error; ListVJFuellen
// tests for that and falls back to the current year.
vz::auftrag::Filterstichtage veauftueau::stichtage() const
{
    projektumgebung &env = ProjektUmgebung();
    return {env.value(QStringLiteral("vorjahr")).toDate(), env.value(QStringLiteral("aktujahr")).toDate(),
            vz::Clock::today()};
}

// The braces fill the result by position, so number, rate and kind have to keep this order.
vz::auftrag::Auftragsart veauftueau::auftragsart() const
{
    return {m_kopf.nr, m_kopf.wiesatz, m_kopf.typ};
}

// Replaces m_kopf as a whole. The reset comes first, so without a session, after a failed
// statement or without a match, gefunden is false and no value of an earlier order remains.
// Nothing is displayed here; kopfZeigen and the page methods do that.
void veauftueau::kopfLesen(const QString &nr)
{
    m_kopf = {};
    const auto s = datensitzung();
    if (!s)
        return;
    // one statement: the order of the number (as a seek under auftkopf_1
    // finds it: exactly or, with setexact off, the first beginning with it),
    // without a number the first order in record order
    static const QString felder = QStringLiteral(
        "\"auft_nr\", \"text\", \"auft_text\", \"user_nr\", \"firm_nr\", \"rgart\", \"anzeige\", \"ehst_nr\", "
        "\"uhst_nr\", \"uhst_nrmat\", \"abam_nr\", \"kund_nr\", \"kost_nr\", \"obje_nr\", \"stra_nr\", \"orts_nr\", "
        "\"anfrage_nr\", \"angekopf_nr\", \"datum\", \"erldat\", \"datarberl\", \"kz\", \"typ\", \"wiesatz\", "
        "\"status\", \"buchjahr\", \"auftlimit\"");
    const QString gesucht = vz::db::trimRight(nr.trimmed());
    // With exact on, the number must match in full. With it off, the statement fetches the
    // smallest number not below the one sought, and the test after the query decides whether it
    // counts as a match.
    const bool genau = s->settings().exact;
    vz::db::Query q;
    if (gesucht.isEmpty())
        q = vz::db::Query(QStringLiteral("SELECT %1 FROM {auftkopf} ORDER BY \"vz_recno\" LIMIT 1").arg(felder));
    else if (genau)
        q = vz::db::Query(QStringLiteral("SELECT %1 FROM {auftkopf} WHERE \"auft_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1")
                              .arg(felder),
                          {gesucht});
    else
        q = vz::db::Query(QStringLiteral("SELECT %1 FROM {auftkopf} WHERE \"auft_nr\" >= ? ORDER BY \"auft_nr\", "
                                         "\"vz_recno\" LIMIT 1")
                              .arg(felder),
                          {gesucht});
    const auto r = s->query(q);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    // The positions follow the column order in `felder`. A new column belongs at the end there,
    // because one put in between would shift every index after it without any error.
    const QList<QVariant> &z = r->rows.front();
    const auto t = [&z](int i) { return z.value(i).toString().trimmed(); };
    // Searching "12" among "119", "1234" and "13" brings "1234", which begins with it and is
    // taken. Without "1234" the statement would bring "13", which is turned down here, and the
    // order counts as not found.
    if (!gesucht.isEmpty() && !genau && !vz::db::trimRight(z.value(0).toString()).startsWith(gesucht))
        return;
    Kopf &k = m_kopf;
    k.gefunden = true;
    k.nr = t(0);
    k.text = t(1);
    // Taken over untrimmed, unlike the short texts, because it fills a text box of several lines.
    k.auftText = z.value(2).toString();
    k.userNr = t(3);
    k.firmNr = t(4);
    k.rgart = t(5);
    k.anzeige = t(6);
    k.ehst = t(7);
    k.uhst = t(8);
    k.uhstMat = t(9);
    k.abam = t(10);
    k.kund = t(11);
    k.kost = t(12);
    k.obje = t(13);
    k.stra = t(14);
    k.orts = z.value(15).toLongLong();
    k.anfrage = z.value(16).toLongLong();
    k.angebot = z.value(17).toLongLong();
    k.datum = z.value(18).toDate();
    k.erldat = z.value(19).toDate();
    k.arbErl = z.value(20).toDate();
    k.kz = z.value(21).toBool();
    k.typ = z.value(22).toBool();
    k.wiesatz = z.value(23).toInt();
    k.status = z.value(24).toInt();
    k.buchjahr = z.value(25).toInt();
    k.limit = z.value(26).toDouble();
}

// Writes m_kopf to the header and looks up user, company and revenue post with statements of their
// own. If the order was not found these lookups are skipped. A user or company without a row shows
// as a blank field, not with the marker used on page 1.
void veauftueau::kopfZeigen()
{
    const Kopf &k = m_kopf;
    sayAuft_Nr->setText(k.nr);
    sayDatum->setText(tag(k.datum));
    sayArbErledigt->setText(tag(k.arbErl));
    sayErledigtAm->setText(tag(k.erldat));
    getcboKopfStatus->setText(k.gefunden ? bhAuftKopfStatus(k.status) : QString());
    // Any other letter, and an order that was not found, leaves the field blank.
    const QString rgart = k.rgart == u"S"   ? QStringLiteral("Sammelrechnung")
                          : k.rgart == u"E" ? QStringLiteral("Einzelrechnung")
                          : k.rgart == u"B" ? QStringLiteral("Vazido (ohne Berechnung)")
                                            : QString();
    getcboRgArt->setText(rgart);
    static const char *const saetze[] = {"", "Intern", "Extern", "Festpreis", "Intern II"};
    // The range test guards the index into the table of five texts. 0 and unknown rates show
    // nothing; 3 is the fixed price that Init tests for.
    getcboWieSatz->setText(k.wiesatz >= 1 && k.wiesatz <= 4 ? QString::fromLatin1(saetze[k.wiesatz]) : QString());
    sayspnBuchJahr->setText(k.buchjahr ? QString::number(k.buchjahr) : QString());
    edtAuft_text->setPlainText(k.auftText);
    const auto s = datensitzung();
    QString user, firma, ehst;
    if (s && k.gefunden) {
        if (const auto r = s->query(vz::db::Query(
                QStringLiteral("SELECT \"name1\", \"name2\" FROM {gluser} WHERE \"user_nr\" = ?"), {k.userNr}));
            r && !r->rows.isEmpty())
            user = (r->rows.front().value(0).toString().trimmed() + QLatin1Char(' ')
                    + r->rows.front().value(1).toString().trimmed())
                       .trimmed();
        if (const auto r = s->query(
                vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {firm} WHERE \"firm_nr\" = ?"), {k.firmNr}));
            r && !r->rows.isEmpty())
            firma = r->rows.front().value(0).toString().trimmed();
        if (!k.ehst.isEmpty()) {
            // An order with rgart "B" has its post looked up under type "A", every other under
            // "E"; the caption at the end follows the same test. If the post has no row, its
            // number is shown alone.
            const QString typ = k.rgart == u"B" ? QStringLiteral("A") : QStringLiteral("E");
            if (const auto r = s->query(vz::db::Query(
                    QStringLiteral("SELECT \"bez\" FROM {hhst} WHERE \"typ\" = ? AND \"hhst_nr\" = ?"), {typ, k.ehst}));
                r)
                ehst = k.ehst + (r->rows.isEmpty() ? QString() : QLatin1Char(' ') + r->rows.front().value(0).toString().trimmed());
        }
    }
    txtcboUser_nr->setText(user);
    txtcboFirm_nr->setText(firma);
    sayEHhst->setText(ehst);
    labEhst->setText(k.rgart == u"B" ? QStringLiteral("Ausgabe-Hhst")
                                     : vz::kl::installationsWort("labEhst", "Einnahme-Hhst."));
}

// Runs the base step first and passes its result on unchanged. The lists of pages 3 and 4 do not
// exist here yet, so they widen their columns themselves when they are created.
bool veauftueau::unmodal()
{
    const bool ok = frmbasisform::unmodal();
    // the bookings' dates and statuses whole in the list's font
    spaltenFuerWerte(oleListbox, {{ZDatum, datumsformen()}, {ZStatus, statustexte()}, {ZRgdat, datumsformen()}});
    return ok;
}

// Reads what the first view needs. kopfLesen has to come before everything else, since all later
// steps work from m_kopf. False comes back just when the base class refuses; an order that is not
// found leaves the form open with empty fields.
bool veauftueau::Init()
{
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    vz::ui::transientText().show(QStringLiteral("Daten werden eingelesen ......."));
    kopfLesen(m_auftNr);
    kopfZeigen();
    // the page's tint by kind, the close button
    if (!m_auftNr.trimmed().isEmpty() && m_kopf.gefunden) {
        QPalette p = Page1->palette();
        // "Dauer" orders (kz) keep the normal background. Of the others, external ones (typ) get a
        // reddish page and the rest a bluish one.
        if (!m_kopf.kz)
            p.setColor(QPalette::Window, m_kopf.typ ? QColor(255, 235, 225) : QColor(235, 245, 255));
        Page1->setPalette(p);
    }
    abschlussknopf();
    // Hiding outlasts later calls of abschlussknopf, which set the enabled state anew each time
    // and would undo a mere disabling.
    if (env.value(QStringLiteral("LE")).toBool())
        butAbschliessen->hide();
    // fixed-price orders: the fixed prices stand out, the staff and vehicles recede
    const bool fest = m_kopf.wiesatz == 3;
    for (QLabel *l : {sayFes, say2Fes})
        fett(l, fest);
    // betragsfeld returns the field alone, so the captions are found by the names it built from
    // sayFes and say2Fes.
    for (const char *name : {"labFes", "lab2Fes"})
        if (auto *l = findChild<QLabel *>(QLatin1String(name))) {
            fett(l, fest);
            if (fest)
                farbe(l, kRot);
        }
    labNachkalkuliert->setVisible(fest);
    // Has to come before ListDispFuellen, which reads m_filter. The context menu can choose
    // another filter later.
    if (!env.value(QStringLiteral("lfdjahr")).toBool())
        m_filter = Leistungsfilter::Vorjahr;
    AuftraggeberErmitteln();
    BudgetErmitteln();
    AngebotErmitteln();
    ListDispFuellen();
    // the plans and the previous years (installation 144) are read when their page first shows
    const bool vorjahre = vz::istInstallation(vz::Installation::Vorjahresinfo);
    Pageframe1->setTabText(3, vorjahre ? QStringLiteral("Leistungen Vorjahre") : QStringLiteral(" -----"));
    // The tab has to be enabled before the page is chosen, because seiteAufbauen builds the list
    // of the previous years just for an enabled tab.
    Pageframe1->setTabEnabled(3, vorjahre);
    // m_seite counts from 1 and the tabs from 0: 3 opens tab 2 with the plans. 4 is accepted just
    // where the installation has the previous years; 0, 1 and anything beyond 4 open the first
    // page.
    Pageframe1->setCurrentIndex(m_seite >= 2 && m_seite <= 4 && (m_seite != 4 || vorjahre) ? m_seite - 1 : 0);
    // setCurrentIndex sends no signal if the tab stays the same, so page and buttons are brought
    // into line here explicitly. If the signal did come, the list already exists and this call
    // does nothing.
    seiteAufbauen(Pageframe1->currentIndex());
    knoepfeSetzen(Pageframe1->currentIndex() == 1 && oleListbox->ListCount() > 0);
    vz::ui::transientText().clear();
    return true;
}

// Status 3 is a closed order, so the button then offers the release. It reads the same when no
// order is shown, but is disabled there, as it is for "Dauer" orders. A release takes two rights:
// 10 here to enable the button, and 11 in abschliessenFreigeben after the click.
void veauftueau::abschlussknopf()
{
    const bool frei = !m_kopf.gefunden || m_auftNr.trimmed().isEmpty() || m_kopf.status == 3;
    butAbschliessen->setCaption(frei ? QStringLiteral("Auftrag \\<freigeben") : QStringLiteral("Auftrag \\<abschliessen"));
    butAbschliessen->setEnabled(!m_auftNr.trimmed().isEmpty() && m_kopf.gefunden && !m_kopf.kz
                                && glFunktionenRechte(10, false));
}

// Switches the six action buttons together. The callers pass true just when page 2 is in front and
// its list has rows.
void veauftueau::knoepfeSetzen(bool an)
{
    for (cmdbutton *k : {butRechnung, butKennzahl, butUmbuAlles, butumbuListe, butDelete, butDeleteAlle})
        k->setEnabled(an);
}

// ------------------------------------------------------------ page 1

void veauftueau::AuftraggeberErmitteln()
{
    // All fields are cleared first, because the two branches below fill different ones. External
    // orders (typ) read their client from `kund` and leave cost centre, object, street and
    // district blank; the others read `abam` and look each of these up.
    for (QLabel *l : {sayKund_Nr, sayName, sayStrasse, sayOrt, sayAnsprech1, sayAnsprech2, sayUhst, sayKost, sayObje,
                      sayStra, sayOrts})
        l->clear();
    const auto s = datensitzung();
    if (!s || !m_kopf.gefunden)
        return;
    const Kopf &k = m_kopf;
    const auto plzOrt = [](const QVariant &plz, const QVariant &ort) {
        // The postcode is treated as a number and has lost its leading zero: 1067 becomes "01067".
        return QString::number(plz.toLongLong()).rightJustified(5, u'0') + QLatin1Char(' ') + ort.toString().trimmed();
    };
    const QString hhstSql = QStringLiteral("SELECT \"hhst_nr\", \"bez\" FROM {hhst} WHERE \"typ\" = ? AND \"hhst_nr\" = ?");
    // Looks up the order's expense post under one type. It returns an empty text and not the
    // marker when there is none, so that the caller can try the other type before giving up.
    const auto post = [&](const QString &typ) -> QString {
        const auto r = s->query(vz::db::Query(hhstSql, {typ, k.uhst}));
        if (!r || r->rows.isEmpty())
            return QString();
        return r->rows.front().value(0).toString().trimmed() + QStringLiteral(" - ")
               + r->rows.front().value(1).toString().trimmed();
    };
    const QString typ = k.rgart == u"B" ? QStringLiteral("B") : QStringLiteral("U");
    if (k.typ) {
        labUhst->hide();
        sayKund_Nr->setText(k.kund);
        const auto r = s->query(vz::db::Query(
            QStringLiteral("SELECT \"name1\", \"name2\", \"strasse\", \"plz\", \"ort\", \"ansprech1\", \"ansprech2\" "
                           "FROM {kund} WHERE \"kund_nr\" = ?"),
            {k.kund}));
        if (!r || r->rows.isEmpty()) {
            sayName->setText(kFehlt);
        } else {
            const auto &z = r->rows.front();
            sayName->setText(z.value(0).toString().trimmed() + QStringLiteral(", ") + z.value(1).toString().trimmed());
            sayStrasse->setText(z.value(2).toString().trimmed());
            sayOrt->setText(plzOrt(z.value(3), z.value(4)));
            sayAnsprech1->setText(z.value(5).toString().trimmed());
            sayAnsprech2->setText(z.value(6).toString().trimmed());
        }
        // An external order may do without an expense post, so neither a missing number nor a post
        // without a row is marked here.
        if (!k.uhst.isEmpty())
            sayUhst->setText(post(typ));
        return;
    }
    labUhst->show();
    sayKund_Nr->setText(k.abam);
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"bez\", \"bez2\", \"strasse\", \"plz\", \"ort\", \"ansprech\" FROM {abam} WHERE "
                       "\"abam_nr\" = ?"),
        {k.abam}));
    if (!r || r->rows.isEmpty()) {
        sayName->setText(kFehlt + QLatin1Char(' '));
    } else {
        const auto &z = r->rows.front();
        sayName->setText(z.value(0).toString().trimmed() + QLatin1Char(' ') + z.value(1).toString().trimmed());
        sayStrasse->setText(z.value(2).toString().trimmed());
        sayOrt->setText(plzOrt(z.value(3), z.value(4)));
        sayAnsprech1->setText(z.value(5).toString().trimmed());
    }
    // A post not found under its own type is tried under the other one: "U" then "B", or "B" then
    // "U". If neither has it, or if the order has no post at all, the marker appears, unlike for
    // external orders.
    QString uhst = k.uhst.isEmpty() ? QString() : post(typ);
    if (uhst.isEmpty() && !k.uhst.isEmpty())
        uhst = post(typ == u"U" ? QStringLiteral("B") : QStringLiteral("U"));
    sayUhst->setText(uhst.isEmpty() ? kFehlt : uhst);
    sayKost->setText(nummerUndName(*s, QStringLiteral("SELECT \"kost_nr\", \"bez\" FROM {kost} WHERE \"kost_nr\" = ?"),
                                   k.kost, k.kost.isEmpty()));
    sayObje->setText(nummerUndName(*s, QStringLiteral("SELECT \"obje_nr\", \"bez\" FROM {obje} WHERE \"obje_nr\" = ?"),
                                   k.obje, k.obje.isEmpty()));
    sayStra->setText(nummerUndName(*s, QStringLiteral("SELECT \"stra_nr\", \"bez\" FROM {strasse} WHERE \"stra_nr\" = ?"),
                                   k.stra, k.stra.isEmpty()));
    // The district key is a number, so 0 takes the place of the empty text as the sign for none.
    sayOrts->setText(nummerUndName(*s, QStringLiteral("SELECT \"orts_nr\", \"bez\" FROM {ortsteil} WHERE \"orts_nr\" = ?"),
                                   k.orts, k.orts == 0));
}

// The first line shows budget and rest of the expense post, the second those of the material post.
// Without a session or an order all four fields stay blank.
void veauftueau::BudgetErmitteln()
{
    for (QLabel *l : {sayAnsatz1, sayRest1, sayAnsatz2, sayRest2})
        l->clear();
    const auto s = datensitzung();
    if (!s || !m_kopf.gefunden)
        return;
    // The budget functions are given no session, so the form's session has to be the current one
    // while they run. The scope holds to the end of the method and so covers both calls.
    vz::db::CurrentSessionScope aktuell(s);
    const Kopf &k = m_kopf;
    const bhBudgetRest eins = bhBudgetUndRest(k.abam, k.uhst, k.ehst, k.uhstMat);
    sayAnsatz1->setText(bild(eins.budget));
    sayRest1->setText(bild(eins.rest));
    // Red is for a rest below zero; a budget used up exactly still shows blue.
    farbe(sayRest1, eins.rest < 0 ? Qt::red : Qt::blue);
    // When material goes to the same post, the second line repeats the rest of the first, and its
    // budget stays blank so the same amount is not shown twice as a budget. No second calculation
    // is made.
    if (k.uhst == k.uhstMat) {
        sayRest2->setText(sayRest1->text());
        farbe(sayRest2, eins.rest < 0 ? Qt::red : Qt::blue);
        return;
    }
    const bhBudgetRest zwei = bhMaterialbudgetUndRest(k.abam, k.uhstMat, k.ehst);
    sayAnsatz2->setText(bild(zwei.budget));
    sayRest2->setText(bild(zwei.rest));
    farbe(sayRest2, zwei.rest < 0 ? Qt::red : Qt::blue);
}

// The amount is set to 0 first, so no offer, no offer database and an offer without a row all end
// in the same display of zero on both pages. An offer number of 0 means that the order has none.
void veauftueau::AngebotErmitteln()
{
    m_angebotBetrag = 0;
    sayAngeNr->setText(m_kopf.gefunden ? QString::number(m_kopf.angebot) : QString());
    sayAngeDatum->clear();
    if (m_kopf.gefunden && m_kopf.angebot != 0) {
        // the offer tables only where the offer database is installed
        const auto angebote = angebotOeffnen({QStringLiteral("angekopf"), QStringLiteral("angedisp")});
        if (angebote) {
            const auto r = angebote->session()->query(vz::db::Query(
                QStringLiteral("SELECT \"datum\" FROM {angekopf} WHERE \"angekopf_nr\" = ?"), {m_kopf.angebot}));
            if (r && !r->rows.isEmpty()) {
                sayAngeDatum->setText(tag(r->rows.front().value(0).toDate()));
                // The offer tables live in the session held by `angebote` and not in the form's,
                // so bhAngeWert needs that one as the current session. The scope ends with this
                // block, before the object that owns the session goes.
                vz::db::CurrentSessionScope aktuell(*angebote->session());
                m_angebotBetrag = bhAngeWert(double(m_kopf.angebot));
            }
        }
    }
    sayAngeBetrag->setText(bild(m_angebotBetrag));
    say2Angebot->setText(bild(m_angebotBetrag));
}

// Takes sums over the bookings of the last fill, so with a filter set the totals and the limit
// percentage cover the bookings in the list and not the whole order.
void veauftueau::zahlenZeigen(const vz::auftrag::Leistungssummen &s)
{
    const std::pair<QLabel *, double> werte[] = {
        {sayPers, s.pers},   {sayFuma, s.fuma},   {sayMat, s.mat},   {sayFre, s.fre},     {sayFes, s.fes},
        {sayZus, s.zus},     {say2Pers, s.pers},  {say2Fuma, s.fuma}, {say2Mat, s.mat},   {say2Fre, s.fre},
        {say2Fes, s.fes},    {say2Zus, s.zus},    {sayGesamt, s.gesamt}, {say2Gesamt, s.gesamt},
        {sayFakturiert, s.fakturiert}, {say2Fakturiert, s.fakturiert}};
    const mtZahlbildform geld(vz::auftrag::geldbild());
    for (const auto &[l, v] : werte)
        l->setText(geld(v));
    say2Stunden->setText(mtZahlbild(s.stunden, u"##,###.##"));
    labStunden->setText(QStringLiteral("( ") + mtZahlbild(s.stunden, u"##,###.## Std.") + QStringLiteral(") "));
    labNachkalkuliert->setText(QStringLiteral("(nachkalkuliert: ") + mtZahlbild(s.nachkalkuliert, u"###,###.##")
                               + QStringLiteral(" €  )"));
    // the order limit
    sayLimit->setText(geld(m_kopf.limit));
    const vz::auftrag::Limitanteil l = vz::auftrag::limitAnteil(m_kopf.limit, s.gesamt);
    // Without a calculated share the field is blank, which is different from a share of zero.
    sayProzent->setText(l.berechnet ? mtZahlbild(l.prozent, u"#####.##").trimmed() : QString());
    // The colour is set in every case, so a warning shown earlier goes away once a new fill falls
    // below the mark.
    const QColor c = l.marke == 2 ? kRot : l.marke == 1 ? kHellrot : QApplication::palette().color(QPalette::WindowText);
    fett(sayProzent, l.marke > 0);
    // The order number in the header carries the colour as well, so the warning can be seen from
    // every page and not just beside the limit.
    for (QLabel *x : {sayProzent, labProzent, sayAuft_Nr})
        farbe(x, c);
    QPalette p = fraLimit->palette();
    // Colours the title of the group box. Labels inside it that have no text colour of their own
    // take this one over from their parent.
    p.setColor(QPalette::WindowText, c);
    fraLimit->setPalette(p);
}

// ------------------------------------------------------------ page 2

namespace {

// The bookings of one fill and the texts of their cells, each picture parsed once.
struct Buchungszeilen {
    // In the order in which they were read. The index that zelle gets is a position in this list
    // and not a row on the screen, so cells stay correct after sorting; the list must not change
    // once rows refer to it.
    QList<vz::auftrag::Buchungskosten> buchungen;
    mtZahlbildform geld{vz::auftrag::geldbild()}, stunden{u"##.##"};

    QString betrag(double v) const { return geld(v).trimmed(); }
    // Makes the text of one cell on demand; a column without a case gives an empty text. The cases
    // have to match the column heads set in the constructor.
    QString zelle(qsizetype i, int spalte) const
    {
        const vz::auftrag::Buchungskosten &k = buchungen.at(i);
        switch (spalte) {
        // Padded to six places, so that 42 comes before 100 even when the cells are compared as
        // text. Whoever reads the cell back has to trim it before turning it into a number, as
        // details and aktion do.
        case veauftueau::ZDisp: return QString::number(k.dispNr).rightJustified(6);
        case veauftueau::ZDatum: return tag(k.dispdat);
        case veauftueau::ZTaetigkeit: return k.aartText;
        case veauftueau::ZMenge: return k.mengeText;
        case veauftueau::ZStunden: return stunden(k.stunden);
        case veauftueau::ZStatus: return k.statusText;
        case veauftueau::ZPers: return betrag(k.pers);
        case veauftueau::ZFuma: return betrag(k.fuma);
        case veauftueau::ZMat: return betrag(k.mat);
        case veauftueau::ZFre: return betrag(k.fre);
        case veauftueau::ZFes: return betrag(k.fes);
        case veauftueau::ZZus: return betrag(k.zus);
        case veauftueau::ZRgnr: return QString::number(k.rgnr);
        case veauftueau::ZRgdat: return tag(k.rgdat);
        case veauftueau::ZPlan: return QString::number(k.planNr).rightJustified(6);
        case veauftueau::ZDatumSort: return vz::xbildDtos(k.dispdat).trimmed();
        }
        return {};
    }
};

} // namespace

void veauftueau::ListDispFuellen()
{
    // Rebuilds the list under m_filter together with all that depends on it: the totals on both
    // pages, the limit warning, the label of the order kind and the buttons. Without a session or
    // an order the list stays empty and the totals are those of no bookings.
    oleListbox->ClearList();
    oleListbox->setTitleText((m_kopf.nr + QLatin1Char(' ') + m_kopf.text).trimmed());
    vz::ui::transientText().show(QStringLiteral("Leistungen werden eingelesen"));
    // Each row's cell function holds a share of this object, so the bookings live on after this
    // method returns and go when the last row function is dropped. A reference to a local would
    // dangle as soon as the list asked for a cell.
    auto zeilen = std::make_shared<Buchungszeilen>();
    if (const auto s = datensitzung(); s && m_kopf.gefunden)
        zeilen->buchungen = vz::auftrag::buchungenLesen(*s, auftragsart(), m_filter, stichtage());
    const QList<vz::auftrag::Buchungskosten> &buchungen = zeilen->buchungen;
    // the rows keep their bookings; the list formats a cell when it first needs it
    for (qsizetype i = 0; i < buchungen.size(); ++i) {
        // i is captured by value and names the booking; zeile is the row in the list. The two must
        // not be confused once the list is sorted.
        const int zeile = oleListbox->AddRow(ZDatumSort, [zeilen, i](int spalte) { return zeilen->zelle(i, spalte); });
        if (DispTextAnzeigen) {
            // The text has to be in the row before its height is calculated in the next step. It
            // is cut to 500 characters, which also bounds the height of the row.
            oleListbox->setListSubText(zeile, buchungen.at(i).text.left(500));
            oleListbox->setListSubHeight(zeile, oleListbox->CalcSubTextHeight(zeile) + 10);
        }
    }
    // Adds up the bookings themselves and not the cells, so the totals do not depend on which
    // cells have been formatted.
    zahlenZeigen(vz::auftrag::summieren(buchungen, m_kopf.wiesatz));
    if (m_kopf.gefunden) {
        // kz is tested first, so a standing order reads "Dauer" even if it is also external.
        labAuftArt->setText(m_kopf.kz ? QStringLiteral("Dauer") : m_kopf.typ ? QStringLiteral("Extern") : QStringLiteral("Einzel"));
        farbe(labAuftArt, m_kopf.kz ? Qt::blue : Qt::red);
    }
    knoepfeSetzen(oleListbox->ListCount() > 0 && Pageframe1->currentIndex() == 1);
    if (oleListbox->ListCount() > 0) {
        oleListbox->setSortColumn(ZDatumSort);
        oleListbox->SortList();
    }
    vz::ui::transientText().clear();
}

// ------------------------------------------------------------ pages 3 and 4, built when first shown

void veauftueau::seiteAufbauen(int seite)
{
    // A null pointer means the page was never shown. Once its list exists, coming back to the page
    // reads nothing again. Index 2 is the page of the plans, 3 that of the previous years.
    if (seite == 2 && !oleListboxPlan)
        ListPlanFuellen();
    else if (seite == 3 && !oleListboxVJ && Pageframe1->isTabEnabled(3))
        ListVJFuellen();
}

// Called by ListPlanFuellen while the pointer is still null. Columns count from 1; the first and
// the last two have width 0 and carry the order number and the sort keys.
void veauftueau::planlisteAnlegen()
{
    oleListboxPlan = vz::auftrag::listeAnlegen(
        Page3, QStringLiteral("0,60,70,24,150,80,250,150,0,0"),
        {QStringLiteral("Auftrag"), QStringLiteral("Plan"), QStringLiteral("Anfrage"), QString(), QStringLiteral("Zeitraum"),
         QStringLiteral("Stunden"), QStringLiteral("Einsatzort"), QStringLiteral("Tätigkeit"), QString(), QString()});
    oleListboxPlan->setObjectName(QStringLiteral("oleListboxPlan"));
    oleListboxPlan->setGeometry(5, 5, 995, 430);
    // the status pictures (new, paused, done), made once
    static const QIcon bilder[] = {QApplication::style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                                   QApplication::style()->standardIcon(QStyle::SP_MediaPause),
                                   QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton)};
    // The pictures are registered as 1 to 3, the numbers ListPlanFuellen picks by plan status,
    // where 0 stands for no picture.
    for (int i = 0; i < 3; ++i)
        oleListboxPlan->setPicture(i + 1, bilder[i]);
    oleListboxPlan->setColumnType(9, olelistbox::Spaltenart::Text);
    oleListboxPlan->setColumnType(10, olelistbox::Spaltenart::Text);
    // The plan number sorts by column 10, the order number padded to 20 places followed by the
    // plan number padded to 6. The period sorts by column 9, both dates run together: 01.02.2024
    // to 15.03.2024 gives 2024020120240315, so the start decides first and then the end.
    connect(oleListboxPlan, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 2)
            oleListboxPlan->SortNewColumn(10);
        else if (spalte == 5)
            oleListboxPlan->SortNewColumn(9);
    });
    spaeteListeEinrichten(oleListboxPlan);
    QStringList zeitraeume;
    // The same form on both sides gives the widest period, since each half then has its greatest
    // width at once.
    for (const QString &d : datumsformen())
        zeitraeume << d + QStringLiteral(" - ") + d;
    spaltenFuerWerte(oleListboxPlan, {{5, zeitraeume}});
    // A child created after its parent is on the screen stays hidden until it is shown explicitly.
    oleListboxPlan->show();
}

// Laid out like the bookings list but without the quantity column, so from column 4 on the
// positions no longer match those of that list and are written as numbers here. The booking number
// is still in the first column, which details relies on.
void veauftueau::vjlisteAnlegen()
{
    oleListboxVJ = vz::auftrag::listeAnlegen(
        Page4, QStringLiteral("42,68,150,42,72,72,72,72,66,66,66,70,68,42,0"),
        {QStringLiteral("Disp."), QStringLiteral("Datum"), QStringLiteral("Tätigkeit"), QStringLiteral("Std."),
         QStringLiteral("Status"), QStringLiteral("Personal"), QStringLiteral("Fahrzeuge"), QStringLiteral("Material"),
         QStringLiteral("Fremd"), QStringLiteral("Festpreis"), QStringLiteral("Zuschl."), QStringLiteral("Rg.Nr."),
         QStringLiteral("Rg.Datum"), QStringLiteral("Plan"), QString()});
    oleListboxVJ->setObjectName(QStringLiteral("oleListboxVJ"));
    oleListboxVJ->setGeometry(5, 5, 995, 430);
    oleListboxVJ->setColumnType(15, olelistbox::Spaltenart::Text);
    connect(oleListboxVJ, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 2)
            oleListboxVJ->SortNewColumn(15);
    });
    connect(oleListboxVJ, &olelistbox::RightClick, this, [this](int zeile, int) { rechtsklick(oleListboxVJ, zeile); });
    connect(oleListboxVJ, &olelistbox::DblClick, this, [this] { details(oleListboxVJ, oleListboxVJ->ListIndex()); });
    spaeteListeEinrichten(oleListboxVJ);
    // Rows from the archive show "Vorjahr" as their status and dashes as their invoice date, so
    // these texts have to fit the columns too.
    const QStringList stati = statustexte() << QStringLiteral("Vorjahr");
    spaltenFuerWerte(oleListboxVJ, {{2, datumsformen()}, {5, stati}, {13, datumsformen() << QStringLiteral("----------")}});
    oleListboxVJ->show();
}

// ------------------------------------------------------------ page 3 and 4

int veauftueau::ListPlanFuellen()
{
    // Returns the number of rows. It is 0 without an order, after a failed statement and when the
    // escape test stops the fill; in that last case the rows added so far stay in the list.
    if (!oleListboxPlan)
        planlisteAnlegen();
    oleListboxPlan->ClearList();
    const auto s = datensitzung();
    if (!s || !m_kopf.gefunden)
        return 0;
    // The left join keeps plans whose activity has no row in `aart`; their activity cell is just
    // empty.
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT p.\"auft_nr\", p.\"plan_nr\", p.\"anfrage_nr\", p.\"planstatus\", p.\"vonplandat\", "
                       "p.\"bisplandat\", p.\"plananzstd\", p.\"einsatzort\", a.\"bez\", p.\"text\", p.\"wichtig\" "
                       "FROM {auftplan} p LEFT JOIN {aart} a ON a.\"aart_nr\" = p.\"aart_nr\" WHERE p.\"auft_nr\" = ? "
                       "ORDER BY p.\"plan_nr\""),
        {m_kopf.nr}));
    if (!r) {
        glDatenfehler(r.error());
        return 0;
    }
    const mtZahlbildform stunden(u"###.## Std. ");
    int i = 0;
    for (const auto &z : r->rows) {
        // Asked before each row with the number of rows already added, starting at 0. Without a
        // test set, the fill runs to the end.
        if (escapeTest() && escapeTest()(i))
            return 0;
        ++i;
        const QDate von = z.value(4).toDate(), bis = z.value(5).toDate();
        // The padding matters for the sort key in the last column, where order and plan number are
        // joined: without it, numbers of different length would run into each other.
        const QString auft = z.value(0).toString().leftJustified(20);
        const QString plan = QString::number(z.value(1).toLongLong()).rightJustified(6);
        const QStringList zellen{auft,
                                 plan,
                                 QString::number(z.value(2).toLongLong()) + QStringLiteral("  "),
                                 QString(),
                                 tag(von) + QStringLiteral(" - ") + tag(bis),
                                 stunden(z.value(6).toDouble()),
                                 glMemofilter(z.value(7).toString().left(300)).trimmed(),
                                 z.value(8).toString().trimmed(),
                                 von.toString(QStringLiteral("yyyyMMdd")) + bis.toString(QStringLiteral("yyyyMMdd")),
                                 auft + plan};
        const int zeile = oleListboxPlan->AddRow(zellen);
        oleListboxPlan->setListSubText(zeile, glMemofilter(z.value(9).toString().left(500)).trimmed());
        oleListboxPlan->setListSubHeight(zeile, 42);
        const int status = z.value(3).toInt();
        // Just 1, 7 and 9 have a picture, every other status leaves the cell empty. 9 is the
        // status that AuftplanAbschliessen counts as finished.
        const int bildNr = status == 1 ? 1 : status == 7 ? 2 : status == 9 ? 3 : 0;
        if (bildNr)
            oleListboxPlan->setCellPicture(zeile, 4, bildNr);
        const int wichtig = z.value(10).toInt();
        // 0 gives grey, 2 red and any other value black. A field without a value reads as 0 and so
        // turns grey.
        oleListboxPlan->setListForeColor(zeile, wichtig == 0 ? QColor(131, 139, 139)
                                                 : wichtig == 2 ? QColor(255, 0, 0)
                                                                : QColor(0, 0, 0));
    }
    return oleListboxPlan->ListCount();
}

void veauftueau::ListVJFuellen()
{
    // Joins two sources in one list: the bookings still in the current tables first, then the
    // archived ones from before the current year. Both parts run from the newest date to the
    // oldest.
    if (!oleListboxVJ)
        vjlisteAnlegen();
    oleListboxVJ->ClearList();
    oleListboxVJ->setTitleText((m_kopf.nr + QLatin1Char(' ') + m_kopf.text).trimmed());
    const auto s = datensitzung();
    if (!s || !m_kopf.gefunden)
        return;
    vz::ui::transientText().show(QStringLiteral("Leistungen werden eingelesen - Aktuelles Jahr "));
    // Reads with the filter Alle whatever is chosen in m_filter, so the filter of page 2 has no
    // effect on this page.
    QList<vz::auftrag::Buchungskosten> buchungen =
        vz::auftrag::buchungenLesen(*s, auftragsart(), Leistungsfilter::Alle, stichtage(), false);
    // Newest first, like the archive statement below. The stable sort keeps bookings of the same
    // day in the order in which they were read, and bookings without a date come last.
    std::stable_sort(buchungen.begin(), buchungen.end(),
                     [](const auto &a, const auto &b) { return a.dispdat > b.dispdat; });
    const mtZahlbildform geld(vz::auftrag::geldbild()), stunden(u"##.##");
    const auto betrag = [&geld](double v) { return geld(v).trimmed(); };
    for (const vz::auftrag::Buchungskosten &k : buchungen)
        oleListboxVJ->AddRow(QStringList{QString::number(k.dispNr).rightJustified(6), tag(k.dispdat), k.aartText,
                                          stunden(k.stunden), k.statusText, betrag(k.pers),
                                          betrag(k.fuma), betrag(k.mat), betrag(k.fre),
                                          betrag(k.fes), betrag(k.zus), QString::number(k.rgnr),
                                          tag(k.rgdat), QString::number(k.planNr).rightJustified(6),
                                          k.dispdat.toString(QStringLiteral("yyyyMMdd"))});
    vz::ui::transientText().show(QStringLiteral("Leistungen werden eingelesen - Vorjahre "));
    const QDate aktujahr = stichtage().aktujahr;
    // The first of January of the year in the setting, or of today's year if the setting holds no
    // date. With 2024, an archived booking of 31.12.2023 is listed and one of 01.01.2024 is not.
    // The bookings read above are not cut at this date.
    const QDate grenze(aktujahr.isValid() ? aktujahr.year() : vz::Clock::today().year(), 1, 1);
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT d.\"disp_nr\", d.\"dispdat\", d.\"aart_nr\", a.\"bez\", d.\"epersbg\", d.\"efuhrbg\", "
                       "d.\"emasbg\", d.\"ematbg\", d.\"efrebg\", d.\"efesbg\", d.\"ezusbg\", a.\"aart_nr\" FROM "
                       "{archdisp} d LEFT JOIN {aart} a ON a.\"aart_nr\" = d.\"aart_nr\" WHERE d.\"auft_nr\" = ? AND "
                       "d.\"dispdat\" < ? ORDER BY d.\"dispdat\" DESC"),
        {m_kopf.nr, grenze}));
    if (r)
        for (const auto &z : r->rows) {
            const QString aart = z.value(2).toString().trimmed();
            // Tests the key from the joined table and not the name, so an activity that exists
            // with an empty name is not reported. Activity 17 without a row shows as "17
            // FEHLT!!!".
            const QString taetigkeit = z.value(11).isNull() || z.value(11).toString().trimmed().isEmpty()
                                           ? aart + QStringLiteral(" FEHLT!!!")
                                           : aart + QLatin1Char(' ') + z.value(3).toString().trimmed();
            const QDate d = z.value(1).toDate();
            // The cells have to fill the same fifteen columns as the rows above. Vehicles and
            // machines, two amounts in the archive, are added into one column; hours stay blank,
            // invoice number and date are dashes, and the plan number is 0.
            oleListboxVJ->AddRow(
                QStringList{QString::number(z.value(0).toLongLong()).rightJustified(6), tag(d), taetigkeit, QString(),
                            QStringLiteral("Vorjahr"), betrag(z.value(4).toDouble()),
                            betrag(z.value(5).toDouble() + z.value(6).toDouble()),
                            betrag(z.value(7).toDouble()), betrag(z.value(8).toDouble()),
                            betrag(z.value(9).toDouble()), betrag(z.value(10).toDouble()),
                            QStringLiteral("----------"), QStringLiteral("----------"), QString::number(0).rightJustified(6),
                            d.toString(QStringLiteral("yyyyMMdd"))});
        }
    else
        glDatenfehler(r.error());
    vz::ui::transientText().clear();
}

// ------------------------------------------------------------ the actions

QList<vz::kl::KurzmenueBalken> veauftueau::menuebalken()
{
    // The numbers come back in rechtsklick as the choice made: 71 to 74, 80 and 81 have to match
    // its table of filters, 1 and 5 its last two branches. Separators carry 0, which no branch
    // handles.
    const QString t = vz::kl::kurzmenueTrenner();
    return {{QStringLiteral("\\<Details anzeigen"), 1},
            {QStringLiteral("Disposition\\<stexte anzeigen/verstecken"), 5},
            {t, 0},
            {QStringLiteral("Alle anzeigen"), 73},
            {QStringLiteral("Fakturierte anzeigen"), 71},
            {QStringLiteral("Nicht Fakturierte anzeigen"), 72},
            {t, 0},
            {QStringLiteral("Akt. Jahr anzeigen"), 74},
            {QStringLiteral("Akt.Monat"), 80},
            {QStringLiteral("Vormonat"), 81}};
}

// Serves the lists of pages 2 and 4. A filter or the display of texts always refills the list of
// page 2, while the details refer to the list that was clicked.
void veauftueau::rechtsklick(olelistbox *liste, int zeile)
{
    // Under this program name there is no context menu; blanks around the name and its case make
    // no difference.
    if (ProjektUmgebung().text(QStringLiteral("cExe")).trimmed().compare(u"VR_PLANUNG", Qt::CaseInsensitive) == 0)
        return;
    m_filter = Leistungsfilter::Alle;
    // Makes the clicked row the current one, since the details go by ListIndex. With a negative
    // row the current one stays.
    if (zeile >= 0)
        liste->setListIndex(zeile);
    const int wahl = vz::kl::kurzmenue(this, menuebalken());
    const struct {
        int wahl;
        Leistungsfilter filter;
    } filter[] = {{73, Leistungsfilter::Alle},     {71, Leistungsfilter::Fakturierte},
                  {72, Leistungsfilter::NichtFakturierte}, {74, Leistungsfilter::AktJahr},
                  {80, Leistungsfilter::AktMonat}, {81, Leistungsfilter::Vormonat}};
    // The filters come before the test for an empty list: when the present filter finds nothing,
    // another one is the way to get rows back. The choices after it need at least one row.
    for (const auto &f : filter)
        if (f.wahl == wahl) {
            m_filter = f.filter;
            ListDispFuellen();
            return;
        }
    if (liste->ListCount() == 0)
        return;
    if (wahl == 1) {
        details(liste, liste->ListIndex());
    } else if (wahl == 5) {
        DispTextAnzeigen = !DispTextAnzeigen;
        ListDispFuellen();
    }
}

// Opens the form of one booking for a row of either list. A double click passes ListIndex, so the
// range test also catches the case that no row is current.
void veauftueau::details(olelistbox *liste, int zeile)
{
    if (zeile < 0 || zeile >= liste->ListCount())
        return;
    projektumgebung &env = ProjektUmgebung();
    // With the setting LE on, a user who has a staff number gets no details; without a staff
    // number they open.
    if (env.value(QStringLiteral("LE")).toBool() && !env.text(QStringLiteral("user_pers_nr")).trimmed().isEmpty())
        return;
    vz::kl::oeffneForm(QStringLiteral("veauftuedi"),
                       {m_kopf.nr, liste->CellText(zeile, ZDisp).trimmed().toInt(), true});
}

// Runs the action of one button on the order shown and afterwards rereads m_kopf and the bookings.
// Leaving a case with break leads to that rereading too, even when the action was refused; an
// unknown number returns without it.
void veauftueau::aktion(int pnWas)
{
    // A copy is needed, because kopfLesen empties m_kopf before it uses its argument and the
    // number is still wanted at the end.
    const QString nr = m_kopf.nr;
    const auto s = datensitzung();
    if (!s)
        return;
    switch (pnWas) {
    case 2:
        vz::kl::oeffneForm(QStringLiteral("syreruke"), {true, nr, 0});
        break;
    case 3: {
        const int zeile = oleListbox->ListIndex();
        const qint64 disp = zeile >= 0 ? oleListbox->CellText(zeile, ZDisp).trimmed().toLongLong() : -1;
        // Status and invoice number are read afresh and not taken from the list, which may be
        // older than the last change to the booking. Without a current row the number is -1, and
        // the test below stops on the row itself.
        const auto r = s->query(vz::db::Query(
            QStringLiteral("SELECT \"auftstatus\", \"rgnr\" FROM {auftdisp} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ?"),
            {nr, disp}));
        if (zeile < 0 || !r || r->rows.isEmpty()) {
            glMeldung(QStringLiteral("Diese Buchungs kann nicht eingelesen werden!"));
            break;
        }
        // Either sign is enough to refuse: a booking with status 5 and invoice number 0 can go,
        // one with status 6 cannot, nor can one with status 5 and an invoice number.
        if (r->rows.front().value(0).toInt() > 5 || r->rows.front().value(1).toLongLong() != 0) {
            glMeldung(QStringLiteral("Diese Buchungs ist bereits berechnet und kann nicht mehr bearbeitet werden!"));
            break;
        }
        // The many deletion tables are opened after the checks, so a refused deletion opens none
        // of them.
        if (!tabellenOeffnen(true))
            break;
        vz::db::CurrentSessionScope aktuell(s);
        bhDispositionLoeschen(nr, double(disp));
        break;
    }
    case 30:
        glMeldung(QStringLiteral("Funktion wurde noch nicht freigegeben!"));
        break;
    case 31:
        // Hands over the booking in the first row, whichever the present sorting has put there, or
        // 0 for an empty list. No list of bookings is passed, in contrast to the next case.
        vz::kl::oeffneForm(QStringLiteral("veauftumbu"),
                           {nr, oleListbox->ListCount() > 0 ? oleListbox->CellText(0, ZDisp).trimmed().toInt() : 0, true});
        break;
    case 32: {
        // Collects the booking numbers of the marked rows in the order they have on the screen.
        // They go to the same form as a fourth argument, with 0 in the place of the single
        // booking.
        QVariantList markiert;
        for (int i = 0; i < oleListbox->ListCount(); ++i)
            if (oleListbox->ListSelect(i))
                markiert.append(oleListbox->CellText(i, ZDisp).trimmed().toInt());
        if (markiert.isEmpty()) {
            glMeldung(QStringLiteral("Markieren Sie bitte eine oder mehrere Buchungen (STRG-Taste festhalten), die "
                                     "umgebucht werden sollen."));
            break;
        }
        vz::kl::oeffneForm(QStringLiteral("veauftumbu"), {nr, 0, true, QVariant(markiert)});
        break;
    }
    case 6: {
        if (!tabellenOeffnen())
            break;
        vz::db::CurrentSessionScope aktuell(s);
        // An external order is invoiced under "X" whatever its rgart; the others pass their own.
        bhBuchungFakturieren(nr, m_kopf.typ ? QStringLiteral("X") : m_kopf.rgart);
        break;
    }
    default:
        return;
    }
    kopfLesen(nr);
    ListDispFuellen();
}

// Asks but changes nothing: the answer travels as planeSchliessen to statusAendern. The question
// comes just when the order has plans with a status other than 9. Without such plans, or when the
// count fails, the answer is false and the plans are left out.
bool veauftueau::AuftplanAbschliessen()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT COUNT(*) FROM {auftplan} WHERE \"auft_nr\" = ? AND \"planstatus\" <> 9"), {m_kopf.nr}));
    if (!r || r->rows.isEmpty() || r->rows.front().value(0).toLongLong() == 0)
        return false;
    return glFrageJN(QStringLiteral("Sollen die Planungen und Planbudgets auf den Status ") + bhPlanStatus(9).toUpper()
                         + QStringLiteral(" gesetzt werden?"),
                     false);
}

// Works in both directions: an order with status 3 is released, any other is closed. The right
// comes first, then the question or the date dialog, and the tables after that, so backing out
// opens and changes nothing. "Dauer" orders are turned away at the start.
void veauftueau::abschliessenFreigeben()
{
    const auto s = datensitzung();
    if (!s || !m_kopf.gefunden || m_kopf.kz)
        return;
    projektumgebung &env = ProjektUmgebung();
    const bool freigeben = m_kopf.status == 3;
    // Closing alone fills in a date and the flag for the plans; a release passes the options as
    // they are created.
    vz::auftrag::Statusoptionen o;
    vz::auftrag::Statusaktion a = vz::auftrag::Statusaktion::Freigeben;
    if (freigeben) {
        // releasing a closed order needs its own right
        if (!glFunktionenRechte(11, true))
            return;
        if (!glFrageJN(QStringLiteral("Wollen Sie diesen Auftrag freigeben ?"), false))
            return;
    } else {
        if (!glFunktionenRechte(10, true))
            return;
        // Cleared before the dialog, because Esc and the close box leave the setting alone: a date
        // left there by an earlier use would be taken for the answer. It is cleared again after
        // reading, so this date does not reach the next reader.
        env.set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("veauftueab"));
        // An empty text converts to an invalid date, so every way out of the dialog except
        // "Weiter" ends the action in the next test.
        const QDate d = env.value(QStringLiteral("ToAwKey")).toDate();
        env.set(QStringLiteral("ToAwKey"), QString());
        if (!d.isValid())
            return;
        a = vz::auftrag::Statusaktion::Abschliessen;
        o.datum = d;
        o.planeSchliessen = AuftplanAbschliessen();
    }
    if (!tabellenOeffnen())
        return;
    // statusAendern takes a list of orders and reports the failed ones as texts. Just one order is
    // passed here, and its texts go into a single message, one to a line.
    const vz::auftrag::Statuslauf lauf = vz::auftrag::statusAendern(*s, a, {m_kopf.nr}, o);
    if (!lauf.fehlgeschlagen().isEmpty())
        glFehler(QStringLiteral("Der Auftrag wurde nicht geändert:") + QLatin1Char('\r')
                 + lauf.fehlgeschlagen().join(QLatin1Char('\r')));
    kopfLesen(m_kopf.nr);
    kopfZeigen();
    abschlussknopf();
}

// The check never keeps the form open: a difference goes to the log, and the base class alone
// decides about leaving. tamb_check is given no session, so the form's has to be the current one
// while it runs.
bool veauftueau::Verlassen()
{
    // the installation that checks invoice numbers against disposition states on leaving
    if (vz::istInstallation(vz::Installation::RechnungsnummernPruefen))
        if (const auto s = datensitzung()) {
            vz::db::CurrentSessionScope aktuell(s);
            if (!tamb_check(QStringLiteral("VEAUFTUEAU-Leistungen anzeigen aus Übersicht")))
                glLogbuch(QStringLiteral("Abweichung Auftstatus und RGNR!"));
        }
    return frmbasisform::Verlassen();
}

// ------------------------------------------------------------ the table of forms

void veauftueauAnmelden()
{
    // The arguments are the order number and the page. Missing ones turn into an empty text and 0,
    // which makes Init show the first order in record order on page 1, with the close button
    // disabled.
    vz::kl::formAnmelden(QStringLiteral("veauftueau"), [](const QVariantList &a) {
        // The form lives on the stack for the length of the modal run and is destroyed when
        // runModal returns, so nobody may keep a pointer to it beyond that.
        veauftueau form(a.value(0).toString(), a.value(1).toInt());
        vz::ui::formRunner().runModal(form);
    });
}
