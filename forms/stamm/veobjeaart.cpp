/*
 * Edits the plan of activities kept for one object, with quantities, hours, costs and yearly runs.
 * Choosing an object reads its rows from `objeaart` into m_zeilen, which the list box shows in the
 * same order. The entry fields work on one row at a time: a double click loads it, and taking the
 * entry over writes it back to m_zeilen. The table is written on save or delete, so until then
 * m_zeilen is ahead of it. m_objekt holds the number the list belongs to, padded to 20 characters,
 * and has to be set before the list is filled, because filling, saving and deleting find their
 * rows by it.
 */
#include "forms/stamm/veobjeaart.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/runden.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QSet>

namespace {

const QString kPlan = QStringLiteral("objeaart");
constexpr int kObjeBreite = 20;
constexpr int kAartBreite = 10;

// Brings a number to its fixed key width: outer blanks go, then it is filled with blanks or cut to
// exactly `breite` characters. "A1" with width 10 becomes "A1" and eight blanks. Numbers are
// compared and joined in this form, so an unpadded one would not match.
QString breit(const QString &text, int breite)
{
    return text.trimmed().leftJustified(breite, u' ', true);
}

// A figure of the list: two decimals, blank for 0.
QString zahl(double wert)
{
    // Only an exact 0 is blank; 0.004 still shows as "0,00". 1234.5 shows as "1.234,50".
    return wert == 0 ? QString() : QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
}

QString anzahl(int wert)
{
    return wert == 0 ? QString() : QString::number(wert);
}

// Whether the activity `nr` is in `aart` (the cursor stands on it then).
bool taetigkeitDa(vz::db::Cursor *aart, const QString &nr)
{
    // A missing cursor and a failed seek both give false, so callers treat them like an unknown
    // activity; the failed seek is reported here first.
    if (!aart)
        return false;
    const auto r = aart->seek(nr);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    return *r;
}

// The field's value as a number; one that cannot be converted counts as 0.
double wertVon(QWidget *w)
{
    return vz::kl::controlWert(w).toDouble();
}

template <class T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// ------------------------------------------------------------ the formulas

double veobjeaart::gesamtStd(int persanzahl, double persstd)
{
    // 3 persons with 1.25 hours each give 3.75 hours.
    return vz::runden(persanzahl * persstd, 2);
}

// Works on the hours already rounded by gesamtStd: 3.75 hours at a rate of 40 give 150.00.
double veobjeaart::persKosten(double gesamtstd, double satz)
{
    return vz::runden(gesamtstd * satz, 2);
}

// A quantity of 0 gives 0 instead of a division by zero. 100 per run over a quantity of 3 gives
// 33.33.
double veobjeaart::proEinheit(double proDurchgang, double menge)
{
    return menge == 0 ? 0.0 : vz::runden(proDurchgang / menge, 2);
}

// Not rounded here, unlike the other formulas.
double veobjeaart::proJahr(double proDurchgang, int projahr)
{
    return proDurchgang * projahr;
}

// Adds the unrounded products and rounds once at the end, so rounding errors do not add up row by
// row. Rows with 10.50 at 4 runs and 3.25 at 12 runs give 42 + 39 = 81.00. An empty list gives 0,
// which gesamtanzeigen shows as blank.
double veobjeaart::gesamtProJahr(const QList<Planzeile> &zeilen)
{
    double summe = 0;
    for (const Planzeile &z : zeilen)
        summe += z.projahr * z.proDurchgang();
    return vz::runden(summe, 2);
}

// ------------------------------------------------------------ the form

veobjeaart::veobjeaart(QWidget *parent) : frmstammdaten(QStringLiteral("veobjeaart"), parent)
{
    setObjectName(QStringLiteral("ObjektKataster"));
    cProgrammname = QStringLiteral("veobjeaart");
    cToolBar = QStringLiteral("tbstammdatenohneblätternohneneu");
    setWindowTitle(QStringLiteral("Objekt-Kataster"));
    lDruckenButtonEnabled = true;
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "objeaart", "objeaart_1", false));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor2", "obje", "obje_1", true));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor3", "aart", "aart_1", true));
    InitialSelectedAlias = kPlan;
    F10 = [this] { Speichern(); };
    // no navigation: the search combo, its caption and the mode label are hidden
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    auto beschriftung = [this](const char *text, QWidget *feld, int x, int y, int breite) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 3, 110, 18);
        feld->setGeometry(x + 112, y, breite, 22);
        return l;
    };
    // Builds an amount field. `offen` separates fields the user fills in from computed ones: only
    // the open ones are enabled and start a recalculation when confirmed. The start value is set
    // before the connection is made, so it cannot trigger neuRechnen while later fields do not
    // exist yet.
    auto betrag = [this](const char *name, bool offen) {
        auto *f = benannt(new getbetrag(this), name);
        f->setWert(0.0);
        f->setEnabled(offen);
        if (offen)
            connect(f, &geteingabefeld::bestaetigt, this, &veobjeaart::neuRechnen);
        return f;
    };

    getObje_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenobjeeinzeln"), this);
    getObje_Nr->setObjectName(QStringLiteral("getObje_Nr"));
    getObje_Nr->setEigenschaft(QStringLiteral("MitNeu"), true);
    getObje_Nr->pflichtfeld = true;
    // Replaces the field's own click handling, so that a choice goes through the save question in
    // objektGewaehlt before the list changes.
    getObje_Nr->eigenesKlicken = [this](int modus) { return objektKlicken(modus); };
    if (cmdneu *neu = getObje_Nr->neuKnopf()) {
        // an object made there counts as chosen
        neu->setClick([this](bool) {
            // The chosen key is compared in padded form because m_objekt is padded. If the field
            // still holds the current object, nothing is reloaded and unsaved list rows stay.
            getObje_Nr->neuAnlegen();
            if (!getObje_Nr->schluesselLeer() && breit(getObje_Nr->schluesselText(), kObjeBreite) != m_objekt)
                objektGewaehlt(getObje_Nr->schluesselText());
        });
    }
    beschriftung("Objekt", getObje_Nr, 10, 10, 420);

    getAart_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenaart"), this);
    getAart_Nr->setObjectName(QStringLiteral("getAart_Nr"));
    getAart_Nr->setEigenschaft(QStringLiteral("MitNeu"), true);
    // Choosing an activity also proposes its unit. The unit is read from the row the `aart` cursor
    // stands on, hence the onRow() test; an activity with unit 0 leaves the chosen unit as it is.
    getAart_Nr->eigenesKlicken = [this](int modus) {
        const bool gefunden = getAart_Nr->klassenKlicken(modus);
        const vz::db::Cursor *a = cursor(QStringLiteral("aart"));
        if (gefunden && getAart_Nr->zuletztGefunden() && a && a->onRow()) {
            const int einheit = a->value(QStringLiteral("einheit")).toInt();
            if (einheit != 0)
                getcboEinheit->setWert(einheit);
        }
        return gefunden;
    };
    beschriftung("Tätigkeit", getAart_Nr, 10, 40, 420);

    getMenge = betrag("getMenge", true);
    beschriftung("Menge/Größe", getMenge, 10, 70, 100);
    getcboEinheit = benannt(new getcboeinheit(this), "getcboEinheit");
    beschriftung("Einheit", getcboEinheit, 240, 70, 150);
    getspnProJahr = benannt(new getspinner(this), "getspnProJahr");
    getspnPersAnz = benannt(new getspinner(this), "getspnPersAnz");
    for (getspinner *s : {getspnProJahr, getspnPersAnz}) {
        s->setDecimals(0);
        s->setRange(1, 9999);
        s->setWert(1);
        // Connected after range and start value are set: setting the range alone lifts the spinner
        // from 0 to 1, and neuRechnen would then reach for amount fields that are created further
        // down.
        connect(s, &QDoubleSpinBox::valueChanged, this, &veobjeaart::neuRechnen);
    }
    beschriftung("Durchgänge / Jahr", getspnProJahr, 10, 100, 100);
    beschriftung("Anz. Pers.", getspnPersAnz, 240, 100, 100);
    getPersStd = betrag("getPersStd", true);
    beschriftung("Person/Std.", getPersStd, 10, 130, 100);
    getGesamtStd = betrag("getGesamtStd", false);
    beschriftung("Gesamt Std.", getGesamtStd, 240, 130, 100);
    getStdSatz = betrag("getStdSatz", true);
    beschriftung("Verrech.-Satz", getStdSatz, 10, 160, 100);
    getPersKostBg = betrag("getPersKostBg", false);
    beschriftung("Personal", getPersKostBg, 240, 160, 100);
    getFuhrKostBg = betrag("getFuhrKostBg", true);
    beschriftung("Fahrzeuge", getFuhrKostBg, 10, 190, 100);
    getMasKostBg = betrag("getMasKostBg", true);
    beschriftung("Maschinen", getMasKostBg, 240, 190, 100);
    getMatKostBg = betrag("getMatKostBg", true);
    beschriftung("Material", getMatKostBg, 10, 220, 100);
    getPreisProEinheit = betrag("getPreisProEinheit", false);
    beschriftung("Betrag/Einheit", getPreisProEinheit, 470, 130, 100);
    getPreisProDG = betrag("getPreisProDG", false);
    beschriftung("Betrag pro DG", getPreisProDG, 470, 160, 100);
    getPreisProJahr = betrag("getPreisProJahr", false);
    beschriftung("Betrag pro Jahr", getPreisProJahr, 470, 190, 100);
    getText = benannt(new geteingabefeld(this), "getText");
    getText->setMaxLaenge(250);
    beschriftung("Hinweise", getText, 10, 250, 560);

    butUebVerLoe = benannt(new butuebverloe(this), "butUebVerLoe");
    butUebVerLoe->setGeometry(470, 218, 370, 26);
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) { uebernehmen(); });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { eingabeVerwerfen(); });
    butUebVerLoe->cmdLoeschen->setClick([this](bool) { zeileEntfernen(); });

    oleListbox = benannt(new olelistbox(this), "oleListbox");
    oleListbox->setDoppelclickmethode(QString());
    // Sixteen columns to match the sixteen parts of zeilenText. The last six have width 0: they
    // carry further values of the row without showing them, and only the first ten get a heading.
    oleListbox->setColumnCount(16);
    oleListbox->setColumnWidths(QStringLiteral("200,60,60,50,60,70,70,70,70,80,0,0,0,0,0,0"));
    const char *kopf[] = {"Tätigkeit", "Menge", "Einheit", "DG/Jahr", "Std.", "Personal",
                          "Fahrzeuge", "Maschinen", "Material", "Betrag/DG"};
    for (int i = 0; i < 10; ++i)
        oleListbox->setColumnText(i + 1, QString::fromUtf8(kopf[i]));
    oleListbox->setGeometry(10, 285, 830, 220);
    connect(oleListbox, &olelistbox::DblClick, this, &veobjeaart::aartaendern);

    auto *labGesamtText = new labfuehrungstext(QStringLiteral("Pflegekosten GESAMT/Jahr"), this);
    labGesamtText->setGeometry(520, 512, 180, 18);
    labGesamt = benannt(new labfuehrungstext(QString(), this), "labGesamt");
    labGesamt->setGeometry(700, 512, 140, 18);
    labGesamt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(850, 540);
}

veobjeaart::~veobjeaart() = default;

// The controls that maskeendis switches together. The object field is left out, because it must
// stay usable to choose the first object; the computed amounts are left out too and so stay
// disabled.
QList<QWidget *> veobjeaart::eingabe() const
{
    return {getAart_Nr,    butUebVerLoe,  getMenge,      getcboEinheit, getspnProJahr, getText,      getspnPersAnz,
            getPersStd,    getStdSatz,    getFuhrKostBg, getMasKostBg,  getMatKostBg};
}

// ------------------------------------------------------------ steps

bool veobjeaart::Init()
{
    if (!frmstammdaten::Init())
        return false;
    maskeendis();
    aartinit();
    return true;
}

void veobjeaart::Activate()
{
    frmstammdaten::Activate();
    lSpeichernButton = true;
    lVerwerfenButton = true;
    lLoeschenButton = true;
    lDruckenButton = true;
    vz::kl::toolbarDienst().refreshToolBar(cToolBar);
}

// Sets the controls and toolbar flags according to whether an object is chosen. Call it after
// changing m_objekt or the mode of the entry buttons, since it reads both: the row's delete button
// is enabled only while a loaded row is being changed, not for a new entry.
void veobjeaart::maskeendis()
{
    const bool an = !m_objekt.trimmed().isEmpty();
    for (QWidget *w : eingabe())
        // the entry buttons keep the rights rule of their group
        if (w != butUebVerLoe || nStatus == 2)
            w->setEnabled(an);
    if (an)
        butUebVerLoe->cmdLoeschen->setEnabled(!butUebVerLoe->istNeumodus());
    lSpeichernButton = an;
    lVerwerfenButton = an;
    lLoeschenButton = an;
    lDruckenButton = an;
    vz::kl::toolbarDienst().refreshToolBar(cToolBar);
}

// Empties the entry for a new activity. It touches neither m_zeilen nor the mode of the entry
// buttons, so callers follow it with neumodus(); otherwise the next take-over could overwrite the
// selected row with the new entry.
void veobjeaart::aartinit()
{
    getAart_Nr->schluesselLeeren();
    getAart_Nr->setText(QString());
    getMenge->setWert(0.0);
    getcboEinheit->setWert(0);
    getspnProJahr->setWert(1);
    getText->setWert(QString());
    getspnPersAnz->setWert(1);
    getPersStd->setWert(0.0);
    getGesamtStd->setWert(0.0);
    getPersKostBg->setWert(0.0);
    getFuhrKostBg->setWert(0.0);
    getMasKostBg->setWert(0.0);
    getMatKostBg->setWert(0.0);
    // the hourly rate keeps its value
    preiseanzeigen();
}

// Recalculates in order of dependency: hours first, then the personnel cost from those hours and
// the rate, then the prices that contain the personnel cost. With 2 persons, 1.5 hours and a rate
// of 30 this gives 3.00 hours and 90.00 personnel cost.
void veobjeaart::neuRechnen()
{
    getGesamtStd->setWert(gesamtStd(int(getspnPersAnz->value()), wertVon(getPersStd)));
    getPersKostBg->setWert(persKosten(wertVon(getGesamtStd), wertVon(getStdSatz)));
    preiseanzeigen();
}

// Derives the three prices from the cost fields as they stand and leaves the personnel cost alone,
// so it can also be used for a loaded row. Costs of 90, 20, 10 and 0 give 120 per run; with
// quantity 50 and 4 runs that is 2.40 per unit and 480 per year.
void veobjeaart::preiseanzeigen()
{
    const double proDG =
        wertVon(getPersKostBg) + wertVon(getFuhrKostBg) + wertVon(getMasKostBg) + wertVon(getMatKostBg);
    getPreisProDG->setWert(proDG);
    getPreisProEinheit->setWert(proEinheit(proDG, wertVon(getMenge)));
    getPreisProJahr->setWert(proJahr(proDG, int(getspnProJahr->value())));
}

void veobjeaart::gesamtanzeigen()
{
    labGesamt->setText(zahl(gesamtProJahr(m_zeilen)));
}

// Joins the row's values with the list's break character. The order must match the column widths
// and headings set in the constructor; a part added or moved here shifts the columns after it.
QString veobjeaart::zeilenText(const Planzeile &z) const
{
    const QChar b = olelistbox::breakchar();
    QStringList teile{z.taetigkeit,
                      zahl(z.menge),
                      z.einheit == 0 ? QString() : bheinheit(z.einheit).trimmed(),
                      anzahl(z.projahr),
                      zahl(z.gesamtstd),
                      zahl(z.eperskostbg),
                      zahl(z.efuhrkostbg),
                      zahl(z.emaskostbg),
                      zahl(z.ematkostbg),
                      zahl(z.proDurchgang()),
                      z.aart_nr,
                      z.hinweis,
                      QString::number(z.persanzahl),
                      zahl(z.estdsatz),
                      QString::number(z.einheit),
                      zahl(z.persstd)};
    return teile.join(b);
}

void veobjeaart::listeZeigen()
{
    // Read before the list is cleared, so the same position can be selected again after the
    // rebuild. The check below covers a list that has become shorter.
    const int gewaehlt = oleListbox->ListIndex();
    oleListbox->ClearList();
    for (const Planzeile &z : m_zeilen)
        oleListbox->AddItem(zeilenText(z));
    if (gewaehlt >= 0 && gewaehlt < oleListbox->ListCount())
        oleListbox->setListIndex(gewaehlt);
}

// Collects the record numbers of all rows of m_objekt, so callers can then move, change or delete
// without disturbing the walk. `s` is overwritten and must be checked afterwards: after an error
// the returned list may be incomplete. Callers make sure that an object is chosen.
QList<qint64> veobjeaart::tabellenZeilen(vz::db::Cursor &c, vz::db::Status &s)
{
    QList<qint64> out;
    s = c.setOrder(QStringLiteral("objeaart_2"));
    if (s.ok()) {
        const auto gefunden = c.seek(m_objekt, vz::db::SeekMode::Prefix, false);
        if (!gefunden)
            s = gefunden.error();
    }
    // The seek only finds the start. The walk ends at the first row with another object number, at
    // the end of the table, or at an error.
    while (s.ok() && c.onRow() && breit(c.value(QStringLiteral("obje_nr")).toString(), kObjeBreite) == m_objekt) {
        out.append(c.recno());
        s = c.skip(1);
    }
    // Back to the order by which Speichern seeks object plus activity; its later seeks rely on it.
    if (s.ok())
        s = c.setOrder(QStringLiteral("objeaart_1"));
    return out;
}

// Rebuilds m_zeilen from the table, dropping rows not yet saved, so unsaved changes must be
// settled before the call. Without an object or cursor the list stays empty. After a read error
// the message comes and the rows read up to then are shown.
void veobjeaart::listboxfuellen()
{
    m_zeilen.clear();
    oleListbox->ClearList();
    vz::db::Cursor *c = cursor(kPlan);
    if (!c || m_objekt.trimmed().isEmpty())
        return;
    vz::db::Cursor *aart = cursor(QStringLiteral("aart"));
    vz::db::Status s;
    // The record numbers are fetched once, before the first pass. An error during that fetch is
    // caught by the check at the top of the loop, or after the loop if no row was found.
    for (const qint64 satz : tabellenZeilen(*c, s)) {
        if (!s.ok())
            break;
        s = c->go(satz);
        if (!s.ok())
            break;
        auto feld = [c](const char *name) { return c->value(QString::fromLatin1(name)); };
        Planzeile z;
        z.aart_nr = breit(feld("aart_nr").toString(), kAartBreite);
        // When the activity is not in `aart`, the row is still listed, but its activity column
        // stays empty; aart_nr keeps the number for saving.
        if (taetigkeitDa(aart, z.aart_nr))
            z.taetigkeit = z.aart_nr.trimmed() + u' ' + aart->value(QStringLiteral("bez")).toString().trimmed();
        z.menge = feld("menge").toDouble();
        z.einheit = feld("einheit").toInt();
        z.projahr = feld("projahr").toInt();
        z.persanzahl = feld("persanzahl").toInt();
        z.persstd = feld("persstd").toDouble();
        z.gesamtstd = feld("gesamtstd").toDouble();
        z.estdsatz = feld("estdsatz").toDouble();
        z.eperskostbg = feld("eperskostbg").toDouble();
        z.efuhrkostbg = feld("efuhrkostbg").toDouble();
        z.emaskostbg = feld("emaskostbg").toDouble();
        z.ematkostbg = feld("ematkostbg").toDouble();
        z.hinweis = feld("hinweis").toString().trimmed();
        m_zeilen.append(z);
    }
    if (!s.ok())
        glDatenfehler(s.error());
    listeZeigen();
}

// ------------------------------------------------------------ choosing the object

bool veobjeaart::objektKlicken(int modus)
{
    const bool gefunden = getObje_Nr->klassenKlicken(modus);
    // The result tells that a choice was made, not that the form has changed over: objektGewaehlt
    // may stay with the old object and true is returned all the same.
    if (gefunden && !getObje_Nr->schluesselLeer()) {
        objektGewaehlt(getObje_Nr->schluesselText());
        return true;
    }
    // a choice that failed or was cancelled: the plan in the list stays, and
    // so does the object it belongs to
    if (m_objekt.trimmed().isEmpty())
        glFehler(QStringLiteral("Wählen Sie erst ein Objekt aus, zu dem Daten erfasst werden sollen!"));
    objektZeigen(m_objekt);
    return gefunden;
}

void veobjeaart::objektZeigen(const QString &nr)
{
    if (nr.trimmed().isEmpty()) {
        getObje_Nr->schluesselLeeren();
        getObje_Nr->setText(QString());
    } else {
        getObje_Nr->setSchluessel(nr);
    }
    getObje_Nr->Refresh();
}

// Changes the form over to another object. Unsaved changes are settled first, while m_objekt and
// m_zeilen still belong together; if that fails, the old object stays. Only then is m_objekt
// replaced, followed by the list and after it the total, which is summed from the new rows.
void veobjeaart::objektGewaehlt(const QString &nr)
{
    // Taken before anything else, because the field gets the old number back below while the save
    // question runs.
    const QString neu = breit(nr, kObjeBreite);
    if (geaendert()) {
        // the list belongs to the object shown until now
        objektZeigen(m_objekt);
        if (!geaendertspeichern()) {
            objektZeigen(m_objekt);
            return;
        }
    }
    m_objekt = neu;
    objektZeigen(m_objekt);
    aartinit();
    butUebVerLoe->neumodus();
    lGeaendert = false;
    listboxfuellen();
    maskeendis();
    gesamtanzeigen();
}

// ------------------------------------------------------------ the entry

void veobjeaart::aartaendern()
{
    const int i = oleListbox->ListIndex();
    if (i < 0 || i >= m_zeilen.size())
        return;
    const Planzeile &z = m_zeilen[i];
    getAart_Nr->setSchluessel(z.aart_nr);
    getAart_Nr->Refresh();
    getMenge->setWert(z.menge);
    getcboEinheit->setWert(z.einheit);
    getspnProJahr->setWert(z.projahr);
    getText->setWert(z.hinweis);
    getspnPersAnz->setWert(z.persanzahl);
    getPersStd->setWert(z.persstd);
    getStdSatz->setWert(z.estdsatz);
    // The stored personnel cost is shown as it is, which is why preiseanzeigen and not neuRechnen
    // ends this method. A row stored with 100.00 but computing to 90.00 shows 100.00 until an open
    // amount or a spinner changes or the row is taken over.
    getPersKostBg->setWert(z.eperskostbg);
    getFuhrKostBg->setWert(z.efuhrkostbg);
    getMasKostBg->setWert(z.emaskostbg);
    getMatKostBg->setWert(z.ematkostbg);
    getGesamtStd->setWert(gesamtStd(z.persanzahl, z.persstd));
    butUebVerLoe->aendernmodus();
    preiseanzeigen();
    getAart_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
}

// Writes the entry into m_zeilen, not into the table; lGeaendert marks that saving is still to
// come. In change mode it replaces the selected row, otherwise it appends one.
void veobjeaart::uebernehmen()
{
    if (!vz::kl::fokusFeldSchreiben(this))
        return;
    if (getAart_Nr->schluesselLeer()) {
        glMeldung(QStringLiteral("Sie müssen eine Tätigkeit erfassen!"));
        return;
    }
    // Brings hours and personnel cost up to date with the inputs before they are copied, in case
    // one was changed without a recalculation.
    neuRechnen();
    Planzeile z;
    z.aart_nr = breit(getAart_Nr->schluesselText(), kAartBreite);
    QString name;
    if (vz::db::Cursor *aart = cursor(QStringLiteral("aart")); taetigkeitDa(aart, z.aart_nr))
        name = aart->value(QStringLiteral("bez")).toString().trimmed();
    z.taetigkeit = z.aart_nr.trimmed() + u' ' + name;
    z.menge = wertVon(getMenge);
    z.einheit = getcboEinheit->wert().toInt();
    z.projahr = int(getspnProJahr->value());
    z.persanzahl = int(getspnPersAnz->value());
    z.persstd = wertVon(getPersStd);
    z.gesamtstd = wertVon(getGesamtStd);
    z.estdsatz = wertVon(getStdSatz);
    z.eperskostbg = wertVon(getPersKostBg);
    z.efuhrkostbg = wertVon(getFuhrKostBg);
    z.emaskostbg = wertVon(getMasKostBg);
    z.ematkostbg = wertVon(getMatKostBg);
    z.hinweis = getText->wert().toString().trimmed();
    // The target is the row selected now. In new mode the selection is ignored, so a row still
    // highlighted is not overwritten.
    const int i = oleListbox->ListIndex();
    if (!butUebVerLoe->istNeumodus() && i >= 0 && i < m_zeilen.size())
        m_zeilen[i] = z;
    else
        m_zeilen.append(z);
    listeZeigen();
    gesamtanzeigen();
    aartinit();
    butUebVerLoe->neumodus();
    lGeaendert = true;
    maskeendis();
}

void veobjeaart::eingabeVerwerfen()
{
    aartinit();
    gesamtanzeigen();
    butUebVerLoe->neumodus();
    maskeendis();
}

void veobjeaart::zeileEntfernen()
{
    const int i = oleListbox->ListIndex();
    if (butUebVerLoe->istNeumodus() || i < 0 || i >= m_zeilen.size())
        return;
    if (!glFrageJN(QStringLiteral("Wollen Sie diesen Eintrag wirklich löschen ?")))
        return;
    // Removed from m_zeilen and the list box at the same position, so the two stay in step. The
    // table row goes with the next save, which deletes what is no longer listed.
    m_zeilen.removeAt(i);
    oleListbox->RemoveItem(i);
    lGeaendert = true;
    gesamtanzeigen();
    aartinit();
    butUebVerLoe->neumodus();
    maskeendis();
}

// ------------------------------------------------------------ save, delete, discard, print

bool veobjeaart::testen()
{
    if (m_objekt.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen ein Objekt auswählen!"));
        getObje_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An empty list cannot be saved, so a plan is not wiped by saving after its last row was
    // removed; removing a whole plan goes through Loeschen and its question.
    if (m_zeilen.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keine Tätigkeiten erfasst!"));
        getAart_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return frmstammdaten::testen();
}

// Brings the table in line with m_zeilen in two passes: listed activities are changed or appended,
// then the object's rows whose activity is no longer listed are removed. If a loaded row was
// changed from activity A1 to B2, B2 is appended and A1 deleted. The base class then does the rest
// of the saving.
bool veobjeaart::Speichern()
{
    vz::db::Cursor *c = cursor(kPlan);
    if (nStatus != 2 || !c)
        return frmstammdaten::Speichern();
    if (!feldspeichern() || !testen())
        return false;
    tabelleWaehlen(kPlan);
    vz::db::Status s = c->setOrder(QStringLiteral("objeaart_1"));
    QSet<QString> gelistet;
    for (const Planzeile &z : m_zeilen) {
        if (!s.ok())
            break;
        gelistet.insert(z.aart_nr);
        const vz::db::RowValues werte{{QStringLiteral("einheit"), z.einheit},
                                      {QStringLiteral("menge"), z.menge},
                                      {QStringLiteral("projahr"), z.projahr},
                                      {QStringLiteral("persstd"), z.persstd},
                                      {QStringLiteral("persanzahl"), z.persanzahl},
                                      {QStringLiteral("gesamtstd"), z.gesamtstd},
                                      {QStringLiteral("estdsatz"), z.estdsatz},
                                      {QStringLiteral("eperskostbg"), z.eperskostbg},
                                      {QStringLiteral("efuhrkostbg"), z.efuhrkostbg},
                                      {QStringLiteral("emaskostbg"), z.emaskostbg},
                                      {QStringLiteral("ematkostbg"), z.ematkostbg},
                                      {QStringLiteral("hinweis"), z.hinweis}};
        // The key is the padded object number followed by the padded activity number, 20 + 10 = 30
        // characters. This works because both parts come from breit().
        const auto gefunden = c->seek(m_objekt + z.aart_nr);
        if (!gefunden) {
            s = gefunden.error();
        } else if (*gefunden) {
            s = c->replace(werte);
        } else {
            vz::db::RowValues neu = werte;
            neu.insert(QStringLiteral("objeaart_nr"), m_objekt + z.aart_nr);
            neu.insert(QStringLiteral("obje_nr"), m_objekt);
            neu.insert(QStringLiteral("aart_nr"), z.aart_nr);
            s = c->append(neu);
        }
    }
    // Rows to delete are gathered first and removed in one call, so deleting does not interfere
    // with the walk. The numbers are compared in padded form, as they were put into `gelistet`.
    QList<qint64> weg;
    if (s.ok())
        for (const qint64 satz : tabellenZeilen(*c, s)) {
            if (!s.ok() || !(s = c->go(satz)).ok())
                break;
            if (!gelistet.contains(breit(c->value(QStringLiteral("aart_nr")).toString(), kAartBreite)))
                weg.append(satz);
        }
    if (s.ok())
        s = c->removeRecords(weg);
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    return frmstammdaten::Speichern();
}

// Judges by the list, not by the table, so it also sees rows that were taken over but not yet
// saved.
bool veobjeaart::LoeschenTesten()
{
    QString fehlt;
    if (m_objekt.trimmed().isEmpty())
        fehlt = QStringLiteral("Sie haben kein Objekt zum löschen ausgewählt!");
    else if (m_zeilen.isEmpty())
        fehlt = QStringLiteral("Zu diesem Objekt existieren keine Katastereintragungen!");
    if (fehlt.isEmpty())
        return true;
    glMeldung(fehlt);
    getObje_Nr->textfeld()->setFocus(Qt::OtherFocusReason);
    return false;
}

bool veobjeaart::Loeschen()
{
    vz::db::Cursor *c = cursor(kPlan);
    if (nStatus != 2 || !c || !LoeschenTesten())
        return false;
    if (!glFrageJN(QStringLiteral("Wollen Sie die Katasterinformationen zu diesem Objekt wirklich löschen ?")))
        return false;
    tabelleWaehlen(kPlan);
    vz::db::Status s;
    const QList<qint64> zeilen = tabellenZeilen(*c, s);
    if (s.ok())
        s = c->removeRecords(zeilen);
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    // The inner block limits the life of `eigene` to the update; it is gone before the result is
    // looked at and any deletions are taken back.
    bool gespeichert;
    {
        vz::kl::EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    }
    if (!gespeichert) {
        // the store has said why; the plan stays shown and is no longer
        // marked deleted, so no later save deletes it unasked
        vz::kl::loeschungenZuruecknehmen(*c, zeilen);
        return false;
    }
    // From here on the form returns to the state without an object. m_objekt must be cleared
    // before listboxfuellen, which then leaves the list empty instead of reading it again.
    lGeaendert = false;
    m_objekt.clear();
    objektZeigen(m_objekt);
    aartinit();
    butUebVerLoe->neumodus();
    listboxfuellen();
    gesamtanzeigen();
    maskeendis();
    return true;
}

// Leaves the form without an object, not with the stored plan reloaded: the list is empty and the
// entry disabled until an object is chosen again.
bool veobjeaart::Verwerfen()
{
    frmstammdaten::Verwerfen();
    m_objekt.clear();
    objektZeigen(m_objekt);
    aartinit();
    butUebVerLoe->neumodus();
    listboxfuellen();
    gesamtanzeigen();
    maskeendis();
    return true;
}

// Passes the report its name and a start key through the environment. The start key is the first
// row of the shown object; without an object, without rows or after a query error it stays empty,
// and the report is still called. With no report name set, nothing is printed and false is
// returned.
bool veobjeaart::Drucken()
{
    projektumgebung &env = ProjektUmgebung();
    const QString bericht = env.text(QStringLiteral("DruckObjeAart"));
    if (bericht.trimmed().isEmpty())
        return false;
    QString erste;
    if (const auto sitzung = datensitzung(); sitzung && !m_objekt.trimmed().isEmpty()) {
        const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"objeaart_nr\" FROM {objeaart} WHERE "
                                                                   "\"obje_nr\" = ? ORDER BY \"objeaart_nr\" LIMIT 1"),
                                                    {m_objekt.trimmed()}));
        if (!r)
            glDatenfehler(r.error());
        else if (!r->rows.isEmpty())
            erste = r->rows.front().value(0).toString().leftJustified(kObjeBreite + kAartBreite, u' ');
    }
    env.set(QStringLiteral("ToRepoKey"), bericht);
    env.set(QStringLiteral("ToRepoSeek"), erste);
    bhReport();
    // Both values are cleared after the call, so a later reader of the environment does not pick
    // up this report's name and start key.
    env.set(QStringLiteral("ToRepoKey"), QString());
    env.set(QStringLiteral("ToRepoSeek"), QString());
    return true;
}
