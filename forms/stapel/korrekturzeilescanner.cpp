/*
 * Edits, copies or adds one line of a scanner batch in a modal dialog, and holds the table and
 * cursor helpers used by the line forms as well as their entry in the table of forms. Init() notes
 * the marked row's record number, with which the line is later read and saved. In between,
 * anzeigen() spreads a line over the fields and eingabe() gathers it again. The project
 * environment carries the mode and the maximum in and the catalogue's choice back, so its entries
 * have to be read at the right moment.
 */
#include "forms/stapel/korrekturzeilescanner.h"

#include "forms/stapel/korrekturzeilemobil.h"
#include "forms/stapel/korrekturzeitkonten.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QGroupBox>

using vz::kl::suchenfeld;
using vz::stap::Einzelmodus;
using vz::stap::Einzelzeile;

// ------------------------------------------------------------ shared by the line forms

KorrekturzeileTabellen::~KorrekturzeileTabellen()
{
    // Closes the tables this object opened itself; those that were already open belong to the
    // caller and stay. Holding the session by shared pointer keeps it alive until this has run.
    if (m_sitzung)
        for (const QString &alias : std::as_const(m_eigene))
            m_sitzung->close(alias);
}

bool KorrekturzeileTabellen::oeffnen(const std::shared_ptr<vz::db::Session> &sitzung, const QStringList &tabellen)
{
    m_sitzung = sitzung;
    if (!sitzung)
        return false;
    // Opening a table can change the session's selected alias, so the caller's choice is noted
    // here and selected again once the tables are open.
    const QString gewaehlt = sitzung->selectedAlias();
    for (const QString &t : tabellen) {
        // A table already open under its name is used as it stands, with its present order and
        // mode, and is not noted for closing.
        if (sitzung->cursor(t))
            continue;
        // The order's name comes from the table's: "aart" is opened in the order "aart_1".
        vz::db::CursorOptions o = vz::db::CursorOptions::ordered(t + QStringLiteral("_1"));
        o.readOnly = true;
        auto c = sitzung->use(t, t, o);
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
        // Noted after a successful opening, so if a later table fails, the destructor still closes
        // the earlier ones.
        m_eigene.append(t);
    }
    if (!gewaehlt.isEmpty())
        if (const vz::db::Status st = sitzung->select(gewaehlt); !st)
            glDatenfehler(st.error());
    return true;
}

bool korrekturzeileAufrufer(const std::shared_ptr<vz::db::Session> &sitzung, const QString &alias,
                            const QStringList &felder)
{
    // A missing session and a missing cursor give the same answer, false, so callers can pass
    // their session on untested.
    const vz::db::Cursor *c = sitzung ? sitzung->cursor(alias) : nullptr;
    if (!c)
        return false;
    for (const QString &feld : felder) {
        // Field names compare without regard to case, and the first one missing ends the search.
        // An empty list asks just for the cursor.
        bool da = false;
        for (const vz::db::FieldDef &f : c->table().fields)
            da = da || f.name.compare(feld, Qt::CaseInsensitive) == 0;
        if (!da)
            return false;
    }
    return true;
}

namespace {

// Returns the widget in its own type, so it can be created, named and assigned to its member in
// one step.
template <class T>
T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

labfuehrungstext *beschriftung(QWidget *parent, const QString &text, int x, int y, int breite = 70)
{
    auto *l = new labfuehrungstext(text, parent);
    l->setGeometry(x, y + 2, breite, 18);
    return l;
}

suchenfeld *suche(const char *klasse, const char *name, QWidget *parent)
{
    suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// Shows a key in a lookup and lets it show its caption.
void schluesselZeigen(suchenfeld *f, const QString &schluessel)
{
    // Text and key are cleared together, because eingabe() reads the key and a former one left
    // behind would be saved with the line.
    if (schluessel.trimmed().isEmpty()) {
        f->setText(QString());
        f->schluesselLeeren();
        return;
    }
    f->setSchluessel(schluessel.trimmed());
    f->Refresh();
}

// The kind is set before the key, so that the refresh in schluesselZeigen() runs with both in
// place.
void fahrzeugZeigen(suchenfeld *f, const QString &art, const QString &nr)
{
    if (f->artfeld())
        f->artfeld()->setWert(art.trimmed());
    schluesselZeigen(f, nr);
}

// Lookups without a kind field give an empty kind, the counterpart to fahrzeugZeigen(), which
// skips the kind for them.
QString fahrzeugArt(const suchenfeld *f)
{
    return f->artfeld() ? f->artfeld()->text().trimmed() : QString();
}

double zahl(const geteingabefeld *f)
{
    return f->wert().toDouble();
}

} // namespace

// ------------------------------------------------------------ the scanner line

KorrekturZeileScanner::KorrekturZeileScanner(QWidget *parent)
    : frmstammdatendetail(QStringLiteral("vemokoscanbe"), parent)
{
    cProgrammname = QStringLiteral("vemokoscanbe");
    lWebSpiegeln = false;
    setModal(true);
    datenumgebungImAufrufer(vz::db::currentSession());
    for (QWidget *w : std::initializer_list<QWidget *>{getNr, getBez, Labfuehrungstext2, Labfuehrungstext3})
        w->hide();
    // Needed before the title, which takes its ending from the rules, and before Init(), which
    // sets up the fields by them.
    regeln = vz::stap::einzelzeilenregeln(vz::installation());
    setWindowTitle(QStringLiteral("Stapelkorrektur Einzeln") + regeln.beschriftungZusatz);
    labAendernNeu->setGeometry(400, 6, 100, 20);

    beschriftung(this, QStringLiteral("Auftrag"), 10, 40);
    getAuft = suche("suchenauftragneu", "getAuft", this);
    getAuft->setGeometry(90, 40, 200, 22);
    sayAuftText = benannt(new saytext(this), "sayAuftText");
    sayAuftText->setGeometry(300, 40, 300, 22);
    beschriftung(this, QStringLiteral("Tätigkeit"), 10, 68);
    getAart = suche("suchenaart", "getAart", this);
    getAart->setGeometry(90, 68, 510, 22);
    labObje = beschriftung(this, QStringLiteral("Objekt"), 10, 96);
    getObje = suche("suchenobjeeinzeln", "getObje", this);
    getObje->setGeometry(90, 96, 510, 22);
    labAok = beschriftung(this, QStringLiteral("AOK"), 10, 124);
    getAok = benannt(new gettext10(this), "getAok");
    getAok->setToolTip(QStringLiteral("Auftrag-Objekt Kombination"));
    getAok->setGeometry(90, 124, 100, 22);
    butAok = benannt(new cmdbutton(this), "butAok");
    butAok->setCaption(QStringLiteral("..."));
    butAok->setToolTip(QStringLiteral("Auftrag-Objekt Kombination"));
    butAok->setGeometry(195, 124, 26, 22);
    butAok->setClick([this](bool) { aokSuchen(); });

    beschriftung(this, QStringLiteral("Datum"), 10, 156);
    sayDatum = benannt(new saytext(this), "sayDatum");
    sayDatum->setGeometry(90, 156, 100, 22);
    beschriftung(this, QStringLiteral("Dauer"), 200, 156, 50);
    getDauer = benannt(new getbetrag(this), "getDauer");
    getDauer->setMaske(QStringLiteral("999.99"));
    getDauer->setWert(0.0);
    getDauer->setGeometry(250, 156, 70, 22);
    beschriftung(this, QStringLiteral("Maximal"), 330, 156, 60);
    sayMaximal = benannt(new saytext(this), "sayMaximal");
    sayMaximal->setGeometry(390, 156, 70, 22);
    labVon = beschriftung(this, QStringLiteral("Von"), 10, 184);
    getVon = benannt(new getzeit(this), "getVon");
    getVon->setToolTip(QStringLiteral("geplante Uhrzeit von"));
    getVon->setGeometry(90, 184, 60, 22);
    labBis = beschriftung(this, QStringLiteral("Bis"), 200, 184, 50);
    getBis = benannt(new getzeit(this), "getBis");
    getBis->setToolTip(QStringLiteral("geplante Uhrzeit bis"));
    getBis->setGeometry(250, 184, 60, 22);

    rahmenFahrzeuge = benannt(new QGroupBox(QStringLiteral(" Fahrzeuge "), this), "rahmenFahrzeuge");
    rahmenFahrzeuge->setGeometry(5, 214, 600, 130);
    for (int i = 0; i < 4; ++i) {
        beschriftung(rahmenFahrzeuge, QStringLiteral("%1.").arg(i + 1), 10, 20 + 26 * i, 25);
        // The Latin-1 buffer lives until the end of this statement. That is enough, as suche()
        // turns the name into a string of its own before it returns.
        getFuma[size_t(i)] = suche("suchenfuma", QStringLiteral("getFuma%1").arg(i + 1).toLatin1().constData(),
                                   rahmenFahrzeuge);
        getFuma[size_t(i)]->setGeometry(40, 20 + 26 * i, 550, 22);
    }
    Lin3d1->setGeometry(5, 32, 600, 2);
    Lin3d2->setGeometry(5, 350, 600, 2);
    butSpeichernAbbrechen->setGeometry(395, 358, 210, 30);
    resize(610, 396);

    // the check runs when the order or the activity is left, the duration or
    // the end time confirmed; the duration follows the clock times
    getAuft->eigenesKlicken = [this](int m) {
        // The lookup's own click comes first, so that auftragGewaehlt() works with the order
        // number it leaves in the field.
        const bool ok = getAuft->klassenKlicken(m);
        auftragGewaehlt();
        return ok;
    };
    getAuft->eigenesLostFocus = [this] { testen(); };
    getAart->eigenesLostFocus = [this] { testen(); };
    connect(getDauer, &geteingabefeld::bestaetigt, this, [this] { testen(); });
    connect(getVon, &geteingabefeld::bestaetigt, this, [this] { zeitenrechnen(); });
    connect(getBis, &geteingabefeld::bestaetigt, this, [this] {
        zeitenrechnen();
        testen();
    });
}

KorrekturZeileScanner::~KorrekturZeileScanner() = default;

bool KorrekturZeileScanner::Init()
{
    const auto sitzung = datensitzung();
    // The three fields tell the scanner correction's cursor from another one under the same alias;
    // without them the form does not open.
    if (!korrekturzeileAufrufer(sitzung, QString(vz::stap::kCurScanStapel),
                                {QStringLiteral("fm1"), QStringLiteral("auftobje"), QStringLiteral("zktobuch")})) {
        glMeldung(QStringLiteral("Stapelkorrektur Einzeln: Es ist kein Stapel der Belegleser-Korrektur geöffnet."));
        return false;
    }
    const vz::db::Cursor *c = sitzung->cursor(QString(vz::stap::kCurScanStapel));
    // The cursor can't be null here, as the check above has found it. It must also stand on a row,
    // since in every mode the line is read with that row's record number.
    if (!c->onRow()) {
        glMeldung(QStringLiteral("Stapelkorrektur Einzeln: Im Stapel ist keine Zeile markiert."));
        return false;
    }
    // The record number is kept because the cursor may be moved while the dialog is open; reading
    // and saving name the row by it.
    markiert = c->recno();
    // the maximum a new line is handed (copy and edit hand none: 10 hours)
    maximum = vz::stap::einzelzeileMaximum(ProjektUmgebung().text(QStringLiteral("ToAwKey")));
    const QString m = ProjektUmgebung().text(QStringLiteral("StammdatenModus")).trimmed().toUpper();
    // Any value other than "N" and "K", an empty one included, means editing. Blanks and case do
    // not matter: " k " gives a copy.
    modus = m == QLatin1String("N") ? Einzelmodus::Neu : m == QLatin1String("K") ? Einzelmodus::Kopieren
                                                                                : Einzelmodus::Bearbeiten;
    if (!m_tabellen.oeffnen(sitzung, {QStringLiteral("auftkopf"), QStringLiteral("aart"), QStringLiteral("obje"),
                                      QStringLiteral("fuma")}))
        return false;

    // the installation's fields
    labAok->setVisible(regeln.aok);
    getAok->setVisible(regeln.aok);
    getAok->setEnabled(regeln.aok);
    butAok->setVisible(regeln.aok);
    butAok->setEnabled(regeln.aok);
    for (QWidget *w : std::initializer_list<QWidget *>{labVon, labBis, getVon, getBis})
        w->setVisible(regeln.uhrzeitenSichtbar);
    getVon->setEnabled(regeln.uhrzeitenOffen);
    getBis->setEnabled(regeln.uhrzeitenOffen);
    // A computed duration is locked against typing; zeitenrechnen() then supplies it from the
    // clock times.
    getDauer->setEnabled(!regeln.dauerBerechnet);
    labObje->setVisible(regeln.objektSichtbar);
    getObje->setVisible(regeln.objektSichtbar);
    // Seeing and changing are separate rules: the object can be visible and still locked.
    getObje->setEnabled(regeln.objektSuche);
    sayMaximal->setWert(maximum);
    if (!frmstammdatendetail::Init())
        return false;
    // a line is saved only after a check has run
    butSpeichernAbbrechen->Command1->setEnabled(false);
    return true;
}

void KorrekturZeileScanner::anzeigen(const Einzelzeile &z)
{
    getAuft->setText(z.auft_nr);
    getAuft->setTag(z.auft_nr);
    sayAuftText->setWert(z.auft_text);
    schluesselZeigen(getAart, z.aart_nr);
    schluesselZeigen(getObje, z.obje_nr);
    getAok->setWert(z.auftobje);
    // The date is kept as a date beside its display, so eingabe() does not have to read it back
    // from text, and an invalid one, shown empty, passes through unchanged.
    datum = z.dispdat;
    sayDatum->setWert(z.dispdat.isValid() ? z.dispdat.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    getDauer->setWert(z.dispanzstd);
    getVon->setWert(z.dispvonuhr);
    getBis->setWert(z.dispbisuhr);
    for (size_t i = 0; i < getFuma.size(); ++i)
        fahrzeugZeigen(getFuma[i], z.fahrzeuge[i].fmart, z.fahrzeuge[i].fm);
}

bool KorrekturZeileScanner::MaskeFuellen()
{
    // Mode and record number together settle what is read. On an error the fields keep their
    // content and false is returned.
    auto z = vz::stap::einzelzeileLesen(*datensitzung(), modus, markiert);
    if (!z) {
        glDatenfehler(z.error());
        return false;
    }
    anzeigen(*z);
    return true;
}

bool KorrekturZeileScanner::MaskeInit()
{
    // A new line takes the same way as an existing one, as einzelzeileLesen() is told the mode.
    return MaskeFuellen();
}

Einzelzeile KorrekturZeileScanner::eingabe() const
{
    Einzelzeile z;
    // The order counts as typed, while activity, object and vehicles count by the key in their
    // lookups, not by the text they show.
    z.auft_nr = getAuft->text().trimmed();
    z.auft_text = sayAuftText->text().trimmed();
    z.aart_nr = getAart->schluesselText().trimmed();
    z.obje_nr = getObje->schluesselText().trimmed();
    z.auftobje = getAok->text().trimmed();
    z.dispdat = datum;
    z.dispanzstd = zahl(getDauer);
    z.dispvonuhr = getVon->text();
    z.dispbisuhr = getBis->text();
    // The third value, the vehicle's name, stays empty until MaskeSpeichern() looks it up.
    for (size_t i = 0; i < getFuma.size(); ++i)
        z.fahrzeuge[i] = {fahrzeugArt(getFuma[i]), getFuma[i]->schluesselText().trimmed(), QString()};
    return z;
}

bool KorrekturZeileScanner::testen()
{
    const Einzelzeile z = eingabe();
    const vz::stap::Einzelpruefung p = vz::stap::einzelzeilePruefen(regeln, z, maximum);
    // The catalogue button depends on an order being entered, not on the result of the check, so
    // it can be open while the line still has errors.
    if (regeln.aok)
        butAok->setEnabled(!z.auft_nr.isEmpty());
    for (const QString &f : p.fehler)
        glFehler(f);
    // Both conditions are needed: a passed check with nStatus other than 2 returns true but leaves
    // the save button closed.
    butSpeichernAbbrechen->Command1->setEnabled(p.ok && nStatus == 2);
    return p.ok;
}

void KorrekturZeileScanner::zeitenrechnen()
{
    // Where the duration is typed by hand, the clock times must not overwrite it.
    if (!regeln.dauerBerechnet)
        return;
    const double dauer = vz::stap::einzelzeileDauer(getVon->text(), getBis->text());
    // A result of 0 is not taken over: with 7.50 in the field and a computed 0 the 7.50 stays.
    if (dauer != 0)
        getDauer->setWert(dauer);
}

bool KorrekturZeileScanner::katalogWaehlen(const QString &auftNr)
{
    auto &env = ProjektUmgebung();
    // Emptied before the catalogue opens, so that leaving it without a choice can't pass off an
    // older key as the answer. Init() has already read the maximum from this same entry.
    env.set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("toleveaw"), {1, QStringLiteral("*"), QStringLiteral("V"), auftNr, false});
    // Read directly after the call, which therefore has to return after the choice is made. The
    // entry is then emptied again, so the key does not reach a later reader.
    const QString key = env.text(QStringLiteral("ToAwKey"));
    env.set(QStringLiteral("ToAwKey"), QString());
    auto eintrag = vz::stap::einzelzeileKatalogeintrag(*datensitzung(), key);
    if (!eintrag) {
        glDatenfehler(eintrag.error());
        return false;
    }
    // No entry for the key is not an error: object and combination stay as they were and no
    // message appears.
    if (!*eintrag)
        return false;
    schluesselZeigen(getObje, (*eintrag)->obje_nr);
    getAok->setWert((*eintrag)->auftobje);
    return true;
}

void KorrekturZeileScanner::auftragGewaehlt()
{
    const QString nr = getAuft->text().trimmed();
    auto a = vz::stap::einzelzeileAuftrag(*datensitzung(), regeln, modus, nr);
    if (!a) {
        glDatenfehler(a.error());
        return;
    }
    // Set even if the order was not found, so the former order's text does not stay beside the new
    // number.
    sayAuftText->setWert(a->auft_text);
    if (!a->gefunden)
        return;
    // A missing key keeps the field's content; a key that is present but blank clears it.
    if (a->aart_nr)
        schluesselZeigen(getAart, *a->aart_nr);
    if (a->obje_nr)
        schluesselZeigen(getObje, *a->obje_nr);
    // In a copied or edited line the combination stays as it is and the catalogue does not open by
    // itself.
    if (modus != Einzelmodus::Neu)
        return;
    // Comes after the order's own object has been shown, so an object chosen in the catalogue
    // replaces it. Without a catalogue the combination is emptied, as it came from an earlier
    // choice.
    if (a->katalog)
        katalogWaehlen(nr);
    else
        getAok->setWert(QString());
}

void KorrekturZeileScanner::aokSuchen()
{
    const QString nr = getAuft->text().trimmed();
    // Asked beforehand, so that an order without catalogue entries gets a message and not the
    // selection form.
    auto da = vz::stap::einzelzeileKatalogVorhanden(*datensitzung(), nr);
    if (!da) {
        glDatenfehler(da.error());
        return;
    }
    if (!*da) {
        glMeldung(vz::stap::kEinzelKeineObjekte.toString());
        return;
    }
    katalogWaehlen(nr);
}

bool KorrekturZeileScanner::MaskeSpeichern()
{
    Einzelzeile z = eingabe();
    // Kind and key go together as a pair because the vehicle names are looked up by both; the
    // names return under the same index.
    std::array<std::pair<QString, QString>, 4> fahrzeuge;
    for (size_t i = 0; i < fahrzeuge.size(); ++i)
        fahrzeuge[i] = {z.fahrzeuge[i].fmart, z.fahrzeuge[i].fm};
    auto namen = vz::stap::einzelzeileNamen(*datensitzung(), z.aart_nr, z.obje_nr, fahrzeuge);
    if (!namen) {
        glDatenfehler(namen.error());
        return false;
    }
    z.aart_bez = namen->aart_bez;
    z.obje_bez = namen->obje_bez;
    for (size_t i = 0; i < fahrzeuge.size(); ++i)
        z.fahrzeuge[i].fmbez = namen->fahrzeuge[i];
    // The mode goes along with the record number, so the save function can tell a new or copied
    // line from a change to the marked one.
    if (const vz::db::Status st = vz::stap::einzelzeileSpeichern(*datensitzung(), regeln, modus, z, markiert); !st) {
        glDatenfehler(st.error());
        return false;
    }
    // Cleared after a successful save; the error paths above leave the input marked as changed.
    lGeaendert = false;
    return true;
}

// ------------------------------------------------------------ the table of forms

namespace {

// Opens a line form with its mode as the framework's detail forms take it.
template <class F>
void mitModus(const QVariantList &argumente)
{
    // Set before the form is created and run, because Init() reads the mode from the environment.
    // A call without arguments gives an empty mode, which the scanner line form takes as editing.
    ProjektUmgebung().set(QStringLiteral("StammdatenModus"), argumente.value(0).toString().trimmed().toUpper());
    // The form lives on the stack for the length of the modal run; when it ends, its table holder
    // closes the tables it opened.
    F form;
    vz::ui::formRunner().runModal(form);
}

} // namespace

void korrekturzeileAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vemokoscanbe"), mitModus<KorrekturZeileScanner>);
    // This form is opened without a mode: the arguments are ignored and the environment's entry
    // stays untouched.
    vz::kl::formAnmelden(QStringLiteral("vemokoscanzkto"), [](const QVariantList &) {
        KorrekturZeitkonten form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("vemokomobbe"), mitModus<KorrekturZeileMobil>);
}
