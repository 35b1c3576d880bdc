/*
 * Edits one article of `arti` on a card, together with the storage places it has in `artibest`.
 * The constructor registers the cursors and builds controls bound to `arti` fields; Init takes the
 * mode and key from the project environment, and unmodal then shows, copies or creates an article
 * accordingly. The stock rows travel separately: CursorFuellen reads them into `m_plaetze`,
 * plaetzeZeigen draws that list, and an added place stays in it until testen, as its last step,
 * appends it to the `artibest` buffer for the save. Speichern and Verwerfen end by reading the
 * list again, so the grid returns to what the database holds.
 */
#include "forms/stamm/starti.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/lagerutil/artikelstamm.h"
#include "programs/umgebung/umgebung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These names do double duty: `arti` is the table, the selected alias and the prefix of the
// control sources, while `arti_nr` is the article's key and also the column by which the other
// tables refer to it.
const QString kArti = QStringLiteral("arti");
const QString kBest = QStringLiteral("artibest");
const QString kNummer = QStringLiteral("arti_nr");
// the aliases of the supplier lookups of the three slots
const char *const kLiefAlias[3] = {"lief", "lief2", "lief3"};

// Strips the blanks that pad a key, so that values can be compared and passed as query parameters;
// a null value becomes an empty string.
QString ohneRand(const QVariant &v)
{
    return vz::db::trimRight(v.toString()).trimmed();
}

// For steps whose failure is reported but does not stop the caller, such as filling a copied
// article or returning to a row.
void melden(const vz::db::Status &s)
{
    if (!s)
        glDatenfehler(s.error());
}

} // namespace

starti::starti(QWidget *parent) : frmstammdaten(QStringLiteral("starti"), parent)
{
    setObjectName(QStringLiteral("starti"));
    cProgrammname = QStringLiteral("starti");
    setWindowTitle(QStringLiteral("Material"));
    auto &cursors = DataEnvironment().cursors();
    cursors.append(zeitstamm::tabellenCursor(kArti, QStringLiteral("arti_1"), QStringLiteral("Cursor1")));
    cursors.append(zeitstamm::tabellenCursor(kBest, QStringLiteral("artibest_2"), QStringLiteral("Cursor2")));
    // the tables the lookups read, read only under their aliases
    cursors.append(zeitstamm::verweistabelle(kArti, QStringLiteral("Lookup1"), QStringLiteral("artisuche")));
    cursors.append(zeitstamm::verweistabelle(QStringLiteral("artigrup"), QStringLiteral("Lookup2")));
    cursors.append(zeitstamm::verweistabelle(QStringLiteral("lort"), QStringLiteral("Lookup3")));
    // The same table is opened once per supplier slot so that each slot can stand on its own
    // record. For i = 1 this gives `Lookup_lief2` with the alias `lief2`, which aufbauen sets on
    // the second supplier lookup; the two must stay in step.
    for (int i = 0; i < 3; ++i)
        cursors.append(zeitstamm::verweistabelle(QStringLiteral("lief"), QStringLiteral("Lookup_lief%1").arg(i + 1),
                                                 QLatin1String(kLiefAlias[i])));
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kArti;
    aufbauen();
}

starti::~starti() = default;

QList<QWidget *> starti::schluesselfelder() const
{
    return {getArti_nr};
}

// The map is keyed by lower-case column names, so the name may come in any case. It holds the
// number, the text and number fields and the shown figures; for combos, check boxes, the memo and
// lookups the answer is a null pointer.
geteingabefeld *starti::feld(const QString &name) const
{
    return m_felder.value(name.toLower());
}

// The helper lambdas come first because the groups below use them: each creates a control, names
// it, binds it to its `arti` column and enters it in `m_felder`.
void starti::aufbauen()
{
    const QString q = kArti + u'.';
    // A `laenge` of 0 means that no maximum length is set, which is how zahl uses it.
    const auto text = [&](QWidget *eltern, const char *name, const char *feld, int laenge) {
        auto *t = new geteingabefeld(eltern);
        t->setObjectName(QString::fromLatin1(name));
        t->setControlSource(q + QLatin1String(feld));
        if (laenge > 0)
            t->setMaxLaenge(laenge);
        m_felder.insert(QLatin1String(feld), t);
        return t;
    };
    const auto zahl = [&](QWidget *eltern, const char *name, const char *feld, const char *maske) {
        geteingabefeld *t = text(eltern, name, feld, 0);
        t->setMaske(QString::fromUtf8(maske));
        t->setAlignment(Qt::AlignRight);
        t->setMinimumWidth(110);
        return t;
    };
    // a figure: shown, never typed
    const auto anzeige = [&](QWidget *eltern, const char *name, const char *feld, const char *maske) {
        auto *t = new saytext(eltern);
        t->setObjectName(QString::fromLatin1(name));
        t->setControlSource(q + QLatin1String(feld));
        t->setFocusPolicy(Qt::NoFocus);
        // The two dates, "letzter Zugang" and "letzter Abgang", pass an empty mask and so keep the
        // default format and alignment.
        if (*maske) {
            t->setMaske(QString::fromUtf8(maske));
            t->setAlignment(Qt::AlignRight);
        }
        t->setMinimumWidth(110);
        m_felder.insert(QLatin1String(feld), t);
        return t;
    };
    const auto rahmen = [this](const char *titel) {
        auto *box = new QGroupBox(QString::fromUtf8(titel), this);
        auto *raster = new QGridLayout(box);
        raster->setHorizontalSpacing(8);
        raster->setVerticalSpacing(4);
        return std::pair{box, raster};
    };

    // the card's own navigation combo gives way to the article lookup
    getcboSuch->hide();
    getcboSuch->setEnabled(false);
    Labfuehrungstext1->hide();
    getSuchen = vz::kl::suchenErzeugen(QStringLiteral("suchenarti"), this);
    getSuchen->setObjectName(QStringLiteral("getSuchen"));
    getSuchen->setEigenschaft(QStringLiteral("alias"), QStringLiteral("artisuche"));
    getSuchen->setMinimumSize(320, 22);
    getSuchen->eigenesKlicken = [this](int modus) {
        // Pending changes are settled before the search, because a hit moves the main table to
        // another row. A false answer ends the click with the card where it was.
        if (!geaendertspeichern(true))
            return false;
        const bool gefunden = getSuchen->klassenKlicken(modus);
        // The key has to be taken before leeren empties the field. An empty key gives an empty
        // string, and the card then stays on its article.
        const QString nr = getSuchen->schluesselLeer() ? QString() : getSuchen->schluesselText().trimmed();
        // the card stands on the article found; the search text is emptied
        getSuchen->leeren();
        if (gefunden && !nr.isEmpty())
            artikelZeigen(nr);
        return gefunden;
    };
    // An empty handler: the search field is bound to no column, so a refresh of the card has
    // nothing to bring into it.
    getSuchen->eigenesRefresh = [] {};

    // ---- the article
    auto [artikel, ga] = rahmen(" Artikel ");
    getArti_nr = new getnummer(artikel);
    getArti_nr->setObjectName(QStringLiteral("getArti_nr"));
    getArti_nr->setControlSource(q + kNummer);
    m_felder.insert(kNummer, getArti_nr);
    getBez = text(artikel, "getBez", "bez", 100);
    getText = new getmemo(artikel);
    getText->setObjectName(QStringLiteral("getText"));
    getText->setControlSource(q + QStringLiteral("text"));
    getText->setMinimumHeight(60);
    getText->setMaximumHeight(90);
    getArtigrup = zeitstamm::verweissuche(artikel, QStringLiteral("suchenartigrup"), q + QStringLiteral("artigrup_nr"));
    getArtigrup->setObjectName(QStringLiteral("getArtigrup"));
    auto *einheit = new getcboeinheit(artikel);
    einheit->setObjectName(QStringLiteral("getEinheit"));
    einheit->setControlSource(q + QStringLiteral("einheit"));
    getEinheit = einheit;
    getKosttyp = new getcombobox(artikel);
    getKosttyp->setObjectName(QStringLiteral("getKosttyp"));
    // Two columns, the second of width 0: the user sees the text while the bound column 2 supplies
    // the number. Choosing "Öl" stores 2 in `kosttyp`, the blank row 0. The codes have gaps
    // ("Arbeitskleidung" is 9), so a row's position cannot stand in for its value.
    getKosttyp->setSpaltenbreiten(QStringLiteral("150,0"));
    getKosttyp->setGebundeneSpalte(2);
    getKosttyp->setWertAlsZahl(true);
    getKosttyp->setZeilen({{QString(), 0},
                           {QStringLiteral("Treibstoff"), 1},
                           {QStringLiteral("Öl"), 2},
                           {QStringLiteral("Arbeitskleidung"), 9}});
    getKosttyp->setControlSource(q + QStringLiteral("kosttyp"));
    getUstc = zeitstamm::verweiscombo(artikel, q + QStringLiteral("ustc_nr"));
    getUstc->setObjectName(QStringLiteral("getUstc"));
    chkLager = zeitstamm::schalter(artikel, QStringLiteral("Lagerartikel"), q + QStringLiteral("lager"));
    chkNoweb = zeitstamm::schalter(artikel, QStringLiteral("nicht ins Web übertragen"), q + QStringLiteral("noweb"));
    chkDeaktiv = zeitstamm::schalter(artikel, QStringLiteral("deaktiviert"), q + QStringLiteral("deaktiv"));
    getBildpfad = text(artikel, "getBildpfad", "bildpfad", 250);
    zeitstamm::zeile(ga, 0, QStringLiteral("Nummer"), getArti_nr);
    zeitstamm::zeile(ga, 0, QStringLiteral("Gruppe"), getArtigrup, 2, 2);
    zeitstamm::zeile(ga, 1, QStringLiteral("Bezeichnung"), getBez, 0, 5);
    zeitstamm::zeile(ga, 2, QStringLiteral("Einheit"), getEinheit);
    zeitstamm::zeile(ga, 2, QStringLiteral("Kostentyp"), getKosttyp, 2);
    zeitstamm::zeile(ga, 2, QStringLiteral("USt-Code"), getUstc, 4);
    auto *schalter = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(chkLager), static_cast<QWidget *>(chkNoweb),
                       static_cast<QWidget *>(chkDeaktiv)})
        schalter->addWidget(w);
    schalter->addStretch(1);
    ga->addLayout(schalter, 3, 1, 1, 5);
    zeitstamm::zeile(ga, 4, QStringLiteral("Text"), getText, 0, 5);
    zeitstamm::zeile(ga, 5, QStringLiteral("Bild"), getBildpfad, 0, 5);

    // ---- sales prices
    auto [verkauf, gv] = rahmen(" Verkaufspreise ");
    getPreisfind = new getcombobox(verkauf);
    getPreisfind->setObjectName(QStringLiteral("getPreisfind"));
    // The same pattern of visible text and hidden number: "Festpreis" puts 3 into `preisfind`.
    // Reordering the rows is harmless, changing a number alters what stored articles mean.
    getPreisfind->setSpaltenbreiten(QStringLiteral("260,0"));
    getPreisfind->setGebundeneSpalte(2);
    getPreisfind->setWertAlsZahl(true);
    getPreisfind->setZeilen({{QString(), 0},
                             {QStringLiteral("letzter Einkaufspreis + Aufschlag"), 1},
                             {QStringLiteral("Durchschnittspreis"), 2},
                             {QStringLiteral("Festpreis"), 3},
                             {QStringLiteral("gleitender Durchschnitt + Aufschlag"), 4}});
    getPreisfind->setControlSource(q + QStringLiteral("preisfind"));
    zeitstamm::zeile(gv, 0, QStringLiteral("Preisfindung"), getPreisfind, 0, 3);
    const struct {
        const char *was, *preis, *preisfeld, *auf, *auffeld;
    } preise[] = {
        {"Intern", "getEvkpreis", "evkpreis", "getAufprozent", "aufprozent"},
        {"Extern", "getEvkpreisex", "evkpreisex", "getAufprozentex", "aufprozentex"},
        {"Intern II", "getEvkpreis2", "evkpreis2", "getAufprozent2", "aufprozent2"},
    };
    // Row 0 holds the price finding, so the three price and markup pairs take rows 1 to 3, and
    // `zeile` leaves the loop at 4 for the rent price.
    int zeile = 1;
    for (const auto &p : preise) {
        zeitstamm::zeile(gv, zeile, QString::fromUtf8(p.was), zahl(verkauf, p.preis, p.preisfeld, "#######.####"));
        zeitstamm::zeile(gv, zeile, QStringLiteral("Aufschlag %"), zahl(verkauf, p.auf, p.auffeld, "###.##"), 2);
        ++zeile;
    }
    zeitstamm::zeile(gv, zeile, QStringLiteral("Mietpreis"), zahl(verkauf, "getMietpreis", "mietpreis", "#########.##"));

    // ---- suppliers
    auto [lieferanten, gl] = rahmen(" Lieferanten ");
    gl->addWidget(new labfuehrungstext(QStringLiteral("Lieferant"), lieferanten), 0, 1);
    gl->addWidget(new labfuehrungstext(QStringLiteral("Bestell-Nr."), lieferanten), 0, 2);
    gl->addWidget(new labfuehrungstext(QStringLiteral("Bestellmenge"), lieferanten), 0, 3);
    gl->addWidget(new labfuehrungstext(QStringLiteral("EK-Preis"), lieferanten), 0, 4);
    // The index counts from 0 but the columns from 1: i = 0 binds `lief_nr1`, `bestnr1`,
    // `bestmenge1` and `eekpreis1` and uses the alias `lief`. Grid row 0 is taken by the headings.
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        vz::kl::suchenfeld *s = zeitstamm::verweissuche(lieferanten, QStringLiteral("suchenlief"),
                                                        q + QStringLiteral("lief_nr") + QLatin1String(n));
        s->setObjectName(QStringLiteral("getLief") + QLatin1String(n));
        s->setEigenschaft(QStringLiteral("alias"), QLatin1String(kLiefAlias[i]));
        s->setMinimumWidth(240);
        getLief.append(s);
        // The joined names are temporaries that live until the end of the full expression. That is
        // enough, as the helpers build their own strings from them and keep no pointer.
        getBestnr.append(text(lieferanten, ("getBestnr" + n).constData(), ("bestnr" + n).constData(), 20));
        getBestmenge.append(
            zahl(lieferanten, ("getBestmenge" + n).constData(), ("bestmenge" + n).constData(), "#######.##"));
        gl->addWidget(new labfuehrungstext(QString::number(i + 1), lieferanten), i + 1, 0);
        gl->addWidget(s, i + 1, 1);
        gl->addWidget(getBestnr.last(), i + 1, 2);
        gl->addWidget(getBestmenge.last(), i + 1, 3);
        gl->addWidget(anzeige(lieferanten, ("getEekpreis" + n).constData(), ("eekpreis" + n).constData(),
                              "#######.####"),
                      i + 1, 4);
    }
    getLiefzeit3 = zahl(lieferanten, "getLiefzeit3", "liefzeit3", "9999");
    zeitstamm::zeile(gl, 4, QStringLiteral("Lieferzeit 3"), getLiefzeit3, 2);
    gl->setColumnStretch(1, 1);

    // ---- stock and the year's figures
    auto [bestand, gb] = rahmen(" Bestand und Jahreswerte ");
    // The choice of helper decides what can be changed in this group: minimum and reorder stock
    // are typed through zahl, while the other values are figures shown through anzeige.
    zeitstamm::zeile(gb, 0, QStringLiteral("Bestand"), anzeige(bestand, "getBestand", "bestand", "############.##"));
    zeitstamm::zeile(gb, 0, QStringLiteral("Mindestbestand"), zahl(bestand, "getMinbest", "minbest", "############.##"), 2);
    zeitstamm::zeile(gb, 0, QStringLiteral("Meldebestand"), zahl(bestand, "getMeldbest", "meldbest", "############.##"), 4);
    zeitstamm::zeile(gb, 1, QStringLiteral("letzter EK"), anzeige(bestand, "getEespreis", "eespreis", "#########.##"));
    zeitstamm::zeile(gb, 1, QStringLiteral("Ø EK Jahr"), anzeige(bestand, "getEekdsjahr", "eekdsjahr", "#########.##"), 2);
    zeitstamm::zeile(gb, 1, QStringLiteral("gleit. Ø"), anzeige(bestand, "getEgdsjahr", "egdsjahr", "#######.####"), 4);
    zeitstamm::zeile(gb, 2, QStringLiteral("Ø Vorjahr"), anzeige(bestand, "getEgdsvj", "egdsvj", "#######.####"));
    zeitstamm::zeile(gb, 2, QStringLiteral("Inventurpreis"), anzeige(bestand, "getEinvpreis", "einvpreis", "#######.####"), 2);
    zeitstamm::zeile(gb, 2, QStringLiteral("Ø Abgang"), anzeige(bestand, "getEvkdsjahr", "evkdsjahr", "#########.##"), 4);
    zeitstamm::zeile(gb, 3, QStringLiteral("letzter Zugang"), anzeige(bestand, "getZudatum", "zudatum", ""));
    zeitstamm::zeile(gb, 3, QStringLiteral("Zugang Menge"), anzeige(bestand, "getMgzujahr", "mgzujahr", "############.##"), 2);
    zeitstamm::zeile(gb, 3, QStringLiteral("Zugang Betrag"), anzeige(bestand, "getEbgzujahr", "ebgzujahr", "#########.##"), 4);
    zeitstamm::zeile(gb, 4, QStringLiteral("letzter Abgang"), anzeige(bestand, "getAbdatum", "abdatum", ""));
    zeitstamm::zeile(gb, 4, QStringLiteral("Abgang Menge"), anzeige(bestand, "getMgabjahr", "mgabjahr", "############.##"), 2);
    zeitstamm::zeile(gb, 4, QStringLiteral("Abgang Betrag"), anzeige(bestand, "getEbgabjahr", "ebgabjahr", "#########.##"), 4);

    // ---- the stock rows
    auto [lager, gr] = rahmen(" Lagerorte ");
    grdLager = new getgrid(lager);
    grdLager->setObjectName(QStringLiteral("grdLager"));
    grdLager->setColumnCount(4);
    grdLager->setHorizontalHeaderLabels(
        {QStringLiteral("Lagerort"), QStringLiteral("Bezeichnung"), QStringLiteral("Lager"), QStringLiteral("Bestand")});
    grdLager->horizontalHeader()->setStretchLastSection(true);
    grdLager->verticalHeader()->setDefaultSectionSize(22);
    grdLager->setColumnWidth(1, 220);
    // The cells are copies made from `m_plaetze`. Anything typed into them would reach no table
    // and would vanish at the next plaetzeZeigen, so editing is switched off.
    grdLager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLager->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLager->setMinimumHeight(110);
    // Not bound to a column: it only picks the place that lagerplatzHinzufuegen adds.
    getLort = vz::kl::suchenErzeugen(QStringLiteral("suchenlort"), lager);
    getLort->setObjectName(QStringLiteral("getLort"));
    getLort->setMinimumWidth(240);
    cmdLagerplatz = new QPushButton(QStringLiteral("\u0026Hinzufügen"), lager);
    cmdLagerplatz->setObjectName(QStringLiteral("cmdLagerplatz"));
    connect(cmdLagerplatz, &QPushButton::clicked, this, [this] { lagerplatzHinzufuegen(); });
    gr->addWidget(grdLager, 0, 0, 1, 3);
    zeitstamm::zeile(gr, 1, QStringLiteral("Lagerort"), getLort);
    gr->addWidget(cmdLagerplatz, 1, 2);
    gr->setColumnStretch(1, 1);

    // ---- the card
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(10, 10, 10, 10);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new labfuehrungstext(QStringLiteral("Suchen"), this));
    kopf->addWidget(getSuchen, 1);
    kopf->addWidget(labAendernNeu);
    raster->addLayout(kopf, 0, 0, 1, 2);
    raster->addWidget(Lin3d1, 1, 0, 1, 2);
    raster->addWidget(artikel, 2, 0, 1, 2);
    raster->addWidget(verkauf, 3, 0);
    raster->addWidget(lieferanten, 3, 1);
    raster->addWidget(bestand, 4, 0, 1, 2);
    raster->addWidget(lager, 5, 0, 1, 2);
    raster->setColumnStretch(1, 1);
    // Widens the card to at least 980 and leaves the height to the layout: a hint of 900 x 700
    // becomes 980 x 700.
    resize(sizeHint().expandedTo(QSize(980, 0)));
}

// ------------------------------------------------------------ opening and closing

bool starti::Init()
{
    // Both values are copied into members because they are needed after Init: unmodal and Neu
    // decide by the mode, and the key names the article to show or to copy. The key is cut to 10
    // characters, the width artikelZeigen pads to.
    m_modus = ProjektUmgebung().text(QStringLiteral("stammdatenmodus")).trimmed().toUpper();
    m_vorlage = ProjektUmgebung().text(QStringLiteral("toawkey")).left(10).trimmed();
    if (!frmstammdaten::Init())
        return false;
    // Without a session the combo stays unfilled and the card still opens.
    if (const auto sitzung = datensitzung())
        zeitstamm::verweisFuellen(getUstc, *sitzung, QStringLiteral("ustc"), QStringLiteral("ustc_nr"));
    bearbeitbar();
    CursorFuellen();
    Refresh();
    return true;
}

bool starti::unmodal()
{
    if (!frmstammdaten::unmodal())
        return false;
    // B shows the article named by the caller, K opens a new one filled from it, N opens an empty
    // new one; with another mode the card stays as Init left it. In mode B an empty key also ends
    // in the message, as artikelZeigen answers false for it.
    if (m_modus == QLatin1String("B")) {
        if (!artikelZeigen(m_vorlage))
            glFehler(QStringLiteral("Der Artikel %1 ist nicht vorhanden!").arg(m_vorlage));
    } else if (m_modus == QLatin1String("K") || m_modus == QLatin1String("N")) {
        // Has to be noted before Neu is called, because Neu clears `m_modus` when it takes the
        // copy. Asked afterwards, the mode would no longer say K and the fallback would not run.
        const bool kopie = m_modus == QLatin1String("K");
        // with the read right the card shows the article it was to copy
        if (!Neu() && kopie)
            artikelZeigen(m_vorlage);
    }
    return true;
}

// `toawkey` is written in either case, so the key the card was opened with does not remain there
// looking like a result. A new article "A12" is handed back as "A12" and seven blanks, a longer
// number is cut to 10 characters, and without a new article the value is empty.
void starti::Unload()
{
    // the number of the new article saved last, for the caller's lookup
    ProjektUmgebung().set(QStringLiteral("toawkey"),
                          m_zuletztNeu.isEmpty() ? QString() : m_zuletztNeu.leftJustified(10, u' ', true));
    frmstammdaten::Unload();
}

// Searches the index with the number in upper case and filled to 10 characters, so "a12" looks for
// "A12" and seven blanks. An empty number, a missing main table or an unknown number gives false,
// without the stock rows or the controls being refreshed.
bool starti::artikelZeigen(const QString &nummer)
{
    const QString nr = vz::db::foldUpper(nummer.trimmed());
    if (!hauptTabelle() || nr.isEmpty())
        return false;
    if (!satzSuchen(QStringLiteral("arti_1"), nr.leftJustified(10, u' ')))
        return false;
    // Once the main table has moved, `m_plaetze` still holds the previous article's places; they
    // have to be read anew before the card is used, or a save could write them under the wrong
    // number.
    PosRequery();
    CursorFuellen();
    Refresh();
    return true;
}

void starti::bearbeitbar()
{
    // Status 2 is the state in which places may be added; lagerplatzHinzufuegen and Speichern test
    // the same value.
    const bool schreiben = nStatus == 2;
    getLort->SetAll(QStringLiteral("Enabled"), schreiben);
    cmdLagerplatz->setEnabled(schreiben);
}

// ------------------------------------------------------------ the stock rows

bool starti::CursorFuellen()
{
    // Emptied before anything is read, so with no row, no session or a failed query the grid shows
    // nothing rather than another article's places. Places added but not yet saved are lost here,
    // so call this only after a save, a discard or a change of article. A read error is reported,
    // yet the answer stays true.
    m_plaetze.clear();
    const vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    // A new article has a negative record number until it is stored. It has no stock rows to read,
    // so the query is left out.
    if (c && c->onRow() && c->recno() > 0 && sitzung) {
        // The left join keeps a stock row whose storage place has no record in `lort`; its
        // description is then empty.
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT b.\"lort_nr\", l.\"bez\", b.\"lage_nr\", b.\"bestand\" FROM {artibest} b "
                           "LEFT JOIN {lort} l ON l.\"lort_nr\" = b.\"lort_nr\" WHERE b.\"arti_nr\" = ? "
                           "ORDER BY b.\"lort_nr\""),
            {ohneRand(c->value(kNummer))}));
        if (!r)
            glDatenfehler(r.error());
        else
            for (const QList<QVariant> &z : r->rows)
                m_plaetze.append({ohneRand(z.value(0)), ohneRand(z.value(1)), ohneRand(z.value(2)),
                                  z.value(3).toDouble(), false});
    }
    plaetzeZeigen();
    return true;
}

void starti::plaetzeZeigen()
{
    // The locale is fixed, so the stock looks the same whatever the workstation's settings: 1234.5
    // appears as "1.234,50".
    const QLocale de(QLocale::German, QLocale::Germany);
    grdLager->setRowCount(int(m_plaetze.size()));
    for (int i = 0; i < m_plaetze.size(); ++i) {
        const Lagerplatz &p = m_plaetze.at(i);
        const QStringList zellen = {p.lort_nr, p.bez, p.lage_nr, de.toString(p.bestand, 'f', 2)};
        for (int s = 0; s < zellen.size(); ++s) {
            auto *zelle = new QTableWidgetItem(zellen.at(s));
            if (s == 3)
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table widget takes ownership of the item and deletes the one it replaces, so
            // repeated drawing does not pile up cells.
            grdLager->setItem(i, s, zelle);
        }
    }
}

// Adds the place in memory only. The row reaches the `artibest` buffer in plaetzeSchreiben, when
// the card is saved, so discarding needs no undo in the database.
void starti::lagerplatzHinzufuegen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (nStatus != 2 || !c || !c->onRow() || !sitzung)
        return;
    const QString nr = zeitstamm::suchschluessel(getLort);
    if (nr.isEmpty()) {
        glFehler(QStringLiteral("Bitte wählen Sie einen Lagerort."));
        return;
    }
    // The list holds stored and newly added places alike, so a place chosen twice before saving is
    // caught too.
    for (const Lagerplatz &p : std::as_const(m_plaetze))
        if (p.lort_nr == nr) {
            glFehler(QStringLiteral("Der Lagerort %1 ist bei diesem Artikel bereits eingetragen!").arg(nr));
            return;
        }
    const auto r = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"lage_nr\" FROM {lort} WHERE \"lort_nr\" = ?"), {nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty()) {
        glFehler(QStringLiteral("Der Lagerort %1 ist nicht vorhanden!").arg(nr));
        return;
    }
    // The last value marks the entry as new, and only such entries are written by
    // plaetzeSchreiben. The stock starts at 0; description and `lage_nr` come from the place's own
    // record.
    m_plaetze.append({nr, ohneRand(r->rows.front().value(0)), ohneRand(r->rows.front().value(1)), 0, true});
    plaetzeZeigen();
    getLort->leeren();
    // The addition touches no bound control, so the card has to be marked as changed by hand.
    lGeaendert = true;
}

bool starti::plaetzeSchreiben()
{
    const vz::db::Cursor *c = hauptTabelle();
    vz::db::Cursor *t = cursor(kBest);
    if (!c || !t)
        return false;
    // what an earlier save that was refused left in the buffer goes first, so
    // each row is written once whatever the article's number is now
    for (const qint64 satz : std::as_const(m_angehaengt))
        t->revertRow(satz);
    m_angehaengt.clear();
    // Read at this point and not when the place was added: the number of a new article may have
    // been typed since, and testen may have turned it into upper case. The stock rows must carry
    // the same key as the article.
    const QString nr = ohneRand(c->value(kNummer));
    for (const Lagerplatz &p : std::as_const(m_plaetze)) {
        // Entries read from the database are already stored; appending them would double the row.
        if (!p.neu)
            continue;
        const vz::db::Status s = t->append({{QStringLiteral("lort_nr"), p.lort_nr},
                                            {kNummer, nr},
                                            {QStringLiteral("lage_nr"), p.lage_nr},
                                            {QStringLiteral("bestand"), 0.0}});
        if (!s) {
            // Rows appended before the failure stay listed in `m_angehaengt`, so the next attempt
            // or a discard can still take them back.
            glDatenfehler(s.error());
            tabelleWaehlen(kArti);
            return false;
        }
        // The buffer's record number is the handle by which revertRow finds this row if the save
        // is refused later.
        m_angehaengt.append(t->recno());
    }
    // The work above was on `artibest`; as on the failure path, `arti` is made the selected table
    // again before returning.
    tabelleWaehlen(kArti);
    return true;
}

// ------------------------------------------------------------ new, save, discard

bool starti::Neu()
{
    // Filled only in copy mode and only if the article could be read. After an error or an unknown
    // number the message appears and the new article still opens, without copied values.
    std::optional<vz::db::RowValues> vorlage;
    if (m_modus == QLatin1String("K")) {
        // only the card's first new article is the copy
        m_modus.clear();
        if (const auto sitzung = datensitzung()) {
            const auto v = vz::lager::artikelVorlage(*sitzung, m_vorlage);
            if (!v)
                glDatenfehler(v.error());
            else if (!*v)
                glFehler(QStringLiteral("Der Artikel %1 ist nicht vorhanden!").arg(m_vorlage));
            else
                vorlage = **v;
        }
    }
    if (!frmstammdaten::Neu())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (vorlage && c && c->onRow()) {
        vz::db::RowValues werte;
        // Takes over just the values that are not null and whose field exists in the cursor's
        // table, so everywhere else the new row keeps what the base class gave it.
        for (auto it = vorlage->cbegin(); it != vorlage->cend(); ++it)
            if (c->table().field(it.key()) && !it.value().isNull())
                werte.insert(it.key(), it.value());
        melden(c->replace(werte));
    }
    // The places of the article shown before, or of the one copied, do not belong to the new
    // article, so it starts with an empty list.
    m_plaetze.clear();
    plaetzeZeigen();
    Refresh();
    getArti_nr->setFocus(Qt::OtherFocusReason);
    return true;
}

bool starti::testen()
{
    if (!frmstammdaten::testen())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return true;
    // A negative record number means a new article. A stored one keeps its number as it is,
    // because stock rows, documents and orders refer to it by that key.
    if (c->recno() < 0) {
        // a number set without the upper-case box is stored as typed there
        const QString nr = vz::db::trimRight(c->value(kNummer).toString());
        // "ab1" is stored as "AB1"; a number already in upper case causes no write.
        if (const QString gross = vz::db::foldUpper(nr); gross != nr)
            if (const vz::db::Status s = c->replace(kNummer, gross); !s) {
                glDatenfehler(s.error());
                return false;
            }
    }
    // The order inside matters: every reference is checked first and the stock rows are appended
    // last, so a refused group, supplier, tax code or unit leaves no new rows in the buffer.
    // Within the lambda, `c` is its own parameter and hides the outer pointer.
    return zeitstamm::kartenregeln(this, kArti, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
        if (!vz::stamm::verweisPruefen(sitzung, QStringLiteral("Die Materialgruppe"), QStringLiteral("artigrup"),
                                       QStringLiteral("artigrup_nr"), ohneRand(c.value(QStringLiteral("artigrup_nr")))))
            return false;
        for (int i = 1; i <= 3; ++i) {
            const QString lief = ohneRand(c.value(QStringLiteral("lief_nr%1").arg(i)));
            // a slot reading "0" is an empty slot
            if (lief != QLatin1String("0")
                && !vz::stamm::verweisPruefen(sitzung, QStringLiteral("Der Lieferant"), QStringLiteral("lief"),
                                              QStringLiteral("lief_nr"), lief))
                return false;
        }
        if (!vz::stamm::verweisPruefen(sitzung, QStringLiteral("Der Umsatzsteuercode"), QStringLiteral("ustc"),
                                       QStringLiteral("ustc_nr"), ohneRand(c.value(QStringLiteral("ustc_nr")))))
            return false;
        // 0 means that no unit is chosen, and a null field also converts to 0; neither is looked
        // up.
        const int einheit = c.value(QStringLiteral("einheit")).toInt();
        if (einheit != 0) {
            const auto da = vz::stamm::satzVorhanden(sitzung, QStringLiteral("artieinh"),
                                                     {QStringLiteral("artieinh_nr")}, {einheit});
            if (!da)
                return false;
            if (!*da) {
                glFehler(QStringLiteral("Die Einheit %1 ist nicht vorhanden!").arg(einheit));
                return false;
            }
        }
        return plaetzeSchreiben();
    });
}

bool starti::Speichern()
{
    const vz::db::Cursor *c = hauptTabelle();
    // Must be determined before the base class saves, since the negative record number that marks
    // a new row may be gone afterwards.
    const bool neu = nStatus == 2 && c && c->onRow() && c->recno() < 0;
    if (!frmstammdaten::Speichern())
        return false;
    // The number is read from the row after the save and kept for Unload. A further new article
    // replaces it, while saving an existing one leaves it alone.
    if (neu)
        if (const vz::db::Cursor *k = hauptTabelle(); k && k->onRow())
            m_zuletztNeu = ohneRand(k->value(kNummer));
    // The appended rows are stored now, so their record numbers must not be reverted by a later
    // save. Reading the list again also clears the new marks; without that, the next save would
    // append the same places a second time. After a refused save neither happens, and
    // plaetzeSchreiben can start over.
    m_angehaengt.clear();
    CursorFuellen();
    Refresh();
    return true;
}

bool starti::Verwerfen()
{
    m_angehaengt.clear();
    const bool ok = frmstammdaten::Verwerfen(); // reverts the stock rows too
    // Runs whatever the base class answered, and drops the added places, which exist only in
    // `m_plaetze`.
    CursorFuellen();
    Refresh();
    return ok;
}

// `getLort` is left out, as it holds a choice still to be added and no field of the article.
void starti::Refresh()
{
    frmstammdaten::Refresh();
    getArtigrup->Refresh();
    for (vz::kl::suchenfeld *s : std::as_const(getLief))
        s->Refresh();
}

// ------------------------------------------------------------ deletion

namespace {

// The places whose rows name an article.
QList<vz::stamm::Fundstelle> verwendungen()
{
    // LoeschenTesten and Loeschen share this list, so the check before the question and the one
    // inside the transaction look at the same places. An entry names table, key column and wording
    // but no quantity, so a new table that refers to articles needs just one more entry here.
    const auto stelle = [](const char *tabelle, const char *ort) {
        return vz::stamm::Fundstelle{QString::fromLatin1(tabelle), kNummer, QString::fromUtf8(ort)};
    };
    return {stelle("artibest", "Lagerbestände"), stelle("liefbewe", "Lagerbelege"), stelle("bestbewe", "Bestellungen"),
            stelle("auftarti", "Materialbuchungen"), stelle("auftplar", "Planungsmaterial")};
}

} // namespace

bool starti::LoeschenTesten()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    // The temporary returned by datensitzung lives until the end of this expression, so the raw
    // pointer stays valid for the whole call.
    return vz::stamm::loeschenErlaubt(datensitzung().get(), QStringLiteral("Artikel"), ohneRand(c->value(kNummer)),
                                      verwendungen());
}

bool starti::Loeschen()
{
    vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (!c || !sitzung || !loeschenBestaetigt(ModusNeu))
        return false;
    const QString nr = ohneRand(c->value(kNummer));
    tabelleWaehlen(c->alias());
    // Both positions are taken while the row still exists: `satz` to return to if the deletion is
    // refused, `danach` to show once it has succeeded.
    const qint64 satz = c->recno();
    const qint64 danach = satzNachLoeschen();
    // the article goes in a level of its own, which looks at the places again
    // after the row is deleted: a line another workstation stored since the
    // question keeps the article
    QStringList orte;
    std::optional<vz::db::Error> lesefehler;
    const vz::kl::Loeschergebnis ergebnis = vz::kl::loeschenInEinerTransaktion(
        *sitzung, {{QString(), vz::db::Query(QStringLiteral("DELETE FROM {arti} WHERE \"arti_nr\" = ?"), {nr})}},
        [&](vz::db::Session &s) -> std::optional<bool> {
            // The lambda has three answers: no value when the places could not be read, true when
            // a row still names the article, false when it is free. `orte` and `lesefehler` are
            // captured by reference because the message is built after the transaction has ended.
            auto gefunden = vz::stamm::fundstellenLesen(s, nr, verwendungen());
            if (!gefunden) {
                lesefehler = gefunden.error();
                return std::nullopt;
            }
            orte = *gefunden;
            return !orte.isEmpty();
        });
    // The reasons are asked from the most specific to the least: places in use, a failed read of
    // the places, a database error with a number, and last a general message.
    if (!ergebnis.geloescht) {
        // everything stays: the card shows the article and says why
        if (ergebnis.belegt)
            glMeldung(vz::stamm::loeschsperreMeldung(QStringLiteral("Artikel"), orte));
        else if (lesefehler)
            glDatenfehler(*lesefehler);
        else if (ergebnis.fehler && ergebnis.fehler->number != 0)
            glDatenfehler(*ergebnis.fehler);
        else
            glFehler(QStringLiteral("Der Artikel konnte nicht gelöscht werden."));
        // Goes back to the remembered row before the places are read, since CursorFuellen takes
        // the article's number from the current row.
        melden(c->go(satz));
        CursorFuellen();
        Refresh();
        return false;
    }
    geloeschtAnzeigen(danach);
    CursorFuellen();
    Refresh();
    return true;
}

// ------------------------------------------------------------ the table of forms

void startiAnmelden()
{
    // The argument list is ignored, as the card takes its mode and key from the project
    // environment in Init. The form lives on the stack and is destroyed as soon as the modal run
    // returns, so a result has to travel through `toawkey`.
    vz::kl::formAnmelden(QStringLiteral("starti"), [](const QVariantList &) {
        starti form;
        vz::ui::formRunner().runModal(form);
    });
}
