/*
 * Runs the master-data card of one vehicle, machine or inventory item, from opening through
 * editing and saving to deletion. The constructor opens the tables and builds controls bound to
 * fuma, Init() narrows the tables to the kind in cFumaSatzart, and unmodal() chooses the first row
 * shown or starts a new one. After a change of row CursorFuellen() loads the picture and Refresh()
 * recalculates the displays. m_neu marks a new row that is not saved yet and steers the duplicate
 * check, the rate displays and the access to the technical data. Saving ends in follow-up steps
 * for orders, web database and devices, while deletion runs in a transaction of its own.
 */
#include "forms/fuhrpark/stfuma.h"
#include "programs/stapelutil/geraeteexport.h"

#include "forms/fuhrpark/stfutd.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/webspiegel.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhfahrzeugauftrag.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kFuma = QStringLiteral("fuma");

// The function-local static is created on first use and shared by all cards, so a check point set
// once applies to each stfuma opened later.
vz::kl::Pruefpunkte &pruefpunkte()
{
    static vz::kl::Pruefpunkte punkte;
    return punkte;
}

// Table buffering keeps edits in the cursor until the table update, which lets Speichern() write
// the vehicle and its technical-data row together. Callers pass an empty alias where the table is
// later asked for under its own name.
vz::db::CursorObject tabelle(const QString &name, const QString &quelle, const QString &alias, const QString &ordnung,
                             bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = name;
    c.alias = alias;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = quelle;
    c.order = ordnung;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// For steps whose failure is reported but does not stop the caller.
void melden(const vz::db::Status &s)
{
    if (!s)
        glDatenfehler(s.error());
}

// The other lists a billing kind chosen in list n (0 to 3) fills when they
// are still empty, in this order.
constexpr int kFuellfolge[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
// The fields of the four lists.
constexpr const char *kVerartFelder[4] = {"verart1_in", "verart1_ex", "verart2_in", "verart2_ex"};
// The first rate of each list's group of four in the rate set (0-based offset
// before the billing kind).
constexpr int kSatzBasis[4] = {0, 4, 8, 12};

const QString kBuchungenText = QStringLiteral("Für dieses Fahrzeug (diese Maschine) wurden bereits Buchungen erfaßt."
                                              "\r\rLöschen zur Zeit nicht möglich!\r\rDatei = Fahrzeugaufträge");


} // namespace

void stfuma::setPruefpunkt(Pruefpunkt punkt)
{
    pruefpunkte().setzen(std::move(punkt));
}

// Asked at named points while saving and deleting: "speichern.geprueft", "loeschen.vorher" and
// "loeschen.geloescht". A false answer at "speichern.geprueft" ends the save before anything is
// written.
bool stfuma::pruefpunkt(const char *punkt) const
{
    return pruefpunkte().erlaubt(punkt);
}

stfuma::stfuma(QWidget *parent) : frmstammdatenkartei(QStringLiteral("stfuma"), parent)
{
    setObjectName(QStringLiteral("stfuma"));
    cProgrammname = QStringLiteral("stfuma");
    // The member is a copy of the global kind taken when the card is created; later changes of the
    // global do not reach this card.
    cFumaSatzart = ::cFumaSatzart.trimmed().toUpper();
    auto &cursors = DataEnvironment().cursors();
    cursors.append(tabelle(QStringLiteral("Cursor1"), kFuma, {}, QStringLiteral("fuma_1"), false));
    cursors.append(tabelle(QStringLiteral("Cursor2"), QStringLiteral("fumateda"), {}, QStringLiteral("fumateda_1"), false));
    // fuma is opened a second time, read only, so the vehicle lookup can search without moving the
    // row the card is editing.
    cursors.append(tabelle(QStringLiteral("Lookup1"), kFuma, QStringLiteral("fumasuche"), QStringLiteral("fuma_1"), true));
    cursors.append(tabelle(QStringLiteral("Lookup2"), QStringLiteral("fmgp"), {}, QStringLiteral("fmgp_1"), true));
    // the rate sets the rate displays read
    cursors.append(tabelle(QStringLiteral("Lookup3"), QStringLiteral("fumavesa"), {}, QStringLiteral("fumavesa_1"), true));
    // One cursor on lief per lookup: supplier, lessor, insurer and maintenance firm can each stand
    // on a different row.
    for (const char *alias : {"lief", "leaslief", "verslief", "wartlief"})
        cursors.append(tabelle(QStringLiteral("Lookup_") + QLatin1String(alias), QStringLiteral("lief"),
                               QLatin1String(alias), QStringLiteral("lief_1"), true));
    // Order names follow the table name, so "kund" is opened with the order "kund_1".
    for (const char *t : {"kund", "abam", "hhst", "kost"})
        cursors.append(tabelle(QStringLiteral("Lookup_") + QLatin1String(t), QLatin1String(t), {},
                               QLatin1String(t) + QStringLiteral("_1"), true));
    InitialSelectedAlias = kFuma;
    // cFumaSatzart has to be set by now, because aufbauen() hands it to the vehicle lookup.
    aufbauen();
}

stfuma::~stfuma() = default;

// ------------------------------------------------------------ the controls

void stfuma::aufbauen()
{
    // The small factories below give each control its object name and bind it to "fuma." plus the
    // column. Here a null feld leaves the field unbound, and a laenge of 0 sets no maximum length.
    auto text = [](QWidget *eltern, const char *name, const char *feld, int laenge, bool gross = false) {
        auto *t = new geteingabefeld(eltern);
        t->setObjectName(QString::fromLatin1(name));
        if (feld)
            t->setControlSource(kFuma + u'.' + QLatin1String(feld));
        if (laenge > 0)
            t->setMaxLaenge(laenge);
        if (gross)
            t->setFormat(QStringLiteral("!"));
        return t;
    };
    auto datum = [](QWidget *eltern, const char *name, const char *feld) {
        auto *d = new getdatum(eltern);
        d->setObjectName(QString::fromLatin1(name));
        d->setControlSource(kFuma + u'.' + QLatin1String(feld));
        return d;
    };
    // The length stays 0 because the mask already limits the input.
    auto betragsfeld = [&text](QWidget *eltern, const char *name, const char *feld) {
        geteingabefeld *t = text(eltern, name, feld, 0);
        t->setMaske(QStringLiteral("###,###.## €"));
        return t;
    };
    auto label = [](QWidget *eltern, const QString &t) { return new labfuehrungstext(t, eltern); };
    auto anzeige = [](QWidget *eltern, const char *name) {
        auto *l = new QLabel(eltern);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(100);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // a lookup whose hidden key box is bound to the field of the row
    auto lookup = [this](QWidget *eltern, const char *klasse, const char *name, const char *feld) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), eltern);
        s->setObjectName(QString::fromLatin1(name));
        if (s->schluesselfeld())
            s->schluesselfeld()->setControlSource(kFuma + u'.' + QLatin1String(feld));
        s->setMinimumSize(260, 22);
        s->setMaximumHeight(26);
        // Kept in a list so that Refresh() can bring the lookups to the current row one after the
        // other.
        m_lookups.append({s, QLatin1String(feld)});
        return s;
    };

    // The search box of the base form gives way to getSuchenFuma.
    getcboSuch->hide();
    getcboSuch->setEnabled(false);
    Labfuehrungstext1->hide();

    // ---- above the pages
    getSuchenFuma = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), this);
    getSuchenFuma->setObjectName(QStringLiteral("getSuchenFuma"));
    getSuchenFuma->setEigenschaft(QStringLiteral("fumaalias"), QStringLiteral("fumasuche"));
    getSuchenFuma->setEigenschaft(QStringLiteral("satzart"), cFumaSatzart);
    getSuchenFuma->setMinimumSize(300, 22);
    // Click focus takes the search out of the tab order, so tabbing through the card does not run
    // into the refusal in eventFilter() while changes are pending.
    for (QWidget *w : getSuchenFuma->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::ClickFocus);
    // eventFilter() uses this to refuse the focus while the card has unsaved changes.
    getSuchenFuma->textfeld()->installEventFilter(this);
    // Replaces the click handling of the lookup. Pending changes are settled first, because
    // showing another vehicle leaves the current row; if that fails, no search takes place.
    getSuchenFuma->eigenesKlicken = [this](int modus) {
        if (!geaendertspeichern(true))
            return false;
        const bool gefunden = getSuchenFuma->klassenKlicken(modus);
        // The key has to be read before leeren(), which empties the lookup.
        const QString nr = getSuchenFuma->schluesselLeer() ? QString() : getSuchenFuma->schluesselText();
        // the card stands on the vehicle found; the search text is emptied
        getSuchenFuma->leeren();
        if (gefunden && !nr.trimmed().isEmpty()) {
            // toawkey is also the copy source in Neu(); emptying it keeps a later new row in mode
            // "K" from copying the vehicle the card was opened with.
            ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
            fahrzeugZeigen(nr);
        }
        return gefunden;
    };
    // The lookup only searches and is not bound to the row, so a refresh must not put anything
    // into it.
    getSuchenFuma->eigenesRefresh = [] {};

    txtFuma_nr = text(this, "txtFuma_nr", "fuma_nr", 20, true);
    txtFuma_nr->lKeyFeld = true;
    // Starts disabled; Neu() enables it so that the number of a new row can be typed.
    txtFuma_nr->setEnabled(false);
    cmdTechnDaten = new QPushButton(QStringLiteral("&Techn.Daten"), this);
    cmdTechnDaten->setObjectName(QStringLiteral("cmdTechnDaten"));
    connect(cmdTechnDaten, &QPushButton::clicked, this, [this] { technischeDaten(); });
    txtBez1 = text(this, "txtBez1", "bez1", 50);

    auto *kopf = new QGridLayout;
    kopf->addWidget(label(this, QStringLiteral("Suchen")), 0, 0);
    kopf->addWidget(getSuchenFuma, 0, 1, 1, 2);
    kopf->addWidget(labAendernNeu, 0, 3);
    kopf->addWidget(label(this, QStringLiteral("Inventar-Nr")), 1, 0);
    kopf->addWidget(txtFuma_nr, 1, 1);
    kopf->addWidget(cmdTechnDaten, 1, 2);
    kopf->addWidget(label(this, QStringLiteral("Bezeichnung 1")), 2, 0);
    kopf->addWidget(txtBez1, 2, 1, 1, 3);

    // ---- page 1
    Pageframe1->setTabText(0, QStringLiteral("Allgemein"));
    Pageframe1->setTabText(1, QStringLiteral("Sonstiges"));
    auto *s1 = new QGridLayout(Seite1);
    cboFirm = new getcombobox(Seite1);
    cboFirm->setObjectName(QStringLiteral("cboFirm"));
    cboFirm->setControlSource(kFuma + QStringLiteral(".firm_nr"));
    // The second column has width 0 but is the bound one: the user sees the description while
    // firm_nr is stored. listenFuellen() supplies the columns in this order.
    cboFirm->setSpaltenbreiten(QStringLiteral("200,0"));
    cboFirm->setGebundeneSpalte(2);
    labHuel = label(Seite1, QStringLiteral("HÜL-Nr."));
    txtHuel_nr = text(Seite1, "txtHuel_nr", "huel_nr", 10);
    txtTankkarte = text(Seite1, "txtTankkarte", "tankkarte", 20);
    edtBem = new getmemo(Seite1);
    edtBem->setObjectName(QStringLiteral("edtBem"));
    edtBem->setControlSource(kFuma + QStringLiteral(".bem"));
    labGruppe = label(Seite1, QStringLiteral("FZG-Gruppe"));
    cboFmgp = new getcombobox(Seite1);
    cboFmgp->setObjectName(QStringLiteral("cboFmgp"));
    cboFmgp->setControlSource(kFuma + QStringLiteral(".fmgp_nr"));
    cboFmgp->setSpaltenbreiten(QStringLiteral("200,60"));
    cboFmgp->setGebundeneSpalte(2);
    connect(cboFmgp, &getcombobox::bestaetigt, this, [this] { gruppeGewaehlt(); });

    auto *abrechnung = new QGroupBox(Seite1);
    auto *ga = new QGridLayout(abrechnung);
    ga->addWidget(label(abrechnung, QStringLiteral("INTERN")), 0, 1);
    ga->addWidget(label(abrechnung, QStringLiteral("EXTERN")), 0, 3);
    for (int i = 0; i < 4; ++i) {
        auto *c = new getcombobox(abrechnung);
        c->setObjectName(QStringLiteral("cboVerart%1").arg(i + 1));
        c->setControlSource(kFuma + u'.' + QLatin1String(kVerartFelder[i]));
        c->setSpaltenbreiten(QStringLiteral("110,0"));
        c->setGebundeneSpalte(2);
        c->setWertAlsZahl(true);
        // Pairs of caption and code. The codes 1 to 4 are also the offsets within a group of four
        // rates, see verrechnungssaetzeZeigen().
        c->setWerteliste(QStringLiteral("Pauschal,1,Stundensatz,2,Kilometer,3,Std + KM,4"));
        // The handler counts the lists from 1, the loop from 0.
        connect(c, &getcombobox::bestaetigt, this, [this, i] { verrechnungsartGewaehlt(i + 1); });
        // The temporary byte array lives until the end of this statement, long enough for
        // anzeige() to copy the name into a QString.
        QLabel *l = anzeige(abrechnung, QStringLiteral("labSatz%1").arg(i + 1).toLatin1().constData());
        // Lists 0 and 1 share grid row 1, lists 2 and 3 row 2; the column is 1 for internal and 3
        // for external, with the rate display to its right. For i = 3 this gives row 2, column 3
        // and the display in column 4.
        const int zeile = 1 + i / 2;
        const int spalte = (i % 2) * 2 + 1;
        ga->addWidget(c, zeile, spalte);
        ga->addWidget(l, zeile, spalte + 1);
        cboVerart.append(c);
        labSatz.append(l);
    }
    ga->addWidget(label(abrechnung, QStringLiteral("Abrech.-Art 1")), 1, 0);
    ga->addWidget(label(abrechnung, QStringLiteral("Abrech.-Art 2")), 2, 0);
    labBereitIn = anzeige(abrechnung, "labBereitIn");
    labBereitEx = anzeige(abrechnung, "labBereitEx");
    ga->addWidget(label(abrechnung, QStringLiteral("Bereit.-Satz")), 3, 0);
    ga->addWidget(labBereitIn, 3, 2);
    ga->addWidget(labBereitEx, 3, 4);

    chkNoweb = new getkontroll(Seite1);
    chkNoweb->setObjectName(QStringLiteral("chkNoweb"));
    chkNoweb->setControlSource(kFuma + QStringLiteral(".noweb"));
    chkNoweb->setCaption(QStringLiteral("keine Mobile Datenerfassung"));
    chkNoweb->setToolTip(QStringLiteral("Fahrzeug / Maschine kann nicht über mobile Daternfassung gebucht werden"));
    chkNoweb->setFocusPolicy(Qt::ClickFocus);
    txtAnztage = text(Seite1, "txtAnztage", "anztage", 3);
    txtAnztage->setMaske(QStringLiteral("999"));
    txtAnztage->setToolTip(QStringLiteral("Einsatz Tage / Jahr"));
    txtStdtag = text(Seite1, "txtStdtag", "stdtag", 0);
    txtStdtag->setMaske(QStringLiteral("##.## Std"));
    txtStdtag->setToolTip(QStringLiteral("maximale Einsatzstunden pro Tag"));
    txtStdtag->setFocusPolicy(Qt::ClickFocus);
    // The hours per year are the product of these two fields, so confirming either one
    // recalculates the display.
    for (geteingabefeld *e : {txtAnztage, txtStdtag})
        connect(e, &geteingabefeld::bestaetigt, this, [this] { Refresh(); });
    labStdJahr = anzeige(Seite1, "labStdJahr");
    labStdJahr->setToolTip(QStringLiteral("maximale Einsatzstunden pro Jahr"));
    const QString abgangTip = QStringLiteral("Verkauf / Verschrottung - ab em Datum kann Fahrzeug nicht gebucht werden, "
                                             "Fahrzeug wird beim Jahreswechsel gelöscht");
    datVkdat = datum(Seite1, "datVkdat", "vkdat");
    datVkdat->setToolTip(abgangTip);
    // The date is repeated as text on the second page; the refresh keeps labVkdatText in step with
    // it.
    connect(datVkdat, &geteingabefeld::bestaetigt, this, [this] { Refresh(); });
    getAbam = lookup(Seite1, "suchenabam", "getAbam", "abam_nr");
    getEhst = lookup(Seite1, "suchenhhst", "getEhst", "ehst_nr");
    // Both cost-unit lookups are of the class suchenhhst; the property typ, "E" here and "U"
    // below, tells them apart.
    getEhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("E"));
    getAhst = lookup(Seite1, "suchenhhst", "getAhst", "ahst_nr");
    getAhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    getKost = lookup(Seite1, "suchenkost", "getKost", "kost_nr");
    txtBez2 = text(Seite1, "txtBez2", "bez2", 50);
    txtBez3 = text(Seite1, "txtBez3", "bez3", 50);

    s1->addWidget(label(Seite1, QStringLiteral("Betrieb")), 0, 0);
    s1->addWidget(cboFirm, 0, 1);
    s1->addWidget(labHuel, 0, 2);
    s1->addWidget(txtHuel_nr, 0, 3);
    s1->addWidget(label(Seite1, QStringLiteral("Tankkarte")), 1, 2);
    s1->addWidget(txtTankkarte, 1, 3);
    s1->addWidget(labGruppe, 1, 0);
    s1->addWidget(cboFmgp, 1, 1);
    s1->addWidget(abrechnung, 2, 0, 1, 4);
    s1->addWidget(chkNoweb, 3, 0, 1, 2);
    s1->addWidget(label(Seite1, QStringLiteral("Tage/Jahr")), 4, 0);
    s1->addWidget(txtAnztage, 4, 1);
    s1->addWidget(label(Seite1, QStringLiteral("Std./Tag")), 4, 2);
    s1->addWidget(txtStdtag, 4, 3);
    s1->addWidget(label(Seite1, QStringLiteral("Std./ Jahr")), 5, 0);
    s1->addWidget(labStdJahr, 5, 1);
    auto *labAbgang = label(Seite1, QStringLiteral("Abgang am"));
    labAbgang->setToolTip(abgangTip);
    s1->addWidget(labAbgang, 5, 2);
    s1->addWidget(datVkdat, 5, 3);
    s1->addWidget(new lababam(Seite1), 6, 0);
    s1->addWidget(getAbam, 6, 1, 1, 3);
    s1->addWidget(new labehst(Seite1), 7, 0);
    s1->addWidget(getEhst, 7, 1, 1, 3);
    s1->addWidget(new labuhst(Seite1), 8, 0);
    s1->addWidget(getAhst, 8, 1, 1, 3);
    s1->addWidget(new labkost(Seite1), 9, 0);
    s1->addWidget(getKost, 9, 1, 1, 3);
    s1->addWidget(label(Seite1, QStringLiteral("Bezeichnung 2")), 10, 0);
    s1->addWidget(txtBez2, 10, 1, 1, 3);
    s1->addWidget(label(Seite1, QStringLiteral("Bezeichnung 3")), 11, 0);
    s1->addWidget(txtBez3, 11, 1, 1, 3);
    s1->addWidget(label(Seite1, QStringLiteral("Bemerkung")), 12, 0, Qt::AlignTop);
    s1->addWidget(edtBem, 12, 1, 1, 3);

    // ---- page 2
    auto *s2 = new QGridLayout(Seite2);
    auto rahmen = [&](const char *titel) {
        auto *box = new QGroupBox(QString::fromUtf8(titel), Seite2);
        return std::pair{box, new QGridLayout(box)};
    };
    auto [einkauf, ge] = rahmen(" Einkauf ");
    getLief = lookup(einkauf, "suchenlief", "getLief", "lief_nr");
    ge->addWidget(label(einkauf, QStringLiteral("Lieferant")), 0, 0);
    ge->addWidget(getLief, 0, 1, 1, 3);
    ge->addWidget(label(einkauf, QStringLiteral("erworben am")), 1, 0);
    ge->addWidget(datum(einkauf, "datEkdat", "ekdat"), 1, 1);
    ge->addWidget(label(einkauf, QStringLiteral("Rechnung EK")), 2, 0);
    ge->addWidget(text(einkauf, "txtEkrgnr", "ekrgnr", 20), 2, 1);
    ge->addWidget(label(einkauf, QStringLiteral("EK-Preis")), 2, 2);
    ge->addWidget(betragsfeld(einkauf, "txtEkpreis", "ekpreis_euro"), 2, 3);
    auto [leasing, gl] = rahmen(" Leasing ");
    getLeaslief = lookup(leasing, "suchenlief", "getLeaslief", "leaslief_nr");
    // Points the lookup to its own cursor on lief from the constructor, so a search here does not
    // move the row used by getLief. The insurer and the maintenance firm are handled the same way.
    getLeaslief->setEigenschaft(QStringLiteral("alias"), QStringLiteral("leaslief"));
    gl->addWidget(label(leasing, QStringLiteral("Leasinggeber")), 0, 0);
    gl->addWidget(getLeaslief, 0, 1);
    gl->addWidget(label(leasing, QStringLiteral("Vertrag")), 1, 0);
    gl->addWidget(text(leasing, "txtLeasnr", "leasnr", 20), 1, 1);
    auto [versicherung, gv] = rahmen(" Versicherung ");
    getVerslief = lookup(versicherung, "suchenlief", "getVerslief", "verslief_nr");
    getVerslief->setEigenschaft(QStringLiteral("alias"), QStringLiteral("verslief"));
    gv->addWidget(label(versicherung, QStringLiteral("Versicherer")), 0, 0);
    gv->addWidget(getVerslief, 0, 1);
    gv->addWidget(label(versicherung, QStringLiteral("Versich.-Nr")), 1, 0);
    gv->addWidget(text(versicherung, "txtVersnr", "versnr", 20), 1, 1);
    gv->addWidget(label(versicherung, QStringLiteral("Versich.-Art")), 2, 0);
    gv->addWidget(text(versicherung, "txtVersart", "versart", 30), 2, 1);
    auto [wartung, gw] = rahmen(" Wartung ");
    getWartlief = lookup(wartung, "suchenlief", "getWartlief", "wartlief_nr");
    getWartlief->setEigenschaft(QStringLiteral("alias"), QStringLiteral("wartlief"));
    gw->addWidget(label(wartung, QStringLiteral("Wartungsfirma")), 0, 0);
    gw->addWidget(getWartlief, 0, 1);
    gw->addWidget(label(wartung, QStringLiteral("Vertrag")), 1, 0);
    gw->addWidget(text(wartung, "txtWartnr", "wartnr", 20), 1, 1);
    auto [steuer, gs] = rahmen(" KFZ-Steuer ");
    gs->addWidget(betragsfeld(steuer, "txtSteuerbg", "steuerbg_euro"), 0, 0);
    auto *frei = new getkontroll(steuer);
    frei->setObjectName(QStringLiteral("chkSteuerfrei"));
    frei->setControlSource(kFuma + QStringLiteral(".steuerfrei"));
    frei->setCaption(QStringLiteral("befreit "));
    gs->addWidget(frei, 0, 1);
    gs->addWidget(label(steuer, QStringLiteral("bis")), 0, 2);
    gs->addWidget(datum(steuer, "datSteuerfreibis", "steuerfreibis"), 0, 3);
    auto [verkauf, gk] = rahmen(" Verkauf ");
    getKund = lookup(verkauf, "suchenkund", "getKund", "kund_nr");
    gk->addWidget(new labkund(verkauf), 0, 0);
    gk->addWidget(getKund, 0, 1, 1, 3);
    gk->addWidget(label(verkauf, QStringLiteral("VK-Preis")), 1, 0);
    gk->addWidget(betragsfeld(verkauf, "txtVkpreis", "vkpreis_euro"), 1, 1);
    gk->addWidget(label(verkauf, QStringLiteral("Rechnung VK")), 1, 2);
    gk->addWidget(text(verkauf, "txtVkrgnr", "vkrgnr", 20), 1, 3);
    auto *labAbgang2 = label(verkauf, QStringLiteral("Abgang am"));
    labAbgang2->setToolTip(abgangTip);
    labVkdatText = new QLabel(verkauf);
    labVkdatText->setObjectName(QStringLiteral("labVkdatText"));
    labVkdatText->setToolTip(abgangTip);
    gk->addWidget(labAbgang2, 2, 0);
    gk->addWidget(labVkdatText, 2, 1);
    s2->addWidget(einkauf, 0, 0, 1, 2);
    s2->addWidget(leasing, 1, 0);
    s2->addWidget(versicherung, 1, 1);
    s2->addWidget(wartung, 2, 0);
    s2->addWidget(steuer, 2, 1);
    s2->addWidget(verkauf, 3, 0, 1, 2);
    s2->setRowStretch(4, 1);

    // ---- page 3
    Seite3 = seiteHinzufuegen(QStringLiteral("Seite3"), QStringLiteral("Bild / Anlage"));
    auto *s3 = new QGridLayout(Seite3);
    txtBildpfad = text(Seite3, "txtBildpfad", "bildpfad", 250);
    // Read only, because the path comes from the file dialog in bildWaehlen() and not from typing.
    txtBildpfad->setReadOnly(true);
    cmdBild = new QPushButton(QStringLiteral("..."), Seite3);
    cmdBild->setObjectName(QStringLiteral("cmdBild"));
    connect(cmdBild, &QPushButton::clicked, this, [this] { bildWaehlen(); });
    imgBild = new QLabel(Seite3);
    imgBild->setObjectName(QStringLiteral("imgBild"));
    imgBild->setMinimumSize(320, 240);
    imgBild->setAlignment(Qt::AlignCenter);
    // A QLabel has no double-click signal, so eventFilter() catches the event and opens the
    // viewer.
    imgBild->installEventFilter(this);
    txtAnlage = text(Seite3, "txtAnlage", "anlage", 250);
    txtAnlage->setReadOnly(true);
    cmdAnlage = new QPushButton(QStringLiteral("..."), Seite3);
    cmdAnlage->setObjectName(QStringLiteral("cmdAnlage"));
    connect(cmdAnlage, &QPushButton::clicked, this, [this] { anlageWaehlen(); });
    cmdAnlageOeffnen = new QPushButton(Seite3);
    cmdAnlageOeffnen->setObjectName(QStringLiteral("cmdAnlageOeffnen"));
    cmdAnlageOeffnen->setText(QStringLiteral("Öffnen"));
    cmdAnlageOeffnen->setToolTip(QStringLiteral("Vorschau"));
    connect(cmdAnlageOeffnen, &QPushButton::clicked, this, [this] { anlageOeffnen(); });
    s3->addWidget(label(Seite3, QStringLiteral("Bild")), 0, 0);
    s3->addWidget(txtBildpfad, 0, 1);
    s3->addWidget(cmdBild, 0, 2);
    s3->addWidget(imgBild, 1, 1, 1, 2);
    s3->addWidget(label(Seite3, QStringLiteral("Anlage")), 2, 0);
    s3->addWidget(txtAnlage, 2, 1);
    s3->addWidget(cmdAnlage, 2, 2);
    s3->addWidget(cmdAnlageOeffnen, 2, 3);
    s3->setRowStretch(1, 1);

    auto *aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addWidget(Pageframe1);
    resize(820, 640);
}

// Fills the two lists that are read from tables. Init() calls it before the start of the base
// form, so the entries are there when the controls first show a row.
void stfuma::listenFuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // Runs a query that returns number and description, in that order. A failed query is reported
    // and gives an empty list, so the card still opens.
    auto zeilen = [&](const vz::db::Query &q) {
        QList<QList<QVariant>> out;
        const auto r = sitzung->query(q);
        if (!r) {
            glDatenfehler(r.error());
            return out;
        }
        // Swaps the two columns: a row ("01", "Bauhof ") becomes {"Bauhof", "01"}, which puts the
        // number into the bound second column. The number itself is not trimmed.
        for (const QList<QVariant> &z : r->rows)
            out.append({z.value(1).toString().trimmed(), z.value(0).toString()});
        return out;
    };
    cboFirm->setZeilen(zeilen(vz::db::Query(QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm} ORDER BY \"bez\""))));
    // Only groups of the card's own kind are offered, since a group number is looked up together
    // with satzart.
    cboFmgp->setZeilen(zeilen(vz::db::Query(
        QStringLiteral("SELECT \"fmgp_nr\", \"bez\" FROM {fmgp} WHERE \"satzart\" = ? ORDER BY \"fmgp_nr\""),
        {cFumaSatzart})));
}

// ------------------------------------------------------------ opening

bool stfuma::Init()
{
    // only the rows of the card's kind are visible
    if (cFumaSatzart == QLatin1String("F") || cFumaSatzart == QLatin1String("M")
        || cFumaSatzart == QLatin1String("I")) {
        // The filter covers the search cursor and the groups as well, so neither can offer a row
        // of another kind. It is set before the base form starts; for any other kind the tables
        // stay unfiltered.
        for (const char *alias : {"fuma", "fumateda", "fumasuche", "fmgp"})
            if (vz::db::Cursor *c = cursor(QLatin1String(alias)))
                if (const vz::db::Status s =
                        c->setFilter(vz::db::Condition::eq(QStringLiteral("satzart"), cFumaSatzart));
                    !s) {
                    glDatenfehler(s.error());
                    return false;
                }
    }
    listenFuellen();
    if (!frmstammdatenkartei::Init())
        return false;
    // Remembered for unmodal(), which shows this vehicle in mode "B".
    cFuma_nr = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed();
    artAnwenden();
    return true;
}

// Adapts title, captions and the group list to the kind. Anything other than "M" or "I" is titled
// as vehicles.
void stfuma::artAnwenden()
{
    const QString art = cFumaSatzart;
    setWindowTitle(art == QLatin1String("M")   ? QStringLiteral("Maschinen")
                   : art == QLatin1String("I") ? QStringLiteral("Inventar")
                                               : QStringLiteral("Fahrzeuge"));
    labGruppe->setText(art == QLatin1String("M") ? QStringLiteral("Mas.-Gruppe") : QStringLiteral("FZG-Gruppe"));
    const bool inventar = art == QLatin1String("I");
    labGruppe->setVisible(!inventar);
    cboFmgp->setVisible(!inventar);
    // Being visible is not enough: the group can be changed only in edit status 2.
    cboFmgp->setEnabled(!inventar && nStatus == 2);
    // Stays at Keine when the info table cannot be read or is empty; the label then keeps its
    // usual text.
    vz::Installation installation = vz::Installation::Keine;
    if (const auto sitzung = datensitzung()) {
        const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"plz\" FROM {info}")));
        if (r && !r->rows.isEmpty())
            installation = vz::installationAus(r->rows.front().value(0));
    }
    labHuel->setText(installation == vz::Installation::Haushaltsstellen ? QStringLiteral("AG-Nr.")
                                                                        : QStringLiteral("HÜL-Nr."));
    // the cost centre is always offered on this card
    getKost->setEnabled(true);
    // The lookup itself stays enabled while its inner controls follow the edit status, so outside
    // status 2 the cost centre is shown but cannot be changed.
    getKost->SetAll(QStringLiteral("Enabled"), nStatus == 2);
}

// Picks the first row by stammdatenmodus: "B" shows the vehicle in cFuma_nr, "K" and "N" begin a
// new row, and any other value goes to the first row of the table.
bool stfuma::unmodal()
{
    if (!frmstammdatenkartei::unmodal())
        return false;
    const QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed();
    vz::db::Cursor *c = hauptTabelle();
    if (modus == QLatin1String("B")) {
        // When the vehicle is not found, last() followed by skip(1) moves the cursor behind the
        // last row. onRow() is false there, so the displays come up empty instead of showing a
        // different vehicle.
        if (c && !fahrzeugZeigen(cFuma_nr)) {
            // a vehicle that does not exist: the card shows no row
            if (const vz::db::Status s = c->last(); s.ok() && c->onRow())
                melden(c->skip(1));
            CursorFuellen();
            Refresh();
        }
    } else if (modus == QLatin1String("K") || modus == QLatin1String("N")) {
        Neu();
    } else if (c) {
        melden(c->first());
        CursorFuellen();
        Refresh();
    }
    return true;
}

// Moves the card to a vehicle of its own kind. False means an empty number or no such row, and the
// displays are then left as they were.
bool stfuma::fahrzeugZeigen(const QString &nr)
{
    if (!hauptTabelle() || nr.trimmed().isEmpty())
        return false;
    // The key has to match the layout of the order fuma_1: one character for the kind, then the
    // number in capitals padded to 20. Kind "F" and number "ab12" give "F", "AB12" and 16 blanks,
    // 21 characters in all.
    if (!satzSuchen(QStringLiteral("fuma_1"), cFumaSatzart.left(1) + vz::db::foldUpper(nr.trimmed()).leftJustified(20, u' ')))
        return false;
    CursorFuellen();
    Refresh();
    technischeDatenFreigeben();
    return true;
}

// ------------------------------------------------------------ new record

bool stfuma::Neu()
{
    vz::db::Cursor *c = hauptTabelle();
    // a kind other than vehicle, machine or inventory gets no new row
    if (!c || !QStringList{QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("I")}.contains(cFumaSatzart))
        return false;
    const QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed();
    vz::db::RowValues quelle;
    bool kopie = false;
    // Mode "K" copies an existing vehicle. The source is read with a query of its own before the
    // base form creates the row, so the position of the card's cursor does not matter.
    if (modus == QLatin1String("K")) {
        const QString von = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed();
        if (!von.isEmpty()) {
            const auto r = datensitzung()->query(vz::db::Query(
                QStringLiteral("SELECT * FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"), {cFumaSatzart, von}));
            if (!r)
                glDatenfehler(r.error());
            // If the source is missing or cannot be read, kopie stays false and the new row starts
            // without copied values.
            if (r && !r->rows.isEmpty()) {
                kopie = true;
                const QList<QVariant> &z = r->rows.front();
                for (int i = 0; i < r->fields.size() && i < z.size(); ++i)
                    quelle.insert(r->fields.at(i).name.toLower(), z.at(i));
                // The number is the key of the vehicle and must not be copied; the user has to
                // enter a new one.
                quelle.remove(QStringLiteral("fuma_nr"));
            }
        }
    }
    if (!frmstammdatenkartei::Neu())
        return false;
    // Set only after the base form has created the row, and before Refresh(), which uses it to
    // leave the rates empty and the technical data locked.
    m_neu = true;
    tabelleWaehlen(c->alias());
    vz::db::RowValues werte;
    // Takes over only columns that the card's table knows, and leaves out those beginning with
    // "vz_".
    if (kopie)
        for (auto it = quelle.cbegin(); it != quelle.cend(); ++it)
            if (c->table().field(it.key()) && !it.key().startsWith(QStringLiteral("vz_")))
                werte.insert(it.key(), it.value());
    // Needed without a copy as well: Init() filters the tables on satzart, and the checks and
    // queries of this card look the row up by it.
    werte.insert(QStringLiteral("satzart"), cFumaSatzart);
    melden(c->replace(werte));
    // Technical data belong to a stored vehicle, so the button stays off until the save.
    cmdTechnDaten->setEnabled(false);
    Pageframe1->setCurrentIndex(0);
    CursorFuellen();
    Refresh();
    txtFuma_nr->setEnabled(true);
    txtFuma_nr->setFocus(Qt::OtherFocusReason);
    return true;
}

// ------------------------------------------------------------ displays

void stfuma::Refresh()
{
    // The base form refreshes first; the lookups and the calculated displays follow, since they
    // depend on the current row.
    frmstammdatenkartei::Refresh();
    for (const auto &[s, feld] : m_lookups)
        s->Refresh();
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    const bool inventar = cFumaSatzart == QLatin1String("I");
    // An inventory item has no billing kinds, so its lists stay locked even while the card is
    // being edited.
    for (getcombobox *v : cboVerart)
        v->setEnabled(!inventar && nStatus == 2 && zeile);
    // 0 stands for all four lists together with the two standby rates.
    if (!inventar)
        verrechnungssaetzeZeigen(0);
    // Without a row both factors are 0 and the display reads "0,00 Std".
    const double tage = zeile ? c->value(QStringLiteral("anztage")).toDouble() : 0;
    const double stunden = zeile ? c->value(QStringLiteral("stdtag")).toDouble() : 0;
    // Days per year times hours per day in German notation: 200 days at 8.5 hours show as
    // "1.700,00 Std".
    labStdJahr->setText(QLocale(QLocale::German).toString(tage * stunden, 'f', 2) + QStringLiteral(" Std"));
    const QDate abgang = zeile ? c->value(QStringLiteral("vkdat")).toDate() : QDate();
    labVkdatText->setText(abgang.isValid() ? abgang.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("--.--.----"));
    technischeDatenFreigeben();
}

// Shows the rates that belong to the chosen billing kinds. welche is 0 for everything or 1 to 4
// for a single list, which leaves the other displays untouched.
void stfuma::verrechnungssaetzeZeigen(int welche)
{
    // bhFumavesalesen() is given no session, so the session of the card is made the current one
    // for the length of this method.
    vz::db::CurrentSessionScope eigene(datensitzung());
    const vz::db::Cursor *c = hauptTabelle();
    // A new row has no stored rates yet, so the empty set is used instead of asking the database
    // for an unfinished number.
    const bool zeile = c && c->onRow() && !m_neu;
    const QString nr = zeile ? nummer() : QString();
    // The rates are read for today's date, so the same vehicle can show other amounts on another
    // day.
    const bhFumaSaetze saetze =
        zeile ? bhFumavesalesen(cFumaSatzart, nr, vz::Clock::today()) : bhFumaSaetze{};
    for (int i = 0; i < 4; ++i) {
        if (welche != 0 && welche != i + 1)
            continue;
        const int art = c && c->onRow() ? c->value(QLatin1String(kVerartFelder[i])).toInt() : 0;
        // The lists use the elements 1 to 16 in groups of four: list 3 (i = 2) with kind 2 reads
        // element 8 + 2 = 10. The range check keeps an odd code out of a neighbouring group, as
        // kind 5 in list 1 would read element 5 of list 2. Without a valid kind the amount is 0.
        labSatz.at(i)->setText(vz::kl::betragEuro(art >= 1 && art <= 4 ? saetze.element(kSatzBasis[i] + art) : 0));
    }
    // The standby rates do not depend on a list, so they are redrawn only with the full display.
    if (welche == 0) {
        labBereitIn->setText(vz::kl::betragEuro(saetze.element(17)));
        labBereitEx->setText(vz::kl::betragEuro(saetze.element(18)));
    }
}

// Shows the rate of the list just confirmed and offers its kind to the other lists. liste counts
// from 1, the tables kVerartFelder and kFuellfolge from 0.
void stfuma::verrechnungsartGewaehlt(int liste)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow() || liste < 1 || liste > 4)
        return;
    // Comes before the test for 0, so that clearing a list also clears its displayed rate.
    verrechnungssaetzeZeigen(liste);
    const int art = c->value(QLatin1String(kVerartFelder[liste - 1])).toInt();
    if (art == 0)
        return;
    // Only lists that still hold 0 are filled. If list 2 gets kind 3 while list 1 holds 1 and the
    // others 0, lists 3 and 4 become 3 and list 1 keeps its 1.
    for (const int andere : kFuellfolge[liste - 1])
        if (c->value(QLatin1String(kVerartFelder[andere])).toInt() == 0) {
            cboVerart.at(andere)->wertSchreiben(art);
            verrechnungssaetzeZeigen(andere + 1);
        }
}

// Offers the billing kinds of the chosen vehicle group. After a yes all four are replaced,
// including those already set, unlike the filling in verrechnungsartGewaehlt().
void stfuma::gruppeGewaehlt()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    const QString gruppe = c->value(QStringLiteral("fmgp_nr")).toString().trimmed();
    if (gruppe.isEmpty())
        return;
    if (!glFrageJN(QStringLiteral("Wollen Sie die Werte aus dieser Gruppe übernehmen ?")))
        return;
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"verart1_in\", \"verart1_ex\", \"verart2_in\", \"verart2_ex\" FROM {fmgp} "
                       "WHERE \"satzart\" = ? AND \"fmgp_nr\" = ?"),
        {cFumaSatzart, gruppe}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    vz::db::RowValues werte;
    // The columns of the query stand in the same order as kVerartFelder, so one index serves both
    // sides.
    for (int i = 0; i < 4; ++i)
        werte.insert(QLatin1String(kVerartFelder[i]), r->rows.front().value(i).toInt());
    melden(c->replace(werte));
    Refresh();
}

// Returns the number as stored, without trimming; callers that compare it or pass it to a query
// trim it first. Without a row it is empty.
QString stfuma::nummer() const
{
    const vz::db::Cursor *c = hauptTabelle();
    return c && c->onRow() ? c->value(QStringLiteral("fuma_nr")).toString() : QString();
}

bool stfuma::CursorFuellen()
{
    // the picture of the current row; a path that is missing or no image
    // leaves the frame empty and the path kept
    const vz::db::Cursor *c = hauptTabelle();
    const QString pfad = c && c->onRow() ? c->value(QStringLiteral("bildpfad")).toString().trimmed() : QString();
    imgBild->clear();
    // The frame is shown as soon as a path is entered, even if the file is missing. Without a path
    // it is hidden and takes no double-click.
    imgBild->setVisible(!pfad.isEmpty());
    // isFile() rules out folders as well as missing files before the reader is tried.
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
        QImageReader leser(pfad);
        const QImage bild = leser.read();
        if (!bild.isNull())
            imgBild->setPixmap(QPixmap::fromImage(bild).scaled(imgBild->size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
    }
    return true;
}

// Called after each change of row or status that can affect the button: finding, refreshing,
// saving and discarding.
void stfuma::technischeDatenFreigeben()
{
    const vz::db::Cursor *c = hauptTabelle();
    cmdTechnDaten->setEnabled(cFumaSatzart != QLatin1String("I") && c && c->onRow() && !m_neu);
}

void stfuma::technischeDaten()
{
    const QString nr = nummer().trimmed();
    // The conditions of the button are tested again here, so a call that does not come from the
    // button cannot open the form for an unsaved or missing row.
    if (cFumaSatzart == QLatin1String("I") || m_neu || nr.isEmpty())
        return;
    // s lives until the method returns and so spans the whole time the form is open.
    vz::kl::SatzartSetzen s(::cFumaSatzart, cFumaSatzart);
    // The order of the arguments, kind and then number, has to match the registration of "stfutd"
    // in fahrzeugkarteAnmelden().
    vz::kl::oeffneForm(QStringLiteral("stfutd"), {cFumaSatzart, nr});
}

// ------------------------------------------------------------ picture and attachment

void stfuma::bildWaehlen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow() || nStatus != 2)
        return;
    const QString ordner = ProjektUmgebung().text("BilderPfad").trimmed();
    // A picture folder that is set but does not exist counts as none; the dialog is then given no
    // start folder.
    const QString start = !ordner.isEmpty() && QDir(ordner).exists() ? ordner : QString();
    const QString pfad = glOeffnenDateiWaehlen(this, start, QStringLiteral("Bilder (*.jpg)"), QStringLiteral("Bilder"));
    // The result of the dialog is stored as it comes, so an empty one clears the path in the row.
    melden(c->replace(QStringLiteral("bildpfad"), pfad));
    // The current folder applies to the whole process. Setting it back keeps relative paths
    // elsewhere independent of the folder in which the dialog ended.
    QDir::setCurrent(glPRGPfad());
    // CursorFuellen() loads the new picture and Refresh() shows the new path; neither does the
    // work of the other.
    CursorFuellen();
    Refresh();
}

void stfuma::bildAnsehen()
{
    // The viewer is tested before the picture, so a missing setting is reported even if the row
    // has no path. A missing path ends the method silently.
    const QString betrachter = ProjektUmgebung().text("BildBetrachter").trimmed();
    if (betrachter.isEmpty()) {
        glMeldung(QStringLiteral("Kein Bildbetrachter eingetragen!"));
        return;
    }
    const vz::db::Cursor *c = hauptTabelle();
    const QString pfad = c && c->onRow() ? c->value(QStringLiteral("bildpfad")).toString().trimmed() : QString();
    if (pfad.isEmpty())
        return;
    // The path is a list element of its own, so blanks in it do not split it into several
    // arguments.
    glProgrammStarten(betrachter, {pfad});
}

void stfuma::anlageWaehlen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow() || nStatus != 2)
        return;
    // No start folder and no file filter: the attachment may be of any type.
    const QString pfad = glOeffnenDateiWaehlen(this, QString(), QString(), QString());
    melden(c->replace(QStringLiteral("anlage"), pfad));
    Refresh();
}

void stfuma::anlageOeffnen()
{
    // An empty path and a file that is no longer there get different messages, because the user
    // has to react differently: choose a file, or restore it.
    const vz::db::Cursor *c = hauptTabelle();
    const QString pfad = c && c->onRow() ? c->value(QStringLiteral("anlage")).toString().trimmed() : QString();
    if (pfad.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben noch keine Datei ausgewählt!"));
        return;
    }
    if (!QFileInfo(pfad).isFile()) {
        glMeldung(QStringLiteral("Die Datei existiert nicht!"));
        return;
    }
    // The path is made absolute first, since a file URL built from a relative path would not name
    // a definite file.
    vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}

// ------------------------------------------------------------ checks and saving

bool stfuma::testen()
{
    // The checks run from the base form through the number and the billing kinds to the firm, and
    // the first one that fails reports and ends the test.
    if (!frmstammdatenkartei::testen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    // With no row there is nothing to check, which counts as passed.
    if (!c || !c->onRow())
        return true;
    const QString nr = nummer().trimmed();
    // Only a new row can bring in a number that is already taken. The query reads the stored
    // table, where the buffered new row is not yet included, so any count above 0 belongs to
    // another row.
    if (m_neu) {
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT count(*) FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"), {cFumaSatzart, nr}));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0) {
            glFehler(QStringLiteral("Ein Datensatz mit dieser Nummer ist bereits angelegt !"));
            txtFuma_nr->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Inventory items have no billing kinds. For the other kinds one of the four is enough: 0, 0,
    // 2, 0 passes, four zeros do not.
    if (cFumaSatzart != QLatin1String("I")) {
        bool eine = false;
        for (const char *f : kVerartFelder)
            eine = eine || c->value(QLatin1String(f)).toInt() != 0;
        if (!eine) {
            glFehler(QStringLiteral("Bitte hinterlegen Sie die Verrechnungsarten!"));
            return false;
        }
    }
    if (vz::kl::istLeer(c->value(QStringLiteral("firm_nr")))) {
        glFehler(QStringLiteral("Bitte hinterlegen Sie einen Betrieb für dieses Fahrzeug!"));
        return false;
    }
    return true;
}

// Saves in the order field, checks, technical-data row, table update; a step runs only if the ones
// before it succeeded. On failure the card returns false and leaves m_neu as it was, so a second
// attempt checks the number again.
bool stfuma::Speichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Outside edit status 2 the base form decides; the steps below are meant for a row being
    // edited.
    if (nStatus != 2)
        return frmstammdatenkartei::Speichern();
    tabelleWaehlen(c->alias());
    // Kept aside because m_neu is reset before nachDemSpeichern(), which still has to tell an
    // insert from a change.
    const bool neu = m_neu;
    vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
    // feldspeichern() comes first, so the value still being typed is in the row when testen()
    // reads it. The check point is asked only after both have succeeded.
    bool ok = feldspeichern() && testen() && pruefpunkt("speichern.geprueft");
    // the vehicle's technical-data row joins the same transaction
    if (ok && c->onRow()) {
        if (vz::db::Cursor *td = cursor(QStringLiteral("fumateda"))) {
            const QString art = c->value(QStringLiteral("satzart")).toString();
            const QString nr = c->value(QStringLiteral("fuma_nr")).toString();
            // Remembered because the seek below moves the cursor.
            const qint64 vorher = td->recno();
            vz::db::Result<bool> r = false;
            if (const vz::db::Status o = td->setOrder(QStringLiteral("fumateda_1")); !o)
                r = o.error();
            else
                r = td->seek(art.leftJustified(1, u' ') + nr.leftJustified(20, u' '));
            // Three outcomes follow: an error stops the save, a missing row is appended, and an
            // existing row is left unchanged.
            if (!r) {
                glDatenfehler(r.error());
                ok = false;
            } else if (!*r) {
                // Only the two key columns are filled; the remaining values are entered later in
                // the form for the technical data.
                const vz::db::Status s = td->append({{QStringLiteral("satzart"), art}, {QStringLiteral("fuma_nr"), nr}});
                if (!s) {
                    glDatenfehler(s.error());
                    ok = false;
                }
            } else if (vorher > 0) {
                // Takes the technical-data cursor back to where it stood before the seek. After an
                // append it stays on the new row.
                melden(td->go(vorher));
            }
        }
    }
    if (ok) {
        // Has to be alive while glTableUpdate() runs, as that call itself does not say whose
        // tables it is to write.
        vz::kl::EigeneTabellen eigene(this);
        ok = glTableUpdate();
    }
    vz::ui::transientText().clear();
    if (!ok)
        return false;
    // From here on the row counts as stored, so the follow-up steps and displays treat it like any
    // other vehicle.
    m_neu = false;
    gespeichertAnzeigen();
    // Runs after the data are written; it returns nothing, so trouble in these steps is reported
    // but no longer makes the save fail.
    nachDemSpeichern(neu);
    CursorFuellen();
    Refresh();
    return true;
}

// Carries out what follows a successful save: the offer of an order, the cost centre and the
// vehicle for the web database, and the device lines. The device lines are updated only with
// "Mobil" switched on, for vehicles and machines that have no departure date.
void stfuma::nachDemSpeichern(bool neu)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    const QString nr = nummer().trimmed();
    auftragAnbieten();
    technischeDatenFreigeben();
    const bool mobil = ProjektUmgebung().trimmedFlag("Mobil");
    // the cost centre and the row to the web database
    const QString kost = c->value(QStringLiteral("kost_nr")).toString().trimmed();
    if (vz::db::Cursor *k = cursor(QStringLiteral("kost")); mobil && k && !kost.isEmpty()) {
        // Seeks the cost centre in its own cursor with the number padded to 20. A number that is
        // not found is passed over without a message.
        vz::db::Result<bool> gefunden = false;
        if (const vz::db::Status o = k->setOrder(QStringLiteral("kost_1")); !o)
            gefunden = o.error();
        else
            gefunden = k->seek(kost.leftJustified(20, u' '));
        if (!gefunden) {
            glDatenfehler(gefunden.error());
        } else if (*gefunden) {
            // glPruefeWebdatenbank() is given only names and the key, so the session of the card
            // has to be the current one here.
            vz::db::CurrentSessionScope eigene(datensitzung());
            glPruefeWebdatenbank(QStringLiteral("kost"), QStringLiteral("kost_nr"), kost);
        }
        // Selects the card's table again, since the work on the cost centre may have changed the
        // selection.
        tabelleWaehlen(c->alias());
    }
    // A new row is sent as an insert, an existing one as a change under its key. Either switch,
    // the web order or the mobile flag, is enough to trigger this.
    if (vz::kl::webauftragAn() || mobil)
        vz::kl::webAktualisieren(neu ? vz::kl::webEinfuegen(*c) : vz::kl::webAendern(*c, vz::kl::webSchluessel(*c)));
    // the device lines
    if (mobil && cFumaSatzart != QLatin1String("I") && vz::kl::istLeer(c->value(QStringLiteral("vkdat"))))
        if (const auto sitzung = datensitzung())
            vz::kl::geraetezeilenAktualisieren(*sitzung, kFuma, QStringLiteral("Fahrzeuge"), nr, geraetezeile());
    // Set after each of these follow-ups, whatever the switches say, and again after a deletion.
    ProjektUmgebung().set(QStringLiteral("mobil_exporteinzeln"), QStringLiteral("E Fuma"));
}

// Of the four billing kinds only the first pair, internal and external, goes into the device line.
QString stfuma::geraetezeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    return vz::stap::fahrzeugzeile(nummer(), c->value(QStringLiteral("bez1")).toString(),
                                   c->value(QStringLiteral("bez2")).toString(), c->value(QStringLiteral("satzart")).toString(),
                                   c->value(QStringLiteral("verart1_in")), c->value(QStringLiteral("verart1_ex")));
}

// Offers to create an order for the vehicle just saved. The question comes only if the setting is
// on, the item is not inventory and no order for this kind and number exists; a failed count ends
// the offer as well.
void stfuma::auftragAnbieten()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!ProjektUmgebung().trimmedFlag("FahrzeugGleichAuftrag") || cFumaSatzart == QLatin1String("I"))
        return;
    const QString nr = nummer().trimmed();
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT count(*) FROM {auftkopf} WHERE \"fuma_nr\" = ? AND \"satzart\" = ?"), {nr, cFumaSatzart}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0)
        return;
    projektumgebung &env = ProjektUmgebung();
    const QString frage = QStringLiteral("Wollen Sie ")
                          + (cFumaSatzart == QLatin1String("M") ? QStringLiteral("diese Maschine")
                                                                : QStringLiteral("dieses Fahrzeug"))
                          + QStringLiteral(" gleichzeitig als Auftrag anlegen ?");
    if (!glFrageJN(frage)) {
        // Emptied after a no, so that an order form opened later does not pick up values from an
        // earlier vehicle.
        env.set(QStringLiteral("FahrzeugGleichAuftragFelder"), QString());
        return;
    }
    // Collects what the order takes over. The form is opened by name without arguments, so the
    // values travel as one text in the project environment.
    bhFahrzeugAuftrag a;
    a.satzart = c->text("satzart");
    a.fuma_nr = c->text("fuma_nr");
    a.firm_nr = c->text("firm_nr");
    a.ehst_nr = c->text("ehst_nr");
    a.abam_nr = c->text("abam_nr");
    a.ahst_nr = c->text("ahst_nr");
    a.bez = bhFahrzeugAuftrag::bezeichnung(c->text("bez1"), c->text("bez2"), c->text("bez3"));
    // Has to be set before the form is opened, because that is where the form finds the values.
    env.set(QStringLiteral("FahrzeugGleichAuftragFelder"), a.text());
    vz::kl::oeffneForm(QStringLiteral("auftrag"));
    // no order card took it over: it is not left for the next one
    env.set(QStringLiteral("FahrzeugGleichAuftragFelder"), QString());
}

bool stfuma::Verwerfen()
{
    // Reset before the displays are rebuilt, so the row shown after the discard counts as a stored
    // one and its rates and technical data become available again.
    m_neu = false;
    const bool ok = frmstammdatenkartei::Verwerfen();
    CursorFuellen();
    Refresh();
    technischeDatenFreigeben();
    return ok;
}

// ------------------------------------------------------------ deletion

std::optional<bool> stfuma::buchungenVorhanden(vz::db::Session &s, const QString &nr) const
{
    // One hit is enough, hence LIMIT 1. The answer has three states: true, false, and no value
    // when the table could not be read; callers must not take the last one for "no bookings".
    const auto r = s.query(vz::db::Query(
        QStringLiteral("SELECT 1 FROM {auftfuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ? LIMIT 1"), {cFumaSatzart, nr}));
    if (!r)
        return std::nullopt;
    return !r->rows.isEmpty();
}

// Decides whether the vehicle may be deleted. Bookings refuse it, and so does a failed read, since
// nobody can then say that there are none.
bool stfuma::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    const std::optional<bool> belegt = buchungenVorhanden(*sitzung, nummer().trimmed());
    if (!belegt) {
        glFehler(QStringLiteral("Die Buchungen des Fahrzeugs konnten nicht gelesen werden."));
        return false;
    }
    if (*belegt) {
        glMeldung(kBuchungenText);
        return false;
    }
    return true;
}

// Deletes the vehicle with its dependent rows in one transaction, or changes nothing. The bookings
// are tested again inside that transaction, which closes the gap between LoeschenTesten() and the
// deletion.
bool stfuma::Loeschen()
{
    if (!loeschenBestaetigt(m_neu))
        return false;
    vz::db::Cursor *c = hauptTabelle();
    // Number and kind are copied now, because the web database needs them after the row is gone.
    const QString nr = nummer().trimmed();
    const QString art = cFumaSatzart;
    const auto sitzung = datensitzung();
    tabelleWaehlen(c->alias());
    // the row to show afterwards: the previous one (the first when none)
    const qint64 satz = c->recno();
    // Determined while the row still exists; afterwards its neighbours could no longer be found
    // from it.
    const qint64 danach = satzNachLoeschen();

    // The dependent tables come first and fuma last. Its message is empty, so the last step shows
    // no text of its own.
    const struct {
        const char *tabelle;
        const char *meldung;
    } schritte[] = {
        {"tefm", "Teameinträge werden gelöscht"},       {"fumakost", "Kosten werden gelöscht"},
        {"fumateda", "Technische Daten werden gelöscht"}, {"fumawart", "Wartungen werden gelöscht"},
        {"fumavesa", "Verrechnungssätze werden gelöscht"}, {"fuma", ""},
    };
    QList<vz::kl::Loeschschritt> anweisungen;
    // Each table gets the same statement with the same two values: kind "F" and number "12" delete
    // the rows of tefm with satzart "F" and fuma_nr "12", then those of fumakost, and so on.
    for (const auto &s : schritte)
        anweisungen.append(
            {QString::fromUtf8(s.meldung),
             vz::db::Query(QStringLiteral("DELETE FROM {%1} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?")
                               .arg(QLatin1String(s.tabelle)),
                           {art, nr})});
    vz::kl::Loeschergebnis ergebnis;
    // If the check point says no, the transaction is not started and the untouched result leads
    // into the branch for a deletion that did not happen.
    if (pruefpunkt("loeschen.vorher"))
        ergebnis = vz::kl::loeschenInEinerTransaktion(
            *sitzung, anweisungen,
            // booking lines written meanwhile on another workstation refuse it too
            [this, &nr](vz::db::Session &s) { return buchungenVorhanden(s, nr); },
            [this] { return pruefpunkt("loeschen.geloescht"); });
    // The reasons are tried from the most exact to the most general: bookings, a database error
    // with a number, then the plain message.
    if (!ergebnis.geloescht) {
        // everything stays: the card shows the vehicle and reports why
        if (ergebnis.belegt)
            glMeldung(kBuchungenText);
        else if (ergebnis.fehler && ergebnis.fehler->number != 0)
            glDatenfehler(*ergebnis.fehler);
        else
            glFehler(QStringLiteral("Das Fahrzeug konnte nicht gelöscht werden."));
        // Goes back to the row noted before, because the search for the following row may have
        // moved the cursor.
        melden(c->go(satz));
        CursorFuellen();
        Refresh();
        return false;
    }
    vz::ui::transientText().pause(QStringLiteral("Daten wurden gelöscht"), 1000);
    ProjektUmgebung().set(QStringLiteral("mobil_exporteinzeln"), QStringLiteral("E Fuma"));
    // The web row is removed only after the local deletion has succeeded, and it is identified by
    // the copied kind and number.
    if (vz::kl::webauftragAn())
        vz::kl::webAktualisieren(vz::kl::webLoeschen(kFuma, QList<QVariant>{art, nr}));
    // the card's buffered edits of the vehicle went with it
    geloeschtAnzeigen(danach);
    // Picture and displays are rebuilt for the row now shown.
    CursorFuellen();
    Refresh();
    return true;
}

// ------------------------------------------------------------ search field and keys

bool stfuma::F3SucheEin()
{
    // F3 only sets the focus into the search text, so eventFilter() still refuses it while changes
    // are pending.
    zusatztasteBinden(QKeySequence(Qt::Key_F3),
                      [this] { getSuchenFuma->textfeld()->setFocus(Qt::ShortcutFocusReason); });
    return true;
}

// Handles two events of watched controls itself, entering the search and the double-click on the
// picture, and passes everything else on to the base form.
bool stfuma::eventFilter(QObject *objekt, QEvent *e)
{
    if (getSuchenFuma && objekt == getSuchenFuma->textfeld() && e->type() == QEvent::FocusIn && geaendert()) {
        // while changes are pending the search cannot be entered
        glFehler(QStringLiteral("Sie müssen erst die geänderten Daten speichern !"));
        // Gives up the focus already received; otherwise the user could go on typing into the
        // search. Returning true then ends the handling of the event.
        getSuchenFuma->textfeld()->clearFocus();
        return true;
    }
    if (imgBild && objekt == imgBild && e->type() == QEvent::MouseButtonDblClick) {
        bildAnsehen();
        return true;
    }
    return frmstammdatenkartei::eventFilter(objekt, e);
}

// ------------------------------------------------------------ the table of forms

void fahrzeugkarteAnmelden()
{
    // The card takes no arguments. It reads its kind from the global cFumaSatzart and its mode
    // from the project environment, so both have to be set before the form is opened.
    vz::kl::formAnmelden(QStringLiteral("stfuma"), [](const QVariantList &) {
        // The form is a local object: it exists only while the modal run lasts and is destroyed on
        // return.
        stfuma form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stfutd"), [](const QVariantList &args) {
        // Expects kind and number in this order, as technischeDaten() passes them. A missing
        // argument becomes an empty string, because value() returns an empty QVariant beyond the
        // end of the list.
        stfutd form(args.value(0).toString(), args.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
}
