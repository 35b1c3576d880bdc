/*
 * Shows, edits, saves and deletes order records of the kinds E, D, B and X on one card class, with
 * `stexauft` replacing the start values for X. The constructor declares the cursors and builds the
 * controls, `Init` filters them to the kind, and the first `unmodal` carries out the mode found in
 * setting `stammdatenmodus`. Edits go into the current `auftkopf` row; `Speichern` completes and
 * checks that row, stores it and starts the follow-up work. A reserved order number stays in
 * `m_poolNummer` until it is stored or given back. Called forms return their choice through
 * setting `toawkey`, so it is emptied around such calls.
 */
#include "forms/auftrag/auftragskarte.h"
#include "programs/stapelutil/geraeteexport.h"

#include "forms/auftrag/auftragsdruck.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "klassen/gluebersicht/webspiegel.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/auftragutil/auftragloeschen.h"
#include "programs/auftragutil/auftragspeichern.h"
#include "programs/bhutil46/appnummern.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhfahrzeugauftrag.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/dictionary/angebotdictionary.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Serves as table name, as cursor alias and as the prefix of control sources, so the date field is
// bound as "auftkopf.datum". The select calls after a save use it as well; the alias and these
// strings have to stay equal.
const QString kAuftkopf = QStringLiteral("auftkopf");

// The function-local static is created on first use and shared by the whole process. A check set
// through `setPruefpunkt` therefore applies to each card that is open, not to a single form.
vz::kl::Pruefpunkte &pruefpunkte()
{
    static vz::kl::Pruefpunkte punkte;
    return punkte;
}

// `alias` and `quelle` are separate so that one table can be opened several times with its own row
// position: "toauftkopf" and "budgauftkopf" both read `auftkopf` while the card edits under the
// alias "auftkopf".
vz::db::CursorObject tabelle(const QString &alias, const QString &quelle, const QString &ordnung, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = alias;
    c.alias = alias;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = quelle;
    c.order = ordnung;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// Reports a failure and lets the caller go on. Where the outcome decides what happens next, test
// the status yourself or use the result of `schreiben`.
void melden(const vz::db::Status &s)
{
    if (!s)
        glDatenfehler(s.error());
}

// Shared by the check before a deletion, the deletion itself and the discarding of a request's
// order, so the user reads the same reason on all three ways. The "\r" breaks the line in the
// message.
const QString kDispositionenText = QStringLiteral("Auf diesen Auftrag sind bereits Leistungen erfasst worden!\r"
                                                  "Das Löschen ist daher nicht möglich!");

// The installation's word of a setting, with the default of the messages.
QString wort(const char *einstellung)
{
    // The keys are in lower case because the lookup lowers the name first: "labAhst" and "labahst"
    // find the same entry. A setting that is not listed gets an empty default, so a new word needs
    // its entry here.
    static const QHash<QString, const char *> standard{
        {QStringLiteral("labehst"), "Einnahme-Hhst."}, {QStringLiteral("lababam"), "Amt/Abteilung"},
        {QStringLiteral("labuhst"), "Ausgabe-Hhst."},  {QStringLiteral("labkost"), "Kostenstelle"},
        {QStringLiteral("labahst"), "Ausgabe-Hhst."},  {QStringLiteral("einzelauftrag"), "E"}};
    return vz::kl::installationsWort(einstellung, standard.value(QString::fromLatin1(einstellung).toLower(), ""));
}

// Brings an order number to the fixed width of 20: "4711" becomes those four characters and 16
// blanks, a longer number is cut. The seek in order `auftkopf_1` and the "AUFT" and "DIREKT"
// selections are built with it.
QString text20(const QString &nr)
{
    return nr.left(20).leftJustified(20, u' ');
}

} // namespace

// ------------------------------------------------------------ the kinds

Auftragskartenart Auftragskartenart::nachArt(const QString &art)
{
    // Blanks and case do not matter, so " e " gives the single order. What is neither E, B nor X,
    // an empty text included, falls through to the standing order D at the end. The two letters
    // before the flag are the post types for the income and the expense lookups.
    const QString a = art.trimmed().toUpper();
    if (a == QLatin1String("E"))
        return {a, QStringLiteral("Einzelaufträge"), QStringLiteral("Einzelauftrag"), QStringLiteral("E"),
                QStringLiteral("U"), false};
    // The only kind with post types A and B; the other three use E for income and U for expense.
    // The header label of the income post is changed for this kind in `aufbauen` to match.
    if (a == QLatin1String("B"))
        return {a, QStringLiteral("Vazidoaufträge"), QStringLiteral("Vazidoauftrag"), QStringLiteral("A"),
                QStringLiteral("B"), false};
    if (a == QLatin1String("X"))
        return {a, QStringLiteral("Externaufträge"), QStringLiteral("Extern"), QStringLiteral("E"), QStringLiteral("U"),
                true};
    return {QStringLiteral("D"), QStringLiteral("Daueraufträge"), QStringLiteral("Dauerauftrag"), QStringLiteral("E"),
            QStringLiteral("U"), false};
}

void auftragskarte::setPruefpunkt(Pruefpunkt punkt)
{
    pruefpunkte().setzen(std::move(punkt));
}

// A named step may go on while this returns true. A false is handled like a failure of that step:
// "speichern.geprueft" stops before storing, "loeschen.vorher" before deleting, and
// "angebot.verknuepft" makes the linking of the offer return an error.
bool auftragskarte::pruefpunkt(const char *punkt) const
{
    return pruefpunkte().erlaubt(punkt);
}

auftragskarte::auftragskarte(const QString &formName, const Auftragskartenart &art, bool anfrage, bool planung,
                             QWidget *parent)
    : frmstammdatenkartei(formName, parent), kartenart(art), lAnfrage(anfrage), lPlanung(planung)
{
    // Object name and program name are both the form name, so a card opened as "stdaauft" carries
    // that name for the kinds E, D and B alike; the kind itself is known from `kartenart` alone.
    setObjectName(formName);
    cProgrammname = formName;
    auto &cursors = DataEnvironment().cursors();
    cursors.append(tabelle(kAuftkopf, kAuftkopf, QStringLiteral("auftkopf_1"), false));
    // the request whose feedback is saved with the order
    cursors.append(tabelle(QStringLiteral("auft"), QStringLiteral("auft"), QStringLiteral("auft_1"), false));
    // A second, read-only opening of the order table for the search field. The search has its own
    // row position this way and does not move the row being edited. `Init` gives it the same
    // filter as the main table.
    cursors.append(tabelle(QStringLiteral("toauftkopf"), kAuftkopf, QStringLiteral("auftkopf_1"), true));
    // the budget sums walk these
    cursors.append(tabelle(QStringLiteral("budgauftkopf"), kAuftkopf, QStringLiteral("auftkopf_1"), true));
    cursors.append(tabelle(QStringLiteral("auftdisp"), QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"), true));
    cursors.append(tabelle(QStringLiteral("auftplan"), QStringLiteral("auftplan"), QStringLiteral("auftplan_1"), true));
    // Each of these lookup tables is opened read-only under its own name, with the order named
    // after it: "hhst" with "hhst_1". A table added here needs an order that follows this pattern.
    for (const char *t : {"hhst", "abam", "kost", "kund", "lief", "aart", "obje", "fuma", "sako", "strasse", "ortsteil"})
        cursors.append(tabelle(QLatin1String(t), QLatin1String(t), QLatin1String(t) + QStringLiteral("_1"), true));
    InitialSelectedAlias = kAuftkopf;
    // This runs while a `stexauft` is still under construction, when a virtual call reaches the
    // version of this class and not the override. Differences between the kinds therefore have to
    // hang on `kartenart` inside `aufbauen`.
    aufbauen();
}

auftragskarte::~auftragskarte() = default;

// The one way in which the handlers change the order. Without a current row it returns false
// silently; a refused write is reported here, so callers must not report it again. The changed
// values appear in the controls after a `Refresh`.
bool auftragskarte::schreiben(const vz::db::RowValues &werte)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    const vz::db::Status s = c->replace(werte);
    melden(s);
    return s.ok();
}

// Expects the main table to be open. The number comes back trimmed, so an order that has none yet
// gives an empty text, which the button handlers test for.
QString auftragskarte::nummer() const
{
    return hauptTabelle()->trimmedText("auft_nr");
}

// ------------------------------------------------------------ the controls

void auftragskarte::aufbauen()
{
    const bool ext = kartenart.extern_;
    // A `laenge` of 0 sets no limit here; the number field takes its own limit from the number
    // template and the limit field works with a mask. A null `f` would leave the field unbound.
    auto text = [](QWidget *eltern, const char *name, const char *f, int laenge) {
        auto *t = new geteingabefeld(eltern);
        t->setObjectName(QString::fromLatin1(name));
        if (f)
            t->setControlSource(kAuftkopf + u'.' + QLatin1String(f));
        if (laenge > 0)
            t->setMaxLaenge(laenge);
        return t;
    };
    auto label = [](QWidget *eltern, const QString &t) { return new labfuehrungstext(t, eltern); };
    auto anzeige = [](QWidget *eltern, const char *name) {
        auto *l = new QLabel(eltern);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(90);
        return l;
    };
    // Takes the action as a member function pointer and calls it on this card, so a button handler
    // needs the signature `void()` and nothing else. The button's own checked argument is dropped
    // by the lambda.
    auto knopf = [this](QWidget *eltern, const char *name, const QString &caption, const QString &tip,
                        void (auftragskarte::*aktion)()) {
        auto *b = new QPushButton(vz::kl::ohneZugriffstaste(caption), eltern);
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, [this, aktion] { (this->*aktion)(); });
        return b;
    };
    // With a null `f` the lookup is neither bound to an order field nor entered in `m_lookups`.
    // `Refresh` walks that list, so such a lookup has to be set and refreshed by hand, as the
    // expense post of the external card is.
    auto lookup = [this](QWidget *eltern, const char *klasse, const char *name, const char *f) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), eltern);
        s->setObjectName(QString::fromLatin1(name));
        if (f && s->schluesselfeld())
            s->schluesselfeld()->setControlSource(kAuftkopf + u'.' + QLatin1String(f));
        s->setMinimumSize(240, 22);
        s->setMaximumHeight(26);
        if (f)
            m_lookups.append({s, QLatin1String(f)});
        return s;
    };
    auto memo = [](QWidget *eltern, const char *name, const char *f) {
        auto *m = new getmemo(eltern);
        m->setObjectName(QString::fromLatin1(name));
        m->setControlSource(kAuftkopf + u'.' + QLatin1String(f));
        return m;
    };
    auto kontroll = [](QWidget *eltern, const char *name, const char *f, const QString &caption) {
        auto *k = new getkontroll(eltern);
        k->setObjectName(QString::fromLatin1(name));
        k->setControlSource(kAuftkopf + u'.' + QLatin1String(f));
        k->setCaption(caption);
        // With Qt::ClickFocus the box is left out of the tab chain, so tabbing through the card
        // passes it by and it takes the focus by a mouse click.
        k->setFocusPolicy(Qt::ClickFocus);
        return k;
    };
    // The second column is the bound one, so rows have to be built with the text first and the key
    // second, as `listenFuellen` does. The widths hide what is not meant to be read: "160,0" shows
    // the name and gives the key no room.
    auto combo = [](QWidget *eltern, const char *name, const char *f, const QString &breiten) {
        auto *c = new getcombobox(eltern);
        c->setObjectName(QString::fromLatin1(name));
        c->setControlSource(kAuftkopf + u'.' + QLatin1String(f));
        c->setSpaltenbreiten(breiten);
        c->setGebundeneSpalte(2);
        return c;
    };

    // The inherited search combo and its label are switched off because this card searches with
    // `suchenAuftrag`, which is limited to the kind of the card.
    getcboSuch->hide();
    getcboSuch->setEnabled(false);
    Labfuehrungstext1->hide();

    // ---- header
    suchenAuftrag = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragneu"), this);
    suchenAuftrag->setObjectName(QStringLiteral("suchenAuftrag"));
    suchenAuftrag->setEigenschaft(QStringLiteral("auftalias"), QStringLiteral("toauftkopf"));
    suchenAuftrag->setEigenschaft(QStringLiteral("art"), ext ? QStringLiteral("X") : kartenart.art);
    suchenAuftrag->setMinimumSize(220, 22);
    // Replaces the click of the search field. Unsaved changes refuse the search first, since
    // showing another order would leave the edited row. The number has to be read before
    // `leeren()` empties the field, and `toawkey` is emptied so that the search result is not
    // taken for the choice of a later form.
    suchenAuftrag->eigenesKlicken = [this](int modus) {
        if (geaendert()) {
            glFehler(QStringLiteral("Sie müssen den aktuellen Auftrag erst speichern !"));
            return false;
        }
        const bool gefunden = suchenAuftrag->klassenKlicken(modus);
        const QString nr = suchenAuftrag->schluesselLeer() ? QString() : suchenAuftrag->schluesselText();
        suchenAuftrag->leeren();
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        if (gefunden && !nr.trimmed().isEmpty())
            auftragZeigen(nr);
        return gefunden;
    };
    // The search field shows no value of the current order, so its refresh is replaced by one that
    // does nothing.
    suchenAuftrag->eigenesRefresh = [] {};

    txtAuft_nr = text(this, "txtAuft_nr", "auft_nr", 0);
    txtAuft_nr->lKeyFeld = true;
    txtAuft_nr->setFormat(QStringLiteral("!"));
    // The number may be as long as the template in setting `autovorlage`: a template of six
    // characters allows six. The lower bound 1 keeps the field usable when the setting is empty.
    // `fahrzeugUebernehmen` widens the limit for one order and `Neu` sets it back.
    txtAuft_nr->setMaxLaenge(std::max<qsizetype>(1, ProjektUmgebung().text("autovorlage").trimmed().size()));
    txtAuft_nr->setEnabled(false);
    // Remembers the number when the field is entered. `nummerVerlassen` compares with it to see
    // whether a new number was typed and which one must be restored or given back.
    txtAuft_nr->zusatzWhen = [this] {
        m_vorigeNummer = txtAuft_nr->text().trimmed();
        return true;
    };
    connect(txtAuft_nr, &geteingabefeld::bestaetigt, this, [this] { nummerVerlassen(); });
    txtDatum = new getdatum(this);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    txtDatum->setControlSource(kAuftkopf + QStringLiteral(".datum"));
    txtcboUser_nr = combo(this, "txtcboUser_nr", "user_nr", QStringLiteral("160,0"));
    txtcboUser_nr->setToolTip(QStringLiteral("angelegt von"));
    // the creator of a stored order changes only with function right 1
    txtcboUser_nr->zusatzWhen = [this] {
        if (m_neu || glFunktionenRechte(1))
            return true;
        glMeldung(QStringLiteral("Sie haben keine Berechtigung den Benutzer zu ändern!"));
        return false;
    };
    txtcboUser_nr->zusatzValid = [this] {
        // a choice that reached the list anyway (a mouse click) goes back
        if (!m_neu && !glFunktionenRechte(1))
            txtcboUser_nr->ausFeldLesen();
        return true;
    };
    getcboWiesatz = new getcbowiesatz(this);
    getcboWiesatz->setObjectName(QStringLiteral("getcboWiesatz"));
    getcboWiesatz->setControlSource(kAuftkopf + QStringLiteral(".wiesatz"));
    getcboWiesatz->setToolTip(QStringLiteral("Abrechnungsart"));
    // A new order has no bookings that a changed price basis could affect, so nothing is flagged.
    // For a stored order the flag is handed to `auftragNacharbeit` after the save, which decides
    // by kind whether the recalculation really starts.
    connect(getcboWiesatz, &getcombobox::bestaetigt, this, [this, ext] {
        if (m_neu)
            return;
        glMeldung(ext ? QStringLiteral("Bei einer Änderung der Preisermittlung muß eine \rNachberechnung des Auftrages "
                                       "erfolgen, \rwenn auf den Auftrag gebucht wurde!")
                      : QStringLiteral("Bei einer Änderung der Preisermittlung erfolgt automatisch eine \r"
                                       "Nachberechnung des Auftrages beim Speichern. "));
        nachberechnen = true;
    });
    Getcbokopfstatus1 = new getcbokopfstatus(this);
    Getcbokopfstatus1->setObjectName(QStringLiteral("Getcbokopfstatus1"));
    Getcbokopfstatus1->setControlSource(kAuftkopf + QStringLiteral(".status"));
    Getcbokopfstatus1->setEnabled(false);
    labAuftrag = new QLabel(kartenart.kopf, this);
    labAuftrag->setObjectName(QStringLiteral("labAuftrag"));
    getEHhst = lookup(this, "suchenhhst", "getEHhst", "ehst_nr");
    getEHhst->setEigenschaft(QStringLiteral("typ"), kartenart.einnahmeTyp);
    // The chosen post is written here together with the posts that depend on it in a single
    // `schreiben`. The budget follows at once because the income post is one of the keys it is
    // calculated with.
    vz::kl::nachWahl(getEHhst, [this](const QString &post) {
        vz::db::RowValues w{{QStringLiteral("ehst_nr"), post}};
        // at Bfvw the special posts are also both expense posts
        if (!kartenart.extern_ && vz::istInstallation(vz::Installation::Bfvw)
            && (post == QLatin1String("EIGENBEDARF") || post == QLatin1String("ZUARBEIT"))) {
            w.insert(QStringLiteral("uhst_nr"), post);
            w.insert(QStringLiteral("uhst_nrmat"), post);
        }
        schreiben(w);
        budgetZeigen();
        Refresh();
    });
    getcboRgart = new getcborgart(this);
    getcboRgart->setObjectName(QStringLiteral("getcboRgart"));
    getcboRgart->setToolTip(QStringLiteral("Rechnungart einstellen"));
    // The list alternates shown text and stored value, so "Sammelrechnung" stores S and
    // "Einzelrechnung" stores E.
    if (ext)
        getcboRgart->setWerteliste(QStringLiteral("Sammelrechnung,S,Einzelrechnung,E"));
    txtcboFirm_nr = combo(this, "txtcboFirm_nr", "firm_nr", QStringLiteral("160,60,0"));
    txtcboFirm_nr->setToolTip(QStringLiteral("ausführender Betrieb"));
    // An empty works number is answered with an error and the focus goes back, but the empty value
    // is already in the row at this point.
    connect(txtcboFirm_nr, &getcombobox::bestaetigt, this, [this] {
        const QString firm = hauptTabelle()->trimmedText("firm_nr");
        if (firm.isEmpty()) {
            glFehler(QStringLiteral("Es muß ein Betrieb ausgewählt werden!"));
            txtcboFirm_nr->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The works' income post is proposed on a new order that is not a copy. A stored order
        // keeps its post, and in a mode starting with K the post taken from the source order
        // stays.
        if (!m_neu || ProjektUmgebung().text("stammdatenmodus").trimmed().startsWith(u'K'))
            return;
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT \"ehhst_nr\", \"xhhst_nr\" FROM {firm} WHERE \"firm_nr\" = ?"), {firm}));
        // Both income posts are read and the kind picks the column: index 0 (`ehhst_nr`) for E, D
        // and B, index 1 (`xhhst_nr`) for the external card.
        if (r && !r->rows.isEmpty())
            schreiben({{QStringLiteral("ehst_nr"), r->rows.front().value(kartenart.extern_ ? 1 : 0)}});
        Refresh();
    });
    getspnBuchJahr = text(this, "getspnBuchJahr", "buchjahr", 4);
    getspnBuchJahr->setMaske(QStringLiteral("9999"));
    // Both ends are allowed: 1900 and 2100 pass, 1899 and 2101 are refused. A text that is no
    // number counts as 0 and is refused too, so the field cannot be left empty.
    getspnBuchJahr->zusatzValid = [this] {
        const int jahr = getspnBuchJahr->wert().toInt();
        if (jahr < 1900 || jahr > 2100) {
            glFehler(QStringLiteral("Das Jahr muss zwischen 1900 und 2100 liegen!"));
            return false;
        }
        return true;
    };
    // The external card gets no such box. The pointer stays null there, which is why the layout
    // below asks for it before placing it.
    if (!ext) {
        getctrlNoWeb = kontroll(this, "getctrlNoWeb", "noweb", QStringLiteral("keine Mobile Datenerfassung"));
        getctrlNoWeb->setToolTip(QStringLiteral("Auftrag kann nicht über mobile Daternfassung gebucht werden"));
    }

    auto *kopf = new QGridLayout;
    kopf->addWidget(labAuftrag, 0, 0);
    kopf->addWidget(txtAuft_nr, 0, 1);
    kopf->addWidget(txtDatum, 0, 2);
    kopf->addWidget(label(this, QStringLiteral("Auftrag suchen")), 0, 3);
    kopf->addWidget(suchenAuftrag, 0, 4);
    kopf->addWidget(labAendernNeu, 0, 5);
    kopf->addWidget(txtcboUser_nr, 1, 0);
    kopf->addWidget(getcboWiesatz, 1, 1);
    kopf->addWidget(Getcbokopfstatus1, 1, 2);
    kopf->addWidget(getcboRgart, 1, 3);
    kopf->addWidget(txtcboFirm_nr, 1, 4);
    kopf->addWidget(getspnBuchJahr, 1, 5);
    auto *labE = new labehst(this);
    // The lookup beside this label lists posts of type A for this kind, so the label takes the
    // installation's word of setting `labAhst` in place of the income word.
    if (kartenart.art == QLatin1String("B"))
        labE->setText(wort("labAhst"));
    kopf->addWidget(labE, 2, 0);
    kopf->addWidget(getEHhst, 2, 1, 1, 3);
    if (getctrlNoWeb)
        kopf->addWidget(getctrlNoWeb, 2, 4, 1, 2);

    // ---- page "Auftrag"
    Pageframe1->setTabText(0, QStringLiteral("Auftrag"));
    Pageframe1->setTabText(1, QStringLiteral("Sonstiges"));
    auto *s1 = new QGridLayout(Seite1);
    auto *textRahmen = new QGroupBox(QStringLiteral(" Text "), Seite1);
    auto *gt = new QVBoxLayout(textRahmen);
    edtAuft_text = memo(textRahmen, "edtAuft_text", "auft_text");
    // A right click appends stored text blocks. The picker leaves the chosen keys in `toawkey` as
    // one string of 10 characters each, so 20 characters mean two blocks, added in that order.
    // `toawkey` is emptied before the call, so a picker closed without a choice does not deliver
    // an older key.
    edtAuft_text->rechtsklick = [this] {
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        vz::kl::oeffneForm(QStringLiteral("totebaaw"), {2, QStringLiteral("*")});
        const QString wahl = ProjektUmgebung().text(QStringLiteral("toawkey"));
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        QString t = hauptTabelle()->text("auft_text");
        for (const QString &schluessel : vz::kl::schluesselTeilen(wahl, 10)) {
            const auto r = datensitzung()->query(vz::db::Query(
                QStringLiteral("SELECT \"langtext\" FROM {teba} WHERE \"teba_nr\" = ?"), {schluessel.trimmed()}));
            // A block that cannot be read or no longer exists is passed over; the others are still
            // appended. Without any choice the text is written back as it was.
            if (r && !r->rows.isEmpty())
                t += r->rows.front().value(0).toString();
        }
        schreiben({{QStringLiteral("auft_text"), t}});
        Refresh();
    };
    // leaving the text renews the short text when its first 50 filtered characters changed
    connect(edtAuft_text, &getmemo::bestaetigt, this, [this] {
        const QString kurz = glMemofilter(hauptTabelle()->text("auft_text")).left(50);
        if (kurz.trimmed() != hauptTabelle()->trimmedText("text"))
            schreiben({{QStringLiteral("text"), kurz}});
    });
    gt->addWidget(edtAuft_text);
    s1->addWidget(textRahmen, 0, 0, 1, 4);

    auto *geber = new QGroupBox(QStringLiteral(" Auftraggeber "), Seite1);
    auto *gg = new QGridLayout(geber);
    // This branch decides which pointers exist: the external card has customer, address and
    // product post, the other kinds have the office, two expense posts and the budget labels.
    // Shared code has to test `getKund`, `getAbam` and `getUhst_NrMat` for null.
    if (ext) {
        getKund = lookup(geber, "suchenkund", "getKund", "kund_nr");
        vz::kl::nachWahl(getKund, [this](const QString &kund) { kundeUebernehmen(kund, true); });
        // the new button: a customer created in the customer form becomes the order's
        getKund->setEigenschaft(QStringLiteral("MitNeu"), true);
        if (cmdneu *neu = getKund->neuKnopf())
            neu->setClick([this](bool) { kundeNeu(); });
        getAnschrift = anzeige(geber, "getAnschrift");
        cntTel3 = anzeige(geber, "cntTel3");
        gg->addWidget(new labkund(geber), 0, 0);
        gg->addWidget(getKund, 0, 1, 1, 3);
        gg->addWidget(getAnschrift, 1, 1, 1, 3);
        gg->addWidget(label(geber, QStringLiteral("Tel./Fax")), 2, 0);
        gg->addWidget(cntTel3, 2, 1, 1, 3);
        // Created without an order field, because the product post stands in the lookup until the
        // save. `Speichern` passes its key to `auftragAbschluss`, and `Refresh` fills the lookup
        // from `uhst_nr` again.
        getUhhst = lookup(geber, "suchenhhst", "getUhst_Nr", nullptr);
        getUhhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
        getUhhst->setEnabled(ProjektUmgebung().trimmedFlag("stexauft_MitProdukt"));
        vz::kl::nachWahl(getUhhst, [this](const QString &post) {
            // With setting `Kost` 3 or 4 the cost centres offered depend on the expense post, so
            // each change of the post renews the filter of the embedded lookup.
            const QString kost = ProjektUmgebung().text("Kost").trimmed();
            if (kost == QLatin1String("3") || kost == QLatin1String("4"))
                kostenstelleFiltern(QStringLiteral("uhst_nr"), post);
        });
        gg->addWidget(new labuhst(geber), 3, 0);
        gg->addWidget(getUhhst, 3, 1, 1, 3);
    } else {
        getAbam = lookup(geber, "suchenabam", "getAbam", "abam_nr");
        // Choosing an office has several effects, and their order matters: the office is written
        // first, then both expense lookups are limited to it, then its contact and tax are taken
        // over. The refresh comes last so that the controls show all of it.
        vz::kl::nachWahl(getAbam, [this](const QString &abam) {
            schreiben({{QStringLiteral("abam_nr"), abam}});
            for (vz::kl::suchenfeld *u : {getUhhst, getUhst_NrMat})
                u->setEigenschaft(QStringLiteral("abam_nr"), abam);
            const auto r = datensitzung()->query(vz::db::Query(
                QStringLiteral("SELECT \"ansprech\", \"mwst\" FROM {abam} WHERE \"abam_nr\" = ?"), {abam}));
            if (r && !r->rows.isEmpty()) {
                vz::db::RowValues w;
                // The contact of the office fills an empty field only, so a contact typed by hand
                // survives a change of office. The tax mark below is taken over in any case.
                if (hauptTabelle()->trimmedText("ansprech").isEmpty())
                    w.insert(QStringLiteral("ansprech"), r->rows.front().value(0));
                steuerUebernehmen(w, r->rows.front().value(1).toBool(), true);
                schreiben(w);
            }
            // setting Kost "5": the cost centres of the office
            if (ProjektUmgebung().text("Kost").trimmed() == QLatin1String("5"))
                kostenstelleFiltern(QStringLiteral("abam_nr"), abam);
            Refresh();
        });
        getUhhst = lookup(geber, "suchenhhst", "getUhhst", "uhst_nr");
        getUhst_NrMat = lookup(geber, "suchenhhst", "getUhst_NrMat", "uhst_nrmat");
        // Both expense lookups share one handler. `u` is captured by value, so each handler keeps
        // its own lookup and can tell by comparing with `getUhhst` which field it has to write.
        for (vz::kl::suchenfeld *u : {getUhhst, getUhst_NrMat}) {
            u->setEigenschaft(QStringLiteral("typ"), kartenart.ausgabeTyp);
            vz::kl::nachWahl(u, [this, u](const QString &post) {
                schreiben({{u == getUhhst ? QStringLiteral("uhst_nr") : QStringLiteral("uhst_nrmat"), post}});
                // The first post also becomes the second while that one is empty, so an order with
                // one post carries it twice and shows the same budget in both lines. A second post
                // that is already set stays as it is.
                if (u == getUhhst && hauptTabelle()->trimmedText("uhst_nrmat").isEmpty())
                    schreiben({{QStringLiteral("uhst_nrmat"), post}});
                const QString kost = ProjektUmgebung().text("Kost").trimmed();
                if (kost == QLatin1String("3") || kost == QLatin1String("4"))
                    kostenstelleFiltern(QStringLiteral("uhst_nr"), post);
                budgetZeigen();
                Refresh();
            });
        }
        txtKstbudget = anzeige(geber, "txtKstbudget");
        getRest = anzeige(geber, "getRest");
        txtKstBudgetMat = anzeige(geber, "txtKstBudgetMat");
        getRestMat = anzeige(geber, "getRestMat");
        // The two labels take the installation's word from `labuhst` and append 1 and 2, so they
        // follow a changed word without a text of their own.
        auto *labU1 = new labuhst(geber);
        labU1->setText(labU1->text() + QStringLiteral("1"));
        auto *labU2 = new labuhst(geber);
        labU2->setText(labU2->text() + QStringLiteral("2"));
        gg->addWidget(new lababam(geber), 0, 0);
        gg->addWidget(getAbam, 0, 1, 1, 5);
        gg->addWidget(labU1, 1, 0);
        gg->addWidget(getUhhst, 1, 1);
        gg->addWidget(label(geber, QStringLiteral("Budget/Betrag")), 1, 2);
        gg->addWidget(txtKstbudget, 1, 3);
        gg->addWidget(label(geber, QStringLiteral("Rest")), 1, 4);
        gg->addWidget(getRest, 1, 5);
        gg->addWidget(labU2, 2, 0);
        gg->addWidget(getUhst_NrMat, 2, 1);
        gg->addWidget(label(geber, QStringLiteral("Budget/Betrag")), 2, 2);
        gg->addWidget(txtKstBudgetMat, 2, 3);
        gg->addWidget(label(geber, QStringLiteral("Rest")), 2, 4);
        gg->addWidget(getRestMat, 2, 5);
    }
    s1->addWidget(geber, 1, 0, 1, 4);

    getctrlMWST = kontroll(Seite1, "getctrlMWST", "mwst", QStringLiteral(" Umsatzsteuer "));
    // A setting `MWST` of "0" switches the tax box off, so the mark then comes from the office or
    // customer and cannot be changed by hand.
    getctrlMWST->setEnabled(ProjektUmgebung().text("MWST").trimmed() != QLatin1String("0"));
    // Removing the tick also resets the tax code to "0", so no code stays behind on an untaxed
    // order. Setting the tick leaves the code alone; the user picks it in the combo beside it. On
    // a stored order both directions ask for a recalculation.
    connect(getctrlMWST, &getkontroll::bestaetigt, this, [this] {
        if (!getctrlMWST->isChecked())
            schreiben({{QStringLiteral("ustc_nr"), QStringLiteral("0")}});
        if (!m_neu) {
            glMeldung(kartenart.extern_ ? QStringLiteral("Bei einer Änderung des MWST-Codes erfolgt automatisch \r"
                                                         "eine Nachberechnung des Auftrages beim Speichern. ")
                                        : QStringLiteral("Bei einer Änderung des MWST-Codes erfolgt automatisch eine \r"
                                                         "Nachberechnung des Auftrages beim Speichern."));
            nachberechnen = true;
        }
        Refresh();
    });
    txtUstc_nr = new getcboustc_nr(Seite1);
    txtUstc_nr->setObjectName(QStringLiteral("txtUstc_nr"));
    txtUstc_nr->setControlSource(kAuftkopf + QStringLiteral(".ustc_nr"));
    txtUstc_nr->setFocusPolicy(Qt::ClickFocus); // no tab stop
    connect(txtUstc_nr, &getcombobox::bestaetigt, this, [this] {
        // Same rule as for the tax box: a new order has nothing to recalculate, a stored one is
        // flagged and handled after the next save.
        if (m_neu)
            return;
        glMeldung(kartenart.extern_ ? QStringLiteral("Bei einer Änderung des MWST-Codes erfolgt automatisch eine \r"
                                                     "Nachberechnung des Auftrages beim Speichern. ")
                                    : QStringLiteral("Bei einer Änderung des MWST-Codes erfolgt automatisch eine \r"
                                                     "Nachberechnung des Auftrages beim Speichern!"));
        nachberechnen = true;
    });
    s1->addWidget(getctrlMWST, 2, 0);
    s1->addWidget(label(Seite1, QStringLiteral("MWST")), 2, 1);
    s1->addWidget(txtUstc_nr, 2, 2);
    if (!ext) {
        getLimit = text(Seite1, "getLimit", "auftlimit", 0);
        getLimit->setMaske(QStringLiteral("###,###.## €"));
        getLimit->setToolTip(QStringLiteral("Hinweis bei Erreichden des LIMITS"));
        s1->addWidget(label(Seite1, QStringLiteral("Limit")), 3, 0);
        s1->addWidget(getLimit, 3, 1);
        getcboAktivEigen = combo(Seite1, "getcboAktivEigen", "aktiveigen", QStringLiteral("100,0"));
        // The bound values 0 and 1 of the list below are passed on as numbers rather than as text.
        getcboAktivEigen->setWertAlsZahl(true);
        getcboAktivEigen->setWerteliste(QStringLiteral("Nein,0,Akltiviert,1"));
        getcboAktivEigen->setToolTip(QStringLiteral("Kennzeichen Aktivierte Eigenleistung für Schnittstellen"));
        s1->addWidget(label(Seite1, QStringLiteral("Akt. Eigenleistungen")), 3, 2);
        s1->addWidget(getcboAktivEigen, 3, 3);
    }
    txtAkz = text(Seite1, "txtAkz", "akz", 20);
    txtAnsprech = text(Seite1, "txtAnsprech", "ansprech", ext ? 50 : 30);
    s1->addWidget(label(Seite1, ext ? QStringLiteral("Aktenzeichen") : QStringLiteral("Az.")), 4, 0);
    s1->addWidget(txtAkz, 4, 1);
    s1->addWidget(label(Seite1, ext ? QStringLiteral("Ansprech.") : QStringLiteral("Ansprechpartner")), 4, 2);
    s1->addWidget(txtAnsprech, 4, 3);
    getObje = lookup(Seite1, "suchenobje", "Suchenobje1", "obje_nr");
    getObje->setMinimumHeight(72);
    getObje->setMaximumHeight(QWIDGETSIZE_MAX);
    // the compound's street, district and cost centre are the order's: choosing
    // an object fills them (the cost centre only when the object names one)
    const struct {
        const char *name, *alias, *f;
    } teile[] = {{"getStra", "strasse", "stra_nr"}, {"getOrts", "ortsteil", "orts_nr"}, {"getKost", nullptr, "kost_nr"}};
    // The three lookups embedded in the object field are bound to fields of the order, not of the
    // object. They also join `m_lookups`, so that `Refresh` renews them with the rest. The cost
    // centre has a null alias and keeps the one it was built with.
    for (const auto &t : teile) {
        vz::kl::suchenfeld *teil = getObje->eingebettet(QLatin1String(t.name));
        if (t.alias)
            teil->setEigenschaft(QStringLiteral("alias"), QLatin1String(t.alias));
        teil->schluesselfeld()->setControlSource(kAuftkopf + u'.' + QLatin1String(t.f));
        m_lookups.append({teil, QLatin1String(t.f)});
    }
    getKost = getObje->eingebettet(QStringLiteral("getKost"));
    // Takes the object's place notes into the order. With `immer` false they fill an empty field
    // only; with true they replace what is there. The handlers below hold copies of this lambda,
    // since the local variable ends with `aufbauen`.
    auto ortshinweis = [this](const QString &obje, bool immer) {
        const auto r = datensitzung()->query(
            vz::db::Query(QStringLiteral("SELECT \"einsatzort\" FROM {obje} WHERE \"obje_nr\" = ?"), {obje}));
        if (r && !r->rows.isEmpty() && (immer || hauptTabelle()->trimmedText("einsatzort").isEmpty()))
            schreiben({{QStringLiteral("einsatzort"), r->rows.front().value(0).toString().trimmed()}});
        Refresh();
    };
    vz::kl::nachWahl(getObje, [ortshinweis](const QString &obje) { ortshinweis(obje, false); });
    // an object created through the new button gives its place notes
    if (cmdneu *neu = getObje->neuKnopf())
        neu->setClick([this, ortshinweis](bool) {
            // An empty key means that no object was created, and the order stays untouched.
            // `toawkey` is emptied in both cases, so the key does not reach a later form as its
            // choice.
            const QString obje = getObje->neuAnlegen().trimmed();
            ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
            if (!obje.isEmpty())
                ortshinweis(obje, true);
        });
    getAart = lookup(Seite1, "suchenaart", "getAart", "aart_nr");
    getAart->setEigenschaft(QStringLiteral("deaktiv"), true);
    s1->addWidget(getObje, 5, 0, 2, 4);
    s1->addWidget(label(Seite1, QStringLiteral("Tätigkeit")), 7, 0);
    s1->addWidget(getAart, 7, 1, 1, 3);
    auto *ort = new QGroupBox(ext ? QStringLiteral(" Einsatzort") : QStringLiteral(" Hinweise Einsatzort / Durchführung "),
                              Seite1);
    auto *go = new QHBoxLayout(ort);
    getEinsatzort = memo(ort, "getEinsatzort", "einsatzort");
    Cmdneu2 = knopf(ort, "Cmdneu2", QStringLiteral("..."), ext ? QString() : QStringLiteral("Einsatzort generieren"),
                    &auftragskarte::einsatzortGenerieren);
    go->addWidget(getEinsatzort);
    go->addWidget(Cmdneu2);
    s1->addWidget(ort, 8, 0, 1, 4);
    if (ext) {
        // `Suchenlief1` is created once per card: here on the first page for the external kind,
        // and on page "Sonstiges" for the others.
        Suchenlief1 = lookup(Seite1, "suchenlief", "Suchenlief1", "lief_nr");
        s1->addWidget(label(Seite1, QStringLiteral(" Fremdfirma ")), 9, 0);
        s1->addWidget(Suchenlief1, 9, 1, 1, 3);
    } else {
        GetFrei1 = text(Seite1, "GetFrei1", "frei1", 100);
        Getfrei2 = text(Seite1, "Getfrei2", "frei2", 100);
        s1->addWidget(label(Seite1, QStringLiteral("Frei 1/ 2")), 9, 0);
        s1->addWidget(GetFrei1, 9, 1);
        s1->addWidget(Getfrei2, 9, 2, 1, 2);
    }
    auto *knoepfe = new QHBoxLayout;
    // On the external card this button sits in the header and belongs to the card itself, so it
    // stays visible on both pages. On the other kinds it is the first button of the row on page
    // "Auftrag".
    Cmdtaetigkeiten = knopf(ext ? static_cast<QWidget *>(this) : Seite1, "Cmdtaetigkeiten",
                            QStringLiteral("\\<Tätigkeiten"), QStringLiteral("Tätigkeiten zu Auftrag"),
                            &auftragskarte::taetigkeiten);
    if (ext)
        kopf->addWidget(Cmdtaetigkeiten, 2, 4);
    else
        knoepfe->addWidget(Cmdtaetigkeiten);
    Cmdbutton1 = knopf(Seite1, "Cmdbutton1", QStringLiteral("Auftrag \\<Drucken"), {}, &auftragskarte::drucken);
    butKennzahlenAendern =
        knopf(Seite1, "butKennzahlenÄndern", QStringLiteral("\\<Kennzahlen ändern"), {}, &auftragskarte::kennzahlen);
    CmdBudget = knopf(Seite1, "CmdBudget", QStringLiteral("\\<Planung Auftrag"),
                      QStringLiteral("Termine für Einsätze zu diesem Auftrag planen und Kosten/Budget für die "
                                     "Ausführung hinterlegen"),
                      &auftragskarte::planung);
    Cmdanfragen2 = knopf(Seite1, "Cmdanfragen2", QStringLiteral("Anlagen / \\<Bilder"), {}, &auftragskarte::anlagen);
    butAngeboteUebernehmen = knopf(Seite1, "butAngeboteÜbernehmen", QStringLiteral("Angebote \\<übernehmen"), {},
                                   &auftragskarte::angeboteUebernehmen);
    // Stays off until `CursorFuellen` finds the offer database open and the card in its editing
    // state.
    butAngeboteUebernehmen->setEnabled(false);
    CmdZusatzfelder = knopf(Seite1, ext ? "Cmdneu1" : "CmdZusatzfelder", QStringLiteral("ZF"),
                            ext ? QStringLiteral("Tätigkeiten zuordnen") : QStringLiteral("Zusatzfelder zuordnen"),
                            &auftragskarte::zusatzfelder);
    // The button is shown when the setting names a program. Whether a visible button can also be
    // pressed is decided in `artAnwenden`, `Neu` and `CursorFuellen`.
    CmdZusatzfelder->setVisible(!ProjektUmgebung().text("fxp_ZusatzfelderImAuftrag").trimmed().isEmpty());
    butAartGrup = knopf(Seite1, "butAartGrup", QStringLiteral("LV"),
                        ext ? QStringLiteral("Tätigkeiten zuordnen") : QStringLiteral("Leistungsverzeichnis zu Auftrag"),
                        &auftragskarte::leistungsverzeichnis);
    for (QPushButton *b : {Cmdbutton1, butKennzahlenAendern, CmdBudget, Cmdanfragen2, butAngeboteUebernehmen,
                           CmdZusatzfelder, butAartGrup})
        knoepfe->addWidget(b);
    if (!ext) {
        Cmdhelp1 = knopf(Seite1, "Cmdhelp1", QStringLiteral("?"), {}, &auftragskarte::hilfe);
        knoepfe->addWidget(Cmdhelp1);
    }
    s1->addLayout(knoepfe, 10, 0, 1, 4);

    // ---- page "Sonstiges"
    auto *s2 = new QGridLayout(Seite2);
    auto *fzg = new QGroupBox(QStringLiteral(" Fahrzeug "), Seite2);
    if (!ext)
        fzg->setToolTip(QStringLiteral("Zuordnen eines Fahrzeug/ Maschine zu einem Reparaturauftrag. Bei der Tätigkeit "
                                       "REPARATUR wird dieser Eintrag vorgeschlagen."));
    auto *gf = new QHBoxLayout(fzg);
    Suchenfuma1 = lookup(fzg, "suchenfuma", "Suchenfuma1", "fuma_nr");
    // the vehicle's kind is the order's `satzart` (the lookup finds the vehicle by both)
    Suchenfuma1->artfeld()->setControlSource(kAuftkopf + QStringLiteral(".satzart"));
    gf->addWidget(Suchenfuma1);
    s2->addWidget(fzg, 0, 0, 1, 4);
    auto *sako = new QGroupBox(QStringLiteral(" Sachkonten "), Seite2);
    auto *gs = new QGridLayout(sako);
    getHSako_Nr = lookup(sako, "suchensako", "getHSako_Nr", "hsako_nr");
    getSSako_Nr = lookup(sako, "suchensako", "getSSako_Nr", "ssako_nr");
    gs->addWidget(label(sako, QStringLiteral("Erlöse")), 0, 0);
    gs->addWidget(getHSako_Nr, 0, 1);
    gs->addWidget(label(sako, QStringLiteral("Forderungen")), 1, 0);
    gs->addWidget(getSSako_Nr, 1, 1);
    s2->addWidget(sako, 1, 0, 1, 4);
    auto *anfrage = new QGroupBox(QStringLiteral(" Anfrage "), Seite2);
    auto *ga = new QGridLayout(anfrage);
    sayAnfrage_Nr = anzeige(anfrage, "sayAnfrage_Nr");
    sayAnfrageDatum = anzeige(anfrage, "sayAnfrageDatum");
    sayAnfrageText = anzeige(anfrage, "sayAnfrageText");
    ga->addWidget(sayAnfrage_Nr, 0, 0);
    ga->addWidget(label(anfrage, QStringLiteral("vom")), 0, 1);
    ga->addWidget(sayAnfrageDatum, 0, 2);
    ga->addWidget(sayAnfrageText, 1, 0, 1, 3);
    s2->addWidget(anfrage, 2, 0, 1, 4);
    chkEilauftrag = kontroll(Seite2, "chkEilauftrag", "eilauftrag", QStringLiteral("Eilauftrag"));
    txtEilbem = text(Seite2, "txtEilbem", "eilbem", 100);
    // Without the tick the remark loses its meaning and is emptied. The refresh afterwards locks
    // the remark field, whose state depends on the tick.
    connect(chkEilauftrag, &getkontroll::bestaetigt, this, [this] {
        if (!chkEilauftrag->isChecked())
            schreiben({{QStringLiteral("eilbem"), QString()}});
        Refresh();
    });
    s2->addWidget(chkEilauftrag, 3, 0);
    s2->addWidget(txtEilbem, 3, 1, 1, 3);
    auto *angebot = new QGroupBox(QStringLiteral(" Angebot "), Seite2);
    auto *gn = new QHBoxLayout(angebot);
    sayAngeKopf_Nr = anzeige(angebot, "sayAngeKopf_Nr");
    sayAngekopfDatum = anzeige(angebot, "sayAngekopfDatum");
    sayAngeKopfText = anzeige(angebot, "sayAngeKopfText");
    gn->addWidget(sayAngeKopf_Nr);
    gn->addWidget(label(angebot, QStringLiteral("vom")));
    gn->addWidget(sayAngekopfDatum);
    gn->addWidget(sayAngeKopfText, 1);
    s2->addWidget(angebot, 4, 0, 1, 4);
    txtFertigdat = new getdatum(Seite2);
    txtFertigdat->setObjectName(QStringLiteral("txtFertigdat"));
    txtFertigdat->setControlSource(kAuftkopf + QStringLiteral(".fertigdat"));
    s2->addWidget(label(Seite2, QStringLiteral("fertig bis")), 5, 0);
    s2->addWidget(txtFertigdat, 5, 1);
    if (!ext) {
        Suchenlief1 = lookup(Seite2, "suchenlief", "Suchenlief1", "lief_nr");
        s2->addWidget(label(Seite2, QStringLiteral(" Fremdfirma ")), 6, 0);
        s2->addWidget(Suchenlief1, 6, 1, 1, 3);
    }
    s2->setRowStretch(7, 1);

    auto *aussen = new QVBoxLayout(this);
    aussen->addLayout(kopf);
    aussen->addWidget(Pageframe1);
    resize(900, 700);
}

void auftragskarte::listenFuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    // Reads a query into rows of trimmed text. A failed read is reported and gives an empty list,
    // so the combos stay empty and the card still opens. A row shorter than `spalten` is filled up
    // with empty texts.
    auto zeilen = [&](const vz::db::Query &q, int spalten) {
        QList<QList<QVariant>> out;
        const auto r = sitzung->query(q);
        if (!r) {
            glDatenfehler(r.error());
            return out;
        }
        for (const QList<QVariant> &z : r->rows) {
            QList<QVariant> zeile;
            for (int i = 0; i < spalten; ++i)
                zeile.append(z.value(i).toString().trimmed());
            out.append(zeile);
        }
        return out;
    };
    // the works: name, number (bound), the income post of the kind
    const QString post = kartenart.extern_ ? QStringLiteral("xhhst_nr") : QStringLiteral("ehhst_nr");
    // The column order is relied on in other places: column 1 is the bound number and the one
    // compared with the user's works, column 2 is the income post that `Neu` proposes.
    m_firmen = zeilen(
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"firm_nr\", \"%1\" FROM {firm} ORDER BY \"firm_nr\"").arg(post)),
        3);
    if (kartenart.extern_) {
        // a user limited to his works sees only those of his works rights
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"auftnurfirm\" FROM {gluser} WHERE \"user_nr\" = ?"),
            {ProjektUmgebung().text("user_nr").trimmed()}));
        if (r && !r->rows.isEmpty() && r->rows.front().value(0).toBool()) {
            // Set for each limited user, even if his rights contain "*". `anfrageVorbelegen`
            // proposes the first works only while this is still 1, so a limited user has to choose
            // for himself.
            allefirm = 2;
            const QString rechte = ProjektUmgebung().text(QStringLiteral("user_firm_nr"));
            // A "*" among the rights leaves the whole list. Otherwise the rows whose number is in
            // the rights are kept; with none of them the list is empty and no works is proposed.
            if (!listeEnthaelt(rechte, QStringLiteral("*"))) {
                QList<QList<QVariant>> erlaubt;
                for (const QList<QVariant> &z : m_firmen)
                    if (listeEnthaelt(rechte, z.value(1).toString()))
                        erlaubt.append(z);
                m_firmen = erlaubt;
            }
        }
    }
    txtcboFirm_nr->setZeilen(m_firmen);
    // Users marked as deactivated are left out. An empty mark counts as active, which is why NULL
    // is asked for separately: a comparison with false alone would drop those rows.
    txtcboUser_nr->setZeilen(zeilen(
        vz::db::Query(QStringLiteral("SELECT \"name1\" || ' ' || \"name2\", \"user_nr\" FROM {gluser} "
                                     "WHERE \"deaktiv\" = ? OR \"deaktiv\" IS NULL ORDER BY \"name1\""),
                      {false}),
        2));
}

// ------------------------------------------------------------ opening

bool auftragskarte::Init()
{
    // Limits the card to the orders of its kind. B is recognised by `rgart` whatever `anzeige`
    // says, and `neuVorbelegen` stores B orders with `anzeige` "2" like standing orders. That is
    // why the filter of D has to exclude `rgart` B, or these orders would show on both cards.
    vz::db::Condition filter;
    const QString a = kartenart.art;
    if (a == QLatin1String("E"))
        filter = vz::db::Condition::eq(QStringLiteral("anzeige"), QStringLiteral("1"))
                 && vz::db::Condition::ne(QStringLiteral("rgart"), QStringLiteral("B"));
    else if (a == QLatin1String("D"))
        filter = vz::db::Condition::eq(QStringLiteral("anzeige"), QStringLiteral("2"))
                 && vz::db::Condition::ne(QStringLiteral("rgart"), QStringLiteral("B"));
    else if (a == QLatin1String("B"))
        filter = vz::db::Condition::eq(QStringLiteral("rgart"), QStringLiteral("B"));
    else
        filter = vz::db::Condition::eq(QStringLiteral("anzeige"), QStringLiteral("3"));
    // The search table needs the same filter as the main table; otherwise the search could return
    // an order that the card cannot go to. Both are set before the inherited `Init` runs.
    for (const char *alias : {"auftkopf", "toauftkopf"})
        if (vz::db::Cursor *c = cursor(QLatin1String(alias)))
            if (const vz::db::Status s = c->setFilter(filter); !s) {
                glDatenfehler(s.error());
                return false;
            }
    listenFuellen();
    if (!frmstammdatenkartei::Init())
        return false;
    angeboteOeffnen();
    projektumgebung &env = ProjektUmgebung();
    // The requested number is kept in `cAuft_Nr` before the setting is emptied. `unmodal` needs it
    // later to show or delete the order, and `Neu` needs it as the source of a copy. On a request
    // card the setting keeps its value.
    cAuft_Nr = env.text(QStringLiteral("Auft_nr")).trimmed();
    if (!lAnfrage)
        env.set(QStringLiteral("Auft_nr"), QString());
    env.set(QStringLiteral("Disp_Nr"), 0);
    // The external card drops an old choice in `toawkey` here, except when it was opened for
    // planning.
    if (kartenart.extern_ && !lPlanung)
        env.set(QStringLiteral("toawkey"), QString());
    artAnwenden();
    return true;
}

void auftragskarte::artAnwenden()
{
    if (!ProjektUmgebung().text("fxp_ZusatzfelderImAuftrag").trimmed().isEmpty() && !kartenart.extern_) {
        // shown disabled; installation 110 enables it by the order's posts
        CmdZusatzfelder->setEnabled(false);
        // at Bfvw the extra order fields form fills these
        if (vz::istInstallation(vz::Installation::Bfvw) && !kartenart.extern_)
            for (QWidget *w : std::initializer_list<QWidget *>{getHSako_Nr, getSSako_Nr, GetFrei1, Getfrei2})
                if (w)
                    w->setEnabled(false);
    }
    setWindowTitle(kartenart.titel);
    labAuftrag->setText(kartenart.kopf);
    if (kartenart.art == QLatin1String("B"))
        Seite1->setStyleSheet(QStringLiteral("background-color: rgb(255,255,220);"));
    // For setting `Kost` 1 and 3 the label of the cost centre is highlighted. It belongs to the
    // compound object lookup and has no member of its own, so it is found through the parent of
    // the embedded field.
    const QString kost = ProjektUmgebung().text("Kost").trimmed();
    if (kost == QLatin1String("1") || kost == QLatin1String("3"))
        if (QWidget *l = getKost->parentWidget())
            for (auto *lab : l->findChildren<labkost *>())
                lab->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    if (lAnfrage) {
        // the stored order of the request: numbers and charging stay editable
        txtAuft_nr->setEnabled(true);
        getEHhst->setEnabled(true);
        for (vz::kl::suchenfeld *s : {getAbam, getKund, getUhhst, getUhst_NrMat})
            if (s)
                s->setEnabled(true);
        // The card for a request is bound to one order, so moving to other orders and starting a
        // new one are both switched off.
        lNavButton = false;
        lNeuButton = false;
    }
}

// The inherited part runs on each call, the start action once. It takes the mode from
// `stammdatenmodus`: N and the copy modes start a new order, L deletes, and anything else shows
// the order in `cAuft_Nr`.
bool auftragskarte::unmodal()
{
    if (!frmstammdatenkartei::unmodal())
        return false;
    if (!m_erstesMal)
        return true;
    // Has to be cleared before `Neu` is called, because `Neu` treats the run as a copy only when
    // this is false. `Verwerfen` and `Activate` test it as well.
    m_erstesMal = false;
    const QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed().toUpper();
    vz::db::Cursor *c = hauptTabelle();
    const bool kopie = modus == QLatin1String("K") || modus == QLatin1String("K1") || modus == QLatin1String("K2");
    // The external card knows K as its one copy mode. With K1 or K2 it goes on to the last branch
    // and simply shows the order.
    if (modus == QLatin1String("N") || (kopie && (!kartenart.extern_ || modus == QLatin1String("K")))) {
        Neu();
        if (modus == QLatin1String("N"))
            fahrzeugUebernehmen();
    } else if (modus == QLatin1String("L")) {
        // Mode L shows the order first, so the user sees what he is asked to delete. The cards E,
        // D and B close afterwards whatever the answer was; the external card stays open.
        if (auftragZeigen(cAuft_Nr)) {
            Loeschen();
            if (!kartenart.extern_)
                Verlassen();
        }
    } else if (!auftragZeigen(cAuft_Nr) && c && !lAnfrage) {
        // Reached when the wanted order was not given or not found: the card then shows the last
        // order of its kind. A request card does not do this, since a foreign order must not take
        // the place of the request's.
        melden(c->last());
        CursorFuellen();
        Refresh();
    }
    if (lAnfrage)
        anfrageVorbelegen();
    return true;
}

// Completes an order that already exists, so only empty fields get a default. The tax of the
// external card is the exception: it is read from the customer again whenever the customer is
// found.
void auftragskarte::anfrageVorbelegen()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    // the request take-over's order: an empty creator and works take the defaults
    vz::db::RowValues w;
    if (hauptTabelle()->trimmedText("user_nr").isEmpty())
        w.insert(QStringLiteral("user_nr"), ProjektUmgebung().text("user_nr").trimmed());
    if (hauptTabelle()->trimmedText("firm_nr").isEmpty() && !m_firmen.isEmpty() && allefirm == 1)
        w.insert(QStringLiteral("firm_nr"), m_firmen.front().value(1));
    if (kartenart.extern_) {
        // the customer's tax
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT \"mwst\" FROM {kund} WHERE \"kund_nr\" = ?"),
            {hauptTabelle()->trimmedText("kund_nr")}));
        if (r && !r->rows.isEmpty())
            steuerUebernehmen(w, r->rows.front().value(0).toBool(), true);
    }
    if (!w.isEmpty()) {
        schreiben(w);
        Refresh();
    }
}

// Returns false without a message for an empty number, an unknown one or one outside the filter of
// this kind, and leaves the reaction to the caller. On success the unbound displays are filled
// before the controls are refreshed.
bool auftragskarte::auftragZeigen(const QString &nr)
{
    if (!hauptTabelle() || nr.trimmed().isEmpty() || !satzSuchen(QStringLiteral("auftkopf_1"), text20(nr.trimmed())))
        return false;
    CursorFuellen();
    Refresh();
    return true;
}

// ------------------------------------------------------------ numbers

QString auftragskarte::nummerZiehen(bool kopie)
{
    // Draws a number for the new order on the way that `nummernweg` chooses: from a selection
    // form, from the number pool, or not at all, in which case the user types it. The caller
    // writes the returned number into the row; this method writes only the fields that follow from
    // it.
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("toawkey"), QString());
    QString nr;
    const vz::auftrag::Auftragsregeln r = regeln();
    switch (vz::auftrag::nummernweg(entwurf().art, r.anlage, kopie)) {
    case vz::auftrag::Nummernweg::Auswahl:
        vz::kl::oeffneForm(QStringLiteral("synakeMolvaren"), {kartenart.art, QString()});
        nr = env.text(QStringLiteral("toawkey")).trimmed();
        break;
    case vz::auftrag::Nummernweg::Pool: {
        // The number program works in the current data session, so the card's own session is made
        // current for the length of this block. The same scope stands around the other calls of
        // this kind.
        vz::db::CurrentSessionScope eigene(datensitzung());
        nr = NeueAuftragsnummer(kartenart.art).trimmed();
        break;
    }
    case vz::auftrag::Nummernweg::Keine:
        break;
    }
    env.set(QStringLiteral("toawkey"), QString());
    // From here on the card holds the number and has to give it back if the order is not stored.
    // An empty number is noted too and means that there is nothing to give back.
    m_poolNummer = nr;
    if (const vz::db::RowValues w = vz::auftrag::felderDerNummer(nr, r.anlage); !w.isEmpty())
        schreiben(w);
    return nr;
}

// The member is emptied before the call, so a second call finds nothing to do. `Verwerfen` and
// `Unload` can both call this for the same order without returning the number twice.
void auftragskarte::nummerZurueckgeben()
{
    if (m_poolNummer.isEmpty())
        return;
    const QString nr = m_poolNummer;
    m_poolNummer.clear();
    vz::db::CurrentSessionScope eigene(datensitzung());
    NeueAuftragsnummerVerwerfen(kartenart.art, nr);
}

// Exchanges the reserved number for a typed one. Example: 100 was drawn and 105 is typed; 105 is
// requested, 100 goes back, and `m_poolNummer` becomes 105. If 105 is refused, the field shows 100
// again and the reservation of 100 stays. An empty or unchanged field changes no reservation.
void auftragskarte::nummerVerlassen()
{
    const QString neu = txtAuft_nr->wert().toString().trimmed();
    const QString vorher = m_vorigeNummer.trimmed();
    if (!neu.isEmpty() && neu != vorher) {
        QString antwort;
        {
            vz::db::CurrentSessionScope eigene(datensitzung());
            ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
            antwort = NeueAuftragsnummer(kartenart.art, neu);
            ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        }
        if (antwort.trimmed() == bhTextAuftragsnummerVorhanden()) {
            // refused: the field goes back to the number reserved before
            txtAuft_nr->wertSchreiben(vorher);
        } else {
            // A number that already belongs to a stored order is not noted as held by this card,
            // so discarding does not release the number of that other order. The typed value stays
            // in the field for `testen` to judge. A failed read counts as not found.
            const auto r = datensitzung()->query(
                vz::db::Query(QStringLiteral("SELECT 1 FROM {auftkopf} WHERE \"auft_nr\" = ? LIMIT 1"), {neu}));
            const bool vorhanden = r && !r->rows.isEmpty();
            if (!vorhanden) {
                if (m_poolNummer.isEmpty() && lAnfrage && !vorher.isEmpty()) {
                    // the stored order of the request moves to the typed number: its old one goes back
                    vz::db::CurrentSessionScope eigene(datensitzung());
                    // The order of a request is already stored, so its number was not drawn by
                    // this card and `m_poolNummer` is empty. The old number is therefore given
                    // back by name.
                    NeueAuftragsnummerVerwerfen(kartenart.art, vorher);
                } else {
                    nummerZurueckgeben();
                }
                m_poolNummer = neu;
            }
        }
        // Read from the field again, because a refusal has put the earlier number back. The next
        // change is then compared with what really stands there.
        m_vorigeNummer = txtAuft_nr->wert().toString().trimmed();
    }
    ProjektUmgebung().set(QStringLiteral("Auft_Nr"), txtAuft_nr->wert().toString().trimmed());
}

void auftragskarte::fahrzeugUebernehmen()
{
    projektumgebung &env = ProjektUmgebung();
    const QString uebergabe = env.text(QStringLiteral("FahrzeugGleichAuftragFelder"));
    if (uebergabe.trimmed().isEmpty() || !m_neu)
        return;
    // Emptied as soon as it is read, so the vehicle's data serve one new order and are not taken
    // again by the next.
    env.set(QStringLiteral("FahrzeugGleichAuftragFelder"), QString());
    const bhFahrzeugAuftrag a = bhFahrzeugAuftrag::lesen(uebergabe);
    // the drawn number goes back; the vehicle's number is reserved as typed
    nummerZurueckgeben();
    QString nr = a.fuma_nr.trimmed().toUpper();
    QString antwort;
    {
        // `nummerZurueckgeben` has already run, so nothing is held when the vehicle's number is
        // asked for. If it is refused, the order starts with an empty number that the user has to
        // enter; otherwise the card holds it like a drawn one.
        vz::db::CurrentSessionScope eigene(datensitzung());
        env.set(QStringLiteral("toawkey"), QString());
        antwort = NeueAuftragsnummer(kartenart.art, nr);
        env.set(QStringLiteral("toawkey"), QString());
    }
    if (antwort.trimmed() == bhTextAuftragsnummerVorhanden())
        nr.clear();
    else
        m_poolNummer = nr;
    // The short text is the first 50 characters of the filtered long text, the same rule that
    // applies when the text field is left. Below, the one addressee of the hand-over becomes the
    // customer or the office depending on the card, and the one expense post fills both fields.
    vz::db::RowValues w{{QStringLiteral("auft_nr"), nr},
                        {QStringLiteral("satzart"), a.satzart},
                        {QStringLiteral("fuma_nr"), a.fuma_nr},
                        {QStringLiteral("firm_nr"), a.firm_nr},
                        {QStringLiteral("ehst_nr"), a.ehst_nr},
                        {QStringLiteral("auft_text"), a.bez},
                        {QStringLiteral("text"), glMemofilter(a.bez).left(50)}};
    if (kartenart.extern_) {
        w.insert(QStringLiteral("kund_nr"), a.abam_nr);
    } else {
        w.insert(QStringLiteral("abam_nr"), a.abam_nr);
        w.insert(QStringLiteral("uhst_nr"), a.ahst_nr);
        w.insert(QStringLiteral("uhst_nrmat"), a.ahst_nr);
    }
    schreiben(w);
    // Keeps the remembered number in step with the row; otherwise leaving the number field would
    // take the vehicle's number for a newly typed one.
    m_vorigeNummer = nr;
    // a vehicle number longer than the template is taken whole
    txtAuft_nr->setMaxLaenge(std::max<qsizetype>(nr.size(), ProjektUmgebung().text("autovorlage").trimmed().size()));
    CursorFuellen();
    Refresh();
}

// ------------------------------------------------------------ new order and copy

void auftragskarte::neuVorbelegen(vz::db::RowValues &w)
{
    // D and B both count as standing here. The values have to agree with the filters in `Init`: E
    // stores `anzeige` "1", D stores "2" with `rgart` S, and B stores "2" with `rgart` B. A start
    // value outside the filter would make the new order disappear from its own card.
    const bool dauer = kartenart.art != QLatin1String("E");
    w.insert(QStringLiteral("kz"), dauer);
    w.insert(QStringLiteral("typ"), false);
    w.insert(QStringLiteral("anzeige"), dauer ? QStringLiteral("2") : QStringLiteral("1"));
    w.insert(QStringLiteral("rgart"), kartenart.art == QLatin1String("B")   ? QStringLiteral("B")
                                      : kartenart.art == QLatin1String("D") ? QStringLiteral("S")
                                                                            : wort("einzelauftrag"));
    w.insert(QStringLiteral("wiesatz"), 1);
}

void stexauft::neuVorbelegen(vz::db::RowValues &w)
{
    // `anzeige` "3" is what the filter of the external card asks for. The price basis comes from
    // setting `DefaultWiesatzExtern` and is 2 when that is empty, while the other kinds start with
    // 1.
    w.insert(QStringLiteral("kz"), false);
    w.insert(QStringLiteral("typ"), true);
    w.insert(QStringLiteral("anzeige"), QStringLiteral("3"));
    w.insert(QStringLiteral("rgart"), QStringLiteral("E"));
    const QString wiesatz = ProjektUmgebung().text("DefaultWiesatzExtern").trimmed();
    w.insert(QStringLiteral("wiesatz"), wiesatz.isEmpty() ? 2 : wiesatz.toInt());
    w.insert(QStringLiteral("ansprech"), QString());
}

// Starts a new order, empty or as a copy of `cAuft_Nr`. The steps build on each other: read the
// source, let the base class add the row, fill it, draw the number, and only then show and unlock
// the controls.
bool auftragskarte::Neu()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    const QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed().toUpper();
    // A copy needs a mode starting with K, a finished start and no unsaved new order; the external
    // card accepts K alone. As long as the mode stays set, a further new order after a save is
    // again a copy of `cAuft_Nr`.
    const bool kopie = m_erstesMal == false && modus.startsWith(u'K') && !m_neu
                       && (!kartenart.extern_ || modus == QLatin1String("K"));
    vz::db::RowValues quelle;
    if (kopie) {
        // Read by a query rather than through the main table, whose filter would hide a source
        // order of another kind. It also happens before the base class adds the new row, so a
        // missing source leaves the card as it was.
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT * FROM {auftkopf} WHERE \"auft_nr\" = ?"), {cAuft_Nr.trimmed()}));
        if (!r)
            glDatenfehler(r.error());
        if (!r || r->rows.isEmpty())
            return false; // the source is gone: no new order
        const QList<QVariant> &z = r->rows.front();
        // Field names are put in lower case because the values set below use lower-case keys; with
        // another spelling the map would hold two entries for one field.
        for (int i = 0; i < r->fields.size() && i < z.size(); ++i)
            quelle.insert(r->fields.at(i).name.toLower(), z.at(i));
    }
    cOrgText.clear();
    if (!frmstammdatenkartei::Neu())
        return false;
    m_neu = true;
    nachberechnen = false;
    tabelleWaehlen(c->alias());
    vz::db::RowValues w;
    if (kopie) {
        // Only fields that the order table has are copied, and names starting with "vz_" are left
        // as the new row has them. The entries that follow replace copied values, so they have to
        // stay after this loop.
        for (auto it = quelle.cbegin(); it != quelle.cend(); ++it)
            if (c->table().field(it.key()) && !it.key().startsWith(QStringLiteral("vz_")))
                w.insert(it.key(), it.value());
        // What belongs to the life of the source order is not copied: these numbers and the link
        // to the request start at 0, and the four dates below become empty.
        for (const char *f : {"epersbg", "efuhrbg", "emasbg", "ematbg", "efesbg", "efrebg", "ezusbg", "ekstbudget",
                              "anfrage_nr"})
            w.insert(QLatin1String(f), 0);
        for (const char *f : {"rechvondat", "erldat", "datdruck", "datarberl"})
            w.insert(QLatin1String(f), QDate());
        if (kartenart.extern_) {
            w.insert(QStringLiteral("kz"), false);
            w.insert(QStringLiteral("anzeige"), QStringLiteral("3"));
        } else {
            const bool dauer = kartenart.art != QLatin1String("E");
            w.insert(QStringLiteral("kz"), dauer);
            w.insert(QStringLiteral("anzeige"), dauer ? QStringLiteral("2") : QStringLiteral("1"));
            // With K the copied `rgart` stays. K1 turns it into the installation's value for
            // single orders, and K2 on the standing card into S.
            if (modus == QLatin1String("K1"))
                w.insert(QStringLiteral("rgart"), wort("einzelauftrag"));
            else if (modus == QLatin1String("K2") && kartenart.art == QLatin1String("D"))
                w.insert(QStringLiteral("rgart"), QStringLiteral("S"));
        }
    } else {
        neuVorbelegen(w);
        w.insert(QStringLiteral("buchjahr"), vz::Clock::today().year());
        w.insert(QStringLiteral("user_nr"), ProjektUmgebung().text("user_nr").trimmed());
        // the first entry of the works list and its income post of the kind
        if (!m_firmen.isEmpty()) {
            w.insert(QStringLiteral("firm_nr"), m_firmen.front().value(1));
            w.insert(QStringLiteral("ehst_nr"), m_firmen.front().value(2));
        }
    }
    // Set after both branches, so a copy also starts with status 1 and today's date and not with
    // those of its source.
    w.insert(QStringLiteral("status"), 1);
    w.insert(QStringLiteral("datum"), vz::Clock::today());
    melden(c->replace(w));
    // Takes back the wider limit that a long vehicle number may have set for an earlier order.
    txtAuft_nr->setMaxLaenge(std::max<qsizetype>(1, ProjektUmgebung().text("autovorlage").trimmed().size()));
    // Needs the new row to exist, because drawing the number also writes the fields derived from
    // it. The number is written afterwards even when it is empty, so a copy does not keep the
    // number of its source.
    const QString nr = nummerZiehen(kopie);
    schreiben({{QStringLiteral("auft_nr"), nr}});
    m_vorigeNummer = nr;
    Pageframe1->setCurrentIndex(0);
    CursorFuellen();
    modusAnzeigen(QStringLiteral("neu"));
    getEHhst->setEnabled(true);
    // The lookups that a stored order locks are opened for the new one. The product post of the
    // external card is the exception and still depends on its setting.
    for (vz::kl::suchenfeld *s : {getAbam, getKund, getUhhst, getUhst_NrMat})
        if (s)
            s->setEnabled(s != getUhhst || !kartenart.extern_ || ProjektUmgebung().trimmedFlag("stexauft_MitProdukt"));
    getKost->setEnabled(ProjektUmgebung().text("Kost").trimmed() != QLatin1String("0"));
    // a new order starts without the cost-centre filters of an earlier choice
    getKost->setEigenschaft(QStringLiteral("uhst_nr"), QString());
    getKost->setEigenschaft(QStringLiteral("abam_nr"), QString());
    butKennzahlenAendern->setEnabled(false);
    // "ZF" is shown disabled while the order is new
    if (!kartenart.extern_ && !ProjektUmgebung().text("fxp_ZusatzfelderImAuftrag").trimmed().isEmpty())
        CmdZusatzfelder->setEnabled(false);
    Refresh();
    // Enabled before the focus is set, since a disabled widget does not take the keyboard focus.
    // This comes after the refresh so that the user starts in the filled number field.
    txtAuft_nr->setEnabled(true);
    txtAuft_nr->setFocus(Qt::OtherFocusReason);
    return true;
}

// ------------------------------------------------------------ displays

bool auftragskarte::CursorFuellen()
{
    // Fills what is not bound to a field: request, offer, budget, locks and the text used for
    // comparison. It is called after the row has changed and before `Refresh`. During an edit it
    // should not be called casually, because it takes the current text as the loaded one.
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    // the external card offers it on a new order and on a fixed-price one
    butAngeboteUebernehmen->setEnabled(angebot && nStatus == 2
                                       && (!kartenart.extern_ || m_neu
                                           || (zeile && c->value(QStringLiteral("wiesatz")).toInt() == 3)));
    // the request and the offer on page "Sonstiges"
    const qint64 anfrage = zeile ? c->value(QStringLiteral("anfrage_nr")).toLongLong() : 0;
    QString datum, text;
    if (anfrage != 0) {
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT \"datum\", \"auft_text\" FROM {auft} WHERE \"anfrage_nr\" = ?"), {anfrage}));
        if (r && !r->rows.isEmpty()) {
            datum = r->rows.front().value(0).toDate().toString(QStringLiteral("dd.MM.yyyy"));
            text = r->rows.front().value(1).toString().trimmed();
        }
    }
    // Shown with a width of six, so 42 gets four blanks in front. An order without a request shows
    // 0, with date and text empty.
    sayAnfrage_Nr->setText(QString::number(anfrage).rightJustified(6, u' '));
    sayAnfrageDatum->setText(datum);
    sayAnfrageText->setText(text);
    angebotZeigen(zeile ? c->value(QStringLiteral("angekopf_nr")).toLongLong() : 0);
    // On a stored order the fields that decide who is charged are locked; a request card leaves
    // them open. While the order is new, `Neu` has set these states itself and they must not be
    // touched here.
    if (!m_neu) {
        modusAnzeigen(zeile ? QStringLiteral("ändern") : QString());
        const bool anfrageKarte = lAnfrage;
        getEHhst->setEnabled(anfrageKarte);
        for (vz::kl::suchenfeld *s : {getAbam, getKund, getUhhst, getUhst_NrMat})
            if (s && !(kartenart.extern_ && s == getUhhst))
                s->setEnabled(anfrageKarte);
        const QString kost = ProjektUmgebung().text("Kost").trimmed();
        // External and request cards lock the cost centre for setting `Kost` "0" only, the others
        // for 0, 1 and 3. With "3" it can be changed on the external card but not on a stored
        // single order; with "4" on both.
        getKost->setEnabled(kartenart.extern_ || anfrageKarte
                                ? kost != QLatin1String("0")
                                : !QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}.contains(kost));
    }
    if (vz::istInstallation(vz::Installation::Bfvw) && CmdZusatzfelder->isVisible() && !kartenart.extern_)
        CmdZusatzfelder->setEnabled(vz::auftrag::zusatzfelderZumAuftrag(entwurf(), regeln()));
    // the expense-post lookups list the posts of the order's office
    for (vz::kl::suchenfeld *u : {getUhhst, getUhst_NrMat})
        if (u && !kartenart.extern_)
            u->setEigenschaft(QStringLiteral("abam_nr"), hauptTabelle()->trimmedText("abam_nr"));
    // The text as loaded. `Speichern` hands it on as `orgText`, so it has to be renewed whenever
    // another row is shown or the order has been saved.
    cOrgText = hauptTabelle()->trimmedText("auft_text");
    budgetZeigen();
    return true;
}

void auftragskarte::Refresh()
{
    frmstammdatenkartei::Refresh();
    for (const auto &[s, f] : m_lookups)
        s->Refresh();
    // This lookup is not in `m_lookups`, so the loop above does not reach it. Its key is set from
    // the stored post when the product setting is on.
    if (getUhhst && kartenart.extern_ && ProjektUmgebung().trimmedFlag("stexauft_MitProdukt")) {
        getUhhst->setSchluessel(hauptTabelle()->text("uhst_nr"));
        getUhhst->Refresh();
    }
    if (kartenart.extern_) {
        // The address is read for each refresh, so it follows a changed customer at once. If the
        // customer is not found, both labels are emptied and do not keep those of the order
        // before.
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT \"strasse\", \"plz\", \"ort\", \"tel1\", \"tel3\" FROM {kund} WHERE \"kund_nr\" = ?"),
            {hauptTabelle()->trimmedText("kund_nr")}));
        QString anschrift, tel;
        if (r && !r->rows.isEmpty()) {
            const auto &z = r->rows.front();
            anschrift = z.value(0).toString().trimmed() + QStringLiteral(", ") + z.value(1).toString().trimmed()
                        + u' ' + z.value(2).toString().trimmed();
            tel = z.value(3).toString().trimmed() + QStringLiteral(" / ") + z.value(4).toString().trimmed();
        }
        getAnschrift->setText(anschrift);
        cntTel3->setText(tel);
    }
    // The remark can be edited when the rush mark is set and the card is in its editing state, the
    // same state 2 that `Speichern` asks for.
    txtEilbem->setEnabled(chkEilauftrag->isChecked() && nStatus == 2);
}

// Returns at once on the external card, which has no budget labels. The shared handlers can
// therefore call it for each kind.
void auftragskarte::budgetZeigen()
{
    if (kartenart.extern_ || !txtKstbudget)
        return;
    vz::db::CurrentSessionScope eigene(datensitzung());
    const QString jahrSetting = ProjektUmgebung().text(QStringLiteral("keindat")) == QLatin1String("1")
                                        || ProjektUmgebung().text(QStringLiteral("keindat")).toLower()
                                               == QLatin1String("true")
                                    ? QStringLiteral("vorjahr")
                                    : QStringLiteral("aktujahr");
    // The budget year is the year of a date setting: with `keindat` "1" or "true" it is `vorjahr`,
    // otherwise `aktujahr`. A `vorjahr` of 31.12.2023 gives 2023. If the text is no valid date,
    // today's year is used.
    const QDate ende = QDate::fromString(ProjektUmgebung().text(jahrSetting), QStringLiteral("dd.MM.yyyy"));
    const int jahr = ende.isValid() ? ende.year() : vz::Clock::today().year();
    const QString ehst = hauptTabelle()->text("ehst_nr");
    const QString abam = hauptTabelle()->text("abam_nr");
    const QString u1 = hauptTabelle()->text("uhst_nr");
    const QString u2 = hauptTabelle()->text("uhst_nrmat");
    double budget1 = 0, rest1 = 0, budget2 = 0, rest2 = 0;
    // Without any expense post the four amounts stay 0 and nothing is calculated.
    if (!u1.trimmed().isEmpty() || !u2.trimmed().isEmpty()) {
        const QString j = QString::number(jahr);
        const bhBudgetRest ausgabe = bhBudgetUndRest(abam, u1, ehst, u2);
        budget1 = ausgabe.budget;
        rest1 = ausgabe.rest;
        // Two different posts have a budget each; the second is calculated here. A budget of 1000
        // with 1200 used gives a rest of -200. If the second budget is 0, its rest stays 0 as
        // well. With equal posts the figures of the first line are repeated.
        if (u1.trimmed() != u2.trimmed()) {
            budget2 = bhBudg(jahr, ehst, u2);
            if (budget2 != 0)
                rest2 = budget2 - bhSumbudgetMat(j, abam, u2, ehst);
        } else {
            budget2 = budget1;
            rest2 = rest1;
        }
    }
    auto zeigen = [](QLabel *l, double wert, bool rest) {
        l->setText(vz::kl::betragEuro(wert));
        // Only a rest below zero turns red. The colour is set for each label on each call,
        // otherwise the red of the previous order would remain.
        l->setStyleSheet(rest && wert < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    };
    zeigen(txtKstbudget, budget1, false);
    zeigen(getRest, rest1, true);
    zeigen(txtKstBudgetMat, budget2, false);
    zeigen(getRestMat, rest2, true);
}

// Builds the place note as district, comma and street, or the district alone when no street is set
// or found. It replaces a note that is already there.
void auftragskarte::einsatzortGenerieren()
{
    const QString ort = bhOrtsbez(hauptTabelle()->text("orts_nr").toDouble()).trimmed();
    QString strasse;
    if (!hauptTabelle()->trimmedText("stra_nr").isEmpty()) {
        const auto r = datensitzung()->query(vz::db::Query(
            QStringLiteral("SELECT \"bez\" FROM {strasse} WHERE \"stra_nr\" = ?"),
            {hauptTabelle()->trimmedText("stra_nr")}));
        if (r && !r->rows.isEmpty())
            strasse = r->rows.front().value(0).toString().trimmed();
    }
    schreiben({{QStringLiteral("einsatzort"), strasse.isEmpty() ? ort : ort + QStringLiteral(", ") + strasse}});
    Refresh();
}

// Only adds to `w`; the caller has to write it. Without tax the code stays untouched, and so it
// does when `mitCode` is false.
void auftragskarte::steuerUebernehmen(vz::db::RowValues &w, bool mwst, bool mitCode)
{
    w.insert(QStringLiteral("mwst"), mwst);
    if (!mwst || !mitCode)
        return;
    // The first code that exists in the tax table is taken: the one of setting `MWST`, then "1".
    // If the setting says 3 and there is no such code, the order gets 1; if both are missing, its
    // code does not change.
    for (const QString &code : {ProjektUmgebung().text("MWST").trimmed(), QStringLiteral("1")}) {
        const auto u =
            datensitzung()->query(vz::db::Query(QStringLiteral("SELECT 1 FROM {ustc} WHERE \"ustc_nr\" = ?"), {code}));
        if (!code.isEmpty() && u && !u->rows.isEmpty()) {
            w.insert(QStringLiteral("ustc_nr"), code);
            return;
        }
    }
}

void auftragskarte::kostenstelleFiltern(const QString &eigenschaft, const QString &schluessel)
{
    // the lookup compares the key as stored, trailing blanks included
    const int breite = eigenschaft == QLatin1String("abam_nr") ? 10 : 20;
    // An office number is filled up to 10 characters and an expense post to 20, so the office
    // "4711" is compared with six blanks behind it. An empty key becomes all blanks, which is not
    // the same as the empty text with which `Neu` removes the filter.
    getKost->setEigenschaft(eigenschaft, schluessel.trimmed().leftJustified(breite, u' '));
}

// ------------------------------------------------------------ checks

bool auftragskarte::fehlerBei(QWidget *fokus, const QString &text, bool meldung)
{
    // Shows the text as a note or as an error and moves the focus if there is a field. The result
    // is false in both cases, so a check can return this call directly.
    if (meldung)
        glMeldung(text);
    else
        glFehler(text);
    if (fokus)
        fokus->setFocus(Qt::OtherFocusReason);
    return false;
}

// The base class checks first, then the shared order rules. Without a current row there is nothing
// to check and the result is true. `Speichern` calls it after the row has been completed, so the
// rules see the values that will be stored.
bool auftragskarte::testen()
{
    if (!frmstammdatenkartei::testen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return true;
    const vz::auftrag::Auftragspruefung p = vz::auftrag::auftragPruefen(*datensitzung(), entwurf(), regeln());
    if (p.ok)
        return true;
    // A failure to read is kept apart from a broken rule: it is reported as a data error and moves
    // no focus, because no field is to blame.
    if (p.fehler) {
        glDatenfehler(*p.fehler);
        return false;
    }
    // The field to focus may be null, either because the rule names none or because this kind of
    // card does not have it; `fehlerBei` accepts that.
    return fehlerBei(feldDerPruefung(p.feld), p.meldung, p.hinweis);
}

// Takes the kind, the new mark and the row's values as they are now. A draft does not follow later
// writes, so it has to be taken again after each `schreiben`, as `Speichern` does between
// completing and storing. Without a row the values stay empty.
vz::auftrag::Auftragsentwurf auftragskarte::entwurf() const
{
    vz::auftrag::Auftragsentwurf e;
    e.art = kartenart.art;
    e.neu = m_neu;
    if (const vz::db::Cursor *c = hauptTabelle(); c && c->onRow())
        e.werte = c->row();
    return e;
}

// Reads the settings on each call, so a changed setting counts from the next check on. The rule
// functions get their settings through this structure and do not need the card.
vz::auftrag::Auftragsregeln auftragskarte::regeln() const
{
    vz::auftrag::Auftragsregeln r;
    r.wortEhst = wort("labehst");
    r.wortAbam = wort("lababam");
    r.wortUhst = wort("labuhst");
    r.wortKost = wort("labkost");
    r.kost = ProjektUmgebung().text("Kost").trimmed();
    // On unless the setting is exactly "0"; an empty setting counts as on.
    r.alleUnterabschnitte = ProjektUmgebung().text("AlleUnterabschnitte").trimmed() != QLatin1String("0");
    r.mitProdukt = ProjektUmgebung().trimmedFlag("stexauft_MitProdukt");
    r.anlage = vz::installation();
    r.mobil = ProjektUmgebung().trimmedFlag("Mobil");
    r.webauftrag = vz::kl::webauftragAn();
    r.linkprogramm = !ProjektUmgebung().text("exportDbKvbBau").trimmed().isEmpty();
    return r;
}

// Translates the field named by a check into the control of this card. Controls that the kind does
// not have are null, such as the office on the external card.
QWidget *auftragskarte::feldDerPruefung(vz::auftrag::Auftragsfeld feld) const
{
    using F = vz::auftrag::Auftragsfeld;
    switch (feld) {
    case F::Nummer:
        return txtAuft_nr;
    case F::Einnahmeposten:
        return getEHhst;
    case F::Betrieb:
        return txtcboFirm_nr;
    case F::Verrechnungssatz:
        return getcboWiesatz;
    case F::Rechnungsart:
        return getcboRgart;
    case F::Amt:
        return getAbam;
    case F::Ausgabeposten1:
        return getUhhst;
    case F::Ausgabeposten2:
        return getUhst_NrMat;
    case F::Kunde:
        return getKund;
    case F::Steuercode:
        return txtUstc_nr;
    case F::Kostenstelle:
        return getKost;
    case F::Keins:
        break;
    }
    return nullptr;
}

// ------------------------------------------------------------ saving

bool auftragskarte::Speichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Outside the editing state the card has nothing of its own to complete or check, so the base
    // class answers alone.
    if (nStatus != 2)
        return frmstammdatenkartei::Speichern();
    tabelleWaehlen(c->alias());
    vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
    bool ok = feldspeichern();
    if (ok && c->onRow()) {
        // the external card's product post stands in its lookup only
        const QString produkt = kartenart.extern_ && getUhhst ? getUhhst->schluesselText() : QString();
        // Completes the row before it is checked, since the rules judge the completed values. The
        // draft is taken freshly inside the call and includes what `feldspeichern` has written.
        ok = schreiben(vz::auftrag::auftragAbschluss(entwurf(), regeln(), produkt));
    }
    // The chain stops at the first failure: no check runs after a failed completion, and the check
    // point is asked only for an order that passed.
    ok = ok && testen() && pruefpunkt("speichern.geprueft");
    // Noted before `m_neu` is reset below. The order of a request counts as new although it is
    // already stored, because the follow-up work has not been done for it.
    const bool neu = m_neu || lAnfrage;
    const QString nr = nummer();
    if (ok) {
        vz::auftrag::Speicheroptionen optionen;
        optionen.orgText = cOrgText;
        optionen.user = ProjektUmgebung().text("user_nr").trimmed();
        // Passed to the store function as a step of its own. A refusal is returned as an error and
        // so ends in the same failure branch as a database error.
        optionen.imLevel = []() -> vz::db::Status {
            if (!pruefpunkte().erlaubt("speichern.transaktion"))
                return vz::db::makeError(vz::db::errc::CheckRefused,
                                         QStringLiteral("Der Auftrag konnte nicht gespeichert werden."));
            return {};
        };
        if (const vz::db::Status s = vz::auftrag::auftragSpeichern(*datensitzung(), entwurf(), optionen); !s) {
            glSpeicherfehlerMelden(s.error());
            ok = false;
        }
        tabelleWaehlen(kAuftkopf);
    }
    // Removes the notice after success and failure alike. After a failure the card returns with
    // `m_neu` and the held number unchanged, so the user can correct the order and save again.
    vz::ui::transientText().clear();
    if (!ok)
        return false;
    const QString modus = ProjektUmgebung().text("stammdatenmodus").trimmed().toUpper();
    m_neu = false;
    m_poolNummer.clear(); // the number belongs to the stored order now
    gespeichertAnzeigen();
    projektumgebung &env = ProjektUmgebung();
    // A caller that opened the card to create an order finds the new number in `toawkey`.
    if (modus == QLatin1String("N"))
        env.set(QStringLiteral("toawkey"), nr);
    if (lAnfrage || lPlanung) {
        env.set(QStringLiteral("Auft_nr"), nr);
        env.set(QStringLiteral("toawkey"), nr);
    } else {
        env.set(QStringLiteral("Auft_nr"), QString());
        // This would also wipe the number set for mode N above, so that mode is left out.
        if (kartenart.extern_ && modus != QLatin1String("N"))
            env.set(QStringLiteral("toawkey"), QString());
    }
    // Reset before the follow-up work, which sets it when the offer was linked. The button has to
    // be switched off after `CursorFuellen`, because that call may enable it again.
    m_angebotVerknuepft = false;
    nachDemSpeichern(neu, nr);
    CursorFuellen();
    // an offer linked by this save is not offered again on the single, standing and yard cards
    if (m_angebotVerknuepft && !kartenart.extern_)
        butAngeboteUebernehmen->setEnabled(false);
    Refresh();
    // Cards opened for a request or for planning serve one order and close after its save. Callers
    // that go on after `Speichern` have to expect this.
    if (lAnfrage || lPlanung)
        Verlassen();
    return true;
}

// Runs after the order is stored, so a failure in here is reported by the step concerned and does
// not take the save back. Which steps run is settled by the plan; this method only carries them
// out.
void auftragskarte::nachDemSpeichern(bool neu, const QString &nr)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    using Nacharbeit = vz::auftrag::Nacharbeit;
    // Made before any step runs, from the row and flags as they were saved. The later steps open
    // forms and call programs and must not influence the choice.
    const Nacharbeit plan = vz::auftrag::auftragNacharbeit(entwurf(), regeln(), neu, nachberechnen);
    angebotVerknuepfen(nr);
    butKennzahlenAendern->setEnabled(true);
    {
        vz::db::CurrentSessionScope eigene(datensitzung());
        bhAuftragSS(plan.hookModus, nr);
        // A new web row is inserted, a known one is changed under its key. The plan says which,
        // since the card's own new mark has already been reset.
        if (plan.web != Nacharbeit::Web::Keine)
            vz::kl::webAktualisieren(plan.web == Nacharbeit::Web::Einfuegen
                                         ? vz::kl::webEinfuegen(*c)
                                         : vz::kl::webAendern(*c, vz::kl::webSchluessel(*c)));
        if (plan.webdatenbank)
            glPruefeWebdatenbank(kAuftkopf, QStringLiteral("auft_nr"), nr);
    }
    // The programs called above may have selected another table; the steps below rely on the order
    // table again.
    tabelleWaehlen(kAuftkopf);
    if (plan.geraete)
        vz::kl::geraetezeilenAktualisieren(*datensitzung(), kAuftkopf, QStringLiteral("Aufträge"), nr,
                                           plan.geraetezeileLeer ? QString() : geraetezeile());
    if (!plan.linkModus.isEmpty())
        bhExportDBKvbBau(QStringLiteral("AUFT"), nr, plan.linkModus);
    if (plan.zusatzfelder)
        vz::kl::oeffneForm(QStringLiteral("stdauftzusf"), {nr});
    if (plan.nachberechnen) {
        // The recalculation form takes its order from `toawkey`: the word DIREKT followed by the
        // number in 20 characters. The setting is emptied afterwards, and the flag is cleared so
        // that the next save does not calculate again.
        ProjektUmgebung().set(QStringLiteral("toawkey"), QStringLiteral("DIREKT") + text20(nr));
        vz::kl::oeffneForm(QStringLiteral("syaunare"));
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        nachberechnen = false;
    }
    ProjektUmgebung().set(QStringLiteral("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf"));
    tabelleWaehlen(kAuftkopf);
}

// Puts together the device line of the current order from the stored numbers and the names they
// stand for. Without a current row the line is empty.
QString auftragskarte::geraetezeile() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return {};
    vz::db::CurrentSessionScope eigene(datensitzung());
    auto f = [c](const char *n) { return c->value(QLatin1String(n)).toString().trimmed(); };
    QString art = kartenart.extern_ ? QStringLiteral("X") : bhAuftragsArtErmitteln(kAuftkopf);
    // The stored `rgart` overrules the kind found by the program, because B orders share their
    // other marks with standing orders.
    if (f("rgart") == QLatin1String("B") && !kartenart.extern_)
        art = QStringLiteral("B");
    QString text = c->value(QStringLiteral("auft_text")).toString();
    if (vz::istInstallation(vz::Installation::GeraetezeileMitVerantwortlichem)) {
        // the responsible person of the order's first plan before the text, the
        // creating user with his telephone after it (each left out when missing)
        const auto s = datensitzung();
        // Takes the plan with the smallest `plan_nr`. Both names are put before the text as
        // "name1, name2-", the user follows as " --- name1, name2 (tel1)". A failed read is
        // treated like a missing person.
        const auto person = s->query(vz::db::Query(
            QStringLiteral("SELECT p.\"name1\", p.\"name2\" FROM {auftplan} a JOIN {pers} p ON p.\"pers_nr\" = "
                           "a.\"anpers_nr\" WHERE a.\"auft_nr\" = ? AND a.\"plan_nr\" = (SELECT MIN(\"plan_nr\") "
                           "FROM {auftplan} WHERE \"auft_nr\" = ?)"),
            {f("auft_nr"), f("auft_nr")}));
        if (person && !person->rows.isEmpty())
            text = person->rows.front().value(0).toString().trimmed() + QStringLiteral(", ")
                   + person->rows.front().value(1).toString().trimmed() + u'-' + text;
        const auto user = s->query(vz::db::Query(
            QStringLiteral("SELECT \"name1\", \"name2\", \"tel1\" FROM {gluser} WHERE \"user_nr\" = ?"),
            {f("user_nr")}));
        if (user && !user->rows.isEmpty())
            text += QStringLiteral(" --- ") + user->rows.front().value(0).toString().trimmed() + QStringLiteral(", ")
                    + user->rows.front().value(1).toString().trimmed() + QStringLiteral(" (")
                    + user->rows.front().value(2).toString().trimmed() + u')';
    }
    vz::stap::Auftragszeile z;
    z.auft_nr = f("auft_nr");
    z.text = text;
    z.art = art;
    z.aart_nr = f("aart_nr");
    z.aart_bez = bhAartbez(f("aart_nr"));
    z.obje_nr = f("obje_nr");
    z.obje_bez = bhObjebez(f("obje_nr"));
    z.kost_nr = f("kost_nr");
    z.kost_bez = bhKostbez(f("kost_nr"));
    z.uhst_nr = f("uhst_nr");
    z.uhst_bez = bhhhstbez(QStringLiteral("U"), f("uhst_nr"));
    z.orts_nr = c->value(QStringLiteral("orts_nr")).toLongLong();
    z.orts_bez = bhOrtsbez(c->value(QStringLiteral("orts_nr")).toDouble());
    return vz::stap::auftragszeile(z);
}

// ------------------------------------------------------------ discarding and leaving

bool auftragskarte::Verwerfen()
{
    const bool neu = m_neu;
    // Cleared before anything is shown again, so that `CursorFuellen` locks the fields and
    // displays the mode of a stored order.
    m_neu = false;
    if (neu || lAnfrage)
        nummerZurueckgeben();
    // Discarding on a request or planning card gives up the order as a whole: the changes are
    // dropped, an order that is already stored is deleted, and the card closes.
    if ((lAnfrage || lPlanung) && !m_erstesMal) {
        vz::db::Cursor *c = hauptTabelle();
        // Read before the base class discards, because the row may be another one afterwards.
        const QString nr = nummer();
        ProjektUmgebung().set(QStringLiteral("Auft_nr"), nr);
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
        // A positive record number is taken as the sign of a stored row. A row that was merely
        // added disappears with the discard and needs no deletion.
        const bool gespeichert = c && c->onRow() && c->recno() > 0;
        frmstammdatenkartei::Verwerfen();
        if (gespeichert && auftragZeigen(nr)) {
            // the stored order goes the way a deletion goes
            const auto ergebnis = vz::auftrag::auftragLoeschen(*datensitzung(), nr, kartenart.art);
            // Each outcome is told apart: deleted, kept because work is already booked on it, or
            // failed. The card closes in all of them, so a refused deletion leaves the order in
            // the table.
            if (ergebnis.geloescht) {
                if (!kartenart.extern_ && !ProjektUmgebung().text("exportDbKvbBau").trimmed().isEmpty())
                    bhExportDBKvbBau(QStringLiteral("AUFT"), nr, QStringLiteral("DEL"));
            } else if (ergebnis.belegt) {
                glMeldung(kDispositionenText);
            } else if (ergebnis.fehler) {
                glDatenfehler(*ergebnis.fehler);
            }
        }
        Verlassen();
        return true;
    }
    if (kartenart.extern_) {
        ProjektUmgebung().set(QStringLiteral("Auft_nr"), QString());
        ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    }
    const bool ok = frmstammdatenkartei::Verwerfen();
    // The row shown now is another one than before, and the remembered number has to match it for
    // the next check of the number field.
    m_vorigeNummer = nummer();
    ProjektUmgebung().set(QStringLiteral("Auft_nr"), QString());
    butKennzahlenAendern->setEnabled(true);
    CursorFuellen();
    // `CursorFuellen` may have enabled the button for a fixed-price order; after a discard the
    // external card keeps it off.
    if (kartenart.extern_ && angebot)
        butAngeboteUebernehmen->setEnabled(false);
    Refresh();
    return ok;
}

void auftragskarte::Activate()
{
    frmstammdatenkartei::Activate();
    // the external card follows an order a called form left in Auft_Nr
    if (!kartenart.extern_ || m_neu || m_erstesMal)
        return;
    projektumgebung &env = ProjektUmgebung();
    // An empty setting means that no called form left an order, and the card stays where it is.
    // The early return above also protects an unsaved new order from being replaced when the card
    // becomes active again.
    const QString nr = env.text(QStringLiteral("Auft_nr")).trimmed();
    if (nr.isEmpty())
        return;
    auftragZeigen(nr);
    if (!lAnfrage)
        env.set(QStringLiteral("Auft_nr"), QString());
    // The setting is consumed so that the next activation does not jump again; a planning card
    // keeps `toawkey` for its caller.
    if (!lPlanung)
        env.set(QStringLiteral("toawkey"), QString());
}

// After a successful save `m_poolNummer` is empty, so the number of a stored order is not given
// back here.
void auftragskarte::Unload()
{
    // however the card closes, a number it still holds goes back
    nummerZurueckgeben();
    frmstammdatenkartei::Unload();
}

// ------------------------------------------------------------ deleting

std::optional<bool> auftragskarte::dispositionenVorhanden(vz::db::Session &s, const QString &nr) const
{
    // Three results: true and false say whether work is booked on the order, and no value says
    // that the table could not be read. Callers must not take the last for false, or a read error
    // would permit a deletion.
    const auto r =
        s.query(vz::db::Query(QStringLiteral("SELECT 1 FROM {auftdisp} WHERE \"auft_nr\" = ? LIMIT 1"), {nr}));
    if (!r)
        return std::nullopt;
    return !r->rows.isEmpty();
}

bool auftragskarte::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // A check ahead of the question to the user. `auftragLoeschen` reports a booked order as well,
    // so bookings found at that point still stop the deletion.
    const std::optional<bool> belegt = dispositionenVorhanden(*sitzung, nummer());
    if (!belegt) {
        glFehler(QStringLiteral("Die Leistungen des Auftrages konnten nicht gelesen werden."));
        return false;
    }
    if (*belegt) {
        glMeldung(kDispositionenText);
        return false;
    }
    return true;
}

bool auftragskarte::Loeschen()
{
    if (!loeschenBestaetigt(m_neu))
        return false;
    vz::db::Cursor *c = hauptTabelle();
    const QString nr = nummer();
    const auto sitzung = datensitzung();
    tabelleWaehlen(c->alias());
    // Record number and follow-up row are fetched while the order still exists: the first leads
    // back to it after a failure, the second is shown after success.
    const qint64 satz = c->recno();
    const qint64 danach = satzNachLoeschen();
    const bool mitPlaenen = kartenart.extern_ || kartenart.art == QLatin1String("E");
    vz::auftrag::Loeschergebnis ergebnis;
    // If the check point refuses, the result keeps its start values and the deletion counts as
    // failed, with the general message below.
    if (pruefpunkt("loeschen.vorher"))
        ergebnis = vz::auftrag::auftragLoeschen(*sitzung, nr, kartenart.art, [this]() -> vz::db::Status {
            // An error with number 0 marks a refusal by the check point. The branch below asks for
            // that number and shows the general text in place of a database message.
            if (!pruefpunkt("loeschen.geloescht"))
                return vz::db::Error{};
            return {};
        });
    if (!ergebnis.geloescht) {
        if (ergebnis.belegt)
            glMeldung(kDispositionenText);
        else if (ergebnis.fehler && ergebnis.fehler->number != 0)
            glDatenfehler(*ergebnis.fehler);
        else
            glFehler(QStringLiteral("Der Auftrag konnte nicht gelöscht werden."));
        // Returns to the order that could not be deleted and shows it unchanged.
        melden(c->go(satz));
        CursorFuellen();
        Refresh();
        return false;
    }
    vz::ui::transientText().pause(QStringLiteral("Daten wurden gelöscht"), 1000);
    // External and single orders alone set this export mark on deletion, while a save sets it for
    // each kind.
    if (mitPlaenen)
        ProjektUmgebung().set(QStringLiteral("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf"));
    {
        vz::db::CurrentSessionScope eigene(datensitzung());
        // From here on the order is gone, and the programs and the link receive the number as
        // text. The current row can no longer supply it, so `nr` has to be read at the start.
        bhAuftragSS(3, nr);
    }
    if (!ProjektUmgebung().text("exportDbKvbBau").trimmed().isEmpty())
        bhExportDBKvbBau(QStringLiteral("AUFT"), nr, QStringLiteral("DEL"));
    // a number given back may come again: the web must not keep the old order
    if (vz::kl::webauftragAn())
        vz::kl::webAktualisieren(vz::kl::webLoeschen(kAuftkopf, QVariant(nr)));
    geloeschtAnzeigen(danach);
    butKennzahlenAendern->setEnabled(true);
    CursorFuellen();
    Refresh();
    if (lAnfrage || lPlanung)
        Verlassen();
    return true;
}

// ------------------------------------------------------------ buttons

bool auftragskarte::schliessenNachAktion()
{
    // Despite its name it closes nothing by itself; it saves and tells whether a called form can
    // be given an order number. The card does close inside `Speichern` when it was opened for a
    // request or for planning.
    return Speichern() && !nummer().isEmpty();
}

// The form gets the card itself as a QObject beside the number. The order is saved first, so the
// activities refer to a stored order.
void auftragskarte::taetigkeiten()
{
    if (schliessenNachAktion())
        vz::kl::oeffneForm(QStringLiteral("beauftaart"), {QVariant::fromValue<QObject *>(this), nummer()});
}

void auftragskarte::anlagen()
{
    if (schliessenNachAktion())
        vz::kl::oeffneForm(QStringLiteral("veanlagen"), {QStringLiteral("AUFTANFR"), true, nummer(), 0});
}

void auftragskarte::planung()
{
    // Planning goes on only if this inherited step agrees, unlike the other buttons, which run the
    // card's own full save.
    if (!geaendertspeichern())
        return;
    vz::kl::oeffneForm(QStringLiteral("bePlanKost"), {QVariant::fromValue<QObject *>(this), nummer()});
}

void auftragskarte::kennzahlen()
{
    vz::kl::oeffneForm(QStringLiteral("syreruke"), {true, nummer(), 0});
    if (kartenart.extern_)
        Refresh();
    else {
        // The figures changed in the form affect the budget, which `CursorFuellen` calculates
        // again. The external card shows no budget and needs only the refresh.
        CursorFuellen();
        Refresh();
    }
}

void auftragskarte::leistungsverzeichnis()
{
    // With setting `lv` "A" the list belongs to the order, otherwise to its object, so the same
    // form gets either number as its key.
    vz::kl::oeffneForm(QStringLiteral("veleve"),
                       {ProjektUmgebung().text("lv").trimmed() == QLatin1String("A")
                            ? nummer()
                            : hauptTabelle()->trimmedText("obje_nr")});
}

void auftragskarte::zusatzfelder()
{
    // One installation has its own form for these fields and saves the order before opening it.
    // Elsewhere the setting names a program, which is started with the order number and without a
    // save.
    const QString form = ProjektUmgebung().text("fxp_ZusatzfelderImAuftrag").trimmed();
    if (vz::istInstallation(vz::Installation::Bfvw) && !kartenart.extern_) {
        if (schliessenNachAktion())
            vz::kl::oeffneForm(QStringLiteral("stdauftzusf"), {nummer()});
        return;
    }
    if (form.isEmpty())
        return;
    // the installation's program from the hook folder, with the order number
    const glHookErgebnis e = glHookAusfuehren(glHookOrdner(), form, {nummer()});
    if (e.status == glHookStatus::NameAbgelehnt)
        glFehler(QStringLiteral("Das Zusatzprogramm „%1“ darf keinen Ordner nennen.").arg(form));
    else if (e.status == glHookStatus::NichtVorhanden || e.status == glHookStatus::NichtGestartet)
        glFehler(QStringLiteral("Das Zusatzprogramm „%1“ konnte nicht gestartet werden.").arg(form));
}

void auftragskarte::drucken()
{
    // The print reads the order from the database, so unsaved changes have to be stored first; a
    // failed check also ends the print.
    if (!Speichern())
        return;
    const QString nr = nummer();
    if (nr.isEmpty())
        return;
    if (lAnfrage)
        ProjektUmgebung().set(QStringLiteral("Auft_nr"), nr);
    const QString kopfBericht = ProjektUmgebung().text(QStringLiteral("AuftragskarteKopf"));
    if (kopfBericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"));
        return;
    }
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("ToRepoKey"), kopfBericht);
    // The report's form takes the order from this selection and empties it, so only `ToRepoKey`
    // has to be cleared here. The selection is 24 characters long: "AUFT" and the number filled up
    // to 20.
    env.set(QStringLiteral("ToRepoSeek"), QStringLiteral("AUFT") + text20(nr));
    bhReport();
    env.set(QStringLiteral("ToRepoKey"), QString());
}

void auftragskarte::hilfe()
{
    vz::kl::hilfeDokumentOeffnen(QStringLiteral("04_auftrag.pdf"), QStringLiteral("04_auftrag"));
}

// ------------------------------------------------------------ offers

void auftragskarte::angeboteOeffnen()
{
    // without the offer database (or with one of another layout) the card has no offers
    auto de = angebotOeffnen({QStringLiteral("angekopf")});
    if (!de)
        return;
    // `m_angebote` owns the offer database's environment and keeps it open with the card.
    // `angebot` is set together with it, and code that reads offers has to test one of the two.
    m_angebote = std::move(de);
    angebot = true;
}

// Reads through the session of the offer database, not through that of the card. Without an offer,
// or when it cannot be read, the number stays visible and date and text are empty.
void auftragskarte::angebotZeigen(qint64 angekopf)
{
    QString datum, text;
    if (m_angebote && angekopf != 0) {
        const auto r = m_angebote->session()->query(vz::db::Query(
            QStringLiteral("SELECT \"datum\", \"kopftext\" FROM {angekopf} WHERE \"angekopf_nr\" = ?"), {angekopf}));
        if (r && !r->rows.isEmpty()) {
            datum = r->rows.front().value(0).toDate().toString(QStringLiteral("dd.MM.yyyy"));
            text = glMemofilter(r->rows.front().value(1).toString()).trimmed();
        }
    }
    sayAngeKopf_Nr->setText(QString::number(angekopf).rightJustified(6, u' '));
    sayAngekopfDatum->setText(datum);
    sayAngeKopfText->setText(text);
}

// Marks the offer as belonging to this order. It runs after the order is stored, so a failure
// leaves the order saved and is reported with the offer's number. An order without an offer,
// number 0, is passed over.
void auftragskarte::angebotVerknuepfen(const QString &nr)
{
    const qint64 angekopf = hauptTabelle()->text("angekopf_nr").toLongLong();
    if (!m_angebote || angekopf == 0)
        return;
    const vz::db::Status st =
        vz::auftrag::angebotVerknuepfen(*m_angebote->session(), angekopf, nr, [this]() -> vz::db::Status {
            if (!pruefpunkt("angebot.verknuepft"))
                return vz::db::makeError(vz::db::errc::CheckRefused, QString());
            return {};
        });
    if (!st) {
        // The error text is added on a second line when there is one; a refusal by the check point
        // has none and shows the first line alone.
        glFehler(QStringLiteral("Das Angebot %1 konnte nicht mit dem Auftrag verknüpft werden.").arg(angekopf)
                 + (st.error().text.isEmpty() ? QString() : u'\r' + st.error().text));
        return;
    }
    m_angebotVerknuepft = true;
}

void auftragskarte::angeboteUebernehmen()
{
    if (!angebot || !hauptTabelle() || !hauptTabelle()->onRow())
        return;
    const qint64 bisher = hauptTabelle()->text("angekopf_nr").toLongLong();
    // An order that already has an offer is changed only after a question; no leaves the earlier
    // link in place.
    if (bisher != 0
        && !glFrageJN(QStringLiteral("Diesem Auftrag wurde bereits ein \r\rAnegbot ") + QString::number(bisher)
                      + QStringLiteral(" zugeordnet.\r\rSoll dennoch eine neue Zuordnung erfolgen?")))
        return;
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("toangeaw"), {kartenart.extern_ ? 2 : 1, QStringLiteral("*")});
    const QString wahl = env.text(QStringLiteral("toawkey")).trimmed();
    env.set(QStringLiteral("toawkey"), QString());
    if (wahl.isEmpty())
        return;
    const qint64 angekopf = wahl.toLongLong();
    const auto r = m_angebote->session()->query(vz::db::Query(
        QStringLiteral("SELECT \"status\", \"auft_nr\", \"kopftext\", \"angebot\", \"ansprech\", \"akz\", "
                       "\"auge_nr\" FROM {angekopf} WHERE \"angekopf_nr\" = ?"),
        {angekopf}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    const auto &z = r->rows.front();
    // A status other than 0 says that the offer was taken over before. Taking it again is allowed
    // after a question, and the confirmed question goes into the log.
    if (z.value(0).toInt() != 0) {
        const QString frage = QStringLiteral("Das Angebot wurde bereits dem \r\rAuftrag ") + z.value(1).toString().trimmed()
                              + QStringLiteral(" zugeordnet.\r\rSoll die Übernahme erneut erfolgen?");
        if (!glFrageJN(frage))
            return;
        glLogbuch(frage);
    }
    // the addressee: an office for offers to offices, a customer on the external card
    const QString adressat = z.value(6).toString().trimmed();
    // Running the lookup also starts its handler, which writes office or customer with contact and
    // tax. This has to come before the write below, so that a contact named in the offer replaces
    // the one of the addressee.
    if (vz::kl::suchenfeld *geber = kartenart.extern_ ? getKund : getAbam; geber && !adressat.isEmpty()) {
        geber->setText(adressat);
        geber->setTag(QString()); // looked up as if typed
        geber->klicken(1);
    }
    // one installation takes the offer's full text
    vz::db::RowValues w{{QStringLiteral("angekopf_nr"), angekopf},
                        {QStringLiteral("auft_text"),
                         z.value(vz::istInstallation(vz::Installation::AngebotVolltext) ? 3 : 2).toString()},
                        {QStringLiteral("wiesatz"), 3}};
    // Contact and file reference are taken over when the offer has them; an empty entry does not
    // wipe what the order already contains.
    if (const QString ansprech = z.value(4).toString().trimmed(); !ansprech.isEmpty())
        w.insert(QStringLiteral("ansprech"), ansprech);
    if (const QString akz = z.value(5).toString().trimmed(); !akz.isEmpty())
        w.insert(QStringLiteral("akz"), akz);
    schreiben(w);
    env.set(QStringLiteral("toawkey"), QString());
    // the text the order was loaded with stays what the request compares with
    angebotZeigen(angekopf);
    budgetZeigen();
    Refresh();
}

// ------------------------------------------------------------ the external card

void auftragskarte::kundeUebernehmen(const QString &kund, bool mitCode)
{
    // Writes the customer with his contact and tax. Unlike the choice of an office, this replaces
    // a contact that is already entered. If the customer cannot be read, his number is still
    // written.
    vz::db::RowValues w{{QStringLiteral("kund_nr"), kund}};
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"ansprech1\", \"mwst\" FROM {kund} WHERE \"kund_nr\" = ?"), {kund.trimmed()}));
    if (!r)
        glDatenfehler(r.error());
    if (r && !r->rows.isEmpty()) {
        w.insert(QStringLiteral("ansprech"), r->rows.front().value(0));
        steuerUebernehmen(w, r->rows.front().value(1).toBool(), mitCode);
    }
    schreiben(w);
    Refresh();
}

void auftragskarte::kundeNeu()
{
    if (!getKund)
        return;
    // MaskeModalStarten "1" and mode "N" around the customer form; its key taken
    const QString neu = getKund->neuAnlegen().trimmed();
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    // False leaves the tax code as it is and takes over the tax mark alone. An empty key means
    // that no customer was created, and the order keeps its old one.
    if (!neu.isEmpty())
        kundeUebernehmen(neu, false);
}

// Fixes the kind to X. Apart from the constructor, the start values of a new order are the part
// this class replaces here; the rest follows `kartenart`.
stexauft::stexauft(bool anfrage, bool planung, QWidget *parent)
    : auftragskarte(QStringLiteral("stexauft"), Auftragskartenart::nachArt(QStringLiteral("X")), anfrage, planung,
                    parent)
{
}

// ------------------------------------------------------------ the menu and the table of forms

int auftragMenue(QWidget *eltern)
{
    const int wahl = vz::kl::kurzmenue(eltern, {{QStringLiteral("\\<Einzelauftrag"), 1},
                                                {QStringLiteral("\\<Dauerauftrag"), 2},
                                                {QStringLiteral("E\\<xterner Auftrag"), 3},
                                                {QStringLiteral("\\<Vazidoauftrag"), 4}});
    // Anything outside 1 to 4 counts as no choice and returns 0 before the mode is touched, so
    // closing the menu does not leave mode N behind.
    if (wahl < 1 || wahl > 4)
        return 0;
    // Has to be set before the card opens, because the card reads the mode in its first `unmodal`.
    // N then leads straight to an empty new order.
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
    switch (wahl) {
    case 1:
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {QStringLiteral("E")});
        break;
    case 2:
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {QStringLiteral("D")});
        break;
    case 3:
        vz::kl::oeffneForm(QStringLiteral("stexauft"));
        break;
    default:
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {QStringLiteral("B")});
        break;
    }
    return wahl;
}

// Makes the cards known under their form names, including the print form that `drucken` relies on.
// It has to run before a form is opened by one of these names.
void auftragskarteAnmelden()
{
    auftragsdruckAnmelden();
    vz::kl::formAnmelden(QStringLiteral("stdaauft"), [](const QVariantList &args) {
        // The arguments are kind, request mark and planning mark. Without arguments the card opens
        // as standing order D; missing marks are read as false.
        const QString art = args.isEmpty() ? QStringLiteral("D") : args.value(0).toString();
        auftragskarte form(QStringLiteral("stdaauft"), Auftragskartenart::nachArt(art), args.value(1).toBool(),
                           args.value(2).toBool());
        // The card lives on the stack and is destroyed when the modal run ends. Nothing may keep a
        // pointer to it beyond this call.
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stexauft"), [](const QVariantList &args) {
        // This form takes the request and planning marks as its first two arguments, since its
        // kind is fixed; the positions differ from those of "stdaauft".
        stexauft form(args.value(0).toBool(), args.value(1).toBool());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("auftrag"), [](const QVariantList &) {
        // The menu needs a parent: the active form if there is one, otherwise the active window of
        // the application.
        QWidget *eltern = vz::kl::aktiveForm() ? vz::kl::aktiveForm() : QApplication::activeWindow();
        auftragMenue(eltern);
    });
}
