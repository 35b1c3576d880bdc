/*
 * Records the costs of a vehicle or machine: an entry area above, a list of the bookings below,
 * with totals per cost kind and the meter readings of the year. Choosing a vehicle or year clears
 * the entry and refills the list; a click on a line loads that row into the entry, and uebernehmen
 * or loeschen writes it back and refills again. cSatzart and cFuma_nr name the vehicle, cIndex the
 * record being changed, 0 for a new one. The list also serves as the source of the printed
 * overview, so its column numbers are used in several methods.
 */
#include "forms/fuhrpark/vefumakost.h"

#include "forms/fuhrpark/fahrzeugsuche.h"
#include "forms/fuhrpark/fuhrparktabellen.h"
#include "forms/fuhrpark/zahlfeld.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhfumakost.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QFrame>

namespace {

const QString kKost = QStringLiteral("fumakost");

// Returns its argument, so that creating, naming and assigning a widget fit into one expression.
template <class T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A number through an xBase template with the decimal comma; blank for 0
// where `nullLeer`.
QString bild(double wert, const char *maske, bool nullLeer = false)
{
    if (nullLeer && wert == 0)
        return {};
    return vz::kl::zahlText(wert, vz::kl::zahlenbild(QString::fromLatin1(maske)), vz::kl::Zahlzeichen{});
}

// An invalid date becomes an empty text, so a booking without invoice date shows a blank cell.
QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

double zahlVon(const geteingabefeld *f)
{
    return f->wert().toDouble();
}

} // namespace

// The order is fixed by its users: entry i adds to total i in listboxfuellen, and the captions in
// the constructor and the print fields in uebersichtdrucken follow the same order. A kind inserted
// here must be added there too, along with the position of the grand total.
const QList<QPair<QString, QString>> &vefumakost::kostenarten()
{
    static const QList<QPair<QString, QString>> arten{
        {QStringLiteral("F"), QStringLiteral("Fremdleistung")},   {QStringLiteral("V"), QStringLiteral("Verbrauchskosten")},
        {QStringLiteral("E"), QStringLiteral("Eigenleistung")},   {QStringLiteral("M"), QStringLiteral("Eigenmaterial")},
        {QStringLiteral("X"), QStringLiteral("Fixkosten")},       {QStringLiteral("A"), QStringLiteral("Kalk. Abschreibung")},
        {QStringLiteral("Z"), QStringLiteral("Kalk. Verzinsung")}, {QStringLiteral("S"), QStringLiteral("Sonstige Kosten")}};
    return arten;
}

// Trims the code before comparing. An unknown or empty code gives an empty name, which clears the
// label beside the box.
QString vefumakost::kostenartName(const QString &kz)
{
    for (const auto &[code, name] : kostenarten())
        if (code == kz.trimmed())
            return name;
    return {};
}

// The kind comes from the argument, then from cFumaSatzart, and is "F" if both are blank. A given
// number fixes the form to that vehicle, which Init turns into a locked lookup.
vefumakost::vefumakost(const QString &pcSatzart, const QString &pcFuma_nr, QWidget *parent)
    : frmstammdaten(QStringLiteral("vefumakost"), parent)
{
    setObjectName(QStringLiteral("vefumakost"));
    cProgrammname = QStringLiteral("vefumakost");
    cToolBar = QStringLiteral("tbspeichernrückgängig");
    setWindowTitle(QStringLiteral("Kostenerfassung"));
    regrkey = QStringLiteral("QFUMA");
    cursorfuellenininit = false;
    m_fest = !pcFuma_nr.trimmed().isEmpty();
    cSatzart = pcSatzart.trimmed().isEmpty() ? cFumaSatzart.trimmed() : pcSatzart.trimmed();
    if (cSatzart.isEmpty())
        cSatzart = QStringLiteral("F");
    cFuma_nr = pcFuma_nr;

    // Two tables are opened for writing, the bookings and the attachments; the other four serve
    // for reading.
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor1", "fuma", "fuma_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor2", "fumakost", "fumakost_1", false));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor3", "info", "", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor4", "lief", "lief_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor5", "ustc", "ustc_1", true));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor6", "fumaanla", "fumaanla_1", false));
    InitialSelectedAlias = kKost;
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    // Puts a label and its field on one line: with x = 10 the label covers 10 to 105 and the field
    // starts at 107. The label sits 3 lower than the field to line up with its text.
    auto beschriftung = [this](const char *text, QWidget *feld, int x, int y, int breite, int hoehe = 22) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 3, 95, 18);
        feld->setGeometry(x + 97, y, breite, hoehe);
        return l;
    };
    auto zahlfeld = [this](const char *name, const char *maske) {
        auto *f = benannt(new Zahlfeld(this, QString::fromUtf8(maske)), name);
        // Starts as a number, so that reading the value before any input gives 0.
        f->setWert(0.0);
        return f;
    };

    // The callback hands a choice to fahrzeugGewaehlt, the one place where kind and number of the
    // form change after construction.
    getSuchenFuma = fahrzeugSuche(this, cSatzart, [this](const QString &art, const QString &nr) { fahrzeugGewaehlt(art, nr); });
    beschriftung(cSatzart == u"M" ? "Maschine" : "Fahrzeug", getSuchenFuma, 10, 10, 420);
    getcboJahr = benannt(new getcbojahr(this), "getcboJahr");
    beschriftung("Jahr", getcboJahr, 560, 10, 80);
    connect(getcboJahr, &QComboBox::activated, this, [this](int) { jahrGewaehlt(); });

    getDatumKal = benannt(new getdatumkalender(this), "getDatumKal");
    // Not a second widget but the date field inside the calendar control; the rest of the class
    // reads and sets the date through it.
    getDatum = getDatumKal->getDatum;
    getDatum->setObjectName(QStringLiteral("getDatum"));
    beschriftung("Datum", getDatumKal, 10, 45, 120);
    getcboKz = benannt(new getcombobox(this), "getcboKz");
    getcboKz->setSpaltenbreiten(QStringLiteral("20,130"));
    QList<QList<QVariant>> arten;
    for (const auto &[code, name] : kostenarten())
        arten.append({code, name});
    getcboKz->setZeilen(arten);
    getcboKz->setWert(QStringLiteral("F"));
    beschriftung("Kostenart", getcboKz, 240, 45, 60);
    labKz = benannt(new labfuehrungstext(QString(), this), "labKz");
    labKz->setGeometry(405, 48, 150, 18);
    connect(getcboKz, &QComboBox::activated, this, [this](int) { kostenartRegel(); });

    getBuchungstext = benannt(new getmemo(this), "getBuchungstext");
    beschriftung("Buchungstext", getBuchungstext, 10, 75, 450, 50);
    getNetto = zahlfeld("getNetto", "###,###.##");
    beschriftung("Netto €", getNetto, 10, 132, 100);
    // Confirming the net amount computes the gross one; the gross field further down works the
    // other way round. Which of them can be typed into is settled by bruttoEingabe.
    connect(getNetto, &geteingabefeld::bestaetigt, this, [this] { werteberechnen(false); });
    getcboUstc_Nr = benannt(new getcboustc_nr(this), "getcboUstc_Nr");
    beschriftung("Mwst %", getcboUstc_Nr, 220, 132, 140);
    // A new VAT rate recomputes the side that is not being entered, as told by the check box.
    connect(getcboUstc_Nr, &QComboBox::activated, this,
            [this](int) { werteberechnen(getctrlBruttoEingabe->wert().toBool()); });
    getBrutto = zahlfeld("getBrutto", "###,###.##");
    // Matches the check box, which starts unticked: net is entered, gross is computed.
    getBrutto->setEnabled(false);
    beschriftung("Brutto €", getBrutto, 470, 132, 100);
    connect(getBrutto, &geteingabefeld::bestaetigt, this, [this] { werteberechnen(true); });
    getctrlBruttoEingabe = benannt(new getkontroll(this), "getctrlBruttoEingabe");
    getctrlBruttoEingabe->setCaption(QStringLiteral("Eingabe Brutto"));
    getctrlBruttoEingabe->setToolTip(QStringLiteral("Ermöglich die Erfassung der Kosten als Bruttobetrag"));
    getctrlBruttoEingabe->setGeometry(680, 132, 130, 22);
    connect(getctrlBruttoEingabe, &getkontroll::bestaetigt, this, &vefumakost::bruttoEingabe);

    getLief = vz::kl::suchenErzeugen(QStringLiteral("suchenlief"), this);
    getLief->setObjectName(QStringLiteral("getLief"));
    getLief->setEigenschaft(QStringLiteral("MitNeu"), true);
    beschriftung("Lieferant", getLief, 10, 162, 350);
    getRgNr = benannt(new geteingabefeld(this), "getRgNr");
    getRgNr->setMaxLaenge(20);
    beschriftung("Rg.-Nummer", getRgNr, 10, 192, 160);
    getRgDat = benannt(new getdatum(this), "getRgDat");
    beschriftung("Rg.-Datum", getRgDat, 300, 192, 90);

    auto *rahmen = new labrahmentext(QStringLiteral(" Details "), this);
    rahmen->setGeometry(10, 222, 830, 18);
    getKraftstoff = zahlfeld("getKraftstoff", "99999.99 L");
    beschriftung("Kraftstoff", getKraftstoff, 10, 242, 90);
    getOel = zahlfeld("getOel", "99999.99 L");
    beschriftung("Öl", getOel, 210, 242, 90);
    getKM = zahlfeld("getKM", "9999999.9");
    beschriftung("KM ", getKM, 410, 242, 90);
    getKMStand = zahlfeld("getKMStand", "9999999.9");
    beschriftung("KM Stand", getKMStand, 610, 242, 90);
    getBstd = zahlfeld("getBstd", "9999999.9");
    beschriftung("Betriebsstunden", getBstd, 10, 272, 90);
    getBstdStand = zahlfeld("getBstdStand", "9999999.9");
    beschriftung("B.-Std. Gesamt", getBstdStand, 210, 272, 90);
    getctrlDeta = benannt(new getkontroll(this), "getctrlDeta");
    getctrlDeta->setCaption(QStringLiteral("Details buchen"));
    getctrlDeta->setToolTip(QStringLiteral("Die Detailfelder werden bei der Eingabe angesprungen, wenn diese Funktion "
                                           "eingeschaltet ist-"));
    getctrlDeta->setGeometry(410, 272, 130, 22);
    connect(getctrlDeta, &getkontroll::bestaetigt, this, &vefumakost::detailsTabstopp);
    labAuftpers = benannt(new labfuehrungstext(QStringLiteral("----------"), this), "labAuftpers");
    labAuftpers->setGeometry(560, 275, 280, 18);

    butUebVerLoe = benannt(new butuebverloe(this), "butUebVerLoe");
    butUebVerLoe->setGeometry(470, 300, 370, 26);
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) { uebernehmen(); });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { verwerfen(); });
    butUebVerLoe->cmdLoeschen->setClick([this](bool) { loeschen(); });

    oleListbox = benannt(new olelistbox(this), "oleListbox");
    oleListbox->setDoppelclickmethode(QString());
    // Fifteen visible columns and four of width 0: supplier number (16), booking date (17) and
    // invoice date (18) as yyyymmdd, and the record number (19). The numbers count from 1, as
    // CellText uses them, and must agree with the order of the parts in listboxfuellen.
    oleListbox->setColumnCount(19);
    oleListbox->setColumnWidths(QStringLiteral("70,20,200,70,40,70,120,70,70,60,60,60,60,60,60,0,0,0,0"));
    const char *kopf[] = {"Datum",   "Art",        "Text",     "Netto",   "Mwst",     "Brutto",
                          "Lieferant/Person", "Rg.-Nr.", "Rg.-Datum", "Kraftstoff", "Öl", "KM",
                          "KM Stand", "Betr.-Std.", "B.-Std. Ges."};
    for (int i = 0; i < 15; ++i)
        oleListbox->setColumnText(i + 1, QString::fromUtf8(kopf[i]));
    oleListbox->setGeometry(10, 332, 830, 200);
    connect(oleListbox, &olelistbox::Click, this, &vefumakost::aendernkost);
    // Keys in the list load the row as a click does, so the entry follows the selection with the
    // keyboard too.
    connect(oleListbox, &olelistbox::KeyPress, this, [this](int, int) { aendernkost(); });
    // The shown dates would sort by day: "01.02.2024" comes before "31.01.2024" as text. The
    // hidden twins 20240201 and 20240131 sort correctly, so columns 1 and 9 are sorted by 17 and
    // 18.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 1)
            oleListbox->SortNewColumn(17);
        else if (spalte == 9)
            oleListbox->SortNewColumn(18);
    });

    const char *summen[] = {"Fremdleistung", "Verbrauchsk.", "Eigenleistung", "Eigenmaterial", "Fixkosten",
                            "Abschreibung",  "Verzinsung",   "Sonstige K.",   "GESAMT"};
    // Five totals per line: label 7 stands at x = 10 + 2 * 165 = 340, y = 540 + 22 = 562. Label 8,
    // the last, is the grand total.
    for (int i = 0; i < 9; ++i) {
        auto *l = new labfuehrungstext(QString::fromUtf8(summen[i]), this);
        l->setGeometry(10 + (i % 5) * 165, 540 + (i / 5) * 22, 85, 18);
        auto *w = new labfuehrungstext(QString(), this);
        w->setObjectName(QStringLiteral("labSumme%1").arg(i + 1));
        w->setGeometry(95 + (i % 5) * 165, 540 + (i / 5) * 22, 75, 18);
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labSummen.append(w);
    }
    // Two blocks of three lines each, labels 0 to 2 for km and 3 to 5 for hours; listboxfuellen
    // relies on this split.
    for (int i = 0; i < 6; ++i) {
        auto *w = new labfuehrungstext(QString(), this);
        w->setObjectName(QStringLiteral("labStand%1").arg(i + 1));
        w->setGeometry(10 + (i / 3) * 200, 590 + (i % 3) * 18, 190, 18);
        labStaende.append(w);
    }
    butdruckue = benannt(new cmdbutton(this), "butdruckue");
    butdruckue->setCaption(QStringLiteral("Übersicht \\<drucken"));
    butdruckue->setToolTip(QStringLiteral("Gesamtübersicht drucken"));
    butdruckue->setGeometry(420, 590, 130, 26);
    butdruckue->setClick([this](bool) { uebersichtdrucken(); });
    CmdAnlagen = benannt(new cmdbutton(this), "CmdAnlagen");
    CmdAnlagen->setCaption(QStringLiteral("A\\<nlagen"));
    CmdAnlagen->setToolTip(QStringLiteral("Anlagen zum markierten Fahrzeug hinterlegen bzw. einsehen"));
    CmdAnlagen->setGeometry(420, 620, 130, 26);
    CmdAnlagen->setClick([this](bool) { anlagen(); });
    druckenRegr = benannt(new druckenregr(this), "druckenregr");
    druckenRegr->setGeometry(560, 590, 280, 60);
    // Kind and number padded or cut to 20 characters, 21 in total. As a function it gives the
    // vehicle chosen at the time of the call, not the one at construction.
    druckenRegr->ckey = [this] { return cSatzart.left(1) + vz::db::trimRight(cFuma_nr).leftJustified(20, u' ', true); };
    cmdHilfe = benannt(new cmdhelp(this), "cmdhelp");
    cmdHilfe->setDokument(QStringLiteral("07_FuhrparkKosten.pdf"));
    cmdHilfe->setGeometry(810, 10, 30, 26);
    // Applies the state of the check box once, since its signal comes only when the user changes
    // it.
    detailsTabstopp();
    resize(850, 660);
}

vefumakost::~vefumakost() = default;

// ------------------------------------------------------------ opening

bool vefumakost::Init()
{
    if (!frmstammdaten::Init())
        return false;
    vz::db::Cursor *fuma = cursor(QStringLiteral("fuma"));
    if (fuma) {
        if (const vz::db::Status s = fuma->setFilter(vz::db::Condition::eq(QStringLiteral("satzart"), cSatzart)); !s)
            glDatenfehler(s.error());
    }
    QDate ende;
    if (vz::db::Cursor *info = cursor(QStringLiteral("info")); info) {
        if (const vz::db::Status s = info->first(); s && info->onRow())
            ende = info->value(QStringLiteral("jaabdatum")).toDate();
    }
    const QDate heute = vz::Clock::today();
    // The period starts on 1 January of the year of jaabdatum and ends on that date. If that year
    // lies behind the current one, the end moves to 31 December of the current year: 31.12.2023
    // seen in 2025 permits 01.01.2023 to 31.12.2025. Without the date it is the current calendar
    // year. uebernehmen refuses bookings outside.
    VonDatum = ende.isValid() ? QDate(ende.year(), 1, 1) : QDate(heute.year(), 1, 1);
    BisDatum = ende.isValid() ? ende : QDate(heute.year(), 12, 31);
    if (ende.isValid() && ende.year() < heute.year())
        BisDatum = QDate(heute.year(), 12, 31);
    // The VAT list must be filled before a vehicle is shown, because InitKost selects an entry in
    // it by position.
    getcboUstc_Nr->listeLesen();
    // With a fixed vehicle the lookup is locked after the vehicle has been put into it.
    if (m_fest) {
        fahrzeugGewaehlt(cSatzart, cFuma_nr);
        getSuchenFuma->setEnabled(false);
    } else if (fuma && fuma->first() && fuma->onRow()) {
        fahrzeugGewaehlt(fuma->value(QStringLiteral("satzart")).toString(), fuma->value(QStringLiteral("fuma_nr")).toString());
    } else {
        InitKost();
        listboxfuellen(jahrText());
    }
    // Comes after the vehicle is set, so that its key function already finds kind and number.
    druckenRegr->Init();
    return true;
}

bool vefumakost::geaendert()
{
    return lGeaendert;
}

// Empty when the box holds no positive year; listboxfuellen then takes the current one.
QString vefumakost::jahrText() const
{
    const int jahr = getcboJahr->wert().toInt();
    return jahr > 0 ? QString::number(jahr) : QString();
}

// ------------------------------------------------------------ the entry

void vefumakost::InitKost()
{
    if (!getDatum->datum().isValid()) {
        const QDate aktu = ProjektUmgebung().date(QStringLiteral("aktujahr"));
        const QDate heute = vz::Clock::today();
        // The date from the environment is used just when its year differs from today's, that is
        // when the user works in another year; otherwise today is proposed.
        getDatum->setDatum(aktu.isValid() && aktu.year() != heute.year() ? aktu : heute);
    }
    getBuchungstext->setWert(QString());
    for (geteingabefeld *f : {getKraftstoff, getOel, getNetto, getBrutto, getKM, getKMStand, getBstd, getBstdStand})
        f->setWert(0.0);
    getcboUstc_Nr->setListIndex(1);
    if (getcboKz->wert().toString().trimmed().isEmpty())
        getcboKz->setWert(QStringLiteral("V"));
    getLief->schluesselLeeren();
    getLief->setText(QString());
    getRgNr->setWert(QString(20, u' '));
    getRgDat->setDatum(vz::Clock::today());
    labAuftpers->setText(QStringLiteral("----------"));
    // Sets the kind's name and the VAT entry, overriding the position chosen above, so it must
    // come after the cost kind has its value.
    kostenartRegel();
    getDatum->setFocus(Qt::OtherFocusReason);
}

// Leaves the change of a loaded row: the buttons go to new mode and cIndex to 0, so that no later
// step aims at the old record.
void vefumakost::neuModus()
{
    butUebVerLoe->neumodus();
    cIndex = 0;
}

void vefumakost::detailsTabstopp()
{
    // ClickFocus takes the detail fields out of the tab order but leaves them reachable with the
    // mouse; StrongFocus puts them back.
    const Qt::FocusPolicy p = getctrlDeta->wert().toBool() ? Qt::StrongFocus : Qt::ClickFocus;
    for (geteingabefeld *f : {getKraftstoff, getOel, getKM, getKMStand, getBstd, getBstdStand})
        f->setFocusPolicy(p);
}

// The rate depends on the booking date as well as on the code, so the same code can give different
// rates for different dates.
double vefumakost::ustProzent() const
{
    return bhUstProzent(getcboUstc_Nr->wert().toString(), getDatum->datum());
}

// Computes the other amount from the one entered, gross from net or net from gross. An amount of 0
// is skipped and leaves the other field as it stands.
void vefumakost::werteberechnen(bool brutto)
{
    const double p = ustProzent();
    if (!brutto) {
        if (const double netto = zahlVon(getNetto); netto != 0)
            getBrutto->setWert(bhFumaKostBrutto(netto, p));
    } else if (const double b = zahlVon(getBrutto); b != 0) {
        getNetto->setWert(bhFumaKostNetto(b, p));
    }
}

// Shows the name of the kind and preselects the VAT entry: position 2 for F, and for V while gross
// amounts are entered, position 1 for the rest. This replaces a rate the user picked before
// changing the kind.
void vefumakost::kostenartRegel()
{
    const QString kz = getcboKz->wert().toString().trimmed();
    labKz->setText(kostenartName(kz));
    const bool brutto = getctrlBruttoEingabe->wert().toBool();
    getcboUstc_Nr->setListIndex(kz == u"F" || (kz == u"V" && brutto) ? 2 : 1);
}

// Exactly one of the two amount fields is open at a time, so that the computed one cannot be typed
// over.
void vefumakost::bruttoEingabe()
{
    const bool brutto = getctrlBruttoEingabe->wert().toBool();
    getNetto->setEnabled(!brutto);
    getBrutto->setEnabled(brutto);
    const QString kz = getcboKz->wert().toString().trimmed();
    getcboUstc_Nr->setListIndex(brutto && (kz == u"F" || kz == u"V") ? 2 : 1);
}

// ------------------------------------------------------------ the list

QString vefumakost::bhreparaturpers(const QString &pcAuft_nr, int pnDisp_nr)
{
    const auto s = datensitzung();
    if (!s || pcAuft_nr.trimmed().isEmpty() || pnDisp_nr == 0)
        return {};
    // If one of the tables is not defined the name simply stays empty, instead of an error message
    // for each line of the list.
    if (!s->tableDef(QStringLiteral("auftpers")) || !s->tableDef(QStringLiteral("pers")))
        return {};
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT p.\"name1\", p.\"name2\" FROM {auftpers} a JOIN {pers} p ON p.\"pers_nr\" = a.\"pers_nr\" "
                       "WHERE a.\"auft_nr\" = ? AND a.\"disp_nr\" = ? ORDER BY a.\"vz_recno\" LIMIT 1"),
        {vz::db::trimRight(pcAuft_nr), pnDisp_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    if (r->rows.isEmpty())
        return {};
    return r->rows.front().at(0).toString().trimmed() + QStringLiteral(", ") + r->rows.front().at(1).toString().trimmed();
}

// Rebuilds the list, the totals and the meter readings for the current vehicle. Without a vehicle
// the list is empty and the totals show zero. It moves the cursor of the bookings, so callers must
// not count on the current row afterwards.
void vefumakost::listboxfuellen(const QString &pnJahr)
{
    oleListbox->ClearList();
    butdruckue->setEnabled(false);
    QList<double> summen(9, 0.0);
    // An empty year means the current one.
    const int jahr = pnJahr.trimmed().isEmpty() ? vz::Clock::today().year() : pnJahr.trimmed().toInt();
    vz::db::Cursor *c = cursor(kKost);
    vz::db::Cursor *lief = cursor(QStringLiteral("lief"));
    const QString schluessel = cSatzart.left(1) + vz::db::trimRight(cFuma_nr).leftJustified(20, u' ', true);
    const bool schreiben = nStatus == 2;
    vz::db::Status s;
    if (c && !vz::db::trimRight(cFuma_nr).isEmpty()) {
        s = c->setOrder(QStringLiteral("fumakost_1"));
        if (s) {
            // The key is kind, padded number and date, so the search starts at 1 January of the
            // year. Whether a row matched is not asked, as the loop tests each row itself; just an
            // error is taken over.
            const auto gefunden = c->seek(schluessel + QString::number(jahr) + QStringLiteral("0101"),
                                          vz::db::SeekMode::Prefix, true);
            if (!gefunden)
                s = gefunden.error();
        }
        const QChar b = olelistbox::breakchar();
        while (s && c->onRow()) {
            auto feld = [c](const char *name) { return c->value(QString::fromLatin1(name)); };
            // The rows are in key order, so the first one of another vehicle ends the loop.
            if (feld("satzart").toString().left(1) + vz::db::trimRight(feld("fuma_nr").toString()).leftJustified(20, u' ')
                != schluessel)
                break;
            const QString kz = feld("kz").toString().trimmed();
            const QDate datum = feld("datum").toDate();
            // Rows of kind Ü, deleted rows and rows without a valid date are left out of list and
            // totals. Later years are included, as the condition has no upper limit.
            if (kz != u"Ü" && !c->isDeleted() && datum.isValid() && datum.year() >= jahr) {
                double netto = feld("enetto").toDouble();
                const double brutto = feld("ebrutto").toDouble();
                const double proz = feld("ustproz").toDouble();
                // A row without a net amount gets it computed from gross and rate. With nStatus 2
                // it is also written to the row; a failure there ends the loop and is reported
                // after it.
                if (netto == 0) {
                    netto = bhFumaKostNetto(brutto, proz);
                    if (schreiben && netto != 0)
                        if (s = c->replace(QStringLiteral("enetto"), netto); !s)
                            break;
                }
                const QString liefNr = feld("lief_nr").toString();
                QString spalte7;
                // Own work shows the person from the order, other kinds the supplier. A supplier
                // that is not found leaves the cell empty.
                if (kz == u"E") {
                    spalte7 = bhreparaturpers(feld("auft_nr").toString(), feld("disp_nr").toInt());
                } else if (!liefNr.trimmed().isEmpty() && lief) {
                    if (const auto r = lief->seek(vz::db::trimRight(liefNr)); r && *r)
                        spalte7 = lief->value(QStringLiteral("name1")).toString().trimmed() + u' '
                                  + lief->value(QStringLiteral("name2")).toString().trimmed();
                }
                // The order of these 19 parts is the column layout set in the constructor;
                // aendernkost reads column 19, uebersichtdrucken reads 2 to 18.
                const QStringList teile{datumText(datum),
                                        kz,
                                        glMemofilter(feld("text").toString()),
                                        bild(netto, "###,###.##"),
                                        bild(proz, "##.##"),
                                        bild(brutto, "###,###.##"),
                                        spalte7,
                                        feld("rgnr").toString().trimmed(),
                                        datumText(feld("rgdat").toDate()),
                                        bild(feld("spritt").toDouble(), "###,###.##"),
                                        bild(feld("oel").toDouble(), "###,###.##"),
                                        bild(feld("km").toDouble(), "###,###.##"),
                                        bild(feld("kmstand").toDouble(), "###,###.##"),
                                        bild(feld("bstd").toDouble(), "###,###.##"),
                                        bild(feld("bstdstand").toDouble(), "###,###.##"),
                                        liefNr.trimmed(),
                                        vz::db::xDtos(datum),
                                        vz::db::xDtos(feld("rgdat").toDate()),
                                        QString::number(c->recno()).rightJustified(10, u' ')};
                oleListbox->AddItem(teile.join(b));
                // Totals are sums of gross amounts. A kind missing from the list of kinds enters
                // the grand total alone, which can then exceed the sum of the eight others.
                for (int i = 0; i < kostenarten().size(); ++i)
                    if (kostenarten().at(i).first == kz)
                        summen[i] += brutto;
                summen[8] += brutto;
            }
            s = c->skip(1);
        }
    }
    if (!s)
        glDatenfehler(s.error());
    butdruckue->setEnabled(oleListbox->ListCount() > 0);
    for (int i = 0; i < 9; ++i)
        labSummen[i]->setText(bild(glRound(summen[i], 2), "###,###,###.##"));

    // Cleared first, because the blocks below are filled just when an end reading exists;
    // otherwise the values of the vehicle shown before would remain.
    for (labfuehrungstext *l : labStaende)
        l->setText(QString());
    if (!vz::db::trimRight(cFuma_nr).isEmpty()) {
        const bhFumaStaende st = bhFumaStaende::lesen(bhFumaKmStdStand(cSatzart, cFuma_nr, jahr));
        // Fills the three labels from ab on with start, end and difference: 12000 and 15500 give
        // 3500. A value of 0 stays blank.
        auto zeigen = [this](int ab, double anfang, double ende) {
            labStaende[ab]->setText(QStringLiteral("Anfang: ") + bild(anfang, "#,###,###", true));
            labStaende[ab + 1]->setText(QStringLiteral("Ende  : ") + bild(ende, "#,###,###", true));
            labStaende[ab + 2]->setText(QStringLiteral("Summe : ") + bild(ende - anfang, "#,###,###", true));
        };
        if (st.kmEnde != 0)
            zeigen(0, st.kmAnfang, st.kmEnde);
        if (st.stdEnde != 0)
            zeigen(3, st.stdAnfang, st.stdEnde);
    }
}

// Loads the selected row into the entry for changing. The record number in the hidden column 19
// leads to the row, so it works in whatever order the list is sorted.
void vefumakost::aendernkost()
{
    const int i = oleListbox->ListIndex();
    vz::db::Cursor *c = cursor(kKost);
    if (i < 0 || !c)
        return;
    const qint64 satz = oleListbox->CellText(i, 19).trimmed().toLongLong();
    // The row may be gone since the list was filled; reading the list again removes the stale
    // line.
    if (const vz::db::Status s = c->go(satz); !s || !c->onRow()) {
        glMeldung(QStringLiteral("Der Eintrag ist nicht mehr vorhanden. Die Liste wird neu gelesen."));
        listboxfuellen(jahrText());
        return;
    }
    // the entry takes the row's own values (the list shows them formatted)
    auto feld = [c](const char *name) { return c->value(QString::fromLatin1(name)); };
    getDatum->setDatum(feld("datum").toDate());
    getcboKz->setWert(feld("kz").toString().trimmed());
    getBuchungstext->setWert(feld("text").toString());
    // A stored net amount of 0 is replaced by the one computed from gross and rate, as in the
    // list.
    getNetto->setWert(feld("enetto").toDouble() != 0 ? feld("enetto").toDouble()
                                                      : bhFumaKostNetto(feld("ebrutto").toDouble(), feld("ustproz").toDouble()));
    getBrutto->setWert(feld("ebrutto").toDouble());
    getRgNr->setWert(feld("rgnr").toString());
    getRgDat->setDatum(feld("rgdat").toDate());
    const QString lief = feld("lief_nr").toString();
    if (lief.trimmed().isEmpty()) {
        getLief->schluesselLeeren();
        getLief->setText(QString());
    } else {
        getLief->setSchluessel(lief);
        getLief->Refresh();
    }
    getKraftstoff->setWert(feld("spritt").toDouble());
    getOel->setWert(feld("oel").toDouble());
    getKM->setWert(feld("km").toDouble());
    getKMStand->setWert(feld("kmstand").toDouble());
    getBstd->setWert(feld("bstd").toDouble());
    getBstdStand->setWert(feld("bstdstand").toDouble());
    // From here on uebernehmen and loeschen aim at this record, until neuModus sets it back to 0.
    cIndex = satz;
    const QString kz = feld("kz").toString().trimmed();
    QString person;
    if (kz == u"E")
        person = bhreparaturpers(feld("auft_nr").toString(), feld("disp_nr").toInt());
    labAuftpers->setText(person.isEmpty() ? QStringLiteral("----------") : person);
    butUebVerLoe->aendernmodus();
    // Loading a row already counts as a change, which geaendert then reports.
    lGeaendert = true;
    kostenartRegel();
}

// ------------------------------------------------------------ take-over, discard, delete

bool vefumakost::speichernTabelle()
{
    // The guard lives until the return and so covers the whole update.
    vz::kl::EigeneTabellen eigene(this);
    return glTableUpdate(kKost);
}

// Checks the entry, writes it as a new row or over the loaded one, saves and prepares the next
// entry. The checks run from hard refusals to questions the user may confirm, and nothing is
// written until they have passed.
void vefumakost::uebernehmen()
{
    // Comes first: a false result ends the take-over before any field is read.
    if (!vz::kl::fokusFeldSchreiben(this))
        return;
    if (vz::db::trimRight(cFuma_nr).isEmpty()) {
        glMeldung(cSatzart == u"M" ? QStringLiteral("Sie haben keine Maschine ausgewählt !")
                                   : QStringLiteral("Sie haben kein Fahrzeug ausgewählt !"));
        return;
    }
    const QDate datum = getDatum->datum();
    if (!datum.isValid()) {
        glMeldung(QStringLiteral("Bitte geben Sie ein Buchungsdatum ein!"));
        return;
    }
    const QString text = getBuchungstext->wert().toString();
    if (text.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte geben Sie einen Buchungstext ein!"));
        return;
    }
    if (datum < VonDatum || datum > BisDatum) {
        glMeldung(QStringLiteral("Das Datum befindet sich ausserhalb des eingestellten Geschäftsjahres.\r\r"
                                 "Bitte überprüfen Sie das Datum!"));
        getDatum->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A future date gets its own question and skips the one about the year, so the user is not
    // asked twice about one date.
    if (datum > vz::Clock::today()) {
        if (!glFrageJN(QStringLiteral("Sie sind dabei, in die Zukunft zu buchen. Möchten Sie totzdem fortfahren?")))
            return;
    } else if (QString::number(datum.year()) != jahrText()) {
        if (!glFrageJN(QStringLiteral("Das Datum ist außerhalb des eingestellten Zeitraumes. Möchten Sie trotzdem "
                                      "fortfahren?")))
            return;
    }
    if (zahlVon(getNetto) == 0
        && !glFrageJN(QStringLiteral("Sie haben keinen Betrag angegeben! Wollen Sie trotzdem fortfahren?"))) {
        getNetto->setFocus(Qt::OtherFocusReason);
        return;
    }
    vz::db::Cursor *c = cursor(kKost);
    if (!c)
        return;
    const bool neu = butUebVerLoe->istNeumodus();
    // The line to select after the refill, counted from 0. For a new entry it is the old count:
    // with 5 lines before and 6 after, position 5 is the last line.
    const int position = neu ? oleListbox->ListCount() : oleListbox->ListIndex();
    vz::db::RowValues werte{{QStringLiteral("datum"), datum},
                            {QStringLiteral("text"), text},
                            {QStringLiteral("kz"), getcboKz->wert().toString().trimmed()},
                            {QStringLiteral("spritt"), zahlVon(getKraftstoff)},
                            {QStringLiteral("oel"), zahlVon(getOel)},
                            {QStringLiteral("enetto"), zahlVon(getNetto)},
                            {QStringLiteral("ebrutto"), zahlVon(getBrutto)},
                            {QStringLiteral("ustproz"), ustProzent()},
                            {QStringLiteral("km"), zahlVon(getKM)},
                            {QStringLiteral("kmstand"), zahlVon(getKMStand)},
                            {QStringLiteral("bstd"), zahlVon(getBstd)},
                            {QStringLiteral("bstdstand"), zahlVon(getBstdStand)},
                            {QStringLiteral("lief_nr"), getLief->schluesselLeer() ? QString() : getLief->schluesselText()},
                            {QStringLiteral("rgnr"), getRgNr->wert().toString()},
                            {QStringLiteral("rgdat"), getRgDat->datum()}};
    vz::db::Status s;
    // Kind and number are written just for a new row; a changed one keeps its vehicle and its
    // order. The empty order and the 0 mark a booking without an order, for which bhreparaturpers
    // finds no person.
    if (neu) {
        werte.insert(QStringLiteral("satzart"), cSatzart.left(1));
        werte.insert(QStringLiteral("fuma_nr"), cFuma_nr);
        werte.insert(QStringLiteral("auft_nr"), QString());
        werte.insert(QStringLiteral("disp_nr"), 0);
        s = c->append(werte);
    } else {
        s = c->go(cIndex);
        if (s && !c->onRow())
            s = vz::db::Status();
        if (!s || !c->onRow()) {
            glMeldung(QStringLiteral("Der Eintrag ist nicht mehr vorhanden. Die Liste wird neu gelesen."));
            InitKost();
            neuModus();
            listboxfuellen(jahrText());
            return;
        }
        s = c->replace(werte);
    }
    if (!s) {
        glDatenfehler(s.error());
        return;
    }
    // Noted before the save, so that the right row can be taken back wherever the cursor stands
    // afterwards.
    const qint64 satz = c->recno();
    if (!speichernTabelle()) {
        // the refused save keeps the entry for another try; the row taken over
        // goes back to what it was, so that no second take-over doubles it
        c->revertRow(satz);
        return;
    }
    InitKost();
    listboxfuellen(jahrText());
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(qMin(position, oleListbox->ListCount() - 1));
    neuModus();
    kostenartRegel();
    lGeaendert = false;
}

// Clears the entry and leaves the change mode. Nothing has to be undone in the table, since the
// fields reach it in uebernehmen and not before.
void vefumakost::verwerfen()
{
    InitKost();
    neuModus();
}

// Works on a loaded row; in new mode there is no record to delete. The row is found through
// cIndex, not through the current line of the list.
void vefumakost::loeschen()
{
    vz::db::Cursor *c = cursor(kKost);
    if (butUebVerLoe->istNeumodus() || !c)
        return;
    if (glFrageJN(QStringLiteral("Wollen Sie diesen Eintrag wirklich löschen ?"))) {
        vz::db::Status s = c->go(cIndex);
        if (s && c->onRow())
            s = c->remove();
        else if (s)
            glMeldung(QStringLiteral("Der Eintrag ist nicht mehr vorhanden. Die Liste wird neu gelesen."));
        if (!s)
            glDatenfehler(s.error());
    }
    if (!speichernTabelle()) {
        // Takes the deletion back after a refused save, so that a later save does not carry it
        // out. It needs cIndex, hence the return before neuModus clears it.
        vz::kl::loeschungenZuruecknehmen(*c, {cIndex});
        return;
    }
    InitKost();
    neuModus();
    listboxfuellen(jahrText());
    lGeaendert = false;
}

// ------------------------------------------------------------ vehicle and year

void vefumakost::fahrzeugGewaehlt(const QString &satzart, const QString &nr)
{
    InitKost();
    neuModus();
    cSatzart = satzart.trimmed().left(1);
    // The public kind follows the choice, so forms that fall back to it open with the same kind.
    cFumaSatzart = cSatzart;
    cFuma_nr = vz::db::trimRight(nr);
    getSuchenFuma->setEigenschaft(QStringLiteral("satzart"), cSatzart);
    fahrzeugZeigen(*getSuchenFuma, cSatzart, cFuma_nr);
    listboxfuellen(jahrText());
}

// A loaded row may not be in the new list, so the entry goes back to new mode before the refill.
void vefumakost::jahrGewaehlt()
{
    InitKost();
    neuModus();
    listboxfuellen(jahrText());
}

// ------------------------------------------------------------ print and attachments

bool vefumakost::uebersichtdrucken()
{
    const QString name = bericht.trimmed().isEmpty() ? QStringLiteral("std_ueFumakost.frx") : bericht.trimmed();
    const QString datei = listenDatei(name);
    if (datei.isEmpty())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    // The text of the lookup carries the number in its first 20 characters; the name starts behind
    // them.
    const QString bez = getSuchenFuma->text().mid(20).trimmed();
    const QStringList summenFelder{QStringLiteral("sumFremd"), QStringLiteral("sumVerbrauch"), QStringLiteral("sumEigen"),
                                   QStringLiteral("sumMaterial"), QStringLiteral("sumFix"), QStringLiteral("sumAfa"),
                                   QStringLiteral("sumZins"), QStringLiteral("sumSonst"), QStringLiteral("sumGesamt")};
    QString varFelder = QStringLiteral("fuma_nr C (20),fuma_bez C (100)");
    for (const QString &n : summenFelder)
        varFelder += u',' + n + QStringLiteral(" N (10,2)");
    // Cursors left from an earlier print are closed first, so that both names are free to be
    // created again.
    for (const char *alias : {"curDruckenVariablen", "curDrucken"})
        if (s->cursor(QString::fromLatin1(alias)))
            s->close(QString::fromLatin1(alias));
    auto variablen = s->createCursor(QStringLiteral("curDruckenVariablen"), varFelder);
    if (!variablen) {
        glDatenfehler(variablen.error());
        return false;
    }
    vz::db::RowValues v{{QStringLiteral("fuma_nr"), cFuma_nr}, {QStringLiteral("fuma_bez"), bez}};
    // The totals are read back from the labels, so the paper shows the same rounded figures as the
    // form.
    for (int i = 0; i < 9; ++i)
        v.insert(summenFelder[i], glListVal(labSummen[i]->text()));
    if (const vz::db::Status st = (*variablen)->append(v); !st) {
        glDatenfehler(st.error());
        return false;
    }
    // the invoice number as the entry takes it (20), the supplier as its key (10)
    const QString zeilenFelder = QStringLiteral(
        "fuma_nr C (20),fuma_bez C (100),satzart C (1),datum D,text M,enetto B (2),ebrutto B (2),ustproz N (6,2),"
        "lief_name C (100),rgnr C (20),rgdat D,spritt B (2),oel B (2),km N (10,2),kmstand N (10,2),bstd N (10,2),"
        "bstdstand N (10,2),lief_nr C (10)");
    auto drucken = s->createCursor(QStringLiteral("curDrucken"), zeilenFelder);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        auto zelle = [this, i](int spalte) { return oleListbox->CellText(i, spalte); };
        const vz::db::RowValues z{{QStringLiteral("fuma_nr"), cFuma_nr},
                                  {QStringLiteral("fuma_bez"), bez},
                                  {QStringLiteral("satzart"), zelle(2)},
                                  {QStringLiteral("datum"), QDate::fromString(zelle(17), QStringLiteral("yyyyMMdd"))},
                                  {QStringLiteral("text"), zelle(3)},
                                  {QStringLiteral("enetto"), glListVal(zelle(4))},
                                  {QStringLiteral("ebrutto"), glListVal(zelle(6))},
                                  {QStringLiteral("ustproz"), glListVal(zelle(5))},
                                  {QStringLiteral("lief_name"), zelle(7)},
                                  {QStringLiteral("rgnr"), zelle(8)},
                                  {QStringLiteral("rgdat"), QDate::fromString(zelle(18), QStringLiteral("yyyyMMdd"))},
                                  {QStringLiteral("spritt"), glListVal(zelle(10))},
                                  {QStringLiteral("oel"), glListVal(zelle(11))},
                                  {QStringLiteral("km"), glListVal(zelle(12))},
                                  {QStringLiteral("kmstand"), glListVal(zelle(13))},
                                  {QStringLiteral("bstd"), glListVal(zelle(14))},
                                  {QStringLiteral("bstdstand"), glListVal(zelle(15))},
                                  {QStringLiteral("lief_nr"), zelle(16)}};
        if (const vz::db::Status st = (*drucken)->append(z); !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    if (oleListbox->ListCount() == 0)
        return false;
    (void)(*drucken)->first();
    return listeZeigen(datei, **drucken, {*variablen});
}

// Opens the attachments form for the current vehicle, with the same key of kind and number padded
// to 20 characters that the print register uses. Without a number the key would name no vehicle,
// so it is refused.
void vefumakost::anlagen()
{
    if (vz::db::trimRight(cFuma_nr).isEmpty()) {
        glMeldung(QStringLiteral("Bitte markieren Sie das Fahrzeug, zu dem Anlagen erfasst werden sollen."));
        return;
    }
    vz::kl::oeffneForm(QStringLiteral("veauananfm"),
                       {QVariant::fromValue<QObject *>(this), QStringLiteral("FUMAANLA"),
                        cSatzart.left(1) + vz::db::trimRight(cFuma_nr).leftJustified(20, u' ', true)});
}
