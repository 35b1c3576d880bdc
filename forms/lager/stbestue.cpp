/*
 * Shows the purchase orders in a list and starts the work on a chosen one: editing, cancelling,
 * price requests and delivery notes. listboxfuellen() turns the rows of `curBestkopf` into list
 * rows, and the actions take the order number back from the chosen row. Before another form opens
 * on an existing order, bestellungWaehlen() places `bestkopf` on it. Mode, keys and the answer of
 * a called form travel through named values of the project environment, so they have to be set
 * before the call and read right after it.
 */
#include "forms/lager/stbestue.h"
#include "forms/lager/bestelldruck.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/lagerutil/belegliste.h"
#include "programs/lagerutil/bestelldruck.h"
#include "programs/lagerutil/bestelltabellen.h"
#include "programs/lagerutil/bestellung.h"
#include "programs/lagerutil/lieferbelegtabellen.h"
#include "programs/lagerutil/preisanfrage.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kKopf = QStringLiteral("bestkopf");
const QString kListe = QStringLiteral("curBestkopf");
const QString kKarte = QStringLiteral("veartibest");

// Values set here outlast the call they were meant for, which is why several callers empty them
// before or after use.
void setzen(const char *name, const QString &wert)
{
    ProjektUmgebung().set(QString::fromLatin1(name), wert);
}

} // namespace

stbestue::stbestue(QWidget *parent) : frmbasisform(QStringLiteral("stbestue"), parent)
{
    setObjectName(QStringLiteral("stbestue"));
    setWindowTitle(QStringLiteral("Bestellscheine"));
    cProgrammname = QStringLiteral("stbestue");
    InitialSelectedAlias = kKopf;
    curue = kListe;
    DataEnvironment().cursors() = vz::lager::Bestelltabellen::cursorObjekte();

    labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setObjectName(QStringLiteral("labAuswahl"));
    labAuswahl->setGeometry(10, 12, 50, 20);
    getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgformbestkopf"), this);
    getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
    getOrgForm->setGeometry(62, 10, 470, 26);

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(vz::lager::kBestellspalten);
    // The six headings, the six widths below and `kBestellspalten` describe the same columns and
    // have to change together. The last column has neither heading nor width, so the user doesn't
    // see it.
    const QStringList koepfe{QStringLiteral("Intern-Nr."), QStringLiteral("BS-Nr."), QStringLiteral("BS-Datum"),
                             QStringLiteral("Lieferant"), QStringLiteral("Gesamt"), QString()};
    // The headings count from 0 but the list box columns from 1, so "Intern-Nr." at index 0 goes
    // to column 1.
    for (int i = 0; i < koepfe.size(); ++i)
        oleListbox->setColumnText(i + 1, koepfe[i]);
    oleListbox->setColumnWidths(QStringLiteral("80,160,95,520,120,0"));
    oleListbox->setGeometry(10, 44, 1000, 440);
    connect(oleListbox, &olelistbox::DblClick, this, [this] { bearbeiten(); });
    connect(oleListbox, &olelistbox::RightClick, this, [this](int zeile, int) {
        // The clicked row is chosen before the menu opens, because the actions work on the list's
        // current row. A click outside the rows gives a negative number and leaves the earlier
        // choice in force.
        if (zeile >= 0)
            oleListbox->setListIndex(zeile);
        aktion();
    });
    // A sort on the date column is passed on to `SDatumKey`, so the key decides the order and not
    // the date as displayed.
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == SDatum)
            oleListbox->SortNewColumn(SDatumKey);
    });

    const auto knopf = [this](const char *name, const char *caption, const char *tipp, int x, int breite) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        if (*tipp)
            b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, 494, breite, 26);
        return b;
    };
    cmdBearbeiten = knopf("cmdBearbeiten", "\\<bearbeiten", "", 10, 90);
    cmdBearbeiten->setClick([this](bool) { bearbeiten(); });
    cmdNeu = knopf("cmdNeu", "\\<Neu", "", 105, 90);
    cmdNeu->setClick([this](bool) { neu(); });
    cmdLoeschen = knopf("cmdLoeschen", "\\<stornieren", "", 200, 90);
    cmdLoeschen->setClick([this](bool) { loeschen(); });
    cmdPreisanfrage = knopf("cmdPreisanfrage", "\\<Preisanfrage", "Preisanfrage an weitere Lieferanten", 295, 100);
    cmdPreisanfrage->setClick([this](bool) { preisanfrage(); });
    cmdLieferschein = knopf("cmdLieferschein", "\\<Lieferschein", "Lieferschein aus diesem Bestellschein erstellen",
                            400, 100);
    cmdLieferschein->setClick([this](bool) { lieferschein(); });

    druckenRegr = new druckenregr(this);
    druckenRegr->setObjectName(QStringLiteral("druckenRegr"));
    // the purchase order of the chosen row
    druckenRegr->ckey = [this] {
        // Worked out each time the key is asked for, so it follows the current choice. The
        // supplier part stays empty here, whereas preisanfrageDrucken() fills it; without a chosen
        // row the key is empty.
        const qint64 nr = gewaehlt();
        return nr == 0 ? QString() : vz::lager::bestelldruckSchluessel({nr, {}});
    };
    druckenRegr->setGeometry(510, 495, 420, 24);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("08_LagerBestschein.pdf"));
    Cmdhelp1->setGeometry(978, 490, 32, 32);

    resize(1020, 530);
}

stbestue::~stbestue() = default;

bool stbestue::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Both calls run while the list is built, before the first result is checked. The first
    // failure found is shown and ends Init().
    for (const auto &c : {vz::lager::Bestelltabellen::zeilencursorAnlegen(*sitzung),
                          vz::lager::Lieferbelegtabellen::zeilencursorAnlegen(*sitzung)})
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
    // A register key that is already set is kept; only a blank one becomes "QLAGER", before the
    // print panel is initialised.
    tabelleWaehlen(kKopf);
    if (regrkey.trimmed().isEmpty())
        regrkey = QStringLiteral("QLAGER");
    druckenRegr->Init();
    // read-only rights write no price request
    cmdPreisanfrage->setEnabled(nStatus >= 2);
    return true;
}

// Init() loads no orders; the first fill is asked of the filter panel here, after the base class
// has done its part.
void stbestue::firstShown()
{
    frmbasisform::firstShown();
    getOrgForm->cursorfuellen();
}

// Rebuilds the list from the rows now in `curBestkopf`. A read error on the way is shown, but the
// rows added so far stay and the result is still true; only a missing session gives false.
bool stbestue::listboxfuellen(const QString &was)
{
    Q_UNUSED(was);
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    auto lieferanten = vz::lager::lieferantenTexte(*sitzung);
    if (!lieferanten) {
        // The supplier names are not essential: after a failed read the orders are listed with an
        // empty supplier text.
        glDatenfehler(lieferanten.error());
        lieferanten = QHash<QString, QString>();
    }
    oleListbox->ClearList();
    if (vz::db::Cursor *c = sitzung->cursor(kListe)) {
        vz::db::Status s = c->first();
        while (s && c->onRow()) {
            const vz::db::RowValues kopf = c->row();
            // The supplier number is trimmed for the lookup, so padding in the order row doesn't
            // matter. A number without an entry yields an empty text.
            oleListbox->AddRow(vz::lager::bestellzeile(
                kopf, lieferanten->value(kopf.value(QStringLiteral("lief_nr")).toString().trimmed())));
            s = c->skip();
        }
        if (!s)
            glDatenfehler(s.error());
    }
    // Choosing the first row lets the buttons work at once; with an empty list gewaehlt() returns
    // 0.
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
    return true;
}

QList<std::pair<QString, int>> stbestue::menuebalken()
{
    return {{QStringLiteral("Bestellschein \\<bearbeiten"), ABearbeiten},
            {QStringLiteral("Bestellschein \\<neu"), ANeu},
            {QStringLiteral("Bestellschein \\<stornieren"), ALoeschen}};
}

// With 0 the user picks from the short menu first; another number runs its action directly. A
// number outside the three cases does nothing.
void stbestue::aktion(int nummer)
{
    if (nummer == 0) {
        QList<vz::kl::KurzmenueBalken> balken;
        for (const auto &[text, wahl] : menuebalken())
            balken.append({text, wahl});
        nummer = vz::kl::kurzmenue(this, balken);
    }
    switch (nummer) {
    case ABearbeiten:
        bearbeiten();
        break;
    case ANeu:
        neu();
        break;
    case ALoeschen:
        loeschen();
        break;
    default:
        break;
    }
}

// 0 stands for "no order": it results from no chosen row and also from a cell that isn't a number.
// A cell "  1234" gives 1234.
qint64 stbestue::gewaehlt() const
{
    const int zeile = oleListbox->ListIndex();
    return zeile < 0 ? 0 : oleListbox->CellText(zeile, SNummer).trimmed().toLongLong();
}

// Places `bestkopf` on the order and returns true only if the row was found. The list may be older
// than the table, so the cursor is refreshed before the search, and an order that has vanished is
// reported and the list filled anew. Zero or a missing cursor gives false without a message.
bool stbestue::bestellungWaehlen(qint64 nr)
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *c = sitzung ? sitzung->cursor(kKopf) : nullptr;
    if (!c || nr == 0)
        return false;
    // The search by number needs this index order, so it is set before seek().
    vz::db::Status s = c->setOrder(QStringLiteral("bestkopf_1"));
    if (s)
        s = c->refresh();
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    const auto gefunden = c->seek(nr);
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return false;
    }
    if (!*gefunden) {
        glMeldung(QStringLiteral("Der Bestellschein %1 ist nicht mehr vorhanden.").arg(nr));
        getOrgForm->cursorfuellen();
        return false;
    }
    if (vz::istInstallation(vz::Installation::DmsD3)) {
        // The number is written with seven digits, 4711 becoming "0004711". Zero writes an empty
        // text, so the value of an order chosen earlier can't remain.
        const qint64 vorgang = qint64(c->number("vorg_nr"));
        setzen("archivvorg", vorgang != 0 ? QStringLiteral("%1").arg(vorgang, 7, 10, QLatin1Char('0')) : QString());
    }
    return true;
}

// The mode has to be set before the card opens: "B" from bearbeiten(), "N" from neu(), "L" from
// loeschen(). Afterwards the table is selected again and the list refilled, whatever was done in
// the card.
void stbestue::karteOeffnen(const QString &modus)
{
    setzen("stammdatenmodus", modus);
    vz::kl::oeffneForm(kKarte, {1});
    tabelleWaehlen(kKopf);
    getOrgForm->cursorfuellen();
}

void stbestue::bearbeiten()
{
    const qint64 nr = gewaehlt();
    if (nr == 0) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    if (bestellungWaehlen(nr))
        karteOeffnen(QStringLiteral("B"));
}

void stbestue::neu()
{
    // No order is chosen here, so the archive number left by bestellungWaehlen() is emptied for
    // the new one.
    if (vz::istInstallation(vz::Installation::DmsD3))
        setzen("archivvorg", QString());
    karteOeffnen(QStringLiteral("N"));
}

// Deletes nothing itself; it opens the card on the order in mode "L".
void stbestue::loeschen()
{
    const qint64 nr = gewaehlt();
    if (nr == 0) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    if (bestellungWaehlen(nr))
        karteOeffnen(QStringLiteral("L"));
}

void stbestue::preisanfrage()
{
    const qint64 nr = gewaehlt();
    if (nr == 0) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    if (!bestellungWaehlen(nr))
        return;
    // Emptied before the call so that an old "DRUCK" can't start a print. The answer is read
    // straight after the form returns and then emptied again.
    setzen("toawkey", QString());
    vz::kl::oeffneForm(QStringLiteral("veaddlief"), {nr});
    const bool drucken = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed() == u"DRUCK";
    setzen("toawkey", QString());
    tabelleWaehlen(kKopf);
    if (drucken)
        preisanfrageDrucken(nr);
}

// Runs the report once for each known supplier of the request and returns their number; 0 means
// that nothing was printed.
int stbestue::preisanfrageDrucken(qint64 nr)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    const QString bericht = ProjektUmgebung().text(QStringLiteral("bestellscheinformular"));
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Formular in den Einstellungen hinterlegt!"));
        return 0;
    }
    auto an = vz::lager::anfrageEmpfaenger(*sitzung, nr);
    if (!an) {
        glDatenfehler(an.error());
        return 0;
    }
    // Unknown suppliers are only named to the user; the known ones are still printed.
    if (!an->unbekannt.isEmpty())
        glMeldung(QStringLiteral("Diese Lieferanten sind nicht vorhanden; an sie wird keine Preisanfrage gedruckt:\n")
                  + an->unbekannt.join(u'\n'));
    // Form and key are set anew for every run. Three suppliers give three reports with the same
    // order number and a different supplier in the key.
    for (const QString &lief : std::as_const(an->lieferanten)) {
        setzen("torepokey", bericht);
        setzen("toreposeek", vz::lager::bestelldruckSchluessel({nr, lief}));
        bhReport();
    }
    setzen("torepokey", QString());
    setzen("toreposeek", QString());
    if (an->lieferanten.isEmpty())
        return 0;
    // The request date is written after the reports, and not at all without a supplier. If writing
    // fails, the error is shown and the count still returned, since the reports have already run.
    if (const vz::db::Status s = vz::lager::anfragedatumSetzen(*sitzung, nr); !s)
        glDatenfehler(s.error());
    return int(an->lieferanten.size());
}

// Opens the delivery-note form in mode "N" with the order's number as second argument. `toawkey`
// is emptied on both sides of the call, so nothing passes in or out through it.
void stbestue::lieferschein()
{
    const qint64 nr = gewaehlt();
    if (nr == 0) {
        glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
        return;
    }
    if (!bestellungWaehlen(nr))
        return;
    setzen("stammdatenmodus", QStringLiteral("N"));
    setzen("toawkey", QString());
    vz::kl::oeffneForm(QStringLiteral("veartilire"), {1, nr});
    setzen("toawkey", QString());
    tabelleWaehlen(kKopf);
}

// Also registers the order print, so one call covers both. Every opening builds a fresh form that
// lives until runModal() returns; arguments of the call are ignored.
void stbestueAnmelden()
{
    bestelldruckAnmelden();
    vz::kl::formAnmelden(QStringLiteral("stbestue"), [](const QVariantList &) {
        stbestue form;
        vz::ui::formRunner().runModal(form);
    });
}
