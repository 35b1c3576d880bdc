/*
 * Splits one supplier invoice over several positions, each with its own order, activity and
 * expense post. The head fields hold what the positions share; the position fields are a scratch
 * mask that `hinzufuegen` checks and copies into `m_positionen`. That list is the real data:
 * `gridZeigen` draws it, `zelleGeaendert` writes cell edits back to it, `positionOeffnen` loads an
 * entry into the mask again, and `summegesamt` adds it up. The positions stay in memory until
 * `Speichern` hands head and list to the writer together. The form works on its caller's data
 * session and returns the saved key in `ToAwKey`.
 */
#include "forms/fremdrechnung/veauftrechsp.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/core/runden.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhfumaaktiv.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/fremdrechnungsmaske.h"
#include "programs/buchutil/fremdrechnungspeichern.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QFont>
#include <QLocale>
#include <QSignalBlocker>
#include <QTableWidgetItem>

using vz::buch::Splitfeld;
using vz::buch::Splitposition;

namespace {

projektumgebung &env() { return ProjektUmgebung(); }

// The installation that types amounts in whole cents and leaves the text out
// of the Tab order.
bool zweiStellen() { return vz::buch::fremdrechnungsregeln().verbrauchBeiAart0100; }

// The position's vehicle field as the refusal of vehicles gone sees it.
class Fahrzeugfeld : public bhFahrzeugfeld {
public:
    // Keeps only a reference to the lookup, so an instance must not outlive it; the click handler
    // creates one on the stack for a single check.
    explicit Fahrzeugfeld(vz::kl::suchenfeld &f) : m_f(f) {}
    // A lookup without a type box reports an empty type.
    QString satzart() const override { return m_f.artfeld() ? m_f.artfeld()->wert().toString() : QString(); }
    QString fumaNr() const override { return m_f.schluesselText(); }
    void leeren() override
    {
        // Key, type and text are emptied together, so no half of the refused vehicle stays behind.
        // A single blank stands for "no type" in the type box.
        m_f.schluesselLeeren();
        if (m_f.artfeld())
            m_f.artfeld()->setWert(QStringLiteral(" "));
        m_f.setText(QString());
        m_f.Refresh();
    }

private:
    vz::kl::suchenfeld &m_f;
};

// Accepts null, so the result of `eingebettet` can be passed in unchecked.
void schluesselSetzen(vz::kl::suchenfeld *f, const QVariant &wert)
{
    if (!f)
        return;
    f->setSchluessel(wert);
    f->Refresh();
}

// Empties key, text and type but does not refresh the lookup; a caller that needs the display
// renewed calls `Refresh` itself, as `maskeloeschen` does.
void feldLeeren(vz::kl::suchenfeld *f)
{
    if (!f)
        return;
    f->schluesselLeeren();
    f->setText(QString());
    if (f->artfeld())
        f->artfeld()->setWert(QStringLiteral(" "));
}

// The key without padding. Order keys are set padded to 20 characters, so positions hold the
// trimmed form and `positionOeffnen` pads it again.
QString schluessel(const vz::kl::suchenfeld *f)
{
    return f ? f->schluesselText().trimmed() : QString();
}

} // namespace

// The arguments are ignored. Only the controls and their connections are made here; starting
// values and rights are set in `Init`.
veauftrechsp::veauftrechsp(const QVariantList &, QWidget *parent) : frmstammdaten(QStringLiteral("veauftrechsp"), parent)
{
    setObjectName(QStringLiteral("veauftrechsp"));
    setWindowTitle(QStringLiteral("Fremdrechnungen splitten"));
    cProgrammname = QStringLiteral("veauftrech");
    cToolBar = QStringLiteral("tbstammdatenohneblätternohneneu");
    setModal(true);
    InitialSelectedAlias = QStringLiteral("auftrech");
    lDruckenButtonEnabled = false;
    // the list's open tables: the form opens none of its own
    datenumgebungImAufrufer(vz::db::currentSession());
    // Must be set before `getEBetrag` is created below. `betragText` and the rounding in
    // `zelleGeaendert` use the same two or four decimals and have to change with it.
    format_ebg = zweiStellen() ? QStringLiteral("###,###.## €") : QStringLiteral("###,###.#### €");

    const auto beschriftung = [this](const QString &text, int x, int y, int b) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    const auto suchen = [this](const char *klasse, const char *name, int x, int y, int b, int h = 24) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), this);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(x, y, b, h);
        return s;
    };
    const auto datum = [this](const char *name, int x, int y) {
        auto *d = new getdatumkalenderwtag(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setTagkurz(true);
        d->setGeometry(x, y, 150, 22);
        return d;
    };
    const auto betrag = [this](const char *name, const QString &maske, int x, int y, int b, bool anzeige) {
        auto *f = new getbetrag(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaske(maske);
        f->setWert(0.0);
        f->setGeometry(x, y, b, 22);
        // Display amounts are results of `summegesamt`, so they can be neither typed in nor
        // reached by focus.
        if (anzeige) {
            f->setEnabled(false);
            f->setFocusPolicy(Qt::NoFocus);
        }
        return f;
    };

    // ---- head
    beschriftung(QStringLiteral("Buchungsdatum"), 10, 40, 100);
    getDispDat = datum("getDispDat", 112, 38);
    // The hook's return value tells the date field whether the entry stands; see
    // `buchungsdatumPruefen`.
    getDispDat->getDatum->zusatzValid = [this] { return buchungsdatumPruefen(); };
    beschriftung(QStringLiteral("Lieferant"), 10, 68, 100);
    getLief = suchen("suchenlief", "getLief", 112, 66, 420);
    getLief->pflichtfeld = true;
    vz::kl::nachWahl(getLief, [this](const QString &) { lieferantGewaehlt(); });
    beschriftung(QStringLiteral("RG-Nr."), 10, 96, 100);
    getRgNr = new geteingabefeld(this);
    getRgNr->setObjectName(QStringLiteral("getRgNr"));
    getRgNr->setMaxLaenge(100);
    getRgNr->setGeometry(112, 94, 230, 22);
    beschriftung(QStringLiteral("RG - Datum"), 10, 124, 100);
    getRgDatum = datum("getRgDatum", 112, 122);
    beschriftung(QStringLiteral("Fällig am"), 280, 124, 70);
    getFaelligDatum = datum("getFaelligDatum", 350, 122);

    beschriftung(QStringLiteral("MWST"), 600, 40, 90);
    getcboUstc_nr = new getcboustc_nr(this);
    getcboUstc_nr->setObjectName(QStringLiteral("getcboUstc_nr"));
    getcboUstc_nr->setGeometry(690, 38, 220, 22);
    connect(getcboUstc_nr, &getcombobox::bestaetigt, this, [this] { ustcGewaehlt(); });
    beschriftung(QStringLiteral("Skonto"), 600, 68, 90);
    getSkontoProz = betrag("getSkontoProz", QStringLiteral("###.## %"), 690, 66, 80, false);
    beschriftung(QStringLiteral("Aufschlag"), 600, 96, 90);
    getAufProz = betrag("getAufProz", QStringLiteral("###.## %"), 690, 94, 80, false);
    // Both rates enter the totals, so confirming either one recalculates them at once.
    for (getbetrag *f : {getSkontoProz, getAufProz})
        connect(f, &geteingabefeld::bestaetigt, this, [this] { summegesamt(); });

    // ---- position
    beschriftung(QStringLiteral("Auftrag"), 10, 164, 100);
    getAuft_Nr = suchen("suchenauftragtext", "getAuft_Nr", 112, 162, 420);
    getAuft_Nr->pflichtfeld = true;
    vz::kl::nachWahl(getAuft_Nr, [this](const QString &) { auftragGewaehlt(); });
    Cmdneu1 = new cmdbutton(this);
    Cmdneu1->setObjectName(QStringLiteral("Cmdneu1"));
    Cmdneu1->setCaption(QStringLiteral("Neu"));
    Cmdneu1->setToolTip(QStringLiteral("Neuen Auftrag anlegen"));
    Cmdneu1->setGeometry(537, 162, 40, 24);
    Cmdneu1->setClick([this](bool) { neuerAuftrag(); });
    beschriftung(QStringLiteral("Tätigkeit"), 10, 192, 100);
    getAart_Nr = suchen("suchenaart", "getAart_Nr", 112, 190, 420);
    getAart_Nr->pflichtfeld = true;
    // Passes true so that a newly chosen activity drops the vehicle or person it does not allow;
    // otherwise a value from the previous activity would go into the position.
    vz::kl::nachWahl(getAart_Nr, [this](const QString &nr) { fahrzeugregel(nr, true); });
    const QString labUhst = env().text(QStringLiteral("labUhst")).trimmed();
    beschriftung(labUhst.isEmpty() ? QStringLiteral("Ausgabe-Hhst.") : labUhst, 10, 220, 100);
    getUhhst = suchen("suchenhhst", "getUhhst", 112, 218, 420);
    getUhhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    getUhhst->pflichtfeld = true;
    // The chosen post is handed to the embedded cost centre lookup as `uhst_nr` only when the
    // environment value `Kost` is "3" or "4"; with other values the property is left alone.
    vz::kl::nachWahl(getUhhst, [this](const QString &nr) {
        const QString kost = env().text(QStringLiteral("Kost")).trimmed();
        if (kost == u"3" || kost == u"4")
            if (vz::kl::suchenfeld *k = getObje->eingebettet(QStringLiteral("getKost")))
                k->setEigenschaft(QStringLiteral("uhst_nr"), nr);
    });
    getObje = suchen("suchenobje", "getObje", 20, 246, 510, 72);
    labFuma = beschriftung(QStringLiteral("FZG./Maschine"), 10, 324, 100);
    labFuma->setObjectName(QStringLiteral("labFuma"));
    getFuma = suchen("suchenfuma", "getFuma", 112, 322, 420);
    // Replaces the lookup's own click: the normal selection runs first, then the vehicle found is
    // checked against the booking date. The check can empty the field through the adapter, while
    // the selection's result is still what is returned.
    getFuma->eigenesKlicken = [this](int modus) {
        const bool ok = getFuma->klassenKlicken(modus);
        Fahrzeugfeld feld(*getFuma);
        bhFumaAktiv(feld, getDispDat->getDatum->datum());
        return ok;
    };
    // Lies at exactly the same place as `getFuma`; `fahrzeugregel` shows one of the two and hides
    // the other.
    getPers_Nr = suchen("suchenpers", "getPers_Nr", 112, 322, 420);
    labKonto = beschriftung(QStringLiteral("Konto"), 600, 164, 90);
    labKonto->setObjectName(QStringLiteral("labKonto"));
    getsSako_Nr = suchen("suchensako", "getsSako_Nr", 690, 162, 300);
    beschriftung(QStringLiteral("Text"), 600, 192, 90);
    getDisp_Text = new geteingabefeld(this);
    getDisp_Text->setObjectName(QStringLiteral("getDisp_Text"));
    getDisp_Text->setMaxLaenge(250);
    getDisp_Text->setGeometry(690, 190, 400, 22);
    beschriftung(QStringLiteral("Betrag Netto"), 600, 220, 90);
    getEBetrag = betrag("getEBetrag", format_ebg, 690, 218, 140, false);
    getctrlSkontoAbzug = new getkontroll(this);
    getctrlSkontoAbzug->setObjectName(QStringLiteral("getctrlSkontoAbzug"));
    getctrlSkontoAbzug->setCaption(QStringLiteral("Skonto-Abzug"));
    getctrlSkontoAbzug->setWert(true);
    getctrlSkontoAbzug->setGeometry(840, 220, 120, 20);
    butHinzufuegenLoeschen = new buthinzufuegenloeschen(this);
    butHinzufuegenLoeschen->setObjectName(QStringLiteral("butHinzufügenLöschen"));
    butHinzufuegenLoeschen->setGeometry(690, 290, 240, 30);
    // One button serves for adding and for changing. `m_aendern` decides which happens, and the
    // caption is switched along with it.
    butHinzufuegenLoeschen->Command1->setClick([this](bool) { hinzufuegen(); });
    butHinzufuegenLoeschen->Command2->setEnabled(false);

    // ---- the positions
    gridSplitt = new getgrid(this);
    gridSplitt->setObjectName(QStringLiteral("gridSplitt"));
    gridSplitt->setColumnCount(SAnzahl);
    const QString labKost = env().text(QStringLiteral("labKost")).trimmed();
    gridSplitt->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral(" Auftrag"), u' ' + labUhst,
                                           u' ' + labKost, QStringLiteral(" Text"), QStringLiteral("Betrag EUR ")});
    // One width per column in the order of the column constants. The loop reads `SAnzahl` entries,
    // so a new column needs a new width here.
    const int breiten[] = {40, 140, 140, 140, 480, 130};
    for (int i = 0; i < SAnzahl; ++i)
        gridSplitt->setColumnWidth(i, breiten[i]);
    gridSplitt->setGeometry(10, 356, 1100, 200);
    // `itemChanged` also fires when the program sets a cell, so code that fills the grid has to
    // block its signals.
    connect(gridSplitt, &QTableWidget::itemChanged, this, &veauftrechsp::zelleGeaendert);
    connect(gridSplitt, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { positionOeffnen(zeile); });

    // ---- totals
    beschriftung(QStringLiteral("Netto"), 10, 568, 50);
    // The totals show two decimals in both installations, even where the position amounts are
    // typed with four.
    getGesamtPos = betrag("getGesamtPos", QStringLiteral("###,###.## €"), 60, 566, 110, true);
    beschriftung(QStringLiteral("Mwst"), 180, 568, 40);
    getMwstBg = betrag("getMwstBg", QStringLiteral("###,###.## €"), 220, 566, 100, true);
    beschriftung(QStringLiteral("Gesamt"), 330, 568, 50);
    getGesamtBg = betrag("getGesamtBg", QStringLiteral("###,###.## €"), 380, 566, 110, true);
    beschriftung(QStringLiteral("Skonto"), 500, 568, 50);
    getSkontoBg = betrag("getSkontoBg", QStringLiteral("###,###.## €"), 550, 566, 100, true);
    beschriftung(QStringLiteral("Aufschlag"), 660, 568, 65);
    sayAufschlagBG = betrag("sayAufschlagBG", QStringLiteral("###,###.## €"), 725, 566, 100, true);
    beschriftung(QStringLiteral("Gesamt abzgl. Skonto"), 840, 568, 140);
    getTotalBg = betrag("getTotalBg", QStringLiteral("###,###.## €"), 985, 566, 110, true);

    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("03_LE_Fremdrechnung.pdf"));
    Cmdhelp1->setGeometry(1078, 38, 32, 32);

    resize(1120, 600);
}

veauftrechsp::~veauftrechsp() = default;

// ------------------------------------------------------------ opening

bool veauftrechsp::Init()
{
    // The check comes before the base's `Init`, so a refused opening leaves nothing half set up.
    // Both cursors must already be open in the caller's session.
    const auto sitzung = datensitzung();
    if (!sitzung || !sitzung->cursor(QStringLiteral("auftrech")) || !sitzung->cursor(QStringLiteral("auftkopf"))) {
        glMeldung(QStringLiteral("Die Splittbuchung kann nur aus dem Rechnungseingang geöffnet werden."));
        return false;
    }
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1})
        if (w)
            w->hide();
    if (labAendernNeu)
        labAendernNeu->setGeometry(10, 8, 200, 20);
    m_positionen.clear();
    getcboUstc_nr->listeLesen();
    // List entry 1 and rate 0 are set as a pair because `UstProz` is not read from the combo box.
    // `lieferantGewaehlt` falls back to the same pair.
    getcboUstc_nr->setListIndex(1);
    UstProz = 0;

    // the person field hidden and off; the ledger account only where it replaces the budget post
    getPers_Nr->hide();
    getPers_Nr->setEnabled(false);
    const vz::buch::Fremdrechnungsregeln regeln = vz::buch::fremdrechnungsregeln();
    // One rule drives both fields in opposite directions, so exactly one of ledger account and
    // expense post can be filled in.
    getsSako_Nr->setEnabled(regeln.kontoStattAusgabestelle);
    getUhhst->setEnabled(!regeln.kontoStattAusgabestelle);
    if (regeln.kontoStattAusgabestelle) {
        QFont schrift = labKonto->font();
        schrift.setBold(true);
        labKonto->setFont(schrift);
        labKonto->setForeColor(QColor(Qt::blue));
    }
    if (zweiStellen())
        getDisp_Text->setFocusPolicy(Qt::ClickFocus);

    // a new split invoice: today's booking date, the mask empty
    getDispDat->getDatum->setDatum(vz::Clock::today());
    getDispDat->taganzeigen();
    maskeloeschen();
    // The list was emptied above, so this also resets totals left from an earlier entry.
    summegesamt();
    modusAnzeigen(QStringLiteral("Neu"));
    // Status 2 and above may write. Disabling the buttons is not the only guard: `hinzufuegen`,
    // `positionOeffnen`, `neuerAuftrag` and `Speichern` test the status again.
    const bool schreiben = nStatus >= 2;
    lSpeichernButton = lVerwerfenButton = schreiben;
    lDruckenButton = false;
    lLoeschenButton = false;
    lNavButton = false;
    lNeuButton = false;
    lKopierenButton = false;
    butHinzufuegenLoeschen->Command1->setEnabled(schreiben);
    butHinzufuegenLoeschen->Command2->setEnabled(false);
    Cmdneu1->setEnabled(schreiben);
    // Set last, so that filling the mask above does not count as a pending change.
    lGeaendert = false;
    return true;
}

// ------------------------------------------------------------ head

bool veauftrechsp::buchungsdatumPruefen()
{
    // Message and acceptance are independent: an accepted date can still bring a message, and a
    // refused one can bring a replacement date.
    const vz::buch::Datumsentscheid e = vz::buch::buchungsdatumVerlassen(
        getDispDat->getDatum->datum(), env().date(QStringLiteral("BuchungsPeriode")), vz::Clock::today());
    if (!e.meldung.isEmpty())
        glMeldung(e.meldung);
    if (!e.angenommen) {
        // The replacement is entered, yet the result stays false, so the user sees the new date
        // before going on. Without a valid replacement the typed date stays in the field.
        if (e.datum.isValid())
            getDispDat->getDatum->setDatum(e.datum);
        return false;
    }
    return true;
}

// Takes discount and VAT code from the supplier's record. An unknown supplier or a failed first
// query leaves both as they were.
void veauftrechsp::lieferantGewaehlt()
{
    const QString nr = schluessel(getLief);
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"skonto\", \"ustc_nr\" FROM {lief} WHERE \"lief_nr\" = ?"), {nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    // A supplier without a discount rate gives 0, which overwrites the rate of the one chosen
    // before.
    getSkontoProz->setWert(r->rows.front().value(0).toDouble());
    const QString code = r->rows.front().value(1).toString().trimmed();
    double prozent = 0;
    // Keeps "no usable code" apart from "code with 0 percent": a code found with rate 0 is kept,
    // while an empty code or one missing in `ustc` leads to the default entry.
    bool mitCode = false;
    if (!code.isEmpty()) {
        const auto u = datensitzung()->query(
            vz::db::Query(QStringLiteral("SELECT \"prozent\" FROM {ustc} WHERE \"ustc_nr\" = ?"), {code}));
        if (!u) {
            glDatenfehler(u.error());
            return;
        }
        if (!u->rows.isEmpty()) {
            mitCode = true;
            prozent = u->rows.front().value(0).toDouble();
        }
    }
    if (mitCode) {
        // Code and rate always change together here, because `kopf` passes on both and they must
        // belong to each other.
        getcboUstc_nr->setWert(code);
        UstProz = prozent;
    } else {
        getcboUstc_nr->setListIndex(1);
        UstProz = 0;
    }
}

void veauftrechsp::ustcGewaehlt()
{
    // The rate depends on the invoice date as well as on the code. It has to be stored before the
    // totals are formed, since `summegesamt` reads `UstProz`.
    UstProz = bhUstProzent(getcboUstc_nr->wert().toString(), getRgDatum->getDatum->datum());
    summegesamt();
}

// Collects the head as plain values, so that checking and writing work on the same state. The VAT
// rate comes from the member, as no field holds it.
vz::buch::Splitkopf veauftrechsp::kopf() const
{
    vz::buch::Splitkopf k;
    k.dispDat = getDispDat->getDatum->datum();
    k.liefNr = schluessel(getLief);
    k.rgNr = getRgNr->wert().toString().trimmed();
    k.rgDat = getRgDatum->getDatum->datum();
    k.faelligDat = getFaelligDatum->getDatum->datum();
    k.ustcNr = getcboUstc_nr->wert().toString().trimmed();
    k.ustProz = UstProz;
    k.skontoProz = getSkontoProz->wert().toDouble();
    k.aufProz = getAufProz->wert().toDouble();
    return k;
}

// ------------------------------------------------------------ position entry

void veauftrechsp::auftragGewaehlt()
{
    // Fills the position from the order's record. An order number that is not found changes
    // nothing.
    const QString nr = schluessel(getAuft_Nr);
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"status\", \"uhst_nr\", \"auft_text\", \"obje_nr\", \"stra_nr\", \"orts_nr\", "
                       "\"kost_nr\", \"aart_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    const auto &z = r->rows.front();
    // Status 3 marks a finished order. It is refused before anything is copied, so the other
    // position fields keep their contents.
    if (qRound(z.value(0).toDouble()) == 3) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
        feldLeeren(getAuft_Nr);
        getAuft_Nr->setFocus();
        return;
    }
    // The expense post is set even when the order has none, so the post of an order chosen earlier
    // does not remain.
    schluesselSetzen(getUhhst, z.value(1).toString().trimmed());
    // Cut to 250 characters, the same limit as the text field and `maskenposition`.
    getDisp_Text->setWert(z.value(2).toString().left(250));
    // Only filled values are copied: a blank text or the number 0 is skipped and the field keeps
    // what it has. An order with `orts_nr` 0, for example, leaves a place already chosen
    // untouched.
    const auto setzen = [](vz::kl::suchenfeld *f, const QVariant &wert) {
        const bool leer = wert.typeId() == QMetaType::QString ? wert.toString().trimmed().isEmpty()
                                                              : wert.toDouble() == 0;
        if (!leer)
            schluesselSetzen(f, wert);
    };
    // The object goes first and the fields embedded in it follow, so the order's own street, place
    // and cost centre are written last.
    setzen(getObje, z.value(3).toString().trimmed());
    setzen(getObje->eingebettet(QStringLiteral("getStra")), z.value(4).toString().trimmed());
    setzen(getObje->eingebettet(QStringLiteral("getOrts")), z.value(5).toDouble());
    setzen(getObje->eingebettet(QStringLiteral("getKost")), z.value(6).toString().trimmed());
    setzen(getAart_Nr, z.value(7).toString().trimmed());
}

void veauftrechsp::neuerAuftrag()
{
    if (nStatus < 2)
        return;
    // `ToAwKey` is shared between forms. It is emptied beforehand so that an old key is not taken
    // for a new order when the order form returns nothing.
    env().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("auftrag"));
    const QString nr = env().text(QStringLiteral("ToAwKey")).trimmed();
    // Emptied again because this form's own caller reads the same value and would otherwise get
    // the order number instead of the key of a saved invoice.
    env().set(QStringLiteral("ToAwKey"), QString());
    if (nr.isEmpty())
        return;
    // Order keys are 20 characters wide: "4711" gets 16 trailing blanks. A longer number is not
    // shortened.
    schluesselSetzen(getAuft_Nr, nr.leftJustified(20, u' '));
}

// Chooses between vehicle and person field by the activity's `fumabuch`: empty shows the vehicle
// field switched off, "P" shows the person field, and another value enables the vehicle field for
// that type. An empty or unknown activity counts as empty. `leeren` is false when a stored
// position is loaded, whose values are set by the caller.
void veauftrechsp::fahrzeugregel(const QString &aartNr, bool leeren)
{
    QString regel;
    if (!aartNr.trimmed().isEmpty()) {
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT \"fumabuch\" FROM {aart} WHERE \"aart_nr\" = ?"), {aartNr.trimmed()}));
        if (!r) {
            glDatenfehler(r.error());
            return;
        }
        if (!r->rows.isEmpty())
            regel = r->rows.front().value(0).toString().trimmed();
    }
    const bool schreiben = nStatus >= 2;
    if (regel.isEmpty()) {
        getFuma->show();
        getFuma->setEnabled(false);
        getPers_Nr->hide();
        getPers_Nr->setEnabled(false);
        labFuma->setCaption(QStringLiteral("FZG./Maschine"));
        // With no rule neither value may go into the position, so both fields are emptied.
        if (leeren) {
            feldLeeren(getFuma);
            feldLeeren(getPers_Nr);
        }
    } else if (regel == u"P") {
        getPers_Nr->show();
        getPers_Nr->setEnabled(schreiben);
        getFuma->hide();
        labFuma->setCaption(QStringLiteral("Person"));
        if (leeren)
            feldLeeren(getFuma);
    } else {
        getFuma->show();
        getFuma->setEnabled(schreiben);
        // Hands the rule to the lookup as the vehicle type to search in.
        getFuma->setEigenschaft(QStringLiteral("satzart"), regel);
        getPers_Nr->hide();
        getPers_Nr->setEnabled(false);
        labFuma->setCaption(QStringLiteral("FZG./Maschine"));
        if (leeren)
            feldLeeren(getPers_Nr);
    }
    // the lookups give their boxes the state of the field
    getFuma->Refresh();
    getPers_Nr->Refresh();
}

// Reads the mask into a new position without its number; `hinzufuegen` assigns that, because it
// depends on whether an entry is added or replaced.
Splitposition veauftrechsp::maskenposition() const
{
    Splitposition p;
    p.auft_nr = schluessel(getAuft_Nr);
    p.uhst_nr = schluessel(getUhhst);
    p.obje_nr = schluessel(getObje);
    p.stra_nr = schluessel(getObje->eingebettet(QStringLiteral("getStra")));
    // The place has a numeric key, delivered as a floating point value and therefore rounded; an
    // empty one becomes 0.
    p.orts_nr = qRound(getObje->eingebettet(QStringLiteral("getOrts"))->schluessel().toDouble());
    p.kost_nr = schluessel(getObje->eingebettet(QStringLiteral("getKost")));
    p.aart_nr = schluessel(getAart_Nr);
    p.fuma_nr = schluessel(getFuma);
    // A type is kept only together with a vehicle number, so a type box left set without a vehicle
    // does not reach the position.
    p.satzart = p.fuma_nr.isEmpty() || !getFuma->artfeld() ? QString()
                                                          : getFuma->artfeld()->wert().toString().trimmed();
    p.pers_nr = schluessel(getPers_Nr);
    p.hsako_nr = schluessel(getsSako_Nr);
    // Trimmed before cutting, so leading blanks do not use up the 250 characters.
    p.disp_text = getDisp_Text->wert().toString().trimmed().left(250);
    p.ebetrag = getEBetrag->wert().toDouble();
    p.skontoAbzug = getctrlSkontoAbzug->wert().toBool();
    p.geaendert = true;
    return p;
}

// Turns the field named by a failed check into the control to go to. `Keins` leaves the focus
// where it is.
void veauftrechsp::fokusAuf(Splitfeld feld)
{
    QWidget *w = nullptr;
    switch (feld) {
    case Splitfeld::Buchungsdatum: w = getDispDat->getDatum; break;
    case Splitfeld::Lieferant: w = getLief; break;
    case Splitfeld::RgNr: w = getRgNr; break;
    case Splitfeld::RgDatum: w = getRgDatum->getDatum; break;
    case Splitfeld::Faellig: w = getFaelligDatum->getDatum; break;
    case Splitfeld::Konto: w = getsSako_Nr; break;
    case Splitfeld::Auftrag: w = getAuft_Nr; break;
    case Splitfeld::Taetigkeit: w = getAart_Nr; break;
    case Splitfeld::Kostenstelle: w = getObje->eingebettet(QStringLiteral("getKost")); break;
    // A complaint about the list as a whole leads to the order field, where entering a position
    // begins.
    case Splitfeld::Positionen: w = getAuft_Nr; break;
    case Splitfeld::Keins: break;
    }
    // A lookup consists of several controls, so the focus goes to its text box.
    if (auto *s = qobject_cast<vz::kl::suchenfeld *>(w))
        w = s->textfeld();
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

bool veauftrechsp::hinzufuegen()
{
    if (nStatus < 2)
        return false;
    const int zeile = gridSplitt->currentRow();
    // Replacing needs both the change state and an existing current row; in all other cases the
    // entry is appended.
    const bool aendern = m_aendern && zeile >= 0 && zeile < m_positionen.size();
    Splitposition p = maskenposition();
    const vz::buch::Splitpruefung pruefung = vz::buch::splitpositionPruefen(p, m_positionen, !aendern);
    // A refusal leaves mask, list and change state as they are, so the entry can be corrected and
    // confirmed again.
    if (!pruefung.ok) {
        glMeldung(pruefung.meldung);
        fokusAuf(pruefung.feld);
        return false;
    }
    if (aendern) {
        // A changed position keeps its number, so the numbering of the list stays stable.
        p.posNr = m_positionen.at(zeile).posNr;
        m_positionen[zeile] = p;
    } else {
        // The number is worked out from the list before the new entry joins it.
        p.posNr = vz::buch::naechstePosition(m_positionen);
        m_positionen.append(p);
    }
    m_aendern = false;
    butHinzufuegenLoeschen->Command1->setCaption(QStringLiteral("\\<Hinzufügen"));
    gridZeigen();
    if (aendern)
        gridSplitt->setCurrentCell(zeile, SPos);
    lGeaendert = true;
    maskeloeschen();
    // Must follow the change to the list, as the totals are formed from `m_positionen` and not
    // from the mask.
    summegesamt();
    fokusAuf(Splitfeld::Auftrag);
    return true;
}

void veauftrechsp::positionOeffnen(int zeile)
{
    if (nStatus < 2 || zeile < 0 || zeile >= m_positionen.size())
        return;
    // A reference into the list, so the list must not grow or shrink while the fields are being
    // filled.
    const Splitposition &p = m_positionen.at(zeile);
    m_imFuellen = true;
    // The order is set first and the position's own values after it, so the stored ones stand
    // last.
    schluesselSetzen(getAuft_Nr, p.auft_nr.leftJustified(20, u' '));
    schluesselSetzen(getUhhst, p.uhst_nr);
    schluesselSetzen(getObje, p.obje_nr);
    schluesselSetzen(getObje->eingebettet(QStringLiteral("getStra")), p.stra_nr);
    schluesselSetzen(getObje->eingebettet(QStringLiteral("getOrts")), double(p.orts_nr));
    schluesselSetzen(getObje->eingebettet(QStringLiteral("getKost")), p.kost_nr);
    schluesselSetzen(getAart_Nr, p.aart_nr);
    // Sets up the vehicle or person field before their values arrive, without emptying anything.
    fahrzeugregel(p.aart_nr, false);
    if (getFuma->artfeld())
        getFuma->artfeld()->setWert(p.satzart.isEmpty() ? QStringLiteral(" ") : p.satzart);
    // Follows the type box, so the lookup already has the type belonging to this number when it
    // refreshes.
    schluesselSetzen(getFuma, p.fuma_nr);
    schluesselSetzen(getPers_Nr, p.pers_nr);
    getDisp_Text->setWert(p.disp_text);
    getEBetrag->setWert(p.ebetrag);
    getctrlSkontoAbzug->setWert(p.skontoAbzug);
    m_imFuellen = false;
    // From here on the next `hinzufuegen` replaces an entry instead of appending one.
    m_aendern = true;
    butHinzufuegenLoeschen->Command1->setCaption(QStringLiteral("\\<Ändern"));
    getEBetrag->setFocus(Qt::OtherFocusReason);
    // Opening a position already counts as a pending change, even if nothing is typed afterwards.
    lGeaendert = true;
}

// Empties the position part only. The head stays, so the next position goes on the same invoice.
void veauftrechsp::maskeloeschen()
{
    for (vz::kl::suchenfeld *f : {getAuft_Nr, getUhhst, getObje, getObje->eingebettet(QStringLiteral("getStra")),
                                  getObje->eingebettet(QStringLiteral("getOrts")),
                                  getObje->eingebettet(QStringLiteral("getKost")), getAart_Nr, getFuma, getPers_Nr})
        if (f) {
            feldLeeren(f);
            f->Refresh();
        }
    getDisp_Text->setWert(QString());
    getEBetrag->setWert(0.0);
    getctrlSkontoAbzug->setWert(true);
    // The same state `fahrzeugregel` gives for an empty activity: vehicle field visible but off,
    // person field hidden.
    getFuma->show();
    getFuma->setEnabled(false);
    getPers_Nr->hide();
    getPers_Nr->setEnabled(false);
    labFuma->setCaption(QStringLiteral("FZG./Maschine"));
}

// ------------------------------------------------------------ the list and the totals

QString veauftrechsp::betragText(double wert) const
{
    // German notation with the installation's decimals: 1234.5 becomes "1.234,50" or "1.234,5000".
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', zweiStellen() ? 2 : 4);
}

void veauftrechsp::gridZeigen()
{
    // Without the block each cell set below would call `zelleGeaendert` and mark its position as
    // changed.
    const QSignalBlocker still(gridSplitt);
    // Remembered before the rows are rebuilt and restored below if that row still exists.
    const int aktuell = gridSplitt->currentRow();
    gridSplitt->setRowCount(int(m_positionen.size()));
    for (int i = 0; i < m_positionen.size(); ++i) {
        const Splitposition &p = m_positionen.at(i);
        // The texts stand in the order of the column constants, because the loop uses the column
        // number as index.
        const QStringList texte{QString::number(p.posNr), p.auft_nr, p.uhst_nr, p.kost_nr, p.disp_text,
                                betragText(p.ebetrag)};
        for (int s = 0; s < SAnzahl; ++s) {
            auto *item = new QTableWidgetItem(texte.at(s));
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // Text and amount can be edited in the cell. The remaining columns hold keys from
            // lookups or the position number and are changed by opening the position.
            if ((s == SText || s == SBetrag) && nStatus >= 2)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (s == SPos || s == SBetrag)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            gridSplitt->setItem(i, s, item);
        }
    }
    if (aktuell >= 0 && aktuell < m_positionen.size())
        gridSplitt->setCurrentCell(aktuell, SPos);
}

void veauftrechsp::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item)
        return;
    const int i = item->row();
    if (i < 0 || i >= m_positionen.size())
        return;
    // A reference, so the edit goes straight into the list that `Speichern` writes.
    Splitposition &p = m_positionen[i];
    if (item->column() == SText) {
        p.disp_text = item->text().trimmed().left(250);
    } else if (item->column() == SBetrag) {
        bool ok = false;
        // The euro sign is removed and the rest read in German notation: "1.234,50 €" gives
        // 1234.5.
        const double v = QLocale(QLocale::German, QLocale::Germany).toDouble(item->text().trimmed().remove(u'€').trimmed(), &ok);
        if (!ok) {
            glMeldung(QStringLiteral("\"%1\" ist kein gültiger Betrag.").arg(item->text().trimmed()));
            // An unreadable amount changes nothing: the cell gets its former value back, with
            // signals blocked so that this does not count as another edit.
            const QSignalBlocker still(gridSplitt);
            item->setText(betragText(p.ebetrag));
            return;
        }
        // Rounded to the decimals that are shown, so cell and stored amount agree: 12,34567
        // becomes 12,35 with two decimals and 12,3457 with four.
        p.ebetrag = vz::runden(v, zweiStellen() ? 2 : 4);
        // Writing the formatted text would otherwise call this method again.
        const QSignalBlocker still(gridSplitt);
        item->setText(betragText(p.ebetrag));
    } else {
        return;
    }
    p.geaendert = true;
    lGeaendert = true;
}

// Counts the positions in the list only; an amount still in the mask is not included until it is
// added. Each position passes its own discount mark along with its amount.
void veauftrechsp::summegesamt()
{
    QList<vz::buch::Splitposten> posten;
    for (const Splitposition &p : m_positionen)
        posten.append({p.ebetrag, p.skontoAbzug});
    m_summen = vz::buch::splitsummen(posten, UstProz, getSkontoProz->wert().toDouble(), getAufProz->wert().toDouble());
    getGesamtPos->setWert(m_summen.netto);
    getGesamtBg->setWert(m_summen.gesamt);
    getMwstBg->setWert(m_summen.mwst);
    getSkontoBg->setWert(m_summen.skonto);
    sayAufschlagBG->setWert(m_summen.aufschlag);
    getTotalBg->setWert(m_summen.total);
}

// ------------------------------------------------------------ saving and leaving

bool veauftrechsp::geaendert() { return lGeaendert; }

bool veauftrechsp::Speichern()
{
    if (nStatus < 2)
        return false;
    // Taken once and used for checks and writing alike, so what was checked is what gets saved.
    const vz::buch::Splitkopf k = kopf();
    // booking date, invoice number and date first; the business year only warns
    vz::buch::Splitpruefung p = vz::buch::splitspeichernPruefen(k, m_positionen);
    // These three fields are reported before the business year is looked at, so the year check
    // runs only once the invoice date has passed. With a missing supplier, for example, the year
    // check comes first and the supplier message after it.
    const auto kopfFeld = [](Splitfeld f) {
        return f == Splitfeld::Buchungsdatum || f == Splitfeld::RgNr || f == Splitfeld::RgDatum;
    };
    if (!p.ok && kopfFeld(p.feld)) {
        glMeldung(p.meldung);
        fokusAuf(p.feld);
        return false;
    }
    bhCheckBuchjahr(k.rgDat);
    if (!p.ok) {
        glMeldung(p.meldung);
        fokusAuf(p.feld);
        return false;
    }
    const auto sitzung = datensitzung();
    vz::buch::Dispositionsschreiber schreiber(sitzung);
    const vz::buch::Splitergebnis r = vz::buch::splitbuchungSpeichern(sitzung, schreiber, k, m_positionen);
    if (!r.ok) {
        // nothing written: the positions stay staged
        glMeldung(r.meldung);
        fokusAuf(r.feld);
        return false;
    }
    // Hints belong to a successful save and do not undo it.
    for (const QString &h : r.hinweise)
        glMeldung(h);
    // Cleared before closing, so that leaving the form finds no pending change to ask about.
    lGeaendert = false;
    m_gespeichert = true;
    // Must be in place before the form closes, because the caller reads it after the modal run
    // ends.
    env().set(QStringLiteral("ToAwKey"), r.schluessel);
    stammdatenModus(QStringLiteral("0"));
    schliessen();
    return true;
}

// Has two roles: as the answer to the save question it only drops the change mark and lets the
// closing continue, while as a button it starts leaving the form.
bool veauftrechsp::Verwerfen()
{
    if (m_imSchliessen) {
        // "Nein" to the save question: nothing is written
        lGeaendert = false;
        return true;
    }
    if (nStatus < 2)
        return false;
    return Verlassen();
}

// The mark tells `Verwerfen` and `schliessen`, when called during the base's closing step, that
// closing is already under way. It is reset whatever the result, since the form stays open after a
// refusal.
bool veauftrechsp::QueryUnload()
{
    m_imSchliessen = true;
    const bool ok = frmstammdaten::QueryUnload();
    m_imSchliessen = false;
    return ok;
}

void veauftrechsp::schliessen()
{
    // During a running close the form must not start leaving a second time; the close that called
    // the save finishes by itself.
    if (!m_imSchliessen)
        Verlassen();
}

// ------------------------------------------------------------ the table of forms

void veauftrechspAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftrechsp"), [](const QVariantList &argumente) {
        // The form lives on the stack. That works because `runModal` returns only after it is
        // closed; a non-modal run would destroy it at once.
        veauftrechsp form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
