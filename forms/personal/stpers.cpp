/*
 * Runs the card for one person of the staff table: it builds the bound controls, loads the combo
 * lists, and searches, creates, copies, saves and deletes persons through the card's data session.
 * Controls edit the buffered row of the main cursor, and Speichern checks that row before writing
 * it. What no field holds directly (rates, picture, password mask) is refilled by CursorFuellen
 * after each change of person. m_neu marks an unsaved new row and steers the checks, the displays
 * and the steps after saving. The environment values `toawkey` and `stammdatenmodus` carry the
 * person number and the opening mode between this card and other forms.
 */
#include "forms/personal/stpers.h"
#include "programs/stapelutil/geraeteexport.h"

#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtvorverarbeitung.h"
#include "platform/core/clock.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Serves both as table name and as alias: the control sources are built from it, as in
// "pers.name1", and the buffered writes of the preprocessing name the table with it.
const QString kPers = QStringLiteral("pers");
// Padded with blanks to ten characters; Neu puts it into `ogr1` of a new person that is not a
// copy.
const QString kArb = QStringLiteral("ARB       ");

// The local static is built on the first call and shared by all cards, so a checkpoint set once
// holds for cards opened later too.
vz::kl::Pruefpunkte &pruefpunkte()
{
    static vz::kl::Pruefpunkte punkte;
    return punkte;
}

// The card's main cursor. With table buffering an edit stays in the buffer until Speichern updates
// the table, and Verwerfen can still drop it. It starts in the order pers_3; personZeigen switches
// to pers_1 to seek a number.
vz::db::CursorObject personen()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = kPers;
    c.order = QStringLiteral("pers_3");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

// A step of the data layer whose refusal is only reported.
void melden(const vz::db::Status &s)
{
    if (!s)
        glDatenfehler(s.error());
}

// Decides what counts as not filled in for the mandatory fields, the stored password and the
// leaving date.
bool leer(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // A date variant can be valid while the date in it is not, so the date itself is asked.
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    // Blanks alone count as empty: "   " trims to "" and gives true. A number 0 becomes "0" and
    // counts as filled.
    return v.toString().trimmed().isEmpty();
}

// The rows hanging on a person that its deletion removes, with the message of
// each step, in this order.
struct Tabellenschritt {
    // `tabelle` is set into the braces of the DELETE statement by Loeschen; `meldung` holds UTF-8
    // and has to be converted with fromUtf8 because of its umlauts.
    const char *tabelle;
    const char *meldung;
};
// Holds the dependent tables only. Loeschen appends the staff row itself as the last step, so a
// table added here is still cleared before the person goes.
constexpr Tabellenschritt kLoeschschritte[] = {
    {"zeitwert", "Zeitkonten werden gelöscht"},
    {"zeitperi", "Summenwerte Zeitkonten werden gelöscht"},
    {"zpla", "Sondertage werden gelöscht"},
    {"purl", "Urlaubsdaten werden gelöscht"},
    {"lobe", "Verrechnungssätze werden gelöscht"},
    {"tepe", "Teameinträge werden gelöscht"},
};

} // namespace

// Eight stars whatever the length of the password. The reference stays valid to the end of the
// program, since it points to a static string.
const QString &stpers::passwortMaske()
{
    static const QString maske = QStringLiteral("********");
    return maske;
}

// Replaces the checkpoint for all cards, as the store behind it is shared.
void stpers::setPruefpunkt(Pruefpunkt punkt)
{
    pruefpunkte().setzen(std::move(punkt));
}

// A false answer makes the caller abandon its step: Speichern writes nothing, while
// vorverarbeitung and Loeschen, asked within their transaction, take back what was written.
bool stpers::pruefpunkt(const char *punkt) const
{
    return pruefpunkte().erlaubt(punkt);
}

// Describes all cursors of the card first and then builds the controls, whose control sources
// refer to the alias `pers` that the first cursor provides.
stpers::stpers(QWidget *parent) : frmstammdatenkartei(QStringLiteral("stpers"), parent)
{
    setObjectName(QStringLiteral("stpers"));
    cProgrammname = QStringLiteral("stpers");
    setWindowTitle(QStringLiteral("Personal"));
    DataEnvironment().cursors().append(personen());
    // the hour rates the rate displays read; buffered, not read only: the
    // rate form that a new person's save opens adds its row here, in the
    // card's session, and saves this table alone
    vz::db::CursorObject saetze;
    saetze.name = QStringLiteral("Cursor2");
    saetze.database = vz::db::kDatabaseFile;
    saetze.cursorSource = QStringLiteral("lobe");
    saetze.buffering = vz::db::Buffering::Table;
    DataEnvironment().cursors().append(saetze);
    // what the preprocessing of a new person writes: the second handle on
    // the staff table, the day headers and the time values
    vz::db::CursorObject mtpers;
    mtpers.name = QStringLiteral("Cursor3");
    // The table is already in use under its own name by Cursor1, so this handle needs another
    // alias. Its own position and its order by number leave the card's current row untouched.
    mtpers.alias = QStringLiteral("mtPers");
    mtpers.database = vz::db::kDatabaseFile;
    mtpers.cursorSource = kPers;
    mtpers.order = QStringLiteral("pers_1");
    mtpers.readOnly = true;
    DataEnvironment().cursors().append(mtpers);
    // Both tables are buffered because vorverarbeitung collects the rows of many days and writes
    // them with a single tableUpdate.
    for (const char *tabelle : {"zeit", "zeitwert"}) {
        vz::db::CursorObject z;
        z.name = QStringLiteral("Cursor_") + QLatin1String(tabelle);
        z.database = vz::db::kDatabaseFile;
        z.cursorSource = QLatin1String(tabelle);
        z.buffering = vz::db::Buffering::Table;
        DataEnvironment().cursors().append(z);
    }
    // the lookups of cost centre, budget post and standard order
    for (const char *tabelle : {"kost", "hhst", "auftkopf"}) {
        vz::db::CursorObject z;
        z.name = QStringLiteral("Cursor_") + QLatin1String(tabelle);
        z.database = vz::db::kDatabaseFile;
        z.cursorSource = QLatin1String(tabelle);
        // The order is the table name with "_1" added, so `kost` is opened in the order "kost_1".
        z.order = QLatin1String(tabelle) + QStringLiteral("_1");
        z.readOnly = true;
        DataEnvironment().cursors().append(z);
    }
    InitialSelectedAlias = kPers;
    aufbauen();
}

stpers::~stpers() = default;

// ------------------------------------------------------------ the controls

void stpers::aufbauen()
{
    // Makes a text field. An empty `feld` leaves it unbound, as the search field and the password
    // need it, and a `laenge` of 0 sets no limit, as for the wage field that has a mask instead.
    auto text = [](QWidget *eltern, const char *name, const QString &feld, int laenge, bool gross = false) {
        auto *t = new geteingabefeld(eltern);
        t->setObjectName(QString::fromLatin1(name));
        if (!feld.isEmpty())
            t->setControlSource(kPers + u'.' + feld);
        if (laenge > 0)
            t->setMaxLaenge(laenge);
        if (gross)
            t->setFormat(QStringLiteral("!"));
        return t;
    };
    auto datum = [](QWidget *eltern, const char *name, const QString &feld) {
        auto *d = new getdatum(eltern);
        d->setObjectName(QString::fromLatin1(name));
        d->setControlSource(kPers + u'.' + feld);
        return d;
    };
    // `spalte` counts from 1 and names the column whose value goes into the field. The lists of
    // listenFuellen hold name, then number, so the combos bound to column 2 show a name and store
    // its number; a width of 0 leaves that number out of sight.
    auto combo = [](QWidget *eltern, const char *name, const QString &feld, const QString &breiten, int spalte) {
        auto *c = new getcombobox(eltern);
        c->setObjectName(QString::fromLatin1(name));
        c->setControlSource(kPers + u'.' + feld);
        c->setSpaltenbreiten(breiten);
        c->setGebundeneSpalte(spalte);
        return c;
    };
    auto check = [](QWidget *eltern, const char *name, const QString &feld, const QString &caption) {
        auto *k = new getkontroll(eltern);
        k->setObjectName(QString::fromLatin1(name));
        k->setControlSource(kPers + u'.' + feld);
        k->setCaption(caption);
        return k;
    };
    auto label = [](QWidget *eltern, const QString &t) { return new labfuehrungstext(t, eltern); };

    // the search combo of the base class is not used here
    getcboSuch->hide();
    getcboSuch->setEnabled(false);
    Labfuehrungstext1->hide();

    txtPers_nr = text(this, "txtPers_nr", QStringLiteral("pers_nr"), 10, true);
    txtPers_nr->lKeyFeld = true;
    txtPers_nr->setEnabled(false);
    cboAnrede = combo(this, "cboAnrede", QStringLiteral("anrede"), QStringLiteral("80"), 1);
    cboAnrede->setWerteliste(QStringLiteral("Herr,Frau"));
    txtName1 = text(this, "txtName1", QStringLiteral("name1"), 30);
    txtName2 = text(this, "txtName2", QStringLiteral("name2"), 30);
    getcboOgr3 = combo(this, "getcboOgr3", QStringLiteral("ogr3"), QStringLiteral("200,60"), 2);
    getcboOgr1 = combo(this, "getcboOgr1", QStringLiteral("ogr1"), QStringLiteral("200,0"), 2);
    getcboOgr4 = combo(this, "getcboOgr4", QStringLiteral("ogr4"), QStringLiteral("200,0"), 2);
    // The same three fields are demanded again by testen before a save, so a change here has to be
    // matched there.
    for (getcombobox *c : {getcboOgr3, getcboOgr1, getcboOgr4})
        c->darfleersein = false;
    // An installation can name the cost centre its own way; a text that is missing or blank falls
    // back to the fixed caption.
    const QString kostText = ProjektUmgebung().text("labKost").trimmed();
    labKost = label(this, kostText.isEmpty() ? QStringLiteral("Kostenstelle") : kostText);
    // Binds the key field of the lookup when it has one and its text field otherwise, so that the
    // stored value comes from the part that holds the key.
    const auto nachschlagen = [](QWidget *eltern, const char *klasse, const char *name, const QString &feld) {
        vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), eltern);
        f->setObjectName(QString::fromLatin1(name));
        f->setMinimumSize(200, 24);
        (f->schluesselfeld() ? f->schluesselfeld() : f->textfeld())->setControlSource(kPers + u'.' + feld);
        return f;
    };
    getKost_Nr = nachschlagen(this, "suchenkost", "getKost_Nr", QStringLiteral("kost_nr"));
    // always editable here, whatever setting `Kost` says
    getKost_Nr->SetAll(QStringLiteral("Enabled"), true);
    const QString hhstText = ProjektUmgebung().text("labUhst").trimmed();
    labHhst = label(this, hhstText.isEmpty() ? QStringLiteral("Ausgabe-Hhst.") : hhstText);
    gethhst_nr = nachschlagen(this, "suchenhhst", "gethhst_nr", QStringLiteral("ahst_nr"));
    gethhst_nr->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    labZEKey = label(this, QStringLiteral("Lohn Nr."));
    getZEKey = text(this, "getZEKey", QStringLiteral("zekey"), 20, true);
    getZEKey->setToolTip(QStringLiteral("Personalnummer für Lohn"));
    getSuchenPers = text(this, "getSuchenPers", QString(), 30, true);
    // Leaves the field out of the tab sequence: it is entered by mouse or by F3, and tabbing
    // through the card does not start a search.
    getSuchenPers->setFocusPolicy(Qt::ClickFocus);
    // Routes focus and key events of the field through eventFilter, which starts the search on
    // Enter and bars the field while changes are pending.
    getSuchenPers->installEventFilter(this);
    butSuchenPers = new cmdbutton(this);
    butSuchenPers->setObjectName(QStringLiteral("butSuchenPers"));
    butSuchenPers->setCaption(QStringLiteral("..."));
    butSuchenPers->setToolTip(QStringLiteral("Personen nach Nummer (rechte Maustaste: nach Name)"));
    // Without a focus policy a click on the button leaves the focus where it is, so it causes no
    // focus change of its own before suchen runs.
    butSuchenPers->setFocusPolicy(Qt::NoFocus);
    butSuchenPers->setFixedWidth(26);
    // A left click asks for mode 3, the list by number, a right click for mode 4, the list by
    // name.
    butSuchenPers->setClick([this](bool rechts) { suchen(rechts ? 4 : 3); });
    butSuchenPers->setRightClick([this] { suchen(4); });

    auto *kopf = new QGridLayout;
    kopf->addWidget(label(this, QStringLiteral("Personal-Nr.")), 0, 0);
    kopf->addWidget(txtPers_nr, 0, 1);
    kopf->addWidget(label(this, QStringLiteral("Suchen")), 0, 2);
    auto *suche = new QHBoxLayout;
    suche->setContentsMargins(0, 0, 0, 0);
    suche->addWidget(getSuchenPers);
    suche->addWidget(butSuchenPers);
    kopf->addLayout(suche, 0, 3);
    kopf->addWidget(labAendernNeu, 0, 4);
    kopf->addWidget(label(this, QStringLiteral("Anrede")), 1, 0);
    kopf->addWidget(cboAnrede, 1, 1);
    kopf->addWidget(label(this, QStringLiteral("Name 1")), 2, 0);
    kopf->addWidget(txtName1, 2, 1);
    kopf->addWidget(label(this, QStringLiteral("Name 2")), 2, 2);
    kopf->addWidget(txtName2, 2, 3);
    kopf->addWidget(label(this, QStringLiteral("Betrieb")), 3, 0);
    kopf->addWidget(getcboOgr3, 3, 1);
    kopf->addWidget(label(this, QStringLiteral("Lohnart - Grp.")), 3, 2);
    kopf->addWidget(getcboOgr1, 3, 3);
    kopf->addWidget(label(this, QStringLiteral("Verr.-Satz-Grp.")), 4, 0);
    kopf->addWidget(getcboOgr4, 4, 1);
    kopf->addWidget(labKost, 4, 2);
    kopf->addWidget(getKost_Nr, 4, 3);
    kopf->addWidget(labHhst, 5, 2);
    kopf->addWidget(gethhst_nr, 5, 3);
    kopf->addWidget(labZEKey, 5, 0);
    kopf->addWidget(getZEKey, 5, 1);
    // The budget post starts hidden and disabled in row 5. installationsvarianten brings it up in
    // place of the cost centre where the installation works with budget posts.
    labHhst->hide();
    gethhst_nr->hide();
    gethhst_nr->setEnabled(false);

    // ---- page 1
    Pageframe1->setTabText(0, QStringLiteral("Allgemein"));
    Pageframe1->setTabText(1, QStringLiteral("Weiteres"));
    auto *s1 = new QGridLayout(Seite1);
    auto *anschrift = new QGroupBox(QStringLiteral(" Anschrift "), Seite1);
    auto *ga = new QGridLayout(anschrift);
    txtStrasse = text(anschrift, "txtStrasse", QStringLiteral("strasse"), 30);
    txtPlz = text(anschrift, "txtPlz", QStringLiteral("plz"), 5);
    txtPlz->setMaske(QStringLiteral("99999"));
    txtOrt = text(anschrift, "txtOrt", QStringLiteral("ort"), 30);
    txtOrtsteil = text(anschrift, "txtOrtsteil", QStringLiteral("ortsteil"), 30);
    ga->addWidget(label(anschrift, QStringLiteral("Straße")), 0, 0);
    ga->addWidget(txtStrasse, 0, 1, 1, 2);
    ga->addWidget(label(anschrift, QStringLiteral("PLZ / Ort")), 1, 0);
    ga->addWidget(txtPlz, 1, 1);
    ga->addWidget(txtOrt, 1, 2);
    ga->addWidget(label(anschrift, QStringLiteral("Ortsteil")), 2, 0);
    ga->addWidget(txtOrtsteil, 2, 1, 1, 2);
    auto *telefon = new QGroupBox(QStringLiteral(" Telefon "), Seite1);
    auto *gt = new QGridLayout(telefon);
    txtTel1 = text(telefon, "txtTel1", QStringLiteral("tel1"), 20);
    txtTel2 = text(telefon, "txtTel2", QStringLiteral("tel2"), 20);
    txtFax = text(telefon, "txtFax", QStringLiteral("fax"), 20);
    gt->addWidget(label(telefon, QStringLiteral("Tel. dienstl.")), 0, 0);
    gt->addWidget(txtTel1, 0, 1);
    gt->addWidget(label(telefon, QStringLiteral("Tel. privat")), 1, 0);
    gt->addWidget(txtTel2, 1, 1);
    gt->addWidget(label(telefon, QStringLiteral("Handy")), 2, 0);
    gt->addWidget(txtFax, 2, 1);
    auto *daten = new QGroupBox(QStringLiteral(" Daten  "), Seite1);
    auto *gd = new QGridLayout(daten);
    getEindat = datum(daten, "getEindat", QStringLiteral("eindat"));
    getAusdat = datum(daten, "getAusdat", QStringLiteral("ausdat"));
    getGebdat = datum(daten, "getGebdat", QStringLiteral("gebdat"));
    gd->addWidget(label(daten, QStringLiteral("Eintrittsdatum")), 0, 0);
    gd->addWidget(getEindat, 0, 1);
    gd->addWidget(label(daten, QStringLiteral("Austrittsdatum")), 1, 0);
    gd->addWidget(getAusdat, 1, 1);
    gd->addWidget(label(daten, QStringLiteral("Geb.Datum")), 2, 0);
    gd->addWidget(getGebdat, 2, 1);
    auto *modelle = new QGroupBox(QStringLiteral(" Zeitmodelle "), Seite1);
    auto *gm = new QGridLayout(modelle);
    // These three pairs are bound to the same fields as the first three rows of page 3: for i = 2
    // both places edit `pzmod_nr2` and its date `pzmod_nr2d`. The Refresh on a tab change brings
    // the other page up to date.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        // The helper takes a plain character pointer as name, so it gets an empty one here and the
        // numbered name is set right after.
        auto *c = combo(modelle, "", QStringLiteral("pzmod_nr") + n, QStringLiteral("200,0"), 2);
        c->setObjectName(QStringLiteral("cboModellAllgemein") + n);
        auto *d = datum(modelle, "", QStringLiteral("pzmod_nr%1d").arg(i));
        d->setObjectName(QStringLiteral("datModellAllgemein") + n);
        gm->addWidget(c, i - 1, 0);
        gm->addWidget(label(modelle, QStringLiteral("gilt ab")), i - 1, 1);
        gm->addWidget(d, i - 1, 2);
        cboModellAllgemein.append(c);
        datModellAllgemein.append(d);
    }
    auto *saetze = new QGroupBox(QStringLiteral(" Verrechnungssatz "), Seite1);
    auto *gs = new QGridLayout(saetze);
    // The three rate labels have no control source; CursorFuellen writes them for the current
    // person.
    labIntern1 = new QLabel(saetze);
    labIntern1->setObjectName(QStringLiteral("labIntern1"));
    labIntern2 = new QLabel(saetze);
    labIntern2->setObjectName(QStringLiteral("labIntern2"));
    labExtern = new QLabel(saetze);
    labExtern->setObjectName(QStringLiteral("labExtern"));
    gs->addWidget(label(saetze, QStringLiteral("  Intern -1   ")), 0, 0);
    gs->addWidget(labIntern1, 0, 1);
    gs->addWidget(label(saetze, QStringLiteral("  Intern -2   ")), 1, 0);
    gs->addWidget(labIntern2, 1, 1);
    gs->addWidget(label(saetze, QStringLiteral("  EXTERN   ")), 2, 0);
    gs->addWidget(labExtern, 2, 1);
    auto *lohn = new QGroupBox(QStringLiteral(" Mittellohn"), Seite1);
    auto *gl = new QGridLayout(lohn);
    getMittellohn = text(lohn, "getMittellohn", QStringLiteral("emittellohn"), 0);
    getMittellohn->setMaske(QStringLiteral("###,###.## €"));
    gl->addWidget(getMittellohn, 0, 0);
    auto *kennz = new QGroupBox(QStringLiteral(" Kennzeichen "), Seite1);
    auto *gk = new QGridLayout(kennz);
    chkSaisonma = check(kennz, "chkSaisonma", QStringLiteral("saisonma"), QStringLiteral("Saisonarbeiter "));
    chkSaisonma->setToolTip(QStringLiteral("Saisonmitarbeiter werden beim Jahresabschluss nicht gelöscht. Auch "
                                           "wenn ein Austrittsdatum eingetragen ist."));
    gk->addWidget(chkSaisonma, 0, 0);
    s1->addWidget(anschrift, 0, 0);
    s1->addWidget(telefon, 0, 1);
    s1->addWidget(daten, 1, 0);
    s1->addWidget(modelle, 1, 1);
    s1->addWidget(saetze, 2, 0);
    s1->addWidget(lohn, 2, 1);
    s1->addWidget(kennz, 3, 0);

    // ---- page 2
    auto *s2 = new QGridLayout(Seite2);
    txtLehrberuf = text(Seite2, "txtLehrberuf", QStringLiteral("lehrberuf"), 30);
    txtAusberuf = text(Seite2, "txtAusberuf", QStringLiteral("ausberuf"), 30);
    txtKfzklassen = text(Seite2, "txtKfzklassen", QStringLiteral("kfzklassen"), 50);
    chkKfzberechtigt = check(Seite2, "chkKfzberechtigt", QStringLiteral("kfzberecht"), QStringLiteral("Kfz berechtigt"));
    edtText = new getmemo(Seite2);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setControlSource(QStringLiteral("pers.text"));
    imgBild = new QLabel(Seite2);
    imgBild->setObjectName(QStringLiteral("imgBild"));
    imgBild->setScaledContents(true);
    imgBild->setMinimumSize(120, 150);
    butBild = new cmdbutton(Seite2);
    butBild->setObjectName(QStringLiteral("butBild"));
    butBild->setCaption(QStringLiteral("..."));
    butBild->setFixedWidth(26);
    butBild->setToolTip(QStringLiteral("Bild auswählen"));
    butBild->setClick([this](bool) { bildWaehlen(); });
    // Deliberately unbound: the stored password never reaches the control by itself.
    // passwortZeigen puts the mask in, and Speichern moves a typed text into the row.
    getPasswort = text(Seite2, "getPasswort", QString(), 10, true);
    getPasswort->setEchoMode(QLineEdit::Password);
    // textEdited is sent for the user's own input only and not when the program sets the text, so
    // showing the mask does not count as typing.
    connect(getPasswort, &QLineEdit::textEdited, this, [this] { m_passwortGetippt = true; });
    getPzekey = text(Seite2, "getPzekey", QStringLiteral("pzekey"), 13);
    getPzekey->setMaske(QStringLiteral("9999999999999"));
    getID = text(Seite2, "getID", QStringLiteral("id"), 4);
    getID->setMaske(QStringLiteral("9999"));
    getctrlNoWeb = check(Seite2, "getctrlNoWeb", QStringLiteral("noweb"), QStringLiteral("keine Mobile Datenerfassung"));
    getctrlNoWeb->setToolTip(QStringLiteral("Mitarbeiter kann nicht über Mobile Datnerfassung gebucht werden"));
    Suchenauftragneu1 = nachschlagen(Seite2, "suchenauftragneu", "Suchenauftragneu1", QStringLiteral("auft_nr"));
    s2->addWidget(label(Seite2, QStringLiteral("Erlernter Beruf")), 0, 0);
    s2->addWidget(txtLehrberuf, 0, 1);
    s2->addWidget(label(Seite2, QStringLiteral("Ausgeübter Beruf")), 1, 0);
    s2->addWidget(txtAusberuf, 1, 1);
    s2->addWidget(label(Seite2, QStringLiteral("Führerschein Klassen")), 2, 0);
    s2->addWidget(txtKfzklassen, 2, 1);
    s2->addWidget(chkKfzberechtigt, 3, 1);
    s2->addWidget(label(Seite2, QStringLiteral(" Bemerkung ")), 4, 0);
    s2->addWidget(edtText, 4, 1);
    s2->addWidget(imgBild, 0, 2, 5, 1);
    s2->addWidget(butBild, 5, 2, Qt::AlignLeft);
    s2->addWidget(label(Seite2, QStringLiteral("Passwort")), 5, 0);
    s2->addWidget(getPasswort, 5, 1);
    s2->addWidget(label(Seite2, QStringLiteral("ZE Ausweisnummer")), 6, 0);
    s2->addWidget(getPzekey, 6, 1);
    s2->addWidget(label(Seite2, QStringLiteral("Term. ID")), 7, 0);
    s2->addWidget(getID, 7, 1);
    s2->addWidget(getctrlNoWeb, 8, 1);
    s2->addWidget(label(Seite2, QStringLiteral("Standard Auftrag")), 9, 0);
    s2->addWidget(Suchenauftragneu1, 9, 1);

    // ---- page 3
    Seite3 = seiteHinzufuegen(QStringLiteral("Seite3"), QStringLiteral("Zeitmodelle"));
    auto *s3 = new QGridLayout(Seite3);
    // Row i holds model i with its start date: i = 12 binds `pzmod_nr12` and `pzmod_nr12d` in grid
    // row 11. Both lists are filled in this order, so index i - 1 is model i.
    for (int i = 1; i <= 12; ++i) {
        const QString n = QString::number(i);
        auto *c = combo(Seite3, "", QStringLiteral("pzmod_nr") + n, QStringLiteral("200,0"), 2);
        c->setObjectName(QStringLiteral("cboModell") + n);
        auto *d = datum(Seite3, "", QStringLiteral("pzmod_nr%1d").arg(i));
        d->setObjectName(QStringLiteral("datModell") + n);
        s3->addWidget(label(Seite3, n + u'.'), i - 1, 0);
        s3->addWidget(c, i - 1, 1);
        s3->addWidget(label(Seite3, QStringLiteral("gilt ab")), i - 1, 2);
        s3->addWidget(d, i - 1, 3);
        cboModell.append(c);
        datModell.append(d);
    }

    // ---- page 4
    Seite4 = seiteHinzufuegen(QStringLiteral("Seite4"), QStringLiteral("Sonstiges"));
    auto *s4 = new QVBoxLayout(Seite4);
    edtChefinfo = new getmemo(Seite4);
    edtChefinfo->setObjectName(QStringLiteral("edtChefinfo"));
    edtChefinfo->setControlSource(QStringLiteral("pers.chefinfo"));
    s4->addWidget(edtChefinfo);

    // the pages "Allgemein" and "Zeitmodelle" show the record as it is now
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int) { Refresh(); });

    // The header grid has to stay the first item of this vertical layout: installationsvarianten
    // fetches it with itemAt(0) to move the budget post.
    auto *aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addWidget(Pageframe1);
    resize(760, 560);
}

// Loads the choices of the combos once, from the card's session. Without a session the lists stay
// as they are.
void stpers::listenFuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // Runs one query and turns its two columns into combo rows. A failed query is reported and
    // gives an empty list, so the remaining lists are still filled.
    auto zeilen = [&](const QString &sql, bool nameZuerst) {
        QList<QList<QVariant>> out;
        const auto r = sitzung->query(vz::db::Query(sql));
        if (!r) {
            glDatenfehler(r.error());
            return out;
        }
        for (const QList<QVariant> &z : r->rows) {
            // The number is kept with its trailing blanks, so that it equals the key as stored,
            // while the name is trimmed for display. A row ("01  ", "Nord   ") becomes {"Nord",
            // "01  "}.
            const QString nr = z.value(0).toString();
            const QString name = z.value(1).toString().trimmed();
            if (nameZuerst)
                out.append({name, nr});
            else
                out.append({nr, name});
        }
        return out;
    };
    const auto firmen = zeilen(QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm} ORDER BY \"firm_nr\""), true);
    getcboOgr3->setZeilen(firmen);
    getcboOgr1->setZeilen(zeilen(QStringLiteral("SELECT \"pegp_nr\", \"bez\" FROM {pegp} ORDER BY \"bez\""), true));
    getcboOgr4->setZeilen(zeilen(QStringLiteral("SELECT \"logp_nr\", \"bez\" FROM {logp} ORDER BY \"bez\""), true));
    // One read serves all fifteen model combos, three on page 1 and twelve on page 3.
    const auto modelle = zeilen(QStringLiteral("SELECT \"zmod_nr\", \"bez\" FROM {zmod} ORDER BY \"zmod_nr\""), true);
    for (getcombobox *c : cboModellAllgemein)
        c->setZeilen(modelle);
    for (getcombobox *c : cboModell)
        c->setZeilen(modelle);
}

// Adapts the finished controls to the installation, which is derived from the postal code in the
// `info` table. Init calls it after the base class has opened the card.
void stpers::installationsvarianten()
{
    using vz::Installation;
    // Stays at Keine when there is no session, the query fails or the table has no row; the card
    // then appears in its general form.
    Installation installation = Installation::Keine;
    if (const auto sitzung = datensitzung()) {
        const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"plz\" FROM {info}")));
        if (r && !r->rows.isEmpty())
            installation = vz::installationAus(r->rows.front().value(0));
    }
    // removeTab takes the page off the tab bar but does not delete it, so Seite4 and its memo
    // remain valid objects. The page is hidden as well, since it would otherwise have no tab to
    // belong to.
    if (!ProjektUmgebung().trimmedFlag("stpersSonstigesAnzeigen")) {
        const int i = Pageframe1->indexOf(Seite4);
        if (i >= 0)
            Pageframe1->removeTab(i);
        Seite4->hide();
    }
    if (installation == Installation::PersonalZeSchluessel) {
        labZEKey->show();
        getZEKey->show();
        getZEKey->setEnabled(true);
    }
    // Any value other than "99", including none, locks badge number, password and terminal ID.
    // They stay visible but cannot be edited.
    if (ProjektUmgebung().text("ZESS").trimmed() != QLatin1String("99")) {
        getPzekey->setEnabled(false);
        getPasswort->setEnabled(false);
        getID->setEnabled(false);
    }
    // Cost centre and budget post exclude each other: the one not used is hidden and also
    // disabled.
    if (installation == Installation::Haushaltsstellen) {
        labKost->hide();
        getKost_Nr->hide();
        getKost_Nr->setEnabled(false);
        labHhst->show();
        gethhst_nr->show();
        gethhst_nr->setEnabled(true);
        // Walks from the card's layout to the header grid; both casts guard against a layout that
        // is built differently, in which case the pair stays in row 5.
        if (auto *raster = qobject_cast<QVBoxLayout *>(layout()))
            if (auto *kopf = qobject_cast<QGridLayout *>(raster->itemAt(0)->layout())) {
                // Adding a widget that the grid already holds moves it, here from row 5 to row 4,
                // where the hidden cost centre leaves the place free.
                kopf->addWidget(labHhst, 4, 2);
                kopf->addWidget(gethhst_nr, 4, 3);
            }
        // The tab sequence follows the move: the budget post comes straight after the rate group,
        // as the cost centre stood there before.
        setTabOrder(getcboOgr4, gethhst_nr);
    } else {
        labHhst->hide();
        gethhst_nr->hide();
        gethhst_nr->setEnabled(false);
    }
}

// ------------------------------------------------------------ opening

bool stpers::Init()
{
    // The lists are loaded ahead of the base class's Init, so that the combos already have their
    // rows when it goes on with the card.
    if (datensitzung())
        listenFuellen();
    if (!frmstammdatenkartei::Init())
        return false;
    // Keeps the number handed over by the caller, because `toawkey` is cleared and reused later.
    // unmodal shows this person, and Neu copies it in mode "K".
    kopiepers_nr = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed();
    installationsvarianten();
    return true;
}

// Chooses the first record by the mode: "B" shows the person handed over, "K" and "N" begin a new
// one, and any other mode starts with the first person in the cursor's order.
bool stpers::unmodal()
{
    if (!frmstammdatenkartei::unmodal())
        return false;
    const QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed();
    vz::db::Cursor *c = hauptTabelle();
    if (modus == QLatin1String("B")) {
        // personZeigen also returns false for an empty number, so mode "B" without a person ends
        // in the same state as with an unknown one.
        if (c && !personZeigen(kopiepers_nr)) {
            // a person that does not exist: the card stands behind the last one
            if (const vz::db::Status s = c->last(); s.ok() && c->onRow())
                melden(c->skip(1));
            // With no person on the card there is nothing to browse from, delete or copy, so these
            // three are switched off before Refresh.
            lNavButton = false;
            lLoeschenButton = false;
            lKopierenButton = false;
            CursorFuellen();
            Refresh();
        }
        // The number is used up at this point; kopiepers_nr still holds it for the card itself.
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    } else if (modus == QLatin1String("K") || modus == QLatin1String("N")) {
        Neu();
    } else if (c) {
        if (const vz::db::Status s = c->first(); !s)
            glDatenfehler(s.error());
        CursorFuellen();
        Refresh();
    }
    return true;
}

// Moves the card to the person with this number and returns whether it exists. Blank input returns
// false without touching the cursor. After a hit the cursor remains in the order pers_1.
bool stpers::personZeigen(const QString &nr)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || nr.trimmed().isEmpty())
        return false;
    tabelleWaehlen(c->alias());
    // Position and order are noted before setOrder and seek change them, since both are needed to
    // go back after a miss.
    const qint64 vorher = c->recno();
    const QString ordnungVorher = c->order();
    vz::db::Status s = c->setOrder(QStringLiteral("pers_1"));
    bool gefunden = false;
    if (s.ok()) {
        // The key is compared at its full width of ten: "4711" is sought as "4711" followed by six
        // blanks. A longer input is not cut off, as leftJustified only fills up.
        const auto r = c->seek(nr.trimmed().leftJustified(10, u' '));
        if (!r)
            s = r.error();
        else
            gefunden = *r;
    }
    if (!s.ok())
        glDatenfehler(s.error());
    if (!gefunden) {
        // nothing found: the card stays on its person and in its order
        if (c->order() != ordnungVorher)
            melden(c->setOrder(ordnungVorher));
        // A record number of 0 or less means there was no row to return to.
        if (vorher > 0)
            melden(c->go(vorher));
        return false;
    }
    CursorFuellen();
    Refresh();
    return true;
}

// ------------------------------------------------------------ the derived displays

QString stpers::nummer() const
{
    // Returns the number as stored, with any padding, and an empty text when the cursor stands on
    // no row. Callers trim it where they compare or log.
    const vz::db::Cursor *c = hauptTabelle();
    return c && c->onRow() ? c->value(QStringLiteral("pers_nr")).toString() : QString();
}

// The two names for the log, joined by a comma without a blank: "Muster  " and "Eva" give
// "Muster,Eva".
QString stpers::logname() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    return c->value(QStringLiteral("name1")).toString().trimmed() + u','
           + c->value(QStringLiteral("name2")).toString().trimmed();
}

void stpers::passwortZeigen()
{
    const vz::db::Cursor *c = hauptTabelle();
    // A new row counts as having no password until it is saved, so the mask appears only for a
    // stored person.
    const bool gesetzt = c && c->onRow() && !m_neu && !leer(c->value(QStringLiteral("persinfpw")));
    // never the stored text, nor its length
    getPasswort->setWert(gesetzt ? passwortMaske() : QString());
    // Reset together with the display. If it stayed true, the next save would take the stars of
    // the mask for a typed password and store them.
    m_passwortGetippt = false;
}

// Refills what is derived from the current person: the rates, the picture and the password mask.
// It has to follow each move, save, delete or new record, because none of these displays is bound
// to a field.
bool stpers::CursorFuellen()
{
    // the rates are read in the card's own tables, also before it is active
    vz::db::CurrentSessionScope eigene(datensitzung());
    const vz::db::Cursor *c = hauptTabelle();
    // For a new or missing row the rates are not looked up, and the labels are written from empty
    // sets, so no amounts of the previous person remain.
    const bool person = c && c->onRow() && !m_neu;
    const QString nr = person ? nummer() : QString();
    // Taken once, so that both rate lookups work with the same day even around midnight.
    const QDate heute = vz::Clock::today();
    const bhStdSaetze saetze = person ? bhStdSatzWerte(nr, heute) : bhStdSaetze{};
    // The second lookup differs by its last argument and supplies only the "Intern -2" rate;
    // "EXTERN" comes from the first one.
    const bhStdSaetze zwei = person ? bhStdSatzWerte(nr, heute, true) : bhStdSaetze{};
    labIntern1->setText(vz::kl::betragEuro(saetze.intern));
    labIntern2->setText(vz::kl::betragEuro(zwei.intern));
    labExtern->setText(vz::kl::betragEuro(saetze.extern_));
    bildZeigen();
    passwortZeigen();
    return true;
}

void stpers::bildZeigen()
{
    // a path that is missing or no image leaves the frame empty and the path
    // kept
    const vz::db::Cursor *c = hauptTabelle();
    // Emptied before anything is tested, so each early way out leaves a blank frame and not the
    // picture of the person shown before.
    imgBild->clear();
    const QString pfad = c && c->onRow() ? c->value(QStringLiteral("bildpfad")).toString().trimmed() : QString();
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
        QImageReader leser(pfad);
        // read returns a null image when the file cannot be decoded, which is why the result is
        // tested before it is shown.
        const QImage bild = leser.read();
        if (!bild.isNull())
            imgBild->setPixmap(QPixmap::fromImage(bild));
    }
}

// Puts the chosen path into the buffered row and shows the picture at once. As with the other
// fields, it reaches the table only with Speichern.
void stpers::bildWaehlen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    // the dialog opens in the pictures folder when it exists
    const QString ordner = ProjektUmgebung().text("BilderPfad").trimmed();
    const QString pfad = glOeffnenDateiWaehlen(this, !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : QString(),
                                               QStringLiteral("Bilder (*.jpg *.JPG *.jpeg)"), QStringLiteral("Bilder"));
    if (const vz::db::Status s = c->replace(QStringLiteral("bildpfad"), pfad); !s) {
        glDatenfehler(s.error());
        return;
    }
    bildZeigen();
    imgBild->show();
    Refresh();
}

// ------------------------------------------------------------ new record

bool stpers::Neu()
{
    // Pending edits of the current person are settled first; when that fails or is refused, no new
    // record is begun.
    if (!geaendertspeichern())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed();
    vz::db::RowValues quelle;
    bool kopie = false;
    // The source row is read before the base class adds the new one, so that a person that cannot
    // be read still allows a change to mode "N" in time.
    if (modus == QLatin1String("K")) {
        const auto sitzung = datensitzung();
        const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT * FROM {pers} WHERE \"pers_nr\" = ?"),
                                                    {kopiepers_nr.trimmed()}));
        if (!r)
            glDatenfehler(r.error());
        if (r && !r->rows.isEmpty()) {
            kopie = true;
            const QList<QVariant> &z = r->rows.front();
            // Field names are put in lower case so that the removals below find them in whatever
            // case the database returns them. The loop stops at the shorter of the two lists.
            for (int i = 0; i < r->fields.size() && i < z.size(); ++i)
                quelle.insert(r->fields.at(i).name.toLower(), z.at(i));
            // The number is the key and has to be entered afresh; testen refuses one that already
            // exists.
            quelle.remove(QStringLiteral("pers_nr"));
            // a copy gets no password
            quelle.remove(QStringLiteral("persinfpw"));
        } else {
            // The person to copy was not found or could not be read: the card goes on as a plain
            // new record.
            ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
        }
    }
    if (!frmstammdatenkartei::Neu())
        return false;
    // Set only after the base class has added the row. From here on the rates stay empty, testen
    // looks for a duplicate number, and Speichern runs the extra steps for a new person.
    m_neu = true;
    tabelleWaehlen(c->alias());
    vz::db::Status s;
    if (kopie) {
        vz::db::RowValues werte;
        // Takes over only fields that the cursor's table knows, and writes them with a single
        // replace, not field by field.
        for (auto it = quelle.cbegin(); it != quelle.cend(); ++it)
            if (c->table().field(it.key()))
                werte.insert(it.key(), it.value());
        s = c->replace(werte);
    } else {
        s = c->replace(QStringLiteral("ogr1"), kArb);
    }
    if (!s)
        glDatenfehler(s.error());
    Pageframe1->setCurrentIndex(0);
    CursorFuellen();
    Refresh();
    // The number is the first thing a new person needs, so the cursor goes there once the displays
    // have been refreshed.
    txtPers_nr->setFocus(Qt::OtherFocusReason);
    return true;
}

// ------------------------------------------------------------ checks and saving

bool stpers::testen()
{
    // The base class's checks come first, then the duplicate number, then the mandatory fields.
    // The first failure is reported and ends the run, so the user sees one message per attempt.
    if (!frmstammdatenkartei::testen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return true;
    // An existing person would find its own row, so only a new one is checked against the table.
    if (m_neu) {
        const auto sitzung = datensitzung();
        const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT count(*) FROM {pers} WHERE \"pers_nr\" = ?"),
                                                    {c->value(QStringLiteral("pers_nr")).toString().trimmed()}));
        // When the count cannot be read the save is refused, since a duplicate could not be ruled
        // out.
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0) {
            glFehler(QStringLiteral("Eine Person mit dieser Nummer ist bereits angelegt !"));
            txtPers_nr->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // The order of the entries is the order of the messages. A new mandatory field needs just a
    // line here with its field name and text.
    const struct {
        const char *feld;
        const char *meldung;
    } pruefungen[] = {
        {"pzmod_nr1", "Sie müssen ein Wochenmodell hinterlegen!"},
        {"pzmod_nr1d", "Sie müssen ein Datum zum Wochenmodell hinterlegen!"},
        {"ogr3", "Sie müssen einen Betrieb angeben!"},
        {"ogr4", "Sie müssen eine Verrechnungssatzgruppe zuordnen!"},
        {"ogr1", "Sie müssen eine Gruppe für Lohnarten zuordnen!"},
        {"eindat", "Sie müssen einEintrittsdatum eintragen!"},
    };
    for (const auto &p : pruefungen)
        if (leer(c->value(QString::fromLatin1(p.feld)))) {
            glFehler(QString::fromUtf8(p.meldung));
            return false;
        }
    return true;
}

// Writes the row in this fixed order: take over the active field, check, add the password, update
// the tables, then the follow-up work. A failure before the update leaves the edits in the buffer
// and the card in its state.
bool stpers::Speichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Only status 2 takes the path below; in any other status the base class handles the call.
    if (nStatus != 2)
        return frmstammdatenkartei::Speichern();
    tabelleWaehlen(c->alias());
    // Noted now, because m_neu is cleared before nachDemSpeichern runs and the mode may be changed
    // on the way, yet both are needed there.
    const bool neu = m_neu;
    const QString modusVorher = ProjektUmgebung().text("stammdatenmodus").trimmed();
    vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
    // The calls are chained so that each runs only if the one before agreed: testen has to see the
    // value of the field just being edited, which feldspeichern has to take over first.
    bool ok = feldspeichern() && testen() && pruefpunkt("speichern.geprueft");
    // the password joins the row: one transaction writes both
    if (ok && m_passwortGetippt && c->onRow()) {
        // Blanks at the ends and the case do not matter: " abc1 " is taken as "ABC1". A field the
        // user has emptied clears the stored password.
        const QString getippt = getPasswort->text().trimmed().toUpper();
        const vz::db::Status s = c->replace(QStringLiteral("persinfpw"), getippt.isEmpty() ? QString() : glCrypt(getippt));
        if (!s) {
            glDatenfehler(s.error());
            ok = false;
        }
    }
    if (ok) {
        vz::kl::EigeneTabellen eigene(this);
        ok = glTableUpdate();
    }
    vz::ui::transientText().clear();
    if (!ok)
        return false;
    // Cleared before the displays are refilled, so that CursorFuellen treats the person as stored
    // and shows its rates and the password mask.
    m_neu = false;
    gespeichertAnzeigen();
    nachDemSpeichern(neu, modusVorher);
    CursorFuellen();
    Refresh();
    return true;
}

// Runs when the row is already written: log entry, device list, and for a new person the rate form
// and the preprocessing. It returns nothing, because a failure in here does not undo the save.
void stpers::nachDemSpeichern(bool neu, const QString &modusVorher)
{
    const vz::db::Cursor *c = hauptTabelle();
    const QString nr = nummer().trimmed();
    glLogPers(neu ? QStringLiteral("Datensatz neu: ") : QStringLiteral("Datensatz geändert: "), nr, logname());
    // With mobile entry switched on, the person's line in the device data is renewed at once, but
    // only while no leaving date is entered.
    if (ProjektUmgebung().trimmedFlag("Mobil") && c && c->onRow() && leer(c->value(QStringLiteral("ausdat")))) {
        const QString zeile = vz::stap::personenzeile(nr, c->value(QStringLiteral("name1")).toString(),
                                                      c->value(QStringLiteral("name2")).toString());
        if (const auto sitzung = datensitzung())
            vz::kl::geraetezeilenAktualisieren(*sitzung, QStringLiteral("pers"), QStringLiteral("Personen"), nr, zeile);
    }
    if (neu) {
        // The rate form and the preprocessing run in mode "N", whatever mode opened the card; the
        // mode noted before the save is put back afterwards.
        ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
        vz::kl::oeffneForm(QStringLiteral("stvspebe"), {nr});
        if (!kopiepers_nr.isEmpty())
            ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        // The result is not used: data errors are reported inside, and the person stays saved even
        // if its target times could not be created.
        vorverarbeitung(nr);
        ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), modusVorher);
    }
    ProjektUmgebung().set(QStringLiteral("mobil_exporteinzeln"), QStringLiteral("E Pers"));
}

// Creates the target times of a new person for each day up to today, starting at the entry date or
// the period start in `info`, whichever is later. With entry on 10 January, period start 1
// February and today 3 February, it handles 1, 2 and 3 February.
bool stpers::vorverarbeitung(const QString &nr)
{
    vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (!c || !sitzung)
        return false;
    QDate erster = c->value(QStringLiteral("eindat")).toDate();
    const auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"pvondat\" FROM {info}")));
    // If the period start cannot be read, the entry date alone decides.
    if (r && !r->rows.isEmpty()) {
        const QDate periode = r->rows.front().value(0).toDate();
        if (periode.isValid() && (!erster.isValid() || erster < periode))
            erster = periode;
    }
    const QDate heute = vz::Clock::today();
    // A person who starts in the future, or has no usable date, has no days to prepare, which
    // counts as success.
    if (!erster.isValid() || erster > heute)
        return true;
    vz::ui::transientText().show(QStringLiteral("Sollzeiten werden angelegt..."));
    // Messages of the single days are collected and shown only after the transaction has ended, so
    // no open dialog holds it up.
    vz::mt::Kontext kontext(*sitzung, vz::mt::Meldemodus::Sammeln);
    vz::db::Status s;
    {
        // every day into the buffers, written once at the end
        vz::db::Transaction t(*sitzung);
        // A transaction that could not be started sets the status, and then neither the loop nor
        // the update runs.
        s = t.status();
        // Stops at the first day with a data error; the days before it are given up as well,
        // because nothing has been written yet.
        for (QDate tag = erster; s.ok() && tag <= heute && !kontext.hatteDatenfehler(); tag = tag.addDays(1))
            mtVorverarbeitung(kontext, kPers, nr, tag);
        // The three tables are written together inside the transaction, so headers, values and the
        // staff row change together or not at all.
        if (s.ok() && !kontext.hatteDatenfehler())
            s = sitzung->tableUpdate({QStringLiteral("zeit"), QStringLiteral("zeitwert"), kPers});
        // A checkpoint that says no is turned into an error status, which sends the run into the
        // rollback below.
        if (s.ok() && !kontext.hatteDatenfehler() && !pruefpunkt("vorverarbeitung.geschrieben"))
            s = vz::db::Error{};
        if (s.ok() && !kontext.hatteDatenfehler())
            s = t.commit();
        else
            melden(t.rollback());
    }
    // a failed run leaves nothing behind in the buffers, so that no later save
    // writes part of it unasked
    if (!s || kontext.hatteDatenfehler())
        melden(sitzung->tableRevert({QStringLiteral("zeit"), QStringLiteral("zeitwert"), kPers}));
    vz::ui::transientText().clear();
    kontext.gesammelteZeigen();
    // Reported after the rollback and after the waiting text is cleared, so that the message
    // stands alone on the screen.
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    return !kontext.hatteDatenfehler();
}

// The flag is cleared before the base class drops the edits, so the card no longer treats the row
// as new. Showing the mask again also discards a password that was typed but not saved.
bool stpers::Verwerfen()
{
    m_neu = false;
    const bool ok = frmstammdatenkartei::Verwerfen();
    passwortZeigen();
    return ok;
}

// ------------------------------------------------------------ deletion

bool stpers::buchungenVorhanden(vz::db::Session &s, const QString &nr, bool *gelesen) const
{
    // The result alone cannot tell "no bookings" from "not readable", so `gelesen` says whether
    // the answer counts. The session is a parameter because Loeschen repeats the question inside
    // its own transaction.
    const auto r = s.query(
        vz::db::Query(QStringLiteral("SELECT count(*) FROM {auftpers} WHERE \"pers_nr\" = ?"), {nr}));
    if (!r) {
        *gelesen = false;
        return false;
    }
    *gelesen = true;
    return !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0;
}

// The check ahead of a deletion: it allows one only when the bookings were read and there are
// none. Loeschen asks again later, as the state can change in between.
bool stpers::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    bool gelesen = false;
    const bool belegt = buchungenVorhanden(*sitzung, nummer().trimmed(), &gelesen);
    // Bookings that cannot be read block the deletion just as existing ones do, but with a message
    // of their own.
    if (!gelesen) {
        glFehler(QStringLiteral("Die Buchungen der Person konnten nicht gelesen werden."));
        return false;
    }
    if (belegt) {
        glMeldung(QStringLiteral("Für diesen Mitarbeiter wurden bereits Buchungen erfaßt.\r\r"
                                 "Löschen zur Zeit nicht möglich!\r\rDatei = Arbeitsaufträge"));
        return false;
    }
    return true;
}

// Deletes the person and the dependent rows in one transaction and moves the card to a
// neighbouring record. On refusal or error the card stays on the person.
bool stpers::Loeschen()
{
    if (!loeschenBestaetigt(m_neu))
        return false;
    vz::db::Cursor *c = hauptTabelle();
    // Number and name are read while the row still exists; the log entry after the deletion needs
    // them.
    const QString nr = nummer().trimmed();
    const QString name = logname();
    const auto sitzung = datensitzung();
    tabelleWaehlen(c->alias());
    // the row to show afterwards: the previous one (the first when none)
    const qint64 satz = c->recno();
    // Worked out beforehand, since the neighbour can no longer be found from a row that is gone.
    const qint64 danach = satzNachLoeschen();

    // Each step pairs a message with its statement. The table name comes from the fixed list and
    // gives, for example, "DELETE FROM {zpla} WHERE ...", while the number is passed as a
    // parameter.
    QList<vz::kl::Loeschschritt> schritte;
    for (const Tabellenschritt &schritt : kLoeschschritte)
        schritte.append({QString::fromUtf8(schritt.meldung),
                         vz::db::Query(QStringLiteral("DELETE FROM {%1} WHERE \"pers_nr\" = ?")
                                           .arg(QLatin1String(schritt.tabelle)),
                                       {nr})});
    // The staff row goes last, after its dependent rows, and without a message of its own.
    schritte.append({QString(), vz::db::Query(QStringLiteral("DELETE FROM {pers} WHERE \"pers_nr\" = ?"), {nr})});
    vz::kl::Loeschergebnis ergebnis;
    if (pruefpunkt("loeschen.vorher"))
        ergebnis = vz::kl::loeschenInEinerTransaktion(
            *sitzung, schritte,
            // staff hours booked meanwhile on another workstation refuse it too
            [this, &nr](vz::db::Session &s) -> std::optional<bool> {
                bool gelesen = false;
                // Three answers are possible: true for booked, false for free, and nullopt when
                // the table could not be read, so that a failed read is not taken for free.
                const bool gebucht = buchungenVorhanden(s, nr, &gelesen);
                return gelesen ? std::optional<bool>(gebucht) : std::nullopt;
            },
            [this] { return pruefpunkt("loeschen.geloescht"); });
    const bool fertig = ergebnis.geloescht;
    const bool gebucht = ergebnis.belegt;
    const std::optional<vz::db::Error> &fehler = ergebnis.fehler;
    if (!fertig) {
        // everything stays: the card shows the person and reports why
        if (gebucht)
            glMeldung(QStringLiteral("Für diesen Mitarbeiter wurden bereits Buchungen erfaßt.\r\r"
                                     "Löschen zur Zeit nicht möglich!\r\rDatei = Arbeitsaufträge"));
        else if (fehler && fehler->number != 0)
            glDatenfehler(*fehler);
        else
            glFehler(QStringLiteral("Die Person konnte nicht gelöscht werden."));
        // Returns to the record noted before the deletion, so the card and its cursor agree again.
        melden(c->go(satz));
        Refresh();
        return false;
    }
    vz::ui::transientText().pause(QStringLiteral("Daten wurden gelöscht"), 1000);
    glLogPers(QStringLiteral("Datensatz geloescht: "), nr.trimmed(), name);
    ProjektUmgebung().set(QStringLiteral("mobil_exporteinzeln"), QStringLiteral("E Pers"));
    // the card's buffered edits of the person went with it
    geloeschtAnzeigen(danach);
    CursorFuellen();
    Refresh();
    return true;
}

// ------------------------------------------------------------ the search field

bool stpers::F3SucheEin()
{
    // The shortcut only puts the focus into the search field; if changes are pending, eventFilter
    // turns it away again.
    zusatztasteBinden(QKeySequence(Qt::Key_F3), [this] { getSuchenPers->setFocus(Qt::ShortcutFocusReason); });
    return true;
}

// Modes 1 and 2 work with the typed text (Enter, Ctrl+Enter), modes 3 and 4 come from the button
// and list by number or by name. The selection form hands its choice back through `toawkey`.
void stpers::suchen(int modus)
{
    if (modus >= 3 && geaendert()) {
        // the button cannot be used while changes are pending either
        glFehler(QStringLiteral("Sie müssen erst die geänderten Daten speichern !"));
        return;
    }
    // Modes 1 and 2 settle pending changes here; the search is given up if that does not succeed.
    if (!geaendertspeichern(true))
        return;
    // The text is read before the field is emptied, so the field is clear for the next search
    // whatever the outcome.
    const QString text = getSuchenPers->text().trimmed();
    getSuchenPers->setWert(QString());
    // A number that exists is shown directly. Otherwise the search goes on with the selection
    // form, using the same text.
    if (modus == 1 && personZeigen(text))
        return;
    // Emptied first, so that closing the form without a choice is not mistaken for picking an
    // earlier person.
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    // by number, by the name text, or all persons by number or by name
    const QString muster = modus >= 3 ? nummer().trimmed() : text.isEmpty() ? QStringLiteral("*") : text;
    // The button modes pass the number of the current person, the others the typed text: "Mu"
    // stays "Mu", and an empty field becomes "*".
    vz::kl::oeffneForm(QStringLiteral("topersawneu"), {false, modus, muster});
    const QString gewaehlt = ProjektUmgebung().text(QStringLiteral("toawkey")).trimmed();
    // Cleared after reading, so that no form opened later finds this choice and takes it for its
    // own.
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    if (!gewaehlt.isEmpty())
        personZeigen(gewaehlt);
}

bool stpers::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == getSuchenPers) {
        // while changes are pending the search cannot be entered
        if (e->type() == QEvent::FocusIn && geaendert()) {
            glFehler(QStringLiteral("Sie müssen erst die geänderten Daten speichern !"));
            // Giving up the focus and swallowing the event keep the user from typing a search
            // whose result would replace the edited person.
            getSuchenPers->clearFocus();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Covers the main Enter key and the one on the number pad. The event ends here, so the
            // base class does not act on the same key press.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                suchen(k->modifiers().testFlag(Qt::ControlModifier) ? 2 : 1);
                return true;
            }
        }
    }
    return frmstammdatenkartei::eventFilter(objekt, e);
}

// ------------------------------------------------------------ the table of forms

void personalformenAnmelden()
{
    // Makes the card available by name to callers that know no class. The arguments are ignored,
    // as the card takes its person and mode from the environment; the form lives on the stack
    // until the modal run returns.
    vz::kl::formAnmelden(QStringLiteral("stpers"), [](const QVariantList &) {
        stpers form;
        vz::ui::formRunner().runModal(form);
    });
}
