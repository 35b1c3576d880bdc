/*
 * Lets the user pick a batch of scanned bookings, and delete batches, change a booking date or
 * copy a template from the same dialog. The batch heads are read into m_koepfe, and the list is
 * filtered from that copy: ticking a box or choosing a works only filters again, while actions
 * that change data read first and filter afterwards. The chosen works lives in the project setting
 * ToRepoKey. Until Init sets m_offen at its end, neu does nothing. The result leaves through
 * ergebnisSetzen, with lAbbruch telling a choice from a cancel.
 */
#include "forms/stapel/tostapkoscan.h"

#include "forms/stapel/stapelaktionanzeige.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glrechte.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/stapelaktionen.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>

using namespace vz::stap;

namespace {

// Columns count from 1 and must match the headings and widths in the constructor. Column 8 has
// width 0 and no title: it only carries the value by which column 5 is sorted.
constexpr int kSpalteStapel = 1;
constexpr int kSpalteBez = 2;
constexpr int kSpalteImport = 5;
constexpr int kSpalteSortImport = 8;

QString einstellung(const char *name)
{
    return ProjektUmgebung().text(QString::fromLatin1(name));
}

cmdbutton *knopf(QWidget *eltern, const char *name, const QString &text, const QString &tipp)
{
    auto *b = new cmdbutton(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(text);
    b->setToolTip(tipp);
    return b;
}

} // namespace

tostapkoscan::tostapkoscan() : frmauswahl(QStringLiteral("tostapkoscan"))
{
    setObjectName(QStringLiteral("tostapkoscan"));
    vz::kl::Auswahlbeschreibung b;
    b.name = QStringLiteral("tostapkoscan");
    b.titel = QStringLiteral("Auswahl Buchungsstapel");
    b.tabellen = {QStringLiteral("mob_scan"), QStringLiteral("pers"), QStringLiteral("firm")};
    b.breiten = QStringLiteral("60,260,70,60,75,70,70,0");
    b.kopf = {QStringLiteral("Stapel"), QStringLiteral("Bezeichnung"), QStringLiteral("Personal"), QStringLiteral("Betrieb"),
              QStringLiteral("Import"), QStringLiteral("Gerät"), QStringLiteral("Status"), QString()};
    b.musterNie = true;
    b.fuellOrdnung = true;
    b.mehrfach = true;
    beschreibungSetzen(b);
    schluesselSpalte = kSpalteStapel;

    QHBoxLayout *zeile = zeileOben();
    const auto box = [this, zeile](const char *name, const QString &text) {
        auto *c = new getkontroll(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setText(text);
        zeile->addWidget(c);
        // toggled also fires when code changes the box, which is why Init blocks the signals while
        // it presets the boxes.
        connect(c, &QCheckBox::toggled, this, [this] { neu(); });
        return c;
    };
    chkGeprueft = box("chkGeprueft", QStringLiteral("geprüft"));
    chkVerbucht = box("chkVerbucht", QStringLiteral("verbucht"));
    chkKorrektur = box("chkKorrektur", QStringLiteral("korrektur"));
    zeile->addWidget(new labfuehrungstext(QStringLiteral("Betrieb"), this));
    cboBetrieb = new QComboBox(this);
    cboBetrieb->setObjectName(QStringLiteral("cboBetrieb"));
    zeile->addWidget(cboBetrieb);
    // activated fires only on a choice by the user, so filling the combo in Init does not
    // overwrite the stored works.
    connect(cboBetrieb, &QComboBox::activated, this, [this] { betriebGewaehlt(); });
    cboBetrieb->installEventFilter(this);
    getDatum = new getdatumkalender(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    zeile->addWidget(getDatum);
    zeile->addStretch(1);

    QHBoxLayout *befehle = zeileOben(1);
    butLoeschen = knopf(this, "butLoeschen", QStringLiteral("Löschen"), QStringLiteral("Der markierte Stapel wird gelöscht."));
    butVorjahre = knopf(this, "butVorjahre", QStringLiteral("Vorjahre Löschen"), QStringLiteral("Gebuchte Stapel aus Vorjahren löschen"));
    butVonBis = knopf(this, "butVonBis", QStringLiteral("Von Bis Löschen"), QStringLiteral("Löschen Von Stapelnummer -Bis Stapelnummer"));
    butDatum = knopf(this, "butDatum", QStringLiteral("Datum ändern"), QStringLiteral("Buchungsdatum des markierten Stapels ändern"));
    butVorlage = knopf(this, "butVorlage", QStringLiteral("Vorlage kopieren"), QString());
    butHilfe = knopf(this, "butHilfe", QStringLiteral("?"), QStringLiteral("Hilfe"));
    for (cmdbutton *k : {butLoeschen, butVorjahre, butVonBis, butDatum, butVorlage, butHilfe})
        befehle->addWidget(k);
    befehle->addStretch(1);
    butLoeschen->setClick([this](bool) { Loeschen(); });
    butVorjahre->setClick([this](bool) { VorjahreLoeschen(); });
    butVonBis->setClick([this](bool) { VonBisLoeschen(); });
    butDatum->setClick([this](bool) { DatumAendern(); });
    butVorlage->setClick([this](bool) { VorlageKopieren(); });
    butHilfe->setClick([](bool) { vz::kl::hilfeDokumentOeffnen(QStringLiteral("60_KorrPDA.pdf")); });

    olelistbox *liste = auswahlListe();
    // the import day sorts by its time stamp
    connect(liste, &olelistbox::PreSort, this, [liste](int spalte) {
        if (spalte == kSpalteImport)
            liste->setSortColumn(kSpalteSortImport);
    });
    // a clicked row's booking date into the date field
    connect(liste, &olelistbox::Click, this, [this, liste] {
        const int i = liste->ListIndex();
        // The date is cut from the start of the description, as the pattern dd.MM.yyyy is exactly
        // ten characters long. A text that does not begin with a date gives an invalid QDate.
        if (i >= 0)
            getDatum->getDatum->setWert(
                QDate::fromString(liste->CellText(i, kSpalteBez).left(10), QStringLiteral("dd.MM.yyyy")));
    });
}

Scanfilter tostapkoscan::filter() const
{
    Scanfilter f;
    f.geprueft = chkGeprueft->isChecked();
    f.verbucht = chkVerbucht->isChecked();
    f.korrektur = chkKorrektur->isChecked();
    // Read from the setting and not from the combo, so betriebGewaehlt has to store a choice
    // before it refreshes the list.
    f.betrieb = ProjektUmgebung().text(QStringLiteral("ToRepoKey")).trimmed();
    f.rechteFirmen = m_rechteFirmen;
    return f;
}

void tostapkoscan::lesen()
{
    // Cleared first, so that a missing session or a failed read leaves no heads instead of
    // outdated ones. The list on screen changes only with the next ListboxFuellen.
    m_koepfe.clear();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    auto r = scankoepfeLesen(*sitzung);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    m_koepfe = *r;
}

int tostapkoscan::ListboxFuellen()
{
    olelistbox *liste = auswahlListe();
    liste->ClearList();
    // Works on the heads already read, without a query. The result is kept in the member because
    // Init passes it to scanOeffnung, and k refers into it while the rows are added.
    m_liste = scanlisteFiltern(m_koepfe, filter());
    for (const Scankopf &k : std::as_const(m_liste.gezeigt))
        liste->AddRow(scanZellen(k));
    return m_liste.anzahl;
}

void tostapkoscan::neu()
{
    // Keeps changes made before the dialog is ready from filling the list. Afterwards the
    // selection returns to the first row, since an old row number would mean another batch under a
    // new filter.
    if (!m_offen)
        return;
    ListboxFuellen();
    if (auswahlListe()->ListCount() > 0)
        auswahlListe()->setListIndex(0);
}

void tostapkoscan::betriebGewaehlt()
{
    // every choice is kept and filters the list; the empty one lists every works
    ProjektUmgebung().set(QStringLiteral("ToRepoKey"), cboBetrieb->currentData().toString().trimmed());
    neu();
}

bool tostapkoscan::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // leaving the works combo while it is empty (not for its own list or a box shown)
    if (objekt == cboBetrieb && ereignis->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason
            && cboBetrieb->currentData().toString().trimmed().isEmpty())
            glMeldung(QStringLiteral("Es muß ein Betrieb ausgewählt werden!"));
    }
    // The event is passed on in either case: the message reminds the user but does not hold the
    // focus in the combo.
    return frmauswahl::eventFilter(objekt, ereignis);
}

bool tostapkoscan::Init()
{
    // Reset before anything else, together with the result, so that an opening that fails further
    // down leaves no old batch number behind.
    m_offen = false;
    cReturn.clear();
    ergebnisSetzen(QString());
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const vz::Installation installation = vz::installation();

    // works, and for installation 146 only the user's with the boxes preset
    const bool nurEigene = installation == vz::Installation::ZuschlagStundenmaske;
    auto betriebe = scanBetriebe(*sitzung, nurEigene ? einstellung("User_Firm_nr") : QStringLiteral("*"),
                                 glFunktionenRechte(150, false));
    if (!betriebe) {
        glDatenfehler(betriebe.error());
        return false;
    }
    {
        // The blockers last until the end of this block. Without them the changes to the boxes and
        // the combo would send signals while the list is still unread.
        const QSignalBlocker sperre(cboBetrieb);
        cboBetrieb->clear();
        cboBetrieb->addItem(QString(), QString());
        // The key drives the loop and is stored as item data; value(i) yields an empty caption if
        // there are fewer names than keys.
        for (qsizetype i = 0; i < betriebe->betriebe.size(); ++i)
            cboBetrieb->addItem(betriebe->namen.value(i), betriebe->betriebe.at(i));
        const QSignalBlocker g(chkGeprueft), v(chkVerbucht), k(chkKorrektur);
        chkGeprueft->setChecked(true);
        chkVerbucht->setChecked(false);
        chkKorrektur->setChecked(true);
        m_rechteFirmen.reset();
        if (nurEigene) {
            m_rechteFirmen = betriebe->rechteFirmen;
            // If the user has rights to exactly one works, it is preset. With two or more, or
            // none, the stored choice remains.
            if (betriebe->rechteFirmen && betriebe->rechteFirmen->size() == 1)
                ProjektUmgebung().set(QStringLiteral("ToRepoKey"), betriebe->rechteFirmen->front());
            chkGeprueft->setChecked(betriebe->geprueft);
            chkKorrektur->setChecked(betriebe->korrektur);
        }
        const int i = cboBetrieb->findData(ProjektUmgebung().text(QStringLiteral("ToRepoKey")).trimmed());
        cboBetrieb->setCurrentIndex(i < 0 ? 0 : i);
    }
    const bool datum = installation == vz::Installation::AndereBuchenAusserLiegenschaft;
    for (QWidget *w : {static_cast<QWidget *>(butDatum), static_cast<QWidget *>(getDatum)}) {
        w->setVisible(datum);
        w->setEnabled(datum);
    }
    // VorlageKopieren asks the same question again, so button and command agree on whether a
    // template exists.
    butVorlage->setVisible(scanVorlage(installation).has_value());

    lesen();
    ListboxFuellen();
    // The filtered list decides whether the dialog appears at all. If it does not, the result is
    // already set, so a false from here need not mean a failure.
    const Scanoeffnung o = scanOeffnung(m_liste);
    if (!o.meldung.isEmpty())
        glMeldung(o.meldung);
    if (!o.zeigen) {
        ergebnisSetzen(o.ergebnis);
        return false;
    }
    if (auswahlListe()->ListCount() > 0) {
        int start = 0;
        // From modus 3 on, the first row whose number equals the search text as text is
        // preselected; without a match it stays at row 0.
        if (modus >= 3)
            for (int i = 0; i < auswahlListe()->ListCount(); ++i)
                if (auswahlListe()->CellText(i, kSpalteStapel) == suchtext()) {
                    start = i;
                    break;
                }
        auswahlListe()->setListIndex(start);
    }
    // From now on the boxes and the combo refresh the list.
    m_offen = true;
    return true;
}

void tostapkoscan::Weiter()
{
    qint64 nr = 0;
    olelistbox *liste = auswahlListe();
    // The loop runs to the end, so the last selected row wins: with 12 and 15 selected in this
    // order the result is 15. With nothing selected it is "0", which differs from the empty result
    // of Abbrechen.
    for (int i = 0; i < liste->ListCount(); ++i)
        if (liste->ListSelect(i))
            nr = liste->CellText(i, kSpalteStapel).trimmed().toLongLong();
    ergebnisSetzen(QString::number(nr));
    lAbbruch = false;
    Verlassen();
}

void tostapkoscan::Abbrechen()
{
    ergebnisSetzen(QString());
    lAbbruch = true;
    Verlassen();
}

std::optional<qint64> tostapkoscan::markiert() const
{
    // Goes by the current row, not by the multiple selection, so deleting or redating concerns one
    // batch even when several are selected. No current row gives nullopt.
    const int i = auswahlListe()->ListIndex();
    if (i < 0)
        return std::nullopt;
    return auswahlListe()->CellText(i, kSpalteStapel).trimmed().toLongLong();
}

void tostapkoscan::loeschen(const QList<qint64> &stapel)
{
    // The common end of the three delete commands. An empty list, such as when no batch matches,
    // returns without a write or a message.
    const auto sitzung = datensitzung();
    if (!sitzung || stapel.isEmpty())
        return;
    vz::stapel::aktionGelungen(stapelnLoeschen(*sitzung, stapel, scanLoeschprotokoll));
    // Runs whatever the outcome, so the list shows what the database now holds. lesen has to come
    // first, as neu only filters the heads in memory.
    lesen();
    neu();
}

void tostapkoscan::Loeschen()
{
    const auto nr = markiert();
    if (!nr) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    if (!glFrageJN(QStringLiteral("Möchten Sie den Datensatz wirklich löschen?"), false))
        return;
    loeschen({*nr});
}

void tostapkoscan::VorjahreLoeschen()
{
    // A yes to the first question covers all batches and skips the second; a no leads to the
    // narrower question about booked ones, and a second no ends without deleting.
    bool alle = glFrageJN(QStringLiteral("Möchten Sie ALLE Buchungsstapel der Vorjahre löschen?"), false);
    if (!alle && !glFrageJN(QStringLiteral("Möchten Sie die verbuchten Buchungsstapel der Vorjahre löschen?"), false))
        return;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // The boxes and the works filter are not passed on, so the batches found are not limited to
    // those on screen.
    auto r = scanVorjahre(*sitzung, vz::Clock::today(), alle);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    loeschen(*r);
}

void tostapkoscan::VonBisLoeschen()
{
    // ToAwKey serves as the return channel of the form opened here. It is emptied beforehand so
    // that an old value is not taken for a range, and the former value is put back before the
    // first return.
    const QString gemerkt = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("mobstapdel"));
    const auto bereich = stapelBereichAusSchluessel(ProjektUmgebung().text(QStringLiteral("ToAwKey")));
    const bool auchGebuchte = glFrageJN(QStringLiteral("Sollen auch bereits verbuchte Stapel gelöscht werden?"), false);
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), gemerkt);
    if (!bereich)
        return;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    auto r = scanBereich(*sitzung, bereich->von, bereich->bis, auchGebuchte);
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    loeschen(*r);
}

void tostapkoscan::DatumAendern()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const auto nr = markiert();
    const Scandatum r = scanDatumAendern(*sitzung, nr, getDatum->getDatum->datum(), vz::Clock::today());
    if (!r.ok) {
        // A refusal with neither error nor text ends silently; otherwise aktionGelungen receives
        // the outcome. The dialog stays open in both cases.
        if (r.fehler || !r.meldung.isEmpty())
            vz::stapel::aktionGelungen(r);
        return;
    }
    // A changed date also closes the dialog, with this batch as the result, as if it had been
    // chosen through Weiter.
    ergebnisSetzen(QString::number(*nr));
    lAbbruch = false;
    Verlassen();
}

void tostapkoscan::VorlageKopieren()
{
    const auto v = scanVorlage(vz::installation());
    if (!v)
        return;
    const Vorlagenkopie r = scanVorlageKopieren(mobilImportOrdner(), *v, vz::Clock::today());
    if (!r.ok) {
        // An error object takes precedence; without one the reason is in meldung. The list is read
        // again only after a successful copy.
        if (r.fehler)
            glDatenfehler(*r.fehler);
        else
            glFehler(r.meldung);
        return;
    }
    lesen();
    neu();
}
