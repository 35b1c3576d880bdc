/*
 * Shows the orders picked by the search panel as a list with a planning calendar on a second tab,
 * and starts what can be done with them. The panel fills the cursor curAuftkopf; listboxfuellen
 * turns its rows into list rows after zusatzLesen has fetched names and attachment flags in bulk.
 * Buttons and the context menu both go through aktion by number, which takes the order number from
 * the row and reads the order's head afresh. Opened forms get their mode and order through the
 * project settings, and the list is usually filled again afterwards. AuswahlGeaendert delays the
 * costly calendar until its tab is visible.
 */
#include "forms/auftrag/veauftue.h"

#include "forms/auftrag/listenhilfen.h"
#include "forms/auftrag/rechnungsdialoge.h"
#include "forms/auftrag/veauftueab.h"
#include "forms/auftrag/veauftueau.h"
#include "forms/auftrag/veauftuedi.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/anfrageutil/anlagenarchiv.h"
#include "programs/auftragutil/auftragstatus.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>

namespace {

// Index under which the constructor registers the attachment icon with the list box;
// zeileHinzufuegen uses the same index to put the icon into a row.
constexpr int kBildAnlage = 1;
// The one alias the search panel's result, the text search and the list share. listboxfuellen
// looks the cursor up by this name, and printing selects it again afterwards.
const QString kAuftkopf = QStringLiteral("curAuftkopf");
// More keys than this are read by one statement over the whole table.
constexpr int kHoechstensGebunden = 900;

using vz::auftrag::tabelle;

QString trimmt(const QVariant &v)
{
    // Keys from the cursor and keys from the lookup statements both pass through here, so padding
    // blanks cannot keep two equal keys apart. A null value becomes an empty string.
    return v.toString().trimmed();
}

// The rows of `sql` for the keys: "%1" stands for the key condition
// (`spalte` IN the bound keys), or for TRUE when there are more keys than
// one statement binds, which then reads the whole table. None without keys.
QList<QList<QVariant>> schluesselLesen(vz::db::Session &s, const QString &sql, const QString &spalte,
                                       const QVariantList &schluessel, const QVariantList &vorher = {})
{
    // A failed statement gives the same empty list as one without hits, so callers show missing
    // data rather than an error.
    QList<QList<QVariant>> out;
    if (schluessel.isEmpty())
        return out;
    // The neutral condition keeps the statement valid beside a fixed condition joined by AND. The
    // result then also holds rows nobody asked for, so callers must pick theirs by key and not
    // rely on the row count.
    QString bedingung = QStringLiteral("1 = 1");
    QVariantList werte = vorher;
    if (schluessel.size() <= kHoechstensGebunden) {
        QStringList marken;
        marken.fill(QStringLiteral("?"), schluessel.size());
        // Three keys on "kund_nr" give: "kund_nr" IN (?,?,?).
        bedingung = spalte + QStringLiteral(" IN (") + marken.join(QLatin1Char(',')) + QLatin1Char(')');
        // The keys are bound after the values in `vorher`, so the statement's own question marks
        // have to stand in front of "%1". planungfuellen depends on this with its two date limits.
        werte += schluessel;
    }
    const auto r = s.query(vz::db::Query(sql.arg(bedingung), werte));
    if (!r)
        return out;
    for (const auto &z : r->rows) {
        QList<QVariant> zeile;
        for (int i = 0; i < z.size(); ++i)
            zeile.append(z.value(i));
        out.append(zeile);
    }
    return out;
}

} // namespace

// Builds all controls in code at fixed positions and wires their signals. What depends on
// settings, rights or the business year is left to Init, and the first reading of orders to
// firstShown.
veauftue::veauftue(QWidget *parent) : frmbasisform(QStringLiteral("veauftue"), parent)
{
    setObjectName(QStringLiteral("veauftue"));
    cProgrammname = QStringLiteral("veauftue");
    setWindowTitle(QStringLiteral("Auftragsübersicht"));
    setModal(true);
    regrkey = QStringLiteral("ABF");
    curue = kAuftkopf;
    using vz::db::Buffering;
    DataEnvironment().cursors() = {
        tabelle("auftkopf", "auftkopf", "auftkopf_1"),
        tabelle("abam", "abam", ""),
        tabelle("kund", "kund", ""),
        tabelle("auftarti", "auftarti", "auftarti_1"),
        tabelle("auftrech", "auftrech", "auftrech_1"),
        tabelle("auftdisp", "auftdisp", "auftdisp_1"),
        tabelle("auft", "auft", "auft_1"),
        tabelle("auftplan", "auftplan", "auftplan_1"),
        tabelle("hhst", "hhst", "hhst_1"),
        tabelle("firm", "firm", "firm_1"),
        tabelle("obje", "obje", ""),
        tabelle("orts", "ortsteil", ""),
        tabelle("kost", "kost", ""),
        tabelle("stra", "strasse", ""),
        tabelle("pers", "pers", "pers_1"),
        tabelle("auftplar", "auftplar", "auftplar_1"),
        tabelle("auftanla", "auftanla", "", Buffering::None),
        tabelle("aart", "aart", "", Buffering::None),
        tabelle("ortsteil", "ortsteil", "", Buffering::None),
        tabelle("strasse", "strasse", "", Buffering::None),
        tabelle("info", "info", "", Buffering::None),
    };

    auto *labAuswahl = new labfuehrungstext(this);
    labAuswahl->setText(QStringLiteral("Auswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgformauft"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->move(62, 10);
    // Routes the panel's filling through this form: auftraegeFuellen runs the panel's own class
    // version first and then brings counts and list up to date. Calling
    // getOrgForm->cursorfuellen() is therefore the way the other methods refresh the whole list.
    getOrgForm->eigenesCursorfuellen = [this] { return auftraegeFuellen(); };

    getRecherche = new vz::kl::gettxtrecherche(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->cursorname = kAuftkopf;
    // The search field is tied to the form by text: "getOrgForm" is the object name set above,
    // "rechercheFuellen" the method that refills the list. The compiler does not check these
    // strings, so renaming either one means changing it here too.
    getRecherche->suchenklasse = QStringLiteral("getOrgForm");
    getRecherche->methodelistboxfuellen = QStringLiteral("rechercheFuellen");
    getRecherche->keyspalte = QStringLiteral("auft_nr");
    getRecherche->minkeylength = 20;
    getRecherche->setGeometry(760, 12, 226, 22);

    imgMailon = new QLabel(this);
    imgMailon->setObjectName(QStringLiteral("imgMailon"));
    imgMailon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(22, 22));
    imgMailon->setGeometry(1000, 12, 24, 24);
    imgMailon->hide();

    Cmdinfovj = new cmdinfovj(this);
    Cmdinfovj->setObjectName(QStringLiteral("Cmdinfovj"));
    Cmdinfovj->setToolTip(QStringLiteral("Vorjahresinformationen zu markiertem Auftrrag anzeigen"));
    Cmdinfovj->setGeometry(1030, 76, 32, 32);
    Cmdinfovj->hide();
    Cmdinfovj->setEnabled(false);

    Cmdhelp = new cmdhelp(this);
    Cmdhelp->setObjectName(QStringLiteral("Cmdhelp"));
    Cmdhelp->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp->setDokument(QStringLiteral("04_Auftrag.pdf"));
    Cmdhelp->setGeometry(1078, 8, 32, 32);

    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(10, 112, 1100, 510);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page1, QStringLiteral("Aufträge"));
    Pageframe1->addTab(Page2, QStringLiteral("Leistungen"));

    oleListbox = new olelistbox(Page1);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // ZAnlageSort is the last column and so doubles as the column count. The header array, the
    // width list and the cells built in zeileHinzufuegen have thirteen entries each; a new column
    // has to be added to all three and to the column constants.
    oleListbox->setColumnCount(ZAnlageSort);
    const char *const koepfe[] = {"",        "",        "Art",     "Auftrag", "Text", "Status",  "Gedruckt",
                                  "Betrieb", "",        "Auftraggeber", "Anfrage", "",   ""};
    for (int i = 0; i < ZAnlageSort; ++i)
        oleListbox->setColumnText(i + 1, QString::fromUtf8(koepfe[i]));
    // The two columns of width 0 carry sort values for the attachment and print date columns; the
    // user does not see them.
    oleListbox->setColumnWidths(QStringLiteral("22,22,30,110,260,90,75,60,90,220,60,0,0"));
    oleListbox->setColumnType(ZNummer, olelistbox::Spaltenart::Text);
    // Compared as text, the inquiry number still sorts by size because its cell is padded on the
    // left to six places: "    42" comes before "  1234".
    oleListbox->setColumnType(ZAnfrage, olelistbox::Spaltenart::Text);
    oleListbox->setColumnType(ZGedrucktSort, olelistbox::Spaltenart::Text);
    oleListbox->setTipstextinhalt({ZNummer, ZText});
    oleListbox->setPicture(kBildAnlage, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    oleListbox->setGeometry(5, 5, 1085, 420);
    // Two columns cannot be sorted by what they show. The attachment column holds just a picture,
    // so its hidden "0" or "1" is used. Printed dates read day first, so as text "02.01.2024"
    // would come before "31.12.2023"; the hidden "20240102" and "20231231" give the right order.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == ZAnlage)
            oleListbox->SortNewColumn(ZAnlageSort);
        else if (spalte == ZGedruckt)
            oleListbox->SortNewColumn(ZGedrucktSort);
    });
    // The handler writes the opposite of the state reported with the click, which is what makes
    // the tick toggle.
    connect(oleListbox, &olelistbox::CheckClick, this,
            [this](int zeile, int spalte, int wert) { oleListbox->setCellCheck(zeile, spalte, wert ? 0 : 1); });

    getctrlMarkieren = new getkontroll(Page1);
    getctrlMarkieren->setObjectName(QStringLiteral("getctrlMarkieren"));
    getctrlMarkieren->setCaption(QStringLiteral("Alle markieren"));
    getctrlMarkieren->setToolTip(QStringLiteral("Setzt oder entfernt alle Markierungen aus der Listbox"));
    getctrlMarkieren->setGeometry(5, 432, 130, 22);
    connect(getctrlMarkieren, &QCheckBox::clicked, this, [this](bool an) { alleMarkieren(an); });

    auto *labZeilen = new labfuehrungstext(Page1);
    labZeilen->setText(QStringLiteral("Textzeilen"));
    labZeilen->setGeometry(150, 434, 70, 20);
    GetcboSubText = new getcombobox(Page1);
    GetcboSubText->setObjectName(QStringLiteral("GetcboSubText"));
    GetcboSubText->setSpaltenbreiten(QStringLiteral("80,0"));
    GetcboSubText->setWertAlsZahl(true);
    GetcboSubText->setGebundeneSpalte(2);
    // The list alternates shown text and value. With the second column bound and read as a number,
    // wert() yields 1 to 4, which zeileHinzufuegen uses as an index.
    GetcboSubText->setWerteliste(QStringLiteral("1 Zeilig,1,2 Zeilen,2,3 Zeilen,3,4 Zeilen,4"));
    GetcboSubText->darfleersein = false;
    GetcboSubText->setToolTip(QStringLiteral("Anzahl Zeilen für Textanzeige einstellen"));
    GetcboSubText->setGeometry(222, 432, 90, 22);
    // The extra text lines are set while a row is being added, so a different number of lines
    // needs the list built anew.
    connect(GetcboSubText, &QComboBox::activated, this, [this](int) { listboxfuellen(); });

    Lbsizer1 = new lbsizer(Page1);
    Lbsizer1->setObjectName(QStringLiteral("Lbsizer1"));
    Lbsizer1->setGeometry(330, 432, 72, 22);

    butprint = new cmddrucken(Page1);
    butprint->setObjectName(QStringLiteral("butprint"));
    butprint->setToolTip(QStringLiteral("Ausgabe auf den Drucker"));
    butprint->setGeometry(420, 428, 32, 32);
    butExcel = new cmdexcel(Page1);
    butExcel->setObjectName(QStringLiteral("butExcel"));
    butExcel->setToolTip(QStringLiteral("Export nach Excel"));
    butExcel->setGeometry(456, 428, 32, 32);

    Druckenregr = new druckenregr(Page1);
    Druckenregr->setObjectName(QStringLiteral("Druckenregr"));
    Druckenregr->getcboglRegr->setToolTip(QStringLiteral("Auswahl Listen zu dieser Gruppe"));
    // Evaluated when called, so the report takes the order selected at that moment. Without a
    // selection the key is empty.
    Druckenregr->ckey = [this] {
        const int z = oleListbox->ListIndex();
        return z < 0 ? QString() : oleListbox->CellText(z, ZNummer);
    };
    Druckenregr->setGeometry(500, 428, 420, 32);

    oleSched = new olescheduler(Page2);
    oleSched->setObjectName(QStringLiteral("oleSched"));
    oleSched->setGeometry(5, 5, 1085, 480);
    // the page is filled when shown after the selection changed
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int seite) {
        // Switching back and forth between the tabs costs no reading as long as the selection is
        // the same; planungfuellen resets the flag once it has finished.
        if (seite == 1 && AuswahlGeaendert)
            planungfuellen();
    });
    butprint->setClick([this](bool) { uebersichtdrucken(QStringLiteral("R")); });
    butExcel->setClick([this](bool) { uebersichtdrucken(QStringLiteral("E")); });

    // the action buttons beside the search
    int x = 62;
    // Places a button and moves x on by 36, so the first stands at 62, the next at 98, then 134:
    // the order of the calls below is the order on screen. x may be captured by reference because
    // the lambda runs only inside this constructor, whereas `tun` is copied into the click
    // handler, which lives on.
    const auto knopf = [this, &x](cmdtoolbarbutton *k, const char *name, const char *tip, std::function<void()> tun) {
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(QString::fromUtf8(tip));
        k->setGeometry(x, 76, 32, 32);
        x += 36;
        k->setClick([tun](bool) { tun(); });
        return k;
    };
    Cmdinfoauft1 = knopf(new cmdinfoauft(this), "Cmdinfoauft1", "Informationen zu markierten Auftrag anzeigen",
                         [this] { aktion(1); });
    Cmdinfoleist1 = knopf(new cmdinfoleist(this), "Cmdinfoleist1",
                          "Informationen zu gebuchten Leistungen für den markierten Auftrag anzeigen",
                          [this] { aktion(101); });
    Cmdinfoplan1 = knopf(new cmdinfoplan(this), "Cmdinfoplan1", "Plandaten zu markiertem Auftrag anzeigen",
                         [this] { aktion(102); });
    Cmdinfovj->setClick([this](bool) { aktion(103); });
    Cmdneu1 = knopf(new cmdneu(this), "Cmdneu1", "Neuer Auftrag anlegen",
                    [this] { vz::kl::oeffneForm(QStringLiteral("auftrag")); });
    Cmdkopieren1 = knopf(new cmdkopieren(this), "Cmdkopieren1", "Kopie des auswählten Datensatzes erstellen",
                         [this] { aktion(3); });
    Cmdauka1 = knopf(new cmdauka(this), "Cmdauka1", "Drucken Auftragszettel für markierten Auftrag",
                     [this] { auftragszettel(); });
    cmdAnlage = knopf(new cmdtoolbarbutton(this), "cmdAnlage", "Anzeige aller Anlagen zu diesem Auftrag,",
                      [this] { aktion(20); });
    Cmdaufterl = knopf(new cmdaufterl(this), "Cmdaufterl", "Status AUFTRAG ERLEDIGT für markierte Aufträge eintragen",
                       [this] { aktion(6); });
    Cmdarberl = knopf(new cmdarberl(this), "Cmdarberl", "Status ARBEIT ERLEDIGT für markierte Aufträge eintragen",
                      [this] { aktion(61); });
    Cmdauftfrei = knopf(new cmdauftfrei(this), "Cmdauftfrei",
                        "Status AUFTRAG FREIGEBEN für markierte Aufträge eintragen", [this] { aktion(7); });

    connect(oleListbox, &olelistbox::DblClick, this, [this] {
        if (oleListbox->ListIndex() >= 0)
            bearbeitenauftrag();
    });
    // The row under the pointer is selected before the menu opens because aktion works on the
    // list's current row. A click beside the rows leaves the earlier selection in force.
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });

    resize(1120, 630);
}

veauftue::~veauftue() = default;

bool veauftue::Init()
{
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("ABF");
    oleListbox->setColumnText(ZUhst, vz::kl::installationsWort("labUhst", "Ausgabe-Hhst."));
    // The combo box knows the values 1 to 4 only, so a stored 0 becomes 1 and a stored 7 becomes
    // 4.
    GetcboSubText->setWert(qBound(1, lbzeilen, 4));
    // mail: the setting's kind, none for "0"
    EMail = env.text(QStringLiteral("EMail")).trimmed();
    if (EMail == u"0")
        EMail.clear();
    // An empty tip means that no mail kind is set or that none of the statuses sends mail; the
    // icon is hidden in both cases.
    const QString tip = EMail.isEmpty() ? QString() : mailTip(EMail);
    imgMailon->setToolTip(tip);
    imgMailon->setVisible(!tip.isEmpty());
    // the attachment store's size
    vz::anfr::anlagenGroessePruefen(QStringLiteral("AUFTANLA"));
    const bool vorjahre = vz::istInstallation(vz::Installation::Vorjahresinfo);
    Cmdinfovj->setVisible(vorjahre);
    Cmdinfovj->setEnabled(vorjahre);
    Druckenregr->Init();
    // the scheduler's axis: the business year and the next
    const int jahr = env.value(QStringLiteral("aktujahr")).toDate().isValid()
                         ? env.value(QStringLiteral("aktujahr")).toDate().year()
                         : vz::Clock::today().year();
    // With a business year of 2024 the axis runs from 01.01.2024 to 31.12.2025. planungfuellen
    // takes the limits of its statements from these two dates, so widening the axis also widens
    // what is read.
    oleSched->setDateStart(QDate(jahr, 1, 1));
    oleSched->setDateEnd(QDate(jahr + 1, 12, 31));
    // read rights: what writes is disabled
    for (cmdtoolbarbutton *k : {Cmdaufterl, Cmdarberl, Cmdauftfrei, Cmdneu1, Cmdkopieren1})
        k->setEnabled(schreibrecht());
    return true;
}

bool veauftue::schreibrecht() const
{
    // Init disables the writing buttons by this test, but the context menu reaches the same
    // actions without them. For that reason statusAktion, artAendern and inAktuellesJahr ask again
    // before they write.
    return nStatus >= 2;
}

void veauftue::firstShown()
{
    frmbasisform::firstShown();
    // The first filling belongs after Init, since building the rows reads the number of text lines
    // that Init puts into the combo box.
    getOrgForm->cursorfuellen();
}

// Names the statuses whose setting is "1", and returns an empty string when there are none. With
// just MAIL_ARB_ERLEDIGT switched on, the part after "Stati: " is " -ARB erl.".
QString veauftue::mailTip(const QString &art)
{
    projektumgebung &env = ProjektUmgebung();
    struct Stufe {
        const char *einstellung, *wort;
    } const stufen[] = {{"MAIL_ANFRAGEN_UEBER", " -ANF Uebern"},
                        {"MAIL_ARB_ERLEDIGT", " -ARB erl."},
                        {"MAIL_AUFTRAG_ABGELEHNT", " -ANF abgel."},
                        {"MAIL_AUFTRAG_ABGESCHLOSSEN", " -AUFTR abgeschl."}};
    QString stati;
    for (const Stufe &s : stufen)
        if (env.text(QString::fromLatin1(s.einstellung)).trimmed() == u"1")
            stati += QString::fromLatin1(s.wort);
    if (stati.isEmpty())
        return QString();
    return QStringLiteral("Mail EIN - ") + QStringLiteral(" - Art: ") + bhMailArt(art) + QStringLiteral(" (") + art
           + QStringLiteral(")") + QStringLiteral("Stati: ") + stati;
}

QString veauftue::artBuchstabe(bool kz, bool typ, const QString &rgart)
{
    // `rgart` matters here only when `kz` is set: "B" gives B, anything else D. Without `kz` the
    // flag `typ` alone decides between X and E.
    if (kz)
        return rgart.trimmed() == u"B" ? QStringLiteral("B") : QStringLiteral("D");
    return typ ? QStringLiteral("X") : QStringLiteral("E");
}

QString veauftue::statusText(int status)
{
    // The range is tested before the helper is asked. A status outside 1 to 5, or one without a
    // text, becomes a single blank.
    const QString t = status >= 1 && status <= 5 ? bhAuftKopfStatus(status) : QString();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString veauftue::titel(qint64 zeilen, qint64 gesamt)
{
    // Both numbers are padded to six places, so the title keeps its shape while the counts change:
    // 12 and 3456 give "Aufträge     12 von   3456".
    return QStringLiteral("Aufträge ") + QString::number(zeilen).rightJustified(6) + QStringLiteral(" von ")
           + QString::number(gesamt).rightJustified(6);
}

// The parameters come in a different order from the labels in the text: vehicle costs are the
// second argument but open the second line. All five are plain doubles, so the compiler will not
// notice two swapped arguments.
QString veauftue::betragsZeile(double pers, double fuma, double mat, double fre, double zus)
{
    const QString bild = vz::auftrag::geldbild();
    const auto b = [&bild](double v) { return mtZahlbild(v, bild); };
    return QStringLiteral("Personalkosten: ") + b(pers) + QStringLiteral("  Materialkosten: ") + b(mat)
           + QStringLiteral(" Zuschläge: ") + b(zus) + QLatin1Char('\n') + QStringLiteral("Fahrzeugkosten: ") + b(fuma)
           + QStringLiteral("     Fremdkosten: ") + b(fre) + QStringLiteral("    Gesamt: ") + b(pers + fuma + mat + fre);
}

// ------------------------------------------------------------ selection and list

bool veauftue::auftraegeFuellen()
{
    // Read before the panel does its work, so the decision below rests on what the caller asked
    // for even if filling changes the flag. When it is false, counts and the changed mark are
    // updated but the list box stays as it is.
    const bool fuellen = getOrgForm->lbfuellen;
    if (!getOrgForm->klassenCursorfuellen())
        return false;
    // Two totals are kept for the title. m_gesamt is the panel's own figure for the selection;
    // m_nachPanel counts the rows the panel delivered and stands after "von" while a text search
    // narrows them further. If counting fails, m_nachPanel becomes 0.
    m_gesamt = getOrgForm->zeilenDerWahl();
    if (vz::db::Cursor *c = getOrgForm->ergebnis()) {
        const auto n = c->count();
        m_nachPanel = n ? *n : 0;
    }
    AuswahlGeaendert = true;
    if (fuellen) {
        m_ausRecherche = false;
        listboxfuellen();
    }
    return true;
}

void veauftue::rechercheFuellen()
{
    // The flag tells listboxfuellen that the cursor already holds the search result. Without it
    // that method would find the text in the search field and apply the search a second time.
    m_ausRecherche = true;
    listboxfuellen();
    m_ausRecherche = false;
}

void veauftue::zusatzLesen(vz::db::Session &s, vz::db::Cursor &c)
{
    // Collects the keys of all rows first and then reads customers, offices, inquirers and
    // attachments with one statement each, so the number of statements does not grow with the
    // list. The loop leaves the cursor at its end; listboxfuellen goes back to the first row
    // itself.
    m_kunden.clear();
    m_aemter.clear();
    m_anfrager.clear();
    m_anlagenAuftrag.clear();
    m_anlagenAnfrage.clear();
    QSet<QString> kunden, aemter, auftraege;
    QSet<qint64> anfragen;
    for ((void)c.first(); !c.eof(); (void)c.skip()) {
        auftraege.insert(trimmt(c.value(QStringLiteral("auft_nr"))));
        // `typ` decides whose number counts: a customer's from kund_nr when set, otherwise an
        // office's from abam_nr. zeileHinzufuegen makes the same distinction and has to stay in
        // step with it.
        if (c.value(QStringLiteral("typ")).toBool())
            kunden.insert(trimmt(c.value(QStringLiteral("kund_nr"))));
        else
            aemter.insert(trimmt(c.value(QStringLiteral("abam_nr"))));
        const qint64 anfrage = c.value(QStringLiteral("anfrage_nr")).toLongLong();
        if (anfrage != 0)
            anfragen.insert(anfrage);
    }
    const auto liste = [](const auto &menge) {
        QVariantList out;
        for (const auto &v : menge)
            out.append(QVariant::fromValue(v));
        return out;
    };
    for (const auto &z : schluesselLesen(s,
                                         QStringLiteral("SELECT \"kund_nr\", \"name1\", \"name2\", \"ansprech1\" "
                                                        "FROM {kund} WHERE %1"),
                                         QStringLiteral("\"kund_nr\""), liste(kunden)))
        m_kunden.insert(trimmt(z.value(0)), trimmt(z.value(1)) + QStringLiteral(", ") + trimmt(z.value(2))
                                                 + QStringLiteral(" - ") + trimmt(z.value(3)));
    // Name and contact are kept apart by the control character 0x1F because a row may replace the
    // contact alone. A blank or dash would not do as separator, since names can contain them.
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT \"abam_nr\", \"bez\", \"ansprech\" FROM {abam} WHERE %1"),
             QStringLiteral("\"abam_nr\""), liste(aemter)))
        m_aemter.insert(trimmt(z.value(0)), trimmt(z.value(1)) + QChar(0x1F) + trimmt(z.value(2)));
    // The inquiry number is stored as decimal text, the form in which zeileHinzufuegen looks it
    // up; the same goes for the inquiry attachments below.
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT \"anfrage_nr\", \"auser_name\" FROM {auft} WHERE %1"),
             QStringLiteral("\"anfrage_nr\""), liste(anfragen)))
        m_anfrager.insert(QString::number(z.value(0).toLongLong()), trimmt(z.value(1)));
    // Only entries with plan_nr 0 light up the attachment icon. DISTINCT gives one row per order,
    // however many attachments it has.
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT DISTINCT \"auft_nr\" FROM {auftanla} WHERE \"plan_nr\" = 0 AND %1"),
             QStringLiteral("\"auft_nr\""), liste(auftraege)))
        m_anlagenAuftrag.insert(trimmt(z.value(0)));
    for (const auto &z : schluesselLesen(
             s, QStringLiteral("SELECT DISTINCT \"anfrage_nr\" FROM {anlage} WHERE %1"),
             QStringLiteral("\"anfrage_nr\""), liste(anfragen)))
        m_anlagenAnfrage.insert(QString::number(z.value(0).toLongLong()));
}

void veauftue::zeileHinzufuegen(const vz::db::Cursor &c)
{
    // Relies on the tables zusatzLesen filled from the same cursor and reads nothing from the
    // database itself. Called without that step, it would show the missing mark for the clients.
    const QString nr = trimmt(c.value(QStringLiteral("auft_nr")));
    const bool typ = c.value(QStringLiteral("typ")).toBool();
    const qint64 anfrage = c.value(QStringLiteral("anfrage_nr")).toLongLong();
    const QString anfrageText = anfrage != 0 ? QString::number(anfrage) : QString();
    QString auftraggeber;
    if (typ) {
        // A number without a matching record shows up as "FEHLT !!!" instead of leaving the cell
        // blank, so the gap is noticed in the list.
        auftraggeber = m_kunden.value(trimmt(c.value(QStringLiteral("kund_nr"))), QStringLiteral("FEHLT !!!"));
    } else {
        const QString amt = trimmt(c.value(QStringLiteral("abam_nr")));
        const auto a = m_aemter.constFind(amt);
        if (a == m_aemter.cend()) {
            auftraggeber = QStringLiteral("FEHLT !!!");
        } else {
            const QStringList teile = a->split(QChar(0x1F));
            const auto anfrager = m_anfrager.constFind(anfrageText);
            // The person who made the inquiry takes precedence over the office's general contact.
            // An entry that exists but has an empty name still wins; the contact is used only when
            // there is no inquiry or no entry for it.
            const QString wer = anfrage != 0 && anfrager != m_anfrager.cend() ? *anfrager : teile.value(1);
            auftraggeber = amt + QLatin1Char(' ') + teile.value(0) + QStringLiteral(" - ") + wer;
        }
    }
    // Attachments filed with the inquiry count as well as those of the order. Number 0 means no
    // inquiry and is excluded.
    const bool anlagen = m_anlagenAuftrag.contains(nr) || (anfrage != 0 && m_anlagenAnfrage.contains(anfrageText));
    const QDate gedruckt = c.value(QStringLiteral("datdruck")).toDate();
    const int status = c.value(QStringLiteral("status")).toInt();
    const QString text = glMemofilter(c.value(QStringLiteral("auft_text")).toString());
    // The position in this list is the column, so the sequence must follow the column constants. A
    // print date of 5 March 2024 appears twice: as "05.03.2024" to be read and as "20240305" in
    // the hidden sort column. The text cell is cut to 100 characters; the complete text goes into
    // the extra lines.
    const QStringList zellen{QString(),
                             QString(),
                             artBuchstabe(c.value(QStringLiteral("kz")).toBool(), typ,
                                          c.value(QStringLiteral("rgart")).toString()),
                             nr,
                             text.left(100),
                             statusText(status),
                             gedruckt.isValid() ? gedruckt.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                             trimmt(c.value(QStringLiteral("firm_nr"))),
                             trimmt(c.value(QStringLiteral("uhst_nr"))),
                             auftraggeber,
                             anfrage != 0 ? QString::number(anfrage).rightJustified(6) + QStringLiteral("  ") : QString(),
                             gedruckt.isValid() ? gedruckt.toString(QStringLiteral("yyyyMMdd")) : QString(),
                             anlagen ? QStringLiteral("1") : QStringLiteral("0")};
    // The line feed separates the columns, so one inside a cell would push the cells after it to
    // the right.
    const int zeile = oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
    oleListbox->setCellCheck(zeile, ZMarke, 0);
    if (anlagen)
        oleListbox->setCellPicture(zeile, ZAnlage, kBildAnlage);
    // Light red marks status 3, which aktion treats as closed and refuses to plan; light green
    // marks status 5.
    if (status == 3)
        oleListbox->setListBackColor(zeile, QColor(255, 200, 200));
    else if (status == 5)
        oleListbox->setListBackColor(zeile, QColor(185, 255, 185));
    const int zeilen = GetcboSubText->wert().toInt();
    // Indexed directly by the number of lines. The first two entries only fill the places 0 and 1,
    // which the condition below keeps from being used.
    static const int hoehen[] = {UKeine, UKeine, UZwei, UDrei, UVier};
    if (zeilen >= 2 && zeilen <= 4) {
        oleListbox->setListSubText(zeile, text);
        oleListbox->setListSubHeight(zeile, hoehen[zeilen]);
    }
}

bool veauftue::listboxfuellen()
{
    oleListbox->ClearList();
    nAnz = 0;
    // a confirmed search stays applied when the selection is refreshed
    if (!m_ausRecherche) {
        const QString t = getRecherche->suchtext();
        // A search counts as confirmed when it was ended with Enter or has more than 20
        // characters: 21 are applied again, 20 without Enter are not. A half-typed word therefore
        // does not narrow the list when the panel is refreshed.
        if (!t.isEmpty() && (getRecherche->lastkeyenter || t.size() > 20)) {
            getRecherche->returncursor(true);
            // Set before the method calls itself, so the inner call skips this branch and fills
            // the list from the narrowed cursor. The recursion ends after that one step.
            m_ausRecherche = true;
            const bool ok = listboxfuellen();
            m_ausRecherche = false;
            return ok;
        }
    }
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kAuftkopf) : nullptr;
    if (!c)
        return false;
    zusatzLesen(*sitzung, *c);
    projektumgebung &env = ProjektUmgebung();
    // karteOeffnen leaves the number of the order it opened in this setting, and the next filling
    // shows that order's amounts below its row.
    const QString gemerkt = env.text(QStringLiteral("Auft_Nr")).trimmed();
    int merkzeile = -1;
    for ((void)c->first(); !c->eof(); (void)c->skip()) {
        zeileHinzufuegen(*c);
        if (!gemerkt.isEmpty() && trimmt(c->value(QStringLiteral("auft_nr"))) == gemerkt)
            merkzeile = oleListbox->ListCount() - 1;
    }
    (void)c->first();
    nAnz = oleListbox->ListCount();
    oleListbox->setTitleText(titel(nAnz, m_ausRecherche ? m_nachPanel : m_gesamt));
    // The called method is a toggle. It opens the amounts here because a row just built does not
    // yet have the height that stands for them; extra text lines in that row are replaced.
    if (merkzeile >= 0)
        betraegeeinausblenden(merkzeile);
    // Cleared whether or not the order was found, so a later refresh does not open the amounts
    // again.
    env.set(QStringLiteral("Auft_Nr"), QString());
    if (nAnz > 0)
        oleListbox->setListIndex(0);
    // The calendar no longer matches the list. It is rebuilt at once only when its tab is in
    // front, otherwise when the user switches to it.
    AuswahlGeaendert = true;
    if (Pageframe1->currentIndex() == 1)
        planungfuellen();
    return true;
}

void veauftue::planungfuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    vz::ui::transientText().show(QStringLiteral("Leistungen werden eingelesen"));
    oleSched->ClearSchedule();
    const QDate anfang = oleSched->DateStart(), ende = oleSched->DateEnd();
    QVariantList nummern;
    QHash<QString, int> zeilen;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        const QString nr = oleListbox->CellText(i, ZNummer).trimmed();
        // The calendar counts its rows from 1, the list box from 0, so the returned row number is
        // remembered per order instead of being worked out from i.
        const int z = oleSched->AddItem(nr + QLatin1Char('\n') + oleListbox->CellText(i, ZText));
        zeilen.insert(nr, z);
        nummern.append(nr);
    }
    QHash<int, std::vector<olescheduler::Balken>> balken;
    // The date limits are bound ahead of the order numbers, as the statement has them. With more
    // than 900 orders in the list the key condition drops out and bookings of other orders come
    // back too; the lookup by number discards those.
    for (const auto &d : schluesselLesen(*sitzung,
                                         QStringLiteral("SELECT \"auft_nr\", \"disp_nr\", \"dispdat\", \"plan_nr\", "
                                                        "\"auftstatus\", \"text\" FROM {auftdisp} WHERE \"dispdat\" >= ? "
                                                        "AND \"dispdat\" <= ? AND %1 ORDER BY \"auft_nr\", \"dispdat\""),
                                         QStringLiteral("\"auft_nr\""), nummern, {anfang, ende})) {
        const auto z = zeilen.constFind(d.value(0).toString().trimmed());
        if (z == zeilen.cend())
            continue;
        const QDate tag = d.value(2).toDate();
        // Green stands for a booking that came from a plan or has auftstatus 2, blue for the
        // others.
        const bool gruen = d.value(3).toLongLong() != 0 || d.value(4).toInt() == 2;
        olescheduler::Balken b;
        b.startTag = b.endTag = olescheduler::tagnummer(tag);
        // Just the date of a booking is used, so all its bars get the same fixed minutes of the
        // day.
        b.startMinute = 1;
        b.endMinute = 720;
        b.hinten = b.rand = gruen ? QColor(0, 255, 0) : QColor(0, 0, 255);
        b.subtext = tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" (") + QString::number(d.value(1).toLongLong())
                    + QStringLiteral(") ") + d.value(5).toString().left(250);
        b.nurLesen = true;
        balken[*z].push_back(b);
    }
    // the holidays once, on every row
    std::vector<olescheduler::Balken> feiertage;
    // The calendar days are read once and then copied to the rows. If this statement fails, the
    // bookings are still drawn, without the holidays.
    if (const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"datum\", \"bez\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
            {anfang, ende})))
        for (const auto &f : r->rows) {
            olescheduler::Balken b;
            b.startTag = b.endTag = olescheduler::tagnummer(f.value(0).toDate());
            b.hinten = b.rand = QColor(255, 255, 128);
            b.subtext = f.value(1).toString().trimmed();
            b.nurLesen = true;
            feiertage.push_back(b);
        }
    // A row's bookings and holidays are put together first and handed over in one call. An order
    // without bookings gets an empty list from value() and so still shows the holidays.
    for (int z = 1; z <= oleSched->ItemCount(); ++z) {
        std::vector<olescheduler::Balken> alle = balken.value(z);
        if (z <= nAnz)
            alle.insert(alle.end(), feiertage.begin(), feiertage.end());
        oleSched->AddTimeBars(z, std::move(alle));
    }
    // Starts the view two weeks back: on 15 March it opens at 1 March.
    oleSched->TimeScroll(olescheduler::tagnummer(vz::Clock::today().addDays(-14)));
    // Reset only at the very end. If there is no session the method has returned before this
    // point, the flag stays set, and the next switch to the tab tries again.
    AuswahlGeaendert = false;
    vz::ui::transientText().clear();
}

// ------------------------------------------------------------ print and spreadsheet

bool veauftue::uebersichtdrucken()
{
    return uebersichtdrucken(QStringLiteral("R"));
}

// Builds the print table from the list box instead of the cursor, so paper and spreadsheet have
// the rows in the sequence the user sees, including a sort by column.
bool veauftue::druckcursorBauen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The cursor of the previous printout goes first, because the new one is created under the
    // same alias.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(
        QStringLiteral("curDrucken"),
        QStringLiteral("auft_nr C (20),art C (1),aufttext C (250),Status C (50),gedruckt D,Betrieb C (50),"
                       "ahhst C (20),Auftgeb C (100)"));
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    // the texts of the orders as shown, read by their numbers at once
    QVariantList nummern;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        nummern.append(oleListbox->CellText(i, ZNummer).trimmed());
    // The list cell holds no more than 100 characters, but the print column takes 250, so the
    // texts are read again. An order whose text was not found falls back to its cell.
    QHash<QString, QString> texte;
    for (const auto &z : schluesselLesen(*sitzung, QStringLiteral("SELECT \"auft_nr\", \"auft_text\" FROM {auftkopf} WHERE %1"),
                                         QStringLiteral("\"auft_nr\""), nummern))
        texte.insert(z.value(0).toString().trimmed(), glMemofilter(z.value(1).toString()).trimmed().left(250));
    vz::db::Status st;
    // The status in the loop condition stops at the first row that cannot be added; the error is
    // then reported once and nothing is printed.
    for (int i = 0; i < oleListbox->ListCount() && st.ok(); ++i) {
        const QString nr = oleListbox->CellText(i, ZNummer).trimmed();
        const auto zelle = [&](int z) { return oleListbox->CellText(i, z).trimmed(); };
        // The values are taken back out of the cells. An order not yet printed has an empty date
        // cell, which parses to an invalid date.
        st = (*drucken)->append({{QStringLiteral("auft_nr"), nr},
                                 {QStringLiteral("art"), zelle(ZArt)},
                                 {QStringLiteral("aufttext"), texte.value(nr, zelle(ZText))},
                                 {QStringLiteral("Status"), zelle(ZStatus)},
                                 {QStringLiteral("gedruckt"), QDate::fromString(zelle(ZGedruckt), QStringLiteral("dd.MM.yyyy"))},
                                 {QStringLiteral("Betrieb"), zelle(ZBetrieb)},
                                 {QStringLiteral("ahhst"), zelle(ZUhst)},
                                 {QStringLiteral("Auftgeb"), zelle(ZAuftraggeber)}});
    }
    if (!st.ok()) {
        glDatenfehler(st.error());
        return false;
    }
    (void)(*drucken)->first();
    return true;
}

bool veauftue::uebersichtdrucken(const QString &art)
{
    // Whether there is anything to print is passed as a flag, and the table is built through the
    // callback, so the shared output routine decides when that happens. `art` is "R" from the
    // printer button and "E" from the Excel button.
    const bool ok = vz::kl::uebersichtAusgeben(*this, art, oleListbox->ListCount() == 0,
                                               [this] { return druckcursorBauen(); }, QString(), QString());
    // Selected again whatever the outcome, since building and printing work with another table.
    tabelleWaehlen(kAuftkopf);
    return ok;
}

void veauftue::betraegeeinausblenden(int zeile)
{
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return;
    // The height of the extra lines is the only record of what they show: UBetraege means the
    // amounts are open and get closed. Text lines have other heights and are overwritten by the
    // amounts.
    if (oleListbox->ListSubHeight(zeile) == UBetraege) {
        oleListbox->setListSubText(zeile, QString());
        oleListbox->setListSubHeight(zeile, UKeine);
        return;
    }
    const QString nr = oleListbox->CellText(zeile, ZNummer).trimmed();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // the sums read the position tables of the current session
    const auto vorher = vz::db::currentSession();
    // The form's session is made current for the cost helpers, which take just the order number.
    // Nothing between here and the restoring call may return early, or the rest of the program
    // would go on working in this form's session.
    vz::db::setCurrentSession(sitzung);
    // The selected table is remembered because opening and closing the position tables can change
    // it. It is selected again only if its cursor still exists.
    const QString auswahl = sitzung->selectedAlias();
    (void)sitzung->use(QStringLiteral("auftpers"), {}, vz::db::CursorOptions::ordered(QStringLiteral("auftpers_3")));
    (void)sitzung->use(QStringLiteral("auftfuma"), {}, vz::db::CursorOptions::ordered(QStringLiteral("auftfuma_2")));
    // These two sums run while auftpers and auftfuma are open in the order given above; both
    // tables are closed again before the other three are calculated.
    const double pers = bhPersKostBg(nr);
    const double fuma = bhFumaKostBg(nr);
    sitzung->close(QStringLiteral("auftpers"));
    sitzung->close(QStringLiteral("auftfuma"));
    const double mat = bhMatKostBg(nr);
    const double fre = bhFreKostBg(nr);
    const double zus = bhZusKostBg(nr);
    if (!auswahl.isEmpty() && sitzung->cursor(auswahl))
        (void)sitzung->select(auswahl);
    vz::db::setCurrentSession(vorher);
    oleListbox->setListSubText(zeile, betragsZeile(pers, fuma, mat, fre, zus));
    oleListbox->setListSubHeight(zeile, UBetraege);
}

void veauftue::auftragstexteinausblenden(int zeile)
{
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return;
    // Works like the toggle for the amounts but with the height UText. If the amounts are open,
    // the first call replaces them with the text and the next one closes the lines.
    if (oleListbox->ListSubHeight(zeile) == UText) {
        oleListbox->setListSubText(zeile, QString());
        oleListbox->setListSubHeight(zeile, UKeine);
        return;
    }
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // Read from the table because the cell holds at most 100 characters. If the order has been
    // deleted meanwhile, the row stays as it is.
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"auft_text\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {oleListbox->CellText(zeile, ZNummer).trimmed()}));
    if (!r || r->rows.isEmpty())
        return;
    oleListbox->setListSubText(zeile, r->rows.front().value(0).toString());
    oleListbox->setListSubHeight(zeile, UText);
}

void veauftue::alleMarkieren(bool an)
{
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        oleListbox->setCellCheck(i, ZMarke, an ? 1 : 0);
    // The caption names what the next click will do, not the present state.
    getctrlMarkieren->setCaption(an ? QStringLiteral("Keine markieren") : QStringLiteral("Alle markieren"));
}

// ------------------------------------------------------------ the actions

QList<vz::kl::KurzmenueBalken> veauftue::menuebalken()
{
    const QString t = vz::kl::kurzmenueTrenner();
    const bool lv = ProjektUmgebung().text(QStringLiteral("lv")).trimmed() == u"A";
    // The number beside an entry is the one aktion switches on; separators carry 0. Number 400 is
    // not an action itself but opens the second menu with the kinds of new order.
    QList<vz::kl::KurzmenueBalken> b{{QStringLiteral("\\<Info Auftrag"), 1},
                                     {QStringLiteral("Inf\\<o Leistungen"), 101},
                                     {QStringLiteral("Info \\<Planung"), 102},
                                     {t, 0},
                                     {QStringLiteral("Auftrag \\<bearbeiten"), 2},
                                     {QStringLiteral("Auftrag \\<kopieren"), 3},
                                     {QStringLiteral("Auftrag kopieren als Einzelauftrag"), 31},
                                     {QStringLiteral("Auftrag kopieren als Dauerauftrag"), 32},
                                     {QStringLiteral("Auftrag \\<neu"), 400},
                                     {QStringLiteral("Auftrag \\<löschen"), 9},
                                     {t, 0},
                                     {QStringLiteral("Auftrag  fa\\<kturieren"), 13},
                                     {t, 0},
                                     {QStringLiteral("Auftrag Planen (kurz)"), 1010},
                                     {QStringLiteral("Auftrag Planen"), 10},
                                     {QStringLiteral("Planung Serie"), 99}};
    if (lv)
        b.append({QStringLiteral("Leistungs\\<verzeichnis"), 4});
    b.append({{t, 0},
              {QStringLiteral("Auftrag \\<abschließen"), 6},
              {QStringLiteral("Auftrag Arbeit erledi\\<gt"), 61},
              {QStringLiteral("Auftrag \\<freigeben"), 7},
              {t, 0},
              {QStringLiteral("\\<Auftragstext anzeigen/verstecken"), 120},
              {QStringLiteral("\\<Beträge anzeigen/verstecken"), 5},
              {t, 0},
              {QStringLiteral("B\\<estellschein / Aufträge"), 8},
              {QStringLiteral("\\<Kennzahlen ändern"), 11},
              {QStringLiteral("Auftragsart ändern"), 12},
              {t, 0},
              {QStringLiteral("Kopieren in akt. \\<Jahr"), 21}});
    return b;
}

QList<vz::kl::KurzmenueBalken> veauftue::neuBalken()
{
    return {{QStringLiteral("\\<Einzelauftrag"), 401},
            {QStringLiteral("\\<Dauerauftrag"), 402},
            {QStringLiteral("E\\<xterner Auftrag"), 403},
            {QStringLiteral("Vazidoauftrag (\\<B)"), 404}};
}

// Reads the order's head from the table at the moment of the action, as the list may be older than
// the data. No session, a blank number, a failed read and a deleted order all give an empty
// result, which callers take as nothing to do.
std::optional<veauftue::Kopf> veauftue::kopfLesen(const QString &nr) const
{
    const auto sitzung = datensitzung();
    if (!sitzung || nr.trimmed().isEmpty())
        return std::nullopt;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"status\", \"kz\", \"typ\", \"rgart\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {nr.trimmed()}));
    if (!r || r->rows.isEmpty())
        return std::nullopt;
    const auto &z = r->rows.front();
    Kopf k;
    k.nr = nr.trimmed();
    k.status = z.value(0).toInt();
    k.kz = z.value(1).toBool();
    k.typ = z.value(2).toBool();
    k.rgart = z.value(3).toString().trimmed();
    return k;
}

// Rows move when the list is sorted or filled again, so an order is found by its number. The
// result is -1 when it is not in the list, which callers have to test.
int veauftue::zeileVon(const QString &nr) const
{
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellText(i, ZNummer).trimmed() == nr.trimmed())
            return i;
    return -1;
}

void veauftue::statusZelleNeu(int zeile)
{
    if (zeile < 0)
        return;
    // Brings a single cell up to date after a dialog that may have changed the status, without a
    // new filling. If the order can no longer be read, the old text stays.
    const auto k = kopfLesen(oleListbox->CellText(zeile, ZNummer));
    if (k && k->status >= 1 && k->status <= 5)
        oleListbox->setCellText(zeile, ZStatus, statusText(k->status));
}

// With `nurHaken` only ticked rows count; without it the selected ones do too, and a row that is
// both appears once. Invoicing and copying into the current year insist on ticks, while the status
// changes also accept a mere selection.
QStringList veauftue::markierte(bool nurHaken) const
{
    QStringList out;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellCheck(i, ZMarke) == 1 || (!nurHaken && oleListbox->ListSelect(i)))
            out.append(oleListbox->CellText(i, ZNummer).trimmed());
    return out;
}

void veauftue::karteOeffnen(const Kopf &k, const QString &modus, const QString &art)
{
    projektumgebung &env = ProjektUmgebung();
    // Mode and order number reach the card through the settings, so both must be written before
    // the form opens.
    env.set(QStringLiteral("StammdatenModus"), modus);
    env.set(QStringLiteral("Auft_Nr"), k.nr);
    // A given kind overrides the order's own; that is how a copy becomes another kind than its
    // source. An empty one leaves the choice to the stored flags.
    if (!art.isEmpty()) {
        vz::kl::oeffneForm(art == u"X" ? QStringLiteral("stexauft") : QStringLiteral("stdaauft"),
                           art == u"X" ? QVariantList{} : QVariantList{art});
        return;
    }
    // by the order's kind
    if (k.kz)
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {k.rgart == u"B" ? QStringLiteral("B") : QStringLiteral("D")});
    else if (k.typ)
        vz::kl::oeffneForm(QStringLiteral("stexauft"));
    else
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {k.rgart == u"B" ? QStringLiteral("B") : QStringLiteral("E")});
}

void veauftue::bearbeitenauftrag()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0)
        return;
    const auto k = kopfLesen(oleListbox->CellText(zeile, ZNummer));
    if (!k)
        return;
    // A closed order opens on the first page of the information form instead of in the editing
    // card.
    if (k->status == 3) {
        vz::kl::oeffneForm(QStringLiteral("veauftueau"), {k->nr, 1});
        statusZelleNeu(zeile);
    } else {
        karteOeffnen(*k, QStringLiteral("B"));
    }
    getOrgForm->cursorfuellen();
    // The refresh has rebuilt the list and selected its first row, so the order is looked up again
    // by number. If it no longer fits the selection, the first row stays selected.
    const int neu = zeileVon(k->nr);
    if (neu >= 0)
        oleListbox->setListIndex(neu);
}

void veauftue::aktion(int nummer)
{
    int zeile = oleListbox->ListIndex();
    if (Pageframe1->currentIndex() == 1 && oleSched) {
        // the scheduler's row names the order
        const int z = oleSched->ListIndex();
        if (z >= 1)
            zeile = zeileVon(oleSched->CellText(z, 1));
    }
    if (nummer == 0) {
        nummer = vz::kl::kurzmenue(this, menuebalken());
        if (nummer == 400)
            nummer = vz::kl::kurzmenue(this, neuBalken());
        // Creating an order needs no existing one. The test for a selected row therefore comes
        // after the menu, otherwise nobody could add the first order to an empty list.
        const bool neu = nummer >= 401 && nummer <= 404;
        if (zeile < 0 && !neu) {
            glMeldung(QStringLiteral("Sie haben keinen Auftrag ausgewählt"));
            return;
        }
        if (nummer == 0)
            return;
    }
    const QString nr = zeile >= 0 ? oleListbox->CellText(zeile, ZNummer).trimmed() : QString();
    // Stays empty without a row or when the order is gone. Buttons skip the message above, so the
    // cases that need an order test `k` and otherwise do nothing.
    const auto k = kopfLesen(nr);
    // Opens one page of the information form, then refreshes the status cell because the dialog
    // may have changed it. Numbers 1, 101, 102 and 103 lead to pages 1 to 4.
    const auto info = [&](int seite) {
        if (!k)
            return;
        vz::kl::oeffneForm(QStringLiteral("veauftueau"), {k->nr, seite});
        statusZelleNeu(zeile);
    };
    projektumgebung &env = ProjektUmgebung();
    switch (nummer) {
    case 1:
        info(1);
        break;
    case 101:
        info(2);
        break;
    case 102:
        info(3);
        break;
    case 103:
        info(4);
        break;
    case 2:
        bearbeitenauftrag();
        break;
    case 3:
    case 31:
    case 32:
        if (k) {
            // K keeps the kind, K1 asks for a single order and K2 for a standing one. An order
            // with `kz` copied by 31 becomes E, one without `kz` and `typ` copied by 32 becomes D.
            // Kinds B and X stay what they are under all three numbers.
            const QString modus = nummer == 3 ? QStringLiteral("K") : nummer == 31 ? QStringLiteral("K1") : QStringLiteral("K2");
            QString art;
            if (k->kz)
                art = k->rgart == u"B" ? QStringLiteral("B") : nummer == 31 ? QStringLiteral("E") : QStringLiteral("D");
            else if (k->typ)
                art = QStringLiteral("X");
            else
                art = k->rgart == u"B" ? QStringLiteral("B") : nummer == 32 ? QStringLiteral("D") : QStringLiteral("E");
            karteOeffnen(*k, modus, art);
            getOrgForm->cursorfuellen();
        }
        break;
    case 401:
    case 402:
    case 403:
    case 404:
        // Mode N must be in the settings before the form opens. karteOeffnen is not used here
        // because there is no order head yet to take number and kind from.
        env.set(QStringLiteral("StammdatenModus"), QStringLiteral("N"));
        if (nummer == 403)
            vz::kl::oeffneForm(QStringLiteral("stexauft"));
        else if (nummer == 402)
            vz::kl::oeffneForm(QStringLiteral("stdaauft"));
        else
            vz::kl::oeffneForm(QStringLiteral("stdaauft"), {nummer == 401 ? QStringLiteral("E") : QStringLiteral("B")});
        getOrgForm->cursorfuellen();
        break;
    case 9:
        if (k) {
            // Removal is left to the card opened in mode L; here the list is just read again
            // afterwards.
            karteOeffnen(*k, QStringLiteral("L"));
            getOrgForm->cursorfuellen();
        }
        break;
    case 10:
    case 1010:
        if (k) {
            if (k->status == 3)
                glMeldung(QStringLiteral("Auftrag wurde als erledigt gekennzeichnet."));
            else if (nummer == 10)
                vz::kl::oeffneForm(QStringLiteral("veplan"), {k->nr});
            else
                vz::kl::oeffneForm(QStringLiteral("bePlanKost"), {QVariant::fromValue<QObject *>(this), k->nr});
        }
        break;
    case 99:
        if (k)
            vz::kl::oeffneForm(QStringLiteral("veplanjahr"), {k->nr});
        break;
    case 4:
        if (k)
            vz::kl::oeffneForm(QStringLiteral("veleve"), {k->nr});
        break;
    case 8:
        vz::kl::oeffneForm(QStringLiteral("stbestue"));
        break;
    case 11:
        vz::kl::oeffneForm(QStringLiteral("syreruke"), {true, nr, 0});
        break;
    case 20:
        if (k) {
            vz::kl::oeffneForm(QStringLiteral("veanlagen"), {QStringLiteral("AUFTANFR"), true, k->nr, 0});
            // Attachments may have been added or removed, and the icon and its sort value change
            // only when the rows are rebuilt.
            getOrgForm->cursorfuellen();
        }
        break;
    case 5:
        betraegeeinausblenden(zeile);
        break;
    case 120:
        auftragstexteinausblenden(zeile);
        break;
    case 6:
    case 61:
    case 7:
        statusAktion(nummer);
        break;
    case 12:
        artAendern();
        break;
    case 13:
        fakturieren();
        break;
    case 21:
        inAktuellesJahr();
        break;
    default:
        break;
    }
    // An action may have refilled the list with fewer rows, so the old row is tested against the
    // present count before it is selected.
    if (zeile >= 0 && Pageframe1->currentIndex() == 0 && zeile < oleListbox->ListCount()) {
        oleListbox->setListIndex(zeile);
        oleListbox->setFocus();
    }
}

void veauftue::statusAktion(int nummer)
{
    using vz::auftrag::Statusaktion;
    projektumgebung &env = ProjektUmgebung();
    // Releasing asks for function right 11, closing and work done for right 10, each on top of the
    // general right to write.
    if (!schreibrecht() || !glFunktionenRechte(nummer == 7 ? 11 : 10, true))
        return;
    vz::auftrag::Statusoptionen o;
    Statusaktion a = Statusaktion::Freigeben;
    QString mailEinstellung = QStringLiteral("MAIL_AUFTRAG_ABGESCHLOSSEN");
    if (nummer == 7) {
        if (!glFrageJN(QStringLiteral("Wollen Sie alle markierten Aufträge wieder freigeben ?"), false))
            return;
    } else {
        a = nummer == 6 ? Statusaktion::Abschliessen : Statusaktion::ArbeitErledigt;
        if (nummer == 61)
            mailEinstellung = QStringLiteral("MAIL_ARB_ERLEDIGT");
        // Emptied before the dialog so that an old answer is not taken for a new one. The dialog
        // returns its date through this setting; after a cancel there is no valid date and nothing
        // is changed.
        env.set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("veauftueab"), nummer == 61 ? QVariantList{5} : QVariantList{});
        const QVariant d = env.value(QStringLiteral("ToAwKey"));
        env.set(QStringLiteral("ToAwKey"), QString());
        if (!d.toDate().isValid())
            return;
        o.datum = d.toDate();
        o.planeSchliessen = vz::auftrag::planeSchliessenFragen();
    }
    // Mail needs both a mail kind for the installation and "1" in the setting of the status in
    // question.
    o.mitMail = !EMail.isEmpty() && env.text(mailEinstellung).trimmed() == u"1";
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const vz::auftrag::Statuslauf lauf = vz::auftrag::statusAendern(*sitzung, a, markierte(false), o);
    // Only orders that really changed get a new status text and lose their tick. Those that failed
    // keep theirs and are named in the message, so the action can be repeated for them.
    for (const vz::auftrag::Auftragsergebnis &e : lauf.auftraege) {
        if (!e.geaendert)
            continue;
        const int z = zeileVon(e.auftNr);
        if (z < 0)
            continue;
        oleListbox->setCellText(z, ZStatus, statusText(e.status));
        oleListbox->setCellCheck(z, ZMarke, 0);
    }
    if (!lauf.fehlgeschlagen().isEmpty())
        glFehler(QStringLiteral("Diese Aufträge wurden nicht geändert:") + QLatin1Char('\r')
                 + lauf.fehlgeschlagen().join(QLatin1Char('\r')));
    // Mails go out after the status run has returned and come from its result, so they are based
    // on what it reports and not on what was ticked.
    if (o.mitMail && !lauf.mails.isEmpty()) {
        vz::ui::transientText().show(QStringLiteral("E-Mail wird gesendet!"));
        vz::auftrag::mailsSenden(lauf.mails, env.text(QStringLiteral("EMail")));
        vz::ui::transientText().clear();
    }
}

void veauftue::artAendern()
{
    if (!schreibrecht() || !glFunktionenRechte(149, true))
        return;
    // Finds the panel's check box by its object name. A box that does not exist counts as switched
    // off.
    const auto an = [this](const char *name) {
        const auto *k = getOrgForm->findChild<getkontroll *>(QString::fromLatin1(name));
        return k && k->isChecked();
    };
    const bool einzel = an("getAuftArtEinzel"), dauer = an("getAuftArtDauer");
    vz::auftrag::Statusaktion a;
    // The direction follows from the panel: with standing orders shown they become single ones,
    // with single orders shown the reverse. Both together leave the direction open, hence the
    // message; with neither the method ends without one.
    if (einzel && dauer) {
        glFehler(QStringLiteral("Wählen Sie die Auftragsart in der Auswahl, die geändert werden soll.\r\r"
                                "          Daueraufträge in Einzel   = 'Interne Dauer'\roder \r"
                                "          Einzelaufträge in Dauer   = 'Interne Einzel'\r\reinschalten"));
        return;
    }
    if (dauer) {
        if (!glFrageJN(QStringLiteral("Wollen Sie alle markierten DAUERAUFTRÄGE in Einzelaufträge umwandeln ?"), true))
            return;
        a = vz::auftrag::Statusaktion::InEinzel;
    } else if (einzel) {
        if (!glFrageJN(QStringLiteral("Wollen Sie alle markierten EINZELAUFTRÄGE in Daueraufträge umwandeln ?"), true))
            return;
        a = vz::auftrag::Statusaktion::InDauer;
    } else {
        return;
    }
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const auto lauf = vz::auftrag::statusAendern(*sitzung, a, markierte(false), {});
    if (!lauf.fehlgeschlagen().isEmpty())
        glFehler(QStringLiteral("Diese Aufträge wurden nicht geändert:") + QLatin1Char('\r')
                 + lauf.fehlgeschlagen().join(QLatin1Char('\r')));
    // A converted order may no longer match the kind chosen in the panel, so the whole selection
    // is read again instead of changing single cells.
    getOrgForm->cursorfuellen();
}

void veauftue::fakturieren()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    for (const QString &nr : markierte(true)) {
        const auto k = kopfLesen(nr);
        if (!k)
            continue;
        // Counts bookings without an invoice number, where null and 0 mean the same. An order
        // whose bookings all have a number gets the message and is not invoiced again; the loop
        // goes on with the next one.
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT COUNT(*) FROM {auftdisp} WHERE \"auft_nr\" = ? AND COALESCE(\"rgnr\", 0) = 0"),
            {k->nr}));
        if (r && !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0)
            bhBuchungFakturieren(k->nr, k->typ ? QStringLiteral("X") : k->rgart);
        else
            glMeldung(QStringLiteral("Keine Abrechnungsdaten vorhanden. Auftrag: ") + k->nr);
    }
}

void veauftue::inAktuellesJahr()
{
    projektumgebung &env = ProjektUmgebung();
    // This copies from an earlier year into the current one, so it is refused while the current
    // year's data is open.
    if (env.value(QStringLiteral("lfdJahr")).toBool()) {
        glMeldung(QStringLiteral("Es können nur Aufträge aus Vorjahren in das aktuelle Verzeichnis kopiert werden.\r\r"
                                 "Bitte wechseln Sie in das Vorjahresverzeichnis, aus dem Sie die Daten kopieren wollen."));
        return;
    }
    const QStringList nummern = markierte(true);
    if (nummern.isEmpty()) {
        glMeldung(QStringLiteral("Es wurden keine Aufträge zum Kopieren markiert."));
        return;
    }
    const auto sitzung = datensitzung();
    if (!sitzung || !schreibrecht())
        return;
    // the markers of the year in one level: emptied, then "COPY" on the ticked orders
    vz::db::Status st;
    {
        // The block ends the level before an error is reported. Once a statement fails, the rest
        // are skipped and the level is abandoned, so the earlier markers stay and no partial set
        // is left behind.
        vz::db::Transaction level(*sitzung);
        st = level.status();
        if (st.ok())
            st = sitzung->execute(vz::db::Query(QStringLiteral(
                                      "UPDATE {auftkopf} SET \"kgst_nr\" = '' WHERE COALESCE(\"kgst_nr\", '') <> ''")))
                     .status();
        for (const QString &nr : nummern)
            if (st.ok())
                st = sitzung->execute(vz::db::Query(
                                          QStringLiteral("UPDATE {auftkopf} SET \"kgst_nr\" = 'COPY' WHERE \"auft_nr\" = ?"), {nr}))
                         .status();
        if (st.ok())
            st = level.commit();
        else
            level.abandon();
    }
    if (!st.ok()) {
        glDatenfehler(st.error());
        return;
    }
    // bhCopyAuftVJ takes no list of orders; it gets this form's session as the current one, with
    // the "COPY" markers already committed. The scope object puts the previous session back when
    // the method ends.
    vz::db::CurrentSessionScope aktuell(sitzung);
    bhCopyAuftVJ();
}

void veauftue::auftragszettel()
{
    projektumgebung &env = ProjektUmgebung();
    const int zeile = oleListbox->ListIndex();
    const QString kopf = env.text(QStringLiteral("AuftragskarteKopf"));
    if (kopf.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"));
        return;
    }
    if (zeile < 0)
        return;
    env.set(QStringLiteral("ToRepoKey"), kopf);
    // The search key is "AUFT" followed by the order number padded with blanks to 20 characters,
    // 24 in all for a number of up to 20.
    env.set(QStringLiteral("ToRepoSeek"), QStringLiteral("AUFT") + oleListbox->CellText(zeile, ZNummer).leftJustified(20));
    bhReport();
    // Cleared after the report so that a later one does not pick up this form's key.
    env.set(QStringLiteral("ToRepoKey"), QString());
}

// ------------------------------------------------------------ the table of forms

void veauftueAnmelden()
{
    // A new form is built for each call and destroyed when the modal run ends, so nothing carries
    // over from one opening to the next. The parameters are ignored.
    vz::kl::formAnmelden(QStringLiteral("veauftue"), [](const QVariantList &) {
        veauftue form;
        vz::ui::formRunner().runModal(form);
    });
    // The dialogs this form opens by name are registered along with it, so one call makes the form
    // usable.
    veauftueDialogeAnmelden();
    veauftueauAnmelden();
    veauftuediAnmelden();
    rechnungsdialogeAnmelden();
}
